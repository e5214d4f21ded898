#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "relva/forms/control.h"
#include "relva/forms/wait.h"
#include "relva_export.h"

class QWidget;
class QMenuBar;
class QMdiArea;
class QMdiSubWindow;
class QEventLoop;

namespace relva::forms {

class Menu;
class CommandButton;
class FormWidget;
class MdiForm;

constexpr int vbModeless = 0, vbModal = 1;
// QueryUnload modes.
constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4;
// BorderStyle.
constexpr int vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4,
              vbSizableToolWindow = 5;
// WindowState.
constexpr int vbNormal = 0, vbMinimized = 1, vbMaximized = 2;
// StartUpPosition.
constexpr int vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2, vbStartUpWindowsDefault = 3;

// The kinds a control table can name.
enum class ControlKind {
  Label, TextBox, MultiLineTextBox, CommandButton, CheckBox, OptionButton, Frame, ComboBox, ComboList,
  ListBox, PictureBox, Image, VScrollBar, HScrollBar, Timer, Menu, ProgressBar, FlexGrid, TreeView,
  ListView, ImageList, DriveList, FolderList, FileList, Line, Shape,
  Registered,  // a kind that code outside the layer registered by name (ControlSpec::userKind)
};

// One row of a control table: what a designer would have laid out. Menus take the caption and,
// as container, their parent menu; a menu without a container is a top-level menu.
struct ControlSpec {
  ControlSpec(ControlKind k, std::string n, int i = -1, long l = 0, long t = 0, long w = 0, long h = 0,
              std::string cap = {}, std::string cont = {}, int contIndex = -1, std::string tg = {}, int tab = -1)
      : kind(k), name(std::move(n)), index(i), left(l), top(t), width(w), height(h), caption(std::move(cap)),
        container(std::move(cont)), containerIndex(contIndex), tag(std::move(tg)), tabIndex(tab) {}
  ControlKind kind;
  std::string name;
  int index;
  long left, top, width, height;
  std::string caption;    // Caption, or Text of text and combo boxes
  std::string container;  // name of a frame, picture box or parent menu; empty: the window
  int containerIndex;
  std::string tag;
  int tabIndex;           // -1: next in creation order
  std::string userKind;   // for ControlKind::Registered: the registered kind's name

