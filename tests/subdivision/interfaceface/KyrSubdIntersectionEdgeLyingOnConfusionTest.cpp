// The copy of a lying intersection edge that has a confusion: the copy's confusion is a new
// confused edge in the container of the lying edge's one, bound to the copies of the two
// intersection vertices that bound the original, in the order the relative orientation gives,
// on the original's end points; the copy itself lies in no face.

#include <gtest/gtest.h>

#include <functional>

#include "KyrEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdLyingPairTest.h"
#include "KyrSubdPlanarPairTest.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIntersectionEdgeLyingOnConfusionTest : public KyrSubdLyingPairTest {
 protected:

  void InSession(const std::function<void(KyrSubdParameters*)>& body) {
    KyrSubdPlanarPairTest::InSession([&](KyrSubdParameters* parameters) {
      floor_ = Floor();
      wall_ = Wall();
      Drive();
      body(parameters);
    });
  }

  // A lying-on intersection vertex inside `holder` at the point of `end`, on its model vertex.
  static KyrSubdIntersectionVertex* LyingVertexAt(KyrSubdBoundingVertex* end,
                                                  KyrSubdIntersectionEdge* holder) {
    auto* vertex = new KyrSubdIntersectionVertex(end->RetrievePOEC());
    vertex->SetCuttingKind(7);
    vertex->SetContainerAndDimension(holder, 1);
    vertex->SetLyingOn(KyrSubdBooleanTrue);
    dynamic_cast<KyrVqVertex*>(end->GetClass())->LinkOccurence(vertex);
    return vertex;
  }

  // The confusion of `lying` inside its linked edge, with relative orientation `relative`: its
  // limits hold `atStart` and `atEnd` (the vertices at the lying edge's start and end) in that
  // order along the lying edge.
  static KyrSubdConfusedEdge* Confuse(KyrSubdIntersectionEdge* lying, KyrSubdBoolean relative,
                                      KyrSubdIntersectionVertex* atStart,
                                      KyrSubdIntersectionVertex* atEnd) {
    KyrSubdIntersectionEdge* holder = lying->GetInter();
    auto* confused = new KyrSubdConfusedEdge();
    holder->LinkIsoDimContent(confused, 0);
    const bool along = relative == KyrSubdBooleanTrue;
    confused->CreateLimitVertices(lying->GetSupportCurve(), along ? atStart : atEnd,
                                  along ? atEnd : atStart, KyrSubdBooleanTrue);
    confused->GetStart()->SetSupportPoint(
        (along ? lying->GetStart() : lying->GetEnd())->RetrievePOEC());
    confused->GetEnd()->SetSupportPoint(
        (along ? lying->GetEnd() : lying->GetStart())->RetrievePOEC());
    lying->LinkConfusedEdge(confused, relative);
    return confused;
  }

  static KyrSubdIntersectionVertex* HeldBy(KyrSubdBoundingVertex* limit) {
    KyrSubdConfusionLimitVertex* asLimit = limit ? limit->CastToCLV() : nullptr;
    return asLimit ? asLimit->GetLimit() : nullptr;
  }

};

TEST_F(KyrSubdIntersectionEdgeLyingOnConfusionTest, CreateLyingOn_CopiesTheConfusion) {
  for (const KyrSubdBoolean relative : {KyrSubdBooleanTrue, KyrSubdBooleanFalse}) {
    SCOPED_TRACE(relative);
    InSession([&](KyrSubdParameters*) {
      KyrSubdIntersectionEdge* lying = LyingPair();
      KyrSubdIntersectionEdge* holder = lying->GetInter();
      KyrSubdIntersectionVertex* atStart = LyingVertexAt(lying->GetStart(), holder);
      KyrSubdIntersectionVertex* atEnd = LyingVertexAt(lying->GetEnd(), holder);
      KyrSubdConfusedEdge* confused = Confuse(lying, relative, atStart, atEnd);
      ASSERT_EQ(lying->GetConfusedEdge(), confused);

      KyrSubdArrayVqVertexP pairs;
      KyrSubdArrayIntersectionVertexP inters;
      KyrSubdIntersectionEdge* copy = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] {
                  copy = KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, &inters);
                }),
                "");
      ASSERT_NE(copy, nullptr);
      // Both bounding vertices copied, onto the copies of the lying edge's model vertices.
      ASSERT_EQ(inters.GetCount(), 4);
      EXPECT_EQ(inters[0], atStart);
      EXPECT_EQ(inters[2], atEnd);
      KyrSubdIntersectionVertex* newStart = inters[1];
      KyrSubdIntersectionVertex* newEnd = inters[3];
      EXPECT_EQ(newStart->GetClass(), copy->GetStart()->GetClass());
      EXPECT_EQ(newEnd->GetClass(), copy->GetEnd()->GetClass());

      // The copy's confusion: new, in the same container, of the copy's model edge.
      KyrSubdEdge* linked = copy->GetConfusedEdge();
      ASSERT_NE(linked, nullptr);
      KyrSubdConfusedEdge* made = linked->CastToConfusedEdge();
      ASSERT_NE(made, nullptr);
      EXPECT_NE(made, confused);
      EXPECT_EQ(made->GetContainer(), holder);
      EXPECT_EQ(made->GetClass(), copy->GetClass());
      EXPECT_EQ(made->GetSupportCurve(), confused->GetSupportCurve());
      EXPECT_EQ(copy->GetContainerDimension(), 0);
      EXPECT_EQ(copy->GetConfusedEdge()->GetConfusedEdge(), copy);
      // Its limits hold the copies in the original's order, on the original's end points.
      const bool along = relative == KyrSubdBooleanTrue;
      EXPECT_EQ(HeldBy(made->GetStart()), along ? newStart : newEnd);
      EXPECT_EQ(HeldBy(made->GetEnd()), along ? newEnd : newStart);
      EXPECT_EQ(made->GetStart()->GetSupportPoint(), confused->GetStart()->GetSupportPoint());
      EXPECT_EQ(made->GetEnd()->GetSupportPoint(), confused->GetEnd()->GetSupportPoint());
      // The original keeps its own.
      EXPECT_EQ(HeldBy(confused->GetStart()), along ? atStart : atEnd);
      EXPECT_EQ(lying->GetConfusedEdge(), confused);
    });
  }
}

}  // namespace

