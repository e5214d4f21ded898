/*
 * Turns drawing calls measured in twips into a print job, sent either to an installed queue or to
 * a PDF file. One process-wide object holds the settings, print position and open job. The first
 * drawing opens the job, and later drawings go through ensurePage, which adds pages until the
 * device has caught up with the page counter. NewPage and overflowing text just raise that
 * counter. EndDoc finishes the job and, for PDF, renames the temporary file; KillDoc drops it.
 * Both then clear the job but keep the settings. Failures leave their reason in the shared error
 * text and return false.
 */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "print_internal.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"

namespace relva::print {

namespace sys = relva::sys;

const char* const kPdfPrinterName = "PDF";

namespace {

// Margins of every page: a printer's usual unprintable border. They leave a printable area of
// 11420 x 16360 twips on portrait A4: 90 lines of Courier New 8, 118 of its columns.
constexpr double kMarginPoints = 12.0;
// A printer dot for lines: 1/600 inch.
constexpr double kDotTwips = kTwipsPerInch / 600.0;

// The layer's reasons, in the program's language.
std::string NoPrinter() {
  return sys::Localized("No hay ninguna impresora instalada", "Ez dago inprimagailurik instalatuta");
}
std::string BadValue() { return sys::Localized("Valor de propiedad no válido", "Propietatearen balioa ez da baliozkoa"); }

std::string g_lastPdfPath;

// Just the exact value "1" switches the PDF printer off; "0", "true" or an empty value leave it
// on.
bool PdfPrinterEnabled() {
  const char* off = std::getenv("RELVA_NO_PDF_PRINTER");
  return !(off && std::strcmp(off, "1") == 0);
}

// A plain QCoreApplication fails the cast, as does having no application at all. Fonts and
// QPrinter need the GUI one, so callers test this before touching either.
bool HaveGuiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Both sides of a name comparison go through here, so " laser 1 " and "LASER 1" are the same
// printer.
QString Key(const std::string& name) { return QString::fromUtf8(name.c_str()).trimmed().toUpper(); }

// Without a GUI application the list is empty, which leaves the PDF printer as the one possible
// entry.
std::vector<std::string> InstalledQueues() {
  std::vector<std::string> out;
  if (!HaveGuiApp()) return out;
  // A queue called "pdf" in whatever case is skipped, because elsewhere the device name alone
  // decides between the file writer and a real queue.
  for (const QString& n : QPrinterInfo::availablePrinterNames())
    if (n.trimmed().compare(QLatin1String(kPdfPrinterName), Qt::CaseInsensitive) != 0) out.push_back(n.toStdString());
  return out;
}

// The list is built afresh on each call, so queues that come or go are noticed. The PDF entry goes
// last, after the queues in system order.
std::vector<std::string> DeviceNames() {
  std::vector<std::string> names = InstalledQueues();
  if (PdfPrinterEnabled()) names.push_back(kPdfPrinterName);
  return names;
}

// A job name as a file name: no path separators or control characters, no leading dot.
QString SafeFileName(const std::string& job) {
  QString s = QString::fromUtf8(job.c_str());
  QString out;
  for (QChar c : s) {
    const ushort u = c.unicode();
    out += (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || c == '/' || c == '\\') ? QChar('_') : c;
  }
  // Trimming comes before the dot test, so that " .x" cannot end up as a hidden file; it becomes
  // "_x".
  out = out.trimmed();
  while (out.startsWith('.')) out[0] = '_';
  // The length is counted in UTF-16 units. When the unit at index 119 is the first half of a
  // surrogate pair, the cut is made one earlier, so the pair is not split.
  if (out.size() > 120) out.truncate(out[119].isHighSurrogate() ? 119 : 120);
  if (out.isEmpty()) out = QStringLiteral("Documento");
  return out;
}

// Gives at least one line: "" yields one empty line, and "a\n" yields "a" and an empty one. CR LF
// counts as one break, but LF CR as two. TextHeight and Print both rely on this count, so measured
// and printed heights agree.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  lines.push_back(cur);
  return lines;
}

}  // namespace

