/*
 * Forwards the caller's progress calls to a single frmProgreso, owned for this object's whole
 * life. Calls that change what is drawn go through booCargar first, which loads the window on
 * first use and refuses once the user has closed it, so from then on they do nothing. The language
 * and the cancel question are only stored, and a cancel is learnt by reading booCancelado.
 */
#include "kestro_progress/cls_gestor_progreso.h"

#include "frm_progreso.h"
#include "relva/forms/app.h"

namespace kestro_progress {

namespace rf = relva::forms;

clsGestorProgreso::clsGestorProgreso() : frm_(std::make_unique<frmProgreso>()) {}

clsGestorProgreso::~clsGestorProgreso() {
  rf::SetMousePointer(rf::vbDefault);
  if (frm_) frm_->Unload();
}

void clsGestorProgreso::strIdioma(const std::string& v) { frm_->strIdioma = v; }

void clsGestorProgreso::Mostrar() {
  if (frm_->booCargar()) frm_->Show(rf::vbModeless);
  // Set even when the window was closed and is not shown; the destructor resets it.
  rf::SetMousePointer(rf::vbHourglass);
  frm_->Redibujar(true);
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& v) {
  if (!frm_->booCargar()) return;
  frm_->lblProceso->setCaption(v);
  frm_->Redibujar();
}

void clsGestorProgreso::strIconoAplicacion(const std::string& v) {
  if (!frm_->booCargar()) return;
  frm_->setIcon(v);
  frm_->Redibujar();
}

void clsGestorProgreso::curProgreso(relva::sys::Currency v) {
  if (!frm_->booCargar()) return;
  frm_->Progreso(v);
}

relva::sys::Currency clsGestorProgreso::curProgreso() const {
  // Tested before booCargar, whose refusal after a close would turn the result into 0.
  if (frm_->booCerrado) return frm_->Progreso();  // the bar as the user left it
  // Reading can therefore load the window, although the method is const.
  if (!frm_->booCargar()) return relva::sys::Currency();
  return frm_->Progreso();
}

void clsGestorProgreso::strTituloProceso(const std::string& v) {
  if (!frm_->booCargar()) return;
  frm_->setCaption(v);
  frm_->Redibujar();
}

void clsGestorProgreso::strProcesoGeneral(const std::string& v) {
  if (!frm_->booCargar()) return;
  frm_->lblProcesoGeneral->setCaption(v);
  frm_->Redibujar();
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& v) { frm_->strMensajeCancelacion = v; }

bool clsGestorProgreso::booCancelado() const { return frm_->booCancelado; }

rf::Form* clsGestorProgreso::Ventana() const { return frm_.get(); }

}  // namespace kestro_progress
