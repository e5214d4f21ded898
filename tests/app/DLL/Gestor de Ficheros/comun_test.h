/*
 * Gives the record tests their common ground: fixture paths, throw-away folders, definition files
 * written on the spot, and lookups in recorded message boxes and data collections. Paths are
 * joined by plain concatenation, so a folder name handed to these helpers must end in a slash.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"

namespace prueba {

inline std::string Fixture(const std::string& nombre) {
  return std::string(RELVA_FIXTURES_DIR) + "/records/" + nombre;
}

// A fresh folder for one test, removed when the test program ends.
inline std::string CarpetaTemporal() {
  struct Hechas {
    std::vector<std::string> carpetas;
    ~Hechas() {
      // With an error_code a failed removal is reported rather than thrown; an exception leaving a
      // destructor would end the program.
      std::error_code ec;
      for (const std::string& c : carpetas) std::filesystem::remove_all(c, ec);
    }
  };
  static Hechas hechas;
  // mkdtemp overwrites the six X in place, so it needs a writable string; r points into that
  // string.
  std::string plantilla = (std::filesystem::temp_directory_path() / "records_XXXXXX").string();
  char* r = ::mkdtemp(plantilla.data());
  if (!r) return {};
  hechas.carpetas.emplace_back(r);
  return std::string(r) + "/";
}

// Writes a definition file (UTF-8 text, stored as Windows-1252).
inline std::string Definicion(const std::string& carpeta, const std::string& texto) {
  std::string ruta = carpeta + "DEF.TXT";
  EXPECT_TRUE(relva::sys::WriteTextFile(ruta, texto));
  return ruta;
}

// An empty texto accepts whatever prompt the box had; otherwise title and prompt must both match
// whole.
inline bool HayCaja(const relva::forms::ScriptedResponder& r, const std::string& titulo, const std::string& texto = {}) {
  for (const auto& c : r.calls())
    if (c.title == titulo && (texto.empty() || c.prompt == texto)) return true;
  return false;
}

inline std::string Texto(const kelt_records::colDatos& c, const relva::sys::CollectionRef& ref) {
  const std::string* t = kelt_records::TextoDe(c, ref);
  return t ? *t : std::string("<none>");
}

}  // namespace prueba
