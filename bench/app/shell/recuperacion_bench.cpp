// Timed previous-year recovery: an exact copy of a whole year (1,000 declarants over 300,000
// recipients, every ninth represented, each recipient a person of its own) into a new database of
// this year, as the recovery window runs it (part by part, its progress told), beside the same
// copy into a new database without the lists' indexes, measured in the same run. The recovery
// sets those indexes aside for the copy and makes them again after it; the copy with them must
// stay within 1.8 times the copy without them.
//   bench_relva_recuperacion [recipients]     (300000 by hand, 3000 at the small size)
// Each time is the median of three runs (one at the small size), the two copies taken in turn.

#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/recuperacion.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

bool Ejecutar(relva::db::Database& bd, const std::string& sql) {
  if (bd.execute(sql)) return true;
  std::fprintf(stderr, "%s\n%s\n", bd.lastError().description.c_str(), sql.c_str());
  return false;
}

// The previous year: `declarantes` declarants sharing `perceptores` recipients in turn.
bool Llenar(const std::string& ruta, long declarantes, long perceptores) {
  relva::db::Database bd;
  if (!bd.open(ruta, false, false)) return false;
  relva::db::Transaction tr(bd);
  const std::string d = std::to_string(declarantes), n = std::to_string(perceptores);
  return Ejecutar(bd, "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " + d +
                          ") INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) SELECT printf('%08dD', k), "
                          "printf('EMPRESA %05d, SL', (k * 37) % " + d + "), 48, 'BIZKAIA' FROM i") &&
         Ejecutar(bd, "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '00000000D')") &&
         Ejecutar(bd, "INSERT INTO DECLARANTE (NIF, EJERCICIO, FECHA, HORA, DESTINO, ACCESO) SELECT NIF, 2004, "
                      "'20/01/2005', '10:00:00', 'P', 'S' FROM PERSONAS") &&
         Ejecutar(bd, "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " + n +
                          ") INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) SELECT printf('%08dP', k), "
                          "printf('%s %s, PERSONA %06d', CASE k % 5 WHEN 0 THEN 'ARANA' WHEN 1 THEN 'ÁLVAREZ' WHEN 2 "
                          "THEN 'ÑÚÑEZ' WHEN 3 THEN 'OCHOA' ELSE 'ZUBIRI' END, CASE k % 3 WHEN 0 THEN 'GOÑI' WHEN 1 "
                          "THEN 'MUÑOZ' ELSE 'NUÑO' END, (k * 7919) % " + n + "), 1 + k % 50, CASE k % 4 WHEN 0 THEN "
                          "'BIZKAIA' WHEN 1 THEN 'ÁLAVA' WHEN 2 THEN 'GIPUZKOA' ELSE 'NAVARRA' END FROM i") &&
         Ejecutar(bd, "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " + n +
                          ") INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                          "NOMBRE_REPRESENTADO, CODPROV_REP, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) "
                          "SELECT printf('%08dD', k % " + d + "), printf('%08dP', (k * 104729) % " + n +
                          "), CASE WHEN k % 9 = 0 THEN 1 ELSE 0 END, k + 1, CASE WHEN k % 9 = 0 THEN "
                          "printf('REPRESENTADO %07d', k) END, CASE WHEN k % 9 = 0 THEN 99 END, CASE WHEN k % 9 = 0 "
                          "THEN 'OTRA' END, 1 + k % 2, (k * 37) % 100000 / 100.0, k % 45, (k * 13) % 50000 / 100.0, "
                          "2000 + k % 6 FROM i") &&
         tr.commit();
}

// A new database of this year, with or without the lists' indexes.
bool Nueva(const fs::path& ruta, bool sinIndices) {
  std::error_code ec;
  for (const char* s : {"", "-journal", ".lck"}) fs::remove(ruta.string() + s, ec);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", ruta, ec);
  if (ec) return false;
  if (!sinIndices) return true;
  relva::db::Database bd;
  if (!bd.open(ruta.string(), false, false)) return false;
  for (const std::string& i : relva::IndicesListas())
    if (!Ejecutar(bd, "DROP INDEX " + i)) return false;
  return true;
}

// The recovery's milliseconds, or -1 when it failed or copied other than `esperados` recipients.
double Recuperar(const std::string& anterior, const fs::path& destino, long esperados) {
  relva::forms::ScriptedResponder cajas;
  std::int64_t partes = 0;
  auto avance = [&](relva::FaseRecuperacion, std::int64_t, std::int64_t) {
    ++partes;
    return true;
  };
  const auto t = Clock::now();
  const bool ok = relva::booRecuperarDatos(anterior, destino.string(), true, "C", avance);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
  relva::db::Database bd;
  relva::db::Recordset rs;
  if (!ok || !cajas.calls().empty() || partes == 0 || !bd.open(destino.string(), false, true) ||
      !bd.openRecordset("SELECT COUNT(*) FROM PERCEPTOR", rs) || rs.eof() || rs.field(std::size_t{0}).integer() != esperados) {
    std::fprintf(stderr, "the recovery into %s failed%s%s\n", destino.c_str(), cajas.calls().empty() ? "" : ": ",
                 cajas.calls().empty() ? "" : cajas.calls()[0].prompt.c_str());
    return -1;
  }
  return ms;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const long perceptores = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(300000L, 3000L);
  const long declarantes = std::max(1L, perceptores / 300);
  const int vueltas = relva::bench::Smoke() ? 1 : 3;
  const fs::path dir = fs::temp_directory_path() / ("relva-bench-recuperacion-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string anterior = (dir / "RelvaW04.MDB").string();
  if (!Nueva(anterior, false) || !Llenar(anterior, declarantes, perceptores)) {
    std::fprintf(stderr, "the previous year's database could not be made\n");
    return 1;
  }
  std::vector<double> con, sin;
  bool ok = true;
  for (int v = 0; v < vueltas && ok; ++v) {
    ok = Nueva(dir / "con.MDB", false) && Nueva(dir / "sin.MDB", true);
    const double a = ok ? Recuperar(anterior, dir / "con.MDB", perceptores) : -1;
    const double b = ok ? Recuperar(anterior, dir / "sin.MDB", perceptores) : -1;
    ok = a > 0 && b > 0;
    con.push_back(a);
    sin.push_back(b);
  }
  fs::remove_all(dir);
  if (!ok) return 1;
  const double a = Mediana(con), b = Mediana(sin);
  std::printf("previous-year recovery of %ld declarants over %ld recipients (exact copy), median of %d runs\n",
              declarantes, perceptores, vueltas);
  std::printf("  %-50s %10.2f ms\n", "into a new database", a);
  std::printf("  %-50s %10.2f ms\n", "baseline: into one without the lists' indexes", b);
  std::printf("  %-50s %10.2f x   (goal: under 1.8)%s\n", "the one over the other", a / b,
              a / b >= 1.8 ? "   MISSED" : "");
  relva::bench::Figure("previous-year recovery of " + std::to_string(perceptores) +
                           " recipients / into a database without the lists' indexes",
                       a / b, 1.8);
  return !relva::bench::Smoke() && a / b >= 1.8 ? 2 : 0;
}
