/*
 * Holds the definition of one object as rows of text cells and turns it into default records,
 * formatted values, field images and item tables. booCargarPropiedad stores each row and, beside
 * it, the cells already parsed; the readers take the parsed value when there is one and otherwise
 * go back to the row through Columna, which shows a message box on failure. TextoValor is the one
 * formatter behind the screen, file and item table texts, and the image and table builders walk
 * the properties by position and call it through the strValor methods. Loading must come first,
 * since the rest reads what it stored.
 */
#include "kelt_objects/definicion_objeto.h"

#include <algorithm>

#include <cmath>
#include <cstring>
#include <optional>

#include "kelt_conv/conversion.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_objects {

namespace sys = relva::sys;
using kelt_conv::Caja;

namespace {

std::string Descripcion(int numero) { return sys::ErrorDescription(numero); }

// A whole number of a text that reads as a number ("12", "-3", "12.6"), halves to even;
// nullopt for anything else.
std::optional<std::int32_t> NumeroEntero(std::string_view texto) {
  // The whole text must be consumed: sign, digits and at most one point, with a digit somewhere.
  // So "12.6" gives 13 and "2.5" gives 2, while "", "-", "1,5" and "12a" give nullopt, as does a
  // number that CLng finds out of range.
  std::string t = sys::Trim(texto);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digitos = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitos;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digitos;
  }
  if (digitos == 0 || i != t.size()) return std::nullopt;
  return sys::CLng(sys::Val(t));
}

const Variant* Valor(const ValoresObjeto& r, std::string_view prop) { return r.Item(prop); }

// A boolean true counts as -1 and a blank text as zero. Types not tried here give nullopt, which
// TextoValor reports as a type mismatch.
std::optional<Currency> ComoImporte(const Variant& v) {
  if (const auto* c = v.Get<Currency>()) return *c;
  if (const auto* l = v.Get<std::int32_t>()) return Currency::FromInteger(*l);
  if (const auto* i = v.Get<std::int16_t>()) return Currency::FromInteger(*i);
  if (const auto* d = v.Get<double>()) return Currency::FromDouble(*d);
  if (const auto* b = v.Get<bool>()) return Currency::FromInteger(*b ? -1 : 0);
  if (const auto* s = v.Get<std::string>()) {
    if (sys::Trim(*s).empty()) return Currency();
    return Currency::Parse(*s, ',', '.');
  }
  return std::nullopt;
}

std::optional<bool> ComoLogico(const Variant& v) {
  if (const auto* b = v.Get<bool>()) return *b;
  if (auto d = v.AsDouble()) return *d != 0;
  return std::nullopt;
}

// The text of a value: text as it is, numbers in digits.
std::string ComoTexto(const Variant& v) {
  if (const auto* s = v.Get<std::string>()) return *s;
  if (const auto* l = v.Get<std::int32_t>()) return std::to_string(*l);
  if (const auto* i = v.Get<std::int16_t>()) return std::to_string(*i);
  if (const auto* c = v.Get<Currency>()) return sys::CStr(*c);
  if (const auto* b = v.Get<bool>()) return *b ? "Verdadero" : "Falso";
  if (const auto* d = v.Get<double>()) return sys::CStr(*d);
  return {};
}

// Cuts by position, so the separators may be anything: "31/12/2023" gives "20231231". Only the
// length is checked; a text that is not 10 long gives an empty one.
std::string FechaAAAAMMDD(const std::string& ddmmaaaa) {
  if (ddmmaaaa.size() != 10) return {};
  return ddmmaaaa.substr(6, 4) + ddmmaaaa.substr(3, 2) + ddmmaaaa.substr(0, 2);
}

// TextoValor limits n to 0..4 before calling, so p goes no higher than 10000; a negative n would
// give 1.
std::optional<Currency> Potencia10(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return Currency::FromInteger(p);
}

enum Modo { kPAN, kFIC, kPartidas };

}  // namespace

