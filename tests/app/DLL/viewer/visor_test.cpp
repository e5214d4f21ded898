// The viewer object: its set-up check, the record-type table of the viewer database, the
// record lookups and the viewer's messages.
#include <gtest/gtest.h>

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_viewer/cls_visor.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "visor_prueba.h"

using namespace kelt_viewer;
using namespace prueba_visor;
using relva::forms::ScriptedResponder;

namespace {

// Deriving from Entorno gives each test its own `dir`, and the three environment variables set
// there return to their earlier values in TearDown.
class Visor_ : public Entorno {};

// A viewer database of the test's own, with these rows of record types.
std::string BaseVisor(const std::string& ruta, const std::vector<std::vector<std::string>>& filas) {
  relva::db::Database db;
  EXPECT_TRUE(db.create(ruta));
  EXPECT_TRUE(db.execute("CREATE TABLE VISOR_REGISTROS_TRATABLES (TIPO_REG TEXT, PADRE_COLECTIVA TEXT, "
                         "PADRE_INDIVIDUAL TEXT, EXCLUSIVO_COLECTIVAS TEXT, CAMPO_CONTENIDO TEXT, DES_CAS TEXT, "
                         "DES_EUS TEXT)"));
  // The message table is created but gets no rows, as `filas` holds record types only.
  EXPECT_TRUE(db.execute("CREATE TABLE VISOR_MENSAJES (TAG TEXT, DES_CAS TEXT, DES_EUS TEXT)"));
  for (const auto& f : filas) {
    relva::db::Params p;
    // The text "NULL" stands for a database null and is bound as an empty Value; any other string,
    // blanks included, is bound as it is.
    for (const std::string& v : f) p.add(v == "NULL" ? relva::db::Value() : relva::db::Value(v));
    // The seven marks follow the column order of the CREATE TABLE above, so a row needs its seven
    // strings in that same order.
    EXPECT_TRUE(db.execute("INSERT INTO VISOR_REGISTROS_TRATABLES VALUES (?, ?, ?, ?, ?, ?, ?)", p))
        << db.lastError().description;
  }
  // Closed here so that the caller can open the finished file with a connection of its own.
  db.close();
  return ruta;
}

}  // namespace

// The order shows because the first two cases are wrong in two ways at once. Missing formats
// together with blank masks report the formats, and blank masks together with a missing database
// report the masks. The third case has only the Internet mask, which is enough to reach the
// database check.
TEST_F(Visor_, TheSetUpIsCheckedInOrderBeforeAnythingLoads) {
  struct Caso {
    const char* que;
    std::string formatos, disquete, internet, bd;
    std::string mensaje;
  } casos[] = {
      {"no format file, no masks", dir / "no.txt", " ", "", Instalado("VISOR.MDB"),
       "Falta (o no existe) el Fichero de Formatos de Entrada.'" + dir / "no.txt" + "'"},
      {"masks of blanks", Instalado("MODIMP/_PRN/F_ENT.TXT"), "  ", "   ", dir / "no.mdb",
       "Debe consignar al menos una de las máscaras."},
      {"no database", Instalado("MODIMP/_PRN/F_ENT.TXT"), "", "*.180", dir / "no.mdb",
       "Falta (o no existe) la base de datos de lectura.'" + dir / "no.mdb" + "'"},
  };
  for (const Caso& c : casos) {
    clsVisor v;
    v.strFicFormatoEntrada = c.formatos;
    v.strMascaraFicDisquete = c.disquete;
    v.strMascaraFicInternet = c.internet;
    v.strBDL = c.bd;
    // With no answers scripted the responder still records the boxes, so a count of one proves
    // that the check stops at the first thing it finds wrong.
    ScriptedResponder cajas;
    EXPECT_FALSE(v.booInicializar()) << c.que;
    ASSERT_EQ(cajas.calls().size(), 1u) << c.que;
    EXPECT_EQ(cajas.calls()[0].prompt, c.mensaje);
    EXPECT_EQ(cajas.calls()[0].title, "QRM");
    EXPECT_EQ(v.objGesTipos().colTipos.Count(), 0u);
  }
  // The installed files load whole: three record types, the messages in Basque.
  auto v = Visor(dir / "VISOR.INI", "E");
  EXPECT_EQ(v->objGesTipos().colTipos.Count(), 3u);
  EXPECT_EQ(v->objGesMsg().strMensaje("M_LBLSALIR"), "I&rten");
  EXPECT_EQ(v->strObtenerDescripcion("2"), "Hartzailea");
}

