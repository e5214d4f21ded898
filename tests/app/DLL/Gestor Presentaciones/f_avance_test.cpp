/*
 * Checks a progress window whose bar moves from a minimum to a maximum by explicit steps or by its
 * own timer. Limits, increment and switches are set before Show, which loads the window; steps
 * count only between Show and Descargar. Descargar unloads it, first running the bar to the end
 * when its argument is true. The value and the last message can still be read afterwards.
 */
#include "kelt_filing/f_avance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "relva/forms/app.h"
#include "relva/forms/form.h"

using namespace kelt_filing;

TEST(F_AVANCE, StepsStopAtTheMaximumOrWrap) {
  F_AVANCE f;
  f.Show();
  EXPECT_EQ(f.lngValor(), 1);
  // The bar starts at its minimum of 1, so 99 steps of one reach 100 and a further step changes
  // nothing.
  for (int i = 0; i < 99; ++i) f.Avanzar("x");
  EXPECT_EQ(f.lngValor(), 100);
  f.Avanzar("x");
  EXPECT_EQ(f.lngValor(), 100);
  f.Descargar(false);

  F_AVANCE w;
  w.booAutoReverse = true;
  w.lngIncremento = 3;
  w.lngMaximo = 10;
  w.Show();
  for (int i = 0; i < 3; ++i) w.Avanzar("x");  // 4, 7, 10
  EXPECT_EQ(w.lngValor(), 10);
  w.Avanzar("x");
  // 10 + 3 would pass the maximum, so the bar starts again at 1 and still takes the step: 1 + 3 =
  // 4.
  EXPECT_EQ(w.lngValor(), 4);  // minimum plus the step
}

TEST(F_AVANCE, StepPastTheMaximumIsCut) {
  F_AVANCE f;
  f.Show();
  f.Incrementar(97, "");
  EXPECT_EQ(f.lngValor(), 98);
  // 98 + 5 is cut to 100 instead of being refused.
  f.Incrementar(5, "");
  EXPECT_EQ(f.lngValor(), 100);
}

TEST(F_AVANCE, StepsAndTextsBeforeShowing) {
  F_AVANCE f;
  f.Avanzar("perdido");
  // A step before Show is lost along with its text, while a text set through strMensaje is kept
  // and shown on loading.
  EXPECT_EQ(f.lngPasos(), 0);
  EXPECT_EQ(f.strMensajeMostrado(), "");
  f.strMensaje("guardado");
  f.Show();
  EXPECT_EQ(f.strMensajeMostrado(), "guardado");
  f.Avanzar("uno");
  // This constant moves the bar but leaves the text shown as it was.
  f.Avanzar(kMensajeSinCambio);
  EXPECT_EQ(f.strMensajeMostrado(), "uno");
  EXPECT_EQ(f.lngValor(), 3);
  f.Descargar(false);
  relva::forms::Value v;
  ASSERT_TRUE(f.Formulario()->Find("lblMensaje")->GetProperty("Caption", v));
  EXPECT_EQ(v.ToText(), "uno");  // the label caught up with the last step
}

TEST(F_AVANCE, BarRefusesMaximumBelowMinimum) {
  F_AVANCE f;
  f.lngMinimo = 50;
  f.lngMaximo = 10;
  f.Show();
  // The minimum of 50 is accepted, but a maximum of 10 would lie below it, so the bar keeps its
  // 100.
  EXPECT_EQ(f.lngMinimoBarra(), 50);
  EXPECT_EQ(f.lngMaximoBarra(), 100);
}

TEST(F_AVANCE, FastFillStepsUpToTheMaximum) {
  F_AVANCE f;
  f.Show();
  f.Incrementar(39, "");
  ASSERT_EQ(f.lngValor(), 40);
  long before = f.lngPasos();
  f.Descargar(true);
  // The fill goes one unit at a time, 60 steps from 40 to 100, and does not jump to the end.
  EXPECT_EQ(f.lngPasos() - before, 60);
  EXPECT_EQ(f.lngValor(), 100);
  EXPECT_FALSE(f.Cargado());

  F_AVANCE g;
  g.Show();
  g.Incrementar(39, "");
  g.Descargar(false);
  EXPECT_EQ(g.lngValor(), 40);
  EXPECT_FALSE(g.Cargado());
  g.Avanzar("");  // unloaded: ignored
  EXPECT_EQ(g.lngValor(), 40);
}

