#pragma once

// What the validation rules read through: the part of the object dictionary that reads a
// property of an object record and asks about a property's definition. The dictionary of the
// object library answers these members under the same names; AdaptadorGestorObjetos wraps it
// (or any class with these members) without a copy. Definitions do not change after the
// dictionary is loaded, so the rules keep what they learn of an object's properties.

#include <cstdint>
#include <memory>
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

// One read site's memory of the property it reads record after record. What it holds is the
// dictionary's own; a dictionary other than the one that filled it starts it afresh.
class RanuraLectura {
 public:
  RanuraLectura() = default;
  // A copy starts empty: a memory belongs to its own site.
  RanuraLectura(const RanuraLectura&) {}
  RanuraLectura& operator=(const RanuraLectura& o) {
    if (this != &o) {
      contenido_.reset();
      dueno_ = clase_ = nullptr;
    }
    return *this;
  }
  RanuraLectura(RanuraLectura&&) noexcept = default;
  RanuraLectura& operator=(RanuraLectura&&) noexcept = default;

  template <class T>
  T& De(const void* dueno) {
    if (!contenido_ || dueno_ != dueno || clase_ != &Marca<T>::valor) {
      contenido_ = std::make_unique<Contenido<T>>();
      dueno_ = dueno;
      clase_ = &Marca<T>::valor;
    }
    return static_cast<Contenido<T>&>(*contenido_).valor;
  }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Contenido final : Base {
    T valor;
  };
  template <class T>
  struct Marca {
    static constexpr char valor = 0;
  };
  std::unique_ptr<Base> contenido_;
  const void* dueno_ = nullptr;
  const void* clase_ = nullptr;
};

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
  // The same through a read site's memory: same results, same boxes. A dictionary that keeps
  // no memory takes the plain road.
  virtual bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r,
                              RanuraLectura&) const {
    return RecuperarValor(o, p, v, r);
  }
  virtual bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r,
                              RanuraLectura&) const {
    return RecuperarValor(o, p, v, r);
  }
  virtual bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r,
                              RanuraLectura&) const {
    return RecuperarValor(o, p, v, r);
  }
  // The object's property names in definition order.
  virtual void ObtenerListaPropiedades(std::string_view p_strObjeto, ListaTextos& p_Lista) const = 0;
  // The property is mandatory and its value is empty.
  virtual bool booErrorDatoObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                       const ValoresObjeto& p_Objeto) const = 0;
  virtual bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r,
                                       RanuraLectura&) const {
    return booErrorDatoObligatorio(o, p, r);
  }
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
  bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r,
                      RanuraLectura& m) const override {
    return Leer(o, p, v, r, m);
  }
  bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r,
                      RanuraLectura& m) const override {
    return Leer(o, p, v, r, m);
  }
  bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r,
                      RanuraLectura& m) const override {
    return Leer(o, p, v, r, m);
  }
  void ObtenerListaPropiedades(std::string_view o, ListaTextos& l) const override { g_.ObtenerListaPropiedades(o, l); }
  bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r) const override {
    return g_.booErrorDatoObligatorio(o, p, r);
  }
  bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r,
                               RanuraLectura& m) const override {
    if constexpr (requires(typename G::Ranura& s) { g_.booErrorDatoObligatorio(o, p, r, s); }) {
      return g_.booErrorDatoObligatorio(o, p, r, m.template De<typename G::Ranura>(this));
    } else {
      return g_.booErrorDatoObligatorio(o, p, r);
    }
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
  // Through the dictionary's own memory where it has one.
  template <class T>
  bool Leer(std::string_view o, std::string_view p, T& v, const ValoresObjeto& r, RanuraLectura& m) const {
    if constexpr (requires(typename G::Ranura& s) { g_.RecuperarValor(o, p, v, r, s); }) {
      return g_.RecuperarValor(o, p, v, r, m.template De<typename G::Ranura>(this));
    } else {
      return g_.RecuperarValor(o, p, v, r);
    }
  }

  const G& g_;
};

}  // namespace kelt_rules
