// The recipients' loader, for one recipient or for every recipient of a declarant at once, and
// their records of type "2" made from one image of the declarant and OTROS.
#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <unordered_map>
#include <vector>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/definicion_objeto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_records/datos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"

namespace relva {

using namespace registros;

namespace {

constexpr const char* kTituloCarga = "(Perceptor) BAS->MEM";
constexpr const char* kTituloRegistros = "(Perceptor) ObtenerRegistros";
constexpr const char* kPersona = "DATOS_PERSONAPERCEPTOR";
constexpr const char* kPerceptor = "DATOS_PERCEPTOR";

// A record lent to its place in an object set for one call and given back however the call ends.
struct Prestamo {
  ValoresObjeto& lugar;
  ValoresObjeto& registro;
  // The set holds the place already: adding to it would move the places lent before.
  Prestamo(colObjetos& set, ValoresObjeto& r, const char* n) : lugar(*set.Item(n)), registro(r) { lugar = std::move(r); }
  ~Prestamo() { registro = std::move(lugar); }
};

// A value's text as the storage reads a statement's rows (Trim of its standard text), added to
// the end of `out`; `aparte` keeps its storage for the values that are not texts.
void TextoCampo(const db::Value& v, std::string& out, std::string& aparte) {
  std::string_view t;
  if (v.type() == db::Value::Type::Text || v.type() == db::Value::Type::Blob) {
    t = v.bytes();
  } else {
    v.text(aparte);
    t = aparte;
  }
  std::size_t a = 0, z = t.size();
  while (a < z && t[a] == ' ') ++a;
  while (z > a && t[z - 1] == ' ') --z;
  out.append(t.data() + a, z - a);
}

// UCase(Trim(t)) of a NIF, as booBAS_MEM keys it; a NIF of plain ASCII (as they are) without
// decoding its letters.
std::string ClaveNif(std::string_view t) {
  std::size_t a = 0, z = t.size();
  while (a < z && t[a] == ' ') ++a;
  while (z > a && t[z - 1] == ' ') --z;
  std::string r(t.substr(a, z - a));
  for (char& c : r) {
    if (static_cast<unsigned char>(c) >= 0x80) return sys::UCase(sys::Trim(t));
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

// A number as the database and the rows give it, rounded to a whole one ("2", "2.0" and " 2"
// alike); plain digits, exact as a double too, are read as they stand.
long long Entero(std::string_view t) {
  if (!t.empty() && t.size() <= 15 && t.find_first_not_of("0123456789") == std::string_view::npos) {
    long long v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
  }
  return std::llround(sys::Val(t));
}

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
  Lanzar(sys::err::kInvalidCall, columna);
}

ValoresObjeto Crear(const std::string& objeto) {
  ValoresObjeto r;
  if (!Objetos().booCrearObjeto(objeto, r)) Lanzar(sys::err::kInvalidCall, objeto);
  return r;
}

// A step of every recipient, as Paso runs one (an unexpected failure shown in a box with the
// title, and the step failed), without wrapping the step in a function object each time.
template <class F>
void PasoDeCada(const char* titulo, bool& fallo, F&& paso) {
  std::string descripcion;
  try {
    paso();
    return;
  } catch (const Fallo& f) {
    descripcion = f.descripcion;
  } catch (const std::exception& e) {
    descripcion = e.what();
  }
  fallo = true;
  forms::MsgBox(descripcion, forms::vbInformation, titulo);
}

kelt_records::clsProcesadorFicheros& Procesador() {
  const auto& p = Globales().objProcesadorFicheros;
  if (!p) Lanzar(91, "objProcesadorFicheros");
  return *p;
}

}  // namespace

// ---------------------------------------------------------------- the rows read

namespace {

// The rows of one read, as the storage reads a statement's rows (each value's text, trimmed,
// NULL as empty), kept one after another in one text.
struct Tabla {
  std::size_t columnas = 0, filas = 0;
  std::string textos, aparte;
  // Where each value ends (after a first 0).
  std::vector<std::uint32_t> limites;

