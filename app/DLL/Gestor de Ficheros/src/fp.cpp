// Record formats kept in INI files.

#include <cstdio>

#include "comun.h"
#include "formato.h"
#include "kelt_records/cls_fp_fichero.h"
#include "procesador_impl.h"
#include "relva/system/errors.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

namespace {

using relva::sys::IniFile;

// Blanks at either end are dropped here, so a text kept in the INI with leading or trailing blanks
// comes back without them.
std::string Leer(const IniFile& ini, const std::string& sec, const char* clave, const char* defecto) {
  return relva::sys::Trim(ini.Get(sec, clave, defecto));
}

// A whole number in decimal digits, optionally signed.
bool Entero(const std::string& t, std::int32_t& n) {
  // `n` is written only on success, so a caller's value survives a refused text. A lone sign is
  // refused, because no digits remain after it is removed.
  std::string_view d = t;
  bool neg = false;
  if (!d.empty() && (d[0] == '+' || d[0] == '-')) {
    neg = d[0] == '-';
    d.remove_prefix(1);
  }
  // The limit of ten digits keeps stoll from overflowing; the range check below then narrows the
  // value to 32 bits. "2147483648" is refused while "-2147483648" passes. Leading zeros count as
  // digits, so eleven characters are refused whatever their value.
  if (d.empty() || d.size() > 10 || !booSoloDigitos(d)) return false;
  long long v = std::stoll(std::string(d));
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  n = static_cast<std::int32_t>(v);
  return true;
}

// Pads to at least two digits and never cuts: 7 gives "07" and 123 gives "123". The INI section
// names are built from this, so changing the width would leave existing sections unfound.
std::string Numero2(std::int32_t n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// The loader takes exactly "S" as true and any other text as false, so these two letters must stay
// in step with CargarCampo.
std::string SN(bool b) { return b ? "S" : "N"; }

std::string DescTipo() { return relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch); }

// The number at the start of a text, rounded half to even; 0 when there is none.
std::int32_t Indulgente(const std::string& t) {
  // A number that CLng cannot convert also ends as 0, with no message, unlike Entero, which makes
  // its callers report the bad text.
  auto n = relva::sys::CLng(relva::sys::Val(t));
  return n ? *n : 0;
}

// Shows the reason for a failure itself, so callers only pass the false result on and need no
// message of their own.
bool Guardar(IniFile& ini, const std::string& fichero, const char* titulo) {
  relva::sys::Result r = ini.Save(fichero);
  if (!r) Caja(r.description, titulo);
  return static_cast<bool>(r);
}

bool CargarIni(IniFile& ini, const std::string& fichero, const char* titulo) {
  relva::sys::Result r = ini.Load(fichero);
  if (!r) Caja(r.description, titulo);
  return static_cast<bool>(r);
}

// Internal forms over a loaded INI.
bool CargarCampo(clsFPCampo& c, const IniFile& ini, const std::string& claveFormato, std::int32_t numero);
void GuardarCampo(const clsFPCampo& c, IniFile& ini, const std::string& claveFormato, std::int32_t numero, bool& ok);
bool CargarFormato(clsFPFormato& f, const IniFile& ini, std::int32_t numero);
void GuardarFormato(clsFPFormato& f, IniFile& ini, std::int32_t numero, bool& ok);

// `ok` is only ever lowered, never raised, so the caller must start it at true. A refused value
// does not stop the caller: the remaining keys are still set and each refusal shows its own box.
void Poner(IniFile& ini, const std::string& sec, const char* clave, const std::string& valor, bool& ok,
           const char* titulo) {
  relva::sys::Result r = ini.Set(sec, clave, valor);
  if (!r) {
    Caja(r.description, titulo);
    ok = false;
  }
}

}  // namespace

// ---------------------------------------------------------------- field

std::int32_t clsFPCampo::lngPosicionFinal() const { return lngPosicionInicial + lnglongitud - 1; }

// Field 3 of "Formato02" lives in section "Formato02_Campo03". Loading and saving both take the
// name from here, which keeps them on the same section.
std::string clsFPCampo::strClaveCampoINI(const std::string& claveFormato, std::int32_t numero) {
  return claveFormato + "_Campo" + Numero2(numero);
}

