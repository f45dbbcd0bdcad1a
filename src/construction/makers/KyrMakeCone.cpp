#include "KyrMakeCone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyrBody.h"
#include "KyrBuildRevolutionSolid.h"
#include "KyrCone.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"

// The cone's own frame starts at the smaller end and its axis runs towards the larger one, so
// that its radius at the origin is the smaller radius (0 at an apex) and its parameter v, the
// height along its axis, runs from 0 to `height`; the larger end's radius is the cone's own
// there, so that the cap's circle and the lateral face's meet exactly.
KyrBody* KyrMakeCone(KyrGeoFactory& factory, const KyrMathPoint& base, double bottomRadius,
                     double topRadius, double height) {
  const KyrTolerance& tolerance = factory.GetTolerance();
  const double largest = tolerance.GetInfiniteLength();
  const double resolution = factory.GetResolution();
  for (double c : {base.GetX(), base.GetY(), base.GetZ()})
    if (!(std::fabs(c) < largest)) return nullptr;
  if (!(std::fabs(base.GetZ() + height) < largest)) return nullptr;
  if (!(height > resolution) || !(height < largest)) return nullptr;
  for (double radius : {bottomRadius, topRadius})
    if (!(radius == 0 || radius > resolution) || !(radius < largest)) return nullptr;
  const double small = std::min(bottomRadius, topRadius);
  const double large = std::max(bottomRadius, topRadius);
  const double halfAngle = std::atan((large - small) / height);
  const double angleTolerance = tolerance.GetAngleTolerance();
  if (!(halfAngle > angleTolerance) || !(halfAngle < std::numbers::pi / 2 - angleTolerance))
    return nullptr;
  auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) return nullptr;
  const bool opensUp = topRadius > bottomRadius;
  const KyrMathPoint foot = opensUp ? base : base + KyrMathVector(0, 0, height);
  const KyrMathVector x(1, 0, 0);
  const KyrMathVector y(0, opensUp ? 1 : -1, 0);
  const KyrMathVector z(0, 0, opensUp ? 1 : -1);
  KyrMathAxis axis;
  axis.Set(foot, x, y, z);
  KyrCone* cone = factory.CreateCone(axis, small, halfAngle);
  if (!cone) return nullptr;
  const KyrRevolutionEnd low{0, 0, small};
  const KyrRevolutionEnd high{height, height, small + height * std::tan(halfAngle)};
  if (!KyrBuildRevolutionSolid(factory, impl, cone, foot, x, y, z, low, high)) return nullptr;
  return body;
}