// Settings, print position and open job of the printer object. A non-null painter is the sign that
// a job is open; beginJob sets it, and resetJob or abandon clears it.
struct PrinterObject::Impl {
  // The current printer; empty until chosen: the system's default, else "PDF".
  std::string chosen;

  int orientation = vbPRORPortrait;
  int copies = 1;
  int quality = vbPRPQHigh;
  double x = 0, y = 0;
  std::string fontName = "Arial";
  double fontSize = 10;
  bool bold = false, italic = false, transparent = true;
  std::string jobNameSet, jobName;
  std::string error;

  // Set by each font setter and cleared by realised(), so several changes in a row cost one font
  // lookup.
  bool fontDirty = true;
  RealisedFont font;

  // The job: begun at the first drawing.
  std::string jobDevice;
  // These four are declared in order of dependence: the painter draws on the PDF writer or the
  // printer, and the writer writes to the temporary file. Members are destroyed in reverse, so
  // each goes before what it uses; resetJob and abandon keep the same order by hand.
  std::unique_ptr<QTemporaryFile> tmp;
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  QDateTime started;
  double scale = 1;  // device pixels per twip
  // The page the caller is on. It may run ahead of physicalPage, the page the device has really
  // begun; ensurePage closes the gap at the next drawing.
  int logicalPage = 1;
  int physicalPage = 0;
  QPointer<QCoreApplication> postRoutineApp;  // the application that ends open jobs
  std::map<std::string, QMarginsF> minMargins;  // points, by installed queue and orientation
  int pageOrientation = vbPRORPortrait;          // of the page being drawn

  // Returns false so that callers can write "return fail(...)". A later success does not clear the
  // text, so it is meaningful just after a failure.
  bool fail(const std::string& why) {
    error = why;
    return false;
  }

  // Works out the printer anew each time: the chosen one while it is still listed, then the system
  // default, then PDF, then the first queue. A chosen queue that vanishes is not forgotten, and is
  // used again once it returns.
  std::string current() const {
    const std::vector<std::string> names = DeviceNames();
    if (!chosen.empty() && std::find(names.begin(), names.end(), chosen) != names.end()) return chosen;
    if (HaveGuiApp()) {
      const std::string def = QPrinterInfo::defaultPrinterName().toStdString();
      if (!def.empty() && std::find(names.begin(), names.end(), def) != names.end()) return def;
    }
    if (PdfPrinterEnabled()) return kPdfPrinterName;
    return names.empty() ? std::string() : names.front();
  }

  // Our margins, or wider on the sides where an installed printer cannot print.
  QMarginsF margins(const std::string& device, int orient) {
    const QMarginsF ours(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints);
    if (device == kPdfPrinterName || device.empty() || !HaveGuiApp()) return ours;
    // The margins depend on the orientation, so it is part of the key; a queue is probed once for
    // each orientation and the answer kept.
    const std::string key = device + (orient == vbPRORLandscape ? "\n2" : "\n1");
    auto it = minMargins.find(key);
    if (it == minMargins.end()) {
      QPrinter probe(QPrinterInfo::printerInfo(QString::fromStdString(device)));
      probe.setPageSize(QPageSize(QPageSize::A4));
      probe.setPageOrientation(orient == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
      const QPageLayout l = probe.pageLayout();
      // The driver's minimum margins come in the layout's own units. Putting them in a layout as
      // its margins lets marginsPoints() convert them. With a minimum of 18 pt on the left and 5
      // pt on top, the result is 18 and 12.
      const QPageLayout minimum(l.pageSize(), l.orientation(), l.minimumMargins(), l.units());
      const QMarginsF m = minimum.marginsPoints();
      it = minMargins
               .emplace(key, QMarginsF(std::max(ours.left(), m.left()), std::max(ours.top(), m.top()),
                                       std::max(ours.right(), m.right()), std::max(ours.bottom(), m.bottom())))
               .first;
    }
    return it->second;
  }

  // A4 is 595 x 842 pt; less 12 pt on each side that is 571 x 818 pt, or 11420 x 16360 twips at 20
  // to the point. The zero minimum margins let the margins worked out above stand as they are.
  QPageLayout layout(const std::string& device, int orient) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       orient == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       margins(device, orient), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
  }

