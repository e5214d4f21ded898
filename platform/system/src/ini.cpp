/*
 * Reads and changes INI files held as a plain list of text lines, so comments, blank lines and the
 * order of entries survive a change. Load decodes the file from Windows-1252 and Save encodes it
 * back. Lookups find the header line first and then the key between it and the next header,
 * without regard to case; the first match counts. The free functions at the end load the file anew
 * on each call, and those that change something save it again.
 */
#include "relva/system/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace relva::sys {

namespace {

// The result is a view into the argument, as are the names and values made from it, so the line
// must outlive them and stay unchanged.
std::string_view Strip(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The section name of a header line, or false.
bool HeaderName(std::string_view line, std::string_view& name) {
  std::string_view s = Strip(line);
  if (s.empty() || s.front() != '[') return false;
  std::size_t close = s.find(']');
  // Text after "]" is ignored, and without a "]" the rest of the line is the name: "[ Fonts ] x"
  // and "[Fonts" both give "Fonts".
  name = Strip(close == std::string_view::npos ? s.substr(1) : s.substr(1, close - 1));
  return true;
}

bool IsComment(std::string_view line) {
  std::string_view s = Strip(line);
  return !s.empty() && s.front() == ';';
}

// The key name of a key line (a line without "=" is a key with no value).
bool KeyName(std::string_view line, std::string_view& key, std::string_view& value) {
  std::string_view s = Strip(line);
  if (s.empty() || IsComment(s)) return false;
  std::size_t eq = s.find('=');
  key = Strip(s.substr(0, eq));
  value = eq == std::string_view::npos ? std::string_view() : Strip(s.substr(eq + 1));
  return !key.empty();
}

// Takes off one pair of equal quotes, which lets a value keep its outer blanks. A quote on one
// side only is part of the value.
std::string Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return std::string(v.substr(1, v.size() - 2));
  return std::string(v);
}

bool HasLineEnd(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// A missing file counts as an empty one, so that a first write can create it. After any other
// error lines_ is empty, and a Save would replace the old content with nothing: callers must stop
// there.
Result IniFile::Load(const std::string& path) {
  lines_.clear();
  std::string bytes;
  Result r = ReadBytes(path, bytes);
  if (!r) {
    if (r.number == err::kFileNotFound || r.number == err::kPathNotFound) return {};
    return r;
  }
  lines_ = SplitLines(Decode(bytes, CodePage::Windows1252).text);
  return {};
}

Result IniFile::Save(const std::string& path) const {
  std::string text;
  for (const std::string& l : lines_) {
    text += l;
    // Each line gets CR LF, the last one too, whatever line ends the file had.
    text += "\r\n";
  }
  Conversion c = Encode(text, CodePage::Windows1252);
  // Text that cannot be written in Windows-1252 is refused here, before anything on disk is
  // touched.
  if (!c) return Result::Error(err::kInvalidCall, path + ": " + c.error);

  // Write beside the file (its real place when it is a link) and move it over the old one,
  // keeping the old file's permissions, so that a failed write leaves the old content.
  std::string target = path;
  char real[PATH_MAX];
  // realpath fails for a file that does not exist yet; the path is then used as given.
  if (::realpath(path.c_str(), real)) target = real;
  struct stat st {};
  mode_t mode = 0666;  // the umask applies
  bool existed = ::stat(target.c_str(), &st) == 0;
  std::string tmp = target + ".~tmp" + std::to_string(::getpid());
  // When there is an old file, the new one is readable by its owner alone until fchmod gives it
  // the old permissions, so the content is not open to more users in the meantime.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, existed ? 0600 : mode);
  if (fd < 0) return Result::Error(PathErrorFromErrno(errno, path), path);
  const char* p = c.text.data();
  std::size_t left = c.text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      return Result::Error(ErrorFromErrno(e), path);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (existed) (void)::fchmod(fd, st.st_mode & 07777);
  // The rename is done only if close succeeded, since close may be the first to report a failed
  // write.
  if (::close(fd) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return Result::Error(ErrorFromErrno(e), path);
  }
  return {};
}

// Returns the index of the header line, or npos. When a section appears twice, the second block is
// not reached by lookups.
std::size_t IniFile::FindSection(std::string_view section) const {
  std::string want = FoldCase(Strip(section));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (HeaderName(lines_[i], name) && FoldCase(name) == want) return i;
  }
  return std::string::npos;
}

// Returns the index of the next header, or the number of lines for the last section, so h + 1 up
// to it is the section's body.
std::size_t IniFile::SectionEnd(std::size_t h) const {
  std::size_t i = h + 1;
  std::string_view name;
  while (i < lines_.size() && !HeaderName(lines_[i], name)) ++i;
  return i;
}

// h must be the index of a header, not npos: h + 1 would then wrap to 0 and search from the first
// line.
std::size_t IniFile::FindKey(std::size_t h, std::string_view key) const {
  std::string want = FoldCase(Strip(key));
  std::size_t end = SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyName(lines_[i], k, v) && FoldCase(k) == want) return i;
  }
  return std::string::npos;
}

bool IniFile::HasSection(std::string_view section) const {
  return FindSection(section) != std::string::npos;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  std::size_t h = FindSection(section);
  return h != std::string::npos && FindKey(h, key) != std::string::npos;
}

