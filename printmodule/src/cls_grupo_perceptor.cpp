/*
 * Validates the recipients' records one at a time and keeps the count and the sums that
 * clsDeclaracion::booValidarDeclaracion later compares with the declarant's totals. booValidar
 * prepares the shared rules object; then the record is split, turned into typed values, checked
 * and accumulated. The split, the value set and the plan are kept between records to avoid
 * rebuilding them, so they describe the last record only.
 */
#include "mirkan/cls_grupo_perceptor.h"

#include <exception>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_validaciones180.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/principal.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Currency;

namespace {
constexpr const char* kGrave = "GRV";
}

// Adds the recipient's NIF to the message, because the list would otherwise not tell which of many
// recipients it concerns. It uses the reference stored by booValidar, which therefore has to run
// first.
void clsGrupoPerceptor::Error(const std::string& codigo, const std::string& nif, colErrores& errores) {
  clsDeclaracion& d = *objDeclaracion;
  clsPresentacion& p = *d.objPresentacion;
  std::string texto = strTextoMensaje(*p.clsGestorMensajes, codigo, kGrave, p.strIdioma()) + "  NIF: " + nif;
  p.clsGestorErrores->booActualizarColeccionErrores(d.intNumeroDeclaracion, codigo, kGrave, texto, m_strReferencia,
                                                    errores);
}

bool clsGrupoPerceptor::booValidar(const std::string& registro, colErrores& errores) {
  try {
    clsValidaciones180& reglas = *objDeclaracion->objPresentacion->objValidaciones180;
    // The declarant's reference and NIF are read at the first recipient and then reused, so the
    // declarant must be fully loaded by then; later changes to it are not seen.
    if (!m_booDeclaracionLeida) {
      m_booDeclaracionLeida = true;
      m_strReferencia = objDeclaracion->strReferencia();
      m_strNIFDeclarante = objDeclaracion->strNIFDeclarante();
    }
    // Set again for each record because the rules object belongs to the presentation, and
    // clsDeclarante writes its own reference into it.
    reglas.intNumeroDeclaracionProceso = objDeclaracion->intNumeroDeclaracion;
    reglas.strReferencia = m_strReferencia;
    return booValidarRegistroPerceptor(registro, errores);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Registro de Perceptor");
    return false;
  }
}