namespace {
// Reads every key even after a bad number, so one call reports all the faulty ones. On false, `c`
// is already partly filled and should not be used as a complete field.
bool CargarCampo(clsFPCampo& c, const IniFile& ini, const std::string& claveFormato, std::int32_t numero) {
  const char* titulo = "Cargar campo de formato personalizado";
  std::string sec = clsFPCampo::strClaveCampoINI(claveFormato, numero);
  bool ok = true;
  c.strNombre = Leer(ini, sec, "NOMBRE", "");
  c.booObligatorio = Leer(ini, sec, "OBLIGATORIO", "N") == "S";
  c.booClave = Leer(ini, sec, "CLAVE", "N") == "S";
  c.strDescripcionCAS = Leer(ini, sec, "DES_CAS", "");
  c.strDescripcionEUS = Leer(ini, sec, "DES_EUS", "@");
  c.strTipo = Leer(ini, sec, "TIPO", "TXT");
  // The three whole numbers share one strict check. A missing key reads as "0"; a text that is not
  // a whole number leaves the member with the value it had before and makes the load fail.
  for (auto [clave, destino] : {std::pair<const char*, std::int32_t*>{"P_INICIAL", &c.lngPosicionInicial},
                                {"LONGITUD", &c.lnglongitud},
                                {"LMAX", &c.lngLongitudMaxima}}) {
    std::int32_t n = 0;
    if (Entero(Leer(ini, sec, clave, "0"), n)) {
      *destino = n;
    } else {
      Caja(DescTipo(), titulo);
      ok = false;
    }
  }
  c.strValorDefecto = Leer(ini, sec, "VDEF", "");
  c.booImportable = Leer(ini, sec, "IMPORTABLE", "S") == "S";
  c.booModificable = Leer(ini, sec, "MODIFICABLE", "S") == "S";
  c.strTag = Leer(ini, sec, "TAG", "");
  // Read leniently: an absent or non-numeric counter becomes 0, and ObtenerValores leaves out
  // fields whose counter is not above 0 when it keys by counter.
  c.lngContador = Indulgente(Leer(ini, sec, "CONTADOR", ""));
  // Must come after TIPO has been read, because strValorClave chooses its form by strTipo. A NUM
  // default of "007" becomes "7" and a TXT default of "ab" becomes "AB".
  c.strValorDefecto = c.strValorClave(c.strValorDefecto);
  return ok;
}

// Writes the same fourteen keys that CargarCampo reads. A key added or renamed on one side has to
// change on the other, or the loader will silently fall back to its default.
void GuardarCampo(const clsFPCampo& c, IniFile& ini, const std::string& claveFormato, std::int32_t numero, bool& ok) {
  const char* t = "Guardar campo de formato personalizado";
  std::string sec = clsFPCampo::strClaveCampoINI(claveFormato, numero);
  Poner(ini, sec, "NOMBRE", c.strNombre, ok, t);
  Poner(ini, sec, "OBLIGATORIO", SN(c.booObligatorio), ok, t);
  Poner(ini, sec, "CLAVE", SN(c.booClave), ok, t);
  Poner(ini, sec, "DES_CAS", c.strDescripcionCAS, ok, t);
  Poner(ini, sec, "DES_EUS", c.strDescripcionEUS, ok, t);
  Poner(ini, sec, "TIPO", c.strTipo, ok, t);
  Poner(ini, sec, "P_INICIAL", std::to_string(c.lngPosicionInicial), ok, t);
  Poner(ini, sec, "LONGITUD", std::to_string(c.lnglongitud), ok, t);
  Poner(ini, sec, "LMAX", std::to_string(c.lngLongitudMaxima), ok, t);
  Poner(ini, sec, "VDEF", c.strValorDefecto, ok, t);
  Poner(ini, sec, "IMPORTABLE", SN(c.booImportable), ok, t);
  Poner(ini, sec, "MODIFICABLE", SN(c.booModificable), ok, t);
  Poner(ini, sec, "TAG", c.strTag, ok, t);
  Poner(ini, sec, "CONTADOR", std::to_string(c.lngContador), ok, t);
}
}  // namespace

