// The main window of a started program: its language, the welcome window, closing, and every
// command run against stand-ins for the parts that supply what the commands start.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"
#include "relva/system/ini.h"
#include "window_support.h"

using namespace relva;
using namespace relva::forms;
namespace fs = std::filesystem;

namespace {

// What the stand-ins saw.
struct Registro {
  // One line of text for each call, in order, so that a test can compare the whole sequence with a
  // list of strings.
  std::vector<std::string> llamadas;
  bool escrituraAbierta = true;  // the write database when the tool ran
  bool exclusivo = false;        // this copy held exclusive access then
  bool esperando = false;        // the main window waited then
  bool principalHabilitada = true;
  // Logs a call and samples the program's state at that moment. Each call overwrites the four
  // flags, so after a command they describe its last noted call and not the whole run.
  void Anotar(const std::string& que) {
    llamadas.push_back(que);
    // The database and the main window may not exist yet; an absent one reads as closed, not
    // waiting and not enabled.
    auto* bd = Globales().objBDEscritura.get();
    escrituraAbierta = bd && bd->Dtb().isOpen();
    exclusivo = Globales().objGestorRed && Globales().objGestorRed->booExclusivo();
    esperando = VentanaPrincipal() && VentanaPrincipal()->booEsperando();
    principalHabilitada = VentanaPrincipal() && VentanaPrincipal()->Enabled();
  }
};
Registro* R = nullptr;

// An empty window with just a name, enough to be opened, counted and closed as a child of the main
// window.
class Lista : public Form {
 public:
  explicit Lista(std::string n) : Form(std::move(n)) {}
};

// Stands in for the presenter, declarant and recipient windows. It notes the language and the
// number of objects received, which is how the tests see what the main window put into the
// collection.
struct Registros : IRegistros {
  std::string ultimoNif;
  // Succeeds without adding anything, so the presenter window is later noted with 0 objects.
  bool booPresentadorBAS_MEM(colObjetos&) override { return true; }
  void MostrarVentanaPresentador(const std::string& idioma, colObjetos& d) override {
    R->Anotar("presentador " + idioma + " " + std::to_string(d.Count()));
  }
  bool booDeclaranteNUEVO(ValoresObjeto& d) override {
    // The object is emptied first, so that a reused one carries nothing over, and then gets a
    // blank NIF.
    d.Clear();
    d.Add(relva::sys::Variant(std::string()), "NIF");
    return true;
  }
  std::unique_ptr<Form> CrearListaDeclarantes(colObjetos d, const std::string& idioma, const std::string& nif,
                                              bool sel) override {
    // The quotes around the NIF make an empty one visible in the noted line, and the flag comes
    // out as 0 or 1.
    R->Anotar("declarantes " + idioma + " '" + nif + "' " + std::to_string(sel) + " " + std::to_string(d.Count()));
    return std::make_unique<Lista>("F_DECLARANTE_LISTA");
  }
  std::unique_ptr<Form> CrearListaPerceptores(colObjetos d, const std::string& idioma) override {
    R->Anotar("perceptores " + idioma + " " + std::to_string(d.Count()));
    return std::make_unique<Lista>("F_PERCEPTOR_LISTA");
  }
};

struct Consulta : IVentanaConsulta {
  Lista ventana{"F_CONSULTA_PER"};
  // The main window waits for as long as this is true; a test ends the wait by clearing it.
  relva::forms::Flag activo{true};
  Form& Ventana() override { return ventana; }
  Flag& booActivo() override { return activo; }
};

struct Copia : IGestorCopiaSeguridad {
  bool agregar = true, salvar = true, restaurar = true, cancelado = false;
  bool booBDLegible(const std::string&, std::string&) override { return true; }
  std::string tablas;
  // The tables are gathered and not noted one by one; they appear in the line of the restore, with
  // + where the content is to be transferred and - where it is not.
  bool booAgregarTablaConversor(const std::string& t, bool traspasar) override {
    tablas += t + (traspasar ? "+" : "-") + ";";
    return true;
  }
  bool booAgregarFichero(std::string& sub, std::string& archivo) override {
    R->Anotar("agregar '" + sub + "' " + archivo);
    return agregar;
  }
  bool booSalvar(std::string& fichero, bool& c) override {
    R->Anotar("salvar " + strClave + " " + strModelo + " " + std::to_string(intEjercicio));
    // The path is filled in whatever the result, because the message for a failure names it as
    // well.
    fichero = "/copias/c1.cop";
    c = cancelado;
    return salvar;
  }
  bool booRestaurar(bool& c, bool conversor) override {
    // The line holds the converter flag, the gathered tables, the number of queries and the write
    // database, so one comparison covers the whole preparation.
    R->Anotar("restaurar " + std::to_string(conversor) + " " + tablas + " " + std::to_string(colConsultas.Count()) + " " +
              strBDEscritura);
    c = cancelado;
    return restaurar;
  }
};

struct Importacion : IImportacion {
  bool iniciar = true;
  bool booInicializar(const std::string& bdl) override {
    // File names alone are noted here and below, since the folder differs between runs.
    R->Anotar("inicializar " + fs::path(bdl).filename().string() + " " + strModelo + " " + strIdioma);
    return iniciar;
  }
  bool booAgregarListaSQL(const std::string& sql, const std::string& bd, const std::string& nombre) override {
    R->Anotar(sql + " " + fs::path(bd).filename().string() + " " + nombre);
    return true;
  }
  bool booAgregarFormato(const std::string& n, const std::string& f, const std::string& d, bool e,
                         const std::string& a) override {
    R->Anotar(n + " " + fs::path(f).filename().string() + " " + d + " " + std::to_string(e) + " '" + a + "'");
    return true;
  }
  void MostrarVentana() override { R->Anotar("asistente"); }
};

struct Visor : IVisor {
  bool iniciar = true;
  bool booInicializar() override {
    // Noted before the result is given, so a failed start still leaves its line and the absence of
    // "mostrar visor" can be told from no call at all.
    R->Anotar("visor " + strMascaraFicInternet + " " + fs::path(strBDL).filename().string());
    return iniciar;
  }
  void Mostrar() override { R->Anotar("mostrar visor"); }
};

struct Presentacion : IPresentacion {
  bool booCargarConfiguracion(const std::string&) override {
    // Notes what the main window set on the object beforehand: the query, the exclusive flag and
    // the caption.
    R->Anotar("configuracion " + strConsulta + " " + std::to_string(booExclusivo) + " " + strCaption);
    return true;
  }
  bool booMostrarPantallaSeleccion() override {
    R->Anotar("seleccion");
    return true;
  }
  void Cerrar() override { R->llamadas.push_back("cerrar"); }  // the state seen stays the selection's
};

struct Documento : IDocumento {
  TipoDocumento tipo;
  explicit Documento(TipoDocumento t) : tipo(t) {}
  void Mostrar(std::string& idioma, std::string& modelo, bool& pruebas) override {
    // The kind of document is noted as its number and the draft flag as 0 or 1. After the bar come
    // the first concept, items being counted from 1, and how many there are.
    R->Anotar("documento " + std::to_string(static_cast<int>(tipo)) + " " + idioma + " " + modelo + " " +
              std::to_string(pruebas) + " " + strOrgano + " | " + *colConceptos.Item(1) + " " +
              std::to_string(colConceptos.Count()));
  }
};

// For docs/: the main window under a title bar with its caption, and one of its menus open.
void CapturaPrincipal(Mdi& mdi, const char* menu, const std::string& nombre) {
  // Without this variable, or with an empty one, nothing is drawn, so ordinary test runs skip the
  // whole function.
  const char* dir = std::getenv("RELVA_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  // Lets pending paint and layout events run, so that the picture shows the captions just loaded.
  relva::test::ProcessEvents();
  QPixmap ventana = mdi.Widget()->grab();
  QMenu* sub = mdi.Menu(menu)->SubMenu();
  QMenuBar* barra = mdi.MenuBar();
  QRect donde = barra->actionGeometry(mdi.Menu(menu)->Action());
  // The menu opens below its entry in the bar. The call returns at once, so the events have to be
  // processed before the menu can be pictured.
  sub->popup(barra->mapToGlobal(donde.bottomLeft()));
  relva::test::ProcessEvents();
  QPixmap desplegado = sub->grab();
  sub->hide();
  // Grabbing a widget gives its content without the window frame, so a strip of this height is
  // added on top and the caption is drawn in it.
  const int alto = 26;
  QImage imagen(ventana.width(), ventana.height() + alto, QImage::Format_RGB32);
  imagen.fill(QColor(0, 0, 128));
  QPainter p(&imagen);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(8, 0, ventana.width() - 16, alto), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromStdString(mdi.Caption()));
  p.drawPixmap(0, alto, ventana);
  // The rectangle is relative to the bar, so the menu moves down by the height of the strip.
  // bottom() is the last row inside the rectangle, hence the 1: an entry ending at row 21 puts the
  // menu at 26 + 21 + 1 = 48.
  p.drawPixmap(donde.left(), alto + donde.bottom() + 1, desplegado);
  // The painter must let go of the image before it is saved.
  p.end();
  imagen.save(QString::fromStdString(std::string(dir) + "/" + nombre + ".png"), "PNG");
}

class Principal : public ::testing::Test {
 protected:
  void SetUp() override {
    R = &registro_;
    // The components are global, so each test starts from an empty set and supplies just those it
    // needs.
    ComponentesPrograma() = Componentes();
    // The tests expect the welcome window as the one dialog of a start, so the installation
    // questions must count as answered already.
    e_.YaInstalado();
  }
  void TearDown() override {
    // A start that failed, or a test that closed the window itself, leaves nothing to unload.
    if (VentanaPrincipal() && VentanaPrincipal()->Loaded()) {
      // The other windows go first, because the main window refuses to close while a list is open.
      for (Form* f : relva::forms::Forms())
        if (f != VentanaPrincipal()) f->Unload();
      VentanaPrincipal()->Unload();
    }
    R = nullptr;
    // The factories capture locals of the finished test by reference, so they must not stay behind
    // for the next one.
    ComponentesPrograma() = Componentes();
  }
  // Starts the program and returns its main window. Basque is chosen by adding the key to the INI
  // before the start, since the language is read during it; Spanish needs no key.
  Mdi& Arrancar(const char* idioma = "C") {
    if (std::string(idioma) == "E")
      prueba::Escribir(e_.Ini(), prueba::Leer(e_.Ini()) + "[Opciones]\r\nIdioma=E\r\n");
    // The welcome window is modal and comes up during the start, so a script must be in place
    // then. It ends with this function, which leaves a test free to set up its own.
    ScriptedDialogs d;
    // The fatal form of this check works only in functions that return void, and this one returns
    // a reference.
    EXPECT_TRUE(Main());
    return *VentanaPrincipal();
  }
  // The person goes in along with a presenter row that has his NIF; a row with an empty NIF would
  // not count as a presenter for the commands that ask for one.
  void ConPresentador() {
    prueba::Sql(e_.P("RelvaW05.MDB"),
                {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'P')",
                 "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '11111111H')"});
  }
  prueba::Entorno e_;
  Registro registro_;
};

}  // namespace

