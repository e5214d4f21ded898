#pragma once

// The two file windows of the backup library: F_GUARDAR asks where to write a backup, F_ELEGIR
// which backup to restore. Both are shown modally; the caller then reads booAceptar and, when it
// is True, strArchivoEscogido.

#include <string>
#include <vector>

#include "relva/forms/controls.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"

namespace kelt_backup {

// What both windows have: a drive list over a folder list, accept and cancel, and the name and
// folder that accept keeps.
class VentanaFichero : public relva::forms::Form {
 public:
  std::string strIdioma = "C";
  std::string strPathDefecto;
  bool booAceptar = false;

  relva::forms::DriveList* Unidad;
  relva::forms::FolderList* Carpeta;
  relva::forms::CommandButton* cmd(int i) const { return cmd_[i]; }

 protected:
  VentanaFichero(const std::string& nombre, long ancho, long alto, long anchoCarpeta, long altoCarpeta);
  // The two buttons, the second one `dx`, `dy` from the first.
  void Botones(long x, long y, long dx, long dy, long ancho);
  // Accept keeps the name given and the folder list's folder; cancel keeps neither.
  void Cerrar(bool aceptar, const std::string& nombre);
  // On load: the start folder, and the texts of the language ("E" Basque, anything else Spanish).
  void Abrir(const char* tituloCas, const char* tituloEus);
  std::string strNombre_, strCarpeta_;

 private:
  relva::forms::CommandButton* cmd_[2] = {nullptr, nullptr};
};

class F_GUARDAR : public VentanaFichero {
 public:
  F_GUARDAR();
  std::string strArchivoDefecto;
  // The folder with its "/", then the name with everything from its first "." replaced by
  // ".QRM" (".QRM" appended to a name without a dot).
  std::string strArchivoEscogido() const;

  void Form_Load() override;

  relva::forms::TextBox* txtArchivo;
};

class F_ELEGIR : public VentanaFichero {
 public:
  F_ELEGIR();
  // The folder with its "/" and the chosen file's name, trimmed.
  std::string strArchivoEscogido() const;
  void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas, const std::string& p_StrDes_Eus);

  void Form_Load() override;

  relva::forms::FileList* Archivo;
  relva::forms::ComboBox* cboExtension;

 private:
  struct Filtro {
    std::string EXT, CAS, EUS;
  };
  std::vector<Filtro> colFiltros_;
};

}  // namespace kelt_backup
