/*
 * Packs whole files into one container file and takes them out again. Each entry is nine digits of
 * length, one separator byte, a "{size},{name},{description}" record ending in CR LF, and then the
 * raw bytes of the file. Opening walks those headers from the first to the last and keeps just the
 * name and the index in memory; no handle stays open between calls, so adding and extracting open
 * the container again through nombre_. Adding appends at the end, cuts the container back if
 * something fails, and reloads the index. Extracting relies on that index, whose entries count
 * from 1.
 */
#include "kelt_records/cls_fichero_multiple.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "comun.h"
#include "kelt_records/xgl_rutas.h"
#include "kestro_external/xgl_fic.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

namespace {

// Drops the result of fclose, which is harmless for the streams here because they are all opened
// for reading. Descriptors that write are closed by hand so that a late error is seen.
struct Cierre {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using Fichero = std::unique_ptr<std::FILE, Cierre>;

// Reads errno at the moment of the call, so a caller that has closed, truncated or unlinked
// something after the failure has to put the saved value back first.
std::string DescErrno(const std::string& ruta) {
  return relva::sys::ErrorDescription(relva::sys::PathErrorFromErrno(errno, ruta), ruta);
}

// A plain file name: nothing that could lead out of the target folder.
bool NombrePlano(const std::string& n) {
  // The NUL test below matters because the system calls take c_str(), which would cut the name at
  // that byte and open a different one.
  if (n.empty() || n == "." || n == "..") return false;
  for (char c : n)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

// Writes all of `n` bytes; false with errno set when the file takes fewer.
bool Escribir(int fd, const char* p, std::size_t n) {
  // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
  // interrupted call is repeated without counting as a failure.
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the message that DescErrno
      // builds.
      if (w == 0) errno = EIO;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Copies `bytes` from a stream to a descriptor through a buffer of `bloque` bytes.
bool Copiar(std::FILE* de, int a, long long bytes, std::size_t bloque) {
  // `bloque` must be above 0: with 0 each pass would copy nothing and `bytes` would never go down.
  // The callers pass 5000 and 10000.
  std::vector<char> buf(bloque);
  while (bytes > 0) {
    // The last block is the remainder: 12000 bytes in blocks of 5000 go as 5000, 5000 and 2000.
    std::size_t n = static_cast<std::size_t>(std::min<long long>(bytes, static_cast<long long>(bloque)));
    // The source must hold all the bytes promised. Reaching its end early sets no errno, so EIO
    // stands for a source that is shorter than its stated size.
    if (std::fread(buf.data(), 1, n, de) != n) {
      errno = EIO;
      return false;
    }
    if (!Escribir(a, buf.data(), n)) return false;
    bytes -= static_cast<long long>(n);
  }
  return true;
}

// A new file beside `destino`, made exclusively (no link followed, nothing replaced), that the
// copy goes to before it takes the destination's name; -1 with errno set when none can be made.
int CrearTemporalJunto(const std::string& carpeta, const std::string& nombre, std::string& temporal) {
  // Kept between calls, so that later copies in the same process do not start again from names
  // already tried.
  static unsigned contador = 0;
  for (int intento = 0; intento < 100; ++intento) {
    char sufijo[32];
    // For "a.txt", process 123 and counter 0 the file is ".a.txt.123.0.tmp". It has to be in the
    // destination folder because rename cannot move a file to another file system.
    std::snprintf(sufijo, sizeof sufijo, ".%ld.%u.tmp", static_cast<long>(::getpid()), contador++);
    temporal = kestro_external::strComponerRuta(carpeta, "." + nombre + sufijo);
    int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Just a name already taken is worth another try; any other error would repeat itself, so it
    // goes back to the caller at once as -1.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

// The texts "5", "a.txt" and "nota" give "{5},{a.txt},{nota}". Blanks around each text are lost,
// and an empty collection gives an empty string.
std::string strComponerRegistroEspecial(const colDatos& datos) {
  std::string r;
  bool primero = true;
  for (const clsDato& d : datos) {
    if (!primero) r += ",";
    primero = false;
    r += "{" + relva::sys::Trim(d.strTexto()) + "}";
  }
  return r;
}

// Inverse of strComponerRegistroEspecial, as a three-state scan. A comma inside braces belongs to
// the item, so "{a,b},{c}" gives "a,b" and "c"; whatever lies outside braces is skipped, and an
// item whose brace is never closed is not added. The result is true for any input, so callers must
// check how many items came out.
bool booDescomponerRegistroEspecial(const std::string& registro, colDatos& datos) {
  datos.Clear();
  enum { Antes, Dentro, Despues } estado = Antes;
  std::string item;
  for (char c : registro) {
    switch (estado) {
      case Antes:
        if (c == '{') {
          item.clear();
          estado = Dentro;
        }
        break;
      case Dentro:
        if (c == '}') {
          datos.Add(clsDato(relva::sys::Trim(item)));
          estado = Despues;
        } else {
          item.push_back(c);
        }
        break;
      case Despues:
        if (c == ',') estado = Antes;
        break;
    }
  }
  return true;
}

bool clsFicheroMultiple::booCrear(const std::string& fichero) {
  relva::sys::Result r = relva::sys::WriteBytes(fichero, "");
  if (!r) {
    Caja(r.description, "Crear");
    return false;
  }
  // An empty file is a valid container, since booCargarIndice accepts length 0 as an index without
  // entries.
  return booAbrir(fichero);
}

bool clsFicheroMultiple::booAbrir(const std::string& fichero) {
  Cerrar();
  nombre_ = fichero;
  // booCargarIndice reads the file through nombre_, so the name has to be set before the call and
  // is taken back when loading fails.
  if (!booCargarIndice()) {
    nombre_.clear();
    return false;
  }
  return true;
}

void clsFicheroMultiple::Cerrar() {
  nombre_.clear();
  items_.clear();
}

bool clsFicheroMultiple::booCargarIndice() {
  items_.clear();
  Fichero f(std::fopen(nombre_.c_str(), "rb"));
  if (!f) {
    Caja(DescErrno(nombre_), "Cargar");
    return false;
  }
  std::fseek(f.get(), 0, SEEK_END);
  long long largo = std::ftell(f.get());
  std::fseek(f.get(), 0, SEEK_SET);
  // No bytes means no entries. From 1 to 12 bytes there is no room for a header and a usable
  // record, and the load fails without showing a message.
  if (largo == 0) return true;
  if (largo <= 12) return false;
  long long pos = 0;  // 0-based start of the next entry
  while (pos < largo) {
    char cab[10];
    // Nine digits are checked before stoll, so the conversion can neither throw nor overflow. The
    // tenth byte is the separator and is not examined.
    if (std::fread(cab, 1, 10, f.get()) != 10 || !booSoloDigitos(std::string_view(cab, 9))) {
      Caja("Cabecera dañada en la posición " + std::to_string(pos + 1) + ".", "Cargar");
      return false;
    }
    long long l = std::stoll(std::string(cab, 9));
    // The length counts the record with its CR LF, hence at least 2, and the record must end
    // inside the file. With pos 0, length 20 and a file of 30 bytes, 0 + 10 + 20 = 30 just fits.
    if (l < 2 || pos + 10 + l > largo) {
      Caja("Cabecera dañada en la posición " + std::to_string(pos + 1) + ".", "Cargar");
      return false;
    }
    std::string bytes(static_cast<std::size_t>(l), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInputPastEnd), "Cargar");
      return false;
    }
    colDatos partes;
    booDescomponerRegistroEspecial(relva::sys::Decode(bytes, relva::sys::CodePage::Windows1252).text, partes);
    const std::string* tam = TextoDe(partes, 1);
    // The tests run in this order so that the later ones are valid: the count guarantees parts 2
    // and 3, which are dereferenced below, and at most ten digits keep stoll in range before the
    // 32-bit limit is applied.
    if (partes.Count() < 3 || !tam || tam->empty() || tam->size() > 10 || !booSoloDigitos(*tam) ||
        std::stoll(*tam) > 2147483647LL) {
      Caja("Registro de índice dañado en la posición " + std::to_string(pos + 1) + ".", "Cargar");
      return false;
    }
    Item it;
    it.tamano = static_cast<std::int32_t>(std::stoll(*tam));
    it.nombre = *TextoDe(partes, 2);
    it.descripcion = *TextoDe(partes, 3);
    long long datos = pos + 10 + l;  // 0-based
    // Positions are kept from 1, so the 0-based offset plus one must fit in 32 bits. A first entry
    // with a record of 20 bytes has its data at offset 30 and posicion 31.
    if (datos + 1 > 2147483647LL) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kOverflow), "Cargar");
      return false;
    }
    it.posicion = static_cast<std::int32_t>(datos + 1);
    items_.push_back(it);
    // Jumps over the data without reading it. An entry whose data runs past the end of the file is
    // still listed, and booExtraerFichero is the one that refuses it.
    pos = datos + it.tamano;
    if (std::fseek(f.get(), pos, SEEK_SET) != 0) break;
  }
  return true;
}

bool clsFicheroMultiple::booAgregarFichero(const std::string& ficheroDado, const std::string& descripcion) {
  std::string titulo = "Agregar Archivo: '" + ficheroDado + "'.";
  std::string fichero = relva::sys::Trim(ficheroDado);
  if (nombre_.empty()) {
    Caja("No hay ningún fichero múltiple abierto.", titulo);
    return false;
  }
  struct stat st;
  if (::stat(fichero.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Caja(DescErrno(fichero), titulo);
    return false;
  }
  colDatos partes;
  // The size taken here goes into the header and also limits the copy. If the file shrinks
  // meanwhile, Copiar fails and the container is cut back; if it grows, the extra bytes are left
  // out.
  partes.Add(clsDato(std::to_string(static_cast<long long>(st.st_size))));
  partes.Add(clsDato(strExtraerNombreFichero(fichero)));
  partes.Add(clsDato(descripcion));
  relva::sys::Conversion reg = relva::sys::Encode(strComponerRegistroEspecial(partes), relva::sys::CodePage::Windows1252);
  if (!reg) {
    Caja(reg.error, titulo);
    return false;
  }
  char digitos[16];
  // The + 2 counts the CR LF added on the next line. A record of 18 bytes gives "000000020 ",
  // which is the length that booCargarIndice reads back.
  std::snprintf(digitos, sizeof digitos, "%09zu", reg.text.size() + 2);
  std::string cabecera = std::string(digitos) + " " + reg.text + "\r\n";
  Fichero de(std::fopen(fichero.c_str(), "rb"));
  if (!de) {
    Caja(DescErrno(fichero), titulo);
    return false;
  }
  // Opened without O_CREAT: a container that has vanished since it was opened is an error and is
  // not made anew.
  int a = ::open(nombre_.c_str(), O_WRONLY | O_CLOEXEC);
  struct stat sc;
  if (a < 0 || ::fstat(a, &sc) != 0) {
    Caja(DescErrno(nombre_), titulo);
    if (a >= 0) ::close(a);
    return false;
  }
  // Positions are 32-bit: the container stays below 2 GB.
  const long long antes = sc.st_size;
  if (antes + static_cast<long long>(cabecera.size()) + st.st_size > 2147483647LL) {
    ::close(a);
    Caja(relva::sys::ErrorDescription(relva::sys::err::kOverflow), titulo);
    return false;
  }
  // Whatever fails from here on, the container is cut back to what it held, so that no broken
  // entry stays behind the others.
  bool ok = ::lseek(a, 0, SEEK_END) == antes && Escribir(a, cabecera.data(), cabecera.size()) &&
            Copiar(de.get(), a, st.st_size, 5000);
  // Saved at once because ftruncate and close may overwrite errno before the message is built.
  int error = errno;
  if (!ok) {
    (void)::ftruncate(a, antes);
    ::close(a);
    errno = error;
    Caja(DescErrno(nombre_), titulo);
    return false;
  }
  // A close can report a write that failed late. The descriptor can no longer be used by then, so
  // the cut is made through the path.
  if (::close(a) != 0) {
    error = errno;
    (void)::truncate(nombre_.c_str(), antes);
    errno = error;
    Caja(DescErrno(nombre_), titulo);
    return false;
  }
  // Reading the index again puts the new entry through the same checks as an opened container. If
  // it is refused, the entry is cut off and the index is loaded once more from the earlier
  // contents.
  if (!booCargarIndice()) {
    (void)::truncate(nombre_.c_str(), antes);
    booCargarIndice();
    return false;
  }
  return true;
}

bool clsFicheroMultiple::booExtraerFichero(std::int32_t& numero, std::string& ruta, const std::string& nuevoNombre) {
  std::vector<std::int32_t> entradas;
  // Number 0 stands for all entries. They are extracted in order and the first failure ends the
  // call, leaving the files already extracted in place.
  if (numero != 0) entradas.push_back(numero);
  else
    for (std::int32_t i = 1; i <= lngItemNumero(); ++i) entradas.push_back(i);
  std::string carpeta = relva::sys::Trim(ruta);
  // A blank folder means the container's own, and the caller gets the folder used back through
  // `ruta`.
  if (carpeta.empty()) carpeta = strExtraerRuta(nombre_);
  ruta = carpeta;
  // Stays 0 when the container cannot be examined, and then the completeness test below refuses
  // the entry.
  long long largo = 0;
  struct stat contenedor {};
  bool hayContenedor = ::stat(nombre_.c_str(), &contenedor) == 0;
  if (hayContenedor) largo = contenedor.st_size;
  for (std::int32_t n : entradas) {
    const Item* it = Entrada(n);
    if (!it) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kSubscript), "");
      return false;
    }
    // The new name applies to a single entry; with number 0 each file keeps its stored name.
    // Stored names are data read from the container, so they go through NombrePlano too.
    std::string nombre = relva::sys::Trim((numero > 0 && !nuevoNombre.empty()) ? nuevoNombre : it->nombre);
    if (!NombrePlano(nombre)) {
      Caja("El nombre '" + nombre + "' no es el de un fichero de la carpeta de destino.", "");
      return false;
    }
    // Turns the position back to 0-based and compares the end of the data with the file: position
    // 31 and size 5 need 30 + 5 = 35 bytes.
    if (static_cast<long long>(it->posicion) - 1 + it->tamano > largo) {
      Caja("El fichero '" + it->nombre + "' no está completo en el contenedor.", "");
      return false;
    }
    std::string destino = kestro_external::strComponerRuta(carpeta, nombre);
    struct stat d;
    if (::lstat(destino.c_str(), &d) == 0) {
      // A link in the target folder is not followed, and the container is never written over.
      if (S_ISLNK(d.st_mode)) {
        errno = ELOOP;
        Caja(DescErrno(destino), "");
        return false;
      }
      // Device and inode identify the file itself, so the container is recognised even when it is
      // reached through another path or a hard link.
      if (hayContenedor && d.st_dev == contenedor.st_dev && d.st_ino == contenedor.st_ino) {
        Caja("El fichero '" + nombre + "' no puede extraerse sobre el propio contenedor '" + nombre_ + "'.", "");
        return false;
      }
    }
    // The copy goes to a new file that takes the destination's name only once it is whole.
    std::string temporal;
    int a = CrearTemporalJunto(carpeta, nombre, temporal);
    if (a < 0) {
      Caja(DescErrno(destino), "");
      return false;
    }
    Fichero de(std::fopen(nombre_.c_str(), "rb"));
    bool ok = de && std::fseek(de.get(), it->posicion - 1, SEEK_SET) == 0 && Copiar(de.get(), a, it->tamano, 10000);
    int error = errno;
    // A failed close counts as a failed copy, but it does not replace an earlier error, which is
    // the one to show.
    if (::close(a) != 0 && ok) {
      ok = false;
      error = errno;
    }
    // rename replaces an existing destination in one step, so until then the old file stays as it
    // was.
    if (ok && ::rename(temporal.c_str(), destino.c_str()) != 0) {
      ok = false;
      error = errno;
    }
    if (!ok) {
      ::unlink(temporal.c_str());
      errno = error;
      Caja(DescErrno(destino), "");
      return false;
    }
  }
  return true;
}

// Turns the 1-based number into an index, with null for anything outside 1 to the entry count. The
// pointer goes into items_, so it does not survive a reload of the index.
const clsFicheroMultiple::Item* clsFicheroMultiple::Entrada(std::int32_t n) const {
  if (n < 1 || static_cast<std::size_t>(n) > items_.size()) return nullptr;
  return &items_[static_cast<std::size_t>(n - 1)];
}

std::string clsFicheroMultiple::strItemNombre(std::int32_t n) const {
  const Item* i = Entrada(n);
  return i ? i->nombre : std::string();
}
// 0 means that there is no such entry, since real positions start after a header. For
// lngItemTamano 0 is ambiguous, as an empty file also has that size.
std::int32_t clsFicheroMultiple::lngItemPosicion(std::int32_t n) const {
  const Item* i = Entrada(n);
  return i ? i->posicion : 0;
}
std::int32_t clsFicheroMultiple::lngItemTamano(std::int32_t n) const {
  const Item* i = Entrada(n);
  return i ? i->tamano : 0;
}
std::string clsFicheroMultiple::strItemDescripcion(std::int32_t n) const {
  const Item* i = Entrada(n);
  return i ? i->descripcion : std::string();
}

}  // namespace kelt_records
