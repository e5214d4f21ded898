/*
 * Loads a definition file into a set of record formats and uses them to identify, split, validate,
 * correct and build text records whose fields lie at set positions. booFormatos_Cargar has to run
 * first, because the later calls find a format by name or let objFormato choose one from the
 * record itself. Splitting into MAO, MAC or MAP goes through Cargar and building goes through
 * Construir, both with colDatos as the common shape; the overloads for Textos and ConjuntoObjetos
 * only convert to and from it. The formats, the separator and the key maps in formasMAC are state
 * shared through Impl, and a const split can still update formasMAC.
 */
#include <cstdint>
#include <exception>

#include "informe.h"
#include "procesador_impl.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

namespace {

// The text shown when a caller names a format that is not loaded.
std::string DescInvalido() { return relva::sys::ErrorDescription(relva::sys::err::kInvalidCall); }

// An unexpected failure inside a member is shown under its title and gives the neutral answer.
template <class R, class F>
R Proteger(const char* titulo, R neutro, F&& f) {
  try {
    // R is deduced from neutro alone and the result of f is converted to it. Callers therefore
    // pass std::string() and not "", which would make R a character pointer.
    return f();
  } catch (const std::exception& e) {
    Caja(e.what(), titulo);
  } catch (...) {
    // Something thrown that is not a std::exception carries no text of its own, so a fixed error
    // description is shown.
    Caja(relva::sys::ErrorDescription(51), titulo);
  }
  return neutro;
}

// What a definition line declares that no record could be laid out with, or that the saved
// file could not hold: "" when nothing. Rows and fields of a table have three and two digits in
// the file, counters five; a width is a 16-bit number.
std::string FueraDeMedida(const colDatos& cols, bool tabla, const std::string& formato) {
  // The pointer from TextoDe is used without a test, so cols must hold at least five columns. The
  // loader guarantees this by having booFSP_COL pad each line to 14.
  auto col = [&](int n) { return *TextoDe(cols, n); };
  if (tabla) {
    std::string t = "La tabla '" + Mayusculas(col(3)) + "' del formato '" + formato + "' declara ";
    // Only a numeric row count is measured here; other text passes on to the table. "999" is
    // accepted and "1000" is refused, and a number too large for CLng gives no value and is
    // refused by the same condition.
    if (booEsNumeroVB(col(4))) {
      auto filas = relva::sys::CLng(relva::sys::Val(col(4)));
      if (!filas || *filas < 0 || *filas > 999) return t + col(4) + " filas; una tabla tiene de 0 a 999.";
    }
    auto campos = relva::sys::CLng(relva::sys::Val(col(5)));
    if (!campos || *campos > 99) return t + col(5) + " campos; una tabla tiene como mucho 99.";
    return {};
  }
  std::string c = "El campo '" + Mayusculas(col(3)) + "' del formato '" + formato + "' tiene ";
  if (booEsNumeroVB(col(2))) {
    auto contador = relva::sys::CLng(relva::sys::Val(col(2)));
    if (!contador || *contador < 0 || *contador > 99999) return c + "el contador " + col(2) + "; un contador va de 0 a 99999.";
  }
  // CInt sets the upper limit by itself, since it gives no value above 32767: "40000" fails the
  // first test and "-1" the second.
  if (booEsNumeroVB(col(5))) {
    auto ancho = relva::sys::CInt(relva::sys::Val(col(5)));
    if (!ancho || *ancho < 0) return c + "la longitud " + col(5) + "; una longitud va de 0 a 32767.";
  }
  return {};
}

}  // namespace

clsProcesadorFicheros::clsProcesadorFicheros() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because destroying Impl through its unique_ptr needs the full type, which comes
// from procesador_impl.h.
clsProcesadorFicheros::~clsProcesadorFicheros() = default;

const std::string& clsProcesadorFicheros::strSeparador() const { return impl_->separador; }
// booFormatos_Cargar splits its lines with this separator, so it has to be set before the load.
// Changing it later does not split the loaded definitions again.
void clsProcesadorFicheros::strSeparador(const std::string& s) { impl_->separador = s; }

// ---------------------------------------------------------------- definition file

