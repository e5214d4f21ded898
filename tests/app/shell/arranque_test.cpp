// The start-up of the main program on a program folder of its own: the first run in both kinds
// of installation, Vesk, a lock database held by another copy, a write database of the wrong
// design, the previous-year offer, and the shutdown.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTimer>
#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>

#include "copia.h"
#include "entorno.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/componentes.h"
#include "relva_shell/gestor_red.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"
#include "window_support.h"
#include "relva/system/files.h"
#include "relva/system/vbstring.h"

using namespace relva;
using namespace relva::forms;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFinal = "No se pudo iniciar correctamente la carga de la aplicación 'Retenciones e ingresos a cuenta-2005'.";

void PulsarLocal(ScriptedDialogs& d) {
  d.pushModal([](Form& f) {
    ASSERT_EQ(f.Name(), "F_RED");
    f.FindAs<CommandButton>("cmdContinuar")->Press();
  });
}
// A network installation in that shared folder.
void PulsarRed(ScriptedDialogs& d, const std::string& carpeta) {
  d.pushModal([](Form& f) {
    ASSERT_EQ(f.Name(), "F_RED");
    f.FindAs<OptionButton>("optTipo", 1)->setValue(true);
    f.FindAs<CommandButton>("cmdContinuar")->Press();
  });
  d.pushModal([carpeta](Form& f) {
    ASSERT_EQ(f.Name(), "F_RUTA_BD");
    f.FindAs<TextBox>("txtRuta")->setText(carpeta);
    f.FindAs<CommandButton>("cmd", 1)->Press();
  });
}
// The previous-year question, asked when no previous edition is registered.
const std::string kPregunta = "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                              "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?";
void CerrarBienvenida(ScriptedDialogs& d, std::string* titulo = nullptr) {
  d.pushModal([titulo](Form& f) {
    ASSERT_EQ(f.Name(), "F_ESCUDO");
    if (titulo) *titulo = f.FindAs<Label>("lblTitulo", 0)->Caption();
    f.FindAs<CommandButton>("cmd")->Press();
  });
}
std::vector<std::string> Textos(const ScriptedResponder& r) {
  std::vector<std::string> v;
  for (const auto& c : r.calls()) v.push_back(c.prompt);
  return v;
}

class Arranque : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentesPrograma() = Componentes();
    EstablecerFinPrograma([this] { ++fines_; });
  }
  void TearDown() override { EstablecerFinPrograma(nullptr); }
  prueba::Entorno e_;
  int fines_ = 0;
};

}  // namespace

