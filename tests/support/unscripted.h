#pragma once

// Every test fails on a message box or dialog that nothing scripted (unscripted.cpp).

#include <utility>

#include "relva/forms/msgbox.h"

namespace relva::test {

// For the few tests of what the layer itself does when nothing answers (a batch run's box, a
// real modal loop that a timer ends): lifts that failure for its lifetime.
class UnscriptedAllowed {
 public:
  UnscriptedAllowed() : previous_(forms::SetUnscriptedHandler({})) {}
  ~UnscriptedAllowed() { forms::SetUnscriptedHandler(std::move(previous_)); }
  UnscriptedAllowed(const UnscriptedAllowed&) = delete;
  UnscriptedAllowed& operator=(const UnscriptedAllowed&) = delete;

 private:
  forms::UnscriptedHandler previous_;
};

}  // namespace relva::test
