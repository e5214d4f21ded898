#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "relva/forms/app.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "window_support.h"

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
  // Accented letters too, and a key is not a prefix or a stretch of another.
  ASSERT_NE(n.Add("X", tvwChild, "Año_ñ", "Año"), nullptr);
  EXPECT_EQ(n.Add("R", tvwChild, "AÑO_Ñ", "otra vez"), nullptr);
  EXPECT_EQ(n.Item("año_Ñ")->Text(), "Año");
  EXPECT_EQ(n.Item("AÑO"), nullptr);
  EXPECT_EQ(n.Item("ANO_N"), nullptr);
  EXPECT_EQ(n.Item("x")->Child()->Key(), "Año_ñ");
  EXPECT_TRUE(n.Remove("AÑO_ñ"));
  EXPECT_EQ(n.Item("Año_ñ"), nullptr);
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

// The texts the view shows, each row indented by its depth.
std::vector<std::string> Filas(const QTreeWidget& t) {
  std::vector<std::string> out;
  std::function<void(const QTreeWidgetItem*, int)> fila = [&](const QTreeWidgetItem* it, int nivel) {
    out.push_back(std::string(static_cast<std::size_t>(nivel) * 2, ' ') + it->text(0).toStdString());
    for (int i = 0; i < it->childCount(); ++i) fila(it->child(i), nivel + 1);
  };
  for (int i = 0; i < t.topLevelItemCount(); ++i) fila(t.topLevelItem(i), 0);
  return out;
}

// A load's nodes join the view at its end, in their places; whatever asks the view about them
// meanwhile finds them there, and a view closed during a load takes its waiting nodes with it.
TEST(TreeView, ALoadsNodesJoinTheViewInTheirPlaces) {
  Form f("F_ARBOL");
  auto* tv = f.Add<TreeView>("Arbol");
  TreeNodes& n = tv->Nodes;
  n.BeginLoad();
  ASSERT_NE(n.Add({}, tvwLast, "A", "a"), nullptr);
  ASSERT_NE(n.Add("A", tvwChild, "A1", "a1"), nullptr);
  ASSERT_NE(n.Add("A1", tvwNext, "A2", "a2"), nullptr);
  ASSERT_NE(n.Add({}, tvwLast, "B", "b"), nullptr);
  EXPECT_EQ(n.Item("a2")->Parent()->Key(), "A");
  EXPECT_EQ(n.Add("A", tvwChild, "a1", "twice"), nullptr);
  ASSERT_NE(n.Add({}, tvwFirst, "C", "c"), nullptr);  // before the waiting ones
  ASSERT_NE(n.Add({}, tvwLast, "D", "d"), nullptr);
  EXPECT_EQ(n.Item("B")->Next()->Key(), "D");
  EXPECT_EQ(n.Item("D")->Previous()->Key(), "B");
  ASSERT_NE(n.Add({}, tvwLast, "E", "e"), nullptr);
  ASSERT_NE(n.Add("E", tvwChild, "E1", "e1"), nullptr);
  n.Item("E")->setExpanded(true);
  EXPECT_TRUE(n.Item("E")->Expanded());
  ASSERT_NE(n.Add({}, tvwLast, "F", "f"), nullptr);
  EXPECT_TRUE(n.Remove("F"));
  ASSERT_NE(n.Add("E", tvwPrevious, "G", "g"), nullptr);
  ASSERT_NE(n.Add({}, tvwLast, "H", "h"), nullptr);
  ASSERT_NE(n.Add("H", tvwChild, "H1", "h1"), nullptr);
  n.EndLoad();
  EXPECT_EQ(Filas(*tv->Tree()),
            (std::vector<std::string>{"c", "a", "  a1", "  a2", "b", "d", "g", "e", "  e1", "h", "  h1"}));
  EXPECT_EQ(n.Count(), 11);
  EXPECT_EQ(n.Item(11)->Key(), "H1");
  EXPECT_TRUE(n.Item("E")->Expanded());
  tv->setSelectedItem(n.Item("H1"));
  EXPECT_EQ(tv->SelectedItem()->Key(), "H1");
  n.Clear();
  EXPECT_EQ(tv->Tree()->topLevelItemCount(), 0);

  // Cleared and closed with nodes still waiting: nothing stays behind (the leak checker's runs).
  Form g("F_ARBOL_2");
  auto* otro = g.Add<TreeView>("Arbol");
  otro->Nodes.BeginLoad();
  otro->Nodes.Add({}, tvwLast, "X", "x");
  otro->Nodes.Add("X", tvwChild, "X1", "x1");
  otro->Nodes.Clear();
  EXPECT_EQ(Filas(*otro->Tree()), std::vector<std::string>{});
  otro->Nodes.Add({}, tvwLast, "Y", "y");
  otro->Nodes.Add("Y", tvwChild, "Y1", "y1");
}

