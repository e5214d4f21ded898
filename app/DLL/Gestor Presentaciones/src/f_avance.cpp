/*
 * Shows a small always-on-top progress window whose state lives in Impl, so it also counts steps
 * when no window can be built. The caller sets the public limits, increment and texts, calls Show,
 * then Avanzar or Incrementar per step, and Descargar at the end. Steps change the value and
 * message in memory; Events copies them to the controls now and then and lets Qt handle pending
 * input. That is how a click on the cancel button reaches booCancelarPulsado, which the caller has
 * to poll.
 */
#include "kelt_filing/f_avance.h"

#include <QApplication>
#include <cmath>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "ventana.h"

namespace kelt_filing {

namespace rf = relva::forms;

namespace {

// The window itself, laid out as designed (twips).
class FrmAvance : public rf::Form {
 public:
  FrmAvance() : Form("F_AVANCE") {
    setCaption("Oldaneko Deze Zavezuza");
    setBorderStyle(rf::vbFixedDialog);
    setControlBox(false);
    setMaxButton(false);
    setMinButton(false);
    setShowInTaskbar(false);
    Move(0, 0, 4740, 1545);
    lblTitulo = Add<rf::Label>("lblTitulo");
    lblTitulo->Move(90, 150, 4485, 255);
    lblTitulo->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
    lblMensaje = Add<rf::Label>("lblMensaje");
    lblMensaje->Move(180, 600, 3015, 375);
    cmdCancelar = Add<rf::CommandButton>("cmdCancelar");
    cmdCancelar->Move(3360, 570, 1125, 435);
    cmdCancelar->setCancel(true);  // Esc presses it
    Pgb = Add<rf::ProgressBar>("Pgb");
    Timer = Add<rf::Timer>("Timer");
    Timer->setEnabled(false);
    Timer->setInterval(1000);
    if (QWidget* w = Widget()) w->setCursor(Qt::BusyCursor);
    if (QWidget* b = cmdCancelar->Widget()) b->setCursor(Qt::ArrowCursor);
  }
  // The bar is aligned to the bottom edge, full width.
  void Form_Resize() override { Pgb->Move(0, ScaleHeight() - 375, ScaleWidth(), 375); }
  rf::Label* lblTitulo;
  rf::Label* lblMensaje;
  rf::CommandButton* cmdCancelar;
  rf::ProgressBar* Pgb;
  rf::Timer* Timer;
};

}  // namespace

struct F_AVANCE::Impl {
  F_AVANCE* self = nullptr;
  std::string titulo, cancelar, mensaje;
  bool cargado = false;
  long valor = 1, barMin = 0, barMax = 100;
  long pasos = 0;
  detail::EventBudget budget;
  std::unique_ptr<FrmAvance> frm;

