/*
 * Cuts slash-separated paths into folder and file name, and finds the last occurrence of a
 * character as a one-based position.
 */
#include "kelt_records/xgl_rutas.h"

#include "relva/system/vbstring.h"

namespace kelt_records {

std::int32_t strBurcarCaracterDesdeElFinal(const std::string& texto, const std::string& caracter) {
  if (caracter.empty() || texto.empty()) return 0;
  // The first character of `caracter`, which may take several bytes.
  std::size_t i = 0;
  relva::sys::utf8::Next(caracter, i);
  std::string_view buscado(caracter.data(), i);
  std::size_t pos = texto.rfind(buscado);
  if (pos == std::string::npos) return 0;
  // The text before the match is measured and one added: "/" in "ab/cd" gives 2 + 1 = 3, which
  // leaves 0 free to mean not found.
  return static_cast<std::int32_t>(relva::sys::Len(std::string_view(texto).substr(0, pos)) + 1);
}

std::string strExtraerRuta(const std::string& ruta) {
  std::string r = relva::sys::Trim(ruta);
  std::size_t pos = r.rfind('/');
  if (pos == std::string::npos) return {};
  // The slash stays with the folder: "/a/b.txt" gives "/a/".
  return relva::sys::Trim(std::string_view(r).substr(0, pos + 1));
}

std::string strExtraerNombreFichero(const std::string& ruta) {
  std::string r = relva::sys::Trim(ruta);
  std::size_t pos = r.rfind('/');
  if (pos == std::string::npos) return r;
  return relva::sys::Trim(std::string_view(r).substr(pos + 1));
}

}  // namespace kelt_records
