// Edge-curve/edge-curve intersection in space: the table of two segments (crossing, touching,
// overlapping in either sense, apart, skew) read back as the engine reads it (points on each
// edge curve; merged edge curve, its limit points and the ends of the overlap on each curve),
// the tangential warning, limits given by inner points, and the refused arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "KyrCircle.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrMathDirection.h"

namespace {

// Reads the parameter of a point on a given edge curve. It returns a value, so it can use only the
// non-fatal EXPECT: a failed read is reported here, and the caller goes on with whatever the
// parameter held by default.
double ParamOn(const KyrPointOnEdgeCurve* point, const KyrEdgeCurve* edgeCurve) {
  KyrCrvParam param;
  EXPECT_TRUE(point->GetParam(edgeCurve, param));
  return param.GetParam();
}

// Each row runs in a fresh fixture, so the factory and the geometry made in it are not shared
// between rows.
class KyrEdgeCurvesInSpaceTest : public ::testing::TestWithParam<KyrSegmentRow> {
 protected:
  KyrGeoFactory factory_;
};

// Two segments that overlap within the resolution over [5, 10] of A but leave each other
// farther out: both orders give one merged curve of the same stretch, whose members run
// together along it.
TEST(KyrEdgeCurvesNearToleranceTest, OverlapLeavingOutsideTheStretch_MergesInBothOrders) {
  KyrGeoFactory factory;
  const KyrTestSegment a = MakeSegment(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  // B comes down towards A by 5e-5 per unit of x: it stands 9e-4 above A at x = 5 and 6.5e-4 at x
  // = 10, while its line carried back to x = 0 would stand 1.15e-3 above. Extending either curve
  // past the shared stretch therefore changes how near they look.
  const KyrTestSegment b =
      MakeSegment(factory, KyrMathPoint(5, 0, 9e-4), KyrMathPoint(15, 0, 4e-4));
  // Pointers rather than copies, so that the trace below can tell the order by comparing
  // addresses.
  const KyrTestSegment* orders[2][2] = {{&a, &b}, {&b, &a}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0] == &a ? "A, B" : "B, A");
    const KyrTestSegment& first = *order[0];
    const KyrTestSegment& second = *order[1];
    KyrIntersectionEdgeCrvEdgeCrv op(&factory, nullptr, first.edgeCurve, first.start, first.end,
                                     second.edgeCurve, second.start, second.end);
    ASSERT_EQ(op.Run(), 0);
    EXPECT_EQ(op.GetNumberOfPoints(), 0);
    ASSERT_EQ(op.GetNumberOfCurves(), 1);
    ASSERT_TRUE(op.NextCurve());
    KyrPointOnEdgeCurve *m1 = nullptr, *m2 = nullptr;
    KyrEdgeCurve* merged = op.GetEdgeCurve(m1, m2);
    ASSERT_NE(merged, nullptr);
    EXPECT_TRUE(merged->HasCurve(a.edgeCurve));
    EXPECT_TRUE(merged->HasCurve(b.edgeCurve));
    // The stretch is x in [5, 10] in both orders, to within the resolution.
    const double x1 = m1->GetMathPoint().GetX(), x2 = m2->GetMathPoint().GetX();
    // Nothing here fixes which limit point comes first, so the two are compared as the lower and
    // the higher x.
    EXPECT_NEAR(std::min(x1, x2), 5.0, 1e-6);
    EXPECT_NEAR(std::max(x1, x2), 10.0, 1e-6);
    // A is 10 long from x = 0, so x / 10 is its parameter: 7.5 gives 0.75. The merged curve maps
    // that to B, and the two points must then lie within the resolution. A map running B the wrong
    // way would pair x = 5 with B's far part and fail.
    for (double x : {5.0, 7.5, 10.0}) {
      KyrCrvParam onB;
      ASSERT_TRUE(merged->ConvertParam(a.edgeCurve, KyrCrvParam(x / 10.0), b.edgeCurve, onB));
      EXPECT_LE(
          a.edgeCurve->EvalPoint(KyrCrvParam(x / 10.0)).DistanceTo(b.edgeCurve->EvalPoint(onB)),
          factory.GetResolution());
    }
  }
}

