// Corner bookkeeping of an intersection vertex and its InterLink: corners cleared at the edge
// ends, resolution of a corner, the container's point shared, and the readers of the projection
// results and limits through the corners.

#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"

namespace {

// The intersection vertex bound to the extremity of the projection result `result` that stands
// for the limit `limit` of a confused edge.
KyrSubdIntersectionVertex* ProjectedOn(KyrSubdBoundingVertex* limit, KyrSubdEdge* result) {
  // Ask the limit for its counterpart on the result edge, then read the intersection vertex bound
  // to it. When no counterpart is found the answer is null, so callers must be ready for that. The
  // limit itself is dereferenced unchecked and has to be non-null.
  KyrSubdBoundingVertex* corresponding = limit->RetrieveCorrespondingVertex(result);
  return corresponding ? corresponding->GetTwinInter() : nullptr;
}

}  // namespace

// Corners that leave the edge of a vertex at one of its ends have no confusion to hold: for the
// locations of the vertex and of its InterLink, each listed pair of corners (the vertex's, the
// partner's) is cleared while the vertex's corner is still unset.
void KyrSubdIntersectionVertex::DetachFromContainerEnds() {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  struct Pair {
    int mine, its;
  };
  struct Row {
    int k, kp;
    int count;
    Pair pairs[4];
  };
  // Rows are keyed by the cutting kinds of the vertex and of its partner, and kind 7 combines
  // kinds 1 and 2. For example the row (7, 1) lists {0, 0} from (1, 1) and {2, 1} from (2, 1),
  // while (7, 7) lists all four pairs. Within a pair, corners 1 and 2 trade places between the two
  // vertices, while 0 and 3 keep their number.
  static constexpr Row kRows[] = {
      {1, 1, 1, {{0, 0}}},
      {1, 2, 1, {{1, 2}}},
      {1, 7, 2, {{0, 0}, {1, 2}}},
      {2, 1, 1, {{2, 1}}},
      {2, 2, 1, {{3, 3}}},
      {2, 7, 2, {{2, 1}, {3, 3}}},
      {7, 1, 2, {{0, 0}, {2, 1}}},
      {7, 2, 2, {{1, 2}, {3, 3}}},
      {7, 7, 4, {{0, 0}, {1, 2}, {2, 1}, {3, 3}}},
  };
  const int k = GetCuttingKind();
  const int kp = partner->GetCuttingKind();
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (const Row& row : kRows) {
    if (row.k != k || row.kp != kp) continue;
    for (int i = 0; i < row.count; ++i) {
      // The vertex's own corner decides for the pair. If it already holds a limit or was already
      // emptied, the partner's corner is left as it is too.
      if (corners_[row.pairs[i].mine] != unset) continue;
      corners_[row.pairs[i].mine] = nullptr;
      partner->corners_[row.pairs[i].its] = nullptr;
    }
    return;
  }
  // Reached when no row matches, that is when one of the two kinds is something other than 1, 2 or
  // 7.
  KyrSubdBlockThrowInternalError();
}

// Answers from the stored corner when it is settled: 1 with flag -1 for a held limit, 2 with flag
// 1 for a corner known to be empty. A corner still carrying the unset marker goes through
// ResolveUnsetCornerLimit, which supplies both the answer and the flag.
int KyrSubdIntersectionVertex::ResolveCornerLimit(int a, int b, int& flag) {
  const int corner = KyrSubdOrientationPairToCorner(static_cast<KyrSubdBoolean>(a),
                                                    static_cast<KyrSubdBoolean>(b));
  KyrSubdConfusionLimitVertex* held = corners_[corner];
  if (held != KyrSubdSession::GetUnsetCLV()) {
    if (held) {
      flag = -1;
      return 1;
    }
    flag = 1;
    return 2;
  }
  // The InterLink matters just for an unset corner; a settled corner has been answered above
  // without looking at it.
  if (!IsLive(interLink_)) KyrSubdBlockThrowInternalError();
  const int answer = ResolveUnsetCornerLimit(a, b, flag);
  // A corner that the resolution neither bounded nor handed back empty (flag 1: the caller
  // empties it) holds no confusion of its own: left unset, nothing would ever settle it.
  if (flag == -1) SettleUnsetCorner(corner);
  return answer;
}

