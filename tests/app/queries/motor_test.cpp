// The query engine over the shipped definitions: set-up, the statement, the conditions of every
// kind, the totals and the status line, over a write database of 100,000 recipients.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <stdexcept>
#include <thread>

#include "consulta.h"
#include "relva_queries/f_mensajes.h"
#include "kelt_screens/func_conversion.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace {

using prueba::Consulta;
using prueba::Elegido;
using prueba::kElegidos;
using relva::sys::Currency;
namespace f = relva::forms;

std::multiset<std::string> Nifs(const std::function<bool(const Elegido&)>& cumple) {
  std::multiset<std::string> r;
  for (const Elegido& e : kElegidos)
    if (cumple(e)) r.insert(e.nif);
  return r;
}

double Num(const char* t) { return *t ? std::atof(t) : 0; }

// A status-line amount, as the screen writes totals.
std::string Importe(std::int64_t centimos) {
  return kelt_screens::strCUR_PAN(Currency::FromTicks(centimos * 100), true, 2, true);
}

}  // namespace

TEST_F(Consulta, SetUpNumbersTheColumnsHidesTheScreensOwnBoxesAndLaysOutTheList) {
  Abrir();
  relva::clsConsultas& c = v->objConsultas();
  ASSERT_EQ(c.colCamposSeleccion.Count(), 12u);
  for (int i = 0; i <= 11; ++i) EXPECT_TRUE(c.booExisteCampoSeleccion(i)) << i;
  ASSERT_EQ(c.colCamposSalida.Count(), 9u);
  for (std::size_t i = 1; i <= 9; ++i) EXPECT_EQ(*c.colCamposSalida.Item(i)->Item("COL_LIS"), std::to_string(i));
  // The declarant's NIF and the check boxes' boxes are the screen's own.
  EXPECT_FALSE(v->txt[0]->Visible());
  EXPECT_FALSE(v->txt[10]->Visible());
  EXPECT_FALSE(v->txt[11]->Visible());
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(v->txt[i]->Visible()) << i;
  // Titles in the language; the first column left, the amounts right, the year centred.
  auto& l = Lista();
  ASSERT_EQ(l.ColumnCount(), 9);
  EXPECT_EQ(l.ColumnText(1), "NIF");
  EXPECT_EQ(l.ColumnText(7), "Base retenciones e ingresos a cuenta");
  EXPECT_EQ(l.ColumnAlignment(1), f::lvwColumnLeft);
  EXPECT_EQ(l.ColumnAlignment(6), f::lvwColumnCenter);
  EXPECT_EQ(l.ColumnAlignment(7), f::lvwColumnRight);
  EXPECT_EQ(l.ColumnWidth(2), 4200);
  EXPECT_TRUE(l.GridLines());
  EXPECT_TRUE(l.FullRowSelect());
  EXPECT_FALSE(l.HideSelection());
  EXPECT_EQ(c.colCamposOrdenables().Count(), 9u);
  EXPECT_EQ(*c.colCamposOrdenables().Item(2)->Item("DESCRIPCION"), "Apellidos y nombre o razón social");
}

TEST_F(Consulta, InDevelopmentTheScreensOwnBoxesKeepTheirVisibility) {
  Abrir("E", true);
  EXPECT_TRUE(v->txt[0]->Visible());
  EXPECT_FALSE(v->txt[10]->Visible());  // hidden by the screen itself
  EXPECT_EQ(Lista().ColumnText(1), "IFZ");
  EXPECT_EQ(*v->objConsultas().colCamposOrdenables().Item(1)->Item("DESCRIPCION"), "IFZ");
}

