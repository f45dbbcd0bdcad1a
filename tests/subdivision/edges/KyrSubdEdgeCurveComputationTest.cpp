// The edge curve two curves share over two stretches, the record that carries it to the edge
// built on it, and the gap record of a model edge.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrSubdTest::CodeOf;

namespace {

// The code CodeOf must report for the calls this file expects to be refused: an unset orientation,
// a null curve, a vertex that is not an extremity of the record, a gap record without an edge.
constexpr unsigned kAbort = 0x2000d;

// Shared setup for the tests below. The factory is a member of the fixture and is also registered
// as the current factory, so every test starts with a fresh factory and no geometry left by
// another test.
class KyrSubdEdgeCurveComputationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first, so that the check in TearDown reports what this test met and nothing from an
    // earlier one.
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  }
  void TearDown() override {
    // The registration goes before the fixture's factory_ member is destroyed, otherwise the
    // registered pointer would outlive its factory.
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A p-line of the plane z = 0 from (x0, 0) to (x1, 0), on an edge curve of its own, with the
  // points of that edge curve at its parameters 0 and 1.
  struct Stretch {
    KyrPLine* pline;
    KyrEdgeCurve* edgeCurve;
    KyrPointOnEdgeCurve* start;
    KyrPointOnEdgeCurve* end;
  };
  // With x0 greater than x1 the p-line runs backwards: MakeStretch(1, 0) starts at (1, 0) and ends
  // at (0, 0). Two calls give two separate edge curves of one p-line each, so an edge curve that
  // holds both p-lines can only come from a merge.
  Stretch MakeStretch(double x0, double x1) {
    Stretch s;
    s.pline = factory_.CreatePLine(plane_, KyrSurParam(x0, 0), KyrSurParam(x1, 0));
    s.edgeCurve = factory_.CreateEdgeCurve(s.pline);
    s.start = factory_.CreatePointOnEdgeCurve(s.pline, KyrCrvParam(0), s.edgeCurve);
    s.end = factory_.CreatePointOnEdgeCurve(s.pline, KyrCrvParam(1), s.edgeCurve);
    return s;
  }
  // Calls the computation in mode 1 with the test-mode outputs left null. The points of each
  // stretch go in the sense of their own p-line, start then end; a stretch that runs the other way
  // is expressed through the orientations, not by swapping its points.
  KyrEdgeCurve* Compute(const Stretch& a, const Stretch& b, KyrSubdBoolean relative,
                        KyrSubdBoolean oriA, KyrSubdBoolean oriB,
                        KyrSubdBoolean* diagnostic = nullptr) {
    return KyrSubdComputeEdgeCurve(1, a.edgeCurve, b.edgeCurve, a.pline, b.pline, a.start, a.end,
                                   b.start, b.end, 1e-6, relative, oriA, oriB, 0, nullptr,
                                   nullptr, nullptr, diagnostic);
  }
  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
};

// Orientations of the two p-curve supports: the product decides whether the second stretch is
// taken backwards.
struct OrientationRow {
  // Also the suffix of the generated test name, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  KyrSubdBoolean relative, oriA, oriB;
  bool reversedB;  // the second p-line runs against the first
  bool shared;
};
// GoogleTest finds this by argument lookup and shows the row's name in messages; without it the
// row would be printed as raw bytes.
void PrintTo(const OrientationRow& row, std::ostream* os) { *os << row.name; }

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class KyrSubdComputeEdgeCurveOrientations
    : public KyrSubdEdgeCurveComputationTest,
      public ::testing::WithParamInterface<OrientationRow> {};

TEST_P(KyrSubdComputeEdgeCurveOrientations, PCurveSupports_MergeWhenTheProductMatchesTheirSenses) {
  const OrientationRow& row = GetParam();
  const Stretch a = MakeStretch(0, 1);
  const Stretch b = row.reversedB ? MakeStretch(1, 0) : MakeStretch(0, 1);
  // Starts unset, so the False expected below proves that the call wrote it, including in the row
  // where no curve is shared.
  KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
  KyrEdgeCurve* shared = Compute(a, b, row.relative, row.oriA, row.oriB, &diagnostic);
  EXPECT_EQ(shared != nullptr, row.shared);
  EXPECT_EQ(diagnostic, KyrSubdBooleanFalse);
  if (shared) {
    EXPECT_TRUE(shared->HasCurve(a.pline));
    EXPECT_TRUE(shared->HasCurve(b.pline));
  }
}

