// The printer object, checked through what it writes: PDFs read back by poppler's tools.
#include "relva/print/printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "pdf417_reader.h"
#include "relva/barcode/pdf417.h"
#include "relva/forms/msgbox.h"

using namespace relva::print;

namespace {

// One application for the whole run, destroyed at its end as a program's would be.
class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  // Members, because QGuiApplication refers to argc and argv for as long as it lives.
  int argc_ = 1;
  char name_[32] = "test_platform_printing";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

void EnsureApp() { ASSERT_NE(QGuiApplication::instance(), nullptr); }

std::string RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

// Gives -1 when pdfinfo prints no page count, as for an empty path or a broken file, so a failure
// cannot pass for an expected number of pages.
int Pages(const std::string& pdf) {
  const std::string info = RunTool("pdfinfo", {QString::fromStdString(pdf)});
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromStdString(info));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::string PageText(const std::string& pdf, int page) {
  const QString n = QString::number(page);
  return RunTool("pdftotext", {"-layout", "-f", n, "-l", n, QString::fromStdString(pdf), "-"});
}

// The first word box of that text on page 1, in points from the paper's top-left corner.
QRectF WordBox(const std::string& pdf, const QString& word) {
  const QString html = QString::fromStdString(RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"}));
  // The pattern contains )" itself, hence the raw string's own delimiter. It matches a whole word
  // element, so the word must have no blanks; without a match the result is a null rectangle.
  const QRegularExpression re(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re" +
                              QRegularExpression::escape(word) + "</word>");
  const auto m = re.match(html);
  if (!m.hasMatch()) return {};
  return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// Page 1 rendered in grey at 72 dpi (one pixel a point).
QImage Render(const std::string& pdf, const QString& dir) {
  // With -singlefile the output has no page number in its name, and -gray gives it the extension
  // pgm. A second call in the same folder replaces the first image. A point at x, y of the
  // printable area is at pixel 12 + x, 12 + y.
  RunTool("pdftoppm", {"-r", "72", "-gray", "-f", "1", "-l", "1", "-singlefile", QString::fromStdString(pdf),
                   dir + "/render"});
  return QImage(dir + "/render.pgm");
}

class PrinterTest : public ::testing::Test {
 protected:
  // Printer() is one object shared by the tests, so the document and the settings left by the
  // previous test are cleared here. The environment variables come before SetCurrentPrinter, which
  // has to find the PDF printer with them.
  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(dir_.isValid());
    setenv("RELVA_PRINT_DIR", dir_.path().toUtf8().constData(), 1);
    // Undoes the "1" that the switched-off test sets; with "0" the PDF printer is available.
    setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    ASSERT_TRUE(SetCurrentPrinter("PDF"));
    PrinterObject& p = Printer();
    p.KillDoc();
    p.setJobName("Prueba");
    p.setOrientation(vbPRORPortrait);
    p.setFontName("Courier New");
    p.setFontSize(8);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontTransparent(true);
  }
  // Drops a job left open by a failed assertion while its folder still exists; dir_ is removed
  // after this.
  void TearDown() override { Printer().KillDoc(); }

  // Hidden files are listed too, so that a leftover temporary whose name begins with a dot is
  // counted.
  QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Ends the job; the file it wrote, or "" when it wrote none.
  std::string End() {
    // LastPdfPath keeps its value from one job to the next, so a file was written only if the path
    // changed. This relies on two jobs never getting the same file name.
    const std::string before = LastPdfPath();
    EXPECT_TRUE(Printer().EndDoc()) << Printer().LastError();
    return LastPdfPath() == before ? std::string() : LastPdfPath();
  }

  // A white bitmap with a black diagonal from the top-left corner, as long as the shorter side.
  // The resolution is in dots per metre: 3937 is 100 dpi (3937 * 0.0254), and 2835 is 72 dpi,
  // where a pixel measures one point.
  std::string SaveBmp(const QString& name, int w, int h, int dotsPerMetre) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int i = 0; i < std::min(w, h); ++i) img.setPixel(i, i, qRgb(0, 0, 0));
    img.setDotsPerMeterX(dotsPerMetre);
    img.setDotsPerMeterY(dotsPerMetre);
    EXPECT_TRUE(img.save(Path(name), "BMP"));
    return Path(name).toStdString();
  }

  QTemporaryDir dir_;
};

TEST_F(PrinterTest, PrintersCollectionHoldsThePdfPrinterChosenByTrimmedCaseFreeName) {
  const auto list = Printers();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back().DeviceName, "PDF");
  EXPECT_TRUE(SetCurrentPrinter("  pdf "));
  EXPECT_EQ(Printer().DeviceName(), "PDF");
  EXPECT_FALSE(SetCurrentPrinter("NO SUCH PRINTER"));
  EXPECT_EQ(Printer().DeviceName(), "PDF");  // the current printer stays
}

