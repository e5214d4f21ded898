/*
 * Builds a throwaway program folder for each test, loads the shell's managers from it and gives
 * the tests direct access to its databases. Sql and Filas each open their own connection to the
 * write database, while Mensaje reads the expected box texts from the definitions database.
 * Registro, Poner and Valor turn short texts into typed record values and back through the global
 * object manager, so the managers must be loaded before the first two are called.
 * ProbarPersonaDeVarios combines these helpers to play out a save that meets another workstation's
 * change.
 */
#include "entorno.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "relva/database/database.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"

namespace fs = std::filesystem;

namespace prueba {

Entorno::Entorno(bool cargar) {
  // A writable array, because mkdtemp replaces the X's in place.
  char plantilla[] = "/tmp/relva_registros_XXXXXX";
  raiz = mkdtemp(plantilla);
  programa = raiz / "programa";
  for (const char* d : {"programa", "windows", "tmp", "home"}) fs::create_directories(raiz / d);
  // The variables are set before the managers load, so whatever reads them during the load already
  // finds the temporary folders.
  setenv("WINDIR", (raiz / "windows").c_str(), 1);
  setenv("TMPDIR", (raiz / "tmp").c_str(), 1);
  setenv("HOME", (raiz / "home").c_str(), 1);
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB"}) fs::copy_file(fs::path(RELVA_INSTALL_DIR) / f, programa / f);
  if (cargar) {
    relva::forms::ScriptedResponder cajas;
    EXPECT_TRUE(CargarGestores(programa.string())) << Cajas(cajas);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
}

// The global objects are released while their folder still exists. The error_code overload of
// remove_all reports a failure without throwing, which matters because an exception leaving a
// destructor ends the process.
Entorno::~Entorno() {
  relva::LiberarObjetosGlobales();
  std::error_code ec;
  fs::remove_all(raiz, ec);
  unsetenv("WINDIR");
  unsetenv("TMPDIR");
  unsetenv("HOME");
}

// ASSERT_TRUE returns from this function only: the first failing statement skips the rest, but the
// calling test goes on.
void Entorno::Sql(const std::vector<std::string>& sentencias) const {
  relva::db::Database d;
  ASSERT_TRUE(d.open(Escritura(), false, false)) << d.lastError().description;
  for (const std::string& s : sentencias) ASSERT_TRUE(d.execute(s)) << s << ": " << d.lastError().description;
}

// A failure comes back as text in angle brackets, so the caller's comparison fails and shows the
// reason. A query without rows gives "".
std::string Entorno::Filas(const std::string& consulta) const {
  relva::db::Database d;
  if (!d.open(Escritura(), false, true)) return "<" + d.lastError().description + ">";
  relva::db::Recordset rs;
  if (!d.openRecordset(consulta, rs)) return "<" + d.lastError().description + ">";
  std::string out;
  for (const auto& r : rs.rows()) {
    if (!out.empty()) out += "\n";
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "|" : "") + (r[i].isNull() ? std::string("NULL") : r[i].text());
  }
  return out;
}

std::string Entorno::Mensaje(const std::string& objeto, int codigo, const std::string& idioma) const {
  relva::db::Database d;
  if (!d.open(P("RelvaR05.MDB"), false, true)) return "<" + d.lastError().description + ">";
  relva::db::Recordset rs;
  // A column name cannot be a bound parameter, so it is picked from two fixed names; the object
  // and code are bound.
  std::string sql = std::string("SELECT ") + (idioma == "E" ? "TXT_EUS" : "TXT_CAS") +
                    " FROM MENSAJES WHERE OBJETO = ? AND CODIGO = ?";
  if (!d.openRecordset(sql, rs, {relva::db::Value(objeto), relva::db::Value(static_cast<long long>(codigo))}) ||
      rs.rows().empty())
    return "<sin mensaje " + objeto + " " + std::to_string(codigo) + ">";
  return relva::sys::Trim(rs.rows()[0][0].text());
}

std::string Entorno::MensajePersonaCambiada(int codigo, const std::string& nif, const std::string& valores,
                                            const std::string& idioma) const {
  std::string texto = Mensaje("CLS", codigo, idioma);
  const std::size_t uno = texto.find("%1"), dos = texto.find("%2");
  EXPECT_TRUE(uno != std::string::npos && dos != std::string::npos && uno < dos) << texto;
  // EXPECT_TRUE does not stop the function, and substr would throw on a position of npos, so the
  // text goes back unfilled.
  if (uno == std::string::npos || dos == std::string::npos || uno > dos) return texto;
  // With "A %1 b %2.", uno is 2 and dos is 7: the middle piece starts at 4 and takes 3 characters,
  // " b ", and the tail starts at 9.
  return texto.substr(0, uno) + nif + texto.substr(uno + 2, dos - uno - 2) + valores + texto.substr(dos + 2);
}

void ProbarPersonaDeVarios(const Entorno& e, const PersonaDeVarios& p,
                             const std::vector<CasoPersonaDeVarios>& casos) {
  for (const CasoPersonaDeVarios& c : casos) {
    SCOPED_TRACE(c.que);
    e.Sql(p.inicial);
    // The record must be read before the UPDATE below; otherwise the save would start from the
    // other workstation's values and there would be no clash to test.
    kelt_objects::ValoresObjeto leido = p.leer();
    e.Sql({std::string("UPDATE PERSONAS SET ") + c.otro + " WHERE NIF = '" + p.nif + "'"});
    relva::forms::ScriptedResponder cajas;
    EXPECT_EQ(p.guardar(leido, c.cambios, c.idioma), c.conflicto.empty());
    EXPECT_EQ(e.Filas(p.persona), c.persona);
    if (c.conflicto.empty()) {
      EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
      EXPECT_EQ(e.Filas(p.propio), p.despues);
      continue;
    }
    // Nothing of the save is kept; the box names what the other workstation wrote.
    EXPECT_EQ(e.Filas(p.propio), p.antes);
    // An ASSERT, since calls()[0] is indexed next; a failure here also abandons the remaining
    // cases.
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, e.MensajePersonaCambiada(p.mensaje, p.nif, c.conflicto, c.idioma));
    EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
    // Saving again writes this save's values over them and still keeps what only the other
    // workstation changed.
    cajas.clear();
    // There is no new read before this second save: it gets the same leido, which guardar takes by
    // non-const reference and may have altered.
    ASSERT_TRUE(p.guardar(leido, c.cambios, c.idioma)) << Cajas(cajas);
    EXPECT_EQ(e.Filas(p.persona), c.otraVez);
    EXPECT_EQ(e.Filas(p.propio), p.despues);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
}

std::string Cajas(const relva::forms::ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

kelt_objects::ValoresObjeto Registro(const std::string& objeto,
                                     const std::vector<std::pair<std::string, std::string>>& valores) {
  auto& g = *relva::Globales().objGestorObjetos;
  kelt_objects::ValoresObjeto r;
  EXPECT_TRUE(g.booCrearObjeto(objeto, r)) << objeto;
  Poner(objeto, r, valores);
  return r;
}

void Poner(const std::string& objeto, kelt_objects::ValoresObjeto& r, const Cambios& valores) {
  auto& g = *relva::Globales().objGestorObjetos;
  for (const auto& [p, v] : valores) {
    relva::sys::Variant valor;
    // The first character picks the type: "#20" becomes the whole number 20, "$12.34" an amount,
    // and anything else, "" included, stays text. What follows the mark must parse as a number.
    if (!v.empty() && v[0] == '#') valor = relva::sys::Variant(static_cast<std::int32_t>(std::stol(v.substr(1))));
    else if (!v.empty() && v[0] == '$') valor = relva::sys::Variant(*relva::sys::Currency::Parse(v.substr(1)));
    else valor = relva::sys::Variant(v);
    EXPECT_TRUE(g.AsignarValor(objeto, p, valor, r)) << objeto << "." << p;
  }
}

kelt_objects::colObjetos Conjunto(std::vector<std::pair<std::string, kelt_objects::ValoresObjeto>> registros) {
  kelt_objects::colObjetos set;
  // Each record is moved out of the by-value vector, and Add takes the record first and its name
  // second.
  for (auto& [o, r] : registros) set.Add(std::move(r), o);
  return set;
}

std::string Valor(const kelt_objects::ValoresObjeto& r, const std::string& propiedad) {
  const relva::sys::Variant* v = r.Item(propiedad);
  // A property the record lacks is told apart from an empty one, which gives "".
  if (!v) return "<sin propiedad>";
  if (const auto* s = v->Get<std::string>()) return *s;
  if (const auto* n = v->Get<std::int32_t>()) return std::to_string(*n);
  if (const auto* c = v->Get<relva::sys::Currency>()) return c->ToText(2);
  if (const auto* b = v->Get<bool>()) return *b ? "S" : "N";
  return "";
}

}  // namespace prueba
