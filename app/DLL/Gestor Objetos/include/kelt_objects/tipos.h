#pragma once

// The shapes that travel between the object dictionary, the SQL connections and the storages.

#include <cstdint>
#include <string>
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
struct SentenciaSQL {
  enum Clase { Otra, Insert, Update, Delete, Select };
  Clase clase = Otra;
  std::string strSQL;            // the statement with its literals
  std::string strParametrizada;  // the same with "?" in place of each value
  std::vector<ParametroSQL> parametros;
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

// "K_" followed by the number in decimal digits.
RELVA_EXPORT std::string strClaveK(std::int64_t numero);

}  // namespace kelt_objects
