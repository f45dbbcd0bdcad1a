// Bars of the face decomposition graph: their defaults and numbering, the orientation of their
// edges read through the model edges' records, concatenation on both sides of the level of
// "SubdGraph_ConcatLinkTwinIfNull", removal with owned twins, the position flood (also on a long
// chain, which must not exhaust the stack) and the marking phase.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestHeldCells.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kInOutConflict = 0x20003;

class KyrSubdBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrGeoFactory factory_;
  Web web_{factory_};
};

TEST_F(KyrSubdBarTest, NewBar_HasItsDefaultsAndTheNextNumber) {
  KyrSubdBar::ResetNumbering();
  KyrSubdBar first;
  KyrSubdBar second;
  EXPECT_EQ(first._PathNumber, -1);
  EXPECT_EQ(first._Position, KyrSubdPositionUnset);
  EXPECT_EQ(first._BarSet, nullptr);
  EXPECT_EQ(first._IsExterior, KyrSubdBooleanUnset);
  EXPECT_EQ(first._IsOnBoundary, KyrSubdBooleanUnset);
  EXPECT_EQ(first._IsUsed, KyrSubdBooleanUnset);
  EXPECT_EQ(first._Mark, KyrSubdBooleanFalse);
  EXPECT_EQ(first._IsOwnedTwin, KyrSubdBooleanFalse);
  EXPECT_EQ(first._IsTwiceMet, KyrSubdBooleanFalse);
  EXPECT_EQ(first._FormerPathNumber, -1);
  EXPECT_EQ(first._SplitTag, 0);
  EXPECT_EQ(first.GetNumber(), 0);
  EXPECT_EQ(second.GetNumber(), 1);
  KyrSubdBar::ResetNumbering();
  KyrSubdBar third;
  EXPECT_EQ(third.GetNumber(), 0);
}

TEST_F(KyrSubdBarTest, EdgeOrientation_IsReadFromTheModelEdgeRecord) {
  KyrSubdBar* bar = web_.Bar(0, 1);
  KyrSubdBar* twin = web_.Keep(web_.Twin(bar));
  KyrSubdEdge* edge = bar->GetEdge(0);
  EXPECT_EQ(bar->GetEdgeOrientation(edge), 1);
  EXPECT_EQ(twin->GetEdgeOrientation(edge), -1);  // the opposite reads the record reversed
  KyrSubdBar stranger;
  EXPECT_EQ(CodeOf([&] { stranger.GetEdgeOrientation(edge); }), kAbort);
  // An edge undetermined against its class records 2, whatever was asked.
  KyrSubdEdgeCurve* loose = web_.E(1, 2);
  loose->SetOriVsClass(KyrSubdBooleanUnset);
  KyrSubdBar other;
  other.SetEdge(loose, -1);
  EXPECT_EQ(loose->GetVqEdge()->GetOriVsGraphObject(), 2);
  EXPECT_EQ(other.GetEdgeOrientation(loose), 2);
  other.Remove(1);
  bar->Remove(1);
  delete bar;
}

