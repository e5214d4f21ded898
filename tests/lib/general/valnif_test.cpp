/*
 * Checks clsValNIF, which normalises a Spanish tax number, decides whether it belongs to a natural
 * person or an entity, computes the expected control character and compares it with the one typed.
 * One table covers text, verdict, kind, error and control characters; a second covers the finer
 * category getters. The setter used matters, because it limits which kinds are accepted. The
 * remaining tests follow one object through several calls, where the held text, the unknown mode
 * and the earlier result influence the next answer.
 */
#include "kestro_general/valnif.h"

#include <gtest/gtest.h>

#include <functional>

#include "relva/forms/msgbox.h"

using kestro_general::clsValNIF;

namespace {

// Chooses the setter under test. It changes results: W1234567L is a natural person through Ambos,
// while W1234567D is an entity through Cif.
enum Setter { Ambos, Nif, Cif };

// A wrong control character is not an error: 12345678A expects correcto false, pf true, error 0
// and letra Z, the letter it should have had. A nonzero error means that the text could not be
// read as a number of the accepted kind, and then both kinds are false and both control fields
// empty.
struct Caso {
  const char* entrada;
  Setter setter;
  bool autoFormato;
  const char* valor;  // strValor afterwards
  bool correcto;
  bool pf;
  bool pj;
  int error;
  const char* letra;
  const char* digito;
};

// The same text can fail differently by route: 1234A678Z gives error 3 through strValor and 5
// through strValorNIF. An entity number such as A12345674 is refused by strValorNIF with error 4.
void Asignar(clsValNIF& v, Setter s, const char* t) {
  if (s == Ambos) v.strValor(t);
  else if (s == Nif) v.strValorNIF(t);
  else v.strValorCIF(t);
}

class NifTabla : public ::testing::TestWithParam<Caso> {};

TEST_P(NifTabla, Resultado) {
  relva::forms::ScriptedResponder boxes;
  const Caso& c = GetParam();
  clsValNIF v;
  // Set before the text, so that the padding applies when the setter normalises it.
  v.booAutoFormato(c.autoFormato);
  Asignar(v, c.setter, c.entrada);
  EXPECT_EQ(v.strValor(), c.valor);
  EXPECT_EQ(v.booVal_Correcto(), c.correcto);
  EXPECT_EQ(v.booPF(), c.pf);
  EXPECT_EQ(v.booPJ(), c.pj);
  EXPECT_EQ(v.intError(), c.error);
  EXPECT_EQ(v.strLetra_Control(), c.letra);
  EXPECT_EQ(v.strDigito_Control(), c.digito);
  // Bad input must be reported through intError alone; a message box here would mean that the
  // analysis itself had failed.
  EXPECT_TRUE(boxes.calls().empty());
}

// For persons the letter comes from the number modulo 23: 12345678 leaves 14, which is Z, and
// 1234567 behind an X leaves 19, which is L. For entities take 1234567: the even places add up to
// 2+4+6=12, the odd ones doubled with their digits summed to 2+6+1+5=14. The total 26 needs 4 to
// reach the next ten, hence digit 4 or letter D. Padding goes between a leading letter and the
// digits, so b7654321 becomes B07654321, whose control digit is 0 and not the 1 it carries.
INSTANTIATE_TEST_SUITE_P(
    Nif, NifTabla,
    ::testing::Values(
        // Natural persons.
        Caso{"12345678Z", Ambos, false, "12345678Z", true, true, false, 0, "Z", ""},
        Caso{"12345678A", Ambos, false, "12345678A", false, true, false, 0, "Z", ""},
        Caso{"00000000T", Ambos, false, "00000000T", true, true, false, 0, "T", ""},
        Caso{"99999999R", Ambos, false, "99999999R", true, true, false, 0, "R", ""},
        Caso{"45678912S", Ambos, false, "45678912S", true, true, false, 0, "S", ""},
        Caso{"123456789", Ambos, false, "123456789", false, true, false, 0, "Z", ""},
        // The number 1 gets its letter like any other.
        Caso{"00000001R", Ambos, false, "00000001R", true, true, false, 0, "R", ""},
        Caso{"X0000001R", Ambos, false, "X0000001R", true, true, false, 0, "R", ""},
        // NIE and the other letters before 7 digits.
        Caso{"X1234567L", Ambos, false, "X1234567L", true, true, false, 0, "L", ""},
        Caso{"K1234567L", Ambos, false, "K1234567L", true, true, false, 0, "L", ""},
        Caso{"L1234567L", Ambos, false, "L1234567L", true, true, false, 0, "L", ""},
        Caso{"M1234567L", Ambos, false, "M1234567L", true, true, false, 0, "L", ""},
        Caso{"T1234567L", Ambos, false, "T1234567L", true, true, false, 0, "L", ""},
        Caso{"W1234567L", Ambos, false, "W1234567L", true, true, false, 0, "L", ""},
        Caso{"X7654321J", Ambos, false, "X7654321J", true, true, false, 0, "J", ""},
        Caso{"X1234567M", Ambos, false, "X1234567M", false, true, false, 0, "L", ""},
        // Entities: digit or letter, except P, Q, S and N, which need the letter.
        Caso{"A12345674", Ambos, false, "A12345674", true, false, true, 0, "D", "4"},
        Caso{"A1234567D", Ambos, false, "A1234567D", true, false, true, 0, "D", "4"},
        Caso{"B12345675", Ambos, false, "B12345675", false, false, true, 0, "D", "4"},
        Caso{"B76543214", Ambos, false, "B76543214", true, false, true, 0, "D", "4"},
        Caso{"G00000000", Ambos, false, "G00000000", true, false, true, 0, "J", "0"},
        Caso{"H9999999G", Ambos, false, "H9999999G", true, false, true, 0, "G", "7"},
        Caso{"F58818501", Ambos, false, "F58818501", true, false, true, 0, "A", "1"},
        Caso{"P1234567D", Ambos, false, "P1234567D", true, false, true, 0, "D", "4"},
        Caso{"P12345674", Ambos, false, "P12345674", false, false, true, 0, "D", "4"},
        Caso{"Q1234567D", Ambos, false, "Q1234567D", true, false, true, 0, "D", "4"},
        Caso{"Q12345674", Ambos, false, "Q12345674", false, false, true, 0, "D", "4"},
        Caso{"S1234567D", Ambos, false, "S1234567D", true, false, true, 0, "D", "4"},
        Caso{"S12345674", Ambos, false, "S12345674", false, false, true, 0, "D", "4"},
        Caso{"N1234567D", Ambos, false, "N1234567D", true, false, true, 0, "D", ""},
        Caso{"N12345674", Ambos, false, "N12345674", false, false, true, 0, "D", ""},
        Caso{"W1234567D", Cif, false, "W1234567D", true, false, true, 0, "D", "4"},
        // Errors.
        Caso{"Y1234567X", Ambos, false, "Y1234567X", false, false, false, 4, "", ""},
        Caso{"R1234567J", Ambos, false, "R1234567J", false, false, false, 4, "", ""},
        Caso{"J1234567D", Ambos, false, "J1234567D", false, false, false, 4, "", ""},
        Caso{"U1234567D", Ambos, false, "U1234567D", false, false, false, 4, "", ""},
        Caso{"V1234567D", Ambos, false, "V1234567D", false, false, false, 4, "", ""},
        Caso{"Z1234567D", Ambos, false, "Z1234567D", false, false, false, 4, "", ""},
        Caso{"1234A678Z", Ambos, false, "1234A678Z", false, false, false, 3, "", ""},
        Caso{"1234A678Z", Nif, false, "1234A678Z", false, false, false, 5, "", ""},
        Caso{"X12A4567L", Ambos, false, "X12A4567L", false, false, false, 4, "", ""},
        Caso{"A12B45674", Ambos, false, "A12B45674", false, false, false, 5, "", ""},
        Caso{"12345678Z", Cif, false, "12345678Z", false, false, false, 3, "", ""},
        Caso{"A12345674", Nif, false, "A12345674", false, false, false, 4, "", ""},
        Caso{"123456789Z", Ambos, false, "123456789Z", false, false, false, 1, "", ""},
        Caso{"1234567Z", Ambos, false, "1234567Z", false, false, false, 2, "", ""},
        Caso{"ÑX1234567", Ambos, false, "ÑX1234567", false, false, false, 4, "", ""},
        Caso{"", Ambos, false, "", false, false, false, 0, "", ""},
        Caso{"   ", Ambos, true, "", false, false, false, 0, "", ""},
        // Trimming, upper case and zero padding.
        Caso{"  12345678z ", Ambos, false, "12345678Z", true, true, false, 0, "Z", ""},
        Caso{"1234567", Ambos, true, "01234567", false, false, false, 2, "", ""},
        Caso{"1234Z", Ambos, true, "00001234Z", false, true, false, 0, "S", ""},
        Caso{"1234s", Ambos, true, "00001234S", true, true, false, 0, "S", ""},
        Caso{"x123l", Ambos, true, "X0000123L", false, true, false, 0, "P", ""},
        Caso{"x1l", Ambos, true, "X0000001L", false, true, false, 0, "R", ""},
        Caso{"x1r", Ambos, true, "X0000001R", true, true, false, 0, "R", ""},
        Caso{"a1234567d", Ambos, true, "A1234567D", true, false, true, 0, "D", "4"},
        Caso{"b7654321", Ambos, true, "B07654321", false, false, true, 0, "J", "0"},
        Caso{"12345678Z", Ambos, true, "12345678Z", true, true, false, 0, "Z", ""},
        Caso{"1234Z", Ambos, false, "1234Z", false, false, false, 2, "", ""}));

// The getter is a pointer to member, so a row can name the one category that must answer true.
struct Categoria {
  const char* nif;
  Setter setter;
  bool (clsValNIF::*getter)() const;
};

class NifCategoria : public ::testing::TestWithParam<Categoria> {};

// booPJOrganismoEstatalLocal is left out on purpose of the rule tested below: it is true together
// with another getter and would break the check that a single category holds. A new exclusive
// category getter belongs in this list, or the tests will not notice when it answers true beside
// another.
const std::vector<bool (clsValNIF::*)() const> kTodas = {
    &clsValNIF::booPFNormal, &clsValNIF::booPFMenorDeEdad, &clsValNIF::booPFResidenteEnExtranjero,
    &clsValNIF::booPFExtranjeroConNie, &clsValNIF::booPFExtranjeroConNieNoResidente,
    &clsValNIF::booPFExtranjeroSinNie, &clsValNIF::booPFProvisionalQrm,
    &clsValNIF::booPJSociedadAnonima, &clsValNIF::booPJSociedadLimitada,
    &clsValNIF::booPJSociedadColectiva, &clsValNIF::booPJSociedadComanditaria,
    &clsValNIF::booPJComunidadDeBienes, &clsValNIF::booPJSociedadCooperativa,
    &clsValNIF::booPJAsociacion, &clsValNIF::booPJComunidadDePropietarios,
    &clsValNIF::booPJEntidadNoResidente, &clsValNIF::booPJCorporacionLocal,
    &clsValNIF::booPJOrganismoAutonomo, &clsValNIF::booPJOrganoDeLaAdministracion,
    &clsValNIF::booPJProvisionalQrm};

// Walks the whole list, so a getter that answers true for a foreign category fails as surely as
// one that stays false for its own.
TEST_P(NifCategoria, OnlyItsOwnCategory) {
  const Categoria& c = GetParam();
  clsValNIF v;
  Asignar(v, c.setter, c.nif);
  for (auto g : kTodas) EXPECT_EQ((v.*g)(), g == c.getter) << c.nif;
  // The group getter must be true for exactly three categories, those of the letters P, Q and S;
  // for A12345674, for instance, it must be false.
  bool estatal = c.getter == &clsValNIF::booPJCorporacionLocal ||
                 c.getter == &clsValNIF::booPJOrganismoAutonomo ||
                 c.getter == &clsValNIF::booPJOrganoDeLaAdministracion;
  EXPECT_EQ(v.booPJOrganismoEstatalLocal(), estatal);
}

// The W rows differ in setter as well as in control letter: 1234567 gives L by the rule for
// persons and D by the rule for entities.
INSTANTIATE_TEST_SUITE_P(
    Nif, NifCategoria,
    ::testing::Values(Categoria{"12345678Z", Ambos, &clsValNIF::booPFNormal},
                      Categoria{"K1234567L", Ambos, &clsValNIF::booPFMenorDeEdad},
                      Categoria{"L1234567L", Ambos, &clsValNIF::booPFResidenteEnExtranjero},
                      Categoria{"X1234567L", Ambos, &clsValNIF::booPFExtranjeroConNie},
                      Categoria{"M1234567L", Ambos, &clsValNIF::booPFExtranjeroConNieNoResidente},
                      Categoria{"T1234567L", Ambos, &clsValNIF::booPFExtranjeroSinNie},
                      Categoria{"W1234567L", Ambos, &clsValNIF::booPFProvisionalQrm},
                      Categoria{"A12345674", Ambos, &clsValNIF::booPJSociedadAnonima},
                      Categoria{"B12345674", Ambos, &clsValNIF::booPJSociedadLimitada},
                      Categoria{"C12345674", Ambos, &clsValNIF::booPJSociedadColectiva},
                      Categoria{"D12345674", Ambos, &clsValNIF::booPJSociedadComanditaria},
                      Categoria{"E12345674", Ambos, &clsValNIF::booPJComunidadDeBienes},
                      Categoria{"F12345674", Ambos, &clsValNIF::booPJSociedadCooperativa},
                      Categoria{"G12345674", Ambos, &clsValNIF::booPJAsociacion},
                      Categoria{"H12345674", Ambos, &clsValNIF::booPJComunidadDePropietarios},
                      Categoria{"N1234567D", Ambos, &clsValNIF::booPJEntidadNoResidente},
                      Categoria{"P1234567D", Ambos, &clsValNIF::booPJCorporacionLocal},
                      Categoria{"Q1234567D", Ambos, &clsValNIF::booPJOrganismoAutonomo},
                      Categoria{"S1234567D", Ambos, &clsValNIF::booPJOrganoDeLaAdministracion},
                      Categoria{"W1234567D", Cif, &clsValNIF::booPJProvisionalQrm},
                      // A wrong control character keeps the category.
                      Categoria{"K1234567A", Ambos, &clsValNIF::booPFMenorDeEdad},
                      Categoria{"B1234567Z", Ambos, &clsValNIF::booPJSociedadLimitada}));

// The texts fail in different ways: too short, too long, a leading letter that is not accepted,
// and a letter among the digits. None may leave a kind or category behind, unlike a mere wrong
// control character, which keeps both.
TEST(ValNif, MalformedTextHasNoCategory) {
  for (const char* t : {"A123456", "X12345678L", "Y1234567X", "1234A678Z"}) {
    clsValNIF v;
    v.strValor(t);
    for (auto g : kTodas) EXPECT_FALSE((v.*g)()) << t;
    EXPECT_FALSE(v.booPF());
    EXPECT_FALSE(v.booPJ());
  }
}

// The comparison with the held text comes after normalising and ignores which setter stored it.
// The error 4 from strValorNIF therefore survives strValor, although A12345674 is correct on a
// fresh object. Only a different text, here B12345674, brings a new analysis under the wider rule.
TEST(ValNif, SameTextThroughAnotherSetterIsNotAnalysedAgain) {
  clsValNIF v;
  v.strValorNIF("A12345674");
  EXPECT_EQ(v.intError(), 4);
  v.strValor("A12345674");
  EXPECT_EQ(v.intError(), 4);
  EXPECT_FALSE(v.booVal_Correcto());
  v.strValor("a12345674");  // normalises to the same text
  EXPECT_EQ(v.intError(), 4);
  v.strValor("B12345674");
  EXPECT_TRUE(v.booVal_Correcto());
}

// In unknown mode any of the texts used here counts as correct, even HELLO, which has neither
// kind. Upper case is still applied.
TEST(ValNif, Desconocido) {
  clsValNIF v;
  v.booDesconocido(true);
  v.strValor("hello");
  EXPECT_EQ(v.strValor(), "HELLO");
  EXPECT_TRUE(v.booVal_Correcto());
  EXPECT_EQ(v.intError(), 0);
  EXPECT_FALSE(v.booPF());
  EXPECT_FALSE(v.booPJ());
  // Switching back analyses the held text at once.
  v.booDesconocido(false);
  // Five characters are too few for a number, so the error suppressed in unknown mode appears now
  // without a new assignment.
  EXPECT_FALSE(v.booVal_Correcto());
  EXPECT_EQ(v.intError(), 2);
  v.booDesconocido(true);
  EXPECT_TRUE(v.booVal_Correcto());

  // No padding while unknown; the analyses still tell the kind.
  clsValNIF w;
  w.booAutoFormato(true);
  w.booDesconocido(true);
  w.strValor("1234z");
  // With automatic format alone this text would have become 00001234Z.
  EXPECT_EQ(w.strValor(), "1234Z");
  EXPECT_TRUE(w.booVal_Correcto());
  w.strValor("12345678A");
  // The letter for 12345678 is Z, so this A passes only because of the unknown mode, while the
  // kind and category still come from the analysis.
  EXPECT_TRUE(w.booVal_Correcto());
  EXPECT_TRUE(w.booPF());
  EXPECT_TRUE(w.booPFNormal());
}

// Emptying the text must wipe the results of the previous number, including its computed letter Z.
// Error 0 tells an empty entry from a malformed one, so booVal_Correcto is needed to know that
// nothing valid is held.
TEST(ValNif, EmptyAfterCorrect) {
  clsValNIF v;
  v.strValor("12345678Z");
  v.strValor("");
  EXPECT_EQ(v.strValor(), "");
  EXPECT_FALSE(v.booVal_Correcto());
  EXPECT_FALSE(v.booPF());
  EXPECT_FALSE(v.booPFNormal());
  EXPECT_EQ(v.strLetra_Control(), "");
  EXPECT_EQ(v.intError(), 0);
}

// Lookup by text reaches the general results but not the category getters: booPFNormal yields a
// Variant without value, which differs from the Variant holding false that booPF gives.
TEST(ValNif, CallByName) {
  using relva::sys::Variant;
  clsValNIF v;
  v.strValor("a1234567d");
  EXPECT_EQ(v.CallByName("booVal_Correcto"), Variant(true));
  EXPECT_EQ(v.CallByName("booPF"), Variant(false));
  EXPECT_EQ(v.CallByName("booPJ"), Variant(true));
  EXPECT_EQ(v.CallByName("strValor"), Variant("A1234567D"));
  EXPECT_FALSE(v.CallByName("booPFNormal").has_value());
}

}  // namespace
