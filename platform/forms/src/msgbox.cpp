/*
 * Answers message boxes by the first route that is open: an installed responder, then the handler
 * for unscripted events, then a line on stderr when no QApplication exists, and last a real
 * QMessageBox. The order of the checks in MsgBox is therefore the order of precedence. Handlers,
 * title and language are process-wide state, and the small button helpers translate between VB
 * result codes and Qt's buttons for both the scripted and the visible routes.
 */
#include "relva/forms/msgbox.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <utility>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/system/errors.h"

namespace relva::forms {

namespace {
// State sits in function-local statics, built on first use, so a static initializer elsewhere can
// call the setters without depending on initialization order.
MsgBoxResponder& responder() {
  static MsgBoxResponder r;
  return r;
}
UnscriptedHandler& unscripted() {
  static UnscriptedHandler h;
  return h;
}
std::string& appTitle() {
  static std::string t;
  return t;
}
std::string& platformLanguage() {
  static std::string l = "C";
  return l;
}

// The captions a box gives its standard buttons itself: Basque always (Qt has none), Spanish
// where Qt's own translations are missing.
const char* ButtonCaption(QMessageBox::StandardButton b, bool basque) {
  // Null means that the button keeps the caption Qt gave it. MsgBox reads these texts as UTF-8,
  // and & marks the shortcut letter.
  switch (b) {
    case QMessageBox::Ok: return basque ? "&Onartu" : "Aceptar";
    case QMessageBox::Cancel: return basque ? "&Utzi" : "Cancelar";
    case QMessageBox::Yes: return basque ? "&Bai" : "&Sí";
    case QMessageBox::No: return basque ? "&Ez" : "&No";
    case QMessageBox::Abort: return basque ? "&Eten" : "&Anular";
    case QMessageBox::Retry: return basque ? "&Berriro saiatu" : "&Reintentar";
    case QMessageBox::Ignore: return basque ? "Ez &ikusi" : "&Ignorar";
    default: return nullptr;
  }
}

std::vector<int> buttonsOf(int style) {
  // The low three bits choose the set; a value without a case gives a lone OK. The order matters,
  // because DefaultButton counts positions in it.
  switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

QMessageBox::StandardButton qtButton(int result) {
  switch (result) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

int vbResult(int qt) {
  switch (qt) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    // Any other result of the box counts as Cancel, never as consent.
    default: return vbCancel;
  }
}
}  // namespace

// Both setters hand back the handler they replace, so that a caller can put it back later, as
// ScriptedResponder does.
MsgBoxResponder SetMsgBoxResponder(MsgBoxResponder r) { return std::exchange(responder(), std::move(r)); }
UnscriptedHandler SetUnscriptedHandler(UnscriptedHandler h) { return std::exchange(unscripted(), std::move(h)); }

bool ReportUnscripted(const std::string& description) {
  // A copy: the handler may replace itself.
  UnscriptedHandler h = unscripted();
  if (!h) return false;
  h(description);
  return true;
}
void SetAppTitle(const std::string& title) { appTitle() = title; }

void SetPlatformLanguage(const std::string& language) {
  std::string l;
  // Blanks are dropped and case is ignored, so " e " selects 'E'; any text other than a lone E,
  // the empty one included, selects 'C'.
  for (char c : language)
    if (c != ' ' && c != '\t') l += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  platformLanguage().assign(1, l == "E" ? 'E' : 'C');
  // The reasons that the lower layers give (file and system errors) in the same language.
  sys::SetLanguage(platformLanguage());
  LoadPlatformTranslations();
}
std::string PlatformLanguage() { return platformLanguage(); }

bool LoadPlatformTranslations() {
  static bool loaded = false;
  // Only success is remembered. A call made before the application object exists, or one that
  // finds no Qt translations, is tried again on the next call.
  if (loaded) return true;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  auto* t = new QTranslator(app);
  if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    InstallDialogTranslator();
    return false;
  }
  // The dialogs' own texts go over Qt's.
  InstallDialogTranslator();
  loaded = true;
  return true;
}
std::string AppTitle() { return appTitle(); }

int DefaultButton(int style) {
  std::vector<int> b = buttonsOf(style);
  // The flag for the third button is tested first. A position beyond the set falls back to the
  // first button: vbYesNo with vbDefaultButton3 gives index 2 of 2 buttons, hence vbYes.
  std::size_t index = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
  return index < b.size() ? b[index] : b.front();
}

int BackOutButton(int style) {
  const std::vector<int> b = buttonsOf(style);
  // The least committing choice present wins: vbYesNo gives vbNo, vbAbortRetryIgnore gives
  // vbAbort, and a lone OK gives vbOK.
  for (int choice : {vbCancel, vbNo, vbAbort})
    if (std::find(b.begin(), b.end(), choice) != b.end()) return choice;
  return b.front();
}

namespace {
std::atomic<std::uint64_t>& boxCount() {
  static std::atomic<std::uint64_t> n{0};
  return n;
}
}  // namespace

std::uint64_t MsgBoxCount() { return boxCount().load(); }

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  // Counted before any route is chosen, so scripted and unanswered boxes count too.
  ++boxCount();
  MsgBoxCall call{prompt, buttons, title.empty() ? appTitle() : title};
  if (responder()) {
    MsgBoxResponder r = responder();  // a copy: answering may install or remove a responder
    return r(call);
  }
  // Nobody to answer: back out, so that a Retry box can never loop on its own.
  if (ReportUnscripted("message box \"" + call.title + "\": " + call.prompt)) return BackOutButton(buttons);

