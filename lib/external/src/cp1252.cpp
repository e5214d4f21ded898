#include "cp1252.h"

#include "relva/system/textfile.h"

namespace kestro_external::detail {

namespace {

void Append(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> cps;
  cps.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    int extra = c >= 0xF8 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
    std::uint32_t cp = c & (0x3F >> extra);
    bool ok = extra > 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok) {
      cps.push_back(c);
      ++i;
    } else {
      cps.push_back(cp);
      i += static_cast<std::size_t>(extra) + 1;
    }
  }
  return cps;
}

std::string FromCodePoints(const std::vector<std::uint32_t>& cps) {
  std::string out;
  for (std::uint32_t cp : cps) Append(out, cp);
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

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string Upper(const std::string& s) {
  std::vector<std::uint32_t> cps = CodePoints(s);
  for (std::uint32_t& cp : cps) {
    if (cp >= 'a' && cp <= 'z') cp -= 0x20;
    else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
  }
  return FromCodePoints(cps);
}

}  // namespace kestro_external::detail
