// Whether a model vertex can close a scar on a face while the face's decomposition graph is
// completed: it stands in the face's loops, or it has an intersection vertex inside the face, or
// one of its edge curves already in a scar runs along an edge of the graph.

#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertex_SubdWalk.h"

using KyrVqVertexSubdWalk::EdgeOf;
using KyrVqVertexSubdWalk::Occurrence;

KyrSubdBoolean KyrVqVertex::IsValidForClosingScar(KyrSubdFace* face, KyrSubdVertex*& occurrence,
                                                  KyrSubdBar*& bar) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* inLoops = nullptr;
  const KyrSubdBoolean found = face->RetrieveBoundingVertexAtVertex(this, inLoops);
  if (found == KyrSubdBooleanTrue) {
    // The vertex stands in the face's loops: the graph bar of its edge is the one to split.
    if (!KyrSubdOccurence::IsLive(inLoops)) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = inLoops->GetEdge();
    KyrVqEdge* model = edge ? edge->GetVqEdge() : nullptr;
    auto* graphBar = model ? dynamic_cast<KyrSubdBar*>(model->GetGraphObject()) : nullptr;
    if (!graphBar) KyrSubdBlockThrowInternalError();
    occurrence = inLoops;
    bar = graphBar;
    return KyrSubdBooleanTrue;
  }
  if (found != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* candidate = Occurrence(subdVertices_, i);
    KyrSubdEdge* edge = EdgeOf(candidate);
    if (!edge) {
      KyrSubdIntersectionVertex* inter = candidate->CastToIntersectionVertex();
      if (!inter) continue;
      if (!KyrSubdOccurence::IsLive(inter)) KyrSubdBlockThrowInternalError();
      if (inter->GetContainer() != face) continue;
      occurrence = candidate;
      bar = nullptr;
      return KyrSubdBooleanTrue;
    }
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    if (!curve || !curve->GetTwinData()) continue;
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError();
    if (!model->GetGraphObject()) continue;
    occurrence = candidate;
    bar = nullptr;
    return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}
