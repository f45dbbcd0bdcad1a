// The volume decomposition graph on hand-made bars and connectors: seeding of the sets, the
// chain from contours to graph volumes, the error policy of the contour tree and the clean-up
// check.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubd3DBar.h"
#include "KyrSubd3DConnector.h"
#include "KyrSubd3DContour.h"
#include "KyrSubd3DGraph.h"
#include "KyrSubd3DGraphVolume.h"
#include "KyrSubd3DPath.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdC3BSIntError.h"
#include "KyrSubdConnected3DBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTest3DGraph.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubd3DGraphTest : public KyrTest3DGraph::Fixture {
 protected:
  static KyrSubd3DConnector* Join(KyrSubd3DBar* left, KyrSubd3DBar* right) {
    auto* connector = new KyrSubd3DConnector();
    connector->SetLeft3DBar(left);
    connector->SetRight3DBar(right);
    return connector;
  }
};

}  // namespace

// The constructor restarts the serial numbers; bars of the path joined by a connector end in one
// path set that takes the path (its bars turned to the boundary being rebuilt); a connector no
// set reached seeds a connector set; a non-manifold connector is dropped.
TEST_F(KyrSubd3DGraphTest, BuildConnectedBarSets_SeedsFromThePathThenFromConnectors) {
  delete Bar(F, F);  // the serial counter has moved on
  KyrSubd3DGraph graph;
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  KyrSubd3DBar* a = Bar(F, T);
  KyrSubd3DBar* b = Bar(F, T);
  EXPECT_EQ(a->GetId(), 0);
  KyrSubd3DConnector* ab = Join(a, b);
  KyrSubd3DBar* c = Bar(T, F);
  KyrSubd3DBar* d = Bar(T, F);
  KyrSubd3DConnector* cd = Join(c, d);
  KyrSubd3DConnector* dropped = new KyrSubd3DConnector();
  dropped->SetNonManifoldMark(T);
  graph.GetConnectors().Add(ab);
  graph.GetConnectors().Add(dropped);
  graph.GetConnectors().Add(cd);
  auto* path = new KyrSubd3DPath();
  path->AddBar(a);
  path->AddBar(b);
  InSession([&] { graph.BuildConnectedBarSets(path); });
  ASSERT_EQ(graph.GetPathBarSets().GetCount(), 1);
  KyrSubdConnected3DBarSet* pathSet = graph.GetPathBarSets()[0];
  EXPECT_EQ(pathSet->GetKind(), T);
  EXPECT_EQ(pathSet->GetPath(), path);
  EXPECT_EQ(a->GetFirstSide(), T);
  EXPECT_EQ(b->GetSet(), pathSet);
  EXPECT_EQ(ab->GetSet(), pathSet);
  ASSERT_EQ(graph.GetConnectorBarSets().GetCount(), 1);
  EXPECT_EQ(graph.GetConnectorBarSets()[0]->GetKind(), F);
  EXPECT_EQ(c->GetSet(), graph.GetConnectorBarSets()[0]);
  EXPECT_EQ(graph.GetConnectors().GetCount(), 2) << "the non-manifold connector is gone";
  EXPECT_EQ(graph.GetConnectors().Find(dropped), -1);
  for (KyrSubd3DBar* bar : {a, b, c, d}) {
    bar->GetSet()->RemoveBar(bar);
    int result = 1;
    bar->Unlink(result);
    delete bar;
  }
  graph.Clean(1);
}

