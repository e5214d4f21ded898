#pragma once

// What the design tests share: a database made from a design's script (the shipped designs are
// the fixtures, taken from the project's history), the same rows written into any design, and
// readers of a file's schema and rows that do not rely on the upgrade's own code.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "relva/database/database.h"
#include "relva/database/sqltext.h"

namespace prueba_diseno {

namespace fs = std::filesystem;

inline std::string LeerTexto(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline fs::path Fixture(int diseno) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "diseno_%02d.sql", diseno);
  return fs::path(RELVA_FIXTURES_DIR) / "schema" / nombre;
}

// The earlier designs the project has shipped (the first ten carry no number in the file).
inline constexpr int kDisenosAnteriores = 12;

// A new database file made by a design's script, as the build makes the shipped one.
inline void Crear(const std::string& ruta, const fs::path& script) {
  relva::db::Database bd;
  ASSERT_TRUE(bd.create(ruta)) << bd.lastError().description;
  const std::string texto = LeerTexto(script);
  ASSERT_FALSE(texto.empty()) << script;
  for (const std::string& s : relva::db::SqlStatements(texto)) {
    bool ok = s == "BEGIN;" ? bd.beginTrans() : s == "COMMIT;" ? bd.commitTrans() : bd.execute(s);
    ASSERT_TRUE(ok) << bd.lastError().description << "\n" << s;
  }
}

inline void Ejecutar(relva::db::Database& bd, const std::vector<std::string>& sentencias) {
  for (const std::string& s : sentencias) ASSERT_TRUE(bd.execute(s)) << bd.lastError().description << "\n" << s;
}

inline void Ejecutar(const std::string& ruta, const std::vector<std::string>& sentencias) {
  relva::db::Database bd;
  ASSERT_TRUE(bd.open(ruta, false, false)) << bd.lastError().description;
  Ejecutar(bd, sentencias);
}

// Rows every design takes, by the columns all of them have: names with accents and in lower case,
// a represented person, an unknown modality, amounts whole, with decimals and empty; then a
// person renamed and a recipient moved, so that what the lists keep must follow.
inline std::vector<std::string> Datos() {
  return {
      "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PRO_COD, PRO_DES, MUN_DES, COD_POS) VALUES "
      "('11111111H', 'PRESENTADORA, SA', 'CL', 'MAYOR', 1, 48, 'BIZKAIA', 'BILBAO', '48001'), "
      "('B00000000', 'ÑANDÚ ETXEA, SL', NULL, NULL, NULL, 20, 'GIPUZKOA', 'IRUN', '20300'), "
      "('12345678Z', 'PÉREZ GARCÍA, LUIS', NULL, NULL, NULL, 1, 'ARABA', NULL, NULL), "
      "('00000001R', 'zubiri lasa, ane', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
      "('C00000000', 'DECLARANTE DOS, SA', NULL, NULL, NULL, 31, 'NAVARRA', NULL, NULL)",
      "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) VALUES "
      "('PRESENTADOR', '11111111H', 'P', 'ANA', 944000000)",
      "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, DECL_COMPLEMENTARIA, EJERCICIO, "
      "IMP_RESUMEN_01, IMP_RESUMEN_TOTAL, RETEN_115, ACCESO, FECHA, HORA, DESTINO) VALUES "
      "('B00000000', 'P', 'JUAN', 944000001, 'C', 2005, 1500.25, 1500.25, 'S', 'S', '20/01/2005', '10:00:00', 'P'), "
      "('C00000000', NULL, NULL, NULL, NULL, 2005, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
      "CODPROV_REP, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES "
      "('B00000000', '12345678Z', 0, 1, NULL, NULL, NULL, 1, 1000, 15, 150, 2004), "
      "('B00000000', '12345678Z', 1, 2, 'HIJO MENOR, IKER', 1, 'ÁLAVA', 2, 500.5, 15.5, 77.58, 2005), "
      "('B00000000', '00000001R', 0, 3, NULL, NULL, NULL, 3, NULL, NULL, NULL, NULL), "
      "('C00000000', '12345678Z', 0, 4, NULL, NULL, NULL, 1, 20000, 19, 3800, 2005), "
      "('C00000000', '00000001R', 2, 5, 'ÑUÑEZ, MARÍA', 48, 'BIZKAIA', 1, 10, 0, 0, 2005)",
      "INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('IMP-0001')",
      "INSERT INTO IMPRESION (CLAVE, VALOR) VALUES ('LUGAR', 'BILBAO')",
      "UPDATE PERSONAS SET NOMBRE = 'PÉREZ GARCÍA, LUIS MARÍA', PRO_DES = 'ÁLAVA' WHERE NIF = '12345678Z'",
      "UPDATE PERCEPTOR SET NIFDECL_PERC = 'B00000000' WHERE NUM_PERCEPCION = 4",
  };
}

