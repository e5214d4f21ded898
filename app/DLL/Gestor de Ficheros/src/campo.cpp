/*
 * Describes one field of a fixed-width record and moves values between data collections and the
 * record's text. AsignarPropiedades loads the description and ends in FijarTipo, which derives the
 * class, prefix, suffix and full width the other methods rely on; booAgregar_LngIni_Campos then
 * gives the field its place. Values on their way out pass through EscribirFijo or, for unusual
 * text and refusals, FormatearEn, which shows a box and leaves a neutral filler so that the record
 * keeps its layout. On the way in, strExtraerValor cuts the field's text and the loading and
 * checking methods work on that piece.
 */
#include "campo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "informe.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

namespace {

// The prefix and suffix are literal text around the value in the file and are not counted in the
// field's declared length. Several names may share a class: "NUM" and "INE+" are both formatted as
// NUM and differ in what surrounds the digits.
struct Tipo {
  const char* nombre;
  const char* prefijo;
  const char* sufijo;
  Clase clase;
};

// In the order the type list gives them.
constexpr std::array<Tipo, 14> kTipos{{
    {"TXT", "", "", Clase::TXT},
    {"NUM", "", "", Clase::NUM},
    {"NUM+-", "", "", Clase::NUMSIGNO},
    {"DEC3+-", "", "", Clase::DEC3},
    {"DEC3", "", "", Clase::DEC3SIN},
    {"INE+", "*\\+", "#", Clase::NUM},
    {"NE+", "*@+", "#", Clase::NUM},
    {"NNE+", "*&+", "#", Clase::NUM},
    {"NE+-", "*@", "#", Clase::NUMSIGNO},
    {"NNE+-", "*&", "#", Clase::NUMSIGNO},
    {"CENT+-", "", "", Clase::CENTSIGNO},
    {"CENT", "", "", Clase::CENT},
    {"CENT3+-", "", "", Clase::CENT3SIGNO},
    {"CENT3", "", "", Clase::CENT3},
}};

// The comparison is exact, so "num" is not found; AsignarPropiedades upper-cases the type before
// it gets here. The pointer leads into the constant table and stays valid, and nullptr means an
// unknown type.
const Tipo* BuscarTipo(std::string_view tipo) {
  for (const Tipo& t : kTipos)
    if (tipo == t.nombre) return &t;
  return nullptr;
}

// The class of a type text; an unknown one shows its box and counts as a text.
Clase ClaseDeTipo(const std::string& tipo) {
  const Tipo* t = BuscarTipo(tipo);
  if (t) return t->clase;
  CajaSimple("Tipo de campo desconocido '" + tipo + "'");
  return Clase::TXT;
}

const std::string* Clave(const colDatos& d, const char* clave) { return TextoDe(d, clave); }

std::string Columna(const colDatos& d, int n) {
  const std::string* t = TextoDe(d, n);
  return t ? *t : std::string();
}

// Text that does not pass as a number gives nullopt rather than 0, so the caller can tell the two
// apart and keep the value it already has.
std::optional<std::int32_t> NumeroVB(std::string_view s) {
  if (!booEsNumeroVB(s)) return std::nullopt;
  return relva::sys::CLng(relva::sys::Val(s));
}

// Errors are themselves collections with the keys CAMPO and MENSAJE; booFicheroFormato reads the
// first one back by those names.
void AgregarErrorCampo(colDatos& errores, const char* clave, const std::string& mensaje) {
  colDatos e;
  e.Add(clsDato(clave), "CAMPO");
  e.Add(clsDato(mensaje), "MENSAJE");
  errores.Add(clsDato(std::move(e)));
}

}  // namespace

// ---------------------------------------------------------------- definition

void ClsCampo::AsignarPropiedades(const colDatos& datos, bool conClave) {
  // Two sources share this reader: by key, or by position when conClave is false. A missing key
  // shows a box and sets falta, and most properties then keep their former value; a missing
  // position just reads as "" and overwrites it.
  auto leer = [&](int col, const char* clave, bool& falta) -> std::string {
    if (!conClave) return Columna(datos, col);
    const std::string* t = Clave(datos, clave);
    if (!t) {
      falta = true;
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Asignar Propiedades");
      return {};
    }
    return *t;
  };
  // The reader sets falta but does not clear it, so it is reset before each property; otherwise
  // one missing key would make all later ones look missing.
  bool falta = false;
  // Cleared first, because text that is not a number leaves the counter untouched. Zero means "no
  // counter" throughout the class.
  contador_ = 0;
  std::string con = leer(2, "CPO_CON", falta);
  if (auto n = NumeroVB(con)) contador_ = *n;
  falta = false;
  std::string nom = leer(3, "CPO_NOM", falta);
  if (!falta) nombre_ = Mayusculas(nom);
  falta = false;
  std::string tip = leer(4, "CPO_TIP", falta);
  if (!falta) tipo_ = Mayusculas(tip);
  falta = false;
  std::string lon = leer(5, "CPO_LON", falta);
  if (booEsNumeroVB(lon)) {
    // The length changes only when the text is a number and CInt gives a result; otherwise the
    // former length stays.
    if (auto n = relva::sys::CInt(relva::sys::Val(lon))) longitud_ = *n;
  }
  falta = false;
  std::string cie = leer(6, "CPO_CIE", falta);
  if (!falta) ciego_ = Mayusculas(cie);
  falta = false;
  // The two flags do not look at falta: a missing key reads as "", which is not "S", and so turns
  // the flag off.
  defineTipo_ = Mayusculas(leer(7, "CPO_DEF", falta)) == "S";
  falta = false;
  std::string des = leer(8, "CPO_DES", falta);
  if (!falta) descripcion_ = des;
  falta = false;
  obligatorio_ = Mayusculas(leer(9, "CPO_OBL", falta)) == "S";
  falta = false;
  std::string obj = leer(10, "CPO_OBJ", falta);
  if (!falta) objeto_ = Mayusculas(obj);
  falta = false;
  std::string pro = leer(11, "CPO_PRO", falta);
  if (!falta) propiedad_ = Mayusculas(pro);
  falta = false;
  std::string vis = leer(12, "CPO_VIS", falta);
  if (!falta) visor_ = Mayusculas(vis);
  // Must come last, since it works from the type, length and counter just read.
  FijarTipo();
}