bool clsFPCampo::booGuardar(const std::string& fichero, const std::string& claveFormato, std::int32_t numero) const {
  const char* t = "Guardar campo de formato personalizado";
  IniFile ini;
  // The file is loaded before anything is set, so the sections of other fields and formats are
  // still there when the whole INI is written back. A file that cannot be loaded is therefore not
  // written.
  if (!CargarIni(ini, fichero, t)) return false;
  bool ok = true;
  GuardarCampo(*this, ini, claveFormato, numero, ok);
  // Guardar stands first so that the save takes place even when some value was refused: the
  // accepted values reach the file and the caller still gets false.
  return Guardar(ini, fichero, t) && ok;
}

bool clsFPCampo::booCargar(const std::string& fichero, const std::string& claveFormato, std::int32_t numero) {
  IniFile ini;
  if (!CargarIni(ini, fichero, "Cargar campo de formato personalizado")) return false;
  return CargarCampo(*this, ini, claveFormato, numero);
}

// Positions count from 1 and are measured in characters. A field without a valid start or length,
// or one that starts past the end of the record, yields empty text rather than an error: with 20
// characters, a start of 21 gives "".
std::string clsFPCampo::strExtraerValor(const std::string& registro) const {
  if (lnglongitud <= 0 || lngPosicionInicial <= 0) return {};
  VistaRegistro v(registro);
  if (static_cast<std::size_t>(lngPosicionInicial) > v.Longitud()) return {};
  return std::string(v.Tramo(lngPosicionInicial, lnglongitud));
}

// Gives the form in which key values are compared, so that different spellings of one value match.
// For NUM, "007" and "7" both give "7", and a text without a number gives "0"; for TXT, case is
// ignored. Any other type gives empty text.
std::string clsFPCampo::strValorClave(const std::string& valor) const {
  if (strTipo == "NUM") {
    double n = relva::sys::Val(valor);
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", n);
    return relva::sys::Trim(b);
  }
  if (strTipo == "TXT") return Mayusculas(valor);
  return {};
}

namespace {
// Digits from the left up to the first other character; `cero` while none but "0" was met.
bool ComprobarValorNumerico(const std::string& v, std::string& digitos, bool& cero) {
  digitos.clear();
  // An empty text has no offending character, so it passes as numeric and counts as zero.
  cero = true;
  for (char c : v) {
    // Signs, blanks and decimal points are refused too. For "12a4" the result is false with "12"
    // left in `digitos`.
    if (c < '0' || c > '9') return false;
    digitos.push_back(c);
    if (c != '0') cero = false;
  }
  return true;
}
}  // namespace

// The two errors are independent and can come together: "0a" in a mandatory NUM field sets both.
// The flags are reset on entry, so the caller need not clear them.
bool clsFPCampo::booValidar(const std::string& valor, bool& errorObligatorio, bool& errorTipo) const {
  errorObligatorio = false;
  errorTipo = false;
  bool vacio = false;
  if (strTipo == "NUM") {
    std::string d;
    bool cero = true;
    if (!ComprobarValorNumerico(valor, d, cero)) errorTipo = true;
    // For a number, empty means no digit other than "0", so a mandatory NUM field refuses "000"
    // just as it refuses "".
    vacio = cero;
  } else if (strTipo == "TXT") {
    vacio = valor.empty();
  }
  errorObligatorio = booObligatorio && vacio;
  return !errorObligatorio && !errorTipo;
}