TEST_P(KyrEdgeCurvesInSpaceTest, TwoSegments_GiveTwinPointsOrAMergedCurve) {
  const KyrSegmentRow& row = GetParam();
  const KyrTestSegment a = MakeSegment(factory_, row.a0, row.a1);
  const KyrTestSegment b = MakeSegment(factory_, row.b0, row.b1);
  KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, a.edgeCurve, a.start, a.end, b.edgeCurve,
                                   b.start, b.end);
  ASSERT_EQ(op.Run(), 0);
  // A tangent point is still one point solution; only the flag read further down tells it from a
  // plain crossing. Contacts that are neither a point nor an overlap must give zero for both
  // counts.
  const bool point =
      row.contact == KyrTestContact::kPoint || row.contact == KyrTestContact::kTangentPoint;
  ASSERT_EQ(op.GetNumberOfPoints(), point ? 1 : 0);
  ASSERT_EQ(op.GetNumberOfCurves(), row.contact == KyrTestContact::kOverlap ? 1 : 0);
  if (point) {
    ASSERT_TRUE(op.NextPoint());
    // The number is the rank of the curve in the constructor call, 1 for A and 2 for B, and it
    // must agree with the curve passed.
    KyrPointOnEdgeCurve* p1 = op.GetPointOnEdgeCurve(a.edgeCurve, 1);
    KyrPointOnEdgeCurve* p2 = op.GetPointOnEdgeCurve(b.edgeCurve, 2);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p1->GetEdgeCurve(), a.edgeCurve);
    EXPECT_EQ(p2->GetEdgeCurve(), b.edgeCurve);
    EXPECT_NEAR(ParamOn(p1, a.edgeCurve), row.p1, 1e-9);
    EXPECT_NEAR(ParamOn(p2, b.edgeCurve), row.p2, 1e-9);
    // Each twin is a point of its own edge curve, so the two may differ by up to the resolution
    // instead of coinciding exactly.
    EXPECT_LE(p1->GetMathPoint().DistanceTo(p2->GetMathPoint()), factory_.GetResolution());
    EXPECT_EQ(op.IsTangentialPoint(), row.contact == KyrTestContact::kTangentPoint);
    EXPECT_FALSE(op.NextPoint());
  }
  if (row.contact == KyrTestContact::kOverlap) {
    ASSERT_TRUE(op.NextCurve());
    KyrPointOnEdgeCurve *ma = nullptr, *mb = nullptr;
    KyrEdgeCurve* merged = op.GetEdgeCurve(ma, mb);
    ASSERT_NE(merged, nullptr);
    ASSERT_NE(ma, nullptr);
    ASSERT_NE(mb, nullptr);
    // The letter tells the end of the overlap and the digit the curve: a1 and a2 are the first end
    // on A and on B, b1 and b2 the second end on A and on B.
    KyrPointOnEdgeCurve *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
    op.GetFirstConfusionPoint(a1, a2);
    op.GetSecondConfusionPoint(b1, b2);
    ASSERT_TRUE(a1 && a2 && b1 && b2);
    // The ends of the overlap on each curve, in the senses the engine derives from them.
    EXPECT_NEAR(ParamOn(a1, a.edgeCurve), row.p1, 1e-9);
    EXPECT_NEAR(ParamOn(b1, a.edgeCurve), row.q1, 1e-9);
    EXPECT_NEAR(ParamOn(a2, b.edgeCurve), row.p2, 1e-9);
    EXPECT_NEAR(ParamOn(b2, b.edgeCurve), row.q2, 1e-9);
    // The merged curve holds both curves with their senses, and its limit points stand at the
    // first and the second ends of the overlap.
    EXPECT_EQ(merged->GetOrientation(a.edgeCurve), 1);
    // A sets the sense of the merged curve, so B's sense follows from its parameters at the two
    // ends. If B has 1 at the first end and 0 at the second, it runs against A and the orientation
    // is -1.
    EXPECT_EQ(merged->GetOrientation(b.edgeCurve), row.p2 < row.q2 ? 1 : -1);
    EXPECT_EQ(ma->GetEdgeCurve(), merged);
    EXPECT_EQ(mb->GetEdgeCurve(), merged);
    ExpectNearPoint(ma->GetMathPoint(), a1->GetMathPoint());
    ExpectNearPoint(mb->GetMathPoint(), b1->GetMathPoint());
    ExpectNearPoint(a2->GetMathPoint(), a1->GetMathPoint());
    ExpectNearPoint(b2->GetMathPoint(), b1->GetMathPoint());
    // A limit point belongs to the merged curve but can also give its parameter on a member curve,
    // which must match the end of the overlap found on B.
    EXPECT_NEAR(ParamOn(ma, b.edgeCurve), row.p2, 1e-9);
    EXPECT_NEAR(ParamOn(mb, b.edgeCurve), row.q2, 1e-9);
    EXPECT_FALSE(op.NextCurve());
  }
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KyrEdgeCurvesInSpaceTest, ::testing::ValuesIn(kKyrSegmentRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrEdgeCurvesInSpaceRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

TEST_F(KyrEdgeCurvesInSpaceRulesTest, TangentialWarning_IsRaisedOnlyWhenAsked) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {1, 0, 0});
  const KyrTestSegment b = MakeSegment(factory_, {1, 0, 0}, {2, 0, 0});
  const KyrTestSegment c = MakeSegment(factory_, {1, 0, 0}, {1, 1, 0});
  struct Case {
    const KyrTestSegment* other;
    bool asked;
    bool warned;
  };
  // All three cases meet at (1, 0, 0), b carrying on along a and c leaving at a right angle. The
  // warning needs both the request and the collinear contact, and the point is counted whether or
  // not it is raised.
  const Case cases[] = {{&b, true, true}, {&b, false, false}, {&c, true, false}};
  for (const Case& test : cases) {
    KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, a.edgeCurve, a.start, a.end,
                                     test.other->edgeCurve, test.other->start, test.other->end);
    if (test.asked) op.SetTangentialWarningAttribute();
    ASSERT_EQ(op.Run(), 0);
    EXPECT_EQ(op.GetNumberOfPoints(), 1);
    EXPECT_EQ(op.HasTangentialWarning(), test.warned)
        << "asked " << test.asked << ", collinear " << (test.other == &b);
  }
}

