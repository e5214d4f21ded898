// The backup contents report: its window, its list with sorting and printing, and the
// pictures of the three windows of the library for docs/.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>
#include <regex>

#include "informe.h"
#include "relva/forms/app.h"
#include "kelt_backup/cls_llamar_informe.h"
#include "lista_ordenada.h"
#include "relva/print/printer.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"
#include "soporte_copia.h"
#include "window_support.h"

namespace {

using namespace prueba_copia;
using namespace kelt_backup;
using relva::forms::ScriptedResponder;
namespace rf = relva::forms;

const std::string kBDL = std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB";

// A backup's database with declarants whose names and amounts test the order: capitals and
// small letters, accents, an eñe, negative and thousands amounts.
std::string BDInforme(const std::string& carpeta) {
  // The second declarant has two recipients, which makes the grouping visible: 999.99 + 1 =
  // 1000.99 and 150 + 0.15 = 150.15. PRESENTADOR points at a person who is not a declarant, so the
  // presenter does not add to the count of four.
  std::string bd = NuevaBD(carpeta);
  relva::db::Database d;
  EXPECT_TRUE(d.open(bd, false, false));
  const char* sql[] = {
      "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('P0000000A', 'ASESORÍA PRESENTA'), ('11111111H', 'muñoz sl'), "
      "('22222222J', 'MUNOZ SA'), ('33333333P', 'Ábaco SA'), ('44444444A', 'zeta'), ('R1', 'R'), ('R2', 'S')",
      "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', 'P0000000A')",
      "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005), ('22222222J', 2005), ('33333333P', 2005), "
      "('44444444A', 2005)",
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, BASERET, RETINGR) VALUES "
      "('11111111H', 'R1', 1, 1234.5, 185.18), ('22222222J', 'R1', 2, 999.99, 150), ('22222222J', 'R2', 3, 1, 0.15), "
      "('33333333P', 'R1', 4, -100.5, -15.08), ('44444444A', 'R2', 5, 0, 0)",
  };
  for (const char* s : sql) EXPECT_TRUE(d.execute(s)) << d.lastError().description;
  return bd;
}

// Opens the report on construction and closes it on destruction. Closing matters beyond tidiness,
// since the column widths are written to the INI when the window unloads.
struct Informe {
  std::unique_ptr<F_INFORME_CS> v = std::make_unique<F_INFORME_CS>();
  // Leaving out a name in consultas is how the tests get a backup without that query.
  Informe(const std::string& bde, const std::string& idioma, const std::string& ini,
          std::vector<std::string> consultas = {"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"}) {
    v->strBDE = bde;
    v->strBDL = kBDL;
    v->strConfiguracion = ini;
    v->strRutaCs = bde;
    v->strIdioma(idioma);
    for (const auto& c : consultas) v->colConsultas.Add(c, c);
    // Modeless, so that the constructor returns with the window open and the test can inspect it.
    // The properties must be set before this, as loading the window reads them.
    v->Show(rf::vbModeless);
  }
  ~Informe() {
    // A test may have unloaded the window itself to look at the INI; the check avoids a second
    // unload.
    if (v->Loaded()) v->Unload();
  }
  // The list as shown: each row's cells joined by "|".
  std::vector<std::string> Filas() const {
    // The first column is the row's Text and the others its SubItems, counted from 1: five columns
    // give Text and SubItems 1 to 4.
    std::vector<std::string> r;
    rf::ListView* l = v->LtCS();
    for (int i = 1; i <= l->ListItems.Count(); ++i) {
      std::string s = l->ListItems.Item(i)->Text();
      for (int k = 1; k < l->ColumnHeaders.Count(); ++k) s += "|" + l->ListItems.Item(i)->SubItems(k);
      r.push_back(s);
    }
    return r;
  }
  // k counts columns from 1 like ColumnHeaders, so column 4 is SubItems(3). The values come in the
  // order shown, which is what the sorting tests compare.
  std::vector<std::string> Columna(int k) const {
    std::vector<std::string> r;
    rf::ListView* l = v->LtCS();
    for (int i = 1; i <= l->ListItems.Count(); ++i)
      r.push_back(k == 1 ? l->ListItems.Item(i)->Text() : l->ListItems.Item(i)->SubItems(k - 1));
    return r;
  }
};

