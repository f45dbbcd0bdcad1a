// A vertex that has left its factory while an edge still holds it (the engine takes a vertex out
// of the model when its last occurrence goes, before the edge lets it go): the edge's
// deactivation must still take the vertex's upward link to the edge away, or the vertex names
// the edge after the edge is freed.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

class KyrVqEdgeRemovedVertexLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    brep_.MakeWire();
    body_ = brep_.Body();
    body_->EnsureInverseCache(body_, "KyrVqEdgeRemovedVertexLinksTest", 0);
    // The first corner of the wire ends one edge only.
    edge_ = brep_.Edge({0, 0, 0}, {1, 0, 0});
    vertex_ = brep_.Vertex({0, 0, 0});
  }
  // Takes the vertex out of its factory; the edge keeps it alive, and so does the test.
  void RemoveVertexFromItsFactory() {
    vertex_->AddRef();
    held_ = true;
    KyrOrxContainer* container = vertex_->GetContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_TRUE(container->Remove(vertex_));
    ASSERT_TRUE(vertex_->IsBeingRemoved());
  }
  void TearDown() override {
    if (held_) vertex_->Release();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqBody* body_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  bool held_ = false;
};

// The fixture's starting state: the vertex holds one upward link, to its edge, in the body.
TEST_F(KyrVqEdgeRemovedVertexLinksTest, TheVertexStartsLinkedToItsEdge) {
  ASSERT_EQ(vertex_->GetUpwardLinksBody(), body_);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinksCount(), 1u);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 1);
}

// The edge leaves the context (its wire first, then the edge with its last link gone): the
// removed vertex is not walked but loses its link, in its list and in its count, and leaves the
// count of the body's members with links; the vertices still in the factory lose theirs too.
TEST_F(KyrVqEdgeRemovedVertexLinksTest, EdgeInactivation_TakesTheRemovedVertexLinkAway) {
  KyrVqVertex* other = brep_.Vertex({1, 0, 0});
  const int otherLinks = other->GetNumberOfUpwardLinks(0);
  RemoveVertexFromItsFactory();
  const int withLinks = body_->GetNbMembersWithUpwardLinks();
  edge_->Inactivate(0);
  EXPECT_FALSE(edge_->IsActive());
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(vertex_->GetNumberOfUpwardLinksCount(), 0u);
  EXPECT_EQ(other->GetNumberOfUpwardLinks(0), otherLinks - 1);
  // The removed vertex, the edge and the wire have no links left; the other end keeps its link
  // to the second edge.
  EXPECT_LT(body_->GetNbMembersWithUpwardLinks(), withLinks);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace
