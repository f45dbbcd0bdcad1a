// The end of a confusion of two straight edges, propagated from a common point, and the
// edge-curve computation over the confused stretches must answer the same question the same way:
// the ends the propagation gives are within the tolerance when measured again, so the stretches
// merge (or are too short, which is a degenerate confusion), never "apart". Edges that leave a
// corner at 45 degrees on one plane, elsewhere in space, at other angles, and edges that stand
// near the tolerance apart all along.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrConfusionPropagationCrvCrv.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"

namespace {

// Edge 1 runs from a0 to a1, edge 2 from b0 to b1, both propagated from their first points;
// `merged` when the confused stretch is longer than the tolerance (an edge curve is made), else
// the computation finds it degenerate.
struct EndRow {
  const char* name;
  KyrMathPoint a0, a1, b0, b1;
  bool merged;
};

void PrintTo(const EndRow& row, std::ostream* os) { *os << row.name; }

double ParamOf(KyrPointOnEdgeCurve* point, KyrCurve* curve) {
  KyrCrvParam param;
  EXPECT_TRUE(point->GetParam(curve, param));
  return param.GetParam();
}

class KyrConfusionEndMergeTest : public ::testing::TestWithParam<EndRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrConfusionEndMergeTest, ConfusedStretch_IsMergedOrDegenerateNeverApart) {
  const EndRow& row = GetParam();
  const double tolerance = factory_.GetResolution();
  const KyrTestSegment e1 = MakeSegment(factory_, row.a0, row.a1);
  const KyrTestSegment e2 = MakeSegment(factory_, row.b0, row.b1);
  KyrConfusionPropagationCrvCrv* propagation =
      KyrCreateConfusionPropagation(&factory_, nullptr, e1.start, e1.end, e1.edgeCurve, e2.start,
                                    e2.end, e2.edgeCurve, tolerance);
  ASSERT_EQ(propagation->Run(), 0);
  ASSERT_TRUE(propagation->GetConfusion());
  KyrPointOnEdgeCurve* end1 = propagation->GetConfusionEndOnCurve(e1.edgeCurve);
  KyrPointOnEdgeCurve* end2 = propagation->GetConfusionEndOnCurve(e2.edgeCurve);
  ASSERT_TRUE(end1 && end2);
  const double ends[2] = {ParamOf(end1, e1.edgeCurve), ParamOf(end2, e2.edgeCurve)};
  EXPECT_LE(e1.edgeCurve->EvalPoint(KyrCrvParam(ends[0]))
                .DistanceTo(e2.edgeCurve->EvalPoint(KyrCrvParam(ends[1]))),
            tolerance);

  KyrEdgeCurveComputationCx2* computation =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, e1.edgeCurve, e2.edgeCurve);
  computation->SetLimits(KyrCrvParam(0.0), KyrCrvParam(ends[0]), KyrCrvParam(0.0),
                         KyrCrvParam(ends[1]));
  computation->SetDegenerated(1);
  ASSERT_EQ(computation->Run(), 0);
  double distance = -1.0;
  ASSERT_TRUE(computation->GetDistance(distance));
  EXPECT_LE(distance, tolerance);
  EXPECT_EQ(computation->IsSuccessful(), row.merged);
  EXPECT_EQ(computation->GetDiagnostic(), row.merged
                                              ? KyrEdgeCurveComputationCx2::kDiagnosticNone
                                              : KyrEdgeCurveComputationCx2::kDiagnosticDegenerate);
  if (KyrEdgeCurve* shared = computation->GetEdgeCurve()) {
    EXPECT_EQ(shared->GetReferenceCurve(), e1.edgeCurve);
    EXPECT_EQ(shared->GetOrientation(e2.edgeCurve), 1);
  }
  computation->Remove();
  RemoveConfusionPropagation(propagation);
}

// At an angle a, the edges part by the tolerance t after the length t / (2 sin(a / 2)): longer
// than t below 60 degrees. The corners are those of boxes turned about a vertical edge.
const EndRow kEndRows[] = {
    // A box's top edge (2,2,2) -> (0,2,2) and a turned box's edge (2,2,2) -> (3/2,5/2,2).
    {"FortyFiveDegreesAtABoxCorner", {2, 2, 2}, {0, 2, 2}, {2, 2, 2}, {1.5, 2.5, 2}, true},
    {"FortyFiveDegreesTheOtherWay", {2, 2, 0}, {2, 0, 0}, {2, 2, 0}, {2.5, 1.5, 0}, true},
    {"FortyFiveDegreesFarFromTheOrigin",
     {1000.25, -750.5, 3.125},
     {1010.25, -750.5, 3.125},
     {1000.25, -750.5, 3.125},
     {1005.25, -745.5, 3.125},
     true},
    // On the plane x + y + z = 1, at the cube's vertex (1,0,0): the edge to (0,0,0) and the
    // skin's edge to (1/2,1/2,0) in the face z = 0.
    {"FortyFiveDegreesAtACubeVertex", {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0.5, 0.5, 0}, true},
    {"FortyFiveDegreesOnATiltedPlane",
     {0, 0, 0},
     {1.1547005383792517, 1.1547005383792517, 1.1547005383792517},
     {0, 0, 0},
     {1.8164965809277258, -0.18350341907227374, 0.816496580927726},
     true},
    {"ThirtyDegrees", {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {1.7320508075688772, 1, 0}, true},
    {"SeventyDegrees",
     {0, 0, 0},
     {2, 0, 0},
     {0, 0, 0},
     {0.6840402866513374, 1.8793852415718169, 0},
     false},
    {"RightAngle", {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, false},
    // Starting half the tolerance apart and crossing at 45 degrees: the gap shrinks, then grows
    // to the tolerance.
    {"FortyFiveDegreesFromHalfTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {0, -5e-4, 0},
     {1.4142135623730951, 1.4137135623730951, 0},
     true},
    // Parallel edges exactly at, and just within, the tolerance all along.
    {"ParallelAtTheTolerance", {0, 0, 0}, {2, 0, 0}, {0, 0.001, 0}, {2, 0.001, 0}, true},
    {"ParallelJustWithinTheTolerance",
     {0.1, 0.2, 0.3},
     {2.1, 0.2, 0.3},
     {0.1, 0.2009999999, 0.3},
     {2.1, 0.2009999999, 0.3},
     true},
    // Parting slowly: a slope of 1/1000 reaches the tolerance after a length of about 1.
    {"PartingSlowly", {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {2, 0.002, 0}, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrConfusionEndMergeTest, ::testing::ValuesIn(kEndRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
