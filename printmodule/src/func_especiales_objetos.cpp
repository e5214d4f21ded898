#include "mirkan/func_especiales_objetos.h"

#include <exception>

#include "kelt_objects/conversiones.h"
#include "kelt_objects/gestor_objetos.h"
#include "mirkan/func_conversion.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Variant;

bool booAgregarObjeto(const kelt_objects::clsgestorObjetos& gestor, const std::string& objeto, colObjetos& set) {
  try {
    std::string nombre = sys::UCase(sys::Trim(objeto));
    ValoresObjeto registro;
    if (!gestor.booCrearObjeto(nombre, registro)) return false;
    sys::CollectionStatus st = set.Add(std::move(registro), nombre);
    if (!st) {
      MostrarFallo(sys::ErrorDescription(st.Number()), "Agregar Objeto");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Agregar Objeto");
    return false;
  }
}

const std::string* TextoMAO(const MAO& mao, std::string_view objeto, std::string_view propiedad) {
  const ValoresObjeto* campos = mao.Item(objeto);
  if (!campos) return nullptr;
  const Variant* v = campos->Item(propiedad);
  return v ? v->Get<std::string>() : nullptr;
}

bool booExistePropiedadMAO(std::string_view objeto, std::string_view propiedad, const MAO& mao) {
  const ValoresObjeto* campos = mao.Item(objeto);
  return campos && campos->Item(propiedad) != nullptr;
}

bool booMAO_MEM(const kelt_objects::clsgestorObjetos& gestor, const MAO& mao, colObjetos& set,
                const std::string& objeto) {
  bool ok = true;
  try {
    const ValoresObjeto* campos = mao.Item(objeto);
    if (!campos) return true;  // the record carries nothing of this object
    ValoresObjeto* destino = set.Item(objeto);
    kelt_objects::ListaTextos propiedades;
    gestor.ObtenerListaPropiedades(objeto, propiedades);
    for (const std::string& p : propiedades) {
      try {
        const Variant* v = campos->Item(p);
        if (!v) continue;
        const std::string* texto = v->Get<std::string>();
        std::string t = texto ? *texto : std::string();
        std::string tipo = gestor.strTipoMemoria(objeto, p);
        Variant valor;
        bool error = false;
        if (tipo == "CUR") valor = curLeerFIC(t, &error);
        else if (tipo == "BOO") valor = booLeerFIC(t);
        else if (tipo == "LNG") valor = lngLeerFIC(t, &error);
        else if (tipo == "STR") valor = strLeerFIC(t);
        else {
          MostrarFallo("Tipo de memoria desconocido '" + tipo + "' de la propiedad " + p, "MAO->MEM");
          ok = false;
          continue;
        }
        if (error) ok = false;
        if (!destino) {
          MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto), "MAO->MEM");
          ok = false;
          continue;
        }
        if (!gestor.AsignarValor(objeto, p, valor, *destino)) ok = false;
      } catch (const std::exception& e) {
        MostrarFallo(e.what(), "MAO->MEM");
        ok = false;
      }
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "MAO->MEM");
    ok = false;
  }
  return ok;
}

bool booObtenerPartidas(const kelt_objects::clsgestorObjetos& gestor, const colObjetos& set, const std::string& objeto,
                        MAC& partidas) {
  bool ok = true;
  try {
    const ValoresObjeto* registro = set.Item(objeto);
    kelt_objects::ListaTextos propiedades;
    gestor.ObtenerListaPropiedades(objeto, propiedades);
    for (const std::string& p : propiedades) {
      std::int32_t partida = gestor.lngPartida(objeto, p);
      if (partida <= 0) continue;
      kelt_objects::Currency importe;
      if (!registro) {
        MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto), "");
        ok = false;
      } else {
        gestor.RecuperarValor(objeto, p, importe, *registro);
      }
      sys::CollectionStatus st = partidas.Add(kelt_objects::strCUR_FIC(importe, 0), kelt_objects::strClaveK(partida));
      if (!st) {
        MostrarFallo(sys::ErrorDescription(st.Number()), "");
        ok = false;
      }
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "");
    ok = false;
  }
  return ok;
}

}  // namespace mirkan
