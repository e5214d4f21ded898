/*
 * Prints a report on the current printer, either a free text cut into lines or a table of rows
 * closed by a line of totals. Inicializar picks the printer, sets the orientation and the body
 * lines of a page, then hands over to the launcher that ModoTexto selects. Both launchers work out
 * the page total before they print, because the footer shows it, and then lay down header, body
 * and footer page by page. Header and body flow from the current print position, while the footer
 * goes to fixed coordinates. Column totals build up as rows are printed, and booTerminar settles
 * whether the job counts as printed.
 */
#include "dovanic/cls_informe_base.h"

#include <algorithm>
#include <cmath>

#include "dovanic/principal.h"
#include "dovanic/texto.h"
#include "kelt_filing/xgl_imp.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace sys = relva::sys;
namespace print = relva::print;
using relva::sys::Currency;
using relva::sys::Variant;

namespace {

// Page constants by orientation: portrait 1, landscape 2.
struct Pagina {
  // Body lines of a page (header and footer not counted), characters of a text line, underscores
  // of the footer's rule, and blanks between the footer's date and its page number.
  std::int32_t lineas, ancho, raya, blancos;
  // Heights of the footer's rule and of its text, in twips, the scale that Fuente sets.
  double rayaPie, lineaPie;
};
Pagina De(std::int32_t orientacion) {
  // Anything other than 2 counts as portrait, the same test Inicializar uses for the printer, so
  // page measures and paper agree.
  if (orientacion == 2) return {40, 130, 150, 125, 10500, 10800};
  return {65, 100, 118, 80, 15500, 15800};
}

void Linea(bool negrita, const std::string& texto, long puntos) { kelt_filing::ImprimirCadena(negrita, texto, puntos); }

// The report's font for what it places itself: Courier New, else Courier, not bold.
void Fuente(double puntos) {
  print::PrinterObject& p = print::Printer();
  p.setScaleMode(print::vbTwips);
  p.setFontTransparent(true);
  p.setFontName("Courier new");
  p.setFontSize(puntos);
  p.setFontBold(false);
  // The name is read back because a printer may not take the font asked for. Size and weight are
  // set again so that they hold for the fallback font too.
  if (sys::UCase(sys::Trim(p.FontName())).rfind("COURIER NEW", 0) != 0) {
    p.setFontName("Courier");
    p.setFontSize(puntos);
    p.setFontBold(false);
  }
}

// The value as a number: numbers as they are, texts as Spanish numbers ("1.234,5") or by their
// leading number.
double Numero(const Variant& v) {
  if (std::optional<double> d = v.AsDouble()) return *d;
  if (const std::string* s = v.Get<std::string>()) {
    if (std::optional<double> d = sys::CDbl(*s)) return *d;
    return sys::Val(*s);
  }
  return 0;
}

// A value with no text form gives an empty text, which prints as a blank cell.
std::string TextoDe(const Variant& v) {
  std::optional<std::string> s = relva::sys::CStr(v);
  return s ? *s : std::string();
}

}  // namespace

// ------------------------------------------------------------------------ FInformes

std::string strJustificar(const std::string& p_strTexto, std::int32_t p_lngTipo, std::int32_t p_lngAlin,
                          std::int32_t p_lngAncho) {
  // Fits a text to a column: cut when too long, padded when too short. Type 33 pads with zeros and
  // the other types with blanks; alignment 10 pads on the left, 11 on the right, 12 on both sides,
  // and another alignment leaves a short text as it is.
  std::string t;
  Atrapar("Imprimir Informe: strJustificar", [&] {
    t = sys::RTrim(p_strTexto);
    const bool numero = p_lngTipo == 33;
    // A number loses its leading sign before it is padded: "-45" in width 5 with alignment 10
    // becomes "45" and then "00045".
    if (numero && !t.empty() && (t[0] == '+' || t[0] == '-')) t = sys::Trim(" " + t.substr(1));
    const std::size_t ancho = p_lngAncho > 0 ? static_cast<std::size_t>(p_lngAncho) : 0;
    // A number keeps its last characters and a text its first. The trim can shorten the result
    // again, so padding still follows: "Calle Mayor" in width 6 is cut to "Calle ", trimmed to
    // "Calle" and padded back to 6.
    if (sys::Len(t) > ancho) t = sys::Trim(numero ? sys::Right(t, ancho) : sys::Left(t, ancho));
    const std::size_t largo = sys::Len(t);
    if (largo >= ancho) return;
    const std::size_t relleno = ancho - largo;
    const std::string r(relleno, numero ? '0' : ' ');
    if (p_lngAlin == 10) t = r + t;
    else if (p_lngAlin == 11) t += r;
    else if (p_lngAlin == 12) t = r.substr(0, relleno / 2) + t + r.substr(relleno / 2);
  });
  return t;
}

