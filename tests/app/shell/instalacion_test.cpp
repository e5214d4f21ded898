// Installation completion at every start, and the first-run dialogs that choose a single-user
// or a network installation and its shared folder, driven as a user would.
#include <gtest/gtest.h>

#include <filesystem>

#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/instalacion.h"
#include "relva_shell/ventanas_instalacion.h"
#include "window_support.h"

using namespace relva;
using namespace relva::forms;
namespace fs = std::filesystem;

// The count in [Configuracion] announces two numbered sections. The first has a source and four
// targets: one missing, one present, an empty third and a fourth behind it. The second has a
// target but no source. One run therefore meets each reason for which a target is left alone.
TEST(Instalacion, CopiesEachListedSourceToTheTargetsThatAreMissing) {
  prueba::Entorno e;
  prueba::Escribir(e.P("Origen.dll"), "origen");
  fs::create_directories(e.windows / "system");
  prueba::Escribir((e.windows / "system" / "Existente.dll").string(), "no tocar");
  // The fourth target stands before the empty third one in the text. Cuarta.dll can stay absent
  // only if the targets are followed by number, 1, 2, 3, and the walk ends at the first empty one;
  // a walk in file order would copy it.
  e.EscribirIni(
      "[Configuracion]\r\nArchivosInstalacion=2\r\n"
      "[ArchivosInstalacion1]\r\nNombreOrigen=($apppath)/Origen.dll\r\n"
      "NombreDestino1=($WINPATH)/Copia.dll\r\nNombreDestino2=($SYSPATH)/Existente.dll\r\n"
      "NombreDestino4=($WINPATH)/Cuarta.dll\r\n"
      "NombreDestino3=\r\n"
      "[ArchivosInstalacion2]\r\nNombreDestino1=($WINPATH)/SinOrigen.dll\r\n");
  clsInstalacion inst;
  // Neither a target that already exists nor a section without a source counts as a failure.
  EXPECT_TRUE(inst.booCompletarInstalacion());
  EXPECT_EQ(prueba::Leer((e.windows / "Copia.dll").string()), "origen");
  // The text differs from that of the source, so an overwritten file would show here.
  EXPECT_EQ(prueba::Leer((e.windows / "system" / "Existente.dll").string()), "no tocar");
  EXPECT_FALSE(fs::exists(e.windows / "Cuarta.dll"));  // after an empty target key
  // The second section names no NombreOrigen, so its target is skipped although it is missing.
  EXPECT_FALSE(fs::exists(e.windows / "SinOrigen.dll"));
  // A placeholder keeps the rest of the name as written; one further inside is no placeholder.
  EXPECT_EQ(inst.strResolverFichero(" ($WinPath)/Sub/Mixto.DLL "), e.windows.string() + "/Sub/Mixto.DLL");
  EXPECT_EQ(inst.strResolverFichero("a/($APPPATH)/b"), "a/($APPPATH)/b");
}

// The one object is made before any INI exists and used again after the file is written, so the
// list has to be read within each call and not kept from construction.
TEST(Instalacion, WithoutAListNothingIsCopiedAndABadCountFails) {
  prueba::Entorno e;
  clsInstalacion inst;
  EXPECT_TRUE(inst.booCompletarInstalacion());  // no INI at all
  e.EscribirIni("[Configuracion]\r\nArchivosInstalacion=muchos\r\n");
  // The responder is set up after the call that succeeds, so the single box counted below belongs
  // to the bad count.
  ScriptedResponder cajas;
  // The word is not a number. It is reported in a message box and makes the call fail, unlike an
  // absent INI, which means that there is nothing to copy.
  EXPECT_FALSE(inst.booCompletarInstalacion());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Completar Instalación");
}

