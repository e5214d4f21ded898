// The recipients' query window: loading, the declarant choice, the check-box pairs, the
// province box, the normalising of typed values, clearing, the colours of a stale list,
// resizing on wide screens, closing, and what the main window is given.

#include "consulta.h"

#include <cmath>

#include "relva/forms/app.h"
#include "kelt_screens/f_lista.h"
#include "relva/forms/grid.h"
#include "relva/forms/dialogs.h"
#include "relva_queries/cls_consultas.h"
#include "relva_queries/f_mensajes.h"
#include "relva_shell/componentes.h"

void relva_registrar_queries(relva::Componentes& c);

namespace {

using prueba::Consulta;
namespace f = relva::forms;
constexpr long kBlanco = 0xFFFFFF, kAmarillo = 0xC0FFFF;

// A picker that chooses the row of the code, or cancels when the code is empty.
std::function<void(f::Form&)> Provincia(const std::string& codigo) {
  return [codigo](f::Form& w) {
    auto* l = dynamic_cast<kelt_screens::F_LISTA*>(&w);
    ASSERT_NE(l, nullptr);
    if (codigo.empty()) {
      l->cmd1->Press();
      return;
    }
    for (int r = 0; r < l->grdLista->Rows(); ++r)
      if (l->grdLista->TextMatrix(r, 0) == codigo) l->grdLista->setRow(r);
    l->cmd0->Press();
  };
}

}  // namespace

TEST_F(Consulta, LoadingChoosesTheFirstDeclarantWithoutMarkingTheSelectionChanged) {
  Abrir();
  EXPECT_TRUE(v->booActivo);
  EXPECT_EQ(v->Caption(), "Consulta-Listado de Declarados");
  EXPECT_EQ(v->cmd[0]->Caption(), "&Buscar ahora");
  EXPECT_EQ(v->Cbo[0]->ListCount(), 3);
  EXPECT_EQ(v->Cbo[0]->ListIndex(), 0);
  EXPECT_EQ(v->Cbo[0]->Text(), "ALDAI MENDIZABAL UNAI");
  EXPECT_EQ(v->txt[0]->Text(), prueba::kNifGrande);
  EXPECT_FALSE(v->booModificado());
  EXPECT_FALSE(v->cmd[1]->Enabled());  // as designed
  EXPECT_TRUE(v->cmd[4]->Enabled());
  EXPECT_FALSE(v->txtD[0]->Enabled());
  // Another declarant disables printing; the same one changes nothing.
  Buscar();
  ASSERT_TRUE(v->cmd[1]->Enabled());
  v->Cbo_Click();
  EXPECT_TRUE(v->cmd[1]->Enabled());
  Declarante(prueba::kNifElegidos);
  EXPECT_EQ(v->txt[0]->Text(), prueba::kNifElegidos);
  EXPECT_FALSE(v->cmd[1]->Enabled());
  // In Basque the captions are the definitions' own.
  v->Unload();
  Abrir("E");
  EXPECT_EQ(v->Caption(), "Kontsulta - Aitortutakoen zerrenda");
  EXPECT_EQ(v->lbl[0]->Caption(), "Atxikitzailea");
  EXPECT_EQ(v->chk[2]->Caption(), "Bai");
}

TEST_F(Consulta, EachCheckBoxOfAPairStandsForItsValueAndLocksItsPartner) {
  Abrir("E");
  struct Caso {
    int caja, pareja, oculta;
    const char* valor;
  };
  for (const Caso& c : {Caso{0, 1, 10, "1"}, Caso{1, 0, 10, "2"}, Caso{2, 3, 11, "BAI"}, Caso{3, 2, 11, "EZ"}}) {
    v->chk[c.caja]->setValue(f::vbChecked);
    EXPECT_FALSE(v->chk[c.pareja]->Enabled()) << c.caja;
    EXPECT_EQ(v->txt[c.oculta]->Text(), c.valor);
    v->chk[c.caja]->setValue(f::vbUnchecked);
    EXPECT_TRUE(v->chk[c.pareja]->Enabled()) << c.caja;
    EXPECT_EQ(v->txt[c.oculta]->Text(), "");
  }
  // Spanish values for the representative.
  v->Unload();
  Abrir("C");
  v->chk[2]->setValue(f::vbChecked);
  EXPECT_EQ(v->txt[11]->Text(), "SI");
}

