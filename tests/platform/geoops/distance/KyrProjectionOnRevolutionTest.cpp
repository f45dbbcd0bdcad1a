// Projection of a point on a cylinder, a cone, a sphere and a torus: along the normal the foot
// (checked against the nearest point computed from each surface's own geometry), within the
// limits or not; along a direction every meeting of the line, nearest first.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrPointOnSurface.h"
#include "KyrProjectionPtSur.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);
const double kRoot5 = std::sqrt(5.0);

// About the z axis: a cylinder of radius 1; a cone of radius 1 at z = 0 opening at 45 degrees
// (heights from its apex at z = -1); a sphere of radius 2 about the origin; a torus of radii 3
// and 1.
enum class Kind { kCylinder, kCone, kSphere, kTorus };

struct Image {
  KyrMathPoint at;
  double distance;
};

struct Row {
  const char* name;
  Kind kind;
  KyrMathPoint point;
  std::optional<KyrMathVector> direction;
  std::vector<Image> images;  // nearest first
  bool halfTurn = false;      // the surface's angles limited to [0, pi]
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"CylinderFromOutside", Kind::kCylinder, {3, 0, 0.5}, {}, {{{1, 0, 0.5}, 2}}},
    {"CylinderFromInside", Kind::kCylinder, {0, 0.5, -2}, {}, {{{0, 1, -2}, 0.5}}},
    {"CylinderOutsideTheHalfTurn", Kind::kCylinder, {0, -3, 0}, {}, {}, true},
    // The foot of (3, 0, 0) on the line x = 1 + z of the half plane y = 0 is (2, 0, 1).
    {"ConeFromOutside", Kind::kCone, {3, 0, 0}, {}, {{{2, 0, 1}, kRoot2}}},
    {"SphereFromOutside", Kind::kSphere, {0, 3, 4}, {}, {{{0, 1.2, 1.6}, 3}}},
    {"SphereFromInside", Kind::kSphere, {0.5, 0, 0}, {}, {{{2, 0, 0}, 1.5}}},
    {"SphereOutsideTheHalfTurn", Kind::kSphere, {0, -3, 0}, {}, {}, true},
    // The tube's centre nearest to (5, 0, 1) is (3, 0, 0): the foot is a unit along (2, 0, 1).
    {"TorusFromOutside",
     Kind::kTorus,
     {5, 0, 1},
     {},
     {{{3 + 2 / kRoot5, 0, 1 / kRoot5}, kRoot5 - 1}}},
    {"TorusFromTheHole", Kind::kTorus, {0.5, 0, 0}, {}, {{{2, 0, 0}, 1.5}}},
    {"SphereAlongADirection",
     Kind::kSphere,
     {-3, 0, 0},
     KyrMathVector(1, 0, 0),
     {{{-2, 0, 0}, 1}, {{2, 0, 0}, 5}}},
    {"SphereAlongADirectionBackwards",
     Kind::kSphere,
     {-3, 0, 0},
     KyrMathVector(-1, 0, 0),
     {{{-2, 0, 0}, 1}, {{2, 0, 0}, 5}}},
    {"SphereMissedByTheDirection", Kind::kSphere, {-3, 2.5, 0}, KyrMathVector(1, 0, 0), {}},
    {"TorusAlongADirection",
     Kind::kTorus,
     {-5, 0, 0},
     KyrMathVector(1, 0, 0),
     {{{-4, 0, 0}, 1}, {{-2, 0, 0}, 3}, {{2, 0, 0}, 7}, {{4, 0, 0}, 9}}},
    {"ConeAlongADirection",
     Kind::kCone,
     {3, 0, 1},
     KyrMathVector(-1, 0, 0),
     {{{2, 0, 1}, 1}, {{-2, 0, 1}, 5}}},
    {"CylinderAlongADirection",
     Kind::kCylinder,
     {0, -3, 0},
     KyrMathVector(0, 2, 0),
     {{{0, -1, 0}, 2}, {{0, 1, 0}, 4}}},
};

class KyrProjectionOnRevolutionTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrSurface* Make(Kind kind) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    switch (kind) {
      case Kind::kCylinder:
        return factory_.CreateCylinder(axis, 1.0);
      case Kind::kCone:
        return factory_.CreateCone(axis, 1.0, kPi / 4);
      case Kind::kSphere:
        return factory_.CreateSphere(axis, 2.0);
      case Kind::kTorus:
        return factory_.CreateTorus(axis, 3.0, 1.0);
    }
    return nullptr;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrProjectionOnRevolutionTest, Images_AreTheFootOrTheLinesMeetingsNearestFirst) {
  const Row& row = GetParam();
  KyrSurface* surface = Make(row.kind);
  ASSERT_NE(surface, nullptr);
  const KyrMathDirection direction =
      row.direction ? KyrMathDirection(*row.direction) : KyrMathDirection(1, 0, 0);
  KyrProjectionPtSur* op = KyrCreateProjection(&factory_, nullptr, row.point, surface,
                                               row.direction ? &direction : nullptr, 1);
  if (row.halfTurn) {
    KyrSurLimits limits;
    surface->GetLimits(limits);
    double uLow = 0.0, vLow = 0.0, uHigh = 0.0, vHigh = 0.0;
    limits.GetExtremities(uLow, vLow, uHigh, vHigh);
    op->SetLimits(KyrSurLimits(0.0, vLow, kPi, vHigh));
  }
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfSolutions(), static_cast<int>(row.images.size()));
  for (const Image& image : row.images) {
    ASSERT_TRUE(op->Next());
    ExpectNearPoint(op->GetMathPoint(), image.at);
    EXPECT_NEAR(op->GetDistance(), image.distance, 1e-9);
    ExpectNearPoint(surface->EvalPoint(op->GetSurParam()), image.at);
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrProjectionOnRevolutionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
