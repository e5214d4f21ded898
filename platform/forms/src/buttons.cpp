#include "relva/forms/controls.h"

#include <QButtonGroup>
#include <QShortcutEvent>
#include <QCheckBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

// ------------------------------------------------------------------ CommandButton

// What a button does before it acts: its access key goes through PressByAccessKey, and a click
// whose focus change was refused by the control it left does not act, and gives that control
// the focus back. Installed after the layer's own filter, so it runs first.
class ButtonEvents : public QObject {
 public:
  explicit ButtonEvents(CommandButton& b) : QObject(b.button_), b_(b) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (b_.Dying()) return false;
    Form& f = b_.Parent();
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        // The focus moves before the press reaches the button: a refused leave keeps the
        // button up, so that no click follows.
        if (f.refusedLeaveTo_ != b_.button_) return false;
        f.TakeBackRefusedFocus();
        return true;
      case QEvent::Shortcut:
        if (static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;  // the platform moves the focus
        b_.PressByAccessKey();
        return true;
      default:
        return false;
    }
  }

 private:
  CommandButton& b_;
};

CommandButton::CommandButton(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  button_ = new QPushButton(ParentWidget());
  button_->setAutoDefault(false);
  button_->setFocusPolicy(Qt::StrongFocus);
  Attach(button_);
  button_->installEventFilter(new ButtonEvents(*this));
  QObject::connect(button_, &QPushButton::clicked, button_, [this] {
    if (!Dying() && Click) Click();
  });
  button_->show();
}

void CommandButton::PressByAccessKey() {
  if (!Enabled() || Dying()) return;
  Form& f = Parent();
  Control* left = f.ActiveControl();
  if (left != this) {
    // As on the platform the windows come from, the access key gives the button the focus
    // before it presses it: the control left runs what leaving it runs, and may refuse. A
    // refusal counts however the events of a message box it showed came in.
    std::shared_ptr<bool> alive = f.alive_;
    const std::uint64_t refusals = f.refusals_;
    button_->setFocus(Qt::ShortcutFocusReason);
    if (!*alive || Dying()) return;
    if (f.refusals_ != refusals) {
      f.TakeBackRefusedFocus();
      return;
    }
    f.refusedLeaveTo_ = nullptr;
    // A window that is not active keeps its focus where it is: the control still finishes.
    if (!button_->hasFocus() && left && !left->FinishEdit()) return;
  }
  Press();
}

CommandButton::~CommandButton() {
  if (Parent().defaultButton_ == this) Parent().defaultButton_ = nullptr;
  if (Parent().cancelButton_ == this) Parent().cancelButton_ = nullptr;
}

void CommandButton::setCaption(const std::string& c) {
  caption_ = c;
  button_->setText(SymbolFontText(Font().name, Q(c)));
}

void CommandButton::ApplyFont() {
  Control::ApplyFont();
  setCaption(caption_);  // a symbol font shows other characters
}

bool CommandButton::Default() const { return Parent().defaultButton_ == this; }
void CommandButton::setDefault(bool on) {
  Form& f = Parent();
  if (on) {
    f.defaultButton_ = this;
  } else if (f.defaultButton_ == this) {
    f.defaultButton_ = nullptr;
  }
  for (Control* c : f.Controls())
    if (auto* b = dynamic_cast<CommandButton*>(c)) b->button_->setDefault(f.defaultButton_ == b);
}

bool CommandButton::Cancel() const { return Parent().cancelButton_ == this; }
void CommandButton::setCancel(bool on) {
  Form& f = Parent();
  if (on) f.cancelButton_ = this;
  else if (f.cancelButton_ == this) f.cancelButton_ = nullptr;
}

bool CommandButton::setPicture(const std::string& path) {
  if (path.empty()) {
    picture_.clear();
    button_->setIcon(QIcon());
    return true;
  }
  QPixmap pm(Q(path));
  if (pm.isNull()) return false;
  picture_ = path;
  button_->setIcon(QIcon(pm));
  button_->setIconSize(pm.size());
  return true;
}

void CommandButton::Press() {
  if (!Enabled() || Dying()) return;
  if (Click) Click();
}

bool CommandButton::HasOwn(std::string_view n) const {
  for (const char* p : {"Caption", "Default", "Cancel", "Value", "Picture", "Style"})
    if (SameName(n, p)) return true;
  return false;
}

bool CommandButton::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Default")) out = Default();
  else if (SameName(n, "Cancel")) out = Cancel();
  else if (SameName(n, "Value")) out = false;
  else if (SameName(n, "Picture")) out = picture_;
  else if (SameName(n, "Style")) out = picture_.empty() ? 0 : 1;
  else return false;
  return true;
}

