#pragma once

// The surfaces the comparisons of surfaces of the kinds with a test of their own start from, on
// a factory of the test's: a cylinder of radius 2 about the z axis through the origin, a unit
// sphere about (1, 1, 1), the limits of each, the identity; and the rows of such comparisons.

#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

namespace kyr_test_compared_surfaces {

struct Surfaces {
  explicit Surfaces(KyrGeoFactory& factory)
      : cylinder(factory.CreateCylinder(KyrMathPoint(0, 0, 0), z, 2.0)),
        sphere(factory.CreateSphere(KyrMathPoint(1, 1, 1), 1.0)) {}
  const KyrMathDirection z{0, 0, 1};
  KyrSurface* const cylinder;
  KyrSurface* const sphere;
  const KyrSurLimits around{0, 0, 6.2, 1}, whole{0, -1.5, 6.2, 1.5};
  const KyrMathTransformation identity;
};

// Two surfaces compared over the same limits, and whether they are found to differ.
struct Row {
  const char* name;
  KyrSurface* first;
  KyrSurface* second;
  const KyrSurLimits& limits;
  bool differ;
};

}  // namespace kyr_test_compared_surfaces
