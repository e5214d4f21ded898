/*
 * Moves values between the controls of a form and objects in memory, using bindings that tie an
 * object property to a control and a format. One routine, varTransferir, walks the bindings for
 * all modes: preparing controls, screen to memory, memory to screen, grid line and list; the short
 * public methods just choose the mode and its arguments. Index, class, format, memory type and
 * control pointer are cached per binding and renewed when the object definitions, the number of
 * bindings or the form's controls change. LineasGrid turns many records into grid lines and works
 * without that cache.
 */
#include "filas.h"
#include "kelt_screens/cls_interfaz_pantalla.h"

#include "kelt_screens/b_controles.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_screens/func_conversion.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

using filas::Valor;

namespace sys = relva::sys;
using relva::forms::Form;
using relva::forms::MsgBox;
using relva::forms::Object;
using relva::forms::vbInformation;

namespace {

// INDICE read as a number: a plain whole number (what the tables hold) straight, anything else
// by lngBAS_MEM's rule.
std::int32_t Indice(const Fila& e) {
  const std::string& t = Valor(e, kPAN_INDICE);
  std::size_t a = 0, b = t.size();
  while (a < b && t[a] == ' ') ++a;
  while (b > a && t[b - 1] == ' ') --b;
  bool negativo = a < b && t[a] == '-';
  std::size_t d = negativo ? a + 1 : a;
  // Nine digits at most, so n cannot overflow: 999999999 is below 2147483647. Longer numbers, an
  // empty text and a lone "-" go to lngBAS_MEM.
  if (d < b && b - d <= 9) {
    std::int32_t n = 0;
    std::size_t k = d;
    for (; k < b && t[k] >= '0' && t[k] <= '9'; ++k) n = n * 10 + (t[k] - '0');
    // " -12 " is trimmed to "-12" and gives -12. With "1.5" the scan stops at the point, k falls
    // short of b, and lngBAS_MEM decides.
    if (k == b) return negativo ? -n : n;
  }
  return lngBAS_MEM(t, 0);
}

std::string Control(const Fila& e) {
  std::int32_t i = Indice(e);
  // For messages only: a negative index shows the bare name, while 0 or more is added in brackets,
  // as in "NOMBRE(0)".
  return i < 0 ? Valor(e, kPAN_CONTROL) : Valor(e, kPAN_CONTROL) + "(" + std::to_string(i) + ")";
}

}  // namespace

// Works out the format a binding really uses: the named format comes first, and a length or
// decimals of 0 are then filled in from the object definitions. Without a named format just those
// two are set. CopiarFormato can show a message from here, which decides whether varTransferir may
// cache the result.
clsFormato clsInterfazPantalla::FormatoDeTrabajo(const Fila& e, const clsgestorObjetos& go) const {
  const std::string& objeto = Valor(e, kPAN_OBJETO);
  const std::string& propiedad = Valor(e, kPAN_PROPIEDAD);
  const std::string& formato = Valor(e, kPAN_FORMATO);
  clsFormato f;
  if (!formato.empty()) {
    if (GestorPantallas) GestorPantallas->CopiarFormato(formato, f);
    if (f.lngDecimales == 0) f.lngDecimales = go.intDecimales(objeto, propiedad);
    if (f.lngLongitud == 0) {
      f.lngLongitud = go.lngNumero(objeto, propiedad);
      // Needs the decimals settled by the step above. With a property size of 8 and 2 decimals,
      // the length becomes 9.
      if (f.strFormatoGenerico == "NUMERO" && f.lngDecimales >= 1) f.lngLongitud += 1;  // the decimal comma
    }
    bool numero = f.strFormatoGenerico == "NUMERO" || f.strFormatoGenerico == "IMPORTE";
    // The digit limit leaves the comma out, so it stays 8 in that example; kinds other than NUMERO
    // and IMPORTE get 0.
    f.lngNumeroMaximoDigitos = numero ? go.lngNumero(objeto, propiedad) : 0;
  } else {
    f.lngLongitud = go.lngNumero(objeto, propiedad);
    f.lngDecimales = go.intDecimales(objeto, propiedad);
  }
  return f;
}

