#pragma once

// The run-time error numbers the outside-component wrappers report, with their texts.
// 0 is success.

#include <string>

namespace kestro_external {

enum VbError : int {
  vbErrInvalidArgument = 5,  // invalid procedure call or argument
  vbErrOverflow = 6,
  vbErrOutOfMemory = 7,
  vbErrSubscript = 9,  // subscript out of range
  vbErrFileNotFound = 53,
  vbErrFileIO = 57,
  vbErrDiskFull = 61,
  vbErrBadRecordNumber = 63,
  vbErrPermissionDenied = 70,
  vbErrPathFileAccess = 75,
  vbErrPathNotFound = 76,
};

// The description of an error number ("" for 0).
std::string strDescripcionError(int number);

// The error number that stands for a POSIX errno value.
int intErrorDesdeErrno(int err);

}  // namespace kestro_external
