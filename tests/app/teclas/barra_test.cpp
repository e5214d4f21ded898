// The main window's menu bar and the windows under it, as a keyboard user finds them in Spanish
// and in Basque: the program as it starts, real key presses through the application. The
// windows that open under the bar (the declarant and recipient lists, the entry windows they
// open) share no access key with the titles the bar shows while they are in front, and each of
// their keys presses its own button. The windows that the menus open on their own (queries,
// viewer, import, presentation) are windows apart, and the bar takes no key while they are open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "programa.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include "teclas.h"
#include "window_support.h"

namespace rf = relva::forms;
using teclas::Abierta;
using teclas::Alt;
using teclas::Nombre;

namespace {

QMenuBar& Barra() { return *relva::VentanaPrincipal()->MenuBar(); }

std::string Tecla(const rf::CommandButton& b) { return teclas::TeclaDeAcceso(b.Caption()); }

// The window in front, under the bar: no key of it is a title's of the bar, and each of its
// keys presses its own button and opens no menu. The buttons' commands do not run meanwhile.
void BajoLaBarra(rf::Form& v, const std::string& donde) {
  relva::test::ProcessEvents();
  for (const std::string& c : teclas::ChoquesConLaBarra(v, Barra())) ADD_FAILURE() << donde << ": " << c;
  const auto botones = teclas::BotonesConTecla(v);
  EXPECT_FALSE(botones.empty()) << donde;
  std::vector<std::string> actuados;
  std::map<rf::CommandButton*, std::function<void()>> guardados;
  for (auto& [b, t] : botones)
    if (!guardados.count(b)) {
      guardados[b] = b->Click;
      b->Click = [&actuados, b = b] { actuados.push_back(Nombre(*b)); };
    }
  int pulsados = 0;
  for (auto& [b, t] : botones) {
    if (!b->Enabled()) continue;
    actuados.clear();
    if (!Alt(t)) {
      ADD_FAILURE() << donde << ": Alt+" << t << " could not be pressed";
      continue;
    }
    ++pulsados;
    EXPECT_EQ(actuados, std::vector<std::string>{Nombre(*b)}) << donde << ": Alt+" << t;
    if (QWidget* menu = QApplication::activePopupWidget()) {
      ADD_FAILURE() << donde << ": Alt+" << t << " opened a menu";
      menu->close();
    }
  }
  EXPECT_GT(pulsados, 0) << donde;
  for (auto& [b, click] : guardados) b->Click = click;
}

// Opens the entry window by the list button's key, looks at it under the bar, and leaves it by
// the key of its Cancelar.
template <class V>
void Entrada(rf::CommandButton& abre, const std::string& donde) {
  bool visto = false;
  teclas::AlAbrirse([] { return static_cast<rf::Form*>(Abierta<V>()); },
                    [&](rf::Form& f) {
                      auto& v = static_cast<V&>(f);
                      BajoLaBarra(v, donde);
                      Alt(Tecla(*v.cmd[1]));
                      if (v.Loaded()) {
                        ADD_FAILURE() << donde << ": its Cancelar's key did not close it";
                        v.cmd[1]->Press();
                      }
                    },
                    visto);
  ASSERT_TRUE(Alt(Tecla(abre))) << donde;
  EXPECT_TRUE(visto) << donde << " did not open by its key";
  EXPECT_EQ(Abierta<V>(), nullptr) << donde;
}

}  // namespace

TEST(BarraDeMenus, TheWindowsUnderTheBarShareNoKeyWithItAndEachKeyPressesItsButton) {
  for (const std::string idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma == "C" ? "en castellano" : "en euskera");
    teclas::Programa p(idioma);
    ASSERT_TRUE(p.Arrancado());
    rf::ScriptedResponder cajas;
    relva::Mdi& mdi = *relva::VentanaPrincipal();
    const auto titulos = teclas::TeclasDeLaBarra(Barra());
    ASSERT_EQ(titulos.size(), 7u) << "the main window's menus, each with its key";
    // The declarant list from the bar's first menu, by the keys of its title and of its entry.
    ASSERT_TRUE(Alt(teclas::TeclaDeAcceso(mdi.Menu("MnuDeclarante")->Caption())));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the declarant menu did not open by its key";
    QTest::keyClick(menu, static_cast<Qt::Key>(Qt::Key_A + teclas::TeclaDeAcceso(mdi.Menu("MnuDec", 1)->Caption())[0] - 'A'));
    relva::test::ProcessEvents();
    auto* l = Abierta<relva::F_DECLARANTE_LISTA>();
    ASSERT_NE(l, nullptr) << "the declarant list did not open by the menu's keys";
    BajoLaBarra(*l, "declarant list");
    Entrada<relva::F_DECLARANTE>(*l->cmd[0], "new declarant");
    Entrada<relva::F_DECLARACION>(*l->cmd[3], "return summary");
    // The recipients take the declarant list's place.
    ASSERT_TRUE(Alt(Tecla(*l->cmd[6])));
    auto* r = Abierta<relva::F_PERCEPTOR_LISTA>();
    ASSERT_NE(r, nullptr) << "the recipient list did not open by its key";
    BajoLaBarra(*r, "recipient list");
    Entrada<relva::F_PERCEPTOR>(*r->cmd[0], "new recipient");
    // Back to the declarants, and out to the main window, whose own menus come back.
    ASSERT_TRUE(Alt(Tecla(*r->cmd[4])));
    l = Abierta<relva::F_DECLARANTE_LISTA>();
    ASSERT_NE(l, nullptr) << "the recipient list's Salir did not lead back to the declarants";
    ASSERT_TRUE(Alt(Tecla(*l->cmd[4])));
    EXPECT_EQ(Abierta<relva::F_DECLARANTE_LISTA>(), nullptr);
    EXPECT_EQ(teclas::TeclasDeLaBarra(Barra()), titulos);
    std::string texto;
    for (const auto& c : cajas.calls()) texto += "[" + c.title + "|" + c.prompt + "]";
    EXPECT_TRUE(cajas.calls().empty()) << texto;
  }
}

