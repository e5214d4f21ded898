/*
 * Finds message texts by object, code and language, with "E" for one language and everything else
 * taken as "C". Two objects, one global and one local, have their messages held in memory; texts
 * of other objects are queried one at a time and kept in a bounded cache. booInicializar must run
 * first, and it leaves the connection open because both later loads and single queries go through
 * bd_. Problems are shown to the user, and the callers get false or an empty text.
 */
#include "kelt_messages/gestor_mensajes.h"

#include <cstdio>
#include <exception>

#include "kelt_validation/cadenas.h"
#include "relva/database/database.h"
#include "relva/database/sqltext.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"

namespace kelt_messages {

using kelt_validation::Normalizar;
using relva::sys::Trim;

namespace {

void Info(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// The code with at least six digits ("-" first when negative).
std::string Seis(std::int32_t codigo) {
  // Room for the longest result, "-2147483648", and its end mark. Negative codes have their own
  // branch because "%06d" counts the sign in the width: -42 would give "-00042" and not "-000042".
  // Widening to long long first lets even the lowest 32-bit value be negated without overflow.
  char buf[16];
  if (codigo < 0) std::snprintf(buf, sizeof buf, "-%06lld", -static_cast<long long>(codigo));
  else std::snprintf(buf, sizeof buf, "%06d", codigo);
  return buf;
}

std::string Idioma(std::string_view idioma) { return Normalizar(idioma) == "E" ? "E" : "C"; }

// The value of a column as text; nullopt for a null (a text that cannot be read).
std::optional<std::string> Texto(const relva::db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.text();
}

}  // namespace

void clsTablaMensajes::Inicializar() {
  textos_.Clear();
  nombre_.clear();
}

// Stores the two texts under separate keys: code 42 becomes "K_000042_C" and "K_000042_E".
// strMensaje builds its key the same way, so the two must change together.
bool clsTablaMensajes::booAgregarMensaje(std::int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                                         const std::string& p_strMensaje_EUS) {
  std::string base = "K_" + Seis(p_lngIndice);
  bool ok = true;
  // The pairs hold addresses, so setting up the list copies no text. A refused key does not end
  // the loop; the other language is still tried.
  for (const auto& [sufijo, texto] : {std::pair{"_C", &p_strMensaje_CAS}, std::pair{"_E", &p_strMensaje_EUS}}) {
    if (!textos_.Add(*texto, base + sufijo)) {
      Info(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Agregar Mensaje");
      ok = false;
    }
  }
  return ok;
}

std::string clsTablaMensajes::strMensaje(std::int32_t p_lngIndice, std::string_view p_strIdioma) const {
  const std::string* t = textos_.Item("K_" + Seis(p_lngIndice) + "_" + Idioma(p_strIdioma));
  if (!t) {
    relva::forms::MsgBox("No se encuentra el mensaje número '" + std::to_string(p_lngIndice) + "':'" +
                             std::string(p_strIdioma) + "' en la tabla '" + nombre_ + "'",
                         relva::forms::vbExclamation, "Mensaje");
    return {};
  }
  return *t;
}

clsGestorMensajes::clsGestorMensajes() : bd_(std::make_unique<relva::db::Database>()) {}
clsGestorMensajes::~clsGestorMensajes() = default;

bool clsGestorMensajes::booInicializar(const std::string& p_strBaseDatos, std::string_view p_strTablaGlobal,
                                       std::string_view p_strTablaLocal) {
  try {
    std::string global = Normalizar(p_strTablaGlobal), local = Normalizar(p_strTablaLocal);
    bd_->close();
    if (!bd_->open(p_strBaseDatos, false, true)) {
      Info(bd_->lastError().description, "Conectar Servidor de Mensajes");
      return false;
    }
    if (!booCargarTabla(global_, global)) return false;
    if (!booCargarTabla(local_, local)) return false;
    // Texts cached from the database used before must not answer for the one just opened.
    cache_.Clear();
    return true;
  } catch (const std::exception& e) {
    Info(e.what(), "Inicializar gestor Mensajes");
    return false;
  }
}

// Replaces the content of one table with the messages of one object. Bad rows are reported and
// skipped while the rest are still added, so false can also mean a partly filled table.
bool clsGestorMensajes::booCargarTabla(clsTablaMensajes& tabla, std::string_view objeto) {
  const char* titulo = "Cargar Tabla";
  std::string nombre = Normalizar(objeto);
  tabla.Inicializar();
  tabla.strNombre(nombre);
  std::optional<std::string> literal = relva::db::SqlLiteral(nombre, relva::db::LiteralKind::Text);
  relva::db::Recordset rs;
  if (!literal || !bd_->openRecordset("SELECT * FROM " + tabla_ + " WHERE " + campoObjeto_ + "=" + *literal, rs)) {
    // Without a literal the query was never tried, so the database's last error would belong to
    // some other call.
    Info(literal ? bd_->lastError().description : relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), titulo);
    return false;
  }
  // A negative index marks a column the table lacks. Its value then stays unset in each row, and
  // the row is rejected below like one holding a null.
  long iCod = rs.fieldIndex(campoCodigo_), iCas = rs.fieldIndex(campoCas_), iEus = rs.fieldIndex(campoEus_);
  bool ok = true;
  for (const relva::db::Recordset::Row& fila : rs.rows()) {
    std::optional<std::string> cod, cas, eus;
    if (iCod >= 0) cod = Texto(fila[iCod]);
    if (iCas >= 0) cas = Texto(fila[iCas]);
    if (iEus >= 0) eus = Texto(fila[iEus]);
    std::optional<std::int32_t> codigo = cod ? kelt_validation::LeerEntero(*cod) : std::nullopt;
    if (!codigo || !cas || !eus) {
      // An unreadable or absent code counts as a type mismatch, ahead of the texts. With code 12
      // read and one text null, the message is the one for a null.
      Info(relva::sys::ErrorDescription(codigo ? relva::sys::err::kInvalidUseOfNull : relva::sys::err::kTypeMismatch),
           titulo);
      ok = false;
      continue;
    }
    if (!tabla.booAgregarMensaje(*codigo, *cas, *eus)) ok = false;
  }
  return ok;
}

// Changes the local object only when needed: a name already in place returns true without a query,
// and a blank one returns false and leaves the current table alone.
bool clsGestorMensajes::booCargarTablaMensajes(std::string_view p_strNombre) {
  std::string nombre = Normalizar(p_strNombre);
  if (nombre.empty()) return false;
  if (nombre == local_.strNombre()) return true;
  return booCargarTabla(local_, nombre);
}

std::string clsGestorMensajes::strMensaje(std::string_view p_strObjeto, std::int32_t p_lngCodigo,
                                          std::string_view p_strIdioma) {
  std::string texto;
  try {
    std::string objeto = Normalizar(p_strObjeto);
    std::string idioma = Idioma(p_strIdioma);
    // The test for an empty name keeps it from matching a table not loaded yet, whose name is
    // empty too. Once a table matches, a code it lacks ends in that table's warning; no single
    // query is tried.
    if (!objeto.empty() && objeto == global_.strNombre()) texto = global_.strMensaje(p_lngCodigo, idioma);
    else if (!objeto.empty() && objeto == local_.strNombre()) texto = local_.strMensaje(p_lngCodigo, idioma);
    else texto = strMensajeInmediato(objeto, p_lngCodigo, idioma);
  } catch (const std::exception& e) {
    Info(e.what(), "Obtener Mensaje");
  }
  return Trim(texto);
}

// Serves one text from the cache or else from the database. The cache key joins object, code and
// language, as in "ALTAS_000007_E", so each language is cached by itself.
std::string clsGestorMensajes::strMensajeInmediato(std::string_view p_strObjeto, std::int32_t p_lngCodigo,
                                                   std::string_view p_strIdioma) {
  try {
    std::string objeto = Normalizar(p_strObjeto);
    std::string idioma = Normalizar(p_strIdioma);
    std::string clave = objeto + "_" + Seis(p_lngCodigo) + "_" + idioma;
    if (const std::string* t = cache_.Item(clave)) return Trim(*t);

    std::optional<std::string> literal = relva::db::SqlLiteral(objeto, relva::db::LiteralKind::Text);
    if (!literal) return {};
    relva::db::Recordset rs;
    if (!bd_->openRecordset("SELECT * FROM " + tabla_ + " WHERE " + campoObjeto_ + "=" + *literal + " AND " +
                                campoCodigo_ + "=" + std::to_string(p_lngCodigo),
                            rs)) {
      Info(bd_->lastError().description, "Mensaje Inmediato");
      return {};
    }
    // No matching row leaves this empty, and the caller gets an empty text without a message.
    std::string texto;
    if (!rs.eof()) {
      const relva::db::Value& v = rs.field(idioma == "E" ? campoEus_ : campoCas_);
      if (v.isNull()) {
        Info(relva::sys::ErrorDescription(relva::sys::err::kInvalidUseOfNull), "Mensaje Inmediato");
        return {};
      }
      texto = Trim(v.text());
    }
    // Empty texts are not cached, so asking for them again repeats the query. When the cache is
    // full its first entry makes room; a hit does not move an entry, so what goes is the one added
    // longest ago, not the one least used.
    if (!texto.empty()) {
      if (cache_.Count() >= kMaxCache) cache_.Remove(1);
      cache_.Add(texto, clave);
    }
    return texto;
  } catch (const std::exception& e) {
    Info(e.what(), "Mensaje Inmediato");
    return {};
  }
}

}  // namespace kelt_messages
