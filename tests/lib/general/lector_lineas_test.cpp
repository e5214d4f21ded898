// The line reader of the backup file's header and of the viewer: where each line starts, its
// bytes and the bytes of its end, its text decoded from Windows-1252, and its limits.
#include "kestro_general/lector_lineas.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace fs = std::filesystem;
using kestro_general::LectorLineas;

namespace {

class Lector : public ::testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/kestro_lector_XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    dir_ = plantilla;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Fichero(const std::string& bytes) {
    const std::string ruta = (dir_ / "f.txt").string();
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
  }
  fs::path dir_;
};

// {start, text, bytes, bytes of the end}
using Linea = std::tuple<std::int64_t, std::string, std::size_t, std::size_t>;

std::vector<Linea> Todas(LectorLineas& l) {
  std::vector<Linea> v;
  std::string texto;
  while (l.Leer(texto)) v.emplace_back(l.Inicio(), texto, l.Bytes(), l.BytesFin());
  return v;
}

}  // namespace

TEST_F(Lector, EachLineKnowsWhereItStartsAndHowItEnded) {
  const std::string bytes = "uno\r\ndos\nPE\xD1" "A\rcuatro\r\n\r\nfin";
  LectorLineas l;
  std::string error;
  ASSERT_TRUE(l.Abrir(Fichero(bytes), error)) << error;
  EXPECT_EQ(l.Longitud(), static_cast<std::int64_t>(bytes.size()));
  EXPECT_EQ(Todas(l), (std::vector<Linea>{{1, "uno", 3, 2},
                                          {6, "dos", 3, 1},
                                          {10, "PEÑA", 4, 1},  // one byte in the file, two in UTF-8
                                          {15, "cuatro", 6, 2},
                                          {23, "", 0, 2},
                                          {25, "fin", 3, 0}}));
  EXPECT_EQ(l.Numero(), 6);
  EXPECT_EQ(l.Leidos(), static_cast<std::int64_t>(bytes.size()));
  EXPECT_TRUE(l.Error().empty());
}

// A CR LF that falls across two reads of the file (64 KiB at first) is one line end; a CR at
// the very end of the file is one too.
TEST_F(Lector, ALineEndAcrossTheReadBufferIsOneEnd) {
  std::string bytes(1 << 16, 'x');
  bytes[(1 << 16) - 1] = '\r';
  bytes += "\nsegunda\r";
  LectorLineas l;
  std::string error;
  ASSERT_TRUE(l.Abrir(Fichero(bytes), error));
  EXPECT_EQ(Todas(l), (std::vector<Linea>{{1, std::string((1 << 16) - 1, 'x'), (1 << 16) - 1, 2},
                                          {(1 << 16) + 2, "segunda", 7, 1}}));
}

// The ends and the letters past ASCII are found wherever they fall in a line, at every place of
// the first 24 bytes; bytes that differ from CR, LF or ASCII by one bit only (0x0B, 0x0C, 0x8A,
// 0x8D) are neither.
TEST_F(Lector, EndsAndLettersAreFoundAtEveryPlaceOfALine) {
  for (const char* fin : {"\n", "\r", "\r\n"}) {
    std::string bytes;
    std::vector<Linea> esperadas;
    for (std::size_t largo = 0; largo < 24; ++largo) {
      std::string linea(largo, '\x0B');
      for (std::size_t k = 0; k < largo; k += 3) linea[k] = '\x0C';
      if (largo > 0) linea[largo - 1] = largo % 2 ? '\x8A' : '\x8D';  // the last byte decides the decoding
      std::string texto;
      for (char c : linea)
        texto += c == '\x8A' ? "\xC5\xA0" : c == '\x8D' ? "\xC2\x8D" : std::string(1, c);  // Š, and 0x8D kept
      esperadas.emplace_back(static_cast<std::int64_t>(bytes.size()) + 1, texto, largo, std::strlen(fin));
      bytes += linea + fin;
    }
    LectorLineas l;
    std::string error;
    ASSERT_TRUE(l.Abrir(Fichero(bytes), error));
    EXPECT_EQ(Todas(l), esperadas) << "line end " << (fin[0] == '\n' ? "LF" : fin[1] ? "CR LF" : "CR");
  }
}

// A letter past ASCII is decoded wherever it lies in a long line: in the first read of the file,
// in the next one, or just before the line's end; the ASCII line before or after it is taken as
// it stands, even when the letter lies in the same eight bytes as the end.
TEST_F(Lector, LettersPastAsciiAreFoundInLongLinesAndAcrossReads) {
  const std::size_t kLargo = (1 << 16) + 100;
  struct Caso {
    std::size_t donde;
    const char* fin;
  };
  for (const Caso& c : {Caso{0, "\r\n"}, Caso{9, "\n"}, Caso{(1 << 16) + 7, "\r"}, Caso{kLargo - 1, "\r\n"},
                        Caso{kLargo - 1, ""}}) {
    std::string linea(kLargo, 'a');
    linea[c.donde] = '\xD1';
    std::string texto(kLargo, 'a');
    texto.replace(c.donde, 1, "\xC3\x91");  // Ñ
    const std::string bytes = "ab\r\n" + linea + c.fin + (*c.fin ? "\xE9z" : "");
    LectorLineas l;
    std::string error, leida;
    ASSERT_TRUE(l.Abrir(Fichero(bytes), error));
    ASSERT_TRUE(l.Leer(leida));
    EXPECT_EQ(leida, "ab");
    ASSERT_TRUE(l.Leer(leida));
    EXPECT_EQ(leida, texto) << "letter at " << c.donde;
    EXPECT_EQ(l.Bytes(), kLargo);
    if (*c.fin) {
      ASSERT_TRUE(l.Leer(leida));
      EXPECT_EQ(leida, "\xC3\xA9z");  // é, the last line with no end
      EXPECT_EQ(l.BytesFin(), 0u);
    }
    EXPECT_FALSE(l.Leer(leida));
  }
}

TEST_F(Lector, ALineOverTheLimitStopsTheReadingAndFilesThatAreNoneAreRefused) {
  LectorLineas l;
  std::string error, linea;
  ASSERT_TRUE(l.Abrir(Fichero("corta\r\n" + std::string(5000, 'y') + "\r\nfin\r\n"), error));
  l.LongitudMaxima(4096);
  ASSERT_TRUE(l.Leer(linea));
  EXPECT_EQ(linea, "corta");
  EXPECT_FALSE(l.Leer(linea));
  EXPECT_TRUE(l.Excedida());
  EXPECT_FALSE(l.Leer(linea));  // it stays stopped

  // Exactly at the limit is allowed.
  ASSERT_TRUE(l.Abrir(Fichero(std::string(4096, 'z')), error));
  l.LongitudMaxima(4096);
  ASSERT_TRUE(l.Leer(linea));
  EXPECT_EQ(linea.size(), 4096u);
  EXPECT_FALSE(l.Excedida());

  EXPECT_FALSE(l.Abrir((dir_ / "no-existe").string(), error));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(l.Abrir(dir_.string(), error));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(l.Leer(linea));
}