// The pointer leads into the stored row, so it must not be kept across a change to Propiedades_.
// Null means that the box was already shown, an invalid call for an unknown property or a
// subscript error for a missing column; callers only need to choose their fallback value.
const std::string* clsDefinicionObjeto::Columna(std::string_view p_strPropiedad, int columna,
                                                const char* titulo) const {
  const Fila* fila = Propiedades_.Item(p_strPropiedad);
  if (!fila) {
    Caja(Descripcion(sys::err::kInvalidCall), titulo);
    return nullptr;
  }
  const std::string* texto = fila->Item(columna);
  if (!texto) Caja(Descripcion(sys::err::kSubscript), titulo);
  return texto;
}

// A failed read also gives 0, so the caller can't tell it from a cell holding 0. A blank cell is a
// type mismatch here; lngPartida tests for blank first because there it is allowed.
std::int32_t clsDefinicionObjeto::Entero(std::string_view p_strPropiedad, int columna, const char* titulo) const {
  const std::string* t = Columna(p_strPropiedad, columna, titulo);
  if (!t) return 0;
  std::optional<std::int32_t> v = NumeroEntero(*t);
  if (!v) {
    Caja(Descripcion(sys::err::kTypeMismatch), titulo);
    return 0;
  }
  return *v;
}

std::string clsDefinicionObjeto::Mayusculas(std::string_view p_strPropiedad, int columna, const char* titulo) const {
  const std::string* t = Columna(p_strPropiedad, columna, titulo);
  return t ? sys::UCase(sys::Trim(*t)) : std::string();
}

// `marca` has to be passed in capitals, because the cell is trimmed and capitalised before
// comparing: " s " matches "S". A missing cell gives false after its box.
bool clsDefinicionObjeto::Marca(std::string_view p_strPropiedad, int columna, const char* marca,
                                const char* titulo) const {
  return Mayusculas(p_strPropiedad, columna, titulo) == marca;
}

namespace {

}  // namespace

// Linear probing. The mask works as a modulo only while the table size is a power of two, and the
// search ends only if a slot is free; emplace ensures both before it calls this.
void clsDefinicionObjeto::TablaAtributos::Poner(Entrada e) {
  const std::size_t m = entradas_.size() - 1;
  std::size_t i = e.hash & m;
  while (entradas_[i].usada) i = (i + 1) & m;
  entradas_[i] = std::move(e);
  ++usadas_;
}

void clsDefinicionObjeto::TablaAtributos::emplace(std::string clave, Atributos a) {
  if (find(clave)) return;  // the first stays, as in a map
  // Keeps the table at most half full: with 16 slots the ninth entry asks for 18 and doubles it to
  // 32. An empty table starts at 16. Growing moves the entries to new storage, so a pointer to an
  // Atributos taken earlier is no longer valid.
  if ((usadas_ + 1) * 2 > entradas_.size()) {
    std::vector<Entrada> viejas = std::move(entradas_);
    entradas_.assign(std::max<std::size_t>(16, viejas.size() * 2), Entrada{});
    // Poner counts every entry it places, so the count restarts before the old ones go back in.
    // Their stored hashes are reused with the new mask.
    usadas_ = 0;
    for (Entrada& e : viejas)
      if (e.usada) Poner(std::move(e));
  }
  Entrada e;
  // The hash is taken before the key is moved away on the next line.
  e.hash = HashNombre(clave);
  e.clave = std::move(clave);
  e.a = std::move(a);
  e.usada = true;
  Poner(std::move(e));
}


