// The multi-confusion of an intersection edge: propagated to its linked edge and to itself, it
// makes their sides unknown and reaches the edge's confused edge, which ends up linked back to
// the edge.

#include <gtest/gtest.h>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestOwedMembers.h"

namespace {

// An intersection edge with its two end vertices, unlinked again when the test ends.
struct Edge {
  Edge() {
    edge.LinkStart(&start);
    edge.LinkEnd(&end);
  }
  ~Edge() {
    edge.SetStart(nullptr);
    edge.SetEnd(nullptr);
  }
  KyrSubdBoundingVertex start, end;
  KyrSubdIntersectionEdge edge;
};

TEST(KyrSubdIEMultiConfusedTest, Propagate_MarksBothEdgesAndWhatHangsOnTheEdge) {
  for (const KyrSubdBoolean state : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(state == KyrSubdBooleanTrue ? "on" : "off");
    ForgetOwedMembersMet();
    Edge mine, linked, confused;
    mine.edge.SetInter(&linked.edge);
    linked.edge.SetInter(&mine.edge);
    mine.edge.SetConfusedEdge(&confused.edge);
    confused.edge.SetConfusedEdge(&mine.edge);
    mine.edge.SetSidePositions(0, 1, 0, 1);
    mine.edge.SetTopoStatus(1, -1, 2);
    linked.edge.SetSidePositions(1, 0, 1, 0);
    // The opposite state beforehand, so that every mark is seen to change.
    const KyrSubdBoolean before =
        state == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
    for (Edge* e : {&mine, &linked, &confused}) e->edge.SetMultiConfused(before);

    mine.edge.PropagateMultiConfused(state);
    EXPECT_TRUE(NoOwedMemberMet());
    for (Edge* e : {&mine, &linked}) {
      EXPECT_EQ(e->edge.GetMultiConfused(), state);
      EXPECT_EQ(e->edge.GetIntersectionSign(), 5);
      EXPECT_EQ(e->edge.GetIntersectionCrossing(), 5);
      for (int32_t side : {e->edge.GetBeforVsBefor(), e->edge.GetBeforVsAfter(),
                           e->edge.GetAfterVsBefor(), e->edge.GetAfterVsAfter()})
        EXPECT_EQ(side, 4);
    }
    EXPECT_EQ(mine.edge.GetTopoStatus(), -1) << "the status is not a side";
    EXPECT_EQ(confused.edge.GetMultiConfused(), state);
    EXPECT_EQ(confused.edge.GetConfusedEdge(), &mine.edge) << "the confusion is linked back";
    mine.edge.SetConfusedEdge(nullptr);
    confused.edge.SetConfusedEdge(nullptr);
    mine.edge.SetInter(nullptr);
    linked.edge.SetInter(nullptr);
  }
}

}  // namespace
