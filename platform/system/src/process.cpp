/*
 * Starts other programs through posix_spawn and turns their end, or their failure to start, into
 * Result values, exit codes or open outcomes. One helper builds the argument list and spawns; its
 * callers then collect the child with waitpid, either blocking, polling with a callback, or
 * polling until told to stop. A command line is first split by Windows quoting rules and then
 * takes the blocking path. Opening a document hands a path or address to an opener program,
 * watches it for about three seconds and leaves a longer-lived one to a background thread. A child
 * that nobody waits for would stay behind as a zombie.
 */
#include "relva/system/process.h"

#include "relva/system/folders.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

extern char** environ;

namespace relva::sys {

namespace {

// Starts the program; the child's pid, or the errno of the failed start. With `stderrFd` at 0 or
// more, the child's standard error goes to that descriptor.
int Spawn(const std::string& program, const std::vector<std::string>& args, pid_t& pid, int stderrFd = -1,
          bool ownGroup = false) {
  // The array holds pointers into program and args, not copies, so both must stay unchanged until
  // the spawn call returns. The two extra places are for the program name and the closing null
  // pointer.
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // A name without a slash is looked up in PATH; "tools/x" is taken relative to the working
  // directory.
  bool search = program.find('/') == std::string::npos;
  if (!search) {
    // posix_spawn reports a missing program only as a failed child; check first for a clear error.
    struct stat st {};
    if (::stat(program.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode) || ::access(program.c_str(), X_OK) != 0) return EACCES;
  }
  // The child starts with no blocked signals and default actions, whatever ours are.
  posix_spawnattr_t attr;
  ::posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  ::posix_spawnattr_setsigmask(&attr, &none);
  ::posix_spawnattr_setsigdefault(&attr, &all);
  // Attributes take effect only when their flag is set, so a new attribute needs its flag here as
  // well.
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  // Group 0 means a new group whose id equals the child's pid, which is what lets RunAndWaitUntil
  // signal the whole group through -pid.
  if (ownGroup) {
    ::posix_spawnattr_setpgroup(&attr, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  ::posix_spawnattr_setflags(&attr, flags);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (stderrFd >= 0) ::posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
  // The posix_spawn calls return the error number itself, so rc is passed on and errno is not
  // consulted.
  int rc = search ? ::posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ)
                  : ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  return rc;
}

// Follows the shell's convention for a child ended by a signal: SIGKILL, number 9, gives 137. A
// program that itself exits with 137 looks the same.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

Result StartError(int e, const std::string& program) {
  int n = e == ENOENT ? err::kFileNotFound
          : e == EACCES || e == EPERM || e == ENOEXEC ? err::kPermissionDenied
          : ErrorFromErrno(e);
  return Result::Error(n, program);
}

std::string FileAddress(const std::string& path, std::string_view fragment) {
  std::string abs = std::filesystem::absolute(path).lexically_normal().string();
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : abs) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += '#';
  out += fragment;
  return out;
}

// "scheme:" with a scheme of two or more letters (so that "C:" would not count).
bool IsAddress(const std::string& t) {
  std::size_t colon = t.find(':');
  if (colon == std::string::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = t[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

}  // namespace

Result RunAndWait(const std::string& program, const std::vector<std::string>& args,
                  int* exitCode) {
  // Set before the first return, so that a failed start leaves -1 and not an old value. A null
  // exitCode means the caller does not want the code.
  if (exitCode) *exitCode = -1;
  if (program.empty()) return Result::Error(err::kBadFileName);
  pid_t pid = -1;
  int rc = Spawn(program, args, pid);
  if (rc != 0) return StartError(rc, program);
  int status = 0;
  pid_t w;
  // A signal handled in this process can interrupt the wait while the child still runs; without
  // the retry the child would go uncollected.
  do {
    w = ::waitpid(pid, &status, 0);
  } while (w < 0 && errno == EINTR);
  if (w != pid) return Result::Error(ErrorFromErrno(errno), program);
  if (exitCode) *exitCode = ExitCodeOf(status);
  return {};
}

Result RunAndWaitWhile(const std::string& program, const std::vector<std::string>& args,
                       const std::function<void()>& whileRunning, int* exitCode, int pollMs) {
  if (exitCode) *exitCode = -1;
  if (program.empty()) return Result::Error(err::kBadFileName);
  pid_t pid = -1;
  int rc = Spawn(program, args, pid);
  if (rc != 0) return StartError(rc, program);
  // A zero or negative pause would turn the loop below into a busy spin.
  if (pollMs < 1) pollMs = 1;
  int status = 0;
  for (;;) {
    pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) return Result::Error(ErrorFromErrno(errno), program);
    // Runs on the calling thread between two polls, so a slow callback also delays noticing that
    // the child has ended. A child already gone at the first poll means no call at all.
    if (whileRunning) whileRunning();
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
  if (exitCode) *exitCode = ExitCodeOf(status);
  return {};
}

Result RunAndWaitUntil(const std::string& program, const std::vector<std::string>& args,
                       const std::function<bool()>& keepWaiting, RunOutcome& outcome, int pollMs) {
  outcome = RunOutcome{};
  if (program.empty()) return Result::Error(err::kBadFileName);
  // The child's standard error goes to an unnamed file of ours, read once it has ended.
  std::string pattern = TempFolder() + "relva_errXXXXXX";
  // If no temporary file can be made, fd stays -1: the program still runs, its standard error goes
  // where ours goes, and errorOutput keeps its initial value.
  int fd = ::mkstemp(pattern.data());
  // The name goes at once while the open descriptor keeps the data, so no return path has a file
  // to delete.
  if (fd >= 0) ::unlink(pattern.c_str());
  pid_t pid = -1;
  // In a process group of its own, so that ending it ends what it started too.
  int rc = Spawn(program, args, pid, fd, true);
  if (rc != 0) {
    if (fd >= 0) ::close(fd);
    return StartError(rc, program);
  }
  if (pollMs < 1) pollMs = 1;
  int status = 0;
  for (;;) {
    pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) {
      if (fd >= 0) ::close(fd);
      return Result::Error(ErrorFromErrno(errno), program);
    }
    // The stop is asked for politely first: SIGTERM to the group, up to two seconds of checks 20
    // ms apart, then SIGKILL and a blocking wait. An empty keepWaiting never stops the child.
    if (keepWaiting && !keepWaiting()) {
      outcome.stopped = true;
      ::kill(-pid, SIGTERM);
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while ((w = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (w != pid) {
        ::kill(-pid, SIGKILL);
        do {
          w = ::waitpid(pid, &status, 0);
        } while (w < 0 && errno == EINTR);
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
  // A stopped child has a code too: one ended by SIGTERM, number 15, reports 143, and
  // outcome.stopped tells this from a normal end.
  outcome.exitCode = ExitCodeOf(status);
  if (fd >= 0) {
    char buffer[8192];
    // The child's writes moved the file offset that both descriptors share, so the read names
    // offset 0 explicitly. At most the first 8192 bytes are kept.
    ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n > 0) outcome.errorOutput.assign(buffer, static_cast<std::size_t>(n));
    ::close(fd);
  }
  return {};
}

std::vector<std::string> SplitCommandLine(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < s.size()) {
      char c = s[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        // Backslashes are special only before a quote. Three and a quote give one backslash and a
        // literal quote; two and a quote give one backslash, and the quote is left for the next
        // turn to open or close quoting. Elsewhere, as in C:\dir, they stay as they are.
        std::size_t n = 0;
        while (i < s.size() && s[i] == '\\') ++n, ++i;
        if (i < s.size() && s[i] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(n, '\\');
        }
        continue;
      }
      if (c == '"') {
        // A doubled quote inside quotes is one literal quote and quoting goes on: "a""b c" is the
        // single argument a"b c.
        if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += c;
      ++i;
    }
    // Pushed even when empty, so a bare pair of quotes counts as an empty argument.
    out.push_back(std::move(arg));
  }
  return out;
}

Result RunCommandLineAndWait(std::string_view commandLine, int* exitCode) {
  std::vector<std::string> parts = SplitCommandLine(commandLine);
  if (exitCode) *exitCode = -1;
  if (parts.empty()) return Result::Error(err::kBadFileName);
  std::string program = parts.front();
  parts.erase(parts.begin());
  return RunAndWait(program, parts, exitCode);
}

OpenOutcome OpenDocument(const std::string& target, std::string_view fragment) {
  if (target.empty()) return OpenOutcome::FileNotFound;
  std::string arg = target;
  if (!IsAddress(target)) {
    std::error_code ec;
    std::filesystem::path p(target);
    // The error_code overload reports trouble as "does not exist" where the other would throw.
    if (!std::filesystem::exists(p, ec)) {
      std::filesystem::path parent = p.parent_path();
      if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return OpenOutcome::PathNotFound;
      return OpenOutcome::FileNotFound;
    }
    if (!fragment.empty()) arg = FileAddress(target, fragment);
    else if (arg[0] == '-') arg = "./" + arg;  // never read as an option of the opener
  }
  const char* opener = std::getenv("RELVA_OPEN_COMMAND");
  // A variable that is set but empty counts as unset.
  std::string program = opener && *opener ? opener : "xdg-open";
  pid_t pid = -1;
  if (int rc = Spawn(program, {arg}, pid); rc != 0) return rc == ENOENT ? OpenOutcome::NoOpener : OpenOutcome::Failed;
  // The opener usually hands over to the handler and ends at once; a handler that keeps it
  // running is let be, and the child is collected when it ends.
  for (int waited = 0; waited < 3000; waited += 20) {
    int status = 0;
    pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) {
      switch (ExitCodeOf(status)) {
        case 0: return OpenOutcome::Opened;
        case 2: return OpenOutcome::FileNotFound;
        case 3: return OpenOutcome::NoAssociation;
        default: return OpenOutcome::Failed;
      }
    }
    if (w < 0 && errno != EINTR) return OpenOutcome::Failed;
    Sleep(20);
  }
  // The thread outlives this call, so it takes the pid by value; its one task is to collect the
  // child.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return OpenOutcome::Opened;
}

void Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  // 1500 ms becomes 1 s and 500000000 ns. An interrupted nanosleep writes the time left back into
  // ts, so the retry sleeps just the remainder.
  timespec ts{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace relva::sys
