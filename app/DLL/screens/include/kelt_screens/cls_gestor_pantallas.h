#pragma once

// The screen manager: the screen definitions of the definitions database, loaded once through a
// storage, and the operations windows ask of them.
//
// Tables (every value read as a trimmed text, a null as ""; each distinct row once):
//   INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO,
//     ALINEACION), ordered by PANTALLA, CONTROL, INDICE: one row per bound control. INDICE is an
//     element of a control array, negative for a control not in one. Within a screen the key
//     strClaveCampoInterfaz(OBJETO, PROPIEDAD) is unique.
//   DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL), same order:
//     one row per captioned control, Spanish and Basque.
//   INTERFACES_PAN_FORMATOS (seventeen columns, see clsFormato), ordered by FORMATO.
//
// How a window uses the engine (gp is the program's manager, loaded at start-up):
//   when it loads:
//     if (auto* d = gp.Definicion("F_DECLARANTE")) d->booInicializarPantalla(*this, idioma, true);
//     gp.InicializarInterfaz(*this, objetos, "F_DECLARANTE", idioma);   // lengths, formats, tips
//     gp.DesHabilitar("DECLARANTE", "NIF", *this, "F_DECLARANTE");      // optional
//   to show a record (an object set keyed by object name, e.g. "DECLARANTE"):
//     gp.Interfaz("F_DECLARANTE")->booMEM_PAN(*this, datos, objetos, idioma);
//   to collect what was entered:
//     gp.Interfaz("F_DECLARANTE")->booPAN_MEM(*this, datos, objetos, idioma);
//   a list button beside a coded field:
//     if (gp.booDesplegarListaDescripciones(lista, idioma, codigo, descripcion, titulo))
//       gp.EnviarValor("DECLARANTE", "CODPROV", codigo, *this, "F_DECLARANTE");
// The typed text box is bound with TIPOCONTROL "CUSTOM_TEXTBOX"; the engine reaches it (and
// every other control) only through the forms layer's properties, by name.
//
// A screen whose rows are missing, or a row naming a control the window lacks, fails loudly:
// a box names the screen (and the control), and the operation answers False.
//
// Failures are shown in information boxes with an OK button and never raised; see each member.

#include <cstdint>
#include <memory>
#include <string>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_objects/tipos.h"
#include "kelt_screens/cls_definicion_pantalla.h"
#include "kelt_screens/cls_formato.h"
#include "kelt_screens/cls_interfaz_pantalla.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
class Object;
}  // namespace relva::forms

namespace kelt_screens {

using kelt_objects::Collection;
using kelt_objects::Filas;
using kelt_objects::IAlmacenamiento;

class F_INICIO;

class RELVA_EXPORT clsGestorPantallas {
 public:
  clsGestorPantallas();
  ~clsGestorPantallas();
  clsGestorPantallas(const clsGestorPantallas&) = delete;
  clsGestorPantallas& operator=(const clsGestorPantallas&) = delete;

  // The bindings of every screen, keyed by screen name (case ignored).
  Collection<clsInterfazPantalla> Interfaces;
  ListaTextos Interfaces_Campos;             // the eight columns of INTERFACES_PAN
  ListaTextos Interfaces_CamposOrdenacion;   // PANTALLA, CONTROL, INDICE
  ListaTextos Interfaces_Tablas;             // INTERFACES_PAN
  // The captions of every screen, keyed by screen name.
  Collection<clsDefinicionPantalla> Definiciones;
  ListaTextos Definiciones_Campos;
  ListaTextos Definiciones_CamposOrdenacion;
  ListaTextos Definiciones_Tablas;
  // The field formats, keyed by format name.
  Collection<clsFormato> Formatos;
  ListaTextos Formatos_Campos;
  ListaTextos Formatos_CamposOrdenacion;
  ListaTextos Formatos_Tablas;

  // Loads the formats, then the bindings, then the captions, each step only when the one
  // before it succeeded; each empties its collection first. Reported: a format read that fails
  // ("Cargar Formatos"), a binding whose format is not loaded (loading goes on), two bindings of
  // a screen with one key ("Cargar Interfaces"), one screen name under two spellings ("Agregar
  // elemento"). A read the storage refuses fails its step (the storage reports it).
  bool booCargarGestorPantallas(IAlmacenamiento& p_InterfazAlmacenamiento);

