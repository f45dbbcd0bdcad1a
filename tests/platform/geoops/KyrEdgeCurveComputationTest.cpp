// Edge-curve computation of two straight curves: collinear stretches in either sense give their
// shared edge curve, stretches apart or too short give none with their diagnostic and distance;
// the curves handed for the result; the measure without limits; refused curves.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrCircle.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrMathDirection.h"

namespace {

// Curve A runs from a0 (parameter 0) to a1 (1), curve B from b0 to b1; the stretches are
// [sA, eA] on A and [sB, eB] on B.
struct ComputationRow {
  const char* name;
  KyrMathPoint a0, a1, b0, b1;
  // Starts face starts and ends face ends, so sB exceeds eB when B runs against A: 1 and 0.5 in
  // the opposite-sense row.
  double sA, eA, sB, eB;
  // Zero still merges stretches 4e-4 apart, and 0.01 does not merge stretches 0.005 apart: the
  // resolution decides whether two stretches coincide, and a wider tolerance does not loosen it.
  double tolerance;
  bool made;
  short orientationB;  // of curve B in the result
  // In the rows, 0 goes with a shared curve, 1 with stretches that do not coincide and 2 with a
  // stretch that is too short: 0.5 to 0.5002 on a line of length 2 covers only 4e-4.
  int diagnostic;
  // The larger gap between facing ends. In EndsNotFacingEachOther the starts meet at x = 1, but A
  // ends at x = 2 and B at 1 + 0.25 * 2 = 1.5, which gives 0.5.
  double distance;
};

void PrintTo(const ComputationRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCurveComputationTest : public ::testing::TestWithParam<ComputationRow> {
 protected:
  // GoogleTest builds a new fixture for each row, so no curve of one row is left in the factory of
  // the next.
  KyrGeoFactory factory_;
};

TEST_P(KyrEdgeCurveComputationTest, TwoStretches_GiveTheirSharedEdgeCurveOrADiagnostic) {
  const ComputationRow& row = GetParam();
  KyrLine* a = factory_.CreateLine(row.a0, row.a1);
  KyrLine* b = factory_.CreateLine(row.b0, row.b1);
  KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a, b);
  op->SetLimits(KyrCrvParam(row.sA), KyrCrvParam(row.eA), KyrCrvParam(row.sB), KyrCrvParam(row.eB));
  op->SetTolerance(row.tolerance);
  op->SetDegenerated(1);
  // A run that makes no curve still returns 0; the outcome has to be read from IsSuccessful and
  // the diagnostic.
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->IsSuccessful(), row.made);
  EXPECT_EQ(op->GetDiagnostic(), row.diagnostic);
  double distance = -1.0;
  // With limits set, a distance is available whether or not a curve was made. The -1 before the
  // call is no possible distance, so a value left unwritten would show.
  ASSERT_TRUE(op->GetDistance(distance));
  EXPECT_NEAR(distance, row.distance, 1e-12);
  KyrEdgeCurve* shared = op->GetEdgeCurve();
  EXPECT_EQ(shared != nullptr, row.made);
  if (shared) {
    EXPECT_EQ(shared->GetOrientation(a), 1);
    EXPECT_EQ(shared->GetOrientation(b), row.orientationB);
    // The shared curve keeps A's parameter and sends B's stretch onto A's.
    for (double t : {row.sA, row.eA})
      ExpectNearPoint(shared->EvalPoint(KyrCrvParam(t)), a->EvalPoint(KyrCrvParam(t)));
    KyrCrvParam onB;
    // Converting A's end must land on B's end. In the opposite-sense row, 1 on A becomes 0.5 on B,
    // which a mapping that ignored the orientation would miss.
    ASSERT_TRUE(shared->ConvertParam(a, KyrCrvParam(row.eA), b, onB));
    EXPECT_NEAR(onB.GetParam(), row.eB, 1e-12);
  }
  op->Remove();
}

