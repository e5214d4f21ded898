#pragma once

// The message server: texts by object (message group) and code, in Spanish or Basque, from the
// table MENSAJES of a database. Two objects are held in memory (global and local); any other is
// read on demand, one text at a time, and the last 500 such texts are cached.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}

namespace kelt_messages {

// The messages of one object: "K_" + code (at least six digits) + "_C" / "_E".
class RELVA_EXPORT clsTablaMensajes {
 public:
  const std::string& strNombre() const { return nombre_; }
  void strNombre(std::string v) { nombre_ = std::move(v); }

  // Empties the table.
  void Inicializar();
  // Adds both texts of a code; a code already held: box "Agregar Mensaje", False (the other
  // text is still tried).
  bool booAgregarMensaje(std::int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                         const std::string& p_strMensaje_EUS);
  // The text as kept ("E" Basque, anything else Spanish); "" after the box "Mensaje".
  std::string strMensaje(std::int32_t p_lngIndice, std::string_view p_strIdioma) const;

 private:
  std::string nombre_;
  relva::sys::Collection<std::string> textos_;
};

class RELVA_EXPORT clsGestorMensajes {
 public:
  clsGestorMensajes();
  ~clsGestorMensajes();
  clsGestorMensajes(const clsGestorMensajes&) = delete;
  clsGestorMensajes& operator=(const clsGestorMensajes&) = delete;

  const std::string& strCampoCas() const { return campoCas_; }
  void strCampoCas(std::string v) { campoCas_ = std::move(v); }
  const std::string& strCampoEus() const { return campoEus_; }
  void strCampoEus(std::string v) { campoEus_ = std::move(v); }
  const std::string& strCampoObjeto() const { return campoObjeto_; }
  void strCampoObjeto(std::string v) { campoObjeto_ = std::move(v); }
  const std::string& strCampoCodigo() const { return campoCodigo_; }
  void strCampoCodigo(std::string v) { campoCodigo_ = std::move(v); }
  const std::string& strTabla() const { return tabla_; }
  void strTabla(std::string v) { tabla_ = std::move(v); }

  // Opens the database shared and read-only (kept open), loads the global and the local object
  // and empties the cache. False after any failure (the cache then stays as it was).
  bool booInicializar(const std::string& p_strBaseDatos, std::string_view p_strTablaGlobal,
                      std::string_view p_strTablaLocal);
  // Loads another object as the local one (nothing is read when it is the local one already).
  bool booCargarTablaMensajes(std::string_view p_strNombre);
  // The text, trimmed: from the global table, the local table or the immediate lookup.
  std::string strMensaje(std::string_view p_strObjeto, std::int32_t p_lngCodigo, std::string_view p_strIdioma);
  // One text of any object from the database (or the cache); "" without a box when there is none.
  std::string strMensajeInmediato(std::string_view p_strObjeto, std::int32_t p_lngCodigo,
                                  std::string_view p_strIdioma);

  // Texts in the cache now (at most 500).
  std::size_t lngTextosEnCache() const { return cache_.Count(); }
  static constexpr std::size_t kMaxCache = 500;

 private:
  bool booCargarTabla(clsTablaMensajes& tabla, std::string_view objeto);

  std::string campoCas_ = "TXT_CAS", campoEus_ = "TXT_EUS", campoObjeto_ = "OBJETO", campoCodigo_ = "CODIGO",
              tabla_ = "MENSAJES";
  std::unique_ptr<relva::db::Database> bd_;
  clsTablaMensajes global_, local_;
  relva::sys::Collection<std::string> cache_;
};

}  // namespace kelt_messages
