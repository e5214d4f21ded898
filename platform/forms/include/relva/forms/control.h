#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "relva/forms/value.h"
#include "relva_export.h"


namespace relva::forms {

class Form;

// What generic access can reach: a control or a window. Properties and methods go by
// their VB names, compared without regard to case; an unknown name answers false.
class RELVA_EXPORT Object {
 public:
  virtual ~Object();
  virtual std::string TypeName() const = 0;  // VB class name: "TextBox", "Label", "Form", ...
  virtual std::string Name() const = 0;
  // Indexed properties (List(i), ItemData(i), TextMatrix(r, c)) take their indices in args.
  virtual bool GetProperty(std::string_view name, Value& out, const std::vector<Value>& args = {}) const = 0;
  virtual bool SetProperty(std::string_view name, const Value& value, const std::vector<Value>& args = {}) = 0;
  // Methods by name (SetFocus, Refresh, Clear, AddItem, RemoveItem, ...).
  virtual bool Invoke(std::string_view method, const std::vector<Value>& args = {}, Value* result = nullptr);
  // True when the kind has the property at all (read or written).
  virtual bool HasProperty(std::string_view name) const;
  // Its Text property read or written straight, as GetProperty("Text") and SetProperty("Text")
  // would, for code that moves many texts; false (nothing done) for kinds without one.
  virtual bool ReadText(std::string& /*out*/) const { return false; }
  virtual bool WriteText(const std::string& /*text*/) { return false; }
};

struct FontSpec {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Mouse buttons and shift states as VB passes them to events.
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// One control of a window, addressed by name and index in its control array (-1: no array).
// Positions and sizes are twips relative to the container (frame, picture box or the window).
class RELVA_EXPORT Control : public Object {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  std::string Name() const override { return name_; }
  int Index() const { return index_; }
  bool IsArrayElement() const { return index_ >= 0; }
  Form& Parent() const { return form_; }
  Control* Container() const { return container_; }
  // The Qt object behind the control: nullptr for timers; menus answer their menu's widget.
  QWidget* Widget() const { return widget_; }

  long Left() const;
  long Top() const;
  long Width() const;
  long Height() const;
  void setLeft(long twips);
  void setTop(long twips);
  void setWidth(long twips);
  void setHeight(long twips);
  void Move(long left, long top, long width, long height);

  virtual bool Enabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool Visible() const;
  virtual void setVisible(bool visible);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int TabIndex() const;
  void setTabIndex(int index);
  bool TabStop() const { return tabStop_; }
  void setTabStop(bool on);
  std::string ToolTipText() const;
  void setToolTipText(const std::string& text);
  long BackColor() const;
  void setBackColor(long vbColor);
  long ForeColor() const;
  void setForeColor(long vbColor);
  const FontSpec& Font() const { return font_; }
  void setFont(const FontSpec& font);
  void setFontName(const std::string& name);
  void setFontSize(double points);
  void setFontBold(bool on);
  void setFontItalic(bool on);
  void setFontUnderline(bool on);

  // Fails (false) on a hidden or disabled control, or one that takes no focus.
  virtual bool SetFocus();
  // Runs before the window's default or cancel button acts by key (Enter, Esc) while this
  // control has the focus, so that the control finishes what leaving it would do; false keeps
  // the button from acting. Controls with nothing to finish answer true.
  virtual bool FinishEdit() { return true; }
  // Tells the window, while the focus leaves this control, that leaving it was refused (what it
  // held was not taken): the button the focus is going to does not act on the click or access
  // key that moved the focus there, and gives this control the focus back. A Validate that
  // cancels counts the same.
  void LeaveRefused();
  void Refresh();
  bool HasFocus() const;

  // The property read or set when the control itself stands for a value ("" when none).
  virtual std::string DefaultProperty() const { return {}; }

  bool GetValue(Value& out) const;
  bool SetValue(const Value& value);

