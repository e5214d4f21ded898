// The number of recipients kept in each declarant's row: after every kind of change it equals a
// count of the recipients made afresh.

#include <map>

#include "comun.h"

namespace {

using namespace prueba_diseno;
using relva::db::Database;

// Each test works on its own copy of the shipped write database, held open in bd from SetUp to
// TearDown. The tests change PERCEPTOR and DECLARANTE by plain SQL and none of them writes the
// right number itself, so a number that stays right was kept by the database.
class Cuenta : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    char plantilla[] = "/tmp/relva_cuenta_XXXXXX";
    carpeta_ = ::mkdtemp(plantilla);
    ruta_ = (carpeta_ / "RelvaW05.MDB").string();
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", ruta_);
    ASSERT_TRUE(bd.open(ruta_, false, false));
    // A4 is a person without a declarant row, which leaves its NIF free for the step that renames
    // A2 to it.
    Ejecutar(bd, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1', 'UNO'), ('A2', 'DOS'), ('A3', 'TRES'), "
                  "('A4', 'CUATRO'), ('P1', 'PERSONA UNO'), ('P2', 'PERSONA DOS'), ('P3', 'PERSONA TRES')",
                  "INSERT INTO DECLARANTE (NIF) VALUES ('A1'), ('A2'), ('A3')"});
  }
  void TearDown() override {
    // The connection closes before its folder goes; the error_code overload keeps a failed removal
    // from throwing out of TearDown.
    bd.close();
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
  }
  // Each declarant's stored number, after checking it against the recipients counted now.
  std::map<std::string, long> Numeros() {
    // Stored and counted numbers come from one statement, so both describe the same moment. A
    // mismatch is reported by declarant and the reading goes on; the stored numbers are returned,
    // for the caller to compare with figures worked out by hand.
    relva::db::Recordset rs;
    EXPECT_TRUE(bd.openRecordset("SELECT D.NIF, D.NUM_PERCEPTORES, (SELECT COUNT(*) FROM PERCEPTOR R "
                                 "WHERE R.NIFDECL_PERC = D.NIF) FROM DECLARANTE D",
                                 rs));
    std::map<std::string, long> m;
    for (const auto& r : rs.rows()) {
      EXPECT_EQ(r[1].integer(), r[2].integer()) << r[0].text() << ": stored " << r[1].text() << ", counted " << r[2].text();
      m[r[0].text()] = static_cast<long>(r[1].integer());
    }
    return m;
  }
  fs::path carpeta_;
  std::string ruta_;
  Database bd;
};

TEST_F(Cuenta, EveryKindOfChangeKeepsTheNumberOfRecipients) {
  const std::string alta = "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) VALUES ";
  // Steps build on each other, so their order matters. `numeros` names every declarant expected
  // after the step: one missing or one too many fails as a wrong number does.
  struct Paso {
    const char* que;
    std::vector<std::string> sentencias;
    std::map<std::string, long> numeros;
  };
  // Payments 1, 2 and 3 go to A1 and 4 to A2. The bulk copy adds 100, giving A3 payments 101 to
  // 103 without repeating a number. Deleting payment 2 leaves A1 with 2; moving payment 3 leaves
  // A1 with 1 and gives A2 its second.
  const std::vector<Paso> pasos = {
      {"recipients added", {alta + "('A1', 'P1', 0, 1), ('A1', 'P2', 0, 2), ('A1', 'P1', 1, 3), ('A2', 'P3', 0, 4)"},
       {{"A1", 3}, {"A2", 1}, {"A3", 0}}},
      {"recipients copied in bulk",
       {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) "
        "SELECT 'A3', NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION + 100 FROM PERCEPTOR WHERE NIFDECL_PERC = 'A1'"},
       {{"A1", 3}, {"A2", 1}, {"A3", 3}}},
      {"a recipient deleted", {"DELETE FROM PERCEPTOR WHERE NUM_PERCEPCION = 2"}, {{"A1", 2}, {"A2", 1}, {"A3", 3}}},
      {"a recipient moved to another declarant",
       {"UPDATE PERCEPTOR SET NIFDECL_PERC = 'A2' WHERE NUM_PERCEPCION = 3"},
       {{"A1", 1}, {"A2", 2}, {"A3", 3}}},
      {"a declarant's NIF written in another case: the same declarant",
       {"UPDATE PERCEPTOR SET NIFDECL_PERC = 'a2' WHERE NIFDECL_PERC = 'A2'"},
       {{"A1", 1}, {"A2", 2}, {"A3", 3}}},
      {"a declarant's NIF changed: its recipients follow it",
       {"UPDATE DECLARANTE SET NIF = 'A4' WHERE NIF = 'A2'"},
       {{"A1", 1}, {"A3", 3}, {"A4", 2}}},
      {"a declarant deleted with its recipients", {"DELETE FROM DECLARANTE WHERE NIF = 'A3'"}, {{"A1", 1}, {"A4", 2}}},
      {"a declarant added with a number of its own: it counts its recipients",
       {"INSERT INTO DECLARANTE (NIF, NUM_PERCEPTORES) VALUES ('A2', 7)"},
       {{"A1", 1}, {"A2", 0}, {"A4", 2}}},
      {"every recipient deleted", {"DELETE FROM PERCEPTOR"}, {{"A1", 0}, {"A2", 0}, {"A4", 0}}},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    Ejecutar(bd, p.sentencias);
    EXPECT_EQ(Numeros(), p.numeros);
  }
}

