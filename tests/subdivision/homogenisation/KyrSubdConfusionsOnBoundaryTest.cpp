// The marking of the confusions of a homogenisation table that lie on a boundary: the
// intersection edges carrying them, and their twins, get unknown side positions; a twin held
// by its confused edge alone (no face) has both confusions marked flattened.

#include <gtest/gtest.h>

#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdConfusionsOnBoundaryTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override { TearDownEdge(); }

  static void ExpectPositions(KyrSubdIntersectionEdge& edge, int32_t value) {
    EXPECT_EQ(edge.GetBeforVsBefor(), value);
    EXPECT_EQ(edge.GetBeforVsAfter(), value);
    EXPECT_EQ(edge.GetAfterVsBefor(), value);
    EXPECT_EQ(edge.GetAfterVsAfter(), value);
  }
};

enum class Twin { None, InFace, OnItsConfusedEdge };

// The carrier's positions always become 4; the twin's too when there is one; the flattened
// marks only when the twin lies on its confused edge. A confusion carried by a confused edge
// (a multi-confusion) and an interval without confusion are left as they are.
TEST_F(KyrSubdConfusionsOnBoundaryTest, MarksTheCarriersAndTheirTwins) {
  struct Case {
    const char* name;
    Twin twin;
    bool flattened;
  };
  const Case cases[] = {
      {"no twin", Twin::None, false},
      {"twin in a face", Twin::InFace, false},
      {"twin on its confused edge", Twin::OnItsConfusedEdge, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdIntersectionVertex* a = Linked(0.2);
    KyrSubdIntersectionVertex* b = Linked(0.4);
    KyrSubdIntersectionVertex* d = Linked(0.6);
    KyrSubdIntersectionVertex* e = Linked(0.8);
    KyrSubdIntersectionEdge carrier;
    KyrSubdIntersectionEdge twin;
    KyrSubdConfusedEdge zone;
    KyrSubdConfusedEdge twinZone;
    KyrSubdFaceSurface face;
    carrier.SetPositions(0, 1, 2, 3);
    twin.SetPositions(1, 0, 3, 2);
    twinZone.SetSecondState(7);
    carrier.LinkIsoDimContent(&zone, 0);
    if (c.twin != Twin::None) {
      carrier.SetInter(&twin);
      twin.SetInter(&carrier);
      if (c.twin == Twin::InFace) {
        twin.SetContainerAndDimension(&face, 1);
      } else {
        twin.SetConfusedEdge(&twinZone);
        twin.SetContainerDimension(0);
      }
    }
    // A multi-confusion: its container is a confused edge, which the marking leaves.
    KyrSubdConfusedEdge holder;
    KyrSubdConfusedEdge multi;
    holder.LinkIsoDimContent(&multi, 0);

    KyrSubdHomogenizationTable table(edge_, 1);
    table.AddInterval(a, b, 0)->Confusion = &zone;
    table.AddInterval(b, d, 1);
    table.AddInterval(d, e, 2)->Confusion = &multi;
    InSession([&] { table.SetConfusionEdgesOnBoundary(); });
    EXPECT_TRUE(NoOwedMemberMet());

    ExpectPositions(carrier, 4);
    if (c.twin == Twin::None) {
      EXPECT_EQ(twin.GetBeforVsBefor(), 1);
      EXPECT_EQ(twin.GetAfterVsAfter(), 2);
    } else {
      ExpectPositions(twin, 4);
    }
    EXPECT_EQ(zone.GetFlattenedState(), c.flattened ? 1 : 0);
    EXPECT_EQ(twinZone.GetFlattenedState(), c.flattened ? 1 : 0);
    EXPECT_EQ(twinZone.GetSecondState(), c.flattened ? 0 : 7);
    EXPECT_EQ(multi.GetFlattenedState(), 0);
    EXPECT_EQ(table.GetIntervals().GetCount(), 3);

    for (int i = 0; i < table.GetIntervals().GetCount(); ++i)
      table.GetIntervals()[i]->Confusion = nullptr;
    holder.UnlinkIsoDimContent(&multi, 0);
    carrier.UnlinkIsoDimContent(&zone, 0);
    twin.SetConfusedEdge(nullptr);
    twin.SetContainerAndDimension(nullptr, -1);
    carrier.SetInter(nullptr);
    twin.SetInter(nullptr);
  }
}

// A twin that lies on no face must have a live confused edge; a hole in the intervals is no
// interval. Both stop with the engine's internal error.
TEST_F(KyrSubdConfusionsOnBoundaryTest, RefusesATwinWithoutConfusedEdgeAndANullInterval) {
  KyrSubdIntersectionVertex* a = Linked(0.2);
  KyrSubdIntersectionVertex* b = Linked(0.4);
  KyrSubdIntersectionEdge carrier;
  KyrSubdIntersectionEdge twin;
  KyrSubdConfusedEdge zone;
  KyrSubdConfusedEdge dead;
  carrier.LinkIsoDimContent(&zone, 0);
  carrier.SetInter(&twin);
  twin.SetInter(&carrier);
  // On its confused edge, the twin's confused edge collected.
  dead.SetCollectorMark(1);
  twin.SetConfusedEdge(&dead);
  twin.SetContainerDimension(0);
  {
    KyrSubdHomogenizationTable table(edge_, 1);
    table.AddInterval(a, b, 0)->Confusion = &zone;
    EXPECT_EQ(
        KyrTestModel::SubdCodeOf([&] { InSession([&] { table.SetConfusionEdgesOnBoundary(); }); }),
        0x2000du);
    EXPECT_EQ(zone.GetFlattenedState(), 0);
    table.GetIntervals()[0]->Confusion = nullptr;
  }
  {
    KyrSubdHomogenizationTable table(edge_, 1);
    table.AddInterval(a, b, 0);
    delete table.GetIntervals()[0];
    table.GetIntervals()[0] = nullptr;
    EXPECT_EQ(
        KyrTestModel::SubdCodeOf([&] { InSession([&] { table.SetConfusionEdgesOnBoundary(); }); }),
        0x2000du);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  carrier.UnlinkIsoDimContent(&zone, 0);
  dead.SetCollectorMark(0);
  twin.SetConfusedEdge(nullptr);
  carrier.SetInter(nullptr);
  twin.SetInter(nullptr);
}

}  // namespace
