// The sense of the p-curves of the closed-form intersections of a plane with a cylinder, a cone,
// a sphere and a torus: every p-curve of a curve solution runs the way its curve does (the map
// from the curve's parameter to the p-curve's increases) and gives the curve's point at every
// parameter. The engine cuts an edge at its vertices in the order of their parameters on the
// edge's p-curve, so that a p-curve read backwards through its map joins the wrong vertices of
// an arc cut twice (a circle of one cylinder crossing the cap of another one beside it). Each
// row runs with the plane's normal both ways and both orders of the operands, so that every
// curve is met running both ways round; a search box keeps arcs of the curves.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrCone.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrTorus.h"
#include "platform/geoops/KyrGeoInterFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

KyrMathAxis StandardAxis() {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return axis;
}

struct Row {
  const char* name;
  std::function<KyrSurface*(KyrGeoFactory&)> make;
  KyrSurLimits limits;  // set on the surface when not empty
  KyrMathPoint origin;  // of the plane
  KyrMathVector normal;
  KyrMathBox box;  // the search box
  int curves;      // with the plane's normal either way
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

KyrSurLimits NoLimits() {
  KyrSurLimits limits;
  limits.SetToEmpty();
  return limits;
}

const KyrMathBox kLeftHalf(KyrMathPoint(-10, -10, -10), KyrMathPoint(-0.3, 10, 10));
const KyrMathBox kUpperHalf(KyrMathPoint(-10, -10, 0.2), KyrMathPoint(10, 10, 10));

const Row kRows[] = {
    {"CylinderSquare", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCylinder(StandardAxis(), 1.0); },
     KyrSurLimits(0.0, -2.0, 2 * kPi, 2.0), {0, 0, 0.5}, {0, 0, 1}, kLeftHalf, 1},
    {"CylinderAtAnAngle", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCylinder(StandardAxis(), 1.0); },
     KyrSurLimits(0.0, -2.0, 2 * kPi, 2.0), {0, 0, 0.5}, {0.3, 0.1, 1}, kLeftHalf, 1},
    {"ConeSquare", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(StandardAxis(), 1.0, kPi / 4); },
     KyrSurLimits(0.0, -1.0, 2 * kPi, 2.0), {0, 0, 0.5}, {0, 0, 1}, kLeftHalf, 1},
    {"ConeAtAnAngle", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateCone(StandardAxis(), 1.0, kPi / 4); },
     KyrSurLimits(0.0, -1.0, 2 * kPi, 2.0), {0, 0, 0.5}, {0.2, 0.1, 1}, kLeftHalf, 1},
    {"SphereSquare", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(StandardAxis(), 2.0); },
     NoLimits(), {0, 0, 0.5}, {0, 0, 1}, kLeftHalf, 1},
    {"SphereAtAnAngle", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(StandardAxis(), 2.0); },
     NoLimits(), {0, 0, 0.5}, {0.4, 0.2, 1}, kLeftHalf, 1},
    {"SphereThroughItsAxis", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateSphere(StandardAxis(), 2.0); },
     NoLimits(), {0, 0, 0}, {0, 1, 0}, kUpperHalf, 2},
    {"TorusSquare", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateTorus(StandardAxis(), 3.0, 1.0); },
     NoLimits(), {0, 0, 0.5}, {0, 0, 1}, kLeftHalf, 2},
    {"TorusThroughItsAxis", [](KyrGeoFactory& f) -> KyrSurface* { return f.CreateTorus(StandardAxis(), 3.0, 1.0); },
     NoLimits(), {0, 0, 0}, {0, 1, 0}, kUpperHalf, 2},
};

class KyrSurSurCurveSense : public ::testing::TestWithParam<Row> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrSurSurCurveSense, EveryPCurve_RunsTheWayItsCurveDoes) {
  const Row& row = GetParam();
  KyrSurface* surface = row.make(factory_);
  ASSERT_NE(surface, nullptr);
  for (const double way : {1.0, -1.0}) {
    KyrPlane* plane = MakePlane(factory_, row.origin, row.normal * way);
    ASSERT_NE(plane, nullptr);
    for (const bool planeFirst : {true, false}) {
      SCOPED_TRACE(std::string(way > 0 ? "normal as given" : "normal turned") +
                   (planeFirst ? ", plane first" : ", surface first"));
      KyrSurface* s1 = planeFirst ? static_cast<KyrSurface*>(plane) : surface;
      KyrSurface* s2 = planeFirst ? surface : static_cast<KyrSurface*>(plane);
      KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
      ASSERT_NE(op, nullptr);
      if (!row.limits.IsEmpty()) op->SetLimits(surface, row.limits);
      op->SetSearchBox(row.box);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetNumberOfCurves(), row.curves);
      while (op->NextCurve()) {
        KyrEdgeCurve* edge = op->GetEdgeCurve();
        ASSERT_NE(edge, nullptr);
        for (KyrSurface* s : {s1, s2}) {
          KyrPCurve* pcurve = op->GetPCurve(s);
          ASSERT_NE(pcurve, nullptr);
          EXPECT_EQ(edge->GetOrientation(pcurve), 1);
          double previous = -1e300;
          for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            KyrCrvParam param;
            ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), pcurve, param));
            EXPECT_GT(param.GetParam(), previous) << t;
            previous = param.GetParam();
            EXPECT_LT(pcurve->EvalPoint(param).DistanceTo(edge->EvalPoint(KyrCrvParam(t))), 1e-9)
                << t;
          }
        }
      }
      op->Remove();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSurSurCurveSense, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
