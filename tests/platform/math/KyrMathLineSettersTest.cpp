// The line's setters change one of its two parts and keep the other.

#include <gtest/gtest.h>

#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"

namespace {

TEST(KyrMathLineSettersTest, OriginAndDirection_EachKeepsTheOther) {
  KyrMathLine line(KyrMathPoint(1, 2, 3), KyrMathDirection(0, 0, 1));
  line.SetOrigin(KyrMathPoint(-1, 0, 0));
  EXPECT_EQ(line.GetOrigin(), KyrMathPoint(-1, 0, 0));
  EXPECT_EQ(line.EvalPoint(2.0), KyrMathPoint(-1, 0, 2)) << "the direction stays";
  line.SetDirection(KyrMathDirection(0, 3, 0));
  EXPECT_EQ(line.GetOrigin(), KyrMathPoint(-1, 0, 0)) << "the origin stays";
  EXPECT_EQ(line.EvalPoint(2.0), KyrMathPoint(-1, 2, 0)) << "the direction is a unit one";
}

}  // namespace
