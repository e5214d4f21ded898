/*
 * Reads the properties of a list column as typed values, sorts the column into a kind by its type
 * code, and turns database values into the text shown. The property readers look the value up with
 * Propiedad and treat a missing or null one as empty or zero; the numeric ones return nullopt for
 * text that is no number, so callers can tell a bad value from an absent one. Numero and curValor
 * do the conversions, and Formatear puts both behind the amount and percentage formats.
 */
#include "relva_lista/cls_control_lista.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace relva {

namespace {

bool Es(const std::string& s, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (s == c) return true;
  return false;
}

std::optional<double> Numero(const db::Value& v) {
  switch (v.type()) {
    case db::Value::Type::Integer: return static_cast<double>(v.integer());
    case db::Value::Type::Real: return v.real();
    case db::Value::Type::Text: {
      auto n = ValorNumeroTexto(v.bytes());
      if (!n) return std::nullopt;
      return n->real();
    }
    default: return std::nullopt;
  }
}

// Tries the narrowest conversion first: an integer is formatted from its own 64-bit value, then
// Currency is tried, and a double is used only when curValor gives nothing. Null gives an empty
// string, not a formatted zero.
std::string Formatear(const db::Value& v, std::string_view patron) {
  if (v.isNull()) return {};
  if (v.type() == db::Value::Type::Integer) return sys::FormatInteger(v.integer(), patron);
  if (auto c = curValor(v)) return sys::Format(*c, patron);
  if (auto d = Numero(v)) return sys::Format(*d, patron);
  return v.text();  // not a number: shown as it is
}

}  // namespace

std::string clsControlLista::strPropiedad(std::string_view k) const {
  const db::Value* v = Propiedad(k);
  return v ? v->text() : std::string();
}

std::optional<std::int32_t> clsControlLista::lngPropiedad(std::string_view k) const {
  const db::Value* v = Propiedad(k);
  if (!v || v->isNull()) return 0;
  // Blank text counts as zero, like null; without this test Numero would reject it and the result
  // would be nullopt.
  if (v->type() == db::Value::Type::Text && sys::Trim(v->bytes()).empty()) return 0;
  if (auto d = Numero(*v)) return sys::CLng(*d);
  return std::nullopt;
}

std::optional<std::int16_t> clsControlLista::intPropiedad(std::string_view k) const {
  const db::Value* v = Propiedad(k);
  if (!v || v->isNull()) return 0;
  if (v->type() == db::Value::Type::Text && sys::Trim(v->bytes()).empty()) return 0;
  if (auto d = Numero(*v)) return sys::CInt(*d);
  return std::nullopt;
}

std::optional<sys::Currency> clsControlLista::curPropiedad(std::string_view k) const {
  const db::Value* v = Propiedad(k);
  if (!v || v->isNull()) return sys::Currency();
  return curValor(*v);
}

std::optional<double> clsControlLista::dblPropiedad(std::string_view k) const {
  const db::Value* v = Propiedad(k);
  if (!v || v->isNull()) return 0.0;
  // Blank text has no case of its own here, so it gives nullopt, unlike in lngPropiedad and
  // intPropiedad.
  return Numero(*v);
}

// A property that is present but null counts as existing; booTieneValor is the test that rejects
// it. In both, out is written only when the result is true.
bool clsControlLista::booExiste(std::string_view k, db::Value* out) const {
  const db::Value* v = Propiedad(k);
  if (!v) return false;
  if (out) *out = *v;
  return true;
}

bool clsControlLista::booTieneValor(std::string_view k, db::Value* out) const {
  const db::Value* v = Propiedad(k);
  if (!v || v->isNull()) return false;
  if (out) *out = *v;
  return true;
}

bool clsControlLista::booTexto() const { return Es(tipo_, {"TX", "TXT", "STR"}); }
bool clsControlLista::booNumericoEntero() const { return tipo_ == "NE"; }
bool clsControlLista::booNumericoNum() const { return tipo_ == "NUM"; }
bool clsControlLista::booNumericoLng() const { return tipo_ == "LNG"; }
bool clsControlLista::booNumericoCur() const { return tipo_ == "CUR"; }
bool clsControlLista::booNumericoDecimal() const { return tipo_ == "ND"; }
bool clsControlLista::booNumericoDoble() const { return tipo_ == "NB"; }
bool clsControlLista::booImporte() const { return Es(tipo_, {"IM", "IMP"}); }
bool clsControlLista::booNumerico() const {
  return booNumericoEntero() || booNumericoNum() || booNumericoLng() || booNumericoCur() || booNumericoDecimal() ||
         booNumericoDoble() || booImporte();
}
// The code is "PR" plus one character, as in "PR2"; strFormatoPorcentaje reads that last character
// as the number of decimals.
bool clsControlLista::booPorcentaje() const { return sys::Len(tipo_) == 3 && tipo_.compare(0, 2, "PR") == 0; }
bool clsControlLista::booFecha() const { return tipo_ == "FE"; }
bool clsControlLista::booBooleano() const { return tipo_ == "BO"; }

