#pragma once

// Printed pages read back by poppler's tools (pdfinfo, pdftotext -bbox, pdftoppm): the words of
// a page with their boxes, in points from the paper's top-left corner.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace prueba_pdf {

inline std::string Herramienta(const QString& programa, const QStringList& args) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(120000)) return {};
  return p.readAllStandardOutput().toStdString();
}

inline int Paginas(const std::string& pdf) {
  const std::string info = Herramienta("pdfinfo", {QString::fromStdString(pdf)});
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromStdString(info));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct Palabra {
  std::string texto;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The words of one page (from 1), in reading order.
inline std::vector<Palabra> Palabras(const std::string& pdf, int pagina) {
  const QString n = QString::number(pagina);
  const QString html = QString::fromStdString(
      Herramienta("pdftotext", {"-bbox", "-f", n, "-l", n, QString::fromStdString(pdf), "-"}));
  static const QRegularExpression re(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Palabra> out;
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    QString t = m.captured(5);
    t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    out.push_back({t.toStdString(), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                   m.captured(4).toDouble()});
  }
  return out;
}

// One page rendered in grey at the resolution given (dots per inch), through pdftoppm.
inline QImage Imagen(const std::string& pdf, int pagina, int dpi, const QString& carpeta) {
  const QString n = QString::number(pagina);
  const QString base = carpeta + "/pagina-" + n + "-" + QString::number(dpi);
  Herramienta("pdftoppm", {"-r", QString::number(dpi), "-gray", "-f", n, "-l", n, "-singlefile",
                           QString::fromStdString(pdf), base});
  return QImage(base + ".pgm");
}

// The 12 pt margin of the printable area, and twips to points.
constexpr double kMargen = 12.0;
inline double Pt(double twips) { return twips / 20.0; }

// The words whose box starts within `tol` points of the place where a value printed at (x, y)
// twips begins: the text cell's top is 10 twips above y for the engine's 8 pt font (its bottom
// 171 twips below y).
inline std::vector<Palabra> En(const std::vector<Palabra>& palabras, double xTwips, double yTwips, double tol = 0.4) {
  std::vector<Palabra> out;
  const double x = kMargen + Pt(xTwips), y = kMargen + Pt(yTwips - 10);
  for (const Palabra& p : palabras)
    if (p.x0 > x - tol && p.x0 < x + tol && p.y0 > y - tol && p.y0 < y + tol) out.push_back(p);
  return out;
}

// The words of the line of text printed at y twips, from x twips on, joined by one blank.
inline std::string Linea(const std::vector<Palabra>& palabras, double xTwips, double yTwips, double anchoTwips) {
  const double x0 = kMargen + Pt(xTwips) - 0.4, x1 = kMargen + Pt(xTwips + anchoTwips) + 0.4;
  const double y = kMargen + Pt(yTwips - 10);
  std::string out;
  for (const Palabra& p : palabras)
    if (p.y0 > y - 0.4 && p.y0 < y + 0.4 && p.x0 >= x0 && p.x1 <= x1) out += (out.empty() ? "" : " ") + p.texto;
  return out;
}

}  // namespace prueba_pdf
