// Fuzz target: a whole import as a user runs it from the main window's import command, the
// program's own import host storing into a real write database. The input is the file imported;
// its first byte's lowest bits choose the character set (bit 0: ANSI or ASCII), the answer of
// step 2 (bit 1: add to or replace the stored recipients) and the language (bit 2: Spanish or
// Basque).
//
// Each input gets a fresh copy of the shipped write database, with a presenter (the import
// command needs one), a stored declarant with a recipient and a trigger that makes the database
// refuse one recipient's row. While the wizard and the host run, the write guard lets the
// process change nothing outside its scratch folder. Afterwards: the wizard's counters, its kept
// records and its log agree; stored and undone records make up the kept ones; every undone group
// left the database as it found it, and the stored rows are those of the file's kept groups, one
// by one; no recipient or mark is left without its declarant; and an input that stored nothing
// (refused as a whole, or every group undone) leaves the database's content as it was.
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "entorno.h"
#include "fuzz_support.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/f_importar.h"
#include "kelt_import/servidor_importacion.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "relva_hosts/cls_importador.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"

namespace fs = std::filesystem;

namespace {

class Anfitrion;
using Servidor = kelt_import::clsServidorImportacion<relva::IImportacion, Anfitrion>;

std::string g_programa, g_escritura, g_limpia, g_fichero, g_contenidoLimpio;

// The declarant the clean database holds, with one recipient.
constexpr const char* kDeclaranteGuardado = "11111111H";

void Falla(const char* que) {
  std::fprintf(stderr, "importacion: %s\n", que);
  std::abort();
}

relva::db::Database& Escritura() { return relva::Globales().objBDEscritura->Dtb(); }

// The content of every table, row by row in a fixed order, each value with its kind.
std::string Contenido(relva::db::Database& bd) {
  relva::db::Recordset tablas;
  if (!bd.openRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", tablas))
    Falla("the write database's tables cannot be read");
  std::string todo;
  for (long t = 0; t < tablas.recordCount(); ++t) {
    const std::string tabla = tablas.row(static_cast<std::size_t>(t))[0].text();
    relva::db::Recordset rs;
    if (!bd.openRecordset("SELECT * FROM [" + tabla + "]", rs)) Falla("a table of the write database cannot be read");
    std::vector<std::string> filas;
    for (long r = 0; r < rs.recordCount(); ++r) {
      std::string fila;
      for (const relva::db::Value& v : rs.row(static_cast<std::size_t>(r)))
        fila += v.isNull() ? std::string("\x01N") : std::string(1, static_cast<char>('0' + static_cast<int>(v.type()))) +
                                                        v.text() + "\x02";
      filas.push_back(std::move(fila));
    }
    std::sort(filas.begin(), filas.end());
    todo += "[" + tabla + "]\n";
    for (const std::string& f : filas) todo += f + "\n";
  }
  return todo;
}

// The texts of a query's one column.
std::set<std::string> Filas(const std::string& sql) {
  relva::db::Recordset rs;
  if (!Escritura().openRecordset(sql, rs)) Falla("a query of the write database failed");
  std::set<std::string> filas;
  for (long r = 0; r < rs.recordCount(); ++r) filas.insert(rs.row(static_cast<std::size_t>(r))[0].text());
  return filas;
}

long Contar(const std::string& sql, const relva::db::Params& valores = {}) {
  relva::db::Recordset rs;
  if (!Escritura().openRecordset(sql, rs, valores) || rs.recordCount() != 1) Falla("a count of the write database failed");
  return static_cast<long>(rs.row(0)[0].integer());
}

// The program's own host, watched group by group: what the database holds when a group opens,
// and whether the group was kept. An undone group must leave the database as it found it.
class Anfitrion : public relva::clsImportador {
 public:
  struct Grupo {
    bool guardado = false;
  };
  std::vector<Grupo> grupos;

  bool booIniciarGrupo() override {
    antes_ = Contenido(Escritura());
    grupos.push_back({});
    return clsImportador::booIniciarGrupo();
  }
  bool booFinalizarGrupo(bool p_booConfirmar) override {
    const bool guardado = clsImportador::booFinalizarGrupo(p_booConfirmar);
    if (grupos.empty()) Falla("a group closed that never opened");
    grupos.back().guardado = guardado;
    if (!guardado && Contenido(Escritura()) != antes_) Falla("an undone group left the database changed");
    return guardado;
  }

 private:
  std::string antes_;
};

// The file's kept records as the groups the import stores all or nothing: each declarant with the
// recipients that follow it, in file order.
struct GrupoFichero {
  std::string nif;
  long registros = 0, perceptores = 0;
};

std::vector<GrupoFichero> GruposDelFichero(const kelt_import::F_IMPORTAR& w) {
  std::vector<GrupoFichero> grupos;
  std::vector<std::string> raices;  // the key of each group's declarant
  for (std::size_t i = 1; i <= w.colDatosImp.Count(); ++i) {
    const kelt_import::clsDatoImp& d = *w.colDatosImp.Item(i);
    if (d.strClavePadre.empty()) {
      if (d.strEntidad != "DECLARANTE") Falla("a kept group that is not a declarant's");
      const std::string* nif = d.colMac.Item("K_24");
      if (!nif) Falla("a kept declarant without its NIF");
      grupos.push_back({relva::sys::Trim(*nif), 1, 0});
      raices.push_back(d.strClave);
    } else {
      if (raices.empty() || d.strClavePadre != raices.back()) Falla("a kept recipient outside its declarant's group");
      ++grupos.back().registros;
      ++grupos.back().perceptores;
    }
  }
  return grupos;
}

// The stored rows against the file's groups one by one: each declarant's row and mark are there
// when one of its groups was kept, and its recipients are those of its kept groups, besides the
// stored one of the declarant already in the database unless a kept group replaced it; nothing
// else is stored, no person row is left over, and the wizard counted what was kept.
void ComprobarGrupos(const kelt_import::F_IMPORTAR& w, const Anfitrion& anfitrion, bool reemplazar) {
  const std::vector<GrupoFichero> fichero = GruposDelFichero(w);
  if (anfitrion.grupos.size() != fichero.size()) Falla("the groups stored are not the file's");
  std::map<std::string, long> perceptores;  // by declarant: the recipients its kept groups brought
  std::set<std::string> guardados;
  long registrosGuardados = 0, registrosDeshechos = 0;
  for (std::size_t i = 0; i < fichero.size(); ++i) {
    const GrupoFichero& g = fichero[i];
    if (anfitrion.grupos[i].guardado) {
      guardados.insert(g.nif);
      perceptores[g.nif] += g.perceptores;
      registrosGuardados += g.registros;
    } else {
      registrosDeshechos += g.registros;
    }
  }
  if (registrosGuardados != w.lngRegistrosGrabados() || registrosDeshechos != w.lngRegistrosNoGrabados())
    Falla("the wizard's counts are not those of the kept and undone groups");
  const bool antiguoSigue = !(reemplazar && guardados.count(kDeclaranteGuardado));
  std::set<std::string> declarantes = guardados;
  declarantes.insert(kDeclaranteGuardado);
  if (Filas("SELECT NIF FROM DECLARANTE") != declarantes) Falla("the stored declarants are not the kept ones");
  if (Filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION") != guardados)
    Falla("the import marks are not the kept declarants'");
  for (const std::string& nif : declarantes) {
    long esperados = perceptores[nif];
    if (nif == kDeclaranteGuardado && antiguoSigue) ++esperados;
    if (Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?", {nif}) != esperados)
      Falla("a declarant's stored recipients are not those of its kept groups");
  }
  if (Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ? AND NIFPERC = '99999999R' AND NUM_PERCEPCION = 1",
             {std::string(kDeclaranteGuardado)}) != (antiguoSigue ? 1 : 0))
    Falla("the stored recipient went or stayed against the choice");
  if (Contar("SELECT COUNT(*) FROM PERSONAS WHERE NIF NOT IN ('B07654321', '11111111H', '99999999R') AND NIF NOT IN "
             "(SELECT NIF FROM DECLARANTE) AND NIF NOT IN (SELECT NIFPERC FROM PERCEPTOR)") != 0)
    Falla("a person row that no stored declarant or recipient names");
}

// The write database as the shipped one with a presenter, a stored declarant and its recipient,
// and a recipient the database refuses to store (as a full disk would).
void PrepararLimpia() {
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaW05.MDB", g_limpia, fs::copy_options::overwrite_existing);
  relva::db::Database bd;
  if (!bd.open(g_limpia, false, false)) Falla("the write database does not open");
  const char* sentencias[] = {
      "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUN_DES, PRO_COD, PRO_DES, COD_POS) VALUES "
      "('B07654321', 'ASESORES DEL NORTE SL', 'AV', 'GASTEIZ', 12, 'VITORIA-GASTEIZ', 1, 'ALAVA', '01008')",
      "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
      "VALUES ('PRESENTADOR', 'B07654321', 'O', 'ETXEBERRIA LARRAÑAGA MIKEL', 945111222)",
      "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'EMPRESA UNO SA'), ('99999999R', 'ANTIGUO JON')",
      "INSERT INTO DECLARANTE (NIF, EJERCICIO, TIPO_CONTACTO, NOM_PERSONA) "
      "VALUES ('11111111H', 2005, 'O', 'LOPEZ MARTIN ANA')",
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET) "
      "VALUES ('11111111H', '99999999R', 0, 1, 500)",
      "CREATE TRIGGER FALLO_PERCEPTOR BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '44444444A' "
      "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
  };
  for (const char* s : sentencias)
    if (!bd.execute(s)) Falla("the write database cannot be prepared");
  g_contenidoLimpio = Contenido(bd);
}

// A fresh copy for this input, opened as the shell opens it.
void RestaurarEscritura() {
  relva::Globales().objBDEscritura->CerrarBD();
  for (const char* resto : {"-journal", "-wal", "-shm"}) fs::remove(g_escritura + resto);
  fs::copy_file(g_limpia, g_escritura, fs::copy_options::overwrite_existing);
  if (!relva::Globales().objBDEscritura->booConectar(g_escritura, false, false)) Falla("the write database reopens");
}

long Numero(kelt_import::F_IMPORTAR& w, const char* nombre, int k) {
  auto* l = w.FindAs<relva::forms::Label>(nombre, k);
  return l ? std::atol(l->Caption().c_str()) : -1;
}

// What step 1 leaves: counters, kept records and the log agree.
void ComprobarLectura(kelt_import::F_IMPORTAR& w, kelt_import::clsGesImportacion& gestor) {
  const auto& entidades = gestor.colEntidades;
  long aceptados = 0, rechazadosEntidad = 0;
  for (int k = 0; k < static_cast<int>(entidades.Count()); ++k) {
    long p = Numero(w, "lblProcesados", k), c = Numero(w, "lblCorrectos", k), e = Numero(w, "lblErroneos", k),
         r = Numero(w, "lblRechazados", k);
    if (p != c + e + r) Falla("an entity's counters do not add up");
    aceptados += c + e;
    rechazadosEntidad += r;
  }
  if (aceptados != static_cast<long>(w.colDatosImp.Count())) Falla("the counters and the kept records differ");
  const long otros = Numero(w, "lblRechazados", kelt_import::kFilaOtros);
  if (otros != w.lngRegistrosRechazados() || otros < rechazadosEntidad) Falla("the rejected counts differ");
  // Every kept record belongs to a record kept before it, of its entity's parent.
  for (std::size_t i = 1; i <= w.colDatosImp.Count(); ++i) {
    const kelt_import::clsDatoImp& d = *w.colDatosImp.Item(i);
    const kelt_import::clsEntidad* e = entidades.Item(d.strEntidad);
    if (!e || d.strClave.rfind("K_", 0) != 0) Falla("a kept record without its entity or key");
    if (e->booRaiz() != d.strClavePadre.empty()) Falla("a kept record's parent does not follow its entity");
    if (!d.strClavePadre.empty()) {
      auto pos = w.colDatosImp.IndexOf(d.strClavePadre);
      if (!pos || *pos >= i || w.colDatosImp.Item(*pos)->strEntidad != e->strPadre) Falla("a kept record's parent");
    }
  }
  // The log: one entry per rejected record, at most 500, numbered from 1. An entry begins with
  // its number right-aligned in 7 and 2 blanks; its other lines with a blank.
  std::vector<std::string> log;
  relva::sys::ReadLines(w.strFicheroLog, log);
  long entradas = 0;
  for (const std::string& l : log)
    if (l.size() >= 9 && l[6] >= '0' && l[6] <= '9' && l.compare(7, 2, "  ") == 0) {
      ++entradas;
      if (std::atol(l.substr(0, 7).c_str()) != entradas) Falla("a log entry out of order");
    }
  if (entradas != std::min<long>(otros, kelt_import::kMaximoEntradasLog)) Falla("the log does not hold the rejected");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string scratch = relva::fuzz::ScratchFolder();
  // Everything the program and its libraries write goes below the scratch folder.
  for (const char* d : {"programa", "windows", "tmp", "home", "config", "cache", "estado"})
    fs::create_directories(scratch + "/" + d);
  ::setenv("WINDIR", (scratch + "/windows").c_str(), 1);
  ::setenv("TMPDIR", (scratch + "/tmp").c_str(), 1);
  ::setenv("HOME", (scratch + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (scratch + "/cache").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (scratch + "/estado").c_str(), 1);
  g_programa = scratch + "/programa";
  g_escritura = g_programa + "/RelvaW05.MDB";
  g_limpia = scratch + "/limpia.MDB";
  g_fichero = scratch + "/importar.txt";
  // Kept until the process ends: destroying it in the exit handlers would meet Qt's own statics
  // already gone.
  new QApplication(*argc, *argv);
  relva::fuzz::SilenceBoxes();
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", g_programa + "/RelvaR05.MDB");
  fs::create_directories(g_programa + "/MODIMP/_PRN");
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_ENT.TXT", g_programa + "/MODIMP/_PRN/F_ENT.TXT");
  PrepararLimpia();
  fs::copy_file(g_limpia, g_escritura);
  relva::EstablecerPrograma(g_programa, "Relva_2005");
  if (!prueba::CargarGestores(g_programa)) Falla("the program's managers did not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestaurarEscritura();
  fs::remove(g_programa + "/Importacion.Log");
  relva::fuzz::WriteScratchFile("importar.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  const int opciones = size > 0 ? data[0] : 0;
  const std::string idioma = opciones & 4 ? "E" : "C";

  bool importado = false;
  long guardados = 0;
  {
    relva::fuzz::WriteGuard guarda(relva::fuzz::ScratchFolder());
    // As the main window's import command sets the import up.
    auto anfitrion = std::make_shared<Anfitrion>();
    Servidor servidor(anfitrion, g_programa);
    servidor.strIdioma = idioma;
    servidor.StrFicheroINI = g_programa + "/Relva_2005.INI";
    servidor.strModelo = "180";
    if (!servidor.booInicializar(g_programa + "/RelvaR05.MDB")) Falla("the import manager did not start");
    servidor.booAgregarListaSQL("SELECT * FROM LST01", g_escritura, "LST_DECLARANTE");
    if (!servidor.booAgregarFormato("LUM2002", g_programa + "/MODIMP/_PRN/F_ENT.TXT", "Formato", false, ""))
      Falla("the import format did not load");

    // The wizard, driven through its steps as a user drives it.
    kelt_import::F_IMPORTAR w;
    w.strIdioma = idioma;
    w.objGesImportacion = &servidor.Gestor();
    w.Show(relva::forms::vbModeless);
    w.txt[0]->setText(g_fichero);
    w.cboJuego->setListIndex(opciones & 1 ? 1 : 0);
    w.cmd[1]->Press();
    if (w.intPaso == 1) {
      ComprobarLectura(w, servidor.Gestor());
      if (w.cmd[1]->Enabled()) {
        w.cmd[1]->Press();
        if (w.intPaso == 2) {
          w.lblFrase[2 + (opciones & 2 ? 1 : 0)]->Click();
          w.cmd[1]->Press();
        }
      }
    } else if (w.intPaso != 0) {
      Falla("step 0 went somewhere other than step 1");
    }
    if (w.intPaso == 3) {
      importado = true;
      guardados = w.lngRegistrosGrabados();
      if (guardados + w.lngRegistrosNoGrabados() != static_cast<long>(w.colDatosImp.Count()))
        Falla("stored and undone records do not make up the kept ones");
      ComprobarGrupos(w, *anfitrion, w.booExistentes && w.opt[1]->Value());
    } else if (!anfitrion->grupos.empty()) {
      Falla("a group stored without the import run");
    }
    w.Unload();
  }

  // What the database holds afterwards.
  if (Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC NOT IN (SELECT NIF FROM DECLARANTE)") != 0)
    Falla("a recipient without its declarant");
  if (Contar("SELECT COUNT(*) FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR NOT IN (SELECT NIF FROM DECLARANTE)") != 0)
    Falla("an import mark without its declarant");
  if ((!importado || guardados == 0) && Contenido(Escritura()) != g_contenidoLimpio)
    Falla("an input that stored nothing changed the write database");
  return 0;
}
