/*
 * Changes a person's NIF in one table and carries the change to the rows that depend on it. F_NIF
 * asks for the new NIF and checks it, clsModNifPrivada supplies the table registrations, the
 * messages and the rule for each object, and clsModNifPublica does the work in the database.
 * Tables, dependents and represented persons must be registered before booModificacionNif runs.
 * Its updates form one transaction, so a failed step leaves the data as they were. The form
 * reports the outcome in strNif and booModificado, which are set only after success.
 */
#include "relva_shell/mod_nif.h"

#include <algorithm>
#include <cctype>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kestro_external/xgl_fic.h"
#include "kestro_general/valnif.h"
#include "relva/database/database.h"
#include "relva/database/sqltext.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/pantallas.h"
#include "relva_shell/programa.h"
#include "relva_shell/utilidades.h"

namespace relva {

using namespace relva::forms;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

// A name from the registration or the caller, bracketed; an unusable one refuses the change.
std::string Nombre(const std::string& n) { return db::SqlName(Trim(n)).value_or(std::string()); }

}  // namespace

// The names are stored as given; booModificacionNif checks them when it uses them, so a bad name
// shows up there and not here.
bool clsModNifPublica::booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif) {
  tablas_.push_back({p_strTabla, p_strCampoNif});
  return true;
}

// The main table comes first and the dependent one second; p_strCampo is the column of the
// dependent table that holds the NIF.
bool clsModNifPublica::booAgregarDependiente(const std::string& p_strTabla, const std::string& p_strTablaDependiente,
                                             const std::string& p_strCampo) {
  dependientes_.push_back({p_strTabla, p_strTablaDependiente, p_strCampo});
  return true;
}

// Represented persons share the table with the rows they hang from; a code greater than 0 in
// p_strCampoCodigo marks them.
bool clsModNifPublica::booAgregarRepresentados(const std::string& p_strTabla, const std::string& p_strCampoGrupo,
                                               const std::string& p_strCampoCodigo,
                                               const std::string& p_strCampoNombre) {
  representados_.push_back({p_strTabla, p_strCampoGrupo, p_strCampoCodigo, p_strCampoNombre});
  return true;
}

