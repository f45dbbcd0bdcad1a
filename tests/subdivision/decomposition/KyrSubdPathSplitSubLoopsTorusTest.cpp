// The sort of a path's sub-loops on a torus face bounded by its two seams: the path runs round
// the square of the face's parameters, one vertex at its four corners, and the sub-paths are its
// sides once round one direction. A side that goes on from where the path's bar before it ends
// (no jump across a seam) is a side of the region and stays in the path; the sort by turning
// sense would keep one of two facing sides and drop the other.

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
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
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/decomposition/KyrSubdSubLoopsSupport.h"

using KyrSubdSubLoopsSupport::ExteriorBar;
using KyrSubdSubLoopsSupport::Over;
using KyrSubdSubLoopsSupport::Sort;

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

class KyrSubdPathSplitSubLoopsTorusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory_));
    body_ = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    ASSERT_NE(body_, nullptr);
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    torus_ = factory_.CreateTorus(axis, 3.0, 1.0);
    ASSERT_NE(torus_, nullptr);
  }
  void TearDown() override {
    graph_.Clean();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The face of the torus bounded by its seams: one vertex where they cross, the seam round u
  // (v = 0) and the seam round v (u = 0), each used once on either side. Its loop runs round
  // the square of the parameters: along v = 0 from u = 0 to a turn, up u = a turn, back along
  // v = a turn and down u = 0. Answers the exterior bars of its four uses in loop order, on one
  // connector, chained into a path of the graph (which deletes them); the two sides of a seam
  // are opposites, neither of them met twice.
  std::vector<KyrSubdBar*> SquareOfSeams() {
    KyrVqVertex* corner = KyrOrxTopologyImpl::GetImplementVqVertex(body_->CreateVertex());
    corner->SetPoint(factory_.CreateMacroPoint(), 1);
    auto* point = static_cast<KyrMacroPoint*>(corner->GetPoint());
    // The seam round u on its low side, then round v on its high side; their other sides.
    KyrPLine* lines[4] = {
        factory_.CreatePLine(torus_, KyrSurParam(0, 0), KyrSurParam(kTurn, 0)),
        factory_.CreatePLine(torus_, KyrSurParam(kTurn, 0), KyrSurParam(kTurn, kTurn)),
        factory_.CreatePLine(torus_, KyrSurParam(0, kTurn), KyrSurParam(kTurn, kTurn)),
        factory_.CreatePLine(torus_, KyrSurParam(0, 0), KyrSurParam(0, kTurn))};
    KyrVqEdge* seams[2];
    for (int k = 0; k < 2; ++k) {
      seams[k] = KyrOrxTopologyImpl::GetImplementVqEdge(body_->CreateEdge());
      KyrEdgeCurve* curve = factory_.CreateEdgeCurve(lines[k]);
      EXPECT_TRUE(curve->AddCurve(lines[k + 2]));
      seams[k]->SetCurve(curve, 1);
      seams[k]->SetStartVertex(corner, 1);
      seams[k]->SetEndVertex(corner, 1);
      KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(lines[k], KyrCrvParam(0), curve);
      KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(lines[k], KyrCrvParam(1), curve);
      seams[k]->SetVerticesPointsOnEdgeCurve(p0, p1);
      point->AddPoint(p0);
      point->AddPoint(p1);
    }
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body_->CreateFace());
    face->SetSurface(torus_, 1);
    KyrLoop* loop = body_->CreateLoop(1);
    face->AddDomain(loop, 1);
    const short orientations[4] = {1, 1, -1, -1};
    for (int k = 0; k < 4; ++k)
      face->AddBoundingCell(static_cast<KyrCell*>(seams[k % 2]->GetInterface()), orientations[k],
                            loop, lines[k]);
    KyrVqLoop* loopImpl = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
    loopImpl->Done();
    auto* holder = new KyrSubdPath(&graph_);
    graph_._Paths.Add(holder);
    auto* connector = new KyrSubdConnector;
    corner->LinkGraphObject(connector, 0);
    graph_._Connectors.Add(connector);
    std::vector<KyrSubdBar*> bars;
    KyrSubdBoundingEdge* first = loopImpl->GetFirstEdge();
    KyrSubdBoundingEdge* edge = first;
    do {
      const bool forward = edge->GetOriVsEdgeDomain() == KyrSubdBooleanTrue;
      KyrSubdBar* bar = ExteriorBar(connector, connector);
      // The second use of a seam is the opposite of its first: a model edge records one bar,
      // and its opposite reads the record reversed.
      if (bars.size() < 2) {
        bar->SetEdge(edge, forward ? 1 : -1);
      } else {
        bar->_Edge = edge;
        bar->LinkOpposite(bars[bars.size() - 2]);
      }
      holder->AddBar(bar);
      bars.push_back(bar);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
    return bars;
  }
  KyrGeoFactory factory_;
  KyrVqBody* body_ = nullptr;
  KyrTorus* torus_ = nullptr;
  KyrSubdGraph graph_;
};

}  // namespace

// The path's bar along v = 0 is interior (a cut beside the seam, as after a carving) and the
// rest of the path, so the reference: it runs once round u and turns TRUE. The three other sides
// are the sub-paths. In loop order every side goes on where the one before it ends, and the path
// keeps all four (the sort alone kept the sides up u = a turn and back along v = a turn, which
// turn FALSE, and dropped the side down u = 0, which turns TRUE). With the side down u = 0
// placed right after the bar along v = 0, the path jumps a turn of u before it and after it: that
// side is sorted as before and dropped.
TEST_F(KyrSubdPathSplitSubLoopsTorusTest,
       SidesOfTheSquareOfSeams_StayWhereThePathRunsOnThroughThem) {
  struct Row {
    const char* name;
    std::vector<int> order;  // the bars of the loop, by their place in it, in path order
    std::vector<int> kept;   // the bars the path keeps, in order
  };
  const Row rows[] = {
      {"in loop order", {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"the side down u = 0 across the seam from its neighbours", {0, 3, 1, 2}, {0, 1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<KyrSubdBar*> square = SquareOfSeams();
    ASSERT_EQ(square.size(), 4u);
    square[0]->SetPosition(KyrSubdBooleanFalse);
    std::vector<KyrSubdBar*> ordered;
    for (int k : row.order) ordered.push_back(square[k]);
    KyrSubdPath* path = Over(ordered);
    KyrSubdArrayPathP subPaths;
    for (int k = 1; k < 4; ++k) subPaths.Add(Over({square[k]}));
    KyrSubdArrayPathP separate;
    int result = 0;
    const unsigned code = Sort(path, subPaths, separate, body_, KyrSubdOperationUnion, result);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(subPaths.GetCount(), 0);
    EXPECT_EQ(separate.GetCount(), 0);
    ASSERT_EQ(path->GetBarCount(), static_cast<int>(row.kept.size()));
    for (int i = 0; i < path->GetBarCount(); ++i) EXPECT_EQ(path->GetBar(i), square[row.kept[i]]);
    for (int i = 0; i < separate.GetCount(); ++i) delete separate[i];
    delete path;
  }
}
