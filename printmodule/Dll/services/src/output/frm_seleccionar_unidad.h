#pragma once

// The drive dialog: the machine's mounted volumes, and any folder the user picks, as the
// destination of the diskette copy. It proposes the folder of the last copy, else the user's
// home, never the root.

#include <string>
#include <vector>

#include "relva/forms/controls.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"

namespace kestro_output {

class frmSeleccionarUnidad : public relva::forms::Form {
 public:
  frmSeleccionarUnidad();
  ~frmSeleccionarUnidad() override;

  bool BooAceptar = false;
  // The title of the folder chooser.
  std::string strTituloCarpeta;

  // The folder of the selected entry; "" when none is selected.
  std::string strUnidad() const;
  // Adds a folder at the top of the list and selects it.
  void AgregarCarpeta(const std::string& carpeta);
  // The user's settings that keep the folder of the last copy: "Kestro_Output.ini" in the Windows
  // folder, section [frmSeleccionarUnidad], key Carpeta.
  static std::string strFicheroAjustes();

  relva::forms::Label* lblTotalDiscos;
  relva::forms::ComboBox* cboUnidad;
  relva::forms::CommandButton* cmdExaminar;
  relva::forms::CommandButton* cmdAceptar;
  relva::forms::CommandButton* cmdCancelar;
  relva::forms::PictureBox* imgIcono1;
  relva::forms::PictureBox* imgIcono2;
  relva::forms::DriveList* Drive1;
  relva::forms::CommonDialog cdlCarpeta;

 protected:
  void Form_Load() override;

 private:
  std::vector<std::string> rutas_;  // the folder of each entry of cboUnidad
};

}  // namespace kestro_output
