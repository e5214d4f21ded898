/*
 * Moves values between form controls and plain text, and sets up captions and properties, with a
 * textual control type deciding how each control is handled. Clase turns that type into a
 * ClaseControl, and the overloads that take the class let a caller classify once and reuse the
 * result. Most reads and writes try a direct route first, ReadText, WriteText or a dynamic_cast to
 * the concrete control, and fall back to named properties. In that fallback Poner and Leer turn a
 * refused property into a message box and a false result. Nothing is kept between calls, so a
 * control and its type must be passed together each time.
 */
#include "kelt_screens/b_controles.h"

#include "relva/forms/control.h"
#include "relva/forms/controls.h"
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

// A negative index means the control is not in an array, so the bare name is kept. Index 0 is a
// real element: "Campo" with 0 gives "Campo(0)", with -1 just "Campo".
std::string Nombre(const std::string& control, std::int32_t indice) {
  return indice < 0 ? control : control + "(" + std::to_string(indice) + ")";
}

// Goes through strNombreControl so that an array element is named with its index in the message.
std::string NoAdmite(const Object& c, const char* propiedad) {
  return sys::ErrorDescription(438) + ": '" + strNombreControl(c) + "." + propiedad + "'";
}

// Sets one property; a refusal is reported under the title and answers false.
bool Poner(Object& c, const char* propiedad, const Value& v, const char* titulo) {
  if (c.SetProperty(propiedad, v)) return true;
  MsgBox(NoAdmite(c, propiedad), vbInformation, titulo);
  return false;
}

// The read counterpart of Poner. The caller may use v only after a true answer.
bool Leer(const Object& c, const char* propiedad, Value& v, const char* titulo) {
  if (c.GetProperty(propiedad, v)) return true;
  MsgBox(NoAdmite(c, propiedad), vbInformation, titulo);
  return false;
}

// Used where the comparison covers names that ClaseControl does not tell apart, such as "BOTON" or
// "FRAME", and for alignment codes.
std::string Tipo(const std::string& t) { return sys::UCase(sys::Trim(t)); }

using TipoControl = ClaseControl;

// The control type, blanks around it and case ignored, told without building a new text.
TipoControl Clase(const std::string& t) {
  // The half-open range [a, b) shrinks from both ends. A text of blanks ends with a == b, matches
  // no name and falls to Otro.
  std::size_t a = 0, b = t.size();
  while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
  while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
  // Only the text's letters are raised to upper case, so the names passed in must already be upper
  // case. Comparing lengths first keeps t[a + i] inside the range.
  auto es = [&](std::string_view nombre) {
    if (b - a != nombre.size()) return false;
    for (std::size_t i = 0; i < nombre.size(); ++i) {
      char c = t[a + i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
      if (c != nombre[i]) return false;
    }
    return true;
  };
  // The three text types share one class because their value is read and written the same way.
  // InicializarControl still tells them apart, so it works from the type's text and not from this
  // class.
  if (es("TEXTBOX") || es("CUSTOM_TEXTBOX") || es("CUSTOM_SINO")) return TipoControl::Textbox;
  if (es("LABEL")) return TipoControl::Label;
  if (es("COMBO")) return TipoControl::Combo;
  if (es("CHECK")) return TipoControl::Check;
  if (es("OPTION")) return TipoControl::Option;
  return TipoControl::Otro;
}

// The answer is false in every case, so a caller can report and fail in one return statement.
bool NoTratable(const std::string& tipo, const char* titulo) {
  MsgBox("Tipo de control no tratable: '" + tipo + "'", vbInformation, titulo);
  return false;
}

}  // namespace

// Only a Control carries an array index. Any other object, such as a form, gives its plain name.
std::string strNombreControl(const Object& p_Control) {
  if (auto* c = dynamic_cast<const relva::forms::Control*>(&p_Control)) return Nombre(c->Name(), c->Index());
  return p_Control.Name();
}

// Unknown and empty codes give 0. Blanks and case are ignored, so " der " gives 1.
int intAlineacion(const std::string& p_strAlineacion) {
  std::string a = Tipo(p_strAlineacion);
  if (a == "DER") return 1;
  if (a == "CEN") return 2;
  return 0;
}

