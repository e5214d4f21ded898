// The previous year: finding the previous edition's write database (registrations in the Windows
// folder's QRM.INI, the browse dialog) and bringing its data into this year's, all or nothing.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <set>

#include "copia.h"
#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/bd_anterior.h"
#include "relva_shell/gestor_red.h"
#include "relva_shell/globales.h"
#include "relva_shell/recuperacion.h"
#include "window_support.h"

using namespace relva;
using namespace relva::forms;
namespace fs = std::filesystem;

namespace {

// Runs the previous-year recovery end to end on real files: a finder locates the old database, a
// copy function moves its rows into this year's, and a recovery window drives that copy with
// progress, cancelling and exclusive access. The fixture gives each test an old database beside
// this year's one. The search tests register folders and script the dialogs; the copy tests first
// fill the old database, then compare plain query results in the target. The window's tests also
// need the managers loaded, and the workstation test needs a network manager placed in the
// globals.
class Anterior : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta_ = e_.R("Programas/Modelo 180 2004");
    fs::create_directories(carpeta_);
    // The previous edition's database is of this design (the previous edition of this system).
    anterior_ = carpeta_ + "/RelvaW04.MDB";
    // Copied, not moved: RelvaW05.MDB stays where it is and serves as the target of the copy
    // tests. Both begin without persons, declarants or recipients, so the rows a test later reads
    // are those it planted or the copy brought.
    fs::copy_file(e_.P("RelvaW05.MDB"), anterior_);
  }
  // Appends one "code=path" line. The section header is written only when the INI does not exist
  // yet, so several calls in a test build one section with several codes; a header added by hand
  // between calls would cut the later codes off from it.
  void Registrar(const std::string& codigo, const std::string& ruta) {
    std::string ini = (e_.windows / "QRM.INI").string();
    std::string previo = fs::exists(ini) ? prueba::Leer(ini) : "[PROGRAMAS DE AYUDA]\r\n";
    prueba::Escribir(ini, previo + codigo + "=" + ruta + "\r\n");
  }
  // A finder for the 2004 edition with a single code to try. A search consumes its codes, so each
  // one starts from a finder made anew here; tests that need other codes clear the list first.
  clsObtenerBdAnterior Buscador() {
    clsObtenerBdAnterior b;
    b.strBaseDatosEscritura = "RelvaW04.MDB";
    b.StrFicheroINI = "Relva_2004.ini";
    // This folder is never created. It matters only as the path the browse dialog proposes first,
    // joined with the database name.
    b.strRutaInstalacionDefecto = e_.R("por defecto");
    b.strTituloAplicacion = "Modelo 180";
    b.colCodigos.Add("Kelp");
    return b;
  }
  prueba::Entorno e_;
  std::string carpeta_, anterior_;
};

}  // namespace

TEST_F(Anterior, ARegisteredPreviousEditionIsFoundWithoutAQuestion) {
  // The executable named here does not exist on disk: the registration counts only for its folder,
  // in which the database is looked for.
  Registrar("Kelp", carpeta_ + "/Relva_2004.exe");
  ScriptedResponder cajas;
  clsObtenerBdAnterior b = Buscador();
  // Preset to junk so that the check below proves the path was replaced, not appended to or left
  // alone.
  std::string ruta = "basura";
  EXPECT_TRUE(b.booObtenerBdEjAnterior(ruta));
  EXPECT_EQ(ruta, anterior_);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_TRUE(b.colCodigos.Empty());  // the codes tried are used up
}

TEST_F(Anterior, ASharedPreviousInstallationIsFoundInItsSharedFolder) {
  std::string compartida = e_.R("Servidor 2004");
  fs::create_directories(compartida);
  // Moved out of the program folder, so the search can succeed only by reading the INI there and
  // following CarpetaRed. The installation type is written as " red " to show that blanks and
  // lower case around the value do not matter.
  fs::rename(anterior_, compartida + "/RelvaW04.MDB");
  // The previous edition writes its INI as Relva_2004.INI; the finder asks for "Relva_2004.ini".
  prueba::Escribir(carpeta_ + "/Relva_2004.INI",
                   "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed=" + compartida + "\r\n");
  // A registration that is a bare folder with a closing slash is accepted as well as one naming an
  // executable.
  Registrar("Kelp", carpeta_ + "/");
  clsObtenerBdAnterior b = Buscador();
  std::string ruta;
  EXPECT_TRUE(b.booObtenerBdEjAnterior(ruta));
  EXPECT_EQ(ruta, compartida + "/RelvaW04.MDB");
}