// The limits come from the points given, not from the curves: an edge over the middle of a
// longer line only meets what crosses that middle.
TEST_F(KyrEdgeCurvesInSpaceRulesTest, InnerPoints_LimitTheEdgeCurves) {
  // On this line of length 4 the parameters 0.25 and 0.5 are x = 1 and x = 2, so only the crossing
  // at x = 1.5 falls between the limits; 0.5 and 3.0 meet the line outside them.
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {4, 0, 0});
  KyrPointOnEdgeCurve* from =
      factory_.CreatePointOnEdgeCurve(a.line, KyrCrvParam(0.25), a.edgeCurve);
  KyrPointOnEdgeCurve* to = factory_.CreatePointOnEdgeCurve(a.line, KyrCrvParam(0.5), a.edgeCurve);
  const struct {
    double x;
    int points;
  } crossings[] = {{0.5, 0}, {1.5, 1}, {3.0, 0}};
  for (const auto& crossing : crossings) {
    const KyrTestSegment b = MakeSegment(factory_, {crossing.x, -1, 0}, {crossing.x, 1, 0});
    // The limit points are passed with the higher parameter first: the stretch between them must
    // come out the same in either order.
    KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, a.edgeCurve, to, from, b.edgeCurve,
                                     b.start, b.end);
    ASSERT_EQ(op.Run(), 0);
    EXPECT_EQ(op.GetNumberOfPoints(), crossing.points) << "x = " << crossing.x;
  }
}

