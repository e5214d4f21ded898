#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSvgRenderer>
#include <memory>
#include <string>
#include <vector>

#include "relva/print/printer.h"

namespace relva::print {

// A text of a drawing, drawn as text rather than through QtSvg, which draws every glyph as a
// path (pages of captions then take megabytes and seconds each).
struct SvgText {
  QPointF at;  // the start of its baseline, in the drawing's user units
  QString text;
  double size = 16;  // user units
  bool bold = false, italic = false;
  Qt::Alignment align = Qt::AlignLeft;
  QColor fill = Qt::black;
  std::string family;
};

struct Picture::Data {
  QImage image;                        // a bitmap, or
  std::shared_ptr<QSvgRenderer> svg;   // a drawing, less its texts:
  std::vector<SvgText> texts;
  QRectF viewBox;                      // the drawing's user units
  double width = 0;                    // natural size, twips
  double height = 0;
  mutable QImage multiplyForm;         // the bitmap prepared for the AND raster operation
};

// Draws a drawing and its texts into the target rectangle.
void DrawSvg(QPainter& painter, const Picture::Data& picture, const QRectF& target);

// The picture in a form that, painted normally, multiplies the page by it.
QImage MultiplyForm(const QImage& image);

// A font realised for drawing: its size is in pixels of the twips scale.
struct RealisedFont {
  QFont font;
  std::string name;  // the family as FontName reports it
};
RealisedFont RealiseFont(const std::string& requested, double points, bool bold, bool italic);

}  // namespace relva::print