// A node's expanded state is the node's own: set on a leaf or on a node still waiting in a load
// it holds, and the view shows it once the node has children there; changed in the view by the
// user, the node follows. Each change is one Expand or Collapse event, whoever makes it.
TEST(TreeView, ANodesExpandedStateIsItsOwnAndTheViewShowsIt) {
  // A key pressed on a node in the view, as the user presses it.
  const auto tecla = [](TreeView& tv, const char* key, Qt::Key k) {
    tv.setSelectedItem(tv.Nodes.Item(key));
    QKeyEvent pulsada(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(tv.Tree(), &pulsada);
  };
  struct Caso {
    const char* nombre;
    std::function<void(TreeView&)> pasos;
    std::string esperado;  // each node in insertion order: its key, + expanded, - not
    std::vector<std::string> eventos;
  };
  const std::vector<Caso> casos = {
      {"set on a leaf, then a child comes",
       [](TreeView& tv) {
         tv.Nodes.Add({}, tvwLast, "A", "a")->setExpanded(true);
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
       },
       "A+ A1-", {"+A"}},
      {"a leaf stays expanded",
       [](TreeView& tv) { tv.Nodes.Add({}, tvwLast, "A", "a")->setExpanded(true); }, "A+", {"+A"}},
      {"set twice, cleared twice",
       [](TreeView& tv) {
         Node* a = tv.Nodes.Add({}, tvwLast, "A", "a");
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
         a->setExpanded(true);
         a->setExpanded(true);
         a->setExpanded(false);
         a->setExpanded(false);
       },
       "A- A1-", {"+A", "-A"}},
      {"collapsed by the user",
       [&](TreeView& tv) {
         tv.Nodes.Add({}, tvwLast, "A", "a")->setExpanded(true);
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
         tecla(tv, "A", Qt::Key_Minus);
       },
       "A- A1-", {"+A", "-A"}},
      {"expanded by the user",
       [&](TreeView& tv) {
         tv.Nodes.Add({}, tvwLast, "A", "a");
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
         tecla(tv, "A", Qt::Key_Plus);
       },
       "A+ A1-", {"+A"}},
      {"its children gone and one back",
       [](TreeView& tv) {
         tv.Nodes.Add({}, tvwLast, "A", "a")->setExpanded(true);
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
         tv.Nodes.Remove("A1");
         tv.Nodes.Add("A", tvwChild, "A2", "a2");
       },
       "A+ A2-", {"+A"}},
      {"expanded while waiting in a load",
       [](TreeView& tv) {
         tv.Nodes.BeginLoad();
         Node* a = tv.Nodes.Add({}, tvwLast, "A", "a");
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
         tv.Nodes.Add("A1", tvwChild, "A11", "a11");
         tv.Nodes.Add("A", tvwChild, "A2", "a2")->setExpanded(true);
         tv.Nodes.Add("A2", tvwChild, "A21", "a21");
         a->setExpanded(true);
         EXPECT_TRUE(a->Expanded());
         EXPECT_EQ(tv.Tree()->topLevelItemCount(), 0);  // asking joined nothing
         tv.Nodes.EndLoad();
       },
       "A+ A1- A11- A2+ A21-", {"+A2", "+A"}},
      {"expanded after joining a load",
       [](TreeView& tv) {
         tv.Nodes.BeginLoad();
         tv.Nodes.Add({}, tvwLast, "A", "a");
         tv.Nodes.Add("A", tvwChild, "A1", "a1");
         tv.Nodes.EndLoad();
         tv.Nodes.Item("A")->setExpanded(true);
       },
       "A+ A1-", {"+A"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Form f("F_ARBOL");
    auto* tv = f.Add<TreeView>("Arbol");
    std::vector<std::string> eventos;
    tv->Expand = [&](Node& n) { eventos.push_back("+" + n.Key()); };
    tv->Collapse = [&](Node& n) { eventos.push_back("-" + n.Key()); };
    c.pasos(*tv);
    std::string nodos;
    for (int i = 1; i <= tv->Nodes.Count(); ++i) {
      Node* n = tv->Nodes.Item(i);
      nodos += (i > 1 ? " " : "") + n->Key() + (n->Expanded() ? "+" : "-");
    }
    EXPECT_EQ(nodos, c.esperado);
    // The view's own items: those with children show the expected state.
    std::map<std::string, bool> abiertos;
    std::istringstream palabras(c.esperado);
    for (std::string w; palabras >> w;) abiertos[w.substr(0, w.size() - 1)] = w.back() == '+';
    for (QTreeWidgetItemIterator it(tv->Tree()); *it; ++it) {
      if ((*it)->childCount() == 0) continue;
      const std::string clave = tv->NodeOf(*it)->Key();
      EXPECT_EQ((*it)->isExpanded(), abiertos.at(clave)) << clave;
    }
    EXPECT_EQ(eventos, c.eventos);
  }
}

// Thousands of keys, as a file's tree has: each found whatever its case, none taken twice, and
// the keys of removed nodes (whole branches, the first and last added among them) gone while
// every other key is still found.
TEST(TreeView, ManyKeysStayFoundThroughAdditionsAndRemovals) {
  Form f("F_ARBOL");
  auto* tv = f.Add<TreeView>("Arbol");
  TreeNodes& n = tv->Nodes;
  n.BeginLoad();
  constexpr int kPadres = 40, kHijos = 50;
  for (int p = 1; p <= kPadres; ++p) {
    const std::string padre = "K_" + std::to_string(p);
    ASSERT_NE(n.Add({}, tvwLast, padre, padre), nullptr);
    for (int h = 1; h <= kHijos; ++h)
      ASSERT_NE(n.Add(padre, tvwChild, "k_" + std::to_string(p) + "_" + std::to_string(h), "x"), nullptr);
  }
  n.EndLoad();
  ASSERT_EQ(n.Count(), kPadres * (kHijos + 1));
  EXPECT_EQ(n.Add({}, tvwLast, "k_7", "again"), nullptr);
  EXPECT_EQ(n.Add("K_7", tvwChild, "K_7_50", "again"), nullptr);
  EXPECT_EQ(n.Item("k_40_50")->Parent()->Key(), "K_40");
  EXPECT_EQ(n.Item("K_1_1")->Key(), "k_1_1");
  EXPECT_EQ(n.Item("K_41"), nullptr);
  EXPECT_EQ(n.Item("K_1_51"), nullptr);

  // Every third branch goes, the first one too, and a few single nodes.
  std::vector<std::string> quitadas;
  for (int p = 3; p <= kPadres; p += 3) {
    ASSERT_TRUE(n.Remove("k_" + std::to_string(p)));
    quitadas.push_back("K_" + std::to_string(p));
    for (int h = 1; h <= kHijos; ++h) quitadas.push_back("K_" + std::to_string(p) + "_" + std::to_string(h));
  }
  for (const char* k : {"K_2_50", "K_40_1"}) {
    ASSERT_TRUE(n.Remove(k));
    quitadas.push_back(k);
  }
  ASSERT_TRUE(n.Remove("K_1"));  // the first added, with its branch
  quitadas.push_back("K_1");
  for (int h = 1; h <= kHijos; ++h) quitadas.push_back("K_1_" + std::to_string(h));
  EXPECT_EQ(n.Count(), kPadres * (kHijos + 1) - static_cast<int>(quitadas.size()));
  for (const std::string& k : quitadas) EXPECT_EQ(n.Item(k), nullptr) << k;
  EXPECT_FALSE(n.Remove("K_3"));
  int encontradas = 0;
  for (int i = 1; i <= n.Count(); ++i) {
    Node* x = n.Item(i);
    std::string otra = x->Key();
    for (char& c : otra) c = static_cast<char>(c == 'K' ? 'k' : c == 'k' ? 'K' : c);
    if (n.Item(otra) == x) ++encontradas;
  }
  EXPECT_EQ(encontradas, n.Count());
  // A removed key can be used again.
  ASSERT_NE(n.Add({}, tvwLast, "K_3", "back"), nullptr);
  EXPECT_EQ(n.Item("k_3")->Text(), "back");
}

// A node's picture is the image list's, as the view and the item show it; changed later, the
// view hears of it, and a node given none shows none.
// Trees built and dropped in turn, two alive at once, each larger than the room items are
// taken in: every node keeps its own item, text and place, and no item serves two nodes.
TEST(TreeView, TreesBuiltAndDroppedInTurnKeepEachNodeToItself) {
  Form f("F_ARBOL");
  auto* a = f.Add<TreeView>("A");
  auto* b = f.Add<TreeView>("B");
  auto llenar = [](TreeNodes& n, const std::string& pre, int padres, int hijos) {
    for (int p = 1; p <= padres; ++p) {
      const std::string padre = pre + std::to_string(p);
      ASSERT_NE(n.Add({}, tvwLast, padre, "texto " + padre), nullptr);
      for (int h = 1; h <= hijos; ++h) {
        const std::string hijo = padre + "_" + std::to_string(h);
        ASSERT_NE(n.Add(padre, tvwChild, hijo, "texto " + hijo), nullptr);
      }
    }
  };
  auto comprobar = [](TreeView& tv) {
    std::set<const QTreeWidgetItem*> items;
    for (int i = 1; i <= tv.Nodes.Count(); ++i) {
      Node* x = tv.Nodes.Item(i);
      EXPECT_EQ(x->Text(), "texto " + x->Key());
      const std::size_t raya = x->Key().find('_');
      EXPECT_EQ(x->Parent() ? x->Parent()->Key() : std::string(), raya == std::string::npos ? "" : x->Key().substr(0, raya));
      int encontrados = 0;
      for (QTreeWidgetItemIterator it(tv.Tree()); *it; ++it)
        if (tv.NodeOf(*it) == x) ++encontrados, items.insert(*it);
      EXPECT_EQ(encontrados, 1) << x->Key();
    }
    EXPECT_EQ(items.size(), static_cast<std::size_t>(tv.Nodes.Count()));
  };
  llenar(a->Nodes, "A", 30, 20);  // 630 nodes
  for (int p = 2; p <= 30; p += 2) ASSERT_TRUE(a->Nodes.Remove("A" + std::to_string(p)));
  llenar(b->Nodes, "B", 20, 20);  // into the room A gave back, and more
  comprobar(*a);
  comprobar(*b);
  a->Nodes.Clear();
  llenar(b->Nodes, "C", 10, 30);
  llenar(a->Nodes, "D", 5, 5);
  comprobar(*a);
  comprobar(*b);
  EXPECT_EQ(a->Nodes.Count(), 30);
  EXPECT_EQ(b->Nodes.Count(), 420 + 310);
}

TEST(TreeView, ANodesPictureIsShownAndChanges) {
  QTemporaryDir dir;
  const std::string png = (QDir(dir.path()).filePath("r.png")).toStdString();
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString(png), "PNG"));
  Form f("F_ARBOL");
  auto* il = f.Add<ImageList>("ImageList1");
  ASSERT_TRUE(il->Add(0, "REG", png));
  auto* tv = f.Add<TreeView>("Arbol");
  tv->setImageList(il);
  TreeNodes& n = tv->Nodes;
  n.BeginLoad();
  Node* a = n.Add({}, tvwLast, "A", "a", Value(1));
  Node* b = n.Add("A", tvwChild, "B", "b");
  n.EndLoad();
  ASSERT_TRUE(a && b);
  QAbstractItemModel* m = tv->Tree()->model();
  const QModelIndex ia = m->index(0, 0);
  const QModelIndex ib = m->index(0, 0, ia);
  const auto picture = [&](const QModelIndex& i) { return qvariant_cast<QIcon>(m->data(i, Qt::DecorationRole)); };
  EXPECT_EQ(picture(ia).cacheKey(), il->Icon(Value(1)).cacheKey());
  EXPECT_EQ(tv->Tree()->topLevelItem(0)->icon(0).cacheKey(), il->Icon(Value("reg")).cacheKey());
  EXPECT_TRUE(picture(ib).isNull());
  int avisos = 0;
  QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& i) { avisos += i == ib; });
  b->setImage(Value("REG"));
  EXPECT_EQ(avisos, 1);
  EXPECT_EQ(picture(ib).cacheKey(), il->Icon(Value(1)).cacheKey());
  a->setImage(Value());
  EXPECT_TRUE(picture(ia).isNull());
  EXPECT_TRUE(a->Image().IsEmpty());
  // The node's text is the item's, and changes with it; the view hears of a change, not of the
  // same text again. An edit in the view is the node's text, and the item's other roles stay its own.
  int cambios = 0;
  QObject::connect(m, &QAbstractItemModel::dataChanged, [&](const QModelIndex& i) { cambios += i == ia; });
  a->setText("otra");
  EXPECT_EQ(m->data(ia, Qt::DisplayRole).toString().toStdString(), "otra");
  a->setText("otra");
  EXPECT_EQ(cambios, 1);
  ASSERT_TRUE(m->setData(ia, QString("editada ñ"), Qt::EditRole));
  EXPECT_EQ(a->Text(), "editada ñ");
  EXPECT_EQ(m->data(ia, Qt::DisplayRole).toString().toStdString(), "editada ñ");
  EXPECT_EQ(cambios, 2);
  tv->Tree()->topLevelItem(0)->setToolTip(0, "pista");
  EXPECT_EQ(m->data(ia, Qt::ToolTipRole).toString().toStdString(), "pista");
  EXPECT_EQ(b->FullPath(), "editada ñ\\b");
}

