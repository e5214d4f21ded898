// The sort dialog: the fields it offers, the moves, the direction popup, drag and drop, and the
// order it gives back.

#include "comun.h"

#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/views.h"
#include "relva_lista/frm_lista_ordenar.h"

namespace {

using namespace prueba_lista;
using relva::frmListaOrdenar;
namespace f = relva::forms;

std::shared_ptr<relva::DefinicionLista> Columnas(const std::vector<std::pair<std::string, std::string>>& etiquetaCampo) {
  auto d = std::make_shared<relva::DefinicionLista>();
  for (const auto& [etiqueta, campo] : etiquetaCampo) {
    auto c = std::make_shared<relva::clsControlLista>();
    c->strEtiqueta(etiqueta);
    c->strOrigenDato(campo);
    d->Add(c, campo);
  }
  return d;
}

// The texts of a list view's items with their marks ("Nombre:2"), top to bottom.
std::vector<std::string> Items(f::ListView& lv) {
  std::vector<std::string> v;
  for (int i = 1; i <= lv.ListItems.Count(); ++i) {
    f::ListItem* it = lv.ListItems.Item(i);
    long long marca = it->SmallIcon().Int(0);
    v.push_back(it->Text() + (marca ? ":" + std::to_string(marca) : ""));
  }
  return v;
}

class Dialogo : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.colDefinicion = Columnas({{"NIF", "C010_NIF"}, {"Nombre", "C020_NOMBRE"}, {"Fecha", "C030_FECHA"},
                                  {"Fecha alta", "C035_ALTA"}, {"Oculta", "C090_OCULTA"}, {"", "C095_SIN"}});
    // The visible columns, as the list's label row gives them.
    for (const char* t : {"NIF", "Nombre", "Fecha", "Fecha alta"}) dlg.CamposOrdenables->Add(t);
  }
  // Chooses "Ascendente" (0), "Descendente" (2) or nothing (-1) in the next popup.
  void Elegir(int i) {
    guion.pushPopup([this, i](f::Menu&) -> f::Menu* { return i < 0 ? nullptr : dlg.mnuAscDesc[i]; });
  }
  Cajas cajas;
  f::ScriptedDialogs guion;
  frmListaOrdenar dlg;
};

TEST_F(Dialogo, OffersTheVisibleLabelledColumnsInAlphabeticalOrder) {
  ASSERT_TRUE(dlg.Load());
  EXPECT_EQ(dlg.Caption(), "Ordenar por ...");
  EXPECT_EQ(dlg.lblOrdenar[0]->Caption(), "Campos Disponibles");
  EXPECT_EQ(dlg.lblOrdenar[1]->Caption(), "Campos por los que se ordenará la lista");
  EXPECT_EQ(dlg.cmdOrdenar[0]->Caption(), "&Aceptar");
  EXPECT_EQ(dlg.mnuAscDesc[2]->Caption(), "Descendente");
  EXPECT_EQ(dlg.lvCampos->ColumnHeaders.Item(1)->text, "Nombre");
  EXPECT_EQ(dlg.lvCampos->ColumnHeaders.Item(1)->icon.Int(), relva::kCabeceraAscendente);
  EXPECT_EQ(Items(*dlg.lvCampos), (std::vector<std::string>{"Fecha", "Fecha alta", "NIF", "Nombre"}));
  EXPECT_TRUE(Items(*dlg.lvOrden).empty());
  // The header toggles the order and its picture; twice gives ascending again.
  dlg.lvCampos_ColumnClick();
  EXPECT_EQ(Items(*dlg.lvCampos), (std::vector<std::string>{"Nombre", "NIF", "Fecha alta", "Fecha"}));
  EXPECT_EQ(dlg.lvCampos->ColumnHeaders.Item(1)->icon.Int(), relva::kCabeceraDescendente);
  dlg.lvCampos_ColumnClick();
  EXPECT_EQ(dlg.lvCampos->ColumnHeaders.Item(1)->icon.Int(), relva::kCabeceraAscendente);
  EXPECT_EQ(Items(*dlg.lvCampos).front(), "Fecha");
}

