/*
 * Wraps the shared viewer of kelt_filing, passing styles, loading and printing on to it. Show
 * loads the file first and then opens the viewer's form maximized and modal.
 */
#include "kelt_import/f_mostrar.h"

#include "comun.h"
#include "kelt_filing/f_mostrar.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace kelt_import {

namespace rf = relva::forms;

F_MOSTRAR::F_MOSTRAR() : visor_(std::make_unique<kelt_filing::F_MOSTRAR>()) {}
F_MOSTRAR::~F_MOSTRAR() = default;

void F_MOSTRAR::EstiloTexto() { visor_->EstiloTexto(); }
void F_MOSTRAR::EstiloLista() { visor_->EstiloLista(); }

void F_MOSTRAR::Load() {
  detail::Paso("Form Load", [&] {
    // Title and file name are handed over at each Load, so they must be set before Load or Show; a
    // later change waits for the next Load.
    visor_->strTitulo = strTitulo;
    visor_->strFichero = strFichero;
    visor_->Clear();
    visor_->Load();
  });
  // The only difference from the shared viewer: the pointer is normal while the log is read.
  rf::SetMousePointer(rf::vbDefault);
}

void F_MOSTRAR::Show() {
  Load();
  detail::Paso("Form Load", [&] {
    rf::Form* f = visor_->Formulario();
    f->setWindowState(rf::vbMaximized);
    f->Show(rf::vbModal);
  });
}

void F_MOSTRAR::Imprimir() { visor_->Imprimir(); }

kelt_filing::F_MOSTRAR& F_MOSTRAR::Visor() { return *visor_; }
rf::Form* F_MOSTRAR::Formulario() const { return visor_->Formulario(); }

}  // namespace kelt_import
