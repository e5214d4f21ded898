#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QAction>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTranslator>
#include <QTreeView>
#include <unistd.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "shown_texts.h"
#include "window_support.h"

namespace fs = std::filesystem;

using namespace relva::forms;
using relva::test::Activate;
using relva::test::Key;

namespace {

// A window as a designer lays it out: a frame with two options, a button array and labels
// whose Tag names the caption they take.
std::vector<ControlSpec> SelectionTable() {
  using K = ControlKind;
  return {
      {K::Frame, "fra", -1, 120, 120, 5800, 2400, "", "", -1, "T_MARCO"},
      {K::OptionButton, "opt", 0, 240, 360, 2000, 300, "Ascendente", "fra", -1, "T_ASC"},
      {K::OptionButton, "opt", 1, 240, 720, 2000, 300, "Descendente", "fra", -1, "T_DESC"},
      {K::Label, "Lbl", 0, 240, 1200, 1500, 240, "", "fra", -1, "T_NIF"},
      {K::TextBox, "txtNif", -1, 1800, 1200, 1500, 300, "", "fra", -1, "T_NIF"},
      {K::Label, "Lbl", 1, 240, 1600, 1500, 240, "", "fra", -1, "T_NOMBRE"},
      {K::CommandButton, "cmd", 0, 120, 2700, 1200, 375, "", "", -1, "T_ACEPTAR"},
      {K::CommandButton, "cmd", 1, 1440, 2700, 1200, 375, "", "", -1, "T_CANCELAR"},
      {K::ComboList, "cboTipo", -1, 2760, 2700, 1800, 315},
      {K::Timer, "tmr", -1},
  };
}

class SelectionForm : public Form {
 public:
  SelectionForm() : Form("F_SELECCION") {
    setBorderStyle(vbSizable);
    Move(0, 0, 6000, 4000);
    built = Build(SelectionTable());
  }
  void Form_Resize() override {
    ++resizes;
    // Follow the bottom edge, as the proportional layout does with proportion 1.
    if (auto* b = FindAs<CommandButton>("cmd", 0)) b->setTop(ScaleHeight() - 1300);
  }
  bool built = false;
  int resizes = 0;
};

}  // namespace

TEST(Form, BuildsFromAControlTableAndFindsControlsByNameAndIndex) {
  SelectionForm f;
  ASSERT_TRUE(f.built);
  EXPECT_EQ(f.Controls().size(), 10u);
  EXPECT_EQ(f.Controls().front()->Name(), "fra");
  EXPECT_EQ(f.Controls().back()->TypeName(), "Timer");

  Control* c = f.Find("CMD", 1);  // names ignore case
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name(), "cmd");
  EXPECT_EQ(c->Index(), 1);
  EXPECT_EQ(f.Find("cmd"), nullptr);  // an array element needs its index
  EXPECT_EQ(f.Find("cmd", 2), nullptr);
  EXPECT_NE(f.Find("txtnif"), nullptr);
  EXPECT_EQ(f.Find("txtNif", 0), nullptr);
  ASSERT_EQ(f.Array("opt").size(), 2u);
  EXPECT_EQ(f.Array("opt")[1]->Index(), 1);

  // A name is one control or an array; a taken name and index is refused.
  EXPECT_EQ(f.Add<Label>("cmd"), nullptr);
  EXPECT_EQ(f.Add<Label>("txtNif", 0), nullptr);
  EXPECT_EQ(f.Add<CommandButton>("cmd", 1), nullptr);
  EXPECT_FALSE(f.Build({{ControlKind::Label, "lblX", -1, 0, 0, 10, 10, "", "noSuchFrame"}}));

  // Geometry stays in twips and lands on the pixels of the screen's scale.
  Control* t = f.Find("txtNif");
  EXPECT_EQ(t->Left(), 1800);
  EXPECT_EQ(t->Width(), 1500);
  EXPECT_EQ(t->Widget()->x(), TwipsToPixelsX(1800));
  EXPECT_EQ(t->Widget()->parentWidget(), f.Find("fra")->Widget());  // inside its frame
  EXPECT_EQ(t->Container(), f.Find("fra"));
}

TEST(Form, GenericAccessReachesExactlyTheKindsProperties) {
  SelectionForm f;
  Control* lbl = f.Find("Lbl", 0);
  Control* txt = f.Find("txtNif");
  Value v;
  EXPECT_TRUE(lbl->SetProperty("caption", "NIF:"));
  EXPECT_TRUE(lbl->GetProperty("Caption", v));
  EXPECT_EQ(v.ToText(), "NIF:");
  EXPECT_FALSE(txt->SetProperty("Caption", "x"));  // a text box has no caption
  EXPECT_FALSE(txt->HasProperty("Caption"));
  EXPECT_TRUE(txt->SetProperty("Text", "12345678Z"));
  EXPECT_TRUE(txt->GetValue(v));  // its default property
  EXPECT_EQ(v.ToText(), "12345678Z");
  EXPECT_FALSE(lbl->SetProperty("TabStop", false));  // labels take no focus
  EXPECT_FALSE(txt->SetProperty("NoSuchThing", 1));
  EXPECT_FALSE(txt->GetProperty("Index", v));  // not in an array
  EXPECT_TRUE(lbl->GetProperty("Index", v));
  EXPECT_EQ(v.Int(), 0);
  EXPECT_FALSE(f.Find("tmr")->HasProperty("Left"));
  EXPECT_TRUE(f.Find("tmr")->HasProperty("Enabled"));
  EXPECT_TRUE(f.Find("tmr")->SetProperty("Interval", 250));
  EXPECT_FALSE(txt->SetProperty("Width", "ancho"));
  EXPECT_TRUE(txt->SetProperty("Width", "2000"));
  EXPECT_EQ(txt->Width(), 2000);

  EXPECT_TRUE(f.SetProperty("Caption", "Selección"));
  EXPECT_TRUE(f.GetProperty("MDIChild", v));
  EXPECT_FALSE(v.Bool(true));
  EXPECT_EQ(f.Caption(), "Selección");
}

