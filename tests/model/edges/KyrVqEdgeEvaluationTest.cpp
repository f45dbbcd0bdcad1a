// The edge's evaluations on its curve (length, middle point, tangent) and its boxes, on the
// straight edges of the unit cube and on circle arcs, both ways along the curve; the ends of an
// arc in the wrong order, arcs reduced to a point and the tangent threshold.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathAdvancedBox.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::CodeOf;
constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), kEps);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), kEps);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kEps);
}
void ExpectNear(const KyrMathVector& actual, const KyrMathVector& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), kEps);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), kEps);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kEps);
}
void ExpectBox(const KyrMathBox& box, const KyrMathPoint& low, const KyrMathPoint& high) {
  ASSERT_FALSE(box.IsEmpty());
  ExpectNear(box.GetLow(), low);
  ExpectNear(box.GetHigh(), high);
}

/// Edges made by hand on a curve between two new vertices.
class EdgeMaker {
 public:
  explicit EdgeMaker(KyrGeoFactory& factory) : factory_(factory) {}
  /// An edge on `curve` (whose reference curve is `reference`) with `orientation`, its start
  /// point at `start` and its end point at `end` (parameters of the reference curve).
  KyrVqEdge* Make(KyrCurve* reference, KyrEdgeCurve* curve, short orientation, double start,
                  double end) {
    KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetCurve(curve, orientation);
    edge->SetStartVertex(NewVertex(), 1);
    edge->SetEndVertex(NewVertex(), 1);
    edge->SetVerticesPointsOnEdgeCurve(
        factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(start), curve),
        factory_.CreatePointOnEdgeCurve(reference, KyrCrvParam(end), curve));
    return edge;
  }

 private:
  KyrVqVertex* NewVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  KyrGeoFactory& factory_;
};

// Straight edges of the cube ------------------------------------------------------------------

struct CubeEdgeCase {
  const char* name;
  KyrMathPoint from;
  KyrMathPoint to;
};
void PrintTo(const CubeEdgeCase& row, std::ostream* out) { *out << row.name; }

class KyrVqEdgeCubeEvaluationTest : public ::testing::TestWithParam<CubeEdgeCase> {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrVqEdgeCubeEvaluationTest, CubeEdge_UnitLengthMiddleTangentAndBox) {
  const CubeEdgeCase& row = GetParam();
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(row.from, row.to);
  ASSERT_NE(edge, nullptr);
  // The fixture's curve runs from the edge's start vertex: asked from `to`, the edge's own
  // direction is the opposite one.
  const bool forward = brep_.RunsFrom(row.from, row.to);
  const KyrMathPoint start = forward ? row.from : row.to;
  const KyrMathPoint end = forward ? row.to : row.from;

  EXPECT_NEAR(edge->CalcLength(), 1.0, kEps);
  KyrMathPoint centre;
  edge->EstimateCenter(centre);
  ExpectNear(centre, KyrMathPoint((start.GetX() + end.GetX()) / 2, (start.GetY() + end.GetY()) / 2,
                                  (start.GetZ() + end.GetZ()) / 2));
  KyrMathVector tangent;
  EXPECT_TRUE(edge->EvalTangent(KyrCrvParam(0.5), tangent, 1));
  ExpectNear(tangent, end - start);

  const KyrMathPoint low(std::fmin(start.GetX(), end.GetX()), std::fmin(start.GetY(), end.GetY()),
                         std::fmin(start.GetZ(), end.GetZ()));
  const KyrMathPoint high(std::fmax(start.GetX(), end.GetX()), std::fmax(start.GetY(), end.GetY()),
                          std::fmax(start.GetZ(), end.GetZ()));
  ExpectBox(edge->GetBoundingBox(), low, high);
  KyrMathAdvancedBox advanced;
  EXPECT_EQ(edge->GetAdvancedBoundingBox(advanced), 0);
  EXPECT_EQ(advanced.GetBox(), edge->GetBoundingBox());
}

