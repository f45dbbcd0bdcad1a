// The extremities of an edge's curve that the confusion test of two edges compares.

#include <new>

#include "KyrSubdCurveExtremity.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

namespace {

// Shared by the forward and reverse creators, which differ only in the direction they pass, 1 or
// -1. The constructor takes direction before point, the opposite of the order here.
KyrSubdCurveExtremity* MakeExtremity(KyrSubdEdge* edge, KyrSubdVertex* vertex,
                                     KyrPointOnEdgeCurve* point, int32_t direction) {
  auto* extremity = new (std::nothrow) KyrSubdCurveExtremity(edge, vertex, direction, point);
  // The nothrow form of new yields null when memory runs out, so this test reports it as an
  // internal error instead of std::bad_alloc.
  if (!extremity) KyrSubdBlockThrowInternalError();
  return extremity;
}

}  // namespace

KyrSubdCurveExtremity* KyrSubdEdge::CreateForwardCurveExtremity(KyrSubdEdge* edge,
                                                                KyrSubdVertex* vertex,
                                                                KyrPointOnEdgeCurve* point) {
  return MakeExtremity(edge, vertex, point, 1);
}

// Works from its arguments alone, reading no member of the edge it belongs to.
KyrSubdCurveExtremity* KyrSubdEdge::CreateReverseCurveExtremity(KyrSubdEdge* edge,
                                                                KyrSubdVertex* vertex,
                                                                KyrPointOnEdgeCurve* point) {
  return MakeExtremity(edge, vertex, point, -1);
}