namespace {

// The user's answers to the two dialogs.
void ElegirLocal(ScriptedDialogs& d) {
  // The handlers wait in a queue and each modal dialog takes the next one, so a test must push
  // them in the order in which the dialogs will open.
  d.pushModal([](Form& f) {
    EXPECT_EQ(f.Name(), "F_RED");
    EXPECT_TRUE(f.FindAs<OptionButton>("optTipo", 0)->Value());  // selected when it opens
    relva::test::Screenshot(f, "install-type");
    f.FindAs<CommandButton>("cmdContinuar")->Press();
  });
}
void ElegirRed(ScriptedDialogs& d) {
  d.pushModal([](Form& f) {
    // The network option has to be chosen explicitly, because the single-user one is selected on
    // opening.
    f.FindAs<OptionButton>("optTipo", 1)->setValue(true);
    f.FindAs<CommandButton>("cmdContinuar")->Press();
  });
}
void IndicarCarpeta(ScriptedDialogs& d, const std::string& carpeta) {
  // The folder is captured by value: the handler runs after this function has returned, and
  // callers may pass a temporary such as carpeta + "/", which a captured reference would outlive.
  d.pushModal([carpeta](Form& f) {
    EXPECT_EQ(f.Name(), "F_RUTA_BD");
    f.FindAs<TextBox>("txtRuta")->setText(carpeta);
    relva::test::Screenshot(f, "shared-folder");
    // In this dialog cmd 1 accepts the folder and cmd 2 cancels.
    f.FindAs<CommandButton>("cmd", 1)->Press();
  });
}
void CancelarCarpeta(ScriptedDialogs& d) {
  d.pushModal([](Form& f) { f.FindAs<CommandButton>("cmd", 2)->Press(); });
}

// Builds what the program hands over at a start: the files that a network installation shares and
// the INI that stores the answers. The language is left at its default; a test that needs another
// sets it afterwards.
ClsConfInstalacion Configuracion(const prueba::Entorno& e) {
  ClsConfInstalacion c;
  // These two names decide how a shared folder is judged: with neither it is filled, with both it
  // is joined, and with one of them it is refused.
  c.AgregarArchivosRed(e.P("RelvaW05.MDB"));
  c.AgregarArchivosRed(e.P("RelvaN05.MDB"));
  c.StrFicheroINI = e.Ini();
  return c;
}

}  // namespace

TEST(PrimeraInstalacion, ASingleUserInstallationWorksInTheProgramFolder) {
  prueba::Entorno e;
  ScriptedDialogs dialogos;
  ElegirLocal(dialogos);
  ClsConfInstalacion c = Configuracion(e);
  // Asked before completing, while the INI holds no answer yet.
  EXPECT_TRUE(c.booPrimeraVez());
  ASSERT_TRUE(c.booCompletarInstalacion());
  // A single dialog: the local choice does not lead to the folder dialog.
  EXPECT_EQ(dialogos.modals(), std::vector<std::string>{"F_RED"});
  EXPECT_EQ(prueba::Clave(e.Ini(), "Instalacion", "TipoInstalacion"), "LOCAL");
  EXPECT_EQ(prueba::Clave(e.Ini(), "Instalacion", "CarpetaRed"), "");
  EXPECT_EQ(c.strCarpetaTrabajo(), e.programa.string());
  // A single-user installation counts as the first workstation too.
  EXPECT_TRUE(c.booPrimerPuesto());
}

TEST(PrimeraInstalacion, TheFirstWorkstationFillsANewSharedFolderAndTheSecondJoinsIt) {
  prueba::Entorno e;
  // A new folder, typed with a trailing slash, in mixed case: made, and kept in its case.
  const std::string carpeta = e.R("Servidor/Datos 180");
  {
    // The block ends the first workstation's script before the second one is set up.
    ScriptedDialogs dialogos;
    ElegirRed(dialogos);
    IndicarCarpeta(dialogos, carpeta + "/");
    ClsConfInstalacion c = Configuracion(e);
    ASSERT_TRUE(c.booCompletarInstalacion());
    EXPECT_EQ(dialogos.modals(), (std::vector<std::string>{"F_RED", "F_RUTA_BD"}));
    EXPECT_EQ(prueba::Clave(e.Ini(), "Instalacion", "TipoInstalacion"), "RED");
    // The key holds the path without the typed slash, so comparing or joining it later gives one
    // form.
    EXPECT_EQ(prueba::Clave(e.Ini(), "Instalacion", "CarpetaRed"), carpeta);
    EXPECT_EQ(c.strCarpetaTrabajo(), carpeta);
    EXPECT_TRUE(c.booPrimerPuesto());
    EXPECT_EQ(prueba::Leer(carpeta + "/RelvaW05.MDB"), prueba::Leer(e.P("RelvaW05.MDB")));
    EXPECT_EQ(prueba::Leer(carpeta + "/RelvaN05.MDB"), prueba::Leer(e.P("RelvaN05.MDB")));
  }
  // The second workstation: its own program folder, the same shared folder.
  prueba::Escribir(carpeta + "/RelvaW05.MDB", "los datos de la oficina");
  // An emptied INI makes the same program folder act as a workstation that has not chosen yet,
  // while the shared folder keeps its files.
  prueba::Escribir(e.Ini(), "");
  ScriptedDialogs dialogos;
  ElegirRed(dialogos);
  IndicarCarpeta(dialogos, carpeta);
  ClsConfInstalacion c = Configuracion(e);
  ASSERT_TRUE(c.booCompletarInstalacion());
  // Both shared files were found there, so this workstation joins and copies nothing.
  EXPECT_FALSE(c.booPrimerPuesto());
  EXPECT_EQ(prueba::Leer(carpeta + "/RelvaW05.MDB"), "los datos de la oficina");  // nothing copied over it
}

