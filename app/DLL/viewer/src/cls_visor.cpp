/*
 * Decides which format a record line belongs to and whether it can be shown as one, and serves the
 * viewer's windows with messages, type data and field values. booInicializar checks the settings,
 * then loads messages, formats and types in that order and stops at the first failure. Clasificar
 * joins the format engine's verdict with the type table and the expected length, and
 * strObtenerFormato reduces that to a name or nothing. The shapes of the formats are worked out at
 * first need and kept in formas_, which is dropped whenever the engine or its formats may change.
 */
#include "kelt_viewer/cls_visor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_viewer/f_pantalla_visor.h"
#include "kestro_external/settings.h"
#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_viewer {

using relva::sys::Len;
using relva::sys::Trim;

namespace {

void Caja(const std::string& texto, const std::string& titulo) {
  relva::forms::MsgBox(texto, relva::forms::vbInformation, titulo);
}

// Runs a step, showing an unexpected failure in a box with the step's title.
template <class F, class R>
R Proteger(const char* titulo, R fallo, F&& f) {
  // Both handlers fall through to the last return, so the caller gets fallo once the box has been
  // shown.
  try {
    return f();
  } catch (const std::exception& e) {
    Caja(e.what(), titulo);
  } catch (...) {
    Caja("Error inesperado", titulo);
  }
  return fallo;
}

// The characters of a text the viewer has decoded (always well-formed UTF-8): its bytes that do
// not continue a character. Every record is counted, so eight bytes at a time: a continuing byte
// has its top bit set and the next one clear, and each byte's lane of a word sums its own.
std::int32_t Caracteres(std::string_view s) {
  // kPares keeps every second byte, so neighbouring byte lanes can be added in pairs within 16
  // bits without carrying into each other.
  constexpr std::uint64_t kAltos = 0x8080808080808080ull, kPares = 0x00FF00FF00FF00FFull;
  auto sumar = [](std::uint64_t carriles) {
    carriles = (carriles & kPares) + ((carriles >> 8) & kPares);
    // The multiplication gathers the four 16-bit sums in the top one. Eight lanes of 255 give at
    // most 2040, which fits.
    return static_cast<std::size_t>((carriles * 0x0001000100010001ull) >> 48);
  };
  std::size_t seguidos = 0, i = 0;
  std::uint64_t carriles = 0;
  int enCarriles = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    // The shift brings each byte's second bit under its top bit. For the bytes C3 B1 (one
    // character), C3 has both set and adds nothing, while B1 has only the top one and adds 1 to
    // its lane.
    carriles += (w & ~(w << 1) & kAltos) >> 7;
    if (++enCarriles == 255) {  // a lane holds up to 255
      seguidos += sumar(carriles);
      carriles = 0;
      enCarriles = 0;
    }
  }
  seguidos += sumar(carriles);
  // The last bytes, fewer than eight, are tested singly. "año" is the four bytes 61 C3 B1 6F: one
  // continues, so the result is 3.
  for (; i < s.size(); ++i) seguidos += (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
  return static_cast<std::int32_t>(s.size() - seguidos);
}

}  // namespace

clsVisor::clsVisor()
    : fic_(std::make_unique<kelt_records::clsProcesadorFicheros>()),
      tipos_(std::make_unique<ClsGestorTipos>()),
      msg_(std::make_unique<kelt_filing::clsGesMSG>()) {}

// Defined here, where the types held by the unique_ptr members are complete.
clsVisor::~clsVisor() = default;

// A null pointer keeps the present engine, so fic_ is never left empty. The shapes are dropped in
// either case and rebuilt at the next need.
void clsVisor::GesFicheros(std::unique_ptr<kelt_records::clsProcesadorFicheros> p) {
  if (p) fic_ = std::move(p);
  formas_.reset();
}
void clsVisor::objGesTipos(std::unique_ptr<ClsGestorTipos> p) {
  if (p) tipos_ = std::move(p);
}
void clsVisor::objGesMsg(std::unique_ptr<kelt_filing::clsGesMSG> p) {
  if (p) msg_ = std::move(p);
}

bool clsVisor::booComprobarConfiguracion() {
  if (!kestro_external::booExisteFichero(strFicFormatoEntrada)) {
    Caja("Falta (o no existe) el Fichero de Formatos de Entrada.'" + strFicFormatoEntrada + "'", "QRM");
    return false;
  }
  // One mask is enough, but a mask made only of spaces counts as missing.
  if (Trim(strMascaraFicDisquete).empty() && Trim(strMascaraFicInternet).empty()) {
    Caja("Debe consignar al menos una de las máscaras.", "QRM");
    return false;
  }
  if (!kestro_external::booExisteFichero(strBDL)) {
    Caja("Falta (o no existe) la base de datos de lectura.'" + strBDL + "'", "QRM");
    return false;
  }
  return true;
}

