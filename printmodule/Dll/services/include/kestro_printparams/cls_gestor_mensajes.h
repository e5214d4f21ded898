#pragma once

// The print module's message table: MENSAJES.TXT, one message a line of exactly four "|" fields
// (code, type, Spanish text, Basque text), loaded once and then looked up by code, type and
// language. Code and type together identify a message ("301" and "MEN": key K_301_MEN).

#include <memory>
#include <string>

#include "relva_export.h"

namespace kestro_printparams {

class clsTablaMensajes;

class RELVA_EXPORT clsGestorMensajes {
 public:
  clsGestorMensajes();
  ~clsGestorMensajes();
  clsGestorMensajes(const clsGestorMensajes&) = delete;
  clsGestorMensajes& operator=(const clsGestorMensajes&) = delete;

  void strFicheroMensajes(const std::string& p_strFichero) { strFicheroMensajes_ = p_strFichero; }
  // Adds every line of the file to the table. False at the first line that is not a message
  // (fewer or more than four fields: a blank line too) or repeats one; the lines before stay.
  bool booCargarTabla();
  // The message's text, trimmed: Basque for the language "E" (trimmed, any case), Spanish for
  // any other. A message that is not in the table gives "" after a warning box.
  std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                         const std::string& p_strIdioma) const;

 private:
  std::string strFicheroMensajes_;
  std::unique_ptr<clsTablaMensajes> tabla_;
};

}  // namespace kestro_printparams
