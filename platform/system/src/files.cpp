/*
 * Wraps POSIX file calls and reports most failures as a Result holding an error number and the
 * path concerned. New content for an existing name goes through ReplacementFile: Open makes a file
 * in the target's folder, Write fills it, and Commit renames it onto the target, while Abandon
 * drops it on other ways out. Advisory flock locks join the other parts: ReplacementFile holds one
 * while it writes, FileLock holds one for its owner, and Kill, ProbeLock and
 * RemoveStaleReplacements try for the lock to learn whether a file is in use. BinaryFile keeps its
 * own position and reads and writes at explicit offsets.
 */
#include "relva/system/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace relva::sys {

namespace fs = std::filesystem;

namespace {

// The errno value is passed in, not read here, so callers that must close something first save it
// beforehand.
Result PathError(int errnum, const std::string& path) {
  return Result::Error(PathErrorFromErrno(errnum, path), path);
}

// A random start for the names of new files. Files may be made from more than one thread at once
// (the print module copies its data file beside its run): the generator is drawn under a lock.
unsigned RandomStart() {
  static std::mutex lock;
  // The process number is mixed into the seed so that two processes started at the same moment
  // draw different sequences.
  static std::mt19937 rng(static_cast<unsigned>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ (::getpid() << 16)));
  std::lock_guard<std::mutex> held(lock);
  return static_cast<unsigned>(rng());
}

}  // namespace

// A nonzero low word of unique just builds the name: no file is made and none is looked for. With
// 0 the file is created empty, and the caller owns it and must delete it. On failure path stays
// empty.
Result GetTempFileName(const std::string& folder, std::string_view prefix, std::string& path,
                       unsigned unique) {
  path.clear();
  std::string dir = WithSlash(folder.empty() ? TempFolder() : folder);
  std::string head = dir + Left(prefix, 3);
  if (unique & 0xFFFF) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", unique & 0xFFFF);
    path = head + hex + ".tmp";
    return {};
  }
  // Start at a number of our own and walk on, as Windows does with unique number 0; O_EXCL
  // makes the name ours alone even when another process walks the same numbers.
  const unsigned start = RandomStart() % 0xFFFF;
  for (unsigned k = 0; k < 0xFFFF; ++k) {
    // With start = FFFE hex, k = 0 gives FFFF and k = 1 wraps to 0001, so the loop tries each of
    // the 65535 numbers once.
    unsigned n = (start + k) % 0xFFFF + 1;  // 1..FFFF, never 0
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", n);
    std::string candidate = head + hex + ".tmp";
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      path = candidate;
      return {};
    }
    // Only a taken name is worth another number. A missing folder or a lack of rights would fail
    // the same way each time.
    if (errno != EEXIST) return PathError(errno, candidate);
  }
  return Result::Error(err::kFileExists, head + "XXXX.tmp");
}

std::string ComputerName() {
  // One byte is held back from gethostname and the buffer starts zeroed, so the name is terminated
  // even when it is cut.
  char buf[256] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return {};
  std::string name(buf);
  std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  name = UCase(name);
  // NetBIOS computer names have at most 15 characters. For example "printserver-office.example"
  // loses its domain, becomes "PRINTSERVER-OFFICE" and is cut to "PRINTSERVER-OFF".
  if (name.size() > 15) name.resize(15);
  return name;
}

// No 8.3 name is made up: an existing path comes back unchanged, and an empty string means that it
// was not found.
std::string ShortPath(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec) ? path : std::string();
}

// Attributes are derived from the mode and the name: no owner write bit means read-only, a leading
// dot means hidden. "." and ".." are not counted as hidden. stat follows links, so a link shows
// the kind and mode of what it points to.
std::optional<int> GetAttr(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  int a = S_ISDIR(st.st_mode) ? attr::kDirectory : attr::kArchive;
  if ((st.st_mode & S_IWUSR) == 0) a |= attr::kReadOnly;
  std::string name = fs::path(path).filename().string();
  if (name.size() > 1 && name[0] == '.' && name != "..") a |= attr::kHidden;
  return a;
}

