#pragma once

// The keyed MD5 mark: a 35-byte line ("Z", 32 upper-case hexadecimal digits, CR LF) appended to a
// file, carrying the digest of a 64-byte key block followed by the file's content.

#include <cstdint>
#include <string>

#include "kestro_external/cls_md5.h"
#include "relva_export.h"

namespace kestro_external {

class RELVA_EXPORT clsQrmMD5 {
 public:
  // The key in force is the mark key of the settings ([Claves] ClaveMarca of QRM.INI).
  clsQrmMD5();

  bool booUtilizarTemporal() const { return m_booUtilizarTemporal; }
  void booUtilizarTemporal(bool value) { m_booUtilizarTemporal = value; }
  const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
  const std::string& strMD5() const { return m_strMD5; }
  // 1 to 64 characters, kept blank-padded to 64; "" means no key. Longer keys are refused.
  void strClave(const std::string& value);
  const std::string& strFicheroCodificado() const { return m_strFicheroCodificado; }
  std::int16_t intError() const { return m_intError; }
  bool booClaveIncorrecta() const { return m_intError == kMismatch; }
  std::string strError() const;
  void MsgBoxError() const;
  bool booCodificarFichero(const std::string& p_strFichero);
  bool booDeCodificarFichero(const std::string& p_strFichero);
  void DestruirFicheroTemporal();

  static constexpr std::int16_t kMismatch = -2;
  // The mark key is missing from the settings (and no key was set).
  static constexpr std::int16_t kNoKey = -3;

 private:
  bool Readable(const std::string& path);
  std::string Digest(const std::string& path, std::int32_t markLength);

  clsMD5 m_md5;
  std::string m_strClave;
  bool m_keyMissing = false;
  bool m_booUtilizarTemporal = true;
  std::string m_strMD5;
  std::string m_strMarcaFichero;
  std::string m_strFicheroCodificado;
  std::string m_strCopia;  // the temporary copy the last mark made, until it is destroyed
  std::int16_t m_intError = 0;
};

}  // namespace kestro_external