TEST_F(Arranque, TheFirstStartOfASingleUserInstallationOpensTheMainWindowAndShutsDownCleanly) {
  ScriptedResponder cajas({vbNo});  // the previous year's data: not wanted
  ScriptedDialogs dialogos;
  PulsarLocal(dialogos);
  std::string bienvenida;
  CerrarBienvenida(dialogos, &bienvenida);
  ASSERT_TRUE(Main());
  Mdi* mdi = VentanaPrincipal();
  ASSERT_NE(mdi, nullptr);
  EXPECT_EQ(dialogos.modals(), (std::vector<std::string>{"F_RED", "F_ESCUDO"}));
  EXPECT_EQ(bienvenida, "P.F.E.Z - Atxipenak. Eredua: 180");
  // No registration of the previous edition: the question, answered No.
  EXPECT_EQ(Textos(cajas), (std::vector<std::string>{
                               "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                               "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?"}));
  EXPECT_EQ(mdi->Caption(),
            "Oldaneko Deze Zavezuza - Retenciones e ingresos a cuenta - Modelo 180 - Ejercicio 2005" + strTextoVersion(Version()));
  EXPECT_EQ(mdi->Menu("MnuDec", 1)->Caption(), "&Abrir");
  EXPECT_TRUE(mdi->Menu("mnuIdCas")->Checked());
  EXPECT_EQ(mdi->WindowState(), vbMaximized);
  // The program INI after a successful start.
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Instalacion", "PrimeraVez"), "N");
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Vesk", "ArchivoVesk"), e_.P("Relva_2005.Vesk"));
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Vesk_AGREGAR", "Archivo"), e_.P("RelvaW05.MDB"));
  // Vesk put the write database into the archive (read back by unzip).
  EXPECT_EQ(std::system(("unzip -Z1 '" + e_.P("Relva_2005.Vesk") + "' > '" + e_.R("lista") + "'").c_str()), 0);
  EXPECT_EQ(prueba::Leer(e_.R("lista")), "RelvaW05.MDB\n");
  // Every manager is there, and this copy is a registered user of the work folder.
  ObjetosGlobales& g = Globales();
  EXPECT_TRUE(g.objGestorRed && g.objBDLectura && g.objBDEscritura && g.objGestorMensajes && g.objGestorObjetos &&
              g.objGestorConexSQL && g.colListas && g.objGestorErrores && g.objGestorValidaciones &&
              g.objProcesadorFicheros && g.objGestorPantallas);
  EXPECT_EQ(g.colListas->Count(), 6u);
  EXPECT_EQ(g.strCarpetaTrabajo, e_.programa.string());
  const std::string usuario = e_.P("_Usuarios/Usuario_0001.TXT");
  EXPECT_EQ(relva::sys::ProbeLock(usuario), relva::sys::LockState::Held);
  // Entries whose parts have not landed stay disabled.
  EXPECT_FALSE(mdi->Menu("MnuHacerCopia")->Enabled());
  EXPECT_FALSE(mdi->Menu("MnuDec", 1)->Enabled());
  EXPECT_TRUE(mdi->Menu("mnuAyCons")->Enabled());
  EXPECT_FALSE(mdi->Menu("mnuEscrito")->Visible());

  // Closing: the managers go, and with the lock manager the user file.
  ASSERT_TRUE(mdi->Unload());
  EXPECT_FALSE(fs::exists(usuario));
  EXPECT_FALSE(g.objGestorRed || g.objBDEscritura || g.objGestorPantallas);
  EXPECT_EQ(fines_, 1);
  // The next start is not a first start: no dialog, no question; the saved language holds.
  prueba::Escribir(e_.Ini(), prueba::Leer(e_.Ini()) + "[Opciones]\r\nIdioma= e \r\n");
  ScriptedResponder otra;
  ScriptedDialogs nuevos;
  CerrarBienvenida(nuevos);
  ASSERT_TRUE(Main());
  EXPECT_EQ(nuevos.modals(), std::vector<std::string>{"F_ESCUDO"});
  EXPECT_TRUE(otra.calls().empty());
  EXPECT_EQ(VentanaPrincipal()->strIdioma(), "E");
  EXPECT_EQ(VentanaPrincipal()->Menu("MnuDec", 1)->Caption(), "&Ireki");
  EXPECT_TRUE(VentanaPrincipal()->Menu("mnuIdEus")->Checked());
  ASSERT_TRUE(VentanaPrincipal()->Unload());
}

TEST_F(Arranque, WithoutVeskTheStartFailsBeforeAnyDatabaseIsOpened) {
  e_.EscribirIni("[Instalacion]\r\nPrimeraVez=S\r\n");
  fs::remove(e_.P("Vesk"));
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  PulsarLocal(dialogos);  // the installation step runs whole
  EXPECT_FALSE(Main());
  EXPECT_EQ(VentanaPrincipal(), nullptr);
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "booLanzarProceso");
  EXPECT_EQ(cajas.calls()[1].prompt, kFinal);
  EXPECT_EQ(cajas.calls()[1].buttons, vbCritical);
  EXPECT_EQ(cajas.calls()[1].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Instalacion", "PrimeraVez"), "S");  // still a first start
  // No database was opened: none has its lock file, and no user registered.
  EXPECT_FALSE(fs::exists(e_.P("RelvaN05.MDB.lck")));
  EXPECT_FALSE(fs::exists(e_.P("RelvaW05.MDB.lck")));
  EXPECT_FALSE(fs::exists(e_.P("_Usuarios")));
  EXPECT_FALSE(Globales().objGestorPantallas);
}

TEST_F(Arranque, VeskIsWaitedForWithTheEventsRunningAndAFailedRunIsReported) {
  e_.YaInstalado();
  const std::string hecho = e_.R("vesk hecho");
  prueba::Escribir(e_.P("Vesk"), "#!/bin/sh\nsleep 0.5\necho \"$1\" > '" + hecho + "'\nexit 3\n");
  ::chmod(e_.P("Vesk").c_str(), 0755);
  bool duranteVesk = false;
  std::string espera;
  QTimer::singleShot(100, [&] {
    duranteVesk = !fs::exists(hecho);
    // A small window says what the start waits for; the start-up window comes after Vesk.
    for (Form* f : relva::forms::Forms())
      if (f->Name() == "F_ESPERA_VESK" && f->Visible()) {
        espera = f->FindAs<Label>("lblMensaje")->Caption();
        relva::test::Screenshot(*f, "vesk-wait");
      }
      else if (f->Name() == "F_INICIO" && f->Visible()) espera += " (and the start-up window)";
  });
  ScriptedResponder cajas({vbNo});
  ScriptedDialogs dialogos;
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_TRUE(duranteVesk);
  EXPECT_EQ(espera, "Guardando una copia de seguridad de la base de datos ...");
  EXPECT_EQ(prueba::Leer(hecho), e_.Ini() + "\n");  // its only argument: the program INI
  ASSERT_GE(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se ha podido guardar la copia de la base de datos en '" +
                                         e_.P("Relva_2005.Vesk") + "' (Vesk terminó con el código 3).");
  VentanaPrincipal()->Unload();
}

TEST_F(Arranque, AVeskThatHangsIsAskedAboutAndTheStartGoesOnWithoutTheCopy) {
  e_.YaInstalado();
  const std::string pid = e_.R("vesk pid"), tarde = e_.R("vesk tarde");
  prueba::Escribir(e_.P("Vesk"), "#!/bin/sh\necho $$ > '" + pid + "'\nsleep 30\ntouch '" + tarde + "'\n");
  ::chmod(e_.P("Vesk").c_str(), 0755);
  EstablecerEsperaVesk(300);
  // Go on waiting once, then start without the copy.
  ScriptedResponder cajas({vbYes, vbNo, vbNo});
  ScriptedDialogs dialogos;
  CerrarBienvenida(dialogos);
  auto desde = std::chrono::steady_clock::now();
  ASSERT_TRUE(Main());
  EstablecerEsperaVesk(120000);
  EXPECT_LT(std::chrono::steady_clock::now() - desde, std::chrono::seconds(15));
  ASSERT_GE(cajas.calls().size(), 2u);
  const std::string pregunta = "Vesk todavía no ha terminado de guardar la copia de la base de datos en '" +
                               e_.P("Relva_2005.Vesk") + "'.\r\n¿Desea seguir esperando? (No: el programa se inicia sin la copia.)";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(cajas.calls()[i].prompt, pregunta);
    EXPECT_EQ(cajas.calls()[i].buttons, vbYesNo | vbQuestion | vbDefaultButton2);  // unattended: No
  }
  // Vesk was ended, not left behind; the start went on.
  EXPECT_NE(::kill(std::stoi(prueba::Leer(pid)), 0), 0);
  EXPECT_FALSE(fs::exists(tarde));
  ASSERT_NE(VentanaPrincipal(), nullptr);
  VentanaPrincipal()->Unload();
}

TEST_F(Arranque, ADamagedVeskArchiveIsPutAsideAndTheNextStartsAreClean) {
  e_.YaInstalado();
  prueba::Escribir(e_.P("Relva_2005.Vesk"), "esto no es un archivo");
  {
    ScriptedResponder cajas({vbNo});
    ScriptedDialogs dialogos;
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    ASSERT_GE(cajas.calls().size(), 1u);
    // The box says why and where the damaged archive went; a new one holds the copy.
    const std::string& texto = cajas.calls()[0].prompt;
    EXPECT_EQ(texto.find("El archivo '" + e_.P("Relva_2005.Vesk") + "' estaba dañado"), 0u) << texto;
    std::string apartado;
    for (const auto& f : fs::directory_iterator(e_.programa))
      if (f.path().filename().string().rfind("Relva_2005.Vesk.defectuoso-", 0) == 0) apartado = f.path().string();
    ASSERT_FALSE(apartado.empty());
    EXPECT_NE(texto.find("'" + apartado + "'"), std::string::npos) << texto;
    EXPECT_EQ(prueba::Leer(apartado), "esto no es un archivo");
    EXPECT_EQ(std::system(("unzip -tq '" + e_.P("Relva_2005.Vesk") + "' > /dev/null").c_str()), 0);
    VentanaPrincipal()->Unload();
  }
  ScriptedResponder cajas({vbNo});
  ScriptedDialogs dialogos;
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  VentanaPrincipal()->Unload();
}

TEST_F(Arranque, TheImportMarksTableIsRepairedAtTheStartOfACopyRunningAlone) {
  e_.YaInstalado();
  prueba::Sql(e_.P("RelvaW05.MDB"), {"DROP TABLE MARCAS_IMPORTACION", "CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)"});
  const std::string aviso = "La tabla 'MARCAS_IMPORTACION' no tiene la columna 'IDENTIFICADOR'. Se reparará cuando "
                            "ningún otro puesto de trabajo tenga abierto el programa.";
  const std::string pregunta = "Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?";
  // Another workstation has the program open: the notice, and the table as it was.
  {
    clsGestorRed otro(e_.programa.string());
    ASSERT_TRUE(otro.booInicializar(e_.P("_Usuarios")));
    otro.strBD_RED(e_.P("RelvaN05.MDB"));
    ASSERT_TRUE(otro.booConectarAccesoCompartido());
    ScriptedResponder cajas({vbNo});
    ScriptedDialogs dialogos;
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    EXPECT_EQ(Textos(cajas), std::vector<std::string>{aviso});
    EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT name FROM pragma_table_info('MARCAS_IMPORTACION')"), "OTRA");
    VentanaPrincipal()->Unload();
  }
  // Alone: the question, the repair, and shared access again for the rest of the run.
  ScriptedResponder cajas({vbYes});
  ScriptedDialogs dialogos;
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_EQ(Textos(cajas), std::vector<std::string>{pregunta});
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT name FROM pragma_table_info('MARCAS_IMPORTACION')"),
            "IDENTIFICADOR");
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo());
  // Shared: another workstation can start meanwhile.
  clsGestorRed otro(e_.programa.string());
  ASSERT_TRUE(otro.booInicializar(e_.P("_Usuarios")));
  otro.strBD_RED(e_.P("RelvaN05.MDB"));
  EXPECT_TRUE(otro.booConectarAccesoCompartido());
  VentanaPrincipal()->Unload();
}

