// The reply to a requirement and the letter of rectification through their windows, in both
// languages: written step by step, stored, printed (read back with pdftotext), listed and
// reopened.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "documentos.h"
#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_escrito.h"
#include "dovanic/f_impresora.h"
#include "dovanic/f_lista.h"
#include "dovanic/f_personas.h"
#include "dovanic/f_recurso.h"
#include "relva_shell/componentes.h"
#include "kelt_screens/cls_controlador_grid.h"
#include "pdf.h"
#include "relva/print/printer.h"
#include "relva/system/vbstring.h"
#include "window_support.h"

namespace fs = std::filesystem;
using namespace dovanic;
using prueba::Modal;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
namespace t = relva::test;

namespace {

bool Contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

// What tells the two documents apart in these tests.
struct Caso {
  // Selects the document class shown, the table read back and the header dialog expected. Only a
  // Requerimiento has a number of its own, so the checks on it turn on this field.
  TipoDocumento tipo;
  // "C" or "E", as the tests' own helpers take it. The document classes are called with "CAS" or
  // "EUS" instead, and Mostrar does the translation.
  std::string idioma;
  std::string nombre;  // of the screenshots
};

// Each helper that answers a dialog only queues what to do in it. The queued action runs later,
// when a button press or a Mostrar call opens that window, so the queueing must come before the
// press. Mostrar runs the main window, and inside its action a test alternates between queueing a
// dialog and pressing the button that opens it.
class Escrito : public testing::TestWithParam<Caso> {
 protected:
  // Declared first, so it is built before the scripted dialogs and boxes and destroyed after them.
  prueba::Entorno e{false};
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;

  bool Requerimiento() const { return GetParam().tipo == TipoDocumento::Requerimiento; }
  const std::string& Idioma() const { return GetParam().idioma; }
  bool Eus() const { return Idioma() == "E"; }
  // The program's own concept, the longest text these documents hold in either language.
  std::string Concepto() const { return prueba::ConceptoDelPrograma(Idioma()); }

  // Shows a new document of the kind, the declarant's data given, and runs `accion` in its window.
  void Mostrar(const std::function<void(F_ESCRITO&)>& accion, bool conDeclarante = true) {
    // Takes the common base class, so one routine fills either kind of document. The issuing body
    // and the concept are set even without a declarant, because the header dialog shows them.
    auto preparar = [&](clsDocumentoBase& d) {
      if (conDeclarante) {
        d.AsignarNIF("12345678Z");
        d.AsignarNombre("ARANA ETXEBERRIA JON");
        d.AsignarDomicilio("CL MAYOR");
        d.AsignarNumero("12");
        d.AsignarCPO("01001");
        d.AsignarMunicipio("VITORIA-GASTEIZ");
        d.AsignarProvincia("ALAVA");
      }
      d.strOrgano = "SERVICIO DE TRIBUTOS DIRECTOS";
      d.colConceptos.Add(Concepto());
    };
    // Queued before the document exists, because the Mostrar call at the end of either branch
    // opens the window and runs the action before it returns. That is also why a document local to
    // its branch lives long enough.
    Modal<F_ESCRITO>(dialogos, accion);
    if (Requerimiento()) {
      clsRequerimiento d;
      preparar(d);
      d.MostrarRequerimiento(Idioma() == "E" ? "EUS" : "CAS", "180", false);
    } else {
      clsRectificacion d;
      preparar(d);
      d.MostrarRectificacion(Idioma() == "E" ? "EUS" : "CAS", "180", false);
    }
  }