// A value absent from `valores` is treated as empty, which gives all zeros for NUM and all blanks
// for TXT. `rechazado` is only ever set to true, so the caller must clear it first; it is what
// tells a refusal from a result that is really empty.
std::string clsFPCampo::strObtenerValorSalida(const colDatos& valores, bool* rechazado) const {
  const std::string* t = TextoDe(valores, Mayusculas(strNombre));
  std::string v = t ? relva::sys::Trim(*t) : std::string();
  // A zero or negative length becomes width 0, since converting it directly to an unsigned size
  // would give a huge one.
  std::size_t w = lnglongitud > 0 ? static_cast<std::size_t>(lnglongitud) : 0;
  auto rechazar = [&](const std::string& texto) {
    Caja(texto, "Fichero con Formato Personalizado");
    if (rechazado) *rechazado = true;
    return std::string();
  };
  if (strTipo == "NUM") {
    std::string d;
    bool cero;
    // A number that is not all digits, or that its width cannot hold, is not written.
    if (!ComprobarValorNumerico(v, d, cero))
      return rechazar("Intenta asignar un valor no numérico '" + v + "' al campo '" + strNombre + "'.");
    if (v.size() > w) return rechazar("El valor '" + v + "' no cabe en el campo '" + strNombre + "'.");
    // Numbers are aligned right with zeros: "42" in a width of 5 gives "00042". The check above
    // guarantees that the subtraction does not wrap.
    return std::string(w - v.size(), '0') + v;
  }
  if (strTipo == "TXT") {
    // The width is measured in characters, not bytes, so a character stored in several bytes takes
    // one place. Text that is too long is cut, where a number would be refused: "ABCDEF" in a
    // width of 4 gives "ABCD".
    std::size_t n = Caracteres(v);
    if (n > w) return relva::sys::Left(v, w);
    return v + std::string(w - n, ' ');
  }
  return v;
}

// The eleven values go in without keys, so their order is the contract with whoever reads them.
// Inserting or moving one shifts the meaning of those after it.
void clsFPCampo::ObtenerDatosCampo(colDatos& d) const {
  d.Add(clsDato(lngPosicionInicial));
  d.Add(clsDato(lngPosicionFinal()));
  d.Add(clsDato(lnglongitud));
  d.Add(clsDato(strTipo));
  d.Add(clsDato(strValorDefecto));
  d.Add(clsDato(strNombre));
  d.Add(clsDato(strDescripcionCAS));
  d.Add(clsDato(booObligatorio));
  d.Add(clsDato(booClave));
  d.Add(clsDato(lnglongitud));
  d.Add(clsDato(booImportable ? "" : "IMPORTACION_OCULTO"));
}

// ---------------------------------------------------------------- format

std::string clsFPFormato::strClaveFormatoINI() const { return "Formato" + Numero2(lngNumero); }

// Derives the field numbers, the record length and the key fields from colCampos. It has to run
// again after a field is added, removed or replaced; otherwise clave_ still refers to the earlier
// fields and the numbers no longer name the right INI sections.
void clsFPFormato::GenerarDatosCalculados() {
  longitud_ = 0;
  clave_.clear();
  std::int32_t n = 0;
  for (auto& c : colCampos) {
    c->lngNumero = ++n;
    // The length is the furthest end, not the sum of the lengths, so gaps and any order are
    // allowed: fields at 1-10 and 21-25 give 25.
    if (c->lngPosicionFinal() > longitud_) longitud_ = c->lngPosicionFinal();
    if (c->booClave) clave_.push_back(c);
  }
}

namespace {
bool CargarFormato(clsFPFormato& f, const IniFile& ini, std::int32_t numero) {
  const char* titulo = "Cargar Formato Personalizado";
  // The number has to be set before the section name is asked for, since strClaveFormatoINI is
  // built from it.
  f.lngNumero = numero;
  std::string sec = f.strClaveFormatoINI();
  f.colCampos.Clear();
  f.strNombre = Leer(ini, sec, "NOMBRE", "");
  f.strDescripcionCAS = Leer(ini, sec, "DES_CAS", "");
  f.strDescripcionEUS = Leer(ini, sec, "DES_EUS", "@");
  bool ok = true;
  std::int32_t campos = 0;
  if (!Entero(Leer(ini, sec, "NUM_CAMPOS", "0"), campos)) {
    Caja(DescTipo(), titulo);
    ok = false;
    campos = 0;
  }
  // Sections are numbered from 1. A faulty field or a repeated name makes the result false, but
  // the loop goes on so that the remaining problems are reported in the same pass.
  for (std::int32_t n = 1; n <= campos; ++n) {
    auto c = std::make_shared<clsFPCampo>();
    if (!CargarCampo(*c, ini, sec, n)) {
      ok = false;
      continue;
    }
    std::string nombre = c->strNombre;
    if (!f.colCampos.Add(c, nombre)) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), titulo);
      ok = false;
    }
  }
  f.GenerarDatosCalculados();
  return ok;
}