// Rebuilds the cache when the object definitions are another instance, their generation has
// changed or the number of bindings differs; otherwise it returns at once. Editing a binding in
// place changes none of these, so that alone causes no rebuild.
void clsInterfazPantalla::Preparar(const clsgestorObjetos& go) {
  if (preparadoDe_ == &go && generacionObjetos_ == go.lngGeneracion() && preparados_.size() == Controles.Count())
    return;
  preparados_.assign(Controles.Count(), Preparado{});
  preparadoDe_ = &go;
  generacionObjetos_ = go.lngGeneracion();
  // The control pointers went with the old entries, so the recorded window is dropped too and the
  // next run with a form registers it again.
  ventana_ = nullptr;
  std::size_t k = 0;
  for (const Fila& e : Controles) {
    Preparado& p = preparados_[k++];
    p.indice = Indice(e);
    p.clase = ClaseDeControl(Valor(e, kPAN_TIPOCONTROL));
  }
}

// Runs one transfer over the bindings in stored order. The mode decides which arguments count:
// p_Form for the three window modes, p_Leer for memory to screen, grid and list, p_Escribir for
// screen to memory, p_Lista for a list, and p_strLinea for a grid line, where it must not be null.
// A failed binding does not stop the run but makes the result false.
bool clsInterfazPantalla::varTransferir(Form* p_Form, const colObjetos* p_Leer, colObjetos* p_Escribir,
                                        const clsgestorObjetos& go, Modo modo, std::string* p_strLinea,
                                        const std::string& p_strIdioma, ListaTextos* p_Lista) {
  bool fallo = false;
  bool primero = true;
  if (p_strLinea) p_strLinea->clear();
  const bool conVentana = modo == Modo::PAN_INI || modo == Modo::MEM_PAN || modo == Modo::PAN_MEM;
  Preparar(go);
  // Cached control pointers hold for one form in one state. Another form, or a changed controls
  // generation, clears them so that they are looked up again and not used after their control has
  // gone.
  if (conVentana && p_Form && (ventana_ != p_Form || generacionVentana_ != p_Form->ControlsGeneration())) {
    for (Preparado& p : preparados_) p.control = nullptr;
    ventana_ = p_Form;
    generacionVentana_ = p_Form->ControlsGeneration();
  }
  std::size_t k = 0;
  for (const Fila& e : Controles) {
    Preparado& prep = preparados_[k++];
    const std::string& objeto = Valor(e, kPAN_OBJETO);
    const std::string& propiedad = Valor(e, kPAN_PROPIEDAD);
    const std::string& tipo = Valor(e, kPAN_TIPOCONTROL);
    const bool inicio = primero;
    primero = false;
    // Worked out once when that shows no message; a message belongs to every run that meets
    // the fault, so such a binding works it out again each time.
    clsFormato rehecho;
    if (!prep.formatoListo) {
      const std::uint64_t cajas = relva::forms::MsgBoxCount();
      rehecho = FormatoDeTrabajo(e, go);
      // An unchanged count of message boxes is the sign that nothing was reported, and only then
      // is the result kept.
      if (relva::forms::MsgBoxCount() == cajas) {
        prep.formato = std::move(rehecho);
        prep.formatoListo = true;
      }
    }
    // Refers to the cached format or to this run's own copy, which is why rehecho is declared
    // outside the block above.
    const clsFormato& f = prep.formatoListo ? prep.formato : rehecho;

    Object* control = prep.control;
    if (conVentana && !control) {
      // The binding is skipped when no control is found, because the window modes below use
      // *control without testing it.
      if (!p_Form || !booAsignarControl(*p_Form, Valor(e, kPAN_CONTROL), prep.indice, tipo, control, strPantalla)) {
        fallo = true;
        continue;
      }
      prep.control = control;
    }
    auto informar = [&](const std::string& que) {
      MsgBox("Pantalla '" + strPantalla + "', control '" + Control(e) + "': " + que, vbInformation, "Transferencia");
      fallo = true;
    };

    if (modo == Modo::PAN_INI) {
      InicializarControl(*control, tipo, Valor(e, kPAN_ALINEACION), f.strFormatoGenerico, f.booSigno, f.booMayusculas,
                         f.lngLongitud, go.strDescripcion(objeto, propiedad, p_strIdioma), f.lngDecimales,
                         f.lngNumeroMaximoDigitos, f.booCualquierCaracter, f.booAlfabeticos, f.booDigitos,
                         f.booEspacios, f.strOtrosCaracteres, f.strProhibidos);
      continue;
    }
    if (modo == Modo::PAN_MEM) {
      std::string texto;
      RecuperarValorControl(*control, prep.clase, tipo, texto);
      std::string tipoOtraVez;
      // The memory type follows the same rule as the format: it is kept only if asking for it
      // showed no message.
      if (!prep.tipoListo) {
        const std::uint64_t cajas = relva::forms::MsgBoxCount();
        tipoOtraVez = go.strTipoMemoria(objeto, propiedad);
        if (relva::forms::MsgBoxCount() == cajas) {
          prep.tipoMemoria = std::move(tipoOtraVez);
          prep.tipoListo = true;
        }
      }
      Variant valor = varPAN_MEM(texto, prep.tipoListo ? prep.tipoMemoria : tipoOtraVez, f.lngLongitud, f.lngDecimales,
                                 f.strFormatoGenerico, f.booPuntoComa, f.booSigno);
      kelt_objects::ValoresObjeto* registro = p_Escribir ? p_Escribir->ItemHint(objeto, prep.huecoObjeto) : nullptr;
      // The object must already be present in p_Escribir; a missing one is reported and not
      // created.
      if (!registro) {
        informar("los datos no tienen el objeto '" + objeto + "'.");
        continue;
      }
      go.AsignarValor(objeto, propiedad, valor, *registro);
      continue;
    }

    // Memory to screen, grid line or list.
    std::string texto;
    // Separates a fault from a value that is simply empty. After a fault a grid line or list still
    // receives an empty text, which keeps positions aligned, while a screen control is left with
    // what it shows.
    bool falloEnlace = false;
    const kelt_objects::ValoresObjeto* registro = p_Leer ? p_Leer->ItemHint(objeto, prep.huecoObjeto) : nullptr;
    const Variant* valor = registro ? registro->ItemHint(propiedad, prep.huecoPropiedad) : nullptr;
    if (!registro) {
      informar("los datos no tienen el objeto '" + objeto + "'.");
      falloEnlace = true;
    } else if (!valor) {
      informar("el objeto '" + objeto + "' no tiene la propiedad '" + propiedad + "'.");
      falloEnlace = true;
    } else {
      texto = strMEM_PAN(*valor, f.lngLongitud, f.lngDecimales, f.booMostrarCero, f.strFormatoGenerico == "CODIGO",
                         f.booSeparadoresMiles, f.strFormatoGenerico, f.booCerosIZQ, f.booCerosDER);
    }
    if (modo == Modo::MEM_GRID) {
      // Tests the position and not whether the line is empty, so an empty first value still gets
      // its tab after it. Three bindings give two tabs in any case.
      if (!inicio) *p_strLinea += '\t';
      *p_strLinea += texto;
    } else if (modo == Modo::MEM_LIST) {
      if (p_Lista) p_Lista->Add(texto);
    } else if (!falloEnlace) {
      AsignarValorControl(*control, prep.clase, tipo, texto);
    }
  }
  return !fallo;
}

