/*
 * Packs files into zip archives and lists, unpacks or reads them through with libzip, reporting a
 * failure as false plus a Spanish text. Unpacking runs in a fixed order: open read-only, check the
 * folder, set the password, vet the entries, and only then write, so a refused entry leaves the
 * disk untouched. An entry is streamed into a temporary file that is renamed over its target once
 * complete. Archives opened for reading sit in an owning pointer, while Pack handles its own by
 * hand because closing it is what writes the archive.
 */
#include "relva/zip/zip.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace relva::zip {

namespace {

// Cuts at "/" alone, as these are paths of the local system: "a/b.db" gives "b.db", and a
// backslash stays part of the name, unlike in Components.
std::string BareName(const std::string& path) {
  std::size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The text belongs to the handle, so this has to be called before the archive is closed or
// discarded; the returned string is a copy.
std::string ArchiveError(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

// A failed zip_open leaves just a number and no handle to ask, so a temporary error object is
// built from it. The text is copied before zip_error_fini frees it.
std::string OpenError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// Discards instead of closing: the handles held here are only read, so there is nothing to write
// back to the archive.
struct Closer {
  void operator()(zip_t* za) const {
    if (za) zip_discard(za);
  }
};
using Archive = std::unique_ptr<zip_t, Closer>;

Archive OpenForReading(const std::string& path, std::string& error) {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!za) error = "No se puede abrir el archivo comprimido '" + path + "': " + OpenError(code);
  return Archive(za);
}

// Splits at "/" and "\" (archives made on Windows use either).
std::vector<std::string> Components(const std::string& name) {
  // The result holds at least one part, so callers may use back() unchecked. "a\b/c.txt" gives
  // "a", "b", "c.txt"; "docs/" gives "docs" and "", and that empty last part is how callers
  // recognise a folder.
  std::vector<std::string> parts;
  std::string cur;
  for (char c : name) {
    if (c == '/' || c == '\\') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Unix archivers keep the file mode in the upper 16 bits of the external attributes: 0xA1FF0000
// shifted right by 16 is 0xA1FF, octal 120777, a symbolic link. An entry marked with another
// system, or whose attributes can't be read, counts as no link.
bool IsLink(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attr) != 0) return false;
  if (opsys != ZIP_OPSYS_UNIX) return false;
  return S_ISLNK((attr >> 16) & 0xFFFF);
}

// Makes the folders of `rel` below `base`, refusing any that exists as something else than a
// real folder (a link there could lead outside).
bool MakeParents(const std::string& base, const std::vector<std::string>& parts, std::size_t count,
                 std::string& error) {
  std::string path = base;
  for (std::size_t i = 0; i < count; ++i) {
    // Doubled separators, as in "a//b", give empty parts that name no folder.
    if (parts[i].empty()) continue;
    path += "/" + parts[i];
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report the folder it points to.
    if (lstat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        error = "La carpeta '" + path + "' no es una carpeta.";
        return false;
      }
      continue;
    }
    if (mkdir(path.c_str(), 0755) != 0) {
      error = "No se puede crear la carpeta '" + path + "': " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// A new file beside `target` under a name nobody has (target, ".", eight random hexadecimal
// digits), made exclusively with the usual permissions; -1 with errno on failure.
int CreateBeside(const std::string& target, std::string& name) {
  // Seeded once per process, so later calls carry on the same sequence instead of starting it
  // again.
  static std::mt19937_64 rng(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(rng()));
    name = target + suffix;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a taken name is worth another try; any other error would come back each time, so it
    // goes to the caller with errno intact.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Unpacks entry `index` into the file `target`: written under a new name of its own beside the
// target (made exclusively, so no file already there, an earlier entry or one of the user's, is
// touched) and renamed at the end; nothing is left under either name on a failure. With a limit
// above 0, an entry that declares more bytes, or gives more while it is read, is refused.
bool WriteEntry(zip_t* za, zip_uint64_t index, const std::string& name, const std::string& target,
                std::uint64_t limit, std::string& error) {
  // The declared size allows a refusal before any file is made. It is only what the archive
  // claims, so the bytes are counted again during the read.
  if (limit > 0) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > limit) {
      error = "La entrada '" + name + "' del archivo comprimido ocupa " + std::to_string(st.size) +
              " bytes descomprimida; el límite es " + std::to_string(limit) + ".";
      return false;
    }
  }
  zip_file_t* zf = zip_fopen_index(za, index, 0);
  if (!zf) {
    error = "'" + name + "': " + ArchiveError(za);
    return false;
  }
  // Being beside the target keeps the temporary file in the same folder, where a rename can
  // replace the target in one step.
  std::string part;
  int fd = CreateBeside(target, part);
  if (fd < 0) {
    error = "No se puede crear el fichero '" + target + "': " + std::strerror(errno);
    zip_fclose(zf);
    return false;
  }
  char buf[65536];
  bool ok = true;
  std::uint64_t total = 0;
  for (;;) {
    zip_int64_t got = zip_fread(zf, buf, sizeof buf);
    if (got < 0) {
      error = "'" + name + "': " + zip_error_strerror(zip_file_get_error(zf));
      ok = false;
      break;
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    // Checked before the write, so no more than the limit reaches the disk. With a limit of 100000
    // and full reads, the first 65536 bytes are written and the second read, making 131072, is
    // refused.
    if (limit > 0 && total > limit) {
      error = "La entrada '" + name + "' del archivo comprimido pasa de " + std::to_string(limit) +
              " bytes descomprimida.";
      ok = false;
      break;
    }
    const char* p = buf;
    // write may take fewer bytes than asked, so the pointer advances and the rest is tried again;
    // a call interrupted by a signal is simply repeated.
    while (got > 0) {
      ssize_t w = ::write(fd, p, static_cast<size_t>(got));
      if (w < 0) {
        if (errno == EINTR) continue;
        error = "No se puede escribir el fichero '" + target + "': " + std::strerror(errno);
        ok = false;
        break;
      }
      p += w;
      got -= w;
    }
    // The break after a failed write leaves the inner loop only; this one ends the reading.
    if (!ok) break;
  }
  zip_fclose(zf);
  // close runs even after a failure, to release the descriptor, and may itself report a late write
  // error. The "&& ok" keeps an earlier message from being overwritten.
  if (::close(fd) != 0 && ok) {
    error = "No se puede escribir el fichero '" + target + "': " + std::strerror(errno);
    ok = false;
  }
  // An existing link at the target is replaced, never followed.
  if (ok && ::rename(part.c_str(), target.c_str()) != 0) {
    error = "No se puede crear el fichero '" + target + "': " + std::strerror(errno);
    ok = false;
  }
  if (!ok) ::unlink(part.c_str());
  return ok;
}

// Every name of the archive is checked before anything is written: one that would land outside
// the target folder, or a link, refuses the whole archive.
bool CheckEntries(zip_t* za, std::string& error) {
  zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
    // A name libzip can't give is refused here, which lets the extracting functions use
    // zip_get_name later without a null check.
    if (!name || !IsSafeEntryName(name)) {
      error = std::string("Entrada no admitida en el archivo comprimido: '") + (name ? name : "") + "'.";
      return false;
    }
    if (IsLink(za, static_cast<zip_uint64_t>(i))) {
      error = std::string("Entrada no admitida en el archivo comprimido (enlace): '") + name + "'.";
      return false;
    }
  }
  return true;
}

// "/tmp/out//" becomes "/tmp/out", while "/" stays whole. stat follows links, so the destination
// itself may be a link to a folder, unlike the folders MakeParents meets below it.
bool FolderReady(const std::string& folder, std::string& base, std::string& error) {
  base = folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  struct stat st;
  if (stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "No existe la carpeta de destino '" + folder + "'.";
    return false;
  }
  return true;
}

// The archive opened for unpacking into `folder` (its path without a trailing "/" in `base`),
// once the folder is there and every entry name has been found safe; null with the reason else.
Archive OpenToExtract(const std::string& archive, const std::string& folder, const std::string& password,
                      std::string& base, std::string& error) {
  Archive za = OpenForReading(archive, error);
  if (!za || !FolderReady(folder, base, error)) return nullptr;
  // Set on the handle, so WriteEntry's zip_fopen_index finds it without being passed a password.
  if (!password.empty()) zip_set_default_password(za.get(), password.c_str());
  if (!CheckEntries(za.get(), error)) return nullptr;
  return za;
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // drive letter
  // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would end up
  // inside the folder.
  for (const std::string& part : Components(name)) {
    if (part == "..") return false;
  }
  return true;
}

bool Pack(const std::string& archive, const std::vector<std::string>& files, const std::string& password,
          std::string& error) {
  ::unlink(archive.c_str());
  if (files.empty()) {
    error = "No hay ficheros que comprimir.";
    return false;
  }
  std::set<std::string> seen;
  for (const std::string& f : files) {
    if (!seen.insert(BareName(f)).second) {
      error = "Dos ficheros con el mismo nombre: '" + BareName(f) + "'.";
      return false;
    }
    // Tested early because libzip opens the sources only when the archive is closed; an unreadable
    // file would otherwise surface after all entries were queued.
    if (::access(f.c_str(), R_OK) != 0) {
      error = "No se puede leer el fichero '" + f + "': " + std::strerror(errno);
      return false;
    }
  }
  int code = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!za) {
    error = "No se puede crear el archivo comprimido '" + archive + "': " + OpenError(code);
    return false;
  }
  for (const std::string& f : files) {
    // Offset 0 with length -1 takes the whole file.
    zip_source_t* src = zip_source_file(za, f.c_str(), 0, -1);
    if (!src) {
      error = "'" + f + "': " + ArchiveError(za);
      zip_discard(za);
      return false;
    }
    zip_int64_t idx = zip_file_add(za, BareName(f).c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      error = "'" + f + "': " + ArchiveError(za);
      // Once added, the source belongs to the archive and goes with it. Only after a failed add is
      // it still ours to free, so the later error paths must not do so.
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
    // zlib's own default level: libzip's default, the best, takes over twice as long for a few
    // per cent less on record data.
    if (zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6) != 0) {
      error = "'" + f + "': " + ArchiveError(za);
      zip_discard(za);
      return false;
    }
    if (!password.empty() &&
        zip_file_set_encryption(za, static_cast<zip_uint64_t>(idx), ZIP_EM_AES_256, password.c_str()) != 0) {
      error = "No se puede cifrar '" + f + "': " + ArchiveError(za);
      zip_discard(za);
      return false;
    }
  }
  // The files are read, compressed, encrypted and written here. When it fails the handle stays
  // valid, so its error can be read, and it must still be discarded.
  if (zip_close(za) != 0) {
    error = "No se puede escribir el archivo comprimido '" + archive + "': " + ArchiveError(za);
    zip_discard(za);
    ::unlink(archive.c_str());
    return false;
  }
  return true;
}

bool ListEntries(const std::string& archive, std::vector<std::string>& names, std::string& error) {
  names.clear();
  Archive za = OpenForReading(archive, error);
  if (!za) return false;
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
    if (!name) {
      error = ArchiveError(za.get());
      // A failure gives no partial list.
      names.clear();
      return false;
    }
    names.emplace_back(name);
  }
  return true;
}

bool ExtractAll(const std::string& archive, const std::string& folder, const std::string& password,
                std::vector<std::string>& names, std::string& error) {
  names.clear();
  std::string base;
  Archive za = OpenToExtract(archive, folder, password, base, error);
  if (!za) return false;
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  // Collected apart and handed over at the end, so `names` is empty after a failure even if some
  // entries were already unpacked.
  std::vector<std::string> done;
  for (zip_int64_t i = 0; i < n; ++i) {
    std::string name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
    std::vector<std::string> parts = Components(name);
    bool isFolder = parts.back().empty();
    // All parts but the last are folders. "docs\x/a.txt" makes "docs" and "docs/x"; the folder
    // entry "docs/" makes "docs" and has nothing more to write.
    if (!MakeParents(base, parts, parts.size() - 1, error)) return false;
    if (isFolder) continue;
    std::string rel;
    for (const std::string& p : parts) {
      if (p.empty()) continue;
      rel += (rel.empty() ? "" : "/") + p;
    }
    if (!WriteEntry(za.get(), static_cast<zip_uint64_t>(i), name, base + "/" + rel, 0, error)) return false;
    done.push_back(rel);  // the path written, whatever separators the archive used
  }
  names = std::move(done);
  return true;
}

std::string PlainFileName(const std::string& entryName) {
  std::string bare = Components(entryName).back();
  std::string out;
  // Works byte by byte, so a UTF-8 letter of two bytes becomes two underscores: "Año.db" gives
  // "A__o.db".
  for (char c : bare) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '-' || c == '_';
    out += plain ? c : '_';
  }
  // Trimming comes before the dot checks because the cut can leave a dot in front.
  if (out.size() > 100) out.erase(0, out.size() - 100);  // the end keeps the extension
  if (out.find_first_not_of('.') == std::string::npos) return "ENTRADA";  // also "", "." and ".."
  if (out[0] == '.') out[0] = '_';                                          // never a hidden file
  return out;
}

