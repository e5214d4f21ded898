// The main window's backup and restore commands, as a user runs them, with the backup library
// registered behind them.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/gestor_red.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include <QTimer>
#include <sys/stat.h>

#include "relva/forms/files.h"

// Declared by hand, so the signature must match the library's definition or the test will not
// link.
void relva_registrar_backup(relva::Componentes& c);

namespace {

namespace fs = std::filesystem;
namespace rf = relva::forms;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

// The library's windows are driven through their controls, by name, as a user would.
std::function<void(rf::Form&)> Guardar(const std::string& carpeta, const std::string& nombre) {
  // The strings are captured by value because the returned function runs later, when the modal
  // window opens, and the caller's arguments may be gone by then.
  return [carpeta, nombre](rf::Form& f) {
    EXPECT_EQ(f.Name(), "F_GUARDAR");
    f.FindAs<rf::FolderList>("Carpeta")->setPath(carpeta);
    f.FindAs<rf::TextBox>("txtArchivo")->setText(nombre);
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  };
}

std::function<void(rf::Form&)> Elegir(const std::string& carpeta, const std::string& nombre) {
  return [carpeta, nombre](rf::Form& f) {
    EXPECT_EQ(f.Name(), "F_ELEGIR");
    f.FindAs<rf::FolderList>("Carpeta")->setPath(carpeta);
    // The folder is set before the name, since the name is looked for in the file list. The result
    // is checked so that a backup absent from the list fails here and not in some later step.
    EXPECT_TRUE(f.FindAs<rf::FileList>("Archivo")->setFileName(nombre));
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  };
}

// Runs the action once the report window (shown without the modal flag) is open.
struct AlAbrirInforme {
  // ScriptedDialogs only answers modal windows, so the report is found by looking through the open
  // forms every 5 ms. The timer fires only while an event loop runs, which the command under test
  // must provide.
  explicit AlAbrirInforme(std::function<void(rf::Form&)> accion) {
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [this, accion] {
      for (rf::Form* f : rf::Forms())
        if (f->Name() == "F_INFORME_CS" && f->Loaded()) {
          // Stopped before the action runs: the action may process events, and a further tick
          // would then run it a second time on the same window.
          t.stop();
          accion(*f);
          // Leaves the loop at once because the action may have closed the form and changed the
          // list being walked.
          return;
        }
    });
    t.start();
  }
  // The timer is the sender of the connection, so when this object goes, the lambda that holds
  // `this` goes with it.
  QTimer t;
};

