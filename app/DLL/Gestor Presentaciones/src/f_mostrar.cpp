#include "kelt_filing/f_mostrar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace kelt_filing {

using detail::PlaceTw;
using detail::Tw;

namespace {
QIcon PrinterIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(3, 1, 9, 5);
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(1, 6, 13, 6);
  p.setBrush(Qt::white);
  p.drawRect(4, 10, 7, 5);
  return QIcon(pm);
}
}  // namespace

struct F_MOSTRAR::Impl {
  int estilo = 1;  // 1 text, 2 list
  detail::Dialogo* win = nullptr;
  QGroupBox* fra = nullptr;
  QComboBox* cbo = nullptr;
  QPushButton* cmd = nullptr;
  QPlainTextEdit* txt = nullptr;
  QListWidget* lst = nullptr;
  // Sizes when loaded, for resizing.
  int winW = 0, winH = 0, lstW = 0, lstH = 0, cboW = 0, cmdL = 0, fraW = 0, fraH = 0;

  ~Impl() { delete win; }

  void Build(F_MOSTRAR* self) {
    if (win) return;
    win = new detail::Dialogo(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    win->setObjectName("F_MOSTRAR");
    win->setModal(true);
    win->resize(Tw(6045), Tw(4710));
    fra = new QGroupBox(win);
    fra->setObjectName("fra");
    PlaceTw(fra, 30, 0, 5955, 4635);
    cbo = new QComboBox(fra);
    cbo->setObjectName("cboImpresoras");
    PlaceTw(cbo, 120, 210, 5145, 315);
    cmd = new QPushButton(fra);
    cmd->setObjectName("cmd");
    cmd->setIcon(PrinterIcon());
    PlaceTw(cmd, 5370, 180, 405, 375);
    QObject::connect(cmd, &QPushButton::clicked, win, [self] { self->Imprimir(); });
    txt = new QPlainTextEdit(fra);
    txt->setObjectName("txtMensajes");
    PlaceTw(txt, 90, 630, 5685, 3855);
    txt->setReadOnly(true);
    txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setFont(detail::WindowFont("Courier New", 8.25));
    txt->hide();
    lst = new QListWidget(fra);
    lst->setObjectName("lstMensajes");
    PlaceTw(lst, 90, 630, 5685, 3840);
    lst->setFont(detail::WindowFont("Courier New", 8.25));
    lst->hide();
    win->onResize = [this] { Resize(); };
  }

  void Resize() {
    if (winW == 0) return;
    int dW = win->width() - winW, dH = win->height() - winH;
    fra->resize(std::max(0, fraW + dW), std::max(0, fraH + dH));
    lst->resize(std::max(0, lstW + dW), std::max(0, lstH + dH));
    txt->resize(std::max(0, lstW + dW), std::max(0, lstH + dH));
    cbo->resize(std::max(0, cboW + dW), cbo->height());
    cmd->move(cmdL + dW, cmd->y());
  }
};

F_MOSTRAR::F_MOSTRAR() : d_(std::make_unique<Impl>()) {}
F_MOSTRAR::~F_MOSTRAR() = default;

void F_MOSTRAR::EstiloTexto() { d_->estilo = 1; }
void F_MOSTRAR::EstiloLista() { d_->estilo = 2; }
void F_MOSTRAR::Clear() { mensajes_.Clear(); }
void F_MOSTRAR::AddMensaje(const std::string& texto) { mensajes_.Add(texto); }

void F_MOSTRAR::CargarFichero() {
  if (strFichero.empty()) return;
  relva::sys::TextReader r;
  if (!r.Open(strFichero)) return;
  std::string line;
  while (r.ReadLine(line)) mensajes_.Add(line);
}

void F_MOSTRAR::Load() {
  Impl& d = *d_;
  d.Build(this);
  d.winW = d.win->width();
  d.winH = d.win->height();
  d.lstW = d.lst->width();
  d.lstH = d.lst->height();
  d.cboW = d.cbo->width();
  d.cmdL = d.cmd->x();
  d.fraW = d.fra->width();
  d.fraH = d.fra->height();
  if (d.estilo == 2) {
    d.txt->hide();
    d.lst->show();
    d.lst->clear();
  } else {
    d.txt->clear();
    d.lst->hide();
    d.txt->show();
  }
  d.win->setWindowTitle(QString::fromStdString(strTitulo));

  d.cbo->clear();
  std::string actual = relva::print::Printer().DeviceName();
  for (const auto& p : relva::print::Printers()) {
    d.cbo->addItem(QString::fromStdString(p.DeviceName));
    if (p.DeviceName == actual) d.cbo->setCurrentIndex(d.cbo->count() - 1);
  }
  bool hay = d.cbo->count() > 0;
  d.cbo->setEnabled(hay);
  d.cmd->setEnabled(hay);

  CargarFichero();
  // The whole text at once: appending line by line would copy the text at every line.
  if (d.estilo == 2) {
    QStringList items;
    items.reserve(static_cast<int>(mensajes_.Count()));
    for (const std::string& m : mensajes_) items << QString::fromStdString(m);
    d.lst->addItems(items);
  } else {
    QString text;
    for (const std::string& m : mensajes_) text += QString::fromStdString(m) + "\n";
    d.txt->setPlainText(text);
  }
}

void F_MOSTRAR::Show() {
  Load();
  d_->win->setWindowState(Qt::WindowMaximized);
  d_->win->exec();
}

void F_MOSTRAR::Imprimir() {
  detail::Hourglass reloj;
  if (mensajes_.Empty() || !d_->cbo) return;
  // The print goes to the printer chosen in the list.
  if (d_->cbo->currentIndex() >= 0) relva::print::SetCurrentPrinter(d_->cbo->currentText().toStdString());
  relva::print::PrinterObject& p = relva::print::Printer();
  p.setFontName("Courier New");
  p.setFontSize(8.25);
  for (const std::string& m : mensajes_) p.Print(m, true);
  p.EndDoc();
}

QDialog* F_MOSTRAR::Ventana() const { return d_->win; }

std::string F_MOSTRAR::strTextoMostrado() const {
  if (!d_->txt) return {};
  std::string t = d_->txt->toPlainText().toStdString();
  std::string r;
  r.reserve(t.size() + t.size() / 16);
  for (char c : t) {
    if (c == '\n') r += "\r\n";
    else r += c;
  }
  return r;
}

std::vector<std::string> F_MOSTRAR::ListaMostrada() const {
  std::vector<std::string> r;
  if (!d_->lst) return r;
  for (int i = 0; i < d_->lst->count(); ++i) r.push_back(d_->lst->item(i)->text().toStdString());
  return r;
}

}  // namespace kelt_filing
