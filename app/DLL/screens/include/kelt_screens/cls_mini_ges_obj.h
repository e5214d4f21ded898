#pragma once

// A small dictionary of objects defined in code: each object has a name, a description, a table
// name and an ordered list of typed properties ("STR", "LNG", "CUR", "BOO") with defaults. Value
// sets (one value per property, keyed by the property's name) are made from a definition and read
// and written only through accessors whose type must match the property's.
//
// Object and property names are put in upper case and trimmed by the adders, booCrearObjeto and
// the typed accessors; the other getters take them as given. Failures are shown in message boxes
// and answered with the failure value; nothing throws.
//
// Private to each library that holds the control manager; not exported.

#include <cstdint>
#include <string>

#include "relva/system/collection.h"
#include "relva/system/variant.h"

namespace kelt_screens {

// One value per property, keyed by the property's name (upper case), owned by the caller.
using ValoresObjeto = relva::sys::Collection<relva::sys::Variant>;

// A property definition (keys "PR_NOMBRE" .. "PR_VALORES_POSIBLES").
struct DefinicionPropiedad {
  std::string strNombre;             // upper case, trimmed
  std::string strDescripcion;        // trimmed
  std::string strTipo;               // "STR", "CUR", "LNG" or "BOO"
  relva::sys::Variant varVDef;       // the default, in the property's type
  bool booObligatorio = false;
  std::string strCampoBD;            // the property's name when none is given
  std::string strSeparadorBD;        // "'" when none is given
  relva::sys::Collection<relva::sys::Variant> colValoresPosibles;  // held, never filled
};

// An object definition (keys "OBJ_NOMBRE" .. "OBJ_PROPIEDADES").
struct DefinicionObjeto {
  std::string strNombre;  // upper case, trimmed
  std::string strDescripcion;
  std::string strTabla;
  relva::sys::Collection<DefinicionPropiedad> colPropiedades;  // keyed by property name
};

class clsMiniGesObj {
 public:
  // The object definitions, keyed by name, in the order of definition.
  relva::sys::Collection<DefinicionObjeto> colObjetos;

  // False for a name already defined.
  bool booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                        const std::string& p_strTabla);
  // False for an object not defined, an unknown type, a default that does not convert to the
  // type, or a property already defined. Empty defaults of "CUR" and "LNG" are 0, of "BOO" false.
  bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                           const std::string& p_strDescripcion, const std::string& p_strTipo,
                           bool p_booObligatorio, const std::string& p_strValorDefecto,
                           const std::string& p_strCampoBD, const std::string& p_strSeparadorBD);

  static std::string strTipoString() { return "STR"; }
  static std::string strTipoCurrency() { return "CUR"; }
  static std::string strTipoLong() { return "LNG"; }
  static std::string strTipoBoolean() { return "BOO"; }

  // Empties the value set and fills it with the object's defaults in the order of definition;
  // false (and the set left empty) for an object not defined.
  bool booCrearObjeto(const std::string& p_strObjeto, ValoresObjeto& p_colValores);

  // Typed sets: refused (the value set unchanged) when the property's type is another. A set
  // moves the value to the end of the value set's order.
  void booValor(ValoresObjeto& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                bool p_booValor);
  void strValor(ValoresObjeto& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                const std::string& p_strValor);
  void curValor(ValoresObjeto& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                relva::sys::Currency p_curValor);
  void lngValor(ValoresObjeto& p_colValores, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                std::int32_t p_lngValor);
  // Typed gets: the empty value of the type (false, "", 0) when the type differs or the value
  // set holds no value for the property.
  bool booValor(const ValoresObjeto& p_colValores, const std::string& p_strObjeto,
                const std::string& p_strPropiedad);
  std::string strValor(const ValoresObjeto& p_colValores, const std::string& p_strObjeto,
                       const std::string& p_strPropiedad);
  relva::sys::Currency curValor(const ValoresObjeto& p_colValores, const std::string& p_strObjeto,
                                const std::string& p_strPropiedad);
  std::int32_t lngValor(const ValoresObjeto& p_colValores, const std::string& p_strObjeto,
                        const std::string& p_strPropiedad);

  std::string strObjetoTabla(const std::string& p_strObjeto);
  // The property names in the order of definition, without keys; empty for an unknown object.
  relva::sys::Collection<std::string> colPropiedades(const std::string& p_strObjeto);
  std::string strPropiedadDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  std::string strPropiedadCampoBD(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  std::string strPropiedadSeparadorBD(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  // "True" or "False".
  std::string booPropiedadObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad);
  std::string strPropiedadTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad);

 private:
  bool booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                       const std::string& p_strTipo);
  template <class T>
  void Asignar(ValoresObjeto& valores, const std::string& objeto, const std::string& propiedad, T valor,
               const char* tipo, const char* titulo);
  template <class T>
  T Leer(const ValoresObjeto& valores, const std::string& objeto, const std::string& propiedad, const char* tipo,
         const char* titulo);
  const DefinicionPropiedad* Propiedad(const std::string& objeto, const std::string& propiedad,
                                       const char* titulo);
};

}  // namespace kelt_screens