bool clsProcesadorFicheros::booFSP_COL(const std::string& registro, colDatos& datos, const std::string& sep,
                                       std::int16_t campos) const {
  // Walks the text once, collecting characters into pieza and closing a piece at each separator.
  // With ";" and campos 4, "A; B;" gives "A", "B", "" and "": the pieces are trimmed, and the
  // padding supplies the last two. campos is a minimum, not a limit, so extra pieces are kept.
  return Proteger("FSP_COL", false, [&] {
    datos.Clear();
    // The separator counts only when it is exactly one character, which may take several bytes and
    // is then compared and skipped whole. Without this condition an empty separator would match at
    // every position and i would never advance. With any other separator the text stays in one
    // piece.
    bool unCaracter = Caracteres(sep) == 1;
    std::string pieza;
    for (std::size_t i = 0; i < registro.size();) {
      char c = registro[i];
      // Tabs and line ends are dropped before the separator is looked for, so they never reach a
      // piece and cannot act as separators.
      if (c == '\t' || c == '\n' || c == '\r') {
        ++i;
        continue;
      }
      if (unCaracter && registro.compare(i, sep.size(), sep) == 0) {
        datos.Add(clsDato(relva::sys::Trim(pieza)));
        pieza.clear();
        i += sep.size();
        continue;
      }
      pieza.push_back(c);
      ++i;
    }
    std::string ultima = relva::sys::Trim(pieza);
    // The text after the last separator is added only if something is left after trimming, so a
    // closing separator does not produce an extra empty piece.
    if (!ultima.empty()) datos.Add(clsDato(ultima));
    while (campos > 0 && datos.Count() < static_cast<std::size_t>(campos)) datos.Add(clsDato(""));
    return true;
  });
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& registro, colDatos& datos,
                                                   const std::string& sep, std::int16_t campos) const {
  return booFSP_COL(registro, datos, sep, campos);
}

bool clsProcesadorFicheros::booFormatos_Cargar(const std::string& fichero) {
  return Proteger("Carga Formatos", false, [&] {
    // Everything from an earlier load goes first, including the key maps, which describe the old
    // formats. ficheroFormatos stays empty until every check below has passed, so a name in it
    // means that the whole file was accepted.
    impl_->formatos.Clear();
    impl_->formasMAC.Clear();
    impl_->ficheroFormatos.clear();
    relva::sys::TextReader r;
    relva::sys::Result abierto = r.Open(fichero);
    if (!abierto) {
      Caja(abierto.description, "Carga Formatos");
      return false;
    }
    bool fallo = false;
    ClsFormato* ultimo = nullptr;
    std::string tablaAbierta;
    std::string linea;
    while (!fallo && r.ReadLine(linea)) {
      if (relva::sys::Trim(SinControles(linea)).empty()) continue;
      colDatos cols;
      booFSP_COL(linea, cols, impl_->separador, 14);
      std::string nombre = Mayusculas(*TextoDe(cols, 1));
      if (nombre.empty()) continue;
      // The lines of one format must stand together. A change of name in the first column starts a
      // new format, and a name that comes back after another one goes through booAgregarFormato
      // again.
      if (!ultimo || nombre != ultimo->strNombre()) {
        // A table must have received all its fields before another format begins. The same test is
        // repeated after the loop, because no change of name follows the last line.
        if (!tablaAbierta.empty()) {
          Caja("La tabla" + tablaAbierta + "no ha sido cargado correctamente", "Preocesador Ficheros");
          fallo = true;
          break;
        }
        if (!booAgregarFormato(nombre)) {
          fallo = true;
          break;
        }
        ultimo = impl_->Formato(nombre);
      }
      std::string col2 = Mayusculas(*TextoDe(cols, 2));
      // Measured before anything is added to the format, so a line with an impossible size stops
      // the load without leaving its field or table behind.
      std::string medida = FueraDeMedida(cols, col2 == "TAB", nombre);
      if (!medida.empty()) {
        Caja(medida, "Carga Formatos");
        fallo = true;
        break;
      }
      if (col2 == "TAB") {
        auto t = std::make_unique<clsTabla>();
        t->AsignarPropiedades(cols);
        // The address and the name are taken now because the move below gives the table away.
        // Afterwards p is only compared and never followed, so it does not matter whether the
        // format kept the table.
        clsTabla* p = t.get();
        std::string nt = t->strNombre();
        ultimo->AgregarTabla(std::move(t));
        const Miembro* m = nt.empty() ? nullptr : ultimo->colCampos().Item(nt);
        // The table is open only if the format holds this very object under its name. If the name
        // leads to another member, or the table has no name, tablaAbierta stays empty and the
        // following lines are loaded as plain fields.
        if (m && m->tabla.get() == p) tablaAbierta = nt;
      } else if (!tablaAbierta.empty()) {
        // While a table is open, each line is one of its fields, whatever its second column says
        // unless that is "TAB". AgregarCampoTabla reports how many are still due, and at zero or
        // less the table closes and the next line belongs to the format again.
        std::int32_t restantes = 0;
        ultimo->AgregarCampoTabla(tablaAbierta, cols, restantes);
        if (restantes <= 0) tablaAbierta.clear();
      } else {
        ultimo->booAgregarCampo(cols, false);
      }
    }
    // ReadLine answers false both at the end of the file and on a read failure, so the loop ending
    // proves nothing. Error() converts to false when there was a failure, and without this test a
    // file cut short would pass as complete.
    if (!r.Error()) {
      Caja(r.Error().description, "Carga Formatos");
      fallo = true;
    }
    r.Close();
    if (!fallo && !tablaAbierta.empty()) {
      Caja("La tabla" + tablaAbierta + "no ha sido cargado correctamente", "Procesador Ficheros");
      fallo = true;
    }
    if (!fallo) {
      // Lengths are summed in 64 bits: positions are 32-bit numbers.
      for (const auto& f : impl_->formatos) {
        // The limit is 2147483646, one below the largest 32-bit number, so that the position just
        // after the last character, 2147483647, can still be expressed.
        if (f->Longitud64() > INT32_MAX - 1) {
          Caja("El formato '" + f->strNombre() + "' define registros de " + std::to_string(f->Longitud64()) +
                   " caracteres; un registro tiene como mucho " + std::to_string(INT32_MAX - 1) + ".",
               "Carga Formatos");
          fallo = true;
          break;
        }
      }
    }
    // Runs as a separate pass, after the lengths of all the formats have been accepted, so no
    // start position is worked out for a format whose positions would not fit in 32 bits.
    if (!fallo) {
      for (auto& f : impl_->formatos) {
        if (!f->booAgregar_LngIni_Campos()) {
          fallo = true;
          break;
        }
      }
    }
    if (!fallo) impl_->ficheroFormatos = fichero;
    return !fallo;
  });
}

