#include "vesk.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "relva/database/sqlite_functions.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace vesk {

namespace {

// The texts of one language. Every reason is a text of our own: the libraries' are English.
class Textos {
 public:
  explicit Textos(const std::string& idioma) : eus_(relva::sys::UCase(relva::sys::Trim(idioma)) == "E") {}
  std::string operator()(const char* es, const char* eu) const { return eus_ ? eu : es; }

  // An error number of the system (errno).
  std::string Sistema(int e) const {
    const Textos& t = *this;
    switch (e) {
      case ENOENT: return t("no existe el fichero o la carpeta", "fitxategia edo karpeta ez dago");
      case EACCES:
      case EPERM: return t("permiso denegado", "baimena ukatu da");
      case ENOSPC:
      case EDQUOT: return t("no queda espacio en el disco", "ez dago lekurik diskoan");
      case EFBIG: return t("el fichero es demasiado grande", "fitxategia handiegia da");
      case EROFS: return t("el sistema de ficheros es de solo lectura", "fitxategi-sistema irakurtzeko soilik da");
      case EIO: return t("error de entrada/salida", "sarrera/irteerako errorea");
      case ENOTDIR: return t("una parte de la ruta no es una carpeta", "bidearen zati bat ez da karpeta");
      case EISDIR: return t("es una carpeta", "karpeta bat da");
      case EEXIST: return t("ya existe", "badago lehendik");
      case EMFILE:
      case ENFILE: return t("hay demasiados ficheros abiertos", "fitxategi gehiegi daude irekita");
      case ENAMETOOLONG: return t("el nombre es demasiado largo", "izena luzeegia da");
      case ELOOP: return t("hay demasiados enlaces simbólicos en la ruta", "esteka sinboliko gehiegi daude bidean");
      case EBUSY:
      case EWOULDBLOCK: return t("el recurso está ocupado", "baliabidea okupatuta dago");
      case EXDEV:
        return t("no se puede mover entre sistemas de ficheros distintos",
                 "ezin da fitxategi-sistema batetik bestera eraman");
      case ENOMEM: return t("no hay memoria suficiente", "ez dago memoria nahikorik");
      default: return t("error del sistema ", "sistemaren errorea: ") + std::to_string(e);
    }
  }

  // A result code of SQLite, with the system's reason when SQLite had one.
  std::string Sqlite(int rc, int sistema = 0) const {
    const Textos& t = *this;
    std::string texto;
    switch (rc & 0xFF) {
      case SQLITE_CANTOPEN: texto = t("no se puede abrir el fichero", "ezin da fitxategia ireki"); break;
      case SQLITE_NOTADB: texto = t("el fichero no es una base de datos", "fitxategia ez da datu-base bat"); break;
      case SQLITE_CORRUPT: texto = t("la base de datos está dañada", "datu-basea hondatuta dago"); break;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        texto = t("otro programa tiene bloqueada la base de datos", "beste programa batek blokeatuta dauka datu-basea");
        break;
      case SQLITE_READONLY:
        texto = t("la base de datos solo se puede leer", "datu-basea irakurri baino ezin da egin");
        break;
      case SQLITE_IOERR: texto = t("error de entrada/salida", "sarrera/irteerako errorea"); break;
      case SQLITE_FULL: texto = t("el disco está lleno", "diskoa beteta dago"); break;
      case SQLITE_PERM:
      case SQLITE_AUTH: texto = t("permiso denegado", "baimena ukatu da"); break;
      case SQLITE_NOMEM: texto = t("no hay memoria suficiente", "ez dago memoria nahikorik"); break;
      default: texto = t("error de SQLite ", "SQLite-ren errorea: ") + std::to_string(rc); break;
    }
    if (sistema != 0) texto += " (" + Sistema(sistema) + ")";
    return texto;
  }