  bool GetProperty(std::string_view name, Value& out, const std::vector<Value>& args = {}) const override;
  bool SetProperty(std::string_view name, const Value& value, const std::vector<Value>& args = {}) override;
  bool Invoke(std::string_view method, const std::vector<Value>& args = {}, Value* result = nullptr) override;
  bool HasProperty(std::string_view name) const override;

  // Events. Index-carrying handlers of control arrays capture the index themselves.
  std::function<void()> Click, DblClick, Change, GotFocus, LostFocus;
  std::function<void(int& KeyAscii)> KeyPress;  // 0 swallows the key; another code replaces it
  std::function<void(int& KeyCode, int Shift)> KeyDown, KeyUp;
  std::function<void(bool& Cancel)> Validate;  // Cancel keeps the focus in the control
  std::function<void(int Button, int Shift, long X, long Y)> MouseDown, MouseUp, MouseMove;

  // Makes a new element of the same kind for Form::LoadElement.
  virtual Control* CreateSibling(Form& form, const std::string& name, int index, Control* container) const = 0;
  // Copies the design properties of another element of the same array (caption, text, ...).
  virtual void CopyFrom(const Control& other);

 protected:
  // Groups of the common properties a kind has; generic access refuses the others.
  enum Caps : unsigned {
    kGeometry = 1, kEnabled = 2, kVisible = 4, kTabIndex = 8, kTabStop = 16,
    kFont = 32, kColors = 64, kToolTip = 128, kFocus = 256,
    kStandard = kGeometry | kEnabled | kVisible | kTabIndex | kTabStop | kFont | kColors | kToolTip | kFocus,
  };
  Control(Form& form, std::string name, int index, Control* container, unsigned caps);
  // Adopts the widget: parents it to the container, hooks focus, key and mouse events.
  void Attach(QWidget* widget, QWidget* eventTarget = nullptr);
  // The widget inside an adopted one that takes the focus and the keys (a user control's inner
  // box): its focus, key and mouse events become the control's, and it stands as the focus
  // proxy of the control's widget, so that SetFocus, TabStop and the tab order reach it.
  void AttachInner(QWidget* inner);
  QWidget* ParentWidget() const;
  bool Dying() const;  // the window is being destroyed: no events any more
  unsigned caps_;

  // Subclass hooks for generic access: answer true when the name is theirs.
  virtual bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const { return false; }
  virtual bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) { return false; }
  virtual bool HasOwn(std::string_view) const { return false; }
  virtual bool InvokeOwn(std::string_view, const std::vector<Value>&, Value*) { return false; }
  virtual void ApplyFont();
  void ApplyGeometry();
  // Runs after Move changed the size, at once (also while the window is hidden).
  virtual void Resized() {}

 private:
  friend class Form;
  friend class ControlEvents;
  Form& form_;
  std::string name_;
  int index_;
  Control* container_;
  QPointer<QWidget> widget_;
  std::string tag_;
  bool tabStop_ = true;
  bool visible_ = true;
  long geom_[4] = {0, 0, 0, 0};
  FontSpec font_;
  long backColor_ = -1, foreColor_ = -1;
  bool sizeSetOnce_ = false;
};

// A control made of other widgets (the typed text box, the list control): derive from it,
// build the inside on Widget() in the constructor, and answer the kind's own properties in
// GetOwn / SetOwn / HasOwn (and methods in InvokeOwn). The common properties (geometry,
// Enabled, Visible, Tag, TabIndex, font, colours) come from Control.
class RELVA_EXPORT UserControl : public Control {
 public:
  UserControl(Form& form, const std::string& name, int index, Control* container, std::string typeName);
  std::string TypeName() const override { return typeName_; }
  // The Resize event of the control: runs whenever its size changes.
  virtual void UserControl_Resize() {}
  // Derived kinds that may be loaded as new array elements override this.
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override { return nullptr; }

 protected:
  void Resized() override { UserControl_Resize(); }

 private:
  std::string typeName_;
};

// Case-insensitive comparison of property names (ASCII).
RELVA_EXPORT bool SameName(std::string_view a, std::string_view b);

}  // namespace relva::forms
