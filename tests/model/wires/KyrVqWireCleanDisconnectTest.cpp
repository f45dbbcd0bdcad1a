// The working data a disconnection leaves on a free wire, cleared: twin data of its edges, the
// cuttings confused with them (collected), other confused edges (unlinked), and the wire's
// adjacent-vertices flag.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqWire.h"

namespace {

using KyrSubdTest::CodeOf;

std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqWire* wire) {
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && edges.size() < 100;) {
    edges.push_back(e);
    e = wire->GetNextEdgeInDomain(e);
    if (e == first) break;
  }
  return edges;
}

class KyrVqWireCleanDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    wire_ = brep_.MakeWire();
    wire_->SetAdjacentVertexEtablished();
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqWire* wire_ = nullptr;
};

// Every edge loses its twin data; a cutting confused with an edge goes, the edge forgetting it;
// an edge confused with another edge of the wire is unlinked from it; the flag is cleared.
TEST_F(KyrVqWireCleanDisconnectTest, EveryEdgeLetsGoOfItsDisconnectionData) {
  std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(wire_);
  ASSERT_EQ(edges.size(), 3u);
  for (KyrSubdBoundingEdge* e : edges) e->CastToEdgeCurve()->BecomeTwin(1);
  auto* cutting = new KyrSubdIntersectionEdge();
  edges[0]->SetConfusedEdge(cutting);
  cutting->SetConfusedEdge(edges[0]);
  edges[1]->SetConfusedEdge(edges[2]);
  edges[2]->SetConfusedEdge(edges[1]);

  wire_->CleanDisconnectInfo();
  for (KyrSubdBoundingEdge* e : edges) {
    EXPECT_EQ(e->CastToEdgeCurve()->GetTwinData(), nullptr);
    EXPECT_EQ(e->GetConfusedEdge(), nullptr);
  }
  EXPECT_EQ(wire_->GetDone(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Inside a session the cutting confused with an edge is handed to the session's collector (it is
// collected, no longer live), while an edge of the wire confused with another is only unlinked
// and stays live.
TEST_F(KyrVqWireCleanDisconnectTest, TheCuttingIsCollectedTheWiresEdgesStay) {
  std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(wire_);
  ASSERT_EQ(edges.size(), 3u);
  auto* cutting = new KyrSubdIntersectionEdge();
  edges[0]->SetConfusedEdge(cutting);
  cutting->SetConfusedEdge(edges[0]);
  edges[1]->SetConfusedEdge(edges[2]);
  edges[2]->SetConfusedEdge(edges[1]);
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    wire_->CleanDisconnectInfo();
    EXPECT_FALSE(KyrSubdOccurence::IsLive(cutting)) << "the cutting is collected";
    for (KyrSubdBoundingEdge* e : edges) {
      EXPECT_TRUE(KyrSubdOccurence::IsLive(e));
      EXPECT_EQ(e->GetConfusedEdge(), nullptr);
    }
    parameters->_GarbageCollector = nullptr;
  });
  collector.Flush();
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire whose adjacent vertices were never established carries no disconnection: asking to
// clean it is an internal error, and nothing changes.
TEST_F(KyrVqWireCleanDisconnectTest, AdjacentVerticesNotEstablished_IsAnInternalError) {
  wire_->UnsetAdjacentVertexEtablished();
  KyrSubdEdgeCurve* curve = EdgesOf(wire_)[0]->CastToEdgeCurve();
  curve->BecomeTwin(1);
  EXPECT_EQ(CodeOf([&] { wire_->CleanDisconnectInfo(); }), 0x2000du);
  EXPECT_NE(curve->GetTwinData(), nullptr);
  curve->CleanTwin(KyrSubdBooleanFalse);
}

}  // namespace
