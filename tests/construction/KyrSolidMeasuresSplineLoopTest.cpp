// The flux of a face on a torus bounded by a p-spline with many knots (a marched loop has
// thousands, and turns hard in a few of its steps): the measure must follow the spline's
// pieces, or its quadrature across their breaks drifts off the exact flux; and where the loop's
// two ends meet at its vertex apart within the resolution, the measure closes the chain there.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSolidMeasures.h"
#include "KyrSplineData.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"
#include "KyrTorus.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr double kBig = 3.0, kSmall = 1.0;

// A primitive in v of the flux density of the torus about its centre: (P . (Su x Sv)) =
// (R + r cos v)(r R cos v + r^2) for P = (R + r cos v) e(u) + r sin v Z.
double FluxPrimitive(double v) {
  const double R = kBig, r = kSmall;
  return (r * R * R + r * r * r) * std::sin(v) + R * r * r * v +
         r * r * R * (v / 2 + std::sin(2 * v) / 4);
}

// A staircase of the torus's parameters: `steps` columns of width du over [ua, ub], each
// from va up to its own top, the tops falling from vb by dv per column; counter-clockwise
// corners (the first repeated at the end) and the exact flux of the region about the centre.
struct Staircase {
  std::vector<KyrSurParam> corners;
  double flux = 0;
};
Staircase MakeStaircase(int steps) {
  const double ua = 0.5, ub = 2.5, va = -0.7, vb = 1.9;
  const double du = (ub - ua) / steps, dv = steps > 1 ? 1.2 / (steps - 1) : 0.0;
  auto top = [&](int j) { return vb - j * dv; };
  Staircase s;
  s.corners.emplace_back(ua, va);
  s.corners.emplace_back(ub, va);
  for (int j = steps - 1; j >= 0; --j) {
    s.corners.emplace_back(ua + (j + 1) * du, top(j));
    s.corners.emplace_back(ua + j * du, top(j));
  }
  s.corners.emplace_back(ua, va);
  for (int j = 0; j < steps; ++j) s.flux += du * (FluxPrimitive(top(j)) - FluxPrimitive(va));
  return s;
}

// The p-spline of degree 1 through `corners`, its knots spaced by the sides' lengths.
KyrSplineData Polyline(const std::vector<KyrSurParam>& corners) {
  std::vector<double> at{0};
  for (size_t k = 1; k < corners.size(); ++k)
    at.push_back(at.back() + std::hypot(corners[k].GetU() - corners[k - 1].GetU(),
                                        corners[k].GetV() - corners[k - 1].GetV()));
  std::vector<double> knots{0};
  for (double t : at) knots.push_back(t / at.back());
  knots.push_back(1);
  std::vector<double> poles;
  for (const KyrSurParam& c : corners) {
    poles.push_back(c.GetU());
    poles.push_back(c.GetV());
  }
  return KyrSplineData(2, 1, std::move(knots), std::move(poles), {});
}

// The frame of the world at the origin, the axis of the surfaces below.
KyrMathAxis WorldAxis() {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return axis;
}

// A new body of `factory`, as the model holds it (null when none is made).
KyrVqBody* NewBody(KyrGeoFactory& factory) {
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  return body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
}

// The face of the torus about the origin (radii kBig, kSmall) that the closed p-spline `data`
// bounds: one vertex, one edge from it to itself, one loop.
KyrVqFace* FaceInside(KyrGeoFactory& factory, const KyrSplineData& data) {
  KyrVqBody* impl = NewBody(factory);
  if (!impl) return nullptr;
  KyrTorus* torus = factory.CreateTorus(WorldAxis(), kBig, kSmall);
  KyrPSpline* pcurve = torus ? factory.CreatePSpline(torus, data) : nullptr;
  if (!pcurve) return nullptr;
  KyrVqVertex* corner = KyrOrxTopologyImpl::GetImplementVqVertex(impl->CreateVertex());
  corner->SetPoint(factory.CreateMacroPoint(), 1);
  auto* cornerPoint = static_cast<KyrMacroPoint*>(corner->GetPoint());
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(pcurve);
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(corner, 1);
  edge->SetEndVertex(corner, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pcurve, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pcurve, KyrCrvParam(1), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  cornerPoint->AddPoint(p0);
  cornerPoint->AddPoint(p1);
  KyrVqShell* shell = impl->CreateShellInContainer(1);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(impl->CreateFace());
  face->SetSurface(torus, 1);
  KyrLoop* loop = impl->CreateLoop(1);
  face->AddDomain(loop, 1);
  face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pcurve);
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  shell->AddCellImpl(face, 1);
  return face;
}

struct StairRow {
  const char* name;
  int steps;
};
void PrintTo(const StairRow& row, std::ostream* os) { *os << row.name; }

// A table of measures that meets no member not built yet.
template <typename RowType>
class KyrMeasuredRows : public ::testing::TestWithParam<RowType> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

using KyrSolidMeasuresSplineLoop = KyrMeasuredRows<StairRow>;

}  // namespace

