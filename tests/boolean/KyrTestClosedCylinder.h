// The closed cylinder the boolean tests build: three faces (the lateral face and two planar
// caps) in one closed shell of one volume of one lump, about a line along a frame's axis.

#pragma once

#include <gtest/gtest.h>

#include <numbers>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrMathVector2D.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrVertex.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace KyrTestCylinder {

inline constexpr double kTurn = 2.0 * std::numbers::pi;

// The directions of a cylinder's frame: its axis `z` and the directions `x` and `y` of the
// angles 0 and pi / 2 (a right-handed frame).
struct Frame {
  KyrMathVector x, y, z;
};
inline const Frame kAlongZ{KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1)};
inline const Frame kAlongX{KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0)};
inline const Frame kAlongY{KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0)};

// The closed cylinder of radius `radius` about the line through `foot` along `frame.z`, from
// height z0 to z1 along it, in `body`: three faces, each with orientation 1 (outwards) in one
// closed shell of one volume of one lump. The circles run with the angle and start at the seam
// (the meridian at angle 0, towards frame.x), the seam runs up; the lateral face uses the bottom
// circle and the seam at angle 2 pi forwards, the top circle and the seam at angle 0 backwards;
// each cap uses its circle once (the bottom backwards, the top forwards).
inline void MakeClosedCylinderAlong(KyrGeoFactory& factory, KyrVqBody* body,
                                    const KyrMathPoint& foot, const Frame& frame, double radius,
                                    double z0, double z1) {
  KyrMathAxis axis;
  axis.Set(foot, frame.x, frame.y, frame.z);
  KyrCylinder* cylinder = factory.CreateCylinder(axis, radius);
  auto vertex = [&] {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(body->CreateVertex());
    v->SetPoint(factory.CreateMacroPoint(), 1);
    return v;
  };
  KyrVqVertex* low = vertex();
  KyrVqVertex* high = vertex();
  // An edge on the edge curve of `reference` (a p-line on the cylinder, parameter 0 to 1).
  auto edge = [&](KyrPLine* reference, KyrVqVertex* from, KyrVqVertex* to, KyrEdgeCurve*& curve) {
    KyrVqEdge* e = KyrOrxTopologyImpl::GetImplementVqEdge(body->CreateEdge());
    curve = factory.CreateEdgeCurve(reference);
    e->SetCurve(curve, 1);
    e->SetStartVertex(from, 1);
    e->SetEndVertex(to, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(reference, KyrCrvParam(1), curve);
    e->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return e;
  };
  KyrEdgeCurve* bottomCurve = nullptr;
  KyrEdgeCurve* topCurve = nullptr;
  KyrEdgeCurve* seamCurve = nullptr;
  KyrPLine* bottomLine = factory.CreatePLine(cylinder, KyrSurParam(0, z0), KyrSurParam(kTurn, z0));
  KyrPLine* topLine = factory.CreatePLine(cylinder, KyrSurParam(0, z1), KyrSurParam(kTurn, z1));
  KyrPLine* seamAt0 = factory.CreatePLine(cylinder, KyrSurParam(0, z0), KyrSurParam(0, z1));
  KyrPLine* seamAt2Pi =
      factory.CreatePLine(cylinder, KyrSurParam(kTurn, z0), KyrSurParam(kTurn, z1));
  KyrVqEdge* bottomEdge = edge(bottomLine, low, low, bottomCurve);
  KyrVqEdge* topEdge = edge(topLine, high, high, topCurve);
  KyrVqEdge* seam = edge(seamAt0, low, high, seamCurve);
  EXPECT_TRUE(seamCurve->AddCurve(seamAt2Pi));

  KyrVqShell* shell = body->CreateShellInContainer(1);
  auto face = [&](KyrSurface* surface) {
    KyrVqFace* f = KyrOrxTopologyImpl::GetImplementVqFace(body->CreateFace());
    f->SetSurface(surface, 1);
    return f;
  };
  auto use = [](KyrVqFace* f, KyrLoop* loop, KyrVqEdge* e, short orientation, KyrPCurve* pcurve) {
    f->AddBoundingCell(static_cast<KyrCell*>(e->GetInterface()), orientation, loop, pcurve);
  };
  KyrVqFace* lateral = face(cylinder);
  KyrLoop* loop = body->CreateLoop(1);
  lateral->AddDomain(loop, 1);
  use(lateral, loop, bottomEdge, 1, bottomLine);
  use(lateral, loop, seam, 1, seamAt2Pi);
  use(lateral, loop, topEdge, -1, topLine);
  use(lateral, loop, seam, -1, seamAt0);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  // The caps: planes whose normal goes out of the solid, each circle a p-circle of the angle,
  // read through the map t -> 2 pi t from its edge curve.
  auto cap = [&](double z, const KyrMathVector& u, const KyrMathVector& v, KyrVqEdge* e,
                 KyrEdgeCurve* curve, short orientation) {
    const KyrMathPoint centre3d = foot + frame.z * z;
    KyrPlane* plane = factory.CreatePlane(centre3d, u, v);
    KyrSurParam centre;
    plane->InvertPoint(centre3d, centre);
    const KyrMathVector2D first((frame.x * radius).Dot(u), (frame.x * radius).Dot(v));
    const KyrMathVector2D second((frame.y * radius).Dot(u), (frame.y * radius).Dot(v));
    KyrPCircle* circle = factory.CreatePCircle(plane, centre, first, second);
    EXPECT_TRUE(curve->AddCurve(circle, KyrMapX(kTurn, 0.0)));
    KyrVqFace* f = face(plane);
    KyrLoop* l = body->CreateLoop(1);
    f->AddDomain(l, 1);
    use(f, l, e, orientation, circle);
    KyrOrxTopologyImpl::GetImplementVqLoop(l)->Done();
    return f;
  };
  KyrVqFace* bottom = cap(z0, frame.y, frame.x, bottomEdge, bottomCurve, -1);
  KyrVqFace* top = cap(z1, frame.x, frame.y, topEdge, topCurve, 1);
  for (KyrVqFace* f : {lateral, bottom, top}) shell->AddCellImpl(f, 1);

  KyrVqLump* lump = body->CreateLumpInContainer();
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(body->CreateVolume());
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  lump->AddCellImpl(volume, 1);
  body->AddDomain(static_cast<KyrDomain*>(lump->GetInterface()), 3);
}

}  // namespace KyrTestCylinder
