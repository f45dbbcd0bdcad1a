// Merges where the absorbed side is partly frozen: a frozen absorbed edge keeps its lying-on
// occurrences from the keep-frozen-lying-on level on (below it they move), and stays in its
// factory; an absorbed vertex's frozen edge is not re-pointed to the kept vertex, and the boxes
// built on the point it keeps are reset where the kept vertex's edges carry its confused edges.

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "KyrSubdBoundingBoxS.h"
#include "KyrTestLyingOnEdge.h"
#include "model/cells/KyrVqCellMergeFixture.h"

namespace {

class KyrVqCellMergeFrozenTest : public KyrVqCellMergeTest {};

// An intersection edge given its box by the test.
class BoxedEdge : public KyrSubdIntersectionEdge {
 public:
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* p) { ::operator delete(p); }
  using KyrSubdEdge::AdoptBox;
};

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

// The absorbed vertex's point on its frozen edge's curve stays out of the kept vertex's point: a
// box of an occurrence built on that point is reset when the occurrence's edge is the class of a
// confused edge that an edge of the kept vertex carries; a box built on other points stays.
TEST_F(KyrVqCellMergeFrozenTest, PointLeftBehind_ResetsTheBoxesBuiltOnIt) {
  brep_.MakeClosedCube();
  KyrVqVertex* kept = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* absorbed = Hold(brep_.Vertex(KyrMathPoint(5, 5, 5)));
  KyrVqEdge* frozen = brep_.Edge(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 5, 5));
  KyrPointOnEdgeCurve* left = frozen->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* other = frozen->GetEndPointOnEdgeCurve();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(other, nullptr);
  // The kept corner's edge curve along x carries a confused edge of the frozen edge.
  KyrVqEdge* alongX = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdEdge* onLoop = nullptr;
  for (int i = 0; i < alongX->GetOccurences().GetCount() && !onLoop; ++i)
    if (alongX->GetOccurences()[i]->ReturnLoop()) onLoop = alongX->GetOccurences()[i];
  ASSERT_NE(onLoop, nullptr);
  auto* confused = Keep(new KyrSubdConfusedEdge);
  frozen->LinkOccurence(confused);
  onLoop->SetConfusedEdge(confused);
  // Two occurrences of the frozen edge: one boxed on the point left behind, one on the other end.
  auto* onLeft = Keep(new BoxedEdge());
  auto* onOther = Keep(new BoxedEdge());
  frozen->LinkOccurence(onLeft);
  frozen->LinkOccurence(onOther);
  onLeft->AdoptBox(new KyrSubdBoundingBoxS(left, other));
  onOther->AdoptBox(new KyrSubdBoundingBoxS(other, other));
  frozen->SetStateBits(KyrOrxObject::kFrozen1);

  kept->Merge(absorbed, configuration_);

  auto* point = static_cast<KyrMacroPoint*>(kept->GetPoint());
  EXPECT_LT(point->Locate(static_cast<KyrPoint*>(left)), 1);
  EXPECT_EQ(onLeft->GetBox(), nullptr);
  EXPECT_NE(onOther->GetBox(), nullptr);
  frozen->ClearStateBits(KyrOrxObject::kFrozen1);
  onLoop->SetConfusedEdge(nullptr);
}

}  // namespace