TEST_F(Dialogo, TheCurrentOrderShowsWithItsMarksAndWhatItCoversIsNotOffered) {
  relva::clsControlLista::booEstablecerOrden("C035_ALTA", *dlg.Orden, "DESC");
  relva::clsControlLista::booEstablecerOrden("C090_OCULTA", *dlg.Orden, "ASC");  // not offered
  relva::clsControlLista::booEstablecerOrden("C010_NIF", *dlg.Orden, "asc");     // neither ASC nor DESC
  dlg.booOrdenEstablecido = true;
  ASSERT_TRUE(dlg.Load());
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Fecha alta:2", "NIF"}));
  // "Fecha" begins "Fecha alta", which is in the order: it is not offered either.
  EXPECT_EQ(Items(*dlg.lvCampos), std::vector<std::string>{"Nombre"});
}

TEST_F(Dialogo, MovesTakeTheDirectionChosenLastAndNoneBeforeTheFirstChoice) {
  ASSERT_TRUE(dlg.Load());
  Elegir(-1);
  dlg.cmdOrden_Click(0);  // all to the order, the popup closed without a choice
  EXPECT_TRUE(Items(*dlg.lvOrden).empty());
  EXPECT_EQ(dlg.lvCampos->ListItems.Count(), 4);
  dlg.lvCampos->ListItems.Item(3)->setSelected(true);  // NIF
  Elegir(2);
  dlg.cmdOrden_Click(1);
  EXPECT_EQ(Items(*dlg.lvOrden), std::vector<std::string>{"NIF:2"});
  EXPECT_FALSE(frmListaOrdenar::booHaySeleccion(*dlg.lvCampos)) << "every item is deselected after a move";
  Elegir(-1);  // closed without a choice: the last direction stands
  dlg.cmdOrden_Click(0);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"NIF:2", "Fecha:2", "Fecha alta:2", "Nombre:2"}));
  EXPECT_TRUE(Items(*dlg.lvCampos).empty());

  // Back to the available fields: into their alphabetical place, without the mark.
  dlg.lvOrden->ListItems.Item(1)->setSelected(true);
  dlg.lvOrden->ListItems.Item(3)->setSelected(true);
  dlg.cmdOrden_Click(2);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Fecha:2", "Nombre:2"}));
  EXPECT_EQ(Items(*dlg.lvCampos), (std::vector<std::string>{"Fecha alta", "NIF"}));
  // The double click turns the selected marks round; the right button gives them the chosen one.
  dlg.lvOrden->ListItems.Item(2)->setSelected(true);
  dlg.lvOrden_DblClick();
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Fecha:2", "Nombre:1"}));
  dlg.lvOrden->ListItems.Item(1)->setSelected(true);
  Elegir(0);
  dlg.lvOrden_MouseDown(f::vbRightButton);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Fecha:1", "Nombre:1"}));
  // A click in one list clears the other's selection.
  dlg.lvCampos_Click();
  EXPECT_FALSE(frmListaOrdenar::booHaySeleccion(*dlg.lvOrden));
  dlg.cmdOrden_Click(3);
  EXPECT_EQ(Items(*dlg.lvCampos), (std::vector<std::string>{"Fecha", "Fecha alta", "NIF", "Nombre"}));
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Dialogo, DragAndDropMovesAndReorders) {
  ASSERT_TRUE(dlg.Load());
  dlg.lvOrden_OLEDragDrop("Nombre", 0, 0);  // from the available fields: appended ascending
  dlg.lvOrden_OLEDragDrop("NIF", 0, 0);
  dlg.lvOrden_OLEDragDrop("Fecha alta", 0, 0);
  dlg.lvOrden->ListItems.Item(2)->setSmallIcon(relva::kMarcaDescendente);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Nombre:1", "NIF:2", "Fecha alta:1"}));
  EXPECT_EQ(Items(*dlg.lvCampos), std::vector<std::string>{"Fecha"});
  // The first of three onto the third: second, third, first, each with its own mark.
  frmListaOrdenar::ReordenarLista(1, 3, *dlg.lvOrden);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"NIF:2", "Fecha alta:1", "Nombre:1"}));
  frmListaOrdenar::ReordenarLista(3, 1, *dlg.lvOrden);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Nombre:1", "NIF:2", "Fecha alta:1"}));
  // A field of the order dropped below its items moves nothing.
  dlg.lvOrden_OLEDragDrop("NIF", 0, 20000);
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Nombre:1", "NIF:2", "Fecha alta:1"}));
  // Back onto the available fields.
  dlg.lvCampos_OLEDragDrop("NIF");
  EXPECT_EQ(Items(*dlg.lvOrden), (std::vector<std::string>{"Nombre:1", "Fecha alta:1"}));
  EXPECT_EQ(Items(*dlg.lvCampos), (std::vector<std::string>{"Fecha", "NIF"}));
}