  // The header dialog of the kind: the number typed (the reply's), then Aceptar.
  void Cabecera(const std::string& numero, const std::string& captura = {}) {
    // Queues the answer only; the caller then presses cmd[0] to open the dialog. For a
    // rectification the number is ignored, since that dialog is given nothing to type.
    if (Requerimiento()) {
      // The number and the screenshot name are captured by value because the action runs after
      // Cabecera has returned, when references to its parameters would dangle.
      Modal<F_CAB_REQ>(dialogos, [this, numero, captura](F_CAB_REQ& c) {
        EXPECT_EQ(c.Caption(), Eus() ? "Agindeiaren datuak" : "Datos del requerimiento");
        EXPECT_EQ(c.txt[0]->Text(), "SERVICIO DE TRIBUTOS DIRECTOS");
        EXPECT_FALSE(c.txt[0]->Enabled()) << "the issuing body is the caller's";
        EXPECT_EQ(c.cbo[0]->Text(), Concepto());
        EXPECT_EQ(c.cbo[1]->Text(), "2005");
        // The period is shown as a word in the window's language but stored as a code: the row
        // read back later holds 10 for this choice.
        EXPECT_EQ(c.cbo[2]->Text(), Eus() ? "Urtekoa" : "Anual");
        c.txt[2]->setText(numero);
        if (!captura.empty()) t::Screenshot(c, captura);
        c.cmd[0]->Press();
      });
    } else {
      Modal<F_CAB_REC>(dialogos, [this, captura](F_CAB_REC& c) {
        EXPECT_EQ(c.Caption(), Eus() ? "Zuzenketaren datuak" : "Datos de la rectificación");
        EXPECT_EQ(c.txt[0]->Text(), "SERVICIO DE TRIBUTOS DIRECTOS");
        EXPECT_EQ(c.cbo[1]->Text(), "2005");
        if (!captura.empty()) t::Screenshot(c, captura);
        c.cmd[0]->Press();
      });
    }
  }

  // Accepts the declarant as handed over by Mostrar, typing nothing, so the person stored
  // afterwards comes from the Asignar calls. It needs a document shown with its declarant.
  void Personas() {
    Modal<F_PERSONAS>(dialogos, [](F_PERSONAS& p) {
      EXPECT_EQ(p.txt[4]->Text(), "12345678Z");
      p.cmd[0]->Press();
    });
  }

  // One flag per button in the order of the window's cmd array. In that order the first five are
  // header, persons, allegations, documentation and printing, and the last opens the list of saved
  // documents.
  std::vector<bool> Habilitados(F_ESCRITO& f) {
    std::vector<bool> v;
    for (auto* c : f.cmd) v.push_back(c->Enabled());
    return v;
  }

