// Timed driver of the declarant and recipient lists over a work database as an office holds it:
// N declarants with their stamp (dates, times, destinations) and their recipients (a few each),
// and one declarant with N recipients of its own (names, provinces, representatives, modalities,
// amounts, years). Each list is set up as its window sets it up, and timed on:
//   - its first page (the load), a page in the middle and the last page;
//   - every sort its sort dialog can ask for: each column it offers, ascending and descending
//     (the dialog's accept: the order stored, the query reopened, the selected record found);
//   - a search that runs to the end (a text no record holds, from the first record on).
// Beside them, in the same run: one page read straight from the list's view by its index, and
// every row of the view read at once. Goals: every page and every sort under 30 ms, the search
// under 200 ms; a full run that misses one ends with status 2.
//   bench_relva_lista [rows]   (default 100000)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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
  return v.empty() ? 0 : v[v.size() / 2];
}

bool Ejecutar(relva::db::Database& bd, const std::string& sql, const relva::db::Params& p = {}) {
  if (bd.execute(sql, p)) return true;
  std::fprintf(stderr, "%s\n%s\n", bd.lastError().description.c_str(), sql.c_str());
  return false;
}

const char* kNombres[] = {"ARANA", "ÁLVAREZ", "BIDEGAIN", "ÑÚÑEZ", "NUÑO", "OCHOA", "ZUBIRI", "MUÑOZ", "ECHEVARRÍA",
                          "GOÑI"};
const char* kProvincias[] = {"ÁLAVA", "ARABA", "BIZKAIA", "GIPUZKOA", "NAVARRA", "ÁVILA", "A CORUÑA", "BURGOS"};

// The work database: n declarants (a few recipients each) and one more with n recipients.
bool Llenar(relva::db::Database& datos, long n, const std::string& grande) {
  relva::db::Transaction tr(datos);
  char nif[32], nombre[96], fecha[16], hora[16];
  long percepcion = 1;
  const char* destinos[] = {"P", "I", "-"};
  for (long i = 0; i < n; ++i) {
    std::snprintf(nif, sizeof nif, "%08ldA", i);
    std::snprintf(nombre, sizeof nombre, "%s %s, DECLARANTE %06ld", kNombres[i % 10], kNombres[(i / 10) % 10],
                  (i * 7919) % n);
    // Stamped returns: a date and a time of 2005, a destination; some not stamped yet.
    bool sellada = i % 7 != 0;
    std::snprintf(fecha, sizeof fecha, "2005-%02ld-%02ld", 1 + (i * 31) % 12, 1 + (i * 17) % 28);
    std::snprintf(hora, sizeof hora, "%02ld:%02ld:%02ld", (i * 13) % 24, (i * 7) % 60, (i * 11) % 60);
    relva::db::Value vacio;
    if (!Ejecutar(datos, "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) VALUES (?, ?, ?)", {nif, nombre, kProvincias[i % 8]}) ||
        !Ejecutar(datos, "INSERT INTO DECLARANTE (NIF, EJERCICIO, FECHA, HORA, DESTINO) VALUES (?, 2005, ?, ?, ?)",
                  {nif, sellada ? relva::db::Value(fecha) : vacio, sellada ? relva::db::Value(hora) : vacio,
                   destinos[i % 3]}))
      return false;
  }
  // Recipients of the declarants: 0 to 4 each, the declarants themselves as people.
  const char* perceptor =
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
      "DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  for (long i = 0; i < n; ++i) {
    std::snprintf(nif, sizeof nif, "%08ldA", i);
    for (long k = 0; k < (i * 3) % 5; ++k) {
      char otro[32];
      std::snprintf(otro, sizeof otro, "%08ldA", (i + k + 1) % n);
      if (!Ejecutar(datos, perceptor,
                    {nif, otro, 0, percepcion++, relva::db::Value(), relva::db::Value(), 1 + k % 2, 1000.0 + k, 15, 150, 2005}))
        return false;
    }
  }
  // The declarant with n recipients: people of the database, some of them representing others.
  if (!Ejecutar(datos, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'GESTORIA GRANDE SL')", {grande}) ||
      !Ejecutar(datos, "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2005)", {grande}))
    return false;
  for (long i = 0; i < n; ++i) {
    char otro[32], representado[96];
    std::snprintf(otro, sizeof otro, "%08ldA", i);
    long codigo = i % 9 == 0 ? 1 + (i / 9) % 12 : 0;
    std::snprintf(representado, sizeof representado, "%s, REPRESENTADO %06ld", kNombres[(i / 3) % 10], i);
    relva::db::Value nombreRep = codigo > 0 ? relva::db::Value(representado) : relva::db::Value();
    relva::db::Value provRep = codigo > 0 ? relva::db::Value(kProvincias[(i / 5) % 8]) : relva::db::Value();
    if (!Ejecutar(datos, perceptor,
                  {grande, otro, codigo, percepcion++, nombreRep, provRep, 1 + i % 2, 100.0 + (i * 37) % 100000 / 100.0,
                   static_cast<double>(i % 45), (i * 13) % 50000 / 100.0, 2000 + i % 6}))
      return false;
  }
  return tr.commit();
}