TEST(Form, CaptionsSetByTagFromAMessageTable) {
  SelectionForm f;
  const std::map<std::string, std::string> texts = {
      {"T_MARCO", "Orden"}, {"T_ASC", "&Ascendente"}, {"T_NIF", "NIF"}, {"T_NOMBRE", "Nombre"},
      {"T_ACEPTAR", "&Aceptar"}, {"T_CANCELAR", "&Cancelar"}};
  int set = 0, passed = 0;
  for (Control* c : f.Controls()) {
    auto it = texts.find(c->Tag());
    if (it == texts.end()) continue;
    if (c->SetProperty("Caption", it->second)) ++set;
    else ++passed;  // controls without a caption are passed over
  }
  EXPECT_EQ(set, 6);
  EXPECT_EQ(passed, 1);  // the text box tagged T_NIF
  EXPECT_EQ(f.FindAs<CommandButton>("cmd", 0)->Caption(), "&Aceptar");
  EXPECT_EQ(f.FindAs<Label>("Lbl", 1)->Caption(), "Nombre");
  EXPECT_EQ(f.FindAs<OptionButton>("opt", 1)->Caption(), "Descendente");  // no tag text: unchanged
  EXPECT_EQ(f.FindAs<TextBox>("txtNif")->Text(), "");
}

TEST(Form, ResizeMovesControlsAndTwipsSurviveTheRoundTrip) {
  SelectionForm f;
  f.Show();
  ASSERT_TRUE(f.Visible());
  f.setWidth(8000);
  f.setHeight(5000);
  QApplication::processEvents();
  EXPECT_EQ(f.Width(), 8000);
  EXPECT_EQ(f.Height(), 5000);
  EXPECT_GT(f.resizes, 0);
  auto* b = f.FindAs<CommandButton>("cmd", 0);
  EXPECT_EQ(b->Top(), f.ScaleHeight() - 1300);
  // The registered geometry comes back exactly after a resize and back.
  Control* t = f.Find("txtNif");
  t->Move(100, 3000, 5800, 500);
  t->setWidth(t->Width() + 2000);
  t->setTop(t->Top() + 1000);
  EXPECT_EQ(t->Width(), 7800);
  EXPECT_EQ(t->Top(), 4000);
  t->setWidth(t->Width() - 2000);
  t->setTop(t->Top() - 1000);
  EXPECT_EQ(t->Width(), 5800);
  EXPECT_EQ(t->Top(), 3000);
  EXPECT_EQ(t->Left(), 100);
  EXPECT_EQ(t->Height(), 500);
  f.Unload();
}

TEST(Form, ASizeSetWhileHiddenIsTheOuterSizeOnceShown) {
  SelectionForm f;
  f.Move(300, 300, 6000, 4000);
  f.Show();
  QApplication::processEvents();
  EXPECT_EQ(f.Width(), 6000);
  EXPECT_EQ(f.Height(), 4000);
  // The frame takes its share of the outer size, as in VB.
  EXPECT_LE(f.ScaleWidth(), 6000);
  EXPECT_LE(f.ScaleHeight(), 4000);
  f.Unload();
}

namespace {
// A modal dialog: a text and two buttons; OK asks for confirmation through a message box.
class NifDialog : public Form {
 public:
  NifDialog() : Form("F_NIF") {
    txt = Add<TextBox>("txtNif");
    ok = Add<CommandButton>("cmd", 0);
    cancel = Add<CommandButton>("cmd", 1);
    ok->setDefault(true);
    cancel->setCancel(true);
    ok->Click = [this] {
      if (MsgBox("¿Cambiar el NIF?", vbYesNo + vbQuestion) != vbYes) return;
      booAceptar = true;
      strNif = txt->Text();
      Unload();
    };
    cancel->Click = [this] { Unload(); };
  }
  void Form_QueryUnload(int&, int mode) override { modes.push_back(mode); }
  TextBox* txt;
  CommandButton *ok, *cancel;
  bool booAceptar = false;
  std::string strNif;
  std::vector<int> modes;
};
}  // namespace

