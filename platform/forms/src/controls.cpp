/*
 * Wraps Qt widgets as Visual Basic style form controls that can be driven through typed setters or
 * by property name. A constructor builds the Qt object under the form or container and connects
 * its signals to optional callbacks such as Click and Change, which are skipped when unset or when
 * Dying() is true. Access by name runs through HasOwn, GetOwn, SetOwn and, for methods, InvokeOwn:
 * they match names with SameName, convert and check the value, then call the typed member, and
 * false means the name or value was not accepted. CreateSibling makes another control of the same
 * kind with the choices fixed at construction, and CopyFrom then carries properties over to it.
 * Text is held as std::string on the program's side and crosses to QString through Q and S.
 */
#include "relva/forms/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

namespace {
// Reads argument k as an int. It returns false when the argument is missing or does not convert,
// and then leaves out unwritten, so callers must test the result before they look at the index.
// Checking the index against the list is left to them.
bool ToIndex(const std::vector<Value>& args, std::size_t k, int& out) {
  long long i;
  if (args.size() <= k || !args[k].ToInt(i)) return false;
  out = static_cast<int>(i);
  return true;
}

// Codes other than right and center fall back to left, so no value is refused here. The vertical
// centering suits the one-line box, the one place that uses this.
Qt::Alignment TextAlign(int a) {
  switch (a) {
    case vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// CR LF to the system, LF inside the widget.
std::string ToCrLf(const QString& s) {
  std::string in = S(s), out;
  // The extra sixteenth leaves room for one added CR per 16 bytes without growing the buffer. Text
  // with shorter lines still converts correctly, at the cost of a reallocation.
  out.reserve(in.size() + in.size() / 16);
  for (char c : in) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}
// Accepts CR LF, a lone CR and a lone LF, and turns each into one LF: "a\r\nb\rc" becomes
// "a\nb\nc". Positions and lengths inside the multi-line widget are therefore counted with one
// character per break.
QString FromCrLf(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      // Steps over the LF of a pair; otherwise CR LF would come out as two line breaks.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return Q(out);
}
}  // namespace


// ------------------------------------------------------------------ Label

Label::Label(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard & ~(kTabStop | kFocus)) {
  // The base call takes tab stop and focus out of the standard set, and NoFocus below makes the
  // widget itself agree with that.
  label_ = new QLabel(ParentWidget());
  label_->setFocusPolicy(Qt::NoFocus);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Attach(label_);
  label_->show();
}

// caption_ keeps the text exactly as written, which is what GetOwn returns and CopyFrom passes on.
// The widget gets a derived form, without the mnemonic and mapped for a symbol font, so this must
// run again whenever the font changes.
void Label::setCaption(const std::string& c) {
  caption_ = c;
  // A caption's CR LF (as the windows write line breaks) is one line break on screen.
  label_->setText(SymbolFontText(Font().name, StripMnemonic(c)).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  Fit();
}

void Label::setAlignment(int a) {
  alignment_ = a;
  // Only the horizontal part varies; the text stays at the top of the label. A value other than
  // right or center means left.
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
}

void Label::ApplyFont() {
  Control::ApplyFont();
  setCaption(caption_);  // a symbol font shows other characters
}

// Does nothing unless AutoSize is on, so a size set by the program stands. With WordWrap the width
// is kept and the height follows from it, because the natural width of wrapped text is not the one
// the program chose. Without it both sides come from the size hint. Whatever alters the text or
// the wrapping has to call this afterwards.
void Label::Fit() {
  if (!autoSize_) return;
  QSize hint = label_->sizeHint();
  if (wordWrap_) label_->resize(label_->width(), label_->heightForWidth(label_->width()));
  else label_->resize(hint);
}

// The names are the same as in the GetOwn and SetOwn chains below; a property added to one of them
// needs adding to the others.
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

// The conversions and range tests are chained with &&, and the comma expression at the end calls
// the setter and yields true. A value that fails to convert or lies out of range therefore returns
// false before anything has changed; Alignment, for example, takes 0 to 2 and refuses 3.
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
// The cast relies on o being a Label, as it is when this control came from o's CreateSibling.
void Label::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& l = static_cast<const Label&>(o);
  setAlignment(l.alignment_);
  setWordWrap(l.wordWrap_);
  setBackStyle(l.backStyle_);
  setBorderStyle(l.borderStyle_);
  setAutoSize(l.autoSize_);
  // The caption goes last, so the Fit inside setCaption measures the final text under the wrapping
  // and AutoSize already copied.
  setCaption(l.caption_);
}

// ------------------------------------------------------------------ TextBox

namespace {
// The one-line box's MaxLength, checked on each edit against the text as it stood before it.
struct LengthLimit : QValidator {
  // Passing l as the parent makes the line edit own the validator. The connection keeps before
  // equal to the current text, so that at the next edit it still holds what stood there
  // beforehand.
  LengthLimit(TextBox& t, QLineEdit* l) : QValidator(l), box(t) {
    QObject::connect(l, &QLineEdit::textChanged, this, [this](const QString& x) { before = x; });
  }
  // Answers Acceptable in every case, because an edit that is too long gets shortened rather than
  // rejected. Qt passes input and pos by reference and takes the changed text and cursor back, so
  // a long paste keeps the part that fits.
  State validate(QString& input, int& pos) const override {
    LimitInsertion(before, input, pos, box.MaxLength());
    return Acceptable;
  }
  TextBox& box;
  // The text before the edit being checked. TextBox::setText also writes it, ahead of the widget's
  // own change.
  QString before;
};
}  // namespace

TextBox::TextBox(Form& f, const std::string& name, int index, Control* container, bool multiLine)
    : Control(f, name, index, container, kStandard) {
  if (multiLine) {
    multi_ = new QPlainTextEdit(ParentWidget());
    // Starts out wrapping at the widget's width with no scroll bars; setScrollBars changes
    // wrapping and bars together.
    multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of entering a tab character.
    multi_->setTabChangesFocus(true);
    Attach(multi_);
    QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] {
      // The setPlainText further down emits textChanged again from inside this handler. inChange_
      // makes that inner call return at once, so a shortened edit raises Change a single time,
      // after the text is final.
      if (Dying() || inChange_) return;
      // Typing stops at MaxLength, or at the length of a longer text the program wrote.
      int limite = std::max(maxLength_, multiLimit_);
      // With MaxLength 5 and a program text of 8 characters, the limit is 8: the long text stays,
      // but a ninth character is cut off. A MaxLength of 0 turns the check off. The sizes count a
      // line break as one character, since they come from the widget's text.
      if (maxLength_ > 0 && multi_->toPlainText().size() > limite) {
        inChange_ = true;
        multi_->setPlainText(multi_->toPlainText().left(limite));
        // Replacing the whole text sends the cursor back to the start, so it is moved to the end,
        // where typing can go on.
        multi_->moveCursor(QTextCursor::End);
        inChange_ = false;
      }
      // The allowance for a long program text shrinks along with the text. After the user deletes
      // from 8 characters down to 6 the limit is 6, and once the text is shorter than MaxLength,
      // MaxLength alone decides.
      multiLimit_ = std::min<int>(multiLimit_, multi_->toPlainText().size());
      if (Change) Change();
    });
    multi_->show();
  } else {
    line_ = new QLineEdit(ParentWidget());
    line_->setFrame(true);
    Attach(line_);
    QObject::connect(line_, &QLineEdit::textChanged, line_, [this] {
      if (!Dying() && Change) Change();
    });
    // MaxLength limits what the user types or pastes, not the text the program writes.
    line_->setValidator(new LengthLimit(*this, line_));
    line_->show();
  }
}

// Callers get CR LF breaks from the multi-line box, whatever kind of break was written into it.
std::string TextBox::Text() const { return multi_ ? ToCrLf(multi_->toPlainText()) : S(line_->text()); }

