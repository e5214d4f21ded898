/*
 * Asks for the print options, or confirms the output file for the Internet, and keeps the answers
 * as strings in a keyed collection that callers read and write through strValorParametro. Load
 * builds the window, takes the remembered values from an INI file and puts them into the boxes.
 * From then on Guardar copies boxes to parameters and Mostrar copies them back, which also shows
 * the normalised form of what was typed. Accepting stores, validates, writes the INI file and only
 * then sets booAceptarPulsado and closes. booImpresion decides which of the two uses applies.
 */
#include "kelt_filing/f_impresora.h"

#include <QChar>
#include <exception>
#include <functional>

#include "kelt_filing/b_utilidades_comun.h"
#include "kelt_filing/xgl_fini.h"
#include "kestro_external/xgl_fic.h"
#include "kestro_general/valfecha.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace rf = relva::forms;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

const char* const kClaves[] = {"LOC", "FEC", "IMP", "INT", "ADM", "FIN", "APL", "DEU", "SUS", "COM"};
// Runs parallel to kClaves: the constructor pairs the arrays by position, so a key added to one
// needs a value in the other. The marks do not share one "off" value: APL and DEU use "N", SUS and
// COM a space.
const char* const kValoresIniciales[] = {"", "", "", "1", "1", "", "N", "N", " ", " "};
const char* const kFichero = "QRM.INI";
const char* const kSeccion = "OPCIONES IMPRESION";

// A copy count as the window keeps it: a whole number from 0 to 99 ("" reads 0); anything else
// is kept as typed, and the validation refuses it.
std::string Copias(const std::string& texto) {
  std::string t = Trim(texto);
  if (t.empty()) return "0";
  // Text longer than two characters goes back untouched, which also keeps stoi to small numbers.
  // "07" becomes "7", while "100" and "-1" stay as typed for CopiasValidas to refuse.
  if (t.size() > 2) return t;
  for (char c : t)
    if (c < '0' || c > '9') return t;
  return std::to_string(std::stoi(t));
}

