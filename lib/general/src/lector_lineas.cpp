#include "kestro_general/lector_lineas.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_general {

namespace {

constexpr std::size_t kBloque = 1 << 16;

constexpr std::uint64_t kUnos = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;

std::uint64_t Palabra(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Whether a byte of the word equals the byte repeated in `patron`.
bool Tiene(std::uint64_t w, std::uint64_t patron) {
  const std::uint64_t x = w ^ patron;
  return ((x - kUnos) & ~x & kAltos) != 0;
}

// The first CR or LF from `i` on, or `fin`. Every byte of a file passes here, so eight at a time;
// the bytes passed over are gathered into `altos`, whose top bits tell a byte past ASCII.
std::size_t FinDeLinea(const char* b, std::size_t i, std::size_t fin, std::uint64_t& altos) {
  for (; i + 8 <= fin; i += 8) {
    const std::uint64_t w = Palabra(b + i);
    if (Tiene(w, kUnos * '\n') || Tiene(w, kUnos * '\r')) break;
    altos |= w;
  }
  while (i < fin && b[i] != '\n' && b[i] != '\r') altos |= static_cast<unsigned char>(b[i++]);
  return i;
}

// Windows-1252 bytes as UTF-8; a line of ASCII alone (most records) is taken as it stands.
void Decodificar(const char* p, std::size_t n, bool ascii, std::string& out) {
  if (ascii) {
    out.assign(p, n);
    return;
  }
  out = relva::sys::Decode(std::string_view(p, n), relva::sys::CodePage::Windows1252).text;
}

}  // namespace

LectorLineas::~LectorLineas() { Cerrar(); }

bool LectorLineas::Abrir(const std::string& p_strFichero, std::string& p_strError) {
  Cerrar();
  error_.clear();
  consumidos_ = inicio_ = numero_ = longitud_ = 0;
  pos_ = fin_ = bytes_ = bytesFin_ = 0;
  eof_ = excedida_ = false;
  f_ = std::fopen(p_strFichero.c_str(), "rb");
  if (!f_) {
    const int e = errno;
    p_strError = std::strerror(e);
    errno = e;
    return false;
  }
  struct stat st;
  if (::fstat(fileno(f_), &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    p_strError = e == EISDIR ? std::strerror(EISDIR) : "no es un fichero";
    Cerrar();
    errno = e;
    return false;
  }
  longitud_ = static_cast<std::int64_t>(st.st_size);
  buf_.resize(kBloque);
  return true;
}

bool LectorLineas::Llenar() {
  if (eof_ || !f_) return false;
  const std::size_t quedan = fin_ - pos_;
  if (pos_ > 0 && quedan > 0) std::memmove(buf_.data(), buf_.data() + pos_, quedan);
  pos_ = 0;
  fin_ = quedan;
  if (fin_ == buf_.size()) buf_.resize(buf_.size() * 2);  // a line longer than the buffer
  const std::size_t n = std::fread(buf_.data() + fin_, 1, buf_.size() - fin_, f_);
  fin_ += n;
  if (n == 0) {
    if (std::ferror(f_)) error_ = std::strerror(errno ? errno : EIO);
    eof_ = true;
    return false;
  }
  return true;
}

bool LectorLineas::Leer(std::string& p_strLinea) {
  if (!f_ || excedida_) return false;
  std::size_t visto = 0;  // bytes after pos_ already searched for a line end
  std::uint64_t altos = 0;  // of those bytes
  for (;;) {
    const std::size_t i = FinDeLinea(buf_.data(), pos_ + visto, fin_, altos);
    if (maximo_ > 0 && i - pos_ > maximo_) {
      excedida_ = true;
      return false;
    }
    // A CR that ends what has been read may be the first half of CR LF: read on before deciding.
    const bool finLinea = i < fin_ && (buf_[i] == '\n' || i + 1 < fin_ || eof_);
    if (finLinea || (eof_ && fin_ > pos_)) {
      std::size_t siguiente = i;
      if (finLinea) {
        siguiente = i + 1;
        if (buf_[i] == '\r' && siguiente < fin_ && buf_[siguiente] == '\n') ++siguiente;
      }
      inicio_ = consumidos_ + 1;
      ++numero_;
      bytes_ = i - pos_;
      bytesFin_ = siguiente - i;
      Decodificar(buf_.data() + pos_, bytes_, (altos & kAltos) == 0, p_strLinea);
      consumidos_ += static_cast<std::int64_t>(siguiente - pos_);
      pos_ = siguiente;
      return true;
    }
    if (eof_) return false;
    visto = i - pos_;
    Llenar();
  }
}

void LectorLineas::Cerrar() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
}

}  // namespace kestro_general