std::int32_t clsDefinicionObjeto::lngNumero(std::string_view p) const {
  // An empty `num` means that the cell was missing or did not read as a number at the load. Going
  // on to Entero then shows the box at each read, instead of hiding the bad cell behind a default.
  // The other readers with a parsed value work the same way.
  if (const Atributos* a = Rapido(p); a && a->num) return *a->num;
  return Entero(p, colNUM, "Longitud del campo");
}
std::int32_t clsDefinicionObjeto::lngLongitudExterna(std::string_view p) const {
  return Entero(p, colLON_EXT, "Longitud externa del campo");
}
std::int32_t clsDefinicionObjeto::lngLongitudSalida(std::string_view p) const {
  return Entero(p, colLON_SAL, "Longitud salida del campo");
}
std::int32_t clsDefinicionObjeto::lngContador(std::string_view p) const {
  if (const Atributos* a = Rapido(p); a && a->contador) return *a->contador;
  return Entero(p, colCONTADOR, "Contador");
}
std::int32_t clsDefinicionObjeto::lngContadorAlternativo(std::string_view p) const {
  if (const Atributos* a = Rapido(p); a && a->contadorAlternativo) return *a->contadorAlternativo;
  return Entero(p, colCONTADOR_ALTERNATIVO, "Contador");
}
std::string clsDefinicionObjeto::strTipoMemoria(std::string_view p) const {
  // Needs no second test, because booCargarPropiedad enters a property in the table only when its
  // row has a type cell.
  if (const Atributos* a = Rapido(p)) return a->tipo;
  return Mayusculas(p, colTIPO, "Tipo Memoria");
}
// The result refers to `aparte`, which belongs to the caller and must outlive the use of the
// reference.
const std::string& clsDefinicionObjeto::TipoMemoriaLento(std::string_view p, std::string& aparte) const {
  aparte = Mayusculas(p, colTIPO, "Tipo Memoria");
  return aparte;
}
std::string clsDefinicionObjeto::strTipoDato(std::string_view p) const {
  std::string aparte;
  return TipoDato(p, aparte);
}
// Returns a reference either to the parsed text in the table or to `aparte`, filled only on the
// slow road. The caller therefore keeps `aparte` alive as long as the result; strTipoDato copies
// the text out instead.
const std::string& clsDefinicionObjeto::TipoDato(std::string_view p, std::string& aparte) const {
  if (const Atributos* a = Rapido(p); a && a->tipoDato) return *a->tipoDato;
  aparte = Mayusculas(p, colTIPO_DATO, "Tipo Dato");
  return aparte;
}
std::string clsDefinicionObjeto::strTipoExterno(std::string_view p) const { return Mayusculas(p, colTIPO_EXT, "Tipo Externo"); }
std::string clsDefinicionObjeto::strTipoSalida(std::string_view p) const { return Mayusculas(p, colTIPO_SAL, "Tipo Salida"); }
std::string clsDefinicionObjeto::strModalidad(std::string_view p) const { return Mayusculas(p, colMODALIDAD, "Modalidad"); }
std::string clsDefinicionObjeto::strTag(std::string_view p) const {
  if (const Atributos* a = Rapido(p); a && a->tag) return *a->tag;
  return Mayusculas(p, colTAG, "Tag");
}
bool clsDefinicionObjeto::booObligatorio(std::string_view p) const {
  if (const Atributos* a = Rapido(p); a && a->obligatorio) return *a->obligatorio;
  return Marca(p, colOBLIGATORIO, "S", "Obligatorio");
}
bool clsDefinicionObjeto::booAdmiteNegativo(std::string_view p) const { return Marca(p, colADMITE_NEG, "S", "Admite Negativo"); }
bool clsDefinicionObjeto::booSubPartida(std::string_view p) const { return Marca(p, colSUBPARTIDA, "X", "SubPartida"); }

std::string clsDefinicionObjeto::strPropiedad(std::int16_t p_intNdx) const {
  // Positions count from 1; zero and negatives are turned away before reaching the collection. The
  // name comes back trimmed and in capitals, which still finds its row because keys ignore case.
  const Fila* fila = p_intNdx >= 1 ? Propiedades_.Item(p_intNdx) : nullptr;
  const std::string* campo = fila ? fila->Item(colCAMPO) : nullptr;
  if (!campo) {
    Caja(Descripcion(sys::err::kSubscript), "Propiedad");
    return {};
  }
  return sys::UCase(sys::Trim(*campo));
}

std::string clsDefinicionObjeto::strDescripcion(std::string_view p, std::string_view p_strIdioma) const {
  // Only "E", in either case and with blanks around it, picks the colDES_EUS column; any other
  // language, the empty one included, gets colDES_CAS.
  int col = sys::UCase(sys::Trim(p_strIdioma)) == "E" ? colDES_EUS : colDES_CAS;
  const std::string* t = Columna(p, col, "Descripcion");
  return t ? *t : std::string();
}