// The first three rows have orientations that agree with the geometry. In the last one True, True,
// False takes the second stretch backwards although both p-lines run from (0, 0) to (1, 0): its
// start at x = 0 then faces the first stretch's end at x = 1, and no curve is shared.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdComputeEdgeCurveOrientations,
    ::testing::Values(
        OrientationRow{"SameSenses", KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                       false, true},
        OrientationRow{"OppositeByTheSecondOrientation", KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                       KyrSubdBooleanFalse, true, true},
        OrientationRow{"OppositeByTheRelativeOrientation", KyrSubdBooleanFalse,
                       KyrSubdBooleanTrue, KyrSubdBooleanTrue, true, true},
        OrientationRow{"SameSensesTakenAsOpposite", KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                       KyrSubdBooleanFalse, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The stretches coincide and would merge with valid orientations, so the refusal comes from the
// argument under test. The relative and the second orientation are tried here; the first one is
// tried on the 3D curves below.
TEST_F(KyrSubdEdgeCurveComputationTest, UnsetOrientationOrMissingArgument_RaiseTheImpossibleState) {
  const Stretch a = MakeStretch(0, 1);
  const Stretch b = MakeStretch(0, 1);
  for (KyrSubdBoolean unset : {KyrSubdBooleanUnset}) {
    EXPECT_EQ(CodeOf([&] { Compute(a, b, unset, KyrSubdBooleanTrue, KyrSubdBooleanTrue); }),
              kAbort);
    EXPECT_EQ(CodeOf([&] { Compute(a, b, KyrSubdBooleanTrue, KyrSubdBooleanTrue, unset); }),
              kAbort);
  }
  // Only the second curve is null; its p-line and both its points are still passed.
  EXPECT_EQ(CodeOf([&] {
              KyrSubdComputeEdgeCurve(1, a.edgeCurve, nullptr, a.pline, b.pline, a.start, a.end,
                                      b.start, b.end, 1e-6, KyrSubdBooleanTrue,
                                      KyrSubdBooleanTrue, KyrSubdBooleanTrue, 0, nullptr, nullptr,
                                      nullptr, nullptr);
            }),
            kAbort);
}

TEST_F(KyrSubdEdgeCurveComputationTest, Curves3D_TakeEachPairInItsCurvesOrientation) {
  // Both lines cover the segment from x = 0 to x = 1, in opposite senses. Each line is passed both
  // as the curve and as its support, unlike the p-line tests, which pass the edge curves as the
  // curves.
  KyrLine* lineA = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrLine* lineB = factory_.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
  KyrEdgeCurve* ecA = factory_.CreateEdgeCurve(lineA);
  KyrEdgeCurve* ecB = factory_.CreateEdgeCurve(lineB);
  auto at = [&](KyrLine* line, KyrEdgeCurve* ec, double t) {
    return factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(t), ec);
  };
  // B runs backwards: its points given in its own sense (0 then 1) stand for A's end then start.
  KyrEdgeCurve* shared = KyrSubdComputeEdgeCurve(
      1, lineA, lineB, lineA, lineB, at(lineA, ecA, 0), at(lineA, ecA, 1), at(lineB, ecB, 0),
      at(lineB, ecB, 1), 1e-6, KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanFalse, 0,
      nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(shared, nullptr);
  EXPECT_TRUE(shared->HasCurve(lineB));
  // The same curves and points again, with the first orientation unset, so that is refused for 3D
  // curves too.
  EXPECT_EQ(CodeOf([&] {
              KyrSubdComputeEdgeCurve(1, lineA, lineB, lineA, lineB, at(lineA, ecA, 0),
                                      at(lineA, ecA, 1), at(lineB, ecB, 0), at(lineB, ecB, 1),
                                      1e-6, KyrSubdBooleanTrue, KyrSubdBooleanUnset,
                                      KyrSubdBooleanTrue, 0, nullptr, nullptr, nullptr, nullptr);
            }),
            kAbort);
}

TEST_F(KyrSubdEdgeCurveComputationTest, StretchesTooShort_GiveNoCurveAndTheDegenerateDiagnostic) {
  Stretch a = MakeStretch(0, 1);
  Stretch b = MakeStretch(0, 1);
  // The p-line keeps its length of 1, but the points now bound a piece only 1e-9 long, well under
  // the 1e-6 that Compute passes. It is the distance between the points that makes a stretch too
  // short, not the length of its curve.
  a.end = factory_.CreatePointOnEdgeCurve(a.pline, KyrCrvParam(1e-9), a.edgeCurve);
  b.end = factory_.CreatePointOnEdgeCurve(b.pline, KyrCrvParam(1e-9), b.edgeCurve);
  KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
  EXPECT_EQ(Compute(a, b, KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue, &diagnostic),
            nullptr);
  // This sets the case apart from stretches that do not match: both give a null curve, but there
  // the diagnostic is False.
  EXPECT_EQ(diagnostic, KyrSubdBooleanTrue);
}

TEST_F(KyrSubdEdgeCurveComputationTest, Record_AnswersPerExtremityAndHoldsItsGeometries) {
  KyrSubdIntersectionVertex first, second, stranger;
  const Stretch s = MakeStretch(0, 1);
  // The counts below are compared with this starting value, so they do not depend on how many uses
  // the point has once it is created.
  const unsigned before = s.start->GetUseCount();
  {
    KyrSubdEdgeCurveComputation record(&first, &second);
    EXPECT_EQ(record.GetOtherInput(&first), &second);
    EXPECT_EQ(record.GetOtherInput(&second), &first);
    // A vertex that is neither extremity is refused rather than answered with null, as is a null
    // vertex on the next line.
    EXPECT_EQ(CodeOf([&] { record.GetOtherInput(&stranger); }), kAbort);
    EXPECT_EQ(CodeOf([&] { record.GetHolderFor(nullptr); }), kAbort);
    record.SetFirstGeometry(s.start);
    record.SetFirstGeometry(s.start);  // held once
    record.SetSecondGeometry(s.end);
    EXPECT_EQ(s.start->GetUseCount(), before + 1);
    EXPECT_EQ(record.GetGeometryFor(&first), s.start);
    EXPECT_EQ(record.GetGeometryFor(&second), s.end);
    record.SetSecondResult(&second);
    EXPECT_EQ(record.GetResultFor(&second), &second);
    // An extremity without a result answers null; setting the second result leaves the first
    // alone.
    EXPECT_EQ(record.GetResultFor(&first), nullptr);
    {
      // The copy takes a use of its own on the geometry, making two, and gives it back at the end
      // of this block.
      KyrSubdEdgeCurveComputation copy(record);
      EXPECT_EQ(s.start->GetUseCount(), before + 2);
      EXPECT_EQ(copy.GetGeometryFor(&second), s.end);
      copy.SetSecondResult(nullptr);  // the copy must not touch the vertex
    }
    EXPECT_EQ(s.start->GetUseCount(), before + 1);
    // Setting null gives the use back at once, without waiting for the record to be destroyed.
    record.SetFirstGeometry(nullptr);
    EXPECT_EQ(s.start->GetUseCount(), before);
    record.SetSecondResult(nullptr);
  }
}

TEST_F(KyrSubdEdgeCurveComputationTest, RecordOfOneExtremity_CollectsItsFreeResultVertices) {
  // Outside a session the collected vertices are deleted: give them their own storage.
  auto* made = new KyrSubdIntersectionVertex();
  KyrSubdIntersectionVertex kept;
  {
    // A record built without extremities collects its free result vertex when it goes out of
    // scope, which is why the test has no delete for it.
    KyrSubdEdgeCurveComputation record;
    record.SetFirstResult(made);
    // Being free is what lets the vertex be collected, so it is checked before the record goes.
    ASSERT_EQ(made->IsFree(), KyrSubdBooleanTrue);
  }
  {
    KyrSubdEdgeCurveComputation record(&kept, nullptr);  // two different extremities
    record.SetFirstResult(&kept);
  }
  // This vertex is on the stack and could not be deleted; it must outlive its record because that
  // record has two different extremities.
  EXPECT_TRUE(KyrSubdOccurence::IsLive(&kept));
}

TEST_F(KyrSubdEdgeCurveComputationTest, EdgeGapData_WithinToleranceUnlessAPCurveLiesApart) {
  KyrTestBrep brep(factory_);
  KyrVqEdge* edge = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrPlane* low = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  ASSERT_TRUE(edge->GetCurve()->AddCurve(
      factory_.CreatePLine(low, KyrSurParam(0, 0), KyrSurParam(1, 0))));
  // A record that measured a gap of 0 keeps it: it is not measured again below.
  KyrSubdEdgeGapData early(edge, nullptr);
  // The gap is read after this question has been asked, here and for the second record.
  EXPECT_EQ(early.IsGapWithinTolerance(), KyrSubdBooleanTrue);
  EXPECT_NEAR(early.GetGap(), 0.0, 1e-12);
  // Half the resolution apart: still a member of the edge curve, but far beyond a hundredth of
  // the resolution.
  KyrPlane* high = factory_.CreatePlane(KyrMathPoint(0, 0, 5e-4), KyrMathDirection(0, 0, 1));
  KyrPLine* apart = factory_.CreatePLine(high, KyrSurParam(0, 0), KyrSurParam(1, 0));
  ASSERT_TRUE(edge->GetCurve()->AddCurve(apart));
  // The gap is measured between the curves that the edge's subdivision edges lie on.
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrEdgeCurve* edgeCurve = edge->GetCurve();
  // The cast gives both entries of the braced list the same type, which the loop needs to deduce
  // it. One use lies on the edge curve's second curve and the other on the p-line raised by 5e-4,
  // and that height is the gap expected below.
  for (KyrCurve* support : {edgeCurve->GetCurve(2), static_cast<KyrCurve*>(apart)}) {
    auto* use = new KyrSubdEdge();
    use->SetSupportCurve(support);
    auto* first = new KyrSubdBoundingVertex();
    first->SetSupportPoint(start);
    use->LinkStart(first);
    auto* last = new KyrSubdBoundingVertex();
    last->SetSupportPoint(end);
    use->LinkEnd(last);
    use->SetOriVsClass(KyrSubdBooleanTrue);
    // Linked last, once the use has its curve, both end vertices and its orientation.
    edge->LinkOccurence(use);
  }
  // A new record is needed, since the early one keeps its gap of 0 whatever is added to the edge.
  KyrSubdEdgeGapData record(edge, nullptr);
  EXPECT_EQ(record.IsGapWithinTolerance(), KyrSubdBooleanFalse);
  EXPECT_NEAR(record.GetGap(), 5e-4, 1e-12);
  EXPECT_EQ(early.IsGapWithinTolerance(), KyrSubdBooleanTrue);
  EXPECT_EQ(early.GetGap(), 0.0);
  // The gap the edge curve declares is allowed for: only what the measure exceeds it by is held
  // against a hundredth of the resolution.
  const double allowance = GetFactoryResolution() / 100.0;
  // The resolution is 1e-3, so the allowance is 1e-5. Declaring 5e-4 leaves no excess; 4.95e-4
  // leaves 5e-6, which is within; 4.8e-4 leaves 2e-5, which is beyond. Declaring 1.0 is more than
  // the measure, so nothing is left over.
  const struct {
    double declared;
    KyrSubdBoolean expected;
  } declaredCases[] = {
      {5e-4, KyrSubdBooleanTrue},
      {5e-4 - allowance / 2, KyrSubdBooleanTrue},
      {5e-4 - 2 * allowance, KyrSubdBooleanFalse},
      {1.0, KyrSubdBooleanTrue},
  };
  // One record answers for all the cases: its verdict follows the gap declared at the time of the
  // question, while the gap it measured stays 5e-4.
  for (const auto& c : declaredCases) {
    edge->GetCurve()->SetGap(c.declared);
    EXPECT_EQ(record.IsGapWithinTolerance(), c.expected) << "declared " << c.declared;
    EXPECT_NEAR(record.GetGap(), 5e-4, 1e-12);
  }
  edge->GetCurve()->SetGap(0.0);
  edge->ClearSubd();
  // A record without an edge can be built; the refusal comes when it is asked.
  KyrSubdEdgeGapData none(nullptr, nullptr);
  EXPECT_EQ(CodeOf([&] { none.IsGapWithinTolerance(); }), kAbort);
}

}  // namespace

namespace {

// The test mode answers through its outputs only: found, the distance measured, the curve as a
// result object when asked for, and the degenerate diagnostic; the answer itself stays null.
struct TestModeRow {
  const char* name;
  double bStart, bEnd;  // the second stretch's p-line along y = offset
  double offset;
  // Used for the second stretch's end point as well, so 1e-9 makes both stretches too short.
  double aEnd;          // the parameter of the first stretch's end point
  int wantResult;
  KyrSubdBoolean found;
  // When this and resultCleared are both false, the output must be left exactly as the caller set
  // it.
  bool resultSet;       // the result object output receives a curve (else: see resultCleared)
  bool resultCleared;   // the result object output is made null
  KyrSubdBoolean diagnostic;
  double distance;      // written to the test argument
};
void PrintTo(const TestModeRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdComputeEdgeCurveTestMode
    : public KyrSubdEdgeCurveComputationTest,
      public ::testing::WithParamInterface<TestModeRow> {};

TEST_P(KyrSubdComputeEdgeCurveTestMode, AnswersThroughItsOutputs) {
  const TestModeRow& row = GetParam();
  Stretch a = MakeStretch(0, 1);
  a.end = factory_.CreatePointOnEdgeCurve(a.pline, KyrCrvParam(row.aEnd), a.edgeCurve);
  // Built by hand because MakeStretch places its p-lines on y = 0 and this one needs the row's
  // offset.
  Stretch b;
  b.pline = factory_.CreatePLine(plane_, KyrSurParam(row.bStart, row.offset),
                                 KyrSurParam(row.bEnd, row.offset));
  b.edgeCurve = factory_.CreateEdgeCurve(b.pline);
  b.start = factory_.CreatePointOnEdgeCurve(b.pline, KyrCrvParam(0), b.edgeCurve);
  b.end = factory_.CreatePointOnEdgeCurve(b.pline, KyrCrvParam(row.aEnd), b.edgeCurve);
  // The outputs start with values that no row expects. For the result object, the address of a
  // local tells three outcomes apart: a curve was written, null was written, or the output was
  // left alone.
  KyrSubdBoolean found = KyrSubdBooleanUnset;
  KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
  double distance = -1.0;
  int sentinel = 0;
  void* result = &sentinel;
  KyrEdgeCurve* answer = KyrSubdComputeEdgeCurve(
      -1, a.edgeCurve, b.edgeCurve, a.pline, b.pline, a.start, a.end, b.start, b.end, 1e-6,
      KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue, row.wantResult, &found,
      &distance, &result, &diagnostic);
  // Null in every row, including those where a shared curve is found.
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(found, row.found);
  EXPECT_EQ(diagnostic, row.diagnostic);
  EXPECT_NEAR(distance, row.distance, 1e-9);
  if (row.resultSet) {
    // Both assertions stop the test before the cast below could treat a null or the local int as
    // an edge curve.
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, &sentinel);
    auto* shared = static_cast<KyrEdgeCurve*>(result);
    EXPECT_TRUE(shared->HasCurve(a.pline));
    EXPECT_TRUE(shared->HasCurve(b.pline));
  } else if (row.resultCleared) {
    EXPECT_EQ(result, nullptr);
  } else {
    EXPECT_EQ(result, &sentinel);
  }
}

// In the row with offset 0.5 the stretches are parallel, so 0.5 is the distance reported; they are
// apart but not degenerate. In the last row the distance is 0 and still nothing is found, because
// the stretches are too short.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdComputeEdgeCurveTestMode,
    ::testing::Values(
        TestModeRow{"SharedWithResultAskedFor", 0, 1, 0, 1, 1, KyrSubdBooleanTrue, true, false,
                    KyrSubdBooleanFalse, 0},
        TestModeRow{"SharedWithoutResultAskedFor", 0, 1, 0, 1, 0, KyrSubdBooleanTrue, false,
                    false, KyrSubdBooleanFalse, 0},
        TestModeRow{"ApartClearsTheResultEvenUnasked", 0, 1, 0.5, 1, 0, KyrSubdBooleanFalse,
                    false, true, KyrSubdBooleanFalse, 0.5},
        TestModeRow{"TooShortGivesTheDegenerateDiagnostic", 0, 1, 0, 1e-9, 1,
                    KyrSubdBooleanFalse, false, true, KyrSubdBooleanTrue, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdEdgeCurveComputationTest, TestMode_RefusesAnUnsetOrientationLikeTheComputeMode) {
  const Stretch a = MakeStretch(0, 1);
  const Stretch b = MakeStretch(0, 1);
  KyrSubdBoolean found = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] {
              KyrSubdComputeEdgeCurve(-1, a.edgeCurve, b.edgeCurve, a.pline, b.pline, a.start,
                                      a.end, b.start, b.end, 1e-6, KyrSubdBooleanUnset,
                                      KyrSubdBooleanTrue, KyrSubdBooleanTrue, 1, &found, nullptr,
                                      nullptr, nullptr);
            }),
            kAbort);
  // The refusal comes before this output is written, so a caller that catches it must not read an
  // answer from it.
  EXPECT_EQ(found, KyrSubdBooleanUnset);
}

}  // namespace
