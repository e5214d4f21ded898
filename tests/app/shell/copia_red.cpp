// A running copy of the program as far as the network manager goes, driven line by line on its
// standard input, for the tests that run several copies against one work folder:
//   copia_red <program folder> <users folder> <lock database>
// Commands: init | shared | excl | lock <object> <value> | unlock <object> <value> |
// keep <object> <value> | let <object> <value> (a window's Retener and Soltar) | quit.
// Each answers one line.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "relva_shell/gestor_red.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  auto red = std::make_unique<relva::clsGestorRed>(argv[1]);
  std::string linea;
  while (std::getline(std::cin, linea)) {
    std::istringstream in(linea);
    std::string orden, objeto, valor;
    in >> orden >> objeto >> valor;
    if (orden == "init") {
      bool ok = red->booInicializar(std::string(argv[2]));
      red->strBD_RED(argv[3]);
      std::cout << "init " << ok << " " << red->strUsuario() << std::endl;
    } else if (orden == "shared") {
      std::cout << "shared " << red->booConectarAccesoCompartido() << std::endl;
    } else if (orden == "excl") {
      bool ok = red->booConectarAccesoExclusivo();
      std::cout << "excl " << ok << " " << red->booConectado() << std::endl;
    } else if (orden == "lock") {
      bool ok = red->booBloquear(objeto, valor == "-" ? std::string() : valor);
      std::cout << "lock " << ok << " " << red->strUsuarioenLinea() << std::endl;
    } else if (orden == "unlock") {
      red->Desbloquear(objeto == "-" ? std::string() : objeto, valor == "-" ? std::string() : valor);
      std::cout << "unlock" << std::endl;
    } else if (orden == "keep") {
      red->Retener(objeto, valor);
      std::cout << "keep " << red->booBloqueosEnUso() << std::endl;
    } else if (orden == "let") {
      red->Soltar(objeto, valor);
      std::cout << "let " << red->booBloqueosEnUso() << std::endl;
    } else if (orden == "quit") {
      red.reset();
      std::cout << "quit" << std::endl;
      return 0;
    } else {
      std::cout << "?" << std::endl;
    }
  }
  return 0;
}
