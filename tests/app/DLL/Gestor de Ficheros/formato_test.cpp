// The format class itself, for members that the processor does not reach.

#include <gtest/gtest.h>

#include <string>

#include "formato.h"
#include "relva/forms/msgbox.h"

using namespace kelt_records;

namespace {

// A definition line split into its 14 columns.
colDatos Linea(std::initializer_list<const char*> columnas) {
  colDatos d;
  for (const char* c : columnas) d.Add(clsDato(c));
  while (d.Count() < 14) d.Add(clsDato(""));
  return d;
}

TEST(Formato, EliminarErroresTipoChangesNothing) {
  relva::forms::ScriptedResponder cajas;
  ClsFormato f;
  f.strNombre("f");
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "1", "TIPO", "NUM", "1", "7", "S"}), false));
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "2", "IMPORTE", "NUM+-", "5"}), false));
  ASSERT_TRUE(f.booAgregar_LngIni_Campos());
  const std::string registro = "7+12AB";
  colDatos modificaciones;
  colDatos entrada;
  entrada.Add(clsDato("Contenido no numérico, se asume '+0000'."), "ERROR_DESCRIPCION");
  modificaciones.Add(clsDato(std::move(entrada)));

  f.EliminarErroresTipo(registro, modificaciones);

  ASSERT_EQ(modificaciones.Count(), 1u);
  EXPECT_EQ(*TextoDe(*ColeccionDe(modificaciones, 1), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '+0000'.");
  EXPECT_EQ(f.colCampos().Count(), 2u);
  EXPECT_EQ(f.lnglongitud(), 6);
  // The format still reads the record as before: the second field's text and its content error.
  colTextos errores;
  EXPECT_FALSE(f.booVerificarRegistro(VistaRegistro(registro), errores, nullptr));
  ASSERT_EQ(errores.Count(), 1u);
  EXPECT_EQ(*errores.Item(1), "Contenido Erroneo en un Campo numérico con signoIMPORTE 2");
  EXPECT_TRUE(cajas.calls().empty());
}

}  // namespace
