// The selection window over a write database of 5,000 declarants made through the record
// controllers: the list and its order, each filter, sorting by an amount and by a name, select
// all, the runs handed to a host double with the options it chose, the printed list read back
// with pdftotext, and the window's refusals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <sstream>

#include "../presentacion/entorno_presentacion.h"
#include "base_declarantes.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/cls_list_view.h"
#include "kelt_filing/f_impresora.h"
#include "kelt_filing/f_seleccion.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"
#include "relva/print/printer.h"
#include "relva/system/ini.h"
#include "relva_shell/componentes.h"
#include "window_support.h"

using namespace kelt_filing;
using prueba::Cajas;
using prueba::DeclarantesBase;
namespace rf = relva::forms;
namespace fs = std::filesystem;
using rf::ScriptedResponder;

namespace {

// The exit status is dropped, so a missing or failing tool shows only as short or empty text; the
// callers check the number of lines or look for a known string.
std::string Salida(const std::string& orden) {
  std::string r;
  FILE* p = ::popen(orden.c_str(), "r");
  if (!p) return r;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.append(buf, n);
  ::pclose(p);
  return r;
}

// A final newline adds no entry, so 5,000 rows printed by sqlite3 give 5,000 strings; empty lines
// inside the text are kept.
std::vector<std::string> Lineas(const std::string& t) {
  std::vector<std::string> r;
  std::stringstream s(t);
  std::string l;
  while (std::getline(s, l)) r.push_back(l);
  return r;
}

// Index 0 is the filter by state and 1 the filter by province.
rf::ComboBox* Combo(F_SELECCION& v, int i) { return v.Formulario()->FindAs<rf::ComboBox>("cboSeleccion", i); }
// The index is the button's place in the window's array: 0 opens the sort dialog, 1 prints, 2
// makes the Internet file, 3 changes the form of payment and 4 leaves.
rf::CommandButton* Cmd(F_SELECCION& v, int i) { return v.Formulario()->FindAs<rf::CommandButton>("cmd", i); }
// Label 0 shows the current sort fields; 1 to 3 caption the buttons of the same index.
rf::Label* Lbl(F_SELECCION& v, int i) { return v.Formulario()->FindAs<rf::Label>("lbl", i); }
// The Qt tree under the list, used to read cells and to select rows without mouse events. Its rows
// and columns count from 0, while ColumnHeaders counts from 1.
QTreeWidget* Arbol(F_SELECCION& v) { return v.Formulario()->FindAs<rf::ListView>("lstPresentacion")->Tree(); }
int Filas(F_SELECCION& v) { return Arbol(v)->topLevelItemCount(); }
// Columns 0 to 8 are NIF, name, year, province, recipients, base, withheld, state and date. The
// row must exist, so fila has to be below Filas.
std::string Celda(F_SELECCION& v, int fila, int columna) {
  return Arbol(v)->topLevelItem(fila)->text(columna).toStdString();
}
// Goes through setListIndex, and the tests read the reloaded list right after it. With no matching
// text the choice stays as it was and the test fails.
void Elegir(rf::ComboBox& c, const std::string& texto) {
  for (int i = 0; i < c.ListCount(); ++i)
    if (c.List(i) == texto) return c.setListIndex(i);
  ADD_FAILURE() << "no entry " << texto;
}
long Seleccionadas(F_SELECCION& v) {
  long n = 0;
  QTreeWidget* t = Arbol(v);
  for (int i = 0; i < t->topLevelItemCount(); ++i) n += t->topLevelItem(i)->isSelected();
  return n;
}

// Each test gets its own folder object, host double and loaded manager, while the declarants are
// shared by the whole process. The tests compare what the window shows with what DeclarantesBase
// records, and what the host double noted in llamadas with the rows they selected. Boxes and
// dialogs are handled by scripted objects that a test sets up before the action that opens them.
class Seleccion : public testing::Test {
 protected:
  // Makes the shared base before the first test, and fails here if the record managers did not
  // load and left the vector empty.
  static void SetUpTestSuite() { ASSERT_EQ(static_cast<long>(DeclarantesBase().size()), prueba::kDeclarantes); }
  void SetUp() override {
    host = std::make_shared<prueba::HostDoble>();
    Preparar("C");
  }
  // Called again by a test that needs another language or a fresh manager: the assignment drops
  // the old manager, while the folder and the host double stay.
  void Preparar(const std::string& idioma) {
    g = c.Gestor(idioma);
    g->objPresentacion = host;
    ScriptedResponder cajas;
    ASSERT_TRUE(g->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
  }
  // Counts from the declarants as they were made, not from the database, so a stamp written by a
  // test does not change it. Province 0 means any; Cuenta('N', 48) is 1333.
  long Cuenta(char estado, int provincia = 0) const {
    long n = 0;
    for (const auto& d : DeclarantesBase()) n += d.estado == estado && (!provincia || d.provincia == provincia);
    return n;
  }
  // Declared before g, so it is destroyed after the manager that was made from it.
  prueba::Carpeta c{prueba::BaseDeclarantes()};
  std::shared_ptr<prueba::HostDoble> host;
  std::unique_ptr<clsGesPresentacion> g;
};

}  // namespace

TEST(OrdenDeNombres, TheTestsOrderFollowsTheWorkedExamplesOfTheDecision) {
  const char* orden[] = {"ALVAREZ, JON", "ÁLVAREZ, JON", "ALVAREZ, JONA", "MUNOZ", "MUÑOZ", "MURO", "NUÑO",
                         "ÑARRO",         "OCHOA",        "PEREZ",         "PÉREZ", "PERFIL", "PEREZ ZUBIRI"};
  // After the common PEREZ a blank (weight 1) meets a comma (weight 2), so the two surnames come
  // before the single one.
  EXPECT_LT(prueba::CompararNombres("PEREZ ZUBIRI", "PEREZ, ANE"), 0);
  EXPECT_LT(prueba::CompararNombres("PEREZ", "PEREZ ZUBIRI"), 0);
  for (std::size_t i = 0; i + 1 < std::size(orden); ++i) {
    // PEREZ ZUBIRI stands last in the array but sorts before PERFIL, so that pair is left out; the
    // two checks above place it.
    if (std::string(orden[i + 1]) == "PEREZ ZUBIRI") continue;
    EXPECT_LT(prueba::CompararNombres(orden[i], orden[i + 1]), 0) << orden[i] << " / " << orden[i + 1];
  }
}

TEST_F(Seleccion, OpensOnEveryDeclarationInNameOrderWithItsCombosAndCaptions) {
  ScriptedResponder cajas;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    rf::Form& f = *v.Formulario();
    relva::test::Screenshot(f, "seleccion_es");
    EXPECT_EQ(f.Caption(), "Impresión y presentación por Internet - Modelo 180");
    EXPECT_EQ(f.FindAs<rf::CommandButton>("cmdSelAll")->Caption(), "Seleccionar\n&todas");
    EXPECT_EQ(f.FindAs<rf::CommandButton>("cmdSelAll")->ToolTipText(), "Selecciona todas las declaraciones de la lista");
    EXPECT_EQ(Lbl(v, 1)->Caption(), "&IMPRIMIR declaraciones");
    EXPECT_EQ(Lbl(v, 0)->Caption(), "Nombre o razón social, NIF del declarante");
    // Hidden because booHabilitarFormaPago is left unset here; the payment form test turns it on.
    EXPECT_FALSE(Cmd(v, 3)->Visible());
    EXPECT_FALSE(Lbl(v, 3)->Visible());
    EXPECT_TRUE(Cmd(v, 1)->Enabled());
    EXPECT_TRUE(Cmd(v, 2)->Visible() && Cmd(v, 2)->Enabled());
    // Two combos side by side, 100 twips apart, with their titles above.
    ASSERT_NE(Combo(v, 1), nullptr);
    EXPECT_EQ(Combo(v, 0)->Width(), 2400);
    EXPECT_EQ(Combo(v, 1)->Left(), Combo(v, 0)->Left() + 2400 + 100);
    EXPECT_EQ(Combo(v, 1)->Top(), Combo(v, 0)->Top());
    EXPECT_EQ(f.FindAs<rf::Label>("lblCombo", 1)->Caption(), "Provincia");
    EXPECT_EQ(f.FindAs<rf::Label>("lblCombo", 1)->Left(), Combo(v, 1)->Left());
    EXPECT_EQ(Combo(v, 0)->Text(), "(TODOS)");
    // The visible columns, with their headings.
    auto* lista = f.FindAs<rf::ListView>("lstPresentacion");
    std::vector<std::string> titulos;
    for (int k = 1; k <= lista->ColumnHeaders.Count(); ++k) titulos.push_back(lista->ColumnHeaders.Item(k)->text);
    EXPECT_EQ(titulos, (std::vector<std::string>{"NIF", "Nombre o razón social", "Ejercicio", "Provincia", "Perceptores",
                                                 "Importe base", "Retenciones", "Presentada", "Fecha"}));
    ASSERT_EQ(Filas(v), prueba::kDeclarantes);
    EXPECT_EQ(Seleccionadas(v), 0);
    // Names in the order of decision D21, ties by NIF.
    for (int i = 0; i + 1 < Filas(v); ++i) {
      // Comparing neighbours is enough because the order is transitive. Equal names do occur: rows
      // 0 and 3200 of the base share one, and 10000000Z must come before the NIF built from
      // 10118400.
      int cmp = prueba::CompararNombres(Celda(v, i, 1), Celda(v, i + 1, 1));
      ASSERT_TRUE(cmp < 0 || (cmp == 0 && Celda(v, i, 0) < Celda(v, i + 1, 0)))
          << i << ": " << Celda(v, i, 1) << " / " << Celda(v, i + 1, 1);
    }
    // A row as its declarant was made: the amounts in screen form, 15 % withheld.
    std::map<std::string, const prueba::DeclaranteBase*> porNif;
    for (const auto& d : DeclarantesBase()) porNif[d.nif] = &d;
    for (int i : {0, 1234, 4999}) {
      const prueba::DeclaranteBase& d = *porNif.at(Celda(v, i, 0));
      EXPECT_EQ(Celda(v, i, 1), d.nombre);
      EXPECT_EQ(Celda(v, i, 2), "2005");
      EXPECT_EQ(Celda(v, i, 4), "1");
      long entero = std::stol(d.baseret);
      char esperado[32];
      std::snprintf(esperado, sizeof esperado, "%ld,25", entero);
      std::string base = esperado;
      // The point goes six characters from the end, before three digits and the decimals: 1234,25
      // becomes 1.234,25. One point is enough, since the bases end at 15097.25.
      if (entero >= 1000) base.insert(base.size() - 6, ".");
      EXPECT_EQ(Celda(v, i, 5), base) << d.baseret;
      EXPECT_EQ(Celda(v, i, 7), d.estado == 'P' ? "PAPEL" : d.estado == 'I' ? "INTERNET" : "SIN PRESENTAR");
      EXPECT_EQ(Celda(v, i, 8), d.estado == 'N' ? "" : "15/02/2006");
    }
  }));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_TRUE(host->llamadas.empty());
}

