#include "relva_shell/recuperacion.h"

#include <vector>

#include "dovanic_storage/interfaz_almac_dao.h"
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

std::string Copiar(db::Database& bd, const std::string& tabla, const std::vector<std::string>& soloEstas = {}) {
  std::string columnas = ColumnasComunes(bd, tabla, soloEstas);
  if (columnas.empty()) return {};
  return "INSERT INTO " + std::string(kDestino) + ".[" + tabla + "] (" + columnas + ") SELECT " + columnas +
         " FROM [" + tabla + "]";
}

}  // namespace

void ActualizarProvinciaPerceptor(dovanic_storage::clsInterfazAlmacDAO36& p_Almacen) {
  db::Database& bd = p_Almacen.Dtb();
  db::Recordset representados;
  if (!bd.openRecordset("SELECT [NIFDECL_PERC], [NIFPERC], [COD_REPRESENTADO], [NUM_PERCEPCION] FROM [PERCEPTOR] "
                        "WHERE VAL([COD_REPRESENTADO]) > 0",
                        representados)) {
    MsgBox(bd.lastError().description, vbInformation, "Actualizar provincia perceptor");
    return;
  }
  for (const auto& fila : representados.rows()) {
    db::Recordset persona;
    if (!bd.openRecordset("SELECT [PRO_COD], [PRO_DES] FROM [PERSONAS] WHERE [NIF] = ?", persona, {fila[1]})) {
      MsgBox(bd.lastError().description, vbInformation, "Actualizar provincia perceptor");
      continue;
    }
    if (persona.recordCount() == 0) continue;
    double v = sys::Val(persona.row(0)[0].text());
    std::int64_t codigo = static_cast<std::int64_t>(v < 0 ? v - 0.5 : v + 0.5);
    std::string nombre = codigo == 0 ? std::string() : persona.row(0)[1].text();
    if (!bd.execute("UPDATE destino.[PERCEPTOR] SET [CODPROV_REP] = ?, [DESC_PROV_REP] = ? "
                    "WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ? AND [COD_REPRESENTADO] = ? AND [NUM_PERCEPCION] = ?",
                    {codigo, nombre, fila[0], fila[1], fila[2], fila[3]}))
      MsgBox(bd.lastError().description, vbInformation, "Actualizar provincia perceptor");
  }
}

bool booRecuperarDatos(const std::string& p_strNFBDAnterior, const std::string& p_strBaseDestino, bool p_booCopiaExacta,
                       const std::string& p_strIdioma) {
  if (Trim(p_strNFBDAnterior).empty()) return true;
  // A previous database of an earlier design is read from a copy brought to this design.
  LecturaDiseno anterior;
  if (!anterior.booPreparar(Trim(p_strNFBDAnterior), p_strIdioma)) return false;
  dovanic_storage::clsInterfazAlmacDAO36 almacen;
  if (!almacen.booConectar(anterior.strRuta(), false, true)) return false;
  db::Database& bd = almacen.Dtb();
  auto fallo = [&](const std::string& texto) {
    MsgBox(texto, vbInformation, "Recuperar Datos");
    if (bd.transactionDepth() > 0) bd.rollback();
    bd.detach(kDestino);
    almacen.CerrarBD();
    return false;
  };
  if (!bd.attach(strRutaCorta(p_strBaseDestino).empty() ? p_strBaseDestino : strRutaCorta(p_strBaseDestino), kDestino))
    return fallo(bd.lastError().description);
  if (!bd.beginTrans()) return fallo(bd.lastError().description);
  const std::vector<std::string> kIdentificacionPerceptor = {
      "NIFDECL_PERC", "NIFPERC",     "COD_REPRESENTADO", "NUM_PERCEPCION", "NOMBRE_REPRESENTADO",
      "CODPROV_PERC", "DESC_PROV_PERC", "CODPROV_REP",   "DESC_PROV_REP"};
  const std::vector<std::string> sentencias = {
      Copiar(bd, "PERSONAS"),
      "DELETE FROM destino.[PRESENTADOR]",
      Copiar(bd, "PRESENTADOR"),
      Copiar(bd, "DECLARANTE", {"NIF", "TEL_PERSONA", "NOM_PERSONA", "TIPO_CONTACTO"}),
      "UPDATE destino.[DECLARANTE] SET [DECL_COMPLEMENTARIA] = ' ' WHERE [DECL_COMPLEMENTARIA] = 'C'",
      "UPDATE destino.[DECLARANTE] SET [DECL_SUSTITUTIVA] = ' ' WHERE [DECL_SUSTITUTIVA] = 'S'",
      "UPDATE destino.[DECLARANTE] SET [EJERCICIO] = 2005",
      "UPDATE destino.[DECLARANTE] SET [FECHA] = NULL, [HORA] = NULL, [ACCESO] = NULL, [DESTINO] = '-'",
      p_booCopiaExacta ? Copiar(bd, "PERCEPTOR") : Copiar(bd, "PERCEPTOR", kIdentificacionPerceptor),
  };
  for (const std::string& s : sentencias) {
    if (s.empty()) return fallo("La base de datos del ejercicio anterior no tiene el diseño esperado.");
    if (!bd.execute(s)) return fallo(bd.lastError().description);
  }
  ActualizarProvinciaPerceptor(almacen);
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
  auto etiqueta = [this](int i, long l, long t, long w, long h, const char* texto, long color, bool negrita) {
    auto* lbl = Add<Label>("Lbl", i);
    lbl->Move(l, t, w, h);
    lbl->setWordWrap(true);
    lbl->setForeColor(color);
    lbl->setFont({"MS Sans Serif", 8.25, negrita});
    lbl->setCaption(texto);
  };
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
    b->Click = [this, i] { Pulsar(i); };
  }
}

void F_IMPORTAR::Form_Load() {
  booInicializarPantalla("F_IMPORTAR", *this, strIdioma, false);
  auto* titulo = FindAs<Label>("LblDat", 0);
  titulo->setCaption(titulo->Caption() + " " + kEjercicio);
}

void F_IMPORTAR::Form_Unload(int&) { booActivo = false; }

void F_IMPORTAR::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
}

bool F_IMPORTAR::booRecuperarDatos(bool p_booCopiaExacta) {
  return relva::booRecuperarDatos(strNFBDAnterior, strBaseDestino, p_booCopiaExacta, strIdioma);
}

void F_IMPORTAR::Pulsar(int i) {
  if (i < 2 && !booRecuperarDatos(i == 0))
    MsgBox(varObtenerMensaje("PAN", 55, strIdioma), vbInformation, FindAs<Label>("LblDat", 0)->Caption());
  Unload();
}

}  // namespace relva
