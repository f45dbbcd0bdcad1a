// The model edges that an intersection edge's ends lie in: through the intersection vertices of
// its own ends, or, for an edge confused with a confused edge, through the intersection
// vertices that the confused edge's limits stand for.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"

namespace {

class KyrSubdIEApplyToEndsTest : public ::testing::Test, public KyrSubdLineFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    for (int i = 0; i < 2; ++i) {
      lines_[i] = new KyrSubdEdgeCurve(pline_, Point(0.0), Point(1.0));
      models_[i] = ModelEdge();
      models_[i]->LinkOccurence(lines_[i]);
    }
  }
  void TearDown() override {
    ReleaseVertices();
    for (int i = 0; i < 2; ++i) {
      models_[i]->RemoveOccurence(lines_[i], 0);
      lines_[i]->IsolateAndDelete();
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdEdgeCurve* lines_[2] = {};
  KyrVqEdge* models_[2] = {};
};

}  // namespace

TEST_F(KyrSubdIEApplyToEndsTest, TheEndsOrTheConfusedEdgesLimitsGiveTheirEdgesModelEdges) {
  KyrSubdArrayVqEdgeP edges;
  KyrSubdIntersectionEdge inter;
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { inter.ApplyToEndVertices(nullptr); }), 0x2000du);

  // Its own ends, each standing for a vertex inside the first line: the first line's model
  // edge, once.
  auto* start = new KyrSubdBoundingVertex();
  auto* end = new KyrSubdBoundingVertex();
  inter.LinkStart(start);
  inter.LinkEnd(end);
  for (auto [vertex, t] : {std::pair{start, 0.2}, std::pair{end, 0.7}}) {
    vertex->CreateTwinData();
    vertex->GetTwinData()->SetInter(Vertex(lines_[0], 7, t));
  }
  inter.ApplyToEndVertices(&edges);
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], models_[0]);

  // Confused with a zone on the second line: its limits' vertices give the second line's.
  auto* zone = new KyrSubdConfusedEdge();
  lines_[1]->LinkIsoDimContent(zone, 0);
  zone->CreateLimitVertices(pline_, Vertex(lines_[1], 7, 0.3), Vertex(lines_[1], 7, 0.6),
                            KyrSubdBooleanTrue);
  inter.SetConfusedEdge(zone);
  edges.RemoveAllFrom(0);
  inter.ApplyToEndVertices(&edges);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(edges.GetCount(), 1);
  EXPECT_EQ(edges[0], models_[1]);

  // Confused with an edge that is no confused edge: nothing.
  KyrSubdEdge plain;
  inter.SetConfusedEdge(&plain);
  edges.RemoveAllFrom(0);
  inter.ApplyToEndVertices(&edges);
  EXPECT_EQ(edges.GetCount(), 0);

  inter.SetConfusedEdge(nullptr);
  for (KyrSubdBoundingVertex* vertex : {start, end}) vertex->GetTwinData()->SetInter(nullptr);
  lines_[1]->UnlinkIsoDimContent(zone, 0);
  zone->IsolateAndDelete();
  ReleaseVertices();
  // The edge stands on the stack, which leaves its bounding vertices to the test.
  inter.SetStart(nullptr);
  inter.SetEnd(nullptr);
  for (KyrSubdBoundingVertex* vertex : {start, end}) {
    KyrSubdOccurence* occurrence = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}
