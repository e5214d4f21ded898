#pragma once

// The list control without its window: the column model, the paged result, the page and
// scroll arithmetic, the selection, search and positioning, the sort order, the saved
// properties and the layout in twips. The window (ctrl_lista.h) shows this model through the
// grid, scroll bar, buttons and labels of platform/forms and hands it the user's actions.
//
// The grids and the scroll bar are held here as plain state (Rejilla, Barra) with the members
// the list control uses of them. A change of the scroll bar's value runs the control's change
// handler at once, as the scroll bar's own Change event does; the grid's row change, selection
// change, click and key release handlers run when the window reports the user's action.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "relva/database/database.h"
#include "relva/forms/value.h"
#include "relva_lista/cls_control_lista.h"
#include "relva_lista/registros_lista.h"

namespace relva {

// The grid's default column width and row height (twips) where none is set.
inline constexpr long kAnchoColumnaDefecto = 960;
inline constexpr long kAltoFilaDefecto = 240;

// A grid: cells of text by row and column (counted from 0, the fixed ones included), sizes in
// twips, the current cell and the selection.
struct Rejilla {
  int Rows() const { return static_cast<int>(celdas.size()); }
  void setRows(int n);
  int Cols() const { return cols; }
  void setCols(int n);
  std::string TextMatrix(int r, int c) const;
  void setTextMatrix(int r, int c, std::string t);
  long ColWidth(int c) const;
  void setColWidth(int c, long w);
  long RowHeight(int r) const;
  void setRowHeight(int r, long h);  // r = -1: every row
  int ColAlignment(int c) const;
  void setColAlignment(int c, int a);
  void Clear();

  std::vector<std::vector<std::string>> celdas = std::vector<std::vector<std::string>>(2, std::vector<std::string>(2));
  int cols = 2;
  int fixedRows = 1, fixedCols = 1;
  std::vector<long> anchos = {-1, -1};   // -1: the default width
  std::vector<long> altos = {-1, -1};    // -1: the default height
  std::vector<int> alineaciones = {9, 9};
  int row = 1, col = 1, rowSel = 1, colSel = 1;
  int topRow = 1, leftCol = 0;
  int selectionMode = 0, highLight = 1, focusRect = 1, scrollBars = 3;
  bool enabled = true, visible = true;
  long backColor = 0, foreColor = 0, backColorFixed = 0, foreColorFixed = 0, backColorSel = 0, foreColorSel = 0;
};

// The vertical scroll bar of the list.
struct Barra {
  int value = 10, min = 0, max = 10, smallChange = 1, largeChange = 5;
  bool visible = true, enabled = true;
};

// Place and size of one constituent (twips, within the control; the count labels within the
// count frame).
struct Caja {
  long left = 0, top = 0, width = 0, height = 0;
  bool visible = true, enabled = true;
};

// The constituents laid out by the control.
enum Pieza : int { kBuscar, kOrdenar, kImprimir, kLista, kScroll, kSeleccion, kMarco, kEtiqueta0, kEtiqueta1, kPiezas };

// The saved properties of a form, by name (names compare ignoring case).
class BolsaPropiedades {
 public:
  bool Leer(const std::string& nombre, forms::Value& out) const;
  void Escribir(const std::string& nombre, forms::Value v);
  void Quitar(const std::string& nombre);
  const std::vector<std::pair<std::string, forms::Value>>& Entradas() const { return entradas_; }

 private:
  std::vector<std::pair<std::string, forms::Value>> entradas_;
};

class ModeloLista {
 public:
  ModeloLista();  // Initialize
  ~ModeloLista();
  ModeloLista(const ModeloLista&) = delete;
  ModeloLista& operator=(const ModeloLista&) = delete;

  // ---- what the window provides -------------------------------------------------------------
  // Events of the control (the window raises the others straight from its grid).
  std::function<void()> VScroll, HScroll, Click;
  std::function<void(int& KeyCode, int Shift)> KeyUp;
  std::function<void(std::shared_ptr<FilaLista>& fila)> BeforeShow;
  // The container hears which saved property changed.
  std::function<void(const std::string& nombre)> PropertyChanged;
  // Enables one control of the owning window, found by name and index (missing: skipped).
  std::function<void(const std::string& nombre, int index, bool enabled)> HabilitarControlFormulario;
  // Width in twips of a text in the count caption's font (bold "MS Sans Serif" 8.25).
  std::function<long(const std::string&)> AnchoTexto;
  // Runs pending window events (the down-arrow scroll lets them run before it reloads).
  std::function<void()> ProcesarEventos;
  // The mouse pointer of the screen: 11 hourglass, 0 default.
  std::function<void(int)> Puntero;

