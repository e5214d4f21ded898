/*
 * Checks how clsFormato::booCargar turns one row of column texts into the options of a screen
 * format. The Fila helper builds the row, a new format loads it, and the test compares the
 * format's public members with the values expected for its generic format. A ScriptedResponder is
 * alive during each load and records the boxes raised, so the tests can tell a silent load from a
 * reported one. A row can be wrong in its values, in its generic format or by lacking columns, and
 * each of these has its own expected boxes.
 */
#include "kelt_screens/cls_formato.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "relva/forms/msgbox.h"

namespace ks = kelt_screens;
using relva::forms::ScriptedResponder;

namespace {

// A row of INTERFACES_PAN_FORMATOS: every column "" unless given.
kelt_objects::Fila Fila(std::map<std::string, std::string> dados) {
  // The row is built from this fixed list of columns, so a name in dados that is not in the list
  // is dropped without notice.
  kelt_objects::Fila f;
  for (const char* c : {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                        "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA",
                        "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES",
                        "PROHIBIDOS"}) {
    auto it = dados.find(c);
    f.Add(it == dados.end() ? std::string() : it->second, c);
  }
  return f;
}

// Gives the same filled row to several generic formats, so that a column a format does not read
// shows up as an option that differs from the row.
TEST(FieldFormat, EachGenericFormatReadsItsOwnColumns) {
  ScriptedResponder cajas;
  const std::map<std::string, std::string> todo = {
      {"SEPARADORES_MILES", "S"}, {"SIGNO", "N"}, {"LONGITUD", "12"}, {"DECIMALES", "3"}, {"CEROS_IZQUIERDA", "S"},
      {"CEROS_DERECHA", "S"}, {"MAYUSCULAS", "S"}, {"MOSTRAR_CERO", "S"}, {"PUNTO_COMA", "S"},
      {"CUALQUIER_CARACTER", "N"}, {"ALFABETICOS", "S"}, {"DIGITOS", "S"}, {"ESPACIOS", "S"},
      {"OTROS_CARACTERES", "-"}, {"PROHIBIDOS", ";"}};
  auto con = [&](const char* generico) {
    auto d = todo;
    d["FORMATO"] = " mi_formato ";
    d["FORMATO_GENERICO"] = generico;
    ks::clsFormato f;
    f.booCargar(Fila(d));
    return f;
  };
  // This one is not loaded: it holds the starting values that an unread column must leave in
  // place.
  ks::clsFormato nuevo;

  // The row says LONGITUD 12, yet a date has length 10 and a time 8. Writing "hora" in small
  // letters shows that the generic name is matched whatever its case.
  ks::clsFormato fecha = con("FECHA");
  EXPECT_EQ(fecha.strFormato, "MI_FORMATO");
  EXPECT_EQ(fecha.lngLongitud, 10);
  EXPECT_EQ(fecha.booSigno, nuevo.booSigno);  // no flag is read
  EXPECT_FALSE(fecha.booMostrarCero);
  EXPECT_EQ(con("hora").lngLongitud, 8);

  // CEROS_IZQUIERDA and MAYUSCULAS are S in the row but stay off here, because an amount does not
  // read them.
  ks::clsFormato importe = con("IMPORTE");
  EXPECT_TRUE(importe.booSeparadoresMiles);
  EXPECT_FALSE(importe.booSigno);
  EXPECT_TRUE(importe.booPuntoComa);
  EXPECT_EQ(importe.lngLongitud, 12);
  EXPECT_EQ(importe.lngDecimales, 2);  // DECIMALES is not read
  EXPECT_TRUE(importe.booMostrarCero);
  EXPECT_FALSE(importe.booCerosIZQ);
  EXPECT_FALSE(importe.booMayusculas);

  // Unlike IMPORTE, a number does read DECIMALES, so it gets 3 where the amount kept 2.
  ks::clsFormato numero = con("NUMERO");
  EXPECT_EQ(numero.lngLongitud, 12);
  EXPECT_EQ(numero.lngDecimales, 3);
  EXPECT_TRUE(numero.booSeparadoresMiles);
  EXPECT_FALSE(numero.booCerosDER);

  ks::clsFormato codigo = con("CODIGO");
  EXPECT_TRUE(codigo.booCerosIZQ);
  EXPECT_TRUE(codigo.booCerosDER);
  EXPECT_EQ(codigo.lngLongitud, 12);
  EXPECT_EQ(codigo.lngDecimales, 3);
  EXPECT_TRUE(codigo.booMostrarCero);
  EXPECT_FALSE(codigo.booSeparadoresMiles);
  EXPECT_TRUE(codigo.booSigno);  // not read: a new format's

  ks::clsFormato texto = con(" texto ");
  EXPECT_EQ(texto.strFormatoGenerico, "TEXTO");
  EXPECT_EQ(texto.lngLongitud, 0);  // a text takes its property's length
  EXPECT_TRUE(texto.booMayusculas);
  EXPECT_FALSE(texto.booCualquierCaracter);
  EXPECT_TRUE(texto.booAlfabeticos && texto.booDigitos && texto.booEspacios);
  EXPECT_EQ(texto.strOtrosCaracteres, "-");
  EXPECT_EQ(texto.strProhibidos, ";");
  EXPECT_TRUE(cajas.calls().empty());

  // Lengths: IMPORTE 0 or empty gives 21; a negative one becomes 0.
  EXPECT_EQ([] { ks::clsFormato f; f.booCargar(Fila({{"FORMATO", "I"}, {"FORMATO_GENERICO", "IMPORTE"}})); return f.lngLongitud; }(), 21);
  // Each lambda is called on the spot with a format of its own, so no length is carried over from
  // the case before.
  EXPECT_EQ([] { ks::clsFormato f; f.booCargar(Fila({{"FORMATO", "I"}, {"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "0"}})); return f.lngLongitud; }(), 21);
  EXPECT_EQ([] { ks::clsFormato f; f.booCargar(Fila({{"FORMATO", "N"}, {"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "-3"}})); return f.lngLongitud; }(), 0);
  // The given lengths 5 and 30 are ignored: a date keeps its 10 and a text stays at 0.
  EXPECT_EQ([] { ks::clsFormato f; f.booCargar(Fila({{"FORMATO", "F"}, {"FORMATO_GENERICO", "FECHA"}, {"LONGITUD", "5"}})); return f.lngLongitud; }(), 10);
  EXPECT_EQ([] { ks::clsFormato f; f.booCargar(Fila({{"FORMATO", "T"}, {"FORMATO_GENERICO", "TEXTO"}, {"LONGITUD", "30"}})); return f.lngLongitud; }(), 0);
}

// Of the texts tried, S and X count as set in either case, as do True and the non-zero numbers -1
// and 2. Blanks around the text do not matter. SI does not count as set, and neither does an
// unknown word, and no box is raised for them.
TEST(FieldFormat, FlagTexts) {
  ScriptedResponder cajas;
  struct {
    const char* texto;
    bool lee;
  } casos[] = {{" s ", true}, {"x", true}, {"X", true}, {"S", true}, {"-1", true}, {"True", true}, {"2", true},
               {"N", false}, {"n", false}, {"", false}, {"0", false}, {"SI", false}, {"quizá", false}};
  for (const auto& c : casos) {
    ks::clsFormato f;
    // The flag starts as the opposite of what is expected, so the test passes only if the load
    // really writes it. For "SI" it starts true and must end false.
    f.booSigno = !c.lee;
    f.booCargar(Fila({{"FORMATO", "X"}, {"FORMATO_GENERICO", "NUMERO"}, {"SIGNO", c.texto}}));
    EXPECT_EQ(f.booSigno, c.lee) << "'" << c.texto << "'";
  }
  EXPECT_TRUE(cajas.calls().empty());
}

// Each block has its own responder, so its count of boxes starts from zero.
TEST(FieldFormat, RefusedCombinationsUnknownFormatsAndMissingColumns) {
  {
    ScriptedResponder cajas;
    ks::clsFormato f;
    // When the two options clash, CUALQUIER_CARACTER wins: DIGITOS is switched off and one box
    // tells the user.
    f.booCargar(Fila({{"FORMATO", "libre"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"DIGITOS", "S"}}));
    EXPECT_TRUE(f.booCualquierCaracter);
    EXPECT_FALSE(f.booDigitos);
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Formato");
    EXPECT_EQ(cajas.calls()[0].prompt,
              "Error al cargar el formato de pantalla 'LIBRE'\nEn un campo del tipo 'TEXTO' si ha marcado la opción "
              "'Cualquier Caracter', no puede utilizar ninguna de las siguientes opciones: 'Alfabetico', 'Digitos', "
              "'Espacios', 'Otros Caracteres'.");
  }
  {
    ScriptedResponder cajas;  // forbidden characters combine with any setting
    ks::clsFormato f;
    f.booCargar(Fila({{"FORMATO", "libre"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"PROHIBIDOS", ";"}}));
    EXPECT_EQ(f.strProhibidos, ";");
    EXPECT_TRUE(cajas.calls().empty());
    ks::clsFormato g;
    // Blanks at either end of OTROS_CARACTERES are trimmed, so a blank cannot be allowed that way;
    // ESPACIOS is the column for it.
    g.booCargar(Fila({{"FORMATO", "g"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "N"}, {"OTROS_CARACTERES", " -/ "}}));
    EXPECT_EQ(g.strOtrosCaracteres, "-/");
    EXPECT_FALSE(g.booAlfabeticos);
  }
  {
    ScriptedResponder cajas;
    ks::clsFormato f;
    // With an unknown generic format only the name is taken over. LONGITUD 7 and SIGNO N are
    // ignored, so the length stays 0 and the sign stays on.
    f.booCargar(Fila({{"FORMATO", "raro"}, {"FORMATO_GENERICO", "moneda"}, {"LONGITUD", "7"}, {"SIGNO", "N"}}));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Formatos");
    EXPECT_EQ(cajas.calls()[0].prompt, "Formato Genérico desconocido: 'MONEDA'");
    EXPECT_EQ(f.strFormato, "RARO");
    EXPECT_EQ(f.lngLongitud, 0);
    EXPECT_TRUE(f.booSigno);
  }
  {
    ScriptedResponder cajas;  // a column the row lacks: reported, its option keeps its value
    // Built by hand because the Fila helper would add the columns that have to be absent here.
    kelt_objects::Fila f;
    f.Add(std::string("CORTO"), "FORMATO");
    f.Add(std::string("NUMERO"), "FORMATO_GENERICO");
    f.Add(std::string("9"), "LONGITUD");
    ks::clsFormato formato;
    formato.booCargar(f);
    EXPECT_EQ(formato.lngLongitud, 9);
    EXPECT_TRUE(formato.booSigno);
    // There is one box for each absent column, so this number changes whenever NUMERO reads one
    // column more or less.
    EXPECT_EQ(cajas.calls().size(), 5u);  // SIGNO, SEPARADORES_MILES, PUNTO_COMA, MOSTRAR_CERO, DECIMALES
    for (const auto& c : cajas.calls()) EXPECT_EQ(c.title, "Cargar");
  }
}

}  // namespace
