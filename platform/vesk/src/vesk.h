#pragma once

// Vesk: keeps a copy of a database in an archive. Its one argument is the path of an INI file
// whose section [Vesk] names the archive (key ArchivoVesk) and whose section [Vesk_AGREGAR] names
// the database to add (key Archivo). The database is copied as one consistent image (SQLite's
// backup, under the shared lock that the database layer's openers take on "<database>.lck"), and
// stored in the archive under its bare file name, replacing an earlier copy of that name and
// keeping every other entry. The archive is rewritten whole or not at all. An archive that is
// damaged (not readable as one) is moved aside as "<archive>.defectuoso-<date>-<time>" and a new
// one is started with the copy; the tool then says so and ends with kRecovered. A write that was
// interrupted (its rollback journal left beside the database) is rolled back before the copy.
// A database that is empty or fails SQLite's quick check is not copied: the archive keeps the
// copy it had, and the tool fails with the reason.
// Its messages are in the language of the INI's key Idioma of section [Opciones], the program's
// own ("E" Basque, anything else Spanish), reasons included.

#include <string>

namespace vesk {

// Exit codes of the tool.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;  // the database or the archive could not be read or written
inline constexpr int kUsage = 2;   // no INI, or the INI names no archive or no database
inline constexpr int kRecovered = 3;  // the copy is in a new archive; the damaged one was put aside

// Adds the database named by the INI to its archive; on failure, and with kRecovered, `error`
// says why.
int Run(const std::string& iniPath, std::string& error);

// The same with the two paths given; `idioma` as the INI's key.
int AddToArchive(const std::string& archive, const std::string& database, std::string& error,
                 const std::string& idioma = "C");

}  // namespace vesk
