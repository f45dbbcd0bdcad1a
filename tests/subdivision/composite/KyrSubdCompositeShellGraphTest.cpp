// A composite shell in the volume decomposition graph: the bars it gives its skins, and its
// regrouping into one result shell per connected set of bars.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArray3DConnectorP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

// A composite shell whose components stand on skins without scar or face, each with the given
// orientation against the federator.
class KyrSubdCompositeShellGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    composite_.Isolate();
    for (KyrSubdIntersectionSkin& skin : skins_) {
      if (KyrSubd3DBar* bar = skin.Get3DBar()) {
        int result = 1;
        bar->Unlink(result);
        delete bar;
      }
      skin.SetCollectorMark(0);
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }
  void Components(std::vector<KyrSubdBoolean> orientations) {
    for (KyrSubdBoolean orientation : orientations) {
      skins_.emplace_back();
      auto* component = new KyrSubdComponentShell();
      composite_.AppendComponent(component, orientation);
      skins_.back().AddComponentShell(component);
    }
    composite_.SetFaceSource(-1);
  }

  KyrSubdCompositeShell composite_;
  std::deque<KyrSubdIntersectionSkin> skins_;
};

struct FillRow {
  bool withPath;
  int32_t first, second;
};
// Printed by its fields: the padding of the row is never read.
void PrintTo(const FillRow& row, std::ostream* os) {
  *os << (row.withPath ? "path " : "no path ") << row.first << " " << row.second;
}

class KyrSubdCompositeShellFillTest : public KyrSubdCompositeShellGraphTest,
                                      public ::testing::WithParamInterface<FillRow> {};

}  // namespace

// Every skin gets a bar on its component's side; with a path the bars stand on their first side
// and join the path, without one on their second. A skin that meets no other closes on itself.
TEST_P(KyrSubdCompositeShellFillTest, Fill3DGraph_OneBarPerSkinOnTheComponentSide) {
  const FillRow& row = GetParam();
  Components({T, F});
  KyrSubdArray3DConnectorP connectors;
  KyrSubd3DPath path;
  composite_.Fill3DGraph(&connectors, row.withPath ? &path : nullptr, 1);
  for (int i = 0; i < 2; ++i) {
    KyrSubd3DBar* bar = skins_[i].Get3DBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSkin(), &skins_[i]);
    EXPECT_EQ(skins_[i].Get3DBarOrientation(), i == 0 ? T : F);
    EXPECT_EQ(bar->GetFirstSide(), row.first);
    EXPECT_EQ(bar->GetSecondSide(), row.second);
    EXPECT_EQ(bar->GetThirdSide(), F);
  }
  EXPECT_EQ(path.GetBars().GetCount(), row.withPath ? 2 : 0);
  ASSERT_EQ(connectors.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(connectors[i]->GetLeft3DBar(), skins_[i].Get3DBar());
    EXPECT_EQ(connectors[i]->GetRight3DBar(), skins_[i].Get3DBar());
  }
  for (int i = 0; i < connectors.GetCount(); ++i) {
    connectors[i]->ClearSideBars();
    delete connectors[i];
  }
  path.GetBars().Reset();
}

INSTANTIATE_TEST_SUITE_P(Paths, KyrSubdCompositeShellFillTest,
                         ::testing::Values(FillRow{true, T, F}, FillRow{false, F, T}),
                         [](const auto& info) {
                           return info.param.withPath ? "WithPath" : "WithoutPath";
                         });

TEST_F(KyrSubdCompositeShellGraphTest, Fill3DGraph_RefusesMissingConnectorsAndDeadSkins) {
  Components({T});
  EXPECT_EQ(SubdCodeOf([&] { composite_.Fill3DGraph(nullptr, nullptr, 1); }), 0x2000du);
  EXPECT_EQ(skins_[0].Get3DBar(), nullptr);
}

// Two skins that touch nowhere are two connected pieces: two new shells of the result body,
// each skin's bar released and deleted, the graph clean (no bar or connector left alive).
TEST_F(KyrSubdCompositeShellGraphTest, SplitIntoConnectedShells_TwoDisjointPiecesMakeTwoShells) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  Components({T, F});
  KyrSubdArrayVqShellP shells;
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    composite_.SplitIntoConnectedShells(shells);
    parameters->_ContainerBody = nullptr;
  });
  ASSERT_EQ(shells.GetCount(), 2);
  EXPECT_NE(shells[0], shells[1]);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(skins_[i].Get3DBar(), nullptr);
  // The graph counts from its own construction: nothing it saw is left alive.
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  EXPECT_EQ(composite_.GetNbComponentShells(), 2) << "the composite shell keeps its components";
  SetFactory(nullptr);
}

// Without result body nothing is made and no bar stays on the skins.
TEST_F(KyrSubdCompositeShellGraphTest, SplitIntoConnectedShells_NeedsAResultBody) {
  Components({T});
  KyrSubdArrayVqShellP shells;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdSession::Run(
                  T, 1, [&](KyrSubdParameters*) { composite_.SplitIntoConnectedShells(shells); });
            }),
            0x2000du);
  EXPECT_EQ(shells.GetCount(), 0);
  EXPECT_EQ(skins_[0].Get3DBar(), nullptr);
}

// An empty connected set: the skin's only scar edge meets a connector that two skins outside
// the composite shell made, waiting for its second bar. The connector is split and the split
// one joins the graph; a split connector spreads its set only from its father, which is not in
// the graph, so its set gets no bar. Below the switch of the external shell the empty set still
// makes a shell of the result body; from the switch on it is passed over. The switch has no
// exported level: a level forced for it (here 0, which the general level outside a
// configuration reaches) turns it on. The graph's final clean-up then finds the test's own
// connector and bars alive and refuses (0x2000d) in both cases, after the shells are made. The
// forced level is read once per process: each row runs in a process of its own.
TEST_F(KyrSubdCompositeShellGraphTest, SplitIntoConnectedShells_AnEmptySetFromTheForcedLevelOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The number of shells made, or 2 on an unexpected outcome.
  auto run = [&](bool forced) {
    if (forced) KyrOrxVersionningHooks::Force("RelimitByVolume_ExternalShell", 0);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    Components({T});
    KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0]).at(0);
    KyrSubdEdgeCurve* edge = loop->GetFirstEdge()->CastToEdgeCurve();
    edge->BecomeTwin(1);
    skins_[0].SetScarEdgeCurve(edge, 1);
    auto* left = new KyrSubdIntersectionSkin();
    auto* right = new KyrSubdIntersectionSkin();
    left->Set3DBar(new KyrSubd3DBar(), T);
    right->Set3DBar(new KyrSubd3DBar(), T);
    KyrSubd3DConnector waiting;
    waiting.SetNonManifoldMark(F);
    waiting.GetScarEdges().Add(edge);
    waiting.SetLeft3DBar(left->Get3DBar());
    waiting.SetRight3DBar(right->Get3DBar());
    edge->Set3DConnector(&waiting);
    KyrSubdArrayVqShellP shells;
    const unsigned error = SubdCodeOf([&] {
      KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
        parameters->_ContainerBody = brep.Body();
        composite_.SplitIntoConnectedShells(shells);
      });
    });
    if (error != 0x2000du || shells.GetCount() > 1) std::exit(2);
    std::exit(shells.GetCount());
  };
  EXPECT_EXIT(run(false), ::testing::ExitedWithCode(1), "") << "no level forced";
  EXPECT_EXIT(run(true), ::testing::ExitedWithCode(0), "") << "level 0 forced";
}