  // The printable height of the page being drawn (its orientation may differ from the setting).
  double pageHeight() {
    const std::string dev = jobDevice.empty() ? current() : jobDevice;
    return layout(dev, painter ? pageOrientation : orientation).paintRect(QPageLayout::Point).height() * 20.0;
  }

  // The reference points at the stored font, whose contents change at the first call after a font
  // setter.
  const RealisedFont& realised() {
    if (fontDirty) {
      font = RealiseFont(fontName, fontSize, bold, italic);
      fontDirty = false;
    }
    return font;
  }

  // Print computes its line step with the same formula; the two must stay equal, or TextHeight
  // would no longer match what Print advances.
  double lineHeight() {
    QFontMetricsF fm(realised().font);
    return fm.height() + fm.leading();
  }

  // Opens the job on the current printer. The job's name, device and start time are fixed here, so
  // later changes to those settings do not touch it. The page counter and position are left alone,
  // since NewPage or setCurrentY may have been called before the first drawing.
  bool beginJob() {
    if (!HaveGuiApp()) return fail(sys::Localized("No se puede imprimir sin una aplicación gráfica", "Ezin da inprimatu aplikazio grafikorik gabe"));
    const std::string device = current();
    if (device.empty()) return fail(NoPrinter());
    jobName = !jobNameSet.empty() ? jobNameSet : relva::forms::AppTitle();
    started = QDateTime::currentDateTime();
    const QPageLayout pl = layout(device, orientation);
    painter = std::make_unique<QPainter>();
    if (device == kPdfPrinterName) {
      const QString folder = QString::fromStdString(PdfFolder());
      if (!QDir().mkpath(folder))
        return abandon(sys::Localized("No se puede crear la carpeta '", "Ezin da '") + folder.toStdString() +
                       sys::Localized("'", "' karpeta sortu"));
      // The temporary file lies in the destination folder itself, so that publishing it is a
      // rename within one file system.
      tmp = std::make_unique<QTemporaryFile>(folder + "/.relva-print-XXXXXX.part");
      if (!tmp->open())
        return abandon(sys::Localized("No se puede escribir en la carpeta '", "Ezin da '") + folder.toStdString() +
                       sys::Localized("': ", "' karpetan idatzi: ") + sys::ErrorDescription(sys::ErrorFromErrno(errno)));
      pdf = std::make_unique<QPdfWriter>(tmp.get());
      // At 1440 dots to the inch a device pixel is one twip, and the scale below comes to 1.
      pdf->setResolution(int(kTwipsPerInch));
      pdf->setPageLayout(pl);
      pdf->setTitle(QString::fromStdString(jobName));
      pdf->setCreator(QString::fromStdString(relva::forms::AppTitle()));
      if (!painter->begin(pdf.get())) return abandon(sys::Localized("No se puede crear el documento PDF", "Ezin da PDF dokumentua sortu"));
      scale = pdf->resolution() / kTwipsPerInch;
    } else {
      printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QString::fromStdString(device)),
                                           QPrinter::HighResolution);
      printer->setDocName(QString::fromStdString(jobName));
      printer->setCopyCount(copies);
      // Keeps the painter's origin at the corner of the printable area, where the caller's
      // positions are counted from, rather than at the paper's edge.
      printer->setFullPage(false);
      printer->setPageLayout(pl);
      if (!painter->begin(printer.get())) return abandon(sys::Localized("No se puede imprimir en '", "Ezin da '") + device + sys::Localized("'", "' inprimagailuan inprimatu"));
      // A queue at 600 dpi gives 600 / 1440, about 0.417 device pixels per twip.
      scale = printer->resolution() / kTwipsPerInch;
    }
    // Pictures go into the job without loss: the PDF engine otherwise stores them as JPEG, which
    // blurs barcode modules and background lines.
    painter->setRenderHint(QPainter::LosslessImageRendering);
    jobDevice = device;
    physicalPage = 1;
    pageOrientation = orientation;
    if (postRoutineApp != QCoreApplication::instance()) {
      // A job still open when the application ends is sent, as the printer object always did.
      qAddPostRoutine([] { Printer().EndDoc(); });
      // Remembering the application keeps the routine from being registered once per job. The
      // QPointer turns null when the application is destroyed, so a later one gets its own routine
      // even at the same address.
      postRoutineApp = QCoreApplication::instance();
    }
    return true;
  }

  // Undoes a half-opened job. The painter must be cleared, or Printing() would report a job and
  // the next drawing would use a painter that never began.
  bool abandon(const std::string& why) {
    painter.reset();
    pdf.reset();
    printer.reset();
    tmp.reset();
    return fail(why);
  }

  // The page being drawn, begun now if it was not.
  bool ensurePage() {
    // Each drawing method calls this before it touches the painter.
    if (!painter && !beginJob()) return false;
    // With logicalPage 3 and physicalPage 1 this runs twice, so page 2 comes out blank. If
    // newPage() fails the counter stays, and the next drawing tries again.
    while (physicalPage < logicalPage) {
      const auto o = orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
      QPagedPaintDevice* dev = pdf ? static_cast<QPagedPaintDevice*>(pdf.get()) : printer.get();
      // Must come before newPage(), since a change of orientation takes effect on the page begun
      // after it.
      dev->setPageOrientation(o);
      if (!dev->newPage()) return fail(sys::Localized("No se puede empezar una página nueva", "Ezin da orri berri bat hasi"));
      ++physicalPage;
      pageOrientation = orientation;
    }
    // From here on the caller draws in twips and the painter converts to device pixels.
    painter->setWorldTransform(QTransform::fromScale(scale, scale));
    return true;
  }

  // Ends the job's state but keeps printer, orientation, copies and font for the next one.
  // Dropping the temporary file deletes it, unless publishPdf has turned that off.
  void resetJob() {
    painter.reset();
    pdf.reset();
    printer.reset();
    tmp.reset();
    jobDevice.clear();
    logicalPage = 1;
    physicalPage = 0;
    x = y = 0;
  }

  // Gives the finished file its name: the job and the time, numbered when taken.
  bool publishPdf() {
    const QString folder = QFileInfo(tmp->fileName()).absolutePath();
    const QString base = SafeFileName(jobName) + started.toString(" yyyy-MM-dd HH.mm.ss");
    // Two jobs with the same name in the same second would collide; the second gets " (2)" before
    // the extension.
    for (int n = 1; n < 10000; ++n) {
      const QString name = folder + "/" + base + (n == 1 ? QString() : QString(" (%1)").arg(n)) + ".pdf";
      const QByteArray from = QFile::encodeName(tmp->fileName()), to = QFile::encodeName(name);
      // The kernel refuses a taken name in the same step as the rename, so another process cannot
      // slip a file in between a test and the rename and have it overwritten.
      int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
      if (rc != 0 && errno == EINVAL) {
        // A file system without no-replace renames: a hard link refuses a taken name as well.
        rc = ::link(from.constData(), to.constData());
        // The link leaves the file with two names, so the temporary one is removed.
        if (rc == 0) ::unlink(from.constData());
      }
      if (rc == 0) {
        tmp->setAutoRemove(false);
        g_lastPdfPath = name.toStdString();
        return true;
      }
      // A taken name moves on to the next number; with another error, such as a missing
      // permission, further numbers would not help.
      if (errno != EEXIST) break;
    }
    // Keep what was printed under its temporary name rather than lose it.
    const std::string why = sys::ErrorDescription(sys::ErrorFromErrno(errno));
    tmp->setAutoRemove(false);
    return fail(sys::Language() == "E"
                    ? "Ezin da PDF dokumentua '" + folder.toStdString() + "' karpetan gorde (" + why + "); '" +
                          tmp->fileName().toStdString() + "' fitxategian dago"
                    : "No se puede guardar el documento PDF en '" + folder.toStdString() + "' (" + why +
                          "); queda en '" + tmp->fileName().toStdString() + "'");
  }
};

