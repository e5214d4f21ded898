#pragma once

// VB's Collection: items in insertion order, 1-based positions, optional text keys that are
// unique and compared ignoring Windows-1252 case (never trimmed). Failures come back as a
// status that callers test; nothing throws.
//
// Costs: Add at the end O(1) amortised; key lookup O(1), without building any text (up to 8 keys
// a look through the items, with no key map); position lookup, Remove and MoveToEnd O(log n),
// position lookup O(1) while nothing has been removed or moved since the last compaction; Add
// before/after an item O(n). A copy shares the key map with its original until either adds or
// removes a key.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "relva/system/vbstring.h"

namespace relva::sys {

// The VB run-time error numbers a collection raises.
enum class CollectionError : int {
  None = 0,
  InvalidArgument = 5,  // missing key
  OutOfRange = 9,       // position outside 1..Count
  DuplicateKey = 457,   // key already used
};

struct CollectionStatus {
  CollectionError error = CollectionError::None;
  explicit operator bool() const { return error == CollectionError::None; }
  bool DuplicateKey() const { return error == CollectionError::DuplicateKey; }
  int Number() const { return static_cast<int>(error); }
};

// An item named by 1-based position or by key.
class CollectionRef {
 public:
  template <std::integral I>
  CollectionRef(I index) : index_(static_cast<long long>(index)) {}
  CollectionRef(std::string_view key) : key_(key), byKey_(true) {}
  CollectionRef(const char* key) : key_(key), byKey_(true) {}
  CollectionRef(const std::string& key) : key_(key), byKey_(true) {}

  bool ByKey() const { return byKey_; }
  long long Index() const { return index_; }
  std::string_view Key() const { return key_; }

 private:
  long long index_ = 0;
  std::string_view key_;
  bool byKey_ = false;
};

// Hash and equality of keys ignoring Windows-1252 case, usable on any text (transparent), so
// that a lookup hashes and compares the key it is given in place.
struct KeyHashNoCase {
  using is_transparent = void;
  // Not noexcept on purpose: libstdc++ then keeps each node's hash, so that rehashing, erasing
  // and walking a bucket do not hash the stored keys again.
  std::size_t operator()(std::string_view s) const { return FoldCaseHash(s); }
};
struct KeyEqualNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    return EqualsNoCase(a, b);
  }
};

template <class T>
class Collection {
  struct Slot {
    std::optional<T> item;  // empty once removed
    std::string key;
    bool hasKey = false;
    std::uint32_t id = 0;  // the key's entry in keys_ and slotOf_
    Slot() = default;
    Slot(std::optional<T> i, std::string k, bool h, std::uint32_t n)
        : item(std::move(i)), key(std::move(k)), hasKey(h), id(n) {}
    Slot(T&& i, std::string&& k, bool h, std::uint32_t n)
        : item(std::in_place, std::move(i)), key(std::move(k)), hasKey(h), id(n) {}
    // A keyed item built in place from its value and a key taken from another slot.
    Slot(T&& i, std::string&& k, std::uint32_t n) : item(std::in_place, std::move(i)), key(std::move(k)), hasKey(true), id(n) {}
  };
  using KeyMap = std::unordered_map<std::string, std::uint32_t, KeyHashNoCase, KeyEqualNoCase>;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

 public:
  Collection() = default;
  // A small copy has room to move each of its items to the end once without growing
  // (records copied from a prototype get every property assigned).
  // The keys are shared with the copy until either adds or removes one (records copied from a
  // prototype never do), so a copy allocates no node.
  Collection(const Collection& o)
      : keys_(o.keys_), slotOf_(o.slotOf_), freeIds_(o.freeIds_), keyed_(o.keyed_), alive_(o.alive_) {
    std::size_t room = std::min<std::size_t>(o.slots_.size(), 64);
    slots_.reserve(o.slots_.size() + room);
    slots_.insert(slots_.end(), o.slots_.begin(), o.slots_.end());
    if (o.fenOn_) {
      fen_.reserve(o.fen_.size() + room);
      fen_.insert(fen_.end(), o.fen_.begin(), o.fen_.end());
      fenOn_ = true;
    }
  }
  // A copy over an existing collection reuses its storage (its slots, their keys' and values'
  // text), as records assigned from a prototype one after another are.
  Collection& operator=(const Collection& o) {
    if (this == &o) return *this;
    if constexpr (std::is_copy_assignable_v<T>) {
      const std::size_t need = o.slots_.size() + std::min<std::size_t>(o.slots_.size(), 64);
      if (slots_.capacity() < need) {
        slots_.clear();
        slots_.reserve(need);
      }
      slots_.assign(o.slots_.begin(), o.slots_.end());
      if (o.fenOn_) {
        if (fen_.capacity() < need + 1) {
          fen_.clear();
          fen_.reserve(need + 1);
        }
        fen_.assign(o.fen_.begin(), o.fen_.end());
      } else {
        fen_.clear();
      }
      fenOn_ = o.fenOn_;
      keys_ = o.keys_;
      slotOf_ = o.slotOf_;
      freeIds_ = o.freeIds_;
      keyed_ = o.keyed_;
      alive_ = o.alive_;
    } else {
      *this = Collection(o);
    }
    return *this;
  }
  Collection(Collection&&) = default;
  Collection& operator=(Collection&&) = default;