TEST_F(Principal, TheLanguageSwitchReloadsTheCaptionsOnceAndIsSavedEachTime) {
  Mdi& mdi = Arrancar();
  mdi.Menu("mnuIdEus")->Choose();
  EXPECT_EQ(mdi.strIdioma(), "E");
  // The version text comes from the same functions the program uses, so the expected title follows
  // the build.
  EXPECT_EQ(mdi.Caption(), "Oldaneko Deze Zavezuza - Atxikipenak eta konturako sarrerak - 180 eredua - 2005 ekitaldia" +
                               strTextoVersion(Version()));
  EXPECT_EQ(mdi.Menu("mnuAyCons")->Caption(), "Kontsulten arreta");
  EXPECT_TRUE(mdi.Menu("mnuIdEus")->Checked());
  EXPECT_FALSE(mdi.Menu("mnuIdCas")->Checked());
  // Saved at the moment of the choice and not when the program closes.
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Opciones", "Idioma"), "E");
  CapturaPrincipal(mdi, "mnuUtil", "main-window-eu");
  // The language in use again: the key is written again, nothing is reloaded.
  relva::sys::DeleteProfileKey(e_.Ini(), "Opciones", "Idioma");
  std::string titulo = mdi.Caption();
  // The key was removed just before, so finding it again proves that choosing the current language
  // still writes it.
  mdi.Menu("mnuIdEus")->Choose();
  EXPECT_EQ(mdi.Caption(), titulo);
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Opciones", "Idioma"), "E");
  // Going back restores the Spanish captions, so the switch works in both directions.
  mdi.Menu("mnuIdCas")->Choose();
  EXPECT_EQ(mdi.Menu("mnuAyCons")->Caption(), "Atención a consultas");
  CapturaPrincipal(mdi, "mnuUtil", "main-window-es");
}