// Derives what depends on the type, length and counter, so it has to run again whenever one of
// them changes. An unknown type is treated as a text without prefix or suffix, and conocido_
// remembers it for the boxes shown later.
void ClsCampo::FijarTipo() {
  const Tipo* t = BuscarTipo(tipo_);
  conocido_ = t != nullptr;
  prefijo_ = t ? t->prefijo : "";
  sufijo_ = t ? t->sufijo : "";
  clase_ = t ? t->clase : Clase::TXT;
  // The width in the record, affixes included: a "NE+-" field of length 9 has the prefix "*@" and
  // the suffix "#", so it takes 9 + 2 + 1 = 12 characters.
  longReal_ = longitud_ + static_cast<std::int32_t>(prefijo_.size() + sufijo_.size());
  // The key under which the MAC model stores the value, such as "K_12" for counter 12. It is
  // written by booCargar_Maestro and looked up by strValorFichero_PorContador, so both depend on
  // this one spelling.
  claveMac_ = contador_ != 0 ? "K_" + std::to_string(contador_) : std::string();
}

// Shows the box again at each call for an unknown type, then still answers TXT. Callers that must
// stay quiet read clase_ directly.
Clase ClsCampo::strTipoFormateo() const {
  if (!conocido_) CajaSimple("Tipo de campo desconocido '" + tipo_ + "'");
  return clase_;
}

// Takes the running position as this field's start and moves it on by the full width: from 1, a
// field 12 wide leaves 13 for the next. The position advances even when the row length is refused,
// so the fields after it still get their places.
bool ClsCampo::booAgregar_LngIni_Campos(bool enTabla, std::int32_t& inicial, std::int32_t longitudFila) {
  bool ok = true;
  inicio_ = inicial;
  enTabla_ = enTabla;
  longitudFila_ = enTabla ? longitudFila : 0;
  if (enTabla && longitudFila == 0) {
    Caja("La longitud de la fila no puede ser 0 en un campo de una tabla.", "Establecer posiciones iniciales");
    ok = false;
  }
  inicial += longReal_;
  return ok;
}

// Rows count from 1, and row 1 lies at inicio_ itself. With inicio_ 11 and rows of 20 characters,
// row 3 starts at 11 + 2 * 20 = 51. A row of 0 or less shows a box and gives 0, which callers take
// as "no position".
std::int32_t ClsCampo::PosicionEnTabla(std::int32_t fila) const {
  if (fila <= 0) {
    Caja("Debe especificar el número de la fila del campo que desea recuperar.", "Posición Inicial");
    return 0;
  }
  // In 64 bits: a row far past the table lies past any record, where its end still fits.
  const std::int64_t lejos = INT32_MAX - (longReal_ > 0 ? longReal_ : 0);
  std::int64_t p = inicio_ + static_cast<std::int64_t>(fila - 1) * longitudFila_;
  return static_cast<std::int32_t>(p < lejos ? p : lejos);
}

// One past the last character: a start of 11 and a width of 12 give 23, while the listings print
// 22 as the last position. A start of 0 stays 0 instead of turning into a plausible end.
std::int32_t ClsCampo::lngPosicionFinal(std::int32_t fila) const {
  std::int32_t i = lngPosicionInicial(fila);
  return i == 0 ? 0 : i + longReal_;
}

void ClsCampo::ObtenerListaTipos(colDatos& lista) {
  lista.Clear();
  for (const Tipo& t : kTipos) lista.Add(clsDato(t.nombre));
}

// Checks the texts in props, not this object's own properties, so a description can be tested
// before it is assigned. It gathers the errors instead of stopping at the first and replaces what
// errores held.
bool ClsCampo::booValidarCampo(const colDatos& props, colDatos& errores) const {
  errores.Clear();
  auto texto = [&](const char* clave) {
    const std::string* t = Clave(props, clave);
    return t ? *t : std::string();
  };
  std::string con = texto("CPO_CON");
  std::string nom = texto("CPO_NOM");
  std::string tip = texto("CPO_TIP");
  std::string lon = texto("CPO_LON");
  std::string cie = Mayusculas(texto("CPO_CIE"));
  std::string pro = relva::sys::Trim(texto("CPO_PRO"));
  std::string obj = relva::sys::Trim(texto("CPO_OBJ"));

  std::string conM = Mayusculas(con);
  // Both marks stand for a field without a counter and are accepted as they are; the empty branch
  // keeps them from the digit check below.
  if (conM == "-" || conM == "TAB") {
  } else if (conM.empty()) {
    AgregarErrorCampo(errores, "CPO_CON", "Falta Dato Obligatorio");
  } else if (!booSoloDigitos(con)) {
    AgregarErrorCampo(errores, "CPO_CON", "Dato No Numérico, Ni Guión");
  }
  if (nom.empty()) AgregarErrorCampo(errores, "CPO_NOM", "Falta Dato Obligatorio");
  // Object and property address a value together, so one without the other is an error, reported
  // on the one that is missing.
  if (!pro.empty() && obj.empty()) AgregarErrorCampo(errores, "CPO_OBJ", "Falta Dato Obligatorio");
  if (!obj.empty() && pro.empty()) AgregarErrorCampo(errores, "CPO_PRO", "Falta Dato Obligatorio");
  if (!BuscarTipo(tip)) AgregarErrorCampo(errores, "CPO_TIP", "No se encuentra el tipo del campo '" + tip + "'");
  // An unknown type has already been listed as an error; this also shows its box and lets the
  // length be checked by the rule for texts.
  Clase clase = ClaseDeTipo(tip);
  long ancho = 0;
  if (!booSoloDigitos(lon)) {
    AgregarErrorCampo(errores, "CPO_LON", "Dato no Numérico");
  } else {
    // Capped at nine digits so that std::stol cannot overflow where long has 32 bits: "1234567890"
    // counts as 999999999.
    ancho = lon.empty() ? 0 : (lon.size() > 9 ? 999999999L : std::stol(lon));
    if (clase == Clase::NUMSIGNO) {
      // The least is a sign and one digit. For DEC3 below it is 6, the size of "+0.000": sign,
      // digit, point and three decimals.
      if (ancho < 2) AgregarErrorCampo(errores, "CPO_LON", "La longitud del campo no puede ser inferior a 2");
    } else if (clase == Clase::DEC3) {
      if (ancho < 6) AgregarErrorCampo(errores, "CPO_LON", "La longitud del campo no puede ser inferior a 6");
    } else if (ancho == 0) {
      AgregarErrorCampo(errores, "CPO_LON", "La longitud de un campo no puede ser 0");
    }
  }
  // The blind value is judged only when everything else passed, because its check needs a known
  // type and a valid length. "FILLER" is a mark and not a value, so it is exempt. The CENT classes
  // and texts have only their length checked.
  if (errores.Empty() && !cie.empty() && cie != "FILLER") {
    bool mal = false;
    const char* msg = nullptr;
    switch (clase) {
      case Clase::NUM: mal = !booSoloDigitos(cie); msg = "Dato no Numérico"; break;
      case Clase::NUMSIGNO: mal = !booNumeroConSigno(cie); msg = "Dato no Numérico con signo"; break;
      case Clase::DEC3: mal = !booDecimalConSigno(cie, 3); msg = "Dato no Numérico con 3 decimales"; break;
      case Clase::DEC3SIN: mal = !booDecimalSinSigno(cie, 3); msg = "Dato no Numérico con 3 decimales"; break;
      default: break;
    }
    if (mal) AgregarErrorCampo(errores, "CPO_CIE", msg);
    // Counted in characters, as the field's length is; an accented letter takes more than one byte
    // but fills one place.
    if (static_cast<long>(Caracteres(cie)) > ancho)
      AgregarErrorCampo(errores, "CPO_CIE", "La longitud del valor ciego no puede superar la longitud del campo");
  }
  return errores.Empty();
}