// Path bars that fall into two sets: the given path is deleted and each set builds its own.
TEST_F(KyrSubd3DGraphTest, BuildConnectedBarSets_PathSplitOverTwoSets) {
  KyrSubd3DGraph graph;
  KyrSubd3DBar* a = Bar(T, F);
  KyrSubd3DBar* b = Bar(T, F);
  auto* path = new KyrSubd3DPath();
  path->AddBar(a);
  path->AddBar(b);
  InSession([&] { graph.BuildConnectedBarSets(path); });
  ASSERT_EQ(graph.GetPathBarSets().GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    KyrSubd3DPath* own = graph.GetPathBarSets()[i]->GetPath();
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->GetBars().GetCount(), 1);
    EXPECT_EQ(own->GetBars()[0], i == 0 ? a : b);
  }
  for (KyrSubd3DBar* bar : {a, b}) {
    bar->GetSet()->RemoveBar(bar);
    delete bar;
  }
  graph.Clean(1);
  KyrSubd3DGraph empty;
  auto* bare = new KyrSubd3DPath();
  KyrSubd3DBar* owned = Bar(T, F);
  KyrSubdConnected3DBarSet other;
  other.AddBar(owned);
  bare->AddBar(owned);
  EXPECT_EQ(SubdCodeOf([&] { empty.BuildConnectedBarSets(bare); }), kAbort)
      << "no bar of the path seeds a set";
  other.RemoveBar(owned);
  delete owned;
  delete bare;
}

class KyrSubd3DGraphChainTest : public KyrSubd3DGraphTest,
                                public ::testing::WithParamInterface<bool> {};

// One closed path of one taken bar, by either contour computation: one cell under a pathless
// outside that contains everything, one graph volume, and a clean-up that finds nothing alive. A
// bar left alive is refused.
TEST_P(KyrSubd3DGraphChainTest, OnePathGivesOneGraphVolumeAndCleansUp) {
  KyrSubd3DGraph graph;
  KyrSubd3DBar* bar = Bar(F, T);
  auto* path = new KyrSubd3DPath();
  path->AddBar(bar);
  KyrTest3DGraph::InSession(
      [&] {
        graph.BuildConnectedBarSets(path);
        graph.ComputeContours();
        graph.BuildContourTree();
        graph.BuildGraphVolumes();
      },
      GetParam());
  KyrSubd3DContourMin* root = graph.GetRootContour();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetContainsAll(), 1);
  ASSERT_EQ(root->GetChildren().GetCount(), 1);
  KyrSubd3DContourMax* outside = root->GetChildren()[0];
  EXPECT_EQ(outside->GetPath(), nullptr);
  EXPECT_EQ(outside->GetContainsAll(), 1) << "a lone path set contains everything";
  ASSERT_EQ(graph.GetGraphVolumes().GetCount(), 1);
  EXPECT_EQ(graph.GetGraphVolumes()[0]->GetOuterContour()->GetPath()->GetBars()[0], bar);
  EXPECT_EQ(SubdCodeOf([&] { graph.ExportGraphVolumes(nullptr, nullptr); }), kAbort);
  graph.Clean(-1);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(graph.GetRootContour(), nullptr);

  KyrSubd3DGraph second;
  KyrSubd3DBar* survivor = Bar(T, F);
  EXPECT_EQ(SubdCodeOf([&] { second.Clean(-1); }), kAbort);
  second.Clean(1);  // nothing is checked after a failure
  delete survivor;
}

INSTANTIATE_TEST_SUITE_P(Computations, KyrSubd3DGraphChainTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "BySplitting" : "ByPropagation");
                         });

// A failure once the graph volumes are read off the tree (their export stopped): the clean-up
// after it releases the tree with everything below it, the graph volumes' contours once.
TEST_F(KyrSubd3DGraphTest, Clean_AfterAFailedExportReleasesEachContourOnce) {
  KyrSubd3DGraph graph;
  KyrSubd3DBar* bar = Bar(F, T);
  auto* path = new KyrSubd3DPath();
  path->AddBar(bar);
  InSession([&] {
    graph.BuildConnectedBarSets(path);
    graph.ComputeContours();
    graph.BuildContourTree();
    graph.BuildGraphVolumes();
  });
  ASSERT_EQ(graph.GetGraphVolumes().GetCount(), 1);
  graph.Clean(1);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(graph.GetRootContour(), nullptr);
}

