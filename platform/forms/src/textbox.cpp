/*
 * Presents one text control over two Qt widgets: a QLineEdit for a single line or a QPlainTextEdit
 * for several, chosen once in the constructor. Callers see line breaks as CR LF while the
 * multi-line widget holds LF, so text, selection positions and lengths are converted on every
 * crossing. MaxLength works differently in each: a validator trims an edit in the one-line box
 * before it lands, and a textChanged handler cuts the multi-line text afterwards.
 */
#include "relva/forms/controls.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QValidator>
#include <algorithm>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

namespace {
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
  // A guess at the room for added carriage returns; more breaks only cost a reallocation.
  out.reserve(in.size() + in.size() / 16);
  for (char c : in) {
    if (c == '\n') out += "\r\n";
    else out += c;
  }
  return out;
}
QString FromCrLf(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      // CR LF counts as one break and a lone CR is a break too: "a\r\nb\rc" becomes "a\nb\nc".
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return Q(out);
}
}  // namespace

// ------------------------------------------------------------------ TextBox

namespace {
// The one-line box's MaxLength, checked on each edit against the text as it stood before it.
struct LengthLimit : QValidator {
  LengthLimit(TextBox& t, QLineEdit* l) : QValidator(l), box(t) {
    // Refreshes the reference text after each accepted change, so the next edit is compared with
    // what the box really held. The line edit owns the validator, and with it this connection.
    QObject::connect(l, &QLineEdit::textChanged, this, [this](const QString& x) { before = x; });
  }
  State validate(QString& input, int& pos) const override {
    LimitInsertion(before, input, pos, box.MaxLength());
    // An edit that is too long is shortened in place through input and pos rather than refused, so
    // a long paste still puts in the part that fits.
    return Acceptable;
  }
  TextBox& box;
  QString before;
};
}  // namespace

