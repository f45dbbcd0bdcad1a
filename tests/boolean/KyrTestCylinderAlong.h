#pragma once

// Cylinders and cones in any position for the drawn families of booleans: a closed cylinder or a
// truncated cone about any line, its seam turned anywhere about its axis, and the turn of a
// vector about an axis.

#include <cmath>
#include <functional>

#include "KyrBody.h"
#include "KyrBuildRevolutionSolid.h"
#include "KyrCone.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCylinder.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"

namespace KyrTestCylinderAlong {

/// `v` turned by `angle` about the unit `axis` (Rodrigues).
inline KyrMathVector Turned(const KyrMathVector& v, const KyrMathVector& axis, double angle) {
  return v * std::cos(angle) + (axis ^ v) * std::sin(angle) +
         axis * (axis.Dot(v) * (1 - std::cos(angle)));
}

/// The maker of the closed cylinder of radius r about the line through `foot` along the unit
/// `axis`, from `z0` to `z1` along it, its seam the meridian towards a normal of the axis turned
/// by `seam` about it.
inline std::function<KyrBody*(KyrGeoFactory&)> CylinderAlong(const KyrMathPoint& foot,
                                                             const KyrMathVector& axis, double r,
                                                             double z0, double z1, double seam) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    KyrMathVector n = std::fabs(axis.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) ^ axis
                                                   : KyrMathVector(0, 1, 0) ^ axis;
    n.Normalize();
    const KyrMathVector x = Turned(n, axis, seam);
    const KyrMathVector y = axis ^ x;
    if (!impl || !KyrBuildClosedCylinder(f, impl, foot, x, y, axis, r, z0, z1)) return nullptr;
    return body;
  };
}

/// The truncated cone about the line through `foot` along the unit `axis`, of radius r0 (0 for
/// the apex) at its foot and r1 > r0 at `length` along the axis, its seam turned by `seam` about
/// the axis.
inline std::function<KyrBody*(KyrGeoFactory&)> ConeAlong(const KyrMathPoint& foot,
                                                         const KyrMathVector& axis, double r0,
                                                         double r1, double length, double seam) {
  return [=](KyrGeoFactory& f) -> KyrBody* {
    KyrMathVector n = std::fabs(axis.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) ^ axis
                                                   : KyrMathVector(0, 1, 0) ^ axis;
    n.Normalize();
    const KyrMathVector x = Turned(n, axis, seam);
    const KyrMathVector y = axis ^ x;
    auto* body = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&f));
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    KyrMathAxis frame;
    frame.Set(foot, x, y, axis);
    KyrCone* cone = f.CreateCone(frame, r0, std::atan((r1 - r0) / length));
    if (!impl || !cone ||
        !KyrBuildRevolutionSolid(f, impl, cone, foot, x, y, axis, {0, 0, r0}, {length, length, r1}))
      return nullptr;
    return body;
  };
}

}  // namespace KyrTestCylinderAlong
