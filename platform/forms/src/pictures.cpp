/*
 * Implements the controls that show borders, pictures, lines and shapes, each as a thin layer over
 * one Qt widget that its constructor creates, attaches and shows. Scripts reach the properties by
 * name through HasOwn, GetOwn and SetOwn, which lead to the same typed setters that C++ callers
 * use. A duplicate is made in two steps: CreateSibling adds an empty control of the same class,
 * and CopyFrom then fills it from the source. Positions and text measures are in twips on the
 * outside and pixels inside.
 */
#include "relva/forms/controls.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

// ------------------------------------------------------------------ Frame

namespace {
// A frame without a border and without a caption draws nothing of its own: the style's group
// box draws its frame even when flat.
class FrameBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // Both conditions are needed: a flat box with a caption must still draw its text, and one with
    // a border must still draw its frame.
    if (isFlat() && title().isEmpty()) return;
    QGroupBox::paintEvent(e);
  }
};
}  // namespace

// A frame only groups other controls, so the tab stop and focus abilities are taken out of the
// standard set, and the widget itself refuses focus to match.
Frame::Frame(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard & ~(kTabStop | kFocus)) {
  group_ = new FrameBox(ParentWidget());
  group_->setFocusPolicy(Qt::NoFocus);
  Attach(group_);
  group_->show();
}

void Frame::setCaption(const std::string& c) {
  caption_ = c;
  group_->setTitle(Q(c));
}

// Style 0 makes the box flat; every other value draws the border.
void Frame::setBorderStyle(int s) { group_->setFlat(s == 0); }

bool Frame::HasOwn(std::string_view n) const { return SameName(n, "Caption"); }
bool Frame::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (!SameName(n, "Caption")) return false;
  out = caption_;
  return true;
}
bool Frame::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (!SameName(n, "Caption")) return false;
  setCaption(v.ToText());
  return true;
}
Control* Frame::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Frame>(n, i, c); }
void Frame::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  // The cast is unchecked: the source must be a Frame. The other CopyFrom methods here rely on the
  // same rule for their own class.
  setCaption(static_cast<const Frame&>(o).caption_);
}

// ------------------------------------------------------------------ PictureBox / Image

PictureBox::PictureBox(Form& f, const std::string& name, int index, Control* container, bool image)
    : Control(f, name, index, container, image ? (kGeometry | kEnabled | kVisible) : kStandard), image_(image) {
  label_ = new QLabel(ParentWidget());
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setFocusPolicy(image ? Qt::NoFocus : Qt::StrongFocus);
  Attach(label_);
  label_->show();
}

// An empty path clears the picture and counts as success. A file that cannot be loaded returns
// false and leaves both the old picture and its path in place, so picture_ names what the label
// shows.
bool PictureBox::setPicture(const std::string& path) {
  if (path.empty()) {
    picture_.clear();
    label_->clear();
    return true;
  }
  QPixmap pm(Q(path));
  if (pm.isNull()) return false;
  picture_ = path;
  label_->setPixmap(pm);
  // Must follow setPixmap, since Fit reads the size from the label.
  Fit();
  return true;
}

void PictureBox::setStretch(bool on) {
  stretch_ = on;
  label_->setScaledContents(on);
}

void PictureBox::setAutoSize(bool on) {
  autoSize_ = on;
  Fit();
}

void PictureBox::Fit() {
  // An image without Stretch sizes itself to its picture, as a picture box with AutoSize does.
  bool fit = image_ ? !stretch_ : autoSize_;
  // Without a pixmap the size is left alone; otherwise the label would shrink to nothing.
  if (fit && !label_->pixmap().isNull()) label_->resize(label_->pixmap().size());
}

// Gives the width of the widest line in twips, measured in the label's font. For "ab\r\nabcd" the
// carriage return is cut from the first line and "abcd" decides the result.
long PictureBox::TextWidth(const std::string& text) const {
  QFontMetricsF m(label_->font());
  double widest = 0;
  for (QString line : Q(text).split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    widest = std::max(widest, m.horizontalAdvance(line));
  }
  return std::lround(widest * TwipsPerPixelX());
}

long PictureBox::TextHeight(const std::string& text) const {
  QFontMetricsF m(label_->font());
  // Every line feed opens a line, even at the end: empty text counts as one line, "a\r\nb" as two
  // and "a\r\nb\r\n" as three.
  long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  return std::lround(lines * m.height() * TwipsPerPixelY());
}

