#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "relva_export.h"

namespace relva::forms {

class Form;
class Menu;

// InputBox: a prompt, a title (the application title when empty) and a default answer.
// Cancel gives the empty text.
RELVA_EXPORT std::string InputBox(const std::string& prompt, const std::string& title = {},
                                  const std::string& defaultText = {});

struct InputBoxCall {
  std::string prompt, title, defaultText;
};

struct FileDialogCall {
  bool save = false;
  std::string title, fileName, filter, initDir;
  int filterIndex = 1;
  bool folder = false;  // a folder is chosen, not a file
};

// For tests: answers input boxes, file dialogs, popup menus and modal windows in place of a
// user and records each, so no test waits on a window. Installs itself for its lifetime and then
// puts back what it covered, so scripts nest (the innermost answers).
// When a queue runs out: input boxes and file dialogs are cancelled, popups choose nothing,
// and a modal window is closed as by its close box (and hidden if it refuses).
class RELVA_EXPORT ScriptedDialogs {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void pushInput(std::optional<std::string> answer);  // nullopt: Cancel
  void pushFile(std::optional<std::string> path);     // nullopt: Cancel
  // Runs when the next modal window shows; it acts as the user (set texts, press buttons).
  // The window is closed afterwards if the action left it open.
  void pushModal(std::function<void(Form&)> action);
  void pushPopup(std::function<Menu*(Menu&)> choose);

  const std::vector<InputBoxCall>& inputs() const { return inputs_; }
  const std::vector<FileDialogCall>& files() const { return files_; }
  const std::vector<std::string>& modals() const { return modals_; }  // window names, in order
  const std::vector<std::string>& popups() const { return popups_; }  // menu names, in order
  int leftOpen() const { return leftOpen_; }  // modal windows the script had to close

  // Used by the layer.
  std::string answerInput(const InputBoxCall& call, bool& cancelled);
  std::optional<std::string> answerFile(const FileDialogCall& call);

 private:
  std::vector<std::optional<std::string>> inputAnswers_, fileAnswers_;
  std::vector<std::function<void(Form&)>> modalActions_;
  std::vector<std::function<Menu*(Menu&)>> popupChoices_;
  std::size_t nextInput_ = 0, nextFile_ = 0, nextModal_ = 0, nextPopup_ = 0;
  std::vector<InputBoxCall> inputs_;
  std::vector<FileDialogCall> files_;
  std::vector<std::string> modals_, popups_;
  int leftOpen_ = 0;
  ScriptedDialogs* previousDialogs_ = nullptr;
  std::function<void(Form&)> previousModal_;
  std::function<Menu*(Menu&)> previousPopup_;
};

}  // namespace relva::forms
