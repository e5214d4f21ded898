/*
 * Implements a form's image list, tree and list controls on top of QTreeWidget. In the tree, a
 * node lives inside its Qt item, so deleting the item ends the node, while TreeNodes keeps the
 * order of adding and a hash index of the keys. Top-level nodes added during a load wait outside
 * the widget until Join hands them over in one batch, so code that needs their place or selection
 * joins them first. In the list, ListItems owns the items and each Qt row carries a pointer back
 * to its own. Qt signals are turned into the controls' events.
 */
#include "relva/forms/views.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "relva/system/collate.h"

namespace relva::forms {

namespace {
constexpr int kPtrRole = Qt::UserRole + 1;
constexpr int kBoldRole = Qt::UserRole + 2;
constexpr int kForeRole = Qt::UserRole + 3;  // the VB colour set on a cell
// Keys compare without regard to case. Most keys are plain ASCII, upper-cased here without the
// round trip through QString that the others take.
std::string KeyOf(const std::string& key) {
  std::string k = key;
  for (char& c : k) {
    // One byte outside ASCII sends the whole key through QString. The work done on k so far is
    // dropped and the original is converted, since a letter of several bytes cannot be upper-cased
    // byte by byte.
    if (static_cast<unsigned char>(c) >= 0x80) return S(Q(key).toUpper());
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return k;
}
}

// ------------------------------------------------------------------ ImageList

struct ImageList::Entry {
  std::string key;
  QIcon icon;
};

ImageList::ImageList(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, 0) {}

// The position is one-based: with three pictures, index 2 inserts before the second, while 0 or 4
// appends. A picture that cannot be loaded or a key already in use leaves the list as it was and
// returns false.
bool ImageList::Add(int index, const std::string& key, const std::string& path) {
  QPixmap pm(Q(path));
  if (pm.isNull()) return false;
  if (!key.empty() && Find(Value(key)) != 0) return false;
  auto e = std::make_shared<Entry>();
  e->key = key;
  e->icon = QIcon(pm);
  if (index <= 0 || index > Count()) images_.push_back(e);
  else images_.insert(images_.begin() + (index - 1), e);
  // An insertion moves the pictures after it, and a key that found nothing before may now find
  // one, so the answer remembered by Icon must not outlive this change.
  Forget();
  return true;
}

// Returns a one-based position, or 0 for no match. Text is looked up as a key only, so the text
// "2" does not select the second picture unless that is a key.
int ImageList::Find(const Value& which) const {
  if (which.IsEmpty()) return 0;
  if (which.IsText()) {
    for (std::size_t k = 0; k < images_.size(); ++k)
      if (!images_[k]->key.empty() && SameName(images_[k]->key, which.ToText())) return static_cast<int>(k) + 1;
    return 0;
  }
  long long i;
  if (!which.ToInt(i) || i < 1 || i > Count()) return 0;
  return static_cast<int>(i);
}

QIcon ImageList::Icon(const Value& which) const {
  // The last question and its answer are kept, so a run of items with the same picture searches
  // the keys once. A miss is remembered too, as 0.
  if (!(which == asked_)) {
    asked_ = which;
    found_ = Find(which);
  }
  return found_ ? images_[found_ - 1]->icon : QIcon();
}

Control* ImageList::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<ImageList>(n, i, c); }

// ------------------------------------------------------------------ Node

namespace {
// The room of tree items, kept on a free list for the next item once an item goes. Trees of
// thousands of nodes are built and dropped again (each load of a file, each run's error tree),
// and room the allocator gives back to the system comes back a page at a time, each page a
// fault. What is kept is at most what the most items alive at once took. A sanitizer build
// takes the allocator's own road, so that it still sees each item's room come and go.
#if defined(__SANITIZE_ADDRESS__)
#define RELVA_ITEM_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELVA_ITEM_POOL 0
#endif
#endif
#ifndef RELVA_ITEM_POOL
#define RELVA_ITEM_POOL 1
#endif
// Serves cells of a single size, fixed by the first request. Other sizes go to the global
// allocator in both Take and Give, so both must be told the same size for the same cell. The mutex
// guards the free list, the size and the blocks.
class RoomOfItems {
 public:
  void* Take(std::size_t size) {
    if (!RELVA_ITEM_POOL) return ::operator new(size);
    std::lock_guard<std::mutex> lock(m_);
    if (size_ == 0) size_ = size;
    if (size != size_) return ::operator new(size);  // a kind of item of another size
    if (!free_) Grow(size);
    Free* f = free_;
    free_ = f->next;
    return f;
  }
  // The freed cell itself stores the link to the next free one, so keeping it takes no further
  // memory. The object must already be destroyed, because its first bytes are overwritten here.
  void Give(void* p, std::size_t size) {
    if (!RELVA_ITEM_POOL) return ::operator delete(p);
    std::lock_guard<std::mutex> lock(m_);
    if (size != size_) return ::operator delete(p);
    auto* f = static_cast<Free*>(p);
    f->next = free_;
    free_ = f;
  }

