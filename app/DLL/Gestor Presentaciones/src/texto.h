#pragma once

// Small text helpers over UTF-8: lengths and cuts count characters, as the fixed-width
// columns of a Windows-1252 file count bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelt_filing::detail {

inline std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

inline std::size_t Len(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Byte offset of the 0-based character position (s.size() past the end).
inline std::size_t Offset(std::string_view s, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) {
      if (n == chars) return i;
      ++n;
    }
  }
  return s.size();
}

inline std::string LeftChars(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, Offset(s, n)));
}

inline std::string RightChars(std::string_view s, std::size_t n) {
  std::size_t len = Len(s);
  if (n >= len) return std::string(s);
  return std::string(s.substr(Offset(s, len - n)));
}

// ASCII upper case; enough for codes, keys and printer names compared by the helpers.
inline std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

}  // namespace kelt_filing::detail
