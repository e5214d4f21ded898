// The viewer of the log of rejected records, printed and read back; and the field dialog.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "banco.h"
#include "kelt_import/f_mod_campo.h"
#include "kelt_import/f_mostrar.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "window_support.h"

using namespace prueba;
namespace rf = relva::forms;
namespace fs = std::filesystem;

// For each language one rejected record is put in the log, and the viewer is opened from the
// assistant's button. The queued handler notes in locals what the form shows and prints it to a
// PDF, and the checks follow once the modal form has closed.
TEST(Visor, ElLogDeRechazadosSeMuestraYSeImprime) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    rf::ScriptedResponder cajas;
    Banco b(idioma);
    ::setenv("RELVA_PRINT_DIR", b.raiz.c_str(), 1);
    const std::string perdido = Perceptor("22222222J", "33333333P", "SIN DECLARANTE DELANTE");
    auto w = b.Asistente(b.Escribir("datos.txt", Fichero({perdido, "RESTO"})));
    // The import has to run first: the button that opens the log is checked as enabled only after
    // it, and the rest of the test depends on that button.
    w->cmd[1]->Press();
    ASSERT_TRUE(w->cmd[3]->Enabled());
    rf::ScriptedDialogs dialogos;
    std::string mostrado;
    int puntero = -1;
    bool maximizada = false;
    // The handler must be queued before the press below, which opens the modal form and runs it.
    // The ASSERT inside it leaves only the lambda, so the test body still goes on to its own
    // checks.
    dialogos.pushModal([&](rf::Form& f) {
      mostrado = f.FindAs<rf::TextBox>("txtMensajes")->Text();
      puntero = rf::MousePointer();
      maximizada = f.WindowState() == rf::vbMaximized;
      // The maximized state is noted before this line undoes it. The fixed size and the direct
      // Form_Resize lay the form out for the capture.
      f.setWindowState(rf::vbNormal);
      f.Move(0, 0, 11400, 6000);
      f.Form_Resize();
      relva::test::Screenshot(f, std::string("importacion-rechazados-") + (std::string(idioma) == "E" ? "eu" : "es"));
      ASSERT_TRUE(f.FindAs<rf::ComboBox>("cboImpresoras")->setText(relva::print::kPdfPrinterName));
      f.FindAs<rf::CommandButton>("cmd")->Press();
    });
    w->cmd[3]->Press();
    EXPECT_EQ(dialogos.modals(), std::vector<std::string>{"F_MOSTRAR"});
    EXPECT_TRUE(cajas.calls().empty());
    // The pointer is the arrow while the user reads.
    EXPECT_EQ(puntero, rf::vbDefault);
    EXPECT_TRUE(maximizada);
    // The record number fills seven columns and two blanks follow it. The two characters added to
    // the length below take in the CR LF that ends the line.
    const std::string primera = "      1  " + perdido;
    EXPECT_EQ(mostrado.substr(0, primera.size() + 2), primera + "\r\n");

    // The printout, read back by pdftotext.
    const std::string pdf = relva::print::LastPdfPath();
    ASSERT_FALSE(pdf.empty());
    const std::string txt = (b.raiz / "log.txt").string();
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    std::vector<std::string> leidas;
    std::ifstream in(txt);
    for (std::string l; std::getline(in, l);) leidas.push_back(l);
    // The lines are wider than the page: their beginnings are compared, blanks collapsed.
    auto normal = [](const std::string& t) {
      // A blank is kept only after a non-blank, so leading blanks go and runs shrink to one: "   1
      // AB" gives "1 AB". One trailing blank can stay.
      std::string r;
      for (char c : t)
        if (c != ' ' || (!r.empty() && r.back() != ' ')) r += c;
      return r;
    };
    ASSERT_GE(leidas.size(), 3u);
    EXPECT_EQ(normal(leidas[0]).substr(0, 40), normal("1  " + perdido).substr(0, 40));
    EXPECT_EQ(normal(leidas[1]), "");
    EXPECT_EQ(normal(leidas[2]).substr(0, 30), normal("* " + b.gestor->strMensaje("M_ERROR_ASOCIAR")).substr(0, 30));
    ::unsetenv("RELVA_PRINT_DIR");
  }
}

TEST(Visor, SinImpresorasYSinLog) {
  rf::ScriptedResponder cajas;
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  Banco b;
  kelt_import::F_MOSTRAR v;
  v.strFichero = (b.raiz / "Importacion.Log").string();
  // The hourglass is set first so that the arrow seen after Load proves that Load itself put it
  // back.
  rf::SetMousePointer(rf::vbHourglass);
  v.Load();
  EXPECT_EQ(rf::MousePointer(), rf::vbDefault);
  rf::Form& f = *v.Formulario();
  EXPECT_EQ(f.FindAs<rf::TextBox>("txtMensajes")->Text(), "");
  // Other printers may still be listed, so the disabled controls are checked only when the list is
  // empty.
  if (relva::print::Printers().empty()) {
    EXPECT_FALSE(f.Find("cboImpresoras")->Enabled());
    EXPECT_FALSE(f.Find("cmd")->Enabled());
  }
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Visor, ElDialogoDeLaPosicionDeUnCampo) {
  for (const char* idioma : {"C", "E"}) {
    rf::ScriptedResponder cajas;
    Banco b(idioma);
    kelt_import::F_MOD_CAMPO d;
    d.objGestorImportacion = b.gestor.get();
    // A modeless form returns at once, so the test can go on to use its controls.
    d.Show(rf::vbModeless);
    EXPECT_EQ(d.lbl[2]->Caption(), b.gestor->strMensaje("M_POSICION_INICIAL"));
    EXPECT_EQ(d.cmd[0]->Caption(), b.gestor->strMensaje("M_ACEPTAR"));
    EXPECT_EQ(d.lblDato[0]->Caption(), "Descripción del registro");
    relva::test::Screenshot(d, std::string("importacion-campo-") + (std::string(idioma) == "E" ? "eu" : "es"));
    // Leading digits are kept and the rest is dropped, so "12abc" leaves "12"; with no digits at
    // the front the box shows "0".
    const struct {
      const char* escrito;
      const char* queda;
    } casos[] = {{"12abc", "12"}, {"", "0"}, {"abc", "0"}, {" 7 ", "7"}};
    for (const auto& c : casos) {
      d.txt[0]->setText(c.escrito);
      d.txt[0]->LostFocus();
      EXPECT_EQ(d.txt[0]->Text(), c.queda) << c.escrito;
    }
    // The buttons do nothing.
    d.cmd[0]->Press();
    EXPECT_TRUE(d.Loaded());
    d.Unload();
    // Unload drops the pointer to the manager, which b still owns.
    EXPECT_EQ(d.objGestorImportacion, nullptr);
    EXPECT_TRUE(cajas.calls().empty());
  }
}