// Gives the format the number it is saved under, which is why `f` is not const. Sections left from
// a longer field list are not removed; NUM_CAMPOS keeps the loader from reaching them.
void GuardarFormato(clsFPFormato& f, IniFile& ini, std::int32_t numero, bool& ok) {
  const char* t = "Guardar Formato Personalizado";
  f.lngNumero = numero;
  std::string sec = f.strClaveFormatoINI();
  Poner(ini, sec, "NOMBRE", f.strNombre, ok, t);
  Poner(ini, sec, "DES_CAS", f.strDescripcionCAS, ok, t);
  Poner(ini, sec, "DES_EUS", f.strDescripcionEUS, ok, t);
  Poner(ini, sec, "NUM_CAMPOS", std::to_string(f.colCampos.Count()), ok, t);
  std::int32_t i = 0;
  // Fields are numbered by their place in the collection, not by their lngNumero, so the sections
  // come out consecutive as the loader expects.
  for (auto& c : f.colCampos) GuardarCampo(*c, ini, sec, ++i, ok);
}
}  // namespace

bool clsFPFormato::booGuardar(const std::string& fichero, std::int32_t numero) {
  IniFile ini;
  if (!CargarIni(ini, fichero, "Guardar Formato Personalizado")) return false;
  bool ok = true;
  GuardarFormato(*this, ini, numero, ok);
  return Guardar(ini, fichero, "Guardar Formato Personalizado") && ok;
}

bool clsFPFormato::booGuardarCampo(const std::string& fichero, const clsFPCampo& campo) const {
  // Both numbers must be up to date, because together they choose the section that is overwritten;
  // GenerarDatosCalculados and its counterpart in clsFPFichero set them.
  return campo.booGuardar(fichero, strClaveFormatoINI(), campo.lngNumero);
}

bool clsFPFormato::booCargar(const std::string& fichero, std::int32_t numero) {
  IniFile ini;
  if (!CargarIni(ini, fichero, "Cargar Formato Personalizado")) return false;
  return CargarFormato(*this, ini, numero);
}

void clsFPFormato::ObtenerValores(const std::string& registro, colDatos& valores, bool noImportables,
                                  bool conNombre) const {
  // Emptying first lets the same collection be filled twice, once by name and once by counter,
  // without keys of the first pass remaining.
  valores.Clear();
  for (const auto& c : colCampos) {
    // A non-importable field keeps its entry but with empty text, unless `noImportables` asks for
    // its content. Readers by name thus still find every field.
    std::string v = (c->booImportable || noImportables) ? c->strExtraerValor(registro) : std::string();
    if (conNombre) {
      if (!valores.Add(clsDato(v), c->strNombre))
        Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Obtener Valores");
    } else if (c->lngContador > 0) {
      // A counter of 4 gives the key "K_4". When two fields share a counter the second is reported
      // and not added.
      if (!valores.Add(clsDato(v), "K_" + std::to_string(c->lngContador)))
        Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Obtener Valores");
    }
  }
}

bool clsFPFormato::booIdentificarRegistro(const std::string& registro) const {
  // Without key fields the loop below would accept any record, so such a format is never picked by
  // content and must be asked for by name.
  if (clave_.empty()) return false;
  // Every key field has to match. The default is normalised here as well, because a field built by
  // booImportarFormato has not been through the normalising step of CargarCampo.
  for (const auto& c : clave_)
    if (c->strValorClave(c->strExtraerValor(registro)) != c->strValorClave(c->strValorDefecto)) return false;
  return true;
}

// A field whose value is missing from `datos` is shown in a box and makes the result false, but
// adds nothing to `errores`. `obligatorios` governs only whether the message for an empty
// mandatory field is added; the result is false either way.
bool clsFPFormato::booValidar(const colDatos& datos, colTextos& errores, bool noImportables,
                              bool obligatorios) const {
  bool ok = true;
  for (const auto& c : colCampos) {
    if (!c->booImportable && !noImportables) continue;
    const std::string* v = TextoDe(datos, c->strNombre);
    if (!v) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Validar Registro Tipo '" + strNombre + "'.");
      ok = false;
      continue;
    }
    bool eo = false, et = false;
    if (!c->booValidar(*v, eo, et)) {
      ok = false;
      if (eo && obligatorios) errores.Add("Campo obligatorio vacío: '" + c->strNombre + "'.");
      if (et)
        errores.Add("El campo '" + c->strNombre + "' es númerico, pero tiene contenido alfanumérico: '" + *v + "'.");
    }
  }
  return ok;
}

