#include "relva_schema/diseno_bd.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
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
extern const char* const kEsquemaEscritura;
}

namespace {

namespace fs = std::filesystem;

constexpr const char* kReferencia = "relva_diseno";

// ------------------------------------------------------------------------------- the texts

struct Textos {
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
  std::string tipo, nombre, tabla, sql;
};

// The text of a definition without its comments and with its blanks made one (none beside
// brackets and commas), quoted parts as they are: two texts alike mean the same definition.
std::string Normal(std::string_view sql) {
  std::string out;
  bool blanco = false;
  auto puntuacion = [](char c) { return c == '(' || c == ')' || c == ','; };
  for (std::size_t i = 0; i < sql.size();) {
    const char c = sql[i];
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

std::string Corchetes(const std::string& nombre) { return db::SqlName(nombre).value_or("[]"); }

bool Consulta(db::Database& bd, const std::string& sql, db::Recordset& rs, const db::Params& p = {}) {
  return bd.openRecordset(sql, rs, p);
}

std::vector<Objeto> Maestro(db::Database& bd, const std::string& esquema) {
  std::vector<Objeto> v;
  db::Recordset rs;
  if (!Consulta(bd, "SELECT type, name, tbl_name, sql FROM " + esquema + ".sqlite_master ORDER BY rowid", rs)) return v;
  for (const auto& r : rs.rows()) v.push_back({r[0].text(), r[1].text(), r[2].text(), r[3].text()});
  return v;
}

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
  for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR"})
    if (!Buscar(m, "table", t)) return false;
  return true;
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
  int diseno;
  std::vector<const char*> sentencias;
};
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
  void Mostrar(const std::string& titulo, long pasos) override {
    v_.Clear();
    v_.lngMinimo = 0;
    v_.lngMaximo = pasos > 0 ? pasos : 1;
    v_.strTitulo(titulo);
    v_.Show();
    mostrada_ = true;
  }
  void Paso(const std::string& mensaje) override {
    if (!mostrada_) return;
    v_.Avanzar(mensaje);
    v_.strMensaje(mensaje);
    forms::DoEvents();
  }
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
  ~Referencia() { Borrar(); }
  bool Crear(std::string& error) {
    // In a folder of its own that only this user can enter: a name guessed in the shared
    // temporary folder could be a link planted there.
    std::string plantilla = sys::TempFolder() + "relva_diseno_XXXXXX";
    if (!::mkdtemp(plantilla.data())) {
      error = std::strerror(errno);
      return false;
    }
    carpeta_ = plantilla;
    ruta_ = carpeta_ + "/diseno.db";
    db::Database ref;
    if (!ref.create(ruta_)) {
      error = ref.lastError().description;
      return false;
    }
    for (const std::string& s : db::SqlStatements(detail::kEsquemaEscritura)) {
      const std::string orden = sys::UCase(sys::Trim(s));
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
    for (const char* sufijo : {"", "-journal", ".lck"}) fs::remove(ruta_ + sufijo, ec);
    fs::remove(carpeta_, ec);
  }
  std::string carpeta_;
  std::string ruta_;
};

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
  long Pasos(int desde) const {
    long n = 3;
    for (const Objeto& o : ref_) n += (o.tipo == "table" && !Sistema(o.nombre)) || (o.tipo == "index" && !o.sql.empty());
    for (const PasoDatos& p : kPasos) n += p.diseno > desde;
    return n;
  }

  bool QuitarVistasYDisparadores() {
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
      if (Normal(actual->sql) == Normal(o.sql)) continue;
      // Made again in the current definition, its rows carried by the columns both have.
      std::string columnas;
      const std::vector<std::string> tenia = Columnas(bd_, "main", actual->nombre);
      for (const std::string& c : Columnas(bd_, kReferencia, o.nombre))
        if (Tiene(tenia, c)) columnas += (columnas.empty() ? "" : ", ") + Corchetes(c);
      if (!Ejecuta("CREATE TEMP TABLE relva_copia AS SELECT * FROM main." + Corchetes(actual->nombre)) ||
          !Ejecuta("DROP TABLE main." + Corchetes(actual->nombre)) || !Ejecuta(o.sql) ||
          (!columnas.empty() && !Ejecuta("INSERT INTO main." + nombre + " (" + columnas + ") SELECT " + columnas +
                                         " FROM temp.relva_copia")) ||
          !Ejecuta("DROP TABLE temp.relva_copia"))
        return false;
    }
    return true;
  }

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
    if (!Buscar(ref_, "table", "sqlite_stat1")) return true;
    const std::string tablas = "(SELECT tbl FROM " + std::string(kReferencia) + ".sqlite_stat1)";
    return (Buscar(Maestro(bd_, "main"), "table", "sqlite_stat1") || Ejecuta("ANALYZE main.sqlite_schema")) &&
           Ejecuta("DELETE FROM main.sqlite_stat1 WHERE tbl IN " + tablas) &&
           Ejecuta("INSERT INTO main.sqlite_stat1 (tbl, idx, stat) SELECT tbl, idx, stat FROM " +
                   std::string(kReferencia) + ".sqlite_stat1") &&
           Ejecuta("ANALYZE main.sqlite_schema");
  }

  bool Comprobar() {
    Paso(t_.Comprobar());
    db::Recordset rs;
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
  const std::int64_t v = rs.field(std::size_t{0}).integer();
  const std::vector<Objeto> m = Maestro(bd, "main");
  if (!EsEscritura(m)) return 0;
  if (v > 0) return static_cast<int>(std::min<std::int64_t>(v, 1 << 30));
  return DisenoPorContenido(bd, m);
}

