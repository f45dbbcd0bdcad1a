// Relations between an intersection edge and the edges around it: whether two edges share a
// shell, the healing of a pair once the subdivision is done, the cleaning of the reports left at
// a point, and the occurrences duplicated together with the edge.

#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kKindError = 0x20006;

// The container face of `edge` taken as a face of an operand, null when it is none.
KyrSubdBoundingFace* AsBoundingFace(KyrSubdFace* face) {
  return face ? dynamic_cast<KyrSubdBoundingFace*>(face) : nullptr;
}

// The intersection vertex that the twin data of `vertex` records, null without twin data.
KyrSubdIntersectionVertex* TwinInterOf(KyrSubdBoundingVertex* vertex) {
  return vertex->GetTwinData() ? vertex->GetTwinInter() : nullptr;
}

// Drops the bounding links of `vertex` whose vertex lies on an engine edge of `model`; the
// bounding vertex forgets `vertex` too (a link left one way only is refused when that vertex is
// isolated).
void DropLinksOnModelEdge(KyrSubdIntersectionVertex* vertex, KyrVqEdge* model) {
  for (int side : {1, -1}) {
    KyrSubdVertex* link = vertex->GetBoundingLink(side);
    if (!link) continue;
    KyrSubdBoundingVertex* bounding = link->CastToBoundingVertex();
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (!edge || edge->GetVqEdge() != model) continue;
    vertex->ClearBoundingLink(side);
    if (KyrSubdTwinVertexData* data = bounding->GetTwinData())
      if (data->GetInter() == vertex) data->SetInter(nullptr);
  }
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionEdge::HasCommonShell(KyrSubdIntersectionEdge* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean mine = GetIsoDimContainer();
  const KyrSubdBoolean theirs = other->GetIsoDimContainer();
  auto known = [](KyrSubdBoolean g) {
    return g == KyrSubdBooleanTrue || g == KyrSubdBooleanFalse;
  };
  if (!known(mine) || !known(theirs)) KyrSubdBlockThrowInternalError(kKindError);
  if (mine == KyrSubdBooleanTrue && theirs == KyrSubdBooleanTrue) return KyrSubdBooleanFalse;
  KyrSubdFace* myFace = RetrieveContainerFace(nullptr);
  KyrSubdFace* theirFace = other->RetrieveContainerFace(nullptr);
  if (mine == KyrSubdBooleanFalse && theirs == KyrSubdBooleanFalse)
    return myFace != theirFace ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (myFace == theirFace) return KyrSubdBooleanFalse;
  // One side lies in a confused edge: its face and the other's must bound one shell.
  KyrSubdIntersectionEdge* confusedSide = mine == KyrSubdBooleanTrue ? this : other;
  KyrSubdEdge* confused = confusedSide->GetConfusedEdge();
  if (!IsLive(confused) || !IsLive(confused->RetrieveContainer()))
    KyrSubdBlockThrowInternalError(kKindError);
  KyrSubdBoundingFace* first = AsBoundingFace(confusedSide == this ? myFace : theirFace);
  KyrSubdBoundingFace* second = AsBoundingFace(confusedSide == this ? theirFace : myFace);
  if (!first || !second) return KyrSubdBooleanFalse;
  KyrVqShell* common = nullptr;
  return first->RetrieveCommonShells(second, common) > 0 ? KyrSubdBooleanTrue
                                                          : KyrSubdBooleanFalse;
}

// A pair whose sides both lie in faces stays when its ends carry the twin vertices that keep a
// multi-confusion alive; otherwise it is dissolved, keeping the twin vertices that still hold a
// confusion limit.
KyrSubdStatus KyrSubdIntersectionEdge::HealingPostTreatment(KyrSubdBoolean mode) {
  KyrSubdIntersectionEdge* linked = _Inter;
  if (!linked) return KyrSubdStatusKept;
  const KyrSubdBoolean mine = GetIsoDimContainer();
  const KyrSubdBoolean theirs = linked->GetIsoDimContainer();
  auto unlink = [&]() {
    linked->SetInter(nullptr);
    SetInter(nullptr);
  };
  if (mine == KyrSubdBooleanTrue) {
    if (theirs == KyrSubdBooleanFalse) ReportConfusedEnds(linked, this);
    if (theirs == KyrSubdBooleanFalse || theirs == KyrSubdBooleanTrue) unlink();
    return KyrSubdStatusKept;
  }
  if (mine == KyrSubdBooleanFalse && theirs == KyrSubdBooleanTrue) {
    ReportConfusedEnds(this, linked);
    unlink();
    return KyrSubdStatusKept;
  }
  if (mine != KyrSubdBooleanFalse || theirs != KyrSubdBooleanFalse) return KyrSubdStatusKept;

  const int level = KyrSubdEdgeSessionLevel("");
  KyrSubdBoundingVertex* ends[4] = {GetStart(), GetEnd(), linked->GetStart(), linked->GetEnd()};
  for (KyrSubdBoundingVertex* end : ends)
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* twins[4];
  for (int i = 0; i < 4; ++i) twins[i] = TwinInterOf(ends[i]);
  auto keep = [&]() {
    PropagateMultiConfused(KyrSubdBooleanTrue);
    for (KyrSubdIntersectionVertex* twin : twins)
      if (twin) twin->SetMultiConfused(KyrSubdBooleanTrue);
    return KyrSubdStatusKept;
  };
  if (mode == KyrSubdBooleanFalse) {
    if (level < KyrOrxVersionLevel_BooleanHealer_CreateValidShells) {
      if (twins[0] && twins[1] && twins[2] && twins[3]) return keep();
    } else if ((twins[0] && twins[1]) || (twins[2] && twins[3])) {
      return keep();
    }
  } else if (mode == KyrSubdBooleanTrue) {
    WarnRegularization();
  }
  for (KyrSubdIntersectionVertex* twin : twins) {
    if (!twin || twin->HasConfusionLimit() == KyrSubdBooleanTrue) continue;
    KyrSubdOccurence* collected = twin;
    collected->Isolate();
    AddInGlobalGarbageCollectorOrDelete(collected);
  }
  unlink();
  KyrSubdOccurence* collected = linked;
  collected->Isolate();
  AddInGlobalGarbageCollectorOrDelete(collected);
  return KyrSubdStatusReplaced;
}

void KyrSubdIntersectionEdge::CleanReportsAtPoint(KyrVqVertex* vertex, KyrVqEdge* edge) {
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!confused || confused->IsCE() != KyrSubdBooleanTrue) return;
  auto* first = static_cast<KyrSubdConfusedEdge*>(confused);
  if (!first->GetReport()) return;
  KyrVqEdge* model = GetVqEdge();
  KyrSubdConfusedEdge* member = first;
  do {
    KyrSubdBoundingVertex* ends[2] = {member->GetStart(), member->GetEnd()};
    for (KyrSubdBoundingVertex* end : ends)
      if (!IsLive(end)) KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingVertex* end : ends) {
      if (end->IsCLV() != KyrSubdBooleanTrue) continue;
      auto* limit = static_cast<KyrSubdConfusionLimitVertex*>(end);
      KyrSubdIntersectionVertex* reported = limit->GetLimit();
      if (!reported || reported->GetClass() != vertex) continue;
      KyrSubdIntersectionVertex::CleanReportBetween(reported, limit, nullptr);
      if (model) DropLinksOnModelEdge(reported, model);
      if (edge) DropLinksOnModelEdge(reported, edge);
    }
    member = member->GetReport();
  } while (member && member != first);
}

// The occurrences copied with the edge: its confused edge, its linked edge and its ends. A
// confused or linked edge whose lying-on state differs from this edge's is a null report; it is
// listed all the same.
void KyrSubdIntersectionEdge::GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) {
  KyrSubdOccurence* partners[2] = {GetConfusedEdge(), _Inter};
  for (KyrSubdOccurence* partner : partners) {
    if (!partner) continue;
    if (partner->IsLyingOn() != IsLyingOn()) KyrOrxnull();
    linked.Add(partner);
  }
  if (GetStart()) linked.Add(GetStart());
  if (GetEnd()) linked.Add(GetEnd());
}
