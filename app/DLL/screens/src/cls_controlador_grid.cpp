/*
 * Loads the records of one item by SQL, shows them in a grid, restores the selected row and prints
 * the list. Conditions, columns, dependent controls and selection fields are gathered first;
 * Inicializar then binds the services, form and grid, and must run before CargarGrid can do
 * anything. A load goes through Cargar: booCargarLista fills Datos, CargarFlexGrid draws it, and
 * lngBuscarFilaSeleccion finds the row to select. Most steps run inside Paso, so a failure shows a
 * box and later steps go on with what there is. The flag cargando_ keeps a load or a printout from
 * starting while a load is running.
 */
#include "kelt_screens/cls_controlador_grid.h"

#include <algorithm>
#include <exception>

#include "kelt_filing/xgl_imp.h"
#include "kelt_filing/xgl_str.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_screens/func_conversion.h"
#include "relva/forms/app.h"
#include "relva/forms/control.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

namespace rf = relva::forms;
namespace sys = relva::sys;
using kelt_objects::colObjetos;
using kelt_objects::Fila;
using kelt_objects::Filas;
using kelt_objects::ListaTextos;
using kelt_objects::ValoresObjeto;
using relva::sys::Variant;

namespace {

// Runs one step; a failure is shown under the title and the next step runs.
template <class F>
bool Paso(const char* titulo, F f) {
  // Only exceptions derived from std::exception are caught; any other type passes through to the
  // caller.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

// Two values are equal as VB compares them: numbers by value, texts exactly, anything else by
// its text.
bool Iguales(const Variant& a, const Variant& b) {
  // Two texts are settled here and never reach the numeric test, so "1" and "1.0" are different.
  if (a.Get<std::string>() && b.Get<std::string>()) return *a.Get<std::string>() == *b.Get<std::string>();
  std::optional<double> x = a.AsDouble(), y = b.AsDouble();
  if (x && y) return *x == *y;
  // A value that CStr cannot turn into text equals nothing, not even another such value.
  std::optional<std::string> s = sys::CStr(a), t = sys::CStr(b);
  return s && t && *s == *t;
}

// Folds the grid's nine alignment codes, three vertical positions for each horizontal one, into
// the three the listing knows: 4 gives centre and 7 gives right. A code outside 0 to 8 falls back
// to left.
int Alineacion(int columna) {
  if (columna >= 0 && columna <= 2) return kelt_filing::ALINEAR_IZQUIERDA;
  if (columna >= 3 && columna <= 5) return kelt_filing::ALINEAR_CENTRO;
  if (columna >= 6 && columna <= 8) return kelt_filing::ALINEAR_DERECHA;
  return kelt_filing::ALINEAR_IZQUIERDA;
}

}  // namespace

clsControladorGrid::clsControladorGrid() = default;
clsControladorGrid::~clsControladorGrid() = default;

// Values pair with the fields of AddCampoSeleccion by order of arrival: the second value is
// compared with the second field. With unequal counts no row is looked for.
void clsControladorGrid::ValoresSeleccion_ADD(const Variant& v) { colValoresSeleccion_.push_back(v); }
void clsControladorGrid::ValoresSeleccion_RESET() { colValoresSeleccion_.clear(); }

// Columns count from 1 here. The setting is only stored, and reaches the grid when AplicarColumnas
// runs.
void clsControladorGrid::AddColumna(std::int32_t c, std::int32_t ancho, std::int32_t alineacion) {
  colColumnas_.push_back({c, ancho, alineacion});
}

// Inicializar looks up CAMPO for the conditions present at that moment. One added afterwards has a
// CAMPO only if it is passed here.
void clsControladorGrid::AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                                              const Variant& p_varValor, const std::string& p_strCampo) {
  kelt_sql::Condicion c;
  c.Add(Variant(p_strCampoItem), "PROPIEDAD");
  c.Add(Variant(p_strOperando), "OPERADOR");
  c.Add(p_varValor, "VALOR");
  if (!p_strCampo.empty()) c.Add(Variant(p_strCampo), "CAMPO");
  colCondiciones_.Add(std::move(c));
}

// Removes the first condition on the property and no more; a property with two conditions needs
// two calls. Remove takes a position counted from 1, and the return straight after it avoids going
// on with an iteration over a changed collection.
void clsControladorGrid::RemoveCondicionConsulta(const std::string& p_strCampoItem) {
  std::size_t i = 1;
  for (const kelt_sql::Condicion& c : colCondiciones_) {
    const Variant* p = c.Item("PROPIEDAD");
    if (p && p->Get<std::string>() && *p->Get<std::string>() == p_strCampoItem) {
      colCondiciones_.Remove(i);
      return;
    }
    ++i;
  }
}

