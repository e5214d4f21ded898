/*
 * Drives a whole run: it loads the configuration, reads the data file record by record, makes the
 * outputs and writes the error file. booRealizarDeclaraciones is the way in; booLeerFicheroDatos
 * hands each line to booLeerRegistro and ends in booFinalizarDeclaracion. A return stays open
 * until the next type-1 record or the end of the reading closes it. Messages gather in
 * colErroresImpresion, which exists only while booLeerFicheroDatos runs. booDeclaracionCorrecta
 * speaks for the current return, booHayErrores for the whole reading, and outputs are started only
 * if neither reports a fault.
 */
#include "mirkan/cls_main.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_external/xgl_fic.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "kestro_output/cls_ficheros_salida.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_declarante.h"
#include "mirkan/cls_grupo_perceptor.h"
#include "mirkan/cls_lst_descrip.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/cls_referencia.h"
#include "mirkan/cls_validaciones180.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/funciones_basicas.h"
#include "mirkan/principal.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace rf = relva::forms;
namespace sys = relva::sys;
using kelt_objects::Currency;

namespace {

// The type that Graves counts. booFinalizarDeclaracion relies on that count to see that a failed
// run carries at least one serious message.
constexpr const char* kGrave = "GRV";
constexpr const char* kNota = "MEN";

// Codes of this program beyond those of the form's rules (texts in MENSAJES.TXT).
constexpr const char* kSalidasFallidas = "104";
constexpr const char* kCancelado = "108";
constexpr const char* kRegistroRechazado = "109";
constexpr const char* kFalloInesperado = "110";
constexpr const char* kSinDeclaraciones = "852";

// Pending window events (Cancel, the progress window's painting) run every so many lines and at
// every return, but not more often than every tenth of a second: Cancel answers at once, and the
// reading does not wait on the window.
constexpr std::int64_t kLineasEntreEventos = 256;
constexpr auto kEntreEventos = std::chrono::milliseconds(100);

void Eventos() {
  // Static, so the line loop and the closing of returns share one clock: a call 40 ms after the
  // last pumping of events returns at once, whoever made that one.
  static std::chrono::steady_clock::time_point ultimo{};
  const auto ahora = std::chrono::steady_clock::now();
  if (ahora - ultimo < kEntreEventos) return;
  ultimo = ahora;
  rf::DoEvents();
}

// Turns an exception thrown while building into a null pointer, so one part that fails does not
// stop the constructor of clsMain half-way.
template <class T, class... A>
std::unique_ptr<T> Crear(A&&... a) {
  try {
    return std::make_unique<T>(std::forward<A>(a)...);
  } catch (...) {
    return nullptr;
  }
}

// Serious items among those from position `desde` (1-based) on.
std::size_t Graves(const colErrores& lista, std::size_t desde = 1) {
  std::size_t n = 0;
  for (std::size_t i = desde; i <= lista.Count(); ++i) {
    // An item without TIPO, or whose TIPO holds no text, is passed over as not serious.
    const sys::Variant* t = lista.Item(i)->Item("TIPO");
    if (t && t->Get<std::string>() && *t->Get<std::string>() == kGrave) ++n;
  }
  return n;
}

}  // namespace

clsMain::clsMain(std::string carpeta) : m_strCarpeta(sys::WithSlash(carpeta)) {
  clsGestorParametros = Crear<kestro_printparams::clsGestorParametros>();
  clsProcesadorFicheros = Crear<kelt_records::clsProcesadorFicheros>();
  clsProcesadorImpresion = Crear<kestro_layout::ClsProcesadorImpresion>();
  clsInterfazAlmac = Crear<kestro_printparams::clsInterfazAlmac>();
  clsGestorObjetos = Crear<kelt_objects::clsgestorObjetos>();
  clsGestorErrores = Crear<kestro_printparams::ClsGestorErrores>();
  clsProcesadorPDF = Crear<kelt_records::clsProcesadorFicheros>();
  clsGestorXML = Crear<kestro_xml::clsGestor_XML>();
  clsGestorMensajes = Crear<kestro_printparams::clsGestorMensajes>();
  clsReferencia = Crear<mirkan::clsReferencia>();
  clsListaProvincias = Crear<clsLstDescrip>();
  clsProvincias = Crear<clsLstDescrip>();
  booAceptado = true;
}

clsMain::~clsMain() = default;

int clsMain::intRevision() const { return Version().revision; }

std::string clsMain::Ruta(const std::string& nombre) const { return strComponerRuta(m_strCarpeta, nombre); }
std::string clsMain::Prn(const std::string& nombre) const { return strComponerRuta(Ruta("_PRN"), nombre); }

// Without a list, that is before or after the reading, the message is dropped. Exceptions end
// here, so the catch handlers below can report a failure without raising a second one.
void clsMain::AgregarError(const std::string& codigo, const std::string& tipo, std::int16_t numero,
                           const std::string& referencia, const std::string& detalle) {
  try {
    if (colErroresImpresion)
      ColeccionarError(*clsGestorMensajes, *clsGestorParametros, *clsGestorErrores, codigo, tipo, numero, referencia,
                       *colErroresImpresion, detalle);
  } catch (...) {
  }
}

// ---------------------------------------------------------------- initialisation

