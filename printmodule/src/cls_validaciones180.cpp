#include "mirkan/cls_validaciones180.h"

#include <exception>
#include <stdexcept>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_general/valnif.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kestro_general::clsValNIF;

namespace {

constexpr const char* kGrave = "GRV";
constexpr std::int32_t kPrimerDevengo = 1995;

// A failure met while a rule works: shown, and the rule goes on.
struct Fallo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const ValoresObjeto& Registro(const colObjetos& set, const std::string& objeto) {
  const ValoresObjeto* r = set.Item(objeto);
  if (!r) throw Fallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto));
  return *r;
}
ValoresObjeto& Registro(colObjetos& set, const std::string& objeto) {
  ValoresObjeto* r = set.Item(objeto);
  if (!r) throw Fallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto));
  return *r;
}

template <class T>
T Leer(const kelt_objects::clsgestorObjetos& g, const ValoresObjeto& r, const std::string& objeto,
       const std::string& propiedad) {
  T v{};
  g.RecuperarValor(objeto, propiedad, v, r);
  return v;
}

void Caja(const std::exception& e, const char* titulo) { MostrarFallo(e.what(), titulo); }

Currency Absoluto(Currency c) { return c < Currency() ? c.Negated().value_or(Currency::Max()) : c; }

}  // namespace

const kelt_objects::clsgestorObjetos& clsValidaciones180::Gestor() const {
  if (!objPresentacion || !objPresentacion->clsGestorObjetos) throw Fallo(sys::ErrorDescription(91));
  return *objPresentacion->clsGestorObjetos;
}

std::string clsValidaciones180::Idioma() const {
  if (!objPresentacion || !objPresentacion->clsGestorParametros) return {};
  return objPresentacion->clsGestorParametros->strParametro("IDIOMA");
}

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
    if (objPresentacion && objPresentacion->clsGestorObjetos == &g) {
      atributos = &objPresentacion->Atributos(nombre);
    } else {
      CacheAtributos cache;
      leidos = cache.De(g, nombre);
      atributos = &leidos;
    }
    for (const AtributosPropiedad& a : *atributos) {
      if (!a.obligatorio || a.tag != tipoReg) continue;
      if (!g.booErrorDatoObligatorio(nombre, a.nombre, objeto)) continue;
      Error("095", g.strDescripcion(nombre, a.nombre, Idioma()), referencia, errores);
      ok = false;
    }
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos Obligatorios");
    ok = false;
  }
  return ok;
}