bool clsGrupoPerceptor::booValidarRegistroPerceptor(const std::string& registro, colErrores& errores) {
  bool ok = true;
  // The record was identified when it was read: a recipient's, whose type names its format.
  std::string formato = "2";
  kelt_objects::colObjetos& set = m_colPerceptor;
  try {
    clsDeclaracion& d = *objDeclaracion;
    clsPresentacion& p = *d.objPresentacion;
    const kelt_objects::clsgestorObjetos& g = *p.clsGestorObjetos;
    MAO& mao = m_colMAO;
    // Cleared before the split overwrites the texts, so that strTextoLeido cannot offer a
    // half-made split as the reading of an earlier record.
    m_strRegistroMAO.clear();
    if (!p.clsProcesadorFicheros->booFTO_MAO(registro, mao, formato)) {
      ok = false;
    } else if (formato == "2") {
      m_strRegistroMAO = registro;
      // The split texts become typed values of a record "PERCEPTOR", which the rules read.
      const kelt_records::colDatos* campos = kelt_records::ColeccionDe(mao, "PERCEPTOR");
      const std::size_t n = campos ? campos->Count() : 0;
      // The value set is built anew only when it is empty or the number of fields changes;
      // otherwise the new values are written over the old ones.
      if (set.Empty() || n != m_lngCamposPerceptor) {
        set.Clear();
        m_lngCamposPerceptor = n;
        if (!booAgregarObjeto(g, "PERCEPTOR", set)) ok = false;
      }
      if (!booMAO_MEM(g, mao, set, "PERCEPTOR", &p.Atributos("PERCEPTOR"), &m_PlanPerceptor)) ok = false;
      const ValoresObjeto* r = RegistroDe(set, "PERCEPTOR");
      // These members outlive the record. Without the reset, a set with no PERCEPTOR record would
      // add the previous recipient's amounts again.
      m_curBaseLeida = Currency();
      m_curRetencionLeida = Currency();
      m_strSignoLeido.clear();
      if (r) {
        m_curBaseLeida = LeerValor<Currency>(g, "PERCEPTOR", "BASERETNUM_PERC", *r);
        m_curRetencionLeida = LeerValor<Currency>(g, "PERCEPTOR", "RETINGR_PERC", *r);
        m_strSignoLeido = LeerValor<std::string>(g, "PERCEPTOR", "SIGNO_BASERET_PERC", *r);
      }
      clsValidaciones180& reglas = *p.objValidaciones180;
      if (!r || !reglas.booValidarDatosObligatorios(g, *r, errores, "PERCEPTOR", m_strReferencia, "2")) ok = false;
      if (!booValidarIdentificacionPerceptor(set, errores, "2")) ok = false;
      // The economic rules run only on a record whose mandatory fields and identification passed,
      // which avoids further errors caused by the same bad data.
      if (ok && !booValidarDatosEconomicos(set, errores)) ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Registro Perceptor");
    ok = false;
  }
  // Counted even when the rules failed: the declarant's total refers to the recipients present,
  // not to the correct ones.
  ++lng_TotalPerceptores;
  if (formato == "2" && !booAcumularDatosPerceptor(set)) ok = false;
  return ok;
}

// Lends out a field of the last split without splitting again. The whole text is compared, so a
// record altered in any character gives null and the caller has to read the field itself. The
// pointer holds only until the next record is split.
const std::string* clsGrupoPerceptor::strTextoLeido(const std::string& registro, std::string_view objeto,
                                                     std::string_view propiedad) const {
  if (m_strRegistroMAO.empty() || m_strRegistroMAO != registro) return nullptr;
  return TextoMAO(m_colMAO, objeto, propiedad);
}

// Exercise, NIFs and recipient data each have their own try, so an exception in one still lets the
// others run and add their errors.
bool clsGrupoPerceptor::booValidarIdentificacionPerceptor(kelt_objects::colObjetos& set, colErrores& errores,
                                                          const std::string& tipoReg) {
  bool ok = true;
  clsDeclaracion& d = *objDeclaracion;
  clsPresentacion& p = *d.objPresentacion;
  clsValidaciones180& reglas = *p.objValidaciones180;
  try {
    if (!reglas.booValidarEjercicio(static_cast<std::int16_t>(d.intEjercicio()), set, errores, "PERCEPTOR", tipoReg))
      ok = false;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "");
    ok = false;
  }
  try {
    const ValoresObjeto* r = RegistroDe(set, "PERCEPTOR");
    // Backs the two references below: they refer to these strings when there is no record, and
    // LeerTexto gets one to work with. Two are needed so that the second reading cannot overwrite
    // the first.
    std::string aparte[2];
    const std::string& nifDeclarante =
        r ? LeerTexto(*p.clsGestorObjetos, "PERCEPTOR", "NIF_DECL_2", *r, aparte[0]) : aparte[0];
    const std::string& nifPerceptor =
        r ? LeerTexto(*p.clsGestorObjetos, "PERCEPTOR", "NIF_PERC_PERC", *r, aparte[1]) : aparte[1];
    // Left in the shared rules object in the same form that Error adds to its messages.
    reglas.strNifPerceptor.assign("  NIF: ").append(nifPerceptor);
    const std::string& nifReturn = m_strNIFDeclarante;
    // Both compared exactly: case and blanks count.
    if (nifDeclarante != nifReturn) {
      Error("814", nifPerceptor, errores);
      ok = false;
    }
    // Independent of the check above: with declarant "A", a record naming "B" as declarant and "A"
    // as recipient gets both 814 and 815.
    if (nifPerceptor == nifReturn) {
      Error("815", nifPerceptor, errores);
      ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "");
    ok = false;
  }
  try {
    if (!reglas.booValidarDatosPerceptor(set, errores, tipoReg)) ok = false;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "");
    ok = false;
  }
  return ok;
}

// All six rules run even after one fails, so the errors of a record are gathered in one pass; an
// exception skips those that remain.
bool clsGrupoPerceptor::booValidarDatosEconomicos(kelt_objects::colObjetos& set, colErrores& errores) {
  bool ok = true;
  try {
    clsValidaciones180& reglas = *objDeclaracion->objPresentacion->objValidaciones180;
    if (!reglas.booValidarImportes(set, errores, curBasePerceptor)) ok = false;
    if (!reglas.booValidarModalidad(set, errores)) ok = false;
    if (!reglas.booValidarBaseRetenciones(set, errores)) ok = false;
    if (!reglas.booValidarPorcRetencion(set, errores)) ok = false;
    if (!reglas.booValidarRetencEIngr(set, errores)) ok = false;
    if (!reglas.booValidarEjDevengo(set, errores)) ok = false;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "");
    ok = false;
  }
  return ok;
}

// Takes the amounts from the members filled while the record was read, not from the set passed in.
// This way the sums do not depend on the economic rules, which may have been skipped.
bool clsGrupoPerceptor::booAcumularDatosPerceptor(const kelt_objects::colObjetos&) {
  try {
    // Every record counted adds its own signed base and withholding in units, whichever rules ran
    // on it: the amounts as read, scaled here the way the amount rules scale them.
    Currency base = m_curBaseLeida;
    // The amount is read without its sign, which comes from a separate field. If the negation
    // yields no value, the amount is added as it was read.
    if (clsValidaciones180::booSignoNegativo(m_strSignoLeido)) base = base.Negated().value_or(base);
    curBaseRIC.Sumar(clsValidaciones180::curCentesimas(base));
    // The withholding has no sign field here and is added as read, after the same scaling as the
    // base.
    curRETIC.Sumar(clsValidaciones180::curCentesimas(m_curRetencionLeida));
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Acumular Datos del Perceptor");
    return false;
  }
}

}  // namespace mirkan