INSTANTIATE_TEST_SUITE_P(
    Edges, KyrVqEdgeCubeEvaluationTest,
    ::testing::Values(CubeEdgeCase{"AlongX", KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)},
                      CubeEdgeCase{"AlongY", KyrMathPoint(1, 0, 1), KyrMathPoint(1, 1, 1)},
                      CubeEdgeCase{"AlongZ", KyrMathPoint(0, 1, 0), KyrMathPoint(0, 1, 1)},
                      CubeEdgeCase{"AskedBackwards", KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Arcs on a line and on a circle, both ways ---------------------------------------------------

struct ArcCase {
  const char* name;
  bool onCircle;
  short orientation;
  double start;  // parameter of the start point on the reference curve
  double end;    // parameter of the end point
  double length;
  KyrMathPoint centre;
  KyrMathVector tangentAtStart;  // unit, in the edge's direction
  KyrMathPoint low;
  KyrMathPoint high;
};
void PrintTo(const ArcCase& row, std::ostream* out) { *out << row.name; }

// The line runs from (0, 0, 0) at 0 to (10, 0, 0) at 1; the circle is the unit circle about the
// z axis, the parameter its angle from x.
const double kR = std::sqrt(0.5);
const ArcCase kArcCases[] = {
    {"LineForward", false, 1, 0.2, 0.7, 5.0, KyrMathPoint(4.5, 0, 0), KyrMathVector(1, 0, 0),
     KyrMathPoint(2, 0, 0), KyrMathPoint(7, 0, 0)},
    {"LineReversed", false, -1, 0.7, 0.2, 5.0, KyrMathPoint(4.5, 0, 0), KyrMathVector(-1, 0, 0),
     KyrMathPoint(2, 0, 0), KyrMathPoint(7, 0, 0)},
    {"QuarterCircleForward", true, 1, 0.0, kPi / 2, kPi / 2, KyrMathPoint(kR, kR, 0),
     KyrMathVector(0, 1, 0), KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0)},
    {"QuarterCircleReversed", true, -1, kPi / 2, 0.0, kPi / 2, KyrMathPoint(kR, kR, 0),
     KyrMathVector(1, 0, 0), KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 0)},
    {"HalfCircleThroughTop", true, 1, kPi / 4, 5 * kPi / 4, kPi,
     KyrMathPoint(std::cos(3 * kPi / 4), std::sin(3 * kPi / 4), 0), KyrMathVector(-kR, kR, 0),
     KyrMathPoint(-1, -kR, 0), KyrMathPoint(kR, 1, 0)},
};

class KyrVqEdgeArcEvaluationTest : public ::testing::TestWithParam<ArcCase> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrVqEdge* MakeEdge(const ArcCase& row) {
    KyrCurve* reference = nullptr;
    if (row.onCircle)
      reference = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
    else
      reference = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(reference);
    return maker_.Make(reference, curve, row.orientation, row.start, row.end);
  }
  KyrGeoFactory factory_;
  EdgeMaker maker_{factory_};
};

TEST_P(KyrVqEdgeArcEvaluationTest, Arc_PositiveLengthMiddleTangentInEdgeDirectionAndBox) {
  const ArcCase& row = GetParam();
  KyrVqEdge* edge = MakeEdge(row);
  EXPECT_NEAR(edge->CalcLength(), row.length, kEps);
  KyrMathPoint centre;
  edge->EstimateCenter(centre);
  ExpectNear(centre, row.centre);

  KyrMathVector tangent;
  EXPECT_TRUE(edge->EvalTangent(KyrCrvParam(row.start), tangent, 1));
  ExpectNear(tangent, row.tangentAtStart);
  // Without normalisation the vector keeps the curve's speed (10 on the line, 1 on the circle).
  EXPECT_TRUE(edge->EvalTangent(KyrCrvParam(row.start), tangent, 0));
  ExpectNear(tangent, row.tangentAtStart * (row.onCircle ? 1.0 : 10.0));

  ExpectBox(edge->GetBoundingBox(), row.low, row.high);
  KyrMathAdvancedBox advanced;
  EXPECT_EQ(edge->GetAdvancedBoundingBox(advanced), 0);
  ExpectBox(advanced.GetBox(), row.low, row.high);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrVqEdgeArcEvaluationTest, EndsInWrongOrderForOrientation_LengthThrows0x20009) {
  ArcCase row = GetParam();
  std::swap(row.start, row.end);
  KyrVqEdge* edge = MakeEdge(row);
  EXPECT_EQ(CodeOf([&] { edge->CalcLength(); }), 0x20009);
}

