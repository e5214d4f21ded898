// The text-report printer: a 65,000-character text and table-mode reports printed on the PDF
// printer and read back with poppler's tools.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "dovanic/cls_informe_base.h"
#include "entorno.h"
#include "pdf.h"
#include "relva/print/printer.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;
using namespace dovanic;
using relva::forms::ScriptedResponder;
using relva::sys::Variant;

namespace {

// The cutting rule as the report's description gives it, written plainly with copies of the
// rest: a line ends at a line break (CR LF, CR or LF), else when more is left than fits it ends
// after the last blank among the first W characters, else after W characters; a line of exactly
// W characters followed by a break takes the break; nothing is cut from only blanks and breaks.
std::vector<std::string> Modelo(std::string t, std::size_t w) {
  auto quedan = [&] { return t.find_first_not_of(" \r\n") != std::string::npos; };
  auto salto = [&](std::size_t i) { return t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? 2u : 1u; };
  std::vector<std::string> out;
  while (quedan()) {
    // The first W characters (UTF-8: count lead bytes).
    std::size_t fin = 0, n = 0;
    while (fin < t.size() && n < w) {
      if (t[fin] == '\r' || t[fin] == '\n') break;
      ++fin;
      while (fin < t.size() && (static_cast<unsigned char>(t[fin]) & 0xC0) == 0x80) ++fin;
      ++n;
    }
    if (fin < t.size() && (t[fin] == '\r' || t[fin] == '\n')) {
      out.push_back(t.substr(0, fin));
      t = t.substr(fin + salto(fin));
    } else if (fin >= t.size()) {
      out.push_back(t);
      t.clear();
    } else {
      std::size_t blanco = t.rfind(' ', fin - 1);
      std::size_t corte = blanco == std::string::npos ? fin : blanco + 1;
      out.push_back(t.substr(0, corte));
      t = t.substr(corte);
    }
  }
  return out;
}

std::vector<std::string> Palabras(const std::string& s) {
  std::vector<std::string> v;
  std::string p;
  for (char c : s) {
    if (c == ' ') {
      if (!p.empty()) v.push_back(p);
      p.clear();
    } else {
      p += c;
    }
  }
  if (!p.empty()) v.push_back(p);
  return v;
}

// A text of exactly 65,000 characters: words numbered once each, paragraphs of many lengths, CR
// LF, lone CR and lone LF breaks, empty lines, words longer than a line, lines of exactly the
// width and letters outside ASCII.
std::string Texto65000() {
  std::string t;
  int palabra = 0, parrafo = 0;
  auto largo = [](const std::string& s) { return relva::sys::Len(s); };
  while (largo(t) < 65000) {
    ++parrafo;
    const int palabras = 1 + (parrafo * 37) % 90;
    for (int i = 0; i < palabras; ++i) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "w%05d", ++palabra);
      std::string w = buf;
      if (palabra % 97 == 0) w += std::string(140, 'x');  // longer than a line
      if (palabra % 13 == 0) w += "ñá";
      t += (i ? " " : "") + w;
    }
    switch (parrafo % 7) {
      case 0: t += "\r\n\r\n"; break;  // an empty line
      case 1: t += "\n"; break;
      case 2: t += "\r"; break;
      case 3: {  // a line of exactly the width, then its break
        char buf[16];
        std::snprintf(buf, sizeof buf, "e%05d", ++palabra);
        t += "\r\n" + std::string(buf) + std::string(94, 'z') + "\r\n";
        break;
      }
      default: t += "\r\n";
    }
  }
  // Cut at 65,000 characters, on a word boundary of the model's own counting.
  std::string out;
  std::size_t n = 0, i = 0;
  while (i < t.size() && n < 65000) {
    std::size_t l = 1;
    while (i + l < t.size() && (static_cast<unsigned char>(t[i + l]) & 0xC0) == 0x80) ++l;
    out += t.substr(i, l);
    i += l;
    ++n;
  }
  return out;
}

class Informe : public testing::Test {
 protected:
  prueba::Entorno e{false};
  ScriptedResponder cajas;
  void SetUp() override { relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName); }
  std::string UltimoPdf() const {
    auto v = e.Pdfs();
    return v.empty() ? std::string() : v.back();
  }
};

