#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "relva/forms/control.h"
#include "relva_export.h"

class QTreeWidget;
class QTreeWidgetItem;
class QIcon;

namespace relva::forms {

// Pictures for tree and list views, 1-based, optionally keyed (keys compared without case).
class RELVA_EXPORT ImageList : public Control {
 public:
  ImageList(Form& form, const std::string& name, int index, Control* container);
  std::string TypeName() const override { return "ImageList"; }
  bool Visible() const override { return false; }
  void setVisible(bool) override {}
  // index 0: at the end. False when the file cannot be read or the key is taken.
  bool Add(int index, const std::string& key, const std::string& picturePath);
  int Count() const { return static_cast<int>(images_.size()); }
  void Clear() {
    images_.clear();
    Forget();
  }
  // By 1-based index (a number) or by key (a text); an empty icon when there is none.
  QIcon Icon(const Value& which) const;
  int Find(const Value& which) const;  // 0 when there is none
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 private:
  struct Entry;
  void Forget() {
    asked_ = Value();
    found_ = 0;
  }
  std::vector<std::shared_ptr<Entry>> images_;
  // The last picture asked for and where it was (0: none), until the list changes: a tree's
  // nodes ask for the same picture one after another.
  mutable Value asked_;
  mutable int found_ = 0;
};

constexpr int tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4;

class TreeView;
class NodeItem;

class RELVA_EXPORT Node {
 public:
  const std::string& Key() const { return key_; }
  std::string Text() const;
  void setText(const std::string& text);
  const Value& Image() const { return image_; }
  void setImage(const Value& image);
  bool Expanded() const;
  void setExpanded(bool on);
  bool Selected() const;
  void setSelected(bool on);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  Node* Parent() const;
  Node* Child() const;  // the first child
  Node* Next() const;
  Node* Previous() const;
  int Children() const;
  int Index() const;  // 1-based position in the tree's Nodes, in insertion order
  int Level() const;  // 0 for a root node
  std::string FullPath() const;  // texts from the root, joined by "\"

 private:
  friend class TreeView;
  friend class TreeNodes;
  friend class NodeItem;  // which holds the node
  Node(TreeView& t) : tree_(t) {}
  // The view shows the expanded state only on a node with children that is in it: the state is
  // kept here, and given to the view when the node gets its first child or joins the view.
  void ShowExpanded();
  void Expanding(bool on);  // the Expand or Collapse event
  TreeView& tree_;
  QTreeWidgetItem* item_ = nullptr;
  std::string key_, tag_;
  Value image_;
  bool expanded_ = false;
  // The key upper-cased, and its hash: what the Nodes' key table holds.
  std::string ukey_;
  std::size_t hash_ = 0;
};

// The tree's Nodes collection: in insertion order, 1-based, keys unique without regard to case.
class RELVA_EXPORT TreeNodes {
 public:
  // relative: a node's key (or empty for none); relationship tvwFirst..tvwChild.
  // nullptr when the key is taken or the relative is not there.
  Node* Add(const std::string& relative = {}, int relationship = tvwLast, const std::string& key = {},
            const std::string& text = {}, const Value& image = {});
  Node* Add(Node* relative, int relationship, const std::string& key, const std::string& text, const Value& image = {});
  int Count() const { return static_cast<int>(nodes_.size()); }
  Node* Item(int index) const;  // 1-based
  Node* Item(const std::string& key) const;
  bool Remove(const std::string& key);  // with its children
  void Clear();
  // A load of many nodes: from BeginLoad to EndLoad the nodes added at the end of the top level
  // wait outside the view with all that is added under them, and join it at once at EndLoad, as
  // a view told of each node on its own spends more on that than on the node. The nodes are the
  // tree's meanwhile: whatever asks the view about one of them (its place among the top nodes,
  // selected) has the waiting nodes joined first; a node's expanded state is its own, and the
  // view is given it when the node joins.
  void BeginLoad() { loading_ = true; }
  void EndLoad();

