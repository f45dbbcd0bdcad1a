// The evaluation toolkits on planar cells: the unit cube in space, a unit square in its plane.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathDirection2D.h"
#include "KyrMathLine2D.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrMathPoint2D.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPolyhedralEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopMathEvalToolKit.h"
#include "KyrTopMathEvalToolKit2DImpl.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {
constexpr long kOk = 0;
constexpr long kFail = static_cast<long>(0x80004005L);
constexpr double kPi = 3.14159265358979323846;

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
KyrVertex* VertexItf(KyrVqVertex* vertex) {
  return static_cast<KyrVertex*>(vertex->GetInterface());
}

void ExpectNear(const KyrMathVector& actual, const KyrMathVector& expected) {
  EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-12);
  EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-12);
  EXPECT_NEAR(actual.GetZ(), expected.GetZ(), 1e-12);
}

void ExpectNear(const KyrMathPoint& actual, const KyrMathPoint& expected) {
  ExpectNear(actual - KyrMathPoint(), expected - KyrMathPoint());
}

// The unit cube with the toolkit on its factory; the edge (0,0,0)-(1,0,0) and its two faces.
class KyrTopMathEvalToolKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    bottom_ = cube_.faces[0];  // z = 0, outward normal -z
    front_ = cube_.faces[2];   // y = 0, outward normal -y
    configuration_ = new KyrSoftwareConfiguration();
    toolkit_ = KyrCreateTopMathEvalToolKit(&factory_, configuration_);
    ASSERT_NE(toolkit_, nullptr);
  }
  void TearDown() override {
    delete toolkit_;
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqEdge* edge_ = nullptr;
  KyrVqFace* bottom_ = nullptr;
  KyrVqFace* front_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopMathEvalToolKit* toolkit_ = nullptr;
};

TEST_F(KyrTopMathEvalToolKitTest, Creation_NullFactoryGivesNone) {
  EXPECT_EQ(KyrCreateTopMathEvalToolKit(nullptr, configuration_), nullptr);
  EXPECT_EQ(toolkit_->GetSoftwareConfiguration(), configuration_);
  EXPECT_EQ(toolkit_->GetTolerance(), &factory_.GetTolerance());
}

// Extremity and side outside their values fail and leave the outputs as they were.
TEST_F(KyrTopMathEvalToolKitTest, BadExtremityOrSide_Fails) {
  KyrEdge* edge = EdgeItf(edge_);
  KyrMathPoint point(7, 7, 7);
  KyrMathDirection tangent(0, 0, 1);
  EXPECT_EQ(toolkit_->GetPointFromEdgeExtremity(edge, 2, point), kFail);
  EXPECT_EQ(toolkit_->GetTangentFromEdgeExtremity(edge, 2, tangent), kFail);
  EXPECT_EQ(toolkit_->GetPointFromEdgeVtxSide(edge, 0, point), kFail);
  EXPECT_EQ(toolkit_->GetTangentFromEdgeVtxSide(edge, 0, tangent), kFail);
  KyrMathDirection normal(0, 0, 1);
  EXPECT_EQ(toolkit_->EvalNormalOnFaceFromEdgeExtremity(FaceItf(bottom_), edge, -1, normal), kFail);
  ExpectNear(point, KyrMathPoint(7, 7, 7));
  ExpectNear(tangent.GetVector(), KyrMathVector(0, 0, 1));
}

