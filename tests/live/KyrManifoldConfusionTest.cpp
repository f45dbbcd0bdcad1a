// The confusion test of the canonical manifolds as a table: each row makes two manifolds on a
// box's live body and asks the first whether the second describes the same surface, at a
// version level; the flag is true after every call of a canonical kind.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrDatumManifold.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGeometricManifold.h"

namespace {
using namespace kyr_canonical_test;

using Maker = std::function<KyrDeclarativeManifold*(LiveCubeTest&)>;

struct ConfusionRow {
  const char* name;
  Maker first;
  Maker second;
  double tolerance;
  double angularTolerance;
  int level;  // the level of "MPlaneIsConfused" and "MCylinderIsConfused"; -1: the newest
  bool confused;
};
void PrintTo(const ConfusionRow& row, std::ostream* os) { *os << row.name; }

class KyrManifoldConfusionTest : public LiveCubeTest,
                                 public ::testing::WithParamInterface<ConfusionRow> {
 public:
  using LiveCubeTest::Cone;
  using LiveCubeTest::Cylinder;
  using LiveCubeTest::Plane;
  using LiveCubeTest::Sphere;
  using LiveCubeTest::Torus;
  KyrLiveBodyOrx* LiveBody() const { return live_; }
};

Maker PlaneAt(KyrMathPoint origin, KyrMathVector normal) {
  return [=](LiveCubeTest& t) {
    return static_cast<KyrManifoldConfusionTest&>(t).Plane(origin, normal);
  };
}
Maker CylinderAt(KyrMathPoint origin, KyrMathVector direction, double radius) {
  return [=](LiveCubeTest& t) {
    return static_cast<KyrManifoldConfusionTest&>(t).Cylinder(origin, direction, radius);
  };
}
Maker ConeAt(KyrMathPoint summit, KyrMathVector direction, double angle) {
  return [=](LiveCubeTest& t) {
    return static_cast<KyrManifoldConfusionTest&>(t).Cone(summit, direction, angle);
  };
}
Maker SphereAt(KyrMathPoint center, double radius) {
  return [=](LiveCubeTest& t) {
    return static_cast<KyrManifoldConfusionTest&>(t).Sphere(center, radius);
  };
}
Maker TorusAt(KyrMathPoint center, KyrMathVector direction, double major, double minor) {
  return [=](LiveCubeTest& t) {
    return static_cast<KyrManifoldConfusionTest&>(t).Torus(center, direction, major, minor);
  };
}
Maker Datum() {
  return [](LiveCubeTest& t) -> KyrDeclarativeManifold* {
    return static_cast<KyrManifoldConfusionTest&>(t).LiveBody()->CreateDatumManifold();
  };
}
Maker None() {
  return [](LiveCubeTest&) -> KyrDeclarativeManifold* { return nullptr; };
}

const KyrMathPoint O(0, 0, 0);
const KyrMathVector Z(0, 0, 1);
const double kTol = 1e-3;
// A plane tilted by 5e-3 rad from z = 100 (parallel for the platform's own test, not within an
// angular tolerance of 1e-3), passing 1e-4 from the point (0, 0, 100): the cosine of the offset
// of the canonical origins against z is about 2.3e-3, above 1e-3.
const KyrMathVector kTilted(0, std::sin(5e-3), std::cos(5e-3));
const KyrMathPoint kTiltedThrough = KyrMathPoint(0, 0, 100) + kTilted * 1e-4;
const int kOld = KyrOrxVersionLevel_CanonicGeoRec_ComputPlaneWithGridOfPoints - 1;
const int kMiddle = KyrOrxVersionLevel_GMTessform_Step04 - 1;

const ConfusionRow kRows[] = {
    // Any two kinds, a datum and a null manifold are never confused.
    {"PlaneAndCylinder", PlaneAt(O, Z), CylinderAt(O, Z, 1), kTol, 0.01, -1, false},
    {"CylinderAndPlane", CylinderAt(O, Z, 1), PlaneAt(O, Z), kTol, 0.01, -1, false},
    {"SphereAndTorus", SphereAt(O, 1), TorusAt(O, Z, 1, 1), kTol, 0.01, -1, false},
    {"ConeAndDatum", ConeAt(O, Z, 0.5), Datum(), kTol, 0.01, -1, false},
    {"TorusAndNull", TorusAt(O, Z, 2, 1), None(), kTol, 0.01, -1, false},
    // Planes.
    {"PlaneSameGivenElsewhere", PlaneAt(KyrMathPoint(0, 0, 2), Z),
     PlaneAt(KyrMathPoint(7, -4, 2), Z), kTol, 0.01, -1, true},
    {"PlaneSameOldLevel", PlaneAt(KyrMathPoint(0, 0, 2), Z), PlaneAt(KyrMathPoint(7, -4, 2), Z),
     kTol, 0.01, kOld, true},
    {"PlaneParallelTenTolApart", PlaneAt(O, Z), PlaneAt(KyrMathPoint(0, 0, 10 * kTol), Z), kTol,
     0.01, -1, false},
    {"PlaneParallelTenTolApartOldLevel", PlaneAt(O, Z), PlaneAt(KyrMathPoint(0, 0, 10 * kTol), Z),
     kTol, 0.01, kOld, false},
    {"PlaneOppositeNormals", PlaneAt(KyrMathPoint(0, 0, 2), Z),
     PlaneAt(KyrMathPoint(0, 0, 2), KyrMathVector(0, 0, -1)), kTol, 0.01, -1, true},
    {"PlaneAcross", PlaneAt(O, Z), PlaneAt(O, KyrMathVector(1, 0, 0)), kTol, 0.01, -1, false},
    // The tilted plane: the angular tolerance refuses it from the fourth step on; below it the
    // platform's parallel test accepts it and the position test decides: by the distance to the
    // other plane (within the tolerance) above the grid-of-points level, by the cosine below.
    {"PlaneTiltedNewestLevel", PlaneAt(KyrMathPoint(0, 0, 100), Z),
     PlaneAt(kTiltedThrough, kTilted), kTol, 1e-3, -1, false},
    {"PlaneTiltedBelowStep04", PlaneAt(KyrMathPoint(0, 0, 100), Z),
     PlaneAt(kTiltedThrough, kTilted), kTol, 1e-3, kMiddle, true},
    {"PlaneTiltedBelowGridOfPoints", PlaneAt(KyrMathPoint(0, 0, 100), Z),
     PlaneAt(kTiltedThrough, kTilted), kTol, 1e-3, kOld, false},
    // Cylinders.
    {"CylinderSameAxisGivenElsewhere", CylinderAt(O, Z, 2), CylinderAt(KyrMathPoint(0, 0, 9), Z, 2),
     kTol, 0.01, -1, true},
    {"CylinderOppositeAxis", CylinderAt(O, Z, 2), CylinderAt(O, KyrMathVector(0, 0, -1), 2), kTol,
     0.01, -1, true},
    {"CylinderRadiiApart", CylinderAt(O, Z, 2), CylinderAt(O, Z, 2 + 2 * kTol), kTol, 0.01, -1,
     false},
    {"CylinderParallelAxesApart", CylinderAt(O, Z, 2), CylinderAt(KyrMathPoint(5, 0, 0), Z, 2),
     kTol, 0.01, -1, false},
    {"CylinderCrossingAxes", CylinderAt(O, Z, 2), CylinderAt(O, KyrMathVector(1, 0, 0), 2), kTol,
     0.01, -1, false},
    {"CylinderAxesWithinTolerance", CylinderAt(O, Z, 2),
     CylinderAt(KyrMathPoint(kTol / 2, 0, 0), Z, 2), kTol, 0.01, -1, true},
    {"CylinderAxesWithinToleranceBelowStep04", CylinderAt(O, Z, 2),
     CylinderAt(KyrMathPoint(kTol / 2, 0, 0), Z, 2), kTol, 0.01, kMiddle, false},
    // Cones.
    {"ConeSame", ConeAt(O, Z, 0.5), ConeAt(O, Z, 0.5), kTol, 0.01, -1, true},
    {"ConeOppositeDirections", ConeAt(O, Z, 0.5), ConeAt(O, KyrMathVector(0, 0, -1), 0.5), kTol,
     0.01, -1, false},
    {"ConeAnglesApartByAHundredthWithTolAThousandth", ConeAt(O, Z, 0.5), ConeAt(O, Z, 0.51), kTol,
     0.0, -1, true},
    {"ConeAnglesApartByATenth", ConeAt(O, Z, 0.5), ConeAt(O, Z, 0.6), kTol, 0.01, -1, false},
    {"ConeSummitsApart", ConeAt(O, Z, 0.5), ConeAt(KyrMathPoint(0, 0, 2 * kTol), Z, 0.5), kTol,
     0.01, -1, false},
    {"ConeAcross", ConeAt(O, Z, 0.5), ConeAt(O, KyrMathVector(0, 1, 0), 0.5), kTol, 0.01, -1,
     false},
    // Spheres: the angular tolerance plays no part.
    {"SphereWithinTolerance", SphereAt(O, 2), SphereAt(KyrMathPoint(kTol / 2, 0, 0), 2 + kTol / 2),
     kTol, 0.0, -1, true},
    {"SphereRadiiApart", SphereAt(O, 2), SphereAt(O, 2 + 2 * kTol), kTol, 1.0, -1, false},
    {"SphereCentresApart", SphereAt(O, 2), SphereAt(KyrMathPoint(0, 2 * kTol, 0), 2), kTol, 1.0, -1,
     false},
    // Tori.
    {"TorusOppositeAxes", TorusAt(O, Z, 3, 1), TorusAt(O, KyrMathVector(0, 0, -1), 3, 1), kTol,
     0.01, -1, true},
    {"TorusAxesAtAnAngle", TorusAt(O, Z, 3, 1), TorusAt(O, KyrMathVector(0, 0.1, 1), 3, 1), kTol,
     0.01, -1, false},
    {"TorusMajorRadiiApart", TorusAt(O, Z, 3, 1), TorusAt(O, Z, 3 + 2 * kTol, 1), kTol, 0.01, -1,
     false},
    {"TorusMinorRadiiApart", TorusAt(O, Z, 3, 1), TorusAt(O, Z, 3, 1 - 2 * kTol), kTol, 0.01, -1,
     false},
    {"TorusCentresApart", TorusAt(O, Z, 3, 1), TorusAt(KyrMathPoint(0, 0, 2 * kTol), Z, 3, 1), kTol,
     0.01, -1, false},
};

TEST_P(KyrManifoldConfusionTest, IsConfused_AnswersTheRow) {
  const ConfusionRow& row = GetParam();
  KyrDeclarativeManifold* first = row.first(*this);
  KyrDeclarativeManifold* second = row.second(*this);
  ASSERT_NE(first, nullptr);
  KyrGeometricManifold* geometric = first->GetAsGeometricManifold();
  ASSERT_NE(geometric, nullptr);
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (row.level >= 0) {
    configuration->SetOrxLevel("MPlaneIsConfused", row.level);
    configuration->SetOrxLevel("MCylinderIsConfused", row.level);
  }
  bool flag = false;
  EXPECT_EQ(geometric->IsConfused(second, row.tolerance, row.angularTolerance, flag, configuration),
            row.confused);
  EXPECT_TRUE(flag);
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrManifoldConfusionTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ConfusionRow>& info) {
                           return std::string(info.param.name);
                         });
}  // namespace
