#pragma once

// The import marks: which identifiers (declarants' NIFs) came into the program through an
// import. They live in the table MARCAS_IMPORTACION of the write database, one row per
// identifier; before each run of the print module they are written to the marks file, whose path
// goes into the print module's parameter INI ([QRM] FicheroMarcasImportacion), and the print
// module marks those declarants as imported in the submission.
//
// The class keeps nothing: every operation gets the open write database. Identifiers are trimmed
// and upper-cased first, reach every statement as bound parameters, and hold at most 50
// characters. Each change of the marks runs in a transaction of its own (a savepoint inside a
// caller's transaction), so that a change that fails midway leaves the marks as they were.

#include <string>

#include "relva_export.h"

namespace relva::db {
class Database;
}

namespace kelt_import {

// The longest identifier the table holds.
inline constexpr std::size_t kLongitudMaximaIdentificador = 50;

class RELVA_EXPORT clsGestorMarImpPA {
 public:
  // Marks the identifier (one row, however often it is marked). True when it is marked or the
  // identifier is empty; false, without a box, when it cannot be marked (longer than 50
  // characters, no table, a read-only database); the mark it had then stays.
  bool booMarcar(const std::string& p_strIdentificador, relva::db::Database& p_Dtb);
  // Removes the mark of the identifier, or with p_booTodosLosQueComiencenPor the marks of every
  // identifier that begins with it (the identifier's own "_" and "%" are plain characters).
  // True when the removal ran, whether or not a mark was there, or when the identifier is empty.
  bool booDesMarcar(const std::string& p_strIdentificador, relva::db::Database& p_Dtb,
                    bool p_booTodosLosQueComiencenPor = false);
  // True when the identifier is marked; false when it is not, when it is empty, or when the
  // query fails.
  bool booMarcado(const std::string& p_strIdentificador, relva::db::Database& p_Dtb);
  // Makes sure the table exists with its column IDENTIFICADOR, and that the column is indexed.
  // A missing table is created; a table without the column is dropped and made again only when
  // the user answers Yes. True when the table is there.
  bool booComprobarBD(relva::db::Database& p_Dtb);
  // Writes the marks file (Windows-1252, one identifier a line, each line ended by CR LF, in
  // the database's order) at p_strFicheroMarcas, replacing it whole only once it is complete,
  // and then its path into p_strFicheroParametros. True when both were written; false, after a
  // box titled "booGenerarFicheroMarcas", when either failed: the caller must not start the
  // print module then.
  bool booGenerarFicheroMarcas(relva::db::Database& p_Dtb, const std::string& p_strFicheroMarcas,
                               const std::string& p_strFicheroParametros);
};

}  // namespace kelt_import