  // ---- data source (columns and query) --------------------------------------------------------
  void BDRead(db::Database* p) { bdRead_ = p; Cambio("BDRead"); }
  db::Database* BDRead() const { return bdRead_; }
  void BDWrite(db::Database* p) { bdWrite_ = p; Cambio("BDWrite"); }
  db::Database* BDWrite() const { return bdWrite_; }
  const std::string& strSQLSelect() const { return sqlSelect_; }
  void strSQLSelect(std::string s) { sqlSelect_ = std::move(s); Cambio("strSQLSelect"); }
  const std::string& strSQLWhere() const { return sqlWhere_; }
  // The condition without WHERE; its values travel as bound parameters ("?" or ":NAME").
  void strSQLWhere(std::string s, db::Params parametros = {});
  const db::Params& ParametrosWhere() const { return parametrosWhere_; }
  const std::string& strCampoClave() const { return campoClave_; }
  void strCampoClave(std::string s) { campoClave_ = std::move(s); }
  ListaTextos& colClaves() { return claves_; }
  void colClaves(ListaTextos c) { claves_ = std::move(c); }
  std::shared_ptr<DefinicionLista> Definicion() const { return definicion_; }
  void Definicion(std::shared_ptr<DefinicionLista> d);

  void ConfigurarLista(const std::string& p_strNombre, const std::string& p_strDefGListasTabla = "DefGListas");
  const std::string& strNombreLista() const { return nombreLista_; }
  long lngAnchoTotal() const { return anchoTotal_; }
  int booTipo(const std::string& p_strCampo) const;
  std::string AlinearColumna(const std::string& p_strAlineacion) const;
  void OcultarColumna(long p_lngColumna, bool p_booVaciarTextoColumna);

  // ---- loading and paging -------------------------------------------------------------------
  void CargarDatos();
  void Clear();
  long FirstRow() const { return primeraFila_; }
  long LastRow() const { return ultimaFila_; }
  long lngNumRegistros() const;
  const std::string& strNumRegistros() const { return etiquetaNReg_; }
  void strNumRegistros(std::string s);
  const std::string& strCuentaRegistros() const { return cuentaNReg_; }
  bool booPaginado() const { return paginado_; }
  bool HayRegistros() const { return registros_.Abierto(); }
  RegistrosLista& Registros() { return registros_; }
  const std::vector<std::shared_ptr<FilaLista>>& colPagina() const { return pagina_; }
  long lngFilasPorPagina() const;

  // The user's actions on the grid and the scroll bar.
  void grdLista_KeyUp(int& KeyCode, int Shift);
  void grdLista_RowColChange(int p_intFilaNueva);
  void grdLista_SelChange(int p_intFilaSel);
  void grdLista_Click(int p_intFila);
  void grdLista_Scroll();  // sideways
  void scbLista_Cambio(int p_intValor);
  // The scroll bar's value; a change runs the change handler.
  void ValorScroll(int v);

  // ---- selection and dependent controls -----------------------------------------------------
  void SeleccionarFilaGrid(Rejilla& p_grid, long n);
  const std::optional<ElementoLista>& colElementoSeleccionado() const { return seleccionado_; }
  void colElementoSeleccionado(std::optional<ElementoLista> e) { seleccionado_ = std::move(e); }
  const std::optional<ElementoLista>& colElementoAnterior() const { return anterior_; }
  void colElementoAnterior(std::optional<ElementoLista> e) { anterior_ = std::move(e); }
  const std::optional<ElementoLista>& colElementoSiguiente() const { return siguiente_; }
  void colElementoSiguiente(std::optional<ElementoLista> e) { siguiente_ = std::move(e); }
  long intRegistroSeleccionado() const { return seleccionadoPos_; }
  long FilaSeleccionada() const;
  void AddControlDependiente(const std::string& p_strNombre, int p_intIndex);
  void InicializarColeccionSeleccion(ElementoLista& p_col) const;
  static void ModificarCampoElementoSel(ElementoLista& p_col, const std::string& p_strClave, const std::string& p_strValor);