// Makes a vertex of container dimension 0 use the very point object of its container vertex, and
// takes its former point out of the factory that held it. With dimension 1 or 2 the vertex keeps
// its own point, and other dimensions throw.
void KyrSubdIntersectionVertex::ShareContainerPoint() {
  switch (GetContainerDimension()) {
    case 0: {
      if (!IsLive(container_)) KyrSubdBlockThrowInternalError();
      KyrPoint* own = GetSupportPoint();
      KyrPoint* shared = ContainerVertex() ? ContainerVertex()->GetSupportPoint() : nullptr;
      if (!shared) KyrSubdBlockThrowInternalError();
      // This exit must come before the replacement: if both already use the same object, going on
      // would remove the shared point from its factory.
      if (own == shared) return;
      // The extra reference keeps the former point alive while SetSupportPoint replaces it, since
      // its container is still asked for and the point removed from it afterwards. The Release
      // below balances this AddRef.
      if (own) own->AddRef();
      SetSupportPoint(shared);
      if (own) {
        if (KyrOrxContainer* factory = own->GetContainer()) factory->Remove(own);
        own->Release();
      }
      return;
    }
    case 1:
    case 2:
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// Follows the one held limit to its confused edge, and from there to the vertex at the matching
// end of the projection result edge. The vertex may hold at most one limit; a second one throws,
// because there would be no single answer. Null comes back when the confused edge has no result
// edge.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::GetProjectedVertex() {
  KyrSubdConfusionLimitVertex* single = nullptr;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!limit) continue;
    if (single) KyrSubdBlockThrowInternalError();
    single = limit;
  }
  KyrSubdConfusedEdge* confused = ConfusedEdgeOf(single);
  KyrSubdIntersectionEdge* result = confused ? confused->GetProjectionResultEdge() : nullptr;
  if (!result) return nullptr;
  return ProjectedOn(single, result);
}