struct Lista {
  const char* nombre;   // the list's definition
  const char* inicial;  // the column its window sorts it by
  const char* titulo;
};

std::unique_ptr<relva::ModeloLista> Abrir(const Lista& l, relva::db::Database& defs, relva::db::Database& datos,
                                          const std::string& ini, const std::string& grande) {
  auto m = std::make_unique<relva::ModeloLista>();
  relva::BolsaPropiedades bolsa;
  bolsa.Escribir("widthlista", 7140L);
  bolsa.Escribir("heightlista", 3625L);
  m->ReadProperties(bolsa);
  m->BDRead(&defs);
  m->BDWrite(&datos);
  m->Idioma("C");
  m->ConfigurarLista(l.nombre);
  if (std::string(l.nombre) == "LST03_ITEM") {
    m->strSQLWhere("C030_NIF_DECLARANTE = ?", {grande});
    m->ColWidth(7, 0);  // the Basque modality, hidden in Spanish as the window hides it
  }
  m->VisibleNReg(true);
  m->VisibleSel(false);
  m->FicheroINI(ini);
  m->booEstablecerOrden(l.inicial, nullptr, "ASC");
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(100000L, 2000L);
  const int vueltas = relva::bench::Smoke() ? 1 : 5;
  fs::path dir = fs::temp_directory_path() / ("relva-bench-lista-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", dir / "RelvaR05.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "RelvaW05.MDB");
  const std::string ini = (dir / "Relva_2005.INI").string();
  const std::string grande = "99999999R";
  relva::db::Database defs, datos;
  if (!defs.open((dir / "RelvaR05.MDB").string(), false, true) || !datos.open((dir / "RelvaW05.MDB").string(), false, false)) {
    std::fprintf(stderr, "cannot open the databases\n");
    return 1;
  }
  if (!Llenar(datos, n, grande)) return 1;

  const Lista listas[] = {{"LST01_ITEM", "C020_NOMBRE", "declarant list"},
                          {"LST03_ITEM", "C050_NOMBRE", "recipient list of one declarant"}};
  bool bien = true, aTiempo = true;
  for (const Lista& l : listas) {
    auto m = Abrir(l, defs, datos, ini, grande);
    m->CargarDatos();
    const long registros = m->lngNumRegistros();
    // The columns the sort dialog offers: those shown with a heading.
    std::vector<std::pair<std::string, std::string>> columnas;  // field, heading
    for (std::size_t i = 1; i <= m->Definicion()->Count(); ++i) {
      const relva::clsControlLista& d = **m->Definicion()->Item(i);
      const int c = static_cast<int>(d.intIndex());
      if (m->grdLista().ColWidth(c) > 0 && !d.strEtiqueta().empty()) columnas.emplace_back(d.strOrigenDato(), d.strEtiqueta());
    }
    const long esperados = std::string(l.nombre) == "LST01_ITEM" ? n + 1 : n;
    bien = bien && registros == esperados && !columnas.empty();

    std::vector<double> primera, media, ultima, busqueda;
    std::vector<std::vector<double>> ordenes(columnas.size() * 2);
    for (int v = 0; v < vueltas; ++v) {
      auto lista = Abrir(l, defs, datos, ini, grande);  // a new control each time: nothing read before
      auto t = Clock::now();
      lista->CargarDatos();
      primera.push_back(Ms(t));
      t = Clock::now();
      lista->scbLista_Cambio(static_cast<int>(registros / 2 + v * 97));
      media.push_back(Ms(t));
      int fin = 35;
      t = Clock::now();
      lista->grdLista_KeyUp(fin, 0);
      ultima.push_back(Ms(t));
      bien = bien && lista->intRegistroSeleccionado() == registros;
      for (std::size_t c = 0; c < columnas.size(); ++c)
        for (int sentido = 0; sentido < 2; ++sentido) {
          auto nueva = std::make_shared<relva::OrdenLista>();
          relva::clsControlLista::booEstablecerOrden(columnas[c].first, *nueva, sentido == 0 ? "ASC" : "DESC");
          t = Clock::now();
          lista->Orden(nueva);
          lista->MoverPrimero();
          lista->CargarElementos(false, lista->Orden());
          lista->Posicionar(lista->colElementoSeleccionado());
          ordenes[c * 2 + sentido].push_back(Ms(t));
          bien = bien && lista->lngNumRegistros() == registros;
        }
      // A search that finds nothing: it reads the column of every record, to the end.
      std::string nada = "NO HAY NADIE CON ESTE NOMBRE";
      t = Clock::now();
      lista->Buscar(nada, l.inicial, 1, false);
      busqueda.push_back(Ms(t));
    }
    std::printf("%s, %ld rows, median of %d runs (ms; goal: pages and sorts under 30, the search under 200)\n",
                l.titulo, registros, vueltas);
    auto linea = [&](const std::string& que, double ms, double meta) {
      std::printf("  %-44s %8.2f%s\n", que.c_str(), ms, ms >= meta ? "   MISSED" : "");
      if (ms >= meta) aTiempo = false;
    };
    linea("first page (load)", Mediana(primera), 30);
    linea("page in the middle", Mediana(media), 30);
    linea("last page", Mediana(ultima), 30);
    for (std::size_t c = 0; c < columnas.size(); ++c)
      for (int sentido = 0; sentido < 2; ++sentido)
        linea("sort by " + columnas[c].second + (sentido == 0 ? " ascending" : " descending"),
              Mediana(ordenes[c * 2 + sentido]), 30);
    linea("search to the end", Mediana(busqueda), 200);
  }

  // Beside them: the declarant list's view read straight, one page by its index, and every row.
  const std::string sql =
      "Select LST01.C010_NIF,LST01.C020_NOMBRE,LST01.C030_FECHA,LST01.C040_HORA,LST01.C050_DESTINO,"
      "LST01.C060_PERCEPTORES from LST01 order by [C020_NOMBRE] ASC";
  std::vector<double> pagina, todo;
  for (int v = 0; v < vueltas; ++v) {
    relva::db::Recordset rs;
    auto t = Clock::now();
    datos.openRecordset(sql + " LIMIT 15", rs);
    pagina.push_back(Ms(t));
    t = Clock::now();
    datos.openRecordset(sql, rs);
    todo.push_back(Ms(t));
    bien = bien && rs.recordCount() == n + 1;
  }
  fs::remove_all(dir);
  std::printf("baseline, the declarant list's view read straight (ms)\n");
  std::printf("  %-44s %8.2f\n", "one page by its index", Mediana(pagina));
  std::printf("  %-44s %8.2f\n", "every row at once", Mediana(todo));
  if (!bien) {
    std::fprintf(stderr, "wrong pages\n");
    return 1;
  }
  if (!relva::bench::Smoke() && !aTiempo) {
    std::fprintf(stderr, "a goal was missed\n");
    return 2;
  }
  return 0;
}
