#pragma once

// Printed pages read back by poppler's tools: the page count (pdfinfo), the text of a page
// (pdftotext -layout) and its words with their boxes in points (pdftotext -bbox).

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
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))")
                     .match(QString::fromStdString(Herramienta("pdfinfo", {QString::fromStdString(pdf)})));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The lines of one page (from 1) as pdftotext -layout lays them out, trailing blanks removed.
inline std::vector<std::string> Lineas(const std::string& pdf, int pagina) {
  const QString n = QString::number(pagina);
  const QString texto = QString::fromStdString(
      Herramienta("pdftotext", {"-layout", "-f", n, "-l", n, QString::fromStdString(pdf), "-"}));
  std::vector<std::string> out;
  for (QString l : texto.split('\n')) {
    l.remove('\f');
    while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
    out.push_back(l.toStdString());
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

struct Palabra {
  std::string texto;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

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

// The printable area's margin (12 pt) and twips to points.
constexpr double kMargen = 12.0;
inline double Pt(double twips) { return kMargen + twips / 20.0; }

}  // namespace prueba_pdf
