// Timed driver of the declarant and recipient lists over two work databases, beside baselines
// measured in the same run:
//   - the list benchmark's database: N declarants with their stamp and a few recipients each, and
//     one declarant with N recipients of its own (names, provinces, representatives, modalities,
//     amounts, years);
//   - an office's database: 2,000 declarants over 1,000,000 recipients, one of them with 10,000.
// Each list is set up as its window sets it up, each time a new control (nothing read before), and
// timed on:
//   - its opening (the first page), a page in the middle and the last page;
//   - the first sort by every column its sort dialog offers, either way (the dialog's accept: the
//     order stored, the query reopened, the selected record found and shown);
//   - a search that runs to the end (a text no record holds, from the first record on).
// Beside them: one page read straight from the list's view by its index, and every row of it.
// Then the write side: a bulk write of 100,000 recipients (one INSERT ... SELECT) into copies of
// each database with and without the lists' sort indexes, shown for information (no goal: the
// lists' reads are what the indexes are for), and the list benchmark's database's size against
// its size without those indexes. The other lines carry their goals; a full run that misses one
// ends with status 2.
//   bench_relva_lista [rows]   (default 100000)
// With RELVA_BENCH_DATOS=<folder> the databases are made in that folder once and read again by the
// later runs (the runs only read them; the writes go to copies), to compare runs or builds.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bench_smoke.h"
#include "relva/database/database.h"
#include "relva_lista/modelo_lista.h"
#include "relva_schema/diseno_bd.h"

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

const char* kPerceptor =
    "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
    "DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The list benchmark's database: n declarants (a few recipients each) and one more with n.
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
  for (long i = 0; i < n; ++i) {
    std::snprintf(nif, sizeof nif, "%08ldA", i);
    for (long k = 0; k < (i * 3) % 5; ++k) {
      char otro[32];
      std::snprintf(otro, sizeof otro, "%08ldA", (i + k + 1) % n);
      if (!Ejecutar(datos, kPerceptor,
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
    if (!Ejecutar(datos, kPerceptor,
                  {grande, otro, codigo, percepcion++, nombreRep, provRep, 1 + i % 2, 100.0 + (i * 37) % 100000 / 100.0,
                   static_cast<double>(i % 45), (i * 13) % 50000 / 100.0, 2000 + i % 6}))
      return false;
  }
  return tr.commit();
}

// The office's database: `declarantes` declarants over `perceptores` persons, each declarant with
// `cada` recipients (drawn from the persons), the first with `grande`; written by set statements.
bool LlenarDespacho(relva::db::Database& datos, long declarantes, long personas, long cada, long grande) {
  relva::db::Transaction tr(datos);
  const std::string n = std::to_string(personas), d = std::to_string(declarantes);
  return Ejecutar(datos, "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " + n +
                             ") INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) SELECT printf('%08dP', k), "
                             "printf('%s %s, PERSONA %06d', CASE k % 5 WHEN 0 THEN 'ARANA' WHEN 1 THEN 'ÁLVAREZ' WHEN 2 THEN 'ÑÚÑEZ' "
                             "WHEN 3 THEN 'OCHOA' ELSE 'ZUBIRI' END, CASE k % 3 WHEN 0 THEN 'GOÑI' WHEN 1 THEN 'MUÑOZ' "
                             "ELSE 'NUÑO' END, (k * 7919) % " + n + "), CASE k % 4 WHEN 0 THEN 'BIZKAIA' WHEN 1 THEN 'ÁLAVA' "
                             "WHEN 2 THEN 'GIPUZKOA' ELSE 'NAVARRA' END FROM i") &&
         Ejecutar(datos, "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " + d +
                             ") INSERT INTO PERSONAS (NIF, NOMBRE) SELECT printf('%08dD', k), printf('EMPRESA %05d, SL', "
                             "(k * 37) % " + d + ") FROM i") &&
         Ejecutar(datos, "INSERT INTO DECLARANTE (NIF, EJERCICIO, DESTINO) SELECT NIF, 2005, "
                         "CASE rowid % 3 WHEN 0 THEN 'P' WHEN 1 THEN 'I' ELSE '-' END FROM PERSONAS WHERE NIF LIKE '%D'") &&
         Ejecutar(datos, "WITH RECURSIVE i(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM i WHERE k + 1 < " +
                             std::to_string(grande + (declarantes - 1) * cada) +
                             ") INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                             "NOMBRE_REPRESENTADO, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) "
                             "SELECT printf('%08dD', CASE WHEN k < " + std::to_string(grande) + " THEN 0 ELSE 1 + (k - " +
                             std::to_string(grande) + ") / " + std::to_string(cada) + " END), printf('%08dP', (k * 104729) % " +
                             n + "), CASE WHEN k % 11 = 0 THEN 1 ELSE 0 END, k + 1, CASE WHEN k % 11 = 0 THEN "
                             "printf('REPRESENTADO %07d', k) END, CASE WHEN k % 11 = 0 THEN 'BIZKAIA' END, 1 + k % 2, "
                             "(k * 37) % 100000 / 100.0, k % 45, (k * 13) % 50000 / 100.0, 2000 + k % 6 FROM i") &&
         tr.commit();
}

struct Lista {
  const char* nombre;   // the list's definition
  const char* inicial;  // the column its window sorts it by
  const char* titulo;
};

std::unique_ptr<relva::ModeloLista> Abrir(const Lista& l, relva::db::Database& defs, relva::db::Database& datos,
                                          const std::string& ini, const std::string& declarante) {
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
    m->strSQLWhere("C030_NIF_DECLARANTE = ?", {declarante});
    m->ColWidth(7, 0);  // the Basque modality, hidden in Spanish as the window hides it
  }
  m->VisibleNReg(true);
  m->VisibleSel(false);
  m->FicheroINI(ini);
  m->booEstablecerOrden(l.inicial, nullptr, "ASC");
  return m;
}

