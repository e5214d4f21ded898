// Sorting the result: by a clicked column (numbers and amounts by value, dates as dates, texts in
// Spanish order), the sort-order dialog, and the order saved in the program INI.

#include <algorithm>

#include "consulta.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/views.h"
#include "relva/system/ini.h"
#include "relva_queries/f_ordenar_consulta.h"

namespace {

using prueba::Consulta;
namespace f = relva::forms;

double Importe(const std::string& t) {
  std::string n;
  for (char c : t)
    if (c == ',') n += '.';
    else if (c != '.') n += c;
  return std::stod(n);
}

std::vector<std::string> Textos(f::ListView& l) {
  std::vector<std::string> r;
  for (int i = 1; i <= l.ListItems.Count(); ++i) r.push_back(l.ListItems.Item(i)->Text());
  return r;
}

std::vector<int> Imagenes(f::ListView& l) {
  std::vector<int> r;
  for (int i = 1; i <= l.ListItems.Count(); ++i) r.push_back(static_cast<int>(l.ListItems.Item(i)->SmallIcon().Int(0)));
  return r;
}

relva::Filas Campos(const std::vector<std::pair<std::string, std::string>>& campos) {
  relva::Filas r;
  for (const auto& [campo, descripcion] : campos) {
    relva::Fila fila;
    fila.Add(campo, "CAMPO");
    fila.Add(descripcion, "DESCRIPCION");
    r.Add(std::move(fila));
  }
  return r;
}

}  // namespace

TEST_F(Consulta, AColumnClickSortsAmountsAndNumbersByValueAndTextsInSpanishOrder) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  Buscar();
  const std::vector<std::string> antes = Columna(7);
  // The list starts ascending: the first click sorts descending, negatives last.
  v->Lis_ColumnClick(7);
  std::vector<std::string> bases = Columna(7);
  ASSERT_EQ(bases.size(), prueba::kElegidos.size());
  for (std::size_t i = 1; i < bases.size(); ++i) EXPECT_GE(Importe(bases[i - 1]), Importe(bases[i])) << i;
  EXPECT_EQ(bases.front(), "99.999.999.999,99");
  EXPECT_EQ(bases.back(), "-12.345.678.901,23");
  std::vector<std::string> a = antes, b = bases;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);  // every cell shows its own text still
  EXPECT_EQ(Lista().SortOrder(), f::lvwDescending);
  EXPECT_EQ(Lista().SortKey(), 6);
  // The next click, on any column, turns the direction: names ascending, accented letters beside
  // their base, Ñ after N, case ignored.
  v->Lis_ColumnClick(2);
  EXPECT_EQ(Columna(2), (std::vector<std::string>{"ÁLVAREZ ÍÑIGUEZ LUIS", "GARCÍA NÚÑEZ MIREN", "Ibáñez ochoa ane",
                                                  "LASA ETXEBERRIA KOLDO", "MUNOZ ARANA ANE", "MUÑOZ PÉREZ JAVIER",
                                                  "NULO SIN IMPORTES", "PEÑA ZUBIA IKER"}));
  // Rows move whole.
  for (int r = 1; r <= Lista().Count(); ++r)
    if (Lista().Text(r, 2) == "PEÑA ZUBIA IKER") {
      EXPECT_EQ(Lista().Text(r, 7), "-12.345.678.901,23");
    }
  // A year column sorts by number; equal years keep the order they had.
  const std::vector<std::string> nombres = Columna(2);
  v->Lis_ColumnClick(6);
  std::vector<std::string> anios = Columna(6);
  EXPECT_EQ(anios.front(), "2005");
  EXPECT_EQ(anios.back(), "0");
  std::vector<std::string> de2005;
  for (int r = 1; r <= Lista().Count(); ++r)
    if (Lista().Text(r, 6) == "2005") de2005.push_back(Lista().Text(r, 2));
  std::vector<std::string> esperado;
  for (const std::string& n : nombres)
    for (int r = 1; r <= Lista().Count(); ++r)
      if (Lista().Text(r, 2) == n && Lista().Text(r, 6) == "2005") esperado.push_back(n);
  EXPECT_EQ(de2005, esperado);
}

