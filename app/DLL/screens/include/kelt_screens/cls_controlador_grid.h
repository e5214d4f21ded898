#pragma once

// The grid controller: turns a window's grid into the list of the object records of one
// business object, read through a named one-table SQL connection.
//
// The grid has one fixed row (the headings) and one column per property of the object, in the
// object's property order; column c shows property c + 1. The definitions must provide the SQL
// connection and a screen named after the object (strItem) that binds its properties, one per
// column, in that order: the cells are that screen's texts (strMEM_GRID).
//
// Use: configure (AddColumna, AddCampoSeleccion, AddControlDependiente, conditions), bind
// (Inicializar), then per load ValoresSeleccion_RESET / _ADD, strIdioma, CargarGrid; read
// lngFilas, lngFilaSeleccionada and Datos(lngFilaSeleccionada); ImprimirFlexGrid prints the
// records. Conditions compare a column with a value that travels as a statement parameter; a
// condition whose value is empty does not restrict the query.
//
// A load reads the whole result, makes one record per row and fills the grid with one refresh
// of the view; no window events run during it. While it runs the dependent controls are
// disabled and further calls to CargarGrid and ImprimirFlexGrid return at once; afterwards the
// dependent controls are enabled only when the list has rows.
//
// Failures are shown in information boxes ("Inicialización del Grid ...", "Columnas del grid",
// "Cargar Grid", "Carga de una lista") and the next step runs; the services called report their
// own.

#include <cstdint>
#include <string>
#include <vector>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_objects/tipos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace relva::forms {
class FlexGrid;
class Form;
}  // namespace relva::forms

namespace kelt_screens {

class clsGestorPantallas;

class RELVA_EXPORT clsControladorGrid {
 public:
  using Registros = kelt_objects::Collection<kelt_objects::ValoresObjeto>;

  clsControladorGrid();
  ~clsControladorGrid();
  clsControladorGrid(const clsControladorGrid&) = delete;
  clsControladorGrid& operator=(const clsControladorGrid&) = delete;

  // The object records of the last load, in grid order: record i is grid row i.
  Registros Datos;
  std::string strIdioma = "C";

  void ValoresSeleccion_ADD(const relva::sys::Variant& p_varValor);
  void ValoresSeleccion_RESET();
  // A column's width (twips) and alignment (the grid's codes 0-9), applied by Inicializar.
  void AddColumna(std::int32_t p_lngColumna, std::int32_t p_lngAncho, std::int32_t p_lngAlineacion);
  void Inicializar(clsGestorPantallas& p_GestorPantallas, kelt_sql::clsGestorConexSQL& p_GestorConexionesSQL,
                   kelt_objects::IAlmacenamiento& p_GestorAlmacenamiento,
                   const kelt_objects::clsgestorObjetos& p_GestorObjetos, relva::forms::Form& p_Form,
                   const std::string& p_strConexion, const std::string& p_strItem, const std::string& p_strIdioma,
                   relva::forms::FlexGrid& p_Grid);
  std::int32_t lngFilas() const;
  // The grid's RowSel, which is the index in Datos.
  std::int32_t lngFilaSeleccionada() const;
  // The value must have the property's memory type. p_strCampo gives the column at once (for a
  // condition added after Inicializar); otherwise Inicializar finds it from the connection.
  void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                            const relva::sys::Variant& p_varValor, const std::string& p_strCampo = {});
  // Removes the first condition on that property (exact name).
  void RemoveCondicionConsulta(const std::string& p_strCampoItem);
  void AddControlDependiente(const std::string& p_strNombre, std::int16_t p_intIndex);
  // A re-selection position: 1-based, in the object's property order.
  void AddCampoSeleccion(std::int16_t p_intNumero);

  // Loads the records sorted by column names (ascending) and shows them; selects the record
  // whose values at the re-selection positions equal the re-selection values, else row 1; with
  // p_booFilaTopRow it scrolls that record to the top when it is out of view.
  void CargarGrid(const kelt_objects::ListaTextos& p_CamposOrden, bool p_booFilaTopRow = false);
  // The same with sort entries {"CAMPO", "TIPO_ORDEN" ("ASC"/"DESC")}.
  void CargarGrid(const kelt_objects::Filas& p_CamposOrden, bool p_booFilaTopRow = false);
  // Fills a grid from records: headings in the language, one line per record, data row 1 selected;
  // without records one blank row stays. Uses the controller's binding for the lines.
  void CargarFlexGrid(relva::forms::FlexGrid& p_Grid, const Registros& p_Datos,
                      const kelt_objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                      const std::string& p_strIdioma);
  // Prints the records as a text listing in Courier New on the current printer (see below).
  void ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                        const relva::forms::FlexGrid& p_Grid, const Registros& p_Datos,
                        const kelt_objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                        const std::string& p_strIdioma, const kelt_objects::ListaTextos& p_colTotales,
                        bool p_booHorizontal, std::int32_t p_lngTama = 7);
  // Selects the whole data row p_lngNum (1-based).
  void SeleccionarFilaGrid(relva::forms::FlexGrid& p_Grid, std::int32_t p_lngNum);

  // True while a load runs.
  bool booCargando() const { return cargando_; }

 private:
  struct LineaListado {
    bool negrita;
    std::string texto;
  };
  // The lines ImprimirFlexGrid prints, in order.
  std::vector<LineaListado> LineasListado(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                                          const relva::forms::FlexGrid& p_Grid, const Registros& p_Datos,
                                          const kelt_objects::clsgestorObjetos& p_GestorObjetos,
                                          const std::string& p_strObjeto, const std::string& p_strIdioma,
                                          const kelt_objects::ListaTextos& p_colTotales);
  struct Columna {
    std::int32_t COLUMNA, ANCHO, ALINEACION;
  };
  struct ControlDependiente {
    std::string NOMBRE;
    std::int16_t INDEX;
  };
  template <class Orden>
  void Cargar(const Orden& orden, bool filaArriba);
  void AplicarColumnas();
  void HabilitarControlesDependientes(bool p_booHabilitar);
  std::int32_t lngBuscarFilaSeleccion() const;
  template <class Orden>
  bool booCargarLista(const Orden& orden);

  std::vector<relva::sys::Variant> colValoresSeleccion_;
  clsGestorPantallas* objPantallas_ = nullptr;
  kelt_sql::clsGestorConexSQL* objConexionesSQL_ = nullptr;
  kelt_objects::IAlmacenamiento* objAlmacenamiento_ = nullptr;
  const kelt_objects::clsgestorObjetos* objObjetos_ = nullptr;
  relva::forms::Form* objFormulario_ = nullptr;
  std::string strConexion_;
  std::string strItem_;
  std::vector<std::int16_t> colCamposSeleccion_;
  std::vector<ControlDependiente> colControlesDependientes_;
  kelt_sql::ListaCondiciones colCondiciones_;
  std::vector<Columna> colColumnas_;
  relva::forms::FlexGrid* objGrid_ = nullptr;
  bool cargando_ = false;
};

}  // namespace kelt_screens