// Only the read-only bit of attributes has an effect. Setting it removes write permission for
// everybody, clearing it gives write back to the owner alone: 0664 becomes 0444 and then 0644, not
// 0664 again.
Result SetAttr(const std::string& path, int attributes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PathError(errno, path);
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & attr::kReadOnly) ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(path.c_str(), mode) != 0) return PathError(errno, path);
  return {};
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

Result FileLen(const std::string& path, std::int64_t& size) {
  size = 0;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PathError(errno, path);
  // A folder has no file length, so it is reported as a file not found.
  if (S_ISDIR(st.st_mode)) return Result::Error(err::kFileNotFound, path);
  size = st.st_size;
  return {};
}

namespace {

// localtime_r counts years from 1900 and months from 0, hence the additions. A leap second, 60, is
// lowered to 59 to stay within the minute.
std::optional<Date> LocalDate(const struct stat& st) {
  std::tm tm{};
  if (!::localtime_r(&st.st_mtime, &tm)) return std::nullopt;
  return Date::Make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                    tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

}  // namespace

std::optional<Date> FileDateTime(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return LocalDate(st);
}

// The target changes only in Commit. If reading or writing fails before that, the destructor of
// out removes the partial copy and the old target remains. An existing regular target keeps its
// own permissions; a new one takes those of the source, less the umask.
Result FileCopy(const std::string& from, const std::string& to, bool removeFirst) {
  if (!FileExists(from)) return Result::Error(err::kFileNotFound, from);
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return PathError(errno, from);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    // close may change errno, so it is saved first.
    int e = errno;
    ::close(in);
    return PathError(e, from);
  }
  ReplacementFile out;
  Result r = out.Open(to, st.st_mode & 07777, true);
  // A buffer of the file's size up to a megabyte, left as it comes: a small file is not copied
  // through a megabyte cleared for it first.
  const std::size_t size = std::clamp<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1,
                                                   std::size_t{4096}, std::size_t{1} << 20);
  // new char[] without parentheses leaves the bytes unset. The size is the file's plus one within
  // the limits: an empty file gets 4096 bytes, one of 10000 gets 10001, one of 5 MB gets 1048576.
  // The loop runs to end of file, so a file that grows meanwhile is still read on.
  std::unique_ptr<char[]> buffer(new char[size]);
  while (r) {
    ssize_t n = ::read(in, buffer.get(), size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r = PathError(errno, from);
    if (n <= 0) break;
    r = out.Write(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
  }
  ::close(in);
  if (r) r = out.Commit(removeFirst);
  return r;
}

// Unlike Rename, this overwrites an existing target. The source is checked first so that a missing
// source is reported with its own path; later rename errors name the target.
Result MoveReplacing(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return PathError(errno, from);
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  // EXDEV means that the two paths lie on different file systems, where rename cannot work. The
  // source is deleted only after the copy has been committed.
  if (errno != EXDEV) return PathError(errno, to);
  Result r = FileCopy(from, to);
  if (r && ::unlink(from.c_str()) != 0) r = PathError(errno, from);
  return r;
}

// ---------------------------------------------------------------- replacement files

namespace {

// A hidden name beside the target for the new file: "." + the target's name + ".~" + 8 hex digits.
std::string HiddenName(const std::string& base) {
  char hex[16];
  // RemoveStaleReplacements recognises these names by their last ten characters, so the two must
  // change together.
  std::snprintf(hex, sizeof hex, "%08X", RandomStart());
  return "." + base + ".~" + hex;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Abandon(); }

// May be called again on the same object: what was open before is abandoned first. After an error
// nothing is open and Write, Stage and Commit answer with an error.
Result ReplacementFile::Open(const std::string& target, unsigned mode, bool keepMode) {
  Abandon();
  fs::path p(target);
  const std::string base = p.filename().string();
  if (base.empty() || base == "." || base == "..") return Result::Error(err::kBadFileName, target);
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
  // The folder stays open as a descriptor until Abandon. Creating, linking and renaming are done
  // relative to it, so they stay in this folder even if its path is renamed meanwhile.
  dir_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_ < 0) return PathError(errno, target);
  target_ = target;
  struct stat st {};
  // A link is not followed: it is the link itself that Commit will replace, not the file it points
  // to.
  const bool exists = ::fstatat(dir_, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    Abandon();
    return Result::Error(err::kPathFileAccess, target);
  }
  // Unnamed until it is whole; naming it later goes through /proc.
  static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  if (proc) {
    fd_ = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // These four errors can mean that the kernel or the file system has no O_TMPFILE, so the named
    // way below is tried. Others, such as EACCES, are final.
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
      Result r = PathError(errno, target);
      Abandon();
      return r;
    }
  }
  // Runs only when no unnamed file could be made. A name already taken leads to another random
  // one, at most 100 times.
  for (int k = 0; fd_ < 0 && k < 100; ++k) {
    name_ = HiddenName(base);
    fd_ = ::openat(dir_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ < 0 && errno != EEXIST) {
      // name_ must be empty before Abandon, which unlinks whatever it names: this object did not
      // create that file.
      name_.clear();
      Result r = PathError(errno, target);
      Abandon();
      return r;
    }
    if (fd_ < 0) name_.clear();
  }
  if (fd_ < 0) {
    Abandon();
    return Result::Error(err::kFileExists, target);
  }
  // The mode given to openat was cut by the umask; fchmod sets the old file's bits exactly.
  if (keepMode && exists && S_ISREG(st.st_mode)) (void)::fchmod(fd_, st.st_mode & 07777);
  // Nobody else has it yet; the lock tells a cleaner that its writer lives.
  (void)::flock(fd_, LOCK_EX | LOCK_NB);
  return {};
}

