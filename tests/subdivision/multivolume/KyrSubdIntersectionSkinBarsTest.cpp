// The bar that a skin makes for a volume graph, and the connector of a skin without usable
// scar: a whole closed shell gets one connector, an open one is a failure of the disconnection.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrSubdSettings.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrOrxVersionLevels.h"
#include "KyrVqWire.h"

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

// ---- Connectors along the scar of a skin whose composite shell builds its graph -------------

class KyrSubdSkinScarConnectorsTest : public KyrSubdSkinVolumeGraphBarTest {
 protected:
  // The skin's bar, on its TRUE side.
  KyrSubd3DBar* GiveBar() {
    auto* bar = new KyrSubd3DBar();
    skin_.Set3DBar(bar, T);
    return bar;
  }
  // The first `n` edge curves of the first loop of `face`, made scar edges of the skin.
  std::vector<KyrSubdEdgeCurve*> ScarEdges(KyrVqFace* face, int n) {
    std::vector<KyrSubdEdgeCurve*> edges;
    KyrVqLoop* loop = KyrTestBrep::Loops(face).at(0);
    KyrSubdBoundingEdge* e = loop->GetFirstEdge();
    for (int i = 0; i < n; ++i) {
      KyrSubdEdgeCurve* edge = e->CastToEdgeCurve();
      edge->BecomeTwin(1);
      skin_.SetScarEdgeCurve(edge, 1);
      edges.push_back(edge);
      e = loop->GetNextEdgeInDomain(e);
    }
    return edges;
  }
  void DeleteMadeConnectors() {
    for (int i = 0; i < connectors_.GetCount(); ++i) delete connectors_[i];
    connectors_.Reset();
  }
};

TEST_F(KyrSubdSkinScarConnectorsTest, EmptyScar_GivesOneConnectorWithTheBarOnBothSides) {
  Share(brep_.MakeClosedCube().shells[0]);
  KyrSubd3DBar* bar = GiveBar();
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, mode);
    ASSERT_EQ(connectors_.GetCount(), 1);
    KyrSubd3DConnector* connector = connectors_[0];
    EXPECT_EQ(connector->GetLeft3DBar(), bar);
    EXPECT_EQ(connector->GetRight3DBar(), bar);
    EXPECT_EQ(connector->GetIsBoundary(), T);
    EXPECT_EQ(connector->GetScarEdges().GetCount(), 0);
    EXPECT_EQ(bar->GetConnectors().GetCount(), 1);
    DeleteMadeConnectors();
  }
}

TEST_F(KyrSubdSkinScarConnectorsTest, Refuses_MissingArrayCompositeOrShellInModeZero) {
  GiveBar();
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildScarConnectors(nullptr, &composite_, nullptr, 1); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildScarConnectors(&connectors_, nullptr, nullptr, 1); }),
            0x2000du);
  // Mode 0 needs the composite shell bound to a shell; the other modes do without.
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 0); }),
            0x2000cu);
  EXPECT_EQ(connectors_.GetCount(), 0);
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 1); }),
            0u);
  EXPECT_EQ(connectors_.GetCount(), 1);
  DeleteMadeConnectors();
}

// Without shell and without twins, no scar edge connects: the skin closes on itself, and every
// scar edge names the one connector.
TEST_F(KyrSubdSkinScarConnectorsTest, ScarWithoutTwins_LinksEveryScarEdgeToOneConnector) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  std::vector<KyrSubdEdgeCurve*> edges = ScarEdges(cube.faces[0], 3);
  KyrSubd3DBar* bar = GiveBar();
  skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 1);
  ASSERT_EQ(connectors_.GetCount(), 1);
  KyrSubd3DConnector* connector = connectors_[0];
  EXPECT_EQ(connector->GetLeft3DBar(), bar);
  EXPECT_EQ(connector->GetRight3DBar(), bar);
  EXPECT_EQ(connector->GetIsBoundary(), T);
  for (KyrSubdEdgeCurve* edge : edges) EXPECT_EQ(edge->Return3DConnector(), connector);
  for (KyrSubdEdgeCurve* edge : edges) edge->Set3DConnector(nullptr);
}

