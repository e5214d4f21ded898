#pragma once

// Record formats kept in an INI file ("Fichero con Formato Personalizado"): a file type holds
// formats (sections Formato01..), a format holds fields (sections Formato01_Campo01..). Fields
// are texts ("TXT") or whole numbers ("NUM") at fixed columns.

#include <cstdint>
#include <memory>
#include <string>

#include "kelt_records/datos.h"
#include "relva_export.h"

namespace kelt_records {

class clsProcesadorFicheros;

class RELVA_EXPORT clsFPCampo {
 public:
  std::string strNombre;
  std::string strDescripcionCAS;
  std::string strDescripcionEUS = "@";
  std::string strTipo = "TXT";
  std::int32_t lngPosicionInicial = 0;
  std::int32_t lnglongitud = 0;
  std::int32_t lngLongitudMaxima = -1;
  std::string strValorDefecto;
  std::string strTag;
  bool booImportable = false;
  bool booModificable = true;
  bool booObligatorio = false;
  bool booClave = false;
  std::int32_t lngContador = 0;
  std::int32_t lngNumero = 0;
  std::int32_t lngPosicionFinal() const;

  bool booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato, std::int32_t p_lngNumero) const;
  bool booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI, std::int32_t p_lngNumero);
  std::string strExtraerValor(const std::string& p_strRegistro) const;
  std::string strValorClave(const std::string& p_strValor) const;
  bool booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const;
  // The text this field puts in a generated record, from values keyed by field name. A number
  // that is not all digits, or that does not fit the width, is refused: "" and `rechazado`.
  std::string strObtenerValorSalida(const colDatos& p_colValores, bool* rechazado = nullptr) const;
  void ObtenerDatosCampo(colDatos& p_colValores) const;

  static std::string strClaveCampoINI(const std::string& p_strClaveFormato, std::int32_t p_lngNumero);
};

class RELVA_EXPORT clsFPFormato {
 public:
  using Campos = relva::sys::Collection<std::shared_ptr<clsFPCampo>>;

  std::string strNombre;
  std::string strDescripcionCAS;
  std::string strDescripcionEUS;
  std::int32_t lngNumero = 0;
  Campos colCampos;
  std::string strClaveFormatoINI() const;
  std::int32_t lnglongitud() const { return longitud_; }

  bool booGuardar(const std::string& p_strFichero, std::int32_t p_lngNumero);
  bool booGuardarCampo(const std::string& p_strFichero, const clsFPCampo& p_objCampo) const;
  bool booCargar(const std::string& p_strFichero, std::int32_t p_lngNumero);
  void ObtenerValores(const std::string& p_strRegistro, colDatos& p_colValores,
                      bool p_booRecuperarNoImportables = false, bool p_booRecuperarConNombre = false) const;
  bool booIdentificarRegistro(const std::string& p_strRegistro) const;
  void GenerarDatosCalculados();
  bool booValidar(const colDatos& p_colDatos, colTextos& p_colErrores, bool p_booValidarCamposNoImportables = false,
                  bool p_booValidarCamposObligatorios = true) const;
  void ObtenerDatosFormato(colDatos& p_colDatos) const;

 private:
  std::vector<std::shared_ptr<clsFPCampo>> clave_;
  std::int32_t longitud_ = 0;
};

class RELVA_EXPORT clsFPFichero {
 public:
  using Formatos = relva::sys::Collection<std::shared_ptr<clsFPFormato>>;

  std::string strDescripcionCAS;
  std::string strDescripcionEUS;
  Formatos colFormatos;
  const std::string& strFichero() const { return fichero_; }

  bool booCargar(const std::string& p_strFichero);
  bool booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo);
  bool booModificarCampo(const std::string& p_strFormato, std::shared_ptr<clsFPCampo> p_objCampo);
  bool booGuardar(const std::string& p_strFichero);
  bool booFTO_MAC(const std::string& p_strRegistro, colDatos& p_colValores, std::string& p_strFormato,
                  bool p_booValidar = false, bool p_booRecuperarValoresNoImportables = false,
                  colTextos* p_colErrores = nullptr);
  bool booRecuperarValoresRegistro(const std::string& p_strRegistro, colDatos& p_colValores,
                                   std::string& p_strFormato, bool p_booValidar = false,
                                   bool p_booRecuperarValoresNoImportables = false,
                                   colTextos* p_colErrores = nullptr, bool p_booPorContador = false);
  // Converts formats of a record processor (all, last to first, or the names or 1-based
  // positions given) into INI-defined formats.
  bool booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros, const colDatos* p_colFormatos = nullptr);
  std::string strGenerarRegistro(const std::string& p_strFormato, const colDatos& p_colValores);
  void GenerarDatosCalculados();
  void ObtenerDatosFormato(const std::string& p_strFormato, colDatos& p_colDatos) const;

 private:
  std::string fichero_;
};

}  // namespace kelt_records
