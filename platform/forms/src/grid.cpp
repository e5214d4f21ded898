/*
 * Keeps the texts, sizes, alignments and selection of a grid control and shows them through a Qt
 * table view. The grid's own arrays are the source of truth: a small model reads them on demand,
 * while the setters change them and then tell the model or view. Grid coordinates include the head
 * row and column, which the view's headers draw, so they are shifted by HeadRows() and HeadCols()
 * on the way to view coordinates and back. The selection travels both ways, through ApplySelection
 * towards the view and FromView back from it, and syncing_ stops one from answering the other. The
 * last part maps property and method names to these same methods.
 */
#include "relva/forms/grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "internal.h"
#include "relva/system/collate.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

namespace {
// Sizes are in twips, 1440 to the inch: at 96 dpi a default row is 240 / 15 = 16 pixels high and a
// default column 960 / 15 = 64 wide.
constexpr long kDefaultRowHeight = 240;
constexpr long kDefaultColWidth = 960;

// Apart from the general value, codes run in threes: the group gives left, centre or right and the
// remainder gives top, centre or bottom. Code 7 is above 5, so right, and 7 % 3 = 1, so vertically
// centred. The general value puts numbers right and other text left.
Qt::Alignment Align(int a, bool numeric) {
  if (a == flexAlignGeneral) return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
  int v = a % 3;
  return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

// Numbers as the windows show them: "." groups thousands and "," marks decimals.
bool Number(const std::string& text, double& out) {
  // Builds a copy that strtod can read: "1.234,5" becomes "1234.5". Dots are skipped wherever they
  // stand, so "1.5" reads as 15.
  std::string t;
  std::size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
  // Empty or all-blank text is not a number; out is left unset on this and the other false
  // returns.
  if (b == std::string::npos) return false;
  bool digit = false, comma = false;
  for (std::size_t i = b; i <= e; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') { t += c; digit = true; }
    else if (c == '.') continue;
    else if (c == ',' && !comma) { t += '.'; comma = true; }
    else if ((c == '-' || c == '+') && i == b) t += c;
    else return false;
  }
  // A lone sign or comma passes the loop, so at least one digit is required.
  if (!digit) return false;
  out = std::strtod(t.c_str(), nullptr);
  return true;
}
}  // namespace

// Read-only adapter between the grid's arrays and the view. It holds no data of its own, so a
// change in the grid shows once one of the notifying methods at the end is called. Model row 0 is
// grid row HeadRows(), and likewise for columns.
class FlexGridModel : public QAbstractTableModel {
 public:
  explicit FlexGridModel(FlexGrid& g) : g_(g) {}
  int rowCount(const QModelIndex& p = {}) const override {
    // A valid parent asks for children of a cell, and a table has none.
    return p.isValid() ? 0 : std::max(0, g_.Rows() - g_.HeadRows());
  }
  int columnCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : std::max(0, g_.cols_ - g_.HeadCols());
  }
  QVariant data(const QModelIndex& i, int role) const override {
    int r = i.row() + g_.HeadRows(), c = i.column() + g_.HeadCols();
    // The view may ask with an index older than the latest resize, so the bounds are checked
    // before cells_ is read.
    if (r >= g_.Rows() || c >= g_.cols_) return {};
    // Fixed rows and columns beyond those in the headers are ordinary body cells to Qt; they get
    // their fixed look here and lose selectability in flags().
    bool fixed = r < g_.fixedRows_ || c < g_.fixedCols_;
    const std::string& t = g_.cells_[r][c];
    switch (role) {
      case Qt::DisplayRole: return Q(t);
      case Qt::TextAlignmentRole: {
        if (fixed) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        double d;
        // Alignment depends on the text itself, so under the general setting a cell can change
        // sides when its text changes.
        return QVariant::fromValue(Align(g_.colAlign_[c], Number(t, d)));
      }
      case Qt::BackgroundRole:
        if (fixed) return ToQColor(g_.backFixed_);
        return {};
      case Qt::ForegroundRole:
        if (fixed) return ToQColor(g_.foreFixed_);
        return {};
      default: return {};
    }
  }
  // Header titles come from grid row 0 and grid column 0. Without a head row or column the result
  // is empty.
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) {
      int c = section + g_.HeadCols();
      if (!g_.HeadRows() || c >= g_.cols_) return {};
      return Q(g_.cells_[0][c]);
    }
    int r = section + g_.HeadRows();
    if (!g_.HeadCols() || r >= g_.Rows()) return {};
    return Q(g_.cells_[r][0]);
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    int r = i.row() + g_.HeadRows(), c = i.column() + g_.HeadCols();
    if (r < g_.fixedRows_ || c < g_.fixedCols_) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }
  void reset() { beginResetModel(); endResetModel(); }
  // viewRow counts body rows, so callers subtract HeadRows() first.
  void rowInserted(int viewRow) { beginInsertRows({}, viewRow, viewRow); endInsertRows(); }
  void rowRemoved(int viewRow) { beginRemoveRows({}, viewRow, viewRow); endRemoveRows(); }
  // Takes grid coordinates and picks the signal by where the cell is drawn. With one head row and
  // one head column, cell (0, 3) is horizontal section 2 and cell (3, 2) is body cell (2, 1). A
  // cell in both heads has neither an index nor a section, so nothing is emitted.
  void cellChanged(int r, int c) {
    int vr = r - g_.HeadRows(), vc = c - g_.HeadCols();
    if (vr < 0 && vc >= 0) emit headerDataChanged(Qt::Horizontal, vc, vc);
    else if (vc < 0 && vr >= 0) emit headerDataChanged(Qt::Vertical, vr, vr);
    else if (vr >= 0 && vc >= 0) emit dataChanged(index(vr, vc), index(vr, vc));
  }
  void allChanged() {
    // An empty body has no first or last index to report.
    if (rowCount() && columnCount()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
  }

 private:
  FlexGrid& g_;
};

