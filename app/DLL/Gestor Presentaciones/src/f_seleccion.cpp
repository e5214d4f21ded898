/*
 * Runs the window where declarations are filtered, selected, printed or presented. The facade
 * F_SELECCION owns an Impl, which joins the window, the list view and the manager in
 * objGesPresentacion. Loading sets up the screen from the manager's fields and combos and then
 * fills the list; a combo click stores the choice and fills it again. Buttons go through CmdClick,
 * which gathers the selected rows before calling the host. The host may close the manager during a
 * run, so booCerrado is tested again after such calls, and the flags booCargando and booProcesando
 * hold off clicks and closing.
 */
#include "kelt_filing/f_seleccion.h"

#include <QTreeWidget>
#include <exception>
#include <functional>

#include "kelt_filing/cls_campo_consulta.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/cls_list_view.h"
#include "kelt_filing/f_orden.h"
#include "kelt_screens/cls_manejador_controles.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/print/printer.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace rf = relva::forms;

namespace {

// Shown when the manager has no host object, by Presentar and by CambiarFormaPago.
const char* const kSinPresentacion = "No se ha establecido el objeto presentacion";

rf::FontSpec Pequena(bool negrita = false, bool subrayada = false) {
  rf::FontSpec f{"Small Fonts", 6.75, negrita};
  f.underline = subrayada;
  return f;
}

// The window, laid out as designed (twips; every control lies in the frame).
class FrmSeleccion : public rf::Form {
 public:
  FrmSeleccion() : Form("F_SELECCION") {
    setStartUpPosition(rf::vbStartUpScreen);
    setBorderStyle(rf::vbSizable);
    Move(0, 0, 11295, 7305);
    setIcon(":/kelt_filing/internet.svg");
    fra = Add<rf::Frame>("fra");
    fra->Move(30, 90, 11205, 7155);
    auto* titulo = Add<rf::Label>("lblCombo", 0, fra);
    titulo->Move(210, 240, 1605, 225);
    titulo->setCaption("...");
    // Label and combo 0 are the first pair; InicializarPantalla loads further elements for the
    // manager's other combos and places them relative to these.
    auto* combo = Add<rf::ComboBox>("cboSeleccion", 0, fra, 2);
    combo->Move(180, 480, 1515, 315);
    cmdSelAll = Add<rf::CommandButton>("cmdSelAll", -1, fra);
    cmdSelAll->Move(8880, 270, 1035, 555);
    cmdSelAll->setFont(Pequena());
    cmdSelAll->setCaption("Seleccionar Todas _");
    cmdSelAll->setTag("M_SEL_TODAS");
    cmdImprimirLista = Add<rf::CommandButton>("cmdImprimirLista", -1, fra);
    cmdImprimirLista->Move(9930, 270, 1005, 555);
    cmdImprimirLista->setFont(Pequena());
    cmdImprimirLista->setCaption("Imprimir Lista_");
    cmdImprimirLista->setTag("M_LISTA");
    lstPresentacion = Add<rf::ListView>("lstPresentacion", -1, fra);
    lstPresentacion->Move(150, 900, 10815, 5235);
    struct Boton {
      int indice;
      long l, t, w, h;
      const char* texto;
      const char* tag;
    };
    // Listed from left to right. The index, not the order in the table, decides the slot in cmd
    // and the action that CmdClick takes.
    for (const Boton& b : {Boton{0, 150, 6480, 1695, 465, "Ordenar por ... _", "M_ORDENAR"},
                           Boton{3, 3735, 6480, 495, 465, "&&", ""}, Boton{1, 5400, 6480, 495, 465, "", ""},
                           Boton{2, 7260, 6480, 495, 465, "", ""}, Boton{4, 9810, 6480, 1125, 465, "&Salir_", "M_SALIR"}}) {
      auto* c = Add<rf::CommandButton>("cmd", b.indice, fra);
      c->Move(b.l, b.t, b.w, b.h);
      c->setCaption(b.texto);
      c->setTag(b.tag);
      cmd[b.indice] = c;
    }
    // The doubled ampersand in the caption stands for one literal character, which this font draws
    // as a symbol.
    cmd[3]->setFont(rf::FontSpec{"Wingdings", 14.25, true});
    // Stays hidden, with its label, unless InicializarPantalla finds booHabilitarFormaPago set.
    cmd[3]->setVisible(false);
    cmd[1]->setPicture(":/kelt_filing/imprimir.svg");
    cmd[2]->setPicture(":/kelt_filing/internet.svg");
    struct Etiqueta {
      int indice;
      long l, t, w, h;
      const char* texto;
      const char* tag;
    };
    // Labels 1, 2 and 3 belong to the buttons of the same index; the enabling code and the buddies
    // below depend on that match.
    for (const Etiqueta& e : {Etiqueta{4, 150, 6150, 10800, 270, "...", "M_TECLAS"},
                              Etiqueta{0, 1920, 6435, 1800, 660, "...", ""},
                              Etiqueta{3, 4275, 6495, 1095, 495, "Modificar Forma de Pago_", "M_FORMA_PAGO"},
                              Etiqueta{1, 5970, 6540, 1215, 525, "IMPRIMIR declaraciones _", "M_IMPRIMIR"},
                              Etiqueta{2, 7800, 6540, 1905, 525, "Obtener fichero para presentar por INTERNET _",
                                       "M_INTERNET"}}) {
      auto* l = Add<rf::Label>("lbl", e.indice, fra);
      l->Move(e.l, e.t, e.w, e.h);
      l->setCaption(e.texto);
      l->setTag(e.tag);
      l->setWordWrap(true);
      lbl[e.indice] = l;
    }
    lbl[4]->setFont(Pequena(false, true));
    lbl[4]->setForeColor(0);
    lbl[0]->setFont(Pequena());
    lbl[0]->setForeColor(0x00C00000);
    for (int i : {1, 2, 3}) lbl[i]->setFont(Pequena(true));
    lbl[3]->setVisible(false);
    // Each picture button's caption is the label beside it, whose access key presses it.
    for (int i : {1, 2, 3}) lbl[i]->setBuddy(cmd[i]);
  }

