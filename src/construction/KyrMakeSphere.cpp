/*
 * Builds a ball as a new body: the arguments are checked before anything is created, then the
 * revolution builder closes a sphere surface between two poles, and null is returned as soon as a
 * step fails.
 */
#include "KyrMakeSphere.h"

#include <cmath>
#include <numbers>

#include "KyrBody.h"
#include "KyrBuildRevolutionSolid.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSphere.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"

KyrBody* KyrMakeSphere(KyrGeoFactory& factory, const KyrMathPoint& centre, double radius) {
  const double largest = factory.GetTolerance().GetInfiniteLength();
  // The test is negated so that NaN, which fails every ordered comparison, is refused like an
  // infinite value.
  for (double c : {centre.GetX(), centre.GetY(), centre.GetZ()})
    if (!(std::fabs(c) < largest)) return nullptr;
  if (!(radius > factory.GetResolution()) || !(radius < largest)) return nullptr;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  KyrSphere* sphere = factory.CreateSphere(centre, radius);
  if (!sphere) return nullptr;
  constexpr double kHalfPi = std::numbers::pi / 2;
  // For radius 5 the ends pair -pi/2 with -5 and pi/2 with 5.
  const KyrRevolutionEnd south{-kHalfPi, -radius, 0};
  const KyrRevolutionEnd north{kHalfPi, radius, 0};
  if (!KyrBuildRevolutionSolid(factory, impl, sphere, centre, KyrMathVector(1, 0, 0),
                               KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1), south, north))
    return nullptr;
  return body;
}