TEST_F(PrinterTest, SwitchedOffPdfPrinterLeavesNoPrinterWhenNoneIsInstalled) {
  setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  const auto list = Printers();
  for (const auto& p : list) EXPECT_NE(p.DeviceName, "PDF");
  EXPECT_FALSE(SetCurrentPrinter("PDF"));
  // The checks above hold on any machine; those below need one without installed printers.
  if (!list.empty()) GTEST_SKIP() << "installed printers present";
  EXPECT_EQ(Printer().DeviceName(), "");
  EXPECT_FALSE(Printer().Print("nada"));
  EXPECT_EQ(Printer().LastError(), "No hay ninguna impresora instalada");
  // Ending without a job is a success that writes nothing, even with no printer.
  EXPECT_TRUE(Printer().EndDoc());
  EXPECT_TRUE(Files().isEmpty());
}

TEST_F(PrinterTest, JobOfTextLinesPictureAndTwoPagesReadsBack) {
  PrinterObject& p = Printer();
  p.setJobName("Listado de errores");
  ASSERT_TRUE(p.Print("Primera linea del listado"));
  ASSERT_TRUE(p.Print("Segunda linea: 1.234,56"));
  const Picture pic = LoadPicture(SaveBmp("bloque.bmp", 200, 58, 3937));
  ASSERT_FALSE(pic.IsNull());
  // 2000 twips are 100 points down, clear of the two text lines, which end near 2 * 181.25 = 362.5
  // twips.
  ASSERT_TRUE(p.PaintPicture(pic, 0, 2000));
  ASSERT_TRUE(p.NewPage());
  EXPECT_EQ(p.CurrentY(), 0);
  ASSERT_TRUE(p.Print("Texto de la segunda hoja"));
  EXPECT_EQ(p.Page(), 2);
  const std::string pdf = End();
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(QFileInfo(QString::fromStdString(pdf)).dir().absolutePath(), QDir(dir_.path()).absolutePath());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(pdf)).fileName().startsWith("Listado de errores 20"));
  EXPECT_EQ(Pages(pdf), 2);
  const std::string one = PageText(pdf, 1);
  EXPECT_NE(one.find("Primera linea del listado"), std::string::npos);
  EXPECT_NE(one.find("Segunda linea: 1.234,56"), std::string::npos);
  // The search is case-sensitive, so "Segunda linea" on page 1 does not match.
  EXPECT_EQ(one.find("segunda hoja"), std::string::npos);
  EXPECT_NE(PageText(pdf, 2).find("Texto de la segunda hoja"), std::string::npos);
  // The picture is placed at its natural size: its stored 100 dpi.
  const std::string images = RunTool("pdfimages", {"-list", QString::fromStdString(pdf)});
  EXPECT_TRUE(QString::fromStdString(images).contains(QRegularExpression(R"(\s200\s+58\s.*\s100\s+100\s)")))
      << images;
  EXPECT_EQ(Files().size(), 2);  // the PDF and the bitmap; no temporary left
}

// A barcode block goes into the PDF without loss (pdfimages shows no lossy "jpeg" image), and
// the printed page, rendered at 300 dpi, reads back whole with zxing-cpp.
TEST_F(PrinterTest, PicturesArePrintedLosslesslyAndAPrintedBarcodeBlockReadsBack) {
  std::vector<std::uint8_t> data(700);
  // 37 has no factor in common with 256, so the sequence 11, 48, 85 and so on passes through all
  // 256 byte values before it repeats, and 700 bytes cover each of them at least twice.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 37 + 11) % 256);
  relva::barcode::Symbol symbol;
  std::string error;
  ASSERT_TRUE(relva::barcode::EncodeSegment(data.data(), data.size(), 2, 3, "123456", {}, symbol, error)) << error;
  const std::string bmp = Path("bloque.bmp").toStdString();
  ASSERT_TRUE(relva::barcode::WriteBmp(symbol, bmp, 100, error)) << error;
  // And a colour picture, which a lossy encoder would blur.
  QImage photo(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) photo.setPixel(x, y, (x + y) % 2 ? qRgb(200, 30, 30) : qRgb(20, 20, 220));
  ASSERT_TRUE(photo.save(Path("foto.png"), "PNG"));

  PrinterObject& p = Printer();
  // The order of the two pictures matters: pdfimages numbers what it extracts from 000, so the
  // barcode becomes img-000.png and the colour picture img-001.png, which is read back below.
  ASSERT_TRUE(p.PaintPicture(LoadPicture(bmp), 500, 500));
  ASSERT_TRUE(p.PaintPicture(LoadPicture(Path("foto.png").toStdString()), 500, 9000));
  const std::string pdf = End();
  ASSERT_FALSE(pdf.empty());

  // pdfimages -list: page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
  const QStringList lines = QString::fromStdString(RunTool("pdfimages", {"-list", QString::fromStdString(pdf)}))
                                .split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 4);  // two heading lines, then one per image
  for (int i = 2; i < lines.size(); ++i) {
    const QStringList cols = lines[i].simplified().split(' ');
    // The encoding is the ninth column, index 8; a shorter row would make the access run past the
    // end of the list.
    ASSERT_GE(cols.size(), 9) << lines[i].toStdString();
    EXPECT_EQ(cols[8].toStdString(), "image") << lines[i].toStdString();  // Flate, lossless
  }

  // Rendered apart from Render, whose 72 dpi would leave too few pixels for the narrow bars of the
  // symbol.
  const QImage page = [&] {
    RunTool("pdftoppm", {"-r", "300", "-gray", "-singlefile", QString::fromStdString(pdf), Path("pagina")});
    return QImage(Path("pagina.pgm"));
  }();
  ASSERT_FALSE(page.isNull());
  const test_pdf417::Decoded read = test_pdf417::ReadImage(page);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.bytes, data);
  // The segment was encoded as number 2 of 3, and the reader counts from 0, so it reports index 1
  // and count 3.
  EXPECT_EQ(read.index, 1);
  EXPECT_EQ(read.count, 3);
  // The colour picture keeps its exact pixels.
  RunTool("pdfimages", {"-png", "-f", "1", "-l", "1", QString::fromStdString(pdf), Path("img")});
  QImage back(Path("img-001.png"));
  ASSERT_EQ(back.size(), photo.size());
  // QImage's comparison also takes the format into account, and the PNG may load in another one
  // than photo has, so it is converted first.
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), photo);
}