  void Form_Load() override {
    if (alCargar) alCargar();
  }
  void Form_Resize() override {
    if (alRedimensionar) alRedimensionar();
  }
  // No close while a run is under way: the host is using the manager.
  void Form_QueryUnload(int& Cancel, int) override {
    if (enProceso && enProceso()) Cancel = 1;
  }
  void Form_Unload(int&) override {
    if (alDescargar) alDescargar();
  }

  // Impl fills these in. Each is tested before use, so the window also works with none set.
  std::function<void()> alCargar, alRedimensionar, alDescargar;
  std::function<bool()> enProceso;

  rf::Frame* fra;
  rf::CommandButton* cmdSelAll;
  rf::CommandButton* cmdImprimirLista;
  rf::ListView* lstPresentacion;
  rf::CommandButton* cmd[5] = {};
  rf::Label* lbl[5] = {};
};

// Runs one step of a handler; an unexpected failure is shown under the handler's title and
// marks the click as failed.
template <class F>
bool Paso(const char* titulo, bool& fallo, F&& f) {
  // Returns true when the step ran to its end. fallo is raised on failure but not cleared on
  // success, so one flag can follow a series of steps.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    // A null title keeps the failure silent, while an empty one still shows the message.
    if (titulo) rf::MsgBox(e.what(), rf::vbInformation, titulo);
  } catch (...) {
    if (titulo) rf::MsgBox(relva::sys::ErrorDescription(0), rf::vbInformation, titulo);
  }
  fallo = true;
  return false;
}

}  // namespace

struct F_SELECCION::Impl {
  explicit Impl(F_SELECCION& o) : self(o), frm(std::make_unique<FrmSeleccion>()) {
    // The window reports its events through these handlers, which capture this; Impl owns the
    // window, so both go together.
    frm->alCargar = [this] { Cargar(); };
    frm->alRedimensionar = [this] { objManejadorControles.Resize(*frm); };
    frm->enProceso = [this] { return booProcesando; };
    frm->alDescargar = [this] {
      std::string fichero;
      // The counterpart of CargarConfiguracion in InicializarPantalla, run when the window
      // unloads.
      objListView.GuardarConfiguracion(fichero);
      self.booActivo = false;
    };
  }

