#include "kelt_sql/gestor_conex_sql.h"

#include <algorithm>
#include <memory>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "kelt_conv/conversion.h"
#include "relva/database/sqltext.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_sql {

namespace sys = relva::sys;
namespace db = relva::db;
using kelt_conv::Caja;
using kelt_objects::ParametroSQL;
using kelt_objects::ValoresObjeto;
using relva::sys::Currency;

namespace {

std::string Norm(std::string_view s) { return sys::UCase(sys::Trim(s)); }
// Norm leaves the name as it stands: ASCII without small letters or outer blanks.
bool Normal(std::string_view s) {
  if (s.empty() || s.front() == ' ' || s.back() == ' ') return s.empty();
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) return false;
  return true;
}
std::string Descripcion(int n, std::string_view detalle = {}) { return sys::ErrorDescription(n, detalle); }

// A failure inside a generator: its description, shown under the caller's title.
struct Fallo {
  std::string descripcion;
};

// The join of the generated lists: both parts trimmed, the separator only between parts.
void strAgregarElemento(std::string& lista, std::string_view elemento, std::string_view separador) {
  std::string l = sys::Trim(lista), e = sys::Trim(elemento);
  if (e.empty()) {
    lista = l;
    return;
  }
  lista = l.empty() ? e : l + std::string(separador) + e;
}

// The same join for elements that carry no outer blanks (names, literals, "?"): no copies.
void Unir(std::string& lista, const std::string& elemento, std::string_view separador) {
  if (elemento.empty()) return;
  if (!lista.empty()) lista += separador;
  lista += elemento;
}

// The literal of one bound value, in both forms.
struct Literal {
  bool nulo = true;
  std::string texto = "NULL";
  ParametroSQL parametro;
};

}  // namespace

struct clsConexionCampo {
  std::string strNombre, strObjeto, strPropiedad, strTipo;
  bool booClave = false;
  db::LiteralKind clase = db::LiteralKind::Text;  // from strTipo
  std::size_t idObjeto = 0;  // the number of strObjeto among the objects of its table
  std::string nombreSQL;  // "[" + name + "]"
  const std::string& strNombreSQL() const { return nombreSQL; }
  // The property's length, read once from the dictionary it was last asked with (the
  // definitions do not change after their load).
  mutable const clsgestorObjetos* gestorNum_ = nullptr;
  mutable std::int32_t num_ = 0;
  // Where the property stood in the last record: records made alike keep it in the same slot,
  // and a look there spares the keyed search (the key there must be the property's).
  mutable std::size_t hueco_ = static_cast<std::size_t>(-1);

  const Variant* Buscar(const ValoresObjeto& registro) const { return registro.ItemHint(strPropiedad, hueco_); }
  // The same for the writes of rows into records: a property two connections write in each
  // record keeps a place for each.
  mutable std::size_t huecoEscritura_ = 0;

  // The memory type ('C', 'L', 'B', 'S') and length of the bound property, as the dictionary
  // answers them, kept while the dictionary stays the same; 0 when asking could show a box.
  mutable const clsgestorObjetos* gestorMem_ = nullptr;
  mutable std::uint64_t generacionMem_ = 0;
  mutable char tipoMem_ = 0;
  mutable std::int32_t longitudMem_ = 0;
  char TipoMemoria(const clsgestorObjetos& g) const {
    if (gestorMem_ == &g && generacionMem_ == g.lngGeneracion()) return tipoMem_;
    tipoMem_ = 0;
    const std::string* tipo = nullptr;
    const kelt_objects::clsDefinicionObjeto* d = g.Definicion(strObjeto);
    if (d && d->booTipoYLongitud(strPropiedad, tipo, longitudMem_)) {
      if (*tipo == "CUR" || *tipo == "LNG" || *tipo == "BOO" || *tipo == "STR") tipoMem_ = (*tipo)[0];
    }
    gestorMem_ = &g;
    generacionMem_ = g.lngGeneracion();
    return tipoMem_;
  }

