// The column model: definition rows, type codes, widths, alignments, labels, keys, the SELECT
// the control builds, and the row reader.

#include "comun.h"

namespace {

using namespace prueba_lista;
using relva::clsControlLista;

// Codes are compared with regard to case, and a percentage is "PR" plus exactly one character:
// "PR2" and "PRX" pass, "PR", "PR12" and "pr2" do not. An amount is numeric as well, a percentage
// is not. Class 0 does not mean text: "BO", the empty code and the unrecognised ones have it too,
// with every predicate false.
TEST(TiposDeColumna, TheCodeDecidesThePredicatesTheClassAndTheAlignment) {
  struct Caso {
    const char* codigo;
    int clase;
    bool texto, numerico, importe, porcentaje, fecha;
  } casos[] = {
      {"TX", 0, true, false, false, false, false},   {"TXT", 0, true, false, false, false, false},
      {"STR", 0, true, false, false, false, false},  {"NE", 1, false, true, false, false, false},
      {"NUM", 1, false, true, false, false, false},  {"LNG", 1, false, true, false, false, false},
      {"CUR", 1, false, true, false, false, false},  {"ND", 1, false, true, false, false, false},
      {"NB", 1, false, true, false, false, false},   {"IM", 3, false, true, true, false, false},
      {"IMP", 3, false, true, true, false, false},   {"PR2", 4, false, false, false, true, false},
      {"PRX", 4, false, false, false, true, false},  {"PR", 0, false, false, false, false, false},
      {"PR12", 0, false, false, false, false, false}, {"pr2", 0, false, false, false, false, false},
      {"imp", 0, false, false, false, false, false}, {"FE", 2, false, false, false, false, true},
      {"BO", 0, false, false, false, false, false},  {"", 0, false, false, false, false, false},
  };
  for (const Caso& c : casos) {
    clsControlLista d;
    d.strTipoDato(c.codigo);
    EXPECT_EQ(d.Tipo(), c.clase) << c.codigo;
    EXPECT_EQ(d.booTexto(), c.texto) << c.codigo;
    EXPECT_EQ(d.booNumerico(), c.numerico) << c.codigo;
    EXPECT_EQ(d.booImporte(), c.importe) << c.codigo;
    EXPECT_EQ(d.booPorcentaje(), c.porcentaje) << c.codigo;
    EXPECT_EQ(d.booFecha(), c.fecha) << c.codigo;
  }
  ModeloLista m;
  // The alignment comes back as the grid's number in text form. Whatever is not exactly "I" or "D"
  // ends up centred, 4, and so does a lower-case "d".
  EXPECT_EQ(m.AlinearColumna("I"), "1");
  EXPECT_EQ(m.AlinearColumna("D"), "7");
  EXPECT_EQ(m.AlinearColumna("C"), "4");
  EXPECT_EQ(m.AlinearColumna("d"), "4");
  EXPECT_EQ(m.AlinearColumna("X"), "4");
}

// Three outcomes must stay apart: a missing or Null property reads as an actual 0 or empty text, a
// number held as text is converted, and text that is no number gives an empty optional, which does
// not compare equal to 0.
TEST(ValoresDeDefinicion, MissingAndNullReadAsEmptyOrZeroAndBadNumbersAreErrors) {
  clsControlLista d;
  relva::sys::Collection<relva::db::Value> fila;
  fila.Add(relva::db::Value(), "dgAncho");
  fila.Add(relva::db::Value("12"), "DGMAXLONG");
  fila.Add(relva::db::Value("abc"), "dgPosicion");
  fila.Add(relva::db::Value(1234.56789), "dgImporte");
  d.colPropiedades(std::move(fila));
  EXPECT_EQ(d.lngPropiedad("dgAncho"), 0);
  EXPECT_EQ(d.intPropiedad("dgMaxLong"), 12) << "keys ignore case";
  EXPECT_EQ(d.strPropiedad("dgNoEsta"), "");
  EXPECT_EQ(d.lngPropiedad("dgNoEsta"), 0);
  EXPECT_FALSE(d.intPropiedad("dgPosicion").has_value()) << "a value that is no number is an error";
  // Ticks are ten-thousandths: 1234.56789 makes 12345678.9, rounded to 12345679. Cutting off the
  // rest would give 12345678.
  EXPECT_EQ(d.curPropiedad("dgImporte")->Ticks(), 12345679);
  EXPECT_TRUE(d.booExiste("dgAncho"));
  EXPECT_FALSE(d.booTieneValor("dgAncho")) << "present but Null";
  EXPECT_FALSE(d.booExiste("dgNoEsta"));
}

// googletest builds a new fixture object for each test, so each one gets fresh databases, with
// five records in T, and an empty record of message boxes.
class Columnas : public ::testing::Test {
 protected:
  Bases b{5};
  Cajas cajas;
};

TEST_F(Columnas, ConfigurarListaLaysOutWidthsAlignmentsLabelsAndKeys) {
  ModeloLista m;
  // Laying the columns out needs the definitions alone; no data source is set in this test.
  m.BDRead(&b.defs);
  m.Idioma("E");
  m.ConfigurarLista("columnas");  // list names compare without regard to case
  ASSERT_TRUE(m.Definicion()) << cajas.Textos();
  const auto& def = *m.Definicion();
  ASSERT_EQ(def.Count(), 10u);
  // Ten definitions plus the hidden column 0, which holds the record number. Grid column n
  // therefore matches item n of Definicion, with no shift between the two.
  EXPECT_EQ(m.grdLista().Cols(), 11);
  EXPECT_EQ(m.grdSelec().Cols(), 11);
  EXPECT_EQ(m.grdLista().ColWidth(0), 0);
  EXPECT_EQ(m.grdSelec().ColWidth(0), 0);

  // Width 0 keeps the default alignment; -1 keeps the default width and adds nothing.
  EXPECT_EQ(m.ColWidth(1), 0);
  EXPECT_EQ(m.ColAlignment(1), 9);
  EXPECT_EQ(m.ColWidth(2), relva::kAnchoColumnaDefecto);
  // Eight widths for ten columns, 5700 in all: column 1 has width 0 and column 2 keeps the default
  // width, which is not counted in the total.
  EXPECT_EQ(m.lngAnchoTotal(), 900 + 800 + 800 + 800 + 700 + 500 + 600 + 600);
  // "d" is not "D": centred. "PR" alone and "PR12" are not percentages: no alignment set; the
  // lower-case "imp" is no amount either.
  EXPECT_EQ(m.ColAlignment(3), 4);
  EXPECT_EQ(m.ColAlignment(4), 9);
  EXPECT_EQ(m.ColAlignment(5), 9);
  EXPECT_EQ(m.ColAlignment(6), 9);
  EXPECT_EQ(m.ColAlignment(7), 9) << "a percentage gets no alignment of its own";
  EXPECT_EQ(m.ColAlignment(8), 1);
  EXPECT_EQ(m.ColAlignment(9), 4) << "dates are centred";
  // booTipo takes the data name of a column, not its number, and returns a kTipo constant. As
  // kTipoTexto is also the answer for an unknown name, it does not prove that the column exists.
  EXPECT_EQ(m.booTipo("C"), relva::kTipoImporte);
  EXPECT_EQ(m.booTipo("D"), relva::kTipoTexto);
  EXPECT_EQ(m.booTipo("F"), relva::kTipoTexto);
  EXPECT_EQ(m.booTipo("G"), relva::kTipoPorcentaje);
  EXPECT_EQ(m.booTipo("J"), relva::kTipoTexto);
  EXPECT_EQ(m.booTipo("Z"), relva::kTipoTexto) << "no such column";
  EXPECT_EQ(m.booTipo("c"), relva::kTipoTexto) << "booTipo compares with regard to case";

  // Labels in Basque, none without a Basque text; a row at position 0 is a header column.
  EXPECT_EQ(m.grdLista().TextMatrix(0, 1), "Ezkutua");
  // A missing Basque label stays empty; the Spanish one does not take its place.
  EXPECT_EQ(m.grdLista().TextMatrix(0, 9), "");
  EXPECT_TRUE((*def.Item(1))->booCabecera());
  EXPECT_FALSE((*def.Item(2))->booCabecera());
  EXPECT_EQ((*def.Item(2))->intMaxLong(), 0) << "a negative print length is none";
  EXPECT_EQ((*def.Item(3))->intIndex(), 3);
  // The key "x", in lower case, is a key; the blank data name has no key in Definicion.
  ASSERT_EQ(m.colClaves().Count(), 1u);
  EXPECT_EQ(*m.colClaves().Item(1), "G");
  EXPECT_TRUE(def.Exists("G"));
  // The column with the blank name still counts and can be reached by its number, 8, but not by a
  // key.
  EXPECT_EQ(def.KeyAt(8), nullptr);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();

  // A second configuration lays the list out again and appends the keys once more.
  m.ConfigurarLista("COLUMNAS");
  // The keys are not cleared between configurations, so the single key of the first call is now
  // there twice. Code that walks colClaves after a second call meets it again.
  EXPECT_EQ(m.colClaves().Count(), 2u);
}

TEST_F(Columnas, BuildsTheSelectFromTheColumnsAndTheirTablesOnce) {
  ModeloLista m;
  m.BDRead(&b.defs);
  m.BDWrite(&b.datos);
  m.FicheroINI(b.ini);
  m.ConfigurarLista("COLUMNAS");
  m.CargarDatos();  // the tables do not exist: the list ends disabled
  // The tables come in the order in which the columns first name them, each one once, although T12
  // and T1 alternate. The column with the blank name stays in its place as "T1." with nothing
  // after the dot.
  EXPECT_EQ(m.strSQLSelect(), "Select T12.A,T1.B,T12.C,T1.D,T1.E,T1.F,T1.G,T1.,T1.H,T1.J from T12,T1");
  // Only the row of labels is left. With no box shown, the state of the list is the sign that the
  // load failed.
  EXPECT_EQ(m.grdLista().Rows(), 1);
  EXPECT_TRUE(cajas.calls().empty()) << "loading shows no box of its own: " << cajas.Textos();
}

// The cases fail at different points: a repeated key while the collection is being filled, a table
// that does not exist, and no definitions database at all. Each must give two boxes, first the
// cause and then the name of the list.
TEST_F(Columnas, AFailedConfigurationSaysSoAndLeavesTheListAsItWas) {
  struct Caso {
    bool conBase;
    const char* tabla;
    const char* lista;
    const char* primeraCaja;
  } casos[] = {
      {true, "DefGListas", "REPETIDA", "Esta clave ya está asociada con un elemento de esta colección"},
      {true, "NoHay", "PRUEBA", "NoHay"},
      {false, "DefGListas", "PRUEBA", "Variable de objeto o bloque With no establecido"},
  };
  for (const Caso& c : casos) {
    // Hides the fixture's recorder, so that each case counts its own boxes from zero.
    Cajas cajas;
    ModeloLista m;
    m.ConfigurarLista("PRUEBA", "DefGListas");  // nothing: BDRead not set yet
    // Drops the boxes of the call above, so that the count of two covers only the configuration
    // under test.
    cajas.clear();
    if (c.conBase) m.BDRead(&b.defs);
    m.ConfigurarLista(c.lista, c.tabla);
    // ASSERT rather than EXPECT, because the lines below index both boxes.
    ASSERT_EQ(cajas.calls().size(), 2u) << c.lista << " " << cajas.Textos();
    EXPECT_NE(cajas.calls()[0].prompt.find(c.primeraCaja), std::string::npos) << cajas.calls()[0].prompt;
    EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKOnly);
    EXPECT_EQ(cajas.calls()[1].prompt, std::string("Error en la configuración de la lista: ") + c.lista);
    EXPECT_EQ(cajas.calls()[1].title, relva::forms::AppTitle());
    // No configuration has succeeded on this model, so the former state is no definition. A
    // collection left half filled by the repeated key would show up here.
    EXPECT_FALSE(m.Definicion()) << "Definicion keeps its former state";
  }
}

