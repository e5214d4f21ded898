// The list wrapper: visible and hidden columns, rows by position, the selection, sorting by a
// clicked column with its mark, and the widths kept in an INI file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <filesystem>

#include "kelt_filing/cls_list_view.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/ini.h"

using namespace kelt_filing;
namespace rf = relva::forms;

namespace {

// Drives clsListView through its own methods and reads the outcome from the real list control it
// is connected to, placed in a small form. The order matters: Conectar first, then the columns,
// then the rows, because the values of a row are matched by position with the registered columns.
// Helper functions turn headers, cells and selected positions into vectors that can be compared
// whole. The fixture gives each test its own folder for the INI file and a responder that catches
// message boxes.
class Ventana : public rf::Form {
 public:
  Ventana() : Form("PRUEBA") {
    Move(0, 0, 9000, 5000);
    lst = Add<rf::ListView>("lstPrueba");
    lst->Move(0, 0, 8000, 4000);
  }
  rf::ListView* lst;
};

FilaBAS Fila(std::vector<std::string> valores) {
  FilaBAS f;
  for (auto& v : valores) f.Add(v);
  return f;
}

// Headers count from 1 and hold only the visible columns. The text includes the sort mark when
// there is one.
std::vector<std::string> Cabeceras(const rf::ListView& l) {
  std::vector<std::string> r;
  for (int k = 1; k <= l.ColumnHeaders.Count(); ++k) r.push_back(l.ColumnHeaders.Item(k)->text);
  return r;
}

// Here c counts the control's columns from 0, where 0 is the item's own text and the rest are
// subitems. Hidden columns are not counted: with the second of three hidden, c = 1 reads the third
// value.
std::vector<std::string> Columna(const rf::ListView& l, int c) {
  std::vector<std::string> r;
  for (int i = 1; i <= l.ListItems.Count(); ++i)
    r.push_back(c == 0 ? l.ListItems.Item(i)->Text() : l.ListItems.Item(i)->SubItems(c));
  return r;
}

std::vector<std::int32_t> Lista(const relva::sys::Collection<std::int32_t>& c) {
  std::vector<std::int32_t> r;
  for (std::int32_t v : c) r.push_back(v);
  return r;
}

// The wrapper is declared after the window, so it is destroyed first, while the control it was
// connected to still exists.
class ListaEnvuelta : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so the template must be a writable array and not
    // a literal.
    char plantilla[] = "/tmp/relva_listview_XXXXXX";
    dir = mkdtemp(plantilla);
    // Set before Conectar, which gives a name of its own when this is left empty.
    lv.strFicheroConfiguracion = (dir / "lista.INI").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  Ventana v;
  clsListView lv;
  rf::ScriptedResponder cajas;
};

}  // namespace

TEST_F(ListaEnvuelta, HiddenColumnsTakeAPlaceInTheRowButNoHeader) {
  // The second argument asks for the wrapper's standard look, checked just below; the third turns
  // sorting by clicked column on or off.
  lv.Conectar(*v.lst, true, false);
  EXPECT_TRUE(v.lst->MultiSelect());
  EXPECT_TRUE(v.lst->FullRowSelect());
  EXPECT_TRUE(v.lst->GridLines());
  EXPECT_FALSE(v.lst->HideSelection());
  EXPECT_EQ(v.lst->LabelEdit(), rf::lvwManual);
  ASSERT_TRUE(lv.booAgregarColumna("Uno", -1, 1, true));
  ASSERT_TRUE(lv.booAgregarColumna("Dos", 2000, 1, false));
  ASSERT_TRUE(lv.booAgregarColumna("Tres", -1, 1, true));
  EXPECT_EQ(Cabeceras(*v.lst), (std::vector<std::string>{"Uno", "Tres"}));
  // The first header is left-aligned whatever was asked; the second takes its alignment.
  EXPECT_EQ(v.lst->ColumnHeaders.Item(1)->alignment, rf::lvwColumnLeft);
  EXPECT_EQ(v.lst->ColumnHeaders.Item(2)->alignment, rf::lvwColumnRight);
  EXPECT_EQ(v.lst->ColumnHeaders.Item(1)->width, 1440);  // -1: the control's default
  // "B" falls to the hidden second column, so the control receives only "A" and "C". An empty key
  // takes part in no duplicate check, and several rows may use it.
  ASSERT_TRUE(lv.booAgregarFila(Fila({"A", "B", "C"}), ""));
  EXPECT_EQ(Columna(*v.lst, 0), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Columna(*v.lst, 1), (std::vector<std::string>{"C"}));
  // A key that is used already refuses the row.
  ASSERT_TRUE(lv.booAgregarFila(Fila({"D", "E", "F"}), "K1"));
  // "k1" collides with "K1": keys are compared without regard to case, and the refused row leaves
  // nothing behind in the list.
  EXPECT_FALSE(lv.booAgregarFila(Fila({"G", "H", "I"}), "k1"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Agregar Fila");
  EXPECT_EQ(v.lst->ListItems.Count(), 2);
  // A value past the registered columns: the row stands with the values before it, and says so.
  EXPECT_FALSE(lv.booAgregarFila(Fila({"J", "K", "L", "M"}), ""));
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[1].title, "Agregar Fila");
  EXPECT_EQ(Columna(*v.lst, 0), (std::vector<std::string>{"A", "D", "J"}));
  EXPECT_EQ(Columna(*v.lst, 1), (std::vector<std::string>{"C", "F", "L"}));
}

TEST_F(ListaEnvuelta, CellsStandAsTheirColumnIsAligned) {
  lv.Conectar(*v.lst, true, false);
  lv.booAgregarColumna("Nombre", 3000, rf::lvwColumnLeft, true);
  lv.booAgregarColumna("Importe", 3000, rf::lvwColumnRight, true);
  lv.booAgregarFila(Fila({"ABC", "1.234,56"}), "");
  // The control must be shown and its events handled before the grab, so that item positions and
  // painted text are the final ones.
  v.Show();
  rf::DoEvents();
  QTreeWidget* t = v.lst->Tree();
  // Where the dark pixels of a cell lie: its text's left and right ends.
  auto extremos = [&](int columna) {
    QRect r = t->visualItemRect(t->topLevelItem(0));
    // The left edge goes first: setWidth keeps the left edge and moves the right one, so the other
    // order would give a wrong rectangle.
    r.setLeft(t->header()->sectionPosition(columna));
    r.setWidth(t->header()->sectionSize(columna));
    QImage img = t->viewport()->grab(r).toImage();
    // These starting values are for a cell without dark pixels: both gaps then equal the full
    // width, and the strict comparisons below fail instead of passing on an unpainted cell.
    int izq = img.width(), der = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 100) izq = std::min(izq, x), der = std::max(der, x);
    return std::pair<int, int>(izq, img.width() - 1 - der);
  };
  auto [nombreIzq, nombreDer] = extremos(0);
  auto [importeIzq, importeDer] = extremos(1);
  EXPECT_LT(nombreIzq, nombreDer);    // against the left edge
  EXPECT_GT(importeIzq, importeDer);  // against the right edge
  v.Unload();
}

