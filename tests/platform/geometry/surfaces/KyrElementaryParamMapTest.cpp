// The parameter map between two elementary surfaces that are one surface of space: a point of
// the first at (u, v) is the point of the second at the map's image; other pairs are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrElementaryParamMap.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathPoint2D.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTorus.h"

namespace {

// The directions are stored as given, with no check or completion of the frame, so a row can state
// a left-handed one such as (kX, -kY, kZ).
KyrMathAxis Frame(const KyrMathPoint& origin, const KyrMathVector& first,
                  const KyrMathVector& second, const KyrMathVector& third) {
  KyrMathAxis axis;
  axis.Set(origin, first, second, third);
  return axis;
}

const KyrMathVector kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

// One pair of surfaces and the answer the map function must give for it. The makers run inside the
// test, so both surfaces live in that test's own factory.
struct MapRow {
  const char* name;
  // The two surfaces of the pair, made in the factory.
  std::function<KyrSurface*(KyrGeoFactory&)> from;
  std::function<KyrSurface*(KyrGeoFactory&)> to;
  // True if the function must return true and fill the map; false if it must return false and
  // leave the caller's map as it was.
  bool mapped;
};

// Googletest prints a failing parameter through this overload, so the row shows up by name.
void PrintTo(const MapRow& row, std::ostream* os) { *os << row.name; }

class KyrElementaryParamMapTest : public ::testing::TestWithParam<MapRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrElementaryParamMapTest, PairOfOneSurface_MapSendsPointsOntoThemselves) {
  const MapRow& row = GetParam();
  KyrSurface* from = row.from(factory_);
  KyrSurface* to = row.to(factory_);
  ASSERT_TRUE(from && to);
  // Arbitrary starting values with a copy beside them: on a refusal the two must still be equal,
  // which shows that nothing was written.
  KyrMathTransformation2D map(9, 9, 9, 9, 9, 9);
  const KyrMathTransformation2D untouched = map;
  ASSERT_EQ(KyrGetElementaryParamMap(from, to, factory_.GetTolerance(), map), row.mapped);
  if (!row.mapped) {
    EXPECT_EQ(map, untouched);
    return;
  }
  // Points are compared, not parameters, because an image angle may lie outside one turn and still
  // name the same point. The v values suit each mapped kind: latitudes stay within pi / 2 and the
  // cone is sampled above its apex.
  for (double u : {0.0, 1.0, 3.5, 6.0})
    for (double v : {-0.5, 0.2, 1.1}) {
      const KyrMathPoint2D image = map * KyrMathPoint2D(u, v);
      const KyrMathPoint a = from->EvalPoint(KyrSurParam(u, v));
      const KyrMathPoint b = to->EvalPoint(KyrSurParam(image.GetU(), image.GetV()));
      EXPECT_NEAR((a - b).Norm(), 0.0, 1e-9) << "u " << u << " v " << v;
    }
}

