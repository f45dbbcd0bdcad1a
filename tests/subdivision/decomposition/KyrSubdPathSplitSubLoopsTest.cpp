// The sort of a path's sub-loops against a reference: a sub-loop that turns the reference's way
// and lies inside it leaves the path as a separate loop, and a sub-loop that encloses nothing (no
// turning sense) is a broken graph outside healing, whatever edges it runs along.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/decomposition/KyrSubdSubLoopsSupport.h"

using KyrSubdSubLoopsSupport::ExteriorBar;
using KyrSubdSubLoopsSupport::Over;
using KyrSubdSubLoopsSupport::Sort;

namespace {

using Corners = std::vector<std::pair<double, double>>;

class KyrSubdPathSplitSubLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    graph_.Clean();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The exterior bars along the loop of a face of the plane z = 0 with `corners`, on connectors
  // of the loop's vertices, chained into a path of the graph (which deletes them).
  std::vector<KyrSubdBar*> Bars(const Corners& corners) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {corners});
    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    auto* holder = new KyrSubdPath(&graph_);
    graph_._Paths.Add(holder);
    std::vector<KyrSubdBar*> bars;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    do {
      const bool forward = edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue;
      KyrSubdBar* bar =
          ExteriorBar(ConnectorOf(forward ? edge->GetStartClass() : edge->GetEndClass()),
                      ConnectorOf(forward ? edge->GetEndClass() : edge->GetStartClass()));
      bar->SetEdge(edge, forward ? 1 : -1);
      holder->AddBar(bar);
      bars.push_back(bar);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
    return bars;
  }
  KyrSubdConnector* ConnectorOf(KyrVqCell* cell) {
    auto* vertex = dynamic_cast<KyrVqVertex*>(cell);
    if (auto* known = dynamic_cast<KyrSubdConnector*>(vertex->GetGraphObject())) return known;
    auto* connector = new KyrSubdConnector;
    vertex->LinkGraphObject(connector, 0);
    graph_._Connectors.Add(connector);
    return connector;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdGraph graph_;
};

}  // namespace

