/*
 * Holds one submission together and turns it into the diskette file. The constructor makes the
 * presenter and the rules object, gives both a pointer back to the submission and reserves a
 * temporary file, which is later filled with the presenter's first record followed by the file of
 * each declaration. Copying takes two calls: booSeleccionarUnidad builds the file and prepares the
 * output, which waits in m_SalidaDisco until booPublicarDisco publishes it. Exceptions met while
 * validating or copying are shown and become a false result, so callers have to look at the return
 * value.
 */
#include "mirkan/cls_presentacion.h"

#include <exception>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_general/ficheros.h"
#include "kestro_output/cls_ficheros_salida.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_declarante.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/cls_validaciones180.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/principal.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Currency;

// Each part is built in its own try, so one that fails leaves a null pointer and the submission
// still comes into being. The back pointers are set only on the parts that were made.
clsPresentacion::clsPresentacion() {
  try {
    objPresentador = std::make_unique<clsPresentador>();
  } catch (...) {
  }
  try {
    objValidaciones180 = std::make_unique<clsValidaciones180>();
  } catch (...) {
  }
  CrearFicherosTemporales();
  // The presenter and the rules reach the managers and the declarations through this plain
  // pointer, so the submission has to keep its address for as long as they exist.
  if (objPresentador) objPresentador->objPresentacion = this;
  if (objValidaciones180) objValidaciones180->objPresentacion = this;
}

// An exception leaving a destructor would end the program, so nothing may get past this catch.
clsPresentacion::~clsPresentacion() {
  try {
    Terminar();
  } catch (...) {
  }
}

// Can run more than once: the resets and clears find nothing left the second time. Afterwards the
// presenter is gone, so RegistroPresentador gives null, intEjercicio 0 and strReferencia an empty
// text.
void clsPresentacion::Terminar() {
  try {
    objPresentador.reset();
    objValidaciones180.reset();
    for (auto& d : colDeclaraciones)
      if (d) d->Terminar();
    colDeclaraciones.clear();
    colOtros.Clear();
    colInternet.Clear();
    // Outputs never published stay nameless: the files of their names are as they were.
    m_SalidaDisco.reset();
    m_FicheroInternet.reset();
    // The temporary file goes last, once the output that was given its path has been dropped. The
    // existence test lets a second call pass, as the path itself is not cleared.
    if (!strFicheroDisco.empty() && sys::FileExists(strFicheroDisco)) sys::Kill(strFicheroDisco);
  } catch (...) {
  }
}

std::string clsPresentacion::strIdioma() const {
  return clsGestorParametros ? clsGestorParametros->strParametro("IDIOMA") : std::string();
}

// Without a message manager the result is built from the arguments: code "800" with type "GRV"
// reads "800/GRV".
std::string clsPresentacion::strMensaje(const std::string& codigo, const std::string& tipo) const {
  return clsGestorMensajes ? strTextoMensaje(*clsGestorMensajes, codigo, tipo, strIdioma()) : codigo + "/" + tipo;
}

ValoresObjeto* clsPresentacion::RegistroPresentador() {
  return objPresentador ? objPresentador->colValores.Item("PRESENTADOR") : nullptr;
}

// The index counts from 1. With three declarations 1 to 3 are valid, while 0, 4 or an entry
// without a declarant give null.
ValoresObjeto* clsPresentacion::RegistroDeclarante(std::size_t i) {
  if (i == 0 || i > colDeclaraciones.size() || !colDeclaraciones[i - 1] || !colDeclaraciones[i - 1]->objDeclarante)
    return nullptr;
  return colDeclaraciones[i - 1]->objDeclarante->colValores.Item("DECLARANTE");
}

// Gives 0 both when there is no presenter record and when the read fails, so 0 means that the year
// is not known.
std::int32_t clsPresentacion::intEjercicio() const {
  try {
    const ValoresObjeto* r = objPresentador ? objPresentador->colValores.Item("PRESENTADOR") : nullptr;
    std::int32_t v = 0;
    if (r) clsGestorObjetos->RecuperarValor("PRESENTADOR", "EJERCICIO_0", v, *r);
    return v;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Ejercicio");
    return 0;
  }
}

std::string clsPresentacion::strReferencia() const {
  try {
    const ValoresObjeto* r = objPresentador ? objPresentador->colValores.Item("PRESENTADOR") : nullptr;
    std::string v;
    if (r) clsGestorObjetos->RecuperarValor("PRESENTADOR", "REFERENCIA_IMPRESION_PRES", v, *r);
    return v;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Referencia");
    return {};
  }
}

