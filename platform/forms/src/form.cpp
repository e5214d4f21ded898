/*
 * Runs a form's life on top of Qt widgets: building its controls, loading, showing, activating and
 * unloading it, and hosting child forms in an MDI area. A Form holds state and rules, while its
 * FormWidget turns Qt events into calls on it. Controls are owned by the form and found by
 * upper-cased name and index. Show loads the form first, then applies flags, state and size; a
 * modal Show normally waits in a nested event loop that Hide, Unload or the destructor ends.
 * Unload can be refused, and keeps the widget so the form can load again.
 */
#include "relva/forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cctype>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/grid.h"
#include "relva/forms/views.h"
#include "relva/forms/files.h"

namespace relva::forms {

namespace {
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = AsciiUpper(c);
  return u;
}

// Holds plain pointers and owns nothing: the constructor adds a form and the destructor takes it
// out. Forms that are not loaded are in here too, so Forms() has to filter.
std::vector<Form*>& OpenForms() {
  static std::vector<Form*> v;
  return v;
}

// Returned by reference so that the MdiForm constructor and destructor can assign it. The MdiForm
// constructed last is the current one.
MdiForm*& CurrentMdi() {
  static MdiForm* m = nullptr;
  return m;
}

// One counter serves all forms, so no two forms and no two states of one form's control list share
// a number. The first value handed out is 1, which leaves 0 free to mean "none yet".
std::uint64_t NextGeneration() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
}  // namespace

// Empty by default. When set, Show calls it for a modal window instead of entering an event loop.
std::function<void(Form&)>& ModalHook() {
  static std::function<void(Form&)> h;
  return h;
}

// Empty by default. When set, PopupMenu asks it which item is chosen; a null answer means that
// nothing was picked.
std::function<Menu*(Menu&)>& PopupHook() {
  static std::function<Menu*(Menu&)> h;
  return h;
}

// Returns a copy, so a caller can load or unload forms while walking the result without upsetting
// the shared list.
std::vector<Form*> Forms() {
  std::vector<Form*> v;
  for (Form* f : OpenForms())
    if (f->Loaded()) v.push_back(f);
  return v;
}

// ---------------------------------------------------------------- FormWidget

FormWidget::FormWidget(Form& form) : QDialog(nullptr, Qt::Window), form_(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Controls live in a client area of their own, so a menu bar placed in the layout takes its
  // height from the window and does not shift their coordinates.
  client_ = new QWidget(this);
  layout->addWidget(client_, 1);
  setSizeGripEnabled(false);
}

void FormWidget::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Sizes set before Load raise no Form_Resize, and neither do resizes that arrive while the form
  // is being destroyed.
  if (form_.Loaded() && !form_.dying_) form_.Form_Resize();
}

void FormWidget::closeEvent(QCloseEvent* e) { form_.Closing(e); }

void FormWidget::keyPressEvent(QKeyEvent* e) {
  if (form_.dying_) return;
  if (form_.HandleKey(this, e)) return;
  // Goes to QWidget and skips QDialog on purpose: QDialog's own key handling closes the window on
  // Escape and clicks its default button on Return, which HandleKey already decides by the form's
  // rules.
  QWidget::keyPressEvent(e);
}

bool FormWidget::event(QEvent* e) {
  if (!form_.dying_) {
    if (e->type() == QEvent::WindowActivate) form_.Activated();
    else if (e->type() == QEvent::WindowDeactivate) form_.Deactivated();
  }
  return QDialog::event(e);
}

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : name_(std::move(name)), controlsGeneration_(NextGeneration()) {
  // The widget must exist before setFont, which writes to it at once.
  RegisterFontSubstitutions();
  widget_ = new FormWidget(*this);
  widget_->setObjectName(Q(name_));
  setFont(font_);
  OpenForms().push_back(this);
}

Form::~Form() {
  // Set before anything is torn down, because deleting widgets can still deliver events, and the
  // handlers in FormWidget and MdiForm test this flag. The shared alive_ flag tells a Show further
  // up the stack that the form is gone.
  dying_ = true;
  *alive_ = false;
  QuitModalLoops();
  // An MdiForm skips this for itself. For a child, it gives the widget back from the area and
  // clears subWindow_ before the deletes below.
  if (MdiForm* m = CurrentMdi(); m && m != this) m->RemoveChild(*this);
  auto& open = OpenForms();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  // A sub-window is the parent of the widget it holds, so deleting it takes the widget along;
  // widget_ is therefore tested again afterwards.
  if (subWindow_) delete subWindow_.data();
  if (widget_) delete widget_.data();
  owned_.clear();
}

QWidget* Form::Widget() const { return widget_; }
QWidget* Form::ClientArea() const { return widget_ ? widget_->client() : nullptr; }
// The widget that carries the outer frame: the sub-window for a child inside the MDI area,
// otherwise the form's own window. Position, state and visibility go through it so that both cases
// share one path.
QWidget* Form::FrameWidget() const {
  if (subWindow_) return subWindow_;
  return widget_;
}

// Created on first use and found again as a direct child of the widget. The cast relies on the
// QVBoxLayout made in the FormWidget constructor. An MDI child's bar stays hidden, since its menus
// are shown in the MDI form's bar.
QMenuBar* Form::MenuBar() {
  auto* bar = widget_->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  if (!bar) {
    bar = new QMenuBar(widget_);
    if (!mdiChild_) static_cast<QVBoxLayout*>(widget_->layout())->setMenuBar(bar);
    else bar->hide();
  }
  return bar;
}

