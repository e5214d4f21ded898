#pragma once

// ctlTextBox, the typed text box: a user control around one borderless inner box that
//  - filters what is typed, pasted or set by the field's format (key filter below);
//  - shows the field that has the focus in inverse colours (white on blue);
//  - fits a number to its declared digits when the user leaves it;
//  - keeps a code beside the text it shows (strCodigo, lngCodigo).
//
// The screen engine configures it at run time by property name through the forms layer's
// generic access (SetProperty / GetProperty), so these names are a contract, letter for letter:
//   Text (read trimmed, written trimmed), strFormato, booSigno, booMayusculas, lngMaxLength,
//   lngNumeroMaximoDigitos, lngDecimales, booCualquierCaracter, booAlfabeticos, booDigitos,
//   booEspacios, strOtrosCaracteres, strProhibidos, strCaracteresAceptados (read only),
//   strCodigo, lngCodigo (read only), strValorGotFocus, strToolTipText, intAlineacion, Enabled,
//   lngBackColor, booTabStop, strIdioma (language of its own box, "E" Basque, else Spanish);
//   method Enfocar; event Change (the control's Change handler).
// TypeName() is "ctlTextBox". The kind is registered with the forms layer under that name
// (RegistrarCtlTextBox), so control tables can create it as ControlSpec::Of("ctlTextBox", ...).
//
// Key filter, for each typed character, in this order (a refused key never reaches the box):
//  1. Backspace and Tab pass; so do Enter and Esc, which a one-line box never takes in (they go
//     to the window's default and cancel buttons).
//  2. Refused: line feed, and < > [ ] ' " | *.
//  3. An accented letter (a dead key, an input method) becomes its plain letter, as in a paste;
//     then any character of code 127 or above except ñ and Ñ is refused.
//  4. Refused when the text holds lngMaxLength characters or more and nothing is selected
//     (lngMaxLength 0: no limit). A paste takes as much as fits.
//  5. "TEXTO" with booMayusculas: the character is turned to upper case.
//  6. Refused when the accepted set (strCaracteresAceptados) is not empty and lacks it.
//  7. Refused when strProhibidos holds it.
// Control characters (Ctrl+C, Ctrl+V, ...) go through the same tests. What an edit puts in any
// other way (pasted, dropped, an input method's text) is checked character by character with the
// same rules 2, 3, 5, 6 and 7, control characters dropped; the rest of the text stays as it was.
// The program's own writes through Text are not filtered at all: a stored value is shown and
// read back whole (its sign, its apostrophes and accents, its length).
//
// Leaving a "NUMERO" or "IMPORTE" box with a text that is not blank: the text is split into
// sign, integer and decimal digits (in a box without decimals, the grouped form "1.234" that the
// screen writes counts its points as thousands separators). With an integer width
// (lngNumeroMaximoDigitos minus lngDecimales) above 0, a number that fits stays as typed; else
// surplus leading zeros and trailing decimal zeros are dropped and the text is written as sign,
// integer digits ("0" when none), "," and the decimals. A number that would lose a significant
// digit (more integer digits than the width, or non-zero decimals beyond lngDecimales) is
// refused: the box gets back the text it held when it received the focus and a message box says
// how many digits it takes. The same check runs before the window's default or cancel button
// acts by key (FinishEdit). Only the box that holds the focus shows the focus colours.
//
// Every property write ignores failures; the control shows no box of its own except the
// refused number.

#include <cstdint>
#include <string>

#include "relva/forms/control.h"

class QFrame;
class QLineEdit;

namespace relva {

class ctlTextBox : public forms::UserControl {
 public:
  static constexpr const char* kTipo = "ctlTextBox";

  ctlTextBox(forms::Form& form, const std::string& name, int index, forms::Control* container);
  ~ctlTextBox() override;

  std::string DefaultProperty() const override { return "Text"; }