// Of the vertex and `other`, the one inside an edge goes onto the limit of `confused` where the
// other one stands (or whose adjacent vertex it stands on).
void KyrSubdIntersectionVertex::MoveOntoConfusedEdge(KyrSubdVertex* other,
                                                     KyrSubdConfusedEdge* confused, int mode) {
  if (!IsLive(other) || !IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = confused->GetStart();
  KyrSubdBoundingVertex* end = confused->GetEnd();
  KyrSubdIntersectionVertex* w = other->CastToIntersectionVertex();
  if (!IsLive(start) || !IsLive(end) || !w || !IsLive(container_) || !IsLive(w->container_))
    KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean mineOnVertex = GetIsoDimContainer();
  const KyrSubdBoolean itsOnVertex = w->GetIsoDimContainer();
  // One of the two must stand on a vertex and the other must not. When both are in the same
  // situation there is nothing to bring together, and the call ends without looking at the mode.
  if (mineOnVertex == itsOnVertex) return;
  KyrSubdIntersectionVertex* mover = mineOnVertex == KyrSubdBooleanFalse ? this : w;
  KyrSubdIntersectionVertex* fixed = mover == this ? w : this;
  // Mode 1 moves the vertex on condition that it has exactly one confused edge, and throws
  // otherwise. Mode -1 moves it without that check, and other modes leave both vertices where they
  // are.
  if (mode == 1) {
    KyrSubdArrayEdgeP edges;
    mover->CollectConfusedEdges(&edges);
    if (edges.GetCount() != 1) KyrSubdBlockThrowInternalError();
  } else if (mode != -1) {
    return;
  }
  KyrSubdOccurence* place = fixed->container_;
  KyrSubdBoundingVertex* target = nullptr;
  // A direct match with a limit is tried before the adjacent vertices, and start before end. The
  // place of the fixed vertex must be one of these four, otherwise no target is found and the call
  // throws.
  if (place == start || place == end)
    target = place == start ? start : end;
  else if (start->GetAdjacentVertex() == place)
    target = start;
  else if (end->GetAdjacentVertex() == place)
    target = end;
  if (!target) KyrSubdBlockThrowInternalError();
  mover->MoveOn(target, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
}

// Side 1 reads corners 0 and 1, side -1 reads corners 3 and 2, in that order; another side throws.
// A caller that can meet two limits on one side should pass `second`, since without it the choice
// depends on the session's operation and may end in a throw.
KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::GetConfusionLimitOnSide(
    int side, KyrSubdConfusionLimitVertex** second) {
  if (second) *second = nullptr;
  int first = 0;
  int other = 1;
  if (side == -1) {
    first = 3;
    other = 2;
  } else if (side != 1) {
    KyrSubdBlockThrowInternalError();
  }
  // A limit that is no longer live counts as absent, so it neither gets returned nor creates a
  // choice between two.
  auto present = [this](int corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    return IsLive(limit) ? limit : nullptr;
  };
  KyrSubdConfusionLimitVertex* a = present(first);
  KyrSubdConfusionLimitVertex* b = present(other);
  // A lone limit is the return value whichever of the two corners holds it, and `second` stays
  // null. A non-null `second` therefore means that both corners are filled.
  if (!a || !b) return a ? a : b;
  if (second) {
    *second = b;
    return a;
  }
  // Two limits and no place for the second: the operation chooses.
  const int level = LevelOf("Orx_Versionning_SplitWire_KeepSignOnSmoothEdges");
  KyrSubdParameters* parameters = ParametersInSession();
  // The operation type is read from this version level upward and when the session has parameters;
  // otherwise the value is -1.
  const int operation = level >= KyrOrxVersionLevel_SmartProject_Bifurcation && parameters
                            ? static_cast<int>(parameters->_OperationType)
                            : -1;
  // The limit on the longer confused edge wins, and the first corner keeps priority on a tie:
  // lengths 3 and 5 give b, lengths 5 and 5 give a.
  if (operation == KyrSubdOperationSmartProjection) {
    KyrSubdEdge* edgeA = a->GetEdge();
    KyrSubdEdge* edgeB = b->GetEdge();
    if (!edgeA || !edgeB) KyrSubdBlockThrowInternalError();
    return edgeB->ComputeLength() > edgeA->ComputeLength() ? b : a;
  }
  const int general = LevelOf("");
  if (operation == KyrSubdOperationPosage &&
      general >= KyrOrxVersionLevel_LayDown_ChooseNonDegeneratedCLV) {
    KyrSubdConfusedEdge* confusedA = ConfusedEdgeOf(a);
    KyrSubdConfusedEdge* confusedB = ConfusedEdgeOf(b);
    const bool projectedA = confusedA && confusedA->GetProjectionResultEdge();
    const bool projectedB = confusedB && confusedB->GetProjectionResultEdge();
    // This settles the choice when exactly one of the two confused edges has a projection result
    // edge. If both or neither have one, control falls through to the throw.
    if (projectedA != projectedB) return projectedA ? a : b;
  }
  KyrSubdBlockThrowInternalError();
}

// ---- Orientations applied to a pair
// --------------------------------------------------------------

void KyrSubdIntersectionVertex::ApplyCornerOrientations(int a, int b) {
  // Turns the positions of the pair to fit the orientations: `a` applies to this vertex and `b` to
  // the partner. AlignWithContainer and AlignWithBoundingEdge call it after computing the
  // positions, because it works on positions that already exist.
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  // Both vertices get their unset positions resolved before the first reversal, so that the
  // reversals below act on settled values.
  ResolveUnsetPositions();
  partner->ResolveUnsetPositions();
  if (a == 2 || b == 2) KyrSubdBlockThrowInternalError();
  const int product = a * b;
  // For opposite orientations both vertices are called, each with its own sign: (1, -1) passes 1
  // here and -1 to the partner. For equal ones, (-1, -1) calls both with -1 and (1, 1) changes
  // nothing. Products other than 1 and -1, for instance from a 0, throw.
  if (product == -1) {
    ReversePositions(a);
    partner->ReversePositions(b);
  } else if (product == 1) {
    if (a == -1) ReversePositions(a);
    if (b == -1) partner->ReversePositions(b);
  } else {
    KyrSubdBlockThrowInternalError();
  }
}

// Renumbers the four corners by the two orientations. The raw slots are moved, so an unset marker
// travels to its new corner just as a limit does.
void KyrSubdIntersectionVertex::ReorderConfusionLimits(int a, int b) {
  KyrSubdConfusionLimitVertex* moved[4];
  for (int corner = 0; corner < 4; ++corner) moved[corner] = nullptr;
  // The new order is built in a separate array because writing straight into corners_ could
  // overwrite a corner before it had been read. The mapping has to be one to one: if two corners
  // fell on the same slot, one limit would be lost.
  for (int corner = 0; corner < 4; ++corner)
    moved[KyrSubdLimitSideCombine(corner, static_cast<KyrSubdBoolean>(a),
                                  static_cast<KyrSubdBoolean>(b))] = corners_[corner];
  for (int corner = 0; corner < 4; ++corner) corners_[corner] = moved[corner];
}

// Computes the positions of the crossing, applies the orientations, then renumbers the corners of
// the vertex and of its partner and sets the topological status of both to 1. A vertex without an
// InterLink gets the positions 4, 4, 4, 4 and has just its own corners renumbered.
void KyrSubdIntersectionVertex::AlignWithContainer(int a, int b) {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (interLink_) {
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    // With both vertices off a vertex container, the positions come from the crossing of the pair.
    // As soon as one of them stands on a vertex, the end sides of both are used instead.
    const KyrSubdBoolean mine = GetIsoDimContainer();
    const KyrSubdBoolean its = partner->GetIsoDimContainer();
    if (mine == KyrSubdBooleanFalse && its == KyrSubdBooleanFalse)
      ComputePositionsFromCrossingPair();
    else if (mine == KyrSubdBooleanTrue || its == KyrSubdBooleanTrue)
      ComputePositionsFromCrossing(GetEndSide(), partner->GetEndSide());
    else
      KyrSubdBlockThrowInternalError();
    ApplyCornerOrientations(a, b);
  } else {
    SetPositions(4, 4, 4, 4);
  }
  ReorderConfusionLimits(a, b);
  SetTopoStatus(1);
  if (partner) {
    // The arguments are exchanged because the partner sees the pair from its side: its own
    // orientation is `b`, and this vertex's is `a`.
    partner->ReorderConfusionLimits(b, a);
    partner->SetTopoStatus(1);
  }
}

// ---- Readers through the corners ---------------------------------------------------------------

KyrSubdConfusionLimitVertex* KyrSubdIntersectionVertex::GetConfusionLimitPair(
    KyrSubdConfusionLimitVertex*& second, KyrSubdConfusionLimitVertex*& third) {
  // Packs the held limits in corner order, skipping empty corners: limits at corners 1 and 3 give
  // corner 1 as the return value, corner 3 as `second` and null as `third`. From the third limit
  // on, the last slot is rewritten, so with four limits `third` is the one at corner 3.
  KyrSubdConfusionLimitVertex* found[3] = {nullptr, nullptr, nullptr};
  int count = 0;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!limit) continue;
    found[count < 2 ? count : 2] = limit;
    ++count;
  }
  second = found[1];
  third = found[2];
  return found[0];
}