// One step is a rectangle, the others staircases: their corners, the breaks of the p-spline,
// fall anywhere along the loop's parameter (its knots follow the sides' lengths), where even
// stretches of it cut across them. The flux about the torus's centre is the closed form's to
// 1e-10 of it.
TEST_P(KyrSolidMeasuresSplineLoop, FluxThroughATorusFace_IsTheClosedFormsOfItsColumns) {
  KyrGeoFactory factory;
  const Staircase stairs = MakeStaircase(GetParam().steps);
  KyrVqFace* face = FaceInside(factory, Polyline(stairs.corners));
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(KyrMeasureFaceFlux(face, KyrMathPoint(0, 0, 0)), stairs.flux,
              1e-10 * std::fabs(stairs.flux));
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSolidMeasuresSplineLoop,
                         ::testing::Values(StairRow{"OneStep", 1}, StairRow{"SevenSteps", 7},
                                           StairRow{"FortyOneSteps", 41},
                                           StairRow{"FourHundredSteps", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The rectangle [ua, ub] x [va, vb] of the torus's parameters walked counter-clockwise from
// (ua, va), its last side ending `gap` above (ua, va) on the left side (below it for a negative
// gap): the loop's one vertex then holds two points on edge curve that stand apart by |gap|
// along the surface, within the resolution.
struct GapRow {
  const char* name;
  double gap;
};
void PrintTo(const GapRow& row, std::ostream* os) { *os << row.name; }

using KyrSolidMeasuresGapAtAVertex = KyrMeasuredRows<GapRow>;

}  // namespace

// Where the two ends of the loop meet at its vertex but differ in parameters, the chain is
// closed by the straight segment between them: the flux is the rectangle's, to 1e-10 of it. Left
// open, the flux missed the segment's share, the primitive u f(v) times its length (3e-3 here).
TEST_P(KyrSolidMeasuresGapAtAVertex, FluxThroughATorusFace_TheChainClosedAtTheVertex) {
  const double ua = 0.5, ub = 2.5, va = -0.7, vb = 1.9;
  KyrGeoFactory factory;
  KyrVqFace* face = FaceInside(
      factory, Polyline({KyrSurParam(ua, va), KyrSurParam(ub, va), KyrSurParam(ub, vb),
                         KyrSurParam(ua, vb), KyrSurParam(ua, va + GetParam().gap)}));
  ASSERT_NE(face, nullptr);
  const double flux = (ub - ua) * (FluxPrimitive(vb) - FluxPrimitive(va));
  EXPECT_NEAR(KyrMeasureFaceFlux(face, KyrMathPoint(0, 0, 0)), flux, 1e-10 * std::fabs(flux));
}

// The face of the cylinder of radius 2 about the z axis bounded by the p-lines from each of
// `corners` to the next: one vertex a corner, the last p-line ending at the last corner, on the
// first vertex (which then holds two points on edge curve).
KyrVqFace* CylinderFaceOfLines(KyrGeoFactory& factory, const std::vector<KyrSurParam>& corners) {
  KyrVqBody* impl = NewBody(factory);
  if (!impl) return nullptr;
  KyrCylinder* cylinder = factory.CreateCylinder(WorldAxis(), 2.0);
  if (!cylinder) return nullptr;
  const int count = static_cast<int>(corners.size()) - 1;
  std::vector<KyrVqVertex*> vertices;
  for (int i = 0; i < count; ++i) {
    vertices.push_back(KyrOrxTopologyImpl::GetImplementVqVertex(impl->CreateVertex()));
    vertices.back()->SetPoint(factory.CreateMacroPoint(), 1);
  }
  KyrVqShell* shell = impl->CreateShellInContainer(1);
  KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(impl->CreateFace());
  face->SetSurface(cylinder, 1);
  KyrLoop* loop = impl->CreateLoop(1);
  face->AddDomain(loop, 1);
  for (int i = 0; i < count; ++i) {
    KyrPLine* pline = factory.CreatePLine(cylinder, corners[i], corners[i + 1]);
    if (!pline) return nullptr;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(impl->CreateEdge());
    KyrEdgeCurve* curve = factory.CreateEdgeCurve(pline);
    edge->SetCurve(curve, 1);
    KyrVqVertex* start = vertices[i];
    KyrVqVertex* end = vertices[(i + 1) % count];
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(pline, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    face->AddBoundingCell(static_cast<KyrCell*>(edge->GetInterface()), 1, loop, pline);
  }
  KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
  shell->AddCellImpl(face, 1);
  return face;
}

// The same gap on a cylinder's face bounded by p-lines, whose flux has a closed form: the
// rectangle's r^2 (ub - ua)(vb - va) about the axis.
TEST_P(KyrSolidMeasuresGapAtAVertex, FluxThroughACylinderFaceOfLines_TheChainClosedAtTheVertex) {
  const double ua = 0.5, ub = 2.5, va = -0.7, vb = 1.9;
  KyrGeoFactory factory;
  KyrVqFace* face = CylinderFaceOfLines(
      factory, {KyrSurParam(ua, va), KyrSurParam(ub, va), KyrSurParam(ub, vb),
                KyrSurParam(ua, vb), KyrSurParam(ua, va + GetParam().gap)});
  ASSERT_NE(face, nullptr);
  const double flux = 4.0 * (ub - ua) * (vb - va);
  EXPECT_NEAR(KyrMeasureFaceFlux(face, KyrMathPoint(0, 0, 0)), flux, 1e-10 * flux);
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSolidMeasuresGapAtAVertex,
                         ::testing::Values(GapRow{"Closed", 0}, GapRow{"ShortOfTheStart", 5e-4},
                                           GapRow{"PastTheStart", -5e-4}),
                         [](const auto& info) { return std::string(info.param.name); });
