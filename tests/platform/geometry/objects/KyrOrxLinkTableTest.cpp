#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "KyrOrxLinkTable.h"

namespace {

// The table never reads the objects it links: addresses in an array stand for them.
class KyrOrxLinkTableTest : public ::testing::Test {
 protected:
  const KyrOrxObject* Geometry(int i) const {
    return reinterpret_cast<const KyrOrxObject*>(&slots_[i]);
  }
  const void* Other(int i) const { return &others_[i]; }

  KyrOrxLinkTable<const void*> table_;

 private:
  long slots_[4] = {};
  long others_[8] = {};
};

TEST_F(KyrOrxLinkTableTest, ManyLinksOfOneObject_CountedRemovedOneByOneAndForgotten) {
  // Six links from one geometry, one of them twice: more than a list holds in place.
  for (int i = 0; i < 5; ++i) table_.Add(Geometry(0), Other(i));
  table_.Add(Geometry(0), Other(2));
  table_.Add(Geometry(1), Other(2));
  EXPECT_EQ(table_.Count(Geometry(0), nullptr), 6);
  EXPECT_EQ(table_.Count(Geometry(0), Other(2)), 2);

  EXPECT_TRUE(table_.Remove(Geometry(0), Other(2)));
  EXPECT_EQ(table_.Count(Geometry(0), Other(2)), 1);
  EXPECT_TRUE(table_.Remove(Geometry(0), Other(0)));
  EXPECT_FALSE(table_.Remove(Geometry(0), Other(0)));
  EXPECT_EQ(table_.Count(Geometry(0), nullptr), 4);
  EXPECT_EQ(table_.Count(Geometry(0), Other(4)), 1);

  // Forgetting the geometry leaves the other geometry's link to the same object.
  table_.Forget(Geometry(0));
  EXPECT_EQ(table_.Count(Geometry(0), nullptr), 0);
  EXPECT_EQ(table_.Count(Geometry(1), Other(2)), 1);
  EXPECT_FALSE(table_.Remove(Geometry(0), Other(4)));
}

TEST_F(KyrOrxLinkTableTest, ForgetOther_TakesEveryLinkToItFromEveryGeometry) {
  // Geometry 0 links to object 0 three times among links to others; geometry 1 once.
  table_.Add(Geometry(0), Other(0));
  table_.Add(Geometry(0), Other(1));
  table_.Add(Geometry(0), Other(0));
  table_.Add(Geometry(0), Other(3));
  table_.Add(Geometry(0), Other(0));
  table_.Add(Geometry(1), Other(0));
  table_.ForgetOther(Other(0));
  EXPECT_EQ(table_.Count(Geometry(0), Other(0)), 0);
  EXPECT_EQ(table_.Count(Geometry(0), nullptr), 2);
  EXPECT_EQ(table_.Count(Geometry(1), nullptr), 0);
  // The links left are still taken out from both sides.
  EXPECT_TRUE(table_.Remove(Geometry(0), Other(3)));
  table_.ForgetOther(Other(1));
  EXPECT_EQ(table_.Count(Geometry(0), nullptr), 0);
}

// Thousands of objects, adding and removing links in a random order, checked at every step
// against a plain count of the links: the tables grow many times and shrink back, and lists go
// past the links they hold in place and back.
// Random additions, removals and both forgets on `Table`, checked after each step against a count
// of the links.
template <class Table>
void RandomAddsAndRemoves() {
  constexpr int kGeometries = 3000;
  constexpr int kOthers = 500;
  std::vector<long> geometries(kGeometries);
  std::vector<long> others(kOthers);
  const auto geometry = [&](int i) { return reinterpret_cast<const KyrOrxObject*>(&geometries[i]); };
  const auto other = [&](int i) { return static_cast<const void*>(&others[i]); };
  Table table;
  std::map<std::pair<int, int>, int> links;  // (geometry, other) -> number of links
  std::mt19937 random(27);
  const auto countOf = [&](int g) {
    int n = 0;
    for (auto it = links.lower_bound({g, 0}); it != links.end() && it->first.first == g; ++it) {
      n += it->second;
    }
    return n;
  };
  for (int step = 0; step < 60000; ++step) {
    const int g = static_cast<int>(random() % kGeometries);
    const int o = static_cast<int>(random() % kOthers);
    const unsigned what = random() % 100;
    if (what < 55) {
      table.Add(geometry(g), other(o));
      ++links[{g, o}];
    } else if (what < 90) {
      auto found = links.find({g, o});
      const bool had = found != links.end();
      ASSERT_EQ(table.Remove(geometry(g), other(o)), had) << "step " << step;
      if (had && --found->second == 0) links.erase(found);
    } else if (what < 97) {
      table.Forget(geometry(g));
      links.erase(links.lower_bound({g, 0}), links.lower_bound({g + 1, 0}));
    } else {
      table.ForgetOther(other(o));
      for (int i = 0; i < kGeometries; ++i) links.erase({i, o});
    }
    ASSERT_EQ(table.Count(geometry(g), nullptr), countOf(g)) << "step " << step;
    auto found = links.find({g, o});
    ASSERT_EQ(table.Count(geometry(g), other(o)), found == links.end() ? 0 : found->second)
        << "step " << step;
  }
  for (int g = 0; g < kGeometries; ++g) {
    ASSERT_EQ(table.Count(geometry(g), nullptr), countOf(g)) << "geometry " << g;
  }
  // Every link left is still taken out from both sides.
  for (const auto& [key, n] : links) {
    for (int i = 0; i < n; ++i) EXPECT_TRUE(table.Remove(geometry(key.first), other(key.second)));
  }
  for (int g = 0; g < kGeometries; ++g) EXPECT_EQ(table.Count(geometry(g), nullptr), 0);
  for (int o = 0; o < kOthers; ++o) table.ForgetOther(other(o));
}

TEST(KyrOrxLinkTableLarge, RandomAddsAndRemoves_AgreeWithACountOfTheLinks) {
  RandomAddsAndRemoves<KyrOrxLinkTable<const void*>>();
}

// A table kept at most five eighths full (the weak links') answers the same.
TEST(KyrOrxLinkTableLarge, FiveEighthsFull_RandomAddsAndRemoves_AgreeWithACountOfTheLinks) {
  RandomAddsAndRemoves<KyrOrxLinkTable<const void*, 5>>();
}

// A large model's links, given back in another order than they were added: the tables grow and
// shrink many times over, and every link left is still found (from both sides) after each step.
template <class Table>
void GrowAndShrinkBack() {
  constexpr int kObjects = 40000;
  std::vector<long> geometries(kObjects);
  std::vector<long> others(kObjects);
  const auto geometry = [&](int i) { return reinterpret_cast<const KyrOrxObject*>(&geometries[i]); };
  const auto other = [&](int i) { return static_cast<const void*>(&others[i]); };
  Table table;
  for (int round = 0; round < 2; ++round) {
    // Geometry i links to other i, and every third one to other i + 1 as well.
    for (int i = 0; i < kObjects; ++i) {
      table.Add(geometry(i), other(i));
      if (i % 3 == 0 && i + 1 < kObjects) table.Add(geometry(i), other(i + 1));
    }
    const auto linksOf = [](int i, bool evenGone, bool oddGone) {
      const bool gone = i % 2 == 0 ? evenGone : oddGone;
      return gone ? 0 : (i % 3 == 0 && i + 1 < kObjects ? 2 : 1);
    };
    // Even geometries go first, through both sides in turn; then the odd ones.
    for (int i = 0; i < kObjects; i += 2) {
      if (i % 4 == 0) {
        table.Forget(geometry(i));
      } else {
        EXPECT_TRUE(table.Remove(geometry(i), other(i)));
        if (i % 3 == 0 && i + 1 < kObjects) {
          EXPECT_TRUE(table.Remove(geometry(i), other(i + 1)));
        }
      }
    }
    for (int i = 0; i < kObjects; ++i) {
      ASSERT_EQ(table.Count(geometry(i), nullptr), linksOf(i, true, false)) << "geometry " << i;
    }
    // The odd geometries are let go from the side of the objects they link to.
    for (int i = 1; i < kObjects; i += 2) table.ForgetOther(other(i));
    for (int i = 0; i < kObjects; ++i) {
      const int left = i % 2 == 1 && i % 3 == 0 && i + 1 < kObjects ? 1 : 0;
      ASSERT_EQ(table.Count(geometry(i), nullptr), left) << "geometry " << i;
    }
    for (int i = 1; i < kObjects; i += 2) table.ForgetOther(other(i + 1));
    for (int i = 0; i < kObjects; ++i) ASSERT_EQ(table.Count(geometry(i), nullptr), 0);
    EXPECT_FALSE(table.Remove(geometry(3), other(4)));
  }
}

TEST(KyrOrxLinkTableLarge, TablesGrowAndShrinkBack_KeepingEveryLinkLeft) {
  GrowAndShrinkBack<KyrOrxLinkTable<const void*>>();
}

// At most half and five eighths full: a shrunk side must not grow again at once, and the links
// stay found through every growth and shrink.
TEST(KyrOrxLinkTableLarge, LowerShares_TablesGrowAndShrinkBack_KeepingEveryLinkLeft) {
  GrowAndShrinkBack<KyrOrxLinkTable<const void*, 4>>();
  GrowAndShrinkBack<KyrOrxLinkTable<const void*, 5>>();
}

// One object linked from more geometries than ForgetOther keeps in place, some several times.
TEST_F(KyrOrxLinkTableTest, ForgetOther_OfAnObjectLinkedFromManyGeometries) {
  long many[20] = {};
  for (int round = 0; round < 3; ++round) {
    for (long& g : many) table_.Add(reinterpret_cast<const KyrOrxObject*>(&g), Other(5));
  }
  table_.Add(reinterpret_cast<const KyrOrxObject*>(&many[7]), Other(6));
  table_.ForgetOther(Other(5));
  for (long& g : many) {
    const auto* geometry = reinterpret_cast<const KyrOrxObject*>(&g);
    EXPECT_EQ(table_.Count(geometry, nullptr), &g == &many[7] ? 1 : 0);
  }
  EXPECT_TRUE(table_.Remove(reinterpret_cast<const KyrOrxObject*>(&many[7]), Other(6)));
}

}  // namespace
