/*
 * Checks how the screen manager builds its formats, control bindings and captions from three
 * storage tables. A test fills an Almacen with rows, booCargarGestorPantallas reads formats, then
 * bindings, then captions, and the test looks at the manager's collections and at the boxes
 * raised. The order matters because a binding names a format that must already be loaded, or else
 * it is reported. One test uses the real storage class instead, to load the installed definitions.
 */
#include "kelt_screens/cls_gestor_pantallas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pantallas_prueba.h"
#include "relva/forms/msgbox.h"

namespace ks = kelt_screens;
using kelt_objects::Fila;
using kelt_objects::Filas;
using kelt_objects::ListaTextos;
using relva::forms::ScriptedResponder;

namespace {

// A storage that answers each table with the rows it was given, and records what it was asked.
class Almacen : public kelt_objects::IAlmacenamiento {
 public:
  // Rows by table name. The values carry no column names, so each row must follow the order of the
  // columns the manager asks for.
  std::map<std::string, std::vector<std::vector<std::string>>> tablas;
  // One entry for each read, as table:columns:order columns:options. INTERFACES_PAN:8:3:0 means
  // eight columns, sorted by three, with no filter.
  std::vector<std::string> pedidas;
  // When set, reads are still recorded but return false.
  bool fallar = false;
  bool booRecuperarDatos(ListaTextos& campos, ListaTextos& t, Filas& opciones, ListaTextos& orden, Filas& datos) override {
    // These lists count from 1, so this is the first table named.
    std::string tabla = *t.Item(1);
    pedidas.push_back(tabla + ":" + std::to_string(campos.Count()) + ":" + std::to_string(orden.Count()) + ":" +
                      std::to_string(opciones.Count()));
    // Emptied before the refusal below, so a failed read does not leave the rows of an earlier one
    // in datos.
    datos.Clear();
    if (fallar) return false;
    // A table the test did not fill is created empty by the index operator, so it reads as a table
    // without rows and not as a failure.
    for (const auto& fila : tablas[tabla]) {
      Fila f;
      for (const auto& v : fila) f.Add(v);
      datos.Add(std::move(f));
    }
    return true;
  }
};

// A row of 17 values in column order. The single S is CUALQUIER_CARACTER, and the character
// classes it would clash with are N, so these rows load without a box. LONGITUD is 0, which for an
// IMPORTE gives 21.
std::vector<std::string> Formato(const char* nombre, const char* generico) {
  return {nombre, generico, "N", "N", "0", "0", "N", "N", "N", "N", "N", "S", "N", "N", "N", "", ""};
}

TEST(ScreenManager, LoadsTheThreeTablesAndKeepsEachScreenInTableOrder) {
  ScriptedResponder cajas;
  Almacen a;
  a.tablas["INTERFACES_PAN_FORMATOS"] = {Formato("FECHA", "FECHA"), Formato("IMPORTE", "IMPORTE")};
  // The values are screen, object, property, control, index, control type, format and alignment.
  // An empty format means that none is asked for, and index -1 marks a control that is not part of
  // an array.
  a.tablas["INTERFACES_PAN"] = {
      {"F_A", "PRUEBA", "NIF", "txt", "0", "CUSTOM_TEXTBOX", "", ""},
      {"F_A", "PRUEBA", "IMPORTE", "txt", "1", "CUSTOM_TEXTBOX", "IMPORTE", "DER"},
      {"F_B", "PRUEBA", "FECHA", "txtFecha", "-1", "TEXTBOX", "FECHA", ""},
  };
  // The values are screen, control, index, caption, Basque caption and control type. In the F_C
  // row the window itself is the control, which is how a window gets its title.
  a.tablas["DEFINICIONES_PAN"] = {{"F_A", "lbl", "0", "NIF", "IFZ", "LABEL"},
                                  {"F_C", "F_C", "-1", "Ventana", "Leihoa", "FORM"}};
  ks::clsGestorPantallas g;
  ASSERT_TRUE(g.booCargarGestorPantallas(a));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  // Each read takes the whole table, with the columns and the order of the manager's lists.
  EXPECT_EQ(a.pedidas, (std::vector<std::string>{"INTERFACES_PAN_FORMATOS:17:1:0", "INTERFACES_PAN:8:3:0",
                                                 "DEFINICIONES_PAN:6:3:0"}));
  ASSERT_EQ(g.Formatos.Count(), 2u);
  EXPECT_EQ(g.Formatos.Item("importe")->lngLongitud, 21);
  ASSERT_EQ(g.Interfaces.Count(), 2u);
  // Screens are found whatever the case of the name, but they keep the spelling of the table.
  ks::clsInterfazPantalla* fa = g.Interfaces.Item("f_a");
  ASSERT_NE(fa, nullptr);
  EXPECT_EQ(fa->GestorPantallas, &g);
  EXPECT_EQ(fa->strKey(), "F_A");
  ASSERT_EQ(fa->Controles.Count(), 2u);
  // A binding's key is its object and property joined by an underscore. Position 1 is the first
  // row of the table, which shows that the order is kept.
  EXPECT_EQ(*fa->Controles.KeyAt(1), "PRUEBA_NIF");
  EXPECT_EQ(*fa->Controles.Item("PRUEBA_IMPORTE")->Item(ks::kPAN_ALINEACION), "DER");
  ASSERT_EQ(g.Definiciones.Count(), 2u);
  EXPECT_EQ(g.Definiciones.Item("F_C")->Controles.Count(), 1u);
  EXPECT_EQ(*g.Definiciones.Item("F_A")->Controles.Item(1)->Item(ks::kDEF_DES_EUS), "IFZ");

  // Loading again leaves exactly the second load's definitions.
  a.tablas["INTERFACES_PAN"] = {{"F_D", "PRUEBA", "NIF", "txtNif", "-1", "TEXTBOX", "", ""}};
  // The same manager is loaded again. If the old sets were not cleared first, F_A and F_B would
  // still be there and the count would be 3 instead of 1.
  a.tablas["DEFINICIONES_PAN"] = {};
  ASSERT_TRUE(g.booCargarGestorPantallas(a));
  EXPECT_EQ(g.Interfaces.Count(), 1u);
  EXPECT_NE(g.Interfaces.Item("F_D"), nullptr);
  EXPECT_TRUE(g.Definiciones.Empty());

  // A read the storage refuses fails the load without a box of the manager's own.
  a.fallar = true;
  EXPECT_FALSE(g.booCargarGestorPantallas(a));
  EXPECT_TRUE(cajas.calls().empty());
}

// Each case gives the three tables, the result of the load, the box titles in order and the number
// of screens left. The counts show how far the load got: a duplicate ends it, so the tables after
// it stay empty, while an unknown format is only reported and the load goes on.
TEST(ScreenManager, FaultyDefinitionsAreReportedAtLoad) {
  struct Caso {
    const char* que;
    std::vector<std::vector<std::string>> formatos, interfaces, definiciones;
    bool carga;
    std::vector<std::string> titulos;
    std::size_t pantallas;  // binding sets loaded
    std::size_t definidas;  // caption sets loaded
  } casos[] = {
      {"a binding whose format is not loaded stays bound",
       {Formato("FECHA", "FECHA")},
       {{"F_A", "PRUEBA", "NIF", "txt", "0", "TEXTBOX", "NIF", ""}, {"F_A", "PRUEBA", "FECHA", "txt", "1", "TEXTBOX", "", ""}},
       {{"F_A", "lbl", "0", "NIF", "IFZ", "LABEL"}},
       true, {"Cargar Interfaces"}, 1, 1},
      {"an empty format table loads: every named format is reported",
       {},
       {{"F_A", "PRUEBA", "NIF", "txt", "0", "TEXTBOX", "NIF", ""}, {"F_A", "PRUEBA", "FECHA", "txt", "1", "TEXTBOX", "FECHA", ""}},
       {},
       true, {"Cargar Interfaces", "Cargar Interfaces"}, 1, 0},
      {"one object and property twice in a screen, differing in case and blanks",
       {},
       {{"F_A", "PRUEBA", "NIF", "txt", "0", "TEXTBOX", "", ""}, {"F_A", " prueba", "Nif ", "txt", "1", "TEXTBOX", "", ""}},
       {{"F_A", "lbl", "0", "NIF", "IFZ", "LABEL"}},
       false, {"Cargar Interfaces"}, 1, 0},
      {"two spellings of one screen name",
       {},
       {{"MDI", "PRUEBA", "NIF", "a", "-1", "TEXTBOX", "", ""}, {"Mdi", "PRUEBA", "NOMBRE", "b", "-1", "TEXTBOX", "", ""}},
       {},
       false, {"Agregar elemento"}, 1, 0},
      {"two formats of one name",
       {Formato("importe", "IMPORTE"), Formato("IMPORTE", "IMPORTE")},
       {{"F_A", "PRUEBA", "NIF", "txt", "0", "TEXTBOX", "", ""}},
       {},
       false, {"Cargar Formatos"}, 0, 0},
      {"two spellings of one caption screen",
       {},
       {},
       {{"F_X", "a", "-1", "A", "A", "LABEL"}, {"f_x", "b", "-1", "B", "B", "LABEL"}},
       false, {"Agregar elemento"}, 0, 1},
  };
  // Responder, storage and manager are new for each case, so boxes and screens from one case
  // cannot be counted in the next.
  for (const Caso& c : casos) {
    ScriptedResponder cajas;
    Almacen a;
    a.tablas["INTERFACES_PAN_FORMATOS"] = c.formatos;
    a.tablas["INTERFACES_PAN"] = c.interfaces;
    a.tablas["DEFINICIONES_PAN"] = c.definiciones;
    ks::clsGestorPantallas g;
    EXPECT_EQ(g.booCargarGestorPantallas(a), c.carga) << c.que;
    EXPECT_EQ(prueba::Cajas(cajas).empty(), c.titulos.empty()) << c.que;
    std::vector<std::string> titulos;
    for (const auto& k : cajas.calls()) titulos.push_back(k.title);
    EXPECT_EQ(titulos, c.titulos) << c.que << prueba::Cajas(cajas);
    // The set loaded before the fault stays. With MDI followed by Mdi, the first screen is kept
    // and the second refused, so the count is 1 although the load fails.
    EXPECT_EQ(g.Interfaces.Count(), c.pantallas) << c.que;
    EXPECT_EQ(g.Definiciones.Count(), c.definidas) << c.que;
  }
  // The text of the missing format names the control, its index, the screen and the format.
  ScriptedResponder cajas;
  Almacen a;
  // No format rows are given, so the format NIF cannot be found. The box is only a notice: the
  // binding is still kept, as the last check shows.
  a.tablas["INTERFACES_PAN"] = {{"F_A", "PRUEBA", "NIF", "txt", "3", "TEXTBOX", "NIF", ""}};
  ks::clsGestorPantallas g;
  ASSERT_TRUE(g.booCargarGestorPantallas(a));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt,
            "Error en el control 'txt(3) de la pantalla 'F_A: Su formato 'NIF' no está definido en la tabla "
            "INTERFACES_PAN_FORMATOS.");
  EXPECT_EQ(g.Interfaces.Item("F_A")->Controles.Count(), 1u);
}

