/*
 * Recognises which design a write database has, brings an older one to the current design, and
 * lets the lists' indexes be dropped and remade around a bulk copy. The current design is not
 * described in code: the design script is run into a temporary reference database, which is
 * attached to the file's connection and compared with it object by object. An upgrade goes from
 * intDisenoEscritura, which settles the starting design, to Actualizacion, whose steps run in a
 * fixed order inside one transaction. LecturaDiseno goes through the same upgrade, but on a
 * private copy. A change of design therefore touches the script, kDisenoEscritura, the table list
 * kDisenos and, where old rows need filling, kPasos.
 */
#include "relva_schema/diseno_bd.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "kelt_filing/f_avance.h"
#include "relva/database/sqltext.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace relva {

namespace detail {
// The design's SQL script as one text. It is split into statements in two places: to build the
// reference database, and to find the definition of a list index that is being remade.
extern const char* const kEsquemaEscritura;
}

namespace {

namespace fs = std::filesystem;

// The schema name the reference database is attached under. It is joined into SQL without
// brackets, so it has to stay a plain identifier.
constexpr const char* kReferencia = "relva_diseno";

// ------------------------------------------------------------------------------- the texts

struct Textos {
  // True only when the language, trimmed and in capitals, is "E". Any other value, an empty one
  // included, gives the Spanish texts.
  bool euskera;
  std::string Titulo() const { return euskera ? "Datu-basearen diseinua" : "Diseño de la base de datos"; }
  std::string Avance() const { return euskera ? "Datu-basea eguneratzen" : "Actualizando la base de datos"; }
  std::string Tabla(const std::string& t) const {
    return euskera ? t + " taula berregiten" : "Rehaciendo la tabla " + t;
  }
  std::string Datos(int d) const {
    return euskera ? std::to_string(d) + ". diseinuko datuak betetzen" : "Completando los datos del diseño " + std::to_string(d);
  }
  std::string Indice(const std::string& i) const { return euskera ? i + " indizea sortzen" : "Creando el índice " + i; }
  std::string Resto() const {
    return euskera ? "Bistak eta abiarazleak sortzen" : "Creando las vistas y los disparadores";
  }
  std::string Comprobar() const { return euskera ? "Erlazioak egiaztatzen" : "Comprobando las relaciones"; }
  std::string Nuevo(const std::string& ruta, int suyo, int nuestro) const {
    return euskera ? "'" + ruta + "' datu-basea programa honena (" + std::to_string(nuestro) +
                         ") baino diseinu berriagokoa da (" + std::to_string(suyo) +
                         "): ezin da programaren bertsio honekin ireki."
                   : "La base de datos '" + ruta + "' es de un diseño más reciente (" + std::to_string(suyo) +
                         ") que el de este programa (" + std::to_string(nuestro) +
                         "): no se puede abrir con esta versión del programa.";
  }
  std::string Ajeno(const std::string& ruta) const {
    return euskera ? "'" + ruta + "' ez da programa honen datu-base bat."
                   : "'" + ruta + "' no es una base de datos de este programa.";
  }
  // This text promises that the file is unchanged, so it belongs only to failures before the
  // transaction begins or after it has been rolled back.
  std::string Fallo(const std::string& ruta, int desde, const std::string& motivo) const {
    return euskera ? "Ezin izan da '" + ruta + "' datu-basea " + std::to_string(desde) + ". diseinutik " +
                         std::to_string(kDisenoEscritura) + ".era eguneratu:\r\n" + motivo +
                         "\r\nDatu-basea lehen zegoen bezala geratzen da."
                   : "No se ha podido actualizar la base de datos '" + ruta + "' del diseño " + std::to_string(desde) +
                         " al " + std::to_string(kDisenoEscritura) + ":\r\n" + motivo +
                         "\r\nLa base de datos queda como estaba.";
  }
  std::string Abrir(const std::string& ruta, const std::string& motivo) const {
    return euskera ? "Ezin izan da '" + ruta + "' datu-basea ireki:\r\n" + motivo
                   : "No se ha podido abrir la base de datos '" + ruta + "':\r\n" + motivo;
  }
  std::string SoloLectura() const {
    return euskera ? "datu-basea irakurtzeko soilik ireki da." : "la base de datos está abierta solo para lectura.";
  }
  std::string Relacion(const std::string& tabla, const std::string& padre) const {
    return euskera ? tabla + " taulako errenkada batzuek ez dute beren " + padre + " errenkada."
                   : "filas de " + tabla + " sin su fila de " + padre + ".";
  }
};

// ------------------------------------------------------------------------------- the design

// A schema object as sqlite_master holds it.
struct Objeto {
  // An index that SQLite makes by itself for a key has no SQL text in sqlite_master. The tests for
  // an empty sql leave those out, as they can be neither dropped nor created by a statement.
  std::string tipo, nombre, tabla, sql;
};

// The text of a definition without its comments and with its blanks made one (none beside
// brackets and commas), quoted parts as they are: two texts alike mean the same definition.
std::string Normal(std::string_view sql) {
  // "CREATE TABLE  T ( A,  B )" comes out as "CREATE TABLE T(A,B)". Letter case is kept, so a
  // caller that searches the result for a word puts it in capitals first.
  std::string out;
  bool blanco = false;
  auto puntuacion = [](char c) { return c == '(' || c == ')' || c == ','; };
  for (std::size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    // A comment counts as a blank, so that the words on its two sides do not run together. The
    // index stops on the line break itself, or at the end of the text when the comment is the last
    // thing in it.
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      std::size_t n = sql.find('\n', i);
      i = n == std::string_view::npos ? sql.size() : n;
      blanco = true;
      continue;
    }
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      std::size_t n = sql.find("*/", i + 2);
      i = n == std::string_view::npos ? sql.size() : n + 2;
      blanco = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blanco = true;
      ++i;
      continue;
    }
    // The blank is written only when something follows it, which drops blanks at the start and at
    // the end of the text.
    if (blanco && !out.empty() && !puntuacion(out.back()) && !puntuacion(c)) out += ' ';
    blanco = false;
    if (c == '\'' || c == '"' || c == '[' || c == '`') {
      const char cierre = c == '[' ? ']' : c;
      std::size_t j = i + 1;
      for (;;) {
        j = sql.find(cierre, j);
        if (j == std::string_view::npos) {
          j = sql.size();
          break;
        }
        // A doubled quote is a quote character inside the name or string, so the search goes on
        // after the pair: 'a''b' is copied as one piece. Square brackets have no such doubling. A
        // quoted part that is never closed runs to the end of the text.
        if (cierre != ']' && j + 1 < sql.size() && sql[j + 1] == cierre) {
          j += 2;
          continue;
        }
        ++j;
        break;
      }
      out.append(sql.substr(i, j - i));
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// The name quoted for use in a statement. A name that SqlName gives no value for becomes an empty
// pair of brackets, so the optional is never read while empty.
std::string Corchetes(const std::string& nombre) { return db::SqlName(nombre).value_or("[]"); }

bool Consulta(db::Database& bd, const std::string& sql, db::Recordset& rs, const db::Params& p = {}) {
  return bd.openRecordset(sql, rs, p);
}

// Objects come in rowid order, which for the freshly scripted reference is the order the script
// made them in; the upgrade creates them in that order. A failed query gives an empty list, just
// as an empty schema does, so callers that need objects treat empty as a failure.
std::vector<Objeto> Maestro(db::Database& bd, const std::string& esquema) {
  std::vector<Objeto> v;
  db::Recordset rs;
  if (!Consulta(bd, "SELECT type, name, tbl_name, sql FROM " + esquema + ".sqlite_master ORDER BY rowid", rs)) return v;
  for (const auto& r : rs.rows()) v.push_back({r[0].text(), r[1].text(), r[2].text(), r[3].text()});
  return v;
}

// The pointer goes into the list passed in and lives no longer than it. When the list is a
// temporary, the result may only be tested within the same expression.
const Objeto* Buscar(const std::vector<Objeto>& m, const std::string& tipo, std::string_view nombre) {
  for (const Objeto& o : m)
    if (o.tipo == tipo && sys::EqualsNoCase(o.nombre, nombre)) return &o;
  return nullptr;
}

std::vector<std::string> Columnas(db::Database& bd, const std::string& esquema, const std::string& tabla) {
  std::vector<std::string> v;
  db::Recordset rs;
  if (!Consulta(bd, "SELECT name FROM pragma_table_info(?, ?) ORDER BY cid", rs, {tabla, esquema})) return v;
  for (const auto& r : rs.rows()) v.push_back(r[0].text());
  return v;
}

// The database's own tables (sqlite_...), which no design makes by CREATE TABLE.
bool Sistema(std::string_view nombre) { return sys::UCase(std::string(nombre.substr(0, 7))) == "SQLITE_"; }

bool Tiene(const std::vector<std::string>& v, std::string_view n) {
  return std::any_of(v.begin(), v.end(), [&](const std::string& x) { return sys::EqualsNoCase(x, n); });
}

// The tables every design of the write database has.
bool EsEscritura(const std::vector<Objeto>& m) {
  // This test has to come before DisenoPorContenido, which reads the definition of PERSONAS
  // without checking that the table was found.
  for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR"})
    if (!Buscar(m, "table", t)) return false;
  return true;
}

// ------------------------------------------------------------------------------- the shipped designs

// The tables of every design these programs have written, each with its columns ("table:
// columns"). A file is taken for a design only when it holds that design's tables with their
// columns, no table and no column more or less: an upgrade then carries every value it holds.
// The import marks' table is left out: the start of the program makes it where it is missing and
// mends it where it lacks its column, keeping its rows. A new design is one entry more.
struct DisenoEnviado {
  // Both ends are included. The designs of one range have the same tables and columns and differ
  // only in what is not compared here, such as indexes, views and collations.
  int desde, hasta;
  std::vector<const char*> tablas;
};

constexpr const char* kPersonas =
    "PERSONAS: NIF NOMBRE SIGLAS VIA NUMERO LETRA ESCALERA PISO MANO PRO_COD PRO_DES MUN_DES COD_POS";
constexpr const char* kPresentador = "PRESENTADOR: COD_PRESENTADOR NIF_PRES TIPO_CONTACTO NOM_PERSONA TEL_PERSONA";
constexpr const char* kMarcas = "MARCAS_IMPORTACION";
constexpr const char* kCodigos[] = {"IMPRESION: CLAVE VALOR",
                                    "LISTA PERIODOS: CODIGO TXTCAS TXTEUS ORDEN VALOR",
                                    "T_DESTINOS: CODIGO DES_CAS DES_EUS", "T_MODALIDAD: CODIGO DES_CAS DES_EUS",
                                    "T_VERSION: NUMERO"};
// Macros serve here because adjacent string literals are joined at compile time, which lets a
// later design add its columns after the common ones. The added text has to begin with a blank:
// without it DESTINO and NOMBRE_LISTA would become one column name.
#define RELVA_DECLARANTE                                                                                           \
  "DECLARANTE: NIF TIPO_CONTACTO NOM_PERSONA TEL_PERSONA DECL_COMPLEMENTARIA DECL_SUSTITUTIVA EJERCICIO "           \
  "IMP_RESUMEN_01 IMP_RESUMEN_02 IMP_RESUMEN_03 IMP_RESUMEN_04 IMP_RESUMEN_05 IMP_RESUMEN_06 IMP_RESUMEN_07 "      \
  "IMP_RESUMEN_08 IMP_RESUMEN_09 IMP_RESUMEN_10 IMP_RESUMEN_11 IMP_RESUMEN_12 IMP_RESUMEN_TOTAL RETEN_115 ACCESO " \
  "FECHA HORA DESTINO"
#define RELVA_PERCEPTOR                                                                                         \
  "PERCEPTOR: NIFDECL_PERC NIFPERC COD_REPRESENTADO NUM_PERCEPCION NOMBRE_REPRESENTADO CODPROV_REP DESC_PROV_REP " \
  "MODALIDAD BASERET PORCRET RETINGR EJERDEV"

// The ranges follow one another from 1 to 13 without gaps or overlaps, and the first that holds
// the number is taken. A design number outside them matches no tables, so a new value of
// kDisenoEscritura needs its entry here or current files are refused.
const DisenoEnviado kDisenos[] = {
    {1, 3, {kPersonas, kPresentador, RELVA_DECLARANTE, RELVA_PERCEPTOR}},
    {4, 9, {kPersonas, kPresentador, RELVA_DECLARANTE " NOMBRE_LISTA", RELVA_PERCEPTOR " NOMBRE_LISTA"}},
    {10, 11, {kPersonas, kPresentador, RELVA_DECLARANTE " NOMBRE_LISTA", RELVA_PERCEPTOR " NOMBRE_LISTA PROVINCIA_LISTA"}},
    {12, 12,
     {kPersonas, kPresentador, RELVA_DECLARANTE " NOMBRE_LISTA NUM_PERCEPTORES",
      RELVA_PERCEPTOR " NOMBRE_LISTA PROVINCIA_LISTA"}},
    {13, 13,
     {kPersonas, kPresentador, RELVA_DECLARANTE " NOMBRE_LISTA NUM_PERCEPTORES",
      RELVA_PERCEPTOR " NOMBRE_LISTA PROVINCIA_LISTA MODALIDAD_LISTA_CAS MODALIDAD_LISTA_EUS"}},
};
#undef RELVA_DECLARANTE
#undef RELVA_PERCEPTOR

// Tables by their names in capitals, each with its columns in capitals, sorted.
using Tablas = std::map<std::string, std::vector<std::string>>;

// Adds the code tables, which are common to all the ranges, to the design's own four. Sorting the
// columns makes the comparison with a file independent of their order.
Tablas TablasDelDiseno(const DisenoEnviado& d) {
  Tablas out;
  std::vector<std::string_view> lineas(d.tablas.begin(), d.tablas.end());
  for (const char* c : kCodigos) lineas.emplace_back(c);
  for (std::string_view l : lineas) {
    // The name ends at the colon, so a table name may contain a blank, as LISTA PERIODOS does, but
    // a column name may not. In "T_VERSION: NUMERO" the colon is at 9; the blank at 10 gives an
    // empty piece that is passed over, and the column is read from 11 to the end.
    const std::size_t dos = l.find(':');
    std::vector<std::string>& columnas = out[sys::UCase(l.substr(0, dos))];
    for (std::size_t i = dos + 1; i < l.size();) {
      const std::size_t fin = std::min(l.find(' ', i), l.size());
      if (fin > i) columnas.push_back(sys::UCase(l.substr(i, fin - i)));
      i = fin + 1;
    }
    std::sort(columnas.begin(), columnas.end());
  }
  return out;
}

// Takes in whatever tables the file has apart from SQLite's own and the marks table, so one extra
// table is enough to make the comparison fail. Extra views or indexes do not affect it.
Tablas TablasDelFichero(db::Database& bd, const std::vector<Objeto>& m) {
  Tablas out;
  for (const Objeto& o : m) {
    if (o.tipo != "table" || Sistema(o.nombre) || sys::EqualsNoCase(o.nombre, kMarcas)) continue;
    std::vector<std::string>& columnas = out[sys::UCase(o.nombre)];
    for (const std::string& c : Columnas(bd, "main", o.nombre)) columnas.push_back(sys::UCase(c));
    std::sort(columnas.begin(), columnas.end());
  }
  return out;
}

// Whether the file holds the tables and columns of design `diseno`.
bool TieneLasTablasDe(db::Database& bd, const std::vector<Objeto>& m, int diseno) {
  for (const DisenoEnviado& d : kDisenos)
    if (diseno >= d.desde && diseno <= d.hasta) return TablasDelFichero(bd, m) == TablasDelDiseno(d);
  return false;
}

// What an earlier design's file holds tells its design, from the latest design back.
int DisenoPorContenido(db::Database& bd, const std::vector<Objeto>& m) {
  auto indice = [&](const char* n) { return Buscar(m, "index", n) != nullptr; };
  auto vista = [&](const char* n) {
    const Objeto* o = Buscar(m, "view", n);
    return o ? sys::UCase(Normal(o->sql)) : std::string();
  };
  if (Tiene(Columnas(bd, "main", "PERCEPTOR"), "PROVINCIA_LISTA")) return 10;
  if (indice("PERCEPTOR_ORDEN_REPRESENTADO")) return 9;
  if (indice("DECLARANTE_FECHA")) return 8;
  if (Tiene(Columnas(bd, "main", "DECLARANTE"), "NOMBRE_LISTA")) {
    // A view that is missing gives an empty text, in which nothing is found: without
    // CONSULTA_PER_CAS the answer is 7. The texts are compared in capitals and without comments or
    // spare blanks, so the layout of the definition plays no part.
    if (vista("CONSULTA_PER_CAS").find("PERSONAS PD") == std::string::npos) return 7;
    if (vista("LST03").find("CAST(") == std::string::npos) return 6;
    if (vista("LST04").find("ESTADO") != std::string::npos) return 5;
    return 4;
  }
  if (sys::UCase(Normal(Buscar(m, "table", "PERSONAS")->sql)).find("COLLATE SPANISH") != std::string::npos) return 3;
  return indice("DECLARANTE_EJERCICIO") ? 1 : 2;
}

// What each design adds to the data besides its shape, run in order from the file's design on.
struct PasoDatos {
  // The design that needs these statements. They run after the tables have been remade, so they
  // must be written against the current columns, not those of the design they belong to.
  int diseno;
  std::vector<const char*> sentencias;
};
// Entries stay in ascending order of design, as Datos runs them in the order listed. A file of
// design 9 gets the steps of 10, 12 and 13; one of design 12 gets only the last. A subquery that
// finds no row leaves NULL in its column.
const PasoDatos kPasos[] = {
    // The names the lists sort by.
    {4,
     {"UPDATE DECLARANTE SET NOMBRE_LISTA = (SELECT P.NOMBRE FROM PERSONAS P WHERE P.NIF = DECLARANTE.NIF)",
      "UPDATE PERCEPTOR SET NOMBRE_LISTA = CASE WHEN COD_REPRESENTADO > 0 THEN NOMBRE_REPRESENTADO "
      "ELSE (SELECT P.NOMBRE FROM PERSONAS P WHERE P.NIF = PERCEPTOR.NIFPERC) END"}},
    // The recipient list's province.
    {10,
     {"UPDATE PERCEPTOR SET PROVINCIA_LISTA = CASE WHEN COD_REPRESENTADO > 0 THEN DESC_PROV_REP "
      "ELSE (SELECT P.PRO_DES FROM PERSONAS P WHERE P.NIF = PERCEPTOR.NIFPERC) END"}},
    // The declarants' numbers of recipients.
    {12,
     {"UPDATE DECLARANTE SET NUM_PERCEPTORES = (SELECT COUNT(*) FROM PERCEPTOR R WHERE R.NIFDECL_PERC = DECLARANTE.NIF)"}},
    // The recipient list's modality texts.
    {13,
     {"UPDATE PERCEPTOR SET MODALIDAD_LISTA_CAS = (SELECT M.DES_CAS FROM T_MODALIDAD M WHERE M.CODIGO = PERCEPTOR.MODALIDAD), "
      "MODALIDAD_LISTA_EUS = (SELECT M.DES_EUS FROM T_MODALIDAD M WHERE M.CODIGO = PERCEPTOR.MODALIDAD)"}},
};

// ------------------------------------------------------------------------------- progress

class VentanaAvance : public AvanceDiseno {
 public:
  // The upper limit is at least 1, so that the bar never gets an empty range.
  void Mostrar(const std::string& titulo, long pasos) override {
    v_.Clear();
    v_.lngMinimo = 0;
    v_.lngMaximo = pasos > 0 ? pasos : 1;
    v_.strTitulo(titulo);
    v_.Show();
    mostrada_ = true;
  }
  // Steps told before the window is shown are ignored. DoEvents lets the window repaint while the
  // upgrade keeps the thread busy.
  void Paso(const std::string& mensaje) override {
    if (!mostrada_) return;
    v_.Avanzar(mensaje);
    v_.strMensaje(mensaje);
    forms::DoEvents();
  }
  // May be called without Mostrar or more than once: only a window that is shown is unloaded.
  void Ocultar() override {
    if (mostrada_) v_.Descargar(false);
    mostrada_ = false;
  }

 private:
  kelt_filing::F_AVANCE v_;
  bool mostrada_ = false;
};

// ------------------------------------------------------------------------------- the upgrade

// The current design made in a file of its own, from the design's script.
class Referencia {
 public:
  // The files go with the object, so it must outlive the attachment: the upgrade detaches the
  // reference before this object leaves its scope.
  ~Referencia() { Borrar(); }
  bool Crear(std::string& error) {
    // In a folder of its own that only this user can enter: a name guessed in the shared
    // temporary folder could be a link planted there.
    std::string plantilla = sys::TempFolder() + "relva_diseno_XXXXXX";
    if (!::mkdtemp(plantilla.data())) {
      error = std::strerror(errno);
      return false;
    }
    // Set only once mkdtemp has made the folder and replaced the X's with its real name, so Borrar
    // never acts on a folder this object did not create.
    carpeta_ = plantilla;
    ruta_ = carpeta_ + "/diseno.db";
    db::Database ref;
    if (!ref.create(ruta_)) {
      error = ref.lastError().description;
      return false;
    }
    for (const std::string& s : db::SqlStatements(detail::kEsquemaEscritura)) {
      const std::string orden = sys::UCase(sys::Trim(s));
      // The script's own BEGIN and COMMIT go to the transaction calls of the database object
      // instead of being run as plain statements. The comparison includes the semicolon, so the
      // splitter has to leave it on.
      bool ok = orden == "BEGIN;" ? ref.beginTrans() : orden == "COMMIT;" ? ref.commitTrans() : ref.execute(s);
      if (!ok) {
        error = ref.lastError().description + "\r\n" + s;
        return false;
      }
    }
    return true;
  }
  const std::string& Ruta() const { return ruta_; }

 private:
  void Borrar() {
    if (carpeta_.empty()) return;
    std::error_code ec;
    // Removes the database and the side files that may lie beside it; one that does not exist is
    // no error. The folder itself goes only when it is empty, and errors are dropped because this
    // runs from the destructor.
    for (const char* sufijo : {"", "-journal", ".lck"}) fs::remove(ruta_ + sufijo, ec);
    fs::remove(carpeta_, ec);
  }
  std::string carpeta_;
  std::string ruta_;
};

// One run of the upgrade. It expects the reference to be attached and a transaction to be open,
// and leaves commit or rollback to its caller. An object serves a single run, as tablas_ is only
// added to.
class Actualizacion {
 public:
  Actualizacion(db::Database& bd, const Textos& t, AvanceDiseno* avance) : bd_(bd), t_(t), avance_(avance) {}

  // The steps from design `desde`; false with error_ on the first failure.
  bool Ejecutar(int desde) {
    ref_ = Maestro(bd_, kReferencia);
    if (ref_.empty()) return Falla(bd_.lastError().description);
    for (const Objeto& o : ref_)
      if (o.tipo == "table" && !Sistema(o.nombre)) tablas_.push_back(o.nombre);
    if (avance_) avance_->Mostrar(t_.Avance(), Pasos(desde));
    // The chain stops at the first false. Triggers go first so that the row copies and data steps
    // do not fire them, and come back after those. Data steps need the remade tables for their new
    // columns. New indexes wait for the data so that they are built once over final values. The
    // version comes last, after the foreign keys have been checked.
    return QuitarVistasYDisparadores() && Tablas() && QuitarIndices() && Datos(desde) && Crear() && Cifras() && Comprobar() &&
           Ejecuta("PRAGMA user_version = " + std::to_string(kDisenoEscritura));
  }
  const std::string& Error() const { return error_; }

 private:
  bool Falla(std::string e) {
    error_ = std::move(e);
    return false;
  }
  bool Ejecuta(const std::string& sql) {
    if (bd_.execute(sql)) return true;
    return Falla(bd_.lastError().description);
  }
  void Paso(const std::string& m) {
    if (avance_) avance_->Paso(m);
  }
  bool DeLaTabla(const std::string& t) const { return Tiene(tablas_, t); }
  // An upper limit, not an exact count: it takes in each index of the design, while Crear tells a
  // step only for those the file lacks.
  long Pasos(int desde) const {
    long n = 3;
    for (const Objeto& o : ref_) n += (o.tipo == "table" && !Sistema(o.nombre)) || (o.tipo == "index" && !o.sql.empty());
    for (const PasoDatos& p : kPasos) n += p.diseno > desde;
    return n;
  }

  bool QuitarVistasYDisparadores() {
    // The list is read whole before the first drop, so dropping objects does not disturb the loop.
    // Triggers on the design's tables go whatever their name; a view goes only if the design has
    // one of the same name, so other views stay.
    for (const Objeto& o : Maestro(bd_, "main")) {
      if (o.tipo == "trigger" && DeLaTabla(o.tabla) && !Ejecuta("DROP TRIGGER main." + Corchetes(o.nombre))) return false;
      if (o.tipo == "view" && Buscar(ref_, "view", o.nombre) && !Ejecuta("DROP VIEW main." + Corchetes(o.nombre)))
        return false;
    }
    return true;
  }

  bool Tablas() {
    const std::vector<Objeto> m = Maestro(bd_, "main");
    for (const Objeto& o : ref_) {
      if (o.tipo != "table" || Sistema(o.nombre)) continue;
      Paso(t_.Tabla(o.nombre));
      const Objeto* actual = Buscar(m, "table", o.nombre);
      const std::string nombre = Corchetes(o.nombre);
      if (!actual) {
        // A table the file lacks comes with the rows the design gives it.
        if (!Ejecuta(o.sql) || !Ejecuta("INSERT INTO main." + nombre + " SELECT * FROM " + kReferencia + "." + nombre))
          return false;
        continue;
      }
      // A table with the same definition is not touched and keeps its rows and indexes. This is
      // why QuitarIndices still has to look at the indexes of such tables.
      if (Normal(actual->sql) == Normal(o.sql)) continue;
      // A marks table without the design's columns is the marks check's to mend, rows and all.
      const std::vector<std::string> tenia = Columnas(bd_, "main", actual->nombre);
      // The marks table is remade here only if it has exactly the reference's columns, in any
      // order, and differs in something else. Otherwise it is passed over as it stands.
      if (sys::EqualsNoCase(o.nombre, kMarcas)) {
        const std::vector<std::string> suyas = Columnas(bd_, kReferencia, o.nombre);
        if (tenia.size() != suyas.size() ||
            !std::all_of(suyas.begin(), suyas.end(), [&](const std::string& c) { return Tiene(tenia, c); }))
          continue;
      }
      // Made again in the current definition, its rows carried by the columns both have.
      std::string columnas;
      // New columns are left out of the list and take their default, or NULL, until the data steps
      // fill them. For PERCEPTOR in a file of design 9 those are PROVINCIA_LISTA, filled by step
      // 10, and the two modality texts, filled by step 13.
      for (const std::string& c : Columnas(bd_, kReferencia, o.nombre))
        if (Tiene(tenia, c)) columnas += (columnas.empty() ? "" : ", ") + Corchetes(c);
      // The old table must be gone before the new one is created, since both have the same name,
      // so the rows wait in a temporary table. The stored definition names no schema and so
      // creates the table in main. Dropping the old table also drops its indexes, which Crear
      // makes again.
      if (!Ejecuta("CREATE TEMP TABLE relva_copia AS SELECT * FROM main." + Corchetes(actual->nombre)) ||
          !Ejecuta("DROP TABLE main." + Corchetes(actual->nombre)) || !Ejecuta(o.sql) ||
          (!columnas.empty() && !Ejecuta("INSERT INTO main." + nombre + " (" + columnas + ") SELECT " + columnas +
                                         " FROM temp.relva_copia")) ||
          !Ejecuta("DROP TABLE temp.relva_copia"))
        return false;
    }
    return true;
  }

  // Handles the indexes of tables that were not remade. What is left afterwards with a design's
  // index name on its table has the current definition, so Crear can go by the name alone.
  bool QuitarIndices() {
    for (const Objeto& o : Maestro(bd_, "main")) {
      if (o.tipo != "index" || o.sql.empty() || !DeLaTabla(o.tabla)) continue;
      const Objeto* nuevo = Buscar(ref_, "index", o.nombre);
      if (nuevo && sys::EqualsNoCase(nuevo->tabla, o.tabla) && Normal(nuevo->sql) == Normal(o.sql)) continue;
      if (!Ejecuta("DROP INDEX main." + Corchetes(o.nombre))) return false;
    }
    return true;
  }

  bool Datos(int desde) {
    for (const PasoDatos& p : kPasos) {
      // Strictly later designs only: the file's own design already had its data filled.
      if (p.diseno <= desde) continue;
      Paso(t_.Datos(p.diseno));
      for (const char* s : p.sentencias)
        if (!Ejecuta(s)) return false;
    }
    return true;
  }

  bool Crear() {
    const std::vector<Objeto> m = Maestro(bd_, "main");
    for (const Objeto& o : ref_) {
      if (o.tipo != "index" || o.sql.empty() || Buscar(m, "index", o.nombre)) continue;
      Paso(t_.Indice(o.nombre));
      if (!Ejecuta(o.sql)) return false;
    }
    Paso(t_.Resto());
    for (const Objeto& o : ref_)
      if ((o.tipo == "trigger" || o.tipo == "view") && !Ejecuta(o.sql)) return false;
    return true;
  }

  // The query planner's figures the design gives its tables' indexes replace any the file had,
  // and the connection plans with them from here on.
  bool Cifras() {
    // A reference without planner figures leaves those of the file alone.
    if (!Buscar(ref_, "table", "sqlite_stat1")) return true;
    const std::string tablas = "(SELECT tbl FROM " + std::string(kReferencia) + ".sqlite_stat1)";
    // SQLite reserves names that begin with sqlite_, so the figures table cannot be made by CREATE
    // TABLE; ANALYZE on the schema table creates it without measuring any of the program's tables.
    // Figures of tables the reference has none for are kept. The closing ANALYZE makes the
    // connection load the new rows.
    return (Buscar(Maestro(bd_, "main"), "table", "sqlite_stat1") || Ejecuta("ANALYZE main.sqlite_schema")) &&
           Ejecuta("DELETE FROM main.sqlite_stat1 WHERE tbl IN " + tablas) &&
           Ejecuta("INSERT INTO main.sqlite_stat1 (tbl, idx, stat) SELECT tbl, idx, stat FROM " +
                   std::string(kReferencia) + ".sqlite_stat1") &&
           Ejecuta("ANALYZE main.sqlite_schema");
  }

  bool Comprobar() {
    Paso(t_.Comprobar());
    db::Recordset rs;
    // The check works while enforcement is off and returns one row for each broken reference:
    // column 0 is the table that holds the row and column 2 the parent table it points to. Only
    // the first is reported, and it fails the upgrade.
    if (!Consulta(bd_, "PRAGMA main.foreign_key_check", rs)) return Falla(bd_.lastError().description);
    if (rs.recordCount() > 0) return Falla(t_.Relacion(rs.row(0)[0].text(), rs.row(0)[2].text()));
    return true;
  }

  db::Database& bd_;
  const Textos& t_;
  AvanceDiseno* avance_;
  std::vector<Objeto> ref_;
  std::vector<std::string> tablas_;
  std::string error_;
};

// Adds the three row counts in a single query, leaving out tables that do not exist. A failed
// query counts as 0, which at the default limit means no progress is shown.
long Filas(db::Database& bd) {
  std::string suma;
  for (const char* t : {"PERSONAS", "DECLARANTE", "PERCEPTOR"})
    if (bd.tableExists(t)) suma += (suma.empty() ? "" : " + ") + std::string("(SELECT COUNT(*) FROM main.") + t + ")";
  db::Recordset rs;
  if (suma.empty() || !Consulta(bd, "SELECT " + suma, rs) || rs.eof()) return 0;
  return static_cast<long>(rs.field(std::size_t{0}).integer());
}

}  // namespace

int intDisenoEscritura(db::Database& bd) {
  db::Recordset rs;
  if (!bd.isOpen() || !Consulta(bd, "PRAGMA main.user_version", rs) || rs.eof()) return 0;
  // The number is not enough by itself: a file marked 12 whose DECLARANTE lacks NUM_PERCEPTORES
  // ends as 0. A file with a number above the current one still has to have the four basic tables.
  const std::int64_t v = rs.field(std::size_t{0}).integer();
  const std::vector<Objeto> m = Maestro(bd, "main");
  if (!EsEscritura(m)) return 0;
  // A newer design's tables are not known here: it is told by its number alone.
  if (v > kDisenoEscritura) return static_cast<int>(std::min<std::int64_t>(v, 1 << 30));
  // Zero or a negative number means the design has to be told from the content. The table
  // comparison applies to both ways of finding it.
  const int diseno = v > 0 ? static_cast<int>(v) : DisenoPorContenido(bd, m);
  return TieneLasTablasDe(bd, m, diseno) ? diseno : 0;
}

bool booActualizarDisenoEscritura(db::Database& bd, const std::string& idioma, const OpcionesDiseno& opciones) {
  const Textos t{sys::UCase(sys::Trim(idioma)) == "E"};
  const std::string ruta = opciones.strNombre.empty() ? bd.path() : opciones.strNombre;
  const int diseno = intDisenoEscritura(bd);
  if (diseno == kDisenoEscritura) return true;
  // Shows the text and answers false, so that a failure can be shown and returned in one
  // statement.
  auto caja = [&](const std::string& texto) {
    forms::MsgBox(texto, forms::vbExclamation, t.Titulo());
    return false;
  };
  if (diseno > kDisenoEscritura) return caja(t.Nuevo(ruta, diseno, kDisenoEscritura));
  if (diseno <= 0) return caja(t.Ajeno(ruta));
  if (bd.isReadOnly()) return caja(t.Fallo(ruta, diseno, t.SoloLectura()));

  // Declared before the attachment and destroyed on return, after the detach below, so its files
  // are not removed while the connection still has them attached.
  Referencia referencia;
  std::string error;
  if (!referencia.Crear(error)) return caja(t.Fallo(ruta, diseno, error));
  if (!bd.attach(referencia.Ruta(), kReferencia, true)) return caja(t.Fallo(ruta, diseno, bd.lastError().description));
  std::unique_ptr<VentanaAvance> ventana;
  AvanceDiseno* avance = nullptr;
  // With the default limit, 5000 persons, 1000 declarants and 14000 recipients make 20000 and do
  // show progress. The caller's object is used when there is one and is not owned here; otherwise
  // the window lives until this function returns.
  if (Filas(bd) >= opciones.lngFilasAvance) {
    if (!opciones.avance) ventana = std::make_unique<VentanaAvance>();
    avance = opciones.avance ? opciones.avance : ventana.get();
  }
  // The tables are made again while their foreign keys sleep: checked whole before the commit.
  bool ok = bd.execute("PRAGMA foreign_keys = OFF");
  if (!ok) error = bd.lastError().description;
  // Begun only after foreign keys have been switched off, because SQLite ignores that setting
  // inside a transaction. With them on, dropping a parent table would first delete its rows and
  // act on the rows that refer to them.
  if (ok && !(ok = bd.beginTrans())) error = bd.lastError().description;
  if (ok) {
    Actualizacion a(bd, t, avance);
    ok = a.Ejecutar(diseno);
    if (!ok) error = a.Error();
    if (ok && !(ok = bd.commitTrans())) error = bd.lastError().description;
    // Also covers a commit that failed, which can leave the transaction open.
    if (!ok) bd.rollback();
  }
  // Runs on success and on failure alike, once the transaction has ended: inside one the setting
  // would have no effect and the detach could fail.
  bd.execute("PRAGMA foreign_keys = ON");
  bd.detach(kReferencia);
  // The progress is put away before a failure box appears, and the call does no harm in
  // VentanaAvance if it was never shown.
  if (avance) avance->Ocultar();
  if (!ok) return caja(t.Fallo(ruta, diseno, error));
  return true;
}

bool booActualizarDisenoEscritura(const std::string& ruta, const std::string& idioma, const OpcionesDiseno& opciones) {
  db::Database bd;
  // A file that cannot be opened gets its box here; later failures get theirs from the overload
  // below, so the caller should not show another. The connection closes when the function returns.
  if (!bd.open(ruta, true, false)) {
    const Textos t{sys::UCase(sys::Trim(idioma)) == "E"};
    forms::MsgBox(t.Abrir(opciones.strNombre.empty() ? ruta : opciones.strNombre, bd.lastError().description),
                  forms::vbExclamation, t.Titulo());
    return false;
  }
  return booActualizarDisenoEscritura(bd, idioma, opciones);
}

bool booTieneDiario(const std::string& ruta) {
  std::error_code ec;
  const std::string diario = ruta + "-journal";
  // An empty journal holds nothing to roll back and does not count. When the size cannot be read,
  // file_size returns a huge value, so the error code is tested after it and turns that into
  // false.
  return fs::is_regular_file(diario, ec) && fs::file_size(diario, ec) > 0 && !ec;
}

namespace {

// `de` copied to the new file `a`, which its user may read and write whatever the mode of `de`.
bool CopiarEscribible(const std::string& de, const std::string& a, std::string& error) {
  std::error_code ec;
  // copy_file refuses a target that already exists and may carry over the mode of a read-only
  // source, hence the new permissions: read and write for the owner, nothing for others. That call
  // returns nothing, so the comma makes its error code the condition.
  if (!fs::copy_file(de, a, ec) ||
      (fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec), ec)) {
    error = ec.message();
    return false;
  }
  return true;
}

}  // namespace

