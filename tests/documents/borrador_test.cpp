// A draft's printouts: every sheet carries the draft mark and its notice, in a part of the sheet
// where nothing else prints. Each printout is rendered by poppler (pdftoppm) with and without the
// mark, and every dot the mark changes must be blank paper on the printout without it; the
// notice is read back with pdftotext.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "documentos.h"
#include "dovanic/f_escrito.h"
#include "dovanic/f_lista.h"
#include "dovanic/f_recurso.h"
#include "dovanic/principal.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "pdf.h"
#include "relva/print/printer.h"

namespace fs = std::filesystem;
using namespace dovanic;
using prueba::Modal;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

namespace {

constexpr const char* kAviso = "Ejemplar no válido para su presentación.";

// One page rendered in grey levels by pdftoppm.
struct Imagen {
  int ancho = 0, alto = 0;
  std::string puntos;
};

Imagen Renderizar(const std::string& pdf, int pagina, const std::string& raiz) {
  const std::string n = std::to_string(pagina);
  prueba_pdf::Herramienta("pdftoppm",
                          {"-gray", "-r", "50", "-f", QString::fromStdString(n), "-l", QString::fromStdString(n),
                           "-singlefile", QString::fromStdString(pdf), QString::fromStdString(raiz)});
  std::ifstream in(raiz + ".pgm", std::ios::binary);
  std::string magia;
  int maximo = 0;
  Imagen im;
  in >> magia >> im.ancho >> im.alto >> maximo;
  in.get();
  im.puntos.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(raiz + ".pgm");
  if (magia != "P5" || maximo != 255 || im.puntos.size() != static_cast<std::size_t>(im.ancho) * im.alto) return {};
  return im;
}

// The dots that the draft's rendering changes, and how many of them fall on anything printed
// (not blank paper) in the rendering without the draft.
struct Comparacion {
  long cambiados = 0, tapados = 0;
};

Comparacion Comparar(const Imagen& sin, const Imagen& con) {
  Comparacion c;
  if (sin.puntos.size() != con.puntos.size() || sin.puntos.empty()) return {-1, -1};
  for (std::size_t i = 0; i < sin.puntos.size(); ++i) {
    const auto a = static_cast<unsigned char>(sin.puntos[i]), b = static_cast<unsigned char>(con.puntos[i]);
    if (a == b) continue;
    ++c.cambiados;
    if (a < 250) ++c.tapados;
  }
  return c;
}

bool Contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

}  // namespace