 private:
  struct Free {
    Free* next;
  };
  void Grow(std::size_t size) {
    constexpr std::size_t kPerBlock = 256;
    char* block = static_cast<char*>(::operator new(size * kPerBlock));
    blocks_.push_back(block);
    // Runs backwards so that the list ends up in address order: the cell at offset 0 is pushed
    // last and handed out first, and items made in a row from a new block lie side by side.
    for (std::size_t i = kPerBlock; i-- > 0;) {
      auto* f = reinterpret_cast<Free*>(block + i * size);
      f->next = free_;
      free_ = f;
    }
  }
  std::mutex m_;
  std::size_t size_ = 0;
  Free* free_ = nullptr;
  std::vector<char*> blocks_;  // never given back: the room of the next trees
};
RoomOfItems& ItemRoom() {
  static RoomOfItems* room = new RoomOfItems;  // items may go after static destruction began
  return *room;
}
}  // namespace

// A tree item that holds its node, so that finding one from the other costs nothing per item
// and the two take one allocation. Its text and picture are its own, not role values of the
// item: a tree of thousands of nodes then allocates nothing per node for them beyond the text
// itself, and the view asks for them as before. The text is kept as given and made the view's
// own when the view first asks for it, as the view asks only for the rows it shows.
class NodeItem : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;
  NodeItem(TreeView& tree, const std::string& text) : QTreeWidgetItem(kType), node(tree), text(text) {
    node.item_ = this;
  }
  static void* operator new(std::size_t size) { return ItemRoom().Take(size); }
  // Qt deletes these items through QTreeWidgetItem pointers. As that destructor is virtual, the
  // delete still arrives here with the size of the real object, which Give needs to tell its own
  // cells from others.
  static void operator delete(void* p, std::size_t size) { ItemRoom().Give(p, size); }
  QVariant data(int column, int role) const override {
    if (column == 0) {
      if (role == Qt::DisplayRole || role == Qt::EditRole) return Shown();
      if (role == Qt::DecorationRole && !picture.isNull()) return picture;
    }
    return QTreeWidgetItem::data(column, role);
  }
  // Text set through the model, such as by an editor, arrives here. Both forms are at hand, so
  // both are stored and Shown has nothing to convert. Equal text returns early and signals no
  // change.
  void setData(int column, int role, const QVariant& value) override {
    if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole)) return QTreeWidgetItem::setData(column, role, value);
    QString t = value.toString();
    std::string u = S(t);
    if (u == text) return;
    text = std::move(u);
    shown = std::move(t);
    hasShown = true;
    emitDataChanged();
  }
  void setText(const std::string& t) {
    if (t == text) return;
    text = t;
    hasShown = false;
    shown.clear();
    emitDataChanged();
  }
  const QString& Shown() const {
    if (!hasShown) {
      shown = Q(text);
      hasShown = true;
    }
    return shown;
  }
  void setPicture(const QIcon& icon) {
    picture = icon;
    emitDataChanged();
  }
  Node node;
  std::string text;
  QIcon picture;

 private:
  // Filled by the const method Shown and valid only while hasShown is true. The flag is needed
  // because an empty string can be a finished conversion too.
  mutable QString shown;
  mutable bool hasShown = false;
};

namespace {
NodeItem* ItemOf(QTreeWidgetItem* item) { return static_cast<NodeItem*>(item); }
void SetPicture(QTreeWidgetItem* item, const QIcon& icon) { static_cast<NodeItem*>(item)->setPicture(icon); }

std::size_t KeyHash(const std::string& ukey) { return std::hash<std::string_view>{}(ukey); }
}  // namespace

std::string Node::Text() const { return ItemOf(item_)->text; }
void Node::setText(const std::string& t) { ItemOf(item_)->setText(t); }
// The value is kept even when there is no image list, so that setImageList can look it up in the
// list it is given later.
void Node::setImage(const Value& image) {
  image_ = image;
  SetPicture(item_, tree_.images_ ? tree_.images_->Icon(image) : QIcon());
}
// Where the view shows the state, the view's answer stands (it may have been changed there).
bool Node::Expanded() const {
  // A node without children or outside the widget has no state in the view, so the recorded one
  // counts. This lets setExpanded be called before the children are added.
  return item_->childCount() && item_->treeWidget() ? item_->isExpanded() : expanded_;
}
void Node::setExpanded(bool on) {
  if (Expanded() == on) return;
  expanded_ = on;
  // The view's own signal then finds the state already set, and leaves the event to us.
  if (item_->childCount()) {
    // The widget cannot expand an item it does not hold yet, so such a node queues for Join. A
    // node without children passes nothing on here; Add shows its state when the first child
    // arrives.
    if (item_->treeWidget()) item_->setExpanded(on);
    else if (on) tree_.Nodes.toShow_.push_back(this);
  }
  Expanding(on);
}
// Raises no Expand event: expanded_ is already true when the view reports back, so the handler
// connected in the TreeView constructor returns early.
void Node::ShowExpanded() {
  if (expanded_ && item_->childCount() && !item_->isExpanded()) item_->setExpanded(true);
}
void Node::Expanding(bool on) {
  if (tree_.Dying()) return;
  if (const auto& event = on ? tree_.Expand : tree_.Collapse) event(*this);
}
bool Node::Selected() const {
  tree_.Nodes.Join();
  return item_->isSelected();
}
void Node::setSelected(bool on) {
  tree_.Nodes.Join();
  if (on) tree_.setSelectedItem(this);
  else item_->setSelected(false);
}
Node* Node::Parent() const { return tree_.NodeOf(item_->parent()); }
Node* Node::Child() const { return item_->childCount() ? tree_.NodeOf(item_->child(0)) : nullptr; }
Node* Node::Next() const {
  QTreeWidgetItem* p = item_->parent();
  // Only top-level items can be waiting. A child is in its parent's list from the start, so its
  // siblings are found without joining.
  if (!p) tree_.Nodes.Join();
  int i = p ? p->indexOfChild(item_) : tree_.tree_->indexOfTopLevelItem(item_);
  QTreeWidgetItem* n = p ? p->child(i + 1) : tree_.tree_->topLevelItem(i + 1);
  return tree_.NodeOf(n);
}
Node* Node::Previous() const {
  QTreeWidgetItem* p = item_->parent();
  if (!p) tree_.Nodes.Join();
  int i = p ? p->indexOfChild(item_) : tree_.tree_->indexOfTopLevelItem(item_);
  if (i <= 0) return nullptr;
  return tree_.NodeOf(p ? p->child(i - 1) : tree_.tree_->topLevelItem(i - 1));
}
int Node::Children() const { return item_->childCount(); }
// Counts in order of adding, not in the order shown: a third node added with tvwFirst stands at
// the top of the tree but has index 3. The search is linear, and removing a node lowers the index
// of those added after it.
int Node::Index() const {
  auto& v = tree_.Nodes.nodes_;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (v[k] == this) return static_cast<int>(k) + 1;
  return 0;
}
int Node::Level() const {
  int l = 0;
  for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent()) ++l;
  return l;
}
std::string Node::FullPath() const {
  std::string path = Text();
  for (QTreeWidgetItem* p = item_->parent(); p; p = p->parent()) path = ItemOf(p)->text + "\\" + path;
  return path;
}

