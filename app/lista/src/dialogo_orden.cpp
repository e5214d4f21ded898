/*
 * Builds and runs a dialog of two lists in which the user chooses the fields to sort by and their
 * directions. Fields pass between lvCampos, those on offer, and lvOrden, those chosen, by arrow
 * button or dragging; an item's text is its only link to colCampos_, and its icon the only record
 * of its direction. PrepararListas comes first, then CargarCampos, then CargarOrden if an order
 * already exists. Aceptar hands the chosen fields from top to bottom to a callback. Loading and
 * accepting report failures in a box, while most gestures drop them.
 */
#include "relva_lista/dialogo_orden.h"

#include <exception>
#include <stdexcept>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/errors.h"

namespace relva {

namespace f = forms;

namespace {

// Gives the position of the item's icon, to be compared with the kMarca constants. Changing the
// icon is therefore all it takes to change an item's direction.
int Marca(const f::ListItem& item) { return static_cast<int>(item.SmallIcon().Int(0)); }

// The handlers of the user's gestures ignore their failures.
template <class F>
void Ignorar(F&& paso) {
  // A failure ends the step where it stands: what was already moved stays moved. Exceptions not
  // derived from std::exception still get through.
  try {
    paso();
  } catch (const std::exception&) {
  }
}

}  // namespace

// Runs one step, shows its error in a box and tells whether it went well. The caller carries on
// after a failure, so the size of each step decides how much one error stops.
bool DialogoOrden::Operacion(const char* titulo, const std::function<void()>& paso) {
  try {
    paso();
    return true;
  } catch (const std::exception& e) {
    f::MsgBox(e.what(), f::vbInformation, titulo);
    return false;
  }
}

// `diseno` carries what varies between dialogs of this kind: border, width, bold arrows, and the
// names of the labels and buttons. The rest of the layout is fixed here.
DialogoOrden::DialogoOrden(const std::string& nombre, const Diseno& diseno) : Form(nombre) {
  setBorderStyle(diseno.estiloBorde);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  Move(0, 0, diseno.ancho, 3735);
  ImgLst = Add<f::ImageList>("ImgLst");
  // The order of the images matters, because icons are chosen by position: a tipoOrden_ of 1 or 2
  // used as a mark picks one of the first two.
  for (const char* imagen : {"marca_asc", "marca_desc", "cabecera_desc", "cabecera_asc"})
    ImgLst->Add(0, "", std::string(":/relva_lista/") + imagen + ".svg");
  marco_ = Add<f::Frame>("fra", 0);
  marco_->Move(45, -15, 6240, 3630);
  for (int i = 0; i < 2; ++i) {
    etiquetas_[i] = Add<f::Label>(diseno.etiquetas, i, marco_);
    etiquetas_[i]->Move(i == 0 ? 150 : 3390, 225, i == 0 ? 2685 : 2730, 375);
    etiquetas_[i]->setAlignment(f::vbCenter);
    etiquetas_[i]->setFontBold(true);
    etiquetas_[i]->setWordWrap(true);
    etiquetas_[i]->setForeColor(0xFFFFC0);
    etiquetas_[i]->setBackColor(0x800000);
  }
  lvCampos = Add<f::ListView>("lvCampos", -1, marco_);
  lvCampos->Move(150, 615, 2685, 2880);
  lvOrden = Add<f::ListView>("lvOrden", -1, marco_);
  lvOrden->Move(3390, 615, 2730, 2880);
  // The arrows stand in the order that cmdOrden_Click switches on: 0 and 1 move all or the
  // selected fields into the order, 2 and 3 take the selected or all of them back.
  const char* flechas[4] = {"mover_todos", "mover_uno", "volver_uno", "volver_todos"};
  const long tops[4] = {1245, 1650, 2055, 2460};
  for (int i = 0; i < 4; ++i) {
    cmdOrden[i] = Add<f::CommandButton>("cmdOrden", i, marco_);
    cmdOrden[i]->Move(2910, tops[i], 405, 330);
    if (diseno.flechasNegrita) cmdOrden[i]->setFontBold(true);
    cmdOrden[i]->setPicture(std::string(":/relva_lista/") + flechas[i] + ".svg");
    cmdOrden[i]->Click = [this, i] { cmdOrden_Click(i); };
  }
  for (int i = 0; i < 2; ++i) {
    // No Click is attached to these two: Aceptar needs an order and a callback that only its
    // caller can supply.
    botones_[i] = Add<f::CommandButton>(diseno.botones, i);
    botones_[i]->Move(6360, i == 0 ? 120 : 555, 1155, 375);
  }
  botones_[1]->setCancel(true);
  // The menu stays hidden because it is only ever opened as a popup. Its item 1 is a separator, so
  // the choices are items 0 and 2.
  mnuOrden = Add<f::Menu>("mnuOrden", -1, nullptr);
  mnuOrden->setVisible(false);
  for (int i = 0; i < 3; ++i) {
    mnuAscDesc[i] = Add<f::Menu>("mnuAscDesc", i, mnuOrden);
    mnuAscDesc[i]->Click = [this, i] { mnuAscDesc_Click(i); };
  }
  mnuAscDesc[1]->setCaption("-");
  for (f::ListView* lv : {lvCampos, lvOrden}) {
    lv->setView(f::lvwReport);
    if (diseno.bordeListas) lv->setBorderStyle(f::ccFixedSingle);
    lv->setMultiSelect(true);
    lv->setFullRowSelect(true);
    lv->setOLEDragMode(1);
    lv->setOLEDropMode(1);
  }
  lvCampos->Click = [this] { lvCampos_Click(); };
  lvOrden->Click = [this] { lvOrden_Click(); };
  lvCampos->ColumnClick = [this](int) { lvCampos_ColumnClick(); };
  lvOrden->DblClick = [this] { lvOrden_DblClick(); };
  lvOrden->MouseDown = [this](int boton, int, long, long) { lvOrden_MouseDown(boton); };
  lvCampos->OLEDragDrop = [this](const std::string& t, long, long) { lvCampos_OLEDragDrop(t); };
  lvOrden->OLEDragDrop = [this](const std::string& t, long x, long y) { lvOrden_OLEDragDrop(t, x, y); };
}

// ---------------------------------------------------------------- load

void DialogoOrden::PrepararListas(const std::string& cabecera) {
  const char* titulo = "Carga de Pantalla";
  Operacion(titulo, [&] {
    lvCampos->ColumnHeaders.Clear();
    lvCampos->ColumnHeaders.Add(0, "", cabecera, 4080);
    lvOrden->ColumnHeaders.Clear();
    lvOrden->ColumnHeaders.Add(0, "", cabecera, 4080);
  });
  // A step of its own, so that the icons and sorting are still set when the headers fail.
  Operacion(titulo, [&] {
    lvCampos->setColumnHeaderIcons(ImgLst);
    lvCampos->ColumnHeaders.setIcon(1, kCabeceraAscendente);
    lvCampos->setSortKey(0);
    lvCampos->setSortOrder(f::lvwAscending);
    // The available fields are kept sorted, so one that returns from the order falls into its
    // alphabetical place. lvOrden must stay unsorted, as the sequence of its items is the result.
    lvCampos->setSorted(true);
    lvOrden->setSmallIcons(ImgLst);
    lvOrden->setSorted(false);
  });
}

// Each pair holds the description shown to the user and the database field behind it. The lists
// and colCampos_ are emptied first, so the method can be called again.
void DialogoOrden::CargarCampos(const std::vector<std::pair<std::string, std::string>>& campos) {
  lvCampos->ListItems.Clear();
  lvOrden->ListItems.Clear();
  colCampos_.Clear();
  // One step per field: a field that fails shows its box and the following ones still load.
  for (const auto& par : campos)
    Operacion("Carga de Pantalla", [&] {
      const std::string& descripcion = par.first;
      const std::string& campoBd = par.second;
      // With an order already set, nothing is listed here; CargarOrden later offers the fields
      // that the order leaves over. booOrdenEstablecido must therefore have its value before this
      // call.
      if (!booOrdenEstablecido && !descripcion.empty()) AnadirCampo(descripcion);
      sys::Collection<std::string> campo;
      campo.Add(descripcion, "DESCRIPCION");
      campo.Add(campoBd, "CAMPO_BD");
      // Two fields of one description: the first stands for both.
      if (auto st = colCampos_.Add(std::move(campo), descripcion); !st)
        throw std::runtime_error(sys::ErrorDescription(st.Number()));
    });
}

void DialogoOrden::CargarOrden(
    const Orden& orden, const std::function<bool(const std::string& campo, const std::string& campoBd)>& mismoCampo) {
  // Needs colCampos_ filled, since the order names database fields and the list shows their
  // descriptions. An entry that matches no known field is left out without a message.
  Operacion("Carga de Pantalla", [&] {
    for (const auto& e : orden) {
      const std::string* campo = e.Item("CAMPO");
      // A direction other than ASC or DESC, or none at all, gives mark 0 and so an item without an
      // icon, which on accepting takes the direction of the item above it.
      const std::string* tipo = e.Item("TIPO_ORDEN");
      for (const auto& c : colCampos_) {
        if (!campo || !mismoCampo(*campo, *c.Item("CAMPO_BD"))) continue;
        const std::string& descripcion = *c.Item("DESCRIPCION");
        if (!descripcion.empty())
          AnadirOrden(descripcion, tipo && *tipo == "ASC"    ? kMarcaAscendente
                                   : tipo && *tipo == "DESC" ? kMarcaDescendente
                                                             : 0);
        // The first field that matches wins, so an entry of the order adds at most one item.
        break;
      }
    }
    EliminarSeleccion(*lvOrden);
    // A field whose description begins an item of the order is not offered either.
    for (const auto& c : colCampos_) {
      const std::string& descripcion = *c.Item("DESCRIPCION");
      if (!descripcion.empty() && !lvOrden->FindItem(descripcion, true)) AnadirCampo(descripcion);
    }
    EliminarSeleccion(*lvCampos);
  });
}

// ---------------------------------------------------------------- the lists

bool DialogoOrden::booHaySeleccion(f::ListView& lista) {
  bool hay = false;
  Operacion("Hay Seleccion", [&] {
    // Items count from one, and the search stops at the first selected one. If it fails, the box
    // is shown and the answer stays false.
    for (int i = 1; i <= lista.ListItems.Count() && !hay; ++i) hay = lista.ListItems.Item(i)->Selected();
  });
  return hay;
}

void DialogoOrden::EliminarSeleccion(f::ListView& lista) {
  Operacion("Eliminar Seleccion", [&] {
    for (int i = 1; i <= lista.ListItems.Count(); ++i) lista.ListItems.Item(i)->setSelected(false);
  });
}

// Moves an item by copying texts and icons out, clearing the list and filling it again. Item
// pointers obtained earlier are no longer valid afterwards, and the selection is lost.
void DialogoOrden::ReordenarLista(int desde, int hasta, f::ListView& lista) {
  Operacion("Reordenar Lista", [&] {
    const int n = lista.ListItems.Count();
    // Positions count from one, and any outside the list leaves it untouched.
    if (desde < 1 || desde > n || hasta < 1 || hasta > n) return;
    std::vector<std::pair<std::string, f::Value>> items;
    for (int i = 1; i <= n; ++i) items.emplace_back(lista.ListItems.Item(i)->Text(), lista.ListItems.Item(i)->SmallIcon());
    // `hasta` is the place the item ends up in, whichever way it moves. In A B C D, 1 to 3 erases
    // A and inserts it at index 2, giving B C A D; 4 to 2 gives A D B C. The insertion stays in
    // range for the last place too, being then the end of the shortened vector.
    auto movido = items[static_cast<std::size_t>(desde - 1)];
    items.erase(items.begin() + (desde - 1));
    items.insert(items.begin() + (hasta - 1), movido);
    lista.ListItems.Clear();
    for (auto& [texto, marca] : items) lista.ListItems.Add(0, "", texto, f::Value(), marca);
  });
}

// A mark of 0 adds the item without an icon; any positive one becomes its icon.
void DialogoOrden::AnadirOrden(const std::string& texto, int marca) {
  lvOrden->ListItems.Add(0, "", texto, f::Value(), marca > 0 ? f::Value(marca) : f::Value());
}

void DialogoOrden::AnadirCampo(const std::string& texto) { lvCampos->ListItems.Add(0, "", texto); }

// Callers read tipoOrden_ straight after this, so they rely on PopupMenu returning only once the
// chosen item's Click has run.
void DialogoOrden::Emergente() { PopupMenu(*mnuOrden); }

// The values stored are used directly as marks, both when items are added and when their icons
// change. The separator, index 1, changes nothing.
void DialogoOrden::mnuAscDesc_Click(int index) {
  if (index == 0) tipoOrden_ = 1;
  else if (index == 2) tipoOrden_ = 2;
}

void DialogoOrden::cmdOrden_Click(int index) {
  Ignorar([&] {
    switch (index) {
      case 0:
        // The menu is not opened when there is nothing to move. Case 1 applies the same rule to
        // the selection.
        if (lvCampos->ListItems.Count() == 0) break;
        Emergente();
        // A tipoOrden_ of 0 means that no direction has been chosen yet, and the fields stay where
        // they are.
        if (tipoOrden_ == 0) break;
        // The fields enter the order as lvCampos shows them, so the direction of its header sort
        // decides which comes first.
        for (int i = 1; i <= lvCampos->ListItems.Count(); ++i) AnadirOrden(lvCampos->ListItems.Item(i)->Text(), tipoOrden_);
        lvCampos->ListItems.Clear();
        break;
      case 1:
        if (!booHaySeleccion(*lvCampos)) break;
        Emergente();
        if (tipoOrden_ == 0) break;
        // `i` advances only past items that stay, because removing one brings the next into its
        // place. With items 2 and 3 selected, removing 2 leaves the old 3 at position 2, where the
        // next turn tests it. The text is read before Remove, after which `it` must not be used.
        for (int i = 1; i <= lvCampos->ListItems.Count();) {
          f::ListItem* it = lvCampos->ListItems.Item(i);
          if (!it->Selected()) {
            ++i;
            continue;
          }
          AnadirOrden(it->Text(), tipoOrden_);
          lvCampos->ListItems.Remove(i);
        }
        break;
      case 2:
        for (int i = 1; i <= lvOrden->ListItems.Count();) {
          f::ListItem* it = lvOrden->ListItems.Item(i);
          if (!it->Selected()) {
            ++i;
            continue;
          }
          // The direction is lost on the way back, since lvCampos keeps only the text.
          AnadirCampo(it->Text());
          lvOrden->ListItems.Remove(i);
        }
        break;
      case 3:
        for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) AnadirCampo(lvOrden->ListItems.Item(i)->Text());
        lvOrden->ListItems.Clear();
        break;
      default:
        break;
    }
  });
  // Whatever the move did, nothing stays selected.
  EliminarSeleccion(*lvCampos);
  EliminarSeleccion(*lvOrden);
}