std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view def) const {
  std::size_t h = FindSection(section);
  std::size_t k = h == std::string::npos ? h : FindKey(h, key);
  // The default loses its trailing blanks, as with the Windows profile functions. It stands in for
  // a missing key only: "key=" gives an empty string.
  if (k == std::string::npos) return RTrim(def);
  std::string_view name, value;
  KeyName(lines_[k], name, value);
  return Unquote(value);
}

std::vector<std::string> IniFile::Sections() const {
  std::vector<std::string> out;
  std::vector<std::string> seen;
  for (const std::string& l : lines_) {
    std::string_view name;
    if (!HeaderName(l, name)) continue;
    std::string f = FoldCase(name);
    bool dup = false;
    // Compared in folded form, but the first spelling is returned: "[Fonts]" and a later "[FONTS]"
    // give one entry, "Fonts".
    for (const std::string& s : seen) dup = dup || s == f;
    if (dup) continue;
    seen.push_back(f);
    out.emplace_back(name);
  }
  return out;
}

// Keys come in file order with their own spelling, and a key that appears twice is listed twice.
std::vector<std::string> IniFile::Keys(std::string_view section) const {
  std::vector<std::string> out;
  std::size_t h = FindSection(section);
  if (h == std::string::npos) return out;
  std::size_t end = SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    std::string_view k, v;
    if (KeyName(lines_[i], k, v)) out.emplace_back(k);
  }
  return out;
}

// Refuses names that would read back as something else: a line end would split the line, "]" would
// end the section name early, "=" would cut the key, and a leading "[" or ";" would make it a
// header or a comment. The value is stored as given, but Get strips its outer blanks, so a caller
// who needs them must add quotes.
Result IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view sec = Strip(section), k = Strip(key);
  if (sec.empty() || k.empty() || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value) ||
      sec.find(']') != std::string_view::npos || k.find('=') != std::string_view::npos ||
      k.front() == '[' || k.front() == ';')
    return Result::Error(err::kInvalidCall, "[" + std::string(section) + "] " + std::string(key));
  std::size_t h = FindSection(sec);
  if (h == std::string::npos) {
    lines_.push_back("[" + std::string(sec) + "]");
    lines_.push_back(std::string(k) + "=" + std::string(value));
    return {};
  }
  std::size_t at = FindKey(h, k);
  if (at != std::string::npos) {
    std::string_view oldKey, oldValue;
    KeyName(lines_[at], oldKey, oldValue);
    // The key keeps the spelling it has in the file. The new line is complete before it is
    // assigned, which matters because oldKey points into the line being replaced.
    lines_[at] = std::string(oldKey) + "=" + std::string(value);
    return {};
  }
  // After the section's last non-blank line.
  std::size_t end = SectionEnd(h);
  while (end > h + 1 && Strip(lines_[end - 1]).empty()) --end;
  // With "[A]", "x=1", a blank line and "[B]" at 0 to 3, end goes from 3 to 2: the new key follows
  // "x=1" and the blank line still parts the sections.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end),
                std::string(k) + "=" + std::string(value));
  return {};
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  std::size_t h = FindSection(section);
  if (h == std::string::npos) return;
  std::size_t at = FindKey(h, key);
  // Removes the first match only; a second line with the same key then becomes the one that Get
  // finds.
  if (at != std::string::npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
}

void IniFile::RemoveSection(std::string_view section) {
  std::size_t h = FindSection(section);
  if (h == std::string::npos) return;
  // Everything up to the next header goes, comments and blank lines included. A later block of the
  // same name stays and is found from then on.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(h),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)));
}

// ---------------------------------------------------------------- one call, one file

std::string GetProfileString(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view def) {
  IniFile ini;
  // A file that cannot be read gives the default, trimmed as Get would trim it.
  if (!ini.Load(file)) return RTrim(def);
  return ini.Get(section, key, def);
}

std::vector<std::string> GetProfileKeys(const std::string& file, std::string_view section) {
  IniFile ini;
  // An unreadable file and a section without keys both give an empty list.
  if (!ini.Load(file)) return {};
  return ini.Keys(section);
}

std::vector<std::string> GetProfileSections(const std::string& file) {
  IniFile ini;
  if (!ini.Load(file)) return {};
  return ini.Sections();
}

Result WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                          std::string_view value) {
  IniFile ini;
  Result r = ini.Load(file);
  // Stopping here protects the old content, because a failed Load leaves no lines to save.
  if (!r) return r;
  r = ini.Set(section, key, value);
  if (!r) return r;
  return ini.Save(file);
}

Result DeleteProfileKey(const std::string& file, std::string_view section, std::string_view key) {
  IniFile ini;
  Result r = ini.Load(file);
  if (!r) return r;
  // Nothing to delete is a success, and skipping Save means that the file is not rewritten, nor
  // created if it was missing.
  if (!ini.HasKey(section, key)) return {};
  ini.RemoveKey(section, key);
  return ini.Save(file);
}

Result DeleteProfileSection(const std::string& file, std::string_view section) {
  IniFile ini;
  Result r = ini.Load(file);
  if (!r) return r;
  if (!ini.HasSection(section)) return {};
  ini.RemoveSection(section);
  return ini.Save(file);
}

}  // namespace relva::sys
