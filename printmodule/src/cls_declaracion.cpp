/*
 * Takes one return from its loaded records to its output: it compares the declarant's totals with
 * the recipients' sums, stamps records of types 1 and 2, stores them and builds their payload
 * lines. A record goes to the temporary disk file when there is paper output and to two lists in
 * memory otherwise. Payload lines go to a second temporary file; the type-1 line waits for
 * booGuardarRegistroPDFDeclarante, because it needs values of a later record. Recipient lines come
 * from a quick way that is checked once against the general one. objPresentacion has to be set
 * before any of this.
 */
#include "mirkan/cls_declaracion.h"

#include <exception>

#include "kelt_objects/conversiones.h"
#include "kelt_objects/definicion_objeto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_general/ficheros.h"
#include "mirkan/cls_declarante.h"
#include "mirkan/cls_grupo_perceptor.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/funciones_basicas.h"
#include "mirkan/principal.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Currency;

namespace {
// Used both to look the message up and to file the error. booHayGrave searches the list for this
// same text, so the two have to stay equal.
constexpr const char* kGrave = "GRV";
}

// Each part is made in its own try, so a failure leaves that pointer null and the other part is
// still made. The parts keep this object's address, so it must stay where it was constructed for
// as long as they live.
clsDeclaracion::clsDeclaracion() {
  try {
    objDeclarante = std::make_unique<clsDeclarante>();
    objDeclarante->objDeclaracion = this;
  } catch (...) {
  }
  try {
    objGrupoPerceptor = std::make_unique<clsGrupoPerceptor>();
    objGrupoPerceptor->objDeclaracion = this;
  } catch (...) {
  }
}

// Closes the two writers but deletes nothing: the temporary files go only through
// EliminarFicherosTemporales, which Terminar calls.
clsDeclaracion::~clsDeclaracion() {
  m_Disco.Close();
  m_PDF.Close();
}

// Asks for the two paths separately, so a failure with the first still lets the second be made.
// Nothing is returned: a caller learns of a failure from the box or from a path left empty.
void clsDeclaracion::CrearFicherosTemporales() {
  kestro_general::clsFicheroTemporal temporal;
  try {
    strFicheroDisco = temporal.strCrear("", std::string("QRD"), 0);
    // An empty name is a failure without an exception, so it gets a description of its own, a path
    // access error on the temporary folder.
    if (strFicheroDisco.empty()) MostrarFallo(sys::ErrorDescription(sys::err::kPathFileAccess, sys::TempFolder()),
                                              "Creacion de ficheros temporales DISCO y PDF");
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Creacion de ficheros temporales DISCO y PDF");
  }
  try {
    strFicheroPDF = temporal.strCrear("", std::string("QRP"), 0);
    if (strFicheroPDF.empty()) MostrarFallo(sys::ErrorDescription(sys::err::kPathFileAccess, sys::TempFolder()),
                                            "Creacion de ficheros temporales DISCO y PDF");
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Creacion de ficheros temporales DISCO y PDF");
  }
}

// The writers are closed before the deletion because they may still hold the files open. A block
// file that is already gone is skipped. The list of blocks is emptied at the end, while the two
// path members keep their text.
void clsDeclaracion::EliminarFicherosTemporales() {
  booCerrarFicheros();
  if (!strFicheroDisco.empty()) sys::Kill(strFicheroDisco);
  if (!strFicheroPDF.empty()) sys::Kill(strFicheroPDF);
  for (const std::string& b : colBloquesPDF)
    if (sys::FileExists(b)) sys::Kill(b);
  colBloquesPDF.clear();
}

// Ends the use of this object. Once objDeclarante is gone, strReferencia and strNIFDeclarante
// answer an empty text without touching objPresentacion. Exceptions stop here without a box.
void clsDeclaracion::Terminar() {
  try {
    objPresentacion = nullptr;
    objGrupoPerceptor.reset();
    objDeclarante.reset();
    EliminarFicherosTemporales();
  } catch (...) {
  }
}

std::int32_t clsDeclaracion::intEjercicio() const { return kEjercicio; }

