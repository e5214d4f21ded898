#pragma once

// What the windows of this library need of the forms runtime beyond the widgets themselves:
// twips geometry, the fonts the windows name, DoEvents with a repaint budget, the hourglass.

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QWidget>
#include <chrono>
#include <string>

namespace kelt_filing::detail {

// 15 twips to the pixel at 96 dpi.
inline int Tw(long twips) { return static_cast<int>(twips / 15); }
inline void PlaceTw(QWidget* w, long left, long top, long width, long height) {
  w->setGeometry(Tw(left), Tw(top), Tw(width), Tw(height));
}

// The installed families that stand in for the fonts the windows name.
inline QFont WindowFont(const std::string& family, double points, bool bold = false) {
  QString f = QString::fromStdString(family);
  QString lower = f.toLower();
  if (lower.startsWith("courier")) f = "Liberation Mono";
  else if (lower == "ms sans serif" || lower == "arial" || lower == "small fonts") f = "Liberation Sans";
  else if (lower == "times new roman") f = "Liberation Serif";
  QFont font(f);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// DoEvents: runs the pending window events.
inline void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// DoEvents for loops that step many times: runs the pending events at most once per frame,
// so a long run stays responsive without spending its time repainting.
class EventBudget {
 public:
  // True once a frame: the caller then brings its widgets up to date and runs the events.
  bool Due() {
    auto now = std::chrono::steady_clock::now();
    if (started_ && now - last_ < std::chrono::milliseconds(20)) return false;
    started_ = true;
    last_ = now;
    return true;
  }
  void Run() {
    if (Due()) DoEvents();
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_{};
};

// Hourglass for a scope.
class Hourglass {
 public:
  Hourglass() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      set_ = true;
    }
  }
  ~Hourglass() {
    if (set_) QApplication::restoreOverrideCursor();
  }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  bool set_ = false;
};

}  // namespace kelt_filing::detail

#include <QDialog>
#include <QResizeEvent>
#include <functional>

namespace kelt_filing::detail {

// A dialog that tells its window code when its size changes.
class Dialogo : public QDialog {
 public:
  using QDialog::QDialog;
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QDialog::resizeEvent(e);
    if (onResize) onResize();
  }
};

}  // namespace kelt_filing::detail
