// The face decomposition graph: its connectors for vertices met more than once, the bars of
// flattened chains, the decomposition of a face bounded by one loop, the count of its graph
// faces, the removal of orphan bars outside flattened mode, and Clean, which frees every bar,
// connector and path whatever state the graph reached.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdContour.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOrientedConnectedBarSet.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdGraphWeb.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

class KyrSubdGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    bars_ = KyrSubdBar::LiveCount();
    connectors_ = KyrSubdConnector::LiveCount();
    paths_ = KyrSubdPath::LiveCount();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // Whether everything the test made for the graph was freed.
  void ExpectAllFreed() {
    EXPECT_EQ(KyrSubdBar::LiveCount(), bars_);
    EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors_);
    EXPECT_EQ(KyrSubdPath::LiveCount(), paths_);
  }
  KyrSubdFace* Face() {
    return KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx)->CastToFace()->GetSubdFace();
  }
  KyrGeoFactory factory_;
  Web web_{factory_};
  long bars_ = 0, connectors_ = 0, paths_ = 0;
};

TEST_F(KyrSubdGraphTest, NewGraph_IsEmptyAndSingle) {
  KyrSubdGraph graph;
  EXPECT_EQ(graph._FlattenedMode, KyrSubdBooleanFalse);
  EXPECT_EQ(graph._OrphanBarRemoved, 0);
  EXPECT_EQ(graph._RootContour, nullptr);
  EXPECT_EQ(graph.IsSingleFace(), KyrSubdBooleanTrue);
  graph.Clean();  // nothing computed, no root contour: nothing fails
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, IsSingleFace_CountsTheGraphFaces) {
  for (int count : {0, 1, 2, 3}) {
    KyrSubdGraph graph;
    for (int i = 0; i < count; ++i) graph._GraphFaces.Add(new KyrSubdGraphFace);
    EXPECT_EQ(graph.IsSingleFace(), count < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse)
        << count;
    graph.Clean();
    EXPECT_EQ(graph._GraphFaces.GetCount(), 0);
  }
}

