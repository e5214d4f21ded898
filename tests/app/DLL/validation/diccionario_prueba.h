/*
 * Holds a dictionary of objects and their properties in memory and answers the rule engine's
 * questions about them through IGestorObjetos. The constructor fills the property lists and then
 * an index of positions by name; property queries go through that index, while the values
 * themselves come from the ValoresObjeto record passed by the caller. Nuevo makes such a record
 * with the types the typed reads expect. SqlObjetos turns the same dictionary into SQL, and Listas
 * builds the code lists separately.
 */
#pragma once

// A small object dictionary for the rule tests and the benchmark: the real objects' property
// names and memory types, each property with its mandatory flag, data type and length.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kelt_rules/gestor_objetos_reglas.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace prueba {

using kelt_rules::Currency;
using kelt_rules::ListaTextos;
using kelt_rules::ValoresObjeto;
using kelt_rules::Variant;

struct Propiedad {
  std::string nombre;
  // Decides the type Nuevo stores and the only RecuperarValor overload that can read the property.
  // It is independent of tipoDato: CODPROV_PERC is 'L' in memory but "CODIGO" as data type.
  char tipo;  // 'S' text, 'L' 32-bit integer, 'C' currency
  bool obligatoria = false;
  std::string tipoDato = "TEXTO";
  std::int32_t num = 0;
  std::string desCas, desEus;
};

class DiccionarioPrueba final : public kelt_rules::IGestorObjetos {
 public:
  DiccionarioPrueba() {
    // Both objects share these properties; the declarant's list then gets three more, for the
    // number of recipients and the totals.
    auto persona = [](bool declarante) {
      std::vector<Propiedad> p = {
          {"NIF", 'S', true, "TEXTO", 9, "NIF", "IFZ"},
          {"NOMBRE", 'S', true, "TEXTO", 40, "Apellidos y nombre o razón social", "Abizenak eta izena edo sozietatearen izena"},
          {"SIGLAS", 'S', false, "TEXTO", 2, "Tipo de vía", "Bide-mota"},
          {"VIA", 'S', false, "TEXTO", 50, "Nombre de la vía", "Bidearen izena"},
          {"NUMERO", 'L', false, "ENTERO", 5, "Número", "Zenbakia"},
          {"LETRA", 'S', false, "TEXTO", 1, "Letra", "Letra"},
          {"PISO", 'S', false, "TEXTO", 3, "Piso", "Solairua"},
          {"MANO", 'S', false, "TEXTO", 3, "Mano", "Eskua"},
          {"ESCALERA", 'S', false, "TEXTO", 2, "Escalera", "Eskailera"},
          {"MUNICIPIO", 'S', false, "TEXTO", 30, "Municipio", "Udalerria"},
          {"DESCPROV", 'S', false, "TEXTO", 30, "Provincia", "Probintzia"},
          {"COD_POS", 'S', false, "TEXTO", 5, "Código postal", "Posta-kodea"},
          {"TIPO_CONTACTO", 'S', false, "TEXTO", 1, "Tipo de contacto", "Harreman-mota"},
          {"NOMB_PERS", 'S', false, "TEXTO", 40, "Persona de contacto", "Harremanetarako pertsona"},
          {"TELF_PERS", 'L', false, "ENTERO", 9, "Teléfono", "Telefonoa"},
      };
      if (declarante) {
        p.push_back({"NUM_PERCEPTORES", 'L', false, "ENTERO", 9, "Número de perceptores", "Hartzaile kopurua"});
        p.push_back({"IMP_BASE", 'C', false, "IMPORTE", 15, "Base de retenciones", "Atxikipen-oinarria"});
        p.push_back({"IMP_RETEN", 'C', false, "IMPORTE", 15, "Retenciones", "Atxikipenak"});
      }
      return p;
    };
    objetos_["PRESENTADOR"] = persona(false);
    objetos_["DECLARANTE"] = persona(true);
    std::vector<Propiedad> dec = {{"RETEN_115", 'S', false, "TEXTO", 1, "Retenciones practicadas", "Atxikipenak egin dira"}};
    for (int i = 1; i <= 12; ++i) {
      // Pads the number to two digits, so the names run from IMP_RESUMEN_01 to IMP_RESUMEN_12.
      std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      dec.push_back({"IMP_RESUMEN_" + n, 'C', false, "IMPORTE", 15, "Importe del periodo " + n, n + ". aldiko zenbatekoa"});
    }
    objetos_["DEC_180"] = dec;
    objetos_["PERCEPTOR"] = {
        {"NIFPERC", 'S', true, "TEXTO", 9, "NIF del perceptor", "Hartzailearen IFZ"},
        {"COD_REPRESENTADO", 'S', false, "TEXTO", 1, "Representante", "Ordezkaria"},
        {"NOMBRE_PERCEPTOR", 'S', false, "TEXTO", 40, "Nombre del perceptor", "Hartzailearen izena"},
        {"NOMBRE_REPRESENTADO", 'S', false, "TEXTO", 40, "Nombre del representado", "Ordezkatuaren izena"},
        {"DESC_PROV_PERC", 'S', false, "TEXTO", 30, "Provincia del perceptor", "Hartzailearen probintzia"},
        {"DESC_PROV_REP", 'S', false, "TEXTO", 30, "Provincia del representado", "Ordezkatuaren probintzia"},
        {"CODPROV_PERC", 'L', false, "CODIGO", 2, "Código de provincia", "Probintzia-kodea"},
        {"CODPROV_REP", 'L', false, "CODIGO", 2, "Código de provincia del representado", "Ordezkatuaren probintzia-kodea"},
        {"MODALIDAD", 'L', false, "ENTERO", 1, "Modalidad", "Modalitatea"},
        {"BASERET", 'C', false, "IMPORTE", 15, "Base de retención", "Atxikipen-oinarria"},
        {"SIGNOBASE", 'S', false, "TEXTO", 1, "Signo de la base", "Oinarriaren zeinua"},
        {"PORCRET", 'C', false, "PORCENTAJE", 5, "Porcentaje de retención", "Atxikipen-ehunekoa"},
        {"RETINGR", 'C', false, "IMPORTE", 15, "Retenciones e ingresos a cuenta", "Atxikipenak eta konturako sarrerak"},
        {"EJERDEV", 'L', false, "ENTERO", 4, "Ejercicio de devengo", "Sortzapen-ekitaldia"},
    };
    // This must run after the last object is filled, since a property added later would have no
    // index entry and Prop would not find it. It stores positions, not pointers, so the index does
    // not depend on where the vectors keep their elements.
    for (auto& [obj, props] : objetos_)
      for (std::size_t i = 0; i < props.size(); ++i) indice_[obj][props[i].nombre] = i;
  }

