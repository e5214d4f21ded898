/*
 * Shows an input box, or lets a script answer dialogs in place of a user. While a ScriptedDialogs
 * object lives it is the current one: input boxes and file dialogs ask it directly, while modal
 * forms and popup menus reach it through the two hooks it replaces. Answers are queued by kind and
 * used in order, and the calls are recorded as they come.
 */
#include "relva/forms/dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <utility>

#include "internal.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace relva::forms {

ScriptedDialogs*& CurrentDialogs() {
  static ScriptedDialogs* d = nullptr;
  return d;
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  InputBoxCall call{prompt, title.empty() ? AppTitle() : title, defaultText};
  if (ScriptedDialogs* d = CurrentDialogs()) {
    bool cancelled = false;
    return d->answerInput(call, cancelled);
  }
  if (ReportUnscripted("input box \"" + call.title + "\": " + prompt)) return {};
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  bool ok = false;
  QString answer = QInputDialog::getText(nullptr, Q(call.title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
  return ok ? S(answer) : std::string();
}

ScriptedDialogs::ScriptedDialogs() {
  previousDialogs_ = std::exchange(CurrentDialogs(), this);
  previousModal_ = std::exchange(ModalHook(), [this](Form& f) {
    modals_.push_back(f.Name());
    if (nextModal_ < modalActions_.size()) {
      // The index moves before the action runs, because an action that shows another modal form
      // re-enters this hook and must get the next action.
      auto action = modalActions_[nextModal_++];
      action(f);
    }
    if (f.Loaded() && f.Visible()) {
      ++leftOpen_;
      if (!f.Unload(vbFormControlMenu)) f.Hide();
    }
  });
  previousPopup_ = std::exchange(PopupHook(), [this](Menu& m) -> Menu* {
    popups_.push_back(m.Name());
    if (nextPopup_ < popupChoices_.size()) return popupChoices_[nextPopup_++](m);
    return nullptr;
  });
}

// Nested objects must end in reverse order of creation, as each one puts back what it found.
ScriptedDialogs::~ScriptedDialogs() {
  CurrentDialogs() = previousDialogs_;
  ModalHook() = std::move(previousModal_);
  PopupHook() = std::move(previousPopup_);
}

void ScriptedDialogs::pushInput(std::optional<std::string> a) { inputAnswers_.push_back(std::move(a)); }
void ScriptedDialogs::pushFile(std::optional<std::string> p) { fileAnswers_.push_back(std::move(p)); }
void ScriptedDialogs::pushModal(std::function<void(Form&)> a) { modalActions_.push_back(std::move(a)); }
void ScriptedDialogs::pushPopup(std::function<Menu*(Menu&)> c) { popupChoices_.push_back(std::move(c)); }

std::string ScriptedDialogs::answerInput(const InputBoxCall& call, bool& cancelled) {
  inputs_.push_back(call);
  // An exhausted queue and a queued nullopt both mean cancelled; a queued empty string is an empty
  // answer that was accepted.
  cancelled = true;
  if (nextInput_ >= inputAnswers_.size()) return {};
  const auto& a = inputAnswers_[nextInput_++];
  if (!a) return {};
  cancelled = false;
  return *a;
}

std::optional<std::string> ScriptedDialogs::answerFile(const FileDialogCall& call) {
  files_.push_back(call);
  if (nextFile_ >= fileAnswers_.size()) return std::nullopt;
  return fileAnswers_[nextFile_++];
}

}  // namespace relva::forms
