/*
 * Gives controls their common behaviour: geometry in twips, tab order, colours, fonts, access to
 * properties and methods by name, and VB events made from Qt events. A subclass creates its widget
 * and passes it to Attach, which installs a ControlEvents filter that sees key, focus and mouse
 * events before the widget does. The filters of one form work together through fields of the form
 * that record a refused change of focus. Access by name asks the subclass first and then the
 * common names, with capability flags deciding which of those a control has.
 */
#include "relva/forms/control.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cctype>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

Object::~Object() = default;

// False tells the caller that the method is unknown here.
bool Object::Invoke(std::string_view, const std::vector<Value>&, Value*) { return false; }

// By default a property exists if it can be read, so this runs the whole getter; Control replaces
// it with a test of names.
bool Object::HasProperty(std::string_view name) const {
  Value v;
  return GetProperty(name, v);
}

bool SameName(std::string_view a, std::string_view b) {
  // Equal lengths are required first, so a prefix does not match and the loop stays inside both
  // names.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// Gives the Windows virtual key codes that VB handlers compare against. Escape must be listed: the
// low 16 bits of Qt's code for it are 0, which the key handling takes to mean that a handler
// swallowed the key.
int VbKeyCode(int k) {
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
  }
  // Function keys are consecutive in both numberings, so F5 is 112 + 4 = 116. Letters and digits
  // already have the same code in Qt.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return 112 + (k - Qt::Key_F1);
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  return k & 0xFFFF;
}

int VbShift(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0) |
         ((m & Qt::AltModifier) ? vbAltMask : 0);
}

// "&File" becomes "File" and "Save && Close" becomes "Save & Close"; a lone '&' at the end stays.
QString StripMnemonic(const std::string& caption) {
  QString in = Q(caption), out;
  for (int i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size()) {
      ++i;
      out += in[i];
    } else {
      out += in[i];
    }
  }
  return out;
}

