/*
 * Builds the data and the surroundings the query tests run in. One write database is generated in
 * SQL on first use and kept for the whole test program; each Entorno copies it, with the installed
 * definitions, into a folder of its own, points the process environment there and then loads the
 * shell's global managers from it. The C++ functions for recipient i repeat the SQL rules, so the
 * two must change together. Environment and managers belong to the process, so the Entorno built
 * last is the one in force. The remaining functions read back messages, boxes, files, PDF text and
 * INI keys.
 */
#include "entorno.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "relva/database/database.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace fs = std::filesystem;

namespace prueba {

namespace {

// Indexed by i % 8, in the order of the CASE that builds NOMBRE in kGenerar: i = 9 gives MUÑOZ in
// both.
const char* const kApellidos[8] = {"GARCÍA", "MUÑOZ", "MUNOZ", "ÁLVAREZ", "PEÑA", "ZUBIA", "IBÁÑEZ", "ETXEBERRIA"};

// The same rules as the functions of the header, in SQL, for the whole set at once.
const char* const kGenerar[] = {
    "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES "
    "('11111111H', 'ALDAI MENDIZABAL UNAI', 20, 'OLDANEA'), ('22222222J', 'IRIGOIEN KOOP ELKARTEA', 20, 'OLDANEA'), "
    "('33333333P', 'ZUBIA GORRI ANE', 48, 'BIZKAIA')",
    "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005), ('22222222J', 2005), ('33333333P', 2005)",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
    "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) "
    "SELECT printf('%08dT', i), "
    "  CASE i % 8 WHEN 0 THEN 'GARCÍA' WHEN 1 THEN 'MUÑOZ' WHEN 2 THEN 'MUNOZ' WHEN 3 THEN 'ÁLVAREZ' "
    "    WHEN 4 THEN 'PEÑA' WHEN 5 THEN 'ZUBIA' WHEN 6 THEN 'IBÁÑEZ' ELSE 'ETXEBERRIA' END || ' ' || "
    "  CASE (i / 8) % 5 WHEN 0 THEN 'LASA' WHEN 1 THEN 'ARANA' WHEN 2 THEN 'OCHOA' WHEN 3 THEN 'NÚÑEZ' "
    "    ELSE 'GOIKOETXEA' END || ' ' || printf('%06d', (i * 7919) % 100000), "
    "  CASE i % 3 WHEN 0 THEN 1 WHEN 1 THEN 20 ELSE 48 END, "
    "  CASE i % 3 WHEN 0 THEN 'ALAVA' WHEN 1 THEN 'OLDANEA' ELSE 'BIZKAIA' END FROM n",
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
    "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, CODPROV_REP, "
    "  DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) "
    "SELECT '11111111H', printf('%08dT', i), CASE WHEN i % 50 = 49 THEN 1 ELSE 0 END, i + 1, "
    "  CASE WHEN i % 50 = 49 THEN 'REPRESENTADO ' || printf('%06d', i) END, CASE WHEN i % 50 = 49 THEN 8 END, "
    "  CASE WHEN i % 50 = 49 THEN 'BARCELONA' END, 1 + i % 2, ((i * 37) % 200001 - 100000) / 100.0, "
    "  5 * (1 + i % 4), ((i * 13) % 50000) / 100.0, CASE WHEN i % 10 = 0 THEN 2004 ELSE 2005 END FROM n",
};

// Doubles each quote inside the text, as SQL literals need: O'B becomes 'O''B'.
std::string Literal(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

// Numbers go in without quotes, so "-250.00" reaches the statement as a numeric literal and "" as
// NULL.
std::string NuloO(const char* s) { return *s ? std::string(s) : std::string("NULL"); }

struct Plantilla {
  fs::path carpeta;
  Plantilla() {
    // mkdtemp writes the final name over the six X's, so the name has to be a modifiable array.
    char nombre[] = "/tmp/relva_consultas_base_XXXXXX";
    carpeta = mkdtemp(nombre);
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", carpeta / "RelvaW05.MDB");
    relva::db::Database d;
    // Failures are recorded with ADD_FAILURE because the ASSERT macros cannot be used in a
    // constructor. After this return the object still counts as built, so later tests do not try
    // again.
    if (!d.open((carpeta / "RelvaW05.MDB").string(), false, false)) {
      ADD_FAILURE() << d.lastError().description;
      return;
    }
    // A negative cache_size is in KiB: 64 MiB for this connection.
    d.execute("PRAGMA cache_size = -65536");
    relva::db::Transaction t(d);
    for (const char* s : kGenerar)
      if (!d.execute(s)) ADD_FAILURE() << s << ": " << d.lastError().description;
    // The generated recipients took numbers 1 to 100000, so the chosen ones go on from 100001 to
    // 100008.
    long numero = kCienMil + 1;
    // The persons first (a represented person is declared under the NIF of a person of its own).
    for (const Elegido& e : kElegidos)
      if (!e.representado)
        d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (" + Literal(e.nif) + ", " +
                  Literal(e.nombre) + ", " + (e.provincia ? std::to_string(e.provincia) : std::string("NULL")) + ", " +
                  (e.provincia ? Literal(e.descripcionProvincia) : std::string("NULL")) + ")");
    // A represented recipient carries name and province in its own row; for the others those three
    // columns are NULL and the data stands in PERSONAS. So 56789012B appears twice: as PEÑA,
    // represented, and as LASA, the person of that NIF.
    for (const Elegido& e : kElegidos) {
      std::string sql =
          "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
          "CODPROV_REP, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES ('22222222J', " +
          Literal(e.nif) + ", " + (e.representado ? "1" : "0") + ", " + std::to_string(numero++) + ", " +
          (e.representado ? Literal(e.nombre) : "NULL") + ", " +
          (e.representado ? std::to_string(e.provincia) : "NULL") + ", " +
          (e.representado ? Literal(e.descripcionProvincia) : "NULL") + ", " +
          (e.modalidad ? std::to_string(e.modalidad) : "NULL") + ", " + NuloO(e.base) + ", " + NuloO(e.porcentaje) +
          ", " + NuloO(e.retencion) + ", " + (e.ejercicio ? std::to_string(e.ejercicio) : "NULL") + ")";
      if (!d.execute(sql)) ADD_FAILURE() << sql << ": " << d.lastError().description;
    }
    if (!t.commit()) ADD_FAILURE() << d.lastError().description;
  }
  ~Plantilla() {
    // With the error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(carpeta, ec);
  }
};

}  // namespace

// The tests spell out results of these rows, such as the printed totals, so a changed amount or
// name changes what they expect. The last row is the case of NULL in every optional column.
const std::vector<Elegido> kElegidos = {
    {"12345678Z", "MUÑOZ PÉREZ JAVIER", false, 48, "BIZKAIA", 1, "1500.00", "15", "225.00", 2005},
    {"23456789D", "MUNOZ ARANA ANE", false, 20, "OLDANEA", 1, "800.50", "10", "80.05", 2005},
    {"34567890V", "ÁLVAREZ ÍÑIGUEZ LUIS", false, 1, "ALAVA", 2, "-250.00", "15", "0", 2005},
    {"45678901G", "GARCÍA NÚÑEZ MIREN", false, 20, "OLDANEA", 2, "99999999999.99", "19", "18999999999.99", 2004},
    {"56789012B", "PEÑA ZUBIA IKER", true, 8, "BARCELONA", 1, "-12345678901.23", "0", "0", 2005},
    {"56789012B", "LASA ETXEBERRIA KOLDO", false, 48, "BIZKAIA", 1, "0.5", "2", "0.01", 2005},
    {"67890123C", "Ibáñez ochoa ane", false, 1, "ALAVA", 1, "1000", "15.5", "155.00", 2005},
    {"78901234K", "NULO SIN IMPORTES", false, 0, "", 0, "", "", "", 0},
};

// The letter is a fixed T, as in the SQL: 42 gives 00000042T.
std::string NifGenerado(long i) {
  char b[16];
  std::snprintf(b, sizeof b, "%08ldT", i);
  return b;
}
// Whole cents let tests add up totals exactly; the SQL divides the same value by 100.0. For i = 0
// it is -100000, for i = 2703 it is 100011 - 100000 = 11, stored as 0.11.
std::int64_t BaseCentimos(long i) { return (static_cast<std::int64_t>(i) * 37) % 200001 - 100000; }
std::int64_t RetencionCentimos(long i) { return (static_cast<std::int64_t>(i) * 13) % 50000; }
int ModalidadGenerada(long i) { return 1 + static_cast<int>(i % 2); }
int EjercicioGenerado(long i) { return i % 10 == 0 ? 2004 : 2005; }
// The first is i = 49. Such a recipient is listed as REPRESENTADO 000049, not under the surname
// ApellidoGenerado gives, so counts by surname must leave it out. Its i is odd, so its modality is
// 2.
bool RepresentadoGenerado(long i) { return i % 50 == 49; }
std::string ApellidoGenerado(long i) { return kApellidos[i % 8]; }

std::string BaseCienMil() {
  // A local static: the first call generates the database, later ones only return its folder.
  static Plantilla p;
  return p.carpeta.string();
}

Entorno::Entorno(bool cargar) {
  const std::string base = BaseCienMil();
  char plantilla[] = "/tmp/relva_consultas_XXXXXX";
  raiz = mkdtemp(plantilla);
  programa = raiz / "programa";
  pdf = raiz / "pdf";
  // The folders must exist before the copies below and before the variables name them.
  for (const char* d : {"programa", "windows", "tmp", "home", "pdf"}) fs::create_directories(raiz / d);
  setenv("WINDIR", (raiz / "windows").c_str(), 1);
  setenv("TMPDIR", (raiz / "tmp").c_str(), 1);
  setenv("HOME", (raiz / "home").c_str(), 1);
  setenv("RELVA_PRINT_DIR", pdf.c_str(), 1);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", programa / "RelvaR05.MDB");
  fs::copy_file(fs::path(base) / "RelvaW05.MDB", programa / "RelvaW05.MDB");
  // The second name matches the INI file that Ini() returns.
  relva::EstablecerPrograma(programa.string(), "Relva_2005");
  // The loading has its own void function because it uses ASSERT macros. A failure there ends the
  // loading, not this constructor.
  if (cargar) CargarGestores();
}

Entorno::~Entorno() {
  // The managers hold connections to databases under raiz, so they go before the folder is
  // removed.
  relva::LiberarObjetosGlobales();
  relva::EstablecerPrograma("", "");
  std::error_code ec;
  fs::remove_all(raiz, ec);
  // The variables are removed, not set back to earlier values. An outer Entorno still alive has
  // neither them nor loaded managers after this.
  for (const char* v : {"WINDIR", "TMPDIR", "HOME", "RELVA_PRINT_DIR"}) unsetenv(v);
}

void Entorno::CargarGestores() const {
  // Dropping the old managers first makes a second call read the definitions afresh.
  relva::LiberarObjetosGlobales();
  relva::ObjetosGlobales& g = relva::Globales();
  g.strCarpetaTrabajo = programa.string();
  g.objBDLectura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  // Connected first because the screen and object managers below load through this connection.
  ASSERT_TRUE(g.objBDLectura->booConectar(Lectura(), false, true));
  g.objBDEscritura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  ASSERT_TRUE(g.objBDEscritura->booConectar(Escritura(), false, false));
  g.objGestorMensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
  ASSERT_TRUE(g.objGestorMensajes->booInicializar(Lectura(), "CON", "CON"));
  g.objGestorPantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
  ASSERT_TRUE(g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura));
  g.objGestorObjetos = std::make_unique<kelt_objects::clsgestorObjetos>();
  ASSERT_TRUE(g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura));
  g.colListas = std::make_unique<dovanic_storage::colListas>();
  ASSERT_TRUE(relva::booCargarListas());
}

