#pragma once

// What a keyboard user finds on a window as it ships: the access keys of its buttons, of the
// labels that name picture buttons, of its check boxes, options and frames, and of its menu bar.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace relva::forms {
class Form;
}

namespace teclas {

// The access key of a caption ("&x"; "&&" is a plain "&"), upper case; "" when it has none.
std::string TeclaDeAcceso(const std::string& caption);

// One window in one of its states, as the user sees it: every visible button has an access key
// (of its caption, or of a visible label that names it), every visible top-level menu too, and
// no two visible controls of the window (or menus of one menu) share a key. A browse button
// ("...") beside its box and the controls named in `sinTecla` as "window:control(index)" or
// "window:control" (picture buttons without caption or label) need none. The faults, one line each; none when the window is as it should be.
std::vector<std::string> Faltas(const relva::forms::Form& ventana, const std::set<std::string>& sinTecla = {});

// Every caption that takes part, "control: caption", for a reader who wants to see them.
std::vector<std::string> Rotulos(const relva::forms::Form& ventana);

}  // namespace teclas
