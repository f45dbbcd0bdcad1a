// Two linked intersection edges that meet at one intersection vertex, destroyed one after the
// other with arrays, as a relimitation dissolves the two pieces of a line that touches a circle
// at one point: the first hands the vertex on, and the second frees it unless the caller lists
// it already in the array it passes (the vertex the caller kept must outlive the second piece).

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"

namespace {

// One piece: a linked intersection edge from `from` to `to` whose ends' twin data name the
// intersection vertices `first` and `second`, each held by the end that names it.
struct Piece {
  KyrSubdIntersectionEdge* edge = new KyrSubdIntersectionEdge();
  KyrSubdIntersectionEdge* linked = new KyrSubdIntersectionEdge();
  KyrSubdBoundingVertex* start = new KyrSubdBoundingVertex();
  KyrSubdBoundingVertex* end = new KyrSubdBoundingVertex();

  Piece(KyrTestBrep& brep, const KyrMathPoint& from, const KyrMathPoint& to,
        KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second) {
    edge->SetInter(linked);
    linked->SetInter(edge);
    edge->LinkStart(start);
    edge->LinkEnd(end);
    start->SetClass(brep.Vertex(from));
    end->SetClass(brep.Vertex(to));
    start->CreateTwinData();
    end->CreateTwinData();
    start->GetTwinData()->SetInter(first);
    end->GetTwinData()->SetInter(second);
    first->SetBoundingLink(1, start);
    second->SetBoundingLink(-1, end);
  }
};

TEST(KyrSubdIEDestroySharedEndTest, TheSecondPieceFreesTheSharedEndUnlessTheCallerListsIt) {
  struct Row {
    const char* name;
    bool listed;        // the array given to the second destruction lists the shared vertex
    bool sharedLives;   // the shared vertex is live afterwards
    int sharedEntries;  // times the second array holds it afterwards
  };
  const Row rows[] = {
      {"the caller lists the vertex it kept", true, true, 1},
      {"nothing listed", false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      // A collector keeps what the destructions free readable until the block ends.
      KyrSubdGarbageCollector collector;
      struct Installed {
        KyrSubdParameters* parameters;
        ~Installed() { parameters->_GarbageCollector = nullptr; }
      } installed{parameters};
      parameters->_GarbageCollector = &collector;

      auto* near = new KyrSubdIntersectionVertex();
      auto* shared = new KyrSubdIntersectionVertex();
      auto* far = new KyrSubdIntersectionVertex();
      Piece first(brep, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), near, shared);
      Piece second(brep, KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0), shared, far);

      // The first piece hands on both its ends; the shared one stays, held by the second piece,
      // the other one is freed and leaves the array.
      KyrSubdArrayOccurenceP handed;
      first.edge->Destroy(&handed);
      ASSERT_EQ(handed.GetCount(), 1);
      EXPECT_EQ(handed[0], shared);
      EXPECT_TRUE(KyrSubdOccurence::IsLive(shared));
      EXPECT_FALSE(KyrSubdOccurence::IsLive(near));

      KyrSubdArrayOccurenceP again;
      if (row.listed) again.Add(shared);
      second.edge->Destroy(&again);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(KyrSubdOccurence::IsLive(shared), row.sharedLives);
      int entries = 0;
      for (int i = 0; i < again.GetCount(); ++i) entries += again[i] == shared ? 1 : 0;
      EXPECT_EQ(entries, row.sharedEntries);
      EXPECT_EQ(again.Find(far), -1) << "the far end, freed, leaves the array";
      EXPECT_FALSE(KyrSubdOccurence::IsLive(far));
      EXPECT_EQ(again.GetCount(), row.sharedEntries);

      for (KyrSubdOccurence* gone : {static_cast<KyrSubdOccurence*>(first.edge),
                                     static_cast<KyrSubdOccurence*>(second.edge)})
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      if (KyrSubdOccurence::IsLive(shared)) {
        KyrSubdOccurence* kept = shared;
        kept->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(kept);
      }
    });
  }
}

}  // namespace