TEST_F(KyrTopMathEvalToolKitTest, EdgeExtremitiesAndRatios) {
  KyrEdge* edge = EdgeItf(edge_);
  const bool forwards = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const KyrMathPoint start = forwards ? KyrMathPoint(0, 0, 0) : KyrMathPoint(1, 0, 0);
  const KyrMathPoint end = forwards ? KyrMathPoint(1, 0, 0) : KyrMathPoint(0, 0, 0);
  KyrMathPoint p, q;
  ASSERT_EQ(toolkit_->GetPointsFromEdgeExtremities(edge, p, q), kOk);
  ExpectNear(p, start);
  ExpectNear(q, end);
  ASSERT_EQ(toolkit_->EvalPointOnEdge(edge, 0.25, p), kOk);
  ExpectNear(p, start + (end - start) * 0.25);
  ASSERT_EQ(toolkit_->EstimateCenterPointOnEdge(edge, p), kOk);
  ExpectNear(p, KyrMathPoint(0.5, 0, 0));
  KyrMathDirection tangent;
  ASSERT_EQ(toolkit_->GetStartTangentOnEdge(edge, tangent), kOk);
  ExpectNear(tangent.GetVector(), end - start);
  KyrMathPlane plane;
  ASSERT_EQ(toolkit_->EvalNormalPlaneFromEdgeExtremity(edge, 1, plane), kOk);
  ExpectNear(plane.GetOrigin(), end);
  ExpectNear(plane.GetNormal().GetVector(), end - start);
}

// A vertex off the edge fails everywhere a vertex goes with the edge, without writing the side.
TEST_F(KyrTopMathEvalToolKitTest, VertexOffTheEdge_FailsAndKeepsSide) {
  KyrEdge* edge = EdgeItf(edge_);
  KyrVertex* far = VertexItf(brep_.Vertex(KyrMathPoint(1, 1, 1)));
  KyrMathDirection tangent;
  KyrMathPoint point;
  KyrMathPlane plane;
  short side = 5;
  EXPECT_EQ(toolkit_->GetTangentOnEdgeFromVertex(edge, far, tangent, &side), kFail);
  EXPECT_EQ(toolkit_->EvalNormalPlaneOnEdgeFromVertex(edge, far, plane, &side), kFail);
  EXPECT_EQ(side, 5);
  EXPECT_EQ(toolkit_->GetPointOnEdgeFromVertex(edge, far, point), kFail);
  EXPECT_EQ(toolkit_->EvalPointOnFaceFromEdgeVertex(FaceItf(bottom_), edge, far, point), kFail);
  KyrVertex* origin = VertexItf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  ASSERT_EQ(toolkit_->GetTangentOnEdgeFromVertex(edge, origin, tangent, &side), kOk);
  EXPECT_EQ(side, brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)) ? 1 : -1);
}

// At each end of the edge the point is the vertex's own and the tangent the edge's tangent there
// (the edge curve's direction, not the way out of the vertex); the side says which end it is.
// A vertex off the edge fails and leaves the side unwritten.
TEST_F(KyrTopMathEvalToolKitTest, PointAndTangentAtAnEdgeVertex) {
  KyrEdge* edge = EdgeItf(edge_);
  const bool forwards = brep_.RunsFrom(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const KyrMathVector along = forwards ? KyrMathVector(1, 0, 0) : KyrMathVector(-1, 0, 0);
  const struct {
    KyrMathPoint at;
    short side;
  } ends[] = {{KyrMathPoint(0, 0, 0), static_cast<short>(forwards ? 1 : -1)},
              {KyrMathPoint(1, 0, 0), static_cast<short>(forwards ? -1 : 1)}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.side);
    KyrMathPoint point(7, 7, 7);
    KyrMathDirection tangent;
    short side = 5;
    ASSERT_EQ(toolkit_->GetPointAndTangentOnEdgeFromVertex(edge, VertexItf(brep_.Vertex(end.at)),
                                                           point, tangent, &side),
              kOk);
    ExpectNear(point, end.at);
    ExpectNear(tangent.GetVector(), along);
    EXPECT_EQ(side, end.side);
    ASSERT_EQ(toolkit_->GetPointAndTangentOnEdgeFromVertex(edge, VertexItf(brep_.Vertex(end.at)),
                                                           point, tangent, nullptr),
              kOk)
        << "the side is optional";
  }
  KyrMathPoint point;
  KyrMathDirection tangent;
  short side = 5;
  EXPECT_EQ(toolkit_->GetPointAndTangentOnEdgeFromVertex(
                edge, VertexItf(brep_.Vertex(KyrMathPoint(1, 1, 1))), point, tangent, &side),
            kFail);
  EXPECT_EQ(side, 5);
}