  const std::unordered_map<std::string, std::vector<Propiedad>>& Objetos() const { return objetos_; }

  // A new record with every property at its empty value.
  ValoresObjeto Nuevo(const std::string& objeto) const {
    // The object name must be written exactly as in the dictionary: at() throws std::out_of_range
    // for an unknown or lower-case name, unlike the queries, which convert names to upper case.
    // The stored types matter, because Leer asks the Variant for exactly std::string, std::int32_t
    // or Currency.
    ValoresObjeto r;
    for (const Propiedad& p : objetos_.at(objeto)) {
      if (p.tipo == 'S') r.Add(Variant(std::string()), p.nombre);
      else if (p.tipo == 'L') r.Add(Variant(std::int32_t(0)), p.nombre);
      else r.Add(Variant(Currency()), p.nombre);
    }
    return r;
  }

  // The type of v picks the overload, and each overload passes the one type letter it accepts, so
  // asking for a property with the wrong type fails instead of converting the value.
  bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r) const override {
    return Leer(o, p, v, r, 'S');
  }
  bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r) const override {
    return Leer(o, p, v, r, 'L');
  }
  bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r) const override {
    return Leer(o, p, v, r, 'C');
  }
  void ObtenerListaPropiedades(std::string_view o, ListaTextos& l) const override {
    // Cleared before the lookup, so an unknown object leaves an empty list and not the caller's
    // old items. Names come out in the order of declaration.
    l.Clear();
    if (const auto* props = Props(o))
      for (const Propiedad& p : *props) l.Add(p.nombre);
  }
  // True means that a mandatory value is missing. Unknown and optional properties give false. For
  // a mandatory one, absence from the record, blank text and a zero number all count as missing: a
  // new PRESENTADOR record gives true for NIF and NOMBRE, and a NIF of three spaces still does.
  bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r) const override {
    const Propiedad* d = Prop(o, p);
    if (!d || !d->obligatoria) return false;
    const Variant* v = r.Item(p);
    if (!v) return true;
    if (const std::string* s = v->Get<std::string>()) return relva::sys::Trim(*s).empty();
    if (const std::int32_t* n = v->Get<std::int32_t>()) return *n == 0;
    if (const Currency* c = v->Get<Currency>()) return *c == Currency();
    return false;
  }
  bool booObligatorio(std::string_view o, std::string_view p) const override {
    const Propiedad* d = Prop(o, p);
    return d && d->obligatoria;
  }
  std::string strTipoDato(std::string_view o, std::string_view p) const override {
    const Propiedad* d = Prop(o, p);
    // An unknown object or property gives an empty string here and 0 in lngNumero, without a
    // message box.
    return d ? d->tipoDato : std::string();
  }
  std::int32_t lngNumero(std::string_view o, std::string_view p) const override {
    const Propiedad* d = Prop(o, p);
    return d ? d->num : 0;
  }

 private:
  // The pointer refers to the dictionary's own vector, so it is valid only while the dictionary
  // lives. Null means an unknown object.
  const std::vector<Propiedad>* Props(std::string_view o) const {
    auto it = objetos_.find(relva::sys::UCase(o));
    return it == objetos_.end() ? nullptr : &it->second;
  }
  // Both names are converted to upper case and then compared exactly, so the dictionary's own
  // names must be in upper case. For example, "perceptor" and "signobase" lead to position 10 of
  // the PERCEPTOR list. The at() call cannot fail, because the index keys were copied from
  // objetos_.
  const Propiedad* Prop(std::string_view o, std::string_view p) const {
    auto it = indice_.find(relva::sys::UCase(o));
    if (it == indice_.end()) return nullptr;
    auto jt = it->second.find(relva::sys::UCase(p));
    return jt == it->second.end() ? nullptr : &objetos_.at(it->first)[jt->second];
  }
  template <class T>
  bool Leer(std::string_view o, std::string_view p, T& v, const ValoresObjeto& r, char tipo) const {
    const Propiedad* d = Prop(o, p);
    const Variant* valor = r.Item(p);
    const T* t = valor ? valor->Get<T>() : nullptr;
    // Three things must hold: the property is in the dictionary, its type letter matches the
    // overload, and the record holds a value of type T. Reading MODALIDAD into a string fails on
    // the letter, 'L' against 'S'. On failure a box is shown and v keeps its previous value.
    if (!d || d->tipo != tipo || !t) {
      relva::forms::MsgBox("Intenta recuperar la propiedad '" + std::string(p) + "' del objeto '" + std::string(o) + "'",
                           relva::forms::vbInformation, "Recuperar Valor");
      return false;
    }
    v = *t;
    return true;
  }

  std::unordered_map<std::string, std::vector<Propiedad>> objetos_;
  // Object name, then property name, to the position in that object's vector in objetos_.
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> indice_;
};

