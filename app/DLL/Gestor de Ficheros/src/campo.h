#pragma once

// One fixed-width field of a record format: its definition, its place in a record, the file
// text of a value, and its part in building, splitting and verifying records.

#include <cstdint>
#include <string>
#include <string_view>

#include "comun.h"

namespace kelt_records {

class clsInformeErrores;

enum class Clase { TXT, NUM, NUMSIGNO, DEC3, DEC3SIN, CENT, CENTSIGNO, CENT3, CENT3SIGNO };

class ClsCampo {
 public:
  // Definition data: the columns of a definition line by position (1-based, column 1 the
  // format), or a properties collection keyed "CPO_..." when `conClave`.
  void AsignarPropiedades(const colDatos& datos, bool conClave);

  bool booAgregar_LngIni_Campos(bool enTabla, std::int32_t& inicial, std::int32_t longitudFila);
  std::int32_t lngPosicionInicial(std::int32_t fila) const { return enTabla_ ? PosicionEnTabla(fila) : inicio_; }
  std::int32_t lngPosicionFinal(std::int32_t fila) const;

  bool booObligatorio() const { return obligatorio_; }
  bool booDefineTipo() const { return defineTipo_; }
  const std::string& strNombreCampo() const { return nombre_; }
  const std::string& strTipoCampo() const { return tipo_; }
  const std::string& strTipoVisor() const { return visor_; }
  std::int16_t intLongCampo() const { return longitud_; }
  std::int32_t lngLongRealCampo() const { return longReal_; }
  const std::string& strCampoCiego() const { return ciego_; }
  const std::string& strCampoDescripcion() const { return descripcion_; }
  const std::string& strObjeto() const { return objeto_; }
  const std::string& strPropiedad() const { return propiedad_; }
  std::int32_t lngContador() const { return contador_; }
  const std::string& strClaveMAC() const { return claveMac_; }
  bool booEnTabla() const { return enTabla_; }
  // The bytes of a value's file text in ASCII: prefix, width, suffix.
  std::size_t AnchoFichero() const {
    return prefijo_.size() + (longitud_ > 0 ? static_cast<std::size_t>(longitud_) : 0) + sufijo_.size();
  }

  static void ObtenerListaTipos(colDatos& lista);
  bool booValidarCampo(const colDatos& props, colDatos& errores) const;
  void ObtenerColPropiedades(colDatos& props) const;
  bool booFicheroFormato(const std::string& formato, const std::string& sep, colTextos& lineas) const;
  void ObtenerAtributosTipoVisor(colDatos& atributos) const;
  bool booImportable() const;

  // The class of the type; an unknown type shows its box and is a text.
  Clase strTipoFormateo() const;
  // A field of a known type whose class is a number (signed, with decimals or amounts too).
  bool booNumerico() const { return conocido_ && clase_ != Clase::TXT; }
  std::string_view strPrefijoTipo() const { return prefijo_; }
  std::string_view strSufijoTipo() const { return sufijo_; }
  std::string strValorDefecto() const;

  // The file text of a value: prefix, the value written by its class, suffix. A value the
  // class cannot take is reported and sets `rechazado`; the text then holds the fall-back.
  std::string strFormatearValor(std::string_view valor, bool& rechazado) const;
  std::string strValorFichero_ValDefect(bool& rechazado) const { return strFormatearValor(strValorDefecto(), rechazado); }
  // The same without a box: a default its field cannot take gives the refusal text.
  std::string TextoDefecto() const;
  std::string strValorFichero_PorContador(const colDatos& datos, bool& rechazado) const;
  // The same written over the blanks at `pos` of a record being built (see Sustituir), with the
  // value already found (nullptr: not in the data).
  void PorContadorEn(std::string& r, std::size_t& pos, const std::string* valor, const colDatos& datos,
                     bool& rechazado) const;
  // Appends the file text of a value; False when the value was refused (the fall-back appended).
  bool FormatearEn(std::string& out, std::string_view valor) const;
  // Writes it over the blanks at `pos`, the same way.
  bool ColocarEn(std::string& r, std::size_t& pos, std::string_view valor) const;
  std::string strValorFichero_PorObjetoyPropiedad(const colDatos& datos, bool& rechazado) const;
  std::string strValorFichero_Col(const colDatos& datos, std::int32_t indice, bool& rechazado) const;
  std::string strValorFichero_PorNombre(const colDatos& fila, bool& rechazado) const;

