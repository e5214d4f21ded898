// Build-time generator of the shipped definitions.
//
//   deftool objects    <OBJETOS.txt> <out.sql> <OBJ_OBJ.TXT> <OBJ_PRO.TXT>
//   deftool provincias <provincias.txt> <out.sql> <PROVINCIAS.txt>
//   deftool text       <in> <out>
//   deftool mensajes   <MENSAJES.TXT> <source>...
//   deftool parametros <source> <PAR_ENTRADA.TXT>
//
// Sources are UTF-8 with LF; the text files the programs read are written in Windows-1252 with
// CR LF. A source that breaks a rule of the dictionary stops the build with the line at fault.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::cerr << "deftool: " << where << ": " << what << "\n";
  std::exit(1);
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot be read");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == '|') {
      out.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(Trim(cur));
  return out;
}

bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// UTF-8 to Windows-1252; a character the code page cannot hold is an error of the source.
std::string ToCp1252(const std::string& utf8, const std::string& where) {
  static const std::map<unsigned, unsigned char> kHigh = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = 0;
    size_t n = 0;
    if (c < 0x80) {
      cp = c, n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F, n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, n = 4;
    } else {
      Fail(where, "not UTF-8");
    }
    if (i + n > utf8.size()) Fail(where, "not UTF-8");
    for (size_t k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(utf8[i + k]);
      if ((d & 0xC0) != 0x80) Fail(where, "not UTF-8");
      cp = (cp << 6) | (d & 0x3F);
    }
    i += n;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
    } else if (auto it = kHigh.find(cp); it != kHigh.end()) {
      out += static_cast<char>(it->second);
    } else {
      Fail(where, "character U+" + std::to_string(cp) + " has no Windows-1252 form");
    }
  }
  return out;
}

void WriteWindowsText(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) Fail(path, "cannot be written");
  for (size_t i = 0; i < lines.size(); ++i)
    out << ToCp1252(lines[i], path + ":" + std::to_string(i + 1)) << "\r\n";
  if (!out) Fail(path, "cannot be written");
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) Fail(path, "cannot be written");
}

