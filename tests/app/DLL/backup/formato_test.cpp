// The backup file: its header, its members and the rules of its fields, read back byte by byte
// and, for the members, by StormLib's independent DCL decoder.
#include <gtest/gtest.h>

#include <regex>

#include "soporte_copia.h"
#include "stormlib.h"

namespace {

using namespace prueba_copia;
using kelt_backup::AccesoPrueba;
using kelt_backup::clsGestorCopiaSeguridad;
using relva::forms::ScriptedResponder;

std::string Texto(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; s.size() < n; ++i) s += "Linea " + std::to_string(i) + " de la base de datos\r\n";
  s.resize(n);
  return s;
}

TEST(FormatoCopia, OneMemberBackupHasTheFixedHeaderAndAStormLibReadableMember) {
  Carpeta trabajo("fmt_trabajo"), destino("fmt_destino");
  const std::string original = Texto(10000);
  Escribir(trabajo / "RelvaW05.MDB", original);
  std::string fichero = HacerCopia(trabajo.str(), destino.str(), "copia");
  ASSERT_EQ(fichero, destino / "copia.QRM");
  const std::string b = Leer(fichero);
  // Must stop the test here: the substr calls below throw when their offset lies past the end. 185
  // is the header line (120) plus one entry line (65), so a backup with data is longer.
  ASSERT_GT(b.size(), 185u);
  // Line 1: 118 characters and CR LF; then one entry line of 63 and CR LF.
  EXPECT_EQ(b.substr(118, 2), "\r\n");
  EXPECT_EQ(b.substr(183, 2), "\r\n");
  // The first field holds the offset where the members begin, left-aligned in 10 characters: 120 +
  // 65 = 185 for one entry.
  EXPECT_EQ(b.substr(0, 10), "185       ");
  EXPECT_EQ(b.substr(10, 40), kClave + std::string(40 - kClave.size(), ' '));
  EXPECT_TRUE(std::regex_match(b.substr(50, 12), std::regex(R"(\d\d/\d\d/\d{4}  )"))) << b.substr(50, 12);
  EXPECT_TRUE(std::regex_match(b.substr(62, 10), std::regex(R"(\d\d:\d\d:\d\d  )"))) << b.substr(62, 10);
  EXPECT_EQ(b.substr(72, 40), "Comentario" + std::string(30, ' '));
  // The number of entries, 6 wide. The fields add up to 10 + 40 + 12 + 10 + 40 + 6 = 118, which is
  // where the CR LF must stand.
  EXPECT_EQ(b.substr(112, 6), "1     ");
  // The entry line is 30 for the sub-path, 15 for the name, then 9 and 9 for the compressed and
  // original sizes: 63 in all. A file of the work folder itself has a blank sub-path.
  EXPECT_EQ(b.substr(120, 30), std::string(30, ' '));
  EXPECT_EQ(b.substr(150, 15), "RelvaW05.MDB   ");
  const std::string tamComp = b.substr(165, 9), tamOrig = b.substr(174, 9);
  EXPECT_EQ(tamOrig, "10000    ");
  // Checked before std::stoul, which would throw on a field that does not start with a number.
  ASSERT_TRUE(std::regex_match(tamComp, std::regex(R"(\d+ *)"))) << tamComp;
  // The data start at byte 186 and the member takes the rest of the file exactly.
  const std::size_t n = std::stoul(tamComp);
  ASSERT_EQ(b.size(), 185 + n);
  std::vector<std::uint8_t> miembro(b.begin() + 185, b.end()), salida;
  ASSERT_EQ(storm::Explode(miembro, salida), storm::kNoError);
  EXPECT_EQ(std::string(salida.begin(), salida.end()), original);
}

