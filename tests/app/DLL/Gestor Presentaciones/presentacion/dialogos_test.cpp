// The sort-order dialog and the print options dialog, driven through their controls.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "entorno_presentacion.h"
#include "kelt_filing/f_impresora.h"
#include "kelt_filing/f_orden.h"
#include "kestro_general/valfecha.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/print/printer.h"
#include "relva/system/ini.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "window_support.h"

using namespace kelt_filing;
using prueba::Cajas;
namespace rf = relva::forms;
using rf::ScriptedResponder;

namespace {

// Reads what a list box shows, by description: list 0 holds the available columns and list 1 the
// sort order.
std::vector<std::string> Entradas(rf::Form& f, int lista) {
  std::vector<std::string> r;
  auto* l = f.FindAs<rf::ListBox>("lst", lista);
  for (int i = 0; i < l->ListCount(); ++i) r.push_back(l->List(i));
  return r;
}

// Reads the order from the manager, by column name, so a test can tell a change in the data from
// one on the screen.
std::vector<std::string> Orden(const clsGesPresentacion& g) {
  std::vector<std::string> r;
  for (const auto& c : g.colOrden) r.push_back(c->strNombre);
  return r;
}

// Members are destroyed in reverse order, so the window d goes before the manager it points to,
// and the manager before the folder c. The responder comes first, which lets it catch boxes from
// SetUp on.
class Orden_ : public testing::Test {
 protected:
  void SetUp() override {
    g = c.Gestor();
    ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
    // Load fills the lists from the manager, so the pointer must be set before it.
    d.objGesPresentacion = g.get();
    d.Load();
    f = d.Formulario();
  }
  // Button 0 adds the selected column and 1 adds all; 2 removes the selected column and 3 removes
  // all.
  void Pulsar(int i) { f->FindAs<rf::CommandButton>("cmd", i)->Press(); }
  // A text that is not in the list leaves the selection as it was.
  void Elegir(int lista, const std::string& texto) {
    auto* l = f->FindAs<rf::ListBox>("lst", lista);
    for (int i = 0; i < l->ListCount(); ++i)
      if (l->List(i) == texto) l->setListIndex(i);
  }
  ScriptedResponder cajas;
  prueba::Carpeta c;
  std::unique_ptr<clsGesPresentacion> g;
  F_ORDEN d;
  rf::Form* f = nullptr;
};

// The sortable columns in configuration order, without NOMBRE and NIF, which the loaded
// configuration already puts in the sort order.
const std::vector<std::string> kDisponibles = {
    "Ejercicio", "Provincia", "Número de perceptores", "Base de las retenciones", "Retenciones e ingresos a cuenta",
    "Presentación", "Fecha y hora de presentación"};

}  // namespace

TEST_F(Orden_, ShowsTheSortableColumnsBesideTheSortOrder) {
  EXPECT_EQ(f->Caption(), "Definición de la ordenación de la lista");
  EXPECT_EQ(f->FindAs<rf::Label>("lbl", 0)->Caption(), "Campos disponibles");
  EXPECT_EQ(f->FindAs<rf::CommandButton>("cmdSalir")->Caption(), "&Salir");
  EXPECT_EQ(Entradas(*f, 0), kDisponibles);
  EXPECT_EQ(Entradas(*f, 1), (std::vector<std::string>{"Nombre o razón social", "NIF del declarante"}));
  EXPECT_FALSE(d.booDatosModificados);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Orden_, MovesWithNothingSelectedChangeNothing) {
  Pulsar(0);
  Pulsar(2);
  EXPECT_FALSE(d.booDatosModificados);
  EXPECT_EQ(Orden(*g), (std::vector<std::string>{"NOMBRE", "NIF"}));
}

TEST_F(Orden_, AddedColumnsGoLastAndRemovingTheFirstKeepsTheOthersInOrder) {
  Elegir(0, "Base de las retenciones");
  Pulsar(0);
  EXPECT_TRUE(d.booDatosModificados);
  EXPECT_EQ(Orden(*g), (std::vector<std::string>{"NOMBRE", "NIF", "IMPORTEBASE"}));
  EXPECT_EQ(f->FindAs<rf::ListBox>("lst", 0)->ListIndex(), -1);  // refilled, nothing selected
  EXPECT_EQ(Entradas(*f, 1).back(), "Base de las retenciones");
  Elegir(1, "Nombre o razón social");
  Pulsar(2);
  EXPECT_EQ(Orden(*g), (std::vector<std::string>{"NIF", "IMPORTEBASE"}));
  // The dialog changes the manager's own order, so the query follows each move while the window is
  // still open.
  EXPECT_EQ(g->strSQL_SELECT().substr(g->strSQL_SELECT().find(" ORDER BY ")), " ORDER BY NIF,IMPORTEBASE");
}

