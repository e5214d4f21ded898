// A collection walked in a file that includes Qt first: Qt's keyword macros ("slots", "signals",
// "emit") must not change what the collection's code means there.
#include <QObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "relva/system/collection.h"

namespace {
// A type of this file only, so that its collection's code is the one compiled here.
struct SoloAqui {
  int n;
};
}  // namespace

TEST(CollectionAfterQt, IteratesItsItemsInOrder) {
  relva::sys::Collection<SoloAqui> c;
  for (int i = 1; i <= 3; ++i) c.Add(SoloAqui{i}, "K_" + std::to_string(i));
  c.Remove(2);
  std::vector<int> vistos;
  for (const SoloAqui& s : c) vistos.push_back(s.n);
  EXPECT_EQ(vistos, (std::vector<int>{1, 3}));
  const auto& constante = c;
  int suma = 0;
  for (const SoloAqui& s : constante) suma += s.n;
  EXPECT_EQ(suma, 4);
}
