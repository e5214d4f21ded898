/*
 * Builds a borderless start-up window with a picture and three labels, then centres and fills it
 * on loading. Form_Load reads the caption, application, year and language fields, so they must be
 * set beforehand; strMensaje can then be called repeatedly to show progress until Descargar
 * unloads the window.
 */
#include "kelt_screens/f_inicio.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/system/folders.h"

namespace kelt_screens {

namespace rf = relva::forms;

namespace {
// Only its address is used, to find the folder of the library that holds it.
const int kAncla = 0;
}

std::string F_INICIO::strRutaImagen() { return relva::sys::ModuleFolder(&kAncla) + "F_INICIO.svg"; }

F_INICIO::F_INICIO() : Form("F_INICIO") {
  setBorderStyle(rf::vbBSNone);
  setControlBox(false);
  setShowInTaskbar(false);
  Move(0, 0, 4395, 4905);
  setBackColor(rf::vbSystemColor(5));

  fraInicio = Add<rf::Frame>("fraInicio");
  fraInicio->Move(0, -60, 4395, 4965);
  fraInicio->setBackColor(rf::vbSystemColor(5));
  fraInicio->setForeColor(rf::vbSystemColor(8));

  // The picture first: what is added later lies above it.
  Image1 = Add<rf::PictureBox>("Image1", -1, fraInicio, true);
  Image1->Move(60, 150, 4245, 4740);
  Image1->setStretch(true);
  Image1->setPicture(strRutaImagen());

  auto etiqueta = [this](const char* nombre, long l, long t, long w, long h, int alineacion, const char* fuente,
                         double puntos, const char* texto) {
    auto* e = Add<rf::Label>(nombre, -1, fraInicio);
    e->Move(l, t, w, h);
    e->setAlignment(alineacion);
    e->setBackStyle(0);
    e->setWordWrap(true);
    if (fuente) {
      e->setFontName(fuente);
      e->setFontSize(puntos);
    }
    e->setCaption(texto);
    return e;
  };
  lblCaption = etiqueta("lblCaption", 90, 180, 4155, 555, rf::vbCenter, "MS Sans Serif", 18, "Oldaneko Deze Zavezuza");
  lblCaption->setWordWrap(false);
  lblAplicacion = etiqueta("lblAplicacion", 150, 1260, 4035, 2535, rf::vbCenter, "Arial", 14.25, "APLICACION");
  // With no font named, the label keeps its default font, and the size of 0 is ignored.
  lblMensaje = etiqueta("lblMensaje", 60, 4710, 4245, 195, rf::vbLeftJustify, nullptr, 0, "Mensaje ...");
}

void F_INICIO::Form_Load() {
  setLeft((rf::ScreenWidth() - Width()) / 2);
  setTop((rf::ScreenHeight() - Height()) / 2);
  lblCaption->setCaption(strCaption);
  // The title stands on one line: where the installed face is wider than the one the window was
  // drawn with, its size comes down until the title fits.
  for (double puntos = 18; puntos > 10; puntos -= 0.5) {
    QFont f = rf::MakeFont(lblCaption->Font().name, puntos);
    // Tries 18, 17.5 and so on down to 10.5 and stops at the first size that fits. If none does,
    // the label keeps the size it already had.
    if (QFontMetrics(f).horizontalAdvance(QString::fromStdString(strCaption)) <= lblCaption->Widget()->width()) {
      lblCaption->setFontSize(puntos);
      break;
    }
  }
  lblAplicacion->setCaption(strAplicacion + "\r\n" + strEjercicio);
  strMensaje(strIdioma == "E" ? "Aplikazioa abiarazten" : "Iniciando Aplicación");
}

void F_INICIO::strMensaje(const std::string& p_strMensaje) {
  lblMensaje->setCaption(p_strMensaje + " ...");
  // Lets pending events run, so the new text can be painted while the caller is still busy.
  rf::DoEvents();
}

void F_INICIO::Descargar() { Unload(); }

}  // namespace kelt_screens
