#include "funciones_ficheros.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "comun.h"
#include "kelt_records/xgl_rutas.h"
#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/system/files.h"

namespace kelt_backup {

namespace sys = relva::sys;
using kestro_external::strComponerRuta;

namespace {

const char kFicheros[] = "Funciones generales de ficheros";

struct CierreDir {
  void operator()(DIR* d) const {
    if (d) ::closedir(d);
  }
};

enum class Clase { Otro, Fichero, Carpeta };

// What an entry is, without following a link: a link is a file to this library, so that
// deleting a folder never reaches into what a link points at.
Clase ClaseDe(const std::string& ruta) {
  struct stat st;
  if (::lstat(ruta.c_str(), &st) != 0) return Clase::Otro;
  if (S_ISDIR(st.st_mode)) return Clase::Carpeta;
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return Clase::Fichero;
  return Clase::Otro;
}

int ErrorDeRuta(const std::string& ruta) { return sys::PathErrorFromErrno(errno, ruta); }

struct Cerrar {
  int fd;
  ~Cerrar() {
    if (fd >= 0) ::close(fd);
  }
};

// The entries of the folder open at `fd`, read through a descriptor of their own.
bool EntradasDe(int fd, std::vector<std::string>& nombres) {
  nombres.clear();
  int otro = ::dup(fd);
  if (otro < 0) return false;
  std::unique_ptr<DIR, CierreDir> d(::fdopendir(otro));
  if (!d) {
    ::close(otro);
    return false;
  }
  ::rewinddir(d.get());
  errno = 0;
  while (dirent* e = ::readdir(d.get())) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    nombres.push_back(std::move(n));
  }
  return errno == 0;
}

// The entries of a folder in the order the file system gives them; false with errno set when
// the folder cannot be read.
bool Entradas(const std::string& carpeta, std::vector<std::string>& nombres) {
  Cerrar fd{::open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (fd.fd < 0) {
    nombres.clear();
    return false;
  }
  return EntradasDe(fd.fd, nombres);
}

}  // namespace

bool booObtenerListaArchivos(const std::string& carpeta, const std::string& patronDado,
                             std::vector<std::string>& lista, bool recursivo) {
  const std::string titulo = std::string(kFicheros) + ":Obtener lista archivos";
  const std::string patron = sys::Trim(patronDado).empty() ? "*.*" : sys::Trim(patronDado);
  bool ok = true;
  if (!recursivo) lista.clear();
  if (recursivo) {
    std::vector<std::string> carpetas;
    if (!booObtenerListaCarpetas(carpeta, carpetas)) ok = false;
    for (const std::string& c : carpetas)
      if (!booObtenerListaArchivos(strComponerRuta(carpeta, c), patron, lista, true)) ok = false;
  }
  std::vector<std::string> nombres;
  if (!Entradas(carpeta, nombres)) {
    CajaError(ErrorDeRuta(carpeta), titulo, carpeta);
    return false;
  }
  for (const std::string& n : nombres) {
    if (n[0] == '.') continue;  // hidden
    const std::string ruta = strComponerRuta(carpeta, n);
    // "*.*" takes every file, names without a dot included, as the platform's listing did.
    if (ClaseDe(ruta) != Clase::Fichero || (patron != "*.*" && !sys::MatchesPattern(n, patron))) continue;
    lista.push_back(recursivo ? ruta : n);
  }
  return ok;
}

bool booObtenerListaCarpetas(const std::string& carpeta, std::vector<std::string>& lista) {
  lista.clear();
  std::vector<std::string> nombres;
  if (!Entradas(carpeta, nombres)) {
    CajaError(ErrorDeRuta(carpeta), std::string(kFicheros) + ":Obtener lista carpetas", carpeta);
    return false;
  }
  for (const std::string& n : nombres)
    if (n[0] != '.' && ClaseDe(strComponerRuta(carpeta, n)) == Clase::Carpeta) lista.push_back(n);
  return true;
}

std::string strExtraerNombreSinExtension(const std::string& ruta) {
  const std::string nombre = kelt_records::strExtraerNombreFichero(sys::Trim(ruta));
  const std::int32_t punto = kelt_records::strBurcarCaracterDesdeElFinal(nombre, ".");
  if (punto == 0) return nombre;
  if (punto == 1) return {};
  return sys::Trim(nombre.substr(0, static_cast<std::size_t>(punto) - 1));
}

void VaciarCarpeta(const std::string& carpeta) {
  // A link in the folder's place is not emptied into.
  Cerrar fd{::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  std::vector<std::string> nombres;
  if (fd.fd < 0 || !EntradasDe(fd.fd, nombres)) {
    CajaError(ErrorDeRuta(carpeta), "Vaciar Carpeta", carpeta);
    return;
  }
  for (const std::string& n : nombres) {
    if (n[0] == '.') continue;
    const std::string ruta = strComponerRuta(carpeta, n);
    struct stat st;
    if (::fstatat(fd.fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
      continue;
    // A file the owner may not write is refused, as the platform refused to delete it.
    if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
      CajaError(sys::err::kPermissionDenied, "Vaciar Carpeta", ruta);
      return;
    }
    if (::unlinkat(fd.fd, n.c_str(), 0) != 0) {
      CajaError(ErrorDeRuta(ruta), "Vaciar Carpeta", ruta);
      return;
    }
  }
}

bool booCompararFicheros(const std::string& ruta1, const std::string& ruta2) {
  std::int64_t largo1 = -1, largo2 = -2;
  if (!sys::FileLen(ruta1, largo1) || !sys::FileLen(ruta2, largo2) || largo1 != largo2) return false;
  struct Cierre {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  std::unique_ptr<std::FILE, Cierre> a(std::fopen(ruta1.c_str(), "rb")), b(std::fopen(ruta2.c_str(), "rb"));
  if (!a || !b) {
    CajaError(ErrorDeRuta(a ? ruta2 : ruta1), "Comparar Ficheros", a ? ruta2 : ruta1);
    return false;
  }
  // Blocks larger than the 5000 bytes of old give the same answer with fewer reads.
  std::vector<char> p(1 << 16), q(1 << 16);
  std::int64_t resto = largo1;
  while (resto > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(resto, static_cast<std::int64_t>(p.size())));
    if (std::fread(p.data(), 1, n, a.get()) != n || std::fread(q.data(), 1, n, b.get()) != n) {
      CajaError(sys::err::kInputPastEnd, "Comparar Ficheros");
      return false;
    }
    if (std::memcmp(p.data(), q.data(), n) != 0) return false;
    resto -= static_cast<std::int64_t>(n);
  }
  return true;
}

namespace {

void NoSeBorro(const char* que, const std::string& ruta) {
  relva::forms::MsgBox(std::string("No se pudo borrar ") + que + " '" + ruta + "'", relva::forms::vbCritical);
}

// Deletes what the folder open at `fd` holds: its sub-folders first, each with what it holds,
// then its files; hidden entries only when `ocultos`. Nothing is reached through a link: a
// sub-folder is opened only when it is one (O_NOFOLLOW), and a link is removed as itself. The
// first thing that cannot go stops it, with its box.
bool EliminarContenido(int fd, const std::string& ruta, bool ocultos) {
  std::vector<std::string> nombres;
  if (!EntradasDe(fd, nombres)) {
    CajaError(ErrorDeRuta(ruta), std::string(kFicheros) + ":Obtener lista carpetas", ruta);
    return false;
  }
  std::vector<std::string> ficheros;
  for (const std::string& n : nombres) {
    if (n[0] == '.' && !ocultos) continue;
    struct stat st;
    if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    if (!S_ISDIR(st.st_mode)) {
      ficheros.push_back(n);
      continue;
    }
    const std::string sub = strComponerRuta(ruta, n);
    Cerrar hijo{::openat(fd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (hijo.fd < 0) {
      NoSeBorro("la carpeta", sub);
      return false;
    }
    if (!EliminarContenido(hijo.fd, sub, ocultos)) return false;
    if (::unlinkat(fd, n.c_str(), AT_REMOVEDIR) != 0) {
      NoSeBorro("la carpeta", sub);
      return false;
    }
  }
  for (const std::string& n : ficheros) {
    if (::unlinkat(fd, n.c_str(), 0) != 0 && errno != ENOENT) {
      NoSeBorro("el fichero", strComponerRuta(ruta, n));
      return false;
    }
  }
  return true;
}

}  // namespace

bool booEliminarCarpeta(const std::string& carpeta) {
  relva::forms::SetMousePointer(relva::forms::vbHourglass);
  // The folder itself is never taken through a link: a link in its place is not deleted into.
  Cerrar fd{::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  bool ok = fd.fd >= 0;
  if (!ok) NoSeBorro("la carpeta", carpeta);
  if (ok) ok = EliminarContenido(fd.fd, carpeta, false);
  relva::forms::SetMousePointer(relva::forms::vbDefault);
  relva::forms::SetMousePointer(relva::forms::vbHourglass);
  if (ok && ::rmdir(carpeta.c_str()) != 0) {
    NoSeBorro("la carpeta", carpeta);
    ok = false;
  }
  relva::forms::SetMousePointer(relva::forms::vbDefault);
  return ok;
}

// ---------------------------------------------------------------- folders of the library's own

CarpetaPropia::~CarpetaPropia() { Eliminar(); }

bool CarpetaPropia::Crear(const std::string& padre, const std::string& prefijo) {
  Eliminar();
  Cerrar p{::open(padre.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (p.fd < 0) return false;
  // mkdtemp: a name nobody holds, made with mode 0700 by this call alone.
  std::string plantilla = strComponerRuta(padre, prefijo + "XXXXXX");
  if (!::mkdtemp(plantilla.data())) return false;
  nombre_ = plantilla.substr(plantilla.size() - prefijo.size() - 6);
  fd_ = ::openat(p.fd, nombre_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
    const int e = errno;
    ::unlinkat(p.fd, nombre_.c_str(), AT_REMOVEDIR);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    errno = e;
    return false;
  }
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  padre_ = p.fd;
  p.fd = -1;
  ruta_ = plantilla;
  return true;
}

bool CarpetaPropia::Eliminar() {
  if (fd_ < 0) return true;
  bool ok = EliminarContenido(fd_, ruta_, true);
  // The name goes only while it still names this folder: one put in its place stays.
  struct stat st;
  if (ok && ::fstatat(padre_, nombre_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
      st.st_dev == dev_ && st.st_ino == ino_ && ::unlinkat(padre_, nombre_.c_str(), AT_REMOVEDIR) != 0) {
    NoSeBorro("la carpeta", ruta_);
    ok = false;
  }
  ::close(fd_);
  ::close(padre_);
  fd_ = padre_ = -1;
  ruta_.clear();
  nombre_.clear();
  return ok;
}

bool booExisteConsulta(relva::db::Database& dtb, const std::string& nombre) {
  try {
    return dtb.queryExists(nombre);
  } catch (...) {
    return false;
  }
}

bool booExisteObjetoBD(const std::string& bd, int tipo, const std::string& nombre) {
  relva::db::Database dtb;
  if (!dtb.open(bd, true, true)) {
    Caja(dtb.lastError().description, "Comprobar Base de Datos");
    return false;
  }
  bool existe = false;
  if (tipo == 1) existe = dtb.tableExists(nombre);
  else if (tipo == 2) existe = booExisteConsulta(dtb, nombre);
  dtb.close();
  return existe;
}

bool booEsDirectorio(const std::string& ruta) {
  std::optional<int> a = sys::GetAttr(ruta);
  return a.has_value() && (*a & sys::attr::kDirectory) != 0;
}

void CrearDirectorio(const std::string& ruta) { (void)sys::MkDir(ruta); }

bool booCrearRutaCompleta(const std::string& ruta) {
  // Each level from the root down, made where it is missing.
  std::string nivel;
  std::size_t desde = 0;
  while (desde <= ruta.size()) {
    std::size_t barra = ruta.find('/', desde);
    if (barra == std::string::npos) barra = ruta.size();
    nivel = ruta.substr(0, barra);
    desde = barra + 1;
    if (nivel.empty() || nivel.back() == '/') continue;
    if (!booEsDirectorio(nivel) && !sys::MkDir(nivel)) return false;
  }
  return ruta.empty() || booEsDirectorio(ruta);
}

std::string strRutaCorta(const std::string& ruta) { return sys::Trim(sys::ShortPath(ruta)); }

}  // namespace kelt_backup
