#pragma once

// Captions for the windows that run before the screen manager is loaded (the first-run
// installation dialogs), read straight from a definitions database through a manager of their
// own. Without the database, or without rows of the screen, the designed texts stay.

#include <string>

namespace relva::forms {
class Form;
}

namespace relva {

bool booInicializarPantallaDesdeBD(const std::string& p_strBD, const std::string& p_strPantalla,
                                   relva::forms::Form& p_Form, const std::string& p_strIdioma, bool p_booCentrar);

// The captions of a screen through the program's screen manager (Globales()), when it is loaded.
bool booInicializarPantalla(const std::string& p_strPantalla, relva::forms::Form& p_Form,
                            const std::string& p_strIdioma, bool p_booCentrar);

}  // namespace relva
