// A workstation that adds recipients to one declarant of a shared write database, as the tests
// of the numbering run it in several processes at once:
//   guardar_perceptores <program folder> <declarant NIF> <count> <label> <start file>
// It waits for the start file, then saves <count> new recipients, every other one a represented
// person named after the label. It prints the code and number of each and ends with the number of
// saves that failed (0 when all were stored); any message box is printed and counts as a failure.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "entorno.h"
#include "relva/forms/msgbox.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"

namespace {

std::string Nif(long numero) {
  static const char* letras = "TRWAGMYFPDXBNJZSQVHLCKE";
  std::string n = std::to_string(numero);
  return std::string(8 - n.size(), '0') + n + letras[numero % 23];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return 100;
  std::string carpeta = argv[1], declarante = argv[2], etiqueta = argv[4], inicio = argv[5];
  int cuantos = std::stoi(argv[3]);
  int fallos = 0;
  relva::forms::SetMsgBoxResponder([&](const relva::forms::MsgBoxCall& c) {
    std::cerr << "[" << c.title << "] " << c.prompt << "\n";
    ++fallos;
    return relva::forms::vbOK;
  });
  if (!prueba::CargarGestores(carpeta)) return 101;
  while (!std::filesystem::exists(inicio)) usleep(1000);
  auto& g = *relva::Globales().objGestorObjetos;
  for (int i = 0; i < cuantos; ++i) {
    bool representado = i % 2 == 1;
    kelt_objects::ValoresObjeto p, d;
    g.booCrearObjeto("PERCEPTOR", p);
    g.booCrearObjeto("DECLARANTE", d);
    g.AsignarValor("DECLARANTE", "NIF", declarante, d);
    g.AsignarValor("PERCEPTOR", "NIFPERC", representado ? std::string("87654321X") : Nif(20000000 + i), p);
    g.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", std::string("PERCEPTOR ") + etiqueta, p);
    g.AsignarValor("PERCEPTOR", "COD_REPRESENTADO", std::string(representado ? "1" : "0"), p);
    g.AsignarValor("PERCEPTOR", "NOMBRE_REPRESENTADO",
                   representado ? "REPRESENTADO " + etiqueta + " " + std::to_string(i) : std::string(), p);
    g.AsignarValor("PERCEPTOR", "NUM_PERCEPCION", relva::sys::Variant(std::int32_t{1}), p);
    kelt_objects::colObjetos set;
    set.Add(std::move(p), "PERCEPTOR");
    set.Add(std::move(d), "DECLARANTE");
    if (!relva::clsPerceptor().booMEM_BAS(set, true, "C")) {
      ++fallos;
      continue;
    }
    const auto& r = *set.Item("PERCEPTOR");
    std::cout << *r.Item("COD_REPRESENTADO")->Get<std::string>() << " "
              << *r.Item("NUM_PERCEPCION")->Get<std::int32_t>() << "\n";
  }
  relva::LiberarObjetosGlobales();
  return fallos;
}