TEST_F(KyrEdgeCurvesInSpaceRulesTest, BadArguments_AreRefused) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {1, 0, 0});
  const KyrTestSegment b = MakeSegment(factory_, {0, 1, 0}, {1, 1, 0});
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1.0);
  KyrEdgeCurve* round = factory_.CreateEdgeCurve(circle);
  KyrPointOnEdgeCurve* r0 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.0), round);
  KyrPointOnEdgeCurve* r1 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(1.0), round);
  // The operator is built and dropped without Run, so the errors caught here come from its
  // constructor.
  auto make = [&](KyrEdgeCurve* ec1, KyrPointOnEdgeCurve* s1, KyrPointOnEdgeCurve* e1,
                  KyrEdgeCurve* ec2, KyrPointOnEdgeCurve* s2, KyrPointOnEdgeCurve* e2) {
    return GeoOpsErrorOf(
        [&] { KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, ec1, s1, e1, ec2, s2, e2); });
  };
  // The circle comes with points on its own edge curve, so the kind of curve is the only ground
  // for refusal, and it has an error code of its own.
  EXPECT_EQ(make(a.edgeCurve, a.start, a.end, round, r0, r1),
            KyrGeoOperatorsError::kUnsupportedOperands);
  // b.start is a valid point, but it lies on the other edge curve and cannot limit this one.
  EXPECT_EQ(make(a.edgeCurve, b.start, a.end, b.edgeCurve, b.start, b.end),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(make(a.edgeCurve, a.start, nullptr, b.edgeCurve, b.start, b.end),
            KyrGeoOperatorsError::kBadArgument);

  // Parallel segments one unit apart are valid arguments with no solution, which separates reading
  // too early from reading an empty result.
  KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, a.edgeCurve, a.start, a.end, b.edgeCurve,
                                   b.start, b.end);
  // Results cannot be stepped through before Run, and this has its own error code.
  EXPECT_EQ(GeoOpsErrorOf([&] { op.NextPoint(); }), KyrGeoOperatorsError::kNotRun);
  ASSERT_EQ(op.Run(), 0);
  EXPECT_EQ(op.GetNumberOfPoints() + op.GetNumberOfCurves(), 0);
  KyrPointOnEdgeCurve *first = nullptr, *second = nullptr;
  // After a run that found nothing there is no current curve to read, so the call is refused
  // rather than returning null.
  EXPECT_EQ(GeoOpsErrorOf([&] { op.GetEdgeCurve(first, second); }),
            KyrGeoOperatorsError::kBadArgument);
}

TEST_F(KyrEdgeCurvesInSpaceRulesTest, PointReading_NamesTheEdgeCurveOfItsRank) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  const KyrTestSegment b = MakeSegment(factory_, {1, -1, 0}, {1, 1, 0});
  KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, a.edgeCurve, a.start, a.end, b.edgeCurve,
                                   b.start, b.end);
  ASSERT_EQ(op.Run(), 0);
  // A current point has to be in place first, so that the refusals below come from the rank and
  // not from a missing solution.
  ASSERT_TRUE(op.NextPoint());
  // The curve a has rank 1, so asking for it as 2 is a mismatch; the next check uses 3, a rank
  // that neither curve has.
  EXPECT_EQ(GeoOpsErrorOf([&] { op.GetPointOnEdgeCurve(a.edgeCurve, 2); }),
            KyrGeoOperatorsError::kBadArgument);
  EXPECT_EQ(GeoOpsErrorOf([&] { op.GetPointOnEdgeCurve(b.edgeCurve, 3); }),
            KyrGeoOperatorsError::kBadArgument);
}

}  // namespace