// Empty when the declarant's record is not loaded yet or when reading it throws; the second case
// also shows a box.
std::string clsDeclaracion::strReferencia() const {
  try {
    const ValoresObjeto* r = objDeclarante ? objDeclarante->colValores.Item("DECLARANTE") : nullptr;
    if (!r) return {};
    const kelt_objects::clsgestorObjetos& g = *objPresentacion->clsGestorObjetos;
    // The type-8 record's reference; until it is read, the type-1 record's, which names the same
    // return: errors met at the type-1 record then carry it too.
    std::string referencia = LeerValor<std::string>(g, "DECLARANTE", "REFERENCIA_DECL", *r);
    // Trim serves the test only: a field of blanks counts as missing, but the reference returned
    // keeps whatever blanks it was read with.
    if (sys::Trim(referencia).empty())
      referencia = LeerValor<std::string>(g, "DECLARANTE", "REFERENCIA_IMPRESION_DECL", *r);
    return referencia;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Referencia");
    return {};
  }
}

// The text is returned as read, without trimming, because clsGrupoPerceptor compares it exactly
// with the recipients' fields. No declarant record gives an empty text.
std::string clsDeclaracion::strNIFDeclarante() const {
  try {
    const ValoresObjeto* r = objDeclarante ? objDeclarante->colValores.Item("DECLARANTE") : nullptr;
    return r ? LeerValor<std::string>(*objPresentacion->clsGestorObjetos, "DECLARANTE", "NIF_DECL_1", *r)
             : std::string();
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "NIF Declarante");
    return {};
  }
}

// Files the error under this return's number, unlike clsDeclarante::Error, which files under
// number 0. A code without a message still gets a text, since strTextoMensaje then answers
// "<code>/<type>".
void clsDeclaracion::AgregarErrorDeclaracion(const std::string& codigo, colErrores& errores) {
  try {
    clsPresentacion& p = *objPresentacion;
    std::string texto = strTextoMensaje(*p.clsGestorMensajes, codigo, kGrave, p.strIdioma());
    p.clsGestorErrores->booActualizarColeccionErrores(intNumeroDeclaracion, codigo, kGrave, texto, strReferencia(),
                                                      errores);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Error Importe Declarante");
  }
}

// Compares the totals stated by the declarant with what clsGrupoPerceptor has summed, so it
// belongs after the last recipient has been validated. The three comparisons are independent and
// one call can add up to three errors. With 3 stated in TOTAL_PERC_DECL and 2 recipients counted,
// 801 is added and the answer is False.
bool clsDeclaracion::booValidarDeclaracion(colErrores& errores) {
  bool ok = true;
  // Starts at zero and stays so when the record is missing. The comparisons below still run then,
  // so counted recipients also bring error 801.
  std::int32_t total = 0;
  Currency base, retenciones;
  try {
    const ValoresObjeto* r = objDeclarante ? objDeclarante->colValores.Item("DECLARANTE") : nullptr;
    if (!r) {
      MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall, "DECLARANTE"), "Validar Declaración");
      ok = false;
    } else {
      const kelt_objects::clsgestorObjetos& g = *objPresentacion->clsGestorObjetos;
      g.RecuperarValor("DECLARANTE", "TOTAL_PERC_DECL", total, *r);
      g.RecuperarValor("DECLARANTE", "IMPORTEBASE_DECL", base, *r);
      g.RecuperarValor("DECLARANTE", "RETENCIONES_DECL", retenciones, *r);
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Validar Declaración");
    ok = false;
  }
  const clsGrupoPerceptor& grupo = *objGrupoPerceptor;
  if (grupo.lng_TotalPerceptores != total) {
    AgregarErrorDeclaracion("801", errores);
    ok = false;
  }
  // Exact equality, with no margin for rounding: a stated base of 1000.00 against a sum of 999.99
  // gives 840. The sums were already scaled to units when they were accumulated.
  if (!(grupo.curBaseRIC == base)) {
    AgregarErrorDeclaracion("840", errores);
    ok = false;
  }
  if (!(grupo.curRETIC == retenciones)) {
    AgregarErrorDeclaracion("841", errores);
    ok = false;
  }
  return ok;
}

// Opens the file at the first line and leaves it open for the next ones, so a long run does not
// reopen it for each record. The path matters only at that opening; a later change of it has no
// effect until the writer is closed.
bool clsDeclaracion::booAnexar(sys::TextWriter& f, const std::string& ruta, const std::string& linea) {
  sys::Result r;
  if (!f.IsOpen()) r = f.Open(ruta, true);
  // Reached with a fresh result when the file was already open, and with the result of Open
  // otherwise; a failed opening therefore skips the write and its description is the one shown.
  if (r) r = f.WriteLine(linea);
  if (!r) {
    MostrarFallo(r.description, "Agregar Registro ");
    return false;
  }
  return true;
}

