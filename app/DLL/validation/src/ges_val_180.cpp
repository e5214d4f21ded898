/*
 * Checks the presenter, declarant, return and recipient records, adding numbered findings to an
 * error list the caller passes in. booInicializar comes first; until then a placeholder manager
 * answers the reads. The rules fetch values by object and property name through S, L, C or
 * CPerceptor and return false on a finding, and an exception becomes a box and a false result. The
 * object keeps property definitions until the next booInicializar, a recipient's amounts for one
 * check and province lookups for an open batch, so it serves one check at a time.
 * booValidarModelo180 groups the findings on declarant and return.
 */
#include "kelt_rules/ges_val_180.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "kelt_validation/cadenas.h"
#include "kestro_general/valnif.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"

namespace kelt_rules {

using kelt_validation::LeerEntero;
using kelt_validation::Normalizar;
using relva::sys::Trim;

IGestorObjetos::~IGestorObjetos() = default;

namespace {

void Info(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// An empty text is blank too. Only spaces count, so a tab makes a text not blank.
bool EnBlanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The failure of a rule: its box, and the rule counts it as a finding.
bool Fallo(const std::exception& e, const char* titulo) {
  Info(e.what(), titulo);
  return false;
}

// The placeholder before booInicializar: it knows no object.
class GestorVacio final : public IGestorObjetos {
 public:
  // The reads show a box, return false and leave the output as it was; the other members answer
  // quietly.
  bool RecuperarValor(std::string_view, std::string_view, std::string&, const ValoresObjeto&) const override {
    return Falta();
  }
  bool RecuperarValor(std::string_view, std::string_view, std::int32_t&, const ValoresObjeto&) const override {
    return Falta();
  }
  bool RecuperarValor(std::string_view, std::string_view, Currency&, const ValoresObjeto&) const override {
    return Falta();
  }
  // With no properties listed, Propiedades builds an empty entry and the mandatory-field and cap
  // rules pass; booInicializar drops such entries later.
  void ObtenerListaPropiedades(std::string_view, ListaTextos& l) const override { l.Clear(); }
  bool booErrorDatoObligatorio(std::string_view, std::string_view, const ValoresObjeto&) const override {
    return false;
  }
  bool booObligatorio(std::string_view, std::string_view) const override { return false; }
  std::string strTipoDato(std::string_view, std::string_view) const override { return {}; }
  std::int32_t lngNumero(std::string_view, std::string_view) const override { return 0; }

 private:
  static bool Falta() {
    Info(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Recuperar Valor");
    return false;
  }
};

const Currency kLimiteBase = Currency::FromTicks(10'000'000'000LL * Currency::kScale);  // 10.000.000.000
// Amounts are held in ticks of 1/kScale: 7.5 x 10,000 = 75,000.
const Currency kPorcReducido = Currency::FromTicks(75'000);                             // 7,5
const Currency kPorcGeneral = Currency::FromTicks(15 * Currency::kScale);               // 15
const Currency kTolerancia = Currency::FromTicks(3 * Currency::kScale);                 // 3

constexpr std::int32_t kEjercicio = 2005;

}  // namespace

bool booNifCorrecto(std::string_view p_strNif) {
  try {
    // The automatic format is switched off before the value is handed over. The other NIF rules
    // take the same steps, and booValidarPerceptor repeats them itself so that it can keep the
    // analysis.
    kestro_general::clsValNIF v;
    v.booAutoFormato(false);
    v.strValor(p_strNif);
    return v.booVal_Correcto();
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Nif");
  }
}

bool booPersonaFisica(std::string_view p_strNif, bool& p_booPF) {
  try {
    kestro_general::clsValNIF v;
    v.booAutoFormato(false);
    v.strValor(p_strNif);
    // Written only when the analysis runs through; after an exception the caller's variable keeps
    // its old value and the result is false.
    p_booPF = v.booPF();
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Persona Fisica");
  }
}

bool booNifExtranjero(std::string_view p_strNif, bool& p_booExtranjero) {
  try {
    kestro_general::clsValNIF v;
    v.booAutoFormato(false);
    v.strValor(p_strNif);
    // Any of the three kinds makes the person foreign. The function's result tells only that the
    // test ran; the answer is in p_booExtranjero.
    p_booExtranjero =
        v.booPFExtranjeroConNie() || v.booPFExtranjeroConNieNoResidente() || v.booPFExtranjeroSinNie();
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Nif extranjero");
  }
}

// gestor_ points at the placeholder from the start, so the reads need no null test. vacio_ must be
// declared before gestor_, since members are initialised in the order of their declaration.
clsGesVal180::clsGesVal180() : vacio_(std::make_unique<GestorVacio>()), gestor_(vacio_.get()) {}
clsGesVal180::~clsGesVal180() = default;

bool clsGesVal180::booInicializar(const IGestorObjetos& p_GesObj, const colListas& p_Listas,
                                  std::string p_strObjPresentador, std::string p_strObjDeclarante,
                                  std::string p_strObjDeclaracion, std::string p_strObjPerceptor,
                                  std::string p_strObjTitulo) {
  try {
    // Only the addresses of the manager and the lists are kept, so both must stay alive while this
    // object uses them.
    gestor_ = &p_GesObj;
    // The definitions kept came from the former manager. ultimasPropiedades_ points into this
    // collection and must be dropped with it.
    propiedades_.Clear();
    ultimasPropiedades_ = nullptr;
    listas_ = &p_Listas;
    strOBJ_PRESENTADOR = std::move(p_strObjPresentador);
    strOBJ_DECLARANTE = std::move(p_strObjDeclarante);
    strOBJ_DECLARACION = std::move(p_strObjDeclaracion);
    strOBJ_PERCEPTOR = std::move(p_strObjPerceptor);
    strOBJ_TITULO = std::move(p_strObjTitulo);
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Inicializar Gestor Validaciones");
  }
}

// The read's own success flag is not passed on: v starts empty, and that is what a rule sees if
// the manager writes nothing. L and C work alike, starting from zero. m is the slot belonging to
// the place of the call.
std::string clsGesVal180::S(const std::string& objeto, std::string_view propiedad, const ValoresObjeto& datos,
                      RanuraLectura& m) const {
  std::string v;
  gestor_->RecuperarValor(objeto, propiedad, v, datos, m);
  return v;
}

std::int32_t clsGesVal180::L(const std::string& objeto, std::string_view propiedad, const ValoresObjeto& datos,
                      RanuraLectura& m) const {
  std::int32_t v = 0;
  gestor_->RecuperarValor(objeto, propiedad, v, datos, m);
  return v;
}

Currency clsGesVal180::C(const std::string& objeto, std::string_view propiedad, const ValoresObjeto& datos,
                      RanuraLectura& m) const {
  Currency v;
  gestor_->RecuperarValor(objeto, propiedad, v, datos, m);
  return v;
}

// Reads a recipient's amount through the memory of the running check. leido is an entry of
// leidos_.importe, and the caller must pair it with the right property: 0 for BASERET, 1 for
// PORCRET, 2 for RETINGR.
Currency clsGesVal180::CPerceptor(std::string_view propiedad, const ValoresObjeto& datos, RanuraLectura& m,
                                  std::optional<Currency>& leido) const {
  // The record is recognised by its address. Outside booValidarPerceptor the memory names no
  // record, so a call then reads anew.
  const bool enCurso = leidos_.datos == &datos;
  if (enCurso && leido) return *leido;
  Currency v;
  // Only a read that succeeded is remembered; after a failed one the next rule asks the manager
  // again.
  if (gestor_->RecuperarValor(strOBJ_PERCEPTOR, propiedad, v, datos, m) && enCurso) leido = v;
  return v;
}

// Null when no lists have been set; the callers test for it and treat the lookup as failed.
const ListaCodigos* clsGesVal180::Lista(std::string_view nombre) const {
  return listas_ ? listas_->Item(nombre) : nullptr;
}

// ---- Shared field rules ----

namespace {
// The recipient's amounts the withholding rules read more than once, in the order of Leidos.
constexpr std::string_view kImportesRecordados[] = {"BASERET", "PORCRET", "RETINGR"};
}  // namespace

// Looks first at the object asked for last, then at the entries kept, and only then asks the
// manager. The returned reference holds until another object's definitions are built or
// booInicializar runs, since adding an entry may move the others.
const clsGesVal180::PropiedadesObjeto& clsGesVal180::Propiedades(const std::string& objeto) {
  if (ultimasPropiedades_ && ultimoObjeto_ == objeto) return *ultimasPropiedades_;
  if (const PropiedadesObjeto* p = propiedades_.Item(objeto)) {
    ultimasPropiedades_ = p;
    ultimoObjeto_ = objeto;
    return *p;
  }
  PropiedadesObjeto nuevo;
  ListaTextos lista;
  gestor_->ObtenerListaPropiedades(objeto, lista);
  for (const std::string& p : lista) {
    // The two tests are independent: a mandatory amount enters both lists.
    if (gestor_->booObligatorio(objeto, p)) nuevo.obligatorias.push_back({p, {}});
    if (gestor_->strTipoDato(objeto, p) == "IMPORTE") {
      // The cap stays empty for a num below 3, which the cap rule reports, and for one of 17 or
      // more, which it passes over.
      Importe imp{p, gestor_->lngNumero(objeto, p), {}, std::nullopt, -1};
      // The cap is num - 2 nines and ".99"; from 17 on it lies beyond every currency amount.
      if (imp.num >= 3 && imp.num - 2 <= 14) {
        // A num of 5 leaves 3 nines: entero becomes 1,000, and 1,000 x 10,000 - 100 ticks is
        // 999.99.
        std::int64_t entero = 1;
        for (int i = 0; i < imp.num - 2; ++i) entero *= 10;
        imp.tope = Currency::FromTicks(entero * Currency::kScale - 100);
      }
      // The place found here is the index into leidos_.importe, so the order of the table must
      // match the indexes the withholding rules use.
      for (int k = 0; k < 3; ++k)
        if (p == kImportesRecordados[k]) imp.recordado = k;
      nuevo.importes.push_back(std::move(imp));
    }
  }
  ultimasPropiedades_ = nullptr;  // the entries may move as one is added
  propiedades_.Add(std::move(nuevo), objeto);
  // The new entry was moved into the collection, so it is looked up again to get the address where
  // it now lives.
  ultimasPropiedades_ = propiedades_.Item(objeto);
  ultimoObjeto_ = objeto;
  return *ultimasPropiedades_;
}

bool clsGesVal180::booValidarObligatorios(const std::string& objeto, const ValoresObjeto& datos,
                                          clsListaErrores& lista) {
  try {
    // Only the first missing one, in definition order, is reported.
    for (const Obligatoria& p : Propiedades(objeto).obligatorias) {
      // True means the value is missing. The slot lives in the kept entry, so later calls for this
      // property hand over the same one.
      if (gestor_->booErrorDatoObligatorio(objeto, p.nombre, datos, p.ranura)) {
        lista.booAgregarError(1, objeto, 0, p.nombre);
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Campos obligatorios");
  }
}

// Compares each amount, sign aside, with the cap Propiedades worked out, and stops at the first
// one over it. Remembered amounts are used by address: the caller must pass strOBJ_PERCEPTOR
// itself and the record under check, as a copy with the same text reads anew.
bool clsGesVal180::booValidarTopesImportes(const std::string& objeto, const ValoresObjeto& datos,
                                           clsListaErrores& lista) {
  try {
    for (const Importe& imp : Propiedades(objeto).importes) {
      // A num below 3 leaves no nine before the decimals. That is a fault of the definition and
      // not of the data, so it gives a box and false but no entry in the list.
      if (imp.num < 3) {
        Info(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Topes Importes");
        return false;
      }
      if (!imp.tope) continue;
      // Within a recipient's check the recipient's amounts are remembered.
      Currency valor = imp.recordado >= 0 && leidos_.datos == &datos && &objeto == &strOBJ_PERCEPTOR
                           ? CPerceptor(imp.nombre, datos, imp.ranura, leidos_.importe[imp.recordado])
                           : C(objeto, imp.nombre, datos, imp.ranura);
      // Negated comes back empty when the opposite amount does not fit; that counts as over the
      // cap.
      std::optional<Currency> absoluto = valor < Currency() ? valor.Negated() : std::optional<Currency>(valor);
      if (!absoluto || *absoluto > *imp.tope) {
        lista.booAgregarError(71, objeto, 0, imp.nombre);
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Topes Importes");
  }
}

// Counts the words of the name and asks for a minimum that depends on the NIF: 2 for a foreign
// natural person, 3 for another natural person, 1 otherwise. analizado must be an analysis of this
// same nif; when it is null the rule makes its own.
bool clsGesVal180::booValidarNombre(const std::string& nif, const std::string& nombre, const std::string& objeto,
                                    const std::string& campo, clsListaErrores& lista,
                                    const kestro_general::clsValNIF* analizado) {
  try {
    // Trimming makes a run of blanks between words count once: "UNO  DOS" has 2.
    std::size_t palabras = kelt_validation::ContarPiezas(nombre, " ", true);
    bool ok = true;
    // One analysis of the NIF answers both the person kind and the foreign test.
    std::optional<kestro_general::clsValNIF> propio;
    // propio is declared outside this block because analizado points into it until the end of the
    // rule.
    if (!analizado) {
      propio.emplace();
      propio->booAutoFormato(false);
      propio->strValor(nif);
      analizado = &*propio;
    }
    const kestro_general::clsValNIF& v = *analizado;
    bool fisica = v.booPF();
    if (fisica) {
      bool extranjero =
          v.booPFExtranjeroConNie() || v.booPFExtranjeroConNieNoResidente() || v.booPFExtranjeroSinNie();
      if (extranjero && palabras < 2) {
        lista.booAgregarError(3, objeto, 0, campo);
        ok = false;
      } else if (!extranjero && palabras < 3) {
        lista.booAgregarError(4, objeto, 0, campo);
        ok = false;
      }
    } else if (palabras < 1) {
      // The count is 0 only for an empty name; a name of blanks gives one empty piece.
      lista.booAgregarError(5, objeto, 0, campo);
      ok = false;
    }
    return ok;
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Nombre");
  }
}

// ---- Code-list lookups ----

bool clsGesVal180::booValidarSiglas(const ListaCodigos& p_colSiglas, std::string_view p_strCod) const {
  // A code passes when its row exists and carries a DES_CAS text; a row with that text empty fails
  // like a missing one.
  const FilaCodigo* fila = p_colSiglas.Item("K_" + std::string(p_strCod));
  if (!fila) return false;
  const std::string* des = fila->Item("DES_CAS");
  return des && !des->empty();
}

namespace {

// The rows keyed "K_1", "K_2", ... asked in turn, each found by its key, without building a text
// on the heap: a list laid out in that order (as the code lists are loaded) gives each row from
// its place in the walk, with a look at its key instead of a keyed search.
class RecorridoK {
 public:
  // The list must not change during the walk, which holds a reference to it and an iterator into
  // it.
  explicit RecorridoK(const ListaCodigos& lista) : lista_(lista), it_(lista.begin()) {}
  // Asked with 1, 2, 3, ... in turn.
  const FilaCodigo* Siguiente() {
    // The key goes up before the row is looked at, so the first call asks for "K_1".
    Contar();
    const std::string_view k(clave_, largo_);
    if (it_ != lista_.end()) {
      const std::string* propia = it_.Key();
      const FilaCodigo* fila = &*it_;
      // The walk moves on even when the key does not match, so a list in another order still gives
      // the right rows, at the cost of the keyed search below.
      ++it_;
      // Keys are unique ignoring case: the row whose key this is, is the one searched for.
      if (propia && (relva::sys::SameText(*propia, k) || relva::sys::EqualsNoCase(*propia, k))) return fila;
    }
    return lista_.Item(k);
  }

 private:
  // The key's number one up, in its digits.
  void Contar() {
    // From "K_19" the 9 turns to 0 and the 1 goes up, giving "K_20". From "K_9" no digit is left
    // to raise, so the key grows by one place to "K_10"; the bare "K_" becomes "K_1" on the same
    // path.
    std::size_t i = largo_;
    while (i > 2 && clave_[i - 1] == '9') clave_[--i] = '0';
    if (i > 2) {
      ++clave_[i - 1];
    } else {
      clave_[2] = '1';
      for (std::size_t j = 3; j <= largo_; ++j) clave_[j] = '0';
      ++largo_;
    }
  }
  const ListaCodigos& lista_;
  ListaCodigos::const_iterator it_;
  // The prefix leaves 22 places for digits, more than the 20 that the largest 64-bit count needs.
  char clave_[24] = {'K', '_'};
  std::size_t largo_ = 2;
};

}  // namespace

// The province and postcode lookups walk the rows keyed "K_1", "K_2", ... up to the list's row
// count as the list stands at the call (nothing of it is kept between calls); a missing key or
// column ends the walk as a failure.
//
// A province is known by either language's name, whatever the language of the run: the run's
// language is walked first, then the other's, so a name that one language gives one province and
// the other another means the province of the run's language.
bool clsGesVal180::booValidarProvincia(const ListaCodigos& p_colProvincias, std::string_view p_strProv,
                                       bool& p_booCorrecta, std::string_view p_strIdioma,
                                       std::int32_t& p_lngCod) const {
  // Three answers come back: p_booCorrecta tells that the name was found, p_lngCod gives its code,
  // and the result is true for a code other than 0. A name found with an unreadable code is
  // therefore correct and still fails.
  p_booCorrecta = false;
  // A language other than "C" or "E" fails before any row is read.
  const char* propia = p_strIdioma == "C" ? "DES_CAS" : p_strIdioma == "E" ? "DES_EUS" : nullptr;
  if (!propia) return false;
  const char* otra = p_strIdioma == "C" ? "DES_EUS" : "DES_CAS";
  const std::size_t filas = p_colProvincias.Count();
  for (const char* columna : {propia, otra}) {
    RecorridoK recorrido(p_colProvincias);
    std::size_t hueco = 0;  // rows made alike keep the column in the same place
    for (std::size_t i = 1; i <= filas; ++i) {
      const FilaCodigo* fila = recorrido.Siguiente();
      // A gap in the keys fails at once, even if the name stands further on or is known in the
      // other language.
      if (!fila) return false;
      const std::string* des = fila->ItemHint(columna, hueco);
      if (!des) return false;
      if (relva::sys::SameText(*des, p_strProv)) {
        p_booCorrecta = true;
        const std::string* cod = fila->Item("CODIGO");
        std::optional<std::int32_t> n = cod ? LeerEntero(*cod) : std::nullopt;
        // With the code missing or not a whole number, p_lngCod keeps what the caller had put in
        // it.
        if (!n) return false;
        p_lngCod = *n;
        return p_lngCod != 0;
      }
    }
  }
  // Without a match the code is still the caller's, so a caller must pass 0 for an unknown name to
  // fail.
  return p_lngCod != 0;
}

void clsGesVal180::AbrirLote() {
  lote_ = true;
  // With no list noted, the first lookup of the batch sets both the list and the language.
  loteLista_ = nullptr;
  loteProvincias_.clear();
}

void clsGesVal180::CerrarLote() {
  lote_ = false;
  loteLista_ = nullptr;
  loteProvincias_.clear();
}

// The lookup of a recipient's province (asked with the code 0), remembered while a batch is open.
bool clsGesVal180::ProvinciaDelLote(const ListaCodigos& lista, std::string_view prov, bool& correcta,
                                    std::string_view idioma, std::int32_t& cod) {
  // A starting code other than 0 would change the answer for an unknown name, so such calls bypass
  // the memory.
  if (!lote_ || cod != 0) return booValidarProvincia(lista, prov, correcta, idioma, cod);
  // The memory serves one list and one language at a time. The list is recognised by its address
  // alone, so its rows must not change while the batch is open.
  if (loteLista_ != &lista || loteIdioma_ != idioma) {
    loteProvincias_.clear();
    loteLista_ = &lista;
    loteIdioma_.assign(idioma);
  }
  // The name is remembered exactly as written. Failed lookups are kept too, so a wrong name
  // repeated across many recipients is walked once.
  auto it = loteProvincias_.find(std::string(prov));
  if (it == loteProvincias_.end()) {
    ProvinciaRecordada r;
    r.ok = booValidarProvincia(lista, prov, r.correcta, idioma, r.cod);
    it = loteProvincias_.emplace(std::string(prov), r).first;
  }
  correcta = it->second.correcta;
  cod = it->second.cod;
  return it->second.ok;
}

bool clsGesVal180::booValidarMunicipio(const ListaCodigos& p_colMunicipio, std::string_view p_strMunicipio,
                                       bool& p_booCorrecta, std::string_view p_strIdioma,
                                       std::int32_t& p_lngCod) const {
  // Unlike the province lookup, this one clears the code first, takes the rows in the list's own
  // order and looks in the given language alone, so what the caller left in p_lngCod has no
  // effect.
  p_booCorrecta = false;
  p_lngCod = 0;
  const char* columna = p_strIdioma == "C" ? "DES_CAS" : p_strIdioma == "E" ? "DES_EUS" : nullptr;
  if (!columna) return false;
  for (const FilaCodigo& fila : p_colMunicipio) {
    const std::string* des = fila.Item(columna);
    if (!des) return false;
    // The text must match exactly, case included, and the first row that does decides.
    if (*des == p_strMunicipio) {
      p_booCorrecta = true;
      const std::string* cod = fila.Item("CODIGO");
      std::optional<std::int32_t> n = cod ? LeerEntero(*cod) : std::nullopt;
      if (!n) return false;
      p_lngCod = *n;
      break;
    }
  }
  return p_lngCod != 0;
}

bool clsGesVal180::booValidarCodigoPostal(const ListaCodigos& provincias, std::string_view cp, bool& encontrado,
                                          std::int32_t& cod) const {
  encontrado = false;
  // Only the first two characters count: "48001" gives 48 and "01234" gives 1. They are compared
  // with CODIGO as numbers, so "01" and "1" are the same province. An empty postcode gives no
  // number and fails.
  std::optional<std::int32_t> p = LeerEntero(cp.substr(0, 2));
  if (!p) return false;
  const std::size_t filas = provincias.Count();
  RecorridoK recorrido(provincias);
  for (std::size_t i = 1; i <= filas; ++i) {
    const FilaCodigo* fila = recorrido.Siguiente();
    if (!fila) return false;
    const std::string* c = fila->Item("CODIGO");
    std::optional<std::int32_t> n = c ? LeerEntero(*c) : std::nullopt;
    // A row whose code cannot be read ends the walk as a failure, even if the province stands
    // further on.
    if (!n) return false;
    if (*n == *p) {
      encontrado = true;
      cod = *n;
      break;
    }
  }
  // As in the province lookup, cod is not cleared on entry; a caller must start it at 0 for an
  // unknown province to fail.
  return cod != 0;
}

// ---- Presenter and declarant ----

bool clsGesVal180::booValidarDomicilio(const std::string& objeto, const ValoresObjeto& datos, clsListaErrores& lista) {
  try {
    bool ok = true;
    // The slots come in pairs, 1 for the declarant and 0 for any other object.
    const int k = objeto == strOBJ_DECLARANTE ? 1 : 0;
    std::string siglas = S(objeto, "SIGLAS", datos, ranuras_.siglas[k]);
    std::string via = S(objeto, "VIA", datos, ranuras_.via[k]);
    std::int32_t numero = L(objeto, "NUMERO", datos, ranuras_.numero[k]);
    std::string letra = S(objeto, "LETRA", datos, ranuras_.letra[k]);
    std::string piso = S(objeto, "PISO", datos, ranuras_.piso[k]);
    std::string mano = S(objeto, "MANO", datos, ranuras_.mano[k]);
    std::string escalera = S(objeto, "ESCALERA", datos, ranuras_.escalera[k]);
    std::string municipio = S(objeto, "MUNICIPIO", datos, ranuras_.municipio[k]);
    std::string descprov = S(objeto, "DESCPROV", datos, ranuras_.descprovDom[k]);
    std::string codpos = S(objeto, "COD_POS", datos, ranuras_.codposDom[k]);
    // One part filled in makes five parts mandatory: PISO alone gives five findings with code 66.
    // NUMERO, LETRA, PISO, MANO and ESCALERA may stay empty, and an address with no part at all
    // passes.
    bool alguno = numero > 0;
    for (const std::string* t : {&siglas, &via, &letra, &piso, &mano, &escalera, &municipio, &descprov, &codpos})
      if (!EnBlanco(*t)) alguno = true;
    if (alguno) {
      const std::pair<const char*, const std::string*> partes[] = {
          {"SIGLAS", &siglas}, {"VIA", &via}, {"DESCPROV", &descprov}, {"MUNICIPIO", &municipio}, {"COD_POS", &codpos}};
      for (const auto& [campo, valor] : partes) {
        if (EnBlanco(*valor)) {
          lista.booAgregarError(66, objeto, 0, campo);
          ok = false;
        }
      }
    }
    if (!EnBlanco(siglas)) {
      const ListaCodigos* lSiglas = Lista("SIGLAS");
      // Without the list no code can be confirmed, so a SIGLAS that was filled in is reported.
      if (!lSiglas || !booValidarSiglas(*lSiglas, siglas)) {
        lista.booAgregarError(2, objeto, 0, "SIGLAS");
        ok = false;
      }
    }
    return ok;
  } catch (const std::exception& e) {
    return Fallo(e, "Validar domicilio");
  }
}

// Runs the rules common to presenter and declarant, the flag choosing the object, the slots and
// some of the codes. A finding does not end the check, and ok only goes from true to false, so one
// call gathers the findings of all the rules unless an exception cuts it short.
bool clsGesVal180::booValidarPersona(const ValoresObjeto& datos, std::string_view idioma, clsListaErrores& lista,
                                     bool declarante) {
  const std::string& objeto = declarante ? strOBJ_DECLARANTE : strOBJ_PRESENTADOR;
  const int k = declarante ? 1 : 0;
  bool ok = true;
  try {
    std::string nif = S(objeto, "NIF", datos, ranuras_.nif[k]);
    std::string nombre = S(objeto, "NOMBRE", datos, ranuras_.nombre[k]);
    std::string descprov = S(objeto, "DESCPROV", datos, ranuras_.descprov[k]);
    std::string codpos = S(objeto, "COD_POS", datos, ranuras_.codpos[k]);
    std::string nombPers = S(objeto, "NOMB_PERS", datos, ranuras_.nombPers[k]);
    std::int32_t telefono = L(objeto, "TELF_PERS", datos, ranuras_.telefono[k]);

    if (!booValidarObligatorios(objeto, datos, lista)) ok = false;
    if (declarante && !booValidarTopesImportes(objeto, datos, lista)) ok = false;
    if (!booNifCorrecto(nif)) {
      lista.booAgregarError(2, objeto, 0, "NIF");
      ok = false;
    }
    // An incorrect NIF does not skip the name rule; a blank name does.
    if (!EnBlanco(nombre) && !booValidarNombre(nif, nombre, objeto, "NOMBRE", lista)) ok = false;
    if (!booValidarDomicilio(objeto, datos, lista)) ok = false;

    const ListaCodigos* provincias = Lista("PROVINCIAS");
    // An empty list takes the place of an absent one: no province is found and the code stays 0,
    // so the case ends as a finding and not as a null access.
    static const ListaCodigos sinLista;
    if (!provincias) provincias = &sinLista;
    // The presenter skips a province of blanks; the declarant looks it up.
    if (declarante ? !descprov.empty() : !EnBlanco(descprov)) {
      bool correcta = false;
      // Must start at 0: the lookup fails for an unknown name only while the code is still 0.
      std::int32_t cod = 0;
      if (!booValidarProvincia(*provincias, descprov, correcta, idioma, cod)) {
        lista.booAgregarError(2, objeto, 0, "DESCPROV");
        ok = false;
      }
    }
    if (declarante ? !codpos.empty() : !EnBlanco(codpos)) {
      bool encontrado = false;
      std::int32_t cod = 0;
      if (!booValidarCodigoPostal(*provincias, codpos, encontrado, cod)) {
        lista.booAgregarError(68, objeto, 0, "COD_POS");
        ok = false;
      }
    }

    // The contact type: "P" (presenter) or "R" (declarant) means the record's own person is the
    // contact, which must then be a natural person.
    bool tipoOk = true;
    // Its own try block turns an exception here into a wrong contact type, and the telephone is
    // still checked.
    try {
      std::string tipo = S(objeto, "TIPO_CONTACTO", datos, ranuras_.tipoContacto[k]);
      bool fisica = false;
      // A NIF that cannot be analysed counts as a wrong type. A contact type other than this
      // record's own letter passes whatever the person is.
      if (!booPersonaFisica(nif, fisica)) tipoOk = false;
      else tipoOk = !(tipo == (declarante ? "R" : "P") && !fisica);
    } catch (const std::exception& e) {
      tipoOk = Fallo(e, "Validar Tipo de Contacto");
    }
    if (!tipoOk) {
      lista.booAgregarError(declarante ? 8 : 7, objeto, 0, "NOMB_PERS");
      ok = false;
    } else {
      try {
        // The contact name needs two words. It is counted only when the contact type holds, so
        // NOMB_PERS gets one of these two findings and not both.
        if (kelt_validation::ContarPiezas(nombPers, " ", true) < 2) {
          lista.booAgregarError(3, objeto, 0, "NOMB_PERS");
          ok = false;
        }
      } catch (const std::exception& e) {
        ok = Fallo(e, "Validar Nombre de Contacto");
      }
    }

    // A telephone is none (0) or has nine digits or more.
    if (!(telefono == 0 || telefono >= 100'000'000)) {
      lista.booAgregarError(2, objeto, 0, "TELF_PERS");
      ok = false;
    }
  } catch (const std::exception& e) {
    ok = Fallo(e, declarante ? "Validar Declarante" : "Validar Presentador");
  }
  return ok;
}

bool clsGesVal180::booValidarPresentador(const ValoresObjeto& p_colDatos, std::string_view p_strIdioma,
                                         clsListaErrores& p_objListaErrores) {
  return booValidarPersona(p_colDatos, p_strIdioma, p_objListaErrores, false);
}

bool clsGesVal180::booValidarDeclarante(const ValoresObjeto& p_colDatos, std::string_view p_strIdioma,
                                        clsListaErrores& p_objListaErrores) {
  return booValidarPersona(p_colDatos, p_strIdioma, p_objListaErrores, true);
}

// ---- Return ----

bool clsGesVal180::booSinImportes(const ValoresObjeto& p_colDatos) {
  try {
    // "IMP_RESUMEN_12" has 14 characters and its closing null, which fits in 16.
    char nombre[16];
    for (int n = 1; n <= 12; ++n) {
      std::snprintf(nombre, sizeof nombre, "IMP_RESUMEN_%02d", n);
      // Each amount is tested by itself, so opposite signs do not cancel out; the first one other
      // than zero settles the answer.
      if (C(strOBJ_DECLARACION, nombre, p_colDatos, ranuras_.resumen[n - 1]) != Currency()) return false;
    }
    return true;
  } catch (const std::exception& e) {
    Fallo(e, "Sin importes");
    // A failed read counts as having amounts, so booValidarDeclaracion then applies its rule for
    // "N".
    return false;
  }
}

// The mandatory fields, RETEN_115 and the caps are checked apart, so an exception in one part does
// not keep the next from running.
bool clsGesVal180::booValidarDeclaracion(const ValoresObjeto& p_colDatos, clsListaErrores& p_objListaErrores) {
  const std::string& objeto = strOBJ_DECLARACION;
  bool ok = true;
  try {
    if (!booValidarObligatorios(objeto, p_colDatos, p_objListaErrores)) ok = false;
  } catch (const std::exception& e) {
    ok = Fallo(e, "Validar Declaración");
  }
  try {
    std::string respuesta = S(objeto, "RETEN_115", p_colDatos, ranuras_.reten115);
    // RETEN_115 must agree with the summary amounts. With all twelve at zero "_" gives 30 and "S"
    // gives 31; with an amount present "N" gives 32. Other pairs pass, such as "N" without
    // amounts.
    if (booSinImportes(p_colDatos)) {
      if (respuesta == "_") {
        p_objListaErrores.booAgregarError(30, objeto, 0, "RETEN_115");
        ok = false;
      } else if (respuesta == "S") {
        p_objListaErrores.booAgregarError(31, objeto, 0, kelt_errors::kCampoGeneral);
        ok = false;
      }
    } else if (respuesta == "N") {
      p_objListaErrores.booAgregarError(32, objeto, 0, "RETEN_115");
      ok = false;
    }
  } catch (const std::exception& e) {
    ok = Fallo(e, "Validar Declaración");
  }
  // Stands outside the try blocks because this rule catches its own exceptions.
  if (!booValidarTopesImportes(objeto, p_colDatos, p_objListaErrores)) ok = false;
  return ok;
}

// ---- Recipient ----

bool clsGesVal180::booValidarPerceptor(const ValoresObjeto& p_colDatos, const ValoresObjeto& p_colDatosDeclarante,
                                       std::string_view p_strIdioma, clsListaErrores& p_objListaErrores,
                                       bool p_booImportar) {
  // Must stay a reference: the cap rule compares its address with that of strOBJ_PERCEPTOR before
  // it uses the remembered amounts.
  const std::string& objeto = strOBJ_PERCEPTOR;
  clsListaErrores& lista = p_objListaErrores;
  // The amounts read during this check are remembered for it alone.
  struct Recuerdo {
    Leidos& l;
    Recuerdo(Leidos& leidos, const ValoresObjeto& datos) : l(leidos) { l = Leidos{&datos, {}}; }
    // Runs on every way out, early returns included. Without it a later record placed at the same
    // address would be given these amounts.
    ~Recuerdo() { l = Leidos{}; }
  } recuerdo(leidos_, p_colDatos);
  bool ok = true;
  try {
    std::string nif = S(objeto, "NIFPERC", p_colDatos, ranuras_.nifPerc);
    std::string representado = S(objeto, "COD_REPRESENTADO", p_colDatos, ranuras_.representado);
    std::string nifDeclarante = S(strOBJ_DECLARANTE, "NIF", p_colDatosDeclarante, ranuras_.nifDeclarante);
    // "0" selects the PERCEPTOR fields, any other value the REPRESENTADO ones. The flag is also
    // the slot index, so the two fields do not share a slot.
    bool propio = representado == "0";
    const char* campoNombre = propio ? "NOMBRE_PERCEPTOR" : "NOMBRE_REPRESENTADO";
    const char* campoProvincia = propio ? "DESC_PROV_PERC" : "DESC_PROV_REP";
    const char* campoCodProv = propio ? "CODPROV_PERC" : "CODPROV_REP";
    std::string nombre = S(objeto, campoNombre, p_colDatos, ranuras_.nombrePerc[propio]);
    std::string provincia = S(objeto, campoProvincia, p_colDatos, ranuras_.provinciaPerc[propio]);
    std::int32_t codProv = L(objeto, campoCodProv, p_colDatos, ranuras_.codProvPerc[propio]);

    if (!booValidarObligatorios(objeto, p_colDatos, lista)) ok = false;
    if (!booValidarTopesImportes(objeto, p_colDatos, lista)) ok = false;
    // booNifCorrecto's analysis, kept for the name rule when it ran without a failure.
    std::optional<kestro_general::clsValNIF> analisis;
    bool nifCorrecto = false;
    try {
      analisis.emplace();
      analisis->booAutoFormato(false);
      analisis->strValor(nif);
      nifCorrecto = analisis->booVal_Correcto();
      // An analysis that reports an error number is dropped while its verdict on the NIF stays;
      // the name rule then makes its own.
      if (analisis->intError() != 0) analisis.reset();
    } catch (const std::exception& e) {
      analisis.reset();
      nifCorrecto = Fallo(e, "Validar Nif");
    }
    if (!nifCorrecto) {
      lista.booAgregarError(2, objeto, 0, "NIFPERC");
      // Ends the check: without a correct NIF neither the name, the province nor the withholding
      // rules run. The test against the declarant below ends it the same way.
      return false;
    }
    // The two texts are compared as read, with no trimming or change of case.
    if (nif == nifDeclarante) {
      lista.booAgregarError(74, objeto, 0, "NIFPERC");
      return false;
    }
    if (EnBlanco(nombre)) {
      lista.booAgregarError(1, objeto, 0, "NOMBRE_PERCEPTOR");
      ok = false;
    } else if (!booValidarNombre(nif, nombre, objeto, campoNombre, lista, analisis ? &*analisis : nullptr)) {
      ok = false;
    }
    if (codProv != 0) {
      const ListaCodigos* provincias = Lista("PROVINCIAS");
      bool correcta = false;
      // Starting at 0 lets ProvinciaDelLote use its memory. codProv only decides whether there is
      // a province to look up; the lookup itself goes by the name.
      std::int32_t cod = 0;
      if (!provincias || !ProvinciaDelLote(*provincias, provincia, correcta, p_strIdioma, cod)) {
        lista.booAgregarError(2, objeto, 0, "CODPROV_PERC");
        ok = false;
      }
    } else {
      lista.booAgregarError(1, objeto, 0, p_booImportar ? "CODPROV_PERC" : "DESC_PROV_PERC");
      ok = false;
    }
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Perceptor");
  }
  // These rules run while recuerdo is alive, so one successful read of the base serves four of
  // them and one of the percentage serves two. Each runs whatever the others found, and their
  // order is the order of the findings.
  if (!booValidarModalidad(p_colDatos, lista, p_booImportar)) ok = false;
  if (!booValidarBaseRetenciones(p_colDatos, lista)) ok = false;
  if (!booValidarPorcRetencion(p_colDatos, lista)) ok = false;
  if (!booValidarRetencEIngr(p_colDatos, lista)) ok = false;
  if (!booValidarEjDevengo(p_colDatos, lista)) ok = false;
  return ok;
}

namespace {
constexpr const char* kPerceptor = "PERCEPTOR";  // the object the withholding rules report on
}

bool clsGesVal180::booValidarModalidad(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores,
                                       bool p_booImportar) {
  try {
    // A value the manager does not fill in stays 0 and is refused like any other than 1 and 2.
    std::int32_t modalidad = L(strOBJ_PERCEPTOR, "MODALIDAD", p_Datos, ranuras_.modalidad);
    if (modalidad != 1 && modalidad != 2) {
      p_objListaErrores.booAgregarError(p_booImportar ? 18 : 1, kPerceptor, 0, "MODALIDAD");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Modalidad");
  }
}

bool clsGesVal180::booValidarBaseRetenciones(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores) {
  try {
    bool ok = true;
    // Each of the four rules that use the base has its own read slot, but they share entry 0 of
    // the memory.
    Currency base = CPerceptor("BASERET", p_Datos, ranuras_.baseRet[0], leidos_.importe[0]);
    auto agregar = [&](std::int32_t codigo, const char* campo) {
      p_objListaErrores.booAgregarError(codigo, kPerceptor, 0, campo);
      ok = false;
    };
    if (base == Currency()) agregar(22, "BASERET");
    // Both limits are allowed: exactly 10,000,000,000 passes and one tick more gives 17. Zero, too
    // high and too low exclude each other, so BASERET gets at most one finding here.
    if (base > kLimiteBase) agregar(17, "BASERET");
    if (base < Currency::FromTicks(-kLimiteBase.Ticks())) agregar(72, "BASERET");
    // " n " becomes "N" and passes, and so does a sign left blank.
    std::string signo = Normalizar(S(strOBJ_PERCEPTOR, "SIGNOBASE", p_Datos, ranuras_.signoBase));
    if (!signo.empty() && signo != "N") agregar(73, "SIGNOBASE");
    return ok;
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Base de Retenciones");
  }
}

bool clsGesVal180::booValidarPorcRetencion(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores) {
  try {
    Currency base = CPerceptor("BASERET", p_Datos, ranuras_.baseRet[1], leidos_.importe[0]);
    Currency porc = CPerceptor("PORCRET", p_Datos, ranuras_.porcRet[0], leidos_.importe[1]);
    // The sign of the base decides which percentages are allowed: below zero only 0, above zero
    // only 7.5 or 15. A base of 0 passes here with any percentage, since booValidarBaseRetenciones
    // already reports it.
    if (base < Currency() && porc != Currency()) {
      p_objListaErrores.booAgregarError(14, kPerceptor, 0, "PORCRET");
      return false;
    }
    if (base > Currency() && porc != kPorcReducido && porc != kPorcGeneral) {
      p_objListaErrores.booAgregarError(13, kPerceptor, 0, "PORCRET");
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Porcentaje de Retención");
  }
}

bool clsGesVal180::booValidarRetencEIngr(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores) {
  const char* titulo = "Validar Retenciones e Ingresos a Cuenta";
  try {
    bool ok = true;
    Currency base = CPerceptor("BASERET", p_Datos, ranuras_.baseRet[2], leidos_.importe[0]);
    Currency porc = CPerceptor("PORCRET", p_Datos, ranuras_.porcRet[1], leidos_.importe[1]);
    Currency ret = CPerceptor("RETINGR", p_Datos, ranuras_.retIngr, leidos_.importe[2]);
    auto agregar = [&](std::int32_t codigo) {
      p_objListaErrores.booAgregarError(codigo, kPerceptor, 0, "RETINGR");
      ok = false;
    };
    // These tests can add up: base 100, percentage 0 and withholding 100 give 12 and 10. A base
    // and a withholding both at 0 give 10 as well.
    if (porc == Currency() && ret != Currency()) agregar(12);
    if (ret < Currency()) agregar(11);
    if (base >= Currency() && ret >= base) agregar(10);
    if (base > Currency() && porc != Currency()) {
      // base x percentage on amounts, / 100 as a floating value, back to an amount.
      std::optional<Currency> producto = base.Times(porc);
      // 1,000 at 15 gives a product of 15,000 and an expected 150. A step that overflows comes
      // back empty and leaves the later ones empty too.
      std::optional<Currency> esperada = producto ? Currency::FromDouble(producto->ToDouble() / 100.0) : std::nullopt;
      std::optional<Currency> diferencia = esperada ? ret.Minus(*esperada) : std::nullopt;
      // The difference is taken without its sign and the tolerance itself is allowed: with 150
      // expected, 147 to 153 pass and 153.01 gives 2.
      if (diferencia && *diferencia < Currency()) diferencia = diferencia->Negated();
      if (!diferencia) {
        // With no difference to compare, the rule fails with a box and adds no entry for it to the
        // list.
        Info(relva::sys::ErrorDescription(relva::sys::err::kOverflow), titulo);
        ok = false;
      } else if (*diferencia > kTolerancia) {
        agregar(2);
      }
    }
    return ok;
  } catch (const std::exception& e) {
    return Fallo(e, titulo);
  }
}

bool clsGesVal180::booValidarEjDevengo(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores) {
  try {
    bool ok = true;
    Currency base = CPerceptor("BASERET", p_Datos, ranuras_.baseRet[3], leidos_.importe[0]);
    std::int32_t ejercicio = L(strOBJ_PERCEPTOR, "EJERDEV", p_Datos, ranuras_.ejerDev);
    auto agregar = [&](std::int32_t codigo, const char* campo) {
      p_objListaErrores.booAgregarError(codigo, kPerceptor, 0, campo);
      ok = false;
    };
    // A negative base needs an earlier year: 2004 passes, while 0 and 2005 give 19. A later year
    // is left to the next test.
    if (base < Currency() && (ejercicio == 0 || ejercicio == kEjercicio)) agregar(19, "BASERET");
    if (ejercicio > kEjercicio) agregar(20, "EJERDEV");
    // A year of 0 is accepted here as none given. Otherwise 1995 to 2005 remain, and a negative
    // year is refused too.
    if (ejercicio != 0 && ejercicio <= 1994) agregar(21, "EJERDEV");
    return ok;
  } catch (const std::exception& e) {
    return Fallo(e, "Validar Ejercicio de Devengo");
  }
}

// ---- Grouped check ----

void clsGesVal180::AgregarMsg(const std::string& p_strValor, const std::string& p_strKey) {
  // A false from Add is taken as a key already in use; the box is the only sign of it, as the
  // caller gets no result.
  if (!colTextos_.Add(p_strValor, p_strKey))
    Info(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey),
         "Agregar mensaje al Gestor de Validaciones");
}

void clsGesVal180::VaciarMsg() {
  try {
    colTextos_.Clear();
  } catch (const std::exception& e) {
    Info(e.what(), "Vaciar los mensajes del Gestor de Validaciones");
  }
}

std::string clsGesVal180::strMensajeValidacion(int n) const {
  // The texts must have been added through AgregarMsg under "K_1", "K_2" and so on. A number
  // without a text gives an empty one, so a heading comes out shorter and the check goes on.
  const std::string* t = colTextos_.Item("K_" + std::to_string(n));
  return t ? *t : std::string();
}

// Builds the groups in the order title, declarant, return, each with its own error list, and
// returns true only if declarant and return both pass. The presenter and the recipients are not
// checked here; they have their own calls.
bool clsGesVal180::booValidarModelo180(const colObjetos& p_colDatos, colGruposValidacion& p_colErrores,
                                       std::string_view p_strIdioma, kelt_errors::clsGestorErrores& p_objGestorErrores) {
  bool ok = true;
  // The groups of an earlier call go first, even if this one then fails.
  p_colErrores.Clear();
  try {
    static const ValoresObjeto vacio;
    const ValoresObjeto* declarante = p_colDatos.Item(strOBJ_DECLARANTE);
    const ValoresObjeto* declaracion = p_colDatos.Item(strOBJ_DECLARACION);
    if (!declarante || !declaracion) {
      Info(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Validar Modelo180");
      ok = false;
    }
    // With the declarant missing the name is read from an empty record, so the title and declarant
    // groups are still built although the result is already false.
    std::string nombre = S(strOBJ_DECLARANTE, "NOMBRE", declarante ? *declarante : vacio, ranuras_.nombreTitulo);

    GrupoValidacion titulo{strMensajeValidacion(1) + "180", strMensajeValidacion(2) + nombre,
                           p_objGestorErrores.objCrearListaErrores()};
    p_colErrores.Add(std::move(titulo), strOBJ_TITULO);

    GrupoValidacion grupoDec{strMensajeValidacion(3), nombre, p_objGestorErrores.objCrearListaErrores()};
    // The order matters: the list and the record are tested before they are dereferenced, and the
    // lack of either makes the result false.
    if (!grupoDec.colErrores || !declarante ||
        !booValidarDeclarante(*declarante, p_strIdioma, *grupoDec.colErrores))
      ok = false;
    // Added after the check because the move gives the error list away; the group goes in with or
    // without findings.
    p_colErrores.Add(std::move(grupoDec), strOBJ_DECLARANTE);

    // Also guards the dereference of declaracion, since a missing one has already set ok to false.
    // A declarant with findings leaves the return unchecked and without a group.
    if (ok) {
      GrupoValidacion grupoRet{strMensajeValidacion(5), std::string(), p_objGestorErrores.objCrearListaErrores()};
      if (!grupoRet.colErrores || !booValidarDeclaracion(*declaracion, *grupoRet.colErrores)) ok = false;
      p_colErrores.Add(std::move(grupoRet), strOBJ_DECLARACION);
    }
  } catch (const std::exception& e) {
    ok = Fallo(e, "Validar Modelo180");
  }
  return ok;
}

}  // namespace kelt_rules
