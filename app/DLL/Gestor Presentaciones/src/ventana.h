#pragma once

// DoEvents with a repaint budget, for the loops of the shared dialogs.

#include <chrono>

#include "relva/forms/app.h"

namespace kelt_filing::detail {

using relva::forms::DoEvents;
using relva::forms::Hourglass;

// Loops that step many times run the pending window events at most once a frame, so that a
// long run stays responsive without spending its time repainting.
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

}  // namespace kelt_filing::detail
