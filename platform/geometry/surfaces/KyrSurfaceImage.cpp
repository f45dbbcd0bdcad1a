#include "KyrSurfaceImage.h"

#include <algorithm>
#include <cmath>

#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrMathTransformation.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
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

// The number of parameters along each direction at which surfaces of other kinds are compared.
constexpr int kGrid = 7;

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
             Same(k * t1->GetMinorRadius(), t2->GetMinorRadius()) &&
             Same(t1->GetVStart(), t2->GetVStart());
    }
  }
  // A plane is never the image of an elementary surface, nor the other way round.
  if ((p1 && e2) || (e1 && p2)) return false;
  // Any other pair, by its points: the same limits, and at a grid of parameters over them the
  // same points and first derivatives once moved.
  KyrSurLimits l1, l2;
  first.GetLimits(l1);
  second.GetLimits(l2);
  if (!Same(l1.GetLow().GetU(), l2.GetLow().GetU()) ||
      !Same(l1.GetLow().GetV(), l2.GetLow().GetV()) ||
      !Same(l1.GetHigh().GetU(), l2.GetHigh().GetU()) ||
      !Same(l1.GetHigh().GetV(), l2.GetHigh().GetV()))
    return false;
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      const KyrSurParam at =
          l1.GetParamAt(static_cast<double>(i) / (kGrid - 1), static_cast<double>(j) / (kGrid - 1));
      if (!Same(transformation * first.EvalPoint(at), second.EvalPoint(at))) return false;
      KyrMathVector du1, dv1, du2, dv2;
      first.EvalFirstDerivatives(at, du1, dv1);
      second.EvalFirstDerivatives(at, du2, dv2);
      if (!Same(transformation * du1, du2) || !Same(transformation * dv1, dv2)) return false;
    }
  }
  return true;
}