namespace {

// Leaves a window by its Salir (the button, or the label that names it), or by its close box.
void Salir(rf::Form& f) {
  for (rf::Control* c : f.Controls()) {
    std::string rotulo;
    rf::CommandButton* b = dynamic_cast<rf::CommandButton*>(c);
    if (b) rotulo = b->Caption();
    else if (auto* l = dynamic_cast<rf::Label*>(c); l && l->Buddy()) rotulo = l->Caption(), b = dynamic_cast<rf::CommandButton*>(l->Buddy());
    std::erase(rotulo, '&');
    while (!rotulo.empty() && rotulo.back() == '_') rotulo.pop_back();
    if (b && b->Visible() && b->Enabled() && (rotulo == "Salir" || rotulo == "Irten")) {
      b->Press();
      return;
    }
  }
  f.Unload(rf::vbFormControlMenu);
}

}  // namespace

namespace {

// A window apart from the main window, while it is open: every key of the bar that the window
// itself does not use is pressed in it, and none opens a menu of the bar.
void Aparte(rf::Form& f, const std::string& nombre, const std::map<std::string, std::string>& titulos) {
  EXPECT_EQ(f.Name(), nombre);
  EXPECT_FALSE(f.MDIChild());
  const std::set<std::string> propias = teclas::TeclasDeLaVentana(f);
  relva::test::Activate(f);
  int pulsadas = 0;
  for (const auto& [t, titulo] : titulos) {
    if (propias.count(t)) continue;
    ASSERT_TRUE(Alt(t));
    ++pulsadas;
    if (QWidget* menu = QApplication::activePopupWidget()) {
      ADD_FAILURE() << "Alt+" << t << " opened the bar's " << titulo;
      menu->close();
    }
    ASSERT_TRUE(f.Loaded()) << "Alt+" << t;
  }
  EXPECT_GT(pulsadas, 0);
}

}  // namespace

TEST(BarraDeMenus, TheWindowsTheMenusOpenStandApartAndTheBarTakesNoKeyWhileTheyAreOpen) {
  // Each is opened by its menu command and looked at while it is open; the modal ones are left
  // as by their close box, the others by their Salir. Then the declarant list's search window,
  // the one window apart that leaves the main window working.
  const struct {
    const char* menu;
    const char* ventana;
    bool modal;
  } casos[] = {{"mnuConsultas", "F_CONSULTA_PER", false},  {"MnuVisor", "F_PANTALLA_VISOR", false},
               {"MnuImportarDatos", "F_IMPORTAR", false},  {"mnuImpresion", "F_SELECCION", false},
               {"MnuPresentador", "F_PRESENTADOR", true},  {"MnuHacerCopia", "F_GUARDAR", true},
               {"MnuRecuperarCopia", "F_ELEGIR", true},    {"mnuContestacion", "F_REQUER", true},
               {"mnuRecurso", "F_RECURSO", true},          {"mnuAyCons", "F_ATTCON", true}};
  for (const std::string idioma : {"C", "E"}) {
    teclas::Programa p(idioma);
    ASSERT_TRUE(p.Arrancado());
    rf::ScriptedResponder cajas;
    relva::Mdi& mdi = *relva::VentanaPrincipal();
    const auto titulos = teclas::TeclasDeLaBarra(Barra());
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.ventana) + (idioma == "C" ? " en castellano" : " en euskera"));
      bool visto = false;
      if (c.modal) {
        rf::ScriptedDialogs d;
        d.pushModal([&](rf::Form& f) {
          visto = true;
          Aparte(f, c.ventana, titulos);
        });
        mdi.Menu(c.menu)->Choose();
      } else {
        teclas::AlAbrirse([&] { return teclas::AbiertaLlamada(c.ventana); },
                          [&](rf::Form& f) {
                            Aparte(f, c.ventana, titulos);
                            Salir(f);
                          },
                          visto);
        mdi.Menu(c.menu)->Choose();
      }
      EXPECT_TRUE(visto);
      EXPECT_EQ(teclas::AbiertaLlamada(c.ventana), nullptr);
    }
    SCOPED_TRACE(std::string("the list's search") + (idioma == "C" ? " en castellano" : " en euskera"));
    mdi.Menu("MnuDec", 1)->Choose();
    relva::test::ProcessEvents();
    auto* l = Abierta<relva::F_DECLARANTE_LISTA>();
    ASSERT_NE(l, nullptr);
    bool visto = false;
    teclas::AlAbrirse([] { return teclas::AbiertaLlamada("frmListaBuscar"); },
                      [&](rf::Form& f) {
                        EXPECT_TRUE(mdi.Widget()->isEnabled());
                        Aparte(f, "frmListaBuscar", titulos);
                        f.FindAs<rf::CommandButton>("cmdBuscar", 2)->Press();
                      },
                      visto);
    l->grdDeclarantes->Superficie().FindAs<rf::CommandButton>("cmdBuscar")->Press();
    EXPECT_TRUE(visto);
    std::string texto;
    for (const auto& c : cajas.calls()) texto += "[" + c.title + "|" + c.prompt + "]";
    EXPECT_TRUE(cajas.calls().empty()) << texto;
  }
}