// ------------------------------------------------------------------ TreeNodes

Node* TreeNodes::Add(const std::string& relative, int relationship, const std::string& key, const std::string& text,
                     const Value& image) {
  Node* rel = nullptr;
  if (!relative.empty()) {
    rel = Item(relative);
    if (!rel) return nullptr;
  }
  return Add(rel, relationship, key, text, image);
}

// A key already taken is refused before anything is allocated. On a miss, FindKey leaves in slot
// the place for the new key, which IndexKey uses further down, so nothing in between may change
// the key table.
Node* TreeNodes::Add(Node* rel, int relationship, const std::string& key, const std::string& text, const Value& image) {
  std::string k = key.empty() ? std::string() : KeyOf(key);
  const std::size_t hash = k.empty() ? 0 : KeyHash(k);
  std::size_t slot = 0;
  if (!k.empty() && FindKey(k, hash, slot)) return nullptr;
  QTreeWidget* tw = tree_.tree_;
  auto* item = new NodeItem(tree_, text);
  Node* n = &item->node;
  // The picture is given before the item joins the tree, so that its view hears of it once; a
  // node without one draws as one with an empty picture does.
  n->image_ = image;
  if (tree_.images_ && !image.IsEmpty()) item->picture = tree_.images_->Icon(image);
  if (!rel) {
    // During a load, top-level nodes only collect in waiting_, in the order they came. One meant
    // to be first needs the real list, so it makes the others join before it.
    if (relationship != tvwFirst && loading_) {
      waiting_.push_back(item);
    } else {
      Join();
      if (relationship == tvwFirst) tw->insertTopLevelItem(0, item);
      else tw->addTopLevelItem(item);
    }
  } else if (relationship == tvwChild) {
    rel->item_->addChild(item);
    // A node expanded while it had no children could not show it. The first child makes that
    // possible; later ones need nothing more.
    if (rel->expanded_ && rel->item_->childCount() == 1) {
      if (rel->item_->treeWidget()) rel->ShowExpanded();
      else toShow_.push_back(rel);
    }
  } else {
    QTreeWidgetItem* p = rel->item_->parent();
    // A waiting rel has no index in the widget. Without the join the search would give -1 and the
    // place worked out from it would be wrong.
    if (!p) Join();
    int i = p ? p->indexOfChild(rel->item_) : tw->indexOfTopLevelItem(rel->item_);
    int count = p ? p->childCount() : tw->topLevelItemCount();
    // With three siblings and rel at 1, tvwFirst gives 0, tvwLast 3 and tvwNext 2. Any other
    // relationship gives 1, which puts the node just before rel.
    int at = relationship == tvwFirst ? 0 : relationship == tvwLast ? count : relationship == tvwNext ? i + 1 : i;
    if (p) p->insertChild(at, item);
    else tw->insertTopLevelItem(at, item);
  }
  n->key_ = key;
  if (!k.empty()) {
    n->ukey_ = std::move(k);
    n->hash_ = hash;
    IndexKey(n, slot);
  }
  nodes_.push_back(n);
  return n;
}

// Probes slot after slot from the key's home. On a hit, slot is the node's place; on a miss, it is
// the first empty one, where the key may be inserted. IndexKey keeps the table at most half full,
// so there is an empty slot and the loop ends. The mask needs a size that is a power of two.
Node* TreeNodes::FindKey(const std::string& ukey, std::size_t hash, std::size_t& slot) const {
  slot = 0;
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.node) {
      slot = i;
      return nullptr;
    }
    // The hash is the slot's own: a node is only read when its key may be the one.
    if (s.hash == hash && s.node->ukey_ == ukey) {
      slot = i;
      return s.node;
    }
  }
}

