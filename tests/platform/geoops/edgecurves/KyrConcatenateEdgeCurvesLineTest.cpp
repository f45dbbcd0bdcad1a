// Whether two straight edge curves make one line, where their shared ends or the second's far
// end stand at the resolution from the first as their coordinates give it: a corner merged at
// the resolution keeps the point each edge ended at, 1 on one edge and 0.999 on the other, and
// 1 - 0.999 is a rounding above 1e-3. Within the resolution is one reading for all of the tests,
// the shared predicate's, so the merged seam's pieces make one edge again; beyond it they stay.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestOwedMembers.h"

namespace {

// The first stretch runs from (0,0,0) to (1,0,0); the second from (x0, y0, 0) to (x1, y1, 0).
struct LineRow {
  std::string name;
  double x0, y0, x1, y1;
  int expected;
};
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class KyrConcatenateLineTest : public ::testing::TestWithParam<LineRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  struct Stretch {
    KyrEdgeCurve* curve = nullptr;
    KyrPointOnEdgeCurve* from = nullptr;
    KyrPointOnEdgeCurve* to = nullptr;
  };
  // The edge curve of the line from `a` to `b`, run from a to b.
  Stretch Segment(const KyrMathPoint& a, const KyrMathPoint& b) {
    Stretch stretch;
    KyrLine* line = factory_.CreateLine(a, b);
    EXPECT_NE(line, nullptr);
    stretch.curve = factory_.CreateEdgeCurve(line);
    stretch.from = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), stretch.curve);
    stretch.to = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1.0), stretch.curve);
    EXPECT_TRUE(stretch.curve && stretch.from && stretch.to);
    return stretch;
  }

  KyrGeoFactory factory_;
};

TEST_P(KyrConcatenateLineTest, IsConcatenableAndRun_OneLineWithinTheResolution) {
  const LineRow& row = GetParam();
  ASSERT_EQ(factory_.GetResolution(), 1e-3);
  const Stretch a = Segment(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const Stretch b = Segment(KyrMathPoint(row.x0, row.y0, 0), KyrMathPoint(row.x1, row.y1, 0));
  int count = -1;
  EXPECT_EQ(KyrConcatenateEdgeCurves::IsConcatenable(a.curve, a.from, a.to, b.curve, b.from,
                                                     b.to, nullptr, nullptr, count),
            row.expected);
  EXPECT_EQ(count, row.expected ? 2 : 0);

  // The chain run: one line from the first's start to the second's end, or no result.
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  ASSERT_NE(op, nullptr);
  op->AddInput(a.curve, a.from, a.to);
  op->AddInput(b.curve, b.from, b.to);
  EXPECT_EQ(op->Run(), 0);
  KyrEdgeCurve* result = op->GetResult();
  ASSERT_EQ(result != nullptr, row.expected == 1);
  if (result) {
    const KyrMathPoint start = a.from->GetMathPoint();
    const KyrMathPoint end = b.to->GetMathPoint();
    KyrMathTransformation1D wa, wb;
    ASSERT_TRUE(op->GetCorrespondingTransformation1D(a.curve, wa));
    ASSERT_TRUE(op->GetCorrespondingTransformation1D(b.curve, wb));
    EXPECT_EQ(result->EvalPoint(KyrCrvParam(wa.Apply(0.0))).DistanceTo(start), 0.0);
    EXPECT_EQ(result->EvalPoint(KyrCrvParam(wb.Apply(1.0))).DistanceTo(end), 0.0);
  }
  op->Remove();
}

// 1 - 0.999 = 0.0010000000000000009 and 1 - 0.998999 = 0.001001: the first is the resolution as
// coordinates carry it, the second is beyond it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, KyrConcatenateLineTest,
    ::testing::Values(LineRow{"MeetingAtOnePoint", 1, 0, 2, 0, 1},
                      LineRow{"SharedEndsTheResolutionApart", 0.999, 0, 2, 0, 1},
                      LineRow{"SharedEndsTheResolutionApartPast", 1.001, 0, 2, 0, 1},
                      LineRow{"SidewaysByTheResolution", 1, 1 - 0.999, 2, 1 - 0.999, 1},
                      LineRow{"SharedEndsBeyondTheResolution", 0.998999, 0, 2, 0, 0},
                      LineRow{"SharedEndsTwiceTheResolutionApart", 0.998, 0, 2, 0, 0},
                      LineRow{"SidewaysByTwiceTheResolution", 1, 0.002, 2, 0.002, 0},
                      LineRow{"FarEndOffTheLine", 1, 0, 2, 0.004, 0},
                      LineRow{"TurningBack", 1, 0, 0.5, 0, 0}),
    [](const ::testing::TestParamInfo<LineRow>& info) { return info.param.name; });

}  // namespace
