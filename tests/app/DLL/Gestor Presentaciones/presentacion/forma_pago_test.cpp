// The payment-form dialogs, which no part of the program opens: the notice, the payment-letter
// warning, the change of payment form with its bank check, and the manager's two messages.
#include <gtest/gtest.h>

#include "entorno_presentacion.h"
#include "kelt_filing/f_forma_pago.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "window_support.h"

using namespace kelt_filing;
using prueba::Cajas;
namespace rf = relva::forms;
using rf::ScriptedResponder;

namespace {

// Logs each call in order as NAME=value, so a test can compare the whole exchange, sequence
// included, with one vector. Setting respuesta to false plays a store that is refused.
class Banco : public IGrabDatosBanco {
 public:
  std::vector<std::string> recibido;
  bool respuesta = true;
  void strNif(const std::string& v) override { recibido.push_back("NIF=" + v); }
  void strCuenta(const std::string& v) override { recibido.push_back("CUENTA=" + v); }
  void strDC(const std::string& v) override { recibido.push_back("DC=" + v); }
  void strEntidad(const std::string& v) override { recibido.push_back("ENTIDAD=" + v); }
  void strSucursal(const std::string& v) override { recibido.push_back("SUCURSAL=" + v); }
  void strIdioma(const std::string& v) override { recibido.push_back("IDIOMA=" + v); }
  bool booMEM_BAS() override {
    recibido.push_back("MEM_BAS");
    return respuesta;
  }
};

class FormaPago : public testing::Test {
 protected:
  void SetUp() override {
    g = c.Gestor();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on a
    // loaded manager.
    ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
    banco = std::make_shared<Banco>();
    // The fixture and the manager share the double, so a test can read recibido after a dialog has
    // closed.
    g->objGrabDatosBanco = banco;
  }
  static rf::TextBox* Txt(rf::Form& f, int i) { return f.FindAs<rf::TextBox>("Txt", i); }
  // Fills boxes 0 to 3 in the order the parameters come: entity, branch, check digits, account
  // number.
  static void Cuenta(rf::Form& f, const char* e, const char* s, const char* dc, const char* n) {
    Txt(f, 0)->setText(e);
    Txt(f, 1)->setText(s);
    Txt(f, 2)->setText(dc);
    Txt(f, 3)->setText(n);
  }
  // Members are destroyed in reverse order: the manager goes before the folder it works in, and
  // the responder goes last, so a box raised during teardown still finds it.
  ScriptedResponder cajas;
  prueba::Carpeta c;
  std::unique_ptr<clsGesPresentacion> g;
  std::shared_ptr<Banco> banco;
};

}  // namespace

TEST_F(FormaPago, TheRunSummaryCountsBothFormsAndCancelIsReported) {
  // While this responder is in scope it receives the boxes instead of the fixture's. The first box
  // is answered OK and the second Cancel.
  ScriptedResponder respuestas({rf::vbOK, rf::vbCancel});
  // Starts as true so that the first call has to clear it.
  bool cancelado = true;
  g->MostrarMensajeDomiciliacionCartaPago(3, 0, cancelado, nullptr);
  EXPECT_FALSE(cancelado);
  g->MostrarMensajeDomiciliacionCartaPago(0, 2, cancelado, nullptr);
  EXPECT_TRUE(cancelado);
  // With both counts at zero no box appears, yet the true left by the cancelled call is still
  // reset to false.
  g->MostrarMensajeDomiciliacionCartaPago(0, 0, cancelado, nullptr);
  EXPECT_FALSE(cancelado);
  ASSERT_EQ(respuestas.calls().size(), 2u);
  // The direct debit line keeps its line break even when no payment letter line follows it.
  EXPECT_EQ(respuestas.calls()[0].prompt, "Declaraciones con domiciliación bancaria: 3\r\n");
  EXPECT_EQ(respuestas.calls()[0].title, "Forma de pago");
  EXPECT_EQ(respuestas.calls()[0].buttons, rf::vbInformation | rf::vbOKCancel);
  EXPECT_EQ(respuestas.calls()[1].prompt, "Declaraciones con carta de pago: 2");
  g->MostrarMensajeSinOpcionCambioFP("M_FP_NO_CAMBIA");
  ASSERT_EQ(respuestas.calls().size(), 3u);
  EXPECT_EQ(respuestas.calls()[2].prompt, "La forma de pago de esta declaración no se puede cambiar.");
}

