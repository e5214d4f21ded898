// The header dialogs (the reply's, the rectification's and the appeal's identification of the
// appealed act) and the suspension request: their lists of years and periods, their checks on
// Aceptar, and a stored part that could not be read, which is never replaced.

#include <QLineEdit>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "documentos.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_sol_suspension.h"
#include "relva/database/database.h"
#include "window_support.h"

using namespace dovanic;
using prueba::Modal;
using relva::forms::Form;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
namespace t = relva::test;

namespace {

// The year by the local clock; tm_year counts from 1900.
int AnoActual() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_year + 1900;
}

// Reads the entries in list order, positions from 0, so that one comparison checks content, order
// and count.
std::vector<std::string> Entradas(relva::forms::ComboBox& c) {
  std::vector<std::string> v;
  for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
  return v;
}

// Each test gets its own environment, scripted dialogs and recorded boxes. In the header dialogs
// cmd[0] is Aceptar and cmd[1] cancels, cbo[0], cbo[1] and cbo[2] are concept, year and period,
// and txt[0] is the body addressed.
class Cabeceras : public testing::Test {
 protected:
  prueba::Entorno e;
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;

  // The years and period types of form 180 (and any other model) replaced by these rows.
  void Ejercicios(const std::vector<std::tuple<std::string, int, std::string>>& filas) {
    // The table is emptied first, so a dialog opened afterwards can list nothing but the rows
    // given here: model, year and period type.
    std::vector<std::string> sql = {"DELETE FROM MOD_EJ_PER"};
    for (const auto& [m, a, tipo] : filas)
      sql.push_back("INSERT INTO MOD_EJ_PER VALUES ('" + m + "', " + std::to_string(a) + ", '" + tipo + "')");
    e.Sql(sql);
  }

  // Opens the reply's header on d and returns whether it was accepted. The action runs while the
  // dialog is open and has to close it, by an Aceptar that passes the checks or by cancelling. The
  // flag alta is true for a new reply and false for a stored one.
  bool AbrirRequerimiento(clsRequerimiento& d, bool alta, const std::function<void(F_CAB_REQ&)>& accion,
                          const std::string& idioma = "C") {
    return prueba::AbrirCabecera<F_CAB_REQ>(dialogos, d, alta, accion, idioma);
  }
};

