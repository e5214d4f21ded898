// Between query runs: the result sorted by a clicked column, the selection emptied, the
// controls following the window's size, and the sort-order dialog with the order it saves.

#include <algorithm>
#include <map>
#include <numeric>

#include "comun.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/views.h"
#include "relva/system/collate.h"
#include "relva/system/vbstring.h"
#include "relva_queries/f_ordenar_consulta.h"

namespace relva {

using sys::Trim;
using sys::UCase;

namespace {

constexpr long kBlanco = 0xFFFFFF;
constexpr long kAmarilloClaro = 0xC0FFFF;

// A cell's place in a typed sort: cells that hold no value of the kind (empty ones first) come
// before those that do, among themselves by their text.
struct Clave {
  // Stays false for every row of a text column, so the comparison then falls through to the cell
  // text. For the other kinds only one of numero and fecha is filled, by the column's type.
  bool tiene = false;
  Currency numero;
  sys::Date fecha;
};

}  // namespace

// Sorts the rows already in the list without running the query again. The column's declared type
// picks the comparison, a vector of row indices is sorted while the rows stay put, and ApplyOrder
// then rearranges them in one go. A column with no output definition, or of a type other than NUM,
// IMP, FEC or TXT, leaves the list as it was.
void clsConsultas::OrdenarList([[maybe_unused]] forms::Form& p_Form, forms::ModelListView& p_objList,
                               std::int16_t p_intColumna) {
  bool fallo = false;
  forms::Hourglass reloj;
  // The hourglass shows before the work starts.
  IgnorarFallos([&] { forms::DoEventsWithoutInput(); });
  Paso("Ordenar Lista", fallo, [&] {
    std::int16_t idx = intIdxColSalida(p_intColumna);
    if (idx < 1) return;
    // intIdxColSalida counts from 1 and salida_ from 0, so an index of 1 reads salida_[0].
    const DefSalida& d = salida_[static_cast<std::size_t>(idx - 1)];
    const std::string& tipo = d.tipoTexto;
    const bool numerico = tipo == "NUM" || tipo == "IMP";
    const bool fecha = tipo == "FEC";
    if (!numerico && !fecha && tipo != "TXT") return;
    const int n = p_objList.Count();
    const int columna = p_intColumna;
    // The new direction is the opposite of the one the list holds now, whichever column was sorted
    // last: a list marked ascending is sorted descending, and the next click turns it back.
    const bool descendente = p_objList.SortOrder() == forms::lvwAscending;
    std::vector<Clave> claves(static_cast<std::size_t>(n));
    // Keys are parsed once per row here rather than at each comparison. Text that cannot be read
    // as an amount or a date leaves tiene false and sorts with the empty cells.
    if (numerico || fecha)
      for (int r = 0; r < n; ++r) {
        const std::string_view texto = p_objList.Cell(r + 1, columna);
        Clave& k = claves[static_cast<std::size_t>(r)];
        if (numerico) {
          if (!Trim(texto).empty())
            if (auto v = consultas::ImporteDeTexto(texto, 4)) {
              k.tiene = true;
              k.numero = *v;
            }
        } else if (auto f = consultas::FechaDe(texto)) {
          k.tiene = true;
          k.fecha = *f;
        }
      }
    // Must stay a strict ordering, as std::stable_sort requires. Amounts "12", "" and "3" come out
    // as "", 3, 12 ascending and as 12, 3, "" descending, so cells without a value go last in a
    // descending sort.
    auto menor = [&](std::size_t a, std::size_t b) {
      const Clave& x = claves[a];
      const Clave& y = claves[b];
      if (x.tiene != y.tiene) return !x.tiene;
      if (x.tiene) return numerico ? x.numero < y.numero : x.fecha < y.fecha;
      return sys::CompareSpanish(p_objList.Cell(static_cast<int>(a) + 1, columna),
                                 p_objList.Cell(static_cast<int>(b) + 1, columna)) < 0;
    };
    // Holds row numbers from 0, while Cell counts rows from 1. The descending sort swaps the
    // arguments of menor instead of reversing the result, since a reversal would also turn round
    // the rows that compare equal.
    std::vector<std::size_t> orden(static_cast<std::size_t>(n));
    std::iota(orden.begin(), orden.end(), 0);
    // Rows that compare equal keep the order they had.
    if (descendente) std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return menor(b, a); });
    else std::stable_sort(orden.begin(), orden.end(), menor);
    // menor reads cells by their old row number, so no row may move until the sort is over.
    p_objList.ApplyOrder(orden);
    p_objList.setSortKey(p_intColumna - 1);
    // This is the value the next click reads to choose its direction.
    p_objList.setSortOrder(descendente ? forms::lvwDescending : forms::lvwAscending);
    p_objList.setSorted(true);
  });
}