void ClsCampo::ObtenerColPropiedades(colDatos& p) const {
  p.Clear();
  // Counter 0 goes out as "-", since booValidarCampo reports an empty counter as missing data.
  p.Add(clsDato(contador_ == 0 ? std::string("-") : std::to_string(contador_)), "CPO_CON");
  p.Add(clsDato(nombre_), "CPO_NOM");
  p.Add(clsDato(tipo_), "CPO_TIP");
  p.Add(clsDato(std::to_string(longitud_)), "CPO_LON");
  p.Add(clsDato(ciego_), "CPO_CIE");
  p.Add(clsDato(defineTipo_ ? "S" : ""), "CPO_DEF");
  p.Add(clsDato(descripcion_), "CPO_DES");
  p.Add(clsDato(obligatorio_ ? "S" : "N"), "CPO_OBL");
  p.Add(clsDato(propiedad_), "CPO_PRO");
  p.Add(clsDato(objeto_), "CPO_OBJ");
}

// Adds one line of a definition file, and adds nothing when it returns false. The properties are
// validated first through the same keyed form a caller would supply, and only the first error is
// shown.
bool ClsCampo::booFicheroFormato(const std::string& formato, const std::string& sep, colTextos& lineas) const {
  colDatos props, errores;
  ObtenerColPropiedades(props);
  if (!booValidarCampo(props, errores)) {
    const colDatos* e = ColeccionDe(errores, 1);
    std::string c = e && TextoDe(*e, "CAMPO") ? *TextoDe(*e, "CAMPO") : "";
    std::string m = e && TextoDe(*e, "MENSAJE") ? *TextoDe(*e, "MENSAJE") : "";
    Caja(c + " - " + m, "Campo");
    return false;
  }
  // A text holding the separator, or a counter wider than its column, would not read back.
  for (const std::string* t : {&formato, &nombre_, &ciego_, &descripcion_, &objeto_, &propiedad_, &visor_}) {
    // An empty separator has to be skipped: find("") succeeds at 0, so every text would seem to
    // contain it.
    if (!sep.empty() && t->find(sep) != std::string::npos) {
      Caja("El campo '" + nombre_ + "' contiene el separador '" + sep + "' en '" + *t + "'.", "Campo");
      return false;
    }
  }
  if (contador_ > 99999 || contador_ < 0) {
    Caja("El contador del campo '" + nombre_ + "' no cabe en su columna.", "Campo");
    return false;
  }
  std::string l;
  // The columns follow the positions AsignarPropiedades reads without keys: the format here is 1,
  // the counter 2, the name 3, and so on to the viewer attributes at 12. Adding or moving a column
  // means changing both places.
  l += " " + strAjustarTexto(5, formato, false) + sep;
  if (contador_ != 0) l += " " + strAjustarNumero(contador_, 5) + " " + sep;
  else l += "  " + strAjustarTexto(5, "-", false) + sep;
  l += " " + strAjustarTexto(32, nombre_, false) + sep;
  l += " " + strAjustarTexto(4, tipo_, false) + sep;
  l += " " + strAjustarNumero(longitud_, 5) + " " + sep;
  l += " " + strAjustarTexto(7, ciego_, false) + sep;
  l += " " + strAjustarTexto(2, defineTipo_ ? "S" : "", false) + sep;
  l += " " + strAjustarTexto(2, descripcion_, false) + " " + sep;
  l += " " + strAjustarTexto(2, obligatorio_ ? "S" : " ", false) + sep;
  l += " " + strAjustarTexto(2, objeto_, false) + " " + sep;
  l += " " + strAjustarTexto(2, propiedad_, false);
  // The viewer attributes are written back too, so that a saved file loads the same fields.
  if (!visor_.empty()) l += sep + " " + visor_;
  lineas.Add(std::move(l));
  return true;
}

// Splits the viewer text at its commas and adds each piece keyed by itself, so that booImportable
// can ask with Exists: "OCULTO, X" gives "OCULTO" and "X". Empty pieces are skipped, and a
// repeated one shows a box while the first stays. The collection is not cleared beforehand.
void ClsCampo::ObtenerAtributosTipoVisor(colDatos& atributos) const {
  std::size_t inicio = 0;
  // The start may equal the size, after a trailing comma or with an empty text; substr accepts
  // that and gives an empty piece.
  while (inicio <= visor_.size()) {
    std::size_t coma = visor_.find(',', inicio);
    std::string pieza = relva::sys::Trim(std::string_view(visor_).substr(
        inicio, coma == std::string::npos ? std::string::npos : coma - inicio));
    if (!pieza.empty()) {
      if (!atributos.Add(clsDato(pieza), pieza)) {
        Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey) + "\n" + nombre_ + "(" +
                 visor_ + "|" + pieza + ")",
             "Obtener Atributos Tipo Visor");
      }
    }
    if (coma == std::string::npos) break;
    inicio = coma + 1;
  }
}

// Any one of these marks keeps the field out. Keys ignore case, so "oculto" counts as well.
bool ClsCampo::booImportable() const {
  colDatos a;
  ObtenerAtributosTipoVisor(a);
  return !(a.Exists("FILLER") || a.Exists("OCULTO") || a.Exists("IMPORTACION_OCULTO"));
}

// ---------------------------------------------------------------- values

