/*
 * Runs SQL against one database and reports each failure to the user in a Spanish or Basque box.
 * The public methods of clsInterfazAlmacDAO36 turn their arguments into SQL text plus bound values
 * and mostly hand them to the worker clsSGBD, which gets the database on each call and owns none.
 * Reads pass through a cursor into rows of text, while writes leave their error number and text in
 * the worker, where the status methods pick them up until the next write. Lists of statements run
 * under one transaction that undoes itself when the method leaves before the commit. Names and
 * values that are pasted into SQL text go through db::SqlName and db::SqlLiteral first.
 */
#include "dovanic_storage/interfaz_almac_dao.h"

#include <charconv>
#include <optional>

#include "relva/database/sqltext.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace dovanic_storage {

namespace sys = relva::sys;
namespace db = relva::db;
using relva::forms::MsgBox;
using relva::forms::vbExclamation;
using relva::forms::vbInformation;
using relva::forms::vbRetry;
using relva::forms::vbRetryCancel;

namespace {

// The title of a box for a write the database refused.
std::string TituloGrabacion() {
  return sys::Localized("Error de grabación en Base de Datos ", "Errorea datu-basean grabatzean");
}

// The box for a failure that leaves the user nothing to choose; booConectar calls MsgBox itself
// because it needs the answer.
void Caja(const std::string& texto, const std::string& titulo) { MsgBox(texto, vbInformation, titulo); }

// "[a],[b]"; nullopt when a name cannot be written as a bracketed name.
std::optional<std::string> ListaNombres(const ListaTextos& nombres) {
  // An empty list gives an empty text, not nullopt, so callers can tell "nothing listed" from "a
  // name was refused".
  std::string out;
  for (const std::string& n : nombres) {
    std::optional<std::string> b = db::SqlName(n);
    if (!b) {
      // The box is shown here, with the name at fault, so a caller that gets nullopt only has to
      // stop.
      Caja(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + n, "Lista Campos");
      return std::nullopt;
    }
    if (!out.empty()) out += ",";
    out += *b;
  }
  return out;
}

// The value of one parameter: a number as an integer or a real, as SQLite reads the literal; a
// text where it stands (the statement outlives the call that binds it).
inline db::ParamView VistaParametro(const kelt_objects::ParametroSQL& v) {
  // A null parameter returns this view as it was constructed, without setting a kind;
  // ValorParametro maps that through its default case to a null value.
  db::ParamView out;
  if (v.tipo == kelt_objects::ParametroSQL::Nulo) return out;
  if (v.tipo == kelt_objects::ParametroSQL::Texto) {
    out.kind = db::ParamView::Text;
    out.text = v.valor;
    return out;
  }
  const char* b = v.valor.data();
  const char* e = b + v.valor.size();
  // Up to 15 digits with at most 22 decimals are read here exactly: the integer they make, or
  // the real nearest them (both terms of the division are exact and IEEE division rounds once,
  // as reading the whole text does).
  static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = b + (b != e && *b == '-');
  const char* inicio = p;
  // The loops stop after 16 digits, so m cannot overflow 64 bits. The sixteenth digit is read only
  // so that the count below exceeds 15 and sends the text to the slower path.
  std::int64_t m = 0;
  while (p != e && static_cast<unsigned>(*p - '0') < 10 && p - inicio < 16) m = m * 10 + (*p++ - '0');
  const char* punto = p;
  if (p != e && *p == '.') {
    ++p;
    while (p != e && static_cast<unsigned>(*p - '0') < 10 && p - inicio < 17) m = m * 10 + (*p++ - '0');
  }
  // For "12.50" the point is at offset 2 and the end at 5, so there are 5 - 2 - 1 = 2 decimals and
  // 4 digits in all. Without a point p still equals punto, which gives the -1.
  const long decimales = p - punto - 1;  // -1 without a point
  const long cifras = (punto - inicio) + (decimales > 0 ? decimales : 0);
  const bool negativo = inicio != b;
  // Fifteen digits stay below 2^53, so m converts to double without loss. A text with characters
  // left over, with no digit before the point as ".5", or ending in the point as "5.", goes on to
  // from_chars below.
  if (p == e && punto != inicio && cifras <= 15 && decimales != 0) {
    if (decimales < 0) {
      out.kind = db::ParamView::Integer;
      out.integer = negativo ? -m : m;
    } else {
      // The sign was skipped while reading and is put back last: "-0.5" gives m = 5, then 5 / 10 =
      // 0.5, then -0.5. The index is in range because decimales is between 1 and 14 here.
      const double d = static_cast<double>(m) / kPotencias[decimales];
      out.kind = db::ParamView::Real;
      out.real = negativo ? -d : d;
    }
    return out;
  }
  // Longer whole numbers still become integers when they fit: "9007199254740993" keeps its last
  // digit, which a double would lose. One beyond 64 bits makes from_chars report a range error and
  // is read as a real instead.
  long long n = 0;
  if (v.valor.find('.') == std::string::npos && std::from_chars(b, e, n).ec == std::errc()) {
    out.kind = db::ParamView::Integer;
    out.integer = n;
    return out;
  }
  double d = 0;
  std::from_chars(b, e, d);
  out.kind = db::ParamView::Real;
  out.real = d;
  return out;
}

// Goes through the same view as the bulk run, so a parameter gets the same type whether its
// statement runs alone or in a group. A text is only referred to, so the SentenciaSQL must stay
// alive and unchanged until the value has been used.
db::Value ValorParametro(const kelt_objects::ParametroSQL& p) {
  db::ParamView v = VistaParametro(p);
  switch (v.kind) {
    case db::ParamView::Integer: return db::Value(v.integer);
    case db::ParamView::Real: return db::Value(v.real);
    case db::ParamView::Text: return db::Value::TextRef(v.text);
    default: return db::Value::Null();
  }
}

// Values carry no names: they follow the order of s.parametros. This form returns its own set,
// which reads use so as not to disturb the one kept for writes.
db::Params Parametros(const SentenciaSQL& s) {
  std::vector<db::Value> v;
  v.reserve(s.parametros.size());
  for (const auto& p : s.parametros) v.push_back(ValorParametro(p));
  return db::Params(std::move(v));
}

// The same into values kept for the next statement (a bulk run allocates them once).
const db::Params& Parametros(const SentenciaSQL& s, db::Params& reusados) {
  // Emptied first, or the values of the previous statement would come before the new ones. The
  // result is the caller's own object, good only until the next call with it.
  reusados.clear();
  for (const auto& p : s.parametros) reusados.add(ValorParametro(p));
  return reusados;
}

// Takes off one outer pair: "[CODIGO]" gives "CODIGO", while "CODIGO" comes back unchanged. Needed
// wherever a name is compared with real column or table names, which are held without brackets.
std::string NombreSinCorchetes(const std::string& n) {
  if (n.size() >= 2 && n.front() == '[' && n.back() == ']') return n.substr(1, n.size() - 2);
  return n;
}

}  // namespace

