/*
 * Fills the table of record types from the viewer database and answers lookups by type key.
 * booCargar turns each row into a ClsTipo keyed by its TIPO_REG, so it has to run before a lookup
 * can succeed. The lookups find the type first and, if it is absent, show a box and give back an
 * empty value or False. The last-node keys sit in the same entries and change while a file is
 * being read.
 */
#include "kelt_filing/xgl_bas.h"
#include "kelt_viewer/cls_visor.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_viewer {

namespace {

void Caja(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// A failed keyed lookup, as the collection reports it.
const std::string& SinElemento() {
  static const std::string t = relva::sys::ErrorDescription(relva::sys::err::kInvalidCall);
  return t;
}

std::string Columna(const kelt_filing::FilaBAS& fila, const char* nombre) {
  // A column the row lacks reads as "", so a missing EXCLUSIVO_COLECTIVAS leaves the type
  // non-exclusive.
  const std::string* v = fila.Item(nombre);
  return v ? *v : std::string();
}

}  // namespace

// Adds to colTipos without emptying it, so types from an earlier call count as duplicates.
bool ClsGestorTipos::booCargar(relva::db::Database& p_Dtb) {
  kelt_filing::ColeccionFilas filas;
  // The table's name is the component's own setting, never outside input.
  if (!kelt_filing::booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM " + strNombre + "_REGISTROS_TRATABLES", 0))
    return false;
  bool ok = true;
  for (const kelt_filing::FilaBAS& fila : filas) {
    ClsTipo t;
    t.strTipo = Columna(fila, "TIPO_REG");
    t.strTipoPadreColectivo = Columna(fila, "PADRE_COLECTIVA");
    t.strTipoPadreIndividual = Columna(fila, "PADRE_INDIVIDUAL");
    t.booExclusivoColectivas = relva::sys::UCase(relva::sys::Trim(Columna(fila, "EXCLUSIVO_COLECTIVAS"))) == "S";
    t.strCampoContenido = Columna(fila, "CAMPO_CONTENIDO");
    // The language is applied at load time; changing strIdioma afterwards leaves the loaded
    // descriptions as they are.
    t.strDescripcion = Columna(fila, strIdioma == "C" ? "DES_CAS" : "DES_EUS");
    // A type is never its own parent.
    if (t.strTipoPadreColectivo == t.strTipo) t.strTipoPadreColectivo.clear();
    if (t.strTipoPadreIndividual == t.strTipo) t.strTipoPadreIndividual.clear();
    // The key is copied first because t is moved from in the same call that needs it.
    std::string clave = t.strTipo;
    if (!colTipos.Add(std::move(t), clave)) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Cargar");
      ok = false;
    }
  }
  return ok;
}

std::string ClsGestorTipos::strObtenerTipoPadre(const std::string& p_strTipo) {
  const ClsTipo* t = Tipo(p_strTipo);
  if (!t) {
    Caja(SinElemento(), "Obtener Tipo Padre");
    return {};
  }
  // The answer depends on booFicheroColectivo at the time of the call, so the kind of file must be
  // set before asking.
  return Padre(*t);
}

std::string ClsGestorTipos::strObtenerCampoContenido(const std::string& p_strTipo) {
  const ClsTipo* t = Tipo(p_strTipo);
  if (!t) {
    Caja(SinElemento(), "Obtener Campo Contenido");
    return {};
  }
  return t->strCampoContenido;
}

std::string ClsGestorTipos::strObtenerDescripcion(const std::string& p_strTipo) {
  const ClsTipo* t = Tipo(p_strTipo);
  if (!t) {
    Caja(SinElemento(), "Obtener Campo Contenido");
    return {};
  }
  return t->strDescripcion;
}

bool ClsGestorTipos::booExclusivoColectivas(const std::string& p_strTipo) {
  const ClsTipo* t = Tipo(p_strTipo);
  if (!t) {
    Caja(SinElemento(), "");
    return false;
  }
  return t->booExclusivoColectivas;
}

std::string ClsGestorTipos::strValorUltimaInsercion(const std::string& p_strTipo) {
  const ClsTipo* t = Tipo(p_strTipo);
  if (!t) {
    Caja(SinElemento(), "Actualizar Valor");
    return {};
  }
  return t->strUltimoValorIns;
}

void ClsGestorTipos::strValorUltimaInsercion(const std::string& p_strTipo, const std::string& p_strClave) {
  ClsTipo* t = colTipos.Item(p_strTipo);
  if (!t) {
    Caja(SinElemento(), "Actualizar Valor");
    return;
  }
  // Overwrites the previous key: after "K_1" and then "K_4" for one type, later children of that
  // type hang from "K_4".
  t->strUltimoValorIns = p_strClave;
}

void ClsGestorTipos::OlvidarUltimasInserciones() {
  // Clears only the node keys; the types themselves stay loaded for the next file.
  for (ClsTipo& t : colTipos) t.strUltimoValorIns.clear();
}

}  // namespace kelt_viewer
