/*
 * Runs the file functions on real files in a temporary folder, one for each test of the Files
 * fixture, and checks both the returned error number and what is left on disk. Locks held by
 * others and races between processes are produced with fork(): the child reports through a pipe or
 * its exit status, because a failed expectation in the child would not reach the parent's results.
 * A recurring rule is that a failed or abandoned write leaves the old target and the list of names
 * in the folder unchanged.
 */
#include "relva/system/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

using namespace relva::sys;
namespace fs = std::filesystem;

namespace {

// The folder's name holds the process id and the test's name, so tests run at the same time in
// different processes do not share files.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("relva-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder of the same name may remain from a run that ended early; the tests count on
    // starting empty.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full rights again, since a folder without them could not be emptied. The
    // error code keeps a failure of this step from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // The assertion ends this helper alone: after a failed write the test is marked as failed but
  // goes on.
  void Touch(const char* name, std::string_view bytes = "") {
    ASSERT_TRUE(WriteBytes(Path(name), bytes));
  }
  fs::path dir_;
};

// A child process that holds a lock on the file until told to end; the parent learns through a
// pipe that the lock is taken.
class LockHolder {
 public:
  // Two pipes join the processes: through ready the child sends one byte once it has tried the
  // lock, and quit carries no data, its closing being the signal to end. The constructor returns
  // after the byte has come, so the caller can count on the lock.
  explicit LockHolder(const std::string& path) {
    int ready[2], quit[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(quit), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(quit[1]);
      // Taken after the fork, so the lock belongs to the child and not to a descriptor inherited
      // from the parent.
      FileLock lock;
      char ok = lock.Acquire(path) ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      // Blocks until the write end of quit is closed everywhere and read() reports the end. The
      // child closed its own copy of that end above; with it open the wait would never finish.
      char c;
      (void)!::read(quit[0], &c, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(quit[0]);
    quit_ = quit[1];
    char ok = 0;
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 'y');
    ::close(ready[0]);
  }
  // Closing the pipe lets the child end, and waitpid makes sure it is gone, with its lock, before
  // this returns. Setting pid_ to -1 makes a second call do nothing, so the destructor can follow
  // an explicit End().
  void End() {
    if (pid_ <= 0) return;
    ::close(quit_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  ~LockHolder() { End(); }

 private:
  pid_t pid_ = -1;
  int quit_ = -1;
};

}  // namespace

TEST_F(Files, TempFileNamesAreUniqueCreatedAndFollowTheRule) {
  // At most three characters of the prefix are used, so "LPDF" gives "LPD"; then come four
  // upper-case hexadecimal digits. The "$" is escaped in the pattern because it means the end of
  // the text there.
  struct {
    const char* prefix;
    const char* pattern;
  } cases[] = {
      {"QRM", "QRM[0-9A-F]{4}\\.tmp"},
      {"LPDF", "LPD[0-9A-F]{4}\\.tmp"},
      {"_$$", "_\\$\\$[0-9A-F]{4}\\.tmp"},
      {"", "[0-9A-F]{4}\\.tmp"},
  };
  for (const auto& c : cases) {
    std::string path;
    ASSERT_TRUE(GetTempFileName(dir_.string(), c.prefix, path)) << c.prefix;
    EXPECT_EQ(fs::path(path).parent_path(), dir_);
    EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), std::regex(c.pattern))) << path;
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Just the owner may read and write the new file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  std::string path;
  EXPECT_EQ(GetTempFileName(Path("missing"), "QRM", path).number, 76);
  // A unique number of the caller's names the file and creates nothing.
  ASSERT_TRUE(GetTempFileName(dir_.string(), "PDF", path, 0x1A2B));
  // The number 0x1A2B appears as its four hexadecimal digits.
  EXPECT_EQ(path, Path("PDF1A2B.tmp"));
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(Files, TempFileNamesStayUniqueAcrossProcesses) {
  // Two processes make 800 names in one folder, out of the 65536 that four hexadecimal digits
  // allow.
  const int kEach = 400;
  // Returns a bool and does not assert, so that the child can turn the result into its exit
  // status.
  auto make = [&](const char* list) {
    // Local to the lambda, so the list is flushed and closed on return; the _exit() that follows
    // in the child would not do it.
    std::ofstream out(Path(list));
    for (int i = 0; i < kEach; ++i) {
      std::string p;
      if (!GetTempFileName(dir_.string(), "QRM", p)) return false;
      out << p << "\n";
    }
    return true;
  };
  pid_t child = ::fork();
  // _exit() ends the child here, before it can run the rest of the test or the fixture's clean-up
  // of the folder both are using.
  if (child == 0) ::_exit(make("child.lst") ? 0 : 1);
  ASSERT_TRUE(make("parent.lst"));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::set<std::string> names;
  for (const char* list : {"parent.lst", "child.lst"}) {
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadLines(Path(list), lines));
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kEach));
    names.insert(lines.begin(), lines.end());
  }
  // A set keeps one of each name, so the total of 800 is reached only if none was given twice,
  // within a process or between the two.
  EXPECT_EQ(names.size(), 2u * kEach);
}

