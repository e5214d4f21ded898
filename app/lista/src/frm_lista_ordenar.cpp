#include "relva_lista/frm_lista_ordenar.h"

#include <utility>
#include <vector>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_lista/textos_lista.h"

namespace relva {

namespace f = forms;

namespace {
int Marca(const f::ListItem& item) { return static_cast<int>(item.SmallIcon().Int(0)); }
}  // namespace

frmListaOrdenar::frmListaOrdenar() : Form("frmListaOrdenar") {
  setBorderStyle(f::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  Move(0, 0, 7575, 3735);
  ImgLst = Add<f::ImageList>("ImgLst");
  for (const char* imagen : {"marca_asc", "marca_desc", "cabecera_desc", "cabecera_asc"})
    ImgLst->Add(0, "", std::string(":/relva_lista/") + imagen + ".svg");
  fra = Add<f::Frame>("fra", 0);
  fra->Move(45, -15, 6240, 3630);
  for (int i = 0; i < 2; ++i) {
    lblOrdenar[i] = Add<f::Label>("lblOrdenar", i, fra);
    lblOrdenar[i]->Move(i == 0 ? 150 : 3390, 225, i == 0 ? 2685 : 2730, 375);
    lblOrdenar[i]->setAlignment(f::vbCenter);
    lblOrdenar[i]->setFontBold(true);
    lblOrdenar[i]->setWordWrap(true);
    lblOrdenar[i]->setForeColor(0xFFFFC0);
    lblOrdenar[i]->setBackColor(0x800000);
  }
  lvCampos = Add<f::ListView>("lvCampos", -1, fra);
  lvCampos->Move(150, 615, 2685, 2880);
  lvOrden = Add<f::ListView>("lvOrden", -1, fra);
  lvOrden->Move(3390, 615, 2730, 2880);
  const char* flechas[4] = {"mover_todos", "mover_uno", "volver_uno", "volver_todos"};
  const long tops[4] = {1245, 1650, 2055, 2460};
  for (int i = 0; i < 4; ++i) {
    cmdOrden[i] = Add<f::CommandButton>("cmdOrden", i, fra);
    cmdOrden[i]->Move(2910, tops[i], 405, 330);
    cmdOrden[i]->setFontBold(true);
    cmdOrden[i]->setPicture(std::string(":/relva_lista/") + flechas[i] + ".svg");
    cmdOrden[i]->Click = [this, i] { cmdOrden_Click(i); };
  }
  for (int i = 0; i < 2; ++i) {
    cmdOrdenar[i] = Add<f::CommandButton>("cmdOrdenar", i);
    cmdOrdenar[i]->Move(6360, i == 0 ? 120 : 555, 1155, 375);
    cmdOrdenar[i]->Click = [this, i] { cmdOrdenar_Click(i); };
  }
  cmdOrdenar[1]->setCancel(true);
  mnuOrden = Add<f::Menu>("mnuOrden", -1, nullptr);
  mnuOrden->setVisible(false);
  for (int i = 0; i < 3; ++i) {
    mnuAscDesc[i] = Add<f::Menu>("mnuAscDesc", i, mnuOrden);
    mnuAscDesc[i]->Click = [this, i] { mnuAscDesc_Click(i); };
  }
  mnuAscDesc[1]->setCaption("-");
  for (f::ListView* lv : {lvCampos, lvOrden}) {
    lv->setView(f::lvwReport);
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

void frmListaOrdenar::Form_Load() {
  Move((f::ScreenWidth() - Width()) / 2, (f::ScreenHeight() - Height()) / 2 + 150, Width(), Height());
  setCaption(strTextoLista(110 + intIdioma));
  cmdOrdenar[0]->setCaption(strTextoLista(108 + intIdioma));
  cmdOrdenar[1]->setCaption(strTextoLista(109 + intIdioma));
  lblOrdenar[0]->setCaption(strTextoLista(111 + intIdioma));
  lblOrdenar[1]->setCaption(strTextoLista(112 + intIdioma));
  mnuAscDesc[0]->setCaption(strTextoLista(114 + intIdioma));
  mnuAscDesc[2]->setCaption(strTextoLista(115 + intIdioma));

  lvCampos->ColumnHeaders.Clear();
  lvCampos->ColumnHeaders.Add(0, "", strTextoLista(113 + intIdioma), 4080);
  lvCampos->setColumnHeaderIcons(ImgLst);
  lvCampos->ColumnHeaders.setIcon(1, kCabeceraAscendente);
  lvCampos->setSortKey(0);
  lvCampos->setSortOrder(f::lvwAscending);
  lvCampos->setSorted(true);
  lvOrden->ColumnHeaders.Clear();
  lvOrden->ColumnHeaders.Add(0, "", strTextoLista(113 + intIdioma), 4080);
  lvOrden->setSorted(false);
  lvOrden->setSmallIcons(ImgLst);

  lvCampos->ListItems.Clear();
  lvOrden->ListItems.Clear();
  colCamposOrden_.Clear();
  if (colDefinicion)
    for (std::size_t i = 1; i <= colDefinicion->Count(); ++i) {
      const clsControlLista& d = **colDefinicion->Item(i);
      const std::string& etiqueta = d.strEtiqueta();
      if (!booCampoOrdenable(etiqueta)) continue;
      if (!booOrdenEstablecido && !etiqueta.empty()) lvCampos->ListItems.Add(0, "", etiqueta);
      sys::Collection<std::string> campo;
      campo.Add(etiqueta, "DESCRIPCION");
      campo.Add(d.strOrigenDato(), "CAMPO_BD");
      if (auto st = colCamposOrden_.Add(std::move(campo), etiqueta); !st)
        f::MsgBox(sys::ErrorDescription(st.Number()), f::vbInformation, "Carga de Pantalla");
    }
  if (booOrdenEstablecido && Orden) {
    for (std::size_t i = 1; i <= Orden->Count(); ++i) {
      const EntradaOrden& e = *Orden->Item(i);
      const std::string* campo = e.Item("CAMPO");
      const std::string* tipo = e.Item("TIPO_ORDEN");
      for (std::size_t k = 1; k <= colCamposOrden_.Count(); ++k) {
        const auto& c = *colCamposOrden_.Item(k);
        if (!campo || *c.Item("CAMPO_BD") != *campo) continue;
        const std::string& descripcion = *c.Item("DESCRIPCION");
        if (!descripcion.empty()) {
          int marca = tipo && *tipo == "ASC" ? kMarcaAscendente : tipo && *tipo == "DESC" ? kMarcaDescendente : 0;
          AnadirOrden(descripcion, marca);
        }
        break;
      }
    }
    for (std::size_t k = 1; k <= colCamposOrden_.Count(); ++k) {
      const std::string& descripcion = *colCamposOrden_.Item(k)->Item("DESCRIPCION");
      if (!descripcion.empty() && !lvOrden->FindItem(descripcion, true)) AnadirCampo(descripcion);
    }
  }
}

bool frmListaOrdenar::booCampoOrdenable(const std::string& etiqueta) {
  if (!CamposOrdenables) CamposOrdenables = std::make_shared<ListaTextos>();
  for (std::size_t i = 1; i <= CamposOrdenables->Count(); ++i)
    if (*CamposOrdenables->Item(i) == etiqueta) return true;
  return false;
}

bool frmListaOrdenar::booHaySeleccion(f::ListView& lista) {
  for (int i = 1; i <= lista.ListItems.Count(); ++i)
    if (lista.ListItems.Item(i)->Selected()) return true;
  return false;
}

void frmListaOrdenar::EliminarSeleccion(f::ListView& lista) {
  for (int i = 1; i <= lista.ListItems.Count(); ++i) lista.ListItems.Item(i)->setSelected(false);
}

void frmListaOrdenar::ReordenarLista(int desde, int hasta, f::ListView& lista) {
  int n = lista.ListItems.Count();
  if (desde < 1 || desde > n || hasta < 1 || hasta > n) return;
  std::vector<std::pair<std::string, f::Value>> items;
  for (int i = 1; i <= n; ++i) items.emplace_back(lista.ListItems.Item(i)->Text(), lista.ListItems.Item(i)->SmallIcon());
  auto movido = items[static_cast<std::size_t>(desde - 1)];
  items.erase(items.begin() + (desde - 1));
  items.insert(items.begin() + (hasta - 1), movido);
  lista.ListItems.Clear();
  for (auto& [texto, marca] : items) lista.ListItems.Add(0, "", texto, f::Value(), marca);
}

void frmListaOrdenar::AnadirOrden(const std::string& texto, int marca) {
  lvOrden->ListItems.Add(0, "", texto, f::Value(), marca > 0 ? f::Value(marca) : f::Value());
}

void frmListaOrdenar::AnadirCampo(const std::string& texto) { lvCampos->ListItems.Add(0, "", texto); }

void frmListaOrdenar::Emergente() { PopupMenu(*mnuOrden); }

void frmListaOrdenar::mnuAscDesc_Click(int index) {
  if (index == 0) tipoOrden_ = 1;
  else if (index == 2) tipoOrden_ = 2;
}

void frmListaOrdenar::cmdOrden_Click(int index) {
  switch (index) {
    case 0:
      if (lvCampos->ListItems.Count() > 0) {
        Emergente();
        if (tipoOrden_ == 0) break;
        for (int i = 1; i <= lvCampos->ListItems.Count(); ++i) AnadirOrden(lvCampos->ListItems.Item(i)->Text(), tipoOrden_);
        lvCampos->ListItems.Clear();
      }
      break;
    case 1:
      if (booHaySeleccion(*lvCampos)) {
        Emergente();
        if (tipoOrden_ == 0) break;
        for (int i = 1; i <= lvCampos->ListItems.Count();) {
          f::ListItem* it = lvCampos->ListItems.Item(i);
          if (!it->Selected()) {
            ++i;
            continue;
          }
          AnadirOrden(it->Text(), tipoOrden_);
          lvCampos->ListItems.Remove(i);
        }
      }
      break;
    case 2:
      for (int i = 1; i <= lvOrden->ListItems.Count();) {
        f::ListItem* it = lvOrden->ListItems.Item(i);
        if (!it->Selected()) {
          ++i;
          continue;
        }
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
  EliminarSeleccion(*lvCampos);
  EliminarSeleccion(*lvOrden);
}

void frmListaOrdenar::lvCampos_Click() {
  if (booHaySeleccion(*lvOrden)) EliminarSeleccion(*lvOrden);
}

void frmListaOrdenar::lvOrden_Click() {
  if (booHaySeleccion(*lvCampos)) EliminarSeleccion(*lvCampos);
}

void frmListaOrdenar::lvCampos_ColumnClick() {
  bool ascendente = lvCampos->SortOrder() == f::lvwAscending;
  lvCampos->setSortOrder(ascendente ? f::lvwDescending : f::lvwAscending);
  lvCampos->ColumnHeaders.setIcon(1, ascendente ? kCabeceraDescendente : kCabeceraAscendente);
}

void frmListaOrdenar::lvOrden_DblClick() {
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) {
    f::ListItem* it = lvOrden->ListItems.Item(i);
    if (!it->Selected()) continue;
    if (Marca(*it) == kMarcaAscendente) it->setSmallIcon(kMarcaDescendente);
    else if (Marca(*it) == kMarcaDescendente) it->setSmallIcon(kMarcaAscendente);
  }
}

void frmListaOrdenar::lvOrden_MouseDown(int boton) {
  if (boton != f::vbRightButton || !booHaySeleccion(*lvOrden)) return;
  Emergente();
  if (tipoOrden_ == 0) return;
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i)
    if (lvOrden->ListItems.Item(i)->Selected()) lvOrden->ListItems.Item(i)->setSmallIcon(tipoOrden_);
}

void frmListaOrdenar::lvOrden_OLEDragDrop(const std::string& texto, long x, long y) {
  if (f::ListItem* propio = lvOrden->FindItem(texto, true)) {
    if (f::ListItem* destino = lvOrden->HitTest(x, y)) ReordenarLista(propio->Index(), destino->Index(), *lvOrden);
    return;
  }
  if (f::ListItem* campo = lvCampos->FindItem(texto, true)) {
    int index = campo->Index();
    AnadirOrden(texto, kMarcaAscendente);
    lvCampos->ListItems.Remove(index);
  }
}

void frmListaOrdenar::lvCampos_OLEDragDrop(const std::string& texto) {
  if (f::ListItem* campo = lvOrden->FindItem(texto, true)) {
    int index = campo->Index();
    AnadirCampo(texto);
    lvOrden->ListItems.Remove(index);
  }
}

void frmListaOrdenar::cmdOrdenar_Click(int index) {
  if (index == 1) {
    Unload();
    return;
  }
  f::DoEvents();
  booAceptar = false;
  if (!Orden) Orden = std::make_shared<OrdenLista>();
  if (booOrdenEstablecido) Orden->Clear();
  std::string tipo;
  bool bien = true;
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) {
    f::ListItem* it = lvOrden->ListItems.Item(i);
    int marca = Marca(*it);
    if (marca == kMarcaAscendente) tipo = "ASC";
    else if (marca == kMarcaDescendente) tipo = "DESC";
    for (std::size_t k = 1; k <= colCamposOrden_.Count(); ++k) {
      const auto& c = *colCamposOrden_.Item(k);
      if (*c.Item("DESCRIPCION") == it->Text())
        bien = clsControlLista::booEstablecerOrden(*c.Item("CAMPO_BD"), *Orden, tipo) && bien;
    }
  }
  if (!bien) return;  // the box was shown; the dialog stays open
  booAceptar = true;
  Unload();
}

}  // namespace relva