std::string clsProcesadorFicheros::strNombreFormato(std::int16_t n) const {
  // Formats are numbered from 1. Zero and negative numbers are stopped before the lookup, and a
  // number past the last format gives an empty name.
  const auto* f = n >= 1 ? impl_->formatos.Item(n) : nullptr;
  return f ? (*f)->strNombre() : std::string();
}

std::int32_t clsProcesadorFicheros::lngNumFormatos() const {
  return static_cast<std::int32_t>(impl_->formatos.Count());
}

std::int32_t clsProcesadorFicheros::lngLongitudFormato(const std::string& formato) const {
  // The load stores names in capitals, so the name is capitalised to match. An unknown format
  // gives 0 without a message, unlike the calls below that report it.
  ClsFormato* f = impl_->Formato(Mayusculas(formato));
  return f ? f->lnglongitud() : 0;
}

std::int32_t clsProcesadorFicheros::lngLongitudCampo(const std::string& formato, const std::string& tabla,
                                                     const std::string& campo) const {
  return Proteger("Longitud Campo", std::int32_t{0}, [&]() -> std::int32_t {
    ClsFormato* f = impl_->Formato(formato);
    if (!f) {
      Caja(DescInvalido(), "Longitud Campo");
      return 0;
    }
    return f->lngLongitudCampo(tabla, campo);
  });
}

std::int32_t clsProcesadorFicheros::lngContadorCampo(const std::string& formato, const std::string& campo) const {
  return Proteger("Contador Campo", std::int32_t{0}, [&]() -> std::int32_t {
    ClsFormato* f = impl_->Formato(formato);
    if (!f) {
      Caja(DescInvalido(), "Contador Campo");
      return 0;
    }
    return f->lngContadorCampo(campo);
  });
}

std::int32_t clsProcesadorFicheros::lngNumFilasTabla(const std::string& formato, const std::string& tabla) const {
  return Proteger("Número Filas Tabla ", std::int32_t{0}, [&]() -> std::int32_t {
    // Blank names are refused before the lookup so that the message says which of the two is
    // missing.
    if (relva::sys::Trim(formato).empty()) {
      Caja("Nombre de Formato vácio", "Número Filas Tabla");
      return 0;
    }
    if (relva::sys::Trim(tabla).empty()) {
      Caja("Nombre de Tabla vácio", "Número de Filas Tabla");
      return 0;
    }
    ClsFormato* f = impl_->Formato(formato);
    if (!f) {
      Caja(DescInvalido(), "Número Filas Tabla ");
      return 0;
    }
    return f->lngNumFilasTabla(tabla);
  });
}

void clsProcesadorFicheros::ObtenerDatosFormato(const std::string& formato, colDatos& datos) const {
  Proteger("Obtener Datos Formato", 0, [&] {
    ClsFormato* f = impl_->Formato(formato);
    if (!f) Caja(DescInvalido(), "Obtener Datos Formato");
    else f->ObtenerDatosFormato(datos);
    // Proteger has to return a value, so the lambda gives a 0 that nobody reads.
    return 0;
  });
}

