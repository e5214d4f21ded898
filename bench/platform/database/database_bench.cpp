// Timed driver for the main road of the database layer: a bulk insert with bound parameters in
// one transaction, a snapshot read of the whole table, a forward-only read and FindFirst.
// Each step's time per row should stay flat as the row count grows.
//   bench_platform_database [rows...]   (default 10000 100000; 2000 at the small size)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "relva/database/database.h"

using namespace relva::db;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

bool Run(long rows) {
  std::string path = (std::filesystem::temp_directory_path() / ("relva-bench-" + std::to_string(rows) + ".MDB")).string();
  std::filesystem::remove(path);
  Database db;
  if (!db.create(path) ||
      !db.execute("CREATE TABLE PERCEPTOR (NIFDECL TEXT COLLATE SPANISH, NUM INTEGER, "
                  "NOMBRE TEXT COLLATE SPANISH, IMPORTE NUMERIC, PRIMARY KEY (NIFDECL, NUM))")) {
    std::fprintf(stderr, "%s\n", db.lastError().description.c_str());
    return false;
  }
  auto t = Clock::now();
  {
    Transaction tr(db);
    for (long i = 0; i < rows; ++i)
      if (!db.execute("INSERT INTO PERCEPTOR VALUES (?, ?, ?, ?)",
                      {"11111111H", i, "PERCEPTOR O'" + std::to_string(i), i * 1.25}))
        return false;
    if (!tr.commit()) return false;
  }
  double insert = Ms(t);

  t = Clock::now();
  Recordset rs;
  if (!db.openRecordset("SELECT * FROM PERCEPTOR ORDER BY NUM", rs)) return false;
  double snapshot = Ms(t);

  t = Clock::now();
  Cursor cur;
  long n = 0;
  if (!db.openCursor("SELECT * FROM PERCEPTOR", cur)) return false;
  for (; !cur.eof(); cur.moveNext()) n += cur.field(1).integer() >= 0;
  double forward = Ms(t);

  t = Clock::now();
  rs.findFirst({{"NIFDECL", "11111111h"}, {"NUM", std::to_string(rows - 1)}});
  double find = Ms(t);

  std::printf("%8ld rows: insert %8.1f ms (%.2f us/row), snapshot %7.1f ms, forward %7.1f ms, "
              "findFirst %6.1f ms%s\n",
              rows, insert, insert * 1000 / rows, snapshot, forward, find,
              (n == rows && !rs.noMatch()) ? "" : "  WRONG RESULT");
  db.close();
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".lck");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = relva::bench::Size<std::vector<long>>({10000, 100000}, {2000});
  for (long rows : sizes)
    if (!Run(rows)) return 1;
  return 0;
}
