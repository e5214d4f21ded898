/*
 * Moves the data of one database into another, by copying the whole file when both carry the same
 * version number and otherwise by refilling the declared tables on a temporary copy.
 * booTranspasarDatos drives this: the PrepararOrigen hook runs first, then both versions are read,
 * the origin's pages are checked and, when the versions differ, the destination's tables are
 * compared with the declared list. That list, filled by booAgregarTabla, is the shared state, so
 * the tables have to be declared before a transfer between versions. booBDLegible stands apart and
 * hands its reason to the caller.
 */
#include "kelt_backup/cls_conversion_bd.h"

#include <algorithm>
#include <exception>
#include <map>

#include "comun.h"
#include "funciones_ficheros.h"
#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"

namespace kelt_backup {

namespace sys = relva::sys;
namespace db = relva::db;
using sys::Trim;
using sys::UCase;

namespace {

// A table name as the statements write it, in square brackets.
std::string Corchetes(const std::string& nombre) { return "[" + nombre + "]"; }

// Removes a private working copy with the files the database layer keeps beside it.
void BorrarCopiaTrabajo(const std::string& ruta) {
  for (const char* sufijo : {"", "-journal", ".lck"}) {
    std::string r = ruta + sufijo;
    // The attribute test passes over companion files that do not exist, so no deletion is tried on
    // them.
    if (sys::GetAttr(r).has_value()) kestro_external::booBorrarFichero(r);
  }
}

}  // namespace

ClsConversionBD::ClsConversionBD() = default;
ClsConversionBD::~ClsConversionBD() = default;

bool ClsConversionBD::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos) {
  // The stored name is the normalised one, which later comparisons rely on: " clientes " and
  // "CLIENTES" both become "CLIENTES", and the second is refused.
  std::string nombre = UCase(Trim(p_strTabla));
  // This comes before the search for duplicates, so a refused name also turns the table check back
  // on.
  booTransferirTodas = false;
  for (const Tabla& t : colTablas_) {
    if (t.TABLA == nombre) {
      CajaError(sys::err::kDuplicateCollectionKey, "booAgregarTabla");
      relva::forms::MsgBox("Nombre de Tabla repetido '" + nombre + "'.");
      return false;
    }
  }
  colTablas_.push_back({nombre, p_booTraspasarDatos});
  return true;
}

bool ClsConversionBD::booLeerVersion(const std::string& p_strBD, std::int32_t& version, bool informar) {
  // Set before anything can fail, so the version is 0 after a failure; only the return value tells
  // that apart from a stored 0.
  version = 0;
  if (!kestro_external::booExisteFichero(p_strBD)) {
    if (informar)
      Caja("No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: " + p_strBD,
           "Nueva Versión");
    return false;
  }
  db::Database dtb;
  db::Recordset rs;
  if (!dtb.open(p_strBD, false, true) || !dtb.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs)) {
    if (informar) Caja(dtb.lastError().description, "Nueva Versión");
    return false;
  }
  const db::Value& v = rs.field(std::size_t{0});
  // MAX over an empty T_VERSION still yields one row, holding null, so the number test is what
  // catches that case. The range test keeps the cast below from altering the value: 2147483648 is
  // refused.
  if (rs.eof() || !v.isNumber() || v.integer() < INT32_MIN || v.integer() > INT32_MAX) {
    if (informar) CajaError(sys::err::kInvalidUseOfNull, "Nueva Versión");
    return false;
  }
  version = static_cast<std::int32_t>(v.integer());
  return true;
}

std::int32_t ClsConversionBD::lngVersionBD(const std::string& p_strBD) {
  std::int32_t v = 0;
  // The result can be ignored because a failed read leaves v at 0.
  booLeerVersion(p_strBD, v, true);
  return v;
}

bool ClsConversionBD::booComprobarIntegridad(const std::string& p_strBD) {
  db::Database dtb;
  db::Recordset rs;
  if (!dtb.open(p_strBD, false, true)) {
    Caja(dtb.lastError().description, "Transpasar Datos");
    return false;
  }
  // SQLite's quick_check answers with the single row "ok" when it finds nothing wrong and with
  // descriptions of the problems otherwise. The order of the tests matters: the field is read only
  // once a row is known to exist.
  if (!dtb.openRecordset("PRAGMA quick_check", rs) || rs.eof() || rs.field(std::size_t{0}).text() != "ok") {
    Caja("La base de datos '" + p_strBD + "' está dañada.", "Transpasar Datos");
    return false;
  }
  return true;
}

