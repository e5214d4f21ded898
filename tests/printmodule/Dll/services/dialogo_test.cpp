// The parameter dialog, driven as a user would through the scripted dialogs: its rows, what it
// writes into its INI, cancelling, the file chooser, and a window that holds its buttons.
#include <QWidget>
#include <gtest/gtest.h>

#include "comun.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/print/printer.h"

using kestro_printparams::clsGestorParametros;
using kestro_printparams::strFicheroDialogoParametros;
using relva::forms::ComboBox;
using relva::forms::CommandButton;
using relva::forms::Control;
using relva::forms::Form;
using relva::forms::Label;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
using relva::forms::TextBox;

namespace {

// The dialog's INI lies in the program folder of the build; a test keeps what was there.
class Dialogo : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = strFicheroDialogoParametros();
    habia_ = prueba::fs::exists(ini_);
    if (habia_) antes_ = prueba::Leer(ini_);
    prueba::fs::remove(ini_);
  }
  void TearDown() override {
    if (habia_) prueba::Escribir(ini_, antes_);
    else prueba::fs::remove(ini_);
  }
  void Plantilla(const std::vector<std::string>& lineas) {
    prueba::EscribirLineas(dir / "PAR.TXT", lineas);
    ASSERT_TRUE(g.booCargar_FicConfiguracion(dir / "PAR.TXT"));
  }
  std::string ini_, antes_;
  bool habia_ = false;
  prueba::Carpeta dir;
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  clsGestorParametros g;
};

// The control lies wholly inside its parent, in twips and in the widgets themselves.
void Dentro(const Form& f, const Control& c) {
  EXPECT_GE(c.Top(), 0) << c.Name();
  EXPECT_GE(c.Left(), 0) << c.Name();
  EXPECT_LE(c.Top() + c.Height(), f.ScaleHeight()) << c.Name();
  EXPECT_LE(c.Left() + c.Width(), f.ScaleWidth()) << c.Name();
  QWidget* w = c.Widget();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << c.Name();
}