  // A libzip error, with the system's reason when it has one.
  std::string Zip(const zip_error_t* e) const {
    std::string texto = ZipCodigo(zip_error_code_zip(e));
    if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e) != 0)
      texto += " (" + Sistema(zip_error_code_system(e)) + ")";
    return texto;
  }
  std::string ZipCodigo(int codigo) const {
    const Textos& t = *this;
    switch (codigo) {
      case ZIP_ER_MULTIDISK: return t("los archivos de varios discos no se admiten", "disko anitzeko artxiboak ez dira onartzen");
      case ZIP_ER_RENAME: return t("no se puede renombrar el fichero temporal", "ezin zaio aldi baterako fitxategiari izena aldatu");
      case ZIP_ER_CLOSE: return t("no se puede cerrar el archivo", "ezin da artxiboa itxi");
      case ZIP_ER_SEEK: return t("no se puede ir a una posición del fichero", "ezin da fitxategiko posizio batera joan");
      case ZIP_ER_READ: return t("error de lectura", "irakurketa-errorea");
      case ZIP_ER_WRITE: return t("error de escritura", "idazketa-errorea");
      case ZIP_ER_CRC: return t("la suma de comprobación (CRC) no coincide", "egiaztapen-batura (CRC) ez dator bat");
      case ZIP_ER_ZIPCLOSED: return t("el archivo ya está cerrado", "artxiboa itxita dago jada");
      case ZIP_ER_NOENT: return t("no existe el fichero", "fitxategia ez dago");
      case ZIP_ER_EXISTS: return t("el fichero ya existe", "fitxategia badago lehendik");
      case ZIP_ER_OPEN: return t("no se puede abrir el fichero", "ezin da fitxategia ireki");
      case ZIP_ER_TMPOPEN: return t("no se puede crear el fichero temporal", "ezin da aldi baterako fitxategia sortu");
      case ZIP_ER_ZLIB: return t("error al comprimir o descomprimir", "errorea konprimitzean edo deskonprimitzean");
      case ZIP_ER_MEMORY: return t("no hay memoria suficiente", "ez dago memoria nahikorik");
      case ZIP_ER_CHANGED: return t("la entrada ha cambiado", "sarrera aldatu egin da");
      case ZIP_ER_COMPNOTSUPP: return t("el método de compresión no se admite", "konpresio-metodoa ez da onartzen");
      case ZIP_ER_EOF: return t("el fichero se acaba antes de tiempo", "fitxategia garaiz aurretik amaitzen da");
      case ZIP_ER_INVAL: return t("argumento no válido", "argumentu baliogabea");
      case ZIP_ER_NOZIP: return t("no es un archivo zip", "ez da zip artxibo bat");
      case ZIP_ER_INTERNAL: return t("error interno de libzip", "libzip-en barne-errorea");
      case ZIP_ER_INCONS: return t("el archivo zip no es coherente", "zip artxiboa ez da koherentea");
      case ZIP_ER_REMOVE: return t("no se puede borrar el fichero", "ezin da fitxategia ezabatu");
      case ZIP_ER_DELETED: return t("la entrada se ha borrado", "sarrera ezabatu egin da");
      case ZIP_ER_ENCRNOTSUPP: return t("el método de cifrado no se admite", "zifratze-metodoa ez da onartzen");
      case ZIP_ER_RDONLY: return t("el archivo solo se puede leer", "artxiboa irakurri baino ezin da egin");
      case ZIP_ER_NOPASSWD: return t("falta la contraseña", "pasahitza falta da");
      case ZIP_ER_WRONGPASSWD: return t("la contraseña no es correcta", "pasahitza ez da zuzena");
      case ZIP_ER_OPNOTSUPP: return t("la operación no se admite", "eragiketa ez da onartzen");
      case ZIP_ER_INUSE: return t("el recurso sigue en uso", "baliabidea erabiltzen ari dira oraindik");
      case ZIP_ER_TELL: return t("no se puede leer la posición en el fichero", "ezin da fitxategiko posizioa irakurri");
      case ZIP_ER_COMPRESSED_DATA: return t("los datos comprimidos no son válidos", "datu konprimituak ez dira baliozkoak");
      case ZIP_ER_CANCELLED: return t("la operación se ha cancelado", "eragiketa bertan behera utzi da");
      default: return t("error de libzip ", "libzip-en errorea: ") + std::to_string(codigo);
    }
  }

  // A run-time error number of the system's own layers (relva/system/errors.h).
  std::string Ejecucion(int numero) const {
    const Textos& t = *this;
    namespace err = relva::sys::err;
    switch (numero) {
      case err::kFileNotFound: return t("no existe el fichero", "fitxategia ez dago");
      case err::kPathNotFound: return t("no existe la carpeta", "karpeta ez dago");
      case err::kPathFileAccess:
      case err::kPermissionDenied: return t("permiso denegado", "baimena ukatu da");
      case err::kDiskFull: return t("no queda espacio en el disco", "ez dago lekurik diskoan");
      case err::kTooManyFiles: return t("hay demasiados ficheros abiertos", "fitxategi gehiegi daude irekita");
      default: return t("error de entrada/salida", "sarrera/irteerako errorea");
    }
  }

 private:
  bool eus_;
};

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