// Turns the Qt events of one control into its VB events.
class ControlEvents : public QObject {
 public:
  // As a child of the widget the filter is deleted with it, and AttachInner can find it among the
  // widget's children.
  explicit ControlEvents(Control& c) : QObject(c.widget_), c_(c) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    Form& f = c_.form_;
    // Once the form is being torn down no handler may run, as it could reach controls already
    // gone.
    if (f.dying_) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
        f.refusedLeaveTo_ = nullptr;  // a refused leave speaks to the press that made it, no later one
        return Key(obj, static_cast<QKeyEvent*>(e), true);
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        int code = VbKeyCode(k->key());
        if (c_.KeyUp) c_.KeyUp(code, VbShift(k->modifiers()));
        // A handler that sets the code to 0 keeps the release from the widget.
        return code == 0;
      }
      case QEvent::FocusIn: {
        auto r = static_cast<QFocusEvent*>(e)->reason();
        // A refused leave speaks to the click that moved the focus, which reaches its button
        // after the focus; a message box coming and going meanwhile changes nothing. Any
        // other arrival of the focus ends it.
        const bool deLaVentana = r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        if (!deLaVentana && !(r == Qt::MouseFocusReason && f.refusedLeaveTo_ == obj)) f.refusedLeaveTo_ = nullptr;
        // Set between a refusal and the focus coming back. The passing control must not clear it,
        // so only the arrival at the control that refused does.
        if (f.focusBounce_) {
          // The focus on its way back to a control whose Validate refused to let it go:
          // neither the passing control nor the returning one gets an event.
          if (f.focusBounce_ == &c_) f.focusBounce_ = nullptr;
          return false;
        }
        if ((r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) && parked_) {
          parked_ = false;  // back from a message box or menu: no new GotFocus
          return false;
        }
        parked_ = false;
        if (c_.GotFocus) c_.GotFocus();
        return false;
      }
      case QEvent::FocusOut: {
        auto r = static_cast<QFocusEvent*>(e)->reason();
        // The control that held the focus for a moment during a bounce loses it silently: it runs
        // neither Validate nor LostFocus.
        if (f.focusBounce_) return false;
        // A message box or menu taking the focus is no LostFocus: the handler of that
        // event would otherwise run again from its own box.
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) {
          parked_ = true;
          return false;
        }
        // Validate comes before LostFocus, and a cancelled leave runs no LostFocus at all.
        if (c_.Validate) {
          bool cancel = false;
          c_.Validate(cancel);
          if (cancel) {
            // Has to run now, while the window still names the widget the focus was going to; the
            // refocus below would overwrite that.
            c_.LeaveRefused();
            f.focusBounce_ = &c_;
            QPointer<QWidget> w = c_.widget_;
            Form* form = &f;
            // Qt is still in the middle of moving the focus, so taking it back waits for the next
            // turn of the event loop. With w as context, the timer does nothing if the widget is
            // deleted first.
            QTimer::singleShot(0, w, [w, form] {
              if (w) w->setFocus(Qt::OtherFocusReason);
              // When the focus did return, the FocusIn case has cleared focusBounce_. Otherwise it
              // must be cleared here, or later focus events of the form would go on being ignored.
              if (w && w->hasFocus()) return;
              form->focusBounce_ = nullptr;  // it could not come back
            });
            return false;
          }
        }
        if (c_.LostFocus) c_.LostFocus();
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A command button's own filter has read this by now, because Qt runs the filter installed
        // last first.
        if (e->type() == QEvent::MouseButtonPress) f.refusedLeaveTo_ = nullptr;
        int button = (m->button() == Qt::LeftButton ? vbLeftButton : 0) | (m->button() == Qt::RightButton ? vbRightButton : 0) |
                     (m->button() == Qt::MiddleButton ? vbMiddleButton : 0);
        // On a move no single button has changed, so button() is empty; the buttons being held are
        // reported instead.
        if (e->type() == QEvent::MouseMove)
          button = ((m->buttons() & Qt::LeftButton) ? vbLeftButton : 0) | ((m->buttons() & Qt::RightButton) ? vbRightButton : 0);
        QPoint p = m->position().toPoint();
        auto& h = e->type() == QEvent::MouseButtonPress ? c_.MouseDown : e->type() == QEvent::MouseButtonRelease ? c_.MouseUp : c_.MouseMove;
        if (h) h(button, VbShift(m->modifiers()), PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y()));
        return false;
      }
      // Qt sends this in place of the second press, so a double click raises MouseDown once and
      // MouseUp twice.
      case QEvent::MouseButtonDblClick:
        if (c_.DblClick) c_.DblClick();
        return false;
      default:
        return false;
    }
  }

 private:
  // Handlers run in a fixed order: the form's KeyDown if it previews keys, the control's KeyDown,
  // then KeyPress in the same order. Setting the code to 0 ends the chain and the widget never
  // gets the key. Returning true means the key is used up.
  bool Key(QObject* obj, QKeyEvent* k, bool) {
    if (replaying_) return false;
    // An inner editor (an editable combo's line) passes keys it ignores on to its control:
    // the control saw them already.
    if (inner_ && obj != inner_ && QApplication::focusWidget() == inner_) return false;
    Form& f = c_.form_;
    int shift = VbShift(k->modifiers());
    int code = VbKeyCode(k->key());
    if (f.keyPreview_) {
      f.Form_KeyDown(code, shift);
      if (code == 0) return true;
    }
    if (c_.KeyDown) {
      c_.KeyDown(code, shift);
      if (code == 0) return true;
    }
    int ascii = 0;
    QString text = k->text();
    // Enter, Escape and Backspace are set by hand so that KeyPress gets the same number whatever
    // text Qt attaches. Other keys count only if they yield one printable character without Ctrl
    // or Alt; arrows and shortcuts raise KeyDown alone.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ascii = 13;
    else if (k->key() == Qt::Key_Escape) ascii = 27;
    else if (k->key() == Qt::Key_Backspace) ascii = 8;
    else if (text.size() == 1 && text[0].unicode() >= 32 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      ascii = text[0].unicode();
    if (ascii != 0) {
      int before = ascii;
      if (f.keyPreview_) f.Form_KeyPress(ascii);
      if (ascii != 0 && c_.KeyPress) c_.KeyPress(ascii);
      if (ascii == 0) return true;
      // A handler that turns 'a' (97) into 'A' (65) gets its wish through a new key event carrying
      // the text "A", while the original is dropped. A change to a number below 32 other than 0
      // sends no replacement, and the original key goes on.
      if (ascii != before && ascii >= 32) {
        QKeyEvent again(QEvent::KeyPress, 0, k->modifiers(), QString(QChar(ascii)));
        // sendEvent returns only after delivery, so the flag covers just the replayed key; without
        // it the handlers would see the key again.
        replaying_ = true;
        QCoreApplication::sendEvent(obj, &again);
        replaying_ = false;
        return true;
      }
    }
    if (f.enterAsTab_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      // Enter presses a button and starts a new line in a multi-line box, so these keep it. This
      // comes after the handlers, which can therefore still swallow Enter first.
      bool keepsEnter = qobject_cast<QAbstractButton*>(c_.widget_) || qobject_cast<QPlainTextEdit*>(c_.widget_);
      if (!keepsEnter) {
        SendTab();
        return true;
      }
    }
    return false;
  }

 public:
  // The widget inside the control that really takes the typing, set by Attach or AttachInner; null
  // when the control's own widget does.
  QObject* inner_ = nullptr;

 private:
  Control& c_;
  bool replaying_ = false;
  // True after the focus left for another window or a popup. The return from there then raises no
  // GotFocus, matching the LostFocus that was not raised.
  bool parked_ = false;
};

