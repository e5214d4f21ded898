// Two workstations of one network installation, each the whole program run as a process of its
// own (tests/app/records/puesto_red.cpp) with its own program folder and the shared work folder:
// while the first one lists a declarant's recipients, none of its main window's commands lets
// the second one lock that declarant, whether the second one runs during the command or starts
// after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/copia.h"
#include "../shell/entorno.h"

namespace fs = std::filesystem;

namespace {

// One workstation: started, then given one command at a time, each answered by one line.
std::unique_ptr<prueba::Copia> Puesto(const fs::path& programa) {
  return std::make_unique<prueba::Copia>(
      std::vector<std::string>{std::string(RELVA_TEST_BIN_DIR) + "/puesto_red", programa.string()});
}

TEST(Puestos, WhileTheFirstListsADeclarantsRecipientsTheSecondCannotLockItWhateverTheFirstsMenusDo) {
  prueba::Entorno e;
  // The shared work folder, as a first workstation leaves it, with a presenter and two declarants.
  const fs::path compartida = e.raiz / "compartida";
  fs::create_directories(compartida);
  for (const char* f : {"RelvaW05.MDB", "RelvaN05.MDB"}) fs::copy_file(e.programa / f, compartida / f);
  prueba::Sql((compartida / "RelvaW05.MDB").string(),
              {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA ALDAI SL'), "
               "('12345678Z', 'ARANA ETXEBERRIA JON'), ('87654321X', 'ZUBIA GORRI ANE')",
               "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', 'B12345674')",
               "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('12345678Z', 2005), ('87654321X', 2005)"});
  // Two workstations: two program folders whose INI names it.
  const fs::path segundo = e.raiz / "segundo puesto";
  fs::copy(e.programa, segundo, fs::copy_options::recursive);
  const std::string ini = "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=" +
                          compartida.string() + "\r\n";
  for (const fs::path& p : {e.programa, segundo}) prueba::Escribir((p / "Relva_2005.INI").string(), ini);
  const std::string abierta =
      prueba::Filas(e.P("RelvaR05.MDB"), "SELECT TXT_CAS FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 66");
  ASSERT_FALSE(abierta.empty());

  auto primero = Puesto(e.programa);
  ASSERT_EQ(primero->Respuesta(), "arranque 1 |");
  auto otro = Puesto(segundo);
  ASSERT_EQ(otro->Respuesta(), "arranque 1 |");
  ASSERT_EQ(otro->Orden("bloquear 87654321X"), "bloquear libre |") << "the second workstation locks a free declarant";
  ASSERT_EQ(primero->Orden("perceptores 12345678Z"), "perceptores 1 |");
  EXPECT_EQ(otro->Orden("bloquear 12345678Z"), "bloquear bloqueado | El declarante está bloqueado por otro Usuario |");

  struct Menu {
    const char* orden;
    bool exclusivo;
  };
  for (const Menu& m : {Menu{"menu mnuImpresion 0", true}, Menu{"menu MnuHacerCopia 0", true},
                        Menu{"menu MnuRecuperarCopia 0", true}, Menu{"menu MnuImportarDatos 0", true},
                        Menu{"menu MnuDec 1", false}})
    for (bool acompanado : {true, false}) {
      SCOPED_TRACE(std::string(m.orden) + (acompanado ? ", the second running" : ", the second started after"));
      if (!acompanado) {
        otro->Terminar();
        otro.reset();
      }
      EXPECT_EQ(primero->Orden(m.orden), std::string("menu |") + (m.exclusivo ? " " + abierta + " |" : ""));
      if (!acompanado) {
        otro = Puesto(segundo);
        ASSERT_EQ(otro->Respuesta(), "arranque 1 |");
      }
      EXPECT_EQ(otro->Orden("bloquear 12345678Z"), "bloquear bloqueado | El declarante está bloqueado por otro Usuario |");
    }

  // Once the first one leaves the list, the declarant is free.
  EXPECT_EQ(primero->Orden("salir"), "salir |");
  EXPECT_EQ(otro->Orden("bloquear 12345678Z"), "bloquear libre |");
  otro->Terminar();
  primero->Terminar();
  EXPECT_EQ(prueba::Filas((compartida / "RelvaN05.MDB").string(), "SELECT COUNT(*) FROM BLOQUEOS"), "0");
}

}  // namespace
