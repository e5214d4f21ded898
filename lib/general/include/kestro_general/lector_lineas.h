#pragma once

// A text file read line by line. A line ends at CR LF, LF or CR (a CR LF that falls across two
// reads of the file is one end); each line is given decoded from Windows-1252, with the byte at
// which it starts, its number, its own bytes and the bytes of its end, so that a reader of a
// fixed layout can hold the file to it without relying on where this reader stopped.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT LectorLineas {
 public:
  LectorLineas() = default;
  ~LectorLineas();
  LectorLineas(const LectorLineas&) = delete;
  LectorLineas& operator=(const LectorLineas&) = delete;

  // False with the reason (and errno set) when the file cannot be opened or is no regular file.
  bool Abrir(const std::string& p_strFichero, std::string& p_strError);
  // A line of more bytes than this stops the reading (Leer answers false, Excedida() true);
  // 0, the default, sets no limit.
  void LongitudMaxima(std::size_t p_lngBytes) { maximo_ = p_lngBytes; }
  // The next line; false at the end of the file, on a read error (Error()) or at a line longer
  // than the limit.
  bool Leer(std::string& p_strLinea);

  std::int64_t Inicio() const { return inicio_; }      // 1-based byte where the last line starts
  std::int64_t Numero() const { return numero_; }      // its number, from 1
  std::size_t Bytes() const { return bytes_; }         // its bytes, its end not counted
  std::size_t BytesFin() const { return bytesFin_; }   // its end: 2 (CR LF), 1 (CR or LF), 0 (none)
  std::int64_t Leidos() const { return consumidos_; }  // bytes read so far, line ends included
  std::int64_t Longitud() const { return longitud_; }  // the file's length when it was opened
  const std::string& Error() const { return error_; }
  bool Excedida() const { return excedida_; }
  void Cerrar();

 private:
  bool Llenar();
  std::FILE* f_ = nullptr;
  std::vector<char> buf_;
  std::size_t pos_ = 0, fin_ = 0, maximo_ = 0, bytes_ = 0, bytesFin_ = 0;
  std::int64_t consumidos_ = 0, inicio_ = 0, numero_ = 0, longitud_ = 0;
  bool eof_ = false, excedida_ = false;
  std::string error_;
};

}  // namespace kestro_general
