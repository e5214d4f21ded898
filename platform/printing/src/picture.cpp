#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QPainter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "print_internal.h"

namespace relva::print {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

bool Picture::IsNull() const { return !data_; }
double Picture::NaturalWidth() const { return data_ ? data_->width : 0; }
double Picture::NaturalHeight() const { return data_ ? data_->height : 0; }

namespace {

constexpr double kDefaultDpi = 96.0;

quint32 Le32(const QByteArray& b, int at) {
  return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
         quint32(quint8(b[at + 3])) << 24;
}
quint32 Be32(const QByteArray& b, int at) {
  return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8 |
         quint32(quint8(b[at + 3]));
}

// Pixels per metre as a whole number of dots per inch, the way the files' dpi are meant.
double DpiOf(qint64 pixelsPerMetre) {
  if (pixelsPerMetre <= 0) return kDefaultDpi;
  const double dpi = std::round(pixelsPerMetre * 0.0254);
  return dpi > 0 ? dpi : kDefaultDpi;
}

// The resolution the file itself stores: BMP header or PNG pHYs chunk; 96 dpi when none.
// QImage cannot tell "none" from the screen's default, so the headers are read here.
std::pair<double, double> StoredDpi(const QByteArray& b) {
  if (b.size() >= 54 && b.startsWith("BM") && Le32(b, 14) >= 40)
    return {DpiOf(qint32(Le32(b, 38))), DpiOf(qint32(Le32(b, 42)))};
  static const QByteArray pngSig("\x89PNG\r\n\x1a\n", 8);
  if (b.startsWith(pngSig)) {
    int at = 8;
    while (at + 12 <= b.size()) {
      const quint32 len = Be32(b, at);
      const QByteArray type = b.mid(at + 4, 4);
      if (type == "IDAT" || len > quint32(b.size())) break;
      if (type == "pHYs" && len >= 9 && at + 8 + 9 <= b.size() && quint8(b[at + 16]) == 1)
        return {DpiOf(Be32(b, at + 8)), DpiOf(Be32(b, at + 12))};
      at += 12 + int(len);
    }
  }
  return {kDefaultDpi, kDefaultDpi};
}

// An SVG length in twips; 0 when it is not an absolute length.
double SvgLengthTwips(const QString& text) {
  static const QRegularExpression re(R"(^\s*([+]?[0-9]*\.?[0-9]+(?:[eE][+-]?[0-9]+)?)\s*(px|pt|pc|mm|cm|in)?\s*$)");
  const auto m = re.match(text);
  if (!m.hasMatch()) return 0;
  const double v = m.captured(1).toDouble();
  const QString unit = m.captured(2);
  if (unit == "pt") return v * 20;
  if (unit == "pc") return v * 240;
  if (unit == "mm") return v * 1440 / 25.4;
  if (unit == "cm") return v * 1440 / 2.54;
  if (unit == "in") return v * 1440;
  return v * 15;  // CSS pixels, 96 to the inch
}

bool SvgNaturalSize(const QByteArray& bytes, QSvgRenderer& renderer, double& w, double& h) {
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      if (xml.name() != QLatin1String("svg")) return false;
      const auto attrs = xml.attributes();
      w = SvgLengthTwips(attrs.value("width").toString());
      h = SvgLengthTwips(attrs.value("height").toString());
      break;
    }
  }
  if (w <= 0 || h <= 0) {
    const QRectF box = renderer.viewBoxF();
    const QSizeF size = box.isEmpty() ? QSizeF(renderer.defaultSize()) : box.size();
    if (w <= 0) w = size.width() * 15;
    if (h <= 0) h = size.height() * 15;
  }
  return w > 0 && h > 0;
}

// The first number of an SVG attribute ("12", "12.5px", "10 20"); `fallback` when none.
double SvgNumber(QStringView text, double fallback) {
  static const QRegularExpression re(R"(^\s*([+-]?[0-9]*\.?[0-9]+(?:[eE][+-]?[0-9]+)?))");
  const auto m = re.match(text.toString());
  return m.hasMatch() ? m.captured(1).toDouble() : fallback;
}

// The drawing without the texts that stand directly in its root element, and those texts with
// what they inherit from the root. False (nothing taken out) when one of them holds elements of
// its own (tspan): QtSvg then draws them all.
bool TakeOutTexts(const QByteArray& bytes, QByteArray& rest, std::vector<SvgText>& texts) {
  QXmlStreamReader in(bytes);
  QXmlStreamWriter out(&rest);
  SvgText inherited;
  int depth = 0;
  while (!in.atEnd()) {
    in.readNext();
    if (in.isStartElement()) {
      ++depth;
      const auto a = in.attributes();
      auto style = [&](SvgText& t) {
        if (a.hasAttribute("font-family")) t.family = a.value("font-family").toString().trimmed().toStdString();
        if (a.hasAttribute("font-size")) t.size = SvgNumber(a.value("font-size"), t.size);
        if (a.hasAttribute("font-weight")) t.bold = a.value("font-weight") == QLatin1String("bold");
        if (a.hasAttribute("font-style")) t.italic = a.value("font-style") == QLatin1String("italic");
        if (a.hasAttribute("fill")) t.fill = QColor(a.value("fill").toString().trimmed());
        const QStringView anchor = a.value("text-anchor");
        if (anchor == QLatin1String("middle")) t.align = Qt::AlignHCenter;
        else if (anchor == QLatin1String("end")) t.align = Qt::AlignRight;
        else if (anchor == QLatin1String("start")) t.align = Qt::AlignLeft;
      };
      if (depth == 1) style(inherited);
      if (depth == 2 && in.name() == QLatin1String("text")) {
        SvgText t = inherited;
        style(t);
        t.at = QPointF(SvgNumber(a.value("x"), 0), SvgNumber(a.value("y"), 0));
        QString text;
        while (!in.atEnd()) {
          in.readNext();
          if (in.isCharacters()) text += in.text();
          else if (in.isStartElement()) return false;
          else if (in.isEndElement()) break;
        }
        --depth;
        t.text = text.simplified();
        texts.push_back(std::move(t));
        continue;
      }
    } else if (in.isEndElement()) {
      --depth;
    }
    out.writeCurrentToken(in);
  }
  return !in.hasError();
}

}  // namespace