// Looks among the held limits for those whose confused edge lies on the same container as this
// vertex, and sorts them by their side. Outputs with no matching limit stay null. If two limits
// share a side, the one at the higher corner is kept.
void KyrSubdIntersectionVertex::GetSideLimitsOnContainer(int firstSide, int secondSide,
                                                         KyrSubdConfusionLimitVertex*& first,
                                                         KyrSubdConfusionLimitVertex*& second) {
  first = second = nullptr;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    if (!confused || confused->GetContainer() != container_) continue;
    const int side = limit->GetSide();
    // Side 4 is refused here, but just for limits on this container, since the others have been
    // skipped before.
    if (side == 4) KyrSubdBlockThrowInternalError();
    if (side == firstSide) first = limit;
    if (side == secondSide) second = limit;
  }
}

void KyrSubdIntersectionVertex::GetStartLimitsOnContainer(KyrSubdConfusionLimitVertex*& first,
                                                          KyrSubdConfusionLimitVertex*& second) {
  GetSideLimitsOnContainer(1, 0, first, second);
}

void KyrSubdIntersectionVertex::GetEndLimitsOnContainer(KyrSubdConfusionLimitVertex*& first,
                                                        KyrSubdConfusionLimitVertex*& second) {
  // The order of the sides fixes the outputs: `first` receives side 2 and `second` side 3, whereas
  // the start reader asks for side 1 and then side 0.
  GetSideLimitsOnContainer(2, 3, first, second);
}