// Together with lvOrden_Click this keeps the selection in one list at a time: a click in either
// list clears the other.
void DialogoOrden::lvCampos_Click() {
  if (booHaySeleccion(*lvOrden)) EliminarSeleccion(*lvOrden);
}

void DialogoOrden::lvOrden_Click() {
  if (booHaySeleccion(*lvCampos)) EliminarSeleccion(*lvCampos);
}

void DialogoOrden::lvCampos_ColumnClick() {
  Ignorar([&] {
    // The direction is read once, before it changes, so that the sort and the header's icon turn
    // round together.
    const bool ascendente = lvCampos->SortOrder() == f::lvwAscending;
    lvCampos->setSortOrder(ascendente ? f::lvwDescending : f::lvwAscending);
    lvCampos->ColumnHeaders.setIcon(1, ascendente ? kCabeceraDescendente : kCabeceraAscendente);
  });
}

void DialogoOrden::lvOrden_DblClick() {
  Ignorar([&] {
    for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) {
      f::ListItem* it = lvOrden->ListItems.Item(i);
      if (!it->Selected()) continue;
      // Needs the `else`: with two separate tests an ascending item would turn descending and at
      // once ascending again. Items without a mark stay without one.
      if (Marca(*it) == kMarcaAscendente) it->setSmallIcon(kMarcaDescendente);
      else if (Marca(*it) == kMarcaDescendente) it->setSmallIcon(kMarcaAscendente);
    }
  });
}

