// The recipients of one declarant read at once, and their records of type "2" made from one
// image of the declarant and OTROS.
#include <algorithm>
#include <charconv>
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
#include "relva/system/collate.h"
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

// ---------------------------------------------------------------- the declarant's rows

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
  bool booCargar(ValoresObjeto& p_Declarante);
  // One read of the rows; with `indice`, in the order of the recipients' name index, each row
  // with its list name and number, to be put in the list's order here. False when the read
  // failed (after its box), or, for the index order, on a list name or number of a kind this
  // ordering does not know (then `raro`).
  bool booLeer(const std::string& sql, bool indice, const std::string& nif, bool& raro);
  bool booPerceptor(ValoresObjeto& p_Perceptor, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                    const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);
  // The text of a row's column (from 1) as read.
  std::string_view Celda(std::size_t fila, std::size_t columna) const {
    const std::size_t k = fila * (columnasPerceptor + columnasPersona) + columna - 1;
    return std::string_view(textos).substr(limites[k], limites[k + 1] - limites[k]);
  }
  std::string_view TextoDe(std::size_t n, std::size_t posicion) const {
    if (n < 1 || n > filas) return {};
    return Celda(orden[n - 1], posicion);
  }
  // `n` columns of a row from the column `desde` copied into the row handed to a connection,
  // whose texts keep their storage.
  void Copiar(std::size_t fila, std::size_t desde, std::size_t n, kelt_objects::Fila& destino) const {
    while (destino.Count() < n) destino.Add(std::string());
    for (std::size_t i = 0; i < n; ++i) {
      std::string_view t = Celda(fila, desde + i);
      destino.Item(i + 1)->assign(t.data(), t.size());
    }
  }

  bool preparado = false;
  ValoresObjeto prototipo;
  colObjetos conjunto;
  std::size_t columnasPerceptor = 0, columnasPersona = 0;
  std::size_t posicionNif = 0, posicionCodigo = 0, posicionNumero = 0, posicionNifPersona = 0;
  // The statement in the list's order, and the one in the index's order, with the list name and
  // the number after the connections' columns.
  std::string sql, sqlIndice;
  // The declarant's rows, each the recipient connection's columns then the person connection's,
  // one after another in one text (a row's columns stand together, and the rows in the order
  // they are read, so that they are read back in the order they were written); where each ends.
  std::string textos, aparte;
  std::vector<std::uint32_t> limites;
  std::size_t filas = 0;
  // The rows in the list's order (each its place among the rows read).
  std::vector<std::size_t> orden;
  // Of each row read in the index's order: its list name (raw, or none for NULL) and its number.
  std::vector<std::string> nombresLista;
  std::vector<char> nombreNulo;
  std::vector<long long> numeros;
  // A recipient asked for in the list's order is the row after the last one given; any other is
  // found by its key, in the row of each recipient and the first row of each person, which are
  // made the first time one is asked for out of order.
  std::size_t siguiente = 0;
  bool indexado = false;
  void Indexar();
  std::unordered_map<Clave, std::size_t, HashClave> perceptores;
  std::unordered_map<std::string, std::size_t> personas;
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
    const std::string codigo = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "COD_REPRESENTADO");
    const std::string numero = c.strNombreCampoBas(kPerceptor, "PERCEPTOR", "NUM_PERCEPCION");
    posicionNif = Posicion(colPerceptor, "[PERCEPTOR]", nifPerceptor);
    posicionCodigo = Posicion(colPerceptor, "[PERCEPTOR]", codigo);
    posicionNumero = Posicion(colPerceptor, "[PERCEPTOR]", numero);
    posicionNifPersona = Posicion(colPersona, "[PERSONAS]", nifPersona);
    columnasPerceptor = colPerceptor.size();
    columnasPersona = colPersona.size();
    // Every recipient of the declarant with its person, in one read: each row holds the
    // recipient connection's columns, then the person connection's.
    std::string lista;
    for (const auto* cs : {&colPerceptor, &colPersona})
      for (const std::string& x : *cs) lista += (lista.empty() ? "" : ", ") + x;
    // In the order of the recipient list: the stored query LST03 sorts the recipients by the list
    // name the triggers keep, then by their number (unique).
    const std::string desde = " FROM [PERCEPTOR] LEFT JOIN [PERSONAS] ON [PERSONAS].[" + nifPersona +
                              "] = [PERCEPTOR].[" + nifPerceptor + "] WHERE [PERCEPTOR].[" + nifDeclarante + "] = ?";
    sql = "SELECT " + lista + desde + " ORDER BY [PERCEPTOR].[NOMBRE_LISTA], [PERCEPTOR].[" + numero + "]";
    // The same rows as the name index holds them (by list name, NIF, code and number), which the
    // database reads without sorting; the rows of one list name are then put in number order.
    sqlIndice = "SELECT " + lista + ", [PERCEPTOR].[NOMBRE_LISTA], [PERCEPTOR].[" + numero + "]" + desde +
                " ORDER BY [PERCEPTOR].[NOMBRE_LISTA], [PERCEPTOR].[" + nifPerceptor + "], [PERCEPTOR].[" + codigo +
                "], [PERCEPTOR].[" + numero + "]";
    preparado = true;
  });
  return !fallo && preparado;
}