  F_SELECCION& self;
  std::unique_ptr<FrmSeleccion> frm;
  // While set, ComboClick does nothing, so filling a combo does not reload the list. It is a plain
  // flag and not a count: CargarLista and RecargarCombos both leave it false on return, even if it
  // was set before.
  bool booCargando = false;
  // Set by Presentar around its calls to the host. Form_QueryUnload refuses to close the window
  // while it lasts.
  bool booProcesando = false;
  // A close asked for during a run, carried out at the end of Presentar.
  bool cerrarPendiente = false;
  // Positions in colDeclaraciones, counted from 1, gathered afresh at each button press.
  relva::sys::Collection<std::int32_t> colFilasSeleccionadas;
  clsListView objListView;
  kelt_screens::clsManejadorControles objManejadorControles;

  // Read from the facade at each use, so the manager can be set after construction. It can be
  // null, and callers test for that.
  clsGesPresentacion* mgr() const { return self.objGesPresentacion; }
  rf::ComboBox* Combo(int i) const { return frm->FindAs<rf::ComboBox>("cboSeleccion", i); }
  rf::Label* TituloCombo(int i) const { return frm->FindAs<rf::Label>("lblCombo", i); }

  void Cargar();
  void InicializarPantalla();
  void CargarLista();
  void RecargarCombos();
  void ComboClick(int k);
  void CmdClick(int indice);
  void Presentar(int indice, bool& fallo);
  void CambiarFormaPago(bool& fallo);
};

// ------------------------------------------------------------------ loading

void F_SELECCION::Impl::Cargar() {
  bool fallo = false;
  // If a step in here fails, the rest of the resizing setup is skipped, but the screen and the
  // list are still loaded below.
  Paso("Form Load", fallo, [&] {
    objManejadorControles.InicializarFormularioNormal(*frm);
    // The frame and the list stretch; the buttons and their labels stay at the bottom, the
    // select-all, print-list and exit buttons at the right.
    objManejadorControles.AsignarControlAdaptable(*frm->fra, true, true, false, false, 1, 1);
    objManejadorControles.AsignarControlAdaptable(*frm->lstPresentacion, true, true, false, false, 1, 1);
    for (int i = 0; i <= 4; ++i) {
      objManejadorControles.AsignarControlAdaptable(*frm->cmd[i], false, false, false, true, 1, 1);
      objManejadorControles.AsignarControlAdaptable(*frm->lbl[i], false, false, false, true, 1, 1);
    }
    objManejadorControles.AsignarControlAdaptable(*frm->cmdImprimirLista, false, false, true, false, 1, 1);
    objManejadorControles.AsignarControlAdaptable(*frm->cmdSelAll, false, false, true, false, 1, 1);
    objManejadorControles.AsignarControlAdaptable(*frm->cmd[4], false, false, true, false, 1, 1);
  });
  booCargando = true;
  InicializarPantalla();
  CargarLista();
  booCargando = false;
}

