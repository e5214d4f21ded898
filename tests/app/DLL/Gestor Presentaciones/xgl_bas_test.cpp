/*
 * Runs the collection loader against a scratch database, then the message object that loads its
 * table through that loader, and finally the saving, restoring and captioning of controls on a
 * small form. A ScriptedResponder declared at the top of a test records the message boxes raised,
 * so the tests can check both how many failures were reported and under which title. Collections
 * are read from position 1, and reloading one replaces what it held.
 */
#include "kelt_filing/xgl_bas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "kelt_filing/cls_ges_msg.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
using namespace kelt_filing;
using relva::forms::ScriptedResponder;

namespace {
// Gives each test a fresh database whose LISTA rows carry the awkward values: text with outer
// blanks, a null text and a null number.
class Loader : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart. Tests in one process share the path, so a leftover
    // file is removed before create.
    path_ = (fs::temp_directory_path() / ("kelt_bas_" + std::to_string(::getpid()) + ".mdb")).string();
    fs::remove(path_);
    ASSERT_TRUE(db_.create(path_));
    ASSERT_TRUE(db_.execute("CREATE TABLE [LISTA] ([CODIGO] TEXT, [DES_CAS] TEXT, [IMPORTE] REAL)"));
    ASSERT_TRUE(db_.execute("INSERT INTO [LISTA] VALUES ('01', '  con blancos ', 12.5), ('02', NULL, 3), ('03', 'x', NULL)"));
  }
  void TearDown() override {
    // The database is closed before its file goes. Removing a .lck file that does not exist is
    // harmless, since fs::remove then just returns false.
    db_.close();
    fs::remove(path_);
    fs::remove(path_ + ".lck");
  }
  std::string path_;
  relva::db::Database db_;
};
}  // namespace

TEST_F(Loader, RowsKeyedByUpperCaseFieldNames) {
  ScriptedResponder boxes;
  ColeccionFilas filas;
  // The query names its columns in lower case, yet the keys come out in upper case and a lookup
  // accepts either case. The final 0 sets no row limit.
  ASSERT_TRUE(booBAS_CargarColeccion(db_, filas, "SELECT codigo, des_cas, importe FROM LISTA ORDER BY codigo", 0));
  ASSERT_EQ(filas.Count(), 3u);
  EXPECT_EQ(*filas.Item(1)->KeyAt(1), "CODIGO");
  EXPECT_EQ(*filas.Item(1)->Item("DES_CAS"), "  con blancos ");  // not trimmed
  EXPECT_EQ(*filas.Item(1)->Item("codigo"), "01");
  EXPECT_EQ(*filas.Item(1)->Item("IMPORTE"), "12.5");
  EXPECT_EQ(*filas.Item(2)->Item("DES_CAS"), "");  // null
  EXPECT_EQ(*filas.Item(3)->Item(3), "");
  EXPECT_TRUE(boxes.calls().empty());

  // Zero and negative limits both mean every row. The same collection is reused, so a count of 3
  // rather than 6 or 9 also shows that each load starts from empty.
  for (long max : {0L, -1L}) {
    ASSERT_TRUE(booBAS_CargarColeccion(db_, filas, "SELECT * FROM LISTA", max));
    EXPECT_EQ(filas.Count(), 3u) << max;
  }
  ASSERT_TRUE(booBAS_CargarColeccion(db_, filas, "SELECT * FROM LISTA ORDER BY CODIGO", 1));
  ASSERT_EQ(filas.Count(), 1u);
  EXPECT_EQ(*filas.Item(1)->Item("CODIGO"), "01");
  // A query that finds no rows is a success with an empty collection, not a failure.
  ASSERT_TRUE(booBAS_CargarColeccion(db_, filas, "SELECT * FROM LISTA WHERE 1 = 0", 0));
  EXPECT_EQ(filas.Count(), 0u);
}