// Gives the printed form of a value by column type: 32 date, 33 whole number, 34 two decimals, 35
// to 38 one, three, four and five decimals, and anything else its plain text. A number type leaves
// a zero blank unless p_booMostrar is set. A failure leaves the cell empty.
std::string strFormatearValor(std::int32_t p_lngTipo, const Variant& p_Valor, bool p_booMostrar) {
  std::string s;
  Ignorar([&] {
    switch (p_lngTipo) {
      case 32:
        // Val reads the leading number, so an empty date or one that starts with 0 stays blank.
        if (sys::Val(TextoDe(p_Valor)) > 0) s = sys::Format(p_Valor, "dd/mm/yyyy");
        break;
      case 33: {
        // Rounding comes before the test, so 0.4 turns into 0 and prints blank.
        const double n = std::nearbyint(Numero(p_Valor));  // halves to the even number
        if (n > 0 || p_booMostrar) s = sys::FormatInteger(static_cast<std::int64_t>(n), "###,###,###,##0");
        break;
      }
      case 34: {
        const double n = Numero(p_Valor);
        // Here the unrounded amount is tested, and negatives print too: 0.001 shows as a zero with
        // two decimals, while an exact 0 stays blank.
        if (n != 0 || p_booMostrar) s = sys::Format(n, "###,###,###,##0.00");
        break;
      }
      case 35:
      case 36:
      case 37:
      case 38: {
        static const char* const patrones[] = {"###,###,###,##0.0", "###,###,###,##0.000", "###,###,###,##0.0000",
                                               "###,###,###,##0.00000"};
        const double n = Numero(p_Valor);
        // The type less 35 is the index of the pattern, so type 37 takes index 2, four decimals.
        // The case labels and the array must stay in the same order.
        if (n > 0 || p_booMostrar) s = sys::Format(n, patrones[p_lngTipo - 35]);
        break;
      }
      default:
        s = TextoDe(p_Valor);
    }
  });
  return s;
}

// Each line is a step of its own, so one that fails does not stop the rest. A zero or negative
// count prints nothing, which the launchers rely on when a page is already full.
void SaltarLineas(std::int32_t p_intLineas) {
  for (std::int32_t i = 0; i < p_intLineas; ++i) Ignorar([] { Linea(true, "", 9); });
}

namespace {
// The rule's length follows the orientation the printer reports, not the report's own setting. An
// orientation that is neither of the two gives 0, and the callers then draw nothing.
std::size_t LargoRaya() {
  const int o = print::Printer().Orientation();
  return o == print::vbPRORPortrait ? 118 : o == print::vbPRORLandscape ? 150 : 0;
}
}  // namespace

void ImprimirRaya() {
  Ignorar([] {
    if (std::size_t n = LargoRaya()) Linea(true, std::string(n, '_'), 9);
  });
}

void ImprimirSeparador(std::int32_t p_intLineas) {
  for (std::int32_t i = 0; i < p_intLineas; ++i)
    Ignorar([] {
      if (std::size_t n = LargoRaya()) Linea(true, std::string(n, '-'), 9);
    });
}

// Prints the totals line. p_intPos_Total is the 1-based column that carries the literal; 0 asks
// for the first column without a total, and the choice is handed back to the caller. If every
// column has a total it stays 0 and the literal is not printed.
void ImprimirTotales(std::vector<clsInformeBase::Columna>& p_colColumnas, std::int16_t& p_intPos_Total,
                     const std::string& p_strLiteral_Total) {
  Ignorar([&] {
    std::string linea;
    std::int16_t i = 0;
    for (const clsInformeBase::Columna& c : p_colColumnas) {
      ++i;
      std::string s = strFormatearValor(c.TIPO, Variant(c.TOT), false);
      // A column type without a number format gives a zero total as the text "0", which is blanked
      // like the zeros of the other types.
      if (!c.TOTCOL || s == "0") s.clear();
      // This must come before the cell is built, so that the column just chosen already receives
      // the literal.
      if (!c.TOTCOL && p_intPos_Total == 0) p_intPos_Total = i;
      linea += (i == p_intPos_Total ? strJustificar(p_strLiteral_Total, 31, 12, c.ANCHO)
                                    : strJustificar(s, 31, c.ALIN, c.ANCHO)) +
               " ";
    }
    // Rule, blank line, totals and blank line make the 4 lines that booLanzarInforme reserves for
    // this block.
    ImprimirRaya();
    SaltarLineas(1);
    Linea(true, linea, 9);
    SaltarLineas(1);
  });
}