TEST_F(PrinterTest, PagesBeginOnlyWhenSomethingIsDrawnOnThem) {
  struct Case {
    const char* steps;  // P print, N new page
    int pages;          // 0: no job, no file
  } cases[] = {{"PN", 1}, {"N", 0}, {"", 0}, {"PNNP", 3}, {"PNPN", 2}, {"NP", 2}};
  // A new page stays pending until something is drawn. "PN" gives 1 page, as nothing follows the
  // feed; "PNNP" gives 3, the second one blank; "NP" gives 2, with a blank page first, though "N"
  // alone makes no job at all.
  for (const Case& c : cases) {
    for (const char* s = c.steps; *s; ++s) ASSERT_TRUE(*s == 'P' ? Printer().Print("linea") : Printer().NewPage());
    const std::string pdf = End();
    // End gives "" when no file was written, and Pages would turn that into -1, so the case of 0
    // pages is checked on the path.
    if (c.pages == 0)
      EXPECT_TRUE(pdf.empty()) << c.steps;
    else
      EXPECT_EQ(Pages(pdf), c.pages) << c.steps;
  }
}

TEST_F(PrinterTest, KillDocDropsTheJobAndLeavesNoFile) {
  PrinterObject& p = Printer();
  ASSERT_TRUE(p.Print("borrador"));
  ASSERT_TRUE(p.NewPage());
  ASSERT_TRUE(p.Print("borrador 2"));
  EXPECT_TRUE(p.Printing());
  // Dropping a job must remove whatever was already written for its two pages and set the page
  // number back to 1, so that the next Print starts a fresh document.
  EXPECT_TRUE(p.KillDoc());
  EXPECT_FALSE(p.Printing());
  EXPECT_EQ(p.Page(), 1);
  EXPECT_TRUE(Files().isEmpty()) << Files().join(",").toStdString();
  ASSERT_TRUE(p.Print("definitivo"));
  const std::string pdf = End();
  EXPECT_EQ(Pages(pdf), 1);
  EXPECT_EQ(PageText(pdf, 1).find("borrador"), std::string::npos);
}

TEST_F(PrinterTest, PortraitPageHoldsTheErrorTreePageOfCourierNew8AndBreaksBelowIt) {
  PrinterObject& p = Printer();
  const double h = p.TextHeight("[");
  // 8 points are 160 twips; the font's line height of about 1.133 em makes that 181.25, and its
  // character width of 0.6 em makes 96.
  EXPECT_NEAR(h, 181.25, 0.5);                   // Courier New metrics
  EXPECT_NEAR(p.TextWidth("X"), 96.0, 0.1);      // 0.6 em
  // 86 lines take 86 * 181.25 = 15587.5 of the 16360 twips available, and 110 columns take 110 *
  // 96 = 10560 of 11420.
  EXPECT_GE(p.ScaleHeight(), 86 * h);            // 8 header lines + 78 body lines
  EXPECT_GE(p.ScaleWidth(), p.TextWidth(std::string(110, 'W')));  // wrapped body lines
  // 16360 / 181.25 is 90.26, so 90 whole lines fit. The loop prints 91: the last one opens page 2
  // and leaves the position one line height below its top.
  const int perPage = int(p.ScaleHeight() / h);
  for (int i = 1; i <= perPage + 1; ++i) ASSERT_TRUE(p.Print(QString("L%1 texto").arg(i, 3, 10, QChar('0')).toStdString()));
  EXPECT_EQ(p.Page(), 2);
  EXPECT_NEAR(p.CurrentY(), h, 0.01);
  const std::string pdf = End();
  ASSERT_EQ(Pages(pdf), 2);
  const std::string one = PageText(pdf, 1), two = PageText(pdf, 2);
  EXPECT_NE(one.find("L086 texto"), std::string::npos);
  EXPECT_NE(one.find(QString("L%1").arg(perPage, 3, 10, QChar('0')).toStdString()), std::string::npos);
  EXPECT_EQ(two.find_first_not_of(" \n"), two.find(QString("L%1").arg(perPage + 1, 3, 10, QChar('0')).toStdString()));
}

