// The access keys of every window of the system as it ships, in Spanish and in Basque: each
// window is opened the way the program opens it, over copies of the installed definitions, and
// what the keyboard user finds on it is read from the window itself (teclas.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../shell/entorno.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/f_arbol_errores.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/f_forma_pago.h"
#include "kelt_filing/f_impresora.h"
#include "kelt_filing/f_kolmenet.h"
#include "kelt_filing/f_mostrar.h"
#include "kelt_filing/f_orden.h"
#include "kelt_filing/f_seleccion.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/f_dato_format.h"
#include "kelt_viewer/f_pantalla_visor.h"
#include "kelt_backup/cls_llamar_informe.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/f_importar.h"
#include "kelt_import/f_mod_campo.h"
#include "kestro_output/cls_ficheros_salida.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "kelt_screens/f_inicio.h"
#include "kelt_screens/f_lista.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_queries/f_consulta_per.h"
#include "relva_queries/f_ordenar_consulta.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/bd_anterior.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/mod_nif.h"
#include "relva_shell/recuperacion.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/ventanas_instalacion.h"
#include "programa.h"
#include "teclas.h"
#include "window_support.h"

namespace fs = std::filesystem;
namespace rf = relva::forms;
using rf::ScriptedDialogs;
using rf::ScriptedResponder;