void TreeNodes::IndexKey(Node* n, std::size_t slot) {
  // Sixteen slots take eight keys; the ninth gives 18 > 16 and the table doubles to 32. An empty
  // table gives 2 > 0 and gets its first 16 slots here.
  if ((keyed_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& o : old) {
      if (!o.node) continue;
      // The old entries are known to differ, so the first empty slot will do and no keys are
      // compared. The stored hash spares reading the nodes.
      std::size_t i = o.hash & mask;
      while (slots_[i].node) i = (i + 1) & mask;
      slots_[i] = o;
    }
    // The slot the caller found belonged to the old table, so it is looked up again; n must have
    // its ukey_ and hash_ set by now.
    FindKey(n->ukey_, n->hash_, slot);
  }
  slots_[slot] = {n->hash_, n};
  ++keyed_;
}

void TreeNodes::UnindexKey(Node* n) {
  std::size_t i;
  if (FindKey(n->ukey_, n->hash_, i) != n) return;
  // Backward shift: the entries after the gap that would no longer be found move into it.
  const std::size_t mask = slots_.size() - 1;
  slots_[i] = {};
  --keyed_;
  // Say two keys with home 3 sit in slots 3 and 4, and one with home 5 in slot 5. Removing slot 3
  // moves the entry at 4 into it, since a probe from 3 would stop at the gap. The entry at 5
  // stays, and an empty slot 6 ends the walk.
  for (std::size_t j = (i + 1) & mask; slots_[j].node; j = (j + 1) & mask) {
    // A run may wrap round the end of the table: in 16 slots, with the gap at 15 and j at 0, an
    // entry with home 0 stays and one with home 15 moves.
    const std::size_t home = slots_[j].hash & mask;
    // The entry at j stays when its home lies cyclically in (i, j].
    const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    slots_[j] = {};
    i = j;
  }
}

Node* TreeNodes::Item(int index) const {
  if (index < 1 || index > Count()) return nullptr;
  return nodes_[index - 1];
}

Node* TreeNodes::Item(const std::string& key) const {
  if (key.empty()) return nullptr;
  const std::string k = KeyOf(key);
  std::size_t slot;
  return FindKey(k, KeyHash(k), slot);
}

void TreeNodes::EndLoad() {
  loading_ = false;
  Join();
}

// Const because readers such as Next and Selected call it too. Expansion is held by the view, so
// the queued nodes are shown expanded only after the whole batch is in the widget.
void TreeNodes::Join() const {
  if (waiting_.empty()) return;
  std::vector<QTreeWidgetItem*> joined;
  // Emptied before the widget is called, so that a call back into Join finds nothing left and no
  // item is added twice.
  joined.swap(waiting_);
  tree_.tree_->addTopLevelItems(QList<QTreeWidgetItem*>(joined.begin(), joined.end()));
  std::vector<Node*> show;
  show.swap(toShow_);
  for (Node* n : show) n->ShowExpanded();
}

// Deleting a Qt item also deletes its children, and their nodes with them. So the children go
// first, one by one, each leaving the key table and nodes_ while its key can still be read.
void TreeNodes::RemoveNode(Node* n) {
  while (n->item_->childCount()) RemoveNode(tree_.NodeOf(n->item_->child(0)));
  if (!n->ukey_.empty()) UnindexKey(n);
  nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), n), nodes_.end());
  delete n->item_;  // and the node with it
}

bool TreeNodes::Remove(const std::string& key) {
  Node* n = Item(key);
  if (!n) return false;
  // Otherwise waiting_ or toShow_ could keep a pointer to what is deleted next.
  Join();
  RemoveNode(n);
  return true;
}

void TreeNodes::Clear() {
  // Hands the waiting items to the widget, whose clear then deletes them with the rest. After that
  // the key table and nodes_ hold dead pointers, so they are emptied without reading through them.
  Join();
  tree_.tree_->clear();
  slots_.clear();
  keyed_ = 0;
  nodes_.clear();
}

// ------------------------------------------------------------------ TreeView

TreeView::TreeView(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard), Nodes(*this) {
  tree_ = new QTreeWidget(ParentWidget());
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setUniformRowHeights(true);
  Attach(tree_);
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem* it) {
    if (Dying()) return;
    if (Node* n = NodeOf(it); n && NodeClick) NodeClick(*n);
    if (Click) Click();
  });
  // Expanded or collapsed in the view (by the user): the node follows. What the node itself
  // gave the view comes back here with the node's state already set, and is no event.
  auto follow = [this](QTreeWidgetItem* it, bool on) {
    Node* n = NodeOf(it);
    if (!n || n->expanded_ == on) return;
    n->expanded_ = on;
    n->Expanding(on);
  };
  QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, [follow](QTreeWidgetItem* it) { follow(it, true); });
  QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_, [follow](QTreeWidgetItem* it) { follow(it, false); });
  tree_->show();
}

TreeView::~TreeView() {
  // Waiting nodes are no widget's yet.
  for (QTreeWidgetItem* item : Nodes.waiting_) delete item;
  Nodes.waiting_.clear();
  if (!Dying()) tree_->clear();
}

// Gives null for null and for items of another type, so the results of Qt calls such as parent()
// or topLevelItem() can be passed in unchecked.
Node* TreeView::NodeOf(QTreeWidgetItem* item) const {
  return item && item->type() == NodeItem::kType ? &static_cast<NodeItem*>(item)->node : nullptr;
}

