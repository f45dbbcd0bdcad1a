// An intersection edge absorbed by another that stands for the same piece of intersection: the
// survivor takes the side positions and the confusion limits of the redundant edge, the
// redundant edge's limits are shared out, and the redundant edge is let go once nothing it
// still bounds would be lost.

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSession.h"

namespace {

constexpr KyrSubdBoolean kT = KyrSubdBooleanTrue;

int StabilizeLevel() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Intersect_StabilizeOrientation")
                       : 0;
}

// The level from which two edges of different highest domains no longer merge their side
// positions; a level forced for the switch's name wins over the constant.
int NoAbsorbSignLevel() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_NoAbsorbSignForEdgeAnd3Faces");
    return forced != -2 ? forced : KyrOrxVersionLevel_Compatible_NoAbsorbSignForEdgeAnd3Faces;
  });
}

// The highest domain of an edge's container; null while the edge lies in no live container
// (the report of cuttings runs before the edges are put in their faces).
KyrVqDomain* HighestDomain(KyrSubdIntersectionEdge* edge) {
  KyrSubdOccurence* container = edge->RetrieveContainer();
  return container && KyrSubdOccurence::IsLive(container) ? container->GetHighestDomain()
                                                          : nullptr;
}

// The limits of `redundant` come to `keeper` corner by corner (LL, LR, RR, RL), each to its own
// corner when that corner is free on the keeper and on the keeper's linked edge, else to the
// first corner free on both; the limit that the redundant edge's linked edge holds at the
// matching corner goes along, to the matching corner of the keeper's linked edge. A limit with
// no corner left raises 0x2000d.
void AbsorbLimitsWithLinkedEdges(KyrSubdIntersectionEdge* keeper,
                                 KyrSubdIntersectionEdge* redundant,
                                 KyrSubdBoolean orientation) {
  KyrSubdIntersectionEdge* linked = keeper->GetInter();
  KyrSubdIntersectionEdge* other = redundant->GetInter();
  for (int corner : {0, 1, 3, 2}) {
    KyrSubdConfusionLimitEdge* limit = redundant->GetConfusionLimit(corner);
    if (!limit) continue;
    if (!KyrSubdOccurence::IsLive(linked) || !KyrSubdOccurence::IsLive(other))
      KyrSubdBlockThrowInternalError();
    const int target = keeper->FindFreeCorner(corner, -1);
    if (target > 3) KyrSubdBlockThrowInternalError();
    const int across = KyrSubdIntersectionEdge::GetLinkedCorner(corner);
    if (KyrSubdConfusionLimitEdge* paired = other->GetConfusionLimit(across)) {
      other->DetachConfusionLimit(across);
      linked->AttachConfusionLimit(KyrSubdIntersectionEdge::GetLinkedCorner(target), paired,
                                   orientation);
    }
    redundant->DetachConfusionLimit(corner);
    keeper->AttachConfusionLimit(target, limit, orientation);
  }
}

}  // namespace

void KyrSubdIntersectionEdge::AbsorbSidePositions(KyrSubdIntersectionEdge* redundant,
                                                  KyrSubdBoolean orientation) {
  if (!IsLive(redundant) || !IsLive(_Inter) || !IsLive(redundant->_Inter))
    KyrSubdBlockThrowInternalError();
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
  auto seen = [orientation](int32_t code) {
    return orientation == -1 ? KyrSubdReversePositionCode(code) : code;
  };
  KyrSubdMergePositionCode(BeforVsBefor, seen(redundant->BeforVsBefor));
  KyrSubdMergePositionCode(BeforVsAfter, seen(redundant->BeforVsAfter));
  KyrSubdMergePositionCode(AfterVsBefor, seen(redundant->AfterVsBefor));
  KyrSubdMergePositionCode(AfterVsAfter, seen(redundant->AfterVsAfter));
  // The linked edge's positions are merged on copies and written back together.
  KyrSubdIntersectionEdge* linked = _Inter;
  KyrSubdIntersectionEdge* other = redundant->_Inter;
  int32_t positions[4] = {linked->BeforVsBefor, linked->BeforVsAfter, linked->AfterVsBefor,
                          linked->AfterVsAfter};
  const int32_t incoming[4] = {other->BeforVsBefor, other->BeforVsAfter, other->AfterVsBefor,
                               other->AfterVsAfter};
  for (int i = 0; i < 4; ++i) KyrSubdMergePositionCode(positions[i], seen(incoming[i]));
  linked->SetPositions(positions[0], positions[1], positions[2], positions[3]);
}