FlexGrid::FlexGrid(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard),
      backFixed_(vbSystemColor(15)), foreFixed_(vbSystemColor(18)), backSel_(vbSystemColor(13)),
      foreSel_(vbSystemColor(14)), backBkg_(vbSystemColor(16)), gridColor_(RGB(192, 192, 192)) {
  // The four arrays must have their starting sizes before the model is attached, since setModel
  // makes the view ask for counts. A height or width of -1 means the default size.
  cells_.assign(2, std::vector<std::string>(2));
  rowHeight_.assign(2, -1);
  colWidth_.assign(2, -1);
  colAlign_.assign(2, flexAlignGeneral);
  view_ = new QTableView(ParentWidget());
  model_ = std::make_unique<FlexGridModel>(*this);
  view_->setModel(model_.get());
  // With per-item scrolling the scroll bar's value counts rows or columns instead of pixels;
  // TopRow, LeftCol and their setters depend on that.
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  view_->setWordWrap(false);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Fixed cells read from their left edge, as the fixed cells of the body do: a title wider than
  // its column keeps its first letters.
  view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  view_->horizontalHeader()->setSectionsClickable(false);
  view_->verticalHeader()->setSectionsClickable(false);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->verticalHeader()->setHighlightSections(false);
  view_->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(kDefaultRowHeight));
  view_->horizontalHeader()->setDefaultSectionSize(TwipsToPixelsX(kDefaultColWidth));
  // Without a minimum of 0 the header would widen sections narrower than the style's own minimum,
  // and small stored sizes would not be kept.
  view_->horizontalHeader()->setMinimumSectionSize(0);
  view_->verticalHeader()->setMinimumSectionSize(0);
  Attach(view_);
  // setModel creates the selection model, so these connections must come after it. One click can
  // raise both signals; FromView compares with the stored position, so the second call raises
  // events just for what still differs.
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_, [this] { FromView(); });
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, view_, [this] { FromView(); });
  QObject::connect(view_, &QTableView::clicked, view_, [this] {
    if (!Dying() && Click) Click();
  });
  // Scroll is raised for movement by the user; changes made from code run under syncing_ and stay
  // silent.
  QObject::connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, view_, [this] {
    if (!Dying() && !syncing_ && Scroll) Scroll();
  });
  QObject::connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, view_, [this] {
    if (!Dying() && !syncing_ && Scroll) Scroll();
  });
  // MouseRow and MouseCol follow the mouse over the cells.
  auto track = [this](int x, int y) {
    QModelIndex i = view_->indexAt(QPoint(x, y));
    // Outside the body cells, for instance in the empty area past the last row, both positions
    // read 0.
    mouseRow_ = i.isValid() ? i.row() + HeadRows() : 0;
    mouseCol_ = i.isValid() ? i.column() + HeadCols() : 0;
  };
  // Watches mouse events on their way to the viewport and passes on the position. It returns false
  // so that the view still handles the event for selection and clicks.
  struct Tracker : QObject {
    std::function<void(int, int)> f;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress ||
          e->type() == QEvent::MouseButtonDblClick) {
        QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        f(p.x(), p.y());
      }
      return false;
    }
  };
  auto* t = new Tracker;
  // The view owns the filter and deletes it with itself.
  t->setParent(view_);
  t->f = track;
  // Mouse events of a scroll area arrive at its viewport, and indexAt expects viewport
  // coordinates, so the filter goes there and not on view_.
  view_->viewport()->installEventFilter(t);
  ApplySizes();
  ApplySelection();
  view_->show();
}

FlexGrid::~FlexGrid() {
  // model_ is destroyed with this object, so a view that may live on is detached from it first.
  if (!Dying() && view_) view_->setModel(nullptr);
}

int FlexGrid::Rows() const { return static_cast<int>(cells_.size()); }
int FlexGrid::Cols() const { return cols_; }

// Brings the view fully in line after a change of shape. The model reset drops the view's current
// cell and selection, so both are put back at the end from row_, col_, rowSel_ and colSel_.
void FlexGrid::Reset() {
  // Keeps the signals raised by the reset from reaching FromView, which would overwrite the stored
  // selection.
  syncing_ = true;
  model_->reset();
  view_->horizontalHeader()->setVisible(fixedRows_ > 0);
  view_->verticalHeader()->setVisible(fixedCols_ > 0);
  // Runs after the headers are shown, because it hides the horizontal one again when the head row
  // has height 0.
  ApplySizes();
  // Must be cleared before ApplySelection, which returns at once while it is set.
  syncing_ = false;
  ApplySelection();
}

