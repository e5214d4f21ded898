#pragma once

// Control access by control type: what the screen engine does with a control named by the
// TIPOCONTROL of a screen definition. It knows no control class: every control is reached
// through the forms layer's generic access, by the names of its properties, so any control
// that has the property named for its type serves (the standard controls and user controls
// such as the typed text box "ctlTextBox").
//
// Types and what each operation does (trimmed: without blanks around):
//   type            caption    read                         write
//   TEXTBOX         -          Text, trimmed                Text, as given
//   CUSTOM_TEXTBOX  -          Text, trimmed                Text
//   CUSTOM_SINO     -          Text, trimmed                Text
//   COMBO           -          ItemData of the selected     selects the first entry whose
//                              entry as text; "" if none    ItemData is the value (16-bit)
//   LABEL           Caption    Caption, trimmed             Caption
//   CHECK           Caption    "S" when Value is 1, else N  Value 1 for "S", else 0
//   OPTION          Caption    "S" when Value, else "N"     Value False for "N", else True
//   FORM            Caption    -                            -
//   BOTON, FRAME, MENU  Caption  -                          -
// The type is upper-cased and trimmed for captions, reads and writes; booAsignarControl
// compares it exactly with "FORM" and InicializarControl exactly with "TEXTBOX",
// "CUSTOM_TEXTBOX" and "CUSTOM_SINO".
//
// Every failure is shown in an information box and the operation goes on with its next step;
// nothing is raised. Each operation also answers whether it went without a reported failure.

#include <cstdint>
#include <string>

#include "relva_export.h"

namespace relva::forms {
class Form;
class Object;
}  // namespace relva::forms

namespace kelt_screens {

// Alignment code of an ALINEACION text: "DER" 1 (right), "CEN" 2 (centred), else 0 (left).
RELVA_EXPORT int intAlineacion(const std::string& p_strAlineacion);

// Finds a control: type "FORM" gives the window itself; an index below 0 the control of that
// name; 0 or more the element of that control array. A missing control is reported ("Asignar
// control", naming the window, the control with its index and, when given, the screen) and
// p_Control is left as it was.
RELVA_EXPORT bool booAsignarControl(relva::forms::Form& p_Form, const std::string& p_strControl,
                                    std::int32_t p_lngIndice, const std::string& p_strTipoControl,
                                    relva::forms::Object*& p_Control, const std::string& p_strPantalla = {});

// Sets the caption for the types that take one; text and combo types are left alone silently.
// An unknown type: "No se encuentra el tipo de control '<type>' del control '<name>'"
// ("Asignar Descripcion"); a control without a caption: "Control: Asignar Descripción".
RELVA_EXPORT bool AsignarDescripcionControl(relva::forms::Object& p_Control, const std::string& p_strTipoControl,
                                            const std::string& p_strDescripcion);

// The control's value as a screen text (set to "" first). A type without a read:
// "Tipo de control no tratable: '<type>'" ("Recuperar Valor").
RELVA_EXPORT bool RecuperarValorControl(relva::forms::Object& p_Control, const std::string& p_strTipoControl,
                                        std::string& p_strValor);

// The kind of a control type (blanks around it and case ignored) as the two transfers above and
// below tell it; a caller that moves values through the same binding again and again works it out
// once and passes it with the type.
enum class ClaseControl { Textbox, Label, Combo, Check, Option, Otro };
RELVA_EXPORT ClaseControl ClaseDeControl(const std::string& p_strTipoControl);
RELVA_EXPORT bool RecuperarValorControl(relva::forms::Object& p_Control, ClaseControl p_Clase,
                                        const std::string& p_strTipoControl, std::string& p_strValor);
RELVA_EXPORT bool AsignarValorControl(relva::forms::Object& p_Control, ClaseControl p_Clase,
                                      const std::string& p_strTipoControl, const std::string& p_strValor);

// Writes a screen text into the control. A combo takes only a value that is numeric and not
// blank; with no entry of that item data its selection stays. A type without a write:
// "Tipo de control no tratable: '<type>'" ("Asignar Valor").
RELVA_EXPORT bool AsignarValorControl(relva::forms::Object& p_Control, const std::string& p_strTipoControl,
                                      const std::string& p_strValor);

// Prepares a bound control from its completed field format, in this order: the length
// (TEXTBOX MaxLength, CUSTOM_TEXTBOX lngMaxLength); CUSTOM_TEXTBOX strFormato, booSigno,
// booMayusculas, lngDecimales, lngNumeroMaximoDigitos; the tooltip (CUSTOM_TEXTBOX and
// CUSTOM_SINO strToolTipText, any other ToolTipText); the alignment (CUSTOM_TEXTBOX
// intAlineacion, TEXTBOX Alignment); CUSTOM_TEXTBOX booCualquierCaracter, booAlfabeticos,
// booDigitos, booEspacios, strOtrosCaracteres, strProhibidos. Each property the control lacks
// or refuses is reported ("Inicializar Control") and the next one is set.
RELVA_EXPORT bool InicializarControl(relva::forms::Object& p_Control, const std::string& p_strTipoControl,
                                     const std::string& p_strAlineacion, const std::string& p_strFormatoGenerico,
                                     bool p_booSigno, bool p_booMayusculas, std::int32_t p_lngLongitud,
                                     const std::string& p_strToolTipText, std::int32_t p_lngDecimales,
                                     std::int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter,
                                     bool p_booAlfabeticos, bool p_booDigitos, bool p_booEspacios,
                                     const std::string& p_strOtrosCaracteres, const std::string& p_strProhibidos);

// "name" or "name(index)" of a control, for messages.
RELVA_EXPORT std::string strNombreControl(const relva::forms::Object& p_Control);

}  // namespace kelt_screens
