#pragma once

// Module FuncionesEspecialesObjetos: object records made into object sets, the fields of a split
// record moved into an object record by memory type, and an object's form items for the barcode
// payload.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kelt_objects/tipos.h"
#include "kelt_records/datos.h"

namespace kelt_objects {
class clsgestorObjetos;
}

namespace mirkan {

using kelt_objects::colObjetos;
using kelt_objects::MAC;
using kelt_objects::ValoresObjeto;

// A split record: per object name, the field texts keyed by property, as the record engine
// gives it.
using MAO = kelt_records::colDatos;

// What the work on every record asks of an object's properties, read once from the dictionary,
// in the order of the object's definitions.
struct AtributosPropiedad {
  std::string nombre;
  std::string tipoMemoria;
  std::string tag;
  bool obligatorio = false;
  std::int32_t partida = 0;
};
using AtributosObjeto = std::vector<AtributosPropiedad>;

// The attributes of each object, read on first use; one per run (a dictionary's definitions do
// not change while it runs).
class CacheAtributos {
 public:
  const AtributosObjeto& De(const kelt_objects::clsgestorObjetos& p_Gestor, std::string_view p_strObjeto);

 private:
  relva::sys::Collection<AtributosObjeto> m_colObjetos;
  std::size_t m_hueco = static_cast<std::size_t>(-1);  // where the object asked for last was found
};

// A new record of the object (defaults) added to the set under its name, trimmed and upper case.
bool booAgregarObjeto(const kelt_objects::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                      colObjetos& p_colObjetos);
// What the last split record of an object taught: per field, in the record's order, its key, the
// property it fills and where that property sat in the object's record. Records of one format
// find each field there; a field of another name or place is looked up as the first time.
struct PlanMAO {
  const AtributosObjeto* atributos = nullptr;
  std::vector<std::string> claves;
  std::vector<const AtributosPropiedad*> propiedades;
  std::vector<std::size_t> huecos;
  std::vector<char> tipos;  // the memory type of each property, by its first letter once known
};

// The object's fields that the split record holds, each converted by the property's memory type,
// stored in the set's record of that object. The others keep their values.
// With the object's attributes at hand they are not asked again; with a plan, neither are the
// fields' properties.
bool booMAO_MEM(const kelt_objects::clsgestorObjetos& p_Gestor, const MAO& p_MAO, colObjetos& p_colObjetos,
                const std::string& p_strObjeto, const AtributosObjeto* p_Atributos = nullptr,
                PlanMAO* p_Plan = nullptr);
bool booExistePropiedadMAO(std::string_view p_strObjeto, std::string_view p_strPropiedad, const MAO& p_MAO);
// Adds, for every property of the object with a form item, its amount as file text without
// decimals ("" for zero) under "K_" + the form item. A form item already present is a failure.
bool booObtenerPartidas(const kelt_objects::clsgestorObjetos& p_Gestor, const colObjetos& p_colObjetos,
                        const std::string& p_strObjeto, MAC& p_colPartidas,
                        const AtributosObjeto* p_Atributos = nullptr);

// The value of a property, of the memory type T that its record holds it in; a property missing
// from the record or held in another type is asked of the dictionary, which reports it, and T's
// initial value is answered then.
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, std::string& v);
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, std::int32_t& v);
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, kelt_objects::Currency& v);
void LeerPorDiccionario(const kelt_objects::clsgestorObjetos& g, std::string_view o, std::string_view p,
                        const ValoresObjeto& r, bool& v);
template <class T>
T LeerValor(const kelt_objects::clsgestorObjetos& p_Gestor, std::string_view p_strObjeto, std::string_view p_strPropiedad,
            const ValoresObjeto& p_Objeto);

// The text of a split record's field, or nullptr.
const std::string* TextoMAO(const MAO& p_MAO, std::string_view p_strObjeto, std::string_view p_strPropiedad);

namespace detail {
// The slot where a property was last found, by the text that named it: most reads name their
// property by a literal, always the same text, on records laid out alike. The record checks the
// slot's key before it answers from it, so a stale slot costs only the lookup by key.
inline std::size_t& HuecoLectura(std::string_view propiedad) {
  struct Entrada {
    const char* texto = nullptr;
    std::size_t largo = 0;
    std::size_t hueco = static_cast<std::size_t>(-1);
  };
  // Texts lie close together (literals side by side, names allocated one after another): the
  // address is mixed by a multiplication, so that neighbours spread over the whole table.
  thread_local std::array<Entrada, 1024> tabla{};
  const auto clave = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(propiedad.data())) ^
                     (static_cast<std::uint64_t>(propiedad.size()) << 56);
  Entrada& e = tabla[(clave * 0x9E3779B97F4A7C15ull) >> 54];
  if (e.texto != propiedad.data() || e.largo != propiedad.size()) e = {propiedad.data(), propiedad.size()};
  return e.hueco;
}
}  // namespace detail

// The record of an object in a set, looked for first where the same name found it last; nullptr
// when the set has none.
inline const ValoresObjeto* RegistroDe(const colObjetos& set, std::string_view objeto) {
  return set.ItemHint(objeto, detail::HuecoLectura(objeto));
}
inline ValoresObjeto* RegistroDe(colObjetos& set, std::string_view objeto) {
  return set.ItemHint(objeto, detail::HuecoLectura(objeto));
}

template <class T>
T LeerValor(const kelt_objects::clsgestorObjetos& g, std::string_view objeto, std::string_view propiedad,
            const ValoresObjeto& r) {
  if (const kelt_objects::Variant* v = r.ItemHint(propiedad, detail::HuecoLectura(propiedad)))
    if (const T* t = v->template Get<T>()) return *t;
  T x{};
  LeerPorDiccionario(g, objeto, propiedad, r, x);
  return x;
}

// The same for a text, without a copy: the text the record holds, else the dictionary's answer
// kept in `aparte`.
inline const std::string& LeerTexto(const kelt_objects::clsgestorObjetos& g, std::string_view objeto,
                                    std::string_view propiedad, const ValoresObjeto& r, std::string& aparte) {
  if (const kelt_objects::Variant* v = r.ItemHint(propiedad, detail::HuecoLectura(propiedad)))
    if (const std::string* t = v->template Get<std::string>()) return *t;
  aparte.clear();
  LeerPorDiccionario(g, objeto, propiedad, r, aparte);
  return aparte;
}

}  // namespace mirkan
