/*
 * Copies the previous year's data into the current write database and shows the window that offers
 * it. The previous database is the main one of a connection and the target is attached to it, so
 * that a single INSERT ... SELECT carries a table across. The work on the target, from setting its
 * indexes aside to making them again, is one transaction, which a failure or a stop by the user
 * rolls back. The window takes exclusive access first, runs the copy under a progress window, and
 * goes back to shared access afterwards.
 */
#include "relva_shell/recuperacion.h"

#include <algorithm>
#include <vector>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_filing/f_avance.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/pantallas.h"
#include "relva_shell/programa.h"
#include "relva_shell/utilidades.h"
#include "relva_shell/ventanas_instalacion.h"

namespace relva {

using namespace relva::forms;
using relva::sys::Trim;

namespace {

// The name under which the target is attached. Several statements below spell it out as
// "destino.", so they must change together with it.
constexpr const char* kDestino = "destino";

// The column names of a table of one database of the connection ("main" or the attached one).
std::vector<std::string> Columnas(db::Database& bd, const std::string& tabla, const char* esquema) {
  std::vector<std::string> out;
  db::Recordset rs;
  if (!bd.openRecordset("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid", rs, {tabla, esquema})) return out;
  for (const auto& r : rs.rows()) out.push_back(r[0].text());
  return out;
}

// The columns of `tabla` that both databases have (of `soloEstas` when given), in the target's
// order, bracketed and joined.
std::string ColumnasComunes(db::Database& bd, const std::string& tabla, const std::vector<std::string>& soloEstas = {}) {
  // With NIF, NOMBRE and OLD in the previous table and NIF, nombre and NEW in the target, the
  // result is "[NIF], [nombre]". A column that only the target has is left out of the INSERT and
  // takes its default.
  std::vector<std::string> origen = Columnas(bd, tabla, "main");
  auto en = [](const std::vector<std::string>& v, const std::string& n) {
    for (const std::string& x : v)
      if (sys::EqualsNoCase(x, n)) return true;
    return false;
  };
  std::string lista;
  for (const std::string& c : Columnas(bd, tabla, kDestino)) {
    if (!en(origen, c) || (!soloEstas.empty() && !en(soloEstas, c))) continue;
    if (!lista.empty()) lista += ", ";
    lista += "[" + c + "]";
  }
  return lista;
}

// One column list serves both the INSERT and the SELECT, so values are matched by name and not by
// position. The statement ends at its FROM table because CopiarPorPartes appends a WHERE to it.
// Without a common column it is empty, which booRecuperarDatos takes as an unexpected design.
std::string Copiar(db::Database& bd, const std::string& tabla, const std::vector<std::string>& soloEstas = {}) {
  std::string columnas = ColumnasComunes(bd, tabla, soloEstas);
  if (columnas.empty()) return {};
  return "INSERT INTO " + std::string(kDestino) + ".[" + tabla + "] (" + columnas + ") SELECT " + columnas +
         " FROM [" + tabla + "]";
}

}  // namespace

namespace {

// Rows between two progress reports, and between two looks at the cancel button.
constexpr std::int64_t kFilasPorParte = 2000;

std::int64_t Contar(db::Database& bd, const std::string& sql) {
  db::Recordset rs;
  // A count that cannot be made is 0: it feeds the progress total and does not decide what is
  // copied.
  if (!bd.openRecordset(sql, rs) || rs.recordCount() == 0) return 0;
  return rs.row(0)[0].integer();
}

// Runs an INSERT ... SELECT ... FROM [tabla] of the previous database part by part, in windows of
// its rows' rowids, telling the progress after each part; the parts together are the statement.
// False when a part fails (lastError() says why) or the progress asks to stop (`parado`).
bool CopiarPorPartes(db::Database& bd, const std::string& sentencia, const std::string& tabla, FaseRecuperacion fase,
                     const AvanceRecuperacion& avance, std::int64_t& hechas, std::int64_t total, bool& parado) {
  // With no progress to tell, the statement runs whole and hechas is left as it was.
  if (!avance) return bd.execute(sentencia);
  db::Recordset limites;
  if (!bd.openRecordset("SELECT MIN(rowid), MAX(rowid) FROM [" + tabla + "]", limites) || limites.recordCount() == 0)
    return bd.execute(sentencia);
  // MIN and MAX over an empty table give one row of nulls rather than no row, so this is the test
  // for an empty table.
  if (limites.row(0)[0].isNull()) return true;  // no rows
  // The lower end of a window is excluded, so the first starts one below the smallest rowid.
  // Rowids 1 to 4500 without gaps are copied as 1 to 2000, 2001 to 4000 and 4001 to 4500.
  std::int64_t desde = limites.row(0)[0].integer() - 1;
  const std::int64_t ultimo = limites.row(0)[1].integer();
  while (desde < ultimo) {
    std::int64_t hasta = ultimo;
    db::Recordset siguiente;
    // Looks for the rowid of the 2000th row after desde, so that a part has 2000 rows even where
    // the rowids have gaps. When fewer are left there is no such row, hasta stays at ultimo and
    // the loop ends after this part.
    if (!bd.openRecordset("SELECT rowid FROM [" + tabla + "] WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET ?", siguiente,
                          {desde, kFilasPorParte - 1}))
      return false;
    if (siguiente.recordCount() > 0) hasta = siguiente.row(0)[0].integer();
    if (!bd.execute(sentencia + " WHERE rowid > ? AND rowid <= ?", {desde, hasta})) return false;
    hechas += bd.recordsAffected();
    desde = hasta;
    // Asked after the last part too, so a stop at that moment still makes the caller roll
    // everything back.
    if (!avance(fase, hechas, total)) {
      parado = true;
      return false;
    }
  }
  return true;
}

}  // namespace

// Runs the same update without progress: an empty callback cannot stop it, and the counters are
// thrown away.
void ActualizarProvinciaPerceptor(dovanic_storage::clsInterfazAlmacDAO36& p_Almacen) {
  bool parado = false;
  std::int64_t hechas = 0;
  ActualizarProvinciaPerceptor(p_Almacen, {}, hechas, 0, parado);
}

// Recipients and persons are read from the previous database and the result is written to destino,
// which must therefore be attached and already hold the copied PERCEPTOR rows. An error is shown
// here and not returned: p_booParado is set by a stop of the user alone.
void ActualizarProvinciaPerceptor(dovanic_storage::clsInterfazAlmacDAO36& p_Almacen, const AvanceRecuperacion& p_Avance,
                                  std::int64_t& p_lngHechas, std::int64_t p_lngTotal, bool& p_booParado) {
  db::Database& bd = p_Almacen.Dtb();
  db::Recordset representados;
  if (!bd.openRecordset("SELECT [NIFDECL_PERC], [NIFPERC], [COD_REPRESENTADO], [NUM_PERCEPCION] FROM [PERCEPTOR] "
                        "WHERE VAL([COD_REPRESENTADO]) > 0",
                        representados)) {
    MsgBox(bd.lastError().description, vbInformation, "Actualizar provincia perceptor");
    return;
  }
  std::int64_t n = 0;
  for (const auto& fila : representados.rows()) {
    // The progress moves in whole blocks and the rest is added after the loop: 4500 rows add 2000
    // twice and then 500. Without a callback n stays 0 and so does what is added.
    if (p_Avance && ++n % kFilasPorParte == 0 &&
        !p_Avance(FaseRecuperacion::Provincias, p_lngHechas += kFilasPorParte, p_lngTotal)) {
      p_booParado = true;
      return;
    }
    db::Recordset persona;
    if (!bd.openRecordset("SELECT [PRO_COD], [PRO_DES] FROM [PERSONAS] WHERE [NIF] = ?", persona, {fila[1]})) {
      MsgBox(bd.lastError().description, vbInformation, "Actualizar provincia perceptor");
      continue;
    }
    // With no person for that NIF the recipient keeps what the copy gave it.
    if (persona.recordCount() == 0) continue;
    double v = sys::Val(persona.row(0)[0].text());
    // The cast cuts towards zero, so half a unit is added away from zero first: 20.5 becomes 21
    // and -1.5 becomes -2.
    std::int64_t codigo = static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5);
    // Code 0 is stored with an empty name, whatever PRO_DES holds.
    std::string nombre = codigo == 0 ? std::string() : persona.row(0)[1].text();
    // The four columns that find the row are also in kIdentificacionPerceptor, so it is found
    // after a partial copy as well as after an exact one. Taking one of them out of that list
    // would break this match.
    if (!bd.execute("UPDATE destino.[PERCEPTOR] SET [CODPROV_REP] = ?, [DESC_PROV_REP] = ? "
                    "WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ? AND [COD_REPRESENTADO] = ? AND [NUM_PERCEPCION] = ?",
                    {codigo, nombre, fila[0], fila[1], fila[2], fila[3]}))
      MsgBox(bd.lastError().description, vbInformation, "Actualizar provincia perceptor");
  }
  p_lngHechas += n % kFilasPorParte;
}