TEST_F(Seleccion, EachFilterNarrowsTheListAndTheAllEntryLiftsIt) {
  ScriptedResponder cajas;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    for (const auto& [texto, estado] : std::vector<std::pair<std::string, char>>{
             {"PAPEL", 'P'}, {"INTERNET", 'I'}, {"SIN PRESENTAR", 'N'}}) {
      Elegir(*Combo(v, 0), texto);
      ASSERT_EQ(Filas(v), Cuenta(estado)) << texto;
      for (int i = 0; i < Filas(v); ++i) ASSERT_EQ(Celda(v, i, 7), texto);
    }
    // Both filters at once, the province's a number.
    Elegir(*Combo(v, 1), "BIZKAIA");
    // The loop left the first combo on SIN PRESENTAR, so both conditions hold at once. Checking
    // for more than 0 first keeps the next line from passing on an empty list.
    ASSERT_GT(Cuenta('N', 48), 0);
    EXPECT_EQ(Filas(v), Cuenta('N', 48));
    for (int i = 0; i < Filas(v); ++i) ASSERT_EQ(Celda(v, i, 3), "BIZKAIA");
    // The text field is compared in quotes and the numeric one without, in the order of the two
    // combos.
    EXPECT_NE(g->strSQL_SELECT().find(" WHERE ESTADO='N' AND PROVINCIA_COD=48 ORDER BY "), std::string::npos)
        << g->strSQL_SELECT();
    // A filter change reloads the list and leaves no row selected.
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Elegir(*Combo(v, 0), "(TODOS)");
    EXPECT_EQ(Seleccionadas(v), 0);
    EXPECT_EQ(Filas(v), Cuenta('N', 48) + Cuenta('P', 48) + Cuenta('I', 48));
    Elegir(*Combo(v, 1), "(TODOS)");
    EXPECT_EQ(Filas(v), prueba::kDeclarantes);
    // With no declaration listed, the run buttons and their labels are disabled.
    Elegir(*Combo(v, 1), "ARABA/ALAVA");
    Elegir(*Combo(v, 0), "PAPEL");
    // Already empty, as printed declarations exist only in province 20.
    EXPECT_EQ(Filas(v), Cuenta('P', 1));
    // Sets the filter's value behind the combo to 99, which no declarant has. ARABA/ALAVA with
    // INTERNET would list 334 rows, so an empty list shows that the value was read from the field.
    g->colCampos.Item("PROVINCIA_COD")->get()->strValorSeleccion = "99";
    Elegir(*Combo(v, 0), "INTERNET");
    EXPECT_EQ(Filas(v), 0);
    EXPECT_FALSE(Cmd(v, 1)->Enabled());
    EXPECT_FALSE(Lbl(v, 2)->Enabled());
    Cmd(v, 1)->Press();  // nothing happens
    // Puts the province back to all through its combo. INTERNET stays chosen in the other, and
    // that is the value read back after Cerrar.
    Elegir(*Combo(v, 1), "(TODOS)");
  }));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_TRUE(host->llamadas.empty());
  // The filters stay with the user's settings when the manager closes; the widths when the
  // window did.
  EXPECT_EQ(relva::sys::GetProfileString(c.Ini(), "Columna1", "Ancho"), "1440");
  g->Cerrar();
  EXPECT_EQ(relva::sys::GetProfileString(c.Ini(), "PRESENTACION - Campo 12", "Nombre"), "ESTADO");
  // The stored value is the field's code, I, and not the text INTERNET shown in the combo.
  EXPECT_EQ(relva::sys::GetProfileString(c.Ini(), "PRESENTACION - Campo 12", "Valor Seleccion"), "I");
}

