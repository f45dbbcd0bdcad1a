// The tessform utilities on closed edges and on two arcs that close a circle: the one vertex of
// a closed edge is no extremity and is listed once, the oriented angle there takes the edge's
// start and end as its branches, the circle under an edge on a circle is that circle, two arcs
// that meet at both ends share both vertices, two faces bounded by them share two edges, and the
// tangent walk round them comes back to its seed.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCell.h"
#include "KyrCircle.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLoop.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestDisc.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

using U = KyrGMTessformUtilities;

class KyrGMTessformClosedEdgesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrVqFace* disc = KyrTestMakeDisc(brep_, factory_, 0.0);
    disc_ = static_cast<KyrFace*>(disc->GetInterface());
    KyrListPtrKyrCell cells;
    disc->GetAllCells(cells, 1);
    ASSERT_EQ(cells.Size(), 1);
    rim_ = dynamic_cast<KyrEdge*>(cells[1]);
    ASSERT_NE(rim_, nullptr);
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    rim_->GetVertices(&start, &end);
    ASSERT_EQ(start, end) << "a closed edge";
    vertex_ = start;
  }
  void TearDown() override { configuration_->Release(); }
  static KyrEdge* Itf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
  // The plane z = 5, the unit circle about its origin and the circle's two halves, edges of the
  // test's model, made in that order.
  struct HalfCircles {
    KyrPlane* plane;
    KyrPCircle* circle;
    KyrVqEdge* halves[2];
  };
  HalfCircles MakeHalfCircles() {
    KyrPlane* plane =
        factory_.CreatePlane(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    KyrPCircle* circle = factory_.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                                KyrMathVector2D(0, 1));
    return {plane,
            circle,
            {KyrTestEdgeOn(brep_, factory_, circle, 0.0, KyrPI),
             KyrTestEdgeOn(brep_, factory_, circle, KyrPI, 2 * KyrPI)}};
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrFace* disc_ = nullptr;
  KyrEdge* rim_ = nullptr;
  KyrVertex* vertex_ = nullptr;
};

