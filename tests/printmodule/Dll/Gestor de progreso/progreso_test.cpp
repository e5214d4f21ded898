// The print run's progress window: the bar and its percentage label, reading the percentage
// back (also over a run of 100,000 steps), the Cancel button's language, the cancel question
// from the button and from the close box, and the mouse pointer.
#include <QWidget>
#include <gtest/gtest.h>

#include "kestro_progress/cls_gestor_progreso.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

using kestro_progress::clsGestorProgreso;
using kestro_progress::kAnchoBarra;
using relva::forms::CommandButton;
using relva::forms::Label;
using relva::forms::ScriptedResponder;
using relva::sys::Currency;

namespace {

Currency C(const char* t) { return *Currency::Parse(t); }
Label* L(const clsGestorProgreso& p, const char* n) { return p.Ventana()->FindAs<Label>(n); }

TEST(Progreso, TheBarAndItsLabelFollowThePercentage) {
  clsGestorProgreso p;
  p.strIdioma("C");
  p.Mostrar();
  const long izquierda = 60;  // the bar's left inside its frame
  struct {
    const char* valor;
    long ancho;       // of the bar, twips: valor × 4995 / 100
    const char* texto;
    bool centrada;    // otherwise at the bar's left end
    long fondo;
  } casos[] = {
      {"5", 250, "5%", false, relva::forms::vbSystemColor(4)},
      {"6", 300, "6%", true, relva::forms::RGB(0, 0, 255)},
      {"50", 2498, "50%", true, relva::forms::RGB(0, 0, 255)},
      {"33,5", 1673, "33,5%", true, relva::forms::RGB(0, 0, 255)},
      {"100", kAnchoBarra, "100%", true, relva::forms::RGB(0, 0, 255)},
      {"250", kAnchoBarra, "100%", true, relva::forms::RGB(0, 0, 255)},
      // Back below 6% and up again: the label's own colour changes each time.
      {"3", 150, "3%", false, relva::forms::vbSystemColor(4)},
      {"4", 200, "4%", false, relva::forms::vbSystemColor(4)},
      {"100", kAnchoBarra, "100%", true, relva::forms::RGB(0, 0, 255)},
      {"1", 50, "1%", false, relva::forms::vbSystemColor(4)},
      {"7", 350, "7%", true, relva::forms::RGB(0, 0, 255)},
  };
  for (const auto& c : casos) {
    std::string v = c.valor;
    std::replace(v.begin(), v.end(), ',', '.');
    p.curProgreso(C(v.c_str()));
    Label* barra = L(p, "lblProgreso");
    Label* pct = L(p, "lblPorcentajeProgreso");
    EXPECT_TRUE(barra->Visible()) << c.valor;
    EXPECT_EQ(barra->Left(), izquierda);
    EXPECT_EQ(barra->Width(), c.ancho) << c.valor;
    EXPECT_TRUE(pct->Visible());
    EXPECT_EQ(pct->Caption(), c.texto);
    EXPECT_EQ(pct->BackColor(), c.fondo) << c.valor;
    // What the window paints, not only the value kept.
    ASSERT_NE(pct->Widget(), nullptr);
    EXPECT_EQ(pct->Widget()->palette().color(QPalette::Window), relva::forms::ToQColor(c.fondo)) << c.valor;
    EXPECT_TRUE(pct->Widget()->autoFillBackground());
    EXPECT_EQ(pct->ForeColor(), relva::forms::RGB(255, 255, 255));
    long esperado = c.centrada ? izquierda + c.ancho / 2 - pct->Width() / 2 : izquierda;
    EXPECT_NEAR(pct->Left(), esperado, 1) << c.valor;
    EXPECT_EQ(pct->Top(), 240);
  }
  p.curProgreso(Currency());
  EXPECT_FALSE(L(p, "lblProgreso")->Visible());
  EXPECT_FALSE(L(p, "lblPorcentajeProgreso")->Visible());
  EXPECT_EQ(L(p, "lblPorcentajeProgreso")->Left(), izquierda);
  EXPECT_EQ(p.curProgreso(), Currency());

  // Read back from the bar's width, whole, halves to the even neighbour.
  struct {
    const char* escrito;
    long leido;
  } lecturas[] = {{"50", 50}, {"12.5", 12}, {"13.5", 14}, {"99.4", 99}, {"250", 100}, {"0.4", 0}};
  for (const auto& l : lecturas) {
    p.curProgreso(C(l.escrito));
    EXPECT_EQ(p.curProgreso(), *Currency::FromInteger(l.leido)) << l.escrito;
  }
}

TEST(Progreso, AHundredThousandStepsReadBackWithoutOverflow) {
  clsGestorProgreso p;
  p.Mostrar();
  const std::int64_t pasos = 100000;
  std::int64_t mal = 0;
  for (std::int64_t i = 0; i <= pasos; ++i) {
    // As a caller computes it: step × 100 / steps, in currency.
    Currency v = *Currency::FromInteger(i * 100)->DividedBy(pasos);
    p.curProgreso(v);
    // The whole percentage nearest to i / 1000, halves to even.
    std::int64_t entero = i / 1000, resto = i % 1000;
    std::int64_t esperado = resto > 500 || (resto == 500 && entero % 2 == 1) ? entero + 1 : entero;
    if (p.curProgreso() != *Currency::FromInteger(esperado)) ++mal;
  }
  EXPECT_EQ(mal, 0);
  EXPECT_EQ(L(p, "lblPorcentajeProgreso")->Caption(), "100%");
  EXPECT_EQ(L(p, "lblProgreso")->Width(), kAnchoBarra);
}

TEST(Progreso, TheCancelButtonsLanguageIsFixedWhenTheWindowLoads) {
  struct {
    const char* idioma;
    const char* texto;
  } casos[] = {{"C", "&Cancelar"}, {" c ", "&Cancelar"}, {"E", "&Ezeztatu"}, {"X", "&Ezeztatu"}, {"", "&Ezeztatu"}};
  for (const auto& c : casos) {
    clsGestorProgreso p;
    p.strIdioma(c.idioma);
    p.strProcesoEnCurso("Leyendo");
    EXPECT_EQ(p.Ventana()->FindAs<CommandButton>("cmdCancelar")->Caption(), c.texto) << c.idioma;
    p.strIdioma(std::string(c.idioma) == "C" ? "E" : "C");  // too late
    p.curProgreso(C("10"));
    EXPECT_EQ(p.Ventana()->FindAs<CommandButton>("cmdCancelar")->Caption(), c.texto) << c.idioma;
  }
}

TEST(Progreso, CancellingAsksFirstAndStaysCancelled) {
  ScriptedResponder cajas({relva::forms::vbNo, relva::forms::vbYes, relva::forms::vbNo, relva::forms::vbYes});
  clsGestorProgreso p;
  p.strIdioma("C");
  p.strTituloProceso("Oldaneko Deze Zavezuza");
  p.strMensajeCancelacion("¿Cancelar?");
  p.Mostrar();
  auto* cancelar = p.Ventana()->FindAs<CommandButton>("cmdCancelar");
  cancelar->Press();  // No
  EXPECT_FALSE(p.booCancelado());
  cancelar->Press();  // Yes: cancelled, the window stays
  EXPECT_TRUE(p.booCancelado());
  EXPECT_TRUE(p.Ventana()->Visible());
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "¿Cancelar?");
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbYesNo + relva::forms::vbQuestion);

  // The close box asks the same: No keeps the window, Yes closes it for good.
  clsGestorProgreso q;
  q.Mostrar();
  q.strProcesoEnCurso("Paso 1");
  QWidget* w = q.Ventana()->Widget();
  w->close();  // No
  EXPECT_TRUE(q.Ventana()->Visible());
  EXPECT_FALSE(q.booCancelado());
  w->close();  // Yes
  EXPECT_FALSE(q.Ventana()->Visible());
  EXPECT_TRUE(q.booCancelado());
  ASSERT_EQ(cajas.calls().size(), 4u);
  EXPECT_EQ(cajas.calls()[2].prompt, "¿Está Vd. seguro que desea cancelar el proceso?");
  // Later members have no visible effect.
  q.strProcesoEnCurso("Paso 2");
  q.Mostrar();
  EXPECT_FALSE(q.Ventana()->Visible());
  EXPECT_EQ(q.Ventana()->FindAs<Label>("lblProceso")->Caption(), "Paso 1");
  EXPECT_TRUE(q.booCancelado());
}

TEST(Progreso, TheHourglassWhileShownAndTheNormalPointerAfterwards) {
  ScriptedResponder cajas;
  {
    clsGestorProgreso p;
    p.Mostrar();
    EXPECT_EQ(relva::forms::MousePointer(), relva::forms::vbHourglass);
    // A texts set while the caller runs no events: the window shows them.
    p.strProcesoEnCurso("Leyendo declaraciones");
    p.strProcesoGeneral("Declaración 1 de 3");
    EXPECT_EQ(L(p, "lblProceso")->Caption(), "Leyendo declaraciones");
    EXPECT_EQ(L(p, "lblProcesoGeneral")->Caption(), "Declaración 1 de 3");
    EXPECT_TRUE(p.Ventana()->Visible());
  }
  EXPECT_EQ(relva::forms::MousePointer(), relva::forms::vbDefault);
  // Released by its owner: no question.
  EXPECT_TRUE(cajas.calls().empty());
  relva::forms::SetMousePointer(relva::forms::vbHourglass);
  { clsGestorProgreso nunca; }
  EXPECT_EQ(relva::forms::MousePointer(), relva::forms::vbDefault);
}

}  // namespace
