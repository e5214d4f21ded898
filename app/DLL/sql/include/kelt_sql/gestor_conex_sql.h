#pragma once

// SQL connections: the mapping of object properties to table columns (the INTERFACES_BAS
// rows), the statements generated from an object set, database rows back into object records,
// and the list of tables and columns the write database must have.
//
// Generated statements keep their shown form (upper-case bracketed names, literals written by
// the database layer's escaping function) and carry the same statement with bound parameters,
// which is what the storage runs. A value never changes what a statement does: a value bound
// to a numeric column must be a number, a value missing from the object set, a key whose value
// would be NULL, and a query condition or sort naming a column or operator the connection does
// not have, are refused with a box and a False result.

#include <memory>
#include <string>
#include <string_view>

#include "kelt_objects/gestor_objetos.h"
#include "kelt_objects/tipos.h"
#include "relva_export.h"

namespace kelt_sql {

using kelt_objects::clsgestorObjetos;
using kelt_objects::colObjetos;
using kelt_objects::Collection;
using kelt_objects::Fila;
using kelt_objects::Filas;
using kelt_objects::ListaDiseno;
using kelt_objects::ListaSentencias;
using kelt_objects::ListaTextos;
using kelt_objects::SentenciaSQL;
using kelt_objects::Variant;

// A condition of the one-table query: "CAMPO" (a bound column) and "OPERADOR" (=, <>, <, >,
// <=, >= or LIKE) as texts; other keys are ignored. The value compared is the bound property's.
using Condicion = Collection<Variant>;
using ListaCondiciones = Collection<Condicion>;

class RELVA_EXPORT clsGestorConexSQL {
 public:
  clsGestorConexSQL();
  ~clsGestorConexSQL();
  clsGestorConexSQL(const clsGestorConexSQL&) = delete;
  clsGestorConexSQL& operator=(const clsGestorConexSQL&) = delete;

  ListaTextos& colTablasExternas();
  void colTablasExternas(ListaTextos p);
  ListaTextos& CARGA_Conexiones_Campos();
  void CARGA_Conexiones_Campos(ListaTextos p);
  ListaTextos& CARGA_Conexiones_Tablas();
  void CARGA_Conexiones_Tablas(ListaTextos p);
  ListaTextos& CARGA_Conexiones_Campos_Orden();
  void CARGA_Conexiones_Campos_Orden(ListaTextos p);
  Filas& CARGA_Conexiones_Opciones();
  void CARGA_Conexiones_Opciones(Filas p);

  bool booCargarConexiones(kelt_objects::IAlmacenamiento& p_InterfazAlmacenamiento);

  // The filtered, sorted query over a one-table connection. The sort list holds plain column
  // names (each ascending) or entries {"CAMPO", "TIPO_ORDEN"} ("", "ASC" or "DESC").
  bool booGenerarCONSULTA(const std::string& p_strConexion, const colObjetos& p_Valores,
                          const ListaTextos& p_CamposOrden, const ListaCondiciones& p_CamposWhere,
                          const clsgestorObjetos& p_GestorObjetos, SentenciaSQL& p_strSQL);
  bool booGenerarCONSULTA(const std::string& p_strConexion, const colObjetos& p_Valores, const Filas& p_CamposOrden,
                          const ListaCondiciones& p_CamposWhere, const clsgestorObjetos& p_GestorObjetos,
                          SentenciaSQL& p_strSQL);
  // The shown text only.
  bool booGenerarCONSULTA(const std::string& p_strConexion, const colObjetos& p_Valores,
                          const ListaTextos& p_CamposOrden, const ListaCondiciones& p_CamposWhere,
                          const clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL);

  // One statement per table of the connection, appended to p_SQL in table order.
  bool booGenerarINSERT(const std::string& p_strConexion, const colObjetos& p_Datos,
                        const clsgestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
  bool booGenerarSELECT(const std::string& p_strConexion, const colObjetos& p_Datos,
                        const clsgestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
  bool booGenerarUPDATE(const std::string& p_strConexion, const colObjetos& p_Datos,
                        const clsgestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
  bool booGenerarDELETE(const std::string& p_strConexion, const colObjetos& p_Datos,
                        const clsgestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);

  // Entries {"[TABLE]", ["[COLUMN]", ...]}, one per table of each connection.
  void DiseñoBaseDatos(ListaDiseno& p_Lista);
  // One row of a one-table connection's statement into the object set's records.
  bool booBAS_MEM(const std::string& p_strConexion, const Fila& p_BAS, colObjetos& p_MEM,
                  const clsgestorObjetos& p_GestorObjetos);
  // The column (without brackets) bound to the property in the connection's first table, or "".
  std::string strNombreCampoBas(const std::string& p_strConexion, const std::string& p_StrObjeto,
                                const std::string& p_strPropiedad) const;

  struct Datos;

 private:
  bool Generar(const std::string& p_strConexion, const colObjetos& p_Datos, const clsgestorObjetos& p_GestorObjetos,
               ListaSentencias& p_SQL, int p_intTipo);
  bool Consulta(const std::string& p_strConexion, const colObjetos& p_Valores, const Filas& p_CamposOrden,
                const ListaCondiciones& p_CamposWhere, const clsgestorObjetos& p_GestorObjetos, SentenciaSQL& p_strSQL);
  std::unique_ptr<Datos> d_;
};

}  // namespace kelt_sql