void TextBox::setText(const std::string& t) {
  if (multi_) {
    QString q = FromCrLf(t);
    // Must be set before setPlainText, whose textChanged handler runs during the call and would
    // otherwise cut the program's text to the old limit.
    multiLimit_ = static_cast<int>(q.size());
    // Writing the text that is already there does nothing, which keeps the cursor and selection in
    // place and raises no Change.
    if (q != multi_->toPlainText()) multi_->setPlainText(q);
  } else {
    // One line: a line break ends the text, as the single-line box shows it. The program's own
    // text is no edit of the user's: the length check lets it through whole.
    if (auto* limit = dynamic_cast<const LengthLimit*>(line_->validator()))
      const_cast<LengthLimit*>(limit)->before = Q(t);
    // The validator runs within this call. As before already equals the new text, LimitInsertion
    // finds no inserted part and leaves the text at full length.
    line_->setText(Q(t));
  }
}

// Zero means no limit, and negative numbers become zero. Text already in the box is not shortened;
// the new limit is applied at later edits.
void TextBox::setMaxLength(int n) { maxLength_ = std::max(0, n); }

// Shortens only the newly inserted part, so what stood around it survives, and returns true when
// it changed the text. Pasting "XYZ" into "abcd" after "ab" gives "abXYZcd" with the cursor at 5.
// Under a limit of 5 the insertion spans 2 to 5 and the old text needs 4 places, which leaves room
// for 1. The result is "abXcd" with the cursor at 3.
bool LimitInsertion(const QString& before, QString& after, int& cursor, int limit) {
  if (limit <= 0 || after.size() <= limit) return false;
  // The inserted part ends at the cursor and begins where the texts stop agreeing.
  qsizetype fin = std::clamp<qsizetype>(cursor, 0, after.size());
  qsizetype inicio = 0;
  while (inicio < fin && inicio < before.size() && before[inicio] == after[inicio]) ++inicio;
  qsizetype insertado = fin - inicio;
  qsizetype resto = after.size() - insertado;  // what stays of the text before
  // The old text alone may exceed the limit when the program wrote it. With limit 5 and 8 old
  // characters the difference is -3, raised to 0, so nothing can be added while the old text
  // stays.
  qsizetype cabe = std::max<qsizetype>(0, limit - resto);
  // A deletion ends up here with an inserted length of 0, so a text over the limit can still be
  // made shorter.
  if (insertado <= cabe) return false;
  after.remove(inicio + cabe, insertado - cabe);
  cursor = static_cast<int>(inicio + cabe);
  return true;
}

void TextBox::setAlignment(int a) {
  alignment_ = a;
  if (line_) line_->setAlignment(TextAlign(a));
}

bool TextBox::Locked() const { return line_ ? line_->isReadOnly() : multi_->isReadOnly(); }
void TextBox::setLocked(bool on) {
  if (line_) line_->setReadOnly(on);
  else multi_->setReadOnly(on);
}

void TextBox::setPasswordChar(const std::string& ch) {
  if (line_) line_->setEchoMode(ch.empty() ? QLineEdit::Normal : QLineEdit::Password);
}

// The tests below read 1 as horizontal, 2 as vertical and 3 as both; other numbers give no bars.
// The number is kept even for a one-line box, which has no bars to show.
void TextBox::setScrollBars(int bars) {
  scrollBars_ = bars;
  if (!multi_) return;
  bool h = bars == 1 || bars == 3, v = bars == 2 || bars == 3;
  multi_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  multi_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // With wrapping on, no line would ever be wider than the view, so a horizontal bar needs
  // wrapping turned off.
  multi_->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::setBorderStyle(int s) {
  if (line_) line_->setFrame(s != 0);
  else multi_->setFrameStyle(s ? QFrame::StyledPanel : QFrame::NoFrame);
}

namespace {
// Positions in the CR LF text from positions in the widget's LF text, and back.
int CrLfPos(const QString& lf, int pos) { return pos + static_cast<int>(lf.left(pos).count('\n')); }
// Walks the LF text, counting two for each break, until the CR LF position is reached. In "ab\ncd"
// positions 3 and 4 both give 3, so a position between CR and LF moves to just after the break. A
// position past the end gives the text's length.
int LfPos(const QString& lf, int crlfPos) {
  int p = 0, k = 0;
  while (p < lf.size() && k < crlfPos) {
    k += lf[p] == '\n' ? 2 : 1;
    ++p;
  }
  return p;
}
}  // namespace

// Without a selection this is the cursor's position. The multi-line position is reported as if
// each break were two characters: in "ab\ncd" the widget's position 3 becomes 4, matching the
// string that Text returns.
int TextBox::SelStart() const {
  if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
  QTextCursor c = multi_->textCursor();
  return CrLfPos(multi_->toPlainText(), c.selectionStart());
}

// Moving the cursor this way drops the current selection, so a program that selects a range sets
// SelStart first and SelLength second. Starts beyond the end land at the end.
void TextBox::setSelStart(int start) {
  start = std::max(0, start);
  if (line_) {
    line_->setCursorPosition(std::min(start, static_cast<int>(line_->text().size())));
    return;
  }
  QString t = multi_->toPlainText();
  QTextCursor c = multi_->textCursor();
  c.setPosition(std::min(LfPos(t, start), static_cast<int>(t.size())));
  multi_->setTextCursor(c);
}

int TextBox::SelLength() const {
  if (line_) return static_cast<int>(line_->selectedText().size());
  QTextCursor c = multi_->textCursor();
  // QTextCursor marks line breaks in its selected text with U+2029, not with '\n'. Without the
  // replacement ToCrLf would not see them and each break would be counted wrongly.
  return static_cast<int>(ToCrLf(c.selectedText().replace(QChar(0x2029), '\n')).size());
}

void TextBox::setSelLength(int length) {
  int start = SelStart();
  length = std::max(0, length);
  if (line_) {
    line_->setSelection(start, length);
    return;
  }
  QString t = multi_->toPlainText();
  QTextCursor c = multi_->textCursor();
  // Both ends are worked out in CR LF positions and converted separately, since the number of
  // breaks inside the range decides how far the widget's end lies. In "ab\ncd", start 1 and length
  // 3 cover "b" and the whole break, and become widget positions 1 and 3.
  int a = LfPos(t, start), b = LfPos(t, start + length);
  c.setPosition(a);
  // KeepAnchor leaves the anchor at a, which is what makes this a selection rather than a move.
  c.setPosition(b, QTextCursor::KeepAnchor);
  multi_->setTextCursor(c);
}

std::string TextBox::SelText() const {
  if (line_) return S(line_->selectedText());
  return ToCrLf(multi_->textCursor().selectedText().replace(QChar(0x2029), '\n'));
}

// Replaces the selection, or inserts at the cursor when nothing is selected. Unlike setText, this
// goes through the same length checks as typing, so MaxLength can shorten what is inserted.
void TextBox::setSelText(const std::string& t) {
  if (line_) line_->insert(Q(t));
  else multi_->insertPlainText(FromCrLf(t));
}

bool TextBox::HasOwn(std::string_view n) const {
  for (const char* p : {"Text", "MaxLength", "Alignment", "MultiLine", "Locked", "SelStart", "SelLength", "SelText",
                        "ScrollBars"})
    if (SameName(n, p)) return true;
  return false;
}

bool TextBox::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Text")) out = Text();
  else if (SameName(n, "MaxLength")) out = maxLength_;
  else if (SameName(n, "Alignment")) out = alignment_;
  else if (SameName(n, "MultiLine")) out = MultiLine();
  else if (SameName(n, "Locked")) out = Locked();
  else if (SameName(n, "SelStart")) out = SelStart();
  else if (SameName(n, "SelLength")) out = SelLength();
  else if (SameName(n, "SelText")) out = SelText();
  else if (SameName(n, "ScrollBars")) out = scrollBars_;
  else return false;
  return true;
}