// With no previous database named there is nothing to recover, and the answer is true. When
// p_booCopiaExacta is false the recipients bring their identification columns alone; the other
// tables are copied alike in both cases.
bool booRecuperarDatos(const std::string& p_strNFBDAnterior, const std::string& p_strBaseDestino, bool p_booCopiaExacta,
                       const std::string& p_strIdioma, const AvanceRecuperacion& p_Avance) {
  if (Trim(p_strNFBDAnterior).empty()) return true;
  // A previous database of an earlier design is read from a copy brought to this design.
  LecturaDiseno anterior;
  if (!anterior.booPreparar(Trim(p_strNFBDAnterior), p_strIdioma)) return false;
  // Declared after anterior and so destroyed before it: the connection is gone by the time the
  // object that prepared its file is destroyed.
  dovanic_storage::clsInterfazAlmacDAO36 almacen;
  if (!almacen.booConectar(anterior.strRuta(), false, true)) return false;
  db::Database& bd = almacen.Dtb();
  bool parado = false;
  auto fallo = [&](const std::string& texto) {
    // A copy the user stopped says nothing more: the window tells that nothing was kept.
    if (!parado) MsgBox(texto, vbInformation, "Recuperar Datos");
    // The rollback goes before the detach, because SQLite does not detach a database that an open
    // transaction is using. The depth is tested because this also runs when the attach or
    // beginTrans itself failed.
    if (bd.transactionDepth() > 0) bd.rollback();
    bd.detach(kDestino);
    almacen.CerrarBD();
    return false;
  };
  if (!bd.attach(strRutaCorta(p_strBaseDestino).empty() ? p_strBaseDestino : strRutaCorta(p_strBaseDestino), kDestino))
    return fallo(bd.lastError().description);
  if (!bd.beginTrans()) return fallo(bd.lastError().description);
  // The lists' indexes are made once after the copy, in its transaction, instead of kept up
  // through each of its rows.
  IndicesApartados indices;
  if (!indices.booQuitar(bd, kDestino)) return fallo(indices.strError());
  const std::vector<std::string> kIdentificacionPerceptor = {
      "NIFDECL_PERC", "NIFPERC",     "COD_REPRESENTADO", "NUM_PERCEPCION", "NOMBRE_REPRESENTADO",
      "CODPROV_PERC", "DESC_PROV_PERC", "CODPROV_REP",   "DESC_PROV_REP"};
  // Each statement, with the table whose rows it copies part by part (none: it runs whole).
  struct Sentencia {
    // Empty when Copiar found no common column, which ends the recovery.
    std::string sql;
    // A statement that has a WHERE of its own must have null here, since the parts add theirs to
    // the end of the text.
    const char* tabla;
    // Told to the progress after each part; a statement that runs whole reports nothing.
    FaseRecuperacion fase;
  };
  // Built with destino already attached, because Copiar reads the columns of both databases, and
  // run in this order. PRESENTADOR is emptied before its copy, so that the old row is replaced
  // instead of joined by another. The updates of DECLARANTE follow its copy because they act on
  // the rows in the target, and they reach all of its rows that meet their condition, not just
  // those copied now.
  const std::vector<Sentencia> sentencias = {
      {Copiar(bd, "PERSONAS"), "PERSONAS", FaseRecuperacion::Personas},
      {"DELETE FROM destino.[PRESENTADOR]", nullptr, FaseRecuperacion::Presentador},
      {Copiar(bd, "PRESENTADOR"), nullptr, FaseRecuperacion::Presentador},
      {Copiar(bd, "DECLARANTE", {"NIF", "TEL_PERSONA", "NOM_PERSONA", "TIPO_CONTACTO"}), "DECLARANTE",
       FaseRecuperacion::Declarantes},
      {"UPDATE destino.[DECLARANTE] SET [DECL_COMPLEMENTARIA] = ' ' WHERE [DECL_COMPLEMENTARIA] = 'C'", nullptr,
       FaseRecuperacion::Declarantes},
      {"UPDATE destino.[DECLARANTE] SET [DECL_SUSTITUTIVA] = ' ' WHERE [DECL_SUSTITUTIVA] = 'S'", nullptr,
       FaseRecuperacion::Declarantes},
      {"UPDATE destino.[DECLARANTE] SET [EJERCICIO] = 2005", nullptr, FaseRecuperacion::Declarantes},
      {"UPDATE destino.[DECLARANTE] SET [FECHA] = NULL, [HORA] = NULL, [ACCESO] = NULL, [DESTINO] = '-'", nullptr,
       FaseRecuperacion::Declarantes},
      {p_booCopiaExacta ? Copiar(bd, "PERCEPTOR") : Copiar(bd, "PERCEPTOR", kIdentificacionPerceptor), "PERCEPTOR",
       FaseRecuperacion::Perceptores},
  };
  // The progress counts the rows copied, then the represented recipients given their province.
  std::int64_t total = 0, hechas = 0;
  // 100 persons, 10 declarants and 500 recipients, 50 of them represented, make a total of 660: a
  // represented recipient counts once for its copy and once for its province.
  if (p_Avance) {
    for (const char* t : {"PERSONAS", "DECLARANTE", "PERCEPTOR"}) total += Contar(bd, std::string("SELECT COUNT(*) FROM [") + t + "]");
    total += Contar(bd, "SELECT COUNT(*) FROM [PERCEPTOR] WHERE VAL([COD_REPRESENTADO]) > 0");
    // This first report comes before a row is copied, so the window is up during the first part
    // and a stop here costs only the rollback.
    if (!p_Avance(FaseRecuperacion::Personas, 0, total)) {
      parado = true;
      return fallo({});
    }
  }
  for (const Sentencia& s : sentencias) {
    if (s.sql.empty()) return fallo("La base de datos del ejercicio anterior no tiene el diseño esperado.");
    bool ok = s.tabla ? CopiarPorPartes(bd, s.sql, s.tabla, s.fase, p_Avance, hechas, total, parado) : bd.execute(s.sql);
    // After a stop by the user parado is already set, so fallo shows no text and just undoes the
    // work.
    if (!ok) return fallo(bd.lastError().description);
  }
  ActualizarProvinciaPerceptor(almacen, p_Avance, hechas, total, parado);
  // The update returns nothing, so a stop during it is seen only through parado.
  if (parado) return fallo({});
  // Given to the index rebuild to ask whether to go on. hechas does not grow any more, so the bar
  // stands still, but the Cancel button still counts and a stop sets parado, which silences the
  // message.
  auto seguir = [&] {
    if (p_Avance && !p_Avance(FaseRecuperacion::Provincias, hechas, total)) parado = true;
    return !parado;
  };
  // Still inside the transaction: a failure here takes back the copied rows and the removal of the
  // indexes together.
  if (!indices.booRehacer(bd, seguir)) return fallo(indices.strError());
  if (!bd.commitTrans()) return fallo(bd.lastError().description);
  bd.detach(kDestino);
  almacen.CerrarBD();
  return true;
}

