// Building, pruning and showing an error tree of 100,000 error items: must stay linear and
// finish in under 2 seconds. Run by hand: build/bench-bin/bench_kelt_filing_helpers
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_arbol_errores.h"
#include "relva/forms/msgbox.h"

using namespace kelt_filing;
using Clock = std::chrono::steady_clock;

namespace {
// Returns the time from a to b as fractional milliseconds; the limits further down are compared in
// the same unit.
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Per declarant: a root with a child of 5 errors, an empty child, and an empty child with an
// empty grandchild (pruned in two passes).
void Build(clsArbolErrores& a, long items) {
  // The limit is set to the item count before the first error goes in. Each full declarant adds 5
  // groups and 5 errors, so 2,000 items mean 400 declarants and 2,000 calls to AgregarGrupo.
  a.lngNumeroMaximoErrores(items);
  long n = 0;
  for (long d = 0; n < items; ++d) {
    std::string r = "D" + std::to_string(d);
    a.AgregarGrupo("Declarante: " + r, r, "", true, "INFORMATIVO");
    std::string c = r + "_A", e = r + "_B", f = r + "_C", g = r + "_D";
    a.AgregarGrupo("Perceptor", c, r, true, "GRUPO");
    a.AgregarGrupo("Vacio", e, r, true, "GRUPO");
    a.AgregarGrupo("Vacio", f, r, true, "GRUPO");
    a.AgregarGrupo("Vacio", g, f, true, "GRUPO");
    // n advances in this loop and not in the outer one, so the bound on n cuts the last declarant
    // short when items is not a multiple of 5.
    for (int i = 0; i < 5 && n < items; ++i, ++n) a.booAgregarError(c, "El NIF no es correcto", "NIF", "12345678A");
  }
}
}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform while the QApplication is constructed, so the variable must be set
  // before that. A value already in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  relva::forms::ScriptedResponder boxes;
  clsGesMSG m;
  m.AgregarMensaje("M_CANCELAR", "Cancelar", "Utzi");
  m.AgregarMensaje("M_GENERANDO_INFORME", "Generando", "Sortzen");
  m.AgregarMensaje("M_ESPERE", "Espere", "Itxaron");

  bool ok = true;
  for (long items : relva::bench::Size<std::vector<long>>({25000L, 50000L, 100000L}, {2000L})) {
    clsArbolErrores a;
    auto t0 = Clock::now();
    Build(a, items);
    auto t1 = Clock::now();
    // Taken before the pruning, which works on this same tree; the second count is read when the
    // line is printed.
    std::size_t before = a.colErrores().Count();
    a.EliminarNodosVacios(&m);
    auto t2 = Clock::now();
    double total = Ms(t0, t2);
    std::printf("items %6ld  groups %6zu -> %6zu  build %7.1f ms  prune %7.1f ms  total %7.1f ms\n", items, before,
                a.colErrores().Count(), Ms(t0, t1), Ms(t1, t2), total);
    // Only the largest size carries the limit, and it covers building and pruning together. The
    // small size never reaches 100,000 items, so it cannot fail here.
    if (items == 100000 && total >= 2000) ok = false;
  }
  // The window shows at most 1000 groups: 1000 declarants of 100 items each is its largest load.
  {
    m.AgregarMensaje("M_LISTA_ERRORES", "Lista de errores", "Akatsen zerrenda");
    m.AgregarMensaje("M_CARGA_ERRORES", "Cargando", "Kargatzen");
    m.AgregarMensaje("M_SALIR", "Salir", "Irten");
    clsArbolErrores a;
    // Equals the full load below: 1000 declarants times 100 errors. The errors hang directly on
    // each root here, with no child groups.
    a.lngNumeroMaximoErrores(100000);
    const int declarantes = relva::bench::Size(1000, 50);
    for (int d = 0; d < declarantes; ++d) {
      std::string k = "D" + std::to_string(d);
      a.AgregarGrupo("Declarante: " + k, k, "", true, "INFORMATIVO");
      for (int i = 0; i < 100; ++i) a.booAgregarError(k, "El NIF no es correcto", "NIF", "12345678A");
    }
    auto t0 = Clock::now();
    a.EliminarNodosVacios(&m);
    auto t1 = Clock::now();
    // Constructing the window, handing it the pruned collection and loading it all fall between t1
    // and t2. The messages and the collection must be set before Load() runs.
    F_ARBOL_ERRORES f;
    f.objGestorMensajes = &m;
    f.colErrores = a.colErroresCompartida();
    f.Load();
    auto t2 = Clock::now();
    double total = Ms(t0, t2);
    std::printf("window: %d groups, %zu nodes  prune %7.1f ms  load %7.1f ms  total %7.1f ms\n", declarantes, f.Nodos().size(),
                Ms(t0, t1), Ms(t1, t2), total);
    // The small size runs this part too, with 50 declarants, so it has to be left out of the limit
    // explicitly.
    if (total >= 2000 && !relva::bench::Smoke()) ok = false;
  }
  if (!boxes.calls().empty()) std::printf("unexpected message boxes: %zu\n", boxes.calls().size());
  if (relva::bench::Smoke()) std::printf("OK (small size)\n");
  else std::printf("%s\n", ok ? "OK: 100,000 items in under 2 s" : "TOO SLOW: 100,000 items took 2 s or more");
  return ok ? 0 : 1;
}