TEST_F(Seleccion, TheSortDialogSortsByTheAmountAsANumber) {
  ScriptedResponder cajas;
  // An independent reading of the same database: the recipients' bases in ascending order.
  std::vector<std::string> esperado =
      Lineas(Salida("sqlite3 '" + c.Escritura() + "' 'SELECT NIFDECL_PERC FROM PERCEPTOR ORDER BY BASERET'"));
  ASSERT_EQ(static_cast<long>(esperado.size()), prueba::kDeclarantes);
  rf::ScriptedDialogs guion;
  // Queued now and run when button 0 of the window opens the dialog. It takes out the default
  // fields before adding the amount, so that the amount is the only sort key.
  guion.pushModal([&](rf::Form& orden) {
    relva::test::Screenshot(orden, "orden_es");
    orden.FindAs<rf::CommandButton>("cmd", 3)->Press();  // "<<"
    auto* disponibles = orden.FindAs<rf::ListBox>("lst", 0);
    for (int i = 0; i < disponibles->ListCount(); ++i)
      if (disponibles->List(i) == "Base de las retenciones") disponibles->setListIndex(i);
    orden.FindAs<rf::CommandButton>("cmd", 0)->Press();  // ">"
    orden.FindAs<rf::CommandButton>("cmdSalir")->Press();
  });
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    Cmd(v, 0)->Press();
    EXPECT_EQ(Lbl(v, 0)->Caption(), "Base de las retenciones");
    ASSERT_EQ(Filas(v), prueba::kDeclarantes);
    // Each base differs, so there are no ties and each row can be compared exactly. Sorted as
    // text, 10000.25 would come before 103.25.
    for (int i = 0; i < Filas(v); ++i) ASSERT_EQ(Celda(v, i, 0), esperado[i]) << i;
    // A header click does not reorder the rows.
    Arbol(v)->header()->sectionClicked(1);
    EXPECT_EQ(Celda(v, 0, 0), esperado[0]);
    // Closing the sort dialog without a change reloads nothing.
    guion.pushModal([](rf::Form& orden) { orden.FindAs<rf::CommandButton>("cmdSalir")->Press(); });
    // The selection serves as a marker: a reload would clear it, so the count of 1 below shows
    // that the rows were left alone.
    Arbol(v)->topLevelItem(3)->setSelected(true);
    Cmd(v, 0)->Press();
    EXPECT_EQ(Seleccionadas(v), 1);
  }));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  g->Cerrar();
  // IMPORTEBASE is the field's name, which is stored in place of its caption.
  EXPECT_EQ(relva::sys::GetProfileString(c.Ini(), "Gestion de Presentaciones - PRESENTACION", "Campo Ordenacion 1"),
            "IMPORTEBASE");
}