TEST(Form, ModalDialogIsAnsweredThroughTheScript) {
  SetAppTitle("Oldaneko Deze Zavezuza");
  ScriptedResponder boxes({vbNo, vbYes});
  ScriptedDialogs dialogs;
  NifDialog dlg;
  dialogs.pushModal([](Form& f) {
    f.FindAs<TextBox>("txtNif")->setText("12345678Z");
    f.FindAs<CommandButton>("cmd", 0)->Press();  // the first box says No: the window stays
    EXPECT_TRUE(f.Visible());
    f.FindAs<CommandButton>("cmd", 0)->Press();
  });
  dlg.Show(vbModal);  // returns: the script answered it
  EXPECT_TRUE(dlg.booAceptar);
  EXPECT_EQ(dlg.strNif, "12345678Z");
  EXPECT_FALSE(dlg.Loaded());
  EXPECT_EQ(dlg.strNif, "12345678Z");  // members stay readable after Unload
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[0].prompt, "¿Cambiar el NIF?");
  EXPECT_EQ(boxes.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(boxes.calls()[1].buttons, vbYesNo + vbQuestion);
  ASSERT_EQ(dialogs.modals().size(), 1u);
  EXPECT_EQ(dialogs.modals()[0], "F_NIF");
  EXPECT_EQ(dlg.modes, std::vector<int>{vbFormCode});
  EXPECT_EQ(dialogs.leftOpen(), 0);

  // Shown again with no action scripted: closed as by its close box, never waiting.
  dlg.booAceptar = false;
  dlg.Show(vbModal);
  EXPECT_FALSE(dlg.booAceptar);
  EXPECT_EQ(dialogs.leftOpen(), 1);
  EXPECT_EQ(dlg.modes.back(), vbFormControlMenu);
}

TEST(Form, RealModalLoopEndsWhenTheWindowIsHidden) {
  relva::test::UnscriptedAllowed realLoop;  // the timer below acts as the user
  NifDialog dlg;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(dlg.IsModal());
    dlg.txt->setText("X");
    dlg.cancel->Press();
  });
  dlg.Show(vbModal);
  EXPECT_FALSE(dlg.Loaded());
  EXPECT_FALSE(dlg.IsModal());
}

namespace {
class GuardedForm : public Form {
 public:
  explicit GuardedForm(std::string name) : Form(std::move(name)) {}
  void Form_QueryUnload(int& cancel, int mode) override {
    log->push_back(Name() + ":Q" + std::to_string(mode));
    if (refuse) cancel = 1;
  }
  void Form_Unload(int&) override { log->push_back(Name() + ":U"); }
  bool refuse = false;
  std::vector<std::string>* log = nullptr;
};
}  // namespace

TEST(Form, QueryUnloadCanRefuseAndTheMdiFrameAsksItsChildrenFirst) {
  std::vector<std::string> log;
  {
    MdiForm mdi("Mdi");
    GuardedForm child("F_DECLARANTE");
    child.log = &log;
    child.setMDIChild(true);
    mdi.Show();
    child.Show();
    EXPECT_EQ(mdi.Children().size(), 1u);
    EXPECT_TRUE(child.Visible());

    child.refuse = true;
    EXPECT_FALSE(mdi.Unload(vbFormControlMenu));
    EXPECT_TRUE(child.Loaded());
    EXPECT_TRUE(mdi.Loaded());
    EXPECT_EQ(log, std::vector<std::string>({"F_DECLARANTE:Q4"}));

    child.refuse = false;
    log.clear();
    EXPECT_TRUE(mdi.Unload(vbFormControlMenu));
    EXPECT_EQ(log, std::vector<std::string>({"F_DECLARANTE:Q4", "F_DECLARANTE:Q4", "F_DECLARANTE:U"}));
    EXPECT_FALSE(child.Loaded());
    EXPECT_TRUE(mdi.Children().empty());
  }
  // A plain window whose close box is refused stays open.
  GuardedForm w("F_IMPORTAR");
  w.log = &log;
  w.refuse = true;
  w.Show();
  w.Widget()->close();
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(log.back(), "F_IMPORTAR:Q0");
  w.refuse = false;
  w.Widget()->close();
  EXPECT_FALSE(w.Visible());
  EXPECT_FALSE(w.Loaded());
}

TEST(Form, ActiveFlagWaitReturnsWhenTheWindowClearsIt) {
  // The opener of a modeless window waits on booActivo; the window clears it on unload.
  struct Importer : Form {
    Importer() : Form("F_IMPORTAR") {}
    void Form_Unload(int&) override { booActivo = false; }
    Flag booActivo;
  } w;
  w.booActivo = true;
  w.Show();
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (++ticks == 3) w.Unload();
  });
  tick.start(5);
  w.booActivo.WaitWhile(true);
  EXPECT_FALSE(w.booActivo);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(w.Visible());

  // Waiting on a flag that is already clear returns at once; so does waiting on a hidden window.
  w.booActivo.WaitWhile(true);
  w.WaitWhileShown();
}

TEST(Form, WaitWhileShownEndsOnHide) {
  Form w("frmListaBuscar");
  w.Show();
  QTimer::singleShot(1, [&] { w.Hide(); });
  w.WaitWhileShown();
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(w.Loaded());
}