INSTANTIATE_TEST_SUITE_P(Arcs, KyrVqEdgeArcEvaluationTest, ::testing::ValuesIn(kArcCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Thresholds and missing links ----------------------------------------------------------------

class KyrVqEdgeEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  EdgeMaker maker_{factory_};
};

// The circle's limits [0, 2 pi] scale the relative parametric threshold by 2 pi; the line's
// reach the infinite length, 1e6 parameter units for a line of length 10 per unit.
TEST_F(KyrVqEdgeEvaluationTest, EndsWithinScaledThreshold_ZeroLengthEitherOrientation) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrEdgeCurve* onCircle = factory_.CreateEdgeCurve(circle);
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrEdgeCurve* onLine = factory_.CreateEdgeCurve(line);
  for (short orientation : {1, -1}) {
    SCOPED_TRACE(orientation);
    // 2 pi 1e-10 is about 6.3e-10: 5e-10 apart is one point, 1e-9 apart is an arc.
    EXPECT_EQ(maker_.Make(circle, onCircle, orientation, 1.0, 1.0 + 5e-10)->CalcLength(), 0.0);
    EXPECT_EQ(maker_.Make(circle, onCircle, orientation, 1.0 + 5e-10, 1.0)->CalcLength(), 0.0);
    // 1e6 1e-10 = 1e-4 parameter units on the line, that is 1e-3 of length.
    EXPECT_EQ(maker_.Make(line, onLine, orientation, 0.5, 0.5 + 9e-5)->CalcLength(), 0.0);
  }
  EXPECT_NEAR(maker_.Make(circle, onCircle, 1, 1.0, 1.0 + 1e-9)->CalcLength(), 1e-9, 1e-15);
  EXPECT_NEAR(maker_.Make(line, onLine, 1, 0.5, 0.5 + 2e-4)->CalcLength(), 2e-3, 1e-9);
}

// An undetermined orientation has no order of ends to check: the length is the arc's, positive.
TEST_F(KyrVqEdgeEvaluationTest, UndeterminedOrientation_LengthPositiveEitherWay) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  EXPECT_NEAR(maker_.Make(line, curve, 2, 0.2, 0.7)->CalcLength(), 5.0, kEps);
  EXPECT_NEAR(maker_.Make(line, curve, 2, 0.7, 0.2)->CalcLength(), 5.0, kEps);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// An edge curve whose parameter runs a million times faster than its unit-speed line has a
// derivative of norm 1e-6, the length-test epsilon.
TEST_F(KyrVqEdgeEvaluationTest, TangentNormAtThreshold_FalseAboveItTrue) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0));
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrMathVector tangent;

  edge->SetCurve(factory_.CreateEdgeCurve(line, KyrMapX(1e-6, 0.0)), 1);
  EXPECT_FALSE(edge->EvalTangent(KyrCrvParam(3.0), tangent, 1));
  EXPECT_EQ(tangent, KyrMathVector(1e-6, 0, 0));

  edge->SetCurve(factory_.CreateEdgeCurve(line, KyrMapX(2e-6, 0.0)), -1);
  EXPECT_TRUE(edge->EvalTangent(KyrCrvParam(3.0), tangent, 1));
  ExpectNear(tangent, KyrMathVector(-1, 0, 0));
  EXPECT_TRUE(edge->EvalTangent(KyrCrvParam(3.0), tangent, 0));
  ExpectNear(tangent, KyrMathVector(-2e-6, 0, 0));
}

