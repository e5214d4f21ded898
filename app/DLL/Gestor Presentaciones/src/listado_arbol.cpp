/*
 * Lays out a tree of nodes as the fixed-width lines of a paged listing. LineasCuerpo indents each
 * node by its level and passes it through SepararEnTrozos, which wraps what is too wide.
 * NumeroPaginas turns a line count into pages, and Cabecera prints the page total it is handed
 * without working it out. No state is kept between calls.
 */
#include "kelt_filing/listado_arbol.h"

#include "kelt_filing/xgl_str.h"
#include "relva/system/vbstring.h"

namespace kelt_filing::listado {

using relva::sys::Trim;
namespace utf8 = relva::sys::utf8;

namespace {

// Positions count characters: work on code points.
std::u32string Decode(const std::string& s) {
  std::u32string r;
  for (std::size_t i = 0; i < s.size();) r.push_back(utf8::Next(s, i));
  return r;
}

std::string Encode(std::u32string_view s) {
  std::string r;
  // An undecodable character becomes U+FFFD, so the output stays valid UTF-8.
  for (char32_t c : s) utf8::Append(r, c == utf8::kInvalid ? U'\uFFFD' : c);
  return r;
}

// 1-based position of the last blank at or before `limite`; 0 when there is none.
std::size_t UltimoBlanco(std::u32string_view s, std::size_t limite) {
  for (std::size_t p = std::min(limite, s.size()); p > 0; --p)
    if (s[p - 1] == U' ') return p;
  return 0;
}

}  // namespace

std::vector<std::string> SepararEnTrozos(const std::string& linea, int nivel) {
  std::u32string l = Decode(linea);
  std::vector<std::string> out;
  // A line that fits goes out with its original bytes, skipping the round trip through Decode and
  // Encode.
  if (l.size() <= kAnchoLinea) {
    out.push_back(linea);
    return out;
  }
  std::size_t indent = static_cast<std::size_t>(2 * (nivel < 0 ? 0 : nivel));
  std::size_t k = indent;
  std::size_t colon = l.find(U':');
  // Continuation lines start under the text that follows the first colon and its blank: a colon at
  // index 10 gives k = 12. With no colon, or one past index 102, they keep the indent of the
  // level.
  if (colon != std::u32string::npos && colon + 2 <= 104) k = colon + 2;  // 1-based position plus 1

  std::size_t corte = UltimoBlanco(l, kAnchoLinea);
  // With no blank to break at, the word is cut at the full width. The cut is thus never 0, here or
  // in the loop below, so each pass shortens the rest.
  if (corte == 0) corte = kAnchoLinea;
  out.push_back(Encode(std::u32string_view(l).substr(0, corte)));

  // Pieces fill the line to its width; only a level so deep that it leaves none takes 10.
  std::size_t ancho = k < kAnchoLinea ? kAnchoLinea - k : 10;
  std::u32string resto = l.substr(corte);
  while (!resto.empty()) {
    std::u32string trozo;
    if (resto.size() < ancho) {
      trozo = resto;
      resto.clear();
    } else {
      std::size_t c = UltimoBlanco(resto, ancho);
      if (c == 0) c = ancho;
      trozo = resto.substr(0, c);
      resto = resto.substr(c);
    }
    out.push_back(std::string(k, ' ') + Trim(Encode(trozo)));
  }
  return out;
}

std::vector<std::string> LineasCuerpo(const std::vector<Nodo>& nodos) {
  std::vector<std::string> out;
  int anterior = 0;
  std::size_t cuenta = 0;
  for (const Nodo& n : nodos) {
    // The limit counts nodes, not printed lines, and the notice takes the place of all nodes
    // beyond it.
    if (++cuenta > kMaximoNodos) {
      out.emplace_back(kLineaTruncado);
      break;
    }
    // A blank line marks the return to a shallower level.
    if (n.nivel < anterior) out.emplace_back(" ");
    anterior = n.nivel;
    std::string linea = std::string(static_cast<std::size_t>(2 * (n.nivel < 0 ? 0 : n.nivel)), ' ') + n.texto;
    for (std::string& l : SepararEnTrozos(linea, n.nivel)) out.push_back(std::move(l));
  }
  return out;
}

// Rounds up: one line more than a full page gives 2, and no lines give 0 pages.
std::size_t NumeroPaginas(std::size_t lineas) { return (lineas + kLineasPorPagina - 1) / kLineasPorPagina; }

std::vector<std::string> Cabecera(const DatosCabecera& d, std::size_t pagina) {
  bool cas = relva::sys::UCase(Trim(d.idioma)) == "C";
  auto etiqueta = [](const char* t) { return strJustificar(t, JUSTIFICAR_TEXTO, ALINEAR_DERECHA, 6) + " "; };
  const std::string blancos(90, ' ');
  std::vector<std::string> h;
  h.push_back(std::string(kAnchoCabecera, '_'));
  h.push_back(std::string(kAnchoCabecera, ' '));
  h.push_back(blancos + etiqueta(cas ? "Fecha" : "Data") + d.fecha);
  // 5 + 70 + 15 matches the 90 blancos of the other lines, so the labels share a column.
  h.push_back(std::string(5, ' ') + strJustificar(d.titulo, JUSTIFICAR_TEXTO, ALINEAR_IZQUIERDA, 70) +
              std::string(15, ' ') + etiqueta(cas ? "Hora" : "Ordua") + d.hora);
  h.push_back(blancos + etiqueta(cas ? "Página" : "Orria") + std::to_string(pagina) + "/" +
              std::to_string(d.paginas));
  h.push_back(blancos + etiqueta(cas ? "Modelo" : "Eredua") + Trim(d.modelo));
  h.push_back(std::string(kAnchoCabecera, '_'));
  h.push_back(std::string(kAnchoCabecera, ' '));
  return h;
}

// Empty parts are left out: "NIF", "no existe" and "12" give "NIF: no existe '12'", and without
// campo Trim removes the leading blank.
std::string TextoNodoError(const std::string& descripcion, const std::string& campo, const std::string& valor) {
  std::string t;
  if (!campo.empty()) t = campo + ":";
  if (!descripcion.empty()) t = Trim(t + " " + descripcion);
  if (!valor.empty()) t = Trim(t + " '" + valor + "'");
  return t;
}

}  // namespace kelt_filing::listado
