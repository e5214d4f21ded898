// Printing the query result, read back from the PDF with pdftotext and pdfinfo.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "consulta.h"
#include "relva/print/printer.h"
#include "relva/system/vbstring.h"

namespace {

using prueba::Consulta;
namespace f = relva::forms;

// Empty text gives no lines at all, which is how a PDF that could not be read shows up.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  std::string l;
  while (std::getline(in, l)) r.push_back(l);
  return r;
}

// The line with every run of blanks made one blank, ends trimmed.
std::string Junta(const std::string& l) {
  std::string r;
  for (char c : l) {
    // A blank is dropped at the start or after another blank, so the column padding of the layout
    // does not matter: "  NIF   Base " becomes "NIF Base".
    if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
    r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// The text is sought within the collapsed line, so it must itself have single blanks. One ending
// in a blank, such as " Hora ", matches only if something follows it on the line.
bool Contiene(const std::vector<std::string>& lineas, const std::string& texto) {
  for (const std::string& l : lineas)
    if (Junta(l).find(texto) != std::string::npos) return true;
  return false;
}

// Counts whole occurrences, not bytes, so the two-byte "¯" counts once. The sought text must not
// be empty, or the search would never advance.
std::size_t Veces(const std::string& l, const std::string& c) {
  std::size_t n = 0;
  for (std::size_t p = l.find(c); p != std::string::npos; p = l.find(c, p + c.size())) ++n;
  return n;
}

int Archivos(const std::filesystem::path& carpeta) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) n += e.is_regular_file();
  return n;
}

// The fixture's Entorno is built before SetUp runs, so the PDF folder is already set when the
// printer is chosen.
class Impresion : public Consulta {
 protected:
  void SetUp() override {
    setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
    // The printer is shared by the tests of the process; this drops a document an earlier one may
    // have left open.
    relva::print::Printer().KillDoc();
  }
  // Prints the result; the boxes shown on the way are kept.
  bool Imprimir(f::ScriptedResponder& cajas) {
    (void)cajas;
    // Success is judged by a file in the PDF folder, which starts empty for each test. A second
    // call in the same test would therefore return true whatever it did.
    v->cmd_Click(1);
    return Archivos(e.pdf) > 0;
  }
};

}  // namespace

TEST_F(Impresion, TheListingHasItsHeaderItsRowsWholeAndItsTotals) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  Buscar();
  f::ScriptedResponder cajas;
  ASSERT_TRUE(Imprimir(cajas)) << prueba::Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  ASSERT_EQ(prueba::PaginasPdf(relva::print::LastPdfPath()), 1);
  const std::vector<std::string> l = Lineas(prueba::TextoPdf(relva::print::LastPdfPath()));
  ASSERT_FALSE(l.empty());
  // The titles come from the definitions database, so the test follows their wording. Date and
  // time change with each run, so only their labels are checked.
  const std::string modelo = e.Mensaje("PAN", 62, "C");
  const std::string titulo = e.Mensaje("PAN", 50, "C") + " " + prueba::kNifElegidos + " IRIGOIEN KOOP ELKARTEA";
  EXPECT_TRUE(Contiene(l, modelo + " Fecha "));
  EXPECT_TRUE(Contiene(l, titulo + " Hora "));
  EXPECT_TRUE(Contiene(l, "Página 1/1"));
  EXPECT_TRUE(Contiene(l, "NIF Apellidos y nombre Provincia Repr. Modalidad Ejerc. Base % Retenciones"));
  // Every row, its amounts whole and with their signs.
  EXPECT_TRUE(Contiene(l, "56789012B PEÑA ZUBIA IKER BARCELONA SI DINERARIA 2005 -12.345.678.901,23 0,00 0,00"));
  EXPECT_TRUE(Contiene(l, "45678901G GARCÍA NÚÑEZ MIREN OLDANEA NO EN ESPECIE 2004 99.999.999.999,99 19,00 "
                          "18.999.999.999,99"));
  EXPECT_TRUE(Contiene(l, "34567890V ÁLVAREZ ÍÑIGUEZ LUIS ALAVA NO EN ESPECIE 2005 -250,00 15,00 0,00"));
  // Province and modality are empty here and vanish when blanks are collapsed: NO is the
  // represented column and 0 the missing year.
  EXPECT_TRUE(Contiene(l, "78901234K NULO SIN IMPORTES NO 0 0,00 0,00 0,00"));
  // The closing block: the count and one line per total.
  EXPECT_TRUE(Contiene(l, e.Mensaje("LIS", 2, "C") + " 8"));
  EXPECT_TRUE(Contiene(l, "Total Base : 87.654.324.149,76"));
  EXPECT_TRUE(Contiene(l, "Total Retenciones: 19.000.000.460,05"));
  // The rules run the width of the line: 152 characters on this screen's landscape page.
  std::size_t altas = 0, bajas = 0;
  for (const std::string& x : l) {
    // Counted on the raw line: any line holding this character must be a full rule.
    std::size_t n = Veces(x, "¯");
    if (n) {
      EXPECT_EQ(n, 152u) << x;
      ++altas;
    }
    // The threshold leaves out lines with a few underscores in their text; a rule cut below 100
    // would show in the count of bajas.
    if (Veces(x, "_") >= 100) {
      EXPECT_EQ(Veces(x, "_"), 152u) << x;
      ++bajas;
    }
  }
  EXPECT_EQ(altas, 3u);  // two in the header, one before the totals
  EXPECT_EQ(bajas, 2u);  // one in the header, the final rule
}