TEST_F(Consulta, EachKindOfConditionSelectsItsRecipients) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  struct Caso {
    const char* nombre;
    std::function<void()> poner;
    std::function<bool(const Elegido&)> cumple;
  };
  auto caja = [&](int i, const char* texto) { return [=, this] { v->txt[i]->setText(texto); }; };
  const std::string nombre = "Apellidos";
  const Caso casos[] = {
      {"none", [] {}, [](const Elegido&) { return true; }},
      // Text: contained anywhere, case folded, accents and Ñ significant.
      {"muñoz", caja(1, "muñoz"), [](const Elegido& e) { return std::string(e.nombre) == "MUÑOZ PÉREZ JAVIER"; }},
      {"munoz", caja(1, "munoz"), [](const Elegido& e) { return std::string(e.nombre) == "MUNOZ ARANA ANE"; }},
      {"ochoa ane", caja(1, "ochoa ane"), [](const Elegido& e) { return std::string(e.nombre) == "Ibáñez ochoa ane"; }},
      {"ALVAREZ", caja(1, "ALVAREZ"), [](const Elegido&) { return false; }},
      {"ez m", caja(1, "EZ M"), [](const Elegido& e) { return std::string(e.nombre) == "GARCÍA NÚÑEZ MIREN"; }},
      // Codes: the province of the person or of the represented person.
      {"province 48", caja(2, "48"), [](const Elegido& e) { return e.provincia == 48; }},
      {"province 08", caja(2, "08"), [](const Elegido& e) { return e.provincia == 8; }},
      {"year 2004", caja(3, "2004"), [](const Elegido& e) { return e.ejercicio == 2004; }},
      // Amounts in the screen's form, ranges including their ends, negatives in order.
      {"base -1000..1000",
       [&] {
         v->txt[4]->setText("-1.000,00");
         v->txt[7]->setText("1.000,00");
       },
       [](const Elegido& e) { return Num(e.base) >= -1000 && Num(e.base) <= 1000; }},
      {"base up to -250", caja(7, "-250,00"), [](const Elegido& e) { return Num(e.base) <= -250; }},
      {"withholding from 100", caja(5, "100,00"), [](const Elegido& e) { return Num(e.retencion) >= 100; }},
      {"percentage 15..15,5",
       [&] {
         v->txt[6]->setText("15,00");
         v->txt[9]->setText("15,50");
       },
       [](const Elegido& e) { return Num(e.porcentaje) >= 15 && Num(e.porcentaje) <= 15.5; }},
      // The check-box pairs, through their hidden boxes.
      {"in kind", [&] { v->chk[1]->setValue(f::vbChecked); }, [](const Elegido& e) { return e.modalidad == 2; }},
      {"money", [&] { v->chk[0]->setValue(f::vbChecked); }, [](const Elegido& e) { return e.modalidad == 1; }},
      {"represented", [&] { v->chk[2]->setValue(f::vbChecked); }, [](const Elegido& e) { return e.representado; }},
      {"not represented", [&] { v->chk[3]->setValue(f::vbChecked); },
       [](const Elegido& e) { return !e.representado; }},
      {"money and Bizkaia",
       [&] {
         v->chk[0]->setValue(f::vbChecked);
         v->txt[2]->setText("48");
       },
       [](const Elegido& e) { return e.modalidad == 1 && e.provincia == 48; }},
  };
  for (const Caso& c : casos) {
    relva::forms::ScriptedResponder cajas;
    v->cmd_Click(3);  // Vaciar Campos
    c.poner();
    v->cmd_Click(0);
    std::multiset<std::string> esperado = Nifs(c.cumple);
    std::vector<std::string> nifs = Columna(1);
    EXPECT_EQ(std::multiset<std::string>(nifs.begin(), nifs.end()), esperado) << c.nombre;
    if (esperado.empty()) EXPECT_EQ(cajas.calls().size(), 1u) << c.nombre;  // PAN 32
    else EXPECT_TRUE(cajas.calls().empty()) << c.nombre << prueba::Cajas(cajas);
  }
}

