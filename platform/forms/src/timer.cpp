/*
 * Runs a control without a widget on top of a QTimer that belongs to the form's client area. Every
 * change of Enabled or Interval goes through Restart, which alone decides whether the QTimer runs.
 */
#include "relva/forms/controls.h"

#include <QTimer>
#include <algorithm>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

// ------------------------------------------------------------------ Timer

Timer::Timer(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, 0) {
  timer_ = new QTimer(f.ClientArea());
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (!Dying() && OnTimer) OnTimer();
  });
}

Timer::~Timer() {
  // While dying, the QTimer is left to its Qt parent; deleting it here as well could free it
  // twice.
  if (!Dying()) delete timer_;
}

void Timer::Restart() {
  // Starting a running QTimer begins its countdown again, so even setting the same interval
  // postpones the next tick. Interval 0 keeps it stopped while Enabled still reads True.
  if (enabled_ && interval_ > 0) timer_->start(interval_);
  else timer_->stop();
}
void Timer::setEnabled(bool on) { enabled_ = on; Restart(); }
void Timer::setInterval(int ms) { interval_ = std::max(0, ms); Restart(); }

bool Timer::HasOwn(std::string_view n) const { return SameName(n, "Enabled") || SameName(n, "Interval"); }
bool Timer::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Enabled")) out = enabled_;
  else if (SameName(n, "Interval")) out = interval_;
  else return false;
  return true;
}
bool Timer::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (SameName(n, "Enabled")) {
    bool b;
    return v.ToBool(b) && (setEnabled(b), true);
  }
  if (SameName(n, "Interval")) {
    long long i;
    return v.ToInt(i) && i >= 0 && i <= 65535 && (setInterval(static_cast<int>(i)), true);
  }
  return false;
}
Control* Timer::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Timer>(n, i, c); }
void Timer::CopyFrom(const Control& o) {
  auto& t = static_cast<const Timer&>(o);
  setTag(t.Tag());
  // Both fields are set before the single Restart, so the timer never runs with a mixture of old
  // and new settings.
  interval_ = t.interval_;
  enabled_ = t.enabled_;
  Restart();
}

}  // namespace relva::forms
