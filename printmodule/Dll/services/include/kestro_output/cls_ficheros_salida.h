#pragma once

// The diskette output of a paper run: copies the diskette submission file to the destination
// that the run's parameters name or the user chooses, whole when it fits one diskette and
// otherwise split at line ends into numbered pieces, showing the copy in the run's progress
// window. On Linux the destination ("drive") is a folder: a mounted volume or any folder; "A:"
// and "B:" are diskette drives, which this machine does not have.
//
// The pieces are written whole into the destination but take their names only when the run
// publishes them (booPublicar), once every other output of the run has been made; until then
// they have no name (or a hidden one, on a file system that needs one), and a run that fails,
// is released or is killed leaves the files of those names as they were.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "relva_export.h"

namespace kestro_printparams {
class clsGestorMensajes;
}
namespace kestro_progress {
class clsGestorProgreso;
}
namespace relva::sys {
class ReplacementFile;
struct Result;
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
  // nothing failed, also when the user cancelled the dialog (BooAceptar tells). The pieces are
  // then written but not yet named; hidden files of an earlier copy to that destination that
  // was killed are removed first.
  bool booMostrar(std::int16_t& p_intTotalDiscos, const std::string& p_strUnidad = {});
  // Puts the pieces written in place under their names, all of them or none (a failure shows its
  // box and leaves strFallo), and removes the pieces of that name that an earlier copy wrote and
  // this one did not, so that the destination holds one whole set. True when there was nothing
  // to name.
  bool booPublicar();
  // Drops the pieces written and not named; the files of those names stay as they were. Done
  // also on release.
  void Descartar();

  // The destination as the copy uses it: trimmed; a single letter gets ":"; a drive letter is
  // upper-cased ("a:\\" too); "c:\\datos" names the folder /datos; a folder keeps its case and
  // loses trailing "/".
  static std::string strNormalizarUnidad(const std::string& p_strUnidad);
  // The destination file of piece n (n = 0: the single file).
  std::string strDestino(const std::string& p_strUnidad, std::int64_t n) const;
  // Reads the source through and counts its lines and pieces by the copy's rule.
  static bool booPlanificar(const std::string& p_strFichero, PlanDisco& p_Plan, std::string& p_strError);

 private:
  struct Pieza {
    std::string destino;
    std::unique_ptr<relva::sys::ReplacementFile> fichero;
  };

  bool booGenerarFicheros(const std::string& unidad, std::int64_t total, std::int64_t bytes);
  // Runs the step until it succeeds, asking Retry or Cancel after each failure; Cancel leaves
  // BooAceptar False and strFallo set.
  bool booReintentar(const std::string& unidad, const std::function<relva::sys::Result()>& hacer);
  // Whether a name is one of this copy's pieces (the base name, or it and three digits).
  bool booEsPieza(std::string_view nombre) const;
  bool booNuevoDisco(const std::string& unidad);
  std::string Mensaje(const std::string& codigo) const;
  void Progreso(std::int64_t n, std::int64_t total, const std::string& texto, const std::string& destino);

  std::string m_strUnidad;
  std::vector<Pieza> m_Piezas;
};

}  // namespace kestro_output