std::int32_t clsDefinicionObjeto::lngPartida(std::string_view p) const {
  const std::string* t = Columna(p, colPARTIDA, "Partida");
  // Blank means that the property has no item number: 0 with no box, and booObtenerTablaPartidas
  // leaves it out.
  if (!t || sys::Trim(*t).empty()) return 0;
  std::optional<std::int32_t> v = NumeroEntero(*t);
  if (!v) {
    Caja(Descripcion(sys::err::kTypeMismatch), "Partida");
    return 0;
  }
  return *v;
}

std::int16_t clsDefinicionObjeto::intDecimales(std::string_view p) const {
  if (const Atributos* a = Rapido(p); a && a->dec) return *a->dec;
  const std::string* t = Columna(p, colDECIMALES, "Decimales");
  if (!t || sys::Trim(*t).empty()) return 0;
  // No check that the text is a number goes before Val, unlike in NumeroEntero; the box is for a
  // value that does not fit in 16 bits.
  std::optional<std::int16_t> v = sys::CInt(sys::Val(*t));
  if (!v) {
    Caja(Descripcion(sys::err::kOverflow), "Decimales");
    return 0;
  }
  return *v;
}

bool clsDefinicionObjeto::booCargarPropiedad(Fila p_Propiedad) {
  const std::string* campo = p_Propiedad.Item(colCAMPO);
  if (!campo) {
    Caja(Descripcion(sys::err::kSubscript), "Cargar Propiedad");
    return false;
  }
  // A copy, since `campo` points into the row that is moved into Propiedades_ below. For the same
  // reason all cells are parsed before the Add.
  std::string clave = *campo;
  Atributos a;
  const std::string* tipo = p_Propiedad.Item(colTIPO);
  const std::string* num = p_Propiedad.Item(colNUM);
  const std::string* dec = p_Propiedad.Item(colDECIMALES);
  if (const std::string* td = p_Propiedad.Item(colTIPO_DATO)) a.tipoDato = sys::UCase(sys::Trim(*td));
  if (const std::string* t = p_Propiedad.Item(colTAG)) a.tag = sys::UCase(sys::Trim(*t));
  if (const std::string* o = p_Propiedad.Item(colOBLIGATORIO)) a.obligatorio = sys::UCase(sys::Trim(*o)) == "S";
  if (const std::string* c = p_Propiedad.Item(colCONTADOR)) a.contador = NumeroEntero(*c);
  if (const std::string* c = p_Propiedad.Item(colCONTADOR_ALTERNATIVO)) a.contadorAlternativo = NumeroEntero(*c);
  a.tipo = tipo ? sys::UCase(sys::Trim(*tipo)) : std::string();
  if (num) a.num = NumeroEntero(*num);
  // A blank cell is stored as 0 decimals, as intDecimales reads it; a value out of range stays
  // empty, so that intDecimales shows its box.
  if (dec) a.dec = sys::Trim(*dec).empty() ? std::optional<std::int16_t>(0) : sys::CInt(sys::Val(*dec));
  sys::CollectionStatus st = Propiedades_.Add(std::move(p_Propiedad), clave);
  if (!st) {
    Caja(Descripcion(st.Number()), "Cargar Propiedad");
    return false;
  }
  // Reached only after the row was accepted, so a refused row leaves no parsed values behind. A
  // row without a type cell stays out of the table and is read by the slow road.
  if (tipo) atributos_.emplace(clave, std::move(a));
  // The cached default record lacks the new property, so the next booCrearObjeto has to build it
  // again.
  prototipo_.reset();
  return true;
}

