/*
 * Starts real child processes and checks what comes back: exit codes, error numbers, captured
 * standard error and the files the children write. Small /bin/sh scripts play the child, and a
 * recording script stands in for the desktop opener through RELVA_OPEN_COMMAND. Paths are handed
 * to the scripts as separate arguments, so quoting cannot distort a result. Timing checks use
 * lower bounds where a wait must last and generous upper bounds where a child must be stopped
 * early.
 */
#include "relva/system/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "relva/system/textfile.h"

using namespace relva::sys;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("relva-process-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "a folder");
  }
  void TearDown() override {
    // Runs after a failed assertion too, so a fake opener never carries over into the next test.
    unsetenv("RELVA_OPEN_COMMAND");
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::vector<std::string> Lines(const char* name) const {
    std::string bytes;  // the shell writes UTF-8, as the file system names are
    EXPECT_TRUE(ReadBytes(Path(name), bytes)) << name;
    return SplitLines(bytes);
  }
  // An opener that records its arguments, one a line, and ends with the given status.
  void FakeOpener(int status) {
    std::string script = Path("opener.sh");
    // The quoted "$@" keeps an argument with spaces on one line. The redirection replaces the
    // file, so Lines("args") shows the latest call and not a history.
    ASSERT_TRUE(WriteTextFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Path("args") +
                                          "'\nexit " + std::to_string(status) + "\n"));
    // Without the execute permission the script could not be started as a program.
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    setenv("RELVA_OPEN_COMMAND", script.c_str(), 1);
  }
  fs::path dir_;
};

}  // namespace

TEST_F(Process, WaitsForTheChildToEndAndGivesItsExitCode) {
  int code = -1;
  auto start = Clock::now();
  // With sh -c, the first argument after the script becomes $0, which is how the output path
  // reaches it.
  ASSERT_TRUE(RunAndWait("/bin/sh", {"-c", "sleep 0.3; echo done > \"$0\"; exit 7", Path("out")},
                         &code));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(code, 7);
  EXPECT_EQ(Lines("out"), std::vector<std::string>{"done"});  // written before we returned
  ASSERT_TRUE(RunAndWait("true", {}, &code));
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(RunAndWait("false", {}, &code));
  EXPECT_EQ(code, 1);
  ASSERT_TRUE(RunAndWait("/bin/sh", {"-c", "kill -9 $$"}, &code));
  // A child ended by a signal has no exit code of its own, so the signal is added to 128, as
  // shells do: 9 gives 137.
  EXPECT_EQ(code, 128 + 9);
}

TEST_F(Process, TheChildStartsWithDefaultSignals) {
  // A program that ignores SIGPIPE or blocks SIGTERM does not pass that on.
  struct sigaction ignore {}, old {};
  // An ignored signal stays ignored across exec, so the child would inherit this unless it is
  // reset before the program starts.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGTERM, &ignore, &old), 0);
  int code = -1;
  ASSERT_TRUE(RunAndWait("/bin/sh", {"-c", "kill -TERM $$; exit 0"}, &code));
  ::sigaction(SIGTERM, &old, nullptr);
  // A code of 0 would mean that the child ignored the signal and went on to its exit.
  EXPECT_EQ(code, 128 + SIGTERM);
}

TEST_F(Process, ArgumentsReachTheChildUnchangedWithoutAShell) {
  std::vector<std::string> args = {"a b", "$(touch " + Path("pwned") + ")", "; rm -rf /", "'\"",
                                   "ñ", ""};
  std::vector<std::string> argv = {"-c", "printf '%s\\n' \"$@\" > \"$0\"", Path("out")};
  argv.insert(argv.end(), args.begin(), args.end());
  ASSERT_TRUE(RunAndWait("/bin/sh", argv));
  // The final empty argument must come back as an empty last line, so dropping empty arguments
  // would fail here as well.
  EXPECT_EQ(Lines("out"), args);
  EXPECT_FALSE(fs::exists(Path("pwned")));
}

