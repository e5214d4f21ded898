// The return summary window: the total recomputed as amounts are left, the read-only declarant
// boxes, the answer on form 115 as a pair of boxes and its validation, and the save with ACCESO.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva/forms/app.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/globales.h"
#include "ventanas.h"

using namespace prueba;
using relva::F_DECLARACION;
using relva::forms::ScriptedResponder;
using relva::forms::vbChecked;
using relva::forms::vbUnchecked;

namespace {

class VentanaDeclaracion : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA ETXEBERRIA JON')",
           "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_03, IMP_RESUMEN_TOTAL, FECHA) "
           "VALUES ('12345678Z', 2004, 100.5, 999, '2006-01-31')"});
  }
  std::unique_ptr<F_DECLARACION> Abrir() {
    auto v = std::make_unique<F_DECLARACION>();
    kelt_objects::ValoresObjeto d, r;
    relva::clsDeclarante().booBAS_MEM(d, "12345678Z");
    relva::clsDeclaracion().booBAS_MEM(r, d);
    v->Datos.Add(std::move(d), "DECLARANTE");
    v->Datos.Add(std::move(r), "DEC_180");
    relva::test::Activate(*v);
    return v;
  }
  Entorno e;
};

TEST_F(VentanaDeclaracion, ItShowsTheRecomputedTotalAndTheYearWithTheDeclarantReadOnly) {
  ScriptedResponder cajas;
  auto v = Abrir();
  EXPECT_EQ(v->txt[0]->Text(), "12345678Z");
  EXPECT_EQ(v->txt[2]->Text(), "ARANA ETXEBERRIA JON");
  EXPECT_EQ(v->txt[1]->Text(), "2005");
  EXPECT_EQ(v->txt[5]->Text(), "100,50");
  EXPECT_EQ(v->txt[15]->Text(), "100,50");
  for (int i : {0, 1, 2, 15}) EXPECT_FALSE(v->txt[i]->Enabled()) << i;
  EXPECT_EQ(Nombre(ConFoco(*v)), "txt(3)");
  EXPECT_EQ(v->lbl[12]->Caption(), "Marzo");
  EXPECT_EQ(v->lbl[22]->Caption(), "1º Trimestre");
  // An amount left changes the total at once.
  Escribir(*v->txt[3], "1234,5");
  Ir(*v->txt[4]);
  EXPECT_EQ(v->txt[3]->Text(), "1.234,50");
  EXPECT_EQ(v->txt[15]->Text(), "1.335,00");
  Escribir(*v->txt[14], "-35");
  Ir(*v->txt[3]);
  EXPECT_EQ(v->txt[15]->Text(), "1.300,00");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  v->cmd[1]->Press();  // Cancelar: nothing saved
  EXPECT_FALSE(v->booActivo);
  EXPECT_FALSE(v->booAceptar);
  EXPECT_EQ(e.Filas("SELECT EJERCICIO, IMP_RESUMEN_01, IMP_RESUMEN_TOTAL FROM DECLARANTE"), "2004|NULL|999");
}

TEST_F(VentanaDeclaracion, TheYesAndNoBoxesExcludeEachOther) {
  auto v = Abrir();
  v->chk[0]->setValue(vbChecked);
  EXPECT_FALSE(v->chk[1]->Enabled());
  v->chk[0]->setValue(vbUnchecked);
  EXPECT_TRUE(v->chk[1]->Enabled());
  v->chk[1]->setValue(vbChecked);
  EXPECT_FALSE(v->chk[0]->Enabled());
}

TEST_F(VentanaDeclaracion, TheAnswerOnForm115IsCheckedAtAceptar) {
  struct Caso {
    const char* marzo;  // the only amount
    int si, no;
    const char* foco;  // after the refused Aceptar; "" when it is saved
    const char* guardado;
  } casos[] = {{"0", vbUnchecked, vbUnchecked, "chk(0)", ""},
               {"0", vbChecked, vbUnchecked, "txt(3)", ""},  // a general error: the focus stays
               {"250", vbUnchecked, vbChecked, "chk(1)", ""},
               {"250", vbUnchecked, vbUnchecked, "", "S"},
               {"0", vbUnchecked, vbChecked, "", "N"}};
  for (const Caso& c : casos) {
    auto v = Abrir();
    Escribir(*v->txt[5], c.marzo);
    Ir(*v->txt[3]);
    v->chk[0]->setValue(c.si);
    v->chk[1]->setValue(c.no);
    ScriptedResponder cajas;
    v->cmd[0]->Press();
    if (*c.foco) {
      EXPECT_EQ(cajas.calls().size(), 1u) << c.marzo << Cajas(cajas);
      EXPECT_TRUE(v->booActivo);
      EXPECT_FALSE(v->DatosGrabados.has_value());
      EXPECT_EQ(Nombre(ConFoco(*v)), c.foco) << c.marzo << " " << c.si << c.no;
      v->cmd[1]->Press();
    } else {
      EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
      EXPECT_TRUE(v->booAceptar);
      ASSERT_TRUE(v->DatosGrabados.has_value());
      EXPECT_EQ(e.Filas("SELECT EJERCICIO, IMP_RESUMEN_03, IMP_RESUMEN_TOTAL, RETEN_115, ACCESO, FECHA FROM DECLARANTE"),
                std::string("2005|") + (std::string(c.marzo) == "0" ? "NULL|NULL|" : "250|250|") + c.guardado +
                    "|S|2006-01-31");
    }
  }
}

TEST_F(VentanaDeclaracion, AfterARefusedAceptarOnlyTheCheckBoxInErrorHoldsTheFocus) {
  // No amount and no answer: the "Sí" box is at fault. The box that says so takes the window's
  // activation from the January box, as a shown box does, and the window gives the focus to the
  // check box before it is active again.
  auto v = Abrir();
  Escribir(*v->txt[5], "0");
  Escribir(*v->txt[3], "0");
  ASSERT_EQ(v->txt[3]->lngBackColor(), relva::forms::RGB(0, 0, 255));
  ScriptedResponder cajas;
  {
    CajasQueTomanLaVentana activacion;
    v->cmd[0]->Press();
  }
  relva::test::Activate(*v);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(Nombre(ConFoco(*v)), "chk(0)");
  for (relva::forms::Control* c : v->Controls())
    if (auto* t = dynamic_cast<relva::ctlTextBox*>(c); t && t->Enabled()) {
      EXPECT_EQ(t->lngBackColor(), relva::forms::RGB(255, 255, 255)) << Nombre(c);
      EXPECT_EQ(t->Caja()->palette().color(QPalette::Text), QColor(0, 0, 0)) << Nombre(c);
    }
  EXPECT_TRUE(v->booActivo);
  EXPECT_FALSE(v->DatosGrabados.has_value());
}

}  // namespace
