#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>

#include "kelt_screens/b_controles.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "pantallas_prueba.h"
#include "relva/forms/app.h"
#include "relva/forms/grid.h"
#include "relva/forms/views.h"
#include "relva/forms/files.h"

namespace ks = kelt_screens;
using kelt_objects::colObjetos;
using kelt_objects::ListaTextos;
using relva::forms::ScriptedResponder;
using relva::sys::Currency;
using relva::sys::Variant;

namespace {

Currency Euros(const char* texto) { return *Currency::Parse(texto); }

class Transferencia : public testing::Test {
 protected:
  void SetUp() override {
    e.Preparar();
    ASSERT_NE(e.pantallas.Interfaz("F_PRUEBA"), nullptr);
  }
  // The object set of F_PRUEBA with a filled record.
  colObjetos Datos() {
    kelt_objects::ValoresObjeto r = e.Nuevo("PRUEBA");
    auto poner = [&](const char* p, Variant v) { EXPECT_TRUE(e.objetos.AsignarValor("PRUEBA", p, v, r)) << p; };
    poner("NIF", "12345678Z");
    poner("NOMBRE", "ZUBIZARRETA, ANE");
    poner("IMPORTE", Euros("1234567.5"));
    poner("IMPORTE_NEG", Euros("-1234.5"));
    poner("PORCENTAJE", Euros("12.5"));
    poner("CANTIDAD", std::int32_t{1234567});
    poner("CODPROV", std::int32_t{1});
    poner("COD_POS", "1008");
    poner("FECHA", "05-03-2005");
    poner("HORA", "9:05");
    poner("MARCA", "S");
    poner("ACTIVO", true);
    poner("TIPO", std::int32_t{3});
    poner("ETIQUETA", "Hola");
    poner("CONTADOR", std::int32_t{0});
    poner("VIA", "Calle Mayor");
    colObjetos datos;
    datos.Add(std::move(r), "PRUEBA");
    return datos;
  }
  ks::clsInterfazPantalla& Pantalla() { return *e.pantallas.Interfaz("F_PRUEBA"); }
  prueba::Entorno e;
};

TEST_F(Transferencia, PreparingGivesEachControlItsCompletedFormat) {
  prueba::F_PRUEBA f;
  ScriptedResponder cajas;
  e.pantallas.InicializarInterfaz(f, e.objetos, "F_PRUEBA", "C");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  struct Esperado {
    int i;
    const char* formato;
    int maximo, decimales, digitos, alineacion;
    bool signo, mayusculas, cualquiera, alfa, digitosSi;
    const char* aceptados;
    const char* tip;
  } esperados[] = {
      {0, "TEXTO", 9, 0, 0, 0, true, true, false, true, true,
       "0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz", "NIF de la prueba"},
      {1, "TEXTO", 40, 0, 0, 0, true, true, false, true, true, nullptr, "Apellidos y nombre"},
      {2, "IMPORTE", 21, 2, 15, 1, false, false, true, false, false, "0123456789,.", "Importe"},
      {3, "IMPORTE", 21, 2, 15, 1, true, false, true, false, false, "0123456789,.-", "Importe con signo"},
      // a NUMERO of length 0 on a property of 10 digits with 2 decimals: 11 places, 10 digits
      {4, "NUMERO", 11, 2, 10, 2, false, false, true, false, false, "0123456789,.", "Porcentaje"},
      {5, "NUMERO", 10, 0, 10, 1, false, false, true, false, false, "0123456789,.", "Cantidad"},
      // a CODIGO has no most digits
      {6, "CODIGO", 2, 0, 0, 0, true, false, true, false, false, "0123456789", "Código de provincia"},
  };
  for (const Esperado& x : esperados) {
    relva::ctlTextBox& t = *f.txt[x.i];
    EXPECT_EQ(t.strFormato(), x.formato) << x.i;
    EXPECT_EQ(t.lngMaxLength(), x.maximo) << x.i;
    EXPECT_EQ(t.lngDecimales, x.decimales) << x.i;
    EXPECT_EQ(t.lngNumeroMaximoDigitos, x.digitos) << x.i;
    EXPECT_EQ(t.intAlineacion(), x.alineacion) << x.i;
    EXPECT_EQ(t.booSigno(), x.signo) << x.i;
    EXPECT_EQ(t.booMayusculas(), x.mayusculas) << x.i;
    EXPECT_EQ(t.booCualquierCaracter, x.cualquiera) << x.i;
    EXPECT_EQ(t.booAlfabeticos, x.alfa) << x.i;
    EXPECT_EQ(t.booDigitos, x.digitosSi) << x.i;
    if (x.aceptados) {
      EXPECT_EQ(t.strCaracteresAceptados(), x.aceptados) << x.i;
    }
    EXPECT_EQ(t.Caja()->toolTip().toStdString(), x.tip) << x.i;
    EXPECT_EQ(t.strIdioma, "C");
  }
  EXPECT_EQ(f.txt[1]->strOtrosCaracteres, ".,-/&ºª()");
  EXPECT_TRUE(f.txt[1]->booEspacios);
  // Standard boxes take only their length, tooltip and alignment.
  EXPECT_EQ(f.txtCodPos->MaxLength(), 5);
  EXPECT_EQ(f.txtCodPos->Alignment(), 2);
  EXPECT_EQ(f.txtCodPos->ToolTipText(), "Código postal");
  EXPECT_EQ(f.txtFecha->MaxLength(), 10);
  EXPECT_EQ(f.txtHora->MaxLength(), 8);
  EXPECT_EQ(f.txtContador->MaxLength(), 5);  // NUMERO without decimals: no room for a comma
  EXPECT_EQ(f.txtVia->MaxLength(), 30);      // no format: the property's length
  EXPECT_EQ(f.txtVia->ToolTipText(), "Vía pública");
  EXPECT_EQ(f.chkMarca->ToolTipText(), "Complementaria");
  EXPECT_EQ(f.cboTipo->ToolTipText(), "Tipo");

  // In Basque the tooltips are the Basque descriptions, and every box gets the language.
  prueba::F_PRUEBA g;
  e.pantallas.InicializarInterfaz(g, e.objetos, "F_PRUEBA", "E");
  EXPECT_EQ(g.txt[0]->Caja()->toolTip().toStdString(), "Probaren IFZ");
  EXPECT_EQ(g.txt[0]->strIdioma, "E");
  EXPECT_EQ(g.txtVia->ToolTipText(), "Bide publikoa");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Transferencia, MemoryToScreenAndBack) {
  prueba::F_PRUEBA f;
  ScriptedResponder cajas;
  e.pantallas.InicializarInterfaz(f, e.objetos, "F_PRUEBA", "C");
  colObjetos datos = Datos();
  ASSERT_TRUE(Pantalla().booMEM_PAN(f, datos, e.objetos, "C"));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(f.txt[0]->Text(), "12345678Z");
  EXPECT_EQ(f.txt[1]->Text(), "ZUBIZARRETA, ANE");
  EXPECT_EQ(f.txt[2]->Text(), "1.234.567,50");
  EXPECT_EQ(f.txt[3]->Text(), "-1.234,50");
  EXPECT_EQ(f.txt[4]->Text(), "12,50");
  EXPECT_EQ(f.txt[5]->Text(), "1.234.567");
  EXPECT_EQ(f.txt[6]->Text(), "01");
  EXPECT_EQ(f.txtCodPos->Text(), "01008");  // a short code of digits is padded
  EXPECT_EQ(f.txtFecha->Text(), "05-03-2005");
  EXPECT_EQ(f.txtHora->Text(), "09:05:00");
  EXPECT_EQ(f.chkMarca->Value(), 1);
  EXPECT_TRUE(f.optActivo->Value());
  EXPECT_EQ(f.cboTipo->ListIndex(), 1);  // the first entry with item data 3
  EXPECT_EQ(f.lblEtiqueta->Caption(), "Hola");
  EXPECT_EQ(f.txtContador->Text(), "0");  // shown zero
  EXPECT_EQ(f.txtVia->Text(), "Calle Mayor");

  // Back into a new record: every value as it was (the code and time in their normal forms).
  colObjetos leidos;
  leidos.Add(e.Nuevo("PRUEBA"), "PRUEBA");
  ASSERT_TRUE(Pantalla().booPAN_MEM(f, leidos, e.objetos, "C"));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  const kelt_objects::ValoresObjeto& r = *leidos.Item("PRUEBA");
  auto valor = [&](const char* p) { return *r.Item(p); };
  EXPECT_EQ(valor("NIF"), Variant("12345678Z"));
  EXPECT_EQ(valor("IMPORTE"), Variant(Euros("1234567.5")));
  EXPECT_EQ(valor("IMPORTE_NEG"), Variant(Euros("-1234.5")));
  EXPECT_EQ(valor("PORCENTAJE"), Variant(Euros("12.5")));
  EXPECT_EQ(valor("CANTIDAD"), Variant(std::int32_t{1234567}));
  EXPECT_EQ(valor("CODPROV"), Variant(std::int32_t{1}));
  EXPECT_EQ(valor("COD_POS"), Variant("01008"));
  EXPECT_EQ(valor("FECHA"), Variant("05-03-2005"));
  EXPECT_EQ(valor("HORA"), Variant("09:05:00"));
  EXPECT_EQ(valor("MARCA"), Variant("S"));
  EXPECT_EQ(valor("ACTIVO"), Variant(true));
  EXPECT_EQ(valor("TIPO"), Variant(std::int32_t{3}));
  EXPECT_EQ(valor("ETIQUETA"), Variant("Hola"));
  EXPECT_EQ(valor("CONTADOR"), Variant(std::int32_t{0}));

  // What a user changes comes back in each memory type.
  f.txt[2]->setText("1.5");         // a lone point is the decimal comma
  f.txt[3]->setText("-7,256");      // amounts keep two decimals
  f.txt[4]->setText("");            // empty: 0
  f.txt[5]->setText("12,5");        // the leading number, rounded half to even: 12
  f.txtCodPos->setText("48001");
  f.txtFecha->setText("5/3/05");
  f.txtHora->setText("9");
  f.txtVia->setText("  Plaza Nueva  ");
  f.chkMarca->setValue(0);
  f.optOtro->setValue(true);
  f.cboTipo->setListIndex(-1);
  f.lblEtiqueta->setCaption("  Adiós  ");
  ASSERT_TRUE(Pantalla().booPAN_MEM(f, leidos, e.objetos, "C"));
  EXPECT_EQ(valor("IMPORTE"), Variant(Euros("1.5")));
  EXPECT_EQ(valor("IMPORTE_NEG"), Variant(Euros("-7.26")));
  EXPECT_EQ(valor("PORCENTAJE"), Variant(Currency()));
  EXPECT_EQ(valor("CANTIDAD"), Variant(std::int32_t{12}));
  EXPECT_EQ(valor("COD_POS"), Variant("48001"));
  EXPECT_EQ(valor("FECHA"), Variant("05-03-2005"));
  EXPECT_EQ(valor("HORA"), Variant("09:00:00"));
  EXPECT_EQ(valor("VIA"), Variant("Plaza Nueva"));
  EXPECT_EQ(valor("MARCA"), Variant("N"));
  EXPECT_EQ(valor("ACTIVO"), Variant(false));
  EXPECT_EQ(valor("TIPO"), Variant(std::int32_t{0}));  // no entry selected
  EXPECT_EQ(valor("ETIQUETA"), Variant("Adiós"));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // A number whose thousands separators make it longer than its box's length shows whole and
  // reads back as itself: the length limits typing, not what the engine writes.
  e.objetos.AsignarValor("PRUEBA", "CANTIDAD", Variant(std::int32_t{1234567890}), *datos.Item("PRUEBA"));
  ASSERT_TRUE(Pantalla().booMEM_PAN(f, datos, e.objetos, "C"));
  EXPECT_EQ(f.txt[5]->Text(), "1.234.567.890");
  ASSERT_TRUE(Pantalla().booPAN_MEM(f, leidos, e.objetos, "C"));
  EXPECT_EQ(valor("CANTIDAD"), Variant(std::int32_t{1234567890}));

  // Zero without MOSTRAR_CERO empties the box; with it a zero shows.
  kelt_objects::ValoresObjeto& w = *datos.Item("PRUEBA");
  e.objetos.AsignarValor("PRUEBA", "CANTIDAD", Variant(std::int32_t{0}), w);
  e.objetos.AsignarValor("PRUEBA", "IMPORTE", Variant(Currency()), w);
  ASSERT_TRUE(Pantalla().booMEM_PAN(f, datos, e.objetos, "C"));
  EXPECT_EQ(f.txt[5]->Text(), "");
  EXPECT_EQ(f.txt[2]->Text(), "");
  EXPECT_EQ(f.txtContador->Text(), "0");
}

TEST_F(Transferencia, GridLinesAndListsHoldOneTextPerBinding) {
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r = e.Nuevo("LST_PRUEBA");
  e.objetos.AsignarValor("LST_PRUEBA", "NIF", Variant("11111111H"), r);
  e.objetos.AsignarValor("LST_PRUEBA", "IMPORTE", Variant(Euros("1234.5")), r);
  e.objetos.AsignarValor("LST_PRUEBA", "FECHA", Variant("1-3-2005"), r);
  colObjetos datos;
  datos.Add(std::move(r), "LST_PRUEBA");
  ks::clsInterfazPantalla& lista = *e.pantallas.Interfaz("LST_PRUEBA");
  // The first binding (SECUENCIA 0) is empty: the line starts with a TAB; n bindings, n-1 TABs.
  EXPECT_EQ(lista.strMEM_GRID(datos, e.objetos, &e.pantallas, "C"), "\t11111111H\t\t1.234,50\t01-03-2005");
  ListaTextos textos;
  lista.MEM_LIST(datos, e.objetos, &e.pantallas, "C", &textos);
  ASSERT_EQ(textos.Count(), 5u);
  EXPECT_EQ(*textos.Item(4), "1.234,50");
  lista.MEM_LIST(datos, e.objetos, &e.pantallas, "C", nullptr);  // no list: runs, adds nothing
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // A screen with no bindings: every mode answers True and the line is empty.
  ks::clsInterfazPantalla vacia;
  vacia.GestorPantallas = &e.pantallas;
  prueba::F_PRUEBA f;
  EXPECT_TRUE(vacia.booPAN_INI(f, e.objetos, "C"));
  EXPECT_TRUE(vacia.booMEM_PAN(f, datos, e.objetos, "C"));
  EXPECT_TRUE(vacia.booPAN_MEM(f, datos, e.objetos, "C"));
  EXPECT_EQ(vacia.strMEM_GRID(datos, e.objetos, nullptr, "C"), "");

  // A record the object set lacks: one box per binding, empty texts, the line keeps its TABs.
  colObjetos otro;
  otro.Add(e.Nuevo("PRUEBA"), "PRUEBA");
  EXPECT_EQ(lista.strMEM_GRID(otro, e.objetos, nullptr, "C"), "\t\t\t\t");
  ASSERT_EQ(cajas.calls().size(), 5u);
  EXPECT_EQ(cajas.calls()[0].title, "Transferencia");
  EXPECT_NE(cajas.calls()[0].prompt.find("LST_PRUEBA"), std::string::npos);
}

TEST_F(Transferencia, AMissingControlOrRecordFailsLoudlyAndTheRestIsStillDone) {
  prueba::F_PRUEBA f(false);  // without txtFecha
  ScriptedResponder cajas;
  EXPECT_FALSE(Pantalla().booPAN_INI(f, e.objetos, "C"));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Asignar control");
  EXPECT_EQ(cajas.calls()[0].prompt,
            "No existe el control 'txtFecha' en la ventana 'F_PRUEBA', que la pantalla 'F_PRUEBA' nombra.");
  EXPECT_EQ(f.txtHora->MaxLength(), 8);  // the others are prepared
  cajas.clear();
  colObjetos datos = Datos();
  EXPECT_FALSE(Pantalla().booMEM_PAN(f, datos, e.objetos, "C"));
  EXPECT_EQ(f.txt[2]->Text(), "1.234.567,50");
  EXPECT_EQ(cajas.calls().size(), 1u);
  EXPECT_FALSE(Pantalla().booPAN_MEM(f, datos, e.objetos, "C"));

  // An object set without the screen's object: each binding says so, nothing is written.
  prueba::F_PRUEBA g;
  cajas.clear();
  colObjetos ajeno;
  ajeno.Add(e.Nuevo("LST_PRUEBA"), "LST_PRUEBA");
  g.txtVia->setText("queda");
  EXPECT_FALSE(Pantalla().booMEM_PAN(g, ajeno, e.objetos, "C"));
  EXPECT_EQ(g.txtVia->Text(), "queda");
  EXPECT_EQ(cajas.calls().size(), 16u);
  for (const auto& c : cajas.calls()) EXPECT_EQ(c.title, "Transferencia");
  EXPECT_NE(cajas.calls()[0].prompt.find("'PRUEBA'"), std::string::npos);

  // A screen the definitions lack: said at once, nothing is prepared.
  cajas.clear();
  e.pantallas.InicializarInterfaz(g, e.objetos, "F_NO_EXISTE", "C");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Inicializar Interfaz");
  EXPECT_NE(cajas.calls()[0].prompt.find("F_NO_EXISTE"), std::string::npos);
  cajas.clear();
  EXPECT_EQ(e.pantallas.Interfaz("F_NO_EXISTE"), nullptr);
  EXPECT_EQ(e.pantallas.Definicion("F_NO_EXISTE"), nullptr);
  EXPECT_EQ(cajas.calls().size(), 2u);
}

TEST_F(Transferencia, WhatIsWorkedOutOnceFollowsTheWindowTheDefinitionsAndTheFaults) {
  // A control the window lacks is reported on every run, and found once it is there.
  prueba::F_PRUEBA f(false);
  colObjetos datos = Datos();
  ScriptedResponder cajas;
  for (int vez = 0; vez < 2; ++vez) EXPECT_FALSE(Pantalla().booMEM_PAN(f, datos, e.objetos, "C"));
  EXPECT_EQ(cajas.calls().size(), 2u) << prueba::Cajas(cajas);
  auto* fecha = f.Add<relva::forms::TextBox>("txtFecha");
  cajas.clear();
  EXPECT_TRUE(Pantalla().booMEM_PAN(f, datos, e.objetos, "C")) << prueba::Cajas(cajas);
  EXPECT_EQ(fecha->Text(), "05-03-2005");
  // Another window at the same time: its own controls.
  prueba::F_PRUEBA g;
  EXPECT_TRUE(Pantalla().booMEM_PAN(g, datos, e.objetos, "C"));
  EXPECT_EQ(g.txt[2]->Text(), "1.234.567,50");
  g.txt[2]->setText("7,25");
  EXPECT_TRUE(Pantalla().booPAN_MEM(g, datos, e.objetos, "C"));
  EXPECT_EQ(f.txt[2]->Text(), "1.234.567,50") << "the first window is not the one read";
  const Variant* importe = datos.Item("PRUEBA")->Item("IMPORTE");
  ASSERT_NE(importe, nullptr);
  EXPECT_EQ(importe->Get<Currency>()->Ticks(), Euros("7.25").Ticks());
  // A property that the dictionary lacks is reported on every run, not once.
  kelt_objects::clsgestorObjetos vacio;
  cajas.clear();
  Pantalla().booMEM_PAN(g, datos, vacio, "C");
  const std::size_t unaVez = cajas.calls().size();
  EXPECT_GT(unaVez, 0u);
  cajas.clear();
  Pantalla().booMEM_PAN(g, datos, vacio, "C");
  EXPECT_EQ(cajas.calls().size(), unaVez);
  // The dictionary it was worked out from again: silent once more.
  cajas.clear();
  EXPECT_TRUE(Pantalla().booMEM_PAN(g, datos, e.objetos, "C"));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

// Object sets laid out differently (another object first, the properties assigned in another
// order) read in turn: each window shows its own set's values, and a set without the object or
// the property is reported.
TEST_F(Transferencia, SetsOfOtherLayoutsReadInTurn) {
  prueba::F_PRUEBA f;
  ScriptedResponder cajas;
  colObjetos a = Datos();
  colObjetos b;
  b.Add(kelt_objects::ValoresObjeto(), "OTRO");
  kelt_objects::ValoresObjeto r = *a.Item("PRUEBA");
  ASSERT_TRUE(e.objetos.AsignarValor("PRUEBA", "NIF", Variant("87654321X"), r));
  ASSERT_TRUE(e.objetos.AsignarValor("PRUEBA", "IMPORTE", Variant(Euros("-0.5")), r));
  b.Add(std::move(r), "PRUEBA");
  for (int vez = 0; vez < 3; ++vez) {
    ASSERT_TRUE(Pantalla().booMEM_PAN(f, a, e.objetos, "C"));
    EXPECT_EQ(f.txt[0]->Text(), "12345678Z");
    EXPECT_EQ(f.txt[2]->Text(), "1.234.567,50");
    EXPECT_EQ(f.txtVia->Text(), "Calle Mayor");
    ASSERT_TRUE(Pantalla().booMEM_PAN(f, b, e.objetos, "C"));
    EXPECT_EQ(f.txt[0]->Text(), "87654321X");
    EXPECT_EQ(f.txt[2]->Text(), "-0,50");
    EXPECT_EQ(f.txtVia->Text(), "Calle Mayor");
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  b.Item("PRUEBA")->Remove("VIA");
  EXPECT_FALSE(Pantalla().booMEM_PAN(f, b, e.objetos, "C"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_NE(cajas.calls()[0].prompt.find("no tiene la propiedad 'VIA'"), std::string::npos) << prueba::Cajas(cajas);
  b.Remove("PRUEBA");
  cajas.clear();
  EXPECT_FALSE(Pantalla().booPAN_MEM(f, b, e.objetos, "C"));
  EXPECT_FALSE(cajas.calls().empty());
  EXPECT_NE(cajas.calls()[0].prompt.find("no tienen el objeto 'PRUEBA'"), std::string::npos) << prueba::Cajas(cajas);
}

TEST_F(Transferencia, OperationsOnOneBoundControl) {
  prueba::F_PRUEBA f;
  ScriptedResponder cajas;
  e.pantallas.InicializarInterfaz(f, e.objetos, "F_PRUEBA", "C");
  f.Show();
  f.Widget()->activateWindow();
  QApplication::setActiveWindow(f.Widget());
  QApplication::processEvents();

  relva::forms::Object* c = nullptr;
  ASSERT_TRUE(e.pantallas.booObtenerReferenciaControl(f, "F_PRUEBA", " prueba ", "importe", c));
  EXPECT_EQ(c, f.txt[2]);
  EXPECT_TRUE(cajas.calls().empty());

  e.pantallas.DesHabilitar("PRUEBA", "IMPORTE", f, "F_PRUEBA");
  EXPECT_FALSE(f.txt[2]->Enabled());
  EXPECT_EQ(f.txt[2]->lngBackColor(), 0xC0FFFF);  // light yellow
  EXPECT_FALSE(f.txt[2]->TabStop());
  e.pantallas.Habilitar("PRUEBA", "IMPORTE", f, "F_PRUEBA");
  EXPECT_TRUE(f.txt[2]->Enabled());
  EXPECT_EQ(f.txt[2]->lngBackColor(), relva::forms::RGB(255, 255, 255));
  EXPECT_TRUE(f.txt[2]->TabStop());
  e.pantallas.DesHabilitar("PRUEBA", "ETIQUETA", f, "F_PRUEBA");  // a label: colour and tab stop passed over
  EXPECT_FALSE(f.lblEtiqueta->Enabled());
  e.pantallas.DesHabilitar("PRUEBA", "VIA", f, "F_PRUEBA");
  EXPECT_FALSE(f.txtVia->Enabled());
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  e.pantallas.Enfocar("PRUEBA", "NIF", f, "F_PRUEBA");
  QApplication::processEvents();
  EXPECT_TRUE(f.txt[0]->HasFocus());
  e.pantallas.Enfocar("PRUEBA", "VIA", f, "F_PRUEBA");  // disabled: no focus, no box
  EXPECT_TRUE(f.txt[0]->HasFocus());

  e.pantallas.EnviarValor("PRUEBA", "NIF", Variant("  99999999r  "), f, "F_PRUEBA");
  EXPECT_EQ(f.txt[0]->Text(), "99999999r");  // the typed box trims what the program gives it, no more
  e.pantallas.EnviarValor("PRUEBA", "ETIQUETA", Variant(std::int32_t{42}), f, "F_PRUEBA");
  EXPECT_EQ(f.lblEtiqueta->Caption(), "42");
  e.pantallas.EnviarValor("PRUEBA", "VIA", Variant(Euros("2.5")), f, "F_PRUEBA");
  EXPECT_EQ(f.txtVia->Text(), "2,5");
  e.pantallas.Vaciar("PRUEBA", "NIF", f, "F_PRUEBA");
  EXPECT_EQ(f.txt[0]->Text(), "");
  e.pantallas.Vaciar("PRUEBA", "ETIQUETA", f, "F_PRUEBA");
  EXPECT_EQ(f.lblEtiqueta->Caption(), "");
  f.chkMarca->setValue(1);
  e.pantallas.Vaciar("PRUEBA", "MARCA", f, "F_PRUEBA");  // a check box has no Text: unchanged
  e.pantallas.EnviarValor("PRUEBA", "MARCA", Variant("N"), f, "F_PRUEBA");
  EXPECT_EQ(f.chkMarca->Value(), 1);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // Bindings or screens that do not exist are said; the operations then do nothing.
  e.pantallas.Vaciar("PRUEBA", "NO_HAY", f, "F_PRUEBA");
  e.pantallas.Habilitar("PRUEBA", "NIF", f, "F_OTRA");
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "Obtener Control");
  EXPECT_EQ(cajas.calls()[1].title, "Obtener Referencia de Control");
  EXPECT_FALSE(e.pantallas.booObtenerReferenciaControl(f, "F_OTRA", "PRUEBA", "NIF", c));
  EXPECT_EQ(c, nullptr);
  f.Unload();
}

TEST_F(Transferencia, CaptionsInBothLanguages) {
  prueba::F_PRUEBA f;
  ScriptedResponder cajas;
  ks::clsDefinicionPantalla& d = *e.pantallas.Definicion("F_PRUEBA");
  f.txt[0]->setText("dato");
  long izquierda = f.Left();
  EXPECT_TRUE(d.booInicializarPantalla(f, "C", false));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(f.Left(), izquierda);
  EXPECT_EQ(f.Caption(), "Datos de la prueba");  // FORM: the window, whatever CONTROL says
  EXPECT_EQ(f.lbl[0]->Caption(), "NIF");
  EXPECT_EQ(f.lbl[1]->Caption(), "Apellidos y nombre");
  EXPECT_EQ(f.chkMarca->Caption(), "Complementaria");
  EXPECT_EQ(f.optActivo->Caption(), "Activo");
  EXPECT_EQ(f.cmd->Caption(), "&Aceptar");
  EXPECT_EQ(f.fraDatos->Caption(), "Datos");
  EXPECT_EQ(f.mnuArchivo->Caption(), "&Archivo");
  EXPECT_EQ(f.txt[0]->Text(), "dato");  // text and combo boxes are left alone
  EXPECT_EQ(f.cboTipo->ListIndex(), -1);

  EXPECT_TRUE(d.booInicializarPantalla(f, "E", false));
  EXPECT_EQ(f.Caption(), "Probaren datuak");
  EXPECT_EQ(f.lbl[1]->Caption(), "Abizenak eta izena");
  EXPECT_EQ(f.cmd->Caption(), "&Onartu");
  EXPECT_EQ(f.mnuArchivo->Caption(), "&Artxiboa");
  EXPECT_TRUE(d.booInicializarPantalla(f, "e", false));  // only "E" is Basque
  EXPECT_EQ(f.cmd->Caption(), "&Aceptar");

  // Centring: half the room left on each side.
  EXPECT_TRUE(d.booInicializarPantalla(f, "C", true));
  EXPECT_EQ(f.Left(), (relva::forms::ScreenWidth() - f.Width()) / 2);
  EXPECT_EQ(f.Top(), (relva::forms::ScreenHeight() - f.Height()) / 2);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // A window without one of the controls: said, the other captions still set, False.
  prueba::F_PRUEBA g;
  g.UnloadElement("lbl", 1);
  EXPECT_FALSE(d.booInicializarPantalla(g, "E", false));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Asignar control");
  EXPECT_NE(cajas.calls()[0].prompt.find("'lbl(1)'"), std::string::npos);
  EXPECT_EQ(g.cmd->Caption(), "&Onartu");
  EXPECT_EQ(g.mnuArchivo->Caption(), "&Artxiboa");
}

// What the control access module does with every kind of control the forms layer has.
TEST(ControlAccess, EveryControlKindFollowsTheRulesOfItsType) {
  using relva::forms::ControlKind;
  using relva::forms::ControlSpec;
  relva::forms::Form f("F_TODOS");
  ScriptedResponder cajas;
  const ControlKind todas[] = {
      ControlKind::Label, ControlKind::TextBox, ControlKind::MultiLineTextBox, ControlKind::CommandButton,
      ControlKind::CheckBox, ControlKind::OptionButton, ControlKind::Frame, ControlKind::ComboBox,
      ControlKind::ComboList, ControlKind::ListBox, ControlKind::PictureBox, ControlKind::Image,
      ControlKind::VScrollBar, ControlKind::HScrollBar, ControlKind::Timer, ControlKind::Menu,
      ControlKind::ProgressBar, ControlKind::FlexGrid, ControlKind::TreeView, ControlKind::ListView,
      ControlKind::ImageList, ControlKind::DriveList, ControlKind::FolderList, ControlKind::FileList, ControlKind::Line,
      ControlKind::Shape};
  std::vector<relva::forms::Control*> controles;
  int n = 0;
  for (ControlKind k : todas) {
    relva::forms::Control* c = f.Add(ControlSpec(k, "c" + std::to_string(n++), -1, 0, 0, 900, 300));
    ASSERT_NE(c, nullptr) << n;
    controles.push_back(c);
  }
  controles.push_back(f.Add(ControlSpec::Of("ctlTextBox", "ctl", -1, 0, 0, 900, 300)));
  // The five operations on one bound control pass over what a kind lacks, silently.
  ks::clsGestorPantallas g;
  ks::clsInterfazPantalla todos;
  todos.GestorPantallas = &g;
  todos.strPantalla = "F_TODOS";
  for (std::size_t i = 0; i < controles.size(); ++i) {
    kelt_objects::Fila fila;
    for (std::string v : {std::string("F_TODOS"), std::string("OBJ"), "P" + std::to_string(i), controles[i]->Name(),
                          std::string("-1"), std::string("TEXTBOX"), std::string(), std::string()})
      fila.Add(v);
    todos.Controles.Add(std::move(fila), "OBJ_P" + std::to_string(i));
  }
  g.Interfaces.Add(std::move(todos), "F_TODOS");
  for (std::size_t i = 0; i < controles.size(); ++i) {
    std::string p = "P" + std::to_string(i);
    g.DesHabilitar("OBJ", p, f, "F_TODOS");
    g.Habilitar("OBJ", p, f, "F_TODOS");
    g.Enfocar("OBJ", p, f, "F_TODOS");
    g.Vaciar("OBJ", p, f, "F_TODOS");
    g.EnviarValor("OBJ", p, Variant("1"), f, "F_TODOS");
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(static_cast<relva::ctlTextBox*>(f.Find("ctl"))->lngBackColor(), relva::forms::RGB(255, 255, 255));

  // Preparing reports each property the kind lacks.
  auto preparar = [&](relva::forms::Object& c, const std::string& tipo) {
    cajas.clear();
    ks::InicializarControl(c, tipo, "DER", "IMPORTE", true, false, 15, "Importe", 2, 15, true, false, false, false, "", "");
    std::vector<std::string> faltan;
    for (const auto& k : cajas.calls()) {
      EXPECT_EQ(k.title, "Inicializar Control");
      faltan.push_back(k.prompt.substr(k.prompt.rfind('.') + 1, k.prompt.size() - k.prompt.rfind('.') - 2));
    }
    return faltan;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(preparar(*f.Find("c1"), "TEXTBOX"), V{});                          // a text box has all three
  EXPECT_EQ(preparar(*f.Find("c0"), "TEXTBOX"), V{"MaxLength"});               // a label has Alignment
  EXPECT_EQ(preparar(*f.Find("c3"), "TEXTBOX"), (V{"MaxLength", "Alignment"})); // a button
  EXPECT_EQ(preparar(*f.Find("c14"), "TEXTBOX"), (V{"MaxLength", "ToolTipText", "Alignment"}));  // a timer
  EXPECT_EQ(preparar(*f.Find("c15"), "LABEL"), V{"ToolTipText"});              // a menu entry has no tooltip
  EXPECT_EQ(preparar(*f.Find("ctl"), "CUSTOM_TEXTBOX"), V{});
  auto* ctl = static_cast<relva::ctlTextBox*>(f.Find("ctl"));
  ctl->setLngMaxLength(3);
  EXPECT_EQ(preparar(*ctl, "custom_textbox"), V{});  // not the exact type: only a ToolTipText
  EXPECT_EQ(ctl->lngMaxLength(), 3);
  EXPECT_EQ(preparar(*f.Find("c1"), "CUSTOM_TEXTBOX"),
            (V{"lngMaxLength", "strFormato", "booSigno", "booMayusculas", "lngDecimales", "lngNumeroMaximoDigitos",
               "strToolTipText", "intAlineacion", "booCualquierCaracter", "booAlfabeticos", "booDigitos",
               "booEspacios", "strOtrosCaracteres", "strProhibidos"}));
  EXPECT_EQ(preparar(*f.Find("c1"), "CUSTOM_SINO"), V{"strToolTipText"});

  // Captions: text and combo types are left alone; others need a Caption; unknown types are said.
  cajas.clear();
  EXPECT_TRUE(ks::AsignarDescripcionControl(*f.Find("c1"), "TEXTBOX", "x"));
  EXPECT_TRUE(ks::AsignarDescripcionControl(*f.Find("c7"), "COMBO", "x"));
  EXPECT_TRUE(ks::AsignarDescripcionControl(*f.Find("c0"), " label ", "Etiqueta"));
  EXPECT_EQ(static_cast<relva::forms::Label*>(f.Find("c0"))->Caption(), "Etiqueta");
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_FALSE(ks::AsignarDescripcionControl(*f.Find("c1"), "BOTON", "x"));  // a text box has no caption
  EXPECT_FALSE(ks::AsignarDescripcionControl(*f.Find("c0"), "ETIQUETA", "x"));
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "Control: Asignar Descripción");
  EXPECT_EQ(cajas.calls()[1].title, "Asignar Descripcion");
  EXPECT_EQ(cajas.calls()[1].prompt, "No se encuentra el tipo de control 'ETIQUETA' del control 'c0'");

  // Reads and writes by type.
  cajas.clear();
  std::string v = "x";
  auto* texto = static_cast<relva::forms::TextBox*>(f.Find("c1"));
  ASSERT_TRUE(ks::AsignarValorControl(*texto, "TEXTBOX", "  con blancos  "));
  EXPECT_EQ(texto->Text(), "  con blancos  ");  // written as given
  ASSERT_TRUE(ks::RecuperarValorControl(*texto, "textbox", v));
  EXPECT_EQ(v, "con blancos");  // read trimmed
  auto* chk = static_cast<relva::forms::CheckBox*>(f.Find("c4"));
  ks::AsignarValorControl(*chk, "CHECK", " s ");
  EXPECT_EQ(chk->Value(), 1);
  ks::AsignarValorControl(*chk, "CHECK", "X");  // only "S" checks
  EXPECT_EQ(chk->Value(), 0);
  auto* opt = static_cast<relva::forms::OptionButton*>(f.Find("c5"));
  ks::AsignarValorControl(*opt, "OPTION", "");  // anything but "N" selects
  EXPECT_TRUE(opt->Value());
  ks::RecuperarValorControl(*opt, "OPTION", v);
  EXPECT_EQ(v, "S");
  ks::AsignarValorControl(*opt, "OPTION", " n ");
  EXPECT_FALSE(opt->Value());
  auto* cbo = static_cast<relva::forms::ComboBox*>(f.Find("c7"));
  for (auto [t, d] : {std::pair{"a", 5}, {"b", 9}, {"c", 9}}) {
    cbo->AddItem(t);
    cbo->setItemData(cbo->NewIndex(), d);
  }
  ks::RecuperarValorControl(*cbo, "COMBO", v);
  EXPECT_EQ(v, "");  // nothing selected
  ks::AsignarValorControl(*cbo, "COMBO", "9");
  EXPECT_EQ(cbo->ListIndex(), 1);  // the earlier of two with the same data
  for (const char* nada : {"", "  ", "nueve", "4"}) ks::AsignarValorControl(*cbo, "COMBO", nada);
  EXPECT_EQ(cbo->ListIndex(), 1);  // blank, not numeric, or no such entry: unchanged
  ks::RecuperarValorControl(*cbo, "COMBO", v);
  EXPECT_EQ(v, "9");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_FALSE(ks::AsignarValorControl(*cbo, "COMBO", "40000"));  // beyond 16 bits
  EXPECT_FALSE(ks::RecuperarValorControl(*f.Find("c3"), "BOTON", v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(ks::AsignarValorControl(f, "FORM", "x"));
  ASSERT_EQ(cajas.calls().size(), 3u);
  EXPECT_EQ(cajas.calls()[0].title, "Control: Asignar Valor");
  EXPECT_EQ(cajas.calls()[1].title, "Recuperar Valor");
  EXPECT_EQ(cajas.calls()[1].prompt, "Tipo de control no tratable: 'BOTON'");
  EXPECT_EQ(cajas.calls()[2].title, "Asignar Valor");

  // Finding: FORM is the window whatever the name; -1 a single control; 0 an array's element.
  relva::forms::Object* c = nullptr;
  EXPECT_TRUE(ks::booAsignarControl(f, "lo que sea", 3, "FORM", c));
  EXPECT_EQ(c, &f);
  auto* e0 = f.Add<relva::forms::Label>("lblArr", 0);
  EXPECT_TRUE(ks::booAsignarControl(f, "lblarr", 0, "LABEL", c));
  EXPECT_EQ(c, e0);
  cajas.clear();
  EXPECT_FALSE(ks::booAsignarControl(f, "lblArr", -1, "LABEL", c));
  EXPECT_EQ(c, e0);  // not found: left as it was
  EXPECT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(ks::intAlineacion(" der "), 1);
  EXPECT_EQ(ks::intAlineacion("Cen"), 2);
  EXPECT_EQ(ks::intAlineacion("IZQ"), 0);
}

}  // namespace
