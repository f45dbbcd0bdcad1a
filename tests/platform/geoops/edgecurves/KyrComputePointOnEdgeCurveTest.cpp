// The point of an edge curve at a parameter: a hint standing at that parameter is answered
// itself, a hint only near it is not; refused arguments.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrComputePointOnEdgeCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

// On the edge curve of the line from (0, 0, 0) to (1, 0, 0) (parameter = x), hints at the
// parameters 0 and 1.
struct HintRow {
  const char* name;
  double param;
  int answered;  // 1 the first hint, 2 the second, 0 a new point
};
void PrintTo(const HintRow& row, std::ostream* os) { *os << row.name; }

class KyrComputePointOnEdgeCurveTest : public ::testing::TestWithParam<HintRow> {
 protected:
  void SetUp() override {
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    edgeCurve_ = factory_.CreateEdgeCurve(line_);
    ASSERT_NE(edgeCurve_, nullptr);
    start_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(0), edgeCurve_);
    end_ = factory_.CreatePointOnEdgeCurve(line_, KyrCrvParam(1), edgeCurve_);
    ASSERT_NE(start_, nullptr);
    ASSERT_NE(end_, nullptr);
  }
  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrEdgeCurve* edgeCurve_ = nullptr;
  KyrPointOnEdgeCurve* start_ = nullptr;
  KyrPointOnEdgeCurve* end_ = nullptr;
};

// Only the very parameter of a hint answers it: a point 1e-4 from the start, within the
// resolution (1e-3), is a point of its own, so that a stretch from the start to it keeps two
// distinct ends.
TEST_P(KyrComputePointOnEdgeCurveTest, AHintIsAnsweredAtItsOwnParameterOnly) {
  const HintRow& row = GetParam();
  for (short orientation : {1, -1, 2}) {
    KyrPointOnEdgeCurve* point = ComputePointOnEdgeCurve(&factory_, line_, KyrCrvParam(row.param),
                                                         edgeCurve_, orientation, start_, end_);
    ASSERT_NE(point, nullptr) << orientation;
    KyrPointOnEdgeCurve* expected = row.answered == 1 ? start_ : row.answered == 2 ? end_ : nullptr;
    if (expected) {
      EXPECT_EQ(point, expected) << orientation;
      continue;
    }
    EXPECT_NE(point, start_) << orientation;
    EXPECT_NE(point, end_) << orientation;
    EXPECT_EQ(point->GetEdgeCurve(), edgeCurve_);
    EXPECT_NEAR(point->GetParam().GetParam(), row.param, 1e-15) << orientation;
    EXPECT_NEAR(point->GetMathPoint().DistanceTo(KyrMathPoint(row.param, 0, 0)), 0, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrComputePointOnEdgeCurveTest,
                         ::testing::Values(HintRow{"AtTheStart", 0, 1}, HintRow{"AtTheEnd", 1, 2},
                                           HintRow{"WithinTheResolutionOfTheStart", 1e-4, 0},
                                           HintRow{"WithinTheResolutionOfTheEnd", 1 - 1e-4, 0},
                                           HintRow{"Inside", 0.5, 0}),
                         [](const ::testing::TestParamInfo<HintRow>& info) {
                           return info.param.name;
                         });

// Hints that are missing or lie on another edge curve are passed over; a parameter the factory
// refuses gives null with no hint there; missing arguments and an unknown orientation are null
// reports.
TEST_F(KyrComputePointOnEdgeCurveTest, OtherHintsAreIgnoredAndRefusalsAnswerNull) {
  KyrLine* other = factory_.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrEdgeCurve* otherCurve = factory_.CreateEdgeCurve(other);
  KyrPointOnEdgeCurve* foreign = factory_.CreatePointOnEdgeCurve(other, KyrCrvParam(0), otherCurve);
  ASSERT_NE(foreign, nullptr);
  KyrPointOnEdgeCurve* point =
      ComputePointOnEdgeCurve(&factory_, line_, KyrCrvParam(0), edgeCurve_, 2, foreign, nullptr);
  ASSERT_NE(point, nullptr);
  EXPECT_NE(point, foreign);
  EXPECT_EQ(point->GetEdgeCurve(), edgeCurve_);
  EXPECT_EQ(
      ComputePointOnEdgeCurve(&factory_, line_, KyrCrvParam(0), edgeCurve_, 2, nullptr, start_),
      start_);

  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(
      ComputePointOnEdgeCurve(&factory_, other, KyrCrvParam(0.5), edgeCurve_, 2, start_, end_),
      nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before);
  EXPECT_EQ(ComputePointOnEdgeCurve(nullptr, line_, KyrCrvParam(0), edgeCurve_, 2, start_, end_),
            nullptr);
  EXPECT_EQ(
      ComputePointOnEdgeCurve(&factory_, nullptr, KyrCrvParam(0), edgeCurve_, 2, start_, end_),
      nullptr);
  EXPECT_EQ(ComputePointOnEdgeCurve(&factory_, line_, KyrCrvParam(0), nullptr, 2, start_, end_),
            nullptr);
  EXPECT_EQ(ComputePointOnEdgeCurve(&factory_, line_, KyrCrvParam(0), edgeCurve_, 0, start_, end_),
            nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 4);
}

}  // namespace