// Existing rows keep their text, new rows are blank, and rows past the new count are lost. A count
// below the fixed rows is refused with nothing changed.
bool FlexGrid::setRows(int rows) {
  if (rows < fixedRows_ || rows < 0) return false;
  cells_.resize(rows, std::vector<std::string>(cols_));
  rowHeight_.resize(rows, -1);
  // Keeps the current row out of the fixed rows where possible. With 1 fixed row and 5 rows, row 7
  // becomes 4 and row 0 becomes 1. With rows equal to 1 the lower bound drops to min(1, 0) = 0, so
  // it never exceeds the upper bound, as std::clamp requires.
  row_ = std::clamp(row_, std::min(fixedRows_, rows - 1), std::max(0, rows - 1));
  rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows - 1));
  Reset();
  return true;
}

bool FlexGrid::setCols(int cols) {
  if (cols < fixedCols_ || cols < 0) return false;
  cols_ = cols;
  // Every row must stay exactly cols_ long, since data() and the cell loops index rows by column
  // without checking their length.
  for (auto& r : cells_) r.resize(cols);
  colWidth_.resize(cols, -1);
  colAlign_.resize(cols, flexAlignGeneral);
  col_ = std::clamp(col_, std::min(fixedCols_, cols - 1), std::max(0, cols - 1));
  colSel_ = std::clamp(colSel_, 0, std::max(0, cols - 1));
  Reset();
  return true;
}

bool FlexGrid::setFixedRows(int n) {
  if (n < 0 || n > Rows()) return false;
  fixedRows_ = n;
  // A current cell that became fixed moves to the first free row, taking the selection's end with
  // it. If all rows are fixed there is no such row and it stays. No cell events are raised.
  if (row_ < n && n < Rows()) row_ = rowSel_ = n;
  Reset();
  return true;
}

bool FlexGrid::setFixedCols(int n) {
  if (n < 0 || n > cols_) return false;
  fixedCols_ = n;
  if (col_ < n && n < cols_) col_ = colSel_ = n;
  Reset();
  return true;
}

// An invalid position gives an empty string, the same as an empty cell; GetOwn reports the
// difference.
std::string FlexGrid::TextMatrix(int r, int c) const {
  if (!ValidRow(r) || !ValidCol(c)) return {};
  return cells_[r][c];
}

bool FlexGrid::setTextMatrix(int r, int c, const std::string& t) {
  if (!ValidRow(r) || !ValidCol(c)) return false;
  cells_[r][c] = t;
  model_->cellChanged(r, c);
  return true;
}

// Fills the whole selected rectangle, not just the current cell. The selection's end may lie above
// or left of the current cell, hence min and max: row 3 with rowSel 1 fills rows 1 to 3.
bool FlexGrid::setText(const std::string& t) {
  if (!ValidRow(row_) || !ValidCol(col_)) return false;
  int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) setTextMatrix(r, c, t);
  return true;
}

// Moving the current row collapses the selection to one cell, even when r is already current; the
// cell events are raised for a real change.
bool FlexGrid::setRow(int r) {
  if (!ValidRow(r)) return false;
  bool changed = r != row_;
  // LeaveCell runs before row_ changes so its handler still sees the old cell; EnterCell and
  // RowColChange run once the new one is stored and shown.
  if (changed && !Dying() && LeaveCell) LeaveCell();
  row_ = rowSel_ = r;
  colSel_ = col_;
  ApplySelection();
  if (changed && !Dying() && EnterCell) EnterCell();
  if (changed && !Dying() && RowColChange) RowColChange();
  return true;
}

bool FlexGrid::setCol(int c) {
  if (!ValidCol(c)) return false;
  bool changed = c != col_;
  if (changed && !Dying() && LeaveCell) LeaveCell();
  col_ = colSel_ = c;
  // As in setRow, the other axis collapses too, leaving a single selected cell.
  rowSel_ = row_;
  ApplySelection();
  if (changed && !Dying() && EnterCell) EnterCell();
  if (changed && !Dying() && RowColChange) RowColChange();
  return true;
}

// Moves the selection's end and leaves the current cell as the anchor, so SelChange is raised but
// not the cell events.
bool FlexGrid::setRowSel(int r) {
  if (!ValidRow(r)) return false;
  bool changed = r != rowSel_;
  rowSel_ = r;
  ApplySelection();
  if (changed && !Dying() && SelChange) SelChange();
  return true;
}

bool FlexGrid::setColSel(int c) {
  if (!ValidCol(c)) return false;
  bool changed = c != colSel_;
  colSel_ = c;
  ApplySelection();
  if (changed && !Dying() && SelChange) SelChange();
  return true;
}

