#pragma once

// clsInformeBase: the library's text-report printer, which prints the additional sheets of the
// documents' long texts. It writes monospaced lines (Courier New) straight to the current printer,
// page by page: a header (title, subtitle, header lines), the body and a footer with the date,
// the page number and the page total, at fixed places near the bottom of the page.
//
// Text mode (ModoTexto): m_Texto cut into lines of 100 characters (130 in landscape) by the
// documents' one cutting rule (texto.h), 65 lines a page (40 in landscape). The page total is
// the number of pages the same cutting gives, so it is always the number of pages printed. A
// text of only blanks and line breaks prints nothing.
// Table mode: the rows of Datos in the columns declared with AddCol, each row followed by a rule,
// and a totals block at the end; a page takes only the rows, and the totals block, that fit
// whole above the footer (a row takes 2 lines, the totals 4). No rows print nothing.
//
// Use: create, set the members, AddLineaCabecera / AddItemCabecera (and AddCol, Datos), then
// Inicializar once: everything is printed as one print job. booImpreso() tells whether a job was
// printed and ended; a job that the printer could not end is shown in a box.

#include <cstdint>
#include <string>
#include <vector>

#include "relva/system/collection.h"
#include "relva/system/variant.h"

namespace dovanic {

class clsInformeBase {
 public:
  using Fila = relva::sys::Collection<relva::sys::Variant>;
  using Filas = relva::sys::Collection<Fila>;

  std::string strTitulo;
  std::string strSubTitulo;
  std::string Literal_Total;
  std::int16_t Pos_Total = 0;
  std::string strLineaPie;
  std::int32_t Orientacion = 1;
  bool ModoTexto = false;
  std::string m_Texto;
  // "EUS": the Basque footer (year first, "Orr."); any other value the Spanish one.
  std::string strIdioma;
  std::string strImpresora;
  // A draft's mark (the path of its picture; empty: no draft): every page then carries it, with
  // the notice that the copy is not valid, right of its title and subtitle, where the page
  // prints nothing else.
  std::string strBorrador;

  // The rows of the table mode: the report keeps a reference to the caller's collection.
  void Datos(const Filas& p_colDatos) { datos_ = &p_colDatos; }
  void Inicializar();
  void AddCol(const std::string& p_strTitulo, std::int16_t p_intAncho, std::int32_t p_Alin, std::int32_t p_Tipo,
              std::int32_t p_Alin_Tit, bool p_booTotal);
  void AddLineaCabecera();
  void AddItemCabecera(const std::string& p_strValor, std::int16_t p_intTama);

  // The last Inicializar printed a job and the printer ended it.
  bool booImpreso() const { return impreso_; }
  // Pages of the last Inicializar (0 when nothing was printed).
  std::int32_t lngPaginas() const { return paginas_; }

  struct Columna {
    std::string TITULO;
    std::int16_t ANCHO = 0;
    std::int32_t ALIN = 0, TIPO = 0, ALINTIT = 0;
    bool TOTCOL = false;
    relva::sys::Currency TOT;
  };
  struct ItemCabecera {
    std::string VAL;
    std::int16_t TAM = 0;
  };

 private:
  bool booSeleccionarImpresora();
  bool booLanzarTexto();
  bool booLanzarInforme();
  void ImprimirCabecera();
  // The draft's mark and notice in the part of the header right of x, from y0 to y1 (twips).
  void ImprimirBorrador(double p_dblX, double p_dblY0, double p_dblY1);
  void ImprimirFila(const Fila& p_Fila);
  void ImprimirPie(std::int32_t p_lngPagina, std::int32_t p_lngTotal);
  bool booTerminar(const char* p_strTitulo);

  const Filas* datos_ = nullptr;
  std::vector<Columna> columnas_;
  std::vector<std::vector<ItemCabecera>> cabecera_;
  std::int32_t lineas_ = 65;
  bool impreso_ = false;
  std::int32_t paginas_ = 0;
};

// Module FInformes.
// The text fitted to exactly `ancho` characters by the alignment: 10 right, 11 left, 12 centred
// (any other adds no fill). Trailing blanks go first; a longer text keeps its first characters
// (type 33, a number: its sign becomes a blank, it keeps its last characters and fills with "0").
std::string strJustificar(const std::string& p_strTexto, std::int32_t p_lngTipo, std::int32_t p_lngAlin,
                          std::int32_t p_lngAncho);
// A cell or total as printed by its type: 32 a date "dd/mm/yyyy", 33 a whole number with
// thousands ("1.234"), 34 an amount with two decimals, 35 to 38 with 1, 3, 4, 5 decimals; zero
// (and for 33, 35-38 negative) values blank unless p_booMostrar; 31 and any other the text.
std::string strFormatearValor(std::int32_t p_lngTipo, const relva::sys::Variant& p_Valor, bool p_booMostrar);
// p_intLineas empty lines; a rule of "_" (118 characters, 150 in landscape); p_intLineas rules of "-".
void SaltarLineas(std::int32_t p_intLineas);
void ImprimirRaya();
void ImprimirSeparador(std::int32_t p_intLineas);
// The totals block: a rule, an empty line, the totals line, an empty line.
void ImprimirTotales(std::vector<clsInformeBase::Columna>& p_colColumnas, std::int16_t& p_intPos_Total,
                     const std::string& p_strLiteral_Total);

}  // namespace dovanic
