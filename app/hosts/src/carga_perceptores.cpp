#include "carga_perceptores.h"

#include <cmath>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"

namespace relva::anfitriones {

namespace {

constexpr const char* kTitulo = "(Perceptor) BAS->MEM";
constexpr const char* kPersona = "DATOS_PERSONAPERCEPTOR";
constexpr const char* kPerceptor = "DATOS_PERCEPTOR";

kelt_sql::clsGestorConexSQL& Conexiones() {
  if (!Globales().objGestorConexSQL) Lanzar(sys::ErrorDescription(91) + ": objGestorConexSQL");
  return *Globales().objGestorConexSQL;
}

// A number as the database and the rows give it, in one form ("2", "2.0" and " 2" alike).
std::string Numero(const std::string& t) {
  double v = sys::Val(t);
  return std::to_string(static_cast<long long>(std::llround(v)));
}


// A record lent to its place in an object set for one call and given back however the call ends.
struct Prestamo {
  ValoresObjeto& lugar;
  ValoresObjeto& registro;
  // The set holds the place already: adding to it would move the places lent before.
  Prestamo(colObjetos& set, ValoresObjeto& r, const char* n) : lugar(*set.Item(n)), registro(r) { lugar = std::move(r); }
  ~Prestamo() { registro = std::move(lugar); }
};

}  // namespace

std::string CargaPerceptores::Clave(const std::string& nif, const std::string& codigo, const std::string& numero) {
  return sys::UCase(sys::Trim(nif)) + "|" + Numero(codigo) + "|" + Numero(numero);
}

namespace {

// The columns of a statement the connections make ("SELECT [DISTINCT] [A], [B] FROM ..."), each
// as its table's column.
bool booColumnas(const std::string& sql, const std::string& tabla, std::vector<std::string>& columnas) {
  std::string t = sql;
  for (const char* prefijo : {"SELECT DISTINCT ", "SELECT "})
    if (t.rfind(prefijo, 0) == 0) {
      t = t.substr(std::string(prefijo).size());
      break;
    }
  std::size_t fin = t.find(" FROM ");
  if (fin == std::string::npos) return false;
  t = t.substr(0, fin);
  columnas.clear();
  std::size_t p = 0;
  while (p <= t.size()) {
    std::size_t q = t.find(", ", p);
    std::string c = sys::Trim(t.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (c.empty() || c.front() != '[' || c.back() != ']') return false;
    columnas.push_back(tabla + "." + c);
    if (q == std::string::npos) break;
    p = q + 2;
  }
  return !columnas.empty();
}

std::size_t Posicion(const std::vector<std::string>& columnas, const std::string& tabla, const std::string& columna) {
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (sys::EqualsNoCase(columnas[i], tabla + ".[" + columna + "]")) return i + 1;
  Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + columna);
}

}  // namespace

bool CargaPerceptores::booPreparar() {
  if (preparado_) return true;
  return Paso(kTitulo, [&] {
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    prototipo_ = Crear("PERCEPTOR");
    conjunto_.Clear();
    conjunto_.Add(ValoresObjeto(), "PERCEPTOR");
    conjunto_.Add(ValoresObjeto(), "DECLARANTE");
    // The columns of each connection, in the order their rows go back into the records.
    colObjetos set;
    set.Add(prototipo_, "PERCEPTOR");
    set.Add(Crear("DECLARANTE"), "DECLARANTE");
    kelt_objects::SentenciaSQL persona, perceptor;
    if (!c.booGenerarCONSULTA(kPersona, set, kelt_objects::ListaTextos(), kelt_sql::ListaCondiciones(), Objetos(),
                              persona) ||
        !c.booGenerarCONSULTA(kPerceptor, set, kelt_objects::ListaTextos(), kelt_sql::ListaCondiciones(), Objetos(),
                              perceptor))
      Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + kPerceptor);
    std::vector<std::string> columnasPersona, columnasPerceptor;
    if (!booColumnas(persona.strParametrizada, "[PERSONAS]", columnasPersona) ||
        !booColumnas(perceptor.strParametrizada, "[PERCEPTOR]", columnasPerceptor))
      Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + perceptor.strParametrizada);
    const std::string nifPersona = c.strNombreCampoBas(kPersona, "PERCEPTOR", "NIFPERC");
    const std::string nifPerceptor = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NIFPERC");
    const std::string nifDeclarante = c.strNombreCampoBas(kPerceptor, "DECLARANTE", "NIF");
    posicionNif_ = Posicion(columnasPerceptor, "[PERCEPTOR]", nifPerceptor);
    posicionCodigo_ = Posicion(columnasPerceptor, "[PERCEPTOR]", c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "COD_REPRESENTADO"));
    posicionNumero_ = Posicion(columnasPerceptor, "[PERCEPTOR]", c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NUM_PERCEPCION"));
    posicionNifPersona_ = Posicion(columnasPersona, "[PERSONAS]", nifPersona);
    columnasPerceptor_ = columnasPerceptor.size();
    columnasPersona_ = columnasPersona.size();
    // Every recipient of the declarant with its person, in one read: each row holds the
    // recipient connection's columns, then the person connection's.
    std::string lista;
    for (const auto* cs : {&columnasPerceptor, &columnasPersona})
      for (const std::string& x : *cs) lista += (lista.empty() ? "" : ", ") + x;
    sql_ = "SELECT " + lista + " FROM [PERCEPTOR] LEFT JOIN [PERSONAS] ON [PERSONAS].[" + nifPersona +
           "] = [PERCEPTOR].[" + nifPerceptor + "] WHERE [PERCEPTOR].[" + nifDeclarante + "] = ?";
    preparado_ = true;
  });
}

