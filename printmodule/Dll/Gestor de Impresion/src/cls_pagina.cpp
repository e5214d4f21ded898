/*
 * Draws whole pages on the current printer in a fixed order: background, draft mark, then fields,
 * so that the values lie over the picture. ImprimirPag, unless forced, and ImprimirListado first
 * ask booCumpleVital whether the page qualifies; the annex and the test page do not ask. Only
 * ImprimirPag starts a new page afterwards, the others leave that to their caller. Paths, pictures
 * and the draft's font come from Procesador, which is also told of the printer's failures.
 */
#include <algorithm>
#include <optional>

#include "comun.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/print/printer.h"

namespace kestro_layout {

using detail::Caja;
using detail::Mayusculas;
using relva::sys::Trim;

namespace {

const std::string& Campo(const std::vector<std::string>& f, std::size_t n) {
  static const std::string kVacio;
  return n >= 1 && n <= f.size() ? f[n - 1] : kVacio;
}

// The draft watermark's places, twips, on a page that names none of its own.
constexpr int kBorrador[4][2] = {{0, 0}, {4000, 2000}, {4000, 7000}, {4000, 12000}};
constexpr const char* kAvisoBorrador = "Ejemplar no válido para su presentación.";

// The part of a page where its layout lets a draft print its mark, from the page's tag
// "BORRADOR:x,y,width,height" (twips).
struct LugarBorrador {
  double x = 0, y = 0, ancho = 0, alto = 0;
};
// The tag BORRADOR:1000,2000,5000,1500 gives x 1000, y 2000, width 5000 and height 1500. Fewer
// than four numbers, a negative one or a zero size gives nullopt, and the mark goes to the fixed
// places. The prefix matches in capitals because AsignarPropiedades stores the tag that way.
std::optional<LugarBorrador> LeerLugarBorrador(const std::string& tag) {
  static const std::string kPrefijo = "BORRADOR:";
  if (tag.compare(0, kPrefijo.size(), kPrefijo) != 0) return std::nullopt;
  double v[4];
  std::size_t desde = kPrefijo.size();
  for (int i = 0; i < 4; ++i) {
    const std::size_t hasta = i < 3 ? tag.find(',', desde) : tag.size();
    if (hasta == std::string::npos) return std::nullopt;
    const std::optional<std::int32_t> n = relva::sys::CLng(Trim(tag.substr(desde, hasta - desde)));
    if (!n || *n < 0) return std::nullopt;
    v[i] = *n;
    desde = hasta + 1;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return LugarBorrador{v[0], v[1], v[2], v[3]};
}

}  // namespace

void clsPagina::AsignarPropiedades(const std::vector<std::string>& f) {
  strCodigo = Mayusculas(Campo(f, 2));
  strDescripcion = Trim(Campo(f, 3));
  strFichero = Mayusculas(Campo(f, 4));
  strTag = Mayusculas(Campo(f, 6));
  booVital = false;
  booVital = Mayusculas(Campo(f, 5)) == "S";
}

void clsPagina::AgregarCampo(std::unique_ptr<clsCampoImpresion> p_Campo) {
  detail::Paso("Agregar Campo", [&] {
    // The page owns the field from here on. The field reaches the engine through this pointer,
    // which stays valid because a page can be neither copied nor moved.
    p_Campo->Pagina = this;
    Campos.push_back(std::move(p_Campo));
  });
}

std::string clsPagina::strRutaFondo() const {
  const std::string carpeta = Procesador ? Procesador->strRutaArchivo() : std::string();
  if (carpeta.empty()) return strFichero;
  return carpeta.back() == '/' ? carpeta + strFichero : carpeta + "/" + strFichero;
}

void clsPagina::ImprimirPreImpreso() {
  // A page that names no background has none to draw.
  if (!strFichero.empty()) {
    detail::Paso("Imprimir Preimpreso", [&] {
      std::string error;
      const relva::print::Picture* fondo = Procesador ? Procesador->Imagen(strRutaFondo(), error) : nullptr;
      if (!fondo) {
        // A form without its background is no form: the page fails.
        const std::string texto = error.empty() ? detail::Error(relva::sys::err::kFileNotFound) : error;
        Caja(texto, "Imprimir Preimpreso");
        // True tells the engine that the box was already shown.
        if (Procesador) Procesador->AnotarFallo(texto, true);
        return;
      }
      relva::print::PrinterObject& p = relva::print::Printer();
      if (!p.PaintPicture(*fondo, 0, 0)) Procesador->AnotarFallo(p.LastError());
    });
  }
  ImprimirBorrador();
}

void clsPagina::ImprimirBorrador() {
  try {
    if (!Procesador || Trim(Procesador->strBorradorWMF()).empty()) return;
    relva::print::PrinterObject& p = relva::print::Printer();
    std::string error;
    const relva::print::Picture* marca = Procesador->Imagen(Procesador->strBorradorWMF(), error);
    if (const std::optional<LugarBorrador> l = LeerLugarBorrador(strTag)) {
      // Where the page leaves room for it: the mark, made smaller to fit, above the notice in
      // the fields' font, both inside the place, so that the mark hides nothing of the page.
      p.setFontBold(false);
      p.setFontSize(Procesador->dblTamañoLetra());
      p.setFontName(Procesador->strTipoLetra());
      const double aviso = p.TextHeight(kAvisoBorrador);
      if (marca && marca->NaturalWidth() > 0 && marca->NaturalHeight() > 0) {
        // In a place of 5000 by 1500 with a notice 200 high, a mark of 4000 by 2600 gives 1.25,
        // 0.5 and 1.0, so it shrinks to 2000 by 1300. The 1.0 keeps a small mark from growing. A
        // place no higher than the notice gives 0 or less, and the mark is left out.
        const double escala =
            std::min({l->ancho / marca->NaturalWidth(), (l->alto - aviso) / marca->NaturalHeight(), 1.0});
        if (escala > 0 && !p.PaintPicture(*marca, l->x, l->y, marca->NaturalWidth() * escala,
                                          marca->NaturalHeight() * escala, relva::print::vbSrcAnd))
          Procesador->AnotarFallo(p.LastError());
      }
      p.setCurrentX(l->x);
      p.setCurrentY(l->y + l->alto - aviso);
      if (!p.Print(kAvisoBorrador)) Procesador->AnotarFallo(p.LastError());
      return;
    }
    // vbSrcAnd combines the mark with what is already drawn, so its white parts leave the page
    // visible. Without a loaded picture only the notice is printed.
    if (marca)
      for (const auto& at : kBorrador)
        if (!p.PaintPicture(*marca, at[0], at[1], {}, {}, relva::print::vbSrcAnd)) Procesador->AnotarFallo(p.LastError());
    p.setCurrentX(0);
    p.setCurrentY(0);
    if (!p.Print(kAvisoBorrador)) Procesador->AnotarFallo(p.LastError());
  } catch (...) {
  }
}

bool clsPagina::booCumpleVital(const MAC& p_Datos, const char* p_strTitulo) {
  if (booVital) return true;
  bool imprimir = false;
  if (!detail::Paso(p_strTitulo, [&] {
        // The test uses the fitted value and stops at the first vital field that has one; a
        // missing value counts as empty.
        for (auto& c : Campos)
          if (c->booVital && !Trim(c->strValor(p_Datos)).empty()) {
            imprimir = true;
            return;
          }
      }))
    return true;  // a value that could not be tested makes the page print
  return imprimir;
}

void clsPagina::ImprimirPag(const MAC& p_Datos, bool p_booImprimirSiempre) {
  if (p_booImprimirSiempre || booCumpleVital(p_Datos, "Imprimir Pagina")) ImprimirContenido(p_Datos);
}

void clsPagina::ImprimirContenido(const MAC& p_Datos) {
  detail::Paso("Imprimir Página", [&] { ImprimirPreImpreso(); });
  // Each field is a step of its own, so one that fails does not keep the rest from being drawn.
  for (auto& c : Campos) detail::Paso("Imprimir Página", [&] { c->ImprimirCampo(p_Datos); });
  if (!NuevaPagina() && Procesador) Procesador->AnotarFallo(relva::print::Printer().LastError());
}

bool clsPagina::ImprimirListado(const MAC& p_Datos, colMAC& p_DatosList, std::int32_t p_lngMax,
                                std::int32_t p_lngSalto) {
  // False leaves the rows in p_DatosList, so a caller that loops until the list is empty must stop
  // on it.
  if (!booCumpleVital(p_Datos, "Imprimir listado")) return false;
  ImprimirPaginaListado(p_Datos, p_DatosList, p_lngMax, p_lngSalto);
  return true;
}

void clsPagina::ImprimirPaginaListado(const MAC& p_Datos, colMAC& p_DatosList, std::int32_t p_lngMax,
                                      std::int32_t p_lngSalto) {
  const char* kTitulo = "Imprimir Página Listado";
  detail::Paso(kTitulo, [&] { ImprimirPreImpreso(); });
  for (auto& c : Campos)
    if (!c->booTabla) detail::Paso(kTitulo, [&] { c->ImprimirCampo(p_Datos); });
  // With 25 rows and a maximum of 10, three calls take 10, 10 and 5. The number is fixed before
  // the loop because Remove shortens the list.
  const std::size_t filas = std::min<std::size_t>(p_lngMax < 0 ? 0 : static_cast<std::size_t>(p_lngMax),
                                                  p_DatosList.Count());
  for (std::size_t i = 1; i <= filas; ++i) {
    const MAC* fila = p_DatosList.Item(1);
    if (!fila) break;
    for (auto& c : Campos)
      if (c->booTabla)
        detail::Paso(kTitulo, [&] { c->ImprimirCampoListado(*fila, static_cast<std::int32_t>(i), p_lngSalto); });
    // The row is removed only after its fields are drawn, since fila points into the list.
    p_DatosList.Remove(1);
  }
}

void clsPagina::ImprimirAnexo(colMAC& p_Datos) {
  detail::Paso("Imprimir Anexo", [&] { ImprimirPreImpreso(); });
  while (!p_Datos.Empty()) {
    detail::Paso("Imprimir Anexo", [&] {
      // A new field for each record, so that a missing key does not take over the position or
      // width of the record before.
      clsCampoImpresion campo;
      campo.Pagina = this;
      campo.ImprimirAnexo(*p_Datos.Item(1));
    });
    // This stands outside the step so that a failed record is removed too; otherwise the loop
    // would not end.
    p_Datos.Remove(1);
  }
}

void clsPagina::ImprimirPaginaPrueba() {
  try {
    ImprimirPreImpreso();
    for (auto& c : Campos) c->ImprimirCampoPrueba();
  } catch (...) {
  }
}

std::string clsPagina::strPropiedadesGrid() const {
  return strCodigo + "\t" + strDescripcion + "\t" + strFichero + "\t" + (booVital ? "S" : "N") + "\t" + strTag;
}

std::string clsPagina::strPropiedadesCampos(std::int32_t p_lngNum) const {
  // Numbers count from 1. The test for less than 1 comes before the cast, which would turn a
  // negative number into a huge one.
  if (p_lngNum < 1 || static_cast<std::size_t>(p_lngNum) > Campos.size()) return {};
  return Campos[static_cast<std::size_t>(p_lngNum) - 1]->strPropiedadesGrid();
}

}  // namespace kestro_layout