bool clsProcesadorFicheros::booValidarCampo(const colDatos& datos, colDatos& errores, const std::string& campo) const {
  try {
    // The data name their own format in the entry "FOR_NOM". If that entry is missing or names an
    // unknown format, the answer is false with no message and nothing added to errores, so a false
    // with no errors means that nothing was checked.
    const std::string* fmt = TextoDe(datos, "FOR_NOM");
    ClsFormato* f = fmt ? impl_->Formato(*fmt) : nullptr;
    if (!f) return false;
    return f->booValidarCampo(datos, errores, campo);
  } catch (...) {
    return false;
  }
}

// ---------------------------------------------------------------- identification, split, build

std::string clsProcesadorFicheros::strFormato(const std::string& registro) const {
  try {
    const Impl::Vista vista(*impl_, registro);
    const VistaRegistro& v = vista;
    ClsFormato* f = impl_->objFormato(v);
    return f ? f->strNombre() : std::string();
  } catch (...) {
    return {};
  }
}

bool clsProcesadorFicheros::booFTO_COL(const std::string& registro, colDatos& datos) const {
  return Proteger("FTO_COL", false, [&] {
    // One view serves both the identification and the split. It is a named object so that it lives
    // until the last use of v.
    const Impl::Vista vista(*impl_, registro);
    const VistaRegistro& v = vista;
    ClsFormato* f = impl_->objFormato(v);
    if (!f) {
      datos.Clear();
      return false;
    }
    // The replacement gets datos as the caller passed it, and the full split runs only if the
    // replacement declines.
    if (f->booReemplazarCOL(v, datos)) return true;
    return f->booObtenerValorCampoTabla(v, datos);
  });
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& registro, colDatos& datos) const {
  try {
    return booFTO_COL(registro, datos);
  } catch (...) {
    return false;
  }
}

namespace {
// Common path of the MAO, MAC and MAP splits. formato works in both directions: empty, it asks for
// the format to be identified and returns with its name; filled, it selects the format without
// looking at the record. When no format is found, datos is left empty.
bool Cargar(const clsProcesadorFicheros::Impl& impl, const std::string& registro, colDatos& datos,
            std::string& formato, bool vacioSiBlancos, const char* modelo, const char* titulo) {
  const clsProcesadorFicheros::Impl::Vista vista(impl, registro);
  const VistaRegistro& v = vista;
  ClsFormato* f = nullptr;
  // With vacioSiBlancos a name made only of spaces counts as empty. Given "  ", booFTO_MAO
  // identifies the record, while booFTO_MAC looks for a format with that name and reports that
  // there is none.
  bool identificar = vacioSiBlancos ? relva::sys::Trim(formato).empty() : formato.empty();
  if (identificar) {
    f = impl.objFormato(v);
    if (!f) {
      datos.Clear();
      return false;
    }
    formato = f->strNombre();
  } else {
    f = impl.Formato(formato);
    if (!f) {
      datos.Clear();
      Caja(DescInvalido(), titulo);
      return false;
    }
  }
  Modelo m = ModeloDe(modelo);
  // The replacements must see datos as the caller left it, so the Clear has to stay below them. It
  // is needed there because a replacement that declined may have left entries behind, and the full
  // load must start from nothing.
  if (m == Modelo::MAC && f->booReemplazarMAC(v, datos)) return true;
  if (m == Modelo::MAO && f->booReemplazarMAO(v, datos)) return true;
  datos.Clear();
  return f->booCargar_Maestro(v, datos, m);
}
}  // namespace

bool clsProcesadorFicheros::booFTO_MAO(const std::string& registro, colDatos& datos, std::string& formato) const {
  return Proteger("FTO_MAO", false, [&] { return Cargar(*impl_, registro, datos, formato, true, "MAO", "FTO_MAO"); });
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& registro, colDatos& datos, std::string& formato) const {
  return Proteger("FTO_MAC", false, [&] { return Cargar(*impl_, registro, datos, formato, false, "MAC", "FTO_MAC"); });
}

bool clsProcesadorFicheros::booFTO_MAP(const std::string& registro, colDatos& datos) const {
  return Proteger("FTO_MAO", false, [&] {
    // The name is local and starts empty, so the format is identified from the record each time
    // and the caller does not learn which one it was.
    std::string formato;
    return Cargar(*impl_, registro, datos, formato, false, "MAP", "FTO_MAO");
  });
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& registro, colDatos& datos,
                                                    const std::string& formato) const {
  return Proteger("FTO_Campos ValoresCOL", false, [&] {
    const Impl::Vista vista(*impl_, registro);
    const VistaRegistro& v = vista;
    ClsFormato* f = nullptr;
    if (!formato.empty()) {
      f = impl_->Formato(formato);
      if (!f) {
        Caja(DescInvalido(), "FTO_Campos ValoresCOL");
        return false;
      }
    } else {
      f = impl_->objFormato(v);
      if (!f) return false;
    }
    return f->booFTO_CamposValoresCOL(v, datos);
  });
}

