/*
 * Checks the work of clsManejadorControles on a window: moving and stretching registered controls
 * as the window changes size, keeping control values in an INI file, and saving and restoring
 * which controls are enabled. The Ventana class owns a manager and hands it the window's resize
 * events. The layout calls have an order: initialise the manager, register the controls, then
 * resize. Every change is measured from the reference size taken at initialisation, not from the
 * last size. Boxes go to a ScriptedResponder, and the memory tests write to a scratch folder.
 */
#include "kelt_screens/cls_manejador_controles.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"

namespace ks = kelt_screens;
namespace fs = std::filesystem;
using namespace relva::forms;

namespace {

// Joins the boxes as [title|prompt] in the order they came, so one comparison checks their number,
// order and text.
std::string Boxes(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

// A sizable window of 6000 x 4000 twips that adapts its registered controls on every resize,
// as the code-list picker and the selection window do.
class Ventana : public Form {
 public:
  // The size is set before the manager is initialised, because 6000 x 4000 then becomes the
  // reference for later changes. With registrar false the manager is left uninitialised, for the
  // tests about that state.
  explicit Ventana(bool registrar = true) : Form("F_PRUEBA") {
    setBorderStyle(vbSizable);
    Move(0, 0, 6000, 4000);
    using K = ControlKind;
    // The values are kind, name, index, left, top, width, height and caption, with index -1 for a
    // control outside an array. The line and the timer are there as controls that lack some of the
    // properties the manager works with. The result is kept in built, since a constructor cannot
    // return it.
    built = Build({
        {K::FlexGrid, "grdLista", -1, 120, 120, 5760, 2800},
        {K::TextBox, "txt", -1, 100, 3000, 5800, 500},
        {K::CommandButton, "cmd", 0, 3400, 3500, 1200, 375, "Aceptar"},
        {K::CommandButton, "cmd", 1, 4700, 3500, 1200, 375, "Cancelar"},
        {K::OptionButton, "opt", 0, 120, 3100, 1500, 300, "Código"},
        {K::OptionButton, "opt", 1, 1700, 3100, 1500, 300, "Descripción"},
        {K::CheckBox, "chk", -1, 120, 3500, 1500, 300, "Marcar"},
        {K::Line, "lin", -1},
        {K::Timer, "tmr", -1},
    });
    if (registrar) mgr.InicializarFormularioNormal(*this);
  }
  void Form_Resize() override { mgr.Resize(*this); }
  // Resizing twice to one size does no harm, because positions are worked out from the reference
  // size and not added to the current ones.
  void Redimensionar(long w, long h) {
    Move(Left(), Top(), w, h);
    QApplication::processEvents();
    mgr.Resize(*this);  // once more, whether or not the platform sent the event
  }
  // Positions and sizes in twips. The defaulted comparison lets a test check all four values at
  // once.
  struct Geo {
    long l, t, w, h;
    bool operator==(const Geo&) const = default;
  };
  // The window must have the control, since the result of Find is used directly.
  Geo G(const char* name, int index = -1) const {
    Control* c = Find(name, index);
    return {c->Left(), c->Top(), c->Width(), c->Height()};
  }
  ks::clsManejadorControles mgr;
  bool built = false;
};

// Lets a failed comparison print the four numbers. It has to stay in the namespace of Ventana for
// the test library to find it.
std::ostream& operator<<(std::ostream& o, const Ventana::Geo& g) {
  return o << "(" << g.l << "," << g.t << "," << g.w << "," << g.h << ")";
}

// Gives each test a scratch folder and the path of an INI file in it, which does not exist until a
// manager writes it.
class ManejadorControles : public testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("kelt_screens_mgr_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    ini_ = (dir_ / "Kelt_Screens.INI").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Fichero() const {
    // Read as binary so that the line ends stay as written; a test looks for \r\n.
    std::ifstream in(ini_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
  std::string ini_;
};

// --------------------------------------------------------------------------- proportional layout

TEST_F(ManejadorControles, FollowsWidthAndBottomEdgeWithTheWorkedNumbers) {
  ScriptedResponder r;
  Ventana v;
  ASSERT_TRUE(v.built);
  v.Show();
  // The four flags are width, height, left and top, and the two numbers divide the horizontal and
  // the vertical change. Here width and top follow: the window grows by 2000 and 1000, so 5800
  // becomes 7800 and 3000 becomes 4000.
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, false, false, true, 1, 1);
  v.Redimensionar(8000, 5000);
  // If the platform did not grant this size, the numbers below would mean nothing, so the test
  // stops here.
  ASSERT_EQ(v.Width(), 8000);
  ASSERT_EQ(v.Height(), 5000);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 4000, 7800, 500}));
  // Back at the reference size the change is zero, so the control must return exactly to where it
  // began.
  v.Redimensionar(6000, 4000);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 3000, 5800, 500}));
  // Unregistered controls stay where they are.
  EXPECT_EQ(v.G("cmd", 0), (Ventana::Geo{3400, 3500, 1200, 375}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  v.Unload();
}

TEST_F(ManejadorControles, FollowsTheWindowsOwnResizeEvents) {
  ScriptedResponder r;
  Ventana v;
  v.Show();
  v.mgr.AsignarControlAdaptable(*v.Find("cmd", 1), false, false, true, true, 1, 1);
  // Only the window's resize event calls the manager here.
  v.setWidth(7000);
  v.setHeight(4500);
  // The resize events must be handled before the check, as no direct call to Resize makes up for
  // them. Left goes from 4700 to 5700 and top from 3500 to 4000.
  QApplication::processEvents();
  EXPECT_EQ(v.G("cmd", 1), (Ventana::Geo{5700, 4000, 1200, 375}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  v.Unload();

  // A size set while loading, before the window shows (as the code-list picker does when its
  // caller asks for one), is followed by the time the window is shown.
  Ventana w;
  // Registered before the window loads, so the reference is still 6000 x 4000 when the new size is
  // set.
  w.mgr.AsignarControlAdaptable(*w.Find("grdLista"), true, true, false, false, 1, 1);
  ASSERT_TRUE(w.Load());
  w.Move(0, 0, 7000, 4500);
  w.Show();
  QApplication::processEvents();
  // Against the window's size as it stands once shown (the frame may add to what was asked).
  EXPECT_GE(w.Width(), 7000);
  // At exactly 7000 x 4500 the grid would measure 6760 x 3300. The window may turn out larger, so
  // the expected size is worked out from its real one.
  EXPECT_EQ(w.G("grdLista"), (Ventana::Geo{120, 120, 5760 + (w.Width() - 6000), 2800 + (w.Height() - 4000)}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  w.Unload();
}

TEST_F(ManejadorControles, ProportionTwoTakesHalfTheChangeRoundingHalvesToEven) {
  ScriptedResponder r;
  Ventana v;
  v.Show();
  // With 2 as divisor, a window 2000 wider and 1000 higher adds 1000 to the width and 500 to the
  // top.
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, false, false, true, 2, 2);
  v.Redimensionar(8000, 5000);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 3500, 6800, 500}));
  // The exact results are 6300.5 here and 6301.5 in the next step. A tie goes to the even number,
  // giving 6300 and 6302, where rounding ties upwards would give 6301 for the first.
  v.Redimensionar(7001, 4000);  // 5800 + 500.5
  EXPECT_EQ(v.G("txt").w, 6300);
  v.Redimensionar(7003, 4000);  // 5800 + 501.5
  EXPECT_EQ(v.G("txt").w, 6302);
  v.Redimensionar(6000, 4000);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 3000, 5800, 500}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  v.Unload();
}

