// Timed driver of the bulk save: recipient-like object records created, filled with values made
// beforehand, turned into generated INSERT statements and run through the storage in one
// transaction, against plain prepared sqlite3 inserts of the same typed values (the baseline; this
// driver alone calls SQLite). Both files must end up holding the same rows.
//   bench_app_sql [records [rounds]]   (default 100000 records, 7 rounds)

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/database/sqlite_functions.h"

using namespace kelt_objects;
using Clock = std::chrono::steady_clock;

namespace {

double Segundos(Clock::time_point desde) { return std::chrono::duration<double>(Clock::now() - desde).count(); }

struct Prop {
  const char* nombre;
  const char* tipo;
  const char* num;
  const char* kind;  // TIPO_BAS
  bool clave;
};

const Prop kProps[] = {
    {"NIFDECL", "STR", "9", "TXT", true},         {"NUMERO", "LNG", "6", "NUM", true},
    {"NIFPERC", "STR", "9", "TXT", false},        {"NOMBRE_PERCEPTOR", "STR", "40", "TXT", false},
    {"CODPROV_PERC", "LNG", "2", "NUM", false},   {"MODALIDAD", "LNG", "1", "NUM", false},
    {"CLAVE", "STR", "1", "TXT", false},          {"SUBCLAVE", "STR", "2", "TXT", false},
    {"EJERDEV", "LNG", "4", "NUM", false},        {"BASERET", "CUR", "2", "NUM", false},
    {"PORCRET", "CUR", "2", "NUM", false},        {"RETINGR", "CUR", "2", "NUM", false},
    {"BASE_ESPECIE", "CUR", "2", "NUM", false},   {"INGRESO_CTA", "CUR", "2", "NUM", false},
    {"REPERCUTIDO", "CUR", "2", "NUM", false},    {"NIF_REPR", "STR", "9", "TXT", false},
    {"NOMBRE_REPRESENTADO", "STR", "40", "TXT", false}, {"SIGNOBASE", "STR", "1", "TXT", false},
    {"FECHA", "STR", "10", "FEC", false},         {"RESIDENTE", "BOO", "1", "TXT", false},
};

class Definiciones : public IAlmacenamiento {
 public:
  bool booRecuperarDatos(ListaTextos& Campos, ListaTextos&, Filas&, ListaTextos&, Filas& Datos) override {
    Datos.Clear();
    auto fila = [&](std::vector<std::string> v) {
      Fila f;
      for (auto& s : v) f.Add(s);
      Datos.Add(std::move(f));
    };
    if (Campos.Count() == 1) {
      fila({"PERCEPTOR"});
    } else if (Campos.Count() == 7) {
      // sorted by column name, as the database storage delivers them
      std::vector<Prop> v(std::begin(kProps), std::end(kProps));
      std::sort(v.begin(), v.end(), [](const Prop& a, const Prop& b) { return std::string(a.nombre) < b.nombre; });
      for (const Prop& p : v)
        fila({"PERCEPTOR", "PERCEPTORES", p.nombre, p.clave ? "S" : "", "PERCEPTOR", p.nombre, p.kind});
    } else {
      int orden = 0;
      for (const Prop& p : kProps)
        fila({"PERCEPTOR", std::to_string(++orden), p.nombre, "", "", p.tipo, "", "", p.num, "", "0", "", "", "TEXTO",
              "", "", "0", "", "0", "", "0", ""});
    }
    return true;
  }
};

std::string Esquema() {
  std::string s = "CREATE TABLE PERCEPTORES (";
  for (const Prop& p : kProps)
    s += std::string(p.nombre) + (std::string(p.kind) == "NUM" ? " NUMERIC" : " TEXT COLLATE SPANISH") + ", ";
  return s + "PRIMARY KEY (NIFDECL, NUMERO))";
}

Currency Importe(long i) { return Currency::FromTicks(i * 12345 % 100000000); }

// One record's input: the values a caller assigns, made before any clock starts (building them
// is the caller's work, not the save's).
struct Entrada {
  const char* propiedad;
  Variant valor;
};
using Registro = std::vector<Entrada>;

std::vector<Registro> Entradas(long n) {
  std::vector<Registro> v;
  v.reserve(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    v.push_back({
        {"NIFDECL", Variant("11111111H")},
        {"NUMERO", Variant(static_cast<std::int32_t>(i + 1))},
        {"NIFPERC", Variant("2222" + std::to_string(10000 + i % 90000) + "J")},
        {"NOMBRE_PERCEPTOR", Variant("PERCEPTOR O'" + std::to_string(i))},
        {"CODPROV_PERC", Variant(static_cast<std::int32_t>(1 + i % 52))},
        {"MODALIDAD", Variant(std::int32_t{1})},
        {"CLAVE", Variant("A")},
        {"EJERDEV", Variant(std::int32_t{2005})},
        {"BASERET", Variant(Importe(i))},
        {"PORCRET", Variant(Currency::FromTicks(150000))},
        {"RETINGR", Variant(Importe(i * 3))},
        {"SIGNOBASE", Variant(" ")},
        {"FECHA", Variant("31-12-2005")},
        {"RESIDENTE", Variant(true)},
    });
  }
  return v;
}

void Llenar(const clsgestorObjetos& g, ValoresObjeto& r, const Registro& e) {
  for (const Entrada& x : e) g.AsignarValor("PERCEPTOR", x.propiedad, x.valor, r);
}

struct Tiempos {
  double sistema = 0, generar = 0;
};

// The system's save: records created, filled, turned into generated INSERTs and run through the
// storage a thousand at a time, in one transaction; all of it timed.
__attribute__((noinline)) bool Sistema(const std::string& ruta, const std::vector<Registro>& entradas,
                                       const clsgestorObjetos& gestor, kelt_sql::clsGestorConexSQL& conex,
                                       Tiempos& tiempos) {
  std::filesystem::remove(ruta);
  {
    relva::db::Database db;
    if (!db.create(ruta) || !db.execute(Esquema())) return false;
  }
  dovanic_storage::clsInterfazAlmacDAO36 almacen;
  if (!almacen.booConectar(ruta, false, false)) return false;
  const std::size_t n = entradas.size();
  tiempos = {};
  auto t = Clock::now();
  relva::db::Transaction tr(almacen.Dtb());
  ListaSentencias pendientes;
  for (std::size_t i = 0; i < n;) {
    auto g0 = Clock::now();
    for (std::size_t fin = std::min(n, i + 1000); i < fin; ++i) {
      colObjetos set;
      ValoresObjeto r;
      gestor.booCrearObjeto("PERCEPTOR", r);
      Llenar(gestor, r, entradas[i]);
      set.Add(std::move(r), "PERCEPTOR");
      if (!conex.booGenerarINSERT("PERCEPTOR", set, gestor, pendientes)) return false;
    }
    tiempos.generar += Segundos(g0);
    if (!almacen.booEjecutarLista(pendientes, true, true)) return false;
    pendientes.Clear();
  }
  if (!tr.commit()) return false;
  tiempos.sistema = Segundos(t);
  return true;
}

// A value as SQLite stores it.
struct Valor {
  enum Clase { Nulo, Entero, Real, Texto } clase = Nulo;
  std::int64_t entero = 0;
  double real = 0;
  std::string texto;
};

// The column names in the order the generated statement binds them (by name).
std::vector<std::string> Columnas() {
  std::vector<std::string> c;
  for (const Prop& p : kProps) c.push_back(p.nombre);
  std::sort(c.begin(), c.end());
  return c;
}

// The baseline's rows, typed as they are stored, from the system's own statements (before any
// clock starts); that both files end up holding the same rows is checked after the runs.
std::vector<std::vector<Valor>> FilasDelBase(const std::vector<Registro>& entradas, const clsgestorObjetos& gestor,
                                             kelt_sql::clsGestorConexSQL& conex) {
  std::vector<std::vector<Valor>> filas;
  filas.reserve(entradas.size());
  for (const Registro& e : entradas) {
    colObjetos set;
    ValoresObjeto r;
    gestor.booCrearObjeto("PERCEPTOR", r);
    Llenar(gestor, r, e);
    set.Add(std::move(r), "PERCEPTOR");
    ListaSentencias l;
    if (!conex.booGenerarINSERT("PERCEPTOR", set, gestor, l)) return {};
    std::vector<Valor> fila;
    for (const ParametroSQL& p : l.Item(1)->parametros) {
      Valor v;
      if (p.tipo == ParametroSQL::Texto) {
        v.clase = Valor::Texto;
        v.texto = p.valor;
      } else if (p.tipo == ParametroSQL::Numero) {
        if (p.valor.find('.') == std::string::npos) {
          v.clase = Valor::Entero;
          v.entero = std::stoll(p.valor);
        } else {
          v.clase = Valor::Real;
          v.real = std::stod(p.valor);
        }
      }
      fila.push_back(std::move(v));
    }
    filas.push_back(std::move(fila));
  }
  return filas;
}

// Baseline: one prepared INSERT on a connection opened as the programs open theirs (no
// per-call mutex, foreign keys on, the same collation), each typed value bound to its own
// column, stepped per row, in one transaction.
__attribute__((noinline)) double Plano(const std::string& base, const std::vector<std::vector<Valor>>& filas) {
  std::filesystem::remove(base);
  sqlite3* db = nullptr;
  sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  relva::db::RegisterSqlFunctions(db);
  sqlite3_exec(db, Esquema().c_str(), nullptr, nullptr, nullptr);
  const std::vector<std::string> columnas = Columnas();
  std::string ins = "INSERT INTO PERCEPTORES (", valores;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    ins += (i ? ", " : "") + columnas[i];
    valores += i ? ", ?" : "?";
  }
  ins += ") VALUES (" + valores + ")";
  auto t = Clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, ins.c_str(), -1, &st, nullptr);
  for (const auto& f : filas) {
    for (std::size_t i = 0; i < f.size(); ++i) {
      int k = static_cast<int>(i) + 1;
      switch (f[i].clase) {
        case Valor::Nulo: sqlite3_bind_null(st, k); break;
        case Valor::Entero: sqlite3_bind_int64(st, k, f[i].entero); break;
        case Valor::Real: sqlite3_bind_double(st, k, f[i].real); break;
        case Valor::Texto:
          sqlite3_bind_text(st, k, f[i].texto.data(), static_cast<int>(f[i].texto.size()), SQLITE_STATIC);
          break;
      }
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  double plano = Segundos(t);
  sqlite3_close(db);
  return plano;
}

// Every stored value with its storage class, row by row in key order: the two files must hold
// exactly the same.
std::string Volcado(const std::string& ruta) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {};
  relva::db::RegisterSqlFunctions(db);
  std::string sql = "SELECT ";
  const std::vector<std::string> columnas = Columnas();
  for (std::size_t i = 0; i < columnas.size(); ++i)
    sql += (i ? ", " : "") + std::string("typeof(") + columnas[i] + "), quote(" + columnas[i] + ")";
  sql += " FROM PERCEPTORES ORDER BY NIFDECL, NUMERO";
  std::string out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      out += t ? reinterpret_cast<const char*>(t) : "";
      out += '|';
    }
    out += '\n';
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(100000L, 2000L);
  // Rounds of the two, one after the other: the machine is shared and a round can be slowed by
  // others' work, so the median of the rounds' ratios counts (and the best times are shown).
  int rondas = argc > 2 ? std::max(1, std::atoi(argv[2])) : relva::bench::Size(7, 1);
  auto dir = std::filesystem::temp_directory_path();
  std::string ruta = (dir / "relva-bench-guardar.MDB").string(), base = (dir / "relva-bench-base.MDB").string();
  Definiciones defs;
  clsgestorObjetos gestor;
  kelt_sql::clsGestorConexSQL conex;
  if (!gestor.booCargarGestorObjetos(defs) || !conex.booCargarConexiones(defs)) return 1;

  const std::vector<Registro> entradas = Entradas(n);
  const std::vector<std::vector<Valor>> filas = FilasDelBase(entradas, gestor, conex);
  if (filas.size() != static_cast<std::size_t>(n)) return 1;
  Tiempos mejor{1e9, 1e9};
  double plano = 1e9;
  std::vector<double> razones;  // each round's two runs, back to back, under the same load
  for (int k = 0; k < rondas; ++k) {
    Tiempos t;
    if (!Sistema(ruta, entradas, gestor, conex, t)) return 1;
    if (t.sistema < mejor.sistema) mejor = t;
    double p = Plano(base, filas);
    plano = std::min(plano, p);
    razones.push_back(t.sistema / p);
  }
  std::sort(razones.begin(), razones.end());
  const double mediana = razones[razones.size() / 2];
  const std::string a = Volcado(ruta), b = Volcado(base);
  std::filesystem::remove(ruta);
  std::filesystem::remove(base);
  if (a.empty() || a != b) {
    std::fprintf(stderr, "the two files do not hold the same rows\n");
    return 1;
  }

  std::printf("records %ld, %d rounds\n", n, rondas);
  std::printf("generated INSERTs through the storage: best %.3f s (building records and statements %.3f s)\n",
              mejor.sistema, mejor.generar);
  std::printf("plain prepared sqlite3 inserts:       best %.3f s\n", plano);
  std::printf("ratio of the bests %.2f, median of the rounds' ratios %.2f (limit 2)\n", mejor.sistema / plano, mediana);
  relva::bench::Figure("generated INSERTs / plain prepared inserts", mediana, 2);
  return mediana <= 2 || relva::bench::Smoke() ? 0 : 2;
}