std::string SqlText(const std::string& v) {
  std::string out = "'";
  for (char c : v) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

const char* const kColumns[22] = {
    "OBJETO",   "ORDEN",      "CAMPO",   "DES_CAS", "DES_EUS",    "TIPO",
    "OBLIGATORIO", "VAL_DEF", "NUM",     "TAG",     "CONTADOR",   "PARTIDA",
    "SUBPARTIDA", "TIPO_DATO", "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL",
    "LON_SAL",  "ADMITE_NEG", "CONTADOR_ALTERNATIVO", "MODALIDAD"};

int Objects(const std::string& src, const std::string& sql, const std::string& objobj,
            const std::string& objpro) {
  static const std::set<std::string> kTipos = {"LNG", "CUR", "BOO", "STR"};
  static const std::set<std::string> kTiposDato = {"IMPORTE", "ENTERO_EDIT", "FECHA", "REAL",
                                                   "PORCENTAJE", "TEXTO", "EPIGRAFE", "MARCA",
                                                   "LOGICO", "CODIGO", "ENTERO"};
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> objects;
  std::set<std::string> closed, campos;
  std::map<long, std::string> numbers;       // counters and form items
  std::map<long, std::string> alternatives;  // alternative counters
  long lastOrden = -1;
  auto lines = ReadLines(src);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = src + ":" + std::to_string(i + 1);
    if (Trim(lines[i]).empty() || lines[i][0] == '#') continue;
    auto f = Split(lines[i]);
    if (f.size() != 22) Fail(where, std::to_string(f.size()) + " columns, 22 expected");
    const std::string obj = Upper(f[0]);
    if (obj.empty() || f[2].empty()) Fail(where, "object or property missing");
    if (objects.empty() || objects.back() != obj) {
      if (closed.count(obj)) Fail(where, "lines of object " + obj + " do not stand together");
      if (!objects.empty()) closed.insert(objects.back());
      objects.push_back(obj);
      campos.clear();
      lastOrden = -1;
    }
    if (!campos.insert(Upper(f[2])).second) Fail(where, "property " + f[2] + " twice");
    if (!IsNumber(f[1]) || std::stol(f[1]) <= lastOrden) Fail(where, "ORDEN not increasing");
    lastOrden = std::stol(f[1]);
    if (!kTipos.count(Upper(f[5]))) Fail(where, "unknown TIPO " + f[5]);
    if (f[6] != "S" && f[6] != "N" && f[6] != "P") Fail(where, "OBLIGATORIO is none of S, N, P");
    if (!kTiposDato.count(Upper(f[13]))) Fail(where, "unknown TIPO_DATO " + f[13]);
    for (int c : {8, 10, 16, 18, 20})
      if (!IsNumber(f[c])) Fail(where, std::string(kColumns[c]) + " is not a number");
    for (int c : {11, 14})
      if (!f[c].empty() && !IsNumber(f[c])) Fail(where, std::string(kColumns[c]) + " is not a number");
    if (!f[11].empty() && f[11] != "0" && Upper(f[5]) != "CUR")
      Fail(where, "a form item must be an amount (CUR)");
    // Counters and form items are unique across the objects; alternative counters among
    // themselves (they number a field image of their own, where they may meet other objects'
    // counters) and apart from their own object's counters, which can share an image with them.
    for (int c : {10, 11}) {
      if (f[c].empty() || std::stol(f[c]) == 0) continue;
      auto [it, fresh] = numbers.emplace(std::stol(f[c]), obj + "." + f[2]);
      if (!fresh) Fail(where, "number " + f[c] + " of " + kColumns[c] + " already used by " + it->second);
    }
    if (!f[20].empty() && std::stol(f[20]) != 0) {
      auto [it, fresh] = alternatives.emplace(std::stol(f[20]), obj + "." + f[2]);
      if (!fresh) Fail(where, "alternative counter " + f[20] + " already used by " + it->second);
    }
    rows.push_back(f);
  }
  if (rows.empty()) Fail(src, "no properties");
  for (const auto& f : rows) {
    if (f[20].empty() || std::stol(f[20]) == 0) continue;
    auto it = numbers.find(std::stol(f[20]));
    if (it != numbers.end() && it->second.rfind(Upper(f[0]) + ".", 0) == 0)
      Fail(src, "alternative counter " + f[20] + " of " + f[0] + "." + f[2] + " is a counter of its own object (" +
                    it->second + ")");
  }

  std::ostringstream q;
  q << "-- Generated from data/objects/OBJETOS.txt by deftool: do not edit.\nBEGIN;\n";
  for (const auto& f : rows) {
    q << "INSERT INTO OBJETOS (";
    for (int c = 0; c < 22; ++c) q << (c ? ", " : "") << kColumns[c];
    q << ") VALUES (";
    // A number column left empty (no form item, no decimals) holds no value: an empty text
    // there would count as a value, and two of them would break the form items' unique index.
    for (int c = 0; c < 22; ++c)
      q << (c ? ", " : "") << ((c == 11 || c == 14) && f[c].empty() ? std::string("NULL") : SqlText(f[c]));
    q << ");\n";
  }
  q << "COMMIT;\n";
  WriteFile(sql, q.str());
  WriteWindowsText(objobj, objects);
  std::vector<std::string> pro;
  for (const auto& f : rows) {
    std::string line;
    // "P": obligatory for the print module alone, which reads this file.
    for (int c = 0; c < 22; ++c) line += (c ? "|" : "") + (c == 6 && f[c] == "P" ? std::string("S") : f[c]);
    pro.push_back(line);
  }
  WriteWindowsText(objpro, pro);
  return 0;
}

// Provinces: CODIGO|TXT_CAS|TXT_EUS, codes 1 to n in order without gaps, since the print module
// finds a province by its line number.
int Provincias(const std::string& src, const std::string& sql, const std::string& txt) {
  std::ostringstream q;
  q << "-- Generated from data/objects/provincias.txt by deftool: do not edit.\nBEGIN;\n";
  std::vector<std::string> lines;
  long expected = 1;
  auto in = ReadLines(src);
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string where = src + ":" + std::to_string(i + 1);
    if (Trim(in[i]).empty() || in[i][0] == '#') continue;
    auto f = Split(in[i]);
    if (f.size() != 3 || !IsNumber(f[0]) || f[1].empty() || f[2].empty())
      Fail(where, "expected CODIGO|TXT_CAS|TXT_EUS");
    if (std::stol(f[0]) != expected) Fail(where, "province " + std::to_string(expected) + " expected");
    ++expected;
    q << "INSERT INTO LISTA_PROVINCIAS (CODIGO, TXT_CAS, TXT_EUS) VALUES (" << SqlText(f[0]) << ", "
      << SqlText(f[1]) << ", " << SqlText(f[2]) << ");\n";
    // Code, Spanish name and Basque name (the print module reads the run's language's).
    lines.push_back(f[0] + "|" + f[1] + "|" + f[2]);
  }
  q << "COMMIT;\n";
  WriteFile(sql, q.str());
  WriteWindowsText(txt, lines);
  return 0;
}