// Pushes the stored position and selection to the view. syncing_ keeps FromView from reading back
// the half-made state while the selection is cleared and rebuilt.
void FlexGrid::ApplySelection() {
  if (syncing_) return;
  syncing_ = true;
  QItemSelectionModel* sm = view_->selectionModel();
  int hr = HeadRows(), hc = HeadCols();
  int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
  int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  // The row and column modes widen what is shown; col_, colSel_, row_ and rowSel_ keep their own
  // values.
  if (selectionMode_ == flexSelectionByRow) c1 = fixedCols_, c2 = cols_ - 1;
  if (selectionMode_ == flexSelectionByColumn) r1 = fixedRows_, r2 = Rows() - 1;
  // Fixed cells are never highlighted, so the rectangle starts at the first free row and column.
  r1 = std::max(r1, fixedRows_);
  c1 = std::max(c1, fixedCols_);
  // Invalid when the current cell lies in a head row or column, as the view coordinate is then
  // negative; the view is given no current cell in that case.
  QModelIndex cur = model_->index(row_ - hr, col_ - hc);
  // Setting the current cell from code does not scroll (TopRow and LeftCol stay).
  int top = view_->verticalScrollBar()->value(), left = view_->horizontalScrollBar()->value();
  sm->clearSelection();
  // NoUpdate moves the current cell without touching the selection, which is set separately below.
  if (cur.isValid()) sm->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
  // The ranges are empty when the selection lies wholly in fixed cells, for example r1 = 1 and r2
  // = 0.
  if (r1 <= r2 && c1 <= c2 && highLight_ != 0) {
    QItemSelection s(model_->index(r1 - hr, c1 - hc), model_->index(r2 - hr, c2 - hc));
    sm->select(s, QItemSelectionModel::Select);
  }
  view_->verticalScrollBar()->setValue(top);
  view_->horizontalScrollBar()->setValue(left);
  syncing_ = false;
}

// Takes over a selection made by the user and raises the events for it. Changes from code arrive
// with syncing_ set and are ignored.
void FlexGrid::FromView() {
  if (syncing_ || Dying()) return;
  QItemSelectionModel* sm = view_->selectionModel();
  QModelIndex cur = sm->currentIndex();
  if (!cur.isValid()) return;
  int r = cur.row() + HeadRows(), c = cur.column() + HeadCols();
  // With nothing selected, the selection's end falls on the current cell.
  int rs = r, cs = c;
  QItemSelection sel = sm->selection();
  if (!sel.isEmpty()) {
    // Example with one head row: the user drags from grid row 5 up to row 2, so the range's top is
    // 2 and differs from the current row 5, and rowSel becomes 2. Dragging down from 2 to 5 makes
    // the top equal to the current row, so the bottom, 5, is taken.
    const QItemSelectionRange& range = sel.first();
    // The far corner from the current cell is the selection's end.
    rs = (range.top() + HeadRows() == r ? range.bottom() : range.top()) + HeadRows();
    cs = (range.left() + HeadCols() == c ? range.right() : range.left()) + HeadCols();
    // In row mode the range spans the columns, which says nothing about a column chosen by the
    // user.
    if (selectionMode_ == flexSelectionByRow) cs = c;
  }
  bool rowColChanged = r != row_ || c != col_;
  bool selChanged = rowColChanged || rs != rowSel_ || cs != colSel_;
  // The old position is still stored at this point, as in setRow.
  if (rowColChanged && LeaveCell) LeaveCell();
  row_ = r, col_ = c, rowSel_ = rs, colSel_ = cs;
  if (selectionMode_ == flexSelectionByRow && rowColChanged) {
    // A click selects the whole row.
    ApplySelection();
  }
  if (rowColChanged && EnterCell) EnterCell();
  if (rowColChanged && RowColChange) RowColChange();
  if (selChanged && SelChange) SelChange();
}

int FlexGrid::TopRow() const {
  // A scroll value of 4 with one head row means that grid row 5 is at the top.
  return view_->verticalScrollBar()->value() + HeadRows();
}

bool FlexGrid::setTopRow(int r) {
  if (!ValidRow(r) || r < fixedRows_) return false;
  syncing_ = true;
  // The scroll bar limits the value to its range, so near the end of the grid TopRow may
  // afterwards be less than r even though true is returned.
  view_->verticalScrollBar()->setValue(r - HeadRows());
  syncing_ = false;
  return true;
}

int FlexGrid::LeftCol() const { return view_->horizontalScrollBar()->value() + HeadCols(); }

bool FlexGrid::setLeftCol(int c) {
  if (!ValidCol(c) || c < fixedCols_) return false;
  syncing_ = true;
  view_->horizontalScrollBar()->setValue(c - HeadCols());
  syncing_ = false;
  return true;
}

// A row counts as visible when it fits whole in the viewport; one cut off at either edge does not.
// Head rows don't scroll, so they are answered without measuring.
bool FlexGrid::RowIsVisible(int r) const {
  if (!ValidRow(r)) return false;
  if (r < HeadRows()) return fixedRows_ > 0;
  int vr = r - HeadRows();
  if (view_->isRowHidden(vr)) return false;
  int y = view_->rowViewportPosition(vr);
  int h = view_->rowHeight(vr);
  return y >= 0 && y + h <= view_->viewport()->height();
}

bool FlexGrid::ColIsVisible(int c) const {
  if (!ValidCol(c)) return false;
  if (c < HeadCols()) return fixedCols_ > 0;
  int vc = c - HeadCols();
  if (view_->isColumnHidden(vc)) return false;
  int x = view_->columnViewportPosition(vc);
  return x >= 0 && x + view_->columnWidth(vc) <= view_->viewport()->width();
}

// Returns the effective width: 960 where -1 is stored, and -1 itself for an invalid column.
long FlexGrid::ColWidth(int c) const {
  if (!ValidCol(c)) return -1;
  return colWidth_[c] < 0 ? kDefaultColWidth : colWidth_[c];
}

