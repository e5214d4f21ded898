/*
 * Exercises a container that holds several files in one: each entry is a text header with size,
 * name and description, followed by the raw bytes. Containers are filled through
 * clsFicheroMultiple or written by hand, reopened with a second object, and their entries
 * extracted and compared byte for byte. Other tests make writes fail through a file size limit, or
 * offer entry names and headers that must be refused. They check the files left on disk as well as
 * the result, because a failed call must leave existing ones as they were.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "comun_test.h"
#include "kelt_records/cls_fichero_multiple.h"

using namespace kelt_records;
using namespace prueba;
using relva::forms::ScriptedResponder;

namespace {

// 131 is odd, so the pattern runs through all 256 byte values, zero, CR and LF included, before it
// repeats. Different seeds below 256 give files that differ in every byte, so mixed-up entries
// show.
std::string Bytes(std::size_t n, unsigned semilla) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + semilla) & 0xFF);
  return s;
}

TEST(FicheroMultiple, StoresFilesAndGivesThemBackByteForByte) {
  ScriptedResponder cajas;
  std::string c = CarpetaTemporal();
  const std::size_t tamanos[] = {12345, 0, 5000, 10000, 3};
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(relva::sys::WriteBytes(c + "F" + std::to_string(i) + ".BIN", Bytes(tamanos[i], i)));
  ASSERT_TRUE(relva::sys::WriteBytes(c + "A.TXT", Bytes(12345, 7)));

  clsFicheroMultiple m;
  ASSERT_TRUE(m.booCrear(c + "CONT.MUL"));
  // The blanks around path and description are there to be trimmed; the header below has none of
  // them.
  ASSERT_TRUE(m.booAgregarFichero(" " + c + "A.TXT ", "  Datos del año "));
  std::string cont;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "CONT.MUL", cont));
  // The number counts what follows its blank: 31 characters of fields plus CR LF make 33. With
  // nine digits and the blank the header is 43 bytes, so the data starts at byte 44, counted from
  // 1. The header is Windows-1252, where the letter F1 is one byte.
  EXPECT_EQ(cont.substr(0, 43), "000000033 {12345},{A.TXT},{Datos del a\xF1o}\r\n");
  EXPECT_EQ(m.lngItemPosicion(1), 44);
  EXPECT_EQ(m.strItemDescripcion(1), "Datos del año");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(m.booAgregarFichero(c + "F" + std::to_string(i) + ".BIN", "f"));

  clsFicheroMultiple otro;
  ASSERT_TRUE(otro.booAbrir(c + "CONT.MUL"));
  ASSERT_EQ(otro.lngItemNumero(), 6);
  EXPECT_EQ(otro.lngItemTamano(3), 0);
  EXPECT_EQ(otro.strItemNombre(9), "");

  std::string destino = c + "salida/";
  ::mkdir(destino.c_str(), 0755);
  // Item 0 asks for every entry; single entries count from 1.
  std::int32_t todos = 0;
  std::string carpeta = destino;
  ASSERT_TRUE(otro.booExtraerFichero(todos, carpeta));
  for (int i = 0; i < 5; ++i) {
    std::string leido;
    ASSERT_TRUE(relva::sys::ReadBytes(destino + "F" + std::to_string(i) + ".BIN", leido));
    EXPECT_EQ(leido, Bytes(tamanos[i], i)) << i;
  }
  // An independent tool agrees: cmp exits 0 on equal files.
  EXPECT_EQ(std::system(("cmp -s '" + c + "A.TXT' '" + destino + "A.TXT'").c_str()), 0);

  // Entry 2 is F0.BIN, since A.TXT was added first. The third argument gives the extracted file
  // another name.
  std::int32_t uno = 2;
  std::string vacia;
  ASSERT_TRUE(otro.booExtraerFichero(uno, vacia, "NUEVO.BIN"));
  EXPECT_EQ(vacia, c);  // the container's folder
  std::string leido;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "NUEVO.BIN", leido));
  EXPECT_EQ(leido, Bytes(12345, 0));
  EXPECT_TRUE(cajas.calls().empty());
}

// While it lives, no file of this process may grow past `bytes`: a write beyond fails with EFBIG.
class LimiteTamano {
 public:
  explicit LimiteTamano(rlim_t bytes) {
    // The default action of SIGXFSZ ends the process; ignored, it lets the write return an error
    // instead.
    anterior_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &limite_);
    rlimit nuevo = limite_;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    nuevo.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &nuevo), 0);
  }
  ~LimiteTamano() {
    ::setrlimit(RLIMIT_FSIZE, &limite_);
    std::signal(SIGXFSZ, anterior_);
  }

 private:
  rlimit limite_{};
  void (*anterior_)(int) = nullptr;
};

// Gives -1 when the file cannot be examined, which no real size can equal.
off_t Tamano(const std::string& ruta) {
  struct stat st;
  return ::stat(ruta.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST(FicheroMultiple, AnAddThatFailsLeavesTheContainerAsItWas) {
  ScriptedResponder cajas;
  std::string c = CarpetaTemporal();
  ASSERT_TRUE(relva::sys::WriteBytes(c + "A.BIN", Bytes(300, 1)));
  ASSERT_TRUE(relva::sys::WriteBytes(c + "GRANDE.BIN", Bytes(20000, 2)));
  ASSERT_TRUE(relva::sys::WriteBytes(c + "B.BIN", Bytes(700, 3)));
  clsFicheroMultiple m;
  ASSERT_TRUE(m.booCrear(c + "CONT.MUL"));
  ASSERT_TRUE(m.booAgregarFichero(c + "A.BIN", "a"));
  const off_t antes = Tamano(c + "CONT.MUL");
  std::string bytesAntes;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "CONT.MUL", bytesAntes));
  {
    // The header and part of the data fit; the rest does not.
    LimiteTamano limite(static_cast<rlim_t>(antes) + 5000);
    EXPECT_FALSE(m.booAgregarFichero(c + "GRANDE.BIN", "g"));
  }
  EXPECT_TRUE(HayCaja(cajas, "Agregar Archivo: '" + c + "GRANDE.BIN'."));
  std::string bytesDespues;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "CONT.MUL", bytesDespues));
  EXPECT_EQ(bytesDespues, bytesAntes);
  // The object in memory must agree with the file: a failed entry may not stay in its list, or the
  // next position would be wrong.
  EXPECT_EQ(m.lngItemNumero(), 1);
  // The next add lands right after the first entry and reads back whole.
  ASSERT_TRUE(m.booAgregarFichero(c + "B.BIN", "b"));
  clsFicheroMultiple otro;
  ASSERT_TRUE(otro.booAbrir(c + "CONT.MUL"));
  ASSERT_EQ(otro.lngItemNumero(), 2);
  EXPECT_EQ(otro.strItemNombre(2), "B.BIN");
  ::mkdir((c + "salida").c_str(), 0755);
  std::int32_t todos = 0;
  std::string destino = c + "salida/";
  ASSERT_TRUE(otro.booExtraerFichero(todos, destino));
  EXPECT_EQ(std::system(("cmp -s '" + c + "B.BIN' '" + c + "salida/B.BIN'").c_str()), 0);
  EXPECT_EQ(Tamano(c + "CONT.MUL"), antes + 9 + 1 + 17 + 2 + 700);  // "000000019 {700},{B.BIN},{b}" CR LF
}

TEST(FicheroMultiple, ExtractionNeverEmptiesTheContainerNorLeavesAHalfFile) {
  ScriptedResponder cajas;
  std::string c = CarpetaTemporal();
  ::mkdir((c + "otra").c_str(), 0755);
  ASSERT_TRUE(relva::sys::WriteBytes(c + "otra/CONT.MUL", "copia de otro contenedor"));
  ASSERT_TRUE(relva::sys::WriteBytes(c + "GRANDE.BIN", Bytes(20000, 4)));
  clsFicheroMultiple m;
  ASSERT_TRUE(m.booCrear(c + "CONT.MUL"));
  // The header keeps the file name without its folder, so this entry is called CONT.MUL like the
  // container itself.
  ASSERT_TRUE(m.booAgregarFichero(c + "otra/CONT.MUL", "mismo nombre"));
  ASSERT_TRUE(m.booAgregarFichero(c + "GRANDE.BIN", "grande"));
  std::string contenedor;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "CONT.MUL", contenedor));

  // An entry named like the container, beside it: refused, by its own name or a new one.
  std::int32_t uno = 1;
  std::string aqui;
  EXPECT_FALSE(m.booExtraerFichero(uno, aqui));
  std::int32_t dos = 2;
  // An empty folder means the container's own; it is emptied again because the call may fill it
  // in.
  aqui.clear();
  EXPECT_FALSE(m.booExtraerFichero(dos, aqui, "CONT.MUL"));
  std::int32_t todos = 0;
  aqui.clear();
  // One refused entry is enough to make the extraction of all fail.
  EXPECT_FALSE(m.booExtraerFichero(todos, aqui));
  std::string ahora;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "CONT.MUL", ahora));
  EXPECT_EQ(ahora, contenedor);
  // Into another folder it is an ordinary file.
  std::string otra = c + "otra/";
  ASSERT_TRUE(relva::sys::WriteBytes(c + "otra/CONT.MUL", "viejo"));
  ASSERT_TRUE(m.booExtraerFichero(uno, otra));
  std::string leido;
  ASSERT_TRUE(relva::sys::ReadBytes(c + "otra/CONT.MUL", leido));
  EXPECT_EQ(leido, "copia de otro contenedor");

  // A copy that fails midway leaves the old file as it was and nothing else.
  ASSERT_TRUE(relva::sys::WriteBytes(c + "otra/GRANDE.BIN", "viejo"));
  {
    // 5000 bytes let the copy of 20000 begin but not finish.
    LimiteTamano limite(5000);
    EXPECT_FALSE(m.booExtraerFichero(dos, otra));
  }
  ASSERT_TRUE(relva::sys::ReadBytes(c + "otra/GRANDE.BIN", leido));
  EXPECT_EQ(leido, "viejo");
  // ls -A also lists hidden names, so a temporary file left behind would raise the count above
  // CONT.MUL and GRANDE.BIN.
  EXPECT_EQ(std::system(("test $(ls -A '" + otra + "' | wc -l) -eq 2").c_str()), 0);
}

TEST(FicheroMultiple, NeverWritesOutsideItsTargetFolder) {
  ScriptedResponder cajas;
  std::string c = CarpetaTemporal();
  ::mkdir((c + "dentro").c_str(), 0755);
  // Names that climb to a parent, are absolute, use backslashes or a drive letter, or are empty.
  // The container opens with each of them; the refusal comes at extraction.
  const char* nombres[] = {"../fuera.txt", "/tmp/fuera.txt", "..", "a\\..\\b", "C:fuera", ""};
  for (const char* n : nombres) {
    std::string registro = "{3},{" + std::string(n) + "},{x}";
    char cab[16];
    // The count includes the CR LF, hence the 2. Nine digits, a blank and the closing zero take 11
    // of the 16 bytes.
    std::snprintf(cab, sizeof cab, "%09zu ", registro.size() + 2);
    ASSERT_TRUE(relva::sys::WriteBytes(c + "MALO.MUL", std::string(cab) + registro + "\r\nabc"));
    clsFicheroMultiple m;
    ASSERT_TRUE(m.booAbrir(c + "MALO.MUL")) << n;
    std::int32_t todos = 0;
    std::string destino = c + "dentro/";
    EXPECT_FALSE(m.booExtraerFichero(todos, destino)) << n;
  }
  EXPECT_NE(::access((c + "fuera.txt").c_str(), F_OK), 0);
  // A link in the target folder is not followed.
  ASSERT_EQ(::symlink((c + "victima.txt").c_str(), (c + "dentro/ENLACE").c_str()), 0);
  ASSERT_TRUE(relva::sys::WriteBytes(c + "BUENO.MUL", "000000018 {3},{ENLACE},{x}\r\nabc"));
  clsFicheroMultiple m;
  ASSERT_TRUE(m.booAbrir(c + "BUENO.MUL"));
  std::int32_t uno = 1;
  std::string destino = c + "dentro/";
  EXPECT_FALSE(m.booExtraerFichero(uno, destino));
  EXPECT_NE(::access((c + "victima.txt").c_str(), F_OK), 0);
  // An entry that runs past the end of the container is refused, not cut.
  ASSERT_TRUE(relva::sys::WriteBytes(c + "CORTO.MUL", "000000017 {9},{CORTO},{x}\r\nabc"));
  clsFicheroMultiple corto;
  // Opening succeeds although the header promises 9 bytes and only 3 follow; the shortfall matters
  // when the entry is extracted.
  ASSERT_TRUE(corto.booAbrir(c + "CORTO.MUL"));
  EXPECT_FALSE(corto.booExtraerFichero(uno, destino));
  EXPECT_NE(::access((c + "dentro/CORTO").c_str(), F_OK), 0);
}

TEST(FicheroMultiple, RefusesDamagedHeaders) {
  ScriptedResponder cajas;
  std::string c = CarpetaTemporal();
  // In turn: a header cut short, a letter in the number, a length past the end of the file, and a
  // correct length of 9 whose record lacks the description.
  const char* contenidos[] = {"12345", "00000001x {1},{A},{B}\r\nz", "000000999 {1},{A},{B}\r\nz",
                              "000000009 {1},{A}\r\nz"};
  for (const char* t : contenidos) {
    ASSERT_TRUE(relva::sys::WriteBytes(c + "X.MUL", t));
    clsFicheroMultiple m;
    EXPECT_FALSE(m.booAbrir(c + "X.MUL")) << t;
    // After a failed opening the object must not keep the name of the container.
    EXPECT_EQ(m.strNombre(), "");
  }
  colDatos d;
  // Text outside braces is skipped and values are trimmed. A brace inside a value belongs to it,
  // as in b{c, and the last value is dropped because it is never closed.
  ASSERT_TRUE(booDescomponerRegistroEspecial("x{ a },y{b{c}, {d", d));
  ASSERT_EQ(d.Count(), 2u);
  EXPECT_EQ(Texto(d, 1), "a");
  EXPECT_EQ(Texto(d, 2), "b{c");
  EXPECT_EQ(strComponerRegistroEspecial(d), "{a},{b{c}");
}

}  // namespace
