// Making a backup: the save window, the overwrite question, the messages, and a backup that
// takes its name only once it has been read back and found whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "pasos.h"
#include "soporte_copia.h"

namespace {

using namespace prueba_copia;
using kelt_backup::clsGestorCopiaSeguridad;
using kelt_backup::F_GUARDAR;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

// The files of a folder other than the given ones (what a run left behind).
std::vector<std::string> Restos(const std::string& carpeta, std::vector<std::string> esperados) {
  // Compares bare names and does not go into sub-folders, though a sub-folder itself counts as a
  // leftover. The order is whatever the directory gives, so callers test for emptiness or for a
  // single name.
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    std::string n = e.path().filename().string();
    if (std::find(esperados.begin(), esperados.end(), n) == esperados.end()) r.push_back(n);
  }
  return r;
}

// Everything from the first dot of the typed name is dropped, not just the last extension:
// "copia.2005.bak" becomes "copia", then "copia.QRM". Outer spaces go, inner ones stay.
TEST(VentanaGuardar, TheChosenNameTakesTheExtensionQRMInTheChosenFolder) {
  Carpeta c("guardar_nombre");
  struct Caso {
    const char *escrito, *escogido;
  } casos[] = {
      {"copia.2005.bak", "copia.QRM"},
      {"copia.bak", "copia.QRM"},
      {"copia", "copia.QRM"},
      {"  copia  ", "copia.QRM"},
      {"Copia Seguridad 180 2005", "Copia Seguridad 180 2005.QRM"},
  };
  for (const Caso& k : casos) {
    // A fresh window for each case, so that booAceptar and the text of the previous one cannot
    // make this one pass.
    F_GUARDAR v;
    v.strPathDefecto = c.str();
    v.Load();
    EXPECT_EQ(v.Carpeta->Path(), c.str());
    v.txtArchivo->setText(k.escrito);
    v.cmd(0)->Press();
    EXPECT_TRUE(v.booAceptar);
    EXPECT_EQ(v.strArchivoEscogido(), c / k.escogido) << k.escrito;
  }
}

// An unknown language code gets the Spanish texts. Accept follows the text box at each change, and
// a name of blanks counts as no name.
TEST(VentanaGuardar, AcceptNeedsANameAndTheTextsFollowTheLanguage) {
  struct Caso {
    const char* idioma;
    const char *titulo, *aceptar, *cancelar;
  } casos[] = {
      {"C", "Indicar el nombre del fichero donde crear la copia de seguridad", "&Aceptar", "&Cancelar"},
      {"E", "Adierazi segurtasun kopia gordeko den fitxategiaren izena", "&Onartu", "&Ezeztatu"},
      {"X", "Indicar el nombre del fichero donde crear la copia de seguridad", "&Aceptar", "&Cancelar"},
  };
  for (const Caso& k : casos) {
    F_GUARDAR v;
    v.strIdioma = k.idioma;
    v.strArchivoDefecto = "Copia Seguridad 180 2005";
    v.Load();
    EXPECT_EQ(v.Caption(), k.titulo);
    EXPECT_EQ(v.cmd(0)->Caption(), k.aceptar);
    EXPECT_EQ(v.cmd(1)->Caption(), k.cancelar);
    EXPECT_EQ(v.txtArchivo->Text(), "Copia Seguridad 180 2005");
    EXPECT_TRUE(v.cmd(0)->Enabled());
    v.txtArchivo->setText("   ");
    EXPECT_FALSE(v.cmd(0)->Enabled());
    v.txtArchivo->setText("x");
    EXPECT_TRUE(v.cmd(0)->Enabled());
    v.cmd(1)->Press();
    EXPECT_FALSE(v.booAceptar);
  }
}

