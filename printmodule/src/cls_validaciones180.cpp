/*
 * Checks the rules on records already converted into objects: presenter, declarant and recipients.
 * A rule reads the properties of one named record through the object manager, adds coded errors to
 * the caller's collection and tells whether the record passed. Recipients' amounts have to go
 * through booValidarImportes before the rules on base, percentage and withholding, which compare
 * scaled values. strReferencia, strNifPerceptor and intNumeroDeclaracionProceso are shared state
 * that ends up in the errors, so they have to belong to the record being checked.
 */
#include "mirkan/cls_validaciones180.h"

#include <exception>
#include <stdexcept>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_general/valnif.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kestro_general::clsValNIF;

namespace {

constexpr const char* kGrave = "GRV";
// The earliest accrual year that booValidarEjDevengo accepts: 1995 passes and 1994 gives "830".
constexpr std::int32_t kPrimerDevengo = 1995;

// A failure met while a rule works: shown, and the rule goes on.
struct Fallo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The object named as a view: the literal names of the rules make no text of their own.
const ValoresObjeto& Registro(const colObjetos& set, std::string_view objeto) {
  const ValoresObjeto* r = RegistroDe(set, objeto);
  if (!r) throw Fallo(sys::ErrorDescription(sys::err::kInvalidCall, std::string(objeto)));
  return *r;
}
// The writable form, for the rules that put scaled or changed values back into the record.
ValoresObjeto& Registro(colObjetos& set, std::string_view objeto) {
  ValoresObjeto* r = RegistroDe(set, objeto);
  if (!r) throw Fallo(sys::ErrorDescription(sys::err::kInvalidCall, std::string(objeto)));
  return *r;
}

// The property named as a view: a literal keeps its own text, where its last slot is kept.
template <class T>
T Leer(const kelt_objects::clsgestorObjetos& g, const ValoresObjeto& r, std::string_view objeto,
       std::string_view propiedad) {
  return LeerValor<T>(g, objeto, propiedad, r);
}

void Caja(const std::exception& e, const char* titulo) { MostrarFallo(e.what(), titulo); }

// The lowest amount has no positive counterpart in the type, so its negation gives nothing and the
// highest amount stands in for it.
Currency Absoluto(Currency c) { return c < Currency() ? c.Negated().value_or(Currency::Max()) : c; }

}  // namespace

// Throws instead of giving null, so rules can use the manager without a test. Rules with their own
// try turn this into a box and a false result; those built on MIRKAN_REGLA have no try around it,
// so there the exception reaches the caller.
const kelt_objects::clsgestorObjetos& clsValidaciones180::Gestor() const {
  if (!objPresentacion || !objPresentacion->clsGestorObjetos) throw Fallo(sys::ErrorDescription(91));
  return *objPresentacion->clsGestorObjetos;
}

std::string clsValidaciones180::Idioma() const {
  if (!objPresentacion || !objPresentacion->clsGestorParametros) return {};
  return objPresentacion->clsGestorParametros->strParametro("IDIOMA");
}

// The detail is joined to the message as it stands, so a caller that wants a separator passes it
// along, as booValidarNIF does with " : ".
void clsValidaciones180::Error(const std::string& codigo, const std::string& detalle, const std::string& referencia,
                               colErrores& errores) {
  if (!objPresentacion || !objPresentacion->clsGestorMensajes || !objPresentacion->clsGestorErrores)
    throw Fallo(sys::ErrorDescription(91));
  std::string texto = strTextoMensaje(*objPresentacion->clsGestorMensajes, codigo, kGrave, Idioma()) + detalle;
  objPresentacion->clsGestorErrores->booActualizarColeccionErrores(intNumeroDeclaracionProceso, codigo, kGrave, texto,
                                                                   referencia, errores);
}

// ---------------------------------------------------------------- every kind of record

