/*
 * Drives a FlexGrid through its own calls and through the QTableView and model behind it, checking
 * that the two agree. Grid rows count the fixed heading row, while view and model rows start at
 * the first data row, so with one fixed row grid row r is view row r - 1. The tests fill and trim
 * rows, select and sort, size, hide and scroll, and send a mouse click. A test that scrolls or
 * clicks first shows the form and processes events, so that the view is laid out.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"

using namespace relva::forms;

namespace {
// Collects the data rows only, from FixedRows() to the last, so the heading never enters a
// comparison of sorted values.
std::vector<std::string> Column(const FlexGrid& g, int c) {
  std::vector<std::string> v;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, c));
  return v;
}
}  // namespace

TEST(FlexGrid, LinesGoInBeforeARowAndTheLastDataRowStays) {
  Form f("F_LISTA");
  auto* g = f.Add<FlexGrid>("grdLista");
  ASSERT_TRUE(g->setFixedCols(0));
  ASSERT_TRUE(g->setCols(3));
  EXPECT_EQ(g->Rows(), 2);  // one fixed row and one spare row
  g->setTextMatrix(0, 0, "Código");
  // As the grid controller fills it: each line before the spare row, then the spare goes.
  ASSERT_TRUE(g->AddItem("01\tÁlava\t1.234,50", 1));
  // The index is a grid row, heading included. Each insertion pushes the spare row down by one, so
  // after three lines it is row 4 of 5, the one Rows() - 1 removes below.
  ASSERT_TRUE(g->AddItem("02\tBizkaia", 2));
  ASSERT_TRUE(g->AddItem("03\tGipuzkoa\t7\textra", 3));
  EXPECT_EQ(g->Rows(), 5);
  EXPECT_TRUE(g->RemoveItem(g->Rows() - 1));
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(1, 1), "Álava");
  EXPECT_EQ(g->TextMatrix(2, 2), "");  // a short line leaves the rest empty
  EXPECT_EQ(g->TextMatrix(3, 2), "7");  // a long one drops what does not fit
  // The fixed row reaches the view as the model's horizontal header, not as a model row: 4 grid
  // rows give a rowCount of 3.
  EXPECT_EQ(g->View()->model()->headerData(0, Qt::Horizontal).toString(), "Código");
  EXPECT_EQ(g->View()->model()->rowCount(), 3);

  EXPECT_FALSE(g->RemoveItem(0));  // a fixed row
  EXPECT_TRUE(g->RemoveItem(1));
  EXPECT_TRUE(g->RemoveItem(1));
  EXPECT_FALSE(g->RemoveItem(1));  // the last data row
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_FALSE(g->AddItem("x", 9));
  // Without an index the line goes after the last row. The grid has 2 rows here, so it becomes row
  // 2.
  EXPECT_TRUE(g->Invoke("AddItem", {"04\tAraba"}));
  EXPECT_EQ(g->TextMatrix(2, 0), "04");

  Value v;
  EXPECT_TRUE(g->GetProperty("TextMatrix", v, {2, 1}));
  EXPECT_EQ(v.ToText(), "Araba");
  EXPECT_FALSE(g->GetProperty("TextMatrix", v, {5, 1}));
  EXPECT_FALSE(g->setRows(0));  // fewer than the fixed rows
}

TEST(FlexGrid, SelectingAWholeRowAndSortingNumbersAsNumbers) {
  Form f("F_LISTA");
  auto* g = f.Add<FlexGrid>("grdLista");
  g->setFixedCols(0);
  g->setCols(2);
  // One row is just the heading: no spare row is left, and the four lines land on rows 1 to 4.
  g->setRows(1);
  for (const char* line : {"b\t10", "a\t9", "c\t1.000,5", "d\t-2"}) g->AddItem(line);
  g->setSelectionMode(flexSelectionByRow);
  int rowCol = 0, sel = 0;
  g->RowColChange = [&] { ++rowCol; };
  g->SelChange = [&] { ++sel; };
  // The grid controller's row selection: Col 0, Row r, ColSel Cols - 1, RowSel r.
  g->setCol(0);
  g->setRow(3);
  g->setColSel(g->Cols() - 1);
  g->setRowSel(3);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->RowSel(), 3);
  EXPECT_EQ(g->ColSel(), 1);
  // Four assignments, but two events: moving the current cell is counted, stretching the selection
  // with ColSel and RowSel is not.
  EXPECT_EQ(rowCol, 2);
  EXPECT_GE(sel, 1);
  auto selected = g->View()->selectionModel()->selectedIndexes();
  // One row of two columns gives two indexes.
  ASSERT_EQ(selected.size(), 2);
  EXPECT_EQ(selected[0].row(), 2);  // view row of grid row 3

  // Sorting rows 1..4 by column 1: numbers as numbers, Spanish number texts included.
  g->setCol(1);
  g->setRow(1);
  g->setRowSel(g->Rows() - 1);
  ASSERT_TRUE(g->Sort(flexSortGenericAscending));
  // "1.000,5" reads as 1000.5, with the point grouping thousands and the comma as decimal sign, so
  // it comes after 10.
  EXPECT_EQ(Column(*g, 1), std::vector<std::string>({"-2", "9", "10", "1.000,5"}));
  ASSERT_TRUE(g->SetProperty("Sort", flexSortStringNoCaseDescending));
  EXPECT_EQ(Column(*g, 1), std::vector<std::string>({"9", "10", "1.000,5", "-2"}));  // as texts
  // The sort key is the current column. The previous sort left column 0 as a, b, c, d, so the
  // descending result needs every row to move.
  g->setCol(0);
  g->setRow(1);
  g->setRowSel(g->Rows() - 1);
  g->Sort(flexSortStringNoCaseDescending);
  EXPECT_EQ(Column(*g, 0), std::vector<std::string>({"d", "c", "b", "a"}));

  // Texts sort in Spanish order, as the databases sort them; only the case-sensitive sorts let
  // case part texts equal otherwise.
  for (int r = 1; r <= 4; ++r) g->setTextMatrix(r, 0, std::vector<std::string>{"ñu", "Oca", "nube", "Nube"}[r - 1]);
  g->setRow(1);
  g->setRowSel(g->Rows() - 1);
  g->setColSel(0);
  g->Sort(flexSortStringNoCaseAscending);
  EXPECT_EQ(Column(*g, 0), std::vector<std::string>({"nube", "Nube", "ñu", "Oca"}));  // stable for equal texts
  g->Sort(flexSortGenericDescending);
  // Descending order turns the keys round but not the ties: "nube" still precedes "Nube", as it
  // did before the sort.
  EXPECT_EQ(Column(*g, 0), std::vector<std::string>({"Oca", "ñu", "nube", "Nube"}));
  g->Sort(flexSortStringAscending);
  // Case only breaks the tie between the two equal words. A plain comparison of character codes
  // would put "Oca" before "nube".
  EXPECT_EQ(Column(*g, 0), std::vector<std::string>({"Nube", "nube", "ñu", "Oca"}));
}

TEST(FlexGrid, WidthsHeightsAlignmentAndScrolling) {
  Form f("F_LISTA");
  f.Move(0, 0, 6000, 3000);
  auto* g = f.Add<FlexGrid>("grdLista");
  g->Move(0, 0, 6000, 3000);
  g->setFixedCols(0);
  g->setCols(3);
  g->setRows(1);
  for (int i = 0; i < 60; ++i) g->AddItem(std::to_string(i) + "\tx\ty");
  EXPECT_TRUE(g->setColWidth(1, 0));  // hidden
  EXPECT_TRUE(g->View()->isColumnHidden(1));
  EXPECT_EQ(g->ColWidth(1), 0);
  EXPECT_TRUE(g->setColWidth(2, 1500));
  EXPECT_EQ(g->ColWidth(2), 1500);
  EXPECT_EQ(g->View()->columnWidth(2), TwipsToPixelsX(1500));
  // Row -1 stands for every row, which is why row 5 reads 300 below.
  EXPECT_TRUE(g->setRowHeight(-1, 300));
  EXPECT_TRUE(g->setRowHeight(g->Rows() - 1, 0));  // a last row of height 0
  EXPECT_EQ(g->RowHeight(5), 300);
  // The last grid row is Rows() - 1 = 60, which is view row 59, hence Rows() - 2.
  EXPECT_TRUE(g->View()->isRowHidden(g->Rows() - 2));
  EXPECT_TRUE(g->setColAlignment(2, flexAlignRightCenter));
  EXPECT_EQ(g->ColAlignment(2), 7);
  EXPECT_FALSE(g->setColAlignment(2, 10));

  f.Show();
  QApplication::processEvents();
  EXPECT_EQ(g->TopRow(), 1);
  EXPECT_TRUE(g->RowIsVisible(1));
  EXPECT_FALSE(g->RowIsVisible(40));
  EXPECT_TRUE(g->setTopRow(40));
  QApplication::processEvents();
  EXPECT_EQ(g->TopRow(), 40);
  EXPECT_TRUE(g->RowIsVisible(40));
  EXPECT_FALSE(g->RowIsVisible(1));
  EXPECT_FALSE(g->setTopRow(0));  // a fixed row
  f.Unload();
}

TEST(FlexGrid, AClickOnACellSelectsItsWholeRow) {
  Form f("F_LISTA");
  auto* g = f.Add<FlexGrid>("grdLista");
  g->Move(0, 0, 6000, 3000);
  g->setFixedCols(0);
  g->setCols(3);
  g->setRows(1);
  for (int i = 0; i < 5; ++i) g->AddItem("a\tb\tc");
  g->setSelectionMode(flexSelectionByRow);
  std::vector<std::string> events;
  g->LeaveCell = [&] { events.push_back("leave"); };
  g->EnterCell = [&] { events.push_back("enter"); };
  g->RowColChange = [&] { events.push_back("rowcol"); };
  g->Click = [&] { events.push_back("click"); };
  f.Show();
  QApplication::processEvents();
  QTableView* v = g->View();
  QRect cell = v->visualRect(v->model()->index(2, 1));  // grid row 3, column 1
  QPoint p = cell.center();
  // The events go to the viewport, the widget in which a table view takes its mouse input. The
  // press lists the left button as held and the release lists none.
  QMouseEvent press(QEvent::MouseButtonPress, p, v->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, p, v->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->viewport(), &press);
  QApplication::sendEvent(v->viewport(), &release);
  EXPECT_EQ(g->Row(), 3);
  // Selection by row widens only the highlight; the current column stays the one clicked.
  EXPECT_EQ(g->Col(), 1);
  EXPECT_EQ(g->MouseRow(), 3);
  EXPECT_EQ(v->selectionModel()->selectedIndexes().size(), 3);  // the whole row
  ASSERT_GE(events.size(), 4u);
  // Only the first three events and the last are fixed, so others may come between them.
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3), std::vector<std::string>({"leave", "enter", "rowcol"}));
  EXPECT_EQ(events.back(), "click");
  f.Unload();
}

TEST(FlexGrid, TextWidthMeasuresInTheWindowsFont) {
  Form f("F_LISTA");
  f.setFont({"Courier New", 10});
  long one = f.TextWidth("M");
  EXPECT_GT(one, 0);
  // The one-letter width is already rounded, and multiplying by 4 multiplies its error too, hence
  // the tolerance.
  EXPECT_NEAR(f.TextWidth("MMMM"), 4 * one, 4);  // a fixed-pitch font
  // A text of several lines is as wide as its widest line, and its height grows with the number of
  // lines.
  EXPECT_EQ(f.TextWidth("MM\r\nMMMM"), f.TextWidth("MMMM"));
  EXPECT_EQ(f.TextHeight("a\r\nb"), 2 * f.TextHeight("a"));
}

TEST(FlexGrid, ManyLinesGoInAtOnceAndSettingTheRowFromCodeDoesNotScroll) {
  Form f("F_LISTA_LARGA");
  f.Move(0, 0, 6000, 3000);
  auto* g = f.Add<FlexGrid>("grdLista");
  g->Move(0, 0, 5000, 2500);
  g->setFixedCols(0);
  g->setCols(2);
  // These counters tell a bulk load from a line-by-line one: a single model reset and no
  // rowsInserted, however many lines go in.
  int reinicios = 0, insertadas = 0;
  QObject::connect(g->View()->model(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
  QObject::connect(g->View()->model(), &QAbstractItemModel::rowsInserted, [&] { ++insertadas; });
  std::vector<std::string> lineas;
  for (int i = 1; i <= 500; ++i) lineas.push_back(std::to_string(i) + "\tFila " + std::to_string(i));
  ASSERT_TRUE(g->AddItems(lineas, 1));  // before the spare row, as AddItem would put each
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(insertadas, 0);
  // The heading, 500 lines and the spare row make 502; the model, without the heading, has 501.
  EXPECT_EQ(g->Rows(), 502);
  EXPECT_EQ(g->TextMatrix(1, 0), "1");
  EXPECT_EQ(g->TextMatrix(500, 1), "Fila 500");
  EXPECT_EQ(g->TextMatrix(501, 0), "");  // the spare row, last
  EXPECT_TRUE(g->AddItems({}, 1));
  EXPECT_FALSE(g->AddItems(lineas, 600));
  // Neither the empty list nor the refused index 600 changed the rows.
  EXPECT_EQ(g->View()->model()->rowCount(), 501);

  // Replacing every data row: the lines, or one blank row for none; fixed rows are refused.
  reinicios = 0;
  ASSERT_TRUE(g->ReplaceItems(1, {"a\tA", "b\tB"}));
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(g->Rows(), 3);
  EXPECT_EQ(g->TextMatrix(2, 1), "B");
  ASSERT_TRUE(g->ReplaceItems(1, {}));
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->TextMatrix(1, 0), "");
  EXPECT_FALSE(g->ReplaceItems(0, lineas));
  ASSERT_TRUE(g->ReplaceItems(1, lineas));
  // Replacing leaves no spare row: the heading and 500 lines make 501.
  EXPECT_EQ(g->Rows(), 501);

  f.Show();
  QApplication::processEvents();
  EXPECT_EQ(g->TopRow(), 1);
  ASSERT_TRUE(g->setRow(400));
  EXPECT_EQ(g->TopRow(), 1);  // selected, not scrolled to
  EXPECT_FALSE(g->RowIsVisible(400));
  ASSERT_TRUE(g->setTopRow(400));
  EXPECT_EQ(g->TopRow(), 400);
  EXPECT_TRUE(g->RowIsVisible(400));
  f.Unload();
}