void F_SELECCION::Impl::InicializarPantalla() {
  const char* t = "Inicializar Pantalla";
  bool fallo = false;
  clsGesPresentacion* m = mgr();
  // Without a manager the message is shown and setup stops; CargarLista still runs afterwards,
  // empties the list and disables the print and Internet buttons.
  if (!m) {
    rf::MsgBox(relva::sys::ErrorDescription(91), rf::vbInformation, t);
    return;
  }
  // Each part is a step of its own, so a failure is reported and the next parts still run.
  Paso(t, fallo, [&] { frm->setCaption(m->strCaption); });
  Paso(t, fallo, [&] { m->objGestorMensajes().CargarMensajes(*frm, ""); });
  Paso(t, fallo, [&] {
    // Visibility is decided here for the window's life. CargarLista later changes whether these
    // buttons are enabled, but does not show one hidden here.
    for (int i : {3, 2}) {
      bool on = i == 3 ? m->booHabilitarFormaPago : m->booHabilitarInternet;
      frm->cmd[i]->setEnabled(on);
      frm->cmd[i]->setVisible(frm->cmd[i]->Enabled());
      frm->lbl[i]->setEnabled(on);
      frm->lbl[i]->setVisible(frm->lbl[i]->Enabled());
    }
  });
  Paso(t, fallo, [&] {
    frm->cmdImprimirLista->setToolTipText(m->objGestorMensajes().strMensaje("M_IMPRIMIR_LISTA"));
    frm->cmdSelAll->setToolTipText(m->objGestorMensajes().strMensaje("M_SELECCIONAR_TODAS"));
  });
  Paso(t, fallo, [&] {
    // The file name is set before the configuration is loaded, and the columns are added before it
    // too, so that there are columns to apply it to.
    objListView.strFicheroConfiguracion = m->strFicConfiguracion;
    objListView.Conectar(*frm->lstPresentacion, true, false);
  });
  Paso(t, fallo, [&] {
    for (const auto& c : m->colCampos) objListView.booAgregarColumna(c->strTitulo, -1, c->lngColAlignment(), c->booVisible);
  });
  Paso(t, fallo, [&] {
    std::string fichero;
    objListView.CargarConfiguracion(fichero);
  });
  Paso(t, fallo, [&] {
    // Counts the controls from 0, while colCombos.Item counts from 1; ComboClick makes the
    // conversion.
    int i = 0;
    for (const auto& combo : m->colCombos) {
      if (i > 0) {
        rf::Control* anterior = Combo(i - 1);
        auto* c = static_cast<rf::ComboBox*>(frm->LoadElement("cboSeleccion", i));
        auto* l = static_cast<rf::Label*>(frm->LoadElement("lblCombo", i));
        // Each combo starts 100 twips after the one before, whose final width is already set at
        // this point. With the first at 180 and 1515 wide, the second starts at 1795; if the first
        // is given a width of 2000, it starts at 2280.
        c->setLeft(anterior->Left() + anterior->Width() + 100);
        c->setTop(Combo(0)->Top());
        c->setTabIndex(anterior->TabIndex() + 1);
        c->setVisible(true);
        l->setLeft(c->Left());
        l->setTop(TituloCombo(0)->Top());
        l->setVisible(true);
      }
      rf::ComboBox* c = Combo(i);
      rf::Label* l = TituloCombo(i);
      // A width of zero or less keeps the control's own width.
      if (combo->lngAnchura > 0) {
        c->setWidth(combo->lngAnchura);
        l->setWidth(combo->lngAnchura);
      }
      l->setCaption(combo->strDescripcion);
      combo->CargarComboBox(*c);
      // Attached once the combo is filled. The index is captured by value, so the handler keeps
      // its number when i moves on.
      c->Click = [this, i] { ComboClick(i); };
      ++i;
    }
  });
}

// Empties the list, has the manager load the declarations, adds a row for each and then sets the
// buttons. Every part is a separate step, so the buttons are brought up to date even when loading
// fails.
void F_SELECCION::Impl::CargarLista() {
  const char* t = "Cargar Lista";
  bool fallo = false;
  clsGesPresentacion* m = mgr();
  booCargando = true;
  {
    rf::Hourglass reloj;
    Paso(t, fallo, [&] { objListView.Clear(); });
    // A manager closed from inside a run has nothing left to list.
    if (m && !m->booCerrado()) {
      Paso(t, fallo, [&] { m->booCargarDeclaraciones(); });
      Paso(t, fallo, [&] {
        QTreeWidget* arbol = frm->lstPresentacion->Tree();
        arbol->setUpdatesEnabled(false);
        for (const FilaDeclaracion& f : m->colDeclaraciones) objListView.booAgregarFila(*f, "");
        arbol->setUpdatesEnabled(true);
      });
      Paso(t, fallo, [&] { frm->lbl[0]->setCaption(m->strListaOrdenacion()); });
    }
    Paso(t, fallo, [&] {
      // With no manager or no declarations, printing and presenting are disabled.
      bool hay = m && !m->colDeclaraciones.Empty();
      frm->cmd[1]->setEnabled(hay);
      frm->lbl[1]->setEnabled(frm->cmd[1]->Enabled());
      frm->cmd[2]->setEnabled(frm->cmd[1]->Enabled());
      frm->lbl[2]->setEnabled(frm->cmd[2]->Enabled());
      // Where changing the form of payment is not offered, button 3 is left as InicializarPantalla
      // set it.
      if (m && m->booHabilitarFormaPago) {
        frm->cmd[3]->setEnabled(frm->cmd[1]->Enabled());
        frm->lbl[3]->setEnabled(frm->cmd[3]->Enabled());
      }
    });
  }
  booCargando = false;
}

