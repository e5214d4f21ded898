#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

#include "relva/forms/control.h"
#include "relva_export.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;
class QGroupBox;
class QComboBox;
class QListWidget;
class QScrollBar;
class QTimer;
class QAction;
class QMenu;
class QProgressBar;
class QFrame;

namespace relva::forms {

// MaxLength as the edit control keeps it: it limits what the user puts in, never what the
// program wrote. Given the text before an edit and the text it would leave (with the cursor
// after the inserted part), cuts the inserted part so that the text holds no more than `limit`
// characters; taking out is never refused. False when nothing had to be cut. 0: no limit.
RELVA_EXPORT bool LimitInsertion(const QString& before, QString& after, int& cursor, int limit);

// Alignment of labels and text boxes.
constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;
// Check box values.
constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

class RELVA_EXPORT Label : public Control {
 public:
  Label(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "Label"; }
  std::string DefaultProperty() const override { return "Caption"; }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  int Alignment() const { return alignment_; }
  void setAlignment(int alignment);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void setBackStyle(int style);
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  // The control the label names, as a label beside a picture button is that button's caption:
  // with one, an access key of the caption ("&x") is shown and presses a button, or gives
  // another control the focus. Without one the caption shows no access key.
  Control* Buddy() const { return buddy_; }
  void setBuddy(Control* control);
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;
  void ApplyFont() override;

 private:
  void Fit();
  QLabel* label_;
  Control* buddy_ = nullptr;
  std::string caption_;
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false, wordWrap_ = false;
  int backStyle_ = 1, borderStyle_ = 0;
  // The sizes Qt gave the texts this label showed, in the font and frame they were laid out
  // in: a label that counts (a percentage, a record number) shows the same texts again and
  // again, and laying one out anew costs more than the rest of a step of the caller.
  QHash<QString, QSize> fitted_;
  QFont fittedFont_;
};

// A single-line box, or a multi-line one (chosen at creation). A multi-line box gives its
// text with CR LF line ends and takes CR LF or LF.
class RELVA_EXPORT TextBox : public Control {
 public:
  TextBox(Form& form, const std::string& name, int index, Control* container, bool multiLine = false);
  std::string TypeName() const override { return "TextBox"; }
  std::string DefaultProperty() const override { return "Text"; }
  std::string Text() const;
  void setText(const std::string& text);
  bool ReadText(std::string& out) const override {
    out = Text();
    return true;
  }
  bool WriteText(const std::string& text) override {
    setText(text);
    return true;
  }
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int length);  // 0: no limit; limits typing and pasting, not Text written by code
  int Alignment() const { return alignment_; }
  void setAlignment(int alignment);
  bool MultiLine() const { return multi_ != nullptr; }
  bool Locked() const;
  void setLocked(bool on);
  void setPasswordChar(const std::string& ch);
  int ScrollBars() const { return scrollBars_; }
  void setScrollBars(int bars);  // 0 none, 1 horizontal, 2 vertical, 3 both
  void setBorderStyle(int style);  // 0 none, 1 fixed single
  // Selection, in characters of the text as Text gives it.
  int SelStart() const;
  void setSelStart(int start);
  int SelLength() const;
  void setSelLength(int length);
  std::string SelText() const;
  void setSelText(const std::string& text);
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  int maxLength_ = 0, alignment_ = vbLeftJustify, scrollBars_ = 0;
  int multiLimit_ = 0;  // the length of the last text the program wrote, while it is not shortened
  bool inChange_ = false;
};

class RELVA_EXPORT CommandButton : public Control {
 public:
  CommandButton(Form& form, const std::string& name, int index, Control* container);
  ~CommandButton() override;
  std::string TypeName() const override { return "CommandButton"; }
  std::string DefaultProperty() const override { return "Value"; }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // Enter presses the default button and Esc the cancel button of the window.
  bool Default() const;
  void setDefault(bool on);
  bool Cancel() const;
  void setCancel(bool on);
  // Graphical style with a picture (a file path; empty removes it).
  bool setPicture(const std::string& path);
  const std::string& Picture() const { return picture_; }
  // Presses the button as a user would (Value = True): runs Click when enabled.
  void Press();
  // Its access key (of its caption, or of a label that names it): the focus moves to the button
  // first, so that the control left finishes as leaving it always does, and the button acts
  // only when that leave was not refused; when it was, that control has the focus again.
  void PressByAccessKey();
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;
  void ApplyFont() override;

 private:
  friend class ButtonEvents;
  QPushButton* button_;
  std::string caption_, picture_;
};

class RELVA_EXPORT CheckBox : public Control {
 public:
  CheckBox(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "CheckBox"; }
  std::string DefaultProperty() const override { return "Value"; }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  int Value() const;  // vbUnchecked, vbChecked, vbGrayed
  void setValue(int value);  // a change runs Click
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, forms::Value&, const std::vector<forms::Value>&) const override;
  bool SetOwn(std::string_view, const forms::Value&, const std::vector<forms::Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QCheckBox* box_;
  std::string caption_;
};

