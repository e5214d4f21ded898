#pragma once

// What the library's windows share.

#include <functional>

namespace relva::forms {
class CommandButton;
class Form;
class Frame;
class Label;
}  // namespace relva::forms

namespace dovanic {

// The layout of a document's main window: a fixed window with a frame of steps (a "..." button
// beside each step's caption), and under it the open, print and exit buttons. With n steps the
// print, exit and open buttons take the indices n, n+1 and n+2; every button calls `click` with
// its index.
void ColocarPasos(relva::forms::Form& f, relva::forms::Frame*& fra, relva::forms::CommandButton** cmd,
                  relva::forms::Label** lbl, const char* const* pasos, int n, const std::function<void(int)>& click);

// Enter as Tab: the focus moves to the next control and the key is dropped.
void EnviarTecla_Tab(int& KeyAscii);

}  // namespace dovanic
