// Search over the list's result and positioning on a record by its key fields.

#include "comun.h"

namespace {

using namespace prueba_lista;
using relva::ElementoLista;

TEST(Comparar, BothTextsAreTrimmedAndUpperCasedThenMatchedByMode) {
  struct Caso {
    const char* texto;
    const char* valor;
    int modo;
    int resultado;
  } casos[] = {
      {" abc ", "xxABCyy", 0, 3},      {"abc", "xxabyy", 0, 0},         {" garcía ", "GARCÍA", 1, 1},
      {"garcia", "GARCÍA", 1, 0},      {"ñu", "  ÑU  ", 1, 1},          {"gar", "García Pérez", 2, 1},
      {"cía", "García", 2, 0},         {"cía", "García", 0, 4},         {"x", "", 0, 0},
      {"x", "", 1, 0},                 {"x", "", 2, 0},                 {"a", "a", 7, 0},
  };
  for (const Caso& c : casos) {
    std::string t = c.texto;
    EXPECT_EQ(ModeloLista::intBuscarCadena(t, c.valor, c.modo), c.resultado) << c.texto << " / " << c.valor;
    EXPECT_EQ(t, relva::sys::UCase(relva::sys::Trim(c.texto))) << "the text is left trimmed and in upper case";
  }
}

class Buscar : public ::testing::Test {
 protected:
  Bases b{100};
  Cajas cajas;
  std::unique_ptr<ModeloLista> m = Modelo(b, 10);
  void SetUp() override { m->CargarDatos(); }
  void Busca(const std::string& texto, const std::string& campo, int modo, bool siguiente) {
    std::string t = texto;
    m->Buscar(t, campo, modo, siguiente);
  }
};

TEST_F(Buscar, FirstAndNextMatchesBecomeTheSelectedRecordAtTheTopOfThePage) {
  Busca(" r05", "NOMBRE", 0, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 50);
  EXPECT_EQ(m->scbLista().value, 49) << "the match's 0-based position";
  EXPECT_EQ(Pagina(*m), Rango(50, 58));
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "NOMBRE"), "R050");
  EXPECT_EQ(m->grdLista().highLight, 1);
  Busca("r05", "NOMBRE", 0, true);
  EXPECT_EQ(m->intRegistroSeleccionado(), 51);
  Busca("R051", "NOMBRE", 1, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 51);
  // Only the start of the field: "1" begins R1.. only in R100, the last record.
  Busca("R1", "NOMBRE", 2, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 100);
  EXPECT_EQ(m->scbLista().value, 100) << "a match on the last record puts the bar at its end";
  EXPECT_EQ(Pagina(*m), Rango(92, 100));
  // Past the last match, search next finds nothing, again and again, and moves nothing.
  Busca("R1", "NOMBRE", 2, true);
  Busca("R1", "NOMBRE", 2, true);
  EXPECT_EQ(m->intRegistroSeleccionado(), 100);
  Busca("R00", "NOMBRE", 0, true);
  EXPECT_EQ(m->intRegistroSeleccionado(), 100) << "still past the end until a search first";
  Busca("R00", "NOMBRE", 0, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 1);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Buscar, ANullFieldNeverMatchesAndNumbersAndDatesMatchAsShown) {
  ASSERT_TRUE(b.datos.execute("UPDATE T SET NOMBRE = NULL WHERE ID = 1"));
  m->CargarDatos();
  Busca("R", "NOMBRE", 0, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 2);
  Busca("1234,5", "IMPORTE", 0, false);  // amounts are compared as their plain Spanish text
  EXPECT_EQ(m->intRegistroSeleccionado(), 1);
  Busca("2469", "IMPORTE", 2, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 2) << "1234.5 * 2 reads 2469";
  Busca("03/01", "FECHA", 2, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), 3);
}

