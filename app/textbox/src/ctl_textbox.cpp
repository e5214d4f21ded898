#include "relva_textbox/ctl_textbox.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <cmath>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_common/xgl_for_numeros.h"

namespace relva {

namespace utf8 = sys::utf8;

namespace {

constexpr char32_t kEnye = 0xF1, kEnyeMayuscula = 0xD1;

// An accented letter typed or pasted comes in as its plain letter, so "GARCÍA" keeps its letters
// as "GARCIA" where the filter would refuse the accented one. Ñ stays.
char32_t SinAcento(char32_t c) {
  static constexpr char kLatin1[] =  // U+00C0 to U+00FF; '\0' where no plain letter stands
      "AAAAAA\0CEEEEIIII\0\0OOOOO\0\0UUUUY\0\0"
      "aaaaaa\0ceeeeiiii\0\0ooooo\0\0uuuuy\0y";
  if (c < 0xC0 || c > 0xFF || c == kEnye || c == kEnyeMayuscula) return c;
  char base = kLatin1[c - 0xC0];
  return base ? static_cast<char32_t>(base) : c;
}
const long kBlanco = forms::RGB(255, 255, 255);
const long kNegro = forms::RGB(0, 0, 0);
const long kAzul = forms::RGB(0, 0, 255);

std::u32string Puntos(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) out += utf8::Next(s, i);
  return out;
}

std::string Texto(char32_t c) {
  std::string s;
  utf8::Append(s, c);
  return s;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool EsFormatoNumerico(const std::string& f) { return f == "NUMERO" || f == "IMPORTE"; }

}  // namespace

// Keys typed into the inner box. Installed before the forms layer's own filter, so it runs
// after it: the window's key handlers have had the key (and may have replaced it) first.
class FiltroTeclas : public QObject {
 public:
  explicit FiltroTeclas(ctlTextBox& c) : QObject(c.txt_), c_(c) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    int key = k->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
        key == Qt::Key_Enter || key == Qt::Key_Escape)
      return false;
    char32_t tecla = 0;
    Qt::KeyboardModifiers m = k->modifiers();
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
      tecla = static_cast<char32_t>(key - Qt::Key_A + 1);  // Ctrl+A .. Ctrl+Z: codes 1 to 26
    } else {
      QString t = k->text();
      if (t.isEmpty()) return false;  // no character: arrows, Home, Delete, function keys
      tecla = t.toUcs4().value(0);
    }
    char32_t filtrada = c_.FiltrarTecla(tecla);
    if (filtrada == 0) return true;
    if (filtrada != tecla) {
      c_.txt_->insert(QString::fromUcs4(&filtrada, 1));
      return true;
    }
    return false;
  }

 private:
  ctlTextBox& c_;
};

// Focus of the inner box. Installed after the forms layer's filter, so it runs first: the
// window's LostFocus and Validate see the text as leaving the box made it. A message box or a
// menu taking the focus for a moment is neither a leaving nor a coming back.
class FiltroFoco : public QObject {
 public:
  explicit FiltroFoco(ctlTextBox& c) : QObject(c.txt_), c_(c) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return false;
    Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    bool deLaVentana = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
    if (e->type() == QEvent::FocusOut) {
      if (deLaVentana) {
        aparcado_ = true;
        return false;
      }
      aparcado_ = false;
      c_.AlSalir();
      return false;
    }
    if (deLaVentana && aparcado_ && c_.dentro_) {
      aparcado_ = false;  // back from a message box or a menu
      return false;
    }
    aparcado_ = false;
    c_.AlEntrar();
    return false;
  }

 private:
  ctlTextBox& c_;
  bool aparcado_ = false;
};

