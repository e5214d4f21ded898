#pragma once

#include <string>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/system/variant.h"

namespace kestro_progress {

class frmProgreso : public relva::forms::Form {
 public:
  frmProgreso();

  std::string strIdioma;
  std::string strMensajeCancelacion;
  bool booCancelado = false;
  // The user closed the window: it is not shown again and nothing more is drawn.
  bool booCerrado = false;

  // Loads the window when it is not loaded yet; false once the user closed it.
  bool booCargar();
  void Progreso(relva::sys::Currency v);
  relva::sys::Currency Progreso() const;
  // Draws the window now, at most once per frame, so that it is up to date while the caller
  // works without running events; what a skipped redraw left is drawn by the next one.
  void Redibujar(bool siempre = false);

  relva::forms::Label* lblProceso;
  relva::forms::Frame* fraEtiqueta;
  relva::forms::Label* lblProgreso;
  relva::forms::Label* lblPorcentajeProgreso;
  relva::forms::Label* lblProcesoGeneral;
  relva::forms::CommandButton* cmdCancelar;

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool Confirmar();
  relva::sys::Currency ancho_;  // the bar's width in twips, as set
  long long ultimoDibujo_ = -1;
  // The percentage label's background as last set on the loaded window (-2: not yet): setting
  // the same colour again costs the label a new palette at every step.
  long fondoPorcentaje_ = -2;
  void FondoPorcentaje(long color);
};

}  // namespace kestro_progress
