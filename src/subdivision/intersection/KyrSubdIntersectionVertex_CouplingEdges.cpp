// Coupling edges between two intersection vertices joined by a stretch of curve they share.

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"

int KyrSubdIntersectionVertex::IntersectWireWire(KyrSubdIntersectionVertex*,
                                                 KyrSubdIntersectionVertex*,
                                                 KyrSubdEdgeCurveComputation* record, KyrSubdEdge*,
                                                 KyrSubdEdge*, KyrSubdOccurence* source) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !IsLive(source)) KyrSubdBlockThrowInternalError();
  if (!record) return -1;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::IntersectWireWire");
}

KyrSubdIntersectionEdge* KyrSubdIntersectionVertex::BuildCouplingEdge(
    KyrSubdIntersectionVertex*, KyrSubdIntersectionVertex* b, KyrSubdEdgeCurveComputation* record,
    KyrSubdEdge* e, KyrSubdEdge*, int) {
  if (!IsLive(b) || !IsLive(e) || !record) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::BuildCouplingEdge");
}
