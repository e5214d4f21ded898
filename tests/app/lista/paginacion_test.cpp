// Loading and paging (exact scroll values and the records each page shows), the disabled and
// unpaged states, the cells' formats, and the selection with its element collections.

#include "comun.h"

namespace {

using namespace prueba_lista;

class Paginas : public ::testing::Test {
 protected:
  Bases b{100};
  Cajas cajas;
  std::unique_ptr<ModeloLista> m = Modelo(b, 10);  // 10 rows a page: 9 records, large change 9
  void SetUp() override { m->CargarDatos(); }
  int ValorBarra() const { return m->scbLista().value; }
  void Tecla(int codigo) {
    int k = codigo;
    m->grdLista_KeyUp(k, 0);
  }
};

TEST_F(Paginas, FirstPageOfAPagedList) {
  EXPECT_TRUE(m->booPaginado());
  EXPECT_EQ(m->grdLista().Rows(), 12) << "Rows 10, a spare row above and below the page";
  EXPECT_EQ(m->FirstRow(), 2);
  EXPECT_EQ(m->LastRow(), 10);
  EXPECT_EQ(m->grdLista().topRow, 2) << "the upper spare row is scrolled away";
  EXPECT_EQ(m->scbLista().max, 100);
  EXPECT_EQ(m->scbLista().largeChange, 9);
  EXPECT_TRUE(m->scbLista().visible);
  EXPECT_EQ(ValorBarra(), 0);
  EXPECT_EQ(Pagina(*m), Rango(1, 9));
  EXPECT_EQ(m->strCuentaRegistros(), "100");
  EXPECT_EQ(m->lngNumRegistros(), 100);
  EXPECT_EQ(m->intRegistroSeleccionado(), 1);
  // The page's rows hold the fields in query order, then K_CLAVE.
  const auto& fila = *m->colPagina().front();
  ASSERT_EQ(fila.Count(), 7u);
  EXPECT_EQ(*fila.KeyAt(1), "ID");
  EXPECT_EQ(*fila.KeyAt(7), "K_CLAVE");
  EXPECT_EQ(fila.Item("K_CLAVE")->integer(), 1);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Paginas, PageKeysEndAndTheSpareRowsFollowTheWorkedValues) {
  Tecla(34);  // Page Down from 0
  EXPECT_EQ(ValorBarra(), 8);
  EXPECT_EQ(Pagina(*m), Rango(9, 17));
  EXPECT_EQ(m->intRegistroSeleccionado(), 9) << "the first row of the new page";
  Tecla(34);
  EXPECT_EQ(ValorBarra(), 16);
  EXPECT_EQ(Pagina(*m), Rango(17, 25));
  Tecla(33);  // Page Up
  EXPECT_EQ(ValorBarra(), 8);
  EXPECT_EQ(Pagina(*m), Rango(9, 17));

  Tecla(35);  // End
  EXPECT_EQ(ValorBarra(), 100);
  EXPECT_EQ(Pagina(*m), Rango(92, 100));
  EXPECT_EQ(m->grdLista().RowHeight(m->grdLista().Rows() - 1), 0) << "the lower spare row cannot be entered";
  EXPECT_EQ(m->intRegistroSeleccionado(), 100);

  // Up into the upper spare row: the value goes to 99, the page to 91..99, the value to 90.
  m->grdLista_RowColChange(m->FirstRow() - 1);
  EXPECT_EQ(ValorBarra(), 90);
  EXPECT_EQ(Pagina(*m), Rango(91, 99));
  EXPECT_EQ(m->intRegistroSeleccionado(), 91);

  Tecla(36);  // Home
  EXPECT_EQ(ValorBarra(), 0);
  EXPECT_EQ(Pagina(*m), Rango(1, 9));
  // Up from the first page: nothing to scroll.
  m->grdLista_RowColChange(m->FirstRow() - 1);
  EXPECT_EQ(ValorBarra(), 0);
  EXPECT_EQ(m->intRegistroSeleccionado(), 1);
}

TEST_F(Paginas, TheThumbPlacesThePageAndTheLastPageRules) {
  m->scbLista_Cambio(95);  // dragged near the end: the last page, the value stays
  EXPECT_EQ(Pagina(*m), Rango(92, 100));
  EXPECT_EQ(ValorBarra(), 95);
  m->scbLista_Cambio(91);  // a full page ends on the last record: the value goes to the end
  EXPECT_EQ(Pagina(*m), Rango(92, 100));
  EXPECT_EQ(ValorBarra(), 100);
  m->scbLista_Cambio(99);  // one up from the end
  EXPECT_EQ(Pagina(*m), Rango(91, 99));
  EXPECT_EQ(ValorBarra(), 90);
  m->scbLista_Cambio(50);
  EXPECT_EQ(Pagina(*m), Rango(51, 59));
  EXPECT_EQ(ValorBarra(), 50);
}

TEST_F(Paginas, AClickInTheTroughMovesOnePageAndSkipsNoRecord) {
  m->scbLista_Cambio(0 + 9);  // the bar moved by its large change
  EXPECT_EQ(ValorBarra(), 8);
  EXPECT_EQ(Pagina(*m), Rango(9, 17)) << "record 10 is not passed over";
  EXPECT_EQ(m->intRegistroSeleccionado(), 9);
  m->scbLista_Cambio(8 + 9);
  EXPECT_EQ(ValorBarra(), 16);
  EXPECT_EQ(Pagina(*m), Rango(17, 25));
  m->scbLista_Cambio(16 - 9);  // upwards the trough moves one page back
  EXPECT_EQ(ValorBarra(), 7);
  EXPECT_EQ(Pagina(*m), Rango(8, 16));
}

TEST_F(Paginas, DownIntoTheLowerSpareRowShiftsThePageByOne) {
  m->grdLista_RowColChange(m->grdLista().Rows() - 1);
  EXPECT_EQ(ValorBarra(), 1);
  EXPECT_EQ(Pagina(*m), Rango(2, 10));
  EXPECT_EQ(m->grdLista().rowSel, m->LastRow());
  EXPECT_EQ(m->intRegistroSeleccionado(), 10);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "10");
}

