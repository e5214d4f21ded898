#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "relva/forms/app.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"

using namespace relva::forms;

TEST(TreeView, NodesKeepInsertionOrderAndTheirPlaceInTheTree) {
  Form f("F_ARBOL_ERRORES");
  auto* tv = f.Add<TreeView>("tvwErrores");
  TreeNodes& n = tv->Nodes;
  ASSERT_NE(n.Add({}, tvwLast, "R", "Declaración"), nullptr);
  ASSERT_NE(n.Add("R", tvwChild, "P1", "Perceptor 1"), nullptr);
  ASSERT_NE(n.Add("P1", tvwChild, "E1", "NIF erróneo"), nullptr);
  ASSERT_NE(n.Add("P1", tvwPrevious, "P0", "Perceptor 0"), nullptr);
  ASSERT_NE(n.Add("P1", tvwNext, "P2", "Perceptor 2"), nullptr);
  ASSERT_NE(n.Add("R", tvwFirst, "X", "Primero"), nullptr);
  EXPECT_EQ(n.Add("R", tvwChild, "p1", "otra vez"), nullptr);  // keys ignore case
  EXPECT_EQ(n.Add("NOPE", tvwChild, "Z", "z"), nullptr);
  ASSERT_EQ(n.Count(), 6);

  // Walked in insertion order, each with its level.
  std::vector<std::pair<std::string, int>> walk;
  for (int i = 1; i <= n.Count(); ++i) walk.push_back({n.Item(i)->Key(), n.Item(i)->Level()});
  EXPECT_EQ(walk, (std::vector<std::pair<std::string, int>>{{"R", 0}, {"P1", 1}, {"E1", 2}, {"P0", 1}, {"P2", 1}, {"X", 0}}));
  Node* r = n.Item("r");
  EXPECT_EQ(r->Children(), 3);
  EXPECT_EQ(r->Child()->Key(), "P0");
  EXPECT_EQ(r->Child()->Next()->Key(), "P1");
  EXPECT_EQ(n.Item("X")->Next()->Key(), "R");  // first among the roots
  EXPECT_EQ(n.Item("E1")->Parent()->Key(), "P1");
  EXPECT_EQ(n.Item("E1")->FullPath(), "Declaración\\Perceptor 1\\NIF erróneo");
  EXPECT_EQ(n.Item("E1")->Index(), 3);
  r->setExpanded(true);
  EXPECT_TRUE(r->Expanded());
  EXPECT_TRUE(n.Remove("P1"));
  EXPECT_EQ(n.Count(), 4);  // with its child
  EXPECT_EQ(n.Item("E1"), nullptr);
}

TEST(ListView, ReportViewSortsByTheClickedColumnAndFindsByPrefix) {
  Form f("frmListaOrdenar");
  auto* lv = f.Add<ListView>("lvwCampos");
  lv->ColumnHeaders.Add(0, "", "Campo", 4080);
  lv->ColumnHeaders.Add(0, "", "Orden", 1000);
  for (const char* name : {"nombre", "NIF", "apellido"}) lv->ListItems.Add(0, {}, name);
  lv->ListItems.Item(1)->setSubItems(1, "2");
  lv->ListItems.Item(2)->setSubItems(1, "3");
  lv->ListItems.Item(3)->setSubItems(1, "1");
  EXPECT_EQ(lv->ListItems.Item(1)->Text(), "nombre");  // unsorted: as added
  int clicked = 0;
  lv->ColumnClick = [&](int c) {
    clicked = c;
    if (lv->Sorted() && lv->SortKey() == c - 1) {
      lv->setSortOrder(1 - lv->SortOrder());
    } else {
      lv->setSortKey(c - 1);
      lv->setSortOrder(lvwAscending);
    }
    lv->setSorted(true);
  };
  lv->ColumnClick(1);
  EXPECT_EQ(lv->ListItems.Item(1)->Text(), "apellido");
  EXPECT_EQ(lv->ListItems.Item(2)->Text(), "NIF");  // without regard to case
  EXPECT_EQ(lv->ListItems.Item(3)->Index(), 3);
  lv->ColumnClick(1);
  EXPECT_EQ(lv->ListItems.Item(1)->Text(), "nombre");
  lv->ColumnClick(2);
  EXPECT_EQ(lv->ListItems.Item(1)->SubItems(1), "1");
  EXPECT_EQ(lv->FindItem("ape", true)->Text(), "apellido");
  EXPECT_EQ(lv->FindItem("ape"), nullptr);
  EXPECT_EQ(lv->ListItems.Add(0, "K", "k")->Key(), "K");
  EXPECT_EQ(lv->ListItems.Add(0, "k", "again"), nullptr);
  lv->setMultiSelect(true);
  lv->ListItems.Item(1)->setSelected(true);
  lv->ListItems.Item(2)->setSelected(true);
  EXPECT_TRUE(lv->ListItems.Item(2)->Selected());
  EXPECT_TRUE(lv->ListItems.Item(1)->Selected());
  EXPECT_TRUE(lv->ListItems.Remove(1));
  EXPECT_EQ(lv->ListItems.Count(), 3);
}

