/*
 * Runs the program's main window: it builds the menu, opens the list windows as children and
 * starts each command through the factories in ComponentesPrograma. A command usually checks its
 * component, takes exclusive access if it needs it, creates the component's object, fills in its
 * fields and then shows or runs it. Failures are caught step by step, so the closing steps of a
 * command still run after an earlier one has raised. The flag booEsperando_ and the disabled state
 * of the window guard the time a component is working, and hijos_ owns the open lists.
 */
#include "relva_shell/mdi.h"

#include <QTimer>
#include <exception>

#include "kelt_filing/b_utilidades_comun.h"
#include "kelt_help/gestor_ayuda.h"
#include "kestro_external/xgl_fic.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/marcas.h"
#include "relva_shell/pantallas.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"

namespace relva {

using namespace relva::forms;
using kestro_external::strComponerRuta;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

// A name and an index together identify a menu, so entries such as MnuDec 1, 2 and 3 can share a
// name.
struct EntradaMenu {
  const char* nombre;
  int indice;
  const char* padre;  // "" for a top-level menu
  int indicePadre;
  const char* texto;
};

// A parent must stand before its children, because the constructor looks it up among the menus
// already added.
constexpr EntradaMenu kMenus[] = {
    {"MnuDeclarante", 0, "", -1, "Declarante_"},
    {"MnuDec", 1, "MnuDeclarante", 0, "&Abrir_"},
    {"MnuDec", 2, "MnuDeclarante", 0, "-"},
    {"MnuDec", 3, "MnuDeclarante", 0, "&Salir_"},
    {"mnuConsultas", 0, "", -1, "Consultas_"},
    {"mnuUtil", 0, "", -1, "Utilidades_"},
    {"MnuHacerCopia", 0, "mnuUtil", 0, "Hacer Copias de Seguridad_"},
    {"MnuRecuperarCopia", 0, "mnuUtil", 0, "Recuperar Copia de Seguridad_"},
    {"MnuImportarDatos", 0, "mnuUtil", 0, "Importar datos_"},
    {"mnuIdioma", 0, "mnuUtil", 0, "Idioma_"},
    {"mnuIdCas", 0, "mnuIdioma", 0, "Castellano_"},
    {"mnuIdEus", 0, "mnuIdioma", 0, "Euskera_"},
    {"MnuVisor", 0, "mnuUtil", 0, "Examinar el contenido del fichero de Internet ó disquete para presentar_"},
    {"mnuImpresion", 0, "", -1, "&Impresión/Internet_"},
    {"MnuPresentador", 0, "", -1, "Presentador_"},
    {"mnuOtrasOpciones", 0, "", -1, "Otras Opciones_"},
    {"mnuEscrito", 0, "mnuOtrasOpciones", 0, "Escrito de Rectificación_"},
    {"mnuContestacion", 0, "mnuOtrasOpciones", 0, "Contestación a Requerimiento_"},
    {"mnuRecurso", 0, "mnuOtrasOpciones", 0, "Recurso de Reposición_"},
    {"mnuAyuda", 0, "", -1, "Ayuda_"},
    {"mnuAyInd", 0, "mnuAyuda", 0, "Instrucciones_"},
    {"mnuAyCons", 0, "mnuAyuda", 0, "Atención a consultas_"},
};

// Runs a command's step; a raised failure is shown titled with the command's title (none: the
// failure is passed over), and the command goes on.
template <class F>
void Paso(const char* titulo, F&& f) {
  // A return inside the step leaves only the step, not the command, so commands test what the step
  // produced before going on. Exceptions not derived from std::exception pass through.
  try {
    f();
  } catch (const std::exception& e) {
    if (titulo) MsgBox(e.what(), vbInformation, titulo);
  }
}

std::string Mensaje(int codigo, const std::string& idioma) { return varObtenerMensaje("PAN", codigo, idioma); }

// The reading database lies in the program's folder and the writing one in the work folder. Both
// paths are built at each call, so they follow the current value of strCarpetaTrabajo.
std::string BDLectura() { return strComponerRuta(strCarpetaPrograma(), kBDLectura); }
std::string BDEscritura() { return strComponerRuta(Globales().strCarpetaTrabajo, kBDEscritura); }
std::string FicheroFormatos() { return strCarpetaPrograma() + "/MODIMP/_PRN/F_ENT.TXT"; }

// Shared access comes back on every way out of a command that took exclusive access.
class Compartido {
 public:
  explicit Compartido(bool activo) : activo_(activo) {}
  // Commands declare this guard before the component's object, and locals are destroyed in reverse
  // order, so the component is gone before shared access returns.
  ~Compartido() {
    if (activo_ && Globales().objGestorRed) Globales().objGestorRed->booConectarAccesoCompartido();
  }
  // A copy would ask for shared access a second time, perhaps while the command still needs
  // exclusive access.
  Compartido(const Compartido&) = delete;
  Compartido& operator=(const Compartido&) = delete;

