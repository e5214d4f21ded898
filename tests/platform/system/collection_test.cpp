/*
 * Checks relva::sys::Collection, an ordered container with one-based positions and optional keys
 * that ignore case, first by fixed examples and then by long random runs. Lookups hand back null
 * pointers or empty optionals when nothing is found, while edits return a CollectionStatus that is
 * true on success and otherwise carries an error number. The random tests apply the same edit to
 * the collection and to a plain vector or a twin collection, then compare count, positions, keys
 * and values. Their generators have fixed seeds, so a failing step comes back on the next run.
 */
#include "relva/system/collection.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace relva::sys;

namespace {

// Reads through the const iterators and not through Item(), so a comparison with this result
// checks the walk separately from access by position.
std::vector<int> Items(const Collection<int>& c) {
  std::vector<int> out;
  for (int v : c) out.push_back(v);
  return out;
}

}  // namespace

TEST(Collection, KeepsInsertionOrderAndOneBasedPositions) {
  Collection<int> c;
  EXPECT_TRUE(c.Add(10, "A"));
  // An item without a key still takes a position: 20 becomes item 2 and "C" lands on 3, while
  // KeyAt(2) has nothing to point to.
  EXPECT_TRUE(c.Add(20));
  EXPECT_TRUE(c.Add(30, "C"));
  ASSERT_EQ(c.Count(), 3u);
  EXPECT_EQ(*c.Item(1), 10);
  EXPECT_EQ(*c.Item(3), 30);
  // Just outside 1..3 on both sides, and below zero: a position out of range gives a null pointer
  // here, not a status.
  EXPECT_EQ(c.Item(0), nullptr);
  EXPECT_EQ(c.Item(4), nullptr);
  EXPECT_EQ(c.Item(-1), nullptr);
  EXPECT_EQ(Items(c), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(*c.KeyAt(1), "A");
  EXPECT_EQ(c.KeyAt(2), nullptr);
  EXPECT_EQ(c.IndexOf("c"), 3u);
}

TEST(Collection, KeysIgnoreWindows1252CaseButNotBlanks) {
  Collection<std::string> c;
  ASSERT_TRUE(c.Add("x", "Ñandú"));
  ASSERT_TRUE(c.Add("y", "ŒUVRE Ÿ"));
  // Letters outside ASCII fold too, but an accent is part of the letter, so "Nandu" is another
  // key; so is the same word with a blank before or after it.
  struct Case {
    const char* key;
    const char* found;  // nullptr: missing
  } cases[] = {
      {"ñANDÚ", "x"}, {"ÑANDÚ", "x"}, {"ñandú", "x"}, {"œuvre ÿ", "y"},
      {"Ñandú ", nullptr}, {" Ñandú", nullptr}, {"Nandu", nullptr},
  };
  for (const Case& k : cases) {
    const std::string* item = c.Item(k.key);
    if (k.found) {
      ASSERT_NE(item, nullptr) << k.key;
      EXPECT_EQ(*item, k.found) << k.key;
      EXPECT_TRUE(c.Exists(k.key));
    } else {
      EXPECT_EQ(item, nullptr) << k.key;
      EXPECT_FALSE(c.Exists(k.key));
    }
  }
  // The key is kept as given.
  EXPECT_EQ(*c.KeyAt(1), "Ñandú");
}

// Lookups hash and compare the given key in place; they must match exactly the texts whose
// folded forms are equal, past the eight-byte ASCII road and through letters, signs that only
// look like letters, the bytes around A..Z and bytes that are not UTF-8.
TEST(Collection, KeysMatchExactlyTheirFoldedForms) {
  // The sign pairs differ by the same bit as a letter and its other case: '@' is 0x40 and '`' is
  // 0x60, just as 'A' is 0x41 and 'a' is 0x61. A fold that flips that bit without checking the
  // range would join them. "ABCDEFGH@" puts the sign in the ninth byte, "@BCDEFGH" in the first of
  // eight. The literal with \xFF is split because a hex escape would otherwise swallow the B after
  // it.
  struct Case {
    const char* stored;
    const char* probe;
    bool same;
  } cases[] = {
      {"ÑANDÚ", "ñandú", true},
      {"Š", "š", true},
      {"Œ", "œ", true},
      {"Ž", "ž", true},
      {"Ÿ", "ÿ", true},
      {"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", true},
      {"NIF_DECLARANTE_AÑO", "nif_declarante_año", true},
      {"PERCEPTOR.NIF_REPRESENTANTE", "perceptor.nif_representante", true},
      {"a\xFF" "B", "A\xFF" "b", true},
      {"Ñ", "N", false},
      {"ß", "ss", false},
      {"×", "÷", false},
      {"Ÿ", "Y", false},
      {"µ", "Μ", false},
      {"Ǆ", "ǆ", false},  // outside Windows-1252: case kept
      {"@[", "`{", false},
      {"ABCDEFGH@", "abcdefgh`", false},
      {"@BCDEFGH", "`bcdefgh", false},
      {"ZYX[WVUT", "zyx{wvut", false},
      {"ZYXWVUTS", "zyxwvuts", true},
      {"ABCDEFGHIJKLMNOPQ", "abcdefghijklmnopr", false},
      {"NIF_DECLARANTE", "NIF_DECLARANTE ", false},
      {"\xC3", "\xE3", false},
      {"\xC3", "\xC3\x83", false},
  };
  for (const Case& k : cases) {
    // Ties the table to FoldCase first, so a row that is wrong in itself stops here and is not
    // taken for a lookup error.
    ASSERT_EQ(FoldCase(k.stored) == FoldCase(k.probe), k.same) << k.stored << " / " << k.probe;
    Collection<int> c;
    // A first item under an unrelated key puts the stored key at position 2, so a lookup that just
    // answers with the first item is noticed.
    ASSERT_TRUE(c.Add(1, "other"));
    ASSERT_TRUE(c.Add(2, k.stored));
    EXPECT_EQ(c.Exists(k.probe), k.same) << k.stored << " / " << k.probe;
    EXPECT_EQ(c.IndexOf(k.probe), k.same ? std::optional<std::size_t>(2) : std::nullopt);
    // Tried in both cases: for equal keys it must be refused and leave two items, for different
    // keys it adds the third item that the else branch below reads.
    EXPECT_EQ(c.Add(3, k.probe).DuplicateKey(), k.same) << k.stored << " / " << k.probe;
    EXPECT_EQ(*c.KeyAt(2), k.stored);
    // With equal folds the probe removes the item stored under the other spelling; with different
    // folds both keys live side by side, 2 under one and 3 under the other.
    if (k.same) {
      EXPECT_TRUE(c.Remove(k.probe));
      EXPECT_FALSE(c.Exists(k.stored));
    } else {
      EXPECT_EQ(*c.Item(k.probe), 3);
      EXPECT_EQ(*c.Item(k.stored), 2);
    }
  }
}

TEST(Collection, DuplicateAndMissingKeysFailWithTheVbNumbers) {
  Collection<int> c;
  ASSERT_TRUE(c.Add(1, "K_1"));
  // Differs from "K_1" in case alone, which is enough to be a duplicate.
  CollectionStatus dup = c.Add(2, "k_1");
  EXPECT_FALSE(dup);
  EXPECT_TRUE(dup.DuplicateKey());
  EXPECT_EQ(dup.Number(), 457);
  EXPECT_EQ(c.Count(), 1u);  // nothing added
  // The number tells how the item was asked for: a missing key gives 5, a position past the end
  // gives 9. The same split holds below for the anchors of AddBefore and AddAfter.
  EXPECT_EQ(c.Remove("K_2").Number(), 5);
  EXPECT_EQ(c.Remove(2).Number(), 9);
  // Starts as null so that the check after the failed lookup shows that no pointer was handed out.
  int* out = nullptr;
  EXPECT_EQ(c.Item("nope", out).Number(), 5);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(c.AddBefore(3, "Z").Number(), 5);
  EXPECT_EQ(c.AddAfter(3, 7).Number(), 9);
  // An empty text is a key like any other.
  EXPECT_TRUE(c.Add(4, ""));
  // The empty key collides with itself, so it is not the same as adding without a key, which can
  // be done many times.
  EXPECT_TRUE(c.Add(5, "").DuplicateKey());
}

// With two arguments the second is the anchor; with three, the second is the new item's key and
// the third the anchor. An anchor given as text is a key, as a number a position.
TEST(Collection, AddsBeforeAndAfterByKeyOrPosition) {
  Collection<int> c;
  c.Add(1, "a");
  c.Add(5, "e");
  EXPECT_TRUE(c.AddBefore(3, "c", "E"));  // 1 3 5
  EXPECT_TRUE(c.AddAfter(4, 2));          // 1 3 4 5
  // Value 0 before position 1, which shifts the other items up by one; the later anchors count
  // from the new order.
  EXPECT_TRUE(c.AddBefore(0, 1));         // 0 1 3 4 5
  EXPECT_TRUE(c.AddAfter(6, "e"));        // ... 5 6 (after the last)
  EXPECT_TRUE(c.AddAfter(2, "b", "A"));
  EXPECT_EQ(Items(c), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(*c.Item("B"), 2);
  EXPECT_EQ(*c.Item("c"), 3);
  EXPECT_EQ(c.IndexOf("e"), 6u);
  // The anchor is valid, so the refusal comes from the key "a", already in use by the item 1.
  EXPECT_TRUE(c.AddBefore(9, "a", 1).DuplicateKey());
}

TEST(Collection, RemoveClosesTheGapAndFreesTheKey) {
  Collection<int> c;
  for (int i = 1; i <= 5; ++i) c.Add(i, "K_" + std::to_string(i));
  // Removing by key leaves 1 3 4 5; the next call takes position 1, not the key "K_1", and leaves
  // 3 4 5.
  EXPECT_TRUE(c.Remove("k_2"));
  EXPECT_TRUE(c.Remove(1));
  EXPECT_EQ(Items(c), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(*c.Item(1), 3);
  EXPECT_FALSE(c.Exists("K_2"));
  EXPECT_TRUE(c.Add(2, "K_2"));  // the key can be used again
  // The key comes back at the end, position 4, and not in its old place; "K_5" has moved down from
  // 5 to 3 through the two removals.
  EXPECT_EQ(c.IndexOf("K_2"), 4u);
  EXPECT_EQ(c.IndexOf("K_5"), 3u);
}

// Random adds, inserts and removals against a plain vector model, enough to compact often.
TEST(Collection, MatchesAPlainModelUnderRandomEdits) {
  struct Entry {
    int value;
    std::string key;
  };
  std::vector<Entry> model;
  Collection<int> c;
  // The seed is fixed, so each run makes the same edits.
  std::mt19937 rng(7);
  int next = 0;
  for (int step = 0; step < 20000; ++step) {
    // Of ten values, 0 to 3 append, 4 inserts, 5 and 6 remove by position and 7 to 9 by key: five
    // add and five remove, so the size wanders up and down and gaps keep appearing.
    int op = static_cast<int>(rng() % 10);
    // An empty model forces an append, which also keeps the rng() % model.size() of the other
    // branches from dividing by zero.
    if (op < 4 || model.empty()) {
      // The number in next is used once, so the key is new and Add has to succeed.
      std::string key = "k" + std::to_string(next);
      ASSERT_TRUE(c.Add(next, key));
      model.push_back({next++, key});
    } else if (op == 4) {
      std::size_t pos = rng() % model.size();
      std::string key = "k" + std::to_string(next);
      // The model counts from 0 and the collection from 1, hence pos + 1 here and in the other
      // calls.
      ASSERT_TRUE(c.AddBefore(next, key, pos + 1));
      model.insert(model.begin() + pos, {next++, key});
    } else if (op < 7) {
      std::size_t pos = rng() % model.size();
      ASSERT_TRUE(c.Remove(pos + 1));
      model.erase(model.begin() + pos);
    } else {
      std::size_t pos = rng() % model.size();
      ASSERT_TRUE(c.Remove(model[pos].key));
      model.erase(model.begin() + pos);
    }
    ASSERT_EQ(c.Count(), model.size());
    if (!model.empty()) {
      // One random item is probed after each step, by position and by key, because comparing the
      // full contents 20000 times would be slow; that comparison is made once at the end.
      std::size_t probe = rng() % model.size();
      ASSERT_EQ(*c.Item(probe + 1), model[probe].value);
      ASSERT_EQ(c.IndexOf(model[probe].key), probe + 1);
    }
  }
  std::vector<int> expected;
  for (const Entry& e : model) expected.push_back(e.value);
  EXPECT_EQ(Items(c), expected);
}

TEST(Collection, ReservedRoomChangesNothingButTheRoom) {
  // Below, at and above the size from which keys are mapped; each filled past its reservation,
  // with keyless items among the keyed, a removal and a copy edited apart.
  for (std::size_t n : {3u, 8u, 9u, 40u}) {
    SCOPED_TRACE(n);
    // Both get the same edits, and just one reserves room; the second is the measure for the
    // first.
    Collection<int> reservada, simple;
    reservada.Reserve(n);
    // Five more than reserved: n = 3 gives the items 0 to 7, of which 3 and 7 have no key.
    for (int i = 0; i < static_cast<int>(n) + 5; ++i) {
      for (Collection<int>* c : {&reservada, &simple}) {
        if (i % 4 == 3) {
          ASSERT_TRUE(c->Add(i));
        } else {
          ASSERT_TRUE(c->Add(i, "Clave" + std::to_string(i)));
        }
      }
    }
    EXPECT_TRUE(reservada.Add(99, "CLAVE0").DuplicateKey());
    ASSERT_TRUE(reservada.Remove("clave1"));
    ASSERT_TRUE(simple.Remove("clave1"));
    // Copied after the removal, so the copy is taken from a collection that has already lost an
    // item; "otra" goes to the copy alone.
    Collection<int> copia = reservada;
    ASSERT_TRUE(copia.Add(100, "otra"));
    EXPECT_EQ(Items(reservada), Items(simple));
    ASSERT_EQ(reservada.Count(), simple.Count());
    for (std::size_t i = 1; i <= simple.Count(); ++i) {
      const std::string* k = simple.KeyAt(i);
      const std::string* kr = reservada.KeyAt(i);
      // Items without a key must sit at the same positions in both.
      ASSERT_EQ(k == nullptr, kr == nullptr);
      if (!k) continue;
      EXPECT_EQ(*kr, *k);
      // substr(5) drops "Clave" and keeps the number, so the lookup is made with "CLAVE12" for a
      // stored "Clave12".
      EXPECT_EQ(reservada.IndexOf("CLAVE" + k->substr(5)), i);
      EXPECT_EQ(*reservada.Item(*k), *simple.Item(*k));
    }
    EXPECT_FALSE(reservada.Exists("otra"));
    EXPECT_EQ(*copia.Item("OTRA"), 100);
  }
}

TEST(Collection, CopiesAreIndependent) {
  Collection<std::string> a;
  // The value comes first and the key second: "1" is a key here, and Remove("1") below looks for
  // that text, not for position 1.
  a.Add("one", "1");
  Collection<std::string> b = a;
  b.Remove("1");
  EXPECT_EQ(a.Count(), 1u);
  EXPECT_EQ(*a.Item("1"), "one");
  EXPECT_EQ(b.Count(), 0u);
}

TEST(Collection, WithKeysOfTakesTheKeysByPositionAndStaysApart) {
  // Twelve keys: past the size that is looked up without a map.
  Collection<std::string> shape;
  for (int i = 0; i < 12; ++i) {
    // The sixth item has no key, so the row built from this shape must leave its own sixth item
    // without one and still give "K7" position 8.
    if (i == 5) shape.Add("sin clave");
    else shape.Add("v" + std::to_string(i), "K" + std::to_string(i));
  }
  std::vector<std::string> values;
  for (int i = 0; i < 12; ++i) values.push_back("w" + std::to_string(i));
  // The shape supplies keys and no values: the value at each position goes under the key at that
  // position.
  Collection<std::string> row = Collection<std::string>::WithKeysOf(shape, std::move(values));
  ASSERT_EQ(row.Count(), 12u);
  EXPECT_EQ(*row.Item("k11"), "w11");
  EXPECT_EQ(*row.Item(6), "w5");
  EXPECT_EQ(row.KeyAt(6), nullptr);
  EXPECT_EQ(row.IndexOf("K7"), 8u);
  EXPECT_EQ(row.Add("x", "K3").DuplicateKey(), true);
  // Keys added to or removed from one are not in the other.
  EXPECT_TRUE(row.Add("nuevo", "NUEVA"));
  EXPECT_TRUE(row.Remove("K0"));
  EXPECT_FALSE(shape.Exists("NUEVA"));
  EXPECT_EQ(*shape.Item("K0"), "v0");
  EXPECT_EQ(*row.Item("K1"), "w1");
  EXPECT_EQ(*shape.Item("K11"), "v11");

  // More items than keys: the rest have none; a shape with a gap gives the same keys.
  shape.Remove("K2");
  // Without "K2" the shape has 11 items and starts K0, K1, K3, so the third value, "c", belongs to
  // "K3". The twelfth value has no counterpart and stays without a key.
  Collection<std::string> more = Collection<std::string>::WithKeysOf(shape, {"a", "b", "c", "d", "e", "f", "g", "h",
                                                                             "i", "j", "k", "l"});
  ASSERT_EQ(more.Count(), 12u);
  EXPECT_EQ(*more.Item("K3"), "c");
  EXPECT_EQ(more.KeyAt(12), nullptr);
  EXPECT_EQ(more.Exists("K2"), false);
}

TEST(Collection, MoveToEndGivesTheNewValueAtTheEnd) {
  Collection<int> c;
  for (int i = 1; i <= 4; ++i) c.Add(i, "K" + std::to_string(i));
  // The stored spelling changes from "K2" to "k2" along with the value, and the items behind the
  // old place each move down one.
  EXPECT_TRUE(c.MoveToEnd("k2", 20));  // the key as given this time
  EXPECT_EQ(Items(c), (std::vector<int>{1, 3, 4, 20}));
  EXPECT_EQ(*c.KeyAt(4), "k2");
  EXPECT_EQ(c.IndexOf("K2"), 4u);
  EXPECT_EQ(c.IndexOf("K3"), 2u);
  EXPECT_TRUE(c.MoveToEnd("k2", 21));  // already last
  EXPECT_EQ(Items(c), (std::vector<int>{1, 3, 4, 21}));
  // A missing key is not added: the call fails and the order stays as it was.
  EXPECT_EQ(c.MoveToEnd("K9", 9).Number(), 5);
  EXPECT_EQ(Items(c), (std::vector<int>{1, 3, 4, 21}));

  Collection<int> copy;
  copy = c;
  // Each round moves the four keys in their present order, so the order comes out unchanged and
  // each item holds the round number, 2 after the last.
  for (int round = 0; round < 3; ++round)
    for (const char* k : {"K1", "K3", "K4", "k2"}) EXPECT_TRUE(copy.MoveToEnd(k, round));
  // Takes the second item to the end: K1, K4, k2, K3.
  EXPECT_TRUE(copy.MoveToEnd("K3", 7));
  EXPECT_EQ(Items(copy), (std::vector<int>{2, 2, 2, 7}));
  EXPECT_EQ(copy.IndexOf("K1"), 1u);
  EXPECT_EQ(*copy.KeyAt(4), "K3");
  EXPECT_EQ(Items(c), (std::vector<int>{1, 3, 4, 21}));  // the original is untouched
}

// MoveToEnd against Remove followed by Add on a twin, through adds, removals and compactions.
TEST(Collection, MoveToEndEqualsRemoveThenAdd) {
  // a uses MoveToEnd where b uses Remove and Add; other edits go to both alike.
  Collection<int> a, b;
  std::vector<std::string> keys;
  std::mt19937 rng(11);
  int next = 0;
  for (int step = 0; step < 6000; ++step) {
    int op = static_cast<int>(rng() % 10);
    // Of ten values two append, one removes, one inserts and six move, so the collections grow
    // slowly while most steps are moves.
    if (op < 2 || keys.empty()) {
      std::string key = "Key" + std::to_string(next);
      ASSERT_TRUE(a.Add(next, key));
      ASSERT_TRUE(b.Add(next, key));
      keys.push_back(key);
      ++next;
    } else if (op == 2) {
      std::size_t k = rng() % keys.size();
      ASSERT_TRUE(a.Remove(keys[k]));
      ASSERT_TRUE(b.Remove(keys[k]));
      keys.erase(keys.begin() + k);
    } else if (op == 3) {
      // Each item here has a key, so keys is as long as the collection and a non-empty keys means
      // that Count() is not zero.
      std::size_t pos = rng() % a.Count();
      std::string key = "Key" + std::to_string(next);
      ASSERT_TRUE(a.AddBefore(next, key, pos + 1));
      ASSERT_TRUE(b.AddBefore(next, key, pos + 1));
      keys.push_back(key);
      ++next;
    } else {
      std::string key = keys[rng() % keys.size()];
      // Both twins then keep the new spelling, while keys holds the old one; later lookups still
      // match since case is ignored.
      if (op == 4) key[0] = 'k';  // other case
      ASSERT_TRUE(a.MoveToEnd(key, next));
      ASSERT_TRUE(b.Remove(key));
      ASSERT_TRUE(b.Add(next, key));
      ++next;
    }
    ASSERT_EQ(a.Count(), b.Count());
    // The full comparison looks up each item, so it is made at each step while small and every 50
    // steps after that.
    if (step % 50 == 0 || a.Count() < 40) {
      ASSERT_EQ(Items(a), Items(b));
      for (std::size_t i = 1; i <= a.Count(); ++i) {
        ASSERT_EQ(*a.KeyAt(i), *b.KeyAt(i));
        ASSERT_EQ(a.IndexOf(*b.KeyAt(i)), i);
        ASSERT_EQ(*a.Item(*b.KeyAt(i)), *b.Item(i));
      }
    }
  }
  EXPECT_EQ(Items(a), Items(b));
}

// Copies share their keys until one of them adds or removes one; collections of few keys look
// them up without a map and get one as they grow; positions asked now and then, after moves and
// removals, come from a tree built only then. All of it against plain models.
TEST(Collection, CopiesOfSharedKeysMatchTheirModelsUnderRandomEdits) {
  struct Entry {
    int value;
    std::string key;
  };
  using Model = std::vector<Entry>;
  // A plain linear search, with the size of the model as the answer for a missing key.
  auto find = [](const Model& m, const std::string& key) {
    for (std::size_t i = 0; i < m.size(); ++i)
      if (EqualsNoCase(m[i].key, key)) return i;
    return m.size();
  };
  std::mt19937 rng(23);
  std::vector<Collection<int>> cs(1);
  std::vector<Model> ms(1);
  // The slots start at the largest size_t, which is no position in these collections, and are
  // shared by different keys and copies. A slot used for one key is offered again for another, so
  // the answers must be right whatever hint comes in.
  std::vector<std::size_t> hints(64, static_cast<std::size_t>(-1));
  int next = 0;
  for (int step = 0; step < 30000; ++step) {
    std::size_t w = rng() % cs.size();
    Collection<int>& c = cs[w];
    Model& m = ms[w];
    int op = static_cast<int>(rng() % 12);
    if (op < 3 || m.empty()) {
      // With just 40 possible keys many additions meet a key already there, and the status must
      // then agree with the model.
      std::string key = "Clave" + std::to_string(rng() % 40);
      bool there = find(m, key) < m.size();
      EXPECT_EQ(c.Add(next, key).DuplicateKey(), there);
      if (!there) m.push_back({next, key});
      ++next;
    } else if (op == 3) {
      std::size_t i = rng() % m.size();
      ASSERT_TRUE(c.Remove(m[i].key));
      m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (op < 8) {
      std::size_t i = rng() % m.size();
      std::string key = m[i].key;
      if (op == 4) key[0] = 'c';  // the other case, kept as given
      std::size_t& hint = hints[rng() % hints.size()];
      // Of the operations 4 to 7, the odd ones use the plain form and the even ones the form with
      // a hint; both must leave the same order.
      ASSERT_TRUE(op % 2 ? c.MoveToEnd(key, next) : c.MoveToEnd(key, int(next), hint));
      m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
      m.push_back({next++, key});
    } else if (op == 8 && cs.size() < 6) {
      cs.push_back(cs[w]);  // cs may move: c and m are not used again this step
      ms.push_back(ms[w]);
      continue;
    } else if (op == 8) {
      // A copy over a collection already used, bigger or smaller, with gaps or without.
      std::size_t x = rng() % cs.size();
      // x may be equal to w, so assigning a collection to itself is covered as well.
      cs[x] = cs[w];
      ms[x] = ms[w];
      continue;
    } else if (op == 9) {
      std::size_t i = rng() % m.size();
      std::size_t& hint = hints[rng() % hints.size()];
      const int* v = c.ItemHint(m[i].key, hint);
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(*v, m[i].value);
      // No key starting with "Otra" is ever added, so a hint that points at a real item must still
      // give null.
      std::string missing = "Otra" + std::to_string(step);
      EXPECT_EQ(c.ItemHint(missing, hint), nullptr);
    } else if (op == 10 && rng() % 20 == 0) {
      c.Clear();
      m.clear();
    } else if (op == 11 && rng() % 3 == 0 && cs.size() < 6) {
      // New values under the keys of this one, which may have gaps.
      std::vector<int> values;
      // The new model keeps the keys and their order and takes new values, which go to WithKeysOf
      // in that same order.
      Model n = m;
      for (Entry& e : n) values.push_back(e.value = next++);
      cs.push_back(Collection<int>::WithKeysOf(c, std::move(values)));
      ms.push_back(std::move(n));
      continue;
    } else {
      // Also reached by operations 10 and 11 when their extra conditions fail. The model is not
      // empty here, because an empty one went to the first branch.
      std::size_t i = rng() % m.size();
      ASSERT_EQ(*c.Item(i + 1), m[i].value);
      ASSERT_EQ(*c.KeyAt(i + 1), m[i].key);
      ASSERT_EQ(c.IndexOf(m[i].key), i + 1);
    }
    ASSERT_EQ(c.Count(), m.size());
  }
  // Compares each copy in full, so an edit to one that leaked into another through shared keys
  // shows here even if no later step touched it.
  for (std::size_t w = 0; w < cs.size(); ++w) {
    std::vector<int> expected;
    for (const Entry& e : ms[w]) expected.push_back(e.value);
    EXPECT_EQ(Items(cs[w]), expected) << "copy " << w;
    for (std::size_t i = 0; i < ms[w].size(); ++i) {
      EXPECT_EQ(*cs[w].Item(ms[w][i].key), ms[w][i].value);
      EXPECT_EQ(*cs[w].KeyAt(i + 1), ms[w][i].key);
    }
  }
}