// A write that was interrupted (a crash, a power cut) leaves its rollback journal beside the
// database, and until a connection that may write has rolled it back, every reader is refused.
// Opening the database for writing and reading its schema rolls it back; nothing else is written.
bool RollBackInterruptedWrite(const std::string& database, const Textos& t, std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    error = t("No se puede abrir la base de datos '", "Ezin da '") + database +
            t("': ", "' datu-basea ireki: ") + t.Sqlite(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_system_errno(db) : 0);
  }
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

// A consistent image of the database in `image`: the backup reads it under SQLite's own shared
// lock, so a writer in another program never leaves it half-written.
bool CopyDatabase(const std::string& database, const std::string& image, const Textos& t, std::string& error) {
  if (!RollBackInterruptedWrite(database, t, error)) return false;
  sqlite3* src = nullptr;
  sqlite3* dst = nullptr;
  auto close = [&] {
    if (src) sqlite3_close(src);
    if (dst) sqlite3_close(dst);
  };
  if (int rc = sqlite3_open_v2(database.c_str(), &src, SQLITE_OPEN_READONLY, nullptr); rc != SQLITE_OK) {
    error = t("No se puede abrir la base de datos '", "Ezin da '") + database + t("': ", "' datu-basea ireki: ") +
            t.Sqlite(src ? sqlite3_extended_errcode(src) : rc, src ? sqlite3_system_errno(src) : 0);
    close();
    return false;
  }
  sqlite3_busy_timeout(src, 5000);
  if (int rc = sqlite3_open_v2(image.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      rc != SQLITE_OK) {
    error = t("No se puede escribir la copia temporal '", "Ezin da '") + image +
            t("': ", "' aldi baterako kopia idatzi: ") + t.Sqlite(rc, dst ? sqlite3_system_errno(dst) : 0);
    close();
    return false;
  }
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
  int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_extended_errcode(dst);
  if (b) sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) {
    error = t("No se puede copiar la base de datos '", "Ezin da '") + database + t("': ", "' datu-basea kopiatu: ") +
            t.Sqlite(rc, sqlite3_system_errno(src) ? sqlite3_system_errno(src) : sqlite3_system_errno(dst));
    close();
    return false;
  }
  // A damaged database must never take the place of the last good copy: the copy is checked
  // before the archive is touched.
  // The program's indexes sort with its own collation, which the check needs to read them.
  sqlite3_stmt* check = nullptr;
  std::string verdict;
  if (!relva::db::RegisterSqlFunctions(dst)) {
    verdict = sqlite3_errmsg(dst);
  } else if (sqlite3_prepare_v2(dst, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
    while (sqlite3_step(check) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(check, 0);
      if (!verdict.empty()) verdict += "; ";
      verdict += text ? reinterpret_cast<const char*>(text) : "";
    }
    if (sqlite3_errcode(dst) != SQLITE_DONE && sqlite3_errcode(dst) != SQLITE_OK) verdict = sqlite3_errmsg(dst);
  } else {
    verdict = sqlite3_errmsg(dst);
  }
  sqlite3_finalize(check);
  close();
  if (verdict != "ok") {
    error = t("La base de datos '", "'") + database +
            t("' está dañada: no se guarda su copia y el archivo conserva la anterior",
              "' datu-basea hondatuta dago: ez da haren kopia gordetzen, eta artxiboak aurrekoa gordetzen du");
    return false;
  }
  return true;
}

// Opens (or starts) the archive; on failure `reason` holds the error and the result is null.
zip_t* OpenArchive(const std::string& archive, int flags, zip_error_t& reason) {
  zip_source_t* file = zip_source_file_create(archive.c_str(), 0, -1, &reason);
  if (!file) return nullptr;
  zip_t* za = zip_open_from_source(file, flags, &reason);
  if (!za) zip_source_free(file);
  return za;
}

// What an archive that cannot be read as one gives (as opposed to one that cannot be reached).
bool Damaged(int code) {
  return code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_CRC || code == ZIP_ER_EOF ||
         code == ZIP_ER_COMPNOTSUPP || code == ZIP_ER_ENCRNOTSUPP;
}

// "<archive>.defectuoso-AAAAMMDD-HHMMSS", with a number after it when that is taken.
std::string AsideName(const std::string& archive) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = archive + ".defectuoso-" + stamp, name = base;
  for (int n = 2; relva::sys::FileExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

int AddToArchive(const std::string& archive, const std::string& database, std::string& error,
                 const std::string& idioma) {
  const Textos t(idioma);
  if (!relva::sys::FileExists(database)) {
    error = t("No existe la base de datos '", "Ez dago '") + database + t("'", "' datu-basea");
    return kFailed;
  }
  // SQLite takes an empty file for a new, empty database; the program's never is one.
  if (std::error_code ec; std::filesystem::file_size(database, ec) == 0 && !ec) {
    error = t("La base de datos '", "'") + database +
            t("' está vacía: no se guarda su copia y el archivo conserva la anterior",
              "' datu-basea hutsik dago: ez da haren kopia gordetzen, eta artxiboak aurrekoa gordetzen du");
    return kFailed;
  }
  // The database layer's openers hold "<database>.lck": a shared lock here keeps out a program
  // that holds the database exclusively (a restore in progress) without stopping the others.
  // Where that file is still to be made, a folder that cannot be written is said as such.
  const std::string lockPath = database + ".lck";
  if (!relva::sys::FileExists(lockPath)) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      const int e = errno;
      const std::size_t cut = database.find_last_of('/');
      const std::string folder = cut == std::string::npos ? std::string(".") : database.substr(0, cut == 0 ? 1 : cut);
      error = t("No se puede escribir en la carpeta '", "Ezin da '") + folder +
              t("' (", "' karpetan idatzi (") + t.Sistema(e) +
              t("): no se puede crear el fichero de bloqueo '", "): ezin da '") + lockPath +
              t("'", "' blokeo-fitxategia sortu");
      return kFailed;
    }
    if (fd >= 0) ::close(fd);
  }
  relva::sys::FileLock lock;
  if (relva::sys::Result r = lock.Acquire(lockPath, relva::sys::FileLock::Mode::Shared); !r) {
    error = r.number == relva::sys::err::kPermissionDenied
                ? t("La base de datos '", "Beste programa batek modu esklusiboan darabil '") + database +
                      t("' está en uso exclusivo por otro programa", "' datu-basea")
                : t("No se puede saber si la base de datos '", "Ezin da jakin '") + database +
                      t("' está en uso: ", "' datu-basea erabiltzen ari den ala ez: ") + t.Ejecucion(r.number);
    return kFailed;
  }
  TempFile image;
  {
    std::string pattern = relva::sys::TempFolder() + "VeskXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
      error = t("No se puede crear un fichero temporal en '", "Ezin da aldi baterako fitxategi bat sortu '") +
              relva::sys::TempFolder() + t("': ", "' karpetan: ") + t.Sistema(errno);
      return kFailed;
    }
    ::close(fd);
    image.path = pattern;
  }
  if (!CopyDatabase(database, image.path, t, error)) return kFailed;

  zip_error_t reason;
  zip_error_init(&reason);
  struct Fini {
    zip_error_t& e;
    ~Fini() { zip_error_fini(&e); }
  } fini{reason};
  zip_t* za = OpenArchive(archive, ZIP_CREATE | ZIP_CHECKCONS, reason);
  std::string apartado;
  if (!za && Damaged(zip_error_code_zip(&reason)) && relva::sys::FileExists(archive)) {
    // A damaged archive would fail every later run: it is kept aside, under a name of its own,
    // and a new one is started.
    const std::string why = t.Zip(&reason);
    apartado = AsideName(archive);
    if (::rename(archive.c_str(), apartado.c_str()) != 0) {
      error = t("El archivo '", "'") + archive + t("' está dañado (", "' artxiboa hondatuta dago (") + why +
              t(") y no se puede apartar: ", ") eta ezin da alde batera utzi: ") + t.Sistema(errno);
      return kFailed;
    }
    zip_error_fini(&reason);
    zip_error_init(&reason);
    za = OpenArchive(archive, ZIP_CREATE | ZIP_EXCL, reason);
    if (za)
      error = t("El archivo '", "'") + archive + t("' estaba dañado (", "' artxiboa hondatuta zegoen (") + why +
              t("): se ha apartado como '", "): '") + apartado +
              t("' y se ha empezado uno nuevo.", "' izenarekin utzi da alde batera, eta beste bat hasi da.");
  }
  if (!za) {
    error = t("No se puede abrir el archivo '", "Ezin da '") + archive + t("': ", "' artxiboa ireki: ") + t.Zip(&reason);
    return kFailed;
  }
  const std::string noSeAnade = t("No se puede añadir la base de datos al archivo '", "Ezin da datu-basea '") + archive +
                                t("': ", "' artxiboari gehitu: ");
  zip_source_t* source = zip_source_file(za, image.path.c_str(), 0, -1);
  zip_int64_t entry = source ? zip_file_add(za, BareName(database).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
  if (entry < 0) {
    error = noSeAnade + t.Zip(zip_get_error(za));
    if (source) zip_source_free(source);  // not taken by the archive
    zip_discard(za);
    return kFailed;
  }
  // Deflate at zlib's usual level: the archive is written at every start of the program.
  if (zip_set_file_compression(za, static_cast<zip_uint64_t>(entry), ZIP_CM_DEFLATE, 6) < 0) {
    error = noSeAnade + t.Zip(zip_get_error(za));
    zip_discard(za);
    return kFailed;
  }
  // zip_close writes a new file beside the archive and renames it over the old one.
  if (zip_close(za) != 0) {
    error = t("No se puede escribir el archivo '", "Ezin da '") + archive + t("': ", "' artxiboa idatzi: ") +
            t.Zip(zip_get_error(za));
    zip_discard(za);
    return kFailed;
  }
  return apartado.empty() ? kOk : kRecovered;
}

