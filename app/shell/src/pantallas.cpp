/*
 * Lays out a form from the screen definitions kept in a database, through a manager opened for
 * that one call or through the shared one in Globales(). Both ways look the screen up by name,
 * hand the form to its definition and answer false when there is none.
 */
#include "relva_shell/pantallas.h"

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/database/database.h"
#include "relva/forms/form.h"
#include "relva/system/files.h"
#include "relva_shell/globales.h"

namespace relva {

bool booInicializarPantallaDesdeBD(const std::string& p_strBD, const std::string& p_strPantalla, forms::Form& p_Form,
                                   const std::string& p_strIdioma, bool p_booCentrar) {
  if (!sys::FileExists(p_strBD)) return false;
  {
    // Only a database that has the screen: the manager would report any other.
    db::Database bd;
    db::Recordset rs;
    if (!bd.open(p_strBD, false, true) ||
        !bd.openRecordset("SELECT 1 FROM DEFINICIONES_PAN WHERE PANTALLA = ?", rs, {p_strPantalla}) ||
        rs.recordCount() == 0)
      return false;
  }
  // The form is laid out before this call returns, while pantallas, which gave the definition, is
  // still in scope.
  dovanic_storage::clsInterfazAlmacDAO36 almacen;
  kelt_screens::clsGestorPantallas pantallas;
  if (!almacen.booConectar(p_strBD, false, true) || !pantallas.booCargarGestorPantallas(almacen)) return false;
  kelt_screens::clsDefinicionPantalla* d = pantallas.Definicion(p_strPantalla);
  return d && d->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

bool booInicializarPantalla(const std::string& p_strPantalla, forms::Form& p_Form, const std::string& p_strIdioma,
                            bool p_booCentrar) {
  kelt_screens::clsGestorPantallas* pantallas = Globales().objGestorPantallas.get();
  // Before the shared manager exists the form is still centred if asked, but the answer is false,
  // so the caller knows that no definition was applied.
  if (!pantallas) {
    if (p_booCentrar) p_Form.CentreOnScreen();
    return false;
  }
  kelt_screens::clsDefinicionPantalla* d = pantallas->Definicion(p_strPantalla);
  return d && d->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

}  // namespace relva
