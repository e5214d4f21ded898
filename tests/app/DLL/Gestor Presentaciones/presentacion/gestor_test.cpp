// The presentation manager over the installed definitions and a small write database: its set-up,
// the user's saved list settings, the statement that lists the declarations, and the services it
// gives a host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "entorno_presentacion.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_avance.h"
#include "relva/database/database.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/system/ini.h"

using namespace kelt_filing;
using prueba::Cajas;
using relva::forms::ScriptedResponder;

namespace {

// Seeds a private folder with three people and one declaration each. Their states, dates, years
// and amounts differ, so a wrong order or filter shows up in the list of NIFs.
class Gestor : public testing::Test {
 protected:
  void SetUp() override {
    // The first declaration has two recipients, the second one and the third none. The third also
    // has no DESTINO, date or time, which covers the columns computed from nulls.
    c.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('11111111H', 'ARANA, JON', 1, 'ARABA/ALAVA'),"
           " ('22222222J', 'BIDEGAIN, ANE', 48, 'BIZKAIA'), ('33333333P', 'ZUBIRI, MIKEL', 48, 'BIZKAIA')",
           "INSERT INTO DECLARANTE (NIF, EJERCICIO, DESTINO, FECHA, HORA) VALUES ('11111111H', 2005, 'P', "
           "'03/02/2006', '10:00:00'), ('22222222J', 2004, 'I', '01/02/2006', '09:30:00'), ('33333333P', 2005, NULL, "
           "NULL, NULL)",
           "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET, RETINGR) VALUES "
           "('11111111H', '22222222J', 0, 2, 1234567.8, 185185.17), ('11111111H', '33333333P', 0, 3, 0.2, 0.03), "
           "('22222222J', '33333333P', 0, 4, 500, 75)"});
  }
  // The default "<no>" tells a missing key apart from one stored with an empty value.
  std::string Ini(const std::string& s, const std::string& k) const { return relva::sys::GetProfileString(c.Ini(), s, k, "<no>"); }
  // Each entry is section, key, value. It has to run before booCargarConfiguracion, which reads
  // these settings.
  void GuardarIni(const std::vector<std::array<std::string, 3>>& claves) const {
    for (const auto& [s, k, v] : claves) ASSERT_TRUE(relva::sys::WriteProfileString(c.Ini(), s, k, v));
  }
  // Keeps the order of the collection, so one comparison checks both which rows were selected and
  // how they were sorted.
  std::vector<std::string> Nifs(const clsGesPresentacion& g) const {
    std::vector<std::string> r;
    for (const auto& f : g.colDeclaraciones) r.push_back(*f->Item("NIF"));
    return r;
  }
  // Managers are locals of the tests and the folder belongs to the fixture, so a manager that
  // saves its settings while being destroyed still finds the folder.
  prueba::Carpeta c;
};

}  // namespace

