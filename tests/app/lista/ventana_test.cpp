// The list control on a window, driven offscreen through its grid, scroll bar and buttons, with
// its search and sort dialogs.

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

#include "comun.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/views.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_lista/frm_lista_buscar.h"
#include "relva_lista/frm_lista_ordenar.h"
#include "relva/system/ini.h"
#include "window_support.h"

namespace {

using namespace prueba_lista;
using relva::ctrlLista;
namespace f = relva::forms;

// A list window: the control and the buttons that need a selected record.
class Ventana : public f::Form {
 public:
  // The control is set up in the order a designed window would load it: size, saved properties,
  // owner form, databases, language, then the list's own configuration. No records are loaded
  // here; the caller does that with CargarDatos.
  explicit Ventana(Bases& b, long registros) : Form("F_LISTA_PRUEBA"), b_(b) {
    Move(0, 0, 8000, 5600);
    lista = Add<ctrlLista>("grdLista");
    lista->Move(120, 120, 7140, 4000);
    for (int i = 0; i < 3; ++i) {
      cmd[i] = Add<f::CommandButton>("CMD", i);
      cmd[i]->Move(120 + i * 1300, 4600, 1200, 400);
    }
    relva::BolsaPropiedades bolsa;
    // The bag gives a height of 10 * 225 = 2250, room for ten rows: the label row and nine
    // records. The pages expected below, such as 9..17 or 92..100, depend on that height.
    bolsa.Escribir("widthlista", 7140L);
    bolsa.Escribir("heightlista", 10 * 225L);
    lista->ReadProperties(bolsa);
    lista->objFormulario(this);
    // Placed a second time because ReadProperties has set the height; passing the control's own
    // Height keeps that value while fixing position and width.
    lista->Move(120, 120, 7140, lista->Height());
    lista->BDRead(&b.defs);
    lista->BDWrite(&b.datos);
    lista->Idioma("C");
    lista->ConfigurarLista("PRUEBA");
    // CMD(0) is left unregistered on purpose, so a test can see that an empty result disables
    // CMD(1) and CMD(2) and leaves it alone.
    lista->AddControlDependiente("CMD", 1);
    lista->AddControlDependiente("CMD", 2);
    lista->VisibleNReg(true);
    lista->VisibleSel(false);
    lista->FicheroINI(b.ini);
    lista->booEstablecerOrden("ID", nullptr, "ASC");
    // With 100 or more no condition is set and the whole table is listed; a smaller number is
    // passed as a bound value.
    if (registros < 100) lista->strSQLWhere("ID <= ?", {registros});
  }
  // Runs on Unload, also when the search dialog is still open; booTerminado is true afterwards.
  void Form_Unload(int&) override { lista->Terminar(); }
  ctrlLista* lista = nullptr;
  f::CommandButton* cmd[3] = {};

