// A face's boundary loops laid into the decomposition graph: the bars between the junctions of
// an outer loop chained into its path, the closing bars of an inner loop, the twin pair of a
// model edge that one loop runs along twice, and the loop locations the graph refuses.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrLocation.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphWeb.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

using KyrSubdGraphTest::Web;
using KyrSubdTest::CodeOf;

namespace {

class KyrSubdLoopGraphObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    bars_ = KyrSubdBar::LiveCount();
    connectors_ = KyrSubdConnector::LiveCount();
    paths_ = KyrSubdPath::LiveCount();
  }
  void TearDown() override {
    graph_.Clean();
    EXPECT_EQ(KyrSubdBar::LiveCount(), bars_);
    EXPECT_EQ(KyrSubdConnector::LiveCount(), connectors_);
    EXPECT_EQ(KyrSubdPath::LiveCount(), paths_);
    for (KyrSubdEdgeCurve* edge : edges_) {
      if (KyrVqEdge* model = edge->GetVqEdge())
        if (model->GetGraphObject()) model->UnlinkGraphObject(model->GetGraphObject());
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A loop of `location` through the model vertices `corners` and back to the first, each
  // corner a junction of the graph. A corner pair met again runs along the model edge of its
  // first passage, the other way.
  KyrVqLoop* Loop(short location, const std::vector<int>& corners, bool junctions = true) {
    KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    loop->SetLocation(location);
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const int from = corners[i];
      const int to = corners[(i + 1) % corners.size()];
      auto* edge = new KyrSubdEdgeCurve;
      auto* start = new KyrSubdBoundingVertex;
      auto* end = new KyrSubdBoundingVertex;
      start->SetClass(web_.V(from));
      end->SetClass(web_.V(to));
      edge->LinkStart(start);
      edge->LinkEnd(end);
      KyrVqEdge* model = nullptr;
      bool reversed = false;
      for (std::size_t j = 0; j < pairs_.size(); ++j) {
        if (pairs_[j].first == to && pairs_[j].second == from) {
          model = edges_[j]->GetVqEdge();
          reversed = true;
        }
      }
      if (!model) model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
      edge->SetClass(model);
      edge->SetOriVsClass(reversed ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
      loop->LinkBoundary(edge, KyrSubdBooleanTrue);
      if (junctions) web_.C(from);
      edges_.push_back(edge);
      pairs_.emplace_back(from, to);
    }
    loop->Close();
    web_.Adopt(graph_);
    return loop;
  }

  // The loop's graph objects, made inside a subdivision session as the face disconnection does.
  void Create(KyrVqLoop* loop) {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0,
                        [&](KyrSubdParameters*) { loop->CreateGraphObjects(graph_); });
  }

  KyrGeoFactory factory_;
  Web web_{factory_};
  KyrSubdGraph graph_;
  std::vector<KyrSubdEdgeCurve*> edges_;
  std::vector<std::pair<int, int>> pairs_;
  long bars_ = 0, connectors_ = 0, paths_ = 0;
};

// An outer loop through four junctions: one exterior bar per edge, each from the connector of
// its start to the next, chained into a closed path that the graph lists.
TEST_F(KyrSubdLoopGraphObjectsTest, OuterLoop_OneExteriorBarPerEdgeInAClosedPath) {
  KyrVqLoop* loop = Loop(KyrLocationOuter, {0, 1, 2, 3});
  Create(loop);
  ASSERT_EQ(graph_._Paths.GetCount(), 1);
  KyrSubdPath* path = graph_._Paths[0];
  ASSERT_EQ(path->GetBarCount(), 4);
  EXPECT_EQ(path->UpdateClosure(), KyrSubdBooleanTrue);
  for (int i = 0; i < 4; ++i) {
    KyrSubdBar* bar = path->GetBar(i);
    EXPECT_EQ(bar->_StartConnector, web_.C(i)) << i;
    EXPECT_EQ(bar->_EndConnector, web_.C((i + 1) % 4)) << i;
    EXPECT_EQ(bar->GetEdgeCount(), 1) << i;
    EXPECT_EQ(bar->GetEdge(0), edges_[i]) << i;
    EXPECT_EQ(edges_[i]->GetVqEdge()->GetGraphObject(), bar) << i;
    EXPECT_EQ(bar->_IsExterior, KyrSubdBooleanTrue) << i;
    EXPECT_EQ(bar->_IsOnBoundary, KyrSubdBooleanFalse) << i;
    EXPECT_EQ(bar->_IsUsed, KyrSubdBooleanFalse) << i;
    EXPECT_EQ(bar->_Opposite, nullptr) << i;
  }
  EXPECT_EQ(graph_._Connectors.GetCount(), 4) << "each junction listed once";
  EXPECT_EQ(graph_.GetBars().GetCount(), 0);
}