// Numbers are checked before the setter is reached: lengths and positions may not be negative and
// Alignment runs from 0 to 2. Text and SelText take whatever ToText gives and always succeed.
bool TextBox::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  bool b;
  if (SameName(n, "Text")) { setText(v.ToText()); return true; }
  if (SameName(n, "MaxLength")) return v.ToInt(i) && i >= 0 && (setMaxLength(static_cast<int>(i)), true);
  if (SameName(n, "Alignment")) return v.ToInt(i) && i >= 0 && i <= 2 && (setAlignment(static_cast<int>(i)), true);
  if (SameName(n, "Locked")) return v.ToBool(b) && (setLocked(b), true);
  if (SameName(n, "SelStart")) return v.ToInt(i) && i >= 0 && (setSelStart(static_cast<int>(i)), true);
  if (SameName(n, "SelLength")) return v.ToInt(i) && i >= 0 && (setSelLength(static_cast<int>(i)), true);
  if (SameName(n, "SelText")) { setSelText(v.ToText()); return true; }
  if (SameName(n, "MultiLine") || SameName(n, "ScrollBars")) return false;  // design time
  return false;
}

Control* TextBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  // MultiLine decides which of the two widgets gets built, so it has to be passed to the
  // constructor and cannot be copied later.
  return f.Add<TextBox>(n, i, c, MultiLine());
}
void TextBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& t = static_cast<const TextBox&>(o);
  setMaxLength(t.maxLength_);
  setAlignment(t.alignment_);
  setLocked(t.Locked());
  setScrollBars(t.scrollBars_);
  // The text comes after MaxLength, yet arrives whole: setText admits program text beyond the
  // limit, so a source holding such a text is copied in full.
  setText(t.Text());
}

// ------------------------------------------------------------------ CommandButton

CommandButton::CommandButton(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  button_ = new QPushButton(ParentWidget());
  // In a dialog Qt makes an auto-default button the default one when it receives focus. Here the
  // form's defaultButton_ decides that, through setDefault.
  button_->setAutoDefault(false);
  button_->setFocusPolicy(Qt::StrongFocus);
  Attach(button_);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] {
    if (!Dying() && Click) Click();
  });
  button_->show();
}

// The form holds plain pointers to its default and cancel buttons; left uncleared they would point
// to a destroyed control.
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
// The form stores one pointer, so setting a new default button replaces the former one. Switching
// off a button that is not the default leaves the present default alone.
void CommandButton::setDefault(bool on) {
  Form& f = Parent();
  if (on) {
    f.defaultButton_ = this;
  } else if (f.defaultButton_ == this) {
    f.defaultButton_ = nullptr;
  }
  // All command buttons are refreshed, not just this one, because the button that lost the role
  // must also lose its default look.
  for (Control* c : f.Controls())
    if (auto* b = dynamic_cast<CommandButton*>(c)) b->button_->setDefault(f.defaultButton_ == b);
}

bool CommandButton::Cancel() const { return Parent().cancelButton_ == this; }
void CommandButton::setCancel(bool on) {
  Form& f = Parent();
  if (on) f.cancelButton_ = this;
  else if (f.cancelButton_ == this) f.cancelButton_ = nullptr;
}

// The picture is loaded before any state changes, so a file that cannot be read returns false and
// the old picture and path remain. An empty path removes the picture and counts as success.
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
  // Without this Qt would fit the icon to the style's icon size instead of showing the picture at
  // its own size.
  button_->setIconSize(pm.size());
  return true;
}

// Raises Click directly, without passing through the widget's clicked signal. As for a real press,
// a disabled button does nothing.
void CommandButton::Press() {
  if (!Enabled() || Dying()) return;
  if (Click) Click();
}

bool CommandButton::HasOwn(std::string_view n) const {
  for (const char* p : {"Caption", "Default", "Cancel", "Value", "Picture", "Style"})
    if (SameName(n, p)) return true;
  return false;
}

// Value reads as False because the button keeps no pressed state. Style is derived rather than
// stored: 1 while a picture is set, otherwise 0.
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
    // Writing True to Value acts as a press; writing False is accepted without effect.
    if (b) Press();
    return true;
  }
  if (SameName(n, "Picture")) return setPicture(v.ToText());
  return false;
}

Control* CommandButton::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<CommandButton>(n, i, c);
}
// Default and Cancel are not copied: the form has one button for each role, and copying would take
// it from the original.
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
  // stateChanged also fires when the program changes the state, so setValue raises Click too, but
  // not when the state stays as it was.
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
    // Booleans are mapped before the number conversion, so True means checked whatever ToInt would
    // make of it. Numbers must be 0, 1 or 2.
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
  // The group is found again by its object name among the container's direct children, so all
  // options of one container share it. As the container is its parent, the group lives as long as
  // the container does.
  auto* g = contenedor->findChild<QButtonGroup*>("relva_opciones", Qt::FindDirectChildrenOnly);
  if (!g) {
    g = new QButtonGroup(contenedor);
    g->setObjectName("relva_opciones");
    g->setExclusive(true);
  }
  return g;
}

}  // namespace

OptionButton::OptionButton(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  radio_ = new QRadioButton(ParentWidget());
  // Leaves exclusivity to the button group alone; Qt's own rule must not work beside it.
  radio_->setAutoExclusive(false);
  GrupoOpciones(ParentWidget())->addButton(radio_);
  Attach(radio_);
  QObject::connect(radio_, &QRadioButton::toggled, radio_, [this](bool on) {
    // The option that loses its mark emits toggled as well, with on false. Without this test one
    // choice would raise Click on two controls.
    if (on && !Dying() && Click) Click();
  });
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
    // Exclusivity is lifted just for the one change and restored straight after, so the next
    // choice in the group again clears the others. Clearing raises no Click, because toggled then
    // arrives with on false.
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

// ------------------------------------------------------------------ Frame

Frame::Frame(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard & ~(kTabStop | kFocus)) {
  // A group box accepts no focus here, in line with the tab stop and focus flags removed in the
  // base call.
  group_ = new QGroupBox(ParentWidget());
  group_->setFocusPolicy(Qt::NoFocus);
  Attach(group_);
  group_->show();
}

void Frame::setCaption(const std::string& c) {
  caption_ = c;
  group_->setTitle(Q(c));
}

void Frame::setBorderStyle(int s) { group_->setFlat(s == 0); }

bool Frame::HasOwn(std::string_view n) const { return SameName(n, "Caption"); }
bool Frame::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (!SameName(n, "Caption")) return false;
  out = caption_;
  return true;
}
bool Frame::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (!SameName(n, "Caption")) return false;
  setCaption(v.ToText());
  return true;
}
Control* Frame::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Frame>(n, i, c); }
void Frame::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  setCaption(static_cast<const Frame&>(o).caption_);
}

// ------------------------------------------------------------------ ListControl

