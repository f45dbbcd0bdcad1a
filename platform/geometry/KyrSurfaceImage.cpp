#include "KyrSurfaceImage.h"

#include <algorithm>
#include <cmath>

#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrPlane.h"
#include "KyrSurface.h"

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
  KYR_NOT_YET_BUILT("KyrIsAnExactImage (surfaces other than planes)");
}