bool clsValidaciones180::booValidarDatosObligatorios(const kelt_objects::clsgestorObjetos& g, const ValoresObjeto& objeto,
                                                     colErrores& errores, const std::string& nombre,
                                                     const std::string& referencia, const std::string& tipoReg) {
  bool ok = true;
  try {
    AtributosObjeto leidos;
    const AtributosObjeto* atributos = nullptr;
    // The submission's attributes describe its own manager only. For another manager they are read
    // anew and copied into leidos, which lives on after the local cache is gone, so the pointer
    // stays good for the loop.
    if (objPresentacion && objPresentacion->clsGestorObjetos == &g) {
      atributos = &objPresentacion->Atributos(nombre);
    } else {
      CacheAtributos cache;
      leidos = cache.De(g, nombre);
      atributos = &leidos;
    }
    for (const AtributosPropiedad& a : *atributos) {
      // One object can be filled from several record types, so only the properties tagged with the
      // type just read are judged: on type "6" a mandatory property tagged "0" is passed over.
      if (!a.obligatorio || a.tag != tipoReg) continue;
      // Empty: 0 for numbers and amounts, blank for a text; a flag never is.
      bool vacio = false;
      const kelt_objects::Variant* v = objeto.ItemHint(a.nombre, detail::HuecoLectura(a.nombre));
      // A value held in its declared type is judged here. One that is absent, or held in another
      // type, falls through to the manager's own test; only a flag that is present skips it.
      if (v && a.tipoMemoria == "CUR" && v->Get<Currency>()) vacio = *v->Get<Currency>() == Currency();
      else if (v && a.tipoMemoria == "LNG" && v->Get<std::int32_t>()) vacio = *v->Get<std::int32_t>() == 0;
      else if (v && a.tipoMemoria == "STR" && v->Get<std::string>())
        vacio = v->Get<std::string>()->find_first_not_of(' ') == std::string::npos;  // blank once trimmed
      else if (!v || a.tipoMemoria != "BOO") vacio = g.booErrorDatoObligatorio(nombre, a.nombre, objeto);
      if (!vacio) continue;
      Error("095", g.strDescripcion(nombre, a.nombre, Idioma()), referencia, errores);
      ok = false;
    }
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos Obligatorios");
    ok = false;
  }
  return ok;
}

// The year is looked up under the record type: type "1" reads EJERCICIO_1. A year that cannot be
// read counts as a wrong one, so the exception path adds "834" as well.
bool clsValidaciones180::booValidarEjercicio(std::int16_t ejercicio, const colObjetos& datos, colErrores& errores,
                                             const std::string& objeto, const std::string& tipoReg) {
  try {
    const ValoresObjeto& r = Registro(datos, objeto);
    // The usual names are fixed texts, so that the read keeps its slot from record to record.
    static const std::string kNombres[] = {"EJERCICIO_0", "EJERCICIO_1", "EJERCICIO_2"};
    // nombre is only a view, so a name built for another type needs an owner that lives until the
    // read below.
    std::string propio;
    std::string_view nombre;
    if (tipoReg.size() == 1 && tipoReg[0] >= '0' && tipoReg[0] <= '2') nombre = kNombres[tipoReg[0] - '0'];
    else nombre = propio = "EJERCICIO_" + tipoReg;
    std::int32_t leido = Leer<std::int32_t>(Gestor(), r, objeto, nombre);
    if (leido == ejercicio) return true;
    Error("834", "", strReferencia, errores);
    return false;
  } catch (const std::exception& e) {
    Caja(e, "Validar Ejercicio");
    // Adding the error can itself throw, for example without a message manager. That second
    // failure is dropped, as the first has already been shown.
    try {
      Error("834", "", strReferencia, errores);
    } catch (...) {
    }
    return false;
  }
}

// ---------------------------------------------------------------- NIFs and names

bool clsValidaciones180::booValidarNIF(clsValNIF& nif, colErrores& errores, std::int16_t tipo) {
  try {
    // A NIF has to be correct and also belong to one of the two kinds; one that is correct but of
    // neither kind is refused.
    if (nif.booVal_Correcto() && (nif.booPF() || nif.booPJ())) return true;
    const char* codigo = "812";
    // The number tells whose NIF was wrong: 0 for the presenter, 1 and 8 for the declarant's two
    // records, 2 for the recipient and 3 for the representative. Any other value keeps "812".
    switch (tipo) {
      case 0: codigo = "811"; break;
      case 1: codigo = "802"; break;
      case 2: codigo = "810"; break;
      case 3: codigo = "812"; break;
      case 8: codigo = "833"; break;
      default: break;
    }
    Error(codigo, " : " + nif.strValor(), strReferencia, errores);
    return false;
  } catch (const std::exception& e) {
    Caja(e, "Validar NIF");
    return false;
  }
}

