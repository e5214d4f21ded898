#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "relva/forms/controls.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "window_support.h"
#include <QLabel>

using namespace relva::forms;

TEST(Controls, ComboSelectsByItemDataAndReportsClicks) {
  Form f("F_IMPRESORA");
  auto* cbo = f.Add<ComboBox>("cboPrinter");
  int clicks = 0;
  cbo->Click = [&] { ++clicks; };
  cbo->AddItem("PDF");
  cbo->setItemData(cbo->NewIndex(), 7);
  cbo->AddItem("Oficina");
  cbo->setItemData(cbo->NewIndex(), -3);
  EXPECT_EQ(cbo->ListCount(), 2);
  EXPECT_EQ(cbo->ListIndex(), -1);  // adding entries selects none
  EXPECT_EQ(cbo->Text(), "");
  EXPECT_EQ(clicks, 0);

  Value v;
  ASSERT_TRUE(cbo->GetProperty("ItemData", v, {1}));
  EXPECT_EQ(v.Int(), -3);
  EXPECT_FALSE(cbo->GetProperty("ItemData", v, {2}));  // past the end
  EXPECT_FALSE(cbo->GetProperty("ItemData", v));        // no index
  ASSERT_TRUE(cbo->SetProperty("ListIndex", 1));
  EXPECT_EQ(cbo->Text(), "Oficina");
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(cbo->SetProperty("ListIndex", 5));
  EXPECT_TRUE(cbo->SetProperty("ListIndex", -1));
  EXPECT_EQ(cbo->ListIndex(), -1);
  EXPECT_FALSE(cbo->setText("Nadie"));  // a drop-down list takes only its entries
  EXPECT_TRUE(cbo->setText("pdf"));
  EXPECT_EQ(cbo->ListIndex(), 0);

  EXPECT_TRUE(cbo->Invoke("AddItem", {"Almacén", 0}));
  EXPECT_EQ(cbo->List(0), "Almacén");
  EXPECT_TRUE(cbo->Invoke("RemoveItem", {0}));
  EXPECT_FALSE(cbo->Invoke("RemoveItem", {9}));
  EXPECT_TRUE(cbo->Invoke("Clear"));
  EXPECT_EQ(cbo->ListCount(), 0);

  auto* sorted = f.Add<ListBox>("lstPresentacion", -1, nullptr, 2);
  sorted->setSorted(true);
  for (const char* s : {"b", "C", "a"}) sorted->AddItem(s);
  EXPECT_EQ(sorted->List(0), "a");
  EXPECT_EQ(sorted->List(1), "b");
  EXPECT_EQ(sorted->List(2), "C");
  sorted->setSelected(0, true);
  sorted->setSelected(2, true);
  EXPECT_EQ(sorted->SelCount(), 2);
  EXPECT_TRUE(sorted->Selected(2));
  EXPECT_FALSE(sorted->Selected(1));
}

TEST(Controls, CheckAndOptionValues) {
  Form f("F_OPCIONES");
  auto* chk = f.Add<CheckBox>("chk", 0);
  auto* o1 = f.Add<OptionButton>("opt", 0);
  auto* o2 = f.Add<OptionButton>("opt", 1);
  auto* fra = f.Add<Frame>("fra");
  auto* o3 = f.Add<OptionButton>("optTipo", 0, fra);  // another container: another group
  int clicks = 0;
  chk->Click = [&] { ++clicks; };
  EXPECT_TRUE(chk->SetProperty("Value", 1));
  EXPECT_EQ(chk->Value(), vbChecked);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(chk->SetProperty("Value", true));
  EXPECT_EQ(chk->Value(), vbChecked);
  EXPECT_FALSE(chk->SetProperty("Value", 3));
  EXPECT_TRUE(chk->SetProperty("Value", 2));
  EXPECT_EQ(chk->Value(), vbGrayed);

  o1->setValue(true);
  o3->setValue(true);
  o2->setValue(true);
  EXPECT_FALSE(o1->Value());
  EXPECT_TRUE(o2->Value());
  EXPECT_TRUE(o3->Value());
  EXPECT_TRUE(o2->SetProperty("Value", false));  // code may clear an option
  EXPECT_FALSE(o2->Value());
}

