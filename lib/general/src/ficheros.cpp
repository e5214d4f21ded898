#include "kestro_general/ficheros.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kestro_general/general.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace kestro_general {

namespace sys = relva::sys;

void clsFicheroTemporal::Borrar() {
  if (!booCreado_) return;
  ::unlink(nombre_.c_str());
  nombre_.clear();
  booCreado_ = false;
}

bool clsFicheroTemporal::booReCrear() {
  if (!booCreado_) return false;
  // Emptied in place, or made again as the system makes temporary files: the owner's alone;
  // a link left under the name is not followed.
  int fd = ::open(nombre_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::string clsFicheroTemporal::strCrear(std::string_view p_strPath, std::optional<std::string> p_strPrefijo,
                                         std::optional<std::int32_t> p_intIndice) {
  booCreado_ = false;
  nombre_.clear();
  std::string prefijo = p_strPrefijo ? *p_strPrefijo : std::string("_$$");
  std::int32_t indice = p_intIndice.value_or(0);
  if (General::booStrVacio(strPath_))
    strPath_ = General::booStrVacio(p_strPath) ? General::strGetTempPath() : std::string(p_strPath);
  if (indice < std::numeric_limits<std::int16_t>::min() || indice > std::numeric_limits<std::int16_t>::max())
    return {};
  std::string nombre;
  if (indice == 0) {
    if (!sys::GetTempFileName(strPath_, prefijo, nombre)) return {};
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(indice) & 0xFFFFu);
    nombre = sys::WithSlash(strPath_) + sys::Left(prefijo, 3) + hex + ".tmp";
  }
  nombre_ = nombre;
  booCreado_ = true;
  return nombre;
}

clsFicheroUnico::~clsFicheroUnico() { booBorrar(); }

void clsFicheroUnico::strFileExt(std::string_view e) {
  if (General::booStrVacio(e) || e == ".") return;
  if (e.front() != '.') {
    strFileExt_ = "." + std::string(e);
  } else if (e.find('.', 1) == std::string_view::npos) {
    strFileExt_ = std::string(e);
  }
}

void clsFicheroUnico::strPath(std::string_view p) {
  if (General::booStrVacio(p)) return;
  strPath_ = General::strAddBS(p);
}

std::string clsFicheroUnico::strCrear(std::optional<std::string> p_strPath, std::optional<std::string> p_strPrefijo,
                                      std::optional<std::int16_t> p_intLongitud,
                                      std::optional<std::string> p_strFileExt,
                                      std::optional<std::int32_t> p_intCodigoInicio) {
  if (booAbierto()) return {};
  if (p_strPath) strPath(*p_strPath);
  if (p_strPrefijo) strPrefijo_ = *p_strPrefijo;
  if (p_intLongitud) intLongitud_ = *p_intLongitud;
  if (p_strFileExt) strFileExt(*p_strFileExt);
  std::int64_t codigo = p_intCodigoInicio.value_or(0);

  if (General::booStrVacio(strPath_)) return {};
  std::optional<int> atributos = sys::GetAttr(strPath_);
  if (!atributos || !(*atributos & sys::attr::kDirectory)) return {};
  long ancho = static_cast<long>(intLongitud_) - static_cast<long>(sys::Len(strPrefijo_));
  if (intLongitud_ == 0 || ancho < 1) return {};
  std::int64_t mayor = ancho >= 10 ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int64_t>(std::pow(10.0, ancho)) - 1;

  auto tomar = [&](int fd, const std::string& texto, const std::string& nombre, const std::string& ruta) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    if (ancla_ >= 0) ::close(ancla_);
    ancla_ = ::open(ruta.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    fd_ = fd;
    strCodigo_ = texto;
    strFileName_ = nombre;
    creado_ = ruta;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    return true;
  };
  do {
    std::string texto = General::strAlinNumeroDer(std::to_string(codigo), static_cast<std::int16_t>(ancho), "0");
    std::string nombre = strPrefijo_ + texto + strFileExt_;
    std::string ruta = strPath_ + nombre;
    // The object's own file, closed earlier, is taken back (emptied) while it is still the
    // file it made; any other existing name is someone else's and is never emptied.
    if (ruta == creado_) {
      int fd = ::open(ruta.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        if (EsPropio(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::ftruncate(fd, 0) == 0 &&
            tomar(fd, texto, nombre, ruta))
          return ruta;
        ::close(fd);
        ++codigo;
        continue;
      }
      creado_.clear();  // gone: made again below
    }
    int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && tomar(fd, texto, nombre, ruta)) return ruta;
      ::close(fd);
      ::unlink(ruta.c_str());
    } else if (errno != EEXIST) {
      return {};  // the folder refuses new files: no other code would do better
    }
    ++codigo;
  } while (codigo <= mayor);
  return {};
}

bool clsFicheroUnico::EsPropio(int fd) const {
  struct stat st;
  return ancla_ >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

bool clsFicheroUnico::booCerrar() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  return false;
}

bool clsFicheroUnico::booBorrar() {
  booCerrar();
  if (!creado_.empty()) {
    // Only while the name still holds the file this object made.
    struct stat st;
    if (ancla_ >= 0 && ::lstat(creado_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_)
      ::unlink(creado_.c_str());
    creado_.clear();
  }
  if (ancla_ >= 0) {
    ::close(ancla_);
    ancla_ = -1;
  }
  return false;
}

}  // namespace kestro_general