// Far from where it starts, the search reads the field of many records at once: it must still
// take them in the list's order (here by name, the reverse of the keys), see the data as the
// database holds them now, a renamed record at its place of now, and pass over a record that is
// gone.
TEST(BuscarLejos, MatchesFarDownComeInTheListsOrderWithTheValuesOfNow) {
  Bases b(400);
  Cajas cajas;
  auto m = Modelo(b, 10, "PRUEBA", "");
  m->booEstablecerOrden("NOMBRE", nullptr, "DESC");
  m->CargarDatos();
  ASSERT_EQ(m->lngNumRegistros(), 400);
  // After the list was read: R100 is renamed and R200 deleted; R300 keeps its name.
  ASSERT_TRUE(b.datos.execute("UPDATE T SET NOMBRE = 'ZZ100' WHERE ID = 100"));
  ASSERT_TRUE(b.datos.execute("DELETE FROM T WHERE ID = 200"));
  auto busca = [&](const char* texto, int modo, bool siguiente) {
    std::string t = texto;
    m->Buscar(t, "NOMBRE", modo, siguiente);
    return m->intRegistroSeleccionado();
  };
  // Positions in the order ZZ100, R400, R399, ..: R300 is the 102nd record.
  EXPECT_EQ(busca("R300", 1, false), 102);
  EXPECT_EQ(m->lngNumRegistros(), 399) << "the count of now";
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "300");
  EXPECT_EQ(busca("ZZ1", 2, false), 1) << "the renamed record, at its place in the order of now";
  EXPECT_EQ(busca("R100", 1, false), 1) << "its old name is found no more: the selection stays";
  EXPECT_EQ(busca("R200", 1, false), 1) << "a deleted record never matches";
  // The first names that start with "R1" in that order: R199 (position 202), then R198.
  EXPECT_EQ(busca("R1", 2, false), 202);
  EXPECT_EQ(busca("R1", 2, true), 203);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Buscar, PositioningShowsTheRecordOnTheRowThatWasSelected) {
  m->grdLista_Click(6);  // record 5 on grid row 6
  ElementoLista valores;
  m->InicializarColeccionSeleccion(valores);
  ModeloLista::ModificarCampoElementoSel(valores, "ID", "37");
  ASSERT_EQ(valores.Count(), 2u);
  EXPECT_EQ(valores.Item(1)->text(), "ID") << "the key-field names come first, without keys";
  EXPECT_EQ(valores.Item("ID")->text(), "37");
  m->Posicionar(valores);
  EXPECT_EQ(m->intRegistroSeleccionado(), 37);
  EXPECT_EQ(m->scbLista().value, 36 - 6 + 2);
  EXPECT_EQ(m->grdLista().rowSel, 6);
  EXPECT_EQ(m->grdLista().TextMatrix(6, 0), "37");
  // Too near the top for that: the list starts at its first record.
  ModeloLista::ModificarCampoElementoSel(valores, "ID", "2");
  m->Posicionar(valores);
  EXPECT_EQ(m->scbLista().value, 0);
  EXPECT_EQ(m->intRegistroSeleccionado(), 2);
  // The last record: the last page.
  ModeloLista::ModificarCampoElementoSel(valores, "ID", "100");
  m->Posicionar(valores);
  EXPECT_EQ(m->scbLista().value, 100);
  EXPECT_EQ(Pagina(*m), Rango(92, 100));
  // A record the list does not hold changes nothing.
  ModeloLista::ModificarCampoElementoSel(valores, "ID", "1000");
  m->Posicionar(valores);
  EXPECT_EQ(m->intRegistroSeleccionado(), 100);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Buscar, PositioningWithoutValuesFallsBackOnTheSelectedThenTheNextThenThePrevious) {
  Busca("R040", "NOMBRE", 1, false);
  m->scbLista_Cambio(0);  // scrolled away from it
  m->Posicionar(ElementoLista());
  EXPECT_EQ(m->intRegistroSeleccionado(), 40);
  EXPECT_EQ(m->grdLista().TextMatrix(m->grdLista().rowSel, 0), "40");
  m->colElementoSeleccionado(std::nullopt);
  m->Posicionar(std::nullopt);
  EXPECT_EQ(m->intRegistroSeleccionado(), 41) << "the next element";
  m->colElementoSeleccionado(std::nullopt);
  m->colElementoSiguiente(std::nullopt);
  m->Posicionar(std::nullopt);
  EXPECT_EQ(m->intRegistroSeleccionado(), 40) << "the previous element of 41";
}

TEST(Posicionar, KeysAreMatchedByTheDatabaseAndAMissingKeyIsReported) {
  Bases b(10);
  Cajas cajas;
  ASSERT_TRUE(b.datos.execute("UPDATE T SET NOMBRE = 'O''Brien' WHERE ID = 3"));
  auto m = Modelo(b, 10, "DOSCLAVES", "");
  m->CargarDatos();
  ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
  ElementoLista valores;
  ModeloLista::ModificarCampoElementoSel(valores, "nombre", "o'brien");  // names and texts ignore case
  ModeloLista::ModificarCampoElementoSel(valores, "FECHA", "2005-01-03");
  m->Posicionar(valores);
  EXPECT_EQ(m->intRegistroSeleccionado(), 3);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();

  // A date key compares with the text as given: the shown form is not the stored one.
  ModeloLista::ModificarCampoElementoSel(valores, "NOMBRE", "R007");
  ModeloLista::ModificarCampoElementoSel(valores, "FECHA", "07/01/2005");
  m->Posicionar(valores);
  EXPECT_EQ(m->intRegistroSeleccionado(), 3);

  // Without the date, the box says so and the name alone positions the list.
  ElementoLista sinFecha;
  ModeloLista::ModificarCampoElementoSel(sinFecha, "NOMBRE", "R008");
  m->Posicionar(sinFecha);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Error");
  EXPECT_EQ(cajas.calls()[0].prompt, "Llamada a procedimiento o argumento no válido\r\nen ctrlLista.Posicionar.\r\n");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbInformation);
  EXPECT_EQ(m->intRegistroSeleccionado(), 8);
}

}  // namespace