std::string ClsCampo::strValorDefecto() const {
  // A blind value takes precedence over the class default. The classes that fall through to ""
  // still come out well formed: FormatearNumerico is not used for the CENT classes, and
  // FormatearDecimal turns an empty text into zeros.
  if (!ciego_.empty() && ciego_ != "FILLER") return ciego_;
  switch (clase_) {
    case Clase::NUM: return "0";
    case Clase::NUMSIGNO: return "+0";
    case Clase::DEC3: return "+0.000";
    case Clase::DEC3SIN: return "0.000";
    default: return {};
  }
}

namespace {

// Takes off spaces alone; tabs and line ends are dealt with in FormatearEn. A text of nothing but
// spaces becomes empty.
[[gnu::always_inline]] inline std::string_view SinBlancos(std::string_view v) {
  std::size_t i = 0, n = v.size();
  while (i < n && v[i] == ' ') ++i;
  while (n > i && v[n - 1] == ' ') --n;
  return std::string_view(v.data() + i, n - i);
}

// An empty view may have no data at all, which memcpy must not be given.
[[gnu::always_inline]] inline void Poner(char* p, std::string_view s) {
  if (!s.empty()) std::memcpy(p, s.data(), s.size());
}

// Keeps the last character, so "007" gives "7" and "000" gives "0" instead of an empty text. An
// empty one stays empty.
[[gnu::always_inline]] inline std::string_view SinCerosIzquierda(std::string_view v) {
  std::size_t i = 0;
  while (i + 1 < v.size() && v[i] == '0') ++i;
  return std::string_view(v.data() + i, v.size() - i);
}

}  // namespace

// Both write exactly the field's width at `p` (the caller gives room), or nothing useful when
// the value is refused.
bool ClsCampo::FormatearNumerico(std::string_view valor, bool signo, char* p) const {
  std::size_t w = longitud_ > 0 ? static_cast<std::size_t>(longitud_) : 0;
  std::string_view v = SinBlancos(valor);
  // Unsigned: with a width of 5, "0042" loses its zeros and is written "00042". The zeros go first
  // so that they do not count against the width; a number still too long is refused, not cut.
  if (!signo) {
    if (!booSoloDigitos(v)) return false;
    v = SinCerosIzquierda(v);
    if (v.size() > w) return false;
    std::memset(p, '0', w - v.size());
    Poner(p + (w - v.size()), v);
    return true;
  }
  // Signed: the sign takes the first place and zeros go between it and the digits, so "-42" in a
  // width of 5 becomes "-0042". Without a sign "+" is written, and an empty value counts as 0.
  char s = '+';
  std::string_view dig;
  if (v.empty()) {
    dig = "0";
  } else if (v[0] == '+' || v[0] == '-') {
    s = v[0];
    dig = std::string_view(v.data() + 1, v.size() - 1);
  } else {
    dig = v;
  }
  if (dig.empty() || !booSoloDigitos(dig)) return false;
  dig = SinCerosIzquierda(dig);
  // The extra 1 is the sign's place. This also refuses a width of 0 or 1, so w - 1 - dig.size()
  // below cannot wrap around.
  if (dig.size() + 1 > w) return false;
  *p++ = s;
  std::memset(p, '0', w - 1 - dig.size());
  Poner(p + (w - 1 - dig.size()), dig);
  return true;
}

bool ClsCampo::FormatearDecimal(std::string_view v, int d, bool signo, bool implicito, char* p) const {
  // The room left for integer digits. DEC3 with a length of 10 leaves 10 - 3 - 1 - 1 = 5, so "1.5"
  // is written "+00001.500". With an implicit point no place is spent on it: CENT with a length of
  // 6 leaves 4, and "12.5" becomes "001250".
  long n = longReal_ - d - (implicito ? 0 : 1) - (signo ? 1 : 0);
  if (n < 0) return false;
  // Sign only first, one point, digits elsewhere; integer digits lose their leading zeros and
  // decimals their trailing ones.
  char s = 0;
  std::size_t i = 0;
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    s = v[0];
    i = 1;
  }
  std::size_t a = i;
  while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
  std::string_view ent(v.data() + a, i - a), dec;
  if (i < v.size()) {
    // After the integer digits only a point may follow, and after the decimals nothing. Blanks are
    // not trimmed here, so " 1.5" is refused.
    if (v[i] != '.') return false;
    std::size_t b = ++i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
    if (i != v.size()) return false;
    dec = std::string_view(v.data() + b, v.size() - b);
  }
  ent = SinCerosIzquierda(ent);
  while (dec.size() > 1 && dec.back() == '0') dec.remove_suffix(1);
  // Decimals that do not fit are refused, not rounded: with three decimals "1.5000" passes because
  // its trailing zeros are gone, while "1.2345" does not.
  if (static_cast<long>(dec.size()) > d || static_cast<long>(ent.size()) > n) return false;
  if (!signo) {
    // An unsigned field has no place for a minus, so a negative value is refused; a plus is
    // accepted and dropped.
    if (s == '-') return false;
    s = 0;
  } else if (s == 0) {
    s = '+';
  }
  // All the checks are behind this point, so a refused value leaves the memory at p untouched.
  if (s) *p++ = s;
  std::size_t ceros = static_cast<std::size_t>(n) - ent.size();
  std::memset(p, '0', ceros);
  p += ceros;
  Poner(p, ent);
  p += ent.size();
  if (!implicito) *p++ = '.';
  Poner(p, dec);
  std::memset(p + dec.size(), '0', static_cast<std::size_t>(d) - dec.size());
  return true;
}

// What a refused value leaves in the record, without prefix or suffix: blanks for a text and a
// zero of the right shape for a number, such as "+00000.000" for DEC3 with a length of 10 or
// "+000" for NUMSIGNO with 4. FormatearEn and TextoDefecto add the affixes.
std::string ClsCampo::Recurso(Clase c) const {
  std::size_t w = longitud_ > 0 ? static_cast<std::size_t>(longitud_) : 0;
  auto decimal = [&](int d, bool signo, bool implicito) {
    long n = longReal_ - d - (implicito ? 0 : 1) - (signo ? 1 : 0);
    std::string r = signo ? "+" : "";
    r.append(n > 0 ? static_cast<std::size_t>(n) : 0, '0');
    if (!implicito) r.push_back('.');
    r.append(static_cast<std::size_t>(d), '0');
    return r;
  };
  switch (c) {
    case Clase::TXT: return std::string(w, ' ');
    case Clase::NUM: return std::string(w, '0');
    case Clase::NUMSIGNO: return w ? "+" + std::string(w - 1, '0') : std::string();
    case Clase::DEC3: return decimal(3, true, false);
    case Clase::DEC3SIN: return decimal(3, false, false);
    case Clase::CENT: return decimal(2, false, true);
    case Clase::CENTSIGNO: return decimal(2, true, true);
    case Clase::CENT3: return decimal(3, false, true);
    case Clase::CENT3SIGNO: return decimal(3, true, true);
  }
  return std::string(w, ' ');
}

