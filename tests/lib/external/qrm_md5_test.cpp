#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kestro_external/cls_qrm_md5.h"
#include "kestro_external/settings.h"
#include "relva/forms/msgbox.h"
#include "test_support.h"

namespace fs = std::filesystem;
using kestro_external::clsQrmMD5;

namespace {

const std::string kKey = "ClaveDePruebaDe22Chars";  // 22 characters

void InstallKey(const test_ext::Sandbox& box, const std::string& key = kKey) {
  test_ext::Write((box.windows / "QRM.INI").string(),
                  "[PDF]\r\nDebug=N\r\n\r\n[Claves]\r\nClaveMarca=" + key + "\r\nClaveVisor=otra\r\n");
}

std::string Body(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 43);
  return s;
}

}  // namespace

TEST(QrmMd5, MarksATemporaryCopyWithTheKeyedDigest) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  InstallKey(box);
  const std::string body = Body(1000);  // 1000 mod 64 = 40: RFC 1321 holds
  const std::string f = box / "cuerpo.xml";
  test_ext::Write(f, body);
  clsQrmMD5 mark;
  ASSERT_TRUE(mark.booCodificarFichero(f)) << mark.strError();
  EXPECT_EQ(mark.intError(), 0);
  EXPECT_EQ(test_ext::Read(f), body);  // the caller's file stays as it was

  // Independent check: md5sum of the key block (the key padded with blanks) and the content.
  test_ext::Write(box / "keyed.bin", kKey + std::string(42, ' ') + body);
  EXPECT_EQ(mark.strMD5(), test_ext::Md5sum(box / "keyed.bin"));

  const std::string copy = mark.strFicheroCodificado();
  EXPECT_EQ(fs::path(copy).parent_path(), box.temp);
  EXPECT_EQ(fs::path(copy).filename().string().substr(0, 3), "QRM");
  EXPECT_EQ(test_ext::Read(copy), body + "Z" + mark.strMD5() + "\r\n");

  clsQrmMD5 check;
  check.booUtilizarTemporal(false);
  EXPECT_TRUE(check.booDeCodificarFichero(copy)) << check.strError();
  EXPECT_EQ(check.strMarcaFichero(), mark.strMD5());

  mark.DestruirFicheroTemporal();
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(f));
  EXPECT_TRUE(boxes.calls().empty());
  // Nothing made now: the deletion fails with a box.
  mark.DestruirFicheroTemporal();
  EXPECT_EQ(boxes.calls().size(), 1u);
}

// Only the temporary copy the object made is ever deleted: a file marked in place stays,
// whatever the switch says when the copy is destroyed.
TEST(QrmMd5, DestroyingDeletesOnlyTheCopyItMade) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  InstallKey(box);
  const std::string f = box / "propio.xml";
  test_ext::Write(f, Body(100));
  clsQrmMD5 mark;
  mark.booUtilizarTemporal(false);
  ASSERT_TRUE(mark.booCodificarFichero(f));
  ASSERT_EQ(mark.strFicheroCodificado(), f);
  mark.booUtilizarTemporal(true);
  mark.DestruirFicheroTemporal();
  EXPECT_EQ(test_ext::Read(f), Body(100) + "Z" + mark.strMD5() + "\r\n");
  EXPECT_EQ(boxes.calls().size(), 1u);  // no copy of its own to delete

  // A copy made, then the file marked in place: the copy is what goes.
  ASSERT_TRUE(mark.booCodificarFichero(f));
  const std::string copia = mark.strFicheroCodificado();
  mark.booUtilizarTemporal(false);
  ASSERT_TRUE(mark.booCodificarFichero(f));
  mark.booUtilizarTemporal(true);
  boxes.clear();
  mark.DestruirFicheroTemporal();
  EXPECT_TRUE(fs::exists(f));
  EXPECT_EQ(boxes.calls().size(), 1u);
  EXPECT_TRUE(fs::exists(copia));  // marked in place since: the copy is no longer the mark's
}