bool ClsConversionBD::booBDLegible(const std::string& p_strBD, std::string& p_strMotivo) {
  // Cleared first so that a reason left from an earlier call does not survive a success.
  p_strMotivo.clear();
  db::Database dtb;
  db::Recordset rs;
  if (!dtb.open(p_strBD, false, true) || !dtb.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs)) {
    p_strMotivo = dtb.lastError().description;
    return false;
  }
  if (rs.eof() || !rs.field(std::size_t{0}).isNumber()) {
    p_strMotivo = sys::ErrorDescription(sys::err::kInvalidUseOfNull);
    return false;
  }
  db::Recordset paginas;
  if (!dtb.openRecordset("PRAGMA quick_check", paginas) || paginas.eof()) {
    p_strMotivo = dtb.lastError().description;
    return false;
  }
  if (paginas.field(std::size_t{0}).text() != "ok") {
    // The first problem quick_check reports becomes the reason.
    p_strMotivo = paginas.field(std::size_t{0}).text();
    return false;
  }
  return true;
}

bool ClsConversionBD::booComprobarOrigen(const std::string& p_strBD) {
  std::int32_t version = 0;
  // The pages are checked only after the version was read, so a failure there ends the check with
  // its own box.
  return booLeerVersion(p_strBD, version, true) && booComprobarIntegridad(p_strBD);
}

bool ClsConversionBD::booComprobarTablas(const std::string& p_strBD) {
  if (!kestro_external::booExisteFichero(p_strBD)) {
    Caja("No se encuentra el archivo '" + p_strBD + "'.");
    return false;
  }
  db::Database dtb;
  if (!dtb.open(p_strBD, false, false)) {
    Caja(dtb.lastError().description, "booComprobarTablas");
    return false;
  }
  // Even without the comparison of tables, the file must exist and open before this point is
  // reached.
  if (booTransferirTodas) return true;
  std::size_t contadas = 0;
  for (const std::string& t : dtb.tableNames()) {
    std::string nombre = UCase(Trim(t));
    // MSYS is the prefix of Access system tables; they are neither looked up nor counted, so they
    // need no declaration.
    if (nombre.rfind("MSYS", 0) == 0) continue;
    ++contadas;
    bool declarada = std::any_of(colTablas_.begin(), colTablas_.end(), [&](const Tabla& d) { return d.TABLA == nombre; });
    if (!declarada) {
      Caja("No se encuentra la tabla '" + nombre + "'.");
      return false;
    }
  }
  // Each counted table was found in the list, so a difference here points to a declared table that
  // the database lacks: 4 counted against 5 declared is refused.
  if (contadas != colTablas_.size()) {
    Caja("El número de tablas de la BD " + std::to_string(contadas) + " es diferente al de tablas consignadas " +
         std::to_string(colTablas_.size()) + ".");
    return false;
  }
  return true;
}

