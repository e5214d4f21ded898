#pragma once

// Hooks and helpers shared by the layer's sources; not part of the public headers.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

namespace relva::forms {

class Form;
class Menu;

// Set by ScriptedDialogs: a modal window is handed to it in place of a modal loop;
// a popup menu asks it which entry is chosen.
std::function<void(Form&)>& ModalHook();
std::function<Menu*(Menu&)>& PopupHook();
// Hands a box or dialog that nothing scripted to the unscripted handler (msgbox.h); false when
// none is set and the box or dialog is to be shown.
bool ReportUnscripted(const std::string& description);

// Names of controls, kinds and properties compare without regard to ASCII case.
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }

// VB key codes from Qt keys (letters, digits and function keys keep their values).
int VbKeyCode(int qtKey);
int VbShift(Qt::KeyboardModifiers m);

// Installs in the application the texts that the layer gives Qt's file and folder dialogs itself
// (Basque, which Qt has none of, and the few that its Spanish lacks); queried before Qt's own.
bool InstallDialogTranslator();

// "&&" -> "&", "&x" -> "x": how a label shows its caption.
QString StripMnemonic(const std::string& caption);

// The window widget behind every Form.
class FormWidget : public QDialog {
 public:
  explicit FormWidget(Form& form);
  QWidget* client() const { return client_; }
  Form& form() const { return form_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void reject() override {}

 private:
  Form& form_;
  QWidget* client_;
};

}  // namespace relva::forms
