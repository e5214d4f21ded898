#pragma once

// clsConsultas, the table-driven query engine behind the recipients' query screen. The screen
// owns the controls; the engine owns what the definitions decide: for one screen (its form name)
// the selection fields of CONSULTA_CAMPOS_SELECCION (which "txt" box filters which column of the
// query source, how and with which operator) and the output fields of CONSULTA_CAMPOS_SALIDA
// (what is listed, totalled and printed), over the query source strConsultaDatos of the write
// database.
//
// Calling order: the screen fills its declarant combo (booCargarCombo), sets the members and
// calls booInicializar once; then booCargarListView runs a query, booImprimirListView prints its
// result, OrdenarList sorts it by a column, OrdenarPor runs the sort-order dialog and stores the
// order in the program INI, VaciarCampos empties the selection and Resize follows the window.
//
// The engine reads the screen through its controls by name and index ("txt", "cmd", "lblEstado")
// and its property "booDesarrollo" through generic access (relva/forms/control.h). Every value a
// condition compares with is a typed statement parameter; ORDER BY names only output columns;
// identifiers from the definitions are written in square brackets and refused when they could
// end them. Failures are shown in information boxes titled with the operation, as each member
// says, and the operation goes on with its next step.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/database/database.h"
#include "relva/system/collection.h"
#include "relva/system/variant.h"

namespace relva::forms {
class ComboBox;
class Form;
class ModelListView;
}  // namespace relva::forms

namespace relva {

using Fila = kelt_objects::Fila;    // a row of texts, positional and keyed
using Filas = kelt_objects::Filas;
using sys::Currency;

// A sort order: items in priority order, each with "CAMPO" (a column of the query source) and
// "TIPO_ORDEN" ("ASC" or "DESC"); the items have no keys.
using ElementoOrden = sys::Collection<std::string>;
using Orden = sys::Collection<ElementoOrden>;
ElementoOrden NuevoElementoOrden(const std::string& campo, const std::string& tipo);
// Whether a saved order's field is this column: names compare as the database compares
// identifiers, ignoring case (the saved order comes from an INI file, which a person may edit).
bool booMismoCampo(const std::string& p_strCampo, const std::string& p_strColumna);

// A total: the running sum, its title and, for the hook's totals, how it is written ("IMP" an
// amount with two decimals, "NUM" the value as it stands).
struct Total {
  Currency VALOR;
  std::string DESCRIPCION;
  std::optional<std::string> TIPO;
};
using Totales = sys::Collection<Total>;

// The optional hook of the list loading (no screen of this program sets one).
class IControlConsultas {
 public:
  virtual ~IControlConsultas();
  // At the start of every load.
  virtual void IniciarConsulta() = 0;
  // Each result row before it is listed: its shown texts keyed by column; the hook may change it.
  virtual void ElementoListado(sys::Collection<std::string>& p_Fila) = 0;
  // After the rows: further totals for the status line and the printout.
  virtual void ObtenerTotalesAdicionales(Totales& p_colTotales) = 0;
};

// An output field's positions (Part of the definitions' row order, 1-based).
namespace salida {
inline constexpr int NOMBRE_BD = 1, DES_CAS = 2, DES_CAS_ABR = 3, DES_EUS = 4, DES_EUS_ABR = 5, ALINEACION = 6,
                     LONGITUD = 7, TIPO_DATO = 8, ANCHURA_PAN = 9, ANCHURA_IMP = 10, TOTALIZAR = 11,
                     INVISIBLE = 12, ORDEN = 13;
}
namespace seleccion {
inline constexpr int NOMBRE_BD = 1, DESCRIPCION = 2, TIPO_DATO_BD = 3, INDICE = 4, ESPECIAL = 5, OPERADOR = 6;
}

// The statement of a query run: its text and its parameters, in order.
struct SentenciaConsulta {
  std::string sql;
  db::Params parametros;
  // The same selection and conditions without ORDER BY (what the row count reads).
  std::string sqlRecuento;
  // With a key column of the source (clsConsultas::strClaveConsulta), the statements of a load
  // in short reads: the statement with the key as its last column; the keys of its rows, in its
  // order; and the rows of a list of keys (a JSON array, bound before the conditions' values)
  // that still meet the conditions, each with its place in the list as its last column.
  std::string sqlConClave, sqlClaves, sqlPorClaves;
};

class clsConsultas {
 public:
  clsConsultas();
  ~clsConsultas();  // releases the collections and closes both databases
  clsConsultas(const clsConsultas&) = delete;
  clsConsultas& operator=(const clsConsultas&) = delete;

