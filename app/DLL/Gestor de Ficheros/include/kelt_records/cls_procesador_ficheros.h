#pragma once

// The record processor: loads the record formats of a "|"-separated definition file and works
// on fixed-width records through them (identify, split into data, build from data, read and
// write one field, verify and correct), edits and saves formats, and prints them.
//
// Data models: "MAC" (texts keyed "K_" + counter), "MAO" (per object a collection of texts
// keyed by property; a table adds unkeyed row collections), "MAP" (a list of {"OBJETO",
// "PROPIEDAD", "VALOR"}), "COL" (texts in the order of the format's items, a table adding one
// collection per row), "VAC" (no data). Values travel as field texts; building a record turns
// each into its file text. A value that its field cannot take is reported and the record is not
// built (empty text); a field assignment with such a value answers False and leaves the record
// as it was.
//
// Every failure is shown in a message box where it happens; the caller sees False, 0 or "".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kelt_records/datos.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_records {

class clsFPFichero;

class RELVA_EXPORT clsProcesadorFicheros {
 public:
  clsProcesadorFicheros();
  ~clsProcesadorFicheros();
  clsProcesadorFicheros(const clsProcesadorFicheros&) = delete;
  clsProcesadorFicheros& operator=(const clsProcesadorFicheros&) = delete;

