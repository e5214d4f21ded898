/*
 * Checks the window that shows the error groups as a tree and prints them. A test fills a message
 * table and a model, hands both to the form and calls Load, which builds the tree and a flat list
 * of nodes with their levels. Printing works from that list, so the print tests compute the
 * expected lines from it and compare them with the text read back from the PDF. MostrarVentana is
 * also driven from the model, with a scripted modal dialog standing in for the user.
 */
#include "kelt_filing/f_arbol_errores.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_msg.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"

namespace fs = std::filesystem;
using namespace kelt_filing;
using relva::forms::ScriptedResponder;

namespace {

// These are the texts the form and the pruning look up; a missing one would raise a box and break
// the checks that no box appeared.
void FillMessages(clsGesMSG& m) {
  m.AgregarMensaje("M_LISTA_ERRORES", "Lista de errores", "Akatsen zerrenda");
  m.AgregarMensaje("M_CARGA_ERRORES", "Cargando", "Kargatzen");
  m.AgregarMensaje("M_GENERANDO_INFORME", "Generando", "Sortzen");
  m.AgregarMensaje("M_ESPERE", "Espere", "Itxaron");
  m.AgregarMensaje("M_CANCELAR", "Cancelar", "Utzi");
  m.AgregarMensaje("M_SALIR", "Salir", "Irten");
}

// Gives each print test a directory of its own for the PDF and the text extracted from it, and
// removes it afterwards.
class PrintDir : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("kelt_arbol_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ::setenv("RELVA_PRINT_DIR", dir_.c_str(), 1);
    // Imprimir prints to the current printer, so the PDF printer has to be selected before a test
    // runs.
    relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The printed pages read back by pdftotext, each a list of lines without trailing blanks.
  std::vector<std::vector<std::string>> Pages() {
    std::string pdf = relva::print::LastPdfPath();
    EXPECT_FALSE(pdf.empty());
    fs::path txt = dir_ / "out.txt";
    // The -layout option keeps the column positions of the page, which the header checks depend
    // on. The quotes are needed for paths with blanks.
    std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(txt);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    // A form feed ends each page in the extracted text. For 'a\fb\f' the loop takes 'a' from 0,
    // then 'b' from 2, and stops at 4, the length, so the last form feed adds no empty page.
    while (start < all.size()) {
      std::size_t ff = all.find('\f', start);
      std::string page = all.substr(start, ff == std::string::npos ? std::string::npos : ff - start);
      std::vector<std::string> lines;
      std::istringstream ls(page);
      std::string l;
      while (std::getline(ls, l)) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        lines.push_back(l);
      }
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      // Trailing blank lines are already gone here, so a page holding only blanks is left out of
      // the result.
      if (!lines.empty()) pages.push_back(lines);
      if (ff == std::string::npos) break;
      start = ff + 1;
    }
    return pages;
  }

  fs::path dir_;
};

// Brings an expected line to the form Pages() returns, where trailing blanks are cut.
std::string RTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