int ListControl::SortedPosition(const std::string& text) const {
  // Case-insensitive, as the sorted lists of the platform order their entries.
  QString t = Q(text);
  // Binary search for the first entry that sorts after the text; it needs a list that is already
  // in this order. Adding "BEA" to "Ana", "bea", "Carl" tests index 1, moves lo to 2, then tests
  // index 2 and stops at 2.
  int lo = 0, hi = ListCount();
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    // Using <= moves past equal entries, so one that differs only in case goes after those already
    // present, and duplicates keep the order in which they were added.
    if (QString::compare(Q(List(mid)), t, Qt::CaseInsensitive) <= 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

bool ListControl::HasOwn(std::string_view n) const {
  for (const char* p : {"ListIndex", "ListCount", "List", "ItemData", "NewIndex", "Text", "Sorted"})
    if (SameName(n, p)) return true;
  return false;
}

// List and ItemData take the entry's index from the first argument and fail when it is missing or
// outside 0 to ListCount - 1. The other names ignore the arguments.
bool ListControl::GetOwn(std::string_view n, Value& out, const std::vector<Value>& args) const {
  int i;
  if (SameName(n, "ListIndex")) out = ListIndex();
  else if (SameName(n, "ListCount")) out = ListCount();
  else if (SameName(n, "NewIndex")) out = newIndex_;
  else if (SameName(n, "Text")) out = Text();
  else if (SameName(n, "Sorted")) out = sorted_;
  else if (SameName(n, "List")) {
    if (!ToIndex(args, 0, i) || i < 0 || i >= ListCount()) return false;
    out = List(i);
  } else if (SameName(n, "ItemData")) {
    if (!ToIndex(args, 0, i) || i < 0 || i >= ListCount()) return false;
    out = ItemData(i);
  } else {
    return false;
  }
  return true;
}

// ListIndex may be -1, which clears the choice. ListCount, NewIndex, Sorted and Text match none of
// the tests and so end in false; ComboBox handles Text before it calls this.
bool ListControl::SetOwn(std::string_view n, const Value& v, const std::vector<Value>& args) {
  int i;
  long long x;
  if (SameName(n, "ListIndex")) {
    if (!v.ToInt(x) || x < -1 || x >= ListCount()) return false;
    setListIndex(static_cast<int>(x));
    return true;
  }
  if (SameName(n, "List")) {
    if (!ToIndex(args, 0, i) || i < 0 || i >= ListCount()) return false;
    setList(i, v.ToText());
    return true;
  }
  if (SameName(n, "ItemData")) {
    if (!ToIndex(args, 0, i) || i < 0 || i >= ListCount() || !v.ToInt(x)) return false;
    setItemData(i, static_cast<long>(x));
    return true;
  }
  return false;
}

bool ListControl::InvokeOwn(std::string_view m, const std::vector<Value>& args, Value*) {
  // Stays -1 when AddItem gets no position, which tells the derived class to choose the place
  // itself.
  int i = -1;
  if (SameName(m, "AddItem")) {
    if (args.empty()) return false;
    // An index equal to ListCount is valid here, as it appends. RemoveItem below needs an existing
    // entry and stops one earlier.
    if (args.size() > 1 && (!ToIndex(args, 1, i) || i < 0 || i > ListCount())) return false;
    AddItem(args[0].ToText(), i);
    return true;
  }
  if (SameName(m, "RemoveItem")) {
    if (!ToIndex(args, 0, i) || i < 0 || i >= ListCount()) return false;
    RemoveItem(i);
    return true;
  }
  if (SameName(m, "Clear")) {
    Clear();
    return true;
  }
  return false;
}

// ------------------------------------------------------------------ ComboBox

ComboBox::ComboBox(Form& f, const std::string& name, int index, Control* container, int style)
    : ListControl(f, name, index, container, kStandard), style_(style == 0 ? 0 : 2) {
  // style_ has been reduced to two cases by the initializer: 0 has an edit field, and any other
  // number becomes 2, a plain drop-down list.
  combo_ = new QComboBox(ParentWidget());
  combo_->setEditable(style_ == 0);
  // Otherwise pressing Enter in the edit field would add the typed text to the list.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  // lineEdit() is null for the plain drop-down, which is why it is tested again before connecting
  // to it.
  Attach(combo_, combo_->lineEdit());
  // This signal does not tell the user's choice from the program's, so setListIndex raises Click
  // when it changes the index. The methods that add and remove entries block it for that reason.
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] {
    if (!Dying() && Click) Click();
  });
  if (combo_->lineEdit())
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this] {
      // textEdited reports typing only, not text set by the program; setText raises Change for
      // that case.
      if (!Dying() && Change) Change();
    });
  combo_->show();
}

int ComboBox::ListCount() const { return combo_->count(); }
int ComboBox::ListIndex() const { return combo_->currentIndex(); }
void ComboBox::setListIndex(int i) {
  if (i >= -1 && i < combo_->count()) combo_->setCurrentIndex(i);
}
std::string ComboBox::List(int i) const { return i >= 0 && i < combo_->count() ? S(combo_->itemText(i)) : std::string(); }
void ComboBox::setList(int i, const std::string& t) {
  if (i >= 0 && i < combo_->count()) combo_->setItemText(i, Q(t));
}
long ComboBox::ItemData(int i) const {
  return i >= 0 && i < combo_->count() ? static_cast<long>(combo_->itemData(i).toLongLong()) : 0;
}
void ComboBox::setItemData(int i, long d) {
  if (i >= 0 && i < combo_->count()) combo_->setItemData(i, static_cast<qlonglong>(d));
}
void ComboBox::AddItem(const std::string& t, int i) {
  // A missing position goes by the sort order in a sorted list and to the end otherwise. A
  // position given by the caller is used as it is, even if the list is sorted.
  if (i < 0 || i > combo_->count()) i = sorted_ ? SortedPosition(t) : combo_->count();
  QSignalBlocker block(combo_);  // the first entry of a list does not count as a choice
  int before = combo_->currentIndex();
  combo_->insertItem(i, Q(t), static_cast<qlonglong>(0));
  // Qt makes the first entry added to an empty box the current one. This puts back the state of no
  // choice, so ListIndex remains -1 until something is chosen.
  if (before == -1 && combo_->currentIndex() != -1) combo_->setCurrentIndex(-1);
  if (style_ == 0 && before == -1 && combo_->lineEdit()) combo_->lineEdit()->clear();
  newIndex_ = i;
}
// Taking entries out is no choice of the user: no Click.
void ComboBox::RemoveItem(int i) {
  QSignalBlocker block(combo_);
  if (i >= 0 && i < combo_->count()) combo_->removeItem(i);
}
void ComboBox::Clear() {
  QSignalBlocker block(combo_);
  combo_->clear();
  newIndex_ = -1;
}
// The plain drop-down with no current entry gives an empty text.
std::string ComboBox::Text() const {
  if (style_ == 0) return S(combo_->currentText());
  return combo_->currentIndex() >= 0 ? S(combo_->currentText()) : std::string();
}
// With an edit field any text is accepted, and Change is raised by hand because setEditText emits
// no textEdited. The plain drop-down can only show one of its entries: it looks for a match
// without regard to case, returns false if there is none, and otherwise selects it, which raises
// Click when the index changes.
bool ComboBox::setText(const std::string& t) {
  if (style_ == 0) {
    combo_->setEditText(Q(t));
    if (Change && !Dying()) Change();
    return true;
  }
  int i = combo_->findText(Q(t), Qt::MatchFixedString);
  if (i < 0) return false;
  combo_->setCurrentIndex(i);
  return true;
}

bool ComboBox::HasOwn(std::string_view n) const {
  return ListControl::HasOwn(n) || SameName(n, "Style") || SameName(n, "Locked");
}
bool ComboBox::GetOwn(std::string_view n, Value& out, const std::vector<Value>& a) const {
  if (SameName(n, "Style")) { out = style_; return true; }
  if (SameName(n, "Locked")) { out = false; return true; }
  return ListControl::GetOwn(n, out, a);
}
bool ComboBox::SetOwn(std::string_view n, const Value& v, const std::vector<Value>& a) {
  if (SameName(n, "Text")) return setText(v.ToText());
  if (SameName(n, "Style")) return false;
  return ListControl::SetOwn(n, v, a);
}
Control* ComboBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  // The style is settled when the widget is built, so a sibling receives it as a constructor
  // argument.
  return f.Add<ComboBox>(n, i, c, style_);
}
void ComboBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  // Sorted is refused by SetOwn, so this is how a sibling gets it. It affects entries added from
  // now on and reorders nothing.
  sorted_ = static_cast<const ComboBox&>(o).sorted_;
}