TEST(PrimeraInstalacion, AFolderWithOnlySomeOfTheSharedFilesIsRefused) {
  prueba::Entorno e;
  const std::string carpeta = e.R("a medias");
  fs::create_directories(carpeta);
  // One of the two shared files is there, so the folder is neither new nor complete.
  fs::copy_file(e.P("RelvaW05.MDB"), carpeta + "/RelvaW05.MDB");
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  ElegirRed(dialogos);
  IndicarCarpeta(dialogos, carpeta);
  CancelarCarpeta(dialogos);  // the folder dialog comes back; cancelling it ...
  ElegirLocal(dialogos);      // ... brings back the choice of installation kind
  ClsConfInstalacion c = Configuracion(e);
  ASSERT_TRUE(c.booCompletarInstalacion());
  // The refusal reopens the folder dialog, and cancelling that goes back one step further, to the
  // kind of installation.
  EXPECT_EQ(dialogos.modals(), (std::vector<std::string>{"F_RED", "F_RUTA_BD", "F_RUTA_BD", "F_RED"}));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La ruta indicada: " + carpeta + " no es válida.");
  EXPECT_EQ(cajas.calls()[0].title, "QRM");
  // The missing file is not filled in beside data of unknown origin.
  EXPECT_FALSE(fs::exists(carpeta + "/RelvaN05.MDB"));
  EXPECT_EQ(prueba::Clave(e.Ini(), "Instalacion", "TipoInstalacion"), "LOCAL");
}

TEST(PrimeraInstalacion, TheFolderDialogKeepsAnEmptyOrUncreatableFolderOpen) {
  prueba::Entorno e;
  // A plain file stands where a parent folder would be needed, so creating "fichero/sub" must
  // fail.
  prueba::Escribir(e.R("fichero"), "x");
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  dialogos.pushModal([&](Form& f) {
    auto* txt = f.FindAs<TextBox>("txtRuta");
    // Blanks alone count as no folder and give the first message.
    txt->setText("   ");
    f.FindAs<CommandButton>("cmd", 1)->Press();
    EXPECT_TRUE(f.Visible());
    txt->setText(e.R("fichero/sub"));
    f.FindAs<CommandButton>("cmd", 1)->Press();
    EXPECT_TRUE(f.Visible());
    // Both refusals left the dialog open; cancelling ends it and lets Show return.
    f.FindAs<CommandButton>("cmd", 2)->Press();
  });
  F_RUTA_BD ruta;
  ruta.Show(vbModal);
  EXPECT_FALSE(ruta.booAceptado);
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Debe especificar la ruta.");
  EXPECT_EQ(cajas.calls()[1].prompt, "No se ha podido crear la carpeta " + e.R("fichero/sub"));
  EXPECT_EQ(cajas.calls()[1].title, "Buscar Base de Datos");
}

TEST(PrimeraInstalacion, LaterStartsShowNoWindowAndReadTheChoiceBack) {
  prueba::Entorno e;
  // Blanks around the values and lower case are deliberate: " n " must count as no first time and
  // "red" must come back as RED, while the path loses its blanks but not its capitals.
  e.EscribirIni("[Instalacion]\r\nPrimeraVez= n \r\nTipoInstalacion=red\r\nCarpetaRed= /Srv/Datos180 \r\n");
  ScriptedDialogs dialogos;
  ClsConfInstalacion c = Configuracion(e);
  EXPECT_FALSE(c.booPrimeraVez());
  ASSERT_TRUE(c.booCompletarInstalacion());
  EXPECT_TRUE(dialogos.modals().empty());
  EXPECT_EQ(c.strTipoInstalacion(), "RED");
  EXPECT_EQ(c.strCarpetaTrabajo(), "/Srv/Datos180");  // the case of a path is kept
}

