#pragma once

// Small text tools shared by the validators: characters of UTF-8 text, blank trimming and
// upper case with a fast path for plain ASCII.

#include <string>
#include <string_view>
#include <vector>

namespace kestro_general::detail {

inline bool EsDigito(char c) { return c >= '0' && c <= '9'; }
inline bool EsDigito(std::string_view ch) { return ch.size() == 1 && EsDigito(ch[0]); }
inline bool EsLetraMayuscula(std::string_view ch) {
  return ch.size() == 1 && ch[0] >= 'A' && ch[0] <= 'Z';
}

// Number of characters (code points) of UTF-8 text; a stray byte counts as one.
inline std::size_t Caracteres(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char b : s)
    if ((b & 0xC0) != 0x80) ++n;
  return n;
}

// The text cut into its characters, each a view of its UTF-8 bytes.
inline std::vector<std::string_view> Trocear(std::string_view s) {
  std::vector<std::string_view> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i + 1;
    while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Blanks (only U+0020) removed at both ends.
inline std::string_view RecortarBlancos(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return s.substr(a, b - a);
}

// Upper case over the letters of Windows-1252.
std::string Mayusculas(std::string_view s);

// Trimmed of blanks and in upper case.
inline std::string RecortadoMayusculas(std::string_view t) {
  std::string_view s = RecortarBlancos(t);
  std::string out(s);
  bool ascii = true;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  }
  return ascii ? out : Mayusculas(s);
}

}  // namespace kestro_general::detail