// Decides whether a name and index are free. Any negative index counts as -1, meaning a plain
// control. The container, if given, must already be registered on this form, so containers come
// before their contents in order_.
bool Form::CanAdd(const std::string& name, int index, Control* container) const {
  if (name.empty()) return false;
  std::string u = Upper(name);
  int idx = index < 0 ? -1 : index;
  if (byName_.count({u, idx})) return false;
  // A name is either one control or an array, never both.
  auto it = byName_.lower_bound({u, -1});
  // The lower bound from -1 gives the lowest entry of that name. With "CMD" stored at index 0, a
  // plain "Cmd" is refused, and with "CMD" stored at -1, so is "Cmd" at index 3; index 3 beside
  // index 0 passes.
  if (it != byName_.end() && it->first.first == u && ((idx < 0) != (it->first.second < 0))) return false;
  if (container && std::find(order_.begin(), order_.end(), container) == order_.end()) return false;
  return true;
}

// Takes ownership; byName_, order_ and tabOrder_ hold only raw pointers into owned_. The name must
// have passed CanAdd, or the map entry of an existing control would be overwritten. A plain
// control must carry index -1, because Find turns any negative index into that key.
void Form::Register(std::unique_ptr<Control> c) {
  Control* raw = c.get();
  byName_[{Upper(raw->name_), raw->index_}] = raw;
  order_.push_back(raw);
  if (raw->caps_ & Control::kTabIndex) tabOrder_.push_back(raw);
  owned_.push_back(std::move(c));
  tabDirty_ = true;
  // A new number for each change to the control list lets a holder of a looked-up control notice
  // that its result may be stale.
  controlsGeneration_ = NextGeneration();
}

Control* Form::Find(std::string_view name, int index) const {
  auto it = byName_.find({Upper(name), index < 0 ? -1 : index});
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<Control*> Form::Array(std::string_view name) const {
  std::vector<Control*> v;
  std::string u = Upper(name);
  // Starting at index 0 leaves out a plain control, which is stored under -1. The map order gives
  // ascending indexes, so elements 5, 0 and 2 come back as 0, 2, 5.
  for (auto it = byName_.lower_bound({u, 0}); it != byName_.end() && it->first.first == u; ++it) v.push_back(it->second);
  return v;
}

// Adds an element to an existing array, using the element with the lowest index as the pattern.
// Returns null when the array has no elements, the index is negative or the index is taken.
Control* Form::LoadElement(std::string_view name, int index) {
  std::vector<Control*> arr = Array(name);
  if (arr.empty() || index < 0 || Find(name, index)) return nullptr;
  Control* first = arr.front();
  Control* c = first->CreateSibling(*this, first->name_, index, first->container_);
  if (!c) return nullptr;
  c->CopyFrom(*first);
  // Comes after CopyFrom so that the new element starts hidden whatever the pattern's visibility
  // was; the caller shows it when it is ready.
  c->setVisible(false);
  return c;
}

// Removes one array element; a plain control cannot be removed this way. Every raw pointer to the
// control is dropped before owned_ destroys it, so a new member that points at controls has to be
// cleared here as well.
bool Form::UnloadElement(std::string_view name, int index) {
  Control* c = Find(name, index);
  if (!c || index < 0) return false;
  for (Control* o : order_)
    if (o->container_ == c) return false;  // a container that still holds controls
  byName_.erase({Upper(name), index});
  order_.erase(std::remove(order_.begin(), order_.end(), c), order_.end());
  RemoveFromTabOrder(c);
  if (defaultButton_ == c) defaultButton_ = nullptr;
  if (cancelButton_ == c) cancelButton_ = nullptr;
  auto it = std::find_if(owned_.begin(), owned_.end(), [c](auto& p) { return p.get() == c; });
  if (it != owned_.end()) owned_.erase(it);
  controlsGeneration_ = NextGeneration();
  return true;
}

void Form::RemoveFromTabOrder(Control* c) {
  tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c), tabOrder_.end());
  tabDirty_ = true;
}

// Chains the focusable widgets in pairs along tabOrder_. If the second of three controls takes no
// focus, the first is linked straight to the third. Show calls this only when tabDirty_ is set.
void Form::ApplyTabOrder() {
  tabDirty_ = false;
  QWidget* prev = nullptr;
  for (Control* c : tabOrder_) {
    QWidget* w = c->widget_;
    if (!w || w->focusPolicy() == Qt::NoFocus) continue;
    if (prev) QWidget::setTabOrder(prev, w);
    prev = w;
  }
}

