#pragma once

// The error dictionary: the error definitions (code, texts in both languages, grade, order), the
// objects errors can concern and their fields, read once from the definitions database; and the
// factory of error lists, which check every error against it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}

namespace kelt_errors {

using relva::sys::Collection;

class clsListaErrores;

class RELVA_EXPORT clsDefError {
 public:
  std::int32_t lngCodigo = 0;
  std::string strDesCas;
  std::string strDesEus;
  std::int32_t lngOrden = 0;  // priority among the errors of one field: lower first
  std::string strTipo;        // as stored in the table

  // Replaces the value by its trimmed upper-case form; True for "GRAVE", "AVISO" or "MENSAJE".
  bool booValidarTipoError(std::string& p_strTipo) const;
};

class RELVA_EXPORT clsDefCampo {
 public:
  std::string strNombre;
  std::string strDesCas;
  std::string strDesEus;
  std::int32_t lngOrden = 0;
};

class RELVA_EXPORT clsDefObjeto {
 public:
  std::string strNombre;
  std::string strDesCas;
  std::string strDesEus;
  std::int32_t lngOrden = 0;
  Collection<clsDefCampo> colCampos;  // keyed by field name

  // The field (name trimmed and upper-cased); nullptr after the box "Propiedad Obtener Campo".
  const clsDefCampo* objCampo(std::string_view p_strNombreCampo) const;
};

class RELVA_EXPORT clsGestorErrores {
 public:
  clsGestorErrores();
  ~clsGestorErrores();
  clsGestorErrores(const clsGestorErrores&) = delete;
  clsGestorErrores& operator=(const clsGestorErrores&) = delete;

  const std::string& strTablaErrores() const { return tablaErrores_; }
  void strTablaErrores(std::string v) { tablaErrores_ = std::move(v); }
  const std::string& strTablaMaestroObjetos() const { return tablaMaestro_; }
  void strTablaMaestroObjetos(std::string v) { tablaMaestro_ = std::move(v); }
  const std::string& strTablaObjetos() const { return tablaObjetos_; }
  void strTablaObjetos(std::string v) { tablaObjetos_ = std::move(v); }
  const std::string& strBDL() const { return bdl_; }
  void strBDL(std::string v) { bdl_ = std::move(v); }

  // Definitions keyed by the code in decimal, and objects keyed by their name, in ORDEN order.
  Collection<clsDefError>& colErrores() { return errores_; }
  const Collection<clsDefError>& colErrores() const { return errores_; }
  void colErrores(Collection<clsDefError> c) { errores_ = std::move(c); }
  Collection<clsDefObjeto>& colObjetos() { return objetos_; }
  const Collection<clsDefObjeto>& colObjetos() const { return objetos_; }
  void colObjetos(Collection<clsDefObjeto> c) { objetos_ = std::move(c); }

  // Lookups; a miss shows its box and gives nullptr. The names come back trimmed, upper case.
  const clsDefError* objDefError(std::int32_t p_lngCodigoError) const;
  const clsDefObjeto* objDefObjeto(std::string& p_strNombreObjeto) const;
  const clsDefCampo* objDefCampo(std::string& p_strNombreObjeto, std::string& p_strNombreCampo) const;
  // The same without boxes, for callers that only ask.
  const clsDefError* BuscarError(std::int32_t p_lngCodigoError) const;
  const clsDefObjeto* BuscarObjeto(std::string_view p_strNombreObjeto) const;

  // Opens strBDL read-only and shared, loads the three tables and closes it. False after any
  // failure (each shown where it happened).
  bool booInicializar();

  // A new, empty list bound to this dictionary, which must outlive it.
  std::unique_ptr<clsListaErrores> objCrearListaErrores();

 private:
  bool booCargarErrores(relva::db::Database& bd);
  bool booCargarObjetos(relva::db::Database& bd);
  bool colCargarCampos(relva::db::Database& bd, const std::string& objeto, Collection<clsDefCampo>& out);

  std::string tablaErrores_, tablaMaestro_, tablaObjetos_, bdl_;
  Collection<clsDefError> errores_;
  Collection<clsDefObjeto> objetos_;
};

}  // namespace kelt_errors