// A picture asked for again after the list changed is the changed list's: one added in front,
// the list emptied and filled again, a key asked in another case.
TEST(ImageList, APictureAskedAgainAfterTheListChangesIsTheNewOne) {
  QTemporaryDir dir;
  const auto imagen = [&](const char* nombre, Qt::GlobalColor color) {
    const std::string ruta = QDir(dir.path()).filePath(nombre).toStdString();
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(color);
    EXPECT_TRUE(img.save(QString::fromStdString(ruta), "PNG"));
    return ruta;
  };
  const std::string rojo = imagen("r.png", Qt::red), azul = imagen("a.png", Qt::blue);
  const auto color = [](const QIcon& i) { return i.isNull() ? QColor() : i.pixmap(16, 16).toImage().pixelColor(4, 4); };
  Form f("F_IMAGENES");
  auto* il = f.Add<ImageList>("ImageList1");
  EXPECT_TRUE(il->Icon(Value(1)).isNull());
  ASSERT_TRUE(il->Add(0, "ROJO", rojo));
  EXPECT_EQ(color(il->Icon(Value(1))), QColor(Qt::red));
  EXPECT_EQ(color(il->Icon(Value(1))), QColor(Qt::red));
  ASSERT_TRUE(il->Add(1, "AZUL", azul));  // in front: 1 is now the blue one
  EXPECT_EQ(color(il->Icon(Value(1))), QColor(Qt::blue));
  EXPECT_EQ(color(il->Icon(Value(2))), QColor(Qt::red));
  EXPECT_EQ(color(il->Icon(Value("rojo"))), QColor(Qt::red));
  EXPECT_EQ(color(il->Icon(Value("Rojo"))), QColor(Qt::red));
  il->Clear();
  EXPECT_TRUE(il->Icon(Value("rojo")).isNull());
  EXPECT_TRUE(il->Icon(Value(2)).isNull());
  ASSERT_TRUE(il->Add(0, "ROJO", azul));
  EXPECT_EQ(color(il->Icon(Value("rojo"))), QColor(Qt::blue));
  EXPECT_TRUE(il->Icon(Value(2)).isNull());
  EXPECT_TRUE(il->Icon(Value()).isNull());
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

TEST(CommonDialog, TheShownDialogOffersTheFiltersAndSelectsTheGivenOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile bd(dir.filePath("RelvaW04.MDB"));
  ASSERT_TRUE(bd.open(QIODevice::WriteOnly));
  bd.close();
  QStringList filtros;
  QString elegido;
  bool visto = false;
  QTimer mirar;
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        visto = true;
        filtros = d->nameFilters();
        elegido = d->selectedNameFilter();
        d->reject();
      }
  });
  mirar.start(20);
  // Shown for real: nothing scripted and nobody to report it to.
  UnscriptedHandler previo = SetUnscriptedHandler(nullptr);
  CommonDialog dlg;
  dlg.Filter = "Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb";
  dlg.FilterIndex = 2;
  dlg.FileName = dir.filePath("RelvaW04.MDB").toStdString();
  EXPECT_FALSE(dlg.ShowOpen());
  SetUnscriptedHandler(previo);
  ASSERT_TRUE(visto);
  EXPECT_EQ(filtros, (QStringList{"Todos los archivos (*.*)", "Archivos de Base de Datos (*.mdb)"}));
  EXPECT_EQ(elegido, "Archivos de Base de Datos (*.mdb)");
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