// Appends one row per field without emptying `datos`. Each row has thirteen values: the format's
// name, the field's place from 1, and the eleven of ObtenerDatosCampo.
void clsFPFormato::ObtenerDatosFormato(colDatos& datos) const {
  std::int32_t n = 0;
  for (const auto& c : colCampos) {
    colDatos l;
    l.Add(clsDato(strNombre));
    l.Add(clsDato(++n));
    c->ObtenerDatosCampo(l);
    datos.Add(clsDato(std::move(l)));
  }
}

// ---------------------------------------------------------------- file type

bool clsFPFichero::booCargar(const std::string& fichero) {
  const char* titulo = "Cargar Formato";
  // The formats held before are dropped even if the load then fails, so after a false result the
  // collection may be empty or incomplete.
  colFormatos.Clear();
  IniFile ini;
  if (!CargarIni(ini, fichero, titulo)) return false;
  strDescripcionCAS = Leer(ini, "General", "DES_CAS", "");
  strDescripcionEUS = Leer(ini, "General", "DES_EUS", "");
  std::int32_t formatos = 0;
  // NUM_FORMATOS has to be present, whereas a format without NUM_CAMPOS simply loads with no
  // fields.
  if (!ini.HasKey("General", "NUM_FORMATOS") || !Entero(Leer(ini, "General", "NUM_FORMATOS", ""), formatos)) {
    Caja(DescTipo(), titulo);
    return false;
  }
  bool ok = true;
  for (std::int32_t n = 1; n <= formatos; ++n) {
    auto f = std::make_shared<clsFPFormato>();
    if (!CargarFormato(*f, ini, n)) {
      ok = false;
      continue;
    }
    std::string nombre = f->strNombre;
    if (!colFormatos.Add(f, nombre)) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), titulo);
      ok = false;
    }
  }
  if (!ok) return false;
  GenerarDatosCalculados();
  // Set only after every format has loaded; booGuardarCampo and booModificarCampo later write to
  // this path.
  fichero_ = fichero;
  return true;
}

// The target must be loadable, since its other content is kept and only these keys are replaced.
// Saving under another name does not change the path in fichero_.
bool clsFPFichero::booGuardar(const std::string& fichero) {
  const char* t = "Guardar Formato";
  IniFile ini;
  if (!CargarIni(ini, fichero, t)) return false;
  bool ok = true;
  Poner(ini, "General", "DES_CAS", strDescripcionCAS, ok, t);
  Poner(ini, "General", "DES_EUS", strDescripcionEUS, ok, t);
  Poner(ini, "General", "NUM_FORMATOS", std::to_string(colFormatos.Count()), ok, t);
  std::int32_t i = 0;
  for (auto& f : colFormatos) GuardarFormato(*f, ini, ++i, ok);
  return Guardar(ini, fichero, t) && ok;
}

// Formats are numbered before their fields are worked out, in collection order from 1, which
// matches the order in which booGuardar writes the sections.
void clsFPFichero::GenerarDatosCalculados() {
  std::int32_t n = 0;
  for (auto& f : colFormatos) {
    f->lngNumero = ++n;
    f->GenerarDatosCalculados();
  }
}

bool clsFPFichero::booGuardarCampo(const std::string& formato, const std::string& campo) {
  std::string titulo = "Guadar Campo: '" + campo + "' del Formato '" + formato + "'.";
  if (fichero_.empty()) {
    Caja("No se puede guardar un campo sin haber cargado antes el fichero.", titulo);
    return false;
  }
  // Renumbers first so that the section written matches the present place of the format and the
  // field in their collections.
  GenerarDatosCalculados();
  auto* f = colFormatos.Item(formato);
  auto* c = f ? (*f)->colCampos.Item(campo) : nullptr;
  if (!c) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), titulo);
    return false;
  }
  return (*c)->booGuardar(fichero_, (*f)->strClaveFormatoINI(), (*c)->lngNumero);
}