TEST_F(Loader, FailuresAreShownAndGiveFalse) {
  ScriptedResponder boxes;
  ColeccionFilas filas;
  // The collection is filled first so that the failed load has something to discard.
  ASSERT_TRUE(booBAS_CargarColeccion(db_, filas, "SELECT * FROM LISTA", 0));
  EXPECT_FALSE(booBAS_CargarColeccion(db_, filas, "SELEC * FROM LISTA", 0));
  EXPECT_EQ(filas.Count(), 0u);  // earlier contents gone
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "booBAS_CargarColeccion");

  boxes.clear();
  // The alias makes both columns claim the key CODIGO. The second is refused once per row, so
  // three rows give three boxes; the result is false although the rows stay loaded.
  EXPECT_FALSE(booBAS_CargarColeccion(db_, filas, "SELECT CODIGO, DES_CAS AS codigo FROM LISTA", 0));
  EXPECT_EQ(filas.Count(), 3u);  // every row loaded, each without the second column
  EXPECT_EQ(filas.Item(1)->Count(), 1u);
  EXPECT_EQ(boxes.calls().size(), 3u);
}

TEST_F(Loader, MessageTableLoadsFromItsTable) {
  ScriptedResponder boxes;
  ASSERT_TRUE(db_.execute("CREATE TABLE [X_MENSAJES] ([CODIGO] TEXT, [DES_CAS] TEXT, [DES_EUS] TEXT)"));
  // Codes compare without regard to case, so 'm_a' collides with 'M_A'. Loading stops there: M_A
  // and M_B are kept and M_C is not reached, which is why the count is 2 and not 3.
  ASSERT_TRUE(db_.execute("INSERT INTO [X_MENSAJES] VALUES ('M_A', 'Uno', 'Bat'), ('M_B', 'Dos', 'Bi'), ('m_a', 'Otra', 'Beste'), ('M_C', 'Tres', 'Hiru')"));
  clsGesMSG m;
  m.strTabla("X_MENSAJES");
  EXPECT_FALSE(m.booCargar(db_));  // the third row repeats a code
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(m.colMensajes().Count(), 2u);
  EXPECT_EQ(m.strMensaje("M_A"), "Uno");

  // With the repeated row gone the same object loads again, and 3 messages instead of 5 show that
  // booCargar drops the earlier ones.
  ASSERT_TRUE(db_.execute("DELETE FROM [X_MENSAJES] WHERE [DES_CAS] = 'Otra'"));
  boxes.clear();
  EXPECT_TRUE(m.booCargar(db_));
  EXPECT_EQ(m.colMensajes().Count(), 3u);
  m.strIdioma("E");
  EXPECT_EQ(m.strMensaje("M_C"), "Hiru");

  // The single box carries the loader's title, so booCargar passes the failure on without a box of
  // its own.
  m.strTabla("NO_EXISTE");
  EXPECT_FALSE(m.booCargar(db_));
  EXPECT_EQ(m.colMensajes().Count(), 0u);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "booBAS_CargarColeccion");

  ASSERT_TRUE(db_.execute("CREATE TABLE [VACIA_MENSAJES] ([CODIGO] TEXT, [DES_CAS] TEXT, [DES_EUS] TEXT)"));
  m.strTabla("VACIA_MENSAJES");
  EXPECT_TRUE(m.booCargar(db_));
  EXPECT_EQ(m.colMensajes().Count(), 0u);
}