TEST_F(Seleccion, SelectAllHandsEveryRowInListOrderToTheHostWithTheOptionsItChose) {
  ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  std::map<std::string, std::string> opciones;
  // Runs inside the host double's part of the run, while the window's click is still being
  // handled, so it sees the window in its busy state.
  host->durante = [&](clsGesPresentacion& m, ColeccionDeclaraciones& filas) {
    // While the run is under way every control is disabled and the window refuses to close.
    EXPECT_FALSE(Cmd(*m.frmSeleccion(), 1)->Enabled());
    EXPECT_FALSE(Combo(*m.frmSeleccion(), 0)->Enabled());
    EXPECT_FALSE(m.frmSeleccion()->Unload());
    EXPECT_TRUE(m.frmSeleccion()->booActivo);
    // The rows are the manager's own, not copies.
    EXPECT_EQ(filas.Item(1)->get(), m.colDeclaraciones.Item(1)->get());
    // The print options, as the host asks for them.
    F_IMPRESORA& imp = m.frmImpresora();
    // Language and mode are put in place before the form is shown below; for an Internet run, as
    // in the Basque test, booImpresion is false.
    imp.strIdioma = m.strIdioma;
    imp.booImpresion = true;
    imp.strValorParametro("FIN", "");
    guion.pushModal([](rf::Form& f) {
      relva::test::Screenshot(f, "impresora_es");
      // The form puts typed text in order: bilbao is read back as BILBAO, and 1-3-2006, day first,
      // as 01/03/2006.
      f.FindAs<rf::TextBox>("Txt", 0)->setText("bilbao");
      f.FindAs<rf::TextBox>("Txt", 3)->setText("1-3-2006");
      f.FindAs<rf::TextBox>("Txt", 2)->setText("2");
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    m.MostrarFormularioImpresion();
    EXPECT_TRUE(imp.booAceptarPulsado);
    for (const char* k : {"LOC", "FEC", "IMP", "INT", "ADM"}) opciones[k] = imp.strValorParametro(k);
  };
  std::vector<std::string> mostradas;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    v.Formulario()->FindAs<rf::CommandButton>("cmdSelAll")->Press();
    EXPECT_EQ(Seleccionadas(v), prueba::kDeclarantes);
    // Taken before the run, so that the host's rows are compared with what the list showed.
    for (int i = 0; i < Filas(v); ++i) mostradas.push_back(Celda(v, i, 0));
    Cmd(v, 1)->Press();
    // After the run the controls are as before it.
    EXPECT_TRUE(Cmd(v, 1)->Enabled());
    EXPECT_TRUE(Combo(v, 0)->Enabled());
    EXPECT_FALSE(v.booProcesando());
  }));
  // One press gives two calls, the check and then the run itself, both with the same rows.
  ASSERT_EQ(host->llamadas.size(), 2u);
  for (const auto& l : host->llamadas) {
    EXPECT_EQ(l.tipo, "P");
    EXPECT_EQ(l.filas, prueba::kDeclarantes);
    EXPECT_EQ(l.nifs, mostradas);
  }
  EXPECT_EQ(host->llamadas[0].miembro, "booValidarSeleccion");
  EXPECT_EQ(host->llamadas[1].miembro, "booRealizarPresentacion");
  EXPECT_EQ(opciones["LOC"], "BILBAO");
  EXPECT_EQ(opciones["FEC"], "01/03/2006");
  EXPECT_EQ(opciones["INT"], "1");
  EXPECT_EQ(opciones["ADM"], "2");
  // Not set in the dialog script, so it is the name the printer object gives; INT, also left
  // alone, stays at 1.
  EXPECT_EQ(opciones["IMP"], relva::print::Printer().DeviceName());
  // A paper run offers no online filing prompt.
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_IMPRESORA"}));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Seleccion, SomeRowsGoInListOrderAndARefusalShowsTheHostsFirstMessage) {
  ScriptedResponder cajas;
  std::vector<std::string> elegidas;
  // With validar off the host refuses at the first step, so booRealizarPresentacion must not be
  // called.
  host->validar = false;
  host->mensajeRechazo = "No se pueden presentar por Internet más de 100 declaraciones";
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    // The rows are selected in another order than they are listed: the host must get 7, 2500 and
    // 4000, in list order and not in order of selection.
    for (int i : {4000, 7, 2500}) Arbol(v)->topLevelItem(i)->setSelected(true);
    for (int i : {7, 2500, 4000}) elegidas.push_back(Celda(v, i, 0));
    Cmd(v, 2)->Press();
  }));
  ASSERT_EQ(host->llamadas.size(), 1u);
  EXPECT_EQ(host->llamadas[0].tipo, "I");
  EXPECT_EQ(host->llamadas[0].nifs, elegidas);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, host->mensajeRechazo);
  EXPECT_EQ(cajas.calls()[0].title, "Impresión y presentación por Internet - Modelo 180");
}

TEST_F(Seleccion, NothingSelectedStillAsksTheHostWhichRefusesIt) {
  ScriptedResponder cajas;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) { Cmd(v, 1)->Press(); }));
  // The window does not stop an empty selection itself; it passes 0 rows, and the box shows the
  // host's own message.
  ASSERT_EQ(host->llamadas.size(), 1u);
  EXPECT_EQ(host->llamadas[0].filas, 0);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, host->mensajeRechazo);
}