namespace {
// The pixels of the list as it is drawn.
QImage Drawn(ListView& lv) {
  QApplication::processEvents();
  return lv.Tree()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
int PixelsOf(const QImage& img, const QRect& r, QRgb colour) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
      n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}
}  // namespace

// What the list windows set up (report view, grid lines, selection shown without focus, no label
// editing) and how they mark rows: bold dark blue items and sub-items, first column left.
TEST(ListView, TheListWindowsLookAndRowMarks) {
  Form f("F_INFORME_CS");
  auto* lv = f.Add<ListView>("LtCS");
  lv->Move(0, 0, 6000, 2400);
  for (auto [name, value] : std::vector<std::pair<const char*, Value>>{{"HideSelection", false},
                                                                      {"GridLines", true},
                                                                      {"MultiSelect", true},
                                                                      {"FullRowSelect", true},
                                                                      {"View", lvwReport},
                                                                      {"Sorted", false},
                                                                      {"LabelEdit", lvwManual},
                                                                      {"BorderStyle", ccFixedSingle}}) {
    ASSERT_TRUE(lv->SetProperty(name, value)) << name;
    Value back;
    ASSERT_TRUE(lv->GetProperty(name, back)) << name;
    EXPECT_EQ(back.ToText(), value.ToText()) << name;
  }
  EXPECT_FALSE(lv->SetProperty("LabelEdit", 2));

  // The first column stays left-aligned; the others take their alignment.
  ASSERT_TRUE(lv->ColumnHeaders.Add(0, "K_0", "NIF", 1500, lvwColumnRight));
  ASSERT_TRUE(lv->ColumnHeaders.Add(0, "K_1", "Nombre", 2500));
  ASSERT_TRUE(lv->ColumnHeaders.Add(0, "K_2", "Importe", 1500));
  EXPECT_EQ(lv->ColumnHeaders.Item(1)->alignment, lvwColumnLeft);
  EXPECT_FALSE(lv->ColumnHeaders.setAlignment(1, lvwColumnRight));
  EXPECT_TRUE(lv->ColumnHeaders.setAlignment(3, lvwColumnRight));
  EXPECT_EQ(lv->ColumnHeaders.Item(3)->alignment, lvwColumnRight);
  EXPECT_TRUE(lv->Tree()->headerItem()->textAlignment(2) & Qt::AlignRight);
  EXPECT_FALSE(lv->ColumnHeaders.setAlignment(4, lvwColumnLeft));
  EXPECT_EQ(lv->ColumnHeaders.Position(2), 2);
  EXPECT_EQ(lv->ColumnHeaders.Position(4), 0);

  ListItem* a = lv->ListItems.Add(0, "A", "11111111H");
  a->setSubItems(1, "ARANA ETXEBERRIA, JON");
  a->setSubItems(2, "1.234,56");
  ListItem* b = lv->ListItems.Add(0, "B", "22222222J");
  b->setSubItems(1, "BARRIO, ANA");
  const long darkBlue = RGB(0, 0, 128);
  a->setBold(true);
  a->setForeColor(darkBlue);
  for (int i = 1; i <= 2; ++i) {
    ListSubItem s = a->ListSubItems(i);
    ASSERT_TRUE(s.Valid());
    EXPECT_TRUE(s.setBold(true));
    EXPECT_TRUE(s.setForeColor(darkBlue));
  }
  EXPECT_TRUE(a->Bold());
  EXPECT_EQ(a->ForeColor(), darkBlue);
  EXPECT_TRUE(a->ListSubItems(2).Bold());
  EXPECT_EQ(a->ListSubItems(1).Text(), "ARANA ETXEBERRIA, JON");
  EXPECT_FALSE(b->Bold());
  EXPECT_FALSE(b->ListSubItems(1).Bold());
  EXPECT_EQ(b->ForeColor(), lv->ForeColor());  // unmarked rows keep the list's colour
  EXPECT_FALSE(a->ListSubItems(3).Valid());     // past the last column
  EXPECT_FALSE(a->ListSubItems(3).setBold(true));
  EXPECT_FALSE(a->ListSubItems(0).Valid());

  // Drawn: the marked row in dark blue, the other not; grid lines under the rows; the
  // selection shown without focus only with HideSelection off.
  f.Show();
  b->setSelected(true);
  QTreeWidget* tw = lv->Tree();
  const QRect rowA = tw->visualItemRect(tw->topLevelItem(0)), rowB = tw->visualItemRect(tw->topLevelItem(1));
  const QRgb base = tw->palette().color(QPalette::Base).rgb();
  const QPoint blank(tw->columnViewportPosition(2) + tw->columnWidth(2) / 2, rowB.center().y());  // no text there
  QImage img = Drawn(*lv);
  EXPECT_GT(PixelsOf(img, rowA, ToQColor(darkBlue).rgb()), 0);
  EXPECT_EQ(PixelsOf(img, rowB, ToQColor(darkBlue).rgb()), 0);
  // A column's alignment aligns its cells, not only its heading: the right-aligned amount lies
  // in the right half of its cell, the left-aligned name starts at the left.
  auto mitad = [&](int col, bool derecha) {
    const int x = tw->columnViewportPosition(col), w = tw->columnWidth(col);
    return QRect(derecha ? x + w / 2 : x, rowA.top(), w / 2, rowA.height());
  };
  EXPECT_GT(PixelsOf(img, mitad(2, true), ToQColor(darkBlue).rgb()), 0);
  EXPECT_EQ(PixelsOf(img, mitad(2, false), ToQColor(darkBlue).rgb()), 0);
  EXPECT_GT(PixelsOf(img, mitad(1, false), ToQColor(darkBlue).rgb()), 0);
  const QRect underB(rowB.left(), rowB.bottom(), rowB.width(), 1);
  EXPECT_GT(PixelsOf(img, underB, qRgb(192, 192, 192)), rowB.width() / 2);
  ASSERT_FALSE(tw->hasFocus());
  EXPECT_NE(img.pixel(blank) & 0xFFFFFF, base & 0xFFFFFF);
  lv->setHideSelection(true);
  lv->setGridLines(false);
  img = Drawn(*lv);
  EXPECT_EQ(img.pixel(blank) & 0xFFFFFF, base & 0xFFFFFF);
  EXPECT_EQ(PixelsOf(img, underB, qRgb(192, 192, 192)), 0);
  EXPECT_TRUE(b->Selected());  // hidden, not dropped
}