void clsControladorGrid::AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex) {
  colControlesDependientes_.push_back({p_strNombre, p_intIndex});
}

// The number is a position in the object's property list, resolved to a name at search time by
// lngBuscarFilaSeleccion.
void clsControladorGrid::AddCampoSeleccion(std::int16_t p_intNumero) { colCamposSeleccion_.push_back(p_intNumero); }

// Keeps the addresses of the services, form and grid, not copies, so all of them must outlive
// their use by this controller. Conditions and columns are worked through once, here, and should
// be added beforehand.
void clsControladorGrid::Inicializar(clsGestorPantallas& p_GestorPantallas, kelt_sql::clsGestorConexSQL& p_Conexiones,
                                     kelt_objects::IAlmacenamiento& p_Almacenamiento,
                                     const kelt_objects::clsgestorObjetos& p_GestorObjetos, rf::Form& p_Form,
                                     const std::string& p_strConexion, const std::string& p_strItem,
                                     const std::string& p_strIdioma, rf::FlexGrid& p_Grid) {
  objPantallas_ = &p_GestorPantallas;
  objConexionesSQL_ = &p_Conexiones;
  objAlmacenamiento_ = &p_Almacenamiento;
  objObjetos_ = &p_GestorObjetos;
  objFormulario_ = &p_Form;
  strConexion_ = p_strConexion;
  strItem_ = p_strItem;
  strIdioma = p_strIdioma;
  objGrid_ = &p_Grid;
  // Asks the connection for the database field behind each property. A refused CAMPO is reported
  // for that condition and the remaining ones are still handled.
  for (kelt_sql::Condicion& c : colCondiciones_) {
    const Variant* p = c.Item("PROPIEDAD");
    std::string propiedad = p && p->Get<std::string>() ? *p->Get<std::string>() : std::string();
    auto st = c.Add(Variant(objConexionesSQL_->strNombreCampoBas(strConexion_, strItem_, propiedad)), "CAMPO");
    if (!st)
      rf::MsgBox(sys::Result::Error(st.Number(), "CAMPO de '" + propiedad + "'").description, rf::vbInformation,
                 "Inicialización del Grid ...");
  }
  AplicarColumnas();
}

// Uses objGrid_ without a check, so a grid must have been bound first.
void clsControladorGrid::AplicarColumnas() {
  for (const Columna& c : colColumnas_) {
    // The stored column counts from 1 and the grid's from 0, so COLUMNA 1 sets grid column 0. The
    // alignment is set even when the width was refused, and one message covers both.
    bool ok = objGrid_->setColWidth(c.COLUMNA - 1, c.ANCHO);
    ok = objGrid_->setColAlignment(c.COLUMNA - 1, c.ALINEACION) && ok;
    if (!ok)
      rf::MsgBox(sys::Result::Error(sys::err::kInvalidCall, "columna " + std::to_string(c.COLUMNA)).description,
                 rf::vbInformation, "Columnas del grid");
  }
}

std::int32_t clsControladorGrid::lngFilas() const { return static_cast<std::int32_t>(Datos.Count()); }

std::int32_t clsControladorGrid::lngFilaSeleccionada() const { return objGrid_ ? objGrid_->RowSel() : 0; }

// Does nothing before a form is bound. A name the form does not have is skipped silently, as is a
// control that refuses "Enabled".
void clsControladorGrid::HabilitarControlesDependientes(bool p_booHabilitar) {
  if (!objFormulario_) return;
  for (const ControlDependiente& d : colControlesDependientes_)
    if (rf::Control* c = objFormulario_->Find(d.NOMBRE, d.INDEX < 0 ? -1 : d.INDEX)) c->SetProperty("Enabled", p_booHabilitar);
}

