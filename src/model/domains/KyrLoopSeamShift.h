#pragma once

// The seam crossings of a loop on a closed surface: two uses of a loop may meet at one point of
// the seam while their p-curves lie one period apart in the surface's parameters (the loop
// crosses the seam without an edge along it). The measures that integrate along the loop's
// p-curves in parameters carry the later uses by the whole periods that join them to the chain.

#include <cmath>

#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

/// The whole periods of `surface` (along each parameter on which it closes) that take `to` onto
/// `from`: (0, 0) when the two already meet, when the surface does not close, or when no whole
/// number of periods brings them within `tolerance` (in parameters) of each other.
inline KyrSurParam KyrLoopSeamShift(const KyrSurface* surface, const KyrSurParam& from,
                                    const KyrSurParam& to, double tolerance = 1e-7) {
  if (!surface) return KyrSurParam(0, 0);
  KyrSurLimits limits;
  surface->GetLimits(limits);
  const auto shift = [tolerance](bool closed, double period, double gap) {
    if (!closed || !(period > 0)) return 0.0;
    const double turns = std::round(gap / period);
    return turns != 0 && std::fabs(gap - turns * period) <= tolerance ? turns * period : 0.0;
  };
  const double du = shift(surface->IsClosedU(), limits.GetHigh().GetU() - limits.GetLow().GetU(),
                          from.GetU() - to.GetU());
  const double dv = shift(surface->IsClosedV(), limits.GetHigh().GetV() - limits.GetLow().GetV(),
                          from.GetV() - to.GetV());
  // A shift along one parameter alone leaves the other's gap as it is: it must be closed too.
  if (std::fabs(from.GetU() - to.GetU() - du) > tolerance ||
      std::fabs(from.GetV() - to.GetV() - dv) > tolerance)
    return KyrSurParam(0, 0);
  return KyrSurParam(du, dv);
}
