/*
 * Shows rows of texts in a Qt table view on top of a model that keeps them as plain strings. Rows
 * and columns count from 1 in ModelListView and from 0 in the model and the view, so the
 * conversion happens at that border. Rows change only through the model's Reset and Append, which
 * tell the view. Column settings live in columns_, and ApplyColumns carries them to the model and
 * the view. Sorting is done by a caller who works out an order and passes it to ApplyOrder.
 */
#include "relva/forms/modelview.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

namespace {

Qt::Alignment QtAlignment(int alignment) {
  switch (alignment) {
    case lvwColumnRight: return Qt::AlignRight | Qt::AlignVCenter;
    case lvwColumnCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Gives Text something lasting to refer to when a cell does not exist, as it returns a reference.
// EmptyRow does the same for RowAt.
const std::string& Empty() {
  static const std::string e;
  return e;
}

const ModelListView::Row& EmptyRow() {
  static const ModelListView::Row r;
  return r;
}

}  // namespace

// The rows and the column titles; texts become QStrings only for the cells that are painted.
class ModelListModel : public QAbstractTableModel {
 public:
  explicit ModelListModel(QObject* parent) : QAbstractTableModel(parent) {}

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent is a cell, and cells in a table have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(titles.size());
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= static_cast<int>(rows.size())) return {};
    if (role == Qt::DisplayRole) {
      const ModelListView::Row& r = rows[static_cast<std::size_t>(i.row())];
      // A row may hold fewer texts than there are columns; the missing cells are shown empty.
      return i.column() < static_cast<int>(r.size()) ? Q(r[static_cast<std::size_t>(i.column())]) : QString();
    }
    if (role == Qt::TextAlignmentRole && i.column() < static_cast<int>(alignments.size()))
      return QVariant::fromValue(QtAlignment(alignments[static_cast<std::size_t>(i.column())]));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(titles.size())) return {};
    if (role == Qt::DisplayRole) return Q(titles[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(QtAlignment(alignments[static_cast<std::size_t>(section)]));
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
  }

  // Each change that is not a plain append runs between the two reset calls, so that the view
  // never works with old indexes. A reset drops the selection, which the caller must restore if it
  // is to stay.
  void Reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  void SetColumns(std::vector<std::string> t, std::vector<int> a) {
    Reset([&] {
      titles = std::move(t);
      alignments = std::move(a);
    });
  }
  void Append(std::vector<ModelListView::Row> more) {
    // Qt needs a last row that is not before the first, which an empty block cannot give.
    if (more.empty()) return;
    const int first = static_cast<int>(rows.size());
    // Announced before rows changes, with both ends included: 50 rows added to 100 are rows 100 to
    // 149.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
    if (rows.empty()) {
      rows = std::move(more);
    } else {
      // Room grows by half at least: a list filled block by block moves each row a few times
      // in all, not once at every block.
      if (rows.capacity() - rows.size() < more.size())
        rows.reserve(std::max(rows.size() + more.size(), rows.capacity() + rows.capacity() / 2));
      std::move(more.begin(), more.end(), std::back_inserter(rows));
    }
    endInsertRows();
  }

  std::vector<ModelListView::Row> rows;
  std::vector<std::string> titles;
  // As long as titles, since SetColumns replaces both together; headerData relies on this and
  // checks the section against titles only.
  std::vector<int> alignments;
};

namespace {

// Grid lines and the selection hidden without focus, as ListView draws them.
// The selection hidden while the list has no focus, as ListView draws it.
class ModelListDelegate : public QStyledItemDelegate {
 public:
  ModelListDelegate(QTableView* view, const ModelListView& v) : QStyledItemDelegate(view), view_(view), v_(v) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    // Only the painting changes: the row remains selected in the selection model, and SelectedRow
    // still reports it.
    if (v_.HideSelection() && !view_->hasFocus()) o->state &= ~QStyle::State_Selected;
  }

 private:
  QTableView* view_;
  const ModelListView& v_;
};

}  // namespace