bool aTiempo = true, bien = true;

void Linea(const std::string& que, double valor, double meta, const char* unidad = "ms") {
  const bool falla = valor >= meta;
  std::printf("  %-50s %10.2f %-3s (goal: under %g)%s\n", que.c_str(), valor, unidad, meta, falla ? "   MISSED" : "");
  if (falla) aTiempo = false;
}

// What one list measured: the medians by what was timed, the sorts by the field sorted.
struct Medidas {
  double apertura = 0, busqueda = 0;
  std::vector<std::pair<std::string, double>> ordenes;  // field, the slower way of the two
  // The slowest of the first sorts by the fields named (all when none is named); a field the list
  // does not offer makes the run wrong rather than a figure of nothing.
  double Orden(std::initializer_list<std::string_view> campos = {}) const {
    double peor = 0;
    std::size_t hallados = 0;
    for (const auto& [campo, ms] : ordenes)
      if (campos.size() == 0 || std::find(campos.begin(), campos.end(), campo) != campos.end()) {
        peor = std::max(peor, ms);
        ++hallados;
      }
    if (hallados == 0 || (campos.size() > 0 && hallados != campos.size())) bien = false;
    return peor;
  }
};

// One list over a database: opening, pages, every first sort, a search to the end.
Medidas MedirLista(const Lista& l, relva::db::Database& defs, relva::db::Database& datos, const std::string& ini,
                   const std::string& declarante, long esperados, int vueltas, const char* donde) {
  Medidas r;
  auto m = Abrir(l, defs, datos, ini, declarante);
  m->CargarDatos();
  const long registros = m->lngNumRegistros();
  // The columns the sort dialog offers: those shown with a heading.
  std::vector<std::pair<std::string, std::string>> columnas;  // field, heading
  for (std::size_t i = 1; i <= m->Definicion()->Count(); ++i) {
    const relva::clsControlLista& d = **m->Definicion()->Item(i);
    const int c = static_cast<int>(d.intIndex());
    if (m->grdLista().ColWidth(c) > 0 && !d.strEtiqueta().empty()) columnas.emplace_back(d.strOrigenDato(), d.strEtiqueta());
  }
  if (registros != esperados || columnas.empty()) {
    std::fprintf(stderr, "%s: %ld records where %ld were expected\n", l.titulo, registros, esperados);
    bien = false;
    return r;
  }
  std::vector<double> primera, media, ultima, busqueda;
  std::vector<std::vector<double>> ordenes(columnas.size() * 2);
  for (int v = 0; v < vueltas; ++v) {
    auto lista = Abrir(l, defs, datos, ini, declarante);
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
    // A search that finds nothing: it tests the column of every record, to the end.
    std::string nada = "NO HAY NADIE CON ESTE NOMBRE";
    t = Clock::now();
    lista->Buscar(nada, l.inicial, 1, false);
    busqueda.push_back(Ms(t));
    for (std::size_t c = 0; c < columnas.size(); ++c)
      for (int sentido = 0; sentido < 2; ++sentido) {
        // The first sort of a list just opened, its last record selected (the farthest to find).
        auto o = Abrir(l, defs, datos, ini, declarante);
        o->CargarDatos();
        int finO = 35;
        o->grdLista_KeyUp(finO, 0);
        auto nueva = std::make_shared<relva::OrdenLista>();
        relva::clsControlLista::booEstablecerOrden(columnas[c].first, *nueva, sentido == 0 ? "ASC" : "DESC");
        t = Clock::now();
        o->Orden(nueva);
        o->MoverPrimero();
        o->CargarElementos(false, o->Orden());
        o->Posicionar(o->colElementoSeleccionado());
        ordenes[c * 2 + sentido].push_back(Ms(t));
        bien = bien && o->lngNumRegistros() == registros && o->intRegistroSeleccionado() >= 1;
      }
  }
  std::printf("%s, %ld records (%s), median of %d runs\n", l.titulo, registros, donde, vueltas);
  Linea("opening (the first page)", Mediana(primera), 30);
  Linea("page in the middle", Mediana(media), 30);
  Linea("last page", Mediana(ultima), 30);
  r.apertura = Mediana(primera);
  for (std::size_t c = 0; c < columnas.size(); ++c) {
    double peor = 0;
    for (int sentido = 0; sentido < 2; ++sentido) {
      const double ms = Mediana(ordenes[c * 2 + sentido]);
      Linea("first sort by " + columnas[c].second + (sentido == 0 ? " ascending" : " descending"), ms, 30);
      peor = std::max(peor, ms);
    }
    r.ordenes.emplace_back(columnas[c].first, peor);
  }
  r.busqueda = Mediana(busqueda);
  Linea("search to the end", r.busqueda, 100);
  return r;
}