bool ClsConversionBD::booCopiarRegistros(const std::string& p_strOrigen, const std::string& p_strDestino) {
  const char* titulo = "Copia Registro de Tablas";
  // These pointers lead into colTablas_, so the list must not change until the copy ends.
  std::vector<const Tabla*> datos;
  for (const Tabla& t : colTablas_)
    if (t.DATOS) datos.push_back(&t);

  // The columns the origin has of each table; a table the origin lacks brings no rows.
  std::map<std::string, std::vector<std::string>> columnasOrigen;
  {
    db::Database origen;
    if (!origen.open(p_strOrigen, false, true)) {
      Caja(origen.lastError().description, titulo);
      return false;
    }
    for (const Tabla* t : datos) {
      db::TableDef def;
      // A table skipped here gets no entry in the map, which the insert loop later takes as
      // nothing to copy.
      if (!origen.tableExists(t->TABLA) || !origen.tableDef(t->TABLA, def)) continue;
      std::vector<std::string>& cols = columnasOrigen[t->TABLA];
      for (const db::FieldDef& f : def.fields) cols.push_back(UCase(f.name));
    }
  }

  db::Database destino;
  if (!destino.open(p_strDestino, true, false)) {
    Caja(destino.lastError().description, titulo);
    return false;
  }
  // Parents are filled before the tables that refer to them and emptied after them.
  std::vector<const Tabla*> orden;
  std::map<std::string, std::vector<std::string>> padres;
  for (const Tabla* t : datos) {
    db::Recordset rs;
    if (!destino.openRecordset("SELECT \"table\" FROM pragma_foreign_key_list(?)", rs, db::Params{db::Value(t->TABLA)})) {
      Caja(destino.lastError().description, titulo);
      return false;
    }
    for (; !rs.eof(); rs.moveNext()) padres[t->TABLA].push_back(UCase(Trim(rs.field(std::size_t{0}).text())));
  }
  std::vector<const Tabla*> pendientes = datos;
  // Each round takes the first table with no parent still pending. If A refers to B and was
  // declared first, A is passed over, B is taken, then A, giving the order B, A. A parent outside
  // the data tables is never pending and holds nothing back. One table leaves per round, so the
  // loop ends even with circular references.
  while (!pendientes.empty()) {
    auto lista = std::find_if(pendientes.begin(), pendientes.end(), [&](const Tabla* t) {
      for (const std::string& p : padres[t->TABLA]) {
        // A table that refers to itself would otherwise wait for itself.
        if (p == t->TABLA) continue;
        if (std::any_of(pendientes.begin(), pendientes.end(), [&](const Tabla* o) { return o->TABLA == p; })) return false;
      }
      return true;
    });
    // Tables that refer to each other keep the order in which they were declared.
    if (lista == pendientes.end()) lista = pendientes.begin();
    orden.push_back(*lista);
    pendientes.erase(lista);
  }

  // Attaching the origin lets one INSERT read from ORIGEN and write to main over the same
  // connection.
  if (!destino.attach(p_strOrigen, "ORIGEN", true)) {
    Caja(destino.lastError().description, titulo);
    return false;
  }
  bool ok = true;
  {
    db::Transaction tr(destino);
    ok = tr.ok();
    // The reverse walk deletes referring rows before the rows they refer to. Data tables that the
    // origin lacks are emptied as well.
    for (auto t = orden.rbegin(); ok && t != orden.rend(); ++t)
      ok = destino.execute("DELETE FROM " + Corchetes((*t)->TABLA));
    for (auto t = orden.begin(); ok && t != orden.end(); ++t) {
      auto o = columnasOrigen.find((*t)->TABLA);
      if (o == columnasOrigen.end()) continue;
      db::TableDef def;
      if (!destino.tableDef((*t)->TABLA, def)) {
        ok = false;
        break;
      }
      // The destination keeps its design: the columns both designs have travel, by name.
      std::string columnas;
      // The same list names the target and the source columns, so values pair by name whatever
      // their position. With ID, NOMBRE, FAX in the origin and NOMBRE, ID, EMAIL in the
      // destination it becomes "[NOMBRE], [ID]"; FAX is dropped and EMAIL is left to its column
      // default.
      for (const db::FieldDef& f : def.fields) {
        if (std::find(o->second.begin(), o->second.end(), UCase(f.name)) == o->second.end()) continue;
        columnas += (columnas.empty() ? "" : ", ") + Corchetes(f.name);
      }
      // With no column in common the table stays empty and the copy goes on.
      if (columnas.empty()) continue;
      ok = destino.execute("INSERT INTO main." + Corchetes((*t)->TABLA) + " (" + columnas + ") SELECT " + columnas +
                           " FROM ORIGEN." + Corchetes((*t)->TABLA));
    }
    if (ok) ok = tr.commit();
  }
  // Taken before the detach and the close, which could replace the text of the step that failed.
  std::string error = destino.lastError().description;
  destino.detach("ORIGEN");
  destino.close();
  if (!ok) Caja(error, titulo);
  return ok;
}

bool ClsConversionBD::booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino) {
  // Both paths are tested before returning, so a call lacking both shows both boxes.
  bool fallo = false;
  if (p_strBD_Origen.empty()) {
    Caja("Debe establecer el parametro 'strBD_Origen'.");
    fallo = true;
  }
  if (p_strBD_Destino.empty()) {
    Caja("Debe establecer el parametro 'strBD_Destino'.");
    fallo = true;
  }
  if (fallo) return false;
  try {
    // The hook may change the origin, so it has to run before its version is read and compared.
    if (PrepararOrigen && !PrepararOrigen(p_strBD_Origen)) return false;
    // A version that cannot be read is a failure, never a match: nothing is replaced then.
    std::int32_t origen = 0, destino = 0;
    if (!booLeerVersion(p_strBD_Origen, origen, true) || !booLeerVersion(p_strBD_Destino, destino, true)) return false;
    if (!booComprobarIntegridad(p_strBD_Origen)) return false;
    // Versions 7 and 7 copy the file whole, without consulting the declared tables; 7 and 8 go on
    // to the transfer by tables.
    if (origen == destino) return kestro_external::booCopiarFichero(p_strBD_Origen, p_strBD_Destino);
    if (!booComprobarTablas(p_strBD_Destino)) return false;
    int error = 0;
    std::string temporal = kestro_external::CrearFicheroUnico(sys::TempFolder(), "QRM", error);
    if (temporal.empty()) {
      CajaError(error, "Transpasar Datos", sys::TempFolder());
      return false;
    }
    // The destination is written only by the last copy, reached once the rows were committed to
    // the temporary file; if an earlier step returns false it keeps its contents.
    bool ok = kestro_external::booCopiarFichero(p_strBD_Destino, temporal) &&
              booCopiarRegistros(p_strBD_Origen, temporal) &&
              kestro_external::booCopiarFichero(temporal, p_strBD_Destino);
    BorrarCopiaTrabajo(temporal);
    return ok;
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, "Transpasar Datos");
    return false;
  }
}

}  // namespace kelt_backup
