#pragma once

// Text files and code pages. Inside, every text is UTF-8; on disk it is Windows-1252 (the ANSI
// code page) or code page 850 (the OEM code page), one byte a character. A character that the
// code page cannot hold is an error of the writer, never dropped or replaced.
//
// Windows-1252 is read as Windows reads it: the five bytes it leaves undefined (81 8D 8F 90 9D)
// become the control characters U+0081.., and are written back the same way.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/errors.h"

namespace relva::sys {

enum class CodePage {
  Windows1252,  // ANSI
  Cp850,        // OEM
};

// A converted text, or the failure with the byte offset (in the input) of the offending character.
struct Conversion {
  bool ok = false;
  std::string text;
  std::size_t offset = 0;
  std::string error;  // readable reason, names the character
  explicit operator bool() const { return ok; }
};

// UTF-8 to the code page's bytes; fails on a character the code page lacks or on invalid UTF-8.
Conversion Encode(std::string_view utf8, CodePage cp);
// The code page's bytes to UTF-8 (every byte is a character; never fails).
Conversion Decode(std::string_view bytes, CodePage cp);

// OemToChar and CharToOem over internal texts, keeping the number of characters.
// OemToAnsi: each character stands for the Windows-1252 byte that a file read gave it; that byte is
// read again as code page 850 (a line of an OEM file read as ANSI becomes its true text).
// AnsiToOem: each character is replaced by the character whose Windows-1252 byte is its code
// page 850 byte, so that writing the text as Windows-1252 puts OEM bytes on disk.
// Both fail on a character that has no byte in the code page it must pass through.
Conversion OemToAnsi(std::string_view text);
Conversion AnsiToOem(std::string_view text);

// Splits at CR LF, LF or CR. A final line without an end is a line; an end at the very end of the
// text opens no further line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Whole files. Read: decoded to UTF-8. Write: the text encoded (line ends as the text has them);
// nothing is written when a character does not fit. `append` adds to the end of an existing file.
Result ReadTextFile(const std::string& path, std::string& text,
                    CodePage cp = CodePage::Windows1252);
Result ReadLines(const std::string& path, std::vector<std::string>& lines,
                 CodePage cp = CodePage::Windows1252);
Result WriteTextFile(const std::string& path, std::string_view text,
                     CodePage cp = CodePage::Windows1252, bool append = false);
// Each line followed by CR LF.
Result WriteLines(const std::string& path, const std::vector<std::string>& lines,
                  CodePage cp = CodePage::Windows1252, bool append = false);

// Raw bytes of a whole file (binary open).
Result ReadBytes(const std::string& path, std::string& bytes);
Result WriteBytes(const std::string& path, std::string_view bytes, bool append = false);

// Line by line reading (VB's Line Input #): lines end at CR LF, LF or CR.
class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  Result Open(const std::string& path, CodePage cp = CodePage::Windows1252);
  bool IsOpen() const { return f_ != nullptr; }
  // The next line without its end; false at the end of the file (or on a read error, see Error).
  bool ReadLine(std::string& line);
  bool Eof();
  const Result& Error() const { return error_; }
  void Close();

 private:
  // Makes bytes available at pos_ (reading the next piece of the file); false at the end.
  bool Fill();
  static constexpr std::size_t kChunk = 1 << 16;
  std::FILE* f_ = nullptr;
  CodePage cp_ = CodePage::Windows1252;
  std::string path_;
  Result error_;
  std::string buf_, part_;  // the piece of the file read; a line begun in an earlier piece
  std::size_t pos_ = 0;
  // Where the next LF of buf_ lies (buf_.size() for none), so that a file of CR ends alone
  // is not searched to the end of its piece for every line.
  std::size_t lf_ = 0;
  bool lfKnown_ = false;
  bool eof_ = false;
};

// Writing (VB's Open For Output / Append and Print #): WriteLine ends each line with CR LF.
// A line with a character that does not fit is refused whole and reported.
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  Result Open(const std::string& path, bool append = false, CodePage cp = CodePage::Windows1252);
  bool IsOpen() const { return f_ != nullptr; }
  Result Write(std::string_view text);
  Result WriteLine(std::string_view line);
  // Flushes and closes; reports a failed write (for example a full disk).
  Result Close();

 private:
  std::FILE* f_ = nullptr;
  CodePage cp_ = CodePage::Windows1252;
  std::string path_;
};

}  // namespace relva::sys