  // The bound value as its parameter: its database text (strMEM_BAS, a date in the database
  // form) with the column's kind, or Nulo when the text is empty. A value missing from the set
  // throws Fallo.
  // True when the text is one this binding wrote as a number (from an integer or an amount)
  // for a column that is no date, which then needs no check of its literal.
  bool Parametro(const clsgestorObjetos& gestor, const ValoresObjeto* registro, ParametroSQL& p) const {
    const Variant* valor = registro ? Buscar(*registro) : nullptr;
    if (!valor) {
      Caja(Descripcion(sys::err::kInvalidCall), "strValorBAS");
      throw Fallo{"No hay valor de la propiedad '" + strPropiedad + "' del objeto '" + strObjeto + "' para el campo '" +
                  strNombre + "'."};
    }
    if (gestorNum_ != &gestor) {
      num_ = gestor.lngNumero(strObjeto, strPropiedad);
      gestorNum_ = &gestor;
    }
    bool numero = false;
    if (const auto* s = valor->Get<std::string>()) {
      // strSTR_PAN with no format: trimmed, and cut to the length when longer (in characters:
      // a text of plain ASCII is cut here, any other by the conversion).
      const char* b = s->data();
      const char* e = b + s->size();
      while (b != e && *b == ' ') ++b;
      while (e != b && e[-1] == ' ') --e;
      if (b == e) return false;
      if (num_ > 0 && e - b > num_) {
        bool ascii = true;
        for (const char* q = b; q != e; ++q) ascii &= static_cast<unsigned char>(*q) < 0x80;
        if (ascii) {
          e = b + num_;
          while (e[-1] == ' ') --e;  // the first character is no blank
          p.valor.assign(b, e);
        } else {
          p.valor = kelt_conv::strMEM_BAS(*valor, num_);
          if (p.valor.empty()) return false;
        }
      } else {
        p.valor.assign(b, e);
      }
    } else if (const auto* l = valor->Get<std::int32_t>()) {
      if (*l == 0) return false;
      char buf[16];
      p.valor.assign(buf, std::to_chars(buf, buf + sizeof buf, *l).ptr);
      numero = true;
    } else if (const auto* c = valor->Get<Currency>()) {
      char buf[kelt_conv::kLargoCUR_BAS];
      std::size_t n = kelt_conv::EscribirCUR_BAS(*c, num_, buf);
      if (n == 0) return false;
      p.valor.assign(buf, n);
      numero = true;
    } else {
      p.valor = kelt_conv::strMEM_BAS(*valor, num_);  // booleans; any other type shows its box
      if (p.valor.empty()) return false;
    }
    if (clase == db::LiteralKind::Date) {
      // A text that is no date would be lost as NULL: it is refused with its literal.
      std::string fecha = kelt_conv::strFEC_BAS(p.valor);
      if (!fecha.empty()) p.valor = std::move(fecha);
      numero = false;
    }
    p.tipo = clase == db::LiteralKind::Number ? ParametroSQL::Numero : ParametroSQL::Texto;
    return numero;
  }
  [[noreturn]] void Rechazar(std::string_view texto) const {
    throw Fallo{"El valor '" + std::string(texto) + "' de la propiedad '" + strPropiedad + "' del objeto '" +
                strObjeto + "' no es válido para el campo '" + strNombre + "' de tipo '" + strTipo + "'."};
  }
  // The parameter's literal appended to sql ("NULL" for Nulo); a text not of the column's kind
  // throws Fallo.
  void EscribirLiteral(const ParametroSQL& p, std::string& sql) const {
    if (p.tipo == ParametroSQL::Nulo) sql.append("NULL", 4);
    else if (!db::AppendSqlLiteral(sql, p.valor, clase)) Rechazar(p.valor);
  }
  // The same check without writing, for a text written later from the parameter.
  void ExigirLiteral(const ParametroSQL& p) const {
    if (p.tipo != ParametroSQL::Nulo && !db::SqlLiteralFits(p.valor, clase)) Rechazar(p.valor);
  }

  // The literal of the bound value; a failure (value missing from the set, a value that is no
  // number for a numeric column) throws Fallo after nothing was written.
  Literal strValorBAS(const colObjetos& set, const clsgestorObjetos& gestor) const {
    return strValorBAS(gestor, set.Item(strObjeto));
  }
  // The same with the object's record already looked up (null when the set has none).
  Literal strValorBAS(const clsgestorObjetos& gestor, const ValoresObjeto* registro) const {
    Literal l;
    Parametro(gestor, registro, l.parametro);
    if (l.parametro.tipo == ParametroSQL::Nulo) return l;
    l.texto.clear();
    EscribirLiteral(l.parametro, l.texto);
    l.nulo = false;
    return l;
  }
};

struct clsConexionTabla {
  std::string strNombre, strConexion;
  Collection<clsConexionCampo> campos;
  std::string strNombreSQL() const { return "[" + strNombre + "]"; }