TEST(Informe, ShowsTheBackupPresenterAndDeclarantsWithAmountsAsNumbers) {
  Carpeta c("inf_datos");
  std::string bd = BDInforme(c.str());
  ScriptedResponder cajas;
  Informe inf(bd, "C", c / "Relva_2005.ini");
  F_INFORME_CS& v = *inf.v;
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  EXPECT_EQ(v.Caption(), "Informe de la Copia de Seguridad");
  EXPECT_EQ(v.Lbl(0)->Caption(), "Copia de Seguridad");
  EXPECT_EQ(v.Lbl(1)->Caption(), "Fecha de la Copia");
  EXPECT_EQ(v.Lbl(2)->Caption(), "Resumen de los Declarantes");
  EXPECT_EQ(v.Lbl(3)->Caption(), "Datos del Presentador");
  EXPECT_EQ(v.Lbl(4)->Caption(), "Nº Declarantes: 4");
  EXPECT_EQ(v.Fra()->Caption(), "Contenido de la Copia Seguridad");
  EXPECT_EQ(v.Cmd(0)->Caption(), "&Aceptar");
  EXPECT_EQ(v.Cmd(1)->Caption(), "&Cancelar");
  EXPECT_EQ(v.LblDato(0)->Caption(), bd);
  EXPECT_TRUE(std::regex_match(v.LblDato(1)->Caption(), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")));
  EXPECT_EQ(v.LblDato(2)->Caption(), "P0000000A  ASESORÍA PRESENTA");
  EXPECT_TRUE(v.Cmd(0)->Enabled());
  rf::ColumnHeaders& h = v.LtCS()->ColumnHeaders;
  ASSERT_EQ(h.Count(), 5);
  EXPECT_EQ(h.Item(1)->text, "N.I.F.");
  EXPECT_EQ(h.Item(4)->text, "Base retenciones");
  EXPECT_EQ(h.Item(1)->alignment, rf::lvwColumnLeft);
  EXPECT_EQ(h.Item(4)->alignment, rf::lvwColumnRight);
  EXPECT_EQ(h.Item(4)->width, 1450);
  // Amounts in Spanish form; the recipients are counted, whole numbers.
  auto filas = inf.Filas();
  // Sorted here because the order in which the query returns its rows is not part of what this
  // test checks.
  std::sort(filas.begin(), filas.end());
  EXPECT_EQ(filas, (std::vector<std::string>{"11111111H|muñoz sl|1|1.234,50|185,18",
                                              "22222222J|MUNOZ SA|2|1.000,99|150,15",
                                              "33333333P|Ábaco SA|1|-100,50|-15,08",
                                              "44444444A|zeta|1|0,00|0,00"}));
}

TEST(Informe, ColumnClicksSortAmountsByValueAndTextsInSpanishOrder) {
  Carpeta c("inf_orden");
  Informe inf(BDInforme(c.str()), "C", c / "x.ini");
  ScriptedResponder cajas;
  // Raises the heading's click event directly, so the sort runs through the window's own handler
  // as it would for a user.
  auto pulsar = [&](int k) { inf.v->LtCS()->ColumnClick(k); };
  pulsar(4);
  // By value: as texts, "1.000,99" and "1.234,50" would not stand after "0,00" for the right
  // reason, and the minus sign would count as a character. A first click sorts upwards and further
  // clicks on the same column reverse it.
  EXPECT_EQ(inf.Columna(4), (std::vector<std::string>{"-100,50", "0,00", "1.000,99", "1.234,50"}));
  pulsar(4);
  EXPECT_EQ(inf.Columna(4), (std::vector<std::string>{"1.234,50", "1.000,99", "0,00", "-100,50"}));
  pulsar(4);
  EXPECT_EQ(inf.Columna(4), (std::vector<std::string>{"-100,50", "0,00", "1.000,99", "1.234,50"}));
  // Case ignored, the accented A beside A, Ñ after N.
  pulsar(2);
  EXPECT_EQ(inf.Columna(2), (std::vector<std::string>{"Ábaco SA", "MUNOZ SA", "muñoz sl", "zeta"}));
  pulsar(2);
  EXPECT_EQ(inf.Columna(2), (std::vector<std::string>{"zeta", "muñoz sl", "MUNOZ SA", "Ábaco SA"}));
  // Equal counts keep the order they had.
  pulsar(3);
  // Traced from the names sorted downwards, which left 4, 1, 2, 3: the counts are 1, 1, 2, 1, so
  // the three ones stay as 4, 1, 3 and the 2 goes last. An unstable sort would break this.
  EXPECT_EQ(inf.Columna(1), (std::vector<std::string>{"44444444A", "11111111H", "33333333P", "22222222J"}));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Informe, LanguagesChooseWindowTextsAndColumnTitlesByTheirOwnRules) {
  Carpeta c("inf_idioma");
  std::string bd = BDInforme(c.str());
  // Two rules with opposite defaults. The window texts are Basque just for "E" and Spanish
  // otherwise; the column titles are Spanish just for "C" and Basque otherwise. Hence "X" and ""
  // show a Spanish window over Basque titles.
  struct Caso {
    const char* idioma;
    const char *titulo, *aceptar, *columna;
  } casos[] = {
      {"C", "Informe de la Copia de Seguridad", "&Aceptar", "N.I.F."},
      {"E", "Segurtasun-kopiaren txostena", "&Onartu", "I.F.Z."},
      {"X", "Informe de la Copia de Seguridad", "&Aceptar", "I.F.Z."},
      {"", "Informe de la Copia de Seguridad", "&Aceptar", "I.F.Z."},
  };
  for (const Caso& k : casos) {
    Informe inf(bd, k.idioma, c / "x.ini");
    EXPECT_EQ(inf.v->Caption(), k.titulo) << k.idioma;
    EXPECT_EQ(inf.v->Cmd(0)->Caption(), k.aceptar);
    EXPECT_EQ(inf.v->LtCS()->ColumnHeaders.Item(1)->text, k.columna) << k.idioma;
  }
  Informe eu(bd, "E", c / "x.ini");
  EXPECT_EQ(eu.v->Lbl(4)->Caption(), "Aitortzaileen kop.: 4");
  EXPECT_EQ(eu.v->Cmd(1)->Caption(), "&Utzi");
}

TEST(Informe, WithoutThePresenterQueryTheListTakesItsPlace) {
  Carpeta c("inf_sinpres");
  std::string bd = BDInforme(c.str());
  // The presenter's query is not registered, which is not the same as one that returns no rows:
  // here its controls are hidden and the rest moves up.
  Informe inf(bd, "C", c / "x.ini", {"RESUMEN_DECLARANTES"});
  EXPECT_FALSE(inf.v->Lbl(3)->Visible());
  EXPECT_FALSE(inf.v->LblDato(2)->Visible());
  // The list's label moves to 375 and the list follows 285 below it, at 660. The list is also made
  // 285 taller, 3510 in place of 3225, to use the space gained.
  EXPECT_EQ(inf.v->Lbl(2)->Top(), 375);
  EXPECT_EQ(inf.v->LtCS()->Top(), 375 + 285);
  EXPECT_EQ(inf.v->LtCS()->Height(), 3225 + 285);
  // A presenter query without rows keeps its caption, with an empty line.
  std::string vacia = NuevaBD(c.str(), "VACIA.MDB");
  // Both queries are registered but the new database has no declarants or presenter, so the labels
  // stay visible and the count is 0.
  Informe sinFilas(vacia, "C", c / "x.ini");
  EXPECT_TRUE(sinFilas.v->Lbl(3)->Visible());
  EXPECT_EQ(sinFilas.v->LblDato(2)->Caption(), "");
  EXPECT_EQ(sinFilas.v->Lbl(4)->Caption(), "Nº Declarantes: 0");
  EXPECT_EQ(sinFilas.v->LtCS()->ListItems.Count(), 0);
}

TEST(Informe, AReportThatCannotShowTheBackupCannotBeAccepted) {
  Carpeta c("inf_noabre");
  Escribir(c / "mala.MDB", "no es una base de datos");
  ScriptedResponder cajas;
  Informe inf(c / "mala.MDB", "C", c / "x.ini");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Load");
  // Accept is blocked because the user has not seen what the backup holds; Cancel must stay usable
  // as the way out.
  EXPECT_FALSE(inf.v->Cmd(0)->Enabled());
  EXPECT_TRUE(inf.v->Cmd(1)->Enabled());
  EXPECT_EQ(inf.v->LtCS()->ListItems.Count(), 0);
  // Without the declarants' query registered: its box, an empty list, but Accept stays.
  std::string bd = BDInforme(c.str());
  cajas.clear();
  // The database itself opens here and just the registration is missing, so the report says what
  // is lacking without disabling Accept. The label for the backup's path is left empty.
  Informe sin(bd, "C", c / "x.ini", {"RESUMEN_PRESENTADOR"});
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos");
  EXPECT_TRUE(sin.v->Cmd(0)->Enabled());
  EXPECT_EQ(sin.v->LblDato(0)->Caption(), "");
}

TEST(Informe, AcceptAsksToConfirmAndEveryOtherWayOutIsACancel) {
  Carpeta c("inf_aceptar");
  std::string bd = BDInforme(c.str());
  // Gives back an action that presses button i of the Cmd array. The index is captured by value,
  // as the action runs long after pulsar has returned.
  auto pulsar = [](int i) {
    return [i](rf::Form& f) { f.FindAs<rf::CommandButton>("Cmd", i)->Press(); };
  };
  // respuestas feeds the confirmation box and cajas is the number of boxes expected. Accept asks
  // once and a No counts as not accepted; Cancel and the close box ask nothing.
  struct Caso {
    const char* nombre;
    std::function<void(rf::Form&)> accion;
    std::vector<int> respuestas;
    bool aceptado;
    std::size_t cajas;
  } casos[] = {
      {"Yes", pulsar(0), {rf::vbYes}, true, 1},
      {"No", pulsar(0), {rf::vbNo}, false, 1},
      {"cancel", pulsar(1), {}, false, 0},
      {"close box", [](rf::Form& f) { f.Unload(rf::vbFormControlMenu); }, {}, false, 0},
  };
  for (const Caso& k : casos) {
    ClsLLamarInforme l;
    l.strBDE = bd;
    l.strBDL = kBDL;
    l.strConfiguracion = c / "x.ini";
    l.strRutaCs = bd;
    l.strIdioma = "C";
    EXPECT_TRUE(l.booAgregarConsultas("RESUMEN_DECLARANTES"));
    // Must exist before MostrarFormularioInforme, which does not return until the window has been
    // dealt with.
    AlAbrirInforme espera(k.accion);
    ScriptedResponder cajas(k.respuestas);
    l.MostrarFormularioInforme();
    EXPECT_EQ(l.booAceptar, k.aceptado) << k.nombre;
    ASSERT_EQ(cajas.calls().size(), k.cajas) << k.nombre;
    if (k.cajas) {
      EXPECT_EQ(cajas.calls()[0].prompt, F_INFORME_CS::strTexto(110));
      EXPECT_EQ(cajas.calls()[0].title, "Informe de la Copia de Seguridad");
      EXPECT_EQ(cajas.calls()[0].buttons, rf::vbYesNo | rf::vbInformation);
    }
  }
  ClsLLamarInforme l;
  ScriptedResponder cajas;
  EXPECT_TRUE(l.booAgregarConsultas("A"));
  // A query name can be registered once; the second attempt returns false and shows a box, and
  // does not replace the first.
  EXPECT_FALSE(l.booAgregarConsultas("A"));
  EXPECT_EQ(cajas.calls().at(0).title, "Agregar Consultas");
}

TEST(Informe, ColumnWidthsAreKeptInTheProgramsIni) {
  Carpeta c("inf_anchos");
  std::string bd = BDInforme(c.str()), ini = c / "Relva_2005.ini";
  {
    // The inner block closes the window before the INI is read, since the widths are saved on
    // closing.
    Informe inf(bd, "C", ini);
    inf.v->LtCS()->ColumnHeaders.setWidth(2, 4000);
    inf.v->LtCS()->ColumnHeaders.setWidth(3, 0);
  }
  EXPECT_EQ(relva::sys::GetProfileString(ini, "LtCS - Configuracion", "Columnas", ""), "5");
  EXPECT_EQ(relva::sys::GetProfileString(ini, "LtCS - Columna2", "Ancho", ""), "4000");
  // Columns that were not touched are saved too, with the width of their definition.
  EXPECT_EQ(relva::sys::GetProfileString(ini, "LtCS - Columna1", "Ancho", ""), "1050");
  Informe otra(bd, "C", ini);
  // A second window on the same INI takes up the saved 4000.
  EXPECT_EQ(otra.v->LtCS()->ColumnHeaders.Item(2)->width, 4000);
  // A saved width of 0 is not applied: the definition's width stays.
  EXPECT_EQ(otra.v->LtCS()->ColumnHeaders.Item(3)->width, 950);
}

TEST(Informe, TheWindowKeepsItsControlsInPlaceWhenResized) {
  Carpeta c("inf_tam");
  Informe inf(BDInforme(c.str()), "C", c / "x.ini");
  F_INFORME_CS& v = *inf.v;
  // The positions are read from the open window, not written as constants, so the test checks the
  // differences and not the layout.
  const long w = v.LtCS()->Width(), h = v.LtCS()->Height(), x = v.Cmd(0)->Left(), y = v.Cmd(0)->Top();
  v.Move(v.Left(), v.Top(), v.Width() + 1500, v.Height() + 900);
  // The resize reaches the form through Qt's event queue, so the controls still have their old
  // places until it is processed.
  relva::test::ProcessEvents();
  EXPECT_EQ(v.LtCS()->Width(), w + 1500);
  EXPECT_EQ(v.LtCS()->Height(), h + 900);
  EXPECT_EQ(v.Cmd(0)->Left(), x + 1500);
  EXPECT_EQ(v.Cmd(0)->Top(), y + 900);
}

// The columns take the room the window has, when it opens and whenever it is resized: first the
// columns whose texts are cut, then the name column; the others keep their widths. A name that
// still cannot be shown whole is whole in its tip. The INI keeps the columns' own widths, not the
// room one size of the window gave them.
TEST(Informe, ColumnsTakeTheWindowsRoomAndLongNamesStayReadable) {
  Carpeta c("inf_nombres");
  std::string bd = BDInforme(c.str());
  const std::string largo = "ASESORÍA FISCAL Y CONTABLE DEL NORTE DE LA PROVINCIA SOCIEDAD LIMITADA";
  {
    relva::db::Database d;
    ASSERT_TRUE(d.open(bd, false, false));
    // The text goes in as a parameter, and replaces the name of one declarant with one too long
    // for its column at the opening size.
    ASSERT_TRUE(d.execute("UPDATE PERSONAS SET NOMBRE = ? WHERE NIF = '22222222J'", {largo}));
  }
  // Run without and with a vertical scroll bar: 4 rows fit, while 44 do not and the bar takes
  // width away from the columns. The rows added in the second pass stay in the database for the
  // rest of the test.
  for (const int extra : {0, 40}) {
    SCOPED_TRACE(std::to_string(extra) + " more declarants");
    if (extra > 0) {
      relva::db::Database d;
      ASSERT_TRUE(d.open(bd, false, false));
      for (int i = 0; i < extra; ++i) {
        // Nine characters and distinct for each i, from "91000000X" on, so the rows do not clash
        // with one another or with the first four.
        const std::string nif = "9" + std::to_string(1000000 + i) + "X";
        ASSERT_TRUE(d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, "OTRO " + std::to_string(i)}));
        ASSERT_TRUE(d.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2005)", {nif}));
      }
    }
    // An INI for each pass, so the widths saved by the first are not loaded by the second, which
    // must also start from the definition.
    const std::string ini = c / ("anchos" + std::to_string(extra) + ".ini");
    Informe inf(bd, "C", ini);
    F_INFORME_CS& v = *inf.v;
    relva::test::ProcessEvents();
    QTreeWidget* tw = v.LtCS()->Tree();
    const QFontMetrics fm(tw->font());
    // The pixels the long name needs in the list's own font. The column's width is compared with
    // this to tell whether the name is cut.
    const int texto = fm.horizontalAdvance(QString::fromStdString(largo));
    QTreeWidgetItem* fila = nullptr;
    for (int i = 0; i < tw->topLevelItemCount(); ++i)
      if (tw->topLevelItem(i)->text(0) == "22222222J") fila = tw->topLevelItem(i);
    // Stops the test, as fila is dereferenced from the next line on.
    ASSERT_NE(fila, nullptr);
    ASSERT_EQ(fila->text(1).toStdString(), largo);
    auto columnas = [&] {
      int suma = 0;
      for (int i = 0; i < tw->columnCount(); ++i) suma += tw->columnWidth(i);
      return suma;
    };
    // The four columns other than the name. ColumnHeaders counts from 1 and the Qt tree from 0, so
    // the name is Item(2) here and column 1 in the tree calls.
    auto otras = [&] {
      const rf::ColumnHeaders& h = v.LtCS()->ColumnHeaders;
      return std::vector<long>{h.Item(1)->width, h.Item(3)->width, h.Item(4)->width, h.Item(5)->width};
    };
    const std::vector<long> definidas = {1050, 950, 1450, 1250};
    // True when none of these columns has gone below its defined width. Used for the wide window,
    // where a column may have grown because its own texts were cut.
    auto noMenos = [&] {
      const std::vector<long> o = otras();
      for (std::size_t i = 0; i < o.size(); ++i)
        if (o[i] < definidas[i]) return false;
      return true;
    };
    // As it opens: the columns fill the list and no more, and the cut name is whole in its tip.
    EXPECT_EQ(tw->verticalScrollBar()->isVisible(), extra > 0);
    // Compared with the viewport and not the window, because the viewport already excludes the
    // vertical scroll bar; equal sums mean no gap at the right and nothing to scroll to.
    EXPECT_EQ(columnas(), tw->viewport()->width());
    EXPECT_EQ(tw->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(otras(), definidas);
    EXPECT_LT(tw->columnWidth(1), texto);
    EXPECT_EQ(fila->toolTip(1).toStdString(), largo);
    // The NIF fits its column, so it gets no tip; tips are for cut texts.
    EXPECT_EQ(fila->toolTip(0), QString());
    // Wider: the room goes to what was cut, the name shows whole, and no column is narrower.
    v.Move(v.Left(), v.Top(), v.Width() + 6000, v.Height() + 600);
    relva::test::ProcessEvents();
    EXPECT_EQ(columnas(), tw->viewport()->width());
    EXPECT_EQ(tw->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(tw->columnWidth(1), texto);
    // The tip has to be taken away again once the name fits, not merely added when it is cut.
    EXPECT_EQ(fila->toolTip(1), QString());
    EXPECT_TRUE(noMenos());
    // Back to the size it opened at.
    v.Move(v.Left(), v.Top(), v.Width() - 6000, v.Height() - 600);
    relva::test::ProcessEvents();
    EXPECT_EQ(columnas(), tw->viewport()->width());
    EXPECT_EQ(tw->horizontalScrollBar()->maximum(), 0);
    // Exactly the defined widths again: each resize is worked out from the columns' own widths and
    // not from the last ones shown, or the columns would drift with repeated resizing.
    EXPECT_EQ(otras(), definidas);
    EXPECT_LT(tw->columnWidth(1), texto);
    EXPECT_EQ(fila->toolTip(1).toStdString(), largo);
    // Closed by hand because the INI is read next; the destructor then finds the window already
    // unloaded.
    v.Unload();
    // 2000 is the name column's own width. The widths it was stretched to during the test are not
    // saved.
    EXPECT_EQ(relva::sys::GetProfileString(ini, "LtCS - Columna2", "Ancho", ""), "2000");
  }
  // A width the user drags a column to is its own: a resize starts from it and the INI keeps it.
  Informe inf(bd, "C", c / "arrastre.ini");
  relva::test::ProcessEvents();
  QTreeWidget* tw = inf.v->LtCS()->Tree();
  // Stands for the user dragging the edge of the name column. The value is in pixels, while
  // ColumnHeaders and the INI work in twips, hence the conversion at the end.
  tw->header()->resizeSection(1, 300);
  inf.v->Move(inf.v->Left(), inf.v->Top(), inf.v->Width() + 150, inf.v->Height());
  relva::test::ProcessEvents();
  // At least 300: the resize may add room to the dragged width but must not take from it.
  EXPECT_GE(tw->columnWidth(1), 300);
  inf.v->Unload();
  EXPECT_EQ(relva::sys::GetProfileString(c / "arrastre.ini", "LtCS - Columna2", "Ancho", ""),
            std::to_string(rf::PixelsToTwipsX(300)));
}

// ---------------------------------------------------------------- the list wrapper

class Lista : public ::testing::Test {
 protected:
  // A bare form with one list, so that clsListView can be tested without the report and its
  // database.
  struct Ventana : rf::Form {
    Ventana() : Form("PRUEBA_LISTA") { lv = Add<rf::ListView>("lvPrueba"); }
    rf::ListView* lv;
  } ventana;
  // Declared after the window, so it is destroyed before the list control it is connected to.
  clsListView lista;
};

// One row of cells in column order, in the collection type that the wrapper and the sorter both
// take.
FilaBAS Fila(std::initializer_list<std::string> v) {
  FilaBAS f;
  for (const auto& s : v) f.Add(s);
  return f;
}

TEST_F(Lista, ColumnsRowsAndNumberDetection) {
  ScriptedResponder cajas;
  lista.Conectar(ventana.lv, true, false);
  EXPECT_TRUE(ventana.lv->MultiSelect());
  EXPECT_TRUE(ventana.lv->GridLines());
  EXPECT_FALSE(ventana.lv->HideSelection());
  EXPECT_EQ(ventana.lv->LabelEdit(), rf::lvwManual);
  // Without a file given, the name of the INI comes from the control's name.
  EXPECT_TRUE(lista.strFicheroConfiguracion.ends_with("/lvPrueba.INI")) << lista.strFicheroConfiguracion;
  // Asks for right alignment but ends up left-aligned, since the first column of a list has to be
  // so; the check further down shows it.
  ASSERT_TRUE(lista.booAgregarColumna("Uno", 1000, rf::lvwColumnRight, true, 0));
  // A column that is not visible is kept in colColumnas and uses up a key, but gets no heading in
  // the control. The third one is therefore K_2 and still the control's second heading.
  ASSERT_TRUE(lista.booAgregarColumna("Oculta", 1000, rf::lvwColumnLeft, false, 0));
  ASSERT_TRUE(lista.booAgregarColumna("Tres", -1, rf::lvwColumnRight, true, 0));
  ASSERT_EQ(lista.colColumnas().Count(), 3u);
  EXPECT_EQ(lista.colColumnas().Item(2)->KEY, "K_1");
  EXPECT_EQ(lista.colColumnas().Item(3)->KEY, "K_2");
  ASSERT_EQ(ventana.lv->ColumnHeaders.Count(), 2);
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(1)->alignment, rf::lvwColumnLeft);
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(2)->alignment, rf::lvwColumnRight);
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(2)->key, "K_2");
  // b belongs to the hidden column and does not show. With detection on, "1234" becomes "1.234,00"
  // and "-12,5" becomes "-12,50", but "0" stays "0"; an empty first cell turns into one blank.
  // With detection off the texts pass unchanged.
  struct Caso {
    std::string a, b, c, primera, tercera;
    bool detectar;
  } casos[] = {
      {"x", "no", "1234", "x", "1.234,00", true},
      {"", "no", "0", " ", "0", true},
      {"abc", "no", "-12,5", "abc", "-12,50", true},
      {"1234", "no", "1234", "1234", "1234", false},
  };
  for (const Caso& k : casos) {
    // Each case starts from an empty list, so its row is number 1.
    lista.Clear();
    ASSERT_TRUE(lista.booAgregarFila(Fila({k.a, k.b, k.c}), "", -1, false, "", k.detectar));
    ASSERT_EQ(lista.lngElementos(), 1);
    EXPECT_EQ(ventana.lv->ListItems.Item(1)->Text(), k.primera);
    EXPECT_EQ(ventana.lv->ListItems.Item(1)->SubItems(1), k.tercera);
  }
  // Joins the row left by the last case, so it is row 2. It is added as a highlighted row, which
  // shows as bold and in dark blue.
  lista.booAgregarFila(Fila({"b", "", "2"}), "CLAVE", -1, true, "marca", false);
  EXPECT_TRUE(ventana.lv->ListItems.Item(2)->Bold());
  EXPECT_EQ(ventana.lv->ListItems.Item(2)->ForeColor(), rf::RGB(0, 0, 128));
  EXPECT_EQ(ventana.lv->ListItems.Item(2)->Tag(), "marca");
  // 0 means no selection; rows count from 1.
  EXPECT_EQ(lista.lngElementoSeleccionado(), 0);
  lista.SeleccionarFila(2);
  EXPECT_EQ(lista.lngElementoSeleccionado(), 2);
  lista.SeleccionarTodos();
  std::vector<std::int32_t> sel;
  EXPECT_TRUE(lista.booElementosSeleccionados(sel));
  EXPECT_EQ(sel, (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(Lista, SortingByColumnMarksTheHeadingOnlyWhenTheListSorts) {
  lista.Conectar(ventana.lv, true, true);
  lista.booAgregarColumna("A", 1000, 0, true, 0);
  lista.booAgregarColumna("B", 1000, 0, true, 0);
  lista.booAgregarColumna("C", 1000, 0, true, 0);
  // SortKey counts from 0, so 1 is column B. Since B is already the sort column, the next call on
  // it reverses the order to descending instead of starting upwards.
  ventana.lv->setSortKey(1);
  lista.OrdenarPorColumna(2, true);
  EXPECT_EQ(ventana.lv->SortOrder(), rf::lvwDescending);
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(2)->text, "B -");
  lista.OrdenarPorColumna(2, true);
  EXPECT_EQ(ventana.lv->SortOrder(), rf::lvwAscending);
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(2)->text, "B +");
  // A different column starts upwards again. The mark moves with it, and B must get its plain
  // title back.
  lista.OrdenarPorColumna(3, true);
  EXPECT_EQ(ventana.lv->SortKey(), 2);
  EXPECT_EQ(ventana.lv->SortOrder(), rf::lvwAscending);
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(2)->text, "B");
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(3)->text, "C +");
  lista.booPermitirOrdenar(false);
  lista.OrdenarPorColumna(1, true);
  // With sorting turned off the call changes nothing: the mark stays on C and does not go to A.
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(3)->text, "C +");
  // A missing or empty INI leaves the widths as they are.
  lista.CargarConfiguracion("/no/existe.ini");
  EXPECT_EQ(ventana.lv->ColumnHeaders.Item(1)->width, 1000);
}