// ------------------------------------------------------------------------ clsInformeBase

void clsInformeBase::AddCol(const std::string& p_strTitulo, std::int16_t p_intAncho, std::int32_t p_Alin,
                            std::int32_t p_Tipo, std::int32_t p_Alin_Tit, bool p_booTotal) {
  Columna c;
  c.TITULO = p_strTitulo;
  c.ANCHO = p_intAncho;
  c.ALIN = p_Alin;
  c.TIPO = p_Tipo;
  // A title alignment of 0 means that the title is aligned like its column.
  c.ALINTIT = p_Alin_Tit == 0 ? p_Alin : p_Alin_Tit;
  c.TOTCOL = p_booTotal;
  // The order of the calls is the order of printing, and also the position at which ImprimirFila
  // looks up each value in a row.
  columnas_.push_back(std::move(c));
}

// Opens the header line that later AddItemCabecera calls fill, so it has to be called before them.
void clsInformeBase::AddLineaCabecera() { cabecera_.emplace_back(); }

void clsInformeBase::AddItemCabecera(const std::string& p_strValor, std::int16_t p_intTama) {
  if (cabecera_.empty()) return;  // no header line yet: the item is dropped
  cabecera_.back().push_back({p_strValor, p_intTama});
}

bool clsInformeBase::booSeleccionarImpresora() {
  bool ok = false;
  Atrapar("Error Impresora", [&] {
    const std::vector<print::PrinterInfo> impresoras = print::Printers();
    if (impresoras.empty()) return;  // no printer: nothing is printed, and nothing said
    // Set before the search: an empty name, or one that matches no printer, still answers True and
    // leaves the current printer in use.
    ok = true;
    const std::string buscada = sys::UCase(sys::Trim(strImpresora));
    if (buscada.empty()) return;
    for (const print::PrinterInfo& p : impresoras)
      if (sys::UCase(sys::Trim(p.DeviceName)) == buscada) {
        print::SetCurrentPrinter(p.DeviceName);
        return;
      }
  });
  return ok;
}

void clsInformeBase::Inicializar() {
  // The results of an earlier run are cleared first, so that an early return does not leave them
  // standing.
  impreso_ = false;
  paginas_ = 0;
  if (!booSeleccionarImpresora()) return;
  if (!Atrapar("Inicializar Informe", [&] {
        if (!print::Printer().setOrientation(Orientacion == 2 ? print::vbPRORLandscape : print::vbPRORPortrait))
          throw Fallo{print::Printer().LastError()};
        // Both launchers break their pages by this figure, so it has to be set before either of
        // them runs.
        lineas_ = De(Orientacion).lineas;
      }))
    return;
  if (ModoTexto) booLanzarTexto();
  else booLanzarInforme();
}

// Prints the top of a page. Its lines are not counted against lineas_, which measures the body
// alone.
void clsInformeBase::ImprimirCabecera() {
  Atrapar("Imprimir Cabecera", [&] {
    print::PrinterObject& p = print::Printer();
    // The top of the title block is kept because the draft mark is fitted between it and the
    // position reached after the subtitle.
    const double arriba = p.CurrentY();
    Linea(true, "", 9);
    Linea(true, strTitulo, 16);
    // TextWidth measures in the printer's current font, so each width is taken before a line of
    // another size is printed.
    double ancho = p.TextWidth(strTitulo);
    Linea(true, "", 9);
    Linea(true, strSubTitulo, 12);
    ancho = std::max(ancho, p.TextWidth(strSubTitulo));
    Linea(true, "", 9);
    if (!strBorrador.empty()) ImprimirBorrador(ancho, arriba, p.CurrentY());
    for (const std::vector<ItemCabecera>& linea : cabecera_) {
      std::string t;
      for (const ItemCabecera& i : linea) t += strJustificar(i.VAL, 31, 11, i.TAM) + " ";
      Linea(true, t, 9);
      Linea(true, "", 9);
    }
    if (ModoTexto) {
      ImprimirRaya();
      Linea(true, "", 9);
    } else {
      Linea(true, "", 9);
      Linea(true, "", 9);
      std::string t;
      // Titles get the same widths, the same separating blank and the same 8 points as the cells
      // of ImprimirFila, which keeps them above their columns.
      for (const Columna& c : columnas_) t += strJustificar(c.TITULO, 31, c.ALINTIT, c.ANCHO) + " ";
      Linea(true, t, 8);
      ImprimirRaya();
    }
  });
}

