#include "relva_shell/marcas.h"

#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_shell/gestor_red.h"

namespace relva {

namespace {
constexpr const char* kCrear =
    "CREATE TABLE [MARCAS_IMPORTACION] ([IDENTIFICADOR] TEXT NOT NULL PRIMARY KEY COLLATE SPANISH)";
}

bool booComprobarBDMarcas(db::Database& p_Dtb, bool p_booExclusivo) {
  if (!p_Dtb.isOpen()) {
    forms::MsgBox("La base de datos no está abierta.", forms::vbInformation, "booComprobarBD");
    return false;
  }
  if (!p_Dtb.tableExists("MARCAS_IMPORTACION")) {
    if (p_Dtb.execute(kCrear)) return true;
    forms::MsgBox("No se pudo crear la tabla de marcas de importación.", forms::vbInformation);
    return false;
  }
  db::TableDef def;
  if (!p_Dtb.tableDef("MARCAS_IMPORTACION", def)) {
    forms::MsgBox(p_Dtb.lastError().description, forms::vbInformation, "booComprobarBD");
    return false;
  }
  if (def.field("IDENTIFICADOR")) return true;
  if (!p_booExclusivo) {
    forms::MsgBox("La tabla 'MARCAS_IMPORTACION' no tiene la columna 'IDENTIFICADOR'. Se reparará cuando ningún otro "
                  "puesto de trabajo tenga abierto el programa.",
                  forms::vbInformation);
    return false;
  }
  if (forms::MsgBox("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?", forms::vbYesNo) != forms::vbYes)
    return false;
  db::Recordset filas;
  bool vacia = p_Dtb.openRecordset("SELECT COUNT(*) FROM [MARCAS_IMPORTACION]", filas) && filas.recordCount() == 1 &&
               filas.row(0)[0].integer() == 0;
  if (!vacia) {
    // Rows are never thrown away: the missing column is added beside them.
    if (p_Dtb.execute("ALTER TABLE [MARCAS_IMPORTACION] ADD COLUMN [IDENTIFICADOR] TEXT COLLATE SPANISH")) return true;
    forms::MsgBox("No se pudo crear la tabla de marcas de importación.", forms::vbInformation);
    return false;
  }
  db::Transaction t(p_Dtb);
  if (!t.ok() || !p_Dtb.execute("DROP TABLE [MARCAS_IMPORTACION]")) {
    forms::MsgBox("No se pudo eliminar la tabla existente 'MARCAS_IMPORTACION'.", forms::vbInformation);
    return false;
  }
  if (!p_Dtb.execute(kCrear) || !t.commit()) {
    forms::MsgBox("No se pudo crear la tabla de marcas de importación.", forms::vbInformation);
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
  if (!reparar || p_Red.booExclusivo()) return booComprobarBDMarcas(p_Dtb, p_Red.booExclusivo());
  if (!p_Red.booConectarAccesoExclusivo()) return booComprobarBDMarcas(p_Dtb, false);
  bool bien = booComprobarBDMarcas(p_Dtb, true);
  if (!p_Red.booConectarAccesoCompartido()) bien = false;
  return bien;
}

}  // namespace relva