// The path runs round the square [0, 3]^2 and round an inner loop; its sub-loops are the square
// and the inner loop. The square, in no other, is the reference, and the path keeps its bars
// alone when the inner loop has gone.
TEST_F(KyrSubdPathSplitSubLoopsTest, InnerSubLoop_SeparateLoopOrBrokenGraphWithoutTurningSense) {
  struct Row {
    const char* name;
    Corners inner;
    bool healing;
    unsigned code;  // the engine error code, 0 for none
    int separate;   // the separate loops given out
  };
  const Corners square3 = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  // Out along a segment and back over it by two more edges: no area, no turning sense.
  const Corners flat = {{1, 1}, {2, 1}, {1.5, 1}};
  const Row rows[] = {
      // Turning the square's way, inside it: it leaves the path as a separate loop.
      {"a square inside", square3, false, 0, 1},
      {"a square inside, healing", square3, true, 0, 1},
      {"a loop enclosing nothing", flat, false, 0x2000du, 0},
      // Healing takes it as turning neither way: neither retained nor separate, it is dropped.
      {"a loop enclosing nothing, healing", flat, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<KyrSubdBar*> square = Bars({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    const std::vector<KyrSubdBar*> inner = Bars(row.inner);
    std::vector<KyrSubdBar*> all = square;
    all.insert(all.end(), inner.begin(), inner.end());
    KyrSubdPath* path = Over(all);
    KyrSubdArrayPathP subPaths;
    subPaths.Add(Over(square));
    subPaths.Add(Over(inner));
    KyrSubdArrayPathP separate;
    int result = 0;
    const unsigned code =
        Sort(path, subPaths, separate, brep_.Body(),
             row.healing ? KyrSubdOperationHealing : KyrSubdOperationUnion, result);
    EXPECT_EQ(code, row.code);
    // Every sub-path is consumed, also on the error.
    EXPECT_EQ(subPaths.GetCount(), 0);
    if (row.code == 0) {
      EXPECT_EQ(result, -1);  // nothing retained
      ASSERT_EQ(separate.GetCount(), row.separate);
      if (row.separate == 1) {
        EXPECT_EQ(separate[0]->GetBarCount(), static_cast<int>(inner.size()));
      }
      ASSERT_EQ(path->GetBarCount(), static_cast<int>(square.size()));
      for (int i = 0; i < path->GetBarCount(); ++i) EXPECT_EQ(path->GetBar(i), square[i]);
    }
    for (int i = 0; i < separate.GetCount(); ++i) delete separate[i];
    delete path;
  }
}

// Nothing left to choose among: a path whose bars are in no sub-path (a foreign sub-path is
// filtered away) and all exterior takes its rest as reference, retains nothing and stays closed;
// a path without bars has no candidate at all.
TEST_F(KyrSubdPathSplitSubLoopsTest, NoSubPathLeft_RestIsTheReferenceOrThereIsNoCandidate) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    const std::vector<KyrSubdBar*> square = Bars({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    const std::vector<KyrSubdBar*> foreign = Bars({{5, 5}, {6, 5}, {6, 6}});
    KyrSubdPath* path = empty ? new KyrSubdPath : Over(square);
    KyrSubdArrayPathP subPaths;
    subPaths.Add(Over(foreign));
    KyrSubdArrayPathP separate;
    int result = 0;
    const unsigned code =
        Sort(path, subPaths, separate, brep_.Body(), KyrSubdOperationUnion, result);
    EXPECT_EQ(subPaths.GetCount(), 0);
    EXPECT_EQ(separate.GetCount(), 0);
    if (empty) {
      EXPECT_EQ(code, 0x2000du);
    } else {
      EXPECT_EQ(code, 0u);
      EXPECT_EQ(result, -1);
      ASSERT_EQ(path->GetBarCount(), 4);
      for (int i = 0; i < 4; ++i) EXPECT_EQ(path->GetBar(i), square[i]);
      EXPECT_EQ(path->_Closed, KyrSubdBooleanTrue);
    }
    delete path;
  }
}

// The path runs out from a corner of the square [0, 3]^2 to (1, 1) and back over the same edge
// (a bar and its opposite), round the square, and round the inner square [1, 2]^2. Outside a
// healing the double, inside the reference that turns TRUE, is retained (the result is 1) and
// deleted with its bars left in the path; the inner square leaves as the only separate loop.
TEST_F(KyrSubdPathSplitSubLoopsTest,
       DoubleInsideTheReference_IsRetainedAndOnlySeparateLoopsSurvive) {
  const std::vector<KyrSubdBar*> square = Bars({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
  const std::vector<KyrSubdBar*> inner = Bars({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  // The double, along the first edge of a triangle from (0, 0) to (1, 1), hung at the square's
  // first corner; the graph deletes both bars.
  const std::vector<KyrSubdBar*> triangle = Bars({{0, 0}, {1, 1}, {0, 1}});
  KyrSubdBar* out = triangle[0];
  out->_StartConnector->_Bars.Remove(out);
  out->SetConnector(square[0]->_StartConnector);
  auto* holder = new KyrSubdPath(&graph_);
  graph_._Paths.Add(holder);
  KyrSubdBar* back = ExteriorBar(out->_EndConnector, out->_StartConnector);
  out->LinkOpposite(back);
  out->CopyEdgesToOpposite();
  holder->_Bars.Add(back);
  std::vector<KyrSubdBar*> all{out, back};
  all.insert(all.end(), square.begin(), square.end());
  all.insert(all.end(), inner.begin(), inner.end());
  KyrSubdPath* path = Over(all);
  KyrSubdArrayPathP subPaths;
  subPaths.Add(Over(square));
  subPaths.Add(Over({out, back}));
  subPaths.Add(Over(inner));
  KyrSubdArrayPathP separate;
  int result = 0;
  const long paths = KyrSubdPath::LiveCount();
  const unsigned code = Sort(path, subPaths, separate, brep_.Body(), KyrSubdOperationUnion, result);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(subPaths.GetCount(), 0);
  ASSERT_EQ(separate.GetCount(), 1);
  EXPECT_EQ(separate[0]->GetBarCount(), 4);
  EXPECT_EQ(separate[0]->GetBar(0), inner[0]);
  EXPECT_EQ(KyrSubdPath::LiveCount(), paths - 2);  // the square and the double are gone
  ASSERT_EQ(path->GetBarCount(), 6);
  EXPECT_EQ(path->GetBar(0), out);
  EXPECT_EQ(path->GetBar(1), back);
  EXPECT_EQ(path->IsChained(), KyrSubdBooleanTrue);
  for (int i = 0; i < separate.GetCount(); ++i) delete separate[i];
  delete path;
}