TEST(Form, EnterActsAsTabWhereAskedAndKeyPressCanChangeOrSwallowKeys) {
  Form f("F_PRESENTADOR");
  auto* a = f.Add<TextBox>("txt", 0);
  auto* b = f.Add<TextBox>("txt", 1);
  auto* c = f.Add<TextBox>("txt", 2);
  auto* ok = f.Add<CommandButton>("cmdAceptar");
  a->Move(0, 0, 1000, 300);
  b->Move(0, 400, 1000, 300);
  c->Move(0, 800, 1000, 300);
  ok->Move(0, 1200, 1000, 300);
  int presses = 0;
  ok->Click = [&] { ++presses; };
  ok->setDefault(true);
  Activate(f);
  ASSERT_TRUE(a->SetFocus());
  QApplication::processEvents();
  ASSERT_TRUE(a->HasFocus());

  // Without Enter-as-Tab, Enter presses the default button.
  Key(a->Widget(), Qt::Key_Return);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(a->HasFocus());

  f.setEnterAsTab(true);
  Key(a->Widget(), Qt::Key_Return);
  EXPECT_TRUE(b->HasFocus());
  EXPECT_EQ(presses, 1);
  Key(b->Widget(), Qt::Key_Enter);
  EXPECT_TRUE(c->HasFocus());

  // The tab order follows TabIndex.
  c->setTabIndex(0);
  EXPECT_EQ(c->TabIndex(), 0);
  EXPECT_EQ(a->TabIndex(), 1);

  // KeyPress upper-cases letters and swallows digits.
  c->KeyPress = [](int& k) {
    if (k >= 'a' && k <= 'z') k -= 32;
    else if (k >= '0' && k <= '9') k = 0;
  };
  Key(c->Widget(), Qt::Key_A, Qt::NoModifier, "a");
  Key(c->Widget(), Qt::Key_1, Qt::NoModifier, "1");
  Key(c->Widget(), Qt::Key_B, Qt::NoModifier, "b");
  EXPECT_EQ(c->Text(), "AB");

  // An editable combo hears each key once, though its line passes Enter on to it.
  auto* cbo = f.Add<ComboBox>("cboBuscar", 0, nullptr, 0);
  cbo->Move(0, 1600, 1000, 300);
  f.setEnterAsTab(false);
  std::vector<int> comboKeys;
  cbo->KeyPress = [&](int& k) { comboKeys.push_back(k); };
  ASSERT_TRUE(cbo->SetFocus());
  QApplication::processEvents();
  QWidget* line = QApplication::focusWidget();
  ASSERT_NE(line, nullptr);
  Key(line, Qt::Key_Q, Qt::NoModifier, "q");
  Key(line, Qt::Key_Return);
  EXPECT_EQ(comboKeys, std::vector<int>({'q', 13}));
  EXPECT_EQ(cbo->Text(), "q");

  // A form with KeyPreview sees keys first.
  struct Preview : Form {
    Preview() : Form("F_PREVIEW") {}
    void Form_KeyPress(int& k) override {
      seen.push_back(k);
      if (k == 13) k = 0;
    }
    std::vector<int> seen;
  } p;
  auto* t = p.Add<TextBox>("txtDato");
  p.setKeyPreview(true);
  Activate(p);
  t->SetFocus();
  Key(t->Widget(), Qt::Key_X, Qt::NoModifier, "x");
  Key(t->Widget(), Qt::Key_Return);
  EXPECT_EQ(p.seen, std::vector<int>({'x', 13}));
  EXPECT_EQ(t->Text(), "x");
}

TEST(Form, GotFocusLostFocusAndValidate) {
  Form f("F_ATTCON");
  auto* a = f.Add<TextBox>("txtA");
  auto* b = f.Add<TextBox>("txtB");
  a->Move(0, 0, 1000, 300);
  b->Move(0, 400, 1000, 300);
  std::vector<std::string> log;
  bool refuse = true;
  a->GotFocus = [&] { log.push_back("A+"); };
  a->LostFocus = [&] { log.push_back("A-"); };
  a->Validate = [&](bool& cancel) {
    log.push_back("Av");
    cancel = refuse;
  };
  b->GotFocus = [&] { log.push_back("B+"); };
  Activate(f);
  a->SetFocus();
  QApplication::processEvents();
  b->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(a->HasFocus());  // Validate cancelled: the focus came back
  refuse = false;
  b->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(b->HasFocus());
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "A+");
  EXPECT_EQ(log[1], "Av");
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), std::vector<std::string>({"Av", "A-", "B+"}));
}

