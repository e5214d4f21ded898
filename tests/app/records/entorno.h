#pragma once

// The record controllers' tests: a program folder of their own (copies of the installed
// definitions and write databases under a new temporary root, with WINDIR, TMPDIR and HOME set
// to folders of that root) and the shell's managers loaded from it as the start-up loads them.
// The write database is read back straight through the database layer, apart from the storage
// and the SQL connections the controllers use.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/forms/msgbox.h"

namespace prueba {

// Loads every manager of Globales() from the databases of the folder (RelvaR05.MDB, RelvaW05.MDB)
// and the installed record formats; false after a box or a failed step.
bool CargarGestores(const std::string& carpeta);

struct Entorno {
  std::filesystem::path raiz, programa;
  explicit Entorno(bool cargar = true);
  ~Entorno();
  Entorno(const Entorno&) = delete;
  Entorno& operator=(const Entorno&) = delete;

  std::string P(const std::string& nombre) const { return (programa / nombre).string(); }
  std::string Escritura() const { return P("RelvaW05.MDB"); }
  // Statements on the write database (through a connection of its own); fails the test on error.
  void Sql(const std::vector<std::string>& sentencias) const;
  // The rows of a query of the write database: each row's values joined by "|" (NULL as "NULL"),
  // rows joined by "\n".
  std::string Filas(const std::string& consulta) const;
  // A message text of the definitions database ("E" Basque, else Spanish), read straight.
  std::string Mensaje(const std::string& objeto, int codigo, const std::string& idioma) const;
};

// "[title|text]" for each recorded box.
std::string Cajas(const relva::forms::ScriptedResponder& r);

// A new record of the object with the values given (texts, whole numbers as "#123", amounts
// as "$12.34"), through the dictionary.
kelt_objects::ValoresObjeto Registro(const std::string& objeto,
                                     const std::vector<std::pair<std::string, std::string>>& valores = {});
kelt_objects::colObjetos Conjunto(std::vector<std::pair<std::string, kelt_objects::ValoresObjeto>> registros);
// A property's value as text ("" for Empty), whole numbers in digits, amounts with "." and 2 decimals.
std::string Valor(const kelt_objects::ValoresObjeto& r, const std::string& propiedad);

}  // namespace prueba