  // A key binding whose value is NULL would store a row without its key, or change or delete
  // nothing while the caller thinks it did; a SELECT keeps it and finds no row.
  void ExigirClave(const clsConexionCampo& c, bool nulo) const {
    if (nulo)
      throw Fallo{"El campo clave '" + c.strNombre + "' de la tabla '" + strNombre +
                  "' no tiene valor (propiedad '" + c.strPropiedad + "' del objeto '" + c.strObjeto + "')."};
  }

  // The column list and the INSERT with "?" for each value: the same for every record.
  mutable std::string columnas_, insertParametrizada_;
  const std::string& Columnas() const {
    if (columnas_.empty())
      for (const clsConexionCampo& c : campos) Unir(columnas_, c.strNombreSQL(), ", ");
    return columnas_;
  }

  // The record of the object a field is bound to; the fields of a table mostly share one.
  // The record of the object a field is bound to, looked up once per object (the fields of a
  // table mostly share one); objects are told apart by their number among the table's.
  struct Registros {
    const colObjetos& set;
    static constexpr std::size_t kPocos = 8;
    const ValoresObjeto* registros[kPocos] = {};
    bool buscados[kPocos] = {};
    const ValoresObjeto* De(const clsConexionCampo& c) {
      if (c.idObjeto >= kPocos) return set.Item(c.strObjeto);
      if (!buscados[c.idObjeto]) {
        registros[c.idObjeto] = set.Item(c.strObjeto);
        buscados[c.idObjeto] = true;
      }
      return registros[c.idObjeto];
    }
  };

  // The shown INSERT, written from its parameters when it is read: the header, each value's
  // literal (the escaping function's) and ")".
  class PlantillaInsert : public kelt_objects::PlantillaSQL {
   public:
    PlantillaInsert(std::string cabecera, std::vector<db::LiteralKind> clases)
        : cabecera_(std::move(cabecera)), clases_(std::move(clases)) {}
    void Escribir(const std::vector<ParametroSQL>& parametros, std::string& texto) const override {
      texto.reserve(texto.size() + cabecera_.size() + 16 * clases_.size() + 1);
      texto.append(cabecera_);
      for (std::size_t i = 0; i < clases_.size(); ++i) {
        if (i) texto.append(", ", 2);
        const ParametroSQL* p = i < parametros.size() ? &parametros[i] : nullptr;
        if (p && p->tipo == ParametroSQL::Nulo) texto.append("NULL", 4);
        else if (!p || !db::AppendSqlLiteral(texto, p->valor, clases_[i])) texto.push_back('?');  // changed by hand
      }
      texto.push_back(')');
    }

   private:
    std::string cabecera_;
    std::vector<db::LiteralKind> clases_;
  };
  mutable std::shared_ptr<const PlantillaInsert> plantillaInsert_;

  SentenciaSQL Insert(const colObjetos& set, const clsgestorObjetos& g) const {
    SentenciaSQL s;
    s.clase = SentenciaSQL::Insert;
    s.parametros.reserve(campos.Count());
    Registros r{set};
    for (const clsConexionCampo& c : campos) {
      ParametroSQL& p = s.parametros.emplace_back();
      const bool numero = c.Parametro(g, r.De(c), p);
      if (c.booClave) ExigirClave(c, p.tipo == ParametroSQL::Nulo);
      if (!numero) c.ExigirLiteral(p);
    }
    if (!plantillaInsert_) {
      std::vector<db::LiteralKind> clases;
      std::string pvalores;
      for (const clsConexionCampo& c : campos) {
        clases.push_back(c.clase);
        pvalores += pvalores.empty() ? "?" : ", ?";
      }
      const std::string cabecera = "INSERT INTO " + strNombreSQL() + " (" + Columnas() + ") VALUES (";
      insertParametrizada_ = cabecera + pvalores + ")";
      plantillaInsert_ = std::make_shared<const PlantillaInsert>(cabecera, std::move(clases));
    }
    s.strParametrizada = insertParametrizada_;
    s.TextoDiferido(plantillaInsert_);
    return s;
  }

