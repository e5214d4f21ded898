#include "kelt_screens/cls_controlador_grid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "kelt_screens/cls_gestor_pantallas.h"
#include "pantallas_prueba.h"
#include "relva/forms/controls.h"
#include "relva/forms/grid.h"
#include "relva/print/printer.h"

namespace ks = kelt_screens;
using kelt_objects::ListaTextos;
using relva::forms::ScriptedResponder;
using relva::sys::Variant;

namespace {

// The window that lists saved documents: a grid and three buttons that need a selected row.
struct Lista : relva::forms::Form {
  Lista() : Form("F_LISTA_DOC") {
    Move(0, 0, 9000, 3000);
    grd = Add<relva::forms::FlexGrid>("grdLista");
    grd->Move(60, 60, 8800, 2200);
    grd->setFixedCols(0);
    grd->setCols(5);
    for (int i = 0; i < 3; ++i) cmd[i] = Add<relva::forms::CommandButton>("cmd", i);
  }
  relva::forms::FlexGrid* grd;
  relva::forms::CommandButton* cmd[3];
};

const std::vector<prueba::Documento> kTres = {
    {1, "11111111H", "ZUBIA", "1234.5", "2005-03-01"},
    {2, "22222222J", "ARANA", "-20", "2005-04-15"},
    {3, "33333333P", "BELTZA", nullptr, nullptr},
};

ListaTextos Orden(std::initializer_list<const char*> campos) {
  ListaTextos o;
  for (const char* c : campos) o.Add(c);
  return o;
}

std::vector<std::string> Fila(relva::forms::FlexGrid& g, int r) {
  std::vector<std::string> v;
  for (int c = 0; c < g.Cols(); ++c) v.push_back(g.TextMatrix(r, c));
  return v;
}
using V = std::vector<std::string>;

class Grid : public testing::Test {
 protected:
  void Enlazar(const std::vector<prueba::Documento>& docs, const std::string& idioma = "C") {
    e.Preparar(docs);
    for (int i = 0; i < 3; ++i) c.AddControlDependiente("cmd", static_cast<std::int16_t>(i));
    c.Inicializar(e.pantallas, e.conexiones, e.datos, e.objetos, w, "LISTA_PRUEBA", "LST_PRUEBA", idioma, *w.grd);
  }
  bool Dependientes() {
    bool a = w.cmd[0]->Enabled();
    for (auto* b : w.cmd) EXPECT_EQ(b->Enabled(), a);
    return a;
  }
  prueba::Entorno e;
  Lista w;
  ks::clsControladorGrid c;
};

TEST_F(Grid, LoadsTheRecordsSortedWithHeadingsAndScreenTexts) {
  Enlazar(kTres);
  ScriptedResponder cajas;
  c.CargarGrid(Orden({"NOMBRE"}));
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  ASSERT_EQ(w.grd->Rows(), 4);  // headings and three rows, no spare row
  // A load refreshes the view once, whatever the number of rows: no row by row insertion.
  int reinicios = 0, filas = 0;
  QObject::connect(w.grd->View()->model(), &QAbstractItemModel::modelReset, [&] { ++reinicios; });
  QObject::connect(w.grd->View()->model(), &QAbstractItemModel::rowsInserted, [&] { ++filas; });
  QObject::connect(w.grd->View()->model(), &QAbstractItemModel::rowsRemoved, [&] { ++filas; });
  c.CargarGrid(Orden({"NOMBRE"}));
  EXPECT_EQ(reinicios, 1);
  EXPECT_EQ(filas, 0);
  EXPECT_EQ(Fila(*w.grd, 0), (V{"Secuencia", "NIF", "Nombre", "Importe", "Fecha de presentación"}));
  EXPECT_EQ(Fila(*w.grd, 1), (V{"2", "22222222J", "ARANA", "-20,00", "15-04-2005"}));
  EXPECT_EQ(Fila(*w.grd, 2), (V{"3", "33333333P", "BELTZA", "", ""}));
  EXPECT_EQ(Fila(*w.grd, 3), (V{"1", "11111111H", "ZUBIA", "1.234,50", "01-03-2005"}));
  EXPECT_EQ(c.lngFilas(), 3);
  EXPECT_EQ(c.lngFilaSeleccionada(), 1);
  EXPECT_EQ(w.grd->Col(), 0);
  EXPECT_EQ(w.grd->ColSel(), 4);  // the whole row
  // Record i is grid row i.
  EXPECT_EQ(*c.Datos.Item(1)->Item("SECUENCIA"), Variant(std::int32_t{2}));
  EXPECT_EQ(*c.Datos.Item(3)->Item("IMPORTE"), Variant(*relva::sys::Currency::Parse("1234.5")));
  EXPECT_TRUE(Dependientes());

  // Again, descending by SECUENCIA and in Basque.
  kelt_objects::Filas desc;
  kelt_objects::Fila d;
  d.Add(std::string("SECUENCIA"), "CAMPO");
  d.Add(std::string("DESC"), "TIPO_ORDEN");
  desc.Add(std::move(d));
  c.strIdioma = "E";
  c.CargarGrid(desc);
  EXPECT_EQ(Fila(*w.grd, 0), (V{"Sekuentzia", "IFZ", "Izena", "Zenbatekoa", "Aurkezpen data"}));
  EXPECT_EQ(w.grd->TextMatrix(1, 0), "3");
  EXPECT_EQ(w.grd->TextMatrix(3, 0), "1");
  EXPECT_EQ(w.grd->Rows(), 4);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Grid, ConditionsTravelAsParametersAndAnEmptyOneDoesNotRestrict) {
  c.AddCondicionConsulta("NIF", "=", Variant("22222222J"));
  c.AddCondicionConsulta("NOMBRE", "=", Variant(""));  // empty: left out
  Enlazar(kTres);
  ScriptedResponder cajas;
  c.CargarGrid(Orden({"NOMBRE"}));
  EXPECT_EQ(c.lngFilas(), 1);
  EXPECT_EQ(w.grd->Rows(), 2);
  EXPECT_EQ(w.grd->TextMatrix(1, 2), "ARANA");

  // A value that would change the statement is only a value.
  c.RemoveCondicionConsulta("NIF");
  c.AddCondicionConsulta("NIF", "=", Variant("x' OR '1'='1"), "NIF");
  c.CargarGrid(Orden({"NOMBRE"}));
  EXPECT_EQ(c.lngFilas(), 0);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // Of two conditions on one property only the first goes.
  c.AddCondicionConsulta("NIF", "<>", Variant("11111111H"), "NIF");
  c.RemoveCondicionConsulta("NIF");
  c.CargarGrid(Orden({"NOMBRE"}));
  EXPECT_EQ(c.lngFilas(), 2);  // ARANA and BELTZA
  EXPECT_EQ(w.grd->TextMatrix(2, 2), "BELTZA");

  // A condition added after binding, without its column: the query cannot be made.
  c.AddCondicionConsulta("NOMBRE", "=", Variant("ZUBIA"));
  c.CargarGrid(Orden({"NOMBRE"}));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Generar CONSULTA");
  EXPECT_EQ(c.lngFilas(), 0);
  EXPECT_EQ(w.grd->Rows(), 2);  // headings and one blank row, selected
  EXPECT_EQ(Fila(*w.grd, 1), (V{"", "", "", "", ""}));
  EXPECT_EQ(w.grd->RowSel(), 1);
  EXPECT_EQ(Fila(*w.grd, 0)[0], "Secuencia");
  EXPECT_FALSE(Dependientes());
}

TEST_F(Grid, KeepsTheChosenRecordSelectedAcrossLoads) {
  std::vector<prueba::Documento> muchos;
  std::vector<std::string> nifs, nombres;
  for (int i = 1; i <= 200; ++i) {
    nifs.push_back(std::to_string(10000000 + i) + "X");
    nombres.push_back("PERSONA " + std::to_string(1000 + i));
  }
  for (int i = 1; i <= 200; ++i) muchos.push_back({i, nifs[i - 1].c_str(), nombres[i - 1].c_str(), "1", "2005-01-01"});
  c.AddCampoSeleccion(1);  // SECUENCIA
  Enlazar(muchos);
  w.Show();
  QApplication::processEvents();
  ScriptedResponder cajas;
  c.ValoresSeleccion_ADD(Variant(std::int32_t{50}));
  c.CargarGrid(Orden({"SECUENCIA"}), false);
  EXPECT_EQ(c.lngFilaSeleccionada(), 50);
  EXPECT_EQ(w.grd->TopRow(), 1);  // selected, not scrolled to
  c.CargarGrid(Orden({"SECUENCIA"}), true);
  EXPECT_EQ(c.lngFilaSeleccionada(), 50);
  EXPECT_EQ(w.grd->TopRow(), 50);  // the top visible row
  EXPECT_EQ(*c.Datos.Item(c.lngFilaSeleccionada())->Item("SECUENCIA"), Variant(std::int32_t{50}));

  // Values and positions that do not pair up re-select nothing: row 1.
  c.ValoresSeleccion_ADD(Variant("x"));
  c.CargarGrid(Orden({"SECUENCIA"}), true);
  EXPECT_EQ(c.lngFilaSeleccionada(), 1);
  c.ValoresSeleccion_RESET();
  c.ValoresSeleccion_ADD(Variant(std::int32_t{999}));  // no such record
  c.CargarGrid(Orden({"SECUENCIA"}));
  EXPECT_EQ(c.lngFilaSeleccionada(), 1);
  c.SeleccionarFilaGrid(*w.grd, 7);
  EXPECT_EQ(c.lngFilaSeleccionada(), 7);
  EXPECT_EQ(w.grd->ColSel(), 4);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  w.Unload();
}

TEST_F(Grid, NoRowsColumnSettingsAndNoReentryDuringALoad) {
  c.AddColumna(4, 1500, 7);
  c.AddColumna(5, 0, 0);
  Enlazar({});
  c.AddColumna(1, 0, 0);  // after binding: stored, never applied
  ScriptedResponder cajas;
  c.CargarGrid(Orden({"NOMBRE"}));
  EXPECT_EQ(w.grd->ColWidth(3), 1500);
  EXPECT_EQ(w.grd->ColAlignment(3), 7);
  EXPECT_EQ(w.grd->ColWidth(4), 0);
  EXPECT_GT(w.grd->ColWidth(0), 0);
  EXPECT_EQ(c.lngFilas(), 0);
  EXPECT_EQ(w.grd->Rows(), 2);
  EXPECT_EQ(w.grd->RowSel(), 1);
  EXPECT_FALSE(Dependientes());
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // A box during a load runs window events: the window may call back. The load is guarded:
  // the buttons are off and a second load returns at once.
  prueba::Entorno otro;
  otro.Preparar(kTres);
  Lista v;
  ks::clsControladorGrid g;
  for (int i = 0; i < 3; ++i) g.AddControlDependiente("cmd", static_cast<std::int16_t>(i));
  g.AddCondicionConsulta("NIF", "=", Variant(std::int32_t{5}));  // not the property's type: a box
  g.Inicializar(otro.pantallas, otro.conexiones, otro.datos, otro.objetos, v, "LISTA_PRUEBA", "LST_PRUEBA", "C", *v.grd);
  int llamadas = 0;
  bool cargando = false, botones = true;
  relva::forms::SetMsgBoxResponder([&](const relva::forms::MsgBoxCall&) {
    ++llamadas;
    cargando = g.booCargando();
    botones = v.cmd[1]->Enabled();
    g.CargarGrid(Orden({"NOMBRE"}));  // returns at once
    return relva::forms::vbOK;
  });
  g.CargarGrid(Orden({"NOMBRE"}));
  relva::forms::SetMsgBoxResponder({});
  EXPECT_EQ(llamadas, 1);
  EXPECT_TRUE(cargando);
  EXPECT_FALSE(botones);
  EXPECT_FALSE(g.booCargando());
  EXPECT_EQ(g.lngFilas(), 3);  // the refused value leaves the condition empty
  EXPECT_TRUE(v.cmd[1]->Enabled());
}

// The listing of the records, read back from the printed PDF by pdftotext.
TEST_F(Grid, PrintsTheListWithTitlesHeadingsRowsAndTotalsAndCutsNoValue) {
  std::vector<prueba::Documento> docs = kTres;
  docs[0].importe = "1234567.89";
  c.AddColumna(4, 1500, 7);  // amounts right-aligned
  c.AddColumna(5, 0, 0);     // the date hidden
  Enlazar(docs);
  c.CargarGrid(Orden({"NOMBRE"}));
  prueba::Carpeta pdf;
  ::setenv("RELVA_PRINT_DIR", pdf.ruta().c_str(), 1);
  ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
  relva::forms::SetAppTitle("Relva");
  ScriptedResponder cajas;
  ListaTextos totales;
  totales.Add(" importe ");
  c.ImprimirFlexGrid("Documentos guardados", "Documentos: 3", *w.grd, c.Datos, e.objetos, "LST_PRUEBA", "C", totales,
                     true);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(relva::forms::AppTitle(), "Relva");  // given back
  EXPECT_EQ(relva::print::Printer().Orientation(), 2);
  std::string ruta = relva::print::LastPdfPath();
  ASSERT_FALSE(ruta.empty());
  EXPECT_NE(ruta.find("Documentos guardados"), std::string::npos) << ruta;  // the job takes the title

  // Widths: the property's length or its longest text (SECUENCIA 6, NIF 9, NOMBRE 12, IMPORTE 12
  // for "1.234.567,89"); headings are cut to them; every column starts with a blank.
  auto b = [](std::size_t n) { return std::string(n, ' '); };
  const std::string regla(7 + 10 + 13 + 13 + 10, '-');
  const std::vector<std::string> esperadas = {
      regla,
      b(16) + "DOCUMENTOS GUARDADOS",
      b(20) + "DOCUMENTOS: 3",
      b(5) + " Secuen NIF       Nombre      " + b(6) + "Importe",
      regla,
      "   1. 2      22222222J ARANA       " + b(7) + "-20,00",
      "   2. 3      33333333P BELTZA",
      "   3. 1      11111111H ZUBIA        1.234.567,89",
      regla,
      b(5) + b(7 + 10 + 13) + " 1.234.547,89",
      regla,
  };
  std::string texto = prueba::Salida("pdftotext -layout '" + ruta + "' -");
  std::vector<std::string> leidas;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    while (!l.empty() && (l.back() == ' ' || l.back() == '\f' || l.back() == '\r')) l.pop_back();
    if (!l.empty()) leidas.push_back(l);
  }
  EXPECT_EQ(leidas, esperadas) << texto;

  // Without records: titles, headings and rules, and no totals even when asked.
  kelt_objects::Collection<kelt_objects::ValoresObjeto> ninguno;
  c.ImprimirFlexGrid("", "Sólo el segundo", *w.grd, ninguno, e.objetos, "LST_PRUEBA", "C", totales, false);
  EXPECT_EQ(relva::print::Printer().Orientation(), 1);
  texto = prueba::Salida("pdftotext -layout '" + relva::print::LastPdfPath() + "' -");
  EXPECT_NE(relva::print::LastPdfPath().find("Sólo el segundo"), std::string::npos);
  leidas.clear();
  std::istringstream in2(texto);
  for (std::string l; std::getline(in2, l);) {
    while (!l.empty() && (l.back() == ' ' || l.back() == '\f')) l.pop_back();
    if (!l.empty()) leidas.push_back(l);
  }
  const std::string regla2(7 + 10 + 13 + 9 + 10, '-');  // IMPORTE back to its 8 places
  EXPECT_EQ(leidas, (std::vector<std::string>{regla2, b(5) + " Secuen NIF       Nombre      " + b(2) + "Importe", regla2}))
      << texto;
  ::unsetenv("RELVA_PRINT_DIR");
}

}  // namespace
