#pragma once

// The check of the import-marks table MARCAS_IMPORTACION (column IDENTIFICADOR) of the write
// database, made at start-up and after a restore.
//
// A missing table is created (that is safe while other workstations use the database). A table
// without the column is repaired only while this copy holds exclusive access to the shared data
// (it then asks first); under shared access it is left as it is, with a notice. A table that
// holds rows is never dropped: the column is added to it instead.

namespace relva::db {
class Database;
}

namespace relva {

class clsGestorRed;

// `p_booExclusivo`: this copy holds exclusive access now. True when the table is usable.
bool booComprobarBDMarcas(relva::db::Database& p_Dtb, bool p_booExclusivo);
// The same at start-up, under shared access: a table that needs the repair takes exclusive access
// for it when this copy can have it (no other workstation has the program open) and goes back to
// shared access afterwards; otherwise it is left, with the notice.
bool booComprobarBDMarcas(relva::db::Database& p_Dtb, clsGestorRed& p_Red);

}  // namespace relva