TEST(ProgramaCopia, TheMainWindowsCommandsMakeAndRestoreABackup) {
  prueba::Entorno e;
  e.YaInstalado();
  // The components are a global of the program. They are emptied before the library registers
  // itself and again at the end, so that nothing passes from one test to another.
  relva::ComponentesPrograma() = relva::Componentes();
  relva_registrar_backup(relva::ComponentesPrograma());
  {
    // Starting the program opens a modal window, its welcome, and the scripted dialogs keep it
    // from waiting for a user.
    ScriptedDialogs d;
    ASSERT_TRUE(relva::Main());
  }
  relva::Mdi& mdi = *relva::VentanaPrincipal();
  ASSERT_TRUE(mdi.Menu("MnuHacerCopia")->Enabled());
  ASSERT_TRUE(mdi.Menu("MnuRecuperarCopia")->Enabled());
  const std::string bd = relva::Globales().strCarpetaTrabajo + "/RelvaW05.MDB";
  // NOMBRE_LISTA is not given here, yet the query after the restore expects the person's name in
  // it.
  prueba::Sql(bd, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'GARCÍA, ANA')",
                   "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005)"});
  const std::string copias = e.R("copias");
  fs::create_directories(copias);
  {
    ScriptedDialogs d;
    // The answer is queued before the command is chosen, because Choose does not return until the
    // modal window has been dealt with.
    d.pushModal(Guardar(copias, "mi copia"));
    ScriptedResponder cajas;
    mdi.Menu("MnuHacerCopia")->Choose();
    ASSERT_EQ(cajas.calls().size(), 1u);
    // The name was typed without an extension; the program adds ".QRM" to it.
    EXPECT_EQ(cajas.calls()[0].prompt, "La copia de seguridad se ha realizado correctamente en: " + copias + "/mi copia.QRM");
  }
  ASSERT_TRUE(fs::exists(copias + "/mi copia.QRM"));
  // The 13 characters from offset 10 of the backup name the form and the year it belongs to.
  EXPECT_EQ(prueba::Leer(copias + "/mi copia.QRM").substr(10, 13), "XTNB_180_2005");
  EXPECT_TRUE(relva::Globales().objBDEscritura->Dtb().isOpen());
  // With both tables emptied, the row found after the restore can only come from the backup.
  prueba::Sql(bd, {"DELETE FROM DECLARANTE", "DELETE FROM PERSONAS"});
  {
    ScriptedDialogs d;
    d.pushModal(Elegir(copias, "mi copia.QRM"));
    // Both start with the value opposite to the expected one, so a report that never opens fails
    // the test and does not pass unnoticed.
    bool principalHabilitada = true, exclusivo = false;
    AlAbrirInforme espera([&](relva::forms::Form& f) {
      principalHabilitada = mdi.Enabled();
      exclusivo = relva::Globales().objGestorRed->booExclusivo();
      EXPECT_EQ(f.FindAs<relva::forms::Label>("Lbl", 4)->Caption(), "Nº Declarantes: 1");
      f.FindAs<rf::CommandButton>("Cmd", 0)->Press();
    });
    // The first answer accepts the loss of the present data and the second closes the box that
    // tells of success.
    ScriptedResponder cajas({relva::forms::vbYes, relva::forms::vbOK});
    mdi.Menu("MnuRecuperarCopia")->Choose();
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[1].prompt, "Los datos de la copia de seguridad se han recuperado correctamente.");
    EXPECT_FALSE(principalHabilitada);
    EXPECT_TRUE(exclusivo);
  }
  // After the restore the data are back, the write database is open again, the exclusive hold is
  // released and the main window enabled. A .BAK of the replaced database stays in _bak, and the
  // working folder _TmpCs is gone.
  EXPECT_EQ(prueba::Filas(bd, "SELECT NIF, NOMBRE_LISTA FROM DECLARANTE"), "11111111H|GARCÍA, ANA");
  EXPECT_TRUE(relva::Globales().objBDEscritura->Dtb().isOpen());
  EXPECT_FALSE(relva::Globales().objGestorRed->booExclusivo());
  EXPECT_TRUE(mdi.Enabled());
  EXPECT_TRUE(fs::exists(relva::Globales().strCarpetaTrabajo + "/_bak/RelvaW051.BAK"));
  EXPECT_FALSE(fs::exists(relva::Globales().strCarpetaTrabajo + "/_TmpCs"));
  relva::ComponentesPrograma() = relva::Componentes();
}

// Records every box and answers it by its text, as the user of the test's story would.
struct Cajas {
  explicit Cajas(std::function<int(const rf::MsgBoxCall&)> responder) {
    // The responder is one for the whole process, so the earlier one is kept and put back by the
    // destructor. The lambda holds `this`, so the object must stay where it was built while boxes
    // can appear.
    previa = rf::SetMsgBoxResponder([this, responder](const rf::MsgBoxCall& c) {
      // Recorded before it is answered, so the box is in the list even if the answer leads to
      // another one.
      vistas.push_back(c);
      return responder(c);
    });
  }
  ~Cajas() { rf::SetMsgBoxResponder(previa); }
  std::vector<rf::MsgBoxCall> vistas;
  rf::MsgBoxResponder previa;
};

// A first run of the program that leaves a backup of a database with one declarant, made from the
// main window, and Vesk replaced by one that does nothing (its copy is not the point here).
std::string PrepararCopia(prueba::Entorno& e) {
  e.YaInstalado();
  prueba::Escribir(e.P("Vesk"), "#!/bin/sh\nexit 0\n");
  ::chmod(e.P("Vesk").c_str(), 0755);
  {
    ScriptedDialogs d;
    EXPECT_TRUE(relva::Main());
  }
  relva::Mdi& mdi = *relva::VentanaPrincipal();
  prueba::Sql(e.P("RelvaW05.MDB"), {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'GARCÍA, ANA')",
                                    "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005)"});
  const std::string copias = e.R("copias");
  fs::create_directories(copias);
  {
    ScriptedDialogs d;
    d.pushModal(Guardar(copias, "buena"));
    ScriptedResponder cajas;
    mdi.Menu("MnuHacerCopia")->Choose();
  }
  // The window must agree to close and is then destroyed, so that the next call to Main starts the
  // program anew and the work database can be damaged with no window open on it.
  EXPECT_TRUE(mdi.Unload());
  relva::DestruirVentanaPrincipal();
  return copias;
}

}  // namespace

