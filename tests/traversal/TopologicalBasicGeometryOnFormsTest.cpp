// The shorter forms of the geometry of a cell on another: the point of a vertex on an edge
// reached through the edge's curve on a face, and the forms that take no configuration.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "TopologicalBasic.h"

namespace {

KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }

// Two squares apart on one plane and a tilted square; an edge of the first square and a lone
// vertex that does not bound it.
class TopologicalBasicGeometryOnFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    const KyrMathVector u(1, 0, 0);
    const KyrMathVector v(0, 1, 0);
    KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), u, v);
    first_ = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v,
                                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    far_ = brep_.MakeFaceOnPlane(plane, KyrMathPoint(0, 0, 0), u, v,
                                 {{{0, 2}, {1, 2}, {1, 3}, {0, 3}}});
    tilted_ = brep_.MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(0, 0, 1), v,
                             {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    lone_ = brep_.Vertex(KyrMathPoint(0.5, 3, 0));
    vertex_ = static_cast<KyrVertex*>(lone_->GetInterface());
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override { configuration_->Release(); }

  // Gives the lone vertex's macro point a point on the edge's curve at 0.25.
  KyrPointOnEdgeCurve* PutLoneVertexOnTheEdgeCurve() {
    KyrEdgeCurve* curve = edge_->GetCurve();
    KyrPointOnEdgeCurve* point =
        factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.25), curve);
    static_cast<KyrMacroPoint*>(lone_->GetPoint())->AddPoint(point);
    return point;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* first_ = nullptr;
  KyrVqFace* far_ = nullptr;
  KyrVqFace* tilted_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* lone_ = nullptr;
  KyrVertex* vertex_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// The p-curve form gives the edge's curve on the face (also on a face the edge does not bound)
// and the vertex's macro point on the edge's curve, with or without configuration. Without a
// curve on the face it answers null and clears a p-curve the caller left in the out argument.
TEST_F(TopologicalBasicGeometryOnFormsTest, PointThroughTheCurveOnTheFace) {
  KyrPLine* pline = KyrTestBrep::PLineOf(edge_, first_);
  ASSERT_NE(pline, nullptr);
  KyrPCurve* pcurve = nullptr;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration_, vertex_, EdgeItf(edge_), FaceItf(far_),
                                            pcurve),
            nullptr);
  EXPECT_EQ(pcurve, static_cast<KyrPCurve*>(pline));  // no point yet, the curve is still given

  KyrPointOnEdgeCurve* point = PutLoneVertexOnTheEdgeCurve();
  for (KyrVqFace* face : {first_, far_}) {
    pcurve = nullptr;
    EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration_, vertex_, EdgeItf(edge_),
                                              FaceItf(face), pcurve),
              point);
    EXPECT_EQ(pcurve, static_cast<KyrPCurve*>(pline));
    pcurve = nullptr;
    EXPECT_EQ(TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_), FaceItf(face), pcurve),
              point);
    EXPECT_EQ(pcurve, static_cast<KyrPCurve*>(pline));
  }

  pcurve = pline;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(configuration_, vertex_, EdgeItf(edge_),
                                            FaceItf(tilted_), pcurve),
            nullptr);
  EXPECT_EQ(pcurve, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The forms without configuration: the p-curve with its orientation (2 and null without a
// curve on the face), the vertex's point on the edge, and the vertex's parameter on the
// p-curve, which raises 0x20007 for a missing argument and when nothing gives a parameter.
TEST_F(TopologicalBasicGeometryOnFormsTest, FormsWithoutConfiguration) {
  short orientation = 0;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(EdgeItf(edge_), FaceItf(far_), orientation),
            static_cast<KyrPCurve*>(KyrTestBrep::PLineOf(edge_, first_)));
  EXPECT_EQ(orientation, 1);
  orientation = 0;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(EdgeItf(edge_), FaceItf(tilted_), orientation),
            nullptr);
  EXPECT_EQ(orientation, 2);

  KyrCrvParam param;
  KyrPCurve* pcurve = nullptr;
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_)), nullptr);
  EXPECT_EQ(KyrTestModel::CodeOf([&] {
              TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_), FaceItf(far_), param,
                                              pcurve);
            }),
            0x20007);
  EXPECT_EQ(KyrTestModel::CodeOf([&] {
              TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_), nullptr, param, pcurve);
            }),
            0x20007);

  KyrPointOnEdgeCurve* point = PutLoneVertexOnTheEdgeCurve();
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_)), point);
  KyrCrvParam onEdge;
  TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_), onEdge);
  KyrCrvParam expected;
  KyrPCurve* expectedCurve = nullptr;
  const bool expectedFound = TopologicalBasic::GetGeometryOn(
      configuration_, vertex_, EdgeItf(edge_), FaceItf(far_), expected, expectedCurve);
  EXPECT_EQ(TopologicalBasic::GetGeometryOn(vertex_, EdgeItf(edge_), FaceItf(far_), param, pcurve),
            expectedFound);
  EXPECT_EQ(pcurve, expectedCurve);
  EXPECT_DOUBLE_EQ(param.GetParam(), expected.GetParam());
  EXPECT_DOUBLE_EQ(onEdge.GetParam(), point->GetParam().GetParam());
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