TEST_F(Arranque, ALockDatabaseHeldExclusivelyByAnotherCopyStopsTheStart) {
  e_.YaInstalado();
  prueba::Copia otra(e_.programa.string(), e_.R("usuarios de la otra"), e_.P("RelvaN05.MDB"));
  otra.Orden("init");
  ASSERT_EQ(otra.Orden("excl"), "excl 1 1");
  ScriptedResponder cajas;
  EXPECT_FALSE(Main());
  EXPECT_EQ(Textos(cajas), (std::vector<std::string>{"El programa está bloqueado por otro usuario.", kFinal}));
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_FALSE(fs::exists(e_.P("_Usuarios/Usuario_0001.TXT")));  // released with the lock manager
  // Once the other copy is back to shared access, the program starts.
  ASSERT_EQ(otra.Orden("shared"), "shared 1");
  ScriptedDialogs dialogos;
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  VentanaPrincipal()->Unload();
}

TEST_F(Arranque, AWriteDatabaseWithoutAColumnOfItsConnectionsStopsTheStart) {
  e_.YaInstalado();
  // A column the connections name and the design has not: the design check names it.
  prueba::Sql(e_.P("RelvaR05.MDB"), {"INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, "
                                     "TIPO_BAS) VALUES ('DATOS_PERSONA', 'PERSONAS', 'COD_POS_NUEVO', 'N', "
                                     "'DECLARANTE', 'COD_POS', 'TXT')"});
  {
    ScriptedResponder cajas;
    EXPECT_FALSE(Main());
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[0].title, "Comprobación del diseño de la Base de Datos");
    EXPECT_NE(cajas.calls()[0].prompt.find("COD_POS_NUEVO"), std::string::npos) << cajas.calls()[0].prompt;
    EXPECT_EQ(cajas.calls()[1].prompt, kFinal);
    EXPECT_EQ(prueba::Clave(e_.Ini(), "Instalacion", "PrimeraVez"), "N");
  }
  // A write database lacking a column of its design is none of the program's: it is refused
  // before anything reads it, and left as it was.
  prueba::Sql(e_.P("RelvaW05.MDB"), {"ALTER TABLE PERSONAS DROP COLUMN COD_POS"});
  const std::string antes = prueba::Leer(e_.P("RelvaW05.MDB"));
  ScriptedResponder cajas;
  EXPECT_FALSE(Main());
  EXPECT_EQ(Textos(cajas), (std::vector<std::string>{"'" + e_.P("RelvaW05.MDB") +
                                                         "' no es una base de datos de este programa.",
                                                     kFinal}));
  EXPECT_TRUE(prueba::Leer(e_.P("RelvaW05.MDB")) == antes) << "the file changed";
}

