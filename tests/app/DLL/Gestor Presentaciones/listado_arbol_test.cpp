/*
 * Checks the functions that lay out a tree of messages as a printed listing. SepararEnTrozos wraps
 * a line at 110 characters, LineasCuerpo turns nodes into indented lines, and NumeroPaginas,
 * Cabecera and TextoNodoError give the page count, the page header and the text of an error node.
 * The tests pass values in and compare the returned lines, with no shared state.
 */
#include "kelt_filing/listado_arbol.h"

#include <gtest/gtest.h>

#include "relva/system/vbstring.h"

using namespace kelt_filing::listado;
using relva::sys::Len;

namespace {
// Repeats an eight-character word and cuts it to length. A final blank becomes "x", as in
// Words(200), so the text always ends in a visible character. chars must be at least 1, because
// back() needs a character.
std::string Words(std::size_t chars) {
  std::string s;
  while (s.size() < chars) s += "palabra ";
  s.resize(chars);
  if (s.back() == ' ') s.back() = 'x';
  return s;
}
}  // namespace

TEST(ListadoArbol, LinesOf110AreWholeAnd111Wrap) {
  std::string l110 = Words(110), l111 = Words(111);
  EXPECT_EQ(SepararEnTrozos(l110, 0), std::vector<std::string>{l110});
  auto w = SepararEnTrozos(l111, 0);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_LE(Len(w[0]), 110u);
  EXPECT_EQ(w[0].back(), ' ');  // cut after the last blank at or before 110
  // Blanks stand at every eighth position, so the cut falls after 104 and the last seven
  // characters move down; joined, the pieces lose nothing.
  EXPECT_EQ(w[0] + w[1], l111);
}

TEST(ListadoArbol, ContinuationUnderTheTextAfterTheColon) {
  // "  NIF: " then a long description: the colon stands at 6, so k = 7.
  std::string line = "  NIF: " + Words(200);
  auto w = SepararEnTrozos(line, 1);
  ASSERT_GE(w.size(), 2u);
  for (std::size_t i = 1; i < w.size(); ++i) {
    // Level 1 alone would indent by two; the place after the colon takes precedence.
    EXPECT_EQ(w[i].substr(0, 7), "       ") << i;
    EXPECT_NE(w[i][7], ' ') << i;
    EXPECT_LE(Len(w[i]), 110u);
  }
}

TEST(ListadoArbol, ColonAt104FallsBackToLevelIndent) {
  std::string line = "    " + std::string(99, 'a') + ": " + Words(60);  // colon at position 104
  ASSERT_EQ(line.find(':'), 103u);
  auto w = SepararEnTrozos(line, 2);
  ASSERT_EQ(w.size(), 2u);
  // A colon at 104 would leave only five characters per line, so the indent is two blanks per
  // level: four for level 2.
  EXPECT_EQ(w[1].substr(0, 4), "    ");
  EXPECT_NE(w[1][4], ' ');

  std::string at103 = "    " + std::string(98, 'a') + ": " + Words(60);  // position 103: k = 104
  auto v = SepararEnTrozos(at103, 2);
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[1].substr(0, 104), std::string(104, ' '));
}

TEST(ListadoArbol, ColonsAt100To103LeaveNarrowPiecesWithinTheLine) {
  // Colon at p: k = p + 1, pieces 110 - k wide, so a rest without blanks fills each line to 110.
  for (std::size_t p = 100; p <= 103; ++p) {
    // For p = 100, k is 101 and the pieces are 9 wide: the 90 characters left make 10 more lines.
    // For p = 103 they are 6 wide, and 93 characters make 16 lines, the last with 3.
    const std::size_t k = p + 1, ancho = 110 - k;
    std::string line = std::string(p - 1, 'a') + ":" + std::string(100, 'Z');
    auto w = SepararEnTrozos(line, 0);
    ASSERT_EQ(w[0], line.substr(0, 110)) << p;
    const std::size_t resto = line.size() - 110;
    ASSERT_EQ(w.size(), 1 + (resto + ancho - 1) / ancho) << p;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const std::size_t piece = i + 1 < w.size() ? ancho : resto - (w.size() - 2) * ancho;
      EXPECT_EQ(w[i], std::string(k, ' ') + std::string(piece, 'Z')) << "colon " << p << " line " << i;
    }
  }
}