TEST_F(KyrVqEdgeEvaluationTest, EdgeWithoutCurve_TangentThrows0x2000aOthersReportNull) {
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrMathVector tangent;
  EXPECT_EQ(CodeOf([&] { edge->EvalTangent(KyrCrvParam(0.0), tangent, 1); }), 0x2000a);

  EXPECT_EQ(edge->CalcLength(), 0.0);
  KyrMathPoint centre(7, 7, 7);
  edge->EstimateCenter(centre);
  EXPECT_EQ(centre, KyrMathPoint(7, 7, 7));
  KyrMathBox box;
  edge->_GetBoundingBox(box);
  EXPECT_TRUE(box.IsEmpty());
  KyrMathAdvancedBox advanced;
  EXPECT_EQ(edge->GetAdvancedBoundingBox(advanced), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
}

// A vertex is enough to lose the length and the middle point; the boxes need the points only.
TEST_F(KyrVqEdgeEvaluationTest, EdgeWithoutEndVertex_NoLengthNorCentreButBoxes) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrVqEdge* edge = maker_.Make(line, factory_.CreateEdgeCurve(line), 1, 0.2, 0.7);
  edge->SetEndVertex(nullptr, 1);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(edge->CalcLength(), 0.0);
  KyrMathPoint centre(7, 7, 7);
  edge->EstimateCenter(centre);
  EXPECT_EQ(centre, KyrMathPoint(7, 7, 7));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  ExpectBox(edge->GetBoundingBox(), KyrMathPoint(2, 0, 0), KyrMathPoint(7, 0, 0));
}

TEST_F(KyrVqEdgeEvaluationTest, AdvancedBoxTypes_PlainBoxOnlyWithOrWithoutCurve) {
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  EXPECT_TRUE(edge->IsAdvancedBoundingBoxTypeAvailable(0));
  EXPECT_FALSE(edge->IsAdvancedBoundingBoxTypeAvailable(1));
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  edge->SetCurve(factory_.CreateEdgeCurve(line), 1);
  EXPECT_TRUE(edge->IsAdvancedBoundingBoxTypeAvailable(0));
  EXPECT_FALSE(edge->IsAdvancedBoundingBoxTypeAvailable(3));
}

// The cell's infinite-geometry test reads the edge's box: an arc reaching the line's limits
// (the infinite length) is infinite, a bounded arc is not, and an edge without curve has an
// empty box.
TEST_F(KyrVqEdgeEvaluationTest, InfiniteGeometry_DecidedByTheArcBox) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
  EXPECT_EQ(maker_.Make(line, curve, 1, -1e6, 1e6)->HasInfiniteGeometry(), 1);
  EXPECT_EQ(maker_.Make(line, curve, 1, 0.2, 0.7)->HasInfiniteGeometry(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrVqEdge* bare = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  EXPECT_EQ(bare->HasInfiniteGeometry(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

// Get2DBoundingBox needs the edge's occurrence on the face, which is looked up by a member the
// edge does not have yet; a null face is refused first.
TEST_F(KyrVqEdgeEvaluationTest, TwoDimensionalBoxOfNullFace_NullReport) {
  KyrVqEdge* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  EXPECT_EQ(edge->Get2DBoundingBox(nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}
}  // namespace

// An edge curve running over the whole circle while its own parameter runs over [0, 1] (or
// [0, 0.5]) has limits inside [-1, 1]: the scale stays 1.0, so the threshold is the bare
// relative epsilon, 1e-10 edge-curve units. Ends 5e-11 apart are a point; 5e-10 apart, which a
// scale of 2 pi would have called a point, are an arc of 2 pi (or 4 pi) times that length.
TEST_F(KyrVqEdgeEvaluationTest, CurveLimitsInsideUnitInterval_ScaleStaysOne) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  for (double turns : {1.0, 2.0}) {
    SCOPED_TRACE(turns);
    const double speed = 2 * kPi * turns;
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(circle, KyrMapX(speed, 0.0));
    KyrCrvLimits limits;
    curve->GetLimits(limits);
    ASSERT_NEAR(limits.GetHigh().GetParam(), 1.0 / turns, kEps);
    for (short orientation : {1, -1}) {
      SCOPED_TRACE(orientation);
      const double from = orientation == 1 ? 1.0 : 1.0 + speed * 5e-11;
      const double to = orientation == 1 ? 1.0 + speed * 5e-11 : 1.0;
      EXPECT_EQ(maker_.Make(circle, curve, orientation, from, to)->CalcLength(), 0.0);
    }
    EXPECT_NEAR(maker_.Make(circle, curve, 1, 1.0, 1.0 + speed * 5e-10)->CalcLength(),
                speed * 5e-10, 1e-15);
    EXPECT_NEAR(maker_.Make(circle, curve, -1, 1.0 + speed * 5e-10, 1.0)->CalcLength(),
                speed * 5e-10, 1e-15);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
