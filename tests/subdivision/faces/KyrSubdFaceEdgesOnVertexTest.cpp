// The corresponding bounding edges two engine faces hold around the vertices they share.

#include <gtest/gtest.h>

#include <set>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

class KyrSubdFaceEdgesOnVertexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }

  // The bounding edges of `face`, all loops.
  static std::set<KyrSubdEdge*> EdgesOf(KyrVqFace* face) {
    std::set<KyrSubdEdge*> edges;
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        edges.insert(edge);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
    return edges;
  }
  static bool Touches(KyrSubdEdge* edge, KyrVqCell* vertex) {
    return edge->GetStart()->GetClass() == vertex || edge->GetEnd()->GetClass() == vertex;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Faces sharing an edge, sharing a corner only, and sharing nothing: each shared vertex gives two
// pairs, the edge of each face that ends there and the one that starts there; every edge of a
// pair touches the vertex of that pair and belongs to its own face.
TEST_F(KyrSubdFaceEdgesOnVertexTest, PairsTheEdgesOfBothFacesAroundEachSharedVertex) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* corner = brep_.MakeFace(KyrMathPoint(1, 1, 0), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqCell* origin = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqCell* unitX = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqCell* far = brep_.Vertex(KyrMathPoint(1, 1, 0));
  const struct {
    const char* what;
    KyrVqFace* first;
    KyrVqFace* second;
    std::set<KyrVqCell*> shared;
  } cases[] = {
      {"one common edge", cube.faces[0], cube.faces[2], {origin, unitX}},
      {"one common corner", cube.faces[0], corner, {far}},
      {"opposite faces", cube.faces[0], cube.faces[1], {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KyrSubdArrayEdgeP edges;
    KyrSubdArrayEdgeP otherEdges;
    c.first->GetSubdFace()->RetrieveEdgesOnVertex(c.second->GetSubdFace(), edges, otherEdges);
    ASSERT_EQ(edges.GetCount(), otherEdges.GetCount());
    ASSERT_EQ(edges.GetCount(), 2 * static_cast<int>(c.shared.size()));
    const std::set<KyrSubdEdge*> mine = EdgesOf(c.first);
    const std::set<KyrSubdEdge*> theirs = EdgesOf(c.second);
    std::set<KyrVqCell*> met;
    for (int i = 0; i < edges.GetCount(); ++i) {
      EXPECT_EQ(mine.count(edges[i]), 1u) << i;
      EXPECT_EQ(theirs.count(otherEdges[i]), 1u) << i;
      // The vertex of the pair: one that both edges touch and both faces share.
      KyrVqCell* at = nullptr;
      for (KyrVqCell* vertex : c.shared) {
        if (Touches(edges[i], vertex) && Touches(otherEdges[i], vertex)) at = vertex;
      }
      EXPECT_NE(at, nullptr) << i;
      met.insert(at);
    }
    EXPECT_EQ(met, c.shared);
  }
  // Along the common edge, that edge stands in both arrays.
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayEdgeP otherEdges;
  cube.faces[0]->GetSubdFace()->RetrieveEdgesOnVertex(cube.faces[2]->GetSubdFace(), edges,
                                                      otherEdges);
  KyrVqEdge* common = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  bool onFirst = false, onSecond = false;
  for (int i = 0; i < edges.GetCount(); ++i) {
    onFirst = onFirst || edges[i]->GetClass() == common;
    onSecond = onSecond || otherEdges[i]->GetClass() == common;
  }
  EXPECT_TRUE(onFirst);
  EXPECT_TRUE(onSecond);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceEdgesOnVertexTest, RefusesAMissingOrNonFaceOther) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayEdgeP otherEdges;
  EXPECT_EQ(CodeOf([&] { bottom->RetrieveEdgesOnVertex(nullptr, edges, otherEdges); }), 0x2000du);
  KyrSubdEdge* edge = *EdgesOf(cube.faces[0]).begin();
  EXPECT_EQ(CodeOf([&] { bottom->RetrieveEdgesOnVertex(edge, edges, otherEdges); }), 0x2000du);
  EXPECT_EQ(edges.GetCount(), 0);
}

}  // namespace
