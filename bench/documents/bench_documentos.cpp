// Stores replies to a requirement as their windows store them (the header, which numbers the
// reply inside its insert; the taxpayer and the row's persons part in one transaction; the
// allegations), then reopens each through its six connections, on a document database that
// holds more and more of them; beside a baseline that writes and reads the same rows with plain
// bound statements, in as many transactions. The time a reply must not grow with the replies
// stored: numbering takes the largest number through the key's index.
//
//   bench_dovanic_documentos

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_nif.h"
#include "bench_smoke.h"
#include "dovanic/documentos.h"
#include "relva/database/database.h"
#include "relva/database/recordset.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
using namespace dovanic;

namespace {

using relva::bench::Nif;

using Reloj = std::chrono::steady_clock;
double Segundos(Reloj::time_point desde) { return std::chrono::duration<double>(Reloj::now() - desde).count(); }

// Builds a set of one row keyed by the family's strObjeto. Each pair is a property name and its
// value, laid over the row booNuevo prepared, so booNuevo has to come before the Asignar calls.
colObjetos Conjunto(clsDocumentoBase& d, const std::vector<std::pair<std::string, Variant>>& valores) {
  colObjetos set;
  ValoresObjeto r;
  d.booNuevo(r);
  for (const auto& [p, v] : valores) Asignar(d.familia().strObjeto, p, v, r);
  set.Add(std::move(r), d.familia().strObjeto);
  return set;
}

// Stores reply i in three steps through the same d: the header save numbers the reply, and the
// later saves pass no number, so a fresh object per step would lose track of the row. A step that
// fails ends the function, and the steps already done stay as they are.
bool Guardar(int i) {
  clsRequerimiento d;
  const std::string marca = "R-" + std::to_string(i);
  colObjetos cab = Conjunto(d, {{"CONT_ORGANO", Variant("SERVICIO DE TRIBUTOS")}, {"CONT_NUM_REQ", Variant(marca)},
                                {"CONT_CONC_IMP", Variant("MODELO 180")}, {"CONT_EJERCICIO", Variant(std::int32_t{2005})},
                                {"CONT_PERIODO", Variant("10")}});
  if (!d.booMEM_BAS(cab, "C", "CABECERA_REQUERIMIENTO", true, false)) return false;
  colObjetos per = Conjunto(d, {{"CONT_CON_NIF", Variant(Nif(i))}, {"CONT_CON_NOM", Variant("PERSONA " + marca)}});
  clsGrabacion g;
  // The person's part is marked as new only when booExistePersona does not find the NIF; the part
  // after it goes into the reply's row, already there, hence its false.
  const bool ok = g.ok() && d.booMEM_BAS(per, "C", "PERSONA_CONTRIBUYENTE_REQ", !booExistePersona(Nif(i)), true) &&
                  d.booMEM_BAS(per, "C", "CONTESTACION_REQUERIMIENTO", false, false);
  // Terminar is reached on failure too, because it takes the outcome; its own false also stops the
  // reply before the allegations.
  if (!g.Terminar(ok)) return false;
  colObjetos ale = Conjunto(d, {{"CONT_CON_ALEG", Variant("ALEGACIONES " + marca)}});
  return d.booMEM_BAS(ale, "C", "REQ_ALEGACION", false, false);
}

// Takes the reply's number and also fails when fewer or more than five parts were read, so a
// partial reopening does not count as a timed success.
bool Abrir(int n) {
  clsRequerimiento d;
  d.AbrirGuardado(n);
  colObjetos set;
  return d.booBAS_MEM(set) && d.intPartesLeidas() == 5;
}

// The same rows with plain statements.
bool GuardarBase(relva::db::Database& db, int i) {
  // The same text as in Guardar, so both sides write values of equal length.
  const std::string marca = "R-" + std::to_string(i);
  relva::db::Recordset rs;
  if (!db.beginTrans() || !db.openRecordset("SELECT COALESCE(MAX(SECUENCIA), 0) + 1 FROM REQUERIMIENTO", rs)) return false;
  // An aggregate without GROUP BY gives one row even on an empty table, so rows()[0] exists;
  // COALESCE makes the first number 1, and after 200 replies the next is 201.
  const std::int64_t n = rs.rows()[0][0].integer();
  if (!db.execute("INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO) VALUES (?, ?, ?, ?, ?, ?)",
                  {relva::db::Value(n), relva::db::Value("SERVICIO DE TRIBUTOS"), relva::db::Value(marca),
                   relva::db::Value("MODELO 180"), relva::db::Value(std::int64_t{2005}), relva::db::Value("10")}) ||
      !db.commitTrans())
    return false;
  if (!db.beginTrans() ||
      !db.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)",
                  {relva::db::Value(Nif(i)), relva::db::Value("PERSONA " + marca)}) ||
      !db.execute("UPDATE REQUERIMIENTO SET NIF_CONTRIBUYENTE = ?, NIF_REPRESENTANTE = NULL WHERE SECUENCIA = ?",
                  {relva::db::Value(Nif(i)), relva::db::Value(n)}) ||
      !db.commitTrans())
    return false;
  return db.execute("UPDATE REQUERIMIENTO SET ALEGACIONES = ? WHERE SECUENCIA = ?",
                    {relva::db::Value("ALEGACIONES " + marca), relva::db::Value(n)});
}