// A scar along the edges of a wire that lies in a volume (location 2) joins no volume to
// another: from the level of "Orx_Versionning_Compatible_VolumesConnectedByFull" on it is
// treated as an empty scar (one connector, the bar on both sides, no scar edge, the edges left
// alone). Below it such edges would be linked to the connector as any scar edge, which only
// edge curves of loops can hold.
TEST_F(KyrSubdSkinScarConnectorsTest, ScarInsideAVolume_IsAnEmptyScarFromItsLevelOn) {
  KyrVqWire* wire = brep_.MakeWire();
  const short location = wire->GetLocation();
  wire->SetLocation(2);
  std::vector<KyrSubdEdgeCurve*> edges;
  for (KyrSubdBoundingEdge* e = wire->GetFirstEdge(); e && edges.size() < 3;
       e = wire->GetNextEdgeInDomain(e)) {
    KyrSubdEdgeCurve* edge = e->CastToEdgeCurve();
    ASSERT_NE(edge, nullptr);
    edge->BecomeTwin(1);
    skin_.SetScarEdgeCurve(edge, 1);
    edges.push_back(edge);
  }
  ASSERT_EQ(edges.size(), 3u);
  KyrSubd3DBar* bar = GiveBar();
  struct Row {
    const char* name;
    int level;  // of the switch's name; -1: the newest
  };
  const Row rows[] = {
      {"newest", -1},
      {"at the level", KyrOrxVersionLevel_Compatible_VolumesConnectedByFull},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* configuration = new KyrSoftwareConfiguration();
    if (row.level >= 0)
      configuration->SetOrxLevel("Orx_Versionning_Compatible_VolumesConnectedByFull", row.level);
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 1);
    });
    configuration->Release();
    ASSERT_EQ(connectors_.GetCount(), 1);
    KyrSubd3DConnector* connector = connectors_[0];
    EXPECT_EQ(connector->GetLeft3DBar(), bar);
    EXPECT_EQ(connector->GetRight3DBar(), bar);
    EXPECT_EQ(connector->GetScarEdges().GetCount(), 0);
    for (KyrSubdEdgeCurve* edge : edges) EXPECT_EQ(edge->Return3DConnector(), nullptr);
    bar->GetConnectors().Reset();
    DeleteMadeConnectors();
  }
  wire->SetLocation(location);
}

// A connector that another skin made and that waits for its second bar is split: the split
// connector keeps the two bars, the connector takes this skin's bar on both sides.
TEST_F(KyrSubdSkinScarConnectorsTest, WaitingConnector_IsSplitAndClosedByTheSkinsBar) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  std::vector<KyrSubdEdgeCurve*> edges = ScarEdges(cube.faces[0], 1);
  KyrSubd3DBar left;
  KyrSubd3DBar right;
  KyrSubd3DConnector waiting;
  waiting.SetNonManifoldMark(F);
  waiting.GetScarEdges().Add(edges[0]);
  waiting.SetLeft3DBar(&left);
  waiting.SetRight3DBar(&right);
  edges[0]->Set3DConnector(&waiting);
  KyrSubd3DBar* bar = GiveBar();

  skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 1);
  ASSERT_EQ(connectors_.GetCount(), 1);
  KyrSubd3DConnector* split = connectors_[0];
  EXPECT_EQ(split->GetLeft3DBar(), &left);
  EXPECT_EQ(split->GetRight3DBar(), &right);
  EXPECT_EQ(split->GetIsBoundary(), T);
  ASSERT_EQ(split->GetScarEdges().GetCount(), 1);
  EXPECT_EQ(split->GetScarEdges()[0], edges[0]);
  EXPECT_EQ(split->GetDelayedFather(), &waiting);
  EXPECT_EQ(waiting.GetNbDelayedTwins(), 1);
  EXPECT_EQ(waiting.GetLeft3DBar(), bar);
  EXPECT_EQ(waiting.GetRight3DBar(), bar);
  // The side bars moved over: each names the split connector and no longer the first one.
  ASSERT_EQ(left.GetConnectors().GetCount(), 1);
  EXPECT_EQ(left.GetConnectors()[0], split);
  EXPECT_EQ(bar->GetConnectors().GetCount(), 1);

  DeleteMadeConnectors();
  edges[0]->Set3DConnector(nullptr);
  waiting.ClearSideBars();
}

