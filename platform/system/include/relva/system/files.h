#pragma once

// File functions of the Windows API and the VB runtime: temporary files, computer name, short
// path, attributes, existence, size, copy, delete, rename, folder listing, and locks.
//
// Locks are flock(2) locks. A running copy holds an exclusive lock on its user file for as long
// as it runs; another process cannot take it, and a file under such a lock cannot be deleted
// through Kill (as Windows refuses to delete a file its owner keeps open). A lock file whose lock
// can be taken is stale.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/errors.h"
#include "relva/system/variant.h"

namespace relva::sys {

// GetTempFileName: <folder>/<first 3 characters of prefix><4 hexadecimal digits>.tmp. With unique
// number 0 it creates the file, empty and new (mode 0600, O_EXCL, so a name is never handed out
// twice), and gives its path; with another number (its low 16 bits) it only gives the name.
// An empty folder means the temporary folder.
Result GetTempFileName(const std::string& folder, std::string_view prefix, std::string& path,
                       unsigned unique = 0);

// The computer's name as Windows gives it: the host name up to its first ".", upper case, at
// most 15 characters.
std::string ComputerName();

// GetShortPathName: the path itself when it exists (Linux has no short names), else "".
std::string ShortPath(const std::string& path);

// VB's attribute bits.
namespace attr {
inline constexpr int kNormal = 0;
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kDirectory = 16;
inline constexpr int kArchive = 32;
}  // namespace attr

// GetAttr: kDirectory for a folder, kArchive for a file, kReadOnly when the owner may not write,
// kHidden for a name starting with "."; nullopt when missing.
std::optional<int> GetAttr(const std::string& path);
// SetAttr: only kReadOnly has an effect (the owner's write permission); error 53 when missing.
Result SetAttr(const std::string& path, int attributes);

bool FileExists(const std::string& path);    // a regular file (or a link to one)
bool FolderExists(const std::string& path);  // a folder (or a link to one)
// FileLen: the size in bytes; error 53 when missing.
Result FileLen(const std::string& path, std::int64_t& size);

// FileDateTime: the local date and time of the last write; nullopt when missing.
std::optional<Date> FileDateTime(const std::string& path);

// FileCopy: copies the content, replacing the target in one step (a ReplacementFile): the target
// is the old file or the whole copy, never part of one, and a link at its name is replaced, not
// followed. The copy keeps the mode of the file it replaces, else takes the source's. With
// removeFirst the old file goes just before the copy takes its name (ReplacementFile::Commit):
// the target may then be missing for that moment.
Result FileCopy(const std::string& from, const std::string& to, bool removeFirst = false);
// Moves a file onto `to`, replacing what that name holds (a link there is replaced, not
// followed); across file systems the content is copied as FileCopy does and the source removed.
Result MoveReplacing(const std::string& from, const std::string& to);
// Kill: deletes a file. Error 53 when missing; error 70 when another open holds a lock on it.
Result Kill(const std::string& path);
// Name ... As: renames or moves a file; error 58 when the target exists.
Result Rename(const std::string& from, const std::string& to);
// MkDir: one folder; error 75 when it exists or cannot be made, 76 when its parent is missing.
Result MkDir(const std::string& path);
// RmDir: an empty folder; error 75 when it is not empty, 76 when missing.
Result RmDir(const std::string& path);

// Removes from the folder the hidden new files of ReplacementFile (see there) that a writer
// killed before Commit left beside targets that `isTarget` accepts: only regular files under such
// a name and whose lock can be taken; links, folders, files a live writer holds and every other
// name are left alone, and no link is followed. The number removed.
int RemoveStaleReplacements(const std::string& folder, const std::function<bool(std::string_view)>& isTarget);

// Dir(folder + pattern): the names of the files in the folder that match the pattern ("*" and
// "?", compared ignoring case), in case-insensitive name order. Folders and hidden files (names
// starting with ".") are not listed, as Dir leaves them out without their attribute bits.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern);
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Open ... For Binary: bytes at positions (0-based here), reads and writes from the current
// position, which they move on.
class BinaryFile {
 public:
  enum class Mode {
    Read,       // an existing file
    Write,      // created or emptied
    ReadWrite,  // created when missing, kept otherwise
    Append,     // created when missing; writes go to the end
  };