// The worker: reads, executes and checks on the database it is handed; keeps the last
// execute error.
class clsSGBD {
 public:
  // Tells of the last write only, since reads show their errors without storing them in numero_.
  bool booClaveDuplicada() const { return numero_ == db::err::kDuplicateKey; }

  // Fields CODIGO and NOMBRE, table T and order ORDEN give SELECT DISTINCT [CODIGO],[NOMBRE] FROM
  // [T] ORDER BY [ORDEN], give or take a space. DISTINCT merges equal rows. The ok flag is only
  // ever set to false, so the caller must start it as true.
  std::string strConstruirSELECT(const ListaTextos& campos, const ListaTextos& tablas, const std::string& where,
                                 const ListaTextos& orden, bool& ok) {
    // The lists are all built before any is checked, so a bad name in two of them shows two boxes.
    std::optional<std::string> c = ListaNombres(campos), t = ListaNombres(tablas);
    std::optional<std::string> o = orden.Empty() ? std::optional<std::string>("") : ListaNombres(orden);
    if (!c || !t || !o) {
      ok = false;
      return {};
    }
    // The condition arrives without its keyword; one made of blanks counts as no condition.
    std::string w = sys::Trim(where).empty() ? std::string() : "WHERE " + where;
    std::string s = "SELECT DISTINCT " + *c + " " + "FROM " + *t + " " + w + " " + (o->empty() ? "" : "ORDER BY " + *o);
    return sys::Trim(s);
  }

