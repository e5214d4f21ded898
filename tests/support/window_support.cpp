/*
 * Lets tests act on windows as a user at the keyboard would, and saves pictures of them. Keys
 * travel by two routes: Key and Type send events straight to a widget, past Qt's shortcut
 * handling, while Stroke goes through QTest so that shortcuts and access keys fire. Activate,
 * Focus and Stroke run pending events before they return; after Key or Type that is left to the
 * caller.
 */
#include "window_support.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "relva/forms/control.h"
#include "relva/forms/form.h"

namespace relva::test {

void ProcessEvents() { QApplication::processEvents(); }

void Activate(forms::Form& form) {
  form.Show();
  form.Widget()->activateWindow();
  QApplication::setActiveWindow(form.Widget());
  ProcessEvents();
}

bool Focus(forms::Control& control) {
  bool ok = control.SetFocus();
  ProcessEvents();
  // Asked again after the events have run, since a handler may have moved the focus on.
  return ok && control.HasFocus();
}

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  if (!widget) widget = QApplication::focusWidget();
  if (!widget) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

void Key(forms::Control& control, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWidget* w = control.Widget();
  // A composite widget may pass its focus to an inner one; the keys go there, as typed ones would.
  if (w && w->focusProxy()) w = w->focusProxy();
  Key(w, key, modifiers, text);
}

void Stroke(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
  if (!widget) widget = QApplication::focusWidget();
  if (!widget) return;
  QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
  // A button's access key clicks it after its press is shown (a tenth of a second).
  if (modifiers & Qt::AltModifier) QTest::qWait(150);
  else ProcessEvents();
}

void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // Qt names letter keys by their capitals: "a" sends key 0x41 with text "a", "A" the same key
    // with Shift.
    int key = c.isLetter() ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(c.unicode());
    Key(widget, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

bool SaveScreenshot(const forms::Form& form, const std::string& path) {
  QWidget* w = form.Widget();
  if (!w) return false;
  ProcessEvents();
  QString file = QString::fromStdString(path);
  // QPixmap::save makes no folders, so they come first.
  QDir().mkpath(QFileInfo(file).absolutePath());
  return w->grab().save(file, "PNG");
}

bool Screenshot(const forms::Form& form, const std::string& name) {
  const char* dir = std::getenv("RELVA_SCREENSHOT_DIR");
  if (!dir || !*dir) return true;
  return SaveScreenshot(form, std::string(dir) + "/" + name + ".png");
}

}  // namespace relva::test