 private:
  bool activo_;
};

}  // namespace

Mdi::Mdi() : MdiForm("Mdi") {
  setWindowState(vbMaximized);
  setBackColor(vbSystemColor(12));
  setCaption("Mdi");
  for (const EntradaMenu& e : kMenus) {
    // An empty parent name gives a null parent, which makes a top-level menu. For mnuIdCas the
    // lookup finds mnuIdioma, itself added a few entries earlier under mnuUtil.
    forms::Menu* padre = *e.padre ? FindAs<forms::Menu>(e.padre, e.indicePadre) : nullptr;
    forms::Menu* m = Add<forms::Menu>(e.nombre, e.indice, padre);
    m->setCaption(e.texto);
  }
  Menu("MnuDec", 1)->Click = [this] { AbrirDeclarantes(); };
  Menu("MnuDec", 3)->Click = [this] { Unload(); };
  Menu("mnuConsultas")->Click = [this] { Consultas(); };
  Menu("MnuHacerCopia")->Click = [this] { HacerCopia(); };
  Menu("MnuRecuperarCopia")->Click = [this] { RecuperarCopia(); };
  Menu("MnuImportarDatos")->Click = [this] { ImportarDatos(); };
  Menu("mnuIdCas")->Click = [this] { CambiarIdioma("C"); };
  Menu("mnuIdEus")->Click = [this] { CambiarIdioma("E"); };
  Menu("MnuVisor")->Click = [this] { Visor(); };
  Menu("mnuImpresion")->Click = [this] { Impresion(); };
  Menu("MnuPresentador")->Click = [this] { Presentador(); };
  Menu("mnuEscrito")->Click = [this] { Documento(static_cast<int>(TipoDocumento::Rectificacion)); };
  Menu("mnuContestacion")->Click = [this] { Documento(static_cast<int>(TipoDocumento::Requerimiento)); };
  Menu("mnuRecurso")->Click = [this] { Documento(static_cast<int>(TipoDocumento::Recurso)); };
  Menu("mnuAyInd")->Click = [this] { Instrucciones(); };
  Menu("mnuAyCons")->Click = [this] { AtencionConsultas(); };
  // The rectification is not offered.
  Menu("mnuEscrito")->setVisible(false);
}

Mdi::~Mdi() = default;

// Callers use the result without a null check, so the name and index they pass must be in kMenus.
forms::Menu* Mdi::Menu(const std::string& p_strNombre, int p_intIndice) const {
  return FindAs<forms::Menu>(p_strNombre, p_intIndice);
}

// Everything but E, after trimming and upper-casing, becomes C: " e " gives E, while "" or "X"
// gives C. The platform language is set along with it, so message boxes and windows agree.
void Mdi::strIdioma(const std::string& p_strIdioma) {
  strIdioma_ = UCase(Trim(p_strIdioma)) == "E" ? "E" : "C";
  forms::SetPlatformLanguage(strIdioma_);
}

