/*
 * Loads the definitions of errors, objects and fields from three database tables into keyed
 * collections and answers lookups from them. booInicializar opens the database, runs both loads
 * and closes it again, so it has to come before the lookups, which work from memory alone. Objects
 * are read from the master table, and each one brings in its own fields through a further query on
 * the objects table. Failures are shown to the user where they are found and passed up as false or
 * a null pointer, so callers need not report them again.
 */
#include "kelt_errors/gestor_errores.h"

#include <exception>

#include "kelt_errors/lista_errores.h"
#include "kelt_filing/xgl_bas.h"
#include "kelt_validation/cadenas.h"
#include "relva/database/database.h"
#include "relva/database/sqltext.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"

namespace kelt_errors {

using kelt_validation::LeerEntero;
using kelt_validation::Normalizar;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

void Info(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// The text a failed conversion of a column to a whole number shows (VB's type mismatch).
std::string TextoNoEntero() { return relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch); }

// Columns count from 1, in the order of the SELECT. A column the row lacks reads as empty text;
// the static string is there because a reference is returned and must outlive the call.
const std::string& Columna(const kelt_filing::FilaBAS& fila, std::size_t i) {
  static const std::string vacio;
  const std::string* v = fila.Item(i);
  return v ? *v : vacio;
}

}  // namespace

// Normalises the argument in place before comparing, so the caller's string changes even when the
// answer is false.
bool clsDefError::booValidarTipoError(std::string& p_strTipo) const {
  try {
    p_strTipo = Normalizar(p_strTipo);
    return p_strTipo == "GRAVE" || p_strTipo == "AVISO" || p_strTipo == "MENSAJE";
  } catch (const std::exception& e) {
    Info(e.what(), "Validar Tipo Error");
    return false;
  }
}

const clsDefCampo* clsDefObjeto::objCampo(std::string_view p_strNombreCampo) const {
  std::string nombre = Normalizar(p_strNombreCampo);
  const clsDefCampo* c = colCampos.Item(nombre);
  if (!c)
    Info("No existe el campo " + nombre + " en el objeto " + UCase(strNombre), "Propiedad Obtener Campo");
  return c;
}

clsGestorErrores::clsGestorErrores() = default;
clsGestorErrores::~clsGestorErrores() = default;

// The key is the code in plain decimal, the same form booCargarErrores adds it under: 42 is found
// as "42". Unlike objDefError, a miss shows nothing.
const clsDefError* clsGestorErrores::BuscarError(std::int32_t p_lngCodigoError) const {
  return errores_.Item(std::to_string(p_lngCodigoError));
}

// The quiet lookup: a miss gives null without a message, and the caller's name is left as it was.
const clsDefObjeto* clsGestorErrores::BuscarObjeto(std::string_view p_strNombreObjeto) const {
  return objetos_.Item(Normalizar(p_strNombreObjeto));
}

const clsDefError* clsGestorErrores::objDefError(std::int32_t p_lngCodigoError) const {
  const clsDefError* d = BuscarError(p_lngCodigoError);
  if (!d)
    Info("No existe el error con código " + std::to_string(p_lngCodigoError) + " en la tabla de errores " +
             UCase(tablaErrores_),
         "Propiedad Obtener Error");
  return d;
}

// Writes the normalised name back to the caller, besides looking it up.
const clsDefObjeto* clsGestorErrores::objDefObjeto(std::string& p_strNombreObjeto) const {
  p_strNombreObjeto = Normalizar(p_strNombreObjeto);
  const clsDefObjeto* o = objetos_.Item(p_strNombreObjeto);
  if (!o)
    Info("No existe el objeto " + p_strNombreObjeto + " en la tabla de objetos " + UCase(tablaObjetos_),
         "Propiedad Obtener Objeto");
  return o;
}

// Both names come back normalised. A miss shows one message at most: an unknown object ends the
// search before the field is looked for, and each step reports its own miss.
const clsDefCampo* clsGestorErrores::objDefCampo(std::string& p_strNombreObjeto, std::string& p_strNombreCampo) const {
  p_strNombreObjeto = Normalizar(p_strNombreObjeto);
  p_strNombreCampo = Normalizar(p_strNombreCampo);
  const clsDefObjeto* o = objDefObjeto(p_strNombreObjeto);
  if (!o) return nullptr;
  return o->objCampo(p_strNombreCampo);
}

