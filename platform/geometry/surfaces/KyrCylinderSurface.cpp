// The profile of the cylinders: the line at the radius from the axis, v the height.

#include <algorithm>

#include "KyrFilletSurface.h"
#include "KyrTolerance.h"

void KyrCylinderSurface::EvalProfile(double v, int order, double& radius, double& height) const {
  radius = order == 0 ? GetRadius() : 0.0;
  height = order == 0 ? v : (order == 1 ? 1.0 : 0.0);
}

double KyrCylinderSurface::ProjectOnProfile(double, double height) const {
  const double reach = GetTolerance().GetInfiniteLength();
  return std::clamp(height, -reach, reach);
}

int KyrCylinderSurface::GetStationaryProfileParams(double, double, double[2]) const { return 0; }