TEST_F(Files, AttributesExistenceAndSize) {
  Touch("a.txt", "12345");
  Touch(".oculto");
  fs::create_directory(Path("sub"));
  EXPECT_EQ(GetAttr(Path("a.txt")), attr::kArchive);
  // A leading dot in the name is what makes a file hidden.
  EXPECT_EQ(GetAttr(Path(".oculto")), attr::kArchive | attr::kHidden);
  EXPECT_EQ(GetAttr(Path("sub")), attr::kDirectory);
  EXPECT_EQ(GetAttr(Path("missing")), std::nullopt);
  // The archive attribute is still reported although it was not in the value given, while the next
  // call, without kReadOnly, takes the read-only one away.
  ASSERT_TRUE(SetAttr(Path("a.txt"), attr::kReadOnly));
  EXPECT_EQ(GetAttr(Path("a.txt")), attr::kArchive | attr::kReadOnly);
  ASSERT_TRUE(SetAttr(Path("a.txt"), attr::kArchive));
  EXPECT_EQ(GetAttr(Path("a.txt")), attr::kArchive);
  EXPECT_EQ(SetAttr(Path("missing"), 0).number, 53);

  EXPECT_TRUE(FileExists(Path("a.txt")));
  EXPECT_FALSE(FileExists(Path("sub")));
  EXPECT_TRUE(FolderExists(Path("sub")));
  std::int64_t size = -1;
  ASSERT_TRUE(FileLen(Path("a.txt"), size));
  EXPECT_EQ(size, 5);
  EXPECT_EQ(FileLen(Path("missing"), size).number, 53);
  auto when = FileDateTime(Path("a.txt"));
  ASSERT_TRUE(when);
  Date now = Date::Now();
  EXPECT_LE(std::abs(now.Serial() - when->Serial()), 1.0 / 24);
  EXPECT_EQ(FileDateTime(Path("missing")), std::nullopt);
  // An existing path comes back as it is, a missing one as an empty text.
  EXPECT_EQ(ShortPath(Path("a.txt")), Path("a.txt"));
  EXPECT_EQ(ShortPath(Path("missing")), "");
}

TEST_F(Files, CopyRenameDeleteAndFolders) {
  Touch("a.txt", "uno");
  Touch("b.txt", "dos");
  ASSERT_TRUE(FileCopy(Path("a.txt"), Path("b.txt")));
  std::string bytes;
  ASSERT_TRUE(ReadBytes(Path("b.txt"), bytes));
  EXPECT_EQ(bytes, "uno");
  EXPECT_EQ(FileCopy(Path("missing"), Path("c.txt")).number, 53);
  // FileCopy above replaced an existing target; Rename refuses one with 58 and leaves the source
  // in place for the next line.
  EXPECT_EQ(Rename(Path("a.txt"), Path("b.txt")).number, 58);
  ASSERT_TRUE(Rename(Path("a.txt"), Path("c.txt")));
  EXPECT_FALSE(FileExists(Path("a.txt")));
  ASSERT_TRUE(Kill(Path("c.txt")));
  // A missing file in an existing folder gives 53; when the folder itself is missing, the number
  // is 76.
  EXPECT_EQ(Kill(Path("c.txt")).number, 53);
  EXPECT_EQ(Kill(Path("nope/c.txt")).number, 76);
  ASSERT_TRUE(MkDir(Path("new")));
  EXPECT_EQ(MkDir(Path("new")).number, 75);
  EXPECT_EQ(MkDir(Path("x/y")).number, 76);
  Touch("new/inside");
  // The file inside keeps the folder from being removed; once it is deleted the same call
  // succeeds.
  EXPECT_EQ(RmDir(Path("new")).number, 75);
  ASSERT_TRUE(Kill(Path("new/inside")));
  ASSERT_TRUE(RmDir(Path("new")));
  EXPECT_EQ(RmDir(Path("new")).number, 76);
}

