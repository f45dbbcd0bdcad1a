// The snap of a pulling direction across the seam of spherical coordinates, on either side of
// its tolerance.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrGMLiveDraftUtilities.h"
#include "KyrMathConstants.h"

namespace {

using Utils = KyrGMLiveDraftUtilities;

// A direction just past the seam (azimuth a little above -pi, elevation 0.3): at a tolerance
// that puts the limit exactly on its azimuth it stays; a hair wider, it moves onto the azimuth
// pi with the same elevation.
TEST(KyrGMLiveDraftSeamSnapTest, ExactlyAtTheToleranceStays_SlightlyBelowMoves) {
  const double elevation = 0.3;
  const double azimuth = -KyrPI + 0.25;
  const KyrMathDirection start(std::cos(elevation) * std::cos(azimuth),
                               std::cos(elevation) * std::sin(azimuth), std::sin(elevation));
  const double read = std::atan2(start.GetY(), start.GetX());
  // The tolerance whose limit -pi + tolerance is the direction's azimuth, to the last bit.
  double tolerance = read + KyrPI;
  while (-KyrPI + tolerance < read) tolerance = std::nextafter(tolerance, 1.0);
  while (-KyrPI + tolerance > read) tolerance = std::nextafter(tolerance, 0.0);
  ASSERT_EQ(-KyrPI + tolerance, read);

  KyrMathDirection at = start;
  Utils::SnapPullingDirectionAtSeam(at, tolerance);
  EXPECT_EQ(at, start) << "an azimuth equal to the limit is not below it";

  KyrMathDirection below = start;
  Utils::SnapPullingDirectionAtSeam(below, tolerance + 1e-9);
  EXPECT_NEAR(below.GetX(), -std::cos(elevation), 1e-12);
  EXPECT_NEAR(below.GetY(), 0.0, 1e-12);
  EXPECT_NEAR(below.GetZ(), std::sin(elevation), 1e-12);

  KyrMathDirection far(0, 1, 0);
  Utils::SnapPullingDirectionAtSeam(far, 0.25);
  EXPECT_EQ(far, KyrMathDirection(0, 1, 0)) << "away from the seam nothing moves";
}

}  // namespace
