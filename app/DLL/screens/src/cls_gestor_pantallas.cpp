/*
 * Holds the formats, screen interfaces and screen definitions read from storage, and uses them to
 * set up and drive the controls of a form. Loading takes the formats first, because interface rows
 * are checked against them, then the interfaces, then the definitions, and stops at the first step
 * that fails. Afterwards a caller names a control by screen, object and property; the lookup goes
 * through that screen's bindings to the live control, and an action is run on it. An unknown
 * screen is reported in a message box and gives a false or null result.
 */
#include "filas.h"
#include "kelt_screens/cls_gestor_pantallas.h"

#include <exception>

#include "kelt_screens/b_controles.h"
#include "kelt_screens/f_inicio.h"
#include "kelt_screens/f_lista.h"
#include "relva/forms/control.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

using filas::Valor;

namespace sys = relva::sys;
using relva::forms::Form;
using relva::forms::MsgBox;
using relva::forms::Object;
using relva::forms::vbInformation;

namespace {

constexpr const char* kTitulo = "Oldaneko Deze Zavezuza";
void Llenar(ListaTextos& lista, std::initializer_list<const char*> textos) {
  for (const char* t : textos) lista.Add(t);
}

std::string NoExiste(const std::string& pantalla) {
  return "No existe la pantalla '" + pantalla + "' en las definiciones de pantalla.";
}

// The row's values in the order of the column list, as loading keeps them.
Fila Copia(const Fila& fila, std::size_t columnas) {
  Fila out;
  // Positions start at 1 and the values go in without keys, so the copy is read by position
  // through Valor and the kPAN_ or kDEF_ numbers.
  for (std::size_t i = 1; i <= columnas; ++i) out.Add(Valor(fila, static_cast<int>(i)));
  return out;
}

}  // namespace

// The order of names in these lists is part of the contract. Fetched rows are read by position, so
// Interfaces_Campos and Definiciones_Campos must agree with the kPAN_ and kDEF_ numbers. The sort
// lists begin with PANTALLA because the loaders group rows by screen simply by watching for a
// change of name.
clsGestorPantallas::clsGestorPantallas() {
  Llenar(Interfaces_Campos, {"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"});
  Llenar(Interfaces_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
  Llenar(Interfaces_Tablas, {"INTERFACES_PAN"});
  Llenar(Definiciones_Campos, {"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"});
  Llenar(Definiciones_CamposOrdenacion, {"PANTALLA", "CONTROL", "INDICE"});
  Llenar(Definiciones_Tablas, {"DEFINICIONES_PAN"});
  // These names also become the keys of the row handed to clsFormato::booCargar, so each must be
  // spelled as it is asked for there.
  Llenar(Formatos_Campos, {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                           "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                           "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES",
                           "PROHIBIDOS"});
  Llenar(Formatos_CamposOrdenacion, {"FORMATO"});
  Llenar(Formatos_Tablas, {"INTERFACES_PAN_FORMATOS"});
}

clsGestorPantallas::~clsGestorPantallas() = default;

// ------------------------------------------------------------------------------ loading

bool clsGestorPantallas::booCargarGestorPantallas(IAlmacenamiento& p_InterfazAlmacenamiento) {
  try {
    // && stops at the first failure, and the later collections then keep their old contents. The
    // one that failed was cleared at its start and may hold only part of its rows.
    return booCargarFormatos(p_InterfazAlmacenamiento) && booCargarInterfaces(p_InterfazAlmacenamiento) &&
           booCargarDefiniciones(p_InterfazAlmacenamiento);
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "Cargar Gestor Pantallas");
    return false;
  }
}

// Adds an object under its own key, or without a key when strKey() is empty. The key is copied out
// first because the object is moved into the collection, and the text is needed again for the
// message if the Add fails.
template <class T>
bool clsGestorPantallas::booAgregarElemento(Collection<T>& coleccion, T objeto) {
  std::string clave = objeto.strKey();
  auto st = clave.empty() ? coleccion.Add(std::move(objeto)) : coleccion.Add(std::move(objeto), clave);
  if (st) return true;
  MsgBox(sys::Result::Error(st.Number(), "'" + clave + "'").description, vbInformation, "Agregar elemento");
  return false;
}