  const char* Tabla() const { return Requerimiento() ? "REQUERIMIENTO" : "RECTIFICACION"; }
  std::string Pagina() const {
    return Requerimiento() ? (Eus() ? "11" : "1") : (Eus() ? "12" : "2");
  }
  // Serves as the window's caption and as the title printed on the additional sheets, so both are
  // checked against the same text.
  std::string Titulo() const {
    return Requerimiento() ? (Eus() ? "Agindei erantzuna" : "Contestación a Requerimiento")
                           : (Eus() ? "Zuzentze idazkia" : "Escrito de Rectificación");
  }
};

TEST_P(Escrito, IsWrittenStepByStepStoredPrintedWithItsSheetsListedAndReopened) {
  // 20 allegation lines: 17 on the page and 3 on one sheet; 8 documentation lines: 6 and 2.
  // The user's apostrophes stay as typed, stored and printed.
  const std::string alegaciones = prueba::Lineas("Alegación d'Arana", 20), documentacion = prueba::Lineas("Documento", 8);
  // The signature date is typed as digits in the language's own order and printed with slashes: 15
  // March 2006 is typed 15032006 and printed 15/03/2006 in Spanish, typed 20060315 and printed
  // 2006/03/15 in Basque.
  const std::string fecha = Eus() ? "20060315" : "15032006", fechaImpresa = Eus() ? "2006/03/15" : "15/03/2006";
  // Kept outside the action because the window can be used only while it is shown; the value is
  // checked after it has closed.
  std::int32_t numero = 0;
  Mostrar([&](F_ESCRITO& f) {
    EXPECT_EQ(f.Caption(), Titulo());
    // With no row stored, only the header, cmd[5] and the list can be used. The later steps are
    // unlocked as the row gains its data.
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, false, false, false, false, true, true}));
    t::Screenshot(f, GetParam().nombre + "-" + (Eus() ? "eu" : "es"));
    // A cancelled header changes nothing.
    Modal<F_CABECERA>(dialogos, [](F_CABECERA& c) { c.cmd[1]->Press(); });
    f.cmd[0]->Press();
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, false, false, false, false, true, true}));
    EXPECT_TRUE(f.booAlta);

    Cabecera("R-2006/00452", std::string(Requerimiento() ? "cabecera-requerimiento-" : "cabecera-rectificacion-") +
                                 (Eus() ? "eu" : "es"));
    f.cmd[0]->Press();
    EXPECT_FALSE(f.booAlta) << "the header inserted the row";
    // An accepted header unlocks the persons step alone. Accepting the persons then unlocks both
    // texts and printing together, so neither text is required before printing.
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, true, false, false, false, true, true}));
    Personas();
    f.cmd[1]->Press();
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, true, true, true, true, true, true}));
    prueba::TextoLibre(dialogos, alegaciones);
    f.cmd[2]->Press();
    prueba::TextoLibre(dialogos, documentacion);
    f.cmd[3]->Press();
    prueba::Opciones(dialogos, "bilbao", fecha);
    f.cmd[4]->Press();
    f.cmd[5]->Press();
  });
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(dialogos.leftOpen(), 0);

  // Stored: one row, numbered 1, with every step's columns.
  const std::string columnas = Requerimiento() ? "SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO, NIF_CONTRIBUYENTE"
                                               : "SECUENCIA, ORGANO, CONCEPTO, EJERCICIO, PERIODO, NIF_CONTRIBUYENTE";
  // The columns differ by kind because only REQUERIMIENTO is asked for NUM_REQ; the expected row
  // leaves that value out for the other table.
  EXPECT_EQ(e.Filas(std::string("SELECT ") + columnas + " FROM " + Tabla()),
            std::string("1|SERVICIO DE TRIBUTOS DIRECTOS|") + (Requerimiento() ? "R-2006/00452|" : "") +
                Concepto() + "|2005|10|12345678Z");
  // Compared whole, so the line breaks and the apostrophe in "d'Arana" must survive the trip
  // through the database. An apostrophe left unescaped would end an SQL text literal early.
  EXPECT_EQ(e.Filas(std::string("SELECT ALEGACIONES FROM ") + Tabla()), alegaciones);
  EXPECT_EQ(e.Filas(std::string("SELECT DOCUMENTACION FROM ") + Tabla()), documentacion);
  // The postal code handed over as 01001 reads back as 1001: the stored value does not keep the
  // leading zero.
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE, COD_POSTAL FROM PERSONAS"), "12345678Z|ARANA ETXEBERRIA JON|1001");

  // Printed: the page, then the allegations' sheet, then the documentation's.
  const std::vector<std::string> pdfs = e.Pdfs();
  // Stops here on a wrong count, because the checks below index all three files. Each print job
  // leaves its own file.
  ASSERT_EQ(pdfs.size(), 3u);
  const std::string muestra = GetParam().nombre + (Eus() ? "-eu" : "-es");
  prueba::Muestra(pdfs[0], muestra);
  prueba::Muestra(pdfs[1], muestra + "-alegaciones");
  const auto pagina = prueba::PaginasPdf(pdfs[0]);
  ASSERT_EQ(pagina.size(), 1u);
  EXPECT_TRUE(Contiene(pagina[0], "SERVICIO DE TRIBUTOS DIRECTOS")) << pagina[0];
  // The concept's field, whole (the concept's box is the second row's first).
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 300, 2290, 74), Concepto());
  // Comparing the two booleans checks both kinds at once: the number must be on the reply's page
  // and must be missing from the rectification's.
  EXPECT_EQ(Contiene(pagina[0], "R-2006/00452"), Requerimiento());
  EXPECT_TRUE(Contiene(pagina[0], "12345678Z ARANA ETXEBERRIA JON")) << pagina[0];
  EXPECT_TRUE(Contiene(pagina[0], Eus() ? "Urtekoa" : "Anual"));
  EXPECT_TRUE(Contiene(pagina[0], "BILBAO " + fechaImpresa)) << "the place and date of signature";
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(Contiene(pagina[0], prueba::Linea("Alegación d'Arana", i)), i <= 17) << "allegation line " << i;
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(Contiene(pagina[0], prueba::Linea("Documento", i)), i <= 6) << "documentation line " << i;

  const std::string nif = Eus() ? "IFZ: 12345678Z - ARANA ETXEBERRIA JON" : "NIF: 12345678Z - ARANA ETXEBERRIA JON";
  const auto hojaAleg = prueba::PaginasPdf(pdfs[1]);
  ASSERT_EQ(hojaAleg.size(), 1u);
  EXPECT_TRUE(Contiene(hojaAleg[0], Titulo() + "\n")) << hojaAleg[0];
  EXPECT_TRUE(Contiene(hojaAleg[0], Eus() ? "Alegazioak: orri gehigarriak" : "Alegaciones: hojas adicionales"));
  EXPECT_TRUE(Contiene(hojaAleg[0], nif));
  EXPECT_TRUE(Contiene(hojaAleg[0], "Pág. 1 / 1")) << "the sheets' footer is the Spanish one";
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(Contiene(hojaAleg[0], prueba::Linea("Alegación d'Arana", i)), i > 17) << "allegation line " << i;
  const auto hojaDoc = prueba::PaginasPdf(pdfs[2]);
  ASSERT_EQ(hojaDoc.size(), 1u);
  EXPECT_TRUE(Contiene(hojaDoc[0], Eus() ? "Agiria: orri gehigarriak" : "Documentación: hojas adicionales"));
  for (int i = 1; i <= 8; ++i)
    EXPECT_EQ(Contiene(hojaDoc[0], prueba::Linea("Documento", i)), i > 6) << "documentation line " << i;

  // Reopened from the list of saved documents in a new window: every step at once, and the
  // stored texts in their dialogs.
  cajas.clear();
  // A second document object and window, so whatever they show of the texts has to come from the
  // stored row and not from the first window's memory.
  Mostrar([&](F_ESCRITO& f) {
    Modal<F_LISTA>(dialogos, [&](F_LISTA& l) {
      // Inside a lambda a failed ASSERT leaves only that lambda: the list would go unanswered, but
      // the outer action would carry on. Data rows start at 1 in the grid, as the next check
      // shows.
      ASSERT_EQ(l.Controlador().lngFilas(), 1);
      EXPECT_EQ(l.grdLista->TextMatrix(1, 0), "12345678Z");
      l.cmd[2]->Press();
    });
    f.cmd[6]->Press();
    numero = f.lngSecuencia();
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, true, true, true, true, true, true}));
    EXPECT_FALSE(f.booAlta);
    Modal<F_ALEG_DOCU>(dialogos, [&](F_ALEG_DOCU& a) {
      EXPECT_EQ(a.strTexto, alegaciones);
      a.cmd[1]->Press();
    });
    f.cmd[2]->Press();
    // Printed again as loaded.
    for (const auto& p : pdfs) fs::remove(p);
    // The first run's files have just been removed, so the count of three taken below can only
    // come from this second printing.
    prueba::Opciones(dialogos, "bilbao", fecha);
    f.cmd[4]->Press();
  });
  const std::vector<std::string> otraVez = e.Pdfs();
  ASSERT_EQ(otraVez.size(), 3u);
  EXPECT_EQ(prueba::TextoCampo(otraVez[0], 1, 300, 2290, 74), Concepto());
  EXPECT_EQ(numero, 1);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(e.Filas(std::string("SELECT COUNT(*) FROM ") + Tabla()), "1") << "reopening stores nothing new";
}

