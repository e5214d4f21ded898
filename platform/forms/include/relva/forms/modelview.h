#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "relva/forms/control.h"
#include "relva/forms/views.h"
#include "relva_export.h"

class QTableView;

namespace relva::forms {

class ModelListModel;

// A report-style list over rows held in memory, for results of many thousands of rows (a query
// of 100,000 recipients). The view asks only for the cells it paints; rows arrive in blocks
// (AppendRows, one insertion each) and are put in a new order in one pass (ApplyOrder), so no
// work is done per row on the screen side. It looks as ListView (views.h) does in report view:
// column headers with their widths (twips) and alignments, the first column always left, each
// cell aligned as its column; grid lines; whole-row selection of one row at a time; texts that
// the user cannot edit. Type name "ListView".
//
// Rows are counted from 1 as shown; a row's cells are its item text (column 1) and sub-items
// (columns 2 ...). A row shorter than the columns shows empty cells.
class RELVA_EXPORT ModelListView : public Control {
 public:
  using Row = std::vector<std::string>;

  ModelListView(Form& form, const std::string& name, int index, Control* container);
  ~ModelListView() override;
  std::string TypeName() const override { return "ListView"; }

  // ---- column headers, 1-based ----
  void ClearColumns();
  // Alignment lvwColumnLeft, lvwColumnRight or lvwColumnCenter; the first column is always left.
  void AddColumn(const std::string& text, long widthTwips, int alignment = lvwColumnLeft);
  int ColumnCount() const;
  std::string ColumnText(int column) const;  // "" outside
  long ColumnWidth(int column) const;        // twips, as set (0 outside)
  int ColumnAlignment(int column) const;
  bool setColumnWidth(int column, long twips);

  // ---- rows ----
  int Count() const;
  void Clear();
  // Clear, handing the rows that were listed to the caller (who may free them when it suits).
  std::vector<Row> TakeRows();
  void AppendRows(std::vector<Row> rows);
  // The cell's text; "" for a row or column that is not there.
  const std::string& Text(int row, int column) const;
  const Row& RowAt(int row) const;  // an empty row outside
  const std::vector<Row>& Rows() const;
  // New order: the row shown at position i (0-based) is the row that stood at order[i]. Refused
  // (false, nothing changes) unless order is a permutation of 0 .. Count() - 1.
  bool ApplyOrder(const std::vector<std::size_t>& order);

  // ---- the list's own sort state (ListView's Sorted, SortKey, SortOrder); the caller sorts ----
  bool Sorted() const { return sorted_; }
  void setSorted(bool on) { sorted_ = on; }
  int SortKey() const { return sortKey_; }  // 0 = the item text, k = sub-item k
  void setSortKey(int key) { sortKey_ = key < 0 ? 0 : key; }
  int SortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order == lvwDescending ? lvwDescending : lvwAscending; }

  // ---- looks and selection ----
  bool GridLines() const { return gridLines_; }
  void setGridLines(bool on);
  bool FullRowSelect() const { return fullRowSelect_; }
  void setFullRowSelect(bool on);
  // True (as the platform's list starts): the selection is not shown while the list has no focus.
  bool HideSelection() const { return hideSelection_; }
  void setHideSelection(bool on);
  int SelectedRow() const;  // 0 when none
  void setSelectedRow(int row);
  // The first row in sight (0 when the list is empty) and how many rows the view has room for.
  int TopRow() const;
  int RowsInSight() const;

  // ---- events ----
  std::function<void(int column)> ColumnClick;  // 1-based
  // After each AppendRows: the first new row and how many came.
  std::function<void(int firstRow, int count)> RowsAppended;

  QTableView* View() const { return view_; }
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  void ApplyColumns();
  QTableView* view_;
  ModelListModel* model_;
  struct Column {
    std::string text;
    long width;
    int alignment;
  };
  std::vector<Column> columns_;
  bool sorted_ = false, gridLines_ = false, fullRowSelect_ = false, hideSelection_ = true;
  int sortKey_ = 0, sortOrder_ = lvwAscending;
};

}  // namespace relva::forms
