/*
 * Splits and counts pieces of text, reads whole numbers and asks whether a table exists. Splitting
 * into all pieces and counting them share one walk, Piezas, so both agree on what a piece is. The
 * two splitters turn an exception into a box, while the table test answers false without one.
 */
#include "kelt_validation/cadenas.h"

#include <charconv>
#include <exception>

#include "relva/database/database.h"
#include "relva/forms/msgbox.h"

namespace kelt_validation {

using relva::sys::Trim;

namespace {
constexpr const char* kTitulo = "Funciones generales de cadenas de caracteres";

char Separador(std::string_view s) { return s.empty() ? '|' : s.front(); }
}  // namespace

bool DividirCadena(std::string_view p_strCadena, std::string_view p_strSeparador, std::string& p_strCabeza,
                   std::string& p_strCola, bool p_booTrim) {
  bool ok = false;
  try {
    char sep = Separador(p_strSeparador);
    std::size_t p = p_strCadena.find(sep);
    if (p != std::string_view::npos) {
      // The head is written before the tail is read, so p_strCadena must not view either output
      // string.
      p_strCabeza.assign(p_strCadena.substr(0, p));
      p_strCola.assign(p_strCadena.substr(p + 1));
      ok = true;
    } else {
      p_strCabeza.assign(p_strCadena);
      p_strCola.clear();
      ok = !p_strCadena.empty();
    }
    if (p_booTrim) {
      p_strCabeza = Trim(p_strCabeza);
      p_strCola = Trim(p_strCola);
    }
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbInformation, std::string(kTitulo) + ":DividirCadena");
  }
  return ok;
}

namespace {
// Walks the pieces as DescomponerCadena does, handing each to `f`; works on views, so a long
// text is not copied at every split.
template <class F>
void Piezas(std::string_view texto, char sep, bool trim, F&& f) {
  auto recorta = [](std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::string_view();
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
  };
  std::string_view resto = texto;
  // The walk ends on an empty rest: "a||b|" gives "a", "" and "b". The text itself is not trimmed
  // first, so with a blank as separator and trimming on, " a  b" gives "", "a" and "b".
  while (!resto.empty()) {
    std::size_t p = resto.find(sep);
    std::string_view cabeza = p == std::string_view::npos ? resto : resto.substr(0, p);
    std::string_view cola = p == std::string_view::npos ? std::string_view() : resto.substr(p + 1);
    if (trim) {
      cabeza = recorta(cabeza);
      cola = recorta(cola);
    }
    f(cabeza);
    resto = cola;
  }
}
}  // namespace

void DescomponerCadena(std::string_view p_strCadena, std::string_view p_strSeparador,
                       Collection<std::string>& p_col, std::size_t p_lngItems, bool p_booTrim) {
  try {
    // The text must not view an item of p_col, which is emptied here before the walk.
    p_col.Clear();
    Piezas(p_strCadena, Separador(p_strSeparador), p_booTrim,
           [&](std::string_view s) { p_col.Add(std::string(s)); });
    while (p_col.Count() < p_lngItems) p_col.Add(std::string());
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbInformation, std::string(kTitulo) + ":DescomponerCadena");
  }
}

std::size_t ContarPiezas(std::string_view p_strCadena, std::string_view p_strSeparador, bool p_booTrim) {
  std::size_t n = 0;
  Piezas(p_strCadena, Separador(p_strSeparador), p_booTrim, [&](std::string_view) { ++n; });
  return n;
}

bool booExisteTabla(relva::db::Database& p_Dtb, std::string_view p_strTabla) {
  try {
    // A closed database answers false without being asked for its tables.
    return p_Dtb.isOpen() && p_Dtb.tableExists(p_strTabla);
  } catch (...) {
    return false;
  }
}

std::optional<std::int32_t> LeerEntero(std::string_view p_strTexto) {
  std::string t = Trim(p_strTexto);
  std::string_view v = t;
  // from_chars takes a minus but no plus, so the plus is removed here; without the inner test
  // "+-5" would read as -5.
  if (!v.empty() && v.front() == '+') {
    v.remove_prefix(1);
    if (!v.empty() && v.front() == '-') return std::nullopt;
  }
  if (v.empty()) return std::nullopt;
  std::int32_t n = 0;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // "12a" stops before the end and "2147483648" is out of range; both give no number.
  if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
  return n;
}

}  // namespace kelt_validation
