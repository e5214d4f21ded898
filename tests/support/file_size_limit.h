#pragma once

// While a FileSizeLimit lives, no file of this process may grow past the given size: a write
// beyond it fails (EFBIG, with SIGXFSZ ignored), as it would on a disk without room.

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

namespace relva::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &limit_);
    rlimit lower = limit_;
    lower.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lower), 0);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &limit_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit limit_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace relva::test
