#pragma once

// The checks that the three documents apply to their own record (objects CONTESTACION,
// RECTIFICACION, RECURSO), and the order in which a document runs them for one screen or for the
// whole document. A rule that fails appends one error item to the caller's list and answers
// False; it shows nothing itself but its unexpected failures.
//
// Error items (principal.h, colError): COD, OBJ, CMP1 (the property at fault or ""), CMP2 (""),
// TIP. Codes: GRV 1 a mandatory value is missing; GRV 2 a NIF is not valid; GRV 3 the bank
// account is not valid; GRV 4 not exactly one kind of appealed act is marked; GRV 5 a guarantee
// kind is marked and the amount is not above zero; GRV 6 the representative's NIF is the
// taxpayer's; AVI 1 neither allegations nor documentation were written.

#include <string>

#include "dovanic/principal.h"

namespace relva::forms {
class Form;
}

namespace dovanic {

struct Familia;

class clsValidaciones {
 public:
  // The mandatory properties of the object that are empty: those whose tag is the screen
  // p_strForm (trimmed, case ignored), or all of them when the screen is blank. Only the first
  // in dictionary order is reported (GRV 1), its name in p_strProp.
  bool booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp, const std::string& p_strForm,
                             const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);
  // The one property p_strProp, whatever its tag (GRV 1).
  bool booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                           const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);
  // The taxpayer's (appellant's) NIF, or the representative's when one is given (GRV 2). An
  // empty taxpayer NIF is never valid.
  bool booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp, const ValoresObjeto& p_colDatos,
                       ListaErrores& p_colErrores, bool p_booContribuyente);
  // The appellant's bank account, unless it is all blank or zero (GRV 3 on RECU_REC_NUMCTA).
  bool booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                   const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);
  // Allegations or documentation written (AVI 1): a text of only blanks and line breaks, which
  // prints nothing, counts as not written.
  bool booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp, const ValoresObjeto& p_colDatos,
                          ListaErrores& p_colErrores);
  // Without a NIF no other representative datum but the staircase and the door may be filled
  // (GRV 1 on the NIF); with one it differs from the taxpayer's (GRV 6) and the name, street,
  // postal code, municipality and province are filled (GRV 1 on the first missing one).
  bool booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                      const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);
  // Exactly one of the seven kinds of appealed act marked, "S" or, once prepared for printing,
  // "X" (GRV 4, no property; p_strProp RECU_LIQ_ING_DEV).
  bool booActoRecurrido(std::string& p_strProp, const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);
  // A marked guarantee kind needs an amount above zero (GRV 5 on RECU_IMP_GARAN).
  bool booGarantia(std::string& p_strProp, const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);

 private:
  void AnadirError(std::int32_t p_lngCodigo, const std::string& p_strObjeto, const std::string& p_strTipo,
                   ListaErrores& p_colErrores, const std::string& p_strPropiedad1 = {},
                   const std::string& p_strPropiedad2 = {});
  bool booCampoRepresentante(const std::string& p_strPropiedad, const std::string& p_strObjeto,
                             const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores);
  bool booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                  const ValoresObjeto& p_colDatos);
};

// A document's validation: the rules of its kind for the screen p_strPantalla (the persons
// screen, F_IDENTIFICACION, F_SOL_SUSPENSION, a header screen), or for the whole document when
// the screen is blank, in the documents' order; the first failing rule is shown in a box titled
// with the document's name in the language, and the control of the property at fault gets the
// focus in p_frm (none for the appealed act, nor without a window). The blank-texts warning of
// the whole document asks Yes/No: Yes passes. True when the record passed.
bool booValidarDocumento(const Familia& p_Familia, const ValoresObjeto& p_colDatos, const std::string& p_strIdioma,
                         relva::forms::Form* p_frm, const std::string& p_strPantalla);

}  // namespace dovanic
