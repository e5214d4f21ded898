// The memory, handle and file forms over the stream coders.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "format.h"

namespace relva::dcl {
namespace {

using detail::Sink;
using detail::Source;

// Connects the stream coders to byte vectors, POSIX descriptors and named files. Each public call
// wraps its input in a Source and its output in a Sink, then hands both to ImplodeStream or
// ExplodeStream, which pull and push blocks until the stream ends or a call fails. The file forms
// build on the handle forms: FileToFile opens the source, lets the coder write to a temporary
// sibling, and renames that over the destination only after the output has closed without error.
// Failures travel back as a Result, with errno kept for the file forms.
class MemorySource : public Source {
 public:
  explicit MemorySource(std::span<const std::uint8_t> data) : data_(data) {}
  long Read(std::uint8_t* buffer, std::size_t size) override {
    // Clamped to what is left, so 10 bytes read with a size of 4 come out as 4, 4, 2 and then 0,
    // which the coders take as the end.
    const std::size_t n = std::min(size, data_.size() - pos_);
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }

 private:
  // A view only: the caller's bytes must outlive the call.
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

class MemorySink : public Sink {
 public:
  explicit MemorySink(std::vector<std::uint8_t>& out) : out_(out) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    // Running out of memory becomes an ordinary failed write, so the decoder reports WriteFailed
    // and the vector keeps what was appended earlier.
    try {
      out_.insert(out_.end(), data, data + size);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

 private:
  std::vector<std::uint8_t>& out_;
};

class FdSource : public Source {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  long Read(std::uint8_t* buffer, std::size_t size) override {
    // A signal that interrupts the read before any data arrives is no error, so the read is
    // repeated. A short count is passed on as it is, since only 0 means the end.
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<long>(n);
      if (errno != EINTR) return -1;
    }
  }