// The names in the test's folder, hidden ones included.
std::set<std::string> Names(const fs::path& dir) {
  // Directories are listed in no fixed order; a set sorts the names so that two listings can be
  // compared.
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// A copy replaces its target whole or not at all, and a link at the target's name is replaced,
// never written through; also when the old target is removed just before the copy takes its
// name.
TEST_F(Files, ACopyReplacesItsTargetWholeOrNotAtAll) {
  // The whole sequence runs both ways, since the result must not depend on how the old target
  // makes room.
  for (bool quitar : {false, true}) {
    SCOPED_TRACE(quitar ? "old target removed first" : "old target replaced by the rename");
    // Both rounds use the same folder, so what the first one left is cleared away.
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    Touch("victim.txt", "not to be touched");
    Touch("source.txt", "the new content");
    fs::create_symlink(Path("victim.txt"), Path("link.txt"));
    ASSERT_TRUE(FileCopy(Path("source.txt"), Path("link.txt"), quitar));
    // The name now stands for a regular file with the new content, and the file the link pointed
    // to keeps its own.
    EXPECT_FALSE(fs::is_symlink(Path("link.txt")));
    std::string bytes;
    ASSERT_TRUE(ReadBytes(Path("link.txt"), bytes));
    EXPECT_EQ(bytes, "the new content");
    ASSERT_TRUE(ReadBytes(Path("victim.txt"), bytes));
    EXPECT_EQ(bytes, "not to be touched");

    // The mode of the file replaced stays; a new file takes the source's.
    ::chmod(Path("victim.txt").c_str(), 0640);
    ::chmod(Path("source.txt").c_str(), 0600);
    // victim.txt exists with mode 0640 and keeps it; new.txt does not exist yet and gets 0600 from
    // the source.
    ASSERT_TRUE(FileCopy(Path("source.txt"), Path("victim.txt"), quitar));
    ASSERT_TRUE(FileCopy(Path("source.txt"), Path("new.txt"), quitar));
    struct stat st {};
    ASSERT_EQ(::stat(Path("victim.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat(Path("new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A file of several megabytes goes across whole, byte for byte, and so does an empty one.
    std::string grande(5 * 524288 + 17, '\0');
    // The pattern repeats every 251 bytes and 524288 leaves 200 when divided by 251, so a block of
    // that size lost or put in the wrong place changes the bytes. The 17 extra bytes make the last
    // piece a short one.
    for (std::size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>((i * 131) % 251);
    Touch("grande.bin", grande);
    Touch("vacio.bin", "");
    ASSERT_TRUE(FileCopy(Path("grande.bin"), Path("victim.txt"), quitar));
    ASSERT_TRUE(ReadBytes(Path("victim.txt"), bytes));
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of bytes.
    EXPECT_TRUE(bytes == grande);
    ASSERT_TRUE(FileCopy(Path("vacio.bin"), Path("victim.txt"), quitar));
    ASSERT_TRUE(ReadBytes(Path("victim.txt"), bytes));
    EXPECT_TRUE(bytes.empty());
    // Puts the known text back in victim.txt, the content that the failed copies below must leave
    // alone.
    ASSERT_TRUE(FileCopy(Path("source.txt"), Path("victim.txt"), quitar));

    // A copy that finds no room: the disk is full, the old target is as it was, and nothing else
    // is left in the folder; nor after a source that cannot be read.
    Touch("big.bin", std::string(200000, 'x'));
    // Taken after big.bin exists, so any name added later comes from the failed copy.
    const std::set<std::string> before = Names(dir_);
    Result r;
    {
      // The file may grow to 65536 bytes and the source has 200000, so the copy cannot be
      // completed. The block ends the limit's life before the checks that follow.
      relva::test::FileSizeLimit limit(65536);
      r = FileCopy(Path("big.bin"), Path("victim.txt"), quitar);
    }
    EXPECT_EQ(r.number, err::kDiskFull) << r.description;
    ASSERT_TRUE(ReadBytes(Path("victim.txt"), bytes));
    EXPECT_EQ(bytes, "the new content");
    EXPECT_EQ(Names(dir_), before);
    EXPECT_FALSE(FileCopy(Path("missing.txt"), Path("victim.txt"), quitar));
    ASSERT_TRUE(ReadBytes(Path("victim.txt"), bytes));
    EXPECT_EQ(bytes, "the new content");
    // A folder is no target; a missing folder is a path not found.
    fs::create_directory(Path("folder"));
    EXPECT_EQ(FileCopy(Path("source.txt"), Path("folder"), quitar).number, 75);
    EXPECT_EQ(FileCopy(Path("source.txt"), Path("missing/x.txt"), quitar).number, 76);
  }
}

TEST_F(Files, AReplacementFileShowsOnlyWhenCommitted) {
  Touch("target.txt", "old");
  {
    // Leaves its block without Commit(), so its destructor has to drop what was written.
    ReplacementFile f;
    ASSERT_TRUE(f.Open(Path("target.txt")));
    ASSERT_TRUE(f.Write("half of the n"));
    // Not committed: the target is the old file and the new one is nowhere.
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"target.txt"}));
  }
  std::string bytes;
  ASSERT_TRUE(ReadBytes(Path("target.txt"), bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"target.txt"}));
  ReplacementFile f;
  ASSERT_TRUE(f.Open(Path("target.txt")));
  ASSERT_TRUE(f.Write("new "));
  ASSERT_TRUE(f.Write("content"));
  // Before it has a name, the new file tells the size and date the target then has.
  std::int64_t size = 0;
  Date written;
  ASSERT_TRUE(f.Written(size, written));
  // "new " has 4 bytes and "content" 7: both writes count, though the target's name still leads to
  // the old file.
  EXPECT_EQ(size, 11);
  ASSERT_TRUE(f.Commit());
  std::optional<Date> named = FileDateTime(Path("target.txt"));
  ASSERT_TRUE(named);
  // Compared as text down to the second, so a difference in fractions of a second does not matter.
  EXPECT_EQ(Format(*named, "yyyy-mm-dd hh:nn:ss"), Format(written, "yyyy-mm-dd hh:nn:ss"));
  // After the commit there is no pending file left to ask about.
  EXPECT_FALSE(f.Written(size, written));
  ASSERT_TRUE(ReadBytes(Path("target.txt"), bytes));
  EXPECT_EQ(bytes, "new content");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"target.txt"}));
  struct stat st {};
  ASSERT_EQ(::stat(Path("target.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A move replaces a link at its target's name.
  Touch("victim.txt", "keep");
  Touch("moved.txt", "moved");
  fs::create_symlink(Path("victim.txt"), Path("at.txt"));
  ASSERT_TRUE(MoveReplacing(Path("moved.txt"), Path("at.txt")));
  EXPECT_FALSE(fs::exists(Path("moved.txt")));
  EXPECT_FALSE(fs::is_symlink(Path("at.txt")));
  ASSERT_TRUE(ReadBytes(Path("at.txt"), bytes));
  EXPECT_EQ(bytes, "moved");
  ASSERT_TRUE(ReadBytes(Path("victim.txt"), bytes));
  EXPECT_EQ(bytes, "keep");
  // The first move took the source away, so repeating it finds no file.
  EXPECT_EQ(MoveReplacing(Path("moved.txt"), Path("at.txt")).number, 53);
}

TEST_F(Files, ListsMatchingFilesIgnoringCaseInOrder) {
  // The hidden file matches the pattern and so does the folder d.ini, yet neither may appear in
  // the list.
  for (const char* n : {"b.Ini", "a.ini", "c.txt", "Ñu.INI", ".oculto.ini"}) Touch(n);
  fs::create_directory(Path("d.ini"));
  EXPECT_EQ(ListFiles(dir_.string(), "*.INI"), (std::vector<std::string>{"a.ini", "b.Ini", "Ñu.INI"}));
  // "?" stands for exactly one character, so "ab" does not match "a?c", while the two UTF-8 bytes
  // of "Ñ" count as one. "*" also matches nothing at all, as the empty name shows.
  struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"Ñandú.txt", "ñ*.TXT", true}, {"abc", "a?c", true}, {"aÑc", "a?c", true},
      {"ab", "a?c", false},          {"", "*", true},      {"abc", "*b*", true},
      {"abc", "*d", false},          {"RELVA_1.USR", "relva_?.usr", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name;
}

TEST_F(Files, ALockHeldByAnotherProcessKeepsTheFile) {
  std::string user = Path("user1.usr");
  EXPECT_EQ(ProbeLock(user), LockState::Missing);
  {
    // Acquire in the child creates the file, which was missing a moment ago.
    LockHolder holder(user);
    EXPECT_EQ(ProbeLock(user), LockState::Held);
    FileLock mine;
    // Refused at once with 70 and not left waiting; a shared request fails as well, because the
    // child's lock is exclusive. Kill respects the lock in the same way.
    EXPECT_EQ(mine.Acquire(user).number, 70);
    EXPECT_EQ(mine.Acquire(user, FileLock::Mode::Shared).number, 70);
    EXPECT_EQ(Kill(user).number, 70);
    EXPECT_TRUE(FileExists(user));
    holder.End();
    // Its owner gone, the file is stale: the lock can be taken and the file deleted.
    EXPECT_EQ(ProbeLock(user), LockState::Free);
  }
  EXPECT_TRUE(Kill(user));
}

// A registration racing with a stale-file takeover never ends up holding the lock of a file that
// was deleted under it (its name would then look free to everyone else).
TEST_F(Files, ALockIsNeverHeldOnADeletedName) {
  std::string user = Path("Usuario_0001.TXT");
  pid_t child = ::fork();
  if (child == 0) {
    int lost = 0;
    for (int i = 0; i < 3000; ++i) {
      FileLock lock;
      // An Acquire that loses to the parent's Kill is skipped: the rule is about locks that were
      // obtained.
      if (!lock.Acquire(user)) continue;
      // fstat tells which file the lock is on and stat which file the name leads to now. A missing
      // name or another inode means that the lock is on a file nobody can find by its name.
      struct stat held {}, named {};
      if (::fstat(lock.Fd(), &held) != 0 || ::stat(user.c_str(), &named) != 0 ||
          held.st_ino != named.st_ino)
        ++lost;
    }
    ::_exit(lost == 0 ? 0 : 1);
  }
  // The result is ignored because a missing or locked file is expected here; what matters is
  // deleting again and again while the child takes the lock.
  for (int i = 0; i < 3000; ++i) (void)Kill(user);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Files, ExclusiveOpenCreatesKeepsContentAndSharesOnlyShared) {
  std::string f = Path("lock.ldb");
  Touch("lock.ldb", "previous");
  FileLock a;
  ASSERT_TRUE(a.Acquire(f));
  std::string bytes;
  ASSERT_TRUE(a.Read(bytes));
  EXPECT_EQ(bytes, "previous");  // not truncated
  ASSERT_TRUE(a.Write("USUARIO|PC"));
  // Read gives the whole content from the start, even right after a Write.
  ASSERT_TRUE(a.Read(bytes));
  EXPECT_EQ(bytes, "USUARIO|PC");
  FileLock b;
  // Both objects are in one process and still exclude each other, so a lock belongs to its
  // FileLock and not to the process.
  EXPECT_EQ(b.Acquire(f, FileLock::Mode::Shared).number, 70);
  a.Release();
  ASSERT_TRUE(a.Acquire(f, FileLock::Mode::Shared));
  ASSERT_TRUE(b.Acquire(f, FileLock::Mode::Shared));
  FileLock c;
  // An exclusive lock needs the file to itself, and a and b both hold shared ones.
  EXPECT_EQ(c.Acquire(f).number, 70);
  // The lock passes to the new object without being released, and b is left holding nothing.
  FileLock moved = std::move(b);
  EXPECT_TRUE(moved.Held());
  EXPECT_FALSE(b.Held());
  FileLock d;
  // The last argument forbids creating the file, so a missing one gives 53.
  EXPECT_EQ(d.Acquire(Path("absent.ldb"), FileLock::Mode::Exclusive, false).number, 53);
}

TEST_F(Files, ALockHolderDeletesItsOwnFileBeforeLettingTheLockGo) {
  std::string f = Path("Usuario_0001.TXT");
  FileLock a;
  ASSERT_TRUE(a.Acquire(f));
  EXPECT_EQ(Kill(f).number, 70);  // even the holder's own Kill is refused while it holds it
  ASSERT_TRUE(a.RemoveAndRelease());
  EXPECT_FALSE(a.Held());
  EXPECT_FALSE(FileExists(f));
  // A name that now names another file is left alone.
  ASSERT_TRUE(a.Acquire(f));
  // The lock stays with the file under its new name, which frees the old name for the different
  // file created next.
  ASSERT_TRUE(Rename(f, Path("moved.TXT")));
  Touch("Usuario_0001.TXT", "someone else's");
  // The name no longer leads to the locked file, so nothing is deleted and the result is 53, but
  // the lock is released all the same.
  EXPECT_EQ(a.RemoveAndRelease().number, 53);
  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(a.Held());
}

TEST_F(Files, BinaryFilesReadAndWriteAtPositions) {
  BinaryFile f;
  EXPECT_EQ(f.Open(Path("missing.bin"), BinaryFile::Mode::Read).number, 53);
  ASSERT_TRUE(f.Open(Path("b.bin"), BinaryFile::Mode::Write));
  // The length is given because the text holds a zero byte, at which a plain literal would be cut.
  ASSERT_TRUE(f.Write(std::string("abc\0def", 7)));
  // Positions count from 0: "XY" goes over "bc", the position becomes 1 + 2 = 3 and the size stays
  // 7.
  f.Seek(1);
  ASSERT_TRUE(f.Write("XY"));
  EXPECT_EQ(f.Position(), 3);
  std::int64_t size = 0;
  ASSERT_TRUE(f.Length(size));
  EXPECT_EQ(size, 7);
  ASSERT_TRUE(f.Close());

  ASSERT_TRUE(f.Open(Path("b.bin"), BinaryFile::Mode::Append));
  ASSERT_TRUE(f.Write("!"));
  // Opened again with no Close() in between; the "!" just appended must be there in the read that
  // follows.
  ASSERT_TRUE(f.Open(Path("b.bin"), BinaryFile::Mode::ReadWrite));  // kept, not emptied
  std::string bytes;
  // Asking for more than there is succeeds with the 8 bytes present; at the end of the file a read
  // also succeeds, with an empty text.
  ASSERT_TRUE(f.Read(512, bytes));
  EXPECT_EQ(bytes, std::string("aXY\0def!", 8));
  ASSERT_TRUE(f.Read(512, bytes));
  EXPECT_EQ(bytes, "");  // at the end
  // Position 5 in "aXY", zero byte, "def!" is the "e", so two bytes give "ef".
  f.Seek(5);
  ASSERT_TRUE(f.Read(2, bytes));
  EXPECT_EQ(bytes, "ef");
}

TEST(ComputerName, IsAShortUpperCaseName) {
  std::string name = ComputerName();
  ASSERT_FALSE(name.empty());
  EXPECT_LE(name.size(), 15u);
  EXPECT_EQ(name, UCase(name));
  // No dot means that no domain part follows the name.
  EXPECT_EQ(name.find('.'), std::string::npos);
}