TEST_F(Paginas, ClickAndSelectionChangeHandTheRecordAndItsNeighbours) {
  m->grdLista_Click(6);  // grid row 6: record 5 of the first page
  EXPECT_EQ(m->intRegistroSeleccionado(), 5);
  EXPECT_EQ(Valor(m->colElementoAnterior(), "ID"), "4");
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "5");
  EXPECT_EQ(Valor(m->colElementoSiguiente(), "ID"), "6");
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "K_CLAVE"), "<missing>");
  EXPECT_EQ(m->grdSelec().TextMatrix(0, 2), "R005") << "the strip repeats the selected row";
  EXPECT_EQ(m->FilaSeleccionada(), 6);
  EXPECT_EQ(m->grdLista().highLight, 1);
  // A click on the label row selects nothing; the Click event comes all the same.
  int clicks = 0;
  m->Click = [&] { ++clicks; };
  m->grdLista_Click(0);
  EXPECT_EQ(m->intRegistroSeleccionado(), 5);
  EXPECT_EQ(clicks, 1);
  // The cursor moved by the user within the page: the selection follows it.
  m->grdLista_RowColChange(8);
  m->grdLista_SelChange(8);
  EXPECT_EQ(m->intRegistroSeleccionado(), 7);

  // Scrolled away, the selected record stays selected without a highlight.
  m->scbLista_Cambio(40);
  EXPECT_EQ(m->intRegistroSeleccionado(), 7);
  EXPECT_EQ(m->grdLista().highLight, 0);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "7");

  // The first record has no previous element; the last no next one.
  Tecla(36);
  EXPECT_FALSE(m->colElementoAnterior().has_value());
  Tecla(35);
  EXPECT_FALSE(m->colElementoSiguiente().has_value());
  EXPECT_EQ(Valor(m->colElementoAnterior(), "ID"), "99");
}

