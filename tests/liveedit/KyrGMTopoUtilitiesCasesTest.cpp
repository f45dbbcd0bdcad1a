// The topology utilities at their borders: a seam face alone, border faces asked without the
// edge-to-face output, faces of two cubes that touch at one vertex only, vertices common to edges
// around a corner or along a chain, two previous candidates of an edge; connection and groups of
// faces that touch at a vertex only, and the tangency growth that comes back to its input.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGMTessformSelectFacePropagateMode.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestPrism.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

KyrFace* FaceOf(KyrVqFace* face) { return dynamic_cast<KyrFace*>(face->GetInterface()); }

KyrMathPoint PositionOf(KyrCell* cell) {
  return dynamic_cast<KyrVertex*>(cell)->GetPoint()->GetMathPoint();
}

// A face used twice by its own seam: the seam is internal, the four sides are its borders.
TEST(KyrGMTopoUtilitiesBordersCases, SeamFaceAlone_TheSeamIsInternal) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrFace* face = FaceOf(brep.MakeSeamFace());
  brep.Reactivate();
  auto* seam = dynamic_cast<KyrEdge*>(brep.SeamEdge()->GetInterface());
  KyrFaceHashTable faces;
  faces.Insert(face);
  KyrEdgeHashTable borders, internal;
  KyrGMTopoUtilities::GetBorderEdges(faces, borders, &internal, nullptr, nullptr);
  EXPECT_EQ(borders.Size(), 4);
  EXPECT_EQ(borders.Locate(seam), nullptr);
  ASSERT_EQ(internal.Size(), 1);
  EXPECT_EQ(internal.Get(0), seam);
}

