/*
 * Acts as a small run-time dictionary of object definitions and hands out value records that
 * follow them. Objects are defined first, then their typed properties with defaults;
 * booCrearObjeto copies those defaults into a record the caller owns. The typed accessors check
 * the object, the property and its declared type against the dictionary before they touch a
 * record. A record does not know which object it belongs to, so the caller names the object on
 * each access. Failures show message boxes and come back as false, an empty result or a null
 * pointer.
 */
#include "kelt_screens/cls_mini_ges_obj.h"

#include <optional>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

namespace sys = relva::sys;
using relva::forms::MsgBox;
using relva::forms::vbInformation;
using relva::forms::vbOKOnly;
using sys::Currency;
using sys::Variant;

namespace {

// Gives names one spelling for use as keys: ' lngIndex ' becomes 'LNGINDEX'. Definitions and
// records are both filed under this form.
std::string Nombre(const std::string& s) { return sys::UCase(sys::Trim(s)); }

// The failure box: the platform's error text under the operation's title.
void Fallo(int numero, const std::string& titulo) {
  MsgBox(sys::ErrorDescription(numero), vbInformation, titulo);
}
void Fallo(const sys::CollectionStatus& st, const std::string& titulo) { Fallo(st.Number(), titulo); }

void Aviso(const std::string& texto) { MsgBox(texto, vbInformation, ""); }
void Simple(const std::string& texto) { MsgBox(texto, vbOKOnly, ""); }

// A default handed over as text, in the property's type; the error number when it does not convert.
std::optional<Variant> Defecto(const std::string& tipo, const std::string& texto, int& error) {
  // A type mismatch is assumed at first; text that is numeric but still does not convert changes
  // it to an overflow. For a LNG, 'abc' gives the first and '99999999999' the second.
  error = sys::err::kTypeMismatch;
  std::string t = sys::Trim(texto);
  // Text keeps its outer blanks; the trimmed copy serves the other types only.
  if (tipo == "STR") return Variant(texto);
  if (tipo == "CUR") {
    // Empty text counts as zero, so a numeric property can be defined without a default.
    if (auto c = Currency::Parse(t.empty() ? "0" : t, ',', '.')) return Variant(*c);
    if (sys::IsNumeric(t)) error = sys::err::kOverflow;
    return std::nullopt;
  }
  if (tipo == "LNG") {
    if (auto l = sys::CLng(t.empty() ? std::string("0") : t)) return Variant(*l);
    if (sys::IsNumeric(t)) error = sys::err::kOverflow;
    return std::nullopt;
  }
  // "BOO"
  if (t.empty() || sys::EqualsNoCase(t, "False")) return Variant(false);
  // After the two words, a number is accepted too: '2' gives true and '0' false, while any other
  // text is a type mismatch. The caller has already limited the type to the four known ones, so
  // what reaches this point is BOO.
  if (sys::EqualsNoCase(t, "True")) return Variant(true);
  if (auto d = sys::CDbl(t)) return Variant(*d != 0);
  return std::nullopt;
}

// A stored value in the accessor's type.
template <class T>
std::optional<T> Convertir(const Variant& v);

// Defaults and values stored by the setters already have the declared type, so the first test
// answers for them. The later branches convert values that reached a record in another type, and
// an empty optional means no conversion exists.
template <>
std::optional<bool> Convertir<bool>(const Variant& v) {
  if (const bool* b = v.Get<bool>()) return *b;
  if (const std::string* s = v.Get<std::string>()) {
    if (sys::EqualsNoCase(sys::Trim(*s), "True")) return true;
    if (sys::EqualsNoCase(sys::Trim(*s), "False")) return false;
    if (auto d = sys::CDbl(*s)) return *d != 0;
    return std::nullopt;
  }
  if (auto d = v.AsDouble()) return *d != 0;
  return std::nullopt;
}

template <>
std::optional<std::string> Convertir<std::string>(const Variant& v) {
  if (const std::string* s = v.Get<std::string>()) return *s;
  return sys::CStr(v);
}

template <>
std::optional<std::int32_t> Convertir<std::int32_t>(const Variant& v) {
  if (const std::int32_t* l = v.Get<std::int32_t>()) return *l;
  // Currency is converted directly, not by way of a double as the remaining types are.
  if (const Currency* c = v.Get<Currency>()) return sys::CLng(*c);
  if (const std::string* s = v.Get<std::string>()) return sys::CLng(*s);
  if (auto d = v.AsDouble()) return sys::CLng(*d);
  return std::nullopt;
}

template <>
std::optional<Currency> Convertir<Currency>(const Variant& v) {
  if (const Currency* c = v.Get<Currency>()) return *c;
  if (const std::int32_t* l = v.Get<std::int32_t>()) return Currency::FromInteger(*l);
  // Uses the same separators as Defecto, so a text reads the same as a default and as a stored
  // value.
  if (const std::string* s = v.Get<std::string>()) return Currency::Parse(*s, ',', '.');
  if (auto d = v.AsDouble()) return Currency::FromDouble(*d);
  return std::nullopt;
}

}  // namespace