TEST_F(FormaPago, TheNoticeShowsTheBankDataOrTheLettersNote) {
  F_AVISOFORMAPAGO& a = g->frmAvisoCartaPago();
  a.objGesPresentacion = g.get();
  a.booDomiciliacion = true;
  a.strEntidad = "1234";
  a.strSucursal = "5678";
  a.strDC = "06";
  // The blanks around the account are trimmed before the four parts are joined with hyphens.
  a.strCuenta = " 0123456789 ";
  a.Load();
  rf::Form& f = *a.Formulario();
  EXPECT_EQ(f.FindAs<rf::Label>("Lbl", 2)->Caption(), "1234-5678-06-0123456789");
  EXPECT_EQ(f.FindAs<rf::Label>("Lbl", 1)->Caption(), "Domiciliación");
  EXPECT_FALSE(f.FindAs<rf::Label>("Lbl", 3)->Visible());
  // With the four parts empty only the three hyphens between them remain, hence "---" below.
  a.strEntidad = a.strSucursal = a.strDC = a.strCuenta = "";
  a.Load();
  // The form is fetched again after each Load rather than through f, so the checks do not depend
  // on Load keeping the same form object.
  EXPECT_EQ(a.Formulario()->FindAs<rf::Label>("Lbl", 2)->Caption(), "---");
  a.booDomiciliacion = false;
  // Disables Cmd 1, the button that opens the change dialog from the notice.
  a.booNoCambiarFP = true;
  a.Load();
  EXPECT_EQ(a.Formulario()->FindAs<rf::Label>("Lbl", 1)->Caption(), "Carta de Pago");
  EXPECT_TRUE(a.Formulario()->FindAs<rf::Label>("Lbl", 3)->Visible());
  EXPECT_FALSE(a.Formulario()->FindAs<rf::Label>("Lbl", 2)->Visible());
  EXPECT_FALSE(a.Formulario()->FindAs<rf::CommandButton>("Cmd", 1)->Enabled());
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(FormaPago, AChangeToALetterAcceptedInTheNoticeIsStoredEvenIfTheNoticeIsCancelled) {
  F_AVISOFORMAPAGO& a = g->frmAvisoCartaPago();
  a.objGesPresentacion = g.get();
  a.booDomiciliacion = true;
  a.strEntidad = "2100";
  a.strSucursal = "0418";
  a.strDC = "45";
  a.strCuenta = "0200051332";
  a.strNif = "12345678Z";
  rf::ScriptedDialogs guion;
  guion.pushModal([&](rf::Form& aviso) {
    // The inner script has to be queued before Cmd 1 is pressed, because that press opens the
    // change dialog and returns only after it has closed.
    guion.pushModal([&](rf::Form& cambio) {
      EXPECT_EQ(Txt(cambio, 3)->Text(), "0200051332");
      // Choosing the letter empties and disables the bank boxes, which is why the bank double
      // later receives empty strings.
      cambio.FindAs<rf::OptionButton>("Opt", 1)->setValue(true);
      EXPECT_EQ(Txt(cambio, 0)->Text(), "");
      EXPECT_FALSE(Txt(cambio, 0)->Enabled());
      cambio.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    aviso.FindAs<rf::CommandButton>("Cmd", 1)->Press();
    // The notice already shows the new form of payment when control returns from the inner dialog.
    EXPECT_EQ(aviso.FindAs<rf::Label>("Lbl", 1)->Caption(), "Carta de Pago");
    // Cancelling here leaves booAceptar false but undoes nothing: the store took place when the
    // inner dialog was accepted.
    aviso.FindAs<rf::CommandButton>("Cmd", 2)->Press();
  });
  g->MostrarFormularioAvisoCartaPago(nullptr);
  EXPECT_FALSE(a.booAceptar);
  EXPECT_TRUE(a.booModificado);
  EXPECT_FALSE(a.booDomiciliacion);
  EXPECT_EQ(a.strCuenta, "");
  // MEM_BAS comes last, since the store can work only with values handed over before it.
  EXPECT_EQ(banco->recibido, (std::vector<std::string>{"NIF=12345678Z", "CUENTA=", "DC=", "ENTIDAD=", "SUCURSAL=",
                                                       "IDIOMA=C", "MEM_BAS"}));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(FormaPago, TheChangeChecksTheAccountBeforeStoringIt) {
  // The check digits follow the Spanish bank account rule. For 2100 0418 the weighted sum is 95,
  // 95 mod 11 is 7 and 11 - 7 gives 4; for 0200051332 it is 105, the remainder is 6 and 11 - 6
  // gives 5, hence 45. Entity 0000 would need 9 as its first digit and an account of zeros 0 as
  // its second, so those rows fail as surely as 46 does.
  struct Caso {
    const char *e, *s, *dc, *n;
    bool valida;
  } casos[] = {
      {"2100", "0418", "45", "0200051332", true},
      {"2100", "0418", "46", "0200051332", false},
      {"0000", "0418", "45", "0200051332", false},
      {"2100", "0418", "45", "0000000000", false},
      {"", "", "", "", false},
  };
  for (const Caso& k : casos) {
    // A new responder for each case, so the box counts below belong to that case alone.
    ScriptedResponder respuestas;
    banco->recibido.clear();
    // The manager hands out its dialog again on each pass, so the inputs are set anew, and
    // booAceptar must not stay true after the accepted first case.
    F_CAMBIARFP& d = g->frmCambiarFP();
    d.objGesPresentacion = g.get();
    d.booDomiciliacion = true;
    d.strNif = "12345678Z";
    rf::ScriptedDialogs guion;
    guion.pushModal([&](rf::Form& f) {
      Cuenta(f, k.e, k.s, k.dc, k.n);
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
      // A rejected account leaves the dialog open, and the modal run would not end without this
      // cancel. An accepted one has already hidden it.
      if (f.Visible()) f.FindAs<rf::CommandButton>("cmd", 1)->Press();
    });
    g->MostrarFormularioCambiarFP();
    EXPECT_EQ(d.booAceptar, k.valida) << k.e << k.dc << k.n;
    if (k.valida) {
      EXPECT_TRUE(respuestas.calls().empty());
      // Six setters plus MEM_BAS make seven entries. The account is at index 1 because the NIF is
      // sent first.
      EXPECT_EQ(banco->recibido.size(), 7u);
      EXPECT_EQ(banco->recibido[1], std::string("CUENTA=") + k.n);
    } else {
      ASSERT_EQ(respuestas.calls().size(), 1u);
      EXPECT_EQ(respuestas.calls()[0].prompt, "Datos Bancarios Incorrectos");
      EXPECT_EQ(respuestas.calls()[0].title, "Oldaneko Deze Zavezuza");
      EXPECT_TRUE(banco->recibido.empty());
    }
  }
}

TEST_F(FormaPago, WithoutABankDataObjectOneMessageAndTheDialogStaysOpen) {
  ScriptedResponder respuestas;
  // Drops only the manager's reference; the fixture still holds the double.
  g->objGrabDatosBanco.reset();
  F_CAMBIARFP d;
  d.objGesPresentacion = g.get();
  // With the letter chosen there is no account to check, so the only message left is the one about
  // the bank object.
  d.booDomiciliacion = false;
  rf::ScriptedDialogs guion;
  bool abierta = false;
  guion.pushModal([&](rf::Form& f) {
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    // Read between the two presses, because the cancel that follows closes the dialog whatever the
    // first press did.
    abierta = f.Visible();
    f.FindAs<rf::CommandButton>("cmd", 1)->Press();
  });
  d.Show();
  EXPECT_TRUE(abierta);
  EXPECT_FALSE(d.booAceptar);
  ASSERT_EQ(respuestas.calls().size(), 1u) << Cajas(respuestas);
  EXPECT_NE(respuestas.calls()[0].prompt.find("objeto de datos bancarios"), std::string::npos);
}

TEST_F(FormaPago, ARefusedStoreKeepsTheDialogOpenAndViewOnlyAllowsOnlyCancel) {
  ScriptedResponder respuestas;
  // The double now answers false. The dialog adds no box of its own to that refusal; it just stays
  // open and unaccepted.
  banco->respuesta = false;
  F_CAMBIARFP d;
  d.objGesPresentacion = g.get();
  d.booDomiciliacion = false;
  rf::ScriptedDialogs guion;
  guion.pushModal([&](rf::Form& f) {
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    EXPECT_TRUE(f.Visible());
    EXPECT_FALSE(d.booAceptar);
    f.FindAs<rf::CommandButton>("cmd", 1)->Press();
  });
  d.Show();
  EXPECT_TRUE(respuestas.calls().empty());
  // The same dialog object is shown a second time, so the disabled state has to be applied on each
  // Show.
  d.BooDeshabilitado = true;
  guion.pushModal([&](rf::Form& f) {
    EXPECT_FALSE(f.FindAs<rf::CommandButton>("cmd", 0)->Enabled());
    EXPECT_FALSE(f.FindAs<rf::Frame>("Fra")->Enabled());
    f.FindAs<rf::CommandButton>("cmd", 1)->Press();
  });
  d.Show();
  EXPECT_FALSE(d.booAceptar);
}

TEST_F(FormaPago, TheBankBoxesTakeDigitsOnly) {
  F_CAMBIARFP d;
  d.objGesPresentacion = g.get();
  d.booDomiciliacion = true;
  rf::ScriptedDialogs guion;
  guion.pushModal([&](rf::Form& f) {
    relva::test::Activate(f);
    ASSERT_TRUE(relva::test::Focus(*Txt(f, 0)));
    // Of 2, a, 1, -, 0, blank, 0, 5 the box keeps 2, 1, 0, 0: rejected characters take up no room,
    // and the 5 arrives when four digits are in.
    relva::test::Type(nullptr, "2a1-0 05");
    EXPECT_EQ(Txt(f, 0)->Text(), "2100");  // the fifth digit does not fit
    f.FindAs<rf::CommandButton>("cmd", 1)->Press();
  });
  d.Show();
}

TEST_F(FormaPago, TheWarningGrowsByItsHeaderLinesAndTellsWhichButton) {
  struct Caso {
    std::string idioma;
    bool unica;
    // Index of the Cmd button to press, which intBoton must report afterwards. Button 2 is pressed
    // only where unica is false, since it is hidden otherwise.
    int boton;
  } casos[] = {{"C", false, 2}, {"E", true, 1}, {"", false, 0}};
  // Filled in by the script while the window is up and compared after it has closed.
  long alto1 = 0;
  for (const Caso& k : casos) {
    F_CARTAPAGO w;
    w.strIdioma = k.idioma;
    w.booSiUnica = k.unica;
    w.colMensajes = {{"Modelo", "180"}, {"NIF", "12345678Z"}, {"Ejercicio", "2005"}};
    rf::ScriptedDialogs guion;
    guion.pushModal([&](rf::Form& f) {
      EXPECT_EQ(f.Caption(), "Oldaneko Deze Zavezuza");
      EXPECT_EQ(f.FindAs<rf::CommandButton>("Cmd", 2)->Visible(), !k.unica);
      std::string aviso = f.FindAs<rf::Label>("Lbl", 1)->Caption();
      // In Basque a real text, not a placeholder.
      EXPECT_EQ(aviso.find(k.idioma == "C" ? "No ha consignado datos bancarios" : "Ez duzu aitorpen honetarako"), 0u);
      EXPECT_EQ(f.FindAs<rf::Label>("LblIdentificativo", 2)->Caption(), "2005");
      // Each header line starts 50 units below the bottom of the one before it.
      EXPECT_EQ(f.FindAs<rf::Label>("LblDescripcion", 1)->Top(),
                f.FindAs<rf::Label>("LblDescripcion", 0)->Top() + f.FindAs<rf::Label>("LblDescripcion", 0)->Height() + 50);
      alto1 = f.Height();
      f.FindAs<rf::CommandButton>("Cmd", k.boton)->Press();
    });
    w.Show();
    EXPECT_EQ(w.intBoton(), k.boton);
    // The one-line window is only loaded, not shown, so it needs no modal script.
    F_CARTAPAGO una;
    una.colMensajes = {{"Modelo", "180"}};
    una.Load();
    // Three header lines against one leave two extra, each a label of 195 plus a gap of 50, so the
    // heights differ by 490.
    EXPECT_EQ(alto1 - una.Formulario()->Height(), 2 * (195 + 50));
  }
}