bool CommandButton::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  bool b;
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Default")) return v.ToBool(b) && (setDefault(b), true);
  if (SameName(n, "Cancel")) return v.ToBool(b) && (setCancel(b), true);
  if (SameName(n, "Value")) {
    if (!v.ToBool(b)) return false;
    if (b) Press();
    return true;
  }
  if (SameName(n, "Picture")) return setPicture(v.ToText());
  return false;
}

Control* CommandButton::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<CommandButton>(n, i, c);
}
void CommandButton::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& b = static_cast<const CommandButton&>(o);
  setCaption(b.caption_);
  if (!b.picture_.empty()) setPicture(b.picture_);
}

// ------------------------------------------------------------------ CheckBox

CheckBox::CheckBox(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  box_ = new QCheckBox(ParentWidget());
  box_->setTristate(false);
  Attach(box_);
  QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] {
    if (!Dying() && Click) Click();
  });
  box_->show();
}

void CheckBox::setCaption(const std::string& c) {
  caption_ = c;
  box_->setText(Q(c));
}

int CheckBox::Value() const {
  switch (box_->checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
  }
}

void CheckBox::setValue(int v) {
  if (v == vbGrayed) box_->setTristate(true);
  box_->setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool CheckBox::HasOwn(std::string_view n) const { return SameName(n, "Caption") || SameName(n, "Value"); }

bool CheckBox::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Value")) out = Value();
  else return false;
  return true;
}

bool CheckBox::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Value")) {
    long long i;
    if (v.IsBool()) i = v.Bool() ? 1 : 0;
    else if (!v.ToInt(i)) return false;
    if (i < 0 || i > 2) return false;
    setValue(static_cast<int>(i));
    return true;
  }
  return false;
}

Control* CheckBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<CheckBox>(n, i, c); }
void CheckBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  setCaption(static_cast<const CheckBox&>(o).caption_);
}

// ------------------------------------------------------------------ OptionButton

namespace {

// The exclusive group of the option buttons of one container. Qt's own auto-exclusivity looks
// through the container's descendants too, so an option checked in a frame inside the container
// would be taken for one of its own group.
QButtonGroup* GrupoOpciones(QWidget* contenedor) {
  auto* g = contenedor->findChild<QButtonGroup*>("relva_opciones", Qt::FindDirectChildrenOnly);
  if (!g) {
    g = new QButtonGroup(contenedor);
    g->setObjectName("relva_opciones");
    g->setExclusive(true);
  }
  return g;
}

// An option group is one stop of the tab order, as on the platform the windows come from: Tab
// enters it at its chosen option (at its first one while none is chosen), and the arrow keys
// move within it. The options not chosen keep the focus a click gives them.
void TabDelGrupo(QButtonGroup* g) {
  if (!g) return;
  bool elegida = false;
  for (QAbstractButton* b : g->buttons())
    if (b->isChecked() && b->isEnabled() && !b->isHidden()) elegida = true;
  for (QAbstractButton* b : g->buttons()) {
    if (b->property("relvaFocus").isValid()) continue;  // its tab stop is off
    b->setFocusPolicy(!elegida || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace

OptionButton::OptionButton(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  radio_ = new QRadioButton(ParentWidget());
  radio_->setAutoExclusive(false);
  QButtonGroup* grupo = GrupoOpciones(ParentWidget());
  grupo->addButton(radio_);
  Attach(radio_);
  QObject::connect(radio_, &QRadioButton::toggled, radio_, [this, grupo](bool on) {
    TabDelGrupo(grupo);
    if (on && !Dying() && Click) Click();
  });
  TabDelGrupo(grupo);
  radio_->show();
}

void OptionButton::setCaption(const std::string& c) {
  caption_ = c;
  radio_->setText(Q(c));
}

bool OptionButton::Value() const { return radio_->isChecked(); }

void OptionButton::setValue(bool on) {
  if (on) {
    radio_->setChecked(true);
  } else if (radio_->isChecked()) {
    // An exclusive group refuses to clear its checked button; VB lets code clear one.
    QButtonGroup* g = radio_->group();
    if (g) g->setExclusive(false);
    radio_->setChecked(false);
    if (g) g->setExclusive(true);
  }
}

bool OptionButton::HasOwn(std::string_view n) const { return SameName(n, "Caption") || SameName(n, "Value"); }

bool OptionButton::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Value")) out = Value();
  else return false;
  return true;
}

bool OptionButton::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Value")) {
    bool b;
    if (!v.ToBool(b)) return false;
    setValue(b);
    return true;
  }
  return false;
}

Control* OptionButton::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<OptionButton>(n, i, c);
}
void OptionButton::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  setCaption(static_cast<const OptionButton&>(o).caption_);
}

}  // namespace relva::forms
