#pragma once

// What the validation rules read through: the part of the object dictionary that reads a
// property of an object record and asks about a property's definition. The dictionary of the
// object library answers these members under the same names; AdaptadorGestorObjetos wraps it
// (or any class with these members) without a copy. Definitions do not change after the
// dictionary is loaded, so the rules keep what they learn of an object's properties.

#include <cstdint>
#include <string>
#include <string_view>

#include "relva/system/collection.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_rules {

using relva::sys::Collection;
using relva::sys::Currency;
using relva::sys::Variant;

// An object record (one typed value per property, keyed by property name) and an object set
// (records keyed by object name), as the object dictionary makes them.
using ValoresObjeto = Collection<Variant>;
using colObjetos = Collection<ValoresObjeto>;
// A code list: rows {"CODIGO", "DES_CAS", "DES_EUS"} keyed "K_" + code; the lists keyed by
// their upper-case name.
using FilaCodigo = Collection<std::string>;
using ListaCodigos = Collection<FilaCodigo>;
using colListas = Collection<ListaCodigos>;
using ListaTextos = Collection<std::string>;

class RELVA_EXPORT IGestorObjetos {
 public:
  virtual ~IGestorObjetos();
  // The value into a holder of the property's memory type ("STR", "LNG", "CUR"); a failure shows
  // the dictionary's box and leaves the holder as it was.
  virtual bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, std::string& p_valor,
                              const ValoresObjeto& p_Objeto) const = 0;
  virtual bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, std::int32_t& p_valor,
                              const ValoresObjeto& p_Objeto) const = 0;
  virtual bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, Currency& p_valor,
                              const ValoresObjeto& p_Objeto) const = 0;
  // The object's property names in definition order.
  virtual void ObtenerListaPropiedades(std::string_view p_strObjeto, ListaTextos& p_Lista) const = 0;
  // The property is mandatory and its value is empty.
  virtual bool booErrorDatoObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                       const ValoresObjeto& p_Objeto) const = 0;
  // The property is defined as mandatory.
  virtual bool booObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad) const = 0;
  virtual std::string strTipoDato(std::string_view p_strObjeto, std::string_view p_strPropiedad) const = 0;
  virtual std::int32_t lngNumero(std::string_view p_strObjeto, std::string_view p_strPropiedad) const = 0;
};

template <class G>
class AdaptadorGestorObjetos final : public IGestorObjetos {
 public:
  explicit AdaptadorGestorObjetos(const G& gestor) : g_(gestor) {}
  bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r) const override {
    return g_.RecuperarValor(o, p, v, r);
  }
  bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r) const override {
    return g_.RecuperarValor(o, p, v, r);
  }
  bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r) const override {
    return g_.RecuperarValor(o, p, v, r);
  }
  void ObtenerListaPropiedades(std::string_view o, ListaTextos& l) const override { g_.ObtenerListaPropiedades(o, l); }
  bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r) const override {
    return g_.booErrorDatoObligatorio(o, p, r);
  }
  // The dictionary answers it, or the object's definition does.
  bool booObligatorio(std::string_view o, std::string_view p) const override {
    if constexpr (requires { g_.booObligatorio(o, p); }) {
      return g_.booObligatorio(o, p);
    } else {
      const auto* d = g_.Definicion(o);
      return d && d->booObligatorio(p);
    }
  }
  std::string strTipoDato(std::string_view o, std::string_view p) const override { return g_.strTipoDato(o, p); }
  std::int32_t lngNumero(std::string_view o, std::string_view p) const override { return g_.lngNumero(o, p); }

 private:
  const G& g_;
};

}  // namespace kelt_rules