// An outer loop through no junction (a face of a cube, each corner meeting two edges of the
// face): one exterior bar over all its edges, closed on one new connector at its first vertex,
// alone in its path.
TEST_F(KyrSubdLoopGraphObjectsTest, OuterLoopWithoutJunctions_OneBarClosedOnANewConnector) {
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  loop->SetLocation(KyrLocationOuter);
  std::vector<KyrSubdBoundingEdge*> chain;
  for (KyrSubdBoundingEdge* e = loop->GetFirstEdge(); e && chain.size() < 10;) {
    chain.push_back(e);
    e = loop->GetNextEdgeInDomain(e);
    if (e == loop->GetFirstEdge()) break;
  }
  ASSERT_EQ(chain.size(), 4u);
  Create(loop);
  ASSERT_EQ(graph_._Paths.GetCount(), 1);
  KyrSubdPath* path = graph_._Paths[0];
  ASSERT_EQ(path->GetBarCount(), 1);
  KyrSubdBar* bar = path->GetBar(0);
  ASSERT_NE(bar->_StartConnector, nullptr);
  EXPECT_EQ(bar->_EndConnector, bar->_StartConnector);
  EXPECT_EQ(graph_._Connectors.GetCount(), 1);
  auto* first = dynamic_cast<KyrVqVertex*>(chain[0]->GetStart()->GetClass());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGraphObject(), bar->_StartConnector) << "at the first vertex";
  EXPECT_EQ(bar->_IsExterior, KyrSubdBooleanTrue);
  ASSERT_EQ(bar->GetEdgeCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar->GetEdge(i), chain[i]) << i;
    EXPECT_EQ(chain[i]->GetVqEdge()->GetGraphObject(), bar) << i;
  }
  for (KyrSubdBoundingEdge* e : chain)
    if (KyrVqEdge* model = e->GetVqEdge())
      if (model->GetGraphObject()) model->UnlinkGraphObject(model->GetGraphObject());
  if (first->GetGraphObject()) first->UnlinkGraphObject(first->GetGraphObject());
}

// An inner loop whose edges had no bar: each bar lies on the interior boundary and gets an
// opposite closing bar, spent and owned by the graph; the closing bars chain from the last to
// the first into a closed cycle.
TEST_F(KyrSubdLoopGraphObjectsTest, InnerLoop_ClosingBarsRunTheOtherWay) {
  KyrVqLoop* loop = Loop(KyrLocationInner, {0, 1, 2});
  Create(loop);
  EXPECT_EQ(graph_._Paths.GetCount(), 0) << "an inner loop has no path of its own";
  for (int i = 0; i < 3; ++i) {
    auto* bar = dynamic_cast<KyrSubdBar*>(edges_[i]->GetVqEdge()->GetGraphObject());
    ASSERT_NE(bar, nullptr) << i;
    EXPECT_EQ(bar->_IsOnBoundary, KyrSubdBooleanTrue) << i;
    EXPECT_EQ(bar->_IsExterior, KyrSubdBooleanFalse) << i;
    EXPECT_EQ(bar->_IsUsed, KyrSubdBooleanFalse) << i;
    KyrSubdBar* closing = bar->_Opposite;
    ASSERT_NE(closing, nullptr) << i;
    EXPECT_EQ(closing->_StartConnector, bar->_EndConnector) << i;
    EXPECT_EQ(closing->_EndConnector, bar->_StartConnector) << i;
    EXPECT_EQ(closing->_IsOwnedTwin, KyrSubdBooleanTrue) << i;
    EXPECT_EQ(closing->_IsUsed, KyrSubdBooleanTrue) << i;
    EXPECT_EQ(closing->_IsExterior, KyrSubdBooleanFalse) << i;
    EXPECT_TRUE(closing->_Edge == nullptr && closing->_Edges == nullptr) << "no edge of its own";
    // Chained last to first: the closing bar of edge i follows that of edge i+1.
    auto* next = dynamic_cast<KyrSubdBar*>(edges_[(i + 1) % 3]->GetVqEdge()->GetGraphObject());
    EXPECT_EQ(next->_Opposite->_Next, closing) << i;
  }
}