// Builds one tab-separated line per record, in record order. Formats are worked out once per
// binding before the records are walked: 1000 records with 5 bindings need 5 formats, not 5000,
// and a format's message is not repeated for every record.
std::vector<std::string> clsInterfazPantalla::LineasGrid(
    const kelt_objects::Collection<kelt_objects::ValoresObjeto>& p_Registros, const std::string& p_strObjeto,
    const clsgestorObjetos& go, const std::string&) {
  // Points into the rows of Controles, so that collection must not change while the lines are
  // being built.
  struct Enlace {
    const Fila* fila;
    const std::string* propiedad;
    bool delObjeto;  // the binding names the records' object
    clsFormato formato;
  };
  std::vector<Enlace> enlaces;
  enlaces.reserve(Controles.Count());
  for (const Fila& e : Controles)
    enlaces.push_back({&e, &Valor(e, kPAN_PROPIEDAD), sys::EqualsNoCase(Valor(e, kPAN_OBJETO), p_strObjeto),
                       FormatoDeTrabajo(e, go)});
  std::vector<std::string> lineas;
  lineas.reserve(p_Registros.Count());
  for (const kelt_objects::ValoresObjeto& registro : p_Registros) {
    std::string linea;
    bool primero = true;
    for (const Enlace& e : enlaces) {
      if (!primero) linea += '\t';
      primero = false;
      const Variant* valor = e.delObjeto ? registro.Item(*e.propiedad) : nullptr;
      // The tab has already been written at this point, so a missing value leaves an empty cell
      // and the later columns keep their place. Its message is shown again for each record
      // concerned.
      if (!valor) {
        const std::string& objeto = Valor(*e.fila, kPAN_OBJETO);
        MsgBox("Pantalla '" + strPantalla + "', control '" + Control(*e.fila) + "': " +
                   (e.delObjeto ? "el objeto '" + objeto + "' no tiene la propiedad '" + *e.propiedad + "'."
                                : "los datos no tienen el objeto '" + objeto + "'."),
               vbInformation, "Transferencia");
        continue;
      }
      const clsFormato& f = e.formato;
      linea += strMEM_PAN(*valor, f.lngLongitud, f.lngDecimales, f.booMostrarCero, f.strFormatoGenerico == "CODIGO",
                          f.booSeparadoresMiles, f.strFormatoGenerico, f.booCerosIZQ, f.booCerosDER);
    }
    lineas.push_back(std::move(linea));
  }
  return lineas;
}