  std::string Text() const;
  void setText(const std::string& text);
  bool ReadText(std::string& out) const override {
    out = Text();
    return true;
  }
  bool WriteText(const std::string& text) override {
    setText(text);
    return true;
  }
  const std::string& strFormato() const { return strFormato_; }
  void setStrFormato(const std::string& formato);  // any other value than the six is "TEXTO"
  bool booSigno() const { return booSigno_; }
  void setBooSigno(bool on) { booSigno_ = on; }
  bool booMayusculas() const { return booMayusculas_; }
  void setBooMayusculas(bool on) { booMayusculas_ = on; }
  std::int32_t lngMaxLength() const { return lngMaxLength_; }
  void setLngMaxLength(std::int32_t length);
  std::int32_t lngNumeroMaximoDigitos = 0;
  std::int32_t lngDecimales = 0;
  bool booCualquierCaracter = true;
  bool booAlfabeticos = false;
  bool booDigitos = false;
  bool booEspacios = false;
  std::string strOtrosCaracteres;
  std::string strProhibidos;
  // The accepted set by format; empty means no restriction.
  std::string strCaracteresAceptados() const;
  const std::string& strCodigo() const { return strCodigo_; }
  void setStrCodigo(const std::string& codigo);  // kept trimmed and in upper case
  // The number strCodigo begins with, rounded to a whole number; 0 when there is none or it does
  // not fit in 32 bits.
  std::int32_t lngCodigo() const;
  std::string strValorGotFocus;
  std::string strIdioma = "C";
  void setStrToolTipText(const std::string& text);
  int intAlineacion() const { return alineacion_; }
  void setIntAlineacion(int alineacion);  // 0 left, 1 right, 2 centred
  long lngBackColor() const { return backColor_; }
  void setLngBackColor(long vbColor);

  // The inner box's state: Enabled also gives it a white background.
  bool Enabled() const override;
  void setEnabled(bool enabled) override;
  bool SetFocus() override;
  // Before a default or cancel button acts by key while the box has the focus: the number is
  // fitted as leaving the box would fit it; false when it was refused (the box got its earlier
  // text back and said why).
  bool FinishEdit() override;

  // Gives the inner box the focus, applies the focus-in behaviour at once and runs pending
  // window events.
  void Enfocar();

  // The key filter on one typed character code (a code point; control characters as their
  // code): the character that reaches the box, or 0 when it is refused.
  char32_t FiltrarTecla(char32_t tecla) const;
  // Text that reaches the box other than by typing, checked character by character.
  std::string FiltrarTexto(const std::string& texto) const;

  QLineEdit* Caja() const { return txt_; }
  forms::Control* CreateSibling(forms::Form& f, const std::string& n, int i, forms::Control* c) const override;
  void CopyFrom(const forms::Control& other) override;

 protected:
  bool GetOwn(std::string_view, forms::Value&, const std::vector<forms::Value>&) const override;
  bool SetOwn(std::string_view, const forms::Value&, const std::vector<forms::Value>&) override;
  bool HasOwn(std::string_view) const override;
  bool InvokeOwn(std::string_view, const std::vector<forms::Value>&, forms::Value*) override;
  void UserControl_Resize() override;

 private:
  friend class FiltroTeclas;
  friend class FiltroFoco;
  bool Permitido(char32_t c) const;  // rules 2, 3, 6 and 7 on a character already cased
  char32_t Casar(char32_t c) const;  // rule 5
  void AlEntrar();
  void AlSalir();
  static void VigilarFoco();  // once: a box loses its colours when the focus lands elsewhere
  bool AjustarNumero();  // false when the number was refused
  void PonerColores(long fondo, long texto);

  QFrame* marco_;
  QLineEdit* txt_;
  std::string strFormato_ = "TEXTO";
  bool booSigno_ = false;
  bool booMayusculas_ = false;
  std::int32_t lngMaxLength_ = 0;
  std::string strCodigo_;
  int alineacion_ = 0;
  long backColor_;
  bool saliendo_ = false;
  bool dentro_ = false;
};

// Registers the kind "ctlTextBox" with the forms layer (once; later calls do nothing more).
void RegistrarCtlTextBox();

}  // namespace relva
