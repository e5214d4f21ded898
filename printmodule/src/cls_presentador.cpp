/*
 * Loads the presenter's two records, types 0 and 6, and checks them. booCargarRegistro insists on
 * their order, has the line completed and stored, converts it into the "PRESENTADOR" object and
 * then runs the rules on it. Managers, rules and the reference for errors are reached through
 * objPresentacion, so that pointer has to be set first. booValidar is a separate check of the
 * total of declarations and needs the loaded record.
 */
#include "mirkan/cls_presentador.h"

#include <exception>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_validaciones180.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/principal.h"

namespace mirkan {

namespace {
constexpr const char* kGrave = "GRV";
}

void clsPresentador::Error(const std::string& codigo, colErrores& errores) {
  clsPresentacion& p = *objPresentacion;
  std::string texto = strTextoMensaje(*p.clsGestorMensajes, codigo, kGrave, p.strIdioma());
  p.clsGestorErrores->booActualizarColeccionErrores(0, codigo, kGrave, texto, p.strReferencia(), errores);
}

// Edits the line in place, so the caller goes on with the medium, origin and stamp already in it.
// The line is stored even when an assignment fails; the false result is what makes the caller
// refuse it.
bool clsPresentador::booGuardarRegistro(std::string& registro, const std::string& tipo) {
  bool ok = true;
  try {
    if (tipo == "0") {
      clsPresentacion& p = *objPresentacion;
      const kelt_records::clsProcesadorFicheros& f = *p.clsProcesadorFicheros;
      if (!f.booFTO_AsignarValor(registro, "D", "SOPORTE_PRES", {}, 0, tipo)) ok = false;
      bool qrm = p.clsGestorParametros->BooQrm();
      if (!f.booFTO_AsignarValor(registro, qrm ? "Y" : "M", "ORIG_FICH_PRES", {}, 0, tipo)) ok = false;
      if (!f.booFTO_AsignarValor(registro, p.strSelloDigital, "SELLO_PRES", {}, 0, tipo)) ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Guardar registro");
    ok = false;
  }
  colRegistros.push_back(registro);
  return ok;
}

bool clsPresentador::booCargarRegistro(const std::string& linea, colErrores& errores, const std::string& tipo,
                                       bool& obligatoriosOk) {
  bool ok = true;
  try {
    clsPresentacion& p = *objPresentacion;
    // Type 0 has to find no stored record and type 6 exactly one. A type-6 line that comes first
    // finds 0 where 1 is expected and gives "805".
    std::size_t esperadas = tipo == "0" ? 0 : 1;
    // The presenter's records come first: after a return they are out of their order.
    if (colRegistros.size() != esperadas || (tipo != "0" && tipo != "6") || !p.colDeclaraciones.empty()) {
      Error("805", errores);
      return false;
    }
    std::string registro = linea;
    // A type-0 line whose medium, origin or stamp cannot be set would reach the submission files
    // without them: the record is refused.
    if (!booGuardarRegistro(registro, tipo)) ok = false;
    MAO mao;
    std::string formato = tipo;
    if (!p.clsProcesadorFicheros->booFTO_MAO(registro, mao, formato)) {
      ok = false;
    } else if (!booMAO_MEM(*p.clsGestorObjetos, mao, colValores, "PRESENTADOR", &p.Atributos("PRESENTADOR"))) {
      ok = false;
    }
    // The rules read colValores, so they run only on a record that was stored and converted
    // without failure.
    if (!ok) return false;

    // Missing mandatory data is told only through obligatoriosOk and leaves the result alone. The
    // flag is never set to true here, so the caller has to do that beforehand.
    clsValidaciones180& reglas = *p.objValidaciones180;
    const ValoresObjeto* registroPres = colValores.Item("PRESENTADOR");
    if (!registroPres ||
        !reglas.booValidarDatosObligatorios(*p.clsGestorObjetos, *registroPres, errores, "PRESENTADOR",
                                            p.strReferencia(), tipo))
      obligatoriosOk = false;
    // Taken after the conversion, because the reference is read from the record just loaded and
    // the errors of the rules below carry it.
    reglas.strReferencia = p.strReferencia();
    // intEjercicio reads EJERCICIO_0, so a type-6 record passes only if its EJERCICIO_6 is the
    // year of the type-0 record.
    if (!reglas.booValidarEjercicio(static_cast<std::int16_t>(p.intEjercicio()), colValores, errores, "PRESENTADOR",
                                    tipo))
      ok = false;
    if (tipo == "6" && !reglas.booValidarDatosPresentador(colValores, errores)) ok = false;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Cargar Registro Presentador");
    ok = false;
  }
  return ok;
}

// The verdict is in error, not in the result: a total of 1 adds "847" and sets error, yet returns
// true. False means only that the check itself broke down. A missing record counts as a total of
// 0.
bool clsPresentador::booValidar(colErrores& errores, bool& error) {
  try {
    const ValoresObjeto* r = colValores.Item("PRESENTADOR");
    std::int32_t total = 0;
    if (r) objPresentacion->clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_DECL_PRES", total, *r);
    if (total <= 1) {
      error = true;
      Error("847", errores);
    }
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Presentador");
    return false;
  }
}

}  // namespace mirkan