TEST(Guardar, CancellingTheWindowWritesNothingAndKeepsTheName) {
  Carpeta trabajo("guardar_cancel");
  NuevaBD(trabajo.str());
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  g.booAgregarFichero("", "RelvaW05.MDB");
  ScriptedDialogs d;
  std::string propuesto;
  // Runs in place of the user once the modal window is up: it notes the proposed name before
  // pressing Cancel, since the window is out of reach after booSalvar returns.
  d.pushModal([&](relva::forms::Form& f) {
    propuesto = dynamic_cast<F_GUARDAR&>(f).txtArchivo->Text();
    dynamic_cast<F_GUARDAR&>(f).cmd(1)->Press();
  });
  ScriptedResponder cajas;
  std::string fichero = "antes";
  bool cancelado = false;
  // Cancelling is not a failure: booSalvar returns true and the flag alone tells a cancel from a
  // finished backup. The name passed in is left untouched.
  EXPECT_TRUE(g.booSalvar(fichero, cancelado));
  EXPECT_TRUE(cancelado);
  EXPECT_EQ(fichero, "antes");
  EXPECT_EQ(propuesto, "Copia Seguridad 180 2005");
  EXPECT_FALSE(fs::exists(trabajo / "Copia Seguridad 180 2005.QRM"));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Guardar, AnExistingBackupIsReplacedOnlyAfterYes) {
  Carpeta trabajo("guardar_existe");
  NuevaBD(trabajo.str());
  Escribir(trabajo / "copia.QRM", "antigua");
  // The Yes case has to be last, because it replaces the "antigua" file that the earlier cases
  // need to find. The code " e " shows that the language is trimmed and compared without case.
  struct Caso {
    const char* idioma;
    int respuesta;
    const char* pregunta;
  } casos[] = {
      {"C", relva::forms::vbNo, "El Fichero ya existe ¿Desea sobreescribirlo?"},
      {" e ", relva::forms::vbNo, "Fitxategi hau badago. Gainean idatzi nahi duzu?"},
      {"X", relva::forms::vbNo, "El Fichero ya existe ¿Desea sobreescribirlo?"},
      {"C", relva::forms::vbYes, "El Fichero ya existe ¿Desea sobreescribirlo?"},
  };
  for (const Caso& k : casos) {
    clsGestorCopiaSeguridad g;
    Preparar(g, trabajo.str(), k.idioma);
    g.booAgregarFichero("", "RelvaW05.MDB");
    ScriptedDialogs d;
    d.pushModal(Guardar(trabajo.str(), "copia.bak"));
    ScriptedResponder cajas({k.respuesta});
    std::string fichero;
    bool cancelado = false;
    EXPECT_TRUE(g.booSalvar(fichero, cancelado));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, k.pregunta);
    EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
    EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbQuestion | relva::forms::vbYesNo);
    // No is reported as a cancel, with the same true result as cancelling the window.
    EXPECT_EQ(cancelado, k.respuesta == relva::forms::vbNo);
    EXPECT_EQ(Leer(trabajo / "copia.QRM") == "antigua", k.respuesta == relva::forms::vbNo);
  }
  // The one-entry data offset, 120 + 65 = 185, shows that a real backup took the place of the old
  // text.
  EXPECT_EQ(Leer(trabajo / "copia.QRM").substr(0, 3), "185");
}

TEST(Guardar, ABackupThatDiffersFromItsSourceOnReadingBackKeepsTheOldFile) {
  Carpeta trabajo("guardar_difiere");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 5, 2, "A");
  Escribir(trabajo / "copia.QRM", "la copia buena de ayer");
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  g.booAgregarFichero("", "RelvaW05.MDB");
  // The database changes after it was compressed and before the backup is read back.
  kelt_backup::ObservadorPasos() = [&](kelt_backup::Paso p) {
    // The check compares the backup with the source as it is now, so new rows in the database at
    // this step make the two differ.
    if (p == kelt_backup::Paso::Comprobar) Rellenar(bd, 0, 0, "B", false);
  };
  ScriptedDialogs d;
  d.pushModal(Guardar(trabajo.str(), "copia"));
  ScriptedResponder cajas({relva::forms::vbYes});
  std::string fichero;
  bool cancelado = true;
  EXPECT_FALSE(g.booSalvar(fichero, cancelado));
  // The observer is shared by the whole process and its lambda refers to locals of this test, so
  // it must be cleared before they go.
  kelt_backup::ObservadorPasos() = nullptr;
  EXPECT_FALSE(cancelado);
  // A failed check leaves the chosen name in place, unlike a failed write, which empties it.
  EXPECT_EQ(fichero, trabajo / "copia.QRM");
  EXPECT_EQ(cajas.calls().size(), 1u);  // the overwrite question; the failed check has no box of its own
  EXPECT_EQ(Leer(trabajo / "copia.QRM"), "la copia buena de ayer");
  // The new backup is removed as well. The .lck file beside the database belongs to the expected
  // contents.
  EXPECT_TRUE(Restos(trabajo.str(), {"copia.QRM", "RelvaW05.MDB", "RelvaW05.MDB.lck"}).empty());
}