TEST(Ordenacion, AmountsByValueTextsInSpanishOrderDatesAsDates) {
  // Puts the values in the second column of rows whose first cell is the same, so a sort that used
  // the wrong column would leave them as they were.
  auto ordenar = [](std::vector<std::string> v, const std::string& tipo, bool desc) {
    ColeccionFilas filas;
    for (const auto& s : v) filas.Add(Fila({"x", s}));
    clsOrdenacion().Ordenar(filas, tipo, 2, desc);
    std::vector<std::string> r;
    for (const FilaBAS& f : filas) r.push_back(*f.Item(2));
    return r;
  };
  using V = std::vector<std::string>;
  // The comma is the decimal sign, so 9,5 comes before 10; the same values as texts give 10, 100,
  // 9,5.
  EXPECT_EQ(ordenar({"10", "9,5", "100"}, "IMP", false), (V{"9,5", "10", "100"}));
  EXPECT_EQ(ordenar({"10", "9,5", "100"}, "IMP", true), (V{"100", "10", "9,5"}));
  EXPECT_EQ(ordenar({"10", "9,5", "100"}, "STR", false), (V{"10", "100", "9,5"}));
  // The dot groups thousands and a text that is no number takes the place of zero, between -5 and
  // 999,99.
  EXPECT_EQ(ordenar({"1.234,56", "999,99", "-5", "-1.000,00", "abc"}, "IMP", false),
            (V{"-1.000,00", "-5", "abc", "999,99", "1.234,56"}));
  // The "IMPORTE" kind takes the dot as the decimal sign, so 1234.5 is larger than 999.99.
  EXPECT_EQ(ordenar({"1234.5", "-100.5", "999.99"}, "IMPORTE", false), (V{"-100.5", "999.99", "1234.5"}));
  EXPECT_EQ(ordenar({"b", "B", "á", "a", "ñ", "o", "n"}, "STR", false), (V{"a", "á", "b", "B", "n", "ñ", "o"}));
  // Both date forms are understood in one column and compared as dates; as texts, "02/01/2005"
  // would come before "2004-12-31". An empty date goes first.
  EXPECT_EQ(ordenar({"02/01/2005", "2004-12-31", "15/01/2005", ""}, "FEC", false),
            (V{"", "2004-12-31", "02/01/2005", "15/01/2005"}));
  EXPECT_EQ(ordenar({"3"}, "IMP", false), (V{"3"}));
  EXPECT_EQ(ordenar({}, "IMP", false), (V{}));
}

