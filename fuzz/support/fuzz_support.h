#pragma once

// What every fuzz target shares: message boxes answered (their default button) without being
// kept, a scratch folder of the process's own, and the write guard of the extracting targets.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "write_guard.h"

namespace relva::fuzz {

// Answers every box and dialog at once, keeping nothing, so memory stays flat over millions of
// inputs. Called once, from the target's initialisation.
void SilenceBoxes();

// A folder of this process's own under $TMPDIR (made on first use, removed at exit).
const std::string& ScratchFolder();
// Writes the bytes to a file of the scratch folder and gives its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);
// Removes everything inside the folder, keeping the folder.
void EmptyFolder(const std::string& folder);

// While a Guard lives, any file-system change (a file opened for writing, created, renamed,
// linked, removed or truncated, a folder made or removed) outside `folder` stops the process
// with a report on stderr naming the call and the path, which libFuzzer records as a crash
// with the input that caused it. Paths are judged as the kernel would resolve them: relative
// ones against the working folder or the descriptor given, ".." and links in the folders on the
// way, and a link in the last place wherever the call follows it. Only targets built GUARDED
// (fuzz/CMakeLists.txt) have the guard's calls.
class WriteGuard {
 public:
  explicit WriteGuard(const std::string& folder) { relva_fuzz_guard_begin(folder.c_str()); }
  ~WriteGuard() { relva_fuzz_guard_end(); }
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;
};

}  // namespace relva::fuzz
