#pragma once

#include <memory>
#include <string>
#include <vector>

#include "relva/forms/control.h"
#include "relva_export.h"

class QTableView;

namespace relva::forms {

// Sort settings of FlexGrid::Sort.
constexpr int flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2,
              flexSortNumericAscending = 3, flexSortNumericDescending = 4, flexSortStringNoCaseAscending = 5,
              flexSortStringNoCaseDescending = 6, flexSortStringAscending = 7, flexSortStringDescending = 8;
// Column alignments: left, centre, right, each top, centre, bottom; 9 general.
constexpr int flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2, flexAlignCenterTop = 3,
              flexAlignCenterCenter = 4, flexAlignCenterBottom = 5, flexAlignRightTop = 6,
              flexAlignRightCenter = 7, flexAlignRightBottom = 8, flexAlignGeneral = 9;
constexpr int flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2;

class FlexGridModel;

// The MSFlexGrid the windows use: a table of texts whose rows and columns count from 0,
// the fixed rows and columns included. Row 0 (when FixedRows > 0) shows as the column
// headings and column 0 (when FixedCols > 0) as the row headings. A width or height of 0
// hides a column or row. Sizes are in twips.
class RELVA_EXPORT FlexGrid : public Control {
 public:
  FlexGrid(Form& form, const std::string& name, int index, Control* container);
  ~FlexGrid() override;
  std::string TypeName() const override { return "MSFlexGrid"; }
  std::string DefaultProperty() const override { return "Text"; }

  int Rows() const;
  bool setRows(int rows);  // at least FixedRows
  int Cols() const;
  bool setCols(int cols);  // at least FixedCols
  int FixedRows() const { return fixedRows_; }
  bool setFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  bool setFixedCols(int n);

  std::string TextMatrix(int row, int col) const;
  bool setTextMatrix(int row, int col, const std::string& text);
  std::string Text() const { return TextMatrix(row_, col_); }
  bool setText(const std::string& text);  // every cell of the selection, as the grid does

  // The current cell; setting Row or Col also collapses the selection onto it.
  int Row() const { return row_; }
  bool setRow(int row);
  int Col() const { return col_; }
  bool setCol(int col);
  int RowSel() const { return rowSel_; }
  bool setRowSel(int row);
  int ColSel() const { return colSel_; }
  bool setColSel(int col);
  int TopRow() const;
  bool setTopRow(int row);  // scrolls as far as the rows allow
  int LeftCol() const;
  bool setLeftCol(int col);
  bool RowIsVisible(int row) const;
  bool ColIsVisible(int col) const;
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  long ColWidth(int col) const;
  bool setColWidth(int col, long twips);  // col -1: every column
  long RowHeight(int row) const;
  bool setRowHeight(int row, long twips);  // row -1: every row
  int ColAlignment(int col) const;
  bool setColAlignment(int col, int alignment);  // col -1: every column

  int SelectionMode() const { return selectionMode_; }
  void setSelectionMode(int mode);
  int HighLight() const { return highLight_; }
  void setHighLight(int on);  // 0 never, 1 always, 2 with focus
  int FocusRect() const { return focusRect_; }
  void setFocusRect(int v) { focusRect_ = v; }
  int ScrollBars() const { return scrollBars_; }
  void setScrollBars(int bars);  // 0 none, 1 horizontal, 2 vertical, 3 both
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  long BackColorFixed() const { return backFixed_; }
  void setBackColorFixed(long c);
  long ForeColorFixed() const { return foreFixed_; }
  void setForeColorFixed(long c);
  long BackColorSel() const { return backSel_; }
  void setBackColorSel(long c);
  long ForeColorSel() const { return foreSel_; }
  void setForeColorSel(long c);
  long BackColorBkg() const { return backBkg_; }
  void setBackColorBkg(long c);
  long GridColor() const { return gridColor_; }
  void setGridColor(long c);

  // A line of TAB-separated cells inserted before row (row -1: at the end).
  bool AddItem(const std::string& line, int row = -1);
  // The same for many lines, inserted in order before row (row -1: at the end), with one
  // refresh of the view whatever their number.
  bool AddItems(const std::vector<std::string>& lines, int row = -1);
  // Every row from row on (not a fixed one) replaced by the lines, with one refresh: the grid
  // then ends with them, or with one blank row when there are none.
  bool ReplaceItems(int row, const std::vector<std::string>& lines);
  // Refused for a fixed row and for the last row that is not fixed.
  bool RemoveItem(int row);
  void Clear();  // every text, the structure stays
  // Sorts the rows Row..RowSel by the columns Col..ColSel (setting 1-8).
  bool Sort(int setting);

  std::function<void()> RowColChange, SelChange, Scroll, EnterCell, LeaveCell;

  QTableView* View() const { return view_; }
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;
  void CopyFrom(const Control& other) override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;
  bool InvokeOwn(std::string_view, const std::vector<Value>&, Value*) override;

 private:
  friend class FlexGridModel;
  int HeadRows() const { return fixedRows_ > 0 ? 1 : 0; }
  int HeadCols() const { return fixedCols_ > 0 ? 1 : 0; }
  void Reset();  // the view follows a change of structure
  void ApplySizes();
  void ApplySelection();
  void FromView();
  void ApplyColours();
  bool ValidRow(int r) const { return r >= 0 && r < Rows(); }
  bool ValidCol(int c) const { return c >= 0 && c < cols_; }

  QTableView* view_;
  std::unique_ptr<FlexGridModel> model_;
  std::vector<std::vector<std::string>> cells_;
  std::vector<long> rowHeight_;  // -1: default
  std::vector<long> colWidth_;
  std::vector<int> colAlign_;
  int cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int selectionMode_ = flexSelectionFree, highLight_ = 1, focusRect_ = 1, scrollBars_ = 3;
  int mouseRow_ = 0, mouseCol_ = 0;
  bool wordWrap_ = false, redraw_ = true, syncing_ = false;
  long backFixed_, foreFixed_, backSel_, foreSel_, backBkg_, gridColor_;
};

}  // namespace relva::forms
