#pragma once

// The error tree of a run: groups (a presenter, a declarant, a record) holding error items
// and child groups, shown to the user in the error tree window and printed from there.

#include <memory>
#include <string>
#include <utility>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace kelt_filing {

class clsGesMSG;

// An error item: description, field name, field value, in this order, without keys.
using ElementoErrorArbol = relva::sys::Collection<std::string>;
RELVA_EXPORT ElementoErrorArbol CrearElementoErrorArbol(const std::string& descripcion,
                                                        const std::string& campo = {},
                                                        const std::string& valor = {});

class clsGrupoErrores;
// The groups of a tree, keyed by their key, in the order of addition.
using ColeccionGrupos = relva::sys::Collection<std::shared_ptr<clsGrupoErrores>>;

class RELVA_EXPORT clsGrupoErrores {
 public:
  const std::string& strClave() const { return clave_; }
  void strClave(std::string v) { clave_ = std::move(v); }
  const std::string& strClavePadre() const { return clavePadre_; }
  void strClavePadre(std::string v) { clavePadre_ = std::move(v); }
  const std::string& strDescripcion() const { return descripcion_; }
  void strDescripcion(std::string v) { descripcion_ = std::move(v); }
  bool booDesplegado() const { return desplegado_; }
  void booDesplegado(bool v) { desplegado_ = v; }
  const std::string& strTipoGrupo() const { return tipo_; }
  void strTipoGrupo(std::string v) { tipo_ = std::move(v); }

  // Keys of the child groups, each stored under itself.
  relva::sys::Collection<std::string>& colHijos() { return hijos_; }
  const relva::sys::Collection<std::string>& colHijos() const { return hijos_; }
  void colHijos(relva::sys::Collection<std::string> v) { hijos_ = std::move(v); }
  // The group's own error items.
  relva::sys::Collection<ElementoErrorArbol>& colErrores() { return errores_; }
  const relva::sys::Collection<ElementoErrorArbol>& colErrores() const { return errores_; }
  void colErrores(relva::sys::Collection<ElementoErrorArbol> v) { errores_ = std::move(v); }

  // 1 "ERROR", 2 "GRUPO", 3 "INFORMATIVO", 0 any other type.
  int intImagen() const;
  void AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo, const std::string& p_strValor);
  // Error items of the group and all its descendants (groups looked up in p_colErrores).
  long lngNumeroErrores(const ColeccionGrupos& p_colErrores) const;
  void EliminarHijo(const std::string& p_strClave);

 private:
  std::string clave_, clavePadre_, descripcion_, tipo_;
  bool desplegado_ = false;
  relva::sys::Collection<std::string> hijos_;
  relva::sys::Collection<ElementoErrorArbol> errores_;
};

class RELVA_EXPORT clsArbolErrores {
 public:
  clsArbolErrores();
  ~clsArbolErrores();
  clsArbolErrores(const clsArbolErrores&) = delete;
  clsArbolErrores& operator=(const clsArbolErrores&) = delete;

  long lngNumErrores() const { return numErrores_; }
  void lngNumErrores(long v) { numErrores_ = v; }
  long lngNumeroMaximoErrores() const { return maximo_; }
  void lngNumeroMaximoErrores(long v) { maximo_ = v; }
  // The groups; the error tree window shares this same collection.
  ColeccionGrupos& colErrores() { return *grupos_; }
  const std::shared_ptr<ColeccionGrupos>& colErroresCompartida() const { return grupos_; }
  void colErrores(std::shared_ptr<ColeccionGrupos> v) { grupos_ = v ? std::move(v) : std::make_shared<ColeccionGrupos>(); }
  bool booDemasiadosErrores() const { return demasiados_; }
  void booDemasiadosErrores(bool v) { demasiados_ = v; }
  // Model name of the printout's page header.
  void strModelo(const std::string& v) { modelo_ = v; }

  void Inicializar();
  // The text is taken over: callers build it for the call.
  void AgregarGrupo(std::string p_strTexto, const std::string& p_strClave, const std::string& p_strClavePadre,
                    bool p_booDesplegado, const std::string& p_strTipoGrupo);
  // Adds the items in order; items with fewer than three texts are completed in place.
  void AgregarColeccionErrores(const std::string& p_strClaveGrupo, relva::sys::Collection<ElementoErrorArbol>& p_colErrores);
  // False only when the group does not exist; an item over the limit is dropped and gives True.
  bool booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                       const std::string& p_strCampo, const std::string& p_strValor);
  // Prunes empty groups (when asked) and shows the tree in its window, modally.
  void MostrarVentana(clsGesMSG* p_objGesMensajes, bool p_booEliminarNodosVacios = true);
  // Removes every group without error items and without child groups, whole branches too.
  void EliminarNodosVacios(clsGesMSG* p_objGesMensajes);

 private:
  long numErrores_ = 0;
  long maximo_ = 500;
  bool demasiados_ = false;
  std::string modelo_;
  std::shared_ptr<ColeccionGrupos> grupos_;
  std::size_t huecoPadre_ = 0;  // where AgregarGrupo found a parent last
};

}  // namespace kelt_filing