TEST(PrimeraInstalacion, TheDialogsTakeTheirCaptionsInTheStartLanguage) {
  prueba::Entorno e;
  ScriptedDialogs dialogos;
  std::string titulo, opcion, boton;
  dialogos.pushModal([&](Form& f) {
    titulo = f.Caption();
    opcion = f.FindAs<OptionButton>("optTipo", 1)->Caption();
    boton = f.FindAs<CommandButton>("cmdContinuar")->Caption();
    // The preselected local option is accepted, so no folder dialog follows and one handler is
    // enough.
    f.FindAs<CommandButton>("cmdContinuar")->Press();
  });
  ClsConfInstalacion c = Configuracion(e);
  c.strIdioma = "E";
  ASSERT_TRUE(c.booCompletarInstalacion());
  EXPECT_EQ(titulo, "Sareko instalazioa");
  EXPECT_EQ(opcion, "Sareko instalazioa");
  EXPECT_EQ(boton, "&Jarraitu");
}

TEST(SelectorCarpetas, CreatesAFolderUnderTheCurrentOneAndSelectsIt) {
  prueba::Entorno e(false);
  fs::create_directories(e.R("Datos"));
  ScriptedDialogs dialogos;
  // Each press of the create button asks for a name and takes the next of these two answers.
  dialogos.pushInput("Nueva Carpeta");
  dialogos.pushInput(std::nullopt);  // cancelled: nothing made
  F_SELECDIRECT sel;
  sel.strArchivoDefecto = e.R("Datos");
  sel.strIdioma = "e";  // anything but C: Basque
  dialogos.pushModal([&](Form& f) {
    EXPECT_EQ(f.Caption(), "Aukeratu Direktorioa");
    // The first press makes the folder and selects it; the second has its question cancelled and
    // must leave both the disk and the selection as they are.
    f.FindAs<CommandButton>("cmd", 0)->Press();
    f.FindAs<CommandButton>("cmd", 0)->Press();
    relva::test::Screenshot(f, "folder-picker-eu");
    f.FindAs<CommandButton>("cmd", 1)->Press();
  });
  sel.Show(vbModal);
  ASSERT_EQ(dialogos.inputs().size(), 2u);
  EXPECT_EQ(dialogos.inputs()[0].prompt, "Idatzi karpeta berriaren izena");
  EXPECT_EQ(dialogos.inputs()[0].title, "Sortu Karpeta");
  EXPECT_TRUE(sel.booAceptado);
  EXPECT_EQ(sel.strPath, e.R("Datos/Nueva Carpeta"));
  EXPECT_TRUE(fs::is_directory(e.R("Datos/Nueva Carpeta")));
  // One entry under Datos: the cancelled question made no second folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(e.R("Datos")), fs::directory_iterator()), 1);
}

TEST(SelectorCarpetas, CancelReturnsNothingAndALongPathIsShortenedFromTheLeft) {
  prueba::Entorno e(false);
  ScriptedDialogs dialogos;
  F_SELECDIRECT sel;
  dialogos.pushModal([&](Form& f) {
    EXPECT_EQ(f.Caption(), "Seleccionar directorio");
    f.FindAs<CommandButton>("cmd", 2)->Press();
  });
  sel.Show(vbModal);
  EXPECT_FALSE(sel.booAceptado);
  EXPECT_EQ(sel.strPath, "");
  // The root stays; the names after it give way to "../" one at a time while it is too wide.
  const std::string ruta = "/primera/segunda/tercera/cuarta";
  // The limits are measured from the expected texts themselves, so the test does not depend on the
  // font in use.
  long entero = sel.TextWidth(ruta);
  EXPECT_EQ(sel.strTextoRuta(ruta, entero), ruta);
  EXPECT_EQ(sel.strTextoRuta(ruta, sel.TextWidth("/../segunda/tercera/cuarta")), "/../segunda/tercera/cuarta");
  EXPECT_EQ(sel.strTextoRuta(ruta, sel.TextWidth("/../../tercera/cuarta")), "/../../tercera/cuarta");
  // Nothing fits in a width of 1; the shortening stops at the last name even though the result is
  // still too wide.
  EXPECT_EQ(sel.strTextoRuta(ruta, 1), "/../../../cuarta");  // only the last name left
}