TEST(ListView, EnsureVisibleScrollsAnItemIntoSightAndLabelEditTouchesOnlyTheItemText) {
  Form f("F_CONSULTAS");
  auto* lv = f.Add<ListView>("Lis", 0);
  lv->Move(0, 0, 4000, 1500);
  lv->ColumnHeaders.Add(0, "", "NIF", 1500);
  lv->ColumnHeaders.Add(0, "", "Nombre", 2000);
  for (int i = 1; i <= 200; ++i) lv->ListItems.Add(0, {}, "Fila " + std::to_string(i))->setSubItems(1, "x");
  f.Show();
  QApplication::processEvents();
  QTreeWidget* tw = lv->Tree();
  QTreeWidgetItem* far = tw->topLevelItem(149);
  ASSERT_FALSE(tw->viewport()->rect().intersects(tw->visualItemRect(far)));
  lv->ListItems.Item(150)->EnsureVisible();
  QApplication::processEvents();
  EXPECT_TRUE(tw->viewport()->rect().contains(tw->visualItemRect(far)));

  // F2 edits the item's own text only with LabelEdit automatic, and never a sub-item.
  auto editors = [&] { return tw->viewport()->findChildren<QLineEdit*>().size(); };
  f.Widget()->activateWindow();
  tw->setFocus();
  tw->setCurrentItem(far, 0);
  relva::test::Key(tw, Qt::Key_F2);
  EXPECT_EQ(editors(), 0);
  lv->setLabelEdit(lvwAutomatic);
  tw->setCurrentItem(far, 1);
  relva::test::Key(tw, Qt::Key_F2);
  EXPECT_EQ(editors(), 0);
  tw->setCurrentItem(far, 0);
  relva::test::Key(tw, Qt::Key_F2);
  EXPECT_EQ(editors(), 1);
}

