// Aceptar after a number that does not fit its box, in the entry windows as the program opens
// them: however Aceptar is pressed (its access key, a click), the box refuses the number first,
// the button does not act, the window stays open and the focus is back on the box. With a real
// message box, closed by a key press while it is modal, as well as with a scripted answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programa.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include "relva_textbox/ctl_textbox.h"
#include "teclas.h"
#include "window_support.h"

namespace rf = relva::forms;
using teclas::Abierta;
using teclas::Alt;

namespace {

// The message boxes of a stretch of a test: answered by a script, or shown for real and closed
// by Enter as soon as they are modal. Their texts, in order.
class Cajas {
 public:
  explicit Cajas(bool reales) {
    if (!reales) {
      guion_ = std::make_unique<rf::ScriptedResponder>();
      return;
    }
    libre_ = std::make_unique<relva::test::UnscriptedAllowed>();
    QObject::connect(&cierre_, &QTimer::timeout, [this] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); caja && caja->isVisible()) {
        vistas_.push_back(caja->text().toStdString());
        QTest::keyClick(caja, Qt::Key_Return);
      }
    });
    cierre_.start(10);
  }
  std::vector<std::string> Vistas() const {
    if (!guion_) return vistas_;
    std::vector<std::string> v;
    for (const auto& c : guion_->calls()) v.push_back(c.prompt);
    return v;
  }

 private:
  std::unique_ptr<rf::ScriptedResponder> guion_;
  std::unique_ptr<relva::test::UnscriptedAllowed> libre_;
  QTimer cierre_;
  std::vector<std::string> vistas_;
};

enum Forma { kTecla, kClic };

void Pulsar(rf::CommandButton& b, Forma forma) {
  if (forma == kTecla) ASSERT_TRUE(Alt(teclas::TeclaDeAcceso(b.Caption())));
  else QTest::mouseClick(b.Widget(), Qt::LeftButton);
  relva::test::ProcessEvents();
}

// As the user comes back to the window after a box: the window is active again.
void Volver(rf::Form& v) {
  QApplication::setActiveWindow(v.Widget()->window());
  relva::test::ProcessEvents();
}

// In the open entry window: too many digits in the box, Aceptar pressed; then a number that
// fits, Aceptar pressed the same way. Aceptar's own command does not run; what it would act on
// is noted. The window is left by Cancelar.
void Probar(rf::Form& v, int caja, Forma forma, const Cajas& cajas) {
  auto* t = v.FindAs<relva::ctlTextBox>("txt", caja);
  auto* aceptar = v.FindAs<rf::CommandButton>("cmd", 0);
  ASSERT_TRUE(t && aceptar);
  ASSERT_GT(t->lngNumeroMaximoDigitos, 0);
  Volver(v);
  ASSERT_TRUE(relva::test::Focus(*t));
  const std::string antes = t->Text();
  std::vector<std::string> actuados;
  auto orden = aceptar->Click;
  aceptar->Click = [&] { actuados.push_back(t->Text()); };
  // Too many whole digits where the box's length lets them be typed, else too many decimals.
  const int enteras = t->lngNumeroMaximoDigitos - t->lngDecimales;
  const std::string largo = t->lngMaxLength() == 0 || t->lngMaxLength() > enteras
                                ? std::string(enteras, '9') + "1"
                                : "1," + std::string(t->lngDecimales + 1, '5');
  t->Caja()->selectAll();
  relva::test::Type(t->Caja(), QString::fromStdString(largo));
  Pulsar(*aceptar, forma);
  ASSERT_EQ(cajas.Vistas().size(), 1u);
  EXPECT_NE(cajas.Vistas()[0].find("'" + largo + "'"), std::string::npos) << cajas.Vistas()[0];
  EXPECT_TRUE(actuados.empty()) << "Aceptar acted on the refused number: " << ::testing::PrintToString(actuados);
  EXPECT_TRUE(v.Loaded());
  EXPECT_EQ(t->Text(), antes);
  // The box at fault has the focus again, once the window is active.
  EXPECT_EQ(v.Widget()->window()->focusWidget(), t->Caja());
  Volver(v);
  EXPECT_TRUE(t->Caja()->hasFocus());
  // A number that fits, from the box the focus came back to: Aceptar acts on it.
  t->Caja()->selectAll();
  relva::test::Type(t->Caja(), "7");
  Pulsar(*aceptar, forma);
  EXPECT_EQ(cajas.Vistas().size(), 1u);
  EXPECT_EQ(actuados.size(), 1u);
  aceptar->Click = orden;
  if (v.Loaded()) v.FindAs<rf::CommandButton>("cmd", 1)->Press();
}

// Opens the entry window the way the program does, and runs `probar` on it while it is open.
struct Ventana {
  const char* nombre;
  int caja;  // a number box of the window
  std::function<void(const std::function<void(rf::Form&)>& probar)> abrir;
};

rf::CommandButton& Boton(rf::Form& f, int i) { return *f.FindAs<rf::CommandButton>("cmd", i); }

