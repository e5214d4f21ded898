#include "carga_perceptores.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/collate.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"

namespace relva::anfitriones {

namespace {

constexpr const char* kTitulo = "(Perceptor) BAS->MEM";
constexpr const char* kPersona = "DATOS_PERSONAPERCEPTOR";
constexpr const char* kPerceptor = "DATOS_PERCEPTOR";

kelt_sql::clsGestorConexSQL& Conexiones() {
  if (!Globales().objGestorConexSQL) Lanzar(sys::ErrorDescription(91) + ": objGestorConexSQL");
  return *Globales().objGestorConexSQL;
}

// A record lent to its place in an object set for one call and given back however the call ends.
struct Prestamo {
  ValoresObjeto& lugar;
  ValoresObjeto& registro;
  // The set holds the place already: adding to it would move the places lent before.
  Prestamo(colObjetos& set, ValoresObjeto& r, const char* n) : lugar(*set.Item(n)), registro(r) { lugar = std::move(r); }
  ~Prestamo() { registro = std::move(lugar); }
};

// A value's text as the storage reads a statement's rows (Trim of its standard text), into a
// text that keeps its storage.
void TextoCampo(const relva::db::Value& v, std::string& out) {
  switch (v.type()) {
    case relva::db::Value::Type::Null: out.clear(); return;
    case relva::db::Value::Type::Integer: {
      char b[24];
      out.assign(b, std::to_chars(b, b + sizeof b, v.integer()).ptr);
      return;
    }
    case relva::db::Value::Type::Text:
    case relva::db::Value::Type::Blob: {
      std::string_view t = v.bytes();
      std::size_t a = 0, z = t.size();
      while (a < z && t[a] == ' ') ++a;
      while (z > a && t[z - 1] == ' ') --z;
      out.assign(t.data() + a, z - a);
      return;
    }
    case relva::db::Value::Type::Real: {
      // Up to 15 significant digits as printf's "%.15g" writes them, with "E" for the exponent.
      const double d = v.real();
      if (d == 0) {
        out.assign(1, '0');
        return;
      }
      char b[40];
      char* fin = std::to_chars(b, b + sizeof b, d, std::chars_format::general, 15).ptr;
      std::replace(b, fin, 'e', 'E');
      out.assign(b, fin);
      return;
    }
  }
  out.clear();
}

// UCase(Trim(t)) of a NIF; a NIF of plain ASCII (as they are) without decoding its letters.
std::string ClaveNif(std::string_view t) {
  std::size_t a = 0, z = t.size();
  while (a < z && t[a] == ' ') ++a;
  while (z > a && t[z - 1] == ' ') --z;
  std::string r(t.substr(a, z - a));
  for (char& c : r) {
    if (static_cast<unsigned char>(c) >= 0x80) return sys::UCase(sys::Trim(t));
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

}  // namespace

// A number as the database and the rows give it, rounded to a whole one ("2", "2.0" and " 2"
// alike); plain digits, exact as a double too, are read as they stand.
long long CargaPerceptores::Entero(std::string_view t) {
  if (!t.empty() && t.size() <= 15 && t.find_first_not_of("0123456789") == std::string_view::npos) {
    long long v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
  }
  return std::llround(sys::Val(t));
}

std::size_t CargaPerceptores::HashClave::operator()(const Clave& c) const {
  std::size_t h = std::hash<std::string>()(c.nif);
  h ^= std::hash<long long>()(c.codigo) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= std::hash<long long>()(c.numero) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

void CargaPerceptores::Copiar(const std::string* textos, std::size_t n, kelt_objects::Fila& fila) {
  while (fila.Count() < n) fila.Add(std::string());
  for (std::size_t i = 0; i < n; ++i) fila.Item(i + 1)->assign(textos[i]);
}

namespace {

// The columns of a statement the connections make ("SELECT [DISTINCT] [A], [B] FROM ..."), each
// as its table's column.
bool booColumnas(const std::string& sql, const std::string& tabla, std::vector<std::string>& columnas) {
  std::string t = sql;
  for (const char* prefijo : {"SELECT DISTINCT ", "SELECT "})
    if (t.rfind(prefijo, 0) == 0) {
      t = t.substr(std::string(prefijo).size());
      break;
    }
  std::size_t fin = t.find(" FROM ");
  if (fin == std::string::npos) return false;
  t = t.substr(0, fin);
  columnas.clear();
  std::size_t p = 0;
  while (p <= t.size()) {
    std::size_t q = t.find(", ", p);
    std::string c = sys::Trim(t.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (c.empty() || c.front() != '[' || c.back() != ']') return false;
    columnas.push_back(tabla + "." + c);
    if (q == std::string::npos) break;
    p = q + 2;
  }
  return !columnas.empty();
}

std::size_t Posicion(const std::vector<std::string>& columnas, const std::string& tabla, const std::string& columna) {
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (sys::EqualsNoCase(columnas[i], tabla + ".[" + columna + "]")) return i + 1;
  Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + columna);
}

}  // namespace

bool CargaPerceptores::booPreparar() {
  if (preparado_) return true;
  return Paso(kTitulo, [&] {
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    prototipo_ = Crear("PERCEPTOR");
    conjunto_.Clear();
    conjunto_.Add(ValoresObjeto(), "PERCEPTOR");
    conjunto_.Add(ValoresObjeto(), "DECLARANTE");
    // The columns of each connection, in the order their rows go back into the records.
    colObjetos set;
    set.Add(prototipo_, "PERCEPTOR");
    set.Add(Crear("DECLARANTE"), "DECLARANTE");
    kelt_objects::SentenciaSQL persona, perceptor;
    if (!c.booGenerarCONSULTA(kPersona, set, kelt_objects::ListaTextos(), kelt_sql::ListaCondiciones(), Objetos(),
                              persona) ||
        !c.booGenerarCONSULTA(kPerceptor, set, kelt_objects::ListaTextos(), kelt_sql::ListaCondiciones(), Objetos(),
                              perceptor))
      Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + kPerceptor);
    std::vector<std::string> columnasPersona, columnasPerceptor;
    if (!booColumnas(persona.strParametrizada, "[PERSONAS]", columnasPersona) ||
        !booColumnas(perceptor.strParametrizada, "[PERCEPTOR]", columnasPerceptor))
      Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + perceptor.strParametrizada);
    const std::string nifPersona = c.strNombreCampoBas(kPersona, "PERCEPTOR", "NIFPERC");
    const std::string nifPerceptor = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NIFPERC");
    const std::string nifDeclarante = c.strNombreCampoBas(kPerceptor, "DECLARANTE", "NIF");
    posicionNif_ = Posicion(columnasPerceptor, "[PERCEPTOR]", nifPerceptor);
    posicionCodigo_ = Posicion(columnasPerceptor, "[PERCEPTOR]", c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "COD_REPRESENTADO"));
    const std::string numero = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NUM_PERCEPCION");
    posicionNumero_ = Posicion(columnasPerceptor, "[PERCEPTOR]", numero);
    posicionNifPersona_ = Posicion(columnasPersona, "[PERSONAS]", nifPersona);
    columnasPerceptor_ = columnasPerceptor.size();
    columnasPersona_ = columnasPersona.size();
    // Every recipient of the declarant with its person, in one read: each row holds the
    // recipient connection's columns, then the person connection's.
    std::string lista;
    for (const auto* cs : {&columnasPerceptor, &columnasPersona})
      for (const std::string& x : *cs) lista += (lista.empty() ? "" : ", ") + x;
    // In the order of the recipient list: the stored query LST03 sorts the recipients by the list
    // name the triggers keep, then by their number (unique).
    const std::string desde = " FROM [PERCEPTOR] LEFT JOIN [PERSONAS] ON [PERSONAS].[" + nifPersona +
                              "] = [PERCEPTOR].[" + nifPerceptor + "] WHERE [PERCEPTOR].[" + nifDeclarante + "] = ?";
    sql_ = "SELECT " + lista + desde + " ORDER BY [PERCEPTOR].[NOMBRE_LISTA], [PERCEPTOR].[" + numero + "]";
    // The same rows as the name index holds them (by list name, NIF, code and number), which the
    // database reads without sorting; the rows of one list name are then put in number order.
    const std::string codigo = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "COD_REPRESENTADO");
    sqlIndice_ = "SELECT " + lista + ", [PERCEPTOR].[NOMBRE_LISTA], [PERCEPTOR].[" + numero + "]" + desde +
                 " ORDER BY [PERCEPTOR].[NOMBRE_LISTA], [PERCEPTOR].[" + nifPerceptor + "], [PERCEPTOR].[" + codigo +
                 "], [PERCEPTOR].[" + numero + "]";
    preparado_ = true;
  });
}