// Adds the raw ticks, which are ten-thousandths: 1.50 adds 15000. A declaration without a
// recipient group adds nothing.
SumaImportes clsPresentacion::curBaseRIC() const {
  SumaImportes s;
  for (const auto& d : colDeclaraciones)
    if (d && d->objGrupoPerceptor) s.ticks += d->objGrupoPerceptor->curBaseRIC.ticks;
  return s;
}

SumaImportes clsPresentacion::curRETIC() const {
  SumaImportes s;
  for (const auto& d : colDeclaraciones)
    if (d && d->objGrupoPerceptor) s.ticks += d->objGrupoPerceptor->curRETIC.ticks;
  return s;
}

// The leading 0 stands where the rules object passes the number of the declaration in process,
// since these errors concern the submission as a whole.
void clsPresentacion::ErrorPresentacion(const std::string& codigo, colErrores& errores) {
  std::string texto = strMensaje(codigo, "GRV");
  clsGestorErrores->booActualizarColeccionErrores(0, codigo, "GRV", texto, strReferencia(), errores);
}

// Finds repeated NIFs by adding each one under itself as key: a refused Add makes the result
// false. A declaration without a declarant record fails too, and the loop goes on to the end in
// both cases.
bool clsPresentacion::booAgregarNifsDeclarantes() {
  relva::sys::Collection<std::string> nifs;
  bool ok = true;
  for (const auto& d : colDeclaraciones) {
    const ValoresObjeto* r = d && d->objDeclarante ? d->objDeclarante->colValores.Item(1) : nullptr;
    if (!r) {
      ok = false;
      continue;
    }
    std::string nif;
    clsGestorObjetos->RecuperarValor("DECLARANTE", "NIF_DECL_1", nif, *r);
    // Trimmed and in capitals, so that "b1 " and "B1" count as the same NIF.
    nif = sys::UCase(sys::Trim(nif));
    if (!nifs.Add(nif, nif)) ok = false;
  }
  return ok;
}