TipoColumna clsControlLista::Tipo() const {
  if (booFecha()) return kTipoFecha;
  // Must come before booNumerico, which also accepts the amount codes: "IM" would otherwise end as
  // kTipoNumerico.
  if (booImporte()) return kTipoImporte;
  if (booPorcentaje()) return kTipoPorcentaje;
  if (booNumerico()) return kTipoNumerico;
  return kTipoTexto;
}

bool clsControlLista::booEstablecerOrden(const std::string& p_strCampo, OrdenLista& p_colOrden,
                                         const std::string& p_strTipoOrden) {
  EntradaOrden entrada;
  sys::CollectionStatus st = entrada.Add(p_strCampo, "CAMPO");
  if (st) st = entrada.Add(p_strTipoOrden, "TIPO_ORDEN");
  // The entry joins the order only once both its fields are in, so a failure in either leaves
  // p_colOrden as it was.
  if (st) st = p_colOrden.Add(std::move(entrada));
  if (!st) {
    forms::MsgBox(sys::ErrorDescription(st.Number()), forms::vbInformation, "Establecer Orden");
    return false;
  }
  return true;
}

// Accepts an optional sign, digits and at most one point: "12" gives an integer, "-.5" a real,
// while "1,5", "1e5" and "." give nullopt.
std::optional<db::Value> ValorNumeroTexto(std::string_view t) {
  std::string s = sys::Trim(t);
  if (s.empty()) return std::nullopt;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digitos = false, punto = false;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') digitos = true;
    else if (s[k] == '.' && !punto) punto = true;
    else return std::nullopt;
  }
  if (!digitos) return std::nullopt;
  if (!punto) {
    // strtoll sets errno only on failure, so it is cleared first. An integer beyond 64 bits, such
    // as 9223372036854775808, falls through and is returned as a real.
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == 0) return db::Value(v);
  }
  return db::Value(std::strtod(s.c_str(), nullptr));
}

// Only spaces count as blank: an empty string gives true, a tab gives false.
bool booCadenaVacia(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string strTextoValor(const db::Value& v) {
  if (v.type() == db::Value::Type::Real) return sys::CStr(v.real());
  return v.text();
}

std::string strTextoCampo(const db::Value& v, int tipo) {
  if (tipo == kTipoFecha && v.type() == db::Value::Type::Text) {
    std::string_view t = v.bytes();
    auto digitos = [&](std::size_t a, std::size_t n) {
      for (std::size_t i = a; i < a + n; ++i)
        if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
      return true;
    };
    // Checks the shape, not the calendar: "2024-03-05T10:20" becomes "05/03/2024 10:20", and
    // "2024-99-99" would be turned round too. Text of another shape is shown unchanged.
    if (t.size() >= 10 && digitos(0, 4) && t[4] == '-' && digitos(5, 2) && t[7] == '-' && digitos(8, 2) &&
        (t.size() == 10 || t[10] == ' ' || t[10] == 'T')) {
      std::string s = std::string(t.substr(8, 2)) + "/" + std::string(t.substr(5, 2)) + "/" + std::string(t.substr(0, 4));
      if (t.size() > 10) s += " " + std::string(t.substr(11));
      return s;
    }
  }
  return strTextoValor(v);
}

std::optional<sys::Currency> curValor(const db::Value& v) {
  switch (v.type()) {
    case db::Value::Type::Integer: return sys::Currency::FromInteger(v.integer());
    case db::Value::Type::Real: return sys::Currency::FromDouble(v.real());
    case db::Value::Type::Text: return sys::Currency::Parse(v.bytes(), '.');
    default: return std::nullopt;
  }
}

std::string strFormatoImporte(const db::Value& v) { return Formatear(v, "##,##0.00"); }

std::string strFormatoPorcentaje(const db::Value& v, const std::string& tipo) {
  int decimales = 0;
  // "PR2" gives the pattern "##,##0.00"; a code that does not end in a digit gives no decimals.
  if (!tipo.empty() && tipo.back() >= '0' && tipo.back() <= '9') decimales = tipo.back() - '0';
  // "##,##0." with no decimal digits shows none, and no decimal mark either.
  std::string patron = decimales > 0 ? "##,##0." + std::string(static_cast<std::size_t>(decimales), '0') : "##,##0";
  return Formatear(v, patron);
}

}  // namespace relva
