#include "kelt_screens/b_controles.h"

#include "relva/forms/control.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

namespace sys = relva::sys;
using relva::forms::Form;
using relva::forms::MsgBox;
using relva::forms::Object;
using relva::forms::Value;
using relva::forms::vbInformation;

namespace {

std::string Nombre(const std::string& control, std::int32_t indice) {
  return indice < 0 ? control : control + "(" + std::to_string(indice) + ")";
}

std::string NoAdmite(const Object& c, const char* propiedad) {
  return sys::ErrorDescription(438) + ": '" + strNombreControl(c) + "." + propiedad + "'";
}

// Sets one property; a refusal is reported under the title and answers false.
bool Poner(Object& c, const char* propiedad, const Value& v, const char* titulo) {
  if (c.SetProperty(propiedad, v)) return true;
  MsgBox(NoAdmite(c, propiedad), vbInformation, titulo);
  return false;
}

bool Leer(const Object& c, const char* propiedad, Value& v, const char* titulo) {
  if (c.GetProperty(propiedad, v)) return true;
  MsgBox(NoAdmite(c, propiedad), vbInformation, titulo);
  return false;
}

std::string Tipo(const std::string& t) { return sys::UCase(sys::Trim(t)); }

bool NoTratable(const std::string& tipo, const char* titulo) {
  MsgBox("Tipo de control no tratable: '" + tipo + "'", vbInformation, titulo);
  return false;
}

}  // namespace

std::string strNombreControl(const Object& p_Control) {
  if (auto* c = dynamic_cast<const relva::forms::Control*>(&p_Control)) return Nombre(c->Name(), c->Index());
  return p_Control.Name();
}

int intAlineacion(const std::string& p_strAlineacion) {
  std::string a = Tipo(p_strAlineacion);
  if (a == "DER") return 1;
  if (a == "CEN") return 2;
  return 0;
}

bool booAsignarControl(Form& p_Form, const std::string& p_strControl, std::int32_t p_lngIndice,
                       const std::string& p_strTipoControl, Object*& p_Control, const std::string& p_strPantalla) {
  if (p_strTipoControl == "FORM") {
    p_Control = &p_Form;
    return true;
  }
  if (relva::forms::Control* c = p_Form.Find(p_strControl, p_lngIndice < 0 ? -1 : p_lngIndice)) {
    p_Control = c;
    return true;
  }
  std::string texto = "No existe el control '" + Nombre(p_strControl, p_lngIndice) + "' en la ventana '" +
                      p_Form.Name() + "'";
  if (!p_strPantalla.empty()) texto += ", que la pantalla '" + p_strPantalla + "' nombra";
  MsgBox(texto + ".", vbInformation, "Asignar control");
  return false;
}

bool AsignarDescripcionControl(Object& p_Control, const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion) {
  std::string t = Tipo(p_strTipoControl);
  if (t == "TEXTBOX" || t == "CUSTOM_TEXTBOX" || t == "CUSTOM_SINO" || t == "COMBO") return true;
  if (t == "LABEL" || t == "CHECK" || t == "OPTION" || t == "FORM" || t == "BOTON" || t == "FRAME" || t == "MENU")
    return Poner(p_Control, "Caption", p_strDescripcion, "Control: Asignar Descripción");
  MsgBox("No se encuentra el tipo de control '" + p_strTipoControl + "' del control '" + p_Control.Name() + "'",
         vbInformation, "Asignar Descripcion");
  return false;
}

bool RecuperarValorControl(Object& p_Control, const std::string& p_strTipoControl, std::string& p_strValor) {
  constexpr const char* kTitulo = "Control: Recuperar valor";
  p_strValor.clear();
  std::string t = Tipo(p_strTipoControl);
  Value v;
  if (t == "TEXTBOX" || t == "CUSTOM_TEXTBOX" || t == "CUSTOM_SINO") {
    if (!Leer(p_Control, "Text", v, kTitulo)) return false;
    p_strValor = sys::Trim(v.ToText());
  } else if (t == "LABEL") {
    if (!Leer(p_Control, "Caption", v, kTitulo)) return false;
    p_strValor = sys::Trim(v.ToText());
  } else if (t == "COMBO") {
    if (!Leer(p_Control, "ListIndex", v, kTitulo)) return false;
    long long i = v.Int(-1);
    if (i > -1) {
      if (!p_Control.GetProperty("ItemData", v, {Value(i)})) {
        MsgBox(NoAdmite(p_Control, "ItemData"), vbInformation, kTitulo);
        return false;
      }
      p_strValor = v.ToText();
    }
  } else if (t == "CHECK") {
    if (!Leer(p_Control, "Value", v, kTitulo)) return false;
    p_strValor = v.Int(0) == 1 ? "S" : "N";
  } else if (t == "OPTION") {
    if (!Leer(p_Control, "Value", v, kTitulo)) return false;
    p_strValor = v.Bool(false) ? "S" : "N";
  } else {
    return NoTratable(p_strTipoControl, "Recuperar Valor");
  }
  return true;
}