TextBox::TextBox(Form& f, const std::string& name, int index, Control* container, bool multiLine)
    : Control(f, name, index, container, kStandard) {
  if (multiLine) {
    multi_ = new QPlainTextEdit(ParentWidget());
    multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi_->setTabChangesFocus(true);
    Attach(multi_);
    QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] {
      // inChange_ stops the nested signal that setPlainText sends below; without it the handler
      // would enter itself and Change would run twice for one edit.
      if (Dying() || inChange_) return;
      // Typing stops at MaxLength, or at the length of a longer text the program wrote.
      int limite = std::max(maxLength_, multiLimit_);
      if (maxLength_ > 0 && multi_->toPlainText().size() > limite) {
        inChange_ = true;
        multi_->setPlainText(multi_->toPlainText().left(limite));
        multi_->moveCursor(QTextCursor::End);
        inChange_ = false;
      }
      // The allowance shrinks with the text and does not grow back. With MaxLength 10 and 15
      // characters written by the program, deleting down to 12 lowers the ceiling to 12, and below
      // 10 MaxLength rules again.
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

std::string TextBox::Text() const { return multi_ ? ToCrLf(multi_->toPlainText()) : S(line_->text()); }

void TextBox::setText(const std::string& t) {
  if (multi_) {
    QString q = FromCrLf(t);
    // Must be set before setPlainText, whose textChanged signal runs the length check at once and
    // would otherwise cut the program's text.
    multiLimit_ = static_cast<int>(q.size());
    // Writing the same text again is skipped, so it neither raises Change nor moves the cursor.
    if (q != multi_->toPlainText()) multi_->setPlainText(q);
  } else {
    // One line: a line break ends the text, as the single-line box shows it. The program's own
    // text is no edit of the user's: the length check lets it through whole.
    if (auto* limit = dynamic_cast<const LengthLimit*>(line_->validator()))
      const_cast<LengthLimit*>(limit)->before = Q(t);
    line_->setText(Q(t));
  }
}

// Zero means no limit, and negative values become zero. Text already in the box is not cut here.
void TextBox::setMaxLength(int n) { maxLength_ = std::max(0, n); }

// Trims only what an edit put in and returns whether it cut anything. With limit 5, pasting "XYZ"
// into "abcd" after "ab" gives "abXYZcd" and cursor 5: three characters were inserted, four remain
// from before, so one fits and the result is "abXcd" with cursor 3.
bool LimitInsertion(const QString& before, QString& after, int& cursor, int limit) {
  if (limit <= 0 || after.size() <= limit) return false;
  // The inserted part ends at the cursor and begins where the texts stop agreeing.
  qsizetype fin = std::clamp<qsizetype>(cursor, 0, after.size());
  qsizetype inicio = 0;
  while (inicio < fin && inicio < before.size() && before[inicio] == after[inicio]) ++inicio;
  qsizetype insertado = fin - inicio;
  qsizetype resto = after.size() - insertado;  // what stays of the text before
  // Text already over the limit leaves no room, but does not become negative room: deleting from
  // it still works, because nothing was inserted, while typing adds nothing.
  qsizetype cabe = std::max<qsizetype>(0, limit - resto);
  if (insertado <= cabe) return false;
  after.remove(inicio + cabe, insertado - cabe);
  cursor = static_cast<int>(inicio + cabe);
  return true;
}

void TextBox::setAlignment(int a) {
  alignment_ = a;
  // The value is stored for both kinds, but only the one-line widget is aligned.
  if (line_) line_->setAlignment(TextAlign(a));
}

bool TextBox::Locked() const { return line_ ? line_->isReadOnly() : multi_->isReadOnly(); }
void TextBox::setLocked(bool on) {
  if (line_) line_->setReadOnly(on);
  else multi_->setReadOnly(on);
}

void TextBox::setPasswordChar(const std::string& ch) {
  // Only whether the string is empty matters; the mask shown is Qt's own.
  if (line_) line_->setEchoMode(ch.empty() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setScrollBars(int bars) {
  scrollBars_ = bars;
  if (!multi_) return;
  // 1 is horizontal, 2 vertical, 3 both and anything else none. A horizontal bar turns wrapping
  // off, since wrapped lines leave nothing to scroll sideways.
  bool h = bars == 1 || bars == 3, v = bars == 2 || bars == 3;
  multi_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  multi_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  multi_->setLineWrapMode(h ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextBox::setBorderStyle(int s) {
  if (line_) line_->setFrame(s != 0);
  else multi_->setFrameStyle(s ? QFrame::StyledPanel : QFrame::NoFrame);
}

namespace {
// Positions in the CR LF text from positions in the widget's LF text, and back.
int CrLfPos(const QString& lf, int pos) { return pos + static_cast<int>(lf.left(pos).count('\n')); }
// In "ab\ncd", position 4 before the d is 5 in the CR LF text, and 5 leads back to 4. A position
// between CR and LF, here 3, moves on to the start of the next line, and one past the end stops at
// the end.
int LfPos(const QString& lf, int crlfPos) {
  int p = 0, k = 0;
  while (p < lf.size() && k < crlfPos) {
    k += lf[p] == '\n' ? 2 : 1;
    ++p;
  }
  return p;
}
}  // namespace

int TextBox::SelStart() const {
  // Without a selection the cursor position is the answer.
  if (line_) return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
  QTextCursor c = multi_->textCursor();
  return CrLfPos(multi_->toPlainText(), c.selectionStart());
}

void TextBox::setSelStart(int start) {
  start = std::max(0, start);
  if (line_) {
    line_->setCursorPosition(std::min(start, static_cast<int>(line_->text().size())));
    return;
  }
  QString t = multi_->toPlainText();
  QTextCursor c = multi_->textCursor();
  // Moves the anchor along with the cursor, so setting the start drops any selection. Set SelStart
  // first and SelLength second.
  c.setPosition(std::min(LfPos(t, start), static_cast<int>(t.size())));
  multi_->setTextCursor(c);
}

int TextBox::SelLength() const {
  if (line_) return static_cast<int>(line_->selectedText().size());
  QTextCursor c = multi_->textCursor();
  // Qt marks paragraph breaks in a cursor's selected text with U+2029, which must become LF before
  // ToCrLf can count each break as two.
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
  int a = LfPos(t, start), b = LfPos(t, start + length);
  // The first call places both ends at the start; KeepAnchor then moves only the cursor. In
  // "ab\ncd", start 1 and length 3 cover "b" and the whole break.
  c.setPosition(a);
  c.setPosition(b, QTextCursor::KeepAnchor);
  multi_->setTextCursor(c);
}

std::string TextBox::SelText() const {
  if (line_) return S(line_->selectedText());
  return ToCrLf(multi_->textCursor().selectedText().replace(QChar(0x2029), '\n'));
}

void TextBox::setSelText(const std::string& t) {
  // Replaces the selection, or inserts at the cursor if there is none.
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
  // The kind of widget is fixed at construction, so the copy must be given it here; CopyFrom
  // cannot change it later.
  return f.Add<TextBox>(n, i, c, MultiLine());
}
void TextBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& t = static_cast<const TextBox&>(o);
  setMaxLength(t.maxLength_);
  setAlignment(t.alignment_);
  setLocked(t.Locked());
  // Calls the setter directly, because SetOwn refuses ScrollBars at run time.
  setScrollBars(t.scrollBars_);
  setText(t.Text());
}

}  // namespace relva::forms
