// The coupling criterion the lay-down of wires installs in its session.

#include "KyrLayDownCouplingCriterion.h"

#include "KyrSubdIntersectionVertex.h"

int KyrLayDownCouplingCriterion(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b,
                                KyrSubdEdge* e, KyrSubdEdge* f,
                                KyrSubdEdgeCurveComputation*& record) {
  return KyrSubdIntersectionVertex::AreCompatibleForCoupling(a, b, e, f, record);
}
