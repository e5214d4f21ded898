#include "lectura.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_import::detail {

namespace sys = relva::sys;

namespace {

constexpr std::size_t kBloque = 1 << 16;

// Control characters that no text file holds: all but the NUL (counted apart), the tab, the line
// and page ends and Ctrl-Z.
bool Control(unsigned char c) {
  return (c >= 0x01 && c <= 0x08) || (c >= 0x0E && c <= 0x1F && c != 0x1A) || c == 0x7F;
}

// "Nearly all" of a count: nine in ten, so that a few characters of a wide encoding beyond
// Latin-1 (a euro sign, curly quotes) do not hide its shape.
bool CasiTodos(std::int64_t parte, std::int64_t total) { return total > 0 && parte * 10 >= total * 9; }
// At most half: the bytes that carry the text.
bool ComoMucho(std::int64_t parte, std::int64_t total) { return parte * 2 <= total; }

// Follows the bytes of a file block by block and keeps what decides its encoding.
class Examen {
 public:
  void Bloque(std::string_view b) {
    constexpr std::uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n;) {
      // Eight printable ASCII characters (20..7E) at once, which is nearly all of a record: they
      // only count their positions and end any UTF-8 sequence. The first bytes go one by one,
      // for the byte-order mark.
      if (i + 8 <= n && inicio_.size() >= 4) {
        std::uint64_t w;
        std::memcpy(&w, b.data() + i, 8);
        const std::uint64_t del = w ^ (kUnos * 0x7F);
        const bool otros = (w & kAltos) != 0 || ((w - kUnos * 0x20) & ~w & kAltos) != 0 ||
                           ((del - kUnos) & ~del & kAltos) != 0;
        if (!otros) {
          for (std::int64_t& p : posiciones_) p += 2;
          total_ += 8;
          if (w != kUnos * ' ') texto_ = true;
          if (pendientes_ > 0) utf8Roto_ = true;
          pendientes_ = 0;
          i += 8;
          continue;
        }
      }
      Byte(static_cast<unsigned char>(b[i]));
      ++i;
    }
  }

  ProblemaJuego Veredicto() const {
    ProblemaJuego p;
    const std::string_view i = inicio_;
    using T = ProblemaJuego::Tipo;
    const std::int64_t nulos = nulos_[0] + nulos_[1] + nulos_[2] + nulos_[3];
    if (i.substr(0, 3) == "\xEF\xBB\xBF") {
      p.tipo = T::Utf8;
    } else if (i.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ||
               i.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4)) {
      p.tipo = T::Utf32;
    } else if (i.substr(0, 2) == "\xFF\xFE" || i.substr(0, 2) == "\xFE\xFF") {
      p.tipo = T::Utf16;
    } else if (nulos > 0 && !texto_) {
      p.tipo = T::Nulo;
    } else if (FormaUtf32()) {
      p.tipo = T::Utf32;
    } else if (FormaUtf16()) {
      p.tipo = T::Utf16;
    } else if (controles_ * 20 > total_) {
      // More than one byte in twenty: binary data, not records with a stray control character.
      p.tipo = T::Nulo;
    } else if (secuencias_ > 0 && !utf8Roto_ && pendientes_ == 0) {
      p.tipo = T::Utf8;
    }
    return p;
  }

 private:
  // One byte, whatever it is.
  void Byte(unsigned char c) {
    if (inicio_.size() < 4) inicio_.push_back(static_cast<char>(c));
    const std::size_t resto = static_cast<std::size_t>(total_ % 4);
    ++posiciones_[resto];
    if (c == 0) {
      ++nulos_[resto];
    } else {
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') texto_ = true;
      if (Control(c)) ++controles_;
    }
    if (c < 0x80) {
      if (pendientes_ > 0) utf8Roto_ = true;
      pendientes_ = 0;
      ++total_;
      return;
    }
    // UTF-8: a lead byte announces its continuation bytes (80..BF).
    if (pendientes_ > 0) {
      if (c <= 0xBF) {
        if (--pendientes_ == 0) ++secuencias_;
      } else {
        utf8Roto_ = true;
        pendientes_ = 0;
      }
    } else if (c >= 0xC2 && c <= 0xDF) {
      pendientes_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      pendientes_ = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      pendientes_ = 3;
    } else {
      utf8Roto_ = true;
    }
    ++total_;
  }

  // Three of every four bytes NUL, the fourth mostly not: a character in each four bytes.
  bool FormaUtf32() const {
    if (total_ < 4) return false;
    for (std::size_t texto = 0; texto < 4; ++texto) {
      bool forma = ComoMucho(nulos_[texto], posiciones_[texto]);
      for (std::size_t r = 0; r < 4 && forma; ++r)
        if (r != texto && !CasiTodos(nulos_[r], posiciones_[r])) forma = false;
      if (forma) return true;
    }
    return false;
  }
  // Every other byte NUL, the others mostly not.
  bool FormaUtf16() const {
    if (total_ < 2) return false;
    const std::int64_t paresN = nulos_[0] + nulos_[2], paresP = posiciones_[0] + posiciones_[2];
    const std::int64_t imparesN = nulos_[1] + nulos_[3], imparesP = posiciones_[1] + posiciones_[3];
    return (CasiTodos(imparesN, imparesP) && ComoMucho(paresN, paresP)) ||
           (CasiTodos(paresN, paresP) && ComoMucho(imparesN, imparesP));
  }

  std::string inicio_;
  std::int64_t total_ = 0;
  std::int64_t posiciones_[4] = {0, 0, 0, 0}, nulos_[4] = {0, 0, 0, 0};
  bool texto_ = false;
  std::int64_t controles_ = 0;
  int pendientes_ = 0;
  std::int64_t secuencias_ = 0;
  bool utf8Roto_ = false;
};

}  // namespace

