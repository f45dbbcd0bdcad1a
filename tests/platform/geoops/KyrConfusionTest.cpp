// Confusion of two points on a curve and on a surface, through the operators and through the
// one-call tools: points at one place, within the tolerance, beyond it; refused arguments.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrConfusionPtOnSurPtOnSur.h"
#include "KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrGeoTools.h"
#include "KyrPointOnSurface.h"

namespace {

// Two points of the edge from (0, 0, 0) to (10, 0, 0) at parameters t1 and t2 (a length of 10
// per unit), and the two points of the plane z = 0 at the same places.
struct ConfusionRow {
  const char* name;
  double t1, t2;
  // A distance in space, not in parameters; a negative value acts as zero.
  double tolerance;
  bool confused;
};

void PrintTo(const ConfusionRow& row, std::ostream* os) { *os << row.name; }

class KyrConfusionTest : public ::testing::TestWithParam<ConfusionRow> {
 protected:
  // GoogleTest builds a new fixture for each row, so no geometry is shared between rows.
  KyrGeoFactory factory_;
};

// Puts the same question four ways, by operator and by tool, on the curve and on the surface, and
// expects one answer from all of them.
TEST_P(KyrConfusionTest, TwoPoints_AreConfusedWithinTheTolerance) {
  const ConfusionRow& row = GetParam();
  const KyrTestSegment edge = MakeSegment(factory_, {0, 0, 0}, {10, 0, 0});
  KyrPointOnEdgeCurve* p1 =
      factory_.CreatePointOnEdgeCurve(edge.line, KyrCrvParam(row.t1), edge.edgeCurve);
  KyrPointOnEdgeCurve* p2 =
      factory_.CreatePointOnEdgeCurve(edge.line, KyrCrvParam(row.t2), edge.edgeCurve);
  KyrConfusionPtOnCrvPtOnCrv* onCurve =
      KyrCreateConfusion(&factory_, nullptr, p1, p2, edge.edgeCurve, row.tolerance, 0);
  EXPECT_EQ(onCurve->GetConfusion(), row.confused);
  // The answer is read first, since the operator must not be used once removed.
  onCurve->Remove();
  // The tool is given the line itself, where the operator above took the edge curve over it.
  EXPECT_EQ(KyrGeoTools::KyrGetConfusion(&factory_, nullptr, p1, p2, edge.line, row.tolerance),
            row.confused);

  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam s1, s2;
  // The plane's parameters are found from the points in space, so the test does not rely on how
  // the plane sets its origin and axes.
  plane->InvertPoint(edge.line->EvalPoint(KyrCrvParam(row.t1)), s1);
  plane->InvertPoint(edge.line->EvalPoint(KyrCrvParam(row.t2)), s2);
  KyrConfusionPtOnSurPtOnSur* onSurface =
      KyrCreateConfusion(&factory_, nullptr, factory_.CreatePointOnSurface(plane, s1),
                         factory_.CreatePointOnSurface(plane, s2), row.tolerance, 0);
  EXPECT_EQ(onSurface->GetConfusion(), row.confused);
  onSurface->Remove();
  EXPECT_EQ(KyrGeoTools::KyrGetConfusion(&factory_, nullptr, s1, s2, plane, row.tolerance),
            row.confused);
}

// Parameter gaps are multiplied by the edge length of 10: 9e-5 is 0.0009 apart, within 0.001,
// while 2e-4 is 0.002 apart and beyond it. From 0.1 to 0.4 is a distance of 3, under 3.5. In the
// last row the points are 0.0001 apart, too far for a tolerance of zero.
const ConfusionRow kConfusionRows[] = {
    {"AtOnePlace", 0.3, 0.3, 0.001, true},
    {"WithinTheTolerance", 0.3, 0.3 + 9e-5, 0.001, true},
    {"BeyondTheTolerance", 0.3, 0.3 + 2e-4, 0.001, false},
    {"ApartWithALargeTolerance", 0.1, 0.4, 3.5, true},
    {"NegativeToleranceIsZero", 0.3, 0.3 + 1e-5, -1.0, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrConfusionTest, ::testing::ValuesIn(kConfusionRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrConfusionRulesTest, MissingOrMismatchedArguments_AreRefused) {
  KyrGeoFactory factory;
  const KyrTestSegment edge = MakeSegment(factory, {0, 0, 0}, {1, 0, 0});
  KyrPlane* first = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* second = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0));
  KyrPointOnSurface* a = factory.CreatePointOnSurface(first, KyrSurParam(0, 0));
  KyrPointOnSurface* b = factory.CreatePointOnSurface(second, KyrSurParam(0, 0));
  // Each point is sound on its own plane; the pair is refused because the planes differ.
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateConfusion(&factory, nullptr, a, b, 1.0, 0); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrGeoTools::KyrGetConfusion(&factory, nullptr, edge.start, edge.end, nullptr, 1.0);
            }),
            KyrGeoOperatorsError::kBadArgument);
  // Equal parameters are not enough for an answer: without a surface they name no place, so the
  // call is refused instead of returning true.
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrGeoTools::KyrGetConfusion(&factory, nullptr, KyrSurParam(0, 0), KyrSurParam(0, 0),
                                           nullptr, 1.0);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

}  // namespace