const ComputationRow kComputationRows[] = {
    {"CollinearInTheSameSense",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     1,
     0,
     0.5,
     0,
     true,
     1,
     0,
     0},
    {"CollinearInOppositeSenses",
     {0, 0, 0},
     {2, 0, 0},
     {3, 0, 0},
     {1, 0, 0},
     0.5,
     1,
     1,
     0.5,
     0,
     true,
     -1,
     0,
     0},
    {"WithinTheResolution",
     {0, 0, 0},
     {2, 0, 0},
     {1, 4e-4, 0},
     {3, 4e-4, 0},
     0.5,
     1,
     0,
     0.5,
     0,
     true,
     1,
     0,
     4e-4},
    {"ParallelApart",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0.01, 0},
     {3, 0.01, 0},
     0.5,
     1,
     0,
     0.5,
     0,
     false,
     0,
     1,
     0.01},
    {"EndsNotFacingEachOther",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     1,
     0,
     0.25,
     0,
     false,
     0,
     1,
     0.5},
    {"ApartByMoreThanTheResolutionWithinTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0.005, 0},
     {3, 0.005, 0},
     0.5,
     1,
     0,
     0.5,
     0.01,
     false,
     0,
     1,
     0.005},
    {"StretchShorterThanTheTolerance",
     {0, 0, 0},
     {2, 0, 0},
     {1, 0, 0},
     {3, 0, 0},
     0.5,
     0.5002,
     0,
     0.0002,
     0,
     false,
     0,
     2,
     0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrEdgeCurveComputationTest, ::testing::ValuesIn(kComputationRows),
                         [](const auto& info) { return std::string(info.param.name); });

class KyrEdgeCurveComputationRulesTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
};

TEST_F(KyrEdgeCurveComputationRulesTest, HandedEdgeCurves_AreTheOnesMerged) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  // The same segment as a, run backwards, so the merge has to record an orientation of -1.
  const KyrTestSegment b = MakeSegment(factory_, {2, 0, 0}, {0, 0, 0});
  KyrEdgeCurveComputationCx2* op =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, b.line);
  op->SetEdgeCurves(a.edgeCurve, b.edgeCurve);
  // B's limits are given from 1 to 0 so that facing parameters name the same point: 0 on A and 1
  // on B are both the origin.
  op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(1.0), KyrCrvParam(0.0));
  ASSERT_EQ(op->Run(), 0);
  KyrEdgeCurve* shared = op->GetEdgeCurve();
  ASSERT_NE(shared, nullptr);
  // The shared curve refers to the edge curve handed in, not to the line beneath it, so the
  // existing edge curves are joined rather than bypassed.
  EXPECT_EQ(shared->GetReferenceCurve(), a.edgeCurve);
  EXPECT_EQ(shared->GetOrientation(b.edgeCurve), -1);
  // The orientation can be asked for through the underlying line as well as through its edge
  // curve.
  EXPECT_EQ(shared->GetOrientation(b.line), -1);
  op->Remove();

  const KyrTestSegment other = MakeSegment(factory_, {0, 1, 0}, {2, 1, 0});
  KyrEdgeCurveComputationCx2* refused =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, b.line);
  // An edge curve that does not hold the operator's first line is refused in the setter, before
  // any run.
  EXPECT_EQ(GeoOpsErrorOf([&] { refused->SetEdgeCurves(other.edgeCurve, nullptr); }),
            KyrGeoOperatorsError::kBadArgument);
  refused->Remove();
}

