/*
 * Moves values between the records of the data file, which hold texts by object and property name,
 * and the typed object records that the dictionary (clsgestorObjetos) defines. An object is first
 * created in a set, then booMAO_MEM fills it field by field, and booObtenerPartidas later draws
 * its amounts out under their keys. CacheAtributos keeps what the dictionary says of each object's
 * properties, so that these loops need not ask again for every record. Failures are shown in a box
 * and returned as false, mostly after the remaining fields have been handled.
 */
#include "mirkan/func_especiales_objetos.h"

#include <exception>
#include <utility>

#include "kelt_objects/conversiones.h"
#include "kelt_objects/gestor_objetos.h"
#include "mirkan/func_conversion.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Variant;

// The name is trimmed and put in upper case before it serves both to create the record and as its
// key in the set. An object that the dictionary cannot create returns false with no message from
// here, while a refused Add is shown.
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

// These overloads name the four value types a caller can read, and take the record before the
// value where RecuperarValor wants it after. The outcome of the read is not passed on.
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, std::string& v) {
  g.RecuperarValor(o, p, v, r);
}
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, std::int32_t& v) {
  g.RecuperarValor(o, p, v, r);
}
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, kelt_objects::Currency& v) {
  g.RecuperarValor(o, p, v, r);
}
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, bool& v) {
  g.RecuperarValor(o, p, v, r);
}

// Null stands for two cases alike: the record has no such object, or the object has no such field.
// An empty text that is present gives a pointer, so booExistePropiedadMAO counts it as existing.
const std::string* TextoMAO(const MAO& mao, std::string_view objeto, std::string_view propiedad) {
  const kelt_records::colDatos* campos = kelt_records::ColeccionDe(mao, objeto);
  return campos ? kelt_records::TextoDe(*campos, propiedad) : nullptr;
}

bool booExistePropiedadMAO(std::string_view objeto, std::string_view propiedad, const MAO& mao) {
  return TextoMAO(mao, objeto, propiedad) != nullptr;
}

// Answers from the cache when it can; otherwise it asks the dictionary for each property once, in
// the order of its list, and stores the result. The reference points into this cache, so it must
// not outlive it.
const AtributosObjeto& CacheAtributos::De(const kelt_objects::clsgestorObjetos& g, std::string_view objeto) {
  if (const AtributosObjeto* a = m_colObjetos.ItemHint(objeto, m_hueco)) return *a;
  AtributosObjeto a;
  kelt_objects::ListaTextos propiedades;
  g.ObtenerListaPropiedades(objeto, propiedades);
  for (const std::string& p : propiedades) {
    AtributosPropiedad x;
    x.nombre = p;
    x.tipoMemoria = g.strTipoMemoria(objeto, p);
    x.tag = g.strTag(objeto, p);
    // Without a definition for the object, obligatorio keeps the value the struct starts with.
    if (const kelt_objects::clsDefinicionObjeto* d = g.Definicion(objeto)) x.obligatorio = d->booObligatorio(p);
    x.partida = g.lngPartida(objeto, p);
    a.push_back(std::move(x));
  }
  m_colObjetos.Add(std::move(a), objeto);
  return *m_colObjetos.Item(objeto);
}

namespace {

// The memory type of each property, looked up by name.
const AtributosPropiedad* Atributo(const AtributosObjeto& a, std::string_view p) {
  // The search is linear and ignores case. The pointer goes into the caller's list, which must
  // stay alive and unchanged while a plan holds it.
  for (const AtributosPropiedad& x : a)
    if (sys::EqualsNoCase(x.nombre, p)) return &x;
  return nullptr;
}

}  // namespace