bool FlexGrid::setColWidth(int c, long tw) {
  // Column -1 stands for all columns.
  if (c == -1) {
    for (int k = 0; k < cols_; ++k) colWidth_[k] = tw;
    ApplySizes();
    return true;
  }
  if (!ValidCol(c) || tw < -1) return false;
  colWidth_[c] = tw;
  if (c < HeadCols()) {
    // A column in the head is drawn by the vertical header, so its width becomes the header's
    // width.
    view_->verticalHeader()->setFixedWidth(TwipsToPixelsX(ColWidth(0)));
  } else {
    // Width 0 hides the column; -1 shows it again at the default width.
    view_->setColumnHidden(c - HeadCols(), tw == 0);
    if (ColWidth(c) > 0) view_->horizontalHeader()->resizeSection(c - HeadCols(), TwipsToPixelsX(ColWidth(c)));
  }
  return true;
}

long FlexGrid::RowHeight(int r) const {
  if (!ValidRow(r)) return -1;
  return rowHeight_[r] < 0 ? kDefaultRowHeight : rowHeight_[r];
}

bool FlexGrid::setRowHeight(int r, long tw) {
  if (r == -1) {
    for (auto& h : rowHeight_) h = tw;
    ApplySizes();
    return true;
  }
  if (!ValidRow(r) || tw < -1) return false;
  rowHeight_[r] = tw;
  long h = RowHeight(r);
  if (r < HeadRows()) {
    // The head row is hidden through the header as a whole, as it has no body section of its own.
    view_->horizontalHeader()->setVisible(h > 0);
    if (h > 0) view_->horizontalHeader()->setFixedHeight(TwipsToPixelsY(h));
  } else {
    view_->setRowHidden(r - HeadRows(), h == 0);
    if (h > 0) view_->verticalHeader()->resizeSection(r - HeadRows(), TwipsToPixelsY(h));
  }
  return true;
}

// Reapplies the stored widths and heights to the view after a reset or a bulk change. Sizes of 0
// become hidden sections, and the head row and column size the headers themselves.
void FlexGrid::ApplySizes() {
  int hr = HeadRows(), hc = HeadCols();
  QHeaderView* h = view_->horizontalHeader();
  QHeaderView* v = view_->verticalHeader();
  for (int c = hc; c < cols_; ++c) {
    long w = ColWidth(c);
    view_->setColumnHidden(c - hc, w == 0);
    if (w > 0) h->resizeSection(c - hc, TwipsToPixelsX(w));
  }
  if (hc) v->setFixedWidth(TwipsToPixelsX(ColWidth(0)));
  for (int r = hr; r < Rows(); ++r) {
    long ht = rowHeight_[r];
    if (ht < 0) {
      // Rows of default height are left at the header's default size; they just need showing again
      // if a height of 0 had hidden them.
      if (view_->isRowHidden(r - hr)) view_->setRowHidden(r - hr, false);
      continue;  // the default section size
    }
    view_->setRowHidden(r - hr, ht == 0);
    if (ht > 0) v->resizeSection(r - hr, TwipsToPixelsY(ht));
  }
  if (hr) {
    long ht = RowHeight(0);
    h->setVisible(ht > 0);
    if (ht > 0) h->setFixedHeight(TwipsToPixelsY(ht));
  }
}

int FlexGrid::ColAlignment(int c) const { return ValidCol(c) ? colAlign_[c] : -1; }

bool FlexGrid::setColAlignment(int c, int a) {
  if (a < 0 || a > 9) return false;
  if (c == -1) std::fill(colAlign_.begin(), colAlign_.end(), a);
  else if (!ValidCol(c)) return false;
  else colAlign_[c] = a;
  // The model works out alignment when asked, so the view has to be told to ask again.
  model_->allChanged();
  return true;
}

void FlexGrid::setSelectionMode(int m) {
  selectionMode_ = m;
  // The behaviour governs later mouse selections, while ApplySelection redraws the present one in
  // the new mode.
  view_->setSelectionBehavior(m == flexSelectionByRow ? QAbstractItemView::SelectRows
                              : m == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                           : QAbstractItemView::SelectItems);
  ApplySelection();
}

void FlexGrid::setHighLight(int on) {
  highLight_ = on;
  ApplySelection();
}

