/*
 * Collects the errors found in validated data and hands them out in a fixed order of presentation.
 * booAgregarError checks code, object and field against the manager and stores a record with their
 * three order numbers and the grade copied in. Primero and OrdenPresentacion then rank the records
 * by object, field and error order from those copies, without going back to the manager. strMsgBox
 * does need it again, to turn a record into text in the chosen language.
 */
#include "kelt_errors/lista_errores.h"

#include <algorithm>
#include <exception>
#include <set>
#include <tuple>
#include <unordered_map>

#include "kelt_validation/cadenas.h"
#include "relva/forms/msgbox.h"

namespace kelt_errors {

using kelt_validation::Normalizar;
using relva::sys::Trim;

namespace {

void Info(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// These two names stand for no field of the object, so they are never looked up among its
// definitions.
bool EsPseudoCampo(std::string_view nombre) { return nombre == kCampoGeneral || nombre == kCampoAviso; }

bool EnBlanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void NormalizarSiNoBlanco(std::string& s) {
  if (!EnBlanco(s)) s = Normalizar(s);
}

// Puts the errors of pseudo-fields behind those of an object's real fields, as long as the orders
// in the table stay below this number.
constexpr std::int32_t kOrdenPseudoCampo = 9999;

}  // namespace

// p_strCampo is written only when the record has a real field that is found; otherwise it keeps
// what the caller had in it. A missing definition gives an empty text, after the manager has shown
// its message.
std::string clsRegError::strMsgBox(const clsGestorErrores& p_objGestorErrores, std::string_view p_strIdioma,
                                   std::string& p_strCampo) const {
  try {
    bool eus = p_strIdioma == "E";
    const clsDefError* def = p_objGestorErrores.objDefError(codigo_);
    if (!def) return {};
    std::string texto = eus ? def->strDesEus : def->strDesCas;
    const std::string& nombre = campo_.strNombre();
    bool real = !EsPseudoCampo(nombre) && !EnBlanco(nombre);
    std::string lineaCampo;
    if (real) {
      // objDefCampo normalises its arguments in place, so it gets copies; the record's own names
      // cannot be changed from a const method.
      std::string obj = objeto_, campo = nombre;
      const clsDefCampo* dc = p_objGestorErrores.objDefCampo(obj, campo);
      if (!dc) return {};
      lineaCampo = eus ? dc->strDesEus : dc->strDesCas;
      p_strCampo = nombre;
    }
    // With the text "Dato no válido", the complement "MAX 10" and a field described as "Importe",
    // the result is "Campo: Importe", a carriage return and "Error: Dato no válido. MAX 10". The
    // name of the field picks the word before the text; the grade in tipo_ has no part in it.
    if (!EnBlanco(complemento_)) texto += ". " + complemento_;
    if (real) lineaCampo = (eus ? "Eremua: " : "Campo: ") + lineaCampo;
    if (nombre == kCampoAviso) texto = (eus ? "Oharra: " : "Aviso: ") + texto;
    else texto = (eus ? "Akatsa: " : "Error: ") + texto;
    return real ? lineaCampo + "\r" + texto : texto;
  } catch (const std::exception& e) {
    Info(e.what(), "strMsgBox");
    return {};
  }
}

// Both arguments come back normalised. A key already there is refused with a message and keeps its
// first value.
bool clsIdentificacion::booAgregarClave(std::string& p_strCampo, std::string& p_strValorCampo) {
  p_strCampo = Normalizar(p_strCampo);
  p_strValorCampo = Normalizar(p_strValorCampo);
  if (kelt_validation::booExisteClaveColeccion(p_strCampo, claves_)) {
    Info("La clave " + p_strCampo + " ya existe en la lista de claves", "Agregar Clave");
    return false;
  }
  claves_.Add(p_strValorCampo, p_strCampo);
  return true;
}

// An empty result can also be the stored value of a key; only a missing key shows the message.
std::string clsIdentificacion::strValorClave(std::string& p_strCampo) const {
  p_strCampo = Normalizar(p_strCampo);
  const std::string* v = claves_.Item(p_strCampo);
  if (!v) {
    Info("La clave " + p_strCampo + " no existe en la lista de claves", "Valor Clave");
    return {};
  }
  return *v;
}

clsListaErrores::clsListaErrores() = default;

// A manager set from outside wins. Otherwise the list creates its own on first use and keeps it,
// which a const method can do only because propio_ is mutable; that manager has no definitions
// until it is initialised.
clsGestorErrores& clsListaErrores::Gestor() const {
  if (gestor_) return *gestor_;
  if (!propio_) propio_ = std::make_unique<clsGestorErrores>();
  return *propio_;
}
clsListaErrores::~clsListaErrores() = default;

// All lookups come before the record is built, so a failed one leaves the list as it was, with the
// message already shown. The string arguments are changed in place: object and field are always
// normalised, the others only when not blank.
bool clsListaErrores::booAgregarError(std::int32_t p_lngCodigo, std::string& p_strObjeto, std::int32_t p_lngObjetoNdx,
                                      std::string& p_strCampo, std::string& p_strCampoAdicional,
                                      std::int32_t p_lngNdxCampo, std::int32_t p_lngNdxCampoAdicional,
                                      std::string& p_strValorCampo, std::string& p_strValorCampoAdicional,
                                      std::string& p_strTextoComplementario) {
  try {
    p_strObjeto = Normalizar(p_strObjeto);
    p_strCampo = Normalizar(p_strCampo);
    NormalizarSiNoBlanco(p_strCampoAdicional);
    NormalizarSiNoBlanco(p_strValorCampo);
    NormalizarSiNoBlanco(p_strValorCampoAdicional);
    NormalizarSiNoBlanco(p_strTextoComplementario);

    const clsGestorErrores& gestor = Gestor();
    const clsDefError* def = gestor.objDefError(p_lngCodigo);
    if (!def) return false;
    const clsDefObjeto* obj = gestor.objDefObjeto(p_strObjeto);
    if (!obj) return false;
    std::int32_t ordenCampo = kOrdenPseudoCampo;
    if (!EsPseudoCampo(p_strCampo)) {
      const clsDefCampo* campo = obj->objCampo(p_strCampo);
      if (!campo) return false;
      ordenCampo = campo->lngOrden;
    }
    // The additional field must belong to the same object. When it is blank, its index and value
    // are left out of the record as well.
    bool adicional = !EnBlanco(p_strCampoAdicional);
    if (adicional && !obj->objCampo(p_strCampoAdicional)) return false;

    clsRegError reg;
    reg.codigo_ = p_lngCodigo;
    reg.objeto_ = p_strObjeto;
    reg.objetoNdx_ = p_lngObjetoNdx;
    // Normalised again because blank arguments were passed over above: the caller's text stays
    // blank as it came, while the record holds the normalised form.
    reg.complemento_ = Normalizar(p_strTextoComplementario);
    reg.campo_.nombre_ = p_strCampo;
    reg.campo_.ndx_ = p_lngNdxCampo;
    reg.campo_.valor_ = Normalizar(p_strValorCampo);
    if (adicional) {
      reg.campoAdicional_.nombre_ = p_strCampoAdicional;
      reg.campoAdicional_.ndx_ = p_lngNdxCampoAdicional;
      reg.campoAdicional_.valor_ = Normalizar(p_strValorCampoAdicional);
    }
    reg.ordenObjeto_ = obj->lngOrden;
    reg.ordenCampo_ = ordenCampo;
    reg.ordenError_ = def->lngOrden;
    reg.tipo_ = def->strTipo;
    errores_.Add(std::move(reg));
    return true;
  } catch (const std::exception& e) {
    Info(e.what(), "Agregar Error");
    Info("Error en la creación del Registro de Error", "Agregar Error");
    return false;
  }
}

// The full version needs strings it can change, so local copies are passed and the caller's views
// stay untouched.
bool clsListaErrores::booAgregarError(std::int32_t p_lngCodigo, std::string_view p_strObjeto,
                                      std::int32_t p_lngObjetoNdx, std::string_view p_strCampo) {
  std::string objeto(p_strObjeto), campo(p_strCampo), adicional, valor, valorAdicional, complemento;
  return booAgregarError(p_lngCodigo, objeto, p_lngObjetoNdx, campo, adicional, 0, 0, valor, valorAdicional,
                         complemento);
}

// Looks only at the first field in error of the first object in error; an error of the wanted
// grade elsewhere does not count. The grade decides whether there is a result, not which one: if
// that group holds an AVISO of order 1 and a GRAVE of order 2, asking for "GRAVE" returns the
// AVISO record. With aviso set, finding none is silent.
const clsRegError* clsListaErrores::Primero(const char* tipo, bool aviso) const {
  const char* titulo = "Primer Error";
  try {
    // First erroneous object: lowest object order, the earliest record on a tie.
    const clsRegError* minObj = nullptr;
    for (const clsRegError& r : errores_)
      if (!minObj || r.ordenObjeto_ < minObj->ordenObjeto_) minObj = &r;
    const clsRegError* candidato = nullptr;
    bool hay = false;
    if (minObj) {
      const std::string& objeto = minObj->objeto_;
      // Its first erroneous field.
      const clsRegError* minCampo = nullptr;
      for (const clsRegError& r : errores_)
        if (r.objeto_ == objeto && (!minCampo || r.ordenCampo_ < minCampo->ordenCampo_)) minCampo = &r;
      // minCampo cannot be null here, since the record behind minObj belongs to this object
      // itself.
      const std::string& campo = minCampo->campo_.nombre_;
      // The group's lowest-ordered error, and whether the group holds one of the grade.
      for (const clsRegError& r : errores_) {
        if (r.objeto_ != objeto || r.campo_.nombre_ != campo) continue;
        // The strict comparison keeps the earliest record when error orders are equal.
        if (!candidato || r.ordenError_ < candidato->ordenError_) candidato = &r;
        if (r.tipo_ == tipo) hay = true;
      }
    }
    if (!hay) {
      if (!aviso) relva::forms::MsgBox("No existe ningún error Grave en la lista de errores", relva::forms::vbOKOnly);
      return nullptr;
    }
    return candidato;
  } catch (const std::exception& e) {
    Info(e.what(), titulo);
    return nullptr;
  }
}

const clsRegError* clsListaErrores::objPrimerError() const { return Primero("GRAVE", false); }
const clsRegError* clsListaErrores::objPrimerAviso() const { return Primero("AVISO", true); }

// Gives out each record once, as pointers to those the list holds, so the result is for use while
// they stay in it.
std::vector<const clsRegError*> clsListaErrores::OrdenPresentacion() const {
  // The display loop takes the first error again and again: the object of the earliest
  // remaining record among those of the lowest object order, within it the field of its
  // earliest remaining record among those of the lowest field order, and in that group the
  // earliest record of the lowest error order. Ties among objects and fields therefore follow
  // the records still left, so the loop is replayed, each choice kept in an ordered set.
  struct Grupo {
    std::int32_t ordenCampo;
    std::vector<std::size_t> registros;  // by position
    std::size_t primero = 0;             // first not taken out, by position
    std::vector<std::size_t> porError;   // the order the group gives them out
    std::size_t siguiente = 0;
  };
  struct Objeto {
    std::int32_t orden;
    std::vector<std::size_t> registros;
    std::size_t primero = 0;
    // Field name to index in the shared vector of groups. The map belongs to one object, so equal
    // field names in two objects make two groups.
    std::unordered_map<std::string, std::size_t> campos;
    std::set<std::tuple<std::int32_t, std::size_t, std::size_t>> grupos;  // (field order, earliest, group)
  };
  std::vector<const clsRegError*> regs;
  regs.reserve(errores_.Count());
  for (const clsRegError& r : errores_) regs.push_back(&r);
  const std::size_t n = regs.size();

  std::vector<Objeto> objetos;
  std::vector<Grupo> grupos;
  std::unordered_map<std::string, std::size_t> porNombre;
  for (std::size_t i = 0; i < n; ++i) {
    const clsRegError& r = *regs[i];
    // The size before the insertion is the index the new element will get. Indices are kept
    // instead of pointers because both vectors grow in this loop and may move their elements.
    auto [o, nuevo] = porNombre.try_emplace(r.objeto_, objetos.size());
    if (nuevo) objetos.push_back(Objeto{r.ordenObjeto_, {}, 0, {}, {}});
    // Taken after the push_back above, which could have left an earlier reference dangling.
    Objeto& obj = objetos[o->second];
    obj.registros.push_back(i);
    auto [g, nuevoGrupo] = obj.campos.try_emplace(r.campo_.nombre_, grupos.size());
    if (nuevoGrupo) grupos.push_back(Grupo{r.ordenCampo_, {}, 0, {}, 0});
    grupos[g->second].registros.push_back(i);
  }
  std::set<std::tuple<std::int32_t, std::size_t, std::size_t>> cola;  // (object order, earliest, object)
  for (std::size_t o = 0; o < objetos.size(); ++o) {
    Objeto& obj = objetos[o];
    for (const auto& [nombre, g] : obj.campos) {
      Grupo& grp = grupos[g];
      grp.porError = grp.registros;
      // A stable sort keeps records of equal error order in the sequence they were added.
      std::stable_sort(grp.porError.begin(), grp.porError.end(),
                       [&](std::size_t a, std::size_t b) { return regs[a]->ordenError_ < regs[b]->ordenError_; });
      // A group receives its first record in the same pass that creates it, so front() exists
      // here, as it does for the object below.
      obj.grupos.emplace(grp.ordenCampo, grp.registros.front(), g);
    }
    cola.emplace(obj.orden, obj.registros.front(), o);
  }

  std::vector<bool> fuera(n, false);
  // Moves a position past the records already given out. It only goes forward, so all its calls
  // together walk each list once.
  auto avanzar = [&](const std::vector<std::size_t>& v, std::size_t& p) {
    while (p < v.size() && fuera[v[p]]) ++p;
  };
  std::vector<const clsRegError*> out;
  out.reserve(n);
  // Suppose one object has records 0 and 2 in field X and 1 in field Y, with all orders equal. X
  // goes first with 0; its earliest record left is now 2, so Y with 1 comes next, and X ends with
  // 2.
  while (!cola.empty()) {
    const std::size_t o = std::get<2>(*cola.begin());
    Objeto& obj = objetos[o];
    const std::size_t g = std::get<2>(*obj.grupos.begin());
    Grupo& grp = grupos[g];
    // Stays in range because a group is in the set only while it has records left, and each turn
    // takes exactly one.
    const std::size_t i = grp.porError[grp.siguiente++];
    out.push_back(regs[i]);
    fuera[i] = true;

    // The keys of a set cannot be changed in place, so the group's entry is removed and put back
    // with its new earliest record, or left out once the group is empty. The object's entry in
    // cola goes through the same steps.
    obj.grupos.erase(obj.grupos.begin());
    avanzar(grp.registros, grp.primero);
    if (grp.primero < grp.registros.size()) obj.grupos.emplace(grp.ordenCampo, grp.registros[grp.primero], g);
    cola.erase(cola.begin());
    avanzar(obj.registros, obj.primero);
    // An object returns to the queue only with records left, so its set of groups is not empty
    // when its next turn reads the first one.
    if (obj.primero < obj.registros.size()) cola.emplace(obj.orden, obj.registros[obj.primero], o);
  }
  return out;
}

}  // namespace kelt_errors
