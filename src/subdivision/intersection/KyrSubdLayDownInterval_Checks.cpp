// The checks the lay-down walk makes on an interval: whether the wire's stretch follows the
// shell's within the tolerance, and whether either stretch has no length.

#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdBoolean KyrSubdLayDownInterval::IsDegeneratedSide(KyrSubdIntersectionVertex* start,
                                                         KyrSubdIntersectionVertex* end) {
  if (!start || !end) return KyrSubdBooleanFalse;
  if (start == end) return KyrSubdBooleanTrue;
  return start->GetVqVertex() && start->GetVqVertex() == end->GetVqVertex() &&
                 start->GetContainer() == end->GetContainer()
             ? KyrSubdBooleanTrue
             : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdLayDownInterval::IsDegeneratedOnWire() const {
  return IsDegeneratedSide(firstStart_, firstEnd_);
}

KyrSubdBoolean KyrSubdLayDownInterval::IsDegeneratedOnShell() const {
  return IsDegeneratedSide(secondStart_, secondEnd_);
}

KyrSubdBoolean KyrSubdLayDownInterval::Check(double tolerance) {
  CheckLive();
  if (IsDegeneratedOnWire() == KyrSubdBooleanTrue && IsDegeneratedOnShell() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  return ComputeEdgeCurve(this, tolerance) == 1 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
