// The import manager: its set-up from the definitions database, the formats and lists it
// registers, its settings, the wizard it opens, and the shell's import command served by it.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "banco.h"
#include "kelt_import/servidor_importacion.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/componentes.h"

using namespace prueba;
namespace rf = relva::forms;
namespace fs = std::filesystem;

namespace {

// A definitions database of its own: the import's message table (two codes) and an entity
// table of the rows given, with the columns given.
std::string Definiciones(const fs::path& carpeta, const std::string& columnas, const std::vector<std::string>& filas) {
  std::string ruta = (carpeta / "defs.mdb").string();
  // The cases of one test build their definitions at this same path, so the database left by the
  // previous case has to go before a new one is created there.
  fs::remove(ruta);
  relva::db::Database d;
  EXPECT_TRUE(d.create(ruta));
  EXPECT_TRUE(d.execute("CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT)"));
  EXPECT_TRUE(
      d.execute("INSERT INTO IMPORTACION_MENSAJES VALUES ('M_SIN_ENTIDADES', 'Sin entidades', 'Entitaterik ez'),"
                " ('M_SIN_FORMATO', 'Sin formato', 'Formaturik ez')"));
  // An empty column list leaves the entity table out altogether, which is how the case of the
  // missing table is set up.
  if (!columnas.empty()) {
    EXPECT_TRUE(d.execute("CREATE TABLE IMPORTACION_ENTIDADES (" + columnas + ")"));
    // Rows go in by position, so each must hold exactly as many values as there are columns.
    for (const std::string& f : filas) EXPECT_TRUE(d.execute("INSERT INTO IMPORTACION_ENTIDADES VALUES (" + f + ")"));
  }
  return ruta;
}

// These 23 names are in the same order as the values Fila writes; a column added or moved here
// needs the same change there.
const char* const kColumnas =
    "ORDEN, ENTIDAD, DES_CAS, DES_EUS, DES_PLURAL_CAS, DES_PLURAL_EUS, PADRE, LISTA_MSG_CAS, LISTA_MSG_EUS, "
    "LISTA_CODIGO, LISTA_CAMPO, TIPO_REGISTRO, RECHAZO_CAS, RECHAZO_EUS, FRASE1_CAS, FRASE2_CAS, FRASE3_CAS, "
    "FRASE4_CAS, FRASE1_EUS, FRASE2_EUS, FRASE3_EUS, FRASE4_EUS, ENTIDAD_ASOCIADA";

// The blanks around the entity name, list code, list field and record type are deliberate: they
// let the tests see which values the loader trims. The arguments are pasted into SQL literals
// unescaped, so they must not contain an apostrophe.
std::string Fila(int orden, const std::string& entidad, const std::string& padre, const std::string& asociadas) {
  return std::to_string(orden) + ", ' " + entidad + " ', 'd', 'd_e', 'p " + entidad + "', 'p_e', '" + padre +
         "', '', '', ' c ', ' x ', ' 1 ', 'r', 'r_e', 'f1', 'f2', 'f3', 'f4', 'g1', 'g2', 'g3', 'g4', '" + asociadas +
         "'";
}

}  // namespace