const MapRow kRows[] = {
    {"CylinderTurnedAndShiftedAlongItsAxis",
     [](KyrGeoFactory& f) {
       // A quarter turn and origins 3 apart: (0, 0) here is the point (0, 1.5, 2), which the
       // second surface has at (pi / 2, 3).
       return f.CreateCylinder(Frame({0, 0, 2}, kY, -kX, kZ), 1.5);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0, 0, -1}, kX, kY, kZ), 1.5);
     },
     true},
    {"CylinderOfOtherHandedness",
     [](KyrGeoFactory& f) {
       // This frame is left-handed and the other right-handed, so the angle must run backwards: u
       // goes to -u - pi / 2, and u = 0 gives the x direction on both.
       return f.CreateCylinder(Frame({0, 0, 0}, kX, -kY, kZ), 1.5);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0, 0, 0}, kY, -kX, kZ), 1.5);
     },
     true},
    {"ConeSameApexOtherOrigin",
     [](KyrGeoFactory& f) {
       // The radius at z = 1 is taken from the other cone, 1 + tan 0.4 = 1.423, so both apexes lie
       // at z = -1 / tan 0.4 = -2.365 and v only shifts by 1.
       return f.CreateCone(Frame({0, 0, 1}, kX, kY, kZ), 1.0 + std::tan(0.4), 0.4);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCone(Frame({0, 0, 0}, kY, -kX, kZ), 1.0, 0.4);
     },
     true},
    {"SphereTurned",
     [](KyrGeoFactory& f) {
       return f.CreateSphere(Frame({1, 1, 1}, kY, -kX, kZ), 2.0);
     },
     [](KyrGeoFactory& f) {
       return f.CreateSphere(Frame({1, 1, 1}, kX, kY, kZ), 2.0);
     },
     true},
    {"TorusTurned",
     [](KyrGeoFactory& f) {
       // Both directions are reversed, which is a half turn about z: u moves by pi and the tube's
       // angle v stays.
       return f.CreateTorus(Frame({0, 0, 0}, -kX, -kY, kZ), 3.0, 1.0);
     },
     [](KyrGeoFactory& f) {
       return f.CreateTorus(Frame({0, 0, 0}, kX, kY, kZ), 3.0, 1.0);
     },
     true},
    {"CylinderOtherRadius",
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0, 0, 0}, kX, kY, kZ), 1.5);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0, 0, 0}, kX, kY, kZ), 1.6);
     },
     false},
    {"CylinderParallelAxis",
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0.1, 0, 0}, kX, kY, kZ), 1.5);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0, 0, 0}, kX, kY, kZ), 1.5);
     },
     false},
    {"CylinderOppositeAxis",
     [](KyrGeoFactory& f) {
       // Both frames are right-handed and the two cylinders hold the same points, yet opposite
       // third directions must be refused.
       return f.CreateCylinder(Frame({0, 0, 0}, kX, -kY, -kZ), 1.5);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCylinder(Frame({0, 0, 0}, kX, kY, kZ), 1.5);
     },
     false},
    {"ConeOtherApex",
     [](KyrGeoFactory& f) {
       // With equal radii at origins 1 apart the apexes are 1 apart too, so these are two
       // different cones.
       return f.CreateCone(Frame({0, 0, 1}, kX, kY, kZ), 1.0, 0.4);
     },
     [](KyrGeoFactory& f) {
       return f.CreateCone(Frame({0, 0, 0}, kX, kY, kZ), 1.0, 0.4);
     },
     false},
    {"SphereOtherCentre",
     [](KyrGeoFactory& f) {
       return f.CreateSphere(Frame({0, 0, 1}, kX, kY, kZ), 2.0);
     },
     [](KyrGeoFactory& f) {
       return f.CreateSphere(Frame({0, 0, 0}, kX, kY, kZ), 2.0);
     },
     false},
    {"TorusOtherMinorRadius",
     [](KyrGeoFactory& f) {
       return f.CreateTorus(Frame({0, 0, 0}, kX, kY, kZ), 3.0, 1.2);
     },
     [](KyrGeoFactory& f) {
       return f.CreateTorus(Frame({0, 0, 0}, kX, kY, kZ), 3.0, 1.0);
     },
     false},
    {"CylinderAndSphere",
     [](KyrGeoFactory& f) {
       // Equal radii and centres make these two touch along the equator only; the differing kinds
       // must be refused.
       return f.CreateCylinder(Frame({0, 0, 0}, kX, kY, kZ), 2.0);
     },
     [](KyrGeoFactory& f) {
       return f.CreateSphere(Frame({0, 0, 0}, kX, kY, kZ), 2.0);
     },
     false},
    {"PlanesAreNotElementary",
     [](KyrGeoFactory& f) { return f.CreatePlane(KyrMathPoint(0, 0, 0), kX, kY); },
     [](KyrGeoFactory& f) { return f.CreatePlane(KyrMathPoint(0, 0, 0), kY, kX); }, false},
};

INSTANTIATE_TEST_SUITE_P(Pairs, KyrElementaryParamMapTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrElementaryParamMapSelfTest, SameSurfaceIdentityNullRefused) {
  KyrGeoFactory factory;
  KyrSurface* cylinder = factory.CreateCylinder(Frame({0, 0, 0}, kX, kY, kZ), 1.0);
  // The map starts as something other than the identity, so the check below proves that the call
  // wrote it.
  KyrMathTransformation2D map(2, 0, 0, 2, 1, 1);
  EXPECT_TRUE(KyrGetElementaryParamMap(cylinder, cylinder, factory.GetTolerance(), map));
  EXPECT_TRUE(map.IsIdentity());
  // A null on either side must give false; both positions are tried.
  EXPECT_FALSE(KyrGetElementaryParamMap(nullptr, cylinder, factory.GetTolerance(), map));
  EXPECT_FALSE(KyrGetElementaryParamMap(cylinder, nullptr, factory.GetTolerance(), map));
}

}  // namespace
