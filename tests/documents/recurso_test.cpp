// The appeal for reconsideration through its windows, in both languages: the five steps, its
// two printed pages with the counts of additional sheets, the sheets themselves, two copies, and
// the rules of its identification and suspension dialogs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "documentos.h"
#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_lista.h"
#include "dovanic/f_personas.h"
#include "dovanic/f_recurso.h"
#include "dovanic/f_sol_suspension.h"
#include "kelt_screens/cls_controlador_grid.h"
#include "pdf.h"
#include "relva/print/printer.h"
#include "window_support.h"

using namespace dovanic;
using prueba::Modal;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
namespace t = relva::test;

namespace {

bool Contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

// The parameter is the language, "C" or "E", so each test of this fixture runs twice. A test
// queues the handler of a dialog before the press that opens it, and handlers nest: the one of
// F_RECURSO queues those of the dialogs it opens. The members last for the whole test, so a second
// session of the form finds what the first one stored.
class Recurso : public testing::TestWithParam<std::string> {
 protected:
  // Declared first, so it is built before the scripted dialogs and message boxes and destroyed
  // after them.
  prueba::Entorno e{false};
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;

  bool Eus() const { return GetParam() == "E"; }
  // Keeps the captures of the two languages apart, as in "recurso-es" and "recurso-eu".
  std::string Sufijo() const { return Eus() ? "-eu" : "-es"; }

  // Builds a new clsRecurso on each call, so nothing typed in an earlier session survives in the
  // object; a second session has to load it through the list. The default organo is the text
  // PrimerosPasos expects in the identification dialog, so a caller that passes another one cannot
  // use that helper as it stands.
  void Mostrar(const std::function<void(F_RECURSO&)>& accion, const std::string& organo = "SERVICIO DE RECAUDACION") {
    clsRecurso d;
    prueba::Declarante(d);
    d.colConceptos.Add(prueba::ConceptoDelPrograma(GetParam()));
    d.strOrgano = organo;
    // Only queued here: MostrarRecurso shows the form, and accion runs then. In the other order
    // the form would open without its handler.
    Modal<F_RECURSO>(dialogos, accion);
    d.MostrarRecurso(Eus() ? "EUS" : "CAS", "180", false);
  }

  // The states come in button order, so one comparison covers the whole row. Before the first step
  // only cmd[0], cmd[6] and cmd[7] are enabled.
  std::vector<bool> Habilitados(F_RECURSO& f) {
    std::vector<bool> v;
    for (auto* c : f.cmd) v.push_back(c->Enabled());
    return v;
  }

  // The first two steps of a new appeal: the appellant with a bank account, the appealed act.
  void PrimerosPasos(F_RECURSO& f, const std::string& capturas = {}) {
    // 92 are the check digits that go with 2085, 0103 and 0300731702, so the account passes the
    // bank rule and no message box appears.
    Modal<F_PERSONAS>(dialogos, [](F_PERSONAS& p) {
      p.txt[0]->setText("2085");
      p.txt[1]->setText("0103");
      p.txt[2]->setText("92");
      p.txt[3]->setText("0300731702");
      p.cmd[0]->Press();
    });
    f.cmd[0]->Press();
    Modal<F_IDENTIFICACION>(dialogos, [this, capturas](F_IDENTIFICACION& i) {
      EXPECT_EQ(i.txt[0]->Text(), "SERVICIO DE RECAUDACION");
      EXPECT_FALSE(i.txt[0]->Enabled());
      // This box is stored as PROV_APREMIO = S and printed as an X at 382, 6625. One mark is what
      // the rule on the appealed act asks for.
      i.chk[1]->setValue(1);
      i.txt[1]->setText("L-2006-0077");
      // Typed with a decimal comma, stored as 1234.56 and printed as 1.234,56.
      i.txt[4]->setText("1234,56");
      if (!capturas.empty()) t::Screenshot(i, "identificacion" + capturas);
      i.cmd[0]->Press();
    });
    f.cmd[1]->Press();
  }
};

TEST_P(Recurso, IsWrittenInFiveStepsAndPrintsTwoPagesCountingTheSheetsItPrints) {
  // 15 allegation lines: 14 on the first page, 1 on one sheet. 16 + 131 documentation lines: the
  // rest of 131 lines takes 3 sheets of 65.
  const std::string alegaciones = prueba::Lineas("Alegación", 15), documentacion = prueba::Lineas("Documento", 147);
  Mostrar([&](F_RECURSO& f) {
    EXPECT_EQ(f.Caption(), Eus() ? "Berraztertzeko errekurtsoa" : "Recurso de Reposición");
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, false, false, false, false, false, true, true}));
    t::Screenshot(f, "recurso" + Sufijo());
    // A cancelled persons dialog changes nothing.
    Modal<F_PERSONAS>(dialogos, [](F_PERSONAS& p) { p.cmd[1]->Press(); });
    f.cmd[0]->Press();
    EXPECT_EQ(Habilitados(f), (std::vector<bool>{true, false, false, false, false, false, true, true}));
    EXPECT_TRUE(f.booAlta);

