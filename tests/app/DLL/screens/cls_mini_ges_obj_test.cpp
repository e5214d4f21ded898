/*
 * Checks how clsMiniGesObj defines objects with typed properties, builds value sets from the
 * definitions and then reads or writes the values by type. The order matters: booAgregarObjeto
 * comes first, then booAgregarPropiedad, then booCrearObjeto to fill a ValoresObjeto, and last the
 * typed accessors. Definitions stay in the clsMiniGesObj while values stay in the caller's set, so
 * an accessor needs the set as well as both names. Failures show up as message boxes, which a
 * ScriptedResponder records for comparison in order.
 */
#include "kelt_screens/cls_mini_ges_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "relva/forms/msgbox.h"

namespace ks = kelt_screens;
using relva::forms::MsgBoxCall;
using relva::forms::ScriptedResponder;
using relva::forms::vbInformation;
using relva::forms::vbOKOnly;
using relva::sys::Currency;
using relva::sys::Variant;

namespace {

// A box as the tests expect it: its text, buttons and title ("" for none of its own).
struct Box {
  std::string prompt;
  int buttons;
  std::string title;
};

void ExpectBoxes(const ScriptedResponder& r, const std::vector<Box>& want) {
  // Stops the helper on a count mismatch, since the loop indexes both lists with the same i.
  ASSERT_EQ(r.calls().size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const MsgBoxCall& c = r.calls()[i];
    EXPECT_EQ(c.prompt, want[i].prompt) << "box " << i;
    EXPECT_EQ(c.buttons, want[i].buttons) << "box " << i;
    // An empty expected title stands for the application title, read at the moment of comparison.
    EXPECT_EQ(c.title, want[i].title.empty() ? relva::forms::AppTitle() : want[i].title) << "box " << i;
  }
}

// Text of the box raised when a name is looked up and not found; the title then tells which
// operation failed.
const char* kFaltaClave = "Llamada a procedimiento o argumento no válido";

class MiniGesObj : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so definitions added by one test don't reach
  // another. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(d.booAgregarObjeto(" obj1 ", "Primer objeto", "TABLA1"));
    ASSERT_TRUE(d.booAgregarPropiedad("obj1", "strNombre", " Nombre ", "STR", true, "", "", ""));
    // Names and types are trimmed and upper-cased: " lng " is stored as LNG, and "OBJ1" finds the
    // object added as " obj1 ".
    ASSERT_TRUE(d.booAgregarPropiedad("OBJ1", "lngIndex", "Índice", " lng ", false, "-1", "INDICE", "#"));
    // The default is text with a decimal comma; it must come out equal to
    // Currency::Parse("1234.5"), which takes a point.
    ASSERT_TRUE(d.booAgregarPropiedad("OBJ1", "curImporte", "Importe", "CUR", false, "1234,5", "", ""));
    ASSERT_TRUE(d.booAgregarPropiedad("OBJ1", "booActivo", "Activo", "BOO", false, "True", "", ""));
  }
  ks::clsMiniGesObj d;
};

