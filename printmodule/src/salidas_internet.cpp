// The Internet outputs of a submission: the common data, one block per declaration (and one for
// the presenter of a collective submission) handed to the XML generator, the compressed file and
// its summary sheet.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_external/xgl_fic.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_declarante.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/func_conversion.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/funciones_basicas.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Currency;

namespace {

// Message type under which the text of the Internet sheet is looked up.
constexpr const char* kNota = "MEN";

// Share of the progress bar for one return: 100 over the count, rounded to the nearest whole, a
// half going to the even number. 6 gives 17 (16, remainder 4) and 8 gives 12 (12.5). From 200
// returns on the step is 0, as it is for a count of zero.
std::int32_t Incremento(std::int64_t divisor) {
  if (divisor <= 0) return 0;
  std::int64_t q = 100 / divisor, r = 100 % divisor;
  if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) ++q;
  return static_cast<std::int32_t>(q);
}

// Carries a text up to the catch of std::exception in the calling method, which shows it.
struct Fallo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns a missing record into an exception that names the object, so the code after it can work
// with a reference and needs no null checks.
ValoresObjeto& Exigir(ValoresObjeto* r, const char* objeto) {
  if (!r) throw Fallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto));
  return *r;
}

// The bytes of the file, whole, into the new file.
sys::Result Volcar(const std::string& origen, sys::ReplacementFile& destino) {
  sys::BinaryFile f;
  sys::Result r = f.Open(origen, sys::BinaryFile::Mode::Read);
  std::int64_t resto = 0;
  if (r) r = f.Length(resto);
  std::string trozo;
  // A file of two and a half megabytes goes in three pieces, so memory use does not grow with the
  // file.
  while (r && resto > 0) {
    // In pieces of at most a megabyte, none larger than what is left.
    r = f.Read(static_cast<std::size_t>(std::min<std::int64_t>(resto, std::int64_t{1} << 20)), trozo);
    // An empty piece would leave resto unchanged and the loop without an end.
    if (!r || trozo.empty()) break;
    resto -= static_cast<std::int64_t>(trozo.size());
    r = destino.Write(trozo);
  }
  f.Close();
  return r;
}

}  // namespace

// Runs the Internet output in its fixed order: objects, data for the generator, file, sheet. Each
// stage uses what the one before left in colInternet, in the generator or in m_FicheroInternet. On
// success the file is still held without its final name, and booPublicarInternet gives it that
// name.
bool clsPresentacion::booObtenerInternet(kestro_progress::clsGestorProgreso& progreso,
                                         kestro_layout::ClsProcesadorImpresion& impresion, colErrores& errores) {
  try {
    const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
    booAgregarObjeto(g, "DEC_180", colInternet);
    booAgregarObjeto(g, "INTERNET", colInternet);
    booAgregarObjeto(g, "DECLARANTE", colInternet);
    if (!booObtenerDatosInternet(errores, progreso)) return false;
    if (!booGenerarFicheroInternet(errores)) return false;
    if (booImprimirHojaInternet(impresion, progreso)) return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Obtener Salidas");
  }
  // A run without its sheet files nothing: the file made goes without its name.
  m_FicheroInternet.reset();
  return false;
}

