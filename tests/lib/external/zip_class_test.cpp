/*
 * Exercises one class in both directions: packing consumes the queue in colFiles, and unpacking
 * refills that same collection with the paths written, read by position through strArchivo.
 * Outside tools or libzip inspect or build some archives, so matching mistakes in packing and
 * unpacking cannot hide each other. Failures are told by the result and an empty collection,
 * without a box.
 */
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kestro_external/cls_compresor_zip.h"
#include "relva/forms/msgbox.h"
#include "test_support.h"

namespace fs = std::filesystem;
using kestro_external::clsCompresorZip;

TEST(CompresorZip, PacksTheQueuedFileAndTheViewerUnpacksIt) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  const std::string xml = box / "Modelo180.xml";
  test_ext::Write(xml, "<MODELO>180</MODELO>\r\n");
  const std::string archive = box / "Envio.zip";
  // The existing file is no archive, so packing has to replace it rather than add to it.
  test_ext::Write(archive, "an older file");

  clsCompresorZip packer;
  packer.AddFile("  " + xml + " ");
  packer.AddFile("   ");  // blank names are dropped
  ASSERT_TRUE(packer.booComprimir(archive));
  EXPECT_TRUE(packer.colFiles.empty());
  EXPECT_EQ(std::system(("unzip -tq '" + archive + "' >/dev/null").c_str()), 0);
  // The listing shows the bare file name: the folder of the queued path is not stored.
  EXPECT_EQ(test_ext::Capture("unzip -Z1 '" + archive + "'"), "Modelo180.xml\n");
  EXPECT_EQ(test_ext::Capture("unzip -p '" + archive + "' Modelo180.xml"), "<MODELO>180</MODELO>\r\n");

  fs::create_directories(box.root / "ZIP_TEMP");
  clsCompresorZip viewer;
  viewer.strPassword = "ClaveVisorDe22Caracter";  // ignored: the archive is not encrypted
  ASSERT_TRUE(viewer.booDescomprimir(archive, box / "ZIP_TEMP"));
  ASSERT_EQ(viewer.colFiles.size(), 1u);
  EXPECT_EQ(viewer.strArchivo(1), box / "ZIP_TEMP/Modelo180.xml");
  EXPECT_EQ(test_ext::Read(viewer.strArchivo(1)), "<MODELO>180</MODELO>\r\n");
  // Positions start at 1, so 0 and 2 both lie outside the single result and give an empty text.
  EXPECT_EQ(viewer.strArchivo(0), "");
  EXPECT_EQ(viewer.strArchivo(2), "");
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(CompresorZip, FailuresEmptyTheQueueAndTheResults) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  const std::string archive = box / "a.zip";
  test_ext::Write(archive, "old");
  clsCompresorZip zip;
  zip.AddFile(box / "missing.xml");
  EXPECT_FALSE(zip.booComprimir(archive));
  EXPECT_TRUE(zip.colFiles.empty());
  // The failed packing also removes the older file, so it cannot pass for a new archive.
  EXPECT_FALSE(fs::exists(archive));

  EXPECT_FALSE(zip.booDescomprimir(box / "nothing.zip", box.root.string()));
  EXPECT_TRUE(zip.colFiles.empty());
  EXPECT_EQ(zip.strArchivo(1), "");
  EXPECT_TRUE(boxes.calls().empty());  // the results tell; the caller shows its own box

  // A zip end record alone, 4 signature bytes and 18 zeros, is a valid archive without entries:
  // unpacking succeeds and yields nothing.
  test_ext::Write(box / "empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_TRUE(zip.booDescomprimir(box / "empty.zip", box.root.string()));
  EXPECT_TRUE(zip.colFiles.empty());
}

// An entry named with backslashes, as archives made on Windows name them: strArchivo gives the
// path of the file that was written.
TEST(CompresorZip, EntryPathsAreThePathsWritten) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  const std::string archive = box / "w.zip";
  int err = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  static const char kDatos[] = "<MODELO/>";
  // libzip does not copy this buffer and reads it at zip_close, so the data must live until then.
  // The size leaves out the terminating null.
  zip_source_t* src = zip_source_buffer(za, kDatos, sizeof kDatos - 1, 0);
  ASSERT_GE(zip_file_add(za, "ENVIO\\Modelo180.xml", src, 0), 0);
  ASSERT_EQ(zip_close(za), 0);
  fs::create_directories(box.root / "ZIP_TEMP");
  clsCompresorZip viewer;
  ASSERT_TRUE(viewer.booDescomprimir(archive, box / "ZIP_TEMP"));
  ASSERT_EQ(viewer.colFiles.size(), 1u);
  EXPECT_EQ(viewer.strArchivo(1), box / "ZIP_TEMP/ENVIO/Modelo180.xml");
  EXPECT_EQ(test_ext::Read(viewer.strArchivo(1)), kDatos);
}
