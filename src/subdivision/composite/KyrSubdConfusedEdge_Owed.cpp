// A member of the confused edge whose work is not written yet: the move of a report ring's
// vertex links onto another ring. It raises the model's "operation not provided" error naming
// itself.

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedEdge.h"

KyrSubdBoolean KyrSubdConfusedEdge::TransferRingVertexLinks(KyrSubdConfusedEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedEdge::TransferRingVertexLinks");
}