// A point of an edge seen on either of its faces is the edge's own point at that parameter; on
// a face the edge does not bound there is no curve of the edge to go through, and it fails.
TEST_F(KyrTopMathEvalToolKitTest, PointOnAFaceFromItsEdge) {
  KyrEdge* edge = EdgeItf(edge_);
  KyrMathPoint onEdge;
  ASSERT_EQ(toolkit_->EvalPointOnEdge(edge, 0.25, onEdge), kOk);
  for (KyrVqFace* face : {bottom_, front_}) {
    KyrMathPoint point(7, 7, 7);
    ASSERT_EQ(toolkit_->EvalPointOnFaceFromEdge(FaceItf(face), edge, 0.25, point), kOk);
    ExpectNear(point, onEdge);
  }
  KyrMathPoint point;
  EXPECT_EQ(toolkit_->EvalPointOnFaceFromEdge(FaceItf(cube_.faces[1]), edge, 0.25, point), kFail)
      << "the top face";
  EXPECT_EQ(toolkit_->EvalPointOnFaceFromEdge(nullptr, edge, 0.25, point), kFail);
}

// At a corner of a face's loop the point and normal are the means of those seen through the
// two edges of the loop that meet there: the corner itself and the face's outward normal. The
// first edge that does not end at the vertex stops it.
TEST_F(KyrTopMathEvalToolKitTest, PointAndNormalAtALoopCorner) {
  const KyrMathPoint corner(1, 0, 0);
  KyrVertex* vertex = VertexItf(brep_.Vertex(corner));
  KyrEdge* shared = EdgeItf(edge_);
  const struct {
    KyrVqFace* face;
    KyrMathPoint other;  // the far end of the face's second edge at the corner
    KyrMathVector normal;
  } corners[] = {{bottom_, KyrMathPoint(1, 1, 0), KyrMathVector(0, 0, -1)},
                 {front_, KyrMathPoint(1, 0, 1), KyrMathVector(0, -1, 0)}};
  for (const auto& c : corners) {
    SCOPED_TRACE(c.normal.GetZ() != 0 ? "bottom" : "front");
    KyrEdge* second = EdgeItf(brep_.Edge(corner, c.other));
    KyrMathPoint point(7, 7, 7);
    KyrMathDirection normal;
    ASSERT_EQ(toolkit_->EvalPointAndNormalOnFaceFromLoopVertex(FaceItf(c.face), vertex, shared,
                                                               second, point, normal),
              kOk);
    ExpectNear(point, corner);
    ExpectNear(normal.GetVector(), c.normal);
  }
  KyrEdge* away = EdgeItf(brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0)));
  KyrMathPoint point;
  KyrMathDirection normal;
  EXPECT_EQ(toolkit_->EvalPointAndNormalOnFaceFromLoopVertex(FaceItf(bottom_), vertex, away, shared,
                                                             point, normal),
            kFail);
  EXPECT_EQ(toolkit_->EvalPointAndNormalOnFaceFromLoopVertex(FaceItf(bottom_), vertex, shared, away,
                                                             point, normal),
            kFail);
}

