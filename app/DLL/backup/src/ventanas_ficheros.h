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

class F_GUARDAR : public relva::forms::Form {
 public:
  F_GUARDAR();
  std::string strIdioma = "C";
  std::string strPathDefecto;
  std::string strArchivoDefecto;
  bool booAceptar = false;
  // The folder with its "/", then the name with everything from its first "." replaced by
  // ".QRM" (".QRM" appended to a name without a dot).
  std::string strArchivoEscogido() const;

  void Form_Load() override;

  relva::forms::DriveList* Unidad;
  relva::forms::FolderList* Carpeta;
  relva::forms::TextBox* txtArchivo;
  relva::forms::CommandButton* cmd(int i) const { return cmd_[i]; }

 private:
  relva::forms::CommandButton* cmd_[2];
  std::string strNombre_, strCarpeta_;
};

class F_ELEGIR : public relva::forms::Form {
 public:
  F_ELEGIR();
  std::string strIdioma = "C";
  std::string strPathDefecto;
  bool booAceptar = false;
  // The folder with its "/" and the chosen file's name, trimmed.
  std::string strArchivoEscogido() const;
  void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas, const std::string& p_StrDes_Eus);

  void Form_Load() override;

  relva::forms::DriveList* Unidad;
  relva::forms::FolderList* Carpeta;
  relva::forms::FileList* Archivo;
  relva::forms::ComboBox* cboExtension;
  relva::forms::CommandButton* cmd(int i) const { return cmd_[i]; }

 private:
  struct Filtro {
    std::string EXT, CAS, EUS;
  };
  std::vector<Filtro> colFiltros_;
  relva::forms::CommandButton* cmd_[2];
  std::string strNombre_, strCarpeta_;
};

}  // namespace kelt_backup
