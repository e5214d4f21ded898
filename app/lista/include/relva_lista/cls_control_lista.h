#pragma once

// One column of a list: a row of the definitions table DefGListas and the attributes the list
// control takes from it. Also the shapes the list control hands around: rows, element
// collections, sort orders and the column definitions of a list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "relva/database/value.h"
#include "relva/system/collection.h"
#include "relva/system/variant.h"

namespace relva {

// A record of the list's result: the field values keyed by field name, in field order, then
// "K_CLAVE", the record's 1-based position in the current order (no database key).
using FilaLista = sys::Collection<db::Value>;
// The selected record and its neighbours: values keyed by the columns' data names, Null values
// replaced by "" (text, date) or "0" (numbers), no "K_CLAVE".
using ElementoLista = sys::Collection<db::Value>;
// One entry of a sort order: "CAMPO" (a column's data name) then "TIPO_ORDEN" ("ASC" or "DESC").
using EntradaOrden = sys::Collection<std::string>;
// A sort order, first entry first. Held by reference: whoever is given it sees later changes.
using OrdenLista = sys::Collection<EntradaOrden>;
// Texts without keys (key-field names, labels, field names to total).
using ListaTextos = sys::Collection<std::string>;

inline constexpr const char* kClaveFila = "K_CLAVE";

// Type classes of a column.
enum TipoColumna : int { kTipoTexto = 0, kTipoNumerico = 1, kTipoFecha = 2, kTipoImporte = 3, kTipoPorcentaje = 4 };

class clsControlLista {
 public:
  // The definition row: values keyed by the table's column names (lookups ignore case).
  void colPropiedades(sys::Collection<db::Value> p_colPropiedades) { propiedades_ = std::move(p_colPropiedades); }
  // The raw value; nullptr when the row has no such column (an error for the caller).
  const db::Value* Propiedad(std::string_view p_strClave) const { return propiedades_.Item(p_strClave); }
  // The value as text, 32-bit, 16-bit, currency or double; "" or 0 for a missing column or a
  // Null value; nullopt when the value cannot be converted (an error for the caller).
  std::string strPropiedad(std::string_view p_strClave) const;
  std::optional<std::int32_t> lngPropiedad(std::string_view p_strClave) const;
  std::optional<std::int16_t> intPropiedad(std::string_view p_strClave) const;
  std::optional<sys::Currency> curPropiedad(std::string_view p_strClave) const;
  std::optional<double> dblPropiedad(std::string_view p_strClave) const;
  // The column is in the row (its value may be Null); its value is copied into p_varValor.
  bool booExiste(std::string_view p_strClave, db::Value* p_varValor = nullptr) const;
  // The column is in the row and its value is not Null.
  bool booTieneValor(std::string_view p_strClave, db::Value* p_varValor = nullptr) const;

  // Attributes, read by everyone and written by the list control as it reads the definitions.
  const std::string& strNombre() const { return nombre_; }
  void strNombre(std::string v) { nombre_ = std::move(v); }
  int intIndex() const { return index_; }
  void intIndex(int v) { index_ = v; }
  const std::string& strTabla() const { return tabla_; }
  void strTabla(std::string v) { tabla_ = std::move(v); }
  const std::string& strOrigenDato() const { return origen_; }
  void strOrigenDato(std::string v) { origen_ = std::move(v); }
  long lngAncho() const { return ancho_; }
  void lngAncho(long v) { ancho_ = v; }
  bool booFijo() const { return fijo_; }
  void booFijo(bool v) { fijo_ = v; }
  bool booIndice() const { return indice_; }
  void booIndice(bool v) { indice_ = v; }
  const std::string& strEtiqueta() const { return etiqueta_; }
  void strEtiqueta(std::string v) { etiqueta_ = std::move(v); }
  bool booCabecera() const { return cabecera_; }
  void booCabecera(bool v) { cabecera_ = v; }
  const std::string& strAlineacion() const { return alineacion_; }
  void strAlineacion(std::string v) { alineacion_ = std::move(v); }
  int intMaxLong() const { return maxLong_; }
  void intMaxLong(int v) { maxLong_ = v > 0 ? v : 0; }
  const std::string& strTipoDato() const { return tipo_; }
  void strTipoDato(std::string v) { tipo_ = std::move(v); }
  bool booEsClave() const { return clave_; }
  void booEsClave(bool v) { clave_ = v; }

  // Type predicates over strTipoDato, compared exactly.
  bool booTexto() const;
  bool booNumerico() const;
  bool booNumericoEntero() const;
  bool booNumericoNum() const;
  bool booNumericoLng() const;
  bool booNumericoCur() const;
  bool booNumericoDecimal() const;
  bool booNumericoDoble() const;
  bool booImporte() const;
  // Any code of exactly three characters that begins with "PR"; its last character is the
  // number of decimals shown.
  bool booPorcentaje() const;
  bool booFecha() const;
  bool booBooleano() const;
  // The type class: date, amount, percentage, numeric, else text (booleans included).
  TipoColumna Tipo() const;

  // Appends one entry {CAMPO, TIPO_ORDEN} to the order. False (after the box "Establecer
  // Orden") when it cannot.
  static bool booEstablecerOrden(const std::string& p_strCampo, OrdenLista& p_colOrden,
                                 const std::string& p_strTipoOrden);

 private:
  sys::Collection<db::Value> propiedades_;
  std::string nombre_, tabla_, origen_, etiqueta_, alineacion_, tipo_;
  int index_ = 0;
  long ancho_ = 0;
  int maxLong_ = 0;
  bool fijo_ = false, indice_ = false, cabecera_ = false, clave_ = false;
};

// The column definitions of a list in column order, keyed by strOrigenDato (a definition with
// a blank data name has no key).
using DefinicionLista = sys::Collection<std::shared_ptr<clsControlLista>>;

// Blank: empty or only blanks.
bool booCadenaVacia(std::string_view s);

// The text a cell shows for a value of the result when no picture applies: Null and empty give
// "", integers their digits, reals in Spanish form ("12,5"), texts as they are.
std::string strTextoValor(const db::Value& v);

// The text of a value of a column of that type class: dates of the database ("YYYY-MM-DD", with
// or without a time) in the Spanish short form ("dd/mm/yyyy"), as a date field shows; the rest
// as strTextoValor gives it.
std::string strTextoCampo(const db::Value& v, int tipo);

// A number written as the database writes it (blanks around, optional sign, digits, optionally
// "." and digits): an integer when it has no decimal point and fits, else a real; nullopt for
// anything else.
std::optional<db::Value> ValorNumeroTexto(std::string_view texto);

// A value of the result as an amount: numbers and texts of numbers with "." as decimal point.
std::optional<sys::Currency> curValor(const db::Value& v);

// The grid's and the printout's pictures for amounts ("##,##0.00") and percentages
// ("##,##0." and the number of decimals that the type code's last character gives).
std::string strFormatoImporte(const db::Value& v);
std::string strFormatoPorcentaje(const db::Value& v, const std::string& p_strTipoDato);

}  // namespace relva
