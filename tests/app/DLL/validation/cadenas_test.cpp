/*
 * Checks the text, collection, table and integer helpers of kelt_validation against fixed inputs.
 * Splitting is covered twice: DividirCadena through a table of cases, and DescomponerCadena
 * through Piezas, which also compares the number of pieces with ContarPiezas. The table check runs
 * on a real database file, built in a temporary folder with the helpers of comun.h.
 */
#include <gtest/gtest.h>

#include "comun.h"
#include "kelt_validation/cadenas.h"

using kelt_validation::Collection;

namespace {

struct CasoDividir {
  std::string texto, separador;
  bool trim;
  bool resultado;
  std::string cabeza, cola;
};

TEST(DividirCadena, CasosDeLaTabla) {
  const CasoDividir casos[] = {
      {"A|B|C", "|", false, true, "A", "B|C"},
      {"|B", "|", false, true, "", "B"},
      {"A|", "|", false, true, "A", ""},
      {"ABC", "|", false, true, "ABC", ""},
      {"", "|", false, false, "", ""},
      {"A|B", "", false, true, "A", "B"},    // empty separator means "|"
      {"A;B:C", ";:", false, true, "A", "B:C"},  // only the first character counts
      {" a | b ", "|", true, true, "a", "b"},
      {"a\xC3\xB1" "o|x", "|", false, true, "a\xC3\xB1o", "x"},
  };
  for (const CasoDividir& c : casos) {
    // The "?" marks show that both outputs are written even when the call returns false: the row
    // with an empty text expects two empty strings.
    std::string cabeza = "?", cola = "?";
    EXPECT_EQ(kelt_validation::DividirCadena(c.texto, c.separador, cabeza, cola, c.trim), c.resultado) << c.texto;
    EXPECT_EQ(cabeza, c.cabeza) << c.texto;
    EXPECT_EQ(cola, c.cola) << c.texto;
  }
}

std::vector<std::string> Piezas(const std::string& texto, const std::string& sep, std::size_t n, bool trim) {
  Collection<std::string> col;
  // This item must not come back in the result, which proves that the split empties the collection
  // first.
  col.Add("antes");
  kelt_validation::DescomponerCadena(texto, sep, col, n, trim);
  std::vector<std::string> v;
  for (const std::string& x : col) v.push_back(x);
  // ContarPiezas takes no minimum, so the counts can agree only without padding: "A||B" with n = 5
  // gives 5 items for 3 real pieces.
  if (n == 0) {
    EXPECT_EQ(kelt_validation::ContarPiezas(texto, sep, trim), v.size()) << "count of " << texto;
  }
  return v;
}

TEST(DescomponerCadena, PiezasVaciasMinimoYRecorte) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Piezas("A||B", "|", 0, false), (V{"A", "", "B"}));
  EXPECT_EQ(Piezas("A||B", "|", 5, false), (V{"A", "", "B", "", ""}));
  // A separator at the very end opens no further piece.
  EXPECT_EQ(Piezas("A|", "|", 0, false), (V{"A"}));
  EXPECT_EQ(Piezas("|", "|", 0, false), (V{""}));
  EXPECT_EQ(Piezas("", "|", 0, false), V{});  // the item added before is gone
  EXPECT_EQ(Piezas("w1  w2", " ", 0, true), (V{"w1", "w2"}));
  // A leading blank gives a first empty piece: the text itself is not trimmed before the split.
  EXPECT_EQ(Piezas("  Ana   Mari  Lopez ", " ", 0, true), (V{"", "Ana", "Mari", "Lopez"}));
  EXPECT_EQ(Piezas("   ", " ", 0, true), (V{""}));
}

TEST(ExisteClaveColeccion, RecortaYNoCambiaLaColeccion) {
  Collection<int> col;
  EXPECT_FALSE(kelt_validation::booExisteClaveColeccion("abc", col));
  EXPECT_EQ(col.Count(), 0u);
  col.Add(1, "ABC");
  EXPECT_TRUE(kelt_validation::booExisteClaveColeccion("  abc ", col));
  EXPECT_EQ(col.Count(), 1u);
}

TEST(ExisteTabla, UnaVistaNoEsTabla) {
  prueba::Carpeta dir;
  prueba::CrearBD(dir / "t.db", "CREATE TABLE T (A TEXT); CREATE VIEW V AS SELECT A FROM T;");
  relva::db::Database bd;
  ASSERT_TRUE(bd.open(dir / "t.db", false, true));
  // The table was created as T, so the name is matched without regard to case.
  EXPECT_TRUE(kelt_validation::booExisteTabla(bd, "t"));
  EXPECT_FALSE(kelt_validation::booExisteTabla(bd, "V"));
  EXPECT_FALSE(kelt_validation::booExisteTabla(bd, "NADA"));
}

TEST(LeerEntero, SoloNumerosEnterosDe32Bits) {
  EXPECT_EQ(kelt_validation::LeerEntero(" 12 "), 12);
  EXPECT_EQ(kelt_validation::LeerEntero("-7"), -7);
  EXPECT_EQ(kelt_validation::LeerEntero("+7"), 7);
  // 2147483648 is one above the largest signed 32-bit value.
  for (const char* malo : {"", "1.5", "abc", "12a", "+-1", "2147483648"})
    EXPECT_FALSE(kelt_validation::LeerEntero(malo)) << malo;
}

}  // namespace