TEST_F(KyrSubdGraphTest, AddVertexConnectors_RecordsOneConnectorPerVertex) {
  KyrSubdGraph graph;
  KyrSubdArrayVqVertexP vertices;
  vertices.Add(web_.V(0));
  vertices.Add(web_.V(1));
  graph.AddVertexConnectors(vertices);
  ASSERT_EQ(graph._Connectors.GetCount(), 2);
  EXPECT_EQ(web_.V(0)->GetGraphObject(), graph._Connectors[0]);
  EXPECT_EQ(web_.V(0)->GetOriVsGraphObject(), 0);
  EXPECT_EQ(graph._Connectors[1]->_Vertex, web_.V(1));
  EXPECT_EQ(CodeOf([&] { graph.AddVertexConnectors(vertices); }), kAbort);  // recorded already
  graph.Clean();
  EXPECT_EQ(web_.V(0)->GetGraphObject(), nullptr);
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, Clean_OfAFilledGraphFreesEveryBarConnectorAndPath) {
  // A square loop path with a through-cut 0 -> 2 whose two sides are bars, and an owned twin
  // hanging at a connector: the face needed no change, nothing is computed.
  KyrSubdGraph graph;
  web_.Loop({0, 1, 2, 3}, &graph);
  KyrSubdBar* cut = web_.Bar(0, 2, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  web_.Twin(cut);
  KyrSubdBar* dangling = web_.Bar(2, 4, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  web_.Twin(dangling)->_IsOwnedTwin = KyrSubdBooleanTrue;
  web_.Adopt(graph);
  graph.Clean();
  ExpectAllFreed();
  EXPECT_EQ(graph._Connectors.GetCount(), 0);
  EXPECT_EQ(graph._Paths.GetCount(), 0);
  EXPECT_EQ(web_.V(0)->GetGraphObject(), nullptr);
}

TEST_F(KyrSubdGraphTest, Clean_FreesDanglingConnectorsWithTheTwinsOfTheirBar) {
  KyrSubdGraph graph;
  KyrSubdBar* spike = web_.Bar(5, 6, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  web_.Twin(spike);  // leaves the dangling connector 6, back to 5
  web_.C(7);        // an isolated vertex
  graph._DanglingConnectors.Add(web_.C(6));
  graph._DanglingConnectors.Add(web_.C(7));
  web_.Adopt(graph);
  graph._Connectors.Remove(web_.C(6));
  graph._Connectors.Remove(web_.C(7));
  graph._Connectors.Remove(web_.C(5));  // reached only through the dangling chain
  graph.Clean();
  ExpectAllFreed();
  EXPECT_EQ(graph._DanglingConnectors.GetCount(), 0);
}

TEST_F(KyrSubdGraphTest, Compute_OfAFaceBoundedByOneLoopGivesOneGraphFace) {
  KyrSubdGraph graph;
  KyrSubdPath* loop = web_.Loop({0, 1, 2, 3}, &graph);
  web_.Adopt(graph);
  KyrSubdArrayOccurenceP released;
  graph.Compute(Face(), &released);
  ASSERT_EQ(graph._ExternalBarSets.GetCount(), 1);
  EXPECT_EQ(graph._InternalBarSets.GetCount(), 0);
  ASSERT_NE(graph._RootContour, nullptr);
  EXPECT_EQ(graph._RootContour->_ContainsAll, 1);
  ASSERT_EQ(graph._RootContour->_Children.GetCount(), 1);
  EXPECT_EQ(graph._RootContour->_Children[0]->_ContainsAll, 1);  // the single external set
  ASSERT_EQ(graph._GraphFaces.GetCount(), 1);
  EXPECT_EQ(graph._GraphFaces[0]->_OuterContour->_Path, loop);
  EXPECT_EQ(graph._GraphFaces[0]->_InnerContours.GetCount(), 0);
  EXPECT_EQ(graph.IsSingleFace(), KyrSubdBooleanTrue);
  EXPECT_EQ(loop->GetBar(0)->_IsUsed, KyrSubdBooleanTrue);  // the region consumed its bars
  graph.Clean();
  ExpectAllFreed();
  EXPECT_EQ(web_.V(2)->GetGraphObject(), nullptr);
}

TEST_F(KyrSubdGraphTest, Compute_InFlattenedModeWalksTheLoopIntoOneRegion) {
  // The set of a loop is marked in flattened mode, so it is walked: the walk goes around the
  // loop along the own path, the closed walk is carved out as an oriented set that takes every
  // bar, the loop's path leaves the graph and the carved path becomes the region.
  KyrSubdGraph graph;
  graph._FlattenedMode = KyrSubdBooleanTrue;
  KyrSubdBar* firstBar = web_.Loop({0, 1, 2, 3}, &graph)->GetBar(0);
  web_.Adopt(graph);
  KyrSubdArrayOccurenceP released;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    graph.Compute(Face(), &released);
  });
  ASSERT_EQ(graph._ExternalBarSets.GetCount(), 1);
  auto* set = static_cast<KyrSubdOrientedConnectedBarSet*>(graph._ExternalBarSets[0]);
  EXPECT_EQ(set->_OwnPath, nullptr);  // the carved path ran along the whole own path
  EXPECT_EQ(graph._Paths.GetCount(), 0);
  ASSERT_EQ(graph._GraphFaces.GetCount(), 1);
  KyrSubdPath* region = graph._GraphFaces[0]->_OuterContour->_Path;
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->GetBarCount(), 4);
  EXPECT_EQ(region->_Closed, KyrSubdBooleanTrue);
  EXPECT_GE(region->_Bars.Find(firstBar), 0);
  // The walk starts at the set's first bar: the one the spread from connector 1 inserted first.
  EXPECT_EQ(region->GetBar(0), web_.C(1)->_Bars[0]);
  EXPECT_EQ(firstBar->_IsUsed, KyrSubdBooleanTrue);
  graph.Clean();
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, Compute_OfTwoSeparateLoopsGivesTwoGraphFaces) {
  // Two loop paths of two separate sets: each set's max contour runs around its region along
  // the owned twins of its bars, and each region is a graph face.
  KyrSubdGraph graph;
  KyrSubdPath* first = web_.Loop({0, 1, 2, 3}, &graph);
  KyrSubdPath* second = web_.Loop({4, 5, 6}, &graph);
  web_.Adopt(graph);
  KyrSubdArrayOccurenceP released;
  graph.Compute(Face(), &released);
  ASSERT_EQ(graph._ExternalBarSets.GetCount(), 2);
  ASSERT_EQ(graph._RootContour->_Children.GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    KyrSubdContourMax* envelope = graph._RootContour->_Children[i];
    EXPECT_EQ(envelope->_ContainsAll, -1);
    ASSERT_NE(envelope->_Path, nullptr);
    EXPECT_EQ(envelope->_Path->_Closed, KyrSubdBooleanTrue);
    EXPECT_EQ(envelope->_Path->AreOppositesOwnedTwins(), 0);
    EXPECT_EQ(envelope->_Path->GetBar(0)->_IsOwnedTwin, KyrSubdBooleanTrue);
  }
  EXPECT_EQ(graph._RootContour->_Children[0]->_Path->GetBarCount(), 4);
  EXPECT_EQ(graph._RootContour->_Children[1]->_Path->GetBarCount(), 3);
  ASSERT_EQ(graph._GraphFaces.GetCount(), 2);
  EXPECT_EQ(graph._GraphFaces[0]->_OuterContour->_Path, first);
  EXPECT_EQ(graph._GraphFaces[1]->_OuterContour->_Path, second);
  EXPECT_EQ(graph.IsSingleFace(), KyrSubdBooleanFalse);
  graph.Clean();
  ExpectAllFreed();
}