// A non-manifold connector met with no connection made: both bars set and one of them this
// skin's is left as it is; any other filling is refused.
struct NonManifoldRow {
  const char* name;
  int bars;      // 0 none, 1 only the left, 2 both
  bool ownsOne;  // with both: one of them is the skin's bar
  unsigned code;
};
void PrintTo(const NonManifoldRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdSkinNonManifoldTest : public KyrSubdSkinScarConnectorsTest,
                                   public ::testing::WithParamInterface<NonManifoldRow> {};

TEST_P(KyrSubdSkinNonManifoldTest, ConnectorMetWithoutConnection) {
  const NonManifoldRow& row = GetParam();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  std::vector<KyrSubdEdgeCurve*> edges = ScarEdges(cube.faces[0], 1);
  KyrSubd3DBar* bar = GiveBar();
  KyrSubd3DBar foreign;
  KyrSubd3DBar other;
  KyrSubd3DConnector connector;
  connector.SetNonManifoldMark(T);
  connector.GetScarEdges().Add(edges[0]);
  if (row.bars >= 1) connector.SetLeft3DBar(row.ownsOne ? bar : &foreign);
  if (row.bars == 2) connector.SetRight3DBar(&other);
  edges[0]->Set3DConnector(&connector);
  EXPECT_EQ(SubdCodeOf([&] { skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 1); }),
            row.code);
  EXPECT_EQ(connectors_.GetCount(), 0);
  edges[0]->Set3DConnector(nullptr);
  connector.ClearSideBars();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdSkinNonManifoldTest,
                         ::testing::Values(NonManifoldRow{"BothOneOwned", 2, true, 0},
                                           NonManifoldRow{"BothForeign", 2, false, 0x2000d},
                                           NonManifoldRow{"OneBar", 1, true, 0x2000d},
                                           // No bar: the four faces are counted in the shell,
                                           // which the composite shell is not bound to.
                                           NonManifoldRow{"NoBarNoShell", 0, false, 0x2000d}),
                         [](const auto& info) { return std::string(info.param.name); });

// In mode 0 a connector already on a scar edge takes the skin's bar among its cutting bars,
// once; the skin is then connected and nothing else is made.
TEST_F(KyrSubdSkinScarConnectorsTest, ModeZero_AddsTheBarToTheConnectorsThere) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  std::vector<KyrSubdEdgeCurve*> edges = ScarEdges(cube.faces[0], 2);
  composite_.SetShell(cube.shells[0]);
  KyrSubd3DBar* bar = GiveBar();
  KyrSubd3DConnector there;
  there.AddCutting3DBar(bar);
  KyrSubd3DConnector fresh;
  edges[0]->Set3DConnector(&there);
  edges[1]->Set3DConnector(&fresh);
  skin_.BuildScarConnectors(&connectors_, &composite_, nullptr, 0);
  EXPECT_EQ(connectors_.GetCount(), 0);
  EXPECT_EQ(there.GetCutting3DBars().GetCount(), 1);
  EXPECT_EQ(fresh.HasCutting3DBar(bar), 1);
  EXPECT_EQ(bar->GetConnectors().GetCount(), 2);
  for (KyrSubdEdgeCurve* edge : edges) edge->Set3DConnector(nullptr);
  there.ClearCutting3DBars();
  fresh.ClearCutting3DBars();
}