void TreeView::setImageList(ImageList* list) {
  images_ = list;
  // Looks the kept values up again, since the same key or number may mean another picture in the
  // new list. With a null list the nodes lose their pictures but keep the values.
  for (Node* n : Nodes.nodes_) n->setImage(n->image_);
}

Node* TreeView::SelectedItem() const { return NodeOf(tree_->currentItem()); }

void TreeView::setSelectedItem(Node* n) {
  if (!n) return;
  Nodes.Join();
  tree_->setCurrentItem(n->item_);
  n->item_->setSelected(true);
}

void TreeView::setIndentation(long twips) { tree_->setIndentation(TwipsToPixelsX(twips)); }

bool TreeView::HasOwn(std::string_view n) const { return SameName(n, "NodesCount"); }
bool TreeView::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (!SameName(n, "NodesCount")) return false;
  out = Nodes.Count();
  return true;
}

Control* TreeView::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<TreeView>(n, i, c); }

// ------------------------------------------------------------------ list view widget

namespace {
class ListItemWidget : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  bool operator<(const QTreeWidgetItem& o) const override {
    int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    return sys::CompareSpanish(S(text(c)), S(o.text(c))) < 0;
  }
};

// Bold cells, grid lines, the selection hidden without focus, and edits of the item text only.
class ListDelegate : public QStyledItemDelegate {
 public:
  ListDelegate(QTreeWidget* tree, const ListView& v) : QStyledItemDelegate(tree), tree_(tree), v_(v) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    if (i.data(kBoldRole).toBool()) o->font.setBold(true);
    // A column's alignment aligns its cells as well as its heading.
    if (const ColumnHeader* h = v_.ColumnHeaders.Item(i.column() + 1)) {
      Qt::Alignment a = h->alignment == lvwColumnRight    ? Qt::AlignRight
                        : h->alignment == lvwColumnCenter ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
      o->displayAlignment = a | Qt::AlignVCenter;
    }
    // Only the drawing changes: the item stays selected and is drawn so again once the widget has
    // the focus.
    if (v_.HideSelection() && !tree_->hasFocus()) o->state &= ~QStyle::State_Selected;
  }
  // The lines are drawn after the cell so that its background does not cover them. Each cell draws
  // only its bottom and right edges, so neighbours do not double a line.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QStyledItemDelegate::paint(p, o, i);
    if (!v_.GridLines()) return;
    p->save();
    p->setPen(QColor(192, 192, 192));
    const QRect r = o.rect;
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->drawLine(r.right(), r.top(), r.right(), r.bottom());
    p->restore();
  }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    return i.column() == 0 ? QStyledItemDelegate::createEditor(parent, o, i) : nullptr;
  }

 private:
  QTreeWidget* tree_;
  const ListView& v_;
};

class ListViewWidget : public QTreeWidget {
 public:
  ListViewWidget(QWidget* parent, ListView& v) : QTreeWidget(parent), v_(v) {}
  int dropMode = 0;

 protected:
  QStringList mimeTypes() const override { return {"text/plain"}; }
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    QStringList texts;
    for (auto* i : items) texts << i->text(0);
    auto* m = new QMimeData;
    m->setText(texts.join("\r\n"));
    return m;
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (dropMode && e->mimeData()->hasText()) e->acceptProposedAction();
    else e->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    if (dropMode && e->mimeData()->hasText()) e->acceptProposedAction();
    else e->ignore();
  }
  // The base class is not called, so no row is inserted or moved here. The drop is only reported,
  // with its position turned from pixels into twips, and the OLEDragDrop handler decides what
  // becomes of the text.
  void dropEvent(QDropEvent* e) override {
    if (!dropMode || !e->mimeData()->hasText()) return e->ignore();
    QPoint p = e->position().toPoint();
    e->acceptProposedAction();
    if (v_.OLEDragDrop) v_.OLEDragDrop(S(e->mimeData()->text()), PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y()));
  }

 private:
  ListView& v_;
};
}  // namespace

// ------------------------------------------------------------------ ListItem

std::string ListItem::Text() const { return S(item_->text(0)); }
void ListItem::setText(const std::string& t) {
  item_->setText(0, Q(t));
  // Only a change in the sort column can alter the order. The item's text is column 0 and sub-item
  // i is column i, so the sort key compares directly with either.
  if (view_.sorted_ && view_.sortKey_ == 0) view_.Resort();
}
std::string ListItem::SubItems(int i) const { return i >= 1 ? S(item_->text(i)) : std::string(); }
void ListItem::setSubItems(int i, const std::string& t) {
  if (i < 1) return;
  item_->setText(i, Q(t));
  if (view_.sorted_ && view_.sortKey_ == i) view_.Resort();
}
bool ListItem::Selected() const { return item_->isSelected(); }
void ListItem::setSelected(bool on) { item_->setSelected(on); }
void ListItem::setSmallIcon(const Value& icon) {
  smallIcon_ = icon;
  item_->setIcon(0, view_.small_ ? view_.small_->Icon(icon) : QIcon());
}
int ListItem::Index() const { return view_.tree_->indexOfTopLevelItem(item_) + 1; }