// Any negative index is stored as -1. There is no widget yet: until the subclass calls Attach, the
// methods below work on the stored fields alone.
Control::Control(Form& form, std::string name, int index, Control* container, unsigned caps)
    : caps_(caps), form_(form), name_(std::move(name)), index_(index < 0 ? -1 : index), container_(container) {
  RegisterFontSubstitutions();
}

Control::~Control() {
  // The form must not keep pointing at a deleted control.
  if (form_.refusedBy_ == this) form_.refusedBy_ = nullptr;
  // While the form is dying the widget is left alone here.
  if (!form_.dying_ && widget_) delete widget_.data();
}

QWidget* Control::ParentWidget() const {
  if (container_ && container_->widget_) return container_->widget_;
  return form_.ClientArea();
}

bool Control::Dying() const { return form_.dying_; }

void Control::LeaveRefused() {
  // While the focus leaves a control, its window already names the widget the focus goes to,
  // and still names it after a message box that the leave showed: the application's focus
  // widget is by then the box's, or none until the window is active again.
  QWidget* to = widget_ && widget_->window() ? widget_->window()->focusWidget() : nullptr;
  form_.refusedLeaveTo_ = to;
  form_.refusedBy_ = this;
  // A count, not a flag: PressByAccessKey compares it before and after moving the focus, and so
  // notices a refusal even when later events have already reset refusedLeaveTo_.
  ++form_.refusals_;
}

void Control::Attach(QWidget* w, QWidget* eventTarget) {
  // Must be set before the filter is created, which takes the widget as its parent.
  widget_ = w;
  if (!w) return;
  w->setObjectName(Q(name_));
  w->setProperty("index", index_);
  auto* ev = new ControlEvents(*this);
  w->installEventFilter(ev);
  if (eventTarget && eventTarget != w) {
    eventTarget->installEventFilter(ev);
    ev->inner_ = eventTarget;
  }
  // In a scroll area the mouse events go to the viewport, a separate widget, so the filter has to
  // watch that too.
  if (auto* sa = qobject_cast<QAbstractScrollArea*>(w)) sa->viewport()->installEventFilter(ev);
  if (caps_ & kFont) ApplyFont();
}

