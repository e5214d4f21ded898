#pragma once

// Valid tax numbers made from a number, for the benchmarks' fixtures: the same number gives the
// same text, so that runs of a benchmark fill the same data.

#include <cstdio>
#include <string>

namespace relva::bench {

// A natural person's NIF: eight digits and their check letter.
inline std::string Nif(long n) {
  static const char* letras = "TRWAGMYFPDXBNJZSQVHLCKE";
  const long numero = n % 100000000L;
  char b[16];
  std::snprintf(b, sizeof b, "%08ld%c", numero, letras[numero % 23]);
  return b;
}

// A company's tax number: B, seven digits and their check digit.
inline std::string Cif(long n) {
  char b[16];
  std::snprintf(b, sizeof b, "%07ld", n % 10000000L);
  int suma = 0;
  for (int i = 0; i < 7; ++i) {
    int d = b[i] - '0';
    if (i % 2 == 0) d = (d * 2) / 10 + (d * 2) % 10;
    suma += d;
  }
  return std::string("B") + b + static_cast<char>('0' + (10 - suma % 10) % 10);
}

}  // namespace relva::bench