 private:
  friend class TreeView;
  friend class Node;
  explicit TreeNodes(TreeView& t) : tree_(t) {}
  void RemoveNode(Node* n);
  // The waiting top nodes joined to the view.
  void Join() const;
  TreeView& tree_;
  std::vector<Node*> nodes_;  // each held by its item
  bool loading_ = false;
  mutable std::vector<QTreeWidgetItem*> waiting_;
  // Waiting nodes expanded with children: the view is told of them when they join.
  mutable std::vector<Node*> toShow_;
  // The keyed nodes by their upper-cased key: an open-addressed table (linear probing, at most
  // half full) that holds the nodes themselves, so that a key costs no allocation of its own and
  // a lookup mostly one probe, as a node-based map's per-key nodes and string comparisons do not.
  Node* FindKey(const std::string& ukey, std::size_t hash, std::size_t& slot) const;
  // slot: where FindKey found the key missing, unless the table has to grow first.
  void IndexKey(Node* n, std::size_t slot);
  void UnindexKey(Node* n);
  struct Slot {
    std::size_t hash = 0;
    Node* node = nullptr;  // null: free
  };
  std::vector<Slot> slots_;
  std::size_t keyed_ = 0;
};

class RELVA_EXPORT TreeView : public Control {
 public:
  TreeView(Form& form, const std::string& name, int index, Control* container);
  ~TreeView() override;
  std::string TypeName() const override { return "TreeView"; }
  TreeNodes Nodes;
  ImageList* GetImageList() const { return images_; }
  void setImageList(ImageList* list);
  Node* SelectedItem() const;
  void setSelectedItem(Node* node);
  void setIndentation(long twips);
  std::function<void(Node&)> NodeClick, Expand, Collapse;
  QTreeWidget* Tree() const { return tree_; }
  Node* NodeOf(QTreeWidgetItem* item) const;
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool HasOwn(std::string_view) const override;

 private:
  friend class Node;
  friend class TreeNodes;
  QTreeWidget* tree_;
  ImageList* images_ = nullptr;
};

// ---------------------------------------------------------------- list view

constexpr int lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3;
constexpr int lvwAscending = 0, lvwDescending = 1;
constexpr int lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2;
constexpr int lvwAutomatic = 0, lvwManual = 1;
constexpr int ccNone = 0, ccFixedSingle = 1;

class ListView;
class ListItem;

// One sub-item of a row (ListSubItems(i), 1-based: column i + 1): its text and how it is shown.
// A handle for an index the row cannot have (0, or past the last column) is not valid, and then
// reads give nothing and writes fail.
class RELVA_EXPORT ListSubItem {
 public:
  bool Valid() const;
  int Index() const { return index_; }
  std::string Text() const;
  bool setText(const std::string& text);
  bool Bold() const;
  bool setBold(bool on);
  long ForeColor() const;  // a VB colour
  bool setForeColor(long vbColor);

 private:
  friend class ListItem;
  ListSubItem(const ListItem* item, int index) : item_(item), index_(index) {}
  const ListItem* item_;
  int index_;
};

class RELVA_EXPORT ListItem {
 public:
  const std::string& Key() const { return key_; }
  std::string Text() const;
  void setText(const std::string& text);
  std::string SubItems(int index) const;  // 1-based: the columns after the first
  void setSubItems(int index, const std::string& text);
  bool Selected() const;
  void setSelected(bool on);
  const Value& SmallIcon() const { return smallIcon_; }
  void setSmallIcon(const Value& icon);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int Index() const;  // 1-based position as shown
  // The item's own text shown bold, and in a colour (VB colour; the list's text colour until set).
  bool Bold() const;
  void setBold(bool on);
  long ForeColor() const;
  void setForeColor(long vbColor);
  ListSubItem ListSubItems(int index) const;
  // Scrolls the list so that the item is in sight.
  void EnsureVisible();

 private:
  friend class ListView;
  friend class ListItems;
  friend class ListSubItem;
  explicit ListItem(ListView& v) : view_(v) {}
  ListView& view_;
  QTreeWidgetItem* item_ = nullptr;
  std::string key_, tag_;
  Value smallIcon_;
};

class RELVA_EXPORT ListItems {
 public:
  // index 0: at the end (or in sorted place when the view is Sorted). nullptr when the key is taken.
  ListItem* Add(int index = 0, const std::string& key = {}, const std::string& text = {}, const Value& icon = {},
                const Value& smallIcon = {});
  // The same with the texts of the columns after the first (SubItems 1, 2, ...), set before the
  // item joins the list, so that the list hears of the whole row once.
  ListItem* Add(int index, const std::string& key, const std::string& text,
                const std::vector<std::string_view>& subItems, const Value& smallIcon = {});
  int Count() const { return static_cast<int>(items_.size()); }
  ListItem* Item(int index) const;  // 1-based, as shown
  ListItem* Item(const std::string& key) const;
  bool Remove(int index);
  void Clear();

