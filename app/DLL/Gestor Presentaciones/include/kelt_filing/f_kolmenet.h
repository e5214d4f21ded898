#pragma once

// The online filing prompt: after an Internet run, offers to open the login page of the online
// filing service in the desktop's browser, reminds the user that filing requires being
// registered with it, and offers not to ask again. Its switches and page addresses are keys of
// a settings file (section [Kolmenet]: Mostrar, MostrarCheck, WWWCas, WWWEus).

#include <memory>
#include <string>

#include "relva/forms/wait.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

// The built-in login pages, used when the settings name none.
RELVA_EXPORT extern const char* const kKolmenetPaginaCas;
RELVA_EXPORT extern const char* const kKolmenetPaginaEus;

class RELVA_EXPORT F_KOLMENET {
 public:
  F_KOLMENET();
  ~F_KOLMENET();
  F_KOLMENET(const F_KOLMENET&) = delete;
  F_KOLMENET& operator=(const F_KOLMENET&) = delete;

  // True from the creation of the object until the window unloads.
  relva::forms::Flag booActivo{true};
  // True when the user answered yes and the page was opened.
  bool booSiPulsado = false;

  // The whole prompt. p_strIdioma "E" (trimmed, any case) is Basque, anything else Spanish; empty
  // texts keep the built-in Spanish ones; an empty file keeps KOLMENET.INI beside the library.
  // True when the prompt was shown, the user answered yes and the page opened. Only http and
  // https addresses are opened; one that is not, or that the desktop cannot open, is reported
  // and counts as no.
  bool booConectarKolmenet(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                           const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                           const std::string& p_strFicheroConfiguracion);

  relva::forms::Form* Formulario() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_filing
