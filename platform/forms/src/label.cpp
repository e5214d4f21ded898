#include "relva/forms/controls.h"

#include <QLabel>
#include <QShortcutEvent>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

// ------------------------------------------------------------------ Label

namespace {
// The access key of a label that names a control: a button is pressed as by its own key.
class LabelKey : public QObject {
 public:
  LabelKey(QLabel* label, Label& l) : QObject(label), l_(l) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Shortcut || l_.Parent().Widget() == nullptr) return false;
    Control* buddy = l_.Buddy();
    if (!buddy || static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;
    if (auto* b = dynamic_cast<CommandButton*>(buddy)) b->PressByAccessKey();
    else buddy->SetFocus();
    return true;
  }

 private:
  Label& l_;
};
}  // namespace

Label::Label(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard & ~(kTabStop | kFocus)) {
  label_ = new QLabel(ParentWidget());
  label_->setFocusPolicy(Qt::NoFocus);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Attach(label_);
  label_->installEventFilter(new LabelKey(label_, *this));
  label_->show();
}

void Label::setCaption(const std::string& c) {
  caption_ = c;
  // A caption's CR LF (as the windows write line breaks) is one line break on screen. Only a
  // label that names a control shows (and takes) an access key.
  QString shown = buddy_ ? Q(c) : StripMnemonic(c);
  label_->setText(SymbolFontText(Font().name, shown).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  Fit();
}

void Label::setBuddy(Control* control) {
  buddy_ = control;
  fitted_.clear();  // an access key is shown or not
  // The key is the label's own while it names a control; Qt grabs it from the text.
  label_->setBuddy(control ? control->Widget() : nullptr);
  setCaption(caption_);
}

void Label::setAlignment(int a) {
  alignment_ = a;
  fitted_.clear();
  Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  label_->setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  Fit();
}

void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  label_->setWordWrap(on);
  Fit();
}

void Label::setBackStyle(int s) {
  backStyle_ = s;
  label_->setAutoFillBackground(s != 0);
}

void Label::setBorderStyle(int s) {
  borderStyle_ = s;
  label_->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  fitted_.clear();
}

void Label::ApplyFont() {
  Control::ApplyFont();
  setCaption(caption_);  // a symbol font shows other characters
}

void Label::Fit() {
  if (!autoSize_) return;
  if (wordWrap_) {
    label_->sizeHint();  // polishes the label before its height is asked, as before
    label_->resize(label_->width(), label_->heightForWidth(label_->width()));
    return;
  }
  // The font may have come from the form, so it is compared rather than followed.
  if (label_->font() != fittedFont_) {
    fitted_.clear();
    fittedFont_ = label_->font();
  }
  auto it = fitted_.constFind(label_->text());
  if (it == fitted_.constEnd()) {
    if (fitted_.size() >= 256) fitted_.clear();
    it = fitted_.insert(label_->text(), label_->sizeHint());
  }
  label_->resize(*it);
}

bool Label::HasOwn(std::string_view n) const {
  for (const char* p : {"Caption", "Alignment", "AutoSize", "WordWrap", "BackStyle", "BorderStyle"})
    if (SameName(n, p)) return true;
  return false;
}

bool Label::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Alignment")) out = alignment_;
  else if (SameName(n, "AutoSize")) out = autoSize_;
  else if (SameName(n, "WordWrap")) out = wordWrap_;
  else if (SameName(n, "BackStyle")) out = backStyle_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else return false;
  return true;
}

bool Label::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  bool b;
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Alignment")) return v.ToInt(i) && i >= 0 && i <= 2 && (setAlignment(static_cast<int>(i)), true);
  if (SameName(n, "AutoSize")) return v.ToBool(b) && (setAutoSize(b), true);
  if (SameName(n, "WordWrap")) return v.ToBool(b) && (setWordWrap(b), true);
  if (SameName(n, "BackStyle")) return v.ToInt(i) && (setBackStyle(static_cast<int>(i)), true);
  if (SameName(n, "BorderStyle")) return v.ToInt(i) && (setBorderStyle(static_cast<int>(i)), true);
  return false;
}

Control* Label::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Label>(n, i, c); }
void Label::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& l = static_cast<const Label&>(o);
  setAlignment(l.alignment_);
  setWordWrap(l.wordWrap_);
  setBackStyle(l.backStyle_);
  setBorderStyle(l.borderStyle_);
  setAutoSize(l.autoSize_);
  setCaption(l.caption_);
}

}  // namespace relva::forms