// ---------------------------------------------------------------- F_IMPORTAR

F_IMPORTAR::F_IMPORTAR() : Form("F_IMPORTAR") {
  ComoDialogo(*this, 8700, 6255);
  setKeyPreview(true);
  auto* escudo = Add<PictureBox>("imgEscudo", -1, nullptr, true);
  escudo->Move(120, 60, 510, 600);
  escudo->setStretch(true);
  escudo->setPicture(strRutaEscudo());
  auto* titulo = Add<Label>("LblDat", 0);
  titulo->Move(0, 720, 8700, 420);
  titulo->setBackColor(0x800000);
  titulo->setForeColor(0xFFFFFF);
  titulo->setFont({"MS Sans Serif", 12});
  titulo->setAlignment(vbCenter);
  titulo->setCaption("Modelo 180 - Ejercicio_");
  // The indexes do not follow the reading order: labels 1, 2 and 3 head the three choices, 4 is
  // the note under the first, and 5 and 6 are those under the second.
  auto etiqueta = [this](int i, long l, long t, long w, long h, const char* texto, long color, bool negrita) {
    auto* lbl = Add<Label>("Lbl", i);
    lbl->Move(l, t, w, h);
    lbl->setWordWrap(true);
    lbl->setForeColor(color);
    lbl->setFont({"MS Sans Serif", 8.25, negrita});
    lbl->setCaption(texto);
  };
  // Colours are written blue, green, red, so 0x800000 is a dark blue.
  constexpr long kAzul = 0x800000, kNegro = 0;
  etiqueta(0, 240, 1320, 8220, 300, "¿ Desea recuperar los datos del ejercicio anterior ? _", kNegro, true);
  etiqueta(1, 1020, 1800, 7440, 450,
           "SÍ, deseo recuperar una copia exacta de los datos que introduje el ejercicio anterior._", kAzul, true);
  etiqueta(4, 1020, 2280, 7440, 450,
           "NOTA: Los importes del resumen anual de retenciones e ingresos a cuenta ingresados del ejercicio anterior no "
           "se recuperan._",
           kNegro, false);
  etiqueta(2, 1020, 3000, 7440, 300, "SÍ, deseo recuperarlos, pero: _", kAzul, true);
  etiqueta(5, 1020, 3300, 7440, 450,
           "A) De los perceptores solo me interesa recuperar sus datos identificativos, ya que los datos económicos "
           "serán distintos. _",
           kNegro, false);
  etiqueta(6, 1020, 3780, 7440, 450,
           "NOTA: Los importes del resumen anual de retenciones e ingresos a cuenta ingresados del ejercicio anterior no "
           "se recuperan._",
           kNegro, false);
  etiqueta(3, 1020, 4560, 7440, 300, "NO deseo recuperarlos. _", kAzul, true);
  const long arribas[] = {1800, 3000, 4500};
  for (int i = 0; i < 3; ++i) {
    auto* b = Add<CommandButton>("Cmd", i);
    b->Move(360, arribas[i], 495, 375);
    b->setCaption("...");
    // i is captured by value because the loop is over long before a click. Button 0 asks for an
    // exact copy, 1 for the identification data alone and 2 for nothing.
    b->Click = [this, i] { Pulsar(i); };
  }
}