// Gives the record's position in Datos counted from 1, or -1 when there is none: a match on the
// third record returns 3. With several matches the first one wins.
std::int32_t clsControladorGrid::lngBuscarFilaSeleccion() const {
  if (colCamposSeleccion_.empty() || colCamposSeleccion_.size() != colValoresSeleccion_.size()) return -1;
  // A position counts in the object's property order, whatever order the record's values were
  // last assigned in.
  ListaTextos propiedades;
  if (objObjetos_) objObjetos_->ObtenerListaPropiedades(strItem_, propiedades);
  std::vector<const std::string*> nombres;
  // The pointers refer to texts inside propiedades, which must stay alive and unchanged until the
  // search ends. A position without a name gives null, and then no record can match.
  for (std::int16_t p : colCamposSeleccion_) nombres.push_back(propiedades.Item(static_cast<long long>(p)));
  std::int32_t i = 0;
  for (const ValoresObjeto& registro : Datos) {
    ++i;
    bool coincide = true;
    for (std::size_t j = 0; j < nombres.size() && coincide; ++j) {
      const Variant* v = nombres[j] ? registro.Item(*nombres[j]) : nullptr;
      coincide = v && Iguales(*v, colValoresSeleccion_[j]);
    }
    if (coincide) return i;
  }
  return -1;
}

// Orden is either a list of texts or a set of rows, and is handed unchanged to the query
// generator. A false answer does not mean that Datos is empty: rows that loaded well stay when
// another one fails.
template <class Orden>
bool clsControladorGrid::booCargarLista(const Orden& orden) {
  constexpr const char* kTitulo = "Carga de una lista";
  Datos.Clear();
  bool ok = true;
  colObjetos consulta;
  kelt_objects::SentenciaSQL sql;
  Filas filas;
  // Builds a record carrying the values of the conditions, which the query generator receives
  // along with the conditions themselves. A condition without a text property or without a value
  // adds nothing to it.
  ok = Paso(kTitulo, [&] {
         ValoresObjeto registro;
         objObjetos_->booCrearObjeto(strItem_, registro);
         for (const kelt_sql::Condicion& c : colCondiciones_) {
           const Variant* p = c.Item("PROPIEDAD");
           const Variant* v = c.Item("VALOR");
           if (p && p->Get<std::string>() && v) objObjetos_->AsignarValor(strItem_, *p->Get<std::string>(), *v, registro);
         }
         consulta.Add(std::move(registro), strItem_);
       }) && ok;
  // The flag lives outside the step so that an exception leaves it false, the same as a refusal.
  // The read below then does not run with an unfinished statement.
  bool generada = false;
  ok = Paso(kTitulo, [&] {
         generada = objConexionesSQL_->booGenerarCONSULTA(strConexion_, consulta, orden, colCondiciones_, *objObjetos_, sql);
       }) && ok;
  bool leida = false;
  if (generada) ok = Paso(kTitulo, [&] { leida = objAlmacenamiento_->booRecuperarDatosSQL(sql, filas); }) && ok;
  if (!generada || !leida) return false;
  // Each row becomes a new record of the item, filled through the connection.
  ValoresObjeto nuevo;
  // The blank record is built once and copied for every row, so a value from one row cannot linger
  // in the next.
  objObjetos_->booCrearObjeto(strItem_, nuevo);
  colObjetos conjunto;
  conjunto.Add(ValoresObjeto(), strItem_);
  // The reference stays good because nothing more is added to conjunto. It lets booBAS_MEM fill
  // the slot that is then moved out.
  ValoresObjeto& registro = *conjunto.Item(1);
  for (const Fila& fila : filas) {
    ok = Paso(kTitulo, [&] {
           registro = nuevo;
           objConexionesSQL_->booBAS_MEM(strConexion_, fila, conjunto, *objObjetos_);
           // Moving leaves the slot without usable content, which the copy of nuevo at the start
           // of the next turn replaces. If the conversion throws, this line is not reached and the
           // row is left out of Datos.
           Datos.Add(std::move(registro));
         }) && ok;
  }
  return ok;
}