TEST_F(PrinterTest, ErrorTreePagesOfHeaderAndBodyStayWholeAcrossPageFeeds) {
  // Two pages as the error-tree printout makes them: 8 header lines of 125 columns, 78 body lines,
  // a page feed before the second page, each line with the font set again.
  PrinterObject& p = Printer();
  for (int page = 1; page <= 2; ++page) {
    if (page > 1) {
      ASSERT_TRUE(p.NewPage());
    }
    const std::string rule(125, '_'), blank(125, ' ');
    // 125 columns of 96 twips are 12000, wider than the 11420 of the printable area. The 8 header
    // lines and 78 body lines must still stay on one page, or the page check below fails.
    const std::string header[8] = {rule,
                                   blank,
                                   std::string(90, ' ') + " Fecha 21/12/2026",
                                   "     LISTA DE ERRORES" + std::string(69, ' ') + "  Hora 10:20:30",
                                   std::string(90, ' ') + "Página " + std::to_string(page) + "/2",
                                   std::string(90, ' ') + "Modelo 180",
                                   rule,
                                   blank};
    for (const std::string& line : header) {
      p.setFontName("Courier new");
      p.setFontSize(8);
      ASSERT_TRUE(p.Print(line));
    }
    for (int i = 1; i <= 78; ++i) {
      p.setFontName("Courier new");
      p.setFontSize(8);
      // The numbers run from 101 to 178 on page 1 and from 201 to 278 on page 2, so a field found
      // in a page's text can only come from that page.
      ASSERT_TRUE(p.Print("  CAMPO_" + std::to_string(page * 100 + i) + ": descripcion 'valor'"));
    }
    EXPECT_EQ(p.Page(), page);  // no automatic page break inside the page
  }
  const std::string pdf = End();
  ASSERT_EQ(Pages(pdf), 2);
  for (int page = 1; page <= 2; ++page) {
    const std::string text = PageText(pdf, page);
    EXPECT_NE(text.find("Página " + std::to_string(page) + "/2"), std::string::npos) << text;
    EXPECT_NE(text.find("Fecha 21/12/2026"), std::string::npos);
    EXPECT_NE(text.find("CAMPO_" + std::to_string(page * 100 + 1) + ":"), std::string::npos);
    EXPECT_NE(text.find("CAMPO_" + std::to_string(page * 100 + 78) + ":"), std::string::npos);
  }
}

TEST_F(PrinterTest, LinesBoxesAndOpaqueTextPaintThePage) {
  PrinterObject& p = Printer();
  QImage dark(72, 72, QImage::Format_RGB32);
  dark.fill(Qt::black);
  // At 72 dpi the 72 pixels measure 1 inch. Placed at 4000 twips, or 200 points, the square covers
  // pixels 212 to 284 across and 12 to 84 down.
  dark.setDotsPerMeterX(2835);
  dark.setDotsPerMeterY(2835);
  ASSERT_TRUE(dark.save(Path("oscuro.png")));
  ASSERT_TRUE(p.PaintPicture(LoadPicture(Path("oscuro.png").toStdString()), 4000, 0));  // 1 inch square
  p.setFontSize(20);
  p.setFontTransparent(false);
  // The text starts 400 twips, 20 points, below the square's top. Four characters of 12 points
  // make a cell 48 points wide and about 22 high, so part of the square stays uncovered to its
  // right and below.
  p.setCurrentX(4000);
  p.setCurrentY(400);
  ASSERT_TRUE(p.Print("MMMM"));  // white cell over the black square
  p.setFontTransparent(true);
  ASSERT_TRUE(p.Line(0, 2880, 2880, 2880));
  // Drawing a line moves the current position to its end point.
  EXPECT_EQ(p.CurrentX(), 2880);
  // The last argument turns the two points into the corners of a box: 0 to 72 points across and
  // 216 to 288 down, which the last two samples use.
  ASSERT_TRUE(p.Line(0, 4320, 1440, 5760, true));
  const QImage page = Render(End(), dir_.path());
  ASSERT_FALSE(page.isNull());
  // Between the letters of the opaque cell the page is white, not the square's black.
  int whiteInCell = 0;
  // Row 12 + 20 + 1 is one point below the top of the cell, above the letters. With a transparent
  // font the square's black would show here.
  for (int x = 200 + 12; x < 200 + 12 + 40; ++x) whiteInCell += qGray(page.pixel(x, 12 + 20 + 1)) > 200;
  EXPECT_GT(whiteInCell, 5);
  EXPECT_LT(qGray(page.pixel(200 + 12 + 60, 12 + 60)), 40);  // the square outside the cell
  // A thin line may be smoothed over neighbouring pixels at this resolution, so the limit is 160
  // and not the 40 used for solid black.
  EXPECT_LT(qGray(page.pixel(12 + 72, 12 + 144)), 160);     // the line at 2 inches
  EXPECT_LT(qGray(page.pixel(12 + 36, 12 + 216)), 160);     // the box's top edge
  EXPECT_GT(qGray(page.pixel(12 + 36, 12 + 252)), 215);     // inside the box
}

