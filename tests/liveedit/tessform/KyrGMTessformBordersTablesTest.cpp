// Pseudo-wires, table forms of borders and adjacency, border vertices and outer domains, on the
// unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0, x = 1) and on the cube without its face
// x = 1 (an open shell).

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
constexpr int kBottom = 0, kTop = 1, kFront = 2, kLeft = 4, kRight = 5;
constexpr long kFailure = static_cast<long>(0x80004005);

class CubeTables : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void MakeCube() { cube_ = brep_.MakeClosedCube(); }
  KyrFace* F(int i) const {
    return static_cast<KyrFace*>(cube_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  KyrVertex* V(const KyrMathPoint& p) {
    return static_cast<KyrVertex*>(brep_.Vertex(p)->GetInterface());
  }
  KyrListPtrKyrEdge Edges(std::initializer_list<KyrEdge*> edges) const {
    KyrListPtrKyrEdge list;
    for (KyrEdge* edge : edges) list.Append(edge);
    return list;
  }
  KyrBody& Body() const { return *brep_.BodyItf(); }
  const KyrMathPoint o_{0, 0, 0}, x_{1, 0, 0}, y_{0, 1, 0}, z_{0, 0, 1}, xy_{1, 1, 0},
      xyz_{1, 1, 1}, xz_{1, 0, 1};
  KyrSoftwareConfiguration configuration_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
};

// The open wire (0,0,0) (1,0,0) (1,1,0) (1,1,1) given out of order comes back as a chain from one
// of its ends, each edge with the side it is walked.
TEST_F(CubeTables, PseudoWire_OrderedFromAnEnd) {
  brep_.MakeWire();
  KyrEdge* a = E(o_, x_);
  KyrEdge* b = E(x_, xy_);
  KyrEdge* c = E(xy_, xyz_);
  KyrListPtrKyrEdge edges = Edges({c, a, b});
  KyrListPtrKyrEdge ordered;
  KyrVertex *start = nullptr, *end = nullptr;
  KyrRawCollint orientations;
  orientations.Append(7);
  ASSERT_EQ(KyrGMTessformUtilities::OrderPseudoWireEdges(edges, ordered, &start, &end,
                                                         &orientations),
            0);
  ASSERT_EQ(ordered.Size(), 3);
  ASSERT_EQ(orientations.Size(), 3) << "emptied, then one sign per ordered edge";
  ASSERT_TRUE(start && end);
  EXPECT_NE(start, end);
  // Whichever end the chain starts from, consecutive edges share the walked vertex.
  KyrVertex* current = start;
  for (int i = 1; i <= 3; ++i) {
    KyrVertex *s = nullptr, *e = nullptr;
    ordered[i]->GetVertices(&s, &e);
    if (orientations[i] == 1) {
      EXPECT_EQ(s, current) << "edge " << i;
      current = e;
    } else {
      EXPECT_EQ(orientations[i], -1);
      EXPECT_EQ(e, current) << "edge " << i;
      current = s;
    }
  }
  EXPECT_EQ(current, end);
  EXPECT_EQ(edges.Size(), 3) << "the input stays as it was";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeTables, PseudoWire_ClosedStarShapedAndEmptyChains) {
  MakeCube();
  KyrVertex* untouched = V(o_);
  // The bottom loop is closed: it starts with the first input edge and has no ends.
  KyrListPtrKyrEdge loop = Edges({E(x_, xy_), E(o_, x_), E(y_, xy_), E(o_, y_)});
  KyrListPtrKyrEdge ordered;
  KyrVertex *start = untouched, *end = untouched;
  KyrRawCollint orientations;
  ASSERT_EQ(KyrGMTessformUtilities::OrderPseudoWireEdges(loop, ordered, &start, &end,
                                                         &orientations),
            0);
  ASSERT_EQ(ordered.Size(), 4);
  EXPECT_EQ(ordered[1], E(x_, xy_));
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(orientations.Size(), 4);

  // Three edges at one corner have three ends: no chain, outputs other than the order kept.
  KyrListPtrKyrEdge star = Edges({E(o_, x_), E(o_, y_), E(o_, z_)});
  start = end = untouched;
  ordered.Append(E(o_, x_));
  EXPECT_EQ(KyrGMTessformUtilities::OrderPseudoWireEdges(star, ordered, &start, &end, nullptr),
            kFailure);
  EXPECT_EQ(ordered.Size(), 0);
  EXPECT_EQ(start, untouched);
  EXPECT_EQ(end, untouched);

  KyrListPtrKyrEdge none;
  EXPECT_EQ(KyrGMTessformUtilities::OrderPseudoWireEdges(none, ordered, &start, &end, nullptr), 0);
  EXPECT_EQ(ordered.Size(), 0);
  EXPECT_EQ(start, untouched) << "an empty chain leaves the ends alone";
  EXPECT_TRUE(NoOwedMemberMet());
}

// At a corner, the neighbour of an edge in an unordered pseudo-wire is the one other wire edge
// there; a second one makes it ambiguous.
TEST_F(CubeTables, PseudoWire_NeighbourAtAVertex) {
  MakeCube();
  // Edges are told apart by their persistent tags, as the factory gives them.
  int tag = 100;
  for (const KyrMathPoint& far : {x_, y_, z_}) brep_.Edge(o_, far)->SetPersistentTag(++tag);
  brep_.Edge(y_, xy_)->SetPersistentTag(++tag);
  brep_.Edge(x_, xy_)->SetPersistentTag(++tag);
  KyrEdge* edge = E(o_, x_);
  KyrEdge* neighbour = edge;
  KyrListPtrKyrEdge wire = Edges({edge, E(o_, y_), E(y_, xy_)});
  KyrGMTessformUtilities::GetNeighborEdgeInUnorderedPseudoWire(configuration_, Body(), wire,
                                                               *edge, *V(o_), neighbour);
  EXPECT_EQ(neighbour, E(o_, y_));
  wire.Append(E(o_, z_));
  KyrGMTessformUtilities::GetNeighborEdgeInUnorderedPseudoWire(configuration_, Body(), wire,
                                                               *edge, *V(o_), neighbour);
  EXPECT_EQ(neighbour, nullptr) << "two candidates";
  KyrGMTessformUtilities::GetNeighborEdgeInUnorderedPseudoWire(configuration_, Body(), wire,
                                                               *edge, *V(x_), neighbour);
  EXPECT_EQ(neighbour, nullptr) << "no wire edge at the far end";
  EXPECT_TRUE(NoOwedMemberMet());
}

// The table forms add to what the tables hold.
TEST_F(CubeTables, BordersAndAdjacencyInTables) {
  MakeCube();
  KyrFaceHashTable faces;
  faces.Insert(F(kBottom));
  faces.Insert(F(kFront));
  KyrEdgeHashTable borders, internal;
  KyrFaceHashTable owners;
  borders.Insert(E(xyz_, xz_));
  KyrGMTessformUtilities::GetBordersHT(faces, borders, &internal, 0, &owners);
  EXPECT_EQ(borders.Size(), 1 + 6) << "the caller's edge and the six edges met once";
  EXPECT_EQ(borders.Locate(E(o_, x_)), nullptr) << "the shared edge is no border";
  ASSERT_EQ(internal.Size(), 1);
  EXPECT_EQ(internal.Get(0), static_cast<KyrCell*>(E(o_, x_)));
  EXPECT_EQ(owners.Size(), 2);

  KyrEdgeHashTable own;
  own.Insert(E(xyz_, xz_));
  KyrGMTessformUtilities::GetBordersHT(*F(kTop), own);
  EXPECT_EQ(own.Size(), 4) << "the one-face form empties its table";

  KyrEdgeHashTable reference, candidates, adjacent;
  reference.Insert(E(o_, x_));
  candidates.Insert(E(o_, y_));
  candidates.Insert(E(y_, xy_));
  candidates.Insert(E(x_, xy_));
  KyrGMTessformUtilities::GetAdjacenteEdgHT(reference, candidates, adjacent);
  EXPECT_EQ(adjacent.Size(), 2);
  EXPECT_EQ(adjacent.Locate(E(y_, xy_)), nullptr);

  // The first listed face (nulls skipped) sharing a vertex with the face gives the vertex.
  KyrListPtrKyrFace list;
  list.Append(nullptr);
  list.Append(F(kTop));
  list.Append(F(kBottom));
  KyrVertex* shared = KyrGMTessformUtilities::GetAVertexSharedByFaceListAndAFace(list, *F(kFront));
  ASSERT_NE(shared, nullptr);
  KyrListPtrKyrVertex top;
  KyrGMTessformUtilities::GetVerticesFromFace(F(kTop), top);
  EXPECT_NE(top.Locate(shared), 0) << "the top face comes first in the list";
  KyrListPtrKyrFace apart;
  apart.Append(F(kTop));
  EXPECT_EQ(KyrGMTessformUtilities::GetAVertexSharedByFaceListAndAFace(apart, *F(kBottom)),
            nullptr);

  KyrListPtrKyrFace picked;
  picked.Append(F(kRight));
  KyrListPtrKyrFace order;
  order.Append(F(kFront));
  order.Append(F(kLeft));
  order.Append(F(kFront));
  KyrGMTessformUtilities::IntersectionListAndHT(order, faces, picked);
  ASSERT_EQ(picked.Size(), 2) << "emptied first, list order, repeats kept";
  EXPECT_EQ(picked[1], F(kFront));
  EXPECT_EQ(picked[2], F(kFront));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Free borders of a skin: a vertex of the missing face's outline is a border vertex, any vertex
// of the closed cube is not; a null vertex is refused.
TEST_F(CubeTables, BorderVerticesOfASkinOnly) {
  brep_.MakeOpenShell();
  EXPECT_EQ(KyrGMTessformUtilities::IsBorderVertex(V(x_), &Body(), nullptr), 1);
  EXPECT_THROW(KyrGMTessformUtilities::IsBorderVertex(nullptr, &Body(), nullptr), KyrError);
  KyrGeoFactory factory;
  KyrTestBrep closed(factory);
  closed.MakeClosedCube();
  auto* corner = static_cast<KyrVertex*>(closed.Vertex(x_)->GetInterface());
  EXPECT_EQ(KyrGMTessformUtilities::IsBorderVertex(corner, closed.BodyItf(), nullptr), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeTables, OuterDomains) {
  MakeCube();
  KyrListPtrKyrDomain domains;
  Body().GetAllDomains(2, 3, domains);
  ASSERT_EQ(domains.Size(), 1);
  EXPECT_EQ(KyrGMTessformUtilities::AtLeastOneOuterDomain(domains), 1) << "the outer shell";
  KyrListPtrKyrDomain none;
  EXPECT_EQ(KyrGMTessformUtilities::AtLeastOneOuterDomain(none), 0);
  domains.Append(nullptr);
  domains.InsertAt(1, nullptr);
  EXPECT_THROW(KyrGMTessformUtilities::AtLeastOneOuterDomain(domains), KyrError);

  EXPECT_TRUE(NoOwedMemberMet());
}

// The edges of a hole count only when every loop is walked.
TEST_F(CubeTables, BordersOfTheFirstLoopOnly) {
  auto* face = static_cast<KyrFace*>(brep_.MakeFaceWithHole()->GetInterface());
  KyrListPtrKyrFace faces;
  faces.Append(face);
  struct Row {
    const char* name;
    unsigned char firstLoopOnly;
    int borders;
  };
  for (const Row& row : {Row{"EveryLoop", 0, 8}, Row{"OuterLoopOnly", 1, 4}}) {
    KyrListPtrKyrEdge borders, internal;
    KyrListPtrKyrFace owners;
    KyrGMTessformUtilities::GetBorders(faces, borders, &internal, row.firstLoopOnly, &owners);
    EXPECT_EQ(borders.Size(), row.borders) << row.name;
    EXPECT_EQ(owners.Size(), row.borders) << row.name;
    EXPECT_EQ(internal.Size(), 0) << row.name;
    KyrFaceHashTable table(faces);
    KyrEdgeHashTable inTable;
    KyrGMTessformUtilities::GetBordersHT(table, inTable, nullptr, row.firstLoopOnly, nullptr);
    EXPECT_EQ(inTable.Size(), row.borders) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge that one face's loop uses twice (the slit of a face) is met twice: it lies inside the
// face set, not on its border, for the face list and its table as for the cells met once.
TEST_F(CubeTables, BordersOfAFaceSet_AnEdgeUsedTwiceByOneLoopIsInternal) {
  auto* face = static_cast<KyrFace*>(brep_.MakeSeamFace()->GetInterface());
  auto* seam = static_cast<KyrEdge*>(brep_.SeamEdge()->GetInterface());
  KyrListPtrKyrFace faces;
  faces.Append(face);
  for (unsigned char firstLoopOnly : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(firstLoopOnly));
    KyrListPtrKyrEdge borders, internal;
    KyrListPtrKyrFace owners;
    KyrGMTessformUtilities::GetBorders(faces, borders, &internal, firstLoopOnly, &owners);
    EXPECT_EQ(borders.Size(), 4);
    EXPECT_EQ(borders.Locate(seam), 0);
    EXPECT_EQ(owners.Size(), 4);
    ASSERT_EQ(internal.Size(), 1);
    EXPECT_EQ(internal[1], seam);
    KyrFaceHashTable table(faces);
    KyrEdgeHashTable inTable, insideTable;
    KyrGMTessformUtilities::GetBordersHT(table, inTable, &insideTable, firstLoopOnly, nullptr);
    EXPECT_EQ(inTable.Size(), 4);
    EXPECT_EQ(inTable.Locate(seam), nullptr);
    EXPECT_EQ(insideTable.Size(), 1);
  }
  KyrListPtrKyrCell cells, once;
  cells.Append(face);
  KyrGMTessformUtilities::GetBorders(cells, once);
  EXPECT_EQ(once.Locate(seam), 0) << "the cells met once agree";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubeTables, ConnectionAndAdjacencyOfTables) {
  MakeCube();
  KyrEdgeHashTable far;
  far.Insert(E(y_, xy_));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConnected(*E(o_, x_), far));
  far.Insert(E(xy_, x_));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(*E(o_, x_), far)) << "through (1,0,0)";

  KyrFaceHashTable set;
  set.Insert(F(kBottom));
  set.Insert(F(kFront));
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(*F(kTop), set)) << "across the front's top";
  EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(*F(kLeft), set));
  KyrFaceHashTable bottom;
  bottom.Insert(F(kBottom));
  EXPECT_FALSE(KyrGMTessformUtilities::AreConnected(*F(kTop), bottom));

  KyrFaceHashTable adjacent;
  KyrGMTessformUtilities::GetAdjacentFaces(bottom, Body(), adjacent);
  EXPECT_EQ(adjacent.Size(), 4);
  EXPECT_EQ(adjacent.Locate(F(kTop)), nullptr);

  // The faces an edge bounds, or every face at its two ends.
  struct Row {
    const char* name;
    unsigned char aroundVertices;
    int faces;
  };
  for (const Row& row : {Row{"FacesOfTheEdge", 0, 2}, Row{"FacesAtItsEnds", 1, 4}}) {
    KyrEdgeHashTable edges;
    edges.Insert(E(o_, x_));
    KyrFaceHashTable out;
    KyrGMTessformUtilities::GetAdjacentFaces(&configuration_, edges, Body(), out,
                                             row.aroundVertices);
    EXPECT_EQ(out.Size(), row.faces) << row.name;
    EXPECT_NE(out.Locate(F(kBottom)), nullptr) << row.name;
    EXPECT_NE(out.Locate(F(kFront)), nullptr) << row.name;
  }

  KyrFaceHashTable connected, candidates;
  candidates.Insert(F(kTop));
  candidates.Insert(F(kLeft));
  KyrGMTessformUtilities::GetConnectedFaces(bottom, candidates, connected);
  ASSERT_EQ(connected.Size(), 1);
  EXPECT_EQ(connected.Get(0), static_cast<KyrCell*>(F(kLeft)));
  KyrGMTessformUtilities::GetConnectedFaces(bottom, Body(), connected);
  // Every face of the body is a candidate, the set's own faces too (unlike the list form).
  EXPECT_EQ(connected.Size(), 5) << "the four sides and the bottom";
  EXPECT_NE(connected.Locate(F(kBottom)), nullptr);
  EXPECT_EQ(connected.Locate(F(kTop)), nullptr);

  KyrCellHashTable bounding;
  bounding.Insert(F(kTop));
  KyrGMTessformUtilities::GetBorders(*F(kBottom), bounding);
  EXPECT_GE(bounding.Size(), 1 + 4) << "the caller's cell and the bottom's edges at least";
  EXPECT_NE(bounding.Locate(E(o_, x_)), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The ends of an open chain, each with the edge that has it; the inner vertices apart.
TEST_F(CubeTables, ExtremitiesWithTheirEdges) {
  brep_.MakeWire();
  KyrListPtrKyrEdge chain = Edges({E(x_, xy_), E(o_, x_), E(xy_, xyz_), E(o_, x_)});
  KyrListPtrKyrVertex ends, inner;
  KyrListPtrKyrEdge endEdges = Edges({E(o_, x_)});
  KyrGMTessformUtilities::GetExtremities(chain, ends, &inner, &endEdges);
  ASSERT_EQ(ends.Size(), 2);
  ASSERT_EQ(endEdges.Size(), 1 + 2) << "appended";
  for (int i = 1; i <= 2; ++i) {
    KyrVertex *s = nullptr, *e = nullptr;
    endEdges[i + 1]->GetVertices(&s, &e);
    EXPECT_TRUE(s == ends[i] || e == ends[i]) << i;
  }
  EXPECT_NE(ends.Locate(V(o_)), 0);
  EXPECT_NE(ends.Locate(V(xyz_)), 0);
  EXPECT_EQ(inner.Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace

namespace {

// The edges of the outer loops of a face list that occur in one of them only: the edge the
// bottom and the front share is met twice and left out; a face's inner loop adds nothing.
TEST_F(CubeTables, OuterLoopsOfAFaceList_AnEdgeOfTwoLoopsIsLeftOut) {
  MakeCube();
  KyrListPtrKyrFace faces;
  faces.Append(F(kBottom));
  faces.Append(F(kFront));
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(faces, edges);
  EXPECT_EQ(edges.Size(), 6);
  EXPECT_EQ(edges.Locate(E(o_, x_)), 0);
  EXPECT_NE(edges.Locate(E(o_, y_)), 0);
  EXPECT_NE(edges.Locate(E(o_, z_)), 0);

  KyrListPtrKyrFace holed;
  holed.Append(static_cast<KyrFace*>(brep_.MakeFaceWithHole()->GetInterface()));
  KyrListPtrKyrEdge outer;
  KyrGMTessformUtilities::GetEdgesFromOuterLoop(holed, outer);
  EXPECT_EQ(outer.Size(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The toggling border list of a closed cube is empty, also when the caller's list already holds
// one of its edges: the edge is taken out at its first meeting and not put back at its second.
TEST_F(CubeTables, ToggledBorderList_AnEdgeTakenOutIsNotPutBack) {
  MakeCube();
  for (const bool prefilled : {false, true}) {
    SCOPED_TRACE(prefilled ? "the caller's list holds an edge" : "empty list");
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrFace faces;
    if (prefilled) {
      edges.Append(E(o_, x_));
      faces.Append(F(kBottom));
    }
    KyrGMTessformUtilities::GetBorderEdgeList(Body(), edges, &faces);
    EXPECT_EQ(edges.Size(), 0);
    EXPECT_EQ(faces.Size(), 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