TEST_F(Principal, TheWelcomeWindowShowsOncePerRunWithItsTexts) {
  // Arrancar is not used here: the handler has to be queued before the start, because the window
  // opens within it.
  ScriptedDialogs d;
  std::vector<std::string> textos;
  d.pushModal([&](Form& f) {
    // Four labels, two in Basque and two in Spanish. Both languages are shown together, whichever
    // one the program starts in.
    for (int i = 0; i < 4; ++i) textos.push_back(f.FindAs<Label>("lblMsg", i)->Caption());
    relva::test::Screenshot(f, "welcome");
    f.FindAs<CommandButton>("cmd")->Press();
  });
  ASSERT_TRUE(Main());
  Mdi& mdi = *VentanaPrincipal();
  EXPECT_EQ(textos, (std::vector<std::string>{
                        "Programa hau, P.F.E.Z.-Atxikipenen 180 ereduko aitorpena errazteko asmoz egina izan da",
                        "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.",
                        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su "
                        "declaración del I.R.P.F.-Retenciones modelo 180",
                        "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, "
                        "prevalecerá esta."}));
  EXPECT_TRUE(mdi.booEscudoMostrado());
  // Called directly to imitate a second activation; the list of dialogs must still hold a single
  // entry.
  mdi.Form_Activate();  // a later activation
  EXPECT_EQ(d.modals(), std::vector<std::string>{"F_ESCUDO"});
}