  std::string_view Celda(std::size_t fila, std::size_t columna) const {
    const std::size_t k = fila * columnas + columna - 1;
    return std::string_view(textos).substr(limites[k], limites[k + 1] - limites[k]);
  }
  void Vaciar() {
    filas = 0;
    textos.clear();
  }
  // False when the read failed (after its box).
  bool booLeer(const std::string& consulta, const std::vector<std::string>& valores) {
    Vaciar();
    db::Database& bd = Escritura().Dtb();
    db::Cursor cur;
    if (!bd.openCursor(consulta, cur, db::Params(std::vector<db::Value>(valores.begin(), valores.end())))) {
      forms::MsgBox(bd.lastError().description, forms::vbInformation, "Consulta SQL");
      return false;
    }
    if (cur.fieldCount() != columnas) Lanzar(sys::err::kInvalidCall, consulta);
    if (limites.empty()) limites.push_back(0);
    for (; !cur.eof(); cur.moveNext()) {
      const std::size_t base = filas * columnas;
      if (limites.size() < base + columnas + 1) limites.resize(base + columnas + 1);
      for (std::size_t i = 0; i < columnas; ++i) {
        TextoCampo(cur.field(i), textos, aparte);
        if (textos.size() > UINT32_MAX) Lanzar(sys::err::kOverflow);
        limites[base + i + 1] = static_cast<std::uint32_t>(textos.size());
      }
      ++filas;
    }
    if (cur.errorNumber() != 0) {
      forms::MsgBox(cur.errorText(), forms::vbInformation, "booRecuperarDatos");
      Vaciar();
      return false;
    }
    return true;
  }
};

}  // namespace

// The one loader of recipients: the rows of the recipient connection and of the person
// connection read together (every recipient of a declarant, or one person with its recipients
// under a declarant), and each recipient's record made from them as booBAS_MEM gives it.
struct clsLotePerceptores::Carga {
  // A recipient's identity as the key of its rows: the NIF upper case without blanks, the code
  // and the number as whole numbers ("2", "2.0" and " 2" alike), as the connection's key
  // columns compare them.
  struct Clave {
    std::string nif;
    long long codigo = 0, numero = 0;
    bool operator==(const Clave&) const = default;
  };
  struct HashClave {
    std::size_t operator()(const Clave& c) const {
      std::size_t h = std::hash<std::string>()(c.nif);
      h ^= std::hash<long long>()(c.codigo) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      h ^= std::hash<long long>()(c.numero) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      return h;
    }
  };

  bool booPreparar();
  // The declarant's recipient list and the rows of its recipients.
  bool booCargar(ValoresObjeto& p_Declarante);
  // The rows of the person of a NIF and of its recipients under the declarant (none when the
  // declarant's NIF is empty).
  bool booLeerPersona(const std::string& p_strNifDeclarante, const std::string& p_strNif);
  bool booPerceptor(ValoresObjeto& p_Perceptor, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                    const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);
  // A new recipient record with the NIF and the person's values of the rows read; False when
  // they hold no such person.
  bool booPersona(ValoresObjeto& p_Perceptor, const std::string& p_strNif);

  static constexpr std::size_t kNinguna = static_cast<std::size_t>(-1);
  // The rows read made findable by each recipient's key; the first row of a person, found the
  // first time one is asked for (the row of a recipient holds its person's columns), or kNinguna.
  void Indexar();
  std::size_t FilaPersona(const std::string& nif);
  std::string_view TextoDe(std::size_t n, std::size_t columna) const {
    return n >= 1 && n <= lista.filas ? lista.Celda(n - 1, columna) : std::string_view();
  }
  // `n` columns of a row from the column `desde` copied into the row handed to a connection,
  // whose texts keep their storage.
  void Copiar(std::size_t fila, std::size_t desde, std::size_t n, kelt_objects::Fila& destino) const {
    while (destino.Count() < n) destino.Add(std::string());
    for (std::size_t i = 0; i < n; ++i) {
      std::string_view t = filas.Celda(fila, desde + i);
      destino.Item(i + 1)->assign(t.data(), t.size());
    }
  }
  void Vaciar() {
    perceptores.clear();
    personas.clear();
    personasIndexadas = false;
    filas.Vaciar();
    lista.Vaciar();
  }

