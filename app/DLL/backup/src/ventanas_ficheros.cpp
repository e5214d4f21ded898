#include "ventanas_ficheros.h"

#include "comun.h"
#include "relva/system/vbstring.h"

namespace kelt_backup {

namespace rf = relva::forms;
using relva::sys::Trim;

namespace {

std::string ConBarra(const std::string& carpeta) {
  if (!carpeta.empty() && carpeta.back() == '/') return carpeta;
  return carpeta + "/";
}

// The drive of the start folder is chosen without moving the folder list to the drive's root.
void AbrirEn(rf::DriveList& unidad, rf::FolderList& carpeta, const std::string& ruta) {
  auto change = unidad.Change;
  unidad.Change = nullptr;
  unidad.setDrive(ruta);
  unidad.Change = change;
  if (!carpeta.setPath(ruta)) carpeta.setPath(unidad.DrivePath());
}

// A click on a folder of the list opens it.
void AbrirAlPulsar(rf::FolderList& carpeta) {
  carpeta.Click = [&carpeta] {
    std::string destino = carpeta.List(carpeta.ListIndex());
    if (!destino.empty()) carpeta.setPath(destino);
  };
}

}  // namespace

// ---------------------------------------------------------------- F_GUARDAR

F_GUARDAR::F_GUARDAR() : Form("F_GUARDAR") {
  setBorderStyle(rf::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 6390, 4335);
  Unidad = Add<rf::DriveList>("Unidad");
  Unidad->Move(120, 120, 4575, 315);
  Carpeta = Add<rf::FolderList>("Carpeta");
  Carpeta->Move(120, 525, 4575, 2760);
  txtArchivo = Add<rf::TextBox>("txtArchivo");
  txtArchivo->Move(120, 3405, 4575, 315);
  for (int i = 0; i < 2; ++i) {
    cmd_[i] = Add<rf::CommandButton>("cmd", i);
    cmd_[i]->Move(4860, 120 + i * 495, 1335, 405);
  }
  cmd_[0]->setDefault(true);
  cmd_[1]->setCancel(true);
  cmd_[0]->setEnabled(false);
  AbrirAlPulsar(*Carpeta);
  Unidad->Change = [this] { Carpeta->setPath(Unidad->DrivePath()); };
  txtArchivo->Change = [this] { cmd_[0]->setEnabled(!Trim(txtArchivo->Text()).empty()); };
  cmd_[0]->Click = [this] {
    strNombre_ = Trim(txtArchivo->Text());
    strCarpeta_ = Carpeta->Path();
    booAceptar = true;
    Unload();
  };
  cmd_[1]->Click = [this] {
    strNombre_.clear();
    strCarpeta_.clear();
    booAceptar = false;
    Unload();
  };
}

void F_GUARDAR::Form_Load() {
  if (!strPathDefecto.empty()) AbrirEn(*Unidad, *Carpeta, strPathDefecto);
  if (!strArchivoDefecto.empty()) txtArchivo->setText(strArchivoDefecto);
  cmd_[0]->setEnabled(!Trim(txtArchivo->Text()).empty());
  if (strIdioma != "E") {
    setCaption("Indicar el nombre del fichero donde crear la copia de seguridad");
    cmd_[0]->setCaption("&Aceptar");
    cmd_[1]->setCaption("&Cancelar");
  } else {
    setCaption("Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    cmd_[0]->setCaption("&Onartu");
    cmd_[1]->setCaption("&Ezeztatu");
  }
}

std::string F_GUARDAR::strArchivoEscogido() const {
  std::string nombre = strNombre_;
  if (!nombre.empty()) {
    std::size_t punto = nombre.find('.');
    nombre = (punto == std::string::npos ? nombre : nombre.substr(0, punto)) + ".QRM";
  }
  return ConBarra(strCarpeta_) + nombre;
}

// ---------------------------------------------------------------- F_ELEGIR

F_ELEGIR::F_ELEGIR() : Form("F_ELEGIR") {
  setBorderStyle(rf::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 7215, 4935);
  Unidad = Add<rf::DriveList>("Unidad");
  Unidad->Move(120, 120, 3195, 315);
  Carpeta = Add<rf::FolderList>("Carpeta");
  Carpeta->Move(120, 525, 3195, 2895);
  Archivo = Add<rf::FileList>("Archivo");
  Archivo->Move(3435, 120, 3570, 3300);
  cboExtension = Add<rf::ComboBox>("cboExtension");
  cboExtension->Move(120, 3540, 6885, 315);
  for (int i = 0; i < 2; ++i) {
    cmd_[i] = Add<rf::CommandButton>("cmd", i);
    cmd_[i]->Move(4335 + i * 1380, 4005, 1290, 405);
  }
  cmd_[0]->setDefault(true);
  cmd_[1]->setCancel(true);
  AbrirAlPulsar(*Carpeta);
  Unidad->Change = [this] { Carpeta->setPath(Unidad->DrivePath()); };
  Carpeta->Change = [this] { Archivo->setPath(Carpeta->Path()); };
  cboExtension->Click = [this] {
    int i = cboExtension->ListIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= colFiltros_.size()) return;
    Archivo->setPattern(colFiltros_[static_cast<std::size_t>(i)].EXT);
    Archivo->Refresh();
  };
  Archivo->Click = [this] { cmd_[0]->setEnabled(true); };
  cmd_[0]->Click = [this] {
    strNombre_ = Archivo->FileName();
    strCarpeta_ = Carpeta->Path();
    booAceptar = true;
    Unload();
  };
  cmd_[1]->Click = [this] {
    strNombre_.clear();
    strCarpeta_.clear();
    booAceptar = false;
    Unload();
  };
}

void F_ELEGIR::AddExtension(const std::string& ext, const std::string& cas, const std::string& eus) {
  colFiltros_.push_back({ext, cas, eus});
}

void F_ELEGIR::Form_Load() {
  AddExtension("*.*", "Todos los archivos", "Artxivo Guztiak");
  cboExtension->Clear();
  for (const Filtro& f : colFiltros_)
    cboExtension->AddItem((strIdioma == "E" ? f.EUS : f.CAS) + " (" + f.EXT + ")");
  if (!strPathDefecto.empty()) AbrirEn(*Unidad, *Carpeta, strPathDefecto);
  Archivo->setPath(Carpeta->Path());
  cboExtension->setListIndex(0);
  cmd_[0]->setEnabled(false);
  if (strIdioma != "E") {
    setCaption("Seleccionar el fichero de copia de seguridad para restaurar");
    cmd_[0]->setCaption("&Aceptar");
    cmd_[1]->setCaption("&Cancelar");
  } else {
    setCaption("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia");
    cmd_[0]->setCaption("&Onartu");
    cmd_[1]->setCaption("&Ezeztatu");
  }
}

std::string F_ELEGIR::strArchivoEscogido() const { return Trim(ConBarra(strCarpeta_) + strNombre_); }

}  // namespace kelt_backup