TEST_F(Principal, TheListsOpenAsChildrenAndTheWindowWillNotCloseWhileOneIsOpen) {
  // Unlike the other components, which are factories, this one is a shared object that serves the
  // whole run.
  auto registros = std::make_shared<Registros>();
  ComponentesPrograma().registros = registros;
  Mdi& mdi = Arrancar("E");
  ASSERT_TRUE(mdi.Menu("MnuDec", 1)->Enabled());
  // No presenter: its message, then the presenter window; the list does not open.
  ScriptedResponder cajas;
  mdi.Menu("MnuDec", 1)->Choose();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Ez dago aurkezlerik grabatuta. Sartu lehenik aurkezlearen datuak.");
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  // The missing presenter leads straight to his window, and the absence of a second line shows
  // that the list was not created.
  EXPECT_EQ(registro_.llamadas, std::vector<std::string>{"presentador E 0"});
  // With one: every declarant lock of this workstation goes, then the list opens.
  ConPresentador();
  ASSERT_TRUE(Globales().objGestorRed->booBloquear("DECLARANTE", "12345678Z"));
  // A lock of another kind, to show that opening the list clears the declarant locks and leaves
  // the rest.
  ASSERT_TRUE(Globales().objGestorRed->booBloquear("OTRO", "1"));
  mdi.Menu("MnuDec", 1)->Choose();
  // An empty NIF, no selection mode and one object in the collection.
  EXPECT_EQ(registro_.llamadas.back(), "declarantes E '' 0 1");
  EXPECT_EQ(prueba::Filas(e_.P("RelvaN05.MDB"), "SELECT OBJETO FROM BLOQUEOS"), "OTRO");
  ASSERT_EQ(mdi.Children().size(), 1u);
  // The recipient list, opened from the declarant list.
  ValoresObjeto dec, per;
  // The declarant and the recipient travel together, hence the count of 2 noted below.
  mdi.ListaPerceptores(dec, per);
  EXPECT_EQ(registro_.llamadas.back(), "perceptores E 2");
  // Two child windows are open at this point; the refusal leaves the main window loaded and
  // usable.
  EXPECT_FALSE(mdi.Unload());  // refused without a message
  EXPECT_TRUE(mdi.Loaded());
  // With the children gone the same request succeeds.
  for (Form* h : mdi.Children()) h->Unload();
  EXPECT_TRUE(mdi.Unload());
}