// The words of a page by printed line (top to bottom), with each line's top in points.
std::vector<std::pair<double, std::vector<std::string>>> LineasDe(const std::vector<prueba_pdf::Palabra>& ws) {
  std::map<long, std::vector<const prueba_pdf::Palabra*>> porY;
  for (const auto& w : ws) porY[std::lround(w.y0 * 10)].push_back(&w);
  std::vector<std::pair<double, std::vector<std::string>>> out;
  for (auto& [y, v] : porY) {
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->x0 < b->x0; });
    std::vector<std::string> textos;
    for (auto* p : v) textos.push_back(p->texto);
    out.push_back({y / 10.0, textos});
  }
  return out;
}

TEST_F(Informe, A65000CharacterTextPrintsEveryLineOnceWithTheRightPageCount) {
  const std::string texto = Texto65000();
  ASSERT_EQ(relva::sys::Len(texto), 65000u);
  clsInformeBase r;
  r.strImpresora = " pdf ";  // trimmed and in any case, the installed printer of that name
  r.m_Texto = texto + "\r";
  r.Orientacion = 1;
  r.strTitulo = "Contestación a Requerimiento";
  r.strSubTitulo = "Alegaciones: hojas adicionales";
  r.Literal_Total = "";
  r.AddLineaCabecera();
  r.AddItemCabecera("NIF: ", 5);
  r.AddItemCabecera("12345678Z", 10);
  r.AddItemCabecera(" - ", 3);
  r.AddItemCabecera("ARANA ETXEBERRIA JON", 40);
  r.ModoTexto = true;
  r.Inicializar();
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  ASSERT_TRUE(r.booImpreso());
  const std::string pdf = UltimoPdf();
  ASSERT_FALSE(pdf.empty());

  const std::vector<std::string> esperadas = Modelo(texto, 100);
  const int paginas = static_cast<int>((esperadas.size() + 64) / 65);
  ASSERT_GT(paginas, 10);
  EXPECT_EQ(prueba_pdf::Paginas(pdf), paginas);
  EXPECT_EQ(r.lngPaginas(), paginas);
  const std::string hoy = relva::sys::Format(relva::sys::Date::Now(), "dd/mm/yyyy");
  const double rayaPie = prueba_pdf::Pt(15500);
  for (int p = 1; p <= paginas; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    auto lineas = LineasDe(prueba_pdf::Palabras(pdf, p));
    // The header: title, subtitle, the header line and the rule.
    ASSERT_GE(lineas.size(), 5u);
    EXPECT_EQ(lineas[0].second, Palabras("Contestación a Requerimiento"));
    EXPECT_EQ(lineas[1].second, Palabras("Alegaciones: hojas adicionales"));
    EXPECT_EQ(lineas[2].second, Palabras("NIF: 12345678Z - ARANA ETXEBERRIA JON"));
    EXPECT_EQ(lineas[3].second.size(), 1u);
    EXPECT_EQ(lineas[3].second[0].substr(0, 20), std::string(20, '_'));
    // The footer: its rule, then the date and "Pág. P / T".
    const auto& pie = lineas.back().second;
    EXPECT_EQ(pie, (std::vector<std::string>{hoy, "Pág.", std::to_string(p), "/", std::to_string(paginas)}));
    EXPECT_EQ(lineas[lineas.size() - 2].second[0].substr(0, 20), std::string(20, '_'));
    // The body: this page's lines of the text, in order, each once; empty lines keep their place.
    std::vector<std::pair<int, std::vector<std::string>>> cuerpo;  // line on the page, its words
    for (int k = 0; k < 65; ++k) {
      std::size_t i = static_cast<std::size_t>(p - 1) * 65 + static_cast<std::size_t>(k);
      if (i >= esperadas.size()) break;
      auto w = Palabras(esperadas[i]);
      if (!w.empty()) cuerpo.push_back({k, w});
    }
    ASSERT_FALSE(cuerpo.empty()) << "no sheet without text";
    ASSERT_EQ(lineas.size(), 4 + cuerpo.size() + 2);
    const double y0 = lineas[4].first, paso = (lineas[4 + cuerpo.size() - 1].first - y0) /
                                              std::max(1, cuerpo.back().first - cuerpo.front().first);
    for (std::size_t j = 0; j < cuerpo.size(); ++j) {
      EXPECT_EQ(lineas[4 + j].second, cuerpo[j].second) << "line " << cuerpo[j].first;
      EXPECT_NEAR(lineas[4 + j].first - y0, (cuerpo[j].first - cuerpo.front().first) * paso, 0.5);
    }
    // Nothing of the body reaches the footer.
    const auto ws = prueba_pdf::Palabras(pdf, p);
    double fondo = 0;
    for (const auto& w : ws)
      if (w.y0 < rayaPie - 5) fondo = std::max(fondo, w.y1);
    EXPECT_LT(fondo, rayaPie) << "the last body line ends above the footer rule";
  }
}