TEST(F_ARBOL_ERRORES, BuildsTheTreeFromTheModel) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  a.AgregarGrupo("Declarante: 12345678Z", "D1", "", true, "INFORMATIVO");
  a.AgregarGrupo("Perceptor 1", "K_1", "D1", false, "GRUPO");
  a.AgregarGrupo("Otro", "K_2", "D1", true, "otro");
  a.booAgregarError("D1", "El declarante no tiene perceptores", "", "");
  a.booAgregarError("K_1", "NIF incorrecto", "NIF", "12345678A");
  a.booAgregarError("K_1", "", "", "");  // blank: no node
  a.booAgregarError("K_2", "", "", "sólo valor");

  F_ARBOL_ERRORES f;
  f.objGestorMensajes = &m;
  // The messages and the groups must be in place before Load, which takes the captions and the
  // tree from them.
  f.colErrores = a.colErroresCompartida();
  f.Load();
  EXPECT_TRUE(boxes.calls().empty());
  relva::forms::Form* w = f.Formulario();
  EXPECT_EQ(w->Caption(), "Lista de errores");
  EXPECT_EQ(w->FindAs<relva::forms::CommandButton>("cmd", 4)->Caption(), "Salir");
  auto* arbol = w->FindAs<relva::forms::TreeView>("Arbol");
  QTreeWidget* t = arbol->Tree();
  ASSERT_EQ(t->topLevelItemCount(), 1);
  QTreeWidgetItem* root = t->topLevelItem(0);
  EXPECT_EQ(root->text(0).toStdString(), "Declarante: 12345678Z");
  EXPECT_TRUE(root->isExpanded());
  ASSERT_EQ(root->childCount(), 3);
  // A group's own errors come before its child groups: the item is child 0, and K_1 and K_2 follow
  // in the order they were added.
  EXPECT_EQ(root->child(0)->text(0).toStdString(), "El declarante no tiene perceptores");
  QTreeWidgetItem* k1 = root->child(1);
  EXPECT_EQ(k1->text(0).toStdString(), "Perceptor 1");
  EXPECT_FALSE(k1->isExpanded());
  ASSERT_EQ(k1->childCount(), 1);
  // The node text is built as field, colon, description and quoted value. An empty part is left
  // out with its punctuation, so the item holding only a value shows just the quoted value.
  EXPECT_EQ(k1->child(0)->text(0).toStdString(), "NIF: NIF incorrecto '12345678A'");
  EXPECT_EQ(root->child(2)->child(0)->text(0).toStdString(), "'sólo valor'");

  // Nodos lists the tree depth first, each node straight after its parent and one level deeper;
  // the printout relies on this order.
  std::vector<std::pair<int, std::string>> nodos;
  for (const auto& n : f.Nodos()) nodos.push_back({n.nivel, n.texto});
  std::vector<std::pair<int, std::string>> expected = {{0, "Declarante: 12345678Z"},
                                                       {1, "El declarante no tiene perceptores"},
                                                       {1, "Perceptor 1"},
                                                       {2, "NIF: NIF incorrecto '12345678A'"},
                                                       {1, "Otro"},
                                                       {2, "'sólo valor'"}};
  EXPECT_EQ(nodos, expected);
  // Images: root "INFORMATIVO" 3, items 1, child "GRUPO" 2, a child of another type keeps 2.
  std::vector<long long> images;
  // Nodes counts from 1 and follows the same depth-first order as Nodos.
  for (int i = 1; i <= arbol->Nodes.Count(); ++i) images.push_back(arbol->Nodes.Item(i)->Image().Int());
  EXPECT_EQ(images, (std::vector<long long>{3, 1, 2, 1, 2, 1}));
  // The printer list holds the PDF printer at least, so printing is possible.
  EXPECT_GE(w->FindAs<relva::forms::ComboBox>("cboImpresoras")->ListCount(), 1);
  EXPECT_TRUE(w->Find("cmdImprimir")->Enabled());
}

TEST(F_ARBOL_ERRORES, ShowsAtMost1000Groups) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  for (int i = 1; i <= 1200; ++i) {
    a.AgregarGrupo("Declarante " + std::to_string(i), "D" + std::to_string(i), "", true, "INFORMATIVO");
    a.booAgregarError("D" + std::to_string(i), "e", "", "");  // stops at the 500 limit
  }
  EXPECT_TRUE(a.booDemasiadosErrores());
  F_ARBOL_ERRORES f;
  f.objGestorMensajes = &m;
  f.colErrores = a.colErroresCompartida();
  f.Load();
  QTreeWidget* t = f.Formulario()->FindAs<relva::forms::TreeView>("Arbol")->Tree();
  EXPECT_EQ(t->topLevelItemCount(), 1000);
  // The progress maximum counts all 1200 groups, not just the 1000 that are shown.
  EXPECT_EQ(f.lngMaximoProgreso(), 1200);
  // Each group gets one error until the limit of 500, so index 499 (D500) has the last stored one
  // and index 500 (D501) has none.
  EXPECT_EQ(t->topLevelItem(499)->childCount(), 1);
  EXPECT_EQ(t->topLevelItem(500)->childCount(), 0);
}