INSTANTIATE_TEST_SUITE_P(Documentos, Escrito,
                         testing::Values(Caso{TipoDocumento::Requerimiento, "C", "contestacion"},
                                         Caso{TipoDocumento::Requerimiento, "E", "contestacion"},
                                         Caso{TipoDocumento::Rectificacion, "C", "rectificacion"},
                                         Caso{TipoDocumento::Rectificacion, "E", "rectificacion"}),
                         [](const testing::TestParamInfo<Caso>& i) {
                           // The name alone repeats for the two languages, and googletest needs
                           // unique names made of letters, digits and underscores. The suffix
                           // gives, for example, contestacionEus and contestacionCas.
                           return i.param.nombre + (i.param.idioma == "E" ? "Eus" : "Cas");
                         });

}  // namespace

namespace {

// A stored reply printed where it cannot be: the box says why, nothing is printed after the
// failed job and no file is left that looks printed.
class ImpresionFallida : public testing::Test {
 protected:
  prueba::Entorno e{false};
  ScriptedDialogs dialogos;
  // Ten answers are scripted though at most one box is expected, so extra boxes would be answered
  // and show up in the count instead of lacking an answer.
  ScriptedResponder cajas{std::vector<int>(10, relva::forms::vbCancel)};

  void SetUp() override {
    // Thirty allegation lines are 13 more than the 17 the page holds, so a good print would need
    // an additional sheet. That gives meaning to the check that the sheet is not tried once the
    // page has failed. The texts are joined straight into the SQL literal, so they must hold no
    // apostrophe.
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, COD_POSTAL, MUNICIPIO, PROVINCIA) VALUES "
           "('12345678Z', 'ARANA ETXEBERRIA JON', 'CL MAYOR', 1001, 'VITORIA-GASTEIZ', 'ALAVA')",
           "INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO, NIF_CONTRIBUYENTE, "
           "ALEGACIONES, DOCUMENTACION) VALUES (1, 'SERVICIO DE TRIBUTOS', 'R-1', 'MODELO 180', 2005, '10', "
           "'12345678Z', '" + prueba::Lineas("Alegación", 30) + "', 'Copia')"});
  }
  // Loads the stored reply through the list and prints it. `opciones` queues the answer to the
  // print options dialog; an empty function tests false, and then the place and date are filled in
  // as usual.
  void Imprimir(const std::function<void()>& opciones = {}) {
    clsRequerimiento d;
    Modal<F_ESCRITO>(dialogos, [&](F_ESCRITO& f) {
      Modal<F_LISTA>(dialogos, [](F_LISTA& l) { l.cmd[2]->Press(); });
      f.cmd[6]->Press();
      if (opciones)
        opciones();
      else
        prueba::Opciones(dialogos, "bilbao", "15032006");
      f.cmd[4]->Press();
    });
    d.MostrarRequerimiento("CAS", "180", false);
  }
};