// ---------------------------------------------------------------- printing

class Impresion : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("RELVA_PRINT_DIR", dir_.str().c_str(), 1);
    // The PDF printer is chosen so that the output is a file that can be read back. Its folder is
    // set through the environment just before, and is removed with the fixture.
    ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
  }
  std::vector<std::string> Lineas() {
    std::string pdf = relva::print::LastPdfPath();
    EXPECT_FALSE(pdf.empty());
    // Asks for fixed-pitch output, so that columns of the page turn into character positions that
    // can be compared exactly.
    std::string t = Salida("pdftotext -fixed 6 '" + pdf + "' -");
    std::vector<std::string> r;
    std::stringstream ss(t);
    for (std::string l; std::getline(ss, l);) {
      while (!l.empty() && (l.back() == ' ' || l.back() == '\f')) l.pop_back();
      // Read at the font's pitch (6 pt for Courier 10), from the page's edge: the printable
      // area starts 12 pt in, two columns.
      if (l.rfind("  ", 0) == 0) l.erase(0, 2);
      // Blank lines are dropped, so the indexes used by the test count printed lines and do not
      // depend on vertical spacing.
      if (!l.empty()) r.push_back(l);
    }
    return r;
  }
  Carpeta dir_{"inf_impresion"};
};

TEST_F(Impresion, TheReportsListPrintsAsATextListingReadBackByPdftotext) {
  Carpeta c("inf_imp_datos");
  Informe inf(BDInforme(c.str()), "C", c / "x.ini");
  // Sorts by NIF first, because the printout follows the order on screen and the expected rows are
  // listed that way.
  inf.v->LtCS()->ColumnClick(1);
  ScriptedResponder cajas;
  // The name column left out by a width of 0; the amounts right-aligned to 12.
  inf.v->Lista().Imprimir("Contenido de la copia", {10, 0, 4, 12, 12}, 1, "Courier New", 10);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  std::vector<std::string> l = Lineas();
  // Checked before indexing up to l[11]: seven lines of heading, four rows and the closing rule.
  ASSERT_GE(l.size(), 12u);
  // Pads on the right or cuts to n. The std::min keeps the unsigned subtraction from wrapping when
  // the text is longer than n.
  auto izq = [](std::string t, std::size_t n) { return t.substr(0, n) + std::string(n - std::min(n, t.size()), ' '); };
  // Pads on the left and does not cut, so it suits values that fit their column.
  auto der = [](std::string t, std::size_t n) { return std::string(n - std::min(n, t.size()), ' ') + t; };
  // Headings are left-aligned and cut to the printed widths, even above right-aligned amounts:
  // "Perceptores" at 4 is "Perc" and "Base retenciones" at 12 is "Base retenci". With margins and
  // separators the line is 52 characters.
  const std::string cabecera =
      std::string(5, ' ') + izq("N.I.F.", 10) + " " + izq("Perceptores", 4) + " " + izq("Base retenciones", 12) + " " +
      izq("Retenciones", 12) + " " + std::string(5, ' ');
  const std::string regla = std::string(5, ' ') + std::string(cabecera.size(), '-');
  auto fila = [&](const char* nif, const char* n, const char* base, const char* ret) {
    return std::string(10, ' ') + izq(nif, 10) + " " + der(n, 4) + " " + der(base, 12) + " " + der(ret, 12);
  };
  EXPECT_EQ(l[0], regla);
  EXPECT_EQ(l[1], "          Listado: Contenido de la copia");
  EXPECT_TRUE(std::regex_match(l[2], std::regex(R"( {10}Fecha  : \d\d/\d\d/\d{4})"))) << l[2];
  EXPECT_TRUE(std::regex_match(l[3], std::regex(R"( {10}Hora   : \d\d:\d\d:\d\d)"))) << l[3];
  EXPECT_EQ(l[4], regla);
  // Trimmed at the end because Lineas removes trailing blanks from what it reads.
  EXPECT_EQ(l[5], relva::sys::RTrim(std::string(5, ' ') + cabecera));
  EXPECT_EQ(l[6], regla);
  EXPECT_EQ(l[7], fila("11111111H", "1", "1.234,50", "185,18"));
  EXPECT_EQ(l[8], fila("22222222J", "2", "1.000,99", "150,15"));
  EXPECT_EQ(l[9], fila("33333333P", "1", "-100,50", "-15,08"));
  EXPECT_EQ(l[10], fila("44444444A", "1", "0,00", "0,00"));
  EXPECT_EQ(l[11], regla);
  for (const std::string& s : l) EXPECT_EQ(s.find("muñoz"), std::string::npos) << s;
}