// For controls that get their editor after Attach. The existing filter is reused, so both widgets
// report to the same handlers and share one parked_ state.
void Control::AttachInner(QWidget* inner) {
  if (!widget_ || !inner) return;
  for (QObject* o : widget_->children()) {
    auto* ev = dynamic_cast<ControlEvents*>(o);
    if (!ev) continue;
    inner->installEventFilter(ev);
    ev->inner_ = inner;
    break;
  }
  widget_->setFocusProxy(inner);
  // A tab stop turned off earlier reached only the outer widget; repeating it now covers the new
  // proxy as well.
  if (!tabStop_) setTabStop(false);
}

void Control::ApplyGeometry() {
  if (!widget_ || !(caps_ & kGeometry)) return;
  QSize before = widget_->size();
  // Qt gets no negative size, though geom_ keeps the number as it was given.
  widget_->setGeometry(TwipsToPixelsX(geom_[0]), TwipsToPixelsY(geom_[1]), std::max(0, TwipsToPixelsX(geom_[2])),
                       std::max(0, TwipsToPixelsY(geom_[3])));
  // Resized runs when the pixel size changes, and also the first time even if it does not, so a
  // subclass can count on one call to lay itself out.
  if (widget_->size() != before || sizeSetOnce_ == false) {
    sizeSetOnce_ = true;
    if (!form_.dying_) Resized();
  }
}

UserControl::UserControl(Form& form, const std::string& name, int index, Control* container, std::string typeName)
    : Control(form, name, index, container, kStandard), typeName_(std::move(typeName)) {
  auto* w = new QWidget(ParentWidget());
  w->setFocusPolicy(Qt::StrongFocus);
  Attach(w);
  w->show();
}

namespace {
// The twips last set while the widget still has exactly their pixels; else the pixels.
long Read(long stored, int pixels, bool x) {
  // At 96 dpi, 100 twips want 7 pixels. While the widget has 7, the answer is the 100 that was set
  // and not 105; if something else made it 8, the answer is 120.
  int want = x ? TwipsToPixelsX(stored) : TwipsToPixelsY(stored);
  if (want == pixels) return stored;
  return x ? PixelsToTwipsX(pixels) : PixelsToTwipsY(pixels);
}
}  // namespace

long Control::Left() const { return widget_ && (caps_ & kGeometry) ? Read(geom_[0], widget_->x(), true) : geom_[0]; }
long Control::Top() const { return widget_ && (caps_ & kGeometry) ? Read(geom_[1], widget_->y(), false) : geom_[1]; }
long Control::Width() const { return widget_ && (caps_ & kGeometry) ? Read(geom_[2], widget_->width(), true) : geom_[2]; }
long Control::Height() const { return widget_ && (caps_ & kGeometry) ? Read(geom_[3], widget_->height(), false) : geom_[3]; }

// Stores the twips first, so they are kept even when there is no widget to place.
void Control::Move(long left, long top, long width, long height) {
  geom_[0] = left;
  geom_[1] = top;
  geom_[2] = width;
  geom_[3] = height;
  ApplyGeometry();
}
// The other three numbers come from the getters, so a widget that something else moved or resized
// stays where it really is.
void Control::setLeft(long v) { Move(v, Top(), Width(), Height()); }
void Control::setTop(long v) { Move(Left(), v, Width(), Height()); }
void Control::setWidth(long v) { Move(Left(), Top(), v, Height()); }
void Control::setHeight(long v) { Move(Left(), Top(), Width(), v); }

// Asks for the control's own setting: inside a disabled container it still reads true.
bool Control::Enabled() const { return widget_ ? widget_->isEnabledTo(widget_->parentWidget()) : true; }
void Control::setEnabled(bool on) {
  if (widget_) widget_->setEnabled(on);
}
// Likewise the control's own setting, which can be true before the form has been shown.
bool Control::Visible() const { return widget_ ? !widget_->isHidden() : visible_; }
void Control::setVisible(bool on) {
  visible_ = on;
  if (widget_) widget_->setVisible(on);
}