CopiaPrivada::~CopiaPrivada() { Borrar(); }

void CopiaPrivada::Borrar() {
  // An empty folder name means there is no copy. The names are cleared at the end, so a second
  // call does nothing and strRuta gives an empty text.
  if (carpeta_.empty()) return;
  std::error_code ec;
  for (const char* sufijo : {"", "-journal", ".lck"}) fs::remove(copia_ + sufijo, ec);
  fs::remove(carpeta_, ec);
  carpeta_.clear();
  copia_.clear();
}

bool CopiaPrivada::booCopiar(const std::string& ruta, std::string& error) {
  Borrar();
  // The copy's journal and lock file come beside it: a name guessed in the shared temporary
  // folder could be a link planted there.
  std::string plantilla = sys::TempFolder() + "relva_diseno_XXXXXX";
  if (!::mkdtemp(plantilla.data())) {
    error = std::strerror(errno);
    return false;
  }
  // Recorded before anything is copied, so that Borrar also clears up after a copy that failed
  // halfway.
  carpeta_ = plantilla;
  copia_ = carpeta_ + "/copia.MDB";
  const bool diario = booTieneDiario(ruta);
  // SQLite finds a journal by the database's name with "-journal" added, so the copied journal has
  // to take the copy's name to be found.
  bool ok = CopiarEscribible(ruta, copia_, error) && (!diario || CopiarEscribible(ruta + "-journal", copia_ + "-journal", error));
  if (ok && diario) {
    // Its first read rolls the unfinished change back.
    db::Database bd;
    ok = bd.open(copia_, true, false);
    if (!ok) error = bd.lastError().description;
  }
  if (!ok) Borrar();
  return ok;
}

