#pragma once

// The data that travels with records: a value is a text or a collection of values, so that one
// type carries every data model of the engine ("MAC", "MAO", "MAP", "COL", the rows of a table,
// the field-value lists and the record descriptions). Keys compare ignoring case.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "relva/system/collection.h"

namespace kelt_records {

class clsDato;
using colDatos = relva::sys::Collection<clsDato>;
// Lists of texts: error lists, lines of printouts and of definition files.
using colTextos = relva::sys::Collection<std::string>;

class clsDato {
 public:
  clsDato() = default;
  clsDato(std::string texto) : texto_(std::move(texto)) {}
  clsDato(std::string_view texto) : texto_(texto) {}
  clsDato(const char* texto) : texto_(texto) {}
  clsDato(std::int32_t n) : texto_(std::to_string(n)) {}
  clsDato(bool b) : texto_(b ? "True" : "False"), booleano_(true), valor_(b) {}
  explicit clsDato(colDatos col);
  clsDato(const clsDato& o);
  clsDato& operator=(const clsDato& o);
  clsDato(clsDato&&) noexcept = default;
  clsDato& operator=(clsDato&&) noexcept = default;
  ~clsDato();

  bool booColeccion() const { return col_ != nullptr; }
  // The text ("" for a collection). A flag reads "True" or "False".
  const std::string& strTexto() const { return texto_; }
  // The collection, or nullptr for a text.
  colDatos* col() { return col_.get(); }
  const colDatos* col() const { return col_.get(); }
  // Makes the value the text given, reusing its storage.
  void strTexto(std::string_view texto) {
    texto_.assign(texto.data(), texto.size());
    col_.reset();
    booleano_ = false;
  }
  // A flag's value (items 10 and 11 of a field description); False for anything else.
  bool booValor() const { return booleano_ && valor_; }

 private:
  std::string texto_;
  std::unique_ptr<colDatos> col_;
  bool booleano_ = false;
  bool valor_ = false;
};

inline clsDato::clsDato(colDatos col) : col_(std::make_unique<colDatos>(std::move(col))) {}
inline clsDato::clsDato(const clsDato& o)
    : texto_(o.texto_), col_(o.col_ ? std::make_unique<colDatos>(*o.col_) : nullptr),
      booleano_(o.booleano_), valor_(o.valor_) {}
inline clsDato& clsDato::operator=(const clsDato& o) {
  if (this != &o) {
    texto_ = o.texto_;
    col_ = o.col_ ? std::make_unique<colDatos>(*o.col_) : nullptr;
    booleano_ = o.booleano_;
    valor_ = o.valor_;
  }
  return *this;
}
inline clsDato::~clsDato() = default;

// The text of item `ref` of a collection; nullptr when the item is missing or is a collection.
inline const std::string* TextoDe(const colDatos& c, const relva::sys::CollectionRef& ref) {
  const clsDato* d = c.Item(ref);
  return d && !d->booColeccion() ? &d->strTexto() : nullptr;
}
// The collection of item `ref`; nullptr when missing or a text.
inline const colDatos* ColeccionDe(const colDatos& c, const relva::sys::CollectionRef& ref) {
  const clsDato* d = c.Item(ref);
  return d ? d->col() : nullptr;
}
inline colDatos* ColeccionDe(colDatos& c, const relva::sys::CollectionRef& ref) {
  clsDato* d = c.Item(ref);
  return d ? d->col() : nullptr;
}

}  // namespace kelt_records