  // The cast also fails for a plain QCoreApplication, which cannot show widgets; the text then
  // goes to stderr.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s: %s\n", call.title.c_str(), call.prompt.c_str());
    return BackOutButton(buttons);
  }

  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(call.title));
  box.setText(QString::fromStdString(call.prompt));
  switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  QMessageBox::StandardButtons set;
  for (int b : buttonsOf(buttons)) set |= qtButton(b);
  // The buttons exist only from here on, so the captions, the default and the escape button must
  // be set afterwards.
  box.setStandardButtons(set);
  const bool basque = platformLanguage() == "E", translated = LoadPlatformTranslations();
  if (basque || !translated)
    for (int b : buttonsOf(buttons))
      if (QAbstractButton* w = box.button(qtButton(b)))
        if (const char* caption = ButtonCaption(qtButton(b), basque)) w->setText(QString::fromUtf8(caption));
  box.setDefaultButton(qtButton(DefaultButton(buttons)));
  // Escape gives the only button of a one-button box, otherwise Cancel. A set without Cancel, such
  // as vbYesNo, names no escape button and leaves the choice to Qt.
  int escape = buttonsOf(buttons).size() == 1 ? buttonsOf(buttons).front() : vbCancel;
  if (set & qtButton(escape)) box.setEscapeButton(qtButton(escape));
  return vbResult(box.exec());
}

ScriptedResponder::ScriptedResponder(std::vector<int> answers) : answers_(std::move(answers)) {
  // The lambda holds this, so the object must stay in place while installed. Nested responders
  // must be destroyed in reverse order, or the wrong predecessor comes back.
  previous_ = SetMsgBoxResponder([this](const MsgBoxCall& c) { return answer(c); });
}

ScriptedResponder::~ScriptedResponder() { SetMsgBoxResponder(std::move(previous_)); }

int ScriptedResponder::answer(const MsgBoxCall& call) {
  calls_.push_back(call);
  // Once the script is used up, the box's default button answers: with answers {vbNo}, a second
  // box of style vbOKCancel gets vbOK.
  if (next_ < answers_.size()) return answers_[next_++];
  return DefaultButton(call.buttons);
}

}  // namespace relva::forms
