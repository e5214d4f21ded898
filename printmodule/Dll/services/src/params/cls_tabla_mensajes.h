#pragma once

// The message records of the print module, keyed "K_" + code + "_" + type (both trimmed and in
// upper case).

#include <string>

#include "relva/system/collection.h"

namespace kestro_printparams {

// The four fields of a line under "CODIGO", "TIPO", "DES_CAS" and "DES_EUS", as they stand.
using RegistroMensaje = relva::sys::Collection<std::string>;

class clsTablaMensajes {
 public:
  void Inicializar() { mensajes_.Clear(); }
  // False (the collection's error number in *error) when the key is taken.
  bool booAgregarMensaje(const std::string& p_strCodigo, const std::string& p_strTipo, RegistroMensaje p_Registro,
                         int* error = nullptr);
  // "DES_CAS" for the language "C", "DES_EUS" for "E", "" for any other; nullptr when there is no
  // such message.
  const std::string* strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                const std::string& p_strIdioma) const;
  static std::string strClaveMensaje(const std::string& p_strCodigo, const std::string& p_strTipo);

 private:
  relva::sys::Collection<RegistroMensaje> mensajes_;
};

}  // namespace kestro_printparams
