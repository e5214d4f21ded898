/*
 * Checks path joining, file copying and deletion, temporary names, and the splitting of a file
 * into a head string and a remainder. The file tests work inside a Sandbox, and most also hold a
 * ScriptedResponder that records message boxes. Failures are therefore checked twice: by the
 * returned value and by how many boxes came up.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kestro_external/xgl_fic.h"
#include "relva/forms/msgbox.h"
#include "test_support.h"

namespace fs = std::filesystem;
using namespace kestro_external;

// Blanks around both parts go, and one leading slash of the name is absorbed: "//f.txt" loses one
// slash and keeps the other, giving "/datos//f.txt". A blank folder adds no slash, while an empty
// name still leaves "/datos/".
TEST(ComponerRuta, JoinsWithExactlyOneSlash) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  } cases[] = {
      {"/datos", "f.txt", "/datos/f.txt"},
      {"/datos/", "/f.txt", "/datos/f.txt"},
      {"  /datos  ", "  f.txt ", "/datos/f.txt"},
      {"", "/f.txt", "/f.txt"},
      {"   ", "f.txt", "f.txt"},
      {"/datos", "", "/datos/"},
      {"/datos", "/   f.txt", "/datos/f.txt"},
      {"/datos", "//f.txt", "/datos//f.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(strComponerRuta(c.folder, c.name), c.path) << c.folder << "|" << c.name;
}

TEST(Ficheros, ExistDeleteCopy) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  const std::string f = box / "a.txt";
  EXPECT_FALSE(booExisteFichero(f));
  test_ext::Write(f, "abc");
  EXPECT_TRUE(booExisteFichero("  " + f + " "));
  EXPECT_FALSE(booExisteFichero(box.root.string()));  // a folder is no file

  ::chmod(f.c_str(), 0444);
  EXPECT_TRUE(booCopiarFichero(f, box / "b.txt"));
  // The copy of a read-only file is its user's to write (root would write it whatever its mode).
  EXPECT_EQ(test_ext::Mode(box / "b.txt") & 0777, 0444 | 0200);
  // The old text is longer than "abc", so a copy that failed to truncate would leave a visible
  // tail.
  test_ext::Write(box / "c.txt", "old content");
  EXPECT_TRUE(booCopiarFichero(f, box / "c.txt"));
  EXPECT_EQ(test_ext::Read(box / "c.txt"), "abc");
  EXPECT_TRUE(booBorrarFichero(f));  // read-only files go as well
  EXPECT_FALSE(booExisteFichero(f));
  // Deleting a file that is already gone returns false without a box, unlike the failed copy
  // below.
  EXPECT_FALSE(booBorrarFichero(f));
  EXPECT_TRUE(boxes.calls().empty());

  EXPECT_FALSE(booCopiarFichero(box / "missing.txt", box / "d.txt"));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "Funciones generales de ficheros:booCopiarFichero");
  // rfind from position 0 is a prefix test: both paths are fixed, while the system's own text
  // after "Error: " is left open.
  EXPECT_EQ(boxes.calls()[0].prompt.rfind("Origen: " + box / "missing.txt" + "\r\nDestino: " + box / "d.txt" +
                                              "\r\nError: ",
                                          0),
            0u);
}

// A copy onto the source itself, by any name, is refused and leaves it whole; a copy that
// fails midway leaves the old destination as it was and no stray file beside it.
TEST(Ficheros, CopyNeverLosesTheDestination) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  const std::string f = box / "a.txt";
  test_ext::Write(f, "contenido");
  fs::create_directory(box.root / "sub");
  fs::create_hard_link(f, box.root / "enlace.txt");
  fs::create_symlink(f, box.root / "simbolico.txt");
  // Each alias is tried as destination and as source, because opening the shared file for writing
  // would empty it before it was read. The spelling through "sub/.." resolves because the folder
  // was created above.
  for (const std::string& otro : {f, box / "sub/../a.txt", box / "enlace.txt", box / "simbolico.txt"}) {
    boxes.clear();
    EXPECT_FALSE(booCopiarFichero(f, otro)) << otro;
    EXPECT_FALSE(booCopiarFichero(otro, f)) << otro;
    EXPECT_EQ(test_ext::Read(f), "contenido") << otro;
    ASSERT_EQ(boxes.calls().size(), 2u) << otro;
    EXPECT_EQ(boxes.calls()[0].title, "Funciones generales de ficheros:booCopiarFichero");
  }
  // A source that cannot be read through (a folder) fails after the destination was opened.
  const std::string destino = box / "destino.txt";
  test_ext::Write(destino, "lo de antes");
  ::chmod(destino.c_str(), 0640);
  boxes.clear();
  EXPECT_FALSE(booCopiarFichero(box / "sub", destino));
  EXPECT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(test_ext::Read(destino), "lo de antes");
  EXPECT_EQ(test_ext::Mode(destino), 0640);
  std::vector<std::string> esperados = {"a.txt", "destino.txt", "enlace.txt", "simbolico.txt", "sub", "tmp", "windows"};
  // FilesIn sorts its names, so comparing the whole list exposes any working file left beside the
  // destination.
  EXPECT_EQ(test_ext::FilesIn(box.root), esperados);
  // A good copy replaces it whole, with the source's permissions.
  ::chmod(f.c_str(), 0604);
  EXPECT_TRUE(booCopiarFichero(f, destino));
  EXPECT_EQ(test_ext::Read(destino), "contenido");
  // 0604 already includes the owner's write bit, so the result is 0604 and not the 0640 of the
  // replaced file.
  EXPECT_EQ(test_ext::Mode(destino) & 0777, 0604 | 0200);
  EXPECT_EQ(test_ext::FilesIn(box.root), esperados);
}

TEST(Ficheros, TemporaryFilesFollowThePrefixRule) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  struct Case {
    const char* prefix;
    const char* begins;
  } cases[] = {{"", "_$$"}, {"lpdf", "LPD"}, {"LPDF", "LPD"}, {" pdf ", "PDF"}};
  // The prefix is trimmed, upper-cased and cut to three characters, with "_$$" standing in for an
  // empty one. Three characters, four more and ".tmp" make a name of 11.
  for (const Case& c : cases) {
    std::string path = strCrearFicheroTemporal(c.prefix);
    ASSERT_FALSE(path.empty());
    fs::path p(path);
    EXPECT_EQ(p.parent_path(), box.temp);
    std::string name = p.filename().string();
    EXPECT_EQ(name.substr(0, 3), c.begins);
    EXPECT_EQ(name.size(), 3u + 4u + 4u) << name;
    EXPECT_EQ(name.substr(7), ".tmp");
    EXPECT_EQ(fs::file_size(p), 0u);
  }
  // Each call creates its file, so the same prefix has to yield a different name the second time.
  EXPECT_NE(strCrearFicheroTemporal("x"), strCrearFicheroTemporal("x"));

  // Without a temporary folder: a box and the empty text (never blanks).
  setenv("TMPDIR", (box.root / "gone").c_str(), 1);
  EXPECT_EQ(strCrearFicheroTemporal("QRM"), "");
  EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST(Ficheros, GroupIniIsInTheWindowsFolder) {
  test_ext::Sandbox box;
  EXPECT_EQ(strFicheroINIGrupo(), (box.windows / "QRM.INI").string());
}

TEST(ExtraerCadena, HeadAndRestByFileSize) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  std::string all;
  // The text cycles through 90 printable characters, so a split one byte off would change both
  // parts.
  for (int i = 0; i < 250; ++i) all += static_cast<char>('!' + i % 90);
  struct Case {
    std::size_t length;
    int size;
    std::size_t headLength;
  } cases[] = {{250, 100, 100}, {60, 100, 0}, {100, 100, 100}, {250, 0, 0}, {0, 100, 0}};
  // The head is cut off when the file holds at least the requested size: 250 bytes with size 100
  // give a head of 100 and a rest of 150. With 60 bytes the head is empty and all 60 go to the
  // destination.
  for (const Case& c : cases) {
    const std::string src = box / "src", dst = box / "dst";
    test_ext::Write(src, all.substr(0, c.length));
    // Both outputs start with stale content, which proves they are overwritten even when the right
    // result is empty.
    test_ext::Write(dst, "stale");
    std::string head = "stale";
    ASSERT_TRUE(booExtraerCadenaFichero(src, dst, c.size, head)) << c.length << "/" << c.size;
    EXPECT_EQ(head, all.substr(0, c.headLength));
    EXPECT_EQ(test_ext::Read(dst), all.substr(c.headLength, c.length - c.headLength));
  }
  EXPECT_TRUE(boxes.calls().empty());
  // The destination the source itself: refused before anything is deleted.
  const std::string src = box / "src";
  test_ext::Write(src, all);
  // Size 0 asks for no head and still has to detect that both paths name one file, hence one box
  // for each size.
  for (int size : {100, 0}) {
    std::string head;
    EXPECT_FALSE(booExtraerCadenaFichero(src, box / "tmp/../src", size, head));
    EXPECT_EQ(test_ext::Read(src), all);
  }
  EXPECT_EQ(boxes.calls().size(), 2u);
}

TEST(TodoDigitos, OnlyDigits) {
  EXPECT_TRUE(booTodoDigitos("000123456"));
  // An empty text passes because it holds no character that is not a digit.
  EXPECT_TRUE(booTodoDigitos(""));
  for (const char* t : {"123 45", "12.5", "12,5", "-12", "+1", "12a"}) EXPECT_FALSE(booTodoDigitos(t)) << t;
}
