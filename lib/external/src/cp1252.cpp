/*
 * Converts between UTF-8, Windows-1252 and lists of code points by handing the work to the
 * relva::sys text functions. Only CodePoints adds a rule of its own, for invalid bytes.
 */
#include "cp1252.h"

#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_external::detail {

namespace utf8 = relva::sys::utf8;

std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> cps;
  cps.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // The start is kept because Next moves i forward. A stray byte 0xE9 thus enters the list as
    // 0xE9, and FromCodePoints can no longer tell it from a real é.
    std::size_t at = i;
    char32_t cp = utf8::Next(text, i);
    // An invalid byte stands for itself.
    cps.push_back(cp == utf8::kInvalid ? static_cast<unsigned char>(text[at]) : cp);
  }
  return cps;
}

std::string FromCodePoints(const std::vector<std::uint32_t>& cps) {
  std::string out;
  for (std::uint32_t cp : cps) utf8::Append(out, cp);
  return out;
}

std::string Cp1252ToUtf8(const std::string& bytes) {
  return relva::sys::Decode(bytes, relva::sys::CodePage::Windows1252).text;
}

std::optional<std::string> Utf8ToCp1252(const std::string& text) {
  relva::sys::Conversion c = relva::sys::Encode(text, relva::sys::CodePage::Windows1252);
  if (!c) return std::nullopt;
  return c.text;
}

std::string Trim(const std::string& s) { return relva::sys::Trim(s); }

std::string Upper(const std::string& s) { return relva::sys::UCase(s); }

}  // namespace kestro_external::detail