void Entorno::Sql(const std::string& bd, const std::vector<std::string>& sentencias) const {
  relva::db::Database d;
  ASSERT_TRUE(d.open(bd, false, false)) << bd << ": " << d.lastError().description;
  // There is no common transaction, so statements before a failing one stay done. The ASSERT
  // leaves only this function; the calling test runs on, marked as failed.
  for (const std::string& s : sentencias) ASSERT_TRUE(d.execute(s)) << s << ": " << d.lastError().description;
}

std::string Entorno::Mensaje(const std::string& objeto, int codigo, const std::string& idioma) const {
  relva::db::Database d;
  // Errors come back as text in angle brackets, so a comparison with the expected message fails
  // and shows the cause.
  if (!d.open(Lectura(), false, true)) return "<" + d.lastError().description + ">";
  relva::db::Recordset rs;
  // A column name cannot be a bound parameter, so it is picked from two constants: "E" gives
  // Basque, any other value Spanish.
  std::string sql = std::string("SELECT ") + (idioma == "E" ? "TXT_EUS" : "TXT_CAS") +
                    " FROM MENSAJES WHERE OBJETO = ? AND CODIGO = ?";
  if (!d.openRecordset(sql, rs, {relva::db::Value(objeto), relva::db::Value(codigo)}) || rs.rows().empty())
    return "<sin mensaje " + objeto + " " + std::to_string(codigo) + ">";
  return relva::sys::Trim(rs.rows()[0][0].text());
}