// Copies the fields of one object from a file record into its typed record. The plan remembers, by
// field position, which property a field went to, its type and its slot, so a run of records with
// the same layout resolves names once. A caller that keeps a plan between calls must pass
// atributos that live as long as the plan, since it points into them. False means that at least
// one field failed; the others are still copied.
bool booMAO_MEM(const kelt_objects::clsgestorObjetos& gestor, const MAO& mao, colObjetos& set,
                const std::string& objeto, const AtributosObjeto* atributos, PlanMAO* plan) {
  bool ok = true;
  try {
    const kelt_records::colDatos* campos = kelt_records::ColeccionDe(mao, objeto);
    if (!campos) return true;  // the record carries nothing of this object
    ValoresObjeto* destino = RegistroDe(set, objeto);
    AtributosObjeto leidos;
    if (!atributos) {
      CacheAtributos cache;
      // The cache here is local, so its list is copied into leidos before the cache goes out of
      // scope.
      leidos = cache.De(gestor, objeto);
      atributos = &leidos;
    }
    PlanMAO sinPlan;
    if (!plan) plan = &sinPlan;
    // Other attributes make the remembered pointers meaningless, so the plan starts afresh.
    if (plan->atributos != atributos) {
      *plan = PlanMAO();
      plan->atributos = atributos;
    }
    // The fields the record carries, each to the property of its name; the properties it does
    // not carry keep their values. A field whose name the object does not define is passed over.
    std::size_t i = 0;
    for (auto c = campos->begin(), fin = campos->end(); c != fin; ++c, ++i) {
      const std::string* clave = c.Key();
      // Nested collections and fields without a key are skipped, yet the loop still advances i for
      // them, which keeps the plan's positions in step with the record.
      if (!clave || c->booColeccion()) continue;
      const std::string* texto = &c->strTexto();
      if (i >= plan->claves.size()) {
        plan->claves.resize(i + 1);
        plan->propiedades.resize(i + 1, nullptr);
        plan->huecos.resize(i + 1, static_cast<std::size_t>(-1));
        plan->tipos.resize(i + 1, 0);
      }
      // The remembered property holds only while the same name stands at this position. A field
      // that the object does not define has a null property and is looked up again each time.
      if (!sys::SameText(plan->claves[i], *clave) || !plan->propiedades[i]) {
        plan->claves[i] = *clave;
        plan->propiedades[i] = Atributo(*atributos, *clave);
        const std::string* t = plan->propiedades[i] ? &plan->propiedades[i]->tipoMemoria : nullptr;
        // One letter per type spares the text comparisons on later records; 0 marks a type that is
        // not handled.
        plan->tipos[i] = !t ? 0 : *t == "CUR" ? 'C' : *t == "BOO" ? 'B' : *t == "LNG" ? 'L' : *t == "STR" ? 'S' : 0;
      }
      const AtributosPropiedad* a = plan->propiedades[i];
      if (!a) continue;
      const std::string& p = a->nombre;
      try {
        const std::string& t = *texto;
        const std::string& tipo = a->tipoMemoria;
        const char clase = plan->tipos[i];
        // A text into the text the record holds, in its room: the value strLeerFIC gives.
        if (clase == 'S' && destino) {
          // ItemHint takes the slot kept for this position. The const view is used for the lookup,
          // and the cast that follows is allowed because destino itself is not const. A property
          // that holds no text yet falls through to the general path.
          const Variant* actual = std::as_const(*destino).ItemHint(p, plan->huecos[i]);
          if (const std::string* s = actual ? actual->Get<std::string>() : nullptr) {
            std::string& d = *const_cast<std::string*>(s);
            const std::size_t b = t.find_first_not_of(' ');
            if (b == std::string::npos) d.clear();
            else d.assign(t, b, t.find_last_not_of(' ') - b + 1);
            continue;
          }
        }
        // A number into the number the record holds, in its place, as the value would go there.
        if ((clase == 'C' || clase == 'L') && destino) {
          const Variant* actual = std::as_const(*destino).ItemHint(p, plan->huecos[i]);
          bool error = false;
          if (const auto* c = clase == 'C' && actual ? actual->Get<kelt_objects::Currency>() : nullptr) {
            *const_cast<kelt_objects::Currency*>(c) = curLeerFIC(t, &error);
            // On overflow the zero from the reader has already been written to the record; only
            // the result tells of it.
            if (error) ok = false;
            continue;
          }
          if (const auto* n = clase == 'L' && actual ? actual->Get<std::int32_t>() : nullptr) {
            *const_cast<std::int32_t*>(n) = lngLeerFIC(t, &error);
            if (error) ok = false;
            continue;
          }
        }
        // General path: booleans, and properties whose present value is missing or of another
        // type.
        Variant valor;
        bool error = false;
        if (clase == 'C') valor = curLeerFIC(t, &error);
        else if (clase == 'B') valor = booLeerFIC(t);
        else if (clase == 'L') valor = lngLeerFIC(t, &error);
        else if (clase == 'S') valor = strLeerFIC(t);
        else {
          MostrarFallo("Tipo de memoria desconocido '" + tipo + "' de la propiedad " + p, "MAO->MEM");
          ok = false;
          continue;
        }
        if (error) ok = false;
        // Without a record in the set, each field that gets this far is reported by itself and the
        // loop goes on.
        if (!destino) {
          MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto), "MAO->MEM");
          ok = false;
          continue;
        }
        // The value has the property's memory type: it goes straight into the record; a record
        // without the property gets the dictionary's refusal.
        const ValoresObjeto& lectura = *destino;
        if (const Variant* actual = lectura.ItemHint(p, plan->huecos[i])) {
          *const_cast<Variant*>(actual) = std::move(valor);
        } else if (!gestor.AsignarValor(objeto, p, valor, *destino)) {
          ok = false;
        }
      } catch (const std::exception& e) {
        // Caught inside the loop, so that one bad field does not keep the rest from being copied.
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

// Puts each amount that has a positive partida into partidas, as text, under the key strClaveK
// makes of that number.
bool booObtenerPartidas(const kelt_objects::clsgestorObjetos& gestor, const colObjetos& set, const std::string& objeto,
                        MAC& partidas, const AtributosObjeto* atributos) {
  bool ok = true;
  try {
    const ValoresObjeto* registro = set.Item(objeto);
    AtributosObjeto leidos;
    if (!atributos) {
      CacheAtributos cache;
      leidos = cache.De(gestor, objeto);
      atributos = &leidos;
    }
    for (const AtributosPropiedad& a : *atributos) {
      const std::string& p = a.nombre;
      std::int32_t partida = a.partida;
      if (partida <= 0) continue;
      kelt_objects::Currency importe;
      if (!registro) {
        // The missing record is reported for each partida, and the amount is still added as zero,
        // so the key exists even though the result is false.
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