// The transfer's result is not passed on: a binding with a fault is seen only as its message and
// an empty cell.
std::string clsInterfazPantalla::strMEM_GRID(const colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                                             const clsGestorPantallas*, const std::string& p_strIdioma) {
  std::string linea;
  varTransferir(nullptr, &p_Valores, nullptr, p_GestorObjetos, Modo::MEM_GRID, &linea, p_strIdioma, nullptr);
  return linea;
}

// Appends one text per binding and does not clear the list first. A faulty binding adds an empty
// text, so the order still matches the bindings. A null list is accepted and collects nothing.
void clsInterfazPantalla::MEM_LIST(const colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                                   const clsGestorPantallas*, const std::string& p_strIdioma,
                                   ListaTextos* p_colValoresListado) {
  varTransferir(nullptr, &p_Valores, nullptr, p_GestorObjetos, Modo::MEM_LIST, nullptr, p_strIdioma,
                p_colValoresListado);
}

bool clsInterfazPantalla::booPAN_INI(Form& p_Form, const clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma) {
  // Preparing controls reads no values, so an empty set is enough.
  colObjetos vacio;
  return varTransferir(&p_Form, &vacio, nullptr, p_GestorObjetos, Modo::PAN_INI, nullptr, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(Form& p_Form, const colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma) {
  return varTransferir(&p_Form, &p_Valores, nullptr, p_GestorObjetos, Modo::MEM_PAN, nullptr, p_strIdioma, nullptr);
}

// p_Valores must already hold the bound objects, as only their property values are written.
bool clsInterfazPantalla::booPAN_MEM(Form& p_Form, colObjetos& p_Valores, const clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma) {
  return varTransferir(&p_Form, nullptr, &p_Valores, p_GestorObjetos, Modo::PAN_MEM, nullptr, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booObtenerControl(Form& p_Form, const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad, Object*& p_Control) {
  // Without a manager the key is built here by the same rule. The two forms must stay alike, or
  // bindings stored under the manager's key would no longer be found.
  std::string clave = GestorPantallas ? GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad)
                                      : sys::UCase(sys::Trim(p_strObjeto)) + "_" + sys::UCase(sys::Trim(p_strPropiedad));
  const Fila* e = Controles.Item(clave);
  if (!e) {
    MsgBox("La pantalla '" + strPantalla + "' no enlaza ningún control con la propiedad '" + p_strPropiedad +
               "' del objeto '" + p_strObjeto + "'.",
           vbInformation, "Obtener Control");
    return false;
  }
  // Looks the control up afresh and leaves varTransferir's cached pointers alone, so it needs no
  // earlier transfer.
  return booAsignarControl(p_Form, Valor(*e, kPAN_CONTROL), Indice(*e), Valor(*e, kPAN_TIPOCONTROL), p_Control,
                           strPantalla);
}

}  // namespace kelt_screens