TEST_F(ListaEnvuelta, SelectionAllOneAndNone) {
  lv.Conectar(*v.lst, true, false);
  lv.booAgregarColumna("Uno", -1, -1, true);
  for (const char* t : {"a", "b", "c", "d"}) lv.booAgregarFila(Fila({t}), "");
  relva::sys::Collection<std::int32_t> sel;
  ASSERT_TRUE(lv.booElementosSeleccionados(sel));
  EXPECT_TRUE(sel.Empty());
  // Each call adds to the selection: after 2 and 4 both rows are selected.
  lv.SeleccionarFila(2);
  lv.SeleccionarFila(4);
  lv.SeleccionarFila(9);  // no such row: nothing changes
  lv.booElementosSeleccionados(sel);
  EXPECT_EQ(Lista(sel), (std::vector<std::int32_t>{2, 4}));
  // The collection is emptied by hand before it is used again, so the expected values do not
  // depend on whether the call clears it.
  sel.Clear();
  lv.SeleccionarTodos();
  lv.booElementosSeleccionados(sel);
  EXPECT_EQ(Lista(sel), (std::vector<std::int32_t>{1, 2, 3, 4}));
  lv.Clear();
  sel.Clear();
  lv.booElementosSeleccionados(sel);
  EXPECT_TRUE(sel.Empty());
  // On an empty list, row 1 does not exist either; the call adds no row and shows no box.
  lv.SeleccionarFila(1);
  EXPECT_EQ(v.lst->ListItems.Count(), 0);
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(ListaEnvuelta, ClickedColumnsSortAndCarryTheMark) {
  lv.Conectar(*v.lst, true, true);
  lv.booAgregarColumna("Nombre", -1, -1, true);
  lv.booAgregarColumna("Oculta", -1, -1, false);
  lv.booAgregarColumna("Total", -1, -1, true);
  lv.booAgregarColumna("Ciudad", -1, -1, true);
  lv.booAgregarFila(Fila({"MUÑOZ", "x", "20", "BILBAO"}), "");
  lv.booAgregarFila(Fila({"MUNOZ", "x", "3", "ALTZA"}), "");
  lv.booAgregarFila(Fila({"ÁLVAREZ", "x", "100", "CEUTA"}), "");
  // Nothing clicked yet: header 1 is the sort column, so its first click turns it descending.
  lv.ColumnClick(1);
  EXPECT_EQ(Cabeceras(*v.lst), (std::vector<std::string>{"Nombre -", "Total", "Ciudad"}));
  // Accented letters take their place in the alphabet: Á sorts with A and Ñ after N. Plain byte
  // order would put "ÁLVAREZ" first in a descending list.
  EXPECT_EQ(Columna(*v.lst, 0), (std::vector<std::string>{"MUÑOZ", "MUNOZ", "ÁLVAREZ"}));
  // Header 2 twice: descending (the direction last used), then ascending; texts sort as texts.
  lv.ColumnClick(2);
  EXPECT_EQ(Cabeceras(*v.lst), (std::vector<std::string>{"Nombre", "Total -", "Ciudad"}));
  // As texts "3" is above "20" and "20" above "100", since the first differing character decides.
  EXPECT_EQ(Columna(*v.lst, 1), (std::vector<std::string>{"3", "20", "100"}));
  lv.ColumnClick(2);
  EXPECT_EQ(Cabeceras(*v.lst), (std::vector<std::string>{"Nombre", "Total +", "Ciudad"}));
  EXPECT_EQ(Columna(*v.lst, 1), (std::vector<std::string>{"100", "20", "3"}));
  // Moving to another header keeps the current direction, here ascending; only a click on the same
  // header reverses it.
  lv.ColumnClick(3);
  EXPECT_EQ(Cabeceras(*v.lst), (std::vector<std::string>{"Nombre", "Total", "Ciudad +"}));
  EXPECT_EQ(Columna(*v.lst, 2), (std::vector<std::string>{"ALTZA", "BILBAO", "CEUTA"}));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(ListaEnvuelta, WithSortingOffAClickMarksNothingAndKeepsTheOrder) {
  lv.Conectar(*v.lst, true, false);
  lv.booAgregarColumna("Nombre", -1, -1, true);
  // The rows start in neither ascending nor descending order, so after two clicks a sort in either
  // direction would show.
  for (const char* t : {"b", "c", "a"}) lv.booAgregarFila(Fila({t}), "");
  lv.ColumnClick(1);
  lv.ColumnClick(1);
  EXPECT_EQ(Cabeceras(*v.lst), (std::vector<std::string>{"Nombre"}));
  EXPECT_EQ(Columna(*v.lst, 0), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ListaEnvuelta, WidthsAreSavedPerHeaderAndOnlyPositiveOnesComeBack) {
  lv.Conectar(*v.lst, true, false);
  lv.booAgregarColumna("Uno", 1500, -1, true);
  lv.booAgregarColumna("Oculta", -1, -1, false);
  lv.booAgregarColumna("Dos", 3000, -1, true);
  std::string fichero;
  // The empty name is filled in through the reference with the wrapper's own file.
  lv.GuardarConfiguracion(fichero);
  EXPECT_EQ(fichero, lv.strFicheroConfiguracion);
  // Only headers are counted and numbered: "Dos", the third column registered, is saved as
  // Columna2.
  EXPECT_EQ(relva::sys::GetProfileString(fichero, "Configuracion", "Columnas"), "2");
  EXPECT_EQ(relva::sys::GetProfileString(fichero, "Columna1", "Ancho"), "1500");
  EXPECT_EQ(relva::sys::GetProfileString(fichero, "Columna2", "Ancho"), "3000");
  ASSERT_TRUE(relva::sys::WriteProfileString(fichero, "Columna1", "Ancho", "2250"));
  ASSERT_TRUE(relva::sys::WriteProfileString(fichero, "Columna2", "Ancho", "0"));

  // A second window and wrapper read the file as a later run would, with one column more than was
  // saved.
  Ventana otra;
  clsListView lv2;
  lv2.strFicheroConfiguracion = fichero;
  lv2.Conectar(*otra.lst, true, false);
  lv2.booAgregarColumna("Uno", -1, -1, true);
  lv2.booAgregarColumna("Oculta", -1, -1, false);
  lv2.booAgregarColumna("Dos", 1800, -1, true);
  lv2.booAgregarColumna("Tres", -1, -1, true);
  std::string vacio;
  // An empty name makes loading use strFicheroConfiguracion as well.
  lv2.CargarConfiguracion(vacio);
  EXPECT_EQ(otra.lst->ColumnHeaders.Item(1)->width, 2250);
  EXPECT_EQ(otra.lst->ColumnHeaders.Item(2)->width, 1800);  // 0 leaves it
  EXPECT_EQ(otra.lst->ColumnHeaders.Item(3)->width, 1440);  // not saved: the default
  // A missing file changes nothing.
  std::string falta = (dir / "no_existe.INI").string();
  // 900 differs from the saved 2250, so falling back to the wrapper's own file instead of the
  // missing one would be seen.
  lv2.AnchoColumna(1, 900);
  lv2.CargarConfiguracion(falta);
  EXPECT_EQ(otra.lst->ColumnHeaders.Item(1)->width, 900);
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(ListaEnvuelta, WithoutAFileNameItIsNamedAfterTheControlBesideTheLibrary) {
  clsListView sinNombre;
  // With no name set, Conectar builds one from the control's name, even when the standard look is
  // not asked for.
  sinNombre.Conectar(*v.lst, false, false);
  EXPECT_EQ(std::filesystem::path(sinNombre.strFicheroConfiguracion).filename(), "lstPrueba.INI");
  // Not initialised: the control keeps its own look.
  EXPECT_FALSE(v.lst->MultiSelect());
}