// Text that reaches the box without being typed (paste, drop, undo) is checked as typing is.
class ValidadorTexto : public QValidator {
 public:
  explicit ValidadorTexto(ctlTextBox& c) : QValidator(c.Caja()), c_(c) {
    QObject::connect(c.Caja(), &QLineEdit::textChanged, this, [this](const QString& x) { antes_ = x; });
  }
  State validate(QString& input, int& pos) const override {
    // Only what the edit put in is checked: the text the box held stays as it was, so a stored
    // value the keys could not have typed is not rewritten by an edit elsewhere in it.
    const qsizetype n = std::min(input.size(), antes_.size());
    qsizetype delante = 0;
    while (delante < n && input[delante] == antes_[delante]) ++delante;
    qsizetype detras = 0;
    while (detras < n - delante && input[input.size() - 1 - detras] == antes_[antes_.size() - 1 - detras]) ++detras;
    const QString puesto = input.mid(delante, input.size() - delante - detras);
    if (!puesto.isEmpty()) {
      const QString limpio = Q(c_.FiltrarTexto(puesto.toStdString()));
      if (limpio != puesto) {
        // The cursor keeps its place among the characters that stay.
        if (pos >= delante + puesto.size()) pos -= static_cast<int>(puesto.size() - limpio.size());
        else if (pos > delante)
          pos = static_cast<int>(delante + Q(c_.FiltrarTexto(puesto.left(pos - delante).toStdString())).size());
        input = input.left(delante) + limpio + input.right(detras);
      }
    }
    forms::LimitInsertion(antes_, input, pos, c_.lngMaxLength());
    return Acceptable;
  }

  QString antes_;  // the text as it stood before the edit being checked

 private:
  ctlTextBox& c_;
};

ctlTextBox::ctlTextBox(forms::Form& form, const std::string& name, int index, forms::Control* container)
    : UserControl(form, name, index, container, kTipo), backColor_(kBlanco) {
  marco_ = new QFrame(Widget());
  marco_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  marco_->setLineWidth(1);
  txt_ = new QLineEdit(marco_);
  txt_->setFrame(false);
  txt_->setMaxLength(32767);
  txt_->setAutoFillBackground(true);
  txt_->installEventFilter(new FiltroTeclas(*this));
  AttachInner(txt_);
  txt_->installEventFilter(new FiltroFoco(*this));
  txt_->setValidator(new ValidadorTexto(*this));
  QObject::connect(txt_, &QLineEdit::textChanged, txt_, [this] {
    if (!Dying() && Change) Change();
  });
  PonerColores(kBlanco, kNegro);
  marco_->show();
  txt_->show();
}

void ctlTextBox::UserControl_Resize() {
  QWidget* w = Widget();
  if (!w) return;
  marco_->setGeometry(0, 0, w->width(), w->height());
  txt_->setGeometry(marco_->contentsRect());
}

std::string ctlTextBox::Text() const { return sys::Trim(txt_->text().toStdString()); }

// The key filter and the maximum length are for what the user types or pastes, not for what the
// program writes: a stored value keeps every character, its sign and its length, and the inner
// box's own limit stays off.
void ctlTextBox::setText(const std::string& text) {
  QString nuevo = Q(sys::Trim(text));
  if (auto* v = dynamic_cast<const ValidadorTexto*>(txt_->validator())) const_cast<ValidadorTexto*>(v)->antes_ = nuevo;
  txt_->setText(nuevo);
}

void ctlTextBox::setStrFormato(const std::string& formato) {
  std::string f = sys::UCase(sys::Trim(formato));
  for (const char* valido : {"FECHA", "HORA", "TEXTO", "NUMERO", "IMPORTE", "CODIGO"})
    if (f == valido) {
      strFormato_ = f;
      return;
    }
  strFormato_ = "TEXTO";
}

void ctlTextBox::setLngMaxLength(std::int32_t length) {
  lngMaxLength_ = length < 0 ? 0 : length;  // 0: no limit
}

std::string ctlTextBox::strCaracteresAceptados() const {
  if (EsFormatoNumerico(strFormato_)) return booSigno_ ? "0123456789,.-" : "0123456789,.";
  if (strFormato_ == "CODIGO") return "0123456789";
  if (strFormato_ != "TEXTO" || booCualquierCaracter) return {};
  std::string s;
  if (booDigitos) s += "0123456789";
  if (booAlfabeticos) s += "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz";
  if (booEspacios) s += " ";
  return s + strOtrosCaracteres;
}