bool CopiasValidas(const std::string& v) {
  // Also guarantees that stoi can read the value, which Validar relies on when it adds the two
  // counts.
  if (v.empty() || v.size() > 2) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

class FrmImpresora : public rf::Form {
 public:
  FrmImpresora() : Form("F_IMPRESORA") {
    setBorderStyle(rf::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(rf::vbStartUpScreen);
    // The form has to see keys before the focused control does, or Form_KeyPress could not turn
    // Enter into Tab.
    setKeyPreview(true);
    const rf::FontSpec letra{"Small Fonts", 6.75};
    setFont(letra);
    // The client area is 4650 x 2025; the window's outer size takes its border and title.
    Move(0, 0, 4650 + kBordeAncho, 2025 + kBordeAlto);
    for (int i = 0; i < 4; ++i) {
      Fra[i] = Add<rf::Frame>("Fra", i);
      Fra[i]->setFont(letra);
    }
    Fra[0]->Move(60, 60, 4545, 1485);
    // Shares its place with Fra[0]; Cargar shows one or the other according to booImpresion.
    Fra[1]->Move(60, 60, 4545, 1485);
    // The two groups of marks start at 2040, below the client height of 2025, so they come into
    // view only once Cargar has made the window taller.
    Fra[2]->Move(60, 2040, 4545, 390);
    Fra[3]->Move(60, 2040, 4545, 390);
    for (auto* f : Fra) f->setVisible(false);
    struct Sitio {
      int i;
      long l, t, w, h;
    };
    for (const Sitio& s : {Sitio{3, 300, 255, 855, 195}, Sitio{0, 1290, 255, 1005, 195}, Sitio{1, 915, 870, 1845, 165},
                           Sitio{2, 915, 1140, 1935, 165}}) {
      Lbl[s.i] = Add<rf::Label>("Lbl", s.i, Fra[0]);
      Lbl[s.i]->Move(s.l, s.t, s.w, s.h);
      Lbl[s.i]->setFont(letra);
    }
    for (const Sitio& s : {Sitio{3, 270, 450, 930, 240}, Sitio{0, 1260, 450, 2745, 240}, Sitio{1, 2550, 810, 630, 240},
                           Sitio{2, 2550, 1095, 645, 240}}) {
      Txt[s.i] = Add<rf::TextBox>("Txt", s.i, Fra[0]);
      Txt[s.i]->Move(s.l, s.t, s.w, s.h);
      Txt[s.i]->setFont(letra);
    }
    Txt[1]->setAlignment(rf::vbCenter);
    Txt[2]->setAlignment(rf::vbCenter);
    Lbl[5] = Add<rf::Label>("Lbl", 5, Fra[1]);
    Lbl[5]->Move(135, 285, 1695, 195);
    Lbl[5]->setFont(letra);
    txtFichero = Add<rf::TextBox>("txtFichero", -1, Fra[1]);
    txtFichero->Move(150, 495, 3960, 285);
    txtFichero->setLocked(true);
    txtFichero->setBackColor(rf::RGB(255, 255, 192));
    txtFichero->setFont(letra);
    LblInternet = Add<rf::Label>("LblInternet", -1, Fra[1]);
    LblInternet->Move(135, 1080, 4335, 255);
    LblInternet->setWordWrap(true);
    LblInternet->setFont(letra);
    cboImpresoras = Add<rf::ComboBox>("cboImpresoras", -1, nullptr, 2);
    cboImpresoras->Move(120, 1695, 2175, 285);
    cboImpresoras->setBackColor(rf::RGB(255, 255, 255));
    cboImpresoras->setFont(letra);
    for (int i = 0; i < 2; ++i) {
      cmd[i] = Add<rf::CommandButton>("cmd", i);
      cmd[i]->Move(i == 0 ? 2385 : 3510, 1635, 1095, 375);
      cmd[i]->setFont(letra);
    }
    cmd[0]->setDefault(true);
    cmd[1]->setCancel(true);
    struct Casilla {
      // marco is the index in Fra of the frame that holds the mark: 0 and 1 go into Fra[2], 3 and
      // 2 into Fra[3].
      int i, marco;
      long l, w;
    };
    for (const Casilla& c : {Casilla{0, 2, 180, 1890}, Casilla{1, 2, 2220, 2025}, Casilla{3, 3, 180, 1890},
                             Casilla{2, 3, 2220, 2025}}) {
      chk[c.i] = Add<rf::CheckBox>("chk", c.i, Fra[c.marco]);
      chk[c.i]->Move(c.l, 135, c.w, 210);
      chk[c.i]->setFont(letra);
    }
  }

  // Enter never presses a button here: it moves on to the next control, as Tab does.
  void Form_KeyPress(int& KeyAscii) override {
    if (KeyAscii == 13) {
      KeyAscii = 0;
      rf::SendTab();
    }
  }

  static constexpr long kBordeAncho = 90;
  static constexpr long kBordeAlto = 405;
  rf::Frame* Fra[4] = {};
  // Lbl[4] is not created and stays null, so a loop over the whole array has to skip it.
  rf::Label* Lbl[6] = {};
  rf::TextBox* Txt[4] = {};
  rf::TextBox* txtFichero;
  rf::Label* LblInternet;
  rf::ComboBox* cboImpresoras;
  rf::CommandButton* cmd[2] = {};
  rf::CheckBox* chk[4] = {};
};

}  // namespace

struct F_IMPRESORA::Impl {
  F_IMPRESORA& self;
  relva::sys::Collection<std::string> parametros;
  std::unique_ptr<FrmImpresora> frm;
  // True while Marcar is clearing the other marks.
  bool marcando = false;

  explicit Impl(F_IMPRESORA& o) : self(o) {
    for (std::size_t i = 0; i < std::size(kClaves); ++i) parametros.Add(kValoresIniciales[i], kClaves[i]);
  }

  bool Cas() const { return self.strIdioma == "C"; }
  const char* T(const char* cas, const char* eus) const { return Cas() ? cas : eus; }
  // Returns a reference into the collection, so assigning to it changes the parameter. The pointer
  // is not tested: the key must be one of kClaves.
  std::string& P(const char* clave) { return *parametros.Item(clave); }

  void Construir();
  void Cargar();
  void Guardar();
  void Mostrar();
  void Aceptar();
  bool Validar();
  void Marcar(int i);
};

void F_IMPRESORA::Impl::Construir() {
  frm = std::make_unique<FrmImpresora>();
  FrmImpresora& f = *frm;
  f.cmd[0]->Click = [this] { Aceptar(); };
  f.cmd[1]->Click = [this] {
    self.booAceptarPulsado = false;
    frm->Unload();
  };
  for (int i = 0; i < 4; ++i) {
    rf::TextBox* t = f.Txt[i];
    t->GotFocus = [t] {
      t->setSelStart(0);
      t->setSelLength(static_cast<int>(relva::sys::Len(t->Text())));
    };
    const bool copias = i == 1 || i == 2;
    t->KeyPress = [copias](int& k) {
      // Backspace has to pass before the digit test, which would otherwise drop it in the copy
      // boxes.
      if (k == 8) return;
      // Copy counts take digits only: a sign or a letter would reach the print module.
      if (copias && (k < '0' || k > '9')) {
        k = 0;
        return;
      }
      // In the other boxes letters become capitals as they are typed: "a" (97) is entered as "A"
      // (65).
      k = static_cast<int>(QChar::toUpper(static_cast<char32_t>(k)));
    };
    t->LostFocus = [this] {
      // Storing and showing again normalises the box when it is left: " abc " in the locality
      // becomes "ABC", and "07" copies becomes "7".
      Guardar();
      Mostrar();
    };
  }
  f.txtFichero->GotFocus = [&f] {
    f.txtFichero->setSelStart(0);
    f.txtFichero->setSelLength(static_cast<int>(relva::sys::Len(f.txtFichero->Text())));
  };
  for (int i = 0; i < 4; ++i) f.chk[i]->Click = [this, i] { Marcar(i); };
}

// Ticking one of the four marks unticks the three others, across both groups.
void F_IMPRESORA::Impl::Marcar(int i) {
  // Clearing a mark may run its own Click handler; the flag makes that nested call return at once.
  // A mark the user unticks also returns here, so having none ticked is allowed.
  if (marcando || frm->chk[i]->Value() == rf::vbUnchecked) return;
  marcando = true;
  for (int j = 0; j < 4; ++j)
    if (j != i) frm->chk[j]->setValue(rf::vbUnchecked);
  marcando = false;
}

void F_IMPRESORA::Impl::Cargar() {
  FrmImpresora& f = *frm;
  f.Lbl[3]->setCaption(T("Fecha", "Data"));
  f.Lbl[0]->setCaption(T("Localidad", "Herria"));
  f.Lbl[2]->setCaption(T("Copias Administración", "Administrazioaren Kopiak"));
  f.Lbl[5]->setCaption(T("Fichero Internet", "Interneteko Fitxategia"));
  f.LblInternet->setCaption(T("Impresión de la Hoja Informativa de las presentaciones telemáticas",
                              "Aurkezpen telematikoen informazio orriaren inprimaketa"));
  f.cmd[0]->setCaption(T("&Aceptar", "&Onartu"));
  f.cmd[1]->setCaption(T("&Cancelar", "&Utzi"));
  f.chk[0]->setCaption(T("Solicitud de Aplazamiento", "Gerorapen eskabidea"));
  f.chk[1]->setCaption(T("Reconocimiento de Deuda", "Zorraren aintzatespena"));
  f.chk[3]->setCaption(T("Complementaria", "Osagarria"));
  f.chk[2]->setCaption(T("Sustitutiva", "Ordezkoa"));
  f.Lbl[2]->setVisible(self.booAdministracion);
  f.Txt[2]->setVisible(self.booAdministracion);
  f.Lbl[1]->setCaption(self.booAdministracion ? T("Copias Interesado", "Interesatuaren Kopiak")
                                              : T("Número de copias", "Aldakien Kopurua"));
  // Validar picks these by position, counting from 1: wrong date, file exists, zero copies, count
  // out of range. Keep the order, and clear first so that a second Load does not append a second
  // set.
  self.colMensajes.Clear();
  self.colMensajes.Add(T("Fecha incorrecta", "Data oker dago"));
  self.colMensajes.Add(T("El Fichero ya existe ¿Desea sobreescribirlo?",
                         "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"));
  self.colMensajes.Add(T("El número de copias no puede ser 0", "0 aldaki inprimatzeko eskatu duzu"));
  self.colMensajes.Add(T("El número de copias debe ser un número entero de 0 a 99",
                         "Aldaki kopurua 0tik 99ra bitarteko zenbaki osoa izan behar da"));
  f.Txt[0]->setMaxLength(20);
  f.Txt[1]->setMaxLength(2);
  f.Txt[2]->setMaxLength(2);
  f.Txt[3]->setMaxLength(10);
  f.Fra[1]->Move(f.Fra[0]->Left(), f.Fra[0]->Top(), f.Fra[1]->Width(), f.Fra[1]->Height());
  for (auto* c : f.chk) c->setValue(rf::vbUnchecked);
  if (self.booImpresion) {
    f.Fra[0]->setVisible(true);
    f.Fra[1]->setVisible(false);
    f.Fra[2]->setVisible(self.booHabilDeudaAplaza);
    f.Fra[3]->setVisible(self.booHabilCompleSustit);
    // Both groups at once stand one below the other.
    if (self.booHabilDeudaAplaza && self.booHabilCompleSustit)
      f.Fra[2]->setTop(f.Fra[3]->Top() + f.Fra[3]->Height() + 50);
    // Each visible group adds its height of 390 plus a gap of 50. With both, the window grows by
    // 880, from 2430 to 3310, and Fra[2] stands at 2040 + 390 + 50 = 2480.
    long crece = 0;
    if (self.booHabilCompleSustit) crece += f.Fra[3]->Height() + 50;
    if (self.booHabilDeudaAplaza) crece += f.Fra[2]->Height() + 50;
    if (crece) f.setHeight(f.Height() + crece);
    f.setCaption(T("Opciones de Impresión", "Inprimatzeko aukerak"));
  } else {
    f.Fra[0]->setVisible(false);
    f.Fra[2]->setVisible(false);
    f.Fra[3]->setVisible(false);
    f.Fra[1]->setVisible(true);
    f.setCaption(T("Obtener fichero para presentar por Internet", "Eskuratu Interneten bidez aurkezteko Fitxategia"));
  }
  f.cboImpresoras->Clear();
  const std::string actual = relva::print::Printer().DeviceName();
  for (const relva::print::PrinterInfo& p : relva::print::Printers()) {
    f.cboImpresoras->AddItem(p.DeviceName);
    if (p.DeviceName == actual) f.cboImpresoras->setListIndex(f.cboImpresoras->NewIndex());
  }
  // With no printer installed the dialog cannot be accepted, in file mode as well.
  if (f.cboImpresoras->ListCount() == 0) f.cmd[0]->setEnabled(false);
  const relva::sys::Date hoy = relva::sys::Date::Now();
  // These five values are replaced on every Load, so setting them beforehand has no effect. FIN is
  // left alone: its box is locked, so the file name has to be set through strValorParametro before
  // Load.
  P("FEC") = relva::sys::Format(hoy, "dd/mm/yyyy");
  P("LOC") = strLeerINI_Ruta(kMacroWindows, kFichero, kSeccion, "Localidad", "");
  P("INT") = strLeerINI_Ruta(kMacroWindows, kFichero, kSeccion, "Interesado", "1");
  P("ADM") = strLeerINI_Ruta(kMacroWindows, kFichero, kSeccion, "Administracion", "1");
  P("IMP") = strLeerINI_Ruta(kMacroWindows, kFichero, kSeccion, "Impresora", "");
  Mostrar();
}

// Parameters into the boxes.
void F_IMPRESORA::Impl::Mostrar() {
  FrmImpresora& f = *frm;
  f.Txt[0]->setText(P("LOC"));
  f.Txt[1]->setText(P("INT"));
  f.Txt[2]->setText(P("ADM"));
  f.Txt[3]->setText(P("FEC"));
  f.txtFichero->setText(P("FIN"));
  // A remembered printer that is no longer installed gives way to the current one.
  for (int i = 0; i < f.cboImpresoras->ListCount(); ++i)
    if (f.cboImpresoras->List(i) == P("IMP")) f.cboImpresoras->setListIndex(i);
}

// The boxes into the parameters.
void F_IMPRESORA::Impl::Guardar() {
  FrmImpresora& f = *frm;
  P("LOC") = UCase(Trim(f.Txt[0]->Text()));
  P("INT") = Copias(f.Txt[1]->Text());
  P("ADM") = Copias(f.Txt[2]->Text());
  P("FEC") = Trim(f.Txt[3]->Text());
  P("FIN") = Trim(f.txtFichero->Text());
  P("IMP") = f.cboImpresoras->Text();
  // The marks are read from the boxes each time, so a mark parameter set from outside lasts only
  // until the next Guardar and does not tick its box.
  P("APL") = f.chk[0]->Value() != rf::vbUnchecked ? "S" : "N";
  P("DEU") = f.chk[1]->Value() != rf::vbUnchecked ? "S" : "N";
  P("COM") = f.chk[3]->Value() != rf::vbUnchecked ? "C" : " ";
  P("SUS") = f.chk[2]->Value() != rf::vbUnchecked ? "S" : " ";
}

bool F_IMPRESORA::Impl::Validar() {
  FrmImpresora& f = *frm;
  const std::string titulo = f.Caption();
  // Shows the message, puts the focus on the box at fault and returns false, so each check can
  // report and leave in one statement.
  auto falla = [&](const std::string& texto, rf::Control* foco) {
    rf::MsgBox(texto, rf::vbInformation, titulo);
    if (foco) foco->SetFocus();
    return false;
  };
  const char* falta = T("Falta dato obligatorio", "Nahitezko datuak falta dira");
  // Expects Guardar to have run just before, as it tests the parameters. The checks stop at the
  // first failure.
  if (self.booImpresion) {
    if (P("LOC").empty()) return falla(falta, f.Txt[0]);
    if (P("FEC").empty()) return falla(falta, f.Txt[3]);
    kestro_general::clsValFecha fecha;
    fecha.strValor(Trim(f.Txt[3]->Text()));
    if (!fecha.booVal_Correcto()) return falla(*self.colMensajes.Item(1), f.Txt[3]);
    if (!CopiasValidas(P("INT"))) return falla(*self.colMensajes.Item(4), f.Txt[1]);
    if (!CopiasValidas(P("ADM"))) return falla(*self.colMensajes.Item(4), f.Txt[2]);
    // Must follow the two CopiasValidas checks, since stoi throws on text without digits. One
    // count may be 0 as long as the sum is not: 0 and 2 pass, 0 and 0 do not.
    if (std::stoi(P("INT")) + std::stoi(P("ADM")) == 0) return falla(*self.colMensajes.Item(3), f.Txt[1]);
    // The forms print the date as DD/MM/YYYY, whatever form was typed.
    P("FEC") = fecha.strFechaS_ddmmaaaa("/");
  } else {
    if (P("FIN").empty()) return falla(falta, f.txtFichero);
    // Any answer but Yes leaves the dialog open with nothing written.
    if (kestro_external::booExisteFichero(P("FIN")) &&
        rf::MsgBox(*self.colMensajes.Item(2), rf::vbYesNo | rf::vbInformation, titulo) != rf::vbYes)
      return false;
  }
  return true;
}

void F_IMPRESORA::Impl::Aceptar() {
  self.booAceptarPulsado = false;
  Guardar();
  if (!Validar()) return;
  // Written only after validation, so a refused value is not offered again at the next Load. The
  // date is not remembered, as Cargar starts from today's.
  GrabarINI_Ruta(kMacroWindows, kFichero, kSeccion, "Localidad", P("LOC"));
  GrabarINI_Ruta(kMacroWindows, kFichero, kSeccion, "Interesado", P("INT"));
  GrabarINI_Ruta(kMacroWindows, kFichero, kSeccion, "Administracion", P("ADM"));
  GrabarINI_Ruta(kMacroWindows, kFichero, kSeccion, "Impresora", P("IMP"));
  // Set last, so a failed validation leaves it false.
  self.booAceptarPulsado = true;
  frm->Unload();
}

F_IMPRESORA::F_IMPRESORA() : d_(std::make_unique<Impl>(*this)) {}
F_IMPRESORA::~F_IMPRESORA() = default;

std::string F_IMPRESORA::strValorParametro(const std::string& p_strClave) const {
  if (const std::string* v = d_->parametros.Item(p_strClave)) return *v;
  // An unknown key is reported to the user and reads as an empty string.
  rf::MsgBox("No existe la clave: " + p_strClave, rf::vbInformation, "Get Parametros");
  return {};
}

void F_IMPRESORA::strValorParametro(const std::string& p_strClave, const std::string& p_strValor) {
  // Changes existing keys only; an unknown one is reported and not added, so the set of keys stays
  // that of kClaves.
  if (std::string* v = d_->parametros.Item(p_strClave)) *v = p_strValor;
  else rf::MsgBox("Intentaba insertar una Clave " + p_strClave + " incorrecta", rf::vbInformation, "Let Parametro");
}

void F_IMPRESORA::Load() {
  booAceptarPulsado = false;
  d_->Construir();
  try {
    // A failure while filling is shown and then dropped, so Show still opens the window with
    // whatever was filled up to that point.
    d_->Cargar();
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, "Form_Load");
  }
}

void F_IMPRESORA::Show() {
  Load();
  d_->frm->Show(rf::vbModal);
}

// Null before the first Load; each Load replaces the window, which ends the life of a pointer
// taken earlier.
relva::forms::Form* F_IMPRESORA::Formulario() const { return d_->frm.get(); }

}  // namespace kelt_filing
