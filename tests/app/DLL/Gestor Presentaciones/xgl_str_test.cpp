/*
 * Runs the padding helpers strJustificar and varJustificarAlfanumerico on literal inputs and
 * compares the exact text returned. One table carries the ordinary cases; a width below zero is
 * tested apart, with a scripted responder that records the message box.
 */
#include "kelt_filing/xgl_str.h"

#include <gtest/gtest.h>

#include "relva/forms/msgbox.h"

using namespace kelt_filing;

struct JustifyCase {
  std::string text;
  int type, align;
  long length;
  std::string expected;
};

// Type 31 is text and 33 a number; alignment 10 fills on the left, 11 on the right, 12 on both
// sides. Text that is too long keeps its first characters, a number its last: 1234567 in 4 gives
// 4567. Numbers drop sign and blanks and fill with zeros, so "+ 42" becomes 4200 when filled on
// the right.
TEST(strJustificar, FitsTextsAndNumbers) {
  const JustifyCase cases[] = {
      {"ABC", 31, 10, 6, "   ABC"},
      {"ABC", 31, 11, 6, "ABC   "},
      {"ABC", 31, 12, 8, "  ABC   "},
      {"  ABC ", 31, 11, 5, "ABC  "},
      {"-123", 33, 10, 6, "000123"},
      {"+ 42", 33, 11, 4, "4200"},
      {"1234567", 33, 10, 4, "4567"},
      {"ABCDEFG", 31, 10, 4, "ABCD"},
      {"AB CDEF", 31, 10, 3, " AB"},  // cut, trimmed again, then filled
      {"ABC", 31, 10, 0, ""},
      {"ABCD", 31, 10, 4, "ABCD"},
      {"ABC", 31, 99, 6, "ABC"},   // unknown alignment fills nothing
      {"ABC", 7, 10, 5, "  ABC"},  // unknown type is text
      {"Año", 31, 10, 5, "  Año"}, // widths count characters
      {"ÁÉÍÓÚ", 31, 11, 3, "ÁÉÍ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(strJustificar(c.text, c.type, c.align, c.length), c.expected)
        << c.text << " " << c.type << "/" << c.align << "/" << c.length;
}

TEST(strJustificar, NegativeWidthIsReported) {
  relva::forms::ScriptedResponder boxes;
  EXPECT_EQ(strJustificar(" ABC ", 31, 10, -1), "ABC");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "Funciones generales de cadenas de caracteres:strJustificar");
}

TEST(varJustificarAlfanumerico, AlignmentLetters) {
  EXPECT_EQ(varJustificarAlfanumerico("AB", "C", 6), "  AB  ");
  EXPECT_EQ(varJustificarAlfanumerico("AB", "D", 6), "    AB");
  EXPECT_EQ(varJustificarAlfanumerico("AB", "I", 6), "AB    ");
  EXPECT_EQ(varJustificarAlfanumerico("AB", "", 6), "AB    ");
}
