#include "vesk.h"

#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace vesk {

namespace {

std::string BareName(const std::string& path) {
  std::size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A temporary file that is removed when it goes.
struct TempFile {
  std::string path;
  ~TempFile() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// A consistent image of the database in `image`: the backup reads it under SQLite's own shared
// lock, so a writer in another program never leaves it half-written.
bool CopyDatabase(const std::string& database, const std::string& image, std::string& error) {
  sqlite3* src = nullptr;
  sqlite3* dst = nullptr;
  auto close = [&] {
    if (src) sqlite3_close(src);
    if (dst) sqlite3_close(dst);
  };
  if (sqlite3_open_v2(database.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "No se puede abrir la base de datos '" + database + "': " + sqlite3_errmsg(src);
    close();
    return false;
  }
  sqlite3_busy_timeout(src, 5000);
  if (sqlite3_open_v2(image.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = "No se puede escribir la copia temporal '" + image + "'";
    close();
    return false;
  }
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
  int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(dst);
  if (b) sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) {
    error = "No se puede copiar la base de datos '" + database + "': " + sqlite3_errstr(rc);
    close();
    return false;
  }
  close();
  return true;
}

std::string ZipError(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

std::string ZipCodeText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// What an archive that cannot be read as one gives (as opposed to one that cannot be reached).
bool Damaged(int code) {
  return code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_CRC || code == ZIP_ER_EOF ||
         code == ZIP_ER_COMPNOTSUPP || code == ZIP_ER_ENCRNOTSUPP;
}

// "<archive>.defectuoso-AAAAMMDD-HHMMSS", with a number after it when that is taken.
std::string AsideName(const std::string& archive) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  ::localtime_r(&now, &t);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
  std::string base = archive + ".defectuoso-" + stamp, name = base;
  for (int n = 2; relva::sys::FileExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

int AddToArchive(const std::string& archive, const std::string& database, std::string& error) {
  if (!relva::sys::FileExists(database)) {
    error = "No existe la base de datos '" + database + "'";
    return kFailed;
  }
  // The database layer's openers hold "<database>.lck": a shared lock here keeps out a program
  // that holds the database exclusively (a restore in progress) without stopping the others.
  relva::sys::FileLock lock;
  if (relva::sys::Result r = lock.Acquire(database + ".lck", relva::sys::FileLock::Mode::Shared); !r) {
    error = "La base de datos '" + database + "' está en uso exclusivo: " + r.description;
    return kFailed;
  }
  TempFile image;
  {
    std::string pattern = relva::sys::TempFolder() + "VeskXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      error = std::string("No se puede crear un fichero temporal: ") + std::strerror(errno);
      return kFailed;
    }
    ::close(fd);
    image.path = pattern;
  }
  if (!CopyDatabase(database, image.path, error)) return kFailed;

  int code = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_CHECKCONS, &code);
  std::string apartado;
  if (!za && Damaged(code) && relva::sys::FileExists(archive)) {
    // A damaged archive would fail every later run: it is kept aside, under a name of its own,
    // and a new one is started.
    std::string why = ZipCodeText(code);
    apartado = AsideName(archive);
    if (::rename(archive.c_str(), apartado.c_str()) != 0) {
      error = "El archivo '" + archive + "' está dañado (" + why + ") y no se puede apartar: " + std::strerror(errno);
      return kFailed;
    }
    za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
    if (za)
      error = "El archivo '" + archive + "' estaba dañado (" + why + "): se ha apartado como '" + apartado +
              "' y se ha empezado uno nuevo.";
  }
  if (!za) {
    error = "No se puede abrir el archivo '" + archive + "': " + ZipCodeText(code);
    return kFailed;
  }
  zip_source_t* source = zip_source_file(za, image.path.c_str(), 0, -1);
  zip_int64_t entry = source ? zip_file_add(za, BareName(database).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
  if (entry < 0) {
    error = "No se puede añadir la base de datos al archivo '" + archive + "': " + ZipError(za);
    if (source) zip_source_free(source);  // not taken by the archive
    zip_discard(za);
    return kFailed;
  }
  // Deflate at zlib's usual level: the archive is written at every start of the program.
  if (zip_set_file_compression(za, static_cast<zip_uint64_t>(entry), ZIP_CM_DEFLATE, 6) < 0) {
    error = "No se puede añadir la base de datos al archivo '" + archive + "': " + ZipError(za);
    zip_discard(za);
    return kFailed;
  }
  // zip_close writes a new file beside the archive and renames it over the old one.
  if (zip_close(za) != 0) {
    error = "No se puede escribir el archivo '" + archive + "': " + ZipError(za);
    zip_discard(za);
    return kFailed;
  }
  return apartado.empty() ? kOk : kRecovered;
}

int Run(const std::string& iniPath, std::string& error) {
  if (!relva::sys::FileExists(iniPath)) {
    error = "No existe el fichero de configuración '" + iniPath + "'";
    return kUsage;
  }
  relva::sys::IniFile ini;
  if (relva::sys::Result r = ini.Load(iniPath); !r) {
    error = r.description;
    return kUsage;
  }
  std::string archive = relva::sys::Trim(ini.Get("Vesk", "ArchivoVesk"));
  std::string database = relva::sys::Trim(ini.Get("Vesk_AGREGAR", "Archivo"));
  if (archive.empty() || database.empty()) {
    error = "El fichero '" + iniPath + "' no indica el archivo ([Vesk] ArchivoVesk) o la base de datos "
            "([Vesk_AGREGAR] Archivo)";
    return kUsage;
  }
  return AddToArchive(archive, database, error);
}

}  // namespace vesk