void DialogoOrden::lvOrden_MouseDown(int boton) {
  Ignorar([&] {
    // The menu opens only for the right button and with something selected; its choice then
    // replaces the mark of each selected item, whatever it was.
    if (boton != f::vbRightButton || !booHaySeleccion(*lvOrden)) return;
    Emergente();
    if (tipoOrden_ == 0) return;
    for (int i = 1; i <= lvOrden->ListItems.Count(); ++i)
      if (lvOrden->ListItems.Item(i)->Selected()) lvOrden->ListItems.Item(i)->setSmallIcon(tipoOrden_);
  });
}

void DialogoOrden::lvOrden_OLEDragDrop(const std::string& texto, long x, long y) {
  Ignorar([&] {
    // A field of the order moves within it onto the item under the drop point; one of the
    // available fields joins the order ascending, wherever it is dropped.
    if (f::ListItem* propio = lvOrden->FindItem(texto, true)) {
      // With no item under the drop point the field keeps its place. Otherwise it takes the
      // position of the item it was dropped on.
      if (f::ListItem* destino = lvOrden->HitTest(x, y)) ReordenarLista(propio->Index(), destino->Index(), *lvOrden);
      return;
    }
    if (f::ListItem* campo = lvCampos->FindItem(texto, true)) {
      // `campo` is not used after its removal; the new item is made from the dragged text, which
      // does not depend on it.
      lvCampos->ListItems.Remove(campo->Index());
      AnadirOrden(texto, kMarcaAscendente);
    }
  });
}