bool ExtractFirst(const std::string& archive, const std::string& folder, const std::string& password,
                  std::uint64_t limit, std::string& path, std::string& error) {
  path.clear();
  std::string base;
  Archive za = OpenToExtract(archive, folder, password, base, error);
  if (!za) return false;
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    std::string name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
    if (Components(name).back().empty()) continue;  // a folder
    // The bare name drops the entry's folders, so none need making: "docs/a.txt" lands directly in
    // the folder as "a.txt".
    std::string target = base + "/" + PlainFileName(name);
    if (!WriteEntry(za.get(), static_cast<zip_uint64_t>(i), name, target, limit, error)) return false;
    path = target;
    return true;
  }
  error = "El archivo comprimido '" + archive + "' no contiene ningún fichero.";
  return false;
}

bool ReadThrough(const std::string& archive, std::vector<EntrySummary>& entries, std::string& error) {
  entries.clear();
  int code = 0;
  // Opened here instead of through OpenForReading, which doesn't ask for the consistency check.
  Archive za(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!za) {
    error = "No se puede abrir el archivo comprimido '" + archive + "': " + OpenError(code);
    return false;
  }
  constexpr std::size_t kMuestra = 64;
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    EntrySummary e;
    const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
    e.name = name ? name : "";
    zip_file_t* zf = zip_fopen_index(za.get(), static_cast<zip_uint64_t>(i), 0);
    if (!zf) {
      error = "'" + e.name + "': " + ArchiveError(za.get());
      entries.clear();
      return false;
    }
    char buf[65536];
    // Reading on until 0 matters even once both samples are full, since libzip compares the CRC at
    // the end of the data.
    for (;;) {
      zip_int64_t got = zip_fread(zf, buf, sizeof buf);
      if (got < 0) {
        // The error text belongs to the open entry, so it is copied before zip_fclose.
        error = "'" + e.name + "': " + zip_error_strerror(zip_file_get_error(zf));
        zip_fclose(zf);
        entries.clear();
        return false;
      }
      if (got == 0) break;
      const std::size_t k = static_cast<std::size_t>(got);
      // The head fills across reads and then stops, while the tail is cut back after each one.
      // Reads of 40 and 100 bytes give a head of 40 + 24, and the tail grows to 140 and loses its
      // first 76.
      if (e.head.size() < kMuestra) e.head.append(buf, std::min(k, kMuestra - e.head.size()));
      e.tail.append(buf, k);
      if (e.tail.size() > kMuestra) e.tail.erase(0, e.tail.size() - kMuestra);
      e.size += k;
    }
    zip_fclose(zf);
    entries.push_back(std::move(e));
  }
  return true;
}

}  // namespace relva::zip