TEST_F(ImpresionFallida, APrintFolderThatCannotBeMadeIsToldOnceAndLeavesNoFile) {
  { std::ofstream(e.raiz / "archivo") << "x"; }
  // The parent of this folder is a regular file, so creating it fails whatever the user's
  // permissions, even for root, which a write-protected folder would not ensure.
  const fs::path carpeta = e.raiz / "archivo" / "pdf";
  ::setenv("RELVA_PRINT_DIR", carpeta.c_str(), 1);
  Imprimir();
  ::setenv("RELVA_PRINT_DIR", e.CarpetaPdf().c_str(), 1);
  ASSERT_EQ(cajas.calls().size(), 1u) << "the page's job failed; its sheets were not printed" << prueba::Cajas(cajas);
  EXPECT_TRUE(Contiene(cajas.calls()[0].prompt, "No se puede crear la carpeta")) << prueba::Cajas(cajas);
  EXPECT_TRUE(e.Pdfs().empty());
  // A path that runs through a regular file counts as not found for std::filesystem, so this
  // returns false and does not throw.
  EXPECT_FALSE(fs::exists(carpeta));
}

TEST_F(ImpresionFallida, WithoutAnyPrinterThePrintOptionsCannotBeAccepted) {
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // Replaces the usual options answer: with no printer listed, the accept button stays disabled
  // and the dialog has to be left through Cmd[1].
  Imprimir([&] {
    Modal<F_IMPRESORA>(dialogos, [](F_IMPRESORA& o) {
      EXPECT_EQ(o.cboImpresoras->ListCount(), 0);
      EXPECT_FALSE(o.Cmd[0]->Enabled());
      o.Cmd[1]->Press();
    });
  });
  ::unsetenv("RELVA_NO_PDF_PRINTER");
  // The printer is selected again once the variable is gone, because the run without printers may
  // have left none current for the tests that follow in this process.
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_TRUE(e.Pdfs().empty());
}

}  // namespace

