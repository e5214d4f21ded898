#pragma once

// Changing the NIF of a declarant or a recipient where it is stored.
//
// clsModNifPublica, the engine, changes one main record's NIF column and keeps the persons table
// consistent: a persons row that no registered table uses is dropped before the change, and a
// change refused for a missing person copies the current person's row under the new NIF and is
// made again. The rows that depend on the main record (registered with booAgregarDependiente,
// besides those the database's relations carry) follow it, and so do the persons represented
// under its NIF (booAgregarRepresentados), which have no NIF of their own to change. The whole change is one transaction:
// any refusal rolls every step back and the engine says why.
//
// F_NIF is the "Modificar Nif" dialog that asks for the new NIF and checks it; clsModNifPrivada
// is this program's set-up of it (its tables, messages and forbidden NIFs). The list windows call
// it while they hold exclusive access to the shared data.

#include <memory>
#include <string>
#include <vector>

#include "relva/database/value.h"
#include "relva/forms/form.h"

namespace relva::db {
class Database;
}
namespace relva::forms {
class TextBox;
}

namespace relva {

class clsModNifPublica {
 public:
  std::string strTablaPersonas;
  std::string strCampoNifPersonas;
  std::string strCampoNombrePersonas;
  std::string strMSG_NifCoincidente;
  std::string strMSG_DeseaContinuar;

  // A table in which a NIF may stand, with its NIF column; searched in registration order.
  bool booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif);
  // Rows of p_strTablaDependiente whose p_strCampo holds a changed record of p_strTabla's NIF
  // take the new NIF with it (a row that already holds the new NIF gives way).
  bool booAgregarDependiente(const std::string& p_strTabla, const std::string& p_strTablaDependiente,
                             const std::string& p_strCampo);

  // Changes p_strTabla.p_strCampoNif from p_strNifAnterior to p_strNifNuevo (narrowed by
  // p_strCampo = p_varValor when p_strCampo is not blank). When the new NIF belongs to a person
  // already, the user is asked first (Yes goes on with p_booExistente set). False with the
  // reason in p_strMensaje (p_strMensajeDup for a duplicate key; empty when the user said No).
  bool booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampoNif,
                          const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                          const std::string& p_strNifNuevo, relva::db::Database& p_Dtb, std::string& p_strMensaje,
                          const std::string& p_strCampo, const relva::db::Value& p_varValor, bool& p_booExistente);
  // Rows of p_strTabla that stand for persons represented under a NIF: those of the same group
  // (p_strCampoGrupo) as the changed row whose code (p_strCampoCodigo) is above 0. When the last
  // row of code 0 of a NIF in a group takes a new NIF, the group's represented rows of that NIF
  // go with it. Each represented person keeps its code, unless the new NIF already numbers
  // represented persons in the group: one of the same name (p_strCampoNombre) then gives its code,
  // and a code in use there gives way to the next free one.
  bool booAgregarRepresentados(const std::string& p_strTabla, const std::string& p_strCampoGrupo,
                               const std::string& p_strCampoCodigo, const std::string& p_strCampoNombre);
  // The persons row of p_strNif copied under p_strNifNuevo (empty texts as NULL).
  bool booDuplicarRegistro(relva::db::Database& p_Dtb, const std::string& p_strNif, const std::string& p_strNifNuevo);

 private:
  struct Tabla {
    std::string TABLA, CAMPO;
  };
  struct Dependiente {
    std::string TABLA_PRINCIPAL, TABLA, CAMPO;
  };
  struct Representados {
    std::string TABLA, GRUPO, CODIGO, NOMBRE;
  };
  // The represented rows of the groups whose last row of code 0 left the old NIF, moved to the
  // new one; the reason in p_strMensaje when a step fails.
  bool booMoverRepresentados(const Representados& r, const std::vector<relva::db::Value>& grupos,
                             const std::string& p_strCampoNif, const std::string& p_strNifAnterior,
                             const std::string& p_strNifNuevo, relva::db::Database& p_Dtb, std::string& p_strMensaje);
  std::vector<Tabla> tablas_;
  std::vector<Dependiente> dependientes_;
  std::vector<Representados> representados_;
};

class clsModNifPrivada;

class F_NIF : public relva::forms::Form {
 public:
  F_NIF();
  std::string strNif;
  std::string strIdioma = "C";
  std::string strNombre = "F_NIF";
  std::string strTabla;
  std::string strCampo;
  std::string strcampoOpcional;
  relva::db::Value varValorOpcional;
  std::string strMensajeDup;
  std::string strMensajeProhibido;
  std::string strMSG_NoSeModificoNif;
  std::string strMSG_NifIncorrecto;
  std::string strBaseDatos;
  bool booAdmitirNifIncorrecto = false;
  std::vector<std::string> colNifProhibido;
  bool booModificado = false;
  bool booNifNuevoExistente = false;
  clsModNifPublica objModNifPublica;
  clsModNifPrivada* objModNifPrivada = nullptr;

  bool booAgregarNif(const std::string& p_strCampoNif);
  const std::string& strNifOriginal() const { return nifOriginal_; }

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void Pulsar(int i);
  relva::forms::TextBox* txt_;
  std::string nifOriginal_;
};

class clsModNifPrivada {
 public:
  // The dialog with its engine, this program's tables, persons table and write database.
  clsModNifPrivada();
  ~clsModNifPrivada();
  clsModNifPrivada(const clsModNifPrivada&) = delete;
  clsModNifPrivada& operator=(const clsModNifPrivada&) = delete;

  F_NIF& frmNif() { return *frmNif_; }
  const std::string& strIdioma() const { return frmNif_->strIdioma; }
  bool booCargarMensajes();
  bool booValidarNif(const std::string& p_strObjeto, const std::string& p_strNif, std::string& p_strMensaje);
  // Shows the dialog modally and returns when it closes.
  void ModificarNif();

 private:
  std::unique_ptr<F_NIF> frmNif_;
};

}  // namespace relva