TEST_F(MiniGesObj, DefinesObjectsWithTypedDefaults) {
  ScriptedResponder r;
  EXPECT_EQ(d.colObjetos.Count(), 1u);
  ASSERT_NE(d.colObjetos.Item("OBJ1"), nullptr);
  EXPECT_EQ(d.colObjetos.Item("obj1")->strNombre, "OBJ1");
  EXPECT_EQ(d.strObjetoTabla("OBJ1"), "TABLA1");

  ks::ValoresObjeto v;
  ASSERT_TRUE(d.booCrearObjeto(" Obj1", v));
  ASSERT_EQ(v.Count(), 4u);
  // Positions count from 1 and follow the order in which the properties were added.
  EXPECT_EQ(*v.Item(1), Variant(""));
  EXPECT_EQ(*v.Item(2), Variant(std::int32_t{-1}));
  EXPECT_EQ(*v.Item(3), Variant(*Currency::Parse("1234.5")));
  EXPECT_EQ(*v.Item(4), Variant(true));
  EXPECT_EQ(*v.KeyAt(2), "LNGINDEX");

  EXPECT_EQ(d.strPropiedadTipo("OBJ1", "LNGINDEX"), "LNG");
  EXPECT_EQ(d.strPropiedadDescripcion("OBJ1", "strnombre"), "Nombre");
  // No column was given for this property, so its own upper-cased name serves; the empty separator
  // likewise becomes a quote for STR.
  EXPECT_EQ(d.strPropiedadCampoBD("OBJ1", "STRNOMBRE"), "STRNOMBRE");
  EXPECT_EQ(d.strPropiedadSeparadorBD("OBJ1", "STRNOMBRE"), "'");
  EXPECT_EQ(d.strPropiedadCampoBD("OBJ1", "LNGINDEX"), "INDICE");
  EXPECT_EQ(d.strPropiedadSeparadorBD("OBJ1", "LNGINDEX"), "#");
  // The result is the text "True" or "False", not a bool.
  EXPECT_EQ(d.booPropiedadObligatorio("OBJ1", "STRNOMBRE"), "True");
  EXPECT_EQ(d.booPropiedadObligatorio("OBJ1", "LNGINDEX"), "False");

  relva::sys::Collection<std::string> nombres = d.colPropiedades("OBJ1");
  std::vector<std::string> lista;
  for (const std::string& n : nombres) lista.push_back(n);
  EXPECT_EQ(lista, (std::vector<std::string>{"STRNOMBRE", "LNGINDEX", "CURIMPORTE", "BOOACTIVO"}));
  // The names are listed without keys, so they can be reached by position only.
  EXPECT_EQ(nombres.KeyAt(1), nullptr);
  EXPECT_TRUE(r.calls().empty());
}

TEST_F(MiniGesObj, DefaultsByType) {
  ScriptedResponder r;
  ASSERT_TRUE(d.booAgregarObjeto("OBJ2", "", ""));
  EXPECT_TRUE(d.booAgregarPropiedad("OBJ2", "lngVacio", "", " lng ", false, "", "", ""));
  // A STR default keeps its outer blanks, unlike names, types and descriptions.
  EXPECT_TRUE(d.booAgregarPropiedad("OBJ2", "strBlancos", "", "STR", false, "  a  ", "", ""));
  EXPECT_TRUE(d.booAgregarPropiedad("OBJ2", "booVacio", "", "BOO", false, "", "", ""));
  EXPECT_TRUE(d.booAgregarPropiedad("OBJ2", "booCero", "", "BOO", false, "0", "", ""));
  EXPECT_TRUE(d.booAgregarPropiedad("OBJ2", "curVacio", "", "CUR", false, " ", "", ""));
  EXPECT_TRUE(r.calls().empty());
  ks::ValoresObjeto v;
  ASSERT_TRUE(d.booCrearObjeto("OBJ2", v));
  EXPECT_EQ(*v.Item("LNGVACIO"), Variant(std::int32_t{0}));
  EXPECT_EQ(*v.Item("STRBLANCOS"), Variant("  a  "));
  EXPECT_EQ(*v.Item("BOOVACIO"), Variant(false));
  EXPECT_EQ(*v.Item("BOOCERO"), Variant(false));
  EXPECT_EQ(*v.Item("CURVACIO"), Variant(Currency()));

  // A boolean default "S" does not convert; an unknown type names the property and the type.
  EXPECT_FALSE(d.booAgregarPropiedad("OBJ2", "booS", "", "BOO", false, "S", "", ""));
  // The message quotes the normalised forms, DATFECHA and DAT, not the text passed in.
  EXPECT_FALSE(d.booAgregarPropiedad("OBJ2", "datFecha", "", "dat", false, "", "", ""));
  EXPECT_FALSE(d.booAgregarPropiedad("OBJ2", "lngMal", "", "LNG", false, "x", "", ""));
  ExpectBoxes(r, {{"No coinciden los tipos", vbInformation, "Agregar Propiedad"},
                  {"La propiedad 'DATFECHA' tiene un tipo desconocido: 'DAT'.", vbInformation, ""},
                  {"No coinciden los tipos", vbInformation, "Agregar Propiedad"}});
  // Five good properties went in; the three refused ones left nothing behind.
  EXPECT_EQ(d.colPropiedades("OBJ2").Count(), 5u);
}