// A menu is enabled only when its component is registered. The commands test the same component
// again before using it. Called from Form_Load, so components registered later need another call
// to show up here.
void Mdi::ActualizarMenus() {
  const Componentes& c = ComponentesPrograma();
  Menu("MnuDec", 1)->setEnabled(c.registros != nullptr);
  Menu("MnuPresentador")->setEnabled(c.registros != nullptr);
  Menu("mnuConsultas")->setEnabled(static_cast<bool>(c.consulta));
  Menu("MnuHacerCopia")->setEnabled(static_cast<bool>(c.copiaSeguridad));
  Menu("MnuRecuperarCopia")->setEnabled(static_cast<bool>(c.copiaSeguridad));
  Menu("MnuImportarDatos")->setEnabled(static_cast<bool>(c.importacion));
  Menu("MnuVisor")->setEnabled(static_cast<bool>(c.visor));
  Menu("mnuImpresion")->setEnabled(static_cast<bool>(c.presentacion));
  for (const char* d : {"mnuEscrito", "mnuContestacion", "mnuRecurso"})
    Menu(d)->setEnabled(static_cast<bool>(c.documento));
}

// Run at load and again at each change of language. The version step comes second so that it works
// on the title as the texts have left it.
void Mdi::CargarTextos() {
  booInicializarPantalla("MDI", *this, strIdioma_, false);
  PonerVersionEnTitulo(*this);
}

// Three separate steps, so that a failure to load the texts does not keep the language marks or
// the enabled menus from being set.
void Mdi::Form_Load() {
  Paso("MDI:Load", [&] { CargarTextos(); });
  Paso("MDI:Load", [&] {
    Menu("mnuIdCas")->setChecked(strIdioma_ == "C");
    Menu("mnuIdEus")->setChecked(strIdioma_ != "C");
  });
  Paso("MDI:Load", [&] { ActualizarMenus(); });
  booEscudoMostrado_ = false;
}

void Mdi::Form_Activate() {
  if (booEscudoMostrado_) return;
  // Set before the welcome window is shown: closing that window can activate this one again, and
  // DoEvents runs further events, so a later mark could show it twice.
  booEscudoMostrado_ = true;
  Paso(nullptr, [&] {
    F_ESCUDO escudo;
    TextosBienvenida(escudo);
    // Modal, so the call returns only after the window is closed and the local object outlives its
    // use.
    escudo.Show(vbModal, this);
    DoEvents();
  });
}

// The pointers belong to hijos_ and are good only until its next clean-up. Closed lists can stay
// in hijos_ for a while, hence the Loaded test.
std::vector<Form*> Mdi::ListasAbiertas() const {
  std::vector<Form*> abiertas;
  for (const auto& h : hijos_)
    if (h && h->Loaded()) abiertas.push_back(h.get());
  return abiertas;
}

void Mdi::Form_QueryUnload(int& Cancel, int) {
  // Refused while a list window is open, whatever asks.
  if (!ListasAbiertas().empty()) Cancel = 1;
}

// While a component is working the close is refused, because going on would free the global
// objects it may be using. Otherwise those objects are released first and the program ends after
// that.
void Mdi::Form_Unload(int& Cancel) {
  if (booEsperando_) {
    Cancel = 1;
    return;
  }
  LiberarObjetosGlobales();
  FinPrograma();
}

void Mdi::CambiarIdioma(const std::string& elegido) {
  Paso(nullptr, [&] {
    // The marks are set even when the language does not change, so choosing the current language
    // again leaves it checked.
    Menu("mnuIdCas")->setChecked(elegido == "C");
    Menu("mnuIdEus")->setChecked(elegido == "E");
    if (strIdioma_ != elegido) {
      strIdioma_ = elegido;
      forms::SetPlatformLanguage(strIdioma_);
      CargarTextos();
    }
    // Written even if the language is the same. As it belongs to the same step as the texts, a
    // failure in loading them skips the write, though strIdioma_ has already changed.
    kelt_filing::GrabarINI_Ruta(strCarpetaPrograma(), strNombrePrograma() + ".INI", "Opciones", "Idioma", strIdioma_);
  });
}