// Normals are the faces' outward normals; along the shared edge the two faces see the edge run
// opposite ways, so their loop tangents are opposite.
TEST_F(KyrTopMathEvalToolKitTest, NormalsAndLoopTangentsOfTwoFaces) {
  KyrEdge* edge = EdgeItf(edge_);
  KyrMathDirection normal;
  ASSERT_EQ(toolkit_->EvalNormalOnFaceFromEdge(FaceItf(bottom_), edge, 0.5, normal), kOk);
  ExpectNear(normal.GetVector(), KyrMathVector(0, 0, -1));
  KyrMathPoint centre;
  ASSERT_EQ(toolkit_->EstimateCenterPointAndNormalOnFaceSupport(FaceItf(front_), centre, normal),
            kOk);
  ExpectNear(centre, KyrMathPoint(0.5, 0, 0.5));
  ExpectNear(normal.GetVector(), KyrMathVector(0, -1, 0));
  KyrMathPoint p1, p2;
  KyrMathDirection t1, t2, n1, n2, along;
  ASSERT_EQ(toolkit_->EvalOnFaceFromEdge(FaceItf(bottom_), edge, 0.5, p1, t1, n1), kOk);
  ASSERT_EQ(toolkit_->EvalOnFaceFromEdge(FaceItf(front_), edge, 0.5, p2, t2, n2), kOk);
  ASSERT_EQ(toolkit_->EvalTangentOnEdge(edge, 0.5, along), kOk);
  ExpectNear(p1, KyrMathPoint(0.5, 0, 0));
  ExpectNear(p2, KyrMathPoint(0.5, 0, 0));
  ExpectNear(t1.GetVector(), -t2.GetVector());
  EXPECT_NEAR(std::fabs(t1.Dot(along.GetVector())), 1.0, 1e-12);
  ExpectNear(n1.GetVector(), KyrMathVector(0, 0, -1));
  ExpectNear(n2.GetVector(), KyrMathVector(0, -1, 0));
}

TEST_F(KyrTopMathEvalToolKitTest, TangentPlaneAndAxisOfAFace) {
  KyrMathPlane plane;
  ASSERT_EQ(toolkit_->EvalTangentPlaneOnFace(FaceItf(bottom_), KyrSurParam(0.25, 0.75), plane),
            kOk);
  ExpectNear(plane.GetNormal().GetVector(), KyrMathVector(0, 0, -1));
  EXPECT_NEAR(plane.GetOrigin().GetZ(), 0.0, 1e-12);
  KyrMathAxis axis;
  ASSERT_EQ(toolkit_->EstimateCenter3DAxisSystemOnFaceSupport(FaceItf(bottom_), axis), kOk);
  ExpectNear(axis.GetOrigin(), KyrMathPoint(0.5, 0.5, 0));
  ExpectNear(axis.GetThirdDirection().GetVector(), KyrMathVector(0, 0, -1));
}

// The normal of a face at one of its corners, found by walking the face's loop; an edge's own
// point gives it through the edge; a cell off the face fails.
TEST_F(KyrTopMathEvalToolKitTest, NormalFromAGeometricPoint) {
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrMathDirection normal;
  KyrMathPoint point;
  ASSERT_EQ(toolkit_->EvalPointAndNormalOnFaceFromGeoPoint(FaceItf(bottom_), VertexItf(corner),
                                                           corner->GetPoint(), point, normal),
            kOk);
  ExpectNear(normal.GetVector(), KyrMathVector(0, 0, -1));
  ExpectNear(point, KyrMathPoint(1, 0, 0));
  KyrVertex* far = VertexItf(brep_.Vertex(KyrMathPoint(1, 1, 1)));
  EXPECT_EQ(toolkit_->EvalNormalOnFaceFromGeoPoint(
                FaceItf(bottom_), far, brep_.Vertex(KyrMathPoint(1, 1, 1))->GetPoint(), normal),
            kFail);
  EXPECT_EQ(toolkit_->EvalNormalOnFaceFromGeoPoint(FaceItf(bottom_), EdgeItf(edge_),
                                                   corner->GetPoint(), normal),
            kFail)
      << "a vertex point is no point on the edge's curve";
}