// Fills the INTERNET record with who files and for which year. Two or more declarations make a
// collective submission, described by the presenter; otherwise the first return's declarant is
// used. A missing record ends in the catch and gives false.
bool clsPresentacion::booCalcularDatosComunes() {
  try {
    const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
    ValoresObjeto& internet = Exigir(colInternet.Item("INTERNET"), "INTERNET");
    g.AsignarValor("INTERNET", "XML_TOTAL_DEC", static_cast<std::int32_t>(colDeclaraciones.size()), internet);
    std::int32_t ejercicio = 0;
    std::string nif, nombre;
    if (colDeclaraciones.size() > 1) {
      const ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
      g.RecuperarValor("PRESENTADOR", "EJERCICIO_0", ejercicio, p);
      g.RecuperarValor("PRESENTADOR", "NIF_PRES", nif, p);
      g.RecuperarValor("PRESENTADOR", "NOMBRE_PRES", nombre, p);
      g.AsignarValor("INTERNET", "XML_IDENTIFICADOR", "AURKEZLEA / PRESENTADOR", internet);
      g.AsignarValor("INTERNET", "DESCTIPODECL_INTER", "Taldekakoa / Colectiva", internet);
    } else {
      const ValoresObjeto& d = Exigir(RegistroDeclarante(1), "DECLARANTE");
      g.RecuperarValor("DECLARANTE", "EJERCICIO_1", ejercicio, d);
      g.RecuperarValor("DECLARANTE", "NIF_DECL_1", nif, d);
      g.RecuperarValor("DECLARANTE", "NOMBRE_DECL_1", nombre, d);
      g.AsignarValor("INTERNET", "XML_IDENTIFICADOR", "AITORTZAILEA / DECLARANTE", internet);
      g.AsignarValor("INTERNET", "DESCTIPODECL_INTER", "Banakoa / Individual", internet);
    }
    g.AsignarValor("INTERNET", "XML_EJERCICIO", ejercicio, internet);
    g.AsignarValor("INTERNET", "XML_NIF", nif, internet);
    g.AsignarValor("INTERNET", "XML_NOMBRE", nombre, internet);
    // The version mark takes the print setting from the parameters, with "2002" as its suffix.
    g.AsignarValor("INTERNET", "VERSION", strMarcaVersion(*clsGestorParametros, "2002"), internet);
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Calcular Datos Comunes");
    return false;
  }
}