// A cube read through two skins of one composite shell bound to its shell: the bottom face on
// the first, the other five faces on the second. The first skin to build its connectors makes
// one connector on the four bottom edges and links it to every use of them; the second skin
// finds it there and makes none of its own, so the two skins meet at one connector with their
// bars on its two sides, and every edge use of the bottom edges names it.
TEST(KyrSubdSkinScarConnectorsAroundOneEdgeTest, TwoSkinsMeetAtOneConnector) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdCompositeShell composite;
  composite.SetShell(cube.shells[0]);
  std::deque<KyrSubdIntersectionSkin> skins(2);
  std::vector<KyrSubdEdgeCurve*> uses;
  std::vector<KyrVqEdge*> bottom;
  for (KyrVqFace* face : cube.faces) {
    face->GetSubdFace()->SetOriVsClass(T);
    skins[face == cube.faces[0] ? 0 : 1].AddBoundingFace(face->GetSubdFace(), T);
  }
  for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(cube.faces[0]).at(0)))
    bottom.push_back(e->GetVqEdge());
  for (KyrVqFace* face : cube.faces) {
    KyrSubdIntersectionSkin& skin = skins[face == cube.faces[0] ? 0 : 1];
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0))) {
      if (std::find(bottom.begin(), bottom.end(), e->GetVqEdge()) == bottom.end()) continue;
      KyrSubdEdgeCurve* curve = e->CastToEdgeCurve();
      ASSERT_NE(curve, nullptr);
      curve->BecomeTwin(1);
      skin.SetScarEdgeCurve(curve, 1);
      uses.push_back(curve);
    }
  }
  ASSERT_EQ(uses.size(), 8u);
  KyrSubd3DBar* bars[2];
  for (int i = 0; i < 2; ++i) {
    auto* component = new KyrSubdComponentShell();
    composite.AppendComponent(component, T);
    skins[i].AddComponentShell(component);
    bars[i] = new KyrSubd3DBar();
    skins[i].Set3DBar(bars[i], T);
  }

  KyrSubdArray3DConnectorP connectors;
  for (KyrSubdIntersectionSkin& skin : skins)
    EXPECT_EQ(SubdCodeOf([&] { skin.BuildScarConnectors(&connectors, &composite, nullptr, 1); }),
              0u);
  ASSERT_EQ(connectors.GetCount(), 1);
  KyrSubd3DConnector* connector = connectors[0];
  for (KyrSubdEdgeCurve* use : uses) EXPECT_EQ(use->Return3DConnector(), connector);
  EXPECT_EQ(connector->GetScarEdges().GetCount(), 4);
  const bool sides = (connector->GetLeft3DBar() == bars[0] && connector->GetRight3DBar() == bars[1]) ||
                     (connector->GetLeft3DBar() == bars[1] && connector->GetRight3DBar() == bars[0]);
  EXPECT_TRUE(sides);
  for (KyrSubd3DBar* bar : bars) EXPECT_EQ(bar->GetConnectors().GetCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  for (KyrSubdEdgeCurve* use : uses) use->Set3DConnector(nullptr);
  connector->ClearSideBars();
  delete connector;
  for (int i = 0; i < 2; ++i) {
    skins[i].Unset3DBar(bars[i]);
    delete bars[i];
    for (int j = 0; j < skins[i].GetSharedFaces().GetCount(); ++j)
      skins[i].GetSharedFaces()[j]->SetShared(nullptr);
    skins[i].DeleteFromArrays();
    composite.RemoveComponentsOnSkin(&skins[i]);
  }
  composite.ClearShellBinding();
  SetFactory(nullptr);
}

// ---- The side of a bar along a connector ------------------------------------------------------

// The edge uses are matched through the 3D bar of their twin data; an edge use whose twin data
// names no scar skin carries no bar.
TEST_F(KyrSubdSkinScarConnectorsTest, ComputeBarOrientation_NoScarEdgeOrNoEdgeUseOfTheBar) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdEdgeCurve* edge =
      KyrTestBrep::Loops(cube.faces[0]).at(0)->GetFirstEdge()->CastToEdgeCurve();
  edge->BecomeTwin(1);
  KyrSubd3DBar* bar = GiveBar();
  KyrSubd3DConnector connector;
  int met = 0;
  EXPECT_EQ(connector.ComputeBarOrientation(bar, &met), 0);
  EXPECT_EQ(met, 0);
  connector.GetScarEdges().Add(edge);
  EXPECT_EQ(SubdCodeOf([&] { connector.ComputeBarOrientation(bar, &met); }), 0x2000cu);
  EXPECT_EQ(met, 0);
  // A scar edge without model edge is the internal error.
  KyrSubd3DConnector broken;
  broken.GetScarEdges().Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { broken.ComputeBarOrientation(bar); }), 0x2000du);
}