// Sorting by a column compares its texts as the databases do: case ignored, Spanish order.
TEST(ListView, SortsTextsTheSpanishWay) {
  Form f("F_LISTA");
  auto* lv = f.Add<ListView>("lvw");
  lv->ColumnHeaders.Add(0, "", "Nombre");
  for (const char* n : {"ZUBIRI", "muñoz", "ÁLVAREZ", "MUNOZ", "Oca", "ábalos", "NÚÑEZ"}) lv->ListItems.Add(0, {}, n);
  lv->setSorted(true);
  std::vector<std::string> order;
  for (int i = 1; i <= lv->ListItems.Count(); ++i) order.push_back(lv->ListItems.Item(i)->Text());
  EXPECT_EQ(order, (std::vector<std::string>{"ábalos", "ÁLVAREZ", "MUNOZ", "muñoz", "NÚÑEZ", "Oca", "ZUBIRI"}));
}

TEST(FileList, ListsTheFilesOfItsFolderThatMatchThePattern) {
  QTemporaryDir tmp;
  QDir d(tmp.path());
  for (const char* name : {"b.QRM", "A.qrm", "c.txt", "sin_extension", ".oculto.qrm", "d.bak"})
    ASSERT_TRUE(QFile(d.filePath(name)).open(QIODevice::WriteOnly)) << name;
  ASSERT_TRUE(d.mkdir("carpeta.qrm"));
  Form f("F_ELEGIR");
  auto* files = f.Add<FileList>("Archivo");
  int pathChanges = 0, patternChanges = 0, clicks = 0;
  files->PathChange = [&] { ++pathChanges; };
  files->PatternChange = [&] { ++patternChanges; };
  files->Click = [&] { ++clicks; };
  ASSERT_TRUE(files->setPath(tmp.path().toStdString()));
  EXPECT_EQ(pathChanges, 1);
  auto listed = [&] {
    std::vector<std::string> v;
    for (int i = 0; i < files->ListCount(); ++i) v.push_back(files->List(i));
    return v;
  };
  // "*.*" takes every file, names without a dot too; hidden files and folders never show.
  EXPECT_EQ(listed(), (std::vector<std::string>{"A.qrm", "b.QRM", "c.txt", "d.bak", "sin_extension"}));
  files->setPattern("*.QRM");
  EXPECT_EQ(patternChanges, 1);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A.qrm", "b.QRM"}));
  ASSERT_TRUE(files->SetProperty("Pattern", "*.qrm; *.BAK"));
  EXPECT_EQ(listed(), (std::vector<std::string>{"A.qrm", "b.QRM", "d.bak"}));
  files->setPattern("?.txt");
  EXPECT_EQ(listed(), std::vector<std::string>{"c.txt"});

  // Selecting a file: FileName, Click, and through generic access.
  files->setPattern("*.QRM");
  EXPECT_EQ(files->FileName(), "");
  EXPECT_EQ(files->ListIndex(), -1);
  ASSERT_TRUE(files->setListIndex(1));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(files->FileName(), "b.QRM");
  ASSERT_TRUE(files->setFileName("a.QRM"));
  EXPECT_EQ(files->FileName(), "A.qrm");
  EXPECT_FALSE(files->setFileName("c.txt"));  // not in the list under this pattern
  Value v;
  ASSERT_TRUE(files->GetProperty("FileName", v));
  EXPECT_EQ(v.ToText(), "A.qrm");
  ASSERT_TRUE(files->GetProperty("List", v, {1}));
  EXPECT_EQ(v.ToText(), "b.QRM");
  EXPECT_FALSE(files->GetProperty("List", v, {2}));

  // A new file shows after Refresh; a path that is no folder changes nothing.
  ASSERT_TRUE(QFile(d.filePath("e.QRM")).open(QIODevice::WriteOnly));
  EXPECT_EQ(files->ListCount(), 2);
  files->Refresh();
  EXPECT_EQ(files->ListCount(), 3);
  EXPECT_EQ(files->ListIndex(), -1);
  EXPECT_FALSE(files->setPath(d.filePath("c.txt").toStdString()));
  EXPECT_FALSE(files->SetProperty("Path", "/no/such/folder"));
  EXPECT_EQ(files->Path(), tmp.path().toStdString());
  EXPECT_EQ(pathChanges, 1);
  ASSERT_TRUE(files->setPath(d.filePath("carpeta.qrm").toStdString()));
  EXPECT_EQ(files->ListCount(), 0);
  EXPECT_EQ(pathChanges, 2);
}

