/*
 * Builds two coplanar faces that cover the same rectangle, one bounded by four edges and one by
 * five. Make has the KyrTestBrep build the old face, looks up the curve and p-line of its bottom
 * edge, places a middle point on that curve, and bounds the new face with two half edges and the
 * old face's other three edges. Surface, curve and p-lines are thus shared, and only the topology
 * of the bottom side differs.
 */
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

/// An old face, the rectangle [0, 2] x [0, 1] on z = 0, and a new face on its plane that splits
/// its bottom edge at (1, 0) into two edges on the same edge curve and p-curve and keeps its
/// other sides.
struct KyrTestSplitEdgeFace {
  KyrVqFace* old = nullptr;
  KyrVqFace* made = nullptr;

  /// Builds both faces in `brep`; fails the test (fatally) when a piece is missing.
  void Make(KyrGeoFactory& factory, KyrTestBrep& brep) {
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    old = brep.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}});
    KyrPlane* plane = KyrTestBrep::PlaneOf(old);
    const KyrMathPoint p00(0, 0, 0), p20(2, 0, 0), p21(2, 1, 0), p01(0, 1, 0), p10(1, 0, 0);
    KyrVqEdge* bottom = brep.Edge(p00, p20);
    KyrPLine* pline = KyrTestBrep::PLineOf(bottom, old);
    KyrEdgeCurve* curve = bottom->GetCurve();
    // A failed assertion leaves Make at once. Since made is assigned only after the last of them,
    // a failed build on a new object leaves made null although old is set.
    ASSERT_NE(pline, nullptr);
    ASSERT_NE(curve, nullptr);
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
    bottom->GetVerticesPointsOnEdgeCurve(&start, &end);
    // Parameter 0.5 has to name the same place as p10, the vertex of the split: x = 1, halfway
    // between 0 and 2.
    KyrPointOnEdgeCurve* middle =
        factory.CreatePointOnEdgeCurve(curve->GetCurve(1), KyrCrvParam(0.5), curve);
    ASSERT_NE(middle, nullptr);
    KyrVqVertex* split = brep.Vertex(p10);
    // Ties the split vertex to the shared curve, and not just to a position in space.
    static_cast<KyrMacroPoint*>(split->GetPoint())->AddPoint(middle);
    KyrVqBody* body = brep.Body();
    // Makes a half edge that runs on the whole curve; only its vertices and the points a and b
    // limit it, so the curve itself is never cut.
    auto halfOf = [&](KyrVqVertex* from, KyrVqVertex* to, KyrPointOnEdgeCurve* a,
                      KyrPointOnEdgeCurve* b) {
      KyrVqEdge* half = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
      half->SetCurve(curve, 1);
      half->SetStartVertex(from, 1);
      half->SetEndVertex(to, 1);
      half->SetVerticesPointsOnEdgeCurve(a, b);
      return half;
    };
    // Both halves take the same split vertex and the same middle point, which is what joins them:
    // the first covers x from 0 to 1, the second from 1 to 2.
    KyrVqEdge* first = halfOf(brep.Vertex(p00), split, start, middle);
    KyrVqEdge* second = halfOf(split, brep.Vertex(p20), middle, end);
    made = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    made->SetSurface(plane, 1);
    KyrLoop* loop = body->CreateLoop(1);
    made->AddDomain(loop, 1);
    auto add = [&](KyrVqEdge* edge, KyrPLine* support) {
      made->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, support);
    };
    // Edges go in by order round the loop: (0,0) to (1,0) to (2,0), then by (2,1) and (0,1) back
    // to (0,0).
    add(first, pline);
    add(second, pline);
    for (const auto& [a, b] : {std::make_pair(p20, p21), std::make_pair(p21, p01),
                               std::make_pair(p01, p00)}) {
      KyrVqEdge* edge = brep.Edge(a, b);
      add(edge, KyrTestBrep::PLineOf(edge, old));
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  }
};
