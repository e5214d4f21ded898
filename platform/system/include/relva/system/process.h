#pragma once

// Starting programs. A program is started with an argument vector through posix_spawn, never
// through a shell, and the caller waits for it to end. A command line given as one text is split
// here, by the Windows rules, never by a shell.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/errors.h"

namespace relva::sys {

// Starts `program` (a path, or a bare name looked up in PATH) with `args` (not counting the
// program itself) and waits until it ends. False when it cannot be started (53 for a missing
// program, 70/75 when it may not be run). exitCode, when given, receives the exit status, or
// 128 + the signal number when a signal ended it.
Result RunAndWait(const std::string& program, const std::vector<std::string>& args,
                  int* exitCode = nullptr);

// RunAndWait that keeps the caller alive meanwhile: until the program ends, `whileRunning` runs
// about every `pollMs` milliseconds (a window program passes its event processing, so that its
// windows stay responsive during the wait).
Result RunAndWaitWhile(const std::string& program, const std::vector<std::string>& args,
                       const std::function<void()>& whileRunning, int* exitCode = nullptr,
                       int pollMs = 20);

// What RunAndWaitUntil saw of the program.
struct RunOutcome {
  int exitCode = -1;         // as RunAndWait gives it
  bool stopped = false;      // ended because the caller stopped waiting
  std::string errorOutput;   // what it wrote to its standard error (its first 8 KiB)
};

// RunAndWaitWhile whose caller may stop waiting: `keepWaiting` runs about every `pollMs`
// milliseconds while the program runs, and when it answers false the program and what it started
// (its own process group) are ended (SIGTERM, then SIGKILL after two seconds) and reaped before
// the call returns. The program's standard error is kept for the caller.
Result RunAndWaitUntil(const std::string& program, const std::vector<std::string>& args,
                       const std::function<bool()>& keepWaiting, RunOutcome& outcome, int pollMs = 20);

// Splits a command line as Windows does: blanks and tabs separate arguments; double quotes group
// (and "" inside quotes is one quote); backslashes are literal except before a quote, where 2n
// backslashes give n and a quote, 2n+1 give n and a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// SplitCommandLine, then RunAndWait with its first element as the program.
Result RunCommandLineAndWait(std::string_view commandLine, int* exitCode = nullptr);

// What opening a document or an address with the desktop's handler gave.
enum class OpenOutcome {
  Opened,
  FileNotFound,   // a local file that does not exist
  PathNotFound,   // its folder does not exist
  NoAssociation,  // no handler for it
  Failed,         // the opener could not be started or reported a failure
  NoOpener,       // the opener itself is not installed
};

// Opens a local file or an address ("http://...", "mailto:...") with the desktop's handler
// (xdg-open, or the program named by $RELVA_OPEN_COMMAND), passed as one argument. A fragment,
// when given, opens the local file at that bookmark (as a file: address). Waits for the opener a
// few seconds for its verdict and lets it run on after that.
OpenOutcome OpenDocument(const std::string& target, std::string_view fragment = {});

// Sleep: waits the given milliseconds.
void Sleep(int milliseconds);

}  // namespace relva::sys