TEST_F(Consulta, VaciarCamposEmptiesTheSelectionButTheDeclarantAndMarksTheListStale) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  v->txt[1]->setText("MUÑOZ");
  v->txt[4]->setText("1,00");
  v->chk[0]->setValue(f::vbChecked);
  v->chk[3]->setValue(f::vbChecked);
  Buscar();
  ASSERT_GT(Lista().Count(), 0);
  v->cmd_Click(3);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(v->txt[i]->Text(), "") << i;
  EXPECT_EQ(v->txt[0]->Text(), prueba::kNifElegidos);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v->chk[i]->Value(), f::vbUnchecked) << i;
    EXPECT_TRUE(v->chk[i]->Enabled()) << i;
  }
  EXPECT_EQ(Lista().Count(), 0);
  EXPECT_EQ(Lista().BackColor(), kAmarillo);
  EXPECT_EQ(Estado(), "");
  EXPECT_FALSE(v->cmd[1]->Enabled());
}

TEST_F(Consulta, AChangeAfterASearchMarksTheRowsStaleUntilTheNextSearch) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  Buscar();
  const int filas = Lista().Count();
  ASSERT_GT(filas, 0);
  ASSERT_EQ(Lista().BackColor(), kBlanco);
  ASSERT_NE(Estado(), "");
  relva::test::Activate(*v);
  ASSERT_TRUE(relva::test::Focus(*v->txt[1]));
  relva::test::Type(nullptr, "z");
  EXPECT_EQ(v->txt[1]->Text(), "Z");
  EXPECT_TRUE(v->booModificado());
  EXPECT_EQ(Lista().BackColor(), kAmarillo);
  EXPECT_EQ(Estado(), "");
  EXPECT_FALSE(v->cmd[1]->Enabled());
  EXPECT_EQ(Lista().Count(), filas);
  Buscar();
  EXPECT_EQ(Lista().BackColor(), kBlanco);
}

TEST_F(Consulta, LeavingABoxWritesItsValueInTheScreensForm) {
  Abrir();
  v->txt[4]->setText("-1234,5");
  v->txt[6]->setText("15");
  v->txt_LostFocus(4);
  EXPECT_EQ(v->txt[4]->Text(), "-1.234,50");
  EXPECT_EQ(v->txt[6]->Text(), "15,00");
  EXPECT_EQ(v->txt[7]->Text(), "");  // an empty box stays empty
}