// Adds an object with no properties yet. If the collection refuses the key, the definition is
// dropped, the error is shown and the result is false.
bool clsMiniGesObj::booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                                     const std::string& p_strTabla) {
  DefinicionObjeto obj;
  obj.strNombre = Nombre(p_strNombre);
  obj.strDescripcion = p_strDescripcion;
  obj.strTabla = p_strTabla;
  // The key is copied before the move below, which may leave the name inside obj empty.
  std::string clave = obj.strNombre;
  sys::CollectionStatus st = colObjetos.Add(std::move(obj), clave);
  if (!st) {
    Fallo(st, "Agregar Objeto");
    return false;
  }
  return true;
}

// Checks the object, then the type, then the default, and stores nothing unless all three pass.
// The mandatory flag is only recorded; booCrearObjeto does not look at it.
bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion, const std::string& p_strTipo,
                                        bool p_booObligatorio, const std::string& p_strValorDefecto,
                                        const std::string& p_strCampoBD, const std::string& p_strSeparadorBD) {
  const char* titulo = "Agregar Propiedad";
  std::string objeto = Nombre(p_strObjeto), propiedad = Nombre(p_strPropiedad);
  DefinicionObjeto* obj = nullptr;
  sys::CollectionStatus st = colObjetos.Item(objeto, obj);
  if (!st) {
    Fallo(st, titulo);
    Aviso("Antes de agregar la propiedad '" + propiedad + "', debe crear el objeto '" + objeto + "'.");
    return false;
  }
  std::string tipo = Nombre(p_strTipo);
  if (tipo != "STR" && tipo != "CUR" && tipo != "LNG" && tipo != "BOO") {
    Aviso("La propiedad '" + propiedad + "' tiene un tipo desconocido: '" + tipo + "'.");
    return false;
  }
  int error = 0;
  // The default is converted once, at definition time, so a bad one is reported here and
  // booCrearObjeto has only to copy it.
  std::optional<Variant> defecto = Defecto(tipo, p_strValorDefecto, error);
  if (!defecto) {
    Fallo(error, titulo);
    return false;
  }
  DefinicionPropiedad prop;
  prop.strNombre = propiedad;
  prop.strDescripcion = sys::Trim(p_strDescripcion);
  prop.strTipo = tipo;
  prop.varVDef = std::move(*defecto);
  prop.booObligatorio = p_booObligatorio;
  // An empty field name falls back to the normalised property name, and an empty separator to a
  // single quote.
  prop.strCampoBD = p_strCampoBD.empty() ? propiedad : p_strCampoBD;
  prop.strSeparadorBD = p_strSeparadorBD.empty() ? "'" : p_strSeparadorBD;
  // The property goes into the object held by the collection, which obj points to, not into a
  // copy.
  st = obj->colPropiedades.Add(std::move(prop), propiedad);
  if (!st) {
    Fallo(st, titulo);
    return false;
  }
  return true;
}

