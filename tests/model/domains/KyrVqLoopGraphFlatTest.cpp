// A full loop of confused edges taken into the decomposition graph without a current shell: the
// twin of each confusion-limit edge is the next one along the loop whose confused edge lies on
// the same model edge.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraph.h"
#include "KyrSubdSettings.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
using KyrTestModel::SubdCodeOf;

// Builds a loop of two confusion limit edges, one from v0_ to v1_ and one back, and checks how
// CreateGraphObjectsFlatLoop pairs them as opposite bars. What makes them twins is the model edge
// under their confused edges: the first test leaves both on model_, the second moves one away and
// expects the internal error. Bars and connectors made by the successful call are handed to bars_
// and connectors_, and TearDown frees them by hand before it takes the loop apart.
class KyrVqLoopGraphFlatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
    loop_ = new KyrSubdConfusedLoop(&factory_);
    loop_->SetLocation(KyrLocationFull);
    v0_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    v1_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    model_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    // There and back between the two vertices, each limit edge confused with an edge curve of
    // the one model edge.
    limits_.push_back(Limit(v0_, v1_));
    limits_.push_back(Limit(v1_, v0_));
    for (KyrSubdConfusionLimitEdge* limit : limits_) loop_->LinkBoundary(limit, KyrSubdBooleanTrue);
  }
  void TearDown() override {
    for (KyrVqVertex* vertex : {v0_, v1_})
      if (vertex->GetGraphObject()) vertex->UnlinkGraphObject(vertex->GetGraphObject());
    graph_.Clean();
    for (KyrSubdBar* bar : bars_) {
      // The opposite bar is itself an entry of bars_ and is deleted in its own turn, so the link
      // is cut first.
      bar->_Opposite = nullptr;
      bar->Remove(1);
      delete bar;
    }
    // Connectors go after the bars, which refer to them as their start and end.
    for (KyrSubdConnector* connector : connectors_) delete connector;
    for (KyrSubdConfusionLimitEdge* limit : limits_) {
      // Fetched now because the limit edge no longer gives its confused edge once that is
      // unlinked, and the confused edge has to be freed too.
      KyrSubdEdge* confused = limit->GetConfusedEdge();
      loop_->RemoveEdge(limit);
      limit->UnlinkConfusedEdge();
      limit->IsolateAndDelete();
      if (confused) confused->IsolateAndDelete();
    }
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdConfusionLimitEdge* Limit(KyrVqVertex* from, KyrVqVertex* to) {
    auto* limit = new KyrSubdConfusionLimitEdge;
    auto* start = new KyrSubdBoundingVertex;
    auto* end = new KyrSubdBoundingVertex;
    start->SetClass(from);
    end->SetClass(to);
    limit->LinkStart(start);
    limit->LinkEnd(end);
    auto* confused = new KyrSubdEdgeCurve;
    confused->SetClass(model_);
    // Limit(v0_, v1_) passes TRUE and Limit(v1_, v0_) FALSE, so the two limit edges lie on the one
    // model edge in opposite directions.
    limit->LinkConfusedEdge(confused, from == v0_ ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    return limit;
  }

  KyrGeoFactory factory_;
  KyrSubdGraph graph_;
  KyrSubdConfusedLoop* loop_ = nullptr;
  KyrVqVertex* v0_ = nullptr;
  KyrVqVertex* v1_ = nullptr;
  KyrVqEdge* model_ = nullptr;
  std::vector<KyrSubdConfusionLimitEdge*> limits_;
  std::vector<KyrSubdBar*> bars_;
  std::vector<KyrSubdConnector*> connectors_;
};

TEST_F(KyrVqLoopGraphFlatTest, ConfusedLoop_TwinIsTheNextLimitEdgeOnTheSameModelEdge) {
  ASSERT_EQ(loop_->IsConfusedLoop(), KyrSubdBooleanTrue);
  loop_->CreateGraphObjectsFlatLoop(graph_);
  ASSERT_EQ(graph_._DanglingConnectors.GetCount(), 2);
  KyrSubdConnector* atStart = graph_._DanglingConnectors[0];
  KyrSubdConnector* atEnd = graph_._DanglingConnectors[1];
  EXPECT_EQ(v0_->GetGraphObject(), atStart);
  EXPECT_EQ(v1_->GetGraphObject(), atEnd);
  ASSERT_EQ(atEnd->_Bars.GetCount(), 1);
  KyrSubdBar* along = atEnd->_Bars[0];
  ASSERT_NE(along->_Opposite, nullptr);
  KyrSubdBar* against = along->_Opposite;
  EXPECT_EQ(along->_Edge, limits_[0]);
  EXPECT_EQ(against->_Edge, limits_[1]) << "the twin found along the loop";
  // The edge of this bar runs from v1_ to v0_, yet the bar goes from the connector of v0_ to that
  // of v1_.
  EXPECT_EQ(against->_StartConnector, atStart);
  EXPECT_EQ(against->_EndConnector, atEnd);
  for (KyrSubdBar* bar : {along, against}) bars_.push_back(bar);
  for (KyrSubdConnector* connector : {atStart, atEnd}) connectors_.push_back(connector);
  // The graph must not list the connectors any longer, as TearDown deletes them itself through
  // connectors_.
  graph_._DanglingConnectors.RemoveAllFrom(0);
}

TEST_F(KyrVqLoopGraphFlatTest, ConfusedLoop_ALimitEdgeOnAnotherModelEdgeHasNoTwin) {
  // The second limit edge's confused edge moves to another model edge.
  KyrVqEdge* other = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  // limits_[0] still lies on model_, and a walk along the loop now meets no other limit edge
  // there.
  limits_[1]->GetConfusedEdge()->SetClass(other);
  EXPECT_EQ(SubdCodeOf([&] { loop_->CreateGraphObjectsFlatLoop(graph_); }), 0x2000du);
  EXPECT_EQ(graph_._DanglingConnectors.GetCount(), 0);
}

}  // namespace