TEST_F(Orden_, AllOutAndAllIn) {
  Pulsar(3);
  EXPECT_TRUE(g->colOrden.Empty());
  // An empty order drops the whole clause, not just the column names.
  EXPECT_EQ(g->strSQL_SELECT().find(" ORDER BY "), std::string::npos);
  EXPECT_EQ(g->strListaOrdenacion(), "");
  // The seven available columns plus the two that were in the order.
  EXPECT_EQ(Entradas(*f, 0).size(), 9u);
  Pulsar(1);
  // Adding all follows the configuration order, so NIF now comes before NOMBRE and the starting
  // order is not restored.
  EXPECT_EQ(Orden(*g), (std::vector<std::string>{"NIF", "NOMBRE", "EJERCICIO", "PROVINCIA", "TOTAL_PERC", "IMPORTEBASE",
                                                 "RETENCIONES", "ESTADO_DES", "FECHA_ORDEN"}));
  EXPECT_TRUE(Entradas(*f, 0).empty());
}

TEST_F(Orden_, AddedThenRemovedLeavesTheOrderButCountsAsAChange) {
  Elegir(0, "Ejercicio");
  Pulsar(0);
  Elegir(1, "Ejercicio");
  Pulsar(2);
  EXPECT_EQ(Orden(*g), (std::vector<std::string>{"NOMBRE", "NIF"}));
  // The flag records that a move was made; it does not compare the order with the one at the
  // start.
  EXPECT_TRUE(d.booDatosModificados);
}

TEST_F(Orden_, AColumnThatIsNotSortableIsListedOnlyWhileInTheOrder) {
  // The column goes straight into the manager. The fixture's window was filled before that, so a
  // second one is loaded to show it.
  g->colOrden.Add(*g->colCampos.Item("FECHA"), "FECHA");
  F_ORDEN otro;
  otro.objGesPresentacion = g.get();
  otro.Load();
  EXPECT_EQ(Entradas(*otro.Formulario(), 1).back(), "Fecha de presentación");
  EXPECT_EQ(Entradas(*otro.Formulario(), 0), kDisponibles);
  auto* l = otro.Formulario()->FindAs<rf::ListBox>("lst", 1);
  l->setListIndex(2);
  otro.Formulario()->FindAs<rf::CommandButton>("cmd", 2)->Press();
  EXPECT_EQ(Orden(*g), (std::vector<std::string>{"NOMBRE", "NIF"}));
  // Once removed, the column is in neither list, so this dialog cannot add it again.
  EXPECT_EQ(Entradas(*otro.Formulario(), 0), kDisponibles);
}

TEST_F(Orden_, BasqueTexts) {
  // The language belongs to the manager, so the Basque texts need a second one.
  auto e = c.Gestor("E");
  ASSERT_TRUE(e->booCargarConfiguracion(c.Definiciones()));
  F_ORDEN o;
  o.objGesPresentacion = e.get();
  o.Load();
  EXPECT_EQ(o.Formulario()->Caption(), "Zerrendaren ordena zehaztea");
  EXPECT_EQ(o.Formulario()->FindAs<rf::Label>("lbl", 1)->Caption(), "Zerrenda ordenatzeko eremuak");
  EXPECT_EQ(Entradas(*o.Formulario(), 1).front(), "Izen-abizenak edo sozietatearen izena");
}

// ------------------------------------------------------------------ print options

