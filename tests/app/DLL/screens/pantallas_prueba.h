/*
 * Gives each test its own temporary directory and databases, so the installed definitions are read
 * but not altered. A test holds an Entorno, calls Preparar once and then works with its public
 * managers. Preparar runs the fixture SQL through Ejecutar, builds the data file with CrearDatos,
 * and only then connects and loads. F_PRUEBA is independent of Entorno: a test builds one or
 * several windows and hands them to the managers. The set-up functions return void because gtest's
 * ASSERT macros need it, and a failed ASSERT leaves only the function it stands in.
 */
#pragma once

// The screen engine's test set-up: a copy of the installed definitions database with the test
// screens of tests/fixtures/screens added, the managers loaded from it as the program's start-up
// loads them, a data database for the grid lists, and the window F_PRUEBA the test screen binds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_textbox/ctl_textbox.h"

namespace prueba {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, with no error raised.
inline std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the command through the shell and collects its standard output only; the exit status is
// dropped, and a failed popen gives an empty string.
inline std::string Salida(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[1024];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

// "[title|text]" for each recorded box.
inline std::string Cajas(const relva::forms::ScriptedResponder& r) {
  // Boxes follow one another in call order with no separator, as in "[A|x][B|y]"; no boxes gives
  // "".
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

class Carpeta {
 public:
  Carpeta() {
    // Must be a writable array: mkdtemp replaces the X's in place.
    char plantilla[] = "/tmp/relva_pantallas_XXXXXX";
    ruta_ = ::mkdtemp(plantilla);
  }
  ~Carpeta() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(ruta_, ec);
  }
  std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
  const std::string& ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// Runs the ";"-ended statements of a text (no statement holds a ";" of its own outside quotes).
inline void Ejecutar(relva::db::Database& bd, const std::string& texto) {
  std::stringstream in(texto);
  std::string linea, sql;
  // Only lines that begin with "--" in the first column are dropped; an indented or trailing
  // comment stays in the SQL, where a quote or ";" in it would still count.
  while (std::getline(in, linea))
    if (linea.rfind("--", 0) != 0) sql += linea + "\n";
  std::string sentencia;
  bool literal = false;
  for (char c : sql) {
    sentencia += c;
    // A doubled quote flips the flag twice and so leaves it unchanged: in 'a;''b;' both semicolons
    // stay inside the literal.
    if (c == '\'') literal = !literal;
    if (c == ';' && !literal) {
      // Skips a piece of blanks and semicolons alone, such as the second one in ";;". Text after
      // the last ";" is not run, so the final statement needs its own.
      if (sentencia.find_first_not_of(" \n\r\t;") != std::string::npos) {
        ASSERT_TRUE(bd.execute(sentencia)) << bd.lastError().description << "\n" << sentencia;
      }
      sentencia.clear();
    }
  }
}

// nif and nombre must not be null, since CrearDatos builds a std::string from each; only importe
// and fecha may be.
struct Documento {
  int secuencia;
  const char* nif;
  const char* nombre;
  const char* importe;  // database text, "." decimals; nullptr for NULL
  const char* fecha;    // "YYYY-MM-DD"; nullptr for NULL
};

// The managers as the start-up loads them, over the definitions with the test screens.
struct Entorno {
  // Declared first so that it is destroyed last, after the connections and managers that use files
  // in the directory.
  Carpeta carpeta;
  dovanic_storage::clsInterfazAlmacDAO36 definiciones;
  dovanic_storage::clsInterfazAlmacDAO36 datos;
  kelt_objects::clsgestorObjetos objetos;
  kelt_sql::clsGestorConexSQL conexiones;
  kelt_screens::clsGestorPantallas pantallas;

  // Copies the definitions, adds the fixture, loads everything and makes the data database
  // with the documents given. Fails the test on any box.
  void Preparar(const std::vector<Documento>& documentos = {}) {
    std::string bdl = carpeta / "RelvaR05.MDB";
    // copy_file throws if the target exists, so a second Preparar on the same Entorno fails here.
    fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", bdl);
    {
      // The inner block ends this connection, with the fixture committed, before definiciones
      // opens the same file.
      relva::db::Database bd;
      ASSERT_TRUE(bd.open(bdl, false, false)) << bd.lastError().description;
      ASSERT_TRUE(bd.beginTrans());
      Ejecutar(bd, Leer(std::string(RELVA_FIXTURES_DIR) + "/screens/pantallas_prueba.sql"));
      ASSERT_TRUE(bd.commitTrans());
    }
    CrearDatos(documentos);
    // Set up before the loads so that the boxes they raise are recorded for the final check.
    relva::forms::ScriptedResponder cajas;
    ASSERT_TRUE(definiciones.booConectar(bdl, false, true));
    ASSERT_TRUE(objetos.booCargarGestorObjetos(definiciones));
    ASSERT_TRUE(conexiones.booCargarConexiones(definiciones));
    ASSERT_TRUE(pantallas.booCargarGestorPantallas(definiciones));
    ASSERT_TRUE(datos.booConectar(carpeta / "Datos.MDB", false, true));
    ASSERT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }

  void CrearDatos(const std::vector<Documento>& documentos) {
    relva::db::Database bd;
    ASSERT_TRUE(bd.create(carpeta / "Datos.MDB"));
    ASSERT_TRUE(bd.execute("CREATE TABLE DOCUMENTOS (SECUENCIA INTEGER PRIMARY KEY, NIF TEXT COLLATE SPANISH, "
                           "NOMBRE TEXT COLLATE SPANISH, IMPORTE NUMERIC, FECHA TEXT)"));
    ASSERT_TRUE(bd.beginTrans());
    for (const Documento& d : documentos) {
      relva::db::Params p;
      p.add(static_cast<long long>(d.secuencia)).add(std::string(d.nif)).add(std::string(d.nombre));
      p.add(d.importe ? relva::db::Value(std::string(d.importe)) : relva::db::Value());
      p.add(d.fecha ? relva::db::Value(std::string(d.fecha)) : relva::db::Value());
      ASSERT_TRUE(bd.execute("INSERT INTO DOCUMENTOS VALUES (?, ?, ?, ?, ?)", p)) << bd.lastError().description;
    }
    ASSERT_TRUE(bd.commitTrans());
  }

  // Needs objetos loaded, so call it after Preparar.
  kelt_objects::ValoresObjeto Nuevo(const char* objeto) {
    kelt_objects::ValoresObjeto r;
    objetos.booCrearObjeto(objeto, r);
    return r;
  }
};

// The window that screen F_PRUEBA binds: one control of each bound type, and the captioned ones.
class F_PRUEBA : public relva::forms::Form {
 public:
  explicit F_PRUEBA(bool conFecha = true) : Form("F_PRUEBA") {
    using namespace relva::forms;
    Move(0, 0, 9000, 6000);
    // Tops run from 100 to 2500 in steps of 400, which leaves 100 between boxes of height 300 and
    // keeps the last one above fraDatos at 3200.
    for (int i = 0; i <= 6; ++i) {
      txt[i] = Add<relva::ctlTextBox>("txt", i);
      txt[i]->Move(1500, 100 + i * 400, 3000, 300);
    }
    auto caja = [this](const char* nombre, long top) {
      auto* t = Add<TextBox>(nombre);
      t->Move(6000, top, 2500, 300);
      return t;
    };
    txtCodPos = caja("txtCodPos", 100);
    // With conFecha false the control is not added and txtFecha stays null, which lets a test
    // check how a binding to an absent control is reported.
    if (conFecha) txtFecha = caja("txtFecha", 500);
    txtHora = caja("txtHora", 900);
    txtContador = caja("txtContador", 1300);
    txtVia = caja("txtVia", 1700);
    chkMarca = Add<CheckBox>("chkMarca");
    chkMarca->Move(6000, 2100, 2500, 300);
    fraDatos = Add<Frame>("fraDatos");
    fraDatos->Move(100, 3200, 4000, 1500);
    // Index -1 marks a single control, not an array element. Both options share fraDatos as
    // parent, so selecting optOtro clears optActivo.
    optActivo = Add<OptionButton>("optActivo", -1, fraDatos);
    optActivo->Move(100, 300, 1500, 300);
    optOtro = Add<OptionButton>("optOtro", -1, fraDatos);
    optOtro->Move(100, 700, 1500, 300);
    cboTipo = Add<ComboBox>("cboTipo");
    cboTipo->Move(6000, 2500, 2500, 300);
    // "Tres" and "Otro tres" share item data 3 on purpose: a lookup of 3 must pick index 1, the
    // earlier entry.
    for (auto [texto, dato] : {std::pair{"Ninguno", 0}, {"Tres", 3}, {"Siete", 7}, {"Otro tres", 3}}) {
      cboTipo->AddItem(texto);
      cboTipo->setItemData(cboTipo->NewIndex(), dato);
    }
    lblEtiqueta = Add<Label>("lblEtiqueta");
    lblEtiqueta->Move(6000, 2900, 2500, 300);
    for (int i = 0; i <= 1; ++i) {
      lbl[i] = Add<Label>("lbl", i);
      lbl[i]->Move(100, 100 + i * 400, 1300, 300);
    }
    cmd = Add<CommandButton>("cmd", 0);
    cmd->Move(6000, 5000, 1200, 400);
    mnuArchivo = Add<Menu>("mnuArchivo");
    mnuArchivo->setCaption("Archivo");
  }
  relva::ctlTextBox* txt[7];
  relva::forms::TextBox *txtCodPos, *txtFecha = nullptr, *txtHora, *txtContador, *txtVia;
  relva::forms::CheckBox* chkMarca;
  relva::forms::Frame* fraDatos;
  relva::forms::OptionButton *optActivo, *optOtro;
  relva::forms::ComboBox* cboTipo;
  relva::forms::Label* lblEtiqueta;
  relva::forms::Label* lbl[2];
  relva::forms::CommandButton* cmd;
  relva::forms::Menu* mnuArchivo;
};

}  // namespace prueba