// The lock on DECLARANTE is released in a step of its own, so that a failure there is shown and
// the list still opens.
void Mdi::ListaDeclarantes(kelt_objects::ValoresObjeto& p_Declarante, bool& p_booSeleccionar) {
  Paso("Lista declarantes", [&] {
    if (Globales().objGestorRed) Globales().objGestorRed->Desbloquear("DECLARANTE", "");
  });
  Paso("Lista declarantes", [&] {
    // A local shared pointer keeps the component alive until the step ends.
    std::shared_ptr<IRegistros> registros = ComponentesPrograma().registros;
    if (!registros) return;
    colObjetos datos;
    datos.Add(p_Declarante, "DECLARANTE");
    // The NIF is passed on only if the object has the item and it holds a string; in any other
    // case the list gets an empty one.
    std::string nif;
    if (const auto* v = p_Declarante.Item("NIF"))
      if (const std::string* s = v->Get<std::string>()) nif = *s;
    std::unique_ptr<Form> lista = registros->CrearListaDeclarantes(std::move(datos), strIdioma_, nif, p_booSeleccionar);
    if (!lista) return;
    MostrarHija(std::move(lista));
  });
}

// Takes ownership of the window. It must be made an MDI child before it is shown, and it goes into
// hijos_ so that it outlives this call.
void Mdi::MostrarHija(std::unique_ptr<Form> lista) {
  lista->setMDIChild(true);
  lista->Show(vbModeless);
  hijos_.push_back(std::move(lista));
  // The lists closed meanwhile go once the events under way are done: the list that asked for
  // this one may be closing itself in the handler that called.
  QTimer::singleShot(0, Widget(), [this] {
    // Erasing an entry destroys its form. The timer is tied to Widget(), so Qt drops the call if
    // that widget is destroyed first.
    std::erase_if(hijos_, [](const std::unique_ptr<Form>& h) { return !h || !h->Loaded(); });
  });
}

// Works like the list of declarants, but without releasing any lock. The list receives both
// objects in one collection, under the keys DECLARANTE and PERCEPTOR.
void Mdi::ListaPerceptores(kelt_objects::ValoresObjeto& p_Declarante, kelt_objects::ValoresObjeto& p_Perceptor) {
  Paso("Lista Perceptores", [&] {
    std::shared_ptr<IRegistros> registros = ComponentesPrograma().registros;
    if (!registros) return;
    colObjetos datos;
    datos.Add(p_Declarante, "DECLARANTE");
    datos.Add(p_Perceptor, "PERCEPTOR");
    std::unique_ptr<Form> lista = registros->CrearListaPerceptores(std::move(datos), strIdioma_);
    if (!lista) return;
    MostrarHija(std::move(lista));
  });
}

// ---------------------------------------------------------------- common rules

bool Mdi::booComprobarPresentador() {
  // Without a presenter the data window is opened, but the answer is false even if the user fills
  // it in: the command has to be chosen again.
  if (booExistePresentador()) return true;
  MsgBox(Mensaje(25, strIdioma_), vbInformation, kTitulo);
  MostrarDatosPresentador(strIdioma_);
  return false;
}

// On true the caller holds exclusive access and must give it back, which the commands do by
// declaring a Compartido at once. On false the user has already been told, so callers just return.
bool Mdi::booAccesoExclusivo() {
  // A recipient list or an entry window of this copy works on a declarant it has locked: the
  // command would give that lock up, or change the data under the window.
  if (Globales().objGestorRed && Globales().objGestorRed->booBloqueosEnUso()) {
    MsgBox(Mensaje(66, strIdioma_), vbInformation, Caption());
    return false;
  }
  // Stays false when there is no network manager, when access is refused and when the request
  // raises. In the last case the user sees the error text and then, unless the lock database is
  // damaged, message 66's counterpart, number 6.
  bool concedido = false;
  try {
    concedido = Globales().objGestorRed && Globales().objGestorRed->booConectarAccesoExclusivo();
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, Caption());
  }
  // A damaged lock database has been said to be so by the network manager.
  if (!concedido && !(Globales().objGestorRed && Globales().objGestorRed->booBDDanada()))
    MsgBox(Mensaje(6, strIdioma_), vbInformation, Caption());
  return concedido;
}

// Must be paired with TerminarEspera. The work between the two runs inside Paso, so a standard
// exception cannot leave the window disabled.
void Mdi::EmpezarEspera() {
  booEsperando_ = true;
  setEnabled(false);
}

