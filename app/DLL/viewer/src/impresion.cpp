/*
 * Lays a record file out as lines of fixed-width cells and prints them. booRecorrerImpresion reads
 * the file, has LeerLinea classify each line and hands headings, records and marked lines to a
 * callback; booImprimirFichero supplies the callback that draws on the printer.
 * strComponerRegistro builds both headings and values, and both take their cell widths from
 * lngLongitudCampo, so a change of width has to be made there. The walk stops as soon as the
 * callback returns false.
 */
#include "kelt_viewer/impresion.h"

#include <cmath>

#include "kelt_filing/xgl_for.h"
#include "kelt_filing/xgl_imp.h"
#include "kelt_filing/xgl_str.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/lectura.h"
#include "kestro_general/lector_lineas.h"
#include "lineas.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/vbstring.h"

namespace kelt_viewer {

using kelt_filing::strJustificar;
using relva::sys::Len;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

bool Empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// A value read as a number (its leading numeric part), written as text: whole numbers in
// digits, others as the Spanish number text.
std::string NumeroTexto(double v) {
  // The cast is defined only for values a long long can hold, so NaN, infinities and magnitudes
  // from 1e18 up go to CStr instead. 7.0 gives "7", while 7.5 fails the floor test and keeps its
  // decimals.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e18)
    return std::to_string(static_cast<long long>(v));
  return relva::sys::CStr(v);
}

// An amount in cents as its screen text ("1.234,50"; 0 gives "").
std::string Importe(const std::string& valor) {
  const double v = relva::sys::Val(valor);
  std::optional<relva::sys::Currency> c;
  // Whole cents are scaled in integers, so no rounding of v / 100 enters; the bound keeps the cast
  // to 64 bits in range. "123450" becomes 1234.50. Fractions of a cent and larger values take the
  // floating-point path, which may yield no amount.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e16)
    c = relva::sys::Currency::FromTicks(static_cast<std::int64_t>(v) * (relva::sys::Currency::kScale / 100));
  else
    c = relva::sys::Currency::FromDouble(v / 100);
  if (!c) return std::string(Len(valor) + 1, '*');  // beyond any amount: shown as overflowing
  return kelt_filing::strCurrencyVAL_PAN(*c, "E");
}

const std::string* Texto(const kelt_records::colDatos& c, int i) { return kelt_records::TextoDe(c, i); }

std::int32_t Entero(const std::string* s) {
  // A missing text and one that CLng cannot convert both count as 0.
  if (!s) return 0;
  std::optional<std::int32_t> n = relva::sys::CLng(Trim(*s));
  return n.value_or(0);
}

void Caja(const std::string& texto) { relva::forms::MsgBox(texto, relva::forms::vbInformation, "Click Boton"); }

}  // namespace

// Splits at commas and trims each piece, keeping at most ten; whatever follows the tenth comma is
// dropped. Empty pieces are kept, so "A, B," gives "A", "B" and "", and an empty text gives one
// empty piece.
std::vector<std::string> PiezasAtributos(const std::string& p_strAtributos) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (out.size() < 10) {
    std::size_t q = p_strAtributos.find(',', p);
    out.push_back(Trim(p_strAtributos.substr(p, q == std::string::npos ? std::string::npos : q - p)));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  return out;
}

std::int32_t lngLongitudCampo(const std::string& p_strTipo, std::int32_t p_lngLongitud) {
  if (p_strTipo.find("IMPORTE") == std::string::npos) return p_lngLongitud;
  // Room for a separator per three digits and one more character for the decimal mark: a 12-digit
  // amount gets 12 + 4 + 1 = 17 columns.
  return p_lngLongitud + p_lngLongitud / 3 + 1;
}