bool clsGestorPantallas::booCargarFormatos(IAlmacenamiento& almacen) {
  Formatos.Clear();
  Filas filas;
  if (!almacen.booRecuperarDatos(Formatos_Campos, Formatos_Tablas, colOpciones_, Formatos_CamposOrdenacion, filas))
    return false;
  for (const Fila& fila : filas) {
    Fila valores;
    int i = 1;
    // Rebuilds the fetched row with column names as keys, since booCargar looks its values up by
    // name and not by position.
    for (const std::string& columna : Formatos_Campos) valores.Add(Valor(fila, i++), columna);
    clsFormato formato;
    // A format that loads with faults has already shown its message and is still stored; only a
    // failed Add ends the load here.
    formato.booCargar(valores);
    // Copied before the move because it serves both as the key and as the text of the error
    // message.
    std::string clave = formato.strFormato;
    auto st = Formatos.Add(std::move(formato), clave);
    if (!st) {
      MsgBox(sys::Result::Error(st.Number(), "'" + clave + "'").description, vbInformation, "Cargar Formatos");
      return false;
    }
  }
  return true;
}

// Turns the flat, sorted rows into one interface per screen. Rows with the same PANTALLA that
// follow each other go into the Controles of the last interface added: rows for screens A, A, B
// give two interfaces, with two bindings and one. Were the rows of one screen not adjacent, a
// second interface of the same name would be started, so the sort order is a precondition.
bool clsGestorPantallas::booCargarInterfaces(IAlmacenamiento& almacen) {
  Interfaces.Clear();
  Filas filas;
  if (!almacen.booRecuperarDatos(Interfaces_Campos, Interfaces_Tablas, colOpciones_, Interfaces_CamposOrdenacion,
                                 filas))
    return false;
  const std::size_t columnas = Interfaces_Campos.Count();
  for (const Fila& fila : filas) {
    const std::string& pantalla = Valor(fila, kPAN_PANTALLA);
    // A new screen starts where the name changes, spelling and case alike.
    if (Interfaces.Empty() || Interfaces.Item(Interfaces.Count())->strPantalla != pantalla) {
      clsInterfazPantalla interfaz;
      // A plain back pointer that owns nothing. The interface uses it to copy formats and build
      // keys, so this manager must stay alive and at the same address while its interfaces are in
      // use.
      interfaz.GestorPantallas = this;
      interfaz.strPantalla = pantalla;
      if (!booAgregarElemento(Interfaces, std::move(interfaz))) return false;
    }
    const std::string& formato = Valor(fila, kPAN_FORMATO);
    // An unknown format is only reported: the binding is still stored and the load goes on.
    if (!booExisteFormato(formato))
      MsgBox("Error en el control '" + Valor(fila, kPAN_CONTROL) + "(" + Valor(fila, kPAN_INDICE) + ") de la pantalla '" +
                 pantalla + ": Su formato '" + formato + "' no está definido en la tabla INTERFACES_PAN_FORMATOS.",
             vbInformation, "Cargar Interfaces");
    // booObtenerControl builds its search key with the same function, so a binding is found
    // whatever the case or outer blanks of the names asked for.
    std::string clave = strClaveCampoInterfaz(Valor(fila, kPAN_OBJETO), Valor(fila, kPAN_PROPIEDAD));
    clsInterfazPantalla& ultima = *Interfaces.Item(Interfaces.Count());
    auto st = ultima.Controles.Add(Copia(fila, columnas), clave);
    if (!st) {
      MsgBox(sys::Result::Error(st.Number(), "pantalla '" + pantalla + "', '" + clave + "'").description, vbInformation,
             "Cargar Interfaces");
      return false;
    }
  }
  return true;
}

bool clsGestorPantallas::booCargarDefiniciones(IAlmacenamiento& almacen) {
  Definiciones.Clear();
  Filas filas;
  if (!almacen.booRecuperarDatos(Definiciones_Campos, Definiciones_Tablas, colOpciones_, Definiciones_CamposOrdenacion,
                                 filas))
    return false;
  const std::size_t columnas = Definiciones_Campos.Count();
  for (const Fila& fila : filas) {
    const std::string& pantalla = Valor(fila, kDEF_PANTALLA);
    // The same grouping as in booCargarInterfaces, relying likewise on the rows being sorted by
    // PANTALLA.
    if (Definiciones.Empty() || Definiciones.Item(Definiciones.Count())->strPantalla != pantalla) {
      clsDefinicionPantalla definicion;
      definicion.strPantalla = pantalla;
      if (!booAgregarElemento(Definiciones, std::move(definicion))) return false;
    }
    // No key is given, because booInicializarPantalla walks these rows in order and does not
    // search them.
    Definiciones.Item(Definiciones.Count())->Controles.Add(Copia(fila, columnas));
  }
  return true;
}

// ------------------------------------------------------------------------------ formats and keys

