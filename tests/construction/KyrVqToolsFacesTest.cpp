// Planar crowns of revolution and the centre of a shell: faces bounded by lines only are no
// crown at any level, faces with arcs about one centre are; null arguments are reported.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqTools.h"
#include "KyrVqVertex.h"

namespace {

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// One side of a planar face on z = 0 (u = x, v = y): a straight side from `from` to `to`, or,
// with a radius, the arc about `from` from the angle `start` to `end`.
struct Side {
  KyrSurParam from, to;
  double radius = 0, start = 0, end = 0;
};

// A face of one loop on the plane z = 0 made of `sides` in order; vertices are shared by place.
KyrVqFace* MakeFaceOfSides(KyrGeoFactory& factory, KyrVqBody* body,
                           const std::vector<Side>& sides) {
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  std::vector<std::pair<KyrSurParam, KyrVqVertex*>> vertices;
  auto vertexAt = [&](const KyrSurParam& at) {
    for (const auto& [place, vertex] : vertices)
      if (place.GetPoint2D().DistanceTo(at.GetPoint2D()) < 1e-9) return vertex;
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    vertices.emplace_back(at, v);
    return v;
  };
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
  face->SetSurface(plane, 1);
  KyrLoop* loop = body->CreateLoop(1);
  face->AddDomain(loop, 1);
  for (const Side& side : sides) {
    KyrPCurve* pcurve = nullptr;
    double low = 0, high = 1;
    KyrSurParam a = side.from, b = side.to;
    if (side.radius > 0) {
      pcurve = factory.CreatePCircle(plane, side.from, KyrMathVector2D(side.radius, 0),
                                     KyrMathVector2D(0, side.radius));
      low = side.start;
      high = side.end;
      a = pcurve->EvalParam(KyrCrvParam(low));
      b = pcurve->EvalParam(KyrCrvParam(high));
    } else {
      pcurve = factory.CreatePLine(plane, side.from, side.to);
    }
    KyrVqVertex* from = vertexAt(a);
    KyrVqVertex* to = vertexAt(b);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(pcurve);
    edge->SetCurve(curve, 1);
    edge->SetStartVertex(from, 1);
    edge->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pcurve, KyrCrvParam(low), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pcurve, KyrCrvParam(high), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pcurve);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  return face;
}

// With the newer level a single loop of 3 or 4 lines passes the count and curve rules, but a
// crown needs at least one circle; with the older one such loops fail the count rule.
TEST(KyrVqToolsPlanarCrown, FacesOfLines_NeverCrownsWithoutReport) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0);
  const KyrMathVector v(0, 1, 0);
  KyrVqFace* faces[] = {brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}),
                        brep.MakeFace(origin, u, v, {{{0, 0}, {1, 0}, {0, 1}}}),
                        brep.MakeFaceWithHole()};
  for (const int level : {KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra - 1,
                          KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra}) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    const KyrTopData data(configuration);
    configuration->Release();
    for (KyrVqFace* face : faces) {
      KyrOrxnullHooks::Reset();
      KyrMathLine axis;
      EXPECT_FALSE(KyrVqTools::IsFaceAPlanarRevolCrown(&data, Itf(face), axis));
      EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    }
  }
}

// Faces bounded by arcs: a disc of two arcs is a crown at every level, its axis through their
// centre along the plane's normal; a half disc (an arc and its diameter) and a quarter disc (two
// radii and an arc) only at the newer level, where lines may join the arcs; two arcs about
// different centres are no crown.
TEST(KyrVqToolsPlanarCrown, FacesWithArcs_CrownsAboutTheirCentre) {
  const double pi = 3.14159265358979323846;
  struct Case {
    const char* name;
    std::vector<Side> sides;
    bool older, newer;  // a crown below the level, from the level on
  };
  const std::vector<Case> cases = {
      {"disc of two arcs",
       {{KyrSurParam(2, 1), {}, 1.0, 0.0, pi}, {KyrSurParam(2, 1), {}, 1.0, pi, 2 * pi}},
       true,
       true},
      {"half disc",
       {{KyrSurParam(2, 1), {}, 1.0, 0.0, pi}, {KyrSurParam(1, 1), KyrSurParam(3, 1)}},
       false,
       true},
      {"quarter disc",
       {{KyrSurParam(2, 1), KyrSurParam(3, 1)},
        {KyrSurParam(2, 1), {}, 1.0, 0.0, pi / 2},
        {KyrSurParam(2, 2), KyrSurParam(2, 1)}},
       false,
       true},
      {"two centres",
       {{KyrSurParam(2, 1), {}, 1.0, 0.0, pi},
        {KyrSurParam(2, 1.5), {}, std::sqrt(1.25), pi + std::atan(0.5), 2 * pi - std::atan(0.5)}},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    KyrVqFace* face = MakeFaceOfSides(factory, brep.Body(), c.sides);
    for (const int level : {KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra - 1,
                            KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra}) {
      auto* configuration = new KyrSoftwareConfiguration(level);
      const KyrTopData data(configuration);
      configuration->Release();
      ForgetOwedMembersMet();
      KyrMathLine axis;
      const bool expected =
          level < KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra ? c.older : c.newer;
      EXPECT_EQ(KyrVqTools::IsFaceAPlanarRevolCrown(&data, Itf(face), axis), expected) << level;
      EXPECT_TRUE(NoOwedMemberMet());
      if (!expected) continue;
      EXPECT_NEAR(axis.GetOrigin().DistanceTo(KyrMathPoint(2, 1, 0)), 0.0, 1e-12);
      EXPECT_NEAR(std::fabs(axis.GetDirection().GetZ()), 1.0, 1e-12);
    }
  }
}

TEST(KyrVqToolsPlanarCrown, NullArguments_NullReport) {
  KyrOrxnullHooks::Reset();
  KyrMathLine axis;
  EXPECT_FALSE(KyrVqTools::IsFaceAPlanarRevolCrown(nullptr, nullptr, axis));
  KyrFace* face = nullptr;
  KyrSurParam parameter(0.25, 0.75);
  KyrVqTools::EstimateCenterParamOnShell(nullptr, face, parameter);
  EXPECT_EQ(parameter, KyrSurParam(0.25, 0.75));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
