#pragma once

// The print run's error file. Each error or note of the run is an item of five values; the file
// gets, for each item, one record of the type "ERROR" of the error-file format (F_LOG.TXT) per
// piece of its description, appended, so that the main program reads the run's serious errors
// ("GRV") back with the same format.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "relva/system/collection.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_records {
class clsProcesadorFicheros;
}
namespace relva::sys {
class TextWriter;
}

namespace kestro_printparams {

// One error item: "CORRELATIVO" (16-bit return number, 0 for the run as a whole), "CODIGO"
// (message code), "TIPO" ("GRV" serious, "MEN" note), "DESCRIPCION" and "REFERENCIA".
using DatosError = relva::sys::Collection<relva::sys::Variant>;
// The run's error items in the order they were added.
using colErrores = relva::sys::Collection<DatosError>;

// The record type of the error file and the field that holds a description piece.
inline constexpr const char* kRegistroError = "ERROR";
inline constexpr const char* kCampoDescripcion = "DESCRIPCION_ERROR";
// The type of a serious error, which stops the main program from stamping the declarants.
inline constexpr const char* kTipoGrave = "GRV";

class RELVA_EXPORT ClsGestorErrores {
 public:
  ClsGestorErrores();
  ~ClsGestorErrores();
  ClsGestorErrores(const ClsGestorErrores&) = delete;
  ClsGestorErrores& operator=(const ClsGestorErrores&) = delete;

  const std::string& strCodigoErroresEjecucion() const { return strCodigoErroresEjecucion_; }
  void strCodigoErroresEjecucion(std::string p) { strCodigoErroresEjecucion_ = std::move(p); }
  const std::string& strFicheroErrores() const { return strFicheroErrores_; }
  void strFicheroErrores(std::string p) { strFicheroErrores_ = std::move(p); }

  // Loads the error-file format (F_LOG.TXT).
  bool booInicializar(const std::string& p_strFichero);
  // Appends every item of the list in order; stops at the first that cannot be written.
  bool booGrabarListaErrores(const colErrores& p_Errores);
  // Appends a serious error ("GRV", return number 0) with the code strCodigoErroresEjecucion.
  bool booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef);
  // Appends one item: every line of it or none. An empty description still writes its record.
  // False, after a box, when the file cannot be opened or written or a record cannot be built:
  // the run's errors did not reach the file and the run has failed.
  bool booGrabarError(const DatosError& p_Errores);
  // Adds a new item made of the five values at the end of the list.
  bool booActualizarColeccionErrores(std::int16_t p_intNumeroDeclaracion, const std::string& p_strCodigo,
                                     const std::string& p_strTipo, const std::string& p_strDescripcion,
                                     const std::string& p_strReferencia, colErrores& p_colErrores);

  // The pieces of a description for fields of w characters: a rest of at most w characters is
  // the last piece; otherwise the piece ends before the last blank among the first w + 1
  // characters (the next piece starts with that blank), or after w characters when there is no
  // blank there but the first. An empty description gives one empty piece.
  static std::vector<std::string> Trozos(const std::string& p_strDescripcion, std::size_t w);

 private:
  bool booLineas(const DatosError& item, std::vector<std::string>& lineas);
  // The item's records as Windows-1252 bytes with their line ends, appended to p_strBloque, laid
  // out straight from the format's fields; false (nothing appended) when the item needs the
  // record engine (a character the code page cannot hold, a control character, a number that
  // is no number), which then composes it and says why.
  bool booLineasDirectas(const DatosError& item, std::string& p_strBloque);
  void PrepararPlantilla();
  // The record laid out field by field: start (0-based), width, numeric. Empty when the format is
  // one the direct layout does not serve: the record engine composes every record then.
  struct CampoPlantilla {
    std::size_t inicio = 0, ancho = 0;
    bool numerico = false;
  };
  std::vector<CampoPlantilla> plantilla_;
  std::size_t largoRegistro_ = 0;
  std::string strCodigoErroresEjecucion_;
  std::string strFicheroErrores_;
  std::unique_ptr<kelt_records::clsProcesadorFicheros> procesador_;
};

}  // namespace kestro_printparams