  // ---- formats and the definition file
  const std::string& strSeparador() const;
  void strSeparador(const std::string& p_strSeparador);
  bool booFormatos_Cargar(const std::string& p_strFichero);
  bool booFSP_COL(const std::string& p_strRegistro, colDatos& p_Datos, const std::string& p_strSeparador,
                  std::int16_t p_intCampos) const;
  bool booDescomponerRegistro(const std::string& p_strRegistro, colDatos& p_Datos, const std::string& p_strSeparador,
                              std::int16_t p_intCampos) const;
  // The name of the format at a 1-based position; "" when there is none.
  std::string strNombreFormato(std::int16_t p_intFormato) const;
  std::int32_t lngNumFormatos() const;
  std::int32_t lngLongitudFormato(const std::string& p_strFormato) const;  // record length; 0 when unknown
  std::int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                const std::string& p_strCampo) const;
  std::int32_t lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) const;
  std::int32_t lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) const;
  // Appends one collection of 13 items per field (a table: per row and field): format, ordinal
  // from 1, start, end, declared length, type, default, name, description, obligatory,
  // type-defining, declared length, viewer attributes.
  void ObtenerDatosFormato(const std::string& p_strFormato, colDatos& p_Datos) const;
  bool booValidarCampo(const colDatos& p_Datos, colDatos& p_Errores, const std::string& p_strCampo) const;

  // ---- records and data
  std::string strFormato(const std::string& p_strReg) const;
  bool booFTO_COL(const std::string& p_strRegistro, colDatos& p_Datos) const;
  bool booDescomponerRegistroDatos(const std::string& p_strRegistro, colDatos& p_Datos) const;
  bool booFTO_MAO(const std::string& p_strRegistro, colDatos& p_Datos, std::string& p_strFormato) const;
  bool booFTO_MAC(const std::string& p_strRegistro, colDatos& p_Datos, std::string& p_strFormato) const;
  bool booFTO_MAP(const std::string& p_strRegistro, colDatos& p_Datos) const;
  bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, colDatos& p_Datos,
                               const std::string& p_strFormato = {}) const;
  std::string strMAC_FTO(const std::string& p_strTipo, const colDatos& p_Datos) const;
  std::string strMAO_FTO(const std::string& p_strTipo, const colDatos& p_Datos) const;
  std::string strCOL_FTO(const std::string& p_strTipo, const colDatos& p_Datos) const;
  std::string strMAVAC_FTO(const std::string& p_strTipo) const;
  std::string strGenerarRegistro(const std::string& p_strRegistro, const colDatos& p_Datos) const;
  std::string strGenerarRegistroValDefecto(const std::string& p_strTipo) const;

  // The same over the shapes of the object dictionary: a file image of texts keyed "K_" +
  // counter, and an object set (per object name a collection of values keyed by property).
  // Values of an object set that are not texts are written as the file expects them: whole
  // numbers in digits, amounts with "." and their decimals, flags "S" or "N", Empty and Null as
  // nothing. Splitting into an object set leaves tables out and fills texts.
  using Textos = relva::sys::Collection<std::string>;
  using ConjuntoObjetos = relva::sys::Collection<relva::sys::Collection<relva::sys::Variant>>;
  std::string strMAC_FTO(const std::string& p_strTipo, const Textos& p_Datos) const;
  std::string strGenerarRegistro(const std::string& p_strRegistro, const Textos& p_Datos) const;
  bool booFTO_MAC(const std::string& p_strRegistro, Textos& p_Datos, std::string& p_strFormato) const;
  std::string strMAO_FTO(const std::string& p_strTipo, const ConjuntoObjetos& p_Datos) const;
  bool booFTO_MAO(const std::string& p_strRegistro, ConjuntoObjetos& p_Datos, std::string& p_strFormato) const;

  // ---- one field
  std::string strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                  const std::string& p_strTabla = {}, std::int16_t p_intNumFila = 0,
                                  const std::string& p_strFormato = {}) const;
  // The same field as a view into p_strRegistro, valid while that text lives unchanged.
  std::string_view strFTO_ExtraerCampoVista(const std::string& p_strRegistro, const std::string& p_strNombre,
                                            const std::string& p_strTabla = {}, std::int16_t p_intNumFila = 0,
                                            const std::string& p_strFormato = {}) const;
  std::int32_t lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                   const std::string& p_strTabla = {}, std::int16_t p_intNumFila = 0) const;
  bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                           const std::string& p_strTabla = {}, std::int16_t p_intNumFila = 0) const;
  relva::sys::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                           const std::string& p_strTabla = {}, std::int16_t p_intNumFila = 0,
                                           bool p_booImporte = false) const;
  relva::sys::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                  const std::string& p_strTabla = {},
                                                  std::int16_t p_intNumFila = 0) const;
  bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                           const std::string& p_strNombreCampo, const std::string& p_strTabla = {},
                           std::int16_t p_intNumFila = 0, const std::string& p_strFormato = {}) const;

  // ---- verification and correction (p_Errores is appended to)
  bool booFTO_Validar_Extendida(const std::string& p_strRegistro, colTextos& p_Errores,
                                std::string& p_strFormato) const;
  bool booFTO_Validar(const std::string& p_strRegistro, colTextos& p_Errores) const;
  bool booVerificarRegistro(const std::string& p_strRegistro, colTextos& p_Errores) const;
  bool booVerificarRegistro_Extendida(const std::string& p_strRegistro, colTextos& p_Errores,
                                      std::string& p_strFormato) const;
  bool booFTO_VerificarRegistro(const std::string& p_strRegistro, colTextos& p_Errores,
                                const std::string& p_strFormato) const;
  // The record with every wrongly shaped field at its default; each correction of a field with a
  // counter appended to p_colModificaciones as {"ERROR_DESCRIPCION", "CAMPO_DESCRIPCION",
  // "CAMPO_VALOR"}. The record itself when nothing was corrected; "" on a failure.
  std::string strCorregirErroresFormato(const std::string& p_strRegistro, const std::string& p_strFormato,
                                        colDatos& p_colModificaciones) const;

  // ---- value texts
  std::string strCUR_FIC(relva::sys::Currency p_curValor, std::int16_t p_intDecimal,
                         const std::string& p_strSeparadorDecimales, bool p_booConsigno = false) const;
  std::string strLNG_FIC(std::int32_t p_lngValor) const;
  std::string strBOO_FIC_SN(bool p_booValor) const;
  std::string strBOO_FIC_X(bool p_booValor) const;

  // ---- editing and saving
  bool booAgregarFormato(const std::string& p_strFormato);
  bool booBorrarFormato(const std::string& p_strFormato);
  bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
  bool booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo, const colDatos& p_Datos,
                    bool p_booBorrar);
  void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);
  void ColeccionFormato(colDatos& p_Datos) const;
  bool booGridCampos_Formato(const std::string& p_strFormato, colTextos& p_Lista) const;
  void ResumenFormatos(colTextos& p_Lista) const;
  void ListaTiposDeCampo(colDatos& p_Col) const;
  bool booFormat_Con_Sin_Tabla(colDatos& p_Datos) const;
  bool booLstbox_Maestro_For(const std::string& p_strFor, colDatos& p_Maestro, colTextos& p_colList) const;
  bool booTratarFicheroFor(const std::string& p_strFichero);
  bool booFicheroFor_Guardar(const std::string& p_strFichero) const;
  bool booFicheroFor_GuardarCambios() const;
  bool booFormatos_Guardar(const std::string& p_strFichero) const;
  bool booGenerarFichero(const std::string& p_strFichero, const colTextos& p_Datos) const;
  bool booCOL_FTX(const std::string& p_strFichero, const colTextos& p_Datos, bool p_booSinSaltoL = false) const;

  // ---- printouts and data-file treatment
  bool booFormato_A_Impresora(const std::string& p_strFormato) const;
  bool booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero) const;
  bool booGenerarImpreso(const colTextos& p_Datos, bool p_booFinalizarImpreso) const;
  bool booCOL_IMP(const colTextos& p_Datos, bool p_booFinalizarImpreso) const;
  void TratarFicheroDatos(const std::string& p_strFichero, colDatos& p_Contenedor) const;

  struct Impl;

 private:
  friend class clsFPFichero;
  std::unique_ptr<Impl> impl_;
};

// The state machine of the data-file treatment over the record types "INI", "DEC" and "FIR".
RELVA_EXPORT bool booCambioEstado(const std::string& p_strTipo, std::string& p_strEstado);

}  // namespace kelt_records
