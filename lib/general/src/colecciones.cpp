/*
 * Reads named properties out of a collection as text, numbers or currency, and keeps one text per
 * language. The typed readers go through booTieneValor, so a property that is absent, Empty or
 * Null reads as "" or zero, while a numeric reader gives nullopt for a value that is present but
 * is no number. Numbers pass through Numero, which accepts Spanish-formatted text and dates
 * besides numeric values. Currency values skip that route in the integer and currency readers.
 */
#include "kestro_general/colecciones.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "relva/system/vbstring.h"

namespace kestro_general {

namespace sys = relva::sys;

namespace {

// The Spanish number a text holds ("1.234,5", "-12"); nullopt when it is no number.
std::optional<double> NumeroDeTexto(std::string_view t) {
  std::string s = sys::Trim(t);
  std::string limpio;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // A point between two digits is dropped whatever the group length: "1.234,5" becomes "1234.5"
    // for strtod, and "1.5" reads as 15.
    if (c == '.' && i > 0 && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(s[i + 1])))
      continue;  // thousands mark
    limpio += c == ',' ? '.' : c;
  }
  if (limpio.empty()) return std::nullopt;
  // strtod would also take "inf", "nan" and hexadecimal such as "0x1F"; this filter rejects them
  // first.
  for (char c : limpio)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  char* fin = nullptr;
  double v = std::strtod(limpio.c_str(), &fin);
  // A partial read such as "12-3" fails the end check; "1e999" overflows to infinity and fails the
  // second.
  if (fin != limpio.c_str() + limpio.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> Numero(const sys::Variant& v) {
  if (std::optional<double> d = v.AsDouble()) return d;
  if (const std::string* s = v.Get<std::string>()) return NumeroDeTexto(*s);
  if (const sys::Date* f = v.Get<sys::Date>()) return f->Serial();
  return std::nullopt;
}

}  // namespace

// With no collection set, every key reads as absent.
const sys::Variant* clsColPropiedades::Propiedad(const sys::CollectionRef& clave) const {
  return col_ ? col_->Item(clave) : nullptr;
}

bool clsColPropiedades::booExiste(const sys::CollectionRef& clave, sys::Variant* valor) const {
  const sys::Variant* v = Propiedad(clave);
  if (!v) return false;
  if (valor) *valor = *v;
  return true;
}

// Unlike booExiste, this counts a stored Empty or Null as no value; valor is left untouched on
// false.
bool clsColPropiedades::booTieneValor(const sys::CollectionRef& clave, sys::Variant* valor) const {
  const sys::Variant* v = Propiedad(clave);
  if (!v || v->IsEmpty() || v->IsNull()) return false;
  if (valor) *valor = *v;
  return true;
}

std::string clsColPropiedades::strPropiedad(const sys::CollectionRef& clave) const {
  sys::Variant v;
  if (!booTieneValor(clave, &v)) return {};
  return sys::CStr(v).value_or(std::string());
}

std::optional<double> clsColPropiedades::dblPropiedad(const sys::CollectionRef& clave) const {
  sys::Variant v;
  if (!booTieneValor(clave, &v)) return 0.0;
  return Numero(v);
}

std::optional<std::int32_t> clsColPropiedades::lngPropiedad(const sys::CollectionRef& clave) const {
  sys::Variant v;
  if (!booTieneValor(clave, &v)) return 0;
  if (const sys::Currency* c = v.Get<sys::Currency>()) return sys::CLng(*c);
  std::optional<double> d = Numero(v);
  return d ? sys::CLng(*d) : std::nullopt;
}

std::optional<std::int16_t> clsColPropiedades::intPropiedad(const sys::CollectionRef& clave) const {
  sys::Variant v;
  if (!booTieneValor(clave, &v)) return std::int16_t{0};
  if (const sys::Currency* c = v.Get<sys::Currency>()) return sys::CInt(*c);
  std::optional<double> d = Numero(v);
  return d ? sys::CInt(*d) : std::nullopt;
}

std::optional<sys::Currency> clsColPropiedades::curPropiedad(const sys::CollectionRef& clave) const {
  sys::Variant v;
  if (!booTieneValor(clave, &v)) return sys::Currency();
  if (const sys::Currency* c = v.Get<sys::Currency>()) return *c;
  if (const std::string* s = v.Get<std::string>()) {
    // A text that Parse rejects falls through to Numero and gets a second try as a double.
    if (std::optional<sys::Currency> c = sys::Currency::Parse(sys::Trim(*s), ',', '.')) return c;
  }
  std::optional<double> d = Numero(v);
  return d ? sys::CCur(*d) : std::nullopt;
}

void clsTextoIdioma::Add(std::string_view idioma, std::string_view texto) {
  textos_.Add(sys::Trim(texto), idioma);
}

std::string clsTextoIdioma::strTexto(std::string_view idioma) const {
  const std::string* t = textos_.Item(idioma);
  return t ? *t : std::string();
}

}  // namespace kestro_general
