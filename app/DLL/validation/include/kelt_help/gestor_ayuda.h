#pragma once

// Help pages: one HTML file per topic and language, <folder>/<topic>_<language>.HTML, opened
// with the desktop's handler, optionally at a bookmark.

#include <string>
#include <string_view>

#include "relva_export.h"

namespace kelt_help {

class RELVA_EXPORT clsGestorAyuda {
 public:
  const std::string& strRuta() const { return ruta_; }
  void strRuta(std::string v) { ruta_ = std::move(v); }

  // Opens the page of the topic and language in the folder; a bookmark of blanks is none. What
  // went wrong is shown in a plain box ("File not found", "No association for file extension", ...).
  void Ayuda(const std::string& p_strRuta, const std::string& p_strNombre, const std::string& p_strIdioma,
             const std::string& p_strMarcador = {});
  // Ayuda in strRuta.
  void MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                    const std::string& p_strMarcador = {});

  // The page's path: folder + "/" + topic + "_" + language + ".HTML", each part as given.
  static std::string strPagina(const std::string& p_strRuta, const std::string& p_strNombre,
                               const std::string& p_strIdioma);
  // The text shown for an outcome of 32 or less of the platform's opener.
  static std::string strTextoResultado(int p_lngResultado);

 private:
  std::string ruta_;
};

}  // namespace kelt_help
