/*
 * Starts the program on a prepared data folder and drives it through real key events, for the
 * tests that work with its windows. Construction writes the settings and rows, registers the
 * components and runs the program's Main; destruction unloads the windows and empties the shared
 * component registry. In between, a test arms AlAbrirse before the key or command that opens a
 * window, and Alt sends that key.
 */
#include "programa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <QTimer>
#include <QWidget>

#include "relva/forms/control.h"
#include "relva/forms/dialogs.h"
#include "relva_shell/componentes.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include "window_support.h"

void relva_registrar_records(relva::Componentes& c);
void relva_registrar_hosts(relva::Componentes& c);
void relva_registrar_backup(relva::Componentes& c);
void relva_registrar_queries(relva::Componentes& c);
void relva_registrar_visor(relva::Componentes& c);
void relva_registrar_documentos(relva::Componentes& c);

namespace rf = relva::forms;

namespace teclas {

void RegistrarComponentes(relva::Componentes& c) {
  for (auto registrar : {relva_registrar_records, relva_registrar_hosts, relva_registrar_backup, relva_registrar_queries,
                         relva_registrar_visor, relva_registrar_documentos})
    registrar(c);
}

Programa::Programa(const std::string& idioma) {
  // The viewer's database, which the program folder of other tests does without.
  std::filesystem::copy_file(std::filesystem::path(RELVA_INSTALL_DIR) / "VISOR.MDB", e.P("VISOR.MDB"));
  e.EscribirIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n[Opciones]\r\nIdioma=" + idioma +
                "\r\n");
  // The rows hang together by NIF: declarant 12345678Z has recipient 23456789D, and both are named
  // in PERSONAS. They go in before Main, so the program starts with them in place.
  prueba::Sql(e.P("RelvaW05.MDB"),
              {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA ALDAI SL'), "
               "('12345678Z', 'ARANA ETXEBERRIA JON'), ('23456789D', 'BIDEGAIN LASA ANE')",
               "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', 'B12345674')",
               "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_01, IMP_RESUMEN_TOTAL) VALUES ('12345678Z', 2005, 5, 5)",
               "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
               "PORCRET, RETINGR, EJERDEV) VALUES ('12345678Z', '23456789D', 0, 1, 1, 18500.4, 15, 2775.06, 2005)"});
  // The registry is shared by the whole process, so it is emptied before registering.
  relva::Componentes& c = relva::ComponentesPrograma();
  c = relva::Componentes();
  RegistrarComponentes(c);
  rf::ScriptedDialogs bienvenida;
  arrancado_ = relva::Main();
  if (arrancado_) relva::test::Activate(*relva::VentanaPrincipal());
}

// The other forms are unloaded before the main window, and nothing is unloaded if the main window
// is absent or not loaded.
Programa::~Programa() {
  if (relva::Mdi* mdi = relva::VentanaPrincipal(); mdi && mdi->Loaded()) {
    for (rf::Form* f : rf::Forms())
      if (f != mdi) f->Unload();
    mdi->Unload();
  }
  relva::ComponentesPrograma() = relva::Componentes();
}

rf::Form* AbiertaLlamada(const std::string& nombre) {
  for (rf::Form* f : rf::Forms())
    if (f->Name() == nombre && f->Visible()) return f;
  return nullptr;
}

// Returns at once; the search repeats every 10 ms from the event loop, so it also runs while a
// modal window holds the caller. `visto` is kept by reference and must outlive the wait.
void AlAbrirse(std::function<rf::Form*()> buscar, std::function<void(rf::Form&)> accion, bool& visto) {
  visto = false;
  auto* espera = new QTimer(QApplication::instance());
  espera->setInterval(10);
  QObject::connect(espera, &QTimer::timeout, [espera, buscar, accion, &visto] {
    rf::Form* f = buscar();
    if (!f) return;
    // Stopped before the action runs: the action may process events, and a live timer would find
    // the same window and start it again.
    espera->stop();
    espera->deleteLater();
    visto = true;
    accion(*f);
  });
  espera->start();
}

// Index 3 of "cmd" gives "cmd(3)"; a negative index gives the bare name.
std::string Nombre(const rf::Control& c) {
  return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}

// Takes one capital letter or digit: "D" becomes Qt::Key_A + 3. Anything else, an empty key
// included, returns false with nothing pressed. True means the key was sent, not that a control
// answered it.
bool Alt(const std::string& tecla) {
  if (tecla.size() != 1) return false;
  const char t = tecla[0];
  int key;
  if (t >= 'A' && t <= 'Z') key = Qt::Key_A + (t - 'A');
  else if (t >= '0' && t <= '9') key = Qt::Key_0 + (t - '0');
  else return false;
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  if (!w) return false;
  // The layer presses a button by its key at once; a Qt button would wait for its click to show.
  QTest::keyClick(w, static_cast<Qt::Key>(key), Qt::AltModifier);
  relva::test::ProcessEvents();
  return true;
}

}  // namespace teclas
