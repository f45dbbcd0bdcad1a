// The last pass of a homogenisation table: successive limits at one place become one model
// vertex; for a projection only when they also meet in space.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrTestModel::SubdCodeOf;

namespace {

// Joins whatever pair it is given, so with it installed two limits can stay apart only through a
// check the table makes itself.
KyrSubdBoolean AlwaysConfused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  return KyrSubdBooleanTrue;
}

// Refuses even limits at equal parameters, which shows that the parameter alone does not merge
// anything.
KyrSubdBoolean NeverConfused(KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex*) {
  return KyrSubdBooleanFalse;
}

// The confusion test is a static setting of the table class, shared by all tables and not tied to
// one. SetUp therefore reinstalls the joining one for each test, and a body may swap it freely.
class KyrSubdTableHomogenizeTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrSubdHomogenizationTable::SetConfusionTest(&AlwaysConfused);
    SetUpEdge();
  }
  void TearDown() override {
    // Without this reset the function a test installed last would stay in force after the fixture
    // is gone.
    KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
};

}  // namespace

TEST_F(KyrSubdTableHomogenizeTest, Homogenize_SuccessiveLimitsAtOnePlaceShareAModelVertex) {
  // Two zones meeting at 0.5 through two limits of their own, a third apart.
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.5);
  KyrSubdIntersectionVertex* c = Linked(0.5);
  KyrSubdIntersectionVertex* d = Linked(0.8);
  KyrSubdHomogenizationTable::SetConfusionTest(nullptr);
  // Exact comparison is enough here: b and c are both placed at 0.5 and join, while 0.2 against
  // 0.5 and 0.5 against 0.8 do not. The lambda captures nothing, so it can stand where a plain
  // function is expected.
  KyrSubdHomogenizationTable::SetConfusionTest(
      [](KyrSubdIntersectionVertex* x, KyrSubdIntersectionVertex* y) {
        KyrCrvParam px, py;
        x->GetCurveParameter(px);
        y->GetCurveParameter(py);
        return px.GetParam() == py.GetParam() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
      });
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(new KyrSubdHomogenizationInterval(a, b));
  table.Fill(new KyrSubdHomogenizationInterval(c, d));
  // Read before the pass, because the direction matters: c must take over the model vertex b
  // already had, not the reverse.
  KyrVqVertex* kept = b->GetVqVertex();
  InSession([&] { table.Homogenize(); });
  EXPECT_EQ(c->GetVqVertex(), kept);
  // The outer limits keep model vertices of their own, so the merge at 0.5 does not spread along
  // the chain a, b, c, d.
  EXPECT_NE(a->GetVqVertex(), kept);
  EXPECT_NE(d->GetVqVertex(), kept);
  EXPECT_NE(a->GetVqVertex(), d->GetVqVertex());
  ASSERT_EQ(table.GetIntervals().GetCount(), 2) << "the intervals stay";
  // Sharing a model vertex does not fuse the intersection vertices: c is still a separate object
  // and still bounds the second interval.
  EXPECT_EQ(table.GetIntervals()[1]->InfLimit, c) << "and so do their limits";
}