// On failure p_Control keeps whatever the caller had in it, so it must not be used unless the
// answer is true.
bool booAsignarControl(Form& p_Form, const std::string& p_strControl, std::int32_t p_lngIndice,
                       const std::string& p_strTipoControl, Object*& p_Control, const std::string& p_strPantalla) {
  // This comparison is exact, unlike the one in Clase: "form" or "FORM " is looked up as an
  // ordinary control name.
  if (p_strTipoControl == "FORM") {
    p_Control = &p_Form;
    return true;
  }
  // Every negative index is reduced to -1, the single value handed to Find for a control outside
  // an array.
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
  // These types show a value and have no caption to set, so the description is dropped and the
  // call still counts as a success.
  if (t == "TEXTBOX" || t == "CUSTOM_TEXTBOX" || t == "CUSTOM_SINO" || t == "COMBO") return true;
  if (t == "LABEL" || t == "CHECK" || t == "OPTION" || t == "FORM" || t == "BOTON" || t == "FRAME" || t == "MENU")
    return Poner(p_Control, "Caption", p_strDescripcion, "Control: Asignar Descripción");
  MsgBox("No se encuentra el tipo de control '" + p_strTipoControl + "' del control '" + p_Control.Name() + "'",
         vbInformation, "Asignar Descripcion");
  return false;
}

ClaseControl ClaseDeControl(const std::string& p_strTipoControl) { return Clase(p_strTipoControl); }

// Classifies on each call. A caller that reads the same control repeatedly can keep the result of
// ClaseDeControl and use the other overload.
bool RecuperarValorControl(Object& p_Control, const std::string& p_strTipoControl, std::string& p_strValor) {
  return RecuperarValorControl(p_Control, Clase(p_strTipoControl), p_strTipoControl, p_strValor);
}

// The class alone selects the branch; p_strTipoControl only serves the message for an untreatable
// type. Texts come back trimmed, checks and options as "S" or "N", and a combo as the ItemData of
// its selected entry.
bool RecuperarValorControl(Object& p_Control, ClaseControl p_Clase, const std::string& p_strTipoControl,
                           std::string& p_strValor) {
  constexpr const char* kTitulo = "Control: Recuperar valor";
  p_strValor.clear();
  Value v;
  switch (p_Clase) {
    case TipoControl::Textbox:
      if (p_Control.ReadText(p_strValor)) {
        p_strValor = sys::Trim(p_strValor);
        break;
      }
      if (!Leer(p_Control, "Text", v, kTitulo)) return false;
      p_strValor = sys::Trim(v.ToText());
      break;
    case TipoControl::Label:
      if (auto* l = dynamic_cast<relva::forms::Label*>(&p_Control)) {
        p_strValor = sys::Trim(l->Caption());
        break;
      }
      if (!Leer(p_Control, "Caption", v, kTitulo)) return false;
      p_strValor = sys::Trim(v.ToText());
      break;
    case TipoControl::Combo: {
      if (auto* l = dynamic_cast<relva::forms::ListControl*>(&p_Control)) {
        // The value is the entry's ItemData, not its position or visible text: entry 2 with
        // ItemData 15 gives "15". With nothing selected the index is -1, and the result is an
        // empty text and true.
        int i = l->ListIndex();
        if (i > -1) p_strValor = std::to_string(l->ItemData(i));
        break;
      }
      if (!Leer(p_Control, "ListIndex", v, kTitulo)) return false;
      long long i = v.Int(-1);
      if (i > -1) {
        // ItemData is an indexed property, so the position travels as its argument. Leer takes no
        // arguments, which is why the refusal is reported here.
        if (!p_Control.GetProperty("ItemData", v, {Value(i)})) {
          MsgBox(NoAdmite(p_Control, "ItemData"), vbInformation, kTitulo);
          return false;
        }
        p_strValor = v.ToText();
      }
      break;
    }
    case TipoControl::Check:
      if (auto* c = dynamic_cast<relva::forms::CheckBox*>(&p_Control)) {
        // Only the value 1 counts as checked; any other state, 2 included, reads as "N".
        p_strValor = c->Value() == 1 ? "S" : "N";
        break;
      }
      if (!Leer(p_Control, "Value", v, kTitulo)) return false;
      p_strValor = v.Int(0) == 1 ? "S" : "N";
      break;
    case TipoControl::Option:
      if (auto* o = dynamic_cast<relva::forms::OptionButton*>(&p_Control)) {
        p_strValor = o->Value() ? "S" : "N";
        break;
      }
      if (!Leer(p_Control, "Value", v, kTitulo)) return false;
      p_strValor = v.Bool(false) ? "S" : "N";
      break;
    case TipoControl::Otro: return NoTratable(p_strTipoControl, "Recuperar Valor");
  }
  return true;
}