    PrimerosPasos(f, Sufijo());
    // With both dialogs accepted the appeal no longer counts as new, and the five buttons that
    // were disabled, cmd[1] to cmd[5], are enabled.
    EXPECT_FALSE(f.booAlta);
    EXPECT_EQ(Habilitados(f), (std::vector<bool>(8, true)));
    prueba::TextoLibre(dialogos, alegaciones);
    f.cmd[2]->Press();
    prueba::TextoLibre(dialogos, documentacion);
    f.cmd[3]->Press();
    Modal<F_SOL_SUSPENSION>(dialogos, [this](F_SOL_SUSPENSION& s) {
      EXPECT_EQ(s.Caption(), Eus() ? "Etetea eskatzea" : "Solicitud de Suspensión");
      // Stored as AVAL = S. A marked guarantee needs an amount above zero, so without the 1500 the
      // rule would raise a message box and the check on cajas after the session would fail.
      s.chk[1]->setValue(1);
      s.txt[0]->setText("1500");
      t::Screenshot(s, "suspension" + Sufijo());
      s.cmd[0]->Press();
    });
    f.cmd[4]->Press();
    // The date is typed as bare digits in the language's own order: 20060315 prints as 2006/03/15
    // and 15032006 as 15/03/2006. The place is typed in small letters and printed in capitals.
    prueba::Opciones(dialogos, "vitoria-gasteiz", Eus() ? "20060315" : "15032006");
    f.cmd[5]->Press();
    f.cmd[6]->Press();
  });
  // A failing rule reports through a message box, so an empty list means that the session raised
  // no error and asked no question.
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  EXPECT_EQ(e.Filas("SELECT SECUENCIA, NIF_RECURRENTE, ENTIDAD, SUCURSAL, DIGITOS_CONTROL, CUENTA, ORGANO, LIQ_ING_DEV, "
                    "PROV_APREMIO, OTROS, NUM_LIQUIDACION, EJERCICIO, PERIODO, IMPORTE, AVAL, DEPOSITO, "
                    "IMPORTE_GARANTIA FROM RECURSO"),
            "1|12345678Z|2085|0103|92|0300731702|SERVICIO DE RECAUDACION|N|S|N|L-2006-0077|2005|10|1234.56|S|N|1500")
      << "the marks are stored as S and N, never as printed";
  EXPECT_EQ(e.Filas("SELECT ALEGACIONES FROM RECURSO"), alegaciones);
  EXPECT_EQ(e.Filas("SELECT CONCEPTO FROM RECURSO"), prueba::ConceptoDelPrograma(GetParam()));

  const auto pdfs = e.Pdfs();
  // Fatal on failure, because the indexes below need three files. The position tells them apart: 0
  // is the form, 1 the allegations, 2 the documentation.
  ASSERT_EQ(pdfs.size(), 3u) << "the two pages, the allegations' sheet, the documentation's sheets";
  prueba::Muestra(pdfs[0], "recurso" + Sufijo());
  ASSERT_EQ(prueba_pdf::Paginas(pdfs[0]), 2) << "one print job of two pages";
  EXPECT_EQ(prueba_pdf::Paginas(pdfs[1]), 1);
  EXPECT_EQ(prueba_pdf::Paginas(pdfs[2]), 3);
  const auto paginas = prueba::PaginasPdf(pdfs[0]);
  // First page: the appellant, the account, the act; 14 allegation lines.
  EXPECT_TRUE(Contiene(paginas[0], "12345678Z ARANA ETXEBERRIA JON")) << paginas[0];
  EXPECT_TRUE(Contiene(paginas[0], "2085 0103 92 0300731702")) << paginas[0];
  EXPECT_TRUE(Contiene(paginas[0], "L-2006-0077"));
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 300, 8005, 74), prueba::ConceptoDelPrograma(GetParam()));
  EXPECT_TRUE(Contiene(paginas[0], "1.234,56"));
  for (int i = 1; i <= 15; ++i)
    EXPECT_EQ(Contiene(paginas[0], prueba::Linea("Alegación", i)), i <= 14) << "allegation line " << i;
  // The kind of act marked with an X, and no other.
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 382, 6625, 1), "X");
  for (auto [x, y] : std::vector<std::pair<long, long>>{{382, 6245}, {382, 7005}, {4082, 6245}, {7782, 6245}})
    EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, x, y, 1), "") << x << "," << y;
  // The counts of additional sheets are the sheets printed.
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 10540, 12285, 4), "1");
  // The second page gives the documentation's count in two places. Both hold 3 and not 4: the
  // allegations' sheet is not added in.
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 2, 10540, 5590, 4), "3");
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 2, 10736, 10475, 4), "3");
  // Second page: 16 documentation lines, the guarantee, the place and date.
  for (int i : {1, 16, 17})
    EXPECT_EQ(Contiene(paginas[1], prueba::Linea("Documento", i)), i <= 16) << "documentation line " << i;
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 2, 382, 7055, 1), "X");
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 2, 382, 6665, 1), "");
  EXPECT_TRUE(Contiene(paginas[1], "1.500,00"));
  EXPECT_TRUE(Contiene(paginas[1], std::string("VITORIA-GASTEIZ ") + (Eus() ? "2006/03/15" : "15/03/2006")));

  const std::string titulo = Eus() ? "Berraztertzeko errekurtsoa" : "Recurso de Reposición";
  const auto hojaAleg = prueba::PaginasPdf(pdfs[1]);
  EXPECT_TRUE(Contiene(hojaAleg[0], titulo + "\n"));
  EXPECT_TRUE(Contiene(hojaAleg[0], Eus() ? "Alegazioak: orri gehigarriak" : "Alegaciones: hojas adicionales"));
  EXPECT_TRUE(Contiene(hojaAleg[0], std::string(Eus() ? "IFZ: " : "NIF: ") + "12345678Z - ARANA ETXEBERRIA JON"));
  EXPECT_TRUE(Contiene(hojaAleg[0], prueba::Linea("Alegación", 15)));
  const auto hojasDoc = prueba::PaginasPdf(pdfs[2]);
  ASSERT_EQ(hojasDoc.size(), 3u);
  EXPECT_TRUE(Contiene(hojasDoc[0], Eus() ? "Agiria: orri gehigarriak" : "Documentación: hojas adicionales"));
  EXPECT_TRUE(Contiene(hojasDoc[0], prueba::Linea("Documento", 17)));
  EXPECT_TRUE(Contiene(hojasDoc[2], prueba::Linea("Documento", 147)));
  EXPECT_TRUE(Contiene(hojasDoc[2], "Pág. 3 / 3"));
  prueba::Muestra(pdfs[2], "recurso-documentacion" + Sufijo());

  // Reopened, printed again in two copies: each copy's pages, then its sheets, in that order.
  for (const auto& p : pdfs) std::filesystem::remove(p);
  Mostrar([&](F_RECURSO& f) {
    Modal<F_LISTA>(dialogos, [&](F_LISTA& l) {
      ASSERT_EQ(l.Controlador().lngFilas(), 1);
      l.cmd[2]->Press();
    });
    // Opens the list queued above, whose cmd[2] loads the one stored appeal. The eight buttons are
    // then enabled without going through the steps again.
    f.cmd[7]->Press();
    EXPECT_EQ(Habilitados(f), (std::vector<bool>(8, true)));
    prueba::Opciones(dialogos, "bilbao", Eus() ? "20060316" : "16032006", 2);
    f.cmd[5]->Press();
  });
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  // The three files of the first session were removed above; left in place they would make this
  // nine and shift the indexes below.
  const auto copias = e.Pdfs();
  ASSERT_EQ(copias.size(), 6u);
  // Copy c starts at index 3 * c: files 0 to 2 are the first copy, 3 to 5 the second. Printing
  // both forms before the sheets would break the page counts 2, 1, 3.
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(prueba_pdf::Paginas(copias[3 * c]), 2);
    EXPECT_EQ(prueba_pdf::Paginas(copias[3 * c + 1]), 1);
    EXPECT_EQ(prueba_pdf::Paginas(copias[3 * c + 2]), 3);
    const auto p = prueba::PaginasPdf(copias[3 * c]);
    EXPECT_EQ(prueba::TextoCampo(copias[3 * c], 1, 300, 8005, 74), prueba::ConceptoDelPrograma(GetParam()))
        << "as loaded again";
    EXPECT_TRUE(Contiene(p[1], std::string("BILBAO ") + (Eus() ? "2006/03/16" : "16/03/2006")));
    // A counter carried over from the first copy would print 2 on the second.
    EXPECT_EQ(prueba::TextoCampo(copias[3 * c], 1, 10540, 12285, 4), "1") << "each copy its own count";
  }
}