// The responder is created before the managers, so the closing check that no box appeared covers
// their set-up as well as the queries.
TEST(Gestor, CargaLasEntidadesYLosMensajesEnCadaIdioma) {
  rf::ScriptedResponder cajas;
  for (const char* idioma : {"C", "E"}) {
    Banco b(idioma);
    auto& e = b.gestor->colEntidades;
    ASSERT_EQ(e.Count(), 2u);
    EXPECT_EQ(e.Item(1)->strNombre, "DECLARANTE");
    EXPECT_TRUE(e.Item(1)->booRaiz());
    EXPECT_TRUE(e.Item(1)->booComprobarExistencia());
    EXPECT_EQ(e.Item(2)->strPadre, "DECLARANTE");
    EXPECT_EQ(e.Item(2)->strTipoRegistro, "2");
    EXPECT_FALSE(e.Item(2)->booComprobarExistencia());
    EXPECT_EQ(e.Item(1)->strDescripcionPlural, std::string(idioma) == "E" ? "Aitortzaileak" : "Declarantes");
    EXPECT_EQ(b.gestor->strMensaje("M_OTROS"), std::string(idioma) == "E" ? "Besteak" : "Otros");
    // The number is the entity's position, counted from 1, and the name is matched without regard
    // to case or outer blanks. A name that is no entity gives 0, which can't be mistaken for a
    // position.
    EXPECT_EQ(b.gestor->lngNumeroEntidad(" perceptor "), 2);
    EXPECT_EQ(b.gestor->lngNumeroEntidad("PRESENTADOR"), 0);
  }
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Gestor, LasEntidadesQueNoSeCargan) {
  Banco b;
  // Each call loads into a fresh manager, so nothing carries over between cases. The names come
  // back beside the result because a failed load can still leave entities behind.
  auto inicializar = [&](const std::string& columnas, const std::vector<std::string>& filas) {
    kelt_import::clsGesImportacion g;
    bool ok = g.booInicializar(Definiciones(b.raiz, columnas, filas));
    std::vector<std::string> nombres;
    for (const auto& e : g.colEntidades) nombres.push_back(e.strNombre);
    return std::make_pair(ok, nombres);
  };
  {
    // No entity: nothing to import with, a failure that says why.
    rf::ScriptedResponder cajas;
    auto [ok, nombres] = inicializar(kColumnas, {});
    EXPECT_FALSE(ok);
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Sin entidades");
  }
  {
    // No table: the loader's box, and a failure.
    rf::ScriptedResponder cajas;
    auto [ok, nombres] = inicializar("", {});
    EXPECT_FALSE(ok);
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "booBAS_CargarColeccion");
  }
  {
    // The same name twice (after trimming and upper case): loading stops there.
    rf::ScriptedResponder cajas;
    auto [ok, nombres] =
        inicializar(kColumnas, {Fila(1, "uno", "UNO", ""), Fila(2, "UNO", "UNO", ""), Fila(3, "TRES", "TRES", "")});
    // The first row's ' uno ' is stored as UNO, the second collides with it, and TRES is never
    // reached. That leaves one entity and two boxes, the second naming the entity that failed.
    EXPECT_FALSE(ok);
    EXPECT_EQ(nombres, std::vector<std::string>{"UNO"});
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[1].prompt, "Error al cargar la entidad 'UNO'");
  }
  {
    // A missing column.
    rf::ScriptedResponder cajas;
    std::string sinFrase = kColumnas;
    // The column and its value must both be cut, or the INSERT itself would fail and the loader
    // would never be tested. The lengths cover the separator too: 12 characters for ", FRASE4_CAS"
    // and 6 for ", 'f4'".
    sinFrase.replace(sinFrase.find(", FRASE4_CAS"), 12, "");
    std::string fila = Fila(1, "UNO", "UNO", "");
    fila.replace(fila.find(", 'f4'"), 6, "");
    auto [ok, nombres] = inicializar(sinFrase, {fila});
    EXPECT_FALSE(ok);
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Entidad");
    EXPECT_NE(cajas.calls()[0].prompt.find("FRASE4_CAS"), std::string::npos);
  }
  {
    // Associated entities, separated by a comma and a blank: X becomes a dependent of both; a
    // name that is no entity is a failure, and every entity stays loaded.
    rf::ScriptedResponder cajas;
    kelt_import::clsGesImportacion g;
    EXPECT_FALSE(
        g.booInicializar(Definiciones(b.raiz, kColumnas,
                                      {Fila(1, "PERCEPTOR", "PERCEPTOR", ""), Fila(2, "DECLARANTE", "DECLARANTE", ""),
                                       Fila(3, "X", "X", "PERCEPTOR, DECLARANTE"), Fila(4, "Y", "Y", "NINGUNA")})));
    // Here false does not mean an incomplete collection: unlike the repeated name, which stops the
    // loading, an unknown association leaves all four entities in place and the links of X made. A
    // caller must go by the result, not by the count.
    EXPECT_EQ(g.colEntidades.Count(), 4u);
    EXPECT_TRUE(g.colEntidades.Item("PERCEPTOR")->colEntidadesDependientes.Exists("X"));
    EXPECT_TRUE(g.colEntidades.Item("DECLARANTE")->colEntidadesDependientes.Exists("X"));
    EXPECT_TRUE(g.colEntidades.Item("X")->booEsEntidadAsociada("declarante"));
    // Values are kept as read, the names trimmed and in upper case.
    EXPECT_EQ(g.colEntidades.Item("X")->strDescripcionPlural, "p X");
    // The row held ' c ' and ' 1 ': the code is trimmed and put in upper case, while the plural
    // description above keeps its small p.
    EXPECT_EQ(g.colEntidades.Item("X")->strListaCodigo, "C");
    EXPECT_EQ(g.colEntidades.Item("X")->strTipoRegistro, "1");
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Entidades");
  }
}

