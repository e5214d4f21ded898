#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "internal.h"

namespace relva::db::detail {

LockFile& LockFile::operator=(LockFile&& o) noexcept {
  if (this != &o) {
    release();
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

bool LockFile::acquire(const std::string& dbPath, bool exclusive, bool readOnly, Error& error) {
  release();
  const std::string lockPath = dbPath + ".lck";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A folder we may not write to: use the lock file when it exists. When it does not, nobody
    // holds the database exclusively, which is all a read-only shared open needs to know.
    fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && readOnly && !exclusive) return true;
  }
  if (fd < 0) {
    error = MakeError(err::kCannotOpen, dbPath);
    return false;
  }
  int rc;
  do {
    rc = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    int e = errno;
    ::close(fd);
    error = MakeError(e == EWOULDBLOCK && exclusive ? err::kFileInUse : err::kCannotOpen, dbPath);
    return false;
  }
  fd_ = fd;
  return true;
}

void LockFile::release() {
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace relva::db::detail