TEST_F(Consulta, AStatementOfTypedParametersAndAWhitelistedOrder) {
  relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "NumeroCampos", "4");
  const char* pares[4][2] = {{"BASERET", "DESC"},
                             {"BASERET]; DROP TABLE PERCEPTOR; --", "ASC"},
                             {"NOMBRE_PERCEPTOR", "0"},
                             {"nif_perceptor", "asc"}};
  for (int i = 0; i < 4; ++i) {
    relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "Campo_" + std::to_string(i + 1), pares[i][0]);
    relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "Orden_" + std::to_string(i + 1), pares[i][1]);
  }
  Abrir();
  Declarante(prueba::kNifElegidos);
  // A value the program writes as it stands: quote and "%" included, it travels as a parameter.
  v->txt[1]->setText("O'BRIEN%");
  v->txt[4]->setText("-1.234,56");
  v->txt[3]->setText("2005");
  relva::forms::ScriptedResponder cajas;
  v->cmd_Click(0);
  const relva::SentenciaConsulta& s = v->objConsultas().UltimaSentencia();
  EXPECT_EQ(s.sql,
            "SELECT [NIF_PERCEPTOR], [NOMBRE_PERCEPTOR], [PROVINCIA], [REPRESENTANTE], [DES_MODALIDAD], [EJERDEV], "
            "[BASERET], [PORCRET], [RETINGR] FROM [CONSULTA_PER_CAS] WHERE [NIF_DECLARANTE] = ? AND "
            "[NOMBRE_PERCEPTOR] LIKE ? ESCAPE '\\' AND [EJERDEV] = ? AND [BASERET] >= ? "
            "ORDER BY [BASERET] DESC, [nif_perceptor] ASC");
  using relva::db::Value;
  EXPECT_EQ(s.parametros.positional(),
            (std::vector<Value>{Value(prueba::kNifElegidos), Value("%O'BRIEN\\%%"), Value(std::int64_t{2005}),
                                Value(-1234.56)}));
  EXPECT_EQ(Lista().Count(), 0);
  // Nothing of the text reached the statement: the recipients are all still there.
  relva::db::Database d;
  ASSERT_TRUE(d.open(e.Escritura(), false, true));
  relva::db::Recordset rs;
  ASSERT_TRUE(d.openRecordset("SELECT COUNT(*) FROM PERCEPTOR", rs));
  EXPECT_EQ(rs.field(0).integer(), prueba::kCienMil + static_cast<long>(kElegidos.size()));
}

TEST_F(Consulta, WithoutConditionsTheStatementHasNoWhereAndEveryRecipientIsListed) {
  Abrir("C", true);
  v->txt[0]->setText("");
  Buscar();
  const relva::SentenciaConsulta& s = v->objConsultas().UltimaSentencia();
  EXPECT_EQ(s.sql.find("WHERE"), std::string::npos);
  EXPECT_EQ(s.sql.find("ORDER BY"), std::string::npos);
  EXPECT_EQ(Lista().Count(), prueba::kCienMil + static_cast<int>(kElegidos.size()));
}