namespace {
// Builds a record of format tipo. A null datos asks for a record without data and is allowed; a
// collection that is present but empty is refused with a message, so a caller that forgot to fill
// it does not get a blank record.
std::string Construir(const clsProcesadorFicheros::Impl& impl, const std::string& tipo, const colDatos* datos,
                      const char* modelo, const char* titulo) {
  std::string nombre = Mayusculas(tipo);
  if (datos && datos->Empty()) {
    Caja("Intenta generar un registro del tipo '" + nombre + "' sin datos.", "Generar Registro");
    return {};
  }
  ClsFormato* f = impl.Formato(nombre);
  if (!f) {
    Caja(DescInvalido(), titulo);
    Caja("No se encuentra el formato '" + nombre + "'.", "Generar registro");
    return {};
  }
  // Static so that a reference to an empty collection can be passed on when there are no data,
  // without making one on each call.
  static const colDatos vacio;
  std::string r = f->strConstruirRegistro(datos ? *datos : vacio, ModeloDe(modelo));
  // The length is compared in characters, not bytes, so accented letters do not upset it. A result
  // of 119 characters for a format of 120 is discarded and the caller gets an empty text, so an
  // empty answer has to be treated as a failure.
  if (static_cast<std::int64_t>(Caracteres(r)) != f->lnglongitud()) return {};
  return r;
}
}  // namespace

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& tipo, const colDatos& datos) const {
  return Proteger("MAC_FTO", std::string(), [&] { return Construir(*impl_, tipo, &datos, "MAC", "MAC_FTO"); });
}
std::string clsProcesadorFicheros::strMAO_FTO(const std::string& tipo, const colDatos& datos) const {
  return Proteger("MAC_FTO", std::string(), [&] { return Construir(*impl_, tipo, &datos, "MAO", "MAC_FTO"); });
}
std::string clsProcesadorFicheros::strCOL_FTO(const std::string& tipo, const colDatos& datos) const {
  return Proteger("strCOL_FTO", std::string(), [&] { return Construir(*impl_, tipo, &datos, "COL", "strCOL_FTO"); });
}
std::string clsProcesadorFicheros::strMAVAC_FTO(const std::string& tipo) const {
  return Proteger("MAC_FTO", std::string(), [&] { return Construir(*impl_, tipo, nullptr, "VAC", "MAC_FTO"); });
}
std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& registro, const colDatos& datos) const {
  return strMAC_FTO(registro, datos);
}
std::string clsProcesadorFicheros::strGenerarRegistroValDefecto(const std::string& tipo) const {
  return strMAVAC_FTO(tipo);
}

// ---------------------------------------------------------------- shapes of the object dictionary

namespace {
// Turns a property into the text a field takes. A bool becomes S or N, and an amount is written
// with four decimals, so 1.5 gives "1.5000". These types are tried before CStr, which would write
// them its own way; a value that CStr cannot convert gives an empty text.
std::string TextoValor(const relva::sys::Variant& v) {
  using relva::sys::Currency;
  if (const std::string* s = v.Get<std::string>()) return *s;
  if (const std::int32_t* n = v.Get<std::int32_t>()) return std::to_string(*n);
  if (const std::int16_t* n = v.Get<std::int16_t>()) return std::to_string(*n);
  if (const bool* b = v.Get<bool>()) return *b ? "S" : "N";
  if (const Currency* c = v.Get<Currency>()) return c->ToText(4);
  if (v.IsEmpty() || v.IsNull()) return {};
  auto t = relva::sys::CStr(v);
  return t ? *t : std::string();
}
}  // namespace

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& tipo, const Textos& datos) const {
  colDatos d;
  for (std::size_t i = 1; i <= datos.Count(); ++i) {
    const std::string* k = datos.KeyAt(i);
    // An item without a key is still added, so the order and the count of the items stay the same.
    if (k) d.Add(clsDato(*datos.Item(i)), *k);
    else d.Add(clsDato(*datos.Item(i)));
  }
  return strMAC_FTO(tipo, d);
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& registro, const Textos& datos) const {
  return strMAC_FTO(registro, datos);
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& registro, Textos& datos, std::string& formato) const {
  colDatos d;
  bool ok = booFTO_MAC(registro, d, formato);
  // The images of one format have the same keys in the same order: they share the key map of
  // the format's first, and each is made at its size at once (an import keeps them all).
  std::vector<std::string> valores;
  valores.reserve(d.Count());
  // Looked up after the split, because a formato that came in empty has its name only now. A
  // failed split does not use a stored shape.
  const Textos* forma = ok ? impl_->formasMAC.Item(formato) : nullptr;
  std::size_t j = 0;
  for (std::size_t i = 1; i <= d.Count(); ++i) {
    const std::string* k = d.KeyAt(i);
    if (!k) continue;
    // j counts only the items with a key. The first key that differs from the stored shape rules
    // out sharing, but the loop goes on because valores is needed for the slow path too.
    if (forma && (j >= forma->Count() || *forma->KeyAt(j + 1) != *k)) forma = nullptr;
    ++j;
    valores.push_back(d.Item(i)->strTexto());
  }
  // The count has to match as well: an image with 10 keys equal to the first 10 of a stored 12
  // passes the loop, yet it must not take a map with two keys too many.
  if (forma && j == forma->Count()) {
    datos = Textos::WithKeysOf(*forma, std::move(valores));
    return ok;
  }
  datos.Clear();
  datos.Reserve(valores.size());
  j = 0;
  // Goes through the keyed items in the same order as the loop above, so j meets each value beside
  // its own key.
  for (std::size_t i = 1; i <= d.Count(); ++i)
    if (const std::string* k = d.KeyAt(i)) datos.Add(std::move(valores[j++]), *k);
  if (ok && !formato.empty()) {
    // The newest image becomes the shape for the next ones. The old entry is removed first because
    // the format's name is the key of both.
    impl_->formasMAC.Remove(formato);
    impl_->formasMAC.Add(datos, formato);
  }
  return ok;
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& tipo, const ConjuntoObjetos& datos) const {
  colDatos d;
  for (std::size_t i = 1; i <= datos.Count(); ++i) {
    const std::string* obj = datos.KeyAt(i);
    // Both levels are matched by name, so objects and properties without a key are left out.
    if (!obj) continue;
    colDatos props;
    const auto& o = *datos.Item(i);
    for (std::size_t j = 1; j <= o.Count(); ++j)
      if (const std::string* p = o.KeyAt(j)) props.Add(clsDato(TextoValor(*o.Item(j))), *p);
    d.Add(clsDato(std::move(props)), *obj);
  }
  return strMAO_FTO(tipo, d);
}

