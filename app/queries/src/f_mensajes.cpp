#include "relva_queries/f_mensajes.h"

#include <QWidget>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"

namespace relva {

namespace f = forms;

F_MENSAJES::F_MENSAJES() : Form("F_MENSAJES") {
  setBorderStyle(f::vbBSNone);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(f::vbStartUpOwner);
  setBackColor(f::vbSystemColor(10));  // the active border
  Move(0, 0, 4680, 1515);
  lbl[0] = Add<f::Label>("lbl", 0);
  lbl[0]->Move(120, 240, 4440, 420);
  lbl[0]->setAlignment(f::vbCenter);
  lbl[0]->setFontBold(true);
  lbl[0]->setWordWrap(true);
  lbl[0]->setBackColor(f::vbSystemColor(19));  // inactive caption text
  lbl[0]->setForeColor(f::vbSystemColor(2));   // active caption
  pgb = Add<f::ProgressBar>("pgb");
  pgb->Move(120, 840, 4440, 375);
  pgb->setMin(0);
  pgb->setValue(0);
  // Light at the top and left, dark at the bottom and right: the box stands out.
  const long ancho = 4680, alto = 1515;
  const long puntos[4][4] = {{0, 15, ancho, 15}, {15, 0, 15, alto}, {0, alto - 30, ancho, alto - 30},
                             {ancho - 30, 0, ancho - 30, alto}};
  for (int i = 0; i < 4; ++i) {
    Line1[i] = Add<f::Line>("Line1", i);
    Line1[i]->setPoints(puntos[i][0], puntos[i][1], puntos[i][2], puntos[i][3]);
    Line1[i]->setBorderColor(i < 2 ? 0xE0E0E0 : f::vbSystemColor(18));
  }
}

void F_MENSAJES::strMensaje(const std::string& p_strMensaje) { lbl[0]->setCaption(p_strMensaje); }

void F_MENSAJES::lngMaximo(std::int32_t p_lngMaximo) {
  lngMaximo_ = p_lngMaximo < 1 ? 1 : p_lngMaximo;
  pgb->setMax(lngMaximo_);
}

void F_MENSAJES::Incrementar() {
  if (lngValor_ >= lngMaximo_) return;
  ++lngValor_;
  // The bar draws itself at once on every change it shows; a load steps it once per row.
  const auto ahora = std::chrono::steady_clock::now();
  if (lngValor_ == lngMaximo_ || ahora - ultimo_ >= std::chrono::milliseconds(30)) {
    pgb->setValue(lngValor_);
    ultimo_ = ahora;
  }
}

}  // namespace relva

namespace relva {

void F_MENSAJES::Refresh() {
  if (QWidget* w = Widget()) w->repaint();
}

}  // namespace relva