  // A row of a registered kind, such as the typed text box ("ctlTextBox").
  static ControlSpec Of(std::string kindName, std::string n, int i = -1, long l = 0, long t = 0, long w = 0,
                        long h = 0, std::string cap = {}, std::string cont = {}, int contIndex = -1,
                        std::string tg = {}, int tab = -1) {
    ControlSpec s(ControlKind::Registered, std::move(n), i, l, t, w, h, std::move(cap), std::move(cont), contIndex,
                  std::move(tg), tab);
    s.userKind = std::move(kindName);
    return s;
  }
};

// Control kinds made outside the layer (user controls of the program: the typed text box, the
// list control) are registered under their type name, so that control tables and code that
// knows no class can create them. The factory adds the control to the window, normally as
// `return form.Add<MyControl>(name, index, container);`.
using ControlFactory = std::function<Control*(Form& form, const std::string& name, int index, Control* container)>;
// Registers (or replaces) the kind; names compare without regard to case.
RELVA_EXPORT void RegisterControlKind(const std::string& typeName, ControlFactory factory);
RELVA_EXPORT bool IsControlKindRegistered(const std::string& typeName);

// A window. Derive from it, add the controls (one by one or from a table) in the constructor,
// and override the Form_ events. The window object outlives Unload: its own members stay
// readable, and it can be shown again.
class RELVA_EXPORT Form : public Object {
 public:
  explicit Form(std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string TypeName() const override { return "Form"; }
  std::string Name() const override { return name_; }

  // --- controls ---
  // Adds a control; nullptr when the name and index are taken, or when the name is used
  // both inside and outside a control array, or when the container is not a container.
  template <class C, class... A>
  C* Add(const std::string& name, int index = -1, Control* container = nullptr, A&&... extra) {
    if (!CanAdd(name, index, container)) return nullptr;
    auto c = std::unique_ptr<C>(new C(*this, name, index, container, std::forward<A>(extra)...));
    C* raw = c.get();
    Register(std::move(c));
    return raw;
  }
  Control* Add(const ControlSpec& row);
  // Adds a control of a registered kind; nullptr when the kind is not registered or the name
  // and index are taken.
  Control* AddKind(const std::string& typeName, const std::string& name, int index = -1, Control* container = nullptr);
  // Adds every row in order; false (and the window keeps what was added) at the first bad row.
  bool Build(const std::vector<ControlSpec>& table);

  // By name alone (index < 0) or by name and index; nullptr when there is none.
  Control* Find(std::string_view name, int index = -1) const;
  template <class C>
  C* FindAs(std::string_view name, int index = -1) const { return dynamic_cast<C*>(Find(name, index)); }
  // Every control, in the window's order (creation order; menus and timers included).
  const std::vector<Control*>& Controls() const { return order_; }
  // Changes whenever a control is added or unloaded, and no two windows share a value: a control
  // found by name stays the one found while it stays the same.
  std::uint64_t ControlsGeneration() const { return controlsGeneration_; }
  // The elements of a control array, by rising index.
  std::vector<Control*> Array(std::string_view name) const;
  // Load cmd(i) / Unload cmd(i): a new element copies the array's lowest element and starts hidden.
  Control* LoadElement(std::string_view name, int index);
  bool UnloadElement(std::string_view name, int index);

  // --- lifetime and showing ---
  bool Load();  // Form_Load once per loading; Show loads first
  bool Loaded() const { return loaded_; }
  // Modal: returns when the window is hidden or unloaded. Modeless: returns at once.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // Asks Form_QueryUnload and Form_Unload (mode vbFormCode); false when either cancelled.
  bool Unload(int mode = vbFormCode);
  bool IsModal() const { return !modalLoops_.empty(); }
  // Runs window events until the window is unloaded or hidden (the opener's wait for a
  // modeless window); returns at once when it is not shown.
  void WaitWhileShown();
  // Wakes waits when the window goes; openers may also wait on their own Watched values.
  Notifier& Closed() { return closed_; }

  // --- properties ---
  std::string Caption() const;
  void setCaption(const std::string& caption);
  long Left() const;
  long Top() const;
  long Width() const;
  long Height() const;
  void setLeft(long twips);
  void setTop(long twips);
  void setWidth(long twips);
  void setHeight(long twips);
  void Move(long left, long top, long width, long height);
  long ScaleWidth() const;   // the inside, without border, title and menu bar
  long ScaleHeight() const;
  bool Enabled() const;
  void setEnabled(bool on);
  bool Visible() const;
  const std::string& Tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  long BackColor() const;
  void setBackColor(long vbColor);
  int WindowState() const;
  void setWindowState(int state);
  bool MDIChild() const { return mdiChild_; }
  void setMDIChild(bool on) { mdiChild_ = on; }  // before the first Show
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style) { borderStyle_ = style; }
  bool ControlBox() const { return controlBox_; }
  void setControlBox(bool on) { controlBox_ = on; }
  bool MinButton() const { return minButton_; }
  void setMinButton(bool on) { minButton_ = on; }
  bool MaxButton() const { return maxButton_; }
  void setMaxButton(bool on) { maxButton_ = on; }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool on) { showInTaskbar_ = on; }
  bool AlwaysOnTop() const { return onTop_; }
  void setAlwaysOnTop(bool on);
  // vbStartUpOwner centres the window on the owner it is shown with, on the screen without one.
  int StartUpPosition() const { return startUp_; }
  void setStartUpPosition(int pos) { startUp_ = pos; }
  bool Moveable() const { return moveable_; }
  void setMoveable(bool on) { moveable_ = on; }
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  // Enter moves to the next control as Tab does (buttons and multi-line boxes keep Enter).
  bool EnterAsTab() const { return enterAsTab_; }
  void setEnterAsTab(bool on) { enterAsTab_ = on; }
  // Esc closes the window as its close box does (a window without a cancel button, whose user
  // would otherwise need the window manager to close it).
  bool EscapeCloses() const { return escapeCloses_; }
  void setEscapeCloses(bool on) { escapeCloses_ = on; }
  bool setIcon(const std::string& path);
  // The window's font, which TextWidth and TextHeight measure with.
  const FontSpec& Font() const { return font_; }
  void setFont(const FontSpec& font);
  long TextWidth(const std::string& text) const;   // twips, the widest line
  long TextHeight(const std::string& text) const;  // twips, all lines
  void CentreOnScreen();
  Control* ActiveControl() const;