// After a failure that came before the contour tree, the delayed fathers of the listed
// connectors are detached and deleted too, once each, and so are side bars left bare.
TEST_F(KyrSubd3DGraphTest, Clean_AfterEarlyFailureDeletesFathersAndBareBars) {
  KyrSubd3DGraph graph;
  auto* father = new KyrSubd3DConnector();
  auto* first = new KyrSubd3DConnector();
  auto* second = new KyrSubd3DConnector();
  father->AddDelayedTwin(first);
  father->AddDelayedTwin(second);
  first->SetLeft3DBar(Bar(T, F));
  graph.GetConnectors().Add(first);
  graph.GetConnectors().Add(second);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 3);
  graph.Clean(1);
  EXPECT_EQ(KyrSubd3DConnector::GetNbLiveConnectors(), 0);
  EXPECT_EQ(KyrSubd3DBar::GetNbLiveBars(), 0);
  EXPECT_EQ(graph.GetConnectors().GetCount(), 0);
}

// A set whose contour cannot be handed over does not stop the others: they are placed, and the
// first failure comes out at the end.
TEST_F(KyrSubd3DGraphTest, BuildContourTree_PlacesTheOtherSetsBeforeThrowing) {
  KyrSubd3DGraph graph;
  KyrSubd3DContourMax* stray = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* set = new KyrSubdConnected3DBarSet();
    set->SetKind(T);
    if (i == 1) {
      stray = new KyrSubd3DContourMax();
      set->GetMaxContours().Add(stray);  // a kind 1 set must not hold its outside yet
    }
    graph.GetPathBarSets().Add(set);
  }
  unsigned code = 0;
  try {
    graph.BuildContourTree();
  } catch (const KyrSubdC3BSIntError& error) {
    code = error.GetId();
  }
  EXPECT_EQ(code, 0x20003u);
  ASSERT_NE(graph.GetRootContour(), nullptr);
  EXPECT_EQ(graph.GetRootContour()->GetChildren().GetCount(), 2);
  delete stray;
  graph.Clean(1);
}

// A lone path set's contour contains everything: a connector set's contour goes below its cell
// without being positioned against it. With two path sets neither contains everything, and a
// contour without path cannot be positioned against them.
TEST_F(KyrSubd3DGraphTest, BuildContourTree_OnlyALonePathSetContainsEverything) {
  for (int pathSets : {1, 2}) {
    SCOPED_TRACE(pathSets);
    KyrSubd3DGraph graph;
    std::vector<KyrSubd3DContourMin*> cells;
    for (int i = 0; i < pathSets; ++i) {
      auto* set = new KyrSubdConnected3DBarSet();
      set->SetKind(T);
      cells.push_back(new KyrSubd3DContourMin(nullptr));
      set->GetMinContours().Add(cells.back());
      graph.GetPathBarSets().Add(set);
    }
    auto* connectorSet = new KyrSubdConnected3DBarSet();
    connectorSet->SetKind(F);
    auto* outside = new KyrSubd3DContourMax();
    connectorSet->GetMaxContours().Add(outside);
    graph.GetConnectorBarSets().Add(connectorSet);
    const unsigned code = SubdCodeOf([&] { graph.BuildContourTree(); });
    KyrSubd3DContourMin* root = graph.GetRootContour();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetContainsAll(), 1);
    ASSERT_EQ(root->GetChildren().GetCount(), pathSets);
    if (pathSets == 1) {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(root->GetChildren()[0]->GetContainsAll(), 1);
      ASSERT_EQ(cells[0]->GetChildren().GetCount(), 1);
      EXPECT_EQ(cells[0]->GetChildren()[0], outside);
    } else {
      EXPECT_EQ(code, kAbort) << "a pathless contour asked to position another";
      for (int i = 0; i < pathSets; ++i) {
        EXPECT_NE(root->GetChildren()[i]->GetContainsAll(), 1);
        EXPECT_EQ(cells[i]->GetChildren().GetCount(), 0);
      }
    }
    graph.Clean(1);
  }
}

