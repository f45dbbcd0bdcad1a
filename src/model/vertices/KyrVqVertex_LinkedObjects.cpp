// A model vertex's engine vertices in one face, and the edges an incremental save must write
// again because intersection vertices lie on the vertex.

#include "KyrFace.h"
#include "KyrOrxDynObject.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

// Appends to the array without clearing it first. An occurrence qualifies when it is a bounding
// vertex whose edge is an edge curve and whose loop lies in an engine face of the given model
// face.
void KyrVqVertex::GetSubdVertices(KyrFace* face, KyrSubdArrayOccurenceP& vertices) {
  KyrVqFace* model = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!model) return;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    KyrSubdBoundingVertex* bounding = occurrence ? occurrence->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge || !edge->CastToEdgeCurve()) continue;
    KyrVqLoop* loop = edge->ReturnLoop();
    KyrSubdBoundingFace* engineFace = loop ? loop->RetrieveFace() : nullptr;
    // One model face can be the class of several engine faces, so the comparison is made on the
    // class and not on the engine face.
    if (engineFace && engineFace->GetClass() == model) vertices.Add(occurrence);
  }
}

// The result is 0 on each path, so it tells nothing about whether an edge was recorded.
int KyrVqVertex::SetLinkedObjectsForIS() {
  KyrSubdArrayIntersectionVertexP lyingOn;
  // Mode 0 collects without deleting the rejected occurrences. Without a lying-on vertex here, the
  // edges need no look.
  GetLyingOnIV(lyingOn, 0);
  if (lyingOn.GetCount() == 0) return 0;
  KyrOrxIncrementalStreamGlobalData* global = KyrOrxIncrementalStreamGlobalData::Of(GetContainer());
  if (!global) return 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingVertex* bounding = occurrence->CastToBoundingVertex();
    KyrSubdEdge* engineEdge = bounding ? bounding->GetEdge() : nullptr;
    KyrVqEdge* edge = engineEdge ? engineEdge->GetVqEdge() : nullptr;
    if (!edge) continue;
    const KyrOrxDynObject* dyn = edge->GetDynObject();
    // An edge whose dynamic object does not track differences is passed over, even if something
    // lies on it.
    if (!dyn || !dyn->TracksDifferences()) continue;
    KyrSubdArrayMemEdgeP lyingOnEdge;
    edge->GetLyingOnIEandCE(lyingOnEdge, 2);
    if (lyingOnEdge.GetCount() == 0) continue;
    // The edge is recorded first and then asked to handle the objects linked to it in turn.
    global->AppendModifiedLinkedObjects(edge);
    edge->SetLinkedObjectsForIS();
  }
  return 0;
}