TEST(Gestor, LosFormatosYLasListas) {
  Banco b;
  {
    rf::ScriptedResponder cajas;
    kelt_import::clsGesImportacion g;
    // A definition file that cannot be loaded registers nothing, and says so.
    EXPECT_FALSE(g.booAgregarFormato("LUM2002", (b.raiz / "no_existe.txt").string(), "Formato", false));
    EXPECT_TRUE(g.colFormatosImportacion.Empty());
    EXPECT_FALSE(cajas.calls().empty());
    // How many boxes the failed load shows is left open, so the record is emptied to let the later
    // count start from zero.
    cajas.clear();
    // The name is normalised before it is stored: " lum2002 " is registered as LUM2002, which is
    // why "Lum2002" is refused as a duplicate below.
    EXPECT_TRUE(g.booAgregarFormato(" lum2002 ", b.formatos, "Formato", false));
    EXPECT_TRUE(g.colFormatosImportacion.Exists("LUM2002"));
    EXPECT_EQ((*g.colFormatosImportacion.Item(1))->strNombre, "LUM2002");
    EXPECT_FALSE(g.booAgregarFormato("Lum2002", b.formatos, "Otro", false));
    ASSERT_EQ(cajas.calls().size(), 2u);
    // The message quotes the name as the caller passed it, not the normalised key, and the refused
    // format leaves the first registration untouched.
    EXPECT_EQ(cajas.calls()[1].prompt, "Error al agregar el formato 'Otro' - Lum2002.->" + b.formatos);
    EXPECT_EQ(g.colFormatosImportacion.Count(), 1u);
  }
  {
    rf::ScriptedResponder cajas;
    EXPECT_TRUE(b.gestor->booAgregarListaSQL("SELECT * FROM LST01", b.escritura, "lst_declarante"));
    EXPECT_TRUE(b.gestor->colListas.Exists("LST_DECLARANTE"));
    EXPECT_FALSE(b.gestor->booAgregarListaSQL("SELECT * FROM LST01", (b.raiz / "no.mdb").string(), "OTRA"));
    // Lists from SQL and lists handed over as objects share one set of keys, so this name, once
    // trimmed and in upper case, clashes with the SQL list registered above.
    EXPECT_FALSE(b.gestor->booAgregarListaCOL(std::make_shared<kelt_import::ListaImportacion>(), " Lst_Declarante"));
    // The two refusals give three boxes between them; the last one quotes the list name with its
    // leading blank and original case.
    ASSERT_EQ(cajas.calls().size(), 3u);
    EXPECT_EQ(cajas.calls()[0].title, "Agregar Lista SQL");
    EXPECT_EQ(cajas.calls()[2].prompt, "Error al agregar la lista ' Lst_Declarante'");
  }
}

TEST(Gestor, AjustesYPreguntas) {
  rf::ScriptedResponder cajas;
  Banco b;
  EXPECT_EQ(b.gestor->strParametroIni("Nunca Escrita"), "");
  // The overload with two arguments writes the setting, and the read that follows finds it under a
  // key in different case. A key never written reads as an empty string, not as an error.
  b.gestor->strParametroIni("Fichero", "/datos/a.txt");
  EXPECT_EQ(b.gestor->strParametroIni("fichero"), "/datos/a.txt");
  // Without a wizard open there is nobody to ask.
  EXPECT_EQ(b.gestor->PreguntaSiNo("¿Seguro?"), 0);
  // The question returned 0 without raising a box, so callers must be ready for a result that is
  // neither yes nor no.
  EXPECT_TRUE(cajas.calls().empty());
  // The library's own INI beside it until the caller names its own.
  kelt_import::clsGesImportacion g;
  EXPECT_EQ(fs::path(g.StrFicheroINI).filename(), "Gestor Importaciones.INI");
}