  // With a text in sql that statement runs as given and the tables, condition and order are
  // ignored; with an empty one the SELECT is built from them. An empty campos is filled with the
  // result's column names, but only when there is at least one row. After a failure midway, datos
  // keeps the rows read so far.
  bool booRecuperarDatos_Extendida(db::Database& dtb, ListaTextos& campos, const ListaTextos& tablas,
                                   const std::string& where, const ListaTextos& orden, Filas& datos,
                                   const std::string& sql, const db::Params& params, bool indexar) {
    datos.Clear();
    std::string sentencia = sql;
    if (sentencia.empty()) {
      bool ok = true;
      sentencia = strConstruirSELECT(campos, tablas, where, orden, ok);
      if (!ok) return false;
    }
    db::Cursor cur;
    if (!dtb.openCursor(sentencia, cur, params)) {
      Caja(dtb.lastError().description, sys::Localized("Consulta SQL", "SQL kontsulta"));
      return false;
    }
    // No current row right after opening means either an empty result, which is a success, or an
    // error on reaching the first row; the error number tells them apart.
    if (cur.eof()) {
      if (cur.errorNumber() == 0) return true;
      Caja(cur.errorText(), "booRecuperarDatos");
      return false;
    }
    // Columns are read by position where the list is the result's own or the statement was
    // built from it, so two columns of one name ("D.NIF, P.NIF") each give their own value;
    // only a caller's list beside a statement of its own is looked up by name.
    const bool porPosicion = campos.Empty() || sql.empty();
    // Must come after porPosicion is settled: once filled, the list would look like a caller's own
    // and repeated names would be looked up by name, each giving the same column.
    if (campos.Empty())
      for (const std::string& n : cur.fieldNames()) campos.Add(n);
    std::vector<long> indices;
    long posicion = 0;
    for (const std::string& n : campos) {
      long i = porPosicion ? (posicion < static_cast<long>(cur.fieldCount()) ? posicion : -1)
                           : cur.fieldIndex(NombreSinCorchetes(n));
      ++posicion;
      // Reached when a listed name is not in the result, or when the list is longer than the
      // result has columns.
      if (i < 0) {
        Caja(sys::ErrorDescription(db::err::kItemNotFound, n), "booObtenerValores '" + n + "'");
        return false;
      }
      indices.push_back(i);
    }
    // A row takes each name as key once: a repeated name keys its first column only.
    std::vector<std::string> nombres;
    // Compared without regard to case: for columns NIF, nif and NOMBRE the flags are true, false,
    // true. The second value still goes into the row, without a key, so positions keep matching
    // the columns.
    std::vector<bool> clave;
    for (const std::string& n : campos) {
      bool repetida = false;
      for (const std::string& m : nombres) repetida = repetida || sys::EqualsNoCase(m, n);
      clave.push_back(!repetida);
      nombres.push_back(n);
    }
    while (!cur.eof()) {
      Fila fila;
      for (std::size_t j = 0; j < indices.size(); ++j) {
        std::string v = sys::Trim(cur.field(static_cast<std::size_t>(indices[j])).text());
        if (indexar && clave[j]) fila.Add(std::move(v), nombres[j]);
        else fila.Add(std::move(v));
      }
      datos.Add(std::move(fila));
      // A false answer with error number 0 is just the end of the rows, and the loop condition
      // then stops.
      if (!cur.moveNext() && cur.errorNumber() != 0) {
        Caja(cur.errorText(), "booRecuperarDatos");
        return false;
      }
    }
    return true;
  }

  // `mostrado`, the statement as the box shows it (a text, or a generated statement's shown
  // text), is read only on a failure.
  template <class Mostrado>
  bool booEjecutarSQL(const Mostrado& mostrado, std::string_view sql, const db::Params& params, bool mensaje,
                      bool mensajeDuplicado, db::Database& dtb) {
    // Cleared before running, so that a success leaves 0 and an empty text and no older duplicate
    // key is reported.
    numero_ = 0;
    texto_.clear();
    bool ok = dtb.execute(sql, params);
    if (!ok) Fallo(static_cast<const std::string&>(mostrado), mensaje, mensajeDuplicado, dtb);
    return ok;
  }
  // The database's last error kept, and shown with the statement as given.
  void Fallo(std::string_view mostrado, bool mensaje, bool mensajeDuplicado, db::Database& dtb) {
    // Kept even when no box is shown, so a caller that silenced duplicates can still ask
    // booClaveDuplicada. Both members are read before the box opens.
    numero_ = dtb.lastError().number;
    texto_ = dtb.lastError().description;
    // With mensaje false nothing is shown at all; with mensaje true and mensajeDuplicado false,
    // just the duplicate key stays silent.
    if (mensaje && (mensajeDuplicado || numero_ != db::err::kDuplicateKey))
      Caja(texto_ + "\r\n\r\n" + std::string(mostrado), TituloGrabacion());
  }

