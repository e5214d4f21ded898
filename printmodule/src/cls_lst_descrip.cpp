/*
 * Loads a text table of keys and descriptions into a keyed collection and then answers lookups by
 * position. The loader splits each non-blank line with the separator, field count and 1-based
 * positions that the caller must set first. It stops at the first line it cannot use, and the
 * entries already added stay in the collection.
 */
#include "mirkan/cls_lst_descrip.h"

#include <exception>

#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "mirkan/principal.h"

namespace mirkan {

namespace sys = relva::sys;
namespace rf = relva::forms;

namespace {
constexpr std::size_t kLineaMaxima = 32767;
constexpr const char* kTitulo = "Cargar Configuración";
}  // namespace

bool clsLstDescrip::booDescomponerLinea(const std::string& linea, sys::Collection<std::string>& campos) const {
  campos.Clear();
  if (sys::Len(linea) > kLineaMaxima) {
    rf::MsgBox(sys::ErrorDescription(sys::err::kOverflow));
    return false;
  }
  std::string actual;
  for (std::size_t i = 0; i < linea.size();) {
    std::size_t inicio = i;
    sys::utf8::Next(linea, i);
    std::string_view c(linea.data() + inicio, i - inicio);
    // Dropped before the separator is tested, so a tab can never serve as separator.
    if (c == "\t" || c == "\n" || c == "\r") continue;
    if (!strSeparador.empty() && c == strSeparador) {
      campos.Add(sys::Trim(actual));
      actual.clear();
      continue;
    }
    actual.append(c);
  }
  std::string ultimo = sys::Trim(actual);
  // An empty last field is not added here; the padding below supplies it when needed. With "|" and
  // intNumeroCampos 2, "A|" gives "A" and then one empty field.
  if (!ultimo.empty()) campos.Add(ultimo);
  while (intNumeroCampos > 0 && campos.Count() < static_cast<std::size_t>(intNumeroCampos)) campos.Add(std::string());
  return true;
}

bool clsLstDescrip::booCargar_FicDescripciones(const std::string& fichero) {
  m_colDescripciones.Clear();
  sys::TextReader in;
  try {
    if (sys::Result r = in.Open(fichero); !r) {
      rf::MsgBox(r.description, rf::vbInformation, kTitulo);
      return false;
    }
    std::string linea;
    sys::Collection<std::string> campos;
    while (in.ReadLine(linea)) {
      if (sys::Trim(linea).empty()) continue;
      if (!booDescomponerLinea(linea, campos)) return false;
      const std::string* clave = intPosicionClave > 0 ? campos.Item(intPosicionClave) : nullptr;
      const std::string* desc = intPosicionDescripcion > 0 ? campos.Item(intPosicionDescripcion) : nullptr;
      if (!clave || !desc) {
        rf::MsgBox(sys::ErrorDescription(sys::err::kSubscript), rf::vbInformation, kTitulo);
        return false;
      }
      sys::CollectionStatus st = m_colDescripciones.Add(sys::Trim(*desc), *clave);
      if (!st) {
        rf::MsgBox(sys::ErrorDescription(st.Number()), rf::vbInformation, kTitulo);
        return false;
      }
    }
    // ReadLine returns false at the end of the file and on a read error alike; the stored result
    // tells them apart, testing false for an error.
    if (!in.Error()) {
      rf::MsgBox(in.Error().description, rf::vbInformation, kTitulo);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, kTitulo);
    return false;
  }
}

// The number is the entry's place in loading order, from 1, not its key. On false, descripcion
// keeps its old value.
bool clsLstDescrip::booObtenerDescripcion(std::int32_t clave, std::string& descripcion) const {
  if (clave <= 0 || static_cast<std::size_t>(clave) > m_colDescripciones.Count()) return false;
  const std::string* d = m_colDescripciones.Item(clave);
  if (!d) return false;
  descripcion = *d;
  return true;
}

}  // namespace mirkan
