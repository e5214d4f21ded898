#pragma once

// A small wrapper over a list view in report view: its look, the table's columns (visible ones
// get a header, hidden ones only a place in each row), rows from ordered value collections, the
// selection, sorting by a clicked column with a "+"/"-" mark, and the column widths kept in an
// INI file ([Configuracion] Columnas, [Columna<k>] Ancho).
//
// The library's own class (not exported).

#include <cstdint>
#include <string>

#include "kelt_filing/xgl_bas.h"
#include "relva/system/collection.h"

namespace relva::forms {
class ListView;
}

namespace kelt_filing {

class clsListView {
 public:
  clsListView();
  ~clsListView();
  clsListView(const clsListView&) = delete;
  clsListView& operator=(const clsListView&) = delete;

  // The INI file of the widths; empty until Conectar makes it "<library folder>/<control>.INI".
  std::string strFicheroConfiguracion;

  void Conectar(relva::forms::ListView& p_Control, bool p_booInicializar, bool p_booPermitirOrdenar);
  // Width and alignment -1 leave the control's default. A hidden column takes a key all the same.
  bool booAgregarColumna(const std::string& p_strTitulo, std::int32_t p_lngAncho, std::int32_t p_lngAlineacion,
                         bool p_booVisible);
  // One value per registered column, by position; a non-empty key that is used already refuses
  // the row (box "Agregar Fila").
  bool booAgregarFila(const FilaBAS& p_colFila, const std::string& p_strKey);
  void Clear();
  // Appends the 1-based position of every selected row, in row order.
  bool booElementosSeleccionados(relva::sys::Collection<std::int32_t>& p_colElementos);
  void SeleccionarTodos();
  // Selects the row (others keep their selection) and scrolls it into view.
  void SeleccionarFila(std::int32_t p_lngFila);
  void booPermitirOrdenar(bool p_booValor);
  void AlineacionColumna(std::int32_t p_lngColumna, std::int32_t p_lngAlineacion);
  void AnchoColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho);
  // For the owner to forward the control's column clicks (header position, 1-based).
  void ColumnClick(std::int32_t p_lngColumna);
  void OrdenarPorColumna(std::int32_t p_lngColumna, bool p_booInvertirOrden);
  // An empty name means strFicheroConfiguracion, which the caller's variable then receives.
  void GuardarConfiguracion(std::string& p_strFichero);
  void CargarConfiguracion(std::string& p_strFichero);

  relva::forms::ListView* Control() const { return control_; }

 private:
  struct Columna {
    std::string TITULO;
    bool VISIBLE = false;
    std::string KEY;
  };
  std::string strNuevaClave();
  void ActualizarCabeceras(std::int32_t p_lngMarcada);

  relva::forms::ListView* control_ = nullptr;
  relva::sys::Collection<Columna> columnas_;
  long contador_ = 0;
};

}  // namespace kelt_filing