  // The shown UPDATE, written from its parameters when it is read: each assignment's and each
  // key's literal after its own text ("UPDATE [T] SET [a]=", ", [b]=", " WHERE [k]=", ...).
  class PlantillaUpdate : public kelt_objects::PlantillaSQL {
   public:
    struct Parte {
      std::string texto;
      db::LiteralKind clase;
    };
    explicit PlantillaUpdate(std::vector<Parte> partes, std::string cierre)
        : partes_(std::move(partes)), cierre_(std::move(cierre)) {}
    void Escribir(const std::vector<ParametroSQL>& parametros, std::string& texto) const override {
      for (std::size_t i = 0; i < partes_.size(); ++i) {
        texto.append(partes_[i].texto);
        const ParametroSQL* p = i < parametros.size() ? &parametros[i] : nullptr;
        if (p && p->tipo == ParametroSQL::Nulo) texto.append("NULL", 4);
        else if (!p || !db::AppendSqlLiteral(texto, p->valor, partes_[i].clase)) texto.push_back('?');  // changed by hand
      }
      texto.append(cierre_);
    }

   private:
    std::vector<Parte> partes_;
    std::string cierre_;  // what follows the last literal: nothing, or " WHERE " without keys
  };
  mutable std::shared_ptr<const PlantillaUpdate> plantillaUpdate_;
  mutable std::string updateParametrizada_;

  // The UPDATE of every field, its values as parameters (assignments, then keys), its shown
  // text written when it is read; the same checks and failures as the literals would have.
  SentenciaSQL Update(const colObjetos& set, const clsgestorObjetos& g) const {
    SentenciaSQL s;
    s.clase = SentenciaSQL::Update;
    std::vector<ParametroSQL> parClave;
    s.parametros.reserve(campos.Count());
    Registros r{set};
    for (const clsConexionCampo& c : campos) {
      ParametroSQL p;
      const bool numero = c.Parametro(g, r.De(c), p);
      if (p.tipo != ParametroSQL::Nulo && !numero) c.ExigirLiteral(p);
      if (c.booClave) {
        ExigirClave(c, p.tipo == ParametroSQL::Nulo);
        parClave.push_back(std::move(p));
      } else {
        s.parametros.push_back(std::move(p));
      }
    }
    s.parametros.insert(s.parametros.end(), std::make_move_iterator(parClave.begin()),
                        std::make_move_iterator(parClave.end()));
    if (!plantillaUpdate_) {
      std::vector<PlantillaUpdate::Parte> partes;
      std::string asignaciones, pasignaciones, pclaves, previo = "UPDATE " + strNombreSQL() + " SET ";
      bool primera = true;
      for (const clsConexionCampo& c : campos) {
        if (c.booClave) continue;
        partes.push_back({previo + (primera ? "" : ", ") + c.strNombreSQL() + "=", c.clase});
        previo.clear();
        primera = false;
        Unir(pasignaciones, c.strNombreSQL() + "=?", ", ");
      }
      previo += " WHERE ";
      primera = true;
      for (const clsConexionCampo& c : campos) {
        if (!c.booClave) continue;
        partes.push_back({previo + (primera ? "" : " AND ") + c.strNombreSQL() + "=", c.clase});
        previo.clear();
        primera = false;
        Unir(pclaves, c.strNombreSQL() + "=?", " AND ");
      }
      updateParametrizada_ = "UPDATE " + strNombreSQL() + " SET " + pasignaciones + " WHERE " + pclaves;
      plantillaUpdate_ = std::make_shared<const PlantillaUpdate>(std::move(partes), std::move(previo));
    }
    s.strParametrizada = updateParametrizada_;
    s.TextoDiferido(plantillaUpdate_);
    return s;
  }

  SentenciaSQL Generar(int tipo, const colObjetos& set, const clsgestorObjetos& g) const {
    if (tipo == 1) return Insert(set, g);
    if (tipo == 2) return Update(set, g);
    SentenciaSQL s;
    std::string asignaciones, pasignaciones, claves, pclaves;
    std::vector<ParametroSQL> parSet, parClave;
    Registros r{set};
    for (const clsConexionCampo& c : campos) {
      bool calcular = tipo == 2 || c.booClave;
      if (!calcular) continue;
      Literal l = c.strValorBAS(g, r.De(c));
      if (c.booClave && tipo != 4) ExigirClave(c, l.nulo);
      if (c.booClave) {
        Unir(claves, c.strNombreSQL() + "=" + l.texto, " AND ");
        Unir(pclaves, c.strNombreSQL() + "=?", " AND ");
        parClave.push_back(std::move(l.parametro));
      } else {
        Unir(asignaciones, c.strNombreSQL() + "=" + l.texto, ", ");
        Unir(pasignaciones, c.strNombreSQL() + "=?", ", ");
        parSet.push_back(std::move(l.parametro));
      }
    }
    std::string t = strNombreSQL();
    switch (tipo) {
      case 2:
        s.clase = SentenciaSQL::Update;
        s.strSQL = "UPDATE " + t + " SET " + asignaciones + " WHERE " + claves;
        s.strParametrizada = "UPDATE " + t + " SET " + pasignaciones + " WHERE " + pclaves;
        s.parametros = std::move(parSet);
        s.parametros.insert(s.parametros.end(), parClave.begin(), parClave.end());
        break;
      case 3:
        s.clase = SentenciaSQL::Delete;
        s.strSQL = "DELETE FROM " + t + " WHERE " + claves;
        s.strParametrizada = "DELETE FROM " + t + " WHERE " + pclaves;
        s.parametros = std::move(parClave);
        break;
      default:
        s.clase = SentenciaSQL::Select;
        s.strSQL = "SELECT " + Columnas() + " FROM " + t + " WHERE " + claves;
        s.strParametrizada = "SELECT " + Columnas() + " FROM " + t + " WHERE " + pclaves;
        s.parametros = std::move(parClave);
        break;
    }
    return s;
  }
};

