// Edge cases of the engine clean-ups of a boolean: the removal of closed intersection edges (a
// twin already in the garbage is not destroyed again; outside a session the array forgets what
// was deleted; a frozen model edge or vertex keeps its edge) and the clean-up of engine contents
// that takes a confused face's paired face with it.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

long LiveEdges() { return KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"); }
long LiveConfusedFaces() { return KyrOrxPoolStats::Live("KyrSubdConfusedFace"); }

class CleanerEdgeCasesTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A model edge from `a` to `b` (closed when both are one place), with no geometry: the removal
  // reads only its vertices.
  KyrVqEdge* ModelEdge(const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetStartVertex(brep_.Vertex(a), 1);
    edge->SetEndVertex(brep_.Vertex(b), 1);
    return edge;
  }
  // An intersection edge of `model`.
  static KyrSubdIntersectionEdge* On(KyrVqEdge* model) {
    auto* edge = new KyrSubdIntersectionEdge();
    model->LinkOccurence(edge);
    return edge;
  }
  static void Dispose(KyrSubdIntersectionEdge* edge) {
    if (KyrVqEdge* model = edge->GetVqEdge()) model->RemoveOccurence(edge, 0);
    KyrSubdOccurence* gone = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// In a session: the twin pair of a closed edge, both listed, goes once (destroying the first
// takes its twin to the garbage, which the removal then skips); an open edge stays.
TEST_F(CleanerEdgeCasesTest, ClosedIntersectionEdges_TwinInTheGarbageIsNotDestroyedAgain) {
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0);
  KyrVqEdge* closed = ModelEdge(o, o);
  KyrVqEdge* open = ModelEdge(o, x);
  const long before = LiveEdges();
  // Held while its occurrences go, so that it can be read after them.
  closed->AddRef();
  KyrSubdIntersectionEdge* first = On(closed);
  KyrSubdIntersectionEdge* twin = On(closed);
  first->SetInter(twin);
  twin->SetInter(first);
  KyrSubdIntersectionEdge* kept = On(open);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector garbage;
    parameters->_GarbageCollector = &garbage;
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(first);
    occurrences.Add(kept);
    occurrences.Add(twin);
    KyrSubdBooleanOperators::RemoveClosedIntersectionEdges(occurrences);
    EXPECT_FALSE(KyrSubdOccurence::IsLive(first));
    EXPECT_FALSE(KyrSubdOccurence::IsLive(twin));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(kept));
    EXPECT_EQ(garbage.GetCount(), 2);
    ASSERT_EQ(occurrences.GetCount(), 1);
    EXPECT_EQ(occurrences[0], static_cast<KyrSubdOccurence*>(kept));
    EXPECT_EQ(closed->GetOccurences().GetCount(), 0);
    closed->Release();
    parameters->_GarbageCollector = nullptr;
    garbage.Flush();
  });
  EXPECT_EQ(LiveEdges(), before + 1);
  Dispose(kept);
  EXPECT_EQ(LiveEdges(), before);
}

// Outside a session a removed edge is deleted at once: the array no longer lists it. A null
// entry is an inconsistency.
TEST_F(CleanerEdgeCasesTest, ClosedIntersectionEdges_DeletedAtOnceLeaveTheArray) {
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0);
  KyrVqEdge* closed = ModelEdge(o, o);
  KyrVqEdge* open = ModelEdge(o, x);
  const long before = LiveEdges();
  KyrSubdIntersectionEdge* gone = On(closed);
  KyrSubdIntersectionEdge* kept = On(open);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(gone);
  occurrences.Add(kept);
  KyrSubdBooleanOperators::RemoveClosedIntersectionEdges(occurrences);
  EXPECT_EQ(LiveEdges(), before + 1);
  ASSERT_EQ(occurrences.GetCount(), 1);
  EXPECT_EQ(occurrences[0], static_cast<KyrSubdOccurence*>(kept));

  occurrences.Add(nullptr);
  EXPECT_EQ(KyrSubdTest::CodeOf(
                [&] { KyrSubdBooleanOperators::RemoveClosedIntersectionEdges(occurrences); }),
            0x2000du);
  Dispose(kept);
  EXPECT_EQ(LiveEdges(), before);
}

