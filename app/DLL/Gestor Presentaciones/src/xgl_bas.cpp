/*
 * Loads query rows into a collection, and saves, disables and restores the Enabled state of a
 * form's controls. The loader reports failures in a message box as well as in its result. For the
 * controls, GuardarEstadoControles_Form must fill the collection first, since
 * AplicarEstadoControles touches just the controls listed there.
 */
#include "kelt_filing/xgl_bas.h"

#include <optional>
#include <vector>

#include "kelt_filing/xgl_col.h"
#include "relva/database/database.h"
#include "relva/database/recordset.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace {
void Informar(const std::string& descripcion) {
  relva::forms::MsgBox(descripcion, relva::forms::vbInformation, "booBAS_CargarColeccion");
}
}  // namespace

// The collection is emptied before the query is opened, so a failed query leaves it empty. A false
// result after that point can still come with rows loaded.
bool booBAS_CargarColeccion(relva::db::Database& p_Dtb, ColeccionFilas& p_col, const std::string& p_strSQL,
                            long p_lngMaximo) {
  bool ok = true;
  VaciarColeccion(p_col);
  relva::db::Cursor cursor;
  if (!p_Dtb.openCursor(p_strSQL, cursor)) {
    Informar(p_Dtb.lastError().description);
    return false;
  }
  std::vector<std::string> claves;
  for (const std::string& n : cursor.fieldNames()) claves.push_back(relva::sys::UCase(relva::sys::Trim(n)));
  long cuenta = 0;
  // Every row has the same keys: the first row's, with no field name twice, lend them to the
  // rest, which then build no key map of their own.
  std::optional<FilaBAS> forma;
  std::vector<std::string> valores;
  while (!cursor.eof()) {
    ++cuenta;
    if (forma) {
      // The vector was moved from in the previous pass; clear() puts it back in a known state
      // before it is filled again.
      valores.clear();
      valores.reserve(claves.size());
      // Values go in the order of claves, the same order in which the first row added its keys.
      for (std::size_t i = 0; i < claves.size(); ++i) valores.push_back(cursor.field(i).text());
      p_col.Add(FilaBAS::WithKeysOf(*forma, std::move(valores)));
    } else {
      FilaBAS fila;
      bool unica = true;
      for (std::size_t i = 0; i < claves.size(); ++i) {
        if (!fila.Add(cursor.field(i).text(), claves[i])) {
          Informar(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey));
          ok = false;
          unica = false;
        }
      }
      // The copy has to be taken before fila is moved into the collection. A repeated name leaves
      // forma unset, so the following rows are also built and checked field by field.
      if (unica) forma = fila;
      p_col.Add(std::move(fila));
    }
    // Zero or a negative maximum means no limit. The test comes before moveNext, so no row past
    // the maximum is fetched.
    if (p_lngMaximo > 0 && cuenta >= p_lngMaximo) break;
    // A false moveNext with error number 0 is just the end of the rows.
    if (!cursor.moveNext() && cursor.errorNumber() != 0) {
      Informar(cursor.errorText());
      ok = false;
    }
  }
  cursor.close();
  return ok;
}

// Saving again into the same collection before restoring replaces the original states with the
// disabled ones.
void GuardarEstadoControles_Form(relva::forms::Form& p_Form, ColeccionEstados& p_col, bool p_booDeshabilitar) {
  p_col.Clear();
  for (relva::forms::Control* c : p_Form.Controls()) {
    relva::forms::Value v;
    if (!c->GetProperty("Enabled", v)) continue;  // lines and shapes have no Enabled
    bool enabled = false;
    if (!v.ToBool(enabled)) continue;
    p_col.Add(EstadoControl{c->Name(), c->IsArrayElement() ? c->Index() : -1, enabled});
  }
  // Disabling waits until the whole form is recorded, and goes through the saved list.
  if (p_booDeshabilitar) AplicarEstadoControles(p_Form, p_col, kDeshabilitar);
}

void RestaurarEstadoControles_Form(relva::forms::Form& p_Form, const ColeccionEstados& p_col) {
  AplicarEstadoControles(p_Form, p_col, kRestaurar);
}

void AplicarEstadoControles(relva::forms::Form& p_Form, const ColeccionEstados& p_col, long p_lngAccion) {
  // An action outside the range changes nothing; past this check, whatever is neither kHabilitar
  // nor kDeshabilitar restores.
  if (p_lngAccion < kHabilitar || p_lngAccion > kRestaurar) return;
  for (const EstadoControl& e : p_col) {
    relva::forms::Control* c = p_Form.Find(e.NAME, e.INDEX < 0 ? -1 : e.INDEX);
    if (!c) continue;  // removed since it was saved
    // Restoring leaves disabled a control that was saved disabled, while kHabilitar enables it
    // too.
    bool on = p_lngAccion == kHabilitar ? true : p_lngAccion == kDeshabilitar ? false : e.ENABLED;
    c->SetProperty("Enabled", relva::forms::Value(on));
  }
}

}  // namespace kelt_filing