TEST(F_ARBOL_ERRORES, MostrarVentanaPrunesAndShowsModally) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  a.MostrarVentana(&m, true);  // no groups: nothing shown
  a.AgregarGrupo("Con error", "A", "", true, "INFORMATIVO");
  a.AgregarGrupo("Vacio", "B", "A", true, "GRUPO");
  a.booAgregarError("A", "x", "", "");
  // Starting at -1 makes the checks below fail if the scripted dialog never runs.
  int roots = -1, children = -1;
  relva::forms::ScriptedDialogs dialogs;
  // The tree is read while the window is up, and pressing the exit button then closes it so that
  // MostrarVentana can return.
  dialogs.pushModal([&](relva::forms::Form& w) {
    QTreeWidget* t = w.FindAs<relva::forms::TreeView>("Arbol")->Tree();
    roots = t->topLevelItemCount();
    children = t->topLevelItem(0)->childCount();
    w.FindAs<relva::forms::CommandButton>("cmd", 4)->Press();
  });
  a.MostrarVentana(&m, true);
  EXPECT_EQ(dialogs.modals(), std::vector<std::string>{"F_ARBOL_ERRORES"});
  EXPECT_EQ(dialogs.leftOpen(), 0);
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(children, 1);  // the empty group was pruned; the item stays
  EXPECT_EQ(a.colErrores().Count(), 1u);  // the model keeps its (pruned) content
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(PrintDir, PrintoutWrapsPagesAndHeadsEveryPage) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  a.lngNumeroMaximoErrores(1000);
  a.strModelo("180");
  std::string largo = "El valor del campo no es correcto y debe corregirse antes de presentar la declaración "
                      "porque el importe no cuadra con la suma de los perceptores declarados";
  for (int d = 1; d <= 12; ++d) {
    std::string k = "D" + std::to_string(d);
    a.AgregarGrupo("Declarante: " + k, k, "", true, "INFORMATIVO");
    a.AgregarGrupo("Perceptor", k + "_1", k, true, "GRUPO");
    for (int i = 0; i < 5; ++i) a.booAgregarError(k + "_1", largo, "IMPORTE", std::to_string(i));
  }
  F_ARBOL_ERRORES f;
  f.objGestorMensajes = &m;
  f.colErrores = a.colErroresCompartida();
  f.strModelo("180");
  f.Load();
  f.Imprimir();
  EXPECT_TRUE(boxes.calls().empty());

  std::vector<std::string> body = listado::LineasCuerpo(f.Nodos());
  // 12 roots with one child group and 5 errors each make 84 nodes, so the body passes the 78 lines
  // of one page and the page break is exercised.
  ASSERT_GT(body.size(), 78u);
  std::size_t pages = listado::NumeroPaginas(body.size());
  auto printed = Pages();
  ASSERT_EQ(printed.size(), pages);
  // Each long text has to be wrapped to at most 110 characters, counted by relva::sys::Len and not
  // in bytes, since the texts hold accented letters.
  for (const auto& l : body) EXPECT_LE(relva::sys::Len(l), 110u);

  std::size_t next = 0;
  for (std::size_t p = 0; p < printed.size(); ++p) {
    const auto& page = printed[p];
    ASSERT_GE(page.size(), 7u);
    // Header: underscores, blank, date, caption and time, page, model, underscores.
    // The 125-column rules run to the edge of the printable width (118 columns of A4 portrait).
    EXPECT_EQ(page[0], std::string(page[0].size(), '_')) << p;
    EXPECT_GE(page[0].size(), 118u);
    EXPECT_EQ(page[1], "");
    EXPECT_EQ(page[2].substr(0, 96), std::string(91, ' ') + "Fecha");
    // The label ends at column 96, which leaves 11 characters for the blank and the date.
    EXPECT_EQ(page[2].size(), 107u);
    EXPECT_EQ(page[3].substr(0, 21), "     Lista de errores");
    EXPECT_EQ(page[3].substr(90, 7), "  Hora ");
    EXPECT_EQ(page[4], std::string(90, ' ') + "Página " + std::to_string(p + 1) + "/" + std::to_string(pages));
    EXPECT_EQ(page[5], std::string(90, ' ') + "Modelo 180");
    EXPECT_EQ(page[6], page[0]);
    // Body: the page's lines, in order (pdftotext drops the trailing blanks and the last blank line).
    std::size_t n = std::min<std::size_t>(78, body.size() - next);
    std::vector<std::string> want;
    for (std::size_t i = 0; i < n; ++i) want.push_back(RTrim(body[next + i]));
    while (!want.empty() && want.back().empty()) want.pop_back();
    // Indexes 0 to 6 are the header checked above and index 7 separates it from the body, so the
    // body starts at 8.
    std::vector<std::string> got(page.begin() + 8, page.end());
    EXPECT_EQ(got, want) << "page " << p + 1;
    next += n;
  }
}

