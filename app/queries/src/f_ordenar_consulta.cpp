#include "relva_queries/f_ordenar_consulta.h"

#include <utility>
#include <vector>

#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"

namespace relva {

namespace f = forms;
using f::MsgBox;

namespace {

int Imagen(const f::ListItem& item) { return static_cast<int>(item.SmallIcon().Int(0)); }

// A failure of one of the dialog's own operations, shown in a box titled with it.
template <class F>
bool Operacion(const char* titulo, F&& paso) {
  try {
    paso();
    return true;
  } catch (const std::exception& e) {
    MsgBox(e.what(), f::vbInformation, titulo);
    return false;
  }
}

}  // namespace

F_ORDENAR_CONSULTA::F_ORDENAR_CONSULTA() : Form("F_ORDENAR_CONSULTA") {
  setBorderStyle(f::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(f::vbStartUpScreen);
  setCaption("Ordenar por ..._");
  Move(0, 0, 7635, 3735);
  ImgLst = Add<f::ImageList>("ImgLst");
  for (const char* imagen : {"marca_asc", "marca_desc", "cabecera_desc", "cabecera_asc"})
    ImgLst->Add(0, "", std::string(":/relva_lista/") + imagen + ".svg");
  fra[0] = Add<f::Frame>("fra", 0);
  fra[0]->Move(45, -15, 6240, 3630);
  const char* cabeceras[2] = {"Campos disponibles_", "Campos por los que se ordenará la lista_"};
  for (int i = 0; i < 2; ++i) {
    lbl[i] = Add<f::Label>("lbl", i, fra[0]);
    lbl[i]->Move(i == 0 ? 150 : 3390, 225, i == 0 ? 2685 : 2730, 375);
    lbl[i]->setAlignment(f::vbCenter);
    lbl[i]->setFontBold(true);
    lbl[i]->setWordWrap(true);
    lbl[i]->setForeColor(0xFFFFC0);
    lbl[i]->setBackColor(0x800000);
    lbl[i]->setCaption(cabeceras[i]);
  }
  lvCampos = Add<f::ListView>("lvCampos", -1, fra[0]);
  lvCampos->Move(150, 615, 2685, 2880);
  lvOrden = Add<f::ListView>("lvOrden", -1, fra[0]);
  lvOrden->Move(3390, 615, 2730, 2880);
  const char* flechas[4] = {"mover_todos", "mover_uno", "volver_uno", "volver_todos"};
  const long tops[4] = {1245, 1650, 2055, 2460};
  for (int i = 0; i < 4; ++i) {
    cmdOrden[i] = Add<f::CommandButton>("cmdOrden", i, fra[0]);
    cmdOrden[i]->Move(2910, tops[i], 405, 330);
    cmdOrden[i]->setPicture(std::string(":/relva_lista/") + flechas[i] + ".svg");
    cmdOrden[i]->Click = [this, i] { cmdOrden_Click(i); };
  }
  const char* botones[2] = {"&Aceptar_", "&Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = Add<f::CommandButton>("cmd", i);
    cmd[i]->Move(6360, i == 0 ? 120 : 555, 1155, 375);
    cmd[i]->setCaption(botones[i]);
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  cmd[1]->setCancel(true);
  mnuOrden = Add<f::Menu>("mnuOrden", -1, nullptr);
  mnuOrden->setVisible(false);
  const char* direcciones[3] = {"Ascendente", "-", "Descendente"};
  for (int i = 0; i < 3; ++i) {
    mnuAscDesc[i] = Add<f::Menu>("mnuAscDesc", i, mnuOrden);
    mnuAscDesc[i]->setCaption(direcciones[i]);
    mnuAscDesc[i]->Click = [this, i] { mnuAscDesc_Click(i); };
  }
  for (f::ListView* lv : {lvCampos, lvOrden}) {
    lv->setView(f::lvwReport);
    lv->setBorderStyle(f::ccFixedSingle);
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

void F_ORDENAR_CONSULTA::Form_Load() {
  const char* titulo = "Carga de Pantalla";
  Operacion(titulo, [&] {
    auto* pantallas = Globales().objGestorPantallas.get();
    if (!pantallas) throw std::runtime_error("No está cargado el gestor de pantallas.");
    if (auto* d = pantallas->Definicion(strNombre)) d->booInicializarPantalla(*this, strIdioma, false);
  });
  Operacion(titulo, [&] {
    if (strIdioma == "C") {
      mnuAscDesc[0]->setCaption("Ascendente ");
      mnuAscDesc[2]->setCaption("Descendente");
    } else if (strIdioma == "E") {
      mnuAscDesc[0]->setCaption("Behetik gora");
      mnuAscDesc[2]->setCaption("Goitik behera");
    }
  });
  const std::string columna = strIdioma == "C" ? "Nombre" : "Izena";
  Operacion(titulo, [&] {
    lvCampos->ColumnHeaders.Clear();
    lvCampos->ColumnHeaders.Add(0, "", columna, 4080);
    lvOrden->ColumnHeaders.Clear();
    lvOrden->ColumnHeaders.Add(0, "", columna, 4080);
  });
  Operacion(titulo, [&] {
    lvCampos->setColumnHeaderIcons(ImgLst);
    lvCampos->ColumnHeaders.setIcon(1, kImagenCabeceraAscendente);
    lvCampos->setSortKey(0);
    lvCampos->setSortOrder(f::lvwAscending);
    lvCampos->setSorted(true);
    lvOrden->setSmallIcons(ImgLst);
    lvOrden->setSorted(false);
  });
  lvCampos->ListItems.Clear();
  lvOrden->ListItems.Clear();
  colCamposPorDescripcion_.Clear();
  for (const Fila& campo : CamposOrdenables) {
    Operacion(titulo, [&] {
      const std::string* d = campo.Item("DESCRIPCION");
      const std::string descripcion = d ? *d : std::string();
      if (!booOrdenEstablecido && !descripcion.empty()) AnadirCampo(descripcion);
      Fila entrada;
      entrada.Add(descripcion, "DESCRIPCION");
      entrada.Add(strObtenerCampo(descripcion), "CAMPO_BD");
      if (auto st = colCamposPorDescripcion_.Add(std::move(entrada), descripcion); !st)
        throw std::runtime_error(sys::ErrorDescription(st.Number()));
    });
  }
  if (!booOrdenEstablecido) return;
  Operacion(titulo, [&] {
    for (const ElementoOrden& e : Orden) {
      const std::string* campo = e.Item("CAMPO");
      const std::string* tipo = e.Item("TIPO_ORDEN");
      for (const Fila& c : colCamposPorDescripcion_) {
        if (!campo || !booMismoCampo(*campo, *c.Item("CAMPO_BD"))) continue;
        const std::string& descripcion = *c.Item("DESCRIPCION");
        if (!descripcion.empty())
          AnadirOrden(descripcion, tipo && *tipo == "ASC" ? kImagenAscendente : tipo && *tipo == "DESC" ? kImagenDescendente : 0);
        break;
      }
    }
    EliminarSeleccion(*lvOrden);
    for (const Fila& c : colCamposPorDescripcion_) {
      const std::string& descripcion = *c.Item("DESCRIPCION");
      if (!descripcion.empty() && !lvOrden->FindItem(descripcion, true)) AnadirCampo(descripcion);
    }
    EliminarSeleccion(*lvCampos);
  });
}

void F_ORDENAR_CONSULTA::Form_QueryUnload(int&, int) {}

std::string F_ORDENAR_CONSULTA::strObtenerCampo(const std::string& descripcion) const {
  std::string campo;
  Operacion("Obtener Campo", [&] {
    for (const Fila& c : CamposOrdenables) {
      const std::string* d = c.Item("DESCRIPCION");
      if (d && *d == descripcion) {
        const std::string* bd = c.Item("CAMPO");
        campo = bd ? *bd : std::string();
        return;
      }
    }
  });
  return campo;
}

bool F_ORDENAR_CONSULTA::booAgregarOrden(const std::string& campo, relva::Orden& orden, const std::string& direccion) {
  return Operacion("Establecer Orden", [&] { orden.Add(NuevoElementoOrden(campo, direccion)); });
}

bool F_ORDENAR_CONSULTA::booHaySeleccion(f::ListView& lista) {
  bool hay = false;
  Operacion("Hay Seleccion", [&] {
    for (int i = 1; i <= lista.ListItems.Count() && !hay; ++i) hay = lista.ListItems.Item(i)->Selected();
  });
  return hay;
}

void F_ORDENAR_CONSULTA::EliminarSeleccion(f::ListView& lista) {
  Operacion("Eliminar Seleccion", [&] {
    for (int i = 1; i <= lista.ListItems.Count(); ++i) lista.ListItems.Item(i)->setSelected(false);
  });
}

void F_ORDENAR_CONSULTA::ReordenarLista(int desde, int hasta, f::ListView& lista) {
  Operacion("Reordenar Lista", [&] {
    const int n = lista.ListItems.Count();
    if (desde < 1 || desde > n || hasta < 1 || hasta > n) return;
    std::vector<std::pair<std::string, f::Value>> items;
    for (int i = 1; i <= n; ++i) items.emplace_back(lista.ListItems.Item(i)->Text(), lista.ListItems.Item(i)->SmallIcon());
    auto movido = items[static_cast<std::size_t>(desde - 1)];
    items.erase(items.begin() + (desde - 1));
    items.insert(items.begin() + (hasta - 1), movido);
    lista.ListItems.Clear();
    for (auto& [texto, imagen] : items) lista.ListItems.Add(0, "", texto, f::Value(), imagen);
  });
}

void F_ORDENAR_CONSULTA::AnadirOrden(const std::string& texto, int imagen) {
  lvOrden->ListItems.Add(0, "", texto, f::Value(), imagen > 0 ? f::Value(imagen) : f::Value());
}

void F_ORDENAR_CONSULTA::AnadirCampo(const std::string& texto) { lvCampos->ListItems.Add(0, "", texto); }

void F_ORDENAR_CONSULTA::MenuDireccion() { PopupMenu(*mnuOrden); }

void F_ORDENAR_CONSULTA::mnuAscDesc_Click(int index) {
  if (index == 0) intTipoOrden_ = 1;
  else if (index == 2) intTipoOrden_ = 2;
}

void F_ORDENAR_CONSULTA::cmdOrden_Click(int index) {
  try {
    switch (index) {
      case 0:
        if (lvCampos->ListItems.Count() == 0) break;
        MenuDireccion();
        if (intTipoOrden_ == 0) break;
        for (int i = 1; i <= lvCampos->ListItems.Count(); ++i) AnadirOrden(lvCampos->ListItems.Item(i)->Text(), intTipoOrden_);
        lvCampos->ListItems.Clear();
        break;
      case 1:
        if (!booHaySeleccion(*lvCampos)) break;
        MenuDireccion();
        if (intTipoOrden_ == 0) break;
        for (int i = 1; i <= lvCampos->ListItems.Count();) {
          f::ListItem* it = lvCampos->ListItems.Item(i);
          if (!it->Selected()) {
            ++i;
            continue;
          }
          AnadirOrden(it->Text(), intTipoOrden_);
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
  } catch (const std::exception&) {
  }
  EliminarSeleccion(*lvCampos);
  EliminarSeleccion(*lvOrden);
}

void F_ORDENAR_CONSULTA::lvCampos_Click() {
  if (booHaySeleccion(*lvOrden)) EliminarSeleccion(*lvOrden);
}

void F_ORDENAR_CONSULTA::lvOrden_Click() {
  if (booHaySeleccion(*lvCampos)) EliminarSeleccion(*lvCampos);
}

void F_ORDENAR_CONSULTA::lvCampos_ColumnClick() {
  const bool ascendente = lvCampos->SortOrder() == f::lvwAscending;
  lvCampos->setSortOrder(ascendente ? f::lvwDescending : f::lvwAscending);
  lvCampos->ColumnHeaders.setIcon(1, ascendente ? kImagenCabeceraDescendente : kImagenCabeceraAscendente);
}

void F_ORDENAR_CONSULTA::lvOrden_DblClick() {
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) {
    f::ListItem* it = lvOrden->ListItems.Item(i);
    if (!it->Selected()) continue;
    if (Imagen(*it) == kImagenAscendente) it->setSmallIcon(kImagenDescendente);
    else if (Imagen(*it) == kImagenDescendente) it->setSmallIcon(kImagenAscendente);
  }
}

void F_ORDENAR_CONSULTA::lvOrden_MouseDown(int boton) {
  if (boton != f::vbRightButton || !booHaySeleccion(*lvOrden)) return;
  MenuDireccion();
  if (intTipoOrden_ == 0) return;
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i)
    if (lvOrden->ListItems.Item(i)->Selected()) lvOrden->ListItems.Item(i)->setSmallIcon(intTipoOrden_);
}

void F_ORDENAR_CONSULTA::lvOrden_OLEDragDrop(const std::string& texto, long x, long y) {
  try {
    if (f::ListItem* propio = lvOrden->FindItem(texto, true)) {
      if (f::ListItem* destino = lvOrden->HitTest(x, y)) ReordenarLista(propio->Index(), destino->Index(), *lvOrden);
      return;
    }
    if (f::ListItem* campo = lvCampos->FindItem(texto, true)) {
      const int index = campo->Index();
      lvCampos->ListItems.Remove(index);
      AnadirOrden(texto, kImagenAscendente);
    }
  } catch (const std::exception&) {
  }
}

void F_ORDENAR_CONSULTA::lvCampos_OLEDragDrop(const std::string& texto) {
  try {
    if (f::ListItem* campo = lvOrden->FindItem(texto, true)) {
      const int index = campo->Index();
      AnadirCampo(texto);
      lvOrden->ListItems.Remove(index);
    }
  } catch (const std::exception&) {
  }
}

void F_ORDENAR_CONSULTA::cmd_Click(int index) {
  if (index == 1) {
    f::DoEvents();
    booAceptar = false;
    Unload();
    return;
  }
  f::DoEvents();
  booAceptar = false;
  bool bien = Operacion("Acción", [&] {
    if (booOrdenEstablecido) Orden.Clear();
  });
  std::string direccion;
  for (int i = 1; i <= lvOrden->ListItems.Count(); ++i) {
    bien = Operacion("Acción", [&] {
             f::ListItem* it = lvOrden->ListItems.Item(i);
             // An item without a picture takes the direction of the one above it.
             const int imagen = Imagen(*it);
             if (imagen == kImagenAscendente) direccion = "ASC";
             else if (imagen == kImagenDescendente) direccion = "DESC";
             for (const Fila& c : colCamposPorDescripcion_)
               if (*c.Item("DESCRIPCION") == it->Text() && !booAgregarOrden(*c.Item("CAMPO_BD"), Orden, direccion))
                 throw std::runtime_error("No se ha podido establecer el orden.");
           }) &&
           bien;
  }
  if (!bien) return;  // the box was shown; the dialog stays open
  booAceptar = true;
  Unload();
}

}  // namespace relva
