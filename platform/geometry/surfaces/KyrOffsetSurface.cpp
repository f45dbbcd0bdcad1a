// The side test of a surface on two parameters.

#include "KyrOffsetSurface.h"

#include "KyrMathPoint.h"

bool KyrIsSurfaceSideUsable(const KyrSurface& surface, const KyrSurParam& first,
                            const KyrSurParam& second, double tolerance) {
  const KyrMathPoint a = surface.EvalPoint(first);
  const KyrMathPoint b = surface.EvalPoint(second);
  const KyrMathPoint m = surface.EvalPoint(
      KyrSurParam(0.5 * (first.GetU() + second.GetU()), 0.5 * (first.GetV() + second.GetV())));
  return a.DistanceTo(b) > tolerance || a.DistanceTo(m) > tolerance;
}
