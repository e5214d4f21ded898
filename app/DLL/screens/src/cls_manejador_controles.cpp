/*
 * Resizes a form's controls, carries their values to and from an INI file, and saves, restores or
 * switches off their Enabled state. An initialising call stores the form's reference size; the
 * Asignar methods then file records laid out by a clsMiniGesObj dictionary. Records hold a
 * control's name and index, not a pointer, so the later passes look it up again in the form they
 * are given. Enabled states sit in a separate snapshot that needs no initialising. The passes
 * return nothing: failures are shown in message boxes or ignored.
 */
#include "kelt_screens/cls_manejador_controles.h"

#include <cmath>
#include <exception>
#include <optional>

#include "relva/forms/control.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/value.h"
#include "relva/system/errors.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

namespace sys = relva::sys;
using relva::forms::Control;
using relva::forms::Form;
using relva::forms::MsgBox;
using relva::forms::Value;
using relva::forms::vbInformation;
using relva::forms::vbOKOnly;

namespace {

// An object of this library: its address names the library that holds this copy of the class.
const char kAncla = 0;

// Each key selects one record layout in the dictionary. A record made under one key must be read
// and written with that key, since the accessors check the property against the object named.
const char* kAdaptable = "OBJ1";
const char* kConMemoria = "OBJ2";

void Informar(const std::string& texto, const std::string& titulo) { MsgBox(texto, vbInformation, titulo); }
void InformarError(int numero, const std::string& titulo) { Informar(sys::ErrorDescription(numero), titulo); }

// Runs a pass; an unexpected exception is reported under the pass's title.
template <class F>
void Protegido(const char* titulo, F&& f) {
  // The order of the handlers matters: std::bad_alloc derives from std::exception, so the general
  // one placed first would take it. A null title swallows the error, and anything not derived from
  // std::exception passes through.
  try {
    f();
  } catch (const std::bad_alloc&) {
    if (titulo) InformarError(7, titulo);
  } catch (const std::exception&) {
    if (titulo) InformarError(51, titulo);
  }
}

// A whole-number property of a control, when it has it.
std::optional<std::int32_t> Leer(const Control& c, const char* propiedad) {
  Value v;
  long long n = 0;
  // The range test runs on the wide number, before the narrowing cast, so 3000000000 gives no
  // value instead of a different number.
  if (!c.GetProperty(propiedad, v) || !v.ToInt(n) || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

// The error a refused property set stands for: the kind has no such property, or refused the value.
int ErrorDePropiedad(const Control& c, const char* propiedad) {
  return c.HasProperty(propiedad) ? 380 : 438;
}

// The control by name alone (index below 0) or by name and index.
Control* Buscar(Form& form, const std::string& nombre, std::int32_t indice) {
  return form.Find(nombre, indice < 0 ? -1 : indice);
}

// Index 0 is a real array position and is shown; only a negative index leaves that part out. For
// 'txtA' and 2 the text ends in 'txtA' de índice '2'.
std::string NombreControl(const std::string& nombre, std::int32_t indice) {
  std::string t = "No se pudo recuperar el control '" + nombre + "'";
  if (indice >= 0) t += " de índice '" + std::to_string(indice) + "'";
  return t + ".";
}

// An INI entry, trimmed; the default (trimmed) when the file or the key is missing.
std::string LeerEntrada(const std::string& fichero, const std::string& seccion, const std::string& clave,
                        const std::string& defecto) {
  try {
    // The trim also covers stored text, so blanks at either end of a control's value do not
    // survive a save followed by a load.
    return sys::Trim(sys::GetProfileString(fichero, seccion, clave, defecto));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// Adds the slash only when the folder lacks one: '/opt/kelt' and 'screens' give
// '/opt/kelt/screens.INI'. An empty folder gets no slash, which leaves a relative name instead of
// one at the root.
std::string clsManejadorControles::strRutaConfiguracion(const std::string& p_strCarpeta,
                                                       const std::string& p_strLibreria) {
  std::string ruta = p_strCarpeta;
  if (!ruta.empty() && ruta.back() != '/') ruta += '/';
  return ruta + p_strLibreria + ".INI";
}

// Defines both record layouts before a control can be registered. Each object has to be added
// ahead of its properties, because booAgregarPropiedad refuses a property whose object is missing.
// The results are not tested here; a refused definition shows its own message box.
clsManejadorControles::clsManejadorControles() {
  strFicheroConfiguracion = strRutaConfiguracion(sys::ModuleFolder(&kAncla), sys::ModuleName(&kAncla));

  clsMiniGesObj& d = objDiccionario_;
  d.booAgregarObjeto(kAdaptable, "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.", "");
  d.booAgregarPropiedad(kAdaptable, "strNombre", "Propiedad Name del control", "STR", true, "", "", "");
  d.booAgregarPropiedad(kAdaptable, "lngIndex", "Propiedad Index del control", "LNG", false, "-1", "", "");
  // A LNG property with an empty default starts at 0, so the four geometry values are 0 until the
  // control's own are copied in.
  d.booAgregarPropiedad(kAdaptable, "lngLeft", "Propiedad Left del control", "LNG", true, "", "", "");
  d.booAgregarPropiedad(kAdaptable, "lngTop", "Propiedad Top del control", "LNG", true, "", "", "");
  d.booAgregarPropiedad(kAdaptable, "lngWidth", "Propiedad Width del control", "LNG", true, "", "", "");
  d.booAgregarPropiedad(kAdaptable, "lngHeight", "Propiedad Height del control", "LNG", true, "", "", "");
  d.booAgregarPropiedad(kAdaptable, "booControlAncho", "Indica si vamos a controlar la anchura del control", "BOO",
                        false, "False", "", "");
  d.booAgregarPropiedad(kAdaptable, "booControlAlto", "Indica si vamos a controlar la altura del control", "BOO",
                        false, "False", "", "");
  d.booAgregarPropiedad(kAdaptable, "booControlHorizontal",
                        "Indica si vamos a controlar la posición horizontal del control", "BOO", false, "False", "",
                        "");
  d.booAgregarPropiedad(kAdaptable, "booControlVertical", "Indica si vamos a controlar la posición vertical del control",
                        "BOO", false, "False", "", "");
  // A proportion of 1 passes the form's whole change on to the control; 2 passes on half of it.
  d.booAgregarPropiedad(kAdaptable, "lngProporcionAncho", "Indica la proporción del control de anchura.", "LNG", false,
                        "1", "", "");
  d.booAgregarPropiedad(kAdaptable, "lngProporcionAlto", "Indica la proporción del control de altura.", "LNG", false,
                        "1", "", "");

  d.booAgregarObjeto(kConMemoria, "Control cuyo valor se guarda/recupera automáticamente", "");
  d.booAgregarPropiedad(kConMemoria, "strNombre", "Propiedad Name del Control", "STR", true, "", "", "");
  d.booAgregarPropiedad(kConMemoria, "lngIndex", "Propiedad Index del Control", "LNG", true, "0", "", "");
  d.booAgregarPropiedad(kConMemoria, "strSECCION", "Nombre de la sección donde se guarda.", "STR", true, "", "", "");
  d.booAgregarPropiedad(kConMemoria, "strVARIABLE", "Nombre de la variable donde se guarda.", "STR", true, "", "", "");
  d.booAgregarPropiedad(kConMemoria, "strVDEFECTO", "Valor por defecto para el control.", "STR", true, "", "", "");
}

// A negative width or height means that no reference size has been stored. Asking has a visible
// effect, since a false answer also shows a message box.
bool clsManejadorControles::booInicializado() {
  if (lngAnchoReferencia_ >= 0 && lngAltoReferencia_ >= 0) return true;
  Informar("No ha inicializado todavía el control", "Desarrollo");
  return false;
}

// Takes the form's present size as the reference, so it belongs before any resizing and before
// controls are registered. An MDI child is turned away, and an earlier reference then stays as it
// was.
void clsManejadorControles::InicializarFormularioNormal(Form& p_Form) {
  if (p_Form.MDIChild()) {
    MsgBox("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild", vbOKOnly, "");
    return;
  }
  lngAnchoReferencia_ = static_cast<std::int32_t>(p_Form.Width());
  lngAltoReferencia_ = static_cast<std::int32_t>(p_Form.Height());
}

// The reference size comes from the caller and is stored as given; the form is only asked whether
// it is an MDI child.
void clsManejadorControles::InicializarFormularioMdiChild(Form& p_Form, std::int32_t p_lngWidth,
                                                          std::int32_t p_lngHeight) {
  if (!p_Form.MDIChild()) {
    MsgBox("Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal",
           vbOKOnly, "");
    return;
  }
  lngAnchoReferencia_ = p_lngWidth;
  lngAltoReferencia_ = p_lngHeight;
}

void clsManejadorControles::AsignarControlAdaptable(Control& p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical, std::int32_t p_lngProporcionAncho,
                                                    std::int32_t p_lngProporcionAlto) {
  if (!booInicializado()) return;
  ValoresObjeto r;
  // The record arrives with every default in place. The setters below replace existing entries and
  // refuse a missing one, so this call has to come first.
  if (!objDiccionario_.booCrearObjeto(kAdaptable, r)) return;
  clsMiniGesObj& d = objDiccionario_;
  d.strValor(r, kAdaptable, "strNombre", p_Control.Name());
  // -1 marks a control outside any array, which Buscar later looks up by name alone.
  d.lngValor(r, kAdaptable, "lngIndex", p_Control.IsArrayElement() ? p_Control.Index() : -1);
  // A property the control lacks keeps its default in the record, without a message.
  const std::pair<const char*, const char*> geometria[] = {
      {"lngHeight", "Height"}, {"lngWidth", "Width"}, {"lngLeft", "Left"}, {"lngTop", "Top"}};
  for (auto [clave, propiedad] : geometria)
    if (auto v = Leer(p_Control, propiedad)) d.lngValor(r, kAdaptable, clave, *v);
  d.booValor(r, kAdaptable, "booControlAncho", p_booControlarAncho);
  d.booValor(r, kAdaptable, "booControlAlto", p_booControlarAlto);
  d.booValor(r, kAdaptable, "booControlHorizontal", p_booDesplazarHorizontal);
  d.booValor(r, kAdaptable, "booControlVertical", p_booDesplazarVertical);
  d.lngValor(r, kAdaptable, "lngProporcionAncho", p_lngProporcionAncho);
  d.lngValor(r, kAdaptable, "lngProporcionAlto", p_lngProporcionAlto);
  // The record goes in without a key, so registering a control twice keeps two records and Resize
  // applies both in turn.
  colAdaptables_.Add(std::move(r));
}

void clsManejadorControles::Resize(Form& p_Form) {
  // Tested first so that a form with nothing registered resizes quietly, without the message
  // booInicializado could show.
  if (colAdaptables_.Empty()) return;
  if (!booInicializado()) return;
  try {
    // Reference minus current size: positive when the form has shrunk, negative when it has grown.
    // One pair of differences serves the whole pass.
    double dW = static_cast<double>(lngAnchoReferencia_) - static_cast<double>(p_Form.Width());
    double dH = static_cast<double>(lngAltoReferencia_) - static_cast<double>(p_Form.Height());
    for (const ValoresObjeto& registro : colAdaptables_) AdaptarControl(p_Form, registro, dW, dH);
  } catch (const std::exception&) {
    // Failures outside one control's adjustment are ignored.
  }
}

// Finds the control again and applies up to four independent changes. A missing control ends the
// work on this record, while a change that is refused is reported and the next one still runs.
void clsManejadorControles::AdaptarControl(Form& form, const ValoresObjeto& r, double dW, double dH) {
  const char* titulo = "Resize Control";
  Protegido(titulo, [&] {
    clsMiniGesObj& d = objDiccionario_;
    // The keys are in upper case because the dictionary files values under normalised names, and
    // Exists is asked here directly, without the accessors that normalise them.
    if (!r.Exists("STRNOMBRE") || !r.Exists("LNGINDEX")) {
      InformarError(sys::err::kInvalidCall, titulo);
      return;
    }
    std::string nombre = d.strValor(r, kAdaptable, "strNombre");
    std::int32_t indice = d.lngValor(r, kAdaptable, "lngIndex");
    Control* c = Buscar(form, nombre, indice);
    if (!c) {
      InformarError(sys::err::kInvalidCall, titulo);
      Informar(NombreControl(nombre, indice), "");
      return;
    }
    std::int32_t propAlto = d.lngValor(r, kAdaptable, "lngProporcionAlto");
    std::int32_t propAncho = d.lngValor(r, kAdaptable, "lngProporcionAncho");

    // Each value is computed from the registered geometry, so repeated resizing accumulates no
    // rounding; halves go to the even number. Nothing of 0 or less is applied.
    auto ajustar = [&](const char* controla, const char* clave, const char* propiedad, double delta,
                       std::int32_t proporcion) {
      if (!d.booValor(r, kAdaptable, controla)) return;
      // Tested by hand because floating-point division by zero normally raises no exception; it
      // would yield an infinity or a NaN.
      if (proporcion == 0) {
        InformarError(sys::err::kDivisionByZero, titulo);
        return;
      }
      // With a reference width of 6000, a form now 7000 wide and a proportion of 2, the delta is
      // -1000 and a registered width of 1500 becomes 1500 + 500 = 2000.
      double valor = std::nearbyint(static_cast<double>(d.lngValor(r, kAdaptable, clave)) - delta / proporcion);
      // Checked while still a double, because converting a floating-point number that the integer
      // type cannot hold is undefined.
      if (valor < INT32_MIN || valor > INT32_MAX) {
        InformarError(sys::err::kOverflow, titulo);
        return;
      }
      if (valor <= 0) return;
      if (!c->SetProperty(propiedad, Value(static_cast<long long>(valor))))
        InformarError(ErrorDePropiedad(*c, propiedad), titulo);
    };
    // Height and Top share one proportion, as Width and Left do. With both vertical flags on and a
    // proportion of 2, a form 400 taller makes the control 200 taller and moves it 200 down.
    ajustar("booControlAlto", "lngHeight", "Height", dH, propAlto);
    ajustar("booControlVertical", "lngTop", "Top", dH, propAlto);
    ajustar("booControlAncho", "lngWidth", "Width", dW, propAncho);
    ajustar("booControlHorizontal", "lngLeft", "Left", dW, propAncho);
  });
}

// Needs the reference size to be set, although the record holds no geometry. Only the place in the
// INI file and the default are kept; nothing is read or written until a load or save pass runs.
void clsManejadorControles::AsignarControlConMemoria(Control& p_Control, const std::string& p_strSeccion,
                                                     const std::string& p_strVariable,
                                                     const std::string& p_strVDefecto) {
  std::string seccion = sys::Trim(p_strSeccion), variable = sys::Trim(p_strVariable);
  if (!booInicializado()) return;
  ValoresObjeto r;
  if (!objDiccionario_.booCrearObjeto(kConMemoria, r)) return;
  clsMiniGesObj& d = objDiccionario_;
  d.strValor(r, kConMemoria, "strNombre", p_Control.Name());
  // Replaces the layout's default of 0 in either case. Left at 0, a control outside an array would
  // be looked up as array element 0.
  d.lngValor(r, kConMemoria, "lngIndex", p_Control.IsArrayElement() ? p_Control.Index() : -1);
  d.strValor(r, kConMemoria, "strSECCION", seccion);
  d.strValor(r, kConMemoria, "strVARIABLE", variable);
  d.strValor(r, kConMemoria, "strVDEFECTO", p_strVDefecto);
  colConMemoria_.Add(std::move(r));
}

// Each entry stands alone: one that fails leaves the others to be loaded or saved.
void clsManejadorControles::CargarControlesConMemoria(Form& p_Form) {
  const char* titulo = "Cargar Controles con Memoria";
  for (const ValoresObjeto& r : colConMemoria_) {
    Protegido(titulo, [&] {
      clsMiniGesObj& d = objDiccionario_;
      std::string nombre = d.strValor(r, kConMemoria, "strNombre");
      std::int32_t indice = d.lngValor(r, kConMemoria, "lngIndex");
      std::string valor = LeerEntrada(strFicheroConfiguracion, d.strValor(r, kConMemoria, "strSECCION"),
                                      d.strValor(r, kConMemoria, "strVARIABLE"),
                                      d.strValor(r, kConMemoria, "strVDEFECTO"));
      Control* c = Buscar(p_Form, nombre, indice);
      if (!c) {
        InformarError(sys::err::kInvalidCall, titulo);
        return;
      }
      // The text goes to the control's default property. The error tells a control that has no
      // such property from one that refused the text.
      if (!c->SetValue(Value(valor))) InformarError(c->DefaultProperty().empty() ? 438 : 380, titulo);
    });
  }
}

void clsManejadorControles::GuardarControlesConMemoria(Form& p_Form) {
  const char* titulo = "Guardar Controles con Memoria";
  for (const ValoresObjeto& r : colConMemoria_) {
    Protegido(titulo, [&] {
      clsMiniGesObj& d = objDiccionario_;
      std::string nombre = d.strValor(r, kConMemoria, "strNombre");
      std::int32_t indice = d.lngValor(r, kConMemoria, "lngIndex");
      Control* c = Buscar(p_Form, nombre, indice);
      if (!c) {
        InformarError(sys::err::kInvalidCall, titulo);
        return;
      }
      Value v;
      // Reads the control's own value, the counterpart of SetValue in the load pass, and writes it
      // as text under the same section and variable.
      if (!c->GetValue(v)) {
        InformarError(438, titulo);
        return;
      }
      // Writing failures are ignored, as the profile functions' are.
      sys::WriteProfileString(strFicheroConfiguracion, d.strValor(r, kConMemoria, "strSECCION"),
                              d.strValor(r, kConMemoria, "strVARIABLE"), v.ToText());
    });
  }
}

void clsManejadorControles::GuardarEstadoControles(Form& p_frmForm) {
  Protegido("Guardar Estado Controles", [&] {
    // There is one snapshot at a time, and a second call replaces it. Taken after
    // DeshabilitarControles, it would record the controls as disabled.
    colEstados_.Clear();
    for (Control* c : p_frmForm.Controls()) {
      Value v;
      bool activo = false;
      // A control without Enabled (a line) is neither recorded nor touched.
      if (!c->GetProperty("Enabled", v) || !v.ToBool(activo)) continue;
      EstadoControl e;
      // An empty text stands for no index, which keeps a plain control distinct from array element
      // 0.
      e.strINDEX = c->IsArrayElement() ? std::to_string(c->Index()) : std::string();
      e.strNAME = c->Name();
      e.booENABLED = activo;
      colEstados_.Add(std::move(e));
    }
  });
}

void clsManejadorControles::RecuperarEstadoControles(Form& p_frmForm) {
  Protegido("Recuperar estado controles", [&] {
    for (const EstadoControl& e : colEstados_) {
      // The inner guard confines an exception to one control, so the rest are still restored. The
      // snapshot is not cleared and can be applied again.
      Protegido("Restaurar Control", [&] {
        std::optional<std::int32_t> indice;
        if (!e.strINDEX.empty()) indice = sys::CLng(e.strINDEX);
        // Without an index the search is by name alone, with a readable one by name and index; an
        // unreadable one counts as a control not found.
        Control* c = e.strINDEX.empty() ? p_frmForm.Find(e.strNAME)
                     : indice           ? p_frmForm.Find(e.strNAME, *indice)
                                        : nullptr;
        if (!c) {
          InformarError(sys::err::kInvalidCall, "Restaurar Control");
          return;
        }
        if (!c->SetProperty("Enabled", Value(e.booENABLED)))
          InformarError(ErrorDePropiedad(*c, "Enabled"), "Restaurar Control");
      });
    }
  });
}

// Takes no snapshot of its own, so GuardarEstadoControles has to run first if the earlier states
// are to come back.
void clsManejadorControles::DeshabilitarControles(Form& p_frmForm) {
  try {
    for (Control* c : p_frmForm.Controls())
      if (c->HasProperty("Enabled")) c->SetProperty("Enabled", Value(false));
  } catch (const std::exception&) {
    // A control that refuses is skipped without a message.
  }
}

}  // namespace kelt_screens