bool clsProcesadorFicheros::booFTO_MAO(const std::string& registro, ConjuntoObjetos& datos,
                                       std::string& formato) const {
  colDatos d;
  bool ok = booFTO_MAO(registro, d, formato);
  datos.Clear();
  for (std::size_t i = 1; i <= d.Count(); ++i) {
    const std::string* obj = d.KeyAt(i);
    const colDatos* props = d.Item(i)->col();
    if (!obj || !props) continue;  // table rows have no place in an object set
    relva::sys::Collection<relva::sys::Variant> o;
    // Values come back as texts whatever their type was when the record was built: a number 7
    // given to strMAO_FTO is not restored here as a number.
    for (std::size_t j = 1; j <= props->Count(); ++j)
      if (const std::string* p = props->KeyAt(j)) o.Add(relva::sys::Variant(props->Item(j)->strTexto()), *p);
    datos.Add(std::move(o), *obj);
  }
  return ok;
}

// ---------------------------------------------------------------- one field

std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& registro, const std::string& nombre,
                                                       const std::string& tabla, std::int16_t fila,
                                                       const std::string& formato) const {
  return std::string(strFTO_ExtraerCampoVista(registro, nombre, tabla, fila, formato));
}

// Returns a view and not a text of its own, so registro must stay alive and unchanged while the
// result is in use; a temporary passed as registro would leave it dangling. strFTO_ExtraerCampo
// makes a copy for callers that cannot ensure this.
std::string_view clsProcesadorFicheros::strFTO_ExtraerCampoVista(const std::string& registro, const std::string& nombre,
                                                                 const std::string& tabla, std::int16_t fila,
                                                                 const std::string& formato) const {
  return Proteger("FTO_ExtraerCampo", std::string_view(), [&]() -> std::string_view {
    ClsFormato* f = nullptr;
    if (!formato.empty()) {
      f = impl_->Formato(formato);
      if (!f) {
        Caja(DescInvalido(), "FTO_ExtraerCampo");
        return {};
      }
    } else {
      f = impl_->objFormato(VistaRegistro(registro));
      if (!f) return {};
    }
    return f->VerCampo(registro, nombre, tabla, fila);
  });
}

