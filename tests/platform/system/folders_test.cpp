/*
 * Checks the folder lookups against an environment the test controls: a variable is pointed at a
 * scratch or fixed path, the lookup is called, and the whole string is compared, trailing slash
 * included. Environment variables belong to the whole process, so the tests unset or put back what
 * they changed. The program and module lookups are compared with each other and with the test
 * binary's name.
 */
#include "relva/system/folders.h"

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace relva::sys;

TEST(Folders, WindowsFolderFollowsEnvironmentAndIsCreated) {
  fs::path base = fs::temp_directory_path() / "relva-folders-test";
  fs::remove_all(base);
  setenv("WINDIR", (base / "win").c_str(), 1);
  EXPECT_EQ(WindowsFolder(), (base / "win").string() + "/");
  EXPECT_TRUE(fs::is_directory(base / "win"));
  EXPECT_EQ(SystemFolder(), (base / "win" / "system").string() + "/");
  EXPECT_TRUE(fs::is_directory(base / "win" / "system"));

  // With WINDIR gone, the lookup moves to XDG_CONFIG_HOME and adds its own "windows" folder.
  unsetenv("WINDIR");
  setenv("XDG_CONFIG_HOME", (base / "cfg").c_str(), 1);
  EXPECT_EQ(WindowsFolder(), (base / "cfg" / "windows").string() + "/");
  unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(base);
}

TEST(Folders, UserStateFolderIsTheOwnersAlone) {
  fs::path base = fs::temp_directory_path() / ("relva-state-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  setenv("XDG_STATE_HOME", (base / "state").c_str(), 1);
  EXPECT_EQ(UserStateFolder(), (base / "state" / "relva").string() + "/");
  EXPECT_EQ(fs::status(base / "state" / "relva").permissions(), fs::perms::owner_all);
  unsetenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = home ? home : "";
  setenv("HOME", (base / "home").c_str(), 1);
  EXPECT_EQ(UserStateFolder(), (base / "home" / ".local" / "state" / "relva").string() + "/");
  setenv("HOME", saved.c_str(), 1);
  fs::remove_all(base);
}

TEST(Folders, TempFolderEndsWithSlash) {
  setenv("TMPDIR", "/var/tmp", 1);
  EXPECT_EQ(TempFolder(), "/var/tmp/");
  unsetenv("TMPDIR");
  EXPECT_EQ(TempFolder(), "/tmp/");
}

TEST(Folders, ProgramFolderIsTheExecutablesFolder) {
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::exists(folder + "test_platform_system"));
}

TEST(Folders, ModuleOfAnAddressIsTheProgramThatHoldsIt) {
  // Static, so its address lies in the program's own image rather than on the stack.
  static int here = 0;
  EXPECT_EQ(ModuleFolder(&here), ProgramFolder());
  EXPECT_EQ(ModuleName(&here), "test_platform_system");
  EXPECT_EQ(ModuleFolder(nullptr), "");
  // An address inside a shared library names that library.
  const void* inLibc = reinterpret_cast<const void*>(&std::getenv);
  EXPECT_NE(ModuleFolder(inLibc), ProgramFolder());
  EXPECT_EQ(ModuleName(inLibc).rfind("libc.so", 0), 0u) << ModuleName(inLibc);
}
