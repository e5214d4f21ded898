#pragma once

// The record controllers' tests: a program folder of their own (copies of the installed
// definitions and write databases under a new temporary root, with WINDIR, TMPDIR and HOME set
// to folders of that root) and the shell's managers loaded from it as the start-up loads them.
// The write database is read back straight through the database layer, apart from the storage
// and the SQL connections the controllers use.

#include <cstdint>
#include <filesystem>
#include <functional>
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
  // The text of the refusal of a save over a person row another workstation changed: message CLS
  // `codigo` with "%1" the NIF and "%2" the values named.
  std::string MensajePersonaCambiada(int codigo, const std::string& nif, const std::string& valores,
                                     const std::string& idioma = "C") const;
};

using Cambios = std::vector<std::pair<std::string, std::string>>;

// Saves of a record whose person row others share, while another workstation writes that row
// after the record was read: one case a row.
struct CasoPersonaDeVarios {
  const char* que;
  Cambios cambios;     // what this save changed of the record read
  const char* otro;    // what the other workstation set in the person row meanwhile (SQL SET list)
  const char* idioma;
  // The person row after the save; what the refusal names ("": it saved); the row after saving again.
  std::string persona, conflicto, otraVez;
};
struct PersonaDeVarios {
  std::string nif;
  int mensaje;                        // the refusal's CLS message
  std::vector<std::string> inicial;   // statements that put the rows back as they were, before each case
  std::function<kelt_objects::ValoresObjeto()> leer;  // the record as its window reads it
  // The record read with the changes, saved with what was read.
  std::function<bool(kelt_objects::ValoresObjeto& leido, const Cambios& cambios, const std::string& idioma)> guardar;
  std::string persona;                // the query of the person row
  std::string propio, antes, despues;  // a query of the record's own row: before and after its save
};
// Each case: saved, or refused whole with one box and nothing written, then saved again.
void ProbarPersonaDeVarios(const Entorno& e, const PersonaDeVarios& p,
                             const std::vector<CasoPersonaDeVarios>& casos);

// "[title|text]" for each recorded box.
std::string Cajas(const relva::forms::ScriptedResponder& r);

// A new record of the object with the values given (texts, whole numbers as "#123", amounts
// as "$12.34"), through the dictionary.
kelt_objects::ValoresObjeto Registro(const std::string& objeto,
                                     const std::vector<std::pair<std::string, std::string>>& valores = {});
// The values given put into a record of the object, as Registro reads them.
void Poner(const std::string& objeto, kelt_objects::ValoresObjeto& r, const Cambios& valores);
kelt_objects::colObjetos Conjunto(std::vector<std::pair<std::string, kelt_objects::ValoresObjeto>> registros);
// A property's value as text ("" for Empty), whole numbers in digits, amounts with "." and 2 decimals.
std::string Valor(const kelt_objects::ValoresObjeto& r, const std::string& propiedad);

}  // namespace prueba
