// The merge of coincident model edges after a cell intersection: an intersection edge whose
// model edge joins the same two model vertices as the model edge of an edge lying along its
// linked edge's container edge has its model edge absorbed into that one; the edge kept then
// takes the linked edge as its confused edge (when it has none), and the linked edge's former
// confused edge is dropped.

#include <gtest/gtest.h>

#include <functional>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdIntersectionTest::OwedMembersCheck;
using KyrTestModel::SubdCodeOf;

// Along the cube's first edge of its first face (the container edge H): the intersection edge E
// on a model edge of its own between the two model vertices of the cube's edge, its linked edge
// W lying in H on that same model edge, and C, an edge of the cube's model edge lying in H too.
class KyrSubdIEMergeCoincidentTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    h_ = KyrTestBrep::Loops(cube_.faces[0])[0]->GetFirstEdge();
    pcurve_ = h_->RetrievePCurve();
    short sense = 1;
    curve_ = h_->RetrieveEdgeCurve(&sense);
    cubeEdge_ = h_->GetVqEdge();
    ASSERT_NE(cubeEdge_, nullptr);
    KyrCrvParam p0, p1;
    ASSERT_TRUE(h_->GetStart()->GetPOEC()->GetParam(pcurve_, p0));
    ASSERT_TRUE(h_->GetEnd()->GetPOEC()->GetParam(pcurve_, p1));
    KyrPointOnEdgeCurve* from = factory_.CreatePointOnEdgeCurve(pcurve_, p0, curve_);
    KyrPointOnEdgeCurve* to = factory_.CreatePointOnEdgeCurve(pcurve_, p1, curve_);
    InSession([&] {
      e_ = Along(from, to, nullptr);
      KyrVqEdge* model = e_->CreateVqEdge(curve_, 1, nullptr, nullptr);
      model->UpdateRefToVertices(e_);
      w_ = Along(from, to, model);
      c_ = Along(h_->GetStart()->GetPOEC(), h_->GetEnd()->GetPOEC(), cubeEdge_);
      e_->SetInter(w_);
      w_->SetInter(e_);
      h_->LinkIsoDimContent(w_, 0);
      h_->LinkIsoDimContent(c_, 0);
    });
  }
  void TearDown() override {
    // The two edges leave H before the model goes: lying in an edge, they cannot be isolated.
    for (KyrSubdIntersectionEdge* edge : {w_, c_}) {
      if (!edge || edge->GetContainer() != h_) continue;
      h_->GetIsoDimContents()->Remove(edge);
      edge->ResetContainer();
    }
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // An intersection edge along H from `from` to `to` (H's start and end), its ends on the model
  // vertices of the cube's edge, on `model` when given.
  KyrSubdIntersectionEdge* Along(KyrPointOnEdgeCurve* from, KyrPointOnEdgeCurve* to,
                                 KyrVqEdge* model) {
    auto* edge = new KyrSubdIntersectionEdge(pcurve_, from, to);
    edge->SetOriVsClass(h_->GetOriVsClass());
    h_->GetStart()->GetVqVertex()->LinkOccurence(edge->GetStart());
    h_->GetEnd()->GetVqVertex()->LinkOccurence(edge->GetEnd());
    if (model) model->LinkOccurence(edge);
    return edge;
  }
  void InSession(const std::function<void()>& work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configuration(parameters);
      parameters->_ContainerBody = brep_.Body();
      work();
      parameters->_ContainerBody = nullptr;
    });
  }
  unsigned Merge(KyrSubdArrayIntersectionEdgeP& edges) {
    unsigned code = 0;
    InSession([&] {
      code = SubdCodeOf([&] { KyrSubdIntersectionEdge::MergeCoincidentModelEdges(edges); });
    });
    return code;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdBoundingEdge* h_ = nullptr;
  KyrPCurve* pcurve_ = nullptr;
  KyrEdgeCurve* curve_ = nullptr;
  KyrVqEdge* cubeEdge_ = nullptr;
  KyrSubdIntersectionEdge *e_ = nullptr, *w_ = nullptr, *c_ = nullptr;
};

}  // namespace

