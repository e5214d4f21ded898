// The object dictionary over a storage held in memory: loading, attribute queries, typed
// defaults, object records and their texts and field images.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "almacen_memoria.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva/forms/msgbox.h"

using namespace kelt_objects;
using relva::forms::ScriptedResponder;

namespace {

// The text must be a valid amount, because the result of Parse is dereferenced without a check.
Currency C(const char* t) { return *Currency::Parse(t); }

// Each test starts from a freshly loaded dictionary of two objects and an empty list of boxes.
// Tests that need other rows build their own storage, or copy s_, so that the fixture's rows stay
// as they are.
class Dictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    s_.objetos = {"PERCEPTOR", "OTROS"};
    // The rows differ in the attributes the tests look at. NIF has blanks around its type and is
    // the one mandatory property, FECHA alone has an alternative counter, and RARO has a memory
    // type that the dictionary does not know.
    s_.filas = {
        Propiedad("PERCEPTOR", "NIF", " str ", "TEXTO", "9", "1", "", "", "", "S"),
        Propiedad("PERCEPTOR", "NUMERO", "LNG", "ENTERO", "6", "2", "", "", "12.5"),
        Propiedad("PERCEPTOR", "BASERET", "CUR", "IMPORTE", "2", "3", "12", "", "1234.567"),
        Propiedad("PERCEPTOR", "PORCRET", "CUR", "PORCENTAJE", "2", "4", "13", "2", "12.5"),
        Propiedad("PERCEPTOR", "FECHA", "STR", "FECHA", "10", "5", "", "", "", "", "1"),
        Propiedad("PERCEPTOR", "RESIDENTE", "BOO", "LOGICO", "1", "6", "", "", "S"),
        Propiedad("PERCEPTOR", "CLAVE", "LNG", "CODIGO", "4", "7", "", "", "7"),
        Propiedad("PERCEPTOR", "RARO", "DAT", "TEXTO", "1", "0"),
        Propiedad("OTROS", "TOTAL", "CUR", "ENTERO_EDIT", "0", "8", "14", "", ""),
    };
    // A fatal failure in SetUp keeps the test body from running, so no test works on a half-loaded
    // dictionary.
    ASSERT_TRUE(g_.booCargarGestorObjetos(s_));
    cajas_.clear();
  }
  AlmacenMemoria s_;
  clsgestorObjetos g_;
  ScriptedResponder cajas_;
};

TEST_F(Dictionary, AttributeQueriesIgnoreCaseAndReportUnknownNames) {
  // The row holds " str ", so the type comes back trimmed and in capitals, and both names are
  // found whatever their case.
  EXPECT_EQ(g_.strTipoMemoria("perceptor", "nif"), "STR");
  EXPECT_EQ(g_.lngNumero("PERCEPTOR", "NIF"), 9);
  EXPECT_EQ(g_.lngPartida("PERCEPTOR", "BASERET"), 12);
  EXPECT_EQ(g_.intDecimales("PERCEPTOR", "PORCRET"), 2);
  // The language is trimmed and its case ignored, but it must be the single letter: "EUS" gives
  // the other description.
  EXPECT_EQ(g_.strDescripcion("PERCEPTOR", "NIF", " e "), "Eus NIF");
  EXPECT_EQ(g_.strDescripcion("PERCEPTOR", "NIF", "EUS"), "Des NIF");
  EXPECT_EQ(g_.Objetos().Item("PERCEPTOR")->strPropiedad(1), "NIF");
  EXPECT_TRUE(cajas_.calls().empty());
  // Positions start at 1, so 0 is out of range: it gives an empty text and a box.
  EXPECT_EQ(g_.Objetos().Item("PERCEPTOR")->strPropiedad(0), "");
  EXPECT_EQ(g_.lngNumero("NADIE", "NIF"), 0);
  EXPECT_EQ(g_.strTipoDato("NADIE", "NIF"), "");
  // One box for each of the three failed queries, in the order of the calls.
  ASSERT_EQ(cajas_.calls().size(), 3u);
  EXPECT_EQ(cajas_.calls()[0].title, "Propiedad");
  EXPECT_EQ(cajas_.calls()[1].title, "Numero");
  EXPECT_EQ(cajas_.calls()[2].title, "Partida");
  std::string o, p;
  // The search by partida number covers the whole dictionary and hands back both names through o
  // and p: 14 belongs to TOTAL in OTROS.
  EXPECT_TRUE(g_.booObtenerObjetoyPropiedadPorPartida(14, o, p));
  EXPECT_EQ(o + "." + p, "OTROS.TOTAL");
  // Six of the nine properties have no partida, and this must not make 0 a known number.
  EXPECT_FALSE(g_.booExisteNumeroPartida(0));
}

