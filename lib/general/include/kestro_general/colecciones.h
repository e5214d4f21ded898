#pragma once

// Keyed collections: clsColeccion (items with optional keys, the key at a position and the
// position of a key), clsColPropiedades (typed reads over a caller's collection of values, such
// as an object record) and clsTextoIdioma (one text per language code).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "relva/system/collection.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kestro_general {

template <class T = relva::sys::Variant>
class clsColeccion {
 public:
  using Coleccion = relva::sys::Collection<T>;

  // A blank key adds the item without a key; a key already present (case ignored) adds nothing.
  void Add(T p_varItem, std::string_view p_strClave = {}) {
    if (!items_) items_ = std::make_unique<Coleccion>();
    bool sinClave = p_strClave.find_first_not_of(' ') == std::string_view::npos;
    if (sinClave) items_->Add(std::move(p_varItem));
    else items_->Add(std::move(p_varItem), p_strClave);
  }
  // Removes by key or 1-based position; one that is not there changes nothing. Later items
  // move down one position, and their keys and positions follow.
  void Remove(const relva::sys::CollectionRef& p_varClave) {
    if (items_) items_->Remove(p_varClave);
  }
  // The item, or nullptr when the key or position is not there.
  T* Item(const relva::sys::CollectionRef& p_varClave) { return items_ ? items_->Item(p_varClave) : nullptr; }
  const T* Item(const relva::sys::CollectionRef& p_varClave) const {
    return items_ ? items_->Item(p_varClave) : nullptr;
  }
  // The key at a position; "" for an item without a key or a position that is not there.
  std::string strClave(std::int32_t p_lngIndice) const {
    if (!items_ || p_lngIndice < 1) return {};
    const std::string* k = items_->KeyAt(static_cast<std::size_t>(p_lngIndice));
    return k ? *k : std::string();
  }
  // The position of a key; 0 when it is not there.
  std::int32_t lngIndice(std::string_view p_strClave) const {
    if (!items_) return 0;
    std::optional<std::size_t> i = items_->IndexOf(p_strClave);
    return i ? static_cast<std::int32_t>(*i) : 0;
  }
  std::int32_t lngCount() const { return items_ ? static_cast<std::int32_t>(items_->Count()) : 0; }
  void Clear() { items_.reset(); }

  // NewEnum: iteration over the items in order.
  typename Coleccion::iterator begin() { return items_ ? items_->begin() : Vacia().begin(); }
  typename Coleccion::iterator end() { return items_ ? items_->end() : Vacia().end(); }

 private:
  static Coleccion& Vacia() {
    static Coleccion vacia;
    return vacia;
  }
  std::unique_ptr<Coleccion> items_;
};

class RELVA_EXPORT clsColPropiedades {
 public:
  using Coleccion = relva::sys::Collection<relva::sys::Variant>;

  // The caller's collection, shared, not copied; it must outlive the reads.
  void colPropiedades(const Coleccion* p_col) { col_ = p_col; }
  // The entry unchanged; nullptr for a key that is not there or without a collection.
  const relva::sys::Variant* Propiedad(const relva::sys::CollectionRef& p_varClave) const;
  // Typed reads: the entry converted when it has a value, else "" or 0. No value (nullopt) when
  // the entry cannot be converted (a text that is no number, a number out of range).
  std::string strPropiedad(const relva::sys::CollectionRef& p_varClave) const;
  std::optional<std::int32_t> lngPropiedad(const relva::sys::CollectionRef& p_varClave) const;
  std::optional<std::int16_t> intPropiedad(const relva::sys::CollectionRef& p_varClave) const;
  std::optional<relva::sys::Currency> curPropiedad(const relva::sys::CollectionRef& p_varClave) const;
  std::optional<double> dblPropiedad(const relva::sys::CollectionRef& p_varClave) const;
  // There is an entry for the key (copied into p_varValor when given).
  bool booExiste(const relva::sys::CollectionRef& p_varClave, relva::sys::Variant* p_varValor = nullptr) const;
  // There is an entry and it is neither empty nor null.
  bool booTieneValor(const relva::sys::CollectionRef& p_varClave, relva::sys::Variant* p_varValor = nullptr) const;

 private:
  const Coleccion* col_ = nullptr;
};

class RELVA_EXPORT clsTextoIdioma {
 public:
  // The text, trimmed, under the language code; a language that has a text keeps its first.
  void Add(std::string_view p_strIdioma, std::string_view p_strTexto);
  std::int16_t intCount() const { return static_cast<std::int16_t>(textos_.Count()); }
  // "" when the language has no text.
  std::string strTexto(std::string_view p_strIdioma) const;

 private:
  relva::sys::Collection<std::string> textos_;
};

}  // namespace kestro_general
