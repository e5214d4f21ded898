/*
 * Brings one field of a page onto the printer: a split layout line fills its definition, strValor
 * finds and fits its value in the file image, and ImprimirTexto draws it. The normal, listing,
 * annex and test calls differ in where the value and position come from, and they all end in
 * ImprimirTexto. That step takes the font from the engine through Pagina->Procesador and hands it
 * the printer's failures, so Pagina must be set before drawing. The font set last is shared by the
 * fields of all pages.
 */
#include <cmath>
#include <stdexcept>

#include "comun.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/print/printer.h"

namespace kestro_layout {

using detail::Caja;
using detail::Error;
using detail::Mayusculas;
using relva::sys::Len;
using relva::sys::Trim;

namespace {

// Field numbers count from 1. A line that ends early gives empty text for the rest, and the static
// string keeps the returned reference valid.
const std::string& Campo(const std::vector<std::string>& f, std::size_t n) {
  static const std::string kVacio;
  return n >= 1 && n <= f.size() ? f[n - 1] : kVacio;
}

// The kind a type code stands for; false for a code outside the table.
bool TipoDeCodigo(const std::string& codigo, std::string& tipo) {
  // An unknown code leaves tipo untouched; both callers put TXT there first, so such a field is
  // reported and then handled as text.
  const std::string c = Mayusculas(codigo);
  if (c == "T") tipo = "TXT";
  else if (c == "N" || c == "%" || c == "Q") tipo = "NUM";
  else if (c == "I" || c == "$") tipo = "IMP";
  else if (c == "B") tipo = "BMP";
  else return false;
  return true;
}

void TipoNoTratable(const std::string& codigo) {
  relva::forms::MsgBox("El fichero tiene un campo de tipo no tratable '" + codigo + "'", relva::forms::vbOKOnly);
}

// The font of the last text drawn, so that the printer is asked to realise it again only when
// the engine's font or the printer's font changed in between.
struct FuenteEnUso {
  std::string pedida;
  double puntos = -1;
  std::string realizada;
};
FuenteEnUso g_fuente;

bool EmpiezaPor(const std::string& texto, const std::string& inicio) {
  return texto.compare(0, inicio.size(), inicio) == 0;
}

}  // namespace

std::string clsCampoImpresion::strContador() const { return std::to_string(lngContador); }

void clsCampoImpresion::AsignarPropiedades(const std::vector<std::string>& f) {
  // A number that cannot be read is told in a box and leaves the member as it was. Empty fields
  // count too: a new field whose line lacks field 6 gets a box and keeps counter 0.
  auto numero = [&](std::size_t n, std::int32_t& destino) {
    detail::Entero e = detail::LeerEntero(Campo(f, n));
    if (e.valor) destino = *e.valor;
    else Caja(Error(e.error), "Asignar Propiedades");
  };
  strPagina = Mayusculas(Campo(f, 2));
  // The line holds y in field 3 and x in field 4.
  numero(4, lngPx);
  numero(3, lngPy);
  numero(14, lngLongitud);
  strAlineacion = Mayusculas(Campo(f, 10));
  strObjeto = Mayusculas(Campo(f, 12));
  strPropiedad = Mayusculas(Campo(f, 13));
  strTag = Mayusculas(Campo(f, 7));
  numero(6, lngContador);
  strDescripcion = Trim(Campo(f, 15));
  booVital = Mayusculas(Campo(f, 11)) == "S";
  booTabla = Mayusculas(Campo(f, 16)) == "S";
  strTipo = "TXT";
  if (!TipoDeCodigo(Campo(f, 9), strTipo)) TipoNoTratable(Campo(f, 9));
}

std::string clsCampoImpresion::strValor(const MAC& p_Datos) {
  // The counter was read as a number, so 12 and 012 in the layout both look up K_12.
  const std::string clave = "K_" + strContador();
  const std::string* valor = p_Datos.Item(clave);
  // The page's vital test calls this method too, so the box can come up before the page is drawn.
  if (!valor) {
    if (!m_booAvisadoFalta) {
      m_booAvisadoFalta = true;
      Caja(Error(relva::sys::err::kInvalidCall) + " Contador '" + strContador() + "'", "Valor Campo");
    }
    return {};
  }
  // The value of a picture field is a file path, which padding or cutting would spoil.
  if (strTipo == "BMP") return *valor;
  if (lngLongitud > INT16_MAX || lngLongitud < INT16_MIN) {
    Caja(Error(relva::sys::err::kOverflow) + " Contador '" + strContador() + "'", "Valor Campo");
    return {};
  }
  const std::string alineacion = Mayusculas(strAlineacion);
  const bool conocida = alineacion == "D" || alineacion == "C" || alineacion == "I";
  // A value wider than its field would be cut or run into the next box: it is reported, and a
  // number or amount is left out rather than printed with digits missing.
  if (lngLongitud > 0 && Len(*valor) > static_cast<std::size_t>(lngLongitud) && !Trim(*valor).empty()) {
    const bool numero = strTipo == "NUM" || strTipo == "IMP";
    if (!m_booAvisadoLargo) {
      m_booAvisadoLargo = true;
      Caja("El valor '" + *valor + "' no cabe en el campo de " + std::to_string(lngLongitud) + " caracteres" +
               (numero ? " y no se imprime." : ".") + " Contador '" + strContador() + "'",
           "Valor Campo");
    }
    if (numero) return {};
    if (!conocida) return relva::sys::Left(*valor, static_cast<std::size_t>(lngLongitud));
  }
  if (alineacion == "D") return strAlinearDerecha(*valor, lngLongitud);
  if (alineacion == "C") return strCentrar(*valor, lngLongitud);
  if (alineacion == "I") return strAlinearIzquierda(*valor, lngLongitud);
  return *valor;
}

void clsCampoImpresion::ImprimirTexto(const std::string& p_strTexto, std::int32_t p_lngX, std::int32_t p_lngY) {
  try {
    if (Trim(p_strTexto).empty()) return;
    relva::print::PrinterObject& p = relva::print::Printer();
    p.setFontTransparent(true);
    p.setFontBold(false);
    ClsProcesadorImpresion* motor = Pagina ? Pagina->Procesador : nullptr;
    const double puntos = static_cast<float>(motor ? motor->dblTamañoLetra() : 8.0);
    const std::string nombre = motor ? motor->strTipoLetra() : "COURIER NEW";
    // The printer's own size and name are compared as well, because the draft mark changes the
    // font without updating g_fuente.
    if (!(g_fuente.pedida == nombre && g_fuente.puntos == puntos && p.FontSize() == puntos &&
          p.FontName() == g_fuente.realizada)) {
      p.setFontSize(puntos);
      p.setFontName(nombre);
      std::string realizada = p.FontName();
      if (!EmpiezaPor(Mayusculas(realizada), Mayusculas(nombre))) {
        // The device has no such font: the fixed-pitch one at the same size.
        p.setFontSize(puntos);
        p.setFontName("COURIER");
        realizada = p.FontName();
      }
      g_fuente = {nombre, puntos, realizada};
    }
    // The bottom of the text cell lies 171 twips below y, whatever the font size.
    const double h = p.TextHeight("[");
    // With a text height of 181 the adjustment is -20, so the text starts at y - 10 and ends at y
    // + 171.
    const double ajuste = std::nearbyint(161.0 - h);
    p.setCurrentX(p_lngX);
    p.setCurrentY(p_lngY + 10 + ajuste);
    // What the printer refuses fails the page and its job; the engine tells it once a job.
    auto fallo = [&](const std::string& texto) {
      if (motor) motor->AnotarFallo(texto);
    };
    if (strTipo == "BMP") {
      // Read afresh each time: the barcode blocks are temporary files whose names come back.
      std::string error;
      relva::print::Picture imagen = relva::print::LoadPicture(Trim(p_strTexto), &error);
      if (imagen.IsNull()) fallo(error.empty() ? Error(relva::sys::err::kFileNotFound) + ": " + Trim(p_strTexto) : error);
      else if (!p.PaintPicture(imagen, p.CurrentX(), p.CurrentY())) fallo(p.LastError());
    } else if (!p.Print(p_strTexto)) {
      fallo(p.LastError());
    }
  } catch (...) {
    // Drawing one value reports nothing of its own.
  }
}

void clsCampoImpresion::ImprimirCampo(const MAC& p_Datos) {
  try {
    ImprimirTexto(strValor(p_Datos), lngPx, lngPy);
  } catch (const std::exception& e) {
    Caja(std::string(e.what()) + " Contador '" + strContador() + "'", "Imprimir Campo");
  }
}

void clsCampoImpresion::ImprimirCampoListado(const MAC& p_Datos, std::int32_t p_lngFila, std::int32_t p_lngSalto) {
  try {
    lngSalto = p_lngSalto;
    // Row 1 lies at the field's own y; with y 3000 and a step of 200, row 3 lies at 3000 + 2 * 200
    // = 3400. The sum is made in 64 bits so that a result beyond 32 bits is caught and told.
    const long long y = static_cast<long long>(lngPy) + static_cast<long long>(p_lngFila - 1) * lngSalto;
    if (y > INT32_MAX || y < INT32_MIN) throw std::overflow_error(Error(relva::sys::err::kOverflow));
    ImprimirTexto(strValor(p_Datos), lngPx, static_cast<std::int32_t>(y));
  } catch (const std::exception& e) {
    Caja(std::string(e.what()) + " Contador '" + strContador() + "'", "Imprimir Campo");
  }
}

void clsCampoImpresion::ImprimirAnexo(const MAC& p_Datos) {
  const char* kTitulo = "Imprimir Anexo";
  // A missing key gives a box and leaves the destination with the value it had.
  auto texto = [&](const char* clave, std::string& destino) {
    const std::string* v = p_Datos.Item(clave);
    if (v) destino = *v;
    else Caja(Error(relva::sys::err::kInvalidCall), kTitulo);
    return v != nullptr;
  };
  auto numero = [&](const char* clave, std::int32_t& destino) {
    std::string t;
    if (!texto(clave, t)) return;
    std::optional<std::int32_t> n = relva::sys::CLng(t);
    if (n) destino = *n;
    else Caja(Error(relva::sys::IsNumeric(t) ? relva::sys::err::kOverflow : relva::sys::err::kTypeMismatch), kTitulo);
  };
  numero("K_PX", lngPx);
  numero("K_PY", lngPy);
  texto("K_ALIN", strAlineacion);
  std::string valor;
  texto("K_VALOR", valor);
  numero("K_LON", lngLongitud);
  strTipo = "TXT";
  std::string codigo;
  if (texto("K_TIP", codigo) && !TipoDeCodigo(codigo, strTipo)) TipoNoTratable(codigo);
  if (strTipo != "BMP") valor = strAlinear(strAlineacion, valor, lngLongitud);
  detail::Paso(kTitulo, [&] { ImprimirTexto(valor, lngPx, lngPy); });
}

std::string clsCampoImpresion::StrDatoPrueba() {
  const std::string c = strContador();
  const std::int32_t n = lngLongitud;
  if (n < 0) {
    Caja(Error(relva::sys::err::kInvalidCall), "Valor Prueba");
    return {};
  }
  const std::size_t ancho = static_cast<std::size_t>(n);
  // Counter 7 at width 5 gives 7XXXX. Counter 123 at width 2 gives XX, since a cut counter would
  // read as another one. Width 0 gives an empty text, which draws nothing.
  if (c.size() == ancho) return c;
  if (c.size() > ancho) return std::string(ancho, 'X');
  return c + std::string(ancho - c.size(), 'X');
}

void clsCampoImpresion::ImprimirCampoPrueba() {
  try {
    ImprimirTexto(StrDatoPrueba(), lngPx, lngPy);
  } catch (...) {
  }
}

std::string clsCampoImpresion::strPropiedadesGrid() const {
  return strDescripcion + "\t" + std::to_string(lngPx) + "\t" + std::to_string(lngPy) + "\t" + strContador() + "\t" +
         (booVital ? "S" : "N");
}

}  // namespace kestro_layout
