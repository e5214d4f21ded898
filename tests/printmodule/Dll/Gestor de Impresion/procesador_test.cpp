// The layout engine: loading a layout file, fitting values, and what it prints, read back from
// the PDF printer's files with poppler's tools.
#include "kestro_layout/cls_procesador_impresion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pdf_lectura.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/textfile.h"

using namespace kestro_layout;
using relva::forms::ScriptedResponder;

namespace {

std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

MAC Datos(std::initializer_list<std::pair<int, std::string>> valores) {
  MAC m;
  for (const auto& [k, v] : valores) m.Add(v, "K_" + std::to_string(k));
  return m;
}

class Motor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setenv("RELVA_PRINT_DIR", dir_.path().toUtf8().constData(), 1);
    setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    relva::print::Printer().KillDoc();
    ASSERT_TRUE(relva::print::SetCurrentPrinter("PDF"));
    Escribir("FONDO.SVG",
             "<svg xmlns='http://www.w3.org/2000/svg' width='571pt' height='818pt' viewBox='0 0 11420 16360'>"
             "<rect x='100' y='100' width='11000' height='400' fill='none' stroke='black' stroke-width='10'/>"
             "<text x='200' y='400' font-family='Liberation Sans' font-size='200'>CABECERA</text></svg>");
  }
  void TearDown() override { relva::print::Printer().KillDoc(); }

  std::string Ruta(const std::string& n) const { return dir_.filePath(QString::fromStdString(n)).toStdString(); }
  // Definition files are Windows-1252.
  void Escribir(const std::string& nombre, const std::string& texto) {
    std::ofstream(Ruta(nombre), std::ios::binary) << relva::sys::Encode(texto, relva::sys::CodePage::Windows1252).text;
  }
  // Loads a layout given in lines; the backgrounds are in the test's folder.
  bool Cargar(ClsProcesadorImpresion& m, const std::string& lineas) {
    Escribir("DEF.TXT", lineas);
    m.strRutaArchivo(dir_.path().toStdString());
    return m.booCargar(Ruta("DEF.TXT"));
  }
  // Ends the job; the PDF it wrote, or "" when none.
  std::string Terminar(ClsProcesadorImpresion& m) {
    const std::string antes = relva::print::LastPdfPath();
    m.FinalizarDocumento();
    return relva::print::LastPdfPath() == antes ? std::string() : relva::print::LastPdfPath();
  }

  QTemporaryDir dir_;
};

// A page of three fields: a vital text, an amount and a picture, and a not-vital one.
const char* kDiseno =
    "Cabecera de diseño@no es una línea de página\r\n"
    "p@pag1@Página de prueba@fondo.svg@n@etq@extra@mas\r\n"
    "c@PAG1@1000@2000@x@1@t1@x@t@i@s@obj@nombre@12@Nombre@n@x@y\r\n"
    "C@PAG1@1400@2000@@2@@@$@D@@OBJ@IMPORTE@12@Importe@@\r\n"
    "C@PAG1@1800@2000@@3@@@B@@@@@0@Imagen@@\r\n"
    "\r\n"
    "P@PAG2@Segunda\r\n";

}  // namespace

TEST_F(Motor, LoadsPagesAndFieldsWithTheirInspectionRows) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, kDiseno)) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(m.lngNumPaginas(), 2);
  EXPECT_EQ(m.strCodigoPagina(1), "PAG1");
  EXPECT_EQ(m.strPaginaGrid(1), "PAG1\tPágina de prueba\tFONDO.SVG\tN\tETQ");
  // A page line of two fields: no description, no background, not vital.
  EXPECT_EQ(m.strPaginaGrid(2), "PAG2\tSegunda\t\tN\t");
  EXPECT_EQ(m.lngNumCampos("pag1"), 3);
  EXPECT_EQ(m.strCamposGrid("Pag1", 1), "Nombre\t2000\t1000\t1\tS");  // x, then y
  EXPECT_EQ(m.strCamposGrid("PAG1", 2), "Importe\t2000\t1400\t2\tN");
  EXPECT_EQ(m.strCamposGrid("PAG1", 4), "");
  const clsPagina* p = m.Pagina("pag1");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Campos[0]->strTipo, "TXT");
  EXPECT_EQ(p->Campos[0]->strAlineacion, "I");
  EXPECT_EQ(p->Campos[0]->strPropiedad, "NOMBRE");
  EXPECT_EQ(p->Campos[0]->lngLongitud, 12);
  EXPECT_FALSE(p->Campos[0]->booTabla);
  EXPECT_EQ(p->Campos[1]->strTipo, "IMP");
  EXPECT_EQ(p->Campos[2]->strTipo, "BMP");
  EXPECT_EQ(p->Campos[2]->Pagina, p);
  EXPECT_EQ(p->Procesador, &m);
  EXPECT_EQ(m.lngNumCampos("NADA"), 0);
  EXPECT_EQ(m.strCodigoPagina(0), "");
  EXPECT_TRUE(cajas.calls().empty());

  // A second file replaces the whole model.
  ASSERT_TRUE(Cargar(m, "P@OTRA@@@S\r\n"));
  EXPECT_EQ(m.lngNumPaginas(), 1);
  EXPECT_EQ(m.strPaginaGrid(1), "OTRA\t\t\tS\t");
  ASSERT_TRUE(Cargar(m, ""));
  EXPECT_EQ(m.lngNumPaginas(), 0);
}