// Option buttons in one container exclude each other.
class RELVA_EXPORT OptionButton : public Control {
 public:
  OptionButton(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "OptionButton"; }
  std::string DefaultProperty() const override { return "Value"; }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool Value() const;
  void setValue(bool on);  // selecting runs Click
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, forms::Value&, const std::vector<forms::Value>&) const override;
  bool SetOwn(std::string_view, const forms::Value&, const std::vector<forms::Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QRadioButton* radio_;
  std::string caption_;
};

// A container with a caption.
class RELVA_EXPORT Frame : public Control {
 public:
  Frame(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "Frame"; }
  std::string DefaultProperty() const override { return "Caption"; }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  void setBorderStyle(int style);  // 0 none, 1 fixed single
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QGroupBox* group_;
  std::string caption_;
};

// The list part shared by combo and list boxes: entries with item data, 0-based.
class RELVA_EXPORT ListControl : public Control {
 public:
  virtual int ListCount() const = 0;
  virtual int ListIndex() const = 0;
  virtual void setListIndex(int index) = 0;  // -1 clears; a change runs Click
  virtual std::string List(int index) const = 0;
  virtual void setList(int index, const std::string& text) = 0;
  virtual long ItemData(int index) const = 0;
  virtual void setItemData(int index, long data) = 0;
  // index -1 appends (or sorts in when Sorted); NewIndex tells where it went.
  virtual void AddItem(const std::string& text, int index = -1) = 0;
  virtual void RemoveItem(int index) = 0;
  virtual void Clear() = 0;
  virtual std::string Text() const = 0;
  int NewIndex() const { return newIndex_; }
  bool Sorted() const { return sorted_; }
  void setSorted(bool on) { sorted_ = on; }  // design time: before the first AddItem

 protected:
  using Control::Control;
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;
  bool InvokeOwn(std::string_view, const std::vector<Value>&, Value*) override;
  int SortedPosition(const std::string& text) const;
  int newIndex_ = -1;
  bool sorted_ = false;
};

// Style 0 (drop-down combo: the text can be typed) or 2 (drop-down list), chosen at creation.
class RELVA_EXPORT ComboBox : public ListControl {
 public:
  ComboBox(Form& form, const std::string& name, int index, Control* container, int style = 2);
  std::string TypeName() const override { return "ComboBox"; }
  std::string DefaultProperty() const override { return "Text"; }
  int Style() const { return style_; }
  int ListCount() const override;
  int ListIndex() const override;
  void setListIndex(int index) override;
  std::string List(int index) const override;
  void setList(int index, const std::string& text) override;
  long ItemData(int index) const override;
  void setItemData(int index, long data) override;
  void AddItem(const std::string& text, int index = -1) override;
  void RemoveItem(int index) override;
  void Clear() override;
  std::string Text() const override;
  // Style 0: any text; style 2: selects the entry with that text, false when there is none.
  bool setText(const std::string& text);
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QComboBox* combo_;
  int style_;
  std::vector<long> data_;  // ItemData of each entry, beside the list: read without Qt
};

class RELVA_EXPORT ListBox : public ListControl {
 public:
  // multiSelect: 0 none, 1 simple, 2 extended.
  ListBox(Form& form, const std::string& name, int index, Control* container, int multiSelect = 0);
  std::string TypeName() const override { return "ListBox"; }
  std::string DefaultProperty() const override { return "Text"; }
  int ListCount() const override;
  int ListIndex() const override;
  void setListIndex(int index) override;
  std::string List(int index) const override;
  void setList(int index, const std::string& text) override;
  long ItemData(int index) const override;
  void setItemData(int index, long data) override;
  void AddItem(const std::string& text, int index = -1) override;
  void RemoveItem(int index) override;
  void Clear() override;
  std::string Text() const override;
  int MultiSelect() const { return multiSelect_; }
  bool Selected(int index) const;
  void setSelected(int index, bool on);
  int SelCount() const;
  int TopIndex() const;
  void setTopIndex(int index);
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QListWidget* list_;
  int multiSelect_;
};

// A picture box (a container, with focus and font) or an image (neither), chosen at creation.
class RELVA_EXPORT PictureBox : public Control {
 public:
  PictureBox(Form& form, const std::string& name, int index, Control* container, bool image = false);
  std::string TypeName() const override { return image_ ? "Image" : "PictureBox"; }
  std::string DefaultProperty() const override { return "Picture"; }
  bool IsImage() const { return image_; }
  // A picture file (BMP, PNG, JPEG, ICO, SVG); empty removes it. False when it cannot be read.
  bool setPicture(const std::string& path);
  const std::string& Picture() const { return picture_; }
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  void setBorderStyle(int style);
  // A picture box measures texts in its font, in twips (the widest line; all lines).
  long TextWidth(const std::string& text) const;
  long TextHeight(const std::string& text) const;
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;
  bool InvokeOwn(std::string_view, const std::vector<Value>&, Value*) override;

 private:
  void Fit();
  QLabel* label_;
  bool image_;
  std::string picture_;
  bool stretch_ = false, autoSize_ = false;
};