// Resets each control according to its type name. Each one has its own step, so a return inside
// the lambda skips that control and not the rest of the loop.
void clsConsultas::VaciarCampos(forms::Form& p_Form, forms::ModelListView& p_objListView) {
  const std::string titulo = "VaciarCampos";
  bool fallo = false;
  std::map<std::string, int> opciones;  // highest index seen so far, by name
  const std::vector<forms::Control*> controles = p_Form.Controls();
  for (forms::Control* c : controles) {
    Paso(titulo, fallo, [&] {
      const std::string tipo = c->TypeName();
      if (tipo == "ListView") {
        // Two list classes answer to the same type name, and each is emptied in its own way.
        if (auto* m = dynamic_cast<forms::ModelListView*>(c)) m->Clear();
        else if (auto* l = dynamic_cast<forms::ListView*>(c)) l->ListItems.Clear();
        c->setBackColor(kBlanco);
      } else if (tipo == "ctlTextBox") {
        if (booExisteCampoSeleccion(c->Index())) {
          // Definitions are keyed by control index, "K_3" for box 3. A box whose ESPECIAL entry is
          // not blank keeps its text.
          const Fila& def = *colCamposSeleccion.Item("K_" + std::to_string(c->Index()));
          const std::string* especial = def.Item(seleccion::ESPECIAL);
          if (especial && !Trim(*especial).empty()) return;
        }
        PonerTexto(*c, "");
      } else if (tipo == "Label") {
        if (UCase(c->Name()) == "LBLESTADO") c->SetProperty("Caption", "");
      } else if (tipo == "TextBox") {
        PonerTexto(*c, "");
      } else if (tipo == "OptionButton") {
        // Option buttons sharing a name form a group, and the one with the highest index is the
        // last to be switched on, whatever order they come in: indices 0, 2, 1 set 0, then 2, and
        // skip 1.
        int& mayor = opciones[UCase(c->Name())];
        if (c->Index() >= mayor) {
          c->SetProperty("Value", true);
          mayor = c->Index();
        }
      } else if (tipo == "CheckBox") {
        c->SetProperty("Value", 0);
      }
    });
  }
  // Has to follow the loop, which paints every list view white, this one included.
  Paso(titulo, fallo, [&] { p_objListView.setBackColor(kAmarilloClaro); });
}

// Applies the change since the last size that was followed, each axis on its own. An axis below
// its minimum is left alone and its previous size is kept. With a minimum of 9000 and a last width
// of 9600, shrinking to 8000 moves nothing, and growing to 10000 then gives a dW of 400.
void clsConsultas::Resize(forms::Form& p_Form) {
  IgnorarFallos([&] {
    if (strNombrePantalla_.empty()) return;  // before the set-up there is no size to follow
    const long ancho = p_Form.Width(), alto = p_Form.Height();
    const long dW = ancho - intAnchoAnterior_, dH = alto - intAltoAnterior_;
    if (ancho < intAnchoMinimo_ && alto < intAltoMinimo_) return;
    const bool horizontal = ancho >= intAnchoMinimo_;
    const bool vertical = alto >= intAltoMinimo_;
    for (forms::Control* c : p_Form.Controls()) {
      IgnorarFallos([&] {
        const std::string tipo = c->TypeName();
        const std::string nombre = UCase(c->Name());
        if (tipo == "CommandButton") {
          if (horizontal && nombre == "CMD") c->setLeft(c->Left() + dW);
        } else if (tipo == "PictureBox") {
          // A change that would bring the width to zero or less is not applied.
          if (horizontal && c->Width() + dW > 0) c->setWidth(c->Width() + dW);
          // Only the picture boxes named "pic" follow the bottom edge; others just widen.
          if (vertical && nombre == "PIC") c->setTop(c->Top() + dH);
        } else if (tipo == "Frame" || tipo == "ComboBox") {
          if (horizontal && c->Width() + dW > 0) c->setWidth(c->Width() + dW);
        } else if (tipo == "OptionButton") {
          if (horizontal && UCase(c->Tag()) == "E" && c->Width() + dW > 0) c->setWidth(c->Width() + dW);
        } else if (tipo == "ListView") {
          if (horizontal && c->Width() + dW > 0) c->setWidth(c->Width() + dW);
          if (vertical && c->Height() + dH > 0) c->setHeight(c->Height() + dH);
        }
      });
    }
    // Updated after the loop and only for an axis that was applied, or the next difference would
    // be wrong.
    if (horizontal) intAnchoAnterior_ = ancho;
    if (vertical) intAltoAnterior_ = alto;
  });
}

void clsConsultas::OrdenarPor(forms::Form& p_Form, forms::ModelListView& p_objListView, std::int32_t p_lngCodMen,
                              bool p_booOrdenar) {
  std::unique_ptr<F_ORDENAR_CONSULTA> dialogo;
  IgnorarFallos([&] {
    // Lives only within this block, so it is destroyed before the modal dialog shows.
    forms::Hourglass reloj;
    dialogo = std::make_unique<F_ORDENAR_CONSULTA>();
    dialogo->strIdioma = strIdioma;
    dialogo->CamposOrdenables = colCamposOrdenables_;
    // Emptied first so that it holds only what LeerOrdenINI reads.
    colOrden_.Clear();
    LeerOrdenINI();
    if (colOrden_.Count() >= 1) {
      dialogo->Orden = colOrden_;
      dialogo->booOrdenEstablecido = true;
    }
  });
  if (!dialogo) return;
  IgnorarFallos([&] {
    dialogo->Show(forms::vbModal, &p_Form);
    forms::DoEvents();
  });
  IgnorarFallos([&] {
    if (!dialogo->booAceptar) return;
    // The dialog object outlives its window, so its order can still be read here. It is stored
    // before the list is loaded again.
    colOrden_ = dialogo->Orden;
    booCargarListView(p_Form, p_objListView, p_lngCodMen, p_booOrdenar);
  });
  // Runs after a cancel too; colOrden_ then still holds the order read before the dialog opened.
  IgnorarFallos([&] { GrabarOrdenINI(); });
  dialogo.reset();
}

}  // namespace relva
