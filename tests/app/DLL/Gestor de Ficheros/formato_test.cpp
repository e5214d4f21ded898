// The format class itself, for members that the processor does not reach.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A record's checks, field by field: a whole-number field takes digits alone, an obligatory
// field must be there, a text field takes any character; a check that fails tells the field's
// name and first place.
TEST(Formato, VerificarRegistroChecksEachFieldByItsRules) {
  relva::forms::ScriptedResponder cajas;
  ClsFormato f;
  f.strNombre("f");
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "1", "TIPO", "TXT", "1", "7", "S", "", "S"}), false));
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "2", "CANTIDAD", "NUM", "3"}), false));
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "3", "NOMBRE", "TXT", "4", "", "", "", "S"}), false));
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "4", "LIBRE", "TXT", "2"}), false));
  ASSERT_TRUE(f.booAgregarCampo(Linea({"F", "5", "CODIGO", "NUM", "2", "", "", "", "S"}), false));
  ASSERT_TRUE(f.booAgregar_LngIni_Campos());
  const std::string numerico = "Contenido Alfanumerico en un Campo numérico ";
  struct Caso {
    std::string registro;
    std::vector<std::string> errores;
  };
  const Caso casos[] = {
      {"7123ABCDxy45", {}},
      {"7 23ABCDxy45", {numerico + "CANTIDAD 2"}},
      {"71 3ABCDxy45", {numerico + "CANTIDAD 2"}},
      {"7+12ABCDxy45", {numerico + "CANTIDAD 2"}},
      {"7-12ABCDxy45", {numerico + "CANTIDAD 2"}},
      {"7123ABCDxy4 ", {numerico + "CODIGO 11"}},
      {"7123ABCD  45", {}},                                  // an optional text of blanks
      {"7123\xC3\x91" "BCD\xE2\x82\xAC" "y45", {}},         // characters past ASCII in texts
      {"71\xC3\x91" "3ABCDxy45", {numerico + "CANTIDAD 2"}},   // ... and in a number
      {std::string("7123AB\0Dxy45", 12), {}},
      {std::string("71\0" "3ABCDxy45", 12), {numerico + "CANTIDAD 2"}},
      {"71\n3ABCDxy45", {numerico + "CANTIDAD 2"}},
      {"7123ABCD\r\n45", {}},
      // A short record: what is missing of a number is no wrong character; an obligatory field
      // beyond its end is missing.
      {"712", {"El campo NOMBREes obligatorio. No tiene valor.", "El campo CODIGOes obligatorio. No tiene valor."}},
      {"7123ABCDxy4", {}},
      {"7123ABCDxyA", {numerico + "CODIGO 11"}},
  };
  for (const Caso& c : casos) {
    colTextos errores;
    EXPECT_EQ(f.booVerificarRegistro(VistaRegistro(c.registro), errores, nullptr), c.errores.empty()) << c.registro;
    std::vector<std::string> dados;
    for (const std::string& e : errores) dados.push_back(e);
    EXPECT_EQ(dados, c.errores) << c.registro;
  }
  EXPECT_TRUE(cajas.calls().empty());
}

// A record is sliced by characters: a UTF-8 sequence is one character, and a byte that starts no
// valid sequence (stray, cut short at the end) is one character of its own.
TEST(VistaRegistro, SlicesByCharacters) {
  struct Caso {
    std::string registro;
    std::size_t caracteres;
    std::int64_t inicio, n;
    std::string tramo;
  };
  const Caso casos[] = {
      {"ABC", 3, 2, 2, "BC"},
      {"A\xC3\x91" "B", 3, 2, 1, "\xC3\x91"},
      {"A\xC3\x91" "B", 3, 3, 5, "B"},
      {"123456789\xC3\xA9\xE2\x82\xAC" "Z", 12, 10, 2, "\xC3\xA9\xE2\x82\xAC"},
      {"123456789\xC3\xA9\xE2\x82\xAC" "Z", 12, 12, 1, "Z"},
      {"123456789\xC3\xA9\xE2\x82\xAC" "Z", 12, 13, 1, ""},
      {"A\xFF" "B", 3, 2, 1, "\xFF"},
      {"AB\xE2\x82", 4, 3, 2, "\xE2\x82"},
      {"AB\xE2\x82", 4, 4, 1, "\x82"},
      {"ABCDEFGH\xF0\x9F\x98\x80" "I", 10, 9, 2, "\xF0\x9F\x98\x80" "I"},
      {"ABCDEFGH\xF0\x9F\x98\x80" "I", 10, 1, 8, "ABCDEFGH"},
      {"\xC3\x91\xC3\x91", 2, 2, 1, "\xC3\x91"},
  };
  for (const Caso& c : casos) {
    const VistaRegistro v(c.registro);
    EXPECT_EQ(v.Longitud(), c.caracteres) << c.registro;
    EXPECT_EQ(std::string(v.Tramo(c.inicio, c.n)), c.tramo) << c.registro << " " << c.inicio << "," << c.n;
    EXPECT_EQ(v.Byte(c.caracteres), c.registro.size()) << c.registro;
  }
}

}  // namespace