TEST_F(Gestor, LoadsItsSetUpAndListsTheDeclarationsInTheInitialOrderWithAmountsOnScreen) {
  // Declared before the manager, and so destroyed after it: boxes raised by the manager's
  // destructor are still caught.
  ScriptedResponder cajas;
  auto g = c.Gestor();
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
  EXPECT_EQ(g->colCampos.Count(), 13u);
  EXPECT_EQ(g->colCombos.Count(), 2u);
  EXPECT_EQ(g->objGestorMensajes().strMensaje("M_LISTA"), "Imprimir &lista");
  // Initial order: name first, then NIF.
  EXPECT_EQ(g->strListaOrdenacion(), "Nombre o razón social, NIF del declarante");
  // The thirteen columns stand in the order of colCampos, and the saved "Campo n" sections are
  // numbered the same way.
  EXPECT_EQ(g->strSQL_SELECT(),
            "SELECT NIF,NOMBRE,EJERCICIO,PROVINCIA,TOTAL_PERC,IMPORTEBASE,RETENCIONES,ESTADO_CAS,FECHA,HORA,"
            "FECHA_ORDEN,ESTADO,PROVINCIA_COD FROM LST04 ORDER BY NOMBRE,NIF");
  ASSERT_TRUE(g->booCargarDeclaraciones()) << Cajas(cajas);
  EXPECT_EQ(Nifs(*g), (std::vector<std::string>{"11111111H", "22222222J", "33333333P"}));
  // Positions count from one. The seeded bases 1234567.8 and 0.2 add up to 1234568, shown as
  // 1.234.568,00.
  const FilaBAS& arana = *g->colDeclaraciones.Item(1)->get();
  // Amounts in screen form, under their key and in their place; other columns as stored.
  EXPECT_EQ(*arana.Item("IMPORTEBASE"), "1.234.568,00");
  // 185185.17 + 0.03 = 185185.20, with a point for thousands, a decimal comma and two decimals.
  EXPECT_EQ(*arana.Item("RETENCIONES"), "185.185,20");
  // KeyAt counts from one as well: IMPORTEBASE is the sixth column of the statement.
  EXPECT_EQ(*arana.KeyAt(6), "IMPORTEBASE");
  EXPECT_EQ(*arana.Item("TOTAL_PERC"), "2");
  EXPECT_EQ(*arana.Item("ESTADO_CAS"), "PAPEL");
  // The stored 03/02/2006 is day first. Turned into year, month, day and followed by the time, it
  // sorts by date even as text.
  EXPECT_EQ(*arana.Item("FECHA_ORDEN"), "20060203 10:00:00");
  // A declaration whose DESTINO is null is listed with state N.
  EXPECT_EQ(*g->colDeclaraciones.Item(3)->get()->Item("ESTADO"), "N");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // Closing is what writes the settings, so the checks on the INI file have to come after it.
  g->Cerrar();
  // The settings, with the default name's sections.
  EXPECT_EQ(Ini("Gestion de Presentaciones - PRESENTACION", "Numero Campos"), "13");
  EXPECT_EQ(Ini("PRESENTACION - Campo 1", "Nombre"), "NIF");
  EXPECT_EQ(Ini("PRESENTACION - Campo 13", "Nombre"), "PROVINCIA_COD");
  EXPECT_EQ(Ini("Gestion de Presentaciones - PRESENTACION", "Numero Campos Ordenacion"), "2");
  EXPECT_EQ(Ini("Gestion de Presentaciones - PRESENTACION", "Campo Ordenacion 1"), "NOMBRE");
}