  bool preparado = false;
  ValoresObjeto prototipo;
  colObjetos conjunto;
  std::size_t columnasPerceptor = 0, columnasPersona = 0;
  std::size_t posicionNif = 0, posicionCodigo = 0, posicionNumero = 0, posicionNifPersona = 0;
  // The statements: every recipient of a declarant with its person; one person with its
  // recipients under a declarant.
  std::string sqlDeclarante, sqlPersona;
  // The rows read, each the recipient connection's columns then the person connection's.
  Tabla filas;
  // The declarant's recipient list: NIF, code, number and name of each, in the list's order.
  Tabla lista;
  std::unordered_map<Clave, std::size_t, HashClave> perceptores;
  std::unordered_map<std::string, std::size_t> personas;
  bool personasIndexadas = false;
  kelt_objects::Fila filaPerceptor, filaPersona;
};

bool clsLotePerceptores::Carga::booPreparar() {
  if (preparado) return true;
  bool fallo = false;
  Paso(kTituloCarga, fallo, [&] {
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    prototipo = Crear("PERCEPTOR");
    conjunto.Clear();
    conjunto.Add(ValoresObjeto(), "PERCEPTOR");
    conjunto.Add(ValoresObjeto(), "DECLARANTE");
    // The columns of each connection, in the order their rows go back into the records.
    colObjetos set;
    set.Add(prototipo, "PERCEPTOR");
    set.Add(Crear("DECLARANTE"), "DECLARANTE");
    kelt_objects::SentenciaSQL persona, perceptor;
    if (!c.booGenerarCONSULTA(kPersona, set, kelt_objects::ListaTextos(), kelt_sql::ListaCondiciones(), Objetos(),
                              persona) ||
        !c.booGenerarCONSULTA(kPerceptor, set, kelt_objects::ListaTextos(), kelt_sql::ListaCondiciones(), Objetos(),
                              perceptor))
      Lanzar(sys::err::kInvalidCall, kPerceptor);
    std::vector<std::string> colPersona, colPerceptor;
    if (!booColumnas(persona.strParametrizada, "[PERSONAS]", colPersona) ||
        !booColumnas(perceptor.strParametrizada, "[PERCEPTOR]", colPerceptor))
      Lanzar(sys::err::kInvalidCall, perceptor.strParametrizada);
    const std::string nifPersona = c.strNombreCampoBas(kPersona, "PERCEPTOR", "NIFPERC");
    const std::string nifPerceptor = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NIFPERC");
    const std::string nifDeclarante = c.strNombreCampoBas(kPerceptor, "DECLARANTE", "NIF");
    posicionNif = Posicion(colPerceptor, "[PERCEPTOR]", nifPerceptor);
    posicionCodigo =
        Posicion(colPerceptor, "[PERCEPTOR]", c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "COD_REPRESENTADO"));
    posicionNumero =
        Posicion(colPerceptor, "[PERCEPTOR]", c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NUM_PERCEPCION"));
    posicionNifPersona = Posicion(colPersona, "[PERSONAS]", nifPersona);
    columnasPerceptor = colPerceptor.size();
    columnasPersona = colPersona.size();
    filas.columnas = columnasPerceptor + columnasPersona;
    lista.columnas = kColumnasListaPerceptores;
    // Each row holds the recipient connection's columns, then the person connection's.
    std::string columnas;
    for (const auto* cs : {&colPerceptor, &colPersona})
      for (const std::string& x : *cs) columnas += (columnas.empty() ? "" : ", ") + x;
    const std::string union_ = "[PERSONAS].[" + nifPersona + "] = [PERCEPTOR].[" + nifPerceptor + "]";
    const std::string declarante = "[PERCEPTOR].[" + nifDeclarante + "] = ?";
    sqlDeclarante = "SELECT " + columnas + " FROM [PERCEPTOR] LEFT JOIN [PERSONAS] ON " + union_ + " WHERE " + declarante;
    // A person without a recipient under the declarant gives one row whose recipient columns are
    // empty.
    sqlPersona = "SELECT " + columnas + " FROM [PERSONAS] LEFT JOIN [PERCEPTOR] ON " + union_ + " AND " + declarante +
                 " WHERE [PERSONAS].[" + nifPersona + "] = ?";
    preparado = true;
  });
  return !fallo && preparado;
}

void clsLotePerceptores::Carga::Indexar() {
  perceptores.clear();
  personas.clear();
  personasIndexadas = false;
  perceptores.reserve(filas.filas);
  for (std::size_t fila = 0; fila < filas.filas; ++fila) {
    std::string nif = ClaveNif(filas.Celda(fila, posicionNif));
    if (nif.empty()) continue;
    perceptores.emplace(
        Clave{std::move(nif), Entero(filas.Celda(fila, posicionCodigo)), Entero(filas.Celda(fila, posicionNumero))},
        fila);
  }
}

std::size_t clsLotePerceptores::Carga::FilaPersona(const std::string& nif) {
  if (!personasIndexadas) {
    personasIndexadas = true;
    for (std::size_t fila = 0; fila < filas.filas; ++fila) {
      std::string n = ClaveNif(filas.Celda(fila, columnasPerceptor + posicionNifPersona));
      if (!n.empty()) personas.emplace(std::move(n), fila);
    }
  }
  auto p = personas.find(nif);
  return p == personas.end() ? kNinguna : p->second;
}

bool clsLotePerceptores::Carga::booCargar(ValoresObjeto& p_Declarante) {
  Vaciar();
  if (!booPreparar()) return false;
  bool fallo = false, leido = false;
  Paso(kTituloCarga, fallo, [&] {
    const std::string nif = Texto("DECLARANTE", "NIF", p_Declarante);
    // The order and the texts are the recipient list's own.
    if (!lista.booLeer(kListaPerceptores, {nif}) || !filas.booLeer(sqlDeclarante, {nif})) return;
    Indexar();
    leido = true;
  });
  if (!leido) Vaciar();
  return !fallo && leido;
}

bool clsLotePerceptores::Carga::booLeerPersona(const std::string& p_strNifDeclarante, const std::string& p_strNif) {
  Vaciar();
  if (!booPreparar()) return false;
  bool fallo = false, leido = false;
  Paso(kTituloCarga, fallo, [&] {
    if (!filas.booLeer(sqlPersona, {p_strNifDeclarante, p_strNif})) return;
    Indexar();
    leido = true;
  });
  if (!leido) Vaciar();
  return !fallo && leido;
}

bool clsLotePerceptores::Carga::booPersona(ValoresObjeto& p_Perceptor, const std::string& p_strNif) {
  const std::string nif = ClaveNif(p_strNif);
  if (!booPreparar()) {
    p_Perceptor.Clear();
    return false;
  }
  p_Perceptor = prototipo;
  bool fallo = false, encontrada = false;
  PasoDeCada(kTituloCarga, fallo, [&] {
    Asignar("PERCEPTOR", "NIFPERC", Variant(nif), p_Perceptor);
    const std::size_t persona = FilaPersona(nif);
    if (persona == kNinguna) return;
    ValoresObjeto declarante;
    Prestamo perceptor(conjunto, p_Perceptor, "PERCEPTOR");
    Prestamo prestado(conjunto, declarante, "DECLARANTE");
    Copiar(persona, columnasPerceptor + 1, columnasPersona, filaPersona);
    Conexiones().booBAS_MEM(kPersona, filaPersona, conjunto, Objetos());
    encontrada = true;
  });
  return !fallo && encontrada;
}

bool clsLotePerceptores::Carga::booPerceptor(ValoresObjeto& p_Perceptor, ValoresObjeto& p_Declarante,
                                             const std::string& p_strNif, const std::string& p_strCodRep,
                                             std::int32_t p_lngNumPercepcion) {
  const std::string nif = ClaveNif(p_strNif);
  const std::string codigo = sys::Trim(p_strCodRep);
  if (!booPreparar()) {
    p_Perceptor.Clear();
    return false;
  }
  p_Perceptor = prototipo;
  // An identity without its NIF, its code or its number names no stored recipient.
  if (nif.empty() || codigo < "0" || p_lngNumPercepcion <= 0) return true;
  bool fallo = false, encontrado = false;
  PasoDeCada(kTituloCarga, fallo, [&] {
    // The row of the recipient and the row of its person, or none: a recipient whose person is
    // missing reads as not found, and a person read without the recipient gives its values.
    auto encontrada = perceptores.find(Clave{nif, Entero(codigo), p_lngNumPercepcion});
    std::size_t fila = encontrada == perceptores.end() ? kNinguna : encontrada->second;
    std::size_t persona =
        fila != kNinguna && !filas.Celda(fila, columnasPerceptor + posicionNifPersona).empty() ? fila : FilaPersona(nif);
    if (persona == kNinguna) fila = kNinguna;
    // The identity goes into the record first; where the recipient's row is there, its connection
    // writes the same three properties again, last, so their values are its own.
    if (fila == kNinguna) {
      Asignar("PERCEPTOR", "NIFPERC", Variant(nif), p_Perceptor);
      Asignar("PERCEPTOR", "COD_REPRESENTADO", Variant(codigo), p_Perceptor);
      Asignar("PERCEPTOR", "NUM_PERCEPCION", Variant(p_lngNumPercepcion), p_Perceptor);
    }
    if (persona == kNinguna) return;
    // The object set of the connections, kept from one recipient to the next.
    Prestamo perceptor(conjunto, p_Perceptor, "PERCEPTOR");
    Prestamo declarante(conjunto, p_Declarante, "DECLARANTE");
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    Copiar(persona, columnasPerceptor + 1, columnasPersona, filaPersona);
    c.booBAS_MEM(kPersona, filaPersona, conjunto, Objetos());
    if (fila == kNinguna) return;
    Copiar(fila, 1, columnasPerceptor, filaPerceptor);
    c.booBAS_MEM(kPerceptor, filaPerceptor, conjunto, Objetos());
    encontrado = true;
  });
  return !fallo && encontrado;
}

// ---------------------------------------------------------------- the records of type "2"

// The record's file image is the shared one of the declarant, the recipient and OTROS (each
// object's fields, then the amounts without their point, then the values the tags repeat under
// further counters), made here once with a recipient of the definitions' defaults. What a
// recipient changes in it is then known: its own fields and the repeated fields it took (a field
// already held keeps its value). Only the fields the record's format reads are kept, in the order
// of their counters.
struct clsLotePerceptores::Imagen {
  struct Propiedad {
    std::string nombre;
    bool importe = false;
    std::vector<kelt_records::clsDato*> destinos;
  };
  bool booPlan();
  bool booPreparar(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Otros);
  bool booLinea(const ValoresObjeto& p_Perceptor, std::string& p_strLinea);
  void OrdenarPorContador();