bool LecturaDiseno::booPreparar(const std::string& ruta, const std::string& idioma, const OpcionesDiseno& opciones) {
  // An earlier result is dropped first. strRuta stays empty until this call succeeds, so after a
  // failure there is no old path left to read.
  copia_.Borrar();
  ruta_.clear();
  const Textos t{sys::UCase(sys::Trim(idioma)) == "E"};
  auto caja = [&](const std::string& texto) {
    forms::MsgBox(texto, forms::vbExclamation, t.Titulo());
    copia_.Borrar();
    return false;
  };
  // With a journal beside it the file is not opened at all: its rollback is the copy's.
  if (!booTieneDiario(ruta)) {
    // The block ends before the copy is made, so this connection is already closed by then.
    db::Database bd;
    if (!bd.open(ruta, false, true)) return caja(t.Abrir(ruta, bd.lastError().description));
    const int diseno = intDisenoEscritura(bd);
    if (diseno == kDisenoEscritura) {
      ruta_ = ruta;
      return true;
    }
    if (diseno > kDisenoEscritura) return caja(t.Nuevo(ruta, diseno, kDisenoEscritura));
    if (diseno <= 0) return caja(t.Ajeno(ruta));
  }
  std::string error;
  if (!copia_.booCopiar(ruta, error)) return caja(t.Abrir(ruta, error));
  OpcionesDiseno o = opciones;
  // Keeps the name of the user's file in the boxes, which would otherwise show the path of the
  // temporary copy.
  if (o.strNombre.empty()) o.strNombre = ruta;
  // For a file with a journal this is where its design is first looked at, so the refusals of a
  // newer or foreign file come from here too. A copy already at the current design passes
  // unchanged. The upgrade has shown its own box, so none is added on failure.
  if (!booActualizarDisenoEscritura(copia_.strRuta(), idioma, o)) {
    copia_.Borrar();
    return false;
  }
  ruta_ = copia_.strRuta();
  return true;
}