// The codes are tried in the order of the list. "Nadie" has no registration and is passed over;
// "Otro" leads to an existing folder without the database, which ends the search there and brings
// up the question instead of trying "Kelp".
TEST_F(Anterior, AKnownFolderWithoutTheDatabaseEndsTheCodesAndAsks) {
  std::string vacia = e_.R("vacia");
  fs::create_directories(vacia);
  Registrar("Otro", vacia + "/x.exe");
  Registrar("Kelp", carpeta_ + "/x.exe");  // would have the file, but comes later
  ScriptedResponder cajas({vbNo});
  clsObtenerBdAnterior b = Buscador();
  b.colCodigos.Clear();
  b.colCodigos.Add("Nadie");  // no registration: the next code is tried
  b.colCodigos.Add("Otro");
  b.colCodigos.Add("Kelp");
  std::string ruta = "x";
  EXPECT_FALSE(b.booObtenerBdEjAnterior(ruta));
  // A failed search empties the caller's path, so a stale one cannot be taken for a result.
  EXPECT_EQ(ruta, "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt,
            "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
            "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
  EXPECT_EQ(cajas.calls()[0].buttons, vbYesNo | vbQuestion);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  // Three codes went in and two were taken out, "Nadie" and "Otro", which leaves one.
  EXPECT_EQ(b.colCodigos.Count(), 1u);  // "Kelp" was not come to
  // Without the question when it is to be left out.
  cajas.clear();
  clsObtenerBdAnterior omitir = Buscador();
  omitir.colCodigos.Clear();
  omitir.colCodigos.Add("Otro");
  // With the question left out, the same dead end returns false at once and shows no box.
  omitir.booOmitirPregunta = true;
  EXPECT_FALSE(omitir.booObtenerBdEjAnterior(ruta));
  EXPECT_TRUE(cajas.calls().empty());
}

// Two checks follow one another. The dialog itself looks only at whether the file exists and how
// it is named, and stays open on a refusal; the contents are tested after it closes, and a refusal
// there opens a new dialog. Hence two scripted dialogs and four boxes: the question, two refusals
// inside the dialog and one after it.
TEST_F(Anterior, TheBrowseDialogAcceptsOnlyAnExistingPreviousDatabaseByName) {
  ScriptedResponder cajas({vbYes});
  ScriptedDialogs dialogos;
  // A file named as expected that is not a database of this program.
  std::string falso = e_.R("otra/RELVAW04.mdb");
  fs::create_directories(e_.R("otra"));
  prueba::Escribir(falso, "no es una base de datos");
  std::string propuesta;
  dialogos.pushModal([&](Form& f) {
    propuesta = f.FindAs<TextBox>("Txt", 0)->Text();
    EXPECT_EQ(f.Caption(), "Modelo 180 - Recuperación de datos de la versión anterior.");
    EXPECT_EQ(f.FindAs<Label>("Lbl", 0)->Caption(),
              "Indique la ubicación del archivo RelvaW04.MDB si desea importar los datos que tenía grabados en la "
              "versión anterior.");
    relva::test::Screenshot(f, "previous-year-search");
    f.FindAs<TextBox>("Txt", 0)->setText(e_.R("no-existe/RelvaW04.MDB"));
    f.FindAs<CommandButton>("Cmd", 1)->Press();  // refused: no such file
    f.FindAs<TextBox>("Txt", 0)->setText(e_.P("RelvaW05.MDB"));
    f.FindAs<CommandButton>("Cmd", 1)->Press();  // refused: another name
    // Both refusals must leave the dialog open, otherwise the third path could not be typed into
    // it.
    EXPECT_TRUE(f.Visible());
    f.FindAs<TextBox>("Txt", 0)->setText(falso);
    f.FindAs<CommandButton>("Cmd", 1)->Press();  // any folder and case: accepted as typed
  });
  std::string segunda;
  dialogos.pushModal([&](Form& f) {
    segunda = f.FindAs<TextBox>("Txt", 0)->Text();  // proposed again after the test refused it
    f.FindAs<TextBox>("Txt", 0)->setText(anterior_);
    f.FindAs<CommandButton>("Cmd", 1)->Press();
  });
  clsObtenerBdAnterior b = Buscador();
  std::string ruta;
  EXPECT_TRUE(b.booObtenerBdEjAnterior(ruta));
  EXPECT_EQ(ruta, anterior_);
  EXPECT_EQ(propuesta, e_.R("por defecto") + "/RelvaW04.MDB");
  // The second dialog proposes the path just typed, with its odd case kept, and not the default
  // folder again.
  EXPECT_EQ(segunda, falso);
  ASSERT_EQ(cajas.calls().size(), 4u);
  EXPECT_EQ(cajas.calls()[1].prompt, "No existe el fichero.");
  EXPECT_EQ(cajas.calls()[2].prompt, "Nombre de Fichero incorrecto. 'RELVAW04.MDB'");
  EXPECT_EQ(cajas.calls()[2].title, "Modelo 180 - Recuperación de datos de la versión anterior.");
  EXPECT_EQ(cajas.calls()[3].prompt, "La base de datos escogida no corresponde al programa del ejercicio anterior");
}

TEST_F(Anterior, CancellingTheBrowseDialogFindsNothing) {
  ScriptedResponder cajas({vbYes});
  ScriptedDialogs dialogos;
  dialogos.pushModal([](Form& f) { f.FindAs<CommandButton>("Cmd", 2)->Press(); });
  clsObtenerBdAnterior b = Buscador();
  std::string ruta = "x";
  EXPECT_FALSE(b.booObtenerBdEjAnterior(ruta));
  // Cancelling counts as a failed search, so the path "x" is emptied here too.
  EXPECT_EQ(ruta, "");
}

// Three ways to be refused besides the accepted case: a text file with the right extension, a file
// that does not exist, and a real database of another design. Each gives a plain false.
TEST_F(Anterior, OnlyADatabaseOfThisDesignCountsAsThePreviousOne) {
  EXPECT_TRUE(booEsBDAnterior(anterior_));
  prueba::Escribir(e_.R("texto.MDB"), "hola");
  EXPECT_FALSE(booEsBDAnterior(e_.R("texto.MDB")));
  EXPECT_FALSE(booEsBDAnterior(e_.R("falta.MDB")));
  EXPECT_FALSE(booEsBDAnterior(e_.P("RelvaN05.MDB")));  // a database, but not a write database
}

namespace {

// The rows are chosen so that each rule of the copy leaves a trace. The declarant has amounts,
// flags and a stamp that must go. The represented recipients carry province 99 'OTRA', which must
// give way to that of the person with their NIF: 1 'ARABA' for one, and 0 for the other, whose
// 'NINGUNA' must become an empty name.
void LlenarAnterior(const std::string& bd) {
  prueba::Sql(bd, {
      "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES "
      "('11111111H', 'PRESENTADORA SA', 48, 'BIZKAIA'), ('B00000000', 'DECLARANTE SL', 20, 'GIPUZKOA'), "
      "('12345678Z', 'PEREZ LUIS', 1, 'ARABA'), ('00000001R', 'SIN PROVINCIA', 0, 'NINGUNA')",
      "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, NOM_PERSONA) VALUES ('PRESENTADOR', '11111111H', 'ANA')",
      "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, DECL_COMPLEMENTARIA, DECL_SUSTITUTIVA, "
      "EJERCICIO, IMP_RESUMEN_01, ACCESO, FECHA, HORA, DESTINO) VALUES "
      "('B00000000', 'P', 'JUAN', 944000000, 'C', 'S', 2004, 1500.25, 'S', '2005-01-20', '10:00:00', 'P')",
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
      "CODPROV_REP, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES "
      "('B00000000', '12345678Z', 0, 1, NULL, NULL, NULL, 1, 1000, 15, 150, 2004), "
      "('B00000000', '12345678Z', 1, 2, 'HIJO MENOR', 99, 'OTRA', 1, 500, 15, 75, 2004), "
      "('B00000000', '00000001R', 2, 3, 'OTRO MENOR', 99, 'OTRA', 2, 10, 0, 0, 2004)",
  });
}

}  // namespace

TEST_F(Anterior, AnExactCopyBringsEveryoneAndResetsTheReturns) {
  LlenarAnterior(anterior_);
  const std::string destino = e_.P("RelvaW05.MDB");
  // The target already holds a person and a presenter of its own, with a NIF the old database
  // lacks. The person must survive beside the four that arrive, while the single presenter is
  // replaced by the old one.
  prueba::Sql(destino, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('99999999R', 'DE ESTE AÑO')",
                        "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '99999999R')"});
  // True asks for the exact copy: the recipients keep their amounts and even their accrual year
  // 2004, although the declarant's EJERCICIO moves on to 2005.
  ASSERT_TRUE(booRecuperarDatos(anterior_, destino, true));
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF, NOMBRE, PRO_COD FROM PERSONAS ORDER BY NIF"),
            "00000001R|SIN PROVINCIA|0\n11111111H|PRESENTADORA SA|48\n12345678Z|PEREZ LUIS|1\n"
            "99999999R|DE ESTE AÑO|NULL\nB00000000|DECLARANTE SL|20");
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF_PRES, NOM_PERSONA FROM PRESENTADOR"), "11111111H|ANA");
  // Identification only; the year's amounts and the stamp start anew.
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, DECL_COMPLEMENTARIA, "
                                   "DECL_SUSTITUTIVA, EJERCICIO, IMP_RESUMEN_01, ACCESO, FECHA, HORA, DESTINO "
                                   "FROM DECLARANTE"),
            "B00000000|P|JUAN|944000000|NULL|NULL|2005|NULL|NULL|NULL|NULL|-");
  // Every recipient whole; a represented one gets its own person's province (an empty name for 0).
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                                   "CODPROV_REP, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV "
                                   "FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
            "12345678Z|0|1|NULL|NULL|NULL|1|1000|15|150|2004\n"
            "12345678Z|1|2|HIJO MENOR|1|ARABA|1|500|15|75|2004\n"
            "00000001R|2|3|OTRO MENOR|0||2|10|0|0|2004");
}

