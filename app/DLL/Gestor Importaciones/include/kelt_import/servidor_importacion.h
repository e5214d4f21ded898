#pragma once

// The import manager behind the main window's import command. The shell starts an import
// through its own interface (relva::IImportacion: strIdioma, StrFicheroINI, strModelo,
// booInicializar, booAgregarListaSQL, booAgregarFormato, MostrarVentana); this adapter gives
// that interface a manager and the program's host, so that the program registers it with
//
//   c.importacion = [] {
//     return std::make_unique<kelt_import::clsServidorImportacion<relva::IImportacion, clsImportador>>(
//         std::make_shared<clsImportador>(), Globales().strCarpetaTrabajo);
//   };
//
// The host type has the public text strIdioma, which gets the shell's language as the manager
// does.

#include <memory>
#include <string>
#include <utility>

#include "kelt_import/cls_ges_importacion.h"

namespace kelt_import {

template <class Interfaz, class Host>
class clsServidorImportacion final : public Interfaz {
 public:
  clsServidorImportacion(std::shared_ptr<Host> p_objHost, std::string p_strCarpetaTrabajo)
      : host_(std::move(p_objHost)) {
    gestor_.objAppImportacion = host_;
    gestor_.strCarpetaTrabajo = std::move(p_strCarpetaTrabajo);
  }

  bool booInicializar(const std::string& p_strBDL) override {
    gestor_.strIdioma = this->strIdioma;
    gestor_.StrFicheroINI = this->StrFicheroINI;
    gestor_.strModelo = this->strModelo;
    if (host_) host_->strIdioma = this->strIdioma;
    return gestor_.booInicializar(p_strBDL);
  }
  bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                          const std::string& p_strNombre) override {
    return gestor_.booAgregarListaSQL(p_strSQL, p_strBD, p_strNombre);
  }
  bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strFichero,
                         const std::string& p_strDescripcion, bool p_booEditable,
                         const std::string& p_strAvisoFormato) override {
    return gestor_.booAgregarFormato(p_strNombre, p_strFichero, p_strDescripcion, p_booEditable, p_strAvisoFormato);
  }
  void MostrarVentana() override { gestor_.MostrarVentana(); }

  clsGesImportacion& Gestor() { return gestor_; }
  Host& Anfitrion() { return *host_; }

 private:
  std::shared_ptr<Host> host_;
  clsGesImportacion gestor_;
};

}  // namespace kelt_import