// ------------------------------------------------------------------------------- the lists' indexes

const std::vector<std::string>& IndicesListas() {
  // Each name must be that of a plain CREATE INDEX in the design script. An index that a database
  // has and the script does not define makes booQuitar fail.
  static const std::vector<std::string> v = {
      "DECLARANTE_NOMBRE_LISTA",       "DECLARANTE_FECHA",           "DECLARANTE_HORA",
      "DECLARANTE_DESTINO",            "DECLARANTE_PERCEPTORES",     "PERCEPTOR_NOMBRE_LISTA",
      "PERCEPTOR_ORDEN_REPRESENTADO",  "PERCEPTOR_ORDEN_PROVINCIA",  "PERCEPTOR_ORDEN_EJERDEV",
      "PERCEPTOR_ORDEN_MODALIDAD_CAS", "PERCEPTOR_ORDEN_MODALIDAD_EUS", "PERCEPTOR_ORDEN_BASERET",
      "PERCEPTOR_ORDEN_PORCRET",       "PERCEPTOR_ORDEN_RETINGR"};
  return v;
}

namespace {

// The design script's statement that makes index `nombre`, made to name the schema it goes in:
// "CREATE INDEX esquema.NOMBRE ON ...". Empty when the script has none.
std::string DefinicionIndice(const std::string& nombre, const std::string& esquema) {
  // Split once, on the first call, and kept for the later ones.
  static const std::vector<std::string> sentencias = db::SqlStatements(detail::kEsquemaEscritura);
  const std::string prefijo = "CREATE INDEX ";
  for (const std::string& s : sentencias) {
    // The character after the name must be a blank, so that a name does not match a longer one
    // that begins with it. For DECLARANTE_HORA the prefix takes 13 characters and the name 15, so
    // position 28 is tested; the length test before it makes sure that position exists.
    if (s.size() <= prefijo.size() + nombre.size() || !sys::EqualsNoCase(s.substr(0, prefijo.size()), prefijo) ||
        !sys::EqualsNoCase(s.substr(prefijo.size(), nombre.size()), nombre) || s[prefijo.size() + nombre.size()] != ' ')
      continue;
    return prefijo + esquema + "." + s.substr(prefijo.size());
  }
  return {};
}

}  // namespace

