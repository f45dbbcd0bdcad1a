// Confusion of two points on a curve and on a surface, through the operators and through the
// one-call tools: points at one place, within the tolerance, beyond it; refused arguments.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrConfusionPtOnSurPtOnSur.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrGeoTools.h"
#include "KyrPointOnSurface.h"
#include "KyrCircle.h"
#include "KyrEdgeCurve.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrPointOnEdgeCurve.h"

#include <numbers>

namespace {

// Two points of the edge from (0, 0, 0) to (10, 0, 0) at parameters t1 and t2 (a length of 10
// per unit), and the two points of the plane z = 0 at the same places.
struct ConfusionRow {
  const char* name;
  double t1, t2;
  double tolerance;
  bool confused;
};

void PrintTo(const ConfusionRow& row, std::ostream* os) { *os << row.name; }

class KyrConfusionTest : public ::testing::TestWithParam<ConfusionRow> {
 protected:
  KyrGeoFactory factory_;
};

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
  onCurve->Remove();
  EXPECT_EQ(KyrGeoTools::KyrGetConfusion(&factory_, nullptr, p1, p2, edge.line, row.tolerance),
            row.confused);

  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam s1, s2;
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

const ConfusionRow kConfusionRows[] = {
    {"AtOnePlace", 0.3, 0.3, 0.001, true},
    {"WithinTheTolerance", 0.3, 0.3 + 9e-5, 0.001, true},
    {"BeyondTheTolerance", 0.3, 0.3 + 2e-4, 0.001, false},
    {"ApartWithALargeTolerance", 0.1, 0.4, 3.5, true},
    {"NegativeToleranceIsZero", 0.3, 0.3 + 1e-5, -1.0, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrConfusionTest, ::testing::ValuesIn(kConfusionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two points on a closed curve are measured along it: the circle's two ends, at one position, are
// a whole turn apart; two points of the circle close by along it are confused. A point that
// gives no parameter on the curve is measured by position.
TEST(KyrConfusionRulesTest, OnAClosedCurve_TheArcDecides) {
  KyrGeoFactory factory;
  KyrCircle* circle =
      factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 2.0);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(circle);
  auto at = [&](double t) {
    return factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(t), curve);
  };
  struct Row {
    const char* name;
    double t1, t2;
    bool confused;
  };
  const double turn = 2 * std::numbers::pi;
  for (const Row& row : {Row{"the two ends", 0, turn, false},
                         Row{"close by across angle 0", 1e-5, turn - 1e-5, false},
                         Row{"close by along the circle", 1.0, 1.0 + 1e-4, true},
                         Row{"a quarter apart", 0, turn / 4, false}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KyrGeoTools::KyrGetConfusion(&factory, nullptr, at(row.t1), at(row.t2), circle, 1e-3),
              row.confused);
    EXPECT_EQ(KyrGeoTools::KyrGetConfusion(&factory, nullptr, at(row.t1), at(row.t2), curve, 1e-3),
              row.confused);
    // The operator, made and run, answers as the question asked at once.
    KyrConfusionPtOnCrvPtOnCrv* op =
        KyrCreateConfusion(&factory, nullptr, at(row.t1), at(row.t2), circle, 1e-3, 0);
    EXPECT_EQ(op->GetConfusion(), row.confused);
    op->Remove();
  }
  // Measured on a curve the points do not lie on: by position.
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
  EXPECT_TRUE(KyrGeoTools::KyrGetConfusion(&factory, nullptr, at(0), at(turn), line, 1e-3));
}

TEST(KyrConfusionRulesTest, MissingOrMismatchedArguments_AreRefused) {
  KyrGeoFactory factory;
  const KyrTestSegment edge = MakeSegment(factory, {0, 0, 0}, {1, 0, 0});
  KyrPlane* first = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrPlane* second = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 1, 0));
  KyrPointOnSurface* a = factory.CreatePointOnSurface(first, KyrSurParam(0, 0));
  KyrPointOnSurface* b = factory.CreatePointOnSurface(second, KyrSurParam(0, 0));
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateConfusion(&factory, nullptr, a, b, 1.0, 0); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrGeoTools::KyrGetConfusion(&factory, nullptr, edge.start, edge.end, nullptr, 1.0);
            }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrGeoTools::KyrGetConfusion(&factory, nullptr, KyrSurParam(0, 0), KyrSurParam(0, 0),
                                           nullptr, 1.0);
            }),
            KyrGeoOperatorsError::kBadArgument);
}

}  // namespace