bool clsMain::booInicializarAplicacion() {
  bool fallo = false;
  // Set before each step, so that the box in the catch handler can say which one was under way.
  std::string paso = "Inicializando variables ...";
  try {
    std::string plantilla = Prn("PAR_ENTRADA.TXT");
    std::string fEnt = Prn("F_ENT.TXT"), fLog = Prn("F_LOG.TXT"), fPdf = Prn("F_PDF.TXT");
    std::string provincias = Prn("PROVINCIAS.txt");

    paso = "Cargando fichero de configuración ...";
    if (!clsGestorParametros->booCargar_FicConfiguracion(plantilla)) fallo = true;

    if (!fallo) {
      paso = "Cargando fichero de parámetros ...";
      if (!clsGestorParametros->booCargar_FicParametros(strLineaComandos, booAceptado)) fallo = true;
    }
    // A run that was not accepted is no failure: this returns true with booAceptado false, and
    // booRealizarDeclaraciones tests that flag itself so as to stop without the initialisation
    // message.
    if (fallo || !booAceptado) return !fallo;
    // From here on the boxes' buttons and the dialogs speak the run's language.
    rf::SetPlatformLanguage(clsGestorParametros->strParametro("IDIOMA"));
    rf::SetAppTitle(strTituloVersion());

    paso = "Validando Fichero de parámetros ...";
    std::string error;
    if (!clsGestorParametros->booValidarParametros(error)) {
      rf::MsgBox(error, rf::vbExclamation, sys::Localized("Fichero INI", "INI fitxategia"));
      return false;
    }
    // An output that is one of the run's inputs, or another output, would destroy it.
    if (!booComprobarEntradasSalidas(error)) {
      rf::MsgBox(error, rf::vbExclamation, sys::Localized("Fichero INI", "INI fitxategia"));
      return false;
    }

    paso = "Configurando el interfaz de almacenamiento ...";
    // The storage interface needs both file names before the object manager is loaded through it
    // just below.
    clsInterfazAlmac->strFicheroObjetos(Prn("OBJ_OBJ.TXT"));
    clsInterfazAlmac->strFicheroPropiedades(Prn("OBJ_PRO.TXT"));

    paso = "Cargando el gestor de Objetos ...";
    if (!clsGestorObjetos->booCargarGestorObjetos(*clsInterfazAlmac)) return false;

    paso = "Cargando el gestor de Ficheros ...";
    if (!clsProcesadorFicheros->booFormatos_Cargar(fEnt)) return false;

    paso = "Cargando el procesador del PDF ...";
    // A second instance of the class that holds the input formats, so the formats of F_PDF.TXT are
    // kept apart from those of F_ENT.TXT.
    if (!clsProcesadorPDF->booFormatos_Cargar(fPdf)) return false;

    paso = "Cargando el gestor XML ...";
    // The plain copy of the document stays where the generator keeps it: the user's own state
    // folder, readable by the user only, rather than the shared program folder.
    clsGestorXML->lngMaxDeclaraciones = 101;
    clsGestorXML->lngMaxTamaño = 5000000;
    if (!clsGestorXML->booCargarFormato(Prn("F_XML.TXT"))) return false;

    paso = "Cargando el gestor de Errores ...";
    m_strFicheroErrores = sys::Trim(clsGestorParametros->strParametro("F_ERRORES"));
    clsGestorErrores->strFicheroErrores(m_strFicheroErrores);
    {
      // The error file is the run's answer: one that cannot be made fails the run before any
      // output, not after all of them.
      sys::ReplacementFile prueba;
      // An empty name is made into an error result, so that it leaves through the same box as a
      // file that cannot be opened.
      sys::Result r = m_strFicheroErrores.empty() ? sys::Result::Error(sys::err::kBadFileName, "F_ERRORES")
                                                  : prueba.Open(m_strFicheroErrores);
      prueba.Abandon();
      if (!r) {
        rf::MsgBox(r.description, rf::vbInformation, sys::Localized("Grabar Error", "Errorea idatzi"));
        return false;
      }
    }
    // The old error file goes only after the trial has shown that a new one can be made. From here
    // on, a run that stops early leaves no earlier answer that could be taken for its own.
    if (sys::FileExists(m_strFicheroErrores)) sys::Kill(m_strFicheroErrores);
    if (!clsGestorErrores->booInicializar(fLog)) return false;

    paso = "Cargando definición de impresos ...";
    if (!clsProcesadorImpresion->booCargar(Prn("DEF_IMP.TXT"))) return false;
    if (intRevision() > 0) clsProcesadorImpresion->strBorradorWMF(strComponerRuta(Ruta("_WMF"), "KESBOR.BMP"));
    clsProcesadorImpresion->strImpresora(clsGestorParametros->strParametro("IMPRESORA"));
    clsProcesadorImpresion->strRutaArchivo(Ruta("_WMF"));
    clsProcesadorImpresion->booInicializarImpresora();

    paso = "Cargando gestor de mensajes ...";
    clsGestorMensajes->strFicheroMensajes(Prn("MENSAJES.TXT"));
    if (!clsGestorMensajes->booCargarTabla()) return false;

    // Each line holds the code, the Spanish name and the Basque name: a province is found by its
    // code, and named in the run's language on the printed pages, in Spanish in the Internet
    // file's data (whose values are rendered alike in both languages).
    const bool vasco = sys::UCase(sys::Trim(clsGestorParametros->strParametro("IDIOMA"))) == "E";
    // One file is read twice, and the two lists differ only in the field taken as description.
    // From "01|X|Y" a Basque run gives clsListaProvincias "Y" and clsProvincias "X"; any other run
    // gives both "X". The field count of 2 is a minimum for padding and does not cut off the third
    // field, so a line without a third field makes the load fail in a Basque run.
    for (auto [lista, posicion] : {std::pair{clsListaProvincias.get(), vasco ? 3 : 2}, std::pair{clsProvincias.get(), 2}}) {
      if (!lista) return false;
      lista->intNumeroCampos = 2;
      lista->intPosicionClave = 1;
      lista->intPosicionDescripcion = static_cast<std::int16_t>(posicion);
      lista->strSeparador = "|";
      if (!lista->booCargar_FicDescripciones(provincias)) return false;
    }
  } catch (const std::exception& e) {
    rf::MsgBox(paso + "\r\n" + e.what(), rf::vbInformation, sys::Localized("Inicializando Aplicación", "Aplikazioa hasieratzen"));
    return false;
  }
  return !fallo;
}

// ---------------------------------------------------------------- inputs and outputs

