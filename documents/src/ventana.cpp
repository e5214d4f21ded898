/*
 * Builds a document window's controls from a list of step captions, handing the created pointers
 * back through the caller's arrays, and turns a key press into a Tab.
 */
#include "ventana.h"

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"

namespace dovanic {

void EnviarTecla_Tab(int& KeyAscii) {
  relva::forms::SendTab();
  KeyAscii = 0;
}

// The caller's cmd array needs room for n + 3 pointers, while lbl and pasos need n.
void ColocarPasos(relva::forms::Form& f, relva::forms::Frame*& fra, relva::forms::CommandButton** cmd,
                  relva::forms::Label** lbl, const char* const* pasos, int n, const std::function<void(int)>& click) {
  namespace forms = relva::forms;
  f.setBorderStyle(forms::vbFixedSingle);
  f.setMinButton(false);
  f.setMaxButton(false);
  f.setMoveable(false);
  f.setStartUpPosition(forms::vbStartUpScreen);
  f.setKeyPreview(true);
  constexpr long kAnchoMarco = 5520, kFila = 440;
  fra = f.Add<forms::Frame>("fra");
  fra->Move(120, 60, kAnchoMarco, 240 + n * kFila);
  int tab = 0;
  for (int i = 0; i < n; ++i) {
    cmd[i] = f.Add<forms::CommandButton>("cmd", i, fra);
    cmd[i]->Move(240, 240 + i * kFila, 420, 315);
    cmd[i]->setCaption("...");
    cmd[i]->setTabIndex(tab++);
    lbl[i] = f.Add<forms::Label>("lbl", i, fra);
    lbl[i]->Move(780, 285 + i * kFila, kAnchoMarco - 900, 255);
    lbl[i]->setCaption(pasos[i]);
  }
  const int imprimir = n, salir = n + 1, abrir = n + 2;
  // Derived from the frame, so the lower row moves down as steps are added: with n = 5 the frame
  // is 2440 high and this is 60 + 2440 + 120 = 2620.
  const long abajo = fra->Top() + fra->Height() + 120;
  cmd[abrir] = f.Add<forms::CommandButton>("cmd", abrir);
  cmd[abrir]->Move(120, abajo, 600, 540);
  cmd[abrir]->setPicture(":/dovanic/abrir.svg");
  cmd[imprimir] = f.Add<forms::CommandButton>("cmd", imprimir);
  cmd[imprimir]->Move(780, abajo, 600, 540);
  cmd[imprimir]->setPicture(":/dovanic/imprimir.svg");
  cmd[salir] = f.Add<forms::CommandButton>("cmd", salir);
  cmd[salir]->Move(120 + kAnchoMarco - 1320, abajo + 60, 1320, 420);
  cmd[salir]->setCaption("Salir_");
  // Tab order follows the row from left to right, not the indices: with n = 5, open has index 7
  // but tab position 5.
  for (int i : {abrir, imprimir, salir}) cmd[i]->setTabIndex(tab++);
  // Each handler keeps its own copy of click and i, since both are gone once this function
  // returns.
  for (int i = 0; i <= abrir; ++i) cmd[i]->Click = [click, i] { click(i); };
  f.Move(0, 0, kAnchoMarco + 360, abajo + 540 + 600);
}

}  // namespace dovanic
