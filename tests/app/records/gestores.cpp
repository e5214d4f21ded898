/*
 * Fills the application's global object with working managers over the databases of one folder, so
 * that tests can use the real windows and records. The steps run in order of dependence:
 * connections first, then the managers that load from the read database, and last the validations,
 * which need the objects and lists already loaded. The first step that fails ends the function
 * with false, and what was set before it stays in the globals.
 */
#include "dovanic_storage/interfaz_almac_dao.h"
#include "entorno.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"

namespace prueba {

bool CargarGestores(const std::string& carpeta) {
  relva::ObjetosGlobales& g = relva::Globales();
  std::string bdl = carpeta + "/RelvaR05.MDB";
  g.strCarpetaTrabajo = carpeta;
  g.objBDLectura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  if (!g.objBDLectura->booConectar(bdl, false, true)) return false;
  g.objBDEscritura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  if (!g.objBDEscritura->booConectar(carpeta + "/RelvaW05.MDB", false, false)) return false;
  g.objGestorMensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
  if (!g.objGestorMensajes->booInicializar(bdl, "CON", "CON")) return false;
  g.objGestorPantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
  if (!g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura)) return false;
  g.objGestorObjetos = std::make_unique<kelt_objects::clsgestorObjetos>();
  if (!g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura)) return false;
  g.objGestorConexSQL = std::make_unique<kelt_sql::clsGestorConexSQL>();
  if (!g.objGestorConexSQL->booCargarConexiones(*g.objBDLectura)) return false;
  g.colListas = std::make_unique<dovanic_storage::colListas>();
  // booCargarListas takes no arguments, so the collection is put in the globals before the call.
  if (!relva::booCargarListas()) return false;
  g.objGestorErrores = std::make_unique<kelt_errors::clsGestorErrores>();
  // The table names and the database path are set before booInicializar is called.
  g.objGestorErrores->strTablaErrores("LISTA_ERRORES");
  g.objGestorErrores->strTablaMaestroObjetos("MAESTRO_OBJETOS");
  g.objGestorErrores->strTablaObjetos("OBJETOS");
  g.objGestorErrores->strBDL(bdl);
  if (!g.objGestorErrores->booInicializar()) return false;
  // The adapter is built on the loaded object manager and kept in the globals, because the
  // validations receive it by dereference just below.
  g.objAdaptadorObjetos =
      std::make_unique<kelt_rules::AdaptadorGestorObjetos<kelt_objects::clsgestorObjetos>>(*g.objGestorObjetos);
  g.objGestorValidaciones = std::make_unique<kelt_rules::clsGesVal180>();
  if (!g.objGestorValidaciones->booInicializar(*g.objAdaptadorObjetos, *g.colListas, "PRESENTADOR", "DECLARANTE",
                                               "DEC_180", "PERCEPTOR", "Titulo"))
    return false;
  g.objProcesadorFicheros = std::make_unique<kelt_records::clsProcesadorFicheros>();
  // The formats come from the install directory, not from carpeta, and the result of this load is
  // the function's own.
  return g.objProcesadorFicheros->booFormatos_Cargar(std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_ENT.TXT");
}

}  // namespace prueba
