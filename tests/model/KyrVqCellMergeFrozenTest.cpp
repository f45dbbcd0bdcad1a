// Merges where the absorbed side is partly frozen: a frozen absorbed edge keeps its lying-on
// occurrences from the keep-frozen-lying-on level on (below it they move), and stays in its
// factory; an absorbed vertex's frozen edge is not re-pointed to the kept vertex, its other
// edges are.

#include <gtest/gtest.h>

#include "KyrTestLyingOnEdge.h"
#include "model/KyrVqCellMergeFixture.h"

namespace {

class KyrVqCellMergeFrozenTest : public KyrVqCellMergeTest {};

TEST_F(KyrVqCellMergeFrozenTest, FrozenAbsorbedEdge_KeepsItsLyingOnOccurrencesByLevel) {
  struct Row {
    const char* name;
    int level;  // of "KeepFrozenLyingOn"
    bool frozen;
    bool lyingOnStays;
  };
  double y = 10;
  for (const Row& row :
       {Row{"frozen, at the level", KyrOrxVersionLevel_Merge_KeepFrozenLyingOn, true, true},
        Row{"frozen, below the level", KyrOrxVersionLevel_Merge_KeepFrozenLyingOn - 1, true, false},
        Row{"not frozen, at the level", KyrOrxVersionLevel_Merge_KeepFrozenLyingOn, false,
            false}}) {
    SCOPED_TRACE(row.name);
    y += 10;
    configuration_->SetOrxLevel("KeepFrozenLyingOn", row.level);
    KyrVqEdge* kept = brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(1, y, 0));
    KyrVqEdge* absorbed = Hold(brep_.Edge(KyrMathPoint(0, y, 0), KyrMathPoint(0, y + 1, 0)));
    auto* plain = Keep(new KyrSubdIntersectionEdge());
    absorbed->LinkOccurence(plain);
    auto* lying = Keep(new KyrTestLyingOnEdge(absorbed));
    absorbed->LinkOccurence(lying);
    if (row.frozen) absorbed->SetStateBits(KyrOrxObject::kFrozen1);

    kept->Merge(absorbed, configuration_);

    EXPECT_EQ(plain->GetVqEdge(), kept);
    EXPECT_EQ(lying->GetClass(), row.lyingOnStays ? absorbed : kept);
    EXPECT_EQ(absorbed->GetOccurences().GetCount(), row.lyingOnStays ? 1 : 0);
    EXPECT_EQ(absorbed->IsBeingRemoved(), !row.frozen);
    absorbed->ClearStateBits(KyrOrxObject::kFrozen1);
  }
}

// The absorbed vertex starts a frozen edge and a modifiable one: only the modifiable one takes the
// kept vertex; the frozen one still starts at the absorbed vertex.
TEST_F(KyrVqCellMergeFrozenTest, AbsorbedVertexOfAFrozenEdge_ThatEdgeKeepsItsEnd) {
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(0, 0, 2)));
  KyrVqEdge* frozen = brep_.Edge(KyrMathPoint(0, 0, 2), KyrMathPoint(0, 1, 2));
  KyrVqEdge* free = brep_.Edge(KyrMathPoint(0, 0, 2), KyrMathPoint(1, 0, 2));
  frozen->SetStateBits(KyrOrxObject::kFrozen1);

  kept->Merge(absorbed, configuration_);

  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  frozen->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, absorbed);
  free->GetVerticesImpl(&start, &end);
  EXPECT_EQ(start, kept);
  // Only the modifiable edge's end point joined the kept vertex's point.
  auto* point = static_cast<KyrMacroPoint*>(kept->GetPoint());
  EXPECT_GE(point->Locate(static_cast<KyrPoint*>(free->GetStartPointOnEdgeCurve())), 1);
  EXPECT_LT(point->Locate(static_cast<KyrPoint*>(frozen->GetStartPointOnEdgeCurve())), 1);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
}

}  // namespace
