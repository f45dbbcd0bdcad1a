#pragma once

// Reading and moving the limits of the stored chain of an edge domain, for the tests of its
// gaps.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrVqEdgeDomain.h"

namespace KyrTestEdgeDomainChain {

/// The stored chain of `domain` from its first edge, gap edges included (a hundred at most).
inline std::vector<KyrSubdBoundingEdge*> StoredChain(KyrVqEdgeDomain* domain) {
  std::vector<KyrSubdBoundingEdge*> chain;
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  for (KyrSubdBoundingEdge* e = first; e && chain.size() < 100;) {
    chain.push_back(e);
    e = e->GetNextLink();
    if (e == first) break;
  }
  return chain;
}

/// The limit `edge` starts at, along its edge domain.
inline KyrSubdBoundingVertex* StartLimit(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(start, end);
  return start;
}

/// The limit `edge` ends at, along its edge domain.
inline KyrSubdBoundingVertex* EndLimit(KyrSubdBoundingEdge* edge) {
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  edge->RetrieveLimitsVsEdgeDomain(start, end);
  return end;
}

/// Moves `limit` by `distance` along its curve, out of its edge, onto a new point on edge curve
/// of `factory`.
inline void MoveLimit(KyrGeoFactory& factory, KyrSubdBoundingVertex* limit, double distance) {
  KyrPointOnEdgeCurve* point = limit->GetPOEC();
  KyrCurve* curve = nullptr;
  KyrCrvParam param;
  ASSERT_TRUE(point->GetPair(1, curve, param));
  const double t = param.GetParam();
  const double moved = t < 0.5 ? t - distance : t + distance;
  limit->SetSupportPoint(
      factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(moved), point->GetEdgeCurve()));
}

}  // namespace KyrTestEdgeDomainChain