std::string strCeldaRegistro(const std::string& p_strAtributos, std::int32_t p_lngLongitud,
                             const std::string& p_strValor) {
  const std::int32_t ancho = lngLongitudCampo(p_strAtributos, p_lngLongitud);
  std::string pieza;
  bool hallada = false;
  // The first piece that begins with a known type name decides the layout. The prefix test is
  // case-sensitive and made before UCase; a piece that then equals none of the names compared
  // below is laid out as left-aligned text.
  for (const std::string& p : PiezasAtributos(p_strAtributos)) {
    for (const char* t : kTiposVisor) {
      if (Empieza(p, t)) {
        hallada = true;
        break;
      }
    }
    if (hallada) {
      pieza = UCase(Trim(p));
      break;
    }
  }
  auto derecha = [&](const std::string& texto) {
    // An amount or number never loses digits: one that does not fit its column shows as "*".
    if (Len(Trim(texto)) > static_cast<std::size_t>(ancho)) return std::string(static_cast<std::size_t>(ancho), '*');
    return strJustificar(texto, kelt_filing::JUSTIFICAR_TEXTO, kelt_filing::ALINEAR_DERECHA, ancho);
  };
  if (pieza == "IMPORTE") return derecha(Importe(p_strValor));
  if (pieza == "CODIGO_DER" || pieza == "CODIGO_IZQ")
    return strJustificar(NumeroTexto(relva::sys::Val(p_strValor)), kelt_filing::JUSTIFICAR_NUMERO,
                         pieza == "CODIGO_DER" ? kelt_filing::ALINEAR_DERECHA : kelt_filing::ALINEAR_IZQUIERDA, ancho);
  if (pieza == "NUMERO" || pieza == "NUMERO_CERO") {
    const double v = relva::sys::Val(p_strValor);
    // Zero leaves a NUMERO cell blank but prints "0" under NUMERO_CERO. Leading zeros go in both:
    // "007" is read as 7.
    return derecha(v == 0 && pieza == "NUMERO" ? std::string() : NumeroTexto(v));
  }
  if (pieza == "FILLER" || pieza == "OCULTO") return {};
  return strJustificar(p_strValor, kelt_filing::JUSTIFICAR_TEXTO, kelt_filing::ALINEAR_IZQUIERDA, ancho);
}

std::string strFormateoValor(const std::string& p_strAtributos, std::int32_t p_lngLongitud,
                             const std::string& p_strDescripcion) {
  const std::int32_t ancho = lngLongitudCampo(p_strAtributos, p_lngLongitud);
  for (const std::string& p : PiezasAtributos(p_strAtributos)) {
    // A single hidden piece, in upper or lower case, is enough to take the heading's width down to
    // nothing.
    const std::string u = UCase(p);
    if (u == "FILLER" || u == "OCULTO") return {};
  }
  const bool importe = p_strAtributos.find("IMPORTE") != std::string::npos;
  return strJustificar(Trim(p_strDescripcion), kelt_filing::JUSTIFICAR_TEXTO,
                       importe ? kelt_filing::ALINEAR_DERECHA : kelt_filing::ALINEAR_IZQUIERDA, ancho);
}

// Null p_Valores asks for the heading line, otherwise for the values. The two collections are
// paired by position, counted from 1: in a description, item 5 is the length, 9 the heading text
// and 13 the attributes. A field without a value is laid out as an empty text, so the fields after
// it keep their place.
std::string strComponerRegistro(const kelt_records::colDatos& p_Descripciones, const kelt_records::colDatos* p_Valores) {
  std::string linea;
  const std::size_t n = p_Descripciones.Count();
  for (std::size_t i = 1; i <= n; ++i) {
    const kelt_records::colDatos* d = kelt_records::ColeccionDe(p_Descripciones, static_cast<long long>(i));
    if (!d) continue;
    const std::int32_t largo = Entero(Texto(*d, 5));
    const std::string* atributos = Texto(*d, 13);
    const std::string a = atributos ? *atributos : std::string();
    if (!p_Valores) {
      const std::string* descripcion = Texto(*d, 9);
      linea += strFormateoValor(a, largo, descripcion ? *descripcion : std::string());
    } else {
      const kelt_records::colDatos* v =
          i <= p_Valores->Count() ? kelt_records::ColeccionDe(*p_Valores, static_cast<long long>(i)) : nullptr;
      const std::string* valor = v ? kelt_records::TextoDe(*v, "VALOR") : nullptr;
      linea += strCeldaRegistro(a, largo, valor ? *valor : std::string());
    }
    // Added after hidden fields too, in headings and values alike, so a zero-width field still
    // takes one column.
    linea += ' ';
  }
  return linea;
}

