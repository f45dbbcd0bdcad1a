/*
 * Measures the corners of each plane's limits against the other plane and keeps two lengths, the
 * spread of the signed distances and the largest absolute one, from which the tests answer.
 */
#include "KyrGeoPlanePair.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "KyrPlane.h"

KyrGeoPlanePair::KyrGeoPlanePair(const KyrPlane& plane1, const KyrSurLimits& limits1,
                                 const KyrPlane& plane2, const KyrSurLimits& limits2,
                                 double resolution)
    : frames_{KyrGeoPlaneFrame(plane1), KyrGeoPlaneFrame(plane2)},
      limits_{limits1, limits2},
      resolution_(resolution) {
  const KyrPlane* planes[2] = {&plane1, &plane2};
  for (int i = 0; i < 2; ++i) {
    // Filled in first, since the corners below are read from these limits.
    if (limits_[i].IsEmpty()) planes[i]->GetLimits(limits_[i]);
    const KyrGeoPlaneFrame& other = frames_[1 - i];
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits_[i].GetExtremities(lowU, lowV, highU, highV);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (double u : {lowU, highU})
      for (double v : {lowV, highV}) {
        const double distance = other.SignedDistance(frames_[i].PointAt(KyrSurParam(u, v)));
        lowest = std::min(lowest, distance);
        highest = std::max(highest, distance);
      }
    // Corner distances of -1, 0, 1 and 2 give a spread of 3 and a farthest of 2.
    deviation_ = std::max(deviation_, highest - lowest);
    farthest_ = std::max({farthest_, std::fabs(lowest), std::fabs(highest)});
  }
}