void clsInformeBase::ImprimirBorrador(double p_dblX, double p_dblY0, double p_dblY1) {
  constexpr const char* kAviso = "Ejemplar no válido para su presentación.";
  print::PrinterObject& p = print::Printer();
  Ignorar([&] {
    std::string error;
    const print::Picture marca = print::LoadPicture(strBorrador, &error);
    Fuente(9);  // the report's text lines' font
    const double aviso = p.TextHeight(kAviso);
    // Clear of the title and subtitle by two characters, up to the printable area's right edge.
    const double x = p_dblX + 2 * p.TextWidth("M"), ancho = p.ScaleWidth() - x, alto = p_dblY1 - p_dblY0 - aviso;
    if (!marca.IsNull() && marca.NaturalWidth() > 0 && marca.NaturalHeight() > 0 && ancho > 0 && alto > 0) {
      // The smallest ratio keeps the proportions and the 1.0 forbids enlarging: a picture of 6000
      // by 3000 in a space of 3000 by 900 gives 0.5 and 0.3, so it is drawn at 1800 by 900.
      const double escala = std::min({ancho / marca.NaturalWidth(), alto / marca.NaturalHeight(), 1.0});
      p.PaintPicture(marca, x, p_dblY0, marca.NaturalWidth() * escala, marca.NaturalHeight() * escala,
                     print::vbSrcAnd);
    }
    p.setCurrentX(x);
    // The notice takes the lowest strip of the block, the height already subtracted from the
    // picture's space.
    p.setCurrentY(p_dblY1 - aviso);
    p.Print(kAviso, true);
  });
  // Outside the step, so it runs after a failure too: the header goes on from the left edge below
  // the title block, wherever the mark left the position.
  p.setCurrentX(0);
  p.setCurrentY(p_dblY1);
}

void clsInformeBase::ImprimirPie(std::int32_t p_lngPagina, std::int32_t p_lngTotal) {
  Ignorar([&] {
    const Pagina g = De(Orientacion);
    print::PrinterObject& p = print::Printer();
    // This has to precede the coordinates, because it sets the scale in which they are given.
    Fuente(9);
    p.setCurrentX(100);
    p.setCurrentY(g.rayaPie);
    p.Print(std::string(static_cast<std::size_t>(g.raya), '_'), true);
    std::string pie = strLineaPie;
    // A footer text of the report's own replaces the date and the page number altogether.
    if (pie.empty()) {
      const bool eus = strIdioma == "EUS";
      pie = sys::Format(sys::Date::Now(), eus ? "yyyy/mm/dd" : "dd/mm/yyyy") +
            std::string(static_cast<std::size_t>(g.blancos), ' ') + (eus ? "Orr. " : "Pág. ") +
            std::to_string(p_lngPagina) + " / " + std::to_string(p_lngTotal);
    }
    p.setCurrentX(100);
    p.setCurrentY(g.lineaPie);
    p.Print(pie, true);
  });
}

bool clsInformeBase::booTerminar(const char* p_strTitulo) {
  print::PrinterObject& p = print::Printer();
  // A job that could not begin (its folder cannot be written, the printer refused it) has drawn
  // nothing, and ending it would look like a success.
  const bool empezado = p.Printing();
  const std::string error = empezado ? std::string() : p.LastError();
  // EndDoc stands first in the condition, so it is called even for a job that never began.
  impreso_ = p.EndDoc() && empezado;
  if (!empezado) {
    p.setJobName("");
    relva::forms::MsgBox(error, relva::forms::vbInformation, p_strTitulo);
    return false;
  }
  // A job the printer could not end printed nothing: the user hears of it.
  if (!impreso_) relva::forms::MsgBox(p.LastError(), relva::forms::vbInformation, p_strTitulo);
  // The name is cleared on both ways out, so that the next job does not inherit it.
  p.setJobName("");
  return impreso_;
}

