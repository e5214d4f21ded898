#include "kestro_external/xgl_fic.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <vector>

#include "cp1252.h"
#include "kestro_external/vb_errors.h"
#include "relva/forms/msgbox.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"

namespace kestro_external {

using detail::Trim;
using relva::forms::MsgBox;
using relva::forms::vbInformation;

namespace {

const char kModule[] = "Funciones generales de ficheros";

bool FileSize(const std::string& path, std::int64_t& size) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = st.st_size;
  return true;
}

std::string NoSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

std::string strComponerRuta(const std::string& folder, const std::string& name) {
  std::string dir = Trim(folder), file = Trim(name);
  if (dir.empty()) return file;
  if (dir.back() != '/') dir += '/';
  if (!file.empty() && file[0] == '/') file = Trim(file.substr(1));
  return dir + file;
}

bool booExisteFichero(const std::string& path) {
  std::int64_t size = 0;
  return FileSize(Trim(path), size);
}

bool booDesprotegerFichero(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

bool booBorrarFichero(const std::string& path) {
  booDesprotegerFichero(path);
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

namespace {

// The same file under two names: same device and inode.
bool MismoFichero(const struct stat& a, const std::string& path) {
  struct stat b;
  return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool booCopiarFichero(const std::string& source, const std::string& destination) {
  int numero = intCopiarFichero(source, destination);
  if (numero == 0) return true;
  MsgBox("Origen: " + source + "\r\nDestino: " + destination + "\r\nError: " + strDescripcionError(numero),
         vbInformation, std::string(kModule) + ":booCopiarFichero");
  return false;
}

int intCopiarFichero(const std::string& source, const std::string& destination) {
  // Written under a new name beside the destination and renamed over it at the end, so a copy
  // that fails leaves the old destination whole; a copy onto the source itself is refused.
  int err = 0, vb = 0;
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) err = errno;
  struct stat st {};
  if (!err && ::fstat(in, &st) != 0) err = errno;
  if (!err && MismoFichero(st, destination)) vb = vbErrPermissionDenied;
  std::string temporal;
  int out = -1;
  if (!err && !vb) {
    temporal = destination + ".XXXXXX";
    out = ::mkostemp(temporal.data(), O_CLOEXEC);
    if (out < 0) {
      err = errno;
      temporal.clear();
    }
  }
  std::vector<char> buf(1 << 16);
  while (out >= 0 && !err) {
    ssize_t got = ::read(in, buf.data(), buf.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (got == 0) break;
    for (ssize_t off = 0; off < got && !err;) {
      ssize_t w = ::write(out, buf.data() + off, static_cast<size_t>(got - off));
      if (w < 0 && errno != EINTR) err = errno;
      if (w > 0) off += w;
    }
  }
  if (in >= 0) ::close(in);
  if (out >= 0) {
    if (!err && ::fchmod(out, (st.st_mode & 0777) | S_IWUSR) != 0) err = errno;
    if (!err && ::fsync(out) != 0) err = errno;
    if (::close(out) != 0 && !err) err = errno;
    if (!err && ::rename(temporal.c_str(), destination.c_str()) != 0) err = errno;
    if (err) ::unlink(temporal.c_str());
  }
  return vb ? vb : intErrorDesdeErrno(err);
}

std::string strDirectorioWindows() { return NoSlash(relva::sys::WindowsFolder()); }

std::string strDirectorioTemporal() { return relva::sys::TempFolder(); }

std::string CrearFicheroUnico(const std::string& folder, const std::string& prefix, int& error) {
  std::string path;
  relva::sys::Result r = relva::sys::GetTempFileName(folder, prefix, path);
  error = r.number;
  return r ? path : std::string();
}

std::string strCrearFicheroTemporal(const std::string& prefix) {
  std::string p = detail::Upper(Trim(prefix));
  if (p.empty()) p = "_$$";
  std::vector<std::uint32_t> cps = detail::CodePoints(p);
  if (cps.size() > 3) cps.resize(3);
  int error = 0;
  std::string path = CrearFicheroUnico(strDirectorioTemporal(), detail::FromCodePoints(cps), error);
  if (path.empty()) MsgBox(strDescripcionError(error), vbInformation);
  return path;
}

std::string strFicheroINIGrupo() { return strComponerRuta(strDirectorioWindows(), "QRM.INI"); }

bool booExtraerCadenaFichero(const std::string& source, const std::string& destination, std::int32_t size,
                             std::string& head) {
  head.clear();
  struct stat st;
  if (::stat(source.c_str(), &st) == 0 && MismoFichero(st, destination)) {
    MsgBox(strDescripcionError(vbErrPermissionDenied), vbInformation, "booExtraerCadenaFichero");
    return false;
  }
  booBorrarFichero(destination);
  if (size == 0) return booCopiarFichero(source, destination);
  std::ifstream in(source, std::ios::binary);
  std::int64_t n = 0;
  if (!in || !FileSize(source, n) || size < 0) {
    MsgBox(strDescripcionError(in ? vbErrInvalidArgument : vbErrFileNotFound), vbInformation,
           "booExtraerCadenaFichero");
    return false;
  }
  // Made anew after the deletion, exclusively: a name taken meanwhile (a link planted in a
  // shared folder) is refused, never written through.
  int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    MsgBox(strDescripcionError(vbErrPathFileAccess), vbInformation, "booExtraerCadenaFichero");
    return false;
  }
  bool ok = true;
  auto escribir = [&](const char* p, std::size_t n) {
    while (ok && n > 0) {
      ssize_t w = ::write(out, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else {
        p += w;
        n -= static_cast<std::size_t>(w);
      }
    }
  };
  std::string first(static_cast<std::size_t>(std::min<std::int64_t>(n, size)), '\0');
  in.read(first.data(), static_cast<std::streamsize>(first.size()));
  if (static_cast<std::int64_t>(first.size()) == size) head = first;
  else escribir(first.data(), first.size());
  std::vector<char> buf(1 << 16);
  while (in && ok) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    if (in.gcount() > 0) escribir(buf.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (::close(out) != 0) ok = false;
  if (in.bad() || !ok) {
    MsgBox(strDescripcionError(vbErrFileIO), vbInformation, "booExtraerCadenaFichero");
    return false;
  }
  return true;
}

bool booTodoDigitos(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace kestro_external