// write may take fewer bytes than asked, so the loop goes on from done. After an error part of the
// bytes may be in the new file, but the target is untouched until Commit.
Result ReplacementFile::Write(std::string_view bytes) {
  if (fd_ < 0) return Result::Error(err::kBadFileName, target_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return PathError(errno, target_);
    done += static_cast<std::size_t>(w);
  }
  return {};
}

// Gives an unnamed file its hidden name; a file that already has one is left alone, so Stage
// followed by Commit links it once. The descriptor must still be open, since the file is reached
// through it.
Result ReplacementFile::Name() {
  if (!name_.empty()) return {};
  const std::string base = fs::path(target_).filename().string();
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int k = 0; k < 100; ++k) {
    std::string n = HiddenName(base);
    // AT_SYMLINK_FOLLOW is needed because the /proc entry is a link: without it the link itself
    // would be the source, not the open file.
    if (::linkat(AT_FDCWD, self.c_str(), dir_, n.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = n;
      return {};
    }
    if (errno != EEXIST) return PathError(errno, target_);
  }
  return Result::Error(err::kFileExists, target_);
}

// Puts the file in the folder under its hidden name while it stays open and locked. Write may
// still follow, and Commit or Abandon must end it.
Result ReplacementFile::Stage() {
  if (fd_ < 0) return Result::Error(err::kBadFileName, target_);
  return Name();
}

