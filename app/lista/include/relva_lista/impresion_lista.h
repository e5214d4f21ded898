#pragma once

// The plain-text listing that the list control prints: a title block, the column header, one
// numbered line per record and an optional totals line, in a fixed-pitch font on the current
// printer. Amounts and totals are printed whole: their columns are as wide as their printed
// texts, and line numbers take as many digits as the count needs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/variant.h"
#include "relva_lista/cls_control_lista.h"

namespace relva {

struct Rejilla;

namespace impresion {

enum class Alineacion { Derecha, Izquierda, Centro };

// The text trimmed, cut to its leftmost characters (and trimmed again) when longer than the
// width, and padded with blanks to exactly the width.
std::string strAjustar(std::string_view texto, long ancho, Alineacion alineacion);

// The alignment of a grid column's code: 0-2 left, 3-5 centre, 6-8 right, others left.
Alineacion AlineacionColumna(int codigo);

struct Listado {
  std::string titulo, subtitulo, modelo;
  bool apaisado = false;
  double tamanoFuente = 9;
  std::shared_ptr<ListaTextos> totales;  // field names to total, or none
  int desplazamientoIdioma = 0;          // 0 Spanish, 100 Basque
  // The date and time of the title block (now, unless a test fixes them).
  std::function<sys::Date()> reloj;
  // Raised for every data row before it is measured and printed; it may change or replace it.
  std::function<void(std::shared_ptr<FilaLista>&)> BeforeShow;
};

// One line in the listing's font.
void ImprimirCadena(bool negrita, const std::string& texto, double tamanoFuente);
// The title block for a listing whose separator line is `separador`.
void ImprimirTitulo(const Listado& l, const std::string& separador);
// The whole listing of these rows; grid: the list's grid (its widths hide columns, its
// alignments align them); tipos: the type class of each column.
void ImprimirRegistros(const Listado& l, const Rejilla& grid, std::vector<std::shared_ptr<FilaLista>>& filas,
                       const DefinicionLista& definicion, const std::vector<int>& tipos);

}  // namespace impresion
}  // namespace relva
