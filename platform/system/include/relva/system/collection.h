#pragma once

// VB's Collection: items in insertion order, 1-based positions, optional text keys that are
// unique and compared ignoring Windows-1252 case (never trimmed). Failures come back as a
// status that callers test; nothing throws.
//
// Costs: Add at the end O(1) amortised; key lookup O(1), without building any text;
// position lookup, Remove and MoveToEnd O(log n), position lookup O(1) while nothing has been
// removed or moved since the last compaction; Add before/after an item O(n).

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
  };

 public:
  Collection() { fen_.push_back(0); }
  // A small copy has room to move each of its items to the end once without growing
  // (records copied from a prototype get every property assigned).
  Collection(const Collection& o) : keys_(o.keys_), alive_(o.alive_) {
    std::size_t room = std::min<std::size_t>(o.slots_.size(), 64);
    slots_.reserve(o.slots_.size() + room);
    slots_.insert(slots_.end(), o.slots_.begin(), o.slots_.end());
    fen_.reserve(o.fen_.size() + room);
    fen_.insert(fen_.end(), o.fen_.begin(), o.fen_.end());
  }
  Collection& operator=(const Collection& o) {
    if (this != &o) *this = Collection(o);
    return *this;
  }
  Collection(Collection&&) = default;
  Collection& operator=(Collection&&) = default;

  std::size_t Count() const { return alive_; }
  bool Empty() const { return alive_ == 0; }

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
    if (s.hasKey) keys_.erase(keys_.find(std::string_view(s.key)));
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
    auto it = keys_.find(key);
    if (it == keys_.end()) return {CollectionError::InvalidArgument};
    std::size_t from = it->second;
    Slot& s = slots_[from];
    if (s.key != key) s.key.assign(key);  // Add keeps the key as given this time
    if (from + 1 == slots_.size()) {
      s.item = std::move(item);
      return {};
    }
    Slot moved{std::move(item), std::move(s.key), true};
    s.item.reset();
    s.key.clear();
    s.hasKey = false;
    FenAdd(from, -1);
    --alive_;
    // Once the slots are full, reuse them if at least half are gaps; otherwise grow.
    if (slots_.size() == slots_.capacity() && (slots_.size() - alive_) * 2 >= slots_.size())
      Compact(nullptr, 0);
    slots_.push_back(std::move(moved));
    FenAppend();
    ++alive_;
    it->second = slots_.size() - 1;
    return {};
  }

  void Clear() {
    slots_.clear();
    keys_.clear();
    fen_.assign(1, 0);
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

  bool Exists(std::string_view key) const { return keys_.find(key) != keys_.end(); }

  // 1-based position of the item with this key.
  std::optional<std::size_t> IndexOf(std::string_view key) const {
    auto it = keys_.find(key);
    if (it == keys_.end()) return std::nullopt;
    return FenPrefix(it->second + 1);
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
      auto it = keys_.find(which.Key());
      if (it == keys_.end()) return {CollectionError::InvalidArgument};
      slot = it->second;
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
  CollectionStatus Insert(T item, const std::string_view* key, std::size_t pos) {
    if (key && keys_.find(*key) != keys_.end()) return {CollectionError::DuplicateKey};
    Slot s{std::move(item), key ? std::string(*key) : std::string(), key != nullptr};
    if (pos == alive_) {
      slots_.push_back(std::move(s));
      FenAppend();
      if (key) keys_.emplace(std::string(*key), slots_.size() - 1);
      ++alive_;
    } else {
      Compact(&s, pos);
    }
    return {};
  }

  // Drops removed slots, optionally inserting one item at a 0-based live position, and
  // rebuilds the index structures.
  void Compact(Slot* extra, std::size_t pos) {
    if (!extra) return CompactInPlace();
    std::vector<Slot> out;
    out.reserve(alive_ + 1);
    // The key map keeps its nodes: only their slots change.
    std::vector<std::size_t> moved(slots_.size());
    std::size_t live = 0;
    std::size_t extraSlot = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      Slot& s = slots_[i];
      if (!s.item) continue;
      if (live == pos) {
        extraSlot = out.size();
        out.push_back(std::move(*extra));
      }
      moved[i] = out.size();
      out.push_back(std::move(s));
      ++live;
    }
    if (live == pos) {
      extraSlot = out.size();
      out.push_back(std::move(*extra));
    }
    for (auto& entry : keys_) entry.second = moved[entry.second];
    slots_ = std::move(out);
    alive_ = slots_.size();
    if (slots_[extraSlot].hasKey) keys_.emplace(slots_[extraSlot].key, extraSlot);
    RebuildFen();
  }

  // Drops removed slots within the same storage; the key map keeps its nodes.
  void CompactInPlace() {
    std::size_t live = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].item) continue;
      fen_[i] = live;  // scratch until rebuilt: new slot of slot i
      if (live != i) slots_[live] = std::move(slots_[i]);
      ++live;
    }
    for (auto& entry : keys_) entry.second = fen_[entry.second];
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(live), slots_.end());
    alive_ = live;
    RebuildFen();
  }

  void RebuildFen() {
    fen_.assign(slots_.size() + 1, 0);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      std::size_t n = i + 1;
      fen_[n] += 1;
      std::size_t parent = n + (n & (~n + 1));
      if (parent < fen_.size()) fen_[parent] += fen_[n];
    }
  }

  // Fenwick tree over slots: 1 for a live slot, 0 for a removed one.
  void FenAppend() {
    std::size_t n = fen_.size();  // 1-based index of the new slot
    std::size_t low = n & (~n + 1);
    std::size_t sum = 1;
    for (std::size_t j = n - 1; j > n - low; j -= j & (~j + 1)) sum += fen_[j];
    fen_.push_back(sum);
  }
  void FenAdd(std::size_t slot, int delta) {
    for (std::size_t i = slot + 1; i < fen_.size(); i += i & (~i + 1))
      fen_[i] = static_cast<std::size_t>(static_cast<long long>(fen_[i]) + delta);
  }
  std::size_t FenPrefix(std::size_t n) const {
    if (alive_ == slots_.size()) return n;  // nothing removed: positions are slots
    std::size_t sum = 0;
    for (; n > 0; n -= n & (~n + 1)) sum += fen_[n];
    return sum;
  }
  // Slot of the k-th live item (1-based k, 1 <= k <= alive_).
  std::size_t FenFind(std::size_t k) const {
    if (alive_ == slots_.size()) return k - 1;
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
  std::vector<std::size_t> fen_;
  // Keys as given; hashed and compared ignoring case.
  std::unordered_map<std::string, std::size_t, KeyHashNoCase, KeyEqualNoCase> keys_;
  std::size_t alive_ = 0;
};

}  // namespace relva::sys