// Tries both writers even when the first fails to close. A failed close is reported like a failed
// write, because lines accepted earlier may not have reached the file. Writers that are not open
// are skipped, so an unused file is no error.
bool clsDeclaracion::booCerrarFicheros() {
  bool ok = true;
  for (sys::TextWriter* f : {&m_Disco, &m_PDF}) {
    if (!f->IsOpen()) continue;
    if (sys::Result r = f->Close(); !r) {
      MostrarFallo(r.description, "Agregar Registro ");
      ok = false;
    }
  }
  return ok;
}

// Without paper output there is no payload to keep, and that counts as success. Otherwise an empty
// text from either the calculation or the conversion means failure, and nothing is appended.
bool clsDeclaracion::booGuardarPDF(const std::string& registro, const std::string& tipo) {
  if (!objPresentacion->booSalidaPapel) return true;
  std::string pdf = strCalcularRegistroPDF(registro, tipo);
  // A payload line that could not be built is never written: the barcode would carry it wrong.
  if (pdf.empty()) return false;
  std::string oem = strCadenaHOST_OEM(pdf);
  if (oem.empty()) return false;
  return booAnexar(m_PDF, strFicheroPDF, oem);
}

// Works in three steps: stamp the record, store it, then write or postpone its payload line. The
// stamps are made in the caller's own string. A stamp that fails lowers the answer but does not
// stop the storing, so the output keeps its sequence of records.
bool clsDeclaracion::booGuardarRegistro(std::string& registro, std::string& tipo) {
  bool ok = true;
  try {
    clsPresentacion& p = *objPresentacion;
    const kelt_records::clsProcesadorFicheros& f = *p.clsProcesadorFicheros;
    if (tipo == "1") {
      std::string marca;
      const ValoresObjeto* r = objDeclarante->colValores.Item("DECLARANTE");
      // The mark was put there by clsDeclarante::booCargarRegistro, so the type-1 record has to be
      // loaded before it is saved. Without a declarant record the mark is written as an empty
      // text.
      if (r) p.clsGestorObjetos->RecuperarValor("DECLARANTE", "MARCA_ESTADISTICA", marca, *r);
      // The record was identified when it was read: its type names its format.
      if (!f.booFTO_AsignarValor(registro, "D", "SOPORTE_DECL", {}, 0, tipo)) ok = false;
      if (!f.booFTO_AsignarValor(registro, marca, "ORIG_FICH_DECL", {}, 0, tipo)) ok = false;
      if (!f.booFTO_AsignarValor(registro, p.strSelloDigital, "SELLO_DECL", {}, 0, tipo)) ok = false;
    } else if (tipo == "2") {
      // The check has just split this record: its field is taken from there, not read again.
      const std::string* leido =
          objGrupoPerceptor ? objGrupoPerceptor->strTextoLeido(registro, "PERCEPTOR", "EJERCICIODEV_PERC") : nullptr;
      // strTextoLeido answers only if the record is still character for character the one last
      // validated, so this has to come before any change to it. The text is copied because the
      // pointer leads into data that the next recipient overwrites.
      std::string devengo = leido ? *leido : f.strFTO_ExtraerCampo(registro, "EJERDEV", {}, 0, tipo);
      // A year of plain digits or a blank field, the usual ones, read without the general number reading.
      const std::size_t b = devengo.find_first_not_of(' ');
      const std::size_t e = b == std::string::npos ? b : devengo.find_last_not_of(' ') + 1;
      std::int32_t anio = 0;
      // At most nine digits, so the largest value, 999999999, fits in 32 bits. For " 2005 " b is 1
      // and e is 5, and the loop gives 2005; a blank field leaves digitos False and the loop does
      // not run.
      bool digitos = b != std::string::npos && e - b <= 9;
      for (std::size_t k = b; digitos && k < e; ++k) {
        digitos = devengo[k] >= '0' && devengo[k] <= '9';
        anio = anio * 10 + (devengo[k] - '0');
      }
      if (b == std::string::npos || digitos) {
        // Only a year equal to the form's exercise is replaced by zeros: "2005" becomes "0000",
        // "2004" stays, and a blank field is left as it is.
        if (digitos && anio == kEjercicio && !f.booFTO_AsignarValor(registro, "0000", "EJERDEV", {}, 0, tipo)) ok = false;
      } else if (!sys::IsNumeric(sys::Trim(devengo)) && !sys::Trim(devengo).empty()) {
        // A text that is no number is shown as a type mismatch and makes the answer False, yet the
        // field is still zeroed and the record still stored.
        MostrarFallo(sys::ErrorDescription(sys::err::kTypeMismatch), "Guardar Registros");
        ok = false;
        if (!f.booFTO_AsignarValor(registro, "0000", "EJERDEV", {}, 0, tipo)) ok = false;
      } else if (sys::Val(devengo) == kEjercicio) {
        // Numbers that the short reading turned down, for instance for having more than nine
        // digits, get the same treatment once Val has read them.
        if (!f.booFTO_AsignarValor(registro, "0000", "EJERDEV", {}, 0, tipo)) ok = false;
      }
    }
    if (p.booSalidaPapel) {
      if (!booAnexar(m_Disco, strFicheroDisco, registro)) ok = false;
    } else {
      // The two lists grow together: the type at one position belongs to the record at the same
      // position, so neither may be changed alone.
      colRegistrosInternet.push_back(registro);
      colTiposInternet.push_back(tipo);
    }
    if (tipo == "1") {
      // Its payload carries the type-8 record's data too: it is built once that record is in.
      m_strRegistroDeclarante = registro;
      // Room for one postponed record only: a further type-1 record would take its place. Nothing
      // is written until booGuardarRegistroPDFDeclarante is called.
      m_booPDFDeclarantePendiente = true;
    } else if (!booGuardarPDF(registro, tipo)) {
      ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Guardar Registros");
    ok = false;
  }
  return ok;
}

// The mark is lowered before the attempt, so the line is tried once at most. A later call finds
// nothing pending and answers True, whatever the first attempt gave.
bool clsDeclaracion::booGuardarRegistroPDFDeclarante() {
  if (!m_booPDFDeclarantePendiente) return true;
  m_booPDFDeclarantePendiente = false;
  try {
    return booGuardarPDF(m_strRegistroDeclarante, "1");
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Guardar Registros");
    return false;
  }
}

// An empty text means that there is no usable line. For type 1 the values come from the loaded
// objects and the text passed in is not read; for type 2 they come from splitting that text.
std::string clsDeclaracion::strCalcularRegistroPDF(const std::string& registro, const std::string& tipo) {
  bool ok = true;
  std::string linea;
  try {
    clsPresentacion& p = *objPresentacion;
    const kelt_objects::clsgestorObjetos& g = *p.clsGestorObjetos;
    MAC imagen;
    if (tipo == "1") {
      ValoresObjeto* declarante = objDeclarante->colValores.Item("DECLARANTE");
      ValoresObjeto* otros = p.colOtros.Item("OTROS");
      std::string signo;
      Currency base;
      if (declarante) {
        g.RecuperarValor("DECLARANTE", "SIGNO_IMPORTEBASE_DECL", signo, *declarante);
        g.RecuperarValor("DECLARANTE", "IMPORTENUMBASE_DECL", base, *declarante);
      }
      if (!otros || !declarante) {
        MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall), "Calcular Registro PDF");
        ok = false;
      } else {
        // The declarant's sign and base are copied into OTROS first, because the payload takes
        // them from there when OTROS is turned into texts below.
        g.AsignarValor("OTROS", "PDF_SIGNO_BASE_RET_1", signo, *otros);
        g.AsignarValor("OTROS", "PDF_BASE_RETENCIONES_1", base, *otros);
        const ValoresObjeto* dec180 = objDeclarante->colValores.Item("DEC_180");
        const ValoresObjeto* presentador = p.objPresentador->colValores.Item("PRESENTADOR");
        if (!g.booObtenerMAC_FIC(*declarante, "DECLARANTE", imagen)) ok = false;
        if (dec180 && !g.booObtenerMAC_FIC(*dec180, "DEC_180", imagen)) ok = false;
        if (!g.booObtenerMAC_FIC(*otros, "OTROS", imagen)) ok = false;
        if (presentador && !g.booObtenerMAC_FIC(*presentador, "PRESENTADOR", imagen)) ok = false;
        // Without DEC_180 or the presenter the line would lack their fields, so it is not
        // generated at all, although the remaining parts are still gathered.
        if (!dec180 || !presentador) ok = false;
        if (!booObtenerPartidas(g, objDeclarante->colValores, "DECLARANTE", imagen, &p.Atributos("DECLARANTE"))) ok = false;
        if (!booObtenerPartidas(g, p.colOtros, "OTROS", imagen, &p.Atributos("OTROS"))) ok = false;
      }
      if (ok) linea = p.clsProcesadorPDF->strGenerarRegistro("1", imagen);
    } else if (tipo == "2") {
      clsPresentacion::PlanPDF& plan = p.m_PlanPDF;
      // A proven plan has no way back: if the quick way fails for a later recipient, that
      // recipient gets no line.
      if (plan.valido) return strRegistroPDFPerceptor(registro);
      if (!plan.probado) {
        // The first recipient's line is made both ways: the plan stands only if they agree.
        plan.probado = true;
        const std::string rapida = strRegistroPDFPerceptor(registro);
        const std::string lenta = strCalcularRegistroPDFLento(registro);
        // Two empty lines would be equal too, so an empty slow line does not count as proof. If
        // the plan fails here, the recipients that follow take the slow way. The plan sits in the
        // presentation, so other returns of it share the outcome.
        plan.valido = !lenta.empty() && rapida == lenta;
        return lenta;
      }
      return strCalcularRegistroPDFLento(registro);
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Calcular Registro PDF");
    ok = false;
  }
  return ok ? linea : std::string();
}