TEST_F(Gestor, ABasqueManagerReadsTheBasqueColumnsAndTexts) {
  ScriptedResponder cajas;
  auto g = c.Gestor("E");
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
  EXPECT_EQ(g->strListaOrdenacion(), "Izen-abizenak edo sozietatearen izena, Aitorpen-egilearen IFZ");
  // Takes the place of ESTADO_CAS. The commas on both sides make the search match the whole column
  // name.
  EXPECT_NE(g->strSQL_SELECT().find(",ESTADO_EUS,"), std::string::npos);
  ASSERT_TRUE(g->booCargarDeclaraciones());
  EXPECT_EQ(*g->colDeclaraciones.Item(3)->get()->Item("ESTADO_EUS"), "AURKEZTU GABE");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Gestor, SavedFiltersAndSortOrderComeBackAndFilterTheList) {
  // Covers the tolerant side of reading: the sort column is in lower case, the province has blanks
  // around it, only two of the thirteen columns are saved, and the empty ESTADO value must add no
  // condition.
  GuardarIni({{"Gestion de Presentaciones - PRESENTACION", "Numero Campos Ordenacion", "1"},
              {"Gestion de Presentaciones - PRESENTACION", "Campo Ordenacion 1", "importebase"},
              {"Gestion de Presentaciones - PRESENTACION", "Numero Campos", "2"},
              {"PRESENTACION - Campo 1", "Nombre", "PROVINCIA_COD"},
              {"PRESENTACION - Campo 1", "Valor Seleccion", " 48 "},
              {"PRESENTACION - Campo 2", "Nombre", "ESTADO"},
              {"PRESENTACION - Campo 2", "Valor Seleccion", ""}});
  ScriptedResponder cajas;
  auto g = c.Gestor();
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
  EXPECT_EQ(g->strListaOrdenacion(), "Base de las retenciones");
  // Only the part from FROM on is compared. The blanks around 48 are gone and it is written as a
  // number, without quotes.
  EXPECT_EQ(g->strSQL_SELECT().substr(g->strSQL_SELECT().find(" FROM ")),
            " FROM LST04 WHERE PROVINCIA_COD=48 ORDER BY IMPORTEBASE");
  ASSERT_TRUE(g->booCargarDeclaraciones());
  // Sorted by the amount as a number: 0 (no recipients) before 500.
  EXPECT_EQ(Nifs(*g), (std::vector<std::string>{"33333333P", "22222222J"}));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Gestor, ASavedSortColumnThatIsNoLongerAColumnKeepsTheOnesBeforeItAndRestoresNoFilter) {
  // Three sort columns are announced but the second is unknown. Reading stops there, so EJERCICIO
  // stays and the valid ESTADO filter that would be read afterwards is not applied.
  GuardarIni({{"Gestion de Presentaciones - PRESENTACION", "Numero Campos Ordenacion", "3"},
              {"Gestion de Presentaciones - PRESENTACION", "Campo Ordenacion 1", "EJERCICIO"},
              {"Gestion de Presentaciones - PRESENTACION", "Campo Ordenacion 2", "BORRADA"},
              {"Gestion de Presentaciones - PRESENTACION", "Numero Campos", "1"},
              {"PRESENTACION - Campo 1", "Nombre", "ESTADO"},
              {"PRESENTACION - Campo 1", "Valor Seleccion", "P"}});
  ScriptedResponder cajas;
  auto g = c.Gestor();
  // The box only informs: the load as a whole still succeeds.
  EXPECT_TRUE(g->booCargarConfiguracion(c.Definiciones()));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Configuracion Personal");
  EXPECT_EQ(g->strListaOrdenacion(), "Ejercicio");
  EXPECT_EQ(g->strSQL_SELECT().find(" WHERE "), std::string::npos);
}

TEST_F(Gestor, AFilterThatCannotBeWrittenIsALoadFailureNeverAnUnfilteredList) {
  ScriptedResponder cajas;
  auto g = c.Gestor();
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones()));
  // This first load fills the list, so finding it empty later proves that a failed load clears the
  // old rows.
  ASSERT_TRUE(g->booCargarDeclaraciones());
  ASSERT_EQ(g->colDeclaraciones.Count(), 3u);
  (*g->colCampos.Item("NOMBRE"))->strValorSeleccion = std::string("AR\0ANA", 6);
  // The length 6 given above keeps the NUL inside the value: two letters, the NUL and three more.
  // No condition can be written for it, and the whole statement comes back empty rather than
  // without its WHERE.
  EXPECT_EQ(g->strSQL_SELECT(), "");
  EXPECT_FALSE(g->booCargarDeclaraciones());
  EXPECT_TRUE(g->colDeclaraciones.Empty());
  ASSERT_EQ(cajas.calls().size(), 2u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[1].title, "Clausula Where");
  // The message names the column by its visible title, not by NOMBRE.
  EXPECT_NE(cajas.calls()[1].prompt.find("Nombre o razón social"), std::string::npos);
}