TEST(Guardar, AFolderThatCannotBeWrittenFailsAndEmptiesTheName) {
  Carpeta trabajo("guardar_nowrite");
  NuevaBD(trabajo.str());
  const std::string destino = trabajo / "destino";
  fs::create_directories(destino);
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  g.booAgregarFichero("", "RelvaW05.MDB");
  // The chosen folder is gone by the time the backup is written (a removed network folder).
  kelt_backup::ObservadorPasos() = [&](kelt_backup::Paso p) {
    // The folder must exist until here, since the window is given it as the chosen folder;
    // removing it at the writing step makes the creation of the file fail.
    if (p == kelt_backup::Paso::Escribir) fs::remove_all(destino);
  };
  ScriptedDialogs d;
  d.pushModal(Guardar(destino, "copia"));
  ScriptedResponder cajas;
  std::string fichero;
  bool cancelado = true;
  EXPECT_FALSE(g.booSalvar(fichero, cancelado));
  kelt_backup::ObservadorPasos() = nullptr;
  EXPECT_TRUE(fichero.empty());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Crear fichero");
  // The failed write does not bring the missing folder back.
  EXPECT_FALSE(fs::exists(destino));
  EXPECT_TRUE(Restos(trabajo.str(), {"RelvaW05.MDB", "RelvaW05.MDB.lck"}).empty());
}

TEST(Guardar, AFullDiskFailsAndLeavesTheEarlierBackupAndNoPartialFile) {
  Carpeta trabajo("guardar_lleno");
  // Enough rows to give the member a realistic size; the limit set below is measured from it.
  Rellenar(NuevaBD(trabajo.str()), 50, 5, "A");
  // A first backup tells how large the member is.
  std::string primera = HacerCopia(trabajo.str(), trabajo.str(), "medida");
  // The compressed size stands at 165 in the first entry, 9 wide; std::stol stops at the blanks
  // that pad it.
  const std::string cab = Leer(primera).substr(165, 9);
  const long miembro = std::stol(cab);
  Escribir(trabajo / "copia.QRM", "la copia buena de ayer");
  // Files may grow to the member's size but not to the backup's: the data file and the member
  // are written, the backup file runs out of room.
  struct rlimit antes;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, the write fails
  // with an error instead, which is what a full disk looks like to the library.
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  g.booAgregarFichero("", "RelvaW05.MDB");
  ScriptedDialogs d;
  d.pushModal(Guardar(trabajo.str(), "copia"));
  ScriptedResponder cajas({relva::forms::vbYes});
  std::string fichero;
  bool cancelado = true;
  struct rlimit limite = antes;
  // The backup is 185 bytes longer than its member, so 100 spare bytes let the member through and
  // stop the backup: a member of 5000 allows 5100, and the backup needs 5185. Lowering just the
  // soft limit lets the test raise it again without privileges.
  limite.rlim_cur = static_cast<rlim_t>(miembro + 100);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  // The result is kept and checked later, so that no assertion stands between setting the limit
  // and lifting it; a test that stopped there would leave the later ones unable to write larger
  // files.
  bool ok = g.booSalvar(fichero, cancelado);
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(fichero.empty());
  // The first box is the overwrite question, the second the failed joining of the header and the
  // data.
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[1].title, "Concatenar Ficheros");
  EXPECT_EQ(Leer(trabajo / "copia.QRM"), "la copia buena de ayer");
  EXPECT_TRUE(Restos(trabajo.str(), {"copia.QRM", "medida.QRM", "RelvaW05.MDB", "RelvaW05.MDB.lck"}).empty());
}

TEST(Guardar, ProgressIsShownWhileTheBackupRunsInTheUsersLanguage) {
  Carpeta trabajo("guardar_avance");
  NuevaBD(trabajo.str());
  for (const char* idioma : {"C", "E"}) {
    clsGestorCopiaSeguridad g;
    Preparar(g, trabajo.str(), idioma);
    g.booAgregarFichero("", "RelvaW05.MDB");
    std::vector<std::string> vistos;
    // Reads the message at the moment each step is announced, while it is still on show; after
    // booSalvar it is gone.
    kelt_backup::ObservadorPasos() = [&](kelt_backup::Paso) { vistos.push_back(MensajeAvance()); };
    ScriptedDialogs d;
    // A file name per language, so the second round does not meet the first one's backup and its
    // overwrite question.
    d.pushModal(Guardar(trabajo.str(), std::string("avance") + idioma));
    ScriptedResponder cajas;
    std::string fichero;
    bool cancelado = true;
    EXPECT_TRUE(g.booSalvar(fichero, cancelado));
    kelt_backup::ObservadorPasos() = nullptr;
    // One file gives four announcements: compressing, writing, and two under the checking text.
    // The compressing text names the file, so more files would change this list.
    const std::vector<std::string> esperados =
        std::string(idioma) == "E"
            ? std::vector<std::string>{"RelvaW05.MDB fitxategia konprimatzen", "Segurtasun kopia idazten",
                                       "Segurtasun kopia egiaztatzen", "Segurtasun kopia egiaztatzen"}
            : std::vector<std::string>{"Comprimiendo el fichero RelvaW05.MDB", "Escribiendo la copia de seguridad",
                                       "Comprobando la copia de seguridad", "Comprobando la copia de seguridad"};
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(MensajeAvance(), "");  // gone at the end
  }
}