TEST_F(ManejadorControles, LayoutOfThePickerWindowFollowsBothEdges) {
  ScriptedResponder r;
  Ventana v;
  v.Show();
  v.mgr.AsignarControlAdaptable(*v.Find("grdLista"), true, true, false, false, 1, 1);
  for (int i = 0; i < 2; ++i) v.mgr.AsignarControlAdaptable(*v.Find("opt", i), false, false, false, true, 1, 1);
  for (int i = 0; i < 2; ++i) v.mgr.AsignarControlAdaptable(*v.Find("cmd", i), false, false, true, true, 1, 1);
  // Registered twice, once for the bottom edge and once for the right one: it follows both.
  v.mgr.AsignarControlAdaptable(*v.Find("chk"), false, false, false, true, 1, 1);
  // Each registration touches only the edges it flags, so this one leaves the top set by the first
  // alone. The window grows by 3000 and 2500, which takes the check box from 120 to 3120 and from
  // 3500 to 6000.
  v.mgr.AsignarControlAdaptable(*v.Find("chk"), false, false, true, false, 1, 1);
  v.Redimensionar(9000, 6500);
  EXPECT_EQ(v.G("grdLista"), (Ventana::Geo{120, 120, 8760, 5300}));
  EXPECT_EQ(v.G("opt", 0), (Ventana::Geo{120, 5600, 1500, 300}));
  EXPECT_EQ(v.G("opt", 1), (Ventana::Geo{1700, 5600, 1500, 300}));
  EXPECT_EQ(v.G("cmd", 0), (Ventana::Geo{6400, 6000, 1200, 375}));
  EXPECT_EQ(v.G("cmd", 1), (Ventana::Geo{7700, 6000, 1200, 375}));
  EXPECT_EQ(v.G("chk"), (Ventana::Geo{3120, 6000, 1500, 300}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  v.Unload();
}

TEST_F(ManejadorControles, NothingOfZeroOrLessIsApplied) {
  ScriptedResponder r;
  Ventana v;
  v.Show();
  // With all four flags set the control both moves and grows, so left and width each take the full
  // 2000.
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, true, true, true, 1, 1);
  v.Redimensionar(8000, 5000);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{2100, 4000, 7800, 1500}));
  // 5800 wide less 5850 and 500 high less 600: neither size nor position is applied.
  v.Redimensionar(150, 3400);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{2100, 2400, 7800, 1500}));
  // A value that was skipped is not lost: it is worked out again from the reference at the next
  // resize.
  v.Redimensionar(6000, 4000);
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 3000, 5800, 500}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  v.Unload();
}

