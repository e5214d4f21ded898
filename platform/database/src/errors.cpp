#include <string>
#include <string_view>

#include "internal.h"
#include "relva/system/errors.h"

namespace relva::db::detail {

namespace {

// Texts for the failures this layer finds itself, in the program's language; the engine's own
// failures carry SQLite's text.
std::string OwnText(int number) {
  auto t = [](std::string_view es, std::string_view eu) { return sys::Localized(es, eu); };
  switch (number) {
    case err::kObjectExists: return t("El objeto '|' ya existe.", "'|' objektua badago lehendik.");
    case err::kFileNotFound: return t("No se pudo encontrar el archivo '|'.", "Ezin izan da '|' fitxategia aurkitu.");
    case err::kReadOnly:
      return t("No se puede actualizar. La base de datos o el objeto es de sólo lectura.",
               "Ezin da eguneratu. Datu-basea edo objektua irakurtzeko soilik da.");
    case err::kLocked:
      return t("No se pudo actualizar; la base de datos está bloqueada por otro usuario.",
               "Ezin izan da eguneratu; beste erabiltzaile batek blokeatuta dauka datu-basea.");
    case err::kRequiredField:
      return t("El campo '|' no puede contener un valor Null.", "'|' eremuak ezin du Null balio bat izan.");
    case err::kValidationRule:
      return t("Uno o más valores no cumplen la regla de validación '|'.",
               "Balio batek edo gehiagok ez dute '|' baliozkotze-araua betetzen.");
    case err::kInvalidPath: return t("'|' no es una ruta de acceso válida.", "'|' ez da sarbide-bide baliozkoa.");
    case err::kFileInUse:
      return t("No se pudo usar '|'; el archivo ya está en uso.",
               "Ezin izan da '|' erabili; fitxategia erabiltzen ari dira jada.");
    case err::kNotDatabase:
      return t("No se puede abrir la base de datos '|'. No es una base de datos reconocida o el archivo está dañado.",
               "Ezin da '|' datu-basea ireki. Ez da datu-base ezagun bat, edo fitxategia hondatuta dago.");
    case err::kCannotOpen:
      return t("No se puede abrir el archivo '|'. Otro usuario lo tiene abierto en modo exclusivo o no tiene permiso "
               "para ver sus datos.",
               "Ezin da '|' fitxategia ireki. Beste erabiltzaile batek modu esklusiboan dauka irekita, edo ez duzu "
               "haren datuak ikusteko baimenik.");
    case err::kNoTransaction: return t("No hay ninguna transacción iniciada.", "Ez dago transakziorik hasita.");
    case err::kTooFewParameters: return t("Pocos parámetros. Se esperaba '|'.", "Parametro gutxiegi. '|' espero zen.");
    case err::kRelatedRecordsExist:
      return t("No se puede eliminar o cambiar el registro porque la tabla '|' contiene registros relacionados.",
               "Ezin da erregistroa ezabatu edo aldatu, '|' taulak erlazionatutako erregistroak dituelako.");
    case err::kRelatedRecordRequired:
      return t("No se puede agregar o cambiar el registro porque se necesita un registro relacionado en la tabla '|'.",
               "Ezin da erregistroa gehitu edo aldatu, '|' taulan erlazionatutako erregistro bat behar delako.");
    case err::kDatabaseExists: return t("La base de datos '|' ya existe.", "'|' datu-basea badago lehendik.");
    case err::kItemNotFound:
      return t("Elemento no encontrado en esta colección: '|'.", "Ez da elementua aurkitu bilduma honetan: '|'.");
    default: return {};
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
  } else if (const std::string t = OwnText(number); !t.empty()) {
    if (!(t.find('|') != std::string::npos && detail.empty() &&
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
