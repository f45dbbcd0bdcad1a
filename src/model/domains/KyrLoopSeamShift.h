#pragma once

// The seam crossings of a loop on a closed surface: two uses of a loop may meet at one point of
// the seam while their p-curves lie one period apart in the surface's parameters (the loop
// crosses the seam without an edge along it). The measures that integrate along the loop's
// p-curves in parameters carry the later uses by the whole periods that join them to the chain.
// Two uses may also meet at one point of space while their ends differ in parameters: at a pole
// or an apex, which has no edge, or at a vertex whose two points on edge curve stand apart within
// the resolution; the measures close the chain there by the straight segment between the ends.

#include <cmath>

#include "KyrMathPoint.h"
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

/// Whether the straight segment from `from` to `to` of the (u, v) plane joins two ends of uses
/// that meet at one point of space: distinct ends, which `surface` puts, with the segment's
/// middle, within `tolerance` of one point (a side of the parameter region that collapses to a
/// pole or an apex, or the gap between the ends of two uses at a vertex whose points stand apart
/// within the resolution). The jump of a loop across a seam, between ends one period apart, is no
/// such segment.
inline bool KyrIsGapAtOnePoint(const KyrSurface* surface, const KyrSurParam& from,
                               const KyrSurParam& to, double tolerance) {
  if (!surface || from == to) return false;
  const KyrSurParam middle(0.5 * (from.GetU() + to.GetU()), 0.5 * (from.GetV() + to.GetV()));
  const KyrMathPoint a = surface->EvalPoint(from);
  return a.DistanceTo(surface->EvalPoint(to)) <= tolerance &&
         a.DistanceTo(surface->EvalPoint(middle)) <= tolerance;
}