  BinaryFile() = default;
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  Result Open(const std::string& path, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }
  // Up to n bytes; fewer only at the end of the file.
  Result Read(std::size_t n, std::string& bytes);
  Result Write(std::string_view bytes);
  void Seek(std::int64_t position) { pos_ = position < 0 ? 0 : position; }
  std::int64_t Position() const { return pos_; }
  Result Length(std::int64_t& size) const;
  Result Close();

 private:
  int fd_ = -1;
  bool append_ = false;
  std::int64_t pos_ = 0;
  std::string path_;
};

// A file written whole and then put in place of its target in one step: a reader finds the old
// file or the new one, never part of one, and a run stopped while writing leaves the target as
// it was. The new file is made in the target's folder (so that a rename puts it in place),
// unnamed where the file system allows (O_TMPFILE), so that a write that never ends leaves
// nothing behind; elsewhere under a hidden name of its own, removed on failure. Commit closes
// it (a write that failed shows there too) and renames it over the target; a link at the
// target's name is replaced, never followed. It does not wait for the disk (no fsync): the
// file system writes it out as it does every file. While open it holds an flock lock on the new
// file, so that a hidden name whose lock can be taken was left by a writer that died
// (RemoveStaleReplacements).
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // an uncommitted file is dropped
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // The new file is created with `mode` (less the umask); with keepMode a regular file that
  // the target already is passes its mode on.
  Result Open(const std::string& target, unsigned mode = 0600, bool keepMode = false);
  bool IsOpen() const { return fd_ >= 0; }
  Result Write(std::string_view bytes);
  // Gives the new file its hidden name beside the target, where it has none yet, and keeps it
  // open: Commit then only closes and renames. Files that must appear together are all staged
  // first, so that a failure while naming them leaves every target as it was.
  Result Stage();
  // The size and the last write of the new file as written so far, which the target has once
  // committed (a rename keeps both).
  Result Written(std::int64_t& size, Date& lastWrite) const;
  // With removeFirst, a regular file at the target's name is removed just before the rename, so
  // that the rename replaces nothing: ext4 writes a file that replaces another by a rename out
  // to the disk before the rename returns (its guard for files replaced that way), a wait of its
  // own for a file of many megabytes. For files that may be missing for that moment; the old
  // file stays when anything before fails.
  Result Commit(bool removeFirst = false);
  void Abandon();
  int Fd() const { return fd_; }

 private:
  Result Name();

  int fd_ = -1;
  int dir_ = -1;
  std::string target_;
  std::string name_;  // the hidden name, when the file system has no unnamed files
};

// An open file with an flock lock on it, held until Release or destruction. Opening creates a
// missing file and never truncates (VB's Open For Random Lock Read Write).
class FileLock {
 public:
  enum class Mode { Exclusive, Shared };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& o) noexcept;
  FileLock& operator=(FileLock&& o) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock without waiting: error 70 when another open holds a conflicting lock.
  Result Acquire(const std::string& path, Mode mode = Mode::Exclusive, bool create = true);
  bool Held() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  int Fd() const { return fd_; }
  // The file's whole content, and replacing it (only while held).
  Result Read(std::string& bytes) const;
  Result Write(std::string_view bytes);
  void Release();
  // Deletes the held file while still holding its lock, then lets the lock go (a lock holder's
  // own Kill would be refused). The name is removed only while it still names the held file.
  Result RemoveAndRelease();

 private:
  int fd_ = -1;
  std::string path_;
};

enum class LockState {
  Missing,  // no such file
  Free,     // the file exists and its lock can be taken: stale
  Held,     // another open holds a lock on it
};
// Probes without keeping anything: the file is opened, its exclusive lock tried and let go.
LockState ProbeLock(const std::string& path);

}  // namespace relva::sys