void Mdi::TerminarEspera() {
  // Enabled before asking for the focus, since a disabled Qt widget cannot take it.
  setEnabled(true);
  if (Widget()) Widget()->setFocus();
  setWindowState(vbMaximized);
  booEsperando_ = false;
}

// Commands that close the writing database call this while they still hold exclusive access,
// before the Compartido guard ends.
void Mdi::ReabrirEscritura() {
  if (Globales().objBDEscritura) Globales().objBDEscritura->booConectar(BDEscritura(), false, false);
}

// ---------------------------------------------------------------- commands

void Mdi::AbrirDeclarantes() {
  // The presenter is checked before anything is created, so no list opens until one exists.
  if (!booComprobarPresentador()) return;
  std::shared_ptr<IRegistros> registros = ComponentesPrograma().registros;
  if (!registros) return;
  kelt_objects::ValoresObjeto declarante;
  registros->booDeclaranteNUEVO(declarante);
  bool seleccionar = false;
  ListaDeclarantes(declarante, seleccionar);
}

void Mdi::Consultas() {
  const char* titulo = "Consultas";
  // Zero or a negative count both stop here with message 47, before the query component is
  // touched.
  if (lngNumeroDeclarantes() <= 0) {
    MsgBox(Mensaje(47, strIdioma_), vbExclamation, Caption());
    return;
  }
  if (!ComponentesPrograma().consulta) return;
  std::unique_ptr<IVentanaConsulta> consulta;
  // Created before the wait starts, so a failure or a null result returns with the main window
  // still enabled.
  Paso(titulo, [&] { consulta = ComponentesPrograma().consulta(); });
  if (!consulta) return;
  // The query window is not modal, so this disabled state is what keeps the user from starting
  // other commands meanwhile.
  EmpezarEspera();
  Paso(titulo, [&] {
    consulta->strIdioma = strIdioma_;
    consulta->booDesarrollo = false;
    consulta->strBDLectura = BDLectura();
    consulta->strBDEscritura = BDEscritura();
    consulta->Ventana().Show(vbModeless);
    // Events run while the query window is open; its booActivo wakes the wait when it changes.
    consulta->booActivo().WaitWhile(true);
  });
  // The query window is destroyed before the main window is enabled and takes the focus.
  consulta.reset();
  TerminarEspera();
}

// The order is exclusive access, close the database, make the copy, reopen, and shared access when
// compartido is destroyed.
void Mdi::HacerCopia() {
  const char* titulo = "Hacer Copia";
  if (!ComponentesPrograma().copiaSeguridad || !booAccesoExclusivo()) return;
  Compartido compartido(true);
  // Closed so that this program does not hold the file open while it is being copied. It is a
  // separate step, so a failure is shown and the command continues.
  Paso(titulo, [&] {
    if (Globales().objBDEscritura) Globales().objBDEscritura->CerrarBD();
  });
  std::unique_ptr<IGestorCopiaSeguridad> gestor;
  Paso(titulo, [&] {
    gestor = ComponentesPrograma().copiaSeguridad();
    if (!gestor) return;
    gestor->strIdioma = strIdioma_;
    gestor->strClave = std::string("XTNB_") + "180" + "_" + "2005";
    gestor->strModelo = "180";
    gestor->intEjercicio = 2005;
    gestor->strCarpetaTrabajo = Globales().strCarpetaTrabajo;
    gestor->strCarpetaSeleccionArchivos = Globales().strCarpetaTrabajo;
    std::string subRuta, archivo = kBDEscritura;
    if (!gestor->booAgregarFichero(subRuta, archivo)) return;
    std::string fichero;
    bool cancelado = false;
    // Three outcomes: false shows message 17 with the file, true without cancelling shows message
    // 15 with the file, and a cancelled copy says nothing.
    if (!gestor->booSalvar(fichero, cancelado))
      MsgBox(Mensaje(17, strIdioma_) + " " + fichero, vbInformation, Caption());
    else if (!cancelado)
      MsgBox(Mensaje(15, strIdioma_) + " " + fichero, vbInformation, Caption());
  });
  gestor.reset();
  // Runs whatever happened above; without it the rest of the session would work on a closed
  // writing database.
  Paso(titulo, [&] { ReabrirEscritura(); });
}

