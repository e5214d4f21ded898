#pragma once

// The little of INI files this library needs: reading one key, and adding missing keys to a
// section without touching the rest of the file. Files are Windows-1252 on disk.

#include <string>
#include <utility>
#include <vector>

namespace kestro_external::detail {

// The value of [section] key, trimmed and without surrounding quotes; `fallback` when the file,
// the section or the key is missing. Sections and keys compare without regard to case.
std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback = {});

// Every key of a section, in file order.
std::vector<std::pair<std::string, std::string>> IniSection(const std::string& path, const std::string& section);

// Adds the keys that the section lacks (creating the file and the section when missing), leaving
// every other line as it was. The file is given mode 0600. False when it cannot be written.
bool IniAddMissing(const std::string& path, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace kestro_external::detail