// Moves the represented persons of the old NIF to the new one, group by group, changing a code
// where it would clash. It must run inside the caller's transaction and after the main UPDATE: on
// false some rows may have been changed already, and only the rollback undoes that.
bool clsModNifPublica::booMoverRepresentados(const Representados& r, const std::vector<db::Value>& grupos,
                                             const std::string& p_strCampoNif, const std::string& p_strNifAnterior,
                                             const std::string& p_strNifNuevo, db::Database& p_Dtb,
                                             std::string& p_strMensaje) {
  const std::string tabla = Nombre(r.TABLA), grupo = Nombre(r.GRUPO), codigo = Nombre(r.CODIGO),
                    nombre = Nombre(r.NOMBRE), nif = Nombre(p_strCampoNif);
  if (tabla.empty() || grupo.empty() || codigo.empty() || nombre.empty() || nif.empty()) {
    p_strMensaje = sys::ErrorDescription(sys::err::kInvalidCall);
    return false;
  }
  // True for a code such as 2. A null code or 0 makes it false, which marks the row as the
  // person's own.
  const std::string representado = "COALESCE(VAL(" + codigo + "), 0) > 0";
  auto consultar = [&](const std::string& sql, const db::Params& p, db::Recordset& rs) {
    if (p_Dtb.openRecordset(sql, rs, p)) return true;
    p_strMensaje = p_Dtb.lastError().description;
    return false;
  };
  for (const db::Value& g : grupos) {
    // While the old NIF still has a row of its own in the group, its represented persons stay.
    db::Recordset quedan;
    // Such a row can remain when the main UPDATE was narrowed by the optional field and changed
    // only some of them.
    if (!consultar("SELECT COUNT(*) FROM " + tabla + " WHERE " + grupo + " = ? AND " + nif + " = ? AND NOT (" +
                       representado + ")",
                   {g, p_strNifAnterior}, quedan))
      return false;
    if (quedan.recordCount() > 0 && sys::Val(quedan.row(0)[0].text()) > 0) continue;
    // suyos are the old NIF's represented persons and nuevos those already under the new one.
    // Ordering by code makes the assignment of new codes repeatable, lowest first.
    db::Recordset suyos, nuevos;
    if (!consultar("SELECT " + codigo + ", " + nombre + " FROM " + tabla + " WHERE " + grupo + " = ? AND " + nif +
                       " = ? AND " + representado + " ORDER BY VAL(" + codigo + ")",
                   {g, p_strNifAnterior}, suyos) ||
        !consultar("SELECT " + codigo + ", " + nombre + " FROM " + tabla + " WHERE " + grupo + " = ? AND " + nif +
                       " = ? AND " + representado,
                   {g, p_strNifNuevo}, nuevos))
      return false;
    // Also the case when the main UPDATE had no extra condition and so took the represented rows
    // along with the rest.
    if (suyos.recordCount() == 0) continue;
    if (nuevos.recordCount() == 0) {
      // Nobody is represented under the new NIF in the group: every code stays as it is.
      if (!p_Dtb.execute("UPDATE " + tabla + " SET " + nif + " = ? WHERE " + grupo + " = ? AND " + nif + " = ? AND " +
                             representado,
                         {p_strNifNuevo, g, p_strNifAnterior})) {
        p_strMensaje = p_Dtb.lastError().description;
        return false;
      }
      continue;
    }
    // enUso holds the codes taken under the new NIF and mayor the highest of them, from which
    // fresh codes are counted up.
    std::vector<double> enUso;
    double mayor = 0;
    for (const auto& fila : nuevos.rows()) {
      double c = sys::Val(fila[0].text());
      enUso.push_back(c);
      if (c > mayor) mayor = c;
    }
    auto usado = [&](double c) { return std::find(enUso.begin(), enUso.end(), c) != enUso.end(); };
    // One step per represented person (rows of one code are one person, under one name).
    std::vector<std::pair<db::Value, double>> cambios;
    for (const auto& fila : suyos.rows()) {
      const double c = sys::Val(fila[0].text());
      bool visto = false;
      for (const auto& [antes, despues] : cambios)
        if (sys::Val(antes.text()) == c) visto = true;
      // A code already dealt with is skipped: the UPDATE at the end matches by code, so a single
      // change moves the rows holding that value.
      if (visto) continue;
      db::Recordset igual;
      if (!consultar("SELECT " + codigo + " FROM " + tabla + " WHERE " + grupo + " = ? AND " + nif + " = ? AND " +
                         nombre + " = ? AND " + representado,
                     {g, p_strNifNuevo, fila[1]}, igual))
        return false;
      // Say the new NIF has A=1 and B=2, and the old one B=1, C=2 and D=5. B matches by name and
      // takes 2; C finds 2 taken and gets 3; D keeps 5, which becomes the highest, so a later
      // clash would get 6.
      double destino = c;
      if (igual.recordCount() > 0) {
        destino = sys::Val(igual.row(0)[0].text());
      } else if (usado(c)) {
        destino = ++mayor;
        enUso.push_back(destino);
      } else {
        enUso.push_back(c);
        if (c > mayor) mayor = c;
      }
      cambios.emplace_back(fila[0], destino);
    }
    // Writing starts only when every code is chosen, so the name lookups above see just the rows
    // the new NIF had at first. A moved row no longer has the old NIF, so with changes 1 to 2 and
    // 2 to 3 the second does not catch the row moved by the first.
    for (const auto& [antes, despues] : cambios) {
      // The code keeps the column's kind: a number as a number, a text as its digits.
      const long long n = static_cast<long long>(despues);
      db::Value nuevoCodigo = antes.type() == db::Value::Type::Text ? db::Value(std::to_string(n)) : db::Value(n);
      if (!p_Dtb.execute("UPDATE " + tabla + " SET " + nif + " = ?, " + codigo + " = ? WHERE " + grupo + " = ? AND " +
                             nif + " = ? AND " + codigo + " = ?",
                         {p_strNifNuevo, nuevoCodigo, g, p_strNifAnterior, antes})) {
        p_strMensaje = p_Dtb.lastError().description;
        return false;
      }
    }
  }
  return true;
}