// However a button is pressed, a control that refuses to let the focus go keeps the button from
// acting and has the focus again: a click that moves the focus, the button's access key (which
// moves the focus to it first, as the platform the windows come from does), the access key of a
// label that names a picture button. The control refuses by its Validate, or by a message box
// and a refused leave as a number box does; the box answered by a script, or a real one that a
// key press closes while it is modal (its events then come as a user's do). Once the control
// lets go, each way acts once, after the control's LostFocus.
TEST(Form, AButtonActsOnlyWhenTheControlItLeavesLetsGo) {
  enum Forma { kClic, kTecla, kEtiqueta };
  enum Rechazo { kValidate, kCajaGuion, kCajaReal };
  for (Rechazo rechazo : {kValidate, kCajaGuion, kCajaReal})
    for (Forma forma : {kClic, kTecla, kEtiqueta}) {
      SCOPED_TRACE(std::to_string(forma) + " " + std::to_string(rechazo));
      Form f("F_BOTONES");
      f.Move(0, 0, 6000, 3000);
      auto* a = f.Add<TextBox>("txtA");
      a->Move(0, 0, 2000, 300);
      auto* ok = f.Add<CommandButton>("cmdAceptar");
      ok->Move(0, 600, 1200, 400);
      ok->setCaption("&Aceptar");
      auto* dibujo = f.Add<CommandButton>("cmdImprimir");
      dibujo->Move(0, 1200, 500, 500);
      auto* rotulo = f.Add<Label>("lblImprimir");
      rotulo->Move(600, 1300, 1500, 300);
      rotulo->setCaption("&Imprimir");
      rotulo->setBuddy(dibujo);
      std::vector<std::string> log;
      bool refuse = true;
      if (rechazo == kValidate) {
        a->LostFocus = [&] { log.push_back("A-"); };
        a->Validate = [&](bool& cancel) { cancel = refuse; };
      } else {
        a->LostFocus = [&] {
          if (!refuse) {
            log.push_back("A-");
            return;
          }
          MsgBox("no cabe", vbExclamation);
          a->LeaveRefused();
        };
      }
      ok->Click = [&] { log.push_back("ok"); };
      dibujo->Click = [&] { log.push_back("imprimir"); };
      CommandButton& target = forma == kEtiqueta ? *dibujo : *ok;
      const std::string acts = forma == kEtiqueta ? "imprimir" : "ok";
      std::unique_ptr<ScriptedResponder> script;
      std::unique_ptr<relva::test::UnscriptedAllowed> realBoxes;
      if (rechazo == kCajaReal) realBoxes = std::make_unique<relva::test::UnscriptedAllowed>();
      else script = std::make_unique<ScriptedResponder>();
      int shown = 0;
      QTimer closer;
      QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
          ++shown;
          QTest::keyClick(box, Qt::Key_Return);
        }
      });
      closer.start(10);
      auto press = [&] {
        if (forma == kClic) QTest::mouseClick(target.Widget(), Qt::LeftButton);
        else QTest::keyClick(QApplication::focusWidget(), forma == kTecla ? Qt::Key_A : Qt::Key_I, Qt::AltModifier);
        QApplication::processEvents();
      };
      Activate(f);
      ASSERT_TRUE(relva::test::Focus(*a));
      press();
      EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
      if (rechazo != kValidate) {
        EXPECT_EQ(rechazo == kCajaReal ? shown : static_cast<int>(script->calls().size()), 1);
      }
      EXPECT_EQ(f.Widget()->focusWidget(), a->Widget());
      Activate(f);  // as the window is again once a box has gone
      EXPECT_TRUE(a->HasFocus());
      refuse = false;
      press();
      EXPECT_EQ(log, (std::vector<std::string>{"A-", acts}));
      EXPECT_TRUE(target.HasFocus());
      // Pressed again with the focus already on it, the button acts at once.
      press();
      EXPECT_EQ(log, (std::vector<std::string>{"A-", acts, acts}));
      f.Unload();
    }
}

TEST(Form, EscClosesAWindowThatAsksForItAndAnOwnerlessWindowOpensCentred) {
  // Esc on a window without a cancel button closes it only when the window asks for that, as
  // its close box would (QueryUnload sees the control-menu mode).
  for (bool closes : {false, true}) {
    struct Visor : Form {
      Visor() : Form("F_MOSTRAR") {}
      void Form_QueryUnload(int&, int mode) override { modes.push_back(mode); }
      std::vector<int> modes;
    } f;
    auto* t = f.Add<TextBox>("txtMensajes", -1, nullptr, true);
    t->Move(0, 0, 3000, 2000);
    f.setEscapeCloses(closes);
    Activate(f);
    ASSERT_TRUE(relva::test::Focus(*t));
    relva::test::Stroke(nullptr, Qt::Key_Escape);
    EXPECT_EQ(f.Loaded(), !closes);
    EXPECT_EQ(f.modes, closes ? std::vector<int>{vbFormControlMenu} : std::vector<int>{});
    f.Unload();
  }
  // A window centred on its owner, shown without one, stands in the middle of the screen.
  Form g("F_CONSULTA");
  g.setStartUpPosition(vbStartUpOwner);
  g.Move(0, 0, 6000, 4500);
  g.Show();
  QApplication::processEvents();
  const long tolerancia = 2 * std::lround(TwipsPerPixelX());
  EXPECT_NEAR(g.Left(), (ScreenWidth() - g.Width()) / 2, tolerancia);
  EXPECT_NEAR(g.Top(), (ScreenHeight() - g.Height()) / 2, tolerancia);
  g.Unload();
}

TEST(Form, LoadedArrayElementsCopyTheFirstAndStartHidden) {
  Form f("F_PARAMETROS");
  auto* first = f.Add<Label>("lbl", 0);
  first->Move(120, 240, 3000, 255);
  first->setCaption("Ejercicio");
  first->setTag("1");
  first->setFontBold(true);
  auto* copy = dynamic_cast<Label*>(f.LoadElement("lbl", 3));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Caption(), "Ejercicio");
  EXPECT_EQ(copy->Width(), 3000);
  EXPECT_EQ(copy->Tag(), "1");
  EXPECT_TRUE(copy->Font().bold);
  EXPECT_FALSE(copy->Visible());
  EXPECT_EQ(f.Find("lbl", 3), copy);
  EXPECT_EQ(f.LoadElement("lbl", 3), nullptr);  // taken
  EXPECT_EQ(f.LoadElement("noArray", 1), nullptr);
  copy->setTop(first->Top() + 300);
  copy->setVisible(true);
  EXPECT_TRUE(copy->Visible());
  EXPECT_TRUE(f.UnloadElement("lbl", 3));
  EXPECT_EQ(f.Find("lbl", 3), nullptr);
  EXPECT_EQ(f.Array("lbl").size(), 1u);
}