// Spaces and commas both end a word and a run of them counts once: "A B, C" gives 3, and so does
// "A-B C D". An empty text gives 0.
std::int16_t clsValidaciones180::intObtenerNumeroPalabras(const std::string& texto) {
  std::int16_t n = 0;
  bool enPalabra = false;
  for (char c : texto) {
    if (c == ' ' || c == ',') {
      enPalabra = false;
    } else if (!enPalabra) {
      enPalabra = true;
      // The count stops at the highest 16-bit value instead of overflowing.
      if (n < INT16_MAX) ++n;
    }
  }
  return n;
}

// Applies only when booPF holds. The three foreign kinds need two words in the name and the others
// three, so "A B" passes for the first and gives "012" for the rest. ok is only ever lowered,
// which keeps earlier failures of the caller.
void clsValidaciones180::ReglaNombre(clsValNIF& nif, const std::string& nombre, colErrores& errores, bool& ok) {
  if (!nif.booPF()) return;
  std::int16_t palabras = intObtenerNumeroPalabras(nombre);
  bool extranjero = nif.booPFExtranjeroConNie() || nif.booPFExtranjeroConNieNoResidente() || nif.booPFExtranjeroSinNie();
  if (extranjero) {
    if (palabras < 2) {
      Error("013", "", strReferencia, errores);
      ok = false;
    }
  } else if (palabras < 3) {
    Error("012", "", strReferencia, errores);
    ok = false;
  }
}

bool clsValidaciones180::booValidarDatosPerceptor(const colObjetos& set, colErrores& errores, const std::string&) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    const ValoresObjeto& r = Registro(set, "PERCEPTOR");
    // The three references are in use together, so each read gets a buffer of its own; with a
    // shared one a later read could overwrite an earlier text.
    std::string aparte[3];
    const std::string& repr = LeerTexto(g, "PERCEPTOR", "NIF_REPR_PERC", r, aparte[0]);
    const std::string& perc = LeerTexto(g, "PERCEPTOR", "NIF_PERC_PERC", r, aparte[1]);
    const std::string& nombre = LeerTexto(g, "PERCEPTOR", "NOMBRE_PERC", r, aparte[2]);
    bool hayRepr = repr.find_first_not_of(' ') != std::string::npos;
    bool hayPerc = perc.find_first_not_of(' ') != std::string::npos;
    clsValNIF nif;
    // Exactly one of the two NIFs has to be filled. The flags are equal when both or neither are,
    // and then "813" is added and neither NIF is checked further.
    if (hayRepr == hayPerc) {
      Error("813", strNifPerceptor, strReferencia, errores);
      ok = false;
    }
    // After these two steps nif holds the one NIF that was filled, so the name below is judged by
    // the representative's NIF when that is the one given.
    if (ok && hayRepr) {
      nif.strValor(repr);
      if (!booValidarNIF(nif, errores, 3)) ok = false;
    }
    if (ok && hayPerc) {
      nif.strValor(perc);
      if (!booValidarNIF(nif, errores, 2)) ok = false;
    }
    // The same word limits as ReglaNombre, but here the recipient's NIF goes into the error so
    // that the user can find the record.
    if (nif.booPF()) {
      std::int16_t palabras = intObtenerNumeroPalabras(nombre);
      bool extranjero =
          nif.booPFExtranjeroConNie() || nif.booPFExtranjeroConNieNoResidente() || nif.booPFExtranjeroSinNie();
      if (extranjero && palabras < 2) {
        Error("013", strNifPerceptor, strReferencia, errores);
        ok = false;
      } else if (!extranjero && palabras < 3) {
        Error("012", strNifPerceptor, strReferencia, errores);
        ok = false;
      }
    }
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Perceptor");
    ok = false;
  }
  return ok;
}

// ---------------------------------------------------------------- recipients' amounts

