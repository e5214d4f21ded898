// Mirkan: the print module. One process handles one presentation:
//   Mirkan <parameter INI>
// Without an argument the parameters are asked in a dialog. Exit status: 0 when the run produced
// its outputs; 1 when it ended without them (the error file says why); 2 when no error file was
// written (parameters, definitions or data file missing, dialog cancelled, error file unwritable).
//
// RELVA_MSGBOX_LOG names a file that receives every message box instead of the screen, one line
// each ("[title] text"), answered in order with the numbers of RELVA_MSGBOX_RESPUESTAS and then
// with the button that backs out (Cancel, No, Abort; never Retry); a dialog is closed as its
// user backing out would. So an unattended run never waits on a person nor loops on a box, and
// what failed ends the run with its error file.
#include <QApplication>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "mirkan/carpeta_trabajo.h"
#include "mirkan/cls_main.h"
#include "mirkan/principal.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"

namespace {

namespace rf = relva::forms;

void Anotar(const std::string& fichero, const std::string& linea) {
  if (FILE* f = std::fopen(fichero.c_str(), "a")) {
    std::string l = linea;
    for (char& c : l)
      if (c == '\r' || c == '\n') c = ' ';
    std::fprintf(f, "%s\n", l.c_str());
    std::fclose(f);
  }
}

void CajasPorLotes() {
  const char* log = std::getenv("RELVA_MSGBOX_LOG");
  if (!log || !*log) return;
  std::string fichero = log;
  auto respuestas = std::make_shared<std::vector<int>>();
  if (const char* r = std::getenv("RELVA_MSGBOX_RESPUESTAS")) {
    std::stringstream s(r);
    std::string n;
    while (std::getline(s, n, ',')) respuestas->push_back(std::atoi(n.c_str()));
  }
  auto siguiente = std::make_shared<std::size_t>(0);
  rf::SetMsgBoxResponder([fichero, respuestas, siguiente](const rf::MsgBoxCall& c) {
    Anotar(fichero, "[" + c.title + "] " + c.prompt);
    if (*siguiente < respuestas->size()) return (*respuestas)[(*siguiente)++];
    return rf::BackOutButton(c.buttons);
  });
  rf::SetUnscriptedHandler([fichero](const std::string& que) { Anotar(fichero, "[dialogo] " + que); });
}

}  // namespace

int main(int argc, char** argv) {
  // The whole argument text is the parameter INI's path (the host passes it as one argument).
  std::string linea;
  for (int i = 1; i < argc; ++i) linea += (i > 1 ? " " : "") + std::string(argv[i]);
  int argcQt = 1;
  QApplication app(argcQt, argv);
  CajasPorLotes();
  rf::SetAppTitle(mirkan::strTituloVersion());
  // Qt's Spanish texts for the boxes and dialogs until the run's language is read.
  rf::SetPlatformLanguage("C");
  // The run's working files hold the recipients' data: they go to a private folder of the run's
  // own, removed at its end (and by a later run when this one is killed).
  mirkan::clsCarpetaTrabajo carpeta;
  if (carpeta.booCrear(relva::sys::TempFolder())) ::setenv("TMPDIR", carpeta.strRuta().c_str(), 1);

  mirkan::ResultadoEjecucion resultado = mirkan::ResultadoEjecucion::kSinFicheroErrores;
  std::unique_ptr<mirkan::clsMain> objMain;
  std::unique_ptr<kestro_progress::clsGestorProgreso> objGestorProgreso;
  std::unique_ptr<kestro_external::clsGestorMarImpMI> objGestorMarcas;
  auto paso = [](auto&& hacer) {
    try {
      hacer();
    } catch (const std::exception& e) {
      rf::MsgBox(e.what(), rf::vbInformation, "Main");
    }
  };
  paso([&] {
    objMain = std::make_unique<mirkan::clsMain>(relva::sys::ProgramFolder());
    objMain->strLineaComandos = linea;
  });
  paso([&] { objGestorProgreso = std::make_unique<kestro_progress::clsGestorProgreso>(); });
  // The language the run's parameters name, before anything can show a box: the marks file is
  // read before the parameters are.
  if (!linea.empty()) {
    rf::SetPlatformLanguage(relva::sys::GetProfileString(linea, "Parametros", "IDIOMA", "C"));
    rf::SetAppTitle(mirkan::strTituloVersion());
  }
  paso([&] {
    objGestorMarcas = std::make_unique<kestro_external::clsGestorMarImpMI>();
    objGestorMarcas->booCargarFicheroMarcas(linea);
  });
  paso([&] {
    if (!objMain || !objGestorProgreso) return;
    objMain->objGestorMarcas = objGestorMarcas.get();
    objMain->booRealizarDeclaraciones(*objGestorProgreso);
    resultado = objMain->Resultado();
  });
  paso([&] { objGestorProgreso.reset(); });
  paso([&] { objGestorMarcas.reset(); });
  paso([&] { objMain.reset(); });
  return static_cast<int>(resultado);
}
