/*
 * Shows a set of messages in a window, as one text or as a list, and prints them. The caller picks
 * the style and adds messages, or names a file in strFichero; Load then builds the window if
 * needed and fills it from mensajes_, and Show does the same before opening it modally. The
 * window's button calls back into Imprimir, which prints from mensajes_ and not from the controls.
 * The window is kept between calls, so Load refreshes its contents each time.
 */
#include "kelt_filing/f_mostrar.h"

#include <QPainter>
#include <QPushButton>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"

#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace kelt_filing {


namespace {
// Painted in code, so the button needs no image file. At 15 twips to the pixel the button is 27 by
// 25 pixels, which leaves room for the 16 by 16 picture.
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

namespace rf = relva::forms;

// The window, laid out as designed (twips).
class FrmMostrar : public rf::Form {
 public:
  explicit FrmMostrar(F_MOSTRAR& owner) : Form("F_MOSTRAR") {
    setBorderStyle(rf::vbSizableToolWindow);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(rf::vbStartUpScreen);
    // Its one button prints: Esc closes the window, as its close box does.
    setEscapeCloses(true);
    Move(0, 0, 6045, 4710);
    fra = Add<rf::Frame>("fra");
    fra->Move(30, 0, 5955, 4635);
    cboImpresoras = Add<rf::ComboBox>("cboImpresoras", -1, fra, 2);
    cboImpresoras->Move(120, 210, 5145, 315);
    cmd = Add<rf::CommandButton>("cmd", -1, fra);
    cmd->Move(5370, 180, 405, 375);
    // If the control is not backed by a QPushButton, the cast gives null and the button simply has
    // no picture.
    if (auto* b = qobject_cast<QPushButton*>(cmd->Widget())) b->setIcon(PrinterIcon());
    // The window keeps a reference to its owner, which holds the window through Impl and so must
    // outlive it.
    cmd->Click = [&owner] { owner.Imprimir(); };
    txtMensajes = Add<rf::TextBox>("txtMensajes", -1, fra, true);
    txtMensajes->Move(90, 630, 5685, 3855);
    // Long lines wrap at the window's width: a reason is read whole, without scrolling sideways.
    txtMensajes->setScrollBars(2);
    txtMensajes->setLocked(true);
    txtMensajes->setFont(rf::FontSpec{"Courier New", 8.25});
    // Text box and list occupy the same place and both start hidden; Load shows the one that the
    // style asks for.
    txtMensajes->setVisible(false);
    lstMensajes = Add<rf::ListBox>("lstMensajes", -1, fra);
    lstMensajes->Move(90, 630, 5685, 3840);
    lstMensajes->setFont(rf::FontSpec{"Courier New", 8.25});
    lstMensajes->setVisible(false);
  }

  // Takes the present sizes as the base for Form_Resize. Window and controls must be measured at
  // the same moment, because the resize adds the window's growth to these figures.
  void Record() {
    winW = Width();
    winH = Height();
    lstW = lstMensajes->Width();
    lstH = lstMensajes->Height();
    cboW = cboImpresoras->Width();
    cmdL = cmd->Left();
    fraW = fra->Width();
    fraH = fra->Height();
  }

  // Frame, list and text box follow the window's size; the print button its right edge.
  void Form_Resize() override {
    // Until Record has run there is no base to work from, and resizes are ignored.
    if (winW == 0) return;
    // Growth is measured from the recorded base and not from the last size, so rounding or skipped
    // steps do not add up. With a base of 6045, a window 7045 wide gives dW = 1000: the frame goes
    // from 5955 to 6955 and the button's left edge from 5370 to 6370.
    long dW = Width() - winW, dH = Height() - winH;
    if (fraW + dW <= 0 || fraH + dH <= 0 || lstW + dW <= 0 || lstH + dH <= 0) return;  // too small
    fra->Move(fra->Left(), fra->Top(), fraW + dW, fraH + dH);
    lstMensajes->Move(lstMensajes->Left(), lstMensajes->Top(), lstW + dW, lstH + dH);
    // The text box takes the list's size, so both cover the same area.
    txtMensajes->Move(txtMensajes->Left(), txtMensajes->Top(), lstW + dW, lstH + dH);
    // The combo is tested apart: if it would vanish it keeps its width while the rest still moves.
    if (cboW + dW > 0) cboImpresoras->setWidth(cboW + dW);
    cmd->setLeft(cmdL + dW);
  }