TEST_F(Arranque, TheSecondWorkstationOfASharedFolderIsOfferedNoRecovery) {
  const std::string compartida = e_.R("compartida");
  {
    // The first workstation fills the new folder and is offered the recovery.
    ScriptedResponder cajas({vbNo});
    ScriptedDialogs dialogos;
    PulsarRed(dialogos, compartida);
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    EXPECT_EQ(Textos(cajas), std::vector<std::string>{kPregunta});
    VentanaPrincipal()->Unload();
  }
  e_.EscribirIni("");  // the second workstation's own program INI
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  PulsarRed(dialogos, compartida);
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_TRUE(cajas.calls().empty());  // no previous-year question
  EXPECT_EQ(Globales().strCarpetaTrabajo, compartida);
  EXPECT_TRUE(fs::exists(compartida + "/_Usuarios/Usuario_0001.TXT"));
  EXPECT_TRUE(fs::exists(compartida + "/Relva_2005.Vesk"));
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Instalacion", "PrimeraVez"), "N");
  VentanaPrincipal()->Unload();
}

namespace {
// The previous edition, registered in the Windows folder, with a declarant.
void EdicionAnterior(prueba::Entorno& e) {
  const std::string anterior = e.R("2004");
  fs::create_directories(anterior);
  fs::copy_file(e.P("RelvaW05.MDB"), anterior + "/RelvaW04.MDB");
  prueba::Sql(anterior + "/RelvaW04.MDB", {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'PEREZ LUIS')",
                                           "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('12345678Z', 2004)"});
  prueba::Escribir((e.windows / "QRM.INI").string(), "[PROGRAMAS DE AYUDA]\r\nKelp=" + anterior + "/Relva_2004\r\n");
}
}  // namespace

TEST_F(Arranque, ALanguageWrittenInLowerCaseIsBasqueForEveryWindowOfTheStart) {
  EdicionAnterior(e_);
  prueba::Escribir(e_.Ini(), "[Opciones]\r\nIdioma=e\r\n");
  std::string recuperacion;
  QTimer usuario;
  usuario.setInterval(20);
  QObject::connect(&usuario, &QTimer::timeout, [&] {
    for (Form* f : relva::forms::Forms()) {
      if (f->Name() != "F_IMPORTAR" || !f->Visible()) continue;
      usuario.stop();
      recuperacion = f->Caption();
      f->FindAs<CommandButton>("Cmd", 0)->Press();
      return;
    }
  });
  usuario.start();
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  PulsarLocal(dialogos);
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_EQ(recuperacion, "Aurreko ekitaldiko datuak berreskuratzea");
  EXPECT_EQ(VentanaPrincipal()->strIdioma(), "E");
  EXPECT_EQ(VentanaPrincipal()->Menu("MnuDec", 1)->Caption(), "&Ireki");
  EXPECT_EQ(PlatformLanguage(), "E");
  VentanaPrincipal()->Unload();
  SetPlatformLanguage("C");
}

TEST_F(Arranque, AFoundPreviousEditionOpensTheRecoveryWindowAndTheStartWaitsForIt) {
  EdicionAnterior(e_);
  // While the start waits, the window is usable: a user picks the exact copy.
  bool esperaba = false;
  QTimer usuario;
  usuario.setInterval(20);
  QObject::connect(&usuario, &QTimer::timeout, [&] {
    for (Form* f : relva::forms::Forms()) {
      if (f->Name() != "F_IMPORTAR" || !f->Visible()) continue;
      esperaba = VentanaPrincipal() == nullptr;
      usuario.stop();
      relva::test::Screenshot(*f, "previous-year-recovery");
      f->FindAs<CommandButton>("Cmd", 0)->Press();
      return;
    }
  });
  usuario.start();
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  PulsarLocal(dialogos);
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_TRUE(esperaba);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NIF, EJERCICIO FROM DECLARANTE"), "12345678Z|2005");
  VentanaPrincipal()->Unload();
}


namespace {

bool Esperar(const std::function<bool()>& hecho, std::chrono::seconds tope) {
  for (auto hasta = std::chrono::steady_clock::now() + tope; std::chrono::steady_clock::now() < hasta;) {
    if (hecho()) return true;
    ::usleep(20000);
  }
  return hecho();
}

bool EsFicheroNormal(const std::string& ruta) {
  return fs::is_regular_file(fs::symlink_status(ruta));
}

}  // namespace