bool clsLotePerceptores::Carga::booCargar(ValoresObjeto& p_Declarante) {
  personas.clear();
  perceptores.clear();
  indexado = false;
  siguiente = 0;
  filas = 0;
  orden.clear();
  if (!booPreparar()) return false;
  bool fallo = false, leido = false;
  Paso(kTituloCarga, fallo, [&] {
    const std::string nif = Texto("DECLARANTE", "NIF", p_Declarante);
    bool raro = false;
    if (!booLeer(sqlIndice, true, nif, raro)) {
      filas = 0;
      orden.clear();
      if (!raro || !booLeer(sql, false, nif, raro)) return;
    }
    leido = true;
  });
  if (!leido) {
    filas = 0;
    orden.clear();
  }
  return !fallo && leido;
}

void clsLotePerceptores::Carga::Indexar() {
  if (indexado) return;
  indexado = true;
  // Each recipient's and person's row, the first in the list's order.
  for (std::size_t fila : orden) {
    Clave k{ClaveNif(Celda(fila, posicionNif)), Entero(Celda(fila, posicionCodigo)),
            Entero(Celda(fila, posicionNumero))};
    std::string nifPersona = ClaveNif(Celda(fila, columnasPerceptor + posicionNifPersona));
    if (!nifPersona.empty()) personas.emplace(std::move(nifPersona), fila);
    perceptores.emplace(std::move(k), fila);
  }
}

