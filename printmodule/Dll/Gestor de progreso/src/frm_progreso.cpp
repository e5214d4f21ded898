/*
 * Lays out the progress window and draws its bar. The constructor places the controls once,
 * Form_Load resets them at loading, and Progreso turns a percentage into a width kept in ancho_,
 * from which the percentage is later read back. Changes end in Redibujar, which limits how often
 * the window is painted at once. The Cancel button and the window's close box ask the same
 * question through Confirmar and set booCancelado, but only closing sets booCerrado.
 */
#include "frm_progreso.h"

#include <QWidget>
#include <chrono>

#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "kestro_progress/cls_gestor_progreso.h"

namespace kestro_progress {

namespace rf = relva::forms;
namespace sys = relva::sys;
using sys::Currency;

namespace {

constexpr long kIzquierdaBarra = 60;
constexpr long kMinimoRedibujoMs = 100;

// A steady clock, so that changing the system time neither blocks nor forces a redraw.
long long AhoraMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Rounds to a whole number first, so the division by the scale is exact: 2497.5 gives 2498.
long Twips(Currency c) { return static_cast<long>(c.RoundHalfAwayFromZero(0).Ticks() / Currency::kScale); }

}  // namespace

frmProgreso::frmProgreso() : Form("frmProgreso") {
  strMensajeCancelacion = "¿Está Vd. seguro que desea cancelar el proceso?";
  setBorderStyle(rf::vbFixedDialog);
  setControlBox(true);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  Move(0, 0, 5235, 2220);
  setIcon(":/kestro_progress/progreso.svg");

  lblProceso = Add<rf::Label>("lblProceso");
  lblProceso->Move(180, 360, 4875, 555);
  lblProceso->setAlignment(rf::vbCenter);
  lblProceso->setWordWrap(true);
  fraEtiqueta = Add<rf::Frame>("fraEtiqueta");
  fraEtiqueta->Move(120, 1020, kAnchoBarra, 540);
  lblProgreso = Add<rf::Label>("lblProgreso", -1, fraEtiqueta);
  lblProgreso->Move(kIzquierdaBarra, 160, 0, 315);
  lblProgreso->setBackColor(rf::RGB(0, 0, 255));
  lblProgreso->setVisible(false);
  // Over the bar, so made after it.
  lblPorcentajeProgreso = Add<rf::Label>("lblPorcentajeProgreso", -1, fraEtiqueta);
  lblPorcentajeProgreso->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
  lblPorcentajeProgreso->setAlignment(rf::vbCenter);
  lblPorcentajeProgreso->setForeColor(rf::RGB(255, 255, 255));
  lblPorcentajeProgreso->setBackColor(rf::RGB(0, 0, 255));
  lblPorcentajeProgreso->setAutoSize(true);
  lblPorcentajeProgreso->Move(kIzquierdaBarra, 240, 0, 0);
  lblPorcentajeProgreso->setVisible(false);
  lblProcesoGeneral = Add<rf::Label>("lblProcesoGeneral");
  lblProcesoGeneral->Move(180, 1800, 3315, 255);
  cmdCancelar = Add<rf::CommandButton>("cmdCancelar");
  cmdCancelar->Move(3660, 1680, 1485, 435);
  // A confirmed cancel leaves the window open, and a later "No" does not withdraw it.
  cmdCancelar->Click = [this] {
    if (Confirmar()) booCancelado = true;
  };
  // Over the Cancel button the pointer is the arrow.
  if (QWidget* w = cmdCancelar->Widget()) w->setCursor(Qt::ArrowCursor);
}

bool frmProgreso::booCargar() {
  if (booCerrado) return false;
  if (!Loaded()) Load();
  return Loaded();
}

void frmProgreso::Form_Load() {
  // Read only at loading; case and outer blanks are ignored.
  cmdCancelar->setCaption(sys::UCase(sys::Trim(strIdioma)) == "C" ? "&Cancelar" : "&Ezeztatu");
  CentreOnScreen();
  setCaption("");
  lblProceso->setCaption("");
  ancho_ = Currency();
  lblProgreso->setWidth(0);
  // The constructor set the colour without going through FondoPorcentaje, so this value makes the
  // next call apply its colour for certain.
  fondoPorcentaje_ = -2;
  Redibujar(true);
}

void frmProgreso::FondoPorcentaje(long color) {
  if (color == fondoPorcentaje_) return;
  lblPorcentajeProgreso->setBackColor(color);
  fondoPorcentaje_ = color;
}

bool frmProgreso::Confirmar() {
  return rf::MsgBox(strMensajeCancelacion, rf::vbYesNo + rf::vbQuestion, Caption()) == rf::vbYes;
}

void frmProgreso::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Only the user's close asks; the owner's release closes without a question.
  if (UnloadMode != rf::vbFormControlMenu) return;
  if (!Confirmar()) {
    // Keeps the window open; neither flag changes.
    Cancel = 1;
    return;
  }
  // The first flag tells the caller to stop, the second keeps booCargar from loading the window
  // again.
  booCancelado = true;
  booCerrado = true;
}