// A vertex held by a vertex-in-face domain gives the face's normal through its point on the
// face's plane.
TEST(KyrTopMathEvalToolKitVertexInFaceTest, NormalAtAnInnerVertex) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::FaceWithVertex model = brep.MakeVertexInFace();
  std::unique_ptr<KyrTopMathEvalToolKit> toolkit(KyrCreateTopMathEvalToolKit(&factory, nullptr));
  KyrMathDirection normal(1, 0, 0);
  KyrMathPoint point;
  ASSERT_EQ(
      toolkit->EvalPointAndNormalOnFaceFromGeoPoint(FaceItf(model.face), VertexItf(model.vertex),
                                                    model.vertex->GetPoint(), point, normal),
      kOk);
  ExpectNear(normal.GetVector(), KyrMathVector(0, 0, 1));
  ExpectNear(point, KyrMathPoint(0.5, 0.5, 0));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A vertex point made of several points gives all of them, in order.
TEST_F(KyrTopMathEvalToolKitTest, PointsOfAVertex) {
  KyrListValKyrMathPoint points;
  KyrVertex* origin = VertexItf(brep_.Vertex(KyrMathPoint(0, 0, 0)));
  ASSERT_EQ(toolkit_->GetPointsFromVertex(origin, points), kOk);
  ASSERT_EQ(points.Size(), 3) << "three edges end at a cube corner";
  for (int i = 1; i <= points.Size(); ++i) ExpectNear(points[i], KyrMathPoint(0, 0, 0));
  KyrMathPoint point;
  EXPECT_EQ(toolkit_->GetPointFromVertex(origin, point), kOk);
  ExpectNear(point, KyrMathPoint(0, 0, 0));
}

