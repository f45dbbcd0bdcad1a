#pragma once

// The limits of a bounding edge in the order of its edge domain, shared by the wire's lay-down
// members. Private to src/model.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"

namespace KyrVqWireLayDown {

struct Limits {
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
};

/// The start and end of `edge` along its edge domain; both must be live (else the engine's
/// internal error).
inline Limits LimitsOf(KyrSubdBoundingEdge* edge) {
  Limits limits;
  edge->RetrieveLimitsVsEdgeDomain(limits.start, limits.end);
  if (!KyrSubdOccurence::IsLive(limits.start) || !KyrSubdOccurence::IsLive(limits.end))
    KyrSubdBlockThrowInternalError();
  return limits;
}

}  // namespace KyrVqWireLayDown
