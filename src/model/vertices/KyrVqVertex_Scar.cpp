// Whether a model vertex still touches the scar of an intersection skin.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// A vertex is on a scar when one of its engine vertices ends an intersection edge, or an edge
// curve that lies on the intersection (it has twin data), whose model edge the face graph has
// not taken into a bar yet.
KyrSubdBoolean KyrVqVertex::IsConnectedToScar() {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    auto* bounding = dynamic_cast<KyrSubdBoundingVertex*>(occurrence);
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge) continue;
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    const bool onIntersection =
        edge->IsIE() == KyrSubdBooleanTrue || (curve && curve->GetTwinData());
    if (!onIntersection) continue;
    KyrVqEdge* modelEdge = edge->GetVqEdge();
    if (modelEdge && !modelEdge->GetGraphObject()) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}