int Text(const std::string& src, const std::string& dst) {
  WriteWindowsText(dst, ReadLines(src));
  return 0;
}

// The definition lines of a source: blank lines and lines starting with "#" are notes.
std::vector<std::pair<std::string, std::string>> DefinitionLines(const std::string& src) {
  std::vector<std::pair<std::string, std::string>> out;
  std::vector<std::string> lines = ReadLines(src);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty() || Trim(lines[i])[0] == '#') continue;
    out.emplace_back(src + ":" + std::to_string(i + 1), lines[i]);
  }
  return out;
}

// The print module's message file from its sources, in the order given. Each line of the file
// is a message of exactly four fields (code, type, Spanish, Basque) that the reader splits at
// every "|" and takes as they stand, so the sources may hold no "|" inside a text; a code and
// type used twice, in any source, stops the build.
int Mensajes(const std::string& dst, const std::vector<std::string>& sources) {
  std::vector<std::string> out;
  std::map<std::string, std::string> seen;
  for (const std::string& src : sources) {
    for (const auto& [where, line] : DefinitionLines(src)) {
      std::vector<std::string> f = Split(line);
      if (f.size() != 4) Fail(where, "a message has four fields: code | type | Spanish | Basque");
      if (f[0].empty() || f[1].empty()) Fail(where, "code and type must not be empty");
      if (f[2].empty() || f[3].empty()) Fail(where, "a message needs its Spanish and its Basque text");
      std::string key = "K_" + Upper(f[0]) + "_" + Upper(f[1]);
      if (auto it = seen.find(key); it != seen.end()) Fail(where, key + " is already " + it->second);
      seen.emplace(key, where);
      out.push_back(f[0] + "|" + f[1] + "|" + f[2] + "|" + f[3]);
    }
  }
  WriteWindowsText(dst, out);
  return 0;
}

// The parameter template: nine fields a line (required, kind, section, key, name, counter, -,
// default, input kind), names unique ignoring case, never "QRM".
int Parametros(const std::string& src, const std::string& dst) {
  std::vector<std::string> out;
  std::set<std::string> names;
  for (const auto& [where, line] : DefinitionLines(src)) {
    std::vector<std::string> f = Split(line);
    if (f.size() != 9) Fail(where, "a parameter has nine fields");
    if (f[0] != "S" && f[0] != "N") Fail(where, "required flag S or N");
    if (f[1] != "NUM" && f[1] != "TXT") Fail(where, "value kind NUM or TXT");
    if (f[2].empty() || f[3].empty() || f[4].empty()) Fail(where, "section, key and name must not be empty");
    if (!IsNumber(f[5])) Fail(where, "the counter is a number");
    if (!f[8].empty() && f[8] != "TXT" && f[8] != "SFC" && f[8] != "PRI") Fail(where, "input kind TXT, SFC, PRI or none");
    if (Upper(f[4]) == "QRM") Fail(where, "QRM is the authority flag, not a parameter");
    if (!names.insert(Upper(f[4])).second) Fail(where, f[4] + " is already a parameter");
    std::string joined;
    for (size_t i = 0; i < f.size(); ++i) joined += (i ? "|" : "") + f[i];
    out.push_back(joined);
  }
  WriteWindowsText(dst, out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() == 5 && a[0] == "objects") return Objects(a[1], a[2], a[3], a[4]);
  if (a.size() == 4 && a[0] == "provincias") return Provincias(a[1], a[2], a[3]);
  if (a.size() == 3 && a[0] == "text") return Text(a[1], a[2]);
  if (a.size() >= 3 && a[0] == "mensajes") return Mensajes(a[1], std::vector<std::string>(a.begin() + 2, a.end()));
  if (a.size() == 3 && a[0] == "parametros") return Parametros(a[1], a[2]);
  std::cerr << "usage: deftool objects|provincias|text|mensajes|parametros ...\n";
  return 2;
}
