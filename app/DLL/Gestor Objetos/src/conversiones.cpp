/*
 * Thin forwards to kelt_conv that hold no state; curBAS_MEM passes false as its last argument, and
 * strCUR_BAS and strCUR_FIC both call the same function, so their texts are equal.
 */
#include "kelt_objects/conversiones.h"

#include "kelt_conv/conversion.h"

namespace kelt_objects {

relva::sys::Currency curBAS_MEM(std::string_view t, std::int32_t d) { return kelt_conv::curBAS_MEM(t, d, false); }
std::string strCUR_BAS(relva::sys::Currency v, std::int32_t d) { return kelt_conv::strCUR_BAS(v, d); }
std::string strCUR_FIC(relva::sys::Currency v, std::int32_t d) { return kelt_conv::strCUR_BAS(v, d); }
std::string strFEC_FIC(std::string_view t) { return kelt_conv::strFEC_FIC(t); }
std::string strQuitarPuntoDecimal(std::string_view t) { return kelt_conv::strQuitarPuntoDecimal(t); }

}  // namespace kelt_objects