TEST_F(Seleccion, AKeyboardUserPressesEveryButtonByItsAccessKey) {
  // The picture buttons take the access keys of the labels that caption them.
  ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  guion.pushModal([](rf::Form& f) { f.FindAs<rf::CommandButton>("cmdSalir")->Press(); });
  // A refusal ends each run after its first call, so the two run keys leave one entry each in
  // llamadas.
  host->validar = false;
  bool cerrada = false;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    // The keys go to the window, active again after each box or dialog: a run leaves the focus
    // on no control.
    for (int tecla : {Qt::Key_I, Qt::Key_F, Qt::Key_O, Qt::Key_S}) {
      relva::test::Activate(*v.Formulario());
      relva::test::Stroke(v.Formulario()->Widget(), tecla, Qt::AltModifier);
    }
    // Read inside the callback, where v is still valid after the window has closed.
    cerrada = !v.booActivo;
  }));
  std::vector<std::string> tipos;
  for (const auto& l : host->llamadas) tipos.push_back(l.miembro + " " + l.tipo);
  EXPECT_EQ(tipos, (std::vector<std::string>{"booValidarSeleccion P", "booValidarSeleccion I"}));
  EXPECT_EQ(cajas.calls().size(), 2u) << prueba::Cajas(cajas);  // the host refused both
  EXPECT_EQ(guion.modals(), std::vector<std::string>{"F_ORDEN"});
  EXPECT_TRUE(cerrada) << "Alt+S closes the window";
}

TEST_F(Seleccion, AGoodInternetRunOffersTheOnlineFilingPromptAndAStampReloadsTheList) {
  ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  std::string nombre;
  // Makes the host double ask for a reload once its part is done.
  host->recargar = true;
  host->durante = [&](clsGesPresentacion& m, ColeccionDeclaraciones& filas) {
    // The file name comes from a manager of the host's own; the stamp is written as the host does.
    clsGesPresentacion propio;
    nombre = propio.strNombreFicheroInternet(2005, "A", 0, static_cast<std::int32_t>(filas.Count()),
                                              *filas.Item(1)->get()->Item("NIF"), "180", c.P("INTERNET"));
    // Moves the row out of SIN PRESENTAR in the database; the open list still shows it until the
    // reload.
    c.Sql({"UPDATE DECLARANTE SET DESTINO = 'I', FECHA = '20/02/2006', HORA = '12:00:00' WHERE NIF = '" +
           *filas.Item(1)->get()->Item("NIF") + "'"});
    (void)m;
  };
  std::string nif;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    Elegir(*Combo(v, 0), "SIN PRESENTAR");
    const long antes = Filas(v);
    nif = Celda(v, 0, 0);
    Arbol(v)->topLevelItem(0)->setSelected(true);
    guion.pushModal([](rf::Form& k) {
      relva::test::Screenshot(k, "kolmenet_es");
      k.FindAs<rf::CommandButton>("cmd", 1)->Press();
    });
    Cmd(v, 2)->Press();
    // Reloaded: the stamped declaration has left the filtered list, and no row is selected.
    EXPECT_EQ(Filas(v), antes - 1);
    EXPECT_NE(Celda(v, 0, 0), nif);
    EXPECT_EQ(Seleccionadas(v), 0);
    EXPECT_EQ(Combo(v, 0)->Text(), "SIN PRESENTAR");
    // The all entry and the three states: the reload must not add the entries a second time.
    EXPECT_EQ(Combo(v, 0)->ListCount(), 4);
  }));
  // The name takes the NIF without its letter: 10000000Z gives 2005A00i10000000.180.
  EXPECT_EQ(nombre, c.P("INTERNET/2005A00i" + nif.substr(0, 8) + ".180"));
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_KOLMENET"}));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // A run that fails offers no prompt, but a stamp it made still reloads the list.
  host->realizar = false;
  host->llamadas.clear();
  Preparar("C");
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    Elegir(*Combo(v, 0), "SIN PRESENTAR");
    // Counted in the window and not with Cuenta, as the first run has already taken one row out of
    // this filter.
    const long antes = Filas(v);
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Cmd(v, 2)->Press();
    EXPECT_EQ(Filas(v), antes - 1);
  }));
  EXPECT_EQ(guion.modals().size(), 1u);
}

TEST_F(Seleccion, WithoutAHostNothingIsCalledAndTheWindowSaysSo) {
  ScriptedResponder cajas;
  // Taken away after SetUp, so the configuration is already loaded and the window opens as usual;
  // the missing host is noticed when a run starts.
  g->objPresentacion.reset();
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    v.Formulario()->FindAs<rf::CommandButton>("cmdSelAll")->Press();
    Cmd(v, 2)->Press();
    EXPECT_TRUE(Cmd(v, 2)->Enabled());
  }));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se ha establecido el objeto presentacion");
  EXPECT_EQ(cajas.calls()[0].title, "Impresión y presentación por Internet - Modelo 180");
}

TEST_F(Seleccion, AHostThatClosesTheManagerInsideARunClosesTheWindowAfterIt) {
  ScriptedResponder cajas;
  host->durante = [&](clsGesPresentacion& m, ColeccionDeclaraciones&) {
    // No presenter: the host closes the window and the manager.
    EXPECT_FALSE(m.frmSeleccion()->Unload());
    // Called while the window's click is still being handled: the window has just refused Unload,
    // so its closing has to wait until the run returns.
    m.Cerrar();
  };
  host->realizar = false;
  // Asks for a reload as well, which must cause no box now that the manager is closed.
  host->recargar = true;
  bool cerrada = false;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Cmd(v, 1)->Press();
    cerrada = !v.booActivo;
  }));
  EXPECT_TRUE(cerrada);
  EXPECT_TRUE(g->booCerrado());
  // Once closed, the manager gives no window, and it has saved its settings, among them the number
  // of fields.
  EXPECT_EQ(g->frmSeleccion(), nullptr);
  EXPECT_EQ(relva::sys::GetProfileString(c.Ini(), "Gestion de Presentaciones - PRESENTACION", "Numero Campos"), "13");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Seleccion, AHostThatThrowsIsReportedAndTheWindowIsRestored) {
  ScriptedResponder cajas;
  // The exception crosses the run and must be caught by the click handler, which shows its text
  // under the title cmd Click.
  host->durante = [](clsGesPresentacion&, ColeccionDeclaraciones&) { throw std::runtime_error("fallo del anfitrión"); };
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Cmd(v, 2)->Press();
    // An exception skips the normal end of the run, so the controls and the busy flag need
    // restoring on that path as well.
    EXPECT_TRUE(Cmd(v, 2)->Enabled());
    EXPECT_FALSE(v.booProcesando());
  }));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "cmd Click");
  EXPECT_EQ(cajas.calls()[0].prompt, "fallo del anfitrión");
}