TEST_F(Visor_, RecordTypesAreReadAsTheTableHoldsThem) {
  // The last row repeats type 2 with other texts. It makes the load return false and show one box,
  // but the first type 2 row stays, so three types remain.
  const std::string bd = BaseVisor(dir / "V.MDB", {
      {"1", "0", "1", "  s ", "NOMBRE", "Declarante", "Aitortzailea"},  // its own parent: none
      {"2", "1", "1", "SI", "NOMBRE", "Perceptor", "Hartzailea"},
      {"0", "RAIZ", "NULL", "S", "NIF", "Presentador", "Aurkezlea"},
      {"2", "1", "1", "N", "NOMBRE", "Otra vez", "Berriz"},  // already there
  });
  // "X" is no known language: it gets the Basque texts like "E", as only "C" selects DES_CAS.
  for (const char* idioma : {"C", "E", "X"}) {
    relva::db::Database db;
    ASSERT_TRUE(db.open(bd, false, true));
    ClsGestorTipos t;
    t.strIdioma = idioma;
    ScriptedResponder cajas;
    EXPECT_FALSE(t.booCargar(db));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar");
    ASSERT_EQ(t.colTipos.Count(), 3u);
    const ClsTipo& uno = *t.Tipo("1");
    // A type named as its own parent is read as having none. Only the individual column of type 1
    // says "1", so its collective parent "0" is kept.
    EXPECT_EQ(uno.strTipoPadreIndividual, "");
    EXPECT_EQ(uno.strTipoPadreColectivo, "0");
    // The flag is read without regard to case or surrounding blanks, so "  s " counts as yes. It
    // must be that single letter, though: the "SI" of type 2 counts as no.
    EXPECT_TRUE(uno.booExclusivoColectivas);
    EXPECT_FALSE(t.Tipo("2")->booExclusivoColectivas);
    EXPECT_EQ(t.Tipo("0")->strTipoPadreIndividual, "");
    EXPECT_EQ(t.strObtenerDescripcion("2"), std::string(idioma) == "C" ? "Perceptor" : "Hartzailea");
    EXPECT_EQ(t.strObtenerCampoContenido("0"), "NIF");
    // This flag chooses the parent column at each lookup, so it can change after the load without
    // reading the table again.
    t.booFicheroColectivo = false;
    EXPECT_EQ(t.strObtenerTipoPadre("2"), "1");
    t.booFicheroColectivo = true;
    // "RAIZ" is no type in the table, yet it comes back as written: a parent's name is not checked
    // against the types.
    EXPECT_EQ(t.strObtenerTipoPadre("0"), "RAIZ");
  }
}

// Type "8" has a format in F_ENT.TXT but no row among the viewer's record types, so each lookup
// must show one box under its own title and return an empty result.
TEST_F(Visor_, LookupsOfATypeTheTableLacksAreShownAndGiveNothing) {
  auto v = Visor(dir / "VISOR.INI");
  struct {
    const char* titulo;
    std::function<std::string()> llamada;
  } casos[] = {
      {"Obtener Tipo Padre", [&] { return v->strObtenerTipoPadre("8"); }},
      {"Obtener Campo Contenido", [&] { return v->strObtenerCampoContenido("8"); }},
      {"Obtener Campo Contenido", [&] { return v->strObtenerDescripcion("8"); }},
      {"Actualizar Valor", [&] { return v->objGesTipos().strValorUltimaInsercion("8"); }},
      {"Exclusivo Colectivas", [&] { return std::string(v->booExclusivoColectivas("8") ? "S" : ""); }},
  };
  // The lambdas hold `v` by reference and run only here, each under a new responder, so that boxes
  // are counted per lookup. The yes/no lookup is turned into "S" or "" to share the same
  // comparison.
  for (const auto& c : casos) {
    ScriptedResponder cajas;
    EXPECT_EQ(c.llamada(), "");
    ASSERT_EQ(cajas.calls().size(), 1u) << c.titulo;
    EXPECT_EQ(cajas.calls()[0].title, c.titulo);
  }
}