TEST_F(Consulta, TotalsAndTheStatusLineOverOneHundredThousandRecipients) {
  Abrir();
  ASSERT_EQ(v->txt[0]->Text(), prueba::kNifGrande);
  v->txt[1]->setText("muñoz");
  Buscar();
  long n = 0;
  std::int64_t base = 0, retencion = 0;
  for (long i = 0; i < prueba::kCienMil; ++i)
    if (prueba::ApellidoGenerado(i) == "MUÑOZ" && !prueba::RepresentadoGenerado(i)) {
      ++n;
      base += prueba::BaseCentimos(i);
      retencion += prueba::RetencionCentimos(i);
    }
  relva::clsConsultas& c = v->objConsultas();
  EXPECT_EQ(Lista().Count(), n);
  EXPECT_EQ(c.lngNumRegistros(), n);
  ASSERT_EQ(c.colTotales().Count(), 2u);
  EXPECT_EQ(c.colTotales().Item("K_7")->VALOR, Currency::FromTicks(base * 100));
  EXPECT_EQ(c.colTotales().Item("K_9")->VALOR, Currency::FromTicks(retencion * 100));
  EXPECT_EQ(Estado(), e.Mensaje("PAN", 33, "C") + std::to_string(n) + "  " + "  Total Base: " + Importe(base) + "  " +
                          "  Total Retenciones: " + Importe(retencion) + "  ");
  EXPECT_TRUE(v->cmd[1]->Enabled());
  EXPECT_TRUE(v->cmd[4]->Enabled());
  EXPECT_EQ(Lista().BackColor(), 0xFFFFFF);
  EXPECT_FALSE(c.booExcesoAnchura());
  // The whole declarant.
  v->cmd_Click(3);
  Buscar();
  EXPECT_EQ(Lista().Count(), prueba::kCienMil);
  std::int64_t todo = 0;
  for (long i = 0; i < prueba::kCienMil; ++i) todo += prueba::BaseCentimos(i);
  EXPECT_EQ(c.colTotales().Item("K_7")->VALOR, Currency::FromTicks(todo * 100));
}

TEST_F(Consulta, CellsOfTheChosenRecipientsByKindAndBasqueTotals) {
  Abrir("E");
  Declarante(prueba::kNifElegidos);
  v->chk[0]->setValue(f::vbChecked);
  v->txt[1]->setText("P");  // PEÑA ZUBIA IKER, MUÑOZ PÉREZ JAVIER
  Buscar();
  ASSERT_EQ(Lista().Count(), 2);
  for (int r = 1; r <= 2; ++r) {
    const auto& fila = Lista().RowAt(r);
    if (fila[0] == "56789012B") {
      EXPECT_EQ(fila, (relva::forms::ModelListView::Row{"56789012B", "PEÑA ZUBIA IKER", "BARCELONA", "BAI", "DIRUZKOA",
                                                         "2005", "-12.345.678.901,23", "0,00", "0,00"}));
    } else {
      EXPECT_EQ(fila, (relva::forms::ModelListView::Row{"12345678Z", "MUÑOZ PÉREZ JAVIER", "BIZKAIA", "EZ", "DIRUZKOA",
                                                         "2005", "1.500,00", "15,00", "225,00"}));
    }
  }
  EXPECT_EQ(Estado(), e.Mensaje("PAN", 33, "E") + "2  " + "  Oinarria guztira: -12.345.677.401,23  " +
                          "  Atxikipenak guztira: 225,00  ");
  // A recipient without amounts lists zeros; a missing year is "0", a missing text empty.
  v->cmd_Click(3);
  v->txt[1]->setText("NULO");
  Buscar();
  ASSERT_EQ(Lista().Count(), 1);
  EXPECT_EQ(Lista().RowAt(1), (relva::forms::ModelListView::Row{"78901234K", "NULO SIN IMPORTES", "", "EZ", "", "0",
                                                                 "0,00", "0,00", "0,00"}));
}

TEST_F(Consulta, AQueryWithoutRowsSaysSoAndDisablesPrintingAndSorting) {
  Abrir();
  Declarante(prueba::kNifElegidos);
  Buscar();
  ASSERT_TRUE(v->cmd[1]->Enabled());
  Declarante(prueba::kNifVacio);
  relva::forms::ScriptedResponder cajas;
  v->cmd_Click(0);
  const std::string texto = e.Mensaje("PAN", 32, "C");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, texto);
  EXPECT_EQ(cajas.calls()[0].title, v->Caption());
  EXPECT_EQ(cajas.calls()[0].buttons, f::vbInformation);
  EXPECT_EQ(Estado(), texto);
  EXPECT_EQ(Lista().Count(), 0);
  EXPECT_FALSE(v->cmd[1]->Enabled());
  EXPECT_FALSE(v->cmd[4]->Enabled());
  const relva::clsConsultas& c = v->objConsultas();
  EXPECT_EQ(c.lngNumRegistros(), 0);
  for (const relva::Total& t : c.colTotales()) EXPECT_EQ(t.VALOR, Currency());
}