// Creates one control from a table row. The container is looked up by name, so its row must have
// been added earlier; an unknown container, a taken name or an unregistered kind gives null.
Control* Form::Add(const ControlSpec& s) {
  Control* container = nullptr;
  if (!s.container.empty()) {
    container = Find(s.container, s.containerIndex);
    if (!container) return nullptr;
  }
  Control* c = nullptr;
  switch (s.kind) {
    case ControlKind::Label: c = Add<Label>(s.name, s.index, container); break;
    case ControlKind::TextBox: c = Add<TextBox>(s.name, s.index, container); break;
    case ControlKind::MultiLineTextBox: c = Add<TextBox>(s.name, s.index, container, true); break;
    case ControlKind::CommandButton: c = Add<CommandButton>(s.name, s.index, container); break;
    case ControlKind::CheckBox: c = Add<CheckBox>(s.name, s.index, container); break;
    case ControlKind::OptionButton: c = Add<OptionButton>(s.name, s.index, container); break;
    case ControlKind::Frame: c = Add<Frame>(s.name, s.index, container); break;
    case ControlKind::ComboBox: c = Add<ComboBox>(s.name, s.index, container, 0); break;
    case ControlKind::ComboList: c = Add<ComboBox>(s.name, s.index, container, 2); break;
    case ControlKind::ListBox: c = Add<ListBox>(s.name, s.index, container); break;
    case ControlKind::PictureBox: c = Add<PictureBox>(s.name, s.index, container); break;
    case ControlKind::Image: c = Add<PictureBox>(s.name, s.index, container, true); break;
    case ControlKind::VScrollBar: c = Add<ScrollBar>(s.name, s.index, container, true); break;
    case ControlKind::HScrollBar: c = Add<ScrollBar>(s.name, s.index, container, false); break;
    case ControlKind::Timer: c = Add<Timer>(s.name, s.index, container); break;
    case ControlKind::Menu:
      // A menu may sit at the top level or inside another menu, but in no other kind of control.
      if (container && !dynamic_cast<Menu*>(container)) return nullptr;
      c = Add<Menu>(s.name, s.index, container);
      break;
    case ControlKind::ProgressBar: c = Add<ProgressBar>(s.name, s.index, container); break;
    case ControlKind::FlexGrid: c = Add<FlexGrid>(s.name, s.index, container); break;
    case ControlKind::TreeView: c = Add<TreeView>(s.name, s.index, container); break;
    case ControlKind::ListView: c = Add<ListView>(s.name, s.index, container); break;
    case ControlKind::ImageList: c = Add<ImageList>(s.name, s.index, container); break;
    case ControlKind::DriveList: c = Add<DriveList>(s.name, s.index, container); break;
    case ControlKind::FolderList: c = Add<FolderList>(s.name, s.index, container); break;
    case ControlKind::FileList: c = Add<FileList>(s.name, s.index, container); break;
    case ControlKind::Line: c = Add<Line>(s.name, s.index, container); break;
    case ControlKind::Shape: c = Add<Shape>(s.name, s.index, container); break;
    case ControlKind::Registered: c = AddKind(s.userKind, s.name, s.index, container); break;
  }
  if (!c) return nullptr;
  if (s.kind == ControlKind::Line) {
    // A Line has no box to move, so the row's four numbers go to setPoints as they are.
    static_cast<Line*>(c)->setPoints(s.left, s.top, s.width, s.height);
  } else if (c->caps_ & Control::kGeometry) {
    c->Move(s.left, s.top, s.width, s.height);
  }
  if (!s.caption.empty()) {
    // Kinds that have no Caption get the string as their Text instead.
    if (!c->SetProperty("Caption", s.caption)) c->SetProperty("Text", s.caption);
  }
  c->setTag(s.tag);
  // A negative value means the row names no tab position, and the control keeps the one it has.
  if (s.tabIndex >= 0) c->setTabIndex(s.tabIndex);
  return c;
}

namespace {
std::map<std::string, ControlFactory>& ControlKinds() {
  static std::map<std::string, ControlFactory> kinds;
  return kinds;
}
}  // namespace

// Type names ignore ASCII case, and registering a name again replaces its earlier factory.
void RegisterControlKind(const std::string& typeName, ControlFactory factory) {
  ControlKinds()[Upper(typeName)] = std::move(factory);
}

bool IsControlKindRegistered(const std::string& typeName) { return ControlKinds().count(Upper(typeName)) > 0; }

Control* Form::AddKind(const std::string& typeName, const std::string& name, int index, Control* container) {
  auto it = ControlKinds().find(Upper(typeName));
  // CanAdd is checked before the factory runs, so no control is built for a name that is taken. An
  // empty factory is refused because calling an empty std::function throws.
  if (it == ControlKinds().end() || !it->second || !CanAdd(name, index, container)) return nullptr;
  return it->second(*this, name, index, container);
}

// Stops at the first row that fails. Controls from the rows before it stay on the form.
bool Form::Build(const std::vector<ControlSpec>& table) {
  for (const ControlSpec& s : table)
    if (!Add(s)) return false;
  return true;
}

// ------------------------------------------------ showing and unloading

bool Form::Load() {
  if (loaded_) return true;
  // Set before Form_Load runs, so that a Show or Load made from inside the handler does not start
  // a second load.
  loaded_ = true;
  // Forms() lists the windows in the order they were loaded.
  auto& open = OpenForms();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
  open.push_back(this);
  Form_Load();
  return loaded_;  // Form_Load may have unloaded the window
}

