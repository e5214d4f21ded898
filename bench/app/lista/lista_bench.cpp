// Timed driver of the declarant list over N declarants (the shipped list definitions and write
// database): the first page of a load, a page in the middle, the last page and a change of the
// sort order, each read by a control set up as the declarant list window sets it up. Beside them,
// in the same run: one page read straight from the list's view by an index (the floor), the same
// page read at the end with OFFSET, and the whole result read at once (a snapshot of every row).
// Targets: each list operation under 30 ms, the last page within twice the first.
//   bench_relva_lista [declarants]   (default 100000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "relva/database/database.h"
#include "relva_lista/modelo_lista.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point desde) { return std::chrono::duration<double, std::milli>(Clock::now() - desde).count(); }

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::unique_ptr<relva::ModeloLista> Lista(relva::db::Database& defs, relva::db::Database& datos, const std::string& ini) {
  auto m = std::make_unique<relva::ModeloLista>();
  relva::BolsaPropiedades bolsa;
  bolsa.Escribir("widthlista", 7140L);
  bolsa.Escribir("heightlista", 3625L);
  m->ReadProperties(bolsa);
  m->BDRead(&defs);
  m->BDWrite(&datos);
  m->Idioma("C");
  m->ConfigurarLista("LST01_ITEM");
  m->VisibleNReg(true);
  m->VisibleSel(false);
  m->FicheroINI(ini);
  m->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(100000L, 2000L);
  const int vueltas = relva::bench::Smoke() ? 1 : 7;
  fs::path dir = fs::temp_directory_path() / ("relva-bench-lista-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", dir / "RelvaR05.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "RelvaW05.MDB");
  const std::string ini = (dir / "Relva_2005.INI").string();
  relva::db::Database defs, datos;
  if (!defs.open((dir / "RelvaR05.MDB").string(), false, true) || !datos.open((dir / "RelvaW05.MDB").string(), false, false)) {
    std::fprintf(stderr, "cannot open the databases\n");
    return 1;
  }
  {
    relva::db::Transaction tr(datos);
    char nif[32], nombre[48];
    for (long i = 0; i < n; ++i) {
      std::snprintf(nif, sizeof nif, "%08ldA", i);
      std::snprintf(nombre, sizeof nombre, "DECLARANTE %06ld", (i * 7919) % n);
      if (!datos.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre}) ||
          !datos.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2005)", {nif})) {
        std::fprintf(stderr, "%s\n", datos.lastError().description.c_str());
        return 1;
      }
    }
    if (!tr.commit()) return 1;
  }

  std::vector<double> primera, media, ultima, orden, ordenFecha;
  bool bien = true;
  for (int v = 0; v < vueltas; ++v) {
    auto m = Lista(defs, datos, ini);  // a new control each time: nothing read before
    auto t = Clock::now();
    m->CargarDatos();
    primera.push_back(Ms(t));
    bien = bien && m->lngNumRegistros() == n && m->grdLista().TextMatrix(2, 2) == "DECLARANTE 000000";
    t = Clock::now();
    m->scbLista_Cambio(static_cast<int>(n / 2 + v * 97));
    media.push_back(Ms(t));
    int fin = 35;
    t = Clock::now();
    m->grdLista_KeyUp(fin, 0);
    ultima.push_back(Ms(t));
    char ultimo[48];
    std::snprintf(ultimo, sizeof ultimo, "DECLARANTE %06ld", n - 1);
    bien = bien && m->grdLista().TextMatrix(static_cast<int>(m->LastRow()), 2) == ultimo;
    // The sort dialog's accept: the new order stored, the query reopened, the selected record found.
    auto nueva = std::make_shared<relva::OrdenLista>();
    relva::clsControlLista::booEstablecerOrden("C010_NIF", *nueva, "DESC");
    t = Clock::now();
    m->Orden(nueva);
    m->MoverPrimero();
    m->CargarElementos(false, m->Orden());
    m->Posicionar(m->colElementoSeleccionado());
    orden.push_back(Ms(t));
    const relva::db::Value* nombre = m->colElementoSeleccionado() ? m->colElementoSeleccionado()->Item("C020_NOMBRE") : nullptr;
    bien = bien && nombre && nombre->text() == ultimo;  // still the record selected before the change
    // A column without an index of its own: the database sorts every record.
    auto fecha = std::make_shared<relva::OrdenLista>();
    relva::clsControlLista::booEstablecerOrden("C030_FECHA", *fecha, "ASC");
    t = Clock::now();
    m->Orden(fecha);
    m->MoverPrimero();
    m->CargarElementos(false, m->Orden());
    m->Posicionar(m->colElementoSeleccionado());
    ordenFecha.push_back(Ms(t));
  }

  // Beside them: the view read straight, one page by its index, the same page at the end by
  // OFFSET, and every row at once.
  const std::string columnas =
      "Select LST01.C010_NIF,LST01.C020_NOMBRE,LST01.C030_FECHA,LST01.C040_HORA,LST01.C050_DESTINO,"
      "LST01.C060_PERCEPTORES from LST01 order by [C020_NOMBRE] ASC";
  std::vector<double> pagina, desplazada, todo;
  for (int v = 0; v < vueltas; ++v) {
    relva::db::Recordset rs;
    auto t = Clock::now();
    datos.openRecordset(columnas + " LIMIT 15", rs);
    pagina.push_back(Ms(t));
    t = Clock::now();
    datos.openRecordset(columnas + " LIMIT 15 OFFSET " + std::to_string(n - 15), rs);
    desplazada.push_back(Ms(t));
    t = Clock::now();
    datos.openRecordset(columnas, rs);
    todo.push_back(Ms(t));
    bien = bien && rs.recordCount() == n;
  }
  fs::remove_all(dir);

  double p = Mediana(primera), mm = Mediana(media), u = Mediana(ultima), o = Mediana(orden);
  std::printf("declarant list, %ld declarants, median of %d runs (ms)\n", n, vueltas);
  std::printf("  first page (load)        %8.2f\n", p);
  std::printf("  page in the middle       %8.2f\n", mm);
  std::printf("  last page                %8.2f   (%.2f x the first)\n", u, u / p);
  std::printf("  sort change (NIF desc)   %8.2f\n", o);
  std::printf("  sort change (date)       %8.2f   (no index: the database sorts; no target)\n", Mediana(ordenFecha));
  std::printf("baseline, the view read straight\n");
  std::printf("  one page by its index    %8.2f\n", Mediana(pagina));
  std::printf("  last page by OFFSET      %8.2f\n", Mediana(desplazada));
  std::printf("  every row at once        %8.2f\n", Mediana(todo));
  if (!bien) {
    std::fprintf(stderr, "wrong pages\n");
    return 1;
  }
  if (!relva::bench::Smoke() && (p >= 30 || mm >= 30 || u >= 30 || o >= 30 || u > 2 * p)) {
    std::fprintf(stderr, "a target was missed\n");
    return 2;
  }
  return 0;
}