TEST_F(Impresion, InBasqueTheLabelsAndTotalsAreBasque) {
  Abrir("E");
  Declarante(prueba::kNifElegidos);
  // Leaves one recipient, since MUNOZ does not match, so the totals are that row's own 1.500,00
  // and 225,00.
  v->txt[1]->setText("MUÑOZ");
  Buscar();
  f::ScriptedResponder cajas;
  ASSERT_TRUE(Imprimir(cajas)) << prueba::Cajas(cajas);
  const std::vector<std::string> l = Lineas(prueba::TextoPdf(relva::print::LastPdfPath()));
  EXPECT_TRUE(Contiene(l, " Data "));
  EXPECT_TRUE(Contiene(l, " Ordua "));
  EXPECT_TRUE(Contiene(l, "Orrialdea 1/1"));
  EXPECT_TRUE(Contiene(l, "IFZ Abizenak eta izena Probintzia Ordez. Modalit. Ekitald. Oinarria % Atxikipenak"));
  EXPECT_TRUE(Contiene(l, "Oinarria guztira : 1.500,00"));
  EXPECT_TRUE(Contiene(l, "Atxikipenak guztira: 225,00"));
}

TEST_F(Impresion, APageHoldsItsLinesAndTheLastFullPageTakesTheTotals) {
  // The page's capacity by the rules of the listing: the page height in lines of the font, less 22.
  relva::print::PrinterObject& p = relva::print::Printer();
  // Orientation and font are set before measuring, because the page height and the line height
  // depend on them.
  p.setOrientation(relva::print::vbPRORLandscape);
  p.setFontName("Courier New");
  p.setFontSize(9);
  const int L = static_cast<int>(std::nearbyint(p.ScaleHeight() / p.TextHeight("W"))) - 22;
  // Guards the row count below: with L at zero or less the recursive SELECT would still give one
  // row.
  ASSERT_GT(L, 10);
  // Done before the window opens, so that its list of declarants can include the new one. The
  // numbers from 200001 on stay clear of those already in the table.
  e.Sql(e.Escritura(),
        {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('44444444A', 'DOS PAGINAS SL')",
         "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('44444444A', 2005)",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(2 * L) +
             ") INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, BASERET) "
             "SELECT '44444444A', '12345678Z', 200000 + i, i FROM n"});
  Abrir();
  Declarante("44444444A");
  Buscar();
  ASSERT_EQ(Lista().Count(), 2 * L);
  f::ScriptedResponder cajas;
  ASSERT_TRUE(Imprimir(cajas)) << prueba::Cajas(cajas);
  // Exactly 2 * L rows fill both pages, so a count of 2 shows that the totals did not need a
  // third.
  EXPECT_EQ(prueba::PaginasPdf(relva::print::LastPdfPath()), 2);
  const std::vector<std::string> l = Lineas(prueba::TextoPdf(relva::print::LastPdfPath()));
  EXPECT_TRUE(Contiene(l, "Página 1/2"));
  EXPECT_TRUE(Contiene(l, "Página 2/2"));
}