bool clsVisor::booInicializar() {
  return Proteger("", false, [&] {
    if (!booComprobarConfiguracion()) return false;
    relva::db::Database db;
    if (!db.open(strBDL, false, true)) {
      Caja(db.lastError().description, "");
      return false;
    }
    msg_->strIdioma(strIdioma);
    msg_->strTabla(strNombre + "_MENSAJES");
    msg_->strCampoCodigo("TAG");
    if (!msg_->booCargar(db)) return false;
    // Dropped before the load, so that even a failed load leaves no shapes of the earlier formats.
    formas_.reset();
    if (!fic_->booFormatos_Cargar(strFicFormatoEntrada)) return false;
    tipos_->strIdioma = strIdioma;
    tipos_->strNombre = strNombre;
    return tipos_->booCargar(db);
  });
}

void clsVisor::Mostrar() {
  try {
    F_PANTALLA_VISOR ventana;
    // Must be set before Show, which does nothing without it. The window is a local object, so the
    // wait below also keeps it alive while it is open.
    ventana.objVisor = this;
    ventana.Show();
    ventana.EsperarCierre();
  } catch (...) {
    // Failures inside the wait are passed over: the window has shown its own.
  }
}

bool clsVisor::booFTO_CamposValoresCOL(const std::string& p_strRegistro, kelt_records::colDatos& p_Col) {
  return Proteger("Campo Valor COl", false, [&] { return fic_->booFTO_CamposValoresCOL(p_strRegistro, p_Col, {}); });
}

std::string clsVisor::strObtenerCampoContenido(const std::string& p_strTipo) {
  return Proteger("Obtener Campo Contenido", std::string(), [&] { return tipos_->strObtenerCampoContenido(p_strTipo); });
}

std::string clsVisor::strObtenerDescripcion(const std::string& p_strTipo) {
  return Proteger("Obtener Descripcion", std::string(), [&] { return tipos_->strObtenerDescripcion(p_strTipo); });
}

std::string clsVisor::strObtenerTipoPadre(const std::string& p_strTipo) {
  return Proteger("Obtener Tipo Padre", std::string(), [&] { return tipos_->strObtenerTipoPadre(p_strTipo); });
}

bool clsVisor::booExclusivoColectivas(const std::string& p_strTipo) {
  return Proteger("Exclusivo Colectivas", false, [&] {
    const ClsTipo* t = tipos_->Tipo(p_strTipo);
    // A type missing from the table shows a box and gives false, the same result as a type that is
    // not exclusive.
    if (!t) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Exclusivo Colectivas");
      return false;
    }
    return t->booExclusivoColectivas;
  });
}

// p_Ultimo carries the last format from one call to the next, so a run of records of one format
// skips the table and length searches. It holds a bare pointer to the type, so it must be reset if
// the type table is replaced or reloaded.
ClaseRegistro clsVisor::Clasificar(const std::string& p_strReg, UltimoFormato* p_Ultimo) const {
  ClaseRegistro c;
  kelt_records::colTextos errores;
  std::string formato;
  const bool ok = fic_->booVerificarRegistro_Extendida(p_strReg, errores, formato);
  // Nearly every record is plain ASCII, where a byte is a character.
  c.largo = relva::sys::utf8::IsAscii(p_strReg) ? static_cast<std::int32_t>(p_strReg.size()) : Caracteres(p_strReg);
  const ClsTipo* tipo = nullptr;
  if (p_Ultimo && !formato.empty() && p_Ultimo->formato == formato) {
    tipo = p_Ultimo->tipo;
    c.esperado = p_Ultimo->esperado;
  } else {
    // The table's types are the engine's format names, compared exactly.
    tipo = formato.empty() ? nullptr : tipos_->Tipo(formato);
    if (tipo && tipo->strTipo != formato) tipo = nullptr;
    if (tipo) c.esperado = LongitudFormato(formato);
    // A format without a type is remembered too, with a null pointer, so its absence is not looked
    // up again.
    if (p_Ultimo && !formato.empty()) *p_Ultimo = {formato, tipo, c.esperado};
  }
  c.tipo = formato;
  if (ok) {
    // A record of another length is not a record of its format, though its fields read.
    c.clase = !tipo ? ClaseRegistro::Desconocido
                    : c.largo == c.esperado ? ClaseRegistro::Mostrado : ClaseRegistro::Longitud;
    return c;
  }
  const std::string desconocido = Trim(strFormatoDesconocido);
  if (!desconocido.empty()) {
    // A rejected record gets a second try with its first character replaced by that of
    // strFormatoDesconocido. With "9X" as the setting, "1ABC" is tried as "9ABC". If accepted, it
    // is shown under that format with no check of type or length, and c.esperado keeps the value
    // found above. A blank setting skips this try.
    std::string copia = relva::sys::Left(strFormatoDesconocido, 1) + relva::sys::Mid(p_strReg, 2);
    kelt_records::colTextos otros;
    std::string nombre = strFormatoDesconocido;
    if (fic_->booVerificarRegistro_Extendida(copia, otros, nombre)) {
      c.clase = ClaseRegistro::Mostrado;
      c.tipo = strFormatoDesconocido;
      return c;
    }
  }
  // The order matters: a length can be judged only once the type is known, and the engine's errors
  // are given as the reason only when the length is right.
  if (!tipo) {
    c.clase = ClaseRegistro::Desconocido;
  } else if (c.largo != c.esperado) {
    c.clase = ClaseRegistro::Longitud;
  } else {
    c.clase = ClaseRegistro::Erroneo;
    for (const std::string& e : errores) {
      if (e.empty()) continue;
      c.motivo = Trim(e);
      break;
    }
  }
  return c;
}