bool PictureBox::InvokeOwn(std::string_view m, const std::vector<Value>& a, Value* result) {
  // Only a picture box measures text, and only when given an argument; extra arguments are
  // ignored. A caller that wants no answer may pass a null result.
  if (image_ || a.empty() || !(SameName(m, "TextWidth") || SameName(m, "TextHeight"))) return false;
  long v = SameName(m, "TextWidth") ? TextWidth(a[0].ToText()) : TextHeight(a[0].ToText());
  if (result) *result = v;
  return true;
}

void PictureBox::setBorderStyle(int s) { label_->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame); }

bool PictureBox::HasOwn(std::string_view n) const {
  if (SameName(n, "Picture")) return true;
  // Images offer Stretch and picture boxes offer AutoSize, matching the flag that Fit consults for
  // each kind.
  if (image_) return SameName(n, "Stretch");
  return SameName(n, "AutoSize");
}
bool PictureBox::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Picture")) out = picture_;
  else if (SameName(n, "Stretch")) out = stretch_;
  else if (SameName(n, "AutoSize")) out = autoSize_;
  else return false;
  return true;
}
bool PictureBox::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  bool b;
  if (SameName(n, "Picture")) return setPicture(v.ToText());
  // The comma expression runs the setter and yields true. If the conversion fails, && stops first,
  // so the property keeps its value and the caller gets false. The other SetOwn methods use the
  // same form.
  if (SameName(n, "Stretch")) return v.ToBool(b) && (setStretch(b), true);
  if (SameName(n, "AutoSize")) return v.ToBool(b) && (setAutoSize(b), true);
  return false;
}
Control* PictureBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<PictureBox>(n, i, c, image_);
}
void PictureBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& p = static_cast<const PictureBox&>(o);
  // The flags go first, because setPicture calls Fit, which decides by them whether the copy takes
  // the picture's size. The picture is loaded again from its path, not shared with the source.
  setStretch(p.stretch_);
  setAutoSize(p.autoSize_);
  if (!p.picture_.empty()) setPicture(p.picture_);
}

// ------------------------------------------------------------------ Line

namespace {
class LineWidget : public QWidget {
 public:
  // The widget covers the line's whole bounding rectangle, so without this attribute a diagonal
  // line would swallow clicks meant for controls beneath it.
  LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  // End points in the widget's own pixels, not the container's; setPoints keeps them in step with
  // the geometry.
  QPoint a, b;
  QColor color = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(color);
    p.drawLine(a, b);
  }
};
}  // namespace

Line::Line(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kVisible) {
  line_ = new LineWidget(ParentWidget());
  line_->setFocusPolicy(Qt::NoFocus);
  Attach(line_);
  line_->show();
}

void Line::setPoints(long x1, long y1, long x2, long y2) {
  // The twips are stored as given, so reading X1 back returns the exact value and not one rounded
  // to pixels.
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  auto* w = static_cast<LineWidget*>(line_);
  QPoint a(TwipsToPixelsX(x1), TwipsToPixelsY(y1)), b(TwipsToPixelsX(x2), TwipsToPixelsY(y2));
  // The extra pixel to the right and below keeps a horizontal or vertical line's widget two pixels
  // thick. Points at pixels (2,5) and (10,9) put the corner at (2,5), so the line is drawn from
  // (0,0) to (8,4).
  QRect r = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
  w->setGeometry(r);
  w->a = a - r.topLeft();
  w->b = b - r.topLeft();
  w->update();
}

void Line::setBorderColor(long c) {
  color_ = c;
  static_cast<LineWidget*>(line_)->color = ToQColor(c);
  line_->update();
}

