#pragma once

// The list view of the backup library's windows (clsListView) and the sort of its rows
// (clsOrdenacion).

#include <cstdint>
#include <string>
#include <vector>

#include "kelt_filing/xgl_bas.h"
#include "relva/system/collection.h"

namespace relva::forms {
class ListView;
}

namespace kelt_backup {

using kelt_filing::ColeccionFilas;
using kelt_filing::FilaBAS;

// Wraps one list view in report view: columns with width and alignment, rows from collections of
// texts with optional number formatting, sorting by column, the selected rows, the column widths
// kept in an INI file, and a plain text printout.
class clsListView {
 public:
  // The list's name: it prefixes the INI sections ("<name> - Configuracion").
  std::string strNombre;
  // The INI file of the column widths; Conectar fills it when empty.
  std::string strFicheroConfiguracion;

  void booPermitirOrdenar(bool p_booValor);
  void Conectar(relva::forms::ListView* p_Control, bool p_booInicializar, bool p_booPermitirOrdenar);
  bool booAgregarFila(const FilaBAS& p_colFila, const std::string& p_strKey, std::int32_t p_lngIcono, bool p_booBold,
                      const std::string& p_strTag, bool p_booDetectarFtoNumerico);
  void AlineacionColumna(std::int32_t p_lngColumna, std::int32_t p_lngAlineacion);
  void AnchoColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho);
  bool booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho, std::int32_t p_lngAlineacion,
                         bool p_booVisible, std::int32_t p_lngIcono);
  // A click on a heading (its 1-based index as shown).
  void ColumnClick(std::int32_t p_lngColumna);
  void OrdenarPorColumna(std::int32_t p_lngColumna, bool p_booInvertirOrden);
  bool booElementosSeleccionados(std::vector<std::int32_t>& p_colElementos);
  void SeleccionarTodos();
  void GuardarConfiguracion(const std::string& p_strFichero);
  void CargarConfiguracion(const std::string& p_strFichero);
  void Clear();
  void SeleccionarFila(std::int32_t p_lngFila);
  std::int32_t lngElementoSeleccionado();
  std::int32_t lngElementos();
  // Prints the list on the current printer: widths in characters by column (a width of 0 or
  // less, or none given, leaves the column out); orientation 1 portrait, 2 landscape.
  void Imprimir(const std::string& p_strTitulo, const std::vector<std::int32_t>& p_colAnchuras,
                std::int32_t p_lngOrientacion, const std::string& p_strFont, std::int32_t p_lngTama);

  struct Columna {
    std::string TITULO;
    bool VISIBLE = true;
    std::string KEY;
  };
  const relva::sys::Collection<Columna>& colColumnas() const { return colColumnas_; }

 private:
  std::string Prefijo() const;
  relva::forms::ListView* lv_ = nullptr;
  relva::sys::Collection<Columna> colColumnas_;
  std::int32_t lngClave_ = 0;
};

// Sorts rows in place by one field (1-based position): amounts ("IM...") and numbers
// ("NUM...") by their value, dates ("FE...") as dates, any other text in the databases' Spanish
// order with case ignored. Rows that compare equal keep their order.
class clsOrdenacion {
 public:
  void Ordenar(ColeccionFilas& p_Col, const std::string& p_strTipo, std::int16_t p_intColumna, bool p_booDescendente);
};

// The value of an amount or number text: the database's form ("-1234.5") or the screen's
// ("-1.234,50"); 0 for a text that is neither.
double dblValorNumerico(const std::string& p_strTexto);

}  // namespace kelt_backup