namespace {
bool CellBold(const QTreeWidgetItem* it, int c) { return it->data(c, kBoldRole).toBool(); }
void SetCellBold(QTreeWidgetItem* it, int c, bool on) { it->setData(c, kBoldRole, on); }
// An invalid variant means that no colour was set, so the cell follows the view's. Testing for
// zero instead would lose a colour set to 0.
long CellForeColor(const QTreeWidgetItem* it, int c, const ListView& v) {
  QVariant set = it->data(c, kForeRole);
  return set.isValid() ? static_cast<long>(set.toLongLong()) : v.ForeColor();
}
void SetCellForeColor(QTreeWidgetItem* it, int c, long colour) {
  it->setData(c, kForeRole, static_cast<qlonglong>(colour));
  it->setForeground(c, QBrush(ToQColor(colour)));
}
}  // namespace

bool ListItem::Bold() const { return CellBold(item_, 0); }
void ListItem::setBold(bool on) { SetCellBold(item_, 0, on); }
long ListItem::ForeColor() const { return CellForeColor(item_, 0, view_); }
void ListItem::setForeColor(long c) { SetCellForeColor(item_, 0, c); }
ListSubItem ListItem::ListSubItems(int index) const { return ListSubItem(this, index); }
void ListItem::EnsureVisible() { view_.tree_->scrollToItem(item_); }

// ------------------------------------------------------------------ ListSubItem

bool ListSubItem::Valid() const { return item_ && index_ >= 1 && index_ < item_->view_.Tree()->columnCount(); }
std::string ListSubItem::Text() const { return Valid() ? item_->SubItems(index_) : std::string(); }
bool ListSubItem::setText(const std::string& t) {
  if (!Valid()) return false;
  const_cast<ListItem*>(item_)->setSubItems(index_, t);
  return true;
}
bool ListSubItem::Bold() const { return Valid() && CellBold(item_->item_, index_); }
bool ListSubItem::setBold(bool on) {
  if (!Valid()) return false;
  SetCellBold(item_->item_, index_, on);
  return true;
}
long ListSubItem::ForeColor() const { return Valid() ? CellForeColor(item_->item_, index_, item_->view_) : 0; }
bool ListSubItem::setForeColor(long c) {
  if (!Valid()) return false;
  SetCellForeColor(item_->item_, index_, c);
  return true;
}

// ------------------------------------------------------------------ ListItems

ListItem* ListItems::Add(int index, const std::string& key, const std::string& text, const Value&, const Value& small) {
  return Add(index, key, text, std::vector<std::string_view>{}, small);
}

// An index from 1 to the present count puts the row before that one, any other at the end; a
// sorted view then moves it to its sorted place. A key in use returns null and adds nothing.
ListItem* ListItems::Add(int index, const std::string& key, const std::string& text,
                         const std::vector<std::string_view>& subItems, const Value& small) {
  if (!key.empty() && Item(key)) return nullptr;
  QTreeWidget* tw = view_.tree_;
  auto li = std::unique_ptr<ListItem>(new ListItem(view_));
  QStringList textos;
  textos.reserve(static_cast<qsizetype>(subItems.size()) + 1);
  textos << Q(text);
  for (std::string_view t : subItems) textos << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
  auto* it = new ListItemWidget(textos);
  // The row points at the ListItem on the heap, whose address stays the same when li is moved into
  // items_ below.
  it->setData(0, kPtrRole, QVariant::fromValue<void*>(li.get()));
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEditable);
  li->item_ = it;
  li->key_ = key;
  // The picture too is given before the item joins the list; an item without one needs none set.
  if (small.IsEmpty()) li->smallIcon_ = small;
  else li->setSmallIcon(small);
  if (index <= 0 || index > tw->topLevelItemCount()) tw->addTopLevelItem(it);
  else tw->insertTopLevelItem(index - 1, it);
  if (!key.empty()) byKey_[KeyOf(key)] = li.get();
  items_.push_back(std::move(li));
  if (view_.sorted_) view_.Resort();
  return items_.back().get();
}

// Counts rows as they are shown, so after a sort the same number may give another item, whereas
// TreeNodes::Item counts in order of adding. Out of range, Qt and then ItemOf give null.
ListItem* ListItems::Item(int index) const { return view_.ItemOf(view_.tree_->topLevelItem(index - 1)); }

ListItem* ListItems::Item(const std::string& key) const {
  if (key.empty()) return nullptr;
  auto it = byKey_.find(KeyOf(key));
  return it == byKey_.end() ? nullptr : it->second;
}

bool ListItems::Remove(int index) {
  ListItem* li = Item(index);
  if (!li) return false;
  // This takes the row out of the widget. The ListItem is owned by items_ and is still read below
  // for its key, so it is erased last.
  delete li->item_;
  if (!li->key_.empty()) byKey_.erase(KeyOf(li->key_));
  items_.erase(std::remove_if(items_.begin(), items_.end(), [li](auto& p) { return p.get() == li; }), items_.end());
  return true;
}

void ListItems::Clear() {
  view_.tree_->clear();
  byKey_.clear();
  items_.clear();
}

// ------------------------------------------------------------------ ColumnHeaders

