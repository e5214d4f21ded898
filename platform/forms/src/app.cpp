/*
 * Turns VB-style units, colour numbers and font names into their Qt forms, and offers
 * application-wide services: the wait cursor, event pumping, the version and moving the focus as
 * Tab would. All size conversions rest on the dots per inch of the primary screen, so the same
 * twips can give other pixels on another machine. Functions that need the application object test
 * for it first and fall back to a fixed value or do nothing. The shared state is a few
 * process-wide variables, among them the cursor and hourglass counts.
 */
#include "relva/forms/app.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cctype>
#include <cmath>

namespace relva::forms {

namespace {
// The fallback of 96 gives 1440 / 96 = 15 twips per pixel. The cast fails both with no application
// and with a plain QCoreApplication, which has no screens. A result of zero or less is replaced,
// because callers divide by it.
double Dpi(bool horizontal) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 96.0;
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return 96.0;
  double d = horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY();
  return d > 0 ? d : 96.0;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int pushedCursors = 0;
}  // namespace

double TwipsPerPixelX() { return 1440.0 / Dpi(true); }
double TwipsPerPixelY() { return 1440.0 / Dpi(false); }
// Rounds to the nearest pixel, so a round trip can shift a number: at 15 twips per pixel, 100
// twips are 6.67, hence 7 pixels, and 7 pixels are 105 twips.
int TwipsToPixelsX(long twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(long twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }
long PixelsToTwipsX(int pixels) { return std::lround(pixels * TwipsPerPixelX()); }
long PixelsToTwipsY(int pixels) { return std::lround(pixels * TwipsPerPixelY()); }

long ScreenWidth() {
  QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  return PixelsToTwipsX(s ? s->geometry().width() : 1024);
}

long ScreenHeight() {
  QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
  return PixelsToTwipsY(s ? s->geometry().height() : 768);
}

// Red sits in the low byte: RGB(255, 128, 0) is 128 * 256 + 255 = 33023. The masks keep a
// component from spilling into its neighbour, so 256 counts as 0.
long RGB(int red, int green, int blue) {
  return static_cast<long>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

QColor ToQColor(long vb) {
  // System colours arrive as negative numbers where long has 32 bits; the mask gives the same bits
  // for any width of long. With the top bit set, the low byte is an index into the system colours,
  // not a shade of red.
  unsigned long u = static_cast<unsigned long>(vb) & 0xFFFFFFFFul;
  if (u & 0x80000000ul) {
    QPalette p = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::palette() : QPalette();
    switch (u & 0xFF) {
      case 2: return p.color(QPalette::Highlight);           // active caption
      case 4: return p.color(QPalette::Window);              // menu
      case 5: return p.color(QPalette::Base);                // window background
      case 7: return p.color(QPalette::WindowText);          // menu text
      case 8: return p.color(QPalette::Text);                // window text
      case 12: return p.color(QPalette::Dark);               // application workspace
      case 13: return p.color(QPalette::Highlight);
      case 14: return p.color(QPalette::HighlightedText);
      case 15: return p.color(QPalette::Button);             // button face
      case 16: return p.color(QPalette::Mid);                // button shadow
      case 17: return p.color(QPalette::Disabled, QPalette::Text);
      case 18: return p.color(QPalette::ButtonText);
      case 24: return p.color(QPalette::ToolTipBase);
      default: return p.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

// Alpha is dropped, and a system colour that went through ToQColor comes back as the plain colour
// it had then.
long FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

std::string SubstituteFontFamily(const std::string& family) {
  std::string u = Upper(family);
  if (u == "COURIER NEW" || u == "COURIER") return "Liberation Mono";
  if (u == "ARIAL" || u == "MS SANS SERIF" || u == "SMALL FONTS" || u == "TAHOMA" || u == "VERDANA") return "Liberation Sans";
  if (u == "TIMES NEW ROMAN" || u == "TIMES") return "Liberation Serif";
  if (u == "WINGDINGS") return "Symbola";
  return family;
}

// For a caption "&&" the loop emits the picture of '&' alone, while "&A" stays "&A" and keeps its
// mnemonic. A single '&' at the very end has nothing to mark and also becomes the picture.
QString SymbolFontText(const std::string& family, const QString& text) {
  if (Upper(family) != "WINGDINGS") return text;
  // Wingdings' pictures at the characters the windows use, as Unicode characters.
  static const struct {
    char16_t wingdings;
    char32_t unicode;
  } kPictures[] = {{u'&', U'\U0001F4D6'}};
  // Returns a string, not a QChar, because a character above U+FFFF takes two UTF-16 units.
  auto picture = [](QChar c) -> QString {
    for (const auto& p : kPictures)
      if (c == QChar(p.wingdings)) return QString::fromUcs4(&p.unicode, 1);
    return QString(c);
  };
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      // "&&" is the character itself; "&x" marks x as the mnemonic.
      if (text[i] != '&') out += '&';
    }
    out += picture(text[i]);
  }
  return out;
}

namespace {
AppVersion& Version() {
  static AppVersion v{RELVA_VERSION_MAJOR, RELVA_VERSION_MINOR, RELVA_VERSION_REVISION};
  return v;
}
}  // namespace

const AppVersion& App() { return Version(); }
// Overwrites the one object App() refers to, so references taken earlier show the new numbers.
void SetAppVersion(int major, int minor, int revision) { Version() = {major, minor, revision}; }

void RegisterFontSubstitutions() {
  // Every Control constructor calls this; the flag keeps Qt's substitution lists from growing with
  // each control.
  static bool done = false;
  if (done) return;
  done = true;
  for (const char* f : {"Courier New", "Courier", "Arial", "MS Sans Serif", "Small Fonts", "Times New Roman", "Wingdings"})
    QFont::insertSubstitution(QString::fromUtf8(f), QString::fromStdString(SubstituteFontFamily(f)));
}

QFont MakeFont(const std::string& family, double points, bool bold, bool italic) {
  QFont f(QString::fromStdString(SubstituteFontFamily(family)));
  // Qt accepts only positive point sizes; with zero or less the font keeps its default size.
  if (points > 0) f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

void SetMousePointer(int pointer) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (pointer == vbHourglass) {
    // Qt stacks override cursors and wants one restore for each push. Pushing only from zero means
    // that repeated hourglass calls still need a single reset.
    if (pushedCursors == 0) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      pushedCursors = 1;
    }
  } else {
    while (pushedCursors > 0) {
      QGuiApplication::restoreOverrideCursor();
      --pushedCursors;
    }
  }
}

int MousePointer() { return pushedCursors > 0 ? vbHourglass : vbDefault; }

namespace {
// Counts live Hourglass objects, so that only the outermost one touches the cursor: with two
// nested, the depth goes 1, 2, 1, 0 and the pointer changes at the first and last step.
int hourglassDepth = 0;
}

Hourglass::Hourglass() {
  if (hourglassDepth++ == 0) SetMousePointer(vbHourglass);
}

Hourglass::~Hourglass() {
  if (--hourglassDepth == 0) SetMousePointer(vbDefault);
}

// Handlers run inside this call, so the caller must expect its own state to have changed on
// return.
void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DoEventsWithoutInput() {
  // Keys and clicks are held back, not lost: Qt delivers them at the next processing that admits
  // input.
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SendTab() {
  QWidget* w = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::focusWidget() : nullptr;
  if (!w) return;
  // The form the focus is on: inside an MDI frame that is the child window, not the frame.
  QWidget* win = w->window();
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (p->inherits("QDialog")) {
      win = p;
      break;
    }
  // focusNextChild is protected; the window's focus chain is public.
  QWidget* next = w->nextInFocusChain();
  // The chain is a ring, so coming back to w ends the search with the focus unmoved. Widgets with
  // a focus proxy are skipped, as they would only hand the focus on to another one.
  while (next && next != w) {
    if (win->isAncestorOf(next) && next->isVisibleTo(win) && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy())
      break;
    next = next->nextInFocusChain();
  }
  if (next && next != w) next->setFocus(Qt::TabFocusReason);
}

}  // namespace relva::forms
