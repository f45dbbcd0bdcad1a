// Whether an intersection edge must be positioned again when only its end met an intersection
// vertex and its linked edge meets one at an extremity there: it must when the linked edge
// leaves that place along the edge that holds the vertex (tangent to it), where the vertex
// alone cannot tell the side.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdIENeedPositionTangencyTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    brep_.MakeOpenShell();
    KyrVqEdge* alongX = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    onX_ = alongX->GetSubdEdges()[0];
    twinX_ = alongX->GetSubdEdges()[1];
    acrossX_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetSubdEdges()[0];
    // The edge: only its end met a vertex. The linked edge runs against it along x, on the
    // support of the first engine edge of the edge along x: its end, at (1, 0, 0), stands at
    // the edge's start.
    edge_ = new KyrSubdIntersectionEdge();
    edge_->LinkStart(new KyrSubdBoundingVertex());
    edge_->LinkEnd(new KyrSubdBoundingVertex());
    linked_ = new KyrSubdIntersectionEdge(onX_->GetSupportCurve(), onX_->GetStart()->GetPOEC(),
                                          onX_->GetEnd()->GetPOEC());
    edge_->SetOriVsClass(KyrSubdBooleanTrue);
    linked_->SetOriVsClass(KyrSubdBooleanFalse);
    edge_->SetInter(linked_);
    linked_->SetInter(edge_);
    edge_->SetTopoStatus(-1);
    Meet(edge_->GetEnd(), &atEnd_);
    atEnd_.SetCuttingKind(7);
    Meet(linked_->GetEnd(), &atLinked_);
    atLinked_.SetCuttingKind(1);
  }
  void TearDown() override {
    for (KyrSubdBoundingVertex* end : {edge_->GetEnd(), linked_->GetEnd()})
      end->GetTwinData()->SetInter(nullptr);
    if (atLinked_.GetContainer()) atLinked_.ResetContainer();
    atLinked_.SetSupportPoint(nullptr);
    edge_->SetInter(nullptr);
    linked_->SetInter(nullptr);
    for (KyrSubdIntersectionEdge* e : {edge_, linked_}) {
      e->Isolate();
      KyrSubdOccurence* collected = e;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  static void Meet(KyrSubdBoundingVertex* end, KyrSubdIntersectionVertex* vertex) {
    end->CreateTwinData();
    end->GetTwinData()->SetInter(vertex);
  }
  // The extremity of `edge` at (1, 0, 0).
  static KyrSubdBoundingVertex* AtCorner(KyrSubdEdge* edge) {
    KyrMathPoint point;
    EXPECT_EQ(edge->GetStart()->ComputeMathPoint(point), nullptr);
    return point.DistanceTo(KyrMathPoint(1, 0, 0)) < 1e-12 ? edge->GetStart() : edge->GetEnd();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdEdge* onX_ = nullptr;
  KyrSubdEdge* twinX_ = nullptr;
  KyrSubdEdge* acrossX_ = nullptr;
  KyrSubdIntersectionEdge* edge_ = nullptr;
  KyrSubdIntersectionEdge* linked_ = nullptr;
  KyrSubdIntersectionVertex atEnd_;
  KyrSubdIntersectionVertex atLinked_;
};

// The vertex met by the linked edge lies inside an edge, at that edge's end at (1, 0, 0): along x
// the linked edge runs tangent to it and is asked again; across x it is not.
TEST_F(KyrSubdIENeedPositionTangencyTest, VertexInsideAnEdge_TangentAsksForPosition) {
  struct Row {
    const char* name;
    KyrSubdEdge* holder;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"along x", twinX_, KyrSubdBooleanTrue},
                      {"across x", acrossX_, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    atLinked_.SetContainerAndDimension(row.holder, 1);
    atLinked_.SetSupportPoint(AtCorner(row.holder)->GetPOEC());
    EXPECT_EQ(edge_->NeedToBePositionned(), row.answer);
    atLinked_.SetSupportPoint(nullptr);
    atLinked_.ResetContainer();
  }
}

// The vertex stands on a bounding vertex at (1, 0, 0): on the other engine edge along x the
// linked edge is tangent to that edge and is asked again. Across x the edge of the bounding
// vertex is not tangent, and neither is the edge curve its model edge records, at the vertex's
// own point: the position stays.
TEST_F(KyrSubdIENeedPositionTangencyTest, VertexOnAVertex_TangentToItsEdgeAsksForPosition) {
  struct Row {
    const char* name;
    KyrSubdEdge* holder;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"along x", twinX_, KyrSubdBooleanTrue},
                      {"across x", acrossX_, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    atLinked_.SetContainerAndDimension(AtCorner(row.holder), 0);
    atLinked_.SetSupportPoint(AtCorner(row.holder)->GetPOEC());
    EXPECT_EQ(edge_->NeedToBePositionned(), row.answer);
    atLinked_.SetSupportPoint(nullptr);
    atLinked_.ResetContainer();
  }
}

// The bounding vertex belongs to an engine edge that runs across x but stands for the model edge
// along x: the edge itself is not tangent, the edge curve its model edge records is, so the edge
// is asked again. Without a model edge the first answer stands.
TEST_F(KyrSubdIENeedPositionTangencyTest, VertexOnAVertex_RecordedEdgeCurveDecides) {
  auto* foreign = new KyrSubdIntersectionEdge(
      acrossX_->GetSupportCurve(), acrossX_->GetStart()->GetPOEC(), acrossX_->GetEnd()->GetPOEC());
  foreign->SetOriVsClass(KyrSubdBooleanTrue);
  atLinked_.SetContainerAndDimension(AtCorner(foreign), 0);
  atLinked_.SetSupportPoint(AtCorner(onX_)->GetPOEC());
  EXPECT_EQ(edge_->NeedToBePositionned(), KyrSubdBooleanFalse);
  foreign->SetClass(onX_->GetClass()->CastToEdge());
  EXPECT_EQ(edge_->NeedToBePositionned(), KyrSubdBooleanTrue);
  foreign->SetClass(nullptr);
  atLinked_.SetSupportPoint(nullptr);
  atLinked_.ResetContainer();
  foreign->Isolate();
  KyrSubdOccurence* collected = foreign;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

// The tangency test asked directly: the linked edge leaving its end at (1, 0, 0) along x is
// tangent to the edge along x that holds the vertex. Every argument and the vertex's container
// must be live; a missing one is the internal error, before any geometry is read.
TEST_F(KyrSubdIENeedPositionTangencyTest, IsTangentAtEnds_AnswersForTheHolderAndRefusesMissing) {
  KyrSubdBoundingVertex* a = linked_->GetEnd();
  KyrSubdBoundingVertex* b = linked_->GetStart();
  atLinked_.SetContainerAndDimension(twinX_, 1);
  atLinked_.SetSupportPoint(AtCorner(twinX_)->GetPOEC());
  EXPECT_EQ(KyrSubdIntersectionEdge::IsTangentAtEnds(linked_, &atLinked_, a, b),
            KyrSubdBooleanTrue);
  struct Row {
    const char* name;
    KyrSubdIntersectionEdge* edge;
    KyrSubdIntersectionVertex* vertex;
    KyrSubdBoundingVertex* a;
    KyrSubdBoundingVertex* b;
  };
  const Row rows[] = {{"no linked edge", nullptr, &atLinked_, a, b},
                      {"no vertex", linked_, nullptr, a, b},
                      {"no first end", linked_, &atLinked_, nullptr, b},
                      {"no second end", linked_, &atLinked_, a, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SubdCodeOf([&] {
                KyrSubdIntersectionEdge::IsTangentAtEnds(row.edge, row.vertex, row.a, row.b);
              }),
              kAbort);
  }
  atLinked_.SetSupportPoint(nullptr);
  atLinked_.ResetContainer();
  EXPECT_EQ(
      SubdCodeOf([&] { KyrSubdIntersectionEdge::IsTangentAtEnds(linked_, &atLinked_, a, b); }),
      kAbort);
}

}  // namespace
