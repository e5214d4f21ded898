#pragma once

// The paged listing of the error tree: its body lines (wrapped at 110 characters, at most
// 5000 nodes) and its bilingual eight-line page header.

#include <string>
#include <vector>

#include "relva_export.h"

namespace kelt_filing::listado {

inline constexpr std::size_t kAnchoLinea = 110;
inline constexpr std::size_t kMaximoNodos = 5000;
inline constexpr std::size_t kLineasPorPagina = 78;  // a page of 85 lines less 7
inline constexpr std::size_t kAnchoCabecera = 125;
inline constexpr const char* kLineaTruncado =
    "---------- Listado truncado por excesivo número de líneas -------------";

// One node of the tree view, in the order of addition: its depth and its text.
struct Nodo {
  int nivel = 0;
  std::string texto;
};

// The body lines of the listing.
RELVA_EXPORT std::vector<std::string> LineasCuerpo(const std::vector<Nodo>& nodos);

// One over-long line split into its first line and continuation lines.
RELVA_EXPORT std::vector<std::string> SepararEnTrozos(const std::string& linea, int nivel);

// The number of pages of that many body lines.
RELVA_EXPORT std::size_t NumeroPaginas(std::size_t lineas);

// The page header: "C" gives the Spanish labels, any other language the Basque ones.
struct DatosCabecera {
  std::string idioma;
  std::string titulo;   // the window caption
  std::string modelo;
  std::string fecha;    // dd/mm/yyyy
  std::string hora;     // HH:MM:SS
  std::size_t paginas = 1;
};
RELVA_EXPORT std::vector<std::string> Cabecera(const DatosCabecera& datos, std::size_t pagina);

// The text of an error item's node: field, ":", description, value between apostrophes.
RELVA_EXPORT std::string TextoNodoError(const std::string& descripcion, const std::string& campo,
                                        const std::string& valor);

}  // namespace kelt_filing::listado