// Inserts a copy of the person's row under the new NIF. Database errors are shown here; a person
// who does not exist gives false in silence, and the caller words that message.
bool clsModNifPublica::booDuplicarRegistro(db::Database& p_Dtb, const std::string& p_strNif,
                                           const std::string& p_strNifNuevo) {
  std::string tabla = Nombre(strTablaPersonas), campoNif = Nombre(strCampoNifPersonas);
  if (tabla.empty() || campoNif.empty()) {
    MsgBox(sys::ErrorDescription(sys::err::kInvalidCall), vbInformation, " ");
    return false;
  }
  db::Recordset rs;
  if (!p_Dtb.openRecordset("SELECT * FROM " + tabla + " WHERE " + campoNif + " = ?", rs, {p_strNif})) {
    MsgBox(p_Dtb.lastError().description, vbInformation, " ");
    return false;
  }
  if (rs.recordCount() == 0) return false;
  std::string columnas, marcas;
  db::Params valores;
  // The column list comes from the result itself, so the copy covers whatever columns the table
  // has. Names, marks and values are added in step to keep their order equal.
  for (std::size_t i = 0; i < rs.fieldCount(); ++i) {
    const std::string& columna = rs.fieldName(i);
    const db::Value& v = rs.row(0)[i];
    if (!columnas.empty()) {
      columnas += ", ";
      marcas += ", ";
    }
    columnas += "[" + columna + "]";
    marcas += "?";
    // The new NIF in the NIF column; NULL for an empty value; every other value as it is.
    bool nif = UCase(Trim(columna)) == UCase(Trim(strCampoNifPersonas));
    bool vacio = v.isNull() || v.text().empty();
    valores.add(nif ? db::Value(p_strNifNuevo) : vacio ? db::Value::Null() : v);
  }
  if (!p_Dtb.execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")", valores)) {
    MsgBox(p_Dtb.lastError().description, vbInformation, " ");
    return false;
  }
  return true;
}

