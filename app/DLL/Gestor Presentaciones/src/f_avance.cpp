#include "kelt_filing/f_avance.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "ventana.h"

namespace kelt_filing {

using detail::PlaceTw;
using detail::Tw;

struct F_AVANCE::Impl {
  F_AVANCE* self = nullptr;
  std::string titulo, cancelar, mensaje;
  bool cargado = false;
  long valor = 1, barMin = 0, barMax = 100;
  long pasos = 0;
  detail::EventBudget budget;

  QWidget* win = nullptr;
  QLabel* lblTitulo = nullptr;
  QLabel* lblMensaje = nullptr;
  QPushButton* cmdCancelar = nullptr;
  QProgressBar* pgb = nullptr;
  QTimer* timer = nullptr;

  ~Impl() { delete win; }

  void Build() {
    if (win || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    win = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    win->setObjectName("F_AVANCE");
    win->setWindowTitle("Oldaneko Deze Zavezuza");
    win->setFixedSize(Tw(4740), Tw(1545));
    win->setCursor(Qt::BusyCursor);
    lblTitulo = new QLabel(win);
    lblTitulo->setObjectName("lblTitulo");
    PlaceTw(lblTitulo, 90, 150, 4485, 255);
    lblTitulo->setFont(detail::WindowFont("MS Sans Serif", 8.25, true));
    lblMensaje = new QLabel(win);
    lblMensaje->setObjectName("lblMensaje");
    PlaceTw(lblMensaje, 180, 600, 3015, 375);
    lblMensaje->setWordWrap(true);
    cmdCancelar = new QPushButton(win);
    cmdCancelar->setObjectName("cmdCancelar");
    PlaceTw(cmdCancelar, 3360, 570, 1125, 435);
    cmdCancelar->setCursor(Qt::ArrowCursor);
    QObject::connect(cmdCancelar, &QPushButton::clicked, win, [this] { self->booCancelarPulsado = true; });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), win);
    QObject::connect(esc, &QShortcut::activated, cmdCancelar, &QPushButton::click);
    pgb = new QProgressBar(win);
    pgb->setObjectName("Pgb");
    pgb->setTextVisible(false);
    pgb->setGeometry(0, win->height() - Tw(375), win->width(), Tw(375));
    timer = new QTimer(win);
    timer->setObjectName("Timer");
    QObject::connect(timer, &QTimer::timeout, win, [this] {
      if (self->booAutoIncremento) self->Avanzar(kMensajeSinCambio);
    });
  }

  // The bar's widget follows the value once a frame, not at every step.
  void SyncBar() {
    if (!pgb) return;
    pgb->setValue(static_cast<int>(valor));
  }

  void Events(bool force = false) {
    if (budget.Due() || force) {
      SyncBar();
      detail::DoEvents();
    }
  }
};

F_AVANCE::F_AVANCE() : d_(std::make_unique<Impl>()) { d_->self = this; }
F_AVANCE::~F_AVANCE() = default;

void F_AVANCE::strTitulo(const std::string& texto) {
  d_->titulo = texto;
  if (!d_->cargado) return;
  if (d_->lblTitulo) d_->lblTitulo->setText(QString::fromStdString(texto));
  d_->Events();
}

void F_AVANCE::strCancelar(const std::string& texto) {
  d_->cancelar = texto;
  if (!d_->cargado) return;
  if (d_->cmdCancelar) d_->cmdCancelar->setText(QString::fromStdString(texto));
  d_->Events();
}

void F_AVANCE::strMensaje(const std::string& texto) {
  d_->mensaje = texto;
  if (!d_->cargado) return;
  if (d_->lblMensaje) d_->lblMensaje->setText(QString::fromStdString(texto));
  d_->Events();
}

void F_AVANCE::Show() {
  Impl& d = *d_;
  d.Build();
  d.cargado = true;
  d.pasos = 0;
  // The bar refuses a minimum not below its maximum and a maximum not above its minimum.
  if (lngMinimo < d.barMax) d.barMin = lngMinimo;
  if (lngMaximo > d.barMin) d.barMax = lngMaximo;
  d.valor = d.barMin;
  if (d.win) {
    d.lblMensaje->setText(QString::fromStdString(d.mensaje));
    d.lblTitulo->setText(QString::fromStdString(d.titulo));
    d.cmdCancelar->setText(QString::fromStdString(d.cancelar));
    d.cmdCancelar->setEnabled(booHabilitarCancelar);
    d.pgb->setRange(static_cast<int>(d.barMin), static_cast<int>(d.barMax));
    d.pgb->setValue(static_cast<int>(d.valor));
    d.timer->stop();
    if (booAutoIncremento) {
      d.timer->setInterval(static_cast<int>(std::floor(dblSegundos * 1000)));
      d.timer->start();
    }
    // Centred across, one window height above the centre.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect s = screen->availableGeometry();
      int h = d.win->frameGeometry().height();
      d.win->move(s.x() + (s.width() - d.win->frameGeometry().width()) / 2, s.y() + (s.height() - h) / 2 - h);
    }
    d.win->show();
    d.win->repaint();
  }
  d.Events(true);
}

void F_AVANCE::Avanzar(const std::string& mensaje) { Incrementar(lngIncremento, mensaje); }

void F_AVANCE::Incrementar(long paso, const std::string& mensaje) {
  Impl& d = *d_;
  if (!d.cargado) return;
  if (mensaje != kMensajeSinCambio) {
    d.mensaje = mensaje;
    if (d.lblMensaje) d.lblMensaje->setText(QString::fromStdString(mensaje));
  }
  if (d.valor >= d.barMax && booAutoReverse) d.valor = d.barMin;
  if (d.valor < d.barMax) {
    long long v = static_cast<long long>(d.valor) + paso;
    d.valor = v > d.barMax ? d.barMax : v < d.barMin ? d.barMin : static_cast<long>(v);
  }
  ++d.pasos;
  d.Events();
}

void F_AVANCE::Descargar(bool rapido) {
  Impl& d = *d_;
  if (rapido && d.cargado) {
    if (d.cmdCancelar) d.cmdCancelar->setEnabled(false);
    booAutoReverse = false;
    booAutoIncremento = false;
    while (d.valor < d.barMax) {
      long antes = d.valor;
      Avanzar(kMensajeSinCambio);
      if (d.valor <= antes) break;  // a step that does not advance would never fill the bar
    }
    d.Events(true);
  }
  if (d.timer) d.timer->stop();
  if (d.win) d.win->hide();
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
  d_->cargado = false;
  if (d_->timer) d_->timer->stop();
}

bool F_AVANCE::Cargado() const { return d_->cargado; }
long F_AVANCE::lngValor() const { return d_->valor; }
long F_AVANCE::lngMinimoBarra() const { return d_->barMin; }
long F_AVANCE::lngMaximoBarra() const { return d_->barMax; }
std::string F_AVANCE::strMensajeMostrado() const { return d_->mensaje; }
std::string F_AVANCE::strTituloMostrado() const { return d_->titulo; }
QWidget* F_AVANCE::Ventana() const { return d_->win; }
long F_AVANCE::lngPasos() const { return d_->pasos; }

}  // namespace kelt_filing
