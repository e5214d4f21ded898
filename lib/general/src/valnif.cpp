/*
 * Checks Spanish tax numbers of nine characters, as a person's number, an entity's number or
 * either. Asignar_Valor trims and uppercases the text, may fill it with zeros, and passes it to
 * Analizar, which checks the shape and computes the expected control characters. Validar then
 * compares these with the last character. The category getters read the first character that the
 * analysis left in primero_. With booDesconocido_ set, a number is accepted even when these checks
 * fail.
 */
#include "kestro_general/valnif.h"

#include <cstring>

#include "errores.h"
#include "texto.h"

namespace kestro_general {

namespace {
// The first characters a person's number may have; the 0 stands for any digit.
constexpr char kLetrasPersona[] = "0KLXTMW";
// W is also in the person list. Analizar tries the person first, so through strValor a well-formed
// W number is a person, and only strValorCIF makes it an entity.
constexpr char kLetrasEntidad[] = "ABCDEFGHNPQSW";
constexpr char kLetrasNif[] = "TRWAGMYFPDXBNJZSQVHLCKE";  // remainder 0 gives T
constexpr char kLetrasCif[] = "JABCDEFGHI";

// The text as 9 characters, each a plain ASCII byte or 0x80 for any other character.
struct Nueve {
  char c[9];
};

// The character count, and when it is 9, the characters.
std::size_t Leer(std::string_view s, Nueve& out) {
  std::size_t n = 0;
  for (unsigned char b : s) {
    if ((b & 0xC0) == 0x80) continue;
    if (n < 9) out.c[n] = b < 0x80 ? static_cast<char>(b) : static_cast<char>(0x80);
    ++n;
  }
  return n;
}

void Informe(std::string_view paso, detail::clsValidacion& estado) {
  detail::InfoError e = detail::ErrorActual();
  detail::InformeValidador(e, std::string("[ValNif] ").append(paso));
  // Keeps the number of the caught error itself rather than one fixed code.
  estado.intError(e.numero);
}
}  // namespace

clsValNIF::clsValNIF() = default;
clsValNIF::~clsValNIF() = default;

// Both the kind and the first character must match, because W exists on both sides.
bool clsValNIF::Categoria(bool persona, char primero) const {
  if (persona ? !booPF() : !booPJ()) return false;
  return primeroPersona_ == persona && primero_ == primero;
}

bool clsValNIF::booPFNormal() const { return Categoria(true, '0'); }
bool clsValNIF::booPFMenorDeEdad() const { return Categoria(true, 'K'); }
bool clsValNIF::booPFResidenteEnExtranjero() const { return Categoria(true, 'L'); }
bool clsValNIF::booPFExtranjeroConNie() const { return Categoria(true, 'X'); }
bool clsValNIF::booPFExtranjeroConNieNoResidente() const { return Categoria(true, 'M'); }
bool clsValNIF::booPFExtranjeroSinNie() const { return Categoria(true, 'T'); }
bool clsValNIF::booPFProvisionalQrm() const { return Categoria(true, 'W'); }
bool clsValNIF::booPJSociedadAnonima() const { return Categoria(false, 'A'); }
bool clsValNIF::booPJSociedadLimitada() const { return Categoria(false, 'B'); }
bool clsValNIF::booPJSociedadColectiva() const { return Categoria(false, 'C'); }
bool clsValNIF::booPJSociedadComanditaria() const { return Categoria(false, 'D'); }
bool clsValNIF::booPJComunidadDeBienes() const { return Categoria(false, 'E'); }
bool clsValNIF::booPJSociedadCooperativa() const { return Categoria(false, 'F'); }
bool clsValNIF::booPJAsociacion() const { return Categoria(false, 'G'); }
bool clsValNIF::booPJComunidadDePropietarios() const { return Categoria(false, 'H'); }
bool clsValNIF::booPJEntidadNoResidente() const { return Categoria(false, 'N'); }
bool clsValNIF::booPJCorporacionLocal() const { return Categoria(false, 'P'); }
bool clsValNIF::booPJOrganismoAutonomo() const { return Categoria(false, 'Q'); }
bool clsValNIF::booPJOrganoDeLaAdministracion() const { return Categoria(false, 'S'); }
bool clsValNIF::booPJOrganismoEstatalLocal() const {
  return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}
bool clsValNIF::booPJProvisionalQrm() const { return Categoria(false, 'W'); }

std::string clsValNIF::strLetra_Control() const {
  if (!estado_.booFormato_Correcto() || !letraControl_) return {};
  return std::string(1, letraControl_);
}

std::string clsValNIF::strDigito_Control() const {
  // Zero means there is no control digit, as for persons and for entities starting with N.
  if (!estado_.booFormato_Correcto() || !digitoControl_) return {};
  return std::string(1, digitoControl_);
}

void clsValNIF::booDesconocido(bool b) {
  if (b == booDesconocido_) return;
  booDesconocido_ = b;
  if (estado_.booValor_Iniciado()) {
    estado_.booValor_Cambiado(true);
    std::string guardado = estado_.strValorGuardado();
    Asignar_Valor(guardado, Tipo::Ambos);
  }
}

void clsValNIF::strValor(std::string_view t) { Asignar_Valor(t, Tipo::Ambos); }
void clsValNIF::strValorNIF(std::string_view t) { Asignar_Valor(t, Tipo::Persona); }
void clsValNIF::strValorCIF(std::string_view t) { Asignar_Valor(t, Tipo::Entidad); }

// Names are matched exactly, including case. An unknown name gives nullopt, which differs from a
// property that is false or empty.
std::optional<relva::sys::Variant> clsValNIF::CallByName(std::string_view nombre) const {
  if (nombre == "booVal_Correcto") return relva::sys::Variant(booVal_Correcto());
  if (nombre == "booPF") return relva::sys::Variant(booPF());
  if (nombre == "booPJ") return relva::sys::Variant(booPJ());
  if (nombre == "strValor") return relva::sys::Variant(strValor());
  return std::nullopt;
}

void clsValNIF::Asignar_Valor(std::string_view t, Tipo k) {
  try {
    std::string s = detail::RecortadoMayusculas(t);
    std::size_t n = detail::Caracteres(s);
    // Texts of nine or more characters are left alone. The lower bound also keeps front() and
    // back() off an empty string.
    if (!booDesconocido_ && booAutoFormato_ && n >= 1 && n <= 8) {
      bool empiezaDigito = detail::EsDigito(s.front());
      bool acabaDigito = detail::EsDigito(s.back());
      if (empiezaDigito) {
        // A text ending in a digit lacks its control letter, so it is filled to eight places only:
        // "1234" becomes "00001234". With the letter it is filled to nine: "1234X" becomes
        // "00001234X".
        std::size_t hasta = acabaDigito ? 8 : 9;
        s.insert(0, hasta - n, '0');
      } else {
        // After a leading letter the zeros go behind it, so "B123" becomes "B00000123". The loop
        // steps over the remaining bytes of a multi-byte first character so that it is not split.
        std::size_t primero = 1;
        while (primero < s.size() && (static_cast<unsigned char>(s[primero]) & 0xC0) == 0x80)
          ++primero;
        s.insert(primero, 9 - n, '0');
      }
    }
    estado_.strValor(s);
    if (estado_.PorAnalizar()) {
      booPJ_ = booPF_ = false;
      // Control characters of an earlier number must go, since an analysis that fails may not
      // write new ones.
      letraControl_ = digitoControl_ = 0;
      if (Analizar(k)) Validar(k);
    }
    estado_.booValor_Cambiado(false);
  } catch (...) {
    Informe("Asignar_Valor", estado_);
  }
}

bool clsValNIF::Analizar(Tipo k) {
  try {
    if (!estado_.booValor_Iniciado()) return false;
    if (k == Tipo::Ambos) {
      if (AnalizarComoNif()) {
        estado_.booFormato_Correcto(true);
        booPF_ = true;
      } else if (AnalizarComoCif()) {
        // A well-formed entity number leaves no error of the person analysis behind.
        estado_.intError(0);
        estado_.booFormato_Correcto(true);
        booPJ_ = true;
      }
    } else if (k == Tipo::Persona) {
      if (AnalizarComoNif()) {
        estado_.booFormato_Correcto(true);
        booPF_ = true;
      }
    } else if (AnalizarComoCif()) {
      estado_.booFormato_Correcto(true);
      booPJ_ = true;
    }
    // An unknown number passes as well formed even when both analyses failed, so booPF_ and booPJ_
    // can both be false here.
    if (booDesconocido_) estado_.booFormato_Correcto(true);
    return estado_.booFormato_Correcto();
  } catch (...) {
    Informe("Analizar", estado_);
    return false;
  }
}

bool clsValNIF::AnalizarComoNif() {
  try {
    Nueve v;
    std::size_t n = Leer(estado_.strValorGuardado(), v);
    if (n > 9) return estado_.intError(1), false;
    if (n < 9) return estado_.intError(2), false;
    char primero = detail::EsDigito(v.c[0]) ? '0' : v.c[0];
    // strchr also finds the closing null of the list, so a null character has to be ruled out
    // first.
    const char* en = primero ? std::strchr(kLetrasPersona, primero) : nullptr;
    if (!en) return estado_.intError(4), false;
    primero_ = primero;
    primeroPersona_ = true;
    // A number starting with a digit uses eight digits; after a letter only the seven that follow
    // count, and the letter adds nothing.
    int desde = primero == '0' ? 0 : 1;
    std::uint32_t numero = 0;
    for (int i = desde; i < 8; ++i) {
      if (!detail::EsDigito(v.c[i])) return estado_.intError(5), false;
      numero = numero * 10 + static_cast<std::uint32_t>(v.c[i] - '0');
    }
    // Every number gets its letter, the number 1 (R) included.
    letraControl_ = kLetrasNif[numero % 23];
    return true;
  } catch (...) {
    Informe("AnalizarComoNif", estado_);
    return false;
  }
}

bool clsValNIF::AnalizarComoCif() {
  try {
    Nueve v;
    std::size_t n = Leer(estado_.strValorGuardado(), v);
    if (n > 9) return estado_.intError(1), false;
    if (n < 9) return estado_.intError(2), false;
    if (detail::EsDigito(v.c[0])) return estado_.intError(3), false;
    const char* en = v.c[0] ? std::strchr(kLetrasEntidad, v.c[0]) : nullptr;
    if (!en) return estado_.intError(4), false;
    primero_ = v.c[0];
    primeroPersona_ = false;
    int suma = 0;
    for (int i = 1; i < 8; ++i) {
      if (!detail::EsDigito(v.c[i])) return estado_.intError(5), false;
      int d = v.c[i] - '0';
      // Digits 1234567 give 2, 6, 1 and 5 for the doubled ones and 2, 4 and 6 for the others. The
      // sum is 26, so c is 4, the control digit is 4 and the letter is D.
      if (i % 2 == 1) {  // odd position of the group: doubled, digits added
        d *= 2;
        d = d / 10 + d % 10;
      }
      suma += d;
    }
    // The outer remainder turns 10 into 0 when the sum ends in 0.
    int c = (10 - suma % 10) % 10;
    digitoControl_ = v.c[0] == 'N' ? 0 : static_cast<char>('0' + c);
    letraControl_ = kLetrasCif[c];
    return true;
  } catch (...) {
    Informe("AnalizarComoCif", estado_);
    return false;
  }
}

void clsValNIF::Validar(Tipo k) {
  try {
    if (!estado_.booFormato_Correcto()) return;
    const std::string& s = estado_.strValorGuardado();
    // The last character; a multi-byte one never matches a control character.
    char e = (static_cast<unsigned char>(s.back()) < 0x80) ? s.back() : 0;
    bool correcto = false;
    if ((k == Tipo::Ambos || k == Tipo::Persona) && booPF_) {
      correcto = letraControl_ && letraControl_ == e;
    }
    if ((k == Tipo::Ambos || k == Tipo::Entidad) && booPJ_) {
      // Entities starting with P, Q or S need the control letter; the others may carry the digit
      // or the letter. The test for null matters, because e is 0 for a multi-byte last character.
      // The category call depends on booPJ_, which Analizar has already set.
      if (digitoControl_ && digitoControl_ == e && !booPJOrganismoEstatalLocal()) correcto = true;
      if (letraControl_ && letraControl_ == e) correcto = true;
    }
    if (booDesconocido_) correcto = true;
    if (correcto) estado_.booValor_Correcto(true);
  } catch (...) {
    Informe("Validar", estado_);
  }
}

}  // namespace kestro_general