TEST_F(Consulta, ARowThatFailsEndsTheLoadWithTheRowsBeforeItAndKeepsTheStatusLine) {
  Abrir();
  Buscar();
  const std::string estado = Estado();
  ASSERT_TRUE(v->cmd[1]->Enabled());
  // A failure at a row of the first block (listed before the count) and at a row after it.
  struct Fallar : relva::IControlConsultas {
    int en = 0, filas = 0;
    void IniciarConsulta() override { filas = 0; }
    void ElementoListado(relva::sys::Collection<std::string>&) override {
      if (++filas == en) throw std::runtime_error("fila ilegible");
    }
    void ObtenerTotalesAdicionales(relva::Totales&) override {}
  } gancho;
  v->objConsultas().objControlConsultas = &gancho;
  for (int en : {10, 5000}) {
    SCOPED_TRACE(en);
    gancho.en = en;
    relva::forms::ScriptedResponder cajas;
    v->cmd_Click(0);
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "fila ilegible");
    EXPECT_EQ(cajas.calls()[0].title, "Cargar ListView");
    EXPECT_EQ(Lista().Count(), en - 1);
    // The statement opened: the count is the result's; the status line and buttons stay.
    EXPECT_EQ(v->objConsultas().lngNumRegistros(), prueba::kCienMil);
    EXPECT_EQ(Estado(), estado);
    EXPECT_TRUE(v->cmd[1]->Enabled());
    for (f::Form* w : f::Forms()) EXPECT_EQ(dynamic_cast<relva::F_MENSAJES*>(w), nullptr);
  }
  v->objConsultas().objControlConsultas = nullptr;
}

TEST_F(Consulta, ABoxWithoutDefinitionAddsNoConditionAndAHiddenOneDoes) {
  // Drop the definition of the year's box, and fill the hidden modality box directly.
  e.Sql(e.Lectura(), {"DELETE FROM CONSULTA_CAMPOS_SELECCION WHERE NOMBRE_PANTALLA = 'F_CONSULTA_PER' AND INDICE = 3"});
  e.CargarGestores();
  Abrir();
  Declarante(prueba::kNifElegidos);
  v->txt[3]->setText("2004");
  v->txt[10]->setText("2");
  Buscar();
  EXPECT_EQ(v->objConsultas().UltimaSentencia().sql.find("EJERDEV] ="), std::string::npos);
  std::vector<std::string> nifs = Columna(1);
  EXPECT_EQ(std::multiset<std::string>(nifs.begin(), nifs.end()), Nifs([](const Elegido& x) { return x.modalidad == 2; }));
}