TEST_F(Motor, LoadFailuresStopReadingAndKeepWhatWasRead) {
  struct Caso {
    const char* que;
    const char* lineas;
    const char* titulo;
    const char* texto;  // part of the box's text
    int paginas;
  } casos[] = {
      {"a field before any page", "C@P1@0@0@@1@@@T@I@@@@5@Suelto@@\r\n", "Carga del procesador de impresión",
       "Subíndice fuera del intervalo", 0},
      {"a field of an earlier page", "P@A\r\nP@B\r\nC@A@0@0@@1@@@T@I@@@@5@Campo1@@\r\nP@C\r\n", "",
       "El Campo tiene codigo del tipo no coincidente 'Campo1 a la Pagina'", 2},
      {"a page code twice, in another case", "P@A\r\nP@a\r\nP@B\r\n", "Carga del procesador de impresión",
       "clave", 1},
  };
  for (const Caso& c : casos) {
    ScriptedResponder cajas;
    ClsProcesadorImpresion m;
    EXPECT_FALSE(Cargar(m, c.lineas)) << c.que;
    ASSERT_EQ(cajas.calls().size(), 1u) << c.que << "\n" << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, c.titulo[0] ? c.titulo : relva::forms::AppTitle()) << c.que;
    EXPECT_NE(cajas.calls()[0].prompt.find(c.texto), std::string::npos) << c.que << ": " << cajas.calls()[0].prompt;
    EXPECT_EQ(m.lngNumPaginas(), c.paginas) << c.que;
  }
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  EXPECT_FALSE(m.booCargar(Ruta("no-existe.txt")));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Carga del procesador de impresión");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbInformation);
}

TEST_F(Motor, BadNumbersAndTypeCodesAreReportedButTheLoadSucceeds) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, "P@A\r\nC@A@100@x@@1@@@X@I@@@@@Raro@@\r\n")) << Cajas(cajas);
  // x is no number, the width is empty: two conversion boxes; then the type code X.
  ASSERT_EQ(cajas.calls().size(), 3u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Asignar Propiedades");
  EXPECT_EQ(cajas.calls()[1].title, "Asignar Propiedades");
  EXPECT_EQ(cajas.calls()[2].prompt, "El fichero tiene un campo de tipo no tratable 'X'");
  EXPECT_EQ(cajas.calls()[2].buttons, relva::forms::vbOKOnly);
  const clsCampoImpresion& c = *m.Pagina("A")->Campos[0];
  EXPECT_EQ(c.lngPx, 0);
  EXPECT_EQ(c.lngPy, 100);
  EXPECT_EQ(c.lngLongitud, 0);
  EXPECT_EQ(c.strTipo, "TXT");
}