TEST_F(Principal, QueriesNeedADeclarantAndTheWindowWaitsForTheQueryScreen) {
  // Gives the timer below access to the screen, which belongs to the program. It is valid just
  // while the command runs, and it also tells whether the factory was called.
  Consulta* abierta = nullptr;
  ComponentesPrograma().consulta = [&]() -> std::unique_ptr<IVentanaConsulta> {
    auto c = std::make_unique<Consulta>();
    abierta = c.get();
    return c;
  };
  Mdi& mdi = Arrancar();
  ScriptedResponder cajas;
  mdi.Menu("mnuConsultas")->Choose();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No hay ningún declarante grabado: no hay datos que consultar.");
  EXPECT_EQ(cajas.calls()[0].buttons, vbExclamation);
  EXPECT_EQ(cajas.calls()[0].title, mdi.Caption());
  // The check for a declarant comes before the screen is created, so the factory has not run.
  EXPECT_EQ(abierta, nullptr);
  prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO PERSONAS (NIF) VALUES ('12345678Z')",
                                     "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  // Both start as true, so the False expected later can come only from the timer having run during
  // the wait.
  bool cerrable = true, habilitada = true;
  std::string bdl;
  // While the query screen is open, a request to close the main window is refused.
  QTimer::singleShot(20, [&] {
    ASSERT_NE(abierta, nullptr);
    // Read while the screen is open: the database path and the development flag must have been set
    // before it was shown.
    bdl = abierta->strBDLectura + " " + std::to_string(abierta->booDesarrollo);
    habilitada = mdi.Enabled();
    cerrable = mdi.Unload();
    abierta->ventana.Unload();
    // Closing the window is not enough here: the main window watches this flag, and clearing it
    // ends the wait.
    abierta->activo = false;
  });
  // Does not return until the screen is finished. The timer fires from the event processing inside
  // this call, so it has to be started beforehand.
  mdi.Menu("mnuConsultas")->Choose();
  EXPECT_FALSE(cerrable);
  EXPECT_FALSE(habilitada);
  EXPECT_EQ(bdl, e_.P("RelvaR05.MDB") + " 0");
  EXPECT_TRUE(mdi.Enabled());
  EXPECT_FALSE(mdi.booEsperando());
  // The main window comes back maximized after the wait.
  EXPECT_EQ(mdi.WindowState(), vbMaximized);
}