PrinterObject::PrinterObject() : impl_(std::make_unique<Impl>()) {}
PrinterObject::~PrinterObject() = default;

// The object is never destroyed, so the routine that runs when the application ends can still call
// EndDoc on it.
PrinterObject& Printer() {
  static PrinterObject* object = new PrinterObject();  // lives as long as the process
  return *object;
}

std::string PrinterObject::DeviceName() const { return impl_->current(); }

int PrinterObject::Orientation() const { return impl_->orientation; }
bool PrinterObject::setOrientation(int orientation) {
  if (orientation != vbPRORPortrait && orientation != vbPRORLandscape) return impl_->fail(BadValue());
  impl_->orientation = orientation;
  return true;
}

int PrinterObject::Copies() const { return impl_->copies; }
// The count is handed over when a job begins, so a change during a job counts from the next one.
bool PrinterObject::setCopies(int copies) {
  if (copies < 1 || copies > 9999) return impl_->fail(BadValue());
  impl_->copies = copies;
  return true;
}

int PrinterObject::ScaleMode() const { return vbTwips; }
bool PrinterObject::setScaleMode(int mode) { return mode == vbTwips ? true : impl_->fail(BadValue()); }

int PrinterObject::PrintQuality() const { return impl_->quality; }
// Accepts -4 to -1 and positive values; 0 and anything below -4 are refused.
bool PrinterObject::setPrintQuality(int quality) {
  if (quality == 0 || quality < vbPRPQHigh) return impl_->fail(BadValue());
  impl_->quality = quality;
  return true;
}