// The unit square [0,1]^2 of the plane z = 0 with the planar toolkit on that plane.
class KyrTopMathEvalToolKit2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    plane_ =
        factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
    face_ = brep_.MakeFaceOnPlane(plane_, KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    toolkit_ = KyrCreateTopMathEvalToolKit2D(plane_, nullptr);
    ASSERT_NE(toolkit_, nullptr);
  }
  void TearDown() override {
    delete toolkit_;
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrEdge* Edge(double u0, double v0, double u1, double v1) {
    return EdgeItf(brep_.Edge(KyrMathPoint(u0, v0, 0), KyrMathPoint(u1, v1, 0)));
  }
  KyrVertex* Vertex(double u, double v) { return VertexItf(brep_.Vertex(KyrMathPoint(u, v, 0))); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrPlane* plane_ = nullptr;
  KyrVqFace* face_ = nullptr;
  KyrTopMathEvalToolKit2D* toolkit_ = nullptr;
};

// Around the counter-clockwise square, each corner turns by +pi/2 whichever way the edges
// run; the reversed pair turns by -pi/2.
TEST_F(KyrTopMathEvalToolKit2DTest, TurningAnglesOfTheSquare) {
  struct Corner {
    double u, v;
    double inU, inV;    // the start of the edge arriving at the corner
    double outU, outV;  // the end of the edge leaving it
  };
  const Corner corners[] = {
      {1, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 1}, {0, 1, 1, 1, 0, 0}, {0, 0, 0, 1, 1, 0}};
  for (const Corner& c : corners) {
    double angle = 0.0;
    KyrEdge* arriving = Edge(c.inU, c.inV, c.u, c.v);
    KyrEdge* leaving = Edge(c.u, c.v, c.outU, c.outV);
    ASSERT_EQ(toolkit_->EvalAngleAtVertex(arriving, leaving, Vertex(c.u, c.v), angle), kOk);
    EXPECT_NEAR(angle, kPi / 2, 1e-12) << "corner (" << c.u << ", " << c.v << ")";
    ASSERT_EQ(toolkit_->EvalAngleAtVertex(leaving, arriving, Vertex(c.u, c.v), angle), kOk);
    EXPECT_NEAR(angle, -kPi / 2, 1e-12) << "reversed at (" << c.u << ", " << c.v << ")";
  }
  double angle = 1.0;
  EXPECT_EQ(toolkit_->EvalAngleAtVertex(Edge(0, 0, 1, 0), Edge(1, 1, 0, 1), Vertex(0, 0), angle),
            kFail);
  EXPECT_EQ(angle, 0.0);
}

TEST_F(KyrTopMathEvalToolKit2DTest, PointsTangentsAndLinesInThePlane) {
  KyrEdge* edge = Edge(1, 0, 1, 1);
  KyrMathPoint2D point;
  ASSERT_EQ(toolkit_->EstimateCenterPointOnEdge(edge, point), kOk);
  EXPECT_NEAR(point.GetU(), 1.0, 1e-12);
  EXPECT_NEAR(point.GetV(), 0.5, 1e-12);
  ASSERT_EQ(toolkit_->GetPointFromVertex(Vertex(1, 1), point), kOk);
  EXPECT_NEAR(point.GetU(), 1.0, 1e-12);
  EXPECT_NEAR(point.GetV(), 1.0, 1e-12);
  KyrMathDirection2D tangent;
  short side = 0;
  ASSERT_EQ(toolkit_->GetTangentOnEdgeFromVertex(edge, Vertex(1, 0), tangent, &side), kOk);
  EXPECT_NEAR(std::fabs(tangent.GetV()), 1.0, 1e-12);
  EXPECT_EQ(side == 1 || side == -1, true);
  EXPECT_EQ(toolkit_->GetTangentOnEdgeFromVertex(edge, Vertex(0, 0), tangent, &side), kFail);
  EXPECT_EQ(side, 2);
  unsigned char straight = 0;
  KyrMathLine2D line;
  ASSERT_EQ(toolkit_->GetLine2DFromEdge(edge, straight, line), kOk);
  EXPECT_EQ(straight, 1);
  EXPECT_NEAR(line.DistanceTo(KyrMathPoint2D(1, 7)), 0.0, 1e-12);
  ASSERT_EQ(toolkit_->EvalPointOnFace(FaceItf(face_), KyrSurParam(0.3, 0.6), point), kOk);
  EXPECT_EQ(point, KyrMathPoint2D(0.3, 0.6));
  EXPECT_EQ(toolkit_->GetPointFromEdgeExtremity(edge, 2, point), kFail);
}

// Another plane object with the very same frame is the toolkit's plane; a frame one bit off is
// not, and the evaluation fails.
TEST_F(KyrTopMathEvalToolKit2DTest, SamePlaneByFrame) {
  KyrPlane* twin =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrTopMathEvalToolKit2D* other = KyrCreateTopMathEvalToolKit2D(twin, nullptr);
  KyrMathPoint2D point;
  EXPECT_EQ(other->EstimateCenterPointOnFaceSupport(FaceItf(face_), point), kOk);
  delete other;
  KyrTopMathEvalToolKit2D* shifted =
      KyrCreateTopMathEvalToolKit2D(&factory_,
                                    KyrMathPlane(KyrMathPoint(0, 0, std::nextafter(0.0, 1.0)),
                                                 KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)),
                                    nullptr);
  EXPECT_EQ(shifted->EstimateCenterPointOnFaceSupport(FaceItf(face_), point), kFail);
  EXPECT_EQ(shifted->EstimateCenterPointOnEdge(Edge(0, 0, 1, 0), point), kFail);
  delete shifted;
  EXPECT_EQ(KyrCreateTopMathEvalToolKit2D(static_cast<KyrPlane*>(nullptr), nullptr), nullptr);
  EXPECT_EQ(KyrCreateTopMathEvalToolKit2D(nullptr, KyrMathPlane(), nullptr), nullptr);
}
// The edges of a polyline wire are read on their polylines: a point in the toolkit's plane is
// given in its frame (a plane's parameters), the tangent along the edge's own direction on the
// polyline, the extremities as the edge runs; a polyline out of the plane gives nothing.
TEST(KyrTopMathEvalToolKit2DPolylineTest, PolylineEdgesReadInTheFrame) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  ASSERT_NE(impl, nullptr);
  const auto edgeOn = [&](KyrEdgeCurve* curve, short orientation) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
    edge->SetCurve(curve, orientation);
    KyrVqWire* wire = impl->CreateWireInContainer();
    wire->AddCellImpl(edge, 1);
    impl->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return EdgeItf(edge);
  };
  KyrEdge* along = edgeOn(
      KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 0}, {2, 0, 0}, {4, 2, 0}, {6, 2, 0}}), 1);
  KyrEdge* back = edgeOn(
      KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 0}, {2, 0, 0}, {4, 2, 0}, {6, 2, 0}}), -1);
  KyrEdge* above = edgeOn(KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 5}, {2, 0, 5}}), 1);
  KyrTopMathEvalToolKit2D* toolkit = KyrCreateTopMathEvalToolKit2D(
      &factory, KyrMathPlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)),
      nullptr);
  ASSERT_NE(toolkit, nullptr);
  KyrMathPoint2D point(9, 9);
  KyrMathDirection2D tangent;
  ASSERT_EQ(toolkit->EvalPointAndTangentOnEdge(along, KyrCrvParam(1.5), point, tangent), kOk);
  EXPECT_NEAR(point.GetU(), 3.0, 1e-12);
  EXPECT_NEAR(point.GetV(), 1.0, 1e-12);
  EXPECT_NEAR(tangent.GetU(), std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(tangent.GetV(), std::sqrt(0.5), 1e-12);
  ASSERT_EQ(toolkit->EvalTangentOnEdge(back, KyrCrvParam(0.5), tangent), kOk);
  EXPECT_NEAR(tangent.GetU(), -1.0, 1e-12) << "the edge runs against its polyline";
  EXPECT_NEAR(tangent.GetV(), 0.0, 1e-12);
  // The extremities are the edge's: the start of `back` is the polyline's end.
  ASSERT_EQ(toolkit->GetStartPointOnEdge(back, point), kOk);
  EXPECT_NEAR(point.GetU(), 6.0, 1e-12);
  EXPECT_NEAR(point.GetV(), 2.0, 1e-12);
  ASSERT_EQ(toolkit->GetEndPointOnEdge(along, point), kOk);
  EXPECT_NEAR(point.GetU(), 6.0, 1e-12);
  EXPECT_EQ(toolkit->EvalPointOnEdge(above, KyrCrvParam(0.5), point), kFail);
  // Its line: the bent polyline is no line; a straight one runs as the edge does.
  KyrEdge* straightBack =
      edgeOn(KyrPolyhedralEdgeCurve::Create(&factory, {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}}), -1);
  unsigned char straight = 2;
  KyrMathLine2D line;
  EXPECT_EQ(toolkit->GetLine2DFromEdge(along, straight, line), 1);
  EXPECT_EQ(straight, 0);
  ASSERT_EQ(toolkit->GetLine2DFromEdge(straightBack, straight, line), kOk);
  EXPECT_EQ(straight, 1);
  EXPECT_EQ(line.GetStart(), KyrMathPoint2D(3, 3));
  EXPECT_EQ(line.GetEnd(), KyrMathPoint2D(0, 0));
  EXPECT_EQ(toolkit->GetLine2DFromEdge(above, straight, line), kFail);
  delete toolkit;

  // On a plane turned a quarter about z, from (1, 0, 0): its parameters.
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(-1, 0, 0));
  KyrTopMathEvalToolKit2D* onPlane = KyrCreateTopMathEvalToolKit2D(plane, nullptr);
  ASSERT_NE(onPlane, nullptr);
  ASSERT_EQ(onPlane->EvalPointAndTangentOnEdge(along, KyrCrvParam(0.5), point, tangent), kOk);
  EXPECT_NEAR(point.GetU(), 0.0, 1e-12);
  EXPECT_NEAR(point.GetV(), 0.0, 1e-12);
  EXPECT_NEAR(tangent.GetU(), 0.0, 1e-12);
  EXPECT_NEAR(tangent.GetV(), -1.0, 1e-12);
  delete onPlane;
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