TEST_F(Impresion, WithoutAPrinterThePrintoutSaysSoAndWritesNothing) {
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // Taken before the attempt: the path may come from an earlier test, so the check is that it does
  // not change, not that it is empty.
  std::string antes = relva::print::LastPdfPath();
  Carpeta c("inf_imp_nada");
  Informe inf(BDInforme(c.str()), "C", c / "x.ini");
  // Turning off the PDF printer is not enough on a machine with a real one. In that case nothing
  // is printed and the test is skipped, after the variable has been put back for the tests that
  // follow.
  bool hay = !relva::print::Printer().DeviceName().empty();
  ScriptedResponder cajas;
  if (!hay) inf.v->Lista().Imprimir("x", {10}, 1, "Courier New", 10);
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  if (hay) GTEST_SKIP() << "an installed printer is there";
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Imprimir");
  EXPECT_EQ(relva::print::LastPdfPath(), antes);
}

// ---------------------------------------------------------------- pictures for docs/

TEST(Capturas, TheLibrarysWindowsInBothLanguages) {
  Carpeta c("inf_capturas");
  std::string bd = BDInforme(c.str());
  fs::create_directories(c / "copias");
  // Two files to fill the window's list. It goes by their names, so one byte of content is enough.
  Escribir(c / "copias/Copia Seguridad 180 2005.QRM", "x");
  Escribir(c / "copias/Copia Seguridad 180 2004.QRM", "x");
  for (const char* idioma : {"C", "E"}) {
    const std::string sufijo = std::string(idioma) == "E" ? "eu" : "es";
    {
      F_GUARDAR v;
      v.strIdioma = idioma;
      v.strPathDefecto = c / "copias";
      v.strArchivoDefecto = "Copia Seguridad 180 2005";
      v.Show(rf::vbModeless);
      EXPECT_TRUE(relva::test::Screenshot(v, "backup/F_GUARDAR-" + sufijo));
      v.Unload();
    }
    {
      F_ELEGIR v;
      v.strIdioma = idioma;
      v.strPathDefecto = c / "copias";
      // A pattern with its Spanish and Basque descriptions; the window shows the one for its
      // language with the pattern in brackets. The double blank in the Basque text is kept as
      // given.
      v.AddExtension("*.QRM", "Copia de seguridad", "Segurtasun  kopia");
      v.Show(rf::vbModeless);
      EXPECT_EQ(v.Archivo->ListCount(), 2);
      EXPECT_EQ(v.cboExtension->List(0), std::string(idioma) == "E" ? "Segurtasun  kopia (*.QRM)" : "Copia de seguridad (*.QRM)");
      // A file is chosen before the picture is taken, so that it shows the window ready to be
      // accepted.
      v.Archivo->setListIndex(0);
      EXPECT_TRUE(v.cmd(0)->Enabled());
      EXPECT_TRUE(relva::test::Screenshot(v, "backup/F_ELEGIR-" + sufijo));
      v.Unload();
    }
    {
      Informe inf(bd, idioma, c / "x.ini");
      EXPECT_TRUE(relva::test::Screenshot(*inf.v, "backup/F_INFORME_CS-" + sufijo));
    }
  }
}

}  // namespace