struct clsConexion {
  std::string strNombre;
  Collection<clsConexionTabla> tablas;
};

struct clsGestorConexSQL::Datos {
  ListaTextos colTablasExternas, campos, tablas, orden;
  Filas opciones;
  Collection<clsConexion> conexiones;
};

clsGestorConexSQL::clsGestorConexSQL() : d_(std::make_unique<Datos>()) {
  for (const char* c : {"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"}) d_->campos.Add(c);
  d_->tablas.Add("INTERFACES_BAS");
  for (const char* c : {"CONEXION", "TABLA", "CAMPO"}) d_->orden.Add(c);
}
clsGestorConexSQL::~clsGestorConexSQL() = default;

ListaTextos& clsGestorConexSQL::colTablasExternas() { return d_->colTablasExternas; }
void clsGestorConexSQL::colTablasExternas(ListaTextos p) { d_->colTablasExternas = std::move(p); }
ListaTextos& clsGestorConexSQL::CARGA_Conexiones_Campos() { return d_->campos; }
void clsGestorConexSQL::CARGA_Conexiones_Campos(ListaTextos p) { d_->campos = std::move(p); }
ListaTextos& clsGestorConexSQL::CARGA_Conexiones_Tablas() { return d_->tablas; }
void clsGestorConexSQL::CARGA_Conexiones_Tablas(ListaTextos p) { d_->tablas = std::move(p); }
ListaTextos& clsGestorConexSQL::CARGA_Conexiones_Campos_Orden() { return d_->orden; }
void clsGestorConexSQL::CARGA_Conexiones_Campos_Orden(ListaTextos p) { d_->orden = std::move(p); }
Filas& clsGestorConexSQL::CARGA_Conexiones_Opciones() { return d_->opciones; }
void clsGestorConexSQL::CARGA_Conexiones_Opciones(Filas p) { d_->opciones = std::move(p); }

// ---- loading

namespace {

std::string Texto(const Fila& f, int i) {
  const std::string* t = f.Item(i);
  return t ? Norm(*t) : std::string();
}

bool CargarCampo(clsConexionCampo& c, const std::string& conexion, const std::string& tabla, const Fila& fila) {
  if (fila.Count() < 7) {
    Caja(Descripcion(sys::err::kSubscript), "Cargar Propiedades");
    return false;
  }
  c.strNombre = Texto(fila, 3);
  c.booClave = Texto(fila, 4) == "S";
  c.strObjeto = Texto(fila, 5);
  c.strPropiedad = Texto(fila, 6);
  c.strTipo = Texto(fila, 7);
  c.clase = c.strTipo == "NUM" ? db::LiteralKind::Number
            : c.strTipo == "FEC" ? db::LiteralKind::Date
                                 : db::LiteralKind::Text;
  if (c.strTipo != "TXT" && c.strTipo != "NUM" && c.strTipo != "FEC") {
    Caja("Tipo de campo de conexión incorrecto: " + conexion + "," + tabla + "," + c.strNombre + " de tipo '" +
             c.strTipo + "'",
         "Carga de Campo");
    return false;
  }
  c.nombreSQL = "[" + c.strNombre + "]";
  if (!db::SqlName(c.strNombre) || !db::SqlName(tabla)) {
    Caja(Descripcion(sys::err::kInvalidCall, c.strNombre), "Cargar Propiedades");
    return false;
  }
  return true;
}

}  // namespace

