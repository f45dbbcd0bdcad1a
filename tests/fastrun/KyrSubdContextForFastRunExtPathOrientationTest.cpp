// The orientation the boolean fast-run context gives a path of the two-dimensional decomposition
// graph that has none: 1 for a path of two bars, one along regenerated intersections and one
// along the filling edges remembered between its connectors' vertices; 0 for any other path.
// A bar that would be of both natures is an inconsistency.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFillingEdgesManager.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayPathP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::SubdCodeOf;

// Along the loop of the moved box's first face: a bar on its first edge (a regenerated
// intersection) and a bar on its second edge (remembered as the filling edges between its two
// vertices), each with its two connectors on the vertices of its edge.
class KyrSubdContextForFastRunExtPathOrientationTest : public KyrSubdContextForFastRunExtFixture {
 protected:
  void SetUp() override {
    KyrSubdContextForFastRunExtFixture::SetUp();
    KyrVqLoop* loop = (*a_.faces[0]->GetSubdFace()->GetDomains())[0]->CastToLoop();
    chain_ = KyrTestModel::ChainOf(loop);
    ASSERT_GE(chain_.size(), 2u);
    regenerated_ = MakeBar(chain_[0]);
    filling_ = MakeBar(chain_[1]);
    auto* table = new KyrHashTableWithIntAssoc(2);
    table->Insert(chain_[0]->GetVqEdge()->GetInterface(), 0);
    context_->AdoptRegeneratedTables(nullptr, nullptr, table);
    KyrSubdArrayVqEdgeP edges;
    edges.Add(chain_[1]->GetVqEdge());
    context_->GetOrCreateFillingEdgesManager()->AddFillingEdges(
        filling_->_StartConnector->_Vertex, filling_->_EndConnector->_Vertex,
        chain_[1]->RetrievePCurve(), edges);
  }
  void TearDown() override {
    context_->AdoptRegeneratedTables(nullptr, nullptr, nullptr);
    context_->DeleteFillingEdgesManager();
    KyrSubdContextForFastRunExtFixture::TearDown();
  }

  // A bar on `edge` between two new connectors on the vertices of its model edge.
  KyrSubdBar* MakeBar(KyrSubdBoundingEdge* edge) {
    bars_.push_back(std::make_unique<KyrSubdBar>());
    KyrSubdBar* bar = bars_.back().get();
    bar->SetEdge(edge, 1);
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVqEdge()->GetVerticesImpl(&start, &end);
    bar->_StartConnector = Connector(start);
    bar->_EndConnector = Connector(end);
    return bar;
  }
  KyrSubdConnector* Connector(KyrVqVertex* vertex) {
    connectors_.push_back(std::make_unique<KyrSubdConnector>());
    connectors_.back()->SetCell(vertex);
    return connectors_.back().get();
  }
  // The orientation given to a path made of `bars`, in order (the path only lists them).
  int OrientationOf(const std::vector<KyrSubdBar*>& bars) {
    KyrSubdPath path;
    for (KyrSubdBar* bar : bars) path._Bars.Add(bar);
    const int answer = context_->ComputeOrientationForNonOrientedPath(&path);
    path._Bars.Reset();
    return answer;
  }

  std::vector<KyrSubdBoundingEdge*> chain_;
  std::vector<std::unique_ptr<KyrSubdConnector>> connectors_;
  std::vector<std::unique_ptr<KyrSubdBar>> bars_;
  KyrSubdBar* regenerated_ = nullptr;
  KyrSubdBar* filling_ = nullptr;
};