Currency clsValidaciones180::curCentesimas(Currency c) {
  // A hundredth of the ticks, the remainder rounded half to even: the nearest ten-thousandth of
  // the amount over 100. In 64 bits, as the quotient is always smaller than the amount.
  const std::int64_t t = c.Ticks();
  // Division cuts towards zero and the remainder keeps the sign of t: -351 gives q = -3 and r =
  // -51.
  std::int64_t q = t / 100;
  const std::int64_t r = t % 100;
  const std::int64_t doble = 2 * (r < 0 ? -r : r);
  // Comparing twice the remainder with 100 finds the half without fractions. 250 ticks stay at 2,
  // as 2 is even; 350 go from 3 to 4; -351 go from -3 to -4.
  if (doble > 100 || (doble == 100 && q % 2 != 0)) q += t < 0 ? -1 : 1;
  return Currency::FromTicks(q);
}

// Scales the recipient's three amounts by a hundredth and writes them back, so it has to run
// exactly once for each record read; a second run would divide them again. The base also goes to
// the caller, with its sign: 123456 marked negative comes back as -1234.56.
bool clsValidaciones180::booValidarImportes(colObjetos& set, colErrores&, Currency& base) {
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    ValoresObjeto& r = Registro(set, "PERCEPTOR");
    Currency b = Leer<Currency>(g, r, "PERCEPTOR", "BASERETNUM_PERC");
    std::string aparte;
    const std::string& signo = LeerTexto(g, "PERCEPTOR", "SIGNO_BASERET_PERC", r, aparte);
    Currency pct = Leer<Currency>(g, r, "PERCEPTOR", "PORCRET_PERC");
    Currency ret = Leer<Currency>(g, r, "PERCEPTOR", "RETINGR_PERC");
    // The record keeps base and sign apart. They are joined before scaling, so that the later
    // rules can test for a base below zero.
    if (booSignoNegativo(signo)) b = b.Negated().value_or(b);
    base = curCentesimas(b);
    // Each assigned amount goes to the end of the record. Once a recipient has had them, the
    // record read again in place ends with the three in this order, where moving each to the end
    // again would leave them: they take their values there, and every slot stays where it was.
    static constexpr std::string_view kClaves[] = {"BASERETNUM_PERC", "PORCRET_PERC", "RETINGR_PERC"};
    // In the order of kClaves, since keys and values are matched by index below.
    const Currency valores[] = {base, curCentesimas(pct), curCentesimas(ret)};
    const std::size_t n = r.Count();
    // Writing in place bypasses AsignarValor, so it is allowed only after the manager has accepted
    // all three properties before. Positions count from 1: with 20 entries the last three are 18,
    // 19 and 20, and n >= 3 keeps the first of them at 1 or above.
    if (m_booImportesAdmitidos && n >= 3) {
      kelt_objects::Variant* destino[3] = {};
      // The three places are all checked before one is written, so a mismatch leaves the record
      // untouched for the assignments below.
      bool enSitio = true;
      for (std::size_t k = 0; k < 3 && enSitio; ++k) {
        const std::string* clave = r.KeyAt(n - 2 + k);
        enSitio = clave && *clave == kClaves[k] && (destino[k] = r.Item(n - 2 + k)) != nullptr;
      }
      if (enSitio) {
        for (std::size_t k = 0; k < 3; ++k) *destino[k] = kelt_objects::Variant(valores[k]);
        return true;
      }
    }
    bool admitidos = true;
    // The call stands before && so that each amount is assigned even after an earlier one was
    // refused.
    for (std::size_t k = 0; k < 3; ++k) admitidos = g.AsignarValor("PERCEPTOR", kClaves[k], valores[k], r) && admitidos;
    m_booImportesAdmitidos = admitidos;
    return true;
  } catch (const std::exception& e) {
    Caja(e, "Validar Importes del Perceptor");
    return false;
  }
}