  // The items given, in order, each under the key (or none) of the item at the same position of
  // `shape`; items past the end of `shape` have no key. The key map is shared with `shape` as a
  // copy's is, so that the rows of one query, all keyed alike, allocate no key map each.
  static Collection WithKeysOf(const Collection& shape, std::vector<T>&& items) {
    Collection c;
    if (items.size() != shape.alive_ || shape.alive_ != shape.slots_.size()) {
      // Gaps or another count: item by item.
      auto k = shape.begin();
      for (T& item : items) {
        const std::string* key = k != shape.end() ? k.Key() : nullptr;
        if (key) c.Add(std::move(item), *key);
        else c.Add(std::move(item));
        if (k != shape.end()) ++k;
      }
      return c;
    }
    c.slots_.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Slot& s = shape.slots_[i];
      c.slots_.emplace_back(std::move(items[i]), std::string(s.key), s.hasKey, s.id);
    }
    c.keys_ = shape.keys_;
    c.slotOf_ = shape.slotOf_;
    c.freeIds_ = shape.freeIds_;
    c.keyed_ = shape.keyed_;
    c.alive_ = shape.alive_;
    return c;
  }

  std::size_t Count() const { return alive_; }
  bool Empty() const { return alive_ == 0; }

  // Room for this many items in all, keyed ones included, for a caller that knows how many come:
  // they are then added without growing or rehashing on the way.
  void Reserve(std::size_t n) {
    slots_.reserve(n);
    if (n <= kSmall) return;
    if (!keys_) BuildMap();
    OwnMap().reserve(n);
    slotOf_.reserve(n);
  }

  CollectionStatus Add(T item) { return Insert(std::move(item), nullptr, alive_); }
  CollectionStatus Add(T item, std::string_view key) {
    return Insert(std::move(item), &key, alive_);
  }
  CollectionStatus AddBefore(T item, const CollectionRef& before) {
    return AddAt(std::move(item), nullptr, before, 0);
  }
  CollectionStatus AddBefore(T item, std::string_view key, const CollectionRef& before) {
    return AddAt(std::move(item), &key, before, 0);
  }
  CollectionStatus AddAfter(T item, const CollectionRef& after) {
    return AddAt(std::move(item), nullptr, after, 1);
  }
  CollectionStatus AddAfter(T item, std::string_view key, const CollectionRef& after) {
    return AddAt(std::move(item), &key, after, 1);
  }

  CollectionStatus Remove(const CollectionRef& which) {
    std::size_t slot;
    CollectionStatus st = Find(which, slot);
    if (!st) return st;
    Slot& s = slots_[slot];
    if (s.hasKey) {
      if (keys_) {
        KeyMap& map = OwnMap();
        map.erase(map.find(std::string_view(s.key)));
        slotOf_[s.id] = kNoSlot;
        freeIds_.push_back(s.id);
      }
      --keyed_;
    }
    s.item.reset();
    s.key.clear();
    s.hasKey = false;
    FenAdd(slot, -1);
    --alive_;
    if (slots_.size() > 32 && alive_ * 2 < slots_.size()) Compact(nullptr, 0);
    return {};
  }

  // The same as Remove(key) followed by Add(item, key), without hashing the key again or
  // allocating: the item with this key gets a new value and goes to the end.
  CollectionStatus MoveToEnd(std::string_view key, T item) {
    std::size_t hint = slots_.size();
    return MoveToEnd(key, std::move(item), hint);
  }
  // The same looking first in the slot `hint` names (where the key stood the last time the
  // caller moved it: collections filled alike keep it there), else by the key.
  CollectionStatus MoveToEnd(std::string_view key, T&& item, std::size_t& hint) {
    std::size_t from;
    if (hint < slots_.size() && slots_[hint].item && slots_[hint].hasKey && SameText(slots_[hint].key, key)) {
      from = hint;
    } else {
      from = SlotOfKey(key);
      if (from == kNoSlot) return {CollectionError::InvalidArgument};
      hint = from;
      if (!SameText(slots_[from].key, key)) slots_[from].key.assign(key);  // Add keeps the key as given this time
    }
    if (from + 1 == slots_.size()) {
      slots_[from].item = std::move(item);
      return {};
    }
    // Once the slots are full, reuse them if at least half are gaps (after this move); otherwise
    // grow. Without a compaction the item is built in its new slot in place.
    const bool compactar = slots_.size() == slots_.capacity() && (slots_.size() - alive_ + 1) * 2 >= slots_.size();
    if (!compactar && slots_.size() == slots_.capacity()) slots_.reserve(slots_.size() * 2);
    std::uint32_t id = slots_[from].id;
    if (compactar) {
      Slot& s = slots_[from];
      Slot moved{std::move(item), std::move(s.key), true, id};
      s.item.reset();
      s.key.clear();
      s.hasKey = false;
      FenAdd(from, -1);
      --alive_;
      Compact(nullptr, 0);
      slots_.push_back(std::move(moved));
      FenAppend();
      ++alive_;
    } else {
      // The room is there: the new slot takes the key of the old one, still in place.
      Slot& n = slots_.emplace_back(std::move(item), std::move(slots_[from].key), id);
      (void)n;
      Slot& s = slots_[from];
      s.item.reset();
      s.hasKey = false;
      FenAdd(from, -1);
      FenAppend();
    }
    if (keys_) slotOf_[id] = slots_.size() - 1;
    return {};
  }

  void Clear() {
    slots_.clear();
    keys_.reset();
    keyed_ = 0;
    slotOf_.clear();
    freeIds_.clear();
    fen_.clear();
    fenOn_ = false;
    alive_ = 0;
  }

  // The item, or nullptr when the position or key does not exist.
  T* Item(const CollectionRef& which) {
    std::size_t slot;
    return Find(which, slot) ? &*slots_[slot].item : nullptr;
  }
  const T* Item(const CollectionRef& which) const {
    std::size_t slot;
    return Find(which, slot) ? &*slots_[slot].item : nullptr;
  }
  // The same with the reason of a failure.
  CollectionStatus Item(const CollectionRef& which, T*& out) {
    std::size_t slot;
    CollectionStatus st = Find(which, slot);
    out = st ? &*slots_[slot].item : nullptr;
    return st;
  }

  bool Exists(std::string_view key) const { return SlotOfKey(key) != kNoSlot; }

  // The key map, shared with the collections copied or shaped from this one (null while the keys
  // are few enough to be looked through). A change of keys gives a collection a map of its own,
  // so a map that is held keeps the keys it has: collections still sharing it have those keys.
  std::shared_ptr<const void> SharedKeys() const { return keys_; }

  // The item with this key, looking first in the slot `hint` names (where the caller found it
  // last: collections filled alike keep a key in the same slot), else by the key; `hint` then
  // names the slot found. nullptr when the key does not exist.
  T* ItemHint(std::string_view key, std::size_t& hint) {
    return const_cast<T*>(static_cast<const Collection&>(*this).ItemHint(key, hint));
  }
  const T* ItemHint(std::string_view key, std::size_t& hint) const {
    if (hint < slots_.size()) {
      const Slot& s = slots_[hint];
      if (s.item && s.hasKey && SameText(s.key, key)) return &*s.item;
    }
    std::size_t slot = SlotOfKey(key);
    if (slot == kNoSlot) return nullptr;
    hint = slot;
    return &*slots_[hint].item;
  }

  // 1-based position of the item with this key.
  std::optional<std::size_t> IndexOf(std::string_view key) const {
    std::size_t slot = SlotOfKey(key);
    if (slot == kNoSlot) return std::nullopt;
    return FenPrefix(slot + 1);
  }
  // The key of the item at a 1-based position, as it was given; nullptr when it has none.
  const std::string* KeyAt(std::size_t index) const {
    if (index < 1 || index > alive_) return nullptr;
    const Slot& s = slots_[FenFind(index)];
    return s.hasKey ? &s.key : nullptr;
  }

  template <class S, class V>
  class Iter {
   public:
    // The parameter is not called "slots": Qt defines that word as a macro.
    Iter(S* s, std::size_t i) : slots_(s), i_(i) { Skip(); }
    V& operator*() const { return *(*slots_)[i_].item; }
    V* operator->() const { return &*(*slots_)[i_].item; }
    // The key of the item here, as it was given; nullptr when it has none.
    const std::string* Key() const { return (*slots_)[i_].hasKey ? &(*slots_)[i_].key : nullptr; }
    Iter& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }
    bool operator!=(const Iter& o) const { return i_ != o.i_; }

   private:
    void Skip() {
      while (i_ < slots_->size() && !(*slots_)[i_].item) ++i_;
    }
    S* slots_;
    std::size_t i_;
  };
  using iterator = Iter<std::vector<Slot>, T>;
  using const_iterator = Iter<const std::vector<Slot>, const T>;
  // Iteration in order; adding or removing items invalidates the iterators.
  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

 private:
  CollectionStatus Find(const CollectionRef& which, std::size_t& slot) const {
    if (which.ByKey()) {
      slot = SlotOfKey(which.Key());
      if (slot == kNoSlot) return {CollectionError::InvalidArgument};
      return {};
    }
    if (which.Index() < 1 || static_cast<unsigned long long>(which.Index()) > alive_)
      return {CollectionError::OutOfRange};
    slot = FenFind(static_cast<std::size_t>(which.Index()));
    return {};
  }

  CollectionStatus AddAt(T item, const std::string_view* key, const CollectionRef& ref,
                         std::size_t offset) {
    std::size_t slot;
    CollectionStatus st = Find(ref, slot);
    if (!st) return st;
    std::size_t pos = FenPrefix(slot + 1) - 1 + offset;  // 0-based position among live items
    return Insert(std::move(item), key, pos);
  }

  // Inserts at 0-based position pos among the live items.
  CollectionStatus Insert(T&& item, const std::string_view* key, std::size_t pos) {
    if (key && Exists(*key)) return {CollectionError::DuplicateKey};
    std::uint32_t id = 0;
    if (key) {
      if (!keys_ && keyed_ >= kSmall) BuildMap();
      if (keys_) {
        if (freeIds_.empty()) {
          id = static_cast<std::uint32_t>(slotOf_.size());
          slotOf_.push_back(kNoSlot);
        } else {
          id = freeIds_.back();
          freeIds_.pop_back();
        }
        OwnMap().emplace(std::string(*key), id);
      }
      ++keyed_;
    }
    if (pos == alive_) {
      // Built in place at the end.
      slots_.emplace_back(std::move(item), key ? std::string(*key) : std::string(), key != nullptr, id);
      FenAppend();
      if (key && keys_) slotOf_[id] = slots_.size() - 1;
      ++alive_;
    } else {
      Slot s{std::move(item), key ? std::string(*key) : std::string(), key != nullptr, id};
      Compact(&s, pos);
    }
    return {};
  }

  // The slot of a key, or kNoSlot. A collection of a few keys has no key map: its slots are
  // looked through.
  std::size_t SlotOfKey(std::string_view key) const {
    if (!keys_) {
      if (keyed_ == 0) return kNoSlot;
      for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].hasKey && slots_[i].item && EqualsNoCase(slots_[i].key, key)) return i;
      return kNoSlot;
    }
    auto it = keys_->find(key);
    return it == keys_->end() ? kNoSlot : slotOf_[it->second];
  }
  // The key map, once the keys outgrow a look through the slots.
  void BuildMap() {
    keys_ = std::make_shared<KeyMap>();
    slotOf_.clear();
    freeIds_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      Slot& sl = slots_[i];
      if (!sl.item || !sl.hasKey) continue;
      sl.id = static_cast<std::uint32_t>(slotOf_.size());
      slotOf_.push_back(i);
      keys_->emplace(sl.key, sl.id);
    }
  }
  // The key map, made this collection's own before a change.
  KeyMap& OwnMap() {
    if (!keys_) keys_ = std::make_shared<KeyMap>();
    else if (keys_.use_count() > 1) keys_ = std::make_shared<KeyMap>(*keys_);
    return *keys_;
  }
  void RelinkKeys() {
    if (!keys_) return;
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].item && slots_[i].hasKey) slotOf_[slots_[i].id] = i;
  }

  // Drops removed slots, optionally inserting one item at a 0-based live position, and
  // rebuilds the index structures.
  void Compact(Slot* extra, std::size_t pos) {
    if (!extra) return CompactInPlace();
    std::vector<Slot> out;
    out.reserve(alive_ + 1);
    std::size_t live = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      Slot& s = slots_[i];
      if (!s.item) continue;
      if (live == pos) out.push_back(std::move(*extra));
      out.push_back(std::move(s));
      ++live;
    }
    if (live == pos) out.push_back(std::move(*extra));
    slots_ = std::move(out);
    alive_ = slots_.size();
    RelinkKeys();  // the key map keeps its entries: only their slots change
    RebuildFen();
  }

  // Drops removed slots within the same storage; the key map keeps its nodes.
  void CompactInPlace() {
    std::size_t live = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].item) continue;
      if (live != i) slots_[live] = std::move(slots_[i]);
      ++live;
    }
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(live), slots_.end());
    alive_ = live;
    RelinkKeys();
    RebuildFen();
  }

  void RebuildFen() const {
    if (!fenOn_) return;
    fen_.assign(slots_.size() + 1, 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      std::size_t n = i + 1;
      if (slots_[i].item) fen_[n] += 1;  // gaps count 0: the tree may be built while they stand
      std::size_t parent = n + (n & (~n + 1));
      if (parent < fen_.size()) fen_[parent] += fen_[n];
    }
  }

  // Fenwick tree over slots: 1 for a live slot, 0 for a removed one. It is kept only from the
  // first position asked while there are gaps: positions are slots until something is removed
  // or moved, and a collection read by key or in order never needs it.
  void EnsureFen() const {
    if (fenOn_) return;
    fenOn_ = true;
    RebuildFen();
  }
  void FenAppend() {
    if (!fenOn_) return;
    std::size_t n = fen_.size();  // 1-based index of the new slot
    std::size_t low = n & (~n + 1);
    std::size_t sum = 1;
    for (std::size_t j = n - 1; j > n - low; j -= j & (~j + 1)) sum += fen_[j];
    fen_.push_back(sum);
  }
  void FenAdd(std::size_t slot, int delta) {
    if (!fenOn_) return;
    for (std::size_t i = slot + 1; i < fen_.size(); i += i & (~i + 1))
      fen_[i] = static_cast<std::size_t>(static_cast<long long>(fen_[i]) + delta);
  }
  std::size_t FenPrefix(std::size_t n) const {
    if (alive_ == slots_.size()) return n;  // nothing removed: positions are slots
    EnsureFen();
    std::size_t sum = 0;
    for (; n > 0; n -= n & (~n + 1)) sum += fen_[n];
    return sum;
  }
  // Slot of the k-th live item (1-based k, 1 <= k <= alive_).
  std::size_t FenFind(std::size_t k) const {
    if (alive_ == slots_.size()) return k - 1;
    EnsureFen();
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < fen_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (pos + step < fen_.size() && fen_[pos + step] < k) {
        pos += step;
        k -= fen_[pos];
      }
    }
    return pos;  // 1-based index pos+1, i.e. 0-based slot pos
  }

  std::vector<Slot> slots_;
  mutable std::vector<std::size_t> fen_;
  mutable bool fenOn_ = false;
  // Keys as first given, hashed and compared ignoring case, each with its entry in slotOf_;
  // shared with copies until a key is added or removed.
  std::shared_ptr<KeyMap> keys_;
  std::vector<std::size_t> slotOf_;     // slot of each key entry (kNoSlot once removed)
  std::vector<std::uint32_t> freeIds_;  // entries of removed keys, for reuse
  static constexpr std::size_t kSmall = 8;  // keys looked up without a map up to this many
  std::size_t keyed_ = 0;                   // live items with a key
  std::size_t alive_ = 0;
};

}  // namespace relva::sys