TEST_F(Seleccion, ThePaymentFormButtonWhenEnabledNeedsOneRowAndAHostThatHasTheMember) {
  ScriptedResponder cajas;
  g->booHabilitarFormaPago = true;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    EXPECT_TRUE(Cmd(v, 3)->Visible());
    EXPECT_TRUE(Lbl(v, 3)->Visible());
    EXPECT_EQ(Lbl(v, 3)->Caption(), "&Modificar forma de pago");
    Cmd(v, 3)->Press();  // nothing selected: nothing happens
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Arbol(v)->topLevelItem(1)->setSelected(true);
    Cmd(v, 3)->Press();
    Arbol(v)->topLevelItem(1)->setSelected(false);
    Cmd(v, 3)->Press();
  }));
  // Three presses give two boxes: none for no row, a warning for two rows, and for one row the
  // error of a host double without that member.
  ASSERT_EQ(cajas.calls().size(), 2u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, "Seleccione una sola declaración para cambiar su forma de pago.");
  EXPECT_EQ(cajas.calls()[0].title, "Cambiar Forma de Pago");
  EXPECT_EQ(cajas.calls()[1].title, "cmd Click");
  EXPECT_EQ(cajas.calls()[1].prompt, "El objeto no admite esta propiedad o método");
}

TEST_F(Seleccion, TheListIsPrintedWholeAsAFixedPitchListing) {
  ScriptedResponder cajas;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    Arbol(v)->topLevelItem(2)->setSelected(true);  // selected or not, every row is printed
    v.Formulario()->FindAs<rf::CommandButton>("cmdImprimirLista")->Press();
  }));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  std::string pdf = relva::print::LastPdfPath();
  ASSERT_FALSE(pdf.empty());
  // The parent folder is this test's own, so a path left by an earlier print would not pass.
  ASSERT_EQ(fs::path(pdf).parent_path(), fs::path(c.Pdfs()));
  std::vector<std::string> l = Lineas(Salida("pdftotext -fixed 4.8 '" + pdf + "' -"));
  // Trailing blanks and form feeds are the reader's own.
  for (std::string& s : l) {
    // A form feed ends each page and so lands in front of the next page's first line, where it
    // would break the margin check.
    s.erase(std::remove(s.begin(), s.end(), '\f'), s.end());
    while (!s.empty() && s.back() == ' ') s.pop_back();
  }
  l.erase(std::remove(l.begin(), l.end(), std::string()), l.end());
  // At a fixed pitch of Courier New 8 (4.8 points a character) the page's margin reads as blanks
  // in front of every line: as many as stand before the first rule, which the listing begins with.
  ASSERT_FALSE(l.empty());
  const std::size_t margen = l[0].find('-');
  ASSERT_NE(margen, std::string::npos);
  for (std::string& s : l) {
    // A line that starts to the left of the first rule fails here instead of losing text in the
    // erase.
    ASSERT_EQ(s.substr(0, margen), std::string(margen, ' ')) << s;
    s.erase(0, margen);
  }
  // The header and a row, laid out by the rules of the listing: five blanks, then for each visible
  // column a blank and its value trimmed, cut to the column's width and padded by its alignment.
  struct Columna {
    std::size_t ancho;
    // 'D' puts the padding in front, 'C' half of it, and 'I' all of it behind.
    char alineacion;
  };
  // One entry per visible column, left to right; linea reads these widths, and the sum in regla
  // repeats them by hand.
  const Columna columnas[] = {{9, 'I'}, {36, 'I'}, {9, 'D'}, {14, 'I'}, {11, 'D'},
                              {16, 'D'}, {16, 'D'}, {13, 'I'}, {10, 'C'}};
  auto linea = [&](const std::vector<std::string>& valores) {
    std::string r = "     ";
    for (std::size_t k = 0; k < valores.size(); ++k) {
      const std::string& v = valores[k];
      std::size_t largo = 0;
      // Counts letters, not bytes, by leaving out UTF-8 continuation bytes: razón has 6 bytes and
      // 5 letters.
      for (unsigned char ch : v) largo += (ch & 0xC0) != 0x80;
      // Unsigned, so a value must not be longer than its column; SIN PRESENTAR, with 13 letters in
      // 13, just fits.
      std::size_t falta = columnas[k].ancho - largo, antes = 0;
      if (columnas[k].alineacion == 'D') antes = falta;
      // The odd blank goes behind: Fecha in 10 leaves 5, so 2 go before and 3 after.
      if (columnas[k].alineacion == 'C') antes = falta / 2;
      r += " " + std::string(antes, ' ') + v + std::string(falta - antes, ' ');
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  };
  auto pantalla = [](long centimos) {
    std::string e = std::to_string(centimos / 100);
    // Points are put in from the right so that the positions still to come stay valid: 1509725
    // cents give 15097, then 15.097, and ,25 is added.
    for (int i = static_cast<int>(e.size()) - 3; i > 0; i -= 3) e.insert(static_cast<std::size_t>(i), ".");
    char d[8];
    std::snprintf(d, sizeof d, ",%02ld", centimos % 100);
    return e + d;
  };
  const std::string cabecera = linea({"NIF", "Nombre o razón social", "Ejercicio", "Provincia", "Perceptores",
                                      "Importe base", "Retenciones", "Presentada", "Fecha"});
  // Five blanks, one blank for each of the 9 columns, their widths (134 in all) and five more: 153
  // dashes.
  const std::string regla(5 + 9 + 9 + 36 + 9 + 14 + 11 + 16 + 16 + 13 + 10 + 5, '-');
  ASSERT_GE(l.size(), 9u);
  EXPECT_EQ(l[0], regla);
  EXPECT_EQ(l[1], "     RELACIÓN DE DECLARACIONES - MODELO 180");
  EXPECT_EQ(l[2], regla);
  EXPECT_EQ(l[3], cabecera);
  EXPECT_EQ(l[4], regla);
  EXPECT_EQ(l[l.size() - 3], regla);
  EXPECT_EQ(l[l.size() - 2], "     Número de declaraciones: 5000");
  EXPECT_EQ(l.back(), regla);
  // One line per declaration, the header once only.
  EXPECT_EQ(static_cast<long>(l.size()), 5 + prueba::kDeclarantes + 3);
  EXPECT_EQ(std::count(l.begin(), l.end(), cabecera), 1);
  // Rows as their declarants were made: 15 % withheld, rounded half away from zero.
  const char* provincias[] = {"", "ARABA/ALAVA", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                              "GIPUZKOA"};
  int vistas = 0;
  for (const auto& d : DeclarantesBase()) {
    // Three declarants match: rows 0 and 3200 for the first name, which repeats, and row 3071 for
    // the second, which brings Ñ and accents into the padding.
    if (d.nombre != "ARANA ARANA, JON" && d.nombre != "ÑARRO PÉREZ, ÓSCAR") continue;
    long base = std::stol(d.baseret) * 100 + 25;
    // Adding 50 before the division rounds to the nearest cent: 10025 cents at 15 % are 1503.75,
    // printed as 15,04.
    long retencion = (base * 15 + 50) / 100;
    std::string fila = linea({d.nif, d.nombre, "2005", d.provincia == 48 ? "BIZKAIA" : provincias[d.provincia], "1",
                              pantalla(base), pantalla(retencion),
                              d.estado == 'P' ? "PAPEL" : d.estado == 'I' ? "INTERNET" : "SIN PRESENTAR",
                              d.estado == 'N' ? "" : "15/02/2006"});
    auto impresa = std::find_if(l.begin(), l.end(), [&](const std::string& x) { return x.find(d.nif) != std::string::npos; });
    ASSERT_NE(impresa, l.end()) << d.nif;
    EXPECT_EQ(*impresa, fila);
    ++vistas;
  }
  // Fails if a change to the name lists stops those names from being made, which would leave the
  // loop with nothing to check.
  EXPECT_GT(vistas, 2);
  // The pages are landscape.
  std::string info = Salida("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:"), std::string::npos);
  EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
}

