// The cut of an intersection edge whose confused edge belongs to a report ring: the confused
// edge keeps its place and its pieces are handed to the caller beside it.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayConfusedEdgePP.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrSubdIEKeptConfusionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  // `edge` with bounding vertices of the model edge's two vertices, an occurrence of it.
  template <class Edge>
  Edge* OnModelEdge(Edge* edge) {
    return KyrSubdIntersectionTest::OnModel(edge, model_, KyrSubdBooleanTrue);
  }
  // A cutting vertex of `edge` for a new model vertex at `x` along the model edge.
  void Cutting(KyrSubdEdge* edge, double x) {
    auto* cutting = new KyrSubdIntersectionVertex();
    cutting->SetClass(brep_.Vertex(KyrMathPoint(x, 0, 0)));
    KyrEdgeCurve* curve = model_->GetCurve();
    cutting->SetSupportPoint(KyrSubdEdge::BuildPOEC(curve, curve->GetCurve(1), KyrCrvParam(x)));
    cutting->SetPositions(4, 4, 4, 4);
    cutting->SetCuttingKind(7);
    edge->LinkLowerDimContent(cutting, 0);
  }
  // An intersection edge confused with a confused edge of the model edge that has a report.
  KyrSubdIntersectionEdge* EdgeWithRingedZone(KyrSubdConfusedEdge*& zone) {
    KyrSubdIntersectionEdge* edge = OnModelEdge(new KyrSubdIntersectionEdge());
    zone = OnModelEdge(new KyrSubdConfusedEdge());
    KyrSubdEdgeCurve* carrier = OnModelEdge(new KyrSubdEdgeCurve());
    carrier->LinkIsoDimContent(zone, 0);
    edge->SetConfusedEdge(zone);
    zone->SetConfusedEdge(edge);
    KyrSubdConfusedEdge* ringed = OnModelEdge(new KyrSubdConfusedEdge());
    KyrSubdConfusedEdge::MergeConfusionRings(zone, ringed);
    for (double x : {2.5, 5.0, 7.5}) Cutting(edge, x);
    return edge;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
};

}  // namespace

// The ringed confused edge is cut with the edge piece for piece and stays live; it enters the
// caller's confused-edge array and its pieces, in order, the array of arrays at the same index.
TEST_F(KyrSubdIEKeptConfusionTest, RingedConfusedEdge_KeepsItsPlaceAndHandsItsPiecesOn) {
  KyrSubdConfusedEdge* zone = nullptr;
  KyrSubdIntersectionEdge* edge = EdgeWithRingedZone(zone);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdArrayConfusedEdgeP kept;
  KyrSubdArrayArrayConfusedEdgePP keptPieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  std::string stop;
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    stop = KyrSubdIntersectionTest::OwedMemberOf([&] {
      status = KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, edge, KyrSubdBooleanTrue,
                                                                 &pieces, &kept, &keptPieces);
    });
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 4);
  ASSERT_EQ(kept.GetCount(), 1);
  EXPECT_EQ(kept[0], zone);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(zone)) << "a ringed confused edge is not collected";
  ASSERT_EQ(keptPieces.GetCount(), 1);
  std::unique_ptr<KyrSubdArrayConfusedEdgeP> zonePieces(keptPieces[0]);
  ASSERT_NE(zonePieces, nullptr);
  ASSERT_EQ(zonePieces->GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* piece = static_cast<KyrSubdEdge*>(pieces[i]);
    EXPECT_EQ(piece->GetConfusedEdge(), (*zonePieces)[i]) << "piece " << i;
  }
}

// Without the caller's arrays a ringed confused edge cannot be kept: the cut refuses before
// the confused edge is cut, so that none of its pieces is left without an owner.
TEST_F(KyrSubdIEKeptConfusionTest, RingedConfusedEdge_WithoutTheArrays_IsRefusedUncut) {
  KyrSubdArrayConfusedEdgeP kept;
  for (KyrSubdArrayConfusedEdgeP* given :
       {static_cast<KyrSubdArrayConfusedEdgeP*>(nullptr), &kept}) {
    SCOPED_TRACE(given ? "no array of arrays" : "no arrays");
    KyrSubdConfusedEdge* zone = nullptr;
    KyrSubdIntersectionEdge* edge = EdgeWithRingedZone(zone);
    KyrSubdArrayOccurenceP pieces;
    unsigned code = 0;
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
      code = KyrSubdIntersectionTest::SubdCodeOf([&] {
        KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, edge, KyrSubdBooleanTrue, &pieces,
                                                          given, nullptr);
      });
    });
    EXPECT_EQ(code, KyrSubdIntersectionTest::kAbort);
    EXPECT_EQ(kept.GetCount(), 0);
    EXPECT_EQ(zone->GetLowerDimContentsCount(), 3) << "the confused edge is not cut";
    // The edge's own pieces are the caller's.
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdOccurence* piece = pieces[i];
      piece->Destroy(nullptr);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(piece);
    }
  }
}
