#pragma once

#include <QFont>
#include <QImage>
#include <QSvgRenderer>
#include <memory>
#include <string>

#include "relva/print/printer.h"

namespace relva::print {

struct Picture::Data {
  QImage image;                        // a bitmap, or
  std::shared_ptr<QSvgRenderer> svg;   // a drawing
  double width = 0;                    // natural size, twips
  double height = 0;
  mutable QImage multiplyForm;         // the bitmap prepared for the AND raster operation
};

// The picture in a form that, painted normally, multiplies the page by it.
QImage MultiplyForm(const QImage& image);

// A font realised for drawing: its size is in pixels of the twips scale.
struct RealisedFont {
  QFont font;
  std::string name;  // the family as FontName reports it
};
RealisedFont RealiseFont(const std::string& requested, double points, bool bold, bool italic);

}  // namespace relva::print