// Returns the projection point shared by the held limits, and throws when two of them disagree.
// Null means either that there is no limit or that the limits have no projection point.
KyrVqVertex* KyrSubdIntersectionVertex::GetConfusionPoint() {
  KyrVqVertex* point = nullptr;
  bool any = false;
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!limit) continue;
    KyrVqVertex* projected = limit->GetProjectionPoint();
    // `any` is needed because null is a possible projection point: a first limit without a point
    // followed by one with a point must count as a disagreement, which a test on `point` alone
    // would miss.
    if (any && projected != point) KyrSubdBlockThrowInternalError();
    point = projected;
    any = true;
  }
  return point;
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::GetProjectionResult() {
  // Side 1 has priority and side -1 is read when it holds no live limit. No second output is
  // passed, so two live limits on one side are left to the operation's choice, which can throw.
  KyrSubdConfusionLimitVertex* limit = GetConfusionLimitOnSide(1);
  if (!limit) limit = GetConfusionLimitOnSide(-1);
  KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
  if (!IsLive(limit) || !IsLive(confused)) return nullptr;
  // A result edge takes precedence over a result vertex. If the edge exists but is no longer live,
  // or has no live vertex at the matching end, the answer is null and the result vertex is not
  // tried.
  if (KyrSubdIntersectionEdge* edge = confused->GetProjectionResultEdge()) {
    if (!IsLive(edge)) return nullptr;
    KyrSubdIntersectionVertex* onEdge = ProjectedOn(limit, edge);
    return IsLive(onEdge) ? onEdge : nullptr;
  }
  KyrSubdIntersectionVertex* result = confused->GetProjectionResultVertex();
  return IsLive(result) ? result : nullptr;
}