bool clsValidaciones180::booValidarEjercicio(std::int16_t ejercicio, const colObjetos& datos, colErrores& errores,
                                             const std::string& objeto, const std::string& tipoReg) {
  try {
    const ValoresObjeto& r = Registro(datos, objeto);
    std::int32_t leido = Leer<std::int32_t>(Gestor(), r, objeto, "EJERCICIO_" + tipoReg);
    if (leido == ejercicio) return true;
    Error("834", "", strReferencia, errores);
    return false;
  } catch (const std::exception& e) {
    Caja(e, "Validar Ejercicio");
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
    if (nif.booVal_Correcto() && (nif.booPF() || nif.booPJ())) return true;
    const char* codigo = "812";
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

std::int16_t clsValidaciones180::intObtenerNumeroPalabras(const std::string& texto) {
  std::int16_t n = 0;
  bool enPalabra = false;
  for (char c : texto) {
    if (c == ' ' || c == ',') {
      enPalabra = false;
    } else if (!enPalabra) {
      enPalabra = true;
      if (n < INT16_MAX) ++n;
    }
  }
  return n;
}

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
    std::string repr = Leer<std::string>(g, r, "PERCEPTOR", "NIF_REPR_PERC");
    std::string perc = Leer<std::string>(g, r, "PERCEPTOR", "NIF_PERC_PERC");
    std::string nombre = Leer<std::string>(g, r, "PERCEPTOR", "NOMBRE_PERC");
    bool hayRepr = !sys::Trim(repr).empty();
    bool hayPerc = !sys::Trim(perc).empty();
    clsValNIF nif;
    if (hayRepr == hayPerc) {
      Error("813", strNifPerceptor, strReferencia, errores);
      ok = false;
    }
    if (ok && hayRepr) {
      nif.strValor(repr);
      if (!booValidarNIF(nif, errores, 3)) ok = false;
    }
    if (ok && hayPerc) {
      nif.strValor(perc);
      if (!booValidarNIF(nif, errores, 2)) ok = false;
    }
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
  std::optional<Currency> u = c.DividedBy(static_cast<std::int64_t>(100));
  return u ? *u : Currency();
}

bool clsValidaciones180::booValidarImportes(colObjetos& set, colErrores&, Currency& base) {
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    ValoresObjeto& r = Registro(set, "PERCEPTOR");
    Currency b = Leer<Currency>(g, r, "PERCEPTOR", "BASERETNUM_PERC");
    std::string signo = Leer<std::string>(g, r, "PERCEPTOR", "SIGNO_BASERET_PERC");
    Currency pct = Leer<Currency>(g, r, "PERCEPTOR", "PORCRET_PERC");
    Currency ret = Leer<Currency>(g, r, "PERCEPTOR", "RETINGR_PERC");
    if (sys::UCase(signo) == "N") b = b.Negated().value_or(b);
    base = curCentesimas(b);
    g.AsignarValor("PERCEPTOR", "BASERETNUM_PERC", base, r);
    g.AsignarValor("PERCEPTOR", "PORCRET_PERC", curCentesimas(pct), r);
    g.AsignarValor("PERCEPTOR", "RETINGR_PERC", curCentesimas(ret), r);
    return true;
  } catch (const std::exception& e) {
    Caja(e, "Validar Importes del Perceptor");
    return false;
  }
}

namespace {
// The values the amount checks look at, after the amounts were scaled.
struct Importes {
  Currency base, pct, ret;
  std::int32_t modalidad = 0, devengo = 0;
};
Importes LeerImportes(const kelt_objects::clsgestorObjetos& g, const ValoresObjeto& r) {
  Importes i;
  i.base = Leer<Currency>(g, r, "PERCEPTOR", "BASERETNUM_PERC");
  i.pct = Leer<Currency>(g, r, "PERCEPTOR", "PORCRET_PERC");
  i.ret = Leer<Currency>(g, r, "PERCEPTOR", "RETINGR_PERC");
  i.modalidad = Leer<std::int32_t>(g, r, "PERCEPTOR", "MODALIDAD_PERC");
  i.devengo = Leer<std::int32_t>(g, r, "PERCEPTOR", "EJERCICIODEV_PERC");
  return i;
}
const Currency kCero{};
}  // namespace

// Each check of a rule runs in turn; a failure while reading the values counts as every check
// of the rule failing, as a failed evaluation of a condition does.
#define MIRKAN_REGLA(titulo, cuerpo)                                        \
  bool ok = true;                                                           \
  bool leidos = false;                                                      \
  Importes v;                                                               \
  try {                                                                     \
    v = LeerImportes(Gestor(), Registro(set, "PERCEPTOR"));                 \
    leidos = true;                                                          \
  } catch (const std::exception& e) {                                       \
    Caja(e, titulo);                                                        \
  }                                                                         \
  auto comprobar = [&](bool falla, const char* codigo) {                    \
    try {                                                                   \
      if (!leidos || falla) {                                               \
        Error(codigo, strNifPerceptor, strReferencia, errores);             \
        ok = false;                                                         \
      }                                                                     \
    } catch (const std::exception& e) {                                     \
      Caja(e, titulo);                                                      \
      ok = false;                                                           \
    }                                                                       \
  };                                                                        \
  cuerpo;                                                                   \
  return ok && leidos;

bool clsValidaciones180::booValidarModalidad(const colObjetos& set, colErrores& errores) {
  MIRKAN_REGLA("Validar Modalidad", { comprobar(v.modalidad != 1 && v.modalidad != 2, "825"); })
}

