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
// records and its log agree; stored and undone records make up the kept ones; no recipient or
// mark is left without its declarant; and an input that stored nothing (refused as a whole, or
// every group undone) leaves the database's content as it was.
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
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
#include "relva_hosts/cls_importador.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"

namespace fs = std::filesystem;

namespace {

using Servidor = kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>;

std::string g_programa, g_escritura, g_limpia, g_fichero, g_contenidoLimpio;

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

long Contar(const std::string& sql) {
  relva::db::Recordset rs;
  if (!Escritura().openRecordset(sql, rs) || rs.recordCount() != 1) Falla("a count of the write database failed");
  return static_cast<long>(rs.row(0)[0].integer());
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
    Servidor servidor(std::make_shared<relva::clsImportador>(), g_programa);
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