  bool booValidarDiseñoBaseDatos(db::Database& dtb, ListaDiseno& diseño) {
    while (!diseño.Empty()) {
      // Positions start at 1. The entry is moved out before Remove destroys its place in the list,
      // so a failing entry is already gone and those after it remain.
      EntradaDiseno e = std::move(*diseño.Item(1));
      diseño.Remove(1);
      if (!booValidarEntrada(dtb, e)) return false;
    }
    return true;
  }

  // Number and text of the last write error, 0 and empty for none. Both are public because
  // booEjecutarLista also sets them, for errors of the transaction itself.
  int numero_ = 0;
  std::string texto_;
  db::Params parametros_;  // the values of the statement being run, their room kept
  std::vector<db::ParamView> vistas_;  // the same for a run of statements

 private:
  // A table is looked for first, so it wins over a stored query of the same name. The names in the
  // messages are shown as the caller wrote them, brackets included, while the lookups use them
  // without brackets.
  bool booValidarEntrada(db::Database& dtb, EntradaDiseno& e) {
    const std::string titulo =
        sys::Localized("Comprobación del diseño de la Base de Datos", "Datu-basearen diseinuaren egiaztapena");
    const std::string tituloLectura =
        sys::Localized("Validación del diseño de la base de datos", "Datu-basearen diseinuaren baliozkotzea");
    std::string nombre = NombreSinCorchetes(e.TABLA);
    std::vector<db::FieldDef> campos;
    std::string clase, claseEu;
    if (dtb.tableExists(nombre)) {
      db::TableDef t;
      if (!dtb.tableDef(nombre, t)) {
        Caja(dtb.lastError().description, tituloLectura);
        return false;
      }
      campos = t.fields;
      clase = "Tabla";
      claseEu = "taulan";
    } else if (dtb.queryExists(nombre)) {
      db::QueryDef q;
      if (!dtb.queryDef(nombre, q)) {
        Caja(dtb.lastError().description, tituloLectura);
        return false;
      }
      campos = q.fields;
      clase = "consulta";
      claseEu = "kontsultan";
    } else {
      Caja(sys::Localized("No existe la tabla ni la consulta '" + e.TABLA + "' en la base de datos.",
                          "Datu-basean ez dago '" + e.TABLA + "' taularik ez kontsultarik."),
           titulo);
      return false;
    }
    // Uses up the entry's own field list from the front; an entry without fields passes as soon as
    // its table or query is found.
    while (!e.CAMPOS.Empty()) {
      std::string c = *e.CAMPOS.Item(1);
      e.CAMPOS.Remove(1);
      std::string buscado = NombreSinCorchetes(c);
      bool hay = false;
      for (const auto& f : campos)
        if (sys::EqualsNoCase(f.name, buscado)) hay = true;
      if (!hay) {
        Caja(sys::Localized("No existe el campo '" + c + "' en la " + clase + " '" + e.TABLA + "' de la base de datos.",
                            "Datu-baseko '" + e.TABLA + "' " + claseEu + " ez dago '" + c + "' eremua."),
             titulo);
        return false;
      }
    }
    return true;
  }
};

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36()
    : Dtb_(std::make_unique<db::Database>()), sgbd_(std::make_unique<clsSGBD>()) {}

// Defined here, where clsSGBD is complete: the unique_ptr to it could not delete an incomplete
// type from the header.
clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() { CerrarBD(); }