TEST_F(ManejadorControles, InitialisationIsCheckedBeforeRegistering) {
  ScriptedResponder r;
  Ventana v(false);
  // No control registered: nothing happens and no box, though never initialised.
  v.mgr.Resize(v);
  EXPECT_TRUE(r.calls().empty());
  // Both kinds of registration need an initialised manager. Without one they raise a box and
  // register nothing.
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, false, false, false, 1, 1);
  v.mgr.AsignarControlConMemoria(*v.Find("txt"), "S", "K", "");
  ASSERT_EQ(r.calls().size(), 2u);
  for (const auto& c : r.calls()) {
    EXPECT_EQ(c.prompt, "No ha inicializado todavía el control");
    EXPECT_EQ(c.title, "Desarrollo");
    EXPECT_EQ(c.buttons, vbInformation);
  }
  r.clear();
  // The refused registration left nothing behind, so the wider window raises no box and the text
  // box keeps its 5800.
  v.Move(0, 0, 8000, 5000);
  v.mgr.Resize(v);
  EXPECT_TRUE(r.calls().empty());
  EXPECT_EQ(v.G("txt").w, 5800);
}

TEST_F(ManejadorControles, MdiChildTakesTheGivenReferenceSize) {
  ScriptedResponder r;
  Ventana v(false);
  // The manager checks this property when it is initialised, so it has to be set first.
  v.setMDIChild(true);
  // The wrong function for the kind of window only raises a box and does not initialise, so the
  // registration below is refused as well.
  v.mgr.InicializarFormularioNormal(v);
  ASSERT_EQ(r.calls().size(), 1u);
  EXPECT_EQ(r.calls()[0].prompt,
            "Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
  EXPECT_EQ(r.calls()[0].buttons, vbOKOnly);
  EXPECT_EQ(r.calls()[0].title, AppTitle());
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, false, false, true, 1, 1);
  EXPECT_EQ(r.calls().size(), 2u);  // still not initialised

  r.clear();
  v.mgr.InicializarFormularioMdiChild(v, 9000, 6000);
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, false, false, true, 1, 1);
  // The first Resize already moves the control although the window has not changed: 5800 - 3000 =
  // 2800 wide and 3000 - 2000 = 1000 from the top.
  v.mgr.Resize(v);  // the window is 6000 x 4000: 3000 narrower and 2000 lower than the reference
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 1000, 2800, 500}));
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);

  Ventana normal;
  normal.mgr.InicializarFormularioMdiChild(normal, 9000, 6000);
  ASSERT_EQ(r.calls().size(), 1u);
  EXPECT_EQ(r.calls()[0].prompt,
            "Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal");
}

