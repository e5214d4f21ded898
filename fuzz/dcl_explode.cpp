// DCL streams (the compressed members of backups and barcode payloads): explode never fails
// badly, and what it gives implodes again and explodes back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "relva/dcl/dcl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using relva::dcl::Result;
  std::vector<std::uint8_t> out;
  if (relva::dcl::Explode({data, size}, out) != Result::Ok) return 0;
  std::vector<std::uint8_t> again, back;
  for (unsigned dictionary : {1024u, 4096u}) {
    if (relva::dcl::Implode(out, again, dictionary) != Result::Ok) std::abort();
    if (relva::dcl::Explode(again, back) != Result::Ok || back != out) std::abort();
  }
  return 0;
}