TEST_F(Consulta, DatesSortAsDatesAndAnUnsortableKindLeavesTheListAlone) {
  // A screen of its own over a table of dates, with the same engine.
  e.Sql(e.Escritura(), {"CREATE TABLE PRUEBA_FECHAS (NIF TEXT, FECHA TEXT, IMPORTE NUMERIC)",
                        "INSERT INTO PRUEBA_FECHAS VALUES ('A', '2005-03-01', 1.5), ('B', '2004-12-31', 2), "
                        "('C', NULL, 3), ('D', '2005-01-15', 4), ('E', 'sin fecha', 5)"});
  e.Sql(e.Lectura(), {"INSERT INTO CONSULTA_CAMPOS_SELECCION VALUES ('F_PRUEBA', 'FECHA', '', 'FEC', 0, '', '>=')",
                      "INSERT INTO CONSULTA_CAMPOS_SALIDA VALUES ('F_PRUEBA', 'NIF', 'NIF', '', 'IFZ', '', 'I', 1, "
                      "'TXT', 500, 3, '', '', 1)",
                      "INSERT INTO CONSULTA_CAMPOS_SALIDA VALUES ('F_PRUEBA', 'FECHA', 'Fecha', '', 'Data', '', 'C', "
                      "10, 'FEC', 1200, 10, '', '', 2)",
                      "INSERT INTO CONSULTA_CAMPOS_SALIDA VALUES ('F_PRUEBA', 'IMPORTE', 'Importe', '', 'Zenbatekoa', "
                      "'', 'D', 10, 'CUR4', 1200, 12, 'S', '', 3)"});
  e.CargarGestores();
  f::Form w("F_PRUEBA");
  auto* caja = w.Add<relva::ctlTextBox>("txt", 0);
  auto* lista = w.Add<f::ModelListView>("Lis", 0);
  relva::clsConsultas c;
  c.strConsultaDatos = "PRUEBA_FECHAS";
  c.DtbEscritura = std::make_unique<relva::db::Database>();
  ASSERT_TRUE(c.DtbEscritura->open(e.Escritura(), false, true));
  relva::forms::ScriptedResponder cajas;
  ASSERT_TRUE(c.booInicializar(w, *lista)) << prueba::Cajas(cajas);
  ASSERT_TRUE(c.booCargarListView(w, *lista, -1, true)) << prueba::Cajas(cajas);
  auto columna = [&](int k) {
    std::vector<std::string> r;
    for (int i = 1; i <= lista->Count(); ++i) r.push_back(lista->Text(i, k));
    return r;
  };
  EXPECT_EQ(columna(2), (std::vector<std::string>{"01/03/2005", "31/12/2004", "", "15/01/2005", "sin fecha"}));
  EXPECT_EQ(columna(3), (std::vector<std::string>{"1,5000", "2,0000", "3,0000", "4,0000", "5,0000"}));
  c.OrdenarList(w, *lista, 2);  // descending
  EXPECT_EQ(columna(1), (std::vector<std::string>{"A", "D", "B", "E", "C"}));
  c.OrdenarList(w, *lista, 2);  // ascending: what is no date first, then by date
  EXPECT_EQ(columna(2), (std::vector<std::string>{"", "sin fecha", "31/12/2004", "15/01/2005", "01/03/2005"}));
  const int direccion = lista->SortOrder();
  c.OrdenarList(w, *lista, 3);  // CUR4: not sorted, direction kept
  EXPECT_EQ(columna(1), (std::vector<std::string>{"C", "E", "B", "D", "A"}));
  EXPECT_EQ(lista->SortOrder(), direccion);
  // A date condition: the box's day-month-year against the stored dates.
  caja->setText("01-01-2005");
  ASSERT_TRUE(c.booCargarListView(w, *lista, -1, true));
  std::vector<std::string> nifs = columna(1);
  std::sort(nifs.begin(), nifs.end());
  EXPECT_EQ(nifs, (std::vector<std::string>{"A", "D", "E"}));  // the text "sin fecha" sorts after digits
  EXPECT_EQ(c.colTotales().Item("K_3")->VALOR, *relva::sys::Currency::Parse("10.5"));
  // A date that is none is the statement's failure, reported.
  caja->setText("31-02-2005");
  EXPECT_FALSE(c.booCargarListView(w, *lista, -1, true));
  ASSERT_FALSE(cajas.calls().empty());
  EXPECT_EQ(cajas.calls().back().title, "Generar Consulta");
}

