// Connection of an intersection vertex with a candidate of its class.

#include "KyrNotYetBuilt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdBoolean KyrSubdIntersectionVertex::NeedsConnectionWithCandidateClass(
    KyrSubdIntersectionVertex* v) {
  if (!IsLive(v)) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::NeedsConnectionWithCandidateClass");
}

void KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(KyrSubdIntersectionVertex* v,
                                                                    KyrSubdIntersectionVertex* w,
                                                                    void*) {
  if (!IsLive(v) || !IsLive(w)) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass");
}