// Returns false with an empty p_strMensaje when the user declines to continue; the form then shows
// nothing more. p_booExistente becomes true once the user accepts a NIF that already belongs to a
// named person, and keeps that value even if a later step fails.
bool clsModNifPublica::booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampoNif,
                                          const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                                          const std::string& p_strNifNuevo, db::Database& p_Dtb,
                                          std::string& p_strMensaje, const std::string& p_strCampo,
                                          const db::Value& p_varValor, bool& p_booExistente) {
  p_strMensaje.clear();
  p_booExistente = false;
  std::string tablaPersonas = Nombre(strTablaPersonas), nifPersonas = Nombre(strCampoNifPersonas),
              nombrePersonas = Nombre(strCampoNombrePersonas), tabla = Nombre(p_strTabla),
              campo = Nombre(p_strCampoNif);
  // All five names are checked before any query, because they are joined into the SQL text, where
  // a parameter cannot stand for a name.
  if (tablaPersonas.empty() || nifPersonas.empty() || nombrePersonas.empty() || tabla.empty() || campo.empty()) {
    p_strMensaje = sys::ErrorDescription(sys::err::kInvalidCall);
    return false;
  }
  // Is the new NIF in use in a registered table?
  bool encontrado = false;
  // One match in any registered table is enough, so the search stops there.
  for (const Tabla& t : tablas_) {
    std::string nt = Nombre(t.TABLA), nc = Nombre(t.CAMPO);
    db::Recordset rs;
    if (nt.empty() || nc.empty() ||
        !p_Dtb.openRecordset("SELECT " + nc + " FROM " + nt + " WHERE " + nc + " = ?", rs, {p_strNifNuevo})) {
      p_strMensaje = nt.empty() || nc.empty() ? sys::ErrorDescription(sys::err::kInvalidCall)
                                              : p_Dtb.lastError().description;
      return false;
    }
    if (rs.recordCount() > 0) {
      encontrado = true;
      break;
    }
  }
  // The question is asked only if the person has a name. Without one the change goes on unasked,
  // with p_booExistente still false.
  if (encontrado) {
    std::string nombre;
    db::Recordset rs;
    if (p_Dtb.openRecordset("SELECT " + nombrePersonas + " FROM " + tablaPersonas + " WHERE " + nifPersonas + " = ?",
                            rs, {p_strNifNuevo})) {
      if (rs.recordCount() > 0) nombre = Trim(rs.row(0)[0].text());
    } else {
      MsgBox(p_Dtb.lastError().description, vbInformation, "booBAS_CargarColeccion");
    }
    if (!nombre.empty()) {
      int r = MsgBox(strMSG_NifCoincidente + "\r\n\r\n" + p_strNifNuevo + " - " + nombre + "\r\n\r\n" +
                         strMSG_DeseaContinuar,
                     vbQuestion | vbYesNoCancel, kTitulo);
      // No and Cancel count alike.
      if (r != vbYes) return false;
      p_booExistente = true;
    }
  }

  // From here on every step belongs to one transaction: a refusal undoes them all.
  db::Transaction transaccion(p_Dtb);
  // Opened after the question, so no transaction is held while the user makes up their mind.
  if (!transaccion.ok()) {
    p_strMensaje = p_Dtb.lastError().description;
    return false;
  }
  // With the new NIF unused in the registered tables, a leftover person under it is removed. The
  // UPDATE can then meet the missing relation and copy the current person's data instead of
  // adopting the old leftover's.
  if (!encontrado &&
      !p_Dtb.execute("DELETE FROM " + tablaPersonas + " WHERE " + nifPersonas + " = ?", {p_strNifNuevo})) {
    p_strMensaje = p_Dtb.lastError().description;
    return false;
  }
  // The condition and params grow together, since the values are bound by position.
  std::string condicion = " WHERE " + campo + " = ?";
  db::Params params{p_strNifAnterior};
  if (!Trim(p_strCampo).empty()) {
    std::string extra = Nombre(p_strCampo);
    if (extra.empty()) {
      p_strMensaje = sys::ErrorDescription(sys::err::kInvalidCall);
      return false;
    }
    // The value is bound as it came: a text compares as text, a number as a number.
    condicion += " AND " + extra + " = ?";
    params.add(p_varValor);
  }
  // The groups whose own rows of the old NIF change: their represented persons may follow.
  std::vector<std::pair<const Representados*, std::vector<db::Value>>> grupos;
  // Read before the UPDATE, because afterwards the changed rows can no longer be found by the old
  // NIF. The pointers to the entries of representados_ stay valid as nothing is registered during
  // the call.
  for (const Representados& r : representados_) {
    if (!sys::EqualsNoCase(Trim(r.TABLA), Trim(p_strTabla))) continue;
    std::string grupo = Nombre(r.GRUPO), codigo = Nombre(r.CODIGO);
    db::Recordset rs;
    if (grupo.empty() || codigo.empty() ||
        !p_Dtb.openRecordset("SELECT DISTINCT " + grupo + " FROM " + tabla + condicion + " AND NOT (COALESCE(VAL(" +
                                 codigo + "), 0) > 0)",
                             rs, params)) {
      p_strMensaje = grupo.empty() || codigo.empty() ? sys::ErrorDescription(sys::err::kInvalidCall)
                                                     : p_Dtb.lastError().description;
      return false;
    }
    std::vector<db::Value> valores;
    for (const auto& fila : rs.rows()) valores.push_back(fila[0]);
    grupos.emplace_back(&r, std::move(valores));
  }
  std::string sql = "UPDATE " + tabla + " SET " + campo + " = ?" + condicion;
  {
    // The SET mark comes before those of the condition, so the new NIF goes first: with an
    // optional field the values are new NIF, old NIF, field value.
    db::Params todos{p_strNifNuevo};
    for (const db::Value& v : params.positional()) todos.add(v);
    params = std::move(todos);
  }
  // A duplicate key gives the caller's own message and a missing related person is mended below;
  // other errors are passed on as the database words them.
  if (!p_Dtb.execute(sql, params)) {
    int n = p_Dtb.lastError().number;
    if (n == db::err::kDuplicateKey) {
      p_strMensaje = p_strMensajeDup;
      return false;
    }
    if (n != db::err::kRelatedRecordRequired) {
      p_strMensaje = p_Dtb.lastError().description;
      return false;
    }
    // No person under the new NIF yet: the current person's row is copied under it.
    if (!booDuplicarRegistro(p_Dtb, p_strNifAnterior, p_strNifNuevo)) {
      p_strMensaje = "No existe la persona con NIF '" + p_strNifAnterior + "'.";
      return false;
    }
    // The same statement and values again, now that the person exists under the new NIF. A second
    // failure is final.
    if (!p_Dtb.execute(sql, params)) {
      p_strMensaje = p_Dtb.lastError().number == db::err::kDuplicateKey ? p_strMensajeDup
                                                                         : p_Dtb.lastError().description;
      return false;
    }
  }
  // Follows the UPDATE because booMoverRepresentados counts the own rows still left under the old
  // NIF.
  for (const auto& [r, valores] : grupos)
    if (!booMoverRepresentados(*r, valores, p_strCampoNif, p_strNifAnterior, p_strNifNuevo, p_Dtb, p_strMensaje))
      return false;
  for (const Dependiente& d : dependientes_) {
    if (!sys::EqualsNoCase(Trim(d.TABLA_PRINCIPAL), Trim(p_strTabla))) continue;
    std::string nt = Nombre(d.TABLA), nc = Nombre(d.CAMPO);
    // With OR REPLACE, a dependent row already stored under the new NIF gives way to the moved one
    // instead of stopping the change with a duplicate key.
    if (nt.empty() || nc.empty() ||
        !p_Dtb.execute("UPDATE OR REPLACE " + nt + " SET " + nc + " = ? WHERE " + nc + " = ?",
                       {p_strNifNuevo, p_strNifAnterior})) {
      p_strMensaje = nt.empty() || nc.empty() ? sys::ErrorDescription(sys::err::kInvalidCall)
                                              : p_Dtb.lastError().description;
      return false;
    }
  }
  // Until this succeeds nothing is kept, so a failed commit is reported like any other refusal.
  if (!transaccion.commit()) {
    p_strMensaje = p_Dtb.lastError().description;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- F_NIF

F_NIF::F_NIF() : Form("F_NIF") {
  setBorderStyle(vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(vbStartUpScreen);
  // Lets the form see each key before the text box does, which Form_KeyPress needs to handle
  // Enter.
  setKeyPreview(true);
  setCaption("Modificar Nif_");
  Move(0, 0, 4200, 2340);
  auto* marco = Add<Frame>("Frame1");
  marco->Move(120, 60, 3855, 1215);
  auto* indicacion = Add<Label>("Lbl", 1, marco);
  indicacion->Move(120, 240, 3615, 255);
  indicacion->setCaption("Introduzca el nuevo Nif_");
  auto* etiqueta = Add<Label>("Lbl", 0, marco);
  etiqueta->Move(120, 690, 735, 255);
  etiqueta->setCaption("Nif _");
  txt_ = Add<TextBox>("txt", 0, marco);
  txt_->Move(960, 630, 1815, 315);
  txt_->setBorderStyle(0);
  txt_->setAlignment(vbCenter);
  txt_->setMaxLength(9);
  // Selects the whole text, so typing replaces it.
  txt_->GotFocus = [this] {
    txt_->setSelStart(0);
    txt_->setSelLength(static_cast<int>(sys::Len(txt_->Text())));
  };
  txt_->KeyPress = [](int& k) {
    // Limited to ASCII because std::isalpha is undefined for values outside its range. Code 97 (a)
    // becomes 65 (A), while a digit or an accented letter is left alone.
    if (k > 0 && k < 128 && std::isalpha(k)) k = std::toupper(k);
  };
  // Rewrites the text in the form clsValNIF gives it. Pulsar compares the text exactly, so this
  // form matters for its checks.
  txt_->LostFocus = [this] {
    kestro_general::clsValNIF v;
    v.booAutoFormato(true);
    v.strValor(txt_->Text());
    txt_->setText(v.strValor());
  };
  const char* textos[] = {"&Aceptar_", "&Cancelar_"};
  // The index tells Pulsar which button was pressed: 0 accepts, 1 cancels.
  for (int i = 0; i < 2; ++i) {
    auto* b = Add<CommandButton>("Cmd", i);
    b->Move(i == 0 ? 1140 : 2580, 1440, 1335, 375);
    b->setCaption(textos[i]);
    b->Click = [this, i] { Pulsar(i); };
  }
}

bool F_NIF::booAgregarNif(const std::string& p_strCampoNif) {
  // The value kept is a NIF, not a field name: Pulsar compares it whole with the text typed.
  colNifProhibido.push_back(p_strCampoNif);
  return true;
}

// The caller leaves the current NIF in strNif before showing the form. It is moved to nifOriginal_
// and cleared here, so that strNif holds a value afterwards only if the change was made.
void F_NIF::Form_Load() {
  booModificado = false;
  nifOriginal_ = strNif;
  strNif.clear();
  booInicializarPantalla(strNombre, *this, strIdioma, false);
  txt_->setText("");
}

void F_NIF::Form_KeyPress(int& KeyAscii) {
  // 13 is the Enter key. It is passed by reference, so EnviarTecla_Tab can alter it.
  if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
}

// The checks go from cheap to costly, and the database is opened only when all have passed. A
// refusal leaves the window open with the focus in the box; cancelling closes it with strNif empty
// and booModificado false.
void F_NIF::Pulsar(int i) {
  // Lets events still waiting run before the text is read, among them a change of focus that would
  // reformat it.
  DoEvents();
  booModificado = false;
  strNif.clear();
  std::string texto = txt_->Text();
  // Loaded before the checks because they use these texts. A missing objModNifPrivada counts as a
  // failure to load.
  bool mensajes = objModNifPrivada && objModNifPrivada->booCargarMensajes();
  if (i == 1) {
    Unload();
    return;
  }
  std::string mensaje;
  // Returns to the text box, with a message only if there is one; an empty text is how a change
  // declined by the user arrives here.
  auto refusar = [&] {
    if (!mensaje.empty()) MsgBox(mensaje, vbInformation, Caption());
    txt_->SetFocus();
  };
  if (texto == nifOriginal_) {
    mensaje = strMSG_NoSeModificoNif;
    return refusar();
  }
  // Past this point objModNifPrivada is known not to be null, which the call to booValidarNif
  // relies on.
  if (!mensajes) return refusar();
  for (const std::string& prohibido : colNifProhibido) {
    if (texto == prohibido) {
      mensaje = strMensajeProhibido;
      return refusar();
    }
  }
  // booAdmitirNifIncorrecto skips only this check of the NIF itself; the forbidden ones and the
  // rule for the object still apply.
  if (!booAdmitirNifIncorrecto) {
    kestro_general::clsValNIF v;
    v.strValor(texto);
    if (!v.booVal_Correcto()) {
      mensaje = strMSG_NifIncorrecto;
      return refusar();
    }
  }
  if (!objModNifPrivada->booValidarNif(strTabla, texto, mensaje)) return refusar();
  // The change uses a connection of its own, closed after the attempt whether it succeeded or not.
  dovanic_storage::clsInterfazAlmacDAO36 almacen;
  if (!almacen.booConectar(strBaseDatos, false, false)) return refusar();
  bool ok = objModNifPublica.booModificacionNif(strTabla, strCampo, strMensajeDup, nifOriginal_, texto, almacen.Dtb(),
                                                mensaje, strcampoOpcional, varValorOpcional, booNifNuevoExistente);
  almacen.CerrarBD();
  if (!ok) return refusar();
  // Set only now, with the change committed, so whoever showed the form can trust these two
  // fields.
  strNif = texto;
  booModificado = true;
  Unload();
}

// ---------------------------------------------------------------- clsModNifPrivada

clsModNifPrivada::clsModNifPrivada() : frmNif_(std::make_unique<F_NIF>()) {
  // Registers the three tables in which a new NIF counts as already in use, and what follows a
  // change in them.
  clsModNifPublica& motor = frmNif_->objModNifPublica;
  motor.booAgregarTabla("PRESENTADOR", "NIF_PRES");
  motor.booAgregarTabla("DECLARANTE", "NIF");
  motor.booAgregarTabla("PERCEPTOR", "NIFPERC");
  // A declarant's recipients follow it through the database's relation; its import mark here.
  motor.booAgregarDependiente("DECLARANTE", "MARCAS_IMPORTACION", "IDENTIFICADOR");
  // The persons a recipient represents under the same declarant have no NIF of their own.
  motor.booAgregarRepresentados("PERCEPTOR", "NIFDECL_PERC", "COD_REPRESENTADO", "NOMBRE_REPRESENTADO");
  motor.strTablaPersonas = "PERSONAS";
  motor.strCampoNifPersonas = "NIF";
  motor.strCampoNombrePersonas = "NOMBRE";
  // Fixed when the object is built, so a work folder chosen later needs a new object.
  frmNif_->strBaseDatos = kestro_external::strComponerRuta(Globales().strCarpetaTrabajo, kBDEscritura);
  // The form points back without owning. This object owns the form, so the pointer is good for as
  // long as the form lives, provided this object stays where it is.
  frmNif_->objModNifPrivada = this;
}

clsModNifPrivada::~clsModNifPrivada() = default;

// Called at each button press, so the texts match the language set at that moment. The
// missing-manager message is written out here because there is nothing to look it up with.
bool clsModNifPrivada::booCargarMensajes() {
  if (!Globales().objGestorMensajes) {
    MsgBox("El gestor de mensajes no está cargado.", vbInformation, "Cargar Mensajes");
    return false;
  }
  const std::string& idioma = strIdioma();
  frmNif_->objModNifPublica.strMSG_NifCoincidente = varObtenerMensaje("NIF", 1, idioma);
  frmNif_->objModNifPublica.strMSG_DeseaContinuar = varObtenerMensaje("NIF", 2, idioma);
  frmNif_->strMSG_NoSeModificoNif = varObtenerMensaje("VAL", 12, idioma);
  frmNif_->strMSG_NifIncorrecto = varObtenerMensaje("VAL", 7, idioma);
  return true;
}

bool clsModNifPrivada::booValidarNif(const std::string& p_strObjeto, const std::string& p_strNif,
                                     std::string& p_strMensaje) {
  std::string objeto = UCase(Trim(p_strObjeto));
  // A recipient needs no check in advance; if the new NIF clashes with a unique key,
  // booModificacionNif reports it with strMensajeDup.
  if (objeto == "PERCEPTOR") return true;
  if (objeto == "DECLARANTE") {
    // A declarant cannot take the NIF of another declarant, so an existing one is refused before
    // the database change starts.
    if (!booExisteDeclarante(p_strNif)) return true;
    p_strMensaje = varObtenerMensaje("CLS", 6, strIdioma());
    return false;
  }
  p_strMensaje = "No se puede modificar Nif del objeto '" + p_strObjeto + "'.";
  return false;
}

// Modal: it returns once the form is closed, and the result is then read from the form.
void clsModNifPrivada::ModificarNif() { frmNif_->Show(vbModal); }

}  // namespace relva
