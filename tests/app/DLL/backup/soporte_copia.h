#pragma once

// What the backup tests share: scratch folders, write databases filled with declarants and
// their recipients, and the checks read through independent tools (md5sum, StormLib).

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kelt_backup/cls_gestor_copia_seguridad.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "ventanas_ficheros.h"

namespace kelt_backup {

// The manager's private routines, for the tests.
struct AccesoPrueba {
  using Modo = clsGestorCopiaSeguridad::Modo;
  static std::vector<clsGestorCopiaSeguridad::Cabecera>& Cabeceras(clsGestorCopiaSeguridad& g) { return g.colCabeceras_; }
  static bool CrearFichero(clsGestorCopiaSeguridad& g, const std::string& datos, const std::string& f) {
    return g.booCrearFichero(datos, f);
  }
  static bool RecuperarCabeceras(clsGestorCopiaSeguridad& g, const std::string& f) { return g.booRecuperarCabeceras(f); }
  static bool Recomponer(clsGestorCopiaSeguridad& g, const std::string& f, bool restaurar, bool& cancelado,
                         const std::string& carpeta, std::string& extraido) {
    return g.booRecomponerFicheros(f, restaurar ? Modo::Restaurar : Modo::Comprobar, cancelado, carpeta, extraido);
  }
};

}  // namespace kelt_backup

namespace prueba_copia {

namespace fs = std::filesystem;

inline const std::string kClave = "XTNB_180_2005";

// A folder of the test's own, removed at the end.
class Carpeta {
 public:
  explicit Carpeta(const std::string& nombre) {
    ruta_ = fs::temp_directory_path() / ("kelt_backup_" + nombre + "_" + std::to_string(::getpid()));
    fs::remove_all(ruta_);
    fs::create_directories(ruta_);
  }
  ~Carpeta() {
    std::error_code e;
    fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, e);
    fs::remove_all(ruta_, e);
  }
  std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
  std::string str() const { return ruta_.string(); }

 private:
  fs::path ruta_;
};

inline std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The output of a command.
inline std::string Salida(const std::string& orden) {
  std::string r;
  if (FILE* p = ::popen(orden.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.append(buf, n);
    ::pclose(p);
  }
  return r;
}

// The file's MD5 as md5sum gives it.
inline std::string Md5(const std::string& ruta) {
  std::string s = Salida("md5sum '" + ruta + "'");
  return s.substr(0, s.find(' '));
}

// A new, empty write database (the one the build installs) as <carpeta>/RelvaW05.MDB.
inline std::string NuevaBD(const std::string& carpeta, const std::string& nombre = "RelvaW05.MDB") {
  std::string destino = (fs::path(carpeta) / nombre).string();
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaW05.MDB", destino, fs::copy_options::overwrite_existing);
  return destino;
}

// Fills a write database with declarants, each with its recipients; every name carries the mark,
// so that one filling is told from another. Amounts have cents and negatives.
inline void Rellenar(const std::string& bd, int declarantes, int perceptores, const std::string& marca,
                     bool presentador = true) {
  relva::db::Database d;
  ASSERT_TRUE(d.open(bd, false, false)) << d.lastError().description;
  relva::db::Transaction t(d);
  ASSERT_TRUE(t.ok());
  long num = 0;
  if (presentador) {
    ASSERT_TRUE(d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {"P0000000A", "PRESENTADOR " + marca}));
    ASSERT_TRUE(d.execute("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO) VALUES ('PRESENTADOR', 'P0000000A', 'p')"));
  }
  for (int i = 0; i < declarantes; ++i) {
    char nif[32];
    std::snprintf(nif, sizeof nif, "D%07dX", i);
    ASSERT_TRUE(d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (?, ?, 20, 'GIPUZKOA')",
                          {nif, "DECLARANTE " + std::to_string(i) + " " + marca}))
        << d.lastError().description;
    ASSERT_TRUE(d.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_01, ACCESO) VALUES (?, 2005, ?, 'S')",
                          {nif, static_cast<double>(i) * 10.25}));
    for (int j = 0; j < perceptores; ++j) {
      char np[32];
      std::snprintf(np, sizeof np, "R%04d%03dY", i % 10000, j);
      d.execute("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {np, "PERCEPTOR " + std::to_string(j)});
      ASSERT_TRUE(d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, "
                            "BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, 0, ?, 1, ?, 15, ?, 2005)",
                            {nif, np, static_cast<long long>(++num), (j % 3 == 2 ? -1.0 : 1.0) * (1000.5 + j),
                             (1000.5 + j) * 0.15}))
          << d.lastError().description;
    }
  }
  ASSERT_TRUE(d.execute("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)", {"MARCA " + marca}));
  ASSERT_TRUE(t.commit());
}

inline long Contar(const std::string& bd, const std::string& sql) {
  relva::db::Database d;
  if (!d.open(bd, false, true)) return -1;
  relva::db::Recordset rs;
  if (!d.openRecordset(sql, rs) || rs.eof()) return -1;
  return static_cast<long>(rs.field(std::size_t{0}).integer());
}

