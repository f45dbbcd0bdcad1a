// The orientation the boolean fast-run context gives a path of the two-dimensional decomposition
// graph that has none: 1 for a path of two bars, one along regenerated intersections and one
// along the filling edges remembered between its connectors' vertices; 0 for any other path.
// A bar that would be of both natures is an inconsistency.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrFillingEdgesManager.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExtFixture.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdPath.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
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

}  // namespace