TEST_F(Dialogo, RowsOfTheShippedTemplateAreWrittenIntoTheDialogsIni) {
  ASSERT_TRUE(g.booCargar_FicConfiguracion(prueba::Prn("PAR_ENTRADA.TXT")));
  std::vector<std::string> etiquetas;
  dialogos.pushModal([&](Form& f) {
    EXPECT_EQ(f.Caption(), "Cargar Parámetros");
    for (const char* n : {"lblEntradaTexto", "txtEntradaParametro", "cboLista", "cmdEscogerFichero"})
      EXPECT_FALSE(f.Find(n, 0)->Visible()) << n;
    for (int i = 1; i <= 10; ++i) {
      auto* l = f.FindAs<Label>("lblEntradaTexto", i);
      ASSERT_NE(l, nullptr) << i;
      etiquetas.push_back(l->Caption());
      EXPECT_EQ(l->Top(), 200 + 500 * (i - 1) + 50);
    }
    // Data, error and Internet files have a file chooser; the printer row is a list.
    for (int i : {1, 2, 3}) EXPECT_NE(f.Find("cmdEscogerFichero", i), nullptr) << i;
    EXPECT_EQ(f.Find("cmdEscogerFichero", 4), nullptr);
    auto* impresoras = f.FindAs<ComboBox>("cboLista", 5);
    ASSERT_NE(impresoras, nullptr);
    EXPECT_EQ(impresoras->Tag(), "IMPRESORA");
    EXPECT_EQ(impresoras->ListCount(), static_cast<int>(relva::print::Printers().size()));
    EXPECT_EQ(f.Find("txtEntradaParametro", 5), nullptr);
    EXPECT_EQ(f.FindAs<TextBox>("txtEntradaParametro", 1)->Tag(), "F_DATOS");
    // Tab order: label, box, chooser of a row, then the next row.
    EXPECT_EQ(f.Find("txtEntradaParametro", 1)->TabIndex() + 1, f.Find("cmdEscogerFichero", 1)->TabIndex());
    EXPECT_LT(f.Find("cmdEscogerFichero", 1)->TabIndex(), f.Find("lblEntradaTexto", 2)->TabIndex());
    f.FindAs<TextBox>("txtEntradaParametro", 1)->setText("/trabajo/DATOS.TXT");
    f.FindAs<TextBox>("txtEntradaParametro", 2)->setText("/trabajo/ERRORES.TXT");
    f.FindAs<TextBox>("txtEntradaParametro", 4)->setText("E");
    impresoras->setText("Oficina");
    EXPECT_TRUE(f.FindAs<CommandButton>("cmdAceptar")->Default());
    f.FindAs<CommandButton>("cmdAceptar")->Press();
  });
  bool aceptado = false;
  ASSERT_TRUE(g.booCargar_FicParametros("", aceptado)) << prueba::Cajas(cajas);
  EXPECT_EQ(dialogos.leftOpen(), 0);
  EXPECT_TRUE(aceptado);
  EXPECT_EQ(g.strFicheroParametros(), ini_);
  EXPECT_EQ(etiquetas.front(), "FICHERODATOS:");
  EXPECT_EQ(etiquetas.back(), "UNIDAD:");
  EXPECT_EQ(g.strParametro("F_DATOS"), "/trabajo/DATOS.TXT");
  EXPECT_EQ(g.strParametro("IDIOMA"), "E");
  EXPECT_EQ(g.strParametro("IMPRESORA"), "Oficina");
  // An emptied row is written empty and reads back as the template's default.
  EXPECT_EQ(g.strParametro("COP_INT"), "1");
  std::string texto = prueba::Leer(ini_);
  for (const char* linea : {"[Parametros]\r\n", "FICHERODATOS=/trabajo/DATOS.TXT\r\n", "IDIOMA=E\r\n",
                            "IMPRESORA=Oficina\r\n", "COPIASINTERESADO=\r\n", "UNIDAD=\r\n"})
    EXPECT_NE(texto.find(linea), std::string::npos) << linea << texto;
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // The next run starts from the values last accepted, now in Basque.
  dialogos.pushModal([&](Form& f) {
    EXPECT_EQ(f.Caption(), "Parametroak kargatu");
    EXPECT_EQ(f.FindAs<CommandButton>("cmdAceptar")->Caption(), "&Onartu");
    EXPECT_EQ(f.FindAs<CommandButton>("cmdCancelar")->Caption(), "&Utzi");
    // Its boxes' buttons and its file dialog follow its captions' language.
    EXPECT_EQ(relva::forms::PlatformLanguage(), "E");
    EXPECT_EQ(f.FindAs<TextBox>("txtEntradaParametro", 1)->Text(), "/trabajo/DATOS.TXT");
    EXPECT_EQ(f.FindAs<ComboBox>("cboLista", 5)->Text(), "Oficina");
    f.FindAs<TextBox>("txtEntradaParametro", 1)->setText("/otro/DATOS.TXT");
    f.FindAs<CommandButton>("cmdCancelar")->Press();
  });
  ASSERT_TRUE(g.booCargar_FicParametros("", aceptado));
  relva::forms::SetPlatformLanguage("C");
  // Cancelled: nothing written, the values still read from the dialog's INI.
  EXPECT_FALSE(aceptado);
  EXPECT_EQ(g.strParametro("F_DATOS"), "/trabajo/DATOS.TXT");
  EXPECT_EQ(prueba::Leer(ini_), texto);
}

TEST_F(Dialogo, ClosingTheWindowOrCancellingAtTheFirstRunGivesTheDefaults) {
  Plantilla({"S|TXT|P|A|UNO|1||defecto|TXT"});
  dialogos.pushModal([](Form& f) { f.Widget()->close(); });
  bool aceptado = true;
  ASSERT_TRUE(g.booCargar_FicParametros("", aceptado));
  EXPECT_FALSE(aceptado);
  EXPECT_EQ(g.strParametro("UNO"), "defecto");
  EXPECT_FALSE(prueba::fs::exists(ini_));
}