namespace {

// Paths here point into the installation itself, unlike those of Entorno::P, which the entries use
// for the program folder of the test.
std::string Instalado(const std::string& n) { return (fs::path(RELVA_INSTALL_DIR) / n).string(); }
std::string Prn(const std::string& n) { return Instalado("MODIMP/_PRN/" + n); }

// A window as the keyboard user finds it: `revisar` looks at it, once for each state it shows.
using Revisar = std::function<void(rf::Form&, const std::string& estado)>;

// One row of the table the test walks. The name labels the trace and each failure; the window's
// own states are told apart by the text passed to `revisar`.
struct Ventana {
  const char* nombre;
  // Opens the window in the language ("C" or "E") over the program folder, hands it to
  // `revisar` in each of its states, and closes it.
  std::function<void(const prueba::Entorno&, const std::string& idioma, const Revisar& revisar)> abrir;
};

// Buttons designed as pictures with neither caption nor a label beside them: the arrows of the
// sort dialogs, the print buttons of the text and error viewers, a document's print and open
// buttons. Every other button has an access key.
const std::set<std::string> kSinTecla = {
    "F_MOSTRAR:cmd",           "F_ARBOL_ERRORES:cmdImprimir", "F_ORDEN:cmd",      "frmListaOrdenar:cmdOrden",
    "F_ORDENAR_CONSULTA:cmdOrden", "F_REQUER:cmd(4)",         "F_REQUER:cmd(6)", "F_RECURSO:cmd(5)",
    "F_RECURSO:cmd(7)"};

// The presentation manager as the main program sets it up, over the program folder.
std::unique_ptr<kelt_filing::clsGesPresentacion> Gestor(const prueba::Entorno& e, const std::string& idioma) {
  // The dialogs keep only a raw pointer to this manager, so callers declare it before the dialog
  // and it is destroyed after it. A configuration that fails to load is recorded as a failure, yet
  // the manager is still returned and the entry goes on.
  auto g = std::make_unique<kelt_filing::clsGesPresentacion>();
  g->strIdioma = idioma;
  g->strModelo = "180";
  g->strBD = e.P("RelvaW05.MDB");
  g->strCaption = "Modelo 180";
  g->strConsulta = "LST04";
  g->strFicConfiguracion = e.Ini();
  g->booExclusivo = false;
  EXPECT_TRUE(g->booCargarConfiguracion(e.P("RelvaR05.MDB")));
  return g;
}

// The message table of the shared dialogs (error tree, progress windows), as its users load it.
std::unique_ptr<kelt_filing::clsGesMSG> MensajesDialogos(const prueba::Entorno& e, const std::string& idioma) {
  auto m = std::make_unique<kelt_filing::clsGesMSG>();
  // Language and table name are set before booCargar, which is handed the database they apply to.
  // That database is local and is gone when the table is returned.
  m->strIdioma(idioma);
  m->strTabla("PRESENTACION_MENSAJES");
  relva::db::Database d;
  EXPECT_TRUE(d.open(e.P("RelvaR05.MDB"), false, true));
  EXPECT_TRUE(m->booCargar(d));
  return m;
}

std::unique_ptr<kestro_printparams::clsGestorMensajes> MensajesImpresion() {
  auto m = std::make_unique<kestro_printparams::clsGestorMensajes>();
  m->strFicheroMensajes(Prn("MENSAJES.TXT"));
  EXPECT_TRUE(m->booCargarTabla());
  return m;
}

// Runs `revisar` on the window named `nombre` once the code waits on it (a window that is not
// modal), then closes it with `cerrar`.
void AlEsperar(const std::string& nombre, const Revisar& revisar, const std::string& estado,
               std::function<void(rf::Form&)> cerrar) {
  // Has to be called before the call that opens the window: that call does not return until the
  // window closes, and the zero timer fires from the event loop it runs meanwhile. The lambda
  // captures by copy because this function has returned long before then.
  QTimer::singleShot(0, [=] {
    for (rf::Form* f : rf::Forms())
      if (f->Name() == nombre) {
        revisar(*f, estado);
        cerrar(*f);
        // Leaves at once after closing, since closing a window may change the list being walked.
        return;
      }
    // Reached when no open form has the name, so a window that fails to appear is reported by
    // name.
    ADD_FAILURE() << nombre << " is not open";
  });
}

// Runs `revisar` on the next modal window the code shows, then backs out of it.
void AlMostrarse(ScriptedDialogs& d, const Revisar& revisar, const std::string& estado = "") {
  // Queued before the press or call that opens the window; afterwards would be too late, as a
  // modal call returns only once its window is dismissed. The copies of `revisar` and `estado`
  // live in the handler until then.
  d.pushModal([revisar, estado](rf::Form& f) { revisar(f, estado); });
}

// Runs `revisar` on each of the next modal windows the code shows (under their names), backing
// out of each: a chain of windows, each opened from the one before, is seen whole.
void CadaModal(ScriptedDialogs& d, const Revisar& revisar, int cuantas = 8) {
  // One handler is queued for each window expected. The form's own name serves as the state, so a
  // failure tells which window of the chain it came from.
  for (int i = 0; i < cuantas; ++i) d.pushModal([revisar](rf::Form& f) { revisar(f, f.Name()); });
}

// Finds a window the program opened by itself, for entries that hold no object of their own. Forms
// that exist but are not loaded are passed over; the result is null when none fits, and the form
// is not the caller's to delete.
template <class V>
V* Abierta() {
  for (rf::Form* f : rf::Forms())
    if (auto* v = dynamic_cast<V*>(f); v && v->Loaded()) return v;
  return nullptr;
}

const std::vector<Ventana>& Ventanas() {
  // Built once and walked again for the second language. The entries capture nothing, so whatever
  // they need comes in through their parameters and no state passes from one run to the next.
  static const std::vector<Ventana> v = {
      // ------------------------------------------------------------ the main program
      {"Mdi",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         // The main window was already opened by relva::Main in the test, so this entry only looks
         // at it and does not close it.
         ASSERT_NE(relva::VentanaPrincipal(), nullptr);
         revisar(*relva::VentanaPrincipal(), "");
       }},
      {"F_DECLARANTE_LISTA",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_DECLARANTE_LISTA l;
         // The language is set before Load throughout the table, so that the window has it by the
         // time it loads its texts.
         l.strIdioma = idioma;
         ASSERT_TRUE(l.Load());
         revisar(l, "");
         // The dialogs of its list: search and sort order.
         ScriptedDialogs d;
         // The search and sort buttons belong to the surface of the list control, a form of its
         // own, and so are looked up there and not on the window.
         rf::Form& lista = l.grdDeclarantes->Superficie();
         // The search window is not modal, so ScriptedDialogs does not catch it. It is reached by
         // a timer set before the press, and its third button, index 2, closes it and lets that
         // press return.
         AlEsperar("frmListaBuscar", revisar, "search",
                   [](rf::Form& f) { f.FindAs<rf::CommandButton>("cmdBuscar", 2)->Press(); });
         lista.FindAs<rf::CommandButton>("cmdBuscar")->Press();
         AlMostrarse(d, revisar, "sort order");
         lista.FindAs<rf::CommandButton>("cmdOrden")->Press();
         // Without this count a sort button that opened nothing would go unnoticed: the test
         // itself only asks that `revisar` ran at least once, and the list has already seen to
         // that.
         EXPECT_EQ(d.modals().size(), 1u);
       }},
      {"F_PERCEPTOR_LISTA",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_PERCEPTOR_LISTA l;
         l.strIdioma = idioma;
         kelt_objects::ValoresObjeto d;
         relva::clsDeclarante().booNUEVO(d);
         // The record is moved into Datos under the name the window looks it up by, and before
         // Load; `d` is not to be used after this.
         l.Datos.Add(std::move(d), "DECLARANTE");
         ASSERT_TRUE(l.Load());
         revisar(l, "");
       }},
      {"F_DECLARANTE",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_DECLARANTE v;
         v.strIdioma = idioma;
         ASSERT_TRUE(v.Load());
         revisar(v, "");
         ScriptedDialogs d;
         AlMostrarse(d, revisar, "code list");
         v.cmdL[1]->Press();
         // Proves that the press opened the code list, as the first look at the window alone would
         // already satisfy the test.
         EXPECT_EQ(d.modals().size(), 1u);
       }},
      {"F_PRESENTADOR",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_PRESENTADOR v;
         v.strIdioma = idioma;
         kelt_objects::ValoresObjeto p;
         relva::clsPresentador().booBAS_MEM(p);
         v.Datos.Add(std::move(p), "PRESENTADOR");
         ASSERT_TRUE(v.Load());
         revisar(v, "");
       }},
      {"F_DECLARACION",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_DECLARACION v;
         v.strIdioma = idioma;
         kelt_objects::ValoresObjeto d, r;
         relva::clsDeclarante().booNUEVO(d);
         relva::clsDeclaracion().booNUEVO(r);
         v.Datos.Add(std::move(d), "DECLARANTE");
         v.Datos.Add(std::move(r), "DEC_180");
         // Both records are new ones, made by booNUEVO, and the window is opened as for an
         // addition to match.
         v.booAlta = true;
         ASSERT_TRUE(v.Load());
         revisar(v, "");
       }},
      {"F_PERCEPTOR",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_PERCEPTOR v;
         v.strIdioma = idioma;
         kelt_objects::ValoresObjeto d, r;
         relva::clsDeclarante().booNUEVO(d);
         relva::clsPerceptor().booNUEVO(r);
         v.Datos.Add(std::move(d), "DECLARANTE");
         v.Datos.Add(std::move(r), "PERCEPTOR");
         v.booAlta = true;
         ASSERT_TRUE(v.Load());
         revisar(v, "");
       }},
      {"F_CONSULTA_PER",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         relva::F_CONSULTA_PER v;
         v.strIdioma = idioma;
         v.booDesarrollo = false;
         v.strBDLectura = e.P("RelvaR05.MDB");
         v.strBDEscritura = e.P("RelvaW05.MDB");
         v.Show();
         revisar(v, "");
         // The sort dialog is loaded directly, not through a button of the query window, and is
         // reported as a second state of the same entry.
         relva::F_ORDENAR_CONSULTA o;
         o.strIdioma = idioma;
         ASSERT_TRUE(o.Load());
         revisar(o, "sort order");
       }},
      {"F_INICIO",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         kelt_screens::F_INICIO v;
         ASSERT_TRUE(v.Load());
         revisar(v, "");
       }},
      {"F_ESCUDO",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         relva::F_ESCUDO v;
         relva::TextosBienvenida(v);
         ASSERT_TRUE(v.Load());
         revisar(v, "");
         // Related windows are looked at within one entry and told apart by their state text, here
         // "contact".
         relva::F_ATTCON a;
         ASSERT_TRUE(a.Load());
         revisar(a, "contact");
       }},
      {"F_RED",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         relva::F_RED r(e.P("RelvaR05.MDB"), idioma);
         ASSERT_TRUE(r.Load());
         revisar(r, "");
         relva::F_RUTA_BD b(e.P("RelvaR05.MDB"), idioma);
         ASSERT_TRUE(b.Load());
         revisar(b, "network folder");
         relva::F_SELECDIRECT s;
         s.strIdioma = idioma;
         ASSERT_TRUE(s.Load());
         revisar(s, "folder");
       }},
      {"F_NIF",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         relva::F_NIF v;
         v.strIdioma = idioma;
         ASSERT_TRUE(v.Load());
         revisar(v, "");
       }},
      {"F_BUSCAR_BD",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         relva::F_BUSCAR_BD v;
         ASSERT_TRUE(v.Load());
         revisar(v, "");
         relva::F_IMPORTAR i;
         ASSERT_TRUE(i.Load());
         revisar(i, "recovery");
       }},
      // ------------------------------------------------------------ import, backup, documents
      {"F_IMPORTAR",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         // The menu command below does not return until the import window closes, so the window is
         // examined from a timer running inside that wait. `visto` keeps later ticks from starting
         // over, including ticks that arrive while the examination is still under way.
         bool visto = false;
         QTimer espera;
         QObject::connect(&espera, &QTimer::timeout, [&] {
           auto* w = Abierta<kelt_import::F_IMPORTAR>();
           // Being open is not enough: the window is taken up only once its format list has been
           // filled. Until then each tick returns and the next one, 10 ms later, tries again.
           if (visto || !w || w->cboFormato->ListCount() == 0) return;
           visto = true;
           // Sets the step and redraws directly, so the four pages are seen without the data that
           // moving on by the buttons might ask for. Steps count from 0 in the window and from 1
           // in the reports: paso 0 is "step 1".
           for (int paso = 0; paso < 4; ++paso) {
             w->intPaso = paso;
             w->MostrarPaso();
             revisar(*w, "step " + std::to_string(paso + 1));
           }
           kelt_import::F_MOD_CAMPO campo;
           // The field window borrows the import window's manager, so it is examined and unloaded
           // while that window is still open.
           campo.objGestorImportacion = w->objGesImportacion;
           ASSERT_TRUE(campo.Load());
           revisar(campo, "field position");
           campo.Unload();
           // Closes the import window, which ends the wait of the menu command.
           w->cmd[2]->Press();
         });
         // Started before the command is chosen, since nothing after that line runs until the
         // window has closed.
         espera.start(10);
         relva::VentanaPrincipal()->Menu("MnuImportarDatos")->Choose();
         EXPECT_TRUE(visto);
       }},
      {"F_GUARDAR",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         ScriptedDialogs d;
         // One handler for each command, queued just before it. The names recorded are then
         // compared in order, so a command that opened another window, or none, is noticed.
         CadaModal(d, revisar, 1);
         relva::VentanaPrincipal()->Menu("MnuHacerCopia")->Choose();
         CadaModal(d, revisar, 1);
         relva::VentanaPrincipal()->Menu("MnuRecuperarCopia")->Choose();
         EXPECT_EQ(d.modals(), (std::vector<std::string>{"F_GUARDAR", "F_ELEGIR"}));
         // The contents report of a backup.
         kelt_backup::ClsLLamarInforme l;
         // The write database serves both as the data and as the copy whose contents are reported.
         l.strBDE = l.strRutaCs = e.P("RelvaW05.MDB");
         l.strBDL = e.P("RelvaR05.MDB");
         l.strConfiguracion = e.Ini();
         l.strIdioma = idioma;
         EXPECT_TRUE(l.booAgregarConsultas("RESUMEN_DECLARANTES"));
         // The report window is waited on without being modal, so its check is set before
         // MostrarFormularioInforme; button 1 closes it.
         AlEsperar("F_INFORME_CS", revisar, "report",
                   [](rf::Form& f) { f.FindAs<rf::CommandButton>("Cmd", 1)->Press(); });
         l.MostrarFormularioInforme();
       }},
      {"documentos",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         // From the main window, the lists of stored documents; from the declarant list, a new
         // document of each kind with every window it opens.
         ScriptedDialogs d;
         // A document's window, then each window its buttons open.
         std::function<void(rf::Form&)> documento = [&](rf::Form& f) {
           revisar(f, f.Name());
           // Presses the visible, enabled buttons whose caption has no "&", leaving out the cancel
           // button. These are the ones drawn as pictures or named by a label. A handler is queued
           // before each press to look at the window that opens and back out of it, so that the
           // press returns and the loop goes on.
           for (rf::Control* c : f.Controls())
             if (auto* b = dynamic_cast<rf::CommandButton*>(c); b && b->Visible() && b->Enabled() && !b->Cancel() &&
                                                                 b->Caption().find('&') == std::string::npos) {
               CadaModal(d, revisar, 1);
               b->Press();
             }
         };
         for (const char* m : {"mnuContestacion", "mnuRecurso"}) {
           d.pushModal(documento);
           relva::VentanaPrincipal()->Menu(m)->Choose();
         }
         relva::VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
         // Lets pending events run, so that the declarant list has finished opening before it is
         // looked for.
         relva::test::ProcessEvents();
         auto* l = Abierta<relva::F_DECLARANTE_LISTA>();
         ASSERT_NE(l, nullptr);
         // Entries 2 and 3 of the list's attachments menu each start a new document, examined in
         // the same way as the stored ones above.
         for (int i : {2, 3}) {
           d.pushModal(documento);
           l->mnuDAdjuntos[i]->Choose();
         }
         // The set drops repeats, as some windows open from more than one document. Five different
         // names are the least accepted; with fewer, part of the chain was not opened, and the
         // full list is printed.
         std::set<std::string> vistas(d.modals().begin(), d.modals().end());
         EXPECT_GE(vistas.size(), 5u) << ::testing::PrintToString(d.modals());
       }},
      // ------------------------------------------------------------ presentation
      {"F_SELECCION",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         auto g = Gestor(e, idioma);
         g->booHabilitarFormaPago = true;
         g->booHabilitarInternet = true;
         // The selection window can be had from the manager only while booMostrarPantallaSeleccion
         // is running, so it is fetched inside the timer. Capturing by reference holds because
         // that call keeps this scope alive until button 4 closes the window.
         QTimer::singleShot(0, [&] {
           kelt_filing::F_SELECCION* s = g->frmSeleccion();
           ASSERT_NE(s, nullptr);
           revisar(*s->Formulario(), "");
           s->Formulario()->FindAs<rf::CommandButton>("cmd", 4)->Press();
         });
         g->booMostrarPantallaSeleccion();
       }},
      {"F_ORDEN",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         auto g = Gestor(e, idioma);
         kelt_filing::F_ORDEN d;
         // The dialog does not own the manager; `g` is declared first and so outlives it.
         d.objGesPresentacion = g.get();
         d.Load();
         revisar(*d.Formulario(), "");
       }},
      {"F_IMPRESORA",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         // The dialog differs between printing on paper and filing by Internet, so a fresh one is
         // made for each way and reported under its own state.
         for (bool papel : {true, false}) {
           kelt_filing::F_IMPRESORA d;
           d.strIdioma = idioma;
           d.booImpresion = papel;
           d.booHabilDeudaAplaza = d.booHabilCompleSustit = true;
           d.Load();
           revisar(*d.Formulario(), papel ? "paper" : "Internet");
         }
       }},
      {"F_KOLMENET",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         kelt_filing::F_KOLMENET k;
         ScriptedDialogs d;
         // The window is shown from inside booConectarKolmenet, so the handler is queued first;
         // backing out of it lets the call return.
         AlMostrarse(d, revisar);
         k.booConectarKolmenet(idioma, "", "", "", "");
       }},
      {"F_CAMBIARFP",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         auto g = Gestor(e, idioma);
         kelt_filing::F_CAMBIARFP d;
         d.objGesPresentacion = g.get();
         d.Load();
         revisar(*d.Formulario(), "");
       }},
      {"F_AVISOFORMAPAGO",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         auto g = Gestor(e, idioma);
         kelt_filing::F_AVISOFORMAPAGO d;
         d.objGesPresentacion = g.get();
         d.Load();
         revisar(*d.Formulario(), "");
       }},
      {"F_CARTAPAGO",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         kelt_filing::F_CARTAPAGO d;
         d.strIdioma = idioma;
         d.Load();
         revisar(*d.Formulario(), "");
       }},
      {"F_AVANCE",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         // Its users give it the shared dialogs' cancel text.
         auto m = MensajesDialogos(e, idioma);
         kelt_filing::F_AVANCE a;
         a.booHabilitarCancelar = true;
         a.strTitulo(m->strMensaje("M_CARGA_ERRORES"));
         a.strCancelar(m->strMensaje("M_CANCELAR"));
         a.Show();
         revisar(*a.Formulario(), "");
         a.Descargar(false);
       }},
      {"F_ARBOL_ERRORES",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         auto m = MensajesDialogos(e, idioma);
         kelt_filing::F_ARBOL_ERRORES a;
         a.objGestorMensajes = m.get();
         // An empty collection is enough, as the access keys belong to the buttons of the window
         // and not to the errors listed. The message table `m` is declared first because the
         // window holds a bare pointer to it.
         a.colErrores = std::make_shared<kelt_filing::ColeccionGrupos>();
         a.Load();
         revisar(*a.Formulario(), "");
       }},
      {"F_MOSTRAR",
       [](const prueba::Entorno&, const std::string&, const Revisar& revisar) {
         kelt_filing::F_MOSTRAR m;
         m.AddMensaje("GRV 108");
         m.Load();
         revisar(*m.Formulario(), "");
       }},
      // ------------------------------------------------------------ viewer
      {"F_PANTALLA_VISOR",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         kelt_viewer::clsVisor v;
         v.strFicheroConfiguracion = e.P("VISOR.INI");
         v.strIdioma = idioma;
         v.strBDL = Instalado("VISOR.MDB");
         v.strFicFormatoEntrada = Instalado("MODIMP/_PRN/F_ENT.TXT");
         v.strMascaraFicDisquete = "*.*";
         v.strMascaraFicInternet = "*.180";
         // The viewer needs its paths, language and masks before this call, and both windows below
         // point to it, so it is declared ahead of them.
         ASSERT_TRUE(v.booInicializar());
         kelt_viewer::F_PANTALLA_VISOR w;
         w.objVisor = &v;
         w.Show();
         revisar(*w.Formulario(), "");
         // The viewer's main window is unloaded before the record window is loaded on the same
         // viewer.
         w.Formulario()->Unload();
         kelt_viewer::F_DatoFormat d;
         d.objVisor = &v;
         d.strNombre = "Presentador";
         // A filler record of 250 characters, so that the window has a whole one to take its
         // fields from.
         d.strRegistro = std::string(250, '0');
         d.Load();
         revisar(*d.Formulario(), "record");
       }},
      // ------------------------------------------------------------ print module
      {"frmCargarParametros",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         const std::string ini = kestro_printparams::strFicheroDialogoParametros();
         // This dialog takes its language from a file and not from a property, so the file is
         // written anew before the dialog opens. It is removed at the end, so that the language of
         // this run does not carry over to later ones.
         std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[Parametros]\r\nIDIOMA=" << idioma << "\r\n";
         kestro_printparams::clsGestorParametros g;
         g.booCargar_FicConfiguracion(Prn("PAR_ENTRADA.TXT"));
         ScriptedDialogs d;
         // Backing out of the dialog lets booCargar_FicParametros return; `aceptado` only receives
         // its answer and is not checked.
         AlMostrarse(d, revisar);
         bool aceptado = false;
         g.booCargar_FicParametros("", aceptado);
         fs::remove(ini);
       }},
      {"frmProgreso",
       [](const prueba::Entorno&, const std::string& idioma, const Revisar& revisar) {
         kestro_progress::clsGestorProgreso p;
         p.strIdioma(idioma);
         p.curProgreso(relva::sys::Currency());
         p.Mostrar();
         revisar(*p.Ventana(), "");
       }},
      {"frmSeleccionarUnidad",
       [](const prueba::Entorno& e, const std::string& idioma, const Revisar& revisar) {
         auto m = MensajesImpresion();
         const std::string fuente = e.R("disco.tmp");
         // Gives the drive dialog a real output file to copy, one record of 250 characters and its
         // line end, since it is named as the source below.
         std::ofstream(fuente, std::ios::binary) << std::string(250, '2') << "\r\n";
         kestro_output::clsFicherosSalida s;
         s.strFicheroDisco = fuente;
         s.strFicheroSalida = "RTPA2005";
         s.strIdioma = idioma;
         // A bare pointer: `m` is declared before `s` so that the messages outlive the object that
         // uses them.
         s.m_GestorMensajes = m.get();
         ScriptedDialogs d;
         AlMostrarse(d, revisar);
         std::int16_t discos = 0;
         s.booMostrar(discos);
       }},
  };
  return v;
}

}  // namespace

