// Times the line printer the way the listings drive it (font set before every line) and the
// barcode pages (a bitmap per block), writing PDFs into a temporary folder.
//   QT_QPA_PLATFORM=offscreen build/bench-bin/bench_platform_printing [lines]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "relva/print/printer.h"

using namespace relva::print;

// Both timings share one printer object. EndDoc falls inside each timed stretch, so finishing the
// document counts, and the next size starts after it.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(20000, 400);
  QTemporaryDir dir;
  setenv("RELVA_PRINT_DIR", dir.path().toUtf8().constData(), 1);
  SetCurrentPrinter("PDF");
  PrinterObject& p = Printer();
  p.setJobName("bench");

  for (int n : {lines / 4, lines / 2, lines}) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
      p.setFontName("Courier New");
      p.setFontSize(8);
      p.setFontBold(i % 10 == 0);
      // The name is read back because the font set may differ from the one asked for; when it does
      // not begin with Courier New, Courier is set, at a cost paid again on each line.
      if (p.FontName().rfind("Courier New", 0) != 0) p.setFontName("Courier");
      p.Print("  CAMPO_" + std::to_string(i) + ": descripcion del error del campo '" + std::to_string(i * 7) + "'");
    }
    p.EndDoc();
    std::printf("%7d lines: %6lld ms\n", n, static_cast<long long>(t.elapsed()));
  }

  QImage block(16 * 17 + 69, 58 * 3, QImage::Format_Mono);
  block.fill(1);
  // Blackens every third pixel, shifted by one on odd rows: 0, 3, 6 on row 0 and 1, 4, 7 on row 1.
  for (int y = 0; y < block.height(); ++y)
    for (int x = y % 2; x < block.width(); x += 3) block.setPixel(x, y, 0);
  // 3937 dots a metre is 100 dots an inch, so the 341 pixels of width print 3.41 inches wide.
  block.setDotsPerMeterX(3937);
  block.setDotsPerMeterY(3937);
  const QString path = dir.filePath("block.bmp");
  block.save(path, "BMP");
  for (int n : relva::bench::Size<std::vector<int>>({50, 100, 200}, {4})) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i) {
      const Picture pic = LoadPicture(path.toStdString());
      // Four bitmaps go down a page, at 500, 3500, 6500 and 9500; the fourth ends it.
      p.PaintPicture(pic, 500, 500 + (i % 4) * 3000);
      if (i % 4 == 3) p.NewPage();
    }
    p.EndDoc();
    std::printf("%7d bitmaps: %6lld ms\n", n, static_cast<long long>(t.elapsed()));
  }
  return 0;
}