void Mdi::RecuperarCopia() {
  const char* titulo = "Recuperar Copia";
  if (!ComponentesPrograma().copiaSeguridad || !booAccesoExclusivo()) return;
  Compartido compartido(true);
  bool fallo = false;
  // Used here in place of Paso because a failure must also be remembered: fallo holds back the
  // success message at the end.
  auto paso = [&](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      MsgBox(e.what(), vbInformation, titulo);
      fallo = true;
    }
  };
  paso([&] {
    if (Globales().objBDEscritura) Globales().objBDEscritura->CerrarBD();
  });
  std::unique_ptr<IGestorCopiaSeguridad> gestor;
  paso([&] { gestor = ComponentesPrograma().copiaSeguridad(); });
  if (gestor) {
    paso([&] { PrepararRestauracion(*gestor, strIdioma_); });
    setEnabled(false);
    paso([&] {
      bool cancelado = false;
      // A false result shows message 18. Message 16 appears only if the user did not cancel and no
      // earlier step failed.
      if (!gestor->booRestaurar(cancelado, true)) {
        fallo = true;
        MsgBox(Mensaje(18, strIdioma_), vbInformation, Caption());
      } else if (!cancelado && !fallo) {
        MsgBox(Mensaje(16, strIdioma_), vbInformation, Caption());
      }
    });
    setEnabled(true);
  }
  // The backup manager is released before the writing database is opened again.
  gestor.reset();
  paso([&] { ReabrirEscritura(); });
  // The restored database's marks table is checked while this copy still holds exclusive
  // access, so that a repair never touches a table another workstation uses.
  paso([&] {
    if (Globales().objBDEscritura && Globales().objBDEscritura->Dtb().isOpen())
      booComprobarBDMarcas(Globales().objBDEscritura->Dtb(), true);
  });
}

void Mdi::ImportarDatos() {
  const char* titulo = "Importar Datos";
  if (!ComponentesPrograma().importacion) return;
  // Checked before exclusive access is taken, so the presenter's window does not open while other
  // workstations are shut out.
  if (!booComprobarPresentador()) return;
  if (!booAccesoExclusivo()) return;
  Compartido compartido(true);
  std::unique_ptr<IImportacion> importacion;
  Paso(titulo, [&] { importacion = ComponentesPrograma().importacion(); });
  if (!importacion) return;
  // Stays false if the setup raises or booInicializar refuses; either way the command ends before
  // the window is shown.
  bool iniciado = false;
  Paso(titulo, [&] {
    importacion->strIdioma = strIdioma_;
    importacion->StrFicheroINI = strFicheroINIPrograma();
    importacion->strModelo = "180";
    iniciado = importacion->booInicializar(BDLectura());
  });
  if (!iniciado) return;
  Paso(titulo, [&] {
    // The list query and the input format have to be registered before MostrarVentana, which is
    // the step that uses the prepared object.
    importacion->booAgregarListaSQL("SELECT * FROM LST01", BDEscritura(), "LST_DECLARANTE");
    importacion->booAgregarFormato("LUM2002", FicheroFormatos(), Mensaje(35, strIdioma_), false, "");
  });
  EmpezarEspera();
  Paso(titulo, [&] { importacion->MostrarVentana(); });
  TerminarEspera();
}

void Mdi::Visor() {
  if (!ComponentesPrograma().visor) return;
  std::unique_ptr<IVisor> visor;
  // This command passes a null title throughout, so a raised failure ends the step without a
  // message. It takes no exclusive access.
  Paso(nullptr, [&] { visor = ComponentesPrograma().visor(); });
  if (!visor) return;
  bool iniciado = false;
  Paso(nullptr, [&] {
    visor->strFicheroConfiguracion = strComponerRuta(strCarpetaPrograma(), "VISOR.INI");
    visor->strIdioma = strIdioma_;
    visor->strBDL = strComponerRuta(strCarpetaPrograma(), "VISOR.MDB");
    visor->strFicFormatoEntrada = FicheroFormatos();
    // The two masks differ: files for disk can have any name, those for the Internet end in .180.
    visor->strMascaraFicDisquete = "*.*";
    visor->strMascaraFicInternet = "*.180";
    iniciado = visor->booInicializar();
  });
  if (!iniciado) return;
  EmpezarEspera();
  Paso(nullptr, [&] { visor->Mostrar(); });
  TerminarEspera();
}