TEST_F(Seleccion, APrintFailureIsReportedAndLeavesNoFileThatLooksComplete) {
  ScriptedResponder cajas;
  // The PDF folder cannot be made: a file stands where its parent folder should be.
  std::ofstream(c.P("no_es_carpeta")) << "x";
  // The variable belongs to the whole process, so it is set back below for the tests that follow.
  setenv("RELVA_PRINT_DIR", c.P("no_es_carpeta/pdf").c_str(), 1);
  std::string antes = relva::print::LastPdfPath();
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    v.Formulario()->FindAs<rf::CommandButton>("cmdImprimirLista")->Press();
  }));
  setenv("RELVA_PRINT_DIR", c.Pdfs().c_str(), 1);
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Imprimir Lista");
  // The last path is still the earlier one, so a failed print does not pass for a finished one.
  EXPECT_EQ(relva::print::LastPdfPath(), antes);
  EXPECT_TRUE(fs::is_empty(c.Pdfs()));
  EXPECT_FALSE(relva::print::Printer().Printing());
}

TEST_F(Seleccion, ABasqueWindowWithItsDialogs) {
  ScriptedResponder cajas;
  // Replaces the Spanish manager made by SetUp; both use the same host double.
  Preparar("E");
  rf::ScriptedDialogs guion;
  host->durante = [&](clsGesPresentacion& m, ColeccionDeclaraciones&) {
    F_IMPRESORA& imp = m.frmImpresora();
    imp.strIdioma = m.strIdioma;
    // The callback serves the paper run and the Internet run alike; the host double has already
    // noted the call, so its last entry tells which one this is.
    imp.booImpresion = host->llamadas.back().tipo == "P";
    imp.strValorParametro("FIN", c.P("INTERNET/2005A00i10000000.180"));
    guion.pushModal([&](rf::Form& f) {
      relva::test::Screenshot(f, imp.booImpresion ? "impresora_eu" : "impresora_internet_eu");
      EXPECT_EQ(f.Caption(), imp.booImpresion ? "Inprimatzeko aukerak" : "Eskuratu Interneten bidez aurkezteko Fitxategia");
      f.FindAs<rf::TextBox>("Txt", 0)->setText("GASTEIZ");
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    // After a good Internet run, the online filing prompt.
    if (!imp.booImpresion)
      guion.pushModal([](rf::Form& k) {
        relva::test::Screenshot(k, "kolmenet_eu");
        EXPECT_EQ(k.FindAs<rf::Label>("lblPregunta")->Caption(),
                  "Kolmeneteko orrira sartu nahi duzu aitorpena bidaltzeko?");
        EXPECT_EQ(k.FindAs<rf::CommandButton>("cmd", 1)->Caption(), "&Ez");
        k.FindAs<rf::CommandButton>("cmd", 1)->Press();
      });
    // Opens the options form, which takes the first queued script; the prompt's script waits until
    // the run has ended well.
    m.MostrarFormularioImpresion();
  };
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    relva::test::Screenshot(*v.Formulario(), "seleccion_eu");
    EXPECT_EQ(v.Formulario()->Caption(), "Inprimaketa eta Internet bidezko aurkezpena - 180 eredua");
    EXPECT_EQ(Lbl(v, 2)->Caption(), "INTERNET bidez aurkezteko &fitxategia lortu");
    EXPECT_EQ(Combo(v, 0)->Text(), "(GUZTIAK)");
    Elegir(*Combo(v, 0), "AURKEZTU GABE");
    EXPECT_EQ(Filas(v), Cuenta('N'));
    EXPECT_EQ(Celda(v, 0, 7), "AURKEZTU GABE");
    guion.pushModal([](rf::Form& f) {
      relva::test::Screenshot(f, "orden_eu");
      EXPECT_EQ(f.FindAs<rf::Label>("lbl", 0)->Caption(), "Eremu erabilgarriak");
      f.FindAs<rf::CommandButton>("cmdSalir")->Press();
    });
    Cmd(v, 0)->Press();
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Cmd(v, 1)->Press();
    Cmd(v, 2)->Press();
  }));
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_ORDEN", "F_IMPRESORA", "F_IMPRESORA", "F_KOLMENET"}));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Seleccion, TheControlsFollowTheWindowWhenItIsResized) {
  ScriptedResponder cajas;
  ASSERT_TRUE(prueba::ConVentana(*g, [&](F_SELECCION& v) {
    rf::Form& f = *v.Formulario();
    auto* lista = f.FindAs<rf::ListView>("lstPresentacion");
    auto* todas = f.FindAs<rf::CommandButton>("cmdSelAll");
    // Measured before the move, so that the checks test shifts and not absolute places.
    const long ancho = lista->Width(), alto = lista->Height(), izquierdaTodas = todas->Left(),
               arribaImprimir = Cmd(v, 1)->Top(), izquierdaSalir = Cmd(v, 4)->Left(), arribaSalir = Cmd(v, 4)->Top(),
               izquierdaImprimir = Cmd(v, 1)->Left();
    f.Move(f.Left(), f.Top(), f.Width() + 1500, f.Height() + 900);
    // Lets pending events run before measuring, so that the controls have taken up the new size.
    relva::test::ProcessEvents();
    EXPECT_EQ(lista->Width(), ancho + 1500);
    EXPECT_EQ(lista->Height(), alto + 900);
    EXPECT_EQ(todas->Left(), izquierdaTodas + 1500);
    EXPECT_EQ(Cmd(v, 1)->Top(), arribaImprimir + 900);
    EXPECT_EQ(Cmd(v, 1)->Left(), izquierdaImprimir);  // the run buttons stay at the left
    EXPECT_EQ(Cmd(v, 4)->Left(), izquierdaSalir + 1500);  // exit follows both edges
    EXPECT_EQ(Cmd(v, 4)->Top(), arribaSalir + 900);
  }));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

