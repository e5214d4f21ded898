// The shared look-ups over the write database and the code lists, and the check of the
// import-marks table.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/marcas.h"

using namespace relva;
using namespace relva::forms;

namespace {
// Each test gets a new environment, so the rows one test inserts are not seen by the next. The
// path of the write database is kept so that tests can insert rows by direct SQL beside the
// functions under test.
class Consultas : public ::testing::Test {
 protected:
  void SetUp() override {
    e_.CargarGestores();
    bd_ = e_.P("RelvaW05.MDB");
  }
  prueba::Entorno e_;
  std::string bd_;
};
}  // namespace

TEST_F(Consultas, ExistenceAndCountsOfTheStoredRecords) {
  // With no rows inserted there is neither a presenter nor a declarant, the starting point for the
  // counts below.
  EXPECT_FALSE(booExistePresentador());
  EXPECT_EQ(lngNumeroDeclarantes(), 0);
  // In an SQL literal a quote is written twice, so 'O''BRIEN' stores the NIF O'BRIEN. The
  // recipient row has 12345678Z as declarant and O'BRIEN as recipient, which tells the two columns
  // apart below.
  prueba::Sql(bd_, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('O''BRIEN', 'X'), ('12345678Z', 'Y'), ('', '')",
                    "INSERT INTO DECLARANTE (NIF) VALUES ('O''BRIEN')",
                    "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')",
                    "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION) VALUES ('12345678Z', 'O''BRIEN', 1)",
                    "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '')"});
  // A quote in a NIF is matched like any other character: it travels as a parameter.
  EXPECT_TRUE(booExisteDeclarante("O'BRIEN"));
  // Pasted into the statement, this text would make the condition true for each row; as a
  // parameter it is a NIF that nobody has.
  EXPECT_FALSE(booExisteDeclarante("O'BRIEN' OR '1'='1"));
  EXPECT_TRUE(booExistePerceptor("12345678Z"));
  // O'BRIEN is stored as a recipient but declares none: the look-up goes by the declarant's NIF.
  EXPECT_FALSE(booExistePerceptor("O'BRIEN"));
  EXPECT_EQ(lngNumeroDeclarantes(), 2);
  EXPECT_FALSE(booExistePresentador());  // a presenter row with an empty NIF is none
  // The same row counts as a presenter once its NIF is filled.
  prueba::Sql(bd_, {"UPDATE PRESENTADOR SET NIF_PRES = '12345678Z'"});
  EXPECT_TRUE(booExistePresentador());
}

TEST_F(Consultas, AStoredPersonIsOfferedOnlyWhenItHasAName) {
  prueba::Sql(bd_, {"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, COD_POS) VALUES ('12345678Z', 'PEREZ LUIS', 'MAYOR', "
                    "'48001'), ('00000001R', '  ', 'X', NULL)"});
  kelt_objects::Filas filas;
  // The answers are used up by questions actually asked. The nameless person asks none, so Yes
  // falls to the first call for 12345678Z and No to the second.
  ScriptedResponder cajas({vbYes, vbNo});
  EXPECT_FALSE(booRecuperarDatosPersona("00000001R", "Declarante", "C", filas));
  EXPECT_EQ(filas.Count(), 1u);  // the row is read, but has no name: no question
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_TRUE(booRecuperarDatosPersona("12345678Z", "Declarante", "E", filas));
  ASSERT_EQ(filas.Count(), 1u);
  const kelt_objects::Fila& f = *filas.Item(1);
  // The row has twelve columns, and its items are numbered from 1: the name is item 2 and the
  // postal code the last.
  ASSERT_EQ(f.Count(), 12u);
  EXPECT_EQ(*f.Item(2), "PEREZ LUIS");
  EXPECT_EQ(*f.Item(4), "MAYOR");
  EXPECT_EQ(*f.Item(12), "48001");
  ASSERT_EQ(cajas.calls().size(), 1u);
  // The question is in Basque because this call passed "E"; the title is the text handed in.
  EXPECT_EQ(cajas.calls()[0].prompt, "Badago IFZ hori duen pertsona bat. Haren datuak berreskuratu nahi dituzu?");
  EXPECT_EQ(cajas.calls()[0].title, "Declarante");
  EXPECT_FALSE(booRecuperarDatosPersona("12345678Z", "Declarante", "C", filas));  // No
  // No such person: the result is False without a question, as both scripted answers are already
  // spent.
  EXPECT_FALSE(booRecuperarDatosPersona("99999999R", "Declarante", "C", filas));
}

TEST_F(Consultas, AnObjectsDataComeThroughItsSqlConnection) {
  ObjetosGlobales& g = Globales();
  // The object and connection managers are loaded here from the read database, objects first,
  // since this test needs both.
  g.objGestorObjetos = std::make_unique<kelt_objects::clsgestorObjetos>();
  ASSERT_TRUE(g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura));
  g.objGestorConexSQL = std::make_unique<kelt_sql::clsGestorConexSQL>();
  ASSERT_TRUE(g.objGestorConexSQL->booCargarConexiones(*g.objBDLectura));
  prueba::Sql(bd_, {"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('12345678Z', 'PEREZ LUIS', 48, "
                    "'BIZKAIA')"});
  kelt_objects::colObjetos datos;
  kelt_objects::ValoresObjeto declarante;
  ASSERT_TRUE(g.objGestorObjetos->booCrearObjeto("DECLARANTE", declarante));
  // The NIF set here is the key of the search: the connection takes it from the DECLARANTE object
  // in the collection and writes the columns found back into that same object.
  g.objGestorObjetos->AsignarValor("DECLARANTE", "NIF", "12345678Z", declarante);
  datos.Add(declarante, "DECLARANTE");
  ASSERT_TRUE(booRecuperarDatosConexion("DATOS_PERSONA", datos, *g.objGestorConexSQL, *g.objGestorObjetos));
  std::string nombre;
  std::int32_t provincia = 0;
  g.objGestorObjetos->RecuperarValor("DECLARANTE", "NOMBRE", nombre, *datos.Item("DECLARANTE"));
  // The property CODPROV is filled from the column PRO_COD, so the two names need not agree.
  g.objGestorObjetos->RecuperarValor("DECLARANTE", "CODPROV", provincia, *datos.Item("DECLARANTE"));
  EXPECT_EQ(nombre, "PEREZ LUIS");
  EXPECT_EQ(provincia, 48);
  // No row: False.
  g.objGestorObjetos->AsignarValor("DECLARANTE", "NIF", "00000001R", *datos.Item("DECLARANTE"));
  EXPECT_FALSE(booRecuperarDatosConexion("DATOS_PERSONA", datos, *g.objGestorConexSQL, *g.objGestorObjetos));
}

