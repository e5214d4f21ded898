#pragma once

// General helpers: text and number alignment, rounding, splitting and replacing texts, keyed
// collection helpers, and the platform services (folders, machine name, INI files, code pages,
// a wait, whether a started program runs). All members are static; the class holds no state.
// Folders use "/" as the separator and keep their case.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/collection.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT General {
 public:
  // Suspends the thread (no window events are handled meanwhile).
  static void Parar(std::int32_t p_lngMilliseconds);
  // The temporary folder, with its trailing "/".
  static std::string strGetTempPath();
  // No value for a blank name; otherwise the name (this platform has no short names).
  static std::optional<std::string> strGetShortFileName(const std::string& p_strFileName);
  // Empty or blanks only (a tab is content).
  static bool booStrVacio(std::string_view p_strString);
  // Trimmed, ending in exactly one "/"; a blank path gives "/".
  static std::string strAddBS(std::string_view p_strPath);
  // Right-aligned digits with a leading "+"/"-" kept in front; too long keeps the last ones.
  static std::string strAlinNumeroDer(std::string_view p_strNumero, std::int16_t p_intLong,
                                      std::string_view p_strCarRelleno = "0");
  // Left-aligned digits; too long keeps the first ones.
  static std::string strAlinNumeroIzq(std::string_view p_strNumero, std::int16_t p_intLong,
                                      std::string_view p_strCarRelleno = "0");
  static std::string strAlinCadenaIzq(std::string_view p_strCadena, std::int16_t p_longitud,
                                      std::string_view p_strCarRelleno = " ");
  static std::string strAlinCadenaCen(std::string_view p_strCadena, std::int16_t p_longitud,
                                      std::string_view p_strCarRelleno = " ");
  static std::string strAlinCadenaDer(std::string_view p_strCadena, std::int16_t p_longitud,
                                      std::string_view p_strCarRelleno = " ");
  static double dblMax(double p_dblNumero1, double p_dblNumero2);
  static double dblMin(double p_dblNumero1, double p_dblNumero2);
  // Halves go up, towards positive infinity: -2.5 gives -2. A negative count of decimals
  // rounds to tens, hundreds...
  static double dblRound(double p_dblNumero, std::int16_t p_intDecimales = 0);
  // Never above the number: -2.57 with one decimal gives -2.6.
  static double dblTruncar(double p_dblNumero, std::int16_t p_intDecimales = 0);
  // dblRound in currency arithmetic; 0 when the factor or a product leaves the currency range.
  static relva::sys::Currency curRound(relva::sys::Currency p_curNumero, std::int16_t p_intDecimales = 0);
  // A file or folder of that name exists (the name is not trimmed).
  static bool booExisteFile(const std::string& p_strFile);

  // INI files. A file name without a folder is taken in the Windows folder, as the profile
  // functions do. Values come back whole.
  // The key names of a section into p_strEntradas (as intTrocear fills it); their count.
  static std::int16_t INI_intLeerSeccion(const std::string& p_strFichero, std::string_view p_strSeccion,
                                         std::vector<std::string>& p_strEntradas);
  static std::string INI_strLeerString(const std::string& p_strFichero, std::string_view p_strSeccion,
                                       std::string_view p_strEntrada, std::string_view p_strDefecto);
  // Non-zero on success.
  static std::int16_t INI_intEscribirString(const std::string& p_strFichero, std::string_view p_strSeccion,
                                            std::string_view p_strEntrada, std::string_view p_strValor);

  // Splits at the separator (not empty): consecutive separators give empty parts, a final one
  // no empty last part. p_strDestino holds parts 1..n at indexes 0..n-1; for an empty line it
  // holds one empty text and the count is 0.
  static std::int16_t intTrocear(std::string_view p_strLinea, std::string_view p_strSeparador,
                                 std::vector<std::string>& p_strDestino);
  // The Windows folder and the system folder, without a trailing "/".
  static std::string strGetWindowsDirectory();
  static std::string strGetSystemDirectory();

  // Empties the collection and releases it; the count removed (0 for no collection).
  template <class T>
  static std::int32_t lngBorrarColeccion(std::unique_ptr<relva::sys::Collection<T>>& p_col) {
    std::int32_t n = lngClearColeccion(p_col.get());
    p_col.reset();
    return n;
  }
  // Empties the collection; the count removed (0 for no collection).
  template <class T>
  static std::int32_t lngClearColeccion(relva::sys::Collection<T>* p_col) {
    if (!p_col) return 0;
    std::int32_t n = static_cast<std::int32_t>(p_col->Count());
    p_col->Clear();
    return n;
  }

  // OEM (code page 850) and ANSI (Windows-1252) conversions of a text that came through the
  // other code page; the text unchanged when a character cannot pass.
  static std::string strOemToAnsi(std::string_view p_strOEM);
  static std::string strAnsiToOem(std::string_view p_strANSI);
  static std::string strGetComputerName();
  // Whether a program this process started (by its process id) still runs; this platform has
  // no window handles to look for, so a running, non-zombie process stands for its window and
  // the "handle" is the process id (0 when it does not run).
  static bool booIsAppRunning(std::int32_t p_hInstanceShell);
  static std::int32_t lngGetWinHandle(std::int32_t p_hInstanceShell);

  // Replaces p_intVeces occurrences (all while found for a negative count), the search going on
  // at the inserted text. An empty text or searched text, or a count of 0, changes nothing.
  static std::string strSustituirString(std::string_view p_strDonde, std::string_view p_strOrigen,
                                        std::string_view p_strDestino, bool p_booCaseSensitive = true,
                                        std::int16_t p_intVeces = 1);
  static bool booBetween(std::int16_t p_intValor, std::int16_t p_intInicio, std::int16_t p_intFinal);
  // Whether the collection holds an item under the key (case ignored); leaves it unchanged.
  template <class T>
  static bool booExisteClave(const relva::sys::Collection<T>& p_col, std::string_view p_strClave) {
    return p_col.Exists(p_strClave);
  }
  // Splits at a one-character separator into p_Partes (emptied first); tabs, line ends, NUL and
  // escape count as blanks; parts are trimmed. Empty parts are added only when asked and never
  // as keys. A part that cannot be added (a repeated key) shows a box and makes the result
  // False; it is dropped and the splitting goes on.
  static bool booDescomponerCadena(std::string_view p_strCadena, relva::sys::Collection<std::string>& p_Partes,
                                   std::string_view p_strSeparador, bool p_booAgregarPartesVacias,
                                   bool p_booUtilizarValorComoClave);
};

}  // namespace kestro_general