TEST_F(Cabeceras, TheYearIsTheRememberedOneElseTheCurrentElseTheLatest) {
  const int hoy = AnoActual();
  struct Caso {
    std::vector<int> anos;
    std::string guardado;  // the stored year, "" for a new reply
    std::string elegido;
  };
  // The second row puts the current year between two others, so neither the first nor the last
  // entry would pass. With 2003 and 2005 listed and 1999 stored, the choice falls to 2005, the
  // latest.
  const std::vector<Caso> casos = {
      {{2004, 2005}, "", "2005"},
      {{hoy - 1, hoy, hoy + 1}, "", std::to_string(hoy)},
      {{hoy, 2003}, "", std::to_string(hoy)},  // first in the list
      {{2003, 2004, 2005}, "2004", "2004"},
      {{2003, 2005}, "1999", "2005"},  // a stored year no longer listed
      {{2001}, "2004", "2001"},        // a single year, whatever was stored
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.elegido + " of " + std::to_string(c.anos.size()) + " stored " + c.guardado);
    std::vector<std::tuple<std::string, int, std::string>> filas;
    for (int a : c.anos) filas.push_back({"180", a, "A"});
    Ejercicios(filas);
    // The cases share one database and each stores its reply under SECUENCIA 1, so the row of the
    // case before has to go first.
    e.Sql({"DELETE FROM REQUERIMIENTO"});
    clsRequerimiento d;
    d.colConceptos.Add("MODELO 180");
    if (!c.guardado.empty()) {
      e.Sql({"INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO) VALUES "
             "(1, 'GUARDADO', 'R-1', 'MODELO 180', " + c.guardado + ", '10')"});
      d.AbrirGuardado(1);
    }
    // An empty stored year stands for a new reply, so it also decides the flag alta.
    AbrirRequerimiento(d, c.guardado.empty(), [&](F_CAB_REQ& f) {
      EXPECT_EQ(f.cbo[1]->ListCount(), static_cast<int>(c.anos.size()));
      EXPECT_EQ(f.cbo[1]->Text(), c.elegido);
      EXPECT_EQ(f.cbo[2]->Text(), "Anual") << "the year's one period";
      // Cancelling closes the dialog without storing anything, which leaves the next case
      // unaffected.
      f.cmd[1]->Press();
    });
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Cabeceras, PeriodsFollowTheYearsTypesAndAChangeOfYearReloadsThem) {
  // Type T stands for four quarters, M for twelve months and A for the whole year. The rows are
  // deliberately out of order and 2005 comes twice; the dialog must list each year once, in
  // ascending order.
  Ejercicios({{"180", 2004, "T"}, {"180", 2005, "T"}, {"180", 2005, "M"}, {"180", 2003, "A"}});
  // Period code 23 is the third quarter, as the text shown below confirms.
  e.Sql({"INSERT INTO REQUERIMIENTO (SECUENCIA, CONCEPTO, EJERCICIO, PERIODO) VALUES (1, 'MODELO 180', 2004, '23')"});
  clsRequerimiento d;
  d.colConceptos.Add("MODELO 180");
  d.AbrirGuardado(1);
  const std::vector<std::string> trimestres = {"Lehen hiruhilekoa", "Bigarren hiruhilekoa", "Hirugarren hiruhilekoa",
                                               "Laugarren hiruhilekoa"};
  AbrirRequerimiento(
      d, false,
      [&](F_CAB_REQ& f) {
        EXPECT_EQ(Entradas(*f.cbo[1]), (std::vector<std::string>{"2003", "2004", "2005"}));
        EXPECT_EQ(f.cbo[1]->Text(), "2004");
        EXPECT_EQ(Entradas(*f.cbo[2]), trimestres) << "the quarters in their order, in Basque";
        EXPECT_EQ(f.cbo[2]->Text(), "Hirugarren hiruhilekoa") << "the stored period";
        EXPECT_EQ(f.strPeriodo(), "23");
        // 2005 holds months and quarters: both types' periods, one type after the other; the
        // third quarter is still listed and stays chosen.
        f.cbo[1]->setListIndex(2);
        // Twelve months and four quarters.
        EXPECT_EQ(f.cbo[2]->ListCount(), 16);
        EXPECT_EQ(f.cbo[2]->Text(), "Hirugarren hiruhilekoa");
        // 2003 has the year only: the one period is chosen.
        f.cbo[1]->setListIndex(0);
        // The third quarter does not exist in this year, so the earlier choice cannot be kept and
        // the single period, code 10, takes its place.
        EXPECT_EQ(Entradas(*f.cbo[2]), (std::vector<std::string>{"Urtekoa"}));
        EXPECT_EQ(f.strPeriodo(), "10");
        f.cmd[1]->Press();
      },
      "E");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  // The year and period were changed in the dialog, yet the row keeps its first values.
  EXPECT_EQ(e.Filas("SELECT EJERCICIO, PERIODO FROM REQUERIMIENTO"), "2004|23") << "cancelled: nothing stored";
}

