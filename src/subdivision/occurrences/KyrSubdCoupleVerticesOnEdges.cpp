// The coupling of two vertices along pairs of engine edges.

#include "KyrSubdCoupleVerticesOnEdges.h"

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdInternalError.h"

int KyrSubdCoupleVerticesOnEdges(KyrSubdVertex* a, KyrSubdVertex* b, KyrSubdArrayEdgeP& first,
                                 KyrSubdArrayEdgeP& second) {
  if (!a || !b || first.GetCount() != second.GetCount()) KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCoupleVerticesOnEdges");
}