bool ColumnHeaders::Add(int index, const std::string& key, const std::string& text, long width, int alignment,
                        const Value& icon) {
  // The first column is left-aligned whatever was asked, a rule that setAlignment keeps as well.
  const bool first = Count() == 0 || index == 1;
  ColumnHeader h{key, text, width, first ? lvwColumnLeft : alignment, icon};
  if (index <= 0 || index > Count()) cols_.push_back(h);
  else cols_.insert(cols_.begin() + (index - 1), h);
  Apply();
  return true;
}

const ColumnHeader* ColumnHeaders::Item(int index) const {
  return index >= 1 && index <= Count() ? &cols_[index - 1] : nullptr;
}

bool ColumnHeaders::setText(int index, const std::string& t) {
  if (index < 1 || index > Count()) return false;
  cols_[index - 1].text = t;
  Apply();
  return true;
}

bool ColumnHeaders::setWidth(int index, long w) {
  if (index < 1 || index > Count() || w < 0) return false;
  cols_[index - 1].width = w;
  Apply();
  return true;
}

bool ColumnHeaders::setIcon(int index, const Value& icon) {
  if (index < 1 || index > Count()) return false;
  cols_[index - 1].icon = icon;
  Apply();
  return true;
}

bool ColumnHeaders::setAlignment(int index, int alignment) {
  if (index < 1 || index > Count() || alignment < lvwColumnLeft || alignment > lvwColumnCenter) return false;
  if (index == 1 && alignment != lvwColumnLeft) return false;
  cols_[index - 1].alignment = alignment;
  Apply();
  return true;
}

int ColumnHeaders::Position(int index) const {
  if (index < 1 || index > Count()) return 0;
  return view_.tree_->header()->visualIndex(index - 1) + 1;
}

void ColumnHeaders::Clear() {
  cols_.clear();
  Apply();
}

// cols_ is the record and the Qt header is filled from it: each change to cols_ ends here and
// writes the columns in full. One column remains even without headings, because column 0 carries
// the item text.
void ColumnHeaders::Apply() {
  QTreeWidget* tw = view_.tree_;
  tw->setColumnCount(std::max(1, Count()));
  auto* head = tw->headerItem();
  for (int c = 0; c < Count(); ++c) {
    const ColumnHeader& h = cols_[c];
    head->setText(c, Q(h.text));
    head->setIcon(c, view_.headerIcons_ ? view_.headerIcons_->Icon(h.icon) : QIcon());
    Qt::Alignment a = h.alignment == lvwColumnRight ? Qt::AlignRight : h.alignment == lvwColumnCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    head->setTextAlignment(c, a | Qt::AlignVCenter);
    tw->setColumnWidth(c, TwipsToPixelsX(h.width));
  }
}

// ------------------------------------------------------------------ ListView