// A row added with its sub-items is one insertion the view hears of, and reads like a row whose
// sub-items were set one by one; a sorted list puts it in its place, and a taken key refuses it.
TEST(ListView, RowAddedWholeWithItsSubItems) {
  Form f("F_SELECCION");
  auto* lv = f.Add<ListView>("lst");
  for (const char* h : {"NIF", "Nombre", "Importe"}) lv->ColumnHeaders.Add(0, "", h);
  QAbstractItemModel* m = lv->Tree()->model();
  int insertadas = 0, cambiadas = 0;
  QObject::connect(m, &QAbstractItemModel::rowsInserted, [&] { ++insertadas; });
  QObject::connect(m, &QAbstractItemModel::dataChanged, [&] { ++cambiadas; });
  ListItem* a = lv->ListItems.Add(0, "A", "22222222J", std::vector<std::string_view>{"MUÑOZ", "1.234,50"});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(insertadas, 1);
  EXPECT_EQ(cambiadas, 0);
  EXPECT_EQ(a->Text(), "22222222J");
  EXPECT_EQ(a->SubItems(1), "MUÑOZ");
  EXPECT_EQ(a->ListSubItems(2).Text(), "1.234,50");
  EXPECT_EQ(lv->ListItems.Add(0, "a", "x", std::vector<std::string_view>{}), nullptr);
  lv->setSorted(true);
  lv->ListItems.Add(0, "", "11111111H", std::vector<std::string_view>{"ÁLVAREZ"});
  EXPECT_EQ(lv->ListItems.Item(1)->SubItems(1), "ÁLVAREZ");
  EXPECT_EQ(lv->ListItems.Item(1)->SubItems(2), "");
  EXPECT_EQ(lv->ListItems.Item(2)->Key(), "A");
  EXPECT_EQ(lv->ListItems.Count(), 2);
}
