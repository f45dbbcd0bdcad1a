// Homogenisation of two intersection vertices at one point, and the corner and linked-edge
// queries of the homogenisation table.

#include <gtest/gtest.h>

#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

using namespace KyrSubdIntersectionTest;

namespace {

// An intersection edge that counts the flattenings asked of it.
class CountingEdge : public KyrSubdIntersectionEdge {
 public:
  void SetFlattenedContainerFace(KyrSubdBoolean state) override {
    if (state == KyrSubdBooleanTrue) ++flattened;
  }
  int flattened = 0;
};

class KyrSubdIVHomogenizeTest : public OwedMembersCheck {
 protected:
  void TearDown() override {
    KyrSubdIntersectionVertex::ForgetHomogenizeLevels();
    OwedMembersCheck::TearDown();
  }
  // Runs `f` in a session of `kind` whose configuration stands at `level` (newest when -1).
  template <typename F>
  static void InSession(KyrSubdOperation kind, int level, F f) {
    KyrSoftwareConfiguration* configuration =
        level < 0 ? new KyrSoftwareConfiguration() : new KyrSoftwareConfiguration(level);
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = kind;
      f();
    });
    configuration->Release();
  }
  static bool IsHomogenised(KyrSubdIntersectionVertex& v) {
    return v.GetMultiConfused() == KyrSubdBooleanTrue && v.GetBeforeBefore() == 4 &&
           v.GetBeforeAfter() == 4 && v.GetAfterBefore() == 4 && v.GetAfterAfter() == 4;
  }
};

}  // namespace

// The carrier of b, reached through its start bounding link, is flattened except under a
// compatible operation below the contact level, where two vertices without InterLink stand for
// one (absent) cell.
TEST_F(KyrSubdIVHomogenizeTest, HomogenizeVsVertex_FlattensTheCarrierUnlessOneCell) {
  struct Row {
    const char* name;
    KyrSubdOperation kind;
    int level;
    int flattened;
  };
  const int below = KyrOrxVersionLevel_Compatible_DegeneratedFaceContact - 1;
  const Row rows[] = {{"union", KyrSubdOperationUnion, below, 1},
                      {"compatible, newest", KyrSubdOperationCompatible, -1, 1},
                      {"compatible, below", KyrSubdOperationCompatible, below, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingEdge carrier;
    KyrSubdBoundingVertex start;
    carrier.LinkStart(&start);
    KyrSubdIntersectionVertex a, b;
    a.SetPositions(0, 1, 0, 1);
    b.LinkBoundingVertex(&start);
    ASSERT_EQ(b.GetBoundingLink(1), &start);
    InSession(row.kind, row.level, [&] { KyrSubdIntersectionVertex::HomogenizeVsVertex(&a, &b); });
    EXPECT_EQ(carrier.flattened, row.flattened);
    EXPECT_TRUE(IsHomogenised(a)) << "whatever the flattening decision";
    EXPECT_TRUE(IsHomogenised(b));
    EXPECT_EQ(start.IsMultiConfused(), KyrSubdBooleanTrue) << "through b's bounding link";
    b.UnlinkBoundingVertex(&start);
    carrier.SetStart(nullptr);
  }
}

TEST_F(KyrSubdIVHomogenizeTest, HomogenizeVsVertex_SpreadsToTheInterLinkAndNeedsLiveVertices) {
  KyrSubdIntersectionVertex a, twin, b;
  twin.SetPositions(0, 1, 0, 1);
  a.SetInterLink(&twin);
  KyrSubdIntersectionVertex::HomogenizeVsVertex(&a, &b);
  EXPECT_EQ(twin.GetMultiConfused(), KyrSubdBooleanTrue);
  EXPECT_EQ(twin.GetBeforeBefore(), 0) << "the InterLink only takes the state";
  a.SetInterLink(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::HomogenizeVsVertex(&a, nullptr); }),
            kAbort);
}

TEST_F(KyrSubdIVHomogenizeTest, GetCornerPattern_FollowsTheCornerTable) {
  struct Row {
    bool c3, c2, c1, c0;
    int pattern;
  };
  const Row rows[] = {{false, true, true, true, 3}, {false, false, false, false, 3},
                      {true, true, false, true, 1}, {true, true, false, false, 1},
                      {true, true, true, true, 4},  {true, true, true, false, 0},
                      {true, false, true, true, 2}, {true, false, false, false, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.c3 << row.c2 << row.c1 << row.c0);
    KyrSubdIntersectionVertex v;
    KyrSubdConfusionLimitVertex limits[4];
    const bool set[4] = {row.c0, row.c1, row.c2, row.c3};
    for (int corner = 0; corner < 4; ++corner)
      v.ReplaceConfusionLimit(corner, set[corner] ? &limits[corner] : nullptr);
    EXPECT_EQ(KyrSubdIntersectionVertex::GetCornerPattern(&v), row.pattern);
    // The unset marker counts as no limit.
    for (int corner = 0; corner < 4; ++corner)
      if (!set[corner]) v.ReplaceConfusionLimit(corner, KyrSubdSession::GetUnsetCLV());
    EXPECT_EQ(KyrSubdIntersectionVertex::GetCornerPattern(&v), row.pattern);
    for (int corner = 0; corner < 4; ++corner) v.ReplaceConfusionLimit(corner, nullptr);
  }
}

TEST_F(KyrSubdIVHomogenizeTest, CollectLinkedEdges_BoundingLinksThenCornersOnce) {
  KyrSubdEdge first, second;
  KyrSubdBoundingVertex start, end;
  first.LinkStart(&start);
  second.LinkStart(&end);
  KyrSubdIntersectionVertex v;
  v.LinkBoundingVertex(&start);
  v.LinkBoundingVertex(&end);
  KyrSubdArrayEdgeP edges;
  edges.Add(&second);
  KyrSubdIntersectionVertex::CollectLinkedEdges(&v, &edges);
  ASSERT_EQ(edges.GetCount(), 2) << "an edge already there is not added again";
  EXPECT_EQ(edges[0], &second);
  EXPECT_EQ(edges[1], &first);
  EXPECT_EQ(SubdCodeOf([&] { KyrSubdIntersectionVertex::CollectLinkedEdges(&v, nullptr); }),
            kAbort);
  v.UnlinkBoundingVertex(&start);
  v.UnlinkBoundingVertex(&end);
  first.SetStart(nullptr);
  second.SetStart(nullptr);
}

TEST_F(KyrSubdIVHomogenizeTest, MembersOfLaterStages_NameThemselves) {
  reachesOwedMembers_ = true;
  KyrSubdIntersectionVertex v;
  EXPECT_EQ(OwedMemberOf([&] { KyrSubdIntersectionVertex::DepositOnNeighbourEdges(&v); }),
            "KyrSubdIntersectionVertex::DepositOnNeighbourEdges");
  EXPECT_EQ(OwedMemberOf([&] {
              KyrSubdIntersectionVertex::MarkConfusedPairsForHomogenization(&v, nullptr, nullptr);
            }),
            "KyrSubdIntersectionVertex::MarkConfusedPairsForHomogenization");
}