TEST_F(PrinterTest, PositionsAreTwipsFromThePrintableAreaTopLeft) {
  PrinterObject& p = Printer();
  // A4 in points less 12 on each side, at 20 twips a point: (595 - 24) * 20 = 11420 and (842 - 24)
  // * 20 = 16360.
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), 11420);
  EXPECT_DOUBLE_EQ(p.ScaleHeight(), 16360);
  p.setCurrentX(1440);
  p.setCurrentY(2880);
  ASSERT_TRUE(p.Print("MARCA", false));
  // Five characters of 96 twips each in Courier New 8.
  EXPECT_NEAR(p.CurrentX(), 1440 + 5 * 96.0, 0.5);  // without a line end the position follows the text
  p.setCurrentX(0);
  p.setCurrentY(0);
  ASSERT_TRUE(p.Print("ORIGEN"));
  const std::string pdf = End();
  const QRectF mark = WordBox(pdf, "MARCA"), origin = WordBox(pdf, "ORIGEN");
  EXPECT_NEAR(origin.left(), 12, 0.3);  // the 12 pt margin
  EXPECT_NEAR(origin.top(), 12, 0.3);
  // Differences between two words leave the margin out, so these lines check the scale on its own:
  // 1440 twips give 72 points and 2880 give 144.
  EXPECT_NEAR(mark.left() - origin.left(), 72, 0.3);   // 1440 twips = 1 inch
  EXPECT_NEAR(mark.top() - origin.top(), 144, 0.3);    // the top of the text cell
  EXPECT_NEAR(mark.height(), 181.25 / 20, 0.3);
}

TEST_F(PrinterTest, LandscapeTurnsThePageAndItsPrintableArea) {
  PrinterObject& p = Printer();
  ASSERT_TRUE(p.setOrientation(vbPRORLandscape));
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), 16360);
  EXPECT_DOUBLE_EQ(p.ScaleHeight(), 11420);
  ASSERT_TRUE(p.Print("apaisado"));
  // A change made during the job applies from the next page.
  ASSERT_TRUE(p.setOrientation(vbPRORPortrait));
  // Still page 1, which has begun and keeps its shape. pdfinfo must then report 842 x 595 for it
  // and 595 x 842 for page 2.
  ASSERT_TRUE(p.Print("sigue apaisado"));
  ASSERT_TRUE(p.NewPage());
  ASSERT_TRUE(p.Print("vertical"));
  const std::string pdf = End();
  const std::string info = RunTool("pdfinfo", {"-f", "1", "-l", "2", QString::fromStdString(pdf)});
  EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression(R"(Page\s+1 size:\s+842 x 595)"))) << info;
  EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression(R"(Page\s+2 size:\s+595 x 842)"))) << info;
}

TEST_F(PrinterTest, FormFontsAreRealisedByLiberationAndReadBackAsRequested) {
  PrinterObject& p = Printer();
  struct Case {
    const char* requested;
    const char* reads;
  } cases[] = {{"Courier new", "Courier New"}, {"COURIER", "Courier"},          {"Arial", "Arial"},
               {"MS Sans Serif", "MS Sans Serif"}, {"Small Fonts", "Small Fonts"}, {"Times New Roman", "Times New Roman"}};
  for (const Case& c : cases) {
    // The name is matched without regard to case and reads back in its usual spelling: "COURIER"
    // gives "Courier". Callers therefore see the family they asked for, although a Liberation font
    // draws it.
    p.setFontName(c.requested);
    EXPECT_EQ(p.FontName(), c.reads) << c.requested;
  }
  // A family nobody provides reads as what was used, so the callers' fallback to Courier runs.
  p.setFontName("Familia Inexistente");
  // Passes when the name does not begin with the requested family, which includes not containing
  // it at all.
  EXPECT_NE(QString::fromStdString(p.FontName()).toUpper().indexOf("FAMILIA INEXISTENTE"), 0);

  p.setFontName("Courier New");
  ASSERT_TRUE(p.Print("monoespaciada"));
  p.setFontName("Times New Roman");
  p.setFontBold(true);
  ASSERT_TRUE(p.Print("serifa negrita"));
  // pdffonts lists the fonts that the file really uses, which FontName does not tell.
  const std::string fonts = RunTool("pdffonts", {QString::fromStdString(End())});
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSerif-Bold"), std::string::npos) << fonts;
}

