#pragma once

// A text file read line by line, the one rule of what a line is for every reader of a user's
// file (the import, the backup header, the viewer, the print module's diskette copy):
//
// - a line ends at CR LF, LF or CR (a CR LF that falls across two reads of the file is one end),
//   so a lone CR inside a line ends it;
// - a last line without an end is a line; an end at the very end of the file opens no further one;
// - every other byte, a NUL among them, belongs to its line as it stands;
// - the end-of-file mark of DOS programs, the Ctrl-Z bytes (0x1A) that end the file's last line
//   (with or without that line's end after them), is not part of it, and a last line of nothing
//   but the mark is no line.
//
// Each line is given as its bytes, or decoded from Windows-1252, with the byte at which it
// starts, its number, its own bytes and the bytes of its end, so that a reader of a fixed layout
// can hold the file to it without relying on where this reader stopped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  // The reading goes on from this byte of the file (1-based), as from the start of a line.
  bool Posicionar(std::int64_t p_lngByte);
  // A line of more bytes than this stops the reading (Leer answers false, Excedida() true);
  // 0, the default, sets no limit.
  void LongitudMaxima(std::size_t p_lngBytes) { maximo_ = p_lngBytes; }
  // The next line, decoded from Windows-1252; false at the end of the file, on a read error
  // (Error(); no part of the line is given, and the next call reads again from where the read
  // failed) or at a line longer than the limit.
  bool Leer(std::string& p_strLinea);
  // The same, the line's bytes as they stand in the file; they stay valid until the next call.
  bool LeerBytes(std::string_view& p_Linea);

  std::int64_t Inicio() const { return inicio_; }      // 1-based byte where the last line starts
  std::int64_t Numero() const { return numero_; }      // its number, from 1
  std::size_t Bytes() const { return bytes_; }         // its bytes, its end and a mark not counted
  std::size_t BytesFin() const { return bytesFin_; }   // its end: 2 (CR LF), 1 (CR or LF), 0 (none)
  std::int64_t Leidos() const { return consumidos_; }  // bytes read so far, line ends and mark included
  std::int64_t Longitud() const { return longitud_; }  // the file's length when it was opened
  const std::string& Error() const { return error_; }
  int NumeroError() const { return numeroError_; }     // the errno of the failed read
  bool Excedida() const { return excedida_; }
  void Cerrar();

 private:
  bool Siguiente(std::size_t& p_lngInicio, std::size_t& p_lngLargo, bool& p_booAscii);
  bool Llenar();
  int fd_ = -1;
  std::vector<char> buf_;
  std::size_t pos_ = 0, fin_ = 0, maximo_ = 0, bytes_ = 0, bytesFin_ = 0;
  std::int64_t consumidos_ = 0, inicio_ = 0, numero_ = 0, longitud_ = 0;
  bool eof_ = false, excedida_ = false;
  int numeroError_ = 0;
  std::string error_;
};

}  // namespace kestro_general