  // ---- search and positioning ---------------------------------------------------------------
  // One search over the result (search first, or next from after the current record).
  void Buscar(std::string& p_strTexto, const std::string& p_strCampo, int p_intModo, bool p_booSiguiente);
  static int intBuscarCadena(std::string& p_strTexto, const std::string& p_strValor, int p_intModo);
  // The same with a text already trimmed and in upper case, left as it is.
  static int BuscarEnValor(const std::string& p_strTexto, const std::string& p_strValor, int p_intModo);
  void Posicionar(const std::optional<ElementoLista>& p_colValores);
  // The control's search state (text, 0-based column position in Definicion, match mode).
  std::string strTextoBusqueda;
  int intIndexCampo = 0;
  int intIndexCoincidir = 0;

  // ---- sort order ---------------------------------------------------------------------------
  std::shared_ptr<OrdenLista> Orden();
  void Orden(std::shared_ptr<OrdenLista> p_colOrden);
  bool booEstablecerOrden(const std::string& p_strCampo, std::shared_ptr<OrdenLista> p_colOrden,
                          const std::string& p_strTipoOrden);
  const std::string& FicheroINI() const { return ficheroIni_; }
  void FicheroINI(std::string p_strFichIni) { ficheroIni_ = std::move(p_strFichIni); }
  bool booOrdenDialogo = false;
  static std::string INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                       const std::string& p_entrada, const std::string& p_defecto);
  static int INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                   const std::string& p_entrada, const std::string& p_valor);
  // Reopens the query in that order (none: nothing happens).
  void Ordenar(const std::shared_ptr<OrdenLista>& p_colOrden);
  // The orderable fields: the labels of the visible columns, as the grid's label row shows them.
  bool booObtenerCamposVisibles(Rejilla& p_grid, ListaTextos& p_col);
  // Fills the page; with positioning it places it from the scroll bar's value.
  void CargarElementos(bool p_booPosicionar, const std::shared_ptr<OrdenLista>& p_colOrden);
  void MoverPrimero() { posicion_ = 0; }

  // ---- printing -----------------------------------------------------------------------------
  std::string strTituloImpresion, strSubTituloImpresion, strTituloModelo;
  int intTamañoFuenteImpresion = 0;
  long TipoImpresion = 0;  // 0 landscape, any other value portrait
  std::shared_ptr<ListaTextos> colTotalesImpresion;
  std::function<void()> BeforePrint;
  // The date and time of the printout's title block (now, unless a test fixes them).
  std::function<sys::Date()> RelojImpresion;
  // The print button: the whole result as a listing on the current printer.
  void cmdImprimirLista_Click();

  // ---- properties and layout ----------------------------------------------------------------
  void InitProperties();
  void ReadProperties(const BolsaPropiedades& bolsa);
  void WriteProperties(BolsaPropiedades& bolsa) const;
  // The control's own size, as the owning window gives it (the Resize event).
  void Resize(long ancho, long alto);
  long AnchoControl() const { return ancho_; }
  long AltoControl() const { return alto_; }
  const Caja& Geometria(Pieza p) const { return cajas_[p]; }
  void Terminar();
  bool booTerminado() const { return terminado_; }

  const std::string& Idioma() const { return idioma_; }
  void Idioma(std::string s);
  int intDesplazamientoIdioma() const { return desplazamiento_; }
  const std::string& strSufijoIdioma() const { return sufijo_; }

  int SmallChange() const { return smallChange_; }
  void SmallChange(int v);
  long SelectionMode() const { return selectionMode_; }
  void SelectionMode(long v);
  long ScrollBars() const { return scrollBars_; }
  void ScrollBars(long v);
  long RowsHeight() const { return rowsHeight_; }
  void RowsHeight(long v);
  int MousePointer() const { return mousePointer_; }
  void MousePointer(int v);
  int LargeChange() const { return largeChange_; }
  void LargeChange(int v);
  int Index() const { return index_; }
  void Index(int v);
  long HighLight() const { return highLight_; }
  void HighLight(long v);
  long ForeColorSel() const { return foreColorSel_; }
  void ForeColorSel(long v);
  long ForeColorFixed() const { return foreColorFixed_; }
  void ForeColorFixed(long v);
  long ForeColor() const { return foreColor_; }
  void ForeColor(long v);
  long FixedRows() const { return fixedRows_; }
  void FixedRows(long v);
  long FixedCols() const { return fixedCols_; }
  void FixedCols(long v);
  bool Enabled() const { return enabled_; }
  void Enabled(bool v);
  long ColsWidth() const { return colsWidth_; }
  void ColsWidth(long v);
  long WidthLista() const { return widthLista_; }
  void WidthLista(long v);
  long HeightLista() const { return heightLista_; }
  void HeightLista(long v);
  long BackColorSel() const { return backColorSel_; }
  void BackColorSel(long v);
  long BackColorFixed() const { return backColorFixed_; }
  void BackColorFixed(long v);
  long BackColor() const { return backColor_; }
  void BackColor(long v);
  long Row() const { return row_; }
  void Row(long v);
  long Col() const { return col_; }
  void Col(long v);
  long ColSel() const { return colSel_; }
  void ColSel(long v);
  long RowSel() const { return rowSel_; }
  void RowSel(long v);
  long Cols() const { return cols_; }
  void Cols(long v);
  long Rows() const { return rows_; }
  void Rows(long v);
  bool VisibleSel() const { return visibleSel_; }
  void VisibleSel(bool v);
  bool VisibleNReg() const { return visibleNReg_; }
  void VisibleNReg(bool v);
  bool VisibleBuscar() const { return visibleBuscar_; }
  void VisibleBuscar(bool v);
  bool VisibleOrdenar() const { return visibleOrdenar_; }
  void VisibleOrdenar(bool v);
  bool VisibleImprimir() const { return visibleImprimir_; }
  void VisibleImprimir(bool v);

  long RowHeight(long fila) const { return lista_.RowHeight(static_cast<int>(fila)); }
  void RowHeight(long fila, long alto) { lista_.setRowHeight(static_cast<int>(fila), alto); }
  long ColWidth(long columna) const { return lista_.ColWidth(static_cast<int>(columna)); }
  void ColWidth(long columna, long ancho);
  int LeftCol() const { return lista_.leftCol; }
  void LeftCol(int v);
  std::string TextMatrix(long fila, long columna) const;
  void TextMatrix(long fila, long columna, std::string texto);
  int ColAlignment(long columna) const { return lista_.ColAlignment(static_cast<int>(columna)); }
  void ColAlignment(long columna, int a) { lista_.setColAlignment(static_cast<int>(columna), a); }

  // The grids, the scroll bar and the button slots, for the window and for tests.
  Rejilla& grdLista() { return lista_; }
  Rejilla& grdSelec() { return selec_; }
  const Barra& scbLista() const { return barra_; }
  long Slot(const std::string& boton) const;
  // The open search dialog's state, so that Terminar can close it (6).
  std::function<void(int)> CerrarBusqueda;

 private:
  friend class ctrlLista;
  // Columns and rows read from the database.
  std::shared_ptr<DefinicionLista> colCargarDefinicion(const std::string& nombre, const std::string& tabla);
  void PonerCabeceras();
  bool colLeerRegistros(RegistrosLista& r, long maximo, std::vector<std::shared_ptr<FilaLista>>& out);
  std::shared_ptr<FilaLista> Fila(RegistrosLista& r, long posicion);
  static std::shared_ptr<FilaLista> Fila(const std::vector<std::string>& campos, const RegistrosLista::Fila* valores,
                                         long posicion);
  // Loading and paging.
  void RellenarGrid();
  std::shared_ptr<FilaLista> colDatos(long posicion);
  void ValidarUltimoRegistro();
  void DeshabilitarControlLista();
  void HabilitarControlLista();
  void TeclaPaginaAbajo();
  bool AbrirConsulta(const std::string& orderBy, bool avisar, const char* procedimiento,
                     std::vector<TerminoOrden> terminos = {}, std::vector<std::string> desempate = {});
  // After another connection's change, or this one's, since the last read: the count, the scroll
  // bar and the selected record's place again. True when the data had changed.
  bool Sincronizar();
  // The selected record's key fields as a condition (empty when it has none).
  std::vector<std::pair<std::string, db::Value>> CondicionClaves(const ElementoLista& e, bool avisar);
  // Layout.
  void RedimensionarLista(bool booAjustarAlto);
  void AjustarBarraHorizontal();
  void AumentarAltura();
  void ReducirAltura();
  void EncuadrarControlLista();
  void ActualizarPosicionBotones(bool booRegistrar, long lngDesplazamiento);
  void CambiarAlto(long alto);  // the control's own height changed by the control: Resize at once
  void Cambio(const char* nombre) const;
  // Search and positioning.
  void BuscarPosicion(const std::vector<std::pair<std::string, db::Value>>& condicion);
  db::Value ValidarTipo(const std::string& campo, const std::string& valor) const;
  // Sort order.
  std::shared_ptr<OrdenLista> ObtenerColeccionINI(int n);
  // Selection and the dependent controls.
  void ActualizarGridSeleccion();
  void ValidarRowSel();
  void InicializarColecciones();
  std::optional<ElementoLista> RellenarElemento(long p);
  long intBuscarClave(long clave) const;
  void ActivarResaltado();
  void QuitarResaltado();
  void HabilitarControlesDependientes(bool b);

  void Error(const std::string& descripcion, const char* procedimiento, const char* modulo = "ctrlLista") const;
  void Hourglass(bool on) const;

  // data source
  db::Database* bdRead_ = nullptr;
  db::Database* bdWrite_ = nullptr;
  std::string sqlSelect_, sqlWhere_, campoClave_, nombreLista_;
  db::Params parametrosWhere_;
  ListaTextos claves_;
  std::shared_ptr<DefinicionLista> definicion_;
  std::vector<int> tipos_;  // type class of each definition, by position
  long anchoTotal_ = 0;
  // result and page
  RegistrosLista registros_;
  long posicion_ = 0;  // the result's current record (0-based; RecordCount: past its end)
  std::vector<std::shared_ptr<FilaLista>> pagina_;
  bool paginado_ = true, restaurar_ = false;
  long filasGuardadas_ = 0;
  bool visibleSelGuardado_ = true, visibleNRegGuardado_ = true, deshabilitado_ = false;
  bool enCambioScroll_ = false, enCambioFila_ = false, enCambioSeleccion_ = false;
  int valorScrollAnterior_ = 0;
  long primeraFila_ = 2, ultimaFila_ = 0;
  std::string etiquetaNReg_ = "Núm. Registros:", cuentaNReg_;
  // selection
  long seleccionadoPos_ = 0;
  std::optional<ElementoLista> seleccionado_, anterior_, siguiente_;
  std::vector<std::pair<std::string, int>> dependientes_;
  // sort order
  std::shared_ptr<OrdenLista> orden_;
  std::string ficheroIni_;
  // grids and bar
  Rejilla lista_, selec_;
  Barra barra_;
  // saved properties
  int smallChange_ = 1, largeChange_ = 1, mousePointer_ = 0, index_ = 0;
  long selectionMode_ = 0, scrollBars_ = 0, rowsHeight_ = 225, highLight_ = 0;
  long foreColorSel_, foreColorFixed_, foreColor_, backColorSel_, backColorFixed_, backColor_;
  long fixedRows_ = 1, fixedCols_ = 0, colsWidth_ = 750, widthLista_ = 5000, heightLista_ = 1700;
  long row_ = 0, col_ = 0, colSel_ = 0, rowSel_ = 0, cols_ = 7, rows_ = 7;
  bool enabled_ = true;
  bool visibleSel_ = true, visibleNReg_ = true;
  bool visibleBuscar_ = false, visibleOrdenar_ = false, visibleImprimir_ = false;
  // layout and language
  Caja cajas_[kPiezas];
  long ancho_ = 5835, alto_ = 2970;
  long altoDiseno_ = 0, altoAnterior_ = 0;
  bool ajusteActivo_ = true, sinBotones_ = false, terminado_ = false;
  std::map<std::string, long> slots_;
  std::string idioma_ = "CAS", sufijo_ = "CAS";
  int desplazamiento_ = 0;
};

}  // namespace relva