bool Line::HasOwn(std::string_view n) const {
  for (const char* p : {"X1", "Y1", "X2", "Y2", "BorderColor"})
    if (SameName(n, p)) return true;
  return false;
}
bool Line::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "X1")) out = x1_;
  else if (SameName(n, "Y1")) out = y1_;
  else if (SameName(n, "X2")) out = x2_;
  else if (SameName(n, "Y2")) out = y2_;
  else if (SameName(n, "BorderColor")) out = color_;
  else return false;
  return true;
}
bool Line::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  // Every property here is a number, so the conversion comes before the name is looked at; text
  // that is no number fails for any name.
  if (!v.ToInt(i)) return false;
  long x = static_cast<long>(i);
  // Changing one coordinate lays the line out again with the other three as stored.
  if (SameName(n, "X1")) setPoints(x, y1_, x2_, y2_);
  else if (SameName(n, "Y1")) setPoints(x1_, x, x2_, y2_);
  else if (SameName(n, "X2")) setPoints(x1_, y1_, x, y2_);
  else if (SameName(n, "Y2")) setPoints(x1_, y1_, x2_, x);
  else if (SameName(n, "BorderColor")) setBorderColor(x);
  else return false;
  return true;
}
Control* Line::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Line>(n, i, c); }
void Line::CopyFrom(const Control& o) {
  // Control::CopyFrom is not called here: the tag is copied directly, and the end points place the
  // widget.
  auto& l = static_cast<const Line&>(o);
  setTag(l.Tag());
  setPoints(l.x1_, l.y1_, l.x2_, l.y2_);
  setBorderColor(l.color_);
}

// ------------------------------------------------------------------ Shape

class ShapeWidget : public QWidget {
 public:
  // Holds a reference and no copy, so the Shape must outlive any painting. In return a setter only
  // has to change its field and call update.
  ShapeWidget(QWidget* parent, Shape& s) : QWidget(parent), s_(s) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ToQColor(s_.border_));
    p.setBrush(s_.fillStyle_ == 0 ? QBrush(ToQColor(s_.fill_)) : QBrush(Qt::NoBrush));
    // The half-pixel inset keeps a one-pixel outline inside the widget. A 20 by 10 widget leaves
    // 19 by 9, so a square kind gets side 9 and starts at x 5.5, centred.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (s_.shape_ == 1 || s_.shape_ == 3 || s_.shape_ == 5) {  // square kinds keep the short side
      double side = std::min(r.width(), r.height());
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (s_.shape_) {
      case 2: case 3: p.drawEllipse(r); break;
      case 4: case 5: p.drawRoundedRect(r, 6, 6); break;
      default: p.drawRect(r); break;
    }
  }

 private:
  Shape& s_;
};

Shape::Shape(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kGeometry | kVisible) {
  w_ = new ShapeWidget(ParentWidget(), *this);
  w_->setFocusPolicy(Qt::NoFocus);
  Attach(w_);
  w_->show();
}

// Direct calls are clamped, so 7 becomes 5, whereas SetOwn refuses 7 and keeps the present shape.
void Shape::setKind(int k) { shape_ = std::clamp(k, 0, 5); w_->update(); }
void Shape::setBorderColor(long c) { border_ = c; w_->update(); }
void Shape::setFillColor(long c) { fill_ = c; w_->update(); }
// Only solid (0) and unfilled (1) are kept apart: setting 4 reads back as 1.
void Shape::setFillStyle(int s) { fillStyle_ = s == 0 ? 0 : 1; w_->update(); }

bool Shape::HasOwn(std::string_view n) const {
  for (const char* p : {"Shape", "BorderColor", "FillColor", "FillStyle"})
    if (SameName(n, p)) return true;
  return false;
}
bool Shape::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Shape")) out = shape_;
  else if (SameName(n, "BorderColor")) out = border_;
  else if (SameName(n, "FillColor")) out = fill_;
  else if (SameName(n, "FillStyle")) out = fillStyle_;
  else return false;
  return true;
}
bool Shape::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  if (!v.ToInt(i)) return false;
  // The range is checked on the wide integer, before the cast could cut a huge value down to a
  // valid kind.
  if (SameName(n, "Shape")) return i >= 0 && i <= 5 && (setKind(static_cast<int>(i)), true);
  if (SameName(n, "BorderColor")) return (setBorderColor(static_cast<long>(i)), true);
  if (SameName(n, "FillColor")) return (setFillColor(static_cast<long>(i)), true);
  if (SameName(n, "FillStyle")) return (setFillStyle(static_cast<int>(i)), true);
  return false;
}
Control* Shape::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Shape>(n, i, c); }
void Shape::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& s = static_cast<const Shape&>(o);
  // The fields are assigned directly, so one repaint serves all four.
  shape_ = s.shape_, fillStyle_ = s.fillStyle_, border_ = s.border_, fill_ = s.fill_;
  w_->update();
}

}  // namespace relva::forms
