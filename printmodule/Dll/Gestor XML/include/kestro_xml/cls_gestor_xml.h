#pragma once

// The Internet submission file: a zip archive holding one XML document with the declarations of
// one presentation, their file records, and a control section whose HASH is the keyed MD5 mark
// of the document's body.
//
// The XML layout file (F_XML.TXT, ten "|"-separated fields a line: section, element, counter,
// fixed value, object, property, processable, printable, format, length) says which elements
// each section holds and where their values come from. Values and attributes are escaped, so the
// document is well-formed whatever the data hold; it is written in Windows-1252 and says so in
// its XML declaration.
//
// Use, once per run: create the manager, set the public fields, booCargarFormato,
// AddDeclaracion once per block, booGenerarFichero once; on False read strCodigoError ("E1" too
// many blocks, "E2" archive too large; unchanged for any other failure, which has shown its box).
//
// Temporary files go to the user's temporary folder, mode 0600, and are removed on every road;
// the plain copy of the document (strQRMNET) is written with mode 0600.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace kestro_xml {

// A data collection: texts keyed "K_" followed by the counter.
using MAC = relva::sys::Collection<std::string>;
// The record texts of one block, each written as one SUBREG.
using colRegistros = relva::sys::Collection<std::string>;

// One element of a section of the layout.
class RELVA_EXPORT clsCampo_XML {
 public:
  std::string strNombre;
  std::int32_t lngContador = 0;
  std::string strVDefecto;
  std::string strObjeto;
  std::string strPropiedad;
  bool booImprimible = false;
  bool booTratable = false;
  std::string strFTO_XML;
  std::int32_t lngLongitud = 0;
};

class RELVA_EXPORT clsGestor_XML {
 public:
  clsGestor_XML();
  ~clsGestor_XML();
  clsGestor_XML(const clsGestor_XML&) = delete;
  clsGestor_XML& operator=(const clsGestor_XML&) = delete;

  // True: an element without a value is written empty without the box "Elemento no tratado:".
  bool booDesarrollo = false;
  // Most blocks (AddDeclaracion calls) one file may hold.
  std::int32_t lngMaxDeclaraciones = 100;
  // Largest allowed size of the zip archive, bytes.
  std::int32_t lngMaxTamaño = 10000;
  // Layout section written as the second block of every declaration.
  std::string strNomRegistroP = "RP";
  // "E1" or "E2" after those failures; never cleared.
  std::string strCodigoError;
  // Path of the plain copy of the document; by default QRMNET.TXT in the user's own folder
  // (relva::sys::UserStateFolder()).
  std::string strQRMNET;

  // Loads the layout file. True when the load met no error.
  bool booCargarFormato(const std::string& p_strNF);
  // Adds one block: its DECLAR element (sections "RI" and strNomRegistroP over p_Datos) goes to
  // the work file now; its record texts are kept for the DATOS part.
  void AddDeclaracion(const MAC& p_Datos, colRegistros p_colPDF, bool p_booPresentador = false);
  // Writes the archive at p_strFichero, section "R0" over p_colDatos. True when it was written
  // and kept.
  bool booGenerarFichero(const std::string& p_strFichero, const MAC& p_colDatos, bool p_booPresentador = false);

  // The loaded sections, for inspection: the elements of a section in layout order (nullptr when
  // the layout has no such section).
  const std::vector<clsCampo_XML>* Seccion(const std::string& p_strClave) const;
  std::size_t lngNumSecciones() const { return colSecciones.size(); }

  // One element line (the attribute form when the flags are given); the value escaped.
  static std::string strFormarLineaXML(const std::string& p_strNombre, const std::string& p_strValor,
                                       const bool* p_booImprimible = nullptr, const bool* p_booTratable = nullptr);

  class Salida;  // an output file opened for appending

 private:
  bool booDescomponerLinea(const std::string& p_strLinea, std::vector<std::string>& p_Campos,
                           const std::string& p_strSeparador, std::int16_t p_intCampos);
  void AgregarElemento(std::vector<clsCampo_XML>& p_Seccion, const std::vector<std::string>& p_Campos);
  bool booGenerarSeccion(const std::string& p_strClave, const MAC* p_Datos, std::vector<std::string>& p_Lineas,
                         bool p_booSinAtributos, const std::string& p_strHash);
  // p_lngPosHash, when given, receives the offset in the file of p_strHash's first byte.
  void EscribirSeccion(const std::string& p_strClave, Salida& p_Fichero, const MAC* p_Datos, bool p_booSinAtributos,
                       const std::string& p_strHash = {}, std::int64_t* p_lngPosHash = nullptr);
  bool booValorPorContador(const MAC* p_Datos, std::int32_t p_lngContador, std::string& p_strValor) const;
  // The DECLAR elements of the work file, as they stand, into the document.
  bool booCopiarDeclaraciones(Salida& p_Fichero);
  // Makes the finished document the plain copy (strQRMNET); the path is cleared once it is.
  void GuardarCopia(std::string& p_strDocumento);
  void BorrarTemporal(std::string& p_strRuta);

  // Sections in layout order; their keys compare exactly ("rp" is not "RP").
  std::vector<std::pair<std::string, std::vector<clsCampo_XML>>> colSecciones;
  std::map<std::string, std::size_t> m_indiceSecciones;
  std::vector<colRegistros> colDeclaracionesPDF;
  std::string strFicDeclaraciones;
  // The work file of declarations, open from the first block to the file's generation.
  std::unique_ptr<Salida> m_Declaraciones;
  // A line or block that could not be written: the document would be incomplete.
  bool m_booIncompleto = false;
};

}  // namespace kestro_xml