TEST_F(PrinterTest, PicturesTakeTheirNaturalSizeFromTheStoredResolution) {
  // 100 dpi (3937 per metre), none stored (96 dpi), and a PNG at 300 dpi.
  const std::string bmp100 = SaveBmp("cien.bmp", 200, 58, 3937);
  const std::string bmpNone = SaveBmp("sin.bmp", 96, 48, 3937);
  {
    // Bytes 38 to 45 of a BMP hold its horizontal and vertical pixels per metre; zeros there mean
    // that no resolution is stored. The block closes the file, and so flushes it, before the
    // picture is loaded.
    QFile f(QString::fromStdString(bmpNone));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(38);
    f.write(QByteArray(8, '\0'));
  }
  QImage png(300, 150, QImage::Format_RGB32);
  png.fill(Qt::white);
  png.setDotsPerMeterX(11811);
  png.setDotsPerMeterY(11811);
  ASSERT_TRUE(png.save(Path("tres.png"), "PNG"));
  QFile svg(Path("fondo.svg"));
  // The black rectangle fills the top-left quarter of a square inch, 36 of its 72 points each way;
  // the pixel checks at the end of the test rely on that.
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="1in" viewBox="0 0 72 72">)"
            R"(<rect x="0" y="0" width="36" height="36" fill="black"/></svg>)");
  svg.close();
  QFile svgMm(Path("fondo-mm.svg"));
  ASSERT_TRUE(svgMm.open(QIODevice::WriteOnly));
  // One side in millimetres and one without a unit: 210 mm are 210 * 1440 / 25.4 = 11905.5 twips,
  // and 100 units at 96 to the inch are 100 * 15 = 1500.
  svgMm.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="100"><rect width="5" height="5"/></svg>)");
  svgMm.close();

  struct Case {
    std::string path;
    double w, h;
  } cases[] = {{bmp100, 2880, 835.2}, {bmpNone, 1440, 720}, {Path("tres.png").toStdString(), 1440, 720},
               {Path("fondo.svg").toStdString(), 1440, 1440},
               {Path("fondo-mm.svg").toStdString(), 210 * 1440 / 25.4, 1500}};
  for (const Case& c : cases) {
    const Picture pic = LoadPicture(c.path);
    ASSERT_FALSE(pic.IsNull()) << c.path;
    EXPECT_NEAR(pic.NaturalWidth(), c.w, 0.01) << c.path;
    EXPECT_NEAR(pic.NaturalHeight(), c.h, 0.01) << c.path;
  }

  std::string error;
  EXPECT_TRUE(LoadPicture(Path("falta.bmp").toStdString(), &error).IsNull());
  EXPECT_NE(error.find("falta.bmp"), std::string::npos);
  QFile junk(Path("basura.bmp"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Has the two signature letters of a bitmap but no valid header, so the loader has to refuse it
  // by its content.
  junk.write("BMnot really a bitmap");
  junk.close();
  EXPECT_TRUE(LoadPicture(junk.fileName().toStdString(), &error).IsNull());
  EXPECT_FALSE(Printer().PaintPicture(Picture(), 0, 0));

  // An SVG background lands at the printable origin (12 pt from the paper's corner), at its size.
  ASSERT_TRUE(Printer().PaintPicture(LoadPicture(Path("fondo.svg").toStdString()), 0, 0));
  const QImage page = Render(End(), dir_.path());
  ASSERT_FALSE(page.isNull());
  // The black quarter covers pixels 12 to 48 each way: 13 and 46 lie inside it, 50 is outside, and
  // 10 is still in the unprintable margin.
  EXPECT_LT(qGray(page.pixel(12 + 1, 12 + 1)), 40);
  EXPECT_LT(qGray(page.pixel(12 + 34, 12 + 34)), 40);
  EXPECT_GT(qGray(page.pixel(12 + 38, 12 + 18)), 215);
  EXPECT_GT(qGray(page.pixel(12 + 18, 12 + 38)), 215);
  EXPECT_GT(qGray(page.pixel(10, 10)), 215);
}

TEST_F(PrinterTest, TextsOfADrawingPrintAsTextAtTheirPlacesAndEveryPageStaysSmall) {
  // Texts in the root of a drawing, in its user units (here twips: 1440 to the inch), with their
  // anchors, weights and styles, inherited from the root where they give none.
  QFile svg(Path("leyendas.svg"));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  // The drawing measures 571 by 818 points and its view box 11420 by 16360 units, so a unit is one
  // twip and the drawing fills the printable area exactly.
  QByteArray body = R"(<svg xmlns="http://www.w3.org/2000/svg" width="571pt" height="818pt" )"
                    R"(viewBox="0 0 11420 16360" font-family="Arial" font-size="200">)"
                    R"(<rect x="100" y="100" width="4000" height="400" fill="none" stroke="black"/>)"
                    R"(<text x="1440" y="1440">INICIO</text>)"
                    R"(<text x="5710" y="2880" text-anchor="middle" font-weight="bold">CENTRO</text>)"
                    R"(<text x="10000" y="4320" text-anchor="end" font-style="italic" font-size="100">FINAL</text>)";
  // The 150 captions end at y = 6000 + 149 * 60 = 14940, within the drawing's height of 16360.
  // Over 20 pages they make 3000 texts, enough to show in the file size if they were stored as
  // outlines.
  for (int i = 0; i < 150; ++i) body += "<text x=\"200\" y=\"" + QByteArray::number(6000 + i * 60) + "\" font-size=\"50\">Leyenda de una casilla / Laukiaren izena</text>";
  body += "</svg>";
  svg.write(body);
  svg.close();
  const Picture fondo = LoadPicture(Path("leyendas.svg").toStdString());
  ASSERT_FALSE(fondo.IsNull());
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(Printer().PaintPicture(fondo, 0, 0));
    // The feed after the last picture adds no page, because nothing is drawn after it; hence 20
    // pages and not 21.
    ASSERT_TRUE(Printer().NewPage());
  }
  const std::string pdf = End();
  ASSERT_EQ(Pages(pdf), 20);
  // Text, in the drawing's own fonts, not outlines of glyphs drawn on every page.
  const std::string fuentes = RunTool("pdffonts", {QString::fromStdString(pdf)});
  EXPECT_NE(fuentes.find("LiberationSans-Bold"), std::string::npos) << fuentes;
  EXPECT_NE(fuentes.find("LiberationSans-Italic"), std::string::npos) << fuentes;
  // 400 KiB for 20 pages leaves about 20 KiB for each.
  EXPECT_LT(QFileInfo(QString::fromStdString(pdf)).size(), 400 * 1024);
  // The baseline of a text is its y: the word's box ends a font's descent below it.
  const QRectF inicio = WordBox(pdf, "INICIO"), centro = WordBox(pdf, "CENTRO"), fin = WordBox(pdf, "FINAL");
  EXPECT_NEAR(inicio.left(), 12 + 72, 0.5);
  // The font size of 200 units is 10 points, and the font's descent is 0.212 of that, so the box
  // ends about 2.1 points below the baseline at 72.
  EXPECT_NEAR(inicio.bottom(), 12 + 72 + 10 * 0.212, 0.6);
  // A middle anchor puts the centre of the word at x, 5710 / 20 = 285.5 points, while an end
  // anchor puts its right edge there, 10000 / 20 = 500.
  EXPECT_NEAR((centro.left() + centro.right()) / 2, 12 + 5710 / 20.0, 0.5);
  EXPECT_NEAR(fin.right(), 12 + 500, 0.5);
  EXPECT_NEAR(fin.height(), 5 * 1.149, 0.5);
}

