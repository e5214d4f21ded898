/*
 * Gives a fuzz process one temporary folder, the means to fill and empty it, and message boxes
 * that need nobody at the screen. WriteScratchFile takes its path from ScratchFolder, so the first
 * write also makes the folder. EmptyFolder takes whatever folder it is given.
 */
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;

namespace relva::fuzz {

void SilenceBoxes() {
  forms::SetMsgBoxResponder([](const forms::MsgBoxCall& c) { return forms::DefaultButton(c.buttons); });
  forms::SetUnscriptedHandler([](const std::string&) {});
}

const std::string& ScratchFolder() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string* folder = [] {
    const char* tmp = getenv("TMPDIR");
    std::string t = (tmp && *tmp ? std::string(tmp) : std::string("/tmp")) + "/relva-fuzz-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so t holds the real path from here on.
    if (!mkdtemp(t.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      // With an error code, a failed removal does not throw out of the exit handler.
      std::error_code ec;
      fs::remove_all(*folder, ec);
    });
    return new std::string(t);
  }();
  return *folder;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void EmptyFolder(const std::string& folder) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
}

}  // namespace relva::fuzz