TEST_F(Arranque, AFirstStartKilledAfterTheSharedFilesWereCopiedOffersTheRecoveryOnTheNextStartAndOnlyThen) {
  const std::string compartida = e_.R("compartida"), marca = compartida + "/Relva_2005.REC";
  const std::string empezado = e_.R("vesk empezado"), pid = e_.R("vesk pid");
  // Vesk runs after the shared files were copied: the start is killed while it runs.
  prueba::Escribir(e_.P("Vesk"), "#!/bin/sh\necho $$ > '" + pid + "'\ntouch '" + empezado + "'\nexec sleep 60\n");
  ::chmod(e_.P("Vesk").c_str(), 0755);
  const std::string exe = std::string(RELVA_TEST_BIN_DIR) + "/arranque_red";
  const std::string programa = e_.programa.string();
  pid_t hijo = ::fork();
  if (hijo == 0) {
    ::execl(exe.c_str(), exe.c_str(), programa.c_str(), compartida.c_str(), nullptr);
    ::_exit(127);
  }
  ASSERT_GT(hijo, 0);
  int estado = 0;
  bool terminado = false;
  const bool llego = Esperar([&] {
    if (!terminado && ::waitpid(hijo, &estado, WNOHANG) == hijo) terminado = true;
    return terminado || fs::exists(empezado);
  }, std::chrono::seconds(60));
  if (!terminado) {
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, &estado, 0);
  }
  if (fs::exists(pid)) ::kill(std::stoi(prueba::Leer(pid)), SIGKILL);
  ASSERT_TRUE(llego && !terminado) << "the first start ended before Vesk, status " << estado;
  // What the killed start left: the shared files and the kind of installation, no successful start.
  EXPECT_TRUE(fs::exists(compartida + "/RelvaW05.MDB"));
  EXPECT_TRUE(fs::exists(compartida + "/RelvaN05.MDB"));
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Instalacion", "TipoInstalacion"), "RED");
  EXPECT_EQ(prueba::Clave(e_.Ini(), "Instalacion", "PrimeraVez"), "<ninguna>");
  EXPECT_FALSE(fs::exists(fs::symlink_status(marca)));
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/Vesk", e_.P("Vesk"), fs::copy_options::overwrite_existing);

  // The next start finds every shared file there, so it is no first workstation: the offer that
  // was never made comes all the same, and is kept as made.
  {
    ScriptedResponder cajas({vbNo});
    ScriptedDialogs dialogos;
    PulsarRed(dialogos, compartida);
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    EXPECT_EQ(Textos(cajas), std::vector<std::string>{kPregunta});
    EXPECT_TRUE(EsFicheroNormal(marca));
    VentanaPrincipal()->Unload();
  }
  // A later first start, of this workstation or another one, is offered nothing.
  e_.EscribirIni("");
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  PulsarRed(dialogos, compartida);
  CerrarBienvenida(dialogos);
  ASSERT_TRUE(Main());
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  VentanaPrincipal()->Unload();
}

TEST_F(Arranque, TheRecoveryMarkFollowsNoLinkAndOneThatCannotBeWrittenIsSaidAndTheOfferComesAgain) {
  const std::string compartida = e_.R("compartida"), marca = compartida + "/Relva_2005.REC";
  fs::create_directories(compartida);
  fs::copy_file(e_.P("RelvaW05.MDB"), compartida + "/RelvaW05.MDB");
  fs::copy_file(e_.P("RelvaN05.MDB"), compartida + "/RelvaN05.MDB");
  auto arrancar = [&](std::vector<int> respuestas) {
    e_.EscribirIni("");
    ScriptedResponder cajas(std::move(respuestas));
    ScriptedDialogs dialogos;
    PulsarRed(dialogos, compartida);
    CerrarBienvenida(dialogos);
    EXPECT_TRUE(Main());
    std::vector<MsgBoxCall> vistas = cajas.calls();
    if (VentanaPrincipal()) VentanaPrincipal()->Unload();
    return vistas;
  };
  // A link planted at the mark's name is no mark, and writing the mark replaces the link: the
  // file it pointed to stays as it was.
  const std::string fuera = e_.R("fuera.txt");
  prueba::Escribir(fuera, "no tocar");
  fs::create_symlink(fuera, marca);
  std::vector<MsgBoxCall> vistas = arrancar({vbNo});
  ASSERT_EQ(vistas.size(), 1u);
  EXPECT_EQ(vistas[0].prompt, kPregunta);
  EXPECT_EQ(prueba::Leer(fuera), "no tocar");
  EXPECT_TRUE(EsFicheroNormal(marca));
  EXPECT_TRUE(arrancar({}).empty());
  // A mark that cannot be written (a folder stands at its name): the start says so and goes on,
  // and the next first start is offered the recovery again.
  fs::remove(marca);
  fs::create_directory(marca);
  for (int vez = 0; vez < 2; ++vez) {
    vistas = arrancar({vbNo});
    ASSERT_EQ(vistas.size(), 2u) << vez;
    EXPECT_EQ(vistas[0].prompt, kPregunta);
    EXPECT_EQ(vistas[1].prompt.find("No se ha podido anotar en la carpeta compartida que ya se ha ofrecido recuperar "
                                    "los datos del ejercicio anterior ('" + marca + "': "),
              0u)
        << vistas[1].prompt;
    EXPECT_EQ(vistas[1].buttons, vbExclamation);
  }
}

TEST_F(Arranque, AMissingOrDamagedLockDatabaseIsSaidForWhatItIsAndMadeAgainWhereItCanBe) {
  const std::string compartida = e_.R("compartida");
  {
    ScriptedResponder cajas({vbNo});
    ScriptedDialogs dialogos;
    PulsarRed(dialogos, compartida);
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    VentanaPrincipal()->Unload();
  }
  // A network installation: the shared folder's lock database is made again from the program folder's.
  fs::remove(compartida + "/RelvaN05.MDB");
  {
    ScriptedResponder cajas;
    ScriptedDialogs dialogos;
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    EXPECT_EQ(Textos(cajas), std::vector<std::string>{
                                 "La base de datos de bloqueos '" + compartida + "/RelvaN05.MDB' no existe.\r\n\r\nComo "
                                 "ningún otro puesto de trabajo tiene abierto el programa, se ha creado de nuevo a partir "
                                 "de la copia de la carpeta del programa ('" + e_.P("RelvaN05.MDB") + "')."});
    EXPECT_TRUE(fs::exists(compartida + "/RelvaN05.MDB"));
    VentanaPrincipal()->Unload();
  }
  // A single-user installation's lock database is the program folder's own: said, and the start
  // ends, without a word of another user.
  e_.YaInstalado();
  prueba::Escribir(e_.P("RelvaN05.MDB"), "esto no es una base de datos");
  ScriptedResponder cajas;
  EXPECT_FALSE(Main());
  EXPECT_EQ(Textos(cajas), (std::vector<std::string>{
                               "La base de datos de bloqueos '" + e_.P("RelvaN05.MDB") + "' no es una base de datos o "
                               "está dañada.\r\n\r\nNo se puede crear de nuevo: la copia de la carpeta del programa ('" +
                                   e_.P("RelvaN05.MDB") + "') falta, está dañada o es el mismo fichero. Vuelva a "
                                   "instalar el programa.",
                               kFinal}));
}