  bool planHecho = false;
  const kelt_objects::clsDefinicionObjeto* definicion = nullptr;
  ValoresObjeto prototipo;
  // The keys ("K_" and the counter, upper case) of the fields of record type "2".
  std::set<std::string> claves;
  std::vector<Propiedad> plan;
  kelt_records::colDatos imagen;
  bool preparada = false;
};

bool clsLotePerceptores::Imagen::booPlan() {
  if (planHecho) return definicion != nullptr;
  planHecho = true;
  bool fallo = false;
  Paso(kTituloRegistros, fallo, [&] {
    definicion = Objetos().Definicion("PERCEPTOR");
    if (!definicion) Lanzar(sys::err::kInvalidCall, "PERCEPTOR");
    prototipo = Crear("PERCEPTOR");
    // The counters the record's format reads: the rest of the image never reaches the line.
    kelt_records::clsProcesadorFicheros& procesador = Procesador();
    kelt_records::colDatos campos;
    procesador.ObtenerDatosFormato("2", campos);
    for (const kelt_records::clsDato& c : campos) {
      const std::string* nombre = c.col() ? kelt_records::TextoDe(*c.col(), 8) : nullptr;
      if (!nombre) continue;
      const std::int32_t contador = procesador.lngContadorCampo("2", *nombre);
      if (contador > 0) claves.insert(sys::UCase(kelt_objects::strClaveK(contador)));
    }
    if (claves.empty()) Lanzar(sys::err::kInvalidCall, "2");
  });
  if (fallo) definicion = nullptr;
  return definicion != nullptr;
}

bool clsLotePerceptores::Imagen::booPreparar(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Otros) {
  preparada = false;
  plan.clear();
  imagen.Clear();
  if (!booPlan()) return false;
  bool fallo = false;
  kelt_objects::MAC mac;
  // Of each recipient property in definition order: the keys its value goes to.
  std::vector<std::pair<std::string, std::vector<std::string>>> destinos;
  Paso(kTituloRegistros, fallo, [&] {
    kelt_objects::clsgestorObjetos& g = Objetos();
    if (!g.booObtenerMAC_FIC(p_Declarante, "DECLARANTE", mac)) fallo = true;
    if (!g.booObtenerMAC_FIC(prototipo, "PERCEPTOR", mac)) fallo = true;
    if (!g.booObtenerMAC_FIC(p_Otros, "OTROS", mac)) fallo = true;
  });
  Paso(kTituloRegistros, fallo, [&] {
    for (const char* o : {"DECLARANTE", "PERCEPTOR", "OTROS"}) ConvertirImportes(mac, Objetos(), o);
  });
  Paso(kTituloRegistros, fallo, [&] {
    const kelt_objects::clsgestorObjetos& g = Objetos();
    AgregarDatosDuplicados(mac, g, "DECLARANTE");
    // The recipient's repeated values go where the image holds nothing yet, in the order the
    // shared step adds them; the others stay as they are.
    std::set<std::string> tomadas;
    const std::size_t n = definicion->Propiedades().Count();
    for (std::size_t i = 1; i <= n; ++i) {
      const std::string nombre = definicion->strPropiedad(static_cast<std::int16_t>(i));
      const std::int32_t contador = definicion->lngContador(nombre);
      if (contador == 0) continue;
      std::vector<std::string> claves{kelt_objects::strClaveK(contador)};
      const std::string tag = sys::UCase(sys::Trim(definicion->strTag(nombre)));
      if (!tag.empty() && contador > 0) {
        relva::sys::Collection<std::string> items;
        DescomponerCadena(tag, ",", items, 0, true, false);
        for (const std::string& item : items) {
          if (item.size() < 2 || item[0] != 'C') continue;
          std::string d = kelt_objects::strClaveK(static_cast<std::int64_t>(sys::Val(item.substr(1))));
          if (mac.Exists(d) || !tomadas.insert(sys::UCase(d)).second) continue;
          claves.push_back(std::move(d));
        }
      }
      destinos.emplace_back(nombre, std::move(claves));
    }
    AgregarDatosDuplicados(mac, g, "PERCEPTOR");
    AgregarDatosDuplicados(mac, g, "OTROS");
  });
  if (fallo) return false;
  for (std::size_t i = 1; i <= mac.Count(); ++i) {
    const std::string* k = mac.KeyAt(i);
    if (k && claves.count(sys::UCase(*k))) imagen.Add(kelt_records::clsDato(*mac.Item(i)), *k);
  }
  OrdenarPorContador();
  bool ok = true;
  Paso(kTituloRegistros, fallo, [&] {
    for (auto& [nombre, cs] : destinos) {
      Propiedad p;
      p.nombre = nombre;
      const std::string tag = sys::UCase(sys::Trim(definicion->strTag(nombre)));
      p.importe = definicion->lngContador(nombre) > 0 && tag.find("IMP") != std::string::npos;
      for (const std::string& c : cs)
        if (kelt_records::clsDato* d = imagen.Item(c)) p.destinos.push_back(d);
      // A property the line does not read, neither under its own counter nor under a repeated one.
      if (!p.destinos.empty()) plan.push_back(std::move(p));
    }
  });
  ok = !fallo;
  preparada = ok;
  return ok;
}

// The record's fields are found by their keys; held in the order of their counters ("K_1",
// "K_2", ...), as the record lays them out, each is found where the last one ended.
void clsLotePerceptores::Imagen::OrdenarPorContador() {
  std::vector<std::pair<long long, std::size_t>> ordenados;
  std::vector<std::size_t> otros;
  for (std::size_t i = 1; i <= imagen.Count(); ++i) {
    const std::string* k = imagen.KeyAt(i);
    long long n = -1;
    if (k && k->size() > 2 && ((*k)[0] == 'K' || (*k)[0] == 'k') && (*k)[1] == '_' && k->size() <= 18) {
      n = 0;
      for (std::size_t j = 2; j < k->size() && n >= 0; ++j)
        n = (*k)[j] >= '0' && (*k)[j] <= '9' ? n * 10 + ((*k)[j] - '0') : -1;
    }
    if (n >= 0) ordenados.emplace_back(n, i);
    else otros.push_back(i);
  }
  std::stable_sort(ordenados.begin(), ordenados.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  kelt_records::colDatos nueva;
  for (const auto& [n, i] : ordenados) nueva.Add(std::move(*imagen.Item(i)), *imagen.KeyAt(i));
  for (std::size_t i : otros) nueva.Add(std::move(*imagen.Item(i)), *imagen.KeyAt(i));
  imagen = std::move(nueva);
}

bool clsLotePerceptores::Imagen::booLinea(const ValoresObjeto& p_Perceptor, std::string& p_strLinea) {
  p_strLinea.clear();
  if (!preparada) return false;
  bool fallo = false;
  PasoDeCada(kTituloRegistros, fallo, [&] {
    std::string texto;
    for (const Propiedad& p : plan) {
      texto = definicion->strValorFIC(p.nombre, p_Perceptor);
      if (p.importe) std::erase(texto, '.');
      for (kelt_records::clsDato* d : p.destinos) d->strTexto(texto);
    }
    p_strLinea = Procesador().strMAC_FTO("2", imagen);
    if (p_strLinea.empty()) {
      forms::MsgBox("No se ha podido generar el registro de tipo '2'.", forms::vbInformation, kTituloRegistros);
      fallo = true;
    }
  });
  return !fallo;
}

// ---------------------------------------------------------------- the batch

clsLotePerceptores::clsLotePerceptores() : carga_(std::make_unique<Carga>()), imagen_(std::make_unique<Imagen>()) {}
clsLotePerceptores::~clsLotePerceptores() = default;

bool clsLotePerceptores::booCargar(ValoresObjeto& p_Declarante) { return carga_->booCargar(p_Declarante); }
std::size_t clsLotePerceptores::lngCantidad() const { return carga_->lista.filas; }
std::string_view clsLotePerceptores::strNif(std::size_t n) const { return carga_->TextoDe(n, 1); }
std::string_view clsLotePerceptores::strCodRep(std::size_t n) const { return carga_->TextoDe(n, 2); }
std::string_view clsLotePerceptores::strNumPercepcion(std::size_t n) const { return carga_->TextoDe(n, 3); }

bool clsLotePerceptores::booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                                    const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion) {
  return carga_->booPerceptor(p_Datos, p_Declarante, p_strNif, p_strCodRep, p_lngNumPercepcion);
}

bool clsLotePerceptores::booCargarPerceptor(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante,
                                            const std::string& p_strNif, const std::string& p_strCodRep,
                                            std::int32_t p_lngNumPercepcion) {
  const std::string nif = ClaveNif(p_strNif);
  carga_->Vaciar();
  bool leido = true;
  // An incomplete identity reads nothing and gives the defaults.
  if (!nif.empty() && sys::Trim(p_strCodRep) >= "0" && p_lngNumPercepcion > 0) {
    bool fallo = false;
    std::string declarante;
    Paso(kTituloCarga, fallo, [&] { declarante = Texto("DECLARANTE", "NIF", p_Declarante); });
    leido = !fallo && carga_->booLeerPersona(declarante, nif);
    if (!leido) carga_->Vaciar();
  }
  const bool encontrado = carga_->booPerceptor(p_Datos, p_Declarante, nif, p_strCodRep, p_lngNumPercepcion);
  return leido && encontrado;
}

bool clsLotePerceptores::booCargarPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada) {
  const std::string nif = ClaveNif(p_strNif);
  const bool leido = nif.empty() || carga_->booLeerPersona("", nif);
  if (!leido || nif.empty()) carga_->Vaciar();
  p_booEncontrada = carga_->booPersona(p_Datos, nif);
  return leido;
}

bool clsLotePerceptores::booPrepararRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Otros) {
  return imagen_->booPreparar(p_Declarante, p_Otros);
}

bool clsLotePerceptores::booObtenerRegistro(const ValoresObjeto& p_Perceptor, std::string& p_strRegistro) {
  return imagen_->booLinea(p_Perceptor, p_strRegistro);
}

}  // namespace relva