// The OBJETOS rows (fields and their descriptions) of the dictionary, for the error dictionary.
inline std::string SqlObjetos(const DiccionarioPrueba& d) {
  // Statements are joined with ";" and no line breaks, a form CrearBD can split. Texts go between
  // quotes unescaped, so names and descriptions must not contain an apostrophe. ORDEN starts at 1
  // within each object; the order of the objects themselves is unspecified, as they come from an
  // unordered map.
  std::string sql =
      "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE SPANISH, ORDEN INTEGER, CAMPO TEXT COLLATE SPANISH, DES_CAS TEXT, "
      "DES_EUS TEXT);";
  for (const auto& [obj, props] : d.Objetos())
    for (std::size_t i = 0; i < props.size(); ++i)
      sql += "INSERT INTO OBJETOS VALUES ('" + obj + "', " + std::to_string(i + 1) + ", '" + props[i].nombre + "', '" +
             props[i].desCas + "', '" + props[i].desEus + "');";
  return sql;
}

// Code lists: provinces coded 1 to 52 (1 Álava/Araba, 20 Gipuzkoa, 48 Bizkaia), and three
// street-type abbreviations, one without its Spanish text.
inline kelt_rules::colListas Listas() {
  kelt_rules::colListas listas;
  kelt_rules::ListaCodigos provincias;
  for (int i = 1; i <= 52; ++i) {
    std::string cas = "PROVINCIA " + std::to_string(i), eus = "PROBINTZIA " + std::to_string(i);
    // The comma operator keeps both assignments under the same if, so each of these codes replaces
    // its generated Spanish and Basque names together.
    if (i == 1) cas = "ALAVA", eus = "ARABA";
    if (i == 20) cas = "GUIPUZCOA", eus = "GIPUZKOA";
    if (i == 48) cas = "VIZCAYA", eus = "BIZKAIA";
    kelt_rules::FilaCodigo f;
    f.Add(std::to_string(i), "CODIGO");
    f.Add(cas, "DES_CAS");
    f.Add(eus, "DES_EUS");
    // Keys carry the number without padding, as does CODIGO: province 1 is "K_1" with code "1",
    // not "01".
    provincias.Add(std::move(f), "K_" + std::to_string(i));
  }
  listas.Add(std::move(provincias), "PROVINCIAS");
  kelt_rules::ListaCodigos siglas;
  for (auto [cod, cas, eus] : {std::tuple{"CL", "CALLE", "KALEA"}, std::tuple{"AV", "AVENIDA", "ETORBIDEA"},
                               std::tuple{"PZ", "", "ENPARANTZA"}}) {
    kelt_rules::FilaCodigo f;
    f.Add(cod, "CODIGO");
    f.Add(cas, "DES_CAS");
    f.Add(eus, "DES_EUS");
    // The std::string is needed because cod is a plain character pointer, and two of those cannot
    // be joined with +.
    siglas.Add(std::move(f), std::string("K_") + cod);
  }
  listas.Add(std::move(siglas), "SIGLAS");
  return listas;
}

}  // namespace prueba