namespace {

class Impresora : public testing::Test {
 protected:
  // A fixed current year makes two-digit years independent of the day the test runs: "05" reads as
  // 2005.
  void SetUp() override { kestro_general::FijarAnoActualParaPruebas(2006); }
  void TearDown() override { kestro_general::FijarAnoActualParaPruebas(0); }
  // The default "<no>" tells a key that was never written from one stored empty. The value comes
  // from the file, not from the dialog's memory.
  std::string Ini(const std::string& k) const { return relva::sys::GetProfileString(c.QrmIni(), "OPCIONES IMPRESION", k, "<no>"); }
  rf::TextBox* Txt(rf::Form& f, int i) { return f.FindAs<rf::TextBox>("Txt", i); }
  rf::CommandButton* Cmd(rf::Form& f, int i) { return f.FindAs<rf::CommandButton>("cmd", i); }
  // Shows the dialog modally and runs the user's part while it is open.
  void Mostrar(const std::function<void(rf::Form&)>& usuario) {
    // Every call scripts one showing of the same d, so parameters and flags carry over from one
    // showing to the next within a test.
    rf::ScriptedDialogs guion;
    guion.pushModal([&](rf::Form& f) {
      // A control can hold the focus only in an active window, and several scripts check the
      // focus.
      relva::test::Activate(f);
      usuario(f);
    });
    d.Show();
  }
  prueba::Carpeta c;
  F_IMPRESORA d;
};

}  // namespace

TEST_F(Impresora, FirstRunRefusesAnEmptyPlaceThenAcceptsAndRemembers) {
  ScriptedResponder cajas;
  const std::string hoy = relva::sys::Format(relva::sys::Date::Now(), "dd/mm/yyyy");
  Mostrar([&](rf::Form& f) {
    EXPECT_EQ(f.Caption(), "Opciones de Impresión");
    EXPECT_EQ(Txt(f, 0)->Text(), "");
    EXPECT_EQ(Txt(f, 1)->Text(), "1");
    EXPECT_EQ(Txt(f, 2)->Text(), "1");
    EXPECT_EQ(Txt(f, 3)->Text(), hoy);
    EXPECT_EQ(f.FindAs<rf::ComboBox>("cboImpresoras")->Text(), relva::print::Printer().DeviceName());
    EXPECT_TRUE(f.FindAs<rf::Frame>("Fra", 0)->Visible());
    EXPECT_FALSE(f.FindAs<rf::Frame>("Fra", 1)->Visible());
    Cmd(f, 0)->Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Falta dato obligatorio");
    EXPECT_EQ(cajas.calls()[0].title, "Opciones de Impresión");
    // A refused Accept leaves the window open with the focus on the missing value, so the script
    // can correct it and press again.
    EXPECT_TRUE(Txt(f, 0)->HasFocus());
    EXPECT_TRUE(f.Visible());
    Txt(f, 0)->setText("  vitoria-gasteiz ");
    Cmd(f, 0)->Press();
  });
  EXPECT_TRUE(d.booAceptarPulsado);
  EXPECT_EQ(d.strValorParametro("LOC"), "VITORIA-GASTEIZ");
  EXPECT_EQ(d.strValorParametro("FEC"), hoy);
  EXPECT_EQ(d.strValorParametro("INT"), "1");
  // Keys are found without regard to case.
  EXPECT_EQ(d.strValorParametro("imp"), relva::print::Printer().DeviceName());
  EXPECT_EQ(Ini("Localidad"), "VITORIA-GASTEIZ");
  EXPECT_EQ(Ini("Interesado"), "1");
  EXPECT_EQ(Ini("Administracion"), "1");
  EXPECT_EQ(Ini("Impresora"), relva::print::Printer().DeviceName());
  // Still the one box from the empty place: the second Accept raised none.
  EXPECT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  // The next showing reads them back; closed by its close box it is not accepted.
  Mostrar([&](rf::Form& f) {
    EXPECT_EQ(Txt(f, 0)->Text(), "VITORIA-GASTEIZ");
    f.Unload(rf::vbFormControlMenu);
  });
  // The flag was true after the first showing, so a new showing must not keep the old answer.
  EXPECT_FALSE(d.booAceptarPulsado);
}

