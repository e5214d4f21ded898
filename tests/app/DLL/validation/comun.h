#pragma once

// Shared pieces of the validation tests: a temporary folder, a database built from SQL text and
// the recorded boxes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "relva/database/database.h"
#include "relva/forms/msgbox.h"

namespace prueba {

inline std::string Fuente(const std::string& relativo) {
  std::ifstream f(std::string(RELVA_SOURCE_DIR) + "/" + relativo, std::ios::binary);
  EXPECT_TRUE(f.good()) << relativo;
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Carpeta {
 public:
  Carpeta() {
    char plantilla[] = "/tmp/relva_validacion_XXXXXX";
    ruta_ = ::mkdtemp(plantilla);
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  const std::string& ruta() const { return ruta_; }
  std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }

 private:
  std::string ruta_;
};

// Runs each ";"-ended statement of the text on a new database file.
inline void CrearBD(const std::string& ruta, const std::string& sqlConComentarios) {
  relva::db::Database bd;
  ASSERT_TRUE(bd.create(ruta)) << bd.lastError().description;
  // Comment lines out first: the layer takes one statement per call, without comments before it.
  std::stringstream in(sqlConComentarios);
  std::string linea, sql;
  while (std::getline(in, linea))
    if (linea.rfind("--", 0) != 0) sql += linea + "\n";
  ASSERT_TRUE(bd.beginTrans());
  std::string sentencia;
  bool enLiteral = false;
  for (char c : sql) {
    sentencia += c;
    if (c == '\'') enLiteral = !enLiteral;
    if (c == ';' && !enLiteral) {
      if (sentencia.find_first_not_of(" \n\r\t;") != std::string::npos) {
        ASSERT_TRUE(bd.execute(sentencia)) << bd.lastError().description << "\n" << sentencia;
      }
      sentencia.clear();
    }
  }
  ASSERT_TRUE(bd.commitTrans());
  bd.close();
}

inline std::vector<std::string> Titulos(const relva::forms::ScriptedResponder& r) {
  std::vector<std::string> t;
  for (const auto& c : r.calls()) t.push_back(c.title);
  return t;
}

}  // namespace prueba
