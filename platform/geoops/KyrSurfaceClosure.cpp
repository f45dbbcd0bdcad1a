/*
 * Tests whether two opposite borders of a surface coincide, by comparing facing points at five
 * places along them. Run must come before the answer is read, and it may be repeated.
 */
#include "KyrSurfaceClosure.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

KyrSurfaceClosure::KyrSurfaceClosure(KyrGeoFactory* factory, KyrSurface* surface,
                                     int isoParameterType)
    : factory_(factory), surface_(surface), isoParameterType_(isoParameterType) {}

void KyrSurfaceClosure::Run() {
  // Cleared first, so that each early return below means not closed.
  closedG0_ = false;
  if (!factory_ || !surface_ || (isoParameterType_ != 1 && isoParameterType_ != 2)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSurLimits limits;
  surface_->GetLimits(limits);
  if (limits.IsEmpty()) return;
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // Only the extent along the parameter tested must be bounded: a cylinder unbounded along its
  // axis still closes around it, while a plane never closes.
  const double infinite = factory_->GetTolerance().GetInfiniteLength();
  const double along[2] = {isoParameterType_ == 1 ? lowU : lowV,
                           isoParameterType_ == 1 ? highU : highV};
  for (double value : along)
    if (std::fabs(value) >= infinite) return;
  // Squared distances are compared, which avoids square roots; a gap equal to the resolution
  // already counts as open.
  const double squared = factory_->GetResolution() * factory_->GetResolution();
  for (int i = 0; i <= 4; ++i) {
    // The ratios are 0, 0.25, 0.5, 0.75 and 1, so an extent from 0 to 8 is sampled at 0, 2, 4, 6
    // and 8. One open pair settles the answer.
    const double ratio = i / 4.0;
    KyrSurParam first, second;
    if (isoParameterType_ == 1) {
      const double v = lowV + ratio * (highV - lowV);
      first = KyrSurParam(lowU, v);
      second = KyrSurParam(highU, v);
    } else {
      const double u = lowU + ratio * (highU - lowU);
      first = KyrSurParam(u, lowV);
      second = KyrSurParam(u, highV);
    }
    if (surface_->EvalPoint(first).SquareDistanceTo(surface_->EvalPoint(second)) >= squared) return;
  }
  closedG0_ = true;
}
