// Linked into every test executable: a message box or dialog that no test scripted fails the
// running test with its text at once, and is answered as a user who backs out, so that no test
// waits on a window (scripted ones: relva::forms::ScriptedResponder, ScriptedDialogs).
#include <gtest/gtest.h>

#include "relva/forms/msgbox.h"

namespace {
[[maybe_unused]] const bool kUnscriptedFails = [] {
  relva::forms::SetUnscriptedHandler([](const std::string& what) { ADD_FAILURE() << "Unscripted " << what; });
  return true;
}();
}  // namespace