void F_SELECCION::Impl::RecargarCombos() {
  clsGesPresentacion* m = mgr();
  // A host may close the manager before asking for a reload, so a closed one is left alone.
  if (!m || m->booCerrado()) return;
  bool fallo = false;
  booCargando = true;
  int i = 0;
  for (const auto& combo : m->colCombos) {
    Paso("", fallo, [&] {
      combo->CargarValores();
      if (rf::ComboBox* c = Combo(i)) combo->CargarComboBox(*c);
    });
    // Advanced outside the step, so a combo that fails does not shift the following ones onto the
    // wrong control.
    ++i;
  }
  booCargando = false;
}

void F_SELECCION::Impl::ComboClick(int k) {
  if (booCargando) return;
  clsGesPresentacion* m = mgr();
  if (!m || m->booCerrado()) return;
  bool fallo = false;
  // The null title makes a failure here silent, though CargarLista reports its own steps.
  Paso(nullptr, fallo, [&] {
    // Control 0 is item 1 of the collection, control 1 is item 2, and so on.
    std::shared_ptr<clsComboConsulta>* combo = m->colCombos.Item(static_cast<long long>(k) + 1);
    rf::ComboBox* c = Combo(k);
    if (!combo || !c) return;
    (*combo)->lngValorSeleccionado(c->ListIndex());
    // Comes after the choice is stored, so the manager loads the declarations with the new value
    // in place.
    CargarLista();
  });
}

// ------------------------------------------------------------------ the buttons

void F_SELECCION::Impl::CmdClick(int indice) {
  const char* t = "cmd Click";
  bool fallo = false;
  // The selection is gathered for every button. If that fails, fallo is already set, and the
  // presenting and payment paths do not call the host; ordering and closing ignore it.
  colFilasSeleccionadas.Clear();
  Paso(t, fallo, [&] { objListView.booElementosSeleccionados(colFilasSeleccionadas); });
  clsGesPresentacion* m = mgr();
  switch (indice) {
    case 0: {
      if (!m) return;
      // Lives just for this click. Show is modal, so booDatosModificados is final when it is read,
      // and the list is reloaded only if the order was touched.
      F_ORDEN orden;
      orden.objGesPresentacion = m;
      Paso(t, fallo, [&] { orden.Show(); });
      if (orden.booDatosModificados) CargarLista();
      break;
    }
    case 4:
      frm->Unload();
      break;
    case 1:
    case 2:
      Presentar(indice, fallo);
      break;
    case 3:
      CambiarFormaPago(fallo);
      break;
    default:
      break;
  }
}

// Validates the selection with the host, then has it carry out the presentation. fallo may arrive
// already set; the host calls are then skipped, but the controls are still saved and restored and
// a pending close still honoured.
void F_SELECCION::Impl::Presentar(int indice, bool& fallo) {
  const char* t = "cmd Click";
  clsGesPresentacion* m = mgr();
  if (!m || m->colDeclaraciones.Empty()) return;
  // Button 1 prints, sent to the host as P; button 2 is the Internet one, sent as I.
  const std::string tipo = indice == 1 ? "P" : "I";
  ColeccionDeclaraciones colSeleccion;
  // Positions that no longer exist are passed over. An empty selection is not stopped here: it
  // goes to the host's validation.
  for (std::int32_t p : colFilasSeleccionadas)
    if (const FilaDeclaracion* f = m->colDeclaraciones.Item(p)) colSeleccion.Add(*f);
  // The host is kept for the whole run: it may close the manager from inside it.
  std::shared_ptr<IPresentacionHost> host = m->objPresentacion;
  if (!fallo && !host) {
    rf::MsgBox(kSinPresentacion, rf::vbInformation, frm->Caption());
    fallo = true;
  }
  // Set before the host gets control, so the window cannot be closed under the run, and cleared
  // after the controls are restored.
  booProcesando = true;
  ColeccionEstados estados;
  GuardarEstadoControles_Form(*frm, estados, true);
  if (!fallo) {
    ColeccionTextos colMensajesValidacion;
    bool valida = false;
    // Two ways to fail: an exception, which Paso has already shown, or a refusal, for which the
    // first validation message is shown, or a general error text if the host gave none.
    if (Paso(t, fallo, [&] { valida = host->booValidarSeleccion(colSeleccion, tipo, colMensajesValidacion); }) &&
        !valida) {
      const std::string* primero = colMensajesValidacion.Item(1);
      if (primero) rf::MsgBox(*primero, rf::vbInformation, frm->Caption());
      else rf::MsgBox(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), rf::vbInformation, t);
      fallo = true;
    }
  }
  if (!fallo) {
    bool booRecargar = false;
    bool hecha = false;
    Paso(t, fallo, [&] { hecha = host->booRealizarPresentacion(colSeleccion, tipo, booRecargar, *m); });
    // A presentation that reports false ends the run with no message from here.
    if (!hecha) fallo = true;
    // A reload asked for by the host is done even when the presentation failed. The combos go
    // first, because the list is loaded according to them.
    if (booRecargar && !m->booCerrado()) {
      RecargarCombos();
      CargarLista();
    }
  }
  // The Kolmenet question follows only an Internet presentation that succeeded, with the manager
  // still open.
  if (!fallo && tipo == "I" && !m->booCerrado()) Paso(t, fallo, [&] { m->booMostrarConexionKolmeNet(); });
  RestaurarEstadoControles_Form(*frm, estados);
  booProcesando = false;
  colSeleccion.Clear();
  // Must come after booProcesando is cleared, or Form_QueryUnload would refuse to close.
  if (cerrarPendiente) frm->Unload();
}

