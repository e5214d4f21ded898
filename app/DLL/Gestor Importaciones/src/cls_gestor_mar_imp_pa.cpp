#include "kelt_import/cls_gestor_mar_imp_pa.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <string_view>

#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/ini.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_import {

namespace db = relva::db;
namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// The table as the write database's schema makes it: the identifier is its key, so that a mark
// is found and replaced through the index, and texts compare as everywhere in the program.
constexpr const char* kCrearTabla =
    "CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT NOT NULL PRIMARY KEY COLLATE SPANISH)";
// A table made before, without the key, gets an index on the identifier.
constexpr const char* kCrearIndice =
    "CREATE INDEX IF NOT EXISTS MARCAS_IMPORTACION_IDENTIFICADOR ON MARCAS_IMPORTACION (IDENTIFICADOR)";

std::string Normalizado(const std::string& identificador) { return sys::UCase(sys::Trim(identificador)); }

bool Cabe(const std::string& identificador) { return sys::Len(identificador) <= kLongitudMaximaIdentificador; }

void Caja(const std::string& texto, const char* titulo = nullptr) {
  rf::MsgBox(texto, rf::vbInformation, titulo ? titulo : std::string());
}

// Runs the statements of one change in a transaction of their own (a savepoint inside the
// caller's): either all of them take effect or none.
template <class F>
bool EnTransaccion(db::Database& d, F&& sentencias) {
  const int profundidad = d.transactionDepth();
  if (!d.beginTrans()) return false;
  bool ok = sentencias() && d.commitTrans();
  if (!ok && d.transactionDepth() > profundidad) d.rollback();
  return ok;
}

// The unexpected failures of an operation, shown under its name.
template <class F>
bool Protegido(const char* titulo, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    Caja(e.what(), titulo);
  } catch (...) {
    Caja(sys::ErrorDescription(0), titulo);
  }
  return false;
}

}  // namespace

bool clsGestorMarImpPA::booMarcar(const std::string& p_strIdentificador, db::Database& p_Dtb) {
  return Protegido("booMarcar", [&] {
    const std::string id = Normalizado(p_strIdentificador);
    if (id.empty()) return true;
    if (!Cabe(id)) return false;
    return EnTransaccion(p_Dtb, [&] {
      return p_Dtb.execute("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", {db::Value(id)}) &&
             p_Dtb.execute("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES (?)", {db::Value(id)});
    });
  });
}

bool clsGestorMarImpPA::booDesMarcar(const std::string& p_strIdentificador, db::Database& p_Dtb,
                                     bool p_booTodosLosQueComiencenPor) {
  return Protegido("booDesMarcar", [&] {
    const std::string id = Normalizado(p_strIdentificador);
    if (id.empty()) return true;
    return EnTransaccion(p_Dtb, [&] {
      if (!p_booTodosLosQueComiencenPor)
        return p_Dtb.execute("DELETE FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", {db::Value(id)});
      // "Begins with" compares the first characters, so that no character of the identifier
      // works as a wildcard.
      db::Params p;
      p.set("ID", db::Value(id));
      return p_Dtb.execute("DELETE FROM MARCAS_IMPORTACION WHERE substr(IDENTIFICADOR, 1, length(:ID)) = :ID", p);
    });
  });
}

bool clsGestorMarImpPA::booMarcado(const std::string& p_strIdentificador, db::Database& p_Dtb) {
  return Protegido("booMarcado", [&] {
    const std::string id = Normalizado(p_strIdentificador);
    if (id.empty() || !Cabe(id)) return false;
    db::Recordset filas;
    if (!p_Dtb.openRecordset("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = ?", filas,
                             {db::Value(id)})) {
      Caja(p_Dtb.lastError().description, "booMarcado");
      return false;
    }
    return filas.recordCount() > 0;
  });
}

bool clsGestorMarImpPA::booComprobarBD(db::Database& p_Dtb) {
  return Protegido("booComprobarBD", [&] {
    if (!p_Dtb.tableExists("MARCAS_IMPORTACION")) {
      if (p_Dtb.execute(kCrearTabla)) return true;
      Caja("No se pudo crear la tabla de marcas de importación.");
      return false;
    }
    db::TableDef def;
    if (!p_Dtb.tableDef("MARCAS_IMPORTACION", def)) {
      Caja(p_Dtb.lastError().description, "booComprobarBD");
      return false;
    }
    if (const db::FieldDef* campo = def.field("IDENTIFICADOR")) {
      int claves = 0;
      for (const db::FieldDef& f : def.fields) claves += f.primaryKey ? 1 : 0;
      // The index only speeds the marks up: a database that refuses it (read-only) still works.
      if (!(campo->primaryKey && claves == 1)) p_Dtb.execute(kCrearIndice);
      return true;
    }
    if (rf::MsgBox("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?", rf::vbYesNo) != rf::vbYes)
      return false;
    bool eliminada = false;
    bool ok = EnTransaccion(p_Dtb, [&] {
      eliminada = p_Dtb.execute("DROP TABLE MARCAS_IMPORTACION");
      return eliminada && p_Dtb.execute(kCrearTabla);
    });
    if (!ok)
      Caja(eliminada ? "No se pudo crear la tabla de marcas de importación."
                     : "No se pudo eliminar la tabla existente 'MARCAS_IMPORTACION'.");
    return ok;
  });
}

bool clsGestorMarImpPA::booGenerarFicheroMarcas(db::Database& p_Dtb, const std::string& p_strFicheroMarcas,
                                                const std::string& p_strFicheroParametros) {
  const char* titulo = "booGenerarFicheroMarcas";
  return Protegido(titulo, [&] {
    db::Recordset filas;
    if (!p_Dtb.openRecordset("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR", filas)) {
      Caja(p_Dtb.lastError().description, titulo);
      return false;
    }
    std::string texto;
    for (long i = 0; i < filas.recordCount(); ++i) {
      const db::Value& v = filas.row(static_cast<std::size_t>(i))[0];
      if (v.isNull()) continue;
      std::string id = Normalizado(v.text());
      if (id.empty()) continue;
      texto += id;
      texto += "\r\n";
    }
    // The file is written beside its final name and moved over it once complete, so that the
    // print module never reads a marks file cut short.
    const std::string temporal = p_strFicheroMarcas + ".~" + std::to_string(::getpid());
    sys::Result r = sys::WriteTextFile(temporal, texto);
    std::error_code ec;
    if (r) {
      std::filesystem::rename(temporal, p_strFicheroMarcas, ec);
      if (ec) r = sys::Result::Error(sys::err::kPathFileAccess, p_strFicheroMarcas + " (" + ec.message() + ")");
    }
    if (!r) {
      std::filesystem::remove(temporal, ec);
      Caja(r.description, titulo);
      return false;
    }
    // Without its path in the parameter INI the print module would take every declarant as not
    // imported: a failed write is a failure of the operation.
    r = sys::WriteProfileString(p_strFicheroParametros, "QRM", "FicheroMarcasImportacion", p_strFicheroMarcas);
    if (!r) {
      Caja(r.description, titulo);
      return false;
    }
    return true;
  });
}

}  // namespace kelt_import
