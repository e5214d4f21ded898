/*
 * Packs and unpacks real zip files in a temporary folder that each test makes for itself. What
 * Pack writes is checked mainly with the unzip tool, and most archives to be extracted are built
 * straight with libzip, so an error shared by packing and unpacking cannot hide itself. Tests of
 * refused archives look at the result, at the output arguments or the error text, and at the
 * target folder, which has to stay empty. The unzip program must be installed for the Pack tests.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "relva/zip/zip.h"

namespace fs = std::filesystem;

namespace {

// Owns one folder for the length of a scope. The destructor also runs when a failed ASSERT leaves
// the test early, so nothing piles up in /tmp. Don't copy an object: the first copy to go would
// delete the folder under the other.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/zip_testXXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
  // The name must be relative: with an absolute one, the path operator drops the folder on its
  // left.
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// The stream is a temporary and closes at the end of the statement, so the content is on disk when
// the next line runs. Binary mode keeps "\r\n" as given.
void Write(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// A file that can't be opened reads as empty, so compare the result with content that is not
// empty.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The mask can only be read by setting another, so the second call puts the first one back. It
// belongs to the whole process: nothing else may create files between the two calls.
mode_t Umask() {
  mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

// Zero means that the command ran and succeeded; other values are a raw wait status, not the exit
// code. Callers put paths in single quotes, so a path must not contain one.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Collects standard output only and drops the exit status, so a command that fails shows up as
// missing text.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// An archive made with libzip directly, with entries as given (the kind a stranger may send).
void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                 bool link = false) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  // A failed ASSERT leaves only this helper, not the test that called it, and needs the helper to
  // return void.
  ASSERT_NE(za, nullptr);
  for (const auto& [name, data] : entries) {
    // libzip does not copy the buffer; it reads it in zip_close, so the entries must live until
    // then. They do, as the caller's argument outlasts the call.
    zip_source_t* src = zip_source_buffer(za, data.data(), data.size(), 0);
    zip_int64_t idx = zip_file_add(za, name.c_str(), src, 0);
    ASSERT_GE(idx, 0);
    // The upper 16 bits hold the Unix file mode. Marked as a link, an entry's data is the path it
    // points to. The flag applies to every entry of the archive.
    if (link) zip_file_set_external_attributes(za, idx, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  ASSERT_EQ(zip_close(za), 0);
}

}  // namespace

TEST(Pack, ArchiveHoldsFilesUnderBareNamesAndPassesUnzipTest) {
  TempDir dir;
  fs::create_directories(dir.path / "sub folder");
  const std::string xml = dir / "sub folder/Envio 180.xml";
  std::string body = "<?xml version='1.0'?>\r\n<MODELO>" + std::string(5000, 'x') + "</MODELO>\r\n";
  Write(xml, body);
  const std::string archive = dir / "envio.zip";
  std::string error;
  ASSERT_TRUE(relva::zip::Pack(archive, {xml}, "", error)) << error;
  EXPECT_EQ(Shell("unzip -t '" + archive + "'"), 0);
  EXPECT_EQ(Capture("unzip -Z1 '" + archive + "'"), "Envio 180.xml\n");
  EXPECT_EQ(Capture("unzip -p '" + archive + "' 'Envio 180.xml'"), body);
}

TEST(Pack, ReplacesAnEarlierArchiveAndDeletesItEvenOnFailure) {
  TempDir dir;
  const std::string archive = dir / "a.zip";
  Write(dir / "one.txt", "one");
  Write(dir / "two.txt", "two");
  std::string error;
  ASSERT_TRUE(relva::zip::Pack(archive, {dir / "one.txt"}, "", error));
  ASSERT_TRUE(relva::zip::Pack(archive, {dir / "two.txt"}, "", error));
  // The second Pack starts afresh: one.txt would still be listed if it had added to the archive.
  EXPECT_EQ(Capture("unzip -Z1 '" + archive + "'"), "two.txt\n");

  // The earlier archive goes even though the new one can't be made, so a caller never takes stale
  // content for the result.
  EXPECT_FALSE(relva::zip::Pack(archive, {dir / "missing.txt"}, "", error));
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_FALSE(error.empty());
  // Puts an archive back first, so that the empty list below has something to delete.
  ASSERT_TRUE(relva::zip::Pack(archive, {dir / "one.txt"}, "", error));
  EXPECT_FALSE(relva::zip::Pack(archive, {}, "", error));
  EXPECT_FALSE(fs::exists(archive));
}

TEST(Pack, RefusesTwoFilesOfTheSameBareName) {
  TempDir dir;
  fs::create_directories(dir.path / "x");
  Write(dir / "f.txt", "1");
  Write(dir / "x/f.txt", "2");
  std::string error;
  // Folders are dropped from entry names, so both files would be called f.txt in the archive.
  EXPECT_FALSE(relva::zip::Pack(dir / "a.zip", {dir / "f.txt", dir / "x/f.txt"}, "", error));
}

TEST(Extract, RoundTripWithAndWithoutPassword) {
  TempDir dir;
  Write(dir / "data.xml", "contenido");
  fs::create_directories(dir.path / "out");
  std::string error;
  std::vector<std::string> names;

  ASSERT_TRUE(relva::zip::Pack(dir / "plain.zip", {dir / "data.xml"}, "", error));
  // A password given for an archive without encryption is ignored.
  ASSERT_TRUE(relva::zip::ExtractAll(dir / "plain.zip", dir / "out", "secreto", names, error)) << error;
  EXPECT_EQ(names, std::vector<std::string>{"data.xml"});
  EXPECT_EQ(Read(dir / "out/data.xml"), "contenido");

  ASSERT_TRUE(relva::zip::Pack(dir / "locked.zip", {dir / "data.xml"}, "secreto", error)) << error;
  // Removes the copy from the plain archive; otherwise the last Read would pass without anything
  // being unpacked from the locked one.
  fs::remove(dir.path / "out/data.xml");
  EXPECT_FALSE(relva::zip::ExtractAll(dir / "locked.zip", dir / "out", "otra", names, error));
  EXPECT_FALSE(relva::zip::ExtractAll(dir / "locked.zip", dir / "out", "", names, error));
  ASSERT_TRUE(relva::zip::ExtractAll(dir / "locked.zip", dir / "out", "secreto", names, error)) << error;
  EXPECT_EQ(Read(dir / "out/data.xml"), "contenido");
}

TEST(Extract, EntriesOutsideTheFolderAndLinksAreRefusedBeforeAnythingIsWritten) {
  // The names climb directly, climb after a harmless start, are absolute, use the Windows
  // separator or carry a drive letter. For example, a/../../evil.txt enters a, returns to out and
  // ends one level above it.
  struct Case {
    const char* name;
    bool link;
  } cases[] = {{"../evil.txt", false}, {"a/../../evil.txt", false}, {"/tmp/evil.txt", false},
               {"..\\evil.txt", false}, {"C:evil.txt", false}, {"link.txt", true}};
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directories(dir.path / "out");
    if (c.link) {
      // The flag marks both entries, so first.txt is a link here too.
      MakeArchive(dir / "bad.zip", {{"first.txt", "x"}, {c.name, "/etc/passwd"}}, true);
    } else {
      // The harmless entry comes first: if names were checked one at a time while unpacking,
      // first.txt would already be in out when the bad one was met.
      MakeArchive(dir / "bad.zip", {{"first.txt", "x"}, {c.name, "evil"}});
    }
    std::string error;
    // Starts with a leftover to show that a refusal clears the list.
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(relva::zip::ExtractAll(dir / "bad.zip", dir / "out", "", names, error)) << c.name;
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(fs::is_empty(dir.path / "out")) << c.name;
    EXPECT_FALSE(fs::exists(dir.path / "evil.txt"));
  }
}

TEST(Extract, SubfoldersAreMadeInsideAndAnEmptyArchiveGivesNoNames) {
  TempDir dir;
  fs::create_directories(dir.path / "out");
  MakeArchive(dir / "tree.zip", {{"a/b/c.txt", "deep"}, {"top.txt", "top"}});
  std::string error;
  std::vector<std::string> names;
  ASSERT_TRUE(relva::zip::ExtractAll(dir / "tree.zip", dir / "out", "", names, error)) << error;
  EXPECT_EQ(names, (std::vector<std::string>{"a/b/c.txt", "top.txt"}));
  EXPECT_EQ(Read(dir / "out/a/b/c.txt"), "deep");

  // End of central directory alone: an archive without entries.
  Write(dir / "empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  // names still holds the two entries of tree.zip, so the check below also shows that the call
  // empties it. No entries is a success; a missing archive is a failure.
  ASSERT_TRUE(relva::zip::ExtractAll(dir / "empty.zip", dir / "out", "", names, error)) << error;
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(relva::zip::ExtractAll(dir / "missing.zip", dir / "out", "", names, error));
}

// Names written on Windows with backslashes unpack into their folders, and the names handed
// back are the paths written, with "/".
TEST(Extract, BackslashNamesComeBackAsThePathsWritten) {
  TempDir dir;
  fs::create_directories(dir.path / "out");
  MakeArchive(dir / "w.zip", {{"sub\\x.txt", "x"}, {"a\\b\\c.txt", "c"}});
  std::string error;
  std::vector<std::string> names;
  ASSERT_TRUE(relva::zip::ExtractAll(dir / "w.zip", dir / "out", "", names, error)) << error;
  // On Linux a backslash is an ordinary character, so without conversion "sub\x.txt" would become
  // one file in out, not a file in a folder.
  EXPECT_EQ(names, (std::vector<std::string>{"sub/x.txt", "a/b/c.txt"}));
  for (const std::string& n : names) EXPECT_TRUE(fs::is_regular_file(dir.path / "out" / n)) << n;
  EXPECT_EQ(Read(dir / "out/a/b/c.txt"), "c");
}

// Each entry is written under a name of its own made exclusively: neither an entry of the
// archive nor a file of the user's that happens to be called like "<entry>.part" is lost, and
// nothing is left beside the entries.
TEST(Extract, NoFileBesideAnEntryIsDeleted) {
  TempDir dir;
  fs::create_directories(dir.path / "out");
  Write(dir / "out/a.txt.part", "del usuario");
  // The order matters: x.part is already unpacked when x is written, so a temporary file named
  // x.part would destroy it.
  MakeArchive(dir / "p.zip", {{"x.part", "primero"}, {"x", "segundo"}, {"a.txt", "a"}});
  std::string error;
  std::vector<std::string> names;
  ASSERT_TRUE(relva::zip::ExtractAll(dir / "p.zip", dir / "out", "", names, error)) << error;
  EXPECT_EQ(Read(dir / "out/x.part"), "primero");
  EXPECT_EQ(Read(dir / "out/x"), "segundo");
  EXPECT_EQ(Read(dir / "out/a.txt"), "a");
  EXPECT_EQ(Read(dir / "out/a.txt.part"), "del usuario");
  std::vector<std::string> there;
  for (const auto& e : fs::directory_iterator(dir.path / "out")) there.push_back(e.path().filename().string());
  // A directory iterator gives no fixed order.
  std::sort(there.begin(), there.end());
  EXPECT_EQ(there, (std::vector<std::string>{"a.txt", "a.txt.part", "x", "x.part"}));
  struct stat st;
  ASSERT_EQ(::stat((dir / "out/x").c_str(), &st), 0);
  // The finished file must have ordinary permissions, not the 0600 typical of temporary files:
  // with a mask of 022 this is 0644, with 077 it is 0600.
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~Umask());
}

TEST(Extract, ALinkedFolderInsideTheTargetIsNotFollowed) {
  TempDir dir;
  fs::create_directories(dir.path / "out");
  fs::create_directories(dir.path / "elsewhere");
  fs::create_directory_symlink(dir.path / "elsewhere", dir.path / "out/sub");
  // The entry's name is harmless in itself; only a look at the folders already on disk reveals
  // that sub leads elsewhere.
  MakeArchive(dir / "a.zip", {{"sub/x.txt", "x"}});
  std::string error;
  std::vector<std::string> names;
  EXPECT_FALSE(relva::zip::ExtractAll(dir / "a.zip", dir / "out", "", names, error));
  EXPECT_TRUE(fs::is_empty(dir.path / "elsewhere"));
}

// The viewer's unpacking: the first file alone, under a plain name of its own, whatever path
// and characters the archive gave it.
TEST(ExtractFirst, TheFirstFileAloneUnderAPlainName) {
  // Folder entries are passed over and only the last part of the path is kept. Each byte outside
  // the plain set becomes an underscore, so í, two bytes in UTF-8, gives two. A leading dot is
  // replaced as well: "..txt" becomes "_.txt".
  struct Case {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string file, content;
  } cases[] = {
      {{{"ENVIO.XML", "uno"}, {"otro.xml", "dos"}}, "ENVIO.XML", "uno"},
      {{{"carpeta/", ""}, {"carpeta/sub/Envío 2005 (1).xml", "tres"}}, "Env__o_2005__1_.xml", "tres"},
      {{{"a\\b\\.oculto", "cuatro"}}, "_oculto", "cuatro"},
      {{{"x/..txt", "cinco"}}, "_.txt", "cinco"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directories(dir.path / "out");
    MakeArchive(dir / "e.zip", c.entries);
    std::string path, error;
    // The 0 is the size limit. These files are not empty and still pass, so it means no limit, not
    // zero bytes.
    ASSERT_TRUE(relva::zip::ExtractFirst(dir / "e.zip", dir / "out", "", 0, path, error)) << error;
    EXPECT_EQ(path, dir / ("out/" + c.file));
    EXPECT_EQ(Read(path), c.content);
    std::vector<std::string> there;
    for (const auto& e : fs::directory_iterator(dir.path / "out")) there.push_back(e.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string>{c.file});
  }
  EXPECT_EQ(relva::zip::PlainFileName("..."), "ENTRADA");
  EXPECT_EQ(relva::zip::PlainFileName("dir/"), "ENTRADA");
  // The name is cut to 100 characters in its stem, 96 plus the four of ".xml", so the extension
  // survives.
  EXPECT_EQ(relva::zip::PlainFileName(std::string(150, 'a') + ".xml"), std::string(96, 'a') + ".xml");
}

TEST(ExtractFirst, HostileArchivesAreRefusedWithTheirReasonAndLeaveNothing) {
  // In the first case the first file is fine and the second is not: the whole archive is refused,
  // although only the first would be unpacked.
  struct Case {
    const char* que;
    std::vector<std::pair<std::string, std::string>> entries;
    bool link;
    std::string reason;
  } cases[] = {
      {"a name going up", {{"ok.xml", "x"}, {"../evil.xml", "evil"}}, false, "../evil.xml"},
      {"an absolute name", {{"/tmp/evil.xml", "evil"}}, false, "/tmp/evil.xml"},
      {"a link", {{"link.xml", "/etc/passwd"}}, true, "enlace"},
      {"only a folder", {{"carpeta/", ""}}, false, "no contiene"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directories(dir.path / "out");
    MakeArchive(dir / "bad.zip", c.entries, c.link);
    std::string path = "stale", error;
    EXPECT_FALSE(relva::zip::ExtractFirst(dir / "bad.zip", dir / "out", "", 0, path, error)) << c.que;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.que << ": " << error;
    EXPECT_EQ(path, "");
    EXPECT_TRUE(fs::is_empty(dir.path / "out")) << c.que;
  }
  TempDir dir;
  Write(dir / "not.zip", "no es un archivo comprimido");
  std::string path, error;
  EXPECT_FALSE(relva::zip::ExtractFirst(dir / "not.zip", dir.path.string(), "", 0, path, error));
  EXPECT_FALSE(error.empty());
}

// A small archive can hold a file far larger than itself: past the limit it is refused, whether
// its size is declared or only found while it is unpacked.
TEST(ExtractFirst, AFileLargerThanTheLimitIsRefused) {
  TempDir dir;
  fs::create_directories(dir.path / "out");
  const std::string zeros(100000, '0');
  MakeArchive(dir / "big.zip", {{"ENVIO.XML", zeros}});
  std::string path, error;
  // The limit is inclusive: 100,000 bytes are refused at 99,999 and accepted at 100,000.
  EXPECT_FALSE(relva::zip::ExtractFirst(dir / "big.zip", dir / "out", "", 99999, path, error));
  EXPECT_NE(error.find("99999"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(dir.path / "out"));
  ASSERT_TRUE(relva::zip::ExtractFirst(dir / "big.zip", dir / "out", "", 100000, path, error)) << error;
  EXPECT_EQ(fs::file_size(path), 100000u);
  // Empties out again, since the last check of the test expects nothing there.
  fs::remove(path);

  // The same archive with its sizes written as 10 bytes, in the entry's header and in the
  // central directory.
  std::string bytes = Read(dir / "big.zip");
  // Zip numbers are little-endian: 10 is stored as 0A 00 00 00. Overwriting in place keeps the
  // length, so the offsets recorded in the archive stay right.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
  put32(22, 10);  // local header: uncompressed size
  std::size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  put32(central + 24, 10);  // central directory: uncompressed size
  Write(dir / "liar.zip", bytes);
  // The declared 10 bytes are under the limit of 1,000, so the refusal can only come from what is
  // found while unpacking.
  EXPECT_FALSE(relva::zip::ExtractFirst(dir / "liar.zip", dir / "out", "", 1000, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_empty(dir.path / "out"));
}
