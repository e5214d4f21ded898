#include "texto.h"

#include "relva/system/vbstring.h"

namespace kestro_general::detail {

std::string Mayusculas(std::string_view s) { return relva::sys::UCase(s); }

}  // namespace kestro_general::detail