// Both uses of one model edge carry the bar: with a counter the side is 0 and both uses are
// counted.
TEST_F(KyrSubdSkinScarConnectorsTest, ComputeBarOrientation_TwoEdgeUsesOfTheBarCountTwo) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdEdgeCurve* edge = ScarEdges(cube.faces[0], 1)[0];
  KyrSubdEdgeCurve* other = nullptr;
  KyrVqFace* neighbour = nullptr;
  for (KyrVqFace* face : cube.faces)
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      if (e != edge && e->GetVqEdge() == edge->GetVqEdge()) {
        other = e->CastToEdgeCurve();
        neighbour = face;
      }
  ASSERT_NE(other, nullptr);
  // The bar of an edge use is the bar of the skin that shares its face.
  for (KyrVqFace* face : {cube.faces[0], neighbour}) skin_.AddBoundingFace(face->GetSubdFace(), T);
  other->BecomeTwin(1);
  skin_.SetScarEdgeCurve(other, 1);
  KyrSubd3DBar* bar = GiveBar();
  KyrSubd3DConnector connector;
  connector.GetScarEdges().Add(edge);
  int met = 0;
  EXPECT_EQ(connector.ComputeBarOrientation(bar, &met), 0);
  EXPECT_EQ(met, 2);
  EXPECT_EQ(SubdCodeOf([&] { connector.ComputeBarOrientation(bar); }), 0x2000du)
      << "without a counter two uses are the internal error";
  for (KyrVqFace* face : {cube.faces[0], neighbour}) face->GetSubdFace()->SetShared(nullptr);
}

// A use of a scar edge that records another connector stops the detachment: the result is -1,
// the side bars and twins stay linked unless forced, and the cutting bars are emptied anyway.
TEST_F(KyrSubdSkinScarConnectorsTest, Detach_AnEdgeUseOfAnotherConnectorKeepsTheLinksUnlessForced) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdEdgeCurve* edge = ScarEdges(cube.faces[0], 1)[0];
  for (int force : {0, -1, 1}) {
    SCOPED_TRACE(force);
    KyrSubd3DBar left, right, cut;
    KyrSubd3DConnector elsewhere;
    KyrSubd3DConnector connector;
    KyrSubd3DConnector twin;
    connector.GetScarEdges().Add(edge);
    connector.SetLeft3DBar(&left);
    connector.SetRight3DBar(&right);
    connector.AddCutting3DBar(&cut);
    connector.AddDelayedTwin(&twin);
    edge->Set3DConnector(&elsewhere);
    int result = 0;
    EXPECT_EQ(SubdCodeOf([&] { connector.Detach(result, force, 0); }), 0u);
    EXPECT_EQ(result, -1);
    const bool kept = force != 1;
    EXPECT_EQ(connector.GetLeft3DBar(), kept ? &left : nullptr);
    EXPECT_EQ(connector.GetRight3DBar(), kept ? &right : nullptr);
    EXPECT_EQ(left.GetConnectors().GetCount(), kept ? 1 : 0);
    EXPECT_EQ(twin.GetDelayedFather(), kept ? &connector : nullptr);
    EXPECT_EQ(connector.GetNbDelayedTwins(), kept ? 1 : 0) << "a twin that forgets its father "
                                                              "leaves its list";
    EXPECT_EQ(connector.GetCutting3DBars().GetCount(), 0);
    EXPECT_EQ(cut.GetConnectors().GetCount(), 0);
    EXPECT_EQ(edge->Return3DConnector(), &elsewhere) << "the other connector's use is left alone";
    edge->Set3DConnector(nullptr);
    if (kept) {
      connector.RemoveDelayedTwin(&twin);
      connector.ClearSideBars();
    }
  }
}

// ---- Settling a connector off the boundary ----------------------------------------------------