TEST(Form, PopupMenuAndMenusByName) {
  ScriptedDialogs dialogs;
  Form f("F_LISTA");
  auto* pop = f.Add<Menu>("mnuOrden");
  auto* asc = f.Add<Menu>("mnuAscDesc", 0, pop);
  auto* sep = f.Add<Menu>("mnuSep", -1, pop);
  auto* desc = f.Add<Menu>("mnuAscDesc", 1, pop);
  ASSERT_TRUE(pop && asc && sep && desc);
  pop->setVisible(false);
  asc->setCaption("Ascendente");
  sep->setCaption("-");
  desc->setCaption("Descendente");
  // A "-" caption is a separator line, drawn without the dash (a separator's text would show).
  EXPECT_TRUE(sep->Action()->isSeparator());
  EXPECT_TRUE(sep->Action()->text().isEmpty());
  EXPECT_EQ(sep->Caption(), "-");
  sep->setCaption("Otra");
  EXPECT_FALSE(sep->Action()->isSeparator());
  EXPECT_EQ(sep->Action()->text(), "Otra");
  sep->setCaption("-");
  std::vector<int> chosen;
  asc->Click = [&] { chosen.push_back(0); };
  desc->Click = [&] { chosen.push_back(1); };
  dialogs.pushPopup([&](Menu& m) {
    EXPECT_EQ(m.Items().size(), 3u);
    return desc;
  });
  f.PopupMenu(*pop);
  f.PopupMenu(*pop);  // nothing scripted: nothing chosen
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(dialogs.popups(), std::vector<std::string>({"mnuOrden", "mnuOrden"}));
  EXPECT_TRUE(desc->SetProperty("Checked", true));
  EXPECT_TRUE(desc->Checked());
  EXPECT_TRUE(asc->SetProperty("Enabled", false));
  EXPECT_FALSE(asc->HasProperty("Left"));
  desc->setEnabled(false);
  desc->Choose();
  EXPECT_EQ(chosen.size(), 1u);  // a disabled entry does nothing
}

TEST(Form, InputBoxGoesThroughTheScriptWithTheApplicationTitle) {
  SetAppTitle("Relva 2005");
  ScriptedDialogs dialogs;
  dialogs.pushInput("Nueva");
  dialogs.pushInput(std::nullopt);
  EXPECT_EQ(InputBox("Escriba el nombre de la nueva carpeta", "Crear Carpeta"), "Nueva");
  EXPECT_EQ(InputBox("Otra"), "");
  EXPECT_EQ(InputBox("Sin guion"), "");
  ASSERT_EQ(dialogs.inputs().size(), 3u);
  EXPECT_EQ(dialogs.inputs()[0].title, "Crear Carpeta");
  EXPECT_EQ(dialogs.inputs()[1].title, "Relva 2005");
}

TEST(Form, ScriptedDialogsNestAndPutBackWhatTheyCovered) {
  ScriptedDialogs outer;
  outer.pushInput("de fuera");
  Form f("F_LISTA");
  auto* pop = f.Add<Menu>("mnuOrden");
  f.Add<Menu>("mnuAsc", -1, pop)->setCaption("Ascendente");
  {
    ScriptedDialogs inner;
    inner.pushInput("de dentro");
    EXPECT_EQ(InputBox("¿Nombre?"), "de dentro");
    NifDialog dlg;
    dlg.Show(vbModal);
    f.PopupMenu(*pop);
    EXPECT_EQ(inner.modals(), std::vector<std::string>{"F_NIF"});
    EXPECT_EQ(inner.popups(), std::vector<std::string>{"mnuOrden"});
  }
  EXPECT_EQ(InputBox("¿Nombre?"), "de fuera");
  NifDialog dlg;
  dlg.Show(vbModal);  // the outer script closes it
  f.PopupMenu(*pop);
  EXPECT_EQ(outer.inputs().size(), 1u);
  EXPECT_EQ(outer.modals(), std::vector<std::string>{"F_NIF"});
  EXPECT_EQ(outer.popups(), std::vector<std::string>{"mnuOrden"});
  EXPECT_EQ(outer.leftOpen(), 1);
}

// Nothing scripted: each box or dialog fails the test with what it shows, and is answered as a
// user who backs out, at once.
TEST(Form, UnscriptedDialogsFailTheTestAndNeverWait) {
  SetAppTitle("Relva 2005");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(InputBox("Escriba el nombre", "Crear Carpeta", "Nueva"), ""),
                          "Unscripted input box \"Crear Carpeta\": Escriba el nombre");
  EXPECT_NONFATAL_FAILURE(
      {
        NifDialog dlg;
        dlg.setCaption("Cambio de NIF");
        dlg.Show(vbModal);
        EXPECT_FALSE(dlg.Loaded());
        EXPECT_EQ(dlg.modes, std::vector<int>{vbFormControlMenu});
      },
      "Unscripted modal window F_NIF \"Cambio de NIF\"");
  EXPECT_NONFATAL_FAILURE(
      {
        CommonDialog cd;
        cd.DialogTitle = "Guardar copia";
        cd.FileName = "copia.zip";
        EXPECT_FALSE(cd.ShowSave());
        EXPECT_EQ(cd.FileName, "copia.zip");
      },
      "Unscripted save file dialog \"Guardar copia\": copia.zip");
  EXPECT_NONFATAL_FAILURE(
      {
        Form f("F_LISTA");
        auto* pop = f.Add<Menu>("mnuOrden");
        f.Add<Menu>("mnuAsc", -1, pop)->Click = [] { ADD_FAILURE() << "chosen"; };
        f.PopupMenu(*pop);
      },
      "Unscripted popup menu mnuOrden");
  // A box of a window the test drives, left unscripted: reported, and answered as a user who
  // backs out (No here), so nothing is changed or retried unattended.
  EXPECT_NONFATAL_FAILURE(
      {
        NifDialog dlg;
        dlg.Show();
        dlg.ok->Press();
        EXPECT_FALSE(dlg.booAceptar);
      },
      "Unscripted message box \"Relva 2005\": ¿Cambiar el NIF?");
}