namespace {

// The checks of one amount rule, in their order; a failed check adds its error and the rule
// goes on. Without the record "PERCEPTOR" no condition can be evaluated: every check counts as
// failed, as a failed evaluation of a condition does.
// The error of a failed check goes through `error`, called with its code; held by reference, as
// every recipient runs the rules.
template <class FError>
class ReglaImportes {
 public:
  // A missing record is shown once, here; the reads then give zeros without showing it again.
  ReglaImportes(const kelt_objects::clsgestorObjetos& g, const colObjetos& set, const char* titulo, FError& error)
      : g_(g), titulo_(titulo), error_(error) {
    r_ = RegistroDe(set, "PERCEPTOR");
    if (!r_) MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall, "PERCEPTOR"), titulo);
  }
  bool Leido() const { return r_ != nullptr; }
  // The zero given without a record is only a filler: Comprobar ignores the condition in that case
  // and fails the check.
  Currency Cur(const char* p) const { return r_ ? LeerValor<Currency>(g_, "PERCEPTOR", p, *r_) : Currency(); }
  std::int32_t Lng(const char* p) const { return r_ ? LeerValor<std::int32_t>(g_, "PERCEPTOR", p, *r_) : 0; }
  void Comprobar(bool falla, const char* codigo) {
    if (r_ && !falla) return;
    // Adding the error may throw. That is shown, and the check still counts as failed, so the
    // remaining checks of the rule can run.
    try {
      error_(codigo);
    } catch (const std::exception& e) {
      MostrarFallo(e.what(), titulo_);
    }
    ok_ = false;
  }
  // For a failure that has no error code to add, as when a value cannot be written back.
  void Fallo() { ok_ = false; }
  // The record is tested too, so that a rule cannot pass without one even if it made no check.
  bool Ok() const { return ok_ && r_; }

 private:
  const kelt_objects::clsgestorObjetos& g_;
  const char* titulo_;
  FError& error_;
  const ValoresObjeto* r_ = nullptr;
  bool ok_ = true;
};

const Currency kCero{};

}  // namespace

// A macro because each rule needs its own lambda over its arguments. errorRegla comes first, as
// regla keeps only a reference to it and must not outlive it. The method using it needs parameters
// named set and errores.
#define MIRKAN_REGLA(titulo)                                                                    \
  auto errorRegla = [&](const char* codigo) { Error(codigo, strNifPerceptor, strReferencia, errores); }; \
  ReglaImportes<decltype(errorRegla)> regla(Gestor(), set, titulo, errorRegla)

bool clsValidaciones180::booValidarModalidad(const colObjetos& set, colErrores& errores) {
  MIRKAN_REGLA("Validar Modalidad");
  std::int32_t modalidad = regla.Lng("MODALIDAD_PERC");
  // Only 1 and 2 are accepted, so a value of 0 fails as well.
  regla.Comprobar(modalidad != 1 && modalidad != 2, "825");
  return regla.Ok();
}

// A negative base is accepted only with no percentage, no withholding and an accrual year. A base
// of -100 with 15 per cent and year 0 gives both "823" and "822".
bool clsValidaciones180::booValidarBaseRetenciones(const colObjetos& set, colErrores& errores) {
  MIRKAN_REGLA("Validar Base de Retenciones");
  Currency base = regla.Cur("BASERETNUM_PERC"), pct = regla.Cur("PORCRET_PERC"), ret = regla.Cur("RETINGR_PERC");
  std::int32_t devengo = regla.Lng("EJERCICIODEV_PERC");
  regla.Comprobar(base == kCero, "824");
  regla.Comprobar(base < kCero && (pct != kCero || ret != kCero), "823");
  regla.Comprobar(base < kCero && devengo == 0, "822");
  return regla.Ok();
}

bool clsValidaciones180::booValidarPorcRetencion(const colObjetos& set, colErrores& errores) {
  // Ticks are ten-thousandths, so 75000 is 7.5 and 150000 is 15. The record's percentage has to be
  // scaled already, or neither would match.
  static const Currency kSieteYMedio = Currency::FromTicks(75000);
  static const Currency kQuince = Currency::FromTicks(150000);
  MIRKAN_REGLA("Validar Porcentaje de Retención");
  Currency base = regla.Cur("BASERETNUM_PERC"), pct = regla.Cur("PORCRET_PERC");
  // A percentage of zero is wrong only with a positive base; with a zero or negative base it
  // passes both checks.
  regla.Comprobar(pct == kCero && base > kCero, "821");
  regla.Comprobar(pct != kCero && pct != kSieteYMedio && pct != kQuince, "820");
  return regla.Ok();
}

