// Zip archives (the Internet submission file, the viewer's input): any archive lists or is
// refused, and unpacking writes nothing outside the target folder (the write guard stops the run
// otherwise); the paths it reports lie below that folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "relva/zip/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string in = relva::fuzz::ScratchFolder() + "/in", out = relva::fuzz::ScratchFolder() + "/out";
  std::filesystem::create_directories(in);
  std::filesystem::create_directories(out);
  const std::string archive = relva::fuzz::WriteScratchFile("in/ENVIO.ZIP", std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> names;
  std::string error;
  relva::zip::ListEntries(archive, names, error);
  names.clear();
  bool ok;
  {
    relva::fuzz::WriteGuard guard(out);
    // No password: libzip 1.7.3 leaks the entry's reader when a traditional-encryption password
    // is wrong (fuzz/README.md), which would stop every run at the first such archive.
    ok = relva::zip::ExtractAll(archive, out, "", names, error);
  }
  if (ok)
    for (const std::string& n : names)
      if (!relva::zip::IsSafeEntryName(n) || !std::filesystem::exists(out + "/" + n)) std::abort();
  relva::fuzz::EmptyFolder(out);
  return 0;
}
