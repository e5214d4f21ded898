// Properties, layout in twips, language and lifecycle of the list control, without a window.

#include "comun.h"

namespace {

using namespace prueba_lista;
using relva::BolsaPropiedades;
using relva::Caja;

// A control as the declarant list window loads it: its saved size, then the window's size.
std::unique_ptr<ModeloLista> Guardado(long ancho = 7140, long alto = 3625) {
  auto m = std::make_unique<ModeloLista>();
  BolsaPropiedades bolsa;
  bolsa.Escribir("widthlista", ancho);  // saved forms hold the names in lower case
  bolsa.Escribir("heightlista", alto);
  m->ReadProperties(bolsa);
  return m;
}

TEST(Idioma, AcceptsEitherFormInAnyCaseAndKeepsTheLanguageOnAnythingElse) {
  ModeloLista m;
  EXPECT_EQ(m.strSufijoIdioma(), "CAS");
  m.Idioma("eus");
  EXPECT_EQ(m.strSufijoIdioma(), "EUS");
  EXPECT_EQ(m.intDesplazamientoIdioma(), 100);
  EXPECT_EQ(m.strNumRegistros(), "Erregistro kop.:");
  m.Idioma("X");
  EXPECT_EQ(m.Idioma(), "X") << "read back as given";
  EXPECT_EQ(m.strSufijoIdioma(), "EUS");
  EXPECT_EQ(m.strNumRegistros(), "Erregistro kop.:");
  m.Idioma("c");
  EXPECT_EQ(m.strNumRegistros(), "Núm. Registros:");
  EXPECT_EQ(m.intDesplazamientoIdioma(), 0);
}

TEST(Disposicion, TheSavedHeightGivesTheRowsOfAPage) {
  EXPECT_EQ(Guardado(7140, 3625)->lngFilasPorPagina(), 16) << "declarant list";
  EXPECT_EQ(Guardado(7140, 3385)->lngFilasPorPagina(), 15) << "recipient list";
  ModeloLista nuevo;
  nuevo.InitProperties();
  EXPECT_EQ(nuevo.lngFilasPorPagina(), 0) << "a control never saved has no design height";
}

TEST(Disposicion, PagedAndUnpagedRowsGiveTheGridAndTheListTheirSizes) {
  auto m = Guardado();
  m->Rows(16);
  EXPECT_EQ(m->grdLista().Rows(), 18);
  EXPECT_EQ(m->FirstRow(), 2);
  EXPECT_EQ(m->LastRow(), 16);
  EXPECT_EQ(m->HeightLista(), 3700);
  EXPECT_EQ(m->Geometria(relva::kLista).height, 3700);
  EXPECT_EQ(m->scbLista().largeChange, 15);

  // Columns wider than the list: the grid shows a horizontal bar, which the height makes room for.
  Bases b(5);
  auto ancha = Modelo(b, 16);
  ancha->Resize(5000, 5000);
  ancha->Rows(16);  // the bar appears, and the control grows by 200 for it
  ASSERT_EQ(ancha->grdLista().scrollBars, 1);
  EXPECT_EQ(ancha->AltoControl(), 5200);
  ancha->Rows(16);
  EXPECT_EQ(ancha->HeightLista(), 3900);

  // Unpaged (as a short list loads), Rows is the grid's row count.
  auto corta = Modelo(b, 16);
  corta->CargarDatos();
  corta->Rows(11);
  EXPECT_EQ(corta->grdLista().Rows(), 11);
  EXPECT_EQ(corta->FirstRow(), 1);
  EXPECT_EQ(corta->LastRow(), 10);
}

TEST(Disposicion, ColumnWidthsAndGridPassThrough) {
  ModeloLista m;
  m.Cols(7);
  m.ColsWidth(900);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(m.grdLista().ColWidth(c), c == 0 ? 0 : 900) << c;
    EXPECT_EQ(m.grdSelec().ColWidth(c), c == 0 ? 0 : 900) << c;
  }
  m.ColWidth(3, 0);
  EXPECT_EQ(m.grdSelec().ColWidth(3), 0) << "ColWidth sets both grids";
  m.Rows(3);
  m.grdLista().setTextMatrix(2, 4, "aquí");
  m.grdLista().row = 2;
  m.grdLista().col = 4;
  EXPECT_EQ(m.TextMatrix(-1, -1), "aquí");
  m.LeftCol(3);
  EXPECT_EQ(m.grdSelec().leftCol, 3) << "the strip scrolls with the list";
  EXPECT_EQ(m.grdSelec().scrollBars, 0);
}

