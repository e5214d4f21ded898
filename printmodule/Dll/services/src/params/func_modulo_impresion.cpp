/*
 * Splits separated lines into trimmed fields, reads and writes INI values without letting
 * exceptions out, and feeds a text file line by line to a callback. Failures come back as return
 * values, and the splitter and the file reader also show a box.
 */
#include "kestro_printparams/func_modulo_impresion.h"

#include <exception>

#include "relva/forms/msgbox.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace kestro_printparams {

namespace sys = relva::sys;

bool booDescomponerLinea(std::string_view linea, ListaTextos& campos, std::string_view separador,
                         std::int16_t minimo) {
  try {
    campos.Clear();
    // Only a one-character separator ever closes a field.
    const bool conSeparador = separador.size() == 1;
    // With an empty or longer separator the whole line becomes a single field.
    const char sep = conSeparador ? separador[0] : '\0';
    std::string campo;
    for (char c : linea) {
      // These characters are dropped, not replaced by a blank, so "A", a tab and "B" give "AB".
      if (c == '\t' || c == '\n' || c == '\r') continue;
      if (conSeparador && c == sep) {
        campos.Add(sys::Trim(campo));
        campo.clear();
        continue;
      }
      campo += c;
    }
    // Text after the last separator counts only if there is some: "A||B" gives three fields but
    // "A|B|" gives two, which a minimo of 3 pads with an empty one.
    if (!campo.empty()) campos.Add(sys::Trim(campo));
    while (minimo > 0 && campos.Count() < static_cast<std::size_t>(minimo)) campos.Add(std::string());
    return true;
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbOKOnly);
    return false;
  }
}

std::string INI_strLeerString(const std::string& fichero, std::string_view seccion, std::string_view entrada,
                              std::string_view defecto) {
  try {
    return sys::GetProfileString(fichero, seccion, entrada, defecto);
  } catch (...) {
    // An exception yields an empty string, not the caller's default.
    return {};
  }
}

std::int16_t INI_intEscribirString(const std::string& fichero, std::string_view seccion, std::string_view entrada,
                                   std::string_view valor) {
  try {
    return sys::WriteProfileString(fichero, seccion, entrada, valor) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace kestro_printparams

#include "lectura.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"

namespace kestro_printparams::detail {

bool booRecorrerLineas(const std::string& fichero, const char* titulo,
                       const std::function<bool(const std::string&)>& linea) {
  relva::sys::TextReader r;
  // An empty name becomes an error here without trying to open anything.
  relva::sys::Result abierto = fichero.empty() ? relva::sys::Result::Error(relva::sys::err::kBadFileName) : r.Open(fichero);
  if (!abierto) {
    relva::forms::MsgBox(abierto.description, relva::forms::vbInformation, titulo);
    return false;
  }
  std::string texto;
  while (r.ReadLine(texto))
    if (!linea(texto)) return false;
  // ReadLine also stops on a read failure, so the reader's result is checked to tell that from the
  // end of the file.
  if (!r.Error()) {
    relva::forms::MsgBox(r.Error().description, relva::forms::vbInformation, titulo);
    return false;
  }
  return true;
}

}  // namespace kestro_printparams::detail