// Failures and unknown types come back as an empty text, which booCrearObjeto rejects as the wrong
// type for LNG, CUR and BOO. The type is read before the missing default is acted on, so a missing
// type cell shows its own box too.
Variant clsDefinicionObjeto::varValorDefecto(std::string_view p) const {
  const std::string* vd = Columna(p, colVAL_DEF, "Valor por defecto");
  std::string texto = vd ? sys::Trim(*vd) : std::string();
  std::string tipo = strTipoMemoria(p);
  if (!vd) return Variant(std::string());
  if (tipo == "CUR") {
    if (texto.empty()) return Variant(Currency());
    return Variant(kelt_conv::curBAS_MEM(texto, intDecimales(p), false));
  }
  if (tipo == "LNG") {
    if (texto.empty()) return Variant(std::int32_t{0});
    std::optional<std::int32_t> v = sys::CLng(sys::Val(texto));
    if (!v) {
      Caja(Descripcion(sys::err::kOverflow), "Valor por defecto");
      return Variant(std::string());
    }
    return Variant(*v);
  }
  if (tipo == "BOO") return Variant(texto == "S");
  if (tipo == "STR") return Variant(texto);
  return Variant(std::string());
}

bool clsDefinicionObjeto::booCrearObjeto(ValoresObjeto& p_Objeto) const {
  // The defaults are worked out once and then copied for every new record, until another property
  // is loaded. Whatever p_Objeto held is replaced on both roads.
  if (prototipo_) {
    p_Objeto = *prototipo_;
    return true;
  }
  p_Objeto.Clear();
  bool ok = true;
  bool limpio = true;  // no box: the record can serve as the prototype
  for (const Fila& fila : Propiedades_) {
    const std::string* campo = fila.Item(colCAMPO);
    if (!campo) {
      Caja(Descripcion(sys::err::kSubscript), "Crear Objeto");
      ok = false;
      continue;
    }
    std::string tipo = strTipoMemoria(*campo);
    if (tipo != "LNG" && tipo != "CUR" && tipo != "BOO" && tipo != "STR") {
      Caja("Propiedad de tipo desconocido '" + tipo + "'", "Crear Objeto");
      // An unknown type leaves the property out of the record without making the call fail, but it
      // bars the record from being cached, so the box appears again on the next call.
      limpio = false;
      continue;
    }
    Variant v = varValorDefecto(*campo);
    // Makes sure that each stored value has exactly the holder type its definition names. A
    // mismatch skips this property and fails the call, while the remaining ones are still added.
    bool tipoBien = (tipo == "LNG" && v.Get<std::int32_t>()) || (tipo == "CUR" && v.Get<Currency>()) ||
                    (tipo == "BOO" && v.Get<bool>()) || (tipo == "STR" && v.Get<std::string>());
    if (!tipoBien) {
      Caja(Descripcion(sys::err::kTypeMismatch), "Crear Objeto");
      ok = false;
      continue;
    }
    sys::CollectionStatus st = p_Objeto.Add(std::move(v), *campo);
    if (!st) {
      Caja(Descripcion(st.Number()), "Crear Objeto");
      ok = false;
    }
  }
  if (ok && limpio) prototipo_ = p_Objeto;
  return ok;
}

// Names are given as stored, neither trimmed nor capitalised as strPropiedad does, and without
// keys, so the list is read by position.
void clsDefinicionObjeto::ObtenerListaPropiedades(ListaTextos& p_Lista) const {
  p_Lista.Clear();
  for (const Fila& fila : Propiedades_)
    if (const std::string* campo = fila.Item(colCAMPO)) p_Lista.Add(*campo);
}

