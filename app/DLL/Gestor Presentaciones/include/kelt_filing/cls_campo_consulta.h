#pragma once

// The columns of the selection list and its filter combos, one object per row of the
// configuration tables <name>_CAMPOS and <name>_COMBOS of the definitions database: which query
// column a list column shows in each language, how it is titled, aligned, printed and sorted,
// the filter value it gives the list's statement, and which values a combo offers.
//
// The library's own classes (not exported); the manager makes them when it loads its set-up.

#include <cstdint>
#include <memory>
#include <string>

#include "kelt_filing/xgl_bas.h"
#include "relva/system/collection.h"

namespace relva::forms {
class ComboBox;
}

namespace kelt_filing {

class clsGesPresentacion;

class clsCampoConsulta {
 public:
  std::string strNombre;       // CAMPO: the column's name and key
  std::string strTipo;         // "STR" for text; any other type filters as a number
  std::int32_t lngLongitud = 0;  // width in the printed list
  std::string strAlinecion;    // "I" left, "D" right, "C" centred; "I" when not visible
  std::string strDescripcion;  // in the sort-order dialog and a combo's tooltip
  bool booVisible = false;
  bool booOrdenable = false;
  std::int16_t intOrdenInicial = 0;
  std::string strTitulo;       // the list's column heading
  std::string strFormateo;     // "IMPORTE": amounts shown in screen form
  std::string strCampoTablaCas, strCampoTablaEus;
  // The filter value: empty for none. Set by a combo and by the saved settings.
  std::string strValorSeleccion;
  clsGesPresentacion* objGesPresentacion = nullptr;

  // Reads a row of <name>_CAMPOS; each field that cannot be read is shown in a box titled
  // "Cargar Valores de Campo" and makes the result false.
  bool booCargar(const FilaBAS& p_Valores);
  // The query column in the manager's language ("C" Spanish, any other Basque).
  const std::string& strCampoTabla() const;
  // The filter value as an SQL literal, made by the one literal function: "NULL" for no filter;
  // a quoted text for "STR" columns and for values of other columns that are not plain numbers;
  // a number otherwise. "" when the value has no literal at all (it holds a NUL character).
  std::string strValorSQL() const;
  // The list view's alignment code: 0 left, 1 right, 2 centred.
  std::int32_t lngColAlignment() const;
  // The value trimmed and fitted to lngLongitud characters by the column's alignment.
  std::string strValorFormateado(const std::string& p_strValor) const;
};

using ColeccionCampos = relva::sys::Collection<std::shared_ptr<clsCampoConsulta>>;

class clsComboConsulta {
 public:
  std::string strNombre;       // NOMBRE: the combo's key
  std::string strDescripcion;  // the caption above the combo
  bool booOpcionTodos = false;
  std::int32_t lngAnchura = 0;  // twips; 0 or less keeps the design width
  std::shared_ptr<clsCampoConsulta> objCampoCodigo, objCampoDescripcion;
  // The entries: one row (code and description) per distinct pair, in code order; an empty row
  // first for the "all" entry when booOpcionTodos.
  ColeccionFilas colValores;
  clsGesPresentacion* objGesPresentacion = nullptr;

  // Reads a row of <name>_COMBOS; the manager's columns must be loaded. Failures are shown in
  // a box titled "Cargar Valores de Combo" and make the result false.
  bool booCargar(const FilaBAS& p_Valores);
  // Reloads colValores from the manager's write database.
  void CargarValores();
  // Fills the combo box and selects the entry of the current filter value.
  void CargarComboBox(relva::forms::ComboBox& p_Cbo);
  // The entry chosen (0-based list index; -1 for none) becomes the code column's filter value.
  void lngValorSeleccionado(std::int32_t p_lngIndice);
};

using ColeccionCombos = relva::sys::Collection<std::shared_ptr<clsComboConsulta>>;

// The numeric value of a configuration text: its leading number, rounded half to even; nullopt
// when that does not fit the type (overflow).
std::optional<std::int32_t> LeerEntero32(const std::string& texto);
std::optional<std::int16_t> LeerEntero16(const std::string& texto);

}  // namespace kelt_filing