void Mdi::Impresion() {
  const char* titulo = "Menu Impresión/Internet";
  // The component is tested first, so exclusive access is not requested when there is nothing to
  // run.
  if (!ComponentesPrograma().presentacion || !booAccesoExclusivo()) return;
  Compartido compartido(true);
  std::unique_ptr<IPresentacion> gestor;
  Paso(titulo, [&] { gestor = ComponentesPrograma().presentacion(); });
  if (!gestor) return;
  Paso(titulo, [&] {
    gestor->strIdioma = strIdioma_;
    gestor->strModelo = "180";
    gestor->strBD = BDEscritura();
    gestor->strCaption = Mensaje(31, strIdioma_);
    gestor->strConsulta = "LST04";
    gestor->strFicConfiguracion = strFicheroINIPrograma();
    gestor->booExclusivo = false;
    if (gestor->booCargarConfiguracion(BDLectura())) {
      // While the selection runs, a request to close the main window (from the desktop, as the
      // disabled window takes no command) is refused: it would release the managers under it.
      booEsperando_ = true;
      setEnabled(false);
      gestor->booMostrarPantallaSeleccion();
      setEnabled(true);
      booEsperando_ = false;
      if (Widget()) Widget()->setFocus();
    }
  });
  // Repeats the restoring above for the case where the selection raised and skipped it; otherwise
  // the window would stay disabled and refuse to close.
  setEnabled(true);
  booEsperando_ = false;
  // Runs even if the configuration did not load, and before compartido brings shared access back.
  Paso(titulo, [&] { gestor->Cerrar(); });
}

void Mdi::Presentador() {
  Paso("mnuPresentador_click", [&] {
    std::shared_ptr<IRegistros> registros = ComponentesPrograma().registros;
    if (!registros) return;
    colObjetos datos;
    // The presenter's data are gathered into datos first, then handed to the window.
    registros->booPresentadorBAS_MEM(datos);
    registros->MostrarVentanaPresentador(strIdioma_, datos);
    DoEvents();
  });
}

void Mdi::Documento(int tipo) {
  // Indexed by the number of the document type, so the order here must follow the values of
  // TipoDocumento.
  const char* titulos[] = {"mnuContestacion", "mnuRecurso", "mnuEscrito"};
  Paso(titulos[tipo], [&] {
    if (!ComponentesPrograma().documento) return;
    std::unique_ptr<IDocumento> documento = ComponentesPrograma().documento(static_cast<TipoDocumento>(tipo));
    if (!documento) return;
    // Without a message manager both texts stay empty and the document is still shown.
    auto* mensajes = Globales().objGestorMensajes.get();
    std::string organo = mensajes ? mensajes->strMensaje("PAN", 64, strIdioma_) : std::string();
    std::string concepto = mensajes ? mensajes->strMensaje("PAN", 65, strIdioma_) : std::string();
    documento->strOrgano = organo;
    // Emptied first, so the document offers exactly the one concept added next.
    documento->colConceptos.Clear();
    documento->colConceptos.Add(concepto);
    std::string idioma = strIdioma_, modelo = "180";
    bool pruebas = booDocumentosBorrador();
    documento->Mostrar(idioma, modelo, pruebas);
  });
}

void Mdi::Instrucciones() {
  Paso(nullptr, [&] {
    kelt_help::clsGestorAyuda ayuda;
    ayuda.strRuta(strComponerRuta(strCarpetaPrograma(), "_html"));
    ayuda.MostrarAyuda("Normativa", strIdioma_, "");
  });
}

void Mdi::AtencionConsultas() {
  Paso(nullptr, [&] {
    // A local object is enough because the modal Show returns only when the window is closed.
    F_ATTCON contacto;
    contacto.strIdioma = strIdioma_;
    contacto.Show(vbModal, this);
  });
}

}  // namespace relva
