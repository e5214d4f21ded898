#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "relva_export.h"

namespace relva::forms {

// Button, icon and default-button flags, as VB's MsgBox takes them.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbApplicationModal = 0,
  vbSystemModal = 4096,
};

// Results, as VB's MsgBox returns them.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxCall {
  std::string prompt;
  int buttons = vbOKOnly;
  std::string title;  // as shown: the application title when the caller gave none
};

// Answers boxes in place of the user (tests). Returns the responder it replaces, so that a
// responder can put back the one it covered. An empty responder leaves boxes unanswered (below).
using MsgBoxResponder = std::function<int(const MsgBoxCall&)>;
RELVA_EXPORT MsgBoxResponder SetMsgBoxResponder(MsgBoxResponder responder);

// A box or dialog that nothing answers in place of a user: without a handler it is shown to the
// person at the screen. With one (every test sets one that fails the running test), the handler
// gets its description ("message box", title and text; "input box", "file dialog", "popup menu",
// "modal window" and what names it) and the layer answers as a user who backs out: a box gives
// its back-out button (BackOutButton), an input box and a file dialog Cancel, a popup menu no choice, and a modal
// window is closed as by its close box. Returns the handler it replaces.
using UnscriptedHandler = std::function<void(const std::string& description)>;
RELVA_EXPORT UnscriptedHandler SetUnscriptedHandler(UnscriptedHandler handler);

// The title of boxes that name none.
RELVA_EXPORT void SetAppTitle(const std::string& title);
RELVA_EXPORT std::string AppTitle();

// Shows a message box and returns the button chosen. Without a responder or an unscripted
// handler and without a QApplication (a batch run), the text goes to standard error and the
// back-out button is returned.
RELVA_EXPORT int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {});

// How many boxes MsgBox has been asked for so far in this run (shown, answered by a responder or
// written to standard error alike): code that works something out once and keeps it can tell
// whether the working showed a box, which it must then show again on the next try.
RELVA_EXPORT std::uint64_t MsgBoxCount();

// The button a box answers when nobody chooses: its default button.
RELVA_EXPORT int DefaultButton(int buttons);
// The button of a box that backs out, for a box answered unattended: Cancel, else No, else
// Abort; OK for a box that has only OK. Never Retry, so nothing loops on a box.
RELVA_EXPORT int BackOutButton(int buttons);

// Records every box and answers from a script; installs itself for its lifetime and then puts
// back the responder it covered, so responders nest. When the script runs out, each box gets its
// default button.
class RELVA_EXPORT ScriptedResponder {
 public:
  explicit ScriptedResponder(std::vector<int> answers = {});
  ~ScriptedResponder();
  ScriptedResponder(const ScriptedResponder&) = delete;
  ScriptedResponder& operator=(const ScriptedResponder&) = delete;

  const std::vector<MsgBoxCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  void push(int answer) { answers_.push_back(answer); }

 private:
  int answer(const MsgBoxCall& call);
  std::vector<int> answers_;
  std::size_t next_ = 0;
  std::vector<MsgBoxCall> calls_;
  MsgBoxResponder previous_;
};

}  // namespace relva::forms
