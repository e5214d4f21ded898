/*
 * Applies one screen's stored definition rows to a live form: a row names a control by name and
 * index, and its description in the chosen language is assigned to that control. A control that
 * cannot be resolved is skipped and the remaining rows still run, but the result then reports
 * failure.
 */
#include "filas.h"
#include "kelt_screens/cls_definicion_pantalla.h"

#include <exception>

#include "kelt_screens/b_controles.h"
#include "kelt_screens/func_conversion.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace kelt_screens {

using filas::Valor;

using relva::forms::Form;
using relva::forms::Object;

bool clsDefinicionPantalla::booInicializarPantalla(Form& p_Form, const std::string& p_strIdioma, bool p_booCentrar) {
  bool ok = true;
  try {
    if (p_booCentrar) {
      p_Form.setLeft((relva::forms::ScreenWidth() - p_Form.Width()) / 2);
      p_Form.setTop((relva::forms::ScreenHeight() - p_Form.Height()) / 2);
    }
    for (const kelt_objects::Fila& fila : Controles) {
      const std::string& tipo = Valor(fila, kDEF_TIPOCONTROL);
      // Only the exact code "E" selects DES_EUS; any other language, lower-case "e" included, gets
      // DES_CAS.
      const std::string& descripcion = Valor(fila, p_strIdioma == "E" ? kDEF_DES_EUS : kDEF_DES_CAS);
      Object* control = nullptr;
      if (!booAsignarControl(p_Form, Valor(fila, kDEF_CONTROL), lngBAS_MEM(Valor(fila, kDEF_INDICE), 0), tipo, control,
                             strPantalla)) {
        ok = false;
        continue;
      }
      // The call stands to the left of && so that it still runs once ok is false.
      ok = AsignarDescripcionControl(*control, tipo, descripcion) && ok;
    }
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbInformation, "Inicializar Pantalla");
    ok = false;
  }
  return ok;
}

}  // namespace kelt_screens