// Both CargarGrid overloads end here. The order matters: the grid is drawn from Datos, and the row
// search needs both the records and the drawn rows.
template <class Orden>
void clsControladorGrid::Cargar(const Orden& orden, bool filaArriba) {
  if (cargando_ || !objGrid_) return;  // a call made while a load runs (from a box's events)
  cargando_ = true;
  // Dependent controls stay disabled for the whole load and come back only if there are records,
  // so an empty result leaves them disabled.
  HabilitarControlesDependientes(false);
  constexpr const char* kTitulo = "Cargar Grid";
  Paso(kTitulo, [&] { Datos.Clear(); });
  Paso(kTitulo, [&] { booCargarLista(orden); });
  Paso(kTitulo, [&] { CargarFlexGrid(*objGrid_, Datos, *objObjetos_, strItem_, strIdioma); });
  if (!Datos.Empty()) {
    Paso(kTitulo, [&] {
      std::int32_t r = lngBuscarFilaSeleccion();
      // Without a match the first data row, selected by CargarFlexGrid, remains selected.
      if (r < 1) return;
      SeleccionarFilaGrid(*objGrid_, r);
      // Converts a record position into a grid row counted from 0: record 3 under one fixed row is
      // 3 + 1 - 1 = 3. The grid scrolls only when the caller asked for it and the row is out of
      // view.
      int fila = r + objGrid_->FixedRows() - 1;
      if (filaArriba && !objGrid_->RowIsVisible(fila)) objGrid_->setTopRow(fila);
    });
    HabilitarControlesDependientes(true);
  }
  cargando_ = false;
}

void clsControladorGrid::CargarGrid(const ListaTextos& p_CamposOrden, bool p_booFilaTopRow) {
  Cargar(p_CamposOrden, p_booFilaTopRow);
}

void clsControladorGrid::CargarGrid(const Filas& p_CamposOrden, bool p_booFilaTopRow) {
  Cargar(p_CamposOrden, p_booFilaTopRow);
}

