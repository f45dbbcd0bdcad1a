// A body whose wire lies on every kind of curve the boolean engine makes (an intersection curve
// of two planes, one of them limited, a simplified curve over a circle and a merged curve of a
// line and a p-line), written and read back: the same edges on the same kinds of curves, with
// the same points, parameters and limits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBodyStreamFixture.h"
#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSimCurve.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Num(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", std::fabs(value) < 1e-14 ? 0.0 : value);
  return text;
}
std::string Text(const KyrMathPoint& p) {
  return "(" + Num(p.GetX()) + " " + Num(p.GetY()) + " " + Num(p.GetZ()) + ")";
}

// Builds the wire v0 -> v1 -> v2 -> v0 in the body of `brep`.
struct Model {
  explicit Model(KyrTestBrep& brep, KyrGeoFactory& factory) : brep_(brep), factory_(factory) {}

  KyrVqWire* Build() {
    const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    // The x axis, as the intersection of the limited plane z = 0 and the plane y = 0.
    KyrPlane* ground = factory_.CreatePlane(o, KyrMathDirection(0, 0, 1), KyrSurLimits(-2, -2, 2, 2));
    KyrPlane* wall = factory_.CreatePlane(o, KyrMathDirection(0, 1, 0));
    KyrPLine* onGround = factory_.CreatePLine(ground, KyrSurParam(0, 0), KyrSurParam(1, 0));
    KyrPLine* onWall = factory_.CreatePLine(wall, KyrSurParam(0, 0), KyrSurParam(1, 0));
    KyrIntersectionCurve* axis = factory_.CreateIntersectionCurve(onGround, onWall);
    // A quarter of the unit circle about z, from (1, 0, 0) to (0, 1, 0), on a simplified curve.
    KyrGeoFactoryProtected protectedFactory(&factory_);
    KyrCircle* circle = factory_.CreateCircle(o, KyrMathDirection(0, 0, 1), 1.0);
    KyrSimCurve* arc = circle ? protectedFactory.CreateSimCurve(circle) : nullptr;
    // Back along the y axis: a line and the p-line of the ground merged.
    KyrLine* line = factory_.CreateLine(y, o);
    KyrPLine* back = factory_.CreatePLine(ground, KyrSurParam(0, 1), KyrSurParam(0, 0));
    KyrEdgeCurve* merged =
        line && back ? protectedFactory.CreateMergedCurve(line, KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)), back,
                                                          KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)))
                     : nullptr;
    if (!axis || !arc || !merged) return nullptr;

    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    Edge(wire, o, x, onGround, 0, 1, axis);
    Edge(wire, x, y, circle, 0, kPi / 2, arc);
    Edge(wire, y, o, line, 0, 1, merged);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }

  // An edge on `edgeCurve` from the vertex at `from` (parameter `t0` of `curve`) to the one at
  // `to` (`t1`); the vertices' macro points take the edge's points on its edge curve.
  void Edge(KyrVqWire* wire, const KyrMathPoint& from, const KyrMathPoint& to, KyrCurve* curve,
            double t0, double t1, KyrEdgeCurve* edgeCurve) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    edge->SetCurve(edgeCurve, 1);
    KyrVqVertex* start = brep_.Vertex(from);
    KyrVqVertex* end = brep_.Vertex(to);
    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t0), edgeCurve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(curve, KyrCrvParam(t1), edgeCurve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(end->GetPoint())->AddPoint(p1);
    wire->AddCellImpl(edge, 1);
  }

  KyrTestBrep& brep_;
  KyrGeoFactory& factory_;
};

// The wire's edges: for each, the kinds of its edge curve and of every curve it holds (with the
// limits of their surfaces), the points at its ends and between them.
std::string Describe(KyrVqBody* body) {
  std::ostringstream os;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    auto* wire = dynamic_cast<KyrVqWire*>(body->GetDomainImpl(d));
    if (!wire) continue;
    for (int i = 1; i <= wire->GetNbCellUses(); ++i) {
      auto* edge = dynamic_cast<KyrVqEdge*>(wire->GetCellImpl(i));
      KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
      if (!curve) {
        os << "edge " << i << " without curve\n";
        continue;
      }
      char head[64];
      std::snprintf(head, sizeof head, "edge %d on 0x%x:", i, curve->GetVolatileType());
      os << head;
      KyrEdgeCurveIterator members(curve);
      while (KyrCurve* member = members.Next()) {
        std::snprintf(head, sizeof head, " 0x%x", member->GetVolatileType());
        os << head;
        if (auto* pcurve = dynamic_cast<KyrPCurve*>(member)) {
          KyrSurLimits limits;
          pcurve->GetSurface()->GetLimits(limits);
          auto* plane = dynamic_cast<KyrPlane*>(pcurve->GetSurface());
          os << "[" << (plane && plane->HasOwnLimits() ? "limited " : "") << Num(limits.GetLow().GetU())
             << " " << Num(limits.GetHigh().GetV()) << "]";
        }
      }
      KyrCrvParam t0, t1;
      edge->GetVerticesParamsOnEdgeCurve(&t0, &t1);
      os << "\n  params " << Num(t0.GetParam()) << " " << Num(t1.GetParam()) << "\n";
      for (double r : {0.0, 0.25, 0.5, 1.0}) {
        KyrCrvParam t(t0.GetParam() + r * (t1.GetParam() - t0.GetParam()));
        os << "  at " << Num(r) << " " << Text(curve->EvalPoint(t)) << "\n";
      }
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      edge->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* vertex : ends) {
        auto* macro = vertex ? dynamic_cast<KyrMacroPoint*>(vertex->GetPoint()) : nullptr;
        os << "  vertex " << (macro ? Text(macro->GetMathPoint()) : "none") << " with "
           << (macro ? macro->GetPoints().Size() : 0) << " point(s)\n";
      }
    }
  }
  return os.str();
}

TEST(KyrNewGeometryBodyRoundTrip, WireOnEveryNewCurveKind_ComesBackUnchanged) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  Model model(brep, factory);
  ASSERT_NE(model.Build(), nullptr);
  const std::string before = Describe(brep.Body());
  for (unsigned kind : {KyrGeometricTypes::kIntersectionCurve, KyrGeometricTypes::kCircle,
                        KyrGeometricTypes::kSimCurve}) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", kind);
    EXPECT_NE(before.find(code), std::string::npos) << code << "\n" << before;
  }
  EXPECT_NE(before.find("limited"), std::string::npos) << before;

  const auto written = KyrBodyStreamFixture::Write({brep.Body()}, kKyrOrxStreamLevelModelBlocks, 0);
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = KyrBodyStreamFixture::Read(written.bytes, target);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* copy = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Describe(copy), before);
}

}  // namespace