void F_IMPORTAR::Form_Load() {
  booInicializarPantalla("F_IMPORTAR", *this, strIdioma, false);
  // The year is added after the screen definition has been applied, since a caption set by the
  // definition would otherwise replace it.
  auto* titulo = FindAs<Label>("LblDat", 0);
  titulo->setCaption(titulo->Caption() + " " + kEjercicio);
}

// RecuperarDatos waits on booActivo, so clearing it here is what lets the start-up go on.
void F_IMPORTAR::Form_Unload(int&) { booActivo = false; }

void F_IMPORTAR::Form_KeyPress(int& KeyAscii) {
  // The form gets the keys before its controls because of setKeyPreview, and Enter (13) is handed
  // over to act as Tab.
  if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
}

bool F_IMPORTAR::booRecuperarDatos(bool p_booCopiaExacta) {
  const bool eus = strIdioma == "E";
  kelt_filing::F_AVANCE avance;
  avance.lngMinimo = 0;
  avance.lngMaximo = 1000;  // thousandths of the rows
  avance.booHabilitarCancelar = true;
  avance.strTitulo(eus ? "Aurreko ekitaldiko datuak berreskuratzea" : "Recuperación de datos del ejercicio anterior");
  avance.strCancelar(eus ? "&Utzi" : "&Cancelar");
  // The progress window appears with the first report. A recovery that fails before it shows none,
  // and then there is none to unload.
  bool mostrado = false;
  auto progreso = [&](FaseRecuperacion fase, std::int64_t hechas, std::int64_t total) {
    const char* texto = "";
    switch (fase) {
      case FaseRecuperacion::Personas: texto = eus ? "Pertsonak berreskuratzen" : "Recuperando las personas"; break;
      case FaseRecuperacion::Presentador: texto = eus ? "Aurkezlea berreskuratzen" : "Recuperando el presentador"; break;
      case FaseRecuperacion::Declarantes:
        texto = eus ? "Aitortzaileak berreskuratzen" : "Recuperando los declarantes";
        break;
      case FaseRecuperacion::Perceptores: texto = eus ? "Hartzaileak berreskuratzen" : "Recuperando los perceptores"; break;
      case FaseRecuperacion::Provincias:
        texto = eus ? "Ordezkatuen probintzia eguneratzen" : "Actualizando la provincia de los representados";
        break;
    }
    if (!mostrado) {
      avance.strMensaje(texto);
      avance.Show();
      mostrado = true;
    }
    // Rows become thousandths: 330 of 660 give 500. hechas is capped at total so that the bar
    // cannot pass its maximum, and a total of 0 gives 0 instead of a division by zero.
    const long valor = total > 0 ? static_cast<long>(std::min<std::int64_t>(hechas, total) * 1000 / total) : 0;
    // Incrementar takes a step and not a position, hence the difference from the current value.
    avance.Incrementar(valor - avance.lngValor(), texto);
    // This answer is how the Cancel button reaches the copy, which stops at its next report.
    return !avance.booCancelarPulsado;
  };
  // The relva:: is needed: without it the name would find this member and not the free function
  // that does the copy.
  bool ok = relva::booRecuperarDatos(strNFBDAnterior, strBaseDestino, p_booCopiaExacta, strIdioma, progreso);
  if (mostrado) avance.Descargar(false);
  return ok;
}