std::string clsGestorPantallas::strClaveCampoInterfaz(const std::string& p_strObjeto,
                                                      const std::string& p_strPropiedad) const {
  // For example, " cliente " and "Nombre" give "CLIENTE_NOMBRE".
  return sys::UCase(sys::Trim(p_strObjeto)) + "_" + sys::UCase(sys::Trim(p_strPropiedad));
}

bool clsGestorPantallas::booExisteFormato(const std::string& p_strFormato) const {
  std::string nombre = sys::Trim(p_strFormato);
  // An empty format is accepted: the binding then gets its length and decimals from the object
  // definitions alone.
  return nombre.empty() || Formatos.Exists(nombre);
}

// Copies the settings into a format owned by the caller, which can then adjust them without
// altering the stored one. lngNumeroMaximoDigitos is not copied, as FormatoDeTrabajo sets it for
// the binding. An unknown name shows a message and leaves p_Fto as it was.
void clsGestorPantallas::CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) const {
  const clsFormato* f = Formatos.Item(p_strFto);
  if (!f) {
    MsgBox(sys::Result::Error(sys::err::kInvalidCall, "formato '" + p_strFto + "'").description, vbInformation);
    return;
  }
  p_Fto.strFormato = f->strFormato;
  p_Fto.strFormatoGenerico = f->strFormatoGenerico;
  p_Fto.booSigno = f->booSigno;
  p_Fto.booSeparadoresMiles = f->booSeparadoresMiles;
  p_Fto.lngLongitud = f->lngLongitud;
  p_Fto.booPuntoComa = f->booPuntoComa;
  p_Fto.booCerosIZQ = f->booCerosIZQ;
  p_Fto.booCerosDER = f->booCerosDER;
  p_Fto.booMostrarCero = f->booMostrarCero;
  p_Fto.lngDecimales = f->lngDecimales;
  p_Fto.booMayusculas = f->booMayusculas;
  p_Fto.booCualquierCaracter = f->booCualquierCaracter;
  p_Fto.booAlfabeticos = f->booAlfabeticos;
  p_Fto.booDigitos = f->booDigitos;
  p_Fto.booEspacios = f->booEspacios;
  p_Fto.strOtrosCaracteres = f->strOtrosCaracteres;
  p_Fto.strProhibidos = f->strProhibidos;
}

// The pointer leads into the Interfaces collection, which loading clears, so it must not be kept
// across a reload. An unknown screen gives null after a message.
clsInterfazPantalla* clsGestorPantallas::Interfaz(const std::string& p_strPantalla) {
  clsInterfazPantalla* i = Interfaces.Item(p_strPantalla);
  if (!i) MsgBox(NoExiste(p_strPantalla), vbInformation, "Interfaces");
  return i;
}

// The same terms as Interfaz: null after a message for an unknown screen, and no use of the
// pointer after a reload.
clsDefinicionPantalla* clsGestorPantallas::Definicion(const std::string& p_strPantalla) {
  clsDefinicionPantalla* d = Definiciones.Item(p_strPantalla);
  if (!d) MsgBox(NoExiste(p_strPantalla), vbInformation, "Definiciones");
  return d;
}

// ------------------------------------------------------------------------------ windows

bool clsGestorPantallas::InicializarInterfaz(Form& p_Form, const clsgestorObjetos& p_GestorObjetos,
                                             const std::string& p_strInterfaz, const std::string& p_strIdioma) {
  // The language is handed out before the screen is looked up, so the controls receive it even
  // when the interface proves unknown. Controls without the property are passed over.
  for (relva::forms::Control* c : p_Form.Controls())
    if (c->HasProperty("strIdioma")) c->SetProperty("strIdioma", p_strIdioma);
  clsInterfazPantalla* interfaz = Interfaces.Item(p_strInterfaz);
  if (!interfaz) {
    MsgBox(NoExiste(p_strInterfaz), vbInformation, "Inicializar Interfaz");
    return false;
  }
  return interfaz->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
}

bool clsGestorPantallas::booObtenerReferenciaControl(Form& p_Form, const std::string& p_strInterfaz,
                                                     const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                                     Object*& p_Control) {
  // Cleared first, so that an unknown screen leaves null here and not the caller's old pointer.
  p_Control = nullptr;
  clsInterfazPantalla* interfaz = Interfaces.Item(p_strInterfaz);
  if (!interfaz) {
    MsgBox(NoExiste(p_strInterfaz), vbInformation, "Obtener Referencia de Control");
    return false;
  }
  return interfaz->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
}

