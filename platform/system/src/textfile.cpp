/*
 * Converts text between UTF-8 in memory and the single-byte code pages Windows-1252 and 850 on
 * disk, and reads and writes files in them. Two lookup tables, built on first use, serve both
 * directions. Encoding can fail and then reports the offset and a localized message, while
 * decoding reports success for any input. The whole-file functions go through raw byte reads and
 * writes; the reader and writer classes keep a file open and work piece by piece. Lines may end in
 * CR, LF or CRLF when read, and are written with CRLF.
 */
#include "relva/system/textfile.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace relva::sys {

namespace {

// A single-byte code page as two tables, built once from iconv.
struct Table {
  // The value 0xFFFFFFFF marks a byte without a character; such bytes get no entry in fromUnicode.
  std::array<char32_t, 256> toUnicode{};
  std::vector<std::pair<char32_t, unsigned char>> fromUnicode;  // sorted by code point

  explicit Table(const char* iconvName, bool windowsUndefined) {
    iconv_t cd = iconv_open("UTF-32LE", iconvName);
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      unsigned char out[8] = {};
      char* ip = &in;
      char* op = reinterpret_cast<char*>(out);
      size_t il = 1, ol = sizeof out;
      char32_t cp = 0xFFFFFFFF;
      if (cd != reinterpret_cast<iconv_t>(-1)) {
        // Returns the converter to its initial state, so that a byte it rejected cannot affect the
        // next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Four of the eight output bytes must be used, that is, exactly one UTF-32 unit; anything
        // else leaves the byte unmapped.
        if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == sizeof out - 4)
          cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
      }
      // Bytes the code page leaves undefined read as the C1 control of the same number, as
      // Windows reads them.
      if (cp == 0xFFFFFFFF && windowsUndefined) cp = static_cast<char32_t>(b);
      if (cp == 0xFFFFFFFF && b < 0x80) cp = static_cast<char32_t>(b);
      toUnicode[b] = cp;
      if (cp != 0xFFFFFFFF) fromUnicode.emplace_back(cp, static_cast<unsigned char>(b));
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    // Byte searches by halving and relies on this order. Pairs with equal code points are ordered
    // by byte, so the lowest byte wins.
    std::sort(fromUnicode.begin(), fromUnicode.end());
  }

  bool Byte(char32_t cp, unsigned char& b) const {
    auto it = std::lower_bound(fromUnicode.begin(), fromUnicode.end(),
                               std::make_pair(cp, static_cast<unsigned char>(0)));
    if (it == fromUnicode.end() || it->first != cp) return false;
    b = it->second;
    return true;
  }
};

// Function statics are built once, at the first call, even if several threads arrive together.
// Both tables are built then, whichever page is asked for.
const Table& TableOf(CodePage cp) {
  static const Table ansi("CP1252", true);
  static const Table oem("IBM850", false);
  return cp == CodePage::Cp850 ? oem : ansi;
}

std::string NameOf(CodePage cp) { return cp == CodePage::Cp850 ? "la página de códigos 850" : "Windows-1252"; }

std::string Describe(std::string_view s, std::size_t at, char32_t cp) {
  char buf[32];
  if (cp == utf8::kInvalid) {
    std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(s[at]));
    return Localized("texto UTF-8 no válido (", "UTF-8 testu baliogabea (") + buf + ")";
  }
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  // Next moves i past the character, so the slice from at to i is the whole UTF-8 sequence and not
  // just its first byte.
  std::size_t i = at;
  utf8::Next(s, i);
  return Localized("el carácter '", "'") + std::string(s.substr(at, i - at)) + Localized("' (", "' karakterea (") + buf + ")";
}

// Returns a fresh Conversion, so what had been converted before the failure is not handed out. The
// offset counts bytes of the UTF-8 input, not characters.
Conversion Fail(std::string_view s, std::size_t at, char32_t cp, CodePage page) {
  Conversion c;
  c.offset = at;
  c.error = Language() == "E" ? Describe(s, at, cp) + " ezin da " +
                                    (page == CodePage::Cp850 ? "850 kode-orrian" : "Windows-1252 kode-orrian") + " idatzi"
                              : Describe(s, at, cp) + " no se puede escribir en " + NameOf(page);
  return c;
}

// Maps every character through: character -> byte of `via` -> character of `as`.
Conversion Remap(std::string_view text, CodePage via, CodePage as) {
  const Table& from = TableOf(via);
  const Table& to = TableOf(as);
  Conversion c;
  c.text.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t at = i;
    char32_t cp = utf8::Next(text, i);
    unsigned char b;
    if (cp == utf8::kInvalid || !from.Byte(cp, b)) return Fail(text, at, cp, via);
    char32_t out = to.toUnicode[b];
    // Here the byte exists in the first page but has no character in the second, so the message
    // names the second.
    if (out == 0xFFFFFFFF) return Fail(text, at, cp, as);
    utf8::Append(c.text, out);
  }
  c.ok = true;
  return c;
}