// ------------------------------------------------------------------ ListBox

ListBox::ListBox(Form& f, const std::string& name, int index, Control* container, int multiSelect)
    : ListControl(f, name, index, container, kStandard), multiSelect_(multiSelect) {
  list_ = new QListWidget(ParentWidget());
  // 1 lets single clicks toggle entries, 2 selects with Shift and Ctrl, and any other number
  // allows one selected entry.
  list_->setSelectionMode(multiSelect == 1 ? QAbstractItemView::MultiSelection
                          : multiSelect == 2 ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
  // Lets Qt measure one entry and reuse its size for the rest, which helps with long lists.
  list_->setUniformItemSizes(true);
  Attach(list_);
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this] {
    if (!Dying() && Click) Click();
  });
  list_->show();
}

int ListBox::ListCount() const { return list_->count(); }
int ListBox::ListIndex() const { return list_->currentRow(); }
void ListBox::setListIndex(int i) {
  if (i < -1 || i >= list_->count()) return;
  if (i == -1) {
    list_->setCurrentRow(-1);
    // Qt keeps the current row and the selection apart, so clearing the choice means clearing
    // both.
    list_->clearSelection();
  } else {
    // With multiple selection this moves the current row and leaves the marked entries untouched.
    // With a single selection the new row replaces the old one.
    list_->setCurrentRow(i, multiSelect_ ? QItemSelectionModel::Current : QItemSelectionModel::ClearAndSelect);
  }
}
std::string ListBox::List(int i) const { return i >= 0 && i < list_->count() ? S(list_->item(i)->text()) : std::string(); }
void ListBox::setList(int i, const std::string& t) {
  if (i >= 0 && i < list_->count()) list_->item(i)->setText(Q(t));
}
long ListBox::ItemData(int i) const {
  return i >= 0 && i < list_->count() ? static_cast<long>(list_->item(i)->data(Qt::UserRole).toLongLong()) : 0;
}
void ListBox::setItemData(int i, long d) {
  if (i >= 0 && i < list_->count()) list_->item(i)->setData(Qt::UserRole, static_cast<qlonglong>(d));
}
void ListBox::AddItem(const std::string& t, int i) {
  if (i < 0 || i > list_->count()) i = sorted_ ? SortedPosition(t) : list_->count();
  auto* item = new QListWidgetItem(Q(t));
  // The number behind ItemData is stored in the entry itself, so it moves with the entry when
  // others are inserted or removed.
  item->setData(Qt::UserRole, static_cast<qlonglong>(0));
  // Adding an entry is not a choice, so currentRowChanged may not reach Click. The list takes
  // ownership of item in the call below.
  QSignalBlocker block(list_);
  list_->insertItem(i, item);
  newIndex_ = i;
}
void ListBox::RemoveItem(int i) {
  QSignalBlocker block(list_);
  // takeItem hands the entry back to the caller, who has to delete it.
  if (i >= 0 && i < list_->count()) delete list_->takeItem(i);
}
void ListBox::Clear() {
  QSignalBlocker block(list_);
  list_->clear();
  newIndex_ = -1;
}
std::string ListBox::Text() const { return List(list_->currentRow()); }
bool ListBox::Selected(int i) const { return i >= 0 && i < list_->count() && list_->item(i)->isSelected(); }
void ListBox::setSelected(int i, bool on) {
  if (i < 0 || i >= list_->count()) return;
  // In a single-selection list selecting an entry means choosing it, so this goes through
  // setListIndex to keep ListIndex and the selection together. With multiple selection just the
  // mark changes and ListIndex stays.
  if (!multiSelect_ && on) {
    setListIndex(i);
    return;
  }
  list_->item(i)->setSelected(on);
}
int ListBox::SelCount() const { return static_cast<int>(list_->selectedItems().size()); }
// Looks up the entry at the top left corner of the view. An empty list has none there, and the
// answer is 0.
int ListBox::TopIndex() const {
  QListWidgetItem* it = list_->itemAt(0, 0);
  return it ? list_->row(it) : 0;
}
void ListBox::setTopIndex(int i) {
  if (i >= 0 && i < list_->count()) list_->scrollToItem(list_->item(i), QAbstractItemView::PositionAtTop);
}

bool ListBox::HasOwn(std::string_view n) const {
  return ListControl::HasOwn(n) || SameName(n, "Selected") || SameName(n, "SelCount") || SameName(n, "MultiSelect") ||
         SameName(n, "TopIndex");
}
bool ListBox::GetOwn(std::string_view n, Value& out, const std::vector<Value>& a) const {
  int i;
  if (SameName(n, "Selected")) {
    if (!ToIndex(a, 0, i) || i < 0 || i >= ListCount()) return false;
    out = Selected(i);
    return true;
  }
  if (SameName(n, "SelCount")) { out = SelCount(); return true; }
  if (SameName(n, "MultiSelect")) { out = multiSelect_; return true; }
  if (SameName(n, "TopIndex")) { out = TopIndex(); return true; }
  return ListControl::GetOwn(n, out, a);
}
bool ListBox::SetOwn(std::string_view n, const Value& v, const std::vector<Value>& a) {
  int i;
  bool b;
  if (SameName(n, "Selected")) {
    if (!ToIndex(a, 0, i) || i < 0 || i >= ListCount() || !v.ToBool(b)) return false;
    setSelected(i, b);
    return true;
  }
  if (SameName(n, "TopIndex")) {
    long long x;
    if (!v.ToInt(x) || x < 0 || x >= ListCount()) return false;
    setTopIndex(static_cast<int>(x));
    return true;
  }
  // These can be read but not written by name.
  if (SameName(n, "Text") || SameName(n, "SelCount") || SameName(n, "MultiSelect")) return false;
  return ListControl::SetOwn(n, v, a);
}
Control* ListBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ListBox>(n, i, c, multiSelect_);
}
void ListBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  sorted_ = static_cast<const ListBox&>(o).sorted_;
}

// ------------------------------------------------------------------ PictureBox / Image

PictureBox::PictureBox(Form& f, const std::string& name, int index, Control* container, bool image)
    : Control(f, name, index, container, image ? (kGeometry | kEnabled | kVisible) : kStandard), image_(image) {
  // One class serves both the picture box and the lighter image, and image_ tells them apart. The
  // image has no focus, no tab stop and, further down, no text measuring.
  label_ = new QLabel(ParentWidget());
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setFocusPolicy(image ? Qt::NoFocus : Qt::StrongFocus);
  Attach(label_);
  label_->show();
}

// Same rule as for the button: a file that fails to load changes nothing. Removing the picture
// with an empty path leaves the control's size as it is.
bool PictureBox::setPicture(const std::string& path) {
  if (path.empty()) {
    picture_.clear();
    label_->clear();
    return true;
  }
  QPixmap pm(Q(path));
  if (pm.isNull()) return false;
  picture_ = path;
  label_->setPixmap(pm);
  Fit();
  return true;
}

void PictureBox::setStretch(bool on) {
  stretch_ = on;
  label_->setScaledContents(on);
}

void PictureBox::setAutoSize(bool on) {
  autoSize_ = on;
  Fit();
}

void PictureBox::Fit() {
  // An image without Stretch sizes itself to its picture, as a picture box with AutoSize does.
  bool fit = image_ ? !stretch_ : autoSize_;
  // Without a picture there is nothing to fit, and the control keeps its size.
  if (fit && !label_->pixmap().isNull()) label_->resize(label_->pixmap().size());
}

