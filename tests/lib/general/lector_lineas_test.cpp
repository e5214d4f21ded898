// The line reader of the import, the backup file's header, the viewer and the print module's
// diskette copy: where each line starts, its bytes and the bytes of its end, its text decoded from
// Windows-1252 or its bytes as they stand, the end-of-file mark, its limits and its read failures.
#include "kestro_general/lector_lineas.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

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

// A CR LF that falls across two reads of the file (1 MiB at first) is one line end; a CR at
// the very end of the file is one too.
TEST_F(Lector, ALineEndAcrossTheReadBufferIsOneEnd) {
  std::string bytes(1 << 20, 'x');
  bytes[(1 << 20) - 1] = '\r';
  bytes += "\nsegunda\r";
  LectorLineas l;
  std::string error;
  ASSERT_TRUE(l.Abrir(Fichero(bytes), error));
  EXPECT_EQ(Todas(l), (std::vector<Linea>{{1, std::string((1 << 20) - 1, 'x'), (1 << 20) - 1, 2},
                                          {(1 << 20) + 2, "segunda", 7, 1}}));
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
  const std::size_t kLargo = (1 << 20) + 100;
  struct Caso {
    std::size_t donde;
    const char* fin;
  };
  for (const Caso& c : {Caso{0, "\r\n"}, Caso{9, "\n"}, Caso{(1 << 20) + 7, "\r"}, Caso{kLargo - 1, "\r\n"},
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

// The end-of-file mark of DOS programs: the Ctrl-Z bytes that end the file's last line, with or
// without the line's end after them, are no part of it, and a last line of nothing but the mark
// is no line. A Ctrl-Z anywhere else is a byte of its line.
TEST_F(Lector, ACtrlZThatEndsTheLastLineIsTheEndOfTheFile) {
  const struct {
    const char* nombre;
    std::string bytes;
    std::vector<Linea> lineas;
  } casos[] = {
      {"after the last line's end", "uno\r\ndos\r\n\x1A", {{1, "uno", 3, 2}, {6, "dos", 3, 2}}},
      {"ending the last line", "uno\r\ndos\x1A", {{1, "uno", 3, 2}, {6, "dos", 3, 0}}},
      {"on a last line of its own", "uno\r\ndos\r\n\x1A\r\n", {{1, "uno", 3, 2}, {6, "dos", 3, 2}}},
      {"before the last line's end", "uno\r\ndos\x1A\n", {{1, "uno", 3, 2}, {6, "dos", 3, 1}}},
      {"two of them", "uno\r\ndos\r\n\x1A\x1A", {{1, "uno", 3, 2}, {6, "dos", 3, 2}}},
      {"the whole file", "\x1A", {}},
      {"inside a line", "u\x1Ano\r\ndos", {{1, "u\x1Ano", 4, 2}, {7, "dos", 3, 0}}},
      {"ending a line that is not the last", "uno\x1A\r\ndos", {{1, "uno\x1A", 4, 2}, {7, "dos", 3, 0}}},
      {"a line of its own that is not the last", "uno\r\n\x1A\r\ndos", {{1, "uno", 3, 2}, {6, "\x1A", 1, 2}, {9, "dos", 3, 0}}},
  };
  for (const auto& c : casos) {
    LectorLineas l;
    std::string error;
    ASSERT_TRUE(l.Abrir(Fichero(c.bytes), error));
    EXPECT_EQ(Todas(l), c.lineas) << c.nombre;
    EXPECT_EQ(l.Leidos(), static_cast<std::int64_t>(c.bytes.size())) << c.nombre;
    EXPECT_TRUE(l.Error().empty()) << c.nombre;
  }
  // Where the mark falls at the end of the first read of the file, the next read decides.
  std::string bytes(1 << 20, 'x');
  bytes[(1 << 20) - 1] = '\x1A';
  for (const std::string& resto : {std::string(), std::string("y\r\n")}) {
    LectorLineas l;
    std::string error;
    ASSERT_TRUE(l.Abrir(Fichero(bytes + resto), error));
    const std::string primera = resto.empty() ? std::string((1 << 20) - 1, 'x') : bytes + "y";
    EXPECT_EQ(Todas(l), (std::vector<Linea>{{1, primera, primera.size(), resto.empty() ? 0u : 2u}}));
  }
}

// The bytes of a line as they stand: NULs, letters past ASCII and a Ctrl-Z inside it kept, none
// decoded; the reading can go on from any byte of the file.
TEST_F(Lector, TheBytesOfALineAndAReadingFromAByte) {
  const std::string bytes = std::string("a\0b\xD1\x1A" "c\r\nPE\xD1" "A\r\n\x1A", 15);
  LectorLineas l;
  std::string error;
  ASSERT_TRUE(l.Abrir(Fichero(bytes), error));
  std::string_view v;
  ASSERT_TRUE(l.LeerBytes(v));
  EXPECT_EQ(v, std::string_view("a\0b\xD1\x1A" "c", 6));
  ASSERT_TRUE(l.LeerBytes(v));
  EXPECT_EQ(v, "PE\xD1" "A");
  EXPECT_FALSE(l.LeerBytes(v));
  std::string linea;
  ASSERT_TRUE(l.Posicionar(9));
  ASSERT_TRUE(l.Leer(linea));
  EXPECT_EQ(linea, "PEÑA");
  EXPECT_EQ(l.Inicio(), 9);
  EXPECT_FALSE(l.Leer(linea));
  EXPECT_FALSE(l.Posicionar(0));
}

// A read that fails ends no line: the part read so far is not given as the last line, and the
// next call reads again from where the read failed. The file is this process's memory, whose
// reads fail where nothing is mapped.
TEST_F(Lector, AFailedReadGivesNoPartOfALineAndIsTriedAgain) {
  const long pagina = ::sysconf(_SC_PAGESIZE);
  char* p = static_cast<char*>(::mmap(nullptr, 2 * pagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(p, MAP_FAILED);
  ASSERT_EQ(::munmap(p + pagina, pagina), 0);
  const std::string texto = "linea\r\nparcial";
  char* inicio = p + pagina - static_cast<long>(texto.size());
  std::memcpy(inicio, texto.data(), texto.size());
  LectorLineas l;
  std::string error, linea;
  if (!l.Abrir("/proc/self/mem", error)) {
    ::munmap(p, pagina);
    GTEST_SKIP() << "/proc/self/mem: " << error;
  }
  ASSERT_TRUE(l.Posicionar(reinterpret_cast<std::intptr_t>(inicio) + 1));
  ASSERT_TRUE(l.Leer(linea));
  EXPECT_EQ(linea, "linea");
  EXPECT_FALSE(l.Leer(linea));
  EXPECT_EQ(l.NumeroError(), EIO);
  EXPECT_FALSE(l.Error().empty());
  EXPECT_FALSE(l.Leer(linea)) << "still failing";
  EXPECT_EQ(l.NumeroError(), EIO);
  // The page comes back: the line goes on where the read failed.
  char* q = static_cast<char*>(
      ::mmap(p + pagina, pagina, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0));
  ASSERT_EQ(q, p + pagina);
  std::memcpy(q, "\r\nfin\r\n", 7);
  ASSERT_TRUE(l.Leer(linea));
  EXPECT_EQ(linea, "parcial");
  EXPECT_TRUE(l.Error().empty());
  ASSERT_TRUE(l.Leer(linea));
  EXPECT_EQ(linea, "fin");
  ::munmap(p, 2 * pagina);
}