TEST_F(Dictionary, LoadFailures) {
  // Each case breaks one rule and is recognized by the title of its box. A partida number may
  // appear once in the whole dictionary, even across objects; names that differ only in case are
  // duplicates; and a property needs an object that was listed.
  struct Caso {
    std::vector<std::string> objetos;
    std::vector<std::vector<std::string>> filas;
    const char* titulo;
  } casos[] = {
      {{"A", "B"}, {Propiedad("A", "X", "LNG", "ENTERO", "1", "0", "12"), Propiedad("B", "Y", "LNG", "ENTERO", "1", "0", "12")}, "Agregar Indice"},
      {{"A", "a"}, {}, "Crear Definicion Objeto"},
      {{"A"}, {Propiedad("B", "Y", "LNG", "ENTERO")}, "Cargar Gestor Objetos"},
      {{"A"}, {Propiedad("A", "X", "LNG", "ENTERO"), Propiedad("A", "x", "LNG", "ENTERO")}, "Cargar Propiedad"},
  };
  // A new storage and a new dictionary for each case keep one failed load from affecting the next.
  for (auto& c : casos) {
    AlmacenMemoria s;
    s.objetos = c.objetos;
    s.filas = c.filas;
    clsgestorObjetos g;
    cajas_.clear();
    EXPECT_FALSE(g.booCargarGestorObjetos(s)) << c.titulo;
    ASSERT_EQ(cajas_.calls().size(), 1u) << c.titulo;
    EXPECT_EQ(cajas_.calls()[0].title, c.titulo);
    if (std::string(c.titulo) == "Agregar Indice") {
      EXPECT_EQ(cajas_.calls()[0].prompt, "Hay dos propiedades con el mismo número de partida '12'");
    }
  }
  // An empty storage is a valid, empty dictionary. A storage that fails makes the load fail too,
  // but without a box.
  AlmacenMemoria vacia, falla;
  falla.fallar = true;
  clsgestorObjetos g1, g2;
  cajas_.clear();
  EXPECT_TRUE(g1.booCargarGestorObjetos(vacia));
  EXPECT_FALSE(g2.booCargarGestorObjetos(falla));
  EXPECT_TRUE(cajas_.calls().empty());
}

TEST_F(Dictionary, NewRecordsHoldTypedDefaultsInOrder) {
  ValoresObjeto r;
  // This old entry shows that creating a record empties it first; it must be gone at the end.
  r.Add(Variant("old"), "OTRA");
  // The unknown type of RARO raises a box but does not fail the creation. The property is left
  // out, so seven of the eight remain.
  EXPECT_TRUE(g_.booCrearObjeto("PERCEPTOR", r));
  ASSERT_EQ(cajas_.calls().size(), 1u);
  EXPECT_EQ(cajas_.calls()[0].prompt, "Propiedad de tipo desconocido 'DAT'");
  ASSERT_EQ(r.Count(), 7u);
  EXPECT_EQ(*r.KeyAt(1), "NIF");
  EXPECT_EQ(*r.Item("NUMERO")->Get<std::int32_t>(), 12);  // 12.5 to even
  EXPECT_EQ(*r.Item("BASERET")->Get<Currency>(), C("1235"));  // no decimals given
  // PORCRET has two decimals, so its default 12.5 is kept without rounding.
  EXPECT_EQ(*r.Item("PORCRET")->Get<Currency>(), C("12.5"));
  EXPECT_TRUE(*r.Item("RESIDENTE")->Get<bool>());
  EXPECT_FALSE(r.Exists("OTRA"));
}

