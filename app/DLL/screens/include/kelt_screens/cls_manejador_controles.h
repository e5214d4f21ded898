#pragma once

// The control manager a window creates for itself, with three independent services:
// - proportional layout: registered controls follow the window when it is resized, in width,
//   height, horizontal and vertical position, by the window's change in size divided by a
//   proportion (1 keeps the distance to the right or bottom edge, 2 takes half of the change);
// - control memory: registered controls take their value from an INI file named after the
//   library that holds the manager, in that library's folder, and write it back on request;
// - enabled state: the Enabled state of every control of a window is saved, all controls are
//   disabled, and the saved states are given back.
//
// Controls are remembered by name and index (-1 outside a control array) and found again in the
// window when needed. Failures are shown in message boxes; nothing throws.
//
// Private to each library that holds it (it names that library's INI file); not exported.

#include <cstdint>
#include <string>

#include "kelt_screens/cls_mini_ges_obj.h"
#include "relva/system/collection.h"

namespace relva::forms {
class Control;
class Form;
}  // namespace relva::forms

namespace kelt_screens {

class clsManejadorControles {
 public:
  // Sets strFicheroConfiguracion to "<folder of this library>/<library name>.INI".
  clsManejadorControles();

  // Full path of the control-memory INI file; a caller may replace it.
  std::string strFicheroConfiguracion;

  // The reference size is the window's size now; refused (with a box) for an MDI child.
  void InicializarFormularioNormal(relva::forms::Form& p_Form);
  // The reference size is the one given; refused (with a box) for a window that is no MDI child.
  void InicializarFormularioMdiChild(relva::forms::Form& p_Form, std::int32_t p_lngWidth, std::int32_t p_lngHeight);

  // Registers the control with its geometry now. Needs an initialisation first.
  void AsignarControlAdaptable(relva::forms::Control& p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                               bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                               std::int32_t p_lngProporcionAncho, std::int32_t p_lngProporcionAlto);
  // Registers the control's value under the section and key (both trimmed) with a default.
  void AsignarControlConMemoria(relva::forms::Control& p_Control, const std::string& p_strSeccion,
                                const std::string& p_strVariable, const std::string& p_strVDefecto);
  // Sets each control with memory to its INI value (or its default, trimmed).
  void CargarControlesConMemoria(relva::forms::Form& p_Form);
  // Writes each control's value into the INI file.
  void GuardarControlesConMemoria(relva::forms::Form& p_Form);

  // Adjusts every adaptable control from its registered geometry. Nothing happens while none is
  // registered. A computed size or position of 0 or less is not applied.
  void Resize(relva::forms::Form& p_Form);

  // Saves the Enabled state of every control that has one (replacing what was saved).
  void GuardarEstadoControles(relva::forms::Form& p_frmForm);
  // Gives each saved control its saved state; the saved states stay for another call.
  void RecuperarEstadoControles(relva::forms::Form& p_frmForm);
  // Disables every control of the window.
  void DeshabilitarControles(relva::forms::Form& p_frmForm);

  // The INI path for a library in a folder: the folder, "/" unless it is empty or ends in one,
  // the library's name and ".INI".
  static std::string strRutaConfiguracion(const std::string& p_strCarpeta, const std::string& p_strLibreria);

 private:
  struct EstadoControl {
    std::string strINDEX;  // "" outside a control array
    std::string strNAME;
    bool booENABLED = false;
  };

  bool booInicializado();
  void AdaptarControl(relva::forms::Form& form, const ValoresObjeto& registro, double dW, double dH);

  std::int32_t lngAnchoReferencia_ = -1;
  std::int32_t lngAltoReferencia_ = -1;
  clsMiniGesObj objDiccionario_;
  relva::sys::Collection<EstadoControl> colEstados_;
  relva::sys::Collection<ValoresObjeto> colAdaptables_;
  relva::sys::Collection<ValoresObjeto> colConMemoria_;
};

}  // namespace kelt_screens