TEST_F(Arranque, OnlyOneOfTwoWorkstationsStartingAtOnceIsOfferedThePreviousYearAndAStopBeforeTheAnswerOffersItAgain) {
  const std::string compartida = e_.R("compartida"), marca = compartida + "/Relva_2005.REC";
  const std::string senal = e_.R("oferta hecha");
  // The first workstation fills the shared folder and stops at the previous-year question.
  const std::string exe = std::string(RELVA_TEST_BIN_DIR) + "/arranque_red";
  const std::string programa = e_.programa.string();
  pid_t primera = ::fork();
  if (primera == 0) {
    ::execl(exe.c_str(), exe.c_str(), programa.c_str(), compartida.c_str(), senal.c_str(), nullptr);
    ::_exit(127);
  }
  ASSERT_GT(primera, 0);
  int estado = 0;
  bool terminada = false;
  const bool llego = Esperar([&] {
    if (!terminada && ::waitpid(primera, &estado, WNOHANG) == primera) terminada = true;
    return terminada || fs::exists(senal);
  }, std::chrono::seconds(60));
  ASSERT_TRUE(llego && !terminada) << "the first workstation ended before its offer, status " << estado;
  {
    // A second workstation starts meanwhile: not offered the recovery, and it starts.
    ScriptedResponder cajas;
    ScriptedDialogs dialogos;
    PulsarRed(dialogos, compartida);
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
    VentanaPrincipal()->Unload();
  }
  // The first workstation stops for good before its user answered.
  ::kill(primera, SIGKILL);
  ::waitpid(primera, &estado, 0);
  EXPECT_TRUE(EsFicheroNormal(marca));
  // The offer was never answered: the next first start makes it, and only that one.
  for (int vez = 0; vez < 2; ++vez) {
    e_.EscribirIni("");
    ScriptedResponder cajas({vbNo});
    ScriptedDialogs dialogos;
    PulsarRed(dialogos, compartida);
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(Main());
    if (vez == 0)
      EXPECT_EQ(Textos(cajas), std::vector<std::string>{kPregunta});
    else
      EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
    VentanaPrincipal()->Unload();
  }
}