TEST(Disposicion, TheStripAndTheCountFrameGiveAndTakeTheirHeight) {
  auto m = Guardado();
  m->Resize(7140, 4725);
  ASSERT_EQ(m->Geometria(relva::kSeleccion).height, 325);
  Caja antes = m->Geometria(relva::kMarco);
  std::vector<std::string> cambios;
  m->PropertyChanged = [&](const std::string& n) { cambios.push_back(n); };
  m->VisibleSel(true);  // as it is: nothing moves
  EXPECT_EQ(m->AltoControl(), 4725);
  EXPECT_EQ(m->Geometria(relva::kMarco).top, antes.top);
  EXPECT_EQ(cambios, std::vector<std::string>{"VisibleSel"}) << "the change is still reported";

  m->VisibleSel(false);
  EXPECT_EQ(m->AltoControl(), 4400);
  // The frame rises by the strip and its gap (355); the resize that the control's own change
  // raises gives the gap to the grid, which takes the frame 30 down again.
  EXPECT_EQ(m->Geometria(relva::kMarco).top, antes.top - 355 + 30);
  EXPECT_EQ(m->HeightLista(), 4400 - 430 - 315);
  EXPECT_FALSE(m->Geometria(relva::kSeleccion).visible);
  m->VisibleSel(true);
  const Caja& tira = m->Geometria(relva::kSeleccion);
  EXPECT_EQ(m->Geometria(relva::kMarco).top, tira.top + tira.height + 10);
  EXPECT_EQ(m->AltoControl(), 4725);

  m->VisibleNReg(false);
  EXPECT_EQ(m->AltoControl(), 4725 - 430);
  EXPECT_FALSE(m->Geometria(relva::kMarco).visible);
  // The grid takes the height the frame gave back: control - strip - button strip.
  EXPECT_EQ(m->HeightLista(), 4295 - (325 + 30) - 315);
}

TEST(Disposicion, ButtonsKeepTheRightmostSlotsAndTheStripCollapsesWithoutThem) {
  auto m = Guardado();
  m->Resize(7140, 4725);
  long buscar = m->Slot("BUSCAR"), ordenar = m->Slot("ORDENAR"), imprimir = m->Slot("IMPRIMIR");
  EXPECT_EQ(ordenar - buscar, 517);
  EXPECT_EQ(imprimir - ordenar, 518);
  EXPECT_EQ(m->Geometria(relva::kBuscar).left, buscar);

  m->VisibleImprimir(false);
  EXPECT_EQ(m->Geometria(relva::kBuscar).left, ordenar);
  EXPECT_EQ(m->Geometria(relva::kOrdenar).left, imprimir);
  m->VisibleOrdenar(false);
  EXPECT_EQ(m->Geometria(relva::kBuscar).left, imprimir);
  m->VisibleImprimir(true);
  EXPECT_EQ(m->Geometria(relva::kBuscar).left, ordenar);
  EXPECT_EQ(m->Geometria(relva::kImprimir).left, imprimir);
  m->VisibleOrdenar(true);

  // Hiding only the search button moves nothing.
  long topLista = m->Geometria(relva::kLista).top;
  m->VisibleBuscar(false);
  EXPECT_EQ(m->Geometria(relva::kLista).top, topLista);
  EXPECT_EQ(m->AltoControl(), 4725);
  // Without any button the parts below move up by the button height and the control is 415
  // lower; the grid gives the other 100 twips, so the strip and the frame rise by 415.
  Caja lista = m->Geometria(relva::kLista), scroll = m->Geometria(relva::kScroll);
  Caja tira = m->Geometria(relva::kSeleccion), marco = m->Geometria(relva::kMarco);
  m->VisibleOrdenar(false);
  m->VisibleImprimir(false);
  EXPECT_EQ(m->AltoControl(), 4725 - 415);
  EXPECT_EQ(m->Geometria(relva::kLista).top, topLista - 315);
  EXPECT_EQ(m->Geometria(relva::kScroll).top, scroll.top - 315);
  EXPECT_EQ(m->Geometria(relva::kLista).height, lista.height - 100);
  EXPECT_EQ(m->Geometria(relva::kSeleccion).top, tira.top - 415);
  EXPECT_EQ(m->Geometria(relva::kMarco).top, marco.top - 415);
  m->VisibleImprimir(true);
  EXPECT_EQ(m->AltoControl(), 4725);
  EXPECT_EQ(m->Geometria(relva::kLista).top, topLista);
  EXPECT_EQ(m->Geometria(relva::kMarco).top, marco.top);
}