// With false, the recipients keep who they are and their order number, and everything from
// MODALIDAD to EJERDEV becomes NULL. The province of a represented person is still worked out as
// in the exact copy.
TEST_F(Anterior, AnIdentificationCopyLeavesTheRecipientsEconomicDataEmpty) {
  LlenarAnterior(anterior_);
  const std::string destino = e_.P("RelvaW05.MDB");
  ASSERT_TRUE(booRecuperarDatos(anterior_, destino, false));
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                                   "CODPROV_REP, DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV "
                                   "FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
            "12345678Z|0|1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL\n"
            "12345678Z|1|2|HIJO MENOR|1|ARABA|NULL|NULL|NULL|NULL|NULL\n"
            "00000001R|2|3|OTRO MENOR|0||NULL|NULL|NULL|NULL|NULL");
}

TEST_F(Anterior, AFailedCopyLeavesThisYearsDatabaseAsItWas) {
  LlenarAnterior(anterior_);
  const std::string destino = e_.P("RelvaW05.MDB");
  // A person already here: the persons' statement fails on its key.
  prueba::Sql(destino, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'YA ESTABA')",
                        "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '12345678Z')"});
  ScriptedResponder cajas;
  EXPECT_FALSE(booRecuperarDatos(anterior_, destino, true));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Recuperar Datos");
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF, NOMBRE FROM PERSONAS"), "12345678Z|YA ESTABA");
  // The presenter is the telling check: an exact copy would have put 11111111H here, so finding
  // 12345678Z shows that its replacement was undone or never reached the file.
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF_PRES FROM PRESENTADOR"), "12345678Z");
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*) FROM DECLARANTE"), "0");
  // No previous database named: nothing to do.
  EXPECT_TRUE(booRecuperarDatos("  ", destino, true));
}