TEST_F(KyrSubdContextForFastRunExtPathOrientationTest, NatureOfEachBar) {
  EXPECT_EQ(context_->BarNature(regenerated_), 1);
  EXPECT_EQ(context_->BarNature(filling_), 2);
  // The same edge ending at another vertex is not the remembered filling.
  KyrSubdBar* other = MakeBar(chain_[1]);
  other->_EndConnector = regenerated_->_StartConnector;
  EXPECT_EQ(context_->BarNature(other), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdContextForFastRunExtPathOrientationTest, OrientationByTheNaturesOfTwoBars) {
  struct Row {
    const char* what;
    std::vector<KyrSubdBar*> bars;
    int orientation;
  };
  const Row rows[] = {
      {"regenerated then filling", {regenerated_, filling_}, 1},
      {"filling then regenerated", {filling_, regenerated_}, 1},
      {"two regenerated", {regenerated_, regenerated_}, 0},
      {"two filling", {filling_, filling_}, 0},
      {"one bar", {regenerated_}, 0},
      {"three bars", {regenerated_, filling_, regenerated_}, 0},
  };
  for (const Row& row : rows) EXPECT_EQ(OrientationOf(row.bars), row.orientation) << row.what;
  EXPECT_EQ(context_->ComputeOrientationForNonOrientedPath(nullptr), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Filling edges that are also regenerated intersections make a bar of both natures: the
// internal error.
TEST_F(KyrSubdContextForFastRunExtPathOrientationTest, BarOfBothNatures_IsAnInconsistency) {
  auto* table = new KyrHashTableWithIntAssoc(2);
  table->Insert(chain_[0]->GetVqEdge()->GetInterface(), 0);
  table->Insert(chain_[1]->GetVqEdge()->GetInterface(), 0);
  context_->AdoptRegeneratedTables(nullptr, nullptr, table);
  EXPECT_EQ(SubdCodeOf([&] { context_->BarNature(filling_); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { OrientationOf({regenerated_, filling_}); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A walk closed on a lens the geometry cannot orient: two squares side by side on one plane,
// away from the boxes, share the edge from (0, 0, 5) to (1, 0, 5); the bar along the first
// square's edge is a regenerated intersection, the bar back along the second square's edge runs
// on a model edge of its own that the filling edges between the two vertices remember. In a
// plain set holding a third bar, the cycle takes the context's orientation of a path that has
// none (1) and goes to the closed paths; without the context it is refused as unoriented.
TEST_F(KyrSubdContextForFastRunExtPathOrientationTest, CloseWalk_ALensTakesTheContextsOrientation) {
  const KyrMathPoint origin(0, 0, 5);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrVqFace* above = aBrep_.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* below = aBrep_.MakeFaceOnPlane(KyrTestBrep::PlaneOf(above), origin, u, v,
                                            {{{0, 0}, {0, -1}, {1, -1}, {1, 0}}});
  KyrSubdBoundingEdge* first = nullptr;
  KyrSubdBoundingEdge* across = nullptr;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(above)[0]))
    if (!first && edge->GetVqEdge() == aBrep_.Edge({0, 0, 5}, {1, 0, 5})) first = edge;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(below)[0]))
    if (!across && edge->GetVqEdge() == aBrep_.Edge({0, 0, 5}, {1, 0, 5})) across = edge;
  ASSERT_TRUE(first && across);
  KyrVqEdge* model = first->GetVqEdge();
  KyrVqVertex* from = first->GetStart()->GetVqVertex();
  KyrVqVertex* to = first->GetEnd()->GetVqVertex();
  // The second model edge runs on the first one's edge curve between the same vertices.
  KyrVqEdge* back = KyrOrxTopologyImpl::GetImplementVqEdge(aBrep_.Body()->CreateEdge());
  KyrCurve* line = first->GetSupportCurve();
  KyrCrvParam t0, t1;
  ASSERT_TRUE(first->GetStart()->RetrievePOEC()->GetParam(line, t0));
  ASSERT_TRUE(first->GetEnd()->RetrievePOEC()->GetParam(line, t1));
  back->SetCurve(model->GetCurve(), 1);
  back->SetStartVertex(from, 1);
  back->SetEndVertex(to, 1);
  back->SetVerticesPointsOnEdgeCurve(factory_.CreatePointOnEdgeCurve(line, t0, model->GetCurve()),
                                     factory_.CreatePointOnEdgeCurve(line, t1, model->GetCurve()));
  back->LinkOccurence(across);
  ASSERT_EQ(across->GetVqEdge(), back);
  KyrSubdConnector* start = Connector(from);
  KyrSubdConnector* end = Connector(to);
  auto bar = [&](KyrSubdEdge* edge, KyrSubdConnector* leaving, KyrSubdConnector* reaching) {
    bars_.push_back(std::make_unique<KyrSubdBar>());
    KyrSubdBar* made = bars_.back().get();
    const bool along = edge->GetStart()->GetVqVertex() == leaving->_Vertex;
    made->SetEdge(edge, along ? 1 : -1);
    made->SetConnector(leaving);
    made->_EndConnector = reaching;
    made->SetPosition(KyrSubdBooleanFalse);
    made->_IsOnBoundary = KyrSubdBooleanFalse;
    made->_IsUsed = KyrSubdBooleanFalse;
    return made;
  };
  KyrSubdBar* out = bar(first, start, end);
  KyrSubdBar* home = bar(across, end, start);
  KyrSubdBar* other = bar(chain_[1], end, Connector(nullptr));
  auto* table = new KyrHashTableWithIntAssoc(2);
  table->Insert(model->GetInterface(), 0);
  context_->AdoptRegeneratedTables(nullptr, nullptr, table);
  KyrSubdArrayVqEdgeP filling;
  filling.Add(back);
  context_->GetOrCreateFillingEdgesManager()->AddFillingEdges(to, from, across->RetrievePCurve(),
                                                              filling);
  ASSERT_EQ(context_->BarNature(out), 1);
  ASSERT_EQ(context_->BarNature(home), 2);
  for (const bool withContext : {true, false}) {
    SCOPED_TRACE(withContext ? "with the context" : "without it");
    KyrSubdConnectedBarSet set(4);
    for (KyrSubdBar* member : {out, home, other}) set.InsertBar(member);
    KyrSubdPath walk;
    walk.AddBar(out);
    walk.AddBar(home);
    KyrSubdArrayConnectorP branching;
    KyrSubdArrayPathP closed;
    unsigned code = 0;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = aBrep_.Body();
      parameters->_OperationType = KyrSubdOperationUnion;
      if (withContext) parameters->_ContextForFastRun = context_.get();
      code = SubdCodeOf([&] { set.CloseWalk(&walk, branching, closed); });
      parameters->_ContextForFastRun = nullptr;
      parameters->_ContainerBody = nullptr;
    });
    if (withContext) {
      EXPECT_EQ(code, 0u);
      ASSERT_EQ(closed.GetCount(), 1);
      EXPECT_EQ(closed[0]->GetBarCount(), 2);
    } else {
      EXPECT_EQ(code, 0x20006u);
      EXPECT_EQ(closed.GetCount(), 0);
    }
    for (int i = 0; i < closed.GetCount(); ++i) {
      closed[i]->ReleaseBars();
      delete closed[i];
    }
    for (KyrSubdBar* member : {out, home, other}) set.RemoveBar(member);
  }
  model->LinkOccurence(across);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
