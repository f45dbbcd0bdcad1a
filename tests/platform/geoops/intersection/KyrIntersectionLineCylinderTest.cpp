// A straight curve and a cylinder, through the curve/surface intersection and the crossing of an
// edge curve with a face: two crossings, a tangent point, none, a stretch on a meridian, each
// kept within the limits, checked against the exact geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCrossingInterEdgeCrvSur.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrLine.h"
#include "KyrMathAxis.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One expected crossing: where, whether it touches, and the crossing's signature on the face.
struct Hit {
  KyrMathPoint at;
  bool tangent;
  short signature;
};

// The segment runs from `from` (parameter 0) to `to` (1) against the cylinder of radius 1 about
// the z axis with heights in [-2, 2].
struct Row {
  const char* name;
  KyrMathPoint from, to;
  std::vector<Hit> hits;
  bool onMeridian;
  double zFrom, zTo;  // the stretch on the meridian
  double gap = 1e-9;  // how far a hit may be from the cylinder (a tangency within resolution)
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const double kChord = std::sqrt(0.75);

const Row kRows[] = {
    {"ThroughTheAxis",
     {-3, 0, 0},
     {3, 0, 0},
     {{{-1, 0, 0}, false, -1}, {{1, 0, 0}, false, 1}},
     false,
     0,
     0},
    {"Offset",
     {3, 0.5, 0.5},
     {-3, 0.5, 0.5},
     {{{kChord, 0.5, 0.5}, false, -1}, {{-kChord, 0.5, 0.5}, false, 1}},
     false,
     0,
     0},
    {"Oblique", {0, 0, -1}, {2, 0, 1}, {{{1, 0, 0}, false, 1}}, false, 0, 0},
    {"EndOnTheCylinder", {0, 0, 0}, {0, 1, 0}, {{{0, 1, 0}, false, 1}}, false, 0, 0},
    {"Tangent", {-3, 1, 0}, {3, 1, 0}, {{{0, 1, 0}, true, 0}}, false, 0, 0},
    {"TangentWithinResolution",
     {-3, -1.0004, 1},
     {3, -1.0004, 1},
     {{{0, -1, 1}, true, 0}},
     false,
     0,
     0,
     5e-4},
    {"ApartBeyondResolution", {-3, 1.002, 0}, {3, 1.002, 0}, {}, false, 0, 0},
    {"Inside", {0, 0, 0}, {0.5, 0, 0}, {}, false, 0, 0},
    {"AboveTheHeights", {-3, 0, 3}, {3, 0, 3}, {}, false, 0, 0},
    {"AlongTheAxisInside", {0.5, 0, -1}, {0.5, 0, 1}, {}, false, 0, 0},
    {"AlongTheAxisOutside", {2, 0, -1}, {2, 0, 1}, {}, false, 0, 0},
    {"OnTheSeamMeridian", {1, 0, -3}, {1, 0, 3}, {}, true, -2, 2},
    {"OnAMeridianDown", {0, 1, 1}, {0, 1, -1}, {}, true, 1, -1},
};

class KyrLineCylinderTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    cylinder_ = factory_.CreateCylinder(axis, 1.0);
  }
  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
  const KyrSurLimits limits_{0.0, -2.0, 2.0 * kPi, 2.0};
};

TEST_P(KyrLineCylinderTest, CurveSurface_HitsOrTheMeridianStretch) {
  const Row& row = GetParam();
  KyrLine* line = factory_.CreateLine(row.from, row.to);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, cylinder_, 1);
  op->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  op->SetLimits(limits_);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.hits.size()));
  for (const Hit& hit : row.hits) {
    ASSERT_TRUE(op->NextPoint());
    const KyrMathPoint onLine = line->EvalPoint(op->GetCrvParam());
    ExpectNearPoint(onLine, hit.at, row.gap);
    ExpectNearPoint(cylinder_->EvalPoint(op->GetSurParam()), hit.at, row.gap);
    EXPECT_TRUE(limits_.IsContaining(op->GetSurParam(), 0.0));
    EXPECT_EQ(op->GetPointType(), hit.tangent ? KyrIntersectionCrvSur::kPointTangent
                                              : KyrIntersectionCrvSur::kPointTransversal);
  }
  ASSERT_EQ(op->GetNumberOfCurves(), row.onMeridian ? 1 : 0);
  if (row.onMeridian) {
    ASSERT_TRUE(op->NextCurve());
    const KyrCrvLimits stretch = op->GetCrvLimits();
    KyrPCurve* pcurve = op->GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), cylinder_);
    const KyrMathPoint start = line->EvalPoint(stretch.GetLow());
    const KyrMathPoint end = line->EvalPoint(stretch.GetHigh());
    EXPECT_NEAR(start.GetZ(), row.zFrom, 1e-9);
    EXPECT_NEAR(end.GetZ(), row.zTo, 1e-9);
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(0.0)), start);
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(1.0)), end);
  }
  op->Remove();
}