bool clsGestorErrores::booInicializar() {
  // Table names compare ignoring case; the path keeps its case (file names are case-sensitive here).
  tablaErrores_ = Normalizar(tablaErrores_);
  tablaMaestro_ = Normalizar(tablaMaestro_);
  tablaObjetos_ = Normalizar(tablaObjetos_);
  bdl_ = Trim(bdl_);

  relva::db::Database bd;
  if (!bd.open(bdl_, false, true)) {
    Info(bd.lastError().description, "Abrir Base Datos");
    return false;
  }
  // The second load runs even when the first returns false, so one start can show the problems of
  // both. A standard exception skips what is left of the loads but is caught here, so that the
  // close below is still reached.
  bool ok = true;
  try {
    if (!booCargarErrores(bd)) ok = false;
    if (!booCargarObjetos(bd)) ok = false;
  } catch (const std::exception& e) {
    Info(e.what(), "Inicializar Gestor de Errores");
    ok = false;
  }
  bd.close();
  return ok;
}

// Stops at the first bad row. The definitions added before that row stay in errores_, so false
// does not mean that the collection is empty.
bool clsGestorErrores::booCargarErrores(relva::db::Database& bd) {
  const char* titulo = "Cargar Errores";
  if (!kelt_validation::booExisteTabla(bd, tablaErrores_)) {
    Info("No existe la tabla de errores " + tablaErrores_ + " en la base de datos", titulo);
    return false;
  }
  // The order of the columns here fixes the numbers given to Columna below, from 1 for CODIGO to 5
  // for ORDEN; change both together.
  std::string sql = "SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM " + tablaErrores_ + " ORDER BY ORDEN";
  kelt_filing::ColeccionFilas filas;
  if (!kelt_filing::booBAS_CargarColeccion(bd, filas, sql, 0)) {
    Info("No se ha podido ejecutar la consulta [ " + sql + " ] en la base de datos", titulo);
    return false;
  }
  for (const kelt_filing::FilaBAS& fila : filas) {
    std::optional<std::int32_t> codigo = LeerEntero(Columna(fila, 1));
    std::optional<std::int32_t> orden = LeerEntero(Columna(fila, 5));
    if (!codigo || !orden) {
      Info(TextoNoEntero(), titulo);
      return false;
    }
    clsDefError def;
    def.lngCodigo = *codigo;
    def.strDesCas = Columna(fila, 2);
    def.strDesEus = Columna(fila, 3);
    def.lngOrden = *orden;
    const std::string& tipo = Columna(fila, 4);
    // The check normalises what it is given, so it works on a copy: the definition and the message
    // keep the type as the table holds it.
    std::string copia = tipo;
    if (!def.booValidarTipoError(copia)) {
      Info("El tipo de error " + UCase(tipo) + " es inválido", titulo);
      return false;
    }
    def.strTipo = tipo;
    std::string clave = std::to_string(def.lngCodigo);
    // Looked up before adding, so that a repeated code gets a message naming the code and the
    // table.
    if (kelt_validation::booExisteClaveColeccion(clave, errores_)) {
      Info("El error con código " + clave + " ya existe en la tabla de errores " + tablaErrores_ +
               " de la base de datos",
           titulo);
      return false;
    }
    errores_.Add(std::move(def), clave);
  }
  return true;
}

