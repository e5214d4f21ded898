/*
 * Checks file-to-file compression with its reverse, and the creation of temporary files. Data goes
 * out to a compressed file and back and must match byte for byte, while failures are reported by
 * the return value without a message box. The temporary folder comes from the environment.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kestro_external/cls_compresor_pkware.h"
#include "relva/forms/msgbox.h"
#include "test_support.h"

namespace fs = std::filesystem;
using kestro_external::clsCompresorPkware;
using kestro_external::clsFicTemporal;

TEST(CompresorPkware, CompressesAndExtractsFileToFile) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  std::string data;
  // The lines repeat after 97, which gives the dictionary matches to find, so the output has to be
  // smaller.
  for (int i = 0; i < 3000; ++i) data += "linea " + std::to_string(i % 97) + "\r\n";
  test_ext::Write(box / "in.txt", data);
  clsCompresorPkware pk;
  ASSERT_TRUE(pk.bPKWCompress(box / "in.txt", box / "out.dcl"));
  const std::string stream = test_ext::Read(box / "out.dcl");
  ASSERT_GE(stream.size(), 2u);
  EXPECT_EQ(stream[1], 6);  // 4096-byte dictionary
  EXPECT_LT(stream.size(), data.size());
  ASSERT_TRUE(pk.bPKWExtract(box / "out.dcl", box / "back.txt"));
  EXPECT_EQ(test_ext::Read(box / "back.txt"), data);

  EXPECT_FALSE(pk.bPKWCompress(box / "in.txt", box / "no/such/folder/out.dcl"));
  // A failed compression must leave its source file untouched.
  EXPECT_EQ(test_ext::Read(box / "in.txt"), data);
  test_ext::Write(box / "junk.dcl", "not a stream at all");
  EXPECT_FALSE(pk.bPKWExtract(box / "junk.dcl", box / "x.txt"));
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(FicTemporal, NewEmptyQrmFilesAndNothingWithoutAFolder) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  clsFicTemporal tmp;
  EXPECT_EQ(tmp.strGetTempPath(), box.temp.string() + "/");
  std::string a = tmp.strCrear(), b = tmp.strCrear();
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  for (const std::string& f : {a, b}) {
    EXPECT_EQ(fs::path(f).filename().string().substr(0, 3), "QRM");
    EXPECT_EQ(fs::file_size(f), 0u);
  }
  // The same object is used after the change, so the folder must be looked up at each call and not
  // remembered from the first.
  setenv("TMPDIR", (box.root / "gone").c_str(), 1);
  EXPECT_EQ(tmp.strCrear(), "");
  EXPECT_TRUE(boxes.calls().empty());
}
