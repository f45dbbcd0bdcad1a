// The coupling criterion of two intersection vertices (the session's coupling criterion).

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionVertex.h"

int KyrSubdIntersectionVertex::AreCompatibleForCoupling(KyrSubdIntersectionVertex*,
                                                        KyrSubdIntersectionVertex*, KyrSubdEdge*,
                                                        KyrSubdEdge*,
                                                        KyrSubdEdgeCurveComputation*& record) {
  record = nullptr;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AreCompatibleForCoupling");
}
