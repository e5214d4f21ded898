/*
 * Checks that an open database holds the table MARCAS_IMPORTACION with its IDENTIFICADOR column,
 * and creates or repairs it if not. The overload that takes the network manager looks for the
 * missing column first, asks for exclusive access when a repair is due, and then calls the
 * overload that does the work. That one reports its failures in message boxes and returns false; a
 * user who declines the repair also gets false.
 */
#include "relva_shell/marcas.h"

#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_shell/gestor_red.h"

namespace relva {

namespace {
// The program's language, as its windows speak it.
std::string T(const char* es, const char* eu) { return forms::PlatformLanguage() == "E" ? eu : es; }
// Used both for a first creation and for the rebuild, so the two give the same table.
constexpr const char* kCrear =
    "CREATE TABLE [MARCAS_IMPORTACION] ([IDENTIFICADOR] TEXT NOT NULL PRIMARY KEY COLLATE SPANISH)";
}

bool booComprobarBDMarcas(db::Database& p_Dtb, bool p_booExclusivo) {
  if (!p_Dtb.isOpen()) {
    forms::MsgBox(T("La base de datos no está abierta.", "Datu-basea ez dago irekita."), forms::vbInformation,
                  "booComprobarBD");
    return false;
  }
  if (!p_Dtb.tableExists("MARCAS_IMPORTACION")) {
    if (p_Dtb.execute(kCrear)) return true;
    forms::MsgBox(T("No se pudo crear la tabla de marcas de importación.",
                    "Ezin izan da inportazio-marken taula sortu."),
                  forms::vbInformation);
    return false;
  }
  db::TableDef def;
  if (!p_Dtb.tableDef("MARCAS_IMPORTACION", def)) {
    forms::MsgBox(p_Dtb.lastError().description, forms::vbInformation, "booComprobarBD");
    return false;
  }
  if (def.field("IDENTIFICADOR")) return true;
  // Dropping or altering the table needs exclusive access; the caller vouches for it through
  // p_booExclusivo, which is not checked here.
  if (!p_booExclusivo) {
    forms::MsgBox(T("La tabla 'MARCAS_IMPORTACION' no tiene la columna 'IDENTIFICADOR'. Se reparará cuando ningún otro "
                    "puesto de trabajo tenga abierto el programa.",
                    "'MARCAS_IMPORTACION' taulak ez dauka 'IDENTIFICADOR' zutabea. Beste lanposturik programa irekita "
                    "ez daukanean konponduko da."),
                  forms::vbInformation);
    return false;
  }
  if (forms::MsgBox(T("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?",
                      "'MARCAS_IMPORTACION' taula badago lehendik. Ezabatu nahi duzu?"),
                    forms::vbYesNo) != forms::vbYes)
    return false;
  db::Recordset filas;
  // A count that cannot be read leaves vacia false, so the table is dropped only when it is known
  // to hold 0 rows.
  bool vacia = p_Dtb.openRecordset("SELECT COUNT(*) FROM [MARCAS_IMPORTACION]", filas) && filas.recordCount() == 1 &&
               filas.row(0)[0].integer() == 0;
  if (!vacia) {
    // Rows are never thrown away: the missing column is added beside them.
    if (p_Dtb.execute("ALTER TABLE [MARCAS_IMPORTACION] ADD COLUMN [IDENTIFICADOR] TEXT COLLATE SPANISH")) return true;
    forms::MsgBox(T("No se pudo crear la tabla de marcas de importación.",
                    "Ezin izan da inportazio-marken taula sortu."),
                  forms::vbInformation);
    return false;
  }
  // Drop and creation share one transaction: if the creation fails, the return before commit keeps
  // the old table.
  db::Transaction t(p_Dtb);
  if (!t.ok() || !p_Dtb.execute("DROP TABLE [MARCAS_IMPORTACION]")) {
    forms::MsgBox(T("No se pudo eliminar la tabla existente 'MARCAS_IMPORTACION'.",
                    "Ezin izan da lehendik zegoen 'MARCAS_IMPORTACION' taula ezabatu."),
                  forms::vbInformation);
    return false;
  }
  if (!p_Dtb.execute(kCrear) || !t.commit()) {
    forms::MsgBox(T("No se pudo crear la tabla de marcas de importación.",
                    "Ezin izan da inportazio-marken taula sortu."),
                  forms::vbInformation);
    return false;
  }
  return true;
}

bool booComprobarBDMarcas(db::Database& p_Dtb, clsGestorRed& p_Red) {
  bool reparar = false;
  if (p_Dtb.isOpen() && p_Dtb.tableExists("MARCAS_IMPORTACION")) {
    db::TableDef def;
    reparar = p_Dtb.tableDef("MARCAS_IMPORTACION", def) && !def.field("IDENTIFICADOR");
  }
  // With nothing to repair, or with exclusive access already held, the access mode is left as it
  // was found.
  if (!reparar || p_Red.booExclusivo()) return booComprobarBDMarcas(p_Dtb, p_Red.booExclusivo());
  if (!p_Red.booConectarAccesoExclusivo()) return booComprobarBDMarcas(p_Dtb, false);
  bool bien = booComprobarBDMarcas(p_Dtb, true);
  // A repaired table still gives false if shared access cannot be taken back.
  if (!p_Red.booConectarAccesoCompartido()) bien = false;
  return bien;
}

}  // namespace relva
