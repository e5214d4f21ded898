/*
 * Wraps Qt's scroll bar and progress bar as form controls whose limits and value can be set by
 * typed methods or by property name. The scroll bar keeps only its limits itself, since they may
 * be reversed, and leaves value and steps to the widget. The progress bar keeps its numbers as
 * doubles and the widget merely shows a scaled copy. By name, a bad value is refused with false.
 */
#include "relva/forms/controls.h"

#include <QProgressBar>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

// ------------------------------------------------------------------ ScrollBar

ScrollBar::ScrollBar(Form& f, const std::string& name, int index, Control* container, bool vertical)
    : Control(f, name, index, container, kGeometry | kEnabled | kVisible | kTabIndex | kTabStop | kFocus), vertical_(vertical) {
  bar_ = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, ParentWidget());
  bar_->setFocusPolicy(Qt::StrongFocus);
  bar_->setSingleStep(1);
  bar_->setPageStep(1);
  Attach(bar_);
  ApplyRange();
  // While the thumb is dragged each new value raises Scroll only; Change waits for the release
  // handled below. Any other change of value, from keys, arrows or code, raises Change at once.
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this] {
    if (Dying()) return;
    if (bar_->isSliderDown()) {
      if (Scroll) Scroll();
    } else if (Change) {
      Change();
    }
  });
  QObject::connect(bar_, &QScrollBar::sliderReleased, bar_, [this] {
    if (!Dying() && Change) Change();
  });
  bar_->show();
}

void ScrollBar::ApplyRange() {
  // Moving the limits can make Qt clamp the value, and without the blocker that would raise
  // Change.
  QSignalBlocker block(bar_);
  int v = Value();
  // The widget needs its lower limit first, so a reversed pair is sorted and the drawing flipped
  // instead. Min 10 and Max 0 give the range 0 to 10 with 10 at the left or top end.
  bar_->setInvertedAppearance(min_ > max_);
  bar_->setInvertedControls(min_ > max_);
  bar_->setRange(std::min(min_, max_), std::max(min_, max_));
  bar_->setValue(v);
}

int ScrollBar::Value() const { return bar_->value(); }
void ScrollBar::setMin(int v) { min_ = v; ApplyRange(); }
void ScrollBar::setMax(int v) { max_ = v; ApplyRange(); }
// Signals are not blocked here, so code that sets a different value raises Change; setting the
// current value raises nothing. Qt clamps a number outside the range.
void ScrollBar::setValue(int v) { bar_->setValue(v); }
int ScrollBar::SmallChange() const { return bar_->singleStep(); }
void ScrollBar::setSmallChange(int v) { bar_->setSingleStep(std::max(1, v)); }
int ScrollBar::LargeChange() const { return bar_->pageStep(); }
void ScrollBar::setLargeChange(int v) { bar_->setPageStep(std::max(1, v)); }

bool ScrollBar::HasOwn(std::string_view n) const {
  for (const char* p : {"Min", "Max", "Value", "SmallChange", "LargeChange"})
    if (SameName(n, p)) return true;
  return false;
}
bool ScrollBar::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  if (SameName(n, "Min")) out = min_;
  else if (SameName(n, "Max")) out = max_;
  else if (SameName(n, "Value")) out = Value();
  else if (SameName(n, "SmallChange")) out = SmallChange();
  else if (SameName(n, "LargeChange")) out = LargeChange();
  else return false;
  return true;
}
// Limits and steps must fit a 16-bit signed integer. The value is converted before the name is
// looked at, so text that is no number fails for every property.
bool ScrollBar::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  long long i;
  if (!v.ToInt(i) || i < -32768 || i > 32767) return false;
  int x = static_cast<int>(i);
  if (SameName(n, "Min")) setMin(x);
  else if (SameName(n, "Max")) setMax(x);
  else if (SameName(n, "Value")) {
    // Compares against the sorted limits, so a reversed bar still accepts what lies between them.
    if (x < std::min(min_, max_) || x > std::max(min_, max_)) return false;
    setValue(x);
  } else if (SameName(n, "SmallChange")) {
    if (x < 1) return false;
    setSmallChange(x);
  } else if (SameName(n, "LargeChange")) {
    if (x < 1) return false;
    setLargeChange(x);
  } else {
    return false;
  }
  return true;
}
Control* ScrollBar::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ScrollBar>(n, i, c, vertical_);
}
// The source must be a ScrollBar too, as the cast is unchecked. The range goes in before the
// value: 80 copied onto a bar still limited to 10 would end as 10.
void ScrollBar::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& s = static_cast<const ScrollBar&>(o);
  min_ = s.min_;
  max_ = s.max_;
  ApplyRange();
  setSmallChange(s.SmallChange());
  setLargeChange(s.LargeChange());
  setValue(s.Value());
}

// ------------------------------------------------------------------ ProgressBar

ProgressBar::ProgressBar(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kGeometry | kEnabled | kVisible | kToolTip) {
  bar_ = new QProgressBar(ParentWidget());
  bar_->setTextVisible(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  Attach(bar_);
  Apply();
  bar_->show();
}

void ProgressBar::Apply() {
  // The widget counts in whole steps; a thousand steps over the range keep fractions visible.
  bar_->setRange(0, 1000);
  // With limits 0 and 3, a value of 1 gives 333 of the 1000 steps. An empty range shows 0 and
  // avoids dividing by zero.
  bar_->setValue(max_ > min_ ? static_cast<int>(std::lround((value_ - min_) * 1000.0 / (max_ - min_))) : 0);
}
// Keeps min_ below max_ and the value between them: with 0 to 100 and a value of 20, a new minimum
// of 50 lifts the value to 50. To move the range to 200 to 300, the maximum has to be set first.
bool ProgressBar::setMin(double v) {
  if (v >= max_) return false;
  min_ = v;
  value_ = std::max(value_, min_);
  Apply();
  return true;
}
bool ProgressBar::setMax(double v) {
  if (v <= min_) return false;
  max_ = v;
  value_ = std::min(value_, max_);
  Apply();
  return true;
}
bool ProgressBar::setValue(double v) {
  if (v < min_ || v > max_) return false;
  value_ = v;
  Apply();
  return true;
}

bool ProgressBar::HasOwn(std::string_view n) const { return SameName(n, "Min") || SameName(n, "Max") || SameName(n, "Value"); }
bool ProgressBar::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  if (SameName(n, "Min")) out = min_;
  else if (SameName(n, "Max")) out = max_;
  else if (SameName(n, "Value")) out = value_;
  else return false;
  return true;
}
bool ProgressBar::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  double d;
  if (!v.ToDouble(d)) return false;
  if (SameName(n, "Min")) return setMin(d);
  if (SameName(n, "Max")) return setMax(d);
  if (SameName(n, "Value")) return setValue(d);
  return false;
}
Control* ProgressBar::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ProgressBar>(n, i, c);
}
void ProgressBar::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& p = static_cast<const ProgressBar&>(o);
  // The fields are assigned directly because setMin and setMax would test each new limit against
  // the other's old one and could refuse it.
  min_ = p.min_;
  max_ = p.max_;
  value_ = p.value_;
  Apply();
}

}  // namespace relva::forms