// Limits 1/100 of the edge apart that the confusion test joins: the plain pass merges them, the
// projection pass keeps them apart; limits at one point merge in both.
TEST_F(KyrSubdTableHomogenizeTest, HomogenizeForProjection_MergesOnlyWithinTheResolution) {
  struct Row {
    const char* name;
    double second;
    bool projection;
    bool merged;
  };
  const Row rows[] = {{"plain, apart", 0.51, false, true},
                      {"projection, apart", 0.51, true, false},
                      {"projection, one point", 0.5, true, true},
                      {"plain, one point", 0.5, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New limits for each row, since a merge in an earlier row would leave the pair already
    // sharing a model vertex.
    KyrSubdIntersectionVertex* a = Linked(0.5);
    KyrSubdIntersectionVertex* b = Linked(row.second);
    KyrSubdHomogenizationTable table(edge_, 1);
    // One interval is enough: its own two ends count as successive limits, just as the facing ends
    // of two neighbouring intervals do.
    table.Fill(new KyrSubdHomogenizationInterval(a, b));
    InSession([&] {
      if (row.projection)
        table.HomogenizeForProjection();
      else
        table.Homogenize();
    });
    EXPECT_EQ(a->GetVqVertex() == b->GetVqVertex(), row.merged);
  }
}

TEST_F(KyrSubdTableHomogenizeTest, Homogenize_NothingWithoutConfusionAndRaisesOnAMissingVertex) {
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.2);
  KyrSubdHomogenizationTable empty(edge_, 1);
  empty.Homogenize();
  KyrSubdHomogenizationTable table(edge_, -1);
  table.Fill(new KyrSubdHomogenizationInterval(a, b));
  // Both limits lie at 0.2, yet they must keep distinct model vertices when the confusion test
  // refuses them.
  KyrSubdHomogenizationTable::SetConfusionTest(&NeverConfused);
  table.Homogenize();
  EXPECT_NE(a->GetVqVertex(), b->GetVqVertex());
  KyrSubdHomogenizationTable::SetConfusionTest(&AlwaysConfused);
  // Kept so that b gets its model vertex back before the fixture's clean-up.
  KyrVqVertex* model = b->GetVqVertex();
  b->SetClass(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { table.Homogenize(); }), 0x2000du);
  b->SetClass(model);
}

// The bisection over the intervals fills the gap a parameter falls in, bounds included.
TEST_F(KyrSubdTableHomogenizeTest, LocateParameter_FillsTheGapItFallsIn) {
  struct Row {
    const char* name;
    double parameter;
    int index;
    bool inserted;
  };
  // The zones are 0.2 to 0.4 and 0.6 to 0.8. Parameter 0.5 lies in neither, so an interval from b
  // to c goes in at index 1 and the last zone shifts to 2. A shared bound such as 0.4 counts as
  // gap, not zone. For 0.7 nothing is inserted, and index 1 is the last zone itself.
  const Row rows[] = {{"in the first zone", 0.25, 0, false},
                      {"on the gap's lower bound", 0.4, 1, true},
                      {"inside the gap", 0.5, 1, true},
                      {"on the gap's upper bound", 0.6, 1, true},
                      {"in the last zone", 0.7, 1, false}};
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.4);
  KyrSubdIntersectionVertex* c = Linked(0.6);
  KyrSubdIntersectionVertex* d = Linked(0.8);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A table per row, because an insertion would change the indices the next row expects.
    KyrSubdHomogenizationTable table(edge_, 1);
    table.Fill(new KyrSubdHomogenizationInterval(a, b));
    table.Fill(new KyrSubdHomogenizationInterval(c, d));
    KyrSubdBoolean inserted = KyrSubdBooleanFalse;
    EXPECT_EQ(table.LocateParameter(0, 2, row.parameter, inserted), row.index);
    EXPECT_EQ(inserted == KyrSubdBooleanTrue, row.inserted);
    ASSERT_EQ(table.GetIntervals().GetCount(), row.inserted ? 3 : 2);
    if (row.inserted) {
      EXPECT_EQ(table.GetIntervals()[1]->InfLimit, b);
      EXPECT_EQ(table.GetIntervals()[1]->SupLimit, c);
      // The filler borrows its limits from the neighbouring zones but carries no confusion, which
      // tells it from a real zone.
      EXPECT_EQ(table.GetIntervals()[1]->Confusion, nullptr);
    }
  }
  KyrSubdHomogenizationTable table(edge_, 1);
  table.Fill(new KyrSubdHomogenizationInterval(a, b));
  table.Fill(new KyrSubdHomogenizationInterval(c, d));
  KyrSubdBoolean inserted = KyrSubdBooleanFalse;
  // 0.9 lies past the last limit at 0.8, where there is no gap between two zones to fill, so the
  // call raises instead of answering the nearest interval.
  EXPECT_EQ(SubdCodeOf([&] { table.LocateParameter(0, 2, 0.9, inserted); }), 0x2000du)
      << "a parameter beyond the intervals";
}