TEST_F(ManejadorControles, MissingControlsAndZeroProportionsAreReported) {
  ScriptedResponder r;
  Ventana v;
  v.Show();
  // An element loaded at run time can be unloaded again, which leaves the manager with a
  // registration for a control that is gone.
  ASSERT_NE(v.LoadElement("cmd", 2), nullptr);
  v.mgr.AsignarControlAdaptable(*v.Find("cmd", 2), false, false, true, false, 1, 1);
  // The horizontal divisor is 0 and the vertical one is 1, so one half of this registration fails
  // and the other works.
  v.mgr.AsignarControlAdaptable(*v.Find("txt"), true, false, false, true, 0, 1);
  v.mgr.AsignarControlAdaptable(*v.Find("tmr"), false, false, false, false, 1, 1);  // no geometry: no message
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  ASSERT_TRUE(v.UnloadElement("cmd", 2));
  v.Move(0, 0, 8000, 5000);
  // Moving the window may already have raised boxes through its own resize event. They are dropped
  // here so that the call below is checked alone.
  r.clear();
  v.mgr.Resize(v);
  // The control that is gone gives two boxes and the zero divisor a third. They follow the order
  // of registration, and an error in one control does not stop the next.
  EXPECT_EQ(Boxes(r),
            "[Resize Control|Llamada a procedimiento o argumento no válido]"
            "[" + AppTitle() + "|No se pudo recuperar el control 'cmd' de índice '2'.]"
            "[Resize Control|División por cero]");
  // The width of a zero proportion is left alone; the top of the same control still follows.
  EXPECT_EQ(v.G("txt"), (Ventana::Geo{100, 4000, 5800, 500}));
  v.Unload();
}

// --------------------------------------------------------------------------- control memory

TEST_F(ManejadorControles, MemoryFileIsNamedAfterTheLibraryInItsFolder) {
  // A slash is added only where the folder lacks one, so "/" is not doubled, and an empty folder
  // gives the bare file name.
  EXPECT_EQ(ks::clsManejadorControles::strRutaConfiguracion("/app/DLL", "Kelt_Screens"), "/app/DLL/Kelt_Screens.INI");
  EXPECT_EQ(ks::clsManejadorControles::strRutaConfiguracion("/app/DLL/", "Kelt_Screens"), "/app/DLL/Kelt_Screens.INI");
  EXPECT_EQ(ks::clsManejadorControles::strRutaConfiguracion("/", "Kelt_Screens"), "/Kelt_Screens.INI");
  EXPECT_EQ(ks::clsManejadorControles::strRutaConfiguracion("", "Kelt_Screens"), "Kelt_Screens.INI");
  // This copy of the class lives in the test program: its file is named after it.
  ks::clsManejadorControles m;
  EXPECT_EQ(m.strFicheroConfiguracion, relva::sys::ProgramFolder() + "test_kelt_screens.INI");
}