namespace {

// Words of Spanish prose that Basque never writes on their own. Quoted names ('...'), paths and
// names written in capitals (tables, columns, files) are no prose and are left out.
const std::set<std::string> kPalabrasCastellanas = {
    "el", "la", "los", "las", "lo", "de", "del", "al", "que", "se", "no", "por", "para", "con", "sin", "una", "un",
    "en", "es", "son", "está", "están", "ha", "han", "hay", "puede", "pueden", "pudo", "desea", "deseo", "ningún",
    "ninguna", "otro", "otra", "usuario", "base", "datos", "copia", "archivo", "fichero", "carpeta", "cargando",
    "abriendo", "iniciando", "aplicación", "ejercicio", "anterior", "recuperar", "guardar", "seguridad",
    "bloqueado", "bloqueos", "gestor", "tabla", "modelo", "retenciones", "ingresos", "cuenta", "aceptar",
    "cancelar", "examinar", "instalación", "red", "ruta", "nota", "sólo", "solo", "indique", "seleccione",
    "continuar", "sí", "pulse", "reintentar", "su", "sus", "este", "esta", "si", "ya", "como", "cuando", "pero",
    "más", "nadie", "vuelva", "cierre", "crear", "creado", "dañada", "existe", "encuentra", "leer", "lugar",
    "versión", "interfaz", "mensajes", "pantallas", "objetos", "conexiones", "errores", "validaciones",
    "ficheros", "escritura", "lectura", "unidad", "preparada", "especificar", "debe", "indicada", "válida",
    "origen", "destino", "copiar", "completar", "buscar", "seleccionar", "directorio", "unidades", "escriba",
    "nombre", "nueva", "nuevo", "incorrecto", "todos", "puesto", "trabajo", "abierto", "tiene", "recuperación"};

std::vector<std::string> Castellano(std::string texto) {
  // Quoted names go first.
  for (std::size_t a; (a = texto.find('\'')) != std::string::npos;) {
    std::size_t b = texto.find('\'', a + 1);
    texto.erase(a, b == std::string::npos ? std::string::npos : b - a + 1);
  }
  std::vector<std::string> halladas;
  std::string palabra;
  bool ruta = false, mayusculas = true;
  auto cerrar = [&] {
    if (!ruta && !mayusculas && palabra.size() > 1) {
      std::string minusculas = relva::sys::LCase(palabra);
      if (kPalabrasCastellanas.count(minusculas)) halladas.push_back(palabra);
    }
    palabra.clear();
    mayusculas = true;
  };
  for (std::size_t i = 0; i <= texto.size(); ++i) {
    const unsigned char c = i < texto.size() ? static_cast<unsigned char>(texto[i]) : ' ';
    if (std::isspace(c)) ruta = false;
    if (c == '/') ruta = true;
    if (std::isalpha(c) || c >= 0x80 || (c == '-' && !palabra.empty())) {
      palabra += static_cast<char>(c);
      if (std::islower(c) || c >= 0x80) mayusculas = mayusculas && !std::islower(c);
    } else {
      cerrar();
    }
  }
  return halladas;
}

// What the start shows: every box (text and title) and every window (caption, labels, buttons,
// options and frames), those without the modal flag looked at as they stand on the screen.
struct Visto {
  std::set<std::string> textos;
  std::set<std::string> ventanas;
  QTimer reloj;
  MsgBoxResponder previa;
  std::function<int(const MsgBoxCall&)> responder;
  Visto() {
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [this] {
      for (Form* f : relva::forms::Forms())
        if (f->Visible()) Ventana(*f);
    });
    reloj.start();
    previa = SetMsgBoxResponder([this](const MsgBoxCall& c) {
      textos.insert("box: " + c.prompt);
      textos.insert("box title: " + c.title);
      return responder ? responder(c) : BackOutButton(c.buttons);
    });
  }
  ~Visto() { SetMsgBoxResponder(previa); }
  void Ventana(Form& f) {
    // The welcome stands in both languages side by side, as the authority made it.
    if (f.Name() == "F_ESCUDO" || f.Name() == "Mdi") return;
    ventanas.insert(f.Name());
    textos.insert(f.Name() + ": " + f.Caption());
    for (Control* c : f.Controls()) {
      if (!c->Visible()) continue;
      std::string t;
      if (auto* l = dynamic_cast<Label*>(c)) t = l->Caption();
      else if (auto* b = dynamic_cast<CommandButton*>(c)) t = b->Caption();
      else if (auto* o = dynamic_cast<OptionButton*>(c)) t = o->Caption();
      else if (auto* k = dynamic_cast<CheckBox*>(c)) t = k->Caption();
      else if (auto* m = dynamic_cast<Frame*>(c)) t = m->Caption();
      if (!t.empty()) textos.insert(f.Name() + "." + c->Name() + ": " + t);
    }
  }
  bool Caja(const std::string& parte) const {
    for (const std::string& t : textos)
      if (t.rfind("box: ", 0) == 0 && t.find(parte) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

namespace {
// A backup manager that finds every work database unreadable; its restore is never reached here.
struct CopiaSinLeer : IGestorCopiaSeguridad {
  bool booAgregarTablaConversor(const std::string&, bool) override { return true; }
  bool booAgregarFichero(std::string&, std::string&) override { return true; }
  bool booSalvar(std::string&, bool&) override { return false; }
  bool booRestaurar(bool&, bool) override {
    ADD_FAILURE() << "no restore was asked for";
    return false;
  }
  bool booBDLegible(const std::string&, std::string&) override { return false; }
};
}  // namespace

TEST_F(Arranque, EveryBoxAndWindowOfABasqueStartIsInBasque) {
  const std::string compartida = e_.R("compartida"), media = e_.R("erdia");
  fs::create_directories(media);
  fs::copy_file(e_.P("RelvaW05.MDB"), media + "/RelvaW05.MDB");  // only one of the two shared files
  const std::string anterior = e_.R("2004"), textoAnterior = e_.R("texto/RelvaW04.MDB");
  fs::create_directories(anterior);
  fs::create_directories(e_.R("texto"));
  fs::copy_file(e_.P("RelvaW05.MDB"), anterior + "/RelvaW04.MDB");
  prueba::Sql(anterior + "/RelvaW04.MDB", {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'PEREZ LUIS')",
                                           "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('12345678Z', 2004)"});
  prueba::Escribir(textoAnterior, "no es una base de datos");
  const std::string vesk = prueba::Leer(e_.P("Vesk"));
  auto basque = [&](const std::string& resto = {}) { e_.EscribirIni("[Opciones]\r\nIdioma=E\r\n" + resto); };
  Visto visto;

  // 1. The first start of a network installation: Vesk keeps it waiting and fails, the shared
  // folder is asked twice (the first holds one file of two), the previous edition is looked for
  // by hand, and its recovery waits for a workstation that has the program open.
  basque();
  prueba::Escribir(e_.P("Vesk"), "#!/bin/sh\nsleep 1\nexit 1\n");
  ::chmod(e_.P("Vesk").c_str(), 0755);
  EstablecerEsperaVesk(200);
  std::unique_ptr<prueba::Copia> otra;
  QTimer importar;
  importar.setInterval(0);
  QObject::connect(&importar, &QTimer::timeout, [&] {
    for (Form* f : relva::forms::Forms()) {
      if (f->Name() != "F_IMPORTAR" || !f->Visible()) continue;
      importar.stop();
      visto.Ventana(*f);
      otra = std::make_unique<prueba::Copia>(e_.programa.string(), compartida + "/_Usuarios", compartida + "/RelvaN05.MDB");
      otra->Orden("init");
      otra->Orden("shared");
      f->FindAs<CommandButton>("Cmd", 0)->Press();
      return;
    }
  });
  importar.start();
  visto.responder = [&](const MsgBoxCall& c) {
    if (c.buttons & vbRetryCancel && (c.buttons & 7) == vbRetryCancel) {
      otra->Terminar();
      return static_cast<int>(vbRetry);
    }
    // Keep waiting for Vesk; try to recover the previous year all the same.
    if ((c.buttons & 7) == vbYesNo) return static_cast<int>(vbYes);
    return BackOutButton(c.buttons);
  };
  {
    ScriptedDialogs d;
    d.pushModal([&](Form& f) {
      visto.Ventana(f);
      f.FindAs<OptionButton>("optTipo", 1)->setValue(true);
      f.FindAs<CommandButton>("cmdContinuar")->Press();
    });
    d.pushModal([&](Form& f) {
      visto.Ventana(f);
      f.FindAs<CommandButton>("cmd", 0)->Press();  // the folder picker
      f.FindAs<TextBox>("txtRuta")->setText("");
      f.FindAs<CommandButton>("cmd", 1)->Press();  // no folder: said
      f.FindAs<TextBox>("txtRuta")->setText(media);
      f.FindAs<CommandButton>("cmd", 1)->Press();
    });
    d.pushModal([&](Form& f) {  // the folder picker
      visto.Ventana(f);
      f.FindAs<CommandButton>("cmd", 2)->Press();
    });
    d.pushModal([&](Form& f) {
      visto.Ventana(f);
      f.FindAs<TextBox>("txtRuta")->setText(compartida);
      f.FindAs<CommandButton>("cmd", 1)->Press();
    });
    d.pushModal([&](Form& f) {
      visto.Ventana(f);
      relva::test::Screenshot(f, "previous-year-search-eu");
      auto* ruta = f.FindAs<TextBox>("Txt", 0);
      ruta->setText(e_.R("no existe/RelvaW04.MDB"));
      f.FindAs<CommandButton>("Cmd", 1)->Press();
      ruta->setText(e_.Ini());
      f.FindAs<CommandButton>("Cmd", 1)->Press();
      ruta->setText(textoAnterior);
      f.FindAs<CommandButton>("Cmd", 1)->Press();
    });
    d.pushModal([&](Form& f) {
      f.FindAs<TextBox>("Txt", 0)->setText(anterior + "/RelvaW04.MDB");
      f.FindAs<CommandButton>("Cmd", 1)->Press();
    });
    CerrarBienvenida(d);
    ASSERT_TRUE(Main());
    VentanaPrincipal()->Unload();
  }
  EstablecerEsperaVesk(120000);
  prueba::Escribir(e_.P("Vesk"), vesk);
  EXPECT_EQ(prueba::Filas(compartida + "/RelvaW05.MDB", "SELECT NIF FROM DECLARANTE"), "12345678Z");
  for (const char* v : {"F_RED", "F_RUTA_BD", "F_SELECDIRECT", "F_BUSCAR_BD", "F_ESPERA_VESK", "F_INICIO", "F_IMPORTAR",
                        "F_AVANCE"})
    EXPECT_TRUE(visto.ventanas.count(v)) << v;

  // 2. The next start: the shared lock database went missing and the import-marks table lost its column.
  visto.responder = nullptr;
  fs::remove(compartida + "/RelvaN05.MDB");
  prueba::Sql(compartida + "/RelvaW05.MDB",
              {"DROP TABLE MARCAS_IMPORTACION", "CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)"});
  {
    ScriptedDialogs d;
    CerrarBienvenida(d);
    ASSERT_TRUE(Main());
    VentanaPrincipal()->Unload();
  }
  // 3. The write database went missing; its restore is refused.
  fs::remove(compartida + "/RelvaW05.MDB");
  ComponentesPrograma().copiaSeguridad = [] { return std::make_unique<CopiaSinLeer>(); };
  EXPECT_FALSE(Main());
  ComponentesPrograma().copiaSeguridad = nullptr;
  // 4. Network management switched off.
  fs::copy_file(e_.P("RelvaW05.MDB"), compartida + "/RelvaW05.MDB");
  prueba::Escribir(e_.P("RED.INI"), "[Configuracion Red]\r\nHabilitado=NO\r\n");
  {
    ScriptedDialogs d;
    CerrarBienvenida(d);
    ASSERT_TRUE(Main());
    VentanaPrincipal()->Unload();
  }
  fs::remove(e_.P("RED.INI"));
  // 5. Another workstation holds the lock database exclusively.
  {
    prueba::Copia excl(e_.programa.string(), compartida + "/_Usuarios", compartida + "/RelvaN05.MDB");
    excl.Orden("init");
    ASSERT_EQ(excl.Orden("excl"), "excl 1 1");
    EXPECT_FALSE(Main());
  }
  // 6. A single-user installation whose lock database is damaged.
  basque("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n");
  prueba::Escribir(e_.P("RelvaN05.MDB"), "hondatuta");
  EXPECT_FALSE(Main());
  // 7. A first start on a shared folder where the recovery's mark cannot be written.
  basque();
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaN05.MDB", e_.P("RelvaN05.MDB"), fs::copy_options::overwrite_existing);
  fs::remove(compartida + "/Relva_2005.REC");
  fs::create_directory(compartida + "/Relva_2005.REC");
  {
    visto.responder = [](const MsgBoxCall& c) { return (c.buttons & 7) == vbYesNo ? static_cast<int>(vbNo) : BackOutButton(c.buttons); };
    ScriptedDialogs d;
    PulsarRed(d, compartida);
    CerrarBienvenida(d);
    ASSERT_TRUE(Main());
    VentanaPrincipal()->Unload();
  }
  SetPlatformLanguage("C");

  // The boxes of each step were there (in Basque), and nothing the start showed was Spanish.
  for (const char* inicio :
       {"Vesk-ek oraindik ez du amaitu", "Ezin izan da datu-basearen kopia", "Bidea adierazi behar da.",
        "Adierazitako bidea: ", "Ez da aurkitu aurreko ekitaldiko", "Fitxategia ez dago.",
        "Fitxategiaren izena ez da zuzena.", "Aukeratutako datu-basea ez dagokio",
        "Beste lanpostu batek programa irekita dauka. Aurreko ekitaldiko", "' blokeo-datu-basea: ez dago.",
        "Instalatu berriro programa.", "' lan-datu-basea.\r\n\r\nSegurtasun-kopia bat berreskuratu nahi duzu",
        "Ezin izan da 'Atxikipenak eta konturako sarrerak-2005' aplikazioaren karga", "'MARCAS_IMPORTACION' taula",
        "Aplikazioa sareko erabiltzaileen kudeaketarik gabe", "Programa beste erabiltzaile batek blokeatuta dauka.",
        "Ezin izan da karpeta partekatuan idatzi"})
    EXPECT_TRUE(visto.Caja(inicio)) << inicio;
  // The lower layers' reasons inside the boxes are in the run's language too.
  for (const std::string& t : visto.textos) {
    std::vector<std::string> palabras = Castellano(t);
    EXPECT_TRUE(palabras.empty()) << t << "\n  Spanish: " << ::testing::PrintToString(palabras);
  }
}