// Hands the generator one block per return, preceded by the presenter's block in a collective
// submission. A failure clears ok and nothing here sets it again, yet the later steps still run,
// so that several problems can show in one run. The caller must not generate the file when this
// returns false.
bool clsPresentacion::booObtenerDatosInternet(colErrores&, kestro_progress::clsGestorProgreso& progreso) {
  bool ok = true;
  const std::string titulo = sys::Localized("Datos Internet", "Internet datuak");
  auto paso = [&](auto&& hacer) { Paso(titulo, hacer, &ok); };
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  const kelt_records::clsProcesadorFicheros& f = *clsProcesadorFicheros;
  std::int32_t incremento = Incremento(static_cast<std::int64_t>(colDeclaraciones.size()));
  paso([&] {
    progreso.curProgreso(Currency());
    ActualizarVentanaProgreso(progreso, "100", incremento, "", "");
  });
  // Comes before the blocks, because each of them takes an image of the INTERNET record filled
  // here.
  if (!booCalcularDatosComunes()) ok = false;

  if (colDeclaraciones.size() > 1) {
    paso([&] {
      // Must run before the images are made, since they take the values it sets.
      if (!booCalcularDatosXML(true, objPresentador->colValores)) ok = false;
      MAC datos;
      const ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
      const ValoresObjeto& dec = Exigir(colInternet.Item("DEC_180"), "DEC_180");
      const ValoresObjeto& internet = Exigir(colInternet.Item("INTERNET"), "INTERNET");
      g.booObtenerMAC_IMP(p, "PRESENTADOR", datos, true, "C");
      g.booObtenerMAC_IMP(dec, "DEC_180", datos, false, "C");
      g.booObtenerMAC_IMP(internet, "INTERNET", datos, false, "C");
      g.booObtenerMAC_IMP(internet, "INTERNET", datos, true, "C");
      kestro_xml::colRegistros lineas;
      // Calling front() on an empty list is undefined, so an absent presenter record is turned
      // into an error first.
      if (objPresentador->colRegistros.empty()) throw Fallo(sys::ErrorDescription(sys::err::kSubscript));
      // A copy: the mark "I" goes into the line for the generator, while the presenter's own
      // record stays as it was.
      std::string linea = objPresentador->colRegistros.front();
      if (!f.booFTO_AsignarValor(linea, "I", "SOPORTE_PRES")) ok = false;
      lineas.Add(linea);
      clsGestorXML->AddDeclaracion(datos, std::move(lineas), false);
    });
  }

  // The presenter's image is the same for every return, and so is DEC_180's once the first
  // return has set its marks (every return sets the same): each is made once and copied.
  std::optional<MAC> imagenPresentador, imagenDec;
  // Each block is assembled in the order presenter, declarant, DEC_180, INTERNET.
  for (const auto& d : colDeclaraciones) {
    paso([&] {
      colObjetos& set = d->objDeclarante->colValores;
      if (!booCalcularDatosXML(false, set)) ok = false;
      // The presenter's record is needed here even when there is a single return.
      const ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
      const ValoresObjeto& declarante = Exigir(set.Item("DECLARANTE"), "DECLARANTE");
      const ValoresObjeto& dec = Exigir(colInternet.Item("DEC_180"), "DEC_180");
      const ValoresObjeto& internet = Exigir(colInternet.Item("INTERNET"), "INTERNET");
      if (!imagenPresentador) {
        MAC imagen;
        g.booObtenerMAC_IMP(p, "PRESENTADOR", imagen, false, "C");
        imagenPresentador = std::move(imagen);
      }
      // Copied, so that what this return adds does not reach the image shared with the next ones.
      MAC datos = *imagenPresentador;
      g.booObtenerMAC_IMP(declarante, "DECLARANTE", datos, false, "C");
      if (!imagenDec) {
        MAC imagen;
        g.booObtenerMAC_IMP(dec, "DEC_180", imagen, false, "C");
        imagenDec = std::move(imagen);
      }
      // A key the return's image holds already is refused where the image is made, as ever.
      bool libres = true;
      // All the keys are checked before the first is added, so datos is never left half filled. If
      // one is taken already, the image is made directly into datos instead, which leaves the
      // refusal to booObtenerMAC_IMP.
      for (auto it = imagenDec->begin(); libres && it != imagenDec->end(); ++it)
        libres = it.Key() && !datos.Exists(*it.Key());
      if (libres) {
        for (auto it = imagenDec->begin(); it != imagenDec->end(); ++it) datos.Add(*it, *it.Key());
      } else {
        g.booObtenerMAC_IMP(dec, "DEC_180", datos, false, "C");
      }
      g.booObtenerMAC_IMP(internet, "INTERNET", datos, false, "C");
      // The return's records as its disk file would hold them (the run kept them in memory).
      kestro_xml::colRegistros lineas;
      // Once anything has failed, no more records are passed on: the file will not be made, so the
      // work would be wasted.
      for (std::size_t i = 0; ok && i < d->colRegistrosInternet.size(); ++i) {
        std::string& linea = d->colRegistrosInternet[i];
        if (linea.find_first_not_of(' ') == std::string::npos) continue;  // a blank line
        // The two lists run in parallel: the type at position i belongs to the record at position
        // i, so they must be filled together.
        const std::string& tipo = d->colTiposInternet[i];
        // Only records of type "1" get the mark; the others go on as they are.
        if (tipo == "1" && !f.booFTO_AsignarValor(linea, "I", "SOPORTE_DECL", {}, 0, tipo)) ok = false;
        // The text is moved out, not copied, to avoid holding every record twice. The lists are
        // then cleared, so a second call would find no records for this return.
        lineas.Add(std::move(linea));
      }
      d->colRegistrosInternet.clear();
      d->colTiposInternet.clear();
      clsGestorXML->AddDeclaracion(datos, std::move(lineas), false);
      ActualizarVentanaProgreso(progreso, "101", incremento, "", "");
    });
  }
  return ok;
}