TEST(FormatoCopia, WithoutFilesTheBackupIsTheHeaderLineAlone) {
  Carpeta trabajo("fmt_vacia");
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  relva::forms::ScriptedDialogs dialogos;
  dialogos.pushModal(Guardar(trabajo.str(), "vacia"));
  ScriptedResponder cajas;
  std::string fichero;
  // Starts as true so that the EXPECT_FALSE below proves the call itself cleared it.
  bool cancelado = true;
  EXPECT_TRUE(g.booSalvar(fichero, cancelado));
  EXPECT_FALSE(cancelado);
  const std::string b = Leer(fichero);
  ASSERT_EQ(b.size(), 120u);
  EXPECT_EQ(b.substr(0, 10), "120       ");
  EXPECT_EQ(b.substr(112, 8), "0     \r\n");
}

// strAjustar trims first and then pads or cuts to the width; strComponerRutaCs trims both parts,
// turns backslashes into slashes and leaves exactly one slash at the join, even when the first
// part is empty.
TEST(FormatoCopia, FieldsAreTrimmedPaddedOrCutAndPathsJoined) {
  EXPECT_EQ(kelt_backup::strAjustar("  185 ", 10), "185       ");
  EXPECT_EQ(kelt_backup::strAjustar("abcdef", 3), "abc");
  EXPECT_EQ(kelt_backup::strAjustar("", 4), "    ");
  EXPECT_EQ(kelt_backup::strAjustar("Ñandú", 6), "Ñandú ");  // characters, not bytes
  struct Caso {
    const char *a, *b, *r;
  } casos[] = {
      {"", "RelvaW05.MDB", "/RelvaW05.MDB"},
      {"/datos", "/RelvaW05.MDB", "/datos/RelvaW05.MDB"},
      {"/datos/", "RelvaW05.MDB", "/datos/RelvaW05.MDB"},
      {" /datos ", " sub\\RelvaW05.MDB ", "/datos/sub/RelvaW05.MDB"},
      {"sub", "x", "sub/x"},
  };
  for (const Caso& c : casos) EXPECT_EQ(kelt_backup::strComponerRutaCs(c.a, c.b), c.r) << c.a << " + " << c.b;
}

// A backup written from the given entries and data, through the manager's own writer.
std::string Escrita(Carpeta& c, const std::string& clave, const std::vector<clsGestorCopiaSeguridad::Cabecera>& cab,
                    const std::string& datos) {
  // booAgregarFichero registers the names, then the whole header list is replaced by the caller's,
  // so the sizes written are the ones given and not measured ones. The caller must keep them in
  // step with datos.
  clsGestorCopiaSeguridad g;
  g.strClave = clave;
  for (const auto& e : cab) g.booAgregarFichero(e.SUBRUTINA, e.NOMBRE);
  AccesoPrueba::Cabeceras(g) = cab;
  Escribir(c / "datos.bin", datos);
  // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(AccesoPrueba::CrearFichero(g, c / "datos.bin", c / "copia.QRM"));
  return c / "copia.QRM";
}

std::string Comprimido(const std::string& s) {
  std::vector<std::uint8_t> in(s.begin(), s.end()), out;
  EXPECT_EQ(storm::Implode(in, out), storm::kNoError);
  return std::string(out.begin(), out.end());
}

TEST(FormatoCopia, TheKeyIsComparedTrimmedAndWithoutCaseButAKeyLongerThanItsFieldIsCut) {
  Carpeta c("fmt_clave");
  // The written key is cut to its 40 characters but the one offered is compared whole: 45 K's no
  // longer match their own backup, while 40 K's do.
  struct Caso {
    std::string escrita, leida;
    bool acepta;
  } casos[] = {
      {kClave, kClave, true},
      {kClave, "  xtnb_180_2005 ", true},
      {kClave, "XTNB_180_2004", false},
      {std::string(45, 'K'), std::string(45, 'K'), false},
      {std::string(45, 'K'), std::string(40, 'K'), true},
  };
  for (const Caso& k : casos) {
    std::string f = Escrita(c, k.escrita, {}, "");
    clsGestorCopiaSeguridad g;
    g.strClave = k.leida;
    ScriptedResponder cajas;
    EXPECT_EQ(AccesoPrueba::RecuperarCabeceras(g, f), k.acepta) << k.escrita << " / " << k.leida;
    if (!k.acepta) {
      ASSERT_EQ(cajas.calls().size(), 1u);
      // The box repeats the key as it was offered, at its full 45 characters in the cut-key case.
      EXPECT_EQ(cajas.calls()[0].prompt, "La clave no coincide con la de ésta copia de seguridad (" + k.leida + ")");
      EXPECT_EQ(cajas.calls()[0].title, "Restaurar copia de seguridad");
    }
  }
}

