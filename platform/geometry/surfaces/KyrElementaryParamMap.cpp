/*
 * Decides whether two elementary surfaces occupy the same place in space and, if so, how the
 * parameters of one read on the other. The tests run from kind to axis line to defining values,
 * and each failure returns before the map is written. The map is then built from the handedness of
 * the two frames, the angle between their first directions and, for cylinders and cones, the
 * offset of their origins.
 */
#include "KyrElementaryParamMap.h"

#include <cmath>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrElementarySurface.h"
#include "KyrGeometricTypes.h"
#include "KyrMathConstants.h"
#include "KyrMathTransformation2D.h"
#include "KyrMathVector.h"
#include "KyrSphere.h"
#include "KyrTolerance.h"
#include "KyrTorus.h"

namespace {

// The distance from `point` to the axis line of `surface`.
double DistanceToAxis(const KyrElementarySurface& surface, const KyrMathPoint& point) {
  const KyrMathVector d = point - surface.GetOrigin();
  const KyrMathVector& z = surface.GetThirdDirection();
  // Removing the part of d along z leaves the perpendicular part; this relies on z being a unit
  // vector.
  return (d - z * d.Dot(z)).Norm();
}

// Whether the defining values of two surfaces of the same kind agree (the axes are compared by
// the caller).
bool SameDefiningValues(const KyrElementarySurface& from, const KyrElementarySurface& to,
                        unsigned type, const KyrTolerance& tolerance) {
  const double resolution = tolerance.GetResolution();
  // Used for spheres and tori only: origins of equal cylinders or cones may slide along the axis.
  const double distance = (from.GetOrigin() - to.GetOrigin()).Norm();
  switch (type) {
    case KyrGeometricTypes::kCylinder:
      return std::fabs(static_cast<const KyrCylinder&>(from).GetRadius() -
                       static_cast<const KyrCylinder&>(to).GetRadius()) <= resolution;
    case KyrGeometricTypes::kCone: {
      const auto& a = static_cast<const KyrCone&>(from);
      const auto& b = static_cast<const KyrCone&>(to);
      // The apex is compared instead of the radius, which depends on where the origin lies. At
      // half angle pi / 4, radius 1 at height 0 and radius 3 at height 2 both put the apex at
      // height -1, so they are one cone.
      return std::fabs(a.GetHalfAngle() - b.GetHalfAngle()) <= tolerance.GetAngleTolerance() &&
             (a.GetApex() - b.GetApex()).Norm() <= resolution;
    }
    case KyrGeometricTypes::kSphere:
      return distance <= resolution &&
             std::fabs(static_cast<const KyrSphere&>(from).GetRadius() -
                       static_cast<const KyrSphere&>(to).GetRadius()) <= resolution;
    case KyrGeometricTypes::kTorus: {
      const auto& a = static_cast<const KyrTorus&>(from);
      const auto& b = static_cast<const KyrTorus&>(to);
      return distance <= resolution &&
             std::fabs(a.GetMajorRadius() - b.GetMajorRadius()) <= resolution &&
             std::fabs(a.GetMinorRadius() - b.GetMinorRadius()) <= resolution;
    }
    default:
      return false;
  }
}

// 1 when the second direction is the first turned a quarter about the third (a frame of
// positive handedness), -1 otherwise.
double Handedness(const KyrElementarySurface& surface) {
  const KyrMathVector turned = surface.GetThirdDirection().Cross(surface.GetFirstDirection());
  return turned.Dot(surface.GetSecondDirection()) >= 0.0 ? 1.0 : -1.0;
}

}  // namespace

bool KyrGetElementaryParamMap(const KyrSurface* from, const KyrSurface* to,
                              const KyrTolerance& tolerance, KyrMathTransformation2D& map) {
  if (!from || !to) return false;
  if (from == to) {
    map = KyrMathTransformation2D();
    return true;
  }
  const unsigned type = from->GetVolatileType();
  // Equal types are also what allows SameDefiningValues to cast both surfaces to the same class.
  if (to->GetVolatileType() != type) return false;
  const auto* a = dynamic_cast<const KyrElementarySurface*>(from);
  const auto* b = dynamic_cast<const KyrElementarySurface*>(to);
  if (!a || !b) return false;
  // One axis line, one sense.
  const double cosine = a->GetThirdDirection().Dot(b->GetThirdDirection());
  // Opposite axes give a cosine near -1 and are rejected, even when they lie on one line.
  if (cosine < std::cos(tolerance.GetAngleTolerance())) return false;
  const double resolution = tolerance.GetResolution();
  // Measured both ways, since axes that are only nearly parallel can be close at one origin and
  // apart at the other.
  if (DistanceToAxis(*b, a->GetOrigin()) > resolution ||
      DistanceToAxis(*a, b->GetOrigin()) > resolution)
    return false;
  if (!SameDefiningValues(*a, *b, type, tolerance)) return false;
  const double sign = Handedness(*a) * Handedness(*b);
  const KyrMathVector& first = a->GetFirstDirection();
  // The angle of a's first direction in b's frame, where u = 0 of a lands. If that direction is
  // b's second one, atan2(1, 0) gives pi / 2.
  double phi = std::atan2(first.Dot(b->GetSecondDirection()), first.Dot(b->GetFirstDirection()));
  // Brings negative angles into the turn starting at 0: -pi / 2 becomes 3 pi / 2.
  if (phi < 0.0) phi += 2.0 * KyrPI;
  double height = 0.0;
  // With a's origin 5 above b's, v = 0 on a is v = 5 on b. Spheres and tori keep 0, their v being
  // an angle.
  if (type == KyrGeometricTypes::kCylinder || type == KyrGeometricTypes::kCone)
    height = (a->GetOrigin() - b->GetOrigin()).Dot(b->GetThirdDirection());
  // The sign multiplies u alone: frames of opposite handedness count the angle in opposite senses,
  // while v keeps its sense because the axes agree.
  map = KyrMathTransformation2D(sign, 0.0, 0.0, 1.0, phi, height);
  return true;
}