// The composite callers seed without a path: no path set, and each connector seeds its own set.
TEST_F(KyrSubd3DGraphTest, BuildConnectedBarSets_WithoutPathSeedsOnlyConnectorSets) {
  KyrSubd3DGraph graph;
  KyrSubd3DBar* a = Bar(T, F);
  KyrSubd3DBar* b = Bar(T, F);
  graph.GetConnectors().Add(Join(a, b));
  InSession([&] { graph.BuildConnectedBarSets(nullptr); });
  EXPECT_EQ(graph.GetPathBarSets().GetCount(), 0);
  ASSERT_EQ(graph.GetConnectorBarSets().GetCount(), 1);
  EXPECT_EQ(a->GetSet(), graph.GetConnectorBarSets()[0]);
  EXPECT_EQ(b->GetSet(), graph.GetConnectorBarSets()[0]);
  for (KyrSubd3DBar* bar : {a, b}) {
    bar->GetSet()->RemoveBar(bar);
    int result = 1;
    bar->Unlink(result);
    delete bar;
  }
  graph.Clean(1);
}

TEST_F(KyrSubd3DGraphTest, CompositeVolumeSteps_RefuseWhatTheyCannotExport) {
  KyrSubd3DGraph graph;
  graph.GetPathBarSets().Add(new KyrSubdConnected3DBarSet());
  EXPECT_EQ(SubdCodeOf([&] { graph.ComputeSingleShellContours(); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { graph.BuildSingleContourTree(); }), kAbort);
  EXPECT_EQ(SubdCodeOf([&] { graph.BuildGraphVolumes(); }), kAbort) << "no root";
  EXPECT_EQ(SubdCodeOf([&] { graph.ExportToCompositeVolume(nullptr); }), kAbort)
      << "no graph volume";
  graph.Clean(1);
}

// The export of graph volumes out of a cube's volume: from the optimize-export level on, a
// modifiable volume needs the composite shell of its first shell; below it (and below the level
// that skips graph volumes without faces) every graph volume asks the volume for a new one.
TEST_F(KyrSubd3DGraphTest, ExportGraphVolumes_FirstShellCompositeAndNewVolumes) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdVolume* volume = cube.volumes.at(0)->GetSubdVolume();
  ASSERT_NE(volume, nullptr);
  KyrSubd3DGraph graph;
  KyrSubd3DBar* bar = Bar(F, T);
  auto* path = new KyrSubd3DPath();
  path->AddBar(bar);
  InSession([&] {
    graph.BuildConnectedBarSets(path);
    graph.ComputeContours();
    graph.BuildContourTree();
    graph.BuildGraphVolumes();
  });
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(SubdCodeOf([&] { InSession([&] { graph.ExportGraphVolumes(volume, &results); }); }),
            0x2000du)
      << "no composite shell on the first shell";
  // Below the two levels every graph volume asks the split volume for a new one, made in the
  // session's container body (none there: the internal error); the new volume then takes the
  // faces of the graph volume's bars, and a bar without skin has none to give (0x2000c).
  for (bool withBody : {false, true}) {
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      const int below = std::min(KyrOrxVersionLevel_DiscoVol_OptimizeExport,
                                 KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop) - 1;
      configuration->SetOrxLevel("Orx_Versionning_DiscoVol_OptimizeExport", below);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      if (withBody) parameters->_ContainerBody = brep.Body();
      code = SubdCodeOf([&] { graph.ExportGraphVolumes(volume, &results); });
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(code, withBody ? 0x2000cu : kAbort) << withBody;
    EXPECT_EQ(results.GetCount(), 0) << withBody;
  }
  EXPECT_TRUE(NoOwedMemberMet());
  // The failed export left its new volume's shell bound to a composite shell; the boolean's
  // cleaner would let go of it, the test does here.
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object))
    if (auto* shell = dynamic_cast<KyrVqShell*>(object); shell && shell->GetComposite())
      shell->LightIsolate();
  graph.Clean(-1);
  SetFactory(nullptr);
}
