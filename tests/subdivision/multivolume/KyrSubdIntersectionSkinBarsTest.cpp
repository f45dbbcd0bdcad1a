// The bar that a skin makes for a volume graph, and the connector of a skin without usable
// scar: a whole closed shell gets one connector, an open one is a failure of the disconnection.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kOpenShell = 0x20001;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdSkinVolumeGraphBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    barsBefore_ = KyrSubd3DBar::GetNbLiveBars();
    connectorsBefore_ = KyrSubd3DConnector::GetNbLiveConnectors();
  }
  void TearDown() override {
    for (int i = 0; i < connectors_.GetCount(); ++i) delete connectors_[i];
    connectors_.Reset();
    // The skin may have no sharing left: it lets go of its bar before the bar is deleted.
    if (KyrSubd3DBar* bar = skin_.Get3DBar()) {
      skin_.Unset3DBar(bar);
      delete bar;
    }
    skin_.DeleteFromArrays();
    composite_.RemoveComponentsOnSkin(&skin_);
    composite_.ClearShellBinding();
    // Everything the skin made has gone with it.
    EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), barsBefore_);
    EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), connectorsBefore_);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // The skin as the only component of a composite shell bound to `shell`.
  void Share(KyrVqShell* shell) {
    auto* component = new KyrSubdComponentShell();
    skin_.AddComponentShell(component);
    composite_.AppendComponent(component, T);
    composite_.SetShell(shell);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdCompositeShell composite_;
  KyrSubdIntersectionSkin skin_;
  KyrSubdArray3DConnectorP connectors_;
  int barsBefore_ = 0;
  int connectorsBefore_ = 0;
};

TEST_F(KyrSubdSkinVolumeGraphBarTest, EmptyScarOnAClosedShell_GivesOneConnectorOnTheNewBar) {
  Share(brep_.MakeClosedCube().shells[0]);
  skin_.BuildVolumeGraphBar(&connectors_);
  KyrSubd3DBar* bar = skin_.Get3DBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(skin_.Get3DBarOrientation(), T);
  EXPECT_EQ(bar->GetSkin(), &skin_);
  EXPECT_EQ(bar->GetFirstSide(), F);
  EXPECT_EQ(bar->GetSecondSide(), F);
  EXPECT_EQ(bar->GetThirdSide(), F);
  ASSERT_EQ(connectors_.GetCount(), 1);
  KyrSubd3DConnector* connector = connectors_[0];
  EXPECT_EQ(connector->HasCutting3DBar(bar), 1);
  EXPECT_EQ(connector->GetIsBoundary(), T);
  EXPECT_EQ(connector->GetScarEdges().GetCount(), 0);
  ASSERT_EQ(bar->GetConnectors().GetCount(), 1);
  EXPECT_EQ(bar->GetConnectors()[0], connector);
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, EmptyScarOnAnOpenShell_IsADisconnectionFailure) {
  Share(brep_.MakeOpenShell());
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), kOpenShell);
  EXPECT_EQ(connectors_.GetCount(), 0);
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, RefusesNoArrayASecondBarOrASkinWithoutWholeShell) {
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(nullptr); }), 0u);
  EXPECT_EQ(skin_.Get3DBar(), nullptr);
  // Without sharing the skin cannot be a whole shell.
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0u);
  // It made its bar before it found out; a second call refuses to make another.
  KyrSubd3DBar* bar = skin_.Get3DBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0u);
  EXPECT_EQ(skin_.Get3DBar(), bar);
  EXPECT_EQ(connectors_.GetCount(), 0);
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, RefusesAShellOfSeveralComponents) {
  Share(brep_.MakeClosedCube().shells[0]);
  KyrSubdIntersectionSkin other;
  auto* second = new KyrSubdComponentShell();
  other.AddComponentShell(second);
  composite_.AppendComponent(second, T);
  EXPECT_NE(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0u);
  EXPECT_EQ(connectors_.GetCount(), 0);
  composite_.RemoveComponentsOnSkin(&other);
}

// Scar edges with twin data and no twin: each one without connector gets a connector of its
// own that waits for its second bar; a connector already there takes the bar only on a
// manifold edge.
TEST_F(KyrSubdSkinVolumeGraphBarTest, ScarEdges_GetWaitingConnectorsOrJoinTheOnesThere) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0]).at(0);
  KyrSubdEdgeCurve* edges[3];
  KyrSubdBoundingEdge* e = loop->GetFirstEdge();
  for (KyrSubdEdgeCurve*& edge : edges) {
    edge = e->CastToEdgeCurve();
    edge->BecomeTwin(1);
    skin_.SetScarEdgeCurve(edge, 1);
    e = loop->GetNextEdgeInDomain(e);
  }
  KyrSubd3DConnector manifold;
  KyrSubd3DConnector nonManifold;
  nonManifold.SetNonManifoldMark(T);
  edges[1]->Set3DConnector(&manifold);
  edges[2]->Set3DConnector(&nonManifold);

  skin_.BuildVolumeGraphBar(&connectors_);
  KyrSubd3DBar* bar = skin_.Get3DBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(connectors_.GetCount(), 1);
  KyrSubd3DConnector* made = connectors_[0];
  EXPECT_EQ(made->GetIsBoundary(), F);
  ASSERT_EQ(made->GetScarEdges().GetCount(), 1);
  EXPECT_EQ(made->GetScarEdges()[0], edges[0]);
  EXPECT_EQ(made->HasCutting3DBar(bar), 1);
  EXPECT_EQ(manifold.HasCutting3DBar(bar), 1);
  EXPECT_EQ(nonManifold.HasCutting3DBar(bar), -1);
  EXPECT_EQ(bar->GetConnectors().GetCount(), 2);

  for (KyrSubdEdgeCurve* edge : edges) edge->Set3DConnector(nullptr);
  manifold.ClearCutting3DBars();
}

TEST_F(KyrSubdSkinVolumeGraphBarTest, ScarEdgeWithAnUnknownSideCount_IsRefused) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdEdgeCurve* edge =
      KyrTestBrep::Loops(cube.faces[0]).at(0)->GetFirstEdge()->CastToEdgeCurve();
  edge->BecomeTwin(1);
  skin_.SetScarEdgeCurve(edge, 1);
  KyrSubd3DConnector odd;
  odd.SetNonManifoldMark(KyrSubdBooleanUnset);
  edge->Set3DConnector(&odd);
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildVolumeGraphBar(&connectors_); }), 0x20006u);
  EXPECT_EQ(odd.GetCutting3DBars().GetCount(), 0);
  edge->Set3DConnector(nullptr);
}

}  // namespace