// Works on exactly one declaration: with none selected it returns silently, and with several it
// shows a message.
void F_SELECCION::Impl::CambiarFormaPago(bool& fallo) {
  const char* t = "cmd Click";
  clsGesPresentacion* m = mgr();
  if (!m || m->colDeclaraciones.Empty()) return;
  if (colFilasSeleccionadas.Empty()) return;
  if (colFilasSeleccionadas.Count() > 1) {
    rf::MsgBox(m->objGestorMensajes().strMensaje("M_FP_SELUNA"), rf::vbInformation,
               m->strIdioma == "C" ? "Cambiar Forma de Pago" : "Aldatu Ordainera");
    return;
  }
  // The count is exactly 1 here, so Item(1) is there to be dereferenced.
  std::int32_t p = *colFilasSeleccionadas.Item(1);
  const FilaDeclaracion* item = m->colDeclaraciones.Item(p);
  if (!item) return;
  // Copied because item points into colDeclaraciones, which the host can change through the
  // manager during the call.
  FilaDeclaracion fila = *item;
  std::shared_ptr<IPresentacionHost> host = m->objPresentacion;
  if (!fallo && !host) {
    rf::MsgBox(kSinPresentacion, rf::vbInformation, frm->Caption());
    fallo = true;
  }
  if (fallo) return;
  // Three outcomes: no value when the host does not offer the operation, false when nothing was
  // changed, and true when the list must be loaded again.
  std::optional<bool> cambiada;
  Paso(t, fallo, [&] { cambiada = host->booModificarFormaPago(*m, fila); });
  if (!fallo && !cambiada) {
    // A host without the member: the call fails as a missing member does.
    rf::MsgBox(relva::sys::ErrorDescription(438), rf::vbInformation, t);
    fallo = true;
  }
  if (!fallo && *cambiada && !m->booCerrado()) {
    CargarLista();
    // Reloading empties the list and the selection with it, so the same position is selected
    // again.
    objListView.SeleccionarFila(p);
  }
}

// ------------------------------------------------------------------ the facade

F_SELECCION::F_SELECCION() : d_(std::make_unique<Impl>(*this)) {
  // The index is captured by value and picks the action in CmdClick.
  for (int i = 0; i <= 4; ++i) d_->frm->cmd[i]->Click = [this, i] { d_->CmdClick(i); };
  d_->frm->cmdSelAll->Click = [this] {
    bool fallo = false;
    Paso(nullptr, fallo, [&] { d_->objListView.SeleccionarTodos(); });
  };
  d_->frm->cmdImprimirLista->Click = [this] {
    bool fallo = false;
    // Exceptions are swallowed silently here; printer errors are shown by ImprimirLista itself.
    Paso(nullptr, fallo, [&] { ImprimirLista(); });
  };
}

