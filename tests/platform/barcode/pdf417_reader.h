#pragma once

// Reads PDF417 symbols back from BMP files or images with zxing-cpp, an independent decoder; the
// files are loaded by Qt.

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <string>
#include <vector>

namespace test_pdf417 {

struct Decoded {
  bool ok = false;
  std::vector<std::uint8_t> bytes;
  int index = -1;  // 0-based, as zxing gives it
  int count = -1;
  std::string id;
  int width = 0, height = 0;
  double dpiX = 0, dpiY = 0;
  QImage::Format format = QImage::Format_Invalid;
};

// The symbol in an image (a file's pixels, or a rendered page).
inline Decoded ReadImage(const QImage& image) {
  Decoded d;
  if (image.isNull()) return d;
  d.width = image.width();
  d.height = image.height();
  d.dpiX = image.dotsPerMeterX() * 0.0254;
  d.dpiY = image.dotsPerMeterY() * 0.0254;
  d.format = image.format();
  QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                        static_cast<int>(gray.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417);
  hints.setTryHarder(true);
  ZXing::Result r = ZXing::ReadBarcode(view, hints);
  if (!r.isValid()) return d;
  d.ok = true;
  d.bytes.assign(r.bytes().begin(), r.bytes().end());
  d.index = r.sequenceIndex();
  d.count = r.sequenceSize();
  d.id = r.sequenceId();
  return d;
}

inline Decoded ReadBmp(const std::string& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path), "BMP")) return {};
  return ReadImage(image);
}

}  // namespace test_pdf417