// Produces the archive and leaves it in m_FicheroInternet, still without its name. The member is
// emptied first and set only on full success, so after a false result it holds nothing from an
// earlier attempt.
bool clsPresentacion::booGenerarFicheroInternet(colErrores& errores) {
  const std::string titulo = sys::Localized("Generar Fichero Internet", "Internet fitxategia sortu");
  // The error entry takes a 16-bit number, so a larger count is held at 32767: 40000 returns are
  // recorded as 32767.
  std::int16_t numero = static_cast<std::int16_t>(std::min<std::size_t>(colDeclaraciones.size(), INT16_MAX));
  std::string trabajo;
  m_FicheroInternet.reset();
  std::unique_ptr<sys::ReplacementFile> salida;
  // Any failure but the generator's two limits is "107", with what failed as its detail.
  auto fallar = [&](const std::string& codigo, const std::string& detalle) {
    // Lets go of the target and removes the working file. That file may have been deleted already
    // after the copy, hence the check that it exists.
    salida.reset();
    if (!trabajo.empty() && sys::FileExists(trabajo)) sys::Kill(trabajo);
    std::string texto = strMensaje(codigo, "GRV");
    if (!detalle.empty()) texto += ": " + detalle;
    clsGestorErrores->booActualizarColeccionErrores(numero, codigo, "GRV", texto, "----------", errores);
    // Always false, so that a failing path can report and leave in one return statement.
    return false;
  };
  try {
    const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
    MAC cabecera;
    // The header's form and year come from the first return, also in a collective submission.
    const ValoresObjeto& d = Exigir(RegistroDeclarante(1), "DECLARANTE");
    std::int32_t modelo = 0, ejercicio = 0;
    g.RecuperarValor("DECLARANTE", "MODELO_1", modelo, d);
    g.RecuperarValor("DECLARANTE", "EJERCICIO_1", ejercicio, d);
    cabecera.Add(std::to_string(modelo), "K_22");
    cabecera.Add(std::to_string(ejercicio), "K_23");
    std::string destino = sys::Trim(clsGestorParametros->strParametro("F_INTERNET"));
    // The archive is made among the run's own working files, then written into the target's
    // folder as a file without a name (a hidden one where the file system has no unnamed
    // files), which takes the target's name only when the run has made its sheet too: a run
    // that fails or is killed leaves the file of that name as it was, and nothing beside it.
    const std::filesystem::path ruta(destino);
    const std::string nombre = ruta.filename().string();
    // What a run killed here before left under a hidden name.
    sys::RemoveStaleReplacements(ruta.has_parent_path() ? ruta.parent_path().string() : std::string("."),
                                 [&](std::string_view n) { return n == nombre; });
    salida = std::make_unique<sys::ReplacementFile>();
    // The target is opened before the archive is made, so a folder that cannot be written stops
    // the run before the longer work.
    if (sys::Result r = salida->Open(destino, 0666, true); !r) {
      MostrarFallo(r.description, titulo);
      return fallar("107", r.description);
    }
    int numeroError = 0;
    trabajo = kestro_external::CrearFicheroUnico(sys::TempFolder(), "QRN", numeroError);
    if (trabajo.empty())
      throw Fallo(sys::ErrorDescription(numeroError ? numeroError : sys::err::kPathFileAccess, sys::TempFolder()));
    if (clsGestorXML->booGenerarFichero(trabajo, cabecera, false)) {
      sys::Result r = Volcar(trabajo, *salida);
      // Removed before the outcome is looked at, so the working file goes whether or not the copy
      // succeeded.
      sys::Kill(trabajo);
      if (!r) {
        MostrarFallo(r.description, titulo);
        return fallar("107", r.description);
      }
      // Ownership passes to the object here; the file still waits for booPublicarInternet.
      m_FicheroInternet = std::move(salida);
      return true;
    }
    std::string e = clsGestorXML->strCodigoError;
    // E1 and E2 are the generator's limits and have messages of their own, 105 and 106. Any other
    // code becomes 107.
    return fallar(e == "E1" ? "105" : e == "E2" ? "106" : "107", "");
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), titulo);
    return fallar("107", e.what());
  }
}