TEST_F(Cuenta, AChangeRolledBackTakesItsCountBackWithIt) {
  Ejecutar(bd, {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION) VALUES ('A1', 'P1', 1)"});
  {
    relva::db::Transaction tr(bd);
    Ejecutar(bd, {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION) VALUES ('A1', 'P2', 2)",
                  "UPDATE PERCEPTOR SET NIFDECL_PERC = 'A2' WHERE NUM_PERCEPCION = 1"});
    // Read on the same connection, so the uncommitted changes are seen: A1 gains payment 2 and
    // loses payment 1 to A2, which leaves one each.
    EXPECT_EQ(Numeros(), (std::map<std::string, long>{{"A1", 1}, {"A2", 1}, {"A3", 0}}));
    ASSERT_TRUE(tr.rollback());
  }
  EXPECT_EQ(Numeros(), (std::map<std::string, long>{{"A1", 1}, {"A2", 0}, {"A3", 0}}));
  // A recipient refused (its payment number taken) changes no number.
  EXPECT_FALSE(bd.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION) VALUES ('A3', 'P1', 1)"));
  EXPECT_EQ(Numeros(), (std::map<std::string, long>{{"A1", 1}, {"A2", 0}, {"A3", 0}}));
}

TEST_F(Cuenta, TheDeclarantListShowsAndSortsByTheStoredNumberFromItsIndex) {
  Ejecutar(bd, {"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) VALUES "
                "('A3', 'P1', 0, 1), ('A3', 'P2', 0, 2), ('A1', 'P1', 0, 3)"});
  relva::db::Recordset rs;
  // The NIF as second key fixes the order of equal numbers. A2, without recipients, must still be
  // listed, with 0.
  ASSERT_TRUE(bd.openRecordset("SELECT C010_NIF, C060_PERCEPTORES FROM LST01 ORDER BY C060_PERCEPTORES DESC, C010_NIF", rs));
  std::string s;
  for (const auto& r : rs.rows()) s += r[0].text() + "=" + r[1].text() + ";";
  EXPECT_EQ(s, "A3=2;A1=1;A2=0;");
  relva::db::Cursor plan;
  // The fourth column of SQLite's query plan is its description. A sort that no index serves
  // appears there as a temporary B-tree, and a count made for each row as a subquery.
  ASSERT_TRUE(bd.openCursor("EXPLAIN QUERY PLAN SELECT C010_NIF FROM LST01 ORDER BY C060_PERCEPTORES", plan));
  std::string pasos;
  for (; !plan.eof(); plan.moveNext()) pasos += plan.current()[3].text() + "; ";
  EXPECT_EQ(pasos.find("TEMP B-TREE"), std::string::npos) << pasos;
  EXPECT_EQ(pasos.find("SUBQUERY"), std::string::npos) << "no recipient is counted: " << pasos;
}

}  // namespace