TEST_F(Cabeceras, WithSeveralModelsTheConceptChoosesTheYears) {
  Ejercicios({{"180", 2005, "A"}, {"190", 2006, "T"}});
  clsRequerimiento d;
  // With this flag set the chosen concept, not just the form number, decides which model's years
  // are listed.
  d.booVariosModelos = true;
  d.colConceptos.Add("Modelo 180");
  d.colConceptos.Add("Modelo 190");
  AbrirRequerimiento(d, true, [&](F_CAB_REQ& f) {
    EXPECT_EQ(f.cbo[0]->Text(), "Modelo 180");
    EXPECT_EQ(Entradas(*f.cbo[1]), (std::vector<std::string>{"2005"}));
    // Choosing the other concept must reload both lists: the year becomes 2006, and its type T
    // brings four quarters with the first one chosen.
    f.cbo[0]->setListIndex(1);
    EXPECT_EQ(Entradas(*f.cbo[1]), (std::vector<std::string>{"2006"}));
    EXPECT_EQ(f.cbo[2]->ListCount(), 4);
    EXPECT_EQ(f.cbo[2]->Text(), "Primer trimestre");
    f.cmd[1]->Press();
  });
  // No concepts: the years of the form number are listed all the same.
  clsRequerimiento sin;
  // This document has no concept and leaves booVariosModelos at its default. The list shows 2005,
  // the year of model 180, and not 2006, which belongs to 190.
  AbrirRequerimiento(sin, true, [&](F_CAB_REQ& f) {
    EXPECT_EQ(f.cbo[0]->ListCount(), 0);
    EXPECT_EQ(Entradas(*f.cbo[1]), (std::vector<std::string>{"2005"}));
    f.cmd[1]->Press();
  });
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Cabeceras, AceptarChecksTheMandatoryFieldsThenStoresTheHeader) {
  clsRequerimiento d;
  d.strOrgano = "SERVICIO DE TRIBUTOS";
  d.colConceptos.Add("MODELO 180");
  const bool aceptado = AbrirRequerimiento(d, true, [&](F_CAB_REQ& f) {
    // The window is made active first, because the focus and key steps that follow depend on it.
    t::Activate(f);
    // Enter moves on as Tab does.
    ASSERT_TRUE(t::Focus(*f.txt[2]));
    t::Type(nullptr, "r-9");
    t::Key(nullptr, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(f.txt[2]->HasFocus());
    // Empties the number again, so that the first Aceptar meets a missing mandatory field.
    f.txt[2]->setText("");
    f.cmd[0]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Contestación a Requerimiento");
    EXPECT_EQ(cajas.calls()[0].prompt, "Falta un dato obligatorio:\nNúmero de requerimiento");
    // A refused Aceptar leaves the dialog open, so the user can complete the field and try again;
    // the second press below does that.
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM REQUERIMIENTO"), "0");
    f.txt[2]->setText("R-9");
    f.cmd[0]->Press();
  });
  EXPECT_TRUE(aceptado);
  // Still the one box from the refused attempt: the accepted one raised none.
  EXPECT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  // The first reply gets SECUENCIA 1. The test never picks a year or period, so 2005 and 10 are
  // what the dialog chose by itself.
  EXPECT_EQ(e.Filas("SELECT SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO FROM REQUERIMIENTO"),
            "1|SERVICIO DE TRIBUTOS|R-9|MODELO 180|2005|10");
}

// A stored rectification whose taxpayer's person row is missing loads short: the dialog shows the
// stored header all the same, and Aceptar stores what it shows.
TEST_F(Cabeceras, AStoredHeaderIsShownAlsoWhenTheRestOfTheDocumentDoesNotLoad) {
  e.Sql({"INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, CONCEPTO, EJERCICIO, PERIODO, NIF_CONTRIBUYENTE) VALUES "
         "(1, 'ORGANO GUARDADO', 'MODELO 180', 2005, '10', '99999999R')"});
  clsRectificacion d;
  // Differs from the stored body on purpose, so the text box tells which of the two the dialog
  // took.
  d.strOrgano = "SERVICIO DE TRIBUTOS";
  d.colConceptos.Add("MODELO 180");
  d.AbrirGuardado(1);
  F_CAB_REC f;
  f.strIdioma = "C";
  f.booAlta = false;
  f.strModelo = "180";
  f.PasarClase(&d);
  // The action is registered before Show, because a modal Show does not return until the dialog
  // has been closed.
  Modal<F_CAB_REC>(dialogos, [&](F_CAB_REC& c) {
    EXPECT_EQ(c.txt[0]->Text(), "ORGANO GUARDADO");
    EXPECT_EQ(c.strEjercicio(), "2005");
    c.cmd[0]->Press();
  });
  f.Show(relva::forms::vbModal);
  // The form is a local object that outlives its window, so its result can still be read after
  // Show.
  EXPECT_TRUE(f.booAceptar) << prueba::Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT ORGANO, CONCEPTO, EJERCICIO, PERIODO FROM RECTIFICACION"),
            "ORGANO GUARDADO|MODELO 180|2005|10");
}