TEST_F(ManejadorControles, ControlValuesAreWrittenAndReadBack) {
  ScriptedResponder r;
  {
    // This window is gone before the second one is filled, so the values can pass between them
    // only through the file.
    Ventana v;
    v.mgr.strFicheroConfiguracion = ini_;
    // The arguments are control, section, key and default. Blanks around section and key are
    // trimmed, so this entry shares the section Opciones with the next one.
    v.mgr.AsignarControlConMemoria(*v.Find("txt"), " Opciones ", " Ruta ", "  /home/datos  ");
    v.mgr.AsignarControlConMemoria(*v.Find("chk"), "Opciones", "Marcar", "1");
    v.mgr.AsignarControlConMemoria(*v.Find("opt", 1), "Orden", "Descripcion", "False");
    // Loading only reads: with no file the defaults are used, and none is created.
    v.mgr.CargarControlesConMemoria(v);
    // No file yet: the defaults, trimmed.
    EXPECT_EQ(v.FindAs<TextBox>("txt")->Text(), "/home/datos");
    EXPECT_EQ(v.FindAs<CheckBox>("chk")->Value(), 1);
    EXPECT_FALSE(fs::exists(ini_));

    v.FindAs<TextBox>("txt")->setText("/otra ruta/con blancos");
    v.FindAs<CheckBox>("chk")->setValue(0);
    v.FindAs<OptionButton>("opt", 1)->setValue(true);
    v.mgr.GuardarControlesConMemoria(v);
  }
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
  // The entries stand under the registered section and key, whatever the window is called.
  std::string f = Fichero();
  // A section holds its keys in the order they were registered. Neither the window's nor the
  // control's name is written, so both can change without losing stored values, while a new
  // section or key name would.
  EXPECT_NE(f.find("[Opciones]\r\nRuta=/otra ruta/con blancos\r\nMarcar=0\r\n"), std::string::npos) << f;
  EXPECT_NE(f.find("[Orden]\r\nDescripcion=True\r\n"), std::string::npos) << f;
  EXPECT_EQ(f.find("F_PRUEBA"), std::string::npos);
  EXPECT_EQ(f.find("txt"), std::string::npos);

  Ventana otra;
  otra.mgr.strFicheroConfiguracion = ini_;
  // These defaults differ from the stored values, so a value taken from the default by mistake
  // would be noticed.
  otra.mgr.AsignarControlConMemoria(*otra.Find("txt"), "Opciones", "Ruta", "x");
  otra.mgr.AsignarControlConMemoria(*otra.Find("chk"), "Opciones", "Marcar", "1");
  otra.mgr.AsignarControlConMemoria(*otra.Find("opt", 1), "Orden", "Descripcion", "False");
  otra.mgr.CargarControlesConMemoria(otra);
  EXPECT_EQ(otra.FindAs<TextBox>("txt")->Text(), "/otra ruta/con blancos");
  EXPECT_EQ(otra.FindAs<CheckBox>("chk")->Value(), 0);
  EXPECT_TRUE(otra.FindAs<OptionButton>("opt", 1)->Value());
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);

  // A key that is missing, with an empty default, gives the empty text.
  Ventana tercera;
  tercera.mgr.strFicheroConfiguracion = ini_;
  // Filled beforehand, so the check proves that the empty default really replaces the text.
  tercera.FindAs<TextBox>("txt")->setText("abc");
  tercera.mgr.AsignarControlConMemoria(*tercera.Find("txt"), "Orden", "Falta", "");
  tercera.mgr.CargarControlesConMemoria(tercera);
  EXPECT_EQ(tercera.FindAs<TextBox>("txt")->Text(), "");
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);
}

