// The printed listing, read back from the PDF by pdftotext.

#include "comun.h"

#include <cstdlib>

#include "relva_lista/impresion_lista.h"

namespace {

using namespace prueba_lista;
using relva::impresion::Alineacion;
using relva::impresion::strAjustar;

TEST(Ajustar, FitsATextToItsWidthOnEitherSide) {
  EXPECT_EQ(strAjustar("  ab ", 5, Alineacion::Derecha), "   ab");
  EXPECT_EQ(strAjustar("ab", 5, Alineacion::Izquierda), "ab   ");
  // Three blanks are left over here: one goes before the text and two after it, so an odd blank
  // falls on the right.
  EXPECT_EQ(strAjustar("ab", 5, Alineacion::Centro), " ab  ");
  EXPECT_EQ(strAjustar("abc de", 4, Alineacion::Izquierda), "abc ") << "cut, trimmed, padded again";
  // ñ takes two bytes in UTF-8, so a cut after three bytes would split it; a cut after three
  // characters keeps it whole.
  EXPECT_EQ(strAjustar("Peña", 3, Alineacion::Derecha), "Peñ") << "widths count characters";
  EXPECT_EQ(strAjustar("", 0, Alineacion::Derecha), "");
  EXPECT_EQ(relva::impresion::AlineacionColumna(7), Alineacion::Derecha);
  EXPECT_EQ(relva::impresion::AlineacionColumna(4), Alineacion::Centro);
  EXPECT_EQ(relva::impresion::AlineacionColumna(1), Alineacion::Izquierda);
  EXPECT_EQ(relva::impresion::AlineacionColumna(9), Alineacion::Izquierda);
}

// Prints from a table of 100 records into the folder of b and reads the PDF back. The print
// directory and the application title are state of the whole process, so SetUp sets them again
// before each test.
class Impresion : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("RELVA_PRINT_DIR", b.carpeta.Ruta().c_str(), 1);
    ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
    relva::forms::SetAppTitle("Relva 2005");
  }
  void TearDown() override { relva::forms::SetAppTitle(""); }

  // A listing of the first n records of PRUEBA, with the window's print settings.
  std::unique_ptr<ModeloLista> Lista(long n) {
    auto m = Modelo(b, 10);
    if (n < 100) m->strSQLWhere("ID <= ?", {n});
    m->CargarDatos();
    m->RelojImpresion = [] { return *relva::sys::Date::Make(2006, 3, 5, 9, 7, 5); };
    // The handler keeps a raw pointer to the model that holds it, since the unique_ptr itself goes
    // to the caller. It also writes to the fixture, so the model must not print once the fixture
    // is gone.
    m->BeforePrint = [this, m = m.get()] {
      ++antes;
      m->strTituloImpresion = "Relación de declarantes";
      m->strSubTituloImpresion = "Ejercicio 2005";
      m->strTituloModelo = "180";
      m->intTamañoFuenteImpresion = 9;
      m->TipoImpresion = 1;
      m->colTotalesImpresion = std::make_shared<relva::ListaTextos>();
      // The name has blanks around it and is in lower case, and must still match the IMPORTE
      // column: for three records the total is 1.234,50 + 2.469,00 + 3.703,50 = 7.407,00.
      m->colTotalesImpresion->Add(" importe ");
    };
    return m;
  }
  // Joins the pages of the last PDF into one run of lines, so an index counts from the top of the
  // first page. Call it after printing, because the path is looked up at the call.
  std::vector<std::string> Lineas() {
    std::vector<std::string> todas;
    for (auto& p : PaginasPorColumnas(relva::print::LastPdfPath(), b.carpeta.Ruta()))
      todas.insert(todas.end(), p.begin(), p.end());
    return todas;
  }

  Bases b{100};
  Cajas cajas;
  int antes = 0;
};

TEST_F(Impresion, TitleBlockHeaderNumberedLinesAndTotals) {
  auto m = Lista(3);
  m->cmdImprimirLista_Click();
  EXPECT_EQ(antes, 1);
  ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
  std::string pdf = relva::print::LastPdfPath();
  EXPECT_NE(pdf.find("Relación de declarantes"), std::string::npos) << "the job is named after the title: " << pdf;
  EXPECT_EQ(relva::forms::AppTitle(), "Relva 2005") << "the application's title is given back";

  // The listing is 56 characters wide. Date, time and model take 18 each, so they start after 38;
  // the title starts after 10, and its 23 characters plus 5 blanks reach the same 38. The total
  // ends in column 30, under the amounts.
  const std::string sep(56, '-');
  std::vector<std::string> esperadas = {
      sep,
      std::string(38, ' ') + "Fecha : 05/03/2006",
      // The time, shorter than the date, is right-aligned in the date's width; the title overwrites
      // the blank start of the time line.
      std::string(10, ' ') + "RELACIÓN DE DECLARANTES" + std::string(5, ' ') + "Hora  :   09:07:05",
      std::string(38, ' ') + "Modelo:        180",
      std::string(10, ' ') + "EJERCICIO 2005",
      "",
      sep,
      "      Núm. Nombre      Importe Porc.   Fecha    Ent",
      sep,
      "",
      "   1.    1 R001       1.234,50 12,50 01/01/2005 7",
      "   2.    2 R002       2.469,00 12,50 02/01/2005 7",
      "   3.    3 R003       3.703,50 12,50 03/01/2005 7",
      "",
      sep,
      std::string(22, ' ') + "7.407,00",
      sep,
  };
  EXPECT_EQ(Lineas(), esperadas);
}

