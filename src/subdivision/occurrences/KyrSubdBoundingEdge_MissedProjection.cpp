// The missing pieces between consecutive projections of a bounding edge touched down on a
// shell: the target edge on which a gap lies, and the edge curve that fills it.

#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqVertex.h"

namespace {

// The projection datum that ends at `vertex`: null when none does; several are refused.
KyrSubdConfusedEdge* SingleDatumAt(KyrSubdIntersectionVertex* vertex) {
  KyrSubdArrayEdgeP data;
  vertex->CollectConfusedEdges(&data);
  if (data.GetCount() == 0) return nullptr;
  if (data.GetCount() > 1) KyrSubdBlockThrowInternalError();
  KyrSubdConfusedEdge* datum = data[0] ? data[0]->CastToConfusedEdge() : nullptr;
  if (!datum) KyrSubdBlockThrowInternalError();
  return datum;
}

// The extremity of the image `result` that stands for the vertex's only confusion limit: null
// with two limits or without a live image; no limit, a dead first one or a third one refused.
KyrSubdBoundingVertex* ProjectedLimitOf(KyrSubdIntersectionVertex* vertex,
                                        KyrSubdIntersectionEdge* result) {
  KyrSubdConfusionLimitVertex* second = nullptr;
  KyrSubdConfusionLimitVertex* third = nullptr;
  KyrSubdConfusionLimitVertex* first = vertex->GetConfusionLimitPair(second, third);
  if (!first || !KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  if (third && KyrSubdOccurence::IsLive(third)) KyrSubdBlockThrowInternalError();
  if (second) return nullptr;
  if (!KyrSubdOccurence::IsLive(result)) return nullptr;
  return first->RetrieveCorrespondingVertex(result);
}

// Where the gap touches the target on the side of `vertex`, an end of a projection datum of
// this edge: the intersection vertex at the extremity of the image's confused partner that
// stands for the datum's end, or else the contact of that end's model vertex with the image's
// container. `answered` is false when the gap cannot be filled from this side.
KyrSubdIntersectionVertex* ContactOnTarget(KyrSubdIntersectionVertex* vertex,
                                           KyrSubdConfusedEdge* datum, bool& answered) {
  answered = true;
  KyrSubdIntersectionEdge* result = datum->GetProjectionResultEdge();
  if (!result) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* limit = ProjectedLimitOf(vertex, result);
  if (!limit) KyrSubdBlockThrowInternalError();
  if (KyrSubdEdge* partner = result->GetConfusedEdge()) {
    KyrSubdBoundingVertex* extremity = limit->RetrieveCorrespondingVertexOnEdge(result, partner);
    if (!extremity || !partner->GetContainer()) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* contact = extremity->RetrieveInterVertex();
    if (!contact) KyrSubdBlockThrowInternalError();
    return contact;
  }
  KyrVqVertex* model = limit->GetVqVertex();
  KyrSubdOccurence* container = result->GetContainer();
  KyrSubdEdge* target = container ? container->CastToEdge() : nullptr;
  KyrSubdIntersectionVertex* contact = model && target ? model->RetrieveContactOn(target) : nullptr;
  if (!contact) answered = false;
  return contact;
}

}  // namespace

KyrSubdBoolean KyrSubdBoundingEdge::PropagateMissedProjection(
    KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second,
    KyrSubdBoundingVertex* vertex, double tolerance, KyrSubdArrayOccurenceP* results,
    double& distance, int* status, KyrSubdIntersectionVertex*& created) {
  created = nullptr;
  if (!first) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  if (!configuration) KyrSubdBlockThrowInternalError();
  if (status) *status = 0;

  // The side of `first`: its datum and where the gap touches the target.
  KyrSubdConfusedEdge* firstDatum = SingleDatumAt(first);
  if (!firstDatum) return KyrSubdBooleanFalse;
  bool answered = true;
  KyrSubdIntersectionVertex* x1 = ContactOnTarget(first, firstDatum, answered);
  if (!answered) return KyrSubdBooleanFalse;

  // The side of `second`, likewise.
  if (!second) return KyrSubdBooleanFalse;
  KyrSubdConfusedEdge* secondDatum = SingleDatumAt(second);
  if (!secondDatum) return KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex* x2 = ContactOnTarget(second, secondDatum, answered);
  if (!answered) return KyrSubdBooleanFalse;
  if (!second->GetVqVertex() || !x2->GetVqVertex()) KyrSubdBlockThrowInternalError();

  (void)x1;
  (void)vertex;
  (void)tolerance;
  (void)results;
  (void)distance;
  KYR_NOT_YET_BUILT(
      "KyrSubdBoundingEdge::PropagateMissedProjection (the missing piece on the target edge)");
}

KyrSubdEdge* KyrSubdBoundingEdge::FindEdgeForMissedProjection(
    KyrSubdArrayEdgeP*, KyrSubdEdge*, KyrSubdEdge*, KyrVqVertex*, KyrVqVertex*, KyrVqVertex*,
    double, int, KyrSubdIntersectionVertex*&, KyrSubdIntersectionVertex*&,
    KyrSubdIntersectionVertex*&, KyrSubdIntersectionVertex*&, int&, int&,
    KyrSubdIntersectionVertex*&) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingEdge::FindEdgeForMissedProjection");
}