  void Build() {
    // Without a QApplication no window is made and frm stays null, which is why the other methods
    // test it. An existing window is kept, so a second Show reuses it.
    if (frm || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    frm = std::make_unique<FrmAvance>();
    frm->cmdCancelar->Click = [this] { self->booCancelarPulsado = true; };
    frm->Timer->OnTimer = [this] {
      if (self->booAutoIncremento) self->Avanzar(kMensajeSinCambio);
    };
  }

  // The bar and the message follow the steps once a frame, not at every step: what is
  // painted is the same, and a long run does not spend its time laying out texts.
  void SyncBar() {
    if (!frm) return;
    frm->Pgb->setValue(static_cast<double>(valor));
    if (mensajeCambiado) frm->lblMensaje->setCaption(mensaje);
    mensajeCambiado = false;
  }
  // Set by Incrementar when the text really changes and cleared by SyncBar, so the label is laid
  // out once per new message.
  bool mensajeCambiado = false;

  void Events(bool force = false) {
    // DoEvents may run the cancel click or the timer's Avanzar before it returns, so callers
    // should reread any state they need afterwards.
    if (budget.Due() || force) {
      SyncBar();
      detail::DoEvents();
    }
  }
};

F_AVANCE::F_AVANCE() : d_(std::make_unique<Impl>()) { d_->self = this; }
F_AVANCE::~F_AVANCE() = default;

void F_AVANCE::strTitulo(const std::string& texto) {
  // The text is kept even before Show, which copies it to the label; the label is touched here
  // only while loaded.
  d_->titulo = texto;
  if (!d_->cargado) return;
  if (d_->frm) d_->frm->lblTitulo->setCaption(texto);
  d_->Events();
}

void F_AVANCE::strCancelar(const std::string& texto) {
  d_->cancelar = texto;
  if (!d_->cargado) return;
  if (d_->frm) d_->frm->cmdCancelar->setCaption(texto);
  d_->Events();
}

void F_AVANCE::strMensaje(const std::string& texto) {
  d_->mensaje = texto;
  if (!d_->cargado) return;
  if (d_->frm) d_->frm->lblMensaje->setCaption(texto);
  d_->Events();
}

void F_AVANCE::Show() {
  Impl& d = *d_;
  d.Build();
  d.cargado = true;
  d.pasos = 0;
  // The bar refuses a minimum not below its maximum and a maximum not above its minimum.
  if (lngMinimo < d.barMax) d.barMin = lngMinimo;
  // Each limit is tested against the one held at that moment. With 0 and 100 held, a request for
  // 10 to 50 gives 10 to 50, while 150 to 200 gives 0 to 200.
  if (lngMaximo > d.barMin) d.barMax = lngMaximo;
  d.valor = d.barMin;
  if (d.frm) {
    FrmAvance& f = *d.frm;
    f.setAlwaysOnTop(true);
    f.lblMensaje->setCaption(d.mensaje);
    f.lblTitulo->setCaption(d.titulo);
    f.cmdCancelar->setCaption(d.cancelar);
    f.cmdCancelar->setEnabled(booHabilitarCancelar);
    f.Pgb->setMin(static_cast<double>(d.barMin));
    f.Pgb->setMax(static_cast<double>(d.barMax));
    f.Pgb->setValue(static_cast<double>(d.valor));
    f.Timer->setEnabled(false);
    if (booAutoIncremento) {
      // Seconds become whole milliseconds, rounded down: 0.25 gives 250.
      f.Timer->setInterval(static_cast<int>(std::floor(dblSegundos * 1000)));
      f.Timer->setEnabled(true);
    }
    f.Show(rf::vbModeless);
    f.Form_Resize();
    if (QWidget* w = f.Widget()) w->repaint();
    // Centred across, one window height above the centre.
    f.setLeft((rf::ScreenWidth() - f.Width()) / 2);
    f.setTop((rf::ScreenHeight() - f.Height()) / 2 - f.Height());
  }
  d.Events(true);
}

void F_AVANCE::Avanzar(const std::string& mensaje) { Incrementar(lngIncremento, mensaje); }

void F_AVANCE::Incrementar(long paso, const std::string& mensaje) {
  Impl& d = *d_;
  if (!d.cargado) return;
  if (mensaje != kMensajeSinCambio && mensaje != d.mensaje) {
    d.mensaje = mensaje;
    d.mensajeCambiado = true;
  }
  // The wrap and the step happen in one call: on a bar of 0 to 100 with step 10, the call after
  // 100 leaves 10, not 0. Without booAutoReverse a full bar stays full, yet the step is still
  // counted.
  if (d.valor >= d.barMax && booAutoReverse) d.valor = d.barMin;
  if (d.valor < d.barMax) {
    // The sum is made in long long so that a large step cannot overflow a 32-bit long before it is
    // clamped to the limits.
    long long v = static_cast<long long>(d.valor) + paso;
    d.valor = v > d.barMax ? d.barMax : v < d.barMin ? d.barMin : static_cast<long>(v);
  }
  ++d.pasos;
  d.Events();
}

void F_AVANCE::Descargar(bool rapido) {
  Impl& d = *d_;
  if (rapido && d.cargado) {
    if (d.frm) d.frm->cmdCancelar->setEnabled(false);
    booAutoReverse = false;
    booAutoIncremento = false;
    // Runs the bar to its end in normal steps: from 37 with increment 25 and maximum 100 it passes
    // 62 and 87 and stops at 100. The two automatic flags cleared above are not restored.
    while (d.valor < d.barMax) {
      long antes = d.valor;
      Avanzar(kMensajeSinCambio);
      if (d.valor <= antes) break;  // a step that does not advance would never fill the bar
    }
    d.Events(true);
  }
  if (d.frm) {
    // Paints the last value and message, which the budget may have held back.
    d.SyncBar();
    d.frm->Timer->setEnabled(false);
    d.frm->Unload();
  }
  d.cargado = false;
}

void F_AVANCE::Clear() {
  lngMinimo = 1;
  lngMaximo = 100;
  lngIncremento = 1;
  booHabilitarCancelar = false;
  booAutoReverse = false;
  booAutoIncremento = false;
  dblSegundos = 0.3;
  booCancelarPulsado = false;
  d_->titulo.clear();
  d_->cancelar.clear();
  d_->mensaje.clear();
  // The window is not unloaded here, only its timer stopped. The value, bar limits and step count
  // also stay until the next Show.
  d_->cargado = false;
  if (d_->frm) d_->frm->Timer->setEnabled(false);
}

bool F_AVANCE::Cargado() const { return d_->cargado; }
long F_AVANCE::lngValor() const { return d_->valor; }
long F_AVANCE::lngMinimoBarra() const { return d_->barMin; }
long F_AVANCE::lngMaximoBarra() const { return d_->barMax; }
// May be ahead of the label, which follows at the next SyncBar.
std::string F_AVANCE::strMensajeMostrado() const { return d_->mensaje; }
std::string F_AVANCE::strTituloMostrado() const { return d_->titulo; }
QWidget* F_AVANCE::Ventana() const { return d_->frm ? d_->frm->Widget() : nullptr; }
relva::forms::Form* F_AVANCE::Formulario() const { return d_->frm.get(); }
long F_AVANCE::lngPasos() const { return d_->pasos; }

}  // namespace kelt_filing
