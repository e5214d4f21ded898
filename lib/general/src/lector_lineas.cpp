#include "kestro_general/lector_lineas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_general {

namespace {

constexpr std::size_t kBloque = 1 << 20;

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
#if defined(__SSE2__)
  // Sixteen at a time where the machine can: the copy of a diskette file reads each line twice.
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  unsigned alto = 0;
  for (; i + 16 <= fin; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const unsigned fines = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
    const unsigned altosAqui = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (fines != 0) {
      const unsigned k = static_cast<unsigned>(__builtin_ctz(fines));
      alto |= altosAqui & ((1u << k) - 1u);
      if (alto) altos |= kAltos;
      return i + k;
    }
    alto |= altosAqui;
  }
  if (alto) altos |= kAltos;
#endif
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
  numeroError_ = 0;
  consumidos_ = inicio_ = numero_ = longitud_ = 0;
  pos_ = fin_ = bytes_ = bytesFin_ = 0;
  eof_ = excedida_ = false;
  fd_ = ::open(p_strFichero.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int e = errno;
    p_strError = std::strerror(e);
    errno = e;
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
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

bool LectorLineas::Posicionar(std::int64_t p_lngByte) {
  if (fd_ < 0 || p_lngByte < 1 || ::lseek(fd_, static_cast<off_t>(p_lngByte - 1), SEEK_SET) < 0) return false;
  pos_ = fin_ = bytes_ = bytesFin_ = 0;
  eof_ = excedida_ = false;
  error_.clear();
  numeroError_ = 0;
  consumidos_ = p_lngByte - 1;
  inicio_ = numero_ = 0;
  return true;
}

bool LectorLineas::Llenar() {
  if (eof_ || fd_ < 0) return false;
  const std::size_t quedan = fin_ - pos_;
  if (pos_ > 0 && quedan > 0) std::memmove(buf_.data(), buf_.data() + pos_, quedan);
  pos_ = 0;
  fin_ = quedan;
  if (fin_ == buf_.size()) buf_.resize(buf_.size() * 2);  // a line longer than the buffer
  ssize_t n;
  do {
    n = ::read(fd_, buf_.data() + fin_, buf_.size() - fin_);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    // Not the end: a later call reads again from here.
    numeroError_ = errno ? errno : EIO;
    error_ = std::strerror(numeroError_);
    return false;
  }
  if (n == 0) {
    eof_ = true;
    return false;
  }
  fin_ += static_cast<std::size_t>(n);
  return true;
}

bool LectorLineas::Siguiente(std::size_t& p_lngInicio, std::size_t& p_lngLargo, bool& p_booAscii) {
  if (fd_ < 0 || excedida_) return false;
  error_.clear();
  numeroError_ = 0;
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
      std::size_t largo = i - pos_;
      if (largo > 0 && buf_[i - 1] == '\x1A') {
        // Whether this is the file's last line, and the Ctrl-Z its end-of-file mark, the bytes
        // after it tell.
        if (siguiente == fin_ && !eof_) {
          visto = i - pos_;
          if (!Llenar() && !error_.empty()) return false;
          continue;
        }
        if (siguiente == fin_) {
          while (largo > 0 && buf_[pos_ + largo - 1] == '\x1A') --largo;
          if (largo == 0) {
            // The mark alone: the file ends before it.
            consumidos_ += static_cast<std::int64_t>(siguiente - pos_);
            pos_ = siguiente;
            return false;
          }
        }
      }
      inicio_ = consumidos_ + 1;
      ++numero_;
      bytes_ = largo;
      bytesFin_ = finLinea ? siguiente - i : 0;
      p_lngInicio = pos_;
      p_lngLargo = largo;
      p_booAscii = (altos & kAltos) == 0;
      consumidos_ += static_cast<std::int64_t>(siguiente - pos_);
      pos_ = siguiente;
      return true;
    }
    if (eof_) return false;
    visto = i - pos_;
    if (!Llenar() && !error_.empty()) return false;
  }
}

bool LectorLineas::Leer(std::string& p_strLinea) {
  std::size_t inicio = 0, largo = 0;
  bool ascii = true;
  if (!Siguiente(inicio, largo, ascii)) return false;
  Decodificar(buf_.data() + inicio, largo, ascii, p_strLinea);
  return true;
}

bool LectorLineas::LeerBytes(std::string_view& p_Linea) {
  std::size_t inicio = 0, largo = 0;
  bool ascii = true;
  if (!Siguiente(inicio, largo, ascii)) return false;
  p_Linea = std::string_view(buf_.data() + inicio, largo);
  return true;
}

void LectorLineas::Cerrar() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace kestro_general