// Vertical or horizontal scroll bar. Change runs on every change of Value, Scroll while dragging.
class RELVA_EXPORT ScrollBar : public Control {
 public:
  ScrollBar(Form& form, const std::string& name, int index, Control* container, bool vertical = true);
  std::string TypeName() const override { return vertical_ ? "VScrollBar" : "HScrollBar"; }
  std::string DefaultProperty() const override { return "Value"; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const;
  void setMin(int v);
  void setMax(int v);  // Min may exceed Max: the bar then runs the other way
  void setValue(int v);  // false range: clamped as the bar allows
  int SmallChange() const;
  void setSmallChange(int v);
  int LargeChange() const;
  void setLargeChange(int v);
  std::function<void()> Scroll;
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, forms::Value&, const std::vector<forms::Value>&) const override;
  bool SetOwn(std::string_view, const forms::Value&, const std::vector<forms::Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  void ApplyRange();
  QScrollBar* bar_;
  bool vertical_;
  int min_ = 0, max_ = 32767;
};

// Runs Timer every Interval milliseconds while Enabled and Interval > 0.
class RELVA_EXPORT Timer : public Control {
 public:
  Timer(Form& form, const std::string& name, int index, Control* container);
  ~Timer() override;
  std::string TypeName() const override { return "Timer"; }
  std::string DefaultProperty() const override { return "Enabled"; }
  bool Enabled() const override { return enabled_; }
  void setEnabled(bool on) override;
  bool Visible() const override { return false; }
  void setVisible(bool) override {}
  int Interval() const { return interval_; }
  void setInterval(int ms);
  std::function<void()> OnTimer;  // the Timer event
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  void Restart();
  QTimer* timer_;
  bool enabled_ = true;
  int interval_ = 0;
};

// A menu entry. Without a parent menu it is a top-level menu of the window's menu bar; an
// entry with entries below it opens them; the caption "-" makes a separator. An invisible
// top-level menu serves as a popup (Form::PopupMenu).
class RELVA_EXPORT Menu : public Control {
 public:
  Menu(Form& form, const std::string& name, int index, Control* parentMenu);
  ~Menu() override;
  std::string TypeName() const override { return "Menu"; }
  std::string DefaultProperty() const override { return {}; }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool Enabled() const override;
  void setEnabled(bool on) override;
  bool Visible() const override;
  void setVisible(bool on) override;
  bool Checked() const;
  void setChecked(bool on);
  Menu* ParentMenu() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }
  QAction* Action() const { return action_; }
  QMenu* SubMenu() const { return sub_; }
  // Runs Click as choosing the entry would (when enabled).
  void Choose();
  bool SetFocus() override { return false; }
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  friend class Form;
  void AddItem(Menu* item);
  void RemoveItem(Menu* item);
  void BecomeSubmenu();
  Menu* parent_;
  QAction* action_;
  QMenu* sub_ = nullptr;
  std::vector<Menu*> items_;
  std::string caption_;
  bool visible_ = true;
};

// Min, Max, Value; a maximum not above the minimum is refused (false).
class RELVA_EXPORT ProgressBar : public Control {
 public:
  ProgressBar(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "ProgressBar"; }
  std::string DefaultProperty() const override { return "Value"; }
  double Min() const { return min_; }
  double Max() const { return max_; }
  double Value() const { return value_; }
  bool setMin(double v);
  bool setMax(double v);
  bool setValue(double v);  // outside Min..Max: refused
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, forms::Value&, const std::vector<forms::Value>&) const override;
  bool SetOwn(std::string_view, const forms::Value&, const std::vector<forms::Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  void Apply();
  QProgressBar* bar_;
  double min_ = 0, max_ = 100, value_ = 0;
};

// A line from (X1, Y1) to (X2, Y2), in twips; it has no Enabled and takes no focus.
class RELVA_EXPORT Line : public Control {
 public:
  Line(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "Line"; }
  long X1() const { return x1_; }
  long Y1() const { return y1_; }
  long X2() const { return x2_; }
  long Y2() const { return y2_; }
  void setPoints(long x1, long y1, long x2, long y2);
  long BorderColor() const { return color_; }
  void setBorderColor(long vbColor);
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  QWidget* line_;
  long x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  long color_ = 0;
};

// A rectangle, square, oval, circle or rounded box (Shape 0-5); no Enabled, no focus.
class RELVA_EXPORT Shape : public Control {
 public:
  Shape(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "Shape"; }
  int Kind() const { return shape_; }
  void setKind(int shape);
  long BorderColor() const { return border_; }
  void setBorderColor(long vbColor);
  long FillColor() const { return fill_; }
  void setFillColor(long vbColor);
  int FillStyle() const { return fillStyle_; }  // 0 solid, 1 transparent
  void setFillStyle(int style);
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  friend class ShapeWidget;
  QWidget* w_;
  int shape_ = 0, fillStyle_ = 1;
  long border_ = 0, fill_ = 0;
};

}  // namespace relva::forms