rf::Form& ListaDeclarantes() {
  relva::VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
  relva::test::ProcessEvents();
  rf::Form* l = Abierta<relva::F_DECLARANTE_LISTA>();
  EXPECT_NE(l, nullptr);
  return *l;
}

// From a list, by the key of the list's button.
void DesdeLaLista(rf::Form& lista, int boton, const char* nombre, const std::function<void(rf::Form&)>& probar) {
  bool visto = false;
  teclas::AlAbrirse([nombre] { return teclas::AbiertaLlamada(nombre); }, probar, visto);
  ASSERT_TRUE(Alt(teclas::TeclaDeAcceso(Boton(lista, boton).Caption())));
  EXPECT_TRUE(visto) << nombre << " did not open";
}

const std::vector<Ventana>& Ventanas() {
  static const std::vector<Ventana> v = {
      {"F_DECLARACION", 3, [](const auto& probar) { DesdeLaLista(ListaDeclarantes(), 3, "F_DECLARACION", probar); }},
      {"F_DECLARANTE", 4, [](const auto& probar) { DesdeLaLista(ListaDeclarantes(), 0, "F_DECLARANTE", probar); }},
      {"F_PERCEPTOR", 6,
       [](const auto& probar) {
         ASSERT_TRUE(Alt(teclas::TeclaDeAcceso(Boton(ListaDeclarantes(), 6).Caption())));
         rf::Form* r = Abierta<relva::F_PERCEPTOR_LISTA>();
         ASSERT_NE(r, nullptr);
         DesdeLaLista(*r, 0, "F_PERCEPTOR", probar);
       }},
      {"F_PRESENTADOR", 4,
       [](const auto& probar) {
         rf::ScriptedDialogs d;
         d.pushModal(probar);
         relva::VentanaPrincipal()->Menu("MnuPresentador")->Choose();
         EXPECT_EQ(d.modals(), std::vector<std::string>{"F_PRESENTADOR"});
       }},
  };
  return v;
}

}  // namespace

TEST(Aceptar, ARefusedNumberKeepsTheEntryWindowOpenWithTheFocusOnTheBoxHoweverAceptarIsPressed) {
  for (const Ventana& w : Ventanas())
    for (const std::string idioma : {"C", "E"})
      for (Forma forma : {kTecla, kClic})
        for (bool reales : {true, false}) {
          SCOPED_TRACE(std::string(w.nombre) + (idioma == "C" ? ", castellano" : ", euskera") +
                       (forma == kTecla ? ", by its key" : ", by a click") + (reales ? ", a real box" : ", a scripted box"));
          teclas::Programa p(idioma);
          ASSERT_TRUE(p.Arrancado());
          Cajas cajas(reales);
          bool probada = false;
          w.abrir([&](rf::Form& v) {
            probada = true;
            EXPECT_EQ(v.Name(), w.nombre);
            Probar(v, w.caja, forma, cajas);
            if (v.Loaded()) v.Unload();
          });
          EXPECT_TRUE(probada);
        }
}

TEST(Aceptar, TheReturnSummaryKeepsTheOldAmountUntilTheTypedOneFitsAndThenSavesIt) {
  // The user's way: Alt+A after too many digits, the real box closed by Enter; then the amount
  // typed again, short enough, and Alt+A once more.
  teclas::Programa p("C");
  ASSERT_TRUE(p.Arrancado());
  const std::string bd = p.e.P("RelvaW05.MDB");
  const std::string consulta = "SELECT IMP_RESUMEN_01, IFNULL(ACCESO, '') FROM DECLARANTE WHERE NIF = '12345678Z'";
  const std::string antes = prueba::Filas(bd, consulta);
  Cajas cajas(true);
  bool visto = false;
  teclas::AlAbrirse([] { return teclas::AbiertaLlamada("F_DECLARACION"); },
                    [&](rf::Form& v) {
                      auto& d = static_cast<relva::F_DECLARACION&>(v);
                      Volver(v);
                      ASSERT_TRUE(relva::test::Focus(*d.txt[3]));
                      d.txt[3]->Caja()->selectAll();
                      relva::test::Type(d.txt[3]->Caja(), "12345678901234");
                      Pulsar(*d.cmd[0], kTecla);
                      EXPECT_TRUE(d.Loaded()) << "closed as if accepted";
                      EXPECT_EQ(prueba::Filas(bd, consulta), antes);
                      Volver(v);
                      ASSERT_TRUE(d.txt[3]->Caja()->hasFocus());
                      d.txt[3]->Caja()->selectAll();
                      relva::test::Type(d.txt[3]->Caja(), "1234,5");
                      Pulsar(*d.cmd[0], kTecla);
                      EXPECT_FALSE(d.Loaded());
                      if (d.Loaded()) d.cmd[1]->Press();
                    },
                    visto);
  ASSERT_TRUE(Alt(teclas::TeclaDeAcceso(Boton(ListaDeclarantes(), 3).Caption())));
  EXPECT_TRUE(visto);
  EXPECT_EQ(cajas.Vistas().size(), 1u) << ::testing::PrintToString(cajas.Vistas());
  EXPECT_EQ(prueba::Filas(bd, consulta), "1234.5|S");
}