TEST_F(PrinterTest, AndRasterOperationMultipliesThePictureWithThePage) {
  // Left half of the area black, then a white picture with a black diagonal over all of it.
  QImage black(100, 100, QImage::Format_RGB32);
  black.fill(Qt::black);
  black.setDotsPerMeterX(2835);  // 72 dpi: a pixel is a point
  black.setDotsPerMeterY(2835);
  ASSERT_TRUE(black.save(Path("negro.png")));
  // The copy also takes over the 72 dpi, which fill leaves as it is, so both squares measure 100
  // points.
  QImage grey = black;
  grey.fill(qRgb(128, 128, 128));
  ASSERT_TRUE(grey.save(Path("gris.png")));
  const std::string mark = SaveBmp("marca.bmp", 200, 100, 2835);
  PrinterObject& p = Printer();

  // Each operation gets its own document, since End closes the job. The background pictures go
  // first: vbSrcAnd combines a picture with what is already on the page.
  for (long op : {vbSrcAnd, vbSrcCopy}) {
    ASSERT_TRUE(p.PaintPicture(LoadPicture(Path("negro.png").toStdString()), 0, 0));
    ASSERT_TRUE(p.PaintPicture(LoadPicture(Path("gris.png").toStdString()), 0, 4000));
    // The empty width and height leave the picture at its natural size, 200 by 100 points, so it
    // reaches 100 points beyond the black square.
    ASSERT_TRUE(p.PaintPicture(LoadPicture(mark), 0, 0, {}, {}, op));
    ASSERT_TRUE(p.PaintPicture(LoadPicture(Path("gris.png").toStdString()), 0, 4000, {}, {}, op));
    const QImage page = Render(End(), dir_.path());
    ASSERT_FALSE(page.isNull());
    // Points from the paper's corner: the printable origin is at (12,12).
    const int underBlack = qGray(page.pixel(12 + 70, 12 + 20));
    const int onPaper = qGray(page.pixel(12 + 150, 12 + 20));
    const int greyOnGrey = qGray(page.pixel(12 + 50, 12 + 200 + 50));
    if (op == vbSrcAnd) {
      EXPECT_LT(underBlack, 20);  // white leaves the black page black
      EXPECT_GT(onPaper, 235);
      EXPECT_NEAR(greyOnGrey, 64, 6);  // 128 * 128 / 255
    } else {
      EXPECT_GT(underBlack, 235);  // a plain copy covers it
      EXPECT_NEAR(greyOnGrey, 128, 6);
    }
  }
}