TEST(F_AVANCE, FastFillOfALargeBarIsBoundedInTime) {
  F_AVANCE f;
  f.lngMaximo = 500000;
  f.booAutoReverse = true;
  f.booAutoIncremento = true;
  f.Show();
  QElapsedTimer t;
  t.start();
  f.Descargar(true);
  // The fill has to finish quickly even over half a million units, and it switches off wrapping
  // and the timer, which could otherwise move the bar off its maximum.
  EXPECT_LT(t.elapsed(), 1000);
  EXPECT_EQ(f.lngValor(), 500000);
  EXPECT_FALSE(f.booAutoReverse);
  EXPECT_FALSE(f.booAutoIncremento);
}

TEST(F_AVANCE, TimerAdvancesByItself) {
  F_AVANCE f;
  f.booAutoIncremento = true;
  f.dblSegundos = 0.05;
  f.lngIncremento = 2;
  f.Show();
  QTest::qWait(400);
  // Two ticks of 2 from 1 already give 5, while 400 ms has room for about eight at 0.05 s, so a
  // slow machine still passes.
  EXPECT_GE(f.lngValor(), 5);
  f.Descargar(false);
  long v = f.lngValor();
  QTest::qWait(150);
  // An unchanged value after a further wait shows that unloading stopped the timer.
  EXPECT_EQ(f.lngValor(), v);
}

TEST(F_AVANCE, CancelButtonOnlyWhenEnabled) {
  F_AVANCE f;
  f.strCancelar("Cancelar");
  f.Show();
  auto* cmd = f.Ventana()->findChild<QPushButton*>("cmdCancelar");
  ASSERT_NE(cmd, nullptr);
  EXPECT_EQ(cmd->text().toStdString(), "Cancelar");
  cmd->click();
  // The button is there and takes its caption, but a click is not recorded until
  // booHabilitarCancelar is set. The same form can then be shown again, and Escape counts as
  // cancelling.
  EXPECT_FALSE(f.booCancelarPulsado);
  f.Descargar(false);

  f.booHabilitarCancelar = true;
  f.Show();
  QTest::keyClick(f.Ventana(), Qt::Key_Escape);
  EXPECT_TRUE(f.booCancelarPulsado);
}

TEST(F_AVANCE, WindowLayout) {
  F_AVANCE f;
  f.strTitulo("Titulo");
  f.Show();
  relva::forms::Form* frm = f.Formulario();
  ASSERT_NE(frm, nullptr);
  EXPECT_EQ(frm->Caption(), "Oldaneko Deze Zavezuza");
  EXPECT_NEAR(frm->Width(), 4740, 90);
  EXPECT_TRUE(frm->AlwaysOnTop());
  EXPECT_FALSE(frm->ShowInTaskbar());
  relva::forms::Control* pgb = frm->Find("Pgb");
  ASSERT_NE(pgb, nullptr);
  // The bar spans the full inner width and sits flush with the bottom edge of the window.
  EXPECT_EQ(pgb->Width(), frm->ScaleWidth());
  EXPECT_EQ(pgb->Top() + pgb->Height(), frm->ScaleHeight());
  relva::forms::Control* titulo = frm->Find("lblTitulo");
  relva::forms::Value v;
  ASSERT_TRUE(titulo->GetProperty("Caption", v));
  EXPECT_EQ(v.ToText(), "Titulo");
  EXPECT_TRUE(titulo->Font().bold);
  // One window height above the centred position.
  EXPECT_EQ(frm->Top(), (relva::forms::ScreenHeight() - frm->Height()) / 2 - frm->Height());
}
