// The rule of a straight segment against a plane, run through the operators that apply it: the
// curve/surface intersection on the segment as a line, as an edge curve over the line and as a
// p-line of a wall, and the crossing of the edge curve with the surface. All give the same kind
// of answer (a crossing point, a stretch in the plane, nothing) at the same place.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCrossingInterEdgeCrvSur.h"
#include "KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrPLine.h"

namespace {

enum class Meets { kNothing, kCrossing, kInPlane };

// A segment of the wall y = 0 from (x, z) to (x, z), parameters 0 to 1, against the floor z = 0.
struct SegmentPlaneRow {
  const char* name;
  double x0, z0, x1, z1;
  Meets meets;
  double x;  // for a crossing: where
};

void PrintTo(const SegmentPlaneRow& row, std::ostream* os) { *os << row.name; }

// The resolution is 1e-3.
const SegmentPlaneRow kSegmentPlaneRows[] = {
    {"Crossing", 0, -1, 2, 1, Meets::kCrossing, 1},
    {"EndingWithinResolutionAbove", 0, 5e-4, 1, 1, Meets::kCrossing, 0},
    {"EndingShortOfThePlane", 0, 2e-3, 1, 1, Meets::kNothing, 0},
    {"TiltedWithinResolution", 0, 4e-4, 2, -4e-4, Meets::kInPlane, 0},
    {"LyingInThePlane", 0, 0, 2, 0, Meets::kInPlane, 0},
    {"ParallelApart", 0, 0.5, 2, 0.5, Meets::kNothing, 0},
};

class KyrSegmentPlaneRuleTest : public ::testing::TestWithParam<SegmentPlaneRow> {
 protected:
  KyrGeoFactory factory_;
  KyrPlane* floor_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* wall_ = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0));
};

TEST_P(KyrSegmentPlaneRuleTest, EveryOperator_GivesTheSameKindAtTheSamePlace) {
  const SegmentPlaneRow& row = GetParam();
  const KyrMathPoint from(row.x0, 0, row.z0), to(row.x1, 0, row.z1);
  const KyrTestSegment segment = MakeSegment(factory_, from, to);
  KyrSurParam onWall0, onWall1;
  wall_->InvertPoint(from, onWall0);
  wall_->InvertPoint(to, onWall1);
  KyrPLine* pline = factory_.CreatePLine(wall_, onWall0, onWall1);
  ASSERT_NE(pline, nullptr);

  const std::pair<const char*, KyrCurve*> curves[] = {
      {"line", segment.line}, {"edge curve", segment.edgeCurve}, {"p-line", pline}};
  for (const auto& [name, curve] : curves) {
    SCOPED_TRACE(name);
    KyrIntersectionCrvSur op(&factory_, nullptr, curve, floor_, 1);
    op.SetLimits(KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    ASSERT_EQ(op.Run(), 0);
    EXPECT_EQ(op.GetNumberOfPoints(), row.meets == Meets::kCrossing ? 1 : 0);
    EXPECT_EQ(op.GetNumberOfCurves(), row.meets == Meets::kInPlane ? 1 : 0);
    if (op.NextPoint()) {
      EXPECT_NEAR(curve->EvalPoint(op.GetCrvParam()).GetX(), row.x, 1e-3);
    }
  }

  KyrCrossingInterEdgeCrvSur crossing(&factory_, nullptr, segment.edgeCurve, segment.start,
                                      segment.end, floor_, KyrSurLimits());
  ASSERT_EQ(crossing.Run(), 0);
  EXPECT_EQ(crossing.GetNumberOfPoints(), row.meets == Meets::kCrossing ? 1 : 0);
  EXPECT_EQ(crossing.GetNumberOfCurves(), row.meets == Meets::kInPlane ? 1 : 0);
  if (crossing.NextPoint()) {
    EXPECT_NEAR(crossing.GetPointOnEdgeCurve()->GetMathPoint().GetX(), row.x, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSegmentPlaneRuleTest, ::testing::ValuesIn(kSegmentPlaneRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