bool booActualizarDisenoEscritura(db::Database& bd, const std::string& idioma, const OpcionesDiseno& opciones) {
  const Textos t{sys::UCase(sys::Trim(idioma)) == "E"};
  const std::string ruta = opciones.strNombre.empty() ? bd.path() : opciones.strNombre;
  const int diseno = intDisenoEscritura(bd);
  if (diseno == kDisenoEscritura) return true;
  auto caja = [&](const std::string& texto) {
    forms::MsgBox(texto, forms::vbExclamation, t.Titulo());
    return false;
  };
  if (diseno > kDisenoEscritura) return caja(t.Nuevo(ruta, diseno, kDisenoEscritura));
  if (diseno <= 0) return caja(t.Ajeno(ruta));
  if (bd.isReadOnly()) return caja(t.Fallo(ruta, diseno, t.SoloLectura()));

  Referencia referencia;
  std::string error;
  if (!referencia.Crear(error)) return caja(t.Fallo(ruta, diseno, error));
  if (!bd.attach(referencia.Ruta(), kReferencia, true)) return caja(t.Fallo(ruta, diseno, bd.lastError().description));
  std::unique_ptr<VentanaAvance> ventana;
  AvanceDiseno* avance = nullptr;
  if (Filas(bd) >= opciones.lngFilasAvance) {
    if (!opciones.avance) ventana = std::make_unique<VentanaAvance>();
    avance = opciones.avance ? opciones.avance : ventana.get();
  }
  // The tables are made again while their foreign keys sleep: checked whole before the commit.
  bool ok = bd.execute("PRAGMA foreign_keys = OFF");
  if (!ok) error = bd.lastError().description;
  if (ok && !(ok = bd.beginTrans())) error = bd.lastError().description;
  if (ok) {
    Actualizacion a(bd, t, avance);
    ok = a.Ejecutar(diseno);
    if (!ok) error = a.Error();
    if (ok && !(ok = bd.commitTrans())) error = bd.lastError().description;
    if (!ok) bd.rollback();
  }
  bd.execute("PRAGMA foreign_keys = ON");
  bd.detach(kReferencia);
  if (avance) avance->Ocultar();
  if (!ok) return caja(t.Fallo(ruta, diseno, error));
  return true;
}

bool booActualizarDisenoEscritura(const std::string& ruta, const std::string& idioma, const OpcionesDiseno& opciones) {
  db::Database bd;
  if (!bd.open(ruta, true, false)) {
    const Textos t{sys::UCase(sys::Trim(idioma)) == "E"};
    forms::MsgBox(t.Abrir(opciones.strNombre.empty() ? ruta : opciones.strNombre, bd.lastError().description),
                  forms::vbExclamation, t.Titulo());
    return false;
  }
  return booActualizarDisenoEscritura(bd, idioma, opciones);
}

LecturaDiseno::~LecturaDiseno() { Borrar(); }

void LecturaDiseno::Borrar() {
  if (copia_.empty()) return;
  std::error_code ec;
  for (const char* sufijo : {"", "-journal", ".lck"}) fs::remove(copia_ + sufijo, ec);
  copia_.clear();
}

bool LecturaDiseno::booPreparar(const std::string& ruta, const std::string& idioma, const OpcionesDiseno& opciones) {
  Borrar();
  ruta_.clear();
  const Textos t{sys::UCase(sys::Trim(idioma)) == "E"};
  int diseno = 0;
  {
    db::Database bd;
    if (!bd.open(ruta, false, true)) {
      forms::MsgBox(t.Abrir(ruta, bd.lastError().description), forms::vbExclamation, t.Titulo());
      return false;
    }
    diseno = intDisenoEscritura(bd);
  }
  if (diseno == kDisenoEscritura) {
    ruta_ = ruta;
    return true;
  }
  if (diseno > kDisenoEscritura || diseno <= 0) {
    forms::MsgBox(diseno > 0 ? t.Nuevo(ruta, diseno, kDisenoEscritura) : t.Ajeno(ruta), forms::vbExclamation,
                  t.Titulo());
    return false;
  }
  std::string plantilla = sys::TempFolder() + "relva_diseno_XXXXXX";
  const int fd = ::mkstemp(plantilla.data());
  if (fd < 0) {
    forms::MsgBox(t.Fallo(ruta, diseno, std::strerror(errno)), forms::vbExclamation, t.Titulo());
    return false;
  }
  ::close(fd);
  copia_ = plantilla;
  std::error_code ec;
  fs::copy_file(ruta, copia_, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    forms::MsgBox(t.Fallo(ruta, diseno, ec.message()), forms::vbExclamation, t.Titulo());
    Borrar();
    return false;
  }
  OpcionesDiseno o = opciones;
  if (o.strNombre.empty()) o.strNombre = ruta;
  if (!booActualizarDisenoEscritura(copia_, idioma, o)) {
    Borrar();
    return false;
  }
  ruta_ = copia_;
  return true;
}

}  // namespace relva

