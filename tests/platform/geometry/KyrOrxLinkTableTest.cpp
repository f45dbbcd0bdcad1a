#include <gtest/gtest.h>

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

}  // namespace