std::string ClsCampo::CajaRechazo(Clase c, std::string_view valor) const {
  std::string v(valor);
  switch (c) {
    case Clase::TXT: return "Intenta asignar un valor erróneo '" + v + "' en un campo numérico '" + nombre_ + "'";
    case Clase::NUM: return "Intenta asignar un valor no numérico '" + v + "' en un campo numérico '" + nombre_ + "'";
    case Clase::NUMSIGNO:
      return "Intenta asignar un valor no numérico con signo '" + v + "' en un campo numérico '" + nombre_ + "'";
    case Clase::DEC3:
    case Clase::DEC3SIN:
      return "Intenta asignar un valor no numérico con 3 decimales '" + v + "' en un campo numérico '" + nombre_ + "'";
    default: return "Intenta asignar un valor incorrecto '" + v + "' en el campo '" + nombre_ + "'";
  }
}

namespace {

// One pass, eight bytes at a time, for what a value rarely holds: control characters (tabs
// and line ends are removed) and bytes outside ASCII (the code page must hold them).
struct Contenido {
  bool controles = false;
  bool altos = false;
};

// Both flags are gathered over the whole text and tested once at the end, which keeps the loop
// free of branches.
Contenido Examinar(std::string_view s) {
  constexpr std::uint64_t unos = 0x0101010101010101ULL, topes = 0x8080808080808080ULL;
  std::uint64_t bajo = 0, alto = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    // Copied and not read through a cast pointer, because the text need not be aligned to eight
    // bytes.
    std::memcpy(&w, s.data() + i, 8);
    alto |= w;
    // The & ~w drops bytes from 0x80 up, which would otherwise pass for controls: 0xF0 - 0x20
    // keeps its top bit. A borrow can mark a neighbour wrongly, but only when a real control byte
    // lower in the word caused it, so the answer for the whole word is still right.
    bajo |= (w - unos * 0x20) & ~w;  // top bit where a byte below 0x80 is below 0x20
  }
  Contenido c;
  for (; i < s.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(s[i]);
    c.controles |= ch < 0x20;
    c.altos |= ch >= 0x80;
  }
  c.controles |= (bajo & topes) != 0;
  c.altos |= (alto & topes) != 0;
  return c;
}

}  // namespace

// Writes the field in place, so p must have room for AnchoFichero() bytes, and for a text those
// must already be blanks. The affixes go in before the value is judged; on false the caller has to
// replace the whole field.
bool ClsCampo::EscribirFijo(char* p, std::string_view valor, Clase c) const {
  std::size_t w = longitud_ > 0 ? static_cast<std::size_t>(longitud_) : 0;
  if (!prefijo_.empty()) {
    std::memcpy(p, prefijo_.data(), prefijo_.size());
    p += prefijo_.size();
  }
  // By now p is past the prefix, so the suffix begins right after the value's w bytes.
  if (!sufijo_.empty()) std::memcpy(p + w, sufijo_.data(), sufijo_.size());
  switch (c) {
    case Clase::TXT: {
      // Over blanks: only the text is written.
      std::string_view v = SinBlancos(valor);
      // Cuts by bytes, which matches the field's characters only for ASCII. Callers send other
      // texts through strAjustarTexto.
      Poner(p, std::string_view(v.data(), v.size() < w ? v.size() : w));
      return true;
    }
    case Clase::NUM: return FormatearNumerico(valor, false, p);
    case Clase::NUMSIGNO: return FormatearNumerico(valor, true, p);
    case Clase::DEC3: return FormatearDecimal(valor, 3, true, false, p);
    case Clase::DEC3SIN: return FormatearDecimal(valor, 3, false, false, p);
    case Clase::CENT: return FormatearDecimal(valor, 2, false, true, p);
    case Clase::CENTSIGNO: return FormatearDecimal(valor, 2, true, true, p);
    case Clase::CENT3: return FormatearDecimal(valor, 3, false, true, p);
    case Clase::CENT3SIGNO: return FormatearDecimal(valor, 3, true, true, p);
  }
  return false;
}

// Appends one whole field to out whether or not the value is accepted, so the fields after it keep
// their positions. The result says whether the caller's value is what was written.
bool ClsCampo::FormatearEn(std::string& out, std::string_view valorDado) const {
  std::string limpio;
  std::string_view valor = valorDado;
  Contenido contenido = Examinar(valor);
  if (contenido.controles && valor.find_first_of("\t\n\r") != std::string_view::npos) {
    // The cleaned copy lives in limpio because valor is only a view; it has to last until the box
    // at the end has quoted the value.
    limpio = SinControles(valorDado);
    valor = limpio;
  }
  Clase c = conocido_ ? clase_ : strTipoFormateo();
  std::size_t inicio = out.size();
  bool ok = true;
  if (c == Clase::TXT && contenido.altos) {
    // Characters outside ASCII take more than one byte here: the text is fitted by characters,
    // and one the file's code page cannot hold cannot be written.
    std::string_view v = SinBlancos(valor);
    // The encoded result is only tested and then dropped; the text added to out keeps its own
    // encoding.
    ok = static_cast<bool>(relva::sys::Encode(v, relva::sys::CodePage::Windows1252));
    if (ok) {
      out += prefijo_;
      out += strAjustarTexto(longitud_, v, true);
      out += sufijo_;
    }
  } else {
    // The blanks are needed as well as the room, since EscribirFijo writes a text without padding
    // it.
    out.resize(inicio + AnchoFichero(), ' ');
    ok = EscribirFijo(out.data() + inicio, valor, c);
  }
  if (!ok) {
    Caja(CajaRechazo(c, valor), "Formatear Valor Fichero");
    // Removes whatever the failed attempt left, affixes included, before the filler is built from
    // scratch.
    out.resize(inicio);
    out += prefijo_;
    out += Recurso(c);
    out += sufijo_;
  }
  return ok;
}