void ctlTextBox::setStrCodigo(const std::string& codigo) { strCodigo_ = sys::UCase(sys::Trim(codigo)); }

std::int32_t ctlTextBox::lngCodigo() const {
  auto n = sys::CLng(sys::Val(strCodigo_));
  return n ? *n : 0;
}

void ctlTextBox::setStrToolTipText(const std::string& text) { txt_->setToolTip(Q(text)); }

void ctlTextBox::setIntAlineacion(int alineacion) {
  alineacion_ = alineacion;
  Qt::Alignment h = alineacion == 1 ? Qt::AlignRight : alineacion == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  txt_->setAlignment(h | Qt::AlignVCenter);
}

void ctlTextBox::PonerColores(long fondo, long texto) {
  backColor_ = fondo;
  QPalette p = txt_->palette();
  p.setColor(QPalette::Base, forms::ToQColor(fondo));
  p.setColor(QPalette::Window, forms::ToQColor(fondo));
  p.setColor(QPalette::Text, forms::ToQColor(texto));
  txt_->setPalette(p);
}

void ctlTextBox::setLngBackColor(long vbColor) {
  QColor texto = txt_->palette().color(QPalette::Text);
  PonerColores(vbColor, forms::FromQColor(texto));
}

bool ctlTextBox::Enabled() const { return txt_->isEnabled(); }

void ctlTextBox::setEnabled(bool enabled) {
  txt_->setEnabled(enabled);
  setLngBackColor(kBlanco);
}

bool ctlTextBox::SetFocus() {
  if (!txt_->isEnabled() || !Widget() || !Widget()->isEnabled()) return false;
  return UserControl::SetFocus();
}

void ctlTextBox::Enfocar() {
  SetFocus();
  if (!dentro_) AlEntrar();
  forms::DoEvents();
}

bool ctlTextBox::Permitido(char32_t c) const {
  if (c == U'\n' || c == U'\r') return false;
  for (char32_t r : U"<>[]'\"|*")
    if (r != 0 && c == r) return false;
  if (c >= 127 && c != kEnye && c != kEnyeMayuscula) return false;
  std::u32string aceptados = Puntos(strCaracteresAceptados());
  if (!aceptados.empty() && aceptados.find(c) == std::u32string::npos) return false;
  if (!strProhibidos.empty() && Puntos(strProhibidos).find(c) != std::u32string::npos) return false;
  return true;
}

char32_t ctlTextBox::Casar(char32_t c) const {
  if (strFormato_ != "TEXTO" || !booMayusculas_) return c;
  std::string u = sys::UCase(Texto(c));
  std::size_t i = 0;
  return u.empty() ? c : utf8::Next(u, i);
}

char32_t ctlTextBox::FiltrarTecla(char32_t tecla) const {
  if (tecla == 8 || tecla == 9) return tecla;
  // An accented letter typed (a dead key, an input method) comes in as its plain letter, as a
  // pasted one does.
  tecla = SinAcento(tecla);
  if (tecla == 10 || tecla == 13) return 0;
  for (char32_t r : U"<>[]'\"|*")
    if (r != 0 && tecla == r) return 0;
  if (tecla >= 127 && tecla != kEnye && tecla != kEnyeMayuscula) return 0;
  if (lngMaxLength_ > 0 && txt_->text().size() >= lngMaxLength_ && !txt_->hasSelectedText()) return 0;
  char32_t c = Casar(tecla);
  return Permitido(c) ? c : 0;
}

std::string ctlTextBox::FiltrarTexto(const std::string& texto) const {
  std::string out;
  out.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size();) {
    char32_t c = utf8::Next(texto, i);
    if (c == utf8::kInvalid || c < 32 || c == 127) continue;  // typing never puts these in
    c = Casar(SinAcento(c));
    if (Permitido(c)) utf8::Append(out, c);
  }
  return out;
}