// Tells the size and the time of the new file before Commit; a rename changes neither. lastWrite
// is set only on success.
Result ReplacementFile::Written(std::int64_t& size, Date& lastWrite) const {
  size = 0;
  if (fd_ < 0) return Result::Error(err::kBadFileName, target_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return PathError(errno, target_);
  std::optional<Date> d = LocalDate(st);
  if (!d) return Result::Error(err::kFileNotFound, target_);
  size = st.st_size;
  lastWrite = *d;
  return {};
}

Result ReplacementFile::Commit(bool removeFirst) {
  if (fd_ < 0) return Result::Error(err::kBadFileName, target_);
  const std::string base = fs::path(target_).filename().string();
  // The name must come before the close: an unnamed file disappears with its last descriptor.
  Result r = Name();
  // fd_ is emptied before closing so that Abandon does not close the same number a second time. A
  // close that fails stops the commit, as written data may have been lost.
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && r) r = PathError(errno, target_);
  struct stat st {};
  // With removeFirst the old file is unlinked before the rename, so for a moment the target does
  // not exist. Without it the rename replaces the old file in one step. Links and other kinds are
  // left to the rename.
  if (r && removeFirst && ::fstatat(dir_, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
    (void)::unlinkat(dir_, base.c_str(), 0);
  if (r && ::renameat(dir_, name_.c_str(), dir_, base.c_str()) != 0) r = PathError(errno, target_);
  // After the rename the hidden name is no longer ours and must not be unlinked. After a failure
  // it is kept, so that Abandon removes the file.
  if (r) name_.clear();
  Abandon();
  return r;
}

// Can be called in any state and more than once, since each member is reset after use. The unlink
// needs dir_, so the folder is closed last. target_ is kept for later error messages.
void ReplacementFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (dir_ >= 0 && !name_.empty()) ::unlinkat(dir_, name_.c_str(), 0);
  name_.clear();
  if (dir_ >= 0) ::close(dir_);
  dir_ = -1;
}

// Removes replacement files whose writer is gone and returns how many. isTarget receives the
// target's name taken out of the hidden one and decides whether it is the caller's concern. A
// folder that cannot be opened counts as 0.
int RemoveStaleReplacements(const std::string& folder, const std::function<bool(std::string_view)>& isTarget) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return 0;
  // This descriptor belongs to d: closedir closes it, so it must not be closed separately or used
  // afterwards.
  const int dir = ::dirfd(d);
  // "." + the target's name + ".~" + 8 hexadecimal digits, as HiddenName makes them.
  auto target = [](std::string_view n) -> std::string_view {
    constexpr std::size_t kCola = 10;
    if (n.size() <= 1 + kCola || n[0] != '.' || n.substr(n.size() - kCola, 2) != ".~") return {};
    for (char c : n.substr(n.size() - 8))
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return {};
    // ".a.txt.~0012ABCD" has 16 characters: without the dot and the last 10, "a.txt" is left. The
    // length test above makes sure that at least one character remains.
    return n.substr(1, n.size() - 1 - kCola);
  };
  // The names are collected before anything is deleted, because readdir need not give a consistent
  // listing of a folder that changes during the walk. They are copied, as d_name lasts only until
  // the next readdir.
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    std::string_view t = target(e->d_name);
    if (!t.empty() && isTarget(t)) names.emplace_back(e->d_name);
  }
  int removed = 0;
  for (const std::string& n : names) {
    struct stat st {};
    if (::fstatat(dir, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the name since the check above.
    int fd = ::openat(dir, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat abierto {};
    // The file opened is the one looked at, and no writer holds it.
    if (::fstat(fd, &abierto) == 0 && abierto.st_ino == st.st_ino && abierto.st_dev == st.st_dev &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dir, n.c_str(), 0) == 0)
      ++removed;
    ::close(fd);
  }
  ::closedir(d);
  return removed;
}

// Deletes a file or a link, not what the link points to. A folder is reported as not found, and a
// file locked through another descriptor as permission denied.
Result Kill(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return PathError(errno, path);
  if (S_ISDIR(st.st_mode)) return Result::Error(err::kFileNotFound, path);
  // Only regular files are opened for the lock test; opening a pipe or a device could block or
  // have effects of its own.
  int fd = S_ISREG(st.st_mode) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return Result::Error(err::kPermissionDenied, path);
  }
  int rc = ::unlink(path.c_str());
  // errno is saved before close can change it. The lock is held until after the unlink, so a
  // FileLock cannot be acquired on the file in between.
  int e = errno;
  if (fd >= 0) ::close(fd);
  if (rc != 0) return PathError(e, path);
  return {};
}

Result Rename(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return PathError(errno, from);
  // An existing target is refused, where rename alone would replace it. With lstat a link that
  // leads nowhere also counts as existing.
  if (::lstat(to.c_str(), &st) == 0) return Result::Error(err::kFileExists, to);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    if (errno == EXDEV) {  // another file system: copy, then delete
      Result r = FileCopy(from, to);
      if (!r) return r;
      // Kill respects locks: if the source is in use, the error is returned and both the source
      // and the finished copy remain.
      return Kill(from);
    }
    return PathError(errno, to);
  }
  return {};
}

Result MkDir(const std::string& path) {
  // "a/b//" becomes "a/b", while "/" stays as it is because of the size test.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::mkdir(p.c_str(), 0777) != 0) {
    // EEXIST is given for a file of that name as well as for a folder, and both get the same
    // error.
    if (errno == EEXIST) return Result::Error(err::kPathFileAccess, path);
    return PathError(errno, p);
  }
  return {};
}

