// The fast proof of a planar adjacency when a face is bounded by a curved edge, or when the two
// faces meet at two vertices along two different model edges.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestEdges.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// How a face above the x axis comes back from (1, 0, 0) to (-1, 0, 0).
enum class Back { kTriangle, kArc, kStraight };

// A face of the plane z = 0 on the straight edge `base` from (-1, 0, 0) to (1, 0, 0), coming
// back along two straight edges through the apex (0, 1, 0), along the upper unit half circle, or
// straight along a second model edge between the same vertices (a face of no area).
KyrVqFace* Upper(KyrTestBrep& brep, KyrGeoFactory& factory, KyrVqEdge* base, Back back) {
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
  face->SetSurface(plane, 1);
  KyrLoop* loop = brep.Body()->CreateLoop(1);
  face->AddDomain(loop, 1);
  auto straight = [&](KyrVqEdge* edge, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrPLine* pline = factory.CreatePLine(plane, KyrSurParam(from.GetX(), from.GetY()),
                                          KyrSurParam(to.GetX(), to.GetY()));
    EXPECT_TRUE(edge->GetCurve()->AddCurve(pline));
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
  };
  straight(base, KyrMathPoint(-1, 0, 0), KyrMathPoint(1, 0, 0));
  const KyrMathPoint right(1, 0, 0), apex(0, 1, 0), left(-1, 0, 0);
  if (back == Back::kArc) {
    KyrPCircle* circle = factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(1, 0),
                                               KyrMathVector2D(0, 1));
    KyrVqEdge* rim = KyrTestEdgeOn(brep, factory, circle, 0, kPi);
    face->AddBoundingCell(static_cast<KyrCell*>(rim->GetInterface()), 1, loop, circle);
  } else if (back == Back::kStraight) {
    straight(KyrTestLooseEdge(brep, factory, right, left), right, left);
  } else {
    straight(KyrTestLooseEdge(brep, factory, right, apex), right, apex);
    straight(KyrTestLooseEdge(brep, factory, apex, left), apex, left);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

}  // namespace

// Above the common edge a half disc or a triangle, below it the square [-1, 1] x [-1, 0]: the
// triangle's pair is proved valid, the half disc's never is, in either order.
TEST(KyrSubdFaceCheckAdjacencyCurved, ACurvedBoundaryEdgeIsNeverProved) {
  for (bool arc : {false, true}) {
    SCOPED_TRACE(arc ? "half disc" : "triangle");
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    SetFactory(&factory);
    {
      KyrTestBrep brep(factory);
      KyrVqEdge* base = brep.Edge(KyrMathPoint(-1, 0, 0), KyrMathPoint(1, 0, 0));
      KyrSubdFace* below =
          brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{-1, -1}, {1, -1}, {1, 0}, {-1, 0}}})
              ->GetSubdFace();
      KyrSubdFace* above =
          Upper(brep, factory, base, arc ? Back::kArc : Back::kTriangle)->GetSubdFace();
      const KyrSubdBoolean expected = arc ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
      EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(above, below, nullptr), expected);
      EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(below, above, nullptr), expected);
    }
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// Above the common edge, a face of two edges coming back along a second model edge between the
// common edge's vertices: that edge is not shared, yet joins two shared vertices, and the proof
// fails.
TEST(KyrSubdFaceCheckAdjacencyCurved, AnEdgeNotSharedBetweenTwoSharedVertices_NotProved) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    KyrVqEdge* base = brep.Edge(KyrMathPoint(-1, 0, 0), KyrMathPoint(1, 0, 0));
    KyrSubdFace* below =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{-1, -1}, {1, -1}, {1, 0}, {-1, 0}}})
            ->GetSubdFace();
    KyrSubdFace* above = Upper(brep, factory, base, Back::kStraight)->GetSubdFace();
    EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(above, below, nullptr), KyrSubdBooleanFalse);
    EXPECT_EQ(KyrSubdFace::IsValidPlanarAdjacency(below, above, nullptr), KyrSubdBooleanFalse);
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