bool AsignarValorControl(Object& p_Control, const std::string& p_strTipoControl, const std::string& p_strValor) {
  constexpr const char* kTitulo = "Control: Asignar Valor";
  std::string t = Tipo(p_strTipoControl);
  if (t == "TEXTBOX" || t == "CUSTOM_TEXTBOX" || t == "CUSTOM_SINO") return Poner(p_Control, "Text", p_strValor, kTitulo);
  if (t == "LABEL") return Poner(p_Control, "Caption", p_strValor, kTitulo);
  if (t == "CHECK") return Poner(p_Control, "Value", sys::UCase(sys::Trim(p_strValor)) == "S" ? 1 : 0, kTitulo);
  if (t == "OPTION") return Poner(p_Control, "Value", sys::UCase(sys::Trim(p_strValor)) != "N", kTitulo);
  if (t != "COMBO") return NoTratable(p_strTipoControl, "Asignar Valor");
  if (sys::Trim(p_strValor).empty() || !sys::IsNumeric(p_strValor)) return true;
  std::optional<std::int16_t> buscado = sys::CInt(p_strValor);
  if (!buscado) {
    MsgBox(sys::ErrorDescription(sys::err::kOverflow), vbInformation, kTitulo);
    return false;
  }
  Value n;
  if (!Leer(p_Control, "ListCount", n, kTitulo)) return false;
  for (long long i = 0; i < n.Int(0); ++i) {
    Value dato;
    if (!p_Control.GetProperty("ItemData", dato, {Value(i)})) {
      MsgBox(NoAdmite(p_Control, "ItemData"), vbInformation, kTitulo);
      return false;
    }
    if (dato.Int(0) == *buscado) return Poner(p_Control, "ListIndex", i, kTitulo);
  }
  return true;
}

bool InicializarControl(Object& p_Control, const std::string& p_strTipoControl, const std::string& p_strAlineacion,
                        const std::string& p_strFormatoGenerico, bool p_booSigno, bool p_booMayusculas,
                        std::int32_t p_lngLongitud, const std::string& p_strToolTipText, std::int32_t p_lngDecimales,
                        std::int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos) {
  constexpr const char* kTitulo = "Inicializar Control";
  const std::string& t = p_strTipoControl;  // exact: case and blanks count here
  const bool texto = t == "TEXTBOX", tipado = t == "CUSTOM_TEXTBOX", sino = t == "CUSTOM_SINO";
  bool ok = true;
  auto poner = [&](const char* propiedad, const Value& v) { ok = Poner(p_Control, propiedad, v, kTitulo) && ok; };
  if (texto) poner("MaxLength", static_cast<long long>(p_lngLongitud));
  if (tipado) poner("lngMaxLength", static_cast<long long>(p_lngLongitud));
  int alineacion = intAlineacion(p_strAlineacion);
  if (tipado) {
    poner("strFormato", p_strFormatoGenerico);
    poner("booSigno", p_booSigno);
    poner("booMayusculas", p_booMayusculas);
    poner("lngDecimales", static_cast<long long>(p_lngDecimales));
    poner("lngNumeroMaximoDigitos", static_cast<long long>(p_lngNumeroMaximoDigitos));
  }
  poner(tipado || sino ? "strToolTipText" : "ToolTipText", p_strToolTipText);
  if (tipado) poner("intAlineacion", alineacion);
  if (texto) poner("Alignment", alineacion);
  if (tipado) {
    poner("booCualquierCaracter", p_booCualquierCaracter);
    poner("booAlfabeticos", p_booAlfabeticos);
    poner("booDigitos", p_booDigitos);
    poner("booEspacios", p_booEspacios);
    poner("strOtrosCaracteres", p_strOtrosCaracteres);
    poner("strProhibidos", p_strProhibidos);
  }
  return ok;
}

}  // namespace kelt_screens