// Reads one object per row of the master table and stops at the first failure, whether in the row
// itself or in the object's fields. Objects completed before it stay loaded.
bool clsGestorErrores::booCargarObjetos(relva::db::Database& bd) {
  const char* titulo = "Cargar Objetos - Campos";
  if (!kelt_validation::booExisteTabla(bd, tablaMaestro_)) {
    Info("No existe la tabla maestro " + tablaMaestro_ + " en la base de datos", titulo);
    return false;
  }
  std::string sql = "SELECT OBJETO, DES_CAS, DES_EUS, ORDEN FROM " + tablaMaestro_ + " ORDER BY ORDEN";
  kelt_filing::ColeccionFilas filas;
  if (!kelt_filing::booBAS_CargarColeccion(bd, filas, sql, 0)) {
    Info("No se ha podido ejecutar la consulta [ " + sql + " ] en la base de datos", titulo);
    return false;
  }
  for (const kelt_filing::FilaBAS& fila : filas) {
    std::optional<std::int32_t> orden = LeerEntero(Columna(fila, 4));
    if (!orden) {
      Info(TextoNoEntero(), titulo);
      return false;
    }
    clsDefObjeto obj;
    obj.strNombre = Columna(fila, 1);
    obj.strDesCas = Columna(fila, 2);
    obj.strDesEus = Columna(fila, 3);
    obj.lngOrden = *orden;
    // The fields are read before the object is added, so objetos_ never receives an object whose
    // fields failed to load.
    if (!colCargarCampos(bd, obj.strNombre, obj.colCampos)) return false;
    if (kelt_validation::booExisteClaveColeccion(obj.strNombre, objetos_) || objetos_.Exists(obj.strNombre)) {
      Info("El objeto " + obj.strNombre + " ya existe en la tabla de maestro " + tablaMaestro_ +
               " de la base de datos",
           titulo);
      return false;
    }
    // Copied first, because the move in the next statement may leave the object's own name empty.
    std::string clave = obj.strNombre;
    objetos_.Add(std::move(obj), clave);
  }
  return true;
}

// Fills out with the fields of one object. Each return of false leaves it empty, while an object
// without rows gives true and an empty collection.
bool clsGestorErrores::colCargarCampos(relva::db::Database& bd, const std::string& objeto,
                                       Collection<clsDefCampo>& out) {
  const char* titulo = "Cargar Campos";
  std::string nombre = Normalizar(objeto);
  out.Clear();
  if (!kelt_validation::booExisteTabla(bd, tablaObjetos_)) {
    Info("No existe la tabla de objetos " + tablaObjetos_ + " en la base de datos", titulo);
    return false;
  }
  // The object's name is data read from a table, so it enters the query as a text literal and not
  // bare. No literal means no query.
  std::optional<std::string> literal = relva::db::SqlLiteral(nombre, relva::db::LiteralKind::Text);
  if (!literal) {
    Info(TextoNoEntero(), titulo);
    return false;
  }
  std::string sql = "SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM " + tablaObjetos_ + " WHERE OBJETO=" + *literal +
                    " ORDER BY ORDEN";
  kelt_filing::ColeccionFilas filas;
  if (!kelt_filing::booBAS_CargarColeccion(bd, filas, sql, 0)) {
    Info("No se ha podido ejecutar la consulta [ " + sql + " ] en la base de datos", titulo);
    return false;
  }
  for (const kelt_filing::FilaBAS& fila : filas) {
    std::optional<std::int32_t> orden = LeerEntero(Columna(fila, 4));
    if (!orden) {
      Info(TextoNoEntero(), titulo);
      out.Clear();
      return false;
    }
    clsDefCampo campo;
    campo.strNombre = Columna(fila, 1);
    campo.strDesCas = Columna(fila, 2);
    campo.strDesEus = Columna(fila, 3);
    campo.lngOrden = *orden;
    // Names need to be unique within one object only: each object has its own collection, so two
    // objects may both have a field of the same name.
    if (out.Exists(campo.strNombre)) {
      Info("El campo " + campo.strNombre + " del objeto " + nombre + " ya existe en la tabla de objetos " +
               tablaObjetos_ + " de la base de datos",
           titulo);
      out.Clear();
      return false;
    }
    std::string clave = campo.strNombre;
    out.Add(std::move(campo), clave);
  }
  return true;
}

// The caller owns the new list, which is handed this manager and then consults it for each error
// added. Null means that creation failed and the user has been told.
std::unique_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores() {
  try {
    auto lista = std::make_unique<clsListaErrores>();
    lista->objGestorErrores(*this);
    return lista;
  } catch (const std::exception& e) {
    Info(e.what(), "Crear Lista Errores");
    return nullptr;
  }
}

}  // namespace kelt_errors