TEST_F(Impresora, DatesAreCheckedAndKeptAsDayMonthFourDigitYear) {
  // Day and month may have one digit and the separator may be missing, but two different
  // separators are refused, as in "1/5-2005". Days are checked against the month and leap years:
  // 29/02 passes for 2004 and fails for 2005. Month 13 is refused, not swapped with the day.
  struct Caso {
    std::string tecleado, guardado;  // "" guardado: refused with message 1
  } casos[] = {
      {"31/04/2005", ""},           {"29/02/2005", ""},           {"1-5-2005", "01/05/2005"},
      {" 1.5.05 ", "01/05/2005"},   {"01052005", "01/05/2005"},   {"29/02/2004", "29/02/2004"},
      {"1/5-2005", ""},             {"32/01/2005", ""},           {"ayer", ""},
      {"12/13/2005", ""},           {"31/12/2005", "31/12/2005"},
  };
  for (const Caso& k : casos) {
    ScriptedResponder cajas;
    Mostrar([&](rf::Form& f) {
      // The place is filled in so that the date is the only possible reason for a refusal.
      Txt(f, 0)->setText("BILBAO");
      Txt(f, 3)->setText(k.tecleado);
      Cmd(f, 0)->Press();
      // After a refusal the window is still open, so Cancel closes it and lets Show return.
      if (f.Visible()) Cmd(f, 1)->Press();
    });
    if (k.guardado.empty()) {
      EXPECT_FALSE(d.booAceptarPulsado) << k.tecleado;
      ASSERT_EQ(cajas.calls().size(), 1u) << k.tecleado;
      EXPECT_EQ(cajas.calls()[0].prompt, "Fecha incorrecta");
    } else {
      EXPECT_TRUE(d.booAceptarPulsado) << k.tecleado << Cajas(cajas);
      EXPECT_EQ(d.strValorParametro("FEC"), k.guardado) << k.tecleado;
    }
  }
}

TEST_F(Impresora, CopiesAreWholeNumbersFromZeroToNinetyNineWhoseSumIsAboveZero) {
  // An empty count is taken as 0, and only the sum must be above zero, so 0 and 2 pass. -1 and 3
  // also add up to 2 but are refused, because each count is checked by itself. foco is the box
  // that gets the focus, and matters only for refused cases.
  struct Caso {
    std::string interesado, administracion, mensaje;
    int foco;
    std::string guardadoInt, guardadoAdm;
  } casos[] = {
      {"0", "0", "El número de copias no puede ser 0", 1, "", ""},
      {"", "", "El número de copias no puede ser 0", 1, "", ""},
      {"0", "2", "", 0, "0", "2"},
      {"07", "0", "", 0, "7", "0"},
      {"99", "99", "", 0, "99", "99"},
      {"-1", "3", "El número de copias debe ser un número entero de 0 a 99", 1, "", ""},
      {"2", "x", "El número de copias debe ser un número entero de 0 a 99", 2, "", ""},
      {"1.5", "0", "El número de copias debe ser un número entero de 0 a 99", 1, "", ""},
  };
  for (const Caso& k : casos) {
    ScriptedResponder cajas;
    Mostrar([&](rf::Form& f) {
      Txt(f, 0)->setText("BILBAO");
      // setText bypasses the digit filter on the keyboard, so "x" and "-1" reach the check made by
      // Accept.
      Txt(f, 1)->setText(k.interesado);
      Txt(f, 2)->setText(k.administracion);
      Cmd(f, 0)->Press();
      if (f.Visible()) {
        EXPECT_TRUE(Txt(f, k.foco)->HasFocus()) << k.interesado << "/" << k.administracion;
        Cmd(f, 1)->Press();
      }
    });
    if (k.mensaje.empty()) {
      EXPECT_TRUE(d.booAceptarPulsado) << k.interesado << "/" << k.administracion << Cajas(cajas);
      // The stored count is the number without leading zeros: "07" becomes "7".
      EXPECT_EQ(d.strValorParametro("INT"), k.guardadoInt);
      EXPECT_EQ(d.strValorParametro("ADM"), k.guardadoAdm);
      EXPECT_EQ(Ini("Interesado"), k.guardadoInt);
    } else {
      EXPECT_FALSE(d.booAceptarPulsado);
      ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
      EXPECT_EQ(cajas.calls()[0].prompt, k.mensaje);
    }
  }
}

