#include "ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cp1252.h"

namespace kestro_external::detail {

namespace {

std::vector<std::string> ReadLines(const std::string& path, bool& exists) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  exists = static_cast<bool>(in);
  if (!in) return lines;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str(), cur;
  for (char c : all) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

std::string Strip(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return Upper(Strip(a)) == Upper(Strip(b)); }

// The section name when the line is a section header.
bool SectionHeader(const std::string& line, std::string& name) {
  std::string t = Strip(line);
  if (t.size() < 2 || t.front() != '[') return false;
  std::size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = t.substr(1, close - 1);
  return true;
}

bool KeyLine(const std::string& line, std::string& key, std::string& value) {
  std::string t = Strip(line);
  if (t.empty() || t[0] == ';') return false;
  std::size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Strip(t.substr(0, eq));
  value = Strip(t.substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return true;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> IniSection(const std::string& path, const std::string& section) {
  std::vector<std::pair<std::string, std::string>> out;
  bool exists = false;
  std::vector<std::string> lines = ReadLines(path, exists);
  bool inside = false;
  for (const std::string& raw : lines) {
    std::string line = Cp1252ToUtf8(raw), name, key, value;
    if (SectionHeader(line, name)) {
      inside = SameName(name, section);
      continue;
    }
    if (inside && KeyLine(line, key, value)) out.emplace_back(key, value);
  }
  return out;
}

std::string IniRead(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& fallback) {
  for (const auto& [k, v] : IniSection(path, section)) {
    if (SameName(k, key)) return v;
  }
  return fallback;
}

bool IniAddMissing(const std::string& path, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  bool exists = false;
  std::vector<std::string> lines = ReadLines(path, exists);
  std::vector<std::pair<std::string, std::string>> have = IniSection(path, section);
  std::vector<std::string> add;
  for (const auto& [k, v] : values) {
    bool found = false;
    for (const auto& h : have) {
      if (SameName(h.first, k) && !h.second.empty()) found = true;
    }
    if (!found) {
      auto bytes = Utf8ToCp1252(k + "=" + v);
      if (!bytes) return false;
      add.push_back(*bytes);
    }
  }
  if (!add.empty()) {
    std::size_t at = lines.size();
    bool sectionFound = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string name;
      if (SectionHeader(Cp1252ToUtf8(lines[i]), name) && SameName(name, section)) {
        at = i + 1;
        sectionFound = true;
        break;
      }
    }
    if (!sectionFound) {
      if (!lines.empty() && !Strip(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + section + "]");
      at = lines.size();
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
  }
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  std::string tmp = path + ".new";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  const char* p = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w <= 0) ok = false;
    else {
      p += w;
      left -= static_cast<std::size_t>(w);
    }
  }
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace kestro_external::detail
