/*
 * Angle and neighbourhood tests for directions and face objects. IsFaceParallelTo fetches the
 * face's direction and leaves the decision to AreParallel, so its tolerance is likewise an angle
 * in radians.
 */
#include "KyrTopRecUtilities.h"

#include <algorithm>
#include <cmath>

#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

bool KyrTopRecUtilities::AreParallel(const KyrMathVector& a, const KyrMathVector& b,
                                     double tolerance) {
  const double na = a.Norm(), nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return false;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. Opposite
  // vectors give w = pi and pass by the second test below.
  const double w = std::acos(std::clamp(a.Dot(b) / (na * nb), -1.0, 1.0));
  return w < tolerance || std::fabs(kPi - w) < tolerance;
}

bool KyrTopRecUtilities::IsFaceParallelTo(const KyrMathVector* direction, KyrTopRecFac* face,
                                          double tolerance) {
  if (!direction) return true;
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrMathVector own;
  face->GetDirection(own);
  return AreParallel(own, *direction, tolerance);
}

bool KyrTopRecUtilities::HasCoaxialCylinderNeighbour(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (!face->IsConical()) KyrTopRecObj::ThrowInvalidInput();
  KyrListPtrOf<KyrTopRecFac> neighbours;
  face->GetNeighbourFaces(neighbours, 1);
  for (KyrTopRecFac* neighbour : neighbours) {
    if (!neighbour) {
      KyrOrxnull(__FILE__, __LINE__);
      // A null entry ends the search, so neighbours after it are not looked at.
      return false;
    }
    if (neighbour->IsCylindrical() && face->AreCoaxial(neighbour)) return true;
  }
  return false;
}