bool clsFPFichero::booModificarCampo(const std::string& formato, std::shared_ptr<clsFPCampo> campo) {
  auto* f = colFormatos.Item(formato);
  if (!f) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Modificar Campo");
    CajaSimple("No se pudo hallar el formato '" + formato + "'.");
    return false;
  }
  // The field is found by the new object's own name, so this replaces a field but cannot rename
  // one. `campo` must not be null.
  auto* viejo = (*f)->colCampos.Item(campo->strNombre);
  if (!viejo) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Modificar Campo");
    CajaSimple("No se pudo encontrar el campo '" + campo->strNombre + "' del formato '" + formato + "'.");
    return false;
  }
  *viejo = campo;
  (*f)->GenerarDatosCalculados();
  // The recalculation has to come first, as it gives the new field the number that selects its
  // section. With no file loaded the change stays in memory and counts as success; if writing
  // fails the result is false, yet the replacement remains in memory.
  if (!fichero_.empty() && !(*f)->booGuardarCampo(fichero_, *campo)) return false;
  return true;
}

// `formato` works both ways: with a name it selects that format, and when empty it receives the
// name of the one recognised. `valores` is filled even when validation fails, so the result must
// be checked separately.
bool clsFPFichero::booRecuperarValoresRegistro(const std::string& registro, colDatos& valores, std::string& formato,
                                               bool validar, bool noImportables, colTextos* errores,
                                               bool porContador) {
  // Stands in when the caller passes no list, so the code below can add messages without testing
  // for null. A list that is passed is added to, not emptied.
  colTextos propios;
  colTextos& err = errores ? *errores : propios;
  std::shared_ptr<clsFPFormato> f;
  if (formato.empty()) {
    // The first match wins, so when two formats accept the same record their order in the
    // collection decides.
    for (auto& x : colFormatos) {
      if (x->booIdentificarRegistro(registro)) {
        f = x;
        break;
      }
    }
    if (!f) {
      err.Add("El registro no pertenece a ninguno de los formatos posibles");
      return false;
    }
    formato = f->strNombre;
  } else {
    auto* p = colFormatos.Item(formato);
    if (!p) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Validar Registro");
      return false;
    }
    f = *p;
  }
  // Validation reads the values by field name; a file image is keyed by counter afterwards.
  f->ObtenerValores(registro, valores, noImportables, true);
  bool ok = true;
  // Non-importable fields are left out of the check even when their values were asked for.
  if (validar && !f->booValidar(valores, err, false, true)) ok = false;
  // Replaces the values keyed by name with those keyed by counter; fields without a positive
  // counter disappear from the result.
  if (porContador) f->ObtenerValores(registro, valores, noImportables, false);
  return ok;
}

bool clsFPFichero::booFTO_MAC(const std::string& registro, colDatos& valores, std::string& formato, bool validar,
                              bool noImportables, colTextos* errores) {
  return booRecuperarValoresRegistro(registro, valores, formato, validar, noImportables, errores, true);
}

std::string clsFPFichero::strGenerarRegistro(const std::string& formato, const colDatos& valores) {
  // The upper-case name is tried first and then the trimmed name as given, since names loaded from
  // an INI keep the case they were written in.
  auto* p = colFormatos.Item(Mayusculas(formato));
  if (!p) p = colFormatos.Item(relva::sys::Trim(formato));
  if (!p) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Generar Registro");
    return {};
  }
  const clsFPFormato& f = **p;
  // Starting from blanks leaves any gap between fields blank in the finished record.
  std::string linea(static_cast<std::size_t>(f.lnglongitud() > 0 ? f.lnglongitud() : 0), ' ');
  for (const auto& c : f.colCampos) {
    // This check keeps the start within the line, so the subtractions of positions below cannot
    // wrap around.
    if (c->lngPosicionInicial <= 0 || c->lngPosicionInicial > f.lnglongitud()) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Generar Registro");
      return {};
    }
    bool rechazado = false;
    std::string v = c->strObtenerValorSalida(valores, &rechazado);
    if (rechazado) return {};
    // The view is made anew for each field because the replacement below changes `linea` and may
    // move its bytes.
    VistaRegistro vl(linea);
    std::size_t n = std::min<std::size_t>(Caracteres(v), static_cast<std::size_t>(std::max(c->lnglongitud, 0)));
    std::size_t ini = static_cast<std::size_t>(c->lngPosicionInicial - 1);
    n = std::min(n, vl.Longitud() - ini);
    // Character positions are turned into byte offsets before replacing. A field at position 4
    // with three characters covers characters 3 to 5 counted from 0, but starts at byte 4 if one
    // earlier character takes two bytes. Replacing n characters with n keeps the later positions
    // valid.
    std::size_t a = vl.Byte(ini), b = vl.Byte(ini + n);
    linea.replace(a, b - a, relva::sys::Left(v, n));
  }
  return linea;
}

