#pragma once

// The rules of form 180 over the object records of the records read: required data, exercise,
// NIFs and names of presenter, declarant and recipients, the return-kind marks, the recipients'
// amounts, and the conversion of the declarant's amounts from hundredths to units. Every breach
// becomes a serious ("GRV") error item of the run's list; a rule answers True when it found none.

#include <cstdint>
#include <string>
#include <string_view>

#include "kelt_objects/tipos.h"
#include "kestro_printparams/cls_gestor_errores.h"

namespace kelt_objects {
class clsgestorObjetos;
}
namespace kestro_general {
class clsValNIF;
}

namespace mirkan {

class clsPresentacion;
using kelt_objects::colObjetos;
using kelt_objects::Currency;
using kelt_objects::ValoresObjeto;
using kestro_printparams::colErrores;

class clsValidaciones180 {
 public:
  // The submission (not owned): the source of the run's managers.
  clsPresentacion* objPresentacion = nullptr;
  // The return under check (0 before any) and its reference, written into every error item.
  std::int16_t intNumeroDeclaracionProceso = 0;
  std::string strReferencia;
  // "  NIF: " and the recipient's NIF: the detail of the recipient rules.
  std::string strNifPerceptor;

  // ---- every kind of record
  bool booValidarDatosObligatorios(const kelt_objects::clsgestorObjetos& p_GestorObjetos, const ValoresObjeto& p_Objeto,
                                   colErrores& p_Errores, const std::string& p_strObjeto,
                                   const std::string& p_strReferenciaDeclaracion, const std::string& p_strTipoReg);
  bool booValidarEjercicio(std::int16_t p_intEjercicio, const colObjetos& p_colDatos, colErrores& p_colErrores,
                           const std::string& p_strObjeto, const std::string& p_strTipoReg);

  // ---- recipients
  bool booValidarDatosPerceptor(const colObjetos& p_Declaracion, colErrores& p_Errores, const std::string& p_strTipoReg);
  bool booValidarImportes(colObjetos& p_Declaracion, colErrores& p_Errores, Currency& p_curBaseRIC);
  bool booValidarModalidad(const colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarBaseRetenciones(const colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarPorcRetencion(const colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarRetencEIngr(const colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarEjDevengo(colObjetos& p_Declaracion, colErrores& p_Errores);

  // ---- declarant, return, presenter
  bool booValidarDatosDeclarante(const colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarDatosDeclaracion(const colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarImportesDeclarante(colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarDatosAuxiliares(colObjetos& p_Declaracion, colErrores& p_Errores);
  bool booValidarDatosPresentador(const colObjetos& p_Declaracion, colErrores& p_Errores);
  // Address completeness of a declarant; no rule calls it.
  bool booValidarDomicilio(const ValoresObjeto& p_Objeto, colErrores& p_Errores);

  // Words of a text: runs of characters other than blank and comma.
  static std::int16_t intObtenerNumeroPalabras(const std::string& p_strTexto);
  // Amounts of whole hundredths to units, exactly.
  static Currency curCentesimas(Currency p_curValor);
  // Whether a sign text makes an amount negative: its upper case is "N", untrimmed.
  static bool booSignoNegativo(std::string_view p_strSigno) {
    return p_strSigno.size() == 1 && (p_strSigno[0] == 'N' || p_strSigno[0] == 'n');
  }

 private:
  bool booValidarNIF(kestro_general::clsValNIF& p_Validador, colErrores& p_Errores, std::int16_t p_intTipo);
  // The name rule: applies when the validator holds a natural person's number.
  void ReglaNombre(kestro_general::clsValNIF& p_Validador, const std::string& p_strNombre, colErrores& p_Errores,
                   bool& p_booOk);
  void AnadirError(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strPropiedad,
                   colErrores& p_Errores, const std::string& p_strObjeto);
  // One serious error: the message of the code followed at once by the detail.
  void Error(const std::string& p_strCodigo, const std::string& p_strDetalle, const std::string& p_strReferencia,
             colErrores& p_Errores);
  const kelt_objects::clsgestorObjetos& Gestor() const;
  std::string Idioma() const;
  // The dictionary took the recipient's three amounts as amounts once: it takes them again.
  bool m_booImportesAdmitidos = false;
};

}  // namespace mirkan