// Follows the orientation setting, even while the open page still has the previous one; Print uses
// pageHeight() for the page already begun. During a job the job's own printer decides the margins.
double PrinterObject::ScaleWidth() const {
  const std::string dev = impl_->jobDevice.empty() ? impl_->current() : impl_->jobDevice;
  return impl_->layout(dev, impl_->orientation).paintRect(QPageLayout::Point).width() * 20.0;
}
double PrinterObject::ScaleHeight() const {
  const std::string dev = impl_->jobDevice.empty() ? impl_->current() : impl_->jobDevice;
  return impl_->layout(dev, impl_->orientation).paintRect(QPageLayout::Point).height() * 20.0;
}

double PrinterObject::CurrentX() const { return impl_->x; }
void PrinterObject::setCurrentX(double x) { impl_->x = x; }
double PrinterObject::CurrentY() const { return impl_->y; }
void PrinterObject::setCurrentY(double y) { impl_->y = y; }

// Without a GUI application no font can be realised, so the requested name is returned as given.
std::string PrinterObject::FontName() const {
  return HaveGuiApp() ? impl_->realised().name : impl_->fontName;
}
void PrinterObject::setFontName(const std::string& name) {
  impl_->fontName = name;
  impl_->fontDirty = true;
}
double PrinterObject::FontSize() const { return impl_->fontSize; }
bool PrinterObject::setFontSize(double points) {
  // Written as a negated test so that NaN is refused too.
  if (!(points > 0) || points > 2160) return impl_->fail(BadValue());
  impl_->fontSize = points;
  impl_->fontDirty = true;
  return true;
}
bool PrinterObject::FontBold() const { return impl_->bold; }
void PrinterObject::setFontBold(bool bold) {
  impl_->bold = bold;
  impl_->fontDirty = true;
}
bool PrinterObject::FontItalic() const { return impl_->italic; }
void PrinterObject::setFontItalic(bool italic) {
  impl_->italic = italic;
  impl_->fontDirty = true;
}
bool PrinterObject::FontTransparent() const { return impl_->transparent; }
void PrinterObject::setFontTransparent(bool transparent) { impl_->transparent = transparent; }

double PrinterObject::TextWidth(const std::string& text) const {
  if (!HaveGuiApp()) return 0;
  // Fonts are sized with one pixel to the twip, so the metrics are already in twips and need no
  // scaling. The widest line gives the result.
  QFontMetricsF fm(impl_->realised().font);
  double w = 0;
  for (const std::string& line : SplitLines(text)) w = std::max(w, fm.horizontalAdvance(QString::fromUtf8(line.c_str())));
  return w;
}

double PrinterObject::TextHeight(const std::string& text) const {
  if (!HaveGuiApp()) return 0;
  return impl_->lineHeight() * double(SplitLines(text).size());
}