bool AsignarValorControl(Object& p_Control, const std::string& p_strTipoControl, const std::string& p_strValor) {
  return AsignarValorControl(p_Control, Clase(p_strTipoControl), p_strTipoControl, p_strValor);
}

// Every class but Combo finishes inside the switch. Text boxes and labels receive the text
// untrimmed, although RecuperarValorControl trims it when reading back.
bool AsignarValorControl(Object& p_Control, ClaseControl p_Clase, const std::string& p_strTipoControl,
                         const std::string& p_strValor) {
  constexpr const char* kTitulo = "Control: Asignar Valor";
  switch (p_Clase) {
    case TipoControl::Textbox:
      if (p_Control.WriteText(p_strValor)) return true;
      return Poner(p_Control, "Text", p_strValor, kTitulo);
    case TipoControl::Label:
      if (auto* l = dynamic_cast<relva::forms::Label*>(&p_Control)) {
        l->setCaption(p_strValor);
        return true;
      }
      return Poner(p_Control, "Caption", p_strValor, kTitulo);
    case TipoControl::Check: {
      // Only "S" checks the box, with blanks and case ignored: " s " gives 1, while an empty text
      // gives 0.
      const int marcado = sys::UCase(sys::Trim(p_strValor)) == "S" ? 1 : 0;
      if (auto* c = dynamic_cast<relva::forms::CheckBox*>(&p_Control)) {
        c->setValue(marcado);
        return true;
      }
      return Poner(p_Control, "Value", marcado, kTitulo);
    }
    case TipoControl::Option: {
      // The test is against "N" here, so an empty text selects the option while it would clear a
      // check box.
      const bool elegido = sys::UCase(sys::Trim(p_strValor)) != "N";
      if (auto* o = dynamic_cast<relva::forms::OptionButton*>(&p_Control)) {
        o->setValue(elegido);
        return true;
      }
      return Poner(p_Control, "Value", elegido, kTitulo);
    }
    case TipoControl::Otro: return NoTratable(p_strTipoControl, "Asignar Valor");
    case TipoControl::Combo: break;
  }
  // An empty or non-numeric value leaves the combo's selection as it was and is not an error.
  if (sys::Trim(p_strValor).empty() || !sys::IsNumeric(p_strValor)) return true;
  // The key is a 16-bit integer, so a value such as 40000 does not fit and ends in the overflow
  // message.
  std::optional<std::int16_t> buscado = sys::CInt(p_strValor);
  if (!buscado) {
    MsgBox(sys::ErrorDescription(sys::err::kOverflow), vbInformation, kTitulo);
    return false;
  }
  if (auto* l = dynamic_cast<relva::forms::ListControl*>(&p_Control)) {
    // The first entry with the wanted ItemData wins. Without a match the current selection stays
    // and the answer is still true.
    for (int i = 0, n = l->ListCount(); i < n; ++i)
      if (l->ItemData(i) == *buscado) {
        l->setListIndex(i);
        return true;
      }
    return true;
  }
  Value n;
  // The same search for a control that is not a ListControl, made through properties. Here a
  // refused property stops the search with false.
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
  // A type such as "textbox" matches none of the three flags and only receives ToolTipText.
  const std::string& t = p_strTipoControl;  // exact: case and blanks count here
  const bool texto = t == "TEXTBOX", tipado = t == "CUSTOM_TEXTBOX", sino = t == "CUSTOM_SINO";
  bool ok = true;
  // Poner stands before "&& ok" so that it runs even after an earlier refusal. One refused
  // property therefore does not stop the others, yet the final answer is false.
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
  // The two custom types take the tooltip under a property name of their own, as CUSTOM_TEXTBOX
  // also does for its length and alignment.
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