// Adds to whatever `datos` already holds; an unknown format is reported and leaves it untouched.
void clsFPFichero::ObtenerDatosFormato(const std::string& formato, colDatos& datos) const {
  const auto* p = colFormatos.Item(formato);
  if (!p) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Obtener datos Formato");
    return;
  }
  (*p)->ObtenerDatosFormato(datos);
}

bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros& procesador, const colDatos* nombres) {
  const char* titulo = "Importar Formato";
  const auto& fs = procesador.impl_->formatos;
  std::vector<const ClsFormato*> lista;
  bool ok = true;
  if (!nombres) {
    // Positions count from 1, so the unsigned index stops at 0 without wrapping, and an empty
    // collection adds nothing. With no list given, the formats are taken from last to first.
    for (std::size_t i = fs.Count(); i >= 1; --i) lista.push_back(fs.Item(i)->get());
  } else {
    for (const clsDato& d : *nombres) {
      // A text that is a number selects by place and any other by name, so "2" means the second
      // format even if one is named "2".
      const auto* f = booEsNumeroVB(d.strTexto()) ? fs.Item(Indulgente(d.strTexto())) : fs.Item(d.strTexto());
      if (!f) {
        Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), titulo);
        ok = false;
        continue;
      }
      lista.push_back(f->get());
    }
  }
  for (const ClsFormato* f : lista) {
    // Formats with tables are skipped with a message and do not make the result false. The skip
    // also guarantees that each member below holds a field, so `m.campo` can be dereferenced.
    if (f->booTieneTabla()) {
      CajaSimple("No se puede importar el formato '" + f->strNombre() + "' ya que contiene tablas.");
      continue;
    }
    auto n = std::make_shared<clsFPFormato>();
    n->strNombre = f->strNombre();
    for (const Miembro& m : f->colCampos()) {
      const ClsCampo& c = *m.campo;
      auto x = std::make_shared<clsFPCampo>();
      x->strNombre = c.strNombreCampo();
      // A field that defines the record type becomes a key field and, further down, is marked as
      // not modifiable.
      x->booClave = c.booDefineTipo();
      x->booObligatorio = c.booObligatorio();
      x->lnglongitud = c.lngLongRealCampo();
      x->lngPosicionInicial = c.lngPosicionInicial(0);
      x->strDescripcionCAS = c.strCampoDescripcion();
      x->strDescripcionEUS = "@";
      x->booModificable = !c.booDefineTipo();
      x->booImportable = c.booImportable();
      x->strValorDefecto = c.strCampoCiego();
      x->lngContador = c.lngContador();
      const std::string& tipo = c.strTipoCampo();
      if (tipo == "NUM" || tipo == "TXT") {
        x->strTipo = tipo;
      } else {
        // Types other than NUM and TXT are imported as TXT with a notice, because the validation
        // and output code here handles only those two.
        CajaSimple("Campo de tipo no convertible '" + tipo + "' , se asume TEXTO.\n Formato: " + n->strNombre +
                   "\n Campo: " + x->strNombre);
        x->strTipo = "TXT";
      }
      std::string nombre = x->strNombre;
      n->colCampos.Add(x, nombre);
    }
    n->GenerarDatosCalculados();
    std::string nombre = n->strNombre;
    // If a format of that name is already present, it stays and the imported one is dropped; the
    // rest of the list still goes on.
    if (!colFormatos.Add(n, nombre)) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), titulo);
      ok = false;
    }
  }
  return ok;
}

}  // namespace kelt_records