// A copy that fails is told by the result and the failure's own number, without a box.
TEST(QrmMd5, AFailedCopyKeepsItsOwnErrorNumber) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  InstallKey(box);
  const std::string f = box / "grande.xml";
  test_ext::Write(f, Body(200000));
  clsQrmMD5 mark;
  struct rlimit antes;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit poco = antes;
  poco.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &poco), 0);
  bool ok = mark.booCodificarFichero(f);
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(mark.intError(), 61);  // the write's own failure (no room on the disk), not a generic access error
  EXPECT_EQ(mark.strFicheroCodificado(), "");
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(QrmMd5, ChecksFindChangesOtherKeysAndBadMarks) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  InstallKey(box);
  const std::string f = box / "m.xml";
  test_ext::Write(f, Body(300));
  clsQrmMD5 mark;
  mark.booUtilizarTemporal(false);
  ASSERT_TRUE(mark.booCodificarFichero(f));
  const std::string marked = test_ext::Read(f);
  ASSERT_EQ(marked.size(), 335u);

  struct Case {
    const char* what;
    std::string content;
    std::string key;  // empty: the default key
    int error;
  } cases[] = {
      {"same", marked, "", 0},
      {"changed byte", std::string("X") + marked.substr(1), "", -2},
      {"other key", marked, "OtraClave", -2},
      {"lower-case mark", marked.substr(0, 301) + [&] {
         std::string d = marked.substr(301, 32);
         for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         return d;
       }() + "\r\n", "", -2},
      {"shorter than a mark", "Z12345\r\n", "", 63},
  };
  for (const Case& c : cases) {
    test_ext::Write(box / "c.xml", c.content);
    clsQrmMD5 check;
    if (!c.key.empty()) check.strClave(c.key);
    EXPECT_EQ(check.booDeCodificarFichero(box / "c.xml"), c.error == 0) << c.what;
    EXPECT_EQ(check.intError(), c.error) << c.what;
    EXPECT_EQ(check.booClaveIncorrecta(), c.error == -2) << c.what;
    if (c.error == -2) {
      EXPECT_EQ(check.strError(), "La clave del fichero no coincide con su contenido.");
    }
  }
  clsQrmMD5 missing;
  EXPECT_FALSE(missing.booDeCodificarFichero(box / "nothing.xml"));
  EXPECT_EQ(missing.intError(), 53);
  missing.MsgBoxError();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "MD5");
}

TEST(QrmMd5, MarkedTwiceInPlaceChecksAgainstTheSecond) {
  test_ext::Sandbox box;
  InstallKey(box);
  const std::string f = box / "twice.xml";
  test_ext::Write(f, Body(50));
  clsQrmMD5 mark;
  mark.booUtilizarTemporal(false);
  ASSERT_TRUE(mark.booCodificarFichero(f));
  ASSERT_TRUE(mark.booCodificarFichero(f));
  EXPECT_EQ(test_ext::Read(f).size(), 50u + 70u);
  EXPECT_TRUE(clsQrmMD5().booDeCodificarFichero(f));
}

TEST(QrmMd5, EmptyFileAndKeyRules) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  InstallKey(box);
  test_ext::Write(box / "empty.xml", "");
  clsQrmMD5 mark;
  ASSERT_TRUE(mark.booCodificarFichero(box / "empty.xml"));
  EXPECT_EQ(test_ext::Read(mark.strFicheroCodificado()).size(), 35u);
  test_ext::Write(box / "keyonly.bin", kKey + std::string(42, ' '));
  EXPECT_EQ(mark.strMD5(), test_ext::Md5sum(box / "keyonly.bin"));
  mark.DestruirFicheroTemporal();

  // No key: the digest of the content alone.
  test_ext::Write(box / "b.xml", Body(77));
  mark.strClave("");
  ASSERT_TRUE(mark.booCodificarFichero(box / "b.xml"));
  EXPECT_EQ(mark.strMD5(), test_ext::Md5sum(box / "b.xml"));
  mark.DestruirFicheroTemporal();

  // 64 characters are taken; 65 bring up the box and keep the key in force.
  mark.strClave(std::string(64, 'q'));
  EXPECT_TRUE(boxes.calls().empty());
  ASSERT_TRUE(mark.booCodificarFichero(box / "b.xml"));
  const std::string with64 = mark.strMD5();
  mark.DestruirFicheroTemporal();
  mark.strClave(std::string(65, 'r'));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "QRM");
  EXPECT_EQ(boxes.calls()[0].prompt, "La longitud de la clave no puede ser superior a 64 caracteres.");
  ASSERT_TRUE(mark.booCodificarFichero(box / "b.xml"));
  EXPECT_EQ(mark.strMD5(), with64);
  mark.DestruirFicheroTemporal();
}

TEST(Settings, TheInstalledKeysMoveIntoTheWindowsFolderOnFirstUse) {
  test_ext::Sandbox box;
  const std::string installed = kestro_external::strFicheroAjustesInstalados();
  ASSERT_TRUE(fs::exists(installed)) << installed;
  EXPECT_EQ(test_ext::Mode(installed), 0600);
  // An authority INI with other sections and no keys yet.
  const std::string ini = (box.windows / "QRM.INI").string();
  test_ext::Write(ini, "[PDF]\r\nDebug=S\r\n");
  auto key = kestro_external::LeerClave("ClaveMarca");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->size(), 22u);
  const std::string after = test_ext::Read(ini);
  EXPECT_EQ(after.rfind("[PDF]\r\nDebug=S\r\n", 0), 0u);
  EXPECT_NE(after.find("[Claves]\r\nClaveMarca=" + *key + "\r\n"), std::string::npos);
  EXPECT_NE(after.find("ClaveVisor="), std::string::npos);
  EXPECT_EQ(test_ext::Mode(ini), 0600);
  // The Windows folder's value wins from then on.
  InstallKey(box, "OtraClave");
  EXPECT_EQ(kestro_external::LeerClave("ClaveMarca").value_or(""), "OtraClave");
  EXPECT_FALSE(kestro_external::LeerClave("NoExiste").has_value());
}