// A copy of the database, with or without the lists' sort indexes.
bool Copia(const fs::path& de, const fs::path& a, bool sinIndices) {
  std::error_code ec;
  fs::copy_file(de, a, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  if (!sinIndices) return true;
  relva::db::Database bd;
  if (!bd.open(a.string(), false, false)) return false;
  for (const std::string& i : relva::IndicesListas())
    if (!Ejecutar(bd, "DROP INDEX IF EXISTS " + i)) return false;
  return true;
}

// The bulk write: `filas` recipients of a new declarant in one INSERT ... SELECT, from a table of
// their values made beforehand. Milliseconds, or -1.
double Escritura(const fs::path& bdRuta, long filas) {
  relva::db::Database bd;
  if (!bd.open(bdRuta.string(), false, false)) return -1;
  const std::string n = std::to_string(filas);
  // The persons that become its recipients, taken in an order of their own, not the table's.
  if (!Ejecutar(bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('77777777B', 'ALTA MASIVA, SA')") ||
      !Ejecutar(bd, "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('77777777B', 2005)") ||
      !Ejecutar(bd, "CREATE TEMP TABLE ALTA AS SELECT NIF, ROW_NUMBER() OVER (ORDER BY substr(NIF, 5) || NIF) AS K "
                    "FROM (SELECT NIF FROM PERSONAS LIMIT " + n + ")"))
    return -1;
  auto t = Clock::now();
  if (!Ejecutar(bd, "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                    "DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) SELECT '77777777B', NIF, "
                    "CASE WHEN K % 9 = 0 THEN 1 ELSE 0 END, 50000000 + K, CASE WHEN K % 9 = 0 THEN "
                    "printf('ALTA REPRESENTADA %06d', K) END, CASE WHEN K % 9 = 0 THEN 'GIPUZKOA' END, 1 + K % 2, "
                    "(K * 37) % 100000 / 100.0, K % 45, (K * 13) % 50000 / 100.0, 2000 + K % 6 FROM temp.ALTA"))
    return -1;
  double ms = Ms(t);
  relva::db::Recordset rs;
  if (!bd.openRecordset("SELECT NUM_PERCEPTORES FROM DECLARANTE WHERE NIF = '77777777B'", rs) ||
      rs.field(std::size_t{0}).integer() != filas)
    return -1;
  return ms;
}

double MedirEscritura(const fs::path& bd, const fs::path& dir, long filas, const char* donde) {
  const fs::path con = dir / "con.MDB", sin = dir / "sin.MDB";
  double a = -1, b = -1;
  if (Copia(bd, con, false)) a = Escritura(con, filas);
  if (Copia(bd, sin, true)) b = Escritura(sin, filas);
  fs::remove(con);
  fs::remove(sin);
  for (const char* s : {".lck", "-journal"}) {
    fs::remove(con.string() + s);
    fs::remove(sin.string() + s);
  }
  if (a < 0 || b < 0) {
    std::fprintf(stderr, "the bulk write failed (%s)\n", donde);
    bien = false;
    return 0;
  }
  std::printf("bulk write of %ld recipients (one INSERT ... SELECT), %s\n", filas, donde);
  std::printf("  %-50s %10.2f ms\n", "with the lists' sort indexes", a);
  std::printf("  %-50s %10.2f ms\n", "baseline: without them", b);
  std::printf("  %-50s %10.2f x   (for information)\n", "the one over the other", a / b);
  return a / b;
}

// Bytes of the database file and of the lists' sort indexes in it, as SQLite's page count gives them.
double MedirTamano(relva::db::Database& datos, const fs::path& ruta) {
  std::string lista;
  for (const std::string& i : relva::IndicesListas()) lista += (lista.empty() ? "'" : ", '") + i + "'";
  relva::db::Recordset rs;
  if (!datos.openRecordset("SELECT SUM(pgsize) FROM dbstat WHERE name IN (" + lista + ")", rs) || rs.eof()) {
    std::fprintf(stderr, "no page statistics: %s\n", datos.lastError().description.c_str());
    bien = false;
    return 0;
  }
  const double total = static_cast<double>(fs::file_size(ruta)), indices = rs.field(std::size_t{0}).real();
  std::printf("the list benchmark's work database\n");
  std::printf("  %-50s %10.1f MB\n", "the file", total / 1048576.0);
  std::printf("  %-50s %10.1f MB\n", "of which the lists' sort indexes", indices / 1048576.0);
  Linea("the file over the file without them", total / (total - indices), 3, "x");
  return total / (total - indices);
}

}  // namespace