TEST_P(KyrLineCylinderTest, EdgeCrossing_HitsWithSignaturesOrTheMergedStretch) {
  const Row& row = GetParam();
  const KyrTestSegment edge = MakeSegment(factory_, row.from, row.to);
  KyrCrossingInterEdgeCrvSur* op = KyrCreateCrossingInterEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, cylinder_, limits_);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.hits.size()));
  for (const Hit& hit : row.hits) {
    ASSERT_TRUE(op->NextPoint());
    KyrPointOnEdgeCurve* point = op->GetPointOnEdgeCurve();
    ASSERT_NE(point, nullptr);
    ExpectNearPoint(point->GetMathPoint(), hit.at, row.gap);
    ExpectNearPoint(cylinder_->EvalPoint(op->GetSurParam()), hit.at, row.gap);
    EXPECT_EQ(op->GetSignature(), hit.signature);
    EXPECT_FALSE(op->IsMixedSolution());
  }
  ASSERT_EQ(op->GetNumberOfCurves(), row.onMeridian ? 1 : 0);
  if (row.onMeridian) {
    ASSERT_TRUE(op->NextCurve());
    KyrPointOnEdgeCurve* first = nullptr;
    KyrPointOnEdgeCurve* second = nullptr;
    KyrEdgeCurve* merged = op->GetEdgeCurve(first, second);
    ASSERT_NE(merged, nullptr);
    KyrPCurve* pcurve = op->GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_TRUE(merged->HasCurve(pcurve));
    EXPECT_NEAR(first->GetMathPoint().GetZ(), row.zFrom, 1e-9);
    EXPECT_NEAR(second->GetMathPoint().GetZ(), row.zTo, 1e-9);
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(0.0)), first->GetMathPoint());
    ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(1.0)), second->GetMathPoint());
    // The whole edge lies on the cylinder only when its ends are within the heights.
    EXPECT_EQ(op->GetTotalConfusion(), std::fabs(row.from.GetZ()) <= 2.0);
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrLineCylinderTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits of the cylinder's angles keep the hits whose angle falls in them, at any turn.
TEST_F(KyrLineCylinderTest, AngleLimits_KeepTheHitsInTheirTurn) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(-3, 0, 0), KyrMathPoint(3, 0, 0));
  // [-pi / 2, pi / 2] holds the hit at x = 1 (angle 0), not the one at x = -1 (angle pi).
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, line, cylinder_, 1);
  op->SetLimits(KyrSurLimits(-kPi / 2, -2, kPi / 2, 2));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  ASSERT_TRUE(op->NextPoint());
  EXPECT_NEAR(op->GetSurParam().GetU(), 0.0, 1e-12);
  ExpectNearPoint(line->EvalPoint(op->GetCrvParam()), KyrMathPoint(1, 0, 0));
  op->Remove();
  // [pi / 2, 3 pi / 2] holds the other.
  op = KyrCreateIntersection(&factory_, nullptr, line, cylinder_, 1);
  op->SetLimits(KyrSurLimits(kPi / 2, -2, 3 * kPi / 2, 2));
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), 1);
  ASSERT_TRUE(op->NextPoint());
  EXPECT_NEAR(op->GetSurParam().GetU(), kPi, 1e-12);
  op->Remove();
}

}  // namespace
