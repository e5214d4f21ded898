/*
 * Runs the dialog that takes down an appeal's request for suspension and the guarantee offered.
 * PasarClase must hand over the record before the form loads; loading copies the record's values
 * into a colObjetos and MEM_PAN puts them on the controls. Accepting goes the other way: PAN_MEM
 * builds a new record from the controls, booValidar checks it and booMEM_BAS writes it. booAceptar
 * turns true only after that write succeeds, which tells an accepted form from a cancelled one.
 */
#include "dovanic/f_sol_suspension.h"

#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/system/errors.h"
#include "ventana.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;

namespace {
constexpr const char* kPantalla = "F_SOL_SUSPENSION";
constexpr const char* kConexion = "RECURSO_SOLICITUD";
constexpr const char* kObjeto = "RECURSO";
}  // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION() : Form("F_SOL_SUSPENSION") {
  setCaption("Solicitud de Suspensión_");
  setBorderStyle(forms::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMoveable(false);
  setStartUpPosition(forms::vbStartUpScreen);
  // Lets Form_KeyPress see Enter before the control that has the focus.
  setKeyPreview(true);
  constexpr long kAncho = 9000;
  // The index is both the place in lbl and the control index given to Add, so each call needs its
  // own; 0 to 3 are taken below.
  auto etiqueta = [&](int i, long x, long y, long ancho, long alto, const char* texto) {
    lbl[i] = Add<forms::Label>("lbl", i);
    lbl[i]->Move(x, y, ancho, alto);
    lbl[i]->setCaption(texto);
    lbl[i]->setWordWrap(true);
  };
  etiqueta(0, 120, 120, kAncho - 240, 600,
           "En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, "
           "cumplimente la siguiente información correspondiente a la GARANTIA que se aporta:_");
  const char* garantias[] = {"Depósito en dinero efectivo o valores públicos en la Tesorería._",
                             "Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de "
                             "Garantía Recíproca._",
                             "Fianza personal y solidaria._", "Seguro de caución._"};
  // The second caption is the longest and gets 480 of height: it ends at 1110 + 480 = 1590, and
  // the third starts at 1650.
  const long arriba[] = {780, 1110, 1650, 1980}, alto[] = {285, 480, 285, 285};
  for (int i = 0; i < 4; ++i) {
    chk[i] = Add<forms::CheckBox>("chk", i);
    chk[i]->Move(240, arriba[i], kAncho - 360, alto[i]);
    chk[i]->setCaption(garantias[i]);
  }
  // The note stands in a box of four lines.
  const long x0 = 120, y0 = 2400, x1 = kAncho - 120, y1 = 2820;
  // Each side starts where the one before it ends (top, right, bottom, left), which closes the
  // box.
  const long puntos[4][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
  for (int i = 0; i < 4; ++i) {
    lin[i] = Add<forms::Line>("lin", i);
    lin[i]->setPoints(puntos[i][0], puntos[i][1], puntos[i][2], puntos[i][3]);
  }
  etiqueta(1, 240, 2490, kAncho - 480, 255, "NOTA: No olvide adjuntar el justificante de la garantía constituida._");
  etiqueta(2, 120, 3030, 2400, 255, "Importe garantizado:_");
  txt[0] = Add<relva::ctlTextBox>("txt", 0);
  txt[0]->Move(2640, 3000, 2160, 300);
  etiqueta(3, 120, 3480, kAncho - 240, 600,
           "NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en el "
           "artículo 11.2 del Decreto por el que se regula el recurso de reposición previo al "
           "económico-administrativo_");
  const char* botones[] = {"Aceptar_", "Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = Add<forms::CommandButton>("cmd", i);
    // Right-aligned with a gap of 120: button 0 spans 6240 to 7560 and button 1 spans 7680 to
    // 9000.
    cmd[i]->Move(kAncho - (2 - i) * 1320 - (1 - i) * 120, 4200, 1320, 400);
    cmd[i]->setCaption(botones[i]);
    // The index is captured by value, because the loop variable is gone by the time of a click.
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  txt[0]->LostFocus = [this] { txt_LostFocus(); };
  Move(0, 0, kAncho + 120, 4200 + 400 + 600);
}

void F_SOL_SUSPENSION::PasarClase(clsRecurso* p_objRecurso) {
  // Only the pointer is kept, so the record must outlive its use by the form.
  Atrapar("Pasar Clase", [&] { recurso_ = p_objRecurso; });
}

void F_SOL_SUSPENSION::Form_Load() {
  const std::string titulo = "Form load";
  // Without a record the load stops after a message, and cmd_Click later ignores Accept for the
  // same reason.
  if (!recurso_) {
    Atrapar(titulo, [] { Lanzar(sys::err::kInvalidCall, "PasarClase"); });
    return;
  }
  Atrapar(titulo, [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion(kPantalla))
      d->booInicializarPantalla(*this, strIdioma, false);
  });
  Atrapar(titulo, [&] { Pantallas().InicializarInterfaz(*this, Objetos(), kPantalla, strIdioma); });
  colObjetos set;
  Atrapar(titulo, [&] {
    recurso_->booBAS_MEM(set);
    // The part counts as read once the number of parts read reaches its own number: for part 3, a
    // count of 3 is enough and 2 is not. cmd_Click relies on this flag.
    booParteLeida_ = recurso_->intPartesLeidas() >= recurso_->intParte(kConexion);
  });
  MEM_PAN(set);
}

void F_SOL_SUSPENSION::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_SOL_SUSPENSION::MEM_PAN(colObjetos& p_colObjetos) {
  Atrapar("(Solicitud)MEM->PAN", [&] {
    if (kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(kPantalla))
      i->booMEM_PAN(*this, p_colObjetos, Objetos(), strIdioma);
  });
}

// Starts from the record booNuevo gives and lets the screen interface fill it in. An error is
// shown here and not passed on, so callers can be left with a set that has no record.
void F_SOL_SUSPENSION::PAN_MEM(colObjetos& p_colObjetos) {
  Atrapar("(Solicitud)PAN->MEM", [&] {
    ValoresObjeto r;
    recurso_->booNuevo(r);
    p_colObjetos.Add(std::move(r), kObjeto);
    if (kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(kPantalla))
      i->booPAN_MEM(*this, p_colObjetos, Objetos(), strIdioma);
  });
}

void F_SOL_SUSPENSION::cmd_Click(int p_intIndex) {
  Atrapar("cmd_click", [&] {
    if (p_intIndex == 1) {
      Unload();
      return;
    }
    if (p_intIndex != 0 || !recurso_) return;
    colObjetos set;
    PAN_MEM(set);
    const ValoresObjeto* r = set.Item(kObjeto);
    // The record is missing when PAN_MEM failed before adding it; that failure has already been
    // shown.
    if (!r || !recurso_->booValidar(*r, strIdioma, this, kPantalla)) return;
    // An existing record may be changed only if this part of it was read first; a new one has
    // nothing to read.
    if (!booAlta && !booParteLeida_) {
      forms::MsgBox(Mensajes().strMensaje("CLS", 3, strIdioma), forms::vbInformation, "QRM");
      return;
    }
    if (!recurso_->booMEM_BAS(set, strIdioma, kConexion, booAlta, false)) return;
    // Set before Unload, so the flag already holds when the form closes.
    booAceptar = true;
    Unload();
  });
}

// Sends the controls through memory and back, so the text left behind is shown as the screen
// interface writes it. The set is discarded and nothing is stored.
void F_SOL_SUSPENSION::txt_LostFocus() {
  Ignorar([&] {
    colObjetos set;
    PAN_MEM(set);
    MEM_PAN(set);
  });
}

}  // namespace dovanic