void KyrSubdIntersectionEdge::AbsorbRedundantEdge(KyrSubdIntersectionEdge* redundant,
                                                  KyrSubdBoolean ownLimitsOnly,
                                                  KyrSubdBoolean& orientation) {
  if (!IsLive(redundant) || redundant == this) KyrSubdBlockThrowInternalError();
  const int level = StabilizeLevel();
  const int threshold = NoAbsorbSignLevel();
  // The domains are compared only for two ordered edges from the threshold on; two edges whose
  // domains are not known are not taken as lying in one.
  const auto sameDomain = [&] {
    KyrVqDomain* domain = HighestDomain(this);
    return domain && domain == HighestDomain(redundant);
  };
  if (_InitialOrder != kOrderUnset && redundant->_InitialOrder != kOrderUnset &&
      (level < threshold || sameDomain())) {
    SetUnknownPositionsOnConfusion();
    redundant->SetUnknownPositionsOnConfusion();
    AbsorbSidePositions(redundant, orientation);
  } else {
    if (!IsLive(_Inter)) KyrSubdBlockThrowInternalError();
    SetSidePositions(4, 4, 4, 4);
    _Inter->SetSidePositions(4, 4, 4, 4);
  }
  if (ownLimitsOnly == kT) {
    AbsorbConfusionLimit(redundant, orientation);
    return;
  }
  // As with this edge's own limits: the shared faces are asked before anything moves.
  const KyrSubdBoolean shared = MarkCommonLimitFaces(redundant);
  AbsorbLimitsWithLinkedEdges(this, redundant, orientation);
  if (shared == kT) PropagateMultiConfused(KyrSubdBooleanTrue);
}

// The orientation handed over is the relative orientation of the two confusions; the side
// positions and limits of `other` are read in it.
void KyrSubdIntersectionEdge::MergeWithStabilizedOrientation(KyrSubdIntersectionEdge* other,
                                                             KyrSubdBoolean relativeOrientation) {
  if (!IsLive(other) || other == this) KyrSubdBlockThrowInternalError();
  if (relativeOrientation != 1 && relativeOrientation != -1)
    KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdBoolean orientation = relativeOrientation;
  AbsorbRedundantEdge(other, kT, orientation);
}

void KyrSubdIntersectionEdge::CombineConfusionLimits(KyrSubdIntersectionEdge* edge,
                                                     KyrSubdIntersectionEdge* other) {
  if (!IsLive(edge) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  if (edge == other || other->HasConfusionLimit() != kT) return;
  // Each limit of the other edge keeps its corner where that corner is free here, else takes the
  // first free one; four limits already held leave no room (internal error).
  edge->AbsorbConfusionLimit(other, kT);
}

KyrSubdBoolean KyrSubdIntersectionEdge::MatchesFlattenedEdge(KyrSubdIntersectionEdge* edge) {
  if (!IsLive(this)) KyrSubdBlockThrowInternalError();
  if (!edge || !IsLive(edge)) return KyrSubdBooleanFalse;
  if (edge == this) return kT;
  // Another edge matches when it runs in the same container on the same model edge.
  KyrSubdOccurence* container = RetrieveContainer();
  if (!container || container != edge->RetrieveContainer()) return KyrSubdBooleanFalse;
  return GetClass() && GetClass() == edge->GetClass() ? kT : KyrSubdBooleanFalse;
}

void KyrSubdIntersectionEdge::UnlinkBeforeCollection(int mode) {
  if (mode != 0 || !IsLive(this)) KyrSubdBlockThrowInternalError();
  UnlinkConfusedEdge();
  Isolate();
}

KyrSubdStatus KyrSubdIntersectionEdge::ReleaseAfterAbsorption() {
  if (!IsLive(this)) KyrSubdBlockThrowInternalError();
  // A limit that the absorbing edge did not take still bounds a zone of confusion: the edge
  // stays with it rather than taking the zone to the garbage.
  if (HasConfusionLimit() == kT) return KyrSubdStatusKept;
  UnlinkBeforeCollection(0);
  return KyrSubdStatusReplaced;
}

// The two twins of two cuts flattened onto one merged curve, both inside faces, go onto one
// merged curve too; the first takes the limits of the second and both stand for several
// confusions from now on.
void KyrSubdIntersectionEdge::MergeInters(KyrSubdIntersectionEdge* inter,
                                          KyrSubdIntersectionEdge* other,
                                          KyrSubdBoolean relativeOrientation) {
  if (!IsLive(inter) || !IsLive(other) || inter == other) KyrSubdBlockThrowInternalError();
  if (inter->GetIsoDimContainer() != KyrSubdBooleanFalse ||
      other->GetIsoDimContainer() != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError();
  CombineConfusionLimits(inter, other);
  KyrSubdBoolean diagnostic = KyrSubdBooleanFalse;
  if (!inter->CreateFlattenedMergedCurve(other, relativeOrientation, KyrSubdBooleanFalse, kT,
                                         diagnostic, nullptr))
    KyrSubdBlockThrowInternalError();
  inter->PropagateMultiConfused(kT);
  other->PropagateMultiConfused(kT);
}

// Two cuts flattened onto one merged curve both stay; the zones of confusion they bound are
// held once, by the first.
void KyrSubdIntersectionEdge::CombineLinks(KyrSubdIntersectionEdge* edge,
                                           KyrSubdIntersectionEdge* other) {
  if (!IsLive(edge) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  if (edge->GetClass() != other->GetClass()) KyrSubdBlockThrowInternalError();
  CombineConfusionLimits(edge, other);
}
