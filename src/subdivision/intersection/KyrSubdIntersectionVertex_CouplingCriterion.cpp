// The coupling criterion of two intersection vertices (the session's coupling criterion).

#include "KyrNotYetBuilt.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

int KyrSubdIntersectionVertex::AreCompatibleForCoupling(KyrSubdIntersectionVertex* a,
                                                        KyrSubdIntersectionVertex* b,
                                                        KyrSubdEdge* e, KyrSubdEdge* f,
                                                        KyrSubdEdgeCurveComputation*& record) {
  if (!IsLive(a) || !IsLive(e) || !IsLive(f) || !KyrSubdSession::GetParameters()) {
    KyrSubdBlockThrowInternalError();
  }
  record = nullptr;
  if (!b) return -1;
  if (!a->GetVqVertex() || !b->GetVqVertex()) KyrSubdBlockThrowInternalError();
  if (a->GetVqVertex() == b->GetVqVertex()) return 1;
  // The faces the two vertices cut, and the coincidence tests on them.
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::AreCompatibleForCoupling");
}