  // Inline: the record roads take every field of every record through it.
  std::string_view strExtraerValor(const VistaRegistro& reg, std::int32_t fila) const {
    std::int32_t i = lngPosicionInicial(fila);
    if (i <= 0) return {};
    return reg.Tramo(i, longReal_);
  }
  // Writes the value in place; False (record unchanged) when the value is refused or the
  // place cannot be found.
  bool BooAsignarValor(std::string& registro, std::string_view valor, std::int32_t fila) const;
  // Writes an already formatted text in place.
  bool booPonerTexto(std::string& registro, std::string_view texto, std::int32_t fila) const;

  bool booCargar_Maestro(const VistaRegistro& reg, std::int32_t fila, colDatos& maestro, Modelo modelo) const;
  bool booLlenarColeccion(const VistaRegistro& reg, std::int32_t fila, colDatos& datos) const;
  bool booFTO_CamposValoresCOL(const VistaRegistro& reg, std::int32_t fila, colDatos& datos) const;
  bool booVerificarRegistro(const VistaRegistro& reg, std::int32_t fila, colTextos& errores,
                            clsInformeErrores* informe) const;
  // True when the record surely passes the field outside a table: a known type with no prefix
  // or suffix, whose value is there when it must be and, in a whole number, digits only. False
  // leaves it to booVerificarRegistro, which finds and tells what is wrong. Inline: the record
  // roads check every field of every record.
  bool booPasaComprobaciones(const VistaRegistro& reg) const {
    if (!conocido_ || !prefijo_.empty() || !sufijo_.empty()) return false;
    const std::string_view t = strExtraerValor(reg, 0);
    if (obligatorio_ && t.empty()) return false;
    switch (clase_) {
      case Clase::NUM: return booSoloDigitos(t);  // without prefix or suffix the value is the content
      case Clase::NUMSIGNO:
      case Clase::DEC3:
      case Clase::DEC3SIN: return false;
      default: return true;
    }
  }

  void PropiedadesGrid(colTextos& lista) const;
  std::string strResumenPropiedades() const;
  bool booLstbox_Maestro(colDatos& datos, colTextos& lst, std::string& objeto) const;
  void ObtenerInforme(std::int32_t fila, colTextos& lineas, std::int32_t numero) const;
  void ObtenerDatosCampo(std::int32_t numero, std::int32_t fila, colDatos& datos) const;

 private:
  std::int32_t PosicionEnTabla(std::int32_t fila) const;
  void FijarTipo();
  bool booComprobarObligatorio(std::string_view valor) const {
    return !(obligatorio_ && valor.empty());
  }
  // The file text of a value with no control characters (nor, in a text field, bytes outside
  // ASCII), exactly AnchoFichero() bytes written over blanks at `p`; False when the class
  // refuses it.
  bool EscribirFijo(char* p, std::string_view valor, Clase c) const;
  bool FormatearNumerico(std::string_view valor, bool signo, char* p) const;
  bool FormatearDecimal(std::string_view valor, int d, bool signo, bool implicito, char* p) const;
  std::string Recurso(Clase c) const;
  std::string CajaRechazo(Clase c, std::string_view valor) const;

  std::int32_t contador_ = 0;
  std::string claveMac_;
  std::string nombre_;
  std::string tipo_ = " ";
  std::int16_t longitud_ = 0;
  std::string ciego_;
  bool defineTipo_ = false;
  std::string descripcion_;
  bool obligatorio_ = false;
  std::string objeto_;
  std::string propiedad_;
  std::string visor_;

  std::int32_t inicio_ = 0;
  bool enTabla_ = false;
  std::int32_t longitudFila_ = 0;
  std::int32_t longReal_ = 0;
  std::string_view prefijo_;
  std::string_view sufijo_;
  Clase clase_ = Clase::TXT;
  bool conocido_ = false;
};

}  // namespace kelt_records