TEST_F(ManejadorControles, AControlThatIsGoneDoesNotStopTheOthers) {
  ScriptedResponder r;
  Ventana v;
  v.mgr.strFicheroConfiguracion = ini_;
  ASSERT_NE(v.LoadElement("cmd", 2), nullptr);
  // Registered first, so if its loss stopped the loop, the text box after it would stay unfilled.
  v.mgr.AsignarControlConMemoria(*v.Find("cmd", 2), "S", "Boton", "");
  v.mgr.AsignarControlConMemoria(*v.Find("txt"), "S", "Texto", "valor");
  ASSERT_TRUE(v.UnloadElement("cmd", 2));
  v.mgr.CargarControlesConMemoria(v);
  EXPECT_EQ(v.FindAs<TextBox>("txt")->Text(), "valor");
  v.mgr.GuardarControlesConMemoria(v);
  // Loading and saving each report the lost control once, and its key is not written.
  EXPECT_EQ(Boxes(r),
            "[Cargar Controles con Memoria|Llamada a procedimiento o argumento no válido]"
            "[Guardar Controles con Memoria|Llamada a procedimiento o argumento no válido]");
  std::string f = Fichero();
  EXPECT_NE(f.find("Texto=valor"), std::string::npos) << f;
  EXPECT_EQ(f.find("Boton"), std::string::npos) << f;
}

// --------------------------------------------------------------------------- enabled state

TEST_F(ManejadorControles, EnabledStateIsSavedDisabledAndRestored) {
  ScriptedResponder r;
  Ventana v;
  v.Show();
  v.Find("cmd", 1)->setEnabled(false);
  // The state must be saved before everything is disabled, since the restore puts back exactly
  // what was saved.
  v.mgr.GuardarEstadoControles(v);
  v.mgr.DeshabilitarControles(v);
  // Some controls, such as the line, have no Enabled property and have to be skipped here.
  for (Control* c : v.Controls())
    if (c->HasProperty("Enabled")) {
      EXPECT_FALSE(c->Enabled()) << c->Name() << "(" << c->Index() << ")";
    }
  EXPECT_FALSE(v.Find("lin")->HasProperty("Enabled"));

  // Restoring does not use up the saved state. The controls are disabled again at the end of the
  // first round, and the second round must give the same result.
  for (int vez = 0; vez < 2; ++vez) {
    v.mgr.RecuperarEstadoControles(v);
    EXPECT_TRUE(v.Find("cmd", 0)->Enabled());
    EXPECT_FALSE(v.Find("cmd", 1)->Enabled());  // disabled before, still disabled
    EXPECT_TRUE(v.Find("txt")->Enabled());
    EXPECT_TRUE(v.Find("opt", 0)->Enabled());
    EXPECT_TRUE(v.Find("tmr")->Enabled());
    v.mgr.DeshabilitarControles(v);
  }

  // A new save replaces the old one: now everything stays disabled.
  v.mgr.GuardarEstadoControles(v);
  // At this point the last save holds only disabled controls, so restoring it enables none.
  v.mgr.RecuperarEstadoControles(v);
  EXPECT_FALSE(v.Find("txt")->Enabled());
  EXPECT_TRUE(r.calls().empty()) << Boxes(r);

  // A saved control that is gone is reported and the others are still restored.
  ASSERT_NE(v.LoadElement("cmd", 2), nullptr);
  // Enabled before the save so that there is something to restore; the loop above left it
  // disabled.
  v.Find("txt")->setEnabled(true);
  v.mgr.GuardarEstadoControles(v);
  ASSERT_TRUE(v.UnloadElement("cmd", 2));
  v.mgr.DeshabilitarControles(v);
  // The save still lists element 2, which no longer exists. It costs one box, and the text box
  // gets its state back all the same.
  v.mgr.RecuperarEstadoControles(v);
  EXPECT_TRUE(v.Find("txt")->Enabled());
  EXPECT_EQ(Boxes(r), "[Restaurar Control|Llamada a procedimiento o argumento no válido]");
  v.Unload();
}

}  // namespace
