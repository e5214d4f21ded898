#pragma once

// The write database's design version and the upgrade of an older file.
//
// A write database carries the number of its design in its header (PRAGMA user_version); every
// build from design 11 on writes it. A file made by an earlier build carries none (0): its
// design is then told by what it holds, from the
// most recent design back: the recipients' list province (10), the recipient list's sort indexes
// (9), the declarant list's date index (8), the list names (4; the views that follow tell 5, 6 and
// 7 apart), the Spanish collation (3), and, where texts still compare without accents, the old
// declarant index (1) or its absence (2). A file without the persons, presenter, declarant and
// recipient tables is no write database of the program, and neither is one whose tables and their
// columns are not those of the design it is taken for (the designs shipped are listed with their
// tables; the import marks' table apart, which the start of the program makes and mends): it is
// refused and left as it was.
//
// The upgrade runs in one transaction, so that a failure, or the program stopped halfway, leaves
// the file as it was. Within it: the views and triggers of the design are dropped; each table whose
// definition differs from the current one is made again with the current definition and its rows
// copied by the columns both have (a missing table is made with the design's own rows); indexes
// that the design no longer has, or has otherwise, are dropped; then the data steps of every design
// after the file's run in order (each fills what its design added, such as the list names); then
// the current indexes, triggers and views are made, the query planner's figures the design gives
// its indexes written (ANALYZE's table, never measured), the foreign keys checked and the version
// written. Rows are never dropped: a row the current design refuses fails the upgrade.

#include <functional>
#include <string>
#include <vector>

#include "relva/database/database.h"

namespace relva {

// The design of the write database these programs make and read.
inline constexpr int kDisenoEscritura = 13;

// The design of an open database: its version, else what it holds; 0 when it is no write
// database of the program, its tables and their columns other than that design's.
int intDisenoEscritura(db::Database& bd);

// The progress of a long upgrade.
class AvanceDiseno {
 public:
  virtual ~AvanceDiseno() = default;
  virtual void Mostrar(const std::string& titulo, long pasos) = 0;
  virtual void Paso(const std::string& mensaje) = 0;
  virtual void Ocultar() = 0;
};

struct OpcionesDiseno {
  // An upgrade of a database with at least this many persons, declarants and recipients shows
  // its progress.
  long lngFilasAvance = 20000;
  // Where the progress goes; none: the progress window.
  AvanceDiseno* avance = nullptr;
  // The name the boxes give the file; empty: its path.
  std::string strNombre;
};

// Brings an open database (read-write, outside any transaction) to the current design. A database
// of the current design is left alone. A newer design, a file that is no write database and a
// failed step are shown in a box in the language given ("E" Basque, any other Spanish), and give
// false with the file as it was.
bool booActualizarDisenoEscritura(db::Database& bd, const std::string& idioma, const OpcionesDiseno& opciones = {});

// The same on a file, opened exclusively for it and closed again.
bool booActualizarDisenoEscritura(const std::string& ruta, const std::string& idioma,
                                  const OpcionesDiseno& opciones = {});

// Whether a program stopped while writing a database file left its journal beside it.
bool booTieneDiario(const std::string& ruta);

// A private copy of a database file, in a folder of its own that only its user can enter, which
// that user may write whatever the file's mode (a read-only share or disc). A journal left beside
// the file comes with it and is rolled back in the copy, never in the file. Removed with the
// object.
class CopiaPrivada {
 public:
  CopiaPrivada() = default;
  ~CopiaPrivada();
  CopiaPrivada(const CopiaPrivada&) = delete;
  CopiaPrivada& operator=(const CopiaPrivada&) = delete;
  // False with the reason.
  bool booCopiar(const std::string& ruta, std::string& error);
  const std::string& strRuta() const { return copia_; }
  void Borrar();

 private:
  std::string carpeta_, copia_;
};

// A database to read in the current design, never written: the file itself when it has that
// design, else a private copy of it (above) brought to the design, removed with the object. A file
// with a journal beside it is read through the copy whatever its design.
class LecturaDiseno {
 public:
  LecturaDiseno() = default;
  LecturaDiseno(const LecturaDiseno&) = delete;
  LecturaDiseno& operator=(const LecturaDiseno&) = delete;
  // False, after its box, for a file of a newer design, one that is no write database, and one
  // that cannot be read, copied or brought to the design.
  bool booPreparar(const std::string& ruta, const std::string& idioma, const OpcionesDiseno& opciones = {});
  // The file to read.
  const std::string& strRuta() const { return ruta_; }

 private:
  std::string ruta_;
  CopiaPrivada copia_;
};

// The indexes the lists read their pages and sorts from, by name (the others serve the keys, the
// persons and the NIF change).
const std::vector<std::string>& IndicesListas();

// The lists' indexes of a write database attached to a connection, set aside while a bulk copy
// fills it, within the caller's transaction: made once after the copy, they cost less than kept
// up through each of its rows. A rollback of the transaction keeps them as they were.
class IndicesApartados {
 public:
  // Drops those of the lists' indexes the database attached as `esquema` (a name of the
  // program's own) has, keeping the query planner's figures it holds for them.
  bool booQuitar(db::Database& bd, const std::string& esquema);
  // Makes them again as the design's script defines them, with their figures; `paso`, told after
  // each, stops them by answering false (a failure).
  bool booRehacer(db::Database& bd, const std::function<bool()>& paso = {});
  // Why the last step failed.
  const std::string& strError() const { return error_; }

 private:
  std::string esquema_, error_;
  std::vector<std::string> quitados_;
  std::vector<std::vector<db::Value>> cifras_;
};

}  // namespace relva
