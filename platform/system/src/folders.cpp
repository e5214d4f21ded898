#include "relva/system/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace relva::sys {

namespace fs = std::filesystem;

std::string WithSlash(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithSlash(fs::current_path(ec).string());
  return WithSlash(exe.parent_path().string());
}

static std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

std::string WindowsFolder() {
  std::string dir = envOr("WINDIR");
  if (dir.empty()) {
    std::string base = envOr("XDG_CONFIG_HOME");
    if (base.empty()) {
      std::string home = envOr("HOME");
      base = (home.empty() ? std::string("/tmp") : home) + "/.config";
    }
    dir = base + "/windows";
  }
  MakeFolders(dir);
  return WithSlash(dir);
}

std::string SystemFolder() {
  std::string dir = WindowsFolder() + "system";
  MakeFolders(dir);
  return WithSlash(dir);
}

std::string TempFolder() {
  std::string dir = envOr("TMPDIR");
  if (dir.empty()) dir = "/tmp";
  return WithSlash(dir);
}

}  // namespace relva::sys
