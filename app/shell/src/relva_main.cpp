/*
 * Starts the program: Main runs one ordered sequence that settles the language and the
 * installation, lets Vesk make its copy, opens the databases, loads the managers and shows the
 * main window. What the steps make is kept in the shared objects of Globales(), where later steps
 * and the rest of the program find it, so their order cannot be changed freely. After a failure
 * the remaining guarded steps are skipped, one closing message is shown and the shared objects are
 * freed. The helpers around the sequence use the same objects to load the code lists, offer last
 * year's data, adjust tagged fields of a record image and turn error lists into text.
 */
#include "relva_shell/relva_main.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <memory>

#include "kelt_filing/b_utilidades_comun.h"
#include "kestro_external/xgl_fic.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/database/database.h"
#include "relva/system/process.h"
#include "relva/system/vbstring.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/bd_anterior.h"
#include "relva_shell/componentes.h"
#include "kelt_screens/f_inicio.h"
#include "relva_shell/globales.h"
#include "relva_shell/instalacion.h"
#include "relva_shell/marcas.h"
#include "relva_shell/mdi.h"
#include "relva_shell/programa.h"
#include "relva_shell/recuperacion.h"
#include "relva_shell/utilidades.h"

namespace relva {

using kestro_external::strComponerRuta;
using relva::sys::Trim;
using relva::sys::UCase;

// Made at its first use and shared by the whole process. Its pointers are empty until the start-up
// step that fills each of them, so code that can run earlier has to test them.
ObjetosGlobales& Globales() {
  static ObjetosGlobales g;
  return g;
}

namespace {
std::unique_ptr<Mdi>& Principal() {
  static std::unique_ptr<Mdi> m;
  return m;
}
}  // namespace

// Null until a start has succeeded and again after DestruirVentanaPrincipal. The window stays
// owned by Principal(), so the caller must not delete it.
Mdi* VentanaPrincipal() { return Principal().get(); }
void DestruirVentanaPrincipal() { Principal().reset(); }

namespace {
std::function<void()>& Fin() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void EstablecerFinPrograma(std::function<void()> p_Fin) { Fin() = std::move(p_Fin); }
void FinPrograma() {
  // Until EstablecerFinPrograma has given a function, ending the program does nothing here.
  if (Fin()) Fin()();
}

// Can follow a start that stopped halfway, because resetting an empty pointer does nothing. The
// validations go before the adapter they were initialised with. strCarpetaTrabajo keeps its value.
void LiberarObjetosGlobales() {
  ObjetosGlobales& g = Globales();
  g.objGestorPantallas.reset();
  g.objGestorObjetos.reset();
  g.objGestorConexSQL.reset();
  g.objBDLectura.reset();
  g.objBDEscritura.reset();
  g.colListas.reset();
  g.objGestorValidaciones.reset();
  g.objAdaptadorObjetos.reset();
  g.objGestorMensajes.reset();
  g.objProcesadorFicheros.reset();
  g.objGestorRed.reset();
  g.objGestorErrores.reset();
}

bool booCompletarInstalacionArchivos() {
  try {
    clsInstalacion instalacion;
    return instalacion.booCompletarInstalacion();
  } catch (const std::exception& e) {
    // An exception becomes a message and a plain false. The title takes its language from
    // PlatformLanguage, which Ejecutar sets before it calls this.
    forms::MsgBox(e.what(), forms::vbInformation,
                  forms::PlatformLanguage() == "E" ? "Instalazioa osatu" : "Completar Instalación");
    return false;
  }
}

bool booCargarListas() {
  // Each row gives the list's name, its table, the code column and whether that is numeric, the
  // Spanish and Basque text columns, and the column it is ordered by. PERIODOS writes its text
  // columns without the underscore that the others have.
  struct Lista {
    const char *nombre, *tabla, *codigo;
    bool numerico;
    const char *cas, *eus, *orden;
  } const kListas[] = {
      {"SIGLAS", "LISTA_SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO"},
      {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO"},
      {"MUNICIPIOS", "LISTA_MUNICIPIOS", "CONTADOR", true, "TXT_CAS", "TXT_EUS", "CONTADOR"},
      {"ERRORES", "LISTA_ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO"},
      {"PERIODOS", "LISTA_PERIODOS", "CODIGO", false, "TXTCAS", "TXTEUS", "CODIGO"},
      {"MESES", "LISTA_MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO"},
  };
  ObjetosGlobales& g = Globales();
  // Needs the read database of step 7 and the collection that step 9 makes just before the call.
  // The first list that fails ends the loading, and those loaded before it stay in the collection.
  if (!g.objBDLectura || !g.colListas) return false;
  for (const Lista& l : kListas)
    if (!g.objBDLectura->booAgregarLista(l.nombre, l.codigo, l.numerico, l.cas, l.eus, l.orden, l.tabla, *g.colListas,
                                         false))
      return false;
  return true;
}

namespace {
// Declared ahead because the wrapper that catches its exceptions comes first.
void RecuperarDatos(const std::string& strIdioma);
}  // namespace

void RecuperarDatosEjercicioAnterior(const std::string& strIdioma) {
  // An exception in the offer ends as a message here, so it does not count as a failed step of the
  // start.
  try {
    RecuperarDatos(strIdioma);
  } catch (const std::exception& e) {
    forms::MsgBox(e.what(), forms::vbInformation,
                  strIdioma == "E" ? "Aurreko ekitaldiko datuak berreskuratu" : "Recuperar Datos Ejercicio Anterior");
  }
}

namespace {
// Looks for the database of the previous year and, when there is one, shows F_IMPORTAR over it and
// waits until that window is closed.
void RecuperarDatos(const std::string& strIdioma) {
  clsObtenerBdAnterior buscador;
  buscador.strBaseDatosEscritura = "RelvaW04.MDB";
  buscador.StrFicheroINI = "Relva_2004.ini";
  buscador.strRutaInstalacionDefecto = "/QRM/MOD_180/2004";
  buscador.strTituloAplicacion = strIdioma == "E" ? kModeloEus : kModelo;
  buscador.strIdioma = strIdioma;
  buscador.colCodigos.Add("Kelp");
  std::string anterior;
  // No offer is made without a previous database, and the start goes on.
  if (!buscador.booObtenerBdEjAnterior(anterior)) return;
  F_IMPORTAR ventana;
  ventana.strBaseDestino = strComponerRuta(Globales().strCarpetaTrabajo, kBDEscritura);
  ventana.strIdioma = strIdioma;
  ventana.strNFBDAnterior = anterior;
  // The window is modeless and lives on this function's stack, so the wait below is what keeps it
  // in scope while it is open. F_IMPORTAR clears booActivo when it unloads.
  ventana.Show(forms::vbModeless);
  // The window's own events run meanwhile; the wait wakes when booActivo changes.
  ventana.booActivo.WaitWhile(true);
}
}  // namespace

namespace {

// Vesk's exit code when it found its archive damaged, put it aside and started a new one.
constexpr int kVeskArchivoApartado = 3;

// Milliseconds before the user is asked about a slow Vesk: two minutes unless EstablecerEsperaVesk
// changes it.
int& EsperaVesk() {
  static int ms = 120000;
  return ms;
}

// The small window that stands while Vesk keeps its copy: the start-up window comes after it.
class F_ESPERA_VESK : public forms::Form {
 public:
  explicit F_ESPERA_VESK(const std::string& idioma) : Form("F_ESPERA_VESK") {
    setCaption(kTitulo);
    setBorderStyle(forms::vbFixedDialog);
    // Without a control box the user cannot close it from its title bar; booLanzarVesk unloads it
    // when the wait is over.
    setControlBox(false);
    setStartUpPosition(forms::vbStartUpScreen);
    Move(0, 0, 4395, 1215);
    lblMensaje = Add<forms::Label>("lblMensaje");
    lblMensaje->Move(240, 300, 3915, 480);
    lblMensaje->setAlignment(forms::vbCenter);
    lblMensaje->setWordWrap(true);
    lblMensaje->setCaption(idioma == "E" ? "Datu-basearen segurtasun-kopia gordetzen ..."
                                         : "Guardando una copia de seguridad de la base de datos ...");
  }
  forms::Label* lblMensaje;
};

}  // namespace

// Zero or a negative wait becomes 1 ms, so the question comes almost at once.
void EstablecerEsperaVesk(int p_intMilisegundos) { EsperaVesk() = p_intMilisegundos > 0 ? p_intMilisegundos : 1; }

namespace {

// Runs Vesk from the program folder with the program INI as its only argument, keeping the
// windows alive, while a small window says so; false when it cannot be started. A Vesk that takes longer than the
// wait is asked about: go on waiting, or start without the copy (then Vesk is ended). Its failure
// is shown with the reason it gives and does not stop the start; a damaged archive that it put
// aside is shown as a notice.
bool booLanzarVesk(const std::string& ini, const std::string& archivo, const std::string& idioma) {
  const bool eus = idioma == "E";
  F_ESPERA_VESK espera(idioma);
  espera.Show(forms::vbModeless);
  // Lets the window paint itself before the wait begins.
  forms::DoEvents();
  auto desde = std::chrono::steady_clock::now();
  sys::RunOutcome o;
  sys::Result r = sys::RunAndWaitUntil(
      strRutaVesk(), {ini},
      [&] {
        forms::DoEvents();
        // True keeps waiting. The user's No returns false further down, which ends the wait and
        // Vesk with it.
        if (std::chrono::steady_clock::now() - desde < std::chrono::milliseconds(EsperaVesk())) return true;
        std::string pregunta =
            eus ? "Vesk-ek oraindik ez du amaitu datu-basearen kopia '" + archivo +
                      "' fitxategian gordetzen.\r\nItxaroten jarraitu nahi duzu? (Ez: programa kopiarik gabe abiarazten da.)"
                : "Vesk todavía no ha terminado de guardar la copia de la base de datos en '" + archivo +
                      "'.\r\n¿Desea seguir esperando? (No: el programa se inicia sin la copia.)";
        bool seguir = forms::MsgBox(pregunta, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, kTitulo) ==
                      forms::vbYes;
        // The clock starts again after the answer, so the time the question stood on the screen is
        // not counted and a Yes gives one whole new wait.
        desde = std::chrono::steady_clock::now();
        return seguir;
      },
      o);
  // Taken away before the messages below, so that it does not go on saying that the copy is being
  // kept.
  espera.Unload();
  if (!r) {
    forms::MsgBox(r.description, forms::vbInformation, "booLanzarProceso");
    return false;
  }
  // Stopped at the user's own word: there is nothing to tell, and the exit code of an ended
  // process says nothing about the copy.
  if (o.stopped) return true;
  std::string motivo = Trim(o.errorOutput);
  while (!motivo.empty() && (motivo.back() == '\n' || motivo.back() == '\r')) motivo.pop_back();
  // Code 3 counts as a notice only when Vesk also gave its reason. Without one it falls to the
  // next branch and is shown as a failure with its code.
  if (o.exitCode == kVeskArchivoApartado && !motivo.empty()) {
    forms::MsgBox(motivo, forms::vbInformation, kTitulo);
  } else if (o.exitCode != 0) {
    std::string texto = eus ? "Ezin izan da datu-basearen kopia '" + archivo + "' fitxategian gorde (Vesk " +
                                  std::to_string(o.exitCode) + " kodearekin amaitu da)."
                            : "No se ha podido guardar la copia de la base de datos en '" + archivo +
                                  "' (Vesk terminó con el código " + std::to_string(o.exitCode) + ").";
    if (!motivo.empty()) texto += "\r\n" + motivo;
    forms::MsgBox(texto, forms::vbExclamation, kTitulo);
  }
  return true;
}

// One run of the start-up. Paso links the steps through fallo_, Mensaje writes the current one on
// the start-up window, and Ejecutar sets their order; the object is of no use after that single
// run.
class Arranque {
 public:
  bool Ejecutar();

 private:
  // Runs a step only while no failure is marked; a raised failure is shown titled "Main".
  template <class F>
  void Paso(F&& f) {
    if (fallo_) return;
    try {
      // A step that answers false is marked without a message here, so it has to tell its own
      // reason if there is one to tell.
      if (!f()) fallo_ = true;
    } catch (const std::exception& e) {
      forms::MsgBox(e.what(), forms::vbInformation, "Main");
      fallo_ = true;
    }
  }
  void Mensaje(const char* es, const char* eu) {
    // Does nothing before step 5 has made the window, nor once a step has failed.
    if (!fallo_ && inicio_) inicio_->strMensaje(T(es, eu));
  }
  // The text of the start's language.
  std::string T(const char* es, const char* eu) const { return idioma_ == "E" ? eu : es; }
  bool booEscrituraDisponible(const std::string& ruta);

  // Never cleared again: from the first failure on, Paso does nothing.
  bool fallo_ = false;
  // "E" is Basque and "C" Spanish. Ejecutar lets no other value in, so T needs to test just one of
  // them.
  std::string idioma_ = "C";
  // Filled in step 2 and read in step 14 to decide on the offer of last year's data. red_ is true
  // for any installation type other than LOCAL.
  bool primeraVez_ = false, primerPuesto_ = false, red_ = false;
  std::unique_ptr<kelt_screens::F_INICIO> inicio_;
};

bool Arranque::Ejecutar() {
  ObjetosGlobales& g = Globales();
  const std::string carpeta = strCarpetaPrograma(), ini = strFicheroINIPrograma();
  const std::string bdl = strComponerRuta(carpeta, kBDLectura);
  // 1. Language.
  // " e " and "e" are Basque as "E" is, for every window that takes the language from here.
  idioma_ = UCase(Trim(kelt_filing::strLeerINI_Ruta(carpeta, strNombrePrograma() + ".INI", "Opciones", "Idioma", "C"))) ==
                    "E"
                ? "E"
                : "C";
  // Set before step 2, whose messages already need the language.
  forms::SetPlatformLanguage(idioma_);
  // 2. Installation and the work folder: runs whole in every case.
  try {
    // Marks the failure without leaving the step, so that conf still runs and gives the work
    // folder. This is why step 2 does not go through Paso, where the first failure would end it.
    if (!booCompletarInstalacionArchivos()) fallo_ = true;
    ClsConfInstalacion conf;
    conf.strIdioma = idioma_;
    conf.AgregarArchivosRed(strComponerRuta(carpeta, kBDEscritura));
    conf.AgregarArchivosRed(strComponerRuta(carpeta, kBDRed));
    conf.StrFicheroINI = ini;
    if (!conf.booCompletarInstalacion()) fallo_ = true;
    primeraVez_ = conf.booPrimeraVez();
    primerPuesto_ = conf.booPrimerPuesto();
    red_ = conf.strTipoInstalacion() != "LOCAL";
    g.strCarpetaTrabajo = conf.strCarpetaTrabajo();
  } catch (const std::exception& e) {
    forms::MsgBox(e.what(), forms::vbInformation, "Main");
    fallo_ = true;
  }
  // 3. The screen manager (loaded in step 8).
  g.objGestorPantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
  // Taken after step 2 has set it. If that step raised an exception the folder may not be set, but
  // then the steps that use it do not run.
  const std::string trabajo = g.strCarpetaTrabajo;
  // 4. Vesk.
  Paso([&] {
    const std::string archivo = strComponerRuta(trabajo, strNombrePrograma() + ".Vesk");
    // Written before the launch, since the INI is the only argument that Vesk gets. The whole step
    // comes before step 7, so this process does not have the write database open while Vesk copies
    // it.
    EscribirINIRuta(ini, "Vesk", "ArchivoVesk", archivo);
    EscribirINIRuta(ini, "Vesk_AGREGAR", "Archivo", strComponerRuta(trabajo, kBDEscritura));
    return booLanzarVesk(ini, archivo, idioma_);
  });
  // 5. The start-up window.
  Paso([&] {
    // The manager gives the start-up window before its definitions are loaded, which happens in
    // step 8.
    g.objGestorPantallas->ObtenerPantallaInicio(inicio_);
    if (!inicio_) return false;
    inicio_->strIdioma = idioma_;
    inicio_->strAplicacion = T(kAplicacion, kAplicacionEus) + "\r\n\r\n" + T(kModelo, kModeloEus) + "\r\n";
    inicio_->strEjercicio = kEjercicio;
    inicio_->Show(forms::vbModeless);
    return true;
  });
  // 6. Network users.
  Mensaje("Abriendo el Interfaz de Red", "Sareko interfazea irekitzen");
  Paso([&] {
    // Shared access is taken before a database is opened. A workstation that holds exclusive
    // access, for a recovery or a restore, therefore keeps this one from starting in the middle of
    // its work.
    g.objGestorRed = std::make_unique<clsGestorRed>(carpeta);
    if (!g.objGestorRed->booInicializar(strComponerRuta(trabajo, kCarpetaUsuarios))) return false;
    g.objGestorRed->strBD_RED(strComponerRuta(trabajo, kBDRed));
    if (g.objGestorRed->booConectarAccesoCompartido()) return true;
    // A lock database that is missing or damaged has been said to be so.
    if (!g.objGestorRed->booBDDanada())
      forms::MsgBox(T("El programa está bloqueado por otro usuario.", "Programa beste erabiltzaile batek blokeatuta dauka."),
                    forms::vbInformation, kTitulo);
    return false;
  });
  // 7. Databases.
  Mensaje("Abriendo base de datos de lectura", "Irakurtzeko datu-basea irekitzen");
  Paso([&] {
    g.objBDLectura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
    return g.objBDLectura->booConectar(bdl, false, true);
  });
  Mensaje("Abriendo base de datos de escritura", "Idazteko datu-basea irekitzen");
  // Goes before the next step opens the write database, because a restore may put another file in
  // its place.
  Paso([&] { return booEscrituraDisponible(strComponerRuta(trabajo, kBDEscritura)); });
  Paso([&] {
    g.objBDEscritura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
    // A file of an earlier design is brought to this one before anything reads it.
    return g.objBDEscritura->booConectar(strComponerRuta(trabajo, kBDEscritura), false, false) &&
           booActualizarDisenoEscritura(g.objBDEscritura->Dtb(), idioma_);
  });
  // 8. Managers loaded from the definitions database.
  Mensaje("Cargando el gestor de mensajes", "Mezuen kudeatzailea kargatzen");
  Paso([&] {
    g.objGestorMensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
    return g.objGestorMensajes->booInicializar(bdl, "CON", "CON");
  });
  Mensaje("Cargando el gestor de pantallas", "Pantailen kudeatzailea kargatzen");
  // Loads the definitions into the manager made in step 3, from the read database opened in step
  // 7.
  Paso([&] { return g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura); });
  Mensaje("Cargando el gestor de objetos", "Objektuen kudeatzailea kargatzen");
  Paso([&] {
    g.objGestorObjetos = std::make_unique<kelt_objects::clsgestorObjetos>();
    return g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura);
  });
  Mensaje("Cargando el gestor de conexiones SQL", "SQL konexioen kudeatzailea kargatzen");
  Paso([&] {
    g.objGestorConexSQL = std::make_unique<kelt_sql::clsGestorConexSQL>();
    return g.objGestorConexSQL->booCargarConexiones(*g.objBDLectura);
  });
  // 9. Code lists.
  Paso([&] {
    // booCargarListas answers false without this collection, so it is made first.
    g.colListas = std::make_unique<dovanic_storage::colListas>();
    return booCargarListas();
  });
  // 10. Errors and rules.
  Mensaje("Cargando el gestor de errores", "Erroreen kudeatzailea kargatzen");
  Paso([&] {
    g.objGestorErrores = std::make_unique<kelt_errors::clsGestorErrores>();
    g.objGestorErrores->strTablaErrores("LISTA_ERRORES");
    g.objGestorErrores->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    g.objGestorErrores->strTablaObjetos("OBJETOS");
    g.objGestorErrores->strBDL(bdl);
    return g.objGestorErrores->booInicializar();
  });
  Mensaje("Cargando el gestor de validaciones", "Balidazioen kudeatzailea kargatzen");
  Paso([&] {
    // The adapter is built over the object manager of step 8 and the rules also take the lists of
    // step 9, so this cannot run before either.
    g.objAdaptadorObjetos =
        std::make_unique<kelt_rules::AdaptadorGestorObjetos<kelt_objects::clsgestorObjetos>>(*g.objGestorObjetos);
    g.objGestorValidaciones = std::make_unique<kelt_rules::clsGesVal180>();
    return g.objGestorValidaciones->booInicializar(*g.objAdaptadorObjetos, *g.colListas, "PRESENTADOR", "DECLARANTE",
                                                   "DEC_180", "PERCEPTOR", "Titulo");
  });
  // 11. The write database's design.
  Paso([&] {
    // The expected design comes from the connections loaded in step 8. The check runs after step 7
    // has brought an earlier file to the present design, so it is the updated file that is
    // compared.
    kelt_objects::ListaDiseno diseno;
    g.objGestorConexSQL->DiseñoBaseDatos(diseno);
    return g.objBDEscritura->booValidarDiseñoBaseDatos(diseno);
  });
  // 12. The import-marks table; its answer does not stop the start-up.
  Paso([&] {
    booComprobarBDMarcas(g.objBDEscritura->Dtb(), *g.objGestorRed);
    return true;
  });
  // 13. Record formats of the submission file.
  Mensaje("Cargando el gestor de ficheros", "Fitxategien kudeatzailea kargatzen");
  Paso([&] {
    g.objProcesadorFicheros = std::make_unique<kelt_records::clsProcesadorFicheros>();
    return g.objProcesadorFicheros->booFormatos_Cargar(carpeta + "/MODIMP/_PRN/F_ENT.TXT");
  });
  // 14. The previous-year offer. A shared folder keeps whether a first start made it: one that
  // stopped after the shared files were copied finds them there on the next start, which is then
  // no first workstation, and still has the offer to make. The mark is claimed before the offer,
  // so that of two workstations starting at once only one is offered it.
  Paso([&] {
    if (!primeraVez_) return true;
    // An installation that is not shared needs no mark: the answers of step 2 are enough to
    // decide.
    if (!red_) {
      if (primerPuesto_) RecuperarDatosEjercicioAnterior(idioma_);
      return true;
    }
    clsMarcaRecuperacion marca;
    std::string motivo;
    const clsMarcaRecuperacion::Estado estado = marca.Tomar(trabajo, motivo);
    if (estado == clsMarcaRecuperacion::Estado::Ocupada) return true;  // another workstation is making it
    // With the claim taken, the offer is skipped if the mark says that it was made and this is not
    // the first workstation. When the claim failed, booRecuperacionOfrecida is asked instead,
    // again only for a later workstation. The first workstation makes the offer in either case.
    if (estado == clsMarcaRecuperacion::Estado::Tomada ? marca.booYaOfrecida() && !primerPuesto_
                                                       : !primerPuesto_ && booRecuperacionOfrecida(trabajo))
      return true;
    RecuperarDatosEjercicioAnterior(idioma_);
    // After a failed claim nothing is noted and motivo still holds the reason Tomar gave;
    // otherwise booAnotarOfrecida gives it. The note is made after the offer, so a start that
    // breaks off during it leaves the offer still to be made.
    if (estado == clsMarcaRecuperacion::Estado::Fallo || !marca.booAnotarOfrecida(motivo)) {
      const std::string ruta = strMarcaRecuperacion(trabajo);
      forms::MsgBox(idioma_ == "E"
                        ? "Ezin izan da karpeta partekatuan idatzi aurreko ekitaldiko datuak berreskuratzea eskaini "
                          "dela ('" + ruta + "': " + motivo + "). Hurrengo abiaraztean berriro eskainiko da."
                        : "No se ha podido anotar en la carpeta compartida que ya se ha ofrecido recuperar los datos "
                          "del ejercicio anterior ('" + ruta + "': " + motivo +
                              "). El próximo inicio lo ofrecerá de nuevo.",
                    forms::vbExclamation, kTitulo);
    }
    return true;
  });
  // 15. End.
  if (inicio_) {
    // Closed after a failed start too, before the message that tells of it.
    inicio_->Descargar();
    inicio_.reset();
  }
  if (fallo_) {
    forms::MsgBox(idioma_ == "E" ? std::string("Ezin izan da '") + kAplicacionEus + "-" + kEjercicio +
                                       "' aplikazioaren karga behar bezala hasi."
                                 : std::string("No se pudo iniciar correctamente la carga de la aplicación '") +
                                       kAplicacion + "-" + kEjercicio + "'.",
                  forms::vbCritical, kTitulo);
    // Frees what the steps before the failure had made, the connections and the network access
    // among them.
    LiberarObjetosGlobales();
    return false;
  }
  // Written once all the steps have passed, so a failed start leaves the key as it was.
  kelt_filing::GrabarINI_Ruta(carpeta, strNombrePrograma() + ".INI", "Instalacion", "PrimeraVez", "N");
  Principal() = std::make_unique<Mdi>();
  Principal()->strIdioma(idioma_);
  // Shown modeless, so Main returns while the window lives on in Principal().
  Principal()->Show(forms::vbModeless);
  return true;
}

// A write database that is missing or cannot be read would stop the start before the main
// window's restore could be reached: the start says so and offers to restore a backup in its
// place, through the backup library's own restore (its contents shown, the user's word, the
// damaged file kept in "_bak"), under exclusive access. Refused, cancelled or failed, the start
// ends. Any other failure to open is left to the open, which says why.
bool Arranque::booEscrituraDisponible(const std::string& ruta) {
  ObjetosGlobales& g = Globales();
  const auto& crear = ComponentesPrograma().copiaSeguridad;
  // Without a backup component there is nothing to restore with. True then means only that the
  // start may go on to the open, which reports what is wrong.
  if (!crear) return true;
  std::unique_ptr<IGestorCopiaSeguridad> gestor = crear();
  if (!gestor) return true;
  bool falta = false;
  struct stat st{};
  // lstat does not follow links, so a link whose target is gone counts as a file that is there,
  // and goes on to the test by opening.
  if (::lstat(ruta.c_str(), &st) != 0) {
    // Any error other than a name that does not exist, such as a folder without permission, is
    // left to the open.
    if (errno != ENOENT) return true;
    falta = true;
  } else {
    db::Database prueba;
    // Just the error of a file that is not a database goes on to the offer. A file that fails to
    // open for another reason returns here, since restoring a copy over it would not be the answer
    // to a lock or a permission.
    if (!prueba.open(ruta, false, true) && prueba.lastError().number != db::err::kNotDatabase) return true;
    // Closed before gestor looks at the file, and before a restore may replace it.
    prueba.close();
    std::string motivo;
    if (gestor->booBDLegible(ruta, motivo)) return true;
  }
  const std::string copias = strComponerRuta(g.strCarpetaTrabajo, "_bak");
  const std::string pregunta =
      falta ? T("No se encuentra la base de datos de trabajo '", "Ez da aurkitu '") + ruta +
                  T("'.\r\n\r\n¿Desea recuperar una copia de seguridad en su lugar? Si no, el programa no se inicia.",
                    "' lan-datu-basea.\r\n\r\nSegurtasun-kopia bat berreskuratu nahi duzu haren lekuan? Bestela, "
                    "programa ez da abiaraziko.")
            : T("La base de datos de trabajo '", "'") + ruta +
                  T("' no se puede leer: no es una base de datos de este programa o está dañada.\r\n\r\n¿Desea "
                    "recuperar una copia de seguridad en su lugar? La base de datos actual se guardará aparte en la "
                    "carpeta '",
                    "' lan-datu-basea ezin da irakurri: ez da programa honen datu-base bat edo hondatuta "
                    "dago.\r\n\r\nSegurtasun-kopia bat berreskuratu nahi duzu haren lekuan? Oraingo datu-basea '") +
                  copias +
                  T("'. Si no, el programa no se inicia.", "' karpetan gordeko da aparte. Bestela, programa ez da abiaraziko.");
  // No is the default button, so a hurried Enter does not start a restore.
  if (forms::MsgBox(pregunta, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2, kTitulo) != forms::vbYes)
    return false;
  // No other workstation may use the work folder while its database is replaced.
  if (!g.objGestorRed->booConectarAccesoExclusivo()) {
    if (!g.objGestorRed->booBDDanada())
      forms::MsgBox(T("Otro puesto de trabajo tiene abierto el programa. La copia de seguridad solo se puede recuperar "
                      "cuando nadie más lo está utilizando.",
                      "Beste lanpostu batek programa irekita dauka. Segurtasun-kopia beste inor programa erabiltzen ari "
                      "ez denean bakarrik berreskura daiteke."),
                    forms::vbInformation, kTitulo);
    return false;
  }
  PrepararRestauracion(*gestor, idioma_);
  bool cancelado = false, restaurada = false;
  // An exception leaves restaurada false, and the code still goes on to give back the exclusive
  // access taken above.
  try {
    restaurada = gestor->booRestaurar(cancelado, true);
  } catch (const std::exception& e) {
    forms::MsgBox(e.what(), forms::vbInformation, "Main");
  }
  // The backup manager is released before the other workstations are let in again.
  gestor.reset();
  // Needed after a failure as well, or this workstation would keep the others locked out.
  g.objGestorRed->booConectarAccesoCompartido();
  if (!restaurada) {
    forms::MsgBox(T("No se han podido recuperar los datos de la copia de seguridad.",
                    "Ezin izan dira segurtasun-kopiako datuak berreskuratu."),
                  forms::vbInformation, kTitulo);
    return false;
  }
  // A cancelled restore that was not reported as failed gets here and needs no message, since the
  // user chose it. The write database is still not usable, so the start ends.
  if (cancelado) return false;
  forms::MsgBox(T("Los datos de la copia de seguridad se han recuperado correctamente.",
                  "Segurtasun-kopiako datuak ondo berreskuratu dira."),
                forms::vbInformation, kTitulo);
  return true;
}

}  // namespace

bool Main() {
  forms::SetAppTitle(kTitulo);
  // A main window left from an earlier start is destroyed before the shared objects are filled
  // anew.
  Principal().reset();
  Arranque arranque;
  return arranque.Ejecutar();
}

// ---------------------------------------------------------------- file-record values

namespace {
std::string TagDe(const kelt_objects::clsgestorObjetos& o, const std::string& objeto, const std::string& propiedad) {
  return UCase(Trim(o.strTag(objeto, propiedad)));
}
}  // namespace

namespace {
// Visits the object's properties that have a tag and a counter, with the tag (trimmed, upper
// case) and the field's text; a field missing from the image is shown under the title.
template <class F>
void RecorrerEtiquetadas(kelt_objects::MAC& colImagen, const kelt_objects::clsgestorObjetos& objGestorObjetos,
                         const std::string& strObjeto, const char* titulo, F&& f) {
  // The properties come from the object manager and not from the image, so f may move or add
  // fields of colImagen without upsetting this loop.
  kelt_objects::ListaTextos propiedades;
  objGestorObjetos.ObtenerListaPropiedades(strObjeto, propiedades);
  for (const std::string& p : propiedades) {
    std::string tag = TagDe(objGestorObjetos, strObjeto, p);
    std::int32_t contador = objGestorObjetos.lngContador(strObjeto, p);
    // A property without a tag or without a positive counter has no part in this and is passed
    // over in silence.
    if (tag.empty() || contador <= 0) continue;
    std::string clave = kelt_objects::strClaveK(contador);
    const std::string* texto = colImagen.Item(clave);
    if (!texto) {
      forms::MsgBox(sys::ErrorDescription(sys::err::kInvalidCall, clave), forms::vbInformation, titulo);
      continue;
    }
    // Handed over as a copy, because f may change colImagen and the pointer into it might not
    // outlive that.
    f(p, tag, clave, std::string(*texto));
  }
}
}  // namespace

// Takes the thousands points out of the amount fields of an image and leaves the other tagged
// fields with the same text.
void ConvertirImportes(kelt_objects::MAC& colImagen, const kelt_objects::clsgestorObjetos& objGestorObjetos,
                       const std::string& strObjeto) {
  RecorrerEtiquetadas(colImagen, objGestorObjetos, strObjeto, "Convertir Importes",
                      [&](const std::string&, const std::string& tag, const std::string& clave, std::string texto) {
                        std::string nuevo;
                        // "12.345,67" becomes "12345,67". IMP may stand anywhere in the tag, and
                        // the tag is already in upper case.
                        if (tag.find("IMP") != std::string::npos) {
                          for (char c : texto)
                            if (c != '.') nuevo += c;
                        } else {
                          nuevo = std::move(texto);
                        }
                        // Done for the unchanged fields too, so that the tagged fields end up at
                        // the end of the image in the order of the property list.
                        colImagen.MoveToEnd(clave, std::move(nuevo));
                      });
}

// Copies a field's value to further keys of the image, as its tag asks: a tag "C12,C15" adds the
// same text under the keys that strClaveK gives for 12 and 15.
void AgregarDatosDuplicados(kelt_objects::MAC& colImagen, const kelt_objects::clsgestorObjetos& objGestorObjetos,
                            const std::string& strObjeto) {
  RecorrerEtiquetadas(
      colImagen, objGestorObjetos, strObjeto, "Agregar Datos Duplicados",
      [&](const std::string& propiedad, const std::string& tag, const std::string&, std::string valor) {
        relva::sys::Collection<std::string> items;
        DescomponerCadena(tag, ",", items, 0, true, false);
        for (const std::string& item : items) {
          // Items that are not a C followed by something belong to other uses of the tag and are
          // skipped.
          if (item.size() < 2 || item[0] != 'C') continue;
          double n = sys::Val(item.substr(1));
          std::string destino = kelt_objects::strClaveK(static_cast<std::int64_t>(n));
          // Add refuses a key that is already there. The field then keeps its earlier value, two
          // messages tell which one it was, and the loop goes on with the next item.
          if (colImagen.Add(valor, destino)) continue;
          forms::MsgBox(sys::ErrorDescription(sys::err::kDuplicateCollectionKey), forms::vbInformation,
                        "Agregar Datos Duplicados");
          forms::MsgBox(strObjeto + ":" + propiedad + " -> " + destino + "(" + valor + ")", forms::vbOKOnly);
        }
      });
}

// ---------------------------------------------------------------- error lists

void MostrarError(const kelt_errors::clsListaErrores& objListaErrores, const std::string& strIdioma,
                  const std::string& strTitulo, std::string strPropiedad) {
  const kelt_errors::clsRegError* e = objListaErrores.objPrimerError();
  // Says nothing for an empty list, nor before the start-up has made the error manager that words
  // the message. Only the first error is shown.
  if (!e || !Globales().objGestorErrores) return;
  forms::MsgBox(e->strMsgBox(*Globales().objGestorErrores, strIdioma, strPropiedad), forms::vbExclamation, strTitulo);
}

// Turns the errors into text entries for the lists and empties objListaErrores, so a second call
// on the same list adds nothing.
bool booObtenerColeccion(kelt_errors::clsListaErrores& objListaErrores, const std::string& strIdioma,
                         ColeccionErrores& colResultado) {
  kelt_errors::clsGestorErrores* gestor = Globales().objGestorErrores.get();
  // Before the shared manager exists, the list's own one gives the descriptions.
  if (!gestor) gestor = &objListaErrores.objGestorErrores();
  bool vasco = strIdioma == "E";
  // One sort gives every error, warnings too, in the order the lists show them.
  for (const kelt_errors::clsRegError* e : objListaErrores.OrdenPresentacion()) {
    // Both descriptions start empty, and stay so when the code, the object or the field is not
    // defined.
    std::string objeto = e->strObjeto(), campo = e->objCampo().strNombre();
    std::string desError, desCampo;
    // Asked without boxes: an error on the object as a whole has no field description.
    if (const kelt_errors::clsDefError* d = gestor->BuscarError(e->lngCodigo())) desError = vasco ? d->strDesEus : d->strDesCas;
    if (const kelt_errors::clsDefObjeto* o = gestor->BuscarObjeto(objeto))
      if (const kelt_errors::clsDefCampo* d = o->colCampos.Item(UCase(Trim(campo)))) desCampo = vasco ? d->strDesEus : d->strDesCas;
    EntradaError entrada;
    // An entry has the error, the field and its value in that order, without the empty ones. An
    // error on the whole object may thus have just one text, and the second text of an entry is
    // not always the field.
    for (const std::string* t : {static_cast<const std::string*>(&desError), static_cast<const std::string*>(&desCampo), &e->objCampo().strValor()})
      if (!t->empty()) entrada.Add(*t);
    colResultado.Add(std::move(entrada));
  }
  // Cleared after the loop and not during it, because e points at the errors of this list.
  objListaErrores.colErrores().Clear();
  return true;
}

// Gives the position, counted from 1, of the first error with that object, field and code. It
// follows the order of colErrores, which need not be the one that OrdenPresentacion gives, and
// names are compared with their case.
std::size_t intClaveError(const kelt_errors::clsListaErrores& objListaErrores, const std::string& strObjeto,
                          const std::string& strCampo, std::int32_t lngCodigo) {
  std::size_t i = 0;
  for (const kelt_errors::clsRegError& e : objListaErrores.colErrores()) {
    ++i;
    if (e.strObjeto() == strObjeto && e.objCampo().strNombre() == strCampo && e.lngCodigo() == lngCodigo) return i;
  }
  // Also the answer for a list that booObtenerColeccion has already emptied.
  return kSinPosicion;
}

}  // namespace relva
