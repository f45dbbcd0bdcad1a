// The query of a running clean-up of newer unused objects: scopes per container, nested.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxCleanNewerUnused.h"

TEST(KyrOrxCleanNewerUnused, Scope_MarksItsContainerOnlyWhileItLives) {
  KyrGeoFactory cleaned, other;
  KyrCartesianPoint* inCleaned = cleaned.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrCartesianPoint* inOther = other.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);
  EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 0);
  {
    KyrOrxCleanNewerUnusedScope scope(&cleaned);
    EXPECT_EQ(KyrOrxCleanNewerUnused(), 1);
    EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 1);
    EXPECT_EQ(KyrOrxCleanNewerUnused(inOther), 0);
    {
      KyrOrxCleanNewerUnusedScope nested(&cleaned);
      EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 1);
    }
    EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 1);  // the outer scope still runs
  }
  EXPECT_EQ(KyrOrxCleanNewerUnused(), 0);
  EXPECT_EQ(KyrOrxCleanNewerUnused(inCleaned), 0);
}