TEST_F(MiniGesObj, RefusesRepeatedAndUndefinedNames) {
  ScriptedResponder r;
  EXPECT_FALSE(d.booAgregarObjeto("Obj1", "otra vez", ""));
  // One call, two boxes: first the failed lookup of OBJ9, then the advice to create it. That is
  // why three refusals give four boxes.
  EXPECT_FALSE(d.booAgregarPropiedad("OBJ9", "lngLeft", "", "LNG", false, "0", "", ""));
  EXPECT_FALSE(d.booAgregarPropiedad("OBJ1", " STRNOMBRE ", "", "STR", false, "", "", ""));
  ExpectBoxes(r, {{"Esta clave ya está asociada con un elemento de esta colección", vbInformation, "Agregar Objeto"},
                  {kFaltaClave, vbInformation, "Agregar Propiedad"},
                  {"Antes de agregar la propiedad 'LNGLEFT', debe crear el objeto 'OBJ9'.", vbInformation, ""},
                  {"Esta clave ya está asociada con un elemento de esta colección", vbInformation,
                   "Agregar Propiedad"}});
  EXPECT_EQ(d.colObjetos.Count(), 1u);
  EXPECT_EQ(d.colPropiedades("OBJ1").Count(), 4u);

  // A value set for an object that is not defined is emptied.
  r.clear();
  ks::ValoresObjeto v;
  // Filled first, so that the count of 0 below proves the failed call emptied the set.
  ASSERT_TRUE(d.booCrearObjeto("OBJ1", v));
  EXPECT_FALSE(d.booCrearObjeto("OBJX", v));
  EXPECT_EQ(v.Count(), 0u);
  EXPECT_EQ(d.strObjetoTabla("OBJX"), "");
  EXPECT_EQ(d.colPropiedades("OBJX").Count(), 0u);
  EXPECT_EQ(d.strPropiedadTipo("OBJ1", "NADA"), "");
  ExpectBoxes(r, {{kFaltaClave, vbInformation, "Crear Objeto"},
                  {"No se encuentra la definición del objeto 'OBJX'", vbInformation, ""},
                  {kFaltaClave, vbInformation, "Tabla del objeto"},
                  {kFaltaClave, vbInformation, "Obtener colPropiedades"},
                  {kFaltaClave, vbInformation, "Tipo de Propiedad"}});
}

TEST_F(MiniGesObj, TypedAccessorsCheckTheType) {
  ks::ValoresObjeto v;
  ASSERT_TRUE(d.booCrearObjeto("OBJ1", v));
  ScriptedResponder r;
  d.strValor(v, "obj1", " strNombre ", "cmd");
  d.lngValor(v, "OBJ1", "LNGINDEX", 4);
  d.curValor(v, "OBJ1", "curImporte", *Currency::Parse("-0.5"));
  d.booValor(v, "OBJ1", "booActivo", false);
  EXPECT_EQ(d.strValor(v, "OBJ1", "STRNOMBRE"), "cmd");
  EXPECT_EQ(d.lngValor(v, "OBJ1", "lngindex"), 4);
  EXPECT_EQ(d.curValor(v, "OBJ1", "CURIMPORTE"), *Currency::Parse("-0.5"));
  EXPECT_FALSE(d.booValor(v, "OBJ1", "BOOACTIVO"));
  EXPECT_TRUE(r.calls().empty());

  // Each set moved its value to the end: the order is now that of the sets.
  EXPECT_EQ(*v.KeyAt(1), "STRNOMBRE");
  // The four sets above ran in definition order, so the order looked unchanged. Setting STRNOMBRE
  // again takes it from position 1 to 4, and LNGINDEX moves up to 1.
  d.strValor(v, "OBJ1", "STRNOMBRE", "lbl");
  EXPECT_EQ(*v.KeyAt(4), "STRNOMBRE");
  EXPECT_EQ(*v.KeyAt(1), "LNGINDEX");

  // The wrong type is refused and leaves the value set as it was.
  d.lngValor(v, "OBJ1", "strNombre", 7);
  // A refused read returns the type's zero value and shows the same box as the refused write.
  EXPECT_EQ(d.lngValor(v, "OBJ1", "strNombre"), 0);
  EXPECT_EQ(d.strValor(v, "OBJ1", "STRNOMBRE"), "lbl");
  EXPECT_EQ(*v.KeyAt(4), "STRNOMBRE");
  const char* mal = "El tipo de la propiedad 'STRNOMBRE' del objeto 'OBJ1' es 'STR' pretende utilizarla como 'LNG'";
  ExpectBoxes(r, {{mal, vbOKOnly, ""}, {mal, vbOKOnly, ""}});
}

