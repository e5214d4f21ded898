/*
 * Forwards each exported conversion unchanged to its kelt_conv namesake, which the connection code
 * calls directly, so other components and the generated statements share one set of rules.
 */
#include "kelt_sql/conversiones.h"

#include "kelt_conv/conversion.h"

namespace kelt_sql {

bool booBAS_BOO(std::string_view t) { return kelt_conv::booBAS_BOO(t); }
std::string strMEM_BAS(const relva::sys::Variant& v, std::int32_t l) { return kelt_conv::strMEM_BAS(v, l); }
std::string strSTR_PAN(std::string_view t, std::int32_t l, std::string_view f) { return kelt_conv::strSTR_PAN(t, l, f); }
std::string strLNG_PAN(std::int32_t v, std::int32_t l, bool c, bool m, bool r) { return kelt_conv::strLNG_PAN(v, l, c, m, r); }
relva::sys::Currency curFormarCurrency(std::string_view s, std::string_view e, std::string_view d) {
  return kelt_conv::curFormarCurrency(s, e, d);
}
std::string strFEC_BAS(std::string_view t) { return kelt_conv::strFEC_BAS(t); }
// The last argument is fixed at true, as booBAS_MEM passes it for currency properties; changing
// only one would let the same column text load differently.
relva::sys::Currency curBAS_MEM(std::string_view t, std::int32_t d) { return kelt_conv::curBAS_MEM(t, d, true); }
std::string strCUR_BAS(relva::sys::Currency v, std::int32_t d) { return kelt_conv::strCUR_BAS(v, d); }

}  // namespace kelt_sql
