// The host character set: every Windows-1252 code folded to one character of the set, in the
// strict form of the data file's lines and in the basic form.
#include <gtest/gtest.h>

#include <string>

#include "kestro_general/conversion_host.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

using namespace kestro_general;

namespace {

// One Windows-1252 code as the UTF-8 character it stands for.
std::string Caracter(unsigned char codigo) {
  return relva::sys::Decode(std::string(1, static_cast<char>(codigo)), relva::sys::CodePage::Windows1252).text;
}

}  // namespace

TEST(JuegoHost, TheWorkedTextsKeepTheirLength) {
  struct Caso {
    std::string entrada, estricta, basica;
  } casos[] = {
      {"ñandú & Cía <2*3>", "ÑANDU & CIA  2 3 ", "ÑANDU & CIA <2*3>"},
      {"Ø ß € \t \"x' [y] ^`{|}~", "0 B E    X   Y        ", "0 B E    X   Y        "},
      {"", "", ""},
      {"Ç ç © ¢ £ ¥ Ð ® × ÷ Þ þ ÿ Ý", "C C C C L Ñ Ñ R X / P P Y Y", "C C C C L Ñ Ñ R X / P P Y Y"},
      {"äÄåÆæ èÉêë ìÍîï òÓôõöð ùÚûü", "AAAAA EEEE IIII OOOOOO UUUU", "AAAAA EEEE IIII OOOOOO UUUU"},
      {"#$%&()+,-./:;=?@\\_! 09AZ", "#$%&()+,-./:;=?@\\_! 09AZ", "#$%&()+,-./:;=?@\\_! 09AZ"},
      // Plain characters before the first accented one, and after it.
      {"abc*<x> \"q\" café", "ABC  X   Q  CAFE", "ABC*<X>  Q  CAFE"},
      {"peña", "PEÑA", "PEÑA"},
      {"o'neill y muñoz", "O NEILL Y MUÑOZ", "O NEILL Y MUÑOZ"},
  };
  for (const Caso& c : casos) {
    std::string e = c.entrada, b = c.entrada;
    EXPECT_TRUE(booConvertirCadenaHOSTEstricta(e));
    EXPECT_TRUE(booConvertirCadenaHOSTBasica(b));
    EXPECT_EQ(e, c.estricta) << c.entrada;
    EXPECT_EQ(b, c.basica) << c.entrada;
    EXPECT_EQ(relva::sys::Len(e), relva::sys::Len(c.entrada));
  }
}

TEST(JuegoHost, EveryCodeBecomesOneCharacterOfTheHostSet) {
  // What the host set holds: blank, digits, A to Z, Ñ and the marks the table keeps.
  const std::string permitidos = " !#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_";
  for (int c = 0; c < 256; ++c) {
    std::string t = Caracter(static_cast<unsigned char>(c));
    ASSERT_TRUE(booConvertir_Cadena_HOST(t, false, false)) << c;
    ASSERT_EQ(relva::sys::Len(t), 1u) << c;
    EXPECT_TRUE(t == "Ñ" || permitidos.find(t) != std::string::npos) << c << " gave " << t;
    // Codes above 127 that the table does not name become blanks; the letters it names, a
    // letter or digit; nothing below 128 but the control, quote and bracket codes is blanked.
    if (c >= 32 && c < 127 && std::string("\"'[]^`{|}~").find(static_cast<char>(c)) == std::string::npos) {
      char esperado = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c);
      EXPECT_EQ(t, std::string(1, esperado)) << c;
    }
  }
  for (unsigned char c : {0x81, 0x82, 0x85, 0x8A, 0x9F, 0xA0, 0xA1, 0xAA, 0xB5, 0xBF}) {
    std::string t = Caracter(c);
    booConvertirCadenaHOSTBasica(t);
    EXPECT_EQ(t, " ") << int(c);
  }
}

TEST(JuegoHost, ALongRecordConvertsWhereverItsMarksFall) {
  // A record of plain characters, those that stay as they are, with one character that changes
  // at each place in turn: at the ends of runs of sixteen as well as inside them.
  const std::string llano = "AZ09+/ @MNZ,-.9 A0@ 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ+,-./ @";
  struct Marca {
    std::string caracter, estricta, basica;
  } marcas[] = {{"a", "A", "A"}, {"*", " ", "*"}, {"<", " ", "<"}, {"[", " ", " "}, {"`", " ", " "},
                {"{", " ", " "}, {"\t", " ", " "}, {":", ":", ":"}, {"?", "?", "?"}, {"é", "E", "E"},
                {"ñ", "Ñ", "Ñ"}};
  for (const Marca& m : marcas) {
    for (std::size_t p = 0; p <= llano.size(); ++p) {
      const std::string entrada = llano.substr(0, p) + m.caracter + llano.substr(p);
      std::string e = entrada, b = entrada;
      ASSERT_TRUE(booConvertirCadenaHOSTEstricta(e));
      ASSERT_TRUE(booConvertirCadenaHOSTBasica(b));
      EXPECT_EQ(e, llano.substr(0, p) + m.estricta + llano.substr(p)) << m.caracter << " at " << p;
      EXPECT_EQ(b, llano.substr(0, p) + m.basica + llano.substr(p)) << m.caracter << " at " << p;
    }
  }
}
