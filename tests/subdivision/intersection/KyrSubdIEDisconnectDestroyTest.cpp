// The destruction of an intersection edge: its linked edge goes with it, and the intersection
// vertices at its ends go too unless something else still holds them.

#include <gtest/gtest.h>

#include "KyrOrxPool.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr unsigned kAbort = 0x2000d;

// Gives `edge` two bounding ends whose twin data name `first` and `second`, which name them
// back as their start and end bounding links.
void EndsOn(KyrSubdIntersectionEdge* edge, KyrSubdIntersectionVertex* first,
            KyrSubdIntersectionVertex* second) {
  auto* start = new KyrSubdBoundingVertex();
  auto* end = new KyrSubdBoundingVertex();
  edge->LinkStart(start);
  edge->LinkEnd(end);
  start->CreateTwinData();
  end->CreateTwinData();
  start->GetTwinData()->SetInter(first);
  end->GetTwinData()->SetInter(second);
  first->SetBoundingLink(1, start);
  second->SetBoundingLink(-1, end);
}

long LiveEdges() { return KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"); }
long LiveVertices() { return KyrOrxPoolStats::Live("KyrSubdIntersectionVertex"); }

// Outside a session what is collected is deleted at once, so the pools tell what went: an end
// vertex shared by both ends goes once, one that keeps a bounding link or a corner limit stays.
TEST(KyrSubdIEDisconnectDestroyTest, EndVertices_GoOnceUnlessHeldElsewhere) {
  struct Row {
    const char* name;
    bool shared;        // both ends name one intersection vertex
    bool firstHeld;     // the first vertex keeps a bounding link of another edge
    long verticesLeft;  // intersection vertices still live after the destruction
    bool firstLimits = false;  // the first vertex keeps a corner confusion limit instead
  };
  for (const Row& row : {Row{"distinct", false, false, 0}, Row{"shared", true, false, 0},
                         Row{"held", false, true, 1}, Row{"corner limit", false, false, 1, true}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    const long edgesBefore = LiveEdges();
    const long verticesBefore = LiveVertices();
    auto* first = new KyrSubdIntersectionVertex();
    auto* second = row.shared ? first : new KyrSubdIntersectionVertex();
    auto* edge = new KyrSubdIntersectionEdge();
    auto* linked = new KyrSubdIntersectionEdge();
    edge->SetInter(linked);
    linked->SetInter(edge);
    EndsOn(edge, first, second);
    KyrSubdBoundingVertex holder;
    if (row.firstHeld) first->SetBoundingLink(-1, &holder);
    KyrSubdConfusionLimitVertex corner;
    if (row.firstLimits) {
      corner.SetOriVsEdge(KyrSubdBooleanTrue);
      first->SetConfusionLimit(0, &corner);
    }

    edge->Destroy(nullptr);
    ASSERT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(edge->GetInter(), nullptr);
    EXPECT_EQ(LiveEdges(), edgesBefore + 1) << "the linked edge is gone, the edge itself not yet";
    EXPECT_EQ(LiveVertices(), verticesBefore + row.verticesLeft);

    KyrSubdOccurence* collected = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    if (row.firstHeld || row.firstLimits) {
      if (row.firstHeld) first->ClearBoundingLink(-1);
      if (row.firstLimits) first->UnlinkConfusionLimit(0);
      KyrSubdOccurence* kept = first;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(kept);
    }
    EXPECT_EQ(LiveEdges(), edgesBefore);
    EXPECT_EQ(LiveVertices(), verticesBefore);
  }
}

// The removal with the linked edges takes the pair and the free end vertices; the removal that
// keeps confused edges refuses a pair whose linked edge has a confused edge without reports.
TEST(KyrSubdIEDisconnectDestroyTest, WithLinked_TheRemovalTakesThePairAndItsFreeEnds) {
  struct Row {
    const char* name;
    bool destroy;           // DestroyWithLinked, else RemoveWithLinked
    bool linkedConfused;    // the linked edge has a confused edge without reports
    KyrSubdStatus status;   // RemoveWithLinked's answer
    long edgesLeft;         // intersection edges live after the call, the edge itself included
  };
  for (const Row& row : {Row{"destroy", true, false, KyrSubdStatusUnset, 1},
                         Row{"remove", false, false, KyrSubdStatusReplaced, 1},
                         Row{"remove beside a confused edge", false, true, KyrSubdStatusKept, 2}}) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    const long edgesBefore = LiveEdges();
    const long verticesBefore = LiveVertices();
    auto* first = new KyrSubdIntersectionVertex();
    auto* second = new KyrSubdIntersectionVertex();
    auto* edge = new KyrSubdIntersectionEdge();
    auto* linked = new KyrSubdIntersectionEdge();
    edge->SetInter(linked);
    linked->SetInter(edge);
    EndsOn(edge, first, second);
    KyrSubdIntersectionEdge* zone = nullptr;
    if (row.linkedConfused) {
      zone = new KyrSubdIntersectionEdge();
      linked->SetConfusedEdge(zone);
    }
    KyrSubdArrayOccurenceP removed;
    removed.Add(edge);
    KyrSubdStatus status = KyrSubdStatusUnset;
    if (row.destroy)
      edge->DestroyWithLinked(&removed);
    else
      status = edge->RemoveWithLinked(&removed, 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, row.status);
    const bool gone = row.status != KyrSubdStatusKept;
    EXPECT_EQ(LiveEdges(), edgesBefore + row.edgesLeft + (zone ? 1 : 0));
    EXPECT_EQ(LiveVertices(), verticesBefore + (gone ? 0 : 2));
    EXPECT_EQ(removed.GetCount(), gone ? 0 : 1);
    EXPECT_EQ(edge->GetInter(), gone ? nullptr : linked);

    if (!gone) {
      linked->SetConfusedEdge(nullptr);
      edge->Destroy(nullptr);
    }
    if (zone) {
      KyrSubdOccurence* collected = zone;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    KyrSubdOccurence* collected = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    EXPECT_EQ(LiveEdges(), edgesBefore);
    EXPECT_EQ(LiveVertices(), verticesBefore);
  }
}

}  // namespace

namespace {

class Face : public KyrSubdFace {
 public:
  void GetBoundaries(KyrSubdArrayOccurenceP&, int, KyrSubdBoolean, KyrSubdArrayBoolean*) override {}
};

// The container changes only from the one the edge is listed in, at its own dimension, to a
// given one; the edge stays listed where it was.
TEST(KyrSubdIEDisconnectDestroyTest, ChangeContainerOfContent_OnlyFromItsOwnListedContainer) {
  Face face, other;
  KyrSubdIntersectionEdge e;
  face.LinkLowerDimContent(&e, 0);
  ASSERT_EQ(e.GetContainerDimension(), 1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { e.ChangeContainerOfContent(&face, &other, 0); }),
            kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { e.ChangeContainerOfContent(&other, &face, 1); }),
            kAbort);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { e.ChangeContainerOfContent(&face, nullptr, 1); }),
            kAbort);
  EXPECT_EQ(e.GetContainer(), &face);
  e.ChangeContainerOfContent(&face, &other, 1);
  EXPECT_EQ(e.GetContainer(), &other);
  EXPECT_EQ(face.GetLowerDimContentsCount(), 1);
  // Back where it is listed, so that it leaves the face's contents cleanly.
  e.ChangeContainerOfContent(&other, &face, 1);
  e.RemoveFromContainerContents();
  EXPECT_EQ(face.GetLowerDimContentsCount(), 0);

  // An edge listed nowhere has no container to change.
  KyrSubdIntersectionEdge loose;
  loose.SetContainerDimension(1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { loose.ChangeContainerOfContent(nullptr, &face, 1); }),
            kAbort);
}

}  // namespace