namespace {

// What the main window's print/Internet menu starts (relva::IPresentacion): the manager with a
// host, set and run through the members the main window uses.
class Componente : public relva::IPresentacion {
 public:
  explicit Componente(std::shared_ptr<IPresentacionHost> host) : host_(std::move(host)) {}
  // Copies the interface's fields into the manager at this moment, so the main window must set
  // them before the call; a later change to strIdioma, for instance, would not reach g.
  bool booCargarConfiguracion(const std::string& p_strBDL) override {
    g.strIdioma = strIdioma;
    g.strModelo = strModelo;
    g.strBD = strBD;
    g.strCaption = strCaption;
    g.strConsulta = strConsulta;
    g.strFicConfiguracion = strFicConfiguracion;
    g.booExclusivo = booExclusivo;
    g.objPresentacion = host_;
    return g.booCargarConfiguracion(p_strBDL);
  }
  bool booMostrarPantallaSeleccion() override { return g.booMostrarPantallaSeleccion(); }
  void Cerrar() override { g.Cerrar(); }
  // Public because the test hands the manager itself, not the interface, to ConVentana.
  clsGesPresentacion g;

 private:
  std::shared_ptr<IPresentacionHost> host_;
};

}  // namespace

TEST_F(Seleccion, TheManagerServesTheMainWindowsPresentationSeam) {
  ScriptedResponder cajas;
  std::unique_ptr<relva::IPresentacion> componente = std::make_unique<Componente>(host);
  // As the main window sets it.
  componente->strIdioma = "E";
  componente->strModelo = "180";
  componente->strBD = c.Escritura();
  componente->strCaption = "Inprimaketa eta Internet bidezko aurkezpena - 180 eredua";
  componente->strConsulta = "LST04";
  componente->strFicConfiguracion = c.Ini();
  componente->booExclusivo = false;
  ASSERT_TRUE(componente->booCargarConfiguracion(c.Definiciones())) << Cajas(cajas);
  // The cast holds because the object was made as a Componente at the start of the test.
  clsGesPresentacion& m = static_cast<Componente&>(*componente).g;
  ASSERT_TRUE(prueba::ConVentana(m, [&](F_SELECCION& v) {
    EXPECT_EQ(Filas(v), prueba::kDeclarantes);
    EXPECT_EQ(Combo(v, 0)->Text(), "(GUZTIAK)");
    Arbol(v)->topLevelItem(0)->setSelected(true);
    Cmd(v, 1)->Press();
  }));
  componente->Cerrar();
  ASSERT_EQ(host->llamadas.size(), 2u);
  // The second call is the run itself, with the one selected row.
  EXPECT_EQ(host->llamadas[1].filas, 1);
  EXPECT_EQ(relva::sys::GetProfileString(c.Ini(), "Gestion de Presentaciones - PRESENTACION", "Numero Campos"), "13");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}