// A loop that runs along one model edge there and back between two junctions: the second
// passage makes a twin pair, both marked, the first bar listed among the twice-met bars.
TEST_F(KyrSubdLoopGraphObjectsTest, ModelEdgeMetTwice_MakesATwinPair) {
  KyrVqLoop* loop = Loop(KyrLocationOuter, {0, 1});
  ASSERT_EQ(edges_[0]->GetVqEdge(), edges_[1]->GetVqEdge());
  Create(loop);
  KyrSubdPath* path = graph_._Paths[0];
  ASSERT_EQ(path->GetBarCount(), 2);
  KyrSubdBar* there = path->GetBar(0);
  KyrSubdBar* back = path->GetBar(1);
  EXPECT_EQ(there->_Opposite, back);
  EXPECT_EQ(there->_IsTwiceMet, KyrSubdBooleanTrue);
  EXPECT_EQ(back->_IsTwiceMet, KyrSubdBooleanTrue);
  ASSERT_EQ(graph_.GetBars().GetCount(), 1);
  EXPECT_EQ(graph_.GetBars()[0], there);
  EXPECT_EQ(edges_[0]->GetVqEdge()->GetGraphObject(), back) << "the last passage holds it";
  EXPECT_EQ(path->UpdateClosure(), KyrSubdBooleanTrue);
}

// Only outer and inner loops make graph objects here; the full loop of a face goes through its
// own member.
TEST_F(KyrSubdLoopGraphObjectsTest, FullOrUnlocatedLoop_IsRefused) {
  for (short location : {short{KyrLocationFull}, short{0}}) {
    KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    loop->SetLocation(location);
    EXPECT_EQ(CodeOf([&] { loop->CreateGraphObjects(graph_); }), 0x20007u) << location;
  }
  EXPECT_EQ(graph_._Paths.GetCount(), 0);
}

// A full loop along one model edge there and back, the two edges facing each other across the
// current shell: one pair of opposite interior bars between two new connectors, which the graph
// keeps as dangling ones; the bar along the loop's own edge runs against it.
TEST_F(KyrSubdLoopGraphObjectsTest, FlatLoop_OnePairOfOppositeBarsPerTwinPair) {
  KyrVqLoop* loop = Loop(KyrLocationFull, {0, 1}, /*junctions=*/false);
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(edges_[0], edges_[1], shell), 0);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    loop->CreateGraphObjectsFlatLoop(graph_);
  });
  ASSERT_EQ(graph_._DanglingConnectors.GetCount(), 2);
  KyrSubdConnector* atStart = graph_._DanglingConnectors[0];
  KyrSubdConnector* atEnd = graph_._DanglingConnectors[1];
  EXPECT_EQ(web_.V(0)->GetGraphObject(), atStart);
  EXPECT_EQ(web_.V(1)->GetGraphObject(), atEnd);
  ASSERT_EQ(atEnd->_Bars.GetCount(), 1);
  KyrSubdBar* along = atEnd->_Bars[0];
  EXPECT_EQ(along->_Edge, edges_[0]);
  EXPECT_EQ(along->_EndConnector, atStart);
  ASSERT_NE(along->_Opposite, nullptr);
  KyrSubdBar* against = along->_Opposite;
  EXPECT_EQ(against->_Edge, edges_[1]);
  EXPECT_EQ(against->_StartConnector, atStart);
  EXPECT_EQ(against->_EndConnector, atEnd);
  for (KyrSubdBar* bar : {along, against}) {
    EXPECT_EQ(bar->_IsExterior, KyrSubdBooleanFalse);
    EXPECT_EQ(bar->_IsOnBoundary, KyrSubdBooleanFalse);
    EXPECT_EQ(bar->_IsUsed, KyrSubdBooleanFalse);
  }
  EXPECT_EQ(graph_._Connectors.GetCount(), 0);
  KyrSubdEdgeRemoveAdjacentLinks(edges_[0]);
}

