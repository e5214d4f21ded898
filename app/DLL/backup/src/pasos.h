#pragma once

// The steps of a backup or a restore, as the progress window names them. An observer may follow
// them (the tests stop a restore at each step to see that it leaves the data whole).

#include <functional>
#include <string>

namespace kelt_backup {

enum class Paso {
  Comprimir,          // a member is compressed
  Escribir,           // the backup file is written under its temporary name
  Comprobar,          // the new backup is read back and compared
  Renombrar,          // the new backup takes its name
  Leer,               // the header of the chosen backup is read
  Extraer,            // a member is extracted into the restore folder
  GuardarActual,      // the safety copy of the work database is made
  Traspasar,          // the restored data are put in place
  ComprobarRestaurada,  // the work database is opened again
  Limpiar,            // the restore folder is removed
};

const char* NombrePaso(Paso p);
std::function<void(Paso)>& ObservadorPasos();

}  // namespace kelt_backup