TEST_F(Consultas, CodeListsCompleteADescriptionOrFindACodesOne) {
  Form f("F");
  auto* txt = f.Add<TextBox>("txtProvincia");
  // Each case gives the text typed, the language of the list and the text expected in the box
  // afterwards.
  struct Caso {
    const char *escrito, *idioma, *esperado;
  } const kCasos[] = {
      {" al ", "C", "ALAVA"},  // several begin with it: the first of the list (by code)
      {"alb", "C", "ALBACETE"},
      {"ara", "E", "ARABA"},
      {"ara", "C", "ARA"},     // none: the text trimmed and in upper case
      {"", "C", ""},
  };
  for (const Caso& c : kCasos) {
    txt->setText(c.escrito);
    // The list is found whatever the case of its name, as the upper-case calls below show. The
    // result is True even where nothing matches, so it does not tell whether a description was
    // found.
    EXPECT_TRUE(booBuscarCampo(*txt, "provincias", c.idioma));
    EXPECT_EQ(txt->Text(), c.esperado) << c.escrito;
  }
  std::string des = "sin cambiar";
  // Code 0 means that there is nothing to look up: the call succeeds and leaves the text alone.
  EXPECT_TRUE(booBuscarDescripcion(des, "PROVINCIAS", "C", 0));
  EXPECT_EQ(des, "sin cambiar");
  EXPECT_TRUE(booBuscarDescripcion(des, "PROVINCIAS", "C", 15));
  EXPECT_EQ(des, "A CORUÑA");
  EXPECT_TRUE(booBuscarDescripcion(des, "PROVINCIAS", "E", 1));
  EXPECT_EQ(des, "ARABA");
  ScriptedResponder cajas;
  // An unknown list is a failure, unlike a text without a match, and is reported under the
  // function's own name.
  EXPECT_FALSE(booBuscarDescripcion(des, "NO_HAY", "C", 1));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "booBuscarDescripcion");
}

// The second argument of the check says whether access is exclusive. Creating a missing table is
// allowed either way; altering an existing one needs exclusive access and the user's consent.
TEST(Marcas, TheMarksTableIsCreatedWhenMissingAndRepairedOnlyUnderExclusiveAccess) {
  prueba::Entorno e;
  const std::string bd = e.P("RelvaW05.MDB");
  db::Database d;
  ASSERT_TRUE(d.open(bd, false, false));
  EXPECT_TRUE(booComprobarBDMarcas(d, false));  // as shipped
  ASSERT_TRUE(d.execute("DROP TABLE MARCAS_IMPORTACION"));
  EXPECT_TRUE(booComprobarBDMarcas(d, false));  // missing: created, also under shared access
  EXPECT_TRUE(d.tableExists("MARCAS_IMPORTACION"));
  // A table of that name without its column, holding rows.
  ASSERT_TRUE(d.execute("DROP TABLE MARCAS_IMPORTACION"));
  // The name is right but the expected column is missing, which is the state that asks for a
  // repair.
  ASSERT_TRUE(d.execute("CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)"));
  ASSERT_TRUE(d.execute("INSERT INTO MARCAS_IMPORTACION VALUES ('fila')"));
  {
    // A responder for each block, so that each count of boxes belongs to one call.
    ScriptedResponder cajas;
    EXPECT_FALSE(booComprobarBDMarcas(d, false));  // shared: left as it is, with a notice
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(prueba::Filas(bd, "SELECT * FROM MARCAS_IMPORTACION"), "fila");
  }
  {
    // Declining the question makes the check fail, because the table still lacks its column.
    ScriptedResponder cajas({vbNo});
    EXPECT_FALSE(booComprobarBDMarcas(d, true));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?");
  }
  {
    ScriptedResponder cajas({vbYes});
    // The question speaks of deleting, but a table with rows is extended instead: the old row
    // stays and has NULL in the new column.
    EXPECT_TRUE(booComprobarBDMarcas(d, true));  // its rows are kept: the column is added
    EXPECT_EQ(prueba::Filas(bd, "SELECT OTRA, IDENTIFICADOR FROM MARCAS_IMPORTACION"), "fila|NULL");
  }
  ASSERT_TRUE(d.execute("DROP TABLE MARCAS_IMPORTACION"));
  ASSERT_TRUE(d.execute("CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)"));
  ScriptedResponder cajas({vbYes});
  EXPECT_TRUE(booComprobarBDMarcas(d, true));  // empty: made anew
  db::TableDef def;
  ASSERT_TRUE(d.tableDef("MARCAS_IMPORTACION", def));
  // One field proves that the table was rebuilt; adding the column to the old one would have left
  // OTRA beside it, two in all.
  ASSERT_EQ(def.fields.size(), 1u);
  EXPECT_EQ(def.fields[0].name, "IDENTIFICADOR");
}