TEST_F(KyrEdgeCurveComputationRulesTest, WithoutLimits_OnlyParallelCurvesReportADistance) {
  KyrLine* a = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const struct {
    KyrMathPoint b0, b1;
    // Tells whether GetDistance should return true; when it is false the distance in the row is
    // not compared.
    bool measured;
    double distance;
  } cases[] = {{{5, 0, 0}, {7, 0, 0}, true, 0.0},
               {{0, 0, 3}, {1, 0, 3}, true, 3.0},
               {{0, 0, 0}, {0, 1, 0}, false, 0.0}};
  for (const auto& test : cases) {
    KyrLine* b = factory_.CreateLine(test.b0, test.b1);
    KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a, b);
    // Without limits the lines count as unbounded. The first case gives 0 although the defining
    // points leave a gap from x = 1 to x = 5, and the perpendicular pair has no measure even
    // though it meets at the origin.
    ASSERT_EQ(op->Run(), 0);
    double distance = -1.0;
    EXPECT_EQ(op->GetDistance(distance), test.measured);
    if (test.measured) {
      EXPECT_NEAR(distance, test.distance, 1e-12);
    }
    // Even the collinear pair yields no shared curve, since no stretch was named to build one on.
    EXPECT_FALSE(op->IsSuccessful());
    op->Remove();
  }
}

TEST_F(KyrEdgeCurveComputationRulesTest, CurvesThatAreNotStraight_AreRefused) {
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(KyrMathVector(0, 0, 1)), 1.0);
  EXPECT_EQ(GeoOpsErrorOf([&] { KyrCreateEdgeCurveComputation(&factory_, nullptr, line, circle); }),
            KyrGeoOperatorsError::kUnsupportedOperands);
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrCreateEdgeCurveComputation(&factory_, nullptr, nullptr, line); }),
      KyrGeoOperatorsError::kBadArgument);
  // The same line on both sides is accepted at creation; only the missing run makes GetEdgeCurve
  // raise.
  KyrEdgeCurveComputationCx2* op = KyrCreateEdgeCurveComputation(&factory_, nullptr, line, line);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->GetEdgeCurve(); }), KyrGeoOperatorsError::kNotRun);
  op->Remove();
}

}  // namespace

// Although it stands after the unnamed namespace, this test still sees the fixture, because both
// belong to the same translation unit.
TEST_F(KyrEdgeCurveComputationRulesTest, TestQuery_AnswersOnlyInTestModeAfterARun) {
  const KyrTestSegment a = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  const KyrTestSegment b = MakeSegment(factory_, {0, 0.25, 0}, {2, 0.25, 0});
  KyrEdgeCurveComputationCx2* op =
      KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, b.line);
  op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(0.0), KyrCrvParam(1.0));
  op->SetTestMode(1);
  // The test mode alone is not enough: the query also needs a completed run.
  EXPECT_EQ(GeoOpsErrorOf([&] { op->Test(nullptr); }), KyrGeoOperatorsError::kNotRun);
  // Apart by 0.25: nothing found, the distance written to the argument.
  op->SetTolerance(0.1);
  ASSERT_EQ(op->Run(), 0);
  double distance = -1.0;
  EXPECT_FALSE(op->Test(&distance));
  EXPECT_NEAR(distance, 0.25, 1e-12);
  EXPECT_EQ(op->GetResultObject(), nullptr);
  op->Remove();
  // Coincident stretches: the shared curve is the result object.
  const KyrTestSegment c = MakeSegment(factory_, {0, 0, 0}, {2, 0, 0});
  op = KyrCreateEdgeCurveComputation(&factory_, nullptr, a.line, c.line);
  op->SetLimits(KyrCrvParam(0.0), KyrCrvParam(1.0), KyrCrvParam(0.0), KyrCrvParam(1.0));
  op->SetTestMode(1);
  op->SetTolerance(0.1);
  ASSERT_EQ(op->Run(), 0);
  // The distance argument is optional, and null is accepted here.
  EXPECT_TRUE(op->Test(nullptr));
  ASSERT_NE(op->GetResultObject(), nullptr);
  EXPECT_EQ(op->GetResultObject(), op->GetEdgeCurve());
  // Outside the test mode the query is refused.
  op->SetTestMode(0);
  // The second run succeeds, so the refusal that follows comes from the mode being off and not
  // from a missing run.
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(GeoOpsErrorOf([&] { op->Test(nullptr); }), KyrGeoOperatorsError::kBadArgument);
  op->Remove();
}