void frmProgreso::Progreso(Currency v) {
  static const Currency kCien = *Currency::FromInteger(100);
  static const Currency kAncho = *Currency::FromInteger(kAnchoBarra);
  // A negative percentage counts as 0 and hides the bar.
  if (v < Currency()) v = Currency();
  // The bar is shown or hidden once, as its value asks: hiding it first and showing it again
  // would cost the window two changes of state for each step.
  if (v >= kCien) {
    ancho_ = kAncho;
    lblProgreso->setWidth(kAnchoBarra);
    lblProgreso->setVisible(true);
    lblPorcentajeProgreso->setCaption("100%");
    FondoPorcentaje(rf::RGB(0, 0, 255));
    // The label sizes itself to its text, so its width is read only after the caption is set.
    lblPorcentajeProgreso->setLeft(kIzquierdaBarra + kAnchoBarra / 2 - lblPorcentajeProgreso->Width() / 2);
    lblPorcentajeProgreso->setVisible(true);
  } else if (v == Currency()) {
    lblProgreso->setVisible(false);
    lblPorcentajeProgreso->setVisible(false);
    lblPorcentajeProgreso->setLeft(kIzquierdaBarra);
    ancho_ = Currency();
    lblProgreso->setWidth(0);
  } else {
    // v below 100 and W below 5000: the product stays far inside the currency range.
    ancho_ = *v.Times(kAncho)->DividedBy(100);
    // At 50 the width is 50 * 4995 / 100 = 2497.5 twips: the label gets 2498, while ancho_ keeps
    // the unrounded value for reading back.
    lblProgreso->setWidth(Twips(ancho_));
    lblProgreso->setVisible(true);
    lblPorcentajeProgreso->setCaption(sys::CStr(v) + "%");
    // Under 6 percent the bar is narrower than 300 twips, so the text starts at its left edge on
    // another background instead of being centred on the blue.
    if (v < *Currency::FromInteger(6)) {
      FondoPorcentaje(rf::vbSystemColor(4));
      lblPorcentajeProgreso->setLeft(kIzquierdaBarra);
    } else {
      FondoPorcentaje(rf::RGB(0, 0, 255));
      // Centres the text on the filled part: at 50 the middle is 60 + 1249 = 1309 twips, less half
      // the label.
      lblPorcentajeProgreso->setLeft(kIzquierdaBarra + Twips(*ancho_.DividedBy(2)) - lblPorcentajeProgreso->Width() / 2);
    }
    lblPorcentajeProgreso->setVisible(true);
  }
  Redibujar();
}

// Inverts the width formula: 12.5 was stored as 624.375 twips, which gives 12.5 again and rounds
// to the even 12. Values above 100 read back as 100, since the width stops at the full bar.
Currency frmProgreso::Progreso() const {
  std::optional<Currency> r = ancho_.Times(100);
  if (!r) return Currency();
  std::optional<Currency> p = r->DividedBy(kAnchoBarra);
  return p ? p->RoundHalfEven(0) : Currency();
}

void frmProgreso::Redibujar(bool siempre) {
  QWidget* w = Widget();
  // A hidden window leaves ultimoDibujo_ alone, so its skipped draws do not delay the first
  // visible one.
  if (!w || !w->isVisible()) return;
  long long ahora = AhoraMs();
  if (siempre || ultimoDibujo_ < 0 || ahora - ultimoDibujo_ >= kMinimoRedibujoMs) {
    // repaint draws before it returns, while update waits for the event loop. Calls at 0, 40 and
    // 120 ms give a repaint, an update and a repaint.
    w->repaint();
    ultimoDibujo_ = ahora;
  } else {
    w->update();
  }
}

}  // namespace kestro_progress