namespace {
// The box that shows the focus colours: only one at a time, whichever way the focus moved (a
// message box or another window in between included).
ctlTextBox* gConColores = nullptr;

// The grouped form the screen writes for a number without decimals ("1.234", "-12.345"): one to
// three digits, then groups of a point and three digits, and no comma.
bool EsAgrupado(const std::string& t) {
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  std::size_t primeros = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++primeros;
  if (primeros < 1 || primeros > 3 || i == t.size()) return false;
  while (i < t.size()) {
    if (t[i] != '.' || t.size() - i < 4) return false;
    for (std::size_t k = 1; k <= 3; ++k)
      if (t[i + k] < '0' || t[i + k] > '9') return false;
    i += 4;
  }
  return true;
}
}  // namespace

// The focus that comes back to a window after a message box may land on a control that is no
// typed box (a check box the window chose meanwhile): the box that had it has then been left.
void ctlTextBox::VigilarFoco() {
  static bool hecho = false;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (hecho || !app) return;
  hecho = true;
  QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* ahora) {
    if (!gConColores || !ahora) return;
    QLineEdit* caja = gConColores->Caja();
    if (ahora == caja || ahora->window() != caja->window()) return;  // still there, or another window
    gConColores->AlSalir();
  });
}

ctlTextBox::~ctlTextBox() {
  if (gConColores == this) gConColores = nullptr;
}

void ctlTextBox::AlEntrar() {
  VigilarFoco();
  if (gConColores && gConColores != this) gConColores->AlSalir();
  gConColores = this;
  dentro_ = true;
  strValorGotFocus = txt_->text().toStdString();
  txt_->selectAll();
  PonerColores(kAzul, kBlanco);
}

void ctlTextBox::AlSalir() {
  if (saliendo_) return;
  saliendo_ = true;
  dentro_ = false;
  if (gConColores == this) gConColores = nullptr;
  txt_->deselect();
  txt_->setCursorPosition(0);
  PonerColores(kBlanco, kNegro);
  // A refused number: a button the focus went to by a click or an access key does not act.
  if (!AjustarNumero()) LeaveRefused();
  saliendo_ = false;
}

bool ctlTextBox::FinishEdit() {
  if (!dentro_ || saliendo_) return true;
  saliendo_ = true;
  bool bien = AjustarNumero();
  saliendo_ = false;
  if (!bien) txt_->selectAll();
  return bien;
}

bool ctlTextBox::AjustarNumero() {
  if (!EsFormatoNumerico(strFormato_)) return true;
  std::string texto = sys::Trim(txt_->text().toStdString());
  if (texto.empty()) return true;
  std::string signo, entero, decimales;
  TrocearNumeroTexto(texto, signo, entero, decimales);
  const std::int32_t ancho = lngNumeroMaximoDigitos - lngDecimales;
  if (ancho <= 0) return true;
  // The splitter reads a lone point as the decimal mark; in the grouped form the screen writes
  // for a number without decimals it separates thousands.
  if (lngDecimales <= 0 && EsAgrupado(texto)) {
    entero += decimales;
    decimales.clear();
  }
  const std::size_t anchoEntero = static_cast<std::size_t>(ancho);
  const std::size_t maxDecimales = lngDecimales > 0 ? static_cast<std::size_t>(lngDecimales) : 0;
  if (entero.size() <= anchoEntero && decimales.size() <= maxDecimales) return true;
  // Leaving a box never drops a significant digit: a number that does not fit is refused.
  auto rechazar = [&](bool enteras, std::size_t maximo) {
    txt_->setText(Q(strValorGotFocus));
    const std::string n = std::to_string(maximo);
    std::string aviso;
    if (enteras)
      aviso = strIdioma == "E" ? "'" + texto + "' zenbakiak zifra oso gehiegi ditu: gehienez " + n + " onartzen dira."
                               : "El número '" + texto + "' tiene demasiadas cifras enteras: se admiten como máximo " +
                                     n + ".";
    else if (maximo == 0)
      aviso = strIdioma == "E" ? "'" + texto + "' zenbakiak ezin du dezimalik izan."
                               : "El número '" + texto + "' no puede llevar decimales.";
    else
      aviso = strIdioma == "E" ? "'" + texto + "' zenbakiak dezimal gehiegi ditu: gehienez " + n + " onartzen dira."
                               : "El número '" + texto + "' tiene demasiados decimales: se admiten como máximo " +
                                     n + ".";
    forms::MsgBox(aviso, forms::vbExclamation);
    return false;
  };
  if (entero.size() > anchoEntero) {
    std::size_t sobran = entero.size() - anchoEntero;
    if (entero.find_first_not_of('0') < sobran) return rechazar(true, anchoEntero);
    entero.erase(0, sobran);  // only zeros go
  }
  if (decimales.size() > maxDecimales) {
    if (decimales.find_first_not_of('0', maxDecimales) != std::string::npos) return rechazar(false, maxDecimales);
    decimales.resize(maxDecimales);  // only trailing zeros go
  }
  std::string nuevo = signo + (entero.empty() ? "0" : entero);
  if (!decimales.empty()) nuevo += "," + decimales;
  txt_->setText(Q(nuevo));
  return true;
}

