/*
 * Makes a cylinder in two layers: KyrMakeCylinder checks the arguments and creates the body, then
 * KyrBuildClosedCylinder creates the surface and leaves the topology to KyrBuildRevolutionSolid.
 */
#include "KyrMakeCylinder.h"

#include <cmath>

#include "KyrBody.h"
#include "KyrBuildRevolutionSolid.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"

// The solid of revolution of the cylinder between the heights z0 and z1, whose ends are the
// circles of radius `radius` there.
bool KyrBuildClosedCylinder(KyrGeoFactory& factory, KyrVqBody* body, const KyrMathPoint& foot,
                            const KyrMathVector& x, const KyrMathVector& y, const KyrMathVector& z,
                            double radius, double z0, double z1) {
  KyrMathAxis axis;
  axis.Set(foot, x, y, z);
  KyrCylinder* cylinder = factory.CreateCylinder(axis, radius);
  if (!cylinder) return false;
  // On a cylinder the parameter v is the height along the axis, so z0 and z1 serve as both; equal
  // positive radii give a circle and a cap at each end.
  return KyrBuildRevolutionSolid(factory, body, cylinder, foot, x, y, z,
                                 KyrRevolutionEnd{z0, z0, radius},
                                 KyrRevolutionEnd{z1, z1, radius});
}

KyrBody* KyrMakeCylinder(KyrGeoFactory& factory, const KyrMathPoint& base, double radius,
                         double height) {
  const double largest = factory.GetTolerance().GetInfiniteLength();
  const double resolution = factory.GetResolution();
  // The comparisons are written negated so that NaN, which fails every comparison, is refused
  // along with infinity.
  for (double c : {base.GetX(), base.GetY(), base.GetZ()})
    if (!(std::fabs(c) < largest)) return nullptr;
  // The top is tested separately: base and height may each be below the limit while their sum is
  // not.
  if (!(std::fabs(base.GetZ() + height) < largest)) return nullptr;
  for (double length : {radius, height})
    if (!(length > resolution) || !(length < largest)) return nullptr;
  // Created only after the checks, so refused arguments leave no body behind.
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  if (!KyrBuildClosedCylinder(factory, impl, base, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                              KyrMathVector(0, 0, 1), radius, 0, height))
    return nullptr;
  return body;
}