TEST(Paginacion, NineRecordsFitAPageOfTenAndTenArePaged) {
  for (long n : {9L, 10L}) {
    Bases b(n);
    Cajas cajas;
    auto m = Modelo(b, 10);
    m->CargarDatos();
    if (n == 9) {
      EXPECT_FALSE(m->booPaginado());
      EXPECT_FALSE(m->scbLista().visible);
      EXPECT_EQ(m->grdLista().Rows(), 10);
      EXPECT_EQ(m->FirstRow(), 1);
      EXPECT_EQ(m->LastRow(), 9);
      EXPECT_EQ(m->scbLista().value, m->scbLista().max) << "unpaged, the value stands at the end";
      EXPECT_EQ(Pagina(*m), Rango(1, 9));
      int k = 34;
      m->grdLista_KeyUp(k, 0);
      EXPECT_EQ(Pagina(*m), Rango(1, 9));
    } else {
      EXPECT_TRUE(m->booPaginado());
      EXPECT_EQ(Pagina(*m), Rango(1, 9));
      int k = 35;
      m->grdLista_KeyUp(k, 0);
      EXPECT_EQ(Pagina(*m), Rango(2, 10));
    }
    EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
  }
}

TEST(Paginacion, AnEmptyResultDisablesTheListAndALaterLoadRestoresIt) {
  Bases b(3);
  Cajas cajas;
  auto m = Modelo(b, 10);
  std::vector<std::pair<std::string, bool>> dependientes;
  m->HabilitarControlFormulario = [&](const std::string& n, int i, bool on) {
    dependientes.emplace_back(n + "(" + std::to_string(i) + ")", on);
  };
  m->AddControlDependiente("CMD", 1);
  m->AddControlDependiente("CMD", 2);
  m->CargarDatos();
  long alto = m->AltoControl();
  dependientes.clear();
  m->strSQLWhere("ID > ?", {1000});
  m->CargarDatos();
  EXPECT_EQ(m->grdLista().Rows(), 1) << "only the label row";
  EXPECT_EQ(m->grdLista().TextMatrix(0, 2), "Nombre");
  EXPECT_FALSE(m->grdLista().enabled);
  EXPECT_FALSE(m->Geometria(relva::kBuscar).enabled);
  EXPECT_FALSE(m->Geometria(relva::kOrdenar).enabled);
  EXPECT_FALSE(m->Geometria(relva::kImprimir).enabled);
  EXPECT_FALSE(m->scbLista().visible);
  EXPECT_FALSE(m->VisibleNReg());
  EXPECT_FALSE(m->Geometria(relva::kMarco).visible);
  EXPECT_EQ(dependientes, (std::vector<std::pair<std::string, bool>>{{"CMD(1)", false}, {"CMD(2)", false}}));
  // A second empty load keeps what is to be restored.
  m->CargarDatos();
  dependientes.clear();

  m->strSQLWhere("");
  m->CargarDatos();
  EXPECT_TRUE(m->grdLista().enabled);
  EXPECT_TRUE(m->VisibleNReg()) << "the count frame comes back as it was";
  EXPECT_FALSE(m->VisibleSel()) << "the strip stays hidden as the window wanted";
  EXPECT_TRUE(m->Geometria(relva::kBuscar).enabled);
  EXPECT_EQ(dependientes.front(), (std::pair<std::string, bool>{"CMD(1)", true}));
  EXPECT_EQ(m->AltoControl(), alto);
  EXPECT_EQ(Pagina(*m), Rango(1, 3));
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST(Paginacion, AReloadKeepsTheSelectedPositionNotTheRecord) {
  Bases b(20);
  Cajas cajas;
  auto m = Modelo(b, 10);
  m->CargarDatos();
  m->grdLista_Click(6);
  ASSERT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "5");
  // A record added before the selected one.
  ASSERT_TRUE(b.datos.execute("INSERT INTO T (ID, NOMBRE) VALUES (0, 'NUEVO')"));
  m->CargarDatos();
  EXPECT_EQ(m->intRegistroSeleccionado(), 5);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "4") << "the record now fifth";
  // The last record selected, then deleted: no selected element.
  int k = 35;
  m->grdLista_KeyUp(k, 0);
  ASSERT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "20");
  ASSERT_TRUE(b.datos.execute("DELETE FROM T WHERE ID = 20"));
  m->CargarDatos();
  EXPECT_FALSE(m->colElementoSeleccionado().has_value());
  EXPECT_EQ(Valor(m->colElementoAnterior(), "ID"), "19");
}