// Sets the totals stated in the presenter's record against what was loaded. The three checks all
// run, so one call can add "800", "801" and "832" together; two declarations stated and three
// loaded give "800".
bool clsPresentacion::booValidar(colErrores& errores) {
  bool ok = true;
  try {
    // Without a presenter record both totals stay 0, so a single loaded declaration is enough to
    // fail the count.
    std::int32_t totPerc = 0, totDecl = 0;
    const ValoresObjeto* r = RegistroPresentador();
    if (r) {
      clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_PERC_PRES", totPerc, *r);
      clsGestorObjetos->RecuperarValor("PRESENTADOR", "TOT_DECL_PRES", totDecl, *r);
    }
    if (static_cast<std::int64_t>(colDeclaraciones.size()) != totDecl) {
      ErrorPresentacion("800", errores);
      ok = false;
    }
    // Summed in 64 bits, so that adding up many groups cannot overflow before the comparison with
    // the 32-bit total.
    std::int64_t perceptores = 0;
    for (const auto& d : colDeclaraciones)
      if (d && d->objGrupoPerceptor) perceptores += d->objGrupoPerceptor->lng_TotalPerceptores;
    if (perceptores != totPerc) {
      ErrorPresentacion("801", errores);
      ok = false;
    }
    if (!booAgregarNifsDeclarantes()) {
      ErrorPresentacion("832", errores);
      ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Presentación");
    ok = false;
  }
  return ok;
}

// ---------------------------------------------------------------- diskette file

void clsPresentacion::CrearFicherosTemporales() {
  // An empty path is shown here but does not stop the construction; booObtenerFicheroDisquette
  // later takes it as a failure.
  try {
    kestro_general::clsFicheroTemporal temporal;
    strFicheroDisco = temporal.strCrear("", std::string("QRD"), 0);
    if (strFicheroDisco.empty())
      MostrarFallo(sys::ErrorDescription(sys::err::kPathFileAccess, sys::TempFolder()),
                   "Creacion de ficheros temporales DISCO y PDF");
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Creacion de ficheros temporales DISCO y PDF");
  }
}

bool clsPresentacion::booAsignarValoresPorDefecto() {
  try {
    booAgregarObjeto(*clsGestorObjetos, "OTROS", colOtros);
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Asignar Valores Por Defecto");
    return false;
  }
}

bool clsPresentacion::booObtenerFicheroDisquette() {
  bool ok = true;
  try {
    if (strFicheroDisco.empty()) return false;
    // The presenter's front record has to open the file, so it is added before the declarations,
    // and a failure here stops the build at once.
    if (!objPresentador->colRegistros.empty()) {
      if (!booAgregarRegistro(strFicheroDisco, objPresentador->colRegistros.front())) return false;
    }
    for (const auto& d : colDeclaraciones) {
      // The order of the tests matters: a declaration's files are closed before its file is
      // appended, and one that cannot be closed is not appended. The loop still goes on to the
      // next, but the result is false.
      if (!d || !d->booCerrarFicheros() || !booAgregarFichero(d->strFicheroDisco, strFicheroDisco)) ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Obtener fichero disquette");
    ok = false;
  }
  return ok;
}

// The two results are read together: true with cancelado set is the user's choice not to copy, and
// false is a failure.
bool clsPresentacion::booSeleccionarUnidad(bool& cancelado) {
  cancelado = true;
  bool ok = true;
  // An output left from an earlier choice is dropped first, so that booPublicarDisco cannot
  // publish it after a new choice fails.
  m_SalidaDisco.reset();
  try {
    std::string unidad = sys::Trim(clsGestorParametros->strParametro("UNIDAD"));
    if (!booObtenerFicheroDisquette()) {
      // A diskette file that could not be built is a failure, not the user's cancel.
      cancelado = false;
      return false;
    }
    m_SalidaDisco = std::make_unique<kestro_output::clsFicherosSalida>();
    kestro_output::clsFicherosSalida& salida = *m_SalidaDisco;
    salida.strFicheroDisco = strFicheroDisco;
    salida.strFicheroSalida = kFicheroSalidaDisco;
    salida.strIdioma = clsGestorParametros->strParametro("IDIOMA");
    salida.m_GestorProgreso = clsGestorProgreso;
    salida.m_GestorMensajes = clsGestorMensajes;
    if (!salida.booMostrar(m_intTotalDiscos, unidad)) ok = false;
    cancelado = !salida.BooAceptar;
    // A failure whose box was answered Cancel is a failed copy, not a choice the user cancelled.
    if (!salida.strFallo.empty()) {
      cancelado = false;
      ok = false;
      AnotarFalloSalidas(salida.strFallo);
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Seleccionar Unidad de Destino");
    ok = false;
  }
  // Only an output that was accepted and had no failure is kept, and that is what booPublicarDisco
  // takes as waiting to be published.
  if (!ok || cancelado) m_SalidaDisco.reset();
  return ok;
}

// Nothing waiting counts as success. The output is dropped whether or not publishing worked, so a
// second call does nothing and returns true, and a new try has to begin with booSeleccionarUnidad.
bool clsPresentacion::booPublicarDisco() {
  if (!m_SalidaDisco) return true;
  bool ok = false;
  try {
    ok = m_SalidaDisco->booPublicar();
    if (!ok) AnotarFalloSalidas(m_SalidaDisco->strFallo);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Seleccionar Unidad de Destino");
  }
  m_SalidaDisco.reset();
  return ok;
}

// ---------------------------------------------------------------- progress

void clsPresentacion::ActualizarVentanaProgreso(kestro_progress::clsGestorProgreso& progreso, const std::string& codigo,
                                                std::int32_t paso, const std::string& codigoDetalle,
                                                const std::string& detalle) {
  try {
    Currency actual = progreso.curProgreso();
    // The step is added to the progress so far: 40 and a step of 15 give 55. A step that cannot be
    // held counts as 0, and a sum that cannot be held becomes 100.
    std::optional<Currency> nuevo = actual.Plus(Currency::FromInteger(paso).value_or(Currency()));
    progreso.curProgreso(nuevo.value_or(Currency::FromInteger(100).value()));
    progreso.strProcesoEnCurso(strMensaje(codigo, "MEN"));
    // The general line names what is under way: the detail message and its text, when given.
    std::string general;
    // Without a detail code the general line is set to empty, which removes the text of the step
    // before.
    if (!codigoDetalle.empty()) general = strMensaje(codigoDetalle, "MEN") + " " + detalle;
    progreso.strProcesoGeneral(general);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Actualizar Ventana Progreso");
  }
}

}  // namespace mirkan