TEST_F(Consulta, DefinitionsThatDoNotMatchTheSourceOrTheScreenFailTheSetUp) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> lectura, escritura;
    std::vector<std::string> cajas;  // texts the boxes must show, in order
  };
  const Caso casos[] = {
      {"selection column",
       {"UPDATE CONSULTA_CAMPOS_SELECCION SET NOMBRE_BD = 'NO_EXISTE' WHERE NOMBRE_PANTALLA = 'F_CONSULTA_PER' "
        "AND INDICE = 1"},
       {},
       {"Error en la definición de los Campos de Selección o de Acceso a la Base de Datos"}},
      {"output column",
       {"UPDATE CONSULTA_CAMPOS_SALIDA SET NOMBRE_BD = 'NO_EXISTE' WHERE NOMBRE_PANTALLA = 'F_CONSULTA_PER' "
        "AND ORDEN = 30"},
       {},
       {"Error en la definición de los Campos de Salida o de Acceso a la Base de Datos"}},
      {"missing boxes",
       {"INSERT INTO CONSULTA_CAMPOS_SELECCION VALUES ('F_CONSULTA_PER', 'EJERDEV', '', 'NUM', 40, '', '=')",
        "INSERT INTO CONSULTA_CAMPOS_SELECCION VALUES ('F_CONSULTA_PER', 'EJERDEV', '', 'NUM', 41, '', '=')"},
       {},
       {"No existe el TextBox de índice 40", "No existe el TextBox de índice 41"}},
  };
  for (const Caso& c : casos) {
    prueba::Entorno otro;
    otro.Sql(otro.Lectura(), c.lectura);
    otro.CargarGestores();
    relva::forms::ScriptedResponder cajas;
    relva::F_CONSULTA_PER w;
    w.strIdioma = "C";
    w.booDesarrollo = false;
    w.strBDLectura = otro.Lectura();
    w.strBDEscritura = otro.Escritura();
    w.Show(f::vbModeless);
    // A column the source lacks is first reported by the storage, in its own box.
    std::vector<std::string> textos;
    for (const auto& call : cajas.calls())
      if (call.title != "Consulta SQL") textos.push_back(call.prompt);
    std::vector<std::string> esperado = c.cajas;
    esperado.push_back("Error en la inicialización de la pantalla de consultas");
    EXPECT_EQ(textos, esperado) << c.nombre;
    EXPECT_EQ(cajas.calls().size() - textos.size(), c.lectura[0].find("UPDATE") == 0 ? 1u : 0u) << c.nombre;
    EXPECT_EQ(cajas.calls().back().buttons, f::vbCritical) << c.nombre;
    EXPECT_TRUE(w.booActivo) << c.nombre;  // the window stays open until Salir
    w.cmd_Click(2);
    EXPECT_FALSE(w.booActivo) << c.nombre;
  }
}

TEST_F(Consulta, AMissingQuerySourceIsReportedByTheStorageAndFailsTheSetUp) {
  e.Sql(e.Escritura(), {"DROP VIEW CONSULTA_PER_CAS"});
  relva::forms::ScriptedResponder cajas;
  relva::F_CONSULTA_PER w;
  w.strBDLectura = e.Lectura();
  w.strBDEscritura = e.Escritura();
  w.Show(f::vbModeless);
  ASSERT_EQ(cajas.calls().size(), 2u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Consulta SQL");
  EXPECT_EQ(cajas.calls()[1].prompt, "Error en la inicialización de la pantalla de consultas");
  w.Unload();
}

// A load in each way it can come: without a saved order (the rows as the database gives them),
// in an order an index gives, and in one the database sorts whole before its first row.
class CargaConcurrente : public Consulta, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Ordenes, CargaConcurrente, ::testing::Values("", "NOMBRE_PERCEPTOR", "PROVINCIA"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return *i.param ? std::string(i.param) : std::string("SinOrden");
                         });