TEST_F(Impresora, TypingUpperCasesTheBoxesTakesOnlyDigitsForCopiesAndEnterMovesOn) {
  ScriptedResponder cajas;
  Mostrar([&](rf::Form& f) {
    ASSERT_TRUE(relva::test::Focus(*Txt(f, 0)));
    relva::test::Type(nullptr, "bañu");
    EXPECT_EQ(Txt(f, 0)->Text(), "BAÑU");
    relva::test::Key(*Txt(f, 0), Qt::Key_Return, Qt::NoModifier, "\r");
    relva::test::ProcessEvents();
    EXPECT_FALSE(Txt(f, 0)->HasFocus());
    EXPECT_TRUE(f.Visible());  // Enter does not press Accept
    ASSERT_TRUE(relva::test::Focus(*Txt(f, 1)));
    // The box opens with "1", which would otherwise mix with the typed digit.
    Txt(f, 1)->setText("");
    // The minus sign and the letter are dropped as they are typed, so only the 3 remains.
    relva::test::Type(nullptr, "-a3");
    EXPECT_EQ(Txt(f, 1)->Text(), "3");
    // Leaving a box stores it and shows it back: the place trimmed in upper case, a copy count
    // without leading zeros, an empty one as 0.
    Txt(f, 2)->setText("");
    // Box 2 must have the focus first, so that moving to box 3 counts as leaving it.
    ASSERT_TRUE(relva::test::Focus(*Txt(f, 2)));
    ASSERT_TRUE(relva::test::Focus(*Txt(f, 3)));
    EXPECT_EQ(Txt(f, 2)->Text(), "0");
    Cmd(f, 1)->Press();
  });
  EXPECT_FALSE(d.booAceptarPulsado);
  EXPECT_EQ(Ini("Localidad"), "<no>");  // Cancel writes nothing
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Impresora, AnInternetRunAsksBeforeOverwritingAnExistingFile) {
  const std::string fichero = c.P("2005A00i12345678.180");
  // Without printing, the dialog shows the frame for the file instead of the one for copies and
  // place.
  d.booImpresion = false;
  d.strValorParametro("FIN", "  " + fichero + " ");
  {
    ScriptedResponder cajas;  // no file yet: accepted at once
    Mostrar([&](rf::Form& f) {
      EXPECT_EQ(f.Caption(), "Obtener fichero para presentar por Internet");
      EXPECT_FALSE(f.FindAs<rf::Frame>("Fra", 0)->Visible());
      EXPECT_TRUE(f.FindAs<rf::Frame>("Fra", 1)->Visible());
      // The file frame moves up to where the hidden print frame stands.
      EXPECT_EQ(f.FindAs<rf::Frame>("Fra", 1)->Top(), f.FindAs<rf::Frame>("Fra", 0)->Top());
      Cmd(f, 0)->Press();
    });
    EXPECT_TRUE(d.booAceptarPulsado);
    // The blanks around the path are removed when the dialog is accepted.
    EXPECT_EQ(d.strValorParametro("FIN"), fichero);
    EXPECT_TRUE(cajas.calls().empty());
  }
  std::ofstream(fichero) << "x";
  {
    ScriptedResponder cajas({rf::vbNo});
    Mostrar([&](rf::Form& f) {
      Cmd(f, 0)->Press();
      // Answering No returns to the open window, where another file can be given.
      EXPECT_TRUE(f.Visible());
      Cmd(f, 1)->Press();
    });
    EXPECT_FALSE(d.booAceptarPulsado);
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "El Fichero ya existe ¿Desea sobreescribirlo?");
    EXPECT_EQ(cajas.calls()[0].buttons, rf::vbYesNo | rf::vbInformation);
  }
  // The earlier accepted run may have written the same values; with the file removed, the key
  // checked below must come from the next run.
  std::remove(c.QrmIni().c_str());
  {
    ScriptedResponder cajas({rf::vbYes});
    Mostrar([&](rf::Form& f) { Cmd(f, 0)->Press(); });
    EXPECT_TRUE(d.booAceptarPulsado);
    EXPECT_EQ(Ini("Interesado"), "1");  // remembered for an Internet run too
  }
  d.strValorParametro("FIN", "");
  {
    ScriptedResponder cajas;
    Mostrar([&](rf::Form& f) {
      Cmd(f, 0)->Press();
      EXPECT_TRUE(f.FindAs<rf::TextBox>("txtFichero")->HasFocus());
      Cmd(f, 1)->Press();
    });
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Falta dato obligatorio");
  }
}