// The quick way: it finds out once which property feeds each payload field and then reuses that
// list, the split and the work objects for later recipients. An empty text means failure. A list
// left half built by an early return is not used again, because the caller then finds no match and
// leaves the plan invalid.
std::string clsDeclaracion::strRegistroPDFPerceptor(const std::string& registro) {
  clsPresentacion& p = *objPresentacion;
  clsPresentacion::PlanPDF& plan = p.m_PlanPDF;
  const kelt_objects::clsgestorObjetos& g = *p.clsGestorObjetos;
  try {
    if (plan.fuentes.empty()) {
      // Each field of the payload's format with a counter, from the first property that gives that
      // counter: a property's own counter in PERCEPTOR, then OTROS, then a line item.
      kelt_records::colDatos campos;
      p.clsProcesadorPDF->ObtenerDatosFormato("2", campos);
      for (const kelt_records::clsDato& c : campos) {
        const kelt_records::colDatos* d = c.col();
        // Item 8 of a field's data is what its counter is looked up with, so a field with fewer
        // items makes the plan impossible.
        if (!d || d->Count() < 8) return {};
        const std::int32_t contador = p.clsProcesadorPDF->lngContadorCampo("2", d->Item(8)->strTexto());
        // A field without a counter takes no value from a property, so it needs no source.
        if (contador <= 0) continue;
        clsPresentacion::PlanPDF::Fuente f;
        f.clave = kelt_objects::strClaveK(contador);
        for (bool partida : {false, true})
          for (const char* objeto : {"PERCEPTOR", "OTROS"})
            for (const AtributosPropiedad& a : p.Atributos(objeto)) {
              // Leaves only the innermost loop; the outer ones go on but stop at their first
              // property. If a counter is both the own counter of a property in OTROS and the line
              // item of one in PERCEPTOR, OTROS wins, because own counters are searched first.
              if (!f.objeto.empty()) break;
              if (partida ? a.partida == contador : g.lngContador(objeto, a.nombre) == contador) {
                f.objeto = objeto;
                f.propiedad = a.nombre;
                f.partida = partida;
              }
            }
        if (f.objeto.empty()) return {};
        f.perceptor = f.objeto == "PERCEPTOR";
        f.definicion = g.Definicion(f.objeto);
        if (!f.definicion) return {};
        plan.fuentes.push_back(std::move(f));
      }
      if (!booAgregarObjeto(g, "PERCEPTOR", plan.trabajo) || !booAgregarObjeto(g, "OTROS", plan.trabajo)) return {};
    }
    MAO& mao = plan.mao;
    std::string formato = "2";
    if (!p.clsProcesadorFicheros->booFTO_MAO(registro, mao, formato)) return {};
    // The work objects are filled over the previous recipient's values, and planMAO is kept with
    // them from one record to the next.
    if (!booMAO_MEM(g, mao, plan.trabajo, "PERCEPTOR", &p.Atributos("PERCEPTOR"), &plan.planMAO)) return {};
    ValoresObjeto* perceptor = plan.trabajo.Item("PERCEPTOR");
    ValoresObjeto* otros = plan.trabajo.Item("OTROS");
    if (!perceptor || !otros) return {};
    Currency base;
    std::string signo;
    g.RecuperarValor("PERCEPTOR", "BASERETNUM_PERC", base, *perceptor);
    g.RecuperarValor("PERCEPTOR", "SIGNO_BASERET_PERC", signo, *perceptor);
    // Repeated for each recipient because OTROS outlives the record: without it the line would
    // carry the previous recipient's base and sign. It has to come before the loop that reads the
    // sources.
    g.AsignarValor("OTROS", "PDF_SIGNO_BASE_RET_2", signo, *otros);
    g.AsignarValor("OTROS", "PDF_BASE_RETENCIONES_2", base, *otros);
    MAC imagen;
    for (const clsPresentacion::PlanPDF::Fuente& f : plan.fuentes) {
      const ValoresObjeto& r = f.perceptor ? *perceptor : *otros;
      std::string texto;
      if (f.partida) {
        Currency importe;
        g.RecuperarValor(f.objeto, f.propiedad, importe, r);
        texto = kelt_objects::strCUR_FIC(importe, 0);
      } else {
        texto = f.definicion->strValorFIC(f.propiedad, r);
      }
      // A value that cannot be added under its key drops the whole line, not just that field.
      if (!imagen.Add(std::move(texto), f.clave)) return {};
    }
    return p.clsProcesadorPDF->strGenerarRegistro("2", imagen);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Calcular Registro PDF");
    return {};
  }
}

