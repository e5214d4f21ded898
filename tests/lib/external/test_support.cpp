/*
 * Gives each test a throwaway directory tree and points WINDIR and TMPDIR into it, so code that
 * looks up those folders works on files of the test's own. The free functions move whole files
 * byte for byte and run shell tools, whose output gives an independent check.
 */
#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test_ext {

Sandbox::Sandbox() {
  char tmpl[] = "/tmp/ext_testXXXXXX";
  // mkdtemp fills in the X's in place, so the template has to be a writable array.
  root = mkdtemp(tmpl);
  windows = root / "windows";
  temp = root / "tmp";
  fs::create_directories(windows);
  fs::create_directories(temp);
  setenv("WINDIR", windows.c_str(), 1);
  setenv("TMPDIR", temp.c_str(), 1);
}

Sandbox::~Sandbox() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root, ec);
  unsetenv("WINDIR");
  unsetenv("TMPDIR");
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Md5sum(const std::string& path) {
  std::string out = Capture("md5sum '" + path + "'").substr(0, 32);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

int Mode(const std::string& path) {
  struct stat st;
  // A failed stat gives -1, which no permission mask can equal.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_ext