bool clsMiniGesObj::booCrearObjeto(const std::string& p_strObjeto, ValoresObjeto& p_colValores) {
  std::string objeto = Nombre(p_strObjeto);
  // Cleared before the lookup, so the caller's earlier values are gone even when the object turns
  // out to be unknown.
  p_colValores.Clear();
  DefinicionObjeto* obj = nullptr;
  sys::CollectionStatus st = colObjetos.Item(objeto, obj);
  if (!st) {
    Fallo(st, "Crear Objeto");
    Aviso("No se encuentra la definición del objeto '" + objeto + "'");
    return false;
  }
  for (const DefinicionPropiedad& p : obj->colPropiedades) {
    // The loop variable is const, so the default is copied and the definition keeps it for the
    // next record. A record for OBJ1, for example, starts with LNGINDEX at -1 and
    // LNGPROPORCIONANCHO at 1.
    st = p_colValores.Add(p.varVDef, p.strNombre);
    if (!st) {
      Fallo(st, "Crear Objeto");
      return false;
    }
  }
  return true;
}

// Expects names already normalised, as Asignar and Leer pass them, and a type tag in upper case,
// since the tags are compared exactly. It checks the definition only and says nothing about
// whether a record holds the property.
bool clsMiniGesObj::booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                    const std::string& p_strTipo) {
  const char* titulo = "Tipo Correcto";
  DefinicionObjeto* obj = nullptr;
  sys::CollectionStatus st = colObjetos.Item(p_strObjeto, obj);
  if (!st) {
    Fallo(st, titulo);
    Simple("El objeto '" + p_strObjeto + "' no se encuentra definido.");
    return false;
  }
  DefinicionPropiedad* prop = nullptr;
  st = obj->colPropiedades.Item(p_strPropiedad, prop);
  if (!st) {
    Fallo(st, titulo);
    Simple("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' no se encuentra definida.");
    return false;
  }
  if (prop->strTipo != p_strTipo) {
    Simple("El tipo de la propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto + "' es '" + prop->strTipo +
           "' pretende utilizarla como '" + p_strTipo + "'");
    return false;
  }
  return true;
}

