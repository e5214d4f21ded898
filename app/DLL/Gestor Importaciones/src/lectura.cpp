#include "lectura.h"

#include <cerrno>
#include <cstring>

#include "relva/system/textfile.h"

namespace kelt_import::detail {

namespace sys = relva::sys;

namespace {

constexpr std::size_t kBloque = 1 << 16;

// The five bytes Windows-1252 leaves without a character.
bool IndefinidoAnsi(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Follows the bytes of a file block by block and keeps what decides its encoding.
class Examen {
 public:
  explicit Examen(Juego juego) : juego_(juego) {}

  void Bloque(std::string_view b) {
    for (std::size_t i = 0; i < b.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(b[i]);
      if (inicio_.size() < 3) inicio_.push_back(static_cast<char>(c));
      if (c == 0) nulo_ = true;
      if (c == '\n') {
        if (!cr_) ++linea_;
      } else if (c == '\r') {
        ++linea_;
      }
      cr_ = c == '\r';
      if (c < 0x80) {
        if (pendientes_ > 0) utf8Roto_ = true;
        pendientes_ = 0;
        continue;
      }
      if (juego_ == Juego::ANSI && IndefinidoAnsi(c) && !indefinido_) {
        indefinido_ = true;
        lineaIndefinido_ = linea_;
        byteIndefinido_ = c;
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
    }
  }

  ProblemaJuego Veredicto() const {
    ProblemaJuego p;
    const std::string_view i = inicio_;
    if (i.substr(0, 3) == "\xEF\xBB\xBF") {
      p.tipo = ProblemaJuego::Tipo::Utf8;
    } else if (i.substr(0, 2) == "\xFF\xFE" || i.substr(0, 2) == "\xFE\xFF") {
      p.tipo = ProblemaJuego::Tipo::Utf16;
    } else if (nulo_) {
      p.tipo = ProblemaJuego::Tipo::Nulo;
    } else if (secuencias_ > 0 && !utf8Roto_ && pendientes_ == 0) {
      p.tipo = ProblemaJuego::Tipo::Utf8;
    } else if (indefinido_) {
      p.tipo = ProblemaJuego::Tipo::ByteAnsi;
      p.linea = lineaIndefinido_;
      p.byte = byteIndefinido_;
    }
    return p;
  }

 private:
  Juego juego_;
  std::string inicio_;
  bool nulo_ = false, cr_ = false;
  std::int64_t linea_ = 1;
  int pendientes_ = 0;
  std::int64_t secuencias_ = 0;
  bool utf8Roto_ = false;
  bool indefinido_ = false;
  std::int64_t lineaIndefinido_ = 0;
  unsigned byteIndefinido_ = 0;
};

}  // namespace

ProblemaJuego ComprobarJuegoBytes(std::string_view bytes, Juego juego) {
  Examen e(juego);
  e.Bloque(bytes);
  return e.Veredicto();
}

ProblemaJuego ComprobarJuego(const std::string& ruta, Juego juego) {
  ProblemaJuego p;
  std::FILE* f = std::fopen(ruta.c_str(), "rb");
  if (!f) {
    p.tipo = ProblemaJuego::Tipo::Lectura;
    p.detalle = sys::Result::Error(sys::PathErrorFromErrno(errno, ruta), ruta).description;
    return p;
  }
  Examen e(juego);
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

// ---------------------------------------------------------------- lines

LectorLineas::~LectorLineas() { Cerrar(); }

sys::Result LectorLineas::Abrir(const std::string& ruta) {
  Cerrar();
  ruta_ = ruta;
  f_ = std::fopen(ruta.c_str(), "rb");
  if (!f_) {
    error_ = sys::Result::Error(sys::PathErrorFromErrno(errno, ruta), ruta);
    return error_;
  }
  buf_.resize(kBloque);
  pos_ = fin_ = 0;
  eof_ = false;
  error_ = {};
  return error_;
}

void LectorLineas::Cerrar() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

bool LectorLineas::Llenar() {
  if (eof_ || !f_) return false;
  if (pos_ > 0) {
    std::memmove(buf_.data(), buf_.data() + pos_, fin_ - pos_);
    fin_ -= pos_;
    pos_ = 0;
  }
  if (fin_ == buf_.size()) buf_.resize(buf_.size() * 2);
  std::size_t n = std::fread(buf_.data() + fin_, 1, buf_.size() - fin_, f_);
  if (n == 0) {
    if (std::ferror(f_)) error_ = sys::Result::Error(sys::ErrorFromErrno(errno), ruta_);
    eof_ = true;
    return false;
  }
  fin_ += n;
  return true;
}

bool LectorLineas::Leer(std::string& linea, std::int64_t& bytes) {
  if (!f_ || !error_) return false;
  std::size_t buscado = pos_;
  for (;;) {
    const char* inicio = buf_.data() + pos_;
    const char* p = buf_.data() + buscado;
    const char* fin = buf_.data() + fin_;
    while (p < fin && *p != '\n' && *p != '\r') ++p;
    if (p < fin) {
      std::size_t largo = static_cast<std::size_t>(p - inicio);
      std::size_t fin_linea = 1;
      if (*p == '\r') {
        // A CR at the end of the block may be followed by the LF of the next.
        if (p + 1 == fin) {
          const std::size_t desde = static_cast<std::size_t>(p - buf_.data()) - pos_;
          if (Llenar()) {
            buscado = pos_ + desde;
            continue;
          }
          if (!error_) return false;
        } else if (p[1] == '\n') {
          fin_linea = 2;
        }
      }
      linea.assign(buf_.data() + pos_, largo);
      bytes = static_cast<std::int64_t>(largo + fin_linea);
      pos_ += largo + fin_linea;
      return true;
    }
    const std::size_t visto = fin_ - pos_;
    if (!Llenar()) {
      if (!error_) return false;
      if (fin_ == pos_) return false;
      // The last line, without an end.
      linea.assign(buf_.data() + pos_, fin_ - pos_);
      bytes = static_cast<std::int64_t>(fin_ - pos_);
      pos_ = fin_;
      return true;
    }
    buscado = pos_ + visto;
  }
}

// ---------------------------------------------------------------- characters

Conversor::Conversor(Juego juego) {
  const sys::CodePage cp = juego == Juego::ASCII ? sys::CodePage::Cp850 : sys::CodePage::Windows1252;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    tabla_[static_cast<std::size_t>(b)] = sys::Decode(std::string_view(&c, 1), cp).text;
  }
}

void Conversor::Convertir(std::string_view bytes, std::string& texto) const {
  bool ascii = true;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    texto.assign(bytes.data(), bytes.size());
    return;
  }
  texto.clear();
  texto.reserve(bytes.size() + 16);
  for (char c : bytes) texto += tabla_[static_cast<unsigned char>(c)];
}

}  // namespace kelt_import::detail
