#pragma once

// Work files with unique names. clsFicheroTemporal makes a new, empty temporary file and leaves
// it to the caller (releasing the object never deletes it). clsFicheroUnico makes a file named
// prefix + running number + extension that did not exist before, holds it open with an
// exclusive lock, and deletes it when closed with booBorrar or released.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT clsFicheroTemporal {
 public:
  // Deletes the recorded file (a failure is ignored) and forgets it.
  void Borrar();
  bool booCreado() const { return booCreado_; }
  // Empties the recorded file again (making it when it was deleted); False without one.
  bool booReCrear();
  // Makes a new empty file <folder>/<first 3 characters of the prefix ("_$$" when omitted)>
  // <4 hexadecimal digits>.tmp and gives its full path; "" when no file could be made. The
  // folder is strPath, else p_strPath, else the temporary folder. A non-zero index names the
  // file by that number and makes nothing.
  std::string strCrear(std::string_view p_strPath = {}, std::optional<std::string> p_strPrefijo = std::nullopt,
                       std::optional<std::int32_t> p_intIndice = std::nullopt);
  std::string strNF_Temporal() const { return booCreado_ ? nombre_ : std::string(); }
  void strPath(std::string_view p) { strPath_ = p; }
  const std::string& strPath() const { return strPath_; }

 private:
  bool booCreado_ = false;
  std::string nombre_;
  std::string strPath_;
};

class RELVA_EXPORT clsFicheroUnico {
 public:
  clsFicheroUnico() = default;
  ~clsFicheroUnico();
  clsFicheroUnico(const clsFicheroUnico&) = delete;
  clsFicheroUnico& operator=(const clsFicheroUnico&) = delete;

  const std::string& strPrefijo() const { return strPrefijo_; }
  void strPrefijo(std::string_view p) { strPrefijo_ = p; }
  // Characters of prefix and code together (the extension is not counted).
  std::int16_t intLongitud() const { return intLongitud_; }
  void intLongitud(std::int16_t n) { intLongitud_ = n; }
  bool booAbierto() const { return fd_ >= 0; }
  // "txt" and ".txt" give ".txt"; a blank value, "." or ".a.b" are ignored.
  void strFileExt(std::string_view e);
  const std::string& strFileExt() const { return strFileExt_; }
  // Trimmed, with a trailing "/"; a blank value is ignored.
  void strPath(std::string_view p);
  const std::string& strPath() const { return strPath_; }
  const std::string& strFileName() const { return strFileName_; }
  const std::string& strCodigo() const { return strCodigo_; }
  // Tries the codes from the start code (0 by default) up to the largest of the width and
  // makes the first name that does not exist; its full path, or "" (a file is already open, the
  // folder is missing, no width is left for the code, or every code is taken).
  std::string strCrear(std::optional<std::string> p_strPath = std::nullopt,
                       std::optional<std::string> p_strPrefijo = std::nullopt,
                       std::optional<std::int16_t> p_intLongitud = std::nullopt,
                       std::optional<std::string> p_strFileExt = std::nullopt,
                       std::optional<std::int32_t> p_intCodigoInicio = std::nullopt);
  // Both answer False; booAbierto tells the state.
  bool booCerrar();
  bool booBorrar();

 private:
  std::string strPrefijo_;
  std::int16_t intLongitud_ = 0;
  std::string strFileExt_;
  std::string strPath_;
  int fd_ = -1;
  std::string strCodigo_;
  std::string strFileName_;
  std::string creado_;  // full path of the file this object made and has not deleted
  // That file's identity, so that a file put under its name by someone else is not its own;
  // a path descriptor held on it keeps its inode from being reused while the name is kept.
  int ancla_ = -1;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  bool EsPropio(int fd) const;
};

}  // namespace kestro_general