TEST_F(Anterior, TheRecoveryWindowsButtonsCopyOrCloseAndAFailureIsShown) {
  e_.CargarGestores();
  LlenarAnterior(anterior_);
  // This NIF is also in the old database, so the copy started by the window is bound to fail on
  // the key.
  prueba::Sql(e_.P("RelvaW05.MDB"), {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'YA ESTABA')"});
  {
    F_IMPORTAR ventana;
    ventana.strBaseDestino = e_.P("RelvaW05.MDB");
    ventana.strNFBDAnterior = anterior_;
    // Set before Show, as the captions read right after it are expected in Basque.
    ventana.strIdioma = "E";
    ventana.Show();
    EXPECT_EQ(ventana.FindAs<Label>("LblDat", 0)->Caption(), "180 eredua - Ekitaldia 2005");
    EXPECT_EQ(ventana.Caption(), "Aurreko ekitaldiko datuak berreskuratzea");
    EXPECT_TRUE(ventana.booActivo);
    ScriptedResponder cajas;
    ventana.FindAs<CommandButton>("Cmd", 0)->Press();
    ASSERT_EQ(cajas.calls().size(), 2u);  // the statement's box, then the message PAN 55
    EXPECT_EQ(cajas.calls()[1].prompt, "Ezin izan dira aurreko ekitaldiko datuak berreskuratu; ez da bat ere gorde.");
    EXPECT_EQ(cajas.calls()[1].title, "180 eredua - Ekitaldia 2005");
    // A failed copy closes the window just as a choice does: it is no longer active and its form
    // is unloaded.
    EXPECT_FALSE(ventana.booActivo);
    EXPECT_FALSE(ventana.Loaded());
  }
  F_IMPORTAR nada;
  nada.strBaseDestino = e_.P("RelvaW05.MDB");
  nada.strNFBDAnterior = anterior_;
  nada.Show();
  // This button closes without copying. The count stays at the one person planted above, which
  // also confirms that the failed attempt before it left nothing.
  nada.FindAs<CommandButton>("Cmd", 2)->Press();
  EXPECT_FALSE(nada.booActivo);
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT COUNT(*) FROM PERSONAS"), "1");
}

namespace {

// A previous year of `n` persons, one declarant and `n` recipients, every third of them a person
// represented under its representative's NIF.
void LlenarGrande(const std::string& bd, int n) {
  // A counter from 1 to n as a common table expression, put in front of an INSERT. It ends in a
  // blank so that the statement can follow directly.
  const std::string cuenta =
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(n) + ") ";
  // In SQLite a comparison yields 0 or 1, so I % 3 = 0 serves as COD_REPRESENTADO: recipient 3
  // gets 1 and the name 'REPRESENTADO 3', recipient 4 gets 0 and, the CASE having no ELSE, a NULL
  // name. BASERET equals I, which makes the sum easy to foretell.
  prueba::Sql(bd, {
      cuenta + "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) "
               "SELECT printf('%08dX', I), 'PERSONA ' || I, 48, 'BIZKAIA' FROM N",
      "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B00000000', 'DECLARANTE SL')",
      "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('B00000000', 2004)",
      cuenta + "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
               "CODPROV_REP, DESC_PROV_REP, BASERET) SELECT 'B00000000', printf('%08dX', I), I % 3 = 0, I, "
               "CASE WHEN I % 3 = 0 THEN 'REPRESENTADO ' || I END, 99, 'OTRA', I FROM N",
  });
}

// Watches the progress window while a copy runs: what it shows, and, when asked, its cancel
// button pressed once it has moved.
struct Vigia {
  explicit Vigia(bool cancelar) {
    // A zero interval fires whenever the event loop has nothing else to do, so the watcher sees
    // the progress window only if the copy lets events run.
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [this, cancelar] {
      for (Form* f : relva::forms::Forms()) {
        if (f->Name() != "F_AVANCE" || !f->Visible()) continue;
        titulo = f->FindAs<Label>("lblTitulo")->Caption();
        boton = f->FindAs<CommandButton>("cmdCancelar")->Caption();
        mensajes.insert(f->FindAs<Label>("lblMensaje")->Caption());
        const double v = f->FindAs<ProgressBar>("Pgb")->Value();
        // The picture must come before aMedias is set, since that flag is what limits it to the
        // first sighting. Both ends of the bar, 0 and 1000, are left out: only a value in between
        // proves that progress was shown.
        if (v > 0 && v < 1000 && !aMedias) relva::test::Screenshot(*f, "previous-year-progress-eu");
        if (v > 0 && v < 1000) aMedias = true;
        if (cancelar && aMedias && !pulsado) {
          // Marked before the press, so that a timer tick during the press cannot press again.
          pulsado = true;
          f->FindAs<CommandButton>("cmdCancelar")->Press();
        }
      }
    });
    reloj.start();
  }
  QTimer reloj;
  std::string titulo, boton;
  std::set<std::string> mensajes;
  bool aMedias = false, pulsado = false;
};

}  // namespace