 private:
  int fd_;
};

class FdSink : public Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  bool Write(const std::uint8_t* data, std::size_t size) override {
    // write may accept fewer bytes than asked, on a pipe for example, so the loop goes on from the
    // first byte not yet taken.
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
};

// Handle 0 means "invalid" to the library's callers, so a descriptor never gets that number.
int AvoidZero(int fd) {
  if (fd != 0) return fd;
  // Takes the lowest free number from 3 up, which also stays clear of standard output and error.
  // Close-on-exec is requested again because a duplicate does not inherit it. If duplication fails
  // the result is -1, which callers already treat as a failed open.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

// Keeps the trailing slash so a file name can be appended directly: "a/b.bin" gives "a/", "/b.bin"
// gives "/", and "b.bin" gives "./".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

// A new, empty file beside `destination` that receives the output until it is complete.
// Made with the usual creation mode, as the destination itself would be.
int CreateSibling(const std::string& destination, std::string& name) {
  // Shared by the threads of the process, so two simultaneous calls draw different numbers; the
  // process id separates concurrent processes.
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  const std::string folder = FolderOf(destination);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char unique[40];
    std::snprintf(unique, sizeof unique, ".dcl%ld.%u.%08x.tmp", static_cast<long>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned>(entropy()));
    name = folder + unique;
    // O_EXCL makes an existing name fail instead of being opened, so another call's temporary file
    // is never overwritten. Only that clash is worth a new name; other errors end the loop.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return AvoidZero(fd);
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

// Runs `coder` between two descriptors that this function owns and closes. The temporary file sits
// in the destination's folder because rename cannot cross file systems.
template <typename Coder>
Result FileToFile(const std::string& source, const std::string& destination, Coder coder) {
  const int in = OpenFile(source);
  if (in < 0) return Result::SourceNotOpened;
  struct stat st{};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    // open accepts a directory for reading, so it is refused here. `st` starts zeroed, so when
    // fstat itself fails the directory test is false and errno is used. It is saved before
    // CloseFile can change it.
    const int why = S_ISDIR(st.st_mode) ? EISDIR : errno;
    CloseFile(in);
    errno = why;
    return Result::SourceNotOpened;
  }
  std::string temp;
  const int out = CreateSibling(destination, temp);
  if (out < 0) {
    const int why = errno;
    CloseFile(in);
    errno = why;
    return Result::DestinationNotCreated;
  }
  // Cleared so that a failure which sets no errno, such as a corrupt stream, does not report a
  // stale value.
  errno = 0;
  Result r = coder(in, out);
  int why = errno;
  CloseFile(in);
  // Closed directly rather than through CloseFile, which drops the result: some file systems
  // report a failed write only at close. This has to come before the rename, or incomplete output
  // could replace the destination.
  if (::close(out) != 0 && r == Result::Ok) {
    r = Result::WriteFailed;
    why = errno;
  }
  if (r == Result::Ok && ::rename(temp.c_str(), destination.c_str()) != 0) {
    r = Result::DestinationNotCreated;
    why = errno;
  }
  // A successful rename has already used up the temporary name, so only failures leave something
  // to remove.
  if (r != Result::Ok) ::unlink(temp.c_str());
  // The caller is told why the read or the write failed (a full disk, say), not how the
  // clean-up went.
  errno = why;
  return r;
}

}  // namespace

const char* ResultText(Result result) {
  switch (result) {
    case Result::Ok: return "ok";
    case Result::BadDictionarySize: return "dictionary size is not 1024, 2048 or 4096";
    case Result::BadCodingType: return "coding type is not 0 or 1";
    case Result::CorruptStream: return "compressed data is corrupt";
    case Result::TruncatedStream: return "compressed data ends too early";
    case Result::ReadFailed: return "input could not be read";
    case Result::WriteFailed: return "output could not be written";
    case Result::InvalidHandle: return "invalid file handle";
    case Result::SourceNotOpened: return "input file could not be opened";
    case Result::DestinationNotCreated: return "output file could not be created";
  }
  // Reached only by a value outside the enumeration, for example one cast from an integer.
  return "unknown result";
}

Result Implode(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out,
               unsigned dictionarySize, unsigned codingType) {
  // Cleared before the input is read, so `in` must not view the contents of `out`.
  out.clear();
  MemorySource source(in);
  MemorySink sink(out);
  return detail::ImplodeStream(source, sink, dictionarySize, codingType, nullptr);
}

Result Explode(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out) {
  out.clear();
  MemorySource source(in);
  MemorySink sink(out);
  return detail::ExplodeStream(source, sink, nullptr);
}

int OpenFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd < 0 ? -1 : AvoidZero(fd);
}

int CreateFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd < 0 ? -1 : AvoidZero(fd);
}

void CloseFile(int handle) {
  if (handle > 0) ::close(handle);
}

Result CompressH2H(int in, int out, unsigned dictionarySize, unsigned codingType, Counts* counts) {
  // Zeroed before the handle check, so a refused call reports zero sizes rather than the caller's
  // old ones.
  if (counts) *counts = Counts{};
  if (in <= 0 || out <= 0) return Result::InvalidHandle;
  FdSource source(in);
  FdSink sink(out);
  return detail::ImplodeStream(source, sink, dictionarySize, codingType, counts);
}

Result ExtractH2H(int in, int out, Counts* counts) {
  if (counts) *counts = Counts{};
  // Both handles stay open and belong to the caller, whatever the result.
  if (in <= 0 || out <= 0) return Result::InvalidHandle;
  FdSource source(in);
  FdSink sink(out);
  return detail::ExplodeStream(source, sink, counts);
}

Result CompressFile2File(const std::string& source, const std::string& destination,
                         unsigned dictionarySize, unsigned codingType, Counts* counts) {
  if (counts) *counts = Counts{};
  // Arguments first, so that a refused call touches no file.
  if (dictionarySize != 1024 && dictionarySize != 2048 && dictionarySize != 4096)
    return Result::BadDictionarySize;
  if (codingType > 1) return Result::BadCodingType;
  // The lambda captures by reference, which is sound because FileToFile calls it before returning.
  return FileToFile(source, destination, [&](int in, int out) {
    return CompressH2H(in, out, dictionarySize, codingType, counts);
  });
}

Result ExtractFile2File(const std::string& source, const std::string& destination, Counts* counts) {
  if (counts) *counts = Counts{};
  return FileToFile(source, destination,
                    [&](int in, int out) { return ExtractH2H(in, out, counts); });
}

}  // namespace relva::dcl
