/*
 * Builds in code a fixed dialog for the start position and length of one field of an import
 * record. The constructor creates the controls and ties the focus events of the two text boxes to
 * their handlers. Form_Load then hands the whole form to the message manager reached through
 * objGestorImportacion, which strMensaje also uses. That pointer has to be set before the form
 * loads, and Form_Unload clears it, so each new load needs it set again.
 */
#include "kelt_import/f_mod_campo.h"

#include "comun.h"
#include "kelt_import/cls_ges_importacion.h"
#include "relva/system/vbstring.h"

namespace kelt_import {

namespace rf = relva::forms;
namespace sys = relva::sys;

F_MOD_CAMPO::F_MOD_CAMPO() : Form("F_MOD_CAMPO") {
  setBorderStyle(rf::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 7215, 3960);
  Fra = Add<rf::Frame>("Fra");
  Fra->Move(90, 0, 6975, 3075);
  const rf::FontSpec negrita{"MS Sans Serif", 8.25, true};
  const rf::FontSpec subrayada{"MS Sans Serif", 8.25, true, false, true};
  // The index is both the slot in lbl and the control's own index, so calls may follow the screen
  // order (4 comes before 3) as long as no index is repeated.
  auto etiqueta = [&](int i, long l, long t, long w, const char* caption, const char* tag) {
    lbl[i] = Add<rf::Label>("lbl", i, Fra);
    lbl[i]->Move(l, t, w, 255);
    lbl[i]->setCaption(caption);
    lbl[i]->setTag(tag);
  };
  auto dato = [&](int i, long l, long t, long w, const char* caption, const rf::FontSpec& f) {
    lblDato[i] = Add<rf::Label>("lblDato", i, Fra);
    lblDato[i]->Move(l, t, w, 255);
    lblDato[i]->setFont(f);
    lblDato[i]->setCaption(caption);
  };
  etiqueta(0, 180, 270, 1455, "$Registro", "M_REGISTRO");
  dato(0, 1740, 270, 5055, "Descripción del registro", negrita);
  etiqueta(1, 180, 600, 1455, "$Campo", "M_CAMPO");
  dato(1, 1740, 600, 5055, "Descripción del campo", negrita);
  Line1[0] = Add<rf::Line>("Line1", 0, Fra);
  Line1[0]->setPoints(120, 960, 6840, 960);
  dato(2, 180, 1080, 6615, "Obligatoriedad", subrayada);
  Line1[1] = Add<rf::Line>("Line1", 1, Fra);
  Line1[1]->setPoints(120, 1440, 6840, 1440);
  etiqueta(2, 180, 1650, 1455, "$Posición inicial", "M_POSICION_INICIAL");
  txt[0] = Add<rf::TextBox>("txt", 0, Fra);
  txt[0]->Move(1740, 1590, 735, 315);
  txt[0]->setAlignment(rf::vbCenter);
  etiqueta(4, 2640, 1560, 4215,
           "$(La primera posicón derá la 1. Si no desea importar este campo consigne 0 en la posición inicial).",
           "M_AVISO_POSICION");
  // The notice wraps, so it needs more than the 255 height that etiqueta gives each label.
  lbl[4]->setHeight(495);
  lbl[4]->setWordWrap(true);
  etiqueta(3, 180, 2250, 1455, "$Longitud", "M_LONGITUD");
  txt[1] = Add<rf::TextBox>("txt", 1, Fra);
  txt[1]->Move(1740, 2190, 735, 315);
  txt[1]->setAlignment(rf::vbCenter);
  etiqueta(5, 2640, 2250, 1935, "$Longitud máxima", "M_LONGITUD_MAXIMA");
  dato(3, 4620, 2250, 1095, "Cantidad", subrayada);
  etiqueta(6, 2640, 2610, 4215, "$La longitud de este campo no es modificable", "M_AVISO_LONGITUD");
  lbl[6]->setFont(rf::FontSpec{"MS Sans Serif", 8.25, false, false, true});
  const char* botones[][2] = {{"&Aceptar", "M_ACEPTAR"}, {"&Cancelar", "M_CANCELAR"}};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = Add<rf::CommandButton>("cmd", i);
    // The buttons start at 4500 and 5790; the second ends at 7005, within the form's width of
    // 7215, and both sit below the frame, which ends at 3075.
    cmd[i]->Move(4500 + i * 1290, 3150, 1215, 375);
    cmd[i]->setCaption(botones[i][0]);
    cmd[i]->setTag(botones[i][1]);
  }
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the handler runs long after the loop has ended.
    // Selecting the whole text lets typing replace the old number.
    txt[i]->GotFocus = [this, i] {
      detail::Callado([&] {
        txt[i]->setSelStart(0);
        txt[i]->setSelLength(static_cast<int>(sys::Len(txt[i]->Text())));
      });
    };
    txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  }
}

void F_MOD_CAMPO::Form_Load() {
  detail::Paso("Form Load", [&] {
    // Without a manager the captions set in the constructor stay.
    if (objGestorImportacion) objGestorImportacion->objGestorMensajes.CargarMensajes(*this, "");
  });
}

void F_MOD_CAMPO::Form_Unload(int&) { objGestorImportacion = nullptr; }

std::string F_MOD_CAMPO::strMensaje(const std::string& p_strCodigo) {
  std::string texto;
  detail::Callado([&] {
    // With no manager set the result is an empty text.
    if (objGestorImportacion) texto = objGestorImportacion->objGestorMensajes.strMensaje(p_strCodigo);
  });
  return texto;
}

// The box keeps the number its text begins with, blanks ignored; 0 when it begins with none.
void F_MOD_CAMPO::txt_LostFocus(int p_intIndice) {
  // "12 abc" becomes "12". An emptied start position becomes "0", which the notice beside it gives
  // as the value for a field that is not imported.
  detail::Callado([&] { txt[p_intIndice]->setText(sys::CStr(sys::Val(txt[p_intIndice]->Text()))); });
}

}  // namespace kelt_import