TEST(DialogoOrden, WithoutASavedOrderEveryFieldIsAvailableInAlphabeticalOrder) {
  prueba::Entorno e;
  relva::F_ORDENAR_CONSULTA d;
  d.strIdioma = "C";
  d.CamposOrdenables = Campos({{"NOMBRE", "Nombre"}, {"BASE", "Base retenciones"}, {"ANIO", "Año"}, {"X", ""}});
  d.Load();
  EXPECT_EQ(Textos(*d.lvCampos), (std::vector<std::string>{"Año", "Base retenciones", "Nombre"}));
  EXPECT_TRUE(Textos(*d.lvOrden).empty());
  EXPECT_EQ(d.Caption(), "Ordenar por ...");
  EXPECT_EQ(d.lbl[1]->Caption(), "Campos por los que se ordenará la lista");
  EXPECT_EQ(d.mnuAscDesc[0]->Caption(), "Ascendente ");
  EXPECT_EQ(d.mnuAscDesc[2]->Caption(), "Descendente");
  EXPECT_EQ(d.lvCampos->ColumnHeaders.Item(1)->text, "Nombre");
  EXPECT_EQ(d.lvCampos->ColumnHeaders.Item(1)->width, 4080);
  // A click on the header turns the list's order.
  d.lvCampos_ColumnClick();
  EXPECT_EQ(Textos(*d.lvCampos), (std::vector<std::string>{"Nombre", "Base retenciones", "Año"}));
  d.Unload();
  relva::F_ORDENAR_CONSULTA eu;
  eu.strIdioma = "E";
  eu.CamposOrdenables = Campos({{"NOMBRE", "Izena"}});
  eu.Load();
  EXPECT_EQ(eu.mnuAscDesc[0]->Caption(), "Behetik gora");
  EXPECT_EQ(eu.mnuAscDesc[2]->Caption(), "Goitik behera");
  EXPECT_EQ(eu.lvOrden->ColumnHeaders.Item(1)->text, "Izena");
  EXPECT_EQ(eu.Caption(), "Ordenatu ...");
  eu.Unload();
}

TEST(DialogoOrden, ASavedOrderShowsItsFieldsAndDropsWhatIsNoLongerOrderable) {
  prueba::Entorno e;
  relva::F_ORDENAR_CONSULTA d;
  d.CamposOrdenables =
      Campos({{"NOMBRE", "Nombre"}, {"BASE", "Base retenciones"}, {"B", "Base"}, {"ANIO", "Año"}, {"NIF", "NIF"}});
  d.Orden.Add(relva::NuevoElementoOrden("BASE", "DESC"));
  d.Orden.Add(relva::NuevoElementoOrden("VIEJO", "ASC"));
  d.Orden.Add(relva::NuevoElementoOrden("NIF", "0"));
  d.Orden.Add(relva::NuevoElementoOrden("ANIO", "ASC"));
  d.booOrdenEstablecido = true;
  d.Load();
  EXPECT_EQ(Textos(*d.lvOrden), (std::vector<std::string>{"Base retenciones", "NIF", "Año"}));
  EXPECT_EQ(Imagenes(*d.lvOrden), (std::vector<int>{relva::kImagenDescendente, 0, relva::kImagenAscendente}));
  // "Base" is taken as present once "Base retenciones" stands in the order (a prefix search).
  EXPECT_EQ(Textos(*d.lvCampos), (std::vector<std::string>{"Nombre"}));
  // Accepting: an item without a direction takes the one above it.
  d.cmd_Click(0);
  EXPECT_TRUE(d.booAceptar);
  ASSERT_EQ(d.Orden.Count(), 3u);
  const char* esperado[3][2] = {{"BASE", "DESC"}, {"NIF", "DESC"}, {"ANIO", "ASC"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*d.Orden.Item(i + 1)->Item("CAMPO"), esperado[i][0]);
    EXPECT_EQ(*d.Orden.Item(i + 1)->Item("TIPO_ORDEN"), esperado[i][1]);
  }
}

TEST(DialogoOrden, ASavedFieldIsFoundWhateverTheCaseItWasSavedIn) {
  // The statement takes a saved "nif_perceptor" for the column NIF_PERCEPTOR; so does the dialog,
  // which gives it back under the column's own name.
  prueba::Entorno e;
  relva::F_ORDENAR_CONSULTA d;
  d.CamposOrdenables = Campos({{"NOMBRE", "Nombre"}, {"NIF_PERCEPTOR", "NIF"}, {"BASE", "Base"}});
  d.Orden.Add(relva::NuevoElementoOrden("nif_perceptor", "DESC"));
  d.Orden.Add(relva::NuevoElementoOrden("Base", "ASC"));
  d.booOrdenEstablecido = true;
  d.Load();
  EXPECT_EQ(Textos(*d.lvOrden), (std::vector<std::string>{"NIF", "Base"}));
  EXPECT_EQ(Imagenes(*d.lvOrden), (std::vector<int>{relva::kImagenDescendente, relva::kImagenAscendente}));
  EXPECT_EQ(Textos(*d.lvCampos), (std::vector<std::string>{"Nombre"}));
  d.cmd_Click(0);
  ASSERT_EQ(d.Orden.Count(), 2u);
  EXPECT_EQ(*d.Orden.Item(1)->Item("CAMPO"), "NIF_PERCEPTOR");
  EXPECT_EQ(*d.Orden.Item(2)->Item("CAMPO"), "BASE");
}

