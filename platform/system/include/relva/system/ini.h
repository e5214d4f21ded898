#pragma once

// INI files with the semantics of the Windows profile functions
// (GetPrivateProfileString, WritePrivateProfileString):
// - section and key names compare ignoring case (Windows-1252 letters), blanks around them ignored;
// - a value is the text after the first "=", blanks and tabs around it removed, and one pair of
//   matching quotes (" or ') around it removed;
// - the first of repeated sections or keys holds; lines starting with ";" are comments;
// - the default comes back when the file, the section or the key is missing (with its trailing
//   blanks removed, as Windows does); a key present with nothing after "=" gives "";
// - a write creates the file and the section when missing and keeps every other line as it is.
// Files are Windows-1252 on disk; values come back whole (no buffer limit).

#include <string>
#include <string_view>
#include <vector>

#include "relva/system/errors.h"

namespace relva::sys {

class IniFile {
 public:
  // Reads the file; a missing file is an empty INI (ok). Other read errors are reported.
  Result Load(const std::string& path);
  // Writes the whole file back (CR LF line ends), replacing it only once the new content is
  // written; a character that Windows-1252 cannot hold fails before anything is touched.
  Result Save(const std::string& path) const;

  bool HasSection(std::string_view section) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  std::string Get(std::string_view section, std::string_view key, std::string_view def = {}) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Sets a key, adding the section at the end and the key at the end of its section when missing.
  // Refuses (error 5) names or values that would change the file's structure: a line end
  // anywhere, "=" or a leading "[" or ";" in a key, "]" in a section name, an empty key or section.
  Result Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Line index of the section header, or npos.
  std::size_t FindSection(std::string_view section) const;
  // End (exclusive) of the section starting at header line h.
  std::size_t SectionEnd(std::size_t h) const;
  std::size_t FindKey(std::size_t h, std::string_view key) const;

  std::vector<std::string> lines_;
};

// The free functions read or change one file each time, as the Windows calls do.
std::string GetProfileString(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view def = {});
// Key names of a section in file order (GetPrivateProfileString with no key).
std::vector<std::string> GetProfileKeys(const std::string& file, std::string_view section);
// Section names in file order (GetPrivateProfileString with no section).
std::vector<std::string> GetProfileSections(const std::string& file);
Result WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view value);
// WritePrivateProfileString with no value, and with no key.
Result DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key);
Result DeleteProfileSection(const std::string& file, std::string_view section);

}  // namespace relva::sys