// A connector that no path reaches gets a plain set of its own, which spreads over every free bar
// connected to it; the loop's path makes the one external set.
TEST_F(KyrSubdGraphTest, BuildConnectedBarSets_AConnectorNoPathReachesGetsAPlainSet) {
  KyrSubdGraph graph;
  web_.Loop({0, 1, 2, 3}, &graph);
  KyrSubdBar* spoke = web_.Bar(5, 6, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  KyrSubdBar* back = web_.Twin(spoke);
  KyrSubdBar* further = web_.Bar(6, 7, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  KyrSubdBar* furtherBack = web_.Twin(further);
  web_.Adopt(graph);
  graph.BuildConnectedBarSets();
  ASSERT_EQ(graph._ExternalBarSets.GetCount(), 1);
  EXPECT_EQ(graph._ExternalBarSets[0]->GetBarCount(), 4);
  ASSERT_EQ(graph._InternalBarSets.GetCount(), 1);
  KyrSubdConnectedBarSet* plain = graph._InternalBarSets[0];
  EXPECT_EQ(plain->IsOriented(), KyrSubdBooleanFalse);
  EXPECT_EQ(plain->GetBarCount(), 4);
  for (KyrSubdBar* bar : {spoke, back, further, furtherBack}) EXPECT_EQ(bar->_BarSet, plain);
  for (int i : {5, 6, 7}) EXPECT_EQ(web_.C(i)->_BarSet, plain) << i;
  graph.Clean();
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, Compute_RefusesAMissingFace) {
  KyrSubdGraph graph;
  KyrSubdArrayOccurenceP released;
  EXPECT_EQ(CodeOf([&] { graph.Compute(nullptr, &released); }), kAbort);
  graph.Clean();
}

TEST_F(KyrSubdGraphTest, RemoveOrphanBars_ActsOnlyInFlattenedMode) {
  KyrSubdGraph graph;
  KyrSubdBar* bar = web_.Bar(0, 1, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
  KyrSubdBar* twin = web_.Twin(bar);
  graph._TwiceMetBars.Add(twin);
  web_.Adopt(graph);
  KyrSubdArrayOccurenceP released;
  graph.RemoveOrphanBars(&released);  // not flattened: nothing is looked at
  EXPECT_EQ(graph._TwiceMetBars.GetCount(), 1);
  EXPECT_EQ(graph._OrphanBarRemoved, 0);
  graph._FlattenedMode = KyrSubdBooleanTrue;
  graph._TwiceMetBars.Reset();
  graph.RemoveOrphanBars(&released);  // flattened but no twice-met bar
  EXPECT_EQ(graph._OrphanBarRemoved, 0);
  EXPECT_EQ(graph.FindPath(12345), nullptr);
  EXPECT_EQ(graph.IsConnectorOfDetachedBar(web_.C(0)), 0);
  graph._DetachedBars.Add(bar);
  EXPECT_EQ(graph.IsConnectorOfDetachedBar(web_.C(0)), 1);
  graph._DetachedBars.Reset();
  graph.Clean();
  ExpectAllFreed();
}

// A twice-met pair between a connector that an exterior bar also leaves and one that only an
// interior bar also leaves separates nothing alone: the pair is not looked at further (its bars
// lie on no path, which the rebuilding of paths would refuse).
TEST_F(KyrSubdGraphTest, RemoveOrphanBars_APairBetweenUnlikeConnectorsStays) {
  KyrSubdGraph graph;
  graph._FlattenedMode = KyrSubdBooleanTrue;
  KyrSubdBar* bar = web_.Bar(0, 1, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  KyrSubdBar* twin = web_.Twin(bar);
  bar->SetTwiceMet(KyrSubdBooleanTrue);
  twin->SetTwiceMet(KyrSubdBooleanTrue);
  graph._TwiceMetBars.Add(twin);
  web_.Bar(0, 2, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
  web_.Bar(1, 3, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  web_.Adopt(graph);
  KyrSubdArrayOccurenceP released;
  EXPECT_EQ(CodeOf([&] { graph.RemoveOrphanBars(&released); }), 0u);
  EXPECT_EQ(graph._OrphanBarRemoved, 0);
  EXPECT_EQ(twin->_Opposite, bar);
  EXPECT_GE(web_.C(1)->_Bars.Find(twin), 0);
  EXPECT_EQ(released.GetCount(), 0);
  // Both connectors alike (both also left by interior bars only): the pair is looked at.
  web_.C(0)->_Bars[1]->SetPosition(KyrSubdBooleanFalse);
  EXPECT_EQ(CodeOf([&] { graph.RemoveOrphanBars(&released); }), 0x2000du);
  graph.Clean();
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, RebuildPaths_JoinsTheTwoPathsOfAPairWithoutIt) {
  // Two closed paths of the graph, 0 -> 1 -> 2 -> 0 and 0 -> 2 -> 3 -> 0, whose bars 2 -> 0 and
  // 0 -> 2 are a pair: one path 0 -> 1 -> 2 -> 3 -> 0 replaces them.
  KyrSubdGraph graph;
  KyrSubdPath* p1 = web_.Loop({0, 1, 2}, &graph);
  KyrSubdPath* p2 = new KyrSubdPath(&graph);
  graph._Paths.Add(p2);
  KyrSubdBar* pair = p1->GetBar(2);
  KyrSubdBar* opposite = web_.Twin(pair);
  opposite->SetPosition(KyrSubdBooleanTrue);
  p2->AddBar(opposite);
  p2->AddBar(web_.Bar(2, 3));
  p2->AddBar(web_.Bar(3, 0));
  const KyrSubdBar* first = p1->GetBar(0);
  web_.Adopt(graph);
  EXPECT_EQ(graph.RebuildPathsWithoutBar(pair), 2);
  ASSERT_EQ(graph._Paths.GetCount(), 1);
  KyrSubdPath* joined = graph._Paths[0];
  EXPECT_EQ(joined->_Owner, &graph);
  ASSERT_EQ(joined->GetBarCount(), 4);
  EXPECT_EQ(joined->GetBar(0), first);
  EXPECT_EQ(joined->_Closed, KyrSubdBooleanTrue);
  EXPECT_EQ(joined->IsChained(), KyrSubdBooleanTrue);
  EXPECT_EQ(joined->_Bars.Find(pair), -1);
  EXPECT_EQ(joined->_Bars.Find(opposite), -1);
  // The pair itself leaves the graph as the removal of orphan bars does it.
  pair->Remove(1);
  delete pair;
  graph.Clean();
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, RebuildPaths_RefusesABarWithoutOpposite) {
  KyrSubdGraph graph;
  KyrSubdPath* loop = web_.Loop({0, 1, 2}, &graph);
  web_.Adopt(graph);
  EXPECT_EQ(CodeOf([&] { graph.RebuildPathsWithoutBar(loop->GetBar(0)); }), kAbort);
  graph.Clean();
  ExpectAllFreed();
}

TEST_F(KyrSubdGraphTest, ExclusiveBars_AreTheOnesRunningOnlyBetweenTheTwoConnectors) {
  KyrSubdGraph graph;
  KyrSubdBar* there = web_.Bar(0, 1, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  web_.Twin(there);
  web_.Adopt(graph);
  KyrSubdArrayBarP exclusive;
  graph.GetExclusiveBars(web_.C(0), web_.C(1), exclusive);
  ASSERT_EQ(exclusive.GetCount(), 1);
  EXPECT_EQ(exclusive[0], there);
  KyrSubdBar* away = web_.Bar(1, 2, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  web_.Adopt(graph);
  KyrSubdArrayBarP none;
  graph.GetExclusiveBars(web_.C(0), web_.C(1), none);  // a bar of 1 leads elsewhere
  EXPECT_EQ(none.GetCount(), 0);
  away->SetPosition(KyrSubdBooleanTrue);
  graph.GetExclusiveBars(web_.C(0), web_.C(1), none);  // an exterior bar at 1
  EXPECT_EQ(none.GetCount(), 0);
  graph.Clean();
  ExpectAllFreed();
}

// AddFlattenedBar: a new bar for a chain, the reuse of a bar, the second bar of an edge met on
// both sides, and the classification by path.
class KyrSubdFlattenedBarTest : public KyrSubdGraphTest {
 protected:
  void Add(KyrSubdGraph& graph, int from, int to, KyrSubdBoundingEdge* edge, bool second,
           KyrSubdPath* path, KyrSubdArrayBarP* bars) {
    KyrSubdArrayBoundingEdgeP edges;
    edges.Add(edge);
    KyrSubdArrayVqEdgeP seconds;
    if (second) seconds.Add(edge->GetVqEdge());
    graph.AddFlattenedBar(web_.C(from), web_.C(to), &edges, &seconds, path, bars);
  }
};

TEST_F(KyrSubdFlattenedBarTest, AddFlattenedBar_MakesReusesAndPairsBars) {
  KyrSubdGraph graph;
  KyrSubdEdgeCurve* edge = web_.E(0, 1);
  edge->SetOriVsEdgeDomain(KyrSubdBooleanTrue);
  KyrSubdArrayBarP bars;
  Add(graph, 0, 1, edge, false, nullptr, &bars);
  ASSERT_EQ(bars.GetCount(), 1);
  KyrSubdBar* first = bars[0];
  EXPECT_EQ(first->_StartConnector, web_.C(0));
  EXPECT_EQ(first->_EndConnector, web_.C(1));
  EXPECT_EQ(first->_IsUsed, KyrSubdBooleanFalse);
  EXPECT_EQ(first->_IsOnBoundary, KyrSubdBooleanTrue);
  EXPECT_EQ(first->_IsExterior, KyrSubdBooleanFalse);
  EXPECT_EQ(first->GetEdgeOrientation(edge), 1);
  // The same edge again, not among the second-bar edges, reuses the bar.
  Add(graph, 0, 1, edge, false, nullptr, &bars);
  ASSERT_EQ(bars.GetCount(), 2);
  EXPECT_EQ(bars[1], first);
  // Among the second-bar edges: a twice-met pair, the second one listed in the graph.
  KyrSubdPath* path = new KyrSubdPath(&graph);
  graph._Paths.Add(path);
  Add(graph, 1, 0, edge, true, path, nullptr);
  ASSERT_EQ(graph._TwiceMetBars.GetCount(), 1);
  KyrSubdBar* second = graph._TwiceMetBars[0];
  EXPECT_EQ(second->_Opposite, first);
  EXPECT_EQ(first->_IsTwiceMet, KyrSubdBooleanTrue);
  EXPECT_EQ(second->_IsTwiceMet, KyrSubdBooleanTrue);
  EXPECT_EQ(second->_IsExterior, KyrSubdBooleanTrue);
  EXPECT_EQ(path->GetBar(0), second);
  // With an opposite, the bar that starts at the connector is taken: the recorded bar from its
  // own start, its opposite from the other end.
  KyrSubdArrayBarP more;
  Add(graph, 1, 0, edge, false, nullptr, &more);
  ASSERT_EQ(more.GetCount(), 1);
  EXPECT_EQ(more[0], second);
  Add(graph, 0, 1, edge, false, nullptr, &more);
  ASSERT_EQ(more.GetCount(), 2);
  EXPECT_EQ(more[1], first);
  // Without path a bar array is needed.
  EXPECT_EQ(CodeOf([&] { Add(graph, 0, 1, edge, false, nullptr, nullptr); }), kAbort);
  web_.Adopt(graph);
  graph.Clean();
  ExpectAllFreed();
}

}  // namespace
