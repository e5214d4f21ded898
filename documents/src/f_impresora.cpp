/*
 * Asks for the place, date, printer and number of copies of a print job and remembers them for the
 * next time. ParametrosImpresion, a collection of strings by key, is the working state: loading
 * fills it from today's date and the INI file, MostrarParametros copies it to the controls and
 * RecogerParametros copies them back. Accepting collects the controls, validates, saves to the INI
 * file and closes, in that order. After closing, booAceptarPulsado tells whether the values were
 * accepted.
 */
#include "dovanic/f_impresora.h"

#include <cmath>

#include "dovanic/principal.h"
#include "kelt_filing/b_utilidades_comun.h"
#include "kestro_general/valfecha.h"
#include "relva/print/printer.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;

namespace {

// The constructor creates an entry for each of these keys, and the setter only replaces existing
// ones, so a new parameter must be added here first.
const char* const kClaves[] = {"LOC", "FEC", "IMP", "INT", "ADM"};
const char* const kFichero = "QRM.INI";
const char* const kSeccion = "OPCIONES IMPRESION";

// A typed character in upper case (Latin-1 letters too; Backspace and blanks unchanged).
int Mayuscula(int c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // In Latin-1 the capitals lie 32 below the small letters: 0xF1 becomes 0xD1. 0xF7 is the
  // division sign, not a letter, while 0xDF and 0xFF are left out because Latin-1 has no capital
  // for them.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

// The count of copies a box holds: the number its text starts with (blanks skipped).
std::string Numero(const std::string& texto) {
  // Val reads the leading number, so "2x" gives "2" and an empty box gives "0". Going through an
  // integer keeps decimals out of the stored text.
  double v = sys::Val(texto);
  return std::to_string(static_cast<long long>(std::trunc(v)));
}

}  // namespace

F_IMPRESORA::F_IMPRESORA() : Form("F_IMPRESORA") {
  for (const char* k : kClaves) {
    const std::string clave = k;
    // The two copy counts start at 1 and the rest empty, so every key can be read before Form_Load
    // has run.
    ParametrosImpresion.Add(std::string(clave == "INT" || clave == "ADM" ? "1" : ""), clave);
  }
  setCaption("Opciones de Impresión");
  setBorderStyle(forms::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(forms::vbStartUpOwner);
  fra = Add<forms::Frame>("fra", 0);
  fra->Move(120, 60, 5520, 1820);
  struct Sitio {
    int i;
    long lx, ly, lw, tx, ty, tw;
  };
  // Date and place side by side at the top, the copy counts below them.
  const Sitio sitios[] = {{3, 120, 240, 1500, 120, 480, 1500},  {0, 1800, 240, 3600, 1800, 480, 3600},
                          {1, 120, 960, 3000, 3240, 920, 600}, {2, 120, 1380, 3000, 3240, 1340, 600}};
  // Tab order follows the rows of the table, not the control index: date (3), place (0), then the
  // two copy counts (1 and 2), the printer and the buttons.
  int tab = 0;
  for (const Sitio& s : sitios) {
    Lbl[s.i] = Add<forms::Label>("Lbl", s.i, fra);
    Lbl[s.i]->Move(s.lx, s.ly, s.lw, 240);
    txt[s.i] = Add<forms::TextBox>("txt", s.i, fra);
    txt[s.i]->Move(s.tx, s.ty, s.tw, 320);
    txt[s.i]->setTabIndex(tab++);
  }
  txt[1]->setAlignment(forms::vbCenter);
  txt[2]->setAlignment(forms::vbCenter);
  Lbl[4] = Add<forms::Label>("Lbl", 4);
  Lbl[4]->Move(120, 1960, 2800, 240);
  Lbl[4]->setVisible(false);
  cboImpresoras = Add<forms::ComboBox>("cboImpresoras", -1, nullptr, 2);
  cboImpresoras->Move(120, 2000, 2900, 330);
  cboImpresoras->setTabIndex(tab++);
  for (int i = 0; i < 2; ++i) {
    Cmd[i] = Add<forms::CommandButton>("Cmd", i);
    Cmd[i]->Move(3180 + i * 1260, 1980, 1200, 380);
    Cmd[i]->setTabIndex(tab++);
    // The index is captured by value because the loop variable is gone by the time the button is
    // clicked.
    Cmd[i]->Click = [this, i] { Cmd_Click(i); };
  }
  // Enter acts as the first button and Escape as the second.
  Cmd[0]->setDefault(true);
  Cmd[1]->setCancel(true);
  for (int i = 0; i < 4; ++i) {
    forms::TextBox* t = txt[i];
    // Entering a box selects all its text, so the first key typed replaces the old value.
    t->GotFocus = [t] {
      t->setSelStart(0);
      t->setSelLength(static_cast<int>(sys::Len(t->Text())));
    };
    // Leaving a box stores what was typed and shows it again in its stored form, for example the
    // place trimmed and in capitals. The order matters: showing first would overwrite the typed
    // text with the old value.
    t->LostFocus = [this] {
      RecogerParametros();
      MostrarParametros();
    };
    // The date box is left out because it has its own handler, assigned after the loop.
    if (i != 3)
      t->KeyPress = [](int& KeyAscii) { KeyAscii = Mayuscula(KeyAscii); };
  }
  txt[3]->KeyPress = [this](int& KeyAscii) { txt3_KeyPress(KeyAscii); };
  txt[3]->KeyDown = [this](int& KeyCode, int) {
    if (KeyCode == 46) {  // Delete empties the date, as Backspace does
      txt[3]->setText("");
      KeyCode = 0;
    }
  };
  Move(0, 0, 5880, 2820);
}

// Returns a copy of the value. An unknown key shows a message and gives an empty string, which
// booDatoObligatorio cannot tell from a missing value.
std::string F_IMPRESORA::strValorParametro(const std::string& p_strParametro) const {
  const std::string* v = ParametrosImpresion.Item(p_strParametro);
  if (!v) {
    forms::MsgBox("No existe la clave: " + p_strParametro, forms::vbInformation, "Get Parametros");
    return {};
  }
  return *v;
}

void F_IMPRESORA::strValorParametro(const std::string& p_strParametro, const std::string& p_strValor) {
  if (!ParametrosImpresion.Exists(p_strParametro)) {
    forms::MsgBox("Intentaba insertar una Clave " + p_strParametro + " incorrecta", forms::vbInformation,
                  "Let Parametro");
    return;
  }
  // A value is replaced by removing its entry and adding it again under the same key. That can
  // change its position, so the parameters have to be looked up by key.
  ParametrosImpresion.Remove(p_strParametro);
  ParametrosImpresion.Add(p_strValor, p_strParametro);
}

void F_IMPRESORA::Form_Load() {
  const std::string titulo = "Form_Load";
  const bool es = Espanol();
  Atrapar(titulo, [&] {
    setCaption(es ? "Opciones de Impresión" : "Inprimatzeko aukerak");
    Lbl[3]->setCaption(es ? "Fecha" : "Data");
    Lbl[0]->setCaption(es ? "Localidad" : "Herria");
    // Without the administration's copies there is a single count, so its label loses the word for
    // the interested party and the second count is hidden.
    if (booAdministracion) Lbl[1]->setCaption(es ? "Copias Interesado" : "Interesatuaren Kopiak");
    else Lbl[1]->setCaption(es ? "Número de copias" : "Aldakien Kopurua");
    Lbl[2]->setCaption(es ? "Copias Administración" : "Administrazioaren Kopiak");
    Lbl[4]->setCaption(es ? "Impresora" : "Inprimagailua");
    Cmd[0]->setCaption(es ? "&Aceptar" : "&Onartu");
    Cmd[1]->setCaption(es ? "&Cancelar" : "&Ezeztatu");
    Lbl[2]->setVisible(booAdministracion);
    txt[2]->setVisible(booAdministracion);
    if (!booAdministracion) txt[2]->setTabStop(false);
  });
  Atrapar(titulo, [&] {
    // Mensaje picks these texts by position: 1 for missing data, 2 for a wrong date, 3 for no
    // copies. Clearing first keeps those numbers right if the form loads again.
    colMensajes.Clear();
    colMensajes.Add(std::string(es ? "Falta dato obligatorio" : "Nahitezko datuak falta dira"));
    colMensajes.Add(std::string(es ? "Fecha incorrecta" : "Data oker dago"));
    colMensajes.Add(std::string(es ? "El número de copias no puede ser 0" : "0 aldaki inprimatzeko eskatu duzu"));
  });
  Atrapar(titulo, [&] {
    txt[0]->setMaxLength(20);
    // Two characters limit each typed count to 99; the ten allowed for the date are exactly its
    // length with both separators.
    txt[1]->setMaxLength(2);
    txt[2]->setMaxLength(2);
    txt[3]->setMaxLength(10);
  });
  Atrapar(titulo, [&] {
    cboImpresoras->Clear();
    const std::string actual = relva::print::Printer().DeviceName();
    // Preselects the current printer; -1 means that it was not found in the list.
    // MostrarParametros runs later and replaces the choice if the remembered printer is listed.
    int elegida = -1, n = 0;
    for (const relva::print::PrinterInfo& p : relva::print::Printers()) {
      cboImpresoras->AddItem(p.DeviceName);
      if (p.DeviceName == actual) elegida = n;
      ++n;
    }
    if (elegida >= 0) cboImpresoras->setListIndex(elegida);
  });
  // Without a printer the user can only cancel.
  Atrapar(titulo, [&] { Cmd[0]->setEnabled(cboImpresoras->ListCount() > 0); });
  Atrapar(titulo, [&] {
    // The date always starts as today, because the INI file does not hold it. Code "E" puts the
    // year first, the same order that typing and validation expect.
    strValorParametro("FEC", sys::Format(sys::Date::Now(), strIdioma == "E" ? "yyyy/mm/dd" : "dd/mm/yyyy"));
  });
  // The stored options must be read before they are shown, or the boxes would display the
  // constructor's defaults.
  LeerOpcionesINI();
  MostrarParametros();
}

// Each option is read in its own Ignorar block, with a default for when the entry is absent: one
// copy for each count and empty text for the place and printer.
void F_IMPRESORA::LeerOpcionesINI() {
  auto leer = [&](const char* clave, const char* parametro, const char* defecto) {
    Ignorar([&] {
      strValorParametro(parametro, kelt_filing::strLeerINI_Ruta(kelt_filing::kMacroWindows, kFichero, kSeccion,
                                                                 clave, defecto));
    });
  };
  leer("Localidad", "LOC", "");
  leer("Interesado", "INT", "1");
  leer("Administracion", "ADM", "1");
  leer("Impresora", "IMP", "");
}

// Runs only after validation, so refused values are not remembered. The date is deliberately
// absent from the list, matching LeerOpcionesINI.
void F_IMPRESORA::GrabarOpcionesINI() {
  auto grabar = [&](const char* clave, const char* parametro) {
    Ignorar([&] {
      kelt_filing::GrabarINI_Ruta(kelt_filing::kMacroWindows, kFichero, kSeccion, clave,
                                  strValorParametro(parametro));
    });
  };
  grabar("Localidad", "LOC");
  grabar("Interesado", "INT");
  grabar("Administracion", "ADM");
  grabar("Impresora", "IMP");
}

void F_IMPRESORA::MostrarParametros() {
  Ignorar([&] { txt[0]->setText(strValorParametro("LOC")); });
  Ignorar([&] { txt[2]->setText(strValorParametro("ADM")); });
  Ignorar([&] { txt[3]->setText(strValorParametro("FEC")); });
  Ignorar([&] {
    const std::string interesado = strValorParametro("INT");
    // A count of zero or less is shown as 1, and the next RecogerParametros then stores that 1.
    // The administration's count is shown unchanged, since zero is acceptable there.
    txt[1]->setText(sys::Val(interesado) > 0 ? interesado : "1");
  });
  Ignorar([&] {
    const std::string impresora = strValorParametro("IMP");
    // A remembered printer that is no longer installed matches nothing, and the current selection
    // stays.
    for (int i = 0; i < cboImpresoras->ListCount(); ++i)
      if (cboImpresoras->List(i) == impresora) cboImpresoras->setListIndex(i);
  });
}

// Copies the controls into the parameters, trimming the texts and reducing the counts to whole
// numbers. Validation and saving read the parameters, so this has to run before them.
void F_IMPRESORA::RecogerParametros() {
  Ignorar([&] { strValorParametro("LOC", sys::UCase(sys::Trim(txt[0]->Text()))); });
  Ignorar([&] { strValorParametro("INT", Numero(txt[1]->Text())); });
  Ignorar([&] { strValorParametro("ADM", Numero(txt[2]->Text())); });
  Ignorar([&] { strValorParametro("FEC", sys::Trim(txt[3]->Text())); });
  Ignorar([&] { strValorParametro("IMP", cboImpresoras->Text()); });
}

// Builds the date as it is typed. Setting KeyAscii to 0 discards the key; leaving it unchanged
// lets the box insert the digit itself.
void F_IMPRESORA::txt3_KeyPress(int& KeyAscii) {
  if (KeyAscii == 8) {  // Backspace empties the date
    txt[3]->setText("");
    KeyAscii = 0;
    return;
  }
  // A typed "/" is discarded too, because the separators are inserted automatically.
  if (KeyAscii < '0' || KeyAscii > '9') {
    KeyAscii = 0;
    return;
  }
  // The digit replaces the selection; after the day and the month (the year and the month in
  // Basque) a "/" follows by itself.
  std::string t = txt[3]->Text();
  // SelStart counts from 0 and Mid from 1, hence the + 1 below. With "12/34", the "34" selected
  // (start 3, length 2) and 5 typed, the result is "12/" plus "5" plus nothing.
  const int inicio = txt[3]->SelStart(), largo = txt[3]->SelLength();
  std::string nuevo = sys::Left(t, static_cast<std::size_t>(inicio)) + static_cast<char>(KeyAscii) +
                      sys::Mid(t, static_cast<std::size_t>(inicio + largo + 1));
  if (sys::Len(nuevo) > 10) {
    KeyAscii = 0;
    return;
  }
  const std::size_t n = sys::Len(nuevo);
  const bool anoPrimero = strIdioma == "E";
  // Day first: typing 2 after "1" gives length 2, so the box becomes "12/" with the cursor at 3,
  // and length 5 adds the second separator. Year first, this happens at lengths 4 and 7. The digit
  // is already in the new text, so the key is cancelled to avoid inserting it twice.
  if ((!anoPrimero && (n == 2 || n == 5)) || (anoPrimero && (n == 4 || n == 7))) {
    txt[3]->setText(nuevo + "/");
    txt[3]->setSelStart(static_cast<int>(n + 1));
    KeyAscii = 0;
  }
}

// Shows message p_intNumero, counted from 1, and then moves the focus to the box to be corrected.
// A failure to set the focus does not matter to the caller.
void F_IMPRESORA::Mensaje(int p_intNumero, forms::TextBox& p_Control) {
  const std::string* m = colMensajes.Item(p_intNumero);
  forms::MsgBox(m ? *m : std::string(), forms::vbInformation, Caption());
  Ignorar([&] { p_Control.SetFocus(); });
}

bool F_IMPRESORA::booDatoObligatorio(const std::string& p_strParametro, forms::TextBox& p_Control) {
  bool ok = false;
  Atrapar("Dato Obligatorio", [&] {
    // RecogerParametros has already trimmed the value, so a box holding only blanks counts as
    // missing.
    if (!strValorParametro(p_strParametro).empty()) {
      ok = true;
      return;
    }
    Mensaje(1, p_Control);
  });
  return ok;
}

// Checks the place, the presence of the date, its validity and the copies, stopping at the first
// failure so that the user sees one message at a time.
bool F_IMPRESORA::booValidarDatos() {
  if (!booDatoObligatorio("LOC", *txt[0])) return false;
  if (!booDatoObligatorio("FEC", *txt[3])) return false;
  const bool anoPrimero = strIdioma == "E";
  kestro_general::clsValFecha f;
  f.Formato(anoPrimero ? kestro_general::tipffaaaammdd : kestro_general::tipffDDMMAAAA);
  f.strValor(sys::Trim(txt[3]->Text()));
  if (!f.booVal_Correcto()) {
    Mensaje(2, *txt[3]);
    return false;
  }
  // The date goes on in one form: the window's order, two-digit day and month, four-digit year.
  const std::string fecha = anoPrimero ? f.strAno_con_Siglo() + "/" + f.strMes_mm() + "/" + f.strDia_dd()
                                       : f.strDia_dd() + "/" + f.strMes_mm() + "/" + f.strAno_con_Siglo();
  // The parameter is updated as well as the box, because the caller collected the controls before
  // validating and will not do so again.
  strValorParametro("FEC", fecha);
  txt[3]->setText(fecha);
  // With both counts visible, 0 and 1 pass, while 0 and 0 or -1 and 2 are refused. With the second
  // hidden, the first must be at least 1, whatever the INI file gave for the other.
  const double interesado = sys::Val(strValorParametro("INT")), administracion = sys::Val(strValorParametro("ADM"));
  // Nothing would be printed: refused, never taken as done. With the administration's copies
  // hidden, their count does not print anything here.
  const bool nada = booAdministracion ? interesado < 0 || administracion < 0 || interesado + administracion <= 0
                                      : interesado < 1;
  if (nada) {
    Mensaje(3, *txt[1]);
    return false;
  }
  return true;
}

void F_IMPRESORA::Cmd_Click(int p_intIndex) {
  Atrapar("Cmd_click", [&] {
    if (p_intIndex == 1) {
      booAceptarPulsado = false;
      Unload();
      return;
    }
    // Starts as refused and turns true only after validation and saving, just before closing. A
    // failed validation leaves the window open with the flag still false.
    booAceptarPulsado = false;
    RecogerParametros();
    if (!booValidarDatos()) return;
    GrabarOpcionesINI();
    booAceptarPulsado = true;
    Unload();
  });
}

}  // namespace dovanic
