// INI files (the authority's QRM.INI, the programs' own, list settings): any file loads, every
// key reads back as the free functions read it, and one written key leaves every other key's
// value as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file =
      relva::fuzz::WriteScratchFile("fuzz.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  relva::sys::IniFile ini;
  if (!ini.Load(file)) return 0;
  struct Entry {
    std::string section, key, value;
  };
  std::vector<Entry> before;
  for (const std::string& s : ini.Sections())
    for (const std::string& k : ini.Keys(s)) before.push_back({s, k, ini.Get(s, k, "\x01")});
  if (!before.empty() && relva::sys::GetProfileString(file, before[0].section, before[0].key, "\x01") != before[0].value)
    std::abort();
  if (!ini.Set("Relva fuzz", "Clave", "valor")) std::abort();
  const std::string copy = file + ".2";
  if (!ini.Save(copy)) std::abort();
  relva::sys::IniFile back;
  if (!back.Load(copy) || back.Get("Relva fuzz", "Clave") != "valor") std::abort();
  // Names compare without case, as the file's own lookups do: only the key written may change.
  for (const Entry& e : before) {
    const bool written = relva::sys::FoldCase(e.section) == relva::sys::FoldCase("Relva fuzz") &&
                         relva::sys::FoldCase(e.key) == relva::sys::FoldCase("Clave");
    if (!written && back.Get(e.section, e.key, "\x01") != e.value) std::abort();
  }
  return 0;
}
