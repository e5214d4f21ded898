#pragma once

// Reading an import file: whether its bytes can be read in the character set the user chose,
// and the bytes of a line as the program's text. Its lines come from the general library's line
// reader.
//
// The wizard reads files in two character sets: ANSI (Windows-1252) and ASCII (the OEM code
// page 850, whose characters are taken over into ANSI). A file in another encoding would be read
// as wrong letters, and a file that holds no text at all as nothing but refused lines, so either
// is refused before any line is read, with its reason. Stray control characters (a NUL among
// them) and the bytes Windows-1252 leaves undefined are not reasons: the host character set
// makes them blanks.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/errors.h"

namespace kelt_import::detail {

enum class Juego { ANSI, ASCII };

struct ProblemaJuego {
  enum class Tipo {
    Ninguno,
    Lectura,  // the file cannot be read: `detalle`
    Utf8,     // a UTF-8 file (a byte-order mark, or high bytes that all form UTF-8 sequences)
    Utf16,    // UTF-16: a byte-order mark, or NULs at every other byte
    Utf32,    // UTF-32: a byte-order mark, or NULs at three bytes of every four
    Nulo      // not a text file: NULs and blanks only, or control characters throughout
  };
  Tipo tipo = Tipo::Ninguno;
  std::string detalle;
  explicit operator bool() const { return tipo != Tipo::Ninguno; }
};

// Reads the whole file once (in blocks) and tells why it cannot be read as ANSI or ASCII text.
ProblemaJuego ComprobarJuego(const std::string& ruta);
// The same over bytes in memory.
ProblemaJuego ComprobarJuegoBytes(std::string_view bytes);

// The bytes of a line as text (UTF-8), one character per byte: in ANSI each byte's Windows-1252
// character; in ASCII the code page 850 character of the byte as ANSI has it, and a character
// ANSI lacks (a box-drawing line) as a control character, which the host set makes a blank.
class Conversor {
 public:
  explicit Conversor(Juego juego);
  void Convertir(std::string_view bytes, std::string& texto) const;

 private:
  // A byte's character as UTF-8 (at most three bytes for these character sets).
  struct Caracter {
    char bytes[4] = {};
    unsigned char largo = 0;
  };
  std::array<Caracter, 256> tabla_;
  // Whether the bytes below 80 are read as the same ASCII characters.
  bool asciiIgual_ = true;
};

// The characters of a text as relva::sys::Len counts them (a byte that does not start a
// well-formed UTF-8 sequence is one), with the ASCII runs taken eight bytes at a time.
std::size_t Caracteres(std::string_view texto);

}  // namespace kelt_import::detail
