// Scar closing along an edge past its end at the open cube's corner (0,0,0): a missing vertex,
// the only cutting of the bottom face's edge along x, looks on the corner's side around the
// edge's vertex there, and the walk around the corner passes the faces y = 0 and x = 0. The
// vertex standing at the corner on the face x = 0's edge along y is the candidate; it lies on no
// use of the walked edge's model edge, so its occurrence there is made by linking it on the
// edge's corner vertex, and the track owns that occurrence.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayMissingToTrackDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

const KyrMathPoint kCorner(0, 0, 0);

class KyrSubdIVScarAroundAnEndTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    shell_ = brep_.MakeOpenShell();
  }
  void TearDown() override {
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // The use of the edge from the corner to `to` in the face of index `face`.
  KyrSubdEdge* UseIn(const KyrMathPoint& to, int face) {
    KyrVqEdge* model = brep_.Edge(kCorner, to);
    KyrSubdFaceSurface* wanted = brep_.Faces()[face]->GetSubdFace();
    for (int i = 0; i < model->GetSubdEdges().GetCount(); ++i)
      if (model->GetSubdEdges()[i]->RetrieveFace() == wanted) return model->GetSubdEdges()[i];
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqShell* shell_ = nullptr;
};

}  // namespace

TEST_F(KyrSubdIVScarAroundAnEndTest, TheVertexFoundAroundTheEnd_IsLinkedOnTheEdgeAndOwned) {
  KyrSubdEdge* e = UseIn(KyrMathPoint(1, 0, 0), 0);
  KyrSubdEdge* left = UseIn(KyrMathPoint(0, 1, 0), 4);
  ASSERT_TRUE(e && left);
  const auto atCorner = [](KyrSubdBoundingVertex* b) {
    KyrMathPoint p;
    return !b->ComputeMathPoint(p) && p.DistanceTo(kCorner) < 1e-9;
  };
  // The side that looks past the corner end of E.
  const bool startAtCorner = atCorner(e->GetStart());
  const int side = startAtCorner ? 1 : -1;
  KyrSubdBoundingVertex* end = startAtCorner ? e->GetStart() : e->GetEnd();
  ASSERT_TRUE(atCorner(end));
  const int endsBefore = end->GetIsoDimContentsCount();
  // N at the corner on the face x = 0's edge along y, on a model vertex of its own.
  KyrSubdBoundingVertex* leftCorner =
      atCorner(left->GetStart()) ? left->GetStart() : left->GetEnd();
  KyrSubdIntersectionVertex* n = KyrSubdIntersectionVertex::Create(
      leftCorner->GetPOEC(), nullptr, leftCorner == left->GetStart() ? 1 : 2);
  n->LinkOnEdgeByKind(left);
  KyrVqVertex* nModel = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  nModel->SetPoint(factory_.CreateMacroPoint(), 1);
  nModel->LinkOccurence(n);
  // The missing vertex, E's only cutting.
  KyrEdgeCurve* curve = brep_.Edge(kCorner, KyrMathPoint(1, 0, 0))->GetCurve();
  KyrSubdIntersectionVertex* v = KyrSubdIntersectionVertex::Create(
      factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.3), curve), nullptr, 7);
  v->LinkOnEdgeByKind(e);
  KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(v);
  KyrSubdArrayMissingToTrackDataP tracks, vertexTracks;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configuration(parameters);
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_CurrentShell = shell_;
    parameters->_ContainerBody = brep_.Body();
    KyrSubdIntersectionVertex::CloseScarOnEdge(v, side, 1, &tracks, &vertexTracks);
    parameters->_ContainerBody = nullptr;
    parameters->_CurrentShell = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(vertexTracks.GetCount(), 0);
  ASSERT_EQ(tracks.GetCount(), 1);
  KyrSubdMissingTrack* track = tracks[0];
  KyrSubdIntersectionVertex* made =
      track->GetCell() ? track->GetCell()->CastToIntersectionVertex() : nullptr;
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, n);
  EXPECT_EQ(made->GetContainer(), end);
  EXPECT_EQ(end->GetIsoDimContentsCount(), endsBefore + 1);
  EXPECT_EQ(made->GetCuttingKind(), startAtCorner ? 1 : 2);
  EXPECT_EQ(made->GetVqVertex(), n->GetVqVertex());
  EXPECT_EQ(track->GetCellOwned(), 1);
  EXPECT_EQ(track->otherCell, v);
  KyrMathPoint from, to;
  v->ComputePoint(from);
  n->ComputePoint(to);
  EXPECT_DOUBLE_EQ(track->distance, from.DistanceTo(to));
  made->GetVqVertex()->RemoveOccurence(made, 0);
  made->RemoveFromContainer();
  delete track;  // with the occurrence it owns
  for (KyrSubdIntersectionVertex* vertex : {v, n}) {
    vertex->GetVqVertex()->RemoveOccurence(vertex, 0);
    vertex->RemoveFromContainer();
    KyrSubdOccurence* dead = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
}
