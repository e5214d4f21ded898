#include "kestro_external/vb_errors.h"

#include "relva/system/errors.h"

namespace kestro_external {

std::string strDescripcionError(int number) {
  return number == 0 ? std::string() : relva::sys::ErrorDescription(number);
}

int intErrorDesdeErrno(int err) { return err == 0 ? 0 : relva::sys::ErrorFromErrno(err); }

}  // namespace kestro_external