TEST(Form, HourglassIsBalanced) {
  EXPECT_EQ(MousePointer(), vbDefault);
  SetMousePointer(vbHourglass);
  SetMousePointer(vbHourglass);
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  SetMousePointer(vbDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    Hourglass outer;
    {
      Hourglass inner;
    }
    EXPECT_EQ(MousePointer(), vbHourglass);
  }
  EXPECT_EQ(MousePointer(), vbDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Form, TwipsFollowTheScreenScale) {
  EXPECT_DOUBLE_EQ(TwipsPerPixelX() * QApplication::primaryScreen()->logicalDotsPerInchX(), 1440.0);
  EXPECT_EQ(PixelsToTwipsX(TwipsToPixelsX(1500)), 1500);
  EXPECT_EQ(RGB(255, 255, 192), 0xC0FFFF);
  EXPECT_EQ(ToQColor(0xC0FFFF), QColor(255, 255, 192));
  EXPECT_EQ(ToQColor(0x800000), QColor(0, 0, 128));
  EXPECT_EQ(SubstituteFontFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(SubstituteFontFamily("MS Sans Serif"), "Liberation Sans");
}

TEST(Form, TheActiveMdiChildsMenusStandInTheFramesMenuBar) {
  MdiForm mdi("Mdi");
  auto* archivo = mdi.Add<Menu>("mnuArchivo");
  archivo->setCaption("&Archivo");
  mdi.Add<Menu>("mnuSalir", -1, archivo)->setCaption("Salir");
  Form child("F_DECLARANTE_LISTA");
  child.setMDIChild(true);
  auto* own = child.Add<Menu>("mnuLista");
  child.Add<Menu>("mnuDAdjuntos", 0, own)->setCaption("Adjuntos");
  struct Counted : Form {
    Counted() : Form("F_PRESENTADOR_LISTA") { setMDIChild(true); }
    void Form_Activate() override { ++activations; }
    void Form_Deactivate() override { ++deactivations; }
    int activations = 0, deactivations = 0;
  } other;
  mdi.Show();
  other.Show();
  child.Show();
  QApplication::processEvents();
  ASSERT_EQ(mdi.ActiveForm(), &child);
  EXPECT_GE(other.activations, 1);
  EXPECT_EQ(other.deactivations, 1);  // the new child took over
  auto bar = mdi.MenuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0], own->Action());
  EXPECT_TRUE(child.Unload());
  QApplication::processEvents();
  bar = mdi.MenuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0], archivo->Action());
  // In the active frame, as the program runs: a child whose load gave one of its controls the
  // focus is activated by the area as it joins, and its menus take the bar all the same.
  Activate(mdi);
  Form lista("F_DECLARANTE_LISTA");
  lista.setMDIChild(true);
  auto* buscar = lista.Add<TextBox>("txtBuscar");
  buscar->Move(0, 0, 2000, 300);
  auto* vacio = lista.Add<Menu>("mnu");
  vacio->setCaption("");
  other.Unload();
  QApplication::processEvents();
  ASSERT_TRUE(lista.Load());
  buscar->SetFocus();  // as the list's load does
  lista.Show();
  QApplication::processEvents();
  ASSERT_EQ(mdi.ActiveForm(), &lista);
  bar = mdi.MenuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0], vacio->Action());
  EXPECT_TRUE(lista.Unload());
  QApplication::processEvents();
  bar = mdi.MenuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0], archivo->Action());
}

TEST(Form, FormsListsTheLoadedWindowsInLoadOrder) {
  Form a("F_A"), b("F_B");
  b.Load();
  a.Load();
  std::vector<std::string> names;
  for (Form* f : Forms()) names.push_back(f->Name());
  EXPECT_EQ(names, std::vector<std::string>({"F_B", "F_A"}));
  b.Unload();
  ASSERT_EQ(Forms().size(), 1u);
  EXPECT_EQ(Forms()[0], &a);
}

TEST(Form, AWaitOnAWindowThatIsDestroyedEnds) {
  auto* w = new Form("F_TEMPORAL");
  w->Show();
  QTimer::singleShot(1, [w] { delete w; });
  w->WaitWhileShown();  // must return, and touch nothing of the deleted window
  SUCCEED();
}

namespace {
// Shows a real message box (nothing scripted) and reads its buttons' captions, access-key marks
// dropped; the box is answered with its first button.
std::vector<std::string> ButtonsShown(int style) {
  std::vector<std::string> shown;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        look.stop();
        QList<QAbstractButton*> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : buttons) shown.push_back(b->text().remove('&').toStdString());
        buttons.front()->click();
      }
  });
  look.start(20);
  UnscriptedHandler before = SetUnscriptedHandler(nullptr);
  MsgBox("¿Desea continuar?", style, "Relva");
  SetUnscriptedHandler(before);
  std::sort(shown.begin(), shown.end());
  return shown;
}
}  // namespace