bool clsValidaciones180::booValidarRetencEIngr(const colObjetos& set, colErrores& errores) {
  // The withholding may differ by up to 3 units from the computed one. A base of 1000 at 15 per
  // cent expects 150: 153 passes and 153.01 gives "838".
  static const Currency kTolerancia = Currency::FromTicks(30000);
  MIRKAN_REGLA("Validar Retenciones e Ingresos a Cuenta");
  Currency base = regla.Cur("BASERETNUM_PERC"), pct = regla.Cur("PORCRET_PERC"), ret = regla.Cur("RETINGR_PERC");
  regla.Comprobar(pct != kCero && ret == kCero, "819");
  regla.Comprobar(ret < kCero, "818");
  // For a base of zero or more the withholding has to be strictly smaller, so a base of 0 with a
  // withholding of 0 fails here too.
  regla.Comprobar(base >= kCero && ret >= base, "817");
  // The computed amount is compared only for a positive base. Without a record the block is
  // entered as well, so that this check counts as failed like the others.
  if (!regla.Leido() || base > kCero) {
    // The expected withholding: percentage times base, over 100, at four decimals.
    std::optional<Currency> producto = pct.Times(base);
    std::optional<Currency> esperado = producto ? std::optional<Currency>(curCentesimas(*producto)) : std::nullopt;
    std::optional<Currency> diferencia = esperado ? ret.Minus(*esperado) : std::nullopt;
    // Either step can go beyond what Currency holds. The withholding cannot be compared then, and
    // the record is refused with the same code as a wrong amount.
    if (!diferencia) {
      MostrarFallo(sys::ErrorDescription(sys::err::kOverflow), "Validar Retenciones e Ingresos a Cuenta");
      regla.Comprobar(true, "838");
    } else {
      regla.Comprobar(Absoluto(*diferencia) > kTolerancia, "838");
    }
  }
  return regla.Ok();
}

// Changes the record: an accrual year equal to kEjercicio is stored as 0.
// booValidarBaseRetenciones therefore has to run before it, or a negative base accrued in that
// year would be seen there with year 0 and give "822".
bool clsValidaciones180::booValidarEjDevengo(colObjetos& set, colErrores& errores) {
  MIRKAN_REGLA("Validar Ejercicio de Devengo");
  Currency base = regla.Cur("BASERETNUM_PERC");
  std::int32_t devengo = regla.Lng("EJERCICIODEV_PERC");
  // Uses the year as it was read, before the change to 0 below, so a negative base with the year
  // of kEjercicio passes.
  regla.Comprobar(base < kCero && devengo == 0, "826");
  if (regla.Leido() && devengo == kEjercicio) {
    try {
      Gestor().AsignarValor("PERCEPTOR", "EJERCICIODEV_PERC", kelt_objects::Variant(std::int32_t{0}),
                            Registro(set, "PERCEPTOR"));
    } catch (const std::exception& e) {
      Caja(e, "Validar Ejercicio de Devengo");
      regla.Fallo();
    }
  } else {
    // A later year gives "827" and one before 1995 gives "830"; 0, meaning that no other year was
    // given, passes both.
    regla.Comprobar(devengo > kEjercicio, "827");
    regla.Comprobar(devengo != 0 && devengo < kPrimerDevengo, "830");
  }
  return regla.Ok();
}

#undef MIRKAN_REGLA

// ---------------------------------------------------------------- declarant, return, presenter