// The record type of a line: only a record of one of the table's types that passes its format's
// checks and has its format's length.
TEST_F(Visor_, TheTypeOfALine) {
  auto v = Visor(dir / "VISOR.INI");
  prueba_mirkan::Registro r2 = prueba_mirkan::Perceptor(prueba_mirkan::CifEntidad('B', 1000001u), 1);
  prueba_mirkan::Registro r8(prueba_mirkan::FormatosEntrada().at("8"));
  r8.Pon("EJERCICIO", 2005).Pon("NIF", prueba_mirkan::CifEntidad('B', 1000001u)).Pon("NOMBRE", "X");
  std::string letras = r2.Linea();
  // One letter in an amount field spoils the contents but keeps the length, so the line must be
  // classed as erroneous and not as one of wrong length.
  letras.replace(r2.Posicion("RETENCIONES").first, 1, "X");
  // The line of "2180" and 246 blanks has 4 + 246 = 250 characters, the length of a type 2 record,
  // so only its contents can fail. Two blanks too many at the end are a wrong length, not padding
  // to be trimmed.
  struct {
    std::string linea;
    ClaseRegistro::Clase clase;
    std::string formato;
  } casos[] = {
      {r2.Linea(), ClaseRegistro::Mostrado, "2"},
      {r8.Linea(), ClaseRegistro::Desconocido, ""},  // a format that is no record type
      {"2180" + std::string(246, ' '), ClaseRegistro::Erroneo, ""},
      {r2.Linea().substr(0, 200), ClaseRegistro::Longitud, ""},
      {r2.Linea() + "  ", ClaseRegistro::Longitud, ""},
      {letras, ClaseRegistro::Erroneo, ""},
      {"X" + r2.Linea().substr(1), ClaseRegistro::Desconocido, ""},
  };
  // One responder covers the whole test: classifying a bad line or asking it for a field must give
  // its answer without a box.
  ScriptedResponder cajas;
  for (const auto& c : casos) {
    EXPECT_EQ(v->Clasificar(c.linea).clase, c.clase) << c.linea;
    EXPECT_EQ(v->strObtenerFormato(c.linea), c.formato) << c.linea;
  }
  EXPECT_EQ(v->strObtenerValorCampo(r2.Linea(), "NOMBRE"), prueba_mirkan::CampoDe(prueba_mirkan::FormatosEntrada().at("2"), r2.Linea(), "NOMBRE"));
  EXPECT_EQ(v->strObtenerValorCampo("nada", "NOMBRE"), "");
  // A line that fails identification is tried, when asked, as the unknown-record format with its
  // first character made that format's: a type-2 record marked "X" then reads as one.
  v->strFormatoDesconocido = "2";
  // The same line gave an empty format in the table above, before strFormatoDesconocido was set.
  EXPECT_EQ(v->strObtenerFormato("X" + r2.Linea().substr(1)), "2");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(Visor_, MessagesTakeTheirValuesInOnePass) {
  auto v = Visor(dir / "VISOR.INI", "E");
  // The value itself contains "%1". Replacing again inside text already inserted would repeat the
  // value, so the mark must come out untouched.
  EXPECT_EQ(v->Mensaje("M_SIN_REGISTROS", {"a %1 b"}), "«a %1 b» fitxategiak ez du aurkezpen-erregistrorik.");
  // The third value is "%1" and must not turn into the first value, "12", as would happen if the
  // marks were replaced one after another over the whole text.
  EXPECT_EQ(v->Mensaje("M_NODO_LONGITUD", {"12", "Hartzailea", "%1", "250"}),
            "12. lerroa: «Hartzailea» motako erregistroa, %1 karakterekoa; mota horrek 250 ditu");
  // Every code the viewer uses is in both languages.
  for (const char* idioma : {"C", "E"}) {
    auto w = Visor(dir / "VISOR.INI", idioma);
    for (const char* codigo :
         {"M_FRM_ARCHIVOS", "M_LBLBUSCAR", "M_LBLMOSTRAR", "M_LBLSALIR", "M_LBLIMPRIMIR", "M_TIPO_INT", "M_TIPO_DIS",
          "M_ERR_TREE", "M_CONFIGURACION", "M_VACIADO_PANTALLA", "M_ESPERE", "M_CANCELAR", "M_FRM_DATOF",
          "M_FRM_DATOF_LBL", "M_REGISTRO", "M_NODO_DESCONOCIDO", "M_NODO_LONGITUD", "M_NODO_XML", "M_NODO_ERRONEO",
          "M_SIN_PADRE", "M_FUERA_DE_LUGAR", "M_SIN_REGISTROS", "M_ERR_DESCOMPRIMIR", "M_ERR_CARPETA",
          "M_ERR_LECTURA"}) {
      // A new responder for each code ties an unexpected box to the code that caused it.
      ScriptedResponder cajas;
      EXPECT_FALSE(w->Mensaje(codigo).empty()) << codigo << " " << idioma;
      EXPECT_TRUE(cajas.calls().empty()) << codigo;
    }
  }
}
