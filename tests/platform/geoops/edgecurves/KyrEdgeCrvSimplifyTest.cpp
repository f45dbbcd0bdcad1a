// Simplification of an edge curve: the cube edges' curves (a 3D line and two p-lines) reduced
// to the needed curves with the merged curve's parameter, the choice of the reference curve, a
// curve that is already as simple as its entries, simulation, refused entries, and the
// already-simplified query.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrCrvParam.h"
#include "platform/geoops/KyrCubeEdgeFixture.h"
#include "KyrEdgeCrvSimplify.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrPointOnEdgeCurve.h"

namespace {

using KyrEdgeCrvSimplifyCubeTest = KyrCubeEdgeFixture;

/// The curves of the rows, by role on a cube edge.
enum Role { kLine, kPLine0, kPLine1 };

// One case: the curves to keep, in the order they are added, and the curve expected to lead the
// result. The order matters, since the first entry becomes the reference when forceFirst is set,
// and also when the old reference is not among the entries.
struct SimplifyRow {
  const char* name;
  std::vector<Role> entries;
  bool forceFirst;
  Role reference;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its row's
// name instead of the bytes of the struct.
void PrintTo(const SimplifyRow& row, std::ostream* os) { *os << row.name; }

class KyrEdgeCrvSimplifyTest : public KyrCubeEdgeFixture,
                               public ::testing::WithParamInterface<SimplifyRow> {
 protected:
  // The line is read as the merged curve's reference curve, which holds only because e.curve
  // itself is never altered by the runs.
  KyrCurve* CurveOf(const KyrCubeEdge& e, Role role) const {
    return role == kLine ? e.curve->GetReferenceCurve() : e.plines[role == kPLine0 ? 0 : 1];
  }
};

TEST_P(KyrEdgeCrvSimplifyTest, Simplify_KeepsTheEntriesTheParameterAndTheEnds) {
  const SimplifyRow& row = GetParam();
  for (const KyrCubeEdge& e : edges_) {
    KyrEdgeCrvSimplify* simplify = new KyrEdgeCrvSimplify(&factory_, nullptr);
    simplify->AddMergedCurve(e.curve, e.start, e.end);
    for (Role role : row.entries) simplify->AddEntry(CurveOf(e, role));
    simplify->SetForceFirstCurveToRefCurve(row.forceFirst);
    ASSERT_EQ(simplify->Run(), 0);
    EXPECT_TRUE(simplify->IsEdgeCurveSimplifiable());
    // Both start at values the checks below reject, so GetResult has to write them for the test to
    // pass.
    short orientation = 0;
    int status = -1;
    KyrEdgeCurve* result = simplify->GetResult(orientation, status);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, e.curve);
    // Status 1 goes with a newly made curve; the test where nothing can be dropped expects 0 and
    // the merged curve itself.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(orientation, 1);
    EXPECT_EQ(result->GetReferenceCurve(), CurveOf(e, row.reference));
    // The set drops repeated roles: entries {kPLine0, kPLine1, kPLine0} give size 2, so the result
    // must hold two curves although three entries were added.
    EXPECT_EQ(result->GetNumberOfCurves(),
              static_cast<int>(std::set<Role>(row.entries.begin(), row.entries.end()).size()));
    EXPECT_EQ(e.curve->GetNumberOfCurves(), 3);  // the merged curve is left as it was
    for (Role role : row.entries) {
      // The result must hold the very curve objects of the input, not copies of them, each with
      // the orientation it had on the merged curve.
      KyrCurve* curve = CurveOf(e, role);
      EXPECT_TRUE(result->HasCurve(curve));
      EXPECT_EQ(result->GetOrientation(curve), e.curve->GetOrientation(curve));
    }
    // The same t goes to both curves with no map between them, so the merged curve's parameter has
    // to survive even when a p-line replaces the line as reference.
    for (double t : {0.0, 0.4, 1.0}) {
      EXPECT_LT(result->EvalPoint(KyrCrvParam(t)).DistanceTo(e.curve->EvalPoint(KyrCrvParam(t))),
                1e-12);
    }
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    EXPECT_EQ(simplify->GetPoecs(start, end), 1);
    ASSERT_TRUE(start && end);
    // The ends are new points that belong to the result; the merged curve's own points stay with
    // the merged curve.
    EXPECT_NE(start, e.start);
    EXPECT_EQ(start->GetEdgeCurve(), result);
    EXPECT_EQ(end->GetEdgeCurve(), result);
    EXPECT_LT(start->GetMathPoint().DistanceTo(e.start->GetMathPoint()), 1e-12);
    EXPECT_LT(end->GetMathPoint().DistanceTo(e.end->GetMathPoint()), 1e-12);
    // A place on the edge must keep its parameter on each retained curve, so values stored against
    // those curves still hold after the change.
    for (Role role : row.entries) {
      KyrCrvParam onNew, onOld;
      ASSERT_TRUE(end->GetParam(CurveOf(e, role), onNew));
      ASSERT_TRUE(e.end->GetParam(CurveOf(e, role), onOld));
      EXPECT_NEAR(onNew.GetParam(), onOld.GetParam(), 1e-12);
    }
    simplify->Remove();
  }
}

// Two rows share the entries {kPLine1, kLine} and differ only in the flag: forced, kPLine1 leads;
// unforced, kLine stays because it was already the reference. In the second row the line is not an
// entry, so kPLine1, added first, takes over without being forced.
INSTANTIATE_TEST_SUITE_P(
    Entries, KyrEdgeCrvSimplifyTest,
    ::testing::Values(
        SimplifyRow{"TheTwoPLines", {kPLine0, kPLine1}, true, kPLine0},
        SimplifyRow{"TheTwoPLinesOtherOrder", {kPLine1, kPLine0}, false, kPLine1},
        SimplifyRow{"OnePLine", {kPLine0}, false, kPLine0},
        SimplifyRow{"PLineAndLineForced", {kPLine1, kLine}, true, kPLine1},
        SimplifyRow{"PLineAndLineKeepsTheReference", {kPLine1, kLine}, false, kLine},
        SimplifyRow{"AllCurvesForcedToANewReference", {kPLine0, kLine, kPLine1}, true, kPLine0},
        SimplifyRow{"AnEntryGivenTwiceCountsOnce", {kPLine0, kPLine1, kPLine0}, true, kPLine0}),
    [](const auto& info) { return std::string(info.param.name); });

// All three curves are entries, in another order than the reference first, and forcing is left
// off, so there is nothing to drop and no reference to change.
TEST_F(KyrEdgeCrvSimplifyCubeTest, SimplifyEveryCurveWithItsReference_NothingToDoAndNothingMade) {
  const KyrCubeEdge& e = edges_[3];
  const int before = factory_.Size();
  for (bool simulation : {false, true}) {
    KyrEdgeCrvSimplify* simplify = new KyrEdgeCrvSimplify(&factory_, nullptr);
    simplify->AddMergedCurve(e.curve, e.start, e.end);
    simplify->AddEntry(e.plines[1]);
    simplify->AddEntry(e.curve->GetReferenceCurve());
    // Naming a surface is accepted here because it is the p-line's own; a different one makes Run
    // fail, as the refused entries show.
    simplify->AddEntry(e.plines[0], e.plines[0]->GetSurface());
    simplify->SetSimulationMode(simulation);
    ASSERT_EQ(simplify->Run(), 0);
    EXPECT_FALSE(simplify->IsEdgeCurveSimplifiable());
    short orientation = 0;
    int status = -1;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    // A real run hands back the merged curve and its own end points, while a simulated run gives
    // null for all three, with status 0 either way.
    EXPECT_EQ(simplify->GetResult(orientation, status), simulation ? nullptr : e.curve);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(simplify->GetPoecs(start, end), 0);
    EXPECT_EQ(start, simulation ? nullptr : e.start);
    EXPECT_EQ(end, simulation ? nullptr : e.end);
    simplify->Remove();
  }
  // The size was taken before the loop, so this covers the real run as well as the simulated one.
  EXPECT_EQ(factory_.Size(), before);
}

// Keeping two of the three curves would need a new edge curve, so the answer is yes while the
// factory's size must not move.
TEST_F(KyrEdgeCrvSimplifyCubeTest, SimulationOfASimplifiableCurve_TellsAndMakesNothing) {
  const KyrCubeEdge& e = edges_[0];
  const int before = factory_.Size();
  KyrEdgeCrvSimplify* simplify = new KyrEdgeCrvSimplify(&factory_, nullptr);
  simplify->AddMergedCurve(e.curve, e.start, e.end);
  simplify->AddEntry(e.plines[0]);
  simplify->AddEntry(e.plines[1]);
  simplify->SetSimulationMode();
  simplify->SetForceFirstCurveToRefCurve();
  ASSERT_EQ(simplify->Run(), 0);
  EXPECT_TRUE(simplify->IsEdgeCurveSimplifiable());
  EXPECT_EQ(factory_.Size(), before);
  simplify->Remove();
}

// Each case adds one good entry before the bad one, so a single bad entry is enough to fail the
// whole run.
TEST_F(KyrEdgeCrvSimplifyCubeTest, RefusedEntries_RunFailsAndMakesNothing) {
  const KyrCubeEdge& e = edges_[0];
  const KyrCubeEdge& other = edges_[1];
  struct Case {
    const char* name;
    KyrCurve* entry;
    KyrSurface* surface;
  };
  const Case cases[] = {
      {"NotACurveOfTheMergedCurve", other.plines[0], nullptr},
      {"TheMergedCurveItself", e.curve, nullptr},
      {"OnAnotherSurface", e.plines[0], e.plines[1]->GetSurface()},
      {"ALineGivenASurface", e.curve->GetReferenceCurve(), e.plines[0]->GetSurface()},
      {"Null", nullptr, nullptr},
  };
  const int before = factory_.Size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrEdgeCrvSimplify* simplify = new KyrEdgeCrvSimplify(&factory_, nullptr);
    simplify->AddMergedCurve(e.curve, e.start, e.end);
    simplify->AddEntry(e.plines[1]);
    simplify->AddEntry(c.entry, c.surface);
    EXPECT_NE(simplify->Run(), 0);
    short orientation = 0;
    int status = 0;
    // A run that failed counts as not run: asking for its result raises the error instead of
    // returning null.
    EXPECT_EQ(GeoOpsErrorOf([&] { simplify->GetResult(orientation, status); }),
              KyrGeoOperatorsError::kNotRun);
    simplify->Remove();
  }
  // Without merged curve or without entry there is nothing to simplify.
  KyrEdgeCrvSimplify* empty = new KyrEdgeCrvSimplify(&factory_, nullptr);
  // The same operator is run twice, first with no input at all and then with a merged curve but no
  // entry, so each missing input is refused separately.
  EXPECT_NE(empty->Run(), 0);
  empty->AddMergedCurve(e.curve, e.start, e.end);
  EXPECT_NE(empty->Run(), 0);
  empty->Remove();
  EXPECT_EQ(factory_.Size(), before);
}