// Turns the border style and button settings into Qt window flags. A form inside the MDI area is
// left alone, since its frame belongs to the sub-window.
void Form::ApplyWindowFlags() {
  if (subWindow_) return;
  Qt::WindowFlags f = Qt::Window;
  // A form kept off the taskbar becomes a tool window only while it is non-modal. Show therefore
  // sets the modality before it calls this.
  bool tool = borderStyle_ == vbFixedToolWindow || borderStyle_ == vbSizableToolWindow || (!showInTaskbar_ && widget_->windowModality() == Qt::NonModal);
  if (tool) f = Qt::Tool;
  else if (borderStyle_ == vbFixedDialog) f = Qt::Dialog;
  if (borderStyle_ == vbBSNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox_) {
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      bool fixed = borderStyle_ == vbFixedSingle || borderStyle_ == vbFixedDialog || borderStyle_ == vbFixedToolWindow;
      if (minButton_ && !tool && borderStyle_ != vbFixedDialog) f |= Qt::WindowMinimizeButtonHint;
      // A fixed border never gets a maximise button, even with maxButton_ set; a minimise button
      // is still possible for vbFixedSingle.
      if (maxButton_ && !tool && borderStyle_ != vbFixedDialog && !fixed) f |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (onTop_) f |= Qt::WindowStaysOnTopHint;
  // Qt hides a window when its flags are set, so this is done only for a real change, and the
  // caller has to show the window afterwards.
  if (widget_->windowFlags() != f) widget_->setWindowFlags(f);
  bool fixedSize = borderStyle_ == vbBSNone || borderStyle_ == vbFixedSingle || borderStyle_ == vbFixedDialog ||
                   borderStyle_ == vbFixedToolWindow;
  // Equal minimum and maximum sizes stop the user from resizing. Move recognises this state and
  // sets a new fixed size. The other branch lifts the limits again after a change of border style.
  if (fixedSize) widget_->setFixedSize(widget_->size());
  else widget_->setMinimumSize(0, 0), widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Loads if needed, then shows. Placement and flags are applied only when the window was hidden, so
// calling Show on a visible form does not move it. Nothing is shown if Form_Load unloads the form.
void Form::Show(int modal, Form* owner) {
  if (!widget_ || !Load()) return;
  if (mdiChild_ && !modal) {
    if (MdiForm* m = MdiForm::Current(); m && m != this) {
      if (!subWindow_) m->AddChild(*this);
    }
  }
  bool wasVisible = Visible();
  if (!wasVisible) {
    if (modal) widget_->setWindowModality(Qt::ApplicationModal);
    ApplyWindowFlags();
    if (startUp_ == vbStartUpScreen && !subWindow_) CentreOnScreen();
    if (startUp_ == vbStartUpOwner && !subWindow_) {
      if (owner) {
        // Centres on the owner in twips: an owner at 3000 with width 6000 and a form 4000 wide
        // give 3000 + (6000 - 4000) / 2 = 4000.
        setLeft(owner->Left() + (owner->Width() - Width()) / 2);
        setTop(owner->Top() + (owner->Height() - Height()) / 2);
      } else {
        CentreOnScreen();  // as the platform centres a window whose owner is not named
      }
    }
  }
  if (tabDirty_) ApplyTabOrder();
  QWidget* frame = FrameWidget();
  switch (pendingState_) {
    case vbMaximized: frame->showMaximized(); break;
    case vbMinimized: frame->showMinimized(); break;
    default: frame->show(); break;
  }
  // A size set while hidden was given to the client area, as the frame was not known yet;
  // now that it is, the frame takes its share, so Width and Height stay the outer size.
  if (!frameApplied_ && pendingState_ == vbNormal && !subWindow_ && frame == widget_ &&
      frame->frameGeometry().size() != frame->size()) {
    // Marked before Move and never reset here, so the correction happens once and later calls to
    // Show keep the size as it stands.
    frameApplied_ = true;
    if (geom_[2] > 0 && geom_[3] > 0) Move(geom_[0], geom_[1], geom_[2], geom_[3]);
  }
  if (subWindow_) {
    widget_->show();
    if (MdiForm* m = MdiForm::Current()) {
      m->area_->setActiveSubWindow(subWindow_);
      // The area activates a child as it joins when one of its controls has the focus already
      // (its load gave it), before the child is known by its sub-window: its menus take the bar now.
      if (m->area_->activeSubWindow() == subWindow_ && m->activeChild_ != this) m->ChildActivated(this);
    }
  }
  // Native window handles exist only once a window has been created, so the link to the owner is
  // made after showing. It keeps the form above its owner.
  if (owner && owner->widget_ && widget_->windowHandle() && owner->widget_->windowHandle())
    widget_->windowHandle()->setTransientParent(owner->widget_->windowHandle());
  // Qt may already have delivered the activation event during show, in which case Activated has
  // set active_ and run the handler. Whichever comes first runs Form_Activate, and the other finds
  // the flag set.
  if (!active_) {
    active_ = true;
    Form_Activate();
  }
  OnShown();
  // The handlers above may have hidden or unloaded the form. Waiting then would never end, as the
  // call that quits the loop has already been made.
  if (!modal || !loaded_ || !Visible()) return;

  if (ModalHook()) {
    // Tests drive the window in place of a user; the window never waits for input.
    std::shared_ptr<bool> alive = alive_;
    // The hook may destroy the form. The local copy of the shared flag outlives it, so it can be
    // read before any member is touched.
    ModalHook()(*this);
    if (!*alive) return;
  } else if (ReportUnscripted("modal window " + name_ + " \"" + Caption() + "\"")) {
    std::shared_ptr<bool> alive = alive_;
    // Stands in for a user closing the window. If the form refuses to unload, it is hidden, so the
    // modal call still returns to its caller.
    if (!Unload(vbFormControlMenu) && *alive) Hide();
    if (!*alive) return;
  } else {
    QEventLoop loop;
    // The loop lives on this stack frame and is listed only so that QuitModalLoops can reach it.
    // It must come off the list before the frame ends, unless the form and its list are already
    // gone.
    modalLoops_.push_back(&loop);
    std::shared_ptr<bool> alive = alive_;
    loop.exec(QEventLoop::DialogExec);
    if (!*alive) return;  // the window was destroyed while it was shown
    modalLoops_.erase(std::remove(modalLoops_.begin(), modalLoops_.end(), &loop), modalLoops_.end());
  }
  // Modality was set for this showing only; without the reset, a later modeless Show would block
  // the other windows.
  if (widget_) widget_->setWindowModality(Qt::NonModal);
}

void Form::QuitModalLoops() {
  for (QEventLoop* l : modalLoops_) l->quit();
}

// The form stays loaded, so its control values survive and the next Show does not run Form_Load
// again. The notification follows the state change so that WaitWhileShown sees the new state.
void Form::Hide() {
  if (QWidget* f = FrameWidget()) f->hide();
  active_ = false;
  QuitModalLoops();
  closed_.Notify();
}

// Returns true when the form is unloaded or on its way there, false when a handler refused. A
// nested call from within a handler returns at once and does not ask again.
bool Form::Unload(int mode) {
  if (!loaded_ || unloading_) return true;
  unloading_ = true;
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  // The list is a copy, because unloading a child removes it from the MDI form's own list.
  std::vector<Form*> children;
  if (auto* mdi = dynamic_cast<MdiForm*>(this)) children = mdi->Children();
  if (!cancel) {
    // Asks all loaded children before unloading any, so a refusal by the last one does not leave
    // the earlier ones already closed.
    for (Form* ch : children) {
      if (!ch->Loaded()) continue;
      int c2 = 0;
      ch->Form_QueryUnload(c2, vbFormMDIForm);
      if (c2) { cancel = c2; break; }
    }
  }
  if (!cancel) {
    for (Form* ch : children)
      if (ch->Loaded() && !ch->Unload(vbFormMDIForm)) { cancel = 1; break; }
  }
  // Runs only when nobody has refused, and can still cancel by setting its argument. loaded_ is
  // still true here, so the handler works on a live form.
  if (!cancel) Form_Unload(cancel);
  if (cancel) {
    unloading_ = false;
    return false;
  }
  loaded_ = false;
  active_ = false;
  if (subWindow_) {
    // Takes the widget out of the area and clears subWindow_, so a later Show adds the child
    // afresh.
    if (MdiForm* m = MdiForm::Current()) m->RemoveChild(*this);
  }
  if (widget_) widget_->hide();
  unloading_ = false;
  QuitModalLoops();
  closed_.Notify();
  return true;
}

// A close event that arrives during Unload is accepted without asking, which avoids a second round
// of query handlers. Otherwise the event is accepted only if Unload goes through.
void Form::Closing(QEvent* e) {
  if (unloading_) { e->accept(); return; }
  if (Unload(vbFormControlMenu)) e->accept();
  else e->ignore();
}

// Waits for a hide or an unload without making the window modal. Hide and Unload notify closed_
// after changing the state tested here.
void Form::WaitWhileShown() {
  closed_.WaitUntil([this] { return !loaded_ || !Visible(); });
}

// Activated and Deactivated act only on a real change of active_, so repeated events from Qt, Show
// and the MDI area raise one handler call per change.
void Form::Activated() {
  if (active_) return;
  active_ = true;
  if (loaded_) Form_Activate();
}

void Form::Deactivated() {
  if (!active_) return;
  active_ = false;
  if (loaded_) Form_Deactivate();
}

// Both fields are cleared before SetFocus, so focus handling set off by that call does not meet
// the old refusal.
void Form::TakeBackRefusedFocus() {
  Control* c = refusedBy_;
  refusedLeaveTo_ = nullptr;
  refusedBy_ = nullptr;
  // A window made inactive by the refusal's message box gives it the focus when it is active again.
  if (c && !dying_) c->SetFocus();
}

// Returns true when the key is used up. The event must be a key event, as it is cast without a
// check.
bool Form::HandleKey(QObject*, QEvent* ev) {
  auto* k = static_cast<QKeyEvent*>(ev);
  int shift = VbShift(k->modifiers());
  // Keys that reach the window itself (no control had the focus, or the control passed them on).
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    QWidget* fw = QApplication::focusWidget();
    for (Control* c : order_)
      if (auto* b = dynamic_cast<CommandButton*>(c); b && c->widget_ == fw) { b->Press(); return true; }
    if (defaultButton_ && defaultButton_->Enabled() && defaultButton_->Visible()) {
      // Moving by key does not take the focus from the edited control, so its edit is finished
      // here first. If that is refused, the key is swallowed and the button is not pressed.
      if (Control* c = ActiveControl(); c && !c->FinishEdit()) return true;
      defaultButton_->Press();
      return true;
    }
    return false;
  }
  if (k->key() == Qt::Key_Escape) {
    if (cancelButton_ && cancelButton_->Enabled() && cancelButton_->Visible()) {
      if (Control* c = ActiveControl(); c && !c->FinishEdit()) return true;
      cancelButton_->Press();
    } else if (escapeCloses_ && !cancelButton_) {
      if (Control* c = ActiveControl(); c && !c->FinishEdit()) return true;
      Unload(vbFormControlMenu);
    }
    return true;
  }
  (void)shift;
  return false;
}

// ------------------------------------------------ properties

std::string Form::Caption() const { return caption_; }
void Form::setCaption(const std::string& c) {
  caption_ = c;
  if (widget_) widget_->setWindowTitle(Q(c));
}

namespace {
// Keeps the exact twips that were set, since pixels are coarser. At 15 twips per pixel, a stored
// 1000 falls between two pixels, yet reads back as 1000 while the window is where it was put. If
// the user drags it to pixel 80, the result is 1200.
long ReadT(long stored, int pixels, bool x) {
  int want = x ? TwipsToPixelsX(stored) : TwipsToPixelsY(stored);
  return want == pixels ? stored : (x ? PixelsToTwipsX(pixels) : PixelsToTwipsY(pixels));
}
}  // namespace

long Form::Left() const { return ReadT(geom_[0], FrameWidget()->frameGeometry().x(), true); }
long Form::Top() const { return ReadT(geom_[1], FrameWidget()->frameGeometry().y(), false); }
long Form::Width() const { return ReadT(geom_[2], FrameWidget()->frameGeometry().width(), true); }
long Form::Height() const { return ReadT(geom_[3], FrameWidget()->frameGeometry().height(), false); }

// Takes the outer size in twips. For a visible window the frame's share is taken off before
// resizing: at 15 twips per pixel, a width of 4800 is 320 pixels, and with 16 pixels of frame the
// widget gets 304. While hidden, no share is taken off, and Show corrects that later.
void Form::Move(long left, long top, long width, long height) {
  geom_[0] = left;
  geom_[1] = top;
  geom_[2] = width;
  geom_[3] = height;
  QWidget* f = FrameWidget();
  QSize extra = f->frameGeometry().size() - f->size();
  if (!f->isVisible()) extra = QSize(0, 0);
  QSize size(std::max(1, TwipsToPixelsX(width) - extra.width()), std::max(1, TwipsToPixelsY(height) - extra.height()));
  // A window with a fixed size would clamp a plain resize to its old size, so the limits are moved
  // first.
  if (f == widget_ && widget_->minimumSize() == widget_->maximumSize() && widget_->minimumSize() != QSize(0, 0))
    widget_->setFixedSize(size);
  f->resize(size);
  f->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
}
// Each single setter goes through Move with the other three values read back, so a position the
// user changed by dragging is kept.
void Form::setLeft(long v) { Move(v, Top(), Width(), Height()); }
void Form::setTop(long v) { Move(Left(), v, Width(), Height()); }
void Form::setWidth(long v) { Move(Left(), Top(), v, Height()); }
void Form::setHeight(long v) { Move(Left(), Top(), Width(), v); }

long Form::ScaleWidth() const { return PixelsToTwipsX(ClientArea()->width()); }
long Form::ScaleHeight() const { return PixelsToTwipsY(ClientArea()->height()); }

bool Form::Enabled() const { return widget_ && widget_->isEnabled(); }
void Form::setEnabled(bool on) {
  if (widget_) widget_->setEnabled(on);
}
bool Form::Visible() const {
  QWidget* f = FrameWidget();
  return f && f->isVisible();
}

long Form::BackColor() const { return FromQColor(ClientArea()->palette().color(QPalette::Window)); }
void Form::setBackColor(long c) {
  QPalette p = ClientArea()->palette();
  p.setColor(QPalette::Window, ToQColor(c));
  ClientArea()->setPalette(p);
  // A child widget does not paint its palette background by itself, so the colour would stay
  // unseen without this.
  ClientArea()->setAutoFillBackground(true);
}

// A hidden window reports the state it will take when shown; a visible one is asked directly,
// because the user may have changed it.
int Form::WindowState() const {
  QWidget* f = FrameWidget();
  if (!f->isVisible()) return pendingState_;
  if (f->isMinimized()) return vbMinimized;
  if (f->isMaximized()) return vbMaximized;
  return vbNormal;
}

void Form::setWindowState(int s) {
  // Remembered even when the window is visible, since ChildActivated uses it to maximise a child
  // again.
  pendingState_ = s;
  QWidget* f = FrameWidget();
  if (!f->isVisible()) return;
  if (s == vbMaximized) f->showMaximized();
  else if (s == vbMinimized) f->showMinimized();
  else f->showNormal();
}

void Form::setAlwaysOnTop(bool on) {
  onTop_ = on;
  if (Visible() && !subWindow_) {
    // Keeps position and size, as the topmost call does.
    QRect g = widget_->geometry();
    // A change of flags hides the window, hence the show below. A hidden form needs nothing here,
    // because Show applies the flags itself.
    ApplyWindowFlags();
    widget_->setGeometry(g);
    widget_->show();
  }
}

bool Form::setIcon(const std::string& path) {
  QIcon icon(Q(path));
  // An icon made from an unreadable file need not be null, so the list of sizes is checked too. On
  // failure the old icon stays.
  if (icon.isNull() || icon.availableSizes().isEmpty()) return false;
  widget_->setWindowIcon(icon);
  return true;
}

void Form::setFont(const FontSpec& f) {
  font_ = f;
  QFont q = MakeFont(f.name, f.size, f.bold, f.italic);
  q.setUnderline(f.underline);
  widget_->setFont(q);
}

// Measures the widest line in twips. "ab\r\nabcd" splits into "ab\r" and "abcd"; the carriage
// return is cut so that it adds no width.
long Form::TextWidth(const std::string& text) const {
  QFontMetricsF m(widget_->font());
  double widest = 0;
  for (const QString& line : Q(text).split('\n')) {
    QString l = line;
    if (l.endsWith('\r')) l.chop(1);
    widest = std::max(widest, m.horizontalAdvance(l));
  }
  return std::lround(widest * TwipsPerPixelX());
}

long Form::TextHeight(const std::string& text) const {
  QFontMetricsF m(widget_->font());
  // Counts line breaks plus one, so empty text is one line high and "a\nb" is two.
  long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
  return std::lround(lines * m.height() * TwipsPerPixelY());
}

void Form::CentreOnScreen() {
  Move((ScreenWidth() - Width()) / 2, (ScreenHeight() - Height()) / 2, Width(), Height());
}

Control* Form::ActiveControl() const {
  QWidget* fw = QApplication::focusWidget();
  if (!fw) return nullptr;
  for (Control* c : order_)
    if (c->widget_ && (c->widget_ == fw || c->widget_->isAncestorOf(fw))) return c;
  return nullptr;
}

// These names must match those GetProperty answers; a property added to one belongs in the other.
bool Form::HasProperty(std::string_view n) const {
  for (const char* p : {"Name", "Caption", "Left", "Top", "Width", "Height", "ScaleWidth", "ScaleHeight", "Enabled",
                        "Visible", "Tag", "BackColor", "WindowState", "MDIChild", "BorderStyle", "ControlBox",
                        "MinButton", "MaxButton", "ShowInTaskbar", "KeyPreview", "StartUpPosition", "Moveable"})
    if (SameName(n, p)) return true;
  return false;
}

bool Form::GetProperty(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Name")) out = name_;
  else if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Left")) out = Left();
  else if (SameName(n, "Top")) out = Top();
  else if (SameName(n, "Width")) out = Width();
  else if (SameName(n, "Height")) out = Height();
  else if (SameName(n, "ScaleWidth")) out = ScaleWidth();
  else if (SameName(n, "ScaleHeight")) out = ScaleHeight();
  else if (SameName(n, "Enabled")) out = Enabled();
  else if (SameName(n, "Visible")) out = Visible();
  else if (SameName(n, "Tag")) out = tag_;
  else if (SameName(n, "BackColor")) out = BackColor();
  else if (SameName(n, "WindowState")) out = WindowState();
  else if (SameName(n, "MDIChild")) out = mdiChild_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else if (SameName(n, "ControlBox")) out = controlBox_;
  else if (SameName(n, "MinButton")) out = minButton_;
  else if (SameName(n, "MaxButton")) out = maxButton_;
  else if (SameName(n, "ShowInTaskbar")) out = showInTaskbar_;
  else if (SameName(n, "KeyPreview")) out = keyPreview_;
  else if (SameName(n, "StartUpPosition")) out = startUp_;
  else if (SameName(n, "Moveable")) out = moveable_;
  else return false;
  return true;
}

// Returns false for an unknown name, a read-only property or a value that does not convert, and
// then changes nothing. Left and Top may be negative, but Width and Height must be above zero.
bool Form::SetProperty(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i = 0;
  bool b = false;
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Tag")) { tag_ = v.ToText(); return true; }
  if (SameName(n, "Left") || SameName(n, "Top") || SameName(n, "Width") || SameName(n, "Height")) {
    if (!v.ToInt(i)) return false;
    if (SameName(n, "Left")) setLeft(static_cast<long>(i));
    else if (SameName(n, "Top")) setTop(static_cast<long>(i));
    else if (i <= 0) return false;
    else if (SameName(n, "Width")) setWidth(static_cast<long>(i));
    else setHeight(static_cast<long>(i));
    return true;
  }
  if (SameName(n, "Enabled")) { if (!v.ToBool(b)) return false; setEnabled(b); return true; }
  if (SameName(n, "Visible")) {
    if (!v.ToBool(b)) return false;
    // Setting Visible to true takes the full Show path, so it loads the form if that has not
    // happened yet.
    if (b) Show(); else Hide();
    return true;
  }
  if (SameName(n, "BackColor")) { if (!v.ToInt(i)) return false; setBackColor(static_cast<long>(i)); return true; }
  if (SameName(n, "WindowState")) { if (!v.ToInt(i) || i < 0 || i > 2) return false; setWindowState(static_cast<int>(i)); return true; }
  if (SameName(n, "KeyPreview")) { if (!v.ToBool(b)) return false; keyPreview_ = b; return true; }
  return false;  // the rest are design-time or read only
}

// Returns false when the method is unknown or cannot run, such as SetFocus on a hidden form or
// TextWidth without an argument. Only the two text measures write a result, and result may be
// null.
bool Form::Invoke(std::string_view m, const std::vector<Value>& args, Value* result) {
  if ((SameName(m, "TextWidth") || SameName(m, "TextHeight")) && !args.empty()) {
    long v = SameName(m, "TextWidth") ? TextWidth(args[0].ToText()) : TextHeight(args[0].ToText());
    if (result) *result = v;
    return true;
  }
  if (SameName(m, "Show")) { Show(args.empty() ? vbModeless : static_cast<int>(args[0].Int())); return true; }
  if (SameName(m, "Hide")) { Hide(); return true; }
  if (SameName(m, "Refresh")) { if (widget_) widget_->repaint(); return true; }
  if (SameName(m, "SetFocus")) { if (!Visible()) return false; widget_->activateWindow(); return true; }
  return false;
}

// Lets the hook choose if there is one, and ignores a disabled choice as a real menu would.
// Otherwise the submenu opens at the mouse pointer and the call blocks until it closes.
void Form::PopupMenu(Menu& menu) {
  if (PopupHook()) {
    Menu* chosen = PopupHook()(menu);
    if (chosen && chosen->Enabled()) chosen->Choose();
    return;
  }
  if (ReportUnscripted("popup menu " + menu.Name())) return;
  if (menu.SubMenu()) menu.SubMenu()->exec(QCursor::pos());
}

// ---------------------------------------------------------------- MdiForm

MdiForm::MdiForm(std::string name) : Form(std::move(name)) {
  area_ = new QMdiArea(ClientArea());
  auto* l = new QVBoxLayout(ClientArea());
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(area_);
  area_->setBackground(ToQColor(vbSystemColor(12)));
  // Qt sends a null sub-window when none is active, which leads to ChildActivated with no child.
  // The area is the connection's context, so the connection ends with it.
  QObject::connect(area_, &QMdiArea::subWindowActivated, area_, [this](QMdiSubWindow* sub) {
    if (dying_) return;
    Form* f = nullptr;
    for (Form* c : children_)
      if (c->subWindow_ == sub) f = c;
    ChildActivated(f);
  });
  CurrentMdi() = this;
}

MdiForm::~MdiForm() {
  // The base destructor deletes the area later, and the activation handler must already be quiet
  // by then.
  dying_ = true;
  for (Form* c : children_) {
    // Children are forms with owners of their own. Their widgets are detached here, or deleting
    // the area would delete them too.
    c->subWindow_ = nullptr;
    if (c->widget_) c->widget_->setParent(nullptr);
  }
  children_.clear();
  if (CurrentMdi() == this) CurrentMdi() = nullptr;
}

MdiForm* MdiForm::Current() { return CurrentMdi(); }

std::vector<Form*> MdiForm::Children() const { return children_; }

Form* MdiForm::ActiveForm() const {
  QMdiSubWindow* s = area_->activeSubWindow();
  for (Form* c : children_)
    if (c->subWindow_ == s) return c;
  return nullptr;
}

void MdiForm::AddChild(Form& child) {
  // The area takes the widget into a new sub-window, and from here FrameWidget returns that
  // sub-window.
  child.subWindow_ = area_->addSubWindow(child.widget_);
  if (!child.controlBox_) child.subWindow_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The sub-window's close box closes the child window, which asks QueryUnload.
  children_.push_back(&child);
}

// Does nothing for a form that is not a child, so the Form destructor can call it for any form.
// The child leaves children_ first, so the ChildActivated call at the end does not send it a
// Deactivated.
void MdiForm::RemoveChild(Form& child) {
  auto it = std::find(children_.begin(), children_.end(), &child);
  if (it == children_.end()) return;
  children_.erase(it);
  if (activeChild_ == &child) activeChild_ = nullptr;
  if (child.subWindow_) {
    QMdiSubWindow* s = child.subWindow_;
    child.subWindow_ = nullptr;
    if (!dying_ && child.widget_) {
      area_->removeSubWindow(child.widget_);
      // Detached from the sub-window, so that the widget survives the deletion below and is a
      // top-level window again.
      child.widget_->setParent(nullptr);
      child.widget_->hide();
    }
    // Deletion is delayed because this can run inside an event of that same sub-window, such as
    // its closing.
    s->deleteLater();
  }
  if (!dying_) ChildActivated(ActiveForm());
}

void MdiForm::ChildActivated(Form* child) {
  // A child comes back maximised when its code maximised it: the area restores a maximised
  // child whenever another one becomes active. A minimised child without a control box could
  // not be restored or closed by its user, so it comes back too.
  if (child && child->subWindow_ && child->subWindow_->isVisible()) {
    QMdiSubWindow* sub = child->subWindow_;
    if (child->pendingState_ == vbMaximized && !sub->isMaximized()) sub->showMaximized();
    else if (sub->isMinimized() && (!child->controlBox_ || child->pendingState_ != vbMinimized)) sub->showNormal();
  }
  // A child without menus of its own leaves the MDI form's menus in the bar.
  ShowMenusOf(child && !child->topMenus_.empty() ? child : this);
  if (activeChild_ && activeChild_ != child &&
      std::find(children_.begin(), children_.end(), activeChild_) != children_.end())
    activeChild_->Deactivated();
  // Updated before Activated runs, so a handler that activates another child finds the right
  // predecessor. For the child that is already active, Activated returns at once.
  activeChild_ = child;
  if (child) child->Activated();
}

void MdiForm::ShowMenusOf(Form* form) {
  QMenuBar* bar = MenuBar();
  // Removing an action only takes it off the bar and does not delete it, so the menus can be shown
  // again later. actions() returns a copy, which makes removing inside the loop possible.
  for (QAction* a : bar->actions()) bar->removeAction(a);
  for (Menu* m : form->topMenus_) bar->addAction(m->Action());
}

}  // namespace relva::forms