int Control::TabIndex() const {
  auto& t = form_.tabOrder_;
  auto it = std::find(t.begin(), t.end(), this);
  return it == t.end() ? 0 : static_cast<int>(it - t.begin());
}

void Control::setTabIndex(int index) {
  auto& t = form_.tabOrder_;
  auto it = std::find(t.begin(), t.end(), this);
  if (it == t.end()) return;
  t.erase(it);
  // Clamped after the removal, so size() is the last valid place. Moving A to 2 in A B C D leaves
  // B C D and gives B C A D.
  index = std::clamp(index, 0, static_cast<int>(t.size()));
  t.insert(t.begin() + index, this);
  // On a form not yet visible the new order is only marked as pending.
  form_.tabDirty_ = true;
  if (form_.Visible()) form_.ApplyTabOrder();
}

void Control::setTabStop(bool on) {
  tabStop_ = on;
  if (!widget_) return;
  // A widget whose focus goes to an inner one (a user control's box) leaves the tab chain
  // only when that inner one does too.
  for (QWidget* w : {widget_.data(), widget_->focusProxy()}) {
    if (!w) continue;
    Qt::FocusPolicy p = w->focusPolicy();
    // The original policy is kept in a widget property and put back from there. Turning the stop
    // off twice is harmless to it: the second time the policy no longer includes Tab, so nothing
    // is saved over it. Clicks still give the focus.
    if (on) {
      if (w->property("relvaFocus").isValid())
        w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->property("relvaFocus").toInt()));
    } else if (p & Qt::TabFocus) {
      w->setProperty("relvaFocus", static_cast<int>(p));
      w->setFocusPolicy(Qt::ClickFocus);
    }
  }
}

std::string Control::ToolTipText() const { return widget_ ? S(widget_->toolTip()) : std::string(); }
void Control::setToolTipText(const std::string& t) {
  if (widget_) widget_->setToolTip(Q(t));
}

// -1 stands for a colour never set, for which the button face colour is reported.
long Control::BackColor() const { return backColor_ == -1 ? vbSystemColor(15) : backColor_; }
void Control::setBackColor(long c) {
  backColor_ = c;
  if (!widget_) return;
  QPalette p = widget_->palette();
  QColor q = ToQColor(c);
  // Qt widgets paint their background from different roles, so all three are set; the automatic
  // fill makes plain widgets paint one too.
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, q);
  widget_->setPalette(p);
  widget_->setAutoFillBackground(true);
}
long Control::ForeColor() const { return foreColor_ == -1 ? vbSystemColor(18) : foreColor_; }
void Control::setForeColor(long c) {
  foreColor_ = c;
  if (!widget_) return;
  QPalette p = widget_->palette();
  QColor q = ToQColor(c);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, q);
  widget_->setPalette(p);
}

void Control::setFont(const FontSpec& f) {
  font_ = f;
  ApplyFont();
}
void Control::setFontName(const std::string& n) { font_.name = n; ApplyFont(); }
void Control::setFontSize(double s) { font_.size = s; ApplyFont(); }
void Control::setFontBold(bool on) { font_.bold = on; ApplyFont(); }
void Control::setFontItalic(bool on) { font_.italic = on; ApplyFont(); }
void Control::setFontUnderline(bool on) { font_.underline = on; ApplyFont(); }
// The font setters all end here, so an override such as CommandButton's can refresh whatever
// depends on the font.
void Control::ApplyFont() {
  if (!widget_) return;
  QFont f = MakeFont(font_.name, font_.size, font_.bold, font_.italic);
  f.setUnderline(font_.underline);
  widget_->setFont(f);
}

