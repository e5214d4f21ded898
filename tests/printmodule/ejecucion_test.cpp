// Whole runs of Mirkan as a process, on data files and parameter INIs written for them.
#include <gtest/gtest.h>

#include "mirkan_prueba.h"

using namespace prueba_mirkan;

namespace {

// A paper run of the data to a diskette folder of the installation's own.
Parametros Papel(const Instalacion& in) {
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.unidad = in / "unidad";
  return p;
}

}  // namespace

TEST(Ejecucion, OneDeclarantOnPaper) {
  Instalacion in;
  Datos d = Ejemplo(1, 3);
  EscribirLineas(in / "DATOS.TXT", d.Lineas());
  Parametros p = Papel(in);
  EscribirIni(in / "PAR.INI", p);
  int rc = Ejecutar(in, in / "PAR.INI");
  auto errores = LeerErrores(p.errores);
  EXPECT_EQ(rc, 0) << Volcado(errores) << Cajas(in);
  ASSERT_FALSE(errores.empty()) << Cajas(in);
  EXPECT_EQ(errores.front().codigo, "094");
  EXPECT_EQ(errores.back().codigo, "102") << Volcado(errores) << Cajas(in);
}