TEST_F(Dictionary, ValuesMoveOnlyThroughHoldersOfTheirType) {
  ValoresObjeto r;
  g_.booCrearObjeto("PERCEPTOR", r);
  // Creating the record raised the box about type 'DAT'; it is cleared so that the count below
  // covers only the refusals.
  cajas_.clear();
  // The starting text shows whether a refused read touches the caller's variable.
  std::string texto = "sin tocar";
  EXPECT_FALSE(g_.RecuperarValor("PERCEPTOR", "NUMERO", texto, r));
  EXPECT_EQ(texto, "sin tocar");
  EXPECT_FALSE(g_.AsignarValor("PERCEPTOR", "NUMERO", Variant(C("1")), r));
  EXPECT_FALSE(g_.AsignarValor("PERCEPTOR", "NADA", "x", r));
  // The refused read gives one box, and the two refused assignments give three between them.
  ASSERT_EQ(cajas_.calls().size(), 4u);
  EXPECT_EQ(cajas_.calls()[0].prompt,
            "Intenta recuperar la propiedad 'NUMERO' del objeto 'PERCEPTOR' una variable que no es del tipo 'LNG'");
  EXPECT_EQ(cajas_.calls()[1].title, "Asignar Valor");
  // The refused assignment left the default in place.
  EXPECT_EQ(*r.Item("NUMERO")->Get<std::int32_t>(), 12);
  // A write takes the old entry out and adds the new one at the end, under the spelling the caller
  // used.
  EXPECT_TRUE(g_.AsignarValor("PERCEPTOR", "nif", "  ", r));
  EXPECT_EQ(*r.KeyAt(r.Count()), "nif");  // moved to the end
  // A text of blanks counts as empty, and because NIF is mandatory it is also an error. RESIDENTE
  // holds a boolean and is not empty.
  EXPECT_TRUE(g_.booVacio("PERCEPTOR", "NIF", r));
  EXPECT_TRUE(g_.booErrorDatoObligatorio("PERCEPTOR", "NIF", r));
  EXPECT_FALSE(g_.booVacio("PERCEPTOR", "RESIDENTE", r));
  // The variable starts with another text to show that it is overwritten: "K_" followed by the
  // counter of CLAVE, 7.
  std::string clave = "igual";
  EXPECT_TRUE(g_.booContador("PERCEPTOR", "CLAVE", r, clave));
  EXPECT_EQ(clave, "K_7");

  // A copy is independent and in property order; an object set refuses a second copy.
  colObjetos origen, destino;
  origen.Add(r, "PERCEPTOR");
  EXPECT_TRUE(g_.booAgregarObjeto_Col("PERCEPTOR", origen, destino));
  // NIF was last in r after the write above, yet it comes first in the copy, under the
  // dictionary's spelling.
  EXPECT_EQ(*destino.Item("PERCEPTOR")->KeyAt(1), "NIF");
  cajas_.clear();
  EXPECT_FALSE(g_.booAgregarObjeto_Col("PERCEPTOR", origen, destino));
  EXPECT_EQ(cajas_.calls().size(), 4u);  // the copy's two unknown-type boxes, then two "Agregar Objeto"
}