bool clsGestorConexSQL::booCargarConexiones(kelt_objects::IAlmacenamiento& p_InterfazAlmacenamiento) {
  d_->conexiones.Clear();
  Filas filas;
  if (!p_InterfazAlmacenamiento.booRecuperarDatos(d_->campos, d_->tablas, d_->opciones, d_->orden, filas)) return false;
  // The rows come sorted by connection, table and column: each change of name starts a group.
  // A connection is built apart and listed only once all its rows loaded.
  std::optional<clsConexion> conexion;
  clsConexionTabla* tabla = nullptr;
  auto listar = [&]() {
    if (!conexion) return true;
    std::string nombre = conexion->strNombre;
    if (!d_->conexiones.Add(std::move(*conexion), nombre)) {
      Caja(Descripcion(sys::err::kDuplicateCollectionKey), "Cargar Conexiones");
      return false;
    }
    conexion.reset();
    return true;
  };
  for (const Fila& fila : filas) {
    std::string nc = Texto(fila, 1), nt = Texto(fila, 2);
    if (!conexion || conexion->strNombre != nc) {
      if (!listar()) return false;
      conexion.emplace();
      conexion->strNombre = nc;
      tabla = nullptr;
    }
    if (!tabla || tabla->strNombre != nt) {
      clsConexionTabla t;
      t.strNombre = nt;
      t.strConexion = nc;
      if (!conexion->tablas.Add(std::move(t), nt)) {
        Caja(Descripcion(sys::err::kDuplicateCollectionKey), "Carga de Conexion");
        return false;
      }
      tabla = conexion->tablas.Item(nt);
    }
    clsConexionCampo c;
    if (!CargarCampo(c, nc, nt, fila)) return false;
    // The object's number: an earlier field's of the same object, else the next one.
    std::size_t distintos = 0;
    bool visto = false;
    for (const clsConexionCampo& o : tabla->campos) {
      if (o.strObjeto == c.strObjeto) {
        c.idObjeto = o.idObjeto;
        visto = true;
        break;
      }
      distintos = std::max(distintos, o.idObjeto + 1);
    }
    if (!visto) c.idObjeto = distintos;
    std::string clave = c.strNombre;
    if (!tabla->campos.Add(std::move(c), clave)) {
      Caja(Descripcion(sys::err::kDuplicateCollectionKey), "Cargar Tabla");
      return false;
    }
  }
  return listar();
}

// ---- generated statements

bool clsGestorConexSQL::Generar(const std::string& p_strConexion, const colObjetos& p_Datos,
                                const clsgestorObjetos& g, ListaSentencias& p_SQL, int tipo) {
  const clsConexion* c = d_->conexiones.Item(p_strConexion);
  if (!c) {
    Caja(Descripcion(sys::err::kInvalidCall), "Generar SQL");
    return false;
  }
  static const char* const titulos[] = {"", "Generar Insert", "Generar Update", "Generar Delete", "Generar Select"};
  for (const clsConexionTabla& t : c->tablas) {
    try {
      p_SQL.Add(t.Generar(tipo, p_Datos, g));
    } catch (const Fallo& f) {
      Caja(f.descripcion, titulos[tipo]);
      return false;
    }
  }
  return true;
}

bool clsGestorConexSQL::booGenerarINSERT(const std::string& n, const colObjetos& s, const clsgestorObjetos& g,
                                         ListaSentencias& l) {
  return Generar(n, s, g, l, 1);
}
bool clsGestorConexSQL::booGenerarUPDATE(const std::string& n, const colObjetos& s, const clsgestorObjetos& g,
                                         ListaSentencias& l) {
  return Generar(n, s, g, l, 2);
}
bool clsGestorConexSQL::booGenerarDELETE(const std::string& n, const colObjetos& s, const clsgestorObjetos& g,
                                         ListaSentencias& l) {
  return Generar(n, s, g, l, 3);
}
bool clsGestorConexSQL::booGenerarSELECT(const std::string& n, const colObjetos& s, const clsgestorObjetos& g,
                                         ListaSentencias& l) {
  return Generar(n, s, g, l, 4);
}

namespace {

std::string TextoDe(const Condicion& c, const char* clave) {
  const Variant* v = c.Item(clave);
  const std::string* s = v ? v->Get<std::string>() : nullptr;
  return s ? *s : std::string();
}

bool OperadorValido(const std::string& op) {
  std::string o = Norm(op);
  return o == "=" || o == "<>" || o == "<" || o == ">" || o == "<=" || o == ">=" || o == "LIKE";
}

}  // namespace