TEST(ScreenManager, FormatNamesAndBindingKeys) {
  ScriptedResponder cajas;
  Almacen a;
  // DECIMALES is 0 here, but an amount does not read it, so the copy further down still has 2
  // decimals.
  a.tablas["INTERFACES_PAN_FORMATOS"] = {{"IMPORTE", "IMPORTE", "S", "S", "18", "0", "N", "N", "N", "S", "S", "S", "N",
                                          "N", "N", "", ""}};
  ks::clsGestorPantallas g;
  ASSERT_TRUE(g.booCargarGestorPantallas(a));
  EXPECT_EQ(g.strClaveCampoInterfaz(" declarante ", "Nif"), "DECLARANTE_NIF");
  // A blank name means that no format is wanted and counts as existing, which is why bindings
  // without a format raise no box.
  EXPECT_TRUE(g.booExisteFormato("   "));
  EXPECT_TRUE(g.booExisteFormato(" importe "));
  EXPECT_FALSE(g.booExisteFormato("NIF"));
  EXPECT_TRUE(cajas.calls().empty());

  ks::clsFormato f;
  // Set beforehand so that the copy would be seen to overwrite it.
  f.lngNumeroMaximoDigitos = 7;
  g.CopiarFormato("importe", f);
  EXPECT_EQ(f.strFormato, "IMPORTE");
  EXPECT_EQ(f.lngLongitud, 18);
  EXPECT_TRUE(f.booSigno && f.booSeparadoresMiles && f.booMostrarCero && f.booPuntoComa);
  EXPECT_EQ(f.lngDecimales, 2);
  EXPECT_EQ(f.lngNumeroMaximoDigitos, 7);  // not copied
  EXPECT_TRUE(cajas.calls().empty());

  // Unlike booExisteFormato, CopiarFormato does not trim the name: " IMPORTE " is not found even
  // though the format exists. The target then keeps its values and one box is raised, so callers
  // must trim first.
  ks::clsFormato g2;
  g2.lngLongitud = 33;
  g.CopiarFormato(" IMPORTE ", g2);  // the name exactly as given
  EXPECT_EQ(g2.lngLongitud, 33);
  EXPECT_EQ(g2.strFormato, "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "");  // no title of its own: the application's
}

// Loads the installed database through the real storage class. A fault in those tables, such as a
// binding to an unknown format or a screen spelled in two ways, would appear here as a box.
TEST(ScreenManager, ShippedDefinitionsLoadWithoutABox) {
  ScriptedResponder cajas;
  dovanic_storage::clsInterfazAlmacDAO36 bd;
  ASSERT_TRUE(bd.booConectar(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", false, true));
  ks::clsGestorPantallas g;
  ASSERT_TRUE(g.booCargarGestorPantallas(bd));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  for (const char* f : {"IMPORTE", "IMPORTE_SIGNO", "NUMERO", "PORCENTAJE", "CODIGO_POSTAL", "FECHA", "HORA", "NIF",
                        "NOMBRE", "TEXTO"})
    EXPECT_TRUE(g.Formatos.Exists(f)) << f;
  EXPECT_EQ(g.Formatos.Item("NIF")->strFormatoGenerico, "TEXTO");
  EXPECT_FALSE(g.Formatos.Item("NIF")->booCualquierCaracter);
  EXPECT_EQ(g.Formatos.Item("CODIGO_POSTAL")->lngLongitud, 5);
  EXPECT_TRUE(g.Formatos.Item("CODIGO_POSTAL")->booCerosIZQ);
  EXPECT_NE(g.Definiciones.Item("F_LISTA"), nullptr);
  EXPECT_NE(g.Definiciones.Item("F_INICIO"), nullptr);
}

}  // namespace