  rf::Frame* fra;
  rf::ComboBox* cboImpresoras;
  rf::CommandButton* cmd;
  rf::TextBox* txtMensajes;
  rf::ListBox* lstMensajes;
  long winW = 0, winH = 0, lstW = 0, lstH = 0, cboW = 0, cmdL = 0, fraW = 0, fraH = 0;
};

struct F_MOSTRAR::Impl {
  int estilo = 1;  // 1 text, 2 list
  std::unique_ptr<FrmMostrar> frm;
};

F_MOSTRAR::F_MOSTRAR() : d_(std::make_unique<Impl>()) {}
F_MOSTRAR::~F_MOSTRAR() = default;

void F_MOSTRAR::EstiloTexto() { d_->estilo = 1; }
void F_MOSTRAR::EstiloLista() { d_->estilo = 2; }
void F_MOSTRAR::Clear() { mensajes_.Clear(); }
void F_MOSTRAR::AddMensaje(const std::string& texto) { mensajes_.Add(texto); }

void F_MOSTRAR::CargarFichero() {
  // No file name, or a file that does not open, adds nothing and shows no message. Lines that are
  // read go after the messages already held.
  if (strFichero.empty()) return;
  relva::sys::TextReader r;
  if (!r.Open(strFichero)) return;
  std::string line;
  while (r.ReadLine(line)) mensajes_.Add(line);
}

void F_MOSTRAR::Load() {
  if (!d_->frm) d_->frm = std::make_unique<FrmMostrar>(*this);
  FrmMostrar& f = *d_->frm;
  // Comes before any later resize, such as the maximizing in Show, which is computed from these
  // figures.
  f.Record();
  if (d_->estilo == 2) {
    f.txtMensajes->setVisible(false);
    f.lstMensajes->setVisible(true);
    f.lstMensajes->Clear();
  } else {
    f.txtMensajes->setText("");
    f.lstMensajes->setVisible(false);
    f.txtMensajes->setVisible(true);
  }
  f.setCaption(strTitulo);

  f.cboImpresoras->Clear();
  std::string actual = relva::print::Printer().DeviceName();
  for (const auto& p : relva::print::Printers()) {
    f.cboImpresoras->AddItem(p.DeviceName);
    // NewIndex is the row just added, so the current printer ends up selected. If no name matches,
    // nothing is selected here.
    if (p.DeviceName == actual) f.cboImpresoras->setListIndex(f.cboImpresoras->NewIndex());
  }
  // Without printers the choice and the print button are both disabled.
  bool hay = f.cboImpresoras->ListCount() > 0;
  f.cboImpresoras->setEnabled(hay);
  f.cmd->setEnabled(hay);

  CargarFichero();
  if (d_->estilo == 2) {
    for (const std::string& m : mensajes_) f.lstMensajes->AddItem(m);
  } else {
    // The whole text at once: appending line by line would copy the text at every line.
    std::string text;
    // Each message ends in a line break, the last one too: a and b give a, break, b, break.
    for (const std::string& m : mensajes_) text += m + "\r\n";
    f.txtMensajes->setText(text);
  }
}

void F_MOSTRAR::Show() {
  Load();
  d_->frm->setWindowState(rf::vbMaximized);
  d_->frm->Show(rf::vbModal);
}

void F_MOSTRAR::Imprimir() {
  detail::Hourglass reloj;
  // Needs Load to have run, since the printer choice is read from the window.
  if (mensajes_.Empty() || !d_->frm) return;
  // The print goes to the printer chosen in the list.
  rf::ComboBox* cbo = d_->frm->cboImpresoras;
  // The printer is switched before Printer() is asked for, so the font and the text go to the
  // chosen one. With no selection the current printer stays.
  if (cbo->ListIndex() >= 0) relva::print::SetCurrentPrinter(cbo->Text());
  relva::print::PrinterObject& p = relva::print::Printer();
  p.setFontName("Courier New");
  p.setFontSize(8.25);
  for (const std::string& m : mensajes_) p.Print(m, true);
  p.EndDoc();
}

relva::forms::Form* F_MOSTRAR::Formulario() const { return d_->frm.get(); }

// Reads back what the text box holds, and is empty before the first Load; ListaMostrada does the
// same for the list.
std::string F_MOSTRAR::strTextoMostrado() const { return d_->frm ? d_->frm->txtMensajes->Text() : std::string(); }

std::vector<std::string> F_MOSTRAR::ListaMostrada() const {
  std::vector<std::string> r;
  if (!d_->frm) return r;
  for (int i = 0; i < d_->frm->lstMensajes->ListCount(); ++i) r.push_back(d_->frm->lstMensajes->List(i));
  return r;
}

}  // namespace kelt_filing