// Files that hold the tables of the write database by name but not the columns of a design the
// programs have shipped, each made from a design's script (0: the shipped database) and changed.
struct Ajena {
  const char* que;
  int diseno;  // -1: none, the tables made by the statements alone
  std::vector<std::string> sentencias;
};

inline std::vector<Ajena> Ajenas() {
  return {
      {"another program's tables under the same names", -1,
       {"CREATE TABLE PERSONAS (ID INTEGER PRIMARY KEY, NOMBRE_COMPLETO TEXT)", "CREATE TABLE PRESENTADOR (CODIGO TEXT)",
        "CREATE TABLE DECLARANTE (ID INTEGER, PERSONA INTEGER)",
        "CREATE TABLE PERCEPTOR (ID INTEGER, DECLARANTE INTEGER, IMPORTE REAL)",
        "INSERT INTO PERSONAS VALUES (1, 'UNA PERSONA'), (2, 'OTRA')", "INSERT INTO PRESENTADOR VALUES ('P')",
        "INSERT INTO DECLARANTE VALUES (1, 1)", "INSERT INTO PERCEPTOR VALUES (1, 1, 1500.5), (2, 1, 20)",
        "CREATE TABLE T_VERSION (NUMERO INTEGER NOT NULL PRIMARY KEY)", "INSERT INTO T_VERSION VALUES (1)"}},
      {"a column under another name", 9, {"ALTER TABLE PERCEPTOR RENAME COLUMN BASERET TO BASE_RETENCION"}},
      {"a column more", 12,
       {"ALTER TABLE DECLARANTE ADD COLUMN OBSERVACIONES TEXT", "UPDATE DECLARANTE SET OBSERVACIONES = 'NOTA'"}},
      {"a column fewer, of the current design", 0, {"ALTER TABLE PERSONAS DROP COLUMN COD_POS"}},
      {"a table more", 12, {"CREATE TABLE NOTAS (TEXTO TEXT)", "INSERT INTO NOTAS VALUES ('NOTA')"}},
      {"a table fewer", 12, {"DROP TABLE IMPRESION"}},
      {"the number of another design", 5, {"PRAGMA user_version = 12"}},
  };
}

// The file made at `ruta`, with the rows of Datos() where it is made from a design.
inline void HacerAjena(const std::string& ruta, const Ajena& a) {
  if (a.diseno > 0) {
    Crear(ruta, Fixture(a.diseno));
  } else if (a.diseno == 0) {
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", ruta);
  } else {
    relva::db::Database bd;
    ASSERT_TRUE(bd.create(ruta)) << bd.lastError().description;
  }
  if (a.diseno >= 0) Ejecutar(ruta, Datos());
  Ejecutar(ruta, a.sentencias);
}

// The declarants whose stored number of recipients is not the number of their recipients.
inline std::string NumerosErroneos(const std::string& ruta) {
  relva::db::Database bd;
  if (!bd.open(ruta, false, true)) return "<" + bd.lastError().description + ">";
  relva::db::Recordset rs;
  if (!bd.openRecordset("SELECT D.NIF, D.NUM_PERCEPTORES, (SELECT COUNT(*) FROM PERCEPTOR R WHERE R.NIFDECL_PERC = D.NIF) "
                        "FROM DECLARANTE D",
                        rs))
    return "<" + bd.lastError().description + ">";
  std::string s;
  long n = 0;
  for (const auto& r : rs.rows()) {
    ++n;
    if (r[1].integer() != r[2].integer()) s += r[0].text() + " stores " + r[1].text() + " of " + r[2].text() + "; ";
  }
  return n == 0 ? "<no declarant>" : s;
}

