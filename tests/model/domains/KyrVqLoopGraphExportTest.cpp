// A face's loop taken into the decomposition graph and given back: the edges of its bars move
// into a result loop in path order, or are rebuilt there as new edge curves.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraph.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::SubdCodeOf;

using KyrTestModel::ChainOf;

// Turns the loop of a square face into a graph path of four bars and hands these, one by one, to
// an empty result loop, which either takes over the bounding edges or builds new ones. SetUp gives
// the corner vertices their connectors, and each test calls Create first, because path_ is null
// until then. chain_ keeps the face's edges in their first order: the tests compare against it,
// and TearDown walks it to unlink the graph objects from the model before the graph is cleaned.
class KyrVqLoopGraphExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    face_ = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    loop_ = KyrTestBrep::Loops(face_)[0];
    chain_ = ChainOf(loop_);
    result_ = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx)->CastToLoop();
    // Every corner is a junction of the face graph: one bar per edge.
    for (KyrSubdBoundingEdge* edge : chain_) {
      KyrVqVertex* vertex = edge->GetStart()->GetVqVertex();
      // A vertex that already has a graph object keeps it, so two edges that start at one corner
      // share its connector.
      if (!vertex->GetGraphObject()) vertex->LinkGraphObject(new KyrSubdConnector, 0);
    }
  }
  void TearDown() override {
    for (KyrSubdBoundingEdge* edge : chain_) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (model && model->GetGraphObject()) model->UnlinkGraphObject(model->GetGraphObject());
      // Neighbouring edges meet at one model vertex, so both ends are tried and the check below
      // skips a corner that an earlier edge has already unlinked.
      for (KyrSubdBoundingVertex* limit : {edge->GetStart(), edge->GetEnd()}) {
        KyrVqVertex* vertex = limit ? limit->GetVqVertex() : nullptr;
        if (vertex && vertex->GetGraphObject()) vertex->UnlinkGraphObject(vertex->GetGraphObject());
      }
    }
    graph_.Clean();
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  void Create() {
    KyrSubdSession::Run(KyrSubdBooleanFalse, 0,
                        [&](KyrSubdParameters*) { loop_->CreateGraphObjects(graph_); });
    // The square is one closed chain, hence one path; its four corner connectors divide it into
    // four bars.
    ASSERT_EQ(graph_._Paths.GetCount(), 1);
    path_ = graph_._Paths[0];
    ASSERT_EQ(path_->GetBarCount(), 4);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdGraph graph_;
  KyrVqFace* face_ = nullptr;
  KyrVqLoop* loop_ = nullptr;
  KyrVqLoop* result_ = nullptr;
  KyrSubdPath* path_ = nullptr;
  std::vector<KyrSubdBoundingEdge*> chain_;
};

TEST_F(KyrVqLoopGraphExportTest, ExportBarEdges_GivesTheLoopBackInPathOrder) {
  Create();
  std::vector<KyrSubdBoolean> orientations;
  for (int b = 0; b < path_->GetBarCount(); ++b) {
    KyrSubdBar* bar = path_->GetBar(b);
    ASSERT_EQ(bar->GetEdgeCount(), 1);
    // Read before the export moves the edge, so that the bar's own record of the orientation can
    // be checked against the one in the result loop.
    orientations.push_back(static_cast<KyrSubdBoolean>(bar->GetEdgeOrientation(bar->GetEdge(0))));
    result_->ExportBarEdges(bar);
  }
  std::vector<KyrSubdBoundingEdge*> moved = ChainOf(result_);
  // Comparing pointers shows that the edges are moved, not copied, and that the result starts at
  // the same edge and keeps the order.
  EXPECT_EQ(moved, chain_);
  for (std::size_t i = 0; i < moved.size(); ++i) {
    EXPECT_EQ(moved[i]->GetOriVsEdgeDomain(), orientations[i]) << i;
    EXPECT_EQ(moved[i]->RetrieveEdgeDomain(), result_) << i;
  }
  EXPECT_EQ(loop_->GetFirstEdge(), nullptr) << "the face's loop gave its edges away";
  EXPECT_EQ(SubdCodeOf([&] { result_->ExportBarEdges(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { result_->ExportEdgeInLoop(nullptr, KyrSubdBooleanTrue); }),
            0x2000du);
  // The edges go back to the face's loop for the clean-up.
  for (KyrSubdBoundingEdge* edge : moved) loop_->ExportEdgeInLoop(edge, edge->GetOriVsEdgeDomain());
  EXPECT_EQ(ChainOf(loop_), chain_);
}

TEST_F(KyrVqLoopGraphExportTest, BuildBarEdges_NewEdgeCurvesOnTheSamePCurvesAndPoints) {
  Create();
  for (int b = 0; b < path_->GetBarCount(); ++b) result_->BuildBarEdges(path_->GetBar(b));
  std::vector<KyrSubdBoundingEdge*> built = ChainOf(result_);
  ASSERT_EQ(built.size(), chain_.size());
  for (std::size_t i = 0; i < built.size(); ++i) {
    // Each built edge is a new object, while its PCurve and the POEC at both ends are those of the
    // old edge.
    EXPECT_NE(built[i], chain_[i]) << i;
    EXPECT_EQ(built[i]->RetrievePCurve(), chain_[i]->RetrievePCurve()) << i;
    EXPECT_EQ(built[i]->GetStart()->RetrievePOEC(), chain_[i]->GetStart()->RetrievePOEC()) << i;
    EXPECT_EQ(built[i]->GetEnd()->RetrievePOEC(), chain_[i]->GetEnd()->RetrievePOEC()) << i;
    EXPECT_EQ(built[i]->IsModifiable(), KyrSubdBooleanTrue) << i;
  }
  EXPECT_EQ(ChainOf(loop_), chain_) << "the face's loop keeps its own edges";
  EXPECT_EQ(SubdCodeOf([&] { result_->BuildBarEdges(nullptr); }), 0x2000du);
}

}  // namespace