ListView::ListView(Form& f, const std::string& name, int index, Control* container)
    : Control(f, name, index, container, kStandard), ColumnHeaders(*this), ListItems(*this) {
  auto* w = new ListViewWidget(ParentWidget(), *this);
  tree_ = w;
  tree_->setRootIsDecorated(false);
  tree_->setItemsExpandable(false);
  tree_->setUniformRowHeights(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Qt's own sorting stays off, so rows move only when Resort asks for it, and a click on a
  // heading just raises ColumnClick.
  tree_->setSortingEnabled(false);
  tree_->header()->setSectionsClickable(true);
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionsMovable(false);
  tree_->setItemDelegate(new ListDelegate(tree_, *this));
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Attach(tree_);
  QObject::connect(tree_->header(), &QHeaderView::sectionClicked, tree_, [this](int section) {
    if (!Dying() && ColumnClick) ColumnClick(section + 1);
  });
  QObject::connect(tree_, &QTreeWidget::itemClicked, tree_, [this](QTreeWidgetItem* it) {
    if (Dying()) return;
    if (ListItem* li = ItemOf(it); li && ItemClick) ItemClick(*li);
    if (Click) Click();
  });
  tree_->show();
}

ListView::~ListView() {
  // Removes the rows while the items they point to still exist.
  if (!Dying()) tree_->clear();
}

ListItem* ListView::ItemOf(QTreeWidgetItem* it) const {
  return it ? static_cast<ListItem*>(it->data(0, kPtrRole).value<void*>()) : nullptr;
}

void ListView::Resort() {
  if (!sorted_) return;
  // The items compare by the indicator's column, so it is set before the sort.
  tree_->header()->setSortIndicator(sortKey_, sortOrder_ == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  tree_->sortItems(sortKey_, sortOrder_ == lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::setSorted(bool on) {
  sorted_ = on;
  Resort();
}
// A negative key becomes 0, which sorts by the item text; a key of 1 or more sorts by the sub-item
// of that number.
void ListView::setSortKey(int c) {
  sortKey_ = std::max(0, c);
  Resort();
}
void ListView::setSortOrder(int o) {
  sortOrder_ = o == lvwDescending ? lvwDescending : lvwAscending;
  Resort();
}

void ListView::setMultiSelect(bool on) {
  multiSelect_ = on;
  tree_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::setFullRowSelect(bool on) {
  fullRowSelect_ = on;
  tree_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void ListView::setHideSelection(bool on) {
  hideSelection_ = on;
  tree_->viewport()->update();
}

void ListView::setGridLines(bool on) {
  gridLines_ = on;
  tree_->viewport()->update();
}

// Any mode but lvwAutomatic counts as manual. In automatic mode a click on a selected item or the
// platform's edit key opens the editor, which the delegate allows in column 0 only.
void ListView::setLabelEdit(int mode) {
  labelEdit_ = mode == lvwAutomatic ? lvwAutomatic : lvwManual;
  tree_->setEditTriggers(labelEdit_ == lvwAutomatic
                             ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void ListView::setBorderStyle(int style) {
  borderStyle_ = style == ccNone ? ccNone : ccFixedSingle;
  tree_->setFrameStyle(borderStyle_ == ccNone ? QFrame::NoFrame : (QFrame::Box | QFrame::Plain));
}

void ListView::setHideColumnHeaders(bool on) { tree_->setHeaderHidden(on); }

void ListView::setColumnHeaderIcons(ImageList* list) {
  headerIcons_ = list;
  ColumnHeaders.Apply();
}

// With multiple selection the current item may itself be unselected, for example after it was
// toggled off. The first selected item is then returned, or, with nothing selected, the current
// item, which may be null.
ListItem* ListView::SelectedItem() const {
  ListItem* cur = ItemOf(tree_->currentItem());
  if (cur && cur->Selected()) return cur;
  auto sel = tree_->selectedItems();
  return sel.isEmpty() ? cur : ItemOf(sel.first());
}

void ListView::setSelectedItem(ListItem* li) {
  if (!li) return;
  tree_->setCurrentItem(li->item_);
}

ListItem* ListView::HitTest(long x, long y) const {
  return ItemOf(tree_->itemAt(TwipsToPixelsX(x), TwipsToPixelsY(y)));
}

// Searches in the order shown and returns the first match. A partial match is one at the start:
// "ab" finds "Abril" but not "Cabo".
ListItem* ListView::FindItem(const std::string& text, bool partial) const {
  QString t = Q(text);
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QString s = tree_->topLevelItem(i)->text(0);
    if (partial ? s.startsWith(t, Qt::CaseInsensitive) : QString::compare(s, t, Qt::CaseInsensitive) == 0)
      return ItemOf(tree_->topLevelItem(i));
  }
  return nullptr;
}

void ListView::setOLEDropMode(int mode) {
  // The constructor makes tree_ a ListViewWidget, so the cast holds. The drag handlers there read
  // dropMode, so accepting drops on the widgets alone would not be enough.
  static_cast<ListViewWidget*>(tree_)->dropMode = mode;
  tree_->setAcceptDrops(mode != 0);
  tree_->viewport()->setAcceptDrops(mode != 0);
}

void ListView::setOLEDragMode(int mode) {
  tree_->setDragEnabled(mode != 0);
  tree_->setDragDropMode(mode ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

// Lists the names GetOwn answers, so a property added there needs its name here too.
bool ListView::HasOwn(std::string_view n) const {
  for (const char* p : {"View", "Sorted", "SortKey", "SortOrder", "MultiSelect", "FullRowSelect", "HideSelection",
                        "GridLines", "LabelEdit", "BorderStyle"})
    if (SameName(n, p)) return true;
  return false;
}
bool ListView::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "View")) out = view_;
  else if (SameName(n, "Sorted")) out = sorted_;
  else if (SameName(n, "SortKey")) out = sortKey_;
  else if (SameName(n, "SortOrder")) out = sortOrder_;
  else if (SameName(n, "MultiSelect")) out = multiSelect_;
  else if (SameName(n, "FullRowSelect")) out = fullRowSelect_;
  else if (SameName(n, "HideSelection")) out = hideSelection_;
  else if (SameName(n, "GridLines")) out = gridLines_;
  else if (SameName(n, "LabelEdit")) out = labelEdit_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else return false;
  return true;
}
// A value that does not convert or is out of range returns false and changes nothing; the comma
// expression calls the setter and then yields true. This is stricter than the setters: an unknown
// border style, which setBorderStyle would turn into a single border, is refused here.
bool ListView::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  long long i;
  bool b;
  if (SameName(n, "Sorted")) return v.ToBool(b) && (setSorted(b), true);
  if (SameName(n, "MultiSelect")) return v.ToBool(b) && (setMultiSelect(b), true);
  if (SameName(n, "FullRowSelect")) return v.ToBool(b) && (setFullRowSelect(b), true);
  if (SameName(n, "HideSelection")) return v.ToBool(b) && (setHideSelection(b), true);
  if (SameName(n, "GridLines")) return v.ToBool(b) && (setGridLines(b), true);
  // The properties below are whole numbers, so a value that is not one ends here whatever the
  // name. The switches read with ToBool have to stay above this line.
  if (!v.ToInt(i)) return false;
  if (SameName(n, "LabelEdit")) return (i == lvwAutomatic || i == lvwManual) && (setLabelEdit(static_cast<int>(i)), true);
  if (SameName(n, "BorderStyle")) return (i == ccNone || i == ccFixedSingle) && (setBorderStyle(static_cast<int>(i)), true);
  if (SameName(n, "View")) return i >= 0 && i <= 3 && (setView(static_cast<int>(i)), true);
  if (SameName(n, "SortKey")) return i >= 0 && (setSortKey(static_cast<int>(i)), true);
  if (SameName(n, "SortOrder")) return (i == 0 || i == 1) && (setSortOrder(static_cast<int>(i)), true);
  return false;
}

Control* ListView::CreateSibling(Form& f, const std::string& n, int i, Control* c) const { return f.Add<ListView>(n, i, c); }

}  // namespace relva::forms