int Run(const std::string& iniPath, std::string& error) {
  // Until the INI is read, the language is the program's first one.
  if (!relva::sys::FileExists(iniPath)) {
    error = "No existe el fichero de configuración '" + iniPath + "'";
    return kUsage;
  }
  relva::sys::IniFile ini;
  if (relva::sys::Result r = ini.Load(iniPath); !r) {
    error = "No se puede leer el fichero de configuración '" + iniPath + "': " + Textos("C").Ejecucion(r.number);
    return kUsage;
  }
  // The program's own key: the language its windows speak.
  const std::string idioma = ini.Get("Opciones", "Idioma", "C");
  const Textos t(idioma);
  std::string archive = relva::sys::Trim(ini.Get("Vesk", "ArchivoVesk"));
  std::string database = relva::sys::Trim(ini.Get("Vesk_AGREGAR", "Archivo"));
  if (archive.empty() || database.empty()) {
    error = t("El fichero '", "'") + iniPath +
            t("' no indica el archivo ([Vesk] ArchivoVesk) o la base de datos ([Vesk_AGREGAR] Archivo)",
              "' fitxategiak ez du artxiboa ([Vesk] ArchivoVesk) edo datu-basea ([Vesk_AGREGAR] Archivo) adierazten");
    return kUsage;
  }
  return AddToArchive(archive, database, error, idioma);
}

}  // namespace vesk