TEST(MsgBox, TheStandardButtonsSpeakTheProgramsLanguage) {
  // Spanish from Qt's own translations; Basque, which Qt does not carry, from the layer.
  SetPlatformLanguage(" c ");
  EXPECT_EQ(PlatformLanguage(), "C");
  EXPECT_TRUE(LoadPlatformTranslations()) << "Qt's Spanish translations (qt6-translations-l10n)";
  EXPECT_EQ(ButtonsShown(vbYesNo), (std::vector<std::string>{"No", "Sí"}));
  EXPECT_EQ(ButtonsShown(vbOKCancel), (std::vector<std::string>{"Aceptar", "Cancelar"}));
  SetPlatformLanguage("e");
  EXPECT_EQ(PlatformLanguage(), "E");
  EXPECT_EQ(ButtonsShown(vbYesNoCancel), (std::vector<std::string>{"Bai", "Ez", "Utzi"}));
  EXPECT_EQ(ButtonsShown(vbOKOnly), (std::vector<std::string>{"Onartu"}));
  EXPECT_EQ(ButtonsShown(vbAbortRetryIgnore), (std::vector<std::string>{"Berriro saiatu", "Eten", "Ez ikusi"}));
  SetPlatformLanguage("C");
}

namespace {

// The texts of the real dialog that `show` opens, read once its list holds the folder's entries.
QStringList ShownBy(const std::function<void()>& show) {
  QStringList texts;
  int waits = 0;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        auto* tree = d->findChild<QTreeView*>();
        if (tree && tree->model()->rowCount(tree->rootIndex()) < 1 && ++waits < 100) return;
        look.stop();
        texts = relva::test::ShownTexts(d);
        d->reject();
      }
  });
  look.start(20);
  UnscriptedHandler before = SetUnscriptedHandler(nullptr);
  show();
  SetUnscriptedHandler(before);
  return texts;
}

}  // namespace

// The open, save and folder dialogs, on a folder holding a folder and a file: in Basque not one
// word of what the Spanish dialog shows (the folder's own names aside), in Spanish not one word of
// the English that Qt would show untranslated, nor of the month names and kinds a file list shows
// in English; the system layer's reasons follow the same language.
TEST(FileDialogs, OpenSaveAndFolderDialogsSpeakTheProgramsLanguage) {
  ASSERT_TRUE(LoadPlatformTranslations()) << "Qt's Spanish translations (qt6-translations-l10n)";
  relva::test::SourceTexts sources;
  QCoreApplication::installTranslator(&sources);
  const fs::path dir = fs::temp_directory_path() / ("relva_dialogos_" + std::to_string(::getpid()));
  fs::create_directories(dir / "qqq");
  std::ofstream(dir / "zzz.txt") << "x";
  // The folder's own names, and the home's that the places list shows.
  const std::set<std::string> names = {"qqq", "zzz", "txt", "relva", "dialogos", "tmp",
                                       QDir::home().dirName().toLower().toStdString()};
  struct Kind {
    const char* what;
    std::function<void()> show;
  } const kinds[] = {
      {"open", [&] {
         CommonDialog d;
         d.Filter = "TXT|*.txt";  // the caller's own texts are the caller's affair
         d.InitDir = dir.string();
         d.ShowOpen();
       }},
      {"save", [&] {
         CommonDialog d;
         d.InitDir = dir.string();
         d.FileName = "nuevo.txt";
         d.ShowSave();
       }},
      {"folder", [&] {
         CommonDialog d;
         d.InitDir = dir.string();
         d.ShowFolder();
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    SetPlatformLanguage("C");
    sources.seen.clear();
    const QStringList spanish = ShownBy(k.show);
    QStringList english = sources.seen;
    english << relva::test::kUntranslatedEnglish;
    SetPlatformLanguage("E");
    const QStringList basque = ShownBy(k.show);
    SetPlatformLanguage("C");
    ASSERT_FALSE(spanish.isEmpty());
    ASSERT_FALSE(basque.isEmpty());
    EXPECT_TRUE(spanish.contains("Carpeta")) << spanish.join("|").toStdString();
    EXPECT_TRUE(basque.contains("Karpeta")) << basque.join("|").toStdString();
    using relva::test::Words;
    EXPECT_EQ(relva::test::Common(Words(basque), Words(spanish), names), "") << basque.join("|").toStdString();
    EXPECT_EQ(relva::test::Common(Words(spanish), Words(english), names), "") << spanish.join("|").toStdString();
  }
  QCoreApplication::removeTranslator(&sources);
  fs::remove_all(dir);

  // The reasons of the lower layers.
  SetPlatformLanguage("E");
  EXPECT_EQ(relva::sys::ErrorDescription(75), "Errorea bidea edo fitxategia atzitzean");
  EXPECT_EQ(relva::sys::Result::Error(53, "/a/b").description, "Ez da fitxategia aurkitu: /a/b");
  EXPECT_EQ(relva::sys::ErrorDescription(99999), "Aplikazioak edo objektuak definitutako errorea");
  SetPlatformLanguage("C");
  EXPECT_EQ(relva::sys::ErrorDescription(75), "Error de acceso a la ruta o el archivo");
}