bool Control::SetFocus() {
  if (!widget_ || !(caps_ & kFocus)) return false;
  // Unlike Enabled(), this also fails when a container is disabled.
  if (!widget_->isEnabled() || widget_->focusPolicy() == Qt::NoFocus) return false;
  if (form_.Visible() && !widget_->isVisible()) return false;
  // Before the form is shown nothing counts as visible to Qt, so only the control's own hidden
  // state can be tested.
  if (!form_.Visible() && widget_->isHidden()) return false;
  widget_->setFocus(Qt::OtherFocusReason);
  // True means that the focus was asked for; a Validate that refuses can still take it back.
  return true;
}

bool Control::HasFocus() const { return widget_ && widget_->hasFocus(); }

void Control::Refresh() {
  if (widget_) widget_->repaint();
}

// Reads the default property; a control that names none gives false.
bool Control::GetValue(Value& out) const {
  std::string p = DefaultProperty();
  return !p.empty() && GetProperty(p, out);
}

bool Control::SetValue(const Value& v) {
  std::string p = DefaultProperty();
  return !p.empty() && SetProperty(p, v);
}

// Copies the twips as stored, not as read back from pixels, so no rounding creeps in. Colours
// never set stay unset. Visibility and tab position are not copied and are left to the caller.
void Control::CopyFrom(const Control& o) {
  Move(o.geom_[0], o.geom_[1], o.geom_[2], o.geom_[3]);
  tag_ = o.tag_;
  if (caps_ & kFont) setFont(o.font_);
  if ((caps_ & kColors) && o.backColor_ != -1) setBackColor(o.backColor_);
  if ((caps_ & kColors) && o.foreColor_ != -1) setForeColor(o.foreColor_);
  if (caps_ & kEnabled) setEnabled(o.Enabled());
  if (caps_ & kToolTip) setToolTipText(o.ToolTipText());
  if (caps_ & kTabStop) setTabStop(o.tabStop_);
}

bool Control::HasProperty(std::string_view n) const {
  if (SameName(n, "Name") || SameName(n, "Tag")) return true;
  // Only an element of a control array has an Index.
  if (SameName(n, "Index")) return IsArrayElement();
  if ((caps_ & kGeometry) && (SameName(n, "Left") || SameName(n, "Top") || SameName(n, "Width") || SameName(n, "Height")))
    return true;
  if ((caps_ & kEnabled) && SameName(n, "Enabled")) return true;
  if ((caps_ & kVisible) && SameName(n, "Visible")) return true;
  if ((caps_ & kTabIndex) && SameName(n, "TabIndex")) return true;
  if ((caps_ & kTabStop) && SameName(n, "TabStop")) return true;
  if ((caps_ & kToolTip) && SameName(n, "ToolTipText")) return true;
  if ((caps_ & kColors) && (SameName(n, "BackColor") || SameName(n, "ForeColor"))) return true;
  if ((caps_ & kFont) && (SameName(n, "FontName") || SameName(n, "FontSize") || SameName(n, "FontBold") ||
                          SameName(n, "FontItalic") || SameName(n, "FontUnderline")))
    return true;
  return HasOwn(n);
}

bool Control::GetProperty(std::string_view n, Value& out, const std::vector<Value>& args) const {
  if (!HasProperty(n)) return false;
  // The subclass goes first, so it can give a common name its own meaning.
  if (GetOwn(n, out, args)) return true;
  if (SameName(n, "Name")) out = name_;
  else if (SameName(n, "Tag")) out = tag_;
  else if (SameName(n, "Index")) out = index_;
  else if (SameName(n, "Left")) out = Left();
  else if (SameName(n, "Top")) out = Top();
  else if (SameName(n, "Width")) out = Width();
  else if (SameName(n, "Height")) out = Height();
  else if (SameName(n, "Enabled")) out = Enabled();
  else if (SameName(n, "Visible")) out = Visible();
  else if (SameName(n, "TabIndex")) out = TabIndex();
  else if (SameName(n, "TabStop")) out = TabStop();
  else if (SameName(n, "ToolTipText")) out = ToolTipText();
  else if (SameName(n, "BackColor")) out = BackColor();
  else if (SameName(n, "ForeColor")) out = ForeColor();
  else if (SameName(n, "FontName")) out = font_.name;
  else if (SameName(n, "FontSize")) out = font_.size;
  else if (SameName(n, "FontBold")) out = font_.bold;
  else if (SameName(n, "FontItalic")) out = font_.italic;
  else if (SameName(n, "FontUnderline")) out = font_.underline;
  else return false;
  return true;
}