bool clsValidaciones180::booValidarDatosDeclarante(const colObjetos& set, colErrores& errores) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    const ValoresObjeto& r = Registro(set, "DECLARANTE");
    std::string nif1 = Leer<std::string>(g, r, "DECLARANTE", "NIF_DECL_1");
    std::string nombre1 = Leer<std::string>(g, r, "DECLARANTE", "NOMBRE_DECL_1");
    std::string nif8 = Leer<std::string>(g, r, "DECLARANTE", "NIF_DECL_8");
    std::string nombre8 = Leer<std::string>(g, r, "DECLARANTE", "NOMBRE_DECL_8");
    // Each NIF has its own object, so that each name is judged by the NIF that came with it. A
    // blank NIF is not checked by booValidarNIF.
    clsValNIF v1;
    if (!sys::Trim(nif1).empty()) {
      v1.strValor(nif1);
      if (!booValidarNIF(v1, errores, 1)) ok = false;
    }
    ReglaNombre(v1, nombre1, errores, ok);
    clsValNIF v8;
    if (!sys::Trim(nif8).empty()) {
      v8.strValor(nif8);
      if (!booValidarNIF(v8, errores, 8)) ok = false;
    }
    // Compared only while nothing has failed, so that a wrong NIF does not bring a second error
    // for the same cause. The texts are compared as read, without trimming or change of case.
    if (ok && nif1 != nif8) {
      Error("833", "", strReferencia, errores);
      ok = false;
    }
    ReglaNombre(v8, nombre8, errores, ok);
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Declarante");
    ok = false;
  }
  return ok;
}

// Each mark has to be blank or its own letter, after trimming and in capitals, so " c" passes as
// "C". Both marks set together give "837", because a return can carry only one of them.
bool clsValidaciones180::booValidarDatosDeclaracion(const colObjetos& set, colErrores& errores) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    const ValoresObjeto& r = Registro(set, "DECLARANTE");
    std::string c = sys::UCase(sys::Trim(Leer<std::string>(g, r, "DECLARANTE", "DECLARACION_DECL_C")));
    std::string s = sys::UCase(sys::Trim(Leer<std::string>(g, r, "DECLARANTE", "DECLARACION_DECL_S")));
    if (!c.empty() && c != "C") {
      Error("835", "", strReferencia, errores);
      ok = false;
    }
    if (!s.empty() && s != "S") {
      Error("836", "", strReferencia, errores);
      ok = false;
    }
    if (c == "C" && s == "S") {
      Error("837", "", strReferencia, errores);
      ok = false;
    }
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Declarante");
    ok = false;
  }
  return ok;
}

// The signed base goes into a property of its own, IMPORTEBASE_DECL, and the source amount stays
// as it was: 150000 marked "N" is stored as -1500. RETENCIONES_DECL is overwritten by its
// hundredth, so this has to run once for each record read.
bool clsValidaciones180::booValidarImportesDeclarante(colObjetos& set, colErrores&) {
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    ValoresObjeto& r = Registro(set, "DECLARANTE");
    Currency base = Leer<Currency>(g, r, "DECLARANTE", "IMPORTENUMBASE_DECL");
    std::string signo = Leer<std::string>(g, r, "DECLARANTE", "SIGNO_IMPORTEBASE_DECL");
    Currency ret = Leer<Currency>(g, r, "DECLARANTE", "RETENCIONES_DECL");
    if (sys::UCase(signo) == "N") base = base.Negated().value_or(base);
    g.AsignarValor("DECLARANTE", "IMPORTEBASE_DECL", curCentesimas(base), r);
    g.AsignarValor("DECLARANTE", "RETENCIONES_DECL", curCentesimas(ret), r);
    return true;
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Declarante");
    return false;
  }
}

bool clsValidaciones180::booValidarDatosAuxiliares(colObjetos& set, colErrores&) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    ValoresObjeto& r = Registro(set, "DECLARANTE");
    // Reads and writes the same property, so a second run on the same record would scale the
    // summary amounts again.
    auto escalar = [&](const std::string& p) {
      Currency c = Leer<Currency>(g, r, "DECLARANTE", p);
      g.AsignarValor("DECLARANTE", p, curCentesimas(c), r);
    };
    // The property names carry two digits: 9 gives IMP_RESUMEN_09 and 10 gives IMP_RESUMEN_10.
    for (int n = 1; n <= 12; ++n) escalar(n <= 9 ? "IMP_RESUMEN_0" + std::to_string(n) : "IMP_RESUMEN_" + std::to_string(n));
    escalar("IMP_RESUMEN_TOTAL");
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Declarante");
    ok = false;
  }
  return ok;
}

