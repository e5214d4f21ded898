#pragma once

// The import manager: what a program uses to import a text file of fixed-width records. One
// manager serves one import:
//   - the caller creates it and sets its language, INI file, form number and host;
//   - booInicializar loads the message table and the importable entities from the read-only
//     definitions database;
//   - the caller registers the record formats the user may choose (booAgregarFormato) and any
//     lists (booAgregarListaSQL, booAgregarListaCOL);
//   - MostrarVentana opens the import wizard and returns when it closes;
//   - the caller releases the manager.
// While the wizard is open the manager is what the wizard and the host read: the formats, the
// entities, the message table, the error tree, the host and the wizard's INI settings.
//
// Keyed collections compare their keys without regard to case. Failures are shown where they
// happen, in a box titled with the operation; a boolean operation then answers false.

#include <cstdint>
#include <memory>
#include <string>

#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/xgl_bas.h"
#include "kelt_import/app_importacion.h"
#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}
namespace kelt_records {
class clsProcesadorFicheros;
}

namespace kelt_import {

class F_IMPORTAR;

// A registered record format: its name (trimmed, upper case; its key), the definition file, the
// text of the wizard's format list, two values kept as registered, and its own record processor,
// which holds the formats of the definition file.
class RELVA_EXPORT clsFtoImportacion {
 public:
  clsFtoImportacion();
  ~clsFtoImportacion();
  clsFtoImportacion(const clsFtoImportacion&) = delete;
  clsFtoImportacion& operator=(const clsFtoImportacion&) = delete;

  std::string strNombre;
  std::string strFichero;
  std::string strDescripcion;
  bool booEditable = false;
  std::string strNotaAviso;
  std::unique_ptr<kelt_records::clsProcesadorFicheros> objGesFicheros;
};

// An importable entity, from one row of IMPORTACION_ENTIDADES (columns of the import's language).
class RELVA_EXPORT clsEntidad {
 public:
  std::string strNombre;  // ENTIDAD, trimmed, upper case: the host knows it by it
  std::string strIdioma = "C";
  std::string strDescricion;         // DES_: singular
  std::string strDescripcionPlural;  // DES_PLURAL_: the label of its row in the wizard
  std::string strPadre;              // PADRE, trimmed, upper case; its own name for no parent
  std::string strListaMensaje;
  std::string strListaCodigo;
  std::string strListaCampo;
  std::string strTipoRegistro;                                // TIPO_REGISTRO, trimmed, upper case: its record format
  std::string strMensajeRechazo;                              // RECHAZO_: logged with a record the host refuses
  relva::sys::Collection<std::string> colFrases;              // FRASE1.._: step 2's texts
  relva::sys::Collection<std::string> colEntidadesAsociadas;  // each keyed by itself
  relva::sys::Collection<std::string> colEntidadesDependientes;  // each keyed by itself

  // Fills the entity from a row (texts keyed by upper-case column name); false when a column is
  // missing (every column but ENTIDAD_ASOCIADA must be there) after a box titled "Cargar Entidad".
  bool booCargar(const kelt_filing::FilaBAS& p_Dato);
  // The wizard asks step 2's question for this entity: its first text is not "-".
  bool booComprobarExistencia() const;
  bool booEsEntidadAsociada(const std::string& p_strEntidad) const;
  // The entity has no parent: its parent is itself.
  bool booRaiz() const { return strPadre == strNombre; }
};

// An accepted record, as the wizard keeps it for the import run.
class RELVA_EXPORT clsDatoImp {
 public:
  ImagenRegistro colMac;
  std::string strEntidad;
  std::string strClave;       // "K_" and a running number, unique in the run
  std::string strClavePadre;  // the key of the accepted record it belongs to; "" for none
};

// The lists a caller registers: rows of texts keyed by their upper-case column names.
using ListaImportacion = kelt_filing::ColeccionFilas;

class RELVA_EXPORT clsGesImportacion {
 public:
  clsGesImportacion();
  // Releases everything under a small progress window.
  ~clsGesImportacion();
  clsGesImportacion(const clsGesImportacion&) = delete;
  clsGesImportacion& operator=(const clsGesImportacion&) = delete;

  std::string strIdioma = "C";  // "E" Basque, anything else Spanish
  std::string strModelo;        // the form number, for the error tree
  relva::sys::Collection<std::shared_ptr<clsFtoImportacion>> colFormatosImportacion;
  relva::sys::Collection<clsEntidad> colEntidades;  // in the order of the column ORDEN
  kelt_filing::clsGesMSG objGestorMensajes;
  std::string strNombre = "IMPORTACION";  // the message table is strNombre + "_MENSAJES"
  // The INI file of the wizard's settings (section "Importacion"); the library's folder and
  // "Gestor Importaciones.INI" until the caller names its own.
  std::string StrFicheroINI;
  relva::sys::Collection<std::shared_ptr<ListaImportacion>> colListas;
  kelt_filing::clsArbolErrores objArbolErrores;
  std::string strNotaPaso2;
  bool BooHabilitarOpt = true;
  std::shared_ptr<IAppImportacion> objAppImportacion;
  // Where the wizard writes the log of rejected records ("Importacion.Log"): the program's work
  // folder, which the user can write. Empty: the user's own state folder.
  std::string strCarpetaTrabajo;

  // Registers the caller's list (the list itself, not a copy) under its name, trimmed and upper
  // case; false when the name is taken.
  bool booAgregarListaCOL(std::shared_ptr<ListaImportacion> p_Lista, const std::string& p_strNombre);
  // A list from a query run on its own read-only connection to that database file. A query the
  // loader refuses registers nothing and still answers true (after the loader's box).
  bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD, const std::string& p_strNombre);
  // Loads the message table and the entities from the definitions database; false (and the
  // caller goes no further) when either cannot be loaded or no entity is defined.
  bool booInicializar(const std::string& p_strBDL);
  // Registers a record format with its definition file; false when the file cannot be loaded
  // or the name is taken.
  bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strFichero,
                         const std::string& p_strDescripcion, bool p_booEditable,
                         const std::string& p_strAvisoFormato = {});
  // The entities of IMPORTACION_ENTIDADES, in ORDEN; false when the table cannot be read or an
  // entity cannot be loaded.
  bool booCargarEntidades(relva::db::Database& p_Dtb);
  // Opens the wizard and returns when it has closed, running window events meanwhile. Without a
  // format, an entity or a host nothing opens: the box says why.
  void MostrarVentana();
  // Key p_strNombre of section "Importacion" of StrFicheroINI: read (trimmed; "" when absent)
  // and written.
  std::string strParametroIni(const std::string& p_strNombre) const;
  void strParametroIni(const std::string& p_strNombre, const std::string& p_strValor);
  // Position from 1 of the entity of that name (trimmed, any case); 0 when there is none.
  std::int32_t lngNumeroEntidad(const std::string& p_strNombre) const;
  // A Yes/No question in the open wizard's name: vbYes or vbNo; 0 when no wizard is open.
  int PreguntaSiNo(const std::string& p_strMensaje);

  // The wizard while MostrarVentana runs; null otherwise.
  F_IMPORTAR* VentanaAbierta() const { return ventana_; }
  // The folder of the import log (strCarpetaTrabajo, or the user's state folder).
  std::string strCarpetaLog() const;
  // The text of a message code in the manager's language ("" after the table's box when missing).
  std::string strMensaje(const std::string& p_strCodigo);

 private:
  F_IMPORTAR* ventana_ = nullptr;
};

}  // namespace kelt_import
