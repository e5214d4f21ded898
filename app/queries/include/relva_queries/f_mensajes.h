#pragma once

// F_MENSAJES, the query's progress window: a borderless raised box with a bold centred message
// and a progress bar under it. The list loading creates it once it has listed the first rows of
// a result that goes on and counted the result: it sets the message and the maximum, steps it
// once for each row read so far, shows it without the modal flag and steps it once per row from
// then on.

#include <chrono>
#include <cstdint>
#include <string>

#include "relva/forms/form.h"

namespace relva {
namespace forms {
class Label;
class Line;
class ProgressBar;
}  // namespace forms

class F_MENSAJES : public forms::Form {
 public:
  F_MENSAJES();
  void strMensaje(const std::string& p_strMensaje);
  // At least 1.
  void lngMaximo(std::int32_t p_lngMaximo);
  // One step; past the maximum the bar stays full. The bar is redrawn when what it shows
  // changes, at most every 30 ms, and always at its last step.
  void Incrementar();
  std::int32_t lngValor() const { return lngValor_; }
  // Paints the window now.
  void Refresh();

  forms::Label* lbl[1] = {};
  forms::ProgressBar* pgb = nullptr;
  forms::Line* Line1[4] = {};

 private:
  std::int32_t lngValor_ = 0, lngMaximo_ = 100;
  std::chrono::steady_clock::time_point ultimo_{};
};

}  // namespace relva
