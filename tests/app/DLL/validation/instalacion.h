/*
 * Connects to the definitions database in a given folder and brings up objects, code lists, errors
 * and rules in one struct that a test can own. Preparar has to succeed before Nuevo and Poner are
 * of use, since both work through the object dictionary it loads. The rules come last, over
 * adaptador and the filled listas.
 */
#pragma once

// The managers as the main program sets them up at start-up, over the installed definitions
// database: the object dictionary, the code lists, the error dictionary and the rules.

#include <string>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_rules/ges_val_180.h"

namespace prueba {

struct Instalacion {
  dovanic_storage::clsInterfazAlmacDAO36 almacen;
  kelt_objects::clsgestorObjetos objetos;
  // Built from objetos, which must stay declared above it, because members are constructed in
  // declaration order.
  kelt_rules::AdaptadorGestorObjetos<kelt_objects::clsgestorObjetos> adaptador{objetos};
  dovanic_storage::colListas listas;
  kelt_errors::clsGestorErrores errores;
  kelt_rules::clsGesVal180 reglas;

  // Stops at the first step that fails and returns false, with the earlier steps already done. The
  // error table names and the path are set before errores is initialised.
  bool Preparar(const std::string& carpeta) {
    std::string bd = carpeta + "/RelvaR05.MDB";
    if (!almacen.booConectar(bd, false, true) || !objetos.booCargarGestorObjetos(almacen)) return false;
    if (!almacen.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", listas) ||
        !almacen.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", listas))
      return false;
    errores.strTablaErrores("LISTA_ERRORES");
    errores.strTablaMaestroObjetos("MAESTRO_OBJETOS");
    errores.strTablaObjetos("OBJETOS");
    errores.strBDL(bd);
    if (!errores.booInicializar()) return false;
    return reglas.booInicializar(adaptador, listas, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo");
  }

  kelt_rules::ValoresObjeto Nuevo(const char* objeto) {
    kelt_rules::ValoresObjeto r;
    objetos.booCrearObjeto(objeto, r);
    return r;
  }
  void Poner(kelt_rules::ValoresObjeto& r, const char* objeto, const char* propiedad, kelt_rules::Variant v) {
    objetos.AsignarValor(objeto, propiedad, v, r);
  }
};

}  // namespace prueba
