#pragma once

// The shapes that travel between the object dictionary, the SQL connections and the storages.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "relva/system/collection.h"
#include "relva/system/variant.h"
#include "relva_export.h"

namespace kelt_objects {

using relva::sys::Collection;
using relva::sys::Currency;
using relva::sys::Variant;

// An object record: one typed value per property (text, 32-bit integer, currency, boolean),
// keyed by property name (case ignored).
using ValoresObjeto = Collection<Variant>;
// Object records keyed by object name.
using colObjetos = Collection<ValoresObjeto>;

// A list of texts (column names, table names, property names), and a row of a row set: its
// texts in column order, keyed by column name only where the caller asks for keys.
using ListaTextos = Collection<std::string>;
using Fila = Collection<std::string>;
// A row set; also the condition entries of a structured read ("CAMPO", "TIPO", "VALOR").
using Filas = Collection<Fila>;
// A field image: texts keyed "K_" + field number.
using MAC = Collection<std::string>;

// One entry of a database design list: a bracketed table name and its bracketed column names.
struct EntradaDiseno {
  std::string TABLA;
  ListaTextos CAMPOS;
};
using ListaDiseno = Collection<EntradaDiseno>;

// One entry of an item table.
struct EntradaPartida {
  std::string PARTIDA;
  std::string VALOR;
};
using TablaPartidas = Collection<EntradaPartida>;

// A generated statement: its text as shown (literals written by the escaping function) and the
// same statement with its values as bound parameters, which is what the storage runs.
struct ParametroSQL {
  enum Tipo { Nulo, Texto, Numero };
  Tipo tipo = Nulo;
  std::string valor;
};

// How a generated statement's shown text is written from its parameters.
class RELVA_EXPORT PlantillaSQL {
 public:
  virtual ~PlantillaSQL();
  // Appends to `texto` the statement with each parameter written as its literal.
  virtual void Escribir(const std::vector<ParametroSQL>& parametros, std::string& texto) const = 0;
};

// The shown text of a statement, read as a std::string. A generated statement writes it only
// when it is first read, from the parameters its statement holds then (a bulk save never reads
// it); a statement built by hand sets it as text. Assigning or appending makes it plain text.
class RELVA_EXPORT TextoSQL {
 public:
  TextoSQL() = default;
  explicit TextoSQL(std::string texto) : texto_(std::move(texto)) {}
  explicit TextoSQL(const char* texto) : texto_(texto) {}
  // A copy on its own holds the text itself.
  TextoSQL(const TextoSQL& o) : texto_(o.str()) {}
  TextoSQL& operator=(const TextoSQL& o) {
    if (this != &o) Poner(o.str());
    return *this;
  }
  TextoSQL& operator=(std::string texto) {
    Poner(std::move(texto));
    return *this;
  }
  TextoSQL& operator=(const char* texto) {
    Poner(texto);
    return *this;
  }
  TextoSQL& operator+=(std::string_view t) {
    Escrito().append(t);
    return *this;
  }
  TextoSQL& operator+=(char c) {
    Escrito().push_back(c);
    return *this;
  }

  const std::string& str() const {
    if (plantilla_) Escribir();
    return texto_;
  }
  operator const std::string&() const { return str(); }
  std::size_t size() const { return str().size(); }
  std::size_t find(std::string_view s, std::size_t pos = 0) const { return str().find(s, pos); }

  friend bool operator==(const TextoSQL& a, std::string_view b) { return a.str() == b; }
  friend std::string operator+(std::string a, const TextoSQL& b) { return a.append(b.str()); }
  friend std::ostream& operator<<(std::ostream& o, const TextoSQL& t) { return o << t.str(); }

 private:
  friend struct SentenciaSQL;
  void Poner(std::string texto) {
    texto_ = std::move(texto);
    plantilla_.reset();
  }
  std::string& Escrito() {
    if (plantilla_) Escribir();
    return texto_;
  }
  void Escribir() const;