TEST_F(Dictionary, TextsAndFieldImages) {
  ValoresObjeto r;
  g_.booCrearObjeto("PERCEPTOR", r);
  g_.AsignarValor("PERCEPTOR", "BASERET", Variant(C("-1234.5")), r);
  g_.AsignarValor("PERCEPTOR", "FECHA", "5/3/2005", r);
  const clsDefinicionObjeto& d = *g_.Definicion("PERCEPTOR");
  // The screen text has thousands separators and a decimal comma, while the file text has a plain
  // decimal point. Both show two places although BASERET states no decimals.
  EXPECT_EQ(d.strValorPAN("BASERET", r, "C"), "-1.234,50");
  EXPECT_EQ(d.strValorFIC("BASERET", r), "-1234.50");
  EXPECT_EQ(d.strValorPAN("PORCRET", r, "C"), "12,50");
  // With language "E" the date starts with the year; the file form below drops the separators.
  EXPECT_EQ(d.strValorPAN("FECHA", r, "E"), "2005-03-05");
  EXPECT_EQ(d.strValorFIC("FECHA", r), "20050305");
  // On screen the code is padded to its four digits, but the file text keeps the bare number.
  EXPECT_EQ(d.strValorPAN("CLAVE", r, "C"), "0007");
  EXPECT_EQ(d.strValorFIC("CLAVE", r), "7");
  EXPECT_EQ(d.strValorPAN("RESIDENTE", r, "C"), "X");
  bool renta = false;
  // The text for the partidas table has no decimal point, so -1234.50 becomes -123450 and 12.50
  // becomes 1250.
  EXPECT_EQ(d.strValorTablaPartidas("BASERET", r, renta), "-123450");
  EXPECT_EQ(d.strValorTablaPartidas("PORCRET", r, renta), "1250");

  MAC mac;
  // The image is keyed by "K_" and the property's counter: K_3 is BASERET and K_2 is NUMERO.
  EXPECT_TRUE(g_.booObtenerMAC_FIC(r, "PERCEPTOR", mac));
  EXPECT_EQ(mac.Count(), 7u);
  EXPECT_EQ(*mac.Item("K_3"), "-1234.50");
  EXPECT_EQ(*mac.Item("K_2"), "12");
  MAC alt;
  // The last argument switches to the alternative counters. Only FECHA has one, so a single entry
  // comes out, under K_1.
  EXPECT_TRUE(g_.booObtenerMAC_IMP(r, "PERCEPTOR", alt, true));
  ASSERT_EQ(alt.Count(), 1u);
  EXPECT_EQ(*alt.Item("K_1"), "05-03-2005");
  cajas_.clear();
  // The seven keys are already in the image, so each one is refused with its own box and the
  // earlier values stay. A caller who wants a new image must pass an empty one.
  EXPECT_FALSE(g_.booObtenerMAC_FIC(r, "PERCEPTOR", mac));  // the image is not emptied
  EXPECT_EQ(cajas_.calls().size(), 7u);
  EXPECT_EQ(*mac.Item("K_3"), "-1234.50");

  TablaPartidas tabla;
  EXPECT_TRUE(g_.booObtenerTablaPartidas(r, "PERCEPTOR", tabla));
  // BASERET and PORCRET are the two properties of PERCEPTOR with a partida, 12 and 13, and the
  // number forms the key.
  ASSERT_EQ(tabla.Count(), 2u);
  EXPECT_EQ(tabla.Item("K_12")->VALOR, "-123450");
}

