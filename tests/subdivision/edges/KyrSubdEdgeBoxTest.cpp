// The boxes of the engine edges of a model's loops: the box on the support is a parameter box on
// the edge's two points whose interval is the p-line's box on the face's plane, its 3D box the
// edge's segment; the box is kept until it is reset.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrSubdBoundingBoxS.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// The point of the model vertex behind a bounding vertex.
KyrMathPoint PointOf(KyrSubdBoundingVertex* vertex) {
  auto* model = static_cast<KyrVqVertex*>(vertex->GetClass());
  return model->GetPoint()->GetMathPoint();
}

// Every edge of every loop of the closed cube: the 3D box of its box on the support holds its
// two end points and is as thin as the segment across; the UV interval lies on the face's
// surface and is the square's side in parameters; the same box comes back until reset.
TEST(KyrSubdEdgeBox, CubeLoopEdges_BoxOnSupportIsTheSegmentsBoxKeptUntilReset) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  int edges = 0;
  for (KyrVqFace* face : cube.faces) {
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        SCOPED_TRACE(edges);
        KyrSubdBoundingBox* box = edge->CalculateBoxOnSupport();
        ASSERT_NE(box, nullptr);
        KyrSubdBoundingBoxS* parameterBox = box->GetBoxS();
        ASSERT_EQ(parameterBox, box);
        EXPECT_EQ(parameterBox->GetStart(), edge->GetStart()->GetPOEC());
        EXPECT_EQ(parameterBox->GetEnd(), edge->GetEnd()->GetPOEC());
        KyrSubdBoundingBoxUV* uv = edge->GetBoxUV();
        ASSERT_NE(uv, nullptr);
        EXPECT_EQ(uv->GetSurface(), static_cast<KyrSurface*>(KyrTestBrep::PlaneOf(face)));
        double lowU = 0, lowV = 0, highU = 0, highV = 0;
        uv->GetLimits().GetExtremities(lowU, lowV, highU, highV);
        EXPECT_NEAR((highU - lowU) + (highV - lowV), 1.0, 1e-12);

        KyrMathBox math;
        edge->GetMathBox(math);
        const KyrMathPoint a = PointOf(edge->GetStart());
        const KyrMathPoint b = PointOf(edge->GetEnd());
        EXPECT_TRUE(math.IsContaining(a, 1e-9));
        EXPECT_TRUE(math.IsContaining(b, 1e-9));
        const KyrMathPoint low = math.GetLow();
        const KyrMathPoint high = math.GetHigh();
        const double spans = (high.GetX() - low.GetX()) + (high.GetY() - low.GetY()) +
                             (high.GetZ() - low.GetZ());
        EXPECT_NEAR(spans, 1.0, 1e-3);

        EXPECT_EQ(edge->CalculateBoxOnSupport(), box);
        edge->ResetBoundingBox();
        EXPECT_EQ(edge->GetBox(), nullptr);
        EXPECT_NE(edge->CalculateBoxOnSupport(), nullptr);
        ++edges;
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
  }
  EXPECT_EQ(edges, 24);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The edges of a wire run on their edge curves alone: the box on the support is the 3D edge box,
// whose interval has no surface and holds the segment's 3D box.
TEST(KyrSubdEdgeBox, WireEdges_ThreeDEdgeBoxWithoutSurface) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  int edges = 0;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    ASSERT_EQ(edge->ReturnPCurve(), nullptr);
    KyrSubdBoundingBox* box = edge->CalculateBoxOnSupport();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(edge->Calculate3DEdgeBox(), box);
    KyrSubdBoundingBoxUV* interval = edge->GetBoxUV();
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->GetSurface(), nullptr);
    KyrMathBox math;
    edge->GetMathBox(math);
    EXPECT_TRUE(math.IsContaining(PointOf(edge->GetStart()), 1e-9));
    EXPECT_TRUE(math.IsContaining(PointOf(edge->GetEnd()), 1e-9));
    ++edges;
    edge = wire->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  EXPECT_EQ(edges, 3);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
