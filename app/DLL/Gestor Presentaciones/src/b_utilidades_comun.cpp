#include "kelt_filing/b_utilidades_comun.h"

#include "relva/forms/msgbox.h"
#include "relva/system/process.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace {
bool Resultado(const relva::sys::Result& r) {
  if (r) return true;
  relva::forms::MsgBox(r.description, relva::forms::vbInformation, "booLanzarProceso");
  return false;
}
}  // namespace

bool booLanzarProceso(const std::string& programa, const std::vector<std::string>& argumentos, bool /*esperar*/) {
  std::string p = relva::sys::Trim(programa);
  if (p.empty()) return true;
  return Resultado(relva::sys::RunAndWait(p, argumentos));
}

bool booLanzarProceso(const std::string& lineaComandos, bool /*esperar*/) {
  std::string l = relva::sys::Trim(lineaComandos);
  if (l.empty()) return true;
  return Resultado(relva::sys::RunCommandLineAndWait(l));
}

}  // namespace kelt_filing
