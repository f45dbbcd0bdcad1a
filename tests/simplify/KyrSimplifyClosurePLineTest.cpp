// The closure cache on p-lines: a p-line's limits are those of an unbounded line, so its two
// ends never meet; it closes when it runs along a direction in which its surface closes (the
// cap circles of a cylinder, seen on its lateral face), and only then. An edge curve answers
// through the curve it is made on.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSurParam.h"

namespace {

struct Row {
  const char* name;
  bool onCylinder;  // else on a plane
  KyrSurParam start, end;
  bool closed;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"AlongTheTurnOfACylinder", true, KyrSurParam(0, 0.5), KyrSurParam(KyrPI, 0.5), true},
    {"BackwardsAlongTheTurn", true, KyrSurParam(2, 1), KyrSurParam(1, 1), true},
    {"AlongTheAxisOfACylinder", true, KyrSurParam(1, 0), KyrSurParam(1, 2), false},
    {"AcrossACylinder", true, KyrSurParam(0, 0), KyrSurParam(1, 1), false},
    {"AlongUOnAPlane", false, KyrSurParam(0, 0.5), KyrSurParam(1, 0.5), false},
};

class KyrSimplifyClosurePLineTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrGeoFactory factory_;
  KyrSimplifyClosureCache cache_;
};

TEST_P(KyrSimplifyClosurePLineTest, ClosesAlongAClosedDirectionOnly) {
  const Row& row = GetParam();
  KyrSurface* surface = nullptr;
  if (row.onCylinder) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    surface = factory_.CreateCylinder(axis, 0.5);
  } else {
    surface =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  }
  ASSERT_NE(surface, nullptr);
  KyrPLine* line = factory_.CreatePLine(surface, row.start, row.end);
  ASSERT_NE(line, nullptr);
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(cache_.IsCurveClosed(line), row.closed);
  EXPECT_EQ(cache_.IsCurveClosed(curve), row.closed);
  cache_.Clear();
}

INSTANTIATE_TEST_SUITE_P(PLines, KyrSimplifyClosurePLineTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