// Four reads of the one row, split by part, and a fifth for the person; a read that finds no row
// is a failure.
bool AbrirBase(relva::db::Database& db, int n) {
  for (const char* sql : {"SELECT SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO FROM REQUERIMIENTO WHERE SECUENCIA = ?",
                          "SELECT SECUENCIA, NIF_CONTRIBUYENTE, NIF_REPRESENTANTE FROM REQUERIMIENTO WHERE SECUENCIA = ?",
                          "SELECT SECUENCIA, ALEGACIONES FROM REQUERIMIENTO WHERE SECUENCIA = ?",
                          "SELECT SECUENCIA, DOCUMENTACION FROM REQUERIMIENTO WHERE SECUENCIA = ?"}) {
    relva::db::Recordset rs;
    if (!db.openRecordset(sql, rs, {relva::db::Value(std::int64_t{n})}) || rs.rows().empty()) return false;
  }
  // The inner join gives no row when NIF_CONTRIBUYENTE was not written, so this also checks the
  // second transaction of GuardarBase.
  relva::db::Recordset rs;
  return db.openRecordset("SELECT P.* FROM PERSONAS P JOIN REQUERIMIENTO R ON P.NIF = R.NIF_CONTRIBUYENTE "
                          "WHERE R.SECUENCIA = ?",
                          rs, {relva::db::Value(std::int64_t{n})}) &&
         !rs.rows().empty();
}

}  // namespace

int main() {
  // Declared before the library is used, so that its message boxes are recorded here for the check
  // at the end.
  relva::forms::ScriptedResponder cajas;
  const fs::path raiz = fs::temp_directory_path() / ("dovanic-bench-" + std::to_string(::getpid()));
  fs::remove_all(raiz);
  fs::create_directories(raiz / "lib");
  fs::create_directories(raiz / "base");
  fs::copy(fs::path(RELVA_INSTALL_DIR) / "_DA", raiz / "lib" / "_DA", fs::copy_options::recursive);
  // Copied before any reply is stored, so both databases start alike and number their replies
  // separately.
  fs::copy_file(raiz / "lib" / "_DA" / "DA.MDB", raiz / "base" / "DA.MDB");
  EstablecerCarpetaBiblioteca((raiz / "lib").string());
  if (!booInicializar(false)) return 1;
  relva::db::Database base;
  if (!base.open((raiz / "base" / "DA.MDB").string(), false, false)) return 1;

  bool bien = true;
  std::printf("%10s %16s %16s %16s %16s\n", "stored", "store (ms/doc)", "reopen (ms/doc)", "base store", "base reopen");
  // Store plus reopen time of the first batch, in seconds; 0 means not yet set. With 0.003 here, a
  // later batch above 0.012 a reply fails the run.
  double primero = 0;
  int hechos = 0;
  // Batch sizes, not totals: the database holds 200, 2000 and then 10000 replies. The small size
  // has a single batch, so nothing is compared.
  for (int tramo : relva::bench::Size<std::vector<int>>({200, 1800, 8000}, {40})) {
    auto t0 = Reloj::now();
    // The call stands before bien on purpose: the other way round, one failure would skip the
    // remaining calls and the time would look too short.
    for (int i = hechos + 1; i <= hechos + tramo; ++i) bien = Guardar(i) && bien;
    const double guardar = Segundos(t0) / tramo;
    auto t1 = Reloj::now();
    // Reopens by i, which holds only while reply i got number i: the installed database must start
    // without replies and no store may fail.
    for (int i = hechos + 1; i <= hechos + tramo; ++i) bien = Abrir(i) && bien;
    const double abrir = Segundos(t1) / tramo;
    auto t2 = Reloj::now();
    for (int i = hechos + 1; i <= hechos + tramo; ++i) bien = GuardarBase(base, i) && bien;
    const double guardarBase = Segundos(t2) / tramo;
    auto t3 = Reloj::now();
    for (int i = hechos + 1; i <= hechos + tramo; ++i) bien = AbrirBase(base, i) && bien;
    const double abrirBase = Segundos(t3) / tramo;
    // Moved on only after the four loops, as each of them starts from hechos + 1.
    hechos += tramo;
    std::printf("%10d %16.3f %16.3f %16.3f %16.3f\n", hechos, guardar * 1e3, abrir * 1e3, guardarBase * 1e3,
                abrirBase * 1e3);
    // Linear: a reply stored among thousands costs within 4 times one among the first ones.
    if (primero == 0) primero = guardar + abrir;
    else if (!relva::bench::Smoke() && guardar + abrir > 4 * primero) {
      std::fprintf(stderr, "storing grows with the documents stored: %.3g s against %.3g\n", guardar + abrir, primero);
      bien = false;
    }
  }
  // A box fails the run even when every call returned true.
  if (!cajas.calls().empty()) {
    std::fprintf(stderr, "%zu boxes: %s\n", cajas.calls().size(), cajas.calls()[0].prompt.c_str());
    bien = false;
  }
  Finalizar();
  base.close();
  fs::remove_all(raiz);
  return bien ? 0 : 1;
}