// Hands the limit at `corner`, and the partner's limit at the swapped corner, over to `target` and
// its InterLink. The two move together or not at all, and the target's corner must not already
// hold a limit.
void KyrSubdIntersectionVertex::TransferCornerLimits(KyrSubdIntersectionVertex* target, int corner,
                                                     KyrPointOnEdgeCurve* point,
                                                     KyrPointOnEdgeCurve* partnerPoint) {
  if (!IsLive(target)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* targetPartner =
      target->interLink_ ? target->interLink_->CastToIntersectionVertex() : nullptr;
  const int swapped = KyrSubdLimitSideSwap(corner);
  if (target->GetSetConfusionLimit(corner)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* a = GetSetConfusionLimit(corner);
  KyrSubdConfusionLimitVertex* b = partner->GetSetConfusionLimit(swapped);
  // With one of the two limits missing nothing is moved. That is accepted unless the origin of
  // this vertex is false, in which case it throws.
  if (!a || !b) {
    if (GetOrigin() == KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
    return;
  }
  KyrSubdConfusedEdge* confusedA = ConfusedEdgeOf(a);
  KyrSubdConfusedEdge* confusedB = ConfusedEdgeOf(b);
  if (!confusedA || !confusedB || !IsLive(targetPartner)) KyrSubdBlockThrowInternalError();
  // The points cross over: the confused edge on this side receives the point of the target's
  // partner, and the one on the partner's side receives the target's own point.
  confusedA->SetOwnedPOEC(targetPartner->GetPOEC(), point);
  confusedB->SetOwnedPOEC(target->GetPOEC(), partnerPoint);
  // Both limits are taken off their old vertices before being given to the new ones, so neither is
  // held at two places at once. They were read into `a` and `b` earlier because unlinking gives up
  // the corners.
  UnlinkConfusionLimit(corner);
  partner->UnlinkConfusionLimit(swapped);
  target->SetConfusionLimit(corner, a);
  targetPartner->SetConfusionLimit(swapped, b);
}

// The first corner whose confused edge has a projection result edge decides, so several held
// limits are accepted here, unlike in GetProjectedVertex. Once such an edge is found, a missing
// counterpart throws; null is returned when no corner leads to a result edge.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::GetCornerProjectedVertex() {
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(GetSetConfusionLimit(corner));
    KyrSubdIntersectionEdge* result = confused ? confused->GetProjectionResultEdge() : nullptr;
    if (!result) continue;
    // The limit of the confused edge bound to this vertex.
    KyrSubdBoundingVertex* limit = confused->GetStart();
    // The start is tried first and the end taken when the start belongs to another vertex. If
    // neither is bound to this vertex, the confused edge and the corner contradict each other, and
    // the call throws.
    if (!limit || limit->GetTwinInter() != this) limit = confused->GetEnd();
    if (!limit || limit->GetTwinInter() != this) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* corresponding = limit->RetrieveCorrespondingVertex(result);
    if (!IsLive(corresponding)) KyrSubdBlockThrowInternalError();
    return corresponding->GetTwinInter();
  }
  return nullptr;
}

// Whether the vertex's point towards `corner` is `point` on `curve`: the InterLink's point (or its
// container's adjacent vertex's) when the vertex was made there, else the point of the confused
// edge at the opposite corner. A match is recorded and counted; the answer is 1 only when the
// corner already holds a limit.
int KyrSubdIntersectionVertex::MatchPointOnCurve(KyrPointOnEdgeCurve* point, KyrCurve* curve,
                                                 int corner, int& counter,
                                                 KyrSubdIntersectionVertex*& record) {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  // There is nothing to compare without a partner or when the partner lies on a face; the answer
  // is then -1 and neither `counter` nor `record` changes.
  if (!partner || (partner->container_ && partner->container_->IsFace() == KyrSubdBooleanTrue))
    return -1;
  KyrPointOnEdgeCurve* found = nullptr;
  switch (GetOrigin()) {
    case KyrSubdBooleanTrue: {
      KyrCurve* own = partner->GetPCurve();
      KyrSubdBoundingVertex* adjacent = nullptr;
      if (partner->GetIsoDimContainer() == KyrSubdBooleanTrue && partner->ContainerVertex())
        adjacent = partner->ContainerVertex()->GetAdjacentVertex();
      KyrSubdEdge* adjacentEdge = adjacent ? adjacent->GetEdge() : nullptr;
      // The adjacent edge's curve as the partner's own: a p-curve, or a wire edge's support.
      KyrCurve* other = adjacentEdge ? adjacentEdge->GetSupportCurve() : nullptr;
      if (curve == own) {
        // An occupied corner is reported at once, before the points are compared, so this answer
        // adds nothing to the counter.
        if (GetSetConfusionLimit(corner)) return 1;
        found = partner->GetPOEC();
      } else if (other && curve == other) {
        if (GetSetConfusionLimit(corner)) return 1;
        found = adjacent->GetPOEC();
      } else {
        return -1;
      }
      break;
    }
    case KyrSubdBooleanFalse: {
      // The opposite corner is 3 - corner, which pairs 0 with 3 and 1 with 2.
      KyrSubdConfusedEdge* confused = ConfusedEdgeOf(GetSetConfusionLimit(3 - corner));
      if (!confused || confused->GetParametricCurve() != curve) return -1;
      found = confused->GetPOEC();
      break;
    }
    default:
      KyrSubdBlockThrowInternalError();
  }
  // The points are compared on the curve within the factory resolution. A match overwrites
  // `record` and raises `counter` but still returns -1, so a caller trying several vertices must
  // read the counter to tell one match from many.
  if (found && point &&
      KyrGeoTools::KyrGetConfusion(GetFactory(), KyrSubdSession::SafeGetConfig(), point, found,
                                   curve, GetFactoryResolution())) {
    record = this;
    ++counter;
  }
  return -1;
}

// Computes the positions of the vertex against the two edges and then applies the edges'
// orientations. Off a vertex the crossing pair is enough; on a vertex, the end of `second` where
// it stands gives the side.
void KyrSubdIntersectionVertex::AlignWithBoundingEdge(KyrSubdEdge* first, KyrSubdEdge* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean onVertex = GetIsoDimContainer();
  if (onVertex == KyrSubdBooleanFalse) {
    ComputePositionsFromCrossingPair();
  } else {
    // On a vertex: the end of the second edge it stands at gives the side of the crossing.
    const int location = GetCuttingKind();
    if (location != 1 && location != 2) KyrSubdBlockThrowInternalError();
    // Location 1 picks the start of the second edge, which leads to side -1. Location 2 picks its
    // end, and side 1 when that end is a different vertex from the start.
    KyrSubdBoundingVertex* end = location == 1 ? second->GetStart() : second->GetEnd();
    if (!IsLive(end)) KyrSubdBlockThrowInternalError();
    int side = 0;
    if (end == second->GetStart()) {
      side = -1;
    } else if (end == second->GetEnd()) {
      side = 1;
    } else {
      KyrSubdBlockThrowInternalError();
    }
    ComputePositionsFromCrossing(side, 3);
  }
  // The second edge's orientation goes to this vertex and the first edge's to its partner, so
  // exchanging the two would reverse the wrong positions.
  ApplyCornerOrientations(static_cast<int>(second->GetOriVsClass()),
                          static_cast<int>(first->GetOriVsClass()));
}

// The first corner with a limit supplies the direction, and later corners are not compared with
// it. The vertex must hold a limit: an empty one throws, as does a first limit that is not live or
// has no confused edge.
KyrMathDirection* KyrSubdIntersectionVertex::GetProjectionDirection() {
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* limit = GetSetConfusionLimit(corner);
    if (!limit) continue;
    KyrSubdConfusedEdge* confused = IsLive(limit) ? ConfusedEdgeOf(limit) : nullptr;
    if (!confused) KyrSubdBlockThrowInternalError();
    return confused->GetProjectionDirection();
  }
  KyrSubdBlockThrowInternalError();
}
