/*
 * Shows the entries of a combo box and a list box in Qt widgets and lets them be read and changed
 * by property name. ListControl holds what the two share, the name lookup and the search for a
 * sorted place, and works through ListCount, List and the other accessors that ComboBox and
 * ListBox supply. Those two answer their extra names first and hand the rest down. Entries count
 * from 0, and -1 stands for no entry. Access by name reports a bad index with false, while the
 * direct calls ignore it or give an empty result. Click follows Qt's change signals, which are
 * blocked while entries come and go.
 */
#include "relva/forms/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "internal.h"
#include "relva/system/collate.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

namespace {
// Fails when argument k is missing or is no number, and out is then left unset. Callers therefore
// test the result first and the range after it, in one || chain.
bool ToIndex(const std::vector<Value>& args, std::size_t k, int& out) {
  long long i;
  if (args.size() <= k || !args[k].ToInt(i)) return false;
  out = static_cast<int>(i);
  return true;
}
}  // namespace

// ------------------------------------------------------------------ ListControl

int ListControl::SortedPosition(const std::string& text) const {
  // Case-insensitive, in the Spanish order the databases sort texts by.
  int lo = 0, hi = ListCount();
  // Finds the place after the last entry that is not greater, so equal texts keep the order they
  // were added in. With A, C, E and a new C: mid 1 gives lo 2, mid 2 gives hi 2, and the result is
  // 2. The entries must already be in this order for the search to hold.
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (sys::CompareSpanish(List(mid), text) <= 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

bool ListControl::HasOwn(std::string_view n) const {
  for (const char* p : {"ListIndex", "ListCount", "List", "ItemData", "NewIndex", "Text", "Sorted"})
    if (SameName(n, p)) return true;
  return false;
}

bool ListControl::GetOwn(std::string_view n, Value& out, const std::vector<Value>& args) const {
  int i;
  if (SameName(n, "ListIndex")) out = ListIndex();
  else if (SameName(n, "ListCount")) out = ListCount();
  else if (SameName(n, "NewIndex")) out = newIndex_;
  else if (SameName(n, "Text")) out = Text();
  else if (SameName(n, "Sorted")) out = sorted_;
  else if (SameName(n, "List")) {
    // With three entries the indexes 0, 1 and 2 are answered; a missing index fails like one out
    // of range.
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

// Names that HasOwn knows but that are not handled here, such as ListCount, NewIndex and Sorted,
// end in false: they can be read but not set by name.
bool ListControl::SetOwn(std::string_view n, const Value& v, const std::vector<Value>& args) {
  int i;
  long long x;
  if (SameName(n, "ListIndex")) {
    // -1 is accepted and takes the choice away.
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

// Nothing is written to the result pointer; the return value only tells whether the call was known
// and its arguments fit.
bool ListControl::InvokeOwn(std::string_view m, const std::vector<Value>& args, Value*) {
  int i = -1;
  if (SameName(m, "AddItem")) {
    if (args.empty()) return false;
    // The index may equal ListCount, which appends: with three entries 0 to 3 are valid here, but
    // only 0 to 2 in RemoveItem. Without an index i stays -1, and AddItem chooses the place.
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
  combo_ = new QComboBox(ParentWidget());
  // style_ is 0 or 2 by now, since any other style than 0 became 2. Only style 0 has a line edit,
  // so lineEdit() is null for style 2 and is tested before use.
  combo_->setEditable(style_ == 0);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  Attach(combo_, combo_->lineEdit());
  // The signal comes for a choice of the user and for setListIndex alike, but not when the index
  // stays the same.
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] {
    if (!Dying() && Click) Click();
  });
  if (combo_->lineEdit())
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this] {
      // textEdited reports typing only. Text set by code does not pass here, which is why setText
      // raises Change itself.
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
// Read from data_, which holds one number per entry in the order of the combo. AddItem, RemoveItem
// and Clear must keep the two in step.
long ComboBox::ItemData(int i) const {
  return i >= 0 && static_cast<std::size_t>(i) < data_.size() ? data_[static_cast<std::size_t>(i)] : 0;
}
void ComboBox::setItemData(int i, long d) {
  if (i < 0 || i >= combo_->count()) return;
  combo_->setItemData(i, static_cast<qlonglong>(d));
  data_[static_cast<std::size_t>(i)] = d;
}
void ComboBox::AddItem(const std::string& t, int i) {
  // A negative index, or one past the end, means that the list picks the place: by text if sorted,
  // else at the end. A valid index wins even in a sorted list.
  if (i < 0 || i > combo_->count()) i = sorted_ ? SortedPosition(t) : combo_->count();
  QSignalBlocker block(combo_);  // the first entry of a list does not count as a choice
  int before = combo_->currentIndex();
  combo_->insertItem(i, Q(t), static_cast<qlonglong>(0));
  data_.insert(data_.begin() + i, 0);
  // Qt makes the first entry of an empty combo current by itself; this returns to no choice.
  if (before == -1 && combo_->currentIndex() != -1) combo_->setCurrentIndex(-1);
  if (style_ == 0 && before == -1 && combo_->lineEdit()) combo_->lineEdit()->clear();
  newIndex_ = i;
}
// Taking entries out is no choice of the user: no Click.
void ComboBox::RemoveItem(int i) {
  QSignalBlocker block(combo_);
  if (i >= 0 && i < combo_->count()) {
    combo_->removeItem(i);
    data_.erase(data_.begin() + i);
  }
}
void ComboBox::Clear() {
  QSignalBlocker block(combo_);
  combo_->clear();
  data_.clear();
  newIndex_ = -1;
}
// For style 0 this is what stands in the edit field, which need not be an entry of the list.
std::string ComboBox::Text() const {
  if (style_ == 0) return S(combo_->currentText());
  return combo_->currentIndex() >= 0 ? S(combo_->currentText()) : std::string();
}
bool ComboBox::setText(const std::string& t) {
  if (style_ == 0) {
    combo_->setEditText(Q(t));
    if (Change && !Dying()) Change();
    return true;
  }
  // The match covers the whole text and ignores case, so "madrid" chooses "Madrid". Without a
  // match the choice stays as it was and the caller gets false.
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
  // Must come before the hand-over to ListControl, which knows the name Text but refuses to set
  // it.
  if (SameName(n, "Text")) return setText(v.ToText());
  if (SameName(n, "Style")) return false;
  return ListControl::SetOwn(n, v, a);
}
Control* ComboBox::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ComboBox>(n, i, c, style_);
}
// Takes over the sorted flag but no entries. The style is not set here because CreateSibling
// passes it to the constructor.
void ComboBox::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  sorted_ = static_cast<const ComboBox&>(o).sorted_;
}

// ------------------------------------------------------------------ ListBox

ListBox::ListBox(Form& f, const std::string& name, int index, Control* container, int multiSelect)
    : ListControl(f, name, index, container, kStandard), multiSelect_(multiSelect) {
  list_ = new QListWidget(ParentWidget());
  list_->setSelectionMode(multiSelect == 1 ? QAbstractItemView::MultiSelection
                          : multiSelect == 2 ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
  // Lets Qt measure one row for all, which keeps long lists quick to lay out.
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
    list_->clearSelection();
  } else {
    // With multiple selection only the current row moves and the marked rows stay marked;
    // otherwise the new row replaces the old selection.
    list_->setCurrentRow(i, multiSelect_ ? QItemSelectionModel::Current : QItemSelectionModel::ClearAndSelect);
  }
}
std::string ListBox::List(int i) const { return i >= 0 && i < list_->count() ? S(list_->item(i)->text()) : std::string(); }
void ListBox::setList(int i, const std::string& t) {
  if (i >= 0 && i < list_->count()) list_->item(i)->setText(Q(t));
}
// Unlike the combo, the number lives in the item itself, so it moves and goes with its entry.
long ListBox::ItemData(int i) const {
  return i >= 0 && i < list_->count() ? static_cast<long>(list_->item(i)->data(Qt::UserRole).toLongLong()) : 0;
}
void ListBox::setItemData(int i, long d) {
  if (i >= 0 && i < list_->count()) list_->item(i)->setData(Qt::UserRole, static_cast<qlonglong>(d));
}
void ListBox::AddItem(const std::string& t, int i) {
  if (i < 0 || i > list_->count()) i = sorted_ ? SortedPosition(t) : list_->count();
  auto* item = new QListWidgetItem(Q(t));
  item->setData(Qt::UserRole, static_cast<qlonglong>(0));
  // Inserting must not raise Click. The block ends with the method, and the list owns the item
  // from insertItem on.
  QSignalBlocker block(list_);
  list_->insertItem(i, item);
  newIndex_ = i;
}
void ListBox::RemoveItem(int i) {
  QSignalBlocker block(list_);
  // takeItem hands the item over to the caller, so it has to be deleted here.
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
  // In a single selection list the row must also become the current one, or ListIndex and Text
  // would still name the old row.
  if (!multiSelect_ && on) {
    setListIndex(i);
    return;
  }
  list_->item(i)->setSelected(on);
}
int ListBox::SelCount() const { return static_cast<int>(list_->selectedItems().size()); }
int ListBox::TopIndex() const {
  // The item at the top left corner of the visible area; an empty list has none there and answers
  // 0.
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
  // Refused by name: the first follows from the current row, the second from the marks, and the
  // third is fixed by the constructor.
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

}  // namespace relva::forms
