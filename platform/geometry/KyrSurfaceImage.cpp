#include "KyrSurfaceImage.h"

#include <algorithm>
#include <cmath>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurface.h"
#include "KyrTorus.h"

namespace {

// Whether two coordinates agree up to their rounding.
bool Same(double a, double b) {
  return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool Same(const KyrMathVector& a, const KyrMathVector& b) {
  return Same(a.GetX(), b.GetX()) && Same(a.GetY(), b.GetY()) && Same(a.GetZ(), b.GetZ());
}

bool Same(const KyrMathPoint& a, const KyrMathPoint& b) {
  return Same(a.GetX(), b.GetX()) && Same(a.GetY(), b.GetY()) && Same(a.GetZ(), b.GetZ());
}

}  // namespace

bool KyrIsAnExactImage(const KyrSurface& first, const KyrSurface& second,
                       const KyrMathTransformation& transformation) {
  if (&first == &second && transformation == KyrMathTransformation()) return true;
  const auto* p1 = dynamic_cast<const KyrPlane*>(&first);
  const auto* p2 = dynamic_cast<const KyrPlane*>(&second);
  if (p1 && p2)
    return Same(transformation * p1->GetOrigin(), p2->GetOrigin()) &&
           Same(transformation * p1->GetFirstDirection(), p2->GetFirstDirection()) &&
           Same(transformation * p1->GetSecondDirection(), p2->GetSecondDirection());
  // Two elementary surfaces of one kind: the same axis system once moved, and profiles that
  // the map's ratio k carries onto each other. A height along the axis is a parameter of the
  // cylinder and the cone, which only an isometry keeps (k = 1); the sphere and the torus read
  // angles and take any ratio.
  const auto* e1 = dynamic_cast<const KyrElementarySurface*>(&first);
  const auto* e2 = dynamic_cast<const KyrElementarySurface*>(&second);
  if (e1 && e2) {
    if (e1->GetVolatileType() != e2->GetVolatileType() ||
        !e1->IsAxisSystemImage(*e2, transformation))
      return false;
    const double k = (transformation * e1->GetFirstDirection()).Norm();
    if (const auto* c1 = dynamic_cast<const KyrCylinder*>(e1)) {
      const auto* c2 = dynamic_cast<const KyrCylinder*>(e2);
      return c2 && Same(k, 1.0) && Same(c1->GetRadius(), c2->GetRadius());
    }
    if (const auto* c1 = dynamic_cast<const KyrCone*>(e1)) {
      const auto* c2 = dynamic_cast<const KyrCone*>(e2);
      return c2 && Same(k, 1.0) && Same(c1->GetRadius(), c2->GetRadius()) &&
             Same(c1->GetHalfAngle(), c2->GetHalfAngle());
    }
    if (const auto* s1 = dynamic_cast<const KyrSphere*>(e1)) {
      const auto* s2 = dynamic_cast<const KyrSphere*>(e2);
      return s2 && Same(k * s1->GetRadius(), s2->GetRadius());
    }
    if (const auto* t1 = dynamic_cast<const KyrTorus*>(e1)) {
      const auto* t2 = dynamic_cast<const KyrTorus*>(e2);
      return t2 && Same(k * t1->GetMajorRadius(), t2->GetMajorRadius()) &&
             Same(k * t1->GetMinorRadius(), t2->GetMinorRadius());
    }
  }
  // A plane is never the image of an elementary surface, nor the other way round.
  if ((p1 && e2) || (e1 && p2)) return false;
  KYR_NOT_YET_BUILT("KyrIsAnExactImage (surfaces other than planes and elementary surfaces)");
}