// Compares NIF_PRES with NIF_PRES_ADIC, so both presenter records need to be loaded;
// booCargarRegistro calls it only for type 6.
bool clsValidaciones180::booValidarDatosPresentador(const colObjetos& set, colErrores& errores) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    const ValoresObjeto& r = Registro(set, "PRESENTADOR");
    std::string nif = Leer<std::string>(g, r, "PRESENTADOR", "NIF_PRES");
    std::string nombre = Leer<std::string>(g, r, "PRESENTADOR", "NOMBRE_PRES");
    std::string contacto = Leer<std::string>(g, r, "PRESENTADOR", "NOM_PERSONA_PRES");
    std::string nif6 = Leer<std::string>(g, r, "PRESENTADOR", "NIF_PRES_ADIC");
    clsValNIF v;
    if (!sys::Trim(nif).empty()) {
      v.strValor(nif);
      if (!booValidarNIF(v, errores, 0)) ok = false;
    }
    ReglaNombre(v, nombre, errores, ok);
    // The contact person needs two words whatever the kind of NIF, so this check stands apart from
    // ReglaNombre.
    if (intObtenerNumeroPalabras(contacto) < 2) {
      Error("848", "", strReferencia, errores);
      ok = false;
    }
    // Shares "811" with a wrong presenter NIF and runs only if nothing failed before, so the code
    // is not added twice for one record.
    if (ok && nif != nif6) {
      Error("811", "", strReferencia, errores);
      ok = false;
    }
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Presentador");
    ok = false;
  }
  return ok;
}

// Unlike Error, it takes the severity from the caller and adds the description of the property to
// the message. Its exceptions are shown and end here, so a caller going through a list of
// properties reaches the rest.
void clsValidaciones180::AnadirError(const std::string& codigo, const std::string& tipo, const std::string& propiedad,
                                     colErrores& errores, const std::string& objeto) {
  try {
    std::string texto = strTextoMensaje(*objPresentacion->clsGestorMensajes, codigo, tipo, Idioma()) +
                        Gestor().strDescripcion(objeto, propiedad, Idioma());
    objPresentacion->clsGestorErrores->booActualizarColeccionErrores(intNumeroDeclaracionProceso, codigo, tipo, texto,
                                                                     strReferencia, errores);
  } catch (const std::exception& e) {
    Caja(e, "Añadir error");
  }
}

// An address left wholly empty is accepted, but one filled part makes five others mandatory: with
// only PISO filled, "095" is added five times, once for each missing property.
bool clsValidaciones180::booValidarDomicilio(const ValoresObjeto& r, colErrores& errores) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    auto texto = [&](const char* p) { return !sys::Trim(Leer<std::string>(g, r, "DECLARANTE", p)).empty(); };
    // The property may be held as text or as a number, so its declared type decides how it is
    // read. A postal code of "00000" has the value 0 and counts as missing.
    auto numero = [&](const char* p) {
      std::string tipo = g.strTipoMemoria("DECLARANTE", p);
      if (tipo == "STR") return sys::Val(Leer<std::string>(g, r, "DECLARANTE", p)) > 0;
      return Leer<std::int32_t>(g, r, "DECLARANTE", p) > 0;
    };
    bool siglas = texto("SIGLAS"), via = texto("VIA"), municipio = texto("MUNICIPIO_DECL"), prov = texto("DESCPROV");
    bool postal = numero("COD_POS");
    bool alguno = siglas || via || numero("NUMERO") || texto("LETRA") || texto("PISO") || texto("MANO") ||
                  texto("ESCALERA") || municipio || prov || postal;
    if (alguno) {
      // The order of this list is the order in which the errors appear.
      const std::pair<bool, const char*> faltas[] = {
          {siglas, "SIGLAS"}, {via, "VIA"}, {municipio, "MUNICIPIO_DECL"}, {prov, "DESCPROV"}, {postal, "COD_POS"}};
      for (const auto& [hay, p] : faltas)
        if (!hay) {
          AnadirError("095", kGrave, p, errores, "DECLARANTE");
          ok = false;
        }
    }
  } catch (const std::exception& e) {
    Caja(e, "Validar domicilio");
    ok = false;
  }
  return ok;
}

}  // namespace mirkan