void DialogoOrden::lvCampos_OLEDragDrop(const std::string& texto) {
  Ignorar([&] {
    // A text that is not in the order, such as a field of lvCampos dropped on its own list,
    // changes nothing.
    if (f::ListItem* campo = lvOrden->FindItem(texto, true)) {
      const int index = campo->Index();
      AnadirCampo(texto);
      lvOrden->ListItems.Remove(index);
    }
  });
}

// ---------------------------------------------------------------- the buttons

void DialogoOrden::Aceptar(
    Orden& orden, const std::function<bool(const std::string& campoBd, const std::string& direccion)>& agregar) {
  f::DoEvents();
  booAceptar = false;
  // An order that existed before is emptied first, so that it ends up holding the list's items and
  // not both.
  bool bien = Operacion("Acción", [&] {
    if (booOrdenEstablecido) orden.Clear();
  });
  // Lives outside the loop so that a direction carries over to the items below: marks ascending,
  // none, descending give ASC, ASC, DESC. A first item without a mark passes an empty direction.
  std::string direccion;
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) {
    bool hecho = true;  // `agregar` shows its own box when it refuses
    // Operacion stands first in the condition so that it runs for every item, even after a
    // failure. If the second of three fails, the third is still passed to `agregar`, and `bien`
    // stays false to the end.
    bien = Operacion("Acción", [&] {
             f::ListItem* it = lvOrden->ListItems.Item(i);
             // An item without a mark takes the direction of the one above it.
             const int marca = Marca(*it);
             if (marca == kMarcaAscendente) direccion = "ASC";
             else if (marca == kMarcaDescendente) direccion = "DESC";
             for (const auto& c : colCampos_)
               if (*c.Item("DESCRIPCION") == it->Text()) hecho = agregar(*c.Item("CAMPO_BD"), direccion) && hecho;
           }) &&
           hecho && bien;
  }
  if (!bien) return;  // the box was shown; the dialog stays open
  // Set before the dialog unloads, because whoever showed it reads booAceptar as soon as Show
  // returns.
  booAceptar = true;
  Unload();
}

// Leaves without touching any order; a false booAceptar tells the caller to keep what it had.
void DialogoOrden::Cancelar() {
  f::DoEvents();
  booAceptar = false;
  Unload();
}

}  // namespace relva
