/*
 * Reads and completes INI files through relva::sys::IniFile, loading the file afresh in IniSection
 * and IniAddMissing and keeping nothing between calls.
 */
#include "ini.h"

#include <sys/stat.h>

#include "relva/system/ini.h"

namespace kestro_external::detail {

std::vector<std::pair<std::string, std::string>> IniSection(const std::string& path, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> out;
  relva::sys::IniFile ini;
  // A file that cannot be loaded looks the same to the caller as a section without keys.
  if (!ini.Load(path)) return out;
  for (const std::string& key : ini.Keys(section)) out.emplace_back(key, ini.Get(section, key));
  return out;
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback) {
  return relva::sys::GetProfileString(path, section, key, fallback);
}

bool IniAddMissing(const std::string& path, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  relva::sys::IniFile ini;
  if (!ini.Load(path)) return false;
  for (const auto& [key, value] : values) {
    // A key that is present but empty counts as missing and is filled in; any other value stays.
    if (ini.Get(section, key).empty() && !ini.Set(section, key, value)) return false;
  }
  if (!ini.Save(path)) return false;
  return ::chmod(path.c_str(), 0600) == 0;
}

}  // namespace kestro_external::detail