TEST(Controls, AnOptionInANestedFrameIsNoneOfItsContainersGroup) {
  Form f("F_OPCIONES_ANIDADAS");
  auto* exterior = f.Add<Frame>("fra", 0);
  auto* interior = f.Add<Frame>("fra", 1, exterior);
  OptionButton* tipo[2] = {f.Add<OptionButton>("optTipo", 0, interior), f.Add<OptionButton>("optTipo", 1, interior)};
  OptionButton* opt[3] = {f.Add<OptionButton>("opt", 0, exterior), f.Add<OptionButton>("opt", 1, exterior),
                          f.Add<OptionButton>("opt", 2, exterior)};
  tipo[0]->setValue(true);
  for (int i = 0; i < 3; ++i) {
    opt[i]->setValue(true);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(opt[k]->Value(), k == i) << i << " " << k;
    EXPECT_TRUE(tipo[0]->Value());
  }
  tipo[1]->setValue(true);
  EXPECT_FALSE(tipo[0]->Value());
  EXPECT_TRUE(opt[2]->Value());
  opt[2]->setValue(false);
  for (OptionButton* o : opt) EXPECT_FALSE(o->Value());
}

// A frame drawn without a border shows only what lies behind it; with its border, or with a
// caption, it draws them.
TEST(Controls, ABorderlessFrameDrawsNoBorder) {
  Form f("F_MARCOS");
  f.Move(0, 0, 6000, 4000);
  auto colores = [](Frame* fra) {
    const QImage img = fra->Widget()->grab().toImage();
    std::set<QRgb> c;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) c.insert(img.pixel(x, y));
    return c.size();
  };
  auto* sinBorde = f.Add<Frame>("fra", 0);
  sinBorde->Move(120, 120, 2400, 1800);
  sinBorde->setBorderStyle(0);
  auto* conBorde = f.Add<Frame>("fra", 1);
  conBorde->Move(2700, 120, 2400, 1800);
  auto* conTitulo = f.Add<Frame>("fra", 2);
  conTitulo->Move(120, 2100, 2400, 1500);
  conTitulo->setBorderStyle(0);
  conTitulo->setCaption("Datos");
  EXPECT_EQ(colores(sinBorde), 1u);
  EXPECT_GT(colores(conBorde), 1u);
  EXPECT_GT(colores(conTitulo), 1u);
}