TEST_F(Impresion, AmountsAndTotalsArePrintedWhole) {
  ASSERT_TRUE(b.datos.execute("UPDATE T SET IMPORTE = 123456.7 WHERE ID = 1"));
  ASSERT_TRUE(b.datos.execute("UPDATE T SET IMPORTE = 99999999.995 WHERE ID = 2"));
  auto m = Lista(2);
  m->cmdImprimirLista_Click();
  auto l = Lineas();
  ASSERT_GE(l.size(), 14u);
  // Ten lines come before the first record: six of title block, then separator, header, separator
  // and a blank, so record n is at index 9 + n. The amount column has grown from 8 to 14
  // characters to hold 100.000.000,00.
  EXPECT_EQ(l[10], "   1.    1 R001           123.456,70 12,50 01/01/2005 7");
  EXPECT_EQ(l[11], "   2.    2 R002       100.000.000,00 12,50 02/01/2005 7") << "each value rounded to cents";
  EXPECT_EQ(l[14], std::string(22, ' ') + "100.123.456,70");
}

TEST_F(Impresion, WithoutATitleThereIsNoTitleBlockAndHiddenColumnsAreLeftOut) {
  auto m = Lista(2);
  m->ColWidth(2, 0);
  m->ColWidth(6, 0);
  // Replaces the handler that Lista installed, so no totals are set and the listing ends with the
  // last record.
  m->BeforePrint = [m = m.get()] {
    m->strTituloImpresion = "";
    m->strSubTituloImpresion = "";
    m->TipoImpresion = 0;
  };
  m->cmdImprimirLista_Click();
  std::string pdf = relva::print::LastPdfPath();
  EXPECT_NE(pdf.find("Relva 2005"), std::string::npos) << pdf;
  auto l = Lineas();
  const std::string sep(41, '-');
  EXPECT_EQ(l, (std::vector<std::string>{sep, "      Núm.  Importe Porc.   Fecha", sep, "", "   1.    1 1.234,50 12,50 01/01/2005",
                                         "   2.    2 2.469,00 12,50 02/01/2005"}));
  // Landscape: the page is wider than high.
  std::string cmd = "pdfinfo '" + pdf + "' > '" + b.carpeta.Fichero("info.txt") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string info = Leer(b.carpeta.Fichero("info.txt"));
  double w = 0, h = 0;
  auto p = info.find("Page size:");
  ASSERT_NE(p, std::string::npos);
  // w and h stay 0 if the line does not parse, and the comparison below then fails.
  std::sscanf(info.c_str() + p, "Page size: %lf x %lf", &w, &h);
  EXPECT_GT(w, h) << info;
}

TEST_F(Impresion, MoreThanFiveHundredRecordsAskFirst) {
  Bases grande(501);
  auto m = Modelo(grande, 10);
  m->CargarDatos();
  // The last path may come from an earlier test in the same process, so it is compared before and
  // after rather than expected to be empty.
  std::string antes_pdf = relva::print::LastPdfPath();
  cajas.push(relva::forms::vbNo);
  m->cmdImprimirLista_Click();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Va a imprimir todos los registros. ¿Está Vd. seguro?");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbYesNo);
  EXPECT_EQ(cajas.calls()[0].title, "Relva 2005");
  EXPECT_EQ(relva::print::LastPdfPath(), antes_pdf) << "No prints nothing";
  // Exactly 500: no question.
  ASSERT_TRUE(grande.datos.execute("DELETE FROM T WHERE ID = 501"));
  m->CargarDatos();
  cajas.clear();
  m->cmdImprimirLista_Click();
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
  EXPECT_NE(relva::print::LastPdfPath(), antes_pdf);
}

TEST_F(Impresion, BasqueTitleBlockLabels) {
  auto m = Lista(1);
  m->Idioma("E");
  m->cmdImprimirLista_Click();
  auto l = Lineas();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(relva::sys::Trim(l[1]), "Data  : 05/03/2006");
  EXPECT_NE(l[2].find("Ordua :   09:07:05"), std::string::npos);
  EXPECT_EQ(relva::sys::Trim(l[3]), "Eredua:        180");
}

}  // namespace

namespace {

TEST_F(Impresion, LineNumbersWidenPastNineThousandNineHundredAndNinetyNine) {
  Bases grande(10000);
  auto m = Modelo(grande, 10);
  m->CargarDatos();
  m->ColWidth(3, 0);
  m->ColWidth(4, 0);
  m->ColWidth(5, 0);
  m->ColWidth(6, 0);
  cajas.push(relva::forms::vbYes);
  m->cmdImprimirLista_Click();
  ASSERT_EQ(cajas.calls().size(), 1u);
  auto paginas = PaginasPorColumnas(relva::print::LastPdfPath(), b.carpeta.Ruta());
  ASSERT_GT(paginas.size(), 100u);
  EXPECT_EQ(paginas[0][1], "        Núm. Nombre") << "the header makes room for five digits, and so does the column";
  EXPECT_EQ(paginas[0][4], "    1.     1 R001");
  EXPECT_EQ(paginas.back().back(), "10000. 10000 R10000");
  std::size_t lineas = 0;
  for (auto& p : paginas) lineas += p.size();
  // The four extra lines are separator, header, separator and blank, on the first page only. With
  // over 100 pages, a header repeated on each would push the sum past 10004, just as a dropped
  // line would lower it.
  EXPECT_EQ(lineas, 10000u + 4u) << "no line lost between pages";
}

}  // namespace