template <class T>
void clsMiniGesObj::Asignar(ValoresObjeto& valores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                            T valor, const char* tipo, const char* titulo) {
  std::string objeto = Nombre(p_strObjeto), propiedad = Nombre(p_strPropiedad);
  if (!booTipoCorrecto(objeto, propiedad, tipo)) return;
  // A value is replaced by removing it and adding it again under the same key. The removal doubles
  // as the test that the record has the property, so a record that booCrearObjeto never filled is
  // refused. The type check above comes first, so a wrong accessor leaves the old value in place.
  sys::CollectionStatus st = valores.Remove(propiedad);
  if (!st) {
    Fallo(st, titulo);
    Simple("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
    return;
  }
  valores.Add(Variant(std::move(valor)), propiedad);
}

// Every failure returns T's empty value (false, 0 or an empty text) after a message box, so the
// result alone does not tell a failure from a stored value of that kind.
template <class T>
T clsMiniGesObj::Leer(const ValoresObjeto& valores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const char* tipo, const char* titulo) {
  std::string objeto = Nombre(p_strObjeto), propiedad = Nombre(p_strPropiedad);
  if (!booTipoCorrecto(objeto, propiedad, tipo)) return T{};
  const Variant* v = valores.Item(propiedad);
  if (!v) {
    Fallo(sys::err::kInvalidCall, titulo);
    Simple("No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.");
    return T{};
  }
  std::optional<T> r = Convertir<T>(*v);
  if (!r) {
    Fallo(sys::err::kTypeMismatch, titulo);
    return T{};
  }
  return *r;
}

// The four overloads that take a value write, and the four without one read. Each pairs a C++ type
// with its tag, and the two must change together.
void clsMiniGesObj::booValor(ValoresObjeto& v, const std::string& o, const std::string& p, bool x) {
  Asignar<bool>(v, o, p, x, "BOO", "Property Let booValor");
}
void clsMiniGesObj::strValor(ValoresObjeto& v, const std::string& o, const std::string& p, const std::string& x) {
  Asignar<std::string>(v, o, p, x, "STR", "Property Let strValor");
}
void clsMiniGesObj::curValor(ValoresObjeto& v, const std::string& o, const std::string& p, Currency x) {
  Asignar<Currency>(v, o, p, x, "CUR", "Property Let curValor");
}
void clsMiniGesObj::lngValor(ValoresObjeto& v, const std::string& o, const std::string& p, std::int32_t x) {
  Asignar<std::int32_t>(v, o, p, x, "LNG", "Property Let lngValor");
}

bool clsMiniGesObj::booValor(const ValoresObjeto& v, const std::string& o, const std::string& p) {
  return Leer<bool>(v, o, p, "BOO", "Property get booValor");
}
std::string clsMiniGesObj::strValor(const ValoresObjeto& v, const std::string& o, const std::string& p) {
  return Leer<std::string>(v, o, p, "STR", "Property get strValor");
}
Currency clsMiniGesObj::curValor(const ValoresObjeto& v, const std::string& o, const std::string& p) {
  return Leer<Currency>(v, o, p, "CUR", "Property get curValor");
}
std::int32_t clsMiniGesObj::lngValor(const ValoresObjeto& v, const std::string& o, const std::string& p) {
  return Leer<std::int32_t>(v, o, p, "LNG", "Property get lngValor");
}

// An empty result is also what an object defined without a table gives; only the message box marks
// an unknown object.
std::string clsMiniGesObj::strObjetoTabla(const std::string& p_strObjeto) {
  DefinicionObjeto* obj = nullptr;
  sys::CollectionStatus st = colObjetos.Item(p_strObjeto, obj);
  if (!st) {
    Fallo(st, "Tabla del objeto");
    return {};
  }
  return obj->strTabla;
}

// Returns copies of the names, in normalised form, so the caller can change the list without
// touching the definitions. An unknown object gives an empty list after a message.
sys::Collection<std::string> clsMiniGesObj::colPropiedades(const std::string& p_strObjeto) {
  sys::Collection<std::string> nombres;
  DefinicionObjeto* obj = nullptr;
  sys::CollectionStatus st = colObjetos.Item(p_strObjeto, obj);
  if (!st) {
    Fallo(st, "Obtener colPropiedades");
    return nombres;
  }
  for (const DefinicionPropiedad& p : obj->colPropiedades) nombres.Add(p.strNombre);
  return nombres;
}

// The pointer leads into the dictionary, which keeps ownership. Null comes back only after the
// error has been shown under the given title, so the callers below just return an empty text.
const DefinicionPropiedad* clsMiniGesObj::Propiedad(const std::string& objeto, const std::string& propiedad,
                                                    const char* titulo) {
  DefinicionObjeto* obj = nullptr;
  sys::CollectionStatus st = colObjetos.Item(objeto, obj);
  if (!st) {
    Fallo(st, titulo);
    return nullptr;
  }
  DefinicionPropiedad* prop = nullptr;
  st = obj->colPropiedades.Item(propiedad, prop);
  if (!st) {
    Fallo(st, titulo);
    return nullptr;
  }
  return prop;
}

std::string clsMiniGesObj::strPropiedadDescripcion(const std::string& o, const std::string& p) {
  const DefinicionPropiedad* d = Propiedad(o, p, "Descripción de Propiedad");
  return d ? d->strDescripcion : std::string();
}
std::string clsMiniGesObj::strPropiedadCampoBD(const std::string& o, const std::string& p) {
  const DefinicionPropiedad* d = Propiedad(o, p, "Campo BD de Propiedad");
  return d ? d->strCampoBD : std::string();
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(const std::string& o, const std::string& p) {
  const DefinicionPropiedad* d = Propiedad(o, p, "Separador BD de Propiedad");
  return d ? d->strSeparadorBD : std::string();
}
// The answer is text so that it can take three forms: 'True', 'False', or empty when the property
// is not found.
std::string clsMiniGesObj::booPropiedadObligatorio(const std::string& o, const std::string& p) {
  const DefinicionPropiedad* d = Propiedad(o, p, "Obligatoriedad de la propiedad");
  if (!d) return {};
  return d->booObligatorio ? "True" : "False";
}
std::string clsMiniGesObj::strPropiedadTipo(const std::string& o, const std::string& p) {
  const DefinicionPropiedad* d = Propiedad(o, p, "Tipo de Propiedad");
  return d ? d->strTipo : std::string();
}

}  // namespace kelt_screens