bool booRecorrerImpresion(clsVisor& p_objVisor, const std::string& p_strFichero, bool p_booInternet,
                          const std::function<bool(const LineaImpresa&)>& p_Imprimir) {
  const kelt_records::clsProcesadorFicheros& fic = p_objVisor.GesFicheros();
  kestro_general::LectorLineas lector;
  std::string error;
  if (!lector.Abrir(p_strFichero, error)) {
    Caja(p_objVisor.Mensaje("M_ERR_LECTURA", {p_strFichero, error}));
    return false;
  }
  const std::int32_t tamano = p_objVisor.lngTamaño;
  std::string previo, sangria, linea, registro;
  kelt_records::colDatos descripciones;
  while (booSiguienteLinea(lector, linea)) {
    ClaseRegistro c;
    std::string senalado;
    const LineaLeida leida = LeerLinea(p_objVisor, linea, lector.Numero(), p_booInternet, registro, c, senalado);
    if (leida == LineaLeida::Nada) continue;
    if (leida == LineaLeida::Senalada) {
      if (!p_Imprimir({senalado, false, tamano})) return false;
      continue;
    }
    // A heading is printed at each change of type, not once per type: records 1, 2, 2, 1 get three
    // headings. Marked lines leave previo alone, so they do not cause a new one.
    if (c.tipo != previo) {
      previo = c.tipo;
      descripciones.Clear();
      fic.ObtenerDatosFormato(c.tipo, descripciones);
      // The leading number of the type name is its depth, two blanks a level: type "3" is indented
      // 6 columns, the unknown format 4. The clamp keeps the count from going negative and the
      // indent within 80 blanks.
      long nivel = c.tipo == p_objVisor.strFormatoDesconocido
                       ? 2
                       : std::lround(std::clamp(relva::sys::Val(c.tipo), 0.0, 40.0));
      sangria = std::string(static_cast<std::size_t>(2 * nivel), ' ');
      const std::string cabecera = sangria + strComponerRegistro(descripciones, nullptr);
      if (!p_Imprimir({"", true, 7}) || !p_Imprimir({cabecera, true, tamano}) ||
          !p_Imprimir({sangria + std::string(Len(Trim(cabecera)), '-'), true, tamano}))
        return false;
    }
    kelt_records::colDatos valores;
    if (!fic.booFTO_CamposValoresCOL(registro, valores, c.tipo)) return false;
    if (!p_Imprimir({sangria + strComponerRegistro(descripciones, &valores), false, tamano})) return false;
  }
  // The loop ends the same way at the end of the file and on a read error; only this test tells
  // them apart.
  if (!lector.Error().empty()) {
    Caja(p_objVisor.Mensaje("M_ERR_LECTURA", {p_strFichero, lector.Error()}));
    return false;
  }
  return true;
}

bool booImprimirFichero(clsVisor& p_objVisor, const std::string& p_strFichero, bool p_booInternet,
                        const std::string& p_strTrabajo) {
  relva::print::PrinterObject& impresora = relva::print::Printer();
  relva::forms::Hourglass espera;
  impresora.setOrientation(relva::print::vbPRORLandscape);
  impresora.setJobName(p_strTrabajo);
  bool fallo = false;
  // The callback's false reaches here as a false ok, just as a read error does; fallo records that
  // the printer was the cause, so that its own message is shown and the job is dropped.
  const bool ok = booRecorrerImpresion(p_objVisor, p_strFichero, p_booInternet, [&](const LineaImpresa& l) {
    kelt_filing::ImprimirCadena(l.negrita, l.texto, l.tamano);
    // A job that could not begin (no printer, no room for it) has no document open.
    if (!impresora.Printing()) {
      fallo = true;
      return false;
    }
    return true;
  });
  if (fallo) {
    Caja(impresora.LastError());
    impresora.KillDoc();
    return false;
  }
  // Also reached when the walk stopped on a file or record error: the lines already printed are
  // closed as a document, and ok still reports the failure.
  if (!impresora.EndDoc()) {
    Caja(impresora.LastError());
    return false;
  }
  return ok;
}

}  // namespace kelt_viewer