bool clsInterfazAlmacDAO36::booClaveDuplicada() const { return sgbd_->booClaveDuplicada(); }
// Comes straight from the database, unlike the error values, which come from the worker.
std::int64_t clsInterfazAlmacDAO36::lngRegistrosAfectados() const { return Dtb_->recordsAffected(); }
int clsInterfazAlmacDAO36::lngUltimoError() const { return sgbd_->numero_; }
// Refers to the worker's own text, which the next write changes; copy it to keep it.
const std::string& clsInterfazAlmacDAO36::strUltimoError() const { return sgbd_->texto_; }

bool clsInterfazAlmacDAO36::booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura) {
  // Any database already open is closed first and is not reopened if the new one fails.
  Dtb_->close();
  for (;;) {
    if (Dtb_->open(p_strBD, p_booExclusivo, p_booSoloLectura)) return true;
    // An exclusive open is tried once and fails without a box, leaving the message to the caller.
    // A shared one asks the user and repeats for as long as the answer is Retry.
    if (p_booExclusivo) return false;
    if (MsgBox(Dtb_->lastError().description, vbRetryCancel | vbExclamation, sys::Localized("Base de Datos", "Datu-basea")) !=
        vbRetry)
      return false;
  }
}

void clsInterfazAlmacDAO36::CerrarBD() { Dtb_->close(); }

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado) {
  return sgbd_->booEjecutarSQL(p_strSQL, p_strSQL, {}, p_booMensajeError, p_booMensajeSiDuplicado, *Dtb_);
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const SentenciaSQL& s, bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
  // The text with placeholders is preferred, and the shown text runs only when there is none. The
  // const reference stays valid in both cases, as it would extend the life of a temporary.
  const std::string& sql = s.strParametrizada.empty() ? s.strSQL.str() : s.strParametrizada;
  // The values go into the worker's reused set, so each call overwrites those of the one before.
  return sgbd_->booEjecutarSQL(s.strSQL, sql, Parametros(s, sgbd_->parametros_), p_booMensajeError,
                               p_booMensajeSiDuplicado, *Dtb_);
}

