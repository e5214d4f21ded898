/*
 * Finds the folders the program works with, from /proc, the dynamic loader and environment
 * variables. The folder functions end their result with "/", so callers can append a name
 * directly. The Windows, system and state folders are created when asked for; the temporary folder
 * is taken as it is.
 */
#include "relva/system/folders.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace relva::sys {

namespace fs = std::filesystem;

std::string WithSlash(const std::string& path) {
  // An empty path stays empty: a slash would turn "here" into the root folder.
  if (path.empty() || path.back() == '/') return path;
  return path + '/';
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // The folder itself is checked, because create_directories returns false when it already
  // existed.
  return fs::is_directory(path, ec);
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithSlash(fs::current_path(ec).string());
  return WithSlash(exe.parent_path().string());
}

static fs::path ModulePath(const void* address) {
  Dl_info info{};
  if (!address || !::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return {};
  std::error_code ec;
  fs::path p = fs::absolute(info.dli_fname, ec);
  // The program itself is named as it was started; /proc knows its real path.
  Dl_info prog{};
  // AT_PHDR is an address inside the main program, so an equal load base means that the address
  // belongs to the program and not to a library.
  const void* phdr = reinterpret_cast<const void*>(::getauxval(AT_PHDR));
  bool isProgram = phdr && ::dladdr(phdr, &prog) && prog.dli_fbase == info.dli_fbase;
  if (isProgram || p.empty()) {
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe;
  }
  return p;
}

std::string ModuleFolder(const void* address) {
  fs::path p = ModulePath(address);
  return p.empty() ? std::string() : WithSlash(p.parent_path().string());
}

// "libprint.so" gives "print". "lib" is dropped only after a final ".so", so "libprint.so.1" and a
// program's name stay whole.
std::string ModuleName(const void* address) {
  std::string name = ModulePath(address).filename().string();
  if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) {
    name.resize(name.size() - 3);
    if (name.rfind("lib", 0) == 0) name.erase(0, 3);
  }
  return name;
}

// A variable that is set but empty counts as not set, so the callers go on to their next choice.
static std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

// WINDIR is used as it stands. Otherwise "windows" is put under XDG_CONFIG_HOME, or under
// ".config" in HOME, or in /tmp without a HOME.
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

std::string UserStateFolder() {
  std::string base = envOr("XDG_STATE_HOME");
  if (base.empty()) {
    std::string home = envOr("HOME");
    base = (home.empty() ? std::string("/tmp") : home) + "/.local/state";
  }
  const std::string dir = base + "/relva";
  MakeFolders(dir);
  // Only its owner may look inside: the copies kept there hold the recipients' data.
  std::error_code ec;
  // Replaced on each call, so a folder that existed with wider permissions is narrowed as well.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  return WithSlash(dir);
}

std::string TempFolder() {
  std::string dir = envOr("TMPDIR");
  if (dir.empty()) dir = "/tmp";
  return WithSlash(dir);
}

}  // namespace relva::sys