  mutable std::string texto_;
  // While set, texto_ is still to be written from *parametros_, the statement's own.
  mutable std::shared_ptr<const PlantillaSQL> plantilla_;
  const std::vector<ParametroSQL>* parametros_ = nullptr;
};

struct RELVA_EXPORT SentenciaSQL {
  enum Clase { Otra, Insert, Update, Delete, Select };
  Clase clase = Otra;
  TextoSQL strSQL;               // the statement with its literals
  std::string strParametrizada;  // the same with "?" in place of each value
  std::vector<ParametroSQL> parametros;

  SentenciaSQL() { strSQL.parametros_ = &parametros; }
  // Copies and moves keep a text still to be written, from the new statement's parameters.
  SentenciaSQL(const SentenciaSQL& o)
      : clase(o.clase), strParametrizada(o.strParametrizada), parametros(o.parametros) {
    Texto(o.strSQL);
  }
  SentenciaSQL(SentenciaSQL&& o) noexcept
      : clase(o.clase), strParametrizada(std::move(o.strParametrizada)), parametros(std::move(o.parametros)) {
    Texto(std::move(o.strSQL));
  }
  SentenciaSQL& operator=(const SentenciaSQL& o) {
    if (this != &o) {
      clase = o.clase;
      strParametrizada = o.strParametrizada;
      parametros = o.parametros;
      Texto(o.strSQL);
    }
    return *this;
  }
  SentenciaSQL& operator=(SentenciaSQL&& o) noexcept {
    if (this != &o) {
      clase = o.clase;
      strParametrizada = std::move(o.strParametrizada);
      parametros = std::move(o.parametros);
      Texto(std::move(o.strSQL));
    }
    return *this;
  }
  // The shown text to be written from the parameters by `p` when it is first read.
  void TextoDiferido(std::shared_ptr<const PlantillaSQL> p) {
    strSQL.texto_.clear();
    strSQL.plantilla_ = std::move(p);
  }

 private:
  void Texto(const TextoSQL& o) {
    strSQL.texto_ = o.texto_;
    strSQL.plantilla_ = o.plantilla_;
    strSQL.parametros_ = &parametros;
  }
  void Texto(TextoSQL&& o) {
    strSQL.texto_ = std::move(o.texto_);
    strSQL.plantilla_ = std::move(o.plantilla_);
    strSQL.parametros_ = &parametros;
  }
};
using ListaSentencias = Collection<SentenciaSQL>;

// The storage contract: what the object dictionary and the SQL connections read their
// definitions through. The database storage answers both members; a storage over definition
// text files answers booRecuperarDatos alone.
class RELVA_EXPORT IAlmacenamiento {
 public:
  virtual ~IAlmacenamiento();
  // Fills Datos with one row per record, the values as texts in the order of Campos.
  virtual bool booRecuperarDatos(ListaTextos& Campos, ListaTextos& Tablas, Filas& Opciones,
                                 ListaTextos& CamposOrdenacion, Filas& Datos) = 0;
  // The rows of a statement; a storage without statements answers False.
  virtual bool booRecuperarDatosSQL(const std::string& p_strSQL, Filas& p_Datos, bool p_booIndexar = false);
  // The rows of a generated statement, its values bound as parameters; likewise.
  virtual bool booRecuperarDatosSQL(const SentenciaSQL& p_SQL, Filas& p_Datos, bool p_booIndexar = false);
};

class clsgestorObjetos;

// A caller's memory of one property of one object, for the reads and writes it makes of it
// record after record: the memory type found once while the definitions stay the same, and
// where the value stood in the record it last met. Every use checks the names and the
// dictionary it was taken from, and the record's slot by its key: handed another property, or a
// record laid out otherwise, it takes the plain road and gives what that gives.
class Ranura {
 private:
  friend class clsgestorObjetos;
  std::uint64_t generacion_ = 0;
  std::string objeto_, propiedad_;
  const std::string* tipo_ = nullptr;
  char exigida_ = 0;  // the holder type *tipo_ requires, as the dictionary names it
  std::size_t hueco_ = static_cast<std::size_t>(-1);
  // Whether the property is mandatory, as read at the load; -1 where only the plain road knows.
  std::int8_t obligatorio_ = -1;
};

// "K_" followed by the number in decimal digits.
RELVA_EXPORT std::string strClaveK(std::int64_t numero);

}  // namespace kelt_objects