// The common path of the methods below that act on one control: it resolves the control and then
// runs accion on it. If the lookup fails, accion does not run, and the caller learns nothing from
// a return value because these methods have none.
template <class Accion>
void clsGestorPantallas::SobreControl(const std::string& objeto, const std::string& propiedad, Form& form,
                                      const std::string& interfaz, Accion accion) {
  Object* control = nullptr;
  if (!booObtenerReferenciaControl(form, interfaz, objeto, propiedad, control) || !control) return;
  accion(*control);
}

namespace {
// The property that holds the shown value of a control, by its class.
const char* PropiedadValor(const Object& c) {
  // Upper-casing makes the test ignore case: "Label" selects Caption, and any class other than a
  // label is taken to have a Text property.
  std::string clase = sys::UCase(c.TypeName());
  return clase == "LABEL" ? "Caption" : "Text";
}
}  // namespace

void clsGestorPantallas::Enfocar(const std::string& o, const std::string& p, Form& f, const std::string& i) {
  SobreControl(o, p, f, i, [](Object& c) { c.Invoke("SetFocus"); });
}

void clsGestorPantallas::Habilitar(const std::string& o, const std::string& p, Form& f, const std::string& i) {
  SobreControl(o, p, f, i, [](Object& c) {
    c.SetProperty("Enabled", true);
    c.SetProperty("TabStop", true);
  });
}

void clsGestorPantallas::DesHabilitar(const std::string& o, const std::string& p, Form& f, const std::string& i) {
  SobreControl(o, p, f, i, [](Object& c) {
    c.SetProperty("Enabled", false);
    c.SetProperty("lngBackColor", static_cast<long long>(0xC0FFFF));  // light yellow
    c.SetProperty("TabStop", false);
  });
}

void clsGestorPantallas::Vaciar(const std::string& o, const std::string& p, Form& f, const std::string& i) {
  SobreControl(o, p, f, i, [](Object& c) { c.SetProperty(PropiedadValor(c), std::string()); });
}

void clsGestorPantallas::EnviarValor(const std::string& o, const std::string& p, const relva::sys::Variant& v, Form& f,
                                     const std::string& i) {
  // Converted before the control is looked up, so a null value neither changes the control nor
  // causes a lookup message.
  std::optional<std::string> texto = sys::CStr(v);
  if (!texto) return;  // a null has no text
  SobreControl(o, p, f, i, [&](Object& c) { c.SetProperty(PropiedadValor(c), *texto); });
}

void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form) {
  try {
    // The assignment runs only once the constructor has succeeded, so a failure cannot disturb the
    // old pointer.
    p_Form = std::make_unique<F_INICIO>();
  } catch (const std::exception&) {
    // p_Form stays as it was.
  }
}

// Shows the list in a modal window and returns whether the user accepted. Accepting fills the code
// and the description, and closing without accepting empties both. If an exception breaks off the
// display before that point, both keep their earlier text and the result is false.
bool clsGestorPantallas::booDesplegarListaDescripciones(const Filas& p_Lista, const std::string& p_strIdioma,
                                                        std::string& p_strCodigo, std::string& p_strDescripcion,
                                                        const std::string& p_strTitulo, std::int32_t p_lngAncho,
                                                        std::int32_t p_lngAlto, bool p_booOrdenable,
                                                        const std::string& p_strCaptionOption1,
                                                        const std::string& p_strCaptionOption2) {
  bool aceptado = false;
  try {
    F_LISTA lista;
    lista.strIdioma = p_strIdioma;
    lista.strTitulo = p_strTitulo.empty() ? kTitulo : p_strTitulo;
    lista.lngAlto = p_lngAlto;
    lista.lngAncho = p_lngAncho;
    lista.strDescripcionOption1 = p_strCaptionOption1;
    lista.strDescripcionOption2 = p_strCaptionOption2;
    lista.booOrdenable = p_booOrdenable;
    // Only the address of the caller's rows is handed over. That holds because the window is a
    // local object and is gone before this call returns.
    lista.Lista = &p_Lista;
    lista.Show(relva::forms::vbModal);
    if (lista.booAceptar) {
      p_strDescripcion = lista.strDescripcion;
      p_strCodigo = lista.strCodigo;
      aceptado = true;
    } else {
      p_strDescripcion.clear();
      p_strCodigo.clear();
    }
    // Comes after the results have been read out of the window, and only applies if it is still
    // loaded.
    if (lista.Loaded()) lista.Unload();
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "Desplegar Lista Descripciones");
  }
  return aceptado;
}

}  // namespace kelt_screens
