#pragma once

// F_INICIO, the start-up window: a small borderless window (4395 x 4905 twips, centred, not in
// the task bar) showing the authority's title, the application and its tax year over a picture,
// and at the bottom the step of the start-up under way.
//
// The caller gets it from clsGestorPantallas::ObtenerPantallaInicio, sets strAplicacion and
// strEjercicio (and strCaption for another title), shows it without the modal flag, sets
// strMensaje before each step and calls Descargar at the end. Failures are passed over silently.

#include <string>

#include "relva/forms/form.h"
#include "relva_export.h"

namespace relva::forms {
class Label;
class Frame;
class PictureBox;
}  // namespace relva::forms

namespace kelt_screens {

class RELVA_EXPORT F_INICIO : public relva::forms::Form {
 public:
  F_INICIO();

  std::string strCaption = "Oldaneko Deze Zavezuza";
  std::string strAplicacion;
  std::string strEjercicio;
  // The language of its own text ("E" Basque, any other Spanish).
  std::string strIdioma = "C";
  // The step under way: shown as the text, a blank and "...", painted at once (pending window
  // events run).
  void strMensaje(const std::string& p_strMensaje);
  void Descargar();

  // The picture behind the labels: "F_INICIO.svg" beside the screen library.
  static std::string strRutaImagen();

  // Centres the window, shows the title and "application CR LF tax year", then the step
  // "Iniciando Aplicación" ("Aplikazioa abiarazten" in Basque).
  void Form_Load() override;

  relva::forms::Frame* fraInicio;
  relva::forms::PictureBox* Image1;
  relva::forms::Label* lblCaption;
  relva::forms::Label* lblAplicacion;
  relva::forms::Label* lblMensaje;
};

}  // namespace kelt_screens
