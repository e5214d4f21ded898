#pragma once

// What the dictionary tests read: the installed definitions (database and text files) through
// SQLite and the text-file layer, independently of the loaders that the programs use.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "relva/database/sqlite_functions.h"
#include "relva/system/textfile.h"

namespace dic {

inline std::string Instalado(const std::string& nombre) { return std::string(RELVA_INSTALL_DIR) + "/" + nombre; }
inline std::string Prn(const std::string& nombre) { return Instalado("MODIMP/_PRN/" + nombre); }

// Characters of a UTF-8 text (a fixed-width field counts characters, one byte each on disk).
inline size_t Caracteres(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

inline std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The definition files' splitter: every "|" ends a piece; a last empty piece is dropped.
inline std::vector<std::string> Partir(const std::string& linea, size_t minimo = 0) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : linea) {
    if (c == '\r' || c == '\n' || c == '\t') continue;
    if (c == '|') {
      v.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) v.push_back(Trim(cur));
  while (v.size() < minimo) v.emplace_back();
  return v;
}

// Lines of an installed Windows-1252 text file, decoded; every line must end in CR LF.
inline std::vector<std::string> LineasWindows(const std::string& ruta) {
  std::string bytes;
  EXPECT_TRUE(relva::sys::ReadBytes(ruta, bytes)) << ruta;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << ruta << " byte " << i;
    }
  std::vector<std::string> lineas;
  EXPECT_TRUE(relva::sys::ReadLines(ruta, lineas)) << ruta;
  return lineas;
}

class Bd {
 public:
  explicit Bd(const std::string& ruta, bool escritura = false) {
    int flags = escritura ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    EXPECT_EQ(sqlite3_open_v2(ruta.c_str(), &db_, flags, nullptr), SQLITE_OK) << ruta;
    EXPECT_TRUE(relva::db::RegisterSqlFunctions(db_)) << ruta;  // the programs' collation
  }
  ~Bd() { sqlite3_close(db_); }
  Bd(const Bd&) = delete;
  Bd& operator=(const Bd&) = delete;

  std::vector<std::vector<std::string>> Filas(const std::string& sql) {
    std::vector<std::vector<std::string>> filas;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
    if (!st) return filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> fila;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        fila.push_back(t ? reinterpret_cast<const char*>(t) : "");
      }
      filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    return filas;
  }
  // The engine's result code of one statement (SQLITE_OK, or the extended failure code).
  int Ejecutar(const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
    return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(db_);
  }
  sqlite3* db() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// One property row of OBJETOS (the 22 columns in their order).
struct Propiedad {
  std::vector<std::string> col;
  const std::string& objeto() const { return col[0]; }
  const std::string& campo() const { return col[2]; }
  const std::string& tipo() const { return col[5]; }
  int num() const { return std::stoi(col[8]); }
  const std::string& tag() const { return col[9]; }
  int contador() const { return std::stoi(col[10]); }
  int partida() const { return col[11].empty() ? 0 : std::stoi(col[11]); }
  const std::string& tipoDato() const { return col[13]; }
  int alternativo() const { return std::stoi(col[20]); }
};

inline const char* kColumnasObjetos =
    "OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, TAG, CONTADOR, PARTIDA, SUBPARTIDA, "
    "TIPO_DATO, DECIMALES, TIPO_EXT, LON_EXT, TIPO_SAL, LON_SAL, ADMITE_NEG, CONTADOR_ALTERNATIVO, MODALIDAD";

// The dictionary as the definitions database holds it, per object in ORDEN order.
inline std::vector<Propiedad> Diccionario() {
  Bd bd(Instalado("RelvaR05.MDB"));
  std::vector<Propiedad> v;
  for (auto& f : bd.Filas(std::string("SELECT ") + kColumnasObjetos + " FROM OBJETOS ORDER BY OBJETO, ORDEN"))
    v.push_back(Propiedad{f});
  return v;
}

inline const Propiedad* Buscar(const std::vector<Propiedad>& d, const std::string& obj, const std::string& campo) {
  for (const auto& p : d)
    if (p.objeto() == obj && p.campo() == campo) return &p;
  return nullptr;
}

// A field line of a record-format file.
struct Campo {
  std::string formato, contador, nombre, tipo, objeto, propiedad, atributos;
  int ancho = 0;
  bool define = false, obligatorio = false;
  std::string fijo;
};

inline std::vector<Campo> CamposDe(const std::string& fichero) {
  std::vector<Campo> v;
  for (const auto& l : LineasWindows(Prn(fichero))) {
    auto c = Partir(l, 14);
    if (Trim(l).empty() || c[0].empty()) continue;
    v.push_back(Campo{c[0], c[1], c[2], c[3], c[9], c[10], c[11], std::stoi(c[4]), c[6] == "S", c[8] == "S", c[5]});
  }
  return v;
}

}  // namespace dic