// Every row of the data tables, in key order, as text: what "the same data" means.
inline std::string Contenido(const std::string& bd) {
  relva::db::Database d;
  if (!d.open(bd, false, true)) return "(no abre: " + d.lastError().description + ")";
  std::string r;
  for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR", "MARCAS_IMPORTACION", "IMPRESION",
                        "[LISTA PERIODOS]", "T_DESTINOS", "T_MODALIDAD", "T_VERSION"}) {
    relva::db::Recordset rs;
    if (!d.openRecordset(std::string("SELECT * FROM ") + t + " ORDER BY 1, 2", rs) &&
        !d.openRecordset(std::string("SELECT * FROM ") + t + " ORDER BY 1", rs))
      return std::string("(sin tabla ") + t + ")";
    r += std::string("#") + t + "\n";
    for (; !rs.eof(); rs.moveNext()) {
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) r += rs.fieldName(i) + "=" + rs.field(i).text() + "|";
      r += "\n";
    }
  }
  return r;
}

// Answers the save window: the folder and the name typed, then accept.
inline std::function<void(relva::forms::Form&)> Guardar(const std::string& carpeta, const std::string& nombre) {
  return [carpeta, nombre](relva::forms::Form& f) {
    auto& v = dynamic_cast<kelt_backup::F_GUARDAR&>(f);
    v.Carpeta->setPath(carpeta);
    v.txtArchivo->setText(nombre);
    v.cmd(0)->Press();
  };
}

// Answers the restore window: the folder and the file chosen, then accept.
inline std::function<void(relva::forms::Form&)> Elegir(const std::string& fichero) {
  return [fichero](relva::forms::Form& f) {
    auto& v = dynamic_cast<kelt_backup::F_ELEGIR&>(f);
    fs::path p(fichero);
    v.Carpeta->setPath(p.parent_path().string());
    v.Archivo->setPattern("*.*");
    ASSERT_TRUE(v.Archivo->setFileName(p.filename().string())) << fichero;
    v.cmd(0)->Press();
  };
}

// A manager set as the shell sets it for the work folder.
inline void Preparar(kelt_backup::clsGestorCopiaSeguridad& g, const std::string& trabajo, const std::string& idioma = "C") {
  g.strIdioma = idioma;
  g.strClave = kClave;
  g.strModelo = "180";
  g.intEjercicio = 2005;
  g.strCarpetaTrabajo = trabajo;
  g.strCarpetaSeleccionArchivos = trabajo;
  g.strBDLectura = std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB";
  g.strFIni = trabajo + "/Relva_2005.ini";
  g.strBDEscritura = "RelvaW05.MDB";
}

inline void Declarar(kelt_backup::clsGestorCopiaSeguridad& g) {
  g.colConsultas.Add("RESUMEN_DECLARANTES");
  g.colConsultas.Add("RESUMEN_PRESENTADOR");
  const std::pair<const char*, bool> kTablas[] = {
      {"PERSONAS", true},      {"PRESENTADOR", true},     {"DECLARANTE", true},  {"PERCEPTOR", true},
      {"MARCAS_IMPORTACION", true}, {"IMPRESION", false}, {"LISTA PERIODOS", false}, {"T_DESTINOS", false},
      {"T_MODALIDAD", false},  {"T_VERSION", false}};
  for (const auto& t : kTablas) g.objConversorBD().booAgregarTabla(t.first, t.second);
}

// Makes a backup of the work folder's database into <carpeta>/<nombre>.QRM; its path.
inline std::string HacerCopia(const std::string& trabajo, const std::string& carpeta, const std::string& nombre,
                              const std::string& miembro = "RelvaW05.MDB") {
  kelt_backup::clsGestorCopiaSeguridad g;
  Preparar(g, trabajo);
  g.booAgregarFichero("", miembro);
  relva::forms::ScriptedDialogs dialogos;
  dialogos.pushModal(Guardar(carpeta, nombre));
  relva::forms::ScriptedResponder cajas;
  std::string fichero;
  bool cancelado = true;
  EXPECT_TRUE(g.booSalvar(fichero, cancelado));
  EXPECT_FALSE(cancelado);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  return fichero;
}

// While it lives, runs the action once the report window is open (it is shown without the
// modal flag and waited for while window events run).
class AlAbrirInforme {
 public:
  explicit AlAbrirInforme(std::function<void(relva::forms::Form&)> accion) : t_(std::make_unique<QTimer>()) {
    t_->setInterval(5);
    QTimer* t = t_.get();
    QObject::connect(t, &QTimer::timeout, [t, accion] {
      for (relva::forms::Form* f : relva::forms::Forms())
        if (f->Name() == "F_INFORME_CS" && f->Loaded()) {
          t->stop();
          accion(*f);
          return;
        }
    });
    t_->start();
  }
  AlAbrirInforme(const AlAbrirInforme&) = delete;
  AlAbrirInforme& operator=(const AlAbrirInforme&) = delete;

 private:
  std::unique_ptr<QTimer> t_;
};

// The progress window's message while a step runs ("" when the window is not shown).
inline std::string MensajeAvance() {
  for (relva::forms::Form* f : relva::forms::Forms())
    if (f->Name() == "F_AVANCE" && f->Loaded() && f->Visible())
      return f->FindAs<relva::forms::Label>("lblMensaje")->Caption();
  return {};
}

// Accepts the report (and the confirmation is answered by the caller's responder).
inline void AceptarPulsado(relva::forms::Form& f) { f.FindAs<relva::forms::CommandButton>("Cmd", 0)->Press(); }

}  // namespace prueba_copia