std::string Cajas(const relva::forms::ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

std::string Leer(const std::string& ruta) {
  // A file that cannot be opened gives "", the same as an empty one.
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {
// The exit status is dropped: a command that fails to start or prints nothing gives "".
std::string Salida(const std::string& orden) {
  std::string out;
  if (FILE* p = popen(orden.c_str(), "r")) {
    char b[4096];
    std::size_t n;
    while ((n = fread(b, 1, sizeof b, p)) > 0) out.append(b, n);
    pclose(p);
  }
  return out;
}
std::string Comillas(const std::string& s) {
  // Within single quotes the shell takes everything literally except the quote itself, which is
  // closed, escaped and reopened: a'b becomes 'a'\''b'.
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}
}  // namespace

std::string TextoPdf(const std::string& ruta) { return Salida("pdftotext -layout " + Comillas(ruta) + " - 2>/dev/null"); }

int PaginasPdf(const std::string& ruta) {
  std::string info = Salida("pdfinfo " + Comillas(ruta) + " 2>/dev/null");
  std::size_t p = info.find("Pages:");
  // Skips the six characters of "Pages:"; atoi then passes over the blanks before the number.
  return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
}

std::string Clave(const std::string& ini, const std::string& seccion, const std::string& clave) {
  // The default given here tells a missing key from one with an empty value.
  return relva::sys::GetProfileString(ini, seccion, clave, "<ninguna>");
}

}  // namespace prueba
