#pragma once

// Helpers for tests that drive windows offscreen (relva_test ... QT): showing and activating a
// window, focus, keys, and screenshots for docs/.

#include <QString>
#include <Qt>
#include <string>

#include "unscripted.h"

class QWidget;

namespace relva::forms {
class Control;
class Form;
}  // namespace relva::forms

namespace relva::test {

// Shows the window, makes it the active one and runs pending events, as a user's click would.
void Activate(forms::Form& form);
// Gives the control the focus and runs pending events; true when it has it then.
bool Focus(forms::Control& control);
// A key pressed and released on the widget (the focused one when null), with its modifiers and
// the text it types ("" for keys that type nothing).
void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
void Key(forms::Control& control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {});
// A key as the window system hands it over (to the focused widget when null): shortcuts and
// access keys (Alt+letter) act on it as they do for a user. Pending events run afterwards.
void Stroke(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the text into the widget (the focused one when null), one key per character.
void Type(QWidget* widget, const QString& text);
// Runs pending window events.
void ProcessEvents();

// Writes the window as a PNG file (folders made as needed); false when it cannot. With
// RELVA_SCREENSHOT_DIR set, Screenshot(form, name) writes "<dir>/<name>.png" (the docs script
// sets it); without it nothing is written and the answer is true.
bool SaveScreenshot(const forms::Form& form, const std::string& path);
bool Screenshot(const forms::Form& form, const std::string& name);

}  // namespace relva::test