TEST(FolderList, ListsAncestorsAndVisibleSubfoldersInOrder) {
  QTemporaryDir tmp;
  QDir d(tmp.path());
  for (const char* s : {"b", "A", ".oculta", "c"}) ASSERT_TRUE(d.mkdir(s));
  QFile(d.filePath("fichero.txt")).open(QIODevice::WriteOnly);
  Form f("F_SELECDIRECT");
  auto* dir = f.Add<FolderList>("dirDirectorios");
  int changes = 0, clicks = 0;
  dir->Change = [&] { ++changes; };
  dir->Click = [&] { ++clicks; };
  ASSERT_TRUE(dir->setPath(tmp.path().toStdString()));
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(dir->ListCount(), 3);
  EXPECT_EQ(dir->List(0), d.filePath("A").toStdString());
  EXPECT_EQ(dir->List(1), d.filePath("b").toStdString());
  EXPECT_EQ(dir->List(-1), tmp.path().toStdString());
  EXPECT_EQ(dir->List(-2), QFileInfo(tmp.path()).absolutePath().toStdString());
  EXPECT_EQ(dir->ListIndex(), -1);
  // A click on an entry: the window opens it (the folder picker does so on one click).
  dir->Click = [&] { ++clicks; dir->setPath(dir->List(dir->ListIndex())); };
  ASSERT_TRUE(dir->setListIndex(1));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dir->Path(), d.filePath("b").toStdString());
  EXPECT_EQ(dir->ListCount(), 0);
  EXPECT_FALSE(dir->setPath(d.filePath("fichero.txt").toStdString()));
  EXPECT_FALSE(dir->SetProperty("Path", "/no/such/folder"));
  EXPECT_EQ(dir->Path(), d.filePath("b").toStdString());
  EXPECT_EQ(DrivePathToLocal("C:\\Datos\\Relva"), "/Datos/Relva");
  EXPECT_EQ(DrivePathToLocal("c:"), "/");
}

TEST(DriveList, TheRootComesFirstAndLetterDrivesNameIt) {
  Form f("F_SELECDIRECT");
  auto* drv = f.Add<DriveList>("drvUnidades");
  ASSERT_GE(drv->ListCount(), 1);
  EXPECT_EQ(drv->List(0).substr(0, 1), "/");
  EXPECT_TRUE(drv->setDrive("C:\\"));
  EXPECT_EQ(drv->DrivePath(), "/");
  EXPECT_TRUE(drv->setDrive("/tmp"));  // the volume that holds it
  EXPECT_FALSE(drv->setDrive(""));
  Value v;
  EXPECT_TRUE(drv->GetProperty("Drive", v));
  EXPECT_EQ(v.ToText(), drv->Drive());
}

TEST(CommonDialog, OpenAndSaveGoThroughTheScript) {
  ScriptedDialogs dialogs;
  dialogs.pushFile("/datos/RelvaW04.MDB");
  dialogs.pushFile(std::nullopt);
  CommonDialog dlg;
  dlg.DialogTitle = "Seleccione un Archivo";
  dlg.Filter = "Bases de datos (*.mdb)|*.mdb|Todos|*.*";
  dlg.FilterIndex = 2;
  dlg.FileName = "RelvaW04.MDB";
  ASSERT_TRUE(dlg.ShowOpen());
  EXPECT_EQ(dlg.FileName, "/datos/RelvaW04.MDB");
  EXPECT_EQ(dlg.FileTitle, "RelvaW04.MDB");
  EXPECT_FALSE(dlg.ShowSave());  // cancelled
  EXPECT_EQ(dlg.FileName, "/datos/RelvaW04.MDB");
  ASSERT_EQ(dialogs.files().size(), 2u);
  EXPECT_EQ(dialogs.files()[0].title, "Seleccione un Archivo");
  EXPECT_EQ(dialogs.files()[0].filterIndex, 2);
  EXPECT_EQ(dialogs.files()[0].fileName, "RelvaW04.MDB");
  EXPECT_TRUE(dialogs.files()[1].save);
}

TEST(ListView, ADroppedTextReachesTheHandlerWithItsPoint) {
  Form f("frmListaOrdenar");
  auto* lv = f.Add<ListView>("lvwOrden");
  lv->Move(0, 0, 4000, 3000);
  lv->ColumnHeaders.Add(0, "", "Campo", 4080);
  lv->ListItems.Add(0, "", "Nombre");
  lv->ListItems.Add(0, "", "NIF del perceptor");
  lv->setOLEDropMode(1);
  std::string dropped;
  ListItem* target = nullptr;
  lv->OLEDragDrop = [&](const std::string& text, long x, long y) {
    dropped = text;
    target = lv->FindItem(text, true);
    (void)x, (void)y;
  };
  f.Show();
  QMimeData data;
  data.setText("NIF");
  QWidget* vp = lv->Tree()->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &drop);
  EXPECT_EQ(dropped, "NIF");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Text(), "NIF del perceptor");
  EXPECT_EQ(lv->HitTest(PixelsToTwipsX(5), PixelsToTwipsY(5)), lv->ListItems.Item(1));
}