// The rectification's stored header, held by another workstation's write while the dialog
// loads: the dialog shows what it could, and its Aceptar does not replace the stored header.
TEST_F(Cabeceras, AStoredHeaderThatCouldNotBeReadIsNotReplaced) {
  e.Sql({"INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, CONCEPTO, EJERCICIO, PERIODO) VALUES "
         "(1, 'ORGANO GUARDADO', 'MODELO 180', 2005, '10')"});
  clsRectificacion d;
  d.strOrgano = "SERVICIO DE TRIBUTOS";
  d.colConceptos.Add("MODELO 180");
  d.AbrirGuardado(1);
  // The other write holds the database for 7 s: the dialog's first read gives up after its 5 s,
  // the lists' reads wait and succeed.
  std::atomic<bool> bloqueada{false};
  // Plays the other workstation with a connection of its own. An exclusive transaction keeps the
  // dialog's connection from reading until it ends.
  std::thread otro([&] {
    relva::db::Database db;
    if (!db.open(e.BaseDatos(), false, false) || !db.execute("BEGIN EXCLUSIVE")) return;
    // Set after the lock is held, not before: the main thread waits for it, so the dialog cannot
    // read the header too early.
    bloqueada = true;
    // The first read gives up at about 5 s; the reads of the lists start then and have some 2 s
    // left to wait, well within their own limit. With less than 5 s the header would be read after
    // all, and with 10 s or more the lists would fail too.
    std::this_thread::sleep_for(std::chrono::seconds(7));
    // The transaction changed nothing; ending it simply frees the database.
    db.execute("ROLLBACK");
  });
  while (!bloqueada) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  F_CAB_REC f;
  f.strIdioma = "C";
  f.booAlta = false;
  f.strModelo = "180";
  f.PasarClase(&d);
  Modal<F_CAB_REC>(dialogos, [&](F_CAB_REC& c) {
    EXPECT_EQ(cajas.calls().size(), 1u) << "the failed read is told" << prueba::Cajas(cajas);
    EXPECT_EQ(c.txt[0]->Text(), "SERVICIO DE TRIBUTOS") << "the defaults, with the caller's body";
    EXPECT_EQ(c.cbo[1]->Text(), "2005") << "the lists are read";
    // Forgets the box about the failed read, so the next count concerns Aceptar alone.
    cajas.clear();
    c.cmd[0]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt,
              "No se han podido leer los datos guardados de este documento: no se guardan, para no sustituirlos "
              "por datos vacíos");
    // The refusal does not close the dialog, so it has to be cancelled here for Show to return.
    EXPECT_TRUE(c.Visible());
    c.cmd[1]->Press();
  });
  f.Show(relva::forms::vbModal);
  // The thread uses locals of this test by reference and must end before they do; destroying a
  // std::thread that was not joined would also end the program.
  otro.join();
  EXPECT_FALSE(f.booAceptar);
  // The default body was on show when Aceptar was pressed, so a replaced header would read
  // SERVICIO DE TRIBUTOS here.
  EXPECT_EQ(e.Filas("SELECT ORGANO FROM RECTIFICACION"), "ORGANO GUARDADO");
}

// ------------------------------------------------------------------------ the appeal's dialogs

class Identificacion : public Cabeceras {
 protected:
  // The appeal's counterpart of AbrirRequerimiento, with the same rule that the action must close
  // the dialog.
  bool Abrir(clsRecurso& d, bool alta, const std::function<void(F_IDENTIFICACION&)>& accion,
             const std::string& idioma = "C") {
    return prueba::AbrirCabecera<F_IDENTIFICACION>(dialogos, d, alta, accion, idioma);
  }
};

