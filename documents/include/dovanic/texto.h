#pragma once

// The cutting of the documents' free texts into print lines, one rule for every place that cuts
// or counts them: the lines on a document's page, the rest that goes to its additional sheets,
// the sheets' pages and the counts of sheets printed on the appeal. Texts are UTF-8; widths
// count characters. The cutter moves an offset along the text, so cutting a text is linear in
// its length.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dovanic {

class CortadorTexto {
 public:
  explicit CortadorTexto(std::string_view texto) : texto_(texto) {}

  // True while what is left holds something other than blanks and line breaks.
  bool QuedaTexto() const;
  // The next line of at most `ancho` characters (at least 1): up to the first line break, which
  // is consumed (CR LF, a lone CR or a lone LF); else, when more is left than fits, up to and
  // including the last blank among the first `ancho` characters, or exactly `ancho` characters
  // when there is none. A line that fills the width and is followed by a line break takes that
  // break with it.
  std::string_view Siguiente(std::int32_t ancho);
  // What is left, blanks trimmed at both ends; empty when only blanks and line breaks are left.
  std::string Resto() const;
  std::size_t Posicion() const { return pos_; }

 private:
  std::string_view texto_;
  std::size_t pos_ = 0;
  mutable std::size_t contenido_ = std::string_view::npos;
};

// A text of only blanks and line breaks: it prints no line.
bool booTextoVacio(std::string_view p_strTexto);

// The number of lines of `ancho` characters the whole text gives.
std::int64_t lngContarLineas(std::string_view p_strTexto, std::int32_t p_lngAncho);

// The pages of additional sheets that the text-report printer prints for the text (portrait: 65
// lines of 100 characters; landscape: 40 of 130); 0 for a text of only blanks and line breaks.
std::int64_t lngPaginasTexto(std::string_view p_strTexto, std::int32_t p_lngOrientacion = 1);

}  // namespace dovanic