// An outer loop running along the model edge of a flat pair takes it over: the pair's two bars
// and their edges go, and the model edge points to the outer loop's bar, with the orientation
// it has there.
TEST_F(KyrSubdLoopGraphObjectsTest, EdgeOfAFlatPair_ReplacesThePair) {
  KyrVqLoop* flat = Loop(KyrLocationFull, {0, 1}, false);
  KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(edges_[0], edges_[1], shell), 0);
  KyrVqLoop* outer = Loop(KyrLocationOuter, {0, 1, 2});
  KyrVqEdge* shared = edges_[1]->GetVqEdge();
  ASSERT_EQ(edges_[2]->GetVqEdge(), shared);
  const long before = KyrSubdBar::LiveCount();
  KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
    parameters->_CurrentShell = shell;
    flat->CreateGraphObjectsFlatLoop(graph_);
    ASSERT_EQ(KyrSubdBar::LiveCount(), before + 2);
    outer->CreateGraphObjects(graph_);
  });
  // The flat edges were collected with their bars: the fixture no longer holds them.
  edges_.erase(edges_.begin(), edges_.begin() + 2);
  EXPECT_EQ(KyrSubdBar::LiveCount(), before + 3) << "the outer loop's bars only";
  KyrSubdPath* path = graph_._Paths[0];
  ASSERT_EQ(path->GetBarCount(), 3);
  EXPECT_EQ(shared->GetGraphObject(), path->GetBar(0));
  EXPECT_EQ(shared->GetOriVsGraphObject(), -1) << "the outer edge runs against the model edge";
  EXPECT_EQ(path->GetBar(0)->_Opposite, nullptr);
  EXPECT_EQ(graph_.GetBars().GetCount(), 0);
}

// A model edge that holds more edge curves than the pair of the flat loop (its twin aside, more
// than two) is marked a scar; one more edge curve leaves it as it was.
TEST_F(KyrSubdLoopGraphObjectsTest, FlatLoop_AModelEdgeWithMoreEdgeCurvesIsAScar) {
  for (int extra : {1, 2}) {
    KyrSubdGraph graph;
    const std::size_t base = edges_.size();
    const int corner = 10 * extra;
    KyrVqLoop* flat = Loop(KyrLocationFull, {corner, corner + 1}, false);
    KyrVqShell* shell = KyrTestModel::Make(factory_, &KyrVqShell::CreationOrx)->CastToShell();
    ASSERT_EQ(KyrSubdEdgeCheckAdjacency(edges_[base], edges_[base + 1], shell), 0);
    KyrVqEdge* model = edges_[base]->GetVqEdge();
    const short before = model->GetIsScar();
    std::vector<std::unique_ptr<KyrSubdEdgeCurve>> others;
    for (int i = 0; i < extra; ++i) {
      others.push_back(std::make_unique<KyrSubdEdgeCurve>());
      others.back()->SetClass(model);
    }
    std::vector<KyrSubdEdge*> listed = {edges_[base], edges_[base + 1]};
    for (auto& other : others) listed.push_back(other.get());
    for (KyrSubdEdge* edge : listed) model->LinkOccurence(edge);
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0, [&](KyrSubdParameters* parameters) {
      parameters->_CurrentShell = shell;
      flat->CreateGraphObjectsFlatLoop(graph);
    });
    if (extra == 1) {
      EXPECT_EQ(model->GetIsScar(), before) << "two edge curves besides the twin";
    } else {
      EXPECT_EQ(model->GetIsScar(), 1) << "three edge curves besides the twin";
    }
    graph.Clean();
    if (model->GetGraphObject()) model->UnlinkGraphObject(model->GetGraphObject());
    for (KyrSubdEdge* edge : listed) model->RemoveOccurence(edge, 0);
    for (auto& other : others) other->SetClass(nullptr);
    // The loop's own edge curves keep their model edge, as the loop made them: through them the
    // loop lets the model edge go when it is cleared.
    edges_[base]->SetClass(model);
    edges_[base + 1]->SetClass(model);
    KyrSubdEdgeRemoveAdjacentLinks(edges_[base]);
  }
}