TEST_F(Process, AProgramThatCannotStartIsAnError) {
  int code = 99;
  Result r = RunAndWait(Path("missing-program"), {}, &code);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.number, 53);
  // The old 99 is overwritten, so a caller cannot take a stale value for the child's code.
  EXPECT_EQ(code, -1);
  EXPECT_EQ(RunAndWait("relva-no-such-program-anywhere", {}).number, 53);
  ASSERT_TRUE(WriteTextFile(Path("plain.txt"), "not a program"));
  // A file that exists but cannot be run has a number different from the 53 of a missing one.
  EXPECT_EQ(RunAndWait(Path("plain.txt"), {}).number, 70);
  EXPECT_FALSE(RunAndWait(Path("a folder"), {}));
  EXPECT_FALSE(RunAndWait("", {}));
}

TEST_F(Process, AWaitThatKeepsTheCallerAliveRunsItsCallbackUntilTheChildEnds) {
  int code = -1, calls = 0;
  auto start = Clock::now();
  ASSERT_TRUE(RunAndWaitWhile("/bin/sh", {"-c", "sleep 0.3; exit 3"}, [&] { ++calls; }, &code, 10));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(code, 3);
  // About one call every 10 ms over 300 ms; far more than one shows the caller was not blocked.
  EXPECT_GE(calls, 5);
  code = 99;
  EXPECT_EQ(RunAndWaitWhile(Path("missing-program"), {}, [&] { ++calls; }, &code).number, 53);
  EXPECT_EQ(code, -1);
}

TEST_F(Process, AWaitTheCallerStopsEndsTheChildAndKeepsWhatItSaid) {
  // A child that finishes: its code and its standard error.
  RunOutcome o;
  // The callback answers whether to go on waiting: true continues, false stops the child.
  ASSERT_TRUE(RunAndWaitUntil("/bin/sh", {"-c", "echo 'archivo dañado' >&2; exit 3"}, [] { return true; }, o, 10));
  EXPECT_EQ(o.exitCode, 3);
  EXPECT_FALSE(o.stopped);
  EXPECT_EQ(o.errorOutput, "archivo dañado\n");
  // A child that hangs, ignoring SIGTERM, with a child of its own: both ended when the caller
  // gives up (gone, or dead and waiting for their parent to reap them).
  auto vivo = [](const std::string& pid) {
    // The stat line reads like "12 (sh) S 1", with the state two places after the closing
    // parenthesis. The name may itself contain parentheses, hence the search from the end. State Z
    // is a dead process not yet reaped.
    std::string stat;
    if (!ReadBytes("/proc/" + pid + "/stat", stat)) return false;
    std::size_t p = stat.rfind(')');
    return p != std::string::npos && p + 2 < stat.size() && stat[p + 2] != 'Z';
  };
  // Proves the probe on a process known to be alive; one that always said false would make the
  // later check pass for nothing.
  ASSERT_TRUE(vivo(std::to_string(::getpid())));
  auto start = Clock::now();
  int calls = 0;
  // The shell records the pid of its sleep before it waits. It creates the .late file only if it
  // outlives that wait, which would show that it was not killed.
  ASSERT_TRUE(RunAndWaitUntil(
      "/bin/sh", {"-c", "trap '' TERM; sleep 30 & echo $! > \"$0\"; wait; touch \"$0.late\"", Path("pid")},
      [&] { return ++calls < 10; }, o, 10));
  EXPECT_TRUE(o.stopped);
  // SIGTERM is trapped, so the child can be ended only by the stronger signal, and the code shows
  // which one did it.
  EXPECT_EQ(o.exitCode, 128 + SIGKILL);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  std::vector<std::string> pid = Lines("pid");
  ASSERT_EQ(pid.size(), 1u);
  // The kill is sent to the whole group; a loaded machine may take a moment to carry it out.
  const auto plazo = Clock::now() + std::chrono::seconds(5);
  while (vivo(pid[0]) && Clock::now() < plazo) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(vivo(pid[0])) << "what it started is ended too";
  EXPECT_FALSE(fs::exists(Path("pid.late")));
  // One that ends on SIGTERM goes at once.
  start = Clock::now();
  ASSERT_TRUE(RunAndWaitUntil("/bin/sh", {"-c", "sleep 30"}, [] { return false; }, o, 10));
  EXPECT_TRUE(o.stopped);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(RunAndWaitUntil(Path("missing-program"), {}, [] { return true; }, o).number, 53);
}