ProblemaJuego ComprobarJuegoBytes(std::string_view bytes) {
  Examen e;
  e.Bloque(bytes);
  return e.Veredicto();
}

ProblemaJuego ComprobarJuego(const std::string& ruta) {
  ProblemaJuego p;
  std::FILE* f = std::fopen(ruta.c_str(), "rb");
  if (!f) {
    p.tipo = ProblemaJuego::Tipo::Lectura;
    p.detalle = sys::Result::Error(sys::PathErrorFromErrno(errno, ruta), ruta).description;
    return p;
  }
  Examen e;
  std::vector<char> buf(kBloque);
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) e.Bloque(std::string_view(buf.data(), n));
  const bool error = std::ferror(f) != 0;
  const int numero = errno;
  std::fclose(f);
  if (error) {
    p.tipo = ProblemaJuego::Tipo::Lectura;
    p.detalle = sys::Result::Error(sys::ErrorFromErrno(numero), ruta).description;
    return p;
  }
  return e.Veredicto();
}

// ---------------------------------------------------------------- characters

Conversor::Conversor(Juego juego) {
  const sys::CodePage cp = juego == Juego::ASCII ? sys::CodePage::Cp850 : sys::CodePage::Windows1252;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const std::string t = sys::Decode(std::string_view(&c, 1), cp).text;
    Caracter& x = tabla_[static_cast<std::size_t>(b)];
    x.largo = static_cast<unsigned char>(std::min(t.size(), sizeof x.bytes));
    std::memcpy(x.bytes, t.data(), x.largo);
    if (b < 0x80 && t != std::string_view(&c, 1)) asciiIgual_ = false;
  }
}

void Conversor::Convertir(std::string_view bytes, std::string& texto) const {
  const std::size_t n = bytes.size();
  std::size_t i = sys::utf8::AsciiPrefix(bytes);
  if (i == n) {
    texto.assign(bytes.data(), n);
    return;
  }
  texto.clear();
  texto.reserve(n + 16);
  if (!asciiIgual_) i = 0;
  texto.append(bytes.data(), i);
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80 && asciiIgual_) {
      // A run of ASCII characters, which both character sets read as they are.
      const std::size_t j = i + 1 + sys::utf8::AsciiPrefix(bytes.substr(i + 1));
      texto.append(bytes.data() + i, j - i);
      i = j;
      continue;
    }
    const Caracter& x = tabla_[c];
    texto.append(x.bytes, x.largo);
    ++i;
  }
}

std::size_t Caracteres(std::string_view texto) {
  const std::size_t n = texto.size();
  std::size_t i = 0, caracteres = 0;
  while (i < n) {
    const std::size_t ascii = sys::utf8::AsciiPrefix(texto.substr(i));
    i += ascii;
    caracteres += ascii;
    if (i == n) break;
    sys::utf8::Next(texto, i);
    ++caracteres;
  }
  return caracteres;
}

}  // namespace kelt_import::detail