// A bar of the skin is taken and its opposite made; the connector on its scar edge is not yet on
// the boundary. The bar's side along the connector (the skin's side times the edge use's side)
// says which of the two bars goes left; no side is an internal error. With two more cutting bars,
// the newest configuration marks the connector non-manifold and queues those bars, each once.
TEST_F(KyrSubdSkinScarConnectorsTest, SettleConnectors_OffTheBoundaryTakesTheBarsSide) {
  struct Row {
    const char* name;
    KyrSubdBoolean skinSide;  // the side on which the skin records its bar
    KyrSubdBoolean faceSide;  // the face's side in the skin
    int level;                // the configuration's level, 0 for the newest
    int others;               // cutting bars besides the settled one
    int side;                 // 1: the bar goes left, -1: right, 0: refused
  };
  const Row rows[] = {
      {"bar's side 1", T, T, 0, 0, 1},
      {"bar's side -1", F, T, 0, 0, -1},
      {"no side", T, KyrSubdBooleanUnset, 0, 0, 0},
      {"two more cutting bars, newest", T, T, 0, 2, 1},
      {"two more cutting bars, older", T, T, 11, 2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubd3DBar::GetPendingBars().Reset();
    KyrTestBrep::Solid cube = brep_.MakeClosedCube();
    KyrSubdBoundingFace* face = cube.faces[0]->GetSubdFace();
    skin_.AddBoundingFace(face, T);
    face->SetOriVsShared(row.faceSide);
    std::vector<KyrSubdEdgeCurve*> edges = ScarEdges(cube.faces[0], 1);
    auto* bar = new KyrSubd3DBar();
    skin_.Set3DBar(bar, row.skinSide);
    KyrSubd3DBar* opposite = bar->CreateOppositeBar();
    KyrSubd3DBar others[2];
    KyrSubd3DConnector connector;
    connector.GetScarEdges().Add(edges[0]);
    connector.SetIsBoundary(F);
    connector.AddCutting3DBar(bar);
    for (int i = 0; i < row.others; ++i) connector.AddCutting3DBar(&others[i]);
    // One of them already waits in the queue: it is not queued twice.
    if (row.others > 0) KyrSubd3DBar::GetPendingBars().Add(&others[1]);

    KyrSubdArray3DConnectorP split(2);
    unsigned code = 0;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = row.level ? new KyrSoftwareConfiguration(row.level)
                                      : new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      code = SubdCodeOf([&] { bar->SettleConnectors(split); });
    });
    EXPECT_EQ(split.GetCount(), 0);
    EXPECT_EQ(connector.GetIsBoundary(), T);
    EXPECT_EQ(connector.HasCutting3DBar(bar), -1);
    if (row.side == 0) {
      EXPECT_EQ(code, 0x20006u);
      EXPECT_EQ(connector.GetLeft3DBar(), nullptr);
      EXPECT_EQ(connector.GetRight3DBar(), nullptr);
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(connector.GetLeft3DBar(), row.side == 1 ? bar : opposite);
      EXPECT_EQ(connector.GetRight3DBar(), row.side == 1 ? opposite : bar);
      EXPECT_EQ(bar->GetConnectors().Find(&connector) >= 0, true);
      EXPECT_EQ(opposite->GetConnectors().Find(&connector) >= 0, true);
    }
    EXPECT_EQ(connector.GetCutting3DBars().GetCount(), row.others);
    const bool queued = row.others >= 2 && row.level == 0;
    EXPECT_EQ(connector.GetNonManifoldMark() == T, queued);
    KyrSubdArray3DBarP& pending = KyrSubd3DBar::GetPendingBars();
    if (queued) {
      ASSERT_EQ(pending.GetCount(), 2);
      EXPECT_EQ(pending[0], &others[1]);
      EXPECT_EQ(pending[1], &others[0]);
    } else {
      EXPECT_EQ(pending.GetCount(), row.others > 0 ? 1 : 0) << "nothing more queued";
    }

    pending.Reset();
    connector.ClearSideBars();
    connector.ClearCutting3DBars();
    edges[0]->Set3DConnector(nullptr);
    opposite->SetSkin(nullptr);
    delete opposite;
    face->SetShared(nullptr);
    skin_.Unset3DBar(bar);
    delete bar;
    skin_.DeleteFromArrays();
  }
}

}  // namespace