void DrawSvg(QPainter& painter, const Picture::Data& p, const QRectF& target) {
  p.svg->render(&painter, target);
  if (p.texts.empty() || p.viewBox.isEmpty()) return;
  const double sx = target.width() / p.viewBox.width(), sy = target.height() / p.viewBox.height();
  painter.save();
  // The few faces a drawing uses, each realised once for all its texts.
  struct Realizada {
    std::string family;
    bool bold, italic;
    QFont font;
  };
  std::vector<Realizada> realizadas;
  for (const SvgText& t : p.texts) {
    if (t.text.isEmpty() || !t.fill.isValid()) continue;
    // The family as the printer realises it (the forms' families by their Liberation stand-ins).
    const std::string family = t.family.empty() ? std::string("Arial") : t.family;
    auto r = std::find_if(realizadas.begin(), realizadas.end(), [&](const Realizada& x) {
      return x.bold == t.bold && x.italic == t.italic && x.family == family;
    });
    if (r == realizadas.end())
      r = realizadas.insert(realizadas.end(), {family, t.bold, t.italic, RealiseFont(family, 10, t.bold, t.italic).font});
    QFont font = r->font;
    font.setPixelSize(std::max(1, int(std::lround(t.size * sy))));
    painter.setFont(font);
    painter.setPen(t.fill);
    double x = target.x() + (t.at.x() - p.viewBox.x()) * sx;
    // Only a text anchored at its middle or end is measured first.
    if (t.align == Qt::AlignHCenter) x -= QFontMetricsF(font).horizontalAdvance(t.text) / 2;
    else if (t.align == Qt::AlignRight) x -= QFontMetricsF(font).horizontalAdvance(t.text);
    painter.drawText(QPointF(x, target.y() + (t.at.y() - p.viewBox.y()) * sy), t.text);
  }
  painter.restore();
}

QImage MultiplyForm(const QImage& image) {
  // The PDF paint engine has no blend modes. Painting black with an opacity of (1 - grey) over the
  // page gives page * grey, which is the multiply of a grey image exactly; a coloured pixel keeps
  // its colour over white paper.
  QImage src = image.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_ARGB32);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      // Transparent parts of the picture count as white.
      const int r = (qRed(in[x]) * a + 255 * (255 - a)) / 255;
      const int g = (qGreen(in[x]) * a + 255 * (255 - a)) / 255;
      const int b = (qBlue(in[x]) * a + 255 * (255 - a)) / 255;
      const int m = std::min({r, g, b});
      const int alpha = 255 - m;
      if (alpha == 0) {
        o[x] = qRgba(0, 0, 0, 0);
      } else {
        o[x] = qRgba((r - m) * 255 / alpha, (g - m) * 255 / alpha, (b - m) * 255 / alpha, alpha);
      }
    }
  }
  return out;
}

Picture LoadPicture(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return Picture();
  };
  QFile file(QString::fromStdString(path));
  if (!file.exists()) return fail("No se encuentra el archivo '" + path + "'");
  if (!file.open(QIODevice::ReadOnly)) return fail("No se puede leer el archivo '" + path + "'");
  const QByteArray bytes = file.readAll();
  file.close();

  auto data = std::make_shared<Picture::Data>();
  const bool looksSvg = path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4)).toLower() == ".svg";
  if (looksSvg || bytes.left(256).contains("<svg")) {
    QByteArray rest;
    if (!TakeOutTexts(bytes, rest, data->texts)) {
      data->texts.clear();
      rest = bytes;
    }
    data->svg = std::make_shared<QSvgRenderer>(rest);
    if (!data->svg->isValid() || !SvgNaturalSize(bytes, *data->svg, data->width, data->height))
      return fail("Imagen no válida: '" + path + "'");
    const QRectF box = data->svg->viewBoxF();
    data->viewBox = box.isEmpty() ? QRectF(QPointF(0, 0), QSizeF(data->svg->defaultSize())) : box;
  } else {
    data->image = QImage::fromData(bytes);
    if (data->image.isNull()) return fail("Imagen no válida: '" + path + "'");
    const auto [dpiX, dpiY] = StoredDpi(bytes);
    data->width = data->image.width() * kTwipsPerInch / dpiX;
    data->height = data->image.height() * kTwipsPerInch / dpiY;
  }
  if (error) error->clear();
  return Picture(std::move(data));
}

}  // namespace relva::print