TEST_F(Impresion, AnAmountThatWouldNotFitWholeOrALineWiderThanThePageIsNotPrinted) {
  struct Caso {
    const char* nombre;
    const char* sql;
  };
  const Caso casos[] = {
      // The widest amount takes 18 characters.
      {"amount", "UPDATE CONSULTA_CAMPOS_SALIDA SET ANCHURA_IMP = 17 WHERE NOMBRE_BD = 'BASERET'"},
      // 160 characters: more than the 152 of the screen's print settings.
      {"line", "UPDATE CONSULTA_CAMPOS_SALIDA SET ANCHURA_IMP = 58 WHERE NOMBRE_BD = 'NOMBRE_PERCEPTOR'"},
  };
  for (const Caso& c : casos) {
    prueba::Entorno otro;
    otro.Sql(otro.Lectura(), {c.sql});
    // The constructor loaded the managers before the update, so they are loaded again to see the
    // new width.
    otro.CargarGestores();
    relva::F_CONSULTA_PER w;
    w.strBDLectura = otro.Lectura();
    w.strBDEscritura = otro.Escritura();
    w.Show(f::vbModeless);
    w.Cbo[0]->setListIndex(1);  // 22222222J
    {
      // The search has a responder of its own scope, so its boxes are not counted with those of
      // the printing.
      f::ScriptedResponder cajas;
      w.cmd_Click(0);
    }
    EXPECT_TRUE(w.objConsultas().booExcesoAnchura()) << c.nombre;
    // The box offers OK and Cancel; even when answered with OK, no file is written.
    f::ScriptedResponder cajas({f::vbOK});
    w.cmd_Click(1);
    ASSERT_EQ(cajas.calls().size(), 1u) << c.nombre;
    EXPECT_EQ(cajas.calls()[0].prompt,
              "Se ha sobrepasado el máximo de anchura de impresión. Debe redefinir el ancho de las columnas de salida "
              "impresa.");
    EXPECT_EQ(cajas.calls()[0].buttons, f::vbOKCancel | f::vbExclamation);
    EXPECT_EQ(cajas.calls()[0].title, w.Caption());
    // The print folder is that of otro, the Entorno built last, not the fixture's.
    EXPECT_EQ(Archivos(otro.pdf), 0) << c.nombre;
    w.Unload();
  }
}

TEST_F(Impresion, APrinterThatFailsLeavesNoListingAndSaysWhy) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  Buscar();
  // No printer at all.
  setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // With the PDF printer off, this part runs only on a machine that has no other printer.
  if (relva::print::Printers().empty()) {
    f::ScriptedResponder cajas;
    // Called directly rather than through the button, because its return value is part of the
    // check.
    EXPECT_FALSE(v->objConsultas().booImprimirListView(*v, Lista()));
    ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, "Imprimir Cabeceras de Página");
    EXPECT_EQ(cajas.calls()[0].prompt, relva::print::Printer().LastError());
  }
  // Entorno does not reset this variable, so the printer is put back here, and chosen again for
  // the second failure.
  setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
  // A folder the listing cannot be written to.
  setenv("RELVA_PRINT_DIR", "/dev/null/no", 1);
  // /dev/null is not a directory, so nothing can be created beneath it, whatever the user's
  // rights.
  f::ScriptedResponder cajas;
  EXPECT_FALSE(v->objConsultas().booImprimirListView(*v, Lista()));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  // The failure may surface while the page header is printed or later in the listing, and each
  // reports under its own title.
  EXPECT_TRUE(cajas.calls()[0].title == "booImprimirListView" || cajas.calls()[0].title == "Imprimir Cabeceras de Página")
      << cajas.calls()[0].title;
  EXPECT_FALSE(cajas.calls()[0].prompt.empty());
  // A failed listing must not leave its document open, or the next one would start inside it.
  EXPECT_FALSE(relva::print::Printer().Printing());
  EXPECT_EQ(Archivos(e.pdf), 0);
}
