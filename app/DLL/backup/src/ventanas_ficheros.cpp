/*
 * Builds the two modal file dialogs on a common base that lays out the drive and folder lists and
 * links them, so that a change of drive moves the folder list. Each derived constructor adds its
 * own controls, calls Botones and only then attaches its handlers to the accept button. On load,
 * Abrir sets the start folder and the texts. Both buttons end in Cerrar, which stores the outcome
 * that strArchivoEscogido later turns into a path.
 */
#include "ventanas_ficheros.h"

#include "relva/system/vbstring.h"

namespace kelt_backup {

namespace rf = relva::forms;
using relva::sys::Trim;

namespace {

// Adds the slash only when it is missing: "/copias" and "/copias/" both give "/copias/". An empty
// folder gives "/".
std::string ConBarra(const std::string& carpeta) {
  if (!carpeta.empty() && carpeta.back() == '/') return carpeta;
  return carpeta + "/";
}

}  // namespace

// ---------------------------------------------------------------- both windows

VentanaFichero::VentanaFichero(const std::string& nombre, long ancho, long alto, long anchoCarpeta, long altoCarpeta)
    : Form(nombre) {
  setBorderStyle(rf::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, ancho, alto);
  Unidad = Add<rf::DriveList>("Unidad");
  Unidad->Move(120, 120, anchoCarpeta, 315);
  Carpeta = Add<rf::FolderList>("Carpeta");
  Carpeta->Move(120, 525, anchoCarpeta, altoCarpeta);
  // A change of drive opens the drive's folder; a click on a folder of the list opens it.
  Unidad->Change = [this] { Carpeta->setPath(Unidad->DrivePath()); };
  Carpeta->Click = [this] {
    // With no usable entry the text is empty and the folder stays as it is.
    std::string destino = Carpeta->List(Carpeta->ListIndex());
    if (!destino.empty()) Carpeta->setPath(destino);
  };
}

// Must run before anything uses cmd(0) or cmd(1), which are null until then. The steps set the
// layout: dx 0, dy 495 stacks the buttons, while dx 1380, dy 0 puts them side by side. Accept
// starts disabled, and each window decides when to enable it.
void VentanaFichero::Botones(long x, long y, long dx, long dy, long ancho) {
  for (int i = 0; i < 2; ++i) {
    cmd_[i] = Add<rf::CommandButton>("cmd", i);
    cmd_[i]->Move(x + i * dx, y + i * dy, ancho, 405);
  }
  cmd_[0]->setDefault(true);
  cmd_[1]->setCancel(true);
  cmd_[0]->setEnabled(false);
  cmd_[1]->Click = [this] { Cerrar(false, {}); };
}

void VentanaFichero::Cerrar(bool aceptar, const std::string& nombre) {
  // Name and folder are copied before Unload, so the caller can read the result without going back
  // to the controls.
  strNombre_ = aceptar ? nombre : std::string();
  strCarpeta_ = aceptar ? Carpeta->Path() : std::string();
  booAceptar = aceptar;
  Unload();
}

void VentanaFichero::Abrir(const char* tituloCas, const char* tituloEus) {
  if (!strPathDefecto.empty()) {
    // The start folder's drive is chosen without moving the folder list to the drive's root.
    auto change = Unidad->Change;
    Unidad->Change = nullptr;
    Unidad->setDrive(strPathDefecto);
    Unidad->Change = change;
    // A start folder that the list refuses falls back to the folder of the drive just chosen.
    if (!Carpeta->setPath(strPathDefecto)) Carpeta->setPath(Unidad->DrivePath());
  }
  const bool eus = strIdioma == "E";
  setCaption(eus ? tituloEus : tituloCas);
  cmd_[0]->setCaption(eus ? "&Onartu" : "&Aceptar");
  cmd_[1]->setCaption(eus ? "&Ezeztatu" : "&Cancelar");
}

// ---------------------------------------------------------------- F_GUARDAR

F_GUARDAR::F_GUARDAR() : VentanaFichero("F_GUARDAR", 6390, 4335, 4575, 2760) {
  txtArchivo = Add<rf::TextBox>("txtArchivo");
  txtArchivo->Move(120, 3405, 4575, 315);
  Botones(4860, 120, 0, 495, 1335);
  // A name made only of blanks counts as empty and keeps accept disabled.
  txtArchivo->Change = [this] { cmd(0)->setEnabled(!Trim(txtArchivo->Text()).empty()); };
  cmd(0)->Click = [this] { Cerrar(true, Trim(txtArchivo->Text())); };
}

void F_GUARDAR::Form_Load() {
  Abrir("Indicar el nombre del fichero donde crear la copia de seguridad",
        "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
  if (!strArchivoDefecto.empty()) txtArchivo->setText(strArchivoDefecto);
  cmd(0)->setEnabled(!Trim(txtArchivo->Text()).empty());
}

std::string F_GUARDAR::strArchivoEscogido() const {
  std::string nombre = strNombre_;
  if (!nombre.empty()) {
    // The cut is at the first dot, not the last: "copia.enero.zip" becomes "copia.QRM".
    std::size_t punto = nombre.find('.');
    nombre = (punto == std::string::npos ? nombre : nombre.substr(0, punto)) + ".QRM";
  }
  return ConBarra(strCarpeta_) + nombre;
}

// ---------------------------------------------------------------- F_ELEGIR

F_ELEGIR::F_ELEGIR() : VentanaFichero("F_ELEGIR", 7215, 4935, 3195, 2895) {
  Archivo = Add<rf::FileList>("Archivo");
  Archivo->Move(3435, 120, 3570, 3300);
  cboExtension = Add<rf::ComboBox>("cboExtension");
  cboExtension->Move(120, 3540, 6885, 315);
  Botones(4335, 4005, 1380, 0, 1290);
  Carpeta->Change = [this] { Archivo->setPath(Carpeta->Path()); };
  cboExtension->Click = [this] {
    int i = cboExtension->ListIndex();
    // Entry i of the combo is filter i of colFiltros_; the check also covers an index of -1, when
    // nothing is selected.
    if (i < 0 || static_cast<std::size_t>(i) >= colFiltros_.size()) return;
    Archivo->setPattern(colFiltros_[static_cast<std::size_t>(i)].EXT);
    Archivo->Refresh();
  };
  Archivo->Click = [this] { cmd(0)->setEnabled(true); };
  cmd(0)->Click = [this] { Cerrar(true, Archivo->FileName()); };
}

void F_ELEGIR::AddExtension(const std::string& ext, const std::string& cas, const std::string& eus) {
  colFiltros_.push_back({ext, cas, eus});
}

void F_ELEGIR::Form_Load() {
  // Added after the filters the caller registered, so the first of those is the one selected
  // below.
  AddExtension("*.*", "Todos los archivos", "Artxivo Guztiak");
  cboExtension->Clear();
  for (const Filtro& f : colFiltros_)
    cboExtension->AddItem((strIdioma == "E" ? f.EUS : f.CAS) + " (" + f.EXT + ")");
  Abrir("Seleccionar el fichero de copia de seguridad para restaurar",
        "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia");
  // Set directly because, without a default path, Abrir leaves the folder list untouched.
  Archivo->setPath(Carpeta->Path());
  cboExtension->setListIndex(0);
  cmd(0)->setEnabled(false);
}

std::string F_ELEGIR::strArchivoEscogido() const { return Trim(ConBarra(strCarpeta_) + strNombre_); }

}  // namespace kelt_backup
