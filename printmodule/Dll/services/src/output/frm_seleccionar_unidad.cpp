#include "frm_seleccionar_unidad.h"

#include "kestro_output/xgl_win.h"
#include "relva/forms/app.h"

namespace kestro_output {

namespace rf = relva::forms;

frmSeleccionarUnidad::frmSeleccionarUnidad() : Form("frmSeleccionarUnidad") {
  setBorderStyle(rf::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 4575, 2280);

  lblTotalDiscos = Add<rf::Label>("lblTotalDiscos");
  lblTotalDiscos->Move(1200, 360, 3015, 255);
  lblTotalDiscos->setAlignment(rf::vbCenter);
  lblTotalDiscos->setCaption("1.44 MB Diskette 1/");
  cboUnidad = Add<rf::ComboBox>("cboUnidad", -1, nullptr, 2);
  cboUnidad->Move(1200, 1080, 2655, 315);
  cmdExaminar = Add<rf::CommandButton>("cmdExaminar");
  cmdExaminar->Move(3900, 1080, 435, 315);
  cmdExaminar->setCaption("...");
  const rf::FontSpec pequena{"Small Fonts", 6.75};
  cmdAceptar = Add<rf::CommandButton>("cmdAceptar");
  cmdAceptar->Move(2160, 1560, 1035, 375);
  cmdAceptar->setFont(pequena);
  cmdAceptar->setDefault(true);
  cmdCancelar = Add<rf::CommandButton>("cmdCancelar");
  cmdCancelar->Move(3300, 1560, 1035, 375);
  cmdCancelar->setFont(pequena);
  imgIcono1 = Add<rf::PictureBox>("imgIcono", 1, nullptr, true);
  imgIcono1->Move(360, 240, 480, 480);
  imgIcono1->setPicture(":/kestro_output/disquete.svg");
  imgIcono2 = Add<rf::PictureBox>("imgIcono", 2, nullptr, true);
  imgIcono2->Move(360, 1005, 480, 480);
  imgIcono2->setPicture(":/kestro_output/carpeta.svg");
  Drive1 = Add<rf::DriveList>("Drive1");
  Drive1->setVisible(false);

  // Creation: the hourglass while the volumes are read.
  rf::SetMousePointer(rf::vbHourglass);
  for (int i = 0; i < Drive1->ListCount(); ++i) {
    cboUnidad->AddItem(Drive1->List(i));
    rutas_.push_back(Drive1->ListPath(i));
  }
  if (cboUnidad->ListCount() > 0) cboUnidad->setListIndex(0);

  cmdAceptar->Click = [this] {
    BooAceptar = true;
    rf::SetMousePointer(rf::vbHourglass);
    Hide();
  };
  cmdCancelar->Click = [this] {
    BooAceptar = false;
    rf::SetMousePointer(rf::vbHourglass);
    Hide();
  };
  cmdExaminar->Click = [this] {
    cdlCarpeta.DialogTitle = strTituloCarpeta;
    cdlCarpeta.InitDir = strUnidad();
    cdlCarpeta.FileName.clear();
    if (cdlCarpeta.ShowFolder()) AgregarCarpeta(cdlCarpeta.FileName);
  };
}

frmSeleccionarUnidad::~frmSeleccionarUnidad() {
  Unload();
  rf::SetMousePointer(rf::vbHourglass);
}

void frmSeleccionarUnidad::Form_Load() {
  PonerVentanaEncima(*this);
  CentreOnScreen();
  rf::SetMousePointer(rf::vbDefault);
}

std::string frmSeleccionarUnidad::strUnidad() const {
  int i = cboUnidad->ListIndex();
  return i >= 0 && i < static_cast<int>(rutas_.size()) ? rutas_[i] : std::string();
}

void frmSeleccionarUnidad::AgregarCarpeta(const std::string& carpeta) {
  if (carpeta.empty()) return;
  for (std::size_t i = 0; i < rutas_.size(); ++i) {
    if (rutas_[i] == carpeta) {
      cboUnidad->setListIndex(static_cast<int>(i));
      return;
    }
  }
  cboUnidad->AddItem(carpeta, 0);
  rutas_.insert(rutas_.begin(), carpeta);
  cboUnidad->setListIndex(0);
}

}  // namespace kestro_output