bool clsInformeBase::booLanzarTexto() {
  const char* titulo = "Lanzar Texto";
  const Pagina g = De(Orientacion);
  // The page total comes from the same cutting as the printing.
  const std::int64_t n = lngContarLineas(m_Texto, g.ancho);
  // Nothing to print counts as success, but no job is started and impreso_ stays False.
  if (n == 0) return true;
  // Division rounded up: 131 lines at 65 a page give (131 + 64) / 65 = 3 pages.
  const std::int32_t total = static_cast<std::int32_t>((n + lineas_ - 1) / lineas_);
  bool ok = true;
  std::int32_t pagina = 1, k = 0;
  print::Printer().setJobName(strSubTitulo.empty() ? strTitulo : strTitulo + " - " + strSubTitulo);
  ImprimirCabecera();
  CortadorTexto cortador(m_Texto);
  while (cortador.QuedaTexto()) {
    // The page is changed only when another line is waiting, so a text that fills its last page
    // exactly is not followed by an empty one.
    if (k >= lineas_) {
      ImprimirPie(pagina, total);
      // The step stands before "&& ok", so the page change is tried even after an earlier one
      // failed, and that failure is still remembered.
      ok = Atrapar(titulo, [] {
             if (!print::Printer().NewPage()) throw Fallo{print::Printer().LastError()};
           }) && ok;
      ImprimirCabecera();
      k = 0;
      ++pagina;
    }
    const std::string linea(cortador.Siguiente(g.ancho));
    Ignorar([&] { Linea(false, linea, 9); });
    ++k;
  }
  SaltarLineas(lineas_ - (k + 2));
  ImprimirPie(pagina, total);
  paginas_ = pagina;
  // The job is ended first, whatever ok holds, so a failed page change does not leave it open.
  return booTerminar(titulo) && ok;
}

void clsInformeBase::ImprimirFila(const Fila& p_Fila) {
  Ignorar([&] {
    std::string linea;
    std::size_t i = 0;
    for (Columna& c : columnas_) {
      ++i;
      // Values are found by position counted from 1; one the row lacks is treated as an empty
      // text.
      const Variant* v = p_Fila.Item(static_cast<long long>(i));
      const Variant valor = v ? *v : Variant(std::string());
      linea += strJustificar(strFormatearValor(c.TIPO, valor, false), 31, c.ALIN, c.ANCHO) + " ";
      if (c.TOTCOL) {
        // Totals add the value itself, not its printed form: 2.5 in a type 33 column prints as 2
        // and adds 2.5. A sum outside the range of Currency leaves the total as it was.
        if (std::optional<Currency> suma = Currency::FromDouble(Numero(valor))) {
          if (std::optional<Currency> t = c.TOT.Plus(*suma)) c.TOT = *t;
        }
      }
    }
    Linea(false, linea, 8);
  });
}

bool clsInformeBase::booLanzarInforme() {
  const char* titulo = "Lanzar Informe";
  const std::size_t filas = datos_ ? datos_->Count() : 0;
  if (filas == 0) return true;  // no rows: no job, not even an empty page
  // Pages as the printing breaks them: a row takes 2 lines, the totals block 4, and neither
  // runs past the page into its footer.
  std::int32_t total = 1, u = 0;
  // A rehearsal of the printing loop below, whose conditions must stay the same or the footers
  // would show a wrong total. In portrait, 30 rows use 60 lines and the totals still fit in 65;
  // with 31 rows 62 + 4 passes 65, and the totals go to a second page.
  for (std::size_t i = 0; i < filas; ++i) {
    if (u + 2 > lineas_) {
      ++total;
      u = 0;
    }
    u += 2;
  }
  if (u + 4 > lineas_) ++total;
  bool ok = true;
  std::int32_t pagina = 1;
  u = 0;
  auto nuevaPagina = [&] {
    // The footer belongs to the page being left, so it is printed before the page changes and the
    // number goes up.
    ImprimirPie(pagina, total);
    ok = Atrapar(titulo, [] {
           if (!print::Printer().NewPage()) throw Fallo{print::Printer().LastError()};
         }) && ok;
    ImprimirCabecera();
    u = 0;
    ++pagina;
  };
  print::Printer().setJobName(strSubTitulo.empty() ? strTitulo : strTitulo + " - " + strSubTitulo);
  ImprimirCabecera();
  for (const Fila& f : *datos_) {
    if (u + 2 > lineas_) nuevaPagina();
    ImprimirFila(f);
    ImprimirSeparador(1);
    u += 2;
  }
  if (u + 4 > lineas_) nuevaPagina();
  // Only after the last row, because ImprimirFila adds up the totals while it prints.
  ImprimirTotales(columnas_, Pos_Total, Literal_Total);
  u += 4;
  // Blank lines for the rest of the page: 10 rows and the totals make 24, so portrait skips 65 -
  // 26 = 39.
  SaltarLineas(lineas_ - (u + 2));
  ImprimirPie(pagina, total);
  paginas_ = pagina;
  return booTerminar(titulo) && ok;
}

}  // namespace dovanic