// Declared by hand at global scope. Inside the unnamed namespace the same line would declare a
// different function, local to this file, and the library's one would not be linked.
void relva_registrar_documentos(relva::Componentes& c);

namespace {

// What the main window's and the declarant list's commands open: the library's documents, with
// the declarant handed over and the issuing body and concept shown.
TEST(Registro, TheShellsDocumentCommandsOpenTheLibrarysDocuments) {
  prueba::Entorno e(false);
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;
  relva::Componentes c;
  relva_registrar_documentos(c);
  ASSERT_TRUE(c.documento);
  // Local to the test and hiding the Caso above: its kind is the shell's relva::TipoDocumento, not
  // the library's enumeration of the same name.
  struct Caso {
    relva::TipoDocumento tipo;
    std::string ventana;
  };
  for (const Caso& k : std::vector<Caso>{{relva::TipoDocumento::Requerimiento, "F_REQUER"},
                                         {relva::TipoDocumento::Rectificacion, "F_RECTIF"},
                                         {relva::TipoDocumento::Recurso, "F_RECURSO"}}) {
    SCOPED_TRACE(k.ventana);
    std::unique_ptr<relva::IDocumento> d = c.documento(k.tipo);
    ASSERT_TRUE(d);
    d->AsignarNIF("12345678Z", false);
    d->AsignarNombre("ARANA ETXEBERRIA JON", false);
    d->strOrgano = "SERVICIO DE TRIBUTOS";
    d->colConceptos.Add("MODELO 180");
    // One action serves all three windows, so it takes the base Form and finds the real type by
    // cast. The list is opened by cmd[6] in F_ESCRITO but by cmd[7] in F_RECURSO.
    dialogos.pushModal([&](relva::forms::Form& f) {
      EXPECT_EQ(f.Name(), k.ventana);
      Modal<F_LISTA>(dialogos, [](F_LISTA& l) { EXPECT_EQ(l.strNif, "12345678Z") << "the declarant's documents"; });
      if (auto* w = dynamic_cast<F_ESCRITO*>(&f)) w->cmd[6]->Press();
      if (auto* w = dynamic_cast<F_RECURSO*>(&f)) w->cmd[7]->Press();
    });
    std::string idioma = "C", modelo = "180";
    bool pruebas = false;
    d->Mostrar(idioma, modelo, pruebas);
  }
  // Each window must be followed by its own list. Without this check, a button that opened nothing
  // would go unseen, since the declarant check runs only inside the list.
  EXPECT_EQ(dialogos.modals(), (std::vector<std::string>{"F_REQUER", "F_LISTA", "F_RECTIF", "F_LISTA", "F_RECURSO",
                                                          "F_LISTA"}));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

}  // namespace

namespace {

// What a stored reply's texts print: the page alone, its listing, and additional sheets only for
// lines that do not fit.
TEST(ImpresionTextos, SheetsArePrintedOnlyForLinesThatDoNotFitThePage) {
  struct Caso {
    std::string nombre, alegaciones, documentacion;
    bool pregunta;          // the blank-texts question (answered Yes)
    std::size_t trabajos;   // print jobs: the page, then each text's sheets
    bool listado;           // the page holds listing rows
  };
  // The limits are tried from both sides: 17 allegation lines need one job and 18 need two, and a
  // seventh documentation line also brings a sheet. Texts of only blanks and line breaks count as
  // no text: the question is asked and no sheet follows.
  const std::vector<Caso> casos = {
      {"17 lines ending in a line break", prueba::Lineas("Alegación", 17), "", false, 1, true},
      {"18 lines", prueba::Lineas("Alegación", 18), "", false, 2, true},
      {"6 and 7 documentation lines", "", prueba::Lineas("Documento", 7), false, 2, true},
      {"both texts blank", "   \r\n  ", " ", true, 1, false},
      {"both texts empty", "", "", true, 1, false},
  };
  // Every case gets a new environment, so its row can be number 1 again and its list of PDF files
  // starts empty.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Entorno e(false);
    ScriptedDialogs dialogos;
    // Yes is scripted only where the question is due; the count checked after printing catches a
    // box missing or one too many.
    ScriptedResponder cajas(c.pregunta ? std::vector<int>{relva::forms::vbYes} : std::vector<int>{});
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, COD_POSTAL, MUNICIPIO, PROVINCIA) VALUES "
           "('12345678Z', 'ARANA ETXEBERRIA JON', 'CL MAYOR', 1001, 'VITORIA-GASTEIZ', 'ALAVA')",
           "INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO, NIF_CONTRIBUYENTE, "
           "ALEGACIONES, DOCUMENTACION) VALUES (1, 'SERVICIO DE TRIBUTOS', 'R-1', 'MODELO 180', 2005, '10', "
           "'12345678Z', '" + c.alegaciones + "', '" + c.documentacion + "')"});
    clsRequerimiento d;
    Modal<F_ESCRITO>(dialogos, [&](F_ESCRITO& f) {
      Modal<F_LISTA>(dialogos, [](F_LISTA& l) { l.cmd[2]->Press(); });
      f.cmd[6]->Press();
      prueba::Opciones(dialogos, "bilbao", "15032006");
      f.cmd[4]->Press();
    });
    d.MostrarRequerimiento("CAS", "180", false);
    ASSERT_EQ(cajas.calls().size(), c.pregunta ? 1u : 0u) << prueba::Cajas(cajas);
    if (c.pregunta) {
      EXPECT_EQ(cajas.calls()[0].prompt, "No ha escrito alegaciones ni documentación. ¿Desea continuar?");
    }
    const auto pdfs = e.Pdfs();
    ASSERT_EQ(pdfs.size(), c.trabajos);
    const std::string pagina = prueba::PaginasPdf(pdfs[0])[0];
    // This phrase marks a line made by prueba::Lineas, so finding it shows that listing rows were
    // printed. Blank texts must leave the page without it.
    EXPECT_EQ(Contiene(pagina, "renglón de prueba"), c.listado);
    EXPECT_TRUE(Contiene(pagina, "SERVICIO DE TRIBUTOS")) << "the page prints in every case";
    // Starts at 1 because the first file is the page itself; the rest are sheets, each expected to
    // be a single page with some text on it.
    for (std::size_t i = 1; i < pdfs.size(); ++i) {
      const auto hoja = prueba::PaginasPdf(pdfs[i]);
      ASSERT_EQ(hoja.size(), 1u);
      EXPECT_TRUE(Contiene(hoja[0], "renglón de prueba")) << "no sheet without text";
    }
  }
}

}  // namespace