TEST(DefinitionsDatabase, ComponentTablesHoldTheDialogCodesInBothLanguages) {
  ScriptedResponder boxes;
  relva::db::Database db;
  ASSERT_TRUE(db.open(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", false, true));
  // Each code must have a text in both languages, and the two must differ, which catches a text
  // copied over untranslated.
  for (const char* tabla : {"PRESENTACION_MENSAJES", "IMPORTACION_MENSAJES"}) {
    clsGesMSG m;
    m.strTabla(tabla);
    ASSERT_TRUE(m.booCargar(db)) << tabla;
    for (const char* code : {"M_LISTA_ERRORES", "M_CARGA_ERRORES", "M_GENERANDO_INFORME", "M_ESPERE", "M_CANCELAR", "M_SALIR"}) {
      m.strIdioma("C");
      std::string cas = m.strMensaje(code);
      m.strIdioma("E");
      std::string eus = m.strMensaje(code);
      EXPECT_FALSE(cas.empty()) << tabla << " " << code;
      EXPECT_FALSE(eus.empty()) << tabla << " " << code;
      EXPECT_NE(cas, eus) << code;
    }
  }
  EXPECT_TRUE(boxes.calls().empty());
}

namespace {
// Holds the control kinds that matter to the state functions: two buttons sharing the name "cmd"
// as an array, controls outside any array, and a line that cannot be enabled or disabled.
class Ventana : public relva::forms::Form {
 public:
  Ventana() : Form("frmPrueba") {
    uno = Add<relva::forms::CommandButton>("cmdUno");
    arr0 = Add<relva::forms::CommandButton>("cmd", 0);
    arr1 = Add<relva::forms::CommandButton>("cmd", 1);
    txt = Add<relva::forms::TextBox>("txtNombre");
    tmr = Add<relva::forms::Timer>("tmr");
    lin = Add<relva::forms::Line>("lin");
  }
  relva::forms::CommandButton *uno, *arr0, *arr1;
  relva::forms::TextBox* txt;
  relva::forms::Timer* tmr;
  relva::forms::Line* lin;
};
}  // namespace

TEST(EstadoControles, SaveDisableAndRestore) {
  Ventana v;
  // Two controls start disabled so that restoring the saved states can be told apart from simply
  // enabling everything.
  v.arr1->setEnabled(false);
  v.txt->setEnabled(false);
  ColeccionEstados estados;
  // The true argument disables the controls after their states are recorded. Entries follow the
  // order of creation, and a control outside an array is recorded with index -1.
  GuardarEstadoControles_Form(v, estados, true);
  ASSERT_EQ(estados.Count(), 5u);  // the line has no Enabled
  EXPECT_EQ(estados.Item(2)->NAME, "cmd");
  EXPECT_EQ(estados.Item(2)->INDEX, 0);
  EXPECT_EQ(estados.Item(1)->INDEX, -1);
  // The casts give the list one element type, which the range-for needs to deduce it from pointers
  // to different classes.
  for (relva::forms::Control* c : {static_cast<relva::forms::Control*>(v.uno), static_cast<relva::forms::Control*>(v.arr0),
                                   static_cast<relva::forms::Control*>(v.arr1), static_cast<relva::forms::Control*>(v.txt),
                                   static_cast<relva::forms::Control*>(v.tmr)})
    EXPECT_FALSE(c->Enabled()) << c->Name();

  RestaurarEstadoControles_Form(v, estados);
  EXPECT_TRUE(v.uno->Enabled());
  EXPECT_TRUE(v.arr0->Enabled());
  EXPECT_FALSE(v.arr1->Enabled());  // array elements told apart by index
  EXPECT_FALSE(v.txt->Enabled());
  EXPECT_TRUE(v.tmr->Enabled());

  // Action 1 enables the listed controls whatever state was saved: arr1 was recorded as disabled
  // and still comes back enabled.
  AplicarEstadoControles(v, estados, 1);
  EXPECT_TRUE(v.arr1->Enabled());
  AplicarEstadoControles(v, estados, 7);  // unknown action: nothing
  EXPECT_TRUE(v.arr1->Enabled());
  // Only controls found in the collection are touched, so an empty one changes nothing.
  RestaurarEstadoControles_Form(v, ColeccionEstados{});
  EXPECT_TRUE(v.arr1->Enabled());
}

TEST(clsGesMSG, CaptionsAFormOfTheFormsLayer) {
  ScriptedResponder boxes;
  Ventana v;
  v.arr0->setTag("M_SALIR");
  v.txt->setTag("M_SALIR");  // a text box has no caption
  clsGesMSG m;
  m.AgregarMensaje("M_SALIR", "Salir", "Irten");
  m.AgregarMensaje("M_TITULO", "Título", "Izenburua");
  m.strIdioma("E");
  // The form's caption comes from the code passed here, while each control's comes from the code
  // in its Tag. A tagged control without a caption is skipped silently, leaving its text alone and
  // raising no box.
  m.CargarMensajes(v, "M_TITULO");
  EXPECT_EQ(v.Caption(), "Izenburua");
  EXPECT_EQ(v.arr0->Caption(), "Irten");
  EXPECT_EQ(v.txt->Text(), "");
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(clsGesMSG, MissingCaptionCodeEmptiesTheCaption) {
  ScriptedResponder boxes;
  Ventana v;
  v.uno->setCaption("antes");
  v.uno->setTag("M_FALTA");
  v.setCaption("titulo");
  clsGesMSG m;
  // The unknown code M_FALTA wipes the old caption "antes" and raises one box; the empty form code
  // raises none.
  m.CargarMensajes(v, "");
  EXPECT_EQ(v.Caption(), "titulo");  // no caption code: left as it is
  EXPECT_EQ(v.uno->Caption(), "");
  EXPECT_EQ(boxes.calls().size(), 1u);
}
