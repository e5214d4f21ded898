#pragma once

// The diskette output of a paper run: copies the diskette submission file to the destination
// that the run's parameters name or the user chooses, whole when it fits one diskette and
// otherwise split at line ends into numbered pieces, showing the copy in the run's progress
// window. On Linux the destination ("drive") is a folder: a mounted volume or any folder; "A:"
// and "B:" are diskette drives, which this machine does not have.

#include <cstdint>
#include <string>

#include "relva_export.h"

namespace kestro_printparams {
class clsGestorMensajes;
}
namespace kestro_progress {
class clsGestorProgreso;
}

namespace kestro_output {

// A file up to this many bytes is copied whole, under the base name; a piece is closed after the
// line that brings its characters (line ends not counted) to this many. A piece of nothing but
// blanks and line ends is no diskette: it is neither counted nor written.
inline constexpr std::int64_t kTamanoDisco = 1400000;

// How a source file splits: the pieces the copy writes.
struct PlanDisco {
  std::int64_t bytes = 0;
  std::int64_t lineas = 0;
  std::int64_t piezas = 0;  // 0 for a file without a character other than blanks
};

class RELVA_EXPORT clsFicherosSalida {
 public:
  clsFicherosSalida();
  ~clsFicherosSalida();
  clsFicherosSalida(const clsFicherosSalida&) = delete;
  clsFicherosSalida& operator=(const clsFicherosSalida&) = delete;

  // The run's message table and progress window (not owned; set by the caller).
  kestro_printparams::clsGestorMensajes* m_GestorMensajes = nullptr;
  kestro_progress::clsGestorProgreso* m_GestorProgreso = nullptr;
  // The file to copy, and the base name of the destination files ("RTPA2005").
  std::string strFicheroDisco;
  std::string strFicheroSalida;
  std::int16_t intFicheroDisco = 0;
  // "C" Spanish; the new-disk question is Basque for any other value, the messages for "E".
  std::string strIdioma;
  // False after the user cancelled the drive dialog, the new-disk question or a failure box.
  bool BooAceptar = false;
  // The text of the failure whose box was answered Cancel ("" when none): the copy failed then,
  // it was not merely cancelled.
  std::string strFallo;

  // p_intTotalDiscos receives the number of diskettes: the pieces the split writes (at least 1).
  // With p_strUnidad not blank it is the destination; otherwise the drive dialog asks. True when
  // nothing failed, also when the user cancelled the dialog (BooAceptar tells).
  bool booMostrar(std::int16_t& p_intTotalDiscos, const std::string& p_strUnidad = {});

  // The destination as the copy uses it: trimmed; a single letter gets ":"; a drive letter is
  // upper-cased ("a:\\" too); "c:\\datos" names the folder /datos; a folder keeps its case and
  // loses trailing "/".
  static std::string strNormalizarUnidad(const std::string& p_strUnidad);
  // The destination file of piece n (n = 0: the single file).
  std::string strDestino(const std::string& p_strUnidad, std::int64_t n) const;
  // Reads the source through and counts its lines and pieces by the copy's rule.
  static bool booPlanificar(const std::string& p_strFichero, PlanDisco& p_Plan, std::string& p_strError);

 private:
  bool booGenerarFicheros(const std::string& unidad, std::int64_t total, std::int64_t bytes);
  bool booNuevoDisco(const std::string& unidad);
  std::string Mensaje(const std::string& codigo) const;
  void Progreso(std::int64_t n, std::int64_t total, const std::string& texto, const std::string& destino);
};

}  // namespace kestro_output
