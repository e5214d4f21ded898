#pragma once

// The first-run dialogs: the kind of installation (F_RED), the shared folder (F_RUTA_BD) and
// the folder picker that F_RUTA_BD opens (F_SELECDIRECT).

#include <string>

#include "relva/forms/form.h"

namespace relva::forms {
class Label;
class TextBox;
class OptionButton;
class CommandButton;
class Frame;
class FolderList;
class DriveList;
}  // namespace relva::forms

namespace relva {

// A fixed dialog of that size in twips, centred on the screen, without a taskbar entry,
// minimise or maximise box; without its control box unless asked.
void ComoDialogo(relva::forms::Form& p_Form, long p_lngAncho, long p_lngAlto, bool p_booCajaControl = false);

// A strip across the top of a dialog with its title, white bold on dark blue.
relva::forms::Label* AgregarFranjaTitulo(relva::forms::Form& p_Form, const std::string& p_strTitulo, long p_lngAncho);

class F_RED : public relva::forms::Form {
 public:
  // The captions come from screen "F_RED" of the definitions database at `p_strBDL` in the
  // language; without it the designed Spanish texts stay.
  F_RED(std::string p_strBDL = {}, std::string p_strIdioma = "C");
  bool booRed = false;
  void Form_Load() override;

 private:
  std::string bdl_, idioma_;
};

class F_RUTA_BD : public relva::forms::Form {
 public:
  F_RUTA_BD(std::string p_strBDL = {}, std::string p_strIdioma = "C");
  bool booAceptado = false;
  std::string strRuta;
  void Form_Load() override;

 private:
  void Examinar();
  void Aceptar();
  std::string bdl_, idioma_;
  relva::forms::TextBox* txtRuta_;
};

class F_SELECDIRECT : public relva::forms::Form {
 public:
  F_SELECDIRECT();
  bool booAceptado = false;
  std::string strPath;
  std::string strArchivoDefecto;
  std::string strIdioma = "C";
  void Form_Load() override;

  // The text the current-path label shows for a path, shortened to fit `p_lngAncho` twips
  // when wider: after the root, folder names are replaced by "../" from the left.
  std::string strTextoRuta(const std::string& p_strRuta, long p_lngAncho) const;

 private:
  void MostrarRuta();
  void CrearCarpeta();
  relva::forms::Frame* fra_;
  relva::forms::Label* lblPath_;
  relva::forms::FolderList* dir_;
  relva::forms::DriveList* drv_;
};

}  // namespace relva
