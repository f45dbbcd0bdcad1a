// The profile of the tori: the circle of the minor radius about the point at the major radius
// from the axis, v the angle on it from the side away from the axis.

#include <cmath>

#include "KyrFilletSurface.h"
#include "KyrMathConstants.h"

void KyrTorusSurface::EvalProfile(double v, int order, double& radius, double& height) const {
  // The k-th derivatives of cos v and sin v are cos and sin of v + k pi / 2.
  const double shifted = v + 0.5 * KyrPI * order;
  const double r = GetMinorRadius();
  radius = (order == 0 ? GetMajorRadius() : 0.0) + r * std::cos(shifted);
  height = r * std::sin(shifted);
}

double KyrTorusSurface::ProjectOnProfile(double radius, double height) const {
  const double offset = radius - GetMajorRadius();
  if (offset == 0.0 && height == 0.0) return 0.0;
  double v = std::atan2(height, offset);
  if (v < 0.0) v += 2.0 * KyrPI;
  return v < 2.0 * KyrPI ? v : 0.0;
}

// radial (R + r cos v) + axial r sin v is stationary where -radial sin v + axial cos v = 0.
int KyrTorusSurface::GetStationaryProfileParams(double radial, double axial,
                                                double params[2]) const {
  if (radial == 0.0 && axial == 0.0) return 0;
  params[0] = std::atan2(axial, radial);
  params[1] = params[0] + KyrPI;
  return 2;
}