bool clsGestorConexSQL::Consulta(const std::string& p_strConexion, const colObjetos& p_Valores,
                                 const Filas& p_CamposOrden, const ListaCondiciones& p_CamposWhere,
                                 const clsgestorObjetos& g, SentenciaSQL& p_strSQL) {
  const clsConexion* c = d_->conexiones.Item(p_strConexion);
  if (!c) {
    Caja(Descripcion(sys::err::kInvalidCall), "Generar CONSULTA");
    return false;
  }
  if (c->tablas.Count() != 1) {
    Caja("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.", "Desarrollo");
    return false;
  }
  p_strSQL = SentenciaSQL();
  const clsConexionTabla& t = *c->tablas.Item(1);
  try {
    std::string columnas;
    for (const clsConexionCampo& b : t.campos) strAgregarElemento(columnas, b.strNombreSQL(), ", ");
    std::string where, pwhere;
    SentenciaSQL s;
    s.clase = SentenciaSQL::Select;
    for (const Condicion& cond : p_CamposWhere) {
      std::string campo = TextoDe(cond, "CAMPO"), op = TextoDe(cond, "OPERADOR");
      const clsConexionCampo* b = t.campos.Item(campo);
      if (!b) throw Fallo{Descripcion(sys::err::kInvalidCall, campo)};
      if (!OperadorValido(op)) throw Fallo{"Operador de comparación no admitido: '" + op + "'"};
      Literal l = b->strValorBAS(p_Valores, g);
      if (l.nulo) continue;
      strAgregarElemento(where, campo + " " + op + " " + l.texto, " AND ");
      strAgregarElemento(pwhere, campo + " " + op + " ?", " AND ");
      s.parametros.push_back(l.parametro);
    }
    std::string orden;
    for (const Fila& e : p_CamposOrden) {
      const std::string* campo = e.Item("CAMPO");
      const std::string* tipo = e.Item("TIPO_ORDEN");
      std::string nc = campo ? *campo : std::string(), to = tipo ? *tipo : std::string();
      std::string nto = Norm(to);
      if (!t.campos.Item(nc)) throw Fallo{Descripcion(sys::err::kInvalidCall, nc)};
      if (!nto.empty() && nto != "ASC" && nto != "DESC") throw Fallo{"Orden no admitido: '" + to + "'"};
      strAgregarElemento(orden, nc, ", ");
      orden += " " + to;
    }
    orden = sys::Trim(orden);
    std::string cola = (where.empty() ? "" : " WHERE " + where) + (orden.empty() ? "" : " ORDER BY " + orden);
    std::string pcola = (pwhere.empty() ? "" : " WHERE " + pwhere) + (orden.empty() ? "" : " ORDER BY " + orden);
    s.strSQL = sys::Trim("SELECT DISTINCT " + columnas + " FROM " + t.strNombreSQL() + cola);
    s.strParametrizada = sys::Trim("SELECT DISTINCT " + columnas + " FROM " + t.strNombreSQL() + pcola);
    p_strSQL = std::move(s);
    return true;
  } catch (const Fallo& f) {
    Caja(f.descripcion, "Generar CONSULTA");
    return false;
  }
}

bool clsGestorConexSQL::booGenerarCONSULTA(const std::string& n, const colObjetos& v, const Filas& orden,
                                           const ListaCondiciones& w, const clsgestorObjetos& g, SentenciaSQL& s) {
  return Consulta(n, v, orden, w, g, s);
}

bool clsGestorConexSQL::booGenerarCONSULTA(const std::string& n, const colObjetos& v, const ListaTextos& orden,
                                           const ListaCondiciones& w, const clsgestorObjetos& g, SentenciaSQL& s) {
  Filas entradas;
  for (const std::string& nombre : orden) {
    Fila e;
    e.Add(nombre, "CAMPO");
    e.Add("ASC", "TIPO_ORDEN");
    entradas.Add(std::move(e));
  }
  return Consulta(n, v, entradas, w, g, s);
}

bool clsGestorConexSQL::booGenerarCONSULTA(const std::string& n, const colObjetos& v, const ListaTextos& orden,
                                           const ListaCondiciones& w, const clsgestorObjetos& g, std::string& sql) {
  SentenciaSQL s;
  if (!booGenerarCONSULTA(n, v, orden, w, g, s)) {
    if (d_->conexiones.Item(n) && d_->conexiones.Item(n)->tablas.Count() == 1) sql.clear();
    return false;
  }
  sql = s.strSQL;
  return true;
}

// ---- rows into records, design list