bool IndicesApartados::booQuitar(db::Database& bd, const std::string& esquema) {
  // Kept for booRehacer, which has to work on the same attached database. The lists are emptied,
  // so anything left from an earlier use is forgotten.
  esquema_ = esquema;
  quitados_.clear();
  cifras_.clear();
  error_.clear();
  auto falla = [&] {
    error_ = bd.lastError().description;
    return false;
  };
  const std::vector<Objeto> m = Maestro(bd, esquema);
  if (m.empty()) return falla();
  for (const std::string& i : IndicesListas()) {
    if (!Buscar(m, "index", i)) continue;
    // Looked up before the drop, so that no index is removed that could not be made again.
    if (DefinicionIndice(i, esquema).empty()) {
      error_ = "CREATE INDEX " + i;
      return false;
    }
    // The figures are read before the drop because SQLite deletes an index's rows from
    // sqlite_stat1 along with the index.
    if (Buscar(m, "table", "sqlite_stat1")) {
      db::Recordset rs;
      if (!Consulta(bd, "SELECT tbl, idx, stat FROM " + esquema + ".sqlite_stat1 WHERE idx = ?", rs, {i})) return falla();
      for (const auto& r : rs.rows()) cifras_.push_back(r);
    }
    if (!bd.execute("DROP INDEX " + esquema + "." + Corchetes(i))) return falla();
    // Noted only after the drop has worked. When a later index fails, those already dropped stay
    // dropped until the caller rolls back.
    quitados_.push_back(i);
  }
  return true;
}

bool IndicesApartados::booRehacer(db::Database& bd, const std::function<bool()>& paso) {
  error_.clear();
  for (const std::string& i : quitados_) {
    if (!bd.execute(DefinicionIndice(i, esquema_))) {
      error_ = bd.lastError().description;
      return false;
    }
    // A stop asked for by the caller leaves the error text empty, which tells it apart from a
    // statement that failed.
    if (paso && !paso()) return false;
  }
  // Figures were saved only if the database had its figures table, so this insert does not run
  // against one that never had it.
  for (const auto& c : cifras_)
    if (!bd.execute("INSERT INTO " + esquema_ + ".sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)", {c[0], c[1], c[2]})) {
      error_ = bd.lastError().description;
      return false;
    }
  // Forgotten only after full success, so that a second call makes nothing twice.
  quitados_.clear();
  cifras_.clear();
  return true;
}

}  // namespace relva