bool CargaPerceptores::booCargar(ValoresObjeto& p_Declarante) {
  personas_.clear();
  perceptores_.clear();
  filas_ = 0;
  orden_.clear();
  if (!booPreparar()) return false;
  bool leido = false;
  bool ok = Paso(kTitulo, [&] {
    const std::string nif = Texto("DECLARANTE", "NIF", p_Declarante);
    bool raro = false;
    if (!booLeer(sqlIndice_, true, nif, raro)) {
      if (!raro) return;
      filas_ = 0;
      orden_.clear();
      if (!booLeer(sql_, false, nif, raro)) return;
    }
    // Each recipient's and person's row, the first in the list's order.
    const std::size_t total = columnasPerceptor_ + columnasPersona_;
    for (std::size_t fila : orden_) {
      const std::string* t = textos_.data() + fila * total;
      const std::string* persona = t + columnasPerceptor_;
      Clave k{ClaveNif(t[posicionNif_ - 1]), Entero(t[posicionCodigo_ - 1]),
              Entero(t[posicionNumero_ - 1])};
      // A recipient whose person is missing reads as not found, as the controller answers.
      std::string nifPersona = ClaveNif(persona[posicionNifPersona_ - 1]);
      if (!nifPersona.empty()) personas_.emplace(std::move(nifPersona), fila);
      perceptores_.emplace(std::move(k), fila);
    }
    leido = true;
  });
  return ok && leido;
}

