// Coupling of a straight edge curve with a plane between two points: a stretch in the plane (the
// merged curve and its points at the inputs), a single point, a stretch off the plane; the
// refused arguments.

#include <gtest/gtest.h>

#include "KyrCircle.h"
#include "KyrCouplingEdgeCrvSur.h"
#include "KyrCylinder.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"

namespace {

// Drives one coupling operator through its whole life: create it on an edge curve and a surface,
// give it exactly two input points, run it, read the results, then Remove it. The table test
// varies the segment and the input parameters and checks the merged curve by points in space. The
// second test makes its calls in a fixed order, since what the operator accepts depends on the
// inputs it already holds and on whether it has run.
struct CouplingRow {
  const char* name;
  KyrMathPoint from, to;  // the edge, parameters 0 to 1
  double ta, tb;          // the two inputs on it
  // Coupled without merged is a valid outcome: a single shared point leaves no stretch to merge
  // along.
  bool coupled;
  bool merged;
};

class KyrCouplingEdgeCrvSurTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no geometry carries over from one test to
  // the next.
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrCouplingEdgeCrvSurTest, Coupling_OfTheStretchBetweenTheInputs) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  // The vertical edge has z = 2t - 1. At t = 0.5 it is on the plane and couples as a point; at
  // 0.25 and 0.75 it stands at z = -0.5 and 0.5, so the crossing between the inputs does not
  // count.
  const CouplingRow rows[] = {
      {"in the plane", {0, 0, 0}, {4, 0, 0}, 0.25, 0.75, true, true},
      {"in the plane, inputs backwards", {0, 0, 0}, {4, 2, 0}, 0.8, 0.1, true, true},
      {"one point on the plane", {1, 1, -1}, {1, 1, 1}, 0.5, 0.5, true, false},
      {"crossing the plane", {1, 1, -1}, {1, 1, 1}, 0.25, 0.75, false, false},
      {"parallel, above", {0, 0, 1}, {4, 0, 1}, 0.25, 0.75, false, false},
  };
  for (const CouplingRow& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrTestSegment edge = MakeSegment(factory_, row.from, row.to);
    KyrPointOnEdgeCurve* a =
        factory_.CreatePointOnEdgeCurve(edge.line, KyrCrvParam(row.ta), edge.edgeCurve);
    KyrPointOnEdgeCurve* b =
        factory_.CreatePointOnEdgeCurve(edge.line, KyrCrvParam(row.tb), edge.edgeCurve);
    KyrCouplingEdgeCrvSur* op = KyrCreateCouplingEdgeCrvSur(
        &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, edge.line, nullptr, plane);
    op->SetInputData(a, edge.line, KyrSurParam());
    op->SetInputData(b, edge.line, KyrSurParam());
    op->SetTangentCase(1);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetCoupling(), row.coupled);
    KyrEdgeCurve* merged = op->GetMergedCurve();
    EXPECT_EQ(merged != nullptr, row.merged);
    if (merged) {
      ASSERT_NE(op->GetPCurve(), nullptr);
      EXPECT_TRUE(merged->HasCurve(op->GetPCurve()));
      // The points on the merged curve stand where the inputs stand, on both of its curves.
      for (auto [input, t] : {std::pair{a, row.ta}, std::pair{b, row.tb}}) {
        KyrPointOnEdgeCurve* on = op->GetCorrespondingPOEC(input);
        ASSERT_NE(on, nullptr);
        const KyrMathPoint expected = edge.line->EvalPoint(KyrCrvParam(t));
        KyrCrvParam onLine;
        // The parameter is read on the p-curve instead of reusing t, so only places in space are
        // compared. In the backwards row t = 0.8 must give (3.2, 1.6, 0).
        ASSERT_TRUE(on->GetParam(op->GetPCurve(), onLine));
        ExpectNearPoint(op->GetPCurve()->EvalPoint(onLine), expected);
      }
    } else {
      // For one of the operator's own inputs, a missing merged curve gives null, not an error.
      EXPECT_EQ(op->GetCorrespondingPOEC(a), nullptr);
    }
    op->Remove();
  }
}

TEST_F(KyrCouplingEdgeCrvSurTest, BadArguments_AreRefused) {
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  const KyrTestSegment edge = MakeSegment(factory_, {0, 0, 0}, {1, 0, 0});
  // A circle against a cylinder that holds no member of it is measured by its gap to the
  // cylinder (KyrCouplingByGapTest): made without error.
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1.0);
  KyrEdgeCurve* round = factory_.CreateEdgeCurve(circle);
  KyrPointOnEdgeCurve* r0 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(0.0), round);
  KyrPointOnEdgeCurve* r1 = factory_.CreatePointOnEdgeCurve(circle, KyrCrvParam(1.0), round);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  // The circle lies exactly on this cylinder, but its edge curve was made from the space circle
  // alone.
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 1.0);
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateCouplingEdgeCrvSur(&factory_, nullptr, round, r0, r1, circle, nullptr,
                                          cylinder)
                  ->Remove();
            }),
            0);
  // The null surface is refused by the creating call itself, so there is no operator to remove.
  EXPECT_EQ(GeoOpsErrorOf([&] {
              KyrCreateCouplingEdgeCrvSur(&factory_, nullptr, edge.edgeCurve, edge.start, edge.end,
                                          edge.line, nullptr, nullptr);
            }),
            KyrGeoOperatorsError::kBadArgument);
  KyrCouplingEdgeCrvSur* op = KyrCreateCouplingEdgeCrvSur(
      &factory_, nullptr, edge.edgeCurve, edge.start, edge.end, edge.line, nullptr, plane);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCoupling(); }), KyrGeoOperatorsError::kNotRun);
  op->SetInputData(edge.start, edge.line, KyrSurParam());
  // The refused run does not spoil the operator: it takes the second input afterwards and then
  // runs.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->Run(); }), KyrGeoOperatorsError::kBadArgument);  // one input
  op->SetInputData(edge.end, edge.line, KyrSurParam());
  // Repeating a point already given is refused too, and the two inputs held stay usable for the
  // run below.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->SetInputData(edge.end, edge.line, KyrSurParam()); }),
            KyrGeoOperatorsError::kBadArgument);  // a third
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(op->GetCoupling());
  // r0 lies on the circle and was never an input here, so asking for it is an error even after a
  // successful run.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetCorrespondingPOEC(r0); }),
            KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}