// Each window is checked in each language with a program started from nothing: new folder, new
// component registry, new main window. What one entry leaves behind therefore cannot alter the
// next, at the price of a full start for each pair.
TEST(Teclas, EveryWindowHasItsAccessKeysInBothLanguages) {
  // RELVA_TECLAS_VOLCADO=1 prints every caption that takes part.
  const bool volcar = std::getenv("RELVA_TECLAS_VOLCADO") != nullptr;
  for (const std::string idioma : {"C", "E"}) {
    for (const Ventana& v : Ventanas()) {
      SCOPED_TRACE(std::string(v.nombre) + (idioma == "C" ? " en castellano" : " en euskera"));
      // A program started in the language, as a user finds it after the first run.
      prueba::Entorno e;
      // Written before relva::Main, which would otherwise start as on a first run and in no
      // particular language.
      e.EscribirIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n[Opciones]\r\nIdioma=" +
                    idioma + "\r\n");
      // The presenter and the declarant refer by NIF to the two persons inserted first; with them
      // in place, the lists and menus have records to work on.
      prueba::Sql(e.P("RelvaW05.MDB"),
                  {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B12345674', 'GESTORIA ALDAI SL'), "
                   "('12345678Z', 'ARANA ETXEBERRIA JON')",
                   "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', 'B12345674')",
                   "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('12345678Z', 2005)"});
      relva::Componentes& c = relva::ComponentesPrograma();
      // The registry is shared by the whole process, so it is emptied before registering, in case
      // an earlier test left something in it.
      c = relva::Componentes();
      teclas::RegistrarComponentes(c);
      {
        // Lives only for the start, to answer the welcome windows. It is gone before the entry
        // runs, because many entries set up scripted dialogs of their own.
        ScriptedDialogs bienvenida;
        ASSERT_TRUE(relva::Main());
      }
      // Catches message boxes from here on, so that an unexpected one does not halt the run; they
      // are checked below.
      ScriptedResponder cajas;
      int vistas = 0;
      // Called once for each state. The prefix names window, state and language, as in "F_RED
      // (folder), C", and faults are added without stopping, so one run lists them all.
      v.abrir(e, idioma, [&](rf::Form& f, const std::string& estado) {
        ++vistas;
        const std::string donde = std::string(v.nombre) + (estado.empty() ? "" : " (" + estado + ")") + ", " + idioma;
        if (volcar)
          for (const std::string& r : teclas::Rotulos(f)) std::printf("%s: %s\n", donde.c_str(), r.c_str());
        for (const std::string& falta : teclas::Faltas(f, kSinTecla)) ADD_FAILURE() << donde << ": " << falta;
      });
      // Guards against an entry that passes because its check never ran, for instance when a timer
      // or a queued handler was not reached.
      EXPECT_GT(vistas, 0) << "the window was never shown";
      std::string texto;
      for (const auto& c : cajas.calls()) texto += "[" + c.title + "|" + c.prompt + "]";
      // No window should raise a message merely by being opened and closed; if one does, the title
      // and text of each box are shown.
      EXPECT_TRUE(cajas.calls().empty()) << texto;
      // Some entries leave windows open, such as the declarant list opened from the menu for the
      // documents. They are unloaded while the program folder `e` still exists.
      for (rf::Form* f : rf::Forms())
        if (f != relva::VentanaPrincipal()) f->Unload();
      // Leaves the shared registry empty, so that later tests do not find this run's components in
      // it.
      relva::ComponentesPrograma() = relva::Componentes();
    }
  }
}
