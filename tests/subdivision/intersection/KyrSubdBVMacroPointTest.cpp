// A bounding vertex's point on edge curve joins the macro point of its model vertex.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionTest.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

using namespace KyrSubdIntersectionTest;

namespace {

class KyrSubdBVMacroPointTest : public OwedMembersCheck {};

TEST_F(KyrSubdBVMacroPointTest, UpdateMacroPoint_AddsTheVertexPointOnce) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrEdgeCurve* curve = model->GetCurve();
  KyrVqVertex* vertex = brep.Vertex(KyrMathPoint(0, 0, 0));
  auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
  ASSERT_NE(macro, nullptr);
  EdgeWithEnds edge;
  KyrPointOnEdgeCurve* own = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(0.0), curve);
  edge.start.SetSupportPoint(own);
  EXPECT_EQ(SubdCodeOf([&] { edge.start.UpdateMacroPoint(); }), kAbort);  // no model vertex
  edge.start.SetClass(vertex);
  const int before = macro->GetNumberOfPoints();
  edge.start.UpdateMacroPoint();
  EXPECT_EQ(macro->GetNumberOfPoints(), before + 1);
  EXPECT_NE(macro->Locate(own), 0);
  edge.start.UpdateMacroPoint();  // already there
  EXPECT_EQ(macro->GetNumberOfPoints(), before + 1);
  // The edge's update of both ends reaches it too (the end has no model vertex: refused).
  EXPECT_EQ(SubdCodeOf([&] { edge.edge.UpdateMacroPoints(); }), kAbort);
  EXPECT_EQ(macro->GetNumberOfPoints(), before + 1);
  macro->RemovePoint(own);
  edge.start.SetClass(nullptr);
  edge.start.SetSupportPoint(nullptr);
}

}  // namespace
