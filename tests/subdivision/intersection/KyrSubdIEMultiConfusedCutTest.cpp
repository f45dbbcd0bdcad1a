// The cut of a multi-confused intersection edge at its interior vertices leaves out the
// multi-confused edges lying on the edge curve that carries its own confused edge.

#include <gtest/gtest.h>

#include <string>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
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
#include "subdivision/edges/KyrSubdEdgeTestSession.h"

namespace {

class KyrSubdIEMultiConfusedCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    model_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(10, 0, 0));
  }
  void TearDown() override { SetFactory(nullptr); }

  template <class Edge>
  Edge* OnModel(Edge* edge, KyrVqEdge* model) {
    return KyrSubdIntersectionTest::OnModel(edge, model, KyrSubdBooleanTrue);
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
  // A multi-confused confused edge of the model edge lying in an edge curve of `carrierModel`.
  KyrSubdConfusedEdge* MultiConfusedIn(KyrVqEdge* carrierModel) {
    auto* confused = OnModel(new KyrSubdConfusedEdge(), model_);
    OnModel(new KyrSubdEdgeCurve(), carrierModel)->LinkIsoDimContent(confused, 0);
    confused->SetMultiConfused(KyrSubdBooleanTrue);
    return confused;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqEdge* model_ = nullptr;
};

}  // namespace

// A multi-confused edge of the model edge lying on an edge curve of the model edge that carries
// the confused edge is neither reported onto nor cut, while the edge and its confused edge are.
TEST_F(KyrSubdIEMultiConfusedCutTest, OnTheConfusedEdgesCarrier_IsNeitherReportedNorCut) {
  auto* edge = OnModel(new KyrSubdIntersectionEdge(), model_);
  auto* zone = OnModel(new KyrSubdConfusedEdge(), model_);
  OnModel(new KyrSubdEdgeCurve(), model_)->LinkIsoDimContent(zone, 0);
  edge->SetConfusedEdge(zone);
  zone->SetConfusedEdge(edge);
  for (double x : {2.5, 5.0}) Cutting(edge, x);
  KyrSubdConfusedEdge* onCarrier = nullptr;
  KyrSubdBoundingVertex* carrierEnds[2] = {nullptr, nullptr};
  KyrSubdArrayOccurenceP pieces;
  KyrSubdStatus status = KyrSubdStatusUnset;
  std::string stop;
  RunInConfiguredSession([&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    // The multi-confusion marks are given in a session, which holds the configuration they read.
    edge->SetMultiConfused(KyrSubdBooleanTrue);
    onCarrier = MultiConfusedIn(model_);
    carrierEnds[0] = onCarrier->GetStart();
    carrierEnds[1] = onCarrier->GetEnd();
    stop = KyrSubdIntersectionTest::OwedMemberOf([&] {
      status = KyrSubdIntersectionEdge::DisconnectInteriorWorker(edge, edge, KyrSubdBooleanTrue,
                                                                 &pieces, nullptr, nullptr);
    });
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusReplaced);
  ASSERT_EQ(pieces.GetCount(), 3);
  // Left out: no vertex reported, same ends, still live.
  EXPECT_TRUE(KyrSubdOccurence::IsLive(onCarrier));
  EXPECT_EQ(onCarrier->GetLowerDimContentsCount(), 0);
  EXPECT_EQ(onCarrier->GetStart(), carrierEnds[0]);
  EXPECT_EQ(onCarrier->GetEnd(), carrierEnds[1]);
  EXPECT_EQ(onCarrier->GetVqEdge(), model_);
  // The edge and its confused edge are cut all the same (the whole confused edge is gone: no
  // garbage collector holds it).
  for (int i = 0; i < 3; ++i) {
    auto* piece = static_cast<KyrSubdEdge*>(pieces[i]);
    ASSERT_NE(piece, nullptr);
    KyrSubdEdge* partner = piece->GetConfusedEdge();
    ASSERT_NE(partner, nullptr) << "piece " << i;
    EXPECT_NE(partner, static_cast<KyrSubdEdge*>(zone)) << "piece " << i;
    EXPECT_NE(partner, static_cast<KyrSubdEdge*>(onCarrier)) << "piece " << i;
  }
}
