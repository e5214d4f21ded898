#include <string>
#include <string_view>

#include "internal.h"
#include "relva/system/errors.h"

namespace relva::db::detail {

namespace {

// Texts for the failures this layer finds itself; the engine's own failures carry SQLite's text.
const char* OwnText(int number) {
  switch (number) {
    case err::kObjectExists: return "El objeto '|' ya existe.";
    case err::kFileNotFound: return "No se pudo encontrar el archivo '|'.";
    case err::kReadOnly: return "No se puede actualizar. La base de datos o el objeto es de sólo lectura.";
    case err::kLocked: return "No se pudo actualizar; la base de datos está bloqueada por otro usuario.";
    case err::kRequiredField: return "El campo '|' no puede contener un valor Null.";
    case err::kValidationRule: return "Uno o más valores no cumplen la regla de validación '|'.";
    case err::kInvalidPath: return "'|' no es una ruta de acceso válida.";
    case err::kFileInUse: return "No se pudo usar '|'; el archivo ya está en uso.";
    case err::kNotDatabase: return "No se puede abrir la base de datos '|'. No es una base de datos reconocida o el archivo está dañado.";
    case err::kCannotOpen: return "No se puede abrir el archivo '|'. Otro usuario lo tiene abierto en modo exclusivo o no tiene permiso para ver sus datos.";
    case err::kNoTransaction: return "No hay ninguna transacción iniciada.";
    case err::kTooFewParameters: return "Pocos parámetros. Se esperaba '|'.";
    case err::kRelatedRecordsExist: return "No se puede eliminar o cambiar el registro porque la tabla '|' contiene registros relacionados.";
    case err::kRelatedRecordRequired: return "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en la tabla '|'.";
    case err::kDatabaseExists: return "La base de datos '|' ya existe.";
    case err::kItemNotFound: return "Elemento no encontrado en esta colección: '|'.";
    default: return nullptr;
  }
}

std::string Fill(std::string_view text, std::string_view detail) {
  std::string out;
  for (char ch : text) {
    if (ch == '|')
      out += detail;
    else
      out += ch;
  }
  return out;
}

}  // namespace

// The system's text for the number, else this layer's, else the engine's message. A text that
// names an object the failure did not tell gives way to the engine's message.
std::string Describe(int number, std::string_view detail, std::string_view fallback) {
  if (sys::IsKnownError(number)) {
    std::string text = sys::ErrorDescription(number, detail);
    bool placeholder = sys::ErrorDescription(number, "") != sys::ErrorDescription(number, "x");
    if (!(placeholder && detail.empty() && !fallback.empty())) return text;
  } else if (const char* t = OwnText(number)) {
    if (!(std::string_view(t).find('|') != std::string_view::npos && detail.empty() &&
          !fallback.empty()))
      return Fill(t, detail);
  }
  if (!fallback.empty()) return std::string(fallback);
  return "Error " + std::to_string(number);
}

Error MakeError(int number, std::string_view detail, std::string_view fallback) {
  return Error{number, Describe(number, detail, fallback)};
}

Error SqliteError(sqlite3* db, int rc) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int number = err::kOther;
  std::string detail;
  // "NOT NULL constraint failed: T.A", "no such table: X": the object after the colon.
  std::size_t colon = msg.find(": ");
  if (colon != std::string::npos) detail = msg.substr(colon + 2);
  switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      number = err::kDuplicateKey;
      break;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      number = err::kRelatedRecordRequired;
      break;
    case SQLITE_CONSTRAINT_NOTNULL:
      number = err::kRequiredField;
      break;
    case SQLITE_CONSTRAINT_CHECK:
      number = err::kValidationRule;
      break;
    default:
      switch (rc & 0xff) {
        case SQLITE_READONLY: number = err::kReadOnly; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: number = err::kLocked; break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: number = err::kNotDatabase; break;
        case SQLITE_ERROR:
          if (msg.rfind("no such table: ", 0) == 0) number = err::kNoSuchTable;
          break;
        default: break;
      }
  }
  return Error{number, Describe(number, detail, msg)};
}

}  // namespace relva::db::detail