TEST(ListadoArbol, TextWithoutBlanksCutsAt110) {
  std::string line(130, 'X');
  auto w = SepararEnTrozos(line, 0);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], std::string(110, 'X'));
  EXPECT_EQ(w[1], std::string(20, 'X'));
  // Widths count characters, not bytes.
  std::string acc;
  // Each "ñ" takes two bytes in UTF-8, so counting bytes would cut after 55 of them.
  for (int i = 0; i < 130; ++i) acc += "ñ";
  auto u = SepararEnTrozos(acc, 0);
  ASSERT_EQ(u.size(), 2u);
  EXPECT_EQ(Len(u[0]), 110u);
  EXPECT_EQ(Len(u[1]), 20u);
}

TEST(ListadoArbol, LongRestSplitsIntoPiecesOfTheWidth) {
  std::string line(400, 'Y');
  auto w = SepararEnTrozos(line, 0);
  ASSERT_EQ(w.size(), 4u);  // 110 + 110 + 110 + 70
  EXPECT_EQ(w[3], std::string(70, 'Y'));
}

TEST(ListadoArbol, BodyLinesLevelsAndBlankLines) {
  std::vector<Nodo> nodos = {{0, "Declarante: A"}, {1, "NIF: mal"}, {1, "Sub"}, {2, "deep"}, {0, "Declarante: B"}, {1, "x"}};
  auto l = LineasCuerpo(nodos);
  // Each level indents by two blanks. The " " line separates a level 0 node from the deeper node
  // before it; level 0 nodes in a row get none, as the next test's line count shows.
  std::vector<std::string> expected = {"Declarante: A", "  NIF: mal", "  Sub", "    deep", " ", "Declarante: B", "  x"};
  EXPECT_EQ(l, expected);
}

TEST(ListadoArbol, At5001NodesTheListingIsTruncated) {
  std::vector<Nodo> nodos(5001, Nodo{0, "n"});
  auto l = LineasCuerpo(nodos);
  // 5000 nodes are listed and the notice takes the place of the rest; exactly 5000 nodes bring no
  // notice.
  ASSERT_EQ(l.size(), 5001u);
  EXPECT_EQ(l[4999], "n");
  EXPECT_EQ(l.back(), kLineaTruncado);
  nodos.resize(5000);
  EXPECT_EQ(LineasCuerpo(nodos).back(), "n");
}

TEST(ListadoArbol, PagesAndHeader) {
  EXPECT_EQ(NumeroPaginas(0), 0u);
  // A page holds 78 body lines, and an empty listing has no pages.
  EXPECT_EQ(NumeroPaginas(78), 1u);
  EXPECT_EQ(NumeroPaginas(79), 2u);

  DatosCabecera d{"C", "Lista de errores", " 180 ", "21/12/2026", "17:05:09", 2};
  auto h = Cabecera(d, 1);
  ASSERT_EQ(h.size(), 8u);
  EXPECT_EQ(h[0], std::string(125, '_'));
  EXPECT_EQ(h[1], std::string(125, ' '));
  EXPECT_EQ(h[2], std::string(90, ' ') + " Fecha 21/12/2026");
  // Five blanks, the title padded to 70 and 15 blanks make 90 columns; the label is then
  // right-aligned in six.
  EXPECT_EQ(h[3], "     Lista de errores" + std::string(70 - 16, ' ') + std::string(15, ' ') + "  Hora 17:05:09");
  EXPECT_EQ(h[4], std::string(90, ' ') + "Página 1/2");
  EXPECT_EQ(h[5], std::string(90, ' ') + "Modelo 180");
  EXPECT_EQ(h[6], std::string(125, '_'));
  EXPECT_EQ(Len(h[3]), 96u + 1 + 8);

  // A lower-case language code is accepted.
  d.idioma = "e";
  h = Cabecera(d, 2);
  EXPECT_EQ(h[2].substr(90), "  Data 21/12/2026");
  EXPECT_EQ(h[3].substr(90), " Ordua 17:05:09");
  EXPECT_EQ(h[4].substr(90), " Orria 2/2");
  EXPECT_EQ(h[5].substr(90), "Eredua 180");

  d.titulo = std::string(80, 'T');
  // A title of 80 characters is cut to 70, so the blank that follows it stays in its column.
  EXPECT_EQ(Cabecera(d, 1)[3].substr(5, 71), std::string(70, 'T') + " ");
}

TEST(ListadoArbol, ErrorNodeText) {
  EXPECT_EQ(TextoNodoError("mal", "NIF", "123"), "NIF: mal '123'");
  EXPECT_EQ(TextoNodoError("mal", "", "123"), "mal '123'");
  // Without message and value the blank after the colon goes too.
  EXPECT_EQ(TextoNodoError("", "NIF", ""), "NIF:");
  EXPECT_EQ(TextoNodoError("", "", "v"), "'v'");
  EXPECT_EQ(TextoNodoError("", "", ""), "");
}