// The recovery runs with every other workstation out: one that starts meanwhile finds the lock
// database held and is told the program is locked, and one that runs already is waited for.
bool F_IMPORTAR::booAccesoExclusivo() {
  clsGestorRed* red = Globales().objGestorRed.get();
  // Without a network manager there is no access to take, so the recovery may go on.
  if (!red) return true;
  const bool eus = strIdioma == "E";
  while (!red->booConectarAccesoExclusivo()) {
    // A damaged lock database has been said to be so.
    if (red->booBDDanada()) return false;
    if (MsgBox(eus ? "Beste lanpostu batek programa irekita dauka. Aurreko ekitaldiko datuak beste inor programa "
                     "erabiltzen ari ez denean bakarrik berreskura daitezke: itxi beste lanpostuetan eta sakatu "
                     "Berriro saiatu."
                   : "Otro puesto de trabajo tiene abierto el programa. Los datos del ejercicio anterior solo se pueden "
                     "recuperar cuando nadie más lo está utilizando: ciérrelo en los demás puestos y pulse Reintentar.",
               vbRetryCancel | vbExclamation, FindAs<Label>("LblDat", 0)->Caption()) != vbRetry)
      return false;
  }
  return true;
}

// The first two buttons recover and the third goes straight to closing. Once a recovery has been
// tried the window closes whether it worked or not.
void F_IMPORTAR::Pulsar(int i) {
  if (i < 2) {
    // Given up while another workstation runs: the window stays for another choice.
    if (!booAccesoExclusivo()) return;
    const bool recuperados = booRecuperarDatos(i == 0);
    // Done after a failed recovery as well, since exclusive access kept any longer would leave the
    // other workstations locked out.
    if (Globales().objGestorRed) Globales().objGestorRed->booConectarAccesoCompartido();
    // A copy stopped by the user ends here too; booRecuperarDatos said nothing about it, so this
    // is the message that tells of it.
    if (!recuperados)
      MsgBox(varObtenerMensaje("PAN", 55, strIdioma), vbInformation, FindAs<Label>("LblDat", 0)->Caption());
  }
  Unload();
}

}  // namespace relva