const clsVisor::Formas& clsVisor::FormasRegistro() const {
  if (formas_) return *formas_;
  // Built aside and stored when complete, so an exception midway leaves no half-filled shapes
  // behind.
  auto f = std::make_unique<Formas>();
  for (std::int32_t i = 1; i <= fic_->lngNumFormatos(); ++i) {
    const std::string nombre = fic_->strNombreFormato(static_cast<std::int16_t>(i));
    const std::int32_t largo = fic_->lngLongitudFormato(nombre);
    // Only positive lengths are kept, so an empty line never matches by length. porNombre takes
    // every format, whatever its length.
    if (largo > 0) f->longitudes.push_back(largo);
    f->porNombre.emplace_back(nombre, largo);
    // Each field: 13 items, of which 3 is its first place, 7 its fixed value and 11 whether it
    // tells the format.
    kelt_records::colDatos campos;
    fic_->ObtenerDatosFormato(nombre, campos);
    for (std::size_t k = 1; k <= campos.Count(); ++k) {
      const kelt_records::colDatos* campo = kelt_records::ColeccionDe(campos, static_cast<long long>(k));
      const std::string* inicio = campo ? kelt_records::TextoDe(*campo, 3) : nullptr;
      const std::string* fijo = campo ? kelt_records::TextoDe(*campo, 7) : nullptr;
      const std::string* define = campo ? kelt_records::TextoDe(*campo, 11) : nullptr;
      // Only the first byte of a defining value that starts at place 1 is kept, once each: "01"
      // and "02" together add a single "0".
      if (inicio && fijo && define && *inicio == "1" && *define == "True" && !fijo->empty() &&
          f->tipos.find((*fijo)[0]) == std::string::npos)
        f->tipos += (*fijo)[0];
    }
  }
  formas_ = std::move(f);
  return *formas_;
}

std::int32_t clsVisor::LongitudFormato(const std::string& p_strFormato) const {
  for (const auto& [nombre, largo] : FormasRegistro().porNombre)
    if (nombre == p_strFormato) return largo;
  return fic_->lngLongitudFormato(p_strFormato);
}

bool clsVisor::booFormaDeRegistro(const std::string& p_strReg) const {
  const Formas& f = FormasRegistro();
  // A byte from 0x80 up is just part of a character, and different characters can share it, so
  // only ASCII may match here. Other lines are judged by their length.
  if (!p_strReg.empty() && static_cast<unsigned char>(p_strReg[0]) < 0x80 &&
      f.tipos.find(p_strReg[0]) != std::string::npos)
    return true;
  const std::int32_t largo = Caracteres(p_strReg);
  return std::find(f.longitudes.begin(), f.longitudes.end(), largo) != f.longitudes.end();
}

std::string clsVisor::strObtenerFormato(const std::string& p_strReg) {
  return Proteger("", std::string(), [&] {
    ClaseRegistro c = Clasificar(p_strReg);
    return c.clase == ClaseRegistro::Mostrado ? c.tipo : std::string();
  });
}

std::string clsVisor::strObtenerValorCampo(const std::string& p_strReg, const std::string& p_strCampo) {
  return Proteger("", std::string(), [&] { return fic_->strFTO_ExtraerCampo(p_strReg, p_strCampo, {}, 0, {}); });
}

std::string clsVisor::Mensaje(const std::string& p_strCodigo, const std::vector<std::string>& p_valores) {
  const std::string t = msg_->strMensaje(p_strCodigo);
  // One pass, so that a value holding "%2" is never taken for a place.
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    std::size_t j = i + 1;
    // All the digits after the sign are read as one number, so "%12" is place 12 and not place 1
    // followed by "2". The limit on n keeps a long run of digits from overflowing.
    std::size_t n = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9' && n < 1000) n = n * 10 + static_cast<std::size_t>(t[j++] - '0');
    // With the values "a" and "b", "%2 de %1" gives "b de a". A sign with no digits, with 0 or
    // with a number beyond the values stays in the text as written.
    if (t[i] == '%' && j > i + 1 && n >= 1 && n <= p_valores.size()) {
      out += p_valores[n - 1];
      i = j - 1;
    } else {
      out += t[i];
    }
  }
  return out;
}

// An absent setting comes back as an empty string, not as an error.
std::string clsVisor::ClaveArchivo() const { return kestro_external::LeerClave("ClaveVisor").value_or(std::string()); }

}  // namespace kelt_viewer