  bool GetProperty(std::string_view name, Value& out, const std::vector<Value>& args = {}) const override;
  bool SetProperty(std::string_view name, const Value& value, const std::vector<Value>& args = {}) override;
  bool Invoke(std::string_view method, const std::vector<Value>& args = {}, Value* result = nullptr) override;
  bool HasProperty(std::string_view name) const override;

  // Shows a menu as a popup at the mouse position; returns when it is closed.
  void PopupMenu(Menu& menu);

  // --- events ---
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
  virtual void Form_Unload(int& /*Cancel*/) {}
  virtual void Form_KeyPress(int& /*KeyAscii*/) {}
  virtual void Form_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}

  // --- for the layer and for window code that needs Qt ---
  QWidget* Widget() const;       // the window
  QWidget* ClientArea() const;   // where the controls lie
  QMenuBar* MenuBar();           // created on first use
  const std::vector<Menu*>& TopMenus() const { return topMenus_; }
  CommandButton* DefaultButton() const { return defaultButton_; }
  CommandButton* CancelButton() const { return cancelButton_; }

 protected:
  virtual void OnShown() {}

 private:
  friend class Control;
  friend class ControlEvents;
  friend class FormWidget;
  friend class CommandButton;
  friend class ButtonEvents;
  friend class Menu;
  friend class MdiForm;
  bool CanAdd(const std::string& name, int index, Control* container) const;
  void Register(std::unique_ptr<Control> control);
  void ApplyWindowFlags();
  void ApplyTabOrder();
  void RemoveFromTabOrder(Control* c);
  void Closing(QEvent* closeEvent);
  void Activated();
  void Deactivated();
  void QuitModalLoops();
  bool HandleKey(QObject* target, QEvent* event);
  QWidget* FrameWidget() const;  // the window or its MDI sub-window
  // A press that a refused leave stopped: the focus goes back to the control that refused.
  void TakeBackRefusedFocus();

  std::string name_;
  QPointer<FormWidget> widget_;
  QPointer<QMdiSubWindow> subWindow_;
  bool dying_ = false;
  bool tabDirty_ = true;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  std::vector<Control*> tabOrder_;
  std::map<std::pair<std::string, int>, Control*> byName_;
  std::vector<Menu*> topMenus_;
  std::vector<QEventLoop*> modalLoops_;
  Notifier closed_;
  CommandButton* defaultButton_ = nullptr;
  CommandButton* cancelButton_ = nullptr;
  std::string tag_;
  std::string caption_;
  FontSpec font_;
  long geom_[4] = {0, 0, 0, 0};
  bool loaded_ = false;
  bool active_ = false;
  bool mdiChild_ = false;
  int borderStyle_ = vbSizable;
  bool controlBox_ = true, minButton_ = true, maxButton_ = true, showInTaskbar_ = true;
  bool onTop_ = false, moveable_ = true, keyPreview_ = false, enterAsTab_ = false, escapeCloses_ = false;
  int startUp_ = vbStartUpWindowsDefault;
  int pendingState_ = vbNormal;
  bool frameApplied_ = false;  // the first show has given the frame its share of the size
  bool unloading_ = false;
  Control* focusBounce_ = nullptr;  // a control whose Validate kept the focus
  // A refused leave, until the press that moved the focus comes (or the focus or a key goes on
  // elsewhere): where the focus went, the control that refused, and a count of the refusals.
  QPointer<QWidget> refusedLeaveTo_;
  Control* refusedBy_ = nullptr;
  std::uint64_t refusals_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::uint64_t controlsGeneration_ = 0;
};

// The MDI frame: child windows (Form with MDIChild) show inside it. While a child with menus
// is active, its menus stand in the frame's menu bar in place of the frame's own.
class RELVA_EXPORT MdiForm : public Form {
 public:
  explicit MdiForm(std::string name);
  ~MdiForm() override;
  std::string TypeName() const override { return "MDIForm"; }
  // The frame that MDI children join (the last one created).
  static MdiForm* Current();
  std::vector<Form*> Children() const;
  Form* ActiveForm() const;
  QMdiArea* Area() const { return area_; }

 private:
  friend class Form;
  void AddChild(Form& child);
  void RemoveChild(Form& child);
  void ChildActivated(Form* child);
  void ShowMenusOf(Form* form);
  QMdiArea* area_;
  std::vector<Form*> children_;
  Form* activeChild_ = nullptr;
};

// Forms(0) and the open windows, in the order they were loaded.
RELVA_EXPORT std::vector<Form*> Forms();

}  // namespace relva::forms
