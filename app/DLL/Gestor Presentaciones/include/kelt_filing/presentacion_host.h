#pragma once

// What the presentation manager needs of the program that uses it: the presentation host, which
// the selection window calls for each print or Internet run, and the bank-data object, which the
// change-of-payment-form dialog writes through. The main program implements the host; the
// manager and its windows call only the members below, in the order their comments give.
//
// Every member runs on the user-interface thread, inside a click handler of the selection
// window: the window's controls are disabled meanwhile and a request to close it is refused.
// A member that throws is reported by the caller in a box with the exception's text (titled
// "cmd Click" for the selection window) and counts as a refusal (false).

#include <memory>
#include <optional>
#include <string>

#include "kelt_filing/xgl_bas.h"
#include "relva/system/collection.h"
#include "relva_export.h"

namespace kelt_filing {

class clsGesPresentacion;

// One declaration of the selection list: the saved query's field values as text, keyed by the
// field name trimmed and in upper case, in field order; amount columns in screen form
// ("1.234,50"). The manager's list and the selection handed to the host share these rows.
using FilaDeclaracion = std::shared_ptr<FilaBAS>;
// Declarations in list order, without keys (positions from 1).
using ColeccionDeclaraciones = relva::sys::Collection<FilaDeclaracion>;
// Message texts, in the order they were added.
using ColeccionTextos = relva::sys::Collection<std::string>;

// The presentation host: the main program's side of one presentation (printing the selected
// returns, or making their Internet submission file).
class RELVA_EXPORT IPresentacionHost {
 public:
  virtual ~IPresentacionHost();

  // Checks the selection before a run. p_strTipo is "P" (paper) or "I" (Internet); p_colErrores
  // comes empty, and the host adds the texts of what it refuses (the window shows the first one).
  // True when it added nothing. The window itself never checks the number of rows: an empty
  // selection, or more rows than an Internet file holds, is the host's to refuse.
  virtual bool booValidarSeleccion(ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                                   ColeccionTextos& p_colErrores) = 0;

  // Makes one presentation of the selection, using the manager's services (progress window,
  // print options dialog, error tree, print module launch, file viewer, Internet file name).
  // p_booRefresh comes False; the host sets it True as soon as the stored declarations changed
  // (stamped), and the window then reloads its combos and its list, whatever the result. True
  // only when the run went through; the host reports its own errors. After a True Internet
  // run the window offers the online filing prompt.
  // The host may ask the selection window to close (frmSeleccion) and close the manager
  // (Cerrar) from here: the window then closes as soon as this call has returned.
  virtual bool booRealizarPresentacion(ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                                       bool& p_booRefresh, clsGesPresentacion& p_Presentacion) = 0;

  // Changes the payment form of the one selected declaration (p_Fila, which the host may
  // change). True when it changed: the window reloads its list and selects the same position
  // again. Optional: a host without it keeps this default, which answers "no such member"
  // (nullopt); the window reports that as a failed call and counts it as False. The window
  // calls it only when the manager's booHabilitarFormaPago is True, which no host sets.
  virtual std::optional<bool> booModificarFormaPago(clsGesPresentacion& p_Presentacion, FilaDeclaracion& p_Fila);
};

// The bank-data object that stores the payment form of one tax identification number, for the
// change-of-payment-form dialog (F_CAMBIARFP). The host would place it in the manager's
// objGrabDatosBanco; the program has none, and the dialog then refuses to store. The dialog sets
// the six texts in this order and then calls booMEM_BAS.
class RELVA_EXPORT IGrabDatosBanco {
 public:
  virtual ~IGrabDatosBanco();
  // The tax identification number the bank data belong to, as the dialog's caller gave it.
  virtual void strNif(const std::string& p_strValor) = 0;
  // The account number, check digits, bank and branch codes as typed (blanks trimmed, not
  // padded); four empty texts stand for a payment letter.
  virtual void strCuenta(const std::string& p_strValor) = 0;
  virtual void strDC(const std::string& p_strValor) = 0;
  virtual void strEntidad(const std::string& p_strValor) = 0;
  virtual void strSucursal(const std::string& p_strValor) = 0;
  // The manager's language ("C" Spanish, any other code Basque).
  virtual void strIdioma(const std::string& p_strValor) = 0;
  // Stores what was set: True when the payment form and bank data of strNif were stored; False
  // keeps the dialog open without a message of its own (telling why is this object's business).
  virtual bool booMEM_BAS() = 0;
};

}  // namespace kelt_filing