// Measures the widest line in the label's current font and returns twips. Splitting at LF leaves a
// CR at the end of CR LF lines, which is dropped so that it adds no width. Rounding comes after
// scaling: 40.2 pixels at 15 twips each give 603, where rounding first would give 600.
long PictureBox::TextWidth(const std::string& text) const {
  QFontMetricsF m(label_->font());
  double widest = 0;
  for (QString line : Q(text).split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    widest = std::max(widest, m.horizontalAdvance(line));
  }
  return std::lround(widest * TwipsPerPixelX());
}

long PictureBox::TextHeight(const std::string& text) const {
  QFontMetricsF m(label_->font());
  // Counts breaks plus one, so an empty text is one line high and "a\nb\n" is three.
  long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  return std::lround(lines * m.height() * TwipsPerPixelY());
}

// Both methods need the text as first argument and exist only for the picture box, not for the
// image. result may be null, for a caller that wants no return value.
bool PictureBox::InvokeOwn(std::string_view m, const std::vector<Value>& a, Value* result) {
  if (image_ || a.empty() || !(SameName(m, "TextWidth") || SameName(m, "TextHeight"))) return false;
  long v = SameName(m, "TextWidth") ? TextWidth(a[0].ToText()) : TextHeight(a[0].ToText());
  if (result) *result = v;
  return true;
}

void PictureBox::setBorderStyle(int s) { label_->setFrameStyle(s ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame); }

bool PictureBox::HasOwn(std::string_view n) const {
  if (SameName(n, "Picture")) return true;
  if (image_) return SameName(n, "Stretch");
  return SameName(n, "AutoSize");
}
bool PictureBox::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Picture")) out = picture_;
  else if (SameName(n, "Stretch")) out = stretch_;
  else if (SameName(n, "AutoSize")) out = autoSize_;
  else return false;
  return true;
}
bool PictureBox::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  bool b;
  if (SameName(n, "Picture")) return setPicture(v.ToText());
  if (SameName(n, "Stretch")) return v.ToBool(b) && (setStretch(b), true);
  if (SameName(n, "AutoSize")) return v.ToBool(b) && (setAutoSize(b), true);
  return false;
}
Control* PictureBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<PictureBox>(n, i, c, image_);
}
void PictureBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& p = static_cast<const PictureBox&>(o);
  setStretch(p.stretch_);
  setAutoSize(p.autoSize_);
  // The picture follows Stretch and AutoSize because setPicture calls Fit, which decides by them
  // whether to take the picture's size.
  if (!p.picture_.empty()) setPicture(p.picture_);
}

// ------------------------------------------------------------------ ScrollBar

ScrollBar::ScrollBar(Form& f, const std::string& name, int index, Control* container, bool vertical)
    : Control(f, name, index, container, kGeometry | kEnabled | kVisible | kTabIndex | kTabStop | kFocus), vertical_(vertical) {
  bar_ = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, ParentWidget());
  bar_->setFocusPolicy(Qt::StrongFocus);
  bar_->setSingleStep(1);
  bar_->setPageStep(1);
  Attach(bar_);
  // Sets the range before the handlers are connected, so building the bar cannot raise Change.
  ApplyRange();
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this] {
    if (Dying()) return;
    // While the thumb is dragged each step raises Scroll. Steps by arrow, key or program raise
    // Change instead.
    if (bar_->isSliderDown()) {
      if (Scroll) Scroll();
    } else if (Change) {
      Change();
    }
  });
  // Ends a drag: the value has already moved under Scroll, so Change is raised here once, on
  // release.
  QObject::connect(bar_, &QScrollBar::sliderReleased, bar_, [this] {
    if (!Dying() && Change) Change();
  });
  bar_->show();
}

// Min may be greater than Max, which Qt's range does not allow. The range is therefore set in
// ascending order and the bar is turned around: Min 100 and Max 0 give 0 to 100 with 100 at the
// starting end. Signals are blocked, so a value pulled into the new range, such as 80 when Max
// drops to 50, raises no Change.
void ScrollBar::ApplyRange() {
  QSignalBlocker block(bar_);
  int v = Value();
  bar_->setInvertedAppearance(min_ > max_);
  bar_->setInvertedControls(min_ > max_);
  bar_->setRange(std::min(min_, max_), std::max(min_, max_));
  bar_->setValue(v);
}

int ScrollBar::Value() const { return bar_->value(); }
void ScrollBar::setMin(int v) { min_ = v; ApplyRange(); }
void ScrollBar::setMax(int v) { max_ = v; ApplyRange(); }
void ScrollBar::setValue(int v) { bar_->setValue(v); }
int ScrollBar::SmallChange() const { return bar_->singleStep(); }
// Steps below 1 are raised to 1, while SetOwn refuses them before they get here.
void ScrollBar::setSmallChange(int v) { bar_->setSingleStep(std::max(1, v)); }
int ScrollBar::LargeChange() const { return bar_->pageStep(); }
void ScrollBar::setLargeChange(int v) { bar_->setPageStep(std::max(1, v)); }

bool ScrollBar::HasOwn(std::string_view n) const {
  for (const char* p : {"Min", "Max", "Value", "SmallChange", "LargeChange"})
    if (SameName(n, p)) return true;
  return false;
}
bool ScrollBar::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  if (SameName(n, "Min")) out = min_;
  else if (SameName(n, "Max")) out = max_;
  else if (SameName(n, "Value")) out = Value();
  else if (SameName(n, "SmallChange")) out = SmallChange();
  else if (SameName(n, "LargeChange")) out = LargeChange();
  else return false;
  return true;
}
bool ScrollBar::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  long long i;
  // The range of a 16-bit integer holds for all properties of this control, so it is checked once
  // ahead of the names.
  if (!v.ToInt(i) || i < -32768 || i > 32767) return false;
  int x = static_cast<int>(i);
  if (SameName(n, "Min")) setMin(x);
  else if (SameName(n, "Max")) setMax(x);
  else if (SameName(n, "Value")) {
    // Min and Max can be in either order, hence the comparison with the smaller and the larger.
    // Out of range is an error here, whereas a direct setValue leaves Qt to clamp.
    if (x < std::min(min_, max_) || x > std::max(min_, max_)) return false;
    setValue(x);
  } else if (SameName(n, "SmallChange")) {
    if (x < 1) return false;
    setSmallChange(x);
  } else if (SameName(n, "LargeChange")) {
    if (x < 1) return false;
    setLargeChange(x);
  } else {
    return false;
  }
  return true;
}
Control* ScrollBar::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ScrollBar>(n, i, c, vertical_);
}
void ScrollBar::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& s = static_cast<const ScrollBar&>(o);
  // Both ends are stored before one ApplyRange, which avoids a half-copied range. The value comes
  // last, because the widget would clamp it to the old range.
  min_ = s.min_;
  max_ = s.max_;
  ApplyRange();
  setSmallChange(s.SmallChange());
  setLargeChange(s.LargeChange());
  setValue(s.Value());
}

// ------------------------------------------------------------------ Timer

Timer::Timer(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, 0) {
  // A timer shows nothing, so it has no widget, is never attached and passes 0 as its flags. The
  // QTimer belongs to the form's client area.
  timer_ = new QTimer(f.ClientArea());
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
    if (!Dying() && OnTimer) OnTimer();
  });
}

Timer::~Timer() {
  // While the form is being torn down, the timer's Qt parent takes care of deleting it; doing it
  // here as well could delete it twice.
  if (!Dying()) delete timer_;
}

// The timer runs only when enabled with an interval above 0; Qt would fire a 0 ms timer on every
// pass of the event loop. Starting a running timer begins its period again, so writing either
// property restarts the count.
void Timer::Restart() {
  if (enabled_ && interval_ > 0) timer_->start(interval_);
  else timer_->stop();
}
void Timer::setEnabled(bool on) { enabled_ = on; Restart(); }
void Timer::setInterval(int ms) { interval_ = std::max(0, ms); Restart(); }

