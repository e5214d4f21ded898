#include <gtest/gtest.h>

#include "relva/forms/form.h"
#include "relva/forms/modelview.h"
#include "window_support.h"

using namespace relva::forms;

TEST(ModelListView, RowsArriveInBlocksAndTakeANewOrderInOnePass) {
  Form f("F_CONSULTA");
  auto* l = f.Add<ModelListView>("Lis", 0);
  EXPECT_EQ(l->TypeName(), "ListView");
  l->AddColumn("NIF", 1300, lvwColumnRight);  // the first column stays left
  l->AddColumn("Base", 1700, lvwColumnRight);
  l->AddColumn("Año", 900, lvwColumnCenter);
  EXPECT_EQ(l->ColumnCount(), 3);
  EXPECT_EQ(l->ColumnAlignment(1), lvwColumnLeft);
  EXPECT_EQ(l->ColumnAlignment(2), lvwColumnRight);
  EXPECT_EQ(l->ColumnWidth(3), 900);
  EXPECT_EQ(l->ColumnText(4), "");
  std::vector<std::pair<int, int>> bloques;
  l->RowsAppended = [&](int primera, int n) { bloques.emplace_back(primera, n); };
  l->AppendRows({{"A", "1,00", "2005"}, {"B", "-3,00"}});
  l->AppendRows({});
  l->AppendRows({{"C", "2,00", "2004"}});
  EXPECT_EQ(bloques, (std::vector<std::pair<int, int>>{{1, 2}, {3, 1}}));
  ASSERT_EQ(l->Count(), 3);
  EXPECT_EQ(l->Text(2, 2), "-3,00");
  EXPECT_EQ(l->Text(2, 3), "");  // a short row shows empty cells
  EXPECT_EQ(l->Text(4, 1), "");
  EXPECT_EQ(l->Text(1, 0), "");
  // A new order keeps the selected row selected; anything but a permutation is refused.
  l->setFullRowSelect(true);
  l->setSelectedRow(3);
  EXPECT_EQ(l->SelectedRow(), 3);
  EXPECT_TRUE(l->ApplyOrder({2, 0, 1}));
  EXPECT_EQ(l->Text(1, 1), "C");
  EXPECT_EQ(l->Text(3, 1), "B");
  EXPECT_EQ(l->SelectedRow(), 1);
  EXPECT_FALSE(l->ApplyOrder({0, 0, 1}));
  EXPECT_FALSE(l->ApplyOrder({0, 1}));
  EXPECT_EQ(l->Text(1, 1), "C");
  // The list's sort state and looks by name, as the screen engine reaches them.
  EXPECT_TRUE(l->SetProperty("SortOrder", 1L));
  EXPECT_EQ(l->SortOrder(), lvwDescending);
  EXPECT_TRUE(l->SetProperty("GridLines", true));
  Value v;
  EXPECT_TRUE(l->GetProperty("GridLines", v));
  EXPECT_TRUE(v.Bool());
  // Taken away whole: the list is empty and the caller holds the rows in their order.
  const std::vector<ModelListView::Row> tomadas = l->TakeRows();
  ASSERT_EQ(tomadas.size(), 3u);
  EXPECT_EQ(tomadas[0], (ModelListView::Row{"C", "2,00", "2004"}));
  EXPECT_EQ(tomadas[2][0], "B");
  EXPECT_EQ(l->Count(), 0);
  // Many small blocks, as a long load appends them: every row in its place.
  for (int b = 0; b < 2000; ++b) {
    std::vector<ModelListView::Row> bloque;
    for (int k = 0; k < 7; ++k) bloque.push_back({std::to_string(b * 7 + k), "x"});
    l->AppendRows(std::move(bloque));
  }
  ASSERT_EQ(l->Count(), 14000);
  for (int r : {1, 8, 7777, 14000}) EXPECT_EQ(l->Text(r, 1), std::to_string(r - 1));
  EXPECT_EQ(l->Rows()[13999][1], "x");
  l->Clear();
  EXPECT_EQ(l->Count(), 0);
  EXPECT_EQ(l->SelectedRow(), 0);
  EXPECT_EQ(l->TopRow(), 0);
}

TEST(ModelListView, AHundredThousandRowsShowWithoutAnItemEach) {
  Form f("F_CONSULTA");
  auto* l = f.Add<ModelListView>("Lis", 0);
  l->Move(0, 0, 6000, 3000);
  l->AddColumn("N", 1000);
  std::vector<ModelListView::Row> filas(100000);
  for (std::size_t i = 0; i < filas.size(); ++i) filas[i] = {std::to_string(i)};
  l->AppendRows(std::move(filas));
  f.Show();
  relva::test::ProcessEvents();
  EXPECT_EQ(l->Count(), 100000);
  EXPECT_EQ(l->TopRow(), 1);
  EXPECT_GT(l->RowsInSight(), 3);
  l->setSelectedRow(99999);
  relva::test::ProcessEvents();
  EXPECT_GT(l->TopRow(), 99000);
  f.Unload();
}