// The default as it stands in the file, formatted without showing a box: a blind value that does
// not fit its class is quietly replaced by the class filler.
std::string ClsCampo::TextoDefecto() const {
  std::string v = strValorDefecto();
  if (clase_ == Clase::TXT && Examinar(v).altos) return std::string(prefijo_) + strAjustarTexto(longitud_, v, true) + std::string(sufijo_);
  std::string r(AnchoFichero(), ' ');
  if (!EscribirFijo(r.data(), v, clase_)) r = std::string(prefijo_) + Recurso(clase_) + std::string(sufijo_);
  return r;
}

bool ClsCampo::ColocarEn(std::string& r, std::size_t& pos, std::string_view valor) const {
  // The usual value goes straight into its place; the rest (and every refusal, with its box)
  // takes the general road.
  // A number holding anything but digits, a sign and a point is refused here, so only a text
  // needs looking at first.
  std::size_t ancho = AnchoFichero();
  // The field must fit wholly inside r to be written in place. pos must not lie past the end,
  // because the subtraction is unsigned and would wrap to a huge room.
  if (conocido_ && ancho <= r.size() - pos) {
    bool sencillo = true;
    if (clase_ == Clase::TXT) {
      Contenido contenido = Examinar(valor);
      sencillo = !contenido.controles && !contenido.altos;
    }
    if (sencillo && EscribirFijo(r.data() + pos, valor, clase_)) {
      pos += ancho;
      return true;
    }
  }
  std::string texto;
  bool ok = FormatearEn(texto, valor);
  // Covers the field's whole width, and so also replaces any prefix or suffix that a refused
  // EscribirFijo had already written.
  Sustituir(r, pos, ancho, texto);
  return ok;
}

std::string ClsCampo::strFormatearValor(std::string_view valor, bool& rechazado) const {
  std::string r;
  // The flag is raised but not cleared, so one variable can gather the refusals of many fields;
  // the caller sets it to false at the start.
  if (!FormatearEn(r, valor)) rechazado = true;
  return r;
}

void ClsCampo::PorContadorEn(std::string& r, std::size_t& pos, const std::string* t, const colDatos& datos,
                             bool& rechazado) const {
  // A value found is written as it is, and a field without a counter gets its default; an
  // empty or missing value needs the long road for its boxes.
  if (t && (!t->empty() || !obligatorio_)) {
    if (!ColocarEn(r, pos, *t)) rechazado = true;
    return;
  }
  if (contador_ == 0) {
    if (!ColocarEn(r, pos, strValorDefecto())) rechazado = true;
    return;
  }
  Sustituir(r, pos, AnchoFichero(), strValorFichero_PorContador(datos, rechazado));
}

// A missing counter keeps the default, while a value found replaces it even when empty. Both a
// missing counter and an empty obligatory field are reported in boxes, but rechazado is raised
// only if the formatting itself fails.
std::string ClsCampo::strValorFichero_PorContador(const colDatos& datos, bool& rechazado) const {
  std::string valor = strValorDefecto();
  if (contador_ != 0) {
    bool fallo = false;
    const std::string* t = TextoDe(datos, claveMac_);
    if (t) valor = *t;
    else fallo = true;
    if (!booComprobarObligatorio(valor)) {
      Caja("El campo " + nombre_ + "es obligatorio. No tiene valor", "Carga Maestro");
      fallo = true;
    }
    if (fallo)
      Caja("No se encuentra el contador '" + std::to_string(contador_) + "' en el objeto '" + objeto_ + "'.",
           "Valor Fichero");
  }
  return strFormatearValor(valor, rechazado);
}

std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(const colDatos& datos, bool& rechazado) const {
  std::string valor = strValorDefecto();
  // The lookup is skipped only when both names are empty, and the default is then written. With
  // just one of them set, the search still takes place and reports what it does not find.
  if (!objeto_.empty() || !propiedad_.empty()) {
    bool fallo = false;
    // The data are nested here: the object's name leads to a collection, and the property's name
    // to a text inside it.
    const colDatos* obj = ColeccionDe(datos, objeto_);
    const std::string* t = obj ? TextoDe(*obj, propiedad_) : nullptr;
    if (t) {
      valor = *t;
    } else {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Valor Fichero");
      fallo = true;
    }
    if (!booComprobarObligatorio(valor)) {
      Caja("El campo " + nombre_ + "es obligatorio. No tiene valor", "Carga Maestro");
      fallo = true;
    }
    if (fallo)
      Caja("No se encuentra la propiedad '" + propiedad_ + "' en el objeto '" + objeto_ + "'.", "Valor Fichero");
  }
  return strFormatearValor(valor, rechazado);
}

std::string ClsCampo::strValorFichero_Col(const colDatos& datos, std::int32_t indice, bool& rechazado) const {
  std::string valor = strValorDefecto();
  // A position that is missing or holds a collection silently leaves the default, unlike the
  // lookups by name, which show a box.
  if (const std::string* t = TextoDe(datos, indice)) valor = *t;
  if (!booComprobarObligatorio(valor)) Caja("El campo " + nombre_ + "es obligatorio. No tiene valor", "Carga Maestro");
  return strFormatearValor(valor, rechazado);
}

std::string ClsCampo::strValorFichero_PorNombre(const colDatos& fila, bool& rechazado) const {
  std::string valor = strValorDefecto();
  bool fallo = false;
  // An empty row means there are no data at all, so the defaults are used without a complaint
  // about the name; an obligatory field is still checked.
  if (!fila.Empty()) {
    if (const std::string* t = TextoDe(fila, nombre_)) {
      valor = *t;
    } else {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Valor Fichero");
      fallo = true;
    }
  }
  if (!booComprobarObligatorio(valor)) {
    Caja("El campo " + nombre_ + "es obligatorio. No tiene valor", "Carga Maestro");
    fallo = true;
  }
  if (fallo)
    Caja("No se encuentra el Campo '" + nombre_ + "' en el objeto '" + objeto_ + "'.", "Valor Fichero");
  return strFormatearValor(valor, rechazado);
}

// Puts a ready-made text over the field. The text is not measured: one that is not longReal_
// characters long would shift everything behind it, so callers pass text that is already
// formatted.
bool ClsCampo::booPonerTexto(std::string& registro, std::string_view texto, std::int32_t fila) const {
  std::int32_t i = lngPosicionInicial(fila);
  if (i <= 0) return false;
  std::size_t largo = Caracteres(registro);
  // A record that ends before the field is first filled with blanks up to it.
  if (largo < static_cast<std::size_t>(i - 1)) registro.append(static_cast<std::size_t>(i - 1) - largo, ' ');
  // Field positions count characters and replace() counts bytes, so the view translates between
  // them. It is made after the blanks are appended, because they change the record it looks at.
  VistaRegistro v(registro);
  std::size_t a = v.Byte(static_cast<std::size_t>(i - 1));
  std::size_t b = v.Byte(static_cast<std::size_t>(i - 1 + longReal_));
  registro.replace(a, b - a, texto);
  return true;
}