TEST_F(PrintDir, PrintoutInBasqueAndTruncatedAt5000Nodes) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  m.strIdioma("E");
  clsArbolErrores a;
  // The default limit of 500 would drop most of the 6000 errors and the list would never reach the
  // 5000 nodes where printing cuts off.
  a.lngNumeroMaximoErrores(6000);
  for (int d = 1; d <= 10; ++d) {
    std::string k = "D" + std::to_string(d);
    a.AgregarGrupo("Aitorra " + k, k, "", true, "INFORMATIVO");
    for (int i = 0; i < 600; ++i) a.booAgregarError(k, "akatsa " + std::to_string(i), "", "");
  }
  F_ARBOL_ERRORES f;
  f.objGestorMensajes = &m;
  f.colErrores = a.colErroresCompartida();
  f.strModelo("180");
  f.Load();
  // 10 roots and 6000 items. The form keeps them all; the cut at 5000 applies only to the
  // printout.
  ASSERT_EQ(f.Nodos().size(), 6010u);
  f.Imprimir();
  auto printed = Pages();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed[0][0], std::string(printed[0][0].size(), '_'));
  // The header labels are right-aligned in six columns from column 90, in Basque as in Spanish, so
  // the values after them start in the same place.
  EXPECT_EQ(printed[0][2].substr(90, 6), "  Data");
  EXPECT_EQ(printed[0][3].substr(0, 21), "     Akatsen zerrenda");
  EXPECT_EQ(printed[0][3].substr(90, 6), " Ordua");
  EXPECT_EQ(printed[0][5].substr(90), "Eredua 180");
  EXPECT_EQ(printed.back().back(), listado::kLineaTruncado);
  // 5000 nodes, the 8 blank lines before roots 2 to 9, and the truncation line.
  EXPECT_EQ(printed.size(), listado::NumeroPaginas(5000 + 8 + 1));
  EXPECT_EQ(printed[0][4].substr(90), " Orria 1/" + std::to_string(printed.size()));
}

TEST(F_ARBOL_ERRORES, WithoutPrintersThePrintButtonIsDisabled) {
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // The variable takes away only the PDF printer, so the test means something only where no other
  // printer is installed.
  if (!relva::print::Printers().empty()) {
    ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    GTEST_SKIP() << "this machine has installed printers";
  }
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  a.AgregarGrupo("G", "G", "", true, "ERROR");
  a.booAgregarError("G", "x", "", "");
  F_ARBOL_ERRORES f;
  f.objGestorMensajes = &m;
  f.colErrores = a.colErroresCompartida();
  f.Load();
  EXPECT_EQ(f.Formulario()->FindAs<relva::forms::ComboBox>("cboImpresoras")->ListCount(), 0);
  // An empty printer list disables the button, and the direct call to Imprimir below must also
  // return without a box.
  EXPECT_FALSE(f.Formulario()->Find("cmdImprimir")->Enabled());
  f.Imprimir();  // nothing to print on: nothing happens
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  EXPECT_TRUE(boxes.calls().empty());
}