 private:
  friend class ListView;
  explicit ListItems(ListView& v) : view_(v) {}
  ListView& view_;
  std::vector<std::unique_ptr<ListItem>> items_;
  std::map<std::string, ListItem*> byKey_;  // upper-cased keys
};

struct ColumnHeader {
  std::string key, text;
  long width = 1440;
  int alignment = lvwColumnLeft;
  Value icon;
};

class RELVA_EXPORT ColumnHeaders {
 public:
  bool Add(int index = 0, const std::string& key = {}, const std::string& text = {}, long width = 1440,
           int alignment = lvwColumnLeft, const Value& icon = {});
  int Count() const { return static_cast<int>(cols_.size()); }
  const ColumnHeader* Item(int index) const;  // 1-based
  bool setText(int index, const std::string& text);
  bool setWidth(int index, long twips);
  bool setIcon(int index, const Value& icon);
  // The list keeps its first column left-aligned: another alignment for it is refused (false),
  // and Add makes it left.
  bool setAlignment(int index, int alignment);
  // Where the header stands as shown, 1-based (headers are not moved by the user, so its Index);
  // 0 for an index that is not there.
  int Position(int index) const;
  void Clear();

 private:
  friend class ListView;
  explicit ColumnHeaders(ListView& v) : view_(v) {}
  void Apply();
  ListView& view_;
  std::vector<ColumnHeader> cols_;
};

// Report view with column headings, sorting by a column, multi-selection, small icons and
// dragging and dropping plain text. Sorting compares the texts of the sort column as the
// databases do (relva/system/collate.h: case ignored, Spanish order), numbers and dates as text.
class RELVA_EXPORT ListView : public Control {
 public:
  ListView(Form& form, const std::string& name, int index, Control* container);
  ~ListView() override;
  std::string TypeName() const override { return "ListView"; }
  forms::ColumnHeaders ColumnHeaders;
  forms::ListItems ListItems;
  int View() const { return view_; }
  void setView(int v) { view_ = v; }
  bool Sorted() const { return sorted_; }
  void setSorted(bool on);
  int SortKey() const { return sortKey_; }
  void setSortKey(int column);  // 0-based
  int SortOrder() const { return sortOrder_; }
  void setSortOrder(int order);
  bool MultiSelect() const { return multiSelect_; }
  void setMultiSelect(bool on);
  bool FullRowSelect() const { return fullRowSelect_; }
  void setFullRowSelect(bool on);
  // True (as the platform's list starts): the selection is not shown while the list has no focus.
  bool HideSelection() const { return hideSelection_; }
  void setHideSelection(bool on);
  // Lines between the rows and columns.
  bool GridLines() const { return gridLines_; }
  void setGridLines(bool on);
  // lvwAutomatic: the user may edit an item's text (F2, or a click on the selected item);
  // lvwManual (as this layer starts): the texts are not editable.
  int LabelEdit() const { return labelEdit_; }
  void setLabelEdit(int mode);
  int BorderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);  // ccNone, ccFixedSingle
  void setHideColumnHeaders(bool on);
  void setSmallIcons(ImageList* list) { small_ = list; }
  void setColumnHeaderIcons(ImageList* list);
  ImageList* SmallIcons() const { return small_; }
  ListItem* SelectedItem() const;
  void setSelectedItem(ListItem* item);
  // The item under a point of the view, in twips; nullptr when there is none.
  ListItem* HitTest(long x, long y) const;
  // The first item whose text equals (or with partial, begins with) the text, ignoring case.
  ListItem* FindItem(const std::string& text, bool partial = false) const;
  // Drops of plain text (OLEDropMode manual): the handler gets the text and the point in twips.
  void setOLEDropMode(int mode);
  void setOLEDragMode(int mode);  // 1 automatic: dragging selected items gives their texts
  std::function<void(int column)> ColumnClick;  // 1-based, as the header's Index
  std::function<void(ListItem&)> ItemClick;
  std::function<void(const std::string& text, long x, long y)> OLEDragDrop;
  QTreeWidget* Tree() const { return tree_; }
  ListItem* ItemOf(QTreeWidgetItem* item) const;
  void Resort();
  Control* CreateSibling(Form&, const std::string&, int, Control*) const override;

 protected:
  bool GetOwn(std::string_view, Value&, const std::vector<Value>&) const override;
  bool SetOwn(std::string_view, const Value&, const std::vector<Value>&) override;
  bool HasOwn(std::string_view) const override;

 private:
  friend class forms::ListItems;
  friend class forms::ColumnHeaders;
  friend class ListItem;
  QTreeWidget* tree_;
  ImageList* small_ = nullptr;
  ImageList* headerIcons_ = nullptr;
  int view_ = lvwReport, sortKey_ = 0, sortOrder_ = lvwAscending, labelEdit_ = lvwManual,
      borderStyle_ = ccFixedSingle;
  bool sorted_ = false, multiSelect_ = false, fullRowSelect_ = false, hideSelection_ = true, gridLines_ = false;
};

}  // namespace relva::forms