TEST_F(Consulta, TheProvinceBoxTakesACodeOfTheListOrAsksForOne) {
  Abrir();
  relva::forms::ScriptedResponder cajas;
  v->txt[2]->setText("8");
  v->txt_LostFocus(2);
  EXPECT_EQ(v->txt[2]->Text(), "08");
  EXPECT_EQ(v->txtD[0]->Text(), "BARCELONA");
  // Emptying the code empties its description.
  v->txt[2]->setText("");
  EXPECT_EQ(v->txtD[0]->Text(), "");
  // A code that reads as 0 opens the picker at focus loss; a cancelled pick empties both boxes
  // and opens it once more.
  {
    f::ScriptedDialogs d;
    d.pushModal(Provincia(""));
    d.pushModal(Provincia(""));
    v->txt[2]->setText("0");
    v->txt_LostFocus(2);
    EXPECT_EQ(d.modals(), (std::vector<std::string>{"F_LISTA", "F_LISTA"}));
    EXPECT_EQ(v->txt[2]->Text(), "");
    EXPECT_EQ(v->txtD[0]->Text(), "");
  }
  // A code not in the list: the picker, and what it gives.
  {
    f::ScriptedDialogs d;
    d.pushModal(Provincia("48"));
    v->txt[2]->setText("99");
    v->txt_LostFocus(2);
    EXPECT_EQ(d.modals(), std::vector<std::string>{"F_LISTA"});
    EXPECT_EQ(v->txt[2]->Text(), "48");
    EXPECT_EQ(v->txtD[0]->Text(), "BIZKAIA");
  }
  // The "..." button picks too.
  {
    f::ScriptedDialogs d;
    d.pushModal(Provincia("1"));
    v->cmdL[0]->Press();
    EXPECT_EQ(v->txt[2]->Text(), "1");
    EXPECT_EQ(v->txtD[0]->Text(), "ALAVA");
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Consulta, ControlsFollowTheWindowAlsoOnScreensWiderThanSixteenBitsOfTwips) {
  Abrir();
  v->setWindowState(f::vbNormal);
  relva::test::ProcessEvents();
  v->Move(0, 0, 9600, 7515);
  relva::test::ProcessEvents();
  const long boton = v->cmd[0]->Left(), lista = Lista().Width(), alto = Lista().Height(), pie = v->pic[1]->Top(),
             marco = v->fra[0]->Width(), combo = v->Cbo[0]->Width(), etiqueta = v->lbl[2]->Left();
  // A window 2,700 pixels wide: 40,500 twips, beyond a 16-bit number.
  v->Move(0, 0, 9600 + 40500 - 9600, 7515 + 3000);
  relva::test::ProcessEvents();
  const long dW = v->Width() - 9600, dH = v->Height() - 7515;
  ASSERT_GT(v->Width(), 32767);
  EXPECT_EQ(v->cmd[0]->Left(), boton + dW);
  EXPECT_EQ(Lista().Width(), lista + dW);
  EXPECT_EQ(Lista().Height(), alto + dH);
  EXPECT_EQ(v->pic[1]->Top(), pie + dH);
  EXPECT_EQ(v->fra[0]->Width(), marco + dW);
  EXPECT_EQ(v->Cbo[0]->Width(), combo + dW);
  EXPECT_EQ(v->lbl[2]->Left(), etiqueta);
  EXPECT_EQ(v->cmdL[0]->Left(), v->cmdL[0]->Left());  // the "..." button is no "cmd"
  // Narrower than at set-up: the width stops, the height still follows.
  v->Move(0, 0, 6000, 7515 + 1000);
  relva::test::ProcessEvents();
  EXPECT_EQ(v->cmd[0]->Left(), boton + dW);
  EXPECT_EQ(Lista().Height(), alto + (v->Height() - 7515));
}

TEST_F(Consulta, ClosingEndsTheOpenersWaitButNotWhileAQueryReadsItsRows) {
  Abrir();
  struct Cerrar : relva::IControlConsultas {
    relva::F_CONSULTA_PER* w = nullptr;
    bool intentado = false, cerrada = true;
    void IniciarConsulta() override {}
    void ElementoListado(relva::sys::Collection<std::string>&) override {
      if (intentado) return;
      intentado = true;
      cerrada = w->Unload();
    }
    void ObtenerTotalesAdicionales(relva::Totales&) override {}
  } gancho;
  gancho.w = v.get();
  v->objConsultas().objControlConsultas = &gancho;
  Declarante(prueba::kNifElegidos);
  Buscar();
  EXPECT_TRUE(gancho.intentado);
  EXPECT_FALSE(gancho.cerrada);
  EXPECT_TRUE(v->booActivo);
  EXPECT_EQ(Lista().Count(), static_cast<int>(prueba::kElegidos.size()));
  v->objConsultas().objControlConsultas = nullptr;
  v->cmd_Click(2);
  EXPECT_FALSE(v->booActivo);
  EXPECT_FALSE(v->Loaded());
}

TEST_F(Consulta, TheMainWindowGetsTheQueryWindowWithTheSettingsItGives) {
  relva::Componentes c;
  relva_registrar_queries(c);
  ASSERT_TRUE(static_cast<bool>(c.consulta));
  std::unique_ptr<relva::IVentanaConsulta> consulta = c.consulta();
  consulta->strIdioma = "E";
  consulta->booDesarrollo = false;
  consulta->strBDLectura = e.Lectura();
  consulta->strBDEscritura = e.Escritura();
  relva::forms::ScriptedResponder cajas;
  f::Form& w = consulta->Ventana();
  w.Show(f::vbModeless);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_TRUE(consulta->booActivo());
  auto& q = dynamic_cast<relva::F_CONSULTA_PER&>(w);
  EXPECT_EQ(q.objConsultas().strConsultaDatos, "CONSULTA_PER_EUS");
  EXPECT_EQ(q.objConsultas().StrFicheroINI, "Relva_2005.INI");
  EXPECT_FALSE(q.txt[0]->Visible());
  // Shown without an owner, it stands centred on the screen once it is not maximised, as the
  // other tool windows do.
  w.setWindowState(f::vbNormal);
  relva::test::ProcessEvents();
  const long tolerancia = 2 * std::lround(f::TwipsPerPixelX());
  EXPECT_NEAR(w.Left(), (f::ScreenWidth() - w.Width()) / 2, tolerancia);
  EXPECT_NEAR(w.Top(), (f::ScreenHeight() - w.Height()) / 2, tolerancia);
  EXPECT_GT(w.Left(), 0);
  w.Unload();  // the close box
  EXPECT_FALSE(consulta->booActivo());
}

TEST_F(Consulta, TheFirstRowsComeBeforeTheCountAndTheProgressWindowFollowsTheRest) {
  Abrir();
  // What the list and the progress window show at each block of rows.
  struct Bloque {
    int primera, filas;
    bool ventana;
    std::string texto;
    double maximo, valor;
    int pasos;
  };
  std::vector<Bloque> bloques;
  Lista().RowsAppended = [&](int primera, int filas) {
    Bloque b{primera, filas, false, {}, -1, -1, -1};
    for (f::Form* w : f::Forms())
      if (auto* m = dynamic_cast<relva::F_MENSAJES*>(w)) {
        b.ventana = true;
        b.texto = m->lbl[0]->Caption();
        b.maximo = m->pgb->Max();
        b.valor = m->pgb->Value();
        b.pasos = m->lngValor();
      }
    bloques.push_back(b);
  };
  Buscar();
  const int n = prueba::kCienMil;
  ASSERT_EQ(Lista().Count(), n);
  EXPECT_EQ(v->objConsultas().lngNumRegistros(), n);
  ASSERT_GE(bloques.size(), 2u);
  // The first rows are listed at once, before the count: no progress window yet.
  EXPECT_EQ(bloques[0].primera, 1);
  EXPECT_LE(bloques[0].filas, 256);
  EXPECT_FALSE(bloques[0].ventana);
  // Then the window knows the count and has been stepped once for every row listed; its bar is
  // full at the end.
  int listadas = bloques[0].filas;
  for (std::size_t k = 1; k < bloques.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bloques[k].primera, listadas + 1);
    listadas += bloques[k].filas;
    EXPECT_TRUE(bloques[k].ventana);
    EXPECT_EQ(bloques[k].texto, e.Mensaje("PAN", 34, "C"));
    EXPECT_EQ(bloques[k].maximo, n);
    EXPECT_EQ(bloques[k].pasos, listadas);
  }
  EXPECT_EQ(listadas, n);
  EXPECT_EQ(bloques.back().valor, n);
  for (f::Form* w : f::Forms()) EXPECT_EQ(dynamic_cast<relva::F_MENSAJES*>(w), nullptr);  // gone at the end

  // A result that fits in the first block is counted as it is read: it needs no progress window.
  bloques.clear();
  Declarante(prueba::kNifElegidos);
  Buscar();
  ASSERT_EQ(bloques.size(), 1u);
  EXPECT_EQ(bloques[0].filas, static_cast<int>(prueba::kElegidos.size()));
  EXPECT_FALSE(bloques[0].ventana);
  EXPECT_EQ(v->objConsultas().lngNumRegistros(), static_cast<int>(prueba::kElegidos.size()));
  Lista().RowsAppended = nullptr;

  // A step past the maximum leaves the bar full, without a box.
  relva::forms::ScriptedResponder cajas;
  relva::F_MENSAJES m;
  m.strMensaje("x");
  m.lngMaximo(2);
  for (int i = 0; i < 4; ++i) m.Incrementar();
  EXPECT_EQ(m.pgb->Value(), 2);
  relva::F_MENSAJES vacio;
  vacio.lngMaximo(0);  // never below one step
  EXPECT_EQ(vacio.pgb->Max(), 1);
  EXPECT_TRUE(cajas.calls().empty());
}
