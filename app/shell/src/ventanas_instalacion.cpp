#include "relva_shell/ventanas_instalacion.h"

#include "kestro_general/general.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_shell/pantallas.h"
#include "relva_shell/utilidades.h"

namespace relva {

using namespace relva::forms;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {
constexpr long kAzulOscuro = 0x800000;  // &H800000: dark blue (blue in the high byte)
constexpr long kBlanco = 0xFFFFFF;

}  // namespace

void ComoDialogo(Form& f, long ancho, long alto, bool caja) {
  f.setBorderStyle(vbFixedDialog);
  f.setControlBox(caja);
  f.setMinButton(false);
  f.setMaxButton(false);
  f.setShowInTaskbar(false);
  f.setStartUpPosition(vbStartUpScreen);
  f.Move(0, 0, ancho, alto);
}

Label* AgregarFranjaTitulo(Form& p_Form, const std::string& p_strTitulo, long p_lngAncho) {
  Label* l = p_Form.Add<Label>("lblTitulo");
  l->Move(0, 0, p_lngAncho, 495);
  l->setBackColor(kAzulOscuro);
  l->setForeColor(kBlanco);
  l->setFont({"MS Sans Serif", 12, true});
  l->setAlignment(vbLeftJustify);
  l->setCaption("  " + p_strTitulo);
  return l;
}

// ---------------------------------------------------------------- F_RED

F_RED::F_RED(std::string p_strBDL, std::string p_strIdioma)
    : Form("F_RED"), bdl_(std::move(p_strBDL)), idioma_(std::move(p_strIdioma)) {
  ComoDialogo(*this, 5535, 3165);
  setCaption("Instalación en Red");
  AgregarFranjaTitulo(*this, "Instalación en Red", 5535);
  auto* pregunta = Add<Label>("lblPregunta");
  pregunta->Move(240, 690, 5000, 285);
  pregunta->setCaption("Seleccione el tipo de Instalación");
  auto* marco = Add<Frame>("fraTipo");
  marco->Move(240, 1020, 5000, 1035);
  auto* local = Add<OptionButton>("optTipo", 0, marco);
  local->Move(240, 300, 4500, 285);
  local->setCaption("Instalación NO de Red");
  auto* red = Add<OptionButton>("optTipo", 1, marco);
  red->Move(240, 630, 4500, 285);
  red->setCaption("Instalación en Red");
  auto* continuar = Add<CommandButton>("cmdContinuar");
  continuar->Move(3720, 2250, 1515, 405);
  continuar->setCaption("&Continuar");
  continuar->setDefault(true);
  continuar->Click = [this] {
    booRed = FindAs<OptionButton>("optTipo", 1)->Value();
    Unload();
  };
}

void F_RED::Form_Load() {
  booRed = false;
  if (!bdl_.empty()) booInicializarPantallaDesdeBD(bdl_, "F_RED", *this, idioma_, false);
  // The title strip keeps its margin whatever the definition's text.
  if (auto* t = FindAs<Label>("lblTitulo"); t && (t->Caption().empty() || t->Caption()[0] != ' '))
    t->setCaption("  " + t->Caption());
  FindAs<OptionButton>("optTipo", 0)->setValue(true);
}

// ---------------------------------------------------------------- F_RUTA_BD

F_RUTA_BD::F_RUTA_BD(std::string p_strBDL, std::string p_strIdioma)
    : Form("F_RUTA_BD"), bdl_(std::move(p_strBDL)), idioma_(std::move(p_strIdioma)) {
  ComoDialogo(*this, 6810, 2925);
  setCaption("Instalación en Red");
  AgregarFranjaTitulo(*this, "Instalación en Red", 6810);
  auto* etiqueta = Add<Label>("lblRuta");
  etiqueta->Move(240, 660, 6300, 435);
  etiqueta->setWordWrap(true);
  etiqueta->setCaption("Indique la Carpeta de Red donde el programa ubicará los datos compartidos");
  txtRuta_ = Add<TextBox>("txtRuta");
  txtRuta_->Move(240, 1200, 4875, 315);
  const char* textos[] = {"&Examinar", "&Aceptar", "&Cancelar"};
  const long izquierdas[] = {5235, 3660, 5115}, arribas[] = {1170, 1950, 1950};
  for (int i = 0; i < 3; ++i) {
    auto* b = Add<CommandButton>("cmd", i);
    b->Move(izquierdas[i], arribas[i], 1335, 375);
    b->setCaption(textos[i]);
    b->Click = [this, i] {
      booAceptado = false;
      if (i == 0) Examinar();
      else if (i == 1) Aceptar();
      else Unload();
    };
  }
  FindAs<CommandButton>("cmd", 1)->setDefault(true);
  FindAs<CommandButton>("cmd", 2)->setCancel(true);
}

void F_RUTA_BD::Form_Load() {
  booAceptado = false;
  if (!bdl_.empty()) booInicializarPantallaDesdeBD(bdl_, "F_RUTA_BD", *this, idioma_, false);
  if (auto* t = FindAs<Label>("lblTitulo"); t && (t->Caption().empty() || t->Caption()[0] != ' '))
    t->setCaption("  " + t->Caption());
}

void F_RUTA_BD::Examinar() {
  F_SELECDIRECT picker;
  picker.strIdioma = idioma_;
  picker.Show(vbModal);
  if (picker.booAceptado) txtRuta_->setText(Trim(picker.strPath));
}

void F_RUTA_BD::Aceptar() {
  std::string ruta = Trim(txtRuta_->Text());
  if (ruta.empty()) {
    MsgBox(idioma_ == "E" ? "Bidea adierazi behar da." : "Debe especificar la ruta.", vbInformation, " ");
    txtRuta_->SetFocus();
    return;
  }
  if (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
  if (!booCrearRutaCompleta(ruta)) {
    MsgBox(idioma_ == "E" ? "Ezin izan da " + ruta + " karpeta sortu" : "No se ha podido crear la carpeta " + ruta,
           vbInformation, idioma_ == "E" ? "Datu-basea bilatu" : "Buscar Base de Datos");
    return;
  }
  booAceptado = true;
  strRuta = ruta;
  Unload();
}

// ---------------------------------------------------------------- F_SELECDIRECT

namespace {
struct TextosSelector {
  const char *titulo, *destino, *unidades, *seleccionar, *cancelar, *crear, *pregunta, *tituloCrear;
};
constexpr TextosSelector kCastellano{"Seleccionar directorio", "Unidad o carpeta destino:", "Unidades", "&Seleccionar",
                                     "&Cancelar", "C&rear Carpeta", "Escriba el nombre de la nueva carpeta",
                                     "Crear Carpeta"};
constexpr TextosSelector kEuskera{"Aukeratu Direktorioa", "Destinoko unitatea edo karpeta:", "Unitateak", "&Aukeratu",
                                  "&Utzi", "&Sortu Karpeta", "Idatzi karpeta berriaren izena", "Sortu Karpeta"};
const TextosSelector& Textos(const std::string& idioma) { return UCase(idioma) == "C" ? kCastellano : kEuskera; }
}  // namespace

F_SELECDIRECT::F_SELECDIRECT() : Form("F_SELECDIRECT") {
  setBorderStyle(vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMoveable(false);
  setShowInTaskbar(false);
  setStartUpPosition(vbStartUpScreen);
  Move(0, 0, 6345, 4995);
  fra_ = Add<Frame>("fraCarpetas");
  fra_->Move(120, 60, 4455, 4395);
  auto* cab0 = Add<Label>("lblCaption", 0, fra_);
  cab0->Move(120, 240, 4200, 255);
  lblPath_ = Add<Label>("lblPath", -1, fra_);
  lblPath_->Move(120, 510, 4200, 255);
  lblPath_->setAutoSize(true);
  dir_ = Add<FolderList>("dirCarpetas", -1, fra_);
  dir_->Move(120, 810, 4215, 2520);
  auto* cab1 = Add<Label>("lblCaption", 1, fra_);
  cab1->Move(120, 3420, 4200, 255);
  drv_ = Add<DriveList>("drvUnidades", -1, fra_);
  drv_->Move(120, 3690, 4215, 315);
  const long arribas[] = {180, 3480, 3960};
  for (int i = 0; i < 3; ++i) {
    auto* b = Add<CommandButton>("cmd", i);
    b->Move(4740, arribas[i], 1455, 405);
  }
  FindAs<CommandButton>("cmd", 0)->Click = [this] { CrearCarpeta(); };
  FindAs<CommandButton>("cmd", 1)->Click = [this] {
    booAceptado = true;
    strPath = dir_->Path();
    Unload();
  };
  FindAs<CommandButton>("cmd", 2)->Click = [this] { Unload(); };
  FindAs<CommandButton>("cmd", 1)->setDefault(true);
  FindAs<CommandButton>("cmd", 2)->setCancel(true);
  dir_->Click = [this] {
    std::string destino = dir_->List(dir_->ListIndex());
    if (!destino.empty() && dir_->setPath(destino)) MostrarRuta();
  };
  drv_->Change = [this] {
    if (!dir_->setPath(drv_->DrivePath()))
      MsgBox(UCase(strIdioma) == "C" ? "La unidad no está preparada." : "Unitatea ez dago prest.", vbInformation,
             "Drive Change ");
    MostrarRuta();
  };
}

void F_SELECDIRECT::Form_Load() {
  const TextosSelector& t = Textos(strIdioma);
  setCaption(t.titulo);
  FindAs<Label>("lblCaption", 0)->setCaption(t.destino);
  FindAs<Label>("lblCaption", 1)->setCaption(t.unidades);
  FindAs<CommandButton>("cmd", 0)->setCaption(t.crear);
  FindAs<CommandButton>("cmd", 1)->setCaption(t.seleccionar);
  FindAs<CommandButton>("cmd", 2)->setCaption(t.cancelar);
  std::string inicio = Trim(strArchivoDefecto).empty() ? std::string("C:\\") : strArchivoDefecto;
  auto change = drv_->Change;
  drv_->Change = nullptr;
  drv_->setDrive(inicio);
  drv_->Change = change;
  if (!dir_->setPath(inicio)) dir_->setPath(drv_->DrivePath());
  MostrarRuta();
}

std::string F_SELECDIRECT::strTextoRuta(const std::string& p_strRuta, long p_lngAncho) const {
  std::string texto = p_strRuta;
  if (TextWidth(texto) <= p_lngAncho) return texto;
  std::size_t raiz = texto.find('/');
  if (raiz == std::string::npos) return texto;
  std::string cabeza = texto.substr(0, raiz + 1), resto = texto.substr(raiz + 1);
  // Replace the names after the root one at a time, from the left, while the last one remains.
  for (;;) {
    std::size_t corte = resto.find('/');
    if (corte == std::string::npos) break;
    cabeza += "../";
    resto = resto.substr(corte + 1);
    texto = cabeza + resto;
    if (TextWidth(texto) <= p_lngAncho) break;
  }
  return texto;
}

void F_SELECDIRECT::MostrarRuta() {
  setFont(lblPath_->Font());
  lblPath_->setCaption(strTextoRuta(dir_->Path(), fra_->Width() - 240));
}

void F_SELECDIRECT::CrearCarpeta() {
  const TextosSelector& t = Textos(strIdioma);
  std::string nombre = InputBox(t.pregunta, t.tituloCrear, "");
  if (kestro_general::General::booStrVacio(nombre)) return;
  std::string ruta = kestro_general::General::strAddBS(dir_->Path()) + nombre;
  CrearDirectorio(ruta);
  if (!dir_->setPath(ruta))
    MsgBox(UCase(strIdioma) == "C" ? "No se ha podido crear la carpeta " + ruta : "Ezin izan da " + ruta + " karpeta sortu",
           vbInformation, "Click Boton");
  MostrarRuta();
}

}  // namespace relva
