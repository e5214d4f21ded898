#include "frm_seleccionar_unidad.h"

#include <cstdlib>

#include "kestro_output/xgl_win.h"
#include "relva/forms/app.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"

namespace kestro_output {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// A folder that may be proposed for the copy: one that is there, never the root.
bool Proponible(const std::string& carpeta) { return !carpeta.empty() && carpeta != "/" && sys::FolderExists(carpeta); }

std::string Casa() {
  const char* h = std::getenv("HOME");
  return h ? std::string(h) : std::string();
}

}  // namespace

std::string frmSeleccionarUnidad::strFicheroAjustes() {
  return sys::WindowsFolder() + "Kestro_Output.ini";
}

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
  // The folder of the last copy, else the user's home; the root only when the user picks it.
  const std::string ultima = sys::GetProfileString(strFicheroAjustes(), "frmSeleccionarUnidad", "Carpeta");
  if (Proponible(ultima)) AgregarCarpeta(ultima);
  else if (Proponible(Casa())) AgregarCarpeta(Casa());
  else
    for (std::size_t i = 0; i < rutas_.size(); ++i)
      if (rutas_[i] != "/") {
        cboUnidad->setListIndex(static_cast<int>(i));
        break;
      }

  cmdAceptar->Click = [this] {
    BooAceptar = true;
    // Kept for the next copy; a folder the settings cannot hold is proposed no more.
    if (Proponible(strUnidad())) sys::WriteProfileString(strFicheroAjustes(), "frmSeleccionarUnidad", "Carpeta", strUnidad());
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
    cdlCarpeta.InitDir = Proponible(strUnidad()) ? strUnidad() : Casa();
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
