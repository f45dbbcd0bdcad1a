// The engine edges of a model edge that are not yet used by an edge domain, and the wire that
// holds all of them.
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

KyrVqWire* KyrVqEdge::RetrieveOnlyWire() {
  KyrVqWire* only = nullptr;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* subdEdge = subdEdges_[i];
    if (!subdEdge) KyrSubdBlockThrowInternalError(0x2000d);
    if (subdEdge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrVqWire* wire = subdEdge->ReturnWire();
    if (!wire) KyrSubdBlockThrowInternalError(0x2000d);
    if (only && wire != only) return nullptr;
    only = wire;
  }
  return only;
}