// Backslashes are special only before a quote: a\"b gives a"b, while a\\b keeps both. Inside
// quotes a doubled quote stands for one, an empty pair makes an empty argument, and shell
// characters are plain text.
TEST(CommandLine, SplitsByTheWindowsRules) {
  struct {
    const char* line;
    std::vector<std::string> parts;
  } cases[] = {
      {"prog arg", {"prog", "arg"}},
      {"\"/opt/Mi Programa/Mirkan\" \"/tmp/a b.ini\"", {"/opt/Mi Programa/Mirkan", "/tmp/a b.ini"}},
      {"  a \t b  ", {"a", "b"}},
      {"a \"\" b", {"a", "", "b"}},
      {"a\\\"b", {"a\"b"}},
      {"\"a\\\\\" b", {"a\\", "b"}},
      {"a\\\\b", {"a\\\\b"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"", {}},
      {"   ", {}},
      {"x $(rm) ;|&", {"x", "$(rm)", ";|&"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.parts) << c.line;
}

TEST_F(Process, CommandLineRunsWithoutAShell) {
  int code = -1;
  ASSERT_TRUE(RunCommandLineAndWait("/bin/sh -c \"exit 3\"", &code));
  EXPECT_EQ(code, 3);
  // "true;" is a program name (there is none), not a shell command.
  EXPECT_EQ(RunCommandLineAndWait("true; touch " + Path("pwned"), &code).number, 53);
  EXPECT_FALSE(fs::exists(Path("pwned")));
  EXPECT_FALSE(RunCommandLineAndWait(""));
}

TEST_F(Process, OpensDocumentsAndAddressesAsOneArgument) {
  FakeOpener(0);
  EXPECT_EQ(OpenDocument("https://example.org/a b?c=1&d=$(x)"), OpenOutcome::Opened);
  EXPECT_EQ(Lines("args"), std::vector<std::string>{"https://example.org/a b?c=1&d=$(x)"});

  std::string doc = Path("a folder/Ayuda ñ.HTML");
  ASSERT_TRUE(WriteTextFile(doc, "<html></html>"));
  EXPECT_EQ(OpenDocument(doc), OpenOutcome::Opened);
  EXPECT_EQ(Lines("args"), std::vector<std::string>{doc});
  EXPECT_EQ(OpenDocument(doc, "seccion2"), OpenOutcome::Opened);
  // A section needs an address to hang on, so the path becomes a file URL with its UTF-8 bytes
  // escaped: a space is %20 and ñ is %C3%B1. Without a section the plain path was passed.
  EXPECT_EQ(Lines("args")[0].rfind("file://", 0), 0u);
  EXPECT_NE(Lines("args")[0].find("/a%20folder/Ayuda%20%C3%B1.HTML#seccion2"), std::string::npos);

  // Removes the record of the earlier calls, or the check below would find that one.
  fs::remove(Path("args"));
  EXPECT_EQ(OpenDocument(Path("missing.html")), OpenOutcome::FileNotFound);
  EXPECT_EQ(OpenDocument(Path("nofolder/x.html")), OpenOutcome::PathNotFound);
  EXPECT_FALSE(fs::exists(Path("args")));  // the opener was not started

  FakeOpener(3);
  // The opener did start here; its non-zero status is what gives this outcome.
  EXPECT_EQ(OpenDocument("mailto:x@example.org"), OpenOutcome::NoAssociation);
  setenv("RELVA_OPEN_COMMAND", Path("no-opener").c_str(), 1);
  EXPECT_EQ(OpenDocument("https://example.org/"), OpenOutcome::NoOpener);  // none installed
  ASSERT_TRUE(WriteTextFile(Path("plain-opener"), "not a program"));
  setenv("RELVA_OPEN_COMMAND", Path("plain-opener").c_str(), 1);
  EXPECT_EQ(OpenDocument("https://example.org/"), OpenOutcome::Failed);  // one that cannot start
}

TEST(Sleep, WaitsAtLeastTheTimeAsked) {
  // The clock is steady, so a change of the system time cannot shorten or stretch the measurement.
  auto start = Clock::now();
  Sleep(60);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
}