namespace {

// A confused edge of the lying edge's model edge, with no partner of its own, lying along an
// edge of the cube: copied for the copy's model edge inside that edge when the cube's shell is
// the step's shell, with the copies of its bounding vertices (made on the copies of their model
// vertices), not copied for another shell.
TEST_F(KyrSubdIntersectionEdgeLyingOnConfusionTest, CreateLyingOn_CopiesTheModelEdgesConfusions) {
  for (const bool inShell : {true, false}) {
    SCOPED_TRACE(inShell ? "in the step's shell" : "in another shell");
    InSession([&](KyrSubdParameters* parameters) {
      KyrSubdIntersectionEdge* lying = LyingPair();
      KyrSubdEdge* holder =
          brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetSubdEdges()[0];
      ASSERT_NE(holder, nullptr);
      // Its bounding vertices stand on the lying edge's model vertices, at the holder's ends.
      KyrSubdBoundingVertex* lyingEnds[2] = {lying->GetStart(), lying->GetEnd()};
      KyrSubdBoundingVertex* holderEnds[2] = {holder->GetStart(), holder->GetEnd()};
      KyrSubdIntersectionVertex* bounds[2];
      for (int i = 0; i < 2; ++i) {
        bounds[i] = new KyrSubdIntersectionVertex(holderEnds[i]->RetrievePOEC());
        bounds[i]->SetCuttingKind(7);
        bounds[i]->SetContainerAndDimension(holder, 1);
        bounds[i]->SetLyingOn(KyrSubdBooleanTrue);
        dynamic_cast<KyrVqVertex*>(lyingEnds[i]->GetClass())->LinkOccurence(bounds[i]);
      }
      auto* other = new KyrSubdConfusedEdge();
      holder->LinkIsoDimContent(other, 0);
      other->CreateLimitVertices(holder->GetSupportCurve(), bounds[0], bounds[1],
                                 KyrSubdBooleanTrue);
      for (int i = 0; i < 2; ++i)
        (i == 0 ? other->GetStart() : other->GetEnd())
            ->SetSupportPoint(holderEnds[i]->RetrievePOEC());
      dynamic_cast<KyrVqEdge*>(lying->GetClass())->LinkOccurence(other);
      other->SetOriVsClass(lying->GetOriVsClass());
      KyrTestBrep::Solid elsewhere =
          brep_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
      parameters->_CurrentShell = inShell ? shell_ : elsewhere.shells[0];
      const int before = holder->GetIsoDimContents() ? holder->GetIsoDimContents()->GetCount() : 0;

      KyrSubdArrayVqVertexP pairs;
      KyrSubdArrayIntersectionVertexP inters;
      KyrSubdIntersectionEdge* copy = nullptr;
      EXPECT_EQ(OwedMemberMetBy([&] {
                  copy = KyrSubdIntersectionEdge::CreateLyingOn(lying, 0, &pairs, &inters);
                }),
                "");
      parameters->_CurrentShell = nullptr;
      ASSERT_NE(copy, nullptr);
      const int after = holder->GetIsoDimContents() ? holder->GetIsoDimContents()->GetCount() : 0;
      if (!inShell) {
        EXPECT_EQ(after, before);
        EXPECT_EQ(inters.GetCount(), 0);
        return;
      }
      ASSERT_EQ(after, before + 1);
      KyrSubdConfusedEdge* made = (*holder->GetIsoDimContents())[after - 1]->CastToConfusedEdge();
      ASSERT_NE(made, nullptr);
      EXPECT_NE(made, other);
      EXPECT_EQ(made->GetClass(), copy->GetClass());
      EXPECT_EQ(made->GetConfusedEdge(), nullptr);
      ASSERT_EQ(inters.GetCount(), 4);
      EXPECT_EQ(inters[0], bounds[0]);
      EXPECT_EQ(inters[2], bounds[1]);
      EXPECT_EQ(inters[1]->GetClass(), copy->GetStart()->GetClass());
      EXPECT_EQ(inters[3]->GetClass(), copy->GetEnd()->GetClass());
      EXPECT_EQ(HeldBy(made->GetStart()), inters[1]);
      EXPECT_EQ(HeldBy(made->GetEnd()), inters[3]);
      EXPECT_EQ(made->GetStart()->GetSupportPoint(), other->GetStart()->GetSupportPoint());
    });
  }
}

}  // namespace
