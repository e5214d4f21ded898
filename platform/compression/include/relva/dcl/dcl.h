#pragma once

// The PKWARE Data Compression Library format ("implode"/"explode"), our own code.
//
// A stream is: byte 0 the literal coding (0 binary, 1 ASCII), byte 1 the dictionary size in bits
// beyond 6 (4, 5, 6 for 1024, 2048, 4096 bytes), then the bit stream of literals and
// length/distance pairs, closed by the end code (length 519). Every DCL decoder reads what
// Implode writes; Explode reads both literal codings and every dictionary size.
//
// Nothing here throws, and no function keeps state between calls.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "relva_export.h"

namespace relva::dcl {

// 0 is success, as the library's callers expect; every other value is a failure.
enum class Result : int {
  Ok = 0,
  BadDictionarySize = 1,      // not 1024, 2048 or 4096
  BadCodingType = 2,          // not 0 or 1
  CorruptStream = 3,          // bad header, or a distance before the start of the data
  TruncatedStream = 4,        // the input ends before the end code
  ReadFailed = 5,             // the input could not be read
  WriteFailed = 6,            // the output could not be written
  InvalidHandle = 7,          // a handle that is 0 or negative
  SourceNotOpened = 8,        // the input file could not be opened
  DestinationNotCreated = 9,  // the output file could not be created
};

// A short description of a result, for logs.
RELVA_EXPORT const char* ResultText(Result result);

// The sizes read and written by one call.
struct Counts {
  std::uint64_t bytesIn = 0;
  std::uint64_t bytesOut = 0;
};

inline constexpr unsigned kDictionarySize = 4096;
// Coding type 1 is accepted and, as 0, means binary literals (the literal coding is ours to choose).
inline constexpr unsigned kCodingType = 1;

// Memory to memory. `out` is replaced by the whole stream (Implode) or the whole data (Explode);
// on failure it holds what was made before the failure.
RELVA_EXPORT Result Implode(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out,
                            unsigned dictionarySize = kDictionarySize, unsigned codingType = kCodingType);
RELVA_EXPORT Result Explode(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out);

// Handles are POSIX file descriptors, never 0: OpenFile and CreateFile give -1 on failure.
RELVA_EXPORT int OpenFile(const std::string& path);    // for reading
RELVA_EXPORT int CreateFile(const std::string& path);  // for writing, created or emptied
RELVA_EXPORT void CloseFile(int handle);                // ignores 0 and negative handles

// Handle to handle: reads `in` from its current offset to its end, writes the stream to `out`.
RELVA_EXPORT Result CompressH2H(int in, int out, unsigned dictionarySize = kDictionarySize,
                                unsigned codingType = kCodingType, Counts* counts = nullptr);
RELVA_EXPORT Result ExtractH2H(int in, int out, Counts* counts = nullptr);

// File to file. The destination is replaced only when the whole call succeeds; on failure it is
// left as it was and no partial file remains, and errno tells why a file could not be opened,
// read or written (ENOSPC for a full disk, say).
RELVA_EXPORT Result CompressFile2File(const std::string& source, const std::string& destination,
                                      unsigned dictionarySize = kDictionarySize,
                                      unsigned codingType = kCodingType, Counts* counts = nullptr);
RELVA_EXPORT Result ExtractFile2File(const std::string& source, const std::string& destination,
                                     Counts* counts = nullptr);

}  // namespace relva::dcl