Result FileError(int errnum, const std::string& path) {
  return Result::Error(PathErrorFromErrno(errnum, path), path);
}

}  // namespace

Conversion Encode(std::string_view s, CodePage page) {
  const Table& t = TableOf(page);
  Conversion c;
  c.text.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    // Both code pages keep ASCII: a run of it is copied whole.
    std::size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
    c.text.append(s.data() + i, j - i);
    i = j;
    if (i == s.size()) break;
    std::size_t at = i;
    char32_t cp = utf8::Next(s, i);
    unsigned char b;
    // The euro sign, for instance, has a byte in Windows-1252 but none in code page 850, so it
    // fails there. No substitute character is written.
    if (cp == utf8::kInvalid || !t.Byte(cp, b)) return Fail(s, at, cp, page);
    c.text += static_cast<char>(b);
  }
  c.ok = true;
  return c;
}

namespace {

// The bytes as UTF-8 text in `out`: ASCII as it stands, the rest through the code page.
void DecodeInto(std::string_view bytes, CodePage page, std::string& out) {
  // Plain ASCII goes across whole.
  std::size_t i = utf8::AsciiPrefix(bytes);
  out.assign(bytes.data(), i);
  if (i == bytes.size()) return;
  const Table& t = TableOf(page);
  // A non-ASCII byte grows to two or three bytes of UTF-8; the extra eighth saves regrowth for
  // text with few accents.
  out.reserve(bytes.size() + bytes.size() / 8);
  for (; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) out += static_cast<char>(b);
    else utf8::Append(out, t.toUnicode[b]);
  }
}

}  // namespace

Conversion Decode(std::string_view bytes, CodePage page) {
  Conversion c;
  DecodeInto(bytes, page, c.text);
  c.ok = true;
  return c;
}

Conversion OemToAnsi(std::string_view text) {
  // Repairs text whose code page 850 bytes were read as Windows-1252: "¤" goes back to byte 0xA4,
  // which is "ñ" in page 850. AnsiToOem makes the opposite trip.
  return Remap(text, CodePage::Windows1252, CodePage::Cp850);
}

Conversion AnsiToOem(std::string_view text) {
  return Remap(text, CodePage::Cp850, CodePage::Windows1252);
}

// An end of line closes a line and does not open another: "a\r\nb\n" gives two lines, "a\n\nb"
// gives three with an empty one between, and empty text gives none.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // Steps over the LF of a CRLF pair, which would otherwise count as an empty line.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

Result ReadBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileError(errno, path);
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool bad = std::ferror(f);
  // Saved before fclose, which may change errno.
  int e = errno;
  std::fclose(f);
  if (bad) return FileError(e, path);
  return {};
}

Result WriteBytes(const std::string& path, std::string_view bytes, bool append) {
  std::FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!f) return FileError(errno, path);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  int e = errno;
  // Buffered bytes may reach the disk only at fclose, so a full disk can first show here. An
  // earlier write error keeps its own number.
  if (std::fclose(f) != 0 && ok) ok = false, e = errno;
  if (!ok) return FileError(e, path);
  return {};
}

Result ReadTextFile(const std::string& path, std::string& text, CodePage cp) {
  std::string bytes;
  Result r = ReadBytes(path, bytes);
  text.clear();
  if (!r) return r;
  // On a failed read the function has already returned with text empty, so a partly read file is
  // never passed on.
  text = Decode(bytes, cp).text;
  return {};
}

Result ReadLines(const std::string& path, std::vector<std::string>& lines, CodePage cp) {
  std::string text;
  lines.clear();
  Result r = ReadTextFile(path, text, cp);
  if (!r) return r;
  lines = SplitLines(text);
  return {};
}

Result WriteTextFile(const std::string& path, std::string_view text, CodePage cp, bool append) {
  // Encoding comes before the file is opened: a character the page lacks leaves an existing file
  // as it was. WriteLines keeps the same order by gathering all its lines first.
  Conversion c = Encode(text, cp);
  if (!c) return Result::Error(5, path + ": " + c.error);
  return WriteBytes(path, c.text, append);
}

Result WriteLines(const std::string& path, const std::vector<std::string>& lines, CodePage cp,
                  bool append) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Conversion c = Encode(lines[i], cp);
    if (!c)
      return Result::Error(5, path + ", línea " + std::to_string(i + 1) + ": " + c.error);
    bytes += c.text;
    bytes += "\r\n";
  }
  return WriteBytes(path, bytes, append);
}

// ---------------------------------------------------------------- TextReader

TextReader::~TextReader() { Close(); }

Result TextReader::Open(const std::string& path, CodePage cp) {
  Close();
  error_ = {};
  path_ = path;
  cp_ = cp;
  f_ = std::fopen(path.c_str(), "rb");
  if (!f_) error_ = FileError(errno, path);
  return error_;
}