TEST_F(Anterior, TheRecoveryShowsItsProgressInTheWindowsLanguageAndCopiesWhatTheStatementsCopy) {
  e_.CargarGestores();
  LlenarGrande(anterior_, 7000);
  const std::string destino = e_.P("RelvaW05.MDB");
  // The same copy made in one statement a table, without a progress, into a copy of the target.
  const std::string testigo = e_.R("testigo.MDB");
  // Taken while the target is still untouched, so both copies start from the same state and can be
  // compared whole.
  fs::copy_file(destino, testigo);
  ASSERT_TRUE(booRecuperarDatos(anterior_, testigo, true));
  ScriptedResponder cajas;
  Vigia vigia(false);
  {
    F_IMPORTAR ventana;
    ventana.strBaseDestino = destino;
    ventana.strNFBDAnterior = anterior_;
    ventana.strIdioma = "E";
    ventana.Show();
    ventana.FindAs<CommandButton>("Cmd", 0)->Press();
    EXPECT_FALSE(ventana.booActivo);
  }
  // The streamed text is evaluated only when the check fails, so the first box is never asked for
  // when there is none.
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  EXPECT_EQ(vigia.titulo, "Aurreko ekitaldiko datuak berreskuratzea");
  EXPECT_EQ(vigia.boton, "&Utzi");
  EXPECT_TRUE(vigia.aMedias);
  EXPECT_TRUE(vigia.mensajes.count("Hartzaileak berreskuratzen")) << vigia.mensajes.size();
  // Each recipient's base is its number: 7000 * 7001 / 2 = 24503500. A lost or doubled batch would
  // change the count or the sum.
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*), SUM(BASERET) FROM PERCEPTOR"), "7000|24503500");
  // There are 2333 multiples of 3 up to 7000, and each must have traded its 99 'OTRA' for the
  // province of the person with its NIF.
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*) FROM PERCEPTOR WHERE COD_REPRESENTADO > 0 AND CODPROV_REP = 48 "
                                   "AND DESC_PROV_REP = 'BIZKAIA'"),
            "2333");
  for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR"}) {
    // Sorted by the first four columns, because the two ways of copying may store the rows in a
    // different order.
    const std::string q = std::string("SELECT * FROM ") + t + " ORDER BY 1, 2, 3, 4";
    EXPECT_EQ(prueba::Filas(destino, q), prueba::Filas(testigo, q)) << t;
  }
}