std::int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& registro, const std::string& nombre,
                                                        const std::string& tabla, std::int16_t fila) const {
  std::string t = relva::sys::Trim(strFTO_ExtraerCampo(registro, nombre, tabla, fila));
  // A blank field counts as zero. This also leaves at least one character for the d[0] below.
  if (t.empty()) t = "0";
  std::string_view d = t;
  bool negativo = false;
  if (d[0] == '+' || d[0] == '-') {
    negativo = d[0] == '-';
    d.remove_prefix(1);
  }
  // Rejects a sign with nothing after it as well as any character that is not a digit, decimal
  // points included.
  if (d.empty() || !booSoloDigitos(d)) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch), "FTO_ExtraerCampo");
    return 0;
  }
  std::int64_t v = 0;
  for (char c : d) {
    v = v * 10 + (c - '0');
    // Stops as soon as the value is out of reach, so a long row of digits cannot overflow the 64
    // bits. 2147483648 itself has to get through, because with a minus sign it is the lowest valid
    // result; without the sign the range test below refuses it.
    if (v > 2147483648LL) break;
  }
  if (negativo) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kOverflow), "FTO_ExtraerCampo");
    return 0;
  }
  return static_cast<std::int32_t>(v);
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& registro, const std::string& nombre,
                                                const std::string& tabla, std::int16_t fila) const {
  // The field is compared whole and without trimming: "s" and "x" count as true, but an S or X
  // with a space beside it does not.
  std::string t = Mayusculas(strFTO_ExtraerCampo(registro, nombre, tabla, fila));
  return t == "S" || t == "X";
}

relva::sys::Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& registro, const std::string& nombre,
                                                                const std::string& tabla, std::int16_t fila,
                                                                bool importe) const {
  std::string t = relva::sys::Trim(strFTO_ExtraerCampo(registro, nombre, tabla, fila));
  if (t.empty()) t = "0";
  std::string_view d = t;
  std::string_view sin = (d[0] == '+' || d[0] == '-') ? d.substr(1) : d;
  // Only an optional sign and digits are accepted, so "12.50" is refused here;
  // curFTO_ExtraerCampoDecimal reads fields with a point.
  auto c = !sin.empty() && booSoloDigitos(sin) ? relva::sys::Currency::Parse(t) : std::nullopt;
  if (!c) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch), "FTO_ExtraerCampo");
    return {};
  }
  if (importe) {
    // With importe the last two digits are the decimals: "12345" gives 123.45. A division that
    // fails gives zero without a message.
    auto u = c->DividedBy(100);
    return u ? *u : relva::sys::Currency();
  }
  return *c;
}

relva::sys::Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& registro,
                                                                       const std::string& nombre,
                                                                       const std::string& tabla,
                                                                       std::int16_t fila) const {
  std::string t = relva::sys::Trim(strFTO_ExtraerCampo(registro, nombre, tabla, fila));
  if (t.empty()) t = "+0.000";
  // A sign, digits and at most one point; any number of decimals up to four are read.
  auto c = relva::sys::Currency::Parse(t, '.');
  if (!c) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch), "FTO_ExtraerCampo");
    return {};
  }
  return *c;
}

bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& registro, const std::string& valor,
                                                const std::string& campo, const std::string& tabla,
                                                std::int16_t fila, const std::string& formato) const {
  return Proteger("FTO_AsignarValor", false, [&] {
    ClsFormato* f = nullptr;
    if (!formato.empty()) {
      f = impl_->Formato(formato);
      if (!f) {
        Caja(DescInvalido(), "FTO_AsignarValor");
        return false;
      }
    } else {
      // The format is identified from the record as it stands before the change. BooAsignarValor
      // then writes into the caller's registro, so no copy of the old content remains.
      f = impl_->objFormato(VistaRegistro(registro));
      if (!f) return false;
    }
    return f->BooAsignarValor(registro, valor, campo, tabla, fila);
  });
}

// ---------------------------------------------------------------- verification

namespace {
const char* const kNoPertenece = "El registro no pertenece a ninguno de los formatos posibles.";
}

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& registro, colTextos& errores,
                                                     std::string& formato) const {
  return Proteger("FTO_Validar", false, [&] {
    // Cleared first so that an empty name on return means that no format matched. The name is set
    // before the verification, so it is there even when the record turns out to have errors.
    formato.clear();
    const Impl::Vista vista(*impl_, registro);
    const VistaRegistro& v = vista;
    ClsFormato* f = impl_->objFormato(v);
    if (!f) {
      errores.Add(kNoPertenece);
      return false;
    }
    formato = f->strNombre();
    return f->booVerificarRegistro(v, errores, nullptr);
  });
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& registro, colTextos& errores) const {
  std::string f;
  return booFTO_Validar_Extendida(registro, errores, f);
}

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& registro, colTextos& errores) const {
  try {
    return booFTO_Validar(registro, errores);
  } catch (...) {
    return false;
  }
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& registro, colTextos& errores,
                                                           std::string& formato) const {
  if (formato.empty()) return booFTO_Validar_Extendida(registro, errores, formato);
  // Kept in a local variable because Proteger holds only a pointer to the title and may need it
  // after the lambda has thrown.
  std::string titulo = "booVerificarRegistro_Extendida: '" + formato + "'";
  return Proteger(titulo.c_str(), false, [&] {
    ClsFormato* f = impl_->Formato(formato);
    if (!f) {
      Caja(DescInvalido(), titulo);
      return false;
    }
    const Impl::Vista vista(*impl_, registro);
    return f->booVerificarRegistro(vista, errores, nullptr);
  });
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& registro, colTextos& errores,
                                                     const std::string& formato) const {
  return Proteger("FTO_VerificarRegistro", false, [&] {
    ClsFormato* f = impl_->Formato(formato);
    bool ok = false;
    if (!f) Caja(DescInvalido(), "FTO_VerificarRegistro");
    else ok = f->booVerificarRegistro(VistaRegistro(registro), errores, nullptr);
    // Added after any failure, an unknown format included, so it follows whatever errors the
    // verification has already listed.
    if (!ok) errores.Add(kNoPertenece);
    return ok;
  });
}

