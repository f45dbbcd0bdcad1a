/*
 * Takes one name dictionary through insertion, lookup and emptying: Insert answers 1 for a new
 * name and 0 for a repeated or null one, and positions count from 1, with null for those outside
 * the range.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrOrxNameDictionary.h"

namespace {

// Names are kept once each, in the order of their first insertion, as copies.
TEST(KyrOrxNameDictionary, Insertions_KeptOnceInFirstOrder) {
  KyrOrxNameDictionary names(10);
  std::string edge = "KyrVqEdge";
  EXPECT_EQ(names.Insert("KyrVqFace"), 1);
  EXPECT_EQ(names.Insert(edge.c_str()), 1);
  EXPECT_EQ(names.Insert("KyrVqFace"), 0);
  EXPECT_EQ(names.Insert(nullptr), 0);
  edge = "changed";
  ASSERT_EQ(names.Size(), 2);
  EXPECT_STREQ(names.GetName(1), "KyrVqFace");
  EXPECT_STREQ(names.GetName(2), "KyrVqEdge");
  EXPECT_EQ(names.GetName(0), nullptr);
  EXPECT_EQ(names.GetName(3), nullptr);
  EXPECT_TRUE(names.Contains("KyrVqEdge"));
  EXPECT_FALSE(names.Contains("changed"));
  EXPECT_FALSE(names.Contains(nullptr));
  names.RemoveAll();
  EXPECT_EQ(names.Size(), 0);
  // After RemoveAll a name seen before counts as new again.
  EXPECT_EQ(names.Insert("KyrVqEdge"), 1);
}

}  // namespace