TEST_F(Informe, TextsOfOnlyBreaksPrintNothingAndAShortOneFitsOnOnePage) {
  clsInformeBase vacio;
  vacio.ModoTexto = true;
  vacio.m_Texto = "\r\n  \r\n\r";
  vacio.Inicializar();
  EXPECT_FALSE(vacio.booImpreso());
  EXPECT_TRUE(e.Pdfs().empty()) << "no empty sheet";

  clsInformeBase r;
  r.ModoTexto = true;
  r.strIdioma = "EUS";
  r.strTitulo = "Agindei erantzuna";
  r.m_Texto = "ab\r\ncd\r";
  r.Inicializar();
  ASSERT_TRUE(r.booImpreso());
  const std::string pdf = UltimoPdf();
  EXPECT_EQ(prueba_pdf::Paginas(pdf), 1);
  auto lineas = LineasDe(prueba_pdf::Palabras(pdf, 1));
  const std::string hoy = relva::sys::Format(relva::sys::Date::Now(), "yyyy/mm/dd");
  EXPECT_EQ(lineas.back().second, (std::vector<std::string>{hoy, "Orr.", "1", "/", "1"})) << "the Basque footer";
  // A footer line of its own replaces the date and the page number on every page.
  clsInformeBase propio;
  propio.ModoTexto = true;
  propio.strLineaPie = "Oldaneko Deze Zavezuza";
  propio.m_Texto = "linea";
  propio.Inicializar();
  auto l2 = LineasDe(prueba_pdf::Palabras(UltimoPdf(), 1));
  EXPECT_EQ(l2.back().second, Palabras("Oldaneko Deze Zavezuza"));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Informe, TableModeBreaksPagesSoThatNoRowOrTotalsReachTheFooter) {
  struct Caso {
    int filas, paginas;
  };
  // 32 rows of 2 lines fill a page of 65; the totals block takes 4 more.
  for (const Caso& c : std::vector<Caso>{{30, 1}, {31, 2}, {32, 2}, {33, 2}, {70, 3}}) {
    SCOPED_TRACE(std::to_string(c.filas) + " rows");
    clsInformeBase::Filas datos;
    for (int i = 1; i <= c.filas; ++i) {
      clsInformeBase::Fila f;
      f.Add(Variant("Fila " + std::to_string(i)));
      f.Add(Variant(static_cast<std::int32_t>(3 * i)));
      f.Add(Variant(12.5 * i));
      datos.Add(std::move(f));
    }
    clsInformeBase r;
    r.strTitulo = "Relación";
    r.strSubTitulo = "Ejercicio 2005";
    r.Literal_Total = "TOTAL";
    r.AddCol("Nombre", 30, 11, 31, 0, false);
    r.AddCol("Cantidad", 10, 10, 33, 0, true);
    r.AddCol("Importe", 15, 10, 34, 0, true);
    r.Datos(datos);
    r.Inicializar();
    ASSERT_TRUE(r.booImpreso());
    const std::string pdf = UltimoPdf();
    ASSERT_EQ(prueba_pdf::Paginas(pdf), c.paginas);
    EXPECT_EQ(r.Pos_Total, 1) << "the first column without a total carries the label";
    long suma = 0;
    double importe = 0;
    for (int i = 1; i <= c.filas; ++i) {
      suma += 3 * i;
      importe += 12.5 * i;
    }
    std::map<std::string, int> vistas;
    bool totales = false;
    for (int p = 1; p <= c.paginas; ++p) {
      const auto ws = prueba_pdf::Palabras(pdf, p);
      auto lineas = LineasDe(ws);
      EXPECT_EQ(lineas.back().second.back(), std::to_string(c.paginas));
      EXPECT_EQ(lineas.back().second[lineas.back().second.size() - 3], std::to_string(p));
      const double rayaPie = prueba_pdf::Pt(15500);
      for (const auto& w : ws) {
        if (w.y0 < rayaPie - 5) {
          EXPECT_LT(w.y1, rayaPie) << w.texto;
        }
      }
      for (const auto& [y, palabras] : lineas) {
        if (palabras.size() == 4 && palabras[0] == "Fila") ++vistas[palabras[1]];
        if (!palabras.empty() && palabras[0] == "TOTAL") {
          totales = true;
          EXPECT_EQ(p, c.paginas);
          EXPECT_EQ(palabras[1], relva::sys::FormatInteger(suma, "###,###,###,##0"));
          EXPECT_EQ(palabras[2], relva::sys::Format(importe, "###,###,###,##0.00"));
        }
      }
    }
    EXPECT_TRUE(totales);
    EXPECT_EQ(vistas.size(), static_cast<std::size_t>(c.filas));
    for (auto& [fila, veces] : vistas) EXPECT_EQ(veces, 1) << fila;
  }
  // No rows: no job at all.
  const std::size_t antes = e.Pdfs().size();
  clsInformeBase nada;
  clsInformeBase::Filas sin;
  nada.Datos(sin);
  nada.Inicializar();
  EXPECT_EQ(e.Pdfs().size(), antes);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Informe, APrinterThatCannotPrintIsToldAndNothingLooksPrinted) {
  // No printer at all: nothing is printed, and nothing said (the documents go on).
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  if (relva::print::Printers().empty()) {
    clsInformeBase r;
    r.ModoTexto = true;
    r.m_Texto = "texto";
    r.Inicializar();
    EXPECT_FALSE(r.booImpreso());
    EXPECT_TRUE(cajas.calls().empty());
  }
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  // A folder that cannot be written: the job fails, the box says so, no file is left.
  const fs::path fichero = e.raiz / "no-es-carpeta";
  std::ofstream(fichero) << "x";
  ::setenv("RELVA_PRINT_DIR", (fichero / "pdf").c_str(), 1);
  clsInformeBase r;
  r.ModoTexto = true;
  r.m_Texto = "texto";
  r.Inicializar();
  ::setenv("RELVA_PRINT_DIR", e.CarpetaPdf().c_str(), 1);
  EXPECT_FALSE(r.booImpreso());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Lanzar Texto");
  EXPECT_TRUE(e.Pdfs().empty());
}