// A definition as the test compares it: comments out, every blank out and letters in upper case
// outside quotes.
inline std::string Normal(const std::string& sql) {
  std::string out;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') ++i;
      continue;
    }
    if (c == '\'' || c == '"' || c == '[') {
      char fin = c == '[' ? ']' : c;
      std::size_t j = sql.find(fin, i + 1);
      if (j == std::string::npos) j = sql.size() - 1;
      out += sql.substr(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return out;
}

// The schema of a file: one line per object (type, name, its table, its definition), sorted.
inline std::vector<std::string> Esquema(relva::db::Database& bd) {
  std::vector<std::string> v;
  relva::db::Recordset rs;
  EXPECT_TRUE(bd.openRecordset("SELECT type, name, tbl_name, sql FROM sqlite_master", rs));
  for (const auto& r : rs.rows()) v.push_back(r[0].text() + " " + r[1].text() + " " + r[2].text() + " " + Normal(r[3].text()));
  std::sort(v.begin(), v.end());
  return v;
}

// Every row of every table of the file's schema, each value with its kind, sorted by table.
inline std::vector<std::string> Filas(relva::db::Database& bd) {
  std::vector<std::string> v;
  relva::db::Recordset tablas;
  EXPECT_TRUE(bd.openRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", tablas));
  for (const auto& t : tablas.rows()) {
    relva::db::Recordset rs;
    EXPECT_TRUE(bd.openRecordset("SELECT * FROM [" + t[0].text() + "]", rs)) << bd.lastError().description;
    std::vector<std::string> filas;
    for (const auto& r : rs.rows()) {
      std::string f = t[0].text() + ":";
      for (std::size_t i = 0; i < r.size(); ++i) {
        const char* tipo = "?";
        switch (r[i].type()) {
          case relva::db::Value::Type::Null: tipo = "n"; break;
          case relva::db::Value::Type::Integer: tipo = "i"; break;
          case relva::db::Value::Type::Real: tipo = "r"; break;
          case relva::db::Value::Type::Text: tipo = "t"; break;
          case relva::db::Value::Type::Blob: tipo = "b"; break;
        }
        f += " " + rs.fieldName(i) + "=" + tipo + r[i].text();
      }
      filas.push_back(f);
    }
    std::sort(filas.begin(), filas.end());
    v.insert(v.end(), filas.begin(), filas.end());
  }
  return v;
}

// The file's checksum, as md5sum gives it.
inline std::string Md5(const std::string& ruta) {
  std::string salida = ruta + ".md5";
  std::string cmd = "md5sum '" + ruta + "' > '" + salida + "'";
  if (std::system(cmd.c_str()) != 0) return "<md5sum failed>";
  std::string s = LeerTexto(salida);
  fs::remove(salida);
  return s.substr(0, s.find(' '));
}

// The header's design version, as the sqlite3 tool reads it.
inline std::string VersionSqlite3(const std::string& ruta) {
  std::string salida = ruta + ".version";
  std::string cmd = "sqlite3 '" + ruta + "' 'PRAGMA user_version' > '" + salida + "'";
  if (std::system(cmd.c_str()) != 0) return "<sqlite3 failed>";
  std::string s = LeerTexto(salida);
  fs::remove(salida);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Leaves the file as a program stopped while writing it leaves it: an unfinished change written
// into the file, and the journal that undoes it beside.
inline void DejarDiario(const std::string& ruta) {
  const std::string antes = Md5(ruta);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    relva::db::Database bd;
    if (!bd.open(ruta, false, false) || !bd.execute("PRAGMA cache_size = 1") || !bd.beginTrans() ||
        !bd.execute("UPDATE PERSONAS SET NOMBRE = 'A MEDIAS'") ||
        !bd.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                    "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT printf('%08dJ', i), 'A MEDIAS' FROM n"))
      ::_exit(2);
    ::_exit(0);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  ASSERT_TRUE(fs::exists(ruta + "-journal"));
  ASSERT_NE(Md5(ruta), antes) << "the unfinished change never reached the file";
}

// Runs `hacer` in a child process as an ordinary user (user and group 65534, no further groups), as
// `setpriv --reuid=65534 --regid=65534 --clear-groups` runs a program: the tests run as root, which
// writes a file whatever its mode says. What `hacer` answers comes back; "<...>" when it could not
// run.
inline std::string ComoUsuario(const std::function<std::string()>& hacer) {
  int tubo[2];
  if (::pipe(tubo) != 0) return "<pipe>";
  const pid_t hijo = ::fork();
  if (hijo < 0) return "<fork>";
  if (hijo == 0) {
    ::close(tubo[0]);
    std::string r = "<setpriv>";
    if (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0)
      r = hacer();
    for (std::size_t i = 0; i < r.size();) {
      const ssize_t n = ::write(tubo[1], r.data() + i, r.size() - i);
      if (n <= 0) break;
      i += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(tubo[1]);
  std::string r;
  char b[4096];
  for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;) r.append(b, static_cast<std::size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0 ? r : "<the child ended badly: " + r + ">";
}

// A folder the ordinary user of ComoUsuario may enter, and one it may also write.
inline void AbrirAlUsuario(const fs::path& carpeta, bool escribir) {
  fs::permissions(carpeta, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  if (escribir && ::chown(carpeta.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown " << carpeta;
}

// Every row of the database file's tables (as Filas above), read by a connection of its own.
inline std::vector<std::string> FilasDe(const std::string& ruta) {
  relva::db::Database bd;
  if (!bd.open(ruta, false, true)) return {"<" + bd.lastError().description + ">"};
  return Filas(bd);
}

}  // namespace prueba_diseno
