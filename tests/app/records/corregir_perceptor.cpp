// Another copy of the program on the same work folder, as the recipient tests run it: on its own
// connection it opens a stored recipient's entry window, types a name and a province over the
// person's, and accepts.
//   corregir_perceptor <program folder> <declarant NIF> <recipient NIF> <code> <number> <name> <province>
// It ends with 0 when the window saved; any message box is printed and fails the run.
#include <QApplication>
#include <iostream>
#include <string>

#include "entorno.h"
#include "relva/forms/msgbox.h"
#include "relva_records/controladores.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"
#include "ventanas.h"

int main(int argc, char** argv) {
  if (argc != 8) return 100;
  QApplication app(argc, argv);
  int cajas = 0;
  relva::forms::SetMsgBoxResponder([&](const relva::forms::MsgBoxCall& c) {
    std::cerr << "[" << c.title << "] " << c.prompt << "\n";
    ++cajas;
    return relva::forms::vbCancel;
  });
  if (!prueba::CargarGestores(argv[1])) return 101;
  bool guardado = false;
  {
    relva::F_PERCEPTOR v;
    kelt_objects::ValoresObjeto d, p;
    if (!relva::clsDeclarante().booBAS_MEM(d, argv[2]) ||
        !relva::clsPerceptor().booBAS_MEM(p, d, argv[3], argv[4], std::stoi(argv[5])))
      return 102;
    v.Datos.Add(std::move(d), "DECLARANTE");
    v.Datos.Add(std::move(p), "PERCEPTOR");
    relva::test::Activate(v);
    prueba::Escribir(*v.txt[1], argv[6]);
    prueba::Escribir(*v.txt[3], argv[7]);
    prueba::Ir(*v.txt[6]);
    v.cmd[0]->Press();
    guardado = v.booAceptar;
  }
  relva::LiberarObjetosGlobales();
  return guardado && cajas == 0 ? 0 : 1;
}