TEST_F(PrinterTest, PdfFilesAreNamedSafelyAndNeverOverwriteEachOther) {
  PrinterObject& p = Printer();
  p.setJobName("../Informe/2005\x01\tfin");
  ASSERT_TRUE(p.Print("uno"));
  const std::string first = End();
  ASSERT_TRUE(p.Print("dos"));
  const std::string second = End();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::string& f : {first, second}) {
    const QFileInfo fi(QString::fromStdString(f));
    EXPECT_EQ(fi.absolutePath(), QDir(dir_.path()).absolutePath());
    // The leading dot, the slashes, the control character and the tab each become "_", while the
    // second dot stays. The name can thus neither leave the folder nor be hidden.
    EXPECT_TRUE(fi.fileName().startsWith("_._Informe_2005__fin 20")) << f;
  }
  EXPECT_NE(PageText(first, 1).find("uno"), std::string::npos);
  EXPECT_NE(PageText(second, 1).find("dos"), std::string::npos);

  // Without a name of its own the job takes the application's title.
  relva::forms::SetAppTitle("Impresos 180");
  p.setJobName("");
  ASSERT_TRUE(p.Print("titulo"));
  EXPECT_EQ(p.JobName(), "Impresos 180");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(End())).fileName().startsWith("Impresos 180 "));
  EXPECT_NE(RunTool("pdfinfo", {QString::fromStdString(LastPdfPath())}).find("Impresos 180"), std::string::npos);

  // The default folder is ~/Documents, made when missing.
  const QByteArray home = qgetenv("HOME");
  // HOME is put back as soon as the job has ended, before the check. RELVA_PRINT_DIR stays unset
  // until the next test's SetUp sets it again.
  setenv("HOME", dir_.path().toUtf8().constData(), 1);
  unsetenv("RELVA_PRINT_DIR");
  ASSERT_TRUE(p.Print("casa"));
  const std::string inHome = End();
  setenv("HOME", home.constData(), 1);
  EXPECT_EQ(QFileInfo(QString::fromStdString(inHome)).absolutePath(), QDir(dir_.filePath("Documents")).absolutePath());
}

TEST_F(PrinterTest, InvalidSettingsAreRefusedAndLeaveTheOldValue) {
  PrinterObject& p = Printer();
  EXPECT_FALSE(p.setFontSize(0));
  EXPECT_EQ(p.LastError(), "Valor de propiedad no válido");
  EXPECT_FALSE(p.setFontSize(-3));
  // Still the 8 from SetUp, after both refused sizes.
  EXPECT_EQ(p.FontSize(), 8);
  EXPECT_TRUE(p.setFontSize(8.25));
  // 8.25 is exact in binary, so it can be compared without a tolerance.
  EXPECT_EQ(p.FontSize(), 8.25);
  EXPECT_FALSE(p.setOrientation(3));
  EXPECT_EQ(p.Orientation(), vbPRORPortrait);
  EXPECT_FALSE(p.setCopies(0));
  EXPECT_TRUE(p.setCopies(2));
  EXPECT_EQ(p.Copies(), 2);
  EXPECT_TRUE(p.setScaleMode(vbTwips));
  EXPECT_FALSE(p.setScaleMode(3));
  // The picture itself is valid, so the refusal comes from the raster operation.
  EXPECT_FALSE(p.PaintPicture(LoadPicture(SaveBmp("x.bmp", 4, 4, 3937)), 0, 0, {}, {}, 0x00EE0086));
  // SetUp does not reset the number of copies, and the printer object is shared, so the 2 would
  // carry over to later tests.
  p.setCopies(1);
}

}  // namespace