  // ---- public members (the screen sets those not filled by booInicializar) ----
  Filas colCamposSeleccion;   // keyed "K_" + INDICE
  Filas colCamposSalida;      // in ORDEN order; each row also holds its list column under "COL_LIS"
  Filas colResultadoConsulta; // kept empty
  std::string strConsultaDatos;
  // A whole-number column of strConsultaDatos that no two of its rows share. With it, a load
  // reads its first rows and the keys of the rest in one short read and then the rest by their
  // keys, a few at a time, so that other workstations' saves wait at most for one of those reads;
  // without it, the whole result is read at once.
  std::string strClaveConsulta;
  // The databases the screen opened and hands over; the query runs on DtbEscritura.
  std::unique_ptr<db::Database> DtbLectura;
  std::unique_ptr<db::Database> DtbEscritura;
  std::string strIdioma = "C";
  bool booApaisado = true;
  // The program INI's file name in the program folder: the saved sort order lives there.
  std::string StrFicheroINI;
  std::string strTituloImpreso, strTituloNumRegs, strTituloModelo;
  bool booLetraGrande = false;
  IControlConsultas* objControlConsultas = nullptr;

  // ---- operations ----
  bool booInicializar(forms::Form& p_Form, forms::ModelListView& p_objListView);
  // p_lngCodMen: the PAN message that starts the status line, -1 the standard one (33).
  bool booCargarListView(forms::Form& p_Form, forms::ModelListView& p_objListView, std::int32_t p_lngCodMen,
                         bool p_booOrdenar);
  // The rows' first values into the combo box, their second values (when asked) into the texts.
  bool booCargarCombo(forms::ComboBox& p_objComboBox, const std::string& p_strSQL,
                      sys::Collection<std::string>* p_colValoresAuxiliares = nullptr);
  bool booImprimirListView(forms::Form& p_Form, forms::ModelListView& p_objListView);
  void OrdenarList(forms::Form& p_Form, forms::ModelListView& p_objList, std::int16_t p_intColumna);
  void VaciarCampos(forms::Form& p_Form, forms::ModelListView& p_objListView);
  bool booNUEVO(const std::string& p_strOBJConsulta, kelt_objects::ValoresObjeto& p_Objeto);
  void Resize(forms::Form& p_Form);
  void OrdenarPor(forms::Form& p_Form, forms::ModelListView& p_objListView, std::int32_t p_lngCodMen,
                  bool p_booOrdenar);
  void ObtenerCamposOrdenarPor();

  // ---- what the operations leave, for the screen and for tests ----
  std::int32_t lngNumRegistros() const { return lngNumRegistros_; }
  bool booExcesoAnchura() const { return booExcesoAnchura_; }
  const Totales& colTotales() const { return colTotales_; }
  const Totales& colTotalesAdicionales() const { return colTotalesAdicionales_; }
  const Orden& colOrden() const { return colOrden_; }
  const Filas& colCamposOrdenables() const { return colCamposOrdenables_; }
  // The statement the last load ran (built by booGenerarConsulta).
  const SentenciaConsulta& UltimaSentencia() const { return ultima_; }
  // True while a load reads its rows: the screen refuses to close then.
  bool booCargando() const { return booCargando_; }
  // The line width of the current print settings (152, 170 or 70).
  int intAnchoLinea() const;

  // The list's printed line of a row (Part of the printout: a blank, then each printed column
  // justified to its width and a blank); an amount is never cut.
  std::string strLineaImpresa(const forms::ModelListView& p_objListView, int p_intFila) const;
  bool booExisteCampoSeleccion(std::int32_t p_intIndice) const;
  std::int16_t intIdxColSalida(std::int32_t p_intColumna) const;
  static bool booTieneTipo(const Total& p_Total) { return p_Total.TIPO.has_value(); }
  void CompletarTotalesAdicionales(Totales& p_colTotales);

 private:
  struct DefSalida;
  struct DefSeleccion;
  bool booComprobarCampos(forms::Form& p_Form);
  bool booExisteTablaConsulta();
  void ConfigurarListView(forms::Form& p_Form, forms::ModelListView& p_objListView);
  bool booGenerarConsulta(forms::Form& p_Form, SentenciaConsulta& p_Sentencia);
  void PrepararDefiniciones();
  void LeerOrdenINI();
  void GrabarOrdenINI();
  std::string strEstado(std::int32_t p_lngCodMen);

  // Printing.
  void InicializarImpresora();
  bool intTotalHojas(const forms::ModelListView& p_objListView, std::int32_t& p_intLineas, std::int32_t& p_intHojas,
                     std::string& p_strFecha, std::string& p_strHora);
  void ImprimirCabecerasPagina(const forms::ModelListView& p_objListView, std::int32_t p_intPagina,
                               std::int32_t p_intTotal, const std::string& p_strFecha, const std::string& p_strHora);
  void ImprimirPiePagina();
  int intAnchoCabecera() const;

  Totales colTotales_;
  Totales colTotalesAdicionales_;
  Orden colOrden_;
  Filas colCamposOrdenables_;
  // The window's size at set-up and at the last resize, in twips (any size a screen can have).
  long intAltoMinimo_ = 0, intAnchoMinimo_ = 0, intAltoAnterior_ = 0, intAnchoAnterior_ = 0;
  std::int32_t lngNumRegistros_ = 0;
  bool booExcesoAnchura_ = false;
  bool booCargando_ = false;
  std::string strNombrePantalla_;
  SentenciaConsulta ultima_;
  // The output fields as the loading, the sorting and the printout use them, in ORDEN order.
  std::vector<DefSalida> salida_;
};

}  // namespace relva