// Every page of the layout, with every field filled to its width (the engine's test page),
// printed plain and as a draft.
TEST(Borrador, EveryLayoutPageCarriesTheMarkAndItsNoticeWhereTheyHideNothing) {
  prueba::Entorno e;
  ScriptedResponder cajas;
  kestro_layout::ClsProcesadorImpresion& motor = Impresion();
  ASSERT_EQ(motor.lngNumPaginas(), 8);
  for (std::int16_t i = 1; i <= motor.lngNumPaginas(); ++i) {
    const std::string codigo = motor.strCodigoPagina(i);
    SCOPED_TRACE("page " + codigo);
    std::string pdfs[2];
    for (int borrador = 0; borrador < 2; ++borrador) {
      motor.strBorradorWMF(borrador ? strRutaBorrador() : std::string());
      motor.ImprimirDePrueba(codigo);
      pdfs[borrador] = relva::print::LastPdfPath();
      fs::rename(pdfs[borrador], pdfs[borrador] + "." + std::to_string(borrador));
      pdfs[borrador] += "." + std::to_string(borrador);
    }
    EXPECT_FALSE(Contiene(prueba::PaginasPdf(pdfs[0])[0], kAviso));
    EXPECT_TRUE(Contiene(prueba::PaginasPdf(pdfs[1])[0], kAviso)) << prueba::PaginasPdf(pdfs[1])[0];
    const Comparacion c = Comparar(Renderizar(pdfs[0], 1, (e.raiz / "sin").string()),
                                   Renderizar(pdfs[1], 1, (e.raiz / "con").string()));
    EXPECT_GT(c.cambiados, 2000) << "the mark is printed";
    EXPECT_EQ(c.tapados, 0) << "dots of the page under the mark or its notice";
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

// A stored reply and a stored appeal with texts longer than their pages printed through their
// windows, plain and as a draft: each sheet of the draft, the additional ones included, is marked,
// and the mark covers nothing of it.
TEST(Borrador, EverySheetOfADraftDocumentIsMarkedWhereItHidesNothing) {
  prueba::Entorno e(false);
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA, COD_POSTAL, MUNICIPIO, PROVINCIA) VALUES "
         "('12345678Z', 'ARANA ETXEBERRIA JON', 'CL MAYOR', 1001, 'VITORIA-GASTEIZ', 'ALAVA')",
         "INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO, NIF_CONTRIBUYENTE, "
         "ALEGACIONES, DOCUMENTACION) VALUES (1, 'SERVICIO DE TRIBUTOS', 'R-1', '" +
             prueba::ConceptoDelPrograma("E") + "', 2005, '10', '12345678Z', '" + prueba::Lineas("Alegación", 90) +
             "', '" + prueba::Lineas("Documento", 8) + "')",
         "INSERT INTO RECURSO (SECUENCIA, NIF_RECURRENTE, ORGANO, LIQ_ING_DEV, PROV_APREMIO, EMBARGOS, VALORACION, "
         "COMPENSACION, SANCION, OTROS, NUM_LIQUIDACION, CONCEPTO, EJERCICIO, PERIODO, ALEGACIONES, DOCUMENTACION, "
         "DEPOSITO, AVAL, FIANZA, SEGURO, IMPORTE_GARANTIA) VALUES (1, '12345678Z', 'SERVICIO DE RECAUDACION', 'N', "
         "'N', 'N', 'N', 'N', 'S', 'N', 'L-1', 'MODELO 180', 2005, '10', '" + prueba::Lineas("Alegación", 20) +
             "', '" + prueba::Lineas("Documento", 20) + "', 'N', 'N', 'N', 'N', 0)"});
  auto imprimir = [&](bool borrador) {
    for (const std::string& p : e.Pdfs()) fs::remove(p);
    {
      clsRequerimiento d;
      Modal<F_ESCRITO>(dialogos, [&](F_ESCRITO& f) {
        Modal<F_LISTA>(dialogos, [](F_LISTA& l) { l.cmd[2]->Press(); });
        f.cmd[6]->Press();
        prueba::Opciones(dialogos, "bilbao", "20060315");  // year first in Basque
        f.cmd[4]->Press();
      });
      d.MostrarRequerimiento("EUS", "180", borrador);
    }
    {
      clsRecurso d;
      Modal<F_RECURSO>(dialogos, [&](F_RECURSO& f) {
        Modal<F_LISTA>(dialogos, [](F_LISTA& l) { l.cmd[2]->Press(); });
        f.cmd[7]->Press();
        prueba::Opciones(dialogos, "bilbao", "15032006");
        f.cmd[5]->Press();
      });
      d.MostrarRecurso("CAS", "180", borrador);
    }
    std::vector<std::string> v;
    for (const std::string& p : e.Pdfs()) {
      v.push_back((e.raiz / (fs::path(p).filename().string() + (borrador ? ".borrador" : ".normal"))).string());
      fs::rename(p, v.back());
    }
    return v;
  };
  const std::vector<std::string> normal = imprimir(false), borrador = imprimir(true);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  // The reply's page, its allegations' two sheets and its documentation's sheet; the appeal's two
  // pages and its two texts' sheets.
  ASSERT_EQ(normal.size(), 6u);
  ASSERT_EQ(borrador.size(), normal.size());
  int hojas = 0;
  for (std::size_t k = 0; k < normal.size(); ++k) {
    const auto paginas = prueba::PaginasPdf(borrador[k]);
    ASSERT_EQ(paginas.size(), prueba::PaginasPdf(normal[k]).size());
    for (std::size_t i = 0; i < paginas.size(); ++i) {
      SCOPED_TRACE(fs::path(normal[k]).filename().string() + ", page " + std::to_string(i + 1));
      ++hojas;
      EXPECT_TRUE(Contiene(paginas[i], kAviso)) << paginas[i];
      EXPECT_FALSE(Contiene(prueba::PaginasPdf(normal[k])[i], kAviso));
      const Comparacion c = Comparar(Renderizar(normal[k], static_cast<int>(i) + 1, (e.raiz / "sin").string()),
                                     Renderizar(borrador[k], static_cast<int>(i) + 1, (e.raiz / "con").string()));
      EXPECT_GT(c.cambiados, 1000) << "the mark is printed";
      EXPECT_EQ(c.tapados, 0) << "dots of the sheet under the mark or its notice";
    }
  }
  EXPECT_EQ(hojas, 1 + 2 + 1 + 2 + 1 + 1);
}
