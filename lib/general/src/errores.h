#pragma once

// Run-time failures inside the library's operations and the report a validator shows for them.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace kestro_general::detail {

// A run-time error with its VB-style number, raised inside an operation and caught at its edge.
struct ErrorEjecucion : std::exception {
  ErrorEjecucion(int n, std::string d) : numero(n), descripcion(std::move(d)) {}
  const char* what() const noexcept override { return descripcion.c_str(); }
  int numero;
  std::string descripcion;
};

// Overflow (VB's error 6).
[[noreturn]] void Desbordamiento();

struct InfoError {
  std::int16_t numero = 0;
  std::string descripcion;
};

// Number and description of the exception being handled (call inside a catch block).
InfoError ErrorActual();

// The validator error report: "[n]:description" in a warning box titled with the operation.
// A failure to show it is ignored.
void InformeValidador(const InfoError& e, std::string_view titulo);

// An information box with the description alone (the VAT validator and the text splitter).
void InformeInformativo(const InfoError& e, std::string_view titulo);

}  // namespace kestro_general::detail