// Each part is a step of its own, so when the screen definition is missing the old rows are still
// cleared and the headings still written.
void clsControladorGrid::CargarFlexGrid(rf::FlexGrid& p_Grid, const Registros& p_Datos,
                                        const kelt_objects::clsgestorObjetos& p_GestorObjetos,
                                        const std::string& p_strObjeto, const std::string& p_strIdioma) {
  constexpr const char* kTitulo = "Cargar Grid";
  ListaTextos propiedades;
  Paso(kTitulo, [&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
  clsInterfazPantalla* interfaz = nullptr;
  Paso(kTitulo, [&] {
    // The screen is looked up by strItem_, while the headings below come from p_strObjeto.
    interfaz = objPantallas_ ? objPantallas_->Interfaces.Item(strItem_) : nullptr;
    if (!interfaz) throw std::runtime_error("No existe la pantalla '" + strItem_ + "' en las definiciones de pantalla.");
  });
  // The data rows become each record's line as strMEM_GRID makes it, in one refresh of the view;
  // without records one blank row stays. This is what removing all data rows but a spare one,
  // putting the lines in before it and removing it leaves.
  Paso(kTitulo, [&] {
    // The list stays empty without a screen or without records, and the grid is then left with one
    // blank row.
    std::vector<std::string> lineas;
    if (interfaz && !p_Datos.Empty()) lineas = interfaz->LineasGrid(p_Datos, strItem_, *objObjetos_, p_strIdioma);
    if (!p_Grid.ReplaceItems(p_Grid.FixedRows(), lineas)) throw std::runtime_error("grid");
  });
  Paso(kTitulo, [&] {
    const kelt_objects::clsDefinicionObjeto* def = p_GestorObjetos.Definicion(p_strObjeto);
    int c = 0;
    // Headings follow the object's property order, so property k lands in column k. Without a
    // definition they are written blank, to replace those of an earlier load.
    for (const std::string& propiedad : propiedades) {
      p_Grid.setTextMatrix(0, c++, def ? def->strDescripcion(propiedad, p_strIdioma) : std::string());
    }
  });
  SeleccionarFilaGrid(p_Grid, 1);
}

// p_lngNum counts data rows from 1, so 1 is the first row below the fixed ones. The starting cell
// is set first and the far end after it, which makes the selection span from column 0 to the last
// column.
void clsControladorGrid::SeleccionarFilaGrid(rf::FlexGrid& p_Grid, std::int32_t p_lngNum) {
  int r = static_cast<int>(p_lngNum) + p_Grid.FixedRows() - 1;
  p_Grid.setCol(0);
  p_Grid.setRow(r);
  p_Grid.setColSel(p_Grid.Cols() - 1);
  p_Grid.setRowSel(r);
}

// ------------------------------------------------------------------------------ printout

std::vector<clsControladorGrid::LineaListado> clsControladorGrid::LineasListado(
    const std::string& p_strTitulo, const std::string& p_strTitulo2, const rf::FlexGrid& p_Grid,
    const Registros& p_Datos, const kelt_objects::clsgestorObjetos& go, const std::string& p_strObjeto,
    const std::string& p_strIdioma, const ListaTextos& p_colTotales) {
  constexpr const char* kTitulo = "Cargar Grid";
  using kelt_filing::strJustificar;
  // The result is ready to print, each entry with its text and a bold flag. Headings, rules and
  // totals are bold and record lines are not. Property j, grid column j and entry j of the vectors
  // below all mean the same column.
  std::vector<LineaListado> salida;

  std::vector<std::string> propiedades;
  std::vector<std::size_t> anchos;
  std::vector<Currency> totales;
  Paso(kTitulo, [&] {
    ListaTextos lista;
    go.ObtenerListaPropiedades(p_strObjeto, lista);
    for (const std::string& p : lista) {
      propiedades.push_back(p);
      // Each width starts from the number defined for the property, with negatives taken as 0.
      // Record texts and totals can widen it later, but a heading does not.
      anchos.push_back(static_cast<std::size_t>(std::max<std::int32_t>(0, go.lngNumero(p_strObjeto, p))));
      totales.emplace_back();
    }
  });
  const std::size_t n = propiedades.size();
  std::vector<std::vector<std::string>> lineas;
  Paso(kTitulo, [&] {
    const kelt_objects::clsDefinicionObjeto* def = go.Definicion(p_strObjeto);
    std::vector<std::string> cabecera;
    for (const std::string& p : propiedades) cabecera.push_back(def ? def->strDescripcion(p, p_strIdioma) : p);
    lineas.push_back(std::move(cabecera));
  });
  std::vector<int> suma(n, 0);  // how many times each column is named among the totals
  for (const std::string& t : p_colTotales)
    for (std::size_t j = 0; j < n; ++j)
      if (sys::UCase(sys::Trim(t)) == sys::UCase(sys::Trim(propiedades[j]))) ++suma[j];
  Paso(kTitulo, [&] {
    clsInterfazPantalla* interfaz = objPantallas_ ? objPantallas_->Interfaces.Item(strItem_) : nullptr;
    if (!interfaz) throw std::runtime_error("No existe la pantalla '" + strItem_ + "' en las definiciones de pantalla.");
    colObjetos conjunto;
    conjunto.Add(ValoresObjeto(), strItem_);
    // One slot is reused for all records. The reference holds because conjunto gets no further
    // element.
    ValoresObjeto& hueco = *conjunto.Item(1);
    for (const ValoresObjeto& registro : p_Datos) {
      hueco = registro;
      ListaTextos textos;
      interfaz->MEM_LIST(conjunto, go, objPantallas_, p_strIdioma, &textos);
      std::vector<std::string> linea(n);
      std::size_t j = 0;
      for (const std::string& t : textos) {
        // Texts beyond the known properties are dropped, since the width and total vectors have no
        // place for them. Missing ones stay as blank cells.
        if (j >= n) break;
        linea[j] = t;
        anchos[j] = std::max(anchos[j], sys::Len(t));
        // A column named twice among the totals is added twice: amounts 10 and 5 then give 30.
        // When Plus gives no result the total keeps its previous value.
        for (int k = 0; k < suma[j]; ++k) {
          std::optional<Currency> s = totales[j].Plus(curPAN_MEM(t, 2));
          if (s) totales[j] = *s;
        }
        ++j;
      }
      lineas.push_back(std::move(linea));
    }
  });

  // A grid column of width 0 is hidden and is left out of the printout too. Its texts are still
  // measured and its total still summed.
  auto visible = [&](std::size_t j) { return p_Grid.ColWidth(static_cast<int>(j)) > 0; };
  const bool conTotales = !p_Datos.Empty() && !p_colTotales.Empty();
  std::vector<std::string> textoTotal(n);
  if (conTotales) {
    // A total is never cut: its column is as wide as it needs.
    for (std::size_t j = 0; j < n; ++j) {
      // A total of zero prints as a blank cell, the same as a column that is not totalled.
      if (totales[j].Ticks() != 0) textoTotal[j] = strCUR_PAN(totales[j], true, 2, false);
      anchos[j] = std::max(anchos[j], sys::Len(textoTotal[j]));
    }
  }
  // Row numbers take four places and a point, or more for a longer list.
  const std::size_t marca = std::max<std::size_t>(4, std::to_string(p_Datos.Count()).size());
  auto componer = [&](const std::vector<std::string>& textos) {
    std::string l;
    for (std::size_t j = 0; j < n; ++j) {
      if (!visible(j)) continue;
      // The grid's own alignment decides each column, and one blank goes before every cell, the
      // first included.
      int a = Alineacion(p_Grid.ColAlignment(static_cast<int>(j)));
      l += " " + strJustificar(j < textos.size() ? textos[j] : std::string(), kelt_filing::JUSTIFICAR_TEXTO, a,
                               static_cast<long>(anchos[j]));
    }
    return l;
  };

  std::string regla;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    std::string l = componer(lineas[i]);
    if (i == 0) {
      // The rule is measured once, on the heading line, and reused for the totals. With four
      // places for the number, the prefix takes 5 of the 10 extra dashes and 5 extend past the
      // text.
      regla = std::string(sys::Len(l) + 10, '-');
      salida.push_back({true, regla});
      // The second title is printed only together with the first; without the first, both the
      // titles and their blank lines are left out.
      if (!p_strTitulo.empty()) {
        auto centrado = [&](const std::string& t) {
          return strJustificar(sys::UCase(sys::Trim(t)), kelt_filing::JUSTIFICAR_TEXTO, kelt_filing::ALINEAR_CENTRO,
                               static_cast<long>(regla.size()));
        };
        salida.push_back({true, ""});
        salida.push_back({true, centrado(p_strTitulo)});
        if (!p_strTitulo2.empty()) {
          salida.push_back({true, ""});
          salida.push_back({true, centrado(p_strTitulo2)});
        }
        salida.push_back({true, ""});
      }
      // The indent is as wide as a row number and its point, which keeps headings above their
      // columns.
      salida.push_back({true, std::string(marca + 1, ' ') + l});
      salida.push_back({true, regla});
      salida.push_back({true, ""});
    } else {
      std::string numero = std::to_string(i);
      salida.push_back({false, std::string(marca - std::min(marca, numero.size()), ' ') + numero + "." + l});
    }
  }
  if (conTotales) {
    std::string l;
    // Totals are aligned right whatever the grid says, but use the same widths and visible columns
    // as the records.
    for (std::size_t j = 0; j < n; ++j)
      if (visible(j))
        l += " " + strJustificar(textoTotal[j], kelt_filing::JUSTIFICAR_TEXTO, kelt_filing::ALINEAR_DERECHA,
                                 static_cast<long>(anchos[j]));
    salida.push_back({true, ""});
    salida.push_back({true, regla});
    salida.push_back({true, std::string(marca + 1, ' ') + l});
    salida.push_back({true, regla});
  }
  return salida;
}

void clsControladorGrid::ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                          const rf::FlexGrid& p_Grid, const Registros& p_Datos,
                                          const kelt_objects::clsgestorObjetos& p_GestorObjetos,
                                          const std::string& p_strObjeto, const std::string& p_strIdioma,
                                          const ListaTextos& p_colTotales, bool p_booHorizontal,
                                          std::int32_t p_lngTama) {
  // A load in progress clears and refills Datos, so a printout requested in the middle of it is
  // ignored.
  if (cargando_) return;
  constexpr const char* kTitulo = "Cargar Grid";
  // The application title is borrowed during printing and must be put back at the end. The first
  // title that is not blank is used; if both are blank it stays as it was.
  const std::string tituloAplicacion = rf::AppTitle();
  if (!sys::Trim(p_strTitulo).empty()) rf::SetAppTitle(p_strTitulo);
  else if (!sys::Trim(p_strTitulo2).empty()) rf::SetAppTitle(p_strTitulo2);
  {
    rf::Hourglass reloj;
    relva::print::PrinterObject& impresora = relva::print::Printer();
    // The orientation is set before the first line goes out. A refusal is shown and the listing is
    // printed all the same.
    Paso(kTitulo, [&] {
      if (!impresora.setOrientation(p_booHorizontal ? 2 : 1)) throw std::runtime_error(impresora.LastError());
    });
    std::vector<LineaListado> lineas = LineasListado(p_strTitulo, p_strTitulo2, p_Grid, p_Datos, p_GestorObjetos,
                                                     p_strObjeto, p_strIdioma, p_colTotales);
    for (const LineaListado& l : lineas) kelt_filing::ImprimirCadena(l.negrita, l.texto, p_lngTama);
    Paso(kTitulo, [&] {
      // The document is closed only if one is open, and a failure to close it is shown without
      // skipping the title's return.
      if (impresora.Printing() && !impresora.EndDoc()) throw std::runtime_error(impresora.LastError());
    });
  }
  rf::SetAppTitle(tituloAplicacion);
}

}  // namespace kelt_screens
