/*
 * Asks the user for a search text, a column and a way of matching. Form_Load fills the controls
 * from members that the owner shares with the form, colCampos among them, so these have to be set
 * before the form loads. Pulsar copies the choices back into the same members, raises a flag and
 * moves Estado on. The search and the closing of the window are not done here; Estado and the
 * flags only ask for them.
 */
#include "relva_lista/frm_lista_buscar.h"

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/system/vbstring.h"
#include "relva_lista/textos_lista.h"

namespace relva {

namespace f = forms;

frmListaBuscar::frmListaBuscar() : Form("frmListaBuscar"), Estado(0) {
  setBorderStyle(f::vbFixedSingle);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  Move(0, 0, 6420, 1425);
  const long tops[3] = {225, 630, 1050};
  for (int i = 0; i < 3; ++i) {
    lblBuscar[i] = Add<f::Label>("lblBuscar", i);
    lblBuscar[i]->Move(45, tops[i], 960, 225);
  }
  txtBuscar = Add<f::TextBox>("txtBuscar");
  txtBuscar->Move(1095, 180, 3585, 285);
  for (int i = 0; i < 2; ++i) {
    cboBuscar[i] = Add<f::ComboBox>("cboBuscar", i, nullptr, 2);
    cboBuscar[i]->Move(1095, i == 0 ? 585 : 1005, 2685, 315);
  }
  const long botones[3] = {165, 585, 1005};
  for (int i = 0; i < 3; ++i) {
    cmdBuscar[i] = Add<f::CommandButton>("cmdBuscar", i);
    cmdBuscar[i]->Move(4755, botones[i], 1530, 315);
    cmdBuscar[i]->Click = [this, i] { Pulsar(i); };
  }
  cmdBuscar[0]->setDefault(true);
  txtBuscar->GotFocus = [this] {
    txtBuscar->setSelStart(0);
    txtBuscar->setSelLength(static_cast<int>(sys::Len(txtBuscar->Text())));
  };
  txtBuscar->Change = [this] { ActualizarBotones(); };
}

void frmListaBuscar::Form_Load() {
  Estado = kBuscarCargando;
  Move((f::ScreenWidth() - Width()) / 2, (f::ScreenHeight() - Height()) / 2 + 150, Width(), Height());
  setCaption(strTextoLista(105 + intIdioma));
  lblBuscar[0]->setCaption(strTextoLista(105 + intIdioma));
  lblBuscar[1]->setCaption(strTextoLista(106 + intIdioma));
  lblBuscar[2]->setCaption(strTextoLista(107 + intIdioma));
  cmdBuscar[0]->setCaption(strTextoLista(102 + intIdioma));
  cmdBuscar[1]->setCaption(strTextoLista(103 + intIdioma));
  cmdBuscar[2]->setCaption(strTextoLista(104 + intIdioma));
  if (!sys::Trim(strTextoBusqueda).empty()) txtBuscar->setText(strTextoBusqueda);
  // The columns that have a label and a defined width.
  cboBuscar[0]->Clear();
  // Maps each combo row to the 0-based position of its column, because columns without a label or
  // a width are left out. With four columns and the second hidden it holds 0, 2, 3, so an
  // intIndexCampo of 2 selects row 1.
  std::vector<int> posiciones;
  if (colCampos)
    for (std::size_t i = 1; i <= colCampos->Count(); ++i) {
      const clsControlLista& d = **colCampos->Item(i);
      if (!sys::Trim(d.strEtiqueta()).empty() && d.lngAncho() > 0) {
        cboBuscar[0]->AddItem(d.strEtiqueta());
        posiciones.push_back(static_cast<int>(i - 1));
      }
    }
  int elegido = 0;
  for (std::size_t k = 0; k < posiciones.size(); ++k)
    if (posiciones[k] == intIndexCampo) elegido = static_cast<int>(k);
  if (!posiciones.empty()) cboBuscar[0]->setListIndex(elegido);
  cboBuscar[1]->Clear();
  // The order of these three texts gives intIndexCoincidir its meaning, since Pulsar stores the
  // bare row index.
  for (int t : {118, 116, 117}) cboBuscar[1]->AddItem(strTextoLista(t + intIdioma));
  cboBuscar[1]->setListIndex(intIndexCoincidir >= 0 && intIndexCoincidir <= 2 ? intIndexCoincidir : 0);
  // Whether a search can start also depends on the column combo, which is complete only at this
  // point.
  ActualizarBotones();
  Estado = kBuscarEsperando;
}

void frmListaBuscar::ActualizarBotones() {
  // Nothing to seek, or no column to seek in: no search can start.
  bool hay = !sys::Trim(txtBuscar->Text()).empty() && cboBuscar[0]->ListCount() > 0;
  cmdBuscar[0]->setEnabled(hay);
  cmdBuscar[1]->setEnabled(hay);
}

void frmListaBuscar::Form_Activate() { txtBuscar->SetFocus(); }

void frmListaBuscar::Form_Deactivate() {
  // The dialog keeps the focus until it is closed.
  if (Estado != kBuscarCerrar && Visible())
    if (QWidget* w = Widget()) w->activateWindow();
}

// Goes back from a label to its 0-based column position; the first match wins and an unknown label
// gives 0.
int frmListaBuscar::intIndiceCampo(const std::string& etiqueta) const {
  if (colCampos)
    for (std::size_t i = 1; i <= colCampos->Count(); ++i)
      if ((*colCampos->Item(i))->strEtiqueta() == etiqueta) return static_cast<int>(i - 1);
  return 0;
}

void frmListaBuscar::Pulsar(int index) {
  // Button 2 leaves the stored text, column and match as the last search set them.
  if (index == 2) {
    Estado = kBuscarCerrar;
    return;
  }
  strTextoBusqueda = txtBuscar->Text();
  intIndexCampo = intIndiceCampo(cboBuscar[0]->Text());
  intIndexCoincidir = cboBuscar[1]->ListIndex();
  if (index == 0) booBuscar = true;
  else booBuscarSig = true;
  Estado = index == 0 ? kBuscarPrimero : kBuscarSiguiente;
}

}  // namespace relva