class KyrGMTopoUtilitiesTwoCubes : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeTwoCubes();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrFace* Face(int i) { return FaceOf(solid_.faces[static_cast<size_t>(i)]); }
  KyrFaceHashTable Faces(std::initializer_list<int> indices) {
    KyrFaceHashTable table;
    for (int i : indices) table.Insert(Face(i));
    return table;
  }
  // The vertex of the model at `position`.
  KyrVertex* VertexAt(const KyrMathPoint& position) {
    KyrListPtrKyrCell vertices;
    brep_.BodyItf()->GetAllCells(vertices, 0);
    for (KyrCell* cell : vertices)
      if (PositionOf(cell).DistanceTo(position) < 1e-9) return dynamic_cast<KyrVertex*>(cell);
    return nullptr;
  }
  // The edge of the model from `a` to `b`, either way.
  KyrEdge* EdgeBetween(const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrVertex *va = VertexAt(a), *vb = VertexAt(b);
    KyrListPtrKyrCell edges;
    brep_.BodyItf()->GetAllCells(edges, 1);
    for (KyrCell* cell : edges) {
      auto* edge = dynamic_cast<KyrEdge*>(cell);
      KyrVertex *s = nullptr, *e = nullptr;
      edge->GetVertices(&s, &e);
      if ((s == va && e == vb) || (s == vb && e == va)) return edge;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
};

// Two faces sharing one edge: every other edge borders them, and the border faces are given
// also without the edge-to-face output.
TEST_F(KyrGMTopoUtilitiesTwoCubes, BorderFaces_WithoutTheEdgeToFaceOutput) {
  // The bottoms of the two cubes (z = 0) share the edge x = 1 of the bottom.
  KyrFaceHashTable bottoms = Faces({0, 6});
  KyrEdgeHashTable borders, internal;
  KyrFaceHashTable borderFaces;
  KyrGMTopoUtilities::GetBorderEdges(bottoms, borders, &internal, &borderFaces, nullptr);
  EXPECT_EQ(borders.Size(), 6);
  ASSERT_EQ(internal.Size(), 1);
  EXPECT_EQ(internal.Get(0), EdgeBetween(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  EXPECT_EQ(borderFaces.Size(), 2);
}

// The bottom of the first cube and the side y = 1 of the second touch at (1, 1, 0) only: no
// common border at depth 1, the vertex at depth 2.
TEST_F(KyrGMTopoUtilitiesTwoCubes, CommonBorderCells_FacesTouchingAtAVertex) {
  KyrFaceHashTable bottom = Faces({0}), side = Faces({9});
  KyrCellHashTable common;
  KyrGMTopoUtilities::GetCommonBorderCells(bottom, side, 1, common);
  EXPECT_EQ(common.Size(), 0);
  KyrGMTopoUtilities::GetCommonBorderCells(bottom, side, 2, common);
  ASSERT_EQ(common.Size(), 1);
  EXPECT_EQ(common.Get(0), VertexAt(KyrMathPoint(1, 1, 0)));
}

// Three edges around the corner (1, 1, 0) share it with the all flag; along a chain of three
// edges no vertex is on every edge and the two inner ones are on two.
TEST_F(KyrGMTopoUtilitiesTwoCubes, CommonVertices_OverEdges) {
  const KyrMathPoint corner(1, 1, 0);
  KyrEdgeHashTable star;
  star.Insert(EdgeBetween(corner, KyrMathPoint(0, 1, 0)));
  star.Insert(EdgeBetween(corner, KyrMathPoint(1, 0, 0)));
  star.Insert(EdgeBetween(corner, KyrMathPoint(1, 1, 1)));
  ASSERT_EQ(star.Size(), 3);
  KyrVertexHashTable all;
  KyrGMTopoUtilities::GetCommonVertices(star, true, all);
  ASSERT_EQ(all.Size(), 1);
  EXPECT_EQ(all.Get(0), VertexAt(corner));

  KyrEdgeHashTable chain;
  chain.Insert(EdgeBetween(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  chain.Insert(EdgeBetween(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  chain.Insert(EdgeBetween(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0)));
  ASSERT_EQ(chain.Size(), 3);
  KyrVertexHashTable none, inner;
  KyrGMTopoUtilities::GetCommonVertices(chain, true, none);
  EXPECT_EQ(none.Size(), 0);
  KyrGMTopoUtilities::GetCommonVertices(chain, false, inner);
  ASSERT_EQ(inner.Size(), 2);
  EXPECT_NE(inner.Locate(VertexAt(KyrMathPoint(1, 0, 0))), nullptr);
  EXPECT_NE(inner.Locate(VertexAt(KyrMathPoint(1, 1, 0))), nullptr);
}

// Two candidates at the start vertex: the uniqueness flag goes down and the later one is
// returned, in either order.
TEST_F(KyrGMTopoUtilitiesTwoCubes, PreviousAndNext_TwoCandidatesAtTheStart) {
  KyrEdge* edge = EdgeBetween(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  ASSERT_NE(edge, nullptr);
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  const KyrMathPoint s = PositionOf(start);
  const KyrMathPoint other =
      s.DistanceTo(KyrMathPoint(0, 0, 0)) < 1e-9 ? KyrMathPoint(0, 1, 0) : KyrMathPoint(1, 1, 0);
  KyrEdge* first = EdgeBetween(s, other);
  KyrEdge* second = EdgeBetween(s, KyrMathPoint(s.GetX(), 0, 1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    KyrCellHashTable candidates;
    candidates.Insert(reversed ? second : first);
    candidates.Insert(reversed ? first : second);
    KyrCell *previous = nullptr, *next = nullptr;
    unsigned char unique = 1;
    KyrGMTopoUtilities::GetPreviousAndNextEdge(edge, candidates, previous, next, &unique);
    EXPECT_EQ(unique, 0);
    EXPECT_EQ(previous, reversed ? first : second);
    EXPECT_EQ(next, nullptr);
  }
}

// Faces that share a vertex only are not connected; of three faces where the first and the third
// share an edge, the groups are the first with the third, then the second.
TEST_F(KyrGMTopoUtilitiesTwoCubes, Connection_ThroughEdgesOnly) {
  EXPECT_FALSE(KyrGMTopoUtilities::AreConnected(Faces({0, 9})));
  // The bottom and the side x = 0 of the first cube, the side x = 2 of the second apart.
  KyrFaceHashTable three = Faces({0, 10, 4});
  KyrFaceHashTable* groups = nullptr;
  unsigned int count = 0;
  KyrGMTopoUtilities::GetGroupsOfConnectedFaces(three, groups, count);
  ASSERT_EQ(count, 2u);
  ASSERT_EQ(groups[0].Size(), 2);
  EXPECT_EQ(groups[0].Get(0), Face(0));
  EXPECT_EQ(groups[0].Get(1), Face(4));
  ASSERT_EQ(groups[1].Size(), 1);
  EXPECT_EQ(groups[1].Get(0), Face(10));
  delete[] groups;
}

// The top of a box split in two coplanar faces: the tangency growth from the faces next to the
// left top comes back to it across the smooth edge, and it is still left out.
TEST(KyrGMTopoUtilitiesCases, AdjacentFaces_NeverTheInputThroughTangency) {
  ForgetOwedMembersMet();
  // Side faces: 0 bottom, 1 right, 2 right top, 3 left top, 4 left; then the caps.
  KyrTestPrism prism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}});
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrFace seed, selected;
  seed.Append(prism.Face(2));
  ASSERT_GE(KyrGMTessformSelectFacesBasic(prism.Body(), seed, TANGENCY, selected, nullptr, true,
                                          configuration, false),
            0);
  ASSERT_GT(selected.Locate(prism.Face(3)), 0) << "the growth reaches the input face";
  KyrFaceHashTable input;
  input.Insert(prism.Face(3));
  KyrFaceHashTable adjacent;
  KyrGMTopoUtilities::FindAdjacentFacesToFaces(configuration, prism.Body(), input, adjacent, false,
                                               true);
  EXPECT_NE(adjacent.Locate(prism.Face(2)), nullptr) << "the other top";
  EXPECT_EQ(adjacent.Locate(prism.Face(3)), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration->Release();
}

}  // namespace
