/*
 * Exercises a window that shows the lines of a text file, after lines added by code, in a text box
 * or in a list. Each test fills an F_MOSTRAR, then loads it or shows it modally, and compares its
 * text, its controls or the PDF it prints. The fixture's temporary directory holds both the input
 * files and the printed PDF. A modal test must queue its script with pushModal before Show, since
 * the script runs while the window is open.
 */
#include "kelt_filing/f_mostrar.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "window_support.h"

namespace fs = std::filesystem;
using namespace kelt_filing;

namespace {
class Viewer : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the directories of two simultaneous runs apart.
    dir_ = fs::temp_directory_path() / ("kelt_mostrar_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ::setenv("RELVA_PRINT_DIR", dir_.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    // Binary mode keeps the line ends exactly as given, and the temporary stream is closed at the
    // end of the statement, so the file is complete before its path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};
}  // namespace

TEST_F(Viewer, ReadsEveryKindOfLineEnd) {
  relva::forms::ScriptedResponder boxes;
  // CR LF, LF and CR line ends, and a Windows-1252 byte (0xF1 is "ñ").
  std::string file = Write("errores.txt", "uno\r\ndos\nespa\xf1" "a\rcuatro\r\n\r\nseis");
  F_MOSTRAR f;
  f.strFichero = file;
  f.Load();
  std::vector<std::string> lines;
  for (const auto& l : f.colMensajes()) lines.push_back(l);
  // CR LF twice after "cuatro" gives one empty line, and "seis" counts although no line end
  // follows it.
  EXPECT_EQ(lines, (std::vector<std::string>{"uno", "dos", "españa", "cuatro", "", "seis"}));
  // The shown text ends every line with CR LF whatever the file used, even the last one.
  EXPECT_EQ(f.strTextoMostrado(), "uno\r\ndos\r\nespaña\r\ncuatro\r\n\r\nseis\r\n");
  EXPECT_TRUE(boxes.calls().empty());

  F_MOSTRAR l;
  l.EstiloLista();
  l.strTitulo = "Errores";
  l.AddMensaje("primera");
  l.strFichero = Write("tres.txt", "a\nb\nc\n");
  l.Load();
  // Load appends the file's lines to those already added, and the line end after "c" opens no
  // fourth line.
  EXPECT_EQ(l.ListaMostrada(), (std::vector<std::string>{"primera", "a", "b", "c"}));
  EXPECT_EQ(l.Formulario()->Caption(), "Errores");
}

TEST_F(Viewer, AddedLinesOnlyAndMissingFile) {
  relva::forms::ScriptedResponder boxes;
  F_MOSTRAR f;
  f.AddMensaje("a");
  f.AddMensaje("b");
  f.Load();
  EXPECT_EQ(f.strTextoMostrado(), "a\r\nb\r\n");

  F_MOSTRAR m;
  m.strFichero = (dir_ / "no_existe.txt").string();
  m.Load();
  EXPECT_EQ(m.strTextoMostrado(), "");
  EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(Viewer, PrintsEveryLineOnTheChosenPrinter) {
  relva::forms::ScriptedResponder boxes;
  F_MOSTRAR f;
  f.strFichero = Write("log.txt", "Registro 1 rechazado\r\nRegistro 2 rechazado\r\n");
  // Shown modally, as its callers do; print from the window and close it.
  relva::forms::ScriptedDialogs dialogs;
  bool maximised = false;
  dialogs.pushModal([&](relva::forms::Form& w) {
    maximised = w.WindowState() == relva::forms::vbMaximized;
    // An ASSERT inside the lambda leaves only the lambda, so the test itself goes on after Show.
    ASSERT_TRUE(w.FindAs<relva::forms::ComboBox>("cboImpresoras")->setText(relva::print::kPdfPrinterName));
    w.FindAs<relva::forms::CommandButton>("cmd")->Press();
  });
  f.Show();
  EXPECT_EQ(dialogs.modals(), std::vector<std::string>{"F_MOSTRAR"});
  EXPECT_TRUE(maximised);
  std::string pdf = relva::print::LastPdfPath();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(fs::path(pdf).parent_path(), dir_);
  std::string txt = (dir_ / "out.txt").string();
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt);
  std::string l1, l2;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_EQ(l1, "Registro 1 rechazado");
  EXPECT_EQ(l2, "Registro 2 rechazado");

  // With no line, printing changes nothing.
  F_MOSTRAR e;
  // Neither a file nor an added line is given, so the last PDF must still be the one printed
  // above.
  e.Load();
  e.Imprimir();
  EXPECT_EQ(relva::print::LastPdfPath(), pdf);
}

TEST_F(Viewer, ResizingFollowsTheWindow) {
  F_MOSTRAR f;
  f.AddMensaje("x");
  f.Load();
  relva::forms::Form* w = f.Formulario();
  relva::forms::Control* lst = w->Find("lstMensajes");
  relva::forms::Control* cmd = w->Find("cmd");
  long lstW = lst->Width(), cmdL = cmd->Left();
  w->setWidth(w->Width() + 1500);
  w->Form_Resize();
  EXPECT_EQ(lst->Width(), lstW + 1500);
  // Measuring the text box against the list's old width also requires both to be equally wide.
  EXPECT_EQ(w->Find("txtMensajes")->Width(), lstW + 1500);
  // The button moves by the whole growth, which keeps its distance from the right edge.
  EXPECT_EQ(cmd->Left(), cmdL + 1500);
}

TEST_F(Viewer, WithoutPrintersListAndButtonAreDisabled) {
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // Turning off the PDF printer leaves the machine's own printers; with one of them the controls
  // would have a reason to be enabled, so the test is skipped.
  if (!relva::print::Printers().empty()) {
    ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    GTEST_SKIP() << "this machine has installed printers";
  }
  F_MOSTRAR f;
  f.AddMensaje("x");
  f.Load();
  // EXPECT rather than ASSERT lets a failing test still reach the line that puts the variable
  // back.
  EXPECT_FALSE(f.Formulario()->Find("cboImpresoras")->Enabled());
  EXPECT_FALSE(f.Formulario()->Find("cmd")->Enabled());
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
}

TEST_F(Viewer, EscClosesTheWindowWhoseOneButtonPrints) {
  // The host shows the print module's error list this way: a keyboard user closes it with Esc.
  relva::forms::ScriptedResponder boxes;
  F_MOSTRAR f;
  f.AddMensaje("GRV 108 No se ha podido imprimir");
  relva::forms::ScriptedDialogs dialogs;
  // Starts as true so that the test fails if the script never gets to the key.
  bool abierta = true;
  dialogs.pushModal([&](relva::forms::Form& w) {
    relva::test::Activate(w);
    ASSERT_TRUE(relva::test::Focus(*w.FindAs<relva::forms::TextBox>("txtMensajes")));
    relva::test::Stroke(nullptr, Qt::Key_Escape);
    // Read straight after the key, so a false value means that Esc itself unloaded the window.
    abierta = w.Loaded();
  });
  f.Show();
  EXPECT_EQ(dialogs.modals(), std::vector<std::string>{"F_MOSTRAR"});
  EXPECT_FALSE(abierta);
  EXPECT_EQ(dialogs.leftOpen(), 0);
  EXPECT_TRUE(boxes.calls().empty());
}

// The print module's error file, as the host shows it: records of 110 characters whose reasons
// run to the end of the line. In the window at its designed size, and at any other, every line is
// read whole: long lines wrap, nothing is left beyond the right edge.
TEST_F(Viewer, LongLinesWrapSoThatNoReasonNeedsScrollingSideways) {
  relva::forms::ScriptedResponder boxes;
  // F_LOG.TXT: 5, 1, 13, 1, 3, 1, 5, 1 and 80 characters, the reason filling its field.
  const std::string reason = "La suma de las retenciones de los perceptores no coincide con la del resumen: 12";
  // The first piece has 19 characters (5 + 1 + 13) and the second 11 (1 + 3 + 1 + 5 + 1); with the
  // 80 of the reason that makes 110.
  const std::string line = "00001 B10000016    " + std::string(" 104 GRV   ") + reason;
  ASSERT_EQ(line.size(), 110u);
  F_MOSTRAR f;
  f.strFichero = Write("errores.txt", line + "\r\n" + line + "\r\n");
  f.strTitulo = "Mostrar Fichero";
  relva::forms::ScriptedDialogs dialogs;
  // Zero is the passing value, so -1 shows that no width was measured.
  int alcance = -1;
  dialogs.pushModal([&](relva::forms::Form& w) {
    for (long ancho : {6045L, 9000L}) {
      // Show opens the window maximised, so it goes back to normal before Move gives it a size.
      w.setWindowState(relva::forms::vbNormal);
      w.Move(0, 0, ancho, 4710);
      w.Form_Resize();
      // Pending resize events are handled first, so the scroll range read below belongs to the new
      // width.
      QApplication::processEvents();
      auto* texto = w.Widget()->findChild<QPlainTextEdit*>();
      ASSERT_NE(texto, nullptr);
      alcance = texto->horizontalScrollBar()->maximum();
      EXPECT_EQ(alcance, 0) << ancho;
      if (ancho == 6045) EXPECT_TRUE(relva::test::Screenshot(w, "mostrar_errores"));
      // The whole of both records is there to read.
      EXPECT_EQ(texto->toPlainText().toStdString(), line + "\n" + line + "\n") << ancho;
    }
  });
  f.Show();
  EXPECT_EQ(dialogs.modals(), std::vector<std::string>{"F_MOSTRAR"});
  EXPECT_EQ(alcance, 0);
  EXPECT_TRUE(boxes.calls().empty());
}