INSTANTIATE_TEST_SUITE_P(Documentos, Recurso, testing::Values("C", "E"),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param == "E" ? "Eus" : "Cas"; });

}  // namespace

namespace {

TEST(RecursoSinTextos, PrintsBothPagesAloneWithoutSheetsOrCounts) {
  prueba::Entorno e(false);
  ScriptedDialogs dialogos;
  // One answer, for the question about blank texts. Yes lets the validation pass, so the printing
  // goes on.
  ScriptedResponder cajas({relva::forms::vbYes});
  // The allegations are three spaces and no documentation is given, so both texts count as blank.
  // One kind of act, SANCION, is marked, as its rule demands, and no guarantee is, so the zero
  // amount is accepted.
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, COD_POSTAL, MUNICIPIO, PROVINCIA) VALUES "
         "('12345678Z', 'ARANA ETXEBERRIA JON', 'CL MAYOR', 1001, 'VITORIA-GASTEIZ', 'ALAVA')",
         "INSERT INTO RECURSO (SECUENCIA, NIF_RECURRENTE, ORGANO, LIQ_ING_DEV, PROV_APREMIO, EMBARGOS, VALORACION, "
         "COMPENSACION, SANCION, OTROS, NUM_LIQUIDACION, CONCEPTO, EJERCICIO, PERIODO, ALEGACIONES, DEPOSITO, AVAL, "
         "FIANZA, SEGURO, IMPORTE_GARANTIA) VALUES (1, '12345678Z', 'SERVICIO DE RECAUDACION', 'N', 'N', 'N', 'N', "
         "'N', 'S', 'N', 'L-1', 'MODELO 180', 2005, '10', '   ', 'N', 'N', 'N', 'N', 0)"});
  // Nothing is set in d before the form opens; the appeal to print is the one picked in the list.
  clsRecurso d;
  Modal<F_RECURSO>(dialogos, [&](F_RECURSO& f) {
    Modal<F_LISTA>(dialogos, [](F_LISTA& l) { l.cmd[2]->Press(); });
    f.cmd[7]->Press();
    prueba::Opciones(dialogos, "bilbao", "15032006");
    f.cmd[5]->Press();
  });
  d.MostrarRecurso("CAS", "180", false);
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Recurso de Reposición");
  const auto pdfs = e.Pdfs();
  ASSERT_EQ(pdfs.size(), 1u) << "no additional sheet";
  ASSERT_EQ(prueba_pdf::Paginas(pdfs[0]), 2);
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 382, 7005, 1), "") << "seizures not marked";
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 4082, 7005, 1), "X") << "the penalty";
  // Without sheets the three counts stay blank: no "0" is printed.
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 1, 10540, 12285, 4), "");
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 2, 10540, 5590, 4), "");
  EXPECT_EQ(prueba::TextoCampo(pdfs[0], 2, 10736, 10475, 4), "");
}

}  // namespace
