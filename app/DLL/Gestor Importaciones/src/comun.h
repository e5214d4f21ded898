#pragma once

// What the wizard's files share: running a statement with its failure shown under the
// operation's title, and the small text helpers of the messages.

#include <exception>
#include <string>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"

namespace kelt_import::detail {

inline void Caja(const std::string& texto, const std::string& titulo = {}) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// Runs one statement; an exception is the statement's run-time failure: shown in a box with the
// operation's title, and false.
template <class F>
bool Paso(const char* titulo, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), titulo);
  } catch (...) {
    Caja(relva::sys::ErrorDescription(0), titulo);
  }
  return false;
}

// The same without a box.
template <class F>
bool Callado(F&& f) {
  try {
    f();
    return true;
  } catch (...) {
  }
  return false;
}

// The text with "%1", "%2", ... replaced by the values given, in order.
inline std::string Sustituir(std::string texto, std::initializer_list<std::string> valores) {
  int n = 0;
  for (const std::string& v : valores) {
    const std::string marca = "%" + std::to_string(++n);
    for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + v.size()))
      texto.replace(p, marca.size(), v);
  }
  return texto;
}

}  // namespace kelt_import::detail
