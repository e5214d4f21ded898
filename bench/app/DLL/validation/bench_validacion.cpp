// Validates a return's recipients through the real object dictionary and the delivered
// definitions: N recipients (10 % of them with errors), each with a fresh error list as the
// presentation host does, then one list holding every error put in display order. Reports the
// time per size, to show it stays linear; the main size is 100,000 recipients (target: < 2 s).
//
//   bench_kelt_rules [program folder]   (default: the build's install folder)

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_nif.h"
#include "bench_smoke.h"
#include "instalacion.h"
#include "relva/forms/msgbox.h"

namespace {

using relva::bench::Nif;

using Reloj = std::chrono::steady_clock;
using kelt_rules::Currency;
using kelt_rules::ValoresObjeto;

double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

}  // namespace

int main(int argc, char** argv) {
  relva::forms::ScriptedResponder cajas;  // no window; boxes would be counted as failures
  std::string carpeta = argc > 1 ? argv[1] : RELVA_INSTALL_DIR;
  prueba::Instalacion ins;
  if (!ins.Preparar(carpeta)) {
    std::fprintf(stderr, "cannot load the definitions of %s\n", carpeta.c_str());
    return 1;
  }
  ValoresObjeto dec = ins.Nuevo("DECLARANTE");
  ins.Poner(dec, "DECLARANTE", "NIF", std::string("B12345674"));
  ins.Poner(dec, "DECLARANTE", "NOMBRE", std::string("CONSTRUCCIONES ABC SL"));

  ValoresObjeto modelo = ins.Nuevo("PERCEPTOR");
  ins.Poner(modelo, "PERCEPTOR", "NOMBRE_PERCEPTOR", std::string("LOPEZ GARCIA ANA"));
  ins.Poner(modelo, "PERCEPTOR", "DESC_PROV_PERC", std::string("BIZKAIA"));
  ins.Poner(modelo, "PERCEPTOR", "CODPROV_PERC", std::int32_t(48));
  ins.Poner(modelo, "PERCEPTOR", "BASERET", *Currency::Parse("1000"));
  ins.Poner(modelo, "PERCEPTOR", "PORCRET", *Currency::Parse("15"));
  ins.Poner(modelo, "PERCEPTOR", "RETINGR", *Currency::Parse("150"));

  bool bien = true;
  std::printf("%10s %12s %12s %12s %10s\n", "recipients", "build (s)", "validate (s)", "order (s)", "errors");
  for (long n : relva::bench::Size<std::vector<long>>({10'000L, 50'000L, 100'000L}, {2'000L})) {
    auto t0 = Reloj::now();
    std::vector<ValoresObjeto> perceptores;
    perceptores.reserve(n);
    for (long i = 0; i < n; ++i) {
      ValoresObjeto p;
      ins.objetos.booCopiarObjeto("PERCEPTOR", modelo, p);
      ins.Poner(p, "PERCEPTOR", "NIFPERC", Nif(10'000'000 + i));
      if (i % 10 == 3) {  // percentage 12 with its exact withholding: code 13 alone
        ins.Poner(p, "PERCEPTOR", "PORCRET", *Currency::Parse("12"));
        ins.Poner(p, "PERCEPTOR", "RETINGR", *Currency::Parse("120"));
      }
      perceptores.push_back(std::move(p));
    }
    double construir = Segundos(t0);

    auto t1 = Reloj::now();
    long conErrores = 0;
    auto todos = ins.errores.objCrearListaErrores();
    for (const ValoresObjeto& p : perceptores) {
      auto lista = ins.errores.objCrearListaErrores();
      if (!ins.reglas.booValidarPerceptor(p, dec, "E", *lista)) ++conErrores;
      ins.reglas.booValidarPerceptor(p, dec, "E", *todos);
    }
    double validar = Segundos(t1) / 2;  // each recipient was validated twice

    auto t2 = Reloj::now();
    std::size_t ordenados = todos->OrdenPresentacion().size();
    double ordenar = Segundos(t2);

    std::printf("%10ld %12.3f %12.3f %12.3f %10zu\n", n, construir, validar, ordenar, ordenados);
    if (conErrores != n / 10 || ordenados != static_cast<std::size_t>(n / 10) || !cajas.calls().empty()) {
      std::fprintf(stderr, "unexpected: %ld recipients with errors, %zu errors, %zu boxes\n", conErrores, ordenados,
                   cajas.calls().size());
      bien = false;
    }
    if (n == 100'000) {
      std::printf("100,000 recipients validated in %.3f s (target: under 2 s)\n", validar);
      relva::bench::Figure("100,000 recipients validated (s)", validar, 2);
    }
  }
  return bien ? 0 : 1;
}
