#pragma once

// Texts to compress, made from a seed so that every run sees the same bytes: record text like the
// system's data files, recipient records as the system writes them, text of mixed-length tokens
// and text of a few short tokens.

#include <cstdint>
#include <string>
#include <vector>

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

inline const char* const kSurnames[] = {
    "GARCIA", "FERNANDEZ", "GONZALEZ", "RODRIGUEZ", "LOPEZ", "MARTINEZ", "SANCHEZ", "PEREZ",
    "ETXEBERRIA", "AGIRRE", "ZUBIZARRETA", "URIARTE", "ARRIETA", "BILBAO", "ORTIZ DE ZARATE",
    "GOIKOETXEA", "IRIONDO", "LARRANAGA", "MENDIZABAL", "ARANA", "UGARTE", "ELORZA"};
inline const char* const kNames[] = {"JOSE MARIA", "ANE", "MIKEL", "MARIA CARMEN", "IKER",
                                     "NEREA", "JUAN", "AITOR", "ITZIAR", "FRANCISCO", "LEIRE"};
inline const char kNifLetters[] = "TRWAGMYFPDXBNJZSQVHLCKE";

// Writes the fixed-width fields of 250-character records, CR LF after each.
class Fields {
 public:
  explicit Fields(std::string& text) : text_(text) {}
  void Begin() { start_ = text_.size(); }
  void Text(std::string value, std::size_t width) {
    value.resize(width, ' ');
    text_ += value;
  }
  void Number(std::uint64_t value, std::size_t width) {
    const std::string s = std::to_string(value);
    text_ += std::string(width > s.size() ? width - s.size() : 0, '0') + s;
  }
  void End() {
    Text("", 250 - (text_.size() - start_));
    text_ += "\r\n";
  }

 private:
  std::string& text_;
  std::size_t start_ = 0;
};

// Fixed-width 250-character lines of digits, capital letters and blanks, CR LF after each.
inline std::string RecordText(std::size_t bytes, std::uint64_t seed = 2005) {
  static const char* const kTowns[] = {"BILBAO", "DONOSTIA", "VITORIA-GASTEIZ", "BARAKALDO",
                                       "GETXO", "IRUN", "PORTUGALETE", "DURANGO", "EIBAR", "ZARAUTZ"};
  Random random(seed);
  std::string text;
  text.reserve(bytes + 256);
  Fields out(text);
  while (text.size() < bytes) {
    out.Begin();
    text += "1802005";
    const unsigned nif = 10000000 + random.Below(89999999);
    out.Number(nif, 8);
    text += kNifLetters[nif % 23];
    text += random.Below(4) == 0 ? 'J' : 'F';
    out.Text(kSurnames[random.Below(std::size(kSurnames))], 20);
    out.Text(kSurnames[random.Below(std::size(kSurnames))], 20);
    out.Text(kNames[random.Below(std::size(kNames))], 20);
    out.Text(kTowns[random.Below(std::size(kTowns))], 25);
    out.Number(48000 + random.Below(2000), 5);
    for (int i = 0; i < 9; ++i) {
      const unsigned kind = random.Below(10);
      out.Number(kind < 4 ? 0 : kind < 8 ? random.Below(100000) * 100 : random.Below(1000000000), 13);
    }
    text += random.Below(3) == 0 ? 'S' : 'N';
    text += random.Below(2) == 0 ? "  " : " X";
    out.End();
  }
  text.resize(bytes);
  return text;
}

// A data file as the system writes it: a declarant's record (type 1), then that declarant's
// recipients (type 2), each record 250 characters and CR LF. A recipient's fields end at column
// 113; the 137 blanks after them are the record's tail.
inline std::string RecipientRecords(std::size_t bytes, std::uint64_t seed = 2005) {
  static const char* const kCompanies[] = {"TALLERES ", "CONSTRUCCIONES ", "ASESORIA ", "FUNDICIONES ",
                                           "TRANSPORTES ", "INDUSTRIAS "};
  static const unsigned kPercents[] = {1500, 1800, 2000, 1000, 700, 1900, 200, 2500};
  static const unsigned kSalaries[] = {1850000, 2100000, 2475050, 3000000, 1500000, 4200000, 960000, 2750000};
  Random random(seed);
  std::string text;
  text.reserve(bytes + 512);
  Fields out(text);
  auto nif = [&] {
    const unsigned n = 10000000 + random.Below(89999999);
    return std::to_string(n) + kNifLetters[n % 23];
  };
  auto person = [&] {
    return std::string(kSurnames[random.Below(std::size(kSurnames))]) + " " +
           kSurnames[random.Below(std::size(kSurnames))] + " " + kNames[random.Below(std::size(kNames))];
  };
  while (text.size() < bytes) {
    const std::string declarant = nif();
    const unsigned recipients = 5 + random.Below(200);
    out.Begin();
    text += "11802005" + declarant;
    out.Text(kCompanies[random.Below(std::size(kCompanies))] + std::string(kSurnames[random.Below(std::size(kSurnames))]) +
                 " SL",
             40);
    text += 'T';
    out.Number(944000000 + random.Below(999999), 9);
    out.Text(person(), 40);
    out.Number(1800000000000ull + random.Below(1000000), 13);
    text += "  ";
    out.Number(recipients, 9);
    text += ' ';
    out.Number(random.Below(1000000000), 15);
    out.Number(random.Below(100000000), 15);
    out.End();
    for (unsigned r = 0; r < recipients && text.size() < bytes; ++r) {
      out.Begin();
      text += "21802005" + declarant + nif();
      out.Text(random.Below(50) == 0 ? nif() : "", 9);
      out.Text(person(), 40);
      text += random.Below(10) == 0 ? "20" : "48";
      text += random.Below(10) == 0 ? '2' : '1';
      text += ' ';
      // Most recipients are paid one of a few salaries, each with its rate; the others any
      // amount at any rate.
      const unsigned level = random.Below(std::size(kSalaries) + 2);
      const bool usual = level < std::size(kSalaries);
      const unsigned base = usual ? kSalaries[level] : random.Below(6000000);
      const unsigned percent = kPercents[usual ? level : random.Below(std::size(kPercents))];
      out.Number(base, 13);
      out.Number(percent, 4);
      out.Number(static_cast<std::uint64_t>(base) * percent / 10000, 13);
      text += random.Below(50) == 0 ? "2004" : "0000";
      out.End();
    }
  }
  text.resize(bytes);
  return text;
}

// Text of tokens of 4 to 30 characters from a vocabulary, in random order: words of random
// letters, and fills of one character repeated (blanks, dashes, zeros), as in laid-out text.
inline std::string MixedTokenText(std::size_t bytes, std::uint64_t seed = 2005) {
  static const char kFills[] = {' ', '-', '=', '0', '.', '*'};
  Random random(seed);
  std::vector<std::string> tokens(120);
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const unsigned length = 4 + random.Below(27);
    if (k % 2 == 1) {
      tokens[k].assign(length, kFills[random.Below(std::size(kFills))]);
    } else {
      for (unsigned i = 0; i < length; ++i) tokens[k] += static_cast<char>('a' + random.Below(26));
    }
  }
  std::string text;
  text.reserve(bytes + 32);
  while (text.size() < bytes) text += tokens[random.Below(static_cast<unsigned>(tokens.size()))];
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