// A list name without rows is not an error: Definicion exists and is empty, whereas after a failed
// configuration there is none.
TEST_F(Columnas, AListWithoutRowsHasOnlyTheHiddenColumn) {
  ModeloLista m;
  m.BDRead(&b.defs);
  m.ConfigurarLista("NINGUNA");
  ASSERT_TRUE(m.Definicion());
  EXPECT_EQ(m.Definicion()->Count(), 0u);
  EXPECT_EQ(m.grdLista().Cols(), 1);
  EXPECT_EQ(m.grdLista().ColWidth(0), 0);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Columnas, HidingAColumnCanBlankItsCells) {
  auto m = Modelo(b);
  m->CargarDatos();
  m->OcultarColumna(2, true);
  EXPECT_EQ(m->ColWidth(2), 0);
  EXPECT_EQ(m->ColAlignment(2), 7);
  // A blanked cell holds one space, not an empty string, so a test for emptiness does not
  // recognise it. Row 0, the labels, is left out of the blanking.
  EXPECT_EQ(m->grdLista().TextMatrix(m->grdLista().fixedRows + 1, 2), " ");
  EXPECT_EQ(m->grdLista().TextMatrix(0, 2), "Nombre") << "the labels stay";
  // Hiding acts on the list grid only. The selection strip has widths of its own, so the two no
  // longer match in this column afterwards.
  EXPECT_NE(m->grdSelec().ColWidth(2), 0) << "the strip is left as it is";
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

}  // namespace