bool clsInterfazAlmacDAO36::booEjecutarLista(const ListaSentencias& p_SQL, bool p_booMensajeError,
                                             bool p_booMensajeSiDuplicado) {
  // For failures of the transaction itself, at its start or commit. No single statement is to
  // blame, so none is shown and the duplicate-key flag is not consulted.
  auto fallo = [&]() {
    sgbd_->numero_ = Dtb_->lastError().number;
    sgbd_->texto_ = Dtb_->lastError().description;
    if (p_booMensajeError) Caja(sgbd_->texto_, TituloGrabacion());
    return false;
  };
  db::Transaction tr(*Dtb_);
  if (!tr.ok()) return fallo();
  // Each statement on its own, the one that fails being the one reported; a run of statements
  // with one parameterised text (a bulk save) is prepared once for the whole run.
  std::vector<const SentenciaSQL*> lista;
  // Pointers into p_SQL, which give access by index: the run looks ahead for equal texts and goes
  // back to the statement that failed.
  lista.reserve(p_SQL.Count());
  for (const SentenciaSQL& s : p_SQL) lista.push_back(&s);
  // Done here as well because neither an empty list nor a grouped run passes through
  // booEjecutarSQL, which would clear them.
  sgbd_->numero_ = 0;
  sgbd_->texto_.clear();
  for (std::size_t i = 0; i < lista.size();) {
    const std::string& texto = lista[i]->strParametrizada;
    // The group is i up to but not including fin. Texts A, A, A, B give a group 0 to 3 and then B
    // alone. Only neighbours are joined, so the order of the list is kept, and an empty text never
    // forms a group.
    std::size_t fin = i + 1;
    if (!texto.empty())
      while (fin < lista.size() && lista[fin]->strParametrizada == texto) ++fin;
    if (fin == i + 1) {
      if (!booEjecutarSQL(*lista[i], p_booMensajeError, p_booMensajeSiDuplicado)) return false;  // rolled back
      i = fin;
      continue;
    }
    // Comes back as the number of statements done before the failure, which makes lista[i +
    // hechas] the one that failed: a group starting at 2 with 3 done points to index 5.
    std::size_t hechas = 0;
    std::vector<db::ParamView>& vistas = sgbd_->vistas_;
    // Fills the same vector on each call, so the values of statement k last only until the next is
    // asked for. Text views point into the statements of p_SQL, which outlive the run.
    auto valores = [&](std::size_t k) -> const std::vector<db::ParamView>& {
      const std::vector<kelt_objects::ParametroSQL>& ps = lista[i + k]->parametros;
      vistas.resize(ps.size());
      for (std::size_t j = 0; j < ps.size(); ++j) vistas[j] = VistaParametro(ps[j]);
      return vistas;
    };
    if (!Dtb_->executeEach(texto, fin - i, valores, hechas)) {
      sgbd_->Fallo(lista[i + hechas]->strSQL.str(), p_booMensajeError, p_booMensajeSiDuplicado, *Dtb_);
      return false;  // rolled back
    }
    i = fin;
  }
  int numero = sgbd_->numero_;
  // A commit can fail although every statement succeeded; the error is then stored and shown like
  // one from the start of the transaction.
  if (!tr.commit()) return fallo();
  sgbd_->numero_ = numero;
  return true;
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, Filas& p_Datos, bool p_booIndexar) {
  // Left empty on purpose: with no field list the worker takes the columns from the result and
  // reads them by position.
  ListaTextos campos, tablas, orden;
  return sgbd_->booRecuperarDatos_Extendida(*Dtb_, campos, tablas, {}, orden, p_Datos, p_strSQL, {}, p_booIndexar);
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const SentenciaSQL& s, Filas& p_Datos, bool p_booIndexar) {
  ListaTextos campos, tablas, orden;
  const std::string& sql = s.strParametrizada.empty() ? s.strSQL.str() : s.strParametrizada;
  return sgbd_->booRecuperarDatos_Extendida(*Dtb_, campos, tablas, {}, orden, p_Datos, sql, Parametros(s), p_booIndexar);
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(ListaTextos& p_Campos, ListaTextos& p_Tablas, Filas& p_Opciones,
                                              ListaTextos& p_CamposOrdenacion, Filas& p_Datos) {
  // The condition text: [CAMPO]=value joined by AND; a value is a quoted text, or a number
  // when its kind is "NUMERICO" (refused when it is not one).
  std::string where;
  // An option {CAMPO "CODIGO", TIPO "NUMERICO", VALOR "5"} gives [CODIGO]=5. An option lacking one
  // of the three items stops the read, since leaving the condition out would return more rows than
  // asked for. No options means no condition.
  for (const Fila& op : p_Opciones) {
    const std::string *campo = op.Item("CAMPO"), *tipo = op.Item("TIPO"), *valor = op.Item("VALOR");
    std::optional<std::string> nombre = campo ? db::SqlName(*campo) : std::nullopt;
    std::optional<std::string> literal;
    if (valor && tipo)
      literal = db::SqlLiteral(*valor, *tipo == "NUMERICO" ? db::LiteralKind::Number : db::LiteralKind::Text);
    if (!nombre || !literal) {
      Caja(sys::ErrorDescription(sys::err::kInvalidCall), "Construir Where");
      // The worker, which normally empties the result, is not reached on this path, so older rows
      // would otherwise remain.
      p_Datos.Clear();
      return false;
    }
    if (!where.empty()) where += " AND ";
    where += *nombre + "=" + *literal;
  }
  // The final false leaves the rows without keys, so callers read values by position, in the order
  // of p_Campos.
  return sgbd_->booRecuperarDatos_Extendida(*Dtb_, p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos, {}, {},
                                            false);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const std::string& p_strNombreQuery, const Filas& p_colParametrosQuery,
                                                 Filas& p_colResultado) {
  p_colResultado.Clear();
  db::Params params;
  // Parameters are matched by name, not by order, and each value is bound as the text it came as.
  // A missing item stops the call before the query is opened.
  for (const Fila& p : p_colParametrosQuery) {
    const std::string *n = p.Item("PARAMETRO"), *v = p.Item("VALOR");
    if (!n || !v) {
      Caja(sys::ErrorDescription(sys::err::kInvalidCall), "booObtenerDatosQuery");
      return false;
    }
    params.set(NombreSinCorchetes(*n), db::Value(*v));
  }
  db::Recordset rs;
  if (!Dtb_->openQuery(p_strNombreQuery, params, rs)) {
    Caja(Dtb_->lastError().description, "booObtenerDatosQuery");
    return false;
  }
  for (const auto& row : rs.rows()) {
    Fila fila;
    for (std::size_t i = 0; i < rs.fieldCount(); ++i) fila.Add(row[i].text(), rs.fieldName(i));
    p_colResultado.Add(std::move(fila));
  }
  return true;
}

bool clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(ListaDiseno& p_Diseño) {
  return sgbd_->booValidarDiseñoBaseDatos(*Dtb_, p_Diseño);
}

bool clsInterfazAlmacDAO36::booCargarColeccion(Filas& p_Col, const std::string& p_strSQL, std::int32_t p_lngMaximo) {
  p_Col.Clear();
  db::Cursor cur;
  if (!Dtb_->openCursor(p_strSQL, cur)) {
    Caja(Dtb_->lastError().description, "booBAS_CargarColeccion");
    return false;
  }
  std::int32_t n = 0;
  // A negative maximum also means all rows. The cursor moves on before the count is tested, so
  // with a maximum of 2 an error in reaching the third row still fails the call.
  while (!cur.eof() && (p_lngMaximo <= 0 || n < p_lngMaximo)) {
    Fila fila;
    for (std::size_t i = 0; i < cur.fieldCount(); ++i)
      fila.Add(cur.field(i).text(), sys::UCase(sys::Trim(cur.fieldName(i))));
    p_Col.Add(std::move(fila));
    ++n;
    if (!cur.moveNext() && cur.errorNumber() != 0) {
      Caja(cur.errorText(), "booBAS_CargarColeccion");
      return false;
    }
  }
  return true;
}

bool clsInterfazAlmacDAO36::booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                                            bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                                            const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                                            const std::string& p_strTabla, colListas& p_Listas, bool p_booKeyOrden) {
  ListaTextos campos, tablas, orden;
  Filas opciones, datos;
  // Each name is also its own key, so naming one column twice is refused by the collection. The
  // order column is selected only when it supplies the keys, and then it is always the fourth.
  bool repetido = !campos.Add(p_strCampoCodigo, p_strCampoCodigo) || !campos.Add(p_strCampoDesCas, p_strCampoDesCas) ||
                  !campos.Add(p_strCampoDesEus, p_strCampoDesEus) ||
                  (p_booKeyOrden && !campos.Add(p_strCampoOrden, p_strCampoOrden));
  if (repetido) {
    Caja(sys::ErrorDescription(sys::err::kDuplicateCollectionKey), "Crear Lista");
    return false;
  }
  tablas.Add(p_strTabla, p_strTabla);
  orden.Add(p_strCampoOrden, p_strCampoOrden);
  if (!booRecuperarDatos(campos, tablas, opciones, orden, datos)) return false;
  ListaCodigos lista;
  for (const Fila& fila : datos) {
    // Rows come without keys, so the items go by the order above: 1 code, 2 and 3 descriptions, 4
    // order value.
    std::string codigo = sys::UCase(sys::Trim(fila.Item(1) ? *fila.Item(1) : std::string()));
    if (p_booCodigoNumerico) {
      // Brings numeric codes to one form: "007" becomes 7 and then "7", with key "K_7". A row with
      // "7" beside it would then repeat that key and be refused below.
      double v = sys::Val(codigo);
      codigo = sys::Trim(sys::CStr(v));
    }
    Fila item;
    item.Add(codigo, "CODIGO");
    item.Add(fila.Item(2) ? *fila.Item(2) : std::string(), "DES_CAS");
    item.Add(fila.Item(3) ? *fila.Item(3) : std::string(), "DES_EUS");
    std::string clave = "K_" + (p_booKeyOrden ? (fila.Item(4) ? *fila.Item(4) : std::string()) : codigo);
    sys::CollectionStatus st = lista.Add(std::move(item), clave);
    // A repeated key drops the whole list: p_Listas is touched only after every row has gone in.
    if (!st) {
      Caja(sys::ErrorDescription(st.Number()), "Crear Lista");
      return false;
    }
  }
  // Stored under the trimmed upper-case name, so " Paises" is found as "PAISES". A name already
  // present is refused and not replaced.
  sys::CollectionStatus st = p_Listas.Add(std::move(lista), sys::UCase(sys::Trim(p_strNombre)));
  if (!st) {
    Caja(sys::ErrorDescription(st.Number()), "Agregar Lista");
    return false;
  }
  return true;
}

}  // namespace dovanic_storage