bool clsValidaciones180::booValidarBaseRetenciones(const colObjetos& set, colErrores& errores) {
  MIRKAN_REGLA("Validar Base de Retenciones", {
    comprobar(v.base == kCero, "824");
    comprobar(v.base < kCero && (v.pct != kCero || v.ret != kCero), "823");
    comprobar(v.base < kCero && v.devengo == 0, "822");
  })
}

bool clsValidaciones180::booValidarPorcRetencion(const colObjetos& set, colErrores& errores) {
  static const Currency kSieteYMedio = Currency::FromTicks(75000);
  static const Currency kQuince = Currency::FromTicks(150000);
  MIRKAN_REGLA("Validar Porcentaje de Retención", {
    comprobar(v.pct == kCero && v.base > kCero, "821");
    comprobar(v.pct != kCero && v.pct != kSieteYMedio && v.pct != kQuince, "820");
  })
}

bool clsValidaciones180::booValidarRetencEIngr(const colObjetos& set, colErrores& errores) {
  static const Currency kTolerancia = Currency::FromTicks(30000);
  MIRKAN_REGLA("Validar Retenciones e Ingresos a Cuenta", {
    comprobar(v.pct != kCero && v.ret == kCero, "819");
    comprobar(v.ret < kCero, "818");
    comprobar(v.base >= kCero && v.ret >= v.base, "817");
    if (!leidos || v.base > kCero) {
      // The expected withholding: percentage times base, over 100, at four decimals.
      std::optional<Currency> producto = v.pct.Times(v.base);
      std::optional<Currency> esperado = producto ? producto->DividedBy(static_cast<std::int64_t>(100)) : std::nullopt;
      std::optional<Currency> diferencia = esperado ? v.ret.Minus(*esperado) : std::nullopt;
      if (!diferencia) {
        Caja(std::overflow_error(sys::ErrorDescription(sys::err::kOverflow)), "Validar Retenciones e Ingresos a Cuenta");
        comprobar(true, "838");
      } else {
        comprobar(Absoluto(*diferencia) > kTolerancia, "838");
      }
    }
  })
}

bool clsValidaciones180::booValidarEjDevengo(colObjetos& set, colErrores& errores) {
  MIRKAN_REGLA("Validar Ejercicio de Devengo", {
    comprobar(v.base < kCero && v.devengo == 0, "826");
    if (leidos && v.devengo == kEjercicio) {
      v.devengo = 0;
      try {
        Gestor().AsignarValor("PERCEPTOR", "EJERCICIODEV_PERC", kelt_objects::Variant(std::int32_t{0}),
                              Registro(set, "PERCEPTOR"));
      } catch (const std::exception& e) {
        Caja(e, "Validar Ejercicio de Devengo");
        ok = false;
      }
    } else {
      comprobar(v.devengo > kEjercicio, "827");
      comprobar(v.devengo != 0 && v.devengo < kPrimerDevengo, "830");
    }
  })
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
    auto escalar = [&](const std::string& p) {
      Currency c = Leer<Currency>(g, r, "DECLARANTE", p);
      g.AsignarValor("DECLARANTE", p, curCentesimas(c), r);
    };
    for (int n = 1; n <= 12; ++n) escalar(n <= 9 ? "IMP_RESUMEN_0" + std::to_string(n) : "IMP_RESUMEN_" + std::to_string(n));
    escalar("IMP_RESUMEN_TOTAL");
  } catch (const std::exception& e) {
    Caja(e, "Validar Datos del Declarante");
    ok = false;
  }
  return ok;
}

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
    if (intObtenerNumeroPalabras(contacto) < 2) {
      Error("848", "", strReferencia, errores);
      ok = false;
    }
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

bool clsValidaciones180::booValidarDomicilio(const ValoresObjeto& r, colErrores& errores) {
  bool ok = true;
  try {
    const kelt_objects::clsgestorObjetos& g = Gestor();
    auto texto = [&](const char* p) { return !sys::Trim(Leer<std::string>(g, r, "DECLARANTE", p)).empty(); };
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