TEST_F(Principal, ABackupRunsUnderExclusiveAccessWithTheWriteDatabaseClosed) {
  Copia* copia = nullptr;
  ComponentesPrograma().copiaSeguridad = [&]() -> std::unique_ptr<IGestorCopiaSeguridad> {
    auto c = std::make_unique<Copia>();
    copia = c.get();
    return c;
  };
  Mdi& mdi = Arrancar();
  ScriptedResponder cajas;
  mdi.Menu("MnuHacerCopia")->Choose();
  // The file is added before saving, with an empty subfolder, and the save gets its key, model and
  // year from the main window.
  EXPECT_EQ(registro_.llamadas, (std::vector<std::string>{"agregar '' RelvaW05.MDB", "salvar XTNB_180_2005 180 2005"}));
  // State at the last noted call, the save: the file is copied while this program does not have it
  // open.
  EXPECT_FALSE(registro_.escrituraAbierta);
  EXPECT_TRUE(registro_.exclusivo);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La copia de seguridad se ha realizado correctamente en: /copias/c1.cop");
  EXPECT_EQ(cajas.calls()[0].title, mdi.Caption());
  // Afterwards: the write database open again, shared access back.
  EXPECT_TRUE(Globales().objBDEscritura->Dtb().isOpen());
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());

  // Cancelled: no message. Refused by the manager: message 17 and the path.
  ComponentesPrograma().copiaSeguridad = [&]() -> std::unique_ptr<IGestorCopiaSeguridad> {
    auto c = std::make_unique<Copia>();
    // The manager still reports success here; the cancel flag alone has to suppress the message.
    c->cancelado = true;
    return c;
  };
  // Forgets the earlier boxes, so that the counts start again from zero.
  cajas.clear();
  mdi.Menu("MnuHacerCopia")->Choose();
  EXPECT_TRUE(cajas.calls().empty());
  ComponentesPrograma().copiaSeguridad = [&]() -> std::unique_ptr<IGestorCopiaSeguridad> {
    auto c = std::make_unique<Copia>();
    c->salvar = false;
    return c;
  };
  mdi.Menu("MnuHacerCopia")->Choose();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se ha podido realizar la copia de seguridad en: /copias/c1.cop");
  EXPECT_TRUE(Globales().objBDEscritura->Dtb().isOpen());

  // Another workstation runs the program: message 6, and nothing has changed.
  relva::clsGestorRed otra(e_.programa.string());
  // A second manager with its own user folder, connected to the same lock database, plays the
  // other workstation.
  ASSERT_TRUE(otra.booInicializar(e_.R("otros usuarios")));
  otra.strBD_RED(e_.P("RelvaN05.MDB"));
  // This shared connection stays open until the end of the test and keeps the program from getting
  // exclusive access.
  ASSERT_TRUE(otra.booConectarAccesoCompartido());
  registro_.llamadas.clear();
  cajas.clear();
  mdi.Menu("MnuHacerCopia")->Choose();
  // Exclusive access is requested before the backup manager does any work, so a refusal leaves no
  // trace in the record.
  EXPECT_TRUE(registro_.llamadas.empty());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Otro puesto de trabajo tiene abierto el programa. Esta operación solo puede "
                                     "hacerse cuando nadie más lo está utilizando.");
  EXPECT_TRUE(Globales().objBDEscritura->Dtb().isOpen());
  // After the failed attempt the program is back on its shared connection and can go on working.
  EXPECT_TRUE(Globales().objGestorRed->booConectado());

  // The lock database damaged under the running copies: its own reason, no word of the other
  // workstation, and the connection kept.
  {
    // Opened for reading and writing, which keeps the existing content; opening for writing alone
    // would empty the file.
    std::fstream bd(e_.P("RelvaN05.MDB"), std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites the first 4096 bytes, so that the file can no longer be read as a database.
    bd << std::string(4096, 'x');
  }
  cajas.clear();
  mdi.Menu("MnuHacerCopia")->Choose();
  EXPECT_TRUE(registro_.llamadas.empty());
  ASSERT_EQ(cajas.calls().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the message and leaves the detail after it free.
  EXPECT_EQ(cajas.calls()[0].prompt.rfind("La base de datos de bloqueos '" + e_.P("RelvaN05.MDB") +
                                              "' no es una base de datos o está dañada.",
                                          0),
            0u)
      << cajas.calls()[0].prompt;
  EXPECT_TRUE(Globales().objGestorRed->booConectado());
}

TEST_F(Principal, ARestoreReopensTheDatabaseAndChecksTheMarksTableEvenWhenItFails) {
  // Read by the factory each time it runs, so changing it between two commands makes the second
  // restore fail.
  bool fallar = false;
  ComponentesPrograma().copiaSeguridad = [&]() -> std::unique_ptr<IGestorCopiaSeguridad> {
    auto c = std::make_unique<Copia>();
    c->restaurar = !fallar;
    // The restored database lacks the marks table.
    prueba::Sql(e_.P("RelvaW05.MDB"), {"DROP TABLE MARCAS_IMPORTACION"});
    return c;
  };
  Mdi& mdi = Arrancar();
  ScriptedResponder cajas;
  mdi.Menu("MnuRecuperarCopia")->Choose();
  ASSERT_EQ(registro_.llamadas.size(), 1u);
  // The data tables are marked for transfer and the others are not. The 1 in front is the
  // converter flag, and the 2 after the tables counts the queries.
  EXPECT_EQ(registro_.llamadas[0],
            "restaurar 1 PERSONAS+;PRESENTADOR+;DECLARANTE+;PERCEPTOR+;MARCAS_IMPORTACION+;IMPRESION-;LISTA PERIODOS-;"
            "T_DESTINOS-;T_MODALIDAD-;T_VERSION-; 2 RelvaW05.MDB");
  // The main window was disabled while the restore ran, and it held exclusive access.
  EXPECT_FALSE(registro_.principalHabilitada);
  EXPECT_TRUE(registro_.exclusivo);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Los datos de la copia de seguridad se han recuperado correctamente.");
  EXPECT_TRUE(Globales().objBDEscritura->Dtb().tableExists("MARCAS_IMPORTACION"));
  fallar = true;
  cajas.clear();
  // The table is dropped a second time, which again relies on the first restore having put it
  // back.
  mdi.Menu("MnuRecuperarCopia")->Choose();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se han podido recuperar los datos de la copia de seguridad.");
  EXPECT_TRUE(Globales().objBDEscritura->Dtb().isOpen());
  // The check also runs after a failure, since the manager may have changed the database before
  // giving up.
  EXPECT_TRUE(Globales().objBDEscritura->Dtb().tableExists("MARCAS_IMPORTACION"));
  EXPECT_TRUE(mdi.Enabled());
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());
}