// Outside a session, destroying the first of two twin pieces of a closed edge deletes its twin
// at once with it: the twin, listed too, is neither read nor destroyed again, and the array
// keeps neither of them.
TEST_F(CleanerEdgeCasesTest, ClosedIntersectionEdges_TwinDeletedWithItIsNotReadAgain) {
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0);
  KyrVqEdge* closed = ModelEdge(o, o);
  KyrVqEdge* open = ModelEdge(o, x);
  const long before = LiveEdges();
  KyrSubdIntersectionEdge* first = On(closed);
  KyrSubdIntersectionEdge* twin = On(closed);
  first->SetInter(twin);
  twin->SetInter(first);
  KyrSubdIntersectionEdge* kept = On(open);
  KyrSubdArrayOccurenceP occurrences;
  occurrences.Add(twin);
  occurrences.Add(kept);
  occurrences.Add(first);
  KyrSubdBooleanOperators::RemoveClosedIntersectionEdges(occurrences);
  EXPECT_EQ(LiveEdges(), before + 1);
  ASSERT_EQ(occurrences.GetCount(), 1);
  EXPECT_EQ(occurrences[0], static_cast<KyrSubdOccurence*>(kept));
  EXPECT_EQ(closed->GetOccurences().GetCount(), 0);
  Dispose(kept);
  EXPECT_EQ(LiveEdges(), before);
}

// A closed edge whose model edge or model vertex is frozen (an operand's) is not removed; it
// stays listed with its occurrence, while the closed edge of a free model edge goes.
TEST_F(CleanerEdgeCasesTest, ClosedIntersectionEdges_FrozenModelCellsKeepTheirEdge) {
  struct Row {
    const char* name;
    bool edgeFrozen;
    bool vertexFrozen;
  };
  for (const Row& row : {Row{"frozen model edge", true, false},
                         Row{"frozen model vertex", false, true}}) {
    SCOPED_TRACE(row.name);
    // Apart for each row, so that no row meets another's vertices.
    const double at = row.edgeFrozen ? 0 : 10;
    const KyrMathPoint o(at, 0, 0), p(at + 1, 0, 0);
    KyrVqEdge* frozen = ModelEdge(o, o);
    KyrVqEdge* free = ModelEdge(p, p);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    frozen->GetVerticesImpl(&start, &end);
    ASSERT_NE(start, nullptr);
    const long before = LiveEdges();
    KyrSubdIntersectionEdge* kept = On(frozen);
    KyrSubdIntersectionEdge* gone = On(free);
    if (row.edgeFrozen) frozen->SetStateBits(KyrOrxObject::kFrozen1);
    if (row.vertexFrozen) start->SetStateBits(KyrOrxObject::kFrozen2);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(kept);
    occurrences.Add(gone);
    KyrSubdBooleanOperators::RemoveClosedIntersectionEdges(occurrences);
    ASSERT_EQ(occurrences.GetCount(), 1);
    EXPECT_EQ(occurrences[0], static_cast<KyrSubdOccurence*>(kept));
    EXPECT_EQ(frozen->GetOccurences().GetCount(), 1);
    EXPECT_EQ(LiveEdges(), before + 1);
    frozen->ClearStateBits(KyrOrxObject::kFrozen1);
    start->ClearStateBits(KyrOrxObject::kFrozen2);
    Dispose(kept);
    EXPECT_EQ(LiveEdges(), before);
  }
}

// A confused face collected as a content takes its paired face with it, even though nothing
// collected the paired face; a face left unpaired goes alone.
TEST_F(CleanerEdgeCasesTest, CleanEngineData_TakesTheConfusedFaceAndItsPair) {
  for (const bool paired : {true, false}) {
    SCOPED_TRACE(paired ? "paired" : "alone");
    const long before = LiveConfusedFaces();
    KyrSubdTest::Occurrence holder;
    auto* content = new KyrSubdConfusedFace(nullptr);
    auto* other = new KyrSubdConfusedFace(nullptr);
    if (paired) {
      content->SetConfusedFace(other);
      other->SetConfusedFace(content);
    }
    holder.LinkIsoDimContent(content, 0);
    KyrSubdArrayOccurenceP occurrences;
    occurrences.Add(&holder);
    KyrSubdBooleanOperators::CleanEngineDataOfCells(occurrences, 1);
    EXPECT_EQ(holder.GetIsoDimContentsCount(), 0);
    EXPECT_EQ(LiveConfusedFaces(), before + (paired ? 0 : 1));
    if (!paired) {
      KyrSubdOccurence* gone = other;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
    }
    EXPECT_EQ(LiveConfusedFaces(), before);
  }
}

}  // namespace