TEST_P(CargaConcurrente, ASaveFromAnotherConnectionDuringALoadGoesThroughAndTheLoadListsTheRowsItFound) {
  if (*GetParam()) {
    relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "NumeroCampos", "1");
    relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "Campo_1", GetParam());
    relva::sys::WriteProfileString(e.Ini(), "Consultas_F_CONSULTA_PER", "Orden_1", "ASC");
  }
  Abrir();
  Buscar();
  ASSERT_EQ(Lista().Count(), prueba::kCienMil);
  if (*GetParam()) {
    ASSERT_NE(v->objConsultas().UltimaSentencia().sql.find(std::string("ORDER BY [") + GetParam() + "] ASC"),
              std::string::npos);
  }
  // The rows come in the same order on the next load: one listed before the other connection's
  // save, one after it, and one it deletes.
  const std::vector<std::string> nifs = Columna(1);
  const std::string antes = nifs[9], despues = nifs[89999], borrado = nifs[94999];
  auto indice = [](const std::string& nif) { return std::stol(nif.substr(0, 8)); };

  // The other workstation saves while the load has listed 5,000 rows; the load then goes on at a
  // quarter of a millisecond a row until the save is done, however long that takes it (a load
  // read whole in one read would keep the save out for as long as it can wait, 5 seconds).
  struct Otro : relva::IControlConsultas {
    std::string bd, antes, despues, borrado;
    int filas = 0;
    std::thread hilo;
    std::atomic<bool> hecho{false};
    std::string error;
    void IniciarConsulta() override { filas = 0; }
    void ElementoListado(relva::sys::Collection<std::string>&) override {
      if (++filas == 5000) {
        hilo = std::thread([this] {
          relva::db::Database d;
          bool ok = d.open(bd, false, false);
          if (ok) {
            relva::db::Transaction t(d);
            ok = d.execute("UPDATE PERCEPTOR SET BASERET = 7777.77 WHERE NIFPERC IN (?, ?)", {antes, despues}) &&
                 d.execute("DELETE FROM PERCEPTOR WHERE NIFPERC = ?", {borrado}) &&
                 d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('99999999R', 'NUEVO DURANTE LA CARGA')") &&
                 d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, BASERET) "
                           "VALUES (?, '99999999R', 500000, 1)",
                           {std::string(prueba::kNifGrande)}) &&
                 t.commit();
          }
          if (!ok) error = d.lastError().description;
          hecho = true;
        });
      }
      if (filas >= 5000 && !hecho) std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    void ObtenerTotalesAdicionales(relva::Totales&) override {}
  } otro;
  otro.bd = e.Escritura();
  otro.antes = antes;
  otro.despues = despues;
  otro.borrado = borrado;
  v->objConsultas().objControlConsultas = &otro;
  Buscar();
  v->objConsultas().objControlConsultas = nullptr;
  ASSERT_TRUE(otro.hilo.joinable());
  otro.hilo.join();
  EXPECT_EQ(otro.error, "") << "the save from the other connection";

  // The rows the load found when it began, each as it was when it was read: the row read before
  // the save keeps its amount, the one read after it shows the saved one, the deleted row is
  // gone and the new one was not there when the load began.
  const std::vector<std::string> listados = Columna(1);
  ASSERT_EQ(listados.size(), static_cast<std::size_t>(prueba::kCienMil - 1));
  EXPECT_EQ(std::set<std::string>(listados.begin(), listados.end()).size(), listados.size()) << "no row twice";
  std::vector<std::string> esperados = nifs;
  esperados.erase(esperados.begin() + 94999);
  EXPECT_EQ(listados, esperados) << "in the order of the load";
  if (std::string(GetParam()) == "PROVINCIA") {
    // The provinces (ALAVA, BARCELONA, BIZKAIA, OLDANEA) sort as plain text.
    const std::vector<std::string> provincias = Columna(3);
    EXPECT_TRUE(std::is_sorted(provincias.begin(), provincias.end()));
    EXPECT_EQ(std::set<std::string>(provincias.begin(), provincias.end()).size(), 4u);
  }
  EXPECT_EQ(Lista().Text(10, 7), Importe(prueba::BaseCentimos(indice(antes))));
  EXPECT_EQ(Lista().Text(90000, 7), "7.777,77");
  std::int64_t base = 0;
  for (long i = 0; i < prueba::kCienMil; ++i) base += prueba::BaseCentimos(i);
  base += 777777 - prueba::BaseCentimos(indice(despues)) - prueba::BaseCentimos(indice(borrado));
  EXPECT_EQ(v->objConsultas().lngNumRegistros(), prueba::kCienMil - 1);
  EXPECT_EQ(v->objConsultas().colTotales().Item("K_7")->VALOR, Currency::FromTicks(base * 100));

  // A declarant without recipients, in the same order: none listed, and the box that says so.
  Declarante(prueba::kNifVacio);
  relva::forms::ScriptedResponder cajas;
  v->cmd_Click(0);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, e.Mensaje("PAN", 32, "C"));
  EXPECT_EQ(Lista().Count(), 0);
  EXPECT_EQ(v->objConsultas().lngNumRegistros(), 0);
}
