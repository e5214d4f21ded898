#pragma once

// Windows-1252 <-> UTF-8 for the few texts this library reads and writes itself.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestro_external::detail {

std::string Cp1252ToUtf8(const std::string& bytes);
// nullopt when a character has no place in Windows-1252.
std::optional<std::string> Utf8ToCp1252(const std::string& text);
// The code points of a UTF-8 text (invalid bytes are taken one by one as their own value).
std::vector<std::uint32_t> CodePoints(const std::string& text);
std::string FromCodePoints(const std::vector<std::uint32_t>& cps);

std::string Trim(const std::string& s);  // blanks only, as VB's Trim
std::string Upper(const std::string& s);  // Windows-1252 letters

}  // namespace kestro_external::detail