// Completes the INTERNET record with totals and the file's name, date and size, then prints one
// page from it. It must follow booGenerarFicheroInternet, because the size and date are those of
// the finished file.
bool clsPresentacion::booImprimirHojaInternet(kestro_layout::ClsProcesadorImpresion& impresion,
                                              kestro_progress::clsGestorProgreso& progreso) {
  bool ok = true;
  const std::string titulo = sys::Localized("Imprimir Hoja Internet", "Internet orria inprimatu");
  MAC pagina;
  try {
    const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
    ValoresObjeto& internet = Exigir(colInternet.Item("INTERNET"), "INTERNET");
    // The number of recipients comes from the presenter's total in a collective submission and
    // from the declarant's in a single one.
    std::int32_t perceptores = 0;
    if (colDeclaraciones.size() > 1)
      g.RecuperarValor("PRESENTADOR", "TOT_PERC_PRES", perceptores, Exigir(RegistroPresentador(), "PRESENTADOR"));
    else
      g.RecuperarValor("DECLARANTE", "TOTAL_PERC_DECL", perceptores, Exigir(RegistroDeclarante(1), "DECLARANTE"));
    g.AsignarValor("INTERNET", "XML_TOTAL_PERC", perceptores, internet);
    g.AsignarValor("INTERNET", "XML_TOTAL_DEC", static_cast<std::int32_t>(colDeclaraciones.size()), internet);
    // The file as it was written: its trimmed name (blanks around a name name no other file).
    std::string ruta = sys::Trim(clsGestorParametros->strParametro("F_INTERNET"));
    // The dictionary gives the width of the printed field, and the path is shortened to it. An
    // empty path makes strAjustarRuta throw, which ends in the catch below, and no sheet is
    // printed.
    std::int32_t ancho = g.lngNumero("INTERNET", "XML_NOM_FIC_AJUSTADO");
    g.AsignarValor("INTERNET", "XML_FIC_NOM", ruta, internet);
    g.AsignarValor("INTERNET", "XML_NOM_FIC_AJUSTADO", strAjustarRuta(ruta, ancho), internet);
    // The file as it will stand under its name: a rename keeps its size and date.
    sys::Date fecha;
    std::int64_t tamano = 0;
    bool hallado = false;
    // While the file is held it cannot be found under its final name, so its size and date are
    // asked of the object. Without one, the file on disk under that name is measured.
    if (m_FicheroInternet) {
      hallado = static_cast<bool>(m_FicheroInternet->Written(tamano, fecha));
    } else if (std::optional<sys::Date> f = sys::FileDateTime(ruta); f && sys::FileLen(ruta, tamano)) {
      fecha = *f;
      hallado = true;
    }
    // Without size and date the sheet would describe a file that could not be found, so nothing is
    // printed.
    if (!hallado) throw Fallo(sys::ErrorDescription(sys::err::kFileNotFound, ruta));
    g.AsignarValor("INTERNET", "XML_FIC_FECHA", sys::Format(fecha, "dd/mm/yyyy"), internet);
    g.AsignarValor("INTERNET", "XML_FIC_TAM", sys::FormatInteger(tamano, "###,###,##0"), internet);
    g.booObtenerMAC_IMP(internet, "INTERNET", pagina, false, "C");
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), titulo);
    ok = false;
  }
  // A cancelled run does not touch the printer, and ok keeps its value: cancelling is not counted
  // as a failure here.
  if (ok && !progreso.booCancelado()) {
    try {
      impresion.booInicializarImpresora();
      if (!Impresa(impresion, impresion.ImprimirPagina(pagina, "18003", strMensaje("504", kNota), false))) ok = false;
      // The document is closed even when the page was not printed, unless an exception was thrown.
      if (!Impresa(impresion, impresion.FinalizarDocumento())) ok = false;
    } catch (const std::exception& e) {
      MostrarFallo(e.what(), titulo);
      ok = false;
    }
  }
  return ok;
}

// Last step of the Internet output: gives the finished file its name, replacing any earlier file
// there. With no file held there is nothing to do, and that counts as success.
bool clsPresentacion::booPublicarInternet() {
  if (!m_FicheroInternet) return true;
  // Moved out of the member first, so the object is released on leaving, whatever Commit returns,
  // and a later call does not commit it again.
  const std::unique_ptr<sys::ReplacementFile> fichero = std::move(m_FicheroInternet);
  sys::Result r = fichero->Commit();
  if (r) return true;
  MostrarFallo(r.description, sys::Localized("Generar Fichero Internet", "Internet fitxategia sortu"));
  // The failure is noted as well as shown, since the outputs of the run are otherwise complete by
  // this point.
  AnotarFalloSalidas(r.description);
  return false;
}

}  // namespace mirkan
