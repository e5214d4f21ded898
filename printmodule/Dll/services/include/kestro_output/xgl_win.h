#pragma once

#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kestro_output {

// Keeps the window above every window that is not itself kept on top, with its place and size.
RELVA_EXPORT void PonerVentanaEncima(relva::forms::Form& p_Ventana);

}  // namespace kestro_output
