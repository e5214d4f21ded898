/*
 * Marks a file by appending a line with its MD5 digest, and later checks that the digest still
 * fits the content. The constructor loads the key from the settings or strClave replaces it, and
 * both operations refuse to run while the key is missing. Each operation leaves its result in
 * m_intError, from which strError makes the text. With m_booUtilizarTemporal set, the mark goes on
 * a temporary copy that DestruirFicheroTemporal deletes.
 */
#include "kestro_external/cls_qrm_md5.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cp1252.h"
#include "kestro_external/cls_compresor_pkware.h"
#include "kestro_external/settings.h"
#include "kestro_external/vb_errors.h"
#include "kestro_external/xgl_fic.h"
#include "relva/forms/msgbox.h"

namespace kestro_external {

using relva::forms::MsgBox;
using relva::forms::vbInformation;

namespace {

constexpr std::size_t kKeyLength = 64;
// The letter Z, 32 hexadecimal digits and the line end: 1 + 32 + 2. It must match the mark built
// in booCodificarFichero.
constexpr std::int32_t kMarkLength = 35;

std::string Pad(const std::string& key) {
  // Counts characters and not bytes, so an accented letter is one. A key of 10 characters gets 54
  // blanks.
  std::size_t n = detail::CodePoints(key).size();
  return n >= kKeyLength ? key : key + std::string(kKeyLength - n, ' ');
}

}  // namespace

clsQrmMD5::clsQrmMD5() {
  std::optional<std::string> key = LeerClave("ClaveMarca");
  if (key && detail::CodePoints(*key).size() <= kKeyLength) {
    m_strClave = Pad(*key);
  } else {
    m_keyMissing = true;
  }
}

void clsQrmMD5::strClave(const std::string& value) {
  if (detail::CodePoints(value).size() > kKeyLength) {
    MsgBox("La longitud de la clave no puede ser superior a " + std::to_string(kKeyLength) + " caracteres.",
           vbInformation, "QRM");
    return;
  }
  // An empty value is a valid choice and not a missing key: Digest then works without one. A value
  // that is too long has already returned, leaving the former key in force.
  m_strClave = value.empty() ? std::string() : Pad(value);
  m_keyMissing = false;
}

std::string clsQrmMD5::strError() const {
  if (m_intError == kMismatch) return "La clave del fichero no coincide con su contenido.";
  if (m_intError == kNoKey) return "No se encuentra la clave de marca en la configuración.";
  if (m_intError <= 0) return {};
  return strDescripcionError(m_intError);
}

void clsQrmMD5::MsgBoxError() const {
  if (m_intError != 0) MsgBox(strError(), vbInformation, "MD5");
}

bool clsQrmMD5::Readable(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // errno is read at once, before another call can change it.
    m_intError = static_cast<std::int16_t>(intErrorDesdeErrno(errno));
    return false;
  }
  ::close(fd);
  return true;
}

std::string clsQrmMD5::Digest(const std::string& path, std::int32_t markLength) {
  if (m_strClave.empty()) return m_md5.DigestFileToHexStr(path, markLength);
  return m_md5.DigestFileToHexStr(path, markLength, m_strClave);
}

bool clsQrmMD5::booCodificarFichero(const std::string& p_strFichero) {
  m_intError = 0;
  m_strFicheroCodificado.clear();
  // The name of the former copy is dropped here but its file is not deleted, so
  // DestruirFicheroTemporal has to be called before the next file is marked.
  m_strCopia.clear();
  if (m_keyMissing) {
    m_intError = kNoKey;
    return false;
  }
  if (!Readable(p_strFichero)) return false;
  // Taken over the whole file before the mark is added. A file that already has a mark gets a
  // digest that includes the old one.
  m_strMD5 = Digest(p_strFichero, 0);
  if (!m_md5.booProcesoOK()) {
    m_intError = m_md5.intError();
    return false;
  }
  std::string target = p_strFichero;
  bool ok = true;
  if (m_booUtilizarTemporal) {
    target = clsFicTemporal().strCrear();
    if (target.empty()) {
      m_intError = vbErrPathFileAccess;
      ok = false;
    } else if (int numero = intCopiarFichero(p_strFichero, target); numero != 0) {
      m_intError = static_cast<std::int16_t>(numero);
      ok = false;
    }
  }
  if (ok) {
    const std::string mark = "Z" + m_strMD5 + "\r\n";
    // Without O_CREAT, so a target that has vanished is an error and not a new file holding
    // nothing but the mark.
    int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
      m_intError = static_cast<std::int16_t>(intErrorDesdeErrno(errno));
      ok = false;
    } else {
      if (::write(fd, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) {
        // A short write need not set errno, so EIO stands in when it is zero.
        m_intError = static_cast<std::int16_t>(intErrorDesdeErrno(errno ? errno : EIO));
        ok = false;
      }
      // An error from the write is kept in preference to one from the close.
      if (::close(fd) != 0 && ok) {
        m_intError = static_cast<std::int16_t>(intErrorDesdeErrno(errno));
        ok = false;
      }
    }
  }
  if (!ok) return false;
  m_strFicheroCodificado = target;
  if (m_booUtilizarTemporal) m_strCopia = target;
  return true;
}

bool clsQrmMD5::booDeCodificarFichero(const std::string& p_strFichero) {
  m_intError = 0;
  if (m_keyMissing) {
    m_intError = kNoKey;
    return false;
  }
  if (!Readable(p_strFichero)) return false;
  // The last 35 bytes are the mark itself and cannot be part of the digest it holds.
  m_strMD5 = Digest(p_strFichero, kMarkLength);
  if (!m_md5.booProcesoOK()) {
    m_intError = m_md5.intError();
    return false;
  }
  m_strMarcaFichero = m_md5.strMarcaFichero();
  if (m_strMarcaFichero != m_strMD5) {
    m_intError = kMismatch;
    return false;
  }
  return true;
}

void clsQrmMD5::DestruirFicheroTemporal() {
  if (!m_booUtilizarTemporal) return;
  // Only the copy the last mark made: a file marked in place is the caller's own, whatever the
  // switch says now.
  if (m_strCopia.empty()) {
    MsgBox(strDescripcionError(intErrorDesdeErrno(ENOENT)), vbInformation);
    return;
  }
  if (::unlink(m_strCopia.c_str()) != 0) {
    MsgBox(strDescripcionError(intErrorDesdeErrno(errno)), vbInformation);
    return;
  }
  // Cleared only after the deletion worked, so a failed one can be tried again.
  m_strCopia.clear();
}

}  // namespace kestro_external