bool Control::SetProperty(std::string_view n, const Value& v, const std::vector<Value>& args) {
  if (!HasProperty(n)) return false;
  // False may mean an unknown name or a refused value. Either way the common names are tried next,
  // and a name that is not among them ends in false.
  if (SetOwn(n, v, args)) return true;
  long long i = 0;
  bool b = false;
  double d = 0;
  if (SameName(n, "Tag")) { tag_ = v.ToText(); return true; }
  if (SameName(n, "Name") || SameName(n, "Index")) return false;  // read only at run time
  if (SameName(n, "Left") || SameName(n, "Top") || SameName(n, "Width") || SameName(n, "Height")) {
    if (!v.ToInt(i)) return false;
    // Positions may be negative, sizes may not.
    if ((SameName(n, "Width") || SameName(n, "Height")) && i < 0) return false;
    if (SameName(n, "Left")) setLeft(static_cast<long>(i));
    else if (SameName(n, "Top")) setTop(static_cast<long>(i));
    else if (SameName(n, "Width")) setWidth(static_cast<long>(i));
    else setHeight(static_cast<long>(i));
    return true;
  }
  if (SameName(n, "Enabled")) { if (!v.ToBool(b)) return false; setEnabled(b); return true; }
  if (SameName(n, "Visible")) { if (!v.ToBool(b)) return false; setVisible(b); return true; }
  if (SameName(n, "TabStop")) { if (!v.ToBool(b)) return false; setTabStop(b); return true; }
  // A number past the end is accepted and clamped by setTabIndex.
  if (SameName(n, "TabIndex")) { if (!v.ToInt(i) || i < 0) return false; setTabIndex(static_cast<int>(i)); return true; }
  if (SameName(n, "ToolTipText")) { setToolTipText(v.ToText()); return true; }
  if (SameName(n, "BackColor")) { if (!v.ToInt(i)) return false; setBackColor(static_cast<long>(i)); return true; }
  if (SameName(n, "ForeColor")) { if (!v.ToInt(i)) return false; setForeColor(static_cast<long>(i)); return true; }
  if (SameName(n, "FontName")) { setFontName(v.ToText()); return true; }
  if (SameName(n, "FontSize")) { if (!v.ToDouble(d) || d <= 0) return false; setFontSize(d); return true; }
  if (SameName(n, "FontBold")) { if (!v.ToBool(b)) return false; setFontBold(b); return true; }
  if (SameName(n, "FontItalic")) { if (!v.ToBool(b)) return false; setFontItalic(b); return true; }
  if (SameName(n, "FontUnderline")) { if (!v.ToBool(b)) return false; setFontUnderline(b); return true; }
  return false;
}

bool Control::Invoke(std::string_view m, const std::vector<Value>& args, Value* result) {
  if (InvokeOwn(m, args, result)) return true;
  if (SameName(m, "SetFocus")) return SetFocus();
  if (SameName(m, "Refresh")) { Refresh(); return true; }
  if (SameName(m, "Move") && (caps_ & kGeometry) && !args.empty()) {
    // Arguments left out keep their current values, so Move with one argument changes only Left. A
    // bad argument returns before anything moves, and those after the fourth are ignored.
    long long v[4] = {Left(), Top(), Width(), Height()};
    for (std::size_t k = 0; k < args.size() && k < 4; ++k)
      if (!args[k].ToInt(v[k])) return false;
    Move(static_cast<long>(v[0]), static_cast<long>(v[1]), static_cast<long>(v[2]), static_cast<long>(v[3]));
    return true;
  }
  return false;
}

}  // namespace relva::forms