TEST_F(Principal, ImportNeedsAPresenterAndHandsTheWizardItsFormat) {
  auto registros = std::make_shared<Registros>();
  ComponentesPrograma().registros = registros;
  bool iniciar = true;
  ComponentesPrograma().importacion = [&]() -> std::unique_ptr<IImportacion> {
    auto i = std::make_unique<Importacion>();
    i->iniciar = iniciar;
    return i;
  };
  Mdi& mdi = Arrancar();
  ScriptedResponder cajas;
  mdi.Menu("MnuImportarDatos")->Choose();
  // The same diversion as for the lists: without a presenter his window opens and no wizard is
  // created.
  EXPECT_EQ(registro_.llamadas, std::vector<std::string>{"presentador C 0"});
  ConPresentador();
  registro_.llamadas.clear();
  mdi.Menu("MnuImportarDatos")->Choose();
  // The order matters: the wizard is initialized first, then gets its list of declarants and its
  // file format, and is shown last.
  EXPECT_EQ(registro_.llamadas,
            (std::vector<std::string>{"inicializar RelvaR05.MDB 180 C", "SELECT * FROM LST01 RelvaW05.MDB LST_DECLARANTE",
                                      "LUM2002 F_ENT.TXT Fichero con el formato de presentación del modelo 180 0 ''",
                                      "asistente"}));
  // These three describe the moment the wizard was shown, the last call noted.
  EXPECT_TRUE(registro_.esperando);
  EXPECT_FALSE(registro_.principalHabilitada);
  EXPECT_TRUE(registro_.exclusivo);
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());
  EXPECT_TRUE(mdi.Enabled());
  // A wizard that cannot start shows nothing, and shared access comes back.
  iniciar = false;
  registro_.llamadas.clear();
  mdi.Menu("MnuImportarDatos")->Choose();
  // Nothing follows the failed initialization: no list, no format and no window.
  EXPECT_EQ(registro_.llamadas, std::vector<std::string>{"inicializar RelvaR05.MDB 180 C"});
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());
  // Leaving exclusive access must bring the shared connection back, not just drop the lock.
  EXPECT_TRUE(Globales().objGestorRed->booConectado());
}

