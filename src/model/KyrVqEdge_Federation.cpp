// The engine edges of a model edge that are not yet used by an edge domain.
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

KyrSubdEdgeCurve* KyrVqEdge::RetrieveNotFederatedEdge() {
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* subdEdge = subdEdges_[i];
    if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
    if (subdEdge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdgeCurve* edgeCurve = subdEdge->CastToEdgeCurve();
    if (edgeCurve && !edgeCurve->ReturnEdgeDomain()) return edgeCurve;
  }
  return nullptr;
}
