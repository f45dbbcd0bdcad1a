// The intersection vertex's contribution to the twin-class evaluation of a model edge that is
// going: a vertex that only this edge's cuts still hold is collected to be discarded with it;
// one that still bounds a zone of confusion, or that a cut of another model edge ends on, stays.

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"

KyrSubdBoolean KyrSubdIntersectionVertex::AppendIfOnEdgeOfClass(
    KyrVqEdge* edge, KyrSubdArrayBoundingVertexP*,
    KyrSubdArrayIntersectionVertexP* intersections) {
  if (!intersections) KyrSubdBlockThrowInternalError();
  const auto neutral = static_cast<KyrSubdBoolean>(0);
  if (!edge || HasConfusionLimit() == KyrSubdBooleanTrue) return neutral;
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (int side : {1, -1}) {
    KyrSubdVertex* link = GetBoundingLink(side);
    if (!link || link == static_cast<KyrSubdVertex*>(unset)) continue;
    KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
    KyrSubdEdge* on = bounding ? bounding->GetEdge() : nullptr;
    if (!on || !IsLive(on) ||
        (on->IsIE() != KyrSubdBooleanTrue && on->IsCE() != KyrSubdBooleanTrue))
      continue;
    // The bounding vertex of a cut of another model edge answers for the class itself.
    if (on->RetrieveClass() != static_cast<KyrVqCell*>(edge)) return neutral;
  }
  intersections->Add(this);
  return KyrSubdBooleanFalse;
}