bool clsLotePerceptores::Carga::booLeer(const std::string& consulta, bool indice, const std::string& nif, bool& raro) {
  // Read as the storage reads a statement's rows (each value's text, trimmed), straight from the
  // write database.
  db::Database& bd = Escritura().Dtb();
  db::Cursor cur;
  if (!bd.openCursor(consulta, cur, {db::Value(nif)})) {
    forms::MsgBox(bd.lastError().description, forms::vbInformation, "Consulta SQL");
    return false;
  }
  const std::size_t total = columnasPerceptor + columnasPersona;
  if (cur.fieldCount() != total + (indice ? 2 : 0)) Lanzar(sys::err::kInvalidCall, consulta);
  textos.clear();
  if (limites.empty()) limites.push_back(0);
  for (; !cur.eof(); cur.moveNext()) {
    const std::size_t base = filas * total;
    if (limites.size() < base + total + 1) limites.resize(base + total + 1);
    for (std::size_t i = 0; i < total; ++i) {
      TextoCampo(cur.field(i), textos, aparte);
      if (textos.size() > UINT32_MAX) Lanzar(sys::err::kOverflow);
      limites[base + i + 1] = static_cast<std::uint32_t>(textos.size());
    }
    if (indice) {
      const db::Value& nombre = cur.field(total);
      const db::Value& numero = cur.field(total + 1);
      // The list's order compares names as the database does (texts by the Spanish collation,
      // NULL first) and numbers as whole numbers; anything else is left to the database's sort.
      using T = db::Value::Type;
      if ((nombre.type() != T::Null && nombre.type() != T::Text) || numero.type() != T::Integer) {
        raro = true;
        return false;
      }
      if (nombresLista.size() <= filas) {
        nombresLista.resize(filas + 1);
        nombreNulo.resize(filas + 1);
        numeros.resize(filas + 1);
      }
      nombreNulo[filas] = nombre.type() == T::Null;
      nombresLista[filas].assign(nombre.type() == T::Null ? std::string_view() : nombre.bytes());
      numeros[filas] = numero.integer();
    }
    orden.push_back(filas);
    ++filas;
  }
  if (cur.errorNumber() != 0) {
    forms::MsgBox(cur.errorText(), forms::vbInformation, "booRecuperarDatos");
    return false;
  }
  if (indice) {
    // The rows of one list name stand together; within it, in number order.
    auto mismo = [&](std::size_t a, std::size_t b) {
      if (nombreNulo[a] || nombreNulo[b]) return nombreNulo[a] && nombreNulo[b];
      return nombresLista[a] == nombresLista[b] || sys::CompareSpanish(nombresLista[a], nombresLista[b]) == 0;
    };
    for (std::size_t i = 0; i < filas;) {
      std::size_t j = i + 1;
      while (j < filas && mismo(orden[i], orden[j])) ++j;
      if (j - i > 1)
        std::sort(orden.begin() + static_cast<std::ptrdiff_t>(i), orden.begin() + static_cast<std::ptrdiff_t>(j),
                  [&](std::size_t a, std::size_t b) { return numeros[a] < numeros[b]; });
      i = j;
    }
  }
  return true;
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
    // The row of the recipient and the row of its person (each the first of its key in the list's
    // order), or none. The next row in the list's order is its own when its key is the one asked
    // for and its number is whole, so that no other row has that key; its person's columns are
    // those of every row of that person.
    constexpr std::size_t kNinguna = static_cast<std::size_t>(-1);
    std::size_t filaPersonaDe = kNinguna, filaPerceptorDe = kNinguna;
    const long long codigoPedido = Entero(codigo);
    bool directa = false;
    if (siguiente < filas) {
      const std::size_t fila = orden[siguiente];
      const std::string_view numero = Celda(fila, posicionNumero);
      directa = !numero.empty() && numero.size() <= 9 &&
                numero.find_first_not_of("0123456789") == std::string_view::npos &&
                Entero(numero) == p_lngNumPercepcion && Entero(Celda(fila, posicionCodigo)) == codigoPedido &&
                ClaveNif(Celda(fila, posicionNif)) == nif;
      if (directa) {
        ++siguiente;
        if (!ClaveNif(Celda(fila, columnasPerceptor + posicionNifPersona)).empty()) filaPersonaDe = filaPerceptorDe = fila;
      }
    }
    if (!directa) {
      Indexar();
      auto persona = personas.find(nif);
      if (persona != personas.end()) {
        filaPersonaDe = persona->second;
        auto fila = perceptores.find(Clave{nif, codigoPedido, p_lngNumPercepcion});
        if (fila != perceptores.end()) filaPerceptorDe = fila->second;
      }
    }
    // A recipient whose person is missing reads as not found, as the controller answers. The
    // identity goes into the record first; where the recipient's row is there, its connection
    // writes the same three properties again, last, so their values are its own.
    if (filaPerceptorDe == kNinguna) {
      Asignar("PERCEPTOR", "NIFPERC", Variant(nif), p_Perceptor);
      Asignar("PERCEPTOR", "COD_REPRESENTADO", Variant(codigo), p_Perceptor);
      Asignar("PERCEPTOR", "NUM_PERCEPCION", Variant(p_lngNumPercepcion), p_Perceptor);
    }
    if (filaPersonaDe == kNinguna) return;
    // The object set of the connections, kept from one recipient to the next.
    Prestamo perceptor(conjunto, p_Perceptor, "PERCEPTOR");
    Prestamo declarante(conjunto, p_Declarante, "DECLARANTE");
    kelt_sql::clsGestorConexSQL& c = Conexiones();
    Copiar(filaPersonaDe, columnasPerceptor + 1, columnasPersona, filaPersona);
    c.booBAS_MEM(kPersona, filaPersona, conjunto, Objetos());
    if (filaPerceptorDe == kNinguna) return;
    Copiar(filaPerceptorDe, 1, columnasPerceptor, filaPerceptor);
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
std::size_t clsLotePerceptores::lngCantidad() const { return carga_->filas; }
std::string_view clsLotePerceptores::strNif(std::size_t n) const { return carga_->TextoDe(n, carga_->posicionNif); }
std::string_view clsLotePerceptores::strCodRep(std::size_t n) const {
  return carga_->TextoDe(n, carga_->posicionCodigo);
}
std::string_view clsLotePerceptores::strNumPercepcion(std::size_t n) const {
  return carga_->TextoDe(n, carga_->posicionNumero);
}

bool clsLotePerceptores::booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                                    const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion) {
  return carga_->booPerceptor(p_Datos, p_Declarante, p_strNif, p_strCodRep, p_lngNumPercepcion);
}

bool clsLotePerceptores::booPrepararRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Otros) {
  return imagen_->booPreparar(p_Declarante, p_Otros);
}

bool clsLotePerceptores::booObtenerRegistro(const ValoresObjeto& p_Perceptor, std::string& p_strRegistro) {
  return imagen_->booLinea(p_Perceptor, p_strRegistro);
}

}  // namespace relva