 private:
  Bases& b_;
};

class EnVentana : public ::testing::Test {
 protected:
  // The window is shown and active before the load, so the tests start with page 1..9 on screen.
  void SetUp() override {
    v = std::make_unique<Ventana>(b, 100);
    relva::test::Activate(*v);
    v->lista->CargarDatos();
  }
  f::FlexGrid& Grid() { return *v->lista->grdLista(); }
  // The record numbers the window's grid shows on the page.
  std::vector<long> Visibles() {
    // Rows 2 to 10 hold the page, as row 0 has the labels and rows 1 and 11 are the spare ones.
    // Column 0 is the record's position in the result, not its ID. Use it on a paged list with a
    // full page: std::stol throws on an empty cell.
    std::vector<long> r;
    for (int i = 2; i <= 10; ++i) r.push_back(std::stol(Grid().TextMatrix(i, 0)));
    return r;
  }
  // Declared before the window so that it is destroyed after it: the list holds pointers to these
  // databases.
  Bases b{100};
  Cajas cajas;
  std::unique_ptr<Ventana> v;
};

TEST_F(EnVentana, TheGridShowsThePageWithItsLabelsAndHiddenRows) {
  EXPECT_EQ(Grid().Rows(), 12);
  EXPECT_EQ(Grid().TextMatrix(0, 2), "Nombre");
  EXPECT_EQ(Grid().TextMatrix(2, 2), "R001");
  EXPECT_EQ(Grid().TextMatrix(2, 3), "1.234,50");
  EXPECT_EQ(Grid().TopRow(), 2) << "the spare row above the page is out of sight";
  // Column 0 has no width but keeps its text, which Visibles reads.
  EXPECT_EQ(Grid().ColWidth(0), 0);
  EXPECT_EQ(v->lista->scbLista()->Max(), 100);
  EXPECT_EQ(v->lista->lblNReg(0)->Caption(), "Núm. Registros:");
  EXPECT_EQ(v->lista->lblNReg(1)->Caption(), "100");
  EXPECT_TRUE(v->cmd[1]->Enabled());
  EXPECT_FALSE(v->lista->grdSelec()->Visible()) << "the window hid the selection strip";
  EXPECT_TRUE(v->lista->fraNumReg()->Visible());
  EXPECT_TRUE(v->lista->Superficie().Find("grdLista") != nullptr);
  EXPECT_EQ(v->Find("grdLista"), v->lista) << "the constituents are the control's own, not the window's";
  EXPECT_EQ(v->Find("scbLista"), nullptr);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(EnVentana, KeysOnTheGridPageThroughTheList) {
  ASSERT_TRUE(relva::test::Focus(*v->lista->grdLista()));
  relva::test::Key(v->lista->grdLista()->View(), Qt::Key_PageDown);
  // The page moves by eight, not nine: record 9, last on page 1..9, becomes the first of 9..17.
  EXPECT_EQ(v->lista->scbLista()->Value(), 8);
  EXPECT_EQ(Visibles(), Rango(9, 17));
  relva::test::Key(v->lista->grdLista()->View(), Qt::Key_End);
  EXPECT_EQ(Visibles(), Rango(92, 100));
  EXPECT_EQ(Grid().RowHeight(11), 0) << "the row below the last page cannot be entered";
  relva::test::Key(v->lista->grdLista()->View(), Qt::Key_Home);
  EXPECT_EQ(Visibles(), Rango(1, 9));
  // Down from the page's last row: the page moves by one record.
  v->lista->Modelo().SeleccionarFilaGrid(v->lista->Modelo().grdLista(), 10);
  // The line above moved the selection in the model's grid; this carries it to the grid on screen,
  // where the key is going to act.
  v->lista->Sincronizar();
  relva::test::Key(v->lista->grdLista()->View(), Qt::Key_Down);
  EXPECT_EQ(Visibles(), Rango(2, 10));
  // Down from row 10 enters spare row 11, so the page shifts to 2..10 and the cursor goes back to
  // row 10, which now holds record 10.
  EXPECT_EQ(Grid().RowSel(), 10);
  EXPECT_EQ(v->lista->Modelo().intRegistroSeleccionado(), 10);
}

TEST_F(EnVentana, TheScrollBarsTroughAndTheWheelMoveThePage) {
  QScrollBar* barra = qobject_cast<QScrollBar*>(v->lista->scbLista()->Widget());
  ASSERT_NE(barra, nullptr);
  // Acts as a click in the trough would: the bar adds its large change, 0 + 9, and the list then
  // corrects the value to 8.
  barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(v->lista->scbLista()->Value(), 8);
  EXPECT_EQ(Visibles(), Rango(9, 17)) << "one page on, record 10 not passed over";
  // One wheel notch down, 120 in Qt's units, scrolls three steps: 8 + 3 = 11, and the page starts
  // one past the value, at record 12. The event goes to the viewport, where a scroll area receives
  // its wheel events.
  QWheelEvent rueda(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Grid().View()->viewport(), &rueda);
  EXPECT_EQ(v->lista->scbLista()->Value(), 11);
  EXPECT_EQ(Visibles(), Rango(12, 20));
}

TEST_F(EnVentana, AClickSelectsARowAndAnEmptyListDisablesTheDependentButtons) {
  int clicks = 0;
  v->lista->Click = [&] { ++clicks; };
  QTableView* vista = Grid().View();
  // The view's model does not count the label row, so model row 4 is grid row 5; the page starts
  // on row 2, which makes it record 4.
  QRect celda = vista->visualRect(vista->model()->index(4, 2));  // grid row 5, record 4
  QMouseEvent pulsar(QEvent::MouseButtonPress, celda.center(), vista->viewport()->mapToGlobal(celda.center()),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // A release reports the buttons still held, hence NoButton here. Press and release together must
  // raise Click once.
  QMouseEvent soltar(QEvent::MouseButtonRelease, celda.center(), vista->viewport()->mapToGlobal(celda.center()),
                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vista->viewport(), &pulsar);
  QCoreApplication::sendEvent(vista->viewport(), &soltar);
  relva::test::ProcessEvents();
  EXPECT_EQ(v->lista->Modelo().intRegistroSeleccionado(), 4);
  EXPECT_EQ(Valor(v->lista->Modelo().colElementoSeleccionado(), "NOMBRE"), "R004");
  EXPECT_EQ(clicks, 1);

  // No ID is negative, so the result is empty and the control goes into its disabled state.
  v->lista->strSQLWhere("ID < 0");
  v->lista->CargarDatos();
  EXPECT_FALSE(v->cmd[1]->Enabled());
  EXPECT_FALSE(v->cmd[2]->Enabled());
  EXPECT_TRUE(v->cmd[0]->Enabled()) << "not registered";
  EXPECT_FALSE(v->lista->cmdBuscar()->Enabled());
  EXPECT_FALSE(v->lista->scbLista()->Visible());
  EXPECT_FALSE(v->lista->fraNumReg()->Visible());
  EXPECT_EQ(Grid().Rows(), 1);
  v->lista->strSQLWhere("");
  v->lista->CargarDatos();
  EXPECT_TRUE(v->cmd[1]->Enabled());
  EXPECT_TRUE(v->lista->fraNumReg()->Visible());
}

TEST_F(EnVentana, TheSearchDialogFindsFirstAndNextUntilItIsClosed) {
  std::vector<std::string> vistos;
  // Press on the search button does not return until the dialog closes, so the steps are queued
  // first and run inside the dialog's event loop. That also keeps the locals captured by reference
  // alive.
  QTimer::singleShot(0, [&] {
    relva::frmListaBuscar* d = v->lista->DialogoBusqueda();
    ASSERT_NE(d, nullptr);
    vistos.push_back(d->Caption());
    vistos.push_back(d->cmdBuscar[0]->Caption());
    for (int i = 0; i < d->cboBuscar[0]->ListCount(); ++i) vistos.push_back(d->cboBuscar[0]->List(i));
    vistos.push_back(d->cboBuscar[1]->Text());
    EXPECT_FALSE(d->cmdBuscar[0]->Enabled()) << "nothing to seek yet";
    // Lower case and spaces are there to be normalised to R05. R005 does not contain that text, so
    // the first match anywhere in the name is R050, record 50, and the next is R051.
    d->txtBuscar->setText("  r05 ");
    EXPECT_TRUE(d->cmdBuscar[0]->Enabled());
    d->cboBuscar[0]->setListIndex(1);  // Nombre
    d->cmdBuscar[0]->Press();
    // The result is read on a later turn of the event loop, after the search has been handled.
    QTimer::singleShot(0, [&, d] {
      vistos.push_back(std::to_string(v->lista->Modelo().intRegistroSeleccionado()));
      d->cmdBuscar[1]->Press();
      QTimer::singleShot(0, [&, d] {
        vistos.push_back(std::to_string(v->lista->Modelo().intRegistroSeleccionado()));
        d->cmdBuscar[2]->Press();
      });
    });
  });
  v->lista->cmdBuscar()->Press();
  EXPECT_EQ(vistos, (std::vector<std::string>{"Buscar", "Buscar P&rimero", "Núm.", "Nombre", "Importe", "Porc.", "Fecha",
                                              "Ent.", "Cualquier parte del campo", "50", "51"}));
  EXPECT_EQ(v->lista->DialogoBusqueda(), nullptr) << "closed and released";
  EXPECT_EQ(v->lista->Modelo().strTextoBusqueda, "R05") << "remembered trimmed and in upper case";
  EXPECT_EQ(v->lista->Modelo().intIndexCampo, 1);
  EXPECT_EQ(Grid().TextMatrix(Grid().RowSel(), 2), "R051");

  // Opened again: the last text, column and mode; unloading the window closes it.
  std::string texto;
  QTimer::singleShot(0, [&] {
    relva::frmListaBuscar* d = v->lista->DialogoBusqueda();
    texto = d->txtBuscar->Text() + "|" + d->cboBuscar[0]->Text();
    // Unload ends the list with the dialog still open; v keeps the window object alive, so the
    // model can be read afterwards.
    v->Unload();
  });
  v->lista->cmdBuscar()->Press();
  EXPECT_EQ(texto, "R05|Nombre");
  EXPECT_TRUE(v->lista->Modelo().booTerminado());
}

TEST_F(EnVentana, TheSortDialogReordersTheListAndKeepsTheSelectedRecord) {
  v->lista->Modelo().grdLista_Click(6);  // record 5
  v->lista->Sincronizar();
  f::ScriptedDialogs guion;
  // Queued before the button is pressed, since the dialog is modal and the script has to run while
  // it is open.
  guion.pushModal([](f::Form& w) {
    auto& d = dynamic_cast<relva::frmListaOrdenar&>(w);
    EXPECT_TRUE(d.booOrdenEstablecido);
    std::vector<std::string> orden;
    for (int i = 1; i <= d.lvOrden->ListItems.Count(); ++i) orden.push_back(d.lvOrden->ListItems.Item(i)->Text());
    EXPECT_EQ(orden, std::vector<std::string>{"Núm."});
    // The double click acts on the selected entry, so the entry is selected first.
    d.lvOrden->ListItems.Item(1)->setSelected(true);
    d.lvOrden_DblClick();  // descending
    d.cmdOrdenar[0]->Press();
  });
  v->lista->cmdOrden()->Press();
  // Sorted by number, descending, and shown where the selected record stays on its row.
  EXPECT_EQ(Valor(v->lista->Modelo().colElementoSeleccionado(), "NOMBRE"), "R005") << "still selected";
  // In descending order ID 5 is at position 101 - 5 = 96. The last page, 92..100, puts position 92
  // on row 2 and 96 on row 6, the row it had before; row 2 shows ID 101 - 92 = 9.
  EXPECT_EQ(Grid().RowSel(), 6);
  EXPECT_EQ(Grid().TextMatrix(6, 2), "R005");
  EXPECT_EQ(Grid().TextMatrix(2, 2), "R009");
  EXPECT_EQ(Visibles(), Rango(92, 100));
  // The new direction is also written to the INI file, in the section named after the list.
  EXPECT_EQ(relva::sys::GetProfileString(b.ini, "CONF_PRUEBA", "ORDEN_1"), "DESC");

  // Cancelled, nothing changes.
  guion.pushModal([](f::Form& w) { dynamic_cast<relva::frmListaOrdenar&>(w).cmdOrdenar[1]->Press(); });
  v->lista->cmdOrden()->Press();
  EXPECT_EQ(Grid().TextMatrix(2, 2), "R009");
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"frmListaOrdenar", "frmListaOrdenar"}));
  EXPECT_EQ(guion.leftOpen(), 0);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(EnVentana, ThePrintButtonRaisesBeforePrintAndPrints) {
  ::setenv("RELVA_PRINT_DIR", b.carpeta.Ruta().c_str(), 1);
  ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
  int antes = 0;
  v->lista->BeforePrint = [&] {
    ++antes;
    // The title is set in the handler and looked for in the PDF's path below, which shows that
    // BeforePrint comes before the file is named.
    v->lista->Modelo().strTituloImpresion = "Prueba";
  };
  v->lista->strSQLWhere("ID <= 3");
  v->lista->CargarDatos();
  // Taken before printing, so that a path left by an earlier print does not pass for this one.
  std::string previo = relva::print::LastPdfPath();
  v->lista->cmdImprimirLista()->Press();
  EXPECT_EQ(antes, 1);
  EXPECT_NE(relva::print::LastPdfPath(), previo);
  EXPECT_NE(relva::print::LastPdfPath().find("Prueba"), std::string::npos);
}

}  // namespace
