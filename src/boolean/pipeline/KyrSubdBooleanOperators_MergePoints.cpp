// The points on edge curve of two edges that a merge makes one: the kept point takes the other
// point's parameters, and the engine edges at an end move from one point to the other.

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrOrxContainer.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"

void KyrSubdBooleanOperators::AbsorbPOEC(KyrPointOnEdgeCurve* kept, KyrPointOnEdgeCurve* old) {
  if (!kept || !old) KyrSubdBlockThrowInternalError();
  if (kept == old) return;
  for (int k = 1; k <= old->GetNumberOfPairs(); ++k) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    if (!old->GetPair(k, curve, param) || !curve) continue;
    bool known = false;
    for (int j = 1; j <= kept->GetNumberOfPairs() && !known; ++j) {
      KyrCurve* own = nullptr;
      KyrCrvParam ownParam;
      known = kept->GetPair(j, own, ownParam) && own == curve;
    }
    if (!known) kept->AddPair(curve, param);
  }
  if (KyrOrxContainer* factory = old->GetContainer()) factory->Remove(old);
}

void KyrSubdBooleanOperators::ReplacePOECOnEdge(KyrVqEdge* edge, int end, KyrPointOnEdgeCurve* old,
                                                KyrPointOnEdgeCurve* point) {
  ReplacePOECAtEdgeExtremity(edge, end, point, old);
}
