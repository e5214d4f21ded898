// A workstation of a network installation, run as a process of its own: the whole program (every
// part's components, as Relva_2005 registers them) started on its program folder, whose INI names
// the shared work folder, and driven one line at a time on its standard input:
//   puesto_red <program folder>
// Commands (each answers one line: the command's word, what it found, then " | " and the text of
// every box it showed, answered by the button that backs out; a modal window is closed as by its
// close box):
//   perceptores <NIF>   the declarant list (opened when none is), that declarant's recipients:
//                       "perceptores 1" when the recipient list is open afterwards
//   menu <name> <index> that item of the main window's menus
//   bloquear <NIF>      Modificar on that declarant in a declarant list of its own: "bloqueado"
//                       when the list says another workstation has it, "libre" when its entry
//                       window opens (then cancelled); the list is closed afterwards
//   salir               Salir of the recipient list
//   quit                the main window closes and the process ends
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <iostream>
#include <sstream>
#include <string>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/componentes.h"
#include "relva_shell/mdi.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace relva {
void RegistrarPartes(Componentes& c);
}  // namespace relva

namespace {

using namespace relva;

std::string cajas;

template <class V>
V* Abierta() {
  for (forms::Form* f : forms::Forms())
    if (auto* v = dynamic_cast<V*>(f); v && v->Loaded()) return v;
  return nullptr;
}

bool Elegir(F_DECLARANTE_LISTA& l, const std::string& nif) {
  ElementoLista s;
  l.grdDeclarantes->InicializarColeccionSeleccion(s);
  ctrlLista::ModificarCampoElementoSel(s, "C010_NIF", nif);
  l.grdDeclarantes->Posicionar(s);
  const auto& e = l.grdDeclarantes->colElementoSeleccionado();
  const db::Value* v = e ? e->Item("C010_NIF") : nullptr;
  return v && v->text() == nif;
}

F_DECLARANTE_LISTA* ListaDeclarantes() {
  if (F_DECLARANTE_LISTA* l = Abierta<F_DECLARANTE_LISTA>()) return l;
  VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
  forms::DoEvents();
  return Abierta<F_DECLARANTE_LISTA>();
}

std::string Orden(const std::string& linea) {
  std::istringstream in(linea);
  std::string orden, a, b;
  in >> orden >> a >> b;
  cajas.clear();
  std::string r = orden;
  if (orden == "perceptores") {
    F_DECLARANTE_LISTA* l = ListaDeclarantes();
    if (l && Elegir(*l, a)) l->cmd[6]->Press();
    forms::DoEvents();
    r += Abierta<F_PERCEPTOR_LISTA>() ? " 1" : " 0";
  } else if (orden == "menu") {
    if (forms::Menu* m = VentanaPrincipal()->Menu(a, std::stoi(b))) m->Choose();
    forms::DoEvents();
  } else if (orden == "bloquear") {
    // A list of its own, beside any other: the lock is what is asked.
    VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
    forms::DoEvents();
    F_DECLARANTE_LISTA* l = nullptr;
    for (forms::Form* f : forms::Forms())
      if (auto* v = dynamic_cast<F_DECLARANTE_LISTA*>(f); v && v->Loaded()) l = v;
    bool abierta = false;
    QTimer cancelar;
    cancelar.setSingleShot(true);
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
      if (auto* v = Abierta<F_DECLARANTE>()) {
        abierta = true;
        v->cmd[1]->Press();  // Cancelar
      }
    });
    cancelar.start(0);
    if (l && Elegir(*l, a)) l->cmd[1]->Press();
    r += abierta ? " libre" : cajas.find("El declarante está bloqueado por otro Usuario") != std::string::npos
                                  ? " bloqueado"
                                  : " ?";
    if (l) l->cmd[4]->Press();
    forms::DoEvents();
  } else if (orden == "salir") {
    if (F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>()) p->cmd[4]->Press();
    forms::DoEvents();
    if (F_DECLARANTE_LISTA* l = Abierta<F_DECLARANTE_LISTA>()) l->cmd[4]->Press();
    forms::DoEvents();
  } else {
    r += " ?";
  }
  return r + " |" + cajas;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  relva::EstablecerPrograma(argv[1], "Relva_2005");
  relva::EstablecerFinPrograma([] { QCoreApplication::quit(); });
  relva::RegistrarPartes(relva::ComponentesPrograma());
  relva::forms::SetMsgBoxResponder([](const relva::forms::MsgBoxCall& c) {
    cajas += " " + c.prompt + " |";
    return relva::forms::BackOutButton(c.buttons);
  });
  // Every modal window (the welcome window, any other) is closed as by its close box.
  relva::forms::ScriptedDialogs dialogos;
  if (!relva::Main()) {
    std::cout << "arranque 0 |" << cajas << std::endl;
    return 1;
  }
  std::cout << "arranque 1 |" << cajas << std::endl;
  QSocketNotifier entrada(0, QSocketNotifier::Read);
  std::string pendiente;
  QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
    char buf[512];
    ssize_t n = ::read(0, buf, sizeof buf);
    if (n <= 0) {
      entrada.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    pendiente.append(buf, static_cast<std::size_t>(n));
    for (std::size_t fin; (fin = pendiente.find('\n')) != std::string::npos;) {
      std::string linea = pendiente.substr(0, fin);
      pendiente.erase(0, fin + 1);
      if (linea == "quit") {
        entrada.setEnabled(false);
        // The lists first: the main window does not close while one is open.
        for (relva::forms::Form* f : relva::forms::Forms())
          if (f != relva::VentanaPrincipal() && f->Loaded()) f->Unload();
        relva::forms::DoEvents();
        relva::VentanaPrincipal()->Unload();
        std::cout << "quit" << std::endl;
        QCoreApplication::quit();
        return;
      }
      // A command's windows run events of their own: no second line meanwhile.
      entrada.setEnabled(false);
      std::cout << Orden(linea) << std::endl;
      entrada.setEnabled(true);
    }
  });
  int rc = QApplication::exec();
  relva::DestruirVentanaPrincipal();
  return rc;
}
