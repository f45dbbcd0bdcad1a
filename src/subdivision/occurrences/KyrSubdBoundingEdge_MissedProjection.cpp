// The missing pieces between consecutive projections of a bounding edge touched down on a
// shell: the target edge on which a gap lies, and the edge curve that fills it.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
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

// The intersection vertex a limit vertex of a projection datum is attached to.
KyrSubdIntersectionVertex* AttachedTo(KyrSubdBoundingVertex* vertex) {
  auto* limit = dynamic_cast<KyrSubdConfusionLimitVertex*>(vertex);
  return limit ? limit->GetLimit() : nullptr;
}

// Whether one of the projection data of `candidate` already stands for the missing piece: one
// of its ends is of `secondModel` while the other is placed at a bounding vertex of another
// class than `excluded`, and its image comes from an edge that starts or ends at `firstModel`.
bool HoldsMissedDatum(KyrSubdEdge* candidate, KyrVqVertex* firstModel, KyrVqVertex* secondModel,
                      KyrVqVertex* excluded) {
  KyrSubdArrayOccurenceP* data = candidate->GetIsoDimContents();
  for (int i = 0; data && i < data->GetCount(); ++i) {
    KyrSubdOccurence* entry = (*data)[i];
    if (!entry) KyrSubdBlockThrowInternalError();
    KyrSubdConfusedEdge* datum = entry->CastToConfusedEdge();
    if (!datum) continue;
    KyrSubdBoundingVertex* ends[2] = {datum->GetStart(), datum->GetEnd()};
    KyrSubdIntersectionVertex* limits[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
      limits[k] = ends[k] ? AttachedTo(ends[k]) : nullptr;
      if (!limits[k]) KyrSubdBlockThrowInternalError();
    }
    bool matched = false;
    for (int k = 0; k < 2 && !matched; ++k) {
      if (limits[k]->GetVqVertex() != secondModel) continue;
      KyrSubdIntersectionVertex* other = limits[1 - k];
      if (other->IsPlacedAtVertex() != KyrSubdBooleanTrue) continue;
      KyrSubdOccurence* placement = other->GetContainer();
      if (placement && placement->GetClass() != excluded) matched = true;
    }
    if (!matched) continue;
    KyrSubdEdge* partnerEdge = datum->GetConfusedEdge();
    KyrSubdIntersectionEdge* partner =
        partnerEdge ? partnerEdge->CastToIntersectionEdge() : nullptr;
    KyrSubdArrayProjectionDataP* records = partner ? partner->GetProjectionSources() : nullptr;
    for (int r = 0; records && r < records->GetCount(); ++r) {
      KyrSubdProjectionData* record = (*records)[r];
      if (!record) KyrSubdBlockThrowInternalError();
      KyrSubdOccurence* source = record->GetConfusedEdge();
      KyrVqCell* sourceClass = source ? source->GetClass() : nullptr;
      KyrVqEdge* modelEdge = sourceClass ? sourceClass->CastToEdge() : nullptr;
      if (!modelEdge) continue;
      KyrVqVertex* from = nullptr;
      KyrVqVertex* to = nullptr;
      modelEdge->GetVerticesImpl(&from, &to);
      if (firstModel && (from == firstModel || to == firstModel)) return true;
    }
  }
  return false;
}

// `kept` takes the model vertex of `vertex` when they differ.
void MergeInto(KyrVqVertex* kept, KyrSubdIntersectionVertex* vertex,
               KyrSoftwareConfiguration* configuration) {
  KyrVqVertex* other = vertex ? vertex->GetVqVertex() : nullptr;
  if (!kept || !other) KyrSubdBlockThrowInternalError();
  if (kept != other) kept->Merge(other, configuration);
}

// Isolates `vertex` (may be null) and hands it to the garbage collector.
void Discard(KyrSubdIntersectionVertex* vertex) {
  if (!vertex) return;
  vertex->Isolate();
  KyrSubdOccurence* gone = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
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
    KyrSubdArrayEdgeP* candidates, KyrSubdEdge* edge, KyrSubdEdge* skipped, KyrVqVertex* firstModel,
    KyrVqVertex* secondModel, KyrVqVertex* excluded, double tolerance, int level,
    KyrSubdIntersectionVertex*& startOnEdge, KyrSubdIntersectionVertex*& startOnTarget,
    KyrSubdIntersectionVertex*& endOnEdge, KyrSubdIntersectionVertex*& endOnTarget, int& firstDone,
    int& secondDone, KyrSubdIntersectionVertex*& created) {
  if (!candidates) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrVqCell* skippedClass = skipped ? skipped->GetClass() : nullptr;
  KyrSubdEdge* remembered = nullptr;
  for (int i = 0; i < candidates->GetCount(); ++i) {
    KyrSubdEdge* candidate = (*candidates)[i];
    if (!candidate) KyrSubdBlockThrowInternalError();
    if (skippedClass && candidate->GetClass() == skippedClass) continue;
    if (level >= KyrOrxVersionLevel_PoseSur_NoMultiMissed &&
        HoldsMissedDatum(candidate, firstModel, secondModel, excluded))
      continue;

    // The candidate's extremity away from the excluded model vertex goes first.
    KyrSubdBoundingVertex* start = candidate->GetStart();
    KyrSubdBoundingVertex* end = candidate->GetEnd();
    if (!start || !end) KyrSubdBlockThrowInternalError();
    const bool startExcluded = start->GetVqVertex() == excluded;
    const bool endExcluded = end->GetVqVertex() == excluded;
    if (startExcluded && endExcluded) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* near = startExcluded ? end : start;
    KyrSubdBoundingVertex* far = startExcluded ? start : end;

    KyrSubdIntersectionVertex* onEdge = nullptr;
    KyrSubdIntersectionVertex* onTarget = nullptr;
    if (near->DepositProjectionOnEdge(edge, nullptr, nullptr, tolerance, onEdge, onTarget) != 1)
      continue;
    startOnEdge = onEdge;
    startOnTarget = onTarget;
    firstDone = 1;
    created = onEdge;
    KyrSubdIntersectionVertex* otherOnEdge = nullptr;
    KyrSubdIntersectionVertex* otherOnTarget = nullptr;
    if (far->DepositProjectionOnEdge(edge, nullptr, nullptr, tolerance, otherOnEdge,
                                     otherOnTarget) == 1) {
      endOnEdge = otherOnEdge;
      endOnTarget = otherOnTarget;
      secondDone = 1;
      if (!configuration) KyrSubdBlockThrowInternalError();
      MergeInto(firstModel, otherOnEdge, configuration);
      MergeInto(secondModel, otherOnTarget, configuration);
      return candidate;
    }
    // The second end does not reach the edge: the first pair goes, and nothing made is handed
    // back for it.
    Discard(onEdge);
    Discard(onTarget);
    startOnEdge = nullptr;
    startOnTarget = nullptr;
    firstDone = 0;
    created = nullptr;
    remembered = candidate;
  }
  return remembered;
}