bool Timer::HasOwn(std::string_view n) const { return SameName(n, "Enabled") || SameName(n, "Interval"); }
bool Timer::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Enabled")) out = enabled_;
  else if (SameName(n, "Interval")) out = interval_;
  else return false;
  return true;
}
bool Timer::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  if (SameName(n, "Enabled")) {
    bool b;
    return v.ToBool(b) && (setEnabled(b), true);
  }
  if (SameName(n, "Interval")) {
    long long i;
    return v.ToInt(i) && i >= 0 && i <= 65535 && (setInterval(static_cast<int>(i)), true);
  }
  return false;
}
Control* Timer::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Timer>(n, i, c); }
// Leaves out Control::CopyFrom, as there is no widget with geometry or font to copy. Both fields
// are set first so that one Restart sees the pair.
void Timer::CopyFrom(const Control& o) {
  auto& t = static_cast<const Timer&>(o);
  setTag(t.Tag());
  interval_ = t.interval_;
  enabled_ = t.enabled_;
  Restart();
}

// ------------------------------------------------------------------ Menu

Menu::Menu(Form& f, const std::string& name, int index, Control* parentMenu)
    : Control(f, name, index, nullptr, kEnabled | kVisible), parent_(dynamic_cast<Menu*>(parentMenu)) {
  // A menu without a parent menu goes on the menu bar and has its drop-down from the start. One
  // inside another begins as a plain action and gets a drop-down when its first entry is added. A
  // parentMenu that is no Menu counts as none.
  if (!parent_) {
    sub_ = new QMenu(f.Widget());
    action_ = sub_->menuAction();
    f.MenuBar()->addAction(action_);
    f.topMenus_.push_back(this);
    QObject::connect(sub_, &QMenu::aboutToShow, sub_, [this] {
      if (!Dying() && Click) Click();
    });
  } else {
    action_ = new QAction(f.Widget());
    parent_->AddItem(this);
  }
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    // A menu with a drop-down raises Click from aboutToShow as it opens, so its action must not
    // raise it too.
    if (!Dying() && !sub_ && Click) Click();
  });
}

Menu::~Menu() {
  Form& f = Parent();
  // When the whole form goes, neither the lists nor the Qt objects are touched, as the form's
  // widget is their parent and deletes them.
  if (f.dying_) return;
  if (parent_) parent_->RemoveItem(this);
  auto& top = f.topMenus_;
  top.erase(std::remove(top.begin(), top.end(), this), top.end());
  // menuAction belongs to the QMenu and goes with it; deleting both would free the action twice.
  if (sub_) delete sub_;
  else delete action_;
}

// Called from the new entry's constructor once its action exists. The drop-down has to be made
// first, since a nested menu may still be a plain action.
void Menu::AddItem(Menu* item) {
  BecomeSubmenu();
  items_.push_back(item);
  sub_->addAction(item->action_);
}

void Menu::RemoveItem(Menu* item) {
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  if (sub_) sub_->removeAction(item->action_);
}

// Turns a plain entry into one that opens a submenu, by replacing its action with the one a new
// QMenu supplies. Calling it again does nothing. Text, enabled and visible state are carried over
// because the new action knows none of them.
void Menu::BecomeSubmenu() {
  if (sub_) return;
  sub_ = new QMenu(Parent().Widget());
  QAction* old = action_;
  action_ = sub_->menuAction();
  action_->setText(old->text());
  action_->setEnabled(old->isEnabled());
  action_->setVisible(old->isVisible());
  if (parent_ && parent_->sub_) {
    // The new action goes in before the old one is taken out, as the old one marks the place; the
    // entry so keeps its position among its neighbors.
    parent_->sub_->insertAction(old, action_);
    parent_->sub_->removeAction(old);
  }
  // Deleting the old action also ends its triggered connection, and Click now comes from
  // aboutToShow.
  delete old;
  QObject::connect(sub_, &QMenu::aboutToShow, sub_, [this] {
    if (!Dying() && Click) Click();
  });
}

void Menu::setCaption(const std::string& c) {
  caption_ = c;
  // A caption of a single hyphen makes the entry a separator line. Any other caption turns it back
  // into a normal entry.
  action_->setSeparator(c == "-");
  action_->setText(Q(c));
}

bool Menu::Enabled() const { return action_->isEnabled(); }
void Menu::setEnabled(bool on) { action_->setEnabled(on); }
bool Menu::Visible() const { return visible_; }
void Menu::setVisible(bool on) {
  visible_ = on;
  action_->setVisible(on);
  // For a top-level menu the bar itself follows: it hides when no menu on it is visible and
  // returns with the first that is. visible_ was set above, so this menu counts with its new
  // state. The bar is left alone for an MDI child.
  if (!parent_ && !Parent().MDIChild()) {
    bool any = false;
    for (Menu* m : Parent().TopMenus()) any = any || m->visible_;
    Parent().MenuBar()->setVisible(any);
  }
}
bool Menu::Checked() const { return action_->isChecked(); }
void Menu::setChecked(bool on) {
  // An action shows and reports a check mark only if it is checkable, so that is switched on
  // first.
  action_->setCheckable(true);
  action_->setChecked(on);
}

// Lets code choose the entry as a user would, raising Click unless it is disabled.
void Menu::Choose() {
  if (Enabled() && !Dying() && Click) Click();
}

bool Menu::HasOwn(std::string_view n) const { return SameName(n, "Caption") || SameName(n, "Checked"); }
bool Menu::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Checked")) out = Checked();
  else if (SameName(n, "Enabled")) out = Enabled();
  else if (SameName(n, "Visible")) out = Visible();
  else return false;
  return true;
}
bool Menu::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  bool b;
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Checked")) return v.ToBool(b) && (setChecked(b), true);
  return false;
}
// The container argument is ignored: a sibling goes into the same parent menu, or onto the bar
// when there is none.
Control* Menu::CreateSibling(Form& f, const std::string& n, int i, Control*) const { return f.Add<Menu>(n, i, parent_); }
void Menu::CopyFrom(const Control& o) {
  auto& m = static_cast<const Menu&>(o);
  setTag(m.Tag());
  setCaption(m.caption_);
  setEnabled(m.Enabled());
}

// ------------------------------------------------------------------ ProgressBar

ProgressBar::ProgressBar(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kGeometry | kEnabled | kVisible | kToolTip) {
  bar_ = new QProgressBar(ParentWidget());
  bar_->setTextVisible(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  Attach(bar_);
  Apply();
  bar_->show();
}

void ProgressBar::Apply() {
  // The widget counts in whole steps; a thousand steps over the range keep fractions visible.
  bar_->setRange(0, 1000);
  // value_ keeps the exact number, and only the drawn position is rounded. Value 1 in a range of 0
  // to 3 is drawn at step 333 of 1000. An empty range would divide by zero and shows 0 instead.
  bar_->setValue(max_ > min_ ? static_cast<int>(std::lround((value_ - min_) * 1000.0 / (max_ - min_))) : 0);
}
// Refuses a minimum at or above the maximum, so the range is never empty, and raises the value if
// it falls below. With 0 to 100 and value 20, a minimum of 50 moves the value to 50. To go from 0
// to 100 up to 200 to 300, set Max first.
bool ProgressBar::setMin(double v) {
  if (v >= max_) return false;
  min_ = v;
  value_ = std::max(value_, min_);
  Apply();
  return true;
}
bool ProgressBar::setMax(double v) {
  if (v <= min_) return false;
  max_ = v;
  value_ = std::min(value_, max_);
  Apply();
  return true;
}
// A value outside the range is refused, not clamped, and the bar stays as it was.
bool ProgressBar::setValue(double v) {
  if (v < min_ || v > max_) return false;
  value_ = v;
  Apply();
  return true;
}

bool ProgressBar::HasOwn(std::string_view n) const { return SameName(n, "Min") || SameName(n, "Max") || SameName(n, "Value"); }
bool ProgressBar::GetOwn(std::string_view n, forms::Value& out, const std::vector<forms::Value>&) const {
  if (SameName(n, "Min")) out = min_;
  else if (SameName(n, "Max")) out = max_;
  else if (SameName(n, "Value")) out = value_;
  else return false;
  return true;
}
bool ProgressBar::SetOwn(std::string_view n, const forms::Value& v, const std::vector<forms::Value>&) {
  double d;
  if (!v.ToDouble(d)) return false;
  if (SameName(n, "Min")) return setMin(d);
  if (SameName(n, "Max")) return setMax(d);
  if (SameName(n, "Value")) return setValue(d);
  return false;
}
Control* ProgressBar::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ProgressBar>(n, i, c);
}
void ProgressBar::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& p = static_cast<const ProgressBar&>(o);
  // Written straight to the fields, since setMin and setMax would refuse a range lying entirely
  // outside the present one.
  min_ = p.min_;
  max_ = p.max_;
  value_ = p.value_;
  Apply();
}