TEST_F(Dialogo, AcceptGivesTheOrderInPlaceAndCancelLeavesIt) {
  auto actual = std::make_shared<relva::OrdenLista>();
  relva::clsControlLista::booEstablecerOrden("C020_NOMBRE", *actual, "ASC");
  dlg.Orden = actual;
  dlg.booOrdenEstablecido = true;
  ASSERT_TRUE(dlg.Load());
  dlg.cmdOrden_Click(3);                         // all back
  dlg.lvOrden_OLEDragDrop("NIF", 0, 0);          // ascending
  dlg.lvOrden_OLEDragDrop("Fecha", 0, 0);
  dlg.lvOrden->ListItems.Item(2)->setSmallIcon(f::Value());  // no mark: the direction before it
  dlg.lvOrden_OLEDragDrop("Nombre", 0, 0);
  dlg.lvOrden->ListItems.Item(3)->setSmallIcon(relva::kMarcaDescendente);
  dlg.cmdOrdenar_Click(0);
  EXPECT_TRUE(dlg.booAceptar);
  EXPECT_FALSE(dlg.Loaded()) << "accepting closes the dialog";
  EXPECT_EQ(dlg.Orden.get(), actual.get()) << "the order handed in, emptied and filled in place";
  ASSERT_EQ(actual->Count(), 3u);
  EXPECT_EQ(*actual->Item(1)->Item("CAMPO"), "C010_NIF");
  EXPECT_EQ(*actual->Item(1)->Item("TIPO_ORDEN"), "ASC");
  EXPECT_EQ(*actual->Item(2)->Item("TIPO_ORDEN"), "ASC");
  EXPECT_EQ(*actual->Item(3)->Item("CAMPO"), "C020_NOMBRE");
  EXPECT_EQ(*actual->Item(3)->Item("TIPO_ORDEN"), "DESC");

  frmListaOrdenar otro;
  otro.colDefinicion = dlg.colDefinicion;
  otro.CamposOrdenables = dlg.CamposOrdenables;
  otro.intIdioma = 100;
  ASSERT_TRUE(otro.Load());
  EXPECT_EQ(otro.Caption(), "Ordenatu honela ...");
  EXPECT_EQ(otro.cmdOrdenar[1]->Caption(), "&Utzi");
  otro.lvOrden_OLEDragDrop("NIF", 0, 0);
  otro.cmdOrdenar_Click(1);
  EXPECT_FALSE(otro.booAceptar);
  EXPECT_TRUE(otro.Orden->Empty()) << "cancel leaves the order as it was";

  // Accepting an empty order list gives an empty order.
  frmListaOrdenar vacio;
  vacio.colDefinicion = dlg.colDefinicion;
  vacio.CamposOrdenables = dlg.CamposOrdenables;
  ASSERT_TRUE(vacio.Load());
  vacio.cmdOrdenar_Click(0);
  EXPECT_TRUE(vacio.booAceptar);
  EXPECT_TRUE(vacio.Orden->Empty());
}

}  // namespace