TEST_F(KyrEdgeCrvSimplifyCubeTest, AlreadySimplified_OnlyWhenTheCurvesAreExactlyTheGivenOnes) {
  const KyrCubeEdge& e = edges_[5];
  // The cube's curve also holds its 3D line.
  EXPECT_FALSE(
      KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(e.curve, 2, e.plines[0], e.plines[1]));
  // Built with plines[1] as the reference and plines[0] added after it, the reverse of the order
  // asked below, so the query must not depend on order or on which curve is the reference.
  KyrEdgeCurve* two = factory_.CreateEdgeCurve(e.plines[1]);
  ASSERT_TRUE(two->AddCurve(e.plines[0]));
  EXPECT_TRUE(KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(two, 2, e.plines[0], e.plines[1]));
  // The match must be exact both ways: one curve asked of the two held fails, and so does a count
  // of 3.
  EXPECT_FALSE(KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(two, 1, e.plines[0], nullptr));
  EXPECT_FALSE(KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(two, 3, e.plines[0], e.plines[1]));
  EXPECT_FALSE(
      KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(nullptr, 2, e.plines[0], e.plines[1]));
  // A nested edge curve counts by the curves it holds.
  KyrEdgeCurve* nested = factory_.CreateEdgeCurve(two);
  EXPECT_TRUE(
      KyrEdgeCrvSimplify::IsEdgeCurveAlreadySimplified(nested, 2, e.plines[1], e.plines[0]));
}

}  // namespace
