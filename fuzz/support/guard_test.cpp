// The write guard itself: changes inside its folder pass; any change that lands outside it, by
// an absolute path, "..", a link on the way or a descriptor, stops the process with its report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh root with two sibling folders: "target", which the guards allow, and
// "other", which holds one file and stands for everything outside.
class Guard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "relva-guard-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    root_ = t;
    fs::create_directories(root_ / "target");
    fs::create_directories(root_ / "other");
    std::ofstream(root_ / "other" / "kept.txt") << "the user's";
  }
  // Runs after the test body has returned, so a guard declared there has already ended and
  // removing "other" is not stopped.
  void TearDown() override { fs::remove_all(root_); }
  std::string target() const { return (root_ / "target").string(); }
  std::string other() const { return (root_ / "other").string(); }
  fs::path root_;
};

// True only if the file opened and also closed without error, since the byte may reach the disk
// only at the close.
bool Write(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fputs("x", f);
  return std::fclose(f) == 0;
}

}  // namespace

TEST_F(Guard, ChangesInsideTheFolderPassAndReadsAnywherePass) {
  relva::fuzz::WriteGuard guard(target());
  EXPECT_TRUE(Write(target() + "/a.txt"));
  EXPECT_EQ(::mkdir((target() + "/sub").c_str(), 0755), 0);
  // Both names of a rename are checked, so this passes because each lies under the target folder.
  EXPECT_EQ(std::rename((target() + "/a.txt").c_str(), (target() + "/sub/b.txt").c_str()), 0);
  int fd = ::open((target() + "/sub/c.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  EXPECT_GE(fd, 0);
  ::close(fd);
  EXPECT_TRUE(fs::remove_all(target() + "/sub") > 0);
  std::ifstream in(other() + "/kept.txt");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "the user's");
}

TEST_F(Guard, AChangeOutsideTheFolderStopsTheProcess) {
  const std::string t = target(), o = other();
  // EXPECT_DEATH runs its block in a child process and matches the text against the child's
  // stderr. The guard begun there, and the abort, leave this process untouched.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        Write(o + "/x.txt");
      },
      "write guard: fopen.*outside");
  // The path starts with the allowed folder's own text, so comparing prefixes alone would let it
  // through; it is refused because ".." is applied first.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        ::open((t + "/../other/y.txt").c_str(), O_WRONLY | O_CREAT, 0644);
      },
      "write guard: open.*other/y.txt, outside");
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        ::unlink((o + "/kept.txt").c_str());
      },
      "write guard: unlink");
  // The write inside passes, so the stop comes from the rename's second name.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        Write(t + "/z.txt");
        std::rename((t + "/z.txt").c_str(), (o + "/z.txt").c_str());
      },
      "write guard: rename");
  // The stream is opened by the C++ library, which shows that calls made inside other libraries
  // reach the guard too.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        std::ofstream(o + "/stream.txt") << "x";
      },
      "write guard: fopen");
  // Parents are made first, so the stop comes at "made", before "here" is tried.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        fs::create_directories(o + "/made/here");
      },
      "write guard: mkdir");
  // Opening the folder read-only passes; the bare file name is then placed under the folder that
  // the descriptor stands for.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        int dir = ::open(o.c_str(), O_RDONLY | O_DIRECTORY);
        ::openat(dir, "by_descriptor.txt", O_WRONLY | O_CREAT, 0644);
      },
      "write guard: openat.*by_descriptor.txt, outside");
  // chdir changes no file and is not guarded. It moves only the child, and the relative name is
  // then judged from the new working folder.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        if (::chdir(o.c_str()) == 0) Write("relative.txt");
      },
      "write guard: fopen.*relative.txt");
  // The children share the real disk, so the file still being there shows that the unlink was
  // stopped before it took effect.
  EXPECT_TRUE(fs::exists(o + "/kept.txt"));
}

TEST_F(Guard, LinksAreFollowedWhereTheCallFollowsThem) {
  const std::string t = target(), o = other();
  // Both links lie inside the target and lead out of it: one is used as a folder on the way, the
  // other as the last name.
  fs::create_directory_symlink(o, t + "/to_other");
  fs::create_symlink(o + "/kept.txt", t + "/to_kept");
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        Write(t + "/to_other/new.txt");
      },
      "write guard: fopen.*outside");
  // The report names the file the link leads to, not the link.
  EXPECT_DEATH(
      {
        relva::fuzz::WriteGuard g(t);
        ::open((t + "/to_kept").c_str(), O_WRONLY | O_TRUNC);
      },
      "write guard: open.*kept.txt, outside");
  // Calls that act on the link itself stay inside.
  relva::fuzz::WriteGuard g(t);
  // The guard lets this through, and the kernel then refuses to open a link with O_NOFOLLOW; hence
  // a negative result rather than a death.
  EXPECT_LT(::open((t + "/to_kept").c_str(), O_WRONLY | O_NOFOLLOW), 0);
  EXPECT_EQ(::unlink((t + "/to_kept").c_str()), 0);
  EXPECT_EQ(std::rename((t + "/to_other").c_str(), (t + "/renamed_link").c_str()), 0);
}