TEST_F(Anterior, ARecoveryCancelledInItsProgressWindowLeavesThisYearsDatabaseAsItWas) {
  e_.CargarGestores();
  LlenarGrande(anterior_, 7000);
  const std::string destino = e_.P("RelvaW05.MDB");
  // This NIF is not among those generated, which end in X, so no key clash can be the reason the
  // copy stops.
  prueba::Sql(destino, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('99999999R', 'DE ESTE AÑO')",
                        "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '99999999R')"});
  ScriptedResponder cajas;
  Vigia vigia(true);
  {
    F_IMPORTAR ventana;
    ventana.strBaseDestino = destino;
    ventana.strNFBDAnterior = anterior_;
    ventana.Show();
    ventana.FindAs<CommandButton>("Cmd", 1)->Press();
    EXPECT_FALSE(ventana.booActivo);
  }
  // Without this the rest would prove little: a copy that failed before its progress window would
  // leave the database just as untouched.
  ASSERT_TRUE(vigia.pulsado);
  EXPECT_EQ(vigia.titulo, "Recuperación de datos del ejercicio anterior");
  EXPECT_EQ(vigia.boton, "&Cancelar");
  // Only the window's own message: nothing was kept.
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se han podido recuperar los datos del ejercicio anterior; no se ha guardado ninguno.");
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF, NOMBRE FROM PERSONAS"), "99999999R|DE ESTE AÑO");
  EXPECT_EQ(prueba::Filas(destino, "SELECT NIF_PRES FROM PRESENTADOR"), "99999999R");
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*) FROM DECLARANTE"), "0");
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*) FROM PERCEPTOR"), "0");
}

