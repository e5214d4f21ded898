#pragma once

// The storage over one database: connect and close, reads into row sets, statements with the
// duplicate-key answer, stored parameter queries, code lists and the design check.

#include <cstdint>
#include <memory>
#include <string>

#include "kelt_objects/tipos.h"
#include "relva/database/database.h"
#include "relva_export.h"

namespace dovanic_storage {

using kelt_objects::Collection;
using kelt_objects::EntradaDiseno;
using kelt_objects::Fila;
using kelt_objects::Filas;
using kelt_objects::ListaDiseno;
using kelt_objects::ListaSentencias;
using kelt_objects::ListaTextos;
using kelt_objects::SentenciaSQL;

// A code list: items {"CODIGO", "DES_CAS", "DES_EUS"} keyed "K_" + code (or + order value).
using ListaCodigos = Filas;
// Code lists keyed by their upper-case name.
using colListas = Collection<ListaCodigos>;

class clsSGBD;

class RELVA_EXPORT clsInterfazAlmacDAO36 : public kelt_objects::IAlmacenamiento {
 public:
  clsInterfazAlmacDAO36();
  ~clsInterfazAlmacDAO36() override;
  clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
  clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;

  // The open database (closed when none).
  relva::db::Database& Dtb() { return *Dtb_; }
  void Dtb(relva::db::Database p_Dtb) { *Dtb_ = std::move(p_Dtb); }

  // Runs a statement with fail-on-error. The box (when p_booMensajeError) shows the engine's
  // message and the statement; a duplicate key is shown only with p_booMensajeSiDuplicado.
  bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
  // A generated statement, run with its values bound; as the text form, an UPDATE or DELETE
  // that touches no row succeeds (lngRegistrosAfectados tells).
  bool booEjecutarSQL(const SentenciaSQL& p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
  // Every statement of the list in one transaction (a savepoint inside an open one): the first
  // that fails undoes the others and ends the run.
  bool booEjecutarLista(const ListaSentencias& p_SQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
  // The last execute failed with a duplicate key (3022).
  bool booClaveDuplicada() const;
  // Rows that the last successful execute inserted, changed or deleted.
  std::int64_t lngRegistrosAfectados() const;
  // Number and text of the last execute error (0 and "" after a success).
  int lngUltimoError() const;
  const std::string& strUltimoError() const;

  // Opens an existing database file (a missing one is never created).
  bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
  bool booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo, bool p_booCodigoNumerico,
                       const std::string& p_strCampoDesCas, const std::string& p_strCampoDesEus,
                       const std::string& p_strCampoOrden, const std::string& p_strTabla, colListas& p_Listas,
                       bool p_booKeyOrden = false);
  bool booRecuperarDatosSQL(const std::string& p_strSQL, Filas& p_Datos, bool p_booIndexar = false) override;
  bool booRecuperarDatosSQL(const SentenciaSQL& p_SQL, Filas& p_Datos, bool p_booIndexar = false) override;
  // A stored query: parameters {"PARAMETRO", "VALOR"}; rows keyed by field name, untrimmed.
  bool booObtenerDatosQuery(const std::string& p_strNombreQuery, const Filas& p_colParametrosQuery,
                            Filas& p_colResultado);
  bool booRecuperarDatos(ListaTextos& p_Campos, ListaTextos& p_Tablas, Filas& p_Opciones,
                         ListaTextos& p_CamposOrdenacion, Filas& p_Datos) override;
  void CerrarBD();
  // Checks each entry's table (or stored query) and columns; entries are taken from the front
  // and the check stops at the first that fails.
  bool booValidarDiseñoBaseDatos(ListaDiseno& p_Diseño);
  // Rows keyed by the trimmed upper-case column name, values untrimmed; p_lngMaximo 0: all.
  bool booCargarColeccion(Filas& p_Col, const std::string& p_strSQL, std::int32_t p_lngMaximo);

 private:
  std::unique_ptr<relva::db::Database> Dtb_;
  std::unique_ptr<clsSGBD> sgbd_;
};

}  // namespace dovanic_storage
