// Printing the query result: a fixed-pitch listing on the current printer, with a header on
// every page, one line per result row and a closing block with the row count and the totals.

#include <cmath>

#include "comun.h"
#include "kelt_filing/xgl_str.h"
#include "kelt_screens/func_conversion.h"
#include "relva/forms/app.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/vbstring.h"

namespace relva {

using forms::MsgBox;
using kelt_filing::strJustificar;
using sys::Trim;

namespace {

constexpr int kTexto = kelt_filing::JUSTIFICAR_TEXTO;
constexpr int kDerecha = kelt_filing::ALINEAR_DERECHA;
constexpr int kIzquierda = kelt_filing::ALINEAR_IZQUIERDA;
constexpr int kCentro = kelt_filing::ALINEAR_CENTRO;

// The codes are compared exactly as DefSalida keeps them, trimmed and upper case; "I", an empty
// text or an unknown code goes to the left.
int Alineacion(const std::string& a) {
  if (a == "D") return kDerecha;
  if (a == "C") return kCentro;
  return kIzquierda;
}

// The character comes as a string because one such as ¯ can take several bytes; n counts
// repetitions, and zero or less gives an empty text.
std::string Repetir(const char* c, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += c;
  return r;
}

// One printed line; a refused line ends the listing (the description goes up to the caller).
void Linea(const std::string& texto) {
  print::PrinterObject& p = print::Printer();
  if (!p.Print(texto, true)) Lanzar(p.LastError());
}

// A currency value as its plain text in Spanish settings: "1234,5", "-3", "0".
std::string TextoPlano(Currency v) {
  std::string t = v.ToText(4);
  std::size_t punto = t.find('.');
  // Zeros are dropped only behind a point, so 100 keeps its own. Trimming from the end leaves
  // punto valid: 1234.5000 becomes 1234.5 and then 1234,5, while 3.0000 shrinks to "3." and loses
  // the point.
  if (punto != std::string::npos) {
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    else t[punto] = ',';
  }
  return t;
}

}  // namespace

// Gives the field's position counted from 1, so callers skip results below 1 and subtract 1 before
// indexing salida_. When two fields name the same column, the first one wins.
std::int16_t clsConsultas::intIdxColSalida(std::int32_t p_intColumna) const {
  for (std::size_t i = 0; i < salida_.size(); ++i)
    if (salida_[i].columna == p_intColumna) return static_cast<std::int16_t>(i + 1);
  return -1;
}

// Width of the rules and titles in the page header: the whole line at high print quality,
// otherwise two characters less, so a line of 100 gives 98.
int clsConsultas::intAnchoCabecera() const {
  const int w = intAnchoLinea();
  return print::Printer().PrintQuality() == print::vbPRPQHigh ? w : w - 2;
}

// Builds a leading space, then each printed column padded to its width plus one space. Widths 10
// and 5 give 1 + 11 + 6 = 18 characters. The load's anchoFijo, the width check in
// booImprimirListView and the header's column titles all rely on this layout, so a change here
// must be made there too.
std::string clsConsultas::strLineaImpresa(const forms::ModelListView& p_objListView, int p_intFila) const {
  std::string linea = " ";
  for (int c = 1; c <= p_objListView.ColumnCount(); ++c) {
    std::int16_t idx = intIdxColSalida(c);
    if (idx < 1) continue;
    const DefSalida& d = salida_[static_cast<std::size_t>(idx - 1)];
    const long w = d.anchoImpreso;
    if (w == 0) continue;
    const std::string& texto = p_objListView.Text(p_intFila, c);
    // These amounts go to the right whatever alignment their definition gives. An Importe4 gets
    // this only in the first list column; elsewhere it follows its definition, as a Numero does.
    const bool importe = d.tipo == consultas::Tipo::Importe || (c == 1 && d.tipo == consultas::Tipo::Importe4);
    const bool numero = importe || d.tipo == consultas::Tipo::Importe4 || d.tipo == consultas::Tipo::Numero;
    // A number longer than its column is written whole, sign included: the load has marked the
    // result too wide, so such a line is never printed.
    if (numero && sys::Len(Trim(texto)) > static_cast<std::size_t>(w)) linea += Trim(texto);
    else if (importe) linea += strJustificar(texto, kTexto, kDerecha, w);
    else linea += strJustificar(texto, kTexto, Alineacion(d.alineacion), w);
    linea += ' ';
  }
  return linea;
}

// Must run before anything is measured: TextHeight, TextWidth and the page's scale depend on the
// font, orientation and units set here. A failure is shown by Paso and not returned to the caller.
void clsConsultas::InicializarImpresora() {
  bool fallo = false;
  Paso("InicializarImpresora", fallo, [&] {
    print::PrinterObject& p = print::Printer();
    p.setScaleMode(print::vbTwips);
    p.setOrientation(booApaisado ? print::vbPRORLandscape : print::vbPRORPortrait);
    p.setFontName("Courier New");
    p.setFontSize(booLetraGrande ? 9 : 8);
    p.setFontBold(false);
    p.setFontTransparent(true);
  });
}

// Works out rows per page and number of pages, and takes date and time once so that every header
// shows the same moment. The results are valid only when it returns true.
bool clsConsultas::intTotalHojas(const forms::ModelListView& p_objListView, std::int32_t& p_intLineas,
                                 std::int32_t& p_intHojas, std::string& p_strFecha, std::string& p_strHora) {
  bool fallo = false;
  Paso("intTotalHojas", fallo, [&] {
    print::PrinterObject& p = print::Printer();
    double alto = p.TextHeight("W");
    if (alto <= 0) Lanzar(p.LastError());
    // Rounded half to even, as CInt does.
    double cociente = std::nearbyint(p.ScaleHeight() / alto);
    // A page of 72 lines leaves 50 for rows. Of the 22 held back, the header prints 9, and the
    // closing block needs 5 plus one for each total.
    p_intLineas = static_cast<std::int32_t>(cociente) - 22;
    if (p_intLineas < 1) Lanzar("La página no tiene sitio para ninguna línea del listado.");
    const std::int32_t n = p_objListView.Count();
    // Rounds up: with 50 rows a page, 100 rows need 2 pages and 101 need 3.
    p_intHojas = n % p_intLineas == 0 ? n / p_intLineas : n / p_intLineas + 1;
    sys::Date ahora = sys::Date::Now();
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", ahora.day, ahora.month, ahora.year);
    p_strFecha = b;
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", ahora.hour, ahora.minute, ahora.second);
    p_strHora = b;
  });
  return !fallo;
}

void clsConsultas::ImprimirCabecerasPagina(const forms::ModelListView& p_objListView, std::int32_t p_intPagina,
                                           std::int32_t p_intTotal, const std::string& p_strFecha,
                                           const std::string& p_strHora) {
  const int h = intAnchoCabecera();
  const bool cas = strIdioma == "C";
  const std::string fecha = cas ? "Fecha" : "Data";
  const std::string hora = cas ? "Hora" : "Ordua";
  const std::string pagina = cas ? "Página" : "Orrialdea";
  // Justifies over the full header width and then cuts the end off, so a centred title is centred
  // on the page and not on the space left. The label that follows ends 15 characters before the
  // edge whatever its length: with h = 100 and "Fecha", the text keeps 80 characters. Date, time
  // and page number therefore start in the same column.
  auto recortado = [&](const std::string& texto, int alineacion, const std::string& etiqueta) {
    std::string t = strJustificar(texto, kTexto, alineacion, h);
    long hasta = h - static_cast<long>(sys::Len(etiqueta) + 15);
    return sys::Left(t, hasta < 0 ? 0 : static_cast<std::size_t>(hasta));
  };
  Linea("");
  Linea(Repetir("¯", h));
  Linea(recortado(strTituloModelo, kIzquierda, fecha) + fecha + "  " + p_strFecha);
  Linea(recortado(strTituloImpreso, kCentro, hora) + hora + "  " + p_strHora);
  Linea(strJustificar(pagina, kTexto, kDerecha, h - 15) + "  " + std::to_string(p_intPagina) + "/" +
        std::to_string(p_intTotal));
  Linea(Repetir("_", h));
  Linea("");
  std::string titulos = " ";
  for (int c = 1; c <= p_objListView.ColumnCount(); ++c) {
    std::int16_t idx = intIdxColSalida(c);
    if (idx < 1) continue;
    const DefSalida& d = salida_[static_cast<std::size_t>(idx - 1)];
    if (d.anchoImpreso == 0) continue;
    // A blank short title gives way to the full one.
    const std::string& t = Trim(d.tituloAbreviado).empty() ? d.titulo : d.tituloAbreviado;
    titulos += strJustificar(t, kTexto, Alineacion(d.alineacion), d.anchoImpreso) + " ";
  }
  Linea(titulos);
  Linea(Repetir("¯", h));
}

void clsConsultas::ImprimirPiePagina() {
  const int w = intAnchoLinea();
  // The hook's totals stand with the others while the block is printed.
  std::vector<std::string> adicionales;
  // These keys cannot clash with the load's own, which are "K_" and a number. Only keys that Add
  // accepted are noted, so the clean-up removes nothing it did not put there.
  for (std::size_t i = 1; i <= colTotalesAdicionales_.Count(); ++i) {
    std::string clave = "K_ADIC" + std::to_string(i);
    if (colTotales_.Add(*colTotalesAdicionales_.Item(i), clave)) adicionales.push_back(clave);
  }
  // The destructor also runs when Linea throws, leaving colTotales_ with the load's totals alone
  // for the next printing. It is declared after adicionales, so the list it refers to still exists
  // then.
  struct Quitar {
    Totales& t;
    std::vector<std::string>& claves;
    ~Quitar() {
      for (const std::string& k : claves) t.Remove(k);
    }
  } quitar{colTotales_, adicionales};
  Linea("");
  Linea(Repetir("¯", w));
  Linea(strTituloNumRegs + " " + std::to_string(lngNumRegistros_));
  Linea("");
  // Values are formatted first and printed afterwards, since the widest description and value must
  // be known before the first line can be aligned.
  std::vector<std::pair<std::string, std::string>> lineas;
  std::size_t d = 0, v = 0;
  for (const Total& t : colTotales_) {
    // The type is checked for before it is read, as it is optional; the load's own totals have
    // none and take the currency form.
    std::string valor = booTieneTipo(t) && *t.TIPO == "NUM" ? TextoPlano(t.VALOR)
                                                            : kelt_screens::strCUR_PAN(t.VALOR, true, 2, true);
    d = std::max(d, sys::Len(t.DESCRIPCION));
    v = std::max(v, sys::Len(valor));
    lineas.emplace_back(t.DESCRIPCION, std::move(valor));
  }
  for (const auto& [descripcion, valor] : lineas) {
    // The 8 is the length of " guztira" with its space, which follows each description in this
    // language.
    std::string l = strIdioma == "C" ? "Total " + strJustificar(descripcion, kTexto, kIzquierda, static_cast<long>(d))
                                     : strJustificar(descripcion + " guztira", kTexto, kIzquierda, static_cast<long>(d + 8));
    Linea(l + ": " + strJustificar(valor, kTexto, kDerecha, static_cast<long>(v)));
  }
}

// Returns true only when the whole listing was handed over. An excessive width, a page that cannot
// be measured or a refused line gives false, after a message.
bool clsConsultas::booImprimirListView(forms::Form& p_Form, forms::ModelListView& p_objListView) {
  const std::string titulo = "booImprimirListView";
  forms::Hourglass reloj;
  print::PrinterObject& p = print::Printer();
  const int w = intAnchoLinea();
  InicializarImpresora();
  // Too wide: an amount that would not fit whole, a line wider than the print settings give, or
  // wider than the printer's page holds in that font.
  bool ancho = booExcesoAnchura_;
  if (!ancho) {
    long fija = 1;
    for (int c = 1; c <= p_objListView.ColumnCount(); ++c)
      if (std::int16_t idx = intIdxColSalida(c); idx >= 1 && salida_[static_cast<std::size_t>(idx - 1)].anchoImpreso)
        fija += salida_[static_cast<std::size_t>(idx - 1)].anchoImpreso + 1;
    // The font has a fixed pitch, so one letter measures them all. If the printer gives no letter
    // width, caben stays 0 and the page check is skipped.
    const double letra = p.TextWidth("W");
    const long caben = letra > 0 ? static_cast<long>(std::floor(p.ScaleWidth() / letra)) : 0;
    ancho = fija > w || (caben > 0 && fija > caben);
  }
  if (ancho) {
    MsgBox("Se ha sobrepasado el máximo de anchura de impresión. Debe redefinir el ancho de las columnas de salida "
           "impresa.",
           forms::vbOKCancel | forms::vbExclamation, p_Form.Caption());
    return false;
  }
  std::int32_t lineas = 0, hojas = 0;
  std::string fecha, hora;
  if (!intTotalHojas(p_objListView, lineas, hojas, fecha, hora)) return false;
  bool fallo = false;
  // Names the step in progress, as the title of the box should it fail.
  std::string paso = titulo;
  try {
    std::int32_t pagina = 1;
    paso = "Imprimir Cabeceras de Página";
    ImprimirCabecerasPagina(p_objListView, pagina, hojas, fecha, hora);
    paso = titulo;
    std::int32_t linea = 1;
    for (int r = 1; r <= p_objListView.Count(); ++r) {
      // Tested before printing, so a new page starts only when a row is waiting for it: with 50
      // rows a page, row 51 opens page 2, and a list of exactly 50 ends on page 1, matching hojas.
      if (linea > lineas) {
        if (!p.NewPage()) Lanzar(p.LastError());
        linea = 1;
        ++pagina;
        paso = "Imprimir Cabeceras de Página";
        ImprimirCabecerasPagina(p_objListView, pagina, hojas, fecha, hora);
        paso = titulo;
      }
      Linea(strLineaImpresa(p_objListView, r));
      ++linea;
    }
    paso = "Imprimir Pie Pagina";
    ImprimirPiePagina();
    paso = titulo;
    Linea(Repetir("_", w));
    if (!p.EndDoc()) Lanzar(p.LastError());
  } catch (const std::exception& e) {
    // A printer that refuses a line takes no more: the job is dropped, so that no part of the
    // listing is printed or written as if it were whole.
    fallo = true;
    // A failure while dropping the job is ignored so that the box still shows the error that
    // stopped the listing.
    IgnorarFallos([&] { p.KillDoc(); });
    MsgBox(e.what(), forms::vbInformation, paso);
  }
  return !fallo;
}

}  // namespace relva
