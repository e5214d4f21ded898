#include "comun.h"

#include <cmath>
#include <exception>
#include <limits>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_rules/ges_val_180.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"

namespace relva::anfitriones {

namespace {

struct FalloPaso {
  std::string descripcion;
};

template <class T>
T& Gestor(const std::unique_ptr<T>& p, const char* nombre) {
  if (!p) Lanzar(sys::ErrorDescription(91) + ": " + nombre);
  return *p;
}

}  // namespace

void Lanzar(const std::string& descripcion) { throw FalloPaso{descripcion}; }

std::string DescripcionFallo() {
  try {
    throw;
  } catch (const FalloPaso& f) {
    return f.descripcion;
  } catch (const std::exception& e) {
    return e.what();
  }
}

void MostrarFallo(const std::string& descripcion, std::string_view titulo) {
  forms::MsgBox(descripcion, forms::vbInformation, std::string(titulo));
}

kelt_objects::clsgestorObjetos& Objetos() { return Gestor(Globales().objGestorObjetos, "objGestorObjetos"); }
dovanic_storage::clsInterfazAlmacDAO36& Escritura() { return Gestor(Globales().objBDEscritura, "objBDEscritura"); }
kelt_rules::clsGesVal180& Validaciones() { return Gestor(Globales().objGestorValidaciones, "objGestorValidaciones"); }
kelt_errors::clsGestorErrores& Errores() { return Gestor(Globales().objGestorErrores, "objGestorErrores"); }

// The dictionary reports a property it lacks or a value of the wrong kind in its own box and
// leaves the holder as it was; the steps go on with it, as the record controllers do.
std::string Texto(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r) {
  std::string v;
  Objetos().RecuperarValor(objeto, propiedad, v, r);
  return v;
}

std::int32_t Entero(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r) {
  std::int32_t v = 0;
  Objetos().RecuperarValor(objeto, propiedad, v, r);
  return v;
}

Currency Importe(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r) {
  Currency v;
  Objetos().RecuperarValor(objeto, propiedad, v, r);
  return v;
}

void Asignar(std::string_view objeto, std::string_view propiedad, Variant v, ValoresObjeto& r) {
  Objetos().AsignarValor(objeto, propiedad, std::move(v), r);
}

void Asignar(std::string_view objeto, std::string_view propiedad, Variant v, ValoresObjeto& r, std::size_t& hueco) {
  Objetos().AsignarValor(objeto, propiedad, std::move(v), r, hueco);
}

std::string Texto(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r,
                  kelt_objects::Ranura& m) {
  std::string v;
  Objetos().RecuperarValor(objeto, propiedad, v, r, m);
  return v;
}

std::int32_t Entero(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r,
                    kelt_objects::Ranura& m) {
  std::int32_t v = 0;
  Objetos().RecuperarValor(objeto, propiedad, v, r, m);
  return v;
}

Currency Importe(std::string_view objeto, std::string_view propiedad, const ValoresObjeto& r, kelt_objects::Ranura& m) {
  Currency v;
  Objetos().RecuperarValor(objeto, propiedad, v, r, m);
  return v;
}

void Asignar(std::string_view objeto, std::string_view propiedad, Variant v, ValoresObjeto& r,
             kelt_objects::Ranura& m) {
  Objetos().AsignarValor(objeto, propiedad, std::move(v), r, m);
}

ValoresObjeto Crear(const std::string& objeto) {
  ValoresObjeto r;
  if (!Objetos().booCrearObjeto(objeto, r)) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + objeto);
  return r;
}

void Nuevo(const std::string& objeto, ValoresObjeto& r) {
  if (!Objetos().booCrearObjeto(objeto, r)) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + objeto);
}

std::string Mensaje(const std::string& grupo, std::int32_t numero, const std::string& idioma) {
  return varObtenerMensaje(grupo, numero, idioma);
}

std::int32_t NumeroInicial(const std::string& texto) {
  double v = std::nearbyint(sys::Val(texto));
  if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
    Lanzar(sys::ErrorDescription(sys::err::kOverflow));
  return static_cast<std::int32_t>(v);
}

}  // namespace relva::anfitriones
