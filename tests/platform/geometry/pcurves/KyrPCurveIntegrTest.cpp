// The area integral of p-curves: signs, independence of the reference, the plane's metric and
// the reports on missing objects.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrMathDirection.h"
#include "KyrPCurveIntegr.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {
struct ReferenceRow {
  const char* name;
  KyrSurParam reference;
};

void PrintTo(const ReferenceRow& row, std::ostream* os) { *os << row.name; }

// The unit square [0, 1] x [0, 1] of a plane, as four p-lines in counter-clockwise order.
class KyrPCurveIntegrSquareTest : public ::testing::TestWithParam<ReferenceRow> {
 protected:
  void SetUp() override {
    // A tilted plane: the (u, v) lengths are lengths of space, whatever its position.
    plane_ = factory_.CreatePlane(KyrMathPoint(5, -2, 1), KyrMathVector(1, 1, 0),
                                  KyrMathVector(0, 1, 1));
    const KyrSurParam corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
      sides_.push_back(factory_.CreatePLine(plane_, corners[i], corners[(i + 1) % 4]));
  }

  // Sum of the sides' integrals; `direction` -1 walks each side backwards and the sides in the
  // opposite order (the square clockwise).
  double Sum(const KyrSurParam& reference, int direction) const {
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      KyrPLine* side = sides_[direction > 0 ? i : 3 - i];
      const KyrCrvParam a(direction > 0 ? 0.0 : 1.0), b(direction > 0 ? 1.0 : 0.0);
      sum += KyrPCurveIntegr(plane_, reference, side, a, b, 1e-6).Area();
    }
    return sum;
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_ = nullptr;
  std::vector<KyrPLine*> sides_;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(References, KyrPCurveIntegrSquareTest,
                         ::testing::Values(ReferenceRow{"Corner", {0, 0}},
                                           ReferenceRow{"Centre", {0.5, 0.5}},
                                           ReferenceRow{"OnASide", {1, 0.3}},
                                           ReferenceRow{"FarOutside", {-40, 17}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(KyrPCurveIntegrSquareTest, CounterClockwise_IsMinusOne) {
  EXPECT_NEAR(Sum(GetParam().reference, 1), -1.0, 1e-12);
}

TEST_P(KyrPCurveIntegrSquareTest, Clockwise_IsPlusOne) {
  EXPECT_NEAR(Sum(GetParam().reference, -1), 1.0, 1e-12);
}

TEST(KyrPCurveIntegrTest, OneSide_IsTheSignedTriangleFromTheReference) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrPLine* side = factory.CreatePLine(plane, KyrSurParam(2, 0), KyrSurParam(2, 3));
  // Triangle (0, 0), (2, 0), (2, 3): area 3, counter-clockwise, so -3; half of the side walked
  // back gives the clockwise triangle (0, 0), (2, 1.5), (2, 0).
  EXPECT_NEAR(
      KyrPCurveIntegr(plane, KyrSurParam(0, 0), side, KyrCrvParam(0), KyrCrvParam(1), 0).Area(),
      -3.0, 1e-12);
  EXPECT_NEAR(
      KyrPCurveIntegr(plane, KyrSurParam(0, 0), side, KyrCrvParam(1), KyrCrvParam(0.5), 0).Area(),
      1.5, 1e-12);
  // A reference on the side's line sweeps nothing.
  EXPECT_NEAR(
      KyrPCurveIntegr(plane, KyrSurParam(2, -7), side, KyrCrvParam(0), KyrCrvParam(1), 0).Area(),
      0.0, 1e-12);
}

TEST(KyrPCurveIntegrTest, MissingSurfaceOrPCurve_IsZeroAfterANullReport) {
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
  KyrPLine* side = factory.CreatePLine(plane, KyrSurParam(1, 0), KyrSurParam(1, 1));
  NullReportCounter reports;
  EXPECT_EQ(KyrPCurveIntegr(nullptr, KyrSurParam(), side, KyrCrvParam(0), KyrCrvParam(1), 0).Area(),
            0.0);
  EXPECT_EQ(
      KyrPCurveIntegr(plane, KyrSurParam(), nullptr, KyrCrvParam(0), KyrCrvParam(1), 0).Area(),
      0.0);
  EXPECT_EQ(reports.Count(), 2);
}