int main(int argc, char** argv) {
  const bool humo = relva::bench::Smoke();
  const long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(100000L, 2000L);
  const int vueltas = humo ? 1 : 5;
  const char* guardados = std::getenv("RELVA_BENCH_DATOS");
  const bool conservar = guardados && *guardados;
  fs::path dir = conservar ? fs::path(guardados) : fs::temp_directory_path() / ("relva-bench-lista-" + std::to_string(::getpid()));
  const fs::path hecho = dir / ("hecho-" + std::to_string(n));
  const bool hechos = conservar && fs::exists(hecho);
  if (!hechos) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "RelvaW05.MDB");
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "Despacho.MDB");
  }
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", dir / "RelvaR05.MDB", fs::copy_options::overwrite_existing);
  const std::string ini = (dir / "Relva_2005.INI").string();
  const std::string grande = "99999999R";
  relva::db::Database defs, datos, despacho;
  if (!defs.open((dir / "RelvaR05.MDB").string(), false, true) || !datos.open((dir / "RelvaW05.MDB").string(), false, false) ||
      !despacho.open((dir / "Despacho.MDB").string(), false, false)) {
    std::fprintf(stderr, "cannot open the databases\n");
    return 1;
  }
  // The office: 2,000 declarants over 1,000,000 recipients (a person each at most), one of 10,000.
  const long oDecl = humo ? 20 : 2000, oCada = humo ? 50 : 495, oGrande = humo ? 200 : 10000;
  const long oPersonas = humo ? 2000 : 1000000;
  if (!hechos) {
    if (!Llenar(datos, n, grande) || !LlenarDespacho(despacho, oDecl, oPersonas, oCada, oGrande)) return 1;
    if (conservar) std::ofstream(hecho.string()) << "\n";
  }

  const Lista declarantes{"LST01_ITEM", "C020_NOMBRE", "declarant list"};
  const Lista perceptores{"LST03_ITEM", "C050_NOMBRE", "recipient list of one declarant"};
  const Medidas dec = MedirLista(declarantes, defs, datos, ini, grande, n + 1, vueltas, "the list benchmark's database");
  const Medidas per = MedirLista(perceptores, defs, datos, ini, grande, n, vueltas, "the list benchmark's database");
  const Medidas oDec = MedirLista(declarantes, defs, despacho, ini, "", oDecl, vueltas, "the office's database");
  const Medidas oPer = MedirLista(perceptores, defs, despacho, ini, "00000000D", oGrande, vueltas, "the office's database");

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
  std::printf("baseline, the declarant list's view read straight (ms)\n");
  std::printf("  %-50s %10.2f ms\n", "one page by its index", Mediana(pagina));
  std::printf("  %-50s %10.2f ms\n", "every row at once", Mediana(todo));

  const double tamano = MedirTamano(datos, dir / "RelvaW05.MDB");
  datos.close();
  despacho.close();
  const long alta = humo ? 1000 : 100000;
  const double escritura = MedirEscritura(dir / "RelvaW05.MDB", dir, alta, "into the list benchmark's database");
  const double oEscritura = MedirEscritura(dir / "Despacho.MDB", dir, alta, "into the office's database");

  // The table's rows, each with its goal, for bench/tabla.
  using relva::bench::Figure;
  const std::string cien = std::to_string(n), decl = std::to_string(oDecl), mil = std::to_string(oDecl * oCada + oGrande),
                    diez = std::to_string(oGrande);
  Figure("recipient list of " + cien + ": open (ms)", per.apertura, 30);
  Figure("recipient list of " + cien + ": first sort, slowest column (ms)", per.Orden(), 30);
  Figure("declarant list of " + cien + ": first sort by name, destination (ms)", dec.Orden({"C020_NOMBRE", "C050_DESTINO"}), 30);
  Figure("declarant list of " + cien + ": sort by recipient count (ms)", dec.Orden({"C060_PERCEPTORES"}), 30);
  Figure("declarant list of " + decl + " over " + mil + " recipients: sort by recipient count (ms)",
         oDec.Orden({"C060_PERCEPTORES"}), 30);
  Figure("declarant list of " + cien + ": search to the end (ms)", dec.busqueda, 100);
  Figure("recipient list of " + cien + ": search to the end (ms)", per.busqueda, 100);
  Figure("office, declarant list of " + decl + ": open and first sorts, slowest (ms)", std::max(oDec.apertura, oDec.Orden()), 30);
  Figure("office, recipient list of " + diez + ": open and first sorts, slowest (ms)", std::max(oPer.apertura, oPer.Orden()), 30);
  Figure("office: search to the end, slower list (ms)", std::max(oDec.busqueda, oPer.busqueda), 100);
  relva::bench::Info("bulk write of " + std::to_string(alta) + " recipients / without the lists' indexes", escritura);
  relva::bench::Info("office: bulk write of " + std::to_string(alta) + " recipients / without the lists' indexes",
                     oEscritura);
  Figure("list benchmark's work database / its size without the sort indexes", tamano, 3);
  if (!conservar) fs::remove_all(dir);
  if (!bien) {
    std::fprintf(stderr, "wrong results\n");
    return 1;
  }
  if (!humo && !aTiempo) {
    std::fprintf(stderr, "a goal was missed\n");
    return 2;
  }
  return 0;
}
