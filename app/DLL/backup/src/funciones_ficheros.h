#pragma once

// Folder, file and database helpers of the backup library. Each shows its own failure in an
// information box and gives the caller False. Paths use "/".

#include <sys/types.h>

#include <string>
#include <vector>

namespace relva::db {
class Database;
}

namespace kelt_backup {

// The files of a folder that match the pattern ("*.*" when empty): names alone, in a list that
// is emptied first; or, recursive, the full paths of the whole tree, each sub-folder's files
// before its parent's, added to what the list holds. Hidden files are left out; a link counts
// as a file and is never followed.
bool booObtenerListaArchivos(const std::string& p_strCarpeta, const std::string& p_strPatron,
                             std::vector<std::string>& p_colLista, bool p_booRecursivo);
// The names of the sub-folders of a folder (links to folders are not folders here).
bool booObtenerListaCarpetas(const std::string& p_strCarpeta, std::vector<std::string>& p_colLista);
// The file name of the path without its last extension.
std::string strExtraerNombreSinExtension(const std::string& p_strRuta);
// Deletes the files directly in the folder; stops at the first that cannot go. A link in the
// folder's place is refused, and a link in it is removed as itself.
void VaciarCarpeta(const std::string& p_strCarpeta);
// True when both files hold the same bytes.
bool booCompararFicheros(const std::string& p_strFichero1, const std::string& p_strFichero2);
// Deletes the folder with its files and sub-folders (hidden ones stay, and so does the folder).
// No link is followed: a link in the folder's place fails with the folder's box, and a link
// inside it is removed as itself.
bool booEliminarCarpeta(const std::string& p_strCarpeta);

// A folder this library makes inside another for its own work (a restore's scratch folder): a
// name nobody held (the prefix and six random characters), mode 0700, held open while it lives
// and removed with everything in it when it goes, without following any link. A folder that
// someone put in its place under its name is left alone.
class CarpetaPropia {
 public:
  CarpetaPropia() = default;
  ~CarpetaPropia();
  CarpetaPropia(const CarpetaPropia&) = delete;
  CarpetaPropia& operator=(const CarpetaPropia&) = delete;
  // False with errno set when it cannot be made.
  bool Crear(const std::string& p_strPadre, const std::string& p_strPrefijo);
  const std::string& Ruta() const { return ruta_; }
  // Removes it; false (after its box) when something in it could not go.
  bool Eliminar();

 private:
  int fd_ = -1, padre_ = -1;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::string ruta_, nombre_;
};
// Whether the database holds the table (kind 1) or the stored query (kind 2).
bool booExisteObjetoBD(const std::string& p_strBD, int p_intTipo, const std::string& p_strNombre);
bool booExisteConsulta(relva::db::Database& p_Dtb, const std::string& p_strNombre);

// The shell's folder helpers, of which this library keeps its own copy.
bool booEsDirectorio(const std::string& p_strRuta);
void CrearDirectorio(const std::string& p_strRuta);
bool booCrearRutaCompleta(const std::string& p_strRuta);
std::string strRutaCorta(const std::string& p_strRuta);

}  // namespace kelt_backup