// Covers the check on the kind of act, the amount's format and the rule for the body, first on a
// new appeal and then on the same one reopened.
TEST_F(Identificacion, ExactlyOneKindOfActIsToBeMarkedAndTheBodyIsTypedWhenNotGiven) {
  clsRecurso d;
  d.colConceptos.Add("MODELO 180");
  const bool aceptado = Abrir(
      d, true,
      [&](F_IDENTIFICACION& f) {
        EXPECT_EQ(f.Caption(), "Errekurritutako egintzaren identifikazioa");
        EXPECT_TRUE(f.txt[0]->Enabled()) << "no body of the caller's: the user types it";
        EXPECT_EQ(f.txt[0]->Text(), "");
        f.txt[0]->setText("SERVICIO DE INSPECCION");
        f.txt[1]->setText("EXP-12");
        // None marked, then two: the same error, the focus where it was, nothing stored.
        for (int marcados : {0, 2}) {
          SCOPED_TRACE(marcados);
          // Two marks means chk[0] and chk[3], which the stored columns below show to be
          // LIQ_ING_DEV and VALORACION. In the round with none the loop does nothing.
          for (int i = 0; i < marcados; ++i) f.chk[i * 3]->setValue(1);
          cajas.clear();
          f.cmd[0]->Press();
          ASSERT_EQ(cajas.calls().size(), 1u);
          EXPECT_EQ(cajas.calls()[0].title, "Berraztertzeko errekurtsoa");
          EXPECT_EQ(cajas.calls()[0].prompt, "Markatu errekurritutako egintza mota bat, eta bakarra");
          EXPECT_EQ(f.chk[0]->Value(), marcados ? 1 : 0) << "a second mark never clears the first";
          EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM RECURSO"), "0");
        }
        // Leaves chk[3] as the single mark, which makes the next Aceptar valid.
        f.chk[0]->setValue(0);
        cajas.clear();
        // Leaving the amount shows it in its format.
        t::Activate(f);
        ASSERT_TRUE(t::Focus(*f.txt[4]));
        // The text stays as typed until the focus moves to another box. It is then shown as
        // 2.500,00, while the database receives the plain number 2500.
        f.txt[4]->setText("2500");
        ASSERT_TRUE(t::Focus(*f.txt[1]));
        EXPECT_EQ(f.txt[4]->Text(), "2.500,00");
        f.cmd[0]->Press();
      },
      "E");
  EXPECT_TRUE(aceptado) << prueba::Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT SECUENCIA, ORGANO, LIQ_ING_DEV, VALORACION, NUM_LIQUIDACION, IMPORTE FROM RECURSO"),
            "1|SERVICIO DE INSPECCION|N|S|EXP-12|2500");

  // Reopened: the stored kind and body; with a body of the caller's the box cannot be changed.
  clsRecurso g;
  // Another body than the stored one: it locks the box but does not replace the text in it.
  g.strOrgano = "SERVICIO DE RECAUDACION";
  g.AbrirGuardado(1);
  Abrir(g, false, [&](F_IDENTIFICACION& f) {
    EXPECT_EQ(f.txt[0]->Text(), "SERVICIO DE INSPECCION") << "a stored body stays";
    EXPECT_FALSE(f.txt[0]->Enabled());
    EXPECT_EQ(f.chk[3]->Value(), 1);
    EXPECT_EQ(f.chk[0]->Value(), 0);
    EXPECT_EQ(f.txt[4]->Text(), "2.500,00");
    f.cmd[1]->Press();
  });
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Identificacion, AMarkedGuaranteeNeedsAnAmountAboveZero) {
  // The suspension request updates an appeal that is already stored, so the row has to exist; it
  // starts with no guarantee and an amount of zero.
  e.Sql({"INSERT INTO RECURSO (SECUENCIA, DEPOSITO, AVAL, FIANZA, SEGURO, IMPORTE_GARANTIA) VALUES "
         "(1, 'N', 'N', 'N', 'N', 0)"});
  clsRecurso d;
  d.AbrirGuardado(1);
  struct Caso {
    std::vector<int> marcas;
    std::string importe;
    bool guarda;
  };
  // The amount is checked when some guarantee is marked: 0 and -100 are refused with one mark,
  // 1500 passes with three. With no mark, both an empty amount and 200 are accepted.
  for (const Caso& c : std::vector<Caso>{{{}, "", true},
                                         {{1}, "0", false},
                                         {{1}, "-100", false},
                                         {{0, 2, 3}, "1500", true},
                                         {{}, "200", true}}) {
    SCOPED_TRACE(c.importe + " with " + std::to_string(c.marcas.size()) + " kinds");
    cajas.clear();
    F_SOL_SUSPENSION f;
    f.strIdioma = "C";
    f.booAlta = false;
    f.PasarClase(&d);
    Modal<F_SOL_SUSPENSION>(dialogos, [&](F_SOL_SUSPENSION& s) {
      t::Activate(s);
      // The cases share one document, and the fourth stores three marks. All four boxes are
      // cleared first, so that each case starts from its own marks and not from those saved
      // before.
      for (int i = 0; i < 4; ++i) s.chk[i]->setValue(0);
      for (int i : c.marcas) s.chk[i]->setValue(1);
      s.txt[0]->setText(c.importe);
      s.cmd[0]->Press();
      if (!c.guarda) {
        ASSERT_EQ(cajas.calls().size(), 1u);
        EXPECT_EQ(cajas.calls()[0].title, "Recurso de Reposición");
        EXPECT_EQ(cajas.calls()[0].prompt,
                  "Ha marcado un tipo de garantía: el importe garantizado debe ser mayor que cero:\nImporte "
                  "garantizado");
        EXPECT_TRUE(s.txt[0]->HasFocus()) << "the focus goes to the amount";
        // A refused request stays open, so it is cancelled here; an accepted one has already
        // closed itself.
        s.cmd[1]->Press();
      }
    });
    f.Show(relva::forms::vbModal);
    // Tells an accepted request from a cancelled one, since both end with Show returning.
    EXPECT_EQ(f.booAceptar, c.guarda) << prueba::Cajas(cajas);
    if (c.guarda) {
      EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
    }
  }
  EXPECT_EQ(e.Filas("SELECT DEPOSITO, AVAL, FIANZA, SEGURO, IMPORTE_GARANTIA FROM RECURSO"), "N|N|N|N|200")
      << "the last accepted request; the refused ones stored nothing";
}

}  // namespace