bool PrinterObject::Print(const std::string& text, bool newLine) {
  Impl& d = *impl_;
  // The job is opened before the page test below, because physicalPage is 0 until then and could
  // not be compared with logicalPage.
  if (!d.painter && !d.beginJob()) return false;
  const std::vector<std::string> lines = SplitLines(text);
  const QFont& font = d.realised().font;
  QFontMetricsF fm(font);
  const double h = fm.height() + fm.leading();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Print("a\n", false) splits into "a" and "": the first ends its line, the second does not, so
    // the position is left at the start of the next line. With newLine true it would be one line
    // further down.
    const bool endLine = i + 1 < lines.size() || newLine;
    // A line that does not fit goes to the top of the next page.
    if (d.y > 0 && d.y + h > (d.physicalPage == d.logicalPage ? d.pageHeight() : ScaleHeight())) {
      // The condition above asks for y > 0, so a line taller than the page is printed at the top
      // instead of leaving a blank page before it. A page begun already is measured in its own
      // orientation, one still to come in the current setting.
      ++d.logicalPage;
      d.x = d.y = 0;
    }
    // Called for empty lines as well, so printing "" is enough to open a job and a page.
    if (!d.ensurePage()) return false;
    const QString s = QString::fromUtf8(lines[i].c_str());
    const double w = fm.horizontalAdvance(s);
    if (!s.isEmpty()) {
      // White goes down first, over the full cell with its leading, or it would cover the text.
      if (!d.transparent) d.painter->fillRect(QRectF(d.x, d.y, w, h), Qt::white);
      d.painter->setFont(font);
      d.painter->setPen(Qt::black);
      // drawText wants the baseline, while y is the top of the cell; the ascent is the distance
      // between them.
      d.painter->drawText(QPointF(d.x, d.y + fm.ascent()), s);
    }
    if (endLine) {
      // Lines after a break start at the left edge, not under the x where the text began.
      d.x = 0;
      d.y += h;
    } else {
      d.x += w;
    }
  }
  return true;
}