TEST_F(Dictionary, RecordDump) {
  // mkdtemp writes the final name over the six X's, so the template must be a writable string;
  // from then on tmpl names the new folder.
  std::string tmpl = (std::filesystem::temp_directory_path() / "relva-dump-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  ValoresObjeto r;
  g_.booCrearObjeto("OTROS", r);
  g_.AsignarValor("OTROS", "TOTAL", Variant(C("12.5")), r);
  g_.MostrarValoresObjeto(tmpl, r, "OTROS");
  // Binary mode keeps the CR LF of the file as written, so the exact comparison below can see it.
  std::ifstream f(tmpl + "/QRM_OTROS.TXT", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  // The dump writes the amount as it is, without padding it to two decimals.
  EXPECT_EQ(s.str(), "TOTAL=12,5\r\n");
  cajas_.clear();
  // A folder that does not exist is passed over without a box.
  g_.MostrarValoresObjeto(tmpl + "/no/existe", r, "OTROS");
  EXPECT_TRUE(cajas_.calls().empty());
  std::filesystem::remove_all(tmpl);
}

}  // namespace

// A caller's memory of a property (a Ranura) must never read or write other than the plain
// road does, whatever happened to the record or the dictionary since it was last used: each
// case uses the property once on a fresh record (through the memory, or plainly), changes
// something, then uses it again, and the two roads must agree on the answer, the value, the
// record and the boxes.
TEST_F(Dictionary, RememberedPropertiesGiveWhatThePlainRoadGives) {
  // What a case may change between the first use and the second: the dictionary, the record, or
  // the names asked for afterwards.
  struct Estado {
    clsgestorObjetos g;
    ValoresObjeto r;
    Ranura m;
    std::string objeto = "PERCEPTOR", propiedad = "NIF";
  };
  struct Caso {
    const char* nombre;
    std::function<void(Estado&, AlmacenMemoria&)> cambio;
  };
  // The names are also the keys of the results in plano, so they must be unique and match the
  // texts looked up at the end.
  const std::vector<Caso> casos = {
      {"nothing changed", [](Estado&, AlmacenMemoria&) {}},
      {"property removed", [](Estado& e, AlmacenMemoria&) { e.r.Remove("NIF"); }},
      {"value blanked", [](Estado& e, AlmacenMemoria&) {
         e.g.AsignarValor("PERCEPTOR", "NIF", Variant(std::string("   ")), e.r);
       }},
      {"property renamed", [](Estado& e, AlmacenMemoria&) {
         // The value is copied out before Remove, because Item answers a pointer to the entry that
         // is about to go.
         Variant v = *e.r.Item("NIF");
         e.r.Remove("NIF");
         e.r.Add(v, "NIFX");
       }},
      {"key spelled in another case", [](Estado& e, AlmacenMemoria&) {
         Variant v = *e.r.Item("NIF");
         e.r.Remove("NIF");
         e.r.Add(v, "nif");
       }},
      {"moved by an insertion before it", [](Estado& e, AlmacenMemoria&) {
         e.r.Remove("NUMERO");
         e.r.AddBefore(Variant(std::int32_t{5}), "NUMERO", relva::sys::CollectionRef(std::size_t{1}));
       }},
      {"moved by many other writes", [](Estado& e, AlmacenMemoria&) {
         // Eighty writes alternate between two properties and keep changing the order of the
         // record, while NIF itself is not touched.
         for (std::int32_t i = 0; i < 40; ++i) {
           e.g.AsignarValor("PERCEPTOR", "NUMERO", Variant(i), e.r);
           e.g.AsignarValor("PERCEPTOR", "CLAVE", Variant(i), e.r);
         }
       }},
      {"record rebuilt in another order", [](Estado& e, AlmacenMemoria&) {
         ValoresObjeto otro;
         // Positions start at 1, so the loop stops when i reaches 0, before the unsigned index
         // could wrap.
         for (std::size_t i = e.r.Count(); i >= 1; --i) otro.Add(*e.r.Item(i), *e.r.KeyAt(i));
         e.r = otro;
       }},
      {"another object's record", [](Estado& e, AlmacenMemoria&) { e.g.booCrearObjeto("OTROS", e.r); }},
      {"another property asked", [](Estado& e, AlmacenMemoria&) { e.propiedad = "FECHA"; }},
      {"a property of another type asked", [](Estado& e, AlmacenMemoria&) { e.propiedad = "NUMERO"; }},
      {"an unknown property asked", [](Estado& e, AlmacenMemoria&) { e.propiedad = "NADA"; }},
      {"another object asked", [](Estado& e, AlmacenMemoria&) { e.objeto = "OTROS"; }},
      {"the property spelled in another case", [](Estado& e, AlmacenMemoria&) { e.propiedad = "nif"; }},
      {"the dictionary replaced by a copy of itself", [](Estado& e, AlmacenMemoria&) {
         const clsgestorObjetos copia = e.g;
         e.g = copia;  // the definitions the memory saw are gone
       }},
      {"the dictionary reloaded with another type", [](Estado& e, AlmacenMemoria& s) {
         // Position 5 of a row is the memory type and the first row is NIF. The storage is the
         // run's own copy, so the fixture's rows are not altered.
         s.filas[0][5] = "LNG";
         clsgestorObjetos nuevo;
         ASSERT_TRUE(nuevo.booCargarGestorObjetos(s));
         e.g = nuevo;
       }},
  };
  // The prefix keeps values of different types apart, such as the text "1" (S:1) and the number 1
  // (L:1). Amounts are written in ticks, so no rounding can hide a difference.
  auto texto = [](const Variant& v) -> std::string {
    if (const auto* s = v.Get<std::string>()) return "S:" + *s;
    if (const auto* l = v.Get<std::int32_t>()) return "L:" + std::to_string(*l);
    if (const auto* c = v.Get<Currency>()) return "C:" + std::to_string(c->Ticks());
    if (const auto* b = v.Get<bool>()) return std::string("B:") + (*b ? "1" : "0");
    return "?";
  };
  // Keys are written in record order and in their own spelling, so a property that moved or
  // changed case shows up as a difference.
  auto registro = [&](const ValoresObjeto& r) {
    std::string t;
    for (std::size_t i = 1; i <= r.Count(); ++i) t += *r.KeyAt(i) + "=" + texto(*r.Item(i)) + ";";
    return t;
  };
  // What a read, then a write, of the property give on the changed record.
  auto correr = [&](const Caso& c, bool conMemoria) {
    // A copy, because a case may edit the rows before it reloads the dictionary.
    AlmacenMemoria s = s_;
    Estado e;
    EXPECT_TRUE(e.g.booCargarGestorObjetos(s));
    e.g.booCrearObjeto("PERCEPTOR", e.r);
    // Set up after the record is created, so the box about type 'DAT' is not in its list.
    ScriptedResponder cajas;
    std::string v;
    // The first write and read go by the chosen road, so with conMemoria the memory has already
    // served NIF when the change comes.
    if (conMemoria) {
      EXPECT_TRUE(e.g.AsignarValor("PERCEPTOR", "NIF", Variant(std::string("11111111H")), e.r, e.m));
      EXPECT_TRUE(e.g.RecuperarValor("PERCEPTOR", "NIF", v, e.r, e.m));
    } else {
      EXPECT_TRUE(e.g.AsignarValor("PERCEPTOR", "NIF", Variant(std::string("11111111H")), e.r));
      EXPECT_TRUE(e.g.RecuperarValor("PERCEPTOR", "NIF", v, e.r));
    }
    EXPECT_EQ(v, "11111111H");
    c.cambio(e, s);
    // The mandatory check has to come before the write below, which would fill a blank value and
    // hide the error.
    const bool falta = conMemoria ? e.g.booErrorDatoObligatorio(e.objeto, e.propiedad, e.r, e.m)
                                  : e.g.booErrorDatoObligatorio(e.objeto, e.propiedad, e.r);
    // Both holders start with a recognizable value, so the result also tells whether a failed read
    // changed them.
    std::string leido = "sin leer";
    bool lee = conMemoria ? e.g.RecuperarValor(e.objeto, e.propiedad, leido, e.r, e.m)
                          : e.g.RecuperarValor(e.objeto, e.propiedad, leido, e.r);
    // An integer holder is tried as well: it is the wrong type for NIF but the right one for
    // NUMERO, where the text holder is refused.
    std::int32_t entero = -1;
    bool leeEntero = conMemoria ? e.g.RecuperarValor(e.objeto, e.propiedad, entero, e.r, e.m)
                                : e.g.RecuperarValor(e.objeto, e.propiedad, entero, e.r);
    Variant nuevo(std::string("22222222J"));
    bool escribe = conMemoria ? e.g.AsignarValor(e.objeto, e.propiedad, nuevo, e.r, e.m)
                              : e.g.AsignarValor(e.objeto, e.propiedad, nuevo, e.r);
    // The outcome becomes one text, with the boxes added in order, so a single comparison covers
    // answers, values, record and messages.
    std::string resultado = std::string(lee ? "read " : "no read ") + leido + (leeEntero ? " int " : " no int ") +
                            std::to_string(entero) + (escribe ? " written " : " not written ") + registro(e.r) +
                            (falta ? " mandatory missing" : " mandatory given");
    for (const auto& b : cajas.calls()) resultado += " [" + b.title + ": " + b.prompt + "]";
    return resultado;
  };
  std::map<std::string, std::string> plano;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each road starts from its own fresh state, so the plain run leaves nothing behind for the
    // other.
    const std::string p = correr(c, false), m = correr(c, true);
    EXPECT_EQ(m, p);
    plano[c.nombre] = p;
  }
  // What the rules say of some of the cases, on either road.
  EXPECT_EQ(plano["nothing changed"].rfind("read 11111111H no int -1 written ", 0), 0u) << plano["nothing changed"];
  EXPECT_NE(plano["nothing changed"].find("NIF=S:22222222J;"), std::string::npos);
  // A write does not bring back a property that is missing from the record: it is refused, just as
  // the reads are.
  EXPECT_EQ(plano["property removed"].rfind("no read sin leer no int -1 not written ", 0), 0u);
  EXPECT_NE(plano["property removed"].find("[Recuperar Valor: "), std::string::npos);
  // NIF is mandatory: only blanks count as missing; FECHA is not mandatory.
  EXPECT_NE(plano["nothing changed"].find(" mandatory given"), std::string::npos);
  EXPECT_NE(plano["value blanked"].find(" mandatory missing"), std::string::npos) << plano["value blanked"];
  EXPECT_NE(plano["another property asked"].find(" mandatory given"), std::string::npos);
  EXPECT_EQ(plano["key spelled in another case"].rfind("read 11111111H", 0), 0u);
  // The write replaces the key "nif" with the spelling the caller used, "NIF".
  EXPECT_NE(plano["key spelled in another case"].find("NIF=S:22222222J;"), std::string::npos);
  // Now a whole number: the text holder is refused, and the record's old text is no number.
  EXPECT_EQ(plano["the dictionary reloaded with another type"].rfind("no read sin leer no int -1 not written ", 0), 0u)
      << plano["the dictionary reloaded with another type"];
  EXPECT_NE(plano["the dictionary reloaded with another type"].find("del tipo 'LNG'"), std::string::npos);
  // The record now holds the properties of OTROS, so NIF is not there to read.
  EXPECT_EQ(plano["another object's record"].rfind("no read", 0), 0u);
  EXPECT_EQ(plano["the dictionary replaced by a copy of itself"], plano["nothing changed"]);
}

// What was worked out from one dictionary's definitions never holds for another, a copy included.
TEST_F(Dictionary, EveryCopyIsAnotherGeneration) {
  const clsgestorObjetos copia = g_;
  clsgestorObjetos otra;
  otra = g_;
  clsgestorObjetos origen = g_;
  // The number is read before the move, while origen still holds its dictionary.
  const std::uint64_t antes = origen.lngGeneracion();
  const clsgestorObjetos movida = std::move(origen);
  const std::set<std::uint64_t> vistas = {g_.lngGeneracion(), copia.lngGeneracion(), otra.lngGeneracion(), antes,
                                          movida.lngGeneracion()};
  // The set drops repeats, so five entries mean five different numbers: copy construction,
  // assignment and a move each give a new one.
  EXPECT_EQ(vistas.size(), 5u);
}
