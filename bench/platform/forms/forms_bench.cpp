// Timed driver for the window paths that grow with the data: filling a grid line by line
// before its spare row, building an error tree by keys, looking controls up by name.
// Each size should take about twice the time of the size before it.

#include <QApplication>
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

void Tree(int nodes) {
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
  std::printf("tree Nodes.Add   %7d nodes %9.1f ms (levels %d)\n", nodes, Ms(t), levels);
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
  for (int n : {5000, 10000, 20000, 40000}) Tree(small ? n / 20 : n);
  for (int n : {250, 500, 1000}) Lookup(small ? n / 10 : n);
  return 0;
}