bool ClsCampo::BooAsignarValor(std::string& registro, std::string_view valor, std::int32_t fila) const {
  // Tested before formatting, so a wrong row does not also bring up boxes about the value.
  if (lngPosicionInicial(fila) <= 0) return false;
  bool rechazado = false;
  std::string texto = strFormatearValor(valor, rechazado);
  // A refused value leaves the record as it was; the filler that strFormatearValor returned is
  // thrown away.
  if (rechazado) return false;
  return booPonerTexto(registro, texto, fila);
}

// ---------------------------------------------------------------- records into data

bool ClsCampo::booCargar_Maestro(const VistaRegistro& reg, std::int32_t fila, colDatos& maestro,
                                 Modelo modelo) const {
  // The model decides the shape: MAO nests property under object, MAP adds a list entry with
  // object, property and value, and MAC stores under the counter's key. A field without the
  // address its model needs is passed over and counts as success.
  std::string_view texto = strExtraerValor(reg, fila);
  auto duplicado = [] {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Carga Maestro");
    return false;
  };
  if (modelo == Modelo::MAO) {
    if (objeto_.empty() || propiedad_.empty()) return true;
    colDatos* obj = ColeccionDe(maestro, objeto_);
    if (!obj) {
      // The first field of an object creates its collection. If the name is already taken by a
      // text, ColeccionDe finds no collection and Add meets the duplicate, so past this point obj
      // is not null.
      if (!maestro.Add(clsDato(colDatos()), objeto_)) return duplicado();
      obj = ColeccionDe(maestro, objeto_);
    }
    if (!obj->Add(clsDato(texto), propiedad_)) return duplicado();
    return true;
  }
  if (modelo == Modelo::MAP) {
    if (objeto_.empty() || propiedad_.empty()) return true;
    colDatos e;
    e.Add(clsDato(objeto_), "OBJETO");
    e.Add(clsDato(propiedad_), "PROPIEDAD");
    e.Add(clsDato(texto), "VALOR");
    // Added without a key, so the same object and property may appear more than once, where MAO
    // would report a duplicate.
    maestro.Add(clsDato(std::move(e)));
    return true;
  }
  if (modelo == Modelo::MAC) {
    if (contador_ == 0) return true;
    if (!maestro.Add(clsDato(texto), claveMac_)) return duplicado();
  }
  return true;
}

bool ClsCampo::booLlenarColeccion(const VistaRegistro& reg, std::int32_t fila, colDatos& datos) const {
  std::string_view texto = strExtraerValor(reg, fila);
  if (!booComprobarObligatorio(texto)) {
    Caja("El campo " + nombre_ + "es obligatorio. No tiene valor", "Carga Maestro");
    return false;
  }
  // The value has no key and is known by its position alone, as strValorFichero_Col later reads
  // it; fields must therefore be loaded in a fixed order. On failure nothing is added.
  datos.Add(clsDato(texto));
  return true;
}

bool ClsCampo::booFTO_CamposValoresCOL(const VistaRegistro& reg, std::int32_t fila, colDatos& datos) const {
  std::string_view texto = strExtraerValor(reg, fila);
  // The row number is joined to the name to tell the rows of a table apart: field "X" in row 3
  // becomes "X3". Row 0 stands for a field outside a table and keeps the bare name.
  std::string nombre = fila != 0 ? nombre_ + std::to_string(fila) : nombre_;
  if (!booComprobarObligatorio(texto)) {
    Caja("El campo " + nombre_ + "es obligatorio. No tiene valor", "Carga Maestro Campos Valores");
    return false;
  }
  colDatos e;
  e.Add(clsDato(std::move(nombre)), "CAMPO");
  e.Add(clsDato(texto), "VALOR");
  datos.Add(clsDato(std::move(e)));
  return true;
}

// ---------------------------------------------------------------- verification

bool ClsCampo::booVerificarRegistro(const VistaRegistro& reg, std::int32_t fila, colTextos& errores,
                                    clsInformeErrores* informe) const {
  // Goes through all the checks even after a failure, so one pass lists everything wrong with the
  // field. Each finding goes to errores and, when a report is given, to it as a note: 1 for
  // missing data, 2 for wrong content, 3 for a wrong prefix or suffix.
  bool ok = true;
  std::string_view t = strExtraerValor(reg, fila);
  auto inicio = [&] { return std::to_string(lngPosicionInicial(fila)); };
  if (!booComprobarObligatorio(t)) {
    std::string texto = "El campo " + nombre_ + "es obligatorio." + " " + "No tiene valor.";
    errores.Add(texto);
    ok = false;
    if (informe) informe->AgregarNota(*this, fila, t, 1, "Falta dato obligatorio", "@");
  }
  std::string_view pre = prefijo_, suf = sufijo_;
  std::string_view cabeza, cola, contenido;
  // With ASCII alone, bytes and characters agree and the pieces are cut directly; the other branch
  // makes the same cuts by character. For "NE+-" with a length of 9, "*@+00000012#" splits into
  // "*@", "+00000012" and "#".
  if (reg.Ascii()) {
    std::size_t w = longitud_ > 0 ? static_cast<std::size_t>(longitud_) : 0;
    // The field may have been cut short by the end of the record, so each piece is limited to what
    // is there. An incomplete prefix or suffix then simply fails its comparison.
    cabeza = std::string_view(t.data(), std::min(pre.size(), t.size()));
    cola = suf.empty() ? std::string_view()
                       : (t.size() >= suf.size() ? std::string_view(t.data() + t.size() - suf.size(), suf.size()) : t);
    contenido = pre.size() < t.size() ? std::string_view(t.data() + pre.size(), std::min(w, t.size() - pre.size()))
                                      : std::string_view();
  } else {
    VistaRegistro vt(t);
    std::size_t largo = vt.Longitud();
    cabeza = vt.Tramo(1, static_cast<std::int64_t>(pre.size()));
    cola = largo >= suf.size() ? vt.Tramo(static_cast<std::int64_t>(largo - suf.size() + 1),
                                          static_cast<std::int64_t>(suf.size()))
                               : t;
    if (suf.empty()) cola = {};
    contenido = vt.Tramo(static_cast<std::int64_t>(pre.size() + 1), longitud_);
  }
  if (!pre.empty() && cabeza != pre) {
    errores.Add("El prefijo de campo no es correcto " + nombre_ + " " + inicio());
    ok = false;
    if (informe) informe->AgregarNota(*this, fila, contenido, 3, "El prefijo del campo no es correcto", "@");
  }
  if (!suf.empty() && cola != suf) {
    errores.Add("El sufijo de campo no es correcto " + nombre_ + " " + inicio());
    ok = false;
    if (informe) informe->AgregarNota(*this, fila, contenido, 3, "El sufijo del campo no es correcto", "@");
  }
  // The note is what marks the content as wrong. NUM adds its own error text and sets just the
  // note; the other cases set both and share the line after the switch.
  const char* error = nullptr;
  const char* nota = nullptr;
  switch (conocido_ ? clase_ : strTipoFormateo()) {
    case Clase::NUM:
      if (!booSoloDigitos(contenido)) {
        errores.Add("Contenido Alfanumerico en un Campo numérico " + nombre_ + " " + inicio());
        nota = "Contenido incorrecto en campo numérico";
      }
      break;
    case Clase::NUMSIGNO:
      if (!booNumeroConSigno(contenido)) {
        error = "Contenido Erroneo en un Campo numérico con signo";
        nota = "Contenido incorrecto en campo numérico con signo";
      }
      break;
    case Clase::DEC3:
      if (!booDecimalConSigno(contenido, 3)) {
        error = "Contenido Erroneo en un Campo numérico con 3 decimales";
        nota = "Contenido incorrecto en campo numérico con 3 decimales";
      }
      break;
    case Clase::DEC3SIN:
      if (!booDecimalSinSigno(contenido, 3)) {
        error = "Contenido Erroneo en un Campo numérico con 3 decimales";
        nota = "Contenido incorrecto en campo numérico con 3 decimales sin signo";
      }
      break;
    default: break;
  }
  if (error) errores.Add(std::string(error) + nombre_ + " " + inicio());
  if (nota) {
    ok = false;
    if (informe) informe->AgregarNota(*this, fila, contenido, 2, nota, "@");
  }
  return ok;
}