TEST(Alinear, FitsTextsIntoAWidthOfCharacters) {
  struct Caso {
    const char* codigo;
    const char* texto;
    int ancho;
    const char* esperado;
  } casos[] = {
      {"D", "12345", 3, "345"},   {"I", "12345", 3, "123"},      {"C", "12345", 3, "123"},
      {"D", "12", 5, "   12"},    {"I", "12", 5, "12   "},      {"C", "ABC", 10, "   ABC    "},
      {"C", "ABCDE", 10, "   ABCDE  "}, {"C", "AB", 5, " AB  "},  {"D", "ABC", 0, ""},
      {"C", "ABC", 0, ""},        {"I", "ABC", 0, ""},          {" d ", "Peña", 6, "  Peña"},
      {"i", "Ibáñez", 4, "Ibáñ"}, {"X", "ABC", 10, ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(strAlinear(c.codigo, c.texto, c.ancho), c.esperado) << c.codigo << c.texto;
  // A negative width is a failed step: the text comes back as it was.
  EXPECT_EQ(strAlinearDerecha("ABC", -1), "ABC");
  EXPECT_EQ(strCentrar("ABC", -2), "ABC");
}

TEST(ValorPrueba, CounterDigitsFilledWithLettersX) {
  struct Caso {
    int contador, ancho;
    const char* esperado;
  } casos[] = {{7, 3, "7XX"}, {7, 1, "7"}, {1234, 2, "XX"}, {12, 0, ""}, {-5, 4, "-5XX"}};
  for (const Caso& c : casos) {
    clsCampoImpresion f;
    f.lngContador = c.contador;
    f.lngLongitud = c.ancho;
    EXPECT_EQ(f.StrDatoPrueba(), c.esperado) << c.contador << "/" << c.ancho;
  }
}

TEST(ValorCampo, AlignsByCodeAndReportsEachProblemOnceARun) {
  ScriptedResponder cajas;
  auto campo = [](const char* tipo, const char* alin, int ancho, int contador) {
    auto c = std::make_unique<clsCampoImpresion>();
    c->strTipo = tipo;
    c->strAlineacion = alin;
    c->lngLongitud = ancho;
    c->lngContador = contador;
    return c;
  };
  const MAC datos = Datos({{1, "1.234,56"}, {2, "-12.345.678,90"}, {3, "DE LA TORRE GARCIA"}, {4, "/tmp/x.bmp"}});
  EXPECT_EQ(campo("IMP", "D", 10, 1)->strValor(datos), "  1.234,56");
  EXPECT_EQ(campo("TXT", "?", 10, 1)->strValor(datos), "1.234,56");  // another code: unchanged
  EXPECT_EQ(campo("BMP", "D", 3, 4)->strValor(datos), "/tmp/x.bmp");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // An amount too wide for its field is never printed with digits cut off.
  auto importe = campo("IMP", "D", 10, 2);
  EXPECT_EQ(importe->strValor(datos), "");
  EXPECT_EQ(importe->strValor(datos), "");
  // A text too wide is cut to its width (it would run into the next box).
  auto texto = campo("TXT", "X", 8, 3);
  EXPECT_EQ(texto->strValor(datos), "DE LA TO");
  EXPECT_EQ(texto->strValor(datos), "DE LA TO");
  // A counter missing from the data.
  auto falta = campo("TXT", "I", 5, 99);
  EXPECT_EQ(falta->strValor(datos), "");
  EXPECT_EQ(falta->strValor(datos), "");
  ASSERT_EQ(cajas.calls().size(), 3u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Valor Campo");
  EXPECT_NE(cajas.calls()[0].prompt.find("'-12.345.678,90'"), std::string::npos) << cajas.calls()[0].prompt;
  EXPECT_NE(cajas.calls()[0].prompt.find("Contador '2'"), std::string::npos);
  EXPECT_NE(cajas.calls()[1].prompt.find("Contador '3'"), std::string::npos);
  EXPECT_EQ(cajas.calls()[2].title, "Valor Campo");
  EXPECT_NE(cajas.calls()[2].prompt.find(" Contador '99'"), std::string::npos);
}

TEST_F(Motor, PrintsValuesAtTheirPlacesOverTheBackground) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, kDiseno));
  ASSERT_TRUE(m.booInicializarImpresora());
  const std::string titulo = relva::forms::AppTitle();
  m.ImprimirPagina(Datos({{1, "ÑANDÚ & CÍA"}, {2, "1.234,56"}, {3, ""}}), "pag1", "Trabajo de prueba");
  EXPECT_EQ(relva::forms::AppTitle(), titulo);
  const std::string pdf = Terminar(m);
  ASSERT_FALSE(pdf.empty()) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The job took the title as its name.
  EXPECT_EQ(QFileInfo(QString::fromStdString(pdf)).fileName().left(17), "Trabajo de prueba");
  EXPECT_EQ(prueba_pdf::Paginas(pdf), 1);
  const auto w = prueba_pdf::Palabras(pdf, 1);
  EXPECT_EQ(prueba_pdf::Linea(w, 2000, 1000, 12 * 96), "ÑANDÚ & CÍA");
  ASSERT_EQ(prueba_pdf::En(w, 2000, 1000).size(), 1u);
  // Right-aligned in 12 characters of 96 twips: four blanks before the amount.
  ASSERT_EQ(prueba_pdf::En(w, 2000 + 4 * 96, 1400).size(), 1u);
  EXPECT_EQ(prueba_pdf::En(w, 2000 + 4 * 96, 1400)[0].texto, "1.234,56");
  // The background's box, drawn from the printable page's corner: its top edge 100 twips down.
  const QImage pagina = prueba_pdf::Imagen(pdf, 1, 72, dir_.path());
  ASSERT_FALSE(pagina.isNull());
  EXPECT_LT(qGray(pagina.pixel(300, 12 + 5)), 128);
  EXPECT_GT(qGray(pagina.pixel(300, 12 + 8)), 200);
  EXPECT_GT(qGray(pagina.pixel(300, 12 + 2)), 200);
}

