/*
 * Takes the start-up window through two rounds with one screen manager and one pointer: obtained
 * hidden, given its texts, shown and unloaded, then obtained again with other texts. The title,
 * application and tax year are plain fields filled in before Show, and the labels are compared
 * before and after it because loading replaces their design texts. A scripted responder records
 * message boxes for the whole test, and the last check requires that there were none.
 */
#include "kelt_screens/f_inicio.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"

namespace ks = kelt_screens;

namespace {

TEST(StartUpWindow, ShowsTitleApplicationYearAndTheStepUnderWay) {
  relva::forms::ScriptedResponder cajas;
  ks::clsGestorPantallas g;
  std::unique_ptr<ks::F_INICIO> f;
  g.ObtenerPantallaInicio(f);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->Visible());  // created, not shown
  EXPECT_EQ(f->strCaption, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(f->lblAplicacion->Caption(), "APLICACION");  // the design texts until it loads
  EXPECT_EQ(f->lblMensaje->Caption(), "Mensaje ...");
  EXPECT_EQ(f->BorderStyle(), relva::forms::vbBSNone);
  EXPECT_FALSE(f->ControlBox());
  EXPECT_FALSE(f->ShowInTaskbar());
  EXPECT_EQ(f->Width(), 4395);
  EXPECT_EQ(f->Height(), 4905);
  EXPECT_EQ(f->lblCaption->Font().size, 18);
  EXPECT_EQ(f->lblAplicacion->Font().name, "Arial");
  EXPECT_EQ(f->lblAplicacion->Font().size, 14.25);
  EXPECT_EQ(f->lblCaption->BackStyle(), 0);
  EXPECT_EQ(f->lblCaption->Alignment(), relva::forms::vbCenter);
  // The picture is ours, beside the library, and it loads.
  EXPECT_TRUE(std::filesystem::exists(ks::F_INICIO::strRutaImagen())) << ks::F_INICIO::strRutaImagen();
  EXPECT_EQ(f->Image1->Picture(), ks::F_INICIO::strRutaImagen());

  f->strAplicacion = "Retenciones e ingresos a cuenta";
  f->strEjercicio = "Modelo 180 - 2005";
  f->Show();
  QApplication::processEvents();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->lblCaption->Caption(), "Oldaneko Deze Zavezuza");
  EXPECT_EQ(f->lblAplicacion->Caption(), "Retenciones e ingresos a cuenta\r\nModelo 180 - 2005");
  EXPECT_EQ(f->lblMensaje->Caption(), "Iniciando Aplicación ...");
  // Centred on the screen: half of what remains once the form's own width is taken off, with both
  // measures in the same unit.
  EXPECT_EQ(f->Left(), (relva::forms::ScreenWidth() - f->Width()) / 2);
  EXPECT_EQ(f->Top(), (relva::forms::ScreenHeight() - f->Height()) / 2);
  f->strMensaje("Cargando el gestor de objetos");
  // strMensaje adds the space and the three dots itself, so a caller passes the bare step text.
  EXPECT_EQ(f->lblMensaje->Caption(), "Cargando el gestor de objetos ...");
  // Unloading leaves the object in the caller's unique_ptr, which is why Loaded can still be asked
  // and the same pointer handed over again below.
  f->Descargar();
  EXPECT_FALSE(f->Loaded());

  // Another title, and an empty tax year: the application text ends with an empty line.
  g.ObtenerPantallaInicio(f);
  f->strCaption = "Otra";
  f->strAplicacion = "Aplicación";
  f->Show();
  EXPECT_EQ(f->lblCaption->Caption(), "Otra");
  EXPECT_EQ(f->lblAplicacion->Caption(), "Aplicación\r\n");
  f->Descargar();
  EXPECT_TRUE(cajas.calls().empty());
}

}  // namespace