bool CargaPerceptores::booCargar(ValoresObjeto& p_Declarante) {
  personas_.clear();
  perceptores_.clear();
  if (!booPreparar()) return false;
  bool leido = false;
  bool ok = Paso(kTitulo, [&] {
    // Read as the storage reads a statement's rows (each value's text, trimmed), straight from
    // the write database.
    relva::db::Database& bd = Escritura().Dtb();
    relva::db::Cursor cur;
    if (!bd.openCursor(sql_, cur, {relva::db::Value(Texto("DECLARANTE", "NIF", p_Declarante))})) {
      forms::MsgBox(bd.lastError().description, forms::vbInformation, "Consulta SQL");
      return;
    }
    const std::size_t total = columnasPerceptor_ + columnasPersona_;
    if (cur.fieldCount() != total) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + sql_);
    for (; !cur.eof(); cur.moveNext()) {
      kelt_objects::Fila perceptor, persona;
      for (std::size_t i = 0; i < total; ++i)
        (i < columnasPerceptor_ ? perceptor : persona).Add(sys::Trim(cur.field(i).text()));
      auto texto = [](const kelt_objects::Fila& x, std::size_t i) {
        const std::string* v = x.Item(i);
        return v ? *v : std::string();
      };
      std::string k = Clave(texto(perceptor, posicionNif_), texto(perceptor, posicionCodigo_),
                            texto(perceptor, posicionNumero_));
      // A recipient whose person is missing reads as not found, as the controller answers.
      std::string nifPersona = sys::UCase(sys::Trim(texto(persona, posicionNifPersona_)));
      if (!nifPersona.empty()) personas_.emplace(std::move(nifPersona), std::move(persona));
      perceptores_.emplace(std::move(k), std::move(perceptor));
    }
    if (cur.errorNumber() != 0) {
      forms::MsgBox(cur.errorText(), forms::vbInformation, "booRecuperarDatos");
      return;
    }
    leido = true;
  });
  return ok && leido;
}

bool CargaPerceptores::booPerceptor(ValoresObjeto& p_Perceptor, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                                    const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion) {
  bool encontrado = false;
  const std::string nif = sys::UCase(sys::Trim(p_strNif));
  const std::string codigo = sys::Trim(p_strCodRep);
  bool ok = Paso(kTitulo, [&] {
    p_Perceptor = prototipo_;
    Asignar("PERCEPTOR", "NIFPERC", Variant(nif), p_Perceptor);
    Asignar("PERCEPTOR", "COD_REPRESENTADO", Variant(codigo), p_Perceptor);
    Asignar("PERCEPTOR", "NUM_PERCEPCION", Variant(p_lngNumPercepcion), p_Perceptor);
    auto persona = personas_.find(nif);
    if (persona == personas_.end()) return;
    auto fila = perceptores_.find(Clave(nif, codigo, std::to_string(p_lngNumPercepcion)));
    // The object set of the connections, kept from one recipient to the next.
    Prestamo perceptor(conjunto_, p_Perceptor, "PERCEPTOR");
    Prestamo declarante(conjunto_, p_Declarante, "DECLARANTE");
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    c.booBAS_MEM(kPersona, persona->second, conjunto_, Objetos());
    if (fila == perceptores_.end()) return;
    c.booBAS_MEM(kPerceptor, fila->second, conjunto_, Objetos());
    encontrado = true;
  });
  return ok && encontrado;
}

}  // namespace relva::anfitriones
