#pragma once

// Spanish tax identification numbers: the NIF of a natural person (8 digits and a letter, or a
// K/L/M/T/W/X letter, 7 digits and a letter) and the CIF of an entity (a letter, 7 digits and a
// control digit or letter). Assign the text, then read the flags; one validator per check.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestro_general/detail/validacion.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT clsValNIF {
 public:
  clsValNIF();
  ~clsValNIF();
  clsValNIF(const clsValNIF&) = default;
  clsValNIF& operator=(const clsValNIF&) = default;

  // Categories of a well-formed number, by its first character.
  bool booPFNormal() const;                       // a digit
  bool booPFMenorDeEdad() const;                  // K
  bool booPFResidenteEnExtranjero() const;        // L
  bool booPFExtranjeroConNie() const;             // X
  bool booPFExtranjeroConNieNoResidente() const;  // M
  bool booPFExtranjeroSinNie() const;             // T
  bool booPFProvisionalQrm() const;               // W (person)
  bool booPJSociedadAnonima() const;              // A
  bool booPJSociedadLimitada() const;             // B
  bool booPJSociedadColectiva() const;            // C
  bool booPJSociedadComanditaria() const;         // D
  bool booPJComunidadDeBienes() const;            // E
  bool booPJSociedadCooperativa() const;          // F
  bool booPJAsociacion() const;                   // G
  bool booPJComunidadDePropietarios() const;      // H
  bool booPJEntidadNoResidente() const;           // N
  bool booPJCorporacionLocal() const;             // P
  bool booPJOrganismoAutonomo() const;            // Q
  bool booPJOrganoDeLaAdministracion() const;     // S
  bool booPJOrganismoEstatalLocal() const;        // P, Q or S
  bool booPJProvisionalQrm() const;               // W (entity)

  // When set, every non-empty text counts as well formed and correct.
  bool booDesconocido() const { return booDesconocido_; }
  void booDesconocido(bool b);

  // 0 none (also a well-formed text whose control character does not match), 1 more than 9
  // characters, 2 fewer than 9, 3 entity starting with a digit, 4 first character not of the
  // kind, 5 a non-digit in the digit group; other: the number of a run-time error.
  std::int16_t intError() const { return estado_.intError(); }
  // The analysed text, trimmed, upper case and (with booAutoFormato) zero-padded; "" when none.
  std::string strValor() const { return std::string(estado_.strValor()); }
  bool booVal_Correcto() const { return estado_.booValor_Correcto(); }

  // Complete short texts with zeros before the analysis.
  bool booAutoFormato() const { return booAutoFormato_; }
  void booAutoFormato(bool b) { booAutoFormato_ = b; }

  bool booPJ() const { return estado_.booFormato_Correcto() && booPJ_; }
  std::string strLetra_Control() const;
  std::string strDigito_Control() const;
  bool booPF() const { return estado_.booFormato_Correcto() && booPF_; }

  void strValor(std::string_view t);     // either kind
  void strValorNIF(std::string_view t);  // natural person only
  void strValorCIF(std::string_view t);  // entity only

  // The members callers reach by name: "booVal_Correcto", "booPF", "booPJ" (booleans) and
  // "strValor" (text). No value for any other name.
  std::optional<relva::sys::Variant> CallByName(std::string_view nombre) const;

 private:
  enum class Tipo { Ambos, Persona, Entidad };
  void Asignar_Valor(std::string_view t, Tipo k);
  bool Analizar(Tipo k);
  void Validar(Tipo k);
  bool AnalizarComoNif();
  bool AnalizarComoCif();
  bool Categoria(bool persona, char primero) const;

  detail::clsValidacion estado_;
  bool booAutoFormato_ = false;
  bool booDesconocido_ = false;
  bool booPJ_ = false;
  bool booPF_ = false;
  char letraControl_ = 0;   // 0 when none
  char digitoControl_ = 0;  // 0 when none
  char primero_ = 0;        // first character analysed ('0' for a digit), 0 before any
  bool primeroPersona_ = false;
};

}  // namespace kestro_general
