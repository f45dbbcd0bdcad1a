// The corresponding bounding edges two engine faces hold around the vertices they share.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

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

// The bounding edges of `face` in the walk of its boundary: loops in order, edges in loop order.
std::vector<KyrSubdBoundingEdge*> WalkOf(KyrVqFace* face) {
  std::vector<KyrSubdBoundingEdge*> walk;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      walk.push_back(edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return walk;
}

KyrVqCell* EndVertexOf(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(start, end);
  return end->GetClass();
}

struct PairingCase {
  const char* name;
  KyrVqFace* (*first)(KyrTestBrep&);
  KyrVqFace* (*second)(KyrTestBrep&);
  int sharedVertices;
};
void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }

KyrVqFace* HoledFace(KyrTestBrep& brep) { return brep.MakeFaceWithHole(); }
// The square that fills the hole of HoledFace, its loop running the hole's edges the other way.
KyrVqFace* PlugFace(KyrTestBrep& brep) {
  return brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
}
KyrVqFace* SeamFace(KyrTestBrep& brep) { return brep.MakeSeamFace(); }
// The unit square left of SeamFace, sharing its edge x = 0; its walk first asks for vertices the
// seam face lacks, so the seam face's whole walk, with both edges ending at the origin, is read
// before the origin is asked for.
KyrVqFace* LeftOfSeamFace(KyrTestBrep& brep) {
  return brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 1}, {-1, 1}, {-1, 0}, {0, 0}}});
}

class KyrSubdFaceEdgesOnVertexPairingTest : public KyrSubdFaceEdgesOnVertexTest,
                                            public ::testing::WithParamInterface<PairingCase> {};

// Whatever loop of the other face holds the shared vertices, and however many of its edges end at
// one vertex, each edge of this face ending at a shared vertex is paired with the first edge of
// the other face's walk ending there, followed by the pair of the edges after them.
TEST_P(KyrSubdFaceEdgesOnVertexPairingTest, Pairs_TheFirstEdgeOfTheOtherWalkEndingAtEachVertex) {
  const PairingCase& c = GetParam();
  KyrVqFace* first = c.first(brep_);
  KyrVqFace* second = c.second == c.first ? first : c.second(brep_);
  std::vector<KyrSubdEdge*> expected;
  std::vector<KyrSubdEdge*> expectedOther;
  std::set<KyrVqCell*> shared;
  const std::vector<KyrSubdBoundingEdge*> otherWalk = WalkOf(second);
  for (KyrSubdBoundingEdge* edge : WalkOf(first)) {
    KyrSubdBoundingEdge* touching = nullptr;
    for (KyrSubdBoundingEdge* candidate : otherWalk) {
      if (EndVertexOf(candidate) == EndVertexOf(edge)) {
        touching = candidate;
        break;
      }
    }
    if (!touching) continue;
    shared.insert(EndVertexOf(edge));
    expected.push_back(edge);
    expectedOther.push_back(touching);
    KyrSubdEdge* next = edge->ReturnLoop()->GetNextEdgeInDomain(edge);
    KyrSubdEdge* otherNext = touching->ReturnLoop()->GetNextEdgeInDomain(touching);
    if (next != edge && otherNext != touching) {
      expected.push_back(next);
      expectedOther.push_back(otherNext);
    }
  }
  EXPECT_EQ(static_cast<int>(shared.size()), c.sharedVertices);
  KyrSubdArrayEdgeP edges;
  KyrSubdArrayEdgeP otherEdges;
  first->GetSubdFace()->RetrieveEdgesOnVertex(second->GetSubdFace(), edges, otherEdges);
  ASSERT_EQ(edges.GetCount(), static_cast<int>(expected.size()));
  ASSERT_EQ(otherEdges.GetCount(), static_cast<int>(expectedOther.size()));
  for (int i = 0; i < edges.GetCount(); ++i) {
    EXPECT_EQ(edges[i], expected[i]) << i;
    EXPECT_EQ(otherEdges[i], expectedOther[i]) << i;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrSubdFaceEdgesOnVertexPairingTest,
    ::testing::Values(PairingCase{"HoleAgainstItsPlug", HoledFace, PlugFace, 4},
                      PairingCase{"PlugAgainstTheHoleInTheSecondLoop", PlugFace, HoledFace, 4},
                      PairingCase{"HoledFaceWithItself", HoledFace, HoledFace, 8},
                      PairingCase{"SeamFaceWithItself", SeamFace, SeamFace, 5},
                      PairingCase{"SeamFaceAfterMissedVertices", LeftOfSeamFace, SeamFace, 2}),
    [](const ::testing::TestParamInfo<PairingCase>& info) { return std::string(info.param.name); });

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
