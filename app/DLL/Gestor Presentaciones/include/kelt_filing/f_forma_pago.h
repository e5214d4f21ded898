#pragma once

// The payment-form dialogs: the notice of the payment form a return will be filed with
// (F_AVISOFORMAPAGO), the warning about a return without bank data (F_CARTAPAGO) and the change
// of payment form (F_CAMBIARFP), which checks the bank account and stores the choice through the
// host's bank-data object. Complete, but no part of the program opens them: the selection
// window keeps its payment-form button hidden and no host has a payment-form operation.
//
// Texts: the first of two is used for language "C", the second for any other code.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_filing {

class clsGesPresentacion;

class RELVA_EXPORT F_CAMBIARFP {
 public:
  F_CAMBIARFP();
  ~F_CAMBIARFP();
  F_CAMBIARFP(const F_CAMBIARFP&) = delete;
  F_CAMBIARFP& operator=(const F_CAMBIARFP&) = delete;

  clsGesPresentacion* objGesPresentacion = nullptr;
  bool booDomiciliacion = false;  // True: direct debit; False: payment letter
  std::string strEntidad, strSucursal, strDC, strCuenta;
  std::string strNif;
  bool BooDeshabilitado = false;  // opens for viewing only
  bool booAceptar = false;        // True once accepted (checked and stored)
  // The manager's language; "C" without a manager.
  std::string strIdioma() const;

  void Load();
  void Show();  // modal
  relva::forms::Form* Formulario() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

class RELVA_EXPORT F_AVISOFORMAPAGO {
 public:
  F_AVISOFORMAPAGO();
  ~F_AVISOFORMAPAGO();
  F_AVISOFORMAPAGO(const F_AVISOFORMAPAGO&) = delete;
  F_AVISOFORMAPAGO& operator=(const F_AVISOFORMAPAGO&) = delete;

  clsGesPresentacion* objGesPresentacion = nullptr;
  bool booDomiciliacion = false;
  std::string strEntidad, strSucursal, strDC, strCuenta;
  std::string strNif;
  bool booNoCambiarFP = false;  // disables the change button
  bool booAceptar = false;      // closed with Accept
  bool booModificado = false;   // a change was stored (never set back by the notice)
  std::string strIdioma() const;

  void Load();
  void Show();  // modal
  relva::forms::Form* Formulario() const;
  // The change dialog of the click under way (for tests), or null.
  F_CAMBIARFP* CambioEnCurso() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

class RELVA_EXPORT F_CARTAPAGO {
 public:
  F_CARTAPAGO();
  ~F_CARTAPAGO();
  F_CARTAPAGO(const F_CARTAPAGO&) = delete;
  F_CARTAPAGO& operator=(const F_CARTAPAGO&) = delete;

  std::string strIdioma;    // "C" Spanish; any other value, the empty one included, Basque
  bool booSiUnica = false;  // hides "Yes to all"
  // The header lines that identify the return: description and value.
  std::vector<std::pair<std::string, std::string>> colMensajes;
  // The button that closed the window: 0 Yes, 1 No, 2 Yes to all.
  std::int16_t intBoton() const { return intBoton_; }

  void Load();
  void Show();  // modal
  relva::forms::Form* Formulario() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  std::int16_t intBoton_ = 0;
  friend struct Impl;
};

}  // namespace kelt_filing
