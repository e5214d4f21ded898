#pragma once

// The managers of the main program: created and loaded by the start-up (Main), borrowed by
// every other part of the program under these names, released by LiberarObjetosGlobales when
// the main window unloads. Other parts read them (Globales().objBDEscritura->...) and never
// replace or release them; a manager that was not created (a failed start) is null.

#include <memory>
#include <string>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_rules/ges_val_180.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva_shell/gestor_red.h"
#include "kelt_screens/cls_gestor_pantallas.h"

namespace relva {

struct ObjetosGlobales {
  std::unique_ptr<kelt_screens::clsGestorPantallas> objGestorPantallas;     // screen definitions
  std::unique_ptr<clsGestorRed> objGestorRed;                               // user and record locks
  std::unique_ptr<dovanic_storage::clsInterfazAlmacDAO36> objBDLectura;    // definitions, read-only
  std::unique_ptr<dovanic_storage::clsInterfazAlmacDAO36> objBDEscritura;  // write database, shared
  std::unique_ptr<kelt_messages::clsGestorMensajes> objGestorMensajes;
  std::unique_ptr<kelt_objects::clsgestorObjetos> objGestorObjetos;
  std::unique_ptr<kelt_sql::clsGestorConexSQL> objGestorConexSQL;
  std::unique_ptr<dovanic_storage::colListas> colListas;                   // SIGLAS ... MESES
  std::unique_ptr<kelt_errors::clsGestorErrores> objGestorErrores;
  // The rules read the object dictionary through this adapter.
  std::unique_ptr<kelt_rules::AdaptadorGestorObjetos<kelt_objects::clsgestorObjetos>> objAdaptadorObjetos;
  std::unique_ptr<kelt_rules::clsGesVal180> objGestorValidaciones;
  std::unique_ptr<kelt_records::clsProcesadorFicheros> objProcesadorFicheros;  // F_ENT.TXT
  std::string strCarpetaTrabajo;                                           // the work folder
};

ObjetosGlobales& Globales();

}  // namespace relva
