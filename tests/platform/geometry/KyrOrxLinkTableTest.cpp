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
TEST(KyrOrxLinkTableLarge, RandomAddsAndRemoves_AgreeWithACountOfTheLinks) {
  constexpr int kGeometries = 3000;
  constexpr int kOthers = 500;
  std::vector<long> geometries(kGeometries);
  std::vector<long> others(kOthers);
  const auto geometry = [&](int i) { return reinterpret_cast<const KyrOrxObject*>(&geometries[i]); };
  const auto other = [&](int i) { return static_cast<const void*>(&others[i]); };
  KyrOrxLinkTable<const void*> table;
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

}  // namespace
