/*
 * Prints a list as lines of fixed-width text, padding each cell so that the columns line up.
 * ImprimirRegistros goes over the rows twice: first to find column widths and totals, then to
 * print header, numbered records and totals with those widths. strAjustar shapes the cells and
 * ImprimirCadena sends each finished line to the shared printer object, setting the font again
 * each time.
 */
#include "relva_lista/impresion_lista.h"

#include <algorithm>

#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_lista/modelo_lista.h"
#include "relva_lista/textos_lista.h"

namespace relva::impresion {

namespace {

using sys::Len;
using sys::Space;

void ErrorImpresion(const std::string& descripcion) {
  forms::MsgBox(descripcion, forms::vbInformation, "Cargar Grid");
}

long Largo(std::string_view s) { return static_cast<long>(Len(s)); }

// Format(text, "@@@@@@!"): left-aligned in n characters; Format(text, "@...@"): right-aligned.
std::string Izquierda(const std::string& s, long n) {
  long l = Largo(s);
  return l >= n ? s : s + Space(static_cast<std::size_t>(n - l));
}
// Neither this nor Izquierda cuts: text longer than n comes back whole, unlike in strAjustar.
std::string Derecha(const std::string& s, long n) {
  long l = Largo(s);
  return l >= n ? s : Space(static_cast<std::size_t>(n - l)) + s;
}

// Columns count from 1. A missing row, or one with fewer fields, gives null, which TextoCelda
// turns into an empty cell.
const db::Value* Item(const std::shared_ptr<FilaLista>& fila, std::size_t i) {
  if (!fila || i > fila->Count()) return nullptr;
  return fila->Item(i);
}

std::string TextoCelda(const db::Value* v, int tipo, const std::string& tipoDato) {
  if (!v || v->isNull()) return {};
  if (tipo == kTipoImporte) return strFormatoImporte(*v);
  if (tipo == kTipoPorcentaje) return strFormatoPorcentaje(*v, tipoDato);
  return strTextoCampo(*v, tipo);
}

}  // namespace

// Returns exactly ancho characters, a negative width counting as 0. The second trim drops a blank
// left at the cut, so "ab cd" in 3 becomes "ab" and one blank of padding.
std::string strAjustar(std::string_view texto, long ancho, Alineacion a) {
  std::string s = sys::Trim(texto);
  if (ancho < 0) ancho = 0;
  if (Largo(s) > ancho) s = sys::Trim(sys::Left(s, static_cast<std::size_t>(ancho)));
  long falta = ancho - Largo(s);
  if (falta > 0) {
    switch (a) {
      case Alineacion::Derecha: s = Space(static_cast<std::size_t>(falta)) + s; break;
      case Alineacion::Izquierda: s += Space(static_cast<std::size_t>(falta)); break;
      case Alineacion::Centro: {
        // An odd blank goes to the right: 3 characters in 8 get 2 before and 3 after.
        long antes = falta / 2;
        s = Space(static_cast<std::size_t>(antes)) + s + Space(static_cast<std::size_t>(falta - antes));
        break;
      }
    }
  }
  return s;
}

Alineacion AlineacionColumna(int codigo) {
  if (codigo >= 3 && codigo <= 5) return Alineacion::Centro;
  if (codigo >= 6 && codigo <= 8) return Alineacion::Derecha;
  return Alineacion::Izquierda;
}

void ImprimirCadena(bool negrita, const std::string& texto, double tamano) {
  print::PrinterObject& p = print::Printer();
  p.setFontTransparent(true);
  p.setFontName("Courier new");
  p.setFontSize(tamano);
  p.setFontBold(negrita);
  // The name is read back because the printer may have put another font in place of the one asked
  // for, and the columns line up only in a fixed-width one.
  if (sys::UCase(sys::Trim(p.FontName())).rfind("COURIER NEW", 0) != 0) {
    p.setFontSize(tamano);
    p.setFontName("Courier");
    p.setFontBold(negrita);
  }
  p.Print(texto);
}

void ImprimirTitulo(const Listado& l, const std::string& separador) {
  long w = Largo(separador);
  sys::Date ahora = l.reloj ? l.reloj() : sys::Date::Now();
  std::string fecha = sys::Format(ahora, "dd/mm/yyyy");
  std::string hora = sys::Format(ahora, "hh:nn:ss");
  long largo = Largo(fecha);
  if (Largo(l.modelo) > largo) largo = Largo(sys::Trim(l.modelo));
  auto entrada = [&](int texto, const std::string& valor) {
    return strAjustar(Izquierda(strTextoLista(texto + l.desplazamientoIdioma), 6) + ": " + Derecha(valor, largo), w,
                      Alineacion::Derecha);
  };
  double f = l.tamanoFuente;
  ImprimirCadena(true, entrada(120, fecha), f);
  std::string lineaHora = entrada(121, hora);
  std::string titulo = sys::UCase(sys::Trim(l.titulo));
  long t = Largo(titulo);
  // The title is laid over the left part of the time line, and Mid takes up that line from the
  // next column. With w 80 and a title of 20 this gives 10 blanks, the title, then columns 31 to
  // 80. Without room for the indent the title starts at column 1.
  if (t + 10 <= w) ImprimirCadena(true, Space(10) + titulo + sys::Mid(lineaHora, static_cast<std::size_t>(t + 11)), f);
  else ImprimirCadena(true, titulo + sys::Mid(lineaHora, static_cast<std::size_t>(t + 1)), f);
  ImprimirCadena(true, entrada(122, l.modelo), f);
  std::string sub = sys::UCase(sys::Trim(l.subtitulo));
  if (!sub.empty()) {
    std::string linea = strAjustar(sub, w, Alineacion::Izquierda);
    if (Largo(sub) + 10 <= w) linea = Space(10) + linea;
    ImprimirCadena(true, linea, f);
  }
}

void ImprimirRegistros(const Listado& l, const Rejilla& grid, std::vector<std::shared_ptr<FilaLista>>& filas,
                       const DefinicionLista& definicion, const std::vector<int>& tipos) {
  forms::Hourglass reloj;
  print::PrinterObject& p = print::Printer();
  p.setOrientation(l.apaisado ? print::vbPRORLandscape : print::vbPRORPortrait);
  const std::size_t n = definicion.Count();
  auto def = [&](std::size_t i) -> const clsControlLista& { return **definicion.Item(i); };
  auto tipo = [&](std::size_t i) { return i - 1 < tipos.size() ? tipos[i - 1] : int(kTipoTexto); };
  // Slot 0 stays unused so that the index matches the 1-based columns.
  std::vector<long> anchos(n + 1, 0);
  std::vector<sys::Currency> totales(n + 1);
  std::vector<bool> sumar(n + 1, false);
  for (std::size_t i = 1; i <= n; ++i) {
    anchos[i] = def(i).intMaxLong();
    if (l.totales)
      for (std::size_t k = 1; k <= l.totales->Count(); ++k)
        if (sys::UCase(sys::Trim(*l.totales->Item(k))) == sys::UCase(sys::Trim(def(i).strOrigenDato()))) sumar[i] = true;
  }

  // First pass: widths and totals.
  for (auto& fila : filas) {
    // Runs once for each row, before its cells are measured; a change made later, while printing,
    // could outgrow a width already fixed.
    if (l.BeforeShow) l.BeforeShow(fila);
    for (std::size_t i = 1; i <= n; ++i) {
      const db::Value* v = Item(fila, i);
      std::string texto = TextoCelda(v, tipo(i), def(i).strTipoDato());
      anchos[i] = std::max(anchos[i], Largo(texto));
      // Nulls and empty texts add nothing and raise no message.
      if (!sumar[i] || !v || v->isNull() || booCadenaVacia(strTextoValor(*v))) continue;
      auto c = curValor(*v);
      if (!c) {
        ErrorImpresion(sys::ErrorDescription(sys::err::kTypeMismatch));
        continue;
      }
      // Each amount is rounded to 2 decimals before it is added, so 0.005 twice gives 0.02 and not
      // 0.01. On overflow the total keeps its last value.
      auto suma = totales[i].Plus(c->RoundHalfAwayFromZero(2));
      if (!suma) {
        ErrorImpresion(sys::ErrorDescription(sys::err::kOverflow));
        continue;
      }
      totales[i] = *suma;
    }
  }
  bool hayTotales = !filas.empty() && l.totales && !l.totales->Empty();
  // A total can be wider than the amounts it sums, so it has to widen the column before the header
  // is laid out: 1234.5 takes 8 characters.
  if (hayTotales)
    for (std::size_t i = 1; i <= n; ++i)
      if (totales[i] != sys::Currency())
        anchos[i] = std::max(anchos[i], Largo(sys::Format(totales[i], "##,##0.00")));

  auto visible = [&](std::size_t i) { return grid.ColWidth(static_cast<int>(i)) > 0; };
  auto alineacion = [&](std::size_t i) { return AlineacionColumna(grid.ColAlignment(static_cast<int>(i))); };
  // Record numbers take at least 4 places, and 5 from 10000 rows on. margen adds one for the dot
  // after the number, which keeps header and totals in line with the cells.
  const long digitos = std::max<long>(4, static_cast<long>(std::to_string(filas.size()).size()));
  const std::string margen = Space(static_cast<std::size_t>(digitos + 1));
  const double f = l.tamanoFuente;

  // The header.
  std::string cabecera;
  // Labels do not widen a column; strAjustar cuts them to its width.
  for (std::size_t i = 1; i <= n; ++i)
    if (visible(i)) cabecera += " " + strAjustar(def(i).strEtiqueta(), anchos[i], alineacion(i));
  std::string separador(static_cast<std::size_t>(Largo(cabecera) + 10), '-');
  ImprimirCadena(true, separador, f);
  if (!l.titulo.empty()) {
    ImprimirTitulo(l, separador);
    ImprimirCadena(true, "", f);
    ImprimirCadena(true, separador, f);
  }
  ImprimirCadena(true, margen + cabecera, f);
  ImprimirCadena(true, separador, f);
  ImprimirCadena(true, "", f);

  // The records.
  long numero = 0;
  for (auto& fila : filas) {
    std::string linea;
    for (std::size_t i = 1; i <= n; ++i)
      if (visible(i))
        linea += " " + strAjustar(TextoCelda(Item(fila, i), tipo(i), def(i).strTipoDato()), anchos[i], alineacion(i));
    ++numero;
    ImprimirCadena(false, strAjustar(std::to_string(numero), digitos, Alineacion::Derecha) + "." + linea, f);
  }

  // The totals.
  if (hayTotales) {
    std::string linea;
    for (std::size_t i = 1; i <= n; ++i)
      if (visible(i))
        linea += " " + strAjustar(totales[i] != sys::Currency() ? sys::Format(totales[i], "##,##0.00") : "", anchos[i],
                                  Alineacion::Derecha);
    ImprimirCadena(true, "", f);
    ImprimirCadena(true, separador, f);
    ImprimirCadena(true, margen + linea, f);
    ImprimirCadena(true, separador, f);
  }
  if (!p.EndDoc()) ErrorImpresion(p.LastError());
}

}  // namespace relva::impresion