bool CargaPerceptores::booLeer(const std::string& sql, bool indice, const std::string& nif, bool& raro) {
  // Read as the storage reads a statement's rows (each value's text, trimmed), straight from the
  // write database.
  relva::db::Database& bd = Escritura().Dtb();
  relva::db::Cursor cur;
  if (!bd.openCursor(sql, cur, {relva::db::Value(nif)})) {
    forms::MsgBox(bd.lastError().description, forms::vbInformation, "Consulta SQL");
    return false;
  }
  const std::size_t total = columnasPerceptor_ + columnasPersona_;
  if (cur.fieldCount() != total + (indice ? 2 : 0)) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + sql);
  for (; !cur.eof(); cur.moveNext()) {
    const std::size_t base = filas_ * total;
    if (textos_.size() < base + total) textos_.resize(base + total);
    std::string* fila = textos_.data() + base;
    for (std::size_t i = 0; i < total; ++i) TextoCampo(cur.field(i), fila[i]);
    if (indice) {
      const relva::db::Value& nombre = cur.field(total);
      const relva::db::Value& numero = cur.field(total + 1);
      // The list's order compares names as the database does (texts by the Spanish collation,
      // NULL first) and numbers as whole numbers; anything else is left to the database's sort.
      using T = relva::db::Value::Type;
      if ((nombre.type() != T::Null && nombre.type() != T::Text) || numero.type() != T::Integer) {
        raro = true;
        return false;
      }
      if (nombresLista_.size() <= filas_) {
        nombresLista_.resize(filas_ + 1);
        nombreNulo_.resize(filas_ + 1);
        numeros_.resize(filas_ + 1);
      }
      nombreNulo_[filas_] = nombre.type() == T::Null;
      nombresLista_[filas_].assign(nombre.type() == T::Null ? std::string_view() : nombre.bytes());
      numeros_[filas_] = numero.integer();
    }
    orden_.push_back(filas_);
    ++filas_;
  }
  if (cur.errorNumber() != 0) {
    forms::MsgBox(cur.errorText(), forms::vbInformation, "booRecuperarDatos");
    return false;
  }
  if (indice) {
    // The rows of one list name stand together; within it, in number order.
    auto mismo = [&](std::size_t a, std::size_t b) {
      if (nombreNulo_[a] || nombreNulo_[b]) return nombreNulo_[a] && nombreNulo_[b];
      return sys::CompareSpanish(nombresLista_[a], nombresLista_[b]) == 0;
    };
    for (std::size_t i = 0; i < filas_;) {
      std::size_t j = i + 1;
      while (j < filas_ && mismo(orden_[i], orden_[j])) ++j;
      if (j - i > 1)
        std::sort(orden_.begin() + static_cast<std::ptrdiff_t>(i), orden_.begin() + static_cast<std::ptrdiff_t>(j),
                  [&](std::size_t a, std::size_t b) { return numeros_[a] < numeros_[b]; });
      i = j;
    }
  }
  return true;
}

bool CargaPerceptores::booPerceptor(ValoresObjeto& p_Perceptor, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                                    const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion) {
  bool encontrado = false;
  const std::string nif = ClaveNif(p_strNif);
  const std::string codigo = sys::Trim(p_strCodRep);
  bool ok = Paso(kTitulo, [&] {
    p_Perceptor = prototipo_;
    auto persona = personas_.find(nif);
    auto fila = persona == personas_.end() ? perceptores_.end()
                                           : perceptores_.find(Clave{nif, Entero(codigo), p_lngNumPercepcion});
    // The key goes into the record first; where the recipient's row is there, its connection
    // writes the same three properties again, last, so their values and places are its own.
    if (fila == perceptores_.end()) {
      Asignar("PERCEPTOR", "NIFPERC", Variant(nif), p_Perceptor);
      Asignar("PERCEPTOR", "COD_REPRESENTADO", Variant(codigo), p_Perceptor);
      Asignar("PERCEPTOR", "NUM_PERCEPCION", Variant(p_lngNumPercepcion), p_Perceptor);
    }
    if (persona == personas_.end()) return;
    // The object set of the connections, kept from one recipient to the next.
    Prestamo perceptor(conjunto_, p_Perceptor, "PERCEPTOR");
    Prestamo declarante(conjunto_, p_Declarante, "DECLARANTE");
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    const std::size_t total = columnasPerceptor_ + columnasPersona_;
    Copiar(textos_.data() + persona->second * total + columnasPerceptor_, columnasPersona_, filaPersona_);
    c.booBAS_MEM(kPersona, filaPersona_, conjunto_, Objetos());
    if (fila == perceptores_.end()) return;
    Copiar(textos_.data() + fila->second * total, columnasPerceptor_, filaPerceptor_);
    c.booBAS_MEM(kPerceptor, filaPerceptor_, conjunto_, Objetos());
    encontrado = true;
  });
  return ok && encontrado;
}

}  // namespace relva::anfitriones