// ------------------------------------------------------------------ Line

namespace {
class LineWidget : public QWidget {
 public:
  // Mouse events pass through to whatever lies under the line, whose widget covers its whole
  // bounding rectangle.
  LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  // End points in the widget's own coordinates, not in those of the container.
  QPoint a, b;
  QColor color = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(color);
    p.drawLine(a, b);
  }
};
}  // namespace

Line::Line(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kVisible) {
  line_ = new LineWidget(ParentWidget());
  line_->setFocusPolicy(Qt::NoFocus);
  Attach(line_);
  line_->show();
}

// The twips are stored as given, so reading X1 returns exactly what was written, free of pixel
// rounding. The widget is then moved and sized to enclose the two points.
void Line::setPoints(long x1, long y1, long x2, long y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  auto* w = static_cast<LineWidget*>(line_);
  QPoint a(TwipsToPixelsX(x1), TwipsToPixelsY(y1)), b(TwipsToPixelsX(x2), TwipsToPixelsY(y2));
  // One extra pixel to the right and below leaves room for the pen. Points (4, 5) and (10, 5) give
  // a widget 8 wide and 2 high, so even a level line has an area to paint in.
  QRect r = QRect(a, b).normalized().adjusted(0, 0, 1, 1);
  w->setGeometry(r);
  // Shifts the points into the widget: (4, 5) and (10, 5) become (0, 0) and (6, 0).
  w->a = a - r.topLeft();
  w->b = b - r.topLeft();
  w->update();
}

void Line::setBorderColor(long c) {
  color_ = c;
  static_cast<LineWidget*>(line_)->color = ToQColor(c);
  line_->update();
}

bool Line::HasOwn(std::string_view n) const {
  for (const char* p : {"X1", "Y1", "X2", "Y2", "BorderColor"})
    if (SameName(n, p)) return true;
  return false;
}
bool Line::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "X1")) out = x1_;
  else if (SameName(n, "Y1")) out = y1_;
  else if (SameName(n, "X2")) out = x2_;
  else if (SameName(n, "Y2")) out = y2_;
  else if (SameName(n, "BorderColor")) out = color_;
  else return false;
  return true;
}
bool Line::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  if (!v.ToInt(i)) return false;
  long x = static_cast<long>(i);
  // Changing one coordinate passes the other three on unchanged, so the widget's rectangle is
  // worked out anew each time.
  if (SameName(n, "X1")) setPoints(x, y1_, x2_, y2_);
  else if (SameName(n, "Y1")) setPoints(x1_, x, x2_, y2_);
  else if (SameName(n, "X2")) setPoints(x1_, y1_, x, y2_);
  else if (SameName(n, "Y2")) setPoints(x1_, y1_, x2_, x);
  else if (SameName(n, "BorderColor")) setBorderColor(x);
  else return false;
  return true;
}
Control* Line::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Line>(n, i, c); }
// The line's place lies in its end points, so these are copied instead of going through
// Control::CopyFrom.
void Line::CopyFrom(const Control& o) {
  auto& l = static_cast<const Line&>(o);
  setTag(l.Tag());
  setPoints(l.x1_, l.y1_, l.x2_, l.y2_);
  setBorderColor(l.color_);
}

// ------------------------------------------------------------------ Shape

class ShapeWidget : public QWidget {
 public:
  // Keeps a reference to its Shape and reads the fields at each paint, so a setter need only store
  // the value and call update().
  ShapeWidget(QWidget* parent, Shape& s) : QWidget(parent), s_(s) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ToQColor(s_.border_));
    p.setBrush(s_.fillStyle_ == 0 ? QBrush(ToQColor(s_.fill_)) : QBrush(Qt::NoBrush));
    // Moving in by half a pixel centers the one-pixel outline on pixels, so antialiasing does not
    // blur it or cut it off at the edge.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (s_.shape_ == 1 || s_.shape_ == 3 || s_.shape_ == 5) {  // square kinds keep the short side
      double side = std::min(r.width(), r.height());
      // Centers the square in the space: a widget of 100 by 40 leaves 99 by 39 after the inset, so
      // the side is 39 and the left edge lies at 30.5.
      r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    switch (s_.shape_) {
      // Kinds pair up, the odd one being the version with equal sides: 2 and 3 are ellipse and
      // circle, 4 and 5 rounded rectangle and square, 0 and 1 the plain ones.
      case 2: case 3: p.drawEllipse(r); break;
      case 4: case 5: p.drawRoundedRect(r, 6, 6); break;
      default: p.drawRect(r); break;
    }
  }

 private:
  Shape& s_;
};

Shape::Shape(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kGeometry | kVisible) {
  w_ = new ShapeWidget(ParentWidget(), *this);
  w_->setFocusPolicy(Qt::NoFocus);
  Attach(w_);
  w_->show();
}

// Out-of-range kinds are clamped to 0 to 5 here, while SetOwn refuses them.
void Shape::setKind(int k) { shape_ = std::clamp(k, 0, 5); w_->update(); }
void Shape::setBorderColor(long c) { border_ = c; w_->update(); }
void Shape::setFillColor(long c) { fill_ = c; w_->update(); }
// Every style but 0 is stored as 1 and drawn without fill, so writing 4 reads back as 1.
void Shape::setFillStyle(int s) { fillStyle_ = s == 0 ? 0 : 1; w_->update(); }

bool Shape::HasOwn(std::string_view n) const {
  for (const char* p : {"Shape", "BorderColor", "FillColor", "FillStyle"})
    if (SameName(n, p)) return true;
  return false;
}
bool Shape::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Shape")) out = shape_;
  else if (SameName(n, "BorderColor")) out = border_;
  else if (SameName(n, "FillColor")) out = fill_;
  else if (SameName(n, "FillStyle")) out = fillStyle_;
  else return false;
  return true;
}
bool Shape::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  if (!v.ToInt(i)) return false;
  if (SameName(n, "Shape")) return i >= 0 && i <= 5 && (setKind(static_cast<int>(i)), true);
  if (SameName(n, "BorderColor")) return (setBorderColor(static_cast<long>(i)), true);
  if (SameName(n, "FillColor")) return (setFillColor(static_cast<long>(i)), true);
  if (SameName(n, "FillStyle")) return (setFillStyle(static_cast<int>(i)), true);
  return false;
}
Control* Shape::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<Shape>(n, i, c); }
void Shape::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& s = static_cast<const Shape&>(o);
  // The source's fields have already been through its setters, so they are taken as they are and
  // one repaint covers them all.
  shape_ = s.shape_, fillStyle_ = s.fillStyle_, border_ = s.border_, fill_ = s.fill_;
  w_->update();
}

}  // namespace relva::forms