TEST_F(Gestor, AFilterValueWithQuotesOrSqlSelectsOnlyWhatMatchesIt) {
  // The doubled quote is SQL's way of writing one, so the stored name is O'BRIEN, SEAN.
  c.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('44444444A', 'O''BRIEN, SEAN')",
         "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('44444444A', 2005)"});
  ScriptedResponder cajas;
  auto g = c.Gestor();
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones()));
  auto& nombre = **g->colCampos.Item("NOMBRE");
  nombre.strValorSeleccion = "o'brien, sean";  // compared as the database compares texts
  ASSERT_TRUE(g->booCargarDeclaraciones()) << Cajas(cajas);
  EXPECT_EQ(Nifs(*g), (std::vector<std::string>{"44444444A"}));
  // If the quote ended the literal, the OR would hold for every row. An empty list shows that the
  // whole text is compared as one value.
  nombre.strValorSeleccion = "x' OR '1'='1";
  ASSERT_TRUE(g->booCargarDeclaraciones()) << Cajas(cajas);
  EXPECT_TRUE(g->colDeclaraciones.Empty());
  // Cleared so that the year is the only filter in the loads that follow.
  nombre.strValorSeleccion.clear();
  (*g->colCampos.Item("EJERCICIO"))->strValorSeleccion = "2005 OR 1=1";
  // A text that is no number matches no year. This counts as a successful load with no rows and no
  // box, unlike the value with a NUL, which makes the load fail.
  ASSERT_TRUE(g->booCargarDeclaraciones()) << Cajas(cajas);
  EXPECT_TRUE(g->colDeclaraciones.Empty());
  (*g->colCampos.Item("EJERCICIO"))->strValorSeleccion = "2004";
  ASSERT_TRUE(g->booCargarDeclaraciones());
  EXPECT_EQ(Nifs(*g), (std::vector<std::string>{"22222222J"}));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // Nothing was changed in the database.
  relva::db::Database d;
  ASSERT_TRUE(d.open(c.Escritura(), false, true));
  relva::db::Recordset rs;
  ASSERT_TRUE(d.openRecordset("SELECT COUNT(*) FROM DECLARANTE", rs));
  // Three declarations from SetUp and the one added above.
  EXPECT_EQ(rs.rows()[0][0].integer(), 4);
}

TEST_F(Gestor, SettingsAreWrittenOnlyAfterACompleteLoad) {
  GuardarIni({{"Gestion de Presentaciones - PRESENTACION", "Numero Campos Ordenacion", "1"},
              {"Gestion de Presentaciones - PRESENTACION", "Campo Ordenacion 1", "EJERCICIO"},
              {"Gestion de Presentaciones - PRESENTACION", "Numero Campos", "1"},
              {"PRESENTACION - Campo 1", "Nombre", "ESTADO"},
              {"PRESENTACION - Campo 1", "Valor Seleccion", "P"}});
  // Raw bytes are kept, so even a rewrite of the same settings in another layout would be noticed
  // at the end.
  std::ifstream antes(c.Ini(), std::ios::binary);
  std::string original((std::istreambuf_iterator<char>(antes)), {});
  // The write database cannot be opened: the configuration load fails after the columns loaded.
  {
    ScriptedResponder cajas;
    auto g = c.Gestor();
    g->strBD = c.P("no_existe.MDB");
    EXPECT_FALSE(g->booCargarConfiguracion(c.Definiciones()));
    EXPECT_EQ(cajas.calls().front().title, "Cargar Configuracion Gestor de Presentacion");
    // An explicit close after the failed load; the next block leaves the closing to the
    // destructor.
    g->Cerrar();
  }
  // Nor with a definitions database that is not there.
  {
    ScriptedResponder cajas;
    auto g = c.Gestor();
    EXPECT_FALSE(g->booCargarConfiguracion(c.P("no_existe_R.MDB")));
    EXPECT_EQ(cajas.calls().front().title, "Cargar Configuracion Gestor de Presentacion");
  }  // destroyed: runs Cerrar
  std::ifstream despues(c.Ini(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(despues)), {}), original);
}

