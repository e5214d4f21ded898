#pragma once

// MD5 digests of texts and files, by RFC 1321 with this system's own finishing rules (they
// differ from RFC 1321 for some lengths, and the receiving side computes the same values).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "relva_export.h"

namespace kestro_external {

class RELVA_EXPORT clsMD5 {
 public:
  clsMD5();

  const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
  std::int16_t intError() const { return m_intError; }
  std::string strError() const;
  bool booProcesoOK() const { return m_intError == 0; }
  std::string RegisterA() const;
  std::string RegisterB() const;
  std::string RegisterC() const;
  std::string RegisterD() const;

  // Keyed digest of a file without its trailing mark of `p_lngLongitudMarca` bytes. No key block
  // when `p_strClave` is omitted; an empty key is a block of 64 blanks. Failures set intError.
  std::string DigestFileToHexStr(const std::string& FileName, std::int32_t p_lngLongitudMarca,
                                 const std::optional<std::string>& p_strClave = std::nullopt);
  // Digest of a text, one Windows-1252 byte per character. "" when a character has no byte
  // (the overflow of the digest rules) or the text is too long to count in bits.
  std::string DigestStrToHexStr(const std::string& SourceString);

  std::string GetValues() const;
  void MD5Init();
  // False (overflow) when the message is 2^28 bytes or more.
  bool MD5Final();
  // False when InputLen is negative or longer than the buffer.
  bool MD5Update(std::int32_t InputLen, const std::vector<std::uint8_t>& InputBuffer);
  // The same over bytes the caller holds (no copy into a vector).
  void MD5Update(const std::uint8_t* p_Bytes, std::size_t p_lngLongitud) { Update(p_Bytes, p_lngLongitud); }
  std::int32_t LongLeftRotate(std::int32_t& value, std::int32_t& bits);

 private:
  void Update(const std::uint8_t* data, std::size_t len);
  void Transform(const std::uint8_t* block);

  std::uint32_t m_state[4] = {};
  std::int64_t m_count = 0;
  std::uint8_t m_buffer[64] = {};
  std::int16_t m_intError = 0;
  std::string m_strMarcaFichero;
};

}  // namespace kestro_external