TEST_F(Motor, OnlyPagesThatQualifyPrintAndNoEmptySheetIsAdded) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, kDiseno));
  ASSERT_TRUE(m.booInicializarImpresora());
  // The vital field is blank (blanks only): nothing is drawn, no page started, no job.
  m.ImprimirPagina(Datos({{1, "   "}, {2, "5,00"}, {3, ""}}), "PAG1", "T");
  EXPECT_EQ(Terminar(m), "");
  // Forced, the same data print; a vital value prints without forcing. Two pages, no third.
  m.ImprimirPagina(Datos({{1, "   "}, {2, "5,00"}, {3, ""}}), "PAG1", "T", true);
  m.ImprimirPagina(Datos({{1, "X"}, {2, ""}, {3, ""}}), "PAG1", "T");
  m.ImprimirPagina(Datos({{1, ""}, {2, "7,00"}, {3, ""}}), "PAG1", "T");
  const std::string pdf = Terminar(m);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(prueba_pdf::Paginas(pdf), 2);
  EXPECT_EQ(prueba_pdf::En(prueba_pdf::Palabras(pdf, 1), 2000 + 8 * 96, 1400).at(0).texto, "5,00");
  EXPECT_EQ(prueba_pdf::En(prueba_pdf::Palabras(pdf, 2), 2000, 1000).at(0).texto, "X");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // A page code that is not loaded: two boxes, nothing drawn, the title as it was.
  const std::string titulo = relva::forms::AppTitle();
  m.ImprimirPagina(Datos({{1, "X"}}), "NO_HAY", "Otro");
  EXPECT_EQ(relva::forms::AppTitle(), titulo);
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "Imprimir Documento");
  EXPECT_EQ(cajas.calls()[1].prompt, "No se encuentra la página cuyo código es 'NO_HAY'");
  EXPECT_EQ(Terminar(m), "");
}

// A page or a job the printer could not draw answers False, told in one box a job; the job is
// dropped, so that nothing that looks printed is left; the next job starts afresh.
TEST_F(Motor, APageOrJobThatFailsSaysSo) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, kDiseno));
  // The PDF printer's folder cannot be made: it lies under a file.
  Escribir("FICHERO", "x");
  setenv("RELVA_PRINT_DIR", Ruta("FICHERO/impresos").c_str(), 1);
  ASSERT_TRUE(m.booInicializarImpresora());
  EXPECT_FALSE(m.ImprimirPagina(Datos({{1, "UNO"}, {2, "1,00"}, {3, ""}}), "PAG1", "T"));
  EXPECT_FALSE(m.ImprimirPagina(Datos({{1, "DOS"}, {2, "2,00"}, {3, ""}}), "PAG1", "T"));
  const std::string antes = relva::print::LastPdfPath();
  EXPECT_FALSE(m.FinalizarDocumento());
  EXPECT_EQ(relva::print::LastPdfPath(), antes);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Imprimir Documento");
  EXPECT_NE(m.strUltimoFallo().find(Ruta("FICHERO")), std::string::npos) << m.strUltimoFallo();

  // The folder fixed, a page that does not qualify and one that prints both answer True.
  setenv("RELVA_PRINT_DIR", dir_.path().toUtf8().constData(), 1);
  cajas.clear();
  EXPECT_TRUE(m.ImprimirPagina(Datos({{1, ""}, {2, ""}, {3, ""}}), "PAG1", "T"));
  EXPECT_TRUE(m.ImprimirPagina(Datos({{1, "TRES"}, {2, "3,00"}, {3, ""}}), "PAG1", "T"));
  EXPECT_TRUE(m.FinalizarDocumento());
  EXPECT_NE(relva::print::LastPdfPath(), antes);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // A page code that is not loaded prints nothing and fails.
  EXPECT_FALSE(m.ImprimirPagina(Datos({{1, "X"}}), "NO_HAY", "T"));
  cajas.clear();
  // A picture field whose file cannot be read fails its page and the job.
  EXPECT_FALSE(m.ImprimirPagina(Datos({{1, "CUATRO"}, {2, ""}, {3, Ruta("NO_ESTA.BMP")}}), "PAG1", "T"));
  EXPECT_FALSE(m.FinalizarDocumento());
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  // No printer at all.
  setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  if (relva::print::Printers().empty()) {
    cajas.clear();
    EXPECT_FALSE(m.ImprimirPagina(Datos({{1, "CINCO"}, {2, ""}, {3, ""}}), "PAG1", "T"));
    EXPECT_FALSE(m.FinalizarDocumento());
    EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  }
  setenv("RELVA_NO_PDF_PRINTER", "0", 1);
}