TEST(Gestor, MostrarVentanaEsperaAlAsistenteYNoAbreSinFormato) {
  {
    rf::ScriptedResponder cajas;
    kelt_import::clsGesImportacion g;
    Banco b;
    // This manager is set up by hand with everything but a format, so the missing format is the
    // one reason left for the window not to open. It uses the bench's INI rather than the default
    // one.
    g.StrFicheroINI = b.ini;
    ASSERT_TRUE(g.booInicializar(b.definiciones));
    g.objAppImportacion = b.anfitrion;
    g.MostrarVentana();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, g.strMensaje("M_SIN_FORMATO"));
  }
  rf::ScriptedResponder cajas({rf::vbYes});
  Banco b;
  int pregunta = 0;
  bool abierta = false;
  // While the manager waits, the user asks a question through it and closes the wizard.
  QTimer::singleShot(100, [&] {
    // This runs inside the wait of MostrarVentana, so the timer has to be set before that call.
    // The results go into outer variables and are checked once the call returns; the pointer is
    // tested first because no wizard may be open.
    abierta = b.gestor->VentanaAbierta() && b.gestor->VentanaAbierta()->booActivo.get();
    pregunta = b.gestor->PreguntaSiNo("¿Seguro?");
    // Closing the wizard is what ends the wait; without this press MostrarVentana would not return
    // and the test would hang.
    b.gestor->VentanaAbierta()->cmd[2]->Press();
  });
  b.gestor->MostrarVentana();
  EXPECT_TRUE(abierta);
  EXPECT_EQ(pregunta, rf::vbYes);
  EXPECT_EQ(b.gestor->VentanaAbierta(), nullptr);
  // A single box means that only the question was asked: closing the wizard at its first step
  // needs no confirmation.
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].buttons, rf::vbYesNo | rf::vbQuestion);
  EXPECT_EQ(cajas.calls()[0].title, b.gestor->strMensaje("M_CAPTION"));
}

TEST(Gestor, SirveAlMandatoDeImportarDelPrograma) {
  rf::ScriptedResponder cajas;
  Banco b;
  auto host = std::make_shared<Anfitrion>(b.bd);
  // The server is held through the program's own interface, so the calls below take the same route
  // as the program's.
  std::unique_ptr<relva::IImportacion> importacion =
      std::make_unique<kelt_import::clsServidorImportacion<relva::IImportacion, Anfitrion>>(host, b.raiz.string());
  // As the main window's command drives it.
  importacion->strIdioma = "E";
  importacion->StrFicheroINI = b.ini;
  importacion->strModelo = "180";
  ASSERT_TRUE(importacion->booInicializar(b.definiciones));
  EXPECT_TRUE(importacion->booAgregarListaSQL("SELECT * FROM LST01", b.escritura, "LST_DECLARANTE"));
  EXPECT_TRUE(importacion->booAgregarFormato("LUM2002", b.formatos, "Formato", false, ""));
  // The cast is valid because the object was created as this very type; it is needed to reach the
  // manager behind the interface and check that the settings arrived there.
  auto& servidor = static_cast<kelt_import::clsServidorImportacion<relva::IImportacion, Anfitrion>&>(*importacion);
  EXPECT_EQ(servidor.Gestor().strIdioma, "E");
  EXPECT_EQ(servidor.Gestor().StrFicheroINI, b.ini);
  EXPECT_EQ(servidor.Gestor().strCarpetaTrabajo, b.raiz.string());
  EXPECT_EQ(servidor.Gestor().objAppImportacion.get(), host.get());
  // The language set on the server reaches the host too, whose own default is "C".
  EXPECT_EQ(host->strIdioma, "E");
  EXPECT_EQ(servidor.Gestor().strMensaje("M_OTROS"), "Besteak");
  // Scheduled before the blocking call, as in the previous test, so that the wizard is closed from
  // within its own wait.
  QTimer::singleShot(100, [&] { servidor.Gestor().VentanaAbierta()->cmd[2]->Press(); });
  importacion->MostrarVentana();
  EXPECT_TRUE(cajas.calls().empty());
}
