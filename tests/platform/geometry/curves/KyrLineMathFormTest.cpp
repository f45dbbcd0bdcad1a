// The mathematical form of a line: a unit direction parametrised by length, and the scale that
// turns the line's own parameter into that length.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"

namespace {
struct MathLineRow {
  const char* name;
  bool twoPoints;  // made from `a` to `b`, otherwise through `a` along `b`
  KyrMathPoint a;
  KyrMathVector b;
  double scale;
  KyrMathVector direction;
};
void PrintTo(const MathLineRow& row, std::ostream* os) { *os << row.name; }
class KyrLineMathFormTest : public ::testing::TestWithParam<MathLineRow> {};
}  // namespace

TEST_P(KyrLineMathFormTest, MathLine_ReadsTheLineAtParameterTimesScale) {
  const MathLineRow& row = GetParam();
  KyrGeoFactory factory;
  KyrLine* line = row.twoPoints ? factory.CreateLine(row.a, row.a + row.b)
                                : factory.CreateLine(row.a, KyrMathDirection(row.b));
  ASSERT_NE(line, nullptr);
  KyrMathLine math;
  double scale = 0.0;
  line->GetMathLine(math, scale);
  EXPECT_NEAR(scale, row.scale, 1e-14);
  ExpectNear(math.GetOrigin(), row.a);
  ExpectNear(math.GetDirection().GetVector(), row.direction);
  for (double t : {-3.0, 0.0, 0.5, 1.0, 10.0}) {
    ExpectNear(math.EvalPoint(t * scale), line->EvalPoint(KyrCrvParam(t)), 1e-12);
    EXPECT_NEAR(math.Project(line->EvalPoint(KyrCrvParam(t))), t * scale, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrLineMathFormTest,
    ::testing::Values(
        MathLineRow{"TwoPointsLengthFive", true, {1, 2, 3}, {3, 4, 0}, 5.0, {0.6, 0.8, 0}},
        MathLineRow{"TwoPointsShort", true, {0, 0, 0}, {0, 0, -0.01}, 0.01, {0, 0, -1}},
        MathLineRow{"AlongADirection", false, {-1, 0, 2}, {0, 3, 4}, 1.0, {0, 0.6, 0.8}}),
    [](const ::testing::TestParamInfo<MathLineRow>& info) { return std::string(info.param.name); });