TEST_F(Impresora, MarksExcludeEachOtherAcrossGroupsAndTheWindowGrows) {
  ScriptedResponder cajas;
  d.booHabilDeudaAplaza = true;
  d.booHabilCompleSustit = true;
  long alto = 0;
  Mostrar([&](rf::Form& f) {
    alto = f.Height();
    // The two boxes belong to different groups, so ticking the second must clear the first across
    // the group border.
    auto* apl = f.FindAs<rf::CheckBox>("chk", 0);
    auto* com = f.FindAs<rf::CheckBox>("chk", 3);
    apl->setValue(rf::vbChecked);
    com->setValue(rf::vbChecked);
    EXPECT_EQ(apl->Value(), rf::vbUnchecked);
    Txt(f, 0)->setText("EIBAR");
    Cmd(f, 0)->Press();
  });
  // With neither group enabled, this window gives the height to compare with.
  F_IMPRESORA sin;
  sin.Load();
  // Each enabled group adds 390 for itself and 50 for its gap, 880 in all.
  EXPECT_EQ(alto - sin.Formulario()->Height(), 390 + 50 + 390 + 50);
  EXPECT_TRUE(d.booAceptarPulsado);
  // A ticked COM gives "C". Unticked marks differ: APL and DEU give "N", SUS a blank.
  EXPECT_EQ(d.strValorParametro("COM"), "C");
  EXPECT_EQ(d.strValorParametro("APL"), "N");
  EXPECT_EQ(d.strValorParametro("SUS"), " ");
  EXPECT_EQ(d.strValorParametro("DEU"), "N");
}

TEST_F(Impresora, BasqueForAnyLanguageButC) {
  for (const char* idioma : {"E", "X"}) {
    ScriptedResponder cajas;
    d.strIdioma = idioma;
    // Without the administration's copies their box is hidden.
    d.booAdministracion = false;
    Mostrar([&](rf::Form& f) {
      EXPECT_EQ(f.Caption(), "Inprimatzeko aukerak");
      EXPECT_EQ(f.FindAs<rf::Label>("Lbl", 1)->Caption(), "Aldakien Kopurua");
      EXPECT_FALSE(Txt(f, 2)->Visible());
      EXPECT_EQ(Cmd(f, 0)->Caption(), "&Onartu");
      // The place is still empty, so Accept is refused and its message shows the language; Cancel
      // then closes the window.
      Cmd(f, 0)->Press();
      Cmd(f, 1)->Press();
    });
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Nahitezko datuak falta dira");
    // Item may find nothing; the empty text then fails the comparison instead of reading through a
    // null pointer.
    EXPECT_EQ(d.colMensajes.Item(1) ? *d.colMensajes.Item(1) : "", "Data oker dago");
  }
}

TEST_F(Impresora, ARememberedPrinterNoLongerInstalledGivesWayToTheCurrentOne) {
  ASSERT_TRUE(relva::sys::WriteProfileString(c.QrmIni(), "OPCIONES IMPRESION", "Impresora", "VIEJA_LASER"));
  ASSERT_TRUE(relva::sys::WriteProfileString(c.QrmIni(), "OPCIONES IMPRESION", "Localidad", "DONOSTIA"));
  ScriptedResponder cajas;
  Mostrar([&](rf::Form& f) { Cmd(f, 0)->Press(); });
  EXPECT_TRUE(d.booAceptarPulsado) << Cajas(cajas);
  // Accepting also replaces the old name in the file, so the next showing starts from an installed
  // printer.
  EXPECT_EQ(Ini("Impresora"), relva::print::Printer().DeviceName());
}

TEST_F(Impresora, WithoutAPrinterOnlyCancelRemains) {
  setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // The variable only removes the PDF printer. Where others are installed Accept may stay enabled,
  // and just the effect of Cancel is checked.
  bool hay = !relva::print::Printers().empty();
  ScriptedResponder cajas;
  Mostrar([&](rf::Form& f) {
    if (!hay) {
      EXPECT_FALSE(Cmd(f, 0)->Enabled());
    }
    Cmd(f, 1)->Press();
  });
  setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  EXPECT_FALSE(d.booAceptarPulsado);
}

TEST_F(Impresora, OnlyTheTenKeysExist) {
  ScriptedResponder cajas;
  // The parameters have their defaults before the window is ever shown.
  EXPECT_EQ(d.strValorParametro("int"), "1");
  EXPECT_EQ(d.strValorParametro("SUS"), " ");
  EXPECT_EQ(d.strValorParametro("XYZ"), "");
  d.strValorParametro("XYZ", "1");
  // Reading an unknown key gives an empty text and one box, and writing it gives another; the two
  // valid reads add none.
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No existe la clave: XYZ");
  EXPECT_EQ(cajas.calls()[0].title, "Get Parametros");
  EXPECT_EQ(cajas.calls()[1].prompt, "Intentaba insertar una Clave XYZ incorrecta");
  EXPECT_EQ(cajas.calls()[1].title, "Let Parametro");
}