Result RmDir(const std::string& path) {
  if (::rmdir(path.c_str()) != 0) {
    // POSIX lets a system report a folder that is not empty with either of these two errors.
    if (errno == ENOTEMPTY || errno == EEXIST) return Result::Error(err::kPathFileAccess, path);
    if (errno == ENOENT || errno == ENOTDIR) return Result::Error(err::kPathNotFound, path);
    return PathError(errno, path);
  }
  return {};
}

// The whole name must match, without regard to case. A "*" first takes nothing, and after each
// mismatch the last "*" takes one more character. For "abcb" and "*b", the "b" at 1 leaves "cb"
// over, so the star grows to "abc" and the last "b" matches. "*.*" needs a dot in the name:
// "README" does not match it.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::string n = FoldCase(name), p = FoldCase(pattern);
  // Iterative wildcard match over bytes; "?" takes one character (all its bytes).
  std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  auto charLen = [&](std::size_t at) {
    std::size_t k = at;
    utf8::Next(n, k);
    return k - at;
  };
  while (i < n.size()) {
    if (j < p.size() && p[j] == '?') {
      i += charLen(i);
      ++j;
    } else if (j < p.size() && p[j] == '*') {
      // Remembers where to come back to. Only the latest "*" matters, because an earlier one need
      // not grow once the part after it has matched.
      star = j++;
      mark = i;
    } else if (j < p.size() && p[j] == n[i]) {
      ++i;
      ++j;
    } else if (star != std::string::npos) {
      j = star + 1;
      // Moves by a whole character, so that a following "?" does not start in the middle of a
      // UTF-8 sequence.
      mark += charLen(mark);
      i = mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '*') ++j;
  return j == p.size();
}

// Lists bare names, not paths. Names with a leading dot are left out, which also hides the files
// of ReplacementFile. A folder that cannot be read gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    if (name[0] != '.' && MatchesPattern(name, pattern)) out.push_back(name);
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    std::string fa = FoldCase(a), fb = FoldCase(b);
    // Names that differ only in case are ordered by their bytes, so the result does not depend on
    // the order of the directory.
    return fa != fb ? fa < fb : a < b;
  });
  return out;
}

// ---------------------------------------------------------------- binary files

BinaryFile::~BinaryFile() { Close(); }

Result BinaryFile::Open(const std::string& path, Mode mode) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Write: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case Mode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
    // O_APPEND is not used: on Linux it makes pwrite ignore its offset. Write finds the end
    // itself.
    case Mode::Append: flags |= O_RDWR | O_CREAT; break;
  }
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return PathError(errno, path);
  struct stat st {};
  // Opening a folder for reading succeeds, so it has to be refused here.
  if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return Result::Error(err::kPathFileAccess, path);
  }
  path_ = path;
  append_ = mode == Mode::Append;
  pos_ = append_ ? st.st_size : 0;
  return {};
}

// Reading past the end is no error: with 10 bytes in the file, position 8 and n = 4, bytes gets 2
// and the position becomes 10. Callers compare the size they got with n. After an error bytes is
// empty and the position unchanged.
Result BinaryFile::Read(std::size_t n, std::string& bytes) {
  if (fd_ < 0) {
    bytes.clear();
    return Result::Error(err::kBadFileName, path_);
  }
  bytes.resize(n);  // what it held is read over, not cleared first
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd_, bytes.data() + got, n - got, pos_ + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      bytes.clear();
      return PathError(errno, path_);
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  bytes.resize(got);
  pos_ += static_cast<std::int64_t>(got);
  return {};
}

Result BinaryFile::Write(std::string_view bytes) {
  if (fd_ < 0) return Result::Error(err::kBadFileName, path_);
  if (append_) {
    struct stat st {};
    // In append mode the end is looked up before each write, since the file may have grown through
    // another descriptor.
    if (::fstat(fd_, &st) == 0) pos_ = st.st_size;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, pos_ + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return PathError(errno, path_);
    done += static_cast<std::size_t>(w);
  }
  // Reached only when all bytes are written; after an error the position stays where the write
  // began.
  pos_ += static_cast<std::int64_t>(done);
  return {};
}