TEST(DialogoOrden, MovesDirectionsAndTheEndsOfTheDialog) {
  prueba::Entorno e;
  f::ScriptedDialogs s;
  auto elegir = [&](int i) {
    s.pushPopup([i](f::Menu& m) -> f::Menu* { return m.Parent().FindAs<f::Menu>("mnuAscDesc", i); });
  };
  relva::F_ORDENAR_CONSULTA d;
  d.CamposOrdenables = Campos({{"A", "Alfa"}, {"B", "Beta"}, {"C", "Gamma"}, {"D", "Delta"}});
  d.Load();
  // The direction menu closed without a choice moves nothing before a first choice.
  s.pushPopup([](f::Menu&) -> f::Menu* { return nullptr; });
  d.cmdOrden_Click(0);
  EXPECT_TRUE(Textos(*d.lvOrden).empty());
  EXPECT_EQ(d.intTipoOrden(), 0);
  // The selected fields, with the direction chosen.
  d.lvCampos->ListItems.Item(2)->setSelected(true);  // Beta
  elegir(2);
  d.cmdOrden_Click(1);
  EXPECT_EQ(Textos(*d.lvOrden), std::vector<std::string>{"Beta"});
  EXPECT_EQ(Imagenes(*d.lvOrden), std::vector<int>{relva::kImagenDescendente});
  // All the rest; a menu closed without a choice now keeps the last direction.
  s.pushPopup([](f::Menu&) -> f::Menu* { return nullptr; });
  d.cmdOrden_Click(0);
  EXPECT_EQ(Textos(*d.lvOrden), (std::vector<std::string>{"Beta", "Alfa", "Delta", "Gamma"}));
  EXPECT_TRUE(Textos(*d.lvCampos).empty());
  // A double click turns only the selected items; the right button gives them the chosen one.
  d.lvOrden->ListItems.Item(1)->setSelected(true);
  d.lvOrden_DblClick();
  EXPECT_EQ(Imagenes(*d.lvOrden),
            (std::vector<int>{relva::kImagenAscendente, relva::kImagenDescendente, relva::kImagenDescendente,
                              relva::kImagenDescendente}));
  d.lvOrden->ListItems.Item(3)->setSelected(true);
  elegir(2);
  d.lvOrden_MouseDown(f::vbRightButton);
  EXPECT_EQ(Imagenes(*d.lvOrden).front(), relva::kImagenDescendente);
  // Reordering by a drop on another item; the list's examples.
  relva::F_ORDENAR_CONSULTA::EliminarSeleccion(*d.lvOrden);
  relva::F_ORDENAR_CONSULTA::ReordenarLista(1, 3, *d.lvOrden);
  EXPECT_EQ(Textos(*d.lvOrden), (std::vector<std::string>{"Alfa", "Delta", "Beta", "Gamma"}));
  relva::F_ORDENAR_CONSULTA::ReordenarLista(4, 2, *d.lvOrden);
  EXPECT_EQ(Textos(*d.lvOrden), (std::vector<std::string>{"Alfa", "Gamma", "Delta", "Beta"}));
  // Dragged back to the available fields, a field loses its direction.
  d.lvCampos_OLEDragDrop("Gamma");
  EXPECT_EQ(Textos(*d.lvCampos), std::vector<std::string>{"Gamma"});
  d.lvOrden_OLEDragDrop("Gamma", 0, 0);
  EXPECT_EQ(Textos(*d.lvOrden).back(), "Gamma");
  EXPECT_EQ(Imagenes(*d.lvOrden).back(), relva::kImagenAscendente);
  // Selected order fields back, then all.
  d.lvOrden->ListItems.Item(1)->setSelected(true);
  d.cmdOrden_Click(2);
  EXPECT_EQ(Textos(*d.lvCampos), std::vector<std::string>{"Alfa"});
  d.cmdOrden_Click(3);
  EXPECT_EQ(Textos(*d.lvCampos), (std::vector<std::string>{"Alfa", "Beta", "Delta", "Gamma"}));
  // Cancel leaves the order as it was given; Aceptar on an empty order gives an empty order.
  d.Orden.Add(relva::NuevoElementoOrden("X", "ASC"));
  d.cmd_Click(1);
  EXPECT_FALSE(d.booAceptar);
  EXPECT_EQ(d.Orden.Count(), 1u);
  relva::F_ORDENAR_CONSULTA vacio;
  vacio.CamposOrdenables = Campos({{"A", "Alfa"}});
  vacio.Load();
  vacio.cmd_Click(0);
  EXPECT_TRUE(vacio.booAceptar);
  EXPECT_EQ(vacio.Orden.Count(), 0u);
}