// ---------------------------------------------------------------- listings

void ClsCampo::PropiedadesGrid(colTextos& lista) const {
  // Tab-separated, in the same order as positions 2 to 12 of AsignarPropiedades, with "-" for a
  // field without a counter.
  std::string l = (contador_ == 0 ? std::string("-") : std::to_string(contador_)) + "\t" + nombre_ + "\t" + tipo_ +
                  "\t" + std::to_string(longitud_) + "\t" + ciego_ + "\t" + (defineTipo_ ? "S" : " ") + "\t" +
                  descripcion_ + "\t" + (obligatorio_ ? "S" : " ") + "\t" + objeto_ + "\t" + propiedad_ + "\t" +
                  visor_;
  lista.Add(std::move(l));
}

std::string ClsCampo::strResumenPropiedades() const {
  auto col = [](std::string_view v, int w) { return strAjustarTexto(w, v, true); };
  // No separators are written, so a reader finds the columns by their widths alone; the ten add up
  // to 99 characters.
  return col(std::to_string(contador_), 3) + col(nombre_, 18) + col(tipo_, 1) + col(" ", 1) +
         col(std::to_string(longitud_), 2) + col(std::to_string(contador_), 3) + col(ciego_, 6) +
         col(descripcion_, 32) + col(objeto_, 15) + col(propiedad_, 18);
}

bool ClsCampo::booLstbox_Maestro(colDatos& datos, colTextos& lst, std::string& objeto) const {
  if (objeto_.empty() || propiedad_.empty()) return true;
  // objeto carries the last heading from one call to the next, so a heading appears only when the
  // object changes. Fields have to come grouped by object, or headings repeat.
  if (objeto_ != objeto) {
    lst.Add(" ");
    lst.Add("    Objeto: " + objeto_);
    lst.Add(" ");
    objeto = objeto_;
  }
  if (datos.Empty()) {
    Caja("La colección esta incompleta ,faltan datos", "Carga de Listbox");
    return true;
  }
  colDatos* obj = ColeccionDe(datos, objeto_);
  const std::string* v = obj ? TextoDe(*obj, propiedad_) : nullptr;
  if (!v) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Carga de Listbox");
    return false;
  }
  lst.Add("    Propiedad  " + propiedad_ + " " + *v);
  // Listing uses the data up: the first item is removed, by position and not by name. That is the
  // property just listed when the fields come in the order in which they were loaded. Pass a copy
  // if the data are needed afterwards.
  obj->Remove(1);
  return true;
}

void ClsCampo::ObtenerInforme(std::int32_t fila, colTextos& lineas, std::int32_t numero) const {
  // The start and the last position are both printed inclusive: a field at 11 that is 12 wide
  // shows 11 and 22. The declared length printed next to them leaves out the affixes.
  std::int32_t i = lngPosicionInicial(fila);
  std::string l = strAjustarNumero(numero, 5) + " " + strAjustarNumero(i, 5) + " " +
                  strAjustarNumero(i + longReal_ - 1, 5) + " " + strAjustarNumero(longitud_, 5) + " " +
                  strAjustarNumero(contador_, 5) + " " + strAjustarTexto(5, tipo_, true) +
                  strAjustarTexto(10, strValorDefecto(), true) + strAjustarTexto(40, nombre_, true);
  lineas.Add(std::move(l));
}

void ClsCampo::ObtenerDatosCampo(std::int32_t numero, std::int32_t fila, colDatos& datos) const {
  std::int32_t i = lngPosicionInicial(fila);
  // Items are added without keys and read by position, so their order is part of the contract: new
  // ones belong at the end. The collection is not cleared, and whatever it already holds comes
  // first.
  datos.Add(clsDato(numero));
  datos.Add(clsDato(i));
  datos.Add(clsDato(i + longReal_ - 1));
  datos.Add(clsDato(static_cast<std::int32_t>(longitud_)));
  datos.Add(clsDato(tipo_));
  datos.Add(clsDato(strValorDefecto()));
  datos.Add(clsDato(nombre_));
  datos.Add(clsDato(descripcion_));
  // This flag and the next go in as booleans and not as "S" or "N", so that booValor can read them
  // back.
  datos.Add(clsDato(obligatorio_));
  datos.Add(clsDato(defineTipo_));
  datos.Add(clsDato(static_cast<std::int32_t>(longitud_)));
  datos.Add(clsDato(visor_));
}

}  // namespace kelt_records