// Makes sure there is an unread byte at pos_, and loads the next piece only when the buffer is
// used up. False means the end, no open file, or a read error, which is kept in error_.
bool TextReader::Fill() {
  if (pos_ < buf_.size()) return true;
  if (!f_ || eof_) return false;
  buf_.resize(kChunk);
  const std::size_t n = std::fread(buf_.data(), 1, buf_.size(), f_);
  buf_.resize(n);
  pos_ = 0;
  // lf_ is an index into the old contents and means nothing in the new piece.
  lfKnown_ = false;
  if (n == 0) {
    eof_ = true;
    if (std::ferror(f_)) error_ = FileError(errno, path_);
    return false;
  }
  return true;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!f_ || !Fill()) return false;
  // The line's bytes: straight from the buffer when it lies whole in it, else gathered.
  part_.clear();
  bool gathered = false;
  for (;;) {
    const char* p = buf_.data() + pos_;
    const std::size_t rest = buf_.size() - pos_;
    // The LF found is remembered across calls. In a file with bare CR ends, each line would
    // otherwise search the rest of the buffer again.
    if (!lfKnown_ || lf_ < pos_) {
      const void* q = std::memchr(p, '\n', rest);
      lf_ = q ? static_cast<std::size_t>(static_cast<const char*>(q) - buf_.data()) : buf_.size();
      lfKnown_ = true;
    }
    const char* lf = lf_ < buf_.size() ? buf_.data() + lf_ : nullptr;
    // The search for a CR stops at the LF, so the nearer of the two ends the line. With "ab\r\ncd"
    // the LF is at 3 and the CR at 2: the line is "ab", and pos_ goes to 3 and then past the LF to
    // 4.
    const char* end = static_cast<const char*>(std::memchr(p, '\r', lf ? static_cast<std::size_t>(lf - p) : rest));
    if (!end) end = lf;
    if (end) {
      const std::size_t n = static_cast<std::size_t>(end - p);
      const bool cr = *end == '\r';
      if (gathered) part_.append(p, n);
      const std::string_view bytes = gathered ? std::string_view(part_) : std::string_view(p, n);
      // Must come before the look for an LF below: bytes may point into buf_, which Fill
      // overwrites.
      DecodeInto(bytes, cp_, line);
      pos_ += n + 1;
      // A CR may be followed by its LF, perhaps in the next piece of the file.
      if (cr && (pos_ < buf_.size() || Fill()) && buf_[pos_] == '\n') ++pos_;
      return true;
    }
    // No end in this piece: its bytes are saved before Fill replaces them, and the line goes on in
    // the next one.
    part_.append(p, rest);
    gathered = true;
    pos_ = buf_.size();
    if (!Fill()) break;
  }
  // The last line, without an end.
  DecodeInto(part_, cp_, line);
  return true;
}

// May read ahead from the file but consumes nothing; a following ReadLine starts at the same byte.
bool TextReader::Eof() { return !Fill(); }

// Leaves error_ alone, so a read error can still be asked for after closing.
void TextReader::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  buf_.clear();
  part_.clear();
  pos_ = 0;
  lfKnown_ = false;
  eof_ = false;
}

// ---------------------------------------------------------------- TextWriter

TextWriter::~TextWriter() { Close(); }

Result TextWriter::Open(const std::string& path, bool append, CodePage cp) {
  Close();
  path_ = path;
  cp_ = cp;
  f_ = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!f_) return FileError(errno, path);
  return {};
}

Result TextWriter::Write(std::string_view text) {
  if (!f_) return Result::Error(52, path_);
  Conversion c = Encode(text, cp_);
  if (!c) return Result::Error(5, path_ + ": " + c.error);
  // Success means the stream took the bytes; some may still wait in its buffer, and their failure
  // shows at a later write or in Close.
  if (std::fwrite(c.text.data(), 1, c.text.size(), f_) != c.text.size())
    return FileError(errno, path_);
  return {};
}

Result TextWriter::WriteLine(std::string_view line) {
  if (!f_) return Result::Error(52, path_);
  Conversion c = Encode(line, cp_);
  if (!c) return Result::Error(5, path_ + ": " + c.error);
  // The line and its end go out in one fwrite. Text with line breaks inside passes through
  // unchanged.
  c.text += "\r\n";
  if (std::fwrite(c.text.data(), 1, c.text.size(), f_) != c.text.size())
    return FileError(errno, path_);
  return {};
}

Result TextWriter::Close() {
  if (!f_) return {};
  // ferror also remembers a write that failed earlier, so Close reports it even when the last
  // flush succeeds.
  bool ok = std::fflush(f_) == 0 && !std::ferror(f_);
  int e = errno;
  if (std::fclose(f_) != 0 && ok) ok = false, e = errno;
  // Cleared whatever fclose returned, since the stream is gone either way; a second Close, such as
  // the destructor's, then does nothing.
  f_ = nullptr;
  if (!ok) return FileError(e, path_);
  return {};
}

}  // namespace relva::sys
