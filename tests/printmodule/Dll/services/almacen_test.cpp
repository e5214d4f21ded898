// The line splitter of the print module's definition files and the text-file storage that the
// object dictionary loads through.
#include <gtest/gtest.h>

#include "comun.h"
#include "kelt_objects/gestor_objetos.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "kestro_printparams/func_modulo_impresion.h"

using kestro_printparams::booDescomponerLinea;
using kestro_printparams::clsInterfazAlmac;
using kestro_printparams::ListaTextos;
using relva::forms::ScriptedResponder;

namespace {

// Copies the list into a plain vector, so that one comparison covers both the number of fields and
// their order.
std::vector<std::string> Vector(const ListaTextos& l) {
  std::vector<std::string> v;
  for (const std::string& s : l) v.push_back(s);
  return v;
}

TEST(DescomponerLinea, FieldsOfALine) {
  struct {
    const char* linea;
    std::int16_t minimo;
    std::vector<std::string> campos;
  } casos[] = {
      {"a|b", 0, {"a", "b"}},
      {" a | b c ", 0, {"a", "b c"}},           // blanks around go, inside stay
      {"a||b", 0, {"a", "", "b"}},
      {"a|b|", 0, {"a", "b"}},                  // no field after the last separator
      {"a|b|", 3, {"a", "b", ""}},              // unless the filling adds it
      {"a|b| ", 0, {"a", "b", ""}},             // a blank is a field, trimmed
      {"a\tb|c\r\n", 0, {"ab", "c"}},           // tabs and line ends dropped, also inside
      {"", 1, {""}},
      {"", 0, {}},
      {"a|b|c|d", 2, {"a", "b", "c", "d"}},     // further fields stay
      {"x", 22, std::vector<std::string>{"x"}},
  };
  // The last case, "x" with a minimum of 22, expects "x" followed by 21 empty fields. The index is
  // fixed, so a case inserted earlier in the table has to move it.
  casos[10].campos.resize(22);
  for (const auto& c : casos) {
    ListaTextos l;
    // No case expects "antes", so each comparison also shows that the splitter empties the list
    // before it fills it.
    l.Add("antes");
    ASSERT_TRUE(booDescomponerLinea(c.linea, l, "|", c.minimo));
    EXPECT_EQ(Vector(l), c.campos) << "'" << c.linea << "' " << c.minimo;
  }
}

class Almacen : public ::testing::Test {
 protected:
  // Asks for n made-up columns, C0 onwards, with no tables, options or order. The number of
  // columns is what tells the two files apart here: 1 brings the rows of the objects file, 22
  // those of the properties file.
  bool Pedir(std::size_t n, kelt_objects::Filas& filas) {
    kelt_objects::ListaTextos campos, tablas, orden;
    kelt_objects::Filas opciones;
    for (std::size_t i = 0; i < n; ++i) campos.Add("C" + std::to_string(i));
    return a.booRecuperarDatos(campos, tablas, opciones, orden, filas);
  }
  prueba::Carpeta dir;
  ScriptedResponder cajas;
  clsInterfazAlmac a;
};

TEST_F(Almacen, RowsOfTheObjectsAndPropertiesFilesInFileOrder) {
  prueba::EscribirLineas(dir / "OBJ.TXT", {"DECLARANTE", "PERCEPTOR|segundo campo", "", "DECLARANTE"});
  // The byte FA is "ú" in Windows-1252. The second line has only 3 fields, to show the filling up
  // to 22.
  prueba::EscribirLineas(dir / "PRO.TXT", {"DECLARANTE|1|NIF|N\xFA" "mero|Zenbakia|STR", "PERCEPTOR|2|NOMBRE"});
  a.strFicheroObjetos(dir / "OBJ.TXT");
  a.strFicheroPropiedades(dir / "PRO.TXT");

  kelt_objects::Filas filas;
  filas.Add(kelt_objects::Fila());  // rows already there stay
  ASSERT_TRUE(Pedir(1, filas)) << prueba::Cajas(cajas);
  // The row added beforehand plus four lines. The empty line counts too, as a row with one empty
  // field.
  ASSERT_EQ(filas.Count(), 5u);
  EXPECT_EQ(Vector(*filas.Item(2)), (std::vector<std::string>{"DECLARANTE"}));
  EXPECT_EQ(Vector(*filas.Item(3)), (std::vector<std::string>{"PERCEPTOR", "segundo campo"}));
  EXPECT_EQ(Vector(*filas.Item(4)), (std::vector<std::string>{""}));
  EXPECT_EQ(Vector(*filas.Item(5)), (std::vector<std::string>{"DECLARANTE"}));  // nothing de-duplicated

  kelt_objects::Filas props;
  ASSERT_TRUE(Pedir(22, props));
  ASSERT_EQ(props.Count(), 2u);
  ASSERT_EQ(props.Item(1)->Count(), 22u);
  EXPECT_EQ(*props.Item(1)->Item(4), "Número");
  EXPECT_EQ(*props.Item(2)->Item(3), "NOMBRE");
  EXPECT_EQ(*props.Item(2)->Item(22), "");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Almacen, AFileThatCannotBeReadFailsTheDictionarysLoad) {
  a.strFicheroObjetos(dir / "NO_ESTA.TXT");
  a.strFicheroPropiedades(dir / "NO_ESTA.TXT");
  for (std::size_t n : {0, 1, 22}) {
    // Each pass starts with no recorded boxes, so the count of one below belongs to that request
    // alone.
    cajas.clear();
    kelt_objects::Filas filas;
    EXPECT_FALSE(Pedir(n, filas)) << n;
    ASSERT_EQ(cajas.calls().size(), 1u) << n;
    EXPECT_EQ(cajas.calls()[0].title, "Recuperar Datos");
    EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbInformation);
  }
  cajas.clear();
  // The dictionary has to pass the storage's failure on, not end up loaded but empty.
  kelt_objects::clsgestorObjetos objetos;
  EXPECT_FALSE(objetos.booCargarGestorObjetos(a));
}

}  // namespace