// E's model edge is absorbed into the cube's edge (W, on E's model edge too, is passed over as
// the same edge); C, without confused edge, and W become each other's confused edges.
TEST_F(KyrSubdIEMergeCoincidentTest, TheModelEdgeIsAbsorbedAndTheConfusionLinked) {
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(e_);
  ASSERT_EQ(Merge(edges), 0u);
  EXPECT_EQ(e_->GetVqEdge(), cubeEdge_);
  EXPECT_EQ(c_->GetConfusedEdge(), w_);
  EXPECT_EQ(w_->GetConfusedEdge(), c_);
}

// The linked edge's former confused edge loses its partner and goes to the garbage.
TEST_F(KyrSubdIEMergeCoincidentTest, TheLinkedEdgesFormerPartnerIsDropped) {
  auto* former = new KyrSubdIntersectionEdge();
  w_->SetConfusedEdge(former);
  former->SetConfusedEdge(w_);
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(e_);
  KyrSubdGarbageCollector garbage;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_ContainerBody = brep_.Body();
    parameters->_GarbageCollector = &garbage;
    KyrSubdIntersectionEdge::MergeCoincidentModelEdges(edges);
    parameters->_GarbageCollector = nullptr;
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(w_->GetConfusedEdge(), c_);
  EXPECT_EQ(former->GetConfusedEdge(), nullptr);
  EXPECT_FALSE(KyrSubdOccurence::IsLive(former));
  EXPECT_EQ(garbage.GetCount(), 1);
}

// An edge already confused keeps its partner: the model edges are merged all the same.
TEST_F(KyrSubdIEMergeCoincidentTest, AnEdgeAlreadyConfusedKeepsItsPartner) {
  c_->SetConfusedEdge(h_);
  KyrSubdArrayIntersectionEdgeP edges;
  edges.Add(e_);
  ASSERT_EQ(Merge(edges), 0u);
  EXPECT_EQ(e_->GetVqEdge(), cubeEdge_);
  EXPECT_EQ(c_->GetConfusedEdge(), h_);
  EXPECT_EQ(w_->GetConfusedEdge(), nullptr);
  c_->SetConfusedEdge(nullptr);
}

// Nothing is merged when the linked edge lies in no edge, or when the container edge holds no
// edge of the same vertices; an empty array is the array's error, a null entry the
// missing-entry error.
TEST_F(KyrSubdIEMergeCoincidentTest, WithoutCoincidentEdgeNothingIsMerged) {
  KyrVqEdge* own = e_->GetVqEdge();
  {
    KyrSubdArrayIntersectionEdgeP edges;
    edges.Add(w_);  // W's linked edge, E, lies in no container
    EXPECT_EQ(Merge(edges), 0u);
  }
  ASSERT_GE(h_->GetIsoDimContents()->Remove(c_), 0);
  c_->ResetContainer();
  {
    KyrSubdArrayIntersectionEdgeP edges;
    edges.Add(e_);
    EXPECT_EQ(Merge(edges), 0u);
  }
  EXPECT_EQ(e_->GetVqEdge(), own);
  EXPECT_EQ(w_->GetConfusedEdge(), nullptr);
  KyrSubdArrayIntersectionEdgeP empty;
  int arrayError = 0;
  InSession([&] {
    try {
      KyrSubdIntersectionEdge::MergeCoincidentModelEdges(empty);
    } catch (const KyrTopObjInternalError& error) {
      arrayError = error.GetCode();
    }
  });
  EXPECT_EQ(arrayError, 0x20009);
  KyrSubdArrayIntersectionEdgeP withNull;
  withNull.Add(e_);
  withNull.Add(nullptr);
  InSession([&] { h_->LinkIsoDimContent(c_, 0); });
  EXPECT_EQ(Merge(withNull), KyrSubdIntersectionTest::kAbort);
}

// An edge's model edge is its linked edge's too: a linked edge that has a model edge of its own
// already makes the creation fail, and keeps its model edge.
TEST_F(KyrSubdIEMergeCoincidentTest, CreateVqEdge_RefusesALinkedEdgeWithAModelEdgeOfItsOwn) {
  unsigned code = 0;
  InSession([&] {
    KyrSubdIntersectionEdge* lone = Along(h_->GetStart()->GetPOEC(), h_->GetEnd()->GetPOEC(),
                                          nullptr);
    lone->SetInter(c_);
    code = SubdCodeOf([&] { lone->CreateVqEdge(curve_, 1, nullptr, nullptr); });
    lone->SetInter(nullptr);
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_EQ(c_->GetVqEdge(), cubeEdge_);
}
