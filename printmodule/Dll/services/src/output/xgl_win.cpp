#include "kestro_output/xgl_win.h"

#include "relva/forms/form.h"

namespace kestro_output {

void PonerVentanaEncima(relva::forms::Form& ventana) {
  long l = ventana.Left(), t = ventana.Top(), w = ventana.Width(), h = ventana.Height();
  ventana.setAlwaysOnTop(true);
  ventana.Move(l, t, w, h);
}

}  // namespace kestro_output
