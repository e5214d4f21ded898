#pragma once

// What a keyboard user finds on a window as it ships: the access keys of its buttons, of the
// labels that name picture buttons, of its check boxes, options and frames, and of its menu bar.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QMenuBar;

namespace relva::forms {
class CommandButton;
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

// The access keys of the visible titles of a menu bar, each with the titles that carry it.
std::map<std::string, std::string> TeclasDeLaBarra(const QMenuBar& barra);

// The window's keys that a title of the menu bar shown over it takes too, one line each; none
// when the window and the bar share no key.
std::vector<std::string> ChoquesConLaBarra(const relva::forms::Form& ventana, const QMenuBar& barra);

// The access keys of the window's own visible controls (not those of its menus' entries).
std::set<std::string> TeclasDeLaVentana(const relva::forms::Form& ventana);

// The visible buttons that an access key presses (the key of their caption, or of a visible label
// that names them), each with its key.
std::vector<std::pair<relva::forms::CommandButton*, std::string>> BotonesConTecla(const relva::forms::Form& ventana);

// Every caption that takes part, "control: caption", for a reader who wants to see them.
std::vector<std::string> Rotulos(const relva::forms::Form& ventana);

}  // namespace teclas
