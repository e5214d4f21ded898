#pragma once

// The bindings of one screen: the rows of INTERFACES_PAN that share a screen name, each binding
// a control of a window to a property of a business object, with a field format and an
// alignment. The screen manager makes one per screen when it loads and keeps it in its
// collection Interfaces; windows use it through clsGestorPantallas::Interfaz(screen).
//
// Five transfer modes, one operation each, all run by one engine:
//   booPAN_INI   prepares the bound controls (length, alignment, tooltip and, for the typed text
//                box, the whole field format);
//   booMEM_PAN   writes the object set's values into the controls;
//   booPAN_MEM   reads the controls back into the object set;
//   strMEM_GRID  the values as one TAB-separated line, one text per binding (a grid row);
//   MEM_LIST     the values as a list of texts, one per binding (a printout line).
// The bindings are visited in table order (by CONTROL, then INDICE), which is also the column
// order of grid lines and lists. An object set holds object records keyed by object name; it
// must hold a record for every object the bindings name.
//
// For each binding and each run a working format is made: a copy of the named format, its
// decimals (when 0) and length (when 0) taken from the property, plus 1 for the decimal comma
// of a "NUMERO" with decimals whose length came from the property; "NUMERO" and "IMPORTE" take
// the property's length as their most digits. A binding without a format takes the property's
// length and decimals and the options of a new format.
// What each memory type becomes on screen and back is the value conversions' (func_conversion.h);
// upper case, characters, sign and digits are enforced by the typed text box while typing.
//
// Failures: a control the window lacks is reported by the look-up ("Asignar control") and the
// binding is passed over; an object record missing from the set, or a property missing from a
// record (screen direction), is reported ("Transferencia") and that binding writes nothing
// (grid lines and lists get an empty text). The other bindings are handled all the same, and the
// boolean modes answer False after any such failure.

#include <cstdint>
#include <string>
#include <vector>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_objects/tipos.h"
#include "kelt_screens/b_controles.h"
#include "kelt_screens/cls_formato.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
class Object;
}  // namespace relva::forms

namespace kelt_screens {

using kelt_objects::clsgestorObjetos;
using kelt_objects::colObjetos;
using kelt_objects::Fila;
using kelt_objects::ListaTextos;

class clsGestorPantallas;

// Positions of the eight values of a binding row.
inline constexpr int kPAN_PANTALLA = 1, kPAN_OBJETO = 2, kPAN_PROPIEDAD = 3, kPAN_CONTROL = 4, kPAN_INDICE = 5,
                     kPAN_TIPOCONTROL = 6, kPAN_FORMATO = 7, kPAN_ALINEACION = 8;

class RELVA_EXPORT clsInterfazPantalla {
 public:
  // The manager that loaded the set (not owned): its formats and binding keys are used.
  clsGestorPantallas* GestorPantallas = nullptr;
  // The bindings, keyed by strClaveCampoInterfaz(OBJETO, PROPIEDAD), in table order; each row
  // holds PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION.
  kelt_objects::Collection<Fila> Controles;
  std::string strPantalla;
  const std::string& strKey() const { return strPantalla; }

  // p_GestorPantallas is accepted for the published interface and not used.
  std::string strMEM_GRID(const colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                          const clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma);
  // With no list (nullptr) it runs and adds nothing.
  void MEM_LIST(const colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                const clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma,
                ListaTextos* p_colValoresListado);
  bool booPAN_INI(relva::forms::Form& p_Form, const clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
  bool booMEM_PAN(relva::forms::Form& p_Form, const colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                  const std::string& p_strIdioma);
  bool booPAN_MEM(relva::forms::Form& p_Form, colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                  const std::string& p_strIdioma);
  // The control bound to the object's property; a binding the set lacks is reported ("Obtener
  // Control"), a control the window lacks by the look-up. p_Control is set only when found.
  bool booObtenerControl(relva::forms::Form& p_Form, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         relva::forms::Object*& p_Control);

  // The working format of one binding, as every transfer completes it (see above).
  clsFormato FormatoDeTrabajo(const Fila& p_Enlace, const clsgestorObjetos& p_GestorObjetos) const;

  // The grid lines of many records of one object: line i is what strMEM_GRID gives for the
  // object set that holds record i under p_strObjeto. The working formats are made once for all
  // the records (the definitions do not change meanwhile), so a fault of the definitions is
  // reported once, not once per record.
  std::vector<std::string> LineasGrid(const kelt_objects::Collection<kelt_objects::ValoresObjeto>& p_Registros,
                                      const std::string& p_strObjeto, const clsgestorObjetos& p_GestorObjetos,
                                      const std::string& p_strIdioma);

 private:
  enum class Modo { PAN_INI, MEM_PAN, PAN_MEM, MEM_GRID, MEM_LIST };
  // What the transfers work out for each binding from the definitions, kept while they stay the
  // same (the same dictionary at the same generation, and this set's bindings, which a load of
  // the manager makes anew with its formats): the working format and the memory type, when they
  // were worked out without a message; and the bound control of the window last used, while its
  // controls stay the same. A binding whose working showed a message works it out again, message
  // and all, on every run.
  struct Preparado {
    std::int32_t indice = -1;
    bool formatoListo = false, tipoListo = false;
    clsFormato formato;
    std::string tipoMemoria;
    relva::forms::Object* control = nullptr;
    ClaseControl clase = ClaseControl::Otro;  // of the binding's control type
    // Where the binding's object and property stood in the last data it read or wrote: data
    // filled alike keep them there, and any other place is found by the key.
    std::size_t huecoObjeto = static_cast<std::size_t>(-1), huecoPropiedad = static_cast<std::size_t>(-1);
  };
  void Preparar(const clsgestorObjetos& p_GestorObjetos);
  std::vector<Preparado> preparados_;
  const clsgestorObjetos* preparadoDe_ = nullptr;
  std::uint64_t generacionObjetos_ = 0;
  const relva::forms::Form* ventana_ = nullptr;
  std::uint64_t generacionVentana_ = 0;
  bool varTransferir(relva::forms::Form* p_Form, const colObjetos* p_Leer, colObjetos* p_Escribir,
                     const clsgestorObjetos& p_GestorObjetos, Modo p_Modo, std::string* p_strLinea,
                     const std::string& p_strIdioma, ListaTextos* p_Lista);
};

}  // namespace kelt_screens