TEST(Controls, TabEntersAnOptionGroupAtItsChosenOption) {
  Form f("F_OPCIONES");
  f.Move(0, 0, 6000, 3000);
  auto* antes = f.Add<TextBox>("txtAntes");
  antes->Move(100, 100, 2000, 300);
  OptionButton* opt[3];
  for (int i = 0; i < 3; ++i) {
    opt[i] = f.Add<OptionButton>("opt", i);
    opt[i]->Move(100, 500 + i * 350, 2000, 300);
  }
  auto* despues = f.Add<TextBox>("txtDespues");
  despues->Move(100, 1700, 2000, 300);
  relva::test::Activate(f);
  auto enfocado = [&]() -> std::string {
    for (Control* c : f.Controls())
      if (c->HasFocus()) return c->Name() + (c->Index() >= 0 ? std::to_string(c->Index()) : "");
    return "ninguno";
  };
  auto tab = [](bool atras = false) {
    relva::test::Stroke(nullptr, atras ? Qt::Key_Backtab : Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
  };
  // None chosen: Tab goes through the options in order.
  ASSERT_TRUE(relva::test::Focus(*antes));
  tab();
  EXPECT_EQ(enfocado(), "opt0");
  // One chosen: the group is one stop, entered at the chosen option from either side.
  opt[1]->setValue(true);
  ASSERT_TRUE(relva::test::Focus(*antes));
  tab();
  EXPECT_EQ(enfocado(), "opt1");
  tab();
  EXPECT_EQ(enfocado(), "txtDespues");
  tab(true);
  EXPECT_EQ(enfocado(), "opt1");
  // The arrow keys move within the group and choose as they go; Tab then leaves it.
  relva::test::Stroke(nullptr, Qt::Key_Down);
  EXPECT_EQ(enfocado(), "opt2");
  EXPECT_TRUE(opt[2]->Value());
  EXPECT_FALSE(opt[1]->Value());
  tab(true);
  EXPECT_EQ(enfocado(), "txtAntes");
  tab();
  EXPECT_EQ(enfocado(), "opt2");
  // A click still gives an option the focus.
  opt[0]->Widget()->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(opt[0]->Widget()->hasFocus());
  f.Unload();
}

TEST(Controls, MultiLineTextGivesCrLfAndTakesEither) {
  Form f("F_MOSTRAR");
  auto* t = f.Add<TextBox>("txtTexto", -1, nullptr, true);
  int changes = 0;
  t->Change = [&] { ++changes; };
  t->setText("uno\r\ndos\nTres");
  EXPECT_EQ(t->Text(), "uno\r\ndos\r\nTres");
  EXPECT_GE(changes, 1);
  t->setSelStart(5);  // "d" of "dos", counting CR LF as two
  t->setSelLength(3);
  EXPECT_EQ(t->SelText(), "dos");
  EXPECT_EQ(t->SelStart(), 5);
  // MaxLength limits what the user types, not what the program writes (as the edit control does
  // with a text set by the program).
  t->setMaxLength(4);
  t->setText("abcdefgh");
  EXPECT_EQ(t->Text(), "abcdefgh");
  t->setText("");
  QTextCursor cursor(qobject_cast<QPlainTextEdit*>(t->Widget())->document());
  cursor.insertText("abcdefgh");  // typed
  EXPECT_EQ(t->Text(), "abcd");

  auto* one = f.Add<TextBox>("txtNif");
  one->setMaxLength(9);
  one->setText("123456789012");
  EXPECT_EQ(one->Text(), "123456789012");
  one->setSelStart(2);
  one->setSelLength(3);
  EXPECT_EQ(one->SelText(), "345");
  EXPECT_TRUE(one->SetProperty("Alignment", vbRightJustify));
  EXPECT_FALSE(one->SetProperty("Alignment", 5));
}

TEST(Controls, ProgressBarRefusesABadRangeAndScrollBarRunsChange) {
  Form f("F_AVANCE");
  auto* p = f.Add<ProgressBar>("pgb");
  EXPECT_TRUE(p->setMax(50));
  EXPECT_FALSE(p->setMax(0));  // not above the minimum
  EXPECT_FALSE(p->SetProperty("Min", 60));
  EXPECT_EQ(p->Max(), 50);
  EXPECT_TRUE(p->SetProperty("Value", 25));
  EXPECT_FALSE(p->SetProperty("Value", 51));
  EXPECT_DOUBLE_EQ(p->Value(), 25);

  auto* v = f.Add<ScrollBar>("vsb", -1, nullptr, true);
  v->setMax(100);
  int changes = 0;
  v->Change = [&] { ++changes; };
  EXPECT_TRUE(v->SetProperty("Value", 10));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(v->SetProperty("Value", 101));
  v->setMin(100);
  v->setMax(0);  // reversed range
  EXPECT_TRUE(v->SetProperty("Value", 90));
  EXPECT_EQ(v->Value(), 90);
  EXPECT_FALSE(v->HasProperty("Caption"));
}

TEST(Controls, TimerRunsWhileEnabled) {
  Form f("F_INICIO");
  auto* t = f.Add<Timer>("tmrEspera");
  int ticks = 0;
  QEventLoop loop;
  t->OnTimer = [&] {
    if (++ticks == 2) {
      t->setEnabled(false);
      loop.quit();
    }
  };
  t->setInterval(1);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(t->Enabled());
  t->setInterval(0);
  EXPECT_TRUE(t->SetProperty("Enabled", true));
  QApplication::processEvents();
  EXPECT_EQ(ticks, 2);  // interval 0 never fires
}

TEST(Controls, PicturesAndGraphicalButtons) {
  QTemporaryDir dir;
  QString bmp = dir.filePath("icono.bmp");
  QImage img(30, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(bmp, "BMP"));
  Form f("F_ESCUDO");
  auto* pic = f.Add<PictureBox>("imgIcono", 0, nullptr, true);
  ASSERT_TRUE(pic->setPicture(bmp.toStdString()));
  EXPECT_EQ(pic->Widget()->width(), 30);  // an image sizes itself to its picture
  EXPECT_EQ(pic->Width(), PixelsToTwipsX(30));
  EXPECT_FALSE(pic->setPicture(dir.filePath("falta.bmp").toStdString()));
  EXPECT_FALSE(pic->HasProperty("TabStop"));
  auto* cmd = f.Add<CommandButton>("cmd", 4);
  EXPECT_TRUE(cmd->SetProperty("Picture", bmp.toStdString()));
  Value style;
  EXPECT_TRUE(cmd->GetProperty("Style", style));
  EXPECT_EQ(style.Int(), 1);
  auto* line = f.Add<Line>("Line1", 0);
  line->setPoints(0, 150, 3000, 150);
  EXPECT_FALSE(line->HasProperty("Enabled"));
  EXPECT_TRUE(line->SetProperty("X2", 4500));
  EXPECT_EQ(line->X2(), 4500);

  // A shape array element loads like any other; shapes have no Enabled.
  auto* sha = f.Add<Shape>("shaRectangulo", 0);
  sha->Move(0, 0, 1200, 300);
  EXPECT_TRUE(sha->SetProperty("FillStyle", 0));
  EXPECT_FALSE(sha->HasProperty("Enabled"));
  auto* copy = dynamic_cast<Shape*>(f.LoadElement("shaRectangulo", 1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Height(), 300);
  EXPECT_EQ(copy->FillStyle(), 0);

  // A hidden picture box measures texts in its own font.
  auto* measure = f.Add<PictureBox>("picImagen");
  measure->setFont({"Courier New", 9});
  Value w;
  ASSERT_TRUE(measure->Invoke("TextWidth", {"ABCD"}, &w));
  EXPECT_NEAR(w.Int(), 4 * measure->TextWidth("A"), 4);  // fixed pitch, each measure rounded to twips
  EXPECT_GT(w.Int(), measure->TextWidth("ABC"));
  EXPECT_FALSE(pic->Invoke("TextWidth", {"x"}, &w));  // an image measures nothing
}

TEST(Controls, EnabledAndVisibleAreTheControlsOwn) {
  Form f("F_RED");
  auto* fra = f.Add<Frame>("fraRed");
  auto* t = f.Add<TextBox>("txtRuta", -1, fra);
  fra->setEnabled(false);
  EXPECT_FALSE(fra->Enabled());
  EXPECT_TRUE(t->Enabled());  // as set, though its frame disables it
  EXPECT_FALSE(t->Widget()->isEnabled());
  EXPECT_TRUE(t->Visible());  // before the window shows
  t->setVisible(false);
  EXPECT_FALSE(t->Visible());
  EXPECT_FALSE(t->SetFocus());
  t->setTabStop(false);
  EXPECT_FALSE(t->TabStop());
  t->setTabStop(true);
  EXPECT_TRUE(t->TabStop());
  EXPECT_EQ(t->Widget()->focusPolicy(), Qt::StrongFocus);
}

namespace {
// A composite control as the typed text box is built: its own properties by name.
class TypedBox : public UserControl {
 public:
  TypedBox(Form& f, const std::string& name, int index, Control* container)
      : UserControl(f, name, index, container, "ctlTextBox") {}
  void UserControl_Resize() override { ++resizes; }
  std::string strIdioma = "C";
  int resizes = 0;

 protected:
  bool HasOwn(std::string_view n) const override { return SameName(n, "strIdioma"); }
  bool GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const override {
    if (!SameName(n, "strIdioma")) return false;
    out = strIdioma;
    return true;
  }
  bool SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) override {
    if (!SameName(n, "strIdioma")) return false;
    strIdioma = v.ToText();
    return true;
  }
};
}  // namespace

TEST(Controls, UserControlsJoinGenericAccessAndResizeAtOnce) {
  Form f("F_DECLARANTE");
  auto* typed = f.Add<TypedBox>("txtImporte", 2);
  auto* plain = f.Add<TextBox>("txtNombre");
  typed->Move(0, 0, 1500, 300);
  int before = typed->resizes;
  typed->setWidth(2000);  // the window is hidden: the event still runs at once
  EXPECT_EQ(typed->resizes, before + 1);
  typed->setLeft(100);  // a move without a new size is no Resize
  EXPECT_EQ(typed->resizes, before + 1);
  // Every control that has strIdioma gets the language; the others are passed over.
  int set = 0;
  for (Control* c : f.Controls())
    if (c->SetProperty("strIdioma", "E")) ++set;
  EXPECT_EQ(set, 1);
  EXPECT_EQ(typed->strIdioma, "E");
  EXPECT_EQ(typed->TypeName(), "ctlTextBox");
  EXPECT_FALSE(plain->HasProperty("strIdioma"));
  EXPECT_TRUE(typed->SetProperty("Enabled", false));
  EXPECT_FALSE(typed->Enabled());
  EXPECT_EQ(f.LoadElement("txtImporte", 3), nullptr);  // this kind loads no new elements
}

TEST(Controls, SavedEnabledStatesComeBackByNameAndIndex) {
  // The enabled-state pass of the control manager: every control with an Enabled property.
  Form f("F_INFORME_CS");
  f.Add<CommandButton>("Cmd", 0);
  f.Add<CommandButton>("Cmd", 1)->setEnabled(false);
  f.Add<Label>("Lbl", 4);
  f.Add<Line>("Line1", 0);
  f.Add<Timer>("tmr");
  struct State {
    std::string name;
    int index;
    bool enabled;
  };
  std::vector<State> saved;
  for (Control* c : f.Controls()) {
    Value v, idx;
    if (!c->GetProperty("Enabled", v)) continue;
    saved.push_back({c->Name(), c->GetProperty("Index", idx) ? static_cast<int>(idx.Int()) : -1, v.Bool()});
  }
  EXPECT_EQ(saved.size(), 4u);  // the line has no Enabled
  for (Control* c : f.Controls()) c->SetProperty("Enabled", false);
  for (const State& s : saved) f.Find(s.name, s.index)->SetProperty("Enabled", s.enabled);
  EXPECT_TRUE(f.Find("Cmd", 0)->Enabled());
  EXPECT_FALSE(f.Find("Cmd", 1)->Enabled());
  EXPECT_TRUE(f.Find("tmr")->Enabled());
}

// The payment-form button is drawn in Wingdings: "&&" shows one "&", which is Wingdings' open
// book. It stands as that picture in the substitute family, which has it.
TEST(Controls, WingdingsCaptionsShowTheirPictures) {
  Form f("F_SELECCION");
  auto* cmd = f.Add<CommandButton>("cmd", 3);
  cmd->setCaption("&&");
  auto* plain = f.Add<CommandButton>("cmd", 0);
  plain->setCaption("&Aceptar");
  FontSpec wing{"Wingdings", 14.25, true};
  cmd->setFont(wing);
  auto* button = qobject_cast<QPushButton*>(cmd->Widget());
  ASSERT_NE(button, nullptr);
  const char32_t book = 0x1F4D6;
  EXPECT_EQ(button->text(), QString::fromUcs4(&book, 1));
  EXPECT_EQ(cmd->Caption(), "&&");
  EXPECT_EQ(QFontInfo(button->font()).family(), "Symbola");
  EXPECT_TRUE(QFontMetrics(button->font()).inFontUcs4(book));
  EXPECT_EQ(qobject_cast<QPushButton*>(plain->Widget())->text(), "&Aceptar");
  // A caption set after the font: the same picture.
  cmd->setCaption("&&");
  EXPECT_EQ(button->text(), QString::fromUcs4(&book, 1));
  auto* label = f.Add<Label>("lblSimbolo");
  label->setFont(wing);
  label->setCaption("&&");
  EXPECT_EQ(qobject_cast<QLabel*>(label->Widget())->text(), QString::fromUcs4(&book, 1));
  // Back in a text font, the caption is text again.
  cmd->setFontName("MS Sans Serif");
  EXPECT_EQ(button->text(), "&&");
}

TEST(Controls, TheProgramVersionIsTheBuilds) {
  EXPECT_EQ(App().Major, 1);
  EXPECT_EQ(App().Minor, 0);
  EXPECT_EQ(App().Revision, 0);
  SetAppVersion(1, 2, 3);
  EXPECT_EQ(App().Minor, 2);
  EXPECT_EQ(App().Revision, 3);
  SetAppVersion(1, 0, 0);
}

TEST(Controls, KindsRegisteredByNameAndLabelLineBreaks) {
  struct Propio : UserControl {
    Propio(Form& f, const std::string& n, int i, Control* c) : UserControl(f, n, i, c, "ctlPropio") {}
  };
  EXPECT_FALSE(IsControlKindRegistered("ctlPropio"));
  RegisterControlKind("ctlPropio", [](Form& f, const std::string& n, int i, Control* c) {
    return static_cast<Control*>(f.Add<Propio>(n, i, c));
  });
  EXPECT_TRUE(IsControlKindRegistered("CTLPROPIO"));
  Form f("F_TABLA");
  ASSERT_TRUE(f.Build({ControlSpec::Of("ctlpropio", "uno", -1, 100, 200, 1500, 300, {}, {}, -1, "etiqueta"),
                       ControlSpec(ControlKind::Frame, "fra"),
                       ControlSpec::Of("ctlPropio", "dos", 0, 0, 0, 900, 300, {}, "fra")}));
  Control* uno = f.Find("uno");
  ASSERT_NE(uno, nullptr);
  EXPECT_EQ(uno->TypeName(), "ctlPropio");
  EXPECT_EQ(uno->Top(), 200);
  EXPECT_EQ(uno->Tag(), "etiqueta");
  EXPECT_EQ(f.Find("dos", 0)->Container(), f.Find("fra"));
  EXPECT_EQ(f.AddKind("ctlPropio", "uno"), nullptr);  // the name is taken
  EXPECT_EQ(f.Add(ControlSpec::Of("ctlNinguno", "tres")), nullptr);

  auto* l = f.Add<Label>("lbl");
  l->setCaption("Primera\r\nSegunda");
  EXPECT_EQ(l->Caption(), "Primera\r\nSegunda");  // kept as given
  EXPECT_EQ(static_cast<QLabel*>(l->Widget())->text(), "Primera\nSegunda");
}

// An autosized label takes the size Qt gives its text in its font and frame, whatever it
// showed before: texts again, after another font (its own or the form's), a border or a buddy.
TEST(Controls, AutoSizedLabelFitsEachCaptionAsAFreshLabelWould) {
  Form f("F_AJUSTE");
  auto* l = f.Add<Label>("lblPorcentaje");
  auto* cmd = f.Add<CommandButton>("cmdNombrado");
  l->setAutoSize(true);
  auto* q = static_cast<QLabel*>(l->Widget());
  auto fresca = [&] {
    QLabel otra;
    otra.setFont(q->font());
    otra.setFrameStyle(q->frameStyle());
    otra.setAlignment(q->alignment());
    otra.setBuddy(q->buddy());
    otra.setText(q->text());
    return otra.sizeHint();
  };
  const struct {
    const char* caption;
    std::function<void()> antes;
  } pasos[] = {
      {"5%", {}},
      {"100%", {}},
      {"5%", {}},  // shown before
      {"5%", [&] { l->setFontSize(20); }},
      {"100%", [&] { l->setFontBold(true); }},
      {"5%", [&] { f.setFont(FontSpec{"Liberation Mono", 16, false}); }},
      {"100%", [&] { l->setBorderStyle(1); }},
      {"&Nombre", {}},
      {"&Nombre", [&] { l->setBuddy(cmd); }},
      {"5%", [&] { l->setBorderStyle(0); }},
  };
  int i = 0;
  for (const auto& p : pasos) {
    SCOPED_TRACE(::testing::Message() << "step " << i++ << ": " << p.caption);
    if (p.antes) p.antes();
    l->setCaption(p.caption);
    EXPECT_EQ(q->size(), fresca());
  }
}

TEST(Controls, MaxLengthLimitsTypingNotTheTextTheProgramWrites) {
  Form f("F_LONGITUD");
  auto* t = f.Add<TextBox>("txtImporte");
  t->setMaxLength(5);
  t->setText("1.234.567");
  EXPECT_EQ(t->Text(), "1.234.567");  // as the edit control takes a text set by the program
  auto* line = qobject_cast<QLineEdit*>(t->Widget());
  ASSERT_NE(line, nullptr);
  line->end(false);
  line->insert("8");  // what a key would do
  EXPECT_EQ(t->Text(), "1.234.567");
  line->selectAll();
  line->insert("123456789");
  EXPECT_EQ(t->Text(), "12345");
  t->setMaxLength(3);  // a shorter limit keeps what is there
  EXPECT_EQ(t->Text(), "12345");
  t->setMaxLength(0);
  line->insert("6789");
  EXPECT_EQ(t->Text(), "123456789");
}