bool ctlTextBox::HasOwn(std::string_view n) const {
  for (const char* p : {"Text", "strFormato", "booSigno", "booMayusculas", "lngMaxLength", "lngNumeroMaximoDigitos",
                        "lngDecimales", "booCualquierCaracter", "booAlfabeticos", "booDigitos", "booEspacios",
                        "strOtrosCaracteres", "strProhibidos", "strCaracteresAceptados", "strCodigo", "lngCodigo",
                        "strValorGotFocus", "strToolTipText", "intAlineacion", "lngBackColor", "booTabStop",
                        "strIdioma"})
    if (forms::SameName(n, p)) return true;
  return false;
}

bool ctlTextBox::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  using forms::SameName;
  if (SameName(n, "Text")) out = Text();
  else if (SameName(n, "strFormato")) out = strFormato_;
  else if (SameName(n, "booSigno")) out = booSigno_;
  else if (SameName(n, "booMayusculas")) out = booMayusculas_;
  else if (SameName(n, "lngMaxLength")) out = static_cast<long long>(lngMaxLength_);
  else if (SameName(n, "lngNumeroMaximoDigitos")) out = static_cast<long long>(lngNumeroMaximoDigitos);
  else if (SameName(n, "lngDecimales")) out = static_cast<long long>(lngDecimales);
  else if (SameName(n, "booCualquierCaracter")) out = booCualquierCaracter;
  else if (SameName(n, "booAlfabeticos")) out = booAlfabeticos;
  else if (SameName(n, "booDigitos")) out = booDigitos;
  else if (SameName(n, "booEspacios")) out = booEspacios;
  else if (SameName(n, "strOtrosCaracteres")) out = strOtrosCaracteres;
  else if (SameName(n, "strProhibidos")) out = strProhibidos;
  else if (SameName(n, "strCaracteresAceptados")) out = strCaracteresAceptados();
  else if (SameName(n, "strCodigo")) out = strCodigo_;
  else if (SameName(n, "lngCodigo")) out = static_cast<long long>(lngCodigo());
  else if (SameName(n, "strValorGotFocus")) out = strValorGotFocus;
  else if (SameName(n, "strToolTipText")) out = txt_->toolTip().toStdString();
  else if (SameName(n, "intAlineacion")) out = alineacion_;
  else if (SameName(n, "lngBackColor")) out = static_cast<long long>(backColor_);
  else if (SameName(n, "booTabStop")) out = TabStop();
  else if (SameName(n, "strIdioma")) out = strIdioma;
  else return false;
  return true;
}

