#pragma once

// Texts to compress, made from a seed so that every run sees the same bytes: record text like the
// system's data files, and text of a few short tokens.

#include <cstdint>
#include <string>

namespace relva::dcl::testing {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  unsigned Below(unsigned n) { return static_cast<unsigned>(Next() % n); }

 private:
  std::uint64_t state_;
};

// Fixed-width 250-character lines of digits, capital letters and blanks, CR LF after each.
inline std::string RecordText(std::size_t bytes, std::uint64_t seed = 2005) {
  static const char* const kSurnames[] = {
      "GARCIA", "FERNANDEZ", "GONZALEZ", "RODRIGUEZ", "LOPEZ", "MARTINEZ", "SANCHEZ", "PEREZ",
      "ETXEBERRIA", "AGIRRE", "ZUBIZARRETA", "URIARTE", "ARRIETA", "BILBAO", "ORTIZ DE ZARATE",
      "GOIKOETXEA", "IRIONDO", "LARRANAGA", "MENDIZABAL", "ARANA", "UGARTE", "ELORZA"};
  static const char* const kNames[] = {"JOSE MARIA", "ANE", "MIKEL", "MARIA CARMEN", "IKER",
                                       "NEREA", "JUAN", "AITOR", "ITZIAR", "FRANCISCO", "LEIRE"};
  static const char* const kTowns[] = {"BILBAO", "DONOSTIA", "VITORIA-GASTEIZ", "BARAKALDO",
                                       "GETXO", "IRUN", "PORTUGALETE", "DURANGO", "EIBAR", "ZARAUTZ"};
  Random random(seed);
  std::string text;
  text.reserve(bytes + 256);
  auto field = [&](std::string value, std::size_t width) {
    value.resize(width, ' ');
    text += value;
  };
  auto digits = [&](std::uint64_t value, std::size_t width) {
    std::string s = std::to_string(value);
    text += std::string(width > s.size() ? width - s.size() : 0, '0') + s;
  };
  const std::string kLetters = "TRWAGMYFPDXBNJZSQVHLCKE";
  while (text.size() < bytes) {
    const std::size_t start = text.size();
    text += "1802005";
    const unsigned nif = 10000000 + random.Below(89999999);
    digits(nif, 8);
    text += kLetters[nif % 23];
    text += random.Below(4) == 0 ? 'J' : 'F';
    field(kSurnames[random.Below(std::size(kSurnames))], 20);
    field(kSurnames[random.Below(std::size(kSurnames))], 20);
    field(kNames[random.Below(std::size(kNames))], 20);
    field(kTowns[random.Below(std::size(kTowns))], 25);
    digits(48000 + random.Below(2000), 5);
    for (int i = 0; i < 9; ++i) {
      const unsigned kind = random.Below(10);
      digits(kind < 4 ? 0 : kind < 8 ? random.Below(100000) * 100 : random.Below(1000000000), 13);
    }
    text += random.Below(3) == 0 ? 'S' : 'N';
    text += random.Below(2) == 0 ? "  " : " X";
    field("", 250 - (text.size() - start));
    text += "\r\n";
  }
  text.resize(bytes);
  return text;
}

// Text made of a few short tokens in random order: every short prefix is shared by many
// positions of the window, and long matches lie at every distance.
inline std::string TokenText(std::size_t bytes, std::uint64_t seed = 2005) {
  static const char* const kTokens[] = {"abc", "cab", "bca"};
  Random random(seed);
  std::string text;
  text.reserve(bytes + 3);
  while (text.size() < bytes) text += kTokens[random.Below(std::size(kTokens))];
  text.resize(bytes);
  return text;
}

}  // namespace relva::dcl::testing