// An outer loop along an edge of an inner loop, the other way: the inner bar's closing bar is
// dropped and the two loop bars become a twin pair.
TEST_F(KyrSubdLoopGraphObjectsTest, EdgeOfAnInnerLoop_ItsClosingBarMakesWayForATwin) {
  KyrVqLoop* inner = Loop(KyrLocationInner, {0, 1, 2});
  KyrVqLoop* outer = Loop(KyrLocationOuter, {1, 0, 3});
  ASSERT_EQ(edges_[3]->GetVqEdge(), edges_[0]->GetVqEdge());
  Create(inner);
  auto* innerBar = dynamic_cast<KyrSubdBar*>(edges_[0]->GetVqEdge()->GetGraphObject());
  ASSERT_NE(innerBar, nullptr);
  ASSERT_EQ(innerBar->_Opposite->_IsOwnedTwin, KyrSubdBooleanTrue);
  const long before = KyrSubdBar::LiveCount();
  Create(outer);
  KyrSubdPath* path = graph_._Paths[0];
  ASSERT_EQ(path->GetBarCount(), 3);
  KyrSubdBar* outerBar = path->GetBar(0);
  EXPECT_EQ(KyrSubdBar::LiveCount(), before + 3 - 1) << "three outer bars, one closing bar gone";
  EXPECT_EQ(innerBar->_Opposite, outerBar);
  EXPECT_EQ(outerBar->_IsTwiceMet, KyrSubdBooleanTrue);
  EXPECT_EQ(innerBar->_IsTwiceMet, KyrSubdBooleanTrue);
  ASSERT_EQ(graph_.GetBars().GetCount(), 1);
  EXPECT_EQ(graph_.GetBars()[0], innerBar);
}

// The flat member takes full loops only, and a full loop needs its first edge and the one
// before it; without a current shell the twins cannot be found.
TEST_F(KyrSubdLoopGraphObjectsTest, FlatLoop_RefusesOtherLoops) {
  KyrVqLoop* outer = Loop(KyrLocationOuter, {0, 1}, false);
  EXPECT_EQ(CodeOf([&] { outer->CreateGraphObjectsFlatLoop(graph_); }), 0x20007u);
  KyrVqLoop* empty = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  empty->SetLocation(KyrLocationFull);
  EXPECT_EQ(CodeOf([&] { empty->CreateGraphObjectsFlatLoop(graph_); }), 0x20007u);
  KyrVqLoop* full = Loop(KyrLocationFull, {2, 3}, false);
  EXPECT_EQ(CodeOf([&] { full->CreateGraphObjectsFlatLoop(graph_); }), 0x2000du);
  EXPECT_EQ(graph_._DanglingConnectors.GetCount(), 0);
  EXPECT_EQ(web_.V(2)->GetGraphObject(), nullptr);
}

// A loop without edges reaches its closing with nothing to close.
TEST_F(KyrSubdLoopGraphObjectsTest, OuterLoopWithoutEdges_Fails) {
  KyrVqLoop* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
  loop->SetLocation(KyrLocationOuter);
  EXPECT_EQ(CodeOf([&] { loop->CreateGraphObjects(graph_); }), 0x2000du);
}

}  // namespace