Result BinaryFile::Length(std::int64_t& size) const {
  size = 0;
  struct stat st {};
  if (fd_ < 0) return Result::Error(err::kBadFileName, path_);
  if (::fstat(fd_, &st) != 0) return PathError(errno, path_);
  size = st.st_size;
  return {};
}

Result BinaryFile::Close() {
  if (fd_ < 0) return {};
  int rc = ::close(fd_);
  // Cleared even when close fails: on Linux the descriptor is gone anyway, and a second close
  // could hit a number reused by another file.
  fd_ = -1;
  if (rc != 0) return PathError(errno, path_);
  return {};
}

// ---------------------------------------------------------------- locks

FileLock::~FileLock() { Release(); }

// The source gives up its descriptor, otherwise its destructor would release the lock just moved.
FileLock::FileLock(FileLock&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& o) noexcept {
  if (this != &o) {
    Release();
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    o.fd_ = -1;
  }
  return *this;
}

// Does not wait: a lock held elsewhere gives permission denied at once. A lock this object already
// holds is released first, even if the new one then fails.
Result FileLock::Acquire(const std::string& path, Mode mode, bool create) {
  Release();
  // A file deleted by Kill between our open and our lock would leave us holding the lock of a
  // name that no longer exists: check that the path still names the locked file, else retry.
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    // A shared lock can be taken on a file that may only be read, since flock does not ask for
    // write access.
    if (fd < 0 && (errno == EACCES || errno == EROFS) && mode == Mode::Shared)
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return PathError(errno, path);
    if (::flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      int e = errno;
      ::close(fd);
      return Result::Error(e == EWOULDBLOCK ? err::kPermissionDenied : ErrorFromErrno(e), path);
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd;
      path_ = path;
      return {};
    }
    ::close(fd);
    // Without create a new round could not bring the file back, so it is reported as missing.
    if (!create) return Result::Error(err::kFileNotFound, path);
  }
  return Result::Error(err::kPermissionDenied, path);
}

// Reads the whole file from the start on each call, as pread leaves the descriptor's offset alone.
// After an error bytes holds what was read so far.
Result FileLock::Read(std::string& bytes) const {
  bytes.clear();
  if (fd_ < 0) return Result::Error(err::kBadFileName, path_);
  char buf[65536];
  off_t at = 0;
  for (;;) {
    ssize_t n = ::pread(fd_, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return PathError(errno, path_);
    if (n == 0) return {};
    bytes.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
}

// Rewrites the locked file in place. The lock belongs to this very file, so one renamed over the
// path would not be covered by it.
Result FileLock::Write(std::string_view bytes) {
  if (fd_ < 0) return Result::Error(err::kBadFileName, path_);
  if (::ftruncate(fd_, 0) != 0) return PathError(errno, path_);
  off_t at = 0;
  while (static_cast<std::size_t>(at) < bytes.size()) {
    ssize_t n = ::pwrite(fd_, bytes.data() + at, bytes.size() - static_cast<std::size_t>(at), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return PathError(errno, path_);
    at += n;
  }
  return {};
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
  fd_ = -1;
}

// Unlinks while the lock is still held: an Acquire that has the old file open then sees that the
// path no longer names it. If the path already names another file, that one is left alone. The
// lock is released in each case.
Result FileLock::RemoveAndRelease() {
  if (fd_ < 0) return Result::Error(err::kBadFileName, path_);
  Result r;
  struct stat held {}, named {};
  if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
      held.st_ino == named.st_ino) {
    if (::unlink(path_.c_str()) != 0) r = PathError(errno, path_);
  } else {
    r = Result::Error(err::kFileNotFound, path_);
  }
  Release();
  return r;
}

// Tells the state at the moment of the call; it may have changed when the caller acts on it. A
// shared lock counts as held too, and so does a FileLock of this same process, because flock ties
// locks to each separate open. A file that exists but cannot be opened is reported as held.
LockState ProbeLock(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? LockState::Missing : LockState::Held;
  bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free ? LockState::Free : LockState::Held;
}

}  // namespace relva::sys