TEST(Paginacion, CellsShowAmountsPercentagesDatesAndNullsAsTheScreenDoes) {
  Bases b(2);
  Cajas cajas;
  ASSERT_TRUE(b.datos.execute("UPDATE T SET IMPORTE = NULL, PORC = NULL, FECHA = NULL, NOMBRE = '   ' WHERE ID = 2"));
  ASSERT_TRUE(b.datos.execute("UPDATE T SET IMPORTE = 1234.5, PORC = 12.345, PORC0 = 7.6 WHERE ID = 1"));
  auto m = Modelo(b, 10);
  m->CargarDatos();
  const relva::Rejilla& g = m->grdLista();
  EXPECT_EQ(g.TextMatrix(1, 3), "1.234,50");
  EXPECT_EQ(g.TextMatrix(1, 4), "12,35") << "PR2: two decimals";
  EXPECT_EQ(g.TextMatrix(1, 6), "8") << "PR0: no decimals";
  EXPECT_EQ(g.TextMatrix(1, 5), "01/01/2005");
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  EXPECT_EQ(g.TextMatrix(2, 3), "") << "a Null amount is an empty cell";
  EXPECT_EQ(g.TextMatrix(2, 4), "");
  EXPECT_EQ(g.ColAlignment(3), 7);
  // Null values of the selected record: "0" for numbers, "" for texts and dates.
  m->grdLista_Click(2);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "IMPORTE"), "0");
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "FECHA"), "");
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "NOMBRE"), "   ");
  // A handler may change or blank a row before it is shown.
  m->BeforeShow = [](std::shared_ptr<relva::FilaLista>& fila) {
    if (fila->Item("ID")->integer() == 1) *fila->Item("NOMBRE") = relva::db::Value("CAMBIADO");
    else fila.reset();
  };
  m->CargarDatos();
  EXPECT_EQ(g.TextMatrix(1, 2), "CAMBIADO");
  EXPECT_EQ(g.TextMatrix(2, 1), "");
  EXPECT_EQ(g.TextMatrix(2, 0), "2") << "a blanked row keeps its record's position";
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST(Paginacion, TheWhereConditionTakesItsValuesBound) {
  Bases b(10);
  Cajas cajas;
  ASSERT_TRUE(b.datos.execute("UPDATE T SET NOMBRE = 'O''Brien; DROP TABLE T' WHERE ID = 3"));
  auto m = Modelo(b, 10);
  m->strSQLWhere("NOMBRE = :NOMBRE", relva::db::Params().set("NOMBRE", "O'Brien; DROP TABLE T"));
  m->CargarDatos();
  EXPECT_EQ(Pagina(*m), std::vector<long>{1});
  EXPECT_EQ(m->grdLista().TextMatrix(1, 1), "3");
  relva::db::Recordset rs;
  ASSERT_TRUE(b.datos.openRecordset("SELECT COUNT(*) FROM T", rs));
  EXPECT_EQ(rs.field(0).integer(), 10);
}

}  // namespace