TEST_F(Gestor, ASecondCerrarSavesNothing) {
  ScriptedResponder cajas;
  auto g = c.Gestor();
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones()));
  (*g->colCampos.Item("ESTADO"))->strValorSeleccion = "I";
  g->Cerrar();
  // ESTADO is the twelfth column, hence section 12.
  EXPECT_EQ(Ini("PRESENTACION - Campo 12", "Valor Seleccion"), "I");
  // The file is changed behind the manager's back. The manager still holds "I", so a second save
  // would bring that value back.
  ASSERT_TRUE(relva::sys::WriteProfileString(c.Ini(), "PRESENTACION - Campo 12", "Valor Seleccion", "P"));
  g->Cerrar();
  // Destruction closes once more, and that must not save either.
  g.reset();
  EXPECT_EQ(Ini("PRESENTACION - Campo 12", "Valor Seleccion"), "P");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Gestor, AnExclusiveOpenIsRefusedWhileAnotherHoldsTheDatabase) {
  relva::db::Database otro;
  // Held open until the test ends, so the exclusive open below always meets another user of the
  // database.
  ASSERT_TRUE(otro.open(c.Escritura(), false, true));
  ScriptedResponder cajas;
  auto g = c.Gestor();
  g->booExclusivo = true;
  EXPECT_FALSE(g->booCargarConfiguracion(c.Definiciones()));
  ASSERT_GE(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Configuracion Gestor de Presentacion");
  // After the refused open the manager exposes no database, which callers can test for null.
  EXPECT_EQ(g->dtbW(), nullptr);
}

TEST_F(Gestor, ACommonFieldIsComparedTrimmedAndInUpperCase) {
  ScriptedResponder cajas;
  // No configuration is loaded: the comparison needs only the rows passed to it.
  clsGesPresentacion g;
  auto fila = [](const std::string& v) {
    auto f = std::make_shared<FilaBAS>();
    f->Add(v, "EJERCICIO");
    return f;
  };
  ColeccionDeclaraciones filas;
  // With no rows nothing can differ, so the field counts as common.
  EXPECT_TRUE(g.booComprobarCampoComun("EJERCICIO", filas));
  filas.Add(fila("2005"));
  EXPECT_TRUE(g.booComprobarCampoComun("EJERCICIO", filas));
  filas.Add(fila(" 2005 "));
  // The field name is matched in any case, and the blanks around the second 2005 are ignored.
  EXPECT_TRUE(g.booComprobarCampoComun("ejercicio", filas));
  filas.Add(fila("2004"));
  // One differing row is enough, and it gives false without a box.
  EXPECT_FALSE(g.booComprobarCampoComun("EJERCICIO", filas));
  EXPECT_TRUE(cajas.calls().empty());
  // These rows have no NIF column. The answer is false again, but this time a box tells the
  // missing column apart from a mere difference.
  EXPECT_FALSE(g.booComprobarCampoComun("NIF", filas));
  EXPECT_EQ(cajas.calls().size(), 1u);
}

TEST_F(Gestor, ServicesOfARun) {
  ScriptedResponder cajas;
  auto g = c.Gestor();
  ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones()));
  EXPECT_EQ(g->objGestorMensajes().strIdioma(), "C");
  // The print module is started with its arguments apart and waited for; its status is read.
  int codigo = -1;
  // The result says whether the program ran, not whether it succeeded: exit status 3 still gives
  // true and is delivered through codigo.
  EXPECT_TRUE(g->booLlamarModuloImpresion("/bin/sh", {"-c", "exit 3"}, &codigo));
  EXPECT_EQ(codigo, 3);
  // The same service with the whole command in one string, where the quotes hold the script
  // together as one argument.
  EXPECT_TRUE(g->booLlamarModuloImpresion("/bin/sh -c \"test -n x\""));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // A program that cannot be started says so.
  EXPECT_FALSE(g->booLlamarModuloImpresion(c.P("MODIMP/Mirkan") + " " + c.P("QRMPAR.TXT")));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "booLanzarProceso");
  // A file that cannot be read is reported; the viewer is not opened.
  cajas.clear();
  g->booMostrarFichero(c.P("no_hay.txt"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Mostrar Fichero");
  // A readable file is shown in the viewer, modally.
  std::ofstream(c.P("QRMERR.TXT")) << "GRV error\r\n";
  relva::forms::ScriptedDialogs dialogos;
  std::string mostrado;
  // Queued before the viewer is opened, because the call that opens it blocks until the viewer is
  // closed.
  dialogos.pushModal([&](relva::forms::Form& f) { mostrado = f.Name(); });
  g->booMostrarFichero(c.P("QRMERR.TXT"));
  EXPECT_EQ(mostrado, "F_MOSTRAR");
  // The progress window takes its texts from the message table.
  g->MostrarFormularioAvance();
  EXPECT_EQ(g->frmAvance().strTituloMostrado(), "Preparando la presentación de las declaraciones");
  g->frmAvance().Descargar(false);
  // No selection window open: nothing to bring to the front.
  g->booActivarFormularioSeleccion();
  // Still the single box from the unreadable file, so the viewer, the progress window and the
  // activation raised none.
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
}