  // A new start-up window, created but not shown.
  void ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form);

  // Shows the code-list picker modally over a code list (rows with CODIGO, DES_CAS, DES_EUS).
  // True, with the chosen code and description, when the user accepted; otherwise both come
  // back empty and the answer is False. An empty title gives "Oldaneko Deze Zavezuza".
  bool booDesplegarListaDescripciones(const Filas& p_Lista, const std::string& p_strIdioma, std::string& p_strCodigo,
                                      std::string& p_strDescripcion,
                                      const std::string& p_strTitulo = "Oldaneko Deze Zavezuza",
                                      std::int32_t p_lngAncho = 0, std::int32_t p_lngAlto = 0,
                                      bool p_booOrdenable = true, const std::string& p_strCaptionOption1 = {},
                                      const std::string& p_strCaptionOption2 = {});

  // Operations on the control bound to the object's property on screen p_strInterfaz. They do
  // nothing when it cannot be found (the look-up reports why); each property step that the
  // control refuses is passed over silently.
  //   Enfocar: the focus. Habilitar: Enabled, TabStop. DesHabilitar: Enabled False, lngBackColor
  //   light yellow (&HC0FFFF, the typed text box alone has it), TabStop False.
  //   Vaciar / EnviarValor: by the control's class, Text ("ctlTextBox", "TextBox"), Caption
  //   ("Label"), else Text, gets "" / the value as text.
  void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad, relva::forms::Form& p_Form,
               const std::string& p_strInterfaz);
  void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad, relva::forms::Form& p_Form,
                 const std::string& p_strInterfaz);
  void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad, relva::forms::Form& p_Form,
                    const std::string& p_strInterfaz);
  void Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad, relva::forms::Form& p_Form,
              const std::string& p_strInterfaz);
  void EnviarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad, const relva::sys::Variant& p_strValor,
                   relva::forms::Form& p_Form, const std::string& p_strInterfaz);

  // Finds the bound control; a screen not loaded is reported ("Obtener Referencia de Control").
  bool booObtenerReferenciaControl(relva::forms::Form& p_Form, const std::string& p_strInterfaz,
                                   const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   relva::forms::Object*& p_Control);

  // Gives every control of the window that has a property strIdioma the language, then prepares
  // the screen's bound controls (booPAN_INI). A screen not loaded is reported ("Inicializar
  // Interfaz") and nothing is prepared. False when the screen is not loaded or a binding failed
  // (a control the window lacks, reported by the look-up): such a window is not to be opened
  // half-bound.
  bool InicializarInterfaz(relva::forms::Form& p_Form, const clsgestorObjetos& p_GestorObjetos,
                           const std::string& p_strInterfaz, const std::string& p_strIdioma);

  // OBJETO and PROPIEDAD upper-cased and trimmed, joined by "_": " declarante ", "Nif" give
  // "DECLARANTE_NIF".
  std::string strClaveCampoInterfaz(const std::string& p_strObjeto, const std::string& p_strPropiedad) const;
  // True for a blank name or a loaded format (name trimmed, case ignored).
  bool booExisteFormato(const std::string& p_strFormato) const;
  // Copies the format held under the name exactly as given (not trimmed) into p_Fto, all but
  // lngNumeroMaximoDigitos; a name not held is reported (box without a title of its own) and
  // p_Fto keeps its values.
  void CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const;

  // A screen's bindings or captions for a window; a screen the definitions lack is reported
  // ("No existe la pantalla '<name>' en las definiciones de pantalla.", titled with the
  // collection's name) and the answer is nullptr.
  clsInterfazPantalla* Interfaz(const std::string& p_strPantalla);
  clsDefinicionPantalla* Definicion(const std::string& p_strPantalla);

 private:
  bool booCargarFormatos(IAlmacenamiento& almacen);
  bool booCargarInterfaces(IAlmacenamiento& almacen);
  bool booCargarDefiniciones(IAlmacenamiento& almacen);
  template <class T>
  bool booAgregarElemento(Collection<T>& coleccion, T objeto);
  template <class Accion>
  void SobreControl(const std::string& objeto, const std::string& propiedad, relva::forms::Form& form,
                    const std::string& interfaz, Accion accion);

  Filas colOpciones_;  // always empty: every read takes the whole table
};

}  // namespace kelt_screens
