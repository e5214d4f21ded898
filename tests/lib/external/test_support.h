#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_ext {

// A folder of its own for each test, set as $WINDIR and $TMPDIR while it lives.
struct Sandbox {
  std::filesystem::path root, windows, temp;
  Sandbox();
  ~Sandbox();
  std::string operator/(const std::string& name) const { return (root / name).string(); }
};

void Write(const std::string& path, const std::string& bytes);
std::string Read(const std::string& path);
std::string Capture(const std::string& command);
std::string Md5sum(const std::string& path);  // upper case, from the md5sum tool
int Mode(const std::string& path);            // permission bits
std::vector<std::string> FilesIn(const std::filesystem::path& dir);

}  // namespace test_ext