TEST_F(KyrSubdBarTest, EdgeCountAndIndex_RefuseABarWithoutOrWithBothShapes) {
  KyrSubdBar empty;
  EXPECT_EQ(CodeOf([&] { empty.GetEdgeCount(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { empty.GetEdge(0); }), kAbort);
  KyrSubdBar* bar = web_.Bar(0, 1);
  EXPECT_EQ(bar->GetEdgeCount(), 1);
  EXPECT_EQ(CodeOf([&] { bar->GetEdge(1); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bar->GetOtherConnector(web_.C(5)); }), kAbort);
  EXPECT_EQ(bar->GetOtherConnector(web_.C(0)), web_.C(1));
  bar->Remove(1);
  delete bar;
}

TEST_F(KyrSubdBarTest, Concat_KeepsTheOrientationsTheEdgesHadInTheirBars) {
  KyrSubdBar* a = web_.Bar(0, 1);
  KyrSubdBar* b = web_.Bar(1, 2);
  // b holds a chain of three edges, the middle one run against its edge.
  KyrSubdBar* c = web_.Bar(2, 3);
  KyrSubdBar* d = web_.Bar(3, 4);
  b->Concat(c);
  auto* e = new KyrSubdBar;  // runs 4 -> 5 along an edge made 5 -> 4
  e->SetConnector(web_.C(4));
  e->_EndConnector = web_.C(5);
  e->SetEdge(web_.E(5, 4), -1);
  d->Concat(e);
  b->Concat(d);
  ASSERT_EQ(b->GetEdgeCount(), 4);
  a->Concat(b);
  ASSERT_EQ(a->GetEdgeCount(), 5);
  const int expected[5] = {1, 1, 1, 1, -1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a->GetEdgeOrientation(a->GetEdge(i)), expected[i]) << i;
  EXPECT_EQ(a->_EndConnector, web_.C(5));
  EXPECT_EQ(web_.C(1)->_Bars.Find(b), -1);  // the absorbed bar left its connector
  KyrSubdBar* far = web_.Bar(7, 8);
  EXPECT_EQ(CodeOf([&] { a->Concat(far); }), kAbort);  // does not start where a ends
  a->Remove(1);
  delete a;
  far->Remove(1);
  delete far;
}

// Concat when the absorbing bar has no opposite and the absorbed one has.
struct ConcatCase {
  const char* name;
  bool forced;     // a threshold is forced for the name
  int threshold;   // its value
  bool linked;     // the absorbed bar's opposite becomes the absorbing bar's
};
void PrintTo(const ConcatCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdBarConcatTest : public KyrSubdBarTest,
                             public ::testing::WithParamInterface<ConcatCase> {
 protected:
  void TearDown() override {
    KyrOrxVersionningHooks::UnforceAll();
    KyrSubdBarTest::TearDown();
  }
};

TEST_P(KyrSubdBarConcatTest, AbsorbedOpposite_FollowsTheLevel) {
  const ConcatCase& c = GetParam();
  if (c.forced) KyrOrxVersionningHooks::Force("SubdGraph_ConcatLinkTwinIfNull", c.threshold);
  KyrSubdBar* a = web_.Keep(web_.Bar(0, 1));
  KyrSubdBar* b = web_.Bar(1, 2);  // absorbed and deleted by the concatenation
  KyrSubdBar* p = web_.Keep(web_.Twin(b));
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration(1000);
    parameters->SetConfiguration(configuration);
    configuration->Release();
    a->Concat(b);
  });
  if (c.linked) {
    EXPECT_EQ(a->_Opposite, p);
    EXPECT_EQ(p->_Opposite, a);
  } else {
    EXPECT_EQ(a->_Opposite, nullptr);
    EXPECT_EQ(p->_Opposite, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrSubdBarConcatTest,
    ::testing::Values(ConcatCase{"NoThreshold", false, 0, false},
                      ConcatCase{"BelowThreshold", true, 1001, false},
                      ConcatCase{"AtThreshold", true, 1000, true},
                      ConcatCase{"AboveThreshold", true, 999, true}),
    [](const ::testing::TestParamInfo<ConcatCase>& info) { return info.param.name; });

TEST_F(KyrSubdBarTest, RemoveInModeOne_LinksThePathNeighbours) {
  KyrSubdBar* a = web_.Keep(web_.Bar(0, 1));
  KyrSubdBar* b = web_.Bar(1, 2);
  KyrSubdBar* c = web_.Keep(web_.Bar(2, 3));
  a->_Next = b, b->_Previous = a, b->_Next = c, c->_Previous = b;
  KyrSubdEdge* edge = b->GetEdge(0);
  b->Remove(1);
  EXPECT_EQ(a->_Next, c);
  EXPECT_EQ(c->_Previous, a);
  EXPECT_EQ(b->_Next, nullptr);
  EXPECT_EQ(b->_StartConnector, nullptr);
  EXPECT_EQ(web_.C(1)->_Bars.Find(b), -1);
  EXPECT_EQ(edge->GetVqEdge()->GetGraphObject(), nullptr);
  delete b;
}

TEST_F(KyrSubdBarTest, Remove_DeletesAnOwnedTwinAndOnlyUnlinksAnOrdinaryOpposite) {
  for (int mode : {1, -1}) {
    const long before = KyrSubdBar::LiveCount();
    KyrSubdBar* bar = web_.Bar(0, 1);
    KyrSubdBar* twin = web_.Twin(bar);
    twin->_IsOwnedTwin = KyrSubdBooleanTrue;
    bar->Remove(mode);
    delete bar;
    EXPECT_EQ(KyrSubdBar::LiveCount(), before) << mode;  // the twin went with it
    EXPECT_EQ(web_.C(1)->_Bars.GetCount(), 0) << mode;

    KyrSubdBar* other = web_.Bar(2, 3);
    KyrSubdBar* ordinary = web_.Twin(other);
    other->Remove(mode);
    EXPECT_EQ(ordinary->_Opposite, nullptr) << mode;
    EXPECT_EQ(web_.C(3)->_Bars.Find(ordinary), 0) << mode;
    delete other;
    ordinary->Remove(mode);
    delete ordinary;
  }
}

TEST_F(KyrSubdBarTest, Remove_RefusesAnOppositeWhoseTwinFlagIsUnset) {
  KyrSubdBar* bar = web_.Bar(0, 1);
  KyrSubdBar* twin = web_.Twin(bar);
  twin->_IsOwnedTwin = KyrSubdBooleanUnset;
  EXPECT_EQ(CodeOf([&] { bar->Remove(1); }), 0x20006u);
  delete bar;
  twin->_IsOwnedTwin = KyrSubdBooleanFalse;
  twin->Remove(1);
  delete twin;
}

TEST_F(KyrSubdBarTest, PropagatePosition_RefusesInAgainstOutOnTheOpposite) {
  KyrSubdConnectedBarSet set(0);
  KyrSubdBar* bar = web_.Bar(0, 1);
  KyrSubdBar* twin = web_.Twin(bar);
  set.InsertBar(bar);
  set.InsertBar(twin);
  for (auto [mine, theirs, code] : {std::tuple{KyrSubdPositionIn, KyrSubdPositionOut, kInOutConflict},
                                    std::tuple{KyrSubdPositionOut, KyrSubdPositionIn, kInOutConflict},
                                    std::tuple{KyrSubdPositionIn, KyrSubdPositionIn, 0u}}) {
    bar->_Position = mine;
    twin->_Position = theirs;
    EXPECT_EQ(CodeOf([&] { bar->PropagatePosition(&set); }), code);
  }
  // An opposite of another set is left alone.
  set.RemoveBar(twin);
  twin->_Position = KyrSubdPositionOut;
  bar->_Position = KyrSubdPositionIn;
  EXPECT_EQ(CodeOf([&] { bar->PropagatePosition(&set); }), 0u);
  EXPECT_EQ(twin->_Position, KyrSubdPositionOut);
  set.RemoveBar(bar);
  bar->Remove(1);
  delete bar;
  twin->Remove(1);
  delete twin;
}

TEST_F(KyrSubdBarTest, PropagatePosition_FloodsALongChainInWalkOrder) {
  // A chain of bars 0 -> 1 -> ... -> n, each connector listing its leaving bar; the flood from
  // the first bar reaches every object of the set, and none outside it.
  constexpr int n = 200000;
  KyrSubdConnectedBarSet set(0);
  std::vector<KyrSubdConnector> connectors(n + 1);
  std::vector<KyrSubdBar> bars(n);
  for (int i = 0; i < n; ++i) {
    bars[i]._StartConnector = &connectors[i];
    bars[i]._EndConnector = &connectors[i + 1];
    connectors[i]._Bars.Add(&bars[i]);
    bars[i]._BarSet = &set;
    connectors[i]._BarSet = &set;
  }
  connectors[n]._BarSet = &set;
  connectors[n / 2]._BarSet = nullptr;  // the flood stops at an object of no set
  bars[0]._Position = KyrSubdPositionIn;
  bars[0].PropagatePosition(&set);
  for (int i = 0; i < n / 2; ++i) {
    ASSERT_EQ(connectors[i]._Position, KyrSubdPositionIn) << i;
    ASSERT_EQ(bars[i]._Position, KyrSubdPositionIn) << i;
  }
  EXPECT_EQ(connectors[n / 2]._Position, KyrSubdPositionUnset);
  EXPECT_EQ(bars[n / 2]._Position, KyrSubdPositionUnset);
  EXPECT_EQ(connectors[n]._Position, KyrSubdPositionUnset);
  for (auto& connector : connectors) connector._Bars.Reset();
}

TEST_F(KyrSubdBarTest, MarkingPhase_OpensOnceAndClosesOnce) {
  EXPECT_EQ(CodeOf([] { KyrSubdBar::EndMarking(); }), kAbort);
  KyrSubdBar::BeginMarking();
  EXPECT_EQ(CodeOf([] { KyrSubdBar::BeginMarking(); }), kAbort);
  EXPECT_TRUE(KyrSubdBar::IsMarking());
  KyrSubdBar::EndMarking();
  EXPECT_FALSE(KyrSubdBar::IsMarking());
}

TEST_F(KyrSubdBarTest, CopiesAndReversedCopies_RunOverTheSameEdges) {
  KyrSubdBar* a = web_.Bar(0, 1);
  a->Concat(web_.Bar(1, 2));
  a->Concat(web_.Bar(2, 3));
  KyrSubdBar* reversed = a->CreateReversedCopy();
  ASSERT_EQ(reversed->GetEdgeCount(), 3);
  EXPECT_EQ(reversed->GetEdge(0), a->GetEdge(2));
  EXPECT_EQ(reversed->GetEdgeOrientation(reversed->GetEdge(0)), -1);
  EXPECT_EQ(reversed->_IsExterior, a->_IsExterior);
  // The records now name the copy: the former holder is neither it nor its opposite.
  EXPECT_EQ(CodeOf([&] { a->GetEdgeOrientation(a->GetEdge(0)); }), kAbort);
  KyrSubdBar* twin = new KyrSubdBar;
  reversed->LinkOpposite(twin);
  reversed->CopyEdgesToOpposite();
  EXPECT_EQ(twin->GetEdge(0), reversed->GetEdge(2));
  EXPECT_EQ(twin->GetEdgeOrientation(twin->GetEdge(0)), 1);
  EXPECT_EQ(CodeOf([&] { reversed->CopyEdgesToOpposite(); }), kAbort);  // the twin has edges
  reversed->Remove(1);
  delete reversed;
  delete twin;
  a->Remove(1);
  delete a;
}

TEST_F(KyrSubdBarTest, SplitAtConnector_ReplacesTheBarInItsPathByTwoPieces) {
  KyrSubdGraph graph;
  KyrSubdBar* chain = web_.Bar(0, 1);
  chain->Concat(web_.Bar(1, 2));
  chain->Concat(web_.Bar(2, 3));
  auto* path = new KyrSubdPath(&graph);
  graph._Paths.Add(path);
  path->AddBar(chain);
  path->AddBar(web_.Bar(3, 0));
  web_.Adopt(graph);
  KyrSubdEdge* middle = chain->GetEdge(1);
  KyrSubdBar* first = nullptr;
  KyrSubdBar* second = nullptr;
  chain->SplitAtConnector(&graph, web_.C(1), 1, first, second);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetEdgeCount(), 1);
  EXPECT_EQ(second->GetEdgeCount(), 2);
  EXPECT_EQ(second->GetEdge(0), middle);
  EXPECT_EQ(second->GetEdgeOrientation(middle), 1);  // the record moved to the piece
  EXPECT_EQ(first->_EndConnector, web_.C(1));
  EXPECT_EQ(second->_StartConnector, web_.C(1));
  EXPECT_EQ(second->_EndConnector, web_.C(3));
  EXPECT_EQ(web_.C(0)->_Bars.Find(chain), -1);
  ASSERT_EQ(path->GetBarCount(), 3);
  EXPECT_EQ(path->GetBar(0), first);
  EXPECT_EQ(path->GetBar(1), second);
  EXPECT_EQ(path->IsChained(), KyrSubdBooleanTrue);
  delete chain;
  // A connector that the bar does not reach refuses the split.
  KyrSubdBar* outcome = nullptr;
  EXPECT_EQ(CodeOf([&] { second->SplitAtConnector(&graph, web_.C(7), 1, outcome, outcome); }),
            kAbort);
  graph.Clean();
}

// A chain 0 -> 1 -> 2 -> 3 and its opposite, split at connector 1: the four halves pair up
// across the connector when a path holds each side; a pair whose opposite no path holds stays
// whole, so that nothing names a half that could not be paired.
TEST_F(KyrSubdBarTest, SplitPairAtConnector_SplitsBothSidesOrLeavesThePairWhole) {
  for (const bool oppositeInPath : {false, true}) {
    SCOPED_TRACE(oppositeInPath ? "opposite in a path" : "opposite in no path");
    KyrSubdGraph graph;
    KyrSubdBar* chain = web_.Bar(0, 1);
    chain->Concat(web_.Bar(1, 2));
    chain->Concat(web_.Bar(2, 3));
    KyrSubdBar* twin = web_.Twin(chain);
    auto* path = new KyrSubdPath(&graph);
    graph._Paths.Add(path);
    path->AddBar(chain);
    path->AddBar(web_.Bar(3, 0));
    if (oppositeInPath) {
      auto* back = new KyrSubdPath(&graph);
      graph._Paths.Add(back);
      back->AddBar(twin);
      back->AddBar(web_.Bar(0, 3));
    }
    web_.Adopt(graph);
    KyrSubdEdge* last = chain->GetEdge(2);
    KyrSubdBar* first = nullptr;
    KyrSubdBar* second = nullptr;
    chain->SplitPairAtConnector(&graph, web_.C(1), first, second);
    if (!oppositeInPath) {
      EXPECT_EQ(first, nullptr);
      EXPECT_EQ(second, nullptr);
      EXPECT_EQ(path->GetBar(0), chain);
      EXPECT_EQ(path->GetBarCount(), 2);
      EXPECT_GE(web_.C(0)->_Bars.Find(chain), 0);
      EXPECT_EQ(last->GetVqEdge()->GetGraphObject(), chain);
      EXPECT_EQ(chain->_Opposite, twin);
      twin->Remove(1);
      delete twin;
    } else {
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(first->GetEdgeCount(), 1);
      EXPECT_EQ(second->GetEdgeCount(), 2);
      ASSERT_NE(first->_Opposite, nullptr);
      ASSERT_NE(second->_Opposite, nullptr);
      EXPECT_EQ(first->_Opposite->GetEdgeCount(), 1);
      EXPECT_EQ(second->_Opposite->GetEdgeCount(), 2);
      EXPECT_EQ(second->_Opposite->GetEdge(0), last);  // the opposite runs back from 3
      EXPECT_EQ(second->_Opposite->_StartConnector, web_.C(3));
      EXPECT_EQ(first->_Opposite->_EndConnector, web_.C(0));
      EXPECT_EQ(graph._Paths[1]->GetBarCount(), 3);
      delete chain;
      delete twin;
    }
    graph.Clean();
  }
}

TEST_F(KyrSubdBarTest, RemovePairKeepingEdges_HandsBackTheEdgesInPairs) {
  KyrSubdBar* bar = web_.Bar(0, 1);
  bar->Concat(web_.Bar(1, 2));
  KyrSubdBar* twin = web_.Twin(bar);  // over the same edges, in reverse order
  KyrSubdEdge* first = bar->GetEdge(0);
  KyrSubdEdge* second = bar->GetEdge(1);
  const long before = KyrSubdBar::LiveCount();
  KyrSubdArrayEdgeP edges;
  bar->RemovePairKeepingEdges(edges);
  ASSERT_EQ(edges.GetCount(), 4);
  EXPECT_EQ(edges[0], first);   // edge i of the bar with edge n-1-i of the opposite
  EXPECT_EQ(edges[1], first);
  EXPECT_EQ(edges[2], second);
  EXPECT_EQ(edges[3], second);
  EXPECT_EQ(KyrSubdBar::LiveCount(), before - 1);  // the opposite is gone
  EXPECT_EQ(bar->_Opposite, nullptr);
  EXPECT_EQ(bar->_Edges, nullptr);
  EXPECT_EQ(first->GetVqEdge()->GetGraphObject(), nullptr);
  EXPECT_EQ(web_.C(0)->_Bars.GetCount(), 0);
  EXPECT_EQ(web_.C(2)->_Bars.GetCount(), 0);
  (void)twin;
  EXPECT_EQ(CodeOf([&] { bar->CleanEdgesOutOfScar(); }), kAbort);  // no opposite left
  bar->Remove(1);
  delete bar;
}

// An owned twin removed in mode -1 takes its free edge curve to the garbage; in mode 1 the curve
// stays, and so does a curve that an edge domain holds.
TEST_F(KyrSubdBarTest, Remove_OfAnOwnedTwinDestroysItsFreeEdgeCurveInModeMinusOneOnly) {
  for (int mode : {1, -1}) {
    SCOPED_TRACE(mode);
    auto* curve = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    KyrTestModel::HeldCells hold;  // the model edge outlives the curve destroyed with it
    KyrVqEdge* cls = hold(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    cls->LinkOccurence(curve);
    curve->SetOriVsClass(KyrSubdBooleanTrue);
    KyrSubdBar twin;
    twin.SetConnector(web_.C(0));
    twin._EndConnector = web_.C(1);
    twin._IsOwnedTwin = KyrSubdBooleanTrue;
    twin.SetEdge(curve, 1);
    KyrSubdGarbageCollector garbage;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->_GarbageCollector = &garbage;
      twin.Remove(mode);
      parameters->_GarbageCollector = nullptr;
    });
    EXPECT_EQ(cls->GetGraphObject(), nullptr);
    EXPECT_EQ(web_.C(0)->_Bars.GetCount(), 0);
    EXPECT_EQ(KyrSubdOccurence::IsLive(curve), mode == 1);
    EXPECT_EQ(twin._Edge, mode == 1 ? curve : nullptr);
    EXPECT_EQ(garbage.GetCount() == 0, mode == 1);  // the curve goes with its two vertices
    garbage.Flush();
    if (mode == 1) curve->IsolateAndDelete();
  }
  KyrSubdBar* held = web_.Bar(2, 3);
  held->_IsOwnedTwin = KyrSubdBooleanTrue;
  KyrSubdEdge* edge = held->_Edge;
  held->Remove(-1);
  EXPECT_EQ(held->_Edge, edge);
  EXPECT_TRUE(KyrSubdOccurence::IsLive(edge));
  delete held;
}

// A bridge bar and its opposite in one closed path split it into the stretch between them and
// the stretch after the opposite; a bridge followed at once by its opposite has no first one.
TEST_F(KyrSubdBarTest, SplitPathAtBridge_GivesTheStretchesOnEitherSideOfTheBridge) {
  for (bool cycleOnBridge : {false, true}) {
    SCOPED_TRACE(cycleOnBridge ? "a cycle between the bridge and its opposite" : "a U-turn");
    Web web(factory_);
    KyrSubdPath* path = web.Keep(new KyrSubdPath);
    KyrSubdBar* bridge = web.Keep(web.Bar(0, 1));
    KyrSubdBar* back = web.Keep(web.Twin(bridge));
    path->AddBar(bridge);
    if (cycleOnBridge) {
      path->AddBar(web.Keep(web.Bar(1, 4)));
      path->AddBar(web.Keep(web.Bar(4, 1)));
    }
    path->AddBar(back);
    for (auto [from, to] : {std::pair{0, 2}, {2, 3}, {3, 0}})
      path->AddBar(web.Keep(web.Bar(from, to)));
    ASSERT_EQ(path->_Closed, KyrSubdBooleanTrue);
    KyrSubdPath* a = nullptr;
    KyrSubdPath* b = nullptr;
    bridge->SplitPathAtBridge(a, b);
    if (cycleOnBridge) {
      ASSERT_NE(a, nullptr);
      web.Keep(a);
      ASSERT_EQ(a->GetBarCount(), 2);
      EXPECT_EQ(a->GetBar(0), path->GetBar(1));
      EXPECT_EQ(a->_Closed, KyrSubdBooleanTrue);
    } else {
      EXPECT_EQ(a, nullptr);
    }
    ASSERT_NE(b, nullptr);
    web.Keep(b);
    ASSERT_EQ(b->GetBarCount(), 3);
    EXPECT_EQ(b->GetBar(0), path->GetBar(cycleOnBridge ? 4 : 2));
    EXPECT_EQ(b->_Closed, KyrSubdBooleanTrue);
    EXPECT_EQ(bridge->_Next, path->GetBar(1)) << "the bars are not relinked";
  }
  KyrSubdBar lone;
  KyrSubdPath* a = nullptr;
  KyrSubdPath* b = nullptr;
  EXPECT_EQ(CodeOf([&] { lone.SplitPathAtBridge(a, b); }), kAbort);
}

}  // namespace
