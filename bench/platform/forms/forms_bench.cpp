// Timed driver for the window paths that grow with the data: filling a grid line by line
// before its spare row, building an error tree by keys, looking controls up by name.
// Each size should take about twice the time of the size before it; the tree prints its cost a
// node against the smallest size's, whose goal is 1.2 times at most.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_smoke.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/views.h"

using namespace relva::forms;
using Clock = std::chrono::steady_clock;

namespace {
double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void Grid(int rows) {
  Form f("F_LISTA");
  auto* g = f.Add<FlexGrid>("grdLista");
  g->setFixedCols(0);
  g->setCols(6);
  auto t = Clock::now();
  for (int i = 1; i <= rows; ++i)
    g->AddItem(std::to_string(i) + "\t12345678Z\tNombre Apellido\t1.234,56\t01/01/2005\tS", i);
  g->RemoveItem(g->Rows() - 1);
  g->setRow(rows / 2);
  std::printf("grid AddItem     %7d rows  %9.1f ms\n", rows, Ms(t));
}

// One error tree of `nodes` errors under a node each ten, built by keys; its time in ms.
double Tree(int nodes) {
  Form f("F_ARBOL_ERRORES");
  auto* tv = f.Add<TreeView>("tvwErrores");
  auto t = Clock::now();
  tv->Nodes.Add({}, tvwLast, "R", "Declaración");
  for (int i = 0; i < nodes; ++i) {
    std::string parent = "P" + std::to_string(i / 10);
    if (i % 10 == 0) tv->Nodes.Add("R", tvwChild, parent, "Perceptor");
    tv->Nodes.Add(parent, tvwChild, "E" + std::to_string(i), "Error");
  }
  int levels = 0;
  for (int i = 1; i <= tv->Nodes.Count(); ++i) levels += tv->Nodes.Item(i)->Level();
  const double ms = Ms(t);
  if (levels != 2 * nodes + nodes / 10) std::abort();
  return ms;
}

void Lookup(int controls) {
  Form f("F_DECLARANTE");
  for (int i = 0; i < controls; ++i) f.Add<Label>("lbl", i);
  auto t = Clock::now();
  long found = 0;
  for (int round = 0; round < 100; ++round)
    for (int i = 0; i < controls; ++i) found += f.Find("LBL", i) != nullptr;
  std::printf("Find by name     %7d ctrls %9.1f ms (%ld)\n", controls, Ms(t), found);
}
}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const bool small = relva::bench::Smoke();
  for (int n : {5000, 10000, 20000, 40000}) Grid(small ? n / 20 : n);
  // The tree's cost a node stays flat: each size's median of three trees, against the smallest.
  double first = 0, worst = 0;
  for (int n : {5000, 10000, 20000, 40000}) {
    const int nodes = small ? n / 20 : n;
    double t[3] = {Tree(nodes), Tree(nodes), Tree(nodes)};
    std::sort(t, t + 3);
    const double perNode = 1000 * t[1] / nodes;
    if (first == 0) first = perNode;
    worst = std::max(worst, perNode / first);
    std::printf("tree Nodes.Add   %7d nodes %9.1f ms  %6.2f us a node (%.2f times the first size's)\n", nodes, t[1],
                perNode, perNode / first);
  }
  std::printf("tree: cost a node at most %.2f times the smallest size's (goal 1.20)\n", worst);
  relva::bench::Figure("tree view of " + std::to_string(small ? 250 : 5000) + " to " + std::to_string(small ? 2000 : 40000) +
                           " nodes, cost a node / smallest size's",
                       worst, 1.2);
  for (int n : {250, 500, 1000}) Lookup(small ? n / 10 : n);
  return 0;
}