TEST(FormatoCopia, LongNamesAreCutInTheEntryAndRestoredUnderTheCutName) {
  Carpeta c("fmt_largo"), restaurar("fmt_largo_rest");
  const std::string contenido = Texto(3000), comprimido = Comprimido(contenido);
  std::string f = Escrita(c, kClave,
                          {{"", "NombreMuyLargoDeFichero.MDB", std::to_string(comprimido.size()), "3000"}}, comprimido);
  const std::string b = Leer(f);
  // The 27 characters of the name are cut to 15, which loses the extension too.
  EXPECT_EQ(b.substr(150, 15), "NombreMuyLargoD");
  // The date and time of the header are informational: changing them changes nothing.
  std::string otra = b;
  // The replacement is 22 characters long, the date's 12 plus the time's 10, so the offsets of the
  // later fields and of the member do not move.
  otra.replace(50, 22, "31/12/1999  23:59:59  ");
  Escribir(f, otra);
  clsGestorCopiaSeguridad g;
  g.strClave = kClave;
  ScriptedResponder cajas;
  ASSERT_TRUE(AccesoPrueba::RecuperarCabeceras(g, f));
  bool cancelado = true;
  std::string extraido;
  ASSERT_TRUE(AccesoPrueba::Recomponer(g, f, true, cancelado, restaurar.str(), extraido));
  EXPECT_FALSE(cancelado);
  EXPECT_EQ(extraido, restaurar / "NombreMuyLargoD");
  EXPECT_EQ(Leer(extraido), contenido);
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(FormatoCopia, SeveralMembersFollowEachOtherAndASubPathStaysBelowTheFolder) {
  Carpeta c("fmt_varios"), restaurar("fmt_varios_rest");
  const std::string a = Texto(500), b = Texto(70000), ca = Comprimido(a), cb = Comprimido(b);
  std::string f = Escrita(c, kClave,
                          {{"", "A.TXT", std::to_string(ca.size()), "500"},
                           {"SUB", "B.TXT", std::to_string(cb.size()), "70000"}},
                          ca + cb);
  EXPECT_EQ(Leer(f).substr(0, 10), "250       ");  // 120 + 65 x 2
  clsGestorCopiaSeguridad g;
  g.strClave = kClave;
  ScriptedResponder cajas;
  ASSERT_TRUE(AccesoPrueba::RecuperarCabeceras(g, f));
  bool cancelado = false;
  std::string extraido;
  // The restore does not make the sub-folder: without it the second member fails.
  EXPECT_FALSE(AccesoPrueba::Recomponer(g, f, true, cancelado, restaurar.str(), extraido));
  ASSERT_FALSE(cajas.calls().empty());
  EXPECT_EQ(cajas.calls().back().prompt, "No se ha podido descomprimir el fichero");
  // The restore works member by member and does not undo: A.TXT was already written when B.TXT
  // failed. That is why the second run finds an A.TXT to set aside.
  EXPECT_EQ(Leer(restaurar / "A.TXT"), a);
  fs::create_directories(restaurar / "SUB");
  cajas.clear();
  EXPECT_TRUE(AccesoPrueba::Recomponer(g, f, true, cancelado, restaurar.str(), extraido));
  // With several members the path handed back is that of the last one.
  EXPECT_EQ(extraido, restaurar / "SUB/B.TXT");
  EXPECT_EQ(Leer(extraido), b);
  // The earlier A.TXT was kept in _bak under its name, a number and .BAK.
  EXPECT_EQ(Leer(restaurar / "_bak/A1.BAK"), a);
  EXPECT_EQ(g.strFicheroBAK, restaurar / "_bak/A1.BAK");
}

}  // namespace
