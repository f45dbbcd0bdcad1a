// Surface limits carried by a map of the parameter plane.

#include <gtest/gtest.h>

#include "KyrMathTransformation2D.h"
#include "KyrSurLimits.h"

// Maps one rectangle, u 1 to 3 and v 2 to 5, in place by several maps and expects sorted limits
// each time, while empty limits must stay empty.
TEST(KyrSurLimitsTransfoTest, ApplyTransformation2D_GivesTheBoxOfTheImageCorners) {
  struct Row {
    const char* name;
    KyrMathTransformation2D map;
    KyrSurLimits expected;
  };
  // The quarter turn sends (u, v) to (-v, u): corners (1, 2) and (3, 5) land on (-2, 1) and (-5,
  // 3), then get sorted.
  const Row rows[] = {
      {"Identity", KyrMathTransformation2D(), KyrSurLimits(1, 2, 3, 5)},
      {"ScaleAndShift", KyrMathTransformation2D(2, 0, 0, 2, 1, -1), KyrSurLimits(3, 3, 7, 9)},
      {"Swap", KyrMathTransformation2D(0, 1, 1, 0, 0, 0), KyrSurLimits(2, 1, 5, 3)},
      {"Reverse", KyrMathTransformation2D(-1, 0, 0, 1, 0, 0), KyrSurLimits(-3, 2, -1, 5)},
      {"QuarterTurn", KyrMathTransformation2D(0, -1, 1, 0, 0, 0), KyrSurLimits(-5, 1, -2, 3)},
  };
  for (const Row& row : rows) {
    KyrSurLimits limits(1, 2, 3, 5);
    limits.ApplyTransformation2D(row.map);
    EXPECT_EQ(limits, row.expected) << row.name;
  }
  KyrSurLimits empty;
  empty.ApplyTransformation2D(KyrMathTransformation2D(2, 0, 0, 2, 1, 1));
  EXPECT_TRUE(empty.IsEmpty());
}