TEST_F(Dialogo, ButtonsLieInsideTheWindowForOneAndTwelveRows) {
  for (int filas : {0, 1, 2, 12}) {
    std::vector<std::string> lineas;
    for (int i = 1; i <= filas; ++i) lineas.push_back("N|TXT|P|CLAVE" + std::to_string(i) + "|P" + std::to_string(i) + "|" + std::to_string(i) + "||d|TXT");
    lineas.push_back("N|TXT|P|OCULTA|OCULTA|99||d|");  // no input kind: no row
    Plantilla(lineas);
    dialogos.pushModal([&](Form& f) {
      for (const char* b : {"cmdAceptar", "cmdCancelar"}) Dentro(f, *f.Find(b));
      for (int i = 1; i <= filas; ++i) {
        Dentro(f, *f.Find("lblEntradaTexto", i));
        Dentro(f, *f.Find("txtEntradaParametro", i));
      }
      EXPECT_EQ(f.Find("lblEntradaTexto", filas + 1), nullptr);
      auto* a = f.Find("cmdAceptar");
      auto* c = f.Find("cmdCancelar");
      EXPECT_LE(a->Top() + a->Height(), c->Top()) << filas;  // one above the other
      // Where the rows leave room, the window is as designed: 500 a row and 700.
      if (filas >= 2) {
        EXPECT_EQ(f.Height(), 500 * filas + 700) << filas;
      }
      f.FindAs<CommandButton>("cmdAceptar")->Press();
    });
    bool aceptado = false;
    ASSERT_TRUE(g.booCargar_FicParametros("", aceptado)) << filas;
    EXPECT_TRUE(aceptado) << filas;
    prueba::fs::remove(ini_);
  }
}

TEST_F(Dialogo, DefaultsShownOnRequestAndTheFileChooser) {
  Plantilla({"S|TXT|P|DATOS|F_DATOS|1||/defecto/DATOS.TXT|SFC", "N|TXT|P|IMPR|IMPR|2||$(PRINTER)|PRI",
             "N|TXT|P|OTRO|OTRO|3||$(PRINTER)|SFC"});
  dialogos.pushFile(std::string("/elegido/DATOS.TXT"));
  dialogos.pushFile(std::nullopt);
  dialogos.pushModal([&](Form& f) {
    auto* datos = f.FindAs<TextBox>("txtEntradaParametro", 1);
    EXPECT_EQ(datos->Text(), "/defecto/DATOS.TXT");
    // The printer marker of a file row shows as it stands; a printer row shows its stored text.
    EXPECT_EQ(f.FindAs<TextBox>("txtEntradaParametro", 3)->Text(), "$(PRINTER)");
    EXPECT_EQ(f.FindAs<ComboBox>("cboLista", 2)->Text(), "");
    f.FindAs<CommandButton>("cmdEscogerFichero", 1)->Press();
    EXPECT_EQ(datos->Text(), "/elegido/DATOS.TXT");
    f.FindAs<CommandButton>("cmdEscogerFichero", 1)->Press();  // cancelled: unchanged
    EXPECT_EQ(datos->Text(), "/elegido/DATOS.TXT");
    f.FindAs<CommandButton>("cmdAceptar")->Press();
  });
  bool aceptado = false;
  ASSERT_TRUE(g.booCargar_FicParametros("", aceptado, true));
  ASSERT_EQ(dialogos.files().size(), 2u);
  EXPECT_EQ(dialogos.files()[0].title, "Seleccione un Archivo");
  EXPECT_EQ(dialogos.files()[0].filter, "*.*");
  EXPECT_EQ(g.strParametro("F_DATOS"), "/elegido/DATOS.TXT");
  // The printer row was left empty: its default, the marker, is expanded when the values are read.
  EXPECT_EQ(g.strParametro("IMPR"), relva::print::Printer().DeviceName());
}

}  // namespace