// The text of a property's value in one of the three forms.
std::string clsDefinicionObjeto::TextoValor(std::string_view p, const ValoresObjeto& r, int modo,
                                            std::string_view idioma, bool renta, const char* titulo) const {
  // A property read at the load: its value looked for first where it stood last, its type kept.
  const Atributos* a = Rapido(p);
  const Variant* v = a ? r.ItemHint(p, a->huecoLectura) : Valor(r, p);
  if (!v) {
    Caja(Descripcion(sys::err::kInvalidCall), titulo);
    return {};
  }
  std::string aparte;
  // Both arms are references, so the type isn't copied. `clase` views the same text, hence
  // `aparte` is declared outside and lives to the end of the method.
  const std::string& tipo = a && a->tipoDato ? *a->tipoDato : TipoDato(p, aparte);
  const std::string_view clase = tipo;  // compared by length first, with no call
  auto desconocido = [&]() {
    Caja("La propiedad '" + std::string(p) + "' del objeto '" + strNombre_ + "' tiene un tipo desconocido '" + tipo +
             "'",
         titulo);
    return std::string();
  };
  bool importe = clase == "IMPORTE" || clase == "ENTERO_EDIT" || clase == "REAL" || clase == "PORCENTAJE";
  if (importe) {
    std::optional<Currency> c = ComoImporte(*v);
    if (!c) {
      Caja(Descripcion(sys::err::kTypeMismatch), titulo);
      return {};
    }
    // IMPORTE has 2 decimals and ENTERO_EDIT none, whatever the definition says; REAL and
    // PORCENTAJE use their own. The limits below keep the count within the four decimals a
    // Currency holds.
    int dec = clase == "IMPORTE" ? 2 : clase == "ENTERO_EDIT" ? 0 : intDecimales(p);
    if (dec < 0) dec = 0;
    if (dec > 4) dec = 4;
    bool cero = *c == Currency();
    if (modo == kPAN) return kelt_conv::strCUR_PAN(*c, clase == "IMPORTE" || clase == "ENTERO_EDIT", dec, false);
    if (modo == kFIC) return cero ? "0" : kelt_conv::strCUR_BAS(*c, dec);
    // An empty text makes booObtenerTablaPartidas skip the property, so zero amounts get no entry;
    // the file form above writes "0" instead.
    if (cero) return {};
    if (clase == "IMPORTE") return kelt_conv::strQuitarPuntoDecimal(kelt_conv::strCUR_BAS(*c, 2));
    if (clase == "ENTERO_EDIT") return kelt_conv::strCUR_BAS(*c, 0);
    // The item table takes the number without a decimal point, so it is scaled up first: 1.5 with
    // 3 decimals becomes 1500. A product too large for Currency shows an overflow box and gives an
    // empty text.
    std::optional<Currency> f = Potencia10(dec);
    std::optional<Currency> escalado = f ? c->Times(*f) : std::nullopt;
    if (!escalado) {
      Caja(Descripcion(sys::err::kOverflow), titulo);
      return {};
    }
    return kelt_conv::strCUR_BAS(*escalado, 0);
  }
  if (clase == "FECHA") {
    // Dates enter the item table only when `renta` is true; otherwise the empty text leaves them
    // out.
    if (modo == kPartidas) return renta ? kelt_conv::strFEC_FIC(ComoTexto(*v)) : std::string();
    std::string f = kelt_conv::strNormalizarFecha(ComoTexto(*v));
    if (f.empty()) return {};
    if (modo == kFIC) return FechaAAAAMMDD(f);
    // With "E" the year goes first: 31/12/2023 is shown as 2023-12-31. The cuts rely on the
    // normalised date being ten characters long, day first.
    if (idioma == "E") return f.substr(6, 4) + "-" + f.substr(3, 2) + "-" + f.substr(0, 2);
    return f;
  }
  // EPIGRAFE and MARCA are plain text on screen and in files. For the item table they match no
  // branch and end in the unknown type box.
  if (clase == "TEXTO" || ((clase == "EPIGRAFE" || clase == "MARCA") && modo != kPartidas)) {
    if (const auto* s = v->Get<std::string>()) return sys::Trim(*s);
    return sys::Trim(ComoTexto(*v));
  }
  if (clase == "LOGICO") {
    std::optional<bool> b = ComoLogico(*v);
    if (!b) {
      Caja(Descripcion(sys::err::kTypeMismatch), titulo);
      return {};
    }
    // False is an empty text in all three forms, so it gives no item table entry.
    return *b ? (modo == kPartidas ? "1" : "X") : std::string();
  }
  if (clase == "ENTERO" || clase == "CODIGO") {
    std::string t = sys::Trim(ComoTexto(*v));
    // A text with no numeric value counts as zero if it is blank or made only of zeros; "0A" does
    // not, since looking at its leading number alone would lose the code.
    bool cero = false;
    if (auto d = v->AsDouble()) cero = *d == 0;
    else if (v->Get<std::string>()) cero = t.empty() || (sys::Val(t) == 0 && t.find_first_not_of("0") == std::string::npos);
    if (modo == kFIC) return t.empty() ? "0" : t;
    // A zero CODIGO goes on to the padding below when shown on screen, whereas a zero ENTERO is
    // left blank.
    if (modo == kPartidas || clase == "ENTERO") return cero ? std::string() : t;
    // CODIGO on screen: at least NUM digits, zeros on the left; a text that is no number stays.
    std::int32_t num = lngNumero(p);
    bool digitos = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    // With NUM 5, "42" becomes "00042"; "-42", "A42" and "123456" stay as they are.
    if (!digitos || num <= 0 || t.size() >= static_cast<std::size_t>(num)) return t;
    return std::string(static_cast<std::size_t>(num) - t.size(), '0') + t;
  }
  return desconocido();
}

