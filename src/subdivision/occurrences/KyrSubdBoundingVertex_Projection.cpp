// The intersection vertex of a bounding vertex on another edge, as the creation of a confusion
// that the intersection missed needs it: the vertex's own intersection vertex when it already
// stands on that edge, the contact of its model vertex there, else the projection of the vertex
// onto the edge.

#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqVertex.h"

namespace {

// From this threshold on (forced only: none of this build reaches it), an intersection vertex
// lying on another edge than the target lets the vertex be projected onto a limit edge.
KyrSubdEdgeSwitch gProjectOffTheTarget("Split_ComputeIVByProjection");

}  // namespace

KyrSubdIntersectionVertex* KyrSubdBoundingVertex::ComputeIntersectionVertexByProjection(
    KyrSubdEdge* edge, KyrSoftwareConfiguration* configuration) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = edge->GetStart();
  KyrSubdBoundingVertex* end = edge->GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Split_ComputeIVByProjection")
                    : 0;
  KyrVqVertex* model = GetVqVertex();

  KyrSubdTwinVertexData* twin = GetTwinData();
  KyrSubdIntersectionVertex* own = twin ? twin->GetInter() : nullptr;
  if (!own) {
    // No intersection vertex of its own: the contact of the model vertex on the edge, else the
    // projection.
    if (!model) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionVertex* contact = model->RetrieveContactOn(edge)) {
      contact->LinkEdge(this);
      return contact;
    }
  } else {
    KyrSubdOccurence* placement = own->GetContainer();
    const KyrSubdBoolean placed = own->IsPlacedAtVertex();
    if (placed == KyrSubdBooleanTrue) {
      // Placed at a vertex: it serves when that vertex is an end of the edge or the next one
      // around an end.
      if (!IsLive(placement)) KyrSubdBlockThrowInternalError();
      if (placement == start || placement == start->GetNextAround() || placement == end ||
          placement == end->GetNextAround())
        return own;
      KyrSubdBlockThrowInternalError();
    }
    if (placed != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    if (placement == edge) return own;
    if (level < gProjectOffTheTarget.Threshold()) KyrSubdBlockThrowInternalError();
    if (edge->IsCLE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  }

  // The projection of the vertex onto the edge: one intersection vertex, linked on the edge by
  // its location, redressed, cleared of unset corners, paired with this vertex and made an
  // occurrence of its model vertex. The model vertex is checked before anything is made.
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP results(1);
  IsProjectedXYZOnParametricEdge(edge, KyrSubdBooleanTrue, KyrSubdBooleanFalse, results);
  if (results.GetCount() != 1) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* result = results[0];
  KyrSubdIntersectionVertex* projected = result ? result->CastToIntersectionVertex() : nullptr;
  if (!IsLive(projected)) KyrSubdBlockThrowInternalError();
  projected->LinkOnEdgeByKind(edge);
  projected->SetTopoStatus(1);
  projected->ClearUnsetConfusionLimits();
  // A vertex whose own intersection vertex lies on another edge moves to its projection: the
  // former one lets it go, so that the projection holds it alone.
  if (own && own != projected) own->UnlinkBoundingVertex(this);
  projected->LinkEdge(this);
  model->LinkOccurence(projected);
  return projected;
}
