/*
 * Lets the user choose which fields order a list, moving them between the available fields and the
 * ordering fields. The caller sets objGesPresentacion and calls Show; loading the window runs
 * Impl::Cargar, which fills both lists from colCampos and colOrden. The buttons go through
 * Impl::Mover, which changes colOrden directly and then rebuilds both lists, so there is no cancel
 * that puts the old order back. Afterwards booDatosModificados tells the caller whether to reload.
 */
#include "kelt_filing/f_orden.h"

#include <exception>
#include <vector>

#include "kelt_filing/cls_campo_consulta.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace kelt_filing {

namespace rf = relva::forms;

namespace {

class FrmOrden : public rf::Form {
 public:
  FrmOrden() : Form("F_ORDEN") {
    setCaption("Definición de la ordenación de la lista _");
    setTag("M_FORM_ORDEN");
    setBorderStyle(rf::vbSizableToolWindow);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(rf::vbStartUpScreen);
    Move(0, 0, 5490, 4485);
    Fra = Add<rf::Frame>("Fra");
    Fra->Move(30, 30, 5385, 3885);
    const char* titulos[] = {"Campos Diponibles _", "Campos por los que se ordenará la lista _"};
    const char* tags[] = {"M_LISTA_DISP", "M_LISTA_ORDEN"};
    // Index 0 is the left side, with the available fields, and index 1 the right side, with the
    // ordering fields. Mover relies on this.
    for (int i = 0; i < 2; ++i) {
      lbl[i] = Add<rf::Label>("lbl", i, Fra);
      lbl[i]->Move(i == 0 ? 150 : 3090, 210, 2145, 435);
      lbl[i]->setCaption(titulos[i]);
      lbl[i]->setTag(tags[i]);
      lbl[i]->setAlignment(rf::vbCenter);
      lbl[i]->setWordWrap(true);
      lbl[i]->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
      lbl[i]->setBackColor(0x00C0FFFF);
      lst[i] = Add<rf::ListBox>("lst", i, Fra);
      lst[i]->Move(i == 0 ? 180 : 3120, 720, 2085, 2985);
    }
    // The position of each arrow is the number that Mover receives: 0 and 1 add one or all, 2 and
    // 3 remove one or all.
    const char* flechas[] = {">", ">>", "<", "<<"};
    for (int i = 0; i < 4; ++i) {
      cmd[i] = Add<rf::CommandButton>("cmd", i, Fra);
      cmd[i]->Move(2490, 1200 + 450 * i, 435, 405);
      cmd[i]->setCaption(flechas[i]);
    }
    cmdSalir = Add<rf::CommandButton>("cmdSalir");
    cmdSalir->Move(4170, 3990, 1245, 435);
    cmdSalir->setCaption("&Salir _");
    cmdSalir->setTag("M_SALIR");
    cmdSalir->setCancel(true);
    cmdSalir->Click = [this] { Unload(); };
  }

  void Form_Load() override {
    if (alCargar) alCargar();
  }

  // Filled in by Impl, so the window itself knows nothing of the manager.
  std::function<void()> alCargar;
  rf::Frame* Fra;
  rf::Label* lbl[2] = {};
  rf::ListBox* lst[2] = {};
  rf::CommandButton* cmd[4] = {};
  rf::CommandButton* cmdSalir;
};

}  // namespace

struct F_ORDEN::Impl {
  // The manager is reached through self at each use, so it may be set after construction as long
  // as it is there before the window loads.
  F_ORDEN& self;
  FrmOrden frm;
  explicit Impl(F_ORDEN& o) : self(o) {
    frm.alCargar = [this] { Cargar(); };
    for (int i = 0; i < 4; ++i) frm.cmd[i]->Click = [this, i] { Mover(i); };
  }

  void Cargar() {
    clsGesPresentacion* m = self.objGesPresentacion;
    try {
      if (m) m->objGestorMensajes().CargarMensajes(frm, "M_FORM_ORDEN");
    } catch (const std::exception& e) {
      // A failure to load the captions is shown, but the lists are still filled.
      rf::MsgBox(e.what(), rf::vbInformation, "Form Load");
    }
    CargarCamposDisponibles();
    CargarCamposOrden();
    // Cleared last, so that it reflects changes made in this showing of the window.
    self.booDatosModificados = false;
  }

  void CargarCamposDisponibles() {
    rf::ListBox& l = *frm.lst[0];
    l.Clear();
    clsGesPresentacion* m = self.objGesPresentacion;
    if (!m) return;
    long n = 0;
    for (const auto& c : m->colCampos) {
      // Counts every field, the skipped ones too, because the number stored with a row must be the
      // field's place in colCampos. With A, B and C, where B cannot be ordered by, C is the second
      // row but carries 3.
      ++n;
      if (!c->booOrdenable) continue;
      bool enOrden = false;
      for (const auto& o : m->colOrden)
        if (o->strNombre == c->strNombre) enOrden = true;
      if (enOrden) continue;
      l.AddItem(c->strDescripcion);
      l.setItemData(l.NewIndex(), n);
    }
  }

  void CargarCamposOrden() {
    rf::ListBox& l = *frm.lst[1];
    l.Clear();
    clsGesPresentacion* m = self.objGesPresentacion;
    if (!m) return;
    long n = 0;
    for (const auto& c : m->colOrden) {
      l.AddItem(c->strDescripcion);
      // Here the number is the place in colOrden, starting at 1, and it is what Mover uses to
      // remove the entry.
      l.setItemData(l.NewIndex(), ++n);
    }
  }

  void Mover(int indice) {
    clsGesPresentacion* m = self.objGesPresentacion;
    if (!m) return;
    rf::ListBox& origen = *frm.lst[indice < 2 ? 0 : 1];
    std::vector<long> numeros;
    // The numbers are collected before anything changes: all rows for the double arrows, otherwise
    // the selected one, if there is one.
    if (indice == 1 || indice == 3) {
      for (int i = 0; i < origen.ListCount(); ++i) numeros.push_back(origen.ItemData(i));
    } else if (origen.ListIndex() >= 0) {
      numeros.push_back(origen.ItemData(origen.ListIndex()));
    }
    if (indice < 2) {
      for (long n : numeros)
        if (const auto* c = m->colCampos.Item(n)) m->colOrden.Add(*c, (*c)->strNombre);
    } else {
      // By position, last first, so that the earlier positions stay valid.
      for (auto it = numeros.rbegin(); it != numeros.rend(); ++it) m->colOrden.Remove(*it);
    }
    // Nothing to move leaves the flag as it was, so the caller does not reload for nothing.
    if (numeros.empty()) return;
    self.booDatosModificados = true;
    // Both lists are rebuilt: a removal shifts the places stored in the right one, and the field
    // becomes available again in the left one.
    CargarCamposDisponibles();
    CargarCamposOrden();
  }
};

F_ORDEN::F_ORDEN() : d_(std::make_unique<Impl>(*this)) {}
F_ORDEN::~F_ORDEN() = default;

void F_ORDEN::Load() { d_->frm.Load(); }
void F_ORDEN::Show() { d_->frm.Show(rf::vbModal); }
relva::forms::Form* F_ORDEN::Formulario() const { return &d_->frm; }

}  // namespace kelt_filing