bool ctlTextBox::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  using forms::SameName;
  bool b = false;
  long long x = 0;
  auto entero = [&](std::int32_t& destino) {
    if (!v.ToInt(x) || x < INT32_MIN || x > INT32_MAX) return false;
    destino = static_cast<std::int32_t>(x);
    return true;
  };
  if (SameName(n, "Text")) return setText(v.ToText()), true;
  if (SameName(n, "strFormato")) return setStrFormato(v.ToText()), true;
  if (SameName(n, "strOtrosCaracteres")) return strOtrosCaracteres = v.ToText(), true;
  if (SameName(n, "strProhibidos")) return strProhibidos = v.ToText(), true;
  if (SameName(n, "strCodigo")) return setStrCodigo(v.ToText()), true;
  if (SameName(n, "strValorGotFocus")) return strValorGotFocus = v.ToText(), true;
  if (SameName(n, "strToolTipText")) return setStrToolTipText(v.ToText()), true;
  if (SameName(n, "strIdioma")) return strIdioma = v.ToText(), true;
  if (SameName(n, "lngMaxLength")) {
    std::int32_t l;
    return entero(l) && (setLngMaxLength(l), true);
  }
  if (SameName(n, "lngNumeroMaximoDigitos")) return entero(lngNumeroMaximoDigitos);
  if (SameName(n, "lngDecimales")) return entero(lngDecimales);
  if (SameName(n, "intAlineacion")) {
    std::int32_t a;
    return entero(a) && (setIntAlineacion(a), true);
  }
  if (SameName(n, "lngBackColor")) return v.ToInt(x) && (setLngBackColor(static_cast<long>(x)), true);
  if (!v.ToBool(b)) return false;
  if (SameName(n, "booSigno")) return setBooSigno(b), true;
  if (SameName(n, "booMayusculas")) return setBooMayusculas(b), true;
  if (SameName(n, "booCualquierCaracter")) return booCualquierCaracter = b, true;
  if (SameName(n, "booAlfabeticos")) return booAlfabeticos = b, true;
  if (SameName(n, "booDigitos")) return booDigitos = b, true;
  if (SameName(n, "booEspacios")) return booEspacios = b, true;
  if (SameName(n, "booTabStop")) return setTabStop(b), true;
  return false;  // strCaracteresAceptados and lngCodigo are read only
}

bool ctlTextBox::InvokeOwn(std::string_view m, const std::vector<forms::Value>&, forms::Value*) {
  if (!forms::SameName(m, "Enfocar")) return false;
  Enfocar();
  return true;
}

forms::Control* ctlTextBox::CreateSibling(forms::Form& f, const std::string& n, int i, forms::Control* c) const {
  return f.Add<ctlTextBox>(n, i, c);
}

void ctlTextBox::CopyFrom(const forms::Control& other) {
  UserControl::CopyFrom(other);
  const auto& o = static_cast<const ctlTextBox&>(other);
  strFormato_ = o.strFormato_;
  booSigno_ = o.booSigno_;
  booMayusculas_ = o.booMayusculas_;
  setLngMaxLength(o.lngMaxLength_);
  lngNumeroMaximoDigitos = o.lngNumeroMaximoDigitos;
  lngDecimales = o.lngDecimales;
  booCualquierCaracter = o.booCualquierCaracter;
  booAlfabeticos = o.booAlfabeticos;
  booDigitos = o.booDigitos;
  booEspacios = o.booEspacios;
  strOtrosCaracteres = o.strOtrosCaracteres;
  strProhibidos = o.strProhibidos;
  strIdioma = o.strIdioma;
  setIntAlineacion(o.alineacion_);
  setStrToolTipText(o.txt_->toolTip().toStdString());
}

void RegistrarCtlTextBox() {
  if (forms::IsControlKindRegistered(ctlTextBox::kTipo)) return;
  forms::RegisterControlKind(ctlTextBox::kTipo, [](forms::Form& f, const std::string& n, int i, forms::Control* c) {
    return static_cast<forms::Control*>(f.Add<ctlTextBox>(n, i, c));
  });
}

namespace {
// Linked in whenever the box is: tables can name it without a call to RegistrarCtlTextBox.
[[maybe_unused]] const bool kRegistrado = (RegistrarCtlTextBox(), true);
}  // namespace

}  // namespace relva
