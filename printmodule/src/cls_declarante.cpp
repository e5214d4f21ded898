/*
 * Loads the declarant's two records, type 1 and then type 8, into one set of typed values and runs
 * the rules on them. booCargarRegistro checks the order of the records, splits the text, fills the
 * objects, stores the statistical mark and validates what can be judged so far. booValidar applies
 * the rules for the complete declarant and needs both records loaded. The rules object and the
 * reading state belong to the presentation and are shared, so the reference is set again before
 * each use.
 */
#include "mirkan/cls_declarante.h"

#include <exception>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_printparams/cls_marcas_especiales.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/cls_validaciones180.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/principal.h"

namespace mirkan {

namespace {
constexpr const char* kGrave = "GRV";
constexpr const char* kTitulo = "Cargar Registro Declarante";
}  // namespace

// Filed under number 0 and with the presentation's reference rather than the return's own.
void clsDeclarante::Error(const std::string& codigo, colErrores& errores) {
  clsPresentacion& p = *objDeclaracion->objPresentacion;
  std::string texto = strTextoMensaje(*p.clsGestorMensajes, codigo, kGrave, p.strIdioma());
  p.clsGestorErrores->booActualizarColeccionErrores(0, codigo, kGrave, texto, p.strReferencia(), errores);
}

// Two answers: the result tells whether the record was loaded and passed its rules, while
// obligatoriosOk is only ever lowered here, when a mandatory field is missing. A missing mandatory
// field alone therefore leaves the result True. The caller has to set obligatoriosOk beforehand.
bool clsDeclarante::booCargarRegistro(const std::string& registro, colErrores& errores, const std::string& tipo,
                                      bool& obligatoriosOk) {
  bool ok = true;
  try {
    clsDeclaracion& d = *objDeclaracion;
    clsPresentacion& p = *d.objPresentacion;
    const kelt_objects::clsgestorObjetos& g = *p.clsGestorObjetos;
    // The number of declarant records that must already be in. A type-8 record arriving first
    // finds 0 where 1 is expected and gives error 804; so does a second type-1 record, which finds
    // 1 where 0 is expected.
    std::size_t esperadas = tipo == "1" ? 0 : 1;
    if (tipo == "1") {
      // The objects are made at type 1 only; the type-8 record adds its values to the same ones.
      if (!booAgregarObjeto(g, "DECLARANTE", colValores)) ok = false;
      if (!booAgregarObjeto(g, "DEC_180", colValores)) ok = false;
    }
    // The presenter has either no record or both of them; a single one gives error 805.
    std::size_t presentador = p.objPresentador->colRegistros.size();
    if (presentador != 0 && presentador != 2) {
      Error("805", errores);
      ok = false;
    }
    if (colRegistros.size() != esperadas) {
      Error("804", errores);
      ok = false;
    }
    if (ok) {
      // Kept before it is split, so a record that fails later still counts in the order check of
      // the next one.
      colRegistros.push_back(registro);
      // Each type has its own split and plans, because these are reused between returns and the
      // two formats differ.
      clsPresentacion::LecturaDeclarante& lectura = p.m_LecturaDeclarante[tipo == "1" ? 0 : 1];
      MAO& mao = lectura.mao;
      std::string formato = tipo;
      if (!p.clsProcesadorFicheros->booFTO_MAO(registro, mao, formato)) {
        ok = false;
      } else {
        if (!booMAO_MEM(g, mao, colValores, "DECLARANTE", &p.Atributos("DECLARANTE"), &lectura.declarante)) ok = false;
        if (!booMAO_MEM(g, mao, colValores, "DEC_180", &p.Atributos("DEC_180"), &lectura.dec180)) ok = false;
        ValoresObjeto* declarante = colValores.Item("DECLARANTE");
        std::string nif;
        if (declarante) g.RecuperarValor("DECLARANTE", "NIF_DECL_1", nif, *declarante);
        // Without a manager of marks the declarant simply counts as not imported.
        bool importado = p.objGestorMarcas && p.objGestorMarcas->booMarcado(nif);
        kestro_printparams::clsMarcasEspeciales marcas;
        std::string marca =
            marcas.strMarcaEstadistica(p.clsGestorParametros->BooQrm(), p.clsGestorParametros->strParametro("TIPO_ORIGEN"),
                                       importado);
        if (!declarante || !g.AsignarValor("DECLARANTE", "MARCA_ESTADISTICA", marca, *declarante)) ok = false;
      }
    }
    if (ok) {
      clsValidaciones180& reglas = *p.objValidaciones180;
      // Read after the values are in place, since the reference is taken from them.
      reglas.strReferencia = d.strReferencia();
      if (!reglas.booValidarEjercicio(static_cast<std::int16_t>(d.intEjercicio()), colValores, errores, "DECLARANTE",
                                      tipo))
        ok = false;
      // These rules wait for type 8, when the values of both records are present.
      if (tipo == "8" && !reglas.booValidarDatosDeclarante(colValores, errores)) ok = false;
      if (!booValidarObligatorios(errores, tipo)) obligatoriosOk = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), kTitulo);
    ok = false;
  }
  // Set on each call, so it is True only while the last record loaded was a type 8 without
  // failures.
  booAdicionalCargado = tipo == "8" && ok;
  return ok;
}

// Checks both objects even when the first one fails, so that one pass collects the errors of both.
// An object that is not loaded makes the answer False without adding an error here.
bool clsDeclarante::booValidarObligatorios(colErrores& errores, const std::string& tipo) {
  bool ok = true;
  try {
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    std::string referencia = objDeclaracion->strReferencia();
    for (const char* objeto : {"DECLARANTE", "DEC_180"}) {
      const ValoresObjeto* r = colValores.Item(objeto);
      if (!r || !p.objValidaciones180->booValidarDatosObligatorios(*p.clsGestorObjetos, *r, errores, objeto, referencia,
                                                                   tipo))
        ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Obligatorios");
    ok = false;
  }
  return ok;
}

// The three groups of rules run whatever the earlier ones answer, so the user gets their errors
// together; only an exception cuts the sequence short.
bool clsDeclarante::booValidar(colErrores& errores) {
  bool ok = true;
  try {
    clsPresentacion& p = *objDeclaracion->objPresentacion;
    clsValidaciones180& reglas = *p.objValidaciones180;
    reglas.strReferencia = objDeclaracion->strReferencia();
    if (!reglas.booValidarDatosDeclaracion(colValores, errores)) ok = false;
    if (!reglas.booValidarDatosAuxiliares(colValores, errores)) ok = false;
    if (!reglas.booValidarImportesDeclarante(colValores, errores)) ok = false;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Declarante");
    ok = false;
  }
  return ok;
}

}  // namespace mirkan