TEST_F(MiniGesObj, AccessorsOnUndefinedNamesOrForeignValueSets) {
  ASSERT_TRUE(d.booAgregarObjeto("OBJ2", "", ""));
  ASSERT_TRUE(d.booAgregarPropiedad("OBJ2", "strSeccion", "", "STR", true, "", "", ""));
  ks::ValoresObjeto ajeno;
  ASSERT_TRUE(d.booCrearObjeto("OBJ2", ajeno));

  ScriptedResponder r;
  // STRNOMBRE is defined for OBJ1 as STR, so the type check passes; the lookup in a set built for
  // OBJ2 is what fails.
  EXPECT_EQ(d.strValor(ajeno, "OBJ1", "STRNOMBRE"), "");
  d.lngValor(ajeno, "OBJ1", "LNGINDEX", 3);
  // The failed write must not add LNGINDEX: the set still holds just STRSECCION.
  EXPECT_EQ(ajeno.Count(), 1u);
  // Here the definition itself is missing, so the failure comes earlier, in the type check, as the
  // "Tipo Correcto" title shows.
  EXPECT_EQ(d.curValor(ajeno, "OBJ7", "X"), Currency());
  EXPECT_FALSE(d.booValor(ajeno, "OBJ1", "BOONADA"));
  ExpectBoxes(r, {{kFaltaClave, vbInformation, "Property get strValor"},
                  {"No se encuentra la propiedad 'STRNOMBRE' del objeto 'OBJ1'.", vbOKOnly, ""},
                  {kFaltaClave, vbInformation, "Property Let lngValor"},
                  {"No se encuentra la propiedad 'LNGINDEX' del objeto 'OBJ1'.", vbOKOnly, ""},
                  {kFaltaClave, vbInformation, "Tipo Correcto"},
                  {"El objeto 'OBJ7' no se encuentra definido.", vbOKOnly, ""},
                  {kFaltaClave, vbInformation, "Tipo Correcto"},
                  {"La propiedad 'BOONADA' del objeto 'OBJ1' no se encuentra definida.", vbOKOnly, ""}});
}

TEST(MiniGesObjSize, TwelvePropertiesInOrder) {
  ScriptedResponder r;
  ks::clsMiniGesObj d;
  ASSERT_TRUE(d.booAgregarObjeto("DOCE", "", ""));
  // Twelve names go past one digit: sorted as text, LNGP10 would come before LNGP2. Each default
  // equals its position, so a misplaced value shows.
  for (int i = 1; i <= 12; ++i)
    ASSERT_TRUE(d.booAgregarPropiedad("DOCE", "lngP" + std::to_string(i), "", "LNG", false, std::to_string(i), "", ""));
  ks::ValoresObjeto v;
  // A leftover entry that booCrearObjeto has to clear; if it stayed, the count would be 13.
  v.Add(Variant("resto"), "RESTO");
  ASSERT_TRUE(d.booCrearObjeto("DOCE", v));
  ASSERT_EQ(v.Count(), 12u);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(*v.KeyAt(static_cast<std::size_t>(i)), "LNGP" + std::to_string(i));
    EXPECT_EQ(*v.Item(i), Variant(std::int32_t{i}));
  }
  EXPECT_TRUE(r.calls().empty());
}

}  // namespace