TEST_F(Principal, TheViewerPrintingAndDocumentsGetWhatTheyNeed) {
  // The factory copies the value into each new viewer, so the first one fails to start and the
  // second one runs.
  bool iniciarVisor = false;
  ComponentesPrograma().visor = [&]() -> std::unique_ptr<IVisor> {
    auto v = std::make_unique<Visor>();
    v->iniciar = iniciarVisor;
    return v;
  };
  ComponentesPrograma().presentacion = [] { return std::make_unique<Presentacion>(); };
  ComponentesPrograma().documento = [](TipoDocumento t) { return std::make_unique<Documento>(t); };
  Mdi& mdi = Arrancar("E");
  mdi.Menu("MnuVisor")->Choose();
  // The file mask carries the model number, and the viewer gets a database of its own.
  EXPECT_EQ(registro_.llamadas, std::vector<std::string>{"visor *.180 VISOR.MDB"});  // no window after a failure
  EXPECT_TRUE(mdi.Enabled());
  iniciarVisor = true;
  mdi.Menu("MnuVisor")->Choose();
  EXPECT_EQ(registro_.llamadas.back(), "mostrar visor");
  EXPECT_TRUE(registro_.esperando);

  registro_.llamadas.clear();
  mdi.Menu("mnuImpresion")->Choose();
  // The object is configured, shown and closed in that order. The caption is Basque because the
  // program was started with "E".
  EXPECT_EQ(registro_.llamadas,
            (std::vector<std::string>{"configuracion LST04 0 Inprimaketa eta Internet bidezko aurkezpena - 180 eredua",
                                      "seleccion", "cerrar"}));
  EXPECT_TRUE(registro_.esperando);  // the window refuses to close while the selection runs
  EXPECT_FALSE(registro_.principalHabilitada);
  // The wait seen during the selection is over once the command returns.
  EXPECT_FALSE(mdi.booEsperando());
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());

  registro_.llamadas.clear();
  mdi.Menu("mnuRecurso")->Choose();
  mdi.Menu("mnuContestacion")->Choose();
  // Both documents share this text: language, model, draft flag, office, first concept and number
  // of concepts. Only the kind in front differs, 1 for the first entry chosen and 0 for the
  // second.
  const std::string cabecera = "E 180 0 Oldaneko Deze Zavezuza - Zerga Zerbitzua | 180 eredua - Atxikipenak eta "
                               "konturako sarrerak - 2005eko urteko laburpena 1";
  EXPECT_EQ(registro_.llamadas, (std::vector<std::string>{"documento 1 " + cabecera, "documento 0 " + cabecera}));
  EXPECT_FALSE(mdi.Menu("mnuEscrito")->Visible());
  // Drafts are a setting of the program INI, not the build's revision.
  prueba::Escribir(e_.Ini(), prueba::Leer(e_.Ini()) + "[Documentos]\r\nBorrador=S\r\n");
  // The key was added with the program already running, so the setting must be read when a
  // document is opened.
  registro_.llamadas.clear();
  mdi.Menu("mnuContestacion")->Choose();
  // The first 8 characters, "E 180 0 ", are cut off and replaced by the same text with the draft
  // flag at 1; the rest must be unchanged.
  EXPECT_EQ(registro_.llamadas, (std::vector<std::string>{"documento 0 E 180 1 " + cabecera.substr(8)}));
}

TEST_F(Principal, TheContactWindowShowsOneRowOfHoursABlock) {
  Mdi& mdi = Arrancar();
  ScriptedDialogs d;
  d.pushModal([](Form& f) {
    EXPECT_EQ(f.Caption(), "Atención a consultas");
    for (Control* c : f.Controls()) {
      // The controls are found by their tag, so the check covers the labels and the hours of the
      // hidden row alike.
      if (c->Tag() == "VIERNES" || c->Tag() == "QRM_HOR_V" || c->Tag() == "TARVEL_HOR_V") {
        EXPECT_FALSE(c->Visible());
      }
    }
    // The telephone row stands where the second row of hours stood, the e-mail where the telephone.
    EXPECT_EQ(f.Find("Lbl", 2)->Top(), f.Find("Lbl", 5)->Top() + 390);
    // The rows are 390 apart: label 2 is one step below label 5 and label 3 is two steps below it,
    // so the hidden row leaves no gap.
    EXPECT_EQ(f.Find("Lbl", 3)->Top(), f.Find("Lbl", 2)->Top() + 390);
    EXPECT_EQ(f.Find("LblDat", 2)->Top(), f.Find("LblDat", 0)->Top() + 390);
    EXPECT_EQ(f.FindAs<Label>("LblDat", 3)->Caption(), "modelo180@oldaneko.example");
    relva::test::Screenshot(f, "contact");
  });
  mdi.Menu("mnuAyCons")->Choose();
  EXPECT_EQ(d.modals(), std::vector<std::string>{"F_ATTCON"});
}

TEST_F(Principal, TheInstructionsOpenTheHelpPageOfTheLanguage) {
  const std::string args = e_.R("abierto");
  const std::string abridor = e_.R("abrir.sh");
  // The script stands in for the program that opens pages. It writes each argument it gets on a
  // line of its own, so a second argument or a split path would show up.
  prueba::Escribir(abridor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + "'\n");
  ::chmod(abridor.c_str(), 0755);
  // Points the opening of documents at the script, so no browser is started.
  setenv("RELVA_OPEN_COMMAND", abridor.c_str(), 1);
  Mdi& mdi = Arrancar("E");
  mdi.Menu("mnuAyInd")->Choose();
  // The variable belongs to the whole process and is removed before the check, so it does not
  // reach later tests.
  unsetenv("RELVA_OPEN_COMMAND");
  // A single line: the page for "E", passed as one argument with its full path.
  EXPECT_EQ(prueba::Leer(args), e_.P("_html/Normativa_E.HTML") + "\n");
}