TEST_F(Anterior, TheRecoveryRunsWithEveryOtherWorkstationOutAndWaitsForOneThatRuns) {
  e_.CargarGestores();
  LlenarGrande(anterior_, 7000);
  const std::string usuarios = e_.P("_Usuarios"), red = e_.P("RelvaN05.MDB"), destino = e_.P("RelvaW05.MDB");
  ObjetosGlobales& g = Globales();
  // The window is given no network manager of its own, so the one of this workstation is placed in
  // the globals. Its order is fixed: the users' folder, then the lock database, then the shared
  // connection.
  g.objGestorRed = std::make_unique<clsGestorRed>(e_.programa.string());
  ASSERT_TRUE(g.objGestorRed->booInicializar(usuarios));
  g.objGestorRed->strBD_RED(red);
  ASSERT_TRUE(g.objGestorRed->booConectarAccesoCompartido());
  // Another workstation has the program open.
  auto otra = std::make_unique<prueba::Copia>(e_.programa.string(), usuarios, red);
  otra->Orden("init");
  ASSERT_EQ(otra->Orden("shared"), "shared 1");
  // While the copy runs, a workstation that starts cannot connect.
  std::string durante;
  QTimer reloj;
  reloj.setInterval(0);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    for (Form* f : relva::forms::Forms()) {
      // Once an answer is held, later ticks do nothing, so a single workstation is started for the
      // probe.
      if (f->Name() != "F_AVANCE" || !f->Visible() || !durante.empty()) continue;
      prueba::Copia nueva(e_.programa.string(), usuarios, red);
      nueva.Orden("init");
      durante = nueva.Orden("shared");
    }
  });
  reloj.start();
  // The user gives up waiting once, then closes the other workstation and tries again.
  std::vector<MsgBoxCall> cajas;
  // Answers by the number of the box: the first is cancelled, and at the second the other
  // workstation is ended before Retry is returned, so the retry finds nobody. A box beyond those
  // would be backed out of, and the count below would show it.
  MsgBoxResponder previa = SetMsgBoxResponder([&](const MsgBoxCall& c) {
    cajas.push_back(c);
    if (cajas.size() == 1) return static_cast<int>(vbCancel);
    if (cajas.size() == 2) {
      otra->Terminar();
      return static_cast<int>(vbRetry);
    }
    return BackOutButton(c.buttons);
  });
  F_IMPORTAR ventana;
  ventana.strBaseDestino = destino;
  ventana.strNFBDAnterior = anterior_;
  ventana.Show();
  ventana.FindAs<CommandButton>("Cmd", 0)->Press();
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].prompt, "Otro puesto de trabajo tiene abierto el programa. Los datos del ejercicio anterior solo se "
                             "pueden recuperar cuando nadie más lo está utilizando: ciérrelo en los demás puestos y pulse "
                             "Reintentar.");
  EXPECT_EQ(cajas[0].buttons, vbRetryCancel | vbExclamation);
  EXPECT_EQ(cajas[0].title, "Modelo 180 - Ejercicio 2005");
  // Given up: nothing copied, the window stays for another choice.
  EXPECT_TRUE(ventana.booActivo);
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*) FROM PERCEPTOR"), "0");
  // No answer was collected because no progress window was ever visible: the check for other
  // workstations comes before the copy begins.
  EXPECT_TRUE(durante.empty());
  ventana.FindAs<CommandButton>("Cmd", 0)->Press();
  // The responder and the timer refer to locals of this test, so both are put out of use once the
  // copy is over.
  SetMsgBoxResponder(previa);
  reloj.stop();
  EXPECT_EQ(cajas.size(), 2u);
  EXPECT_FALSE(ventana.booActivo);
  EXPECT_EQ(durante, "shared 0");
  EXPECT_EQ(prueba::Filas(destino, "SELECT COUNT(*) FROM PERCEPTOR"), "7000");
  // Shared access again afterwards.
  EXPECT_FALSE(g.objGestorRed->booExclusivo());
  // A workstation started from scratch checks from outside what booExclusivo says: the lock taken
  // for the copy was really given back.
  prueba::Copia despues(e_.programa.string(), usuarios, red);
  despues.Orden("init");
  EXPECT_EQ(despues.Orden("shared"), "shared 1");
}
