#pragma once

// The print options dialog of one presentation run. A paper run asks for the place and date
// printed on the forms, the copies for the interested party and the administration, and the
// printer; an Internet run shows the submission file's name and asks for the printer of the
// information sheet. Place, copies and printer are remembered in the authority INI (QRM.INI in
// the Windows folder, [OPCIONES IMPRESION]). The caller sets the members, shows it modally, and
// reads booAceptarPulsado and the parameters.

#include <memory>
#include <string>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

class RELVA_EXPORT F_IMPRESORA {
 public:
  F_IMPRESORA();
  ~F_IMPRESORA();
  F_IMPRESORA(const F_IMPRESORA&) = delete;
  F_IMPRESORA& operator=(const F_IMPRESORA&) = delete;

  // True only after a successful Accept in the current showing.
  bool booAceptarPulsado = false;
  // "C" Spanish; any other value Basque.
  std::string strIdioma = "C";
  // True: paper run; False: Internet run.
  bool booImpresion = true;
  // The two optional groups of a paper run (deferral and debt acknowledgement; complementary
  // and substitute return); no caller enables them.
  bool booHabilDeudaAplaza = false;
  bool booHabilCompleSustit = false;
  // Shows the row of copies for the administration.
  bool booAdministracion = true;
  // The validation messages of the window's language, filled at load: 1 bad date, 2 file
  // exists, 3 no copies, 4 a copy count that is not a whole number from 0 to 99.
  relva::sys::Collection<std::string> colMensajes;

  // The parameters: LOC place (upper case), FEC date (DD/MM/YYYY), IMP printer, INT and ADM
  // copies (whole numbers 0 to 99), FIN Internet file (set by the caller), APL and DEU ("S"/"N"),
  // SUS ("S"/" "), COM ("C"/" "). Another key is refused with a box.
  std::string strValorParametro(const std::string& p_strClave) const;
  void strValorParametro(const std::string& p_strClave, const std::string& p_strValor);

  // Builds the window anew from its design, runs the load steps, and shows it modally.
  void Show();
  // The load steps without showing (the window stays hidden).
  void Load();
  relva::forms::Form* Formulario() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_filing
