#pragma once

// The printout of a whole submission file and the cells of its lines: one line per record, each
// field in a column as wide as its print width and shown by its display type (the viewer
// attributes of the record-format definition), with a header block before the records whenever
// the record format changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kelt_records/datos.h"
#include "relva_export.h"

namespace kelt_viewer {

class clsVisor;

// The display types, in the order a field's attribute pieces are matched against them.
inline constexpr const char* kTiposVisor[] = {"IMPORTE", "NUMERO", "CODIGO_DER", "CODIGO_IZQ",
                                              "NUMERO_CERO", "FILLER", "OCULTO"};

// The attribute pieces (split at ",", trimmed, at most 10).
RELVA_EXPORT std::vector<std::string> PiezasAtributos(const std::string& p_strAtributos);

// A field's print width: its length, or for an amount ("IMPORTE" anywhere in the attributes) its
// length + length / 3 + 1 (room for the thousands marks and the decimal comma).
RELVA_EXPORT std::int32_t lngLongitudCampo(const std::string& p_strTipo, std::int32_t p_lngLongitud);

// The cell of a field in a record line, from its attributes, length and value text.
RELVA_EXPORT std::string strCeldaRegistro(const std::string& p_strAtributos, std::int32_t p_lngLongitud,
                                          const std::string& p_strValor);

// The cell of a field in a header line, from its attributes, length and description.
RELVA_EXPORT std::string strFormateoValor(const std::string& p_strAtributos, std::int32_t p_lngLongitud,
                                          const std::string& p_strDescripcion);

// A print line from the field descriptions of the format (ObtenerDatosFormato) and, for a record
// line, the record's field values (booFTO_CamposValoresCOL); without values, the header line.
// Each cell is followed by one blank.
RELVA_EXPORT std::string strComponerRegistro(const kelt_records::colDatos& p_Descripciones,
                                             const kelt_records::colDatos* p_Valores);

// The lines of the printout of a file, in order, each handed to `p_Imprimir` (which answers
// false to stop): an empty bold line at size 7, the header line and its underline (bold) before
// the records whenever the format changes, and each record's line; a line the tree shows as it
// stands (unknown type, wrong length) is printed with the same text. False (after a box titled
// "Click Boton") when the file cannot be read or a record cannot be split; the lines handed on
// before stay.
struct LineaImpresa {
  std::string texto;
  bool negrita = false;
  std::int32_t tamano = 7;
};
RELVA_EXPORT bool booRecorrerImpresion(clsVisor& p_objVisor, const std::string& p_strFichero, bool p_booInternet,
                                       const std::function<bool(const LineaImpresa&)>& p_Imprimir);

// Prints the whole file (the document of an Internet file) on the current printer, in landscape,
// as a job named `p_strTrabajo`. False when printing failed or stopped (shown in a box).
RELVA_EXPORT bool booImprimirFichero(clsVisor& p_objVisor, const std::string& p_strFichero, bool p_booInternet,
                                     const std::string& p_strTrabajo);

}  // namespace kelt_viewer