F_SELECCION::~F_SELECCION() = default;

void F_SELECCION::Show() {
  // Modeless, so the call returns at once. Raising and activating bring the window forward when it
  // was already open behind others.
  d_->frm->Show(rf::vbModeless);
  if (QWidget* w = d_->frm->Widget()) {
    w->raise();
    w->activateWindow();
  }
}

bool F_SELECCION::Unload() { return d_->frm->Unload(); }

// For a host that wants the window closed from inside a run: Unload would be refused then, so the
// wish is noted and Presentar carries it out at the end. Outside a run the window closes at once.
void F_SELECCION::CerrarAlTerminar() {
  if (d_->booProcesando) d_->cerrarPendiente = true;
  else d_->frm->Unload();
}

bool F_SELECCION::booProcesando() const { return d_->booProcesando; }
relva::forms::Form* F_SELECCION::Formulario() const { return d_->frm.get(); }
clsListView& F_SELECCION::ListView() const { return d_->objListView; }

// ------------------------------------------------------------------ printing the list

std::string F_SELECCION::strLineaCabecera() const {
  // The titles go through the same formatting as the values in strLineaDeclaracion, with the same
  // visible columns and leading space, so header and rows are built alike.
  std::string linea;
  if (clsGesPresentacion* m = objGesPresentacion)
    for (const auto& c : m->colCampos)
      if (c->booVisible) linea += " " + c->strValorFormateado(c->strTitulo);
  return linea;
}

std::string F_SELECCION::strLineaDeclaracion(const FilaBAS& p_Fila) const {
  std::string linea;
  bool fallo = false;
  if (clsGesPresentacion* m = objGesPresentacion) {
    for (const auto& c : m->colCampos) {
      if (!c->booVisible) continue;
      const std::string* v = p_Fila.Item(c->strCampoTabla());
      if (!v) {
        rf::MsgBox(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), rf::vbInformation, "");
        // The loop goes on, so each missing field is reported, but the line comes back empty
        // instead of with a column left out.
        fallo = true;
        continue;
      }
      linea += " " + c->strValorFormateado(*v);
    }
  }
  return fallo ? std::string() : linea;
}

void F_SELECCION::ImprimirLista() {
  clsGesPresentacion* m = objGesPresentacion;
  if (!m) return;
  const std::string margen(5, ' ');
  const std::string h = margen + strLineaCabecera() + margen;
  // With no printers it returns without a message, before the printer object is touched.
  if (relva::print::Printers().empty()) return;
  rf::Hourglass reloj;
  relva::print::PrinterObject& p = relva::print::Printer();
  std::string error;
  auto linea = [&](const std::string& texto) {
    // The first error is kept and turns later calls into no-ops, so the lines below can be written
    // one after another without a test each.
    if (error.empty() && !p.Print(texto, true)) error = p.LastError();
  };
  p.setFontName("Courier New");
  if (!p.setFontSize(8) || !p.setOrientation(relva::print::vbPRORLandscape)) error = p.LastError();
  // As long as the header with its margins: a header of 60 characters gives 5 + 60 + 5 = 70
  // dashes.
  const std::string regla(relva::sys::Len(h), '-');
  linea(regla);
  linea(margen + m->objGestorMensajes().strMensaje("M_IMPRESO_TITULO"));
  linea(regla);
  linea(h);
  linea(regla);
  linea("");
  for (const FilaDeclaracion& f : m->colDeclaraciones) {
    // Stops formatting rows that would not be printed any more.
    if (!error.empty()) break;
    linea(margen + strLineaDeclaracion(*f));
  }
  linea("");
  linea(regla);
  linea(margen + m->objGestorMensajes().strMensaje("M_IMPRESO_NUMERO") + ": " +
        std::to_string(m->colDeclaraciones.Count()));
  linea(regla);
  // The document is finished only if every line went through; a failure of EndDoc itself also
  // leads to the branch below.
  if (error.empty() && !p.EndDoc()) error = p.LastError();
  if (!error.empty()) {
    // What was begun is dropped: a listing cut short is not printed as if it were whole.
    p.KillDoc();
    rf::MsgBox(error, rf::vbInformation, "Imprimir Lista");
  }
}

}  // namespace kelt_filing