TEST_F(Consulta, TheChosenOrderRerunsTheQueryAndIsSavedInTheProgramIni) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  f::ScriptedDialogs s;
  // The user puts the base first, descending, then the name ascending, and accepts.
  s.pushModal([&](f::Form& w) {
    auto& d = dynamic_cast<relva::F_ORDENAR_CONSULTA&>(w);
    EXPECT_FALSE(d.booOrdenEstablecido);
    d.lvCampos->FindItem("Base retenciones e ingresos a cuenta")->setSelected(true);
    s.pushPopup([](f::Menu& m) -> f::Menu* { return m.Parent().FindAs<f::Menu>("mnuAscDesc", 2); });
    d.cmdOrden_Click(1);
    d.lvCampos->FindItem("Apellidos y nombre o razón social")->setSelected(true);
    s.pushPopup([](f::Menu& m) -> f::Menu* { return m.Parent().FindAs<f::Menu>("mnuAscDesc", 0); });
    d.cmdOrden_Click(1);
    d.cmd_Click(0);
  });
  relva::forms::ScriptedResponder cajas;
  v->cmd_Click(4);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(Columna(7).front(), "99.999.999.999,99");
  EXPECT_EQ(Columna(7).back(), "-12.345.678.901,23");
  EXPECT_NE(v->objConsultas().UltimaSentencia().sql.find("ORDER BY [BASERET] DESC, [NOMBRE_PERCEPTOR] ASC"),
            std::string::npos);
  const std::string sec = "Consultas_F_CONSULTA_PER";
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "NumeroCampos"), "2");
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "Campo_1"), "BASERET");
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "Orden_1"), "DESC");
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "Campo_2"), "NOMBRE_PERCEPTOR");
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "Orden_2"), "ASC");
  // The next time the dialog shows the saved order; choosing fewer fields leaves the old keys.
  s.pushModal([&](f::Form& w) {
    auto& d = dynamic_cast<relva::F_ORDENAR_CONSULTA&>(w);
    EXPECT_TRUE(d.booOrdenEstablecido);
    EXPECT_EQ(Textos(*d.lvOrden),
              (std::vector<std::string>{"Base retenciones e ingresos a cuenta", "Apellidos y nombre o razón social"}));
    d.lvOrden->ListItems.Item(1)->setSelected(true);
    d.cmdOrden_Click(2);
    d.cmd_Click(0);
  });
  v->cmd_Click(4);
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "NumeroCampos"), "1");
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "Campo_1"), "NOMBRE_PERCEPTOR");
  EXPECT_EQ(prueba::Clave(e.Ini(), sec, "Campo_2"), "NOMBRE_PERCEPTOR");
  EXPECT_EQ(Columna(2).front(), "ÁLVAREZ ÍÑIGUEZ LUIS");
}

TEST_F(Consulta, CancellingTheSortDialogRewritesTheSavedOrderAsRead) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  Buscar();
  const std::vector<std::string> antes = Columna(1);
  f::ScriptedDialogs s;
  s.pushModal([](f::Form& w) { dynamic_cast<relva::F_ORDENAR_CONSULTA&>(w).cmd_Click(1); });
  v->cmd_Click(4);
  EXPECT_EQ(Columna(1), antes);
  EXPECT_EQ(prueba::Clave(e.Ini(), "Consultas_F_CONSULTA_PER", "NumeroCampos"), "0");
  // Missing keys read as "0" and count for nothing in the statement.
  relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "NumeroCampos", "2");
  relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "Campo_1", "EJERDEV");
  relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "Orden_1", "ASC");
  s.pushModal([](f::Form& w) { dynamic_cast<relva::F_ORDENAR_CONSULTA&>(w).cmd_Click(1); });
  v->cmd_Click(4);
  EXPECT_EQ(prueba::Clave(e.Ini(), "Consultas_F_CONSULTA_PER", "Campo_2"), "0");
  EXPECT_EQ(prueba::Clave(e.Ini(), "Consultas_F_CONSULTA_PER", "Orden_2"), "0");
  Buscar();
  EXPECT_NE(v->objConsultas().UltimaSentencia().sql.find("ORDER BY [EJERDEV] ASC"), std::string::npos);
  EXPECT_EQ(v->objConsultas().UltimaSentencia().sql.find(", [0]"), std::string::npos);
}