ModelListView::ModelListView(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard) {
  // A table view: rows of one height in a header that keeps no size per row, so that adding a
  // block of rows costs the same however many the list holds.
  view_ = new QTableView(ParentWidget());
  // Belongs to the view, as the delegate does, and is deleted with it.
  model_ = new ModelListModel(view_);
  view_->setModel(model_);
  view_->setWordWrap(false);
  view_->setShowGrid(false);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSortingEnabled(false);
  view_->setCornerButtonEnabled(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  QHeaderView* filas = view_->verticalHeader();
  filas->hide();
  filas->setSectionResizeMode(QHeaderView::Fixed);
  // The height is taken from the font once, here: a font 16 pixels high gives rows of 20.
  filas->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  filas->setMinimumSectionSize(1);
  QHeaderView* h = view_->horizontalHeader();
  h->setSectionsClickable(true);
  h->setSectionsMovable(false);
  h->setStretchLastSection(false);
  h->setSectionResizeMode(QHeaderView::Interactive);
  h->setHighlightSections(false);
  view_->setItemDelegate(new ModelListDelegate(view_, *this));
  Attach(view_);
  QObject::connect(h, &QHeaderView::sectionClicked, view_, [this](int section) {
    // The view counts sections from 0 and the handler gets columns from 1, so section 0 arrives as
    // 1.
    if (!Dying() && ColumnClick) ColumnClick(section + 1);
  });
  QObject::connect(view_, &QTableView::clicked, view_, [this](const QModelIndex&) {
    if (!Dying() && Click) Click();
  });
  QObject::connect(view_, &QTableView::doubleClicked, view_, [this](const QModelIndex&) {
    if (!Dying() && DblClick) DblClick();
  });
  view_->show();
}

ModelListView::~ModelListView() = default;

void ModelListView::ApplyColumns() {
  std::vector<std::string> titles;
  std::vector<int> alignments;
  for (const Column& c : columns_) {
    titles.push_back(c.text);
    alignments.push_back(c.alignment);
  }
  // The model comes first, because the header has no sections to size until the titles are in. The
  // widths of all columns are then set again from columns_.
  model_->SetColumns(std::move(titles), std::move(alignments));
  for (std::size_t c = 0; c < columns_.size(); ++c)
    view_->setColumnWidth(static_cast<int>(c), TwipsToPixelsX(columns_[c].width));
}

// The rows stay in the model and Count does not change; their texts show again once columns are
// added.
void ModelListView::ClearColumns() {
  columns_.clear();
  ApplyColumns();
}

void ModelListView::AddColumn(const std::string& text, long width, int alignment) {
  // An unknown alignment becomes left, and the first column is left aligned whatever was asked
  // for.
  if (alignment != lvwColumnRight && alignment != lvwColumnCenter) alignment = lvwColumnLeft;
  if (columns_.empty()) alignment = lvwColumnLeft;
  columns_.push_back({text, std::max(0L, width), alignment});
  ApplyColumns();
}

int ModelListView::ColumnCount() const { return static_cast<int>(columns_.size()); }

std::string ModelListView::ColumnText(int c) const {
  return c >= 1 && c <= ColumnCount() ? columns_[static_cast<std::size_t>(c - 1)].text : std::string();
}

long ModelListView::ColumnWidth(int c) const {
  return c >= 1 && c <= ColumnCount() ? columns_[static_cast<std::size_t>(c - 1)].width : 0;
}

int ModelListView::ColumnAlignment(int c) const {
  return c >= 1 && c <= ColumnCount() ? columns_[static_cast<std::size_t>(c - 1)].alignment : lvwColumnLeft;
}

// Answers false for a column out of range or a negative width and changes nothing then, while
// AddColumn turns a negative width into 0.
bool ModelListView::setColumnWidth(int c, long twips) {
  if (c < 1 || c > ColumnCount() || twips < 0) return false;
  columns_[static_cast<std::size_t>(c - 1)].width = twips;
  view_->setColumnWidth(c - 1, TwipsToPixelsX(twips));
  return true;
}

int ModelListView::Count() const { return static_cast<int>(model_->rows.size()); }

void ModelListView::Clear() {
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  model_->Reset([&] { std::vector<Row>().swap(model_->rows); });
}

// Hands the rows over without copying any text and leaves the list empty.
std::vector<ModelListView::Row> ModelListView::TakeRows() {
  std::vector<Row> rows;
  model_->Reset([&] { rows.swap(model_->rows); });
  return rows;
}

void ModelListView::AppendRows(std::vector<Row> rows) {
  if (rows.empty()) return;
  // Both numbers are taken before the move, which empties rows and changes Count. With 100 rows
  // and 50 more the handler gets 101 and 50.
  const int first = Count() + 1;
  const int n = static_cast<int>(rows.size());
  model_->Append(std::move(rows));
  if (RowsAppended) RowsAppended(first, n);
}

// The reference points into the stored row, so it holds only until the rows change. A row shorter
// than the column gives the empty text.
const std::string& ModelListView::Text(int row, int column) const {
  if (row < 1 || row > Count() || column < 1) return Empty();
  const Row& r = model_->rows[static_cast<std::size_t>(row - 1)];
  return column <= static_cast<int>(r.size()) ? r[static_cast<std::size_t>(column - 1)] : Empty();
}

const ModelListView::Row& ModelListView::RowAt(int row) const {
  return row >= 1 && row <= Count() ? model_->rows[static_cast<std::size_t>(row - 1)] : EmptyRow();
}

const std::vector<ModelListView::Row>& ModelListView::Rows() const { return model_->rows; }

// order[i] is the old place, counted from 0, of the row that goes to place i: A, B, C with 2, 0, 1
// becomes C, A, B.
bool ModelListView::ApplyOrder(const std::vector<std::size_t>& order) {
  const std::size_t n = model_->rows.size();
  if (order.size() != n) return false;
  std::vector<char> seen(n, 0);
  for (std::size_t i : order) {
    // Each old place must occur exactly once. This is checked before anything moves, because a row
    // named twice would already be moved out the second time, and another would be lost.
    if (i >= n || seen[i]) return false;
    seen[i] = 1;
  }
  // Read before the reset clears the selection. If nothing is selected, follow is n, which no
  // place can equal.
  const int selected = SelectedRow();
  std::size_t follow = selected > 0 ? static_cast<std::size_t>(selected - 1) : n;
  model_->Reset([&] {
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (std::size_t i : order) sorted.push_back(std::move(model_->rows[i]));
    model_->rows.swap(sorted);
  });
  // The selected row stays selected at its new place.
  if (follow < n)
    for (std::size_t i = 0; i < n; ++i)
      if (order[i] == follow) {
        // In the example above, with A selected, follow is 0 and is found at order[1], so row 2 is
        // selected.
        setSelectedRow(static_cast<int>(i) + 1);
        break;
      }
  return true;
}

void ModelListView::setGridLines(bool on) {
  gridLines_ = on;
  view_->setShowGrid(on);
}

void ModelListView::setFullRowSelect(bool on) {
  fullRowSelect_ = on;
  view_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ModelListView::setHideSelection(bool on) {
  hideSelection_ = on;
  // The delegate reads the setting while painting, so a repaint is all that is needed.
  view_->viewport()->update();
}

int ModelListView::SelectedRow() const {
  // With full row selection every cell of the row is listed, and all give the same row number; 0
  // means that none is selected.
  const QModelIndexList sel = view_->selectionModel()->selectedIndexes();
  if (!sel.isEmpty()) return sel.first().row() + 1;
  return 0;
}

// A row out of range, such as 0, clears the selection, so a result of SelectedRow can be passed
// back as it is.
void ModelListView::setSelectedRow(int row) {
  if (row < 1 || row > Count()) {
    view_->selectionModel()->clearSelection();
    return;
  }
  QModelIndex i = model_->index(row - 1, 0);
  view_->selectionModel()->setCurrentIndex(
      i, QItemSelectionModel::ClearAndSelect | (fullRowSelect_ ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
  if (!fullRowSelect_) view_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
  view_->scrollTo(i);
}

int ModelListView::TopRow() const {
  if (Count() == 0) return 0;
  QModelIndex i = view_->indexAt(QPoint(1, 1));
  // The cell just inside the top left corner decides. If no cell lies there although the list has
  // rows, row 1 is given.
  return i.isValid() ? i.row() + 1 : 1;
}

int ModelListView::RowsInSight() const {
  // At least 1, as it is the divisor below. The division drops a partly visible row: 205 pixels
  // with rows of 20 give 10.
  const int alto = std::max(1, view_->verticalHeader()->defaultSectionSize());
  return std::max(0, view_->viewport()->height() / alto);
}

bool ModelListView::HasOwn(std::string_view n) const {
  for (const char* p : {"Sorted", "SortKey", "SortOrder", "GridLines", "FullRowSelect", "HideSelection"})
    if (SameName(n, p)) return true;
  return false;
}

bool ModelListView::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Sorted")) out = sorted_;
  else if (SameName(n, "SortKey")) out = static_cast<long>(sortKey_);
  else if (SameName(n, "SortOrder")) out = static_cast<long>(sortOrder_);
  else if (SameName(n, "GridLines")) out = gridLines_;
  else if (SameName(n, "FullRowSelect")) out = fullRowSelect_;
  else if (SameName(n, "HideSelection")) out = hideSelection_;
  else return false;
  return true;
}

// A value that cannot be converted gives false before the setter runs; otherwise the comma
// expression calls the setter and yields true.
bool ModelListView::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  bool b = false;
  long long i = 0;
  if (SameName(n, "Sorted")) return v.ToBool(b) && (setSorted(b), true);
  if (SameName(n, "SortKey")) return v.ToInt(i) && (setSortKey(static_cast<int>(i)), true);
  if (SameName(n, "SortOrder")) return v.ToInt(i) && (setSortOrder(static_cast<int>(i)), true);
  if (SameName(n, "GridLines")) return v.ToBool(b) && (setGridLines(b), true);
  if (SameName(n, "FullRowSelect")) return v.ToBool(b) && (setFullRowSelect(b), true);
  if (SameName(n, "HideSelection")) return v.ToBool(b) && (setHideSelection(b), true);
  return false;
}

Control* ModelListView::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<ModelListView>(n, i, c);
}

}  // namespace relva::forms