// Each case goes through a whole cycle: make a backup, close the program, damage the database,
// start again and accept the restore. The start must succeed with the backup's data, and a damaged
// file must be kept whole in _bak.
TEST(ProgramaCopia, TheStartOnAMissingOrDamagedWorkDatabaseRestoresABackupInItsPlaceAndOpensTheMainWindow) {
  struct Caso {
    const char* nombre;
    std::function<void(const std::string&)> danar;
    bool falta;
    // The default lets the Spanish cases leave the language out; only the last row gives one.
    const char* idioma = "C";
  };
  // Between them the cases cover a database that begins well but ends too soon, an empty one, one
  // of 40000 equal bytes with no valid header, and none at all. Only the last of these has no file
  // to set aside.
  const Caso casos[] = {
      {"cut short", [](const std::string& bd) { fs::resize_file(bd, fs::file_size(bd) / 2); }, false},
      {"zero length", [](const std::string& bd) { prueba::Escribir(bd, ""); }, false},
      {"random bytes", [](const std::string& bd) { prueba::Escribir(bd, std::string(40000, '\x5a')); }, false},
      {"missing", [](const std::string& bd) { fs::remove(bd); }, true},
      {"cut short, in Basque", [](const std::string& bd) { fs::resize_file(bd, fs::file_size(bd) / 2); }, false, "E"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Entorno e;
    relva::ComponentesPrograma() = relva::Componentes();
    relva_registrar_backup(relva::ComponentesPrograma());
    const std::string copias = PrepararCopia(e);
    const std::string bd = e.P("RelvaW05.MDB");
    c.danar(bd);
    const bool eus = std::string(c.idioma) == "E";
    // The language is added to the INI after the first run, so the backup is made in Spanish and
    // only the start under test is in Basque.
    if (eus) prueba::Escribir(e.Ini(), prueba::Leer(e.Ini()) + "[Opciones]\r\nIdioma=E\r\n");
    // Read before the start, because the restore puts another file at this path; it is compared
    // later with the copy kept in _bak.
    const std::string danada = c.falta ? std::string() : prueba::Leer(bd);
    // In Spanish only the opening of the offer is given, and so the comparison below covers just
    // the length of this text.
    const std::string oferta =
        eus ? "'" + bd + "' lan-datu-basea ezin da irakurri: ez da programa honen datu-base bat edo hondatuta dago."
                "\r\n\r\nSegurtasun-kopia bat berreskuratu nahi duzu haren lekuan? Oraingo datu-basea '" + e.P("_bak") +
                "' karpetan gordeko da aparte. Bestela, programa ez da abiaraziko."
        : c.falta ? "No se encuentra la base de datos de trabajo '" + bd + "'."
                  : "La base de datos de trabajo '" + bd + "' no se puede leer: no es una base de "
                    "datos de este programa o está dañada.";
    bool exclusivo = false;
    ScriptedDialogs d;
    d.pushModal(Elegir(copias, "buena.QRM"));
    AlAbrirInforme informe([&](rf::Form& f) {
      exclusivo = relva::Globales().objGestorRed->booExclusivo();
      EXPECT_EQ(f.FindAs<rf::Label>("Lbl", 4)->Caption(), eus ? "Aitortzaileen kop.: 1" : "Nº Declarantes: 1");
      f.FindAs<rf::CommandButton>("Cmd", 0)->Press();
    });
    // The user agrees to every question of the restore.
    Cajas cajas([&](const rf::MsgBoxCall& k) { return k.buttons & rf::vbYesNo ? rf::vbYes : rf::vbOK; });
    // The result is kept and not asserted at once, so that a failed start can print every box that
    // was shown.
    const bool iniciado = relva::Main();
    std::vector<std::string> textos;
    for (const auto& k : cajas.vistas) textos.push_back(k.prompt);
    ASSERT_TRUE(iniciado) << ::testing::PrintToString(textos);
    ASSERT_NE(relva::VentanaPrincipal(), nullptr);
    // The four boxes are the offer, the warning that present data will be lost, the restore's
    // remark on the file it replaces, and the news of success.
    ASSERT_EQ(cajas.vistas.size(), 4u) << ::testing::PrintToString(textos);
    EXPECT_EQ(cajas.vistas[0].prompt.substr(0, oferta.size()), oferta);
    // The second button, No, is the default, so pressing Enter without reading does not start a
    // restore.
    EXPECT_EQ(cajas.vistas[0].buttons, rf::vbYesNo | rf::vbExclamation | rf::vbDefaultButton2);
    if (!eus) {
      EXPECT_EQ(cajas.vistas[1].prompt, "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa "
                                        "en este momento, siendo sustituidos por los de la copia de seguridad. ¿Desea "
                                        "continuar?");
      // The restore's own word on the file it replaces whole.
      EXPECT_EQ(cajas.vistas[2].prompt.substr(0, 30), c.falta ? "No se pudo encontrar la base d" : "La base de datos del programa ");
    }
    EXPECT_EQ(cajas.vistas[3].prompt, eus ? "Segurtasun-kopiako datuak ondo berreskuratu dira."
                                          : "Los datos de la copia de seguridad se han recuperado correctamente.");
    // Noted while the report was open: the program holds the data for itself during the restore
    // and has released it by the checks below.
    EXPECT_TRUE(exclusivo);
    // The backup is chosen, and the main window opens with its welcome.
    EXPECT_EQ(d.modals(), (std::vector<std::string>{"F_ELEGIR", "F_ESCUDO"}));
    // The backup's data are in place and open; the damaged file is kept whole in _bak.
    EXPECT_EQ(prueba::Filas(bd, "SELECT NIF, NOMBRE_LISTA FROM DECLARANTE"), "11111111H|GARCÍA, ANA");
    EXPECT_TRUE(relva::Globales().objBDEscritura->Dtb().isOpen());
    EXPECT_FALSE(relva::Globales().objGestorRed->booExclusivo());
    // A missing database leaves nothing to set aside, so no file marked DANADA may appear.
    if (c.falta) {
      EXPECT_FALSE(fs::exists(e.P("_bak/RelvaW05_DANADA1.MDB")));
    } else {
      ASSERT_TRUE(fs::exists(e.P("_bak/RelvaW05_DANADA1.MDB")));
      EXPECT_EQ(prueba::Leer(e.P("_bak/RelvaW05_DANADA1.MDB")), danada);
    }
    EXPECT_EQ(prueba::Clave(e.Ini(), "Instalacion", "PrimeraVez"), "N");
    relva::VentanaPrincipal()->Unload();
    relva::ComponentesPrograma() = relva::Componentes();
    // The last case leaves the platform's language in Basque, which would reach the tests that run
    // after it.
    rf::SetPlatformLanguage("C");
  }
}

// Both ways of backing out must leave the empty database as it was and end with the same final
// box. The second block can therefore reuse the environment of the first without preparing it
// again.
TEST(ProgramaCopia, TheStartOnADamagedWorkDatabaseEndsAsBeforeWhenTheRestoreIsRefusedOrCancelled) {
  prueba::Entorno e;
  relva::ComponentesPrograma() = relva::Componentes();
  relva_registrar_backup(relva::ComponentesPrograma());
  PrepararCopia(e);
  const std::string bd = e.P("RelvaW05.MDB");
  prueba::Escribir(bd, "");
  const std::string final = "No se pudo iniciar correctamente la carga de la aplicación "
                            "'Retenciones e ingresos a cuenta-2005'.";
  {
    // Refused: nothing is touched and the start ends with its final box.
    Cajas cajas([](const rf::MsgBoxCall& k) { return rf::BackOutButton(k.buttons); });
    EXPECT_FALSE(relva::Main());
    ASSERT_EQ(cajas.vistas.size(), 2u);
    EXPECT_EQ(cajas.vistas[1].prompt, final);
    EXPECT_EQ(prueba::Leer(bd), "");
    // Without the _bak folder it is clear that nothing was set aside before the user agreed.
    EXPECT_FALSE(fs::exists(e.P("_bak")));
  }
  {
    // The choice of a backup cancelled.
    ScriptedDialogs d;
    // Button 1 of the choosing window cancels, while the helpers above press button 0 to accept.
    d.pushModal([](rf::Form& f) { f.FindAs<rf::CommandButton>("cmd", 1)->Press(); });
    Cajas cajas([](const rf::MsgBoxCall& k) { return k.buttons & rf::vbYesNo ? rf::vbYes : rf::vbOK; });
    EXPECT_FALSE(relva::Main());
    // The offer is accepted, but with no backup chosen the warning about losing data never comes,
    // and the next box is already the final one.
    ASSERT_EQ(cajas.vistas.size(), 2u);
    EXPECT_EQ(cajas.vistas[1].prompt, final);
    EXPECT_EQ(prueba::Leer(bd), "");
  }
  EXPECT_EQ(relva::VentanaPrincipal(), nullptr);
  relva::ComponentesPrograma() = relva::Componentes();
}
