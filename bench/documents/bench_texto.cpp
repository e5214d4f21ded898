// Cuts a document's free text into print lines as the documents do (the lines of a page, the
// rest for the additional sheets, the sheets' pages), beside a baseline that cuts the same rule by
// copying the rest after every line (the cost the offsets avoid). Texts of 65,000 characters (the
// longest a document takes) and 10 and 100 times that, to show the cut stays linear.
//
//   bench_dovanic_texto

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "dovanic/principal.h"
#include "dovanic/texto.h"
#include "relva/forms/msgbox.h"

namespace {

using Reloj = std::chrono::steady_clock;
double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

// The same rule on ASCII, the rest copied after every line.
long CopiandoElResto(std::string t, std::size_t w) {
  long n = 0;
  while (t.find_first_not_of(" \r\n") != std::string::npos) {
    std::string trozo = t.substr(0, w);
    std::size_t salto = trozo.find_first_of("\r\n");
    std::size_t corte;
    if (salto != std::string::npos) corte = salto + (t[salto] == '\r' && salto + 1 < t.size() && t[salto + 1] == '\n' ? 2 : 1);
    else if (t.size() <= w) corte = t.size();
    else if (t[w] == '\r' || t[w] == '\n') corte = w + (t[w] == '\r' && w + 1 < t.size() && t[w + 1] == '\n' ? 2 : 1);
    else {
      std::size_t blanco = trozo.rfind(' ');
      corte = blanco == std::string::npos ? w : blanco + 1;
    }
    t = t.substr(corte);
    ++n;
  }
  return n;
}

std::string Texto(std::size_t caracteres) {
  std::string t;
  int i = 0;
  while (t.size() < caracteres) {
    t += "palabra" + std::to_string(++i);
    t += i % 17 == 0 ? "\r\n" : " ";
  }
  t.resize(caracteres);
  return t;
}

}  // namespace

int main() {
  relva::forms::ScriptedResponder cajas;
  bool bien = true;
  std::printf("%12s %8s %14s %14s %14s\n", "characters", "lines", "wrap (ms)", "count (ms)", "baseline (ms)");
  double porCaracter = 0;
  for (std::size_t n : relva::bench::Size<std::vector<std::size_t>>({65'000, 650'000, 6'500'000}, {65'000})) {
    const std::string t = Texto(n);
    auto t0 = Reloj::now();
    dovanic::ListaTextos lineas;
    std::string resto;
    dovanic::TextoAColeccion(lineas, t, 32767, 100, resto);
    // The collection holds at most 32767 lines; the rest is counted with the same cutter.
    const long envueltas = static_cast<long>(lineas.Count()) + static_cast<long>(dovanic::lngContarLineas(resto, 100));
    const double envolver = Segundos(t0);
    auto t1 = Reloj::now();
    const long contadas = static_cast<long>(dovanic::lngContarLineas(t, 100));
    const double contar = Segundos(t1);
    double base = -1;
    long baseLineas = contadas;
    if (n <= 650'000) {
      auto t2 = Reloj::now();
      baseLineas = CopiandoElResto(t, 100);
      base = Segundos(t2);
    }
    char base_ms[32] = "(not run)";
    if (base >= 0) std::snprintf(base_ms, sizeof base_ms, "%.2f", base * 1e3);
    std::printf("%12zu %8ld %14.2f %14.2f %14s\n", n, contadas, envolver * 1e3, contar * 1e3, base_ms);
    if (envueltas != contadas || baseLineas != contadas) {
      std::fprintf(stderr, "line counts differ: %ld %ld %ld\n", envueltas, contadas, baseLineas);
      bien = false;
    }
    // Linear: the time per character of the largest text within 4 times that of the smallest.
    const double este = contar / static_cast<double>(n);
    if (porCaracter == 0) porCaracter = este;
    else if (!relva::bench::Smoke() && este > 4 * porCaracter && contar > 0.01) {
      std::fprintf(stderr, "counting is not linear: %.3g s a character against %.3g\n", este, porCaracter);
      bien = false;
    }
  }
  if (!cajas.calls().empty()) bien = false;
  return bien ? 0 : 1;
}
