#pragma once

// The printer object and the printers collection, as the system's code expects them: one current
// printer per process, positions in twips from the top-left corner of the printable area, a
// document that begins with the first drawing and pages that begin only when something is drawn
// on them. Besides the installed (CUPS) printers there is the printer "PDF", which writes each
// job to a PDF file in $RELVA_PRINT_DIR (default ~/Documents); RELVA_NO_PDF_PRINTER=1 removes it.
//
// Members that can fail return false and leave a description in LastError(); this layer shows
// no message boxes, the callers word their own. A QGuiApplication must exist before drawing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "relva_export.h"

namespace relva::print {

// Printer.Orientation
constexpr int vbPRORPortrait = 1;
constexpr int vbPRORLandscape = 2;
// Printer.ScaleMode: twips is the only scale this layer draws in.
constexpr int vbTwips = 1;
// Printer.PrintQuality
constexpr int vbPRPQDraft = -1;
constexpr int vbPRPQHigh = -4;
// PaintPicture raster operations.
constexpr long vbSrcCopy = 0x00CC0020;
constexpr long vbSrcAnd = 0x008800C6;

// 1440 twips to the inch.
constexpr double kTwipsPerInch = 1440.0;

// The name of the printer that writes PDF files.
RELVA_EXPORT extern const char* const kPdfPrinterName;  // "PDF"

// A loaded picture: BMP or PNG (through QImage) or SVG (page backgrounds). Its natural size in
// twips is pixels * 1440 / the dpi the file stores (96 when it stores none); for SVG, the width
// and height of its root element (physical units, or CSS pixels at 96 to the inch).
class RELVA_EXPORT Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&);
  Picture& operator=(const Picture&);

  bool IsNull() const;
  double NaturalWidth() const;   // twips
  double NaturalHeight() const;  // twips

  struct Data;
  explicit Picture(std::shared_ptr<const Data> data);
  const Data* data() const { return data_.get(); }

 private:
  std::shared_ptr<const Data> data_;
};

// Loads a picture file; a null picture when it cannot (the reason goes to *error when given).
RELVA_EXPORT Picture LoadPicture(const std::string& path, std::string* error = nullptr);

// One entry of the printers collection.
struct PrinterInfo {
  std::string DeviceName;
};

// The printer object. There is one, Printer(); it prints on the current printer.
class RELVA_EXPORT PrinterObject {
 public:
  PrinterObject(const PrinterObject&) = delete;
  PrinterObject& operator=(const PrinterObject&) = delete;

  // The current printer's device name; empty when no printer is installed.
  std::string DeviceName() const;

  // Page set-up. A change made while a page is open applies from the next page on.
  int Orientation() const;
  bool setOrientation(int orientation);  // vbPRORPortrait or vbPRORLandscape
  // Copies: passed to an installed printer; the PDF printer records it and writes one copy.
  int Copies() const;
  bool setCopies(int copies);  // at least 1
  int ScaleMode() const;
  bool setScaleMode(int mode);  // vbTwips only
  int PrintQuality() const;
  bool setPrintQuality(int quality);
  // The printable area of the page, in twips, for the current orientation. Pages are A4 with a
  // margin of 12 pt (more where an installed printer needs it): 11420 x 16360 twips in portrait,
  // which holds 90 lines and 118 columns of Courier New 8.
  double ScaleWidth() const;
  double ScaleHeight() const;

  // The print position, in twips from the printable area's top-left corner; Y is the top of the
  // next text cell.
  double CurrentX() const;
  void setCurrentX(double x);
  double CurrentY() const;
  void setCurrentY(double y);

  // Fonts. "Courier New" and "Courier" are realised by Liberation Mono, "Arial", "MS Sans Serif"
  // and "Small Fonts" by Liberation Sans, "Times New Roman" by Liberation Serif; FontName then
  // reads the requested family, as the device realised it. Any other family reads the family
  // the font system actually used.
  std::string FontName() const;
  void setFontName(const std::string& name);
  double FontSize() const;  // points
  bool setFontSize(double points);  // above 0, at most 2160
  bool FontBold() const;
  void setFontBold(bool bold);
  bool FontItalic() const;
  void setFontItalic(bool italic);
  // Transparent text leaves what is under the text cell; opaque text paints the cell white.
  bool FontTransparent() const;
  void setFontTransparent(bool transparent);

  // Measures in twips in the current font; a text of several lines counts each line.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;

  // Prints the text at the current position. With newLine the position moves to the start of
  // the next line, else to the end of the text. CR LF, LF or CR inside the text end lines. A
  // line that does not fit below the current position goes to the top of a new page.
  bool Print(const std::string& text, bool newLine = true);
  // A line of one printer dot from (x1,y1) to (x2,y2), or the outline of the box between them;
  // the position moves to (x2,y2).
  bool Line(double x1, double y1, double x2, double y2, bool box = false);
  // Paints the picture with its top-left corner at (x,y), at its natural size unless a width
  // and height are given. vbSrcAnd combines it with the page by multiplying (white leaves the
  // page as it is, black stays black).
  bool PaintPicture(const Picture& picture, double x, double y, std::optional<double> width = {},
                    std::optional<double> height = {}, long rasterOp = vbSrcCopy);

  // The number of the page being drawn, from 1.
  int Page() const;
  // Ends the page: the next drawing goes on a new page at (0,0). A page on which nothing is
  // drawn is only produced when something is drawn after it.
  bool NewPage();
  // Ends the job and sends it (for "PDF", writes the file). Nothing drawn: no job, no file.
  bool EndDoc();
  // Drops the job: nothing is printed or written.
  bool KillDoc();
  // True while a job has begun and not ended.
  bool Printing() const;

  // The job's name: this name when set, else the application title (relva::forms::AppTitle())
  // at the moment the job begins. JobName() reads the name of the job in progress, else the
  // name the next job would take.
  void setJobName(const std::string& name);
  std::string JobName() const;

  // The description of the last failure.
  std::string LastError() const;

  struct Impl;

 private:
  friend RELVA_EXPORT PrinterObject& Printer();
  friend RELVA_EXPORT bool SetCurrentPrinter(const std::string& deviceName);
  PrinterObject();
  ~PrinterObject();
  std::unique_ptr<Impl> impl_;
};

// The printer object of the process, printing on the current printer.
RELVA_EXPORT PrinterObject& Printer();

// The printers collection: the installed printers in the system's order, then "PDF" (unless
// switched off). An installed queue that is also named "PDF" is left out.
RELVA_EXPORT std::vector<PrinterInfo> Printers();

// Makes current the first printer whose device name, trimmed and upper-cased, equals the name
// trimmed and upper-cased. False (the current printer stays) when none matches. A job in
// progress on the previous printer is ended first.
RELVA_EXPORT bool SetCurrentPrinter(const std::string& deviceName);

// The path of the last PDF file that the "PDF" printer wrote; empty when none yet.
RELVA_EXPORT std::string LastPdfPath();

// The folder where the "PDF" printer writes: $RELVA_PRINT_DIR, else ~/Documents.
RELVA_EXPORT std::string PdfFolder();

}  // namespace relva::print
