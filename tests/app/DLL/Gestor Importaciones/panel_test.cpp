// Step 1's counter panel: the rows spread over the frame, and the grids' columns.
#include <gtest/gtest.h>

#include "banco.h"
#include "kelt_records/datos.h"
#include "relva/forms/controls.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"

using namespace prueba;
namespace rf = relva::forms;

TEST(Panel, LasFilasSeRepartenLaAlturaDelMarco) {
  // With the design sizes the free height is 5655 - 630 - (315 + 30) - 60 = 4620; a row of n
  // is (4620 / n - 30) high when that is more than the design's 1455, its grid 240 less.
  const struct {
    int entidades;
    long rectangulo, grid;
  } casos[] = {{1, 4590, 4350}, {2, 2280, 2040}, {3, 1510, 1270}, {4, 1455, 1215}, {0, 1455, 1215}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entidades);
    rf::ScriptedResponder cajas;
    Banco b;
    auto& entidades = b.gestor->colEntidades;
    while (static_cast<int>(entidades.Count()) > c.entidades) entidades.Remove(entidades.Count());
    for (int i = static_cast<int>(entidades.Count()); i < c.entidades; ++i) {
      kelt_import::clsEntidad e = *entidades.Item(2);
      e.strNombre = "OTRA" + std::to_string(i);
      e.strDescripcionPlural = "Otra " + std::to_string(i);
      entidades.Add(e, e.strNombre);
    }
    auto w = b.Asistente();
    w->CargarDatosImportar();
    EXPECT_TRUE(cajas.calls().empty());
    rf::Control* r0 = w->Find("shaRectangulo", 0);
    EXPECT_EQ(r0->Height(), c.rectangulo);
    EXPECT_EQ(w->Find("GrdEntidad", 0)->Height(), c.grid);
    // Each row stands one row height and the gap below the one before; "Otros" below the last.
    for (int k = 1; k < c.entidades; ++k) {
      EXPECT_EQ(w->Find("lblEntidad", k)->Top(), w->Find("lblEntidad", k - 1)->Top() + c.rectangulo + 30);
      EXPECT_EQ(w->Find("lblProcesados", k)->Top(), w->Find("lblEntidad", k)->Top());
      EXPECT_EQ(w->Find("GrdEntidad", k)->Top(), w->Find("GrdEntidad", k - 1)->Top() + c.rectangulo + 30);
      EXPECT_EQ(w->Find("GrdEntidad", k)->Height(), c.grid);
      EXPECT_FALSE(w->Find("shaRectangulo", k)->Visible());
      EXPECT_EQ(Contador(*w, "lblEntidad", k), k == 1 ? "Perceptores" : "Otra " + std::to_string(k));
    }
    const int filas = std::max(c.entidades, 1);
    EXPECT_EQ(w->Find("shaRectangulo", kelt_import::kFilaOtros)->Top(), 630 + filas * (c.rectangulo + 30));
    EXPECT_EQ(w->Find("lblEntidad", kelt_import::kFilaOtros)->Top(),
              w->Find("shaRectangulo", kelt_import::kFilaOtros)->Top() + 50);
    if (c.entidades > 0) {
      EXPECT_EQ(w->Find("lblEntidad", c.entidades), nullptr);
    }
  }
}

TEST(Panel, LasColumnasDeLosGrids) {
  rf::ScriptedResponder cajas;
  Banco b;
  // The recipients' row shows the declarants' further data (record type 8), for its signed amounts.
  b.gestor->colEntidades.Item("PERCEPTOR")->strTipoRegistro = "8";
  auto w = b.Asistente();
  w->CargarDatosImportar();
  EXPECT_TRUE(cajas.calls().empty());
  rf::FlexGrid& d = *w->FindAs<rf::FlexGrid>("GrdEntidad", 0);
  rf::FlexGrid& o = *w->FindAs<rf::FlexGrid>("GrdEntidad", 1);
  const long x = w->TextWidth("X");
  // Type 1: 1 TIPO_REG (one character: the least width), 4 NIF, 6 SOPORTE_DECL (hidden from the
  // import), 7 TELEFONO (a number, right-aligned), 18 BLANCOS_1 (filler).
  EXPECT_EQ(d.TextMatrix(0, 0), "Tipo de registro");
  EXPECT_EQ(d.ColWidth(0), 500);
  EXPECT_EQ(d.ColWidth(3), std::max(500L, 9 * x));
  EXPECT_EQ(d.ColAlignment(3), rf::flexAlignLeftCenter);
  EXPECT_EQ(d.ColWidth(5), 0);
  EXPECT_EQ(d.ColWidth(6), std::max(500L, 9 * x));
  EXPECT_EQ(d.ColAlignment(6), rf::flexAlignRightCenter);
  EXPECT_EQ(d.ColWidth(17), 0);
  EXPECT_EQ(d.ColWidth(18), 0);  // no field 19
  EXPECT_EQ(d.Rows(), 2);
  // Type 8: the amounts NUM+- are left-aligned.
  EXPECT_EQ(o.TextMatrix(0, 16), "Importe ingresado: enero (céntimos)");
  EXPECT_EQ(o.ColAlignment(16), rf::flexAlignLeftCenter);
  kelt_records::colDatos campo;
  for (int i = 1; i <= 12; ++i) campo.Add(kelt_records::clsDato(""));
  EXPECT_FALSE(w->booCampoMostrable(campo));
  campo.Add(kelt_records::clsDato("FILLER,VDEF=0"));
  EXPECT_TRUE(w->booCampoMostrable(campo));
}

TEST(Panel, UnGridMuestraSus500PrimerosRegistros) {
  rf::ScriptedResponder cajas;
  Banco b;
  std::vector<std::string> lineas{Declarante("11111111H", "EMPRESA UNO SA")};
  for (int i = 0; i < 501; ++i) lineas.push_back(Perceptor("11111111H", std::to_string(10000000 + i) + "Z", "P"));
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(lineas)));
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty());
  rf::FlexGrid& g = *w->FindAs<rf::FlexGrid>("GrdEntidad", 1);
  EXPECT_EQ(g.Rows(), 501);
  EXPECT_EQ(g.TextMatrix(500, 4), "10000499Z");
  // The SOPORTE field is hidden but its value stays under its column.
  rf::FlexGrid& d = *w->FindAs<rf::FlexGrid>("GrdEntidad", 0);
  EXPECT_EQ(d.Rows(), 2);
  EXPECT_EQ(d.ColWidth(5), 0);
  EXPECT_EQ(d.TextMatrix(1, 5), " ");
  EXPECT_EQ(d.TextMatrix(1, 3), "11111111H");
  EXPECT_EQ(Contador(*w, "lblProcesados", 1), "501");
  EXPECT_EQ(Contador(*w, "lblCorrectos", 1), "501");
  EXPECT_EQ(w->colDatosImp.Count(), 502u);
}