// The closed edge alone has no extremity: its vertex is used twice, an inner vertex; it has no
// common vertex with itself; with a straight edge from that vertex, its vertex is listed once,
// in a list as in a table.
TEST_F(KyrGMTessformClosedEdgesTest, ClosedEdge_ItsVertexIsInnerAndListedOnce) {
  KyrListPtrKyrEdge edges;
  edges.Append(rim_);
  KyrListPtrKyrVertex extremities, inner;
  extremities.Append(vertex_);  // emptied first
  U::GetExtremities(edges, extremities, &inner);
  EXPECT_EQ(extremities.Size(), 0);
  ASSERT_EQ(inner.Size(), 1);
  EXPECT_EQ(inner[1], vertex_);
  KyrListPtrKyrVertex common;
  U::GetCommonVerticeFromEdges(edges, common);
  EXPECT_EQ(common.Size(), 0) << "one edge has no common vertex, closed or not";

  KyrVqEdge* spoke = KyrTestLooseEdge(brep_, factory_, KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0));
  edges.Append(Itf(spoke));
  KyrListPtrKyrVertex vertices;
  U::GetVerticesFromEdges(edges, vertices);
  ASSERT_EQ(vertices.Size(), 2);
  EXPECT_EQ(vertices[1], vertex_);
  EXPECT_NE(vertices[2], vertex_);
  KyrVertexHashTable table;
  U::GetVerticesFromEdges(edges, table);
  EXPECT_EQ(table.Size(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// At the only vertex of a closed circle the start and the end of the edge are the two branches:
// the circle runs on smoothly, so the end's tangent is the start's and the angle between them is
// none (or a whole turn, [0, 2pi) being read up to rounding), a success (not the -pi of a vertex
// that is one end only).
TEST_F(KyrGMTessformClosedEdgesTest, OrientedAngle_StartAndEndOfAClosedEdge) {
  const KyrGMTessformUtilities utilities(configuration_);
  double angle = 9.0;
  ASSERT_EQ(utilities.GetVertexOrientedAngle(vertex_, rim_, rim_, disc_, &angle), 0);
  EXPECT_TRUE(std::fabs(angle) < 1e-9 || std::fabs(angle - 2 * KyrPI) < 1e-9) << angle;
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge on a circle of the factory: the circle under it is that circle, not a new one.
TEST_F(KyrGMTessformClosedEdgesTest, Circle_OfAnEdgeOnACircleIsThatCircle) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(circle, nullptr);
  KyrEdge* arc = Itf(KyrTestEdgeOn(brep_, factory_, circle, 0.0, KyrPI / 2));
  unsigned char created = 7;
  EXPECT_EQ(U::GetCircle(arc, disc_, &factory_, created, configuration_), circle);
  EXPECT_EQ(created, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two half circles make a closed wire and meet at both ends: they are connected, and their
// common vertices are both, the start of the first edge first.
TEST_F(KyrGMTessformClosedEdgesTest, TwoArcs_MeetAtBothEnds) {
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 5), KyrMathDirection(0, 0, 1), 1.0);
  ASSERT_NE(circle, nullptr);
  KyrEdge* first = Itf(KyrTestEdgeOn(brep_, factory_, circle, 0.0, KyrPI));
  KyrEdge* second = Itf(KyrTestEdgeOn(brep_, factory_, circle, KyrPI, 2 * KyrPI));
  KyrVertex *s1 = nullptr, *e1 = nullptr, *s2 = nullptr, *e2 = nullptr;
  first->GetVertices(&s1, &e1);
  second->GetVertices(&s2, &e2);
  ASSERT_EQ(s1, e2);
  ASSERT_EQ(e1, s2);
  EXPECT_TRUE(U::AreConnected(*first, *second));
  KyrListPtrKyrVertex common;
  U::GetCommonVertices(*first, *second, common);
  ASSERT_EQ(common.Size(), 2);
  EXPECT_EQ(common[1], s1);
  EXPECT_EQ(common[2], e1);
  U::GetCommonVertices(*second, *first, common);
  ASSERT_EQ(common.Size(), 2);
  EXPECT_EQ(common[1], s2);
  EXPECT_EQ(common[2], e2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A disc of `brep`'s body at z = `height` bounded by one loop of the two half circles `halves`
// (on the unit circle of `circle`, a p-circle of `plane`), on `plane` with `orientation`.
KyrFace* TwoArcDisc(KyrTestBrep& brep, KyrPlane* plane, KyrPCircle* circle, KyrVqEdge* halves[2],
                    int orientation) {
  KyrVqFace* disc = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  disc->SetSurface(plane, orientation);
  KyrLoop* loop = brep.Body()->CreateLoop(1);
  disc->AddDomain(loop, 1);
  for (int k = 0; k < 2; ++k)
    disc->AddBoundingCell(static_cast<KyrCell*>(halves[k]->GetInterface()), orientation, loop,
                          circle);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return static_cast<KyrFace*>(disc->GetInterface());
}

// Two faces bounded by the same two half circles share two edges: a single common edge cannot
// be given, and the invalid-internal-data error is raised; their list of common edges holds
// both.
TEST_F(KyrGMTessformClosedEdgesTest, TwoFacesSharingTwoEdges_NoSingleCommonEdge) {
  HalfCircles model = MakeHalfCircles();
  KyrListPtrKyrFace faces;
  faces.Append(TwoArcDisc(brep_, model.plane, model.circle, model.halves, 1));
  faces.Append(TwoArcDisc(brep_, model.plane, model.circle, model.halves, -1));
  KyrListPtrKyrEdge common;
  U::GetCommonEdgesBetweenTwofaces(faces, common);
  EXPECT_EQ(common.Size(), 2);
  EXPECT_THROW(U::GetCommonEdgeFromFaces(faces), KyrError);
  KyrListPtrKyrFace one;
  one.Append(faces[1]);
  EXPECT_EQ(U::GetCommonEdgeFromFaces(one), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A disc bounded by two half circles: from either half, the walk along tangent junctions on the
// disc reaches the other half at both ends, comes back to the seed and stops; the seed is listed
// once, first.
TEST_F(KyrGMTessformClosedEdgesTest, TangentWalk_ClosedChainStopsAtTheSeed) {
  HalfCircles model = MakeHalfCircles();
  KyrListPtrKyrFace faces;
  faces.Append(TwoArcDisc(brep_, model.plane, model.circle, model.halves, 1));
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    KyrEdge* seed = static_cast<KyrEdge*>(model.halves[k]->GetInterface());
    KyrEdge* other = static_cast<KyrEdge*>(model.halves[1 - k]->GetInterface());
    KyrListPtrKyrEdge out;
    out.Append(other);  // emptied first
    U::PropagateEdgeOnFaces(configuration_, *seed, faces, *brep_.BodyItf(), out);
    ASSERT_EQ(out.Size(), 2);
    EXPECT_EQ(out[1], seed);
    EXPECT_EQ(out[2], other);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
