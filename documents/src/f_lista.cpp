/*
 * Shows the stored documents of one kind in a grid and hands the chosen one back to the window
 * that opened it. The caller sets the language, a kind flag, an optional NIF and frmOrigen before
 * showing the form; loading turns the flag into a Familia, which supplies the connection, object
 * and print titles used from then on. CargarLista runs the query both at load and after a change
 * of order, and cmd_Click turns the selected grid row into the record's SECUENCIA. grid_ lives as
 * long as the form, so a reload has to clear what the last one left in it.
 */
#include "dovanic/f_lista.h"

#include "dovanic/familia.h"
#include "dovanic/principal.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_controlador_grid.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/forms/app.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;

IOrigenLista::~IOrigenLista() = default;

namespace {

constexpr long kAnchoGrid = 9120, kAltoGrid = 3600, kAnchoReferencia = 1500;
// The grid's alignment codes: left and right, centred vertically.
constexpr int kIzquierda = 1, kDerecha = 7;

}  // namespace

F_LISTA::F_LISTA() : Form("F_LISTA"), grid_(std::make_unique<kelt_screens::clsControladorGrid>()) {
  setCaption("Lista de documentos_");
  setBorderStyle(forms::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMoveable(false);
  setStartUpPosition(forms::vbStartUpScreen);
  grdLista = Add<forms::FlexGrid>("grdLista");
  grdLista->Move(120, 120, kAnchoGrid, kAltoGrid);
  grdLista->setCols(8);
  grdLista->setFixedCols(0);
  grdLista->setSelectionMode(1);
  grdLista->setTabIndex(0);
  const char* botones[] = {"&Imprimir listado_", "&Ordenar por NIF _", "&Modificar_", "&Salir_"};
  // The two right-hand buttons are measured back from the grid's right edge, 120 + 9120 = 9240:
  // Salir runs from 7620 to that edge, and Modificar from 5880 to 7500, a gap of 120 before it.
  const long izquierdas[] = {120, 1860, kAnchoGrid + 120 - 2 * 1620 - 120, kAnchoGrid + 120 - 1620};
  for (int i = 0; i < 4; ++i) {
    cmd[i] = Add<forms::CommandButton>("cmd", i);
    cmd[i]->Move(izquierdas[i], kAltoGrid + 240, i == 1 ? 1980 : 1620, 400);
    cmd[i]->setCaption(botones[i]);
    cmd[i]->setTabIndex(i + 1);
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  cmd[1]->setLeft(1860);
  grdLista->DblClick = [this] { Ignorar([&] { cmd_Click(2); }); };
  // Selecting the whole row changes the selection again: that change is this handler's own.
  grdLista->SelChange = [this] {
    if (seleccionando_) return;
    seleccionando_ = true;
    Ignorar([&] { grid_->SeleccionarFilaGrid(*grdLista, grdLista->Row()); });
    // Reset outside the wrapped call, so a selection that fails and is ignored does not leave the
    // flag set and the handler deaf to later changes.
    seleccionando_ = false;
  };
  Move(0, 0, kAnchoGrid + 360, kAltoGrid + 1140);
}

F_LISTA::~F_LISTA() = default;

void F_LISTA::Form_Load() {
  const std::string titulo = "Carga Formulario";
  Atrapar(titulo, [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion(strPantalla_))
      d->booInicializarPantalla(*this, strIdioma, true);
  });
  const Familia* f = nullptr;
  Atrapar(titulo, [&] {
    // The first flag set wins, in this order. With none set f stays null and the error is raised,
    // and the return below then skips the columns and the query, which need the family's
    // connection and object.
    f = booRequerimiento    ? &FamiliaDe(TipoDocumento::Requerimiento)
        : booRectificacion  ? &FamiliaDe(TipoDocumento::Rectificacion)
        : booRecurso        ? &FamiliaDe(TipoDocumento::Recurso)
                            : nullptr;
    if (!f) Lanzar(sys::err::kInvalidCall);
    strConexion_ = f->strConexionLista;
    strObjeto_ = f->strObjetoLista;
    intTitulo1_ = f->intTituloLista1;
    intTitulo2_ = f->intTituloLista2;
  });
  if (!f) return;
  const bool respuesta = f->tipo == TipoDocumento::Requerimiento;
  const bool eus = strIdioma == "E";
  Atrapar(titulo, [&] {
    kelt_screens::clsControladorGrid& g = *grid_;
    g.AddCampoSeleccion(7);
    // Salir (3) is left out of the dependent buttons: it is the one cmd_Click serves without a
    // selected row.
    for (int i : {2, 0, 1}) g.AddControlDependiente("cmd", static_cast<std::int16_t>(i));
    g.AddColumna(1, 1000, kIzquierda);
    g.AddColumna(2, 3000, kIzquierda);
    g.AddColumna(3, 2000, kIzquierda);
    g.AddColumna(4, 1000, kIzquierda);
    // The period in the window's language only; the document's number in the reply list only.
    g.AddColumna(5, eus ? 0 : 1700, kIzquierda);
    g.AddColumna(6, eus ? 1700 : 0, kIzquierda);
    g.AddColumna(7, respuesta ? kAnchoReferencia : 0, kDerecha);
    g.AddColumna(8, 0, kDerecha);
    g.Inicializar(Pantallas(), Conexiones(), BD(), Objetos(), *this, strConexion_, strObjeto_, strIdioma, *grdLista);
  });
  Atrapar(titulo, [&] { cmd[1]->setCaption(Mensajes().strMensaje("PAN", 3, strIdioma)); });
  // The reference column needs 1500 more, so window and grid grow by that much and the two
  // right-hand buttons follow the edge. With the constructor's sizes the grid goes from 9120 to
  // 10620 and Salir from 7620 to 9120.
  Atrapar(titulo, [&] {
    if (!respuesta) return;
    setWidth(Width() + kAnchoReferencia);
    grdLista->setWidth(grdLista->Width() + kAnchoReferencia);
    for (int i : {2, 3}) cmd[i]->setLeft(cmd[i]->Left() + kAnchoReferencia);
  });
  CargarLista(0);
}

// A p_lngSeleccion above 0 is the SECUENCIA of the record to select again after the reload; 0
// loads without one.
void F_LISTA::CargarLista(std::int32_t p_lngSeleccion) {
  Atrapar("Cargar Grid", [&] {
    kelt_screens::clsControladorGrid& g = *grid_;
    ListaTextos orden;
    orden.Add(strCampoOrden_);
    g.ValoresSeleccion_RESET();
    g.strIdioma = strIdioma;
    if (p_lngSeleccion > 0) g.ValoresSeleccion_ADD(Variant(p_lngSeleccion));
    // The NIF is a value of the query, bound to it; it never becomes part of its text.
    g.RemoveCondicionConsulta("NIF");
    const std::string nif = sys::Trim(strNif);
    if (!nif.empty()) g.AddCondicionConsulta("NIF", "=", Variant(nif), "NIF");
    g.CargarGrid(orden, false);
    if (p_lngSeleccion > 0 && g.lngFilas() > 0) {
      // Rows count from 1. The reloaded list may no longer hold the record, so the row is checked
      // before the grid is scrolled to it.
      const std::int32_t fila = g.lngFilaSeleccionada();
      if (fila >= 1 && fila <= g.lngFilas()) grdLista->setTopRow(fila);
    }
    forms::DoEvents();
  });
}

void F_LISTA::cmd_Click(int p_intIndex) {
  Atrapar("CMD_CLICK", [&] {
    std::int32_t secuencia = 0;
    // Printing and reordering also stop here when no row is selected, though only reordering and
    // Modificar use the sequence.
    if (p_intIndex != 3) {
      kelt_screens::clsControladorGrid& g = *grid_;
      if (g.lngFilas() == 0) return;
      const std::int32_t fila = g.lngFilaSeleccionada();
      if (fila < 1 || fila > g.lngFilas()) return;
      const ValoresObjeto* r = g.Datos.Item(fila);
      if (!r) return;
      secuencia = lngEntero(strObjeto_, "SECUENCIA", *r);
    }
    switch (p_intIndex) {
      case 0:
        ImprimirLista();
        break;
      case 1: {
        // Message 3 goes with the NOMBRE order and 4 with the NIF order, since the caption offers
        // the order not in use. The sequence read above keeps the same record selected in the new
        // order.
        const bool porNombre = strCampoOrden_ == "NOMBRE";
        strCampoOrden_ = porNombre ? "NIF" : "NOMBRE";
        cmd[1]->setCaption(Mensajes().strMensaje("PAN", porNombre ? 4 : 3, strIdioma));
        CargarLista(secuencia);
        break;
      }
      case 2:
        // Handed over before the window closes, because the opener reads it as soon as its modal
        // Show returns.
        if (frmOrigen) frmOrigen->lngSecuencia(secuencia);
        Unload();
        break;
      default:
        Unload();
    }
  });
}

void F_LISTA::ImprimirLista() {
  Atrapar("Imprimir Lista", [&] {
    kelt_screens::clsControladorGrid& g = *grid_;
    kelt_screens::clsControladorGrid::Registros datos;
    // Copies the whole list in its current order, not just the selected row. The second title ends
    // with the number of rows copied, so 12 records print as the message followed by 12.
    for (std::int32_t i = 1; i <= g.lngFilas(); ++i)
      if (const ValoresObjeto* r = g.Datos.Item(i)) datos.Add(*r);
    const std::string titulo1 = Mensajes().strMensaje("PAN", intTitulo1_, strIdioma);
    const std::string titulo2 =
        Mensajes().strMensaje("PAN", intTitulo2_, strIdioma) + " " + std::to_string(datos.Count());
    g.ImprimirFlexGrid(titulo1, titulo2, *grdLista, datos, Objetos(), strObjeto_, strIdioma, ListaTextos(), true, 7);
  });
}

}  // namespace dovanic