// The compressor's messages fall back differently from the windows: the unknown code "X" gets
// Basque here, and Spanish in the save window and the overwrite question.
TEST(Guardar, AFileThatCannotBeCompressedGivesTheCompressorMessageByLanguage) {
  Carpeta trabajo("guardar_comp");
  struct Caso {
    const char *idioma, *texto;
  } casos[] = {
      {"C", "No se ha podido comprimir el fichero"},
      {"E", "Fitxategia ezin izan da konprimatu"},
      {"X", "Fitxategia ezin izan da konprimatu"},
  };
  for (const Caso& k : casos) {
    clsGestorCopiaSeguridad g;
    Preparar(g, trabajo.str(), k.idioma);
    g.booAgregarFichero("", "NOEXISTE.MDB");
    ScriptedDialogs d;
    d.pushModal(Guardar(trabajo.str(), "copia"));
    ScriptedResponder cajas;
    std::string fichero;
    bool cancelado = true;
    EXPECT_FALSE(g.booSalvar(fichero, cancelado));
    // At least one box, since only the first is the compressor's and later steps may add their
    // own.
    ASSERT_GE(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, k.texto);
    EXPECT_EQ(cajas.calls()[0].title, "QRM");
    EXPECT_FALSE(fs::exists(trabajo / "copia.QRM"));
  }
}

}  // namespace

namespace {

// A backup's work files live in the temporary folder and go when it ends, well or not; the work
// folder gets nothing of them, no scratch folder either.
TEST(Guardar, ABackupLeavesNoWorkFilesOrScratchFoldersWhetherItSucceedsOrFails) {
  // Separate folders for the database, the temporary files and the backup, so a leftover shows
  // which of the three it was left in.
  Carpeta trabajo("guardar_restos"), temporal("guardar_restos_tmp"), destino("guardar_restos_dest");
  Rellenar(NuevaBD(trabajo.str()), 20, 3, "A");
  const char* antes = std::getenv("TMPDIR");
  // A copy is kept because the setenv below may invalidate the pointer getenv returned. nullopt
  // records that the variable was not set at all.
  const std::optional<std::string> tmpdir = antes ? std::optional<std::string>(antes) : std::nullopt;
  ::setenv("TMPDIR", temporal.str().c_str(), 1);
  struct Caso {
    const char* nombre;
    const char* fichero;  // the file added to the backup
    std::function<void(kelt_backup::Paso)> observador;
    bool ok;
  } casos[] = {
      {"made", "RelvaW05.MDB", nullptr, true},
      {"source missing", "NOEXISTE.MDB", nullptr, false},
      {"changed before its check",
       "RelvaW05.MDB",
       [&](kelt_backup::Paso p) {
         // Same trick as a source edited during the backup: the compressed copy and the database
         // differ by the time they are compared.
         if (p == kelt_backup::Paso::Comprobar) Rellenar(trabajo / "RelvaW05.MDB", 0, 0, "B", false);
       },
       false},
  };
  for (const Caso& k : casos) {
    clsGestorCopiaSeguridad g;
    Preparar(g, trabajo.str());
    g.booAgregarFichero("", k.fichero);
    kelt_backup::ObservadorPasos() = k.observador;
    ScriptedDialogs d;
    d.pushModal(Guardar(destino.str(), k.nombre));
    ScriptedResponder cajas;
    std::string fichero;
    bool cancelado = true;
    EXPECT_EQ(g.booSalvar(fichero, cancelado), k.ok) << k.nombre;
    kelt_backup::ObservadorPasos() = nullptr;
    // The text after << is evaluated only when the check fails, so taking element 0 is reached
    // just when the list has one, as long as the folder does not change in between.
    EXPECT_TRUE(Restos(temporal.str(), {}).empty()) << k.nombre << ": " << Restos(temporal.str(), {})[0];
    EXPECT_TRUE(Restos(trabajo.str(), {"RelvaW05.MDB", "RelvaW05.MDB.lck"}).empty()) << k.nombre;
    // A success leaves exactly the named backup in the destination; a failure leaves nothing, not
    // even a partial file.
    EXPECT_EQ(Restos(destino.str(), {}), k.ok ? std::vector<std::string>{std::string(k.nombre) + ".QRM"}
                                              : std::vector<std::string>{})
        << k.nombre;
    // Emptied for the next case, whose own leftovers are then the only ones that can show up.
    fs::remove_all(destino.str());
    fs::create_directories(destino.str());
  }
  // Put back for the tests that follow; a variable that was unset is removed, since an empty value
  // is not the same as none.
  if (tmpdir) ::setenv("TMPDIR", tmpdir->c_str(), 1);
  else ::unsetenv("TMPDIR");
}

}  // namespace