TEST(Disposicion, WideColumnsBringAHorizontalBarThatCostsHeight) {
  Bases b(3);
  auto m = Modelo(b, 10);
  m->Resize(9000, 4000);  // WidthLista: 9000 - 240 - 75 = 8685, wider than the columns (6100)
  m->Cols(m->Cols());
  ASSERT_EQ(m->WidthLista(), 8685);
  EXPECT_EQ(m->grdLista().scrollBars, 0);
  EXPECT_EQ(m->AltoControl(), 4000);
  m->Resize(6000, 4000);  // now they do not fit
  m->Cols(m->Cols());
  EXPECT_EQ(m->grdLista().scrollBars, 1);
  EXPECT_EQ(m->AltoControl(), 4200);
  EXPECT_EQ(m->ScrollBars(), 0) << "the saved value stays";
  m->Resize(9000, 4200);
  m->Cols(m->Cols());
  EXPECT_EQ(m->grdLista().scrollBars, 0);
  EXPECT_EQ(m->AltoControl(), 4000);
}

TEST(Disposicion, TheCountFollowsItsCaption) {
  ModeloLista m;
  m.AnchoTexto = [](const std::string& t) { return static_cast<long>(t.size()) * 100; };
  m.strNumRegistros("Declarantes:");
  EXPECT_EQ(m.Geometria(relva::kEtiqueta0).width, 1200);
  EXPECT_EQ(m.Geometria(relva::kEtiqueta1).left, 75 + 1200 + 50);
}

TEST(Propiedades, OnlyValuesThatDifferFromTheirDefaultsAreSaved) {
  auto m = Guardado();
  BolsaPropiedades bolsa;
  m->WriteProperties(bolsa);
  std::vector<std::string> nombres;
  for (const auto& [n, v] : bolsa.Entradas()) nombres.push_back(n);
  EXPECT_EQ(nombres, (std::vector<std::string>{"WidthLista", "HeightLista"}));
  relva::forms::Value v;
  ASSERT_TRUE(bolsa.Leer("heightlista", v));
  EXPECT_EQ(v.Int(), 16 * 225 + 100) << "reading Rows fitted the list to its 16 rows";

  ModeloLista nuevo;
  nuevo.InitProperties();
  EXPECT_EQ(nuevo.RowsHeight(), 225);
  EXPECT_EQ(nuevo.Cols(), 7);
  EXPECT_TRUE(nuevo.VisibleBuscar());
  EXPECT_EQ(nuevo.grdLista().fixedCols, 0);
}

TEST(Ciclo, TerminarReleasesTheSelectionAndTheResult) {
  Bases b(20);
  auto m = Modelo(b, 10);
  m->CargarDatos();
  ASSERT_TRUE(m->colElementoSeleccionado().has_value());
  int cerrada = 0;
  m->CerrarBusqueda = [&](int estado) { cerrada = estado; };
  m->Terminar();
  EXPECT_TRUE(m->booTerminado());
  EXPECT_EQ(cerrada, 6) << "an open search dialog is told to close";
  EXPECT_FALSE(m->colElementoSeleccionado().has_value());
  EXPECT_FALSE(m->colElementoAnterior().has_value());
  EXPECT_EQ(m->colClaves().Count(), 0u);
  EXPECT_EQ(m->lngNumRegistros(), 0);
  EXPECT_TRUE(m->Definicion()) << "the definitions stay";
}

}  // namespace