namespace {

// One file under two names: the same device and inode, or, for names of which one does not
// exist yet, the same path once links and "." or ".." are resolved.
bool MismoFichero(const std::string& a, const std::string& b) {
  // A blank name matches nothing, so parameters left empty never count as a clash.
  if (sys::Trim(a).empty() || sys::Trim(b).empty()) return false;
  struct stat sa {}, sb {};
  // When both files exist, device and inode decide, which also catches hard links and symbolic
  // links whose paths differ.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const std::filesystem::path pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
  const std::filesystem::path pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
  // Paths that cannot be resolved count as different. For files not made yet, "/d/x/../e.txt" and
  // "/d/e.txt" both resolve to "/d/e.txt" and match.
  return !ea && !eb && pa == pb;
}

// "RTPA2005" or "RTPA2005." and three digits: a name the diskette copy writes.
bool NombreDisco(const std::string& nombre) {
  const std::string base = kFicheroSalidaDisco;
  if (nombre == base) return true;
  // The length is tested first because the index and the last-three range depend on it.
  // "RTPA2005.001" has 8 + 4 = 12 characters and passes, while "RTPA2005.1" is turned away by its
  // length.
  return nombre.size() == base.size() + 4 && nombre.compare(0, base.size(), base) == 0 && nombre[base.size()] == '.' &&
         std::all_of(nombre.end() - 3, nombre.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Compares names only and writes nothing. At the first clash it fills p_strError and returns
// false. It has to run before booInicializarAplicacion deletes the old error file, since an
// F_ERRORES that is also the data file would be deleted with it.
bool clsMain::booComprobarEntradasSalidas(std::string& p_strError) {
  kestro_printparams::clsGestorParametros& g = *clsGestorParametros;
  struct Fichero {
    std::string que, ruta;
  };
  const std::string ini = sys::Trim(g.strFicheroParametros());
  const std::string datos = sys::Trim(g.strParametro("F_DATOS"));
  std::vector<Fichero> entradas = {{"F_DATOS", datos}, {"INI", ini}};
  if (!ini.empty())
    entradas.push_back({"FicheroMarcasImportacion", sys::Trim(sys::GetProfileString(ini, "QRM", "FicheroMarcasImportacion"))});
  const std::string internet = sys::Trim(g.strParametro("F_INTERNET"));
  // F_ERRORES must stay the first element: the comparison with the Internet file and the diskette
  // check below both take it as salidas[0].
  std::vector<Fichero> salidas = {{"F_ERRORES", sys::Trim(g.strParametro("F_ERRORES"))}};
  // An empty F_INTERNET means a paper run, here and in the rest of the class.
  if (!internet.empty()) salidas.push_back({"F_INTERNET", internet});
  for (const char* copia : {"QRMERR.TXT", "QRMPDF.txt"}) salidas.push_back({copia, Ruta(copia)});
  auto refuse = [&](const Fichero& s, const Fichero& e) {
    p_strError = sys::Language() == "E"
                     ? "'" + s.ruta + "' fitxategia (" + s.que + ") '" + e.ruta + "' ere bada (" + e.que +
                           "): exekuzioak ez du ezer idazten."
                     : "El fichero '" + s.ruta + "' (" + s.que + ") es también '" + e.ruta + "' (" + e.que +
                           "): la ejecución no escribe nada.";
    return false;
  };
  for (const Fichero& s : salidas)
    for (const Fichero& e : entradas)
      if (MismoFichero(s.ruta, e.ruta)) return refuse(s, e);
  if (!internet.empty() && MismoFichero(salidas[0].ruta, internet)) return refuse(salidas[0], {"F_INTERNET", internet});
  // The run copies of the INI and of the data file are that file, and are not made when they are.
  for (const Fichero& e : entradas) {
    // Each input is exempt from the clash with its own copy only. An INI file that already is
    // QRMPAR.TXT in the program folder passes, but a data file of that name is refused, because
    // the copy of the INI would overwrite it.
    if (e.que != "INI" && MismoFichero(Ruta("QRMPAR.TXT"), e.ruta)) return refuse({"QRMPAR.TXT", Ruta("QRMPAR.TXT")}, e);
    if (e.que != "F_DATOS" && MismoFichero(Ruta("QRMDAT.TXT"), e.ruta)) return refuse({"QRMDAT.TXT", Ruta("QRMDAT.TXT")}, e);
  }
  // The diskette files of a paper run whose drive is named.
  const std::string unidad = sys::Trim(g.strParametro("UNIDAD"));
  if (internet.empty() && !unidad.empty()) {
    const std::string carpeta = kestro_output::clsFicherosSalida::strNormalizarUnidad(unidad);
    std::vector<Fichero> todas = entradas;
    todas.push_back(salidas[0]);
    // Only the inputs and the error file are checked here. A file clashes when its name is one the
    // diskette copy writes and its folder is the diskette's; a bare name is taken to lie in the
    // current folder.
    for (const Fichero& e : todas) {
      const std::filesystem::path p(e.ruta);
      if (!e.ruta.empty() && NombreDisco(p.filename().string()) &&
          MismoFichero(p.has_parent_path() ? p.parent_path().string() : std::string("."), carpeta))
        return refuse({"UNIDAD", carpeta + "/" + p.filename().string()}, e);
    }
  }
  return true;
}

// ---------------------------------------------------------------- the run

bool clsMain::booComprobarFicheroDatos() {
  try {
    std::string titulo = strTituloVersion();
    std::string datos = sys::Trim(clsGestorParametros->strParametro("F_DATOS"));
    bool fallo = false;
    std::string detalle;
    // A lone "-" counts as no name, so the message then carries no file name in brackets.
    if (datos.empty() || datos == "-") {
      fallo = true;
    } else if (!kestro_external::booExisteFichero(datos)) {
      fallo = true;
      detalle = " (" + datos + ")";
    }
    if (fallo) {
      // The text comes from the message table, so this check has to follow
      // booInicializarAplicacion, which loads it.
      std::string texto =
          strTextoMensaje(*clsGestorMensajes, "534", kNota, clsGestorParametros->strParametro("IDIOMA")) + detalle;
      rf::MsgBox(texto, rf::vbInformation, titulo);
    }
    return !fallo;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Realizar Copia", "Kopia egin"));
    return false;
  }
}

bool clsMain::booRealizarDeclaraciones(kestro_progress::clsGestorProgreso& progreso) {
  // Set first so that each early return below, and any run that leaves no error file, reports this
  // result without further code.
  m_Resultado = ResultadoEjecucion::kSinFicheroErrores;
  if (!booInicializarAplicacion()) {
    rf::MsgBox(sys::Localized("Error en la inicialización de objetos", "Errorea objektuak hasieratzean"), rf::vbExclamation, sys::Localized("Inicializar Objetos", "Objektuak hasieratu"));
    return false;
  }
  if (!booAceptado) return false;
  if (!booComprobarFicheroDatos()) return false;
  bool ok = false;
  try {
    booRealizarCopia(clsGestorParametros->strFicheroParametros(), Ruta("QRMPAR.TXT"));
    const std::string datos = sys::Trim(clsGestorParametros->strParametro("F_DATOS")), copia = Ruta("QRMDAT.TXT");
    // The run never reads its copy of the data file: the copy is made beside the reading, and is
    // whole under its name before the outputs (a copy that fails is passed over, as ever).
    try {
      // The lambda holds its own copies of both names, so the thread does not depend on this
      // function's variables. When the data file already is the copy, nothing is done.
      m_CopiaDatos = std::jthread([datos, copia] {
        if (datos != copia) booCopiarArchivo(datos, copia);
      });
    } catch (const std::system_error&) {
      // No thread could be started, so the copy is made here and the reading waits for it.
      booRealizarCopia(datos, copia);
    }
    ok = booLeerFicheroDatos(progreso);
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Realizar Declaraciones", "Aitorpenak egin"));
  }
  // booLeerFicheroDatos normally joins the thread before the outputs. This join covers an
  // exception that left it before that point.
  if (m_CopiaDatos.joinable()) m_CopiaDatos.join();
  if (m_booErroresEscritos) booRealizarCopia(m_strFicheroErrores, Ruta("QRMERR.TXT"));
  // The result rests on what was written, not on ok: without an error file it is
  // kSinFicheroErrores; with one it is kSalidas if message 102 closed the run and kSinSalidas if
  // not. A cancelled run whose error file was written therefore gives kSinSalidas.
  m_Resultado = !m_booErroresEscritos ? ResultadoEjecucion::kSinFicheroErrores
                : m_booCerrado102     ? ResultadoEjecucion::kSalidas
                                      : ResultadoEjecucion::kSinSalidas;
  return ok;
}

void clsMain::Progreso(std::int64_t posicion) {
  // Without a progress window, or with a length of zero, there is nothing to show, and the
  // divisions below would have no valid divisor.
  if (!clsGestorProgreso || lngLongitudFichero <= 0) return;
  // 64-bit arithmetic, and never beyond 0..100: the estimate must not touch the outcome.
  __int128 x = static_cast<__int128>(posicion) * 100;
  __int128 q = x / lngLongitudFichero, r = x % lngLongitudFichero;
  // Rounds to the nearest whole number, halves to the even one. Position 250 of 2000 is 12.5 and
  // gives 12; position 750 is 37.5 and gives 38.
  if (2 * r > lngLongitudFichero || (2 * r == lngLongitudFichero && (q % 2) != 0)) ++q;
  if (q < 0) q = 0;
  if (q > 100) q = 100;
  clsGestorProgreso->curProgreso(Currency::FromTicks(static_cast<std::int64_t>(q) * Currency::kScale));
}

namespace {
// The characters of a UTF-8 text: its bytes but those that continue a character (10xxxxxx),
// counted eight at a time.
std::int64_t Caracteres(std::string_view t) {
  constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
  std::int64_t continuaciones = 0;
  std::size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    std::uint64_t w;
    // Copying the bytes lets the word be read from any address. Their order within it does not
    // matter, because only a count is taken.
    std::memcpy(&w, t.data() + i, 8);
    // One bit at the top of each continuing byte: their sum gathers in the highest byte.
    continuaciones += static_cast<std::int64_t>((((w & kAltos & ~(w << 1)) >> 7) * 0x0101010101010101ULL) >> 56);
  }
  // The last bytes, fewer than eight, are tested one by one.
  for (; i < t.size(); ++i) continuaciones += (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80;
  return static_cast<std::int64_t>(t.size()) - continuaciones;
}
}  // namespace

// Reads and closes the whole data file and returns false if any step failed. Cancelling is not in
// itself a failure here: it shows in m_booCerrado102, which then stays false. All the state of a
// reading is set anew at the start, so nothing carries over from an earlier call.
bool clsMain::booLeerFicheroDatos(kestro_progress::clsGestorProgreso& progreso) {
  bool booErrorLectura = false;
  booHayErrores = false;
  lngLongitudFichero = 0;
  booDeclaracionCorrecta = true;
  booExistePresentador = false;
  m_booCerrado102 = false;
  m_booErroresEscritos = false;
  // Made before the first message, since AgregarError drops messages while there is no list.
  colErroresImpresion = std::make_unique<colErrores>();
  std::int64_t lngPosicion = 0;
  std::int16_t intNumeroDeclaracion = 0;
  m_lngLinea = 0;
  sys::TextReader fichero;
  try {
    std::string datos = sys::Trim(clsGestorParametros->strParametro("F_DATOS"));
    std::string internet = sys::Trim(clsGestorParametros->strParametro("F_INTERNET"));
    std::string idioma = clsGestorParametros->strParametro("IDIOMA");
    std::string pregunta = strTextoMensaje(*clsGestorMensajes, "229", kNota, idioma);

    clsGestorProgreso = &progreso;
    progreso.strIdioma(sys::Trim(idioma));
    progreso.strTituloProceso(kNombreAutoridad);
    progreso.strIconoAplicacion(Ruta("qrm.ico"));
    progreso.strMensajeCancelacion(pregunta);
    progreso.curProgreso(Currency());
    progreso.Mostrar();

    m_Presentacion = std::make_unique<clsPresentacion>();
    // m_Presentacion owns the object and this plain pointer is what the other methods use; both
    // are cleared together at the end. The presentation in turn only borrows the parts set below,
    // which belong to clsMain or its caller and must outlive it.
    objPresentacion = m_Presentacion.get();
    clsPresentacion& p = *objPresentacion;
    p.clsProcesadorFicheros = clsProcesadorFicheros.get();
    p.clsGestorParametros = clsGestorParametros.get();
    p.clsGestorObjetos = clsGestorObjetos.get();
    p.clsGestorMensajes = clsGestorMensajes.get();
    p.clsGestorErrores = clsGestorErrores.get();
    p.clsProcesadorPDF = clsProcesadorPDF.get();
    p.clsListaProvincias = clsListaProvincias.get();
    p.clsProvincias = clsProvincias.get();
    p.clsGestorXML = clsGestorXML.get();
    p.clsGestorProgreso = &progreso;
    p.objGestorMarcas = objGestorMarcas;
    p.strCarpetaPrograma = m_strCarpeta;
    p.booSalidaPapel = internet.empty();
    p.strSelloDigital = clsReferencia->strValor();

    booAgregarObjeto(*clsGestorObjetos, "PRESENTADOR", p.objPresentador->colValores);
    bool defectos = p.booAsignarValoresPorDefecto() && p.colOtros.Item("OTROS") != nullptr;
    // Setting the flag here keeps the file from being opened and the loop from starting, yet the
    // closing part still runs and writes the error file.
    if (!defectos) booErrorLectura = true;

    AgregarError("094", kNota, 0, "", sys::Format(sys::Date::Now(), "dd/mm/yyyy hh:nn:ss") + " " + datos);

    bool nombreMal = false;
    // At least one character must stand before the extension: "A.180" has 5 and passes, ".180" has
    // 4 and does not.
    if (!internet.empty()) nombreMal = sys::Len(internet) < 5 || sys::Right(internet, 4) != ".180";
    if (nombreMal) booErrorLectura = true;
    if (booErrorLectura) {
      booDeclaracionCorrecta = false;
      booHayErrores = true;
      if (!internet.empty()) AgregarError("125", kGrave, 0, "", "");
      else AgregarError(kFalloInesperado, kGrave, 0, "", "OTROS");
    }

    if (!booErrorLectura) {
      sys::Result r = fichero.Open(datos);
      std::int64_t longitud = 0;
      // The length is asked for only if the file opened, so either failure reaches the same
      // message with its own description.
      if (r) r = sys::FileLen(datos, longitud);
      if (!r) {
        booErrorLectura = true;
        booDeclaracionCorrecta = false;
        booHayErrores = true;
        AgregarError(kFalloInesperado, kGrave, 0, "", r.description);
      } else {
        lngLongitudFichero = longitud;
        if (longitud == 0) {
          AgregarError("120", kGrave, 0, "", "");
          booErrorLectura = true;
          booDeclaracionCorrecta = false;
          booHayErrores = true;
        }
      }
    }

    const bool oem = sys::UCase(clsGestorParametros->strParametro("TIPO_CARACTERES")) == "ASCII";
    std::string linea;
    // The length of the last format seen: lines of one type come in runs.
    std::string formatoLargo;
    std::int64_t largoFormato = 0;
    // Reading ends at the first line or record that is refused. Faults found by validation alone
    // do not set booErrorLectura, so the loop goes on and collects the others.
    while (!booErrorLectura && !progreso.booCancelado()) {
      if (!fichero.ReadLine(linea)) {
        // ReadLine has also returned false for a read failure, which must not pass for the normal
        // end of the file.
        if (!fichero.Error()) {
          booErrorLectura = true;
          AgregarError(kFalloInesperado, kGrave, 0, "", fichero.Error().description);
        }
        break;
      }
      // Blank lines are counted too, so the number in a message is the line's place in the file,
      // starting from 1.
      ++m_lngLinea;
      if (m_lngLinea % kLineasEntreEventos == 0) Eventos();
      if (oem) {
        // This conversion comes before the HOST one and before the length check, so both of them
        // work on the converted text. A line that cannot be converted ends the reading.
        sys::Conversion c = sys::OemToAnsi(linea);
        if (!c) {
          booErrorLectura = true;
          AgregarError(kRegistroRechazado, kGrave, 0, "", "línea " + std::to_string(m_lngLinea) + ": " + c.error);
          break;
        }
        linea = std::move(c.text);
      }
      if (!booConvertirCadenaHOSTEstricta(linea)) {
        booErrorLectura = true;
        AgregarError(kRegistroRechazado, kGrave, 0, "", "línea " + std::to_string(m_lngLinea));
        break;
      }
      // Empty lines and lines of spaces alone are skipped without a message.
      if (linea.find_first_not_of(' ') != std::string::npos) {
        kelt_records::colTextos fallos;
        std::string formato;
        bool valido = clsProcesadorFicheros->booFTO_Validar_Extendida(linea, fallos, formato);
        // The type: the field of the format that recognised the line.
        std::string tipo =
            formato.empty() ? std::string() : clsProcesadorFicheros->strFTO_ExtraerCampo(linea, "TIPO_REG", {}, 0, formato);
        // A record is exactly as long as its format: a line cut short or run on is damaged,
        // and would reach the submission file so.
        const std::int64_t largo = Caracteres(linea);
        // The length is asked for again only when the format changes. A line no format recognised
        // has an empty name and length 0, which turns off the comparison below.
        if (formato != formatoLargo) {
          formatoLargo = formato;
          largoFormato = formato.empty() ? 0 : clsProcesadorFicheros->lngLongitudFormato(formato);
        }
        const std::int64_t esperado = largoFormato;
        // Characters are compared, not bytes, so an accented letter counts once. Under a format of
        // 250 characters, a line of 249 is refused even though its fields passed, and the message
        // gives both numbers. A format length of 0 leaves the line unchecked.
        if (valido && esperado > 0 && largo != esperado) {
          valido = false;
          fallos.Add("Registro de tipo " + formato + " de " + std::to_string(largo) + " caracteres en lugar de " +
                     std::to_string(esperado) + " (línea " + std::to_string(m_lngLinea) + ")");
        }
        if (!valido) {
          // Each reason gives a message of its own. If there are none, the line number is reported
          // so that the refusal is not silent.
          for (const std::string& t : fallos) AgregarError("050", kGrave, 0, "", t);
          if (fallos.Empty())
            AgregarError("050", kGrave, 0, "", "línea " + std::to_string(m_lngLinea));
          booErrorLectura = true;
        } else {
          // Remembers where this record's messages will begin. With 3 items before it, Graves
          // starts at the 4th, so serious messages from earlier records do not hide that this one
          // left none.
          const std::size_t antes = colErroresImpresion->Count();
          if (!booLeerRegistro(linea, tipo, lngPosicion, intNumeroDeclaracion)) {
            booErrorLectura = true;
            // Every refused record leaves a serious error, so the run can never pass for filed.
            if (Graves(*colErroresImpresion, antes + 1) == 0)
              AgregarError(kRegistroRechazado, kGrave, intNumeroDeclaracion, "",
                           "línea " + std::to_string(m_lngLinea) + " (" + tipo + ")");
          }
        }
      }
      // Leaves booErrorLectura false; booFinalizarDeclaracion asks the progress object itself
      // whether the run was cancelled.
      if (progreso.booCancelado()) break;
    }
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Leer Fichero de Datos", "Datu-fitxategia irakurri"));
    booErrorLectura = true;
    AgregarError(kFalloInesperado, kGrave, 0, "", e.what());
  }
  fichero.Close();
  if (m_CopiaDatos.joinable()) m_CopiaDatos.join();
  try {
    // Runs after a failed reading too, because this call writes the error file. If the
    // presentation was never made there is nothing to close, and the run ends without an error
    // file.
    if (objPresentacion && !booFinalizarDeclaracion(lngPosicion, booErrorLectura)) booErrorLectura = true;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Leer Fichero de Datos", "Datu-fitxategia irakurri"));
    booErrorLectura = true;
  }
  // The list has been written by now; messages added after this point would be dropped.
  colErroresImpresion.reset();
  // The presentation is ended and destroyed while the progress object and the managers it borrows
  // still exist, and the plain pointers are cleared so that none is left dangling.
  if (m_Presentacion) m_Presentacion->Terminar();
  m_Presentacion.reset();
  objPresentacion = nullptr;
  clsGestorProgreso = nullptr;
  return !booErrorLectura;
}

// Handles one record by its type. False means that the reading must stop. A record that is merely
// invalid clears booDeclaracionCorrecta and sets booHayErrores, but the result can stay true so
// that later records are checked as well. posicion grows by a fixed amount for each type and
// serves only the progress shown.
bool clsMain::booLeerRegistro(std::string& registro, const std::string& tipo, std::int64_t& posicion,
                              std::int16_t& numero) {
  bool fallo = false;
  clsPresentacion& p = *objPresentacion;
  colErrores& lista = *colErroresImpresion;
  try {
    if (tipo == "0" || tipo == "6") {
      if (tipo == "0") posicion += 250;
      if (!p.objPresentador->booCargarRegistro(registro, lista, tipo, booDeclaracionCorrecta)) fallo = true;
      // Copied to the lasting flag at once, because the next type-1 record sets
      // booDeclaracionCorrecta back to true.
      if (!booDeclaracionCorrecta) booHayErrores = true;
      booExistePresentador = true;
      // The presenter is validated only when its type-6 record has loaded; a type-0 record alone
      // is not checked here.
      if (tipo == "6" && !fallo) {
        posicion += 100;
        if (!p.objPresentador->booValidar(lista, fallo)) {
          booDeclaracionCorrecta = false;
          booHayErrores = true;
        }
      }
    } else if (tipo == "1") {
      // The previous return is closed before the new one is added, since booCerrarDeclaracion
      // works on the last of the list. Another type-1 record shows that it was read to its end, so
      // its totals can be checked.
      if (!p.colDeclaraciones.empty()) {
        if (!booCerrarDeclaracion(true)) fallo = true;
        if (!fallo) Eventos();
      }
      auto nueva = std::make_unique<clsDeclaracion>();
      // The count stops at 32767: later returns keep that number rather than wrapping to a
      // negative one.
      if (numero < INT16_MAX) ++numero;
      p.objValidaciones180->intNumeroDeclaracionProceso = numero;
      // Each return starts as correct. This must come after the previous one was closed, which
      // still needed the old value, and before the new record is loaded.
      booDeclaracionCorrecta = true;
      nueva->objPresentacion = &p;
      // Only a paper run keeps a return's records in files of their own.
      if (p.booSalidaPapel) nueva->CrearFicherosTemporales();
      // Refers to the object itself, so it stays valid when the owning pointer moves into the list
      // on the next line.
      clsDeclaracion& d = *nueva;
      p.colDeclaraciones.push_back(std::move(nueva));
      d.intNumeroDeclaracion = numero;
      if (!d.objDeclarante->booCargarRegistro(registro, lista, tipo, booDeclaracionCorrecta)) fallo = true;
      if (!booDeclaracionCorrecta) booHayErrores = true;
      posicion += 250;
      std::string t = tipo;
      if (!d.booGuardarRegistro(registro, t)) fallo = true;
      Progreso(posicion);
      clsGestorProgreso->strProcesoEnCurso(p.strMensaje("149", kNota) + " " + std::to_string(d.intNumeroDeclaracion));
    } else if (tipo == "8") {
      clsDeclaracion* d = p.colDeclaraciones.empty() ? nullptr : p.colDeclaraciones.back().get();
      // A type-8 record needs an open return that has not had one yet; a second one is refused
      // with the same message as one that comes before any return.
      if (!d || d->objDeclarante->booAdicionalCargado) {
        fallo = true;
        AgregarError("803", kGrave, 0, "", "");
      } else {
        if (!d->objDeclarante->booCargarRegistro(registro, lista, tipo, booDeclaracionCorrecta)) {
          fallo = true;
        } else if (!d->booGuardarRegistroPDFDeclarante()) {
          fallo = true;
        }
        if (!booDeclaracionCorrecta) booHayErrores = true;
        // Validated even if loading or saving failed, so that the declarant's own faults also
        // reach the list.
        if (!d->objDeclarante->booValidar(lista)) {
          booDeclaracionCorrecta = false;
          booHayErrores = true;
        }
        posicion += 450;
        clsGestorProgreso->strProcesoGeneral(p.strMensaje("846", kNota) + " " + d->strReferencia());
      }
    } else if (tipo == "2") {
      clsDeclaracion* d = p.colDeclaraciones.empty() ? nullptr : p.colDeclaraciones.back().get();
      if (!d) {
        fallo = true;
        AgregarError("803", kGrave, 0, "", "");
      } else if (d->objDeclarante->colRegistros.size() != 2) {
        fallo = true;
        AgregarError("804", kGrave, 0, "", "");
      } else {
        // The group is given its return before it validates the record.
        d->objGrupoPerceptor->objDeclaracion = d;
        if (!d->objGrupoPerceptor->booValidar(registro, lista)) {
          booDeclaracionCorrecta = false;
          booHayErrores = true;
        }
        std::string t = tipo;
        // A record that failed validation is stored all the same; the flags set above are what
        // keep the outputs from being made.
        if (!d->booGuardarRegistro(registro, t)) fallo = true;
        posicion += 250;
      }
    } else {
      // Also reached by a line whose type came out empty.
      fallo = true;
      AgregarError("809", kGrave, numero, "", "");
    }
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Leer Registro", "Erregistroa irakurri"));
    fallo = true;
    booDeclaracionCorrecta = false;
    booHayErrores = true;
    AgregarError(kFalloInesperado, kGrave, numero, "", e.what());
  }
  return !fallo;
}

// Closes the last return of the list, which must not be empty. The result tells only whether its
// files closed; faults in the data show in the flags. With comprobarTotales false, as after a
// broken reading, the totals would be incomplete, so the return is marked as wrong without being
// checked.
bool clsMain::booCerrarDeclaracion(bool comprobarTotales) {
  clsPresentacion& p = *objPresentacion;
  colErrores& lista = *colErroresImpresion;
  clsDeclaracion& d = *p.colDeclaraciones.back();
  bool ok = true;
  if (!d.booCerrarFicheros()) {
    ok = false;
    booDeclaracionCorrecta = false;
    booHayErrores = true;
    AgregarError(kFalloInesperado, kGrave, d.intNumeroDeclaracion, d.strReferencia(), d.strFicheroDisco);
  }
  if (comprobarTotales) {
    if (!d.objDeclarante->booAdicionalCargado) {
      // A return without its type-8 record has no declarant data nor declared amounts to check.
      AgregarError("804", kGrave, d.intNumeroDeclaracion, d.strReferencia(), "");
      booDeclaracionCorrecta = false;
      booHayErrores = true;
    } else if (!d.booValidarDeclaracion(lista)) {
      booDeclaracionCorrecta = false;
      booHayErrores = true;
    }
  } else {
    booDeclaracionCorrecta = false;
    booHayErrores = true;
  }
  if (!booDeclaracionCorrecta) {
    // The flag has gathered faults since the return's type-1 record, so this message marks the
    // return whichever of its records was at fault.
    std::string ref = d.strReferencia();
    AgregarError("099", kGrave, static_cast<std::int16_t>(std::min<std::size_t>(p.colDeclaraciones.size(), INT16_MAX)),
                 ref, "Ref.: " + ref);
  }
  return ok;
}

// Closes the last return, decides whether outputs may be made, and writes the error file on every
// path, cancelled and failed ones included.
bool clsMain::booFinalizarDeclaracion(std::int64_t& posicion, bool& errorLectura) {
  bool fallo = false;
  clsPresentacion& p = *objPresentacion;
  colErrores& lista = *colErroresImpresion;
  kestro_progress::clsGestorProgreso& progreso = *clsGestorProgreso;
  const std::int16_t numDeclaraciones =
      static_cast<std::int16_t>(std::min<std::size_t>(p.colDeclaraciones.size(), INT16_MAX));
  bool cancelado = false;
  try {
    // A broken reading counts as an error of the whole run, even if each return read so far was
    // correct.
    if (errorLectura) {
      booDeclaracionCorrecta = false;
      booHayErrores = true;
    }
    // A presenter with no returns has its own message. The next branch is for a file that gave
    // nothing at all, and it is skipped after an error or a cancel, which explain themselves.
    if (p.colDeclaraciones.empty() && booExistePresentador) {
      fallo = true;
      AgregarError("851", kGrave, 0, "", "");
    } else if (p.colDeclaraciones.empty() && !errorLectura && !progreso.booCancelado()) {
      // Nothing to file: never a run that passes.
      fallo = true;
      AgregarError(kSinDeclaraciones, kGrave, 0, "", "");
    }
    if (!p.colDeclaraciones.empty()) {
      // The result can be ignored, because a failure to close has already set both flags. The
      // totals are checked only if the reading reached its end.
      booCerrarDeclaracion(!errorLectura);
      // Two or more returns need a presenter; a single one may come without.
      if (!fallo && p.colDeclaraciones.size() >= 2 && !booExistePresentador) {
        fallo = true;
        AgregarError("850", kGrave, 0, "", "");
      }
      if (!fallo && booExistePresentador && !p.booValidar(lista)) fallo = true;
      Progreso(posicion);
      progreso.strProcesoEnCurso(p.strMensaje("149", kNota) + " " +
                                 std::to_string(p.colDeclaraciones.back()->intNumeroDeclaracion));
    }

    // Tested before the errors: a cancelled run makes no output even when all its returns are
    // correct, and its messages are those of a cancel, not 103.
    if (progreso.booCancelado()) {
      cancelado = true;
      AgregarError(kCancelado, kGrave, 0, "", "");
      AgregarError("111", kNota, 0, "", "");
    } else if (fallo || !booDeclaracionCorrecta || booHayErrores) {
      // The flags can be set without any serious message in the list; one is added so that the
      // error file shows the failure.
      if (Graves(lista) == 0) AgregarError(kFalloInesperado, kGrave, numDeclaraciones, "", "");
      AgregarError("103", kNota, numDeclaraciones, "", "");
    } else {
      progreso.curProgreso(Currency());
      progreso.strProcesoGeneral("");
      progreso.strProcesoEnCurso("");
      // Taken before the outputs. If they fail and the count has not changed, they left no serious
      // message of their own, and the general one is added below with strFalloSalidas as its
      // detail.
      std::size_t graves = Graves(lista);
      bool unidadCancelada = false;
      if (!sys::Trim(clsGestorParametros->strParametro("F_INTERNET")).empty()) {
        // The Internet file takes its name once its sheet was printed; a run that failed leaves
        // the file of that name as it was.
        if (!p.booObtenerInternet(progreso, *clsProcesadorImpresion, lista) || !p.booPublicarInternet()) fallo = true;
      } else {
        // The barcodes first: a return they cannot hold fails the run before any output.
        if (!p.booPrepararCodigosBarras()) fallo = true;
        else if (!p.booSeleccionarUnidad(unidadCancelada)) fallo = true;
        // Declining to choose a drive is treated as a cancel: nothing is printed or published,
        // fallo is not set by it, and neither 102 nor 103 is written.
        if (unidadCancelada) {
          cancelado = true;
          AgregarError(kCancelado, kGrave, 0, "", "");
          AgregarError("111", kNota, 0, "", "");
        } else if (!fallo && !p.booObtenerSalidas(progreso, *clsProcesadorImpresion, booExistePresentador)) {
          fallo = true;
        }
        // The diskette pieces take their names once everything else was made; a run that
        // failed leaves the files of those names as they were.
        if (!fallo && !unidadCancelada && !p.booPublicarDisco()) fallo = true;
      }
      if (!unidadCancelada) {
        if (!fallo) {
          AgregarError("102", kNota, numDeclaraciones, "", "");
          // Set together with message 102, so that booRealizarDeclaraciones can tell outputs that
          // were made from a run that ended without them.
          m_booCerrado102 = true;
        } else {
          if (Graves(lista) == graves) AgregarError(kSalidasFallidas, kGrave, numDeclaraciones, "", p.strFalloSalidas);
          AgregarError("103", kNota, numDeclaraciones, "", "");
        }
      }
    }
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Finalizar Declaración", "Aitorpena amaitu"));
    fallo = true;
    // Withdraws a success already noted, should the exception come after message 102 was added.
    m_booCerrado102 = false;
    AgregarError(kFalloInesperado, kGrave, numDeclaraciones, "", e.what());
    AgregarError("103", kNota, numDeclaraciones, "", "");
  }

  if (!progreso.booCancelado()) progreso.strProcesoEnCurso(p.strMensaje("114", kNota));
  // Comes after the last message, since whatever is added to the list later would not be in the
  // file.
  if (!booEscribirFicheroErrores()) fallo = true;
  if (!progreso.booCancelado()) {
    Currency c = progreso.curProgreso();
    // Moves the bar on by 50; if the addition gives no value, it stays where it was.
    progreso.curProgreso(c.Plus(Currency::FromTicks(50 * Currency::kScale)).value_or(c));
  }
  (void)cancelado;
  return !fallo;
}

bool clsMain::booEscribirFicheroErrores() {
  // Cleared first, so each failing return below leaves it false and the caller neither copies the
  // file nor reports one.
  m_booErroresEscritos = false;
  if (m_strFicheroErrores.empty()) return false;
  // Written among the run's working files and put in place of its name when complete: a run
  // that stops half-way leaves no error file that could be read as a finished one.
  int numero = 0;
  std::string trabajo = kestro_external::CrearFicheroUnico(sys::TempFolder(), "QRE", numero);
  if (trabajo.empty()) {
    // When the attempt gave no error number, a general path error is shown, still with the name of
    // the error file.
    rf::MsgBox(sys::ErrorDescription(numero ? numero : sys::err::kPathFileAccess, m_strFicheroErrores),
               rf::vbInformation, sys::Localized("Grabar Error", "Errorea idatzi"));
    return false;
  }
  // The manager writes to whatever name it holds, so it is pointed at the working file for the
  // writing and then given its own name back, whether or not the writing succeeded.
  clsGestorErrores->strFicheroErrores(trabajo);
  bool ok = clsGestorErrores->booGrabarListaErrores(*colErroresImpresion);
  clsGestorErrores->strFicheroErrores(m_strFicheroErrores);
  if (ok) {
    sys::Result r = sys::MoveReplacing(trabajo, m_strFicheroErrores);
    if (!r) {
      rf::MsgBox(r.description, rf::vbInformation, sys::Localized("Grabar Error", "Errorea idatzi"));
      ok = false;
    }
  }
  // Covers a failed writing and a failed move alike, so the working file does not stay behind in
  // the temporary folder.
  if (!ok) sys::Kill(trabajo);
  m_booErroresEscritos = ok;
  return ok;
}

}  // namespace mirkan