void FlexGrid::setScrollBars(int b) {
  scrollBars_ = b;
  // 1 allows the horizontal bar, 2 the vertical, 3 both, and other values neither. An allowed bar
  // appears when the content needs it.
  view_->setHorizontalScrollBarPolicy(b == 1 || b == 3 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(b == 2 || b == 3 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setWordWrap(bool on) {
  wordWrap_ = on;
  view_->setWordWrap(on);
}

void FlexGrid::setRedraw(bool on) {
  redraw_ = on;
  // While off, the view does not repaint, but cell changes are still stored, so many can be made
  // before one repaint.
  view_->setUpdatesEnabled(on);
}

// Selection colours go through the palette and the line colour through the style sheet. Fixed
// cells get theirs from data(), so the model must announce a change for them to be repainted.
void FlexGrid::ApplyColours() {
  QPalette p = view_->palette();
  p.setColor(QPalette::Highlight, ToQColor(backSel_));
  p.setColor(QPalette::HighlightedText, ToQColor(foreSel_));
  view_->setPalette(p);
  view_->setStyleSheet(QString("QTableView { gridline-color: %1; }").arg(ToQColor(gridColor_).name()));
  model_->allChanged();
}
void FlexGrid::setBackColorFixed(long c) { backFixed_ = c; ApplyColours(); }
void FlexGrid::setForeColorFixed(long c) { foreFixed_ = c; ApplyColours(); }
void FlexGrid::setBackColorSel(long c) { backSel_ = c; ApplyColours(); }
void FlexGrid::setForeColorSel(long c) { foreSel_ = c; ApplyColours(); }
void FlexGrid::setBackColorBkg(long c) { backBkg_ = c; ApplyColours(); }
void FlexGrid::setGridColor(long c) { gridColor_ = c; ApplyColours(); }

namespace {
// The cells of a TAB-separated line; cells past the grid's columns are dropped.
std::vector<std::string> SplitLine(const std::string& line, int cols) {
  // The result has exactly cols cells, as cells_ requires: with 3 columns "a", TAB, "b" gives "a",
  // "b" and an empty cell.
  std::vector<std::string> cells(cols);
  std::size_t start = 0;
  for (int c = 0; c < cols; ++c) {
    std::size_t tab = line.find('\t', start);
    cells[c] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cells;
}
}  // namespace

// Inserts many lines with a single Reset, where repeated AddItem calls would notify the view for
// each. Row -1 appends. row_ and rowSel_ keep their numbers, so they may refer to other text
// afterwards.
bool FlexGrid::AddItems(const std::vector<std::string>& lines, int row) {
  if (row == -1) row = Rows();
  if (row < 0 || row > Rows()) return false;
  if (lines.empty()) return true;
  std::vector<std::vector<std::string>> rows;
  rows.reserve(lines.size());
  for (const std::string& line : lines) rows.push_back(SplitLine(line, cols_));
  cells_.insert(cells_.begin() + row, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  // rowHeight_ must gain the same rows at the same place, or later rows would take on each other's
  // heights.
  rowHeight_.insert(rowHeight_.begin() + row, lines.size(), -1);
  Reset();
  return true;
}

// Drops everything from row on and puts the given lines there. Row may equal Rows(), which just
// appends; fixed rows cannot be replaced.
bool FlexGrid::ReplaceItems(int row, const std::vector<std::string>& lines) {
  if (row < fixedRows_ || row > Rows()) return false;
  cells_.resize(row);
  rowHeight_.resize(row);
  for (const std::string& line : lines) cells_.push_back(SplitLine(line, cols_));
  // With no lines one blank row is still added, so the grid does not end at the fixed rows alone.
  if (lines.empty()) cells_.emplace_back(cols_);
  rowHeight_.resize(cells_.size(), -1);
  row_ = std::min(row_, Rows() - 1);
  rowSel_ = std::min(rowSel_, Rows() - 1);
  Reset();
  return true;
}

// Below the head, one inserted row is announced on its own, which spares the full Reset.
bool FlexGrid::AddItem(const std::string& line, int row) {
  if (row == -1) row = Rows();
  if (row < 0 || row > Rows()) return false;
  std::vector<std::string> cells = SplitLine(line, cols_);
  bool head = row < HeadRows();
  cells_.insert(cells_.begin() + row, std::move(cells));
  rowHeight_.insert(rowHeight_.begin() + row, -1);
  if (head) {
    // A new row in the head shifts what the header shows and moves the old head row into the body,
    // which a single body insertion cannot express.
    Reset();
  } else {
    model_->rowInserted(row - HeadRows());
  }
  return true;
}

bool FlexGrid::RemoveItem(int row) {
  // Fixed rows cannot be removed, nor the last free one: with 2 rows of which 1 is fixed, 2 - 1 =
  // 1 and the call fails.
  if (!ValidRow(row) || row < fixedRows_ || Rows() - fixedRows_ <= 1) return false;
  cells_.erase(cells_.begin() + row);
  rowHeight_.erase(rowHeight_.begin() + row);
  model_->rowRemoved(row - HeadRows());
  if (row_ >= Rows()) row_ = Rows() - 1;
  if (rowSel_ >= Rows()) rowSel_ = Rows() - 1;
  // The removal may have shifted the view's current cell and selection, so the stored ones are set
  // again.
  ApplySelection();
  return true;
}

// Empties the texts, fixed cells included; the grid keeps its shape, sizes and selection.
void FlexGrid::Clear() {
  for (auto& r : cells_)
    for (auto& c : r) c.clear();
  model_->allChanged();
}

// Sorts the rows between row_ and rowSel_, leaving fixed rows out, by the columns from col_ to
// colSel_, the leftmost deciding first. Odd values sort ascending and even ones descending. 0
// succeeds without sorting; other values outside 1 to 8 fail.
bool FlexGrid::Sort(int how) {
  if (how < 1 || how > 8) return how == 0;
  int r1 = std::max(std::min(row_, rowSel_), fixedRows_), r2 = std::max(row_, rowSel_);
  int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
  // A selection of one row is left as it is, so the caller must select the rows to be sorted
  // first.
  if (r1 >= r2 || !ValidRow(r2)) return true;
  bool desc = how % 2 == 0;
  auto cmpCell = [how](const std::string& a, const std::string& b) -> int {
    double x, y;
    bool nx = Number(a, x), ny = Number(b, y);
    // 1 and 2 compare by value when both cells are numbers, so "9" comes before "10"; otherwise
    // they compare as text.
    if (how <= 2 && nx && ny) return x < y ? -1 : x > y ? 1 : 0;
    if (how == 3 || how == 4) {
      // 3 and 4 count any text that is no number as 0; Number leaves x unset in that case.
      if (!nx) x = 0;
      if (!ny) y = 0;
      return x < y ? -1 : x > y ? 1 : 0;
    }
    // Texts in the Spanish order the databases use (accented letters beside their base letter,
    // Ñ after N); the case-sensitive sorts let case decide only between texts equal otherwise.
    int d = sys::CompareSpanish(a, b);
    if (d == 0 && how >= 7) d = a.compare(b);
    return d;
  };
  // Row numbers are sorted first and the rows moved afterwards, so that texts and heights follow
  // the same order.
  std::vector<std::size_t> idx(r2 - r1 + 1);
  for (std::size_t k = 0; k < idx.size(); ++k) idx[k] = r1 + k;
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    for (int c = c1; c <= c2; ++c) {
      int d = cmpCell(cells_[a][c], cells_[b][c]);
      // Descending order turns the comparison round and not the finished list, so rows with equal
      // keys keep their relative order in both directions.
      if (d != 0) return desc ? d > 0 : d < 0;
    }
    return false;
  });
  std::vector<std::vector<std::string>> rows;
  std::vector<long> heights;
  // All rows are moved out before any is written back; writing directly would overwrite rows still
  // waiting to be moved.
  for (std::size_t k : idx) rows.push_back(std::move(cells_[k])), heights.push_back(rowHeight_[k]);
  for (std::size_t k = 0; k < idx.size(); ++k) cells_[r1 + k] = std::move(rows[k]), rowHeight_[r1 + k] = heights[k];
  model_->allChanged();
  // Heights travelled with their rows, so the view's sections must be sized again.
  ApplySizes();
  return true;
}

// Names the properties handled by GetOwn and SetOwn, so a new property must be added here as well.
// Some work one way: Sort can just be set, while MouseRow, MouseCol and the visibility tests can
// just be read.
bool FlexGrid::HasOwn(std::string_view n) const {
  for (const char* p : {"Rows", "Cols", "FixedRows", "FixedCols", "TextMatrix", "Text", "Row", "Col", "RowSel",
                        "ColSel", "TopRow", "LeftCol", "RowIsVisible", "ColIsVisible", "ColWidth", "RowHeight",
                        "ColAlignment", "SelectionMode", "HighLight", "FocusRect", "ScrollBars", "WordWrap", "Redraw",
                        "BackColorFixed", "ForeColorFixed", "BackColorSel", "ForeColorSel", "BackColorBkg",
                        "GridColor", "MouseRow", "MouseCol", "Sort"})
    if (SameName(n, p)) return true;
  return false;
}

bool FlexGrid::GetOwn(std::string_view n, Value& out, const std::vector<Value>& a) const {
  // Reads index argument k as an integer and fails when it is missing or does not convert.
  auto arg = [&](std::size_t k, int& v) {
    long long x;
    if (a.size() <= k || !a[k].ToInt(x)) return false;
    v = static_cast<int>(x);
    return true;
  };
  int i = 0, j = 0;
  if (SameName(n, "Rows")) out = Rows();
  else if (SameName(n, "Cols")) out = cols_;
  else if (SameName(n, "FixedRows")) out = fixedRows_;
  else if (SameName(n, "FixedCols")) out = fixedCols_;
  else if (SameName(n, "Text")) out = Text();
  else if (SameName(n, "Row")) out = row_;
  else if (SameName(n, "Col")) out = col_;
  else if (SameName(n, "RowSel")) out = rowSel_;
  else if (SameName(n, "ColSel")) out = colSel_;
  else if (SameName(n, "TopRow")) out = TopRow();
  else if (SameName(n, "LeftCol")) out = LeftCol();
  else if (SameName(n, "SelectionMode")) out = selectionMode_;
  else if (SameName(n, "HighLight")) out = highLight_;
  else if (SameName(n, "FocusRect")) out = focusRect_;
  else if (SameName(n, "ScrollBars")) out = scrollBars_;
  else if (SameName(n, "WordWrap")) out = wordWrap_;
  else if (SameName(n, "Redraw")) out = redraw_;
  else if (SameName(n, "BackColorFixed")) out = backFixed_;
  else if (SameName(n, "ForeColorFixed")) out = foreFixed_;
  else if (SameName(n, "BackColorSel")) out = backSel_;
  else if (SameName(n, "ForeColorSel")) out = foreSel_;
  else if (SameName(n, "BackColorBkg")) out = backBkg_;
  else if (SameName(n, "GridColor")) out = gridColor_;
  else if (SameName(n, "MouseRow")) out = mouseRow_;
  else if (SameName(n, "MouseCol")) out = mouseCol_;
  else if (SameName(n, "TextMatrix")) {
    // Invalid indexes make the read fail here, where TextMatrix() would return an empty string.
    if (!arg(0, i) || !arg(1, j) || !ValidRow(i) || !ValidCol(j)) return false;
    out = cells_[i][j];
  } else if (SameName(n, "RowIsVisible")) {
    if (!arg(0, i) || !ValidRow(i)) return false;
    out = RowIsVisible(i);
  } else if (SameName(n, "ColIsVisible")) {
    if (!arg(0, i) || !ValidCol(i)) return false;
    out = ColIsVisible(i);
  } else if (SameName(n, "ColWidth")) {
    if (!arg(0, i) || !ValidCol(i)) return false;
    out = ColWidth(i);
  } else if (SameName(n, "RowHeight")) {
    if (!arg(0, i) || !ValidRow(i)) return false;
    out = RowHeight(i);
  } else if (SameName(n, "ColAlignment")) {
    if (!arg(0, i) || !ValidCol(i)) return false;
    out = colAlign_[i];
  } else {
    return false;
  }
  return true;
}

bool FlexGrid::SetOwn(std::string_view n, const Value& v, const std::vector<Value>& a) {
  auto arg = [&](std::size_t k, int& x) {
    long long y;
    if (a.size() <= k || !a[k].ToInt(y)) return false;
    x = static_cast<int>(y);
    return true;
  };
  long long x = 0;
  bool b;
  int i = 0, j = 0;
  // Text and true/false properties are handled before the integer conversion below, which would
  // refuse a value such as "abc".
  if (SameName(n, "Text")) return setText(v.ToText());
  if (SameName(n, "TextMatrix")) return arg(0, i) && arg(1, j) && setTextMatrix(i, j, v.ToText());
  if (SameName(n, "WordWrap")) return v.ToBool(b) && (setWordWrap(b), true);
  if (SameName(n, "Redraw")) return v.ToBool(b) && (setRedraw(b), true);
  if (!v.ToInt(x)) return false;
  int k = static_cast<int>(x);
  if (SameName(n, "Rows")) return setRows(k);
  if (SameName(n, "Cols")) return setCols(k);
  if (SameName(n, "FixedRows")) return setFixedRows(k);
  if (SameName(n, "FixedCols")) return setFixedCols(k);
  if (SameName(n, "Row")) return setRow(k);
  if (SameName(n, "Col")) return setCol(k);
  if (SameName(n, "RowSel")) return setRowSel(k);
  if (SameName(n, "ColSel")) return setColSel(k);
  if (SameName(n, "TopRow")) return setTopRow(k);
  if (SameName(n, "LeftCol")) return setLeftCol(k);
  // The index comes from the arguments and the new size from the value. Index -1 passes through
  // and sets all columns.
  if (SameName(n, "ColWidth")) return arg(0, i) && setColWidth(i, static_cast<long>(x));
  if (SameName(n, "RowHeight")) return arg(0, i) && setRowHeight(i, static_cast<long>(x));
  if (SameName(n, "ColAlignment")) return arg(0, i) && setColAlignment(i, k);
  // The setter accepts any number, so the range is checked here; the comma expression turns its
  // void result into true.
  if (SameName(n, "SelectionMode")) return k >= 0 && k <= 2 && (setSelectionMode(k), true);
  if (SameName(n, "HighLight")) return k >= 0 && k <= 2 && (setHighLight(k), true);
  if (SameName(n, "FocusRect")) return (setFocusRect(k), true);
  if (SameName(n, "ScrollBars")) return k >= 0 && k <= 3 && (setScrollBars(k), true);
  if (SameName(n, "BackColorFixed")) return (setBackColorFixed(static_cast<long>(x)), true);
  if (SameName(n, "ForeColorFixed")) return (setForeColorFixed(static_cast<long>(x)), true);
  if (SameName(n, "BackColorSel")) return (setBackColorSel(static_cast<long>(x)), true);
  if (SameName(n, "ForeColorSel")) return (setForeColorSel(static_cast<long>(x)), true);
  if (SameName(n, "BackColorBkg")) return (setBackColorBkg(static_cast<long>(x)), true);
  if (SameName(n, "GridColor")) return (setGridColor(static_cast<long>(x)), true);
  if (SameName(n, "Sort")) return Sort(k);
  return false;
}

// Runs the grid's methods by name. An unknown name, a missing argument or a failed conversion
// gives false.
bool FlexGrid::InvokeOwn(std::string_view m, const std::vector<Value>& a, Value*) {
  if (SameName(m, "AddItem")) {
    if (a.empty()) return false;
    // The row is optional, and -1 makes AddItem append.
    long long r = -1;
    if (a.size() > 1 && !a[1].ToInt(r)) return false;
    return AddItem(a[0].ToText(), static_cast<int>(r));
  }
  if (SameName(m, "RemoveItem")) {
    long long r;
    return !a.empty() && a[0].ToInt(r) && RemoveItem(static_cast<int>(r));
  }
  if (SameName(m, "Clear")) {
    Clear();
    return true;
  }
  return false;
}

Control* FlexGrid::CreateSibling(Form& f, const std::string& n, int i, Control* c) const {
  return f.Add<FlexGrid>(n, i, c);
}

// The other control must be a FlexGrid, as the cast is not checked. Shape, column widths,
// alignments and selection mode are taken over here; cell texts and row heights are not.
void FlexGrid::CopyFrom(const Control& o) {
  Control::CopyFrom(o);
  auto& g = static_cast<const FlexGrid&>(o);
  setRows(g.Rows());
  setCols(g.cols_);
  // The fixed counts follow the row and column counts because setFixedRows and setFixedCols refuse
  // more than the grid has.
  setFixedRows(g.fixedRows_);
  setFixedCols(g.fixedCols_);
  colWidth_ = g.colWidth_;
  colAlign_ = g.colAlign_;
  setSelectionMode(g.selectionMode_);
  // The widths were assigned straight to the array, past setColWidth, so the view has to be
  // brought up to date.
  ApplySizes();
}

}  // namespace relva::forms