TEST_F(Motor, AMissingCounterIsToldOnceAFieldForAWholeRun) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, kDiseno));
  for (int i = 0; i < 5; ++i) m.ImprimirPagina(Datos({{1, "PAGINA " + std::to_string(i)}}), "PAG1", "T");
  const std::string pdf = Terminar(m);
  EXPECT_EQ(prueba_pdf::Paginas(pdf), 5);
  ASSERT_EQ(cajas.calls().size(), 2u) << Cajas(cajas);  // counters 2 and 3, once each
  EXPECT_EQ(cajas.calls()[0].title, "Valor Campo");
  EXPECT_NE(cajas.calls()[0].prompt.find("Contador '2'"), std::string::npos);
  EXPECT_NE(cajas.calls()[1].prompt.find("Contador '3'"), std::string::npos);
}

TEST_F(Motor, ListingsTakeTheirRowsAPageAtATime) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m,
                     "P@LIS@Listado@fondo.svg@S\r\n"
                     "C@LIS@600@1000@@1@@@T@I@@@@20@Titulo@N\r\n"
                     "C@LIS@1200@1000@@10@@@T@I@@@@8@Fila@S\r\n"
                     "C@LIS@1200@3000@@11@@@N@D@@@@6@Num@S\r\n"));
  auto filas = [](int n) {
    colMAC c;
    for (int i = 1; i <= n; ++i) c.Add(Datos({{10, "FILA" + std::to_string(i)}, {11, std::to_string(i)}}));
    return c;
  };
  colMAC vacia;
  m.MAC_ImprimirListado(Datos({{1, "TITULO"}}), vacia, "LIS", 18, "L");
  EXPECT_EQ(Terminar(m), "");  // no rows: not even the header, no page

  colMAC c = filas(37);
  m.MAC_ImprimirListado(Datos({{1, "TITULO"}}), c, "LIS", 18, "L", 250);
  EXPECT_EQ(c.Count(), 0u);
  const std::string pdf = Terminar(m);
  ASSERT_EQ(prueba_pdf::Paginas(pdf), 3);
  const auto p1 = prueba_pdf::Palabras(pdf, 1), p3 = prueba_pdf::Palabras(pdf, 3);
  EXPECT_EQ(prueba_pdf::En(p1, 1000, 600).at(0).texto, "TITULO");
  EXPECT_EQ(prueba_pdf::En(prueba_pdf::Palabras(pdf, 2), 1000, 600).at(0).texto, "TITULO");
  EXPECT_EQ(prueba_pdf::En(p1, 1000, 1200).at(0).texto, "FILA1");
  EXPECT_EQ(prueba_pdf::En(p1, 1000, 1200 + 17 * 250).at(0).texto, "FILA18");
  EXPECT_EQ(prueba_pdf::En(p1, 3000 + 4 * 96, 1200 + 17 * 250).at(0).texto, "18");
  EXPECT_EQ(prueba_pdf::En(p3, 1000, 1200).at(0).texto, "FILA37");
  EXPECT_TRUE(prueba_pdf::En(p3, 1000, 1450).empty());
  EXPECT_EQ(m.Pagina("LIS")->Campos[1]->lngSalto, 250);

  // 25 rows at 18 a page, taken by the page itself: rows 1 to 18, 7 left.
  colMAC d = filas(25);
  EXPECT_TRUE(m.Pagina("LIS")->ImprimirListado(Datos({{1, "T"}}), d, 18, 200));
  EXPECT_EQ(d.Count(), 7u);
  EXPECT_EQ(*d.Item(1)->Item("K_10"), "FILA19");
  relva::print::Printer().KillDoc();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Motor, AnnexFieldsDrawWhereTheirRecordsSayAndTheDraftMarkGoesOnEveryPage) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m, "P@ANX@Anexo@fondo.svg@S\r\nC@ANX@1000@1000@@1@@@T@I@@@@5@Campo@@\r\n"));
  // The draft picture: a small grey square.
  QImage gris(40, 40, QImage::Format_RGB32);
  gris.fill(qRgb(200, 200, 200));
  ASSERT_TRUE(gris.save(QString::fromStdString(Ruta("borrador.bmp")), "BMP"));
  m.strBorradorWMF(Ruta("borrador.bmp"));
  auto registro = [](const char* x, const char* y, const char* alin, const char* valor, const char* lon,
                     const char* tip) {
    MAC r;
    r.Add(x, "K_PX");
    r.Add(y, "K_PY");
    r.Add(alin, "K_ALIN");
    r.Add(valor, "K_VALOR");
    r.Add(lon, "K_LON");
    r.Add(tip, "K_TIP");
    return r;
  };
  colMAC anexo;
  anexo.Add(registro("3000", "5000", "D", "42", "6", "N"));
  anexo.Add(registro("3000", "6000", "Z", "NADA", "6", "T"));  // another code prints nothing
  anexo.Add(registro("3000", "7000", "C", "AB", "6", "Q"));
  m.COL_ImprimirAnexo(anexo, "anx");
  EXPECT_EQ(anexo.Count(), 0u);
  m.ImprimirDePrueba("ANX");  // ends its own job: the annex page and the test page
  const std::string pdf = relva::print::LastPdfPath();
  ASSERT_EQ(prueba_pdf::Paginas(pdf), 2) << Cajas(cajas);
  const auto p1 = prueba_pdf::Palabras(pdf, 1), p2 = prueba_pdf::Palabras(pdf, 2);
  EXPECT_EQ(prueba_pdf::En(p1, 3000 + 4 * 96, 5000).at(0).texto, "42");
  for (const auto& w : p1) EXPECT_NE(w.texto, "NADA");
  EXPECT_EQ(prueba_pdf::En(p1, 3000 + 2 * 96, 7000).at(0).texto, "AB");
  // The test page: counter 1 in 5 characters.
  EXPECT_EQ(prueba_pdf::En(p2, 1000, 1000).at(0).texto, "1XXXX");
  for (const auto* p : {&p1, &p2}) {
    std::string aviso;
    for (const auto& w : *p)
      if (w.y0 < 12 + 10) aviso += w.texto + " ";
    EXPECT_NE(aviso.find("Ejemplar no válido para su presentación."), std::string::npos) << aviso;
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Motor, APageThatGivesItsDraftPlaceHasTheMarkAndNoticeThereAndOnlyThere) {
  ScriptedResponder cajas;
  // The draft picture: 400 x 100 pixels at 96 dpi, 6000 x 1500 twips.
  QImage gris(400, 100, QImage::Format_RGB32);
  gris.fill(qRgb(200, 200, 200));
  ASSERT_TRUE(gris.save(QString::fromStdString(Ruta("borrador.bmp")), "BMP"));
  struct Caso {
    const char* etiqueta;
    double avisoX = 0, avisoY = 0;                 // where the notice's first word starts, twips
    double x = 0, y = 0, ancho = 0, alto = 0;  // the place the mark's grey keeps to (none: the engine's own places)
  } const casos[] = {
      // The notice at the place's bottom, left; the picture made smaller above it.
      {"BORRADOR:3000,9000,4000,1200", 3000, 9000 + 1200 - 190, 3000, 9000, 4000, 1200},
      {"borrador: 500 , 14000 ,8000,2000", 500, 14000 + 2000 - 190, 500, 14000, 8000, 2000},
      // A tag that names no whole place: the engine's own places, the notice at the top.
      {"BORRADOR:3000,9000,4000", 0, 0},
      {"BORRADOR:3000,9000,0,1200", 0, 0},
      {"BORRADOR:X,9000,4000,1200", 0, 0},
      {"OTRA COSA", 0, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.etiqueta);
    ClsProcesadorImpresion m;
    ASSERT_TRUE(Cargar(m, std::string("P@PAG@Página@fondo.svg@S@") + k.etiqueta + "\r\nC@PAG@1000@1000@@1@@@T@I@@@@5@Campo@@\r\n"));
    m.strBorradorWMF(Ruta("borrador.bmp"));
    m.ImprimirDePrueba("PAG");
    const auto palabras = prueba_pdf::Palabras(relva::print::LastPdfPath(), 1);
    std::string aviso;
    const prueba_pdf::Palabra* primera = nullptr;
    for (const auto& w : palabras)
      if (w.texto == "Ejemplar" || !aviso.empty()) {
        if (!primera) primera = &w;
        if (aviso.size() < 40) aviso += w.texto + " ";
      }
    EXPECT_EQ(aviso.find("Ejemplar no válido para su presentación."), 0u) << aviso;
    ASSERT_NE(primera, nullptr);
    EXPECT_NEAR(primera->x0, prueba_pdf::kMargen + prueba_pdf::Pt(k.avisoX), 2);
    EXPECT_NEAR(primera->y0, prueba_pdf::kMargen + prueba_pdf::Pt(k.avisoY), 4);
    EXPECT_EQ(prueba_pdf::En(palabras, 1000, 1000).at(0).texto, "1XXXX");
    if (k.ancho == 0) continue;
    // The mark's grey (the picture's 200 on white paper), rendered at 50 dots an inch, lies in
    // the place; the field's text at the top is left out of the count.
    const QImage im = prueba_pdf::Imagen(relva::print::LastPdfPath(), 1, 50, QString::fromStdString(Ruta("")));
    ASSERT_FALSE(im.isNull());
    auto px = [](double twips) { return (prueba_pdf::kMargen + prueba_pdf::Pt(twips)) * 50 / 72; };
    long dentro = 0, fuera = 0;
    for (int y = static_cast<int>(px(1400)); y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        if (std::abs(qGray(im.pixel(x, y)) - 200) > 15) continue;
        const bool en = x >= px(k.x) - 1 && x <= px(k.x + k.ancho) + 1 && y >= px(k.y) - 1 && y <= px(k.y + k.alto) + 1;
        ++(en ? dentro : fuera);
      }
    EXPECT_GT(dentro, 500);
    EXPECT_EQ(fuera, 0);
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Motor, PrinterChoiceFontAndSizeSettings) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  m.strImpresora("  pdf ");
  EXPECT_EQ(m.strImpresora(), "pdf");
  EXPECT_TRUE(m.booInicializarImpresora());
  EXPECT_EQ(relva::print::Printer().DeviceName(), "PDF");
  m.strImpresora("NO INSTALADA");
  EXPECT_TRUE(m.booInicializarImpresora());  // the current printer stays
  EXPECT_EQ(relva::print::Printer().DeviceName(), "PDF");
  m.lngOrientacion(3);
  EXPECT_TRUE(m.booInicializarImpresora());  // a bad orientation is reported, not fatal
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Inicializar Impresora");
  setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  if (relva::print::Printers().empty()) {
    EXPECT_FALSE(m.booInicializarImpresora());
  }
  setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  EXPECT_EQ(cajas.calls().size(), 1u);

  m.TipoLetra("");
  EXPECT_EQ(m.strTipoLetra(), "COURIER");
  m.TipoLetra(" Courier New ");
  EXPECT_EQ(m.strTipoLetra(), "Courier New");
  m.TamañoLetra("10");
  EXPECT_EQ(m.dblTamañoLetra(), 10.0);
  m.TamañoLetra("diez");
  EXPECT_EQ(m.dblTamañoLetra(), 10.0);
  m.TamañoLetra("");
  EXPECT_EQ(m.dblTamañoLetra(), 0.0);
  m.Copias("x");
  EXPECT_EQ(m.lngCopias(), 1);
  m.Copias("");
  EXPECT_EQ(m.lngCopias(), 0);
}
