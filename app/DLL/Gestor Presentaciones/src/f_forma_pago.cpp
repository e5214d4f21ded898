/*
 * Runs three modal dialogs in two languages about how a declaration is paid: one changes between
 * direct debit and payment letter, one announces the current form, one warns that a payment letter
 * will result. Each outer class carries its input and its answer in its own fields, while its Impl
 * owns the window. Load builds a fresh window and fills it; Show does the same and then blocks
 * until the window is unloaded, after which the caller reads the answer. The notice opens the
 * change dialog itself and copies the result back when it was accepted. Saving goes through the
 * bank-data object held by the presentation manager.
 */
#include "kelt_filing/f_forma_pago.h"

#include <exception>
#include <functional>

#include "kelt_filing/cls_ges_presentacion.h"
#include "kestro_general/valbanco.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace rf = relva::forms;
using relva::sys::Trim;

namespace {

const char* const kTituloAutoridad = "Oldaneko Deze Zavezuza";
// Added to a client size to get the outer size that Move takes: a client of 4200 by 2490 becomes a
// window of 4290 by 2895.
constexpr long kBordeAncho = 90, kBordeAlto = 405;

// Without a manager the language is "C". The T helpers test for exactly that value, and any other
// gives the second text.
std::string IdiomaDe(const clsGesPresentacion* m) { return m ? m->strIdioma : std::string("C"); }

// Runs one step; an unexpected failure is shown under the step's title.
template <class F>
bool Paso(const char* titulo, F&& f) {
  // Whatever f changed before throwing stays changed. Callers that depend on the outcome test the
  // result; the caption and field steps ignore it, so a failure there does not stop the steps
  // after it.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

// ------------------------------------------------------------------ change of payment form

class FrmCambiarFP : public rf::Form {
 public:
  FrmCambiarFP() : Form("F_CAMBIARFP") {
    setBorderStyle(rf::vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setControlBox(false);
    setStartUpPosition(rf::vbStartUpScreen);
    Move(0, 0, 4200 + kBordeAncho, 2490 + kBordeAlto);
    Fra = Add<rf::Frame>("Fra");
    Fra->Move(210, 150, 3885, 1725);
    Opt[0] = Add<rf::OptionButton>("Opt", 0, Fra);
    Opt[0]->Move(135, 225, 1530, 255);
    Opt[1] = Add<rf::OptionButton>("Opt", 1, Fra);
    Opt[1]->Move(105, 1155, 1530, 270);
    const long lblL[] = {435, 1110, 1845, 2265}, lblW[] = {735, 735, 465, 1470};
    const long txtL[] = {525, 1200, 1890, 2535}, txtW[] = {405, 405, 225, 930};
    // The four columns are Entidad, Sucursal, D.C. and account number, in that order. Cargar and
    // Aceptar address Lbl and Txt by the same indexes, so reordering these arrays would mix up the
    // fields.
    const int maximo[] = {4, 4, 2, 10};
    for (int i = 0; i < 4; ++i) {
      Lbl[i] = Add<rf::Label>("Lbl", i, Fra);
      Lbl[i]->Move(lblL[i], 510, lblW[i], 270);
      Txt[i] = Add<rf::TextBox>("Txt", i, Fra);
      Txt[i]->Move(txtL[i], 765, txtW[i], 210);
      Txt[i]->setBorderStyle(0);
      Txt[i]->setMaxLength(maximo[i]);
    }
    for (int i = 0; i < 2; ++i) {
      cmd[i] = Add<rf::CommandButton>("cmd", i);
      cmd[i]->Move(i == 0 ? 1815 : 3015, 1965, 1095, 420);
    }
  }
  rf::Frame* Fra;
  rf::OptionButton* Opt[2] = {};
  rf::Label* Lbl[4] = {};
  rf::TextBox* Txt[4] = {};
  rf::CommandButton* cmd[2] = {};
};

// ------------------------------------------------------------------ payment-form notice

class FrmAviso : public rf::Form {
 public:
  FrmAviso() : Form("F_AVISOFORMAPAGO") {
    setBorderStyle(rf::vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    setControlBox(false);
    setStartUpPosition(rf::vbStartUpScreen);
    Move(0, 0, 5820 + kBordeAncho, 2550 + kBordeAlto);
    struct Sitio {
      long l, t, w, h;
    };
    const Sitio lbl[] = {{435, 240, 4845, 300}, {870, 840, 1815, 330}, {2745, 840, 2925, 330}, {870, 1260, 4230, 390}};
    for (int i = 0; i < 4; ++i) {
      Lbl[i] = Add<rf::Label>("Lbl", i);
      Lbl[i]->Move(lbl[i].l, lbl[i].t, lbl[i].w, lbl[i].h);
      Lbl[i]->setWordWrap(true);
    }
    Lbl[1]->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
    Lbl[2]->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
    // A placeholder: MostrarFormaPago replaces it for a direct debit and hides the label for a
    // payment letter.
    Lbl[2]->setCaption("XXXX-YYYY-ZZ-NNNNNNNNNN");
    Image1 = Add<rf::PictureBox>("Image1", -1, nullptr, true);
    Image1->Move(210, 855, 480, 480);
    Image1->setStretch(true);
    Image1->setPicture(":/kelt_filing/forma_pago.svg");
    const Sitio botones[] = {{600, 1995, 1350, 450}, {2055, 1995, 1890, 450}, {4065, 1995, 1350, 450}};
    for (int i = 0; i < 3; ++i) {
      Cmd[i] = Add<rf::CommandButton>("Cmd", i);
      Cmd[i]->Move(botones[i].l, botones[i].t, botones[i].w, botones[i].h);
    }
  }
  rf::Label* Lbl[4] = {};
  rf::PictureBox* Image1;
  rf::CommandButton* Cmd[3] = {};
};

// ------------------------------------------------------------------ payment-letter warning

class FrmCartaPago : public rf::Form {
 public:
  FrmCartaPago() : Form("F_CARTAPAGO") {
    setCaption(kTituloAutoridad);
    setBorderStyle(rf::vbSizable);
    setControlBox(false);
    setStartUpPosition(rf::vbStartUpScreen);
    setIcon(":/kelt_filing/forma_pago.svg");
    Move(0, 0, 7155 + kBordeAncho, 2535 + kBordeAlto);
    Fra[0] = Add<rf::Frame>("Fra", 0);
    Fra[0]->Move(120, 75, 6900, 495);
    Fra[1] = Add<rf::Frame>("Fra", 1);
    Fra[1]->Move(120, 630, 6900, 1815);
    // This borderless frame holds the warning, the question and the buttons, so Cargar can push
    // them all down by moving one control.
    Fra[1]->setBorderStyle(0);
    // Row 0 of the two label arrays is the only one created here; Cargar places each further row
    // from the one before it.
    auto* d = Add<rf::Label>("LblDescripcion", 0, Fra[0]);
    d->Move(1215, 225, 1320, 195);
    d->setForeColor(rf::RGB(0, 0, 192));
    auto* v = Add<rf::Label>("LblIdentificativo", 0, Fra[0]);
    v->Move(2685, 225, 3000, 195);
    v->setForeColor(rf::RGB(0, 0, 192));
    v->setWordWrap(true);
    v->setAutoSize(true);
    Image1 = Add<rf::PictureBox>("Image1", -1, Fra[1], true);
    Image1->Move(105, 150, 480, 480);
    Image1->setStretch(true);
    Image1->setPicture(":/kelt_filing/forma_pago.svg");
    Lbl[1] = Add<rf::Label>("Lbl", 1, Fra[1]);
    Lbl[1]->Move(630, 105, 6225, 615);
    Lbl[1]->setWordWrap(true);
    Lbl[1]->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
    Lbl[2] = Add<rf::Label>("Lbl", 2, Fra[1]);
    Lbl[2]->Move(675, 900, 3300, 210);
    Lbl[2]->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
    const long izquierda[] = {3540, 5280, 1755};
    for (int i = 0; i < 3; ++i) {
      Cmd[i] = Add<rf::CommandButton>("Cmd", i, Fra[1]);
      Cmd[i]->Move(izquierda[i], 1290, 1395, 405);
    }
  }
  rf::Frame* Fra[2] = {};
  rf::PictureBox* Image1;
  // Only indexes 1 and 2 are filled; Lbl[0] stays null.
  rf::Label* Lbl[3] = {};
  rf::CommandButton* Cmd[3] = {};
};

}  // namespace

// ================================================================== F_CAMBIARFP

struct F_CAMBIARFP::Impl {
  F_CAMBIARFP& self;
  std::unique_ptr<FrmCambiarFP> frm;
  // True when Aceptar has to leave the dialog open, because the data were refused or could not be
  // saved.
  bool mantener = false;

  explicit Impl(F_CAMBIARFP& o) : self(o) {}
  const char* T(const char* cas, const char* eus) const { return self.strIdioma() == "C" ? cas : eus; }

  void Construir() {
    // A new window replaces any earlier one, so a pointer obtained from Formulario before this
    // call must not be used afterwards.
    frm = std::make_unique<FrmCambiarFP>();
    FrmCambiarFP& f = *frm;
    for (int i = 0; i < 2; ++i) f.Opt[i]->Click = [this, i] { Opcion(i); };
    for (int i = 0; i < 4; ++i) {
      rf::TextBox* t = f.Txt[i];
      // Selects the whole text on entry, so that typing replaces it, and marks the active box
      // white on blue until LostFocus restores it.
      t->GotFocus = [t] {
        t->setSelStart(0);
        t->setSelLength(static_cast<int>(relva::sys::Len(t->Text())));
        t->setBackColor(rf::RGB(0, 0, 255));
        t->setForeColor(rf::RGB(255, 255, 255));
      };
      t->LostFocus = [t] {
        t->setSelStart(0);
        t->setSelLength(0);
        t->setBackColor(rf::RGB(255, 255, 255));
        t->setForeColor(rf::RGB(0, 0, 0));
      };
      t->KeyPress = [](int& k) {
        // Digits, backspace (8) and tab (9) pass. Setting k to 0 drops the key, so "A" (65) enters
        // nothing.
        if (!((k >= '0' && k <= '9') || k == 8 || k == 9)) k = 0;
      };
    }
    f.cmd[0]->Click = [this] { Aceptar(); };
    f.cmd[1]->Click = [this] {
      rf::DoEvents();
      // An earlier refused Aceptar may have set this flag and overwritten the bank fields, so the
      // flag is cleared here. The fields are not restored, and a caller should read them only when
      // booAceptar is true.
      self.booAceptar = false;
      frm->Unload();
    };
  }

  void Cargar() {
    FrmCambiarFP& f = *frm;
    // The loading is split into separate steps so that a failure in one is reported and the
    // following ones still run.
    Paso("Form Load", [&] {
      f.setCaption(T("Forma de Pago", "Ordainketa Mota"));
      f.Opt[0]->setCaption(T("Domiciliación", "Helbideratxea"));
      f.Opt[1]->setCaption(T("Carta de Pago", "Ordain gutuna"));
      f.Lbl[0]->setCaption(T("Entidad", "Entitatea"));
      f.Lbl[1]->setCaption(T("Sucursal", "Bulegoa"));
      f.Lbl[2]->setCaption(T("D.C.", "K.D."));
      f.Lbl[3]->setCaption(T("Numero de Cuenta", "Kontuaren Zenbakia"));
      f.cmd[0]->setCaption(T("&Aceptar", "&Onartu"));
      f.cmd[1]->setCaption(T("&Cancelar", "&Ezeztatu"));
    });
    Paso("Form Load", [&] {
      // Selecting an option runs its handler, even when it was selected already.
      int i = self.booDomiciliacion ? 0 : 1;
      f.Opt[i]->setValue(true);
      Opcion(i);
    });
    Paso("Form Load", [&] {
      if (self.BooDeshabilitado) {
        // With the frame and the accept button disabled, the dialog can only be looked at and
        // cancelled.
        f.Fra->setEnabled(false);
        f.cmd[0]->setEnabled(false);
      }
    });
    Paso("MEM_PAN", [&] {
      // Comes after the option step because Opcion(1) empties the boxes. An account passed along
      // with a payment letter is therefore still shown, disabled, and becomes editable if direct
      // debit is chosen.
      f.Txt[0]->setText(self.strEntidad);
      f.Txt[1]->setText(self.strSucursal);
      f.Txt[2]->setText(self.strDC);
      f.Txt[3]->setText(self.strCuenta);
    });
  }

  void Opcion(int i) {
    for (rf::TextBox* t : frm->Txt) {
      // Choosing the payment letter erases the typed account for good; going back to direct debit
      // only enables the empty boxes.
      if (i == 1) t->setText("");
      t->setEnabled(i == 0);
    }
  }

  void Aceptar() {
    FrmCambiarFP& f = *frm;
    rf::DoEvents();
    // Reset for each attempt, otherwise one refusal would keep the dialog open after the data were
    // corrected.
    mantener = false;
    self.booAceptar = true;
    const bool domiciliacion = f.Opt[0]->Value();
    // The fields of self are written before validation, since both the check and the save below
    // read from them. A payment letter clears them all, so an old account does not travel with it.
    Paso("PAN_MEM", [&] {
      if (domiciliacion) {
        self.strCuenta = Trim(f.Txt[3]->Text());
        self.strDC = Trim(f.Txt[2]->Text());
        self.strSucursal = Trim(f.Txt[1]->Text());
        self.strEntidad = Trim(f.Txt[0]->Text());
        self.booDomiciliacion = true;
      } else {
        self.strCuenta.clear();
        self.strDC.clear();
        self.strSucursal.clear();
        self.strEntidad.clear();
        self.booDomiciliacion = false;
      }
    });
    if (domiciliacion) {
      bool valida = false;
      // A validation that throws counts as invalid: the user first sees the exception's text and
      // then the message about incorrect bank data.
      if (!Paso("Validar Datos Bancarios", [&] {
            kestro_general::clsValBanco banco;
            banco.strCuenta(self.strCuenta);
            banco.strDC(self.strDC);
            banco.strSucursal(self.strSucursal);
            banco.strEntidad(self.strEntidad);
            valida = banco.booValidar();
          }))
        valida = false;
      if (!valida) {
        rf::MsgBox(T("Datos Bancarios Incorrectos", "Banku-Datuak oker daude"), rf::vbInformation, kTituloAutoridad);
        mantener = true;
      }
    }
    if (!mantener) {
      // The local shared_ptr keeps the bank-data object alive throughout the save, even if the
      // manager lets go of it meanwhile.
      std::shared_ptr<IGrabDatosBanco> banco =
          self.objGesPresentacion ? self.objGesPresentacion->objGrabDatosBanco : nullptr;
      if (!banco) {
        // Nothing can store the choice: said once, and the dialog stays open.
        rf::MsgBox(T("No se ha establecido el objeto de datos bancarios: la forma de pago no se puede guardar.",
                     "Ez da banku-datuen objektua ezarri: ordainketa mota ezin da gorde."),
                   rf::vbInformation, "Clik Botón");
        mantener = true;
        self.booAceptar = false;
      } else if (!Paso("Clik Botón", [&] {
                   // Runs for both payment forms. For a payment letter the four account parts
                   // handed over are empty, so it is the empty account that gets saved.
                   banco->strNif(self.strNif);
                   banco->strCuenta(self.strCuenta);
                   banco->strDC(self.strDC);
                   banco->strEntidad(self.strEntidad);
                   banco->strSucursal(self.strSucursal);
                   banco->strIdioma(self.strIdioma());
                   // A false result adds no message here; the dialog just stays open and is not
                   // accepted, as after an exception, whose text Paso does show.
                   if (!banco->booMEM_BAS()) {
                     mantener = true;
                     self.booAceptar = false;
                   }
                 })) {
        mantener = true;
        self.booAceptar = false;
      }
    }
    // Reached with mantener false only when the save succeeded; unloading then lets the modal Show
    // return to the caller.
    if (!mantener) f.Unload();
  }
};

F_CAMBIARFP::F_CAMBIARFP() : d_(std::make_unique<Impl>(*this)) {}
F_CAMBIARFP::~F_CAMBIARFP() = default;
std::string F_CAMBIARFP::strIdioma() const { return IdiomaDe(objGesPresentacion); }
// Prepares the window without showing it, so Formulario is usable after this call; before the
// first Load it returns null.
void F_CAMBIARFP::Load() {
  d_->Construir();
  d_->Cargar();
}
void F_CAMBIARFP::Show() {
  Load();
  d_->frm->Show(rf::vbModal);
}
relva::forms::Form* F_CAMBIARFP::Formulario() const { return d_->frm.get(); }

// ================================================================== F_AVISOFORMAPAGO

struct F_AVISOFORMAPAGO::Impl {
  F_AVISOFORMAPAGO& self;
  std::unique_ptr<FrmAviso> frm;
  // Borrowed pointer to the change dialog that Boton keeps on its stack: set before the modal Show
  // and cleared once it returns. CambioEnCurso hands it out, and it must not be kept.
  F_CAMBIARFP* cambio = nullptr;

  explicit Impl(F_AVISOFORMAPAGO& o) : self(o) {}
  const char* T(const char* cas, const char* eus) const { return self.strIdioma() == "C" ? cas : eus; }

  void Construir() {
    frm = std::make_unique<FrmAviso>();
    for (int i = 0; i < 3; ++i) frm->Cmd[i]->Click = [this, i] { Boton(i); };
  }

  void Cargar() {
    FrmAviso& f = *frm;
    Paso("Form Load", [&] {
      f.setCaption(T("Forma de Pago", "Ordainketa Mota"));
      f.Cmd[0]->setCaption(T("&Aceptar", "&Onartu"));
      f.Cmd[1]->setCaption(T("Cambiar &Forma de Pago", "&Aldatu Ordainketa Mota"));
      f.Cmd[2]->setCaption(T("&Cancelar", "&Ezeztatu"));
      f.Lbl[0]->setCaption(T("La Declaración será tramitada con la siguiente forma de pago",
                             "Aitorpena ordainbide honen bidez bideratuko dute"));
      if (self.booNoCambiarFP) f.Cmd[1]->setEnabled(false);
    });
    // Kept apart from the captions because Boton calls it again after an accepted change.
    MostrarFormaPago();
  }

  void MostrarFormaPago() {
    FrmAviso& f = *frm;
    Paso("MEM_PAN", [&] {
      if (self.booDomiciliacion) {
        f.Lbl[1]->setCaption(T("Domiciliación", "Banku Helbideraketa"));
        // The parts are joined with hyphens after trimming: 1111, 2222, 33 and 4444444444 show as
        // 1111-2222-33-4444444444.
        f.Lbl[2]->setCaption(Trim(self.strEntidad) + "-" + Trim(self.strSucursal) + "-" + Trim(self.strDC) + "-" +
                             Trim(self.strCuenta));
        // Each branch sets the visibility of both labels, because the payment form can change
        // while the window is open and the previous choice has to be undone.
        f.Lbl[3]->setVisible(false);
        f.Lbl[2]->setVisible(true);
      } else {
        f.Lbl[1]->setCaption(T("Carta de Pago", "Ordain gutuna"));
        f.Lbl[3]->setCaption(T("NOTA: Las declaraciones con Carta de Pago, una vez transmitidas, no podrán anularse ni "
                               "solicitar aplazamiento telemático.",
                               "OHARRA: Ordain-gutuna duten aitorpenak, behin bidaliz gero ezin dira ez ezeztatu, ez "
                               "gerorapen telematikoa eskatu."));
        f.Lbl[2]->setVisible(false);
        f.Lbl[3]->setVisible(true);
      }
    });
  }

  void Boton(int i) {
    // Cleared on every button, so changing the payment form does not accept the notice; the user
    // still has to press the first button.
    self.booAceptar = false;
    Paso("cmd_Click", [&] {
      if (i == 0) {
        self.booAceptar = true;
        frm->Unload();
      } else if (i == 2) {
        frm->Unload();
      } else {
        // A dialog of its own for this one change, not the manager's.
        F_CAMBIARFP c;
        // The change dialog works on copies, so cancelling it leaves the notice's data as they
        // were. The manager pointer goes along too, as it supplies both the language and the
        // object that saves.
        c.booDomiciliacion = self.booDomiciliacion;
        c.strCuenta = self.strCuenta;
        c.strEntidad = self.strEntidad;
        c.strDC = self.strDC;
        c.strSucursal = self.strSucursal;
        c.strNif = self.strNif;
        c.objGesPresentacion = self.objGesPresentacion;
        cambio = &c;
        c.Show();
        cambio = nullptr;
        if (c.booAceptar) {
          // Stays true even if the notice is then cancelled: a save made by the change dialog is
          // not undone, and this flag tells the caller that the data differ.
          self.booModificado = true;
          self.strCuenta = c.strCuenta;
          self.strEntidad = c.strEntidad;
          self.strSucursal = c.strSucursal;
          self.strDC = c.strDC;
          self.booDomiciliacion = c.booDomiciliacion;
          MostrarFormaPago();
        }
      }
    });
  }
};

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO() : d_(std::make_unique<Impl>(*this)) {}
F_AVISOFORMAPAGO::~F_AVISOFORMAPAGO() = default;
std::string F_AVISOFORMAPAGO::strIdioma() const { return IdiomaDe(objGesPresentacion); }
void F_AVISOFORMAPAGO::Load() {
  d_->Construir();
  d_->Cargar();
}
void F_AVISOFORMAPAGO::Show() {
  Load();
  d_->frm->Show(rf::vbModal);
}
relva::forms::Form* F_AVISOFORMAPAGO::Formulario() const { return d_->frm.get(); }
F_CAMBIARFP* F_AVISOFORMAPAGO::CambioEnCurso() const { return d_->cambio; }

// ================================================================== F_CARTAPAGO

struct F_CARTAPAGO::Impl {
  F_CARTAPAGO& self;
  std::unique_ptr<FrmCartaPago> frm;
  explicit Impl(F_CARTAPAGO& o) : self(o) {}
  // Here the language is a plain field set by the caller, not derived from a manager as in the
  // other two dialogs.
  const char* T(const char* cas, const char* eus) const { return self.strIdioma == "C" ? cas : eus; }

  void Cargar() {
    frm = std::make_unique<FrmCartaPago>();
    FrmCartaPago& f = *frm;
    // A window closed otherwise than by its buttons backs out: No.
    self.intBoton_ = 1;
    for (int i = 0; i < 3; ++i)
      f.Cmd[i]->Click = [this, i] {
        // The button's index is the answer: 0 is yes, 1 is no and 2 is yes to all. The order of
        // Cmd is therefore part of what callers rely on.
        self.intBoton_ = static_cast<std::int16_t>(i);
        frm->Unload();
      };
    Paso("Form Load", [&] {
      f.Cmd[0]->setCaption(T("&SI", "&Bai"));
      f.Cmd[1]->setCaption(T("&NO", "&Ez"));
      f.Cmd[2]->setCaption(T("Si a &Todo", "&Danak Baiezkoa"));
      // "Yes to all" is offered only when the caller has not asked for a single answer.
      f.Cmd[2]->setVisible(!self.booSiUnica);
      f.Lbl[1]->setCaption(T("No ha consignado datos bancarios de domiciliación para esta declaración, cuando tramite "
                             "esta declaración a través del Kolmenet se generará un documento de Carta de Pago que no "
                             "podrá ser anulado",
                             "Ez duzu aitorpen honetarako helbideratzeko banku-daturik adierazi; aitorpen hau "
                             "Kolmenet bidez bideratzen duzunean, ezeztatu ezin den Ordain-gutun bat sortuko da"));
      f.Lbl[2]->setCaption(T("¿Desea Continuar?", "Jarraitu nahi al duzu?"));
    });
    Paso("Form Load", [&] {
      long n = 0;
      // One row per message, a description and its value. With no messages row 0 stays as built
      // and nothing is resized.
      for (const auto& [descripcion, valor] : self.colMensajes) {
        rf::Label* d = f.FindAs<rf::Label>("LblDescripcion", static_cast<int>(n));
        rf::Label* v = f.FindAs<rf::Label>("LblIdentificativo", static_cast<int>(n));
        if (n > 0) {
          rf::Label* dAnterior = f.FindAs<rf::Label>("LblDescripcion", static_cast<int>(n - 1));
          rf::Label* vAnterior = f.FindAs<rf::Label>("LblIdentificativo", static_cast<int>(n - 1));
          d = static_cast<rf::Label*>(f.LoadElement("LblDescripcion", static_cast<int>(n)));
          v = static_cast<rf::Label*>(f.LoadElement("LblIdentificativo", static_cast<int>(n)));
          // Each row goes 50 twips below the one before it: with row 0 at top 225 and height 195,
          // the next descriptions stand at 470 and 715.
          d->Move(dAnterior->Left(), dAnterior->Top() + dAnterior->Height() + 50, dAnterior->Width(),
                  f.FindAs<rf::Label>("LblDescripcion", 0)->Height());
          v->Move(vAnterior->Left(), vAnterior->Top() + vAnterior->Height() + 50, vAnterior->Width(),
                  f.FindAs<rf::Label>("LblIdentificativo", 0)->Height());
        }
        d->setCaption(descripcion);
        v->setCaption(valor);
        d->setVisible(true);
        v->setVisible(true);
        ++n;
      }
      if (n > 1) {
        // Makes room for the rows after the first. Three messages need (195 + 50) * 2 = 490 twips,
        // so the upper frame grows from 495 to 985 and the lower one moves from 630 to 1120, with
        // the window growing by the same amount.
        const long crece = (f.FindAs<rf::Label>("LblDescripcion", 0)->Height() + 50) * (n - 1);
        f.Fra[0]->setHeight(f.Fra[0]->Height() + crece);
        f.setHeight(f.Height() + crece);
        f.Fra[1]->setTop(f.Fra[1]->Top() + crece);
      }
    });
  }
};

F_CARTAPAGO::F_CARTAPAGO() : d_(std::make_unique<Impl>(*this)) {}
F_CARTAPAGO::~F_CARTAPAGO() = default;
void F_CARTAPAGO::Load() { d_->Cargar(); }
void F_CARTAPAGO::Show() {
  Load();
  d_->frm->Show(rf::vbModal);
}
relva::forms::Form* F_CARTAPAGO::Formulario() const { return d_->frm.get(); }

}  // namespace kelt_filing