std::string clsDefinicionObjeto::strValorPAN(std::string_view p, const ValoresObjeto& r, std::string_view idioma) const {
  return TextoValor(p, r, kPAN, idioma, false, "Valor PAN");
}
std::string clsDefinicionObjeto::strValorFIC(std::string_view p, const ValoresObjeto& r) const {
  return TextoValor(p, r, kFIC, {}, false, "Valor FIC");
}
// `renta` is only read, though it comes by reference; it decides whether dates are written.
std::string clsDefinicionObjeto::strValorTablaPartidas(std::string_view p, const ValoresObjeto& r, bool& renta) const {
  return TextoValor(p, r, kPartidas, {}, renta, "Valor Tabla Partidas");
}

namespace {

// Fills a field image for both forms; `texto` turns a property name into its text. `mac` is not
// cleared first, so entries of several objects can be gathered in one image as long as their
// numbers differ.
template <class Texto>
bool Imagen(const clsDefinicionObjeto& d, MAC& mac, bool alternativo, const char* titulo, Texto texto) {
  bool ok = true;
  std::int32_t n = static_cast<std::int32_t>(d.Propiedades().Count());
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string nombre = d.strPropiedad(static_cast<std::int16_t>(i));
    std::int32_t campo = alternativo ? d.lngContadorAlternativo(nombre) : d.lngContador(nombre);
    // Counter 0 marks a property with no place in the image. A counter cell that can't be read
    // also comes back as 0, after its box.
    if (campo == 0) continue;
    // Counter 12 is stored under "K_12". A refused entry shows a box and makes the result false,
    // but the loop goes on with the other properties.
    sys::CollectionStatus st = mac.Add(texto(nombre), strClaveK(campo));
    if (!st) {
      Caja(Descripcion(st.Number()), titulo);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool clsDefinicionObjeto::booObtenerMAC_IMP(const ValoresObjeto& r, MAC& mac, bool alt, std::string_view idioma) const {
  return Imagen(*this, mac, alt, "Obtener MAC", [&](const std::string& n) { return strValorPAN(n, r, idioma); });
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const ValoresObjeto& r, MAC& mac, bool alt) const {
  return Imagen(*this, mac, alt, "Obtener MAC FIC", [&](const std::string& n) { return strValorFIC(n, r); });
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(const ValoresObjeto& r, TablaPartidas& tabla, bool& p_booTexto) const {
  bool ok = true;
  std::int32_t n = static_cast<std::int32_t>(Propiedades_.Count());
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string nombre = strPropiedad(static_cast<std::int16_t>(i));
    std::int32_t partida = lngPartida(nombre);
    if (partida <= 0) continue;
    // Without p_booTexto the STR properties are dropped here, before their text is built; dates
    // drop out later, because the same flag is passed on as `renta`.
    if (!p_booTexto && strTipoMemoria(nombre) == "STR") continue;
    std::string texto = strValorTablaPartidas(nombre, r, p_booTexto);
    if (texto.empty()) continue;
    // Item 103 is stored as "103" under the key "K_103". The table isn't cleared beforehand, so a
    // number already in it is refused with a box; the earlier entry stays and the result is false.
    sys::CollectionStatus st = tabla.Add(EntradaPartida{std::to_string(partida), texto}, strClaveK(partida));
    if (!st) {
      Caja(Descripcion(st.Number()), "Obtener Tabla de Partidas");
      ok = false;
    }
  }
  return ok;
}

}  // namespace kelt_objects