std::string clsProcesadorFicheros::strCorregirErroresFormato(const std::string& registro, const std::string& formato,
                                                             colDatos& modificaciones) const {
  return Proteger("strCorregirErroresFormato", std::string(), [&]() -> std::string {
    ClsFormato* f = impl_->Formato(formato);
    if (!f) {
      Caja(DescInvalido(), "strCorregirErroresFormato");
      return {};
    }
    clsInformeErrores informe;
    informe.Inicializar(f->strNombre(), registro);
    // Must be set before the verification: AgregarNota uses it to fill a short record up to the
    // field being corrected, and skips that step when it is null.
    informe.formato = f;
    colTextos errores;
    {
      const Impl::Vista vista(*impl_, registro);
      f->booVerificarRegistro(vista, errores, &informe);
    }
    // The verdict and the errores of the verification are not used; what decides is whether a
    // default was actually written. InformeModificaciones leaves out fields whose counter is 0, so
    // a corrected record can come back with nothing added to modificaciones.
    if (informe.lngCorregidos() > 0) {
      informe.InformeModificaciones(modificaciones);
      return informe.strRegistroCorregido;
    }
    return registro;
  });
}

// ---------------------------------------------------------------- value texts

std::string clsProcesadorFicheros::strCUR_FIC(relva::sys::Currency valor, std::int16_t decimales,
                                              const std::string& separador, bool) const {
  return Proteger("strCUR_FIC", std::string(), [&] {
    bool negativo = valor < relva::sys::Currency();
    // The absolute value, rounded half away from zero; an amount holds four decimals, so further
    // ones are zeros.
    int d = decimales < 0 ? 0 : decimales;
    // For -1234.5 with 2 decimals and "," this gives "-1234.50", then "1234.50" without the sign,
    // "1234,50" with the separator, and "-1234,50" at the end. The sign is taken off here and put
    // back last.
    std::string t = valor.ToText(d > 4 ? 4 : d);
    if (!t.empty() && t[0] == '-') t.erase(0, 1);
    if (d > 4) t.append(static_cast<std::size_t>(d - 4), '0');
    std::size_t p = t.find('.');
    // Without decimals there is no point to replace and the separator goes at the end: 1234.5 with
    // 0 decimals and "," gives "1235,".
    if (p == std::string::npos) t += separador;
    else t.replace(p, 1, separador);
    return negativo ? "-" + t : t;
  });
}

std::string clsProcesadorFicheros::strLNG_FIC(std::int32_t valor) const { return std::to_string(valor); }
// Both written forms can be read back by booFTO_ExtraerCampo, which takes S and X as true and N
// and a space as false.
std::string clsProcesadorFicheros::strBOO_FIC_SN(bool valor) const { return valor ? "S" : "N"; }
std::string clsProcesadorFicheros::strBOO_FIC_X(bool valor) const { return valor ? "X" : " "; }

// Follows the sequence of record types in a file through three states: " " outside a block, "I"
// just after INI and "D" after a further record. INI, another type and FIR take it from " " to
// "I", "D" and back to " ". It answers true only when it has changed estado; a refused type, or a
// state other than these three, leaves estado as it was.
bool booCambioEstado(const std::string& tipo, std::string& estado) {
  if (estado == " ") {
    if (tipo == "INI") {
      estado = "I";
      return true;
    }
    return false;
  }
  if (estado == "I") {
    // At least one other record must come between INI and FIR, so a FIR straight after INI is
    // refused. Any remaining type, even an empty one, moves on to "D".
    if (tipo == "INI" || tipo == "FIR") return false;
    estado = "D";
    return true;
  }
  if (estado == "D") {
    if (tipo == "INI") {
      estado = "I";
      return true;
    }
    if (tipo == "FIR") {
      estado = " ";
      return true;
    }
    // In "D" further records of other types are answered with false as well, so false does not by
    // itself mean that the record is out of place, only that the state stays the same.
    return false;
  }
  return false;
}

}  // namespace kelt_records