TEST(FInformes, JustifyAndFormat) {
  EXPECT_EQ(strJustificar("ab", 31, 12, 5), " ab  ");
  EXPECT_EQ(strJustificar(" - ", 31, 11, 3), " - ");
  EXPECT_EQ(strJustificar("NIF: ", 31, 11, 5), "NIF: ");
  EXPECT_EQ(strJustificar("abc", 31, 10, 5), "  abc");
  EXPECT_EQ(strJustificar("abcdef gh", 31, 11, 7), "abcdef ") << "cut, trimmed, padded back";
  EXPECT_EQ(strJustificar("ñañaña", 31, 11, 4), "ñaña") << "characters, not bytes";
  EXPECT_EQ(strJustificar("-123", 33, 10, 6), "000123") << "a number: sign away, zeros in";
  EXPECT_EQ(strJustificar("123456", 33, 10, 4), "3456") << "a long number keeps its last digits";
  EXPECT_EQ(strJustificar("ab", 31, 7, 5), "ab") << "no fill for other alignments";
  EXPECT_EQ(strFormatearValor(34, Variant(1234.56), false), "1.234,56");
  EXPECT_EQ(strFormatearValor(34, Variant(-5.0), false), "-5,00");
  EXPECT_EQ(strFormatearValor(34, Variant(0.0), false), "");
  EXPECT_EQ(strFormatearValor(34, Variant(0.0), true), "0,00");
  EXPECT_EQ(strFormatearValor(33, Variant(0.0), false), "");
  EXPECT_EQ(strFormatearValor(33, Variant(1234567.0), false), "1.234.567");
  EXPECT_EQ(strFormatearValor(33, Variant(2.5), false), "2") << "halves to the even number";
  EXPECT_EQ(strFormatearValor(33, Variant(-4.0), false), "");
  EXPECT_EQ(strFormatearValor(35, Variant(3.25), false), "3,3");
  EXPECT_EQ(strFormatearValor(38, Variant(1.0), false), "1,00000");
  EXPECT_EQ(strFormatearValor(37, Variant(-1.0), false), "");
  EXPECT_EQ(strFormatearValor(32, Variant(*relva::sys::Date::Make(2005, 3, 1)), false), "01/03/2005");
  EXPECT_EQ(strFormatearValor(31, Variant("texto"), false), "texto");
}

}  // namespace