// The general way, and the yardstick for the quick one: it turns whole objects into texts instead
// of following a list of sources. A change to the payload has to be made in both; otherwise the
// first comparison fails and recipients are processed this way for the rest of the run.
std::string clsDeclaracion::strCalcularRegistroPDFLento(const std::string& registro) {
  bool ok = true;
  std::string linea;
  try {
    clsPresentacion& p = *objPresentacion;
    const kelt_objects::clsgestorObjetos& g = *p.clsGestorObjetos;
    MAC imagen;
    const std::string tipo = "2";
    {
      // New objects for each call, so nothing of an earlier recipient can enter this line.
      kelt_objects::colObjetos trabajo;
      if (!booAgregarObjeto(g, "PERCEPTOR", trabajo)) ok = false;
      if (!booAgregarObjeto(g, "OTROS", trabajo)) ok = false;
      MAO mao;
      std::string formato = tipo;
      if (!p.clsProcesadorFicheros->booFTO_MAO(registro, mao, formato)) ok = false;
      if (!booMAO_MEM(g, mao, trabajo, "PERCEPTOR", &p.Atributos("PERCEPTOR"))) ok = false;
      ValoresObjeto* perceptor = trabajo.Item("PERCEPTOR");
      ValoresObjeto* otros = trabajo.Item("OTROS");
      if (!perceptor || !otros) {
        ok = false;
      } else {
        Currency base;
        std::string signo;
        g.RecuperarValor("PERCEPTOR", "BASERETNUM_PERC", base, *perceptor);
        g.RecuperarValor("PERCEPTOR", "SIGNO_BASERET_PERC", signo, *perceptor);
        g.AsignarValor("OTROS", "PDF_SIGNO_BASE_RET_2", signo, *otros);
        g.AsignarValor("OTROS", "PDF_BASE_RETENCIONES_2", base, *otros);
        if (!g.booObtenerMAC_FIC(*perceptor, "PERCEPTOR", imagen)) ok = false;
        if (!g.booObtenerMAC_FIC(*otros, "OTROS", imagen)) ok = false;
        if (!booObtenerPartidas(g, trabajo, "PERCEPTOR", imagen, &p.Atributos("PERCEPTOR"))) ok = false;
        if (!booObtenerPartidas(g, trabajo, "OTROS", imagen, &p.Atributos("OTROS"))) ok = false;
      }
      // A failed step above does not stop the others, but it does keep the line from being
      // generated.
      if (ok) linea = p.clsProcesadorPDF->strGenerarRegistro("2", imagen);
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Calcular Registro PDF");
    ok = false;
  }
  return ok ? linea : std::string();
}

}  // namespace mirkan
