#include "dovanic/texto.h"

namespace dovanic {

namespace {

bool Salto(char c) { return c == '\r' || c == '\n'; }

// The bytes of the UTF-8 character that starts with `c` (a stray byte counts as one).
std::size_t Largo(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  return 4;
}

// The bytes of the line break at i (CR LF counts as one break).
std::size_t LargoSalto(std::string_view t, std::size_t i) {
  return t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1;
}

}  // namespace

bool CortadorTexto::QuedaTexto() const {
  // The first character of content at or after the offset, found once for each stretch of
  // blanks and breaks (the offset only moves forward).
  if (contenido_ == std::string_view::npos || contenido_ < pos_) {
    contenido_ = pos_;
    while (contenido_ < texto_.size() && (texto_[contenido_] == ' ' || Salto(texto_[contenido_]))) ++contenido_;
  }
  return contenido_ < texto_.size();
}

std::string_view CortadorTexto::Siguiente(std::int32_t ancho) {
  if (ancho < 1) ancho = 1;
  const std::size_t inicio = pos_, fin = texto_.size();
  std::size_t p = inicio, trasBlanco = std::string_view::npos;
  std::int32_t n = 0;
  while (p < fin && n < ancho) {
    char c = texto_[p];
    if (Salto(c)) {
      pos_ = p + LargoSalto(texto_, p);
      return texto_.substr(inicio, p - inicio);
    }
    std::size_t largo = Largo(static_cast<unsigned char>(c));
    if (p + largo > fin) largo = fin - p;
    p += largo;
    ++n;
    if (c == ' ') trasBlanco = p;
  }
  if (p >= fin) {
    pos_ = fin;
    return texto_.substr(inicio);
  }
  if (Salto(texto_[p])) {
    pos_ = p + LargoSalto(texto_, p);
    return texto_.substr(inicio, p - inicio);
  }
  if (trasBlanco != std::string_view::npos) p = trasBlanco;
  pos_ = p;
  return texto_.substr(inicio, p - inicio);
}

std::string CortadorTexto::Resto() const {
  if (!QuedaTexto()) return {};
  std::size_t a = pos_, b = texto_.size();
  while (a < b && texto_[a] == ' ') ++a;
  while (b > a && texto_[b - 1] == ' ') --b;
  return std::string(texto_.substr(a, b - a));
}

bool booTextoVacio(std::string_view p_strTexto) { return !CortadorTexto(p_strTexto).QuedaTexto(); }

std::int64_t lngContarLineas(std::string_view p_strTexto, std::int32_t p_lngAncho) {
  CortadorTexto c(p_strTexto);
  std::int64_t n = 0;
  while (c.QuedaTexto()) {
    c.Siguiente(p_lngAncho);
    ++n;
  }
  return n;
}

std::int64_t lngPaginasTexto(std::string_view p_strTexto, std::int32_t p_lngOrientacion) {
  const bool apaisado = p_lngOrientacion == 2;
  const std::int64_t lineas = lngContarLineas(p_strTexto, apaisado ? 130 : 100);
  const std::int64_t porPagina = apaisado ? 40 : 65;
  return (lineas + porPagina - 1) / porPagina;
}

}  // namespace dovanic