bool clsGestorConexSQL::booBAS_MEM(const std::string& p_strConexion, const Fila& p_BAS, colObjetos& p_MEM,
                                   const clsgestorObjetos& g) {
  const clsConexion* c = Normal(p_strConexion) ? d_->conexiones.Item(p_strConexion) : d_->conexiones.Item(Norm(p_strConexion));
  if (!c) {
    Caja(Descripcion(sys::err::kInvalidCall), "BAS->MEM");
    return false;
  }
  if (c->tablas.Count() != 1) {
    Caja("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.", "Desarrollo");
    return false;
  }
  bool ok = true;
  long n = 0;
  // Each object's record looked up once (the fields of a table mostly share one).
  constexpr std::size_t kPocos = 8;
  ValoresObjeto* registros[kPocos] = {};
  bool buscados[kPocos] = {};
  for (const clsConexionCampo& b : c->tablas.Item(1)->campos) {
    ++n;
    const std::string* texto = p_BAS.Item(n);
    ValoresObjeto* registro = nullptr;
    if (b.idObjeto >= kPocos) {
      registro = p_MEM.Item(b.strObjeto);
    } else {
      if (!buscados[b.idObjeto]) registros[b.idObjeto] = p_MEM.Item(b.strObjeto);
      buscados[b.idObjeto] = true;
      registro = registros[b.idObjeto];
    }
    if (!texto || !registro) {
      Caja(Descripcion(texto ? sys::err::kInvalidCall : sys::err::kSubscript), "BAS->MEM");
      ok = false;
      continue;
    }
    Variant valor;
    if (const char clase = b.TipoMemoria(g)) {
      // The type and length as the dictionary answers them, without asking again.
      const std::int32_t longitud = b.longitudMem_;
      if (clase == 'C') valor = kelt_conv::curBAS_MEM(*texto, longitud, true);
      else if (clase == 'L') valor = kelt_conv::lngBAS_MEM(*texto, longitud);
      else if (clase == 'B') valor = kelt_conv::booBAS_BOO(*texto);
      else valor = kelt_conv::strBAS_MEM(*texto, longitud, b.strTipo);
      g.AsignarValor(b.strObjeto, b.strPropiedad, std::move(valor), *registro, b.huecoEscritura_);
      continue;
    }
    std::string tipo = g.strTipoMemoria(b.strObjeto, b.strPropiedad);
    std::int32_t longitud = g.lngNumero(b.strObjeto, b.strPropiedad);
    if (tipo == "CUR") valor = kelt_conv::curBAS_MEM(*texto, longitud, true);
    else if (tipo == "LNG") valor = kelt_conv::lngBAS_MEM(*texto, longitud);
    else if (tipo == "BOO") valor = kelt_conv::booBAS_BOO(*texto);
    else if (tipo == "STR") valor = kelt_conv::strBAS_MEM(*texto, longitud, b.strTipo);
    else {
      Caja("Error en el tipo de la propiedad '" + b.strPropiedad + "' del objeto '" + b.strObjeto + "', el tipo '" +
               tipo + "' no es tratable.",
           "Gestor de Conexiones SQL");
      valor = std::string();
    }
    g.AsignarValor(b.strObjeto, b.strPropiedad, std::move(valor), *registro);
  }
  return ok;
}

void clsGestorConexSQL::DiseñoBaseDatos(ListaDiseno& p_Lista) {
  p_Lista.Clear();
  for (const clsConexion& c : d_->conexiones)
    for (const clsConexionTabla& t : c.tablas) {
      bool externa = false;
      for (const std::string& e : d_->colTablasExternas)
        if ("[" + Norm(e) + "]" == t.strNombreSQL()) externa = true;
      if (externa) continue;
      kelt_objects::EntradaDiseno e;
      e.TABLA = t.strNombreSQL();
      for (const clsConexionCampo& b : t.campos) e.CAMPOS.Add(b.strNombreSQL());
      p_Lista.Add(std::move(e));
    }
}

std::string clsGestorConexSQL::strNombreCampoBas(const std::string& p_strConexion, const std::string& p_StrObjeto,
                                                 const std::string& p_strPropiedad) const {
  const clsConexion* c = d_->conexiones.Item(p_strConexion);
  const clsConexionTabla* t = c ? c->tablas.Item(1) : nullptr;
  if (!t) return {};
  for (const clsConexionCampo& b : t->campos)
    if (b.strObjeto == p_StrObjeto && b.strPropiedad == p_strPropiedad) return b.strNombre;
  return {};
}

}  // namespace kelt_sql