bool PrinterObject::Line(double x1, double y1, double x2, double y2, bool box) {
  Impl& d = *impl_;
  if (!d.ensurePage()) return false;
  // The pen is 1440 / 600 = 2.4 twips wide. Lines never start a new page by themselves.
  d.painter->setPen(QPen(Qt::black, kDotTwips, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  d.painter->setBrush(Qt::NoBrush);
  if (box)
    d.painter->drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
  else
    d.painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
  d.x = x2;
  d.y = y2;
  return true;
}

bool PrinterObject::PaintPicture(const Picture& picture, double x, double y, std::optional<double> width,
                                 std::optional<double> height, long rasterOp) {
  Impl& d = *impl_;
  const Picture::Data* p = picture.data();
  if (!p) return d.fail(sys::Localized("Imagen no válida", "Irudi baliogabea"));
  if (rasterOp != vbSrcCopy && rasterOp != vbSrcAnd) return d.fail(sys::Localized("Operación de trama no admitida", "Trama-eragiketa ez da onartzen"));
  // Each side falls back on its own, so giving just a width keeps the natural height and stretches
  // the picture.
  const double w = width.value_or(p->width), h = height.value_or(p->height);
  if (!(w > 0) || !(h > 0)) return d.fail(BadValue());
  // Comes after the checks, so a refused picture opens neither a job nor a page. The print
  // position is not moved.
  if (!d.ensurePage()) return false;
  const QRectF target(x, y, w, h);
  if (rasterOp == vbSrcCopy) {
    if (p->svg)
      DrawSvg(*d.painter, *p, target);
    else
      d.painter->drawImage(target, p->image);
    return true;
  }
  if (p->svg) {
    // A drawing is made a bitmap at 300 dpi to be combined with the page.
    const QSize px(std::max(1, int(std::lround(w * 300 / kTwipsPerInch))),
                   std::max(1, int(std::lround(h * 300 / kTwipsPerInch))));
    QImage raster(px, QImage::Format_ARGB32);
    // White multiplies to no change, so the parts the drawing leaves empty do not affect the page.
    raster.fill(Qt::white);
    QPainter rp(&raster);
    DrawSvg(rp, *p, QRectF(QPointF(0, 0), QSizeF(px)));
    rp.end();
    d.painter->drawImage(target, MultiplyForm(raster));
  } else {
    // The prepared bitmap is stored in the picture's shared data, so copies of the picture reuse
    // it. The drawing above is prepared on each call, because its bitmap depends on the target
    // size.
    if (p->multiplyForm.isNull()) p->multiplyForm = MultiplyForm(p->image);
    d.painter->drawImage(target, p->multiplyForm);
  }
  return true;
}

int PrinterObject::Page() const { return impl_->logicalPage; }

// Counts the page without touching the device. A NewPage just before EndDoc therefore adds no
// blank sheet.
bool PrinterObject::NewPage() {
  Impl& d = *impl_;
  if (!d.painter && d.current().empty()) return d.fail(NoPrinter());
  ++d.logicalPage;
  d.x = d.y = 0;
  return true;
}

bool PrinterObject::EndDoc() {
  Impl& d = *impl_;
  if (!d.painter) {
    // Even with no job open, NewPage or a set position may have left a counter or coordinates to
    // clear.
    d.resetJob();
    return true;
  }
  bool ok = d.painter->end();
  if (!ok) d.fail(sys::Localized("No se ha podido terminar el documento", "Ezin izan da dokumentua amaitu"));
  if (ok && d.printer && d.printer->printerState() == QPrinter::Error)
    ok = d.fail(sys::Localized("Error de la impresora", "Inprimagailuaren errorea"));
  if (ok && d.pdf) {
    // The writer holds a pointer to the temporary file, so it goes before the file is flushed,
    // closed and renamed.
    d.pdf.reset();
    if (d.tmp->isOpen() && !d.tmp->flush())
      ok = d.fail(sys::Localized("No se puede escribir el documento PDF: ", "Ezin da PDF dokumentua idatzi: ") +
                  sys::ErrorDescription(sys::ErrorFromErrno(errno)));
    d.tmp->close();
    if (ok) ok = d.publishPdf();
  }
  // Runs after a failure too, so the next drawing starts a fresh job.
  d.resetJob();
  return ok;
}

bool PrinterObject::KillDoc() {
  Impl& d = *impl_;
  // The abort has to come before the painter ends, because ending it completes the job and sends
  // it.
  if (d.printer && d.painter && d.painter->isActive()) d.printer->abort();
  if (d.painter && d.painter->isActive()) d.painter->end();
  d.resetJob();  // the unfinished PDF goes with its temporary file
  return true;
}

bool PrinterObject::Printing() const { return impl_->painter != nullptr; }

void PrinterObject::setJobName(const std::string& name) { impl_->jobNameSet = name; }
std::string PrinterObject::JobName() const {
  if (impl_->painter) return impl_->jobName;
  return impl_->jobNameSet.empty() ? relva::forms::AppTitle() : impl_->jobNameSet;
}

std::string PrinterObject::LastError() const { return impl_->error; }

std::vector<PrinterInfo> Printers() {
  std::vector<PrinterInfo> out;
  for (const std::string& n : DeviceNames()) out.push_back({n});
  return out;
}

bool SetCurrentPrinter(const std::string& deviceName) {
  const QString want = Key(deviceName);
  for (const std::string& n : DeviceNames()) {
    if (Key(n) == want) {
      PrinterObject& p = Printer();
      // Choosing the printer the job is already on leaves that job open.
      if (p.Printing() && p.impl_->jobDevice != n) p.EndDoc();
      p.impl_->chosen = n;
      return true;
    }
  }
  return false;
}

// Changes when a file gets its final name; a failed or dropped job leaves the earlier path.
std::string LastPdfPath() { return g_lastPdfPath; }

std::string PdfFolder() {
  const char* dir = std::getenv("RELVA_PRINT_DIR");
  // An empty variable counts as unset. The environment is read on each call, so a change applies
  // from the next PDF job.
  if (dir && *dir) return dir;
  return (QDir::homePath() + "/Documents").toStdString();
}

}  // namespace relva::print
