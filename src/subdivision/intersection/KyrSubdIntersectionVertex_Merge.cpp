// Merging of intersection vertices that stand for one point: the absorbed vertex's corner limits,
// bounding links and side positions go to the kept vertex, their model vertices become one, and
// the absorbed vertex leaves through the engine's garbage.

#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCodeReversals.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPositionCodes.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdUtilities.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kBrokenLink = 0x2000c;
// Corner 3 comes before corner 2 in this order. Where a loop stops at the first limit it finds, a
// limit at the end corner therefore wins over one at corner 2.
constexpr int kCornerOrder[4] = {0, 1, 3, 2};

// A corner has three states: the session's shared marker (not determined yet), null (known to hold
// no limit) and a real limit. The marker is recognised by its address, so it must be ruled out
// before a corner is treated as a limit.
bool IsUnsetMarker(const KyrSubdVertex* vertex) {
  return vertex && vertex == KyrSubdSession::GetUnsetCLV();
}

KyrSoftwareConfiguration* ConfigurationOr(KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration : KyrSubdSession::SafeGetConfig();
}

// Isolates `vertex`, hands it to the engine's garbage and clears the caller's pointer.
void Discard(KyrSubdIntersectionVertex*& vertex) {
  // Isolation comes first, while the vertex is still fully usable; after the next call it belongs
  // to the garbage and must not be touched.
  vertex->Isolate();
  KyrSubdOccurence* dead = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  // The parameter is a reference, so the caller sees the null. After MergeInto, for example, a
  // null `other` tells that the vertex was absorbed, while a pointer still set tells that it
  // stays.
  vertex = nullptr;
}

// The model edge of a limit's edge refreshes what it keeps of its vertices, and the edge its
// end points in their model vertices' macro points.
void RefreshModelEdge(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdEdge* edge = limit->GetEdge();
  KyrVqEdge* model = edge ? edge->GetVqEdge() : nullptr;
  if (!model) return;
  model->UpdateRefToVertices(edge);
  edge->UpdateMacroPoints();
}
// Takes `vertex` out of the session's list of pending occurrences, when there is one: a vertex
// that absorbed another needs no further pass of the step that lists them.
void WithdrawFromPending(KyrSubdIntersectionVertex* vertex) {
  // The session is tested first because the parameters read next belong to it. A vertex that is
  // not in the list is left alone, so callers may withdraw one without knowing whether it is
  // pending.
  if (KyrSubdSession::IsOutsideAnySubdSession()) return;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdArrayOccurenceP* pending = parameters ? parameters->_CurrentOccurences : nullptr;
  if (!pending) return;
  const int at = pending->Find(vertex);
  if (at >= 0) pending->RemoveByIndex(at);
}

}  // namespace

// ---- Shared pieces -----------------------------------------------------------------------------

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::FirstIntersectionOccurrence(
    KyrVqVertex* model) {
  // Looks at the first occurrence of the model vertex and no further. Null can therefore also mean
  // that the first occurrence is of another kind while a later one is an intersection vertex.
  if (!model || model->GetSubdVerticesCount() == 0) return nullptr;
  KyrSubdVertex* first = model->GetSubdVertices()[0];
  return first ? first->CastToIntersectionVertex() : nullptr;
}

// Makes the two model vertices one, `kept` absorbing `other` (the other way round when `kept` is
// frozen); nothing when they are one already or when neither vertex has one yet. A model vertex
// to absorb into none is an internal error.
void KyrSubdIntersectionVertex::MergeModelVertices(KyrVqVertex* kept, KyrVqVertex* other) {
  // This test stands before the check of `kept`, so that two vertices without model vertices pass
  // silently and an error is raised just for a model vertex that has nowhere to go.
  if (!other || other == kept) return;
  if (!kept) KyrSubdBlockThrowInternalError();
  KyrSubdMergeVertexCells(kept, other);
}

// Gives null as soon as one step is missing: no limit, a limit without an edge, or an edge that is
// not a confused edge. Callers can pass a corner's content without testing it first.
KyrSubdConfusedEdge* KyrSubdIntersectionVertex::ConfusedEdgeOf(KyrSubdConfusionLimitVertex* limit) {
  KyrSubdEdge* edge = limit ? limit->GetEdge() : nullptr;
  return edge ? edge->CastToConfusedEdge() : nullptr;
}

// A limit moved from another vertex: the start corner 0 and the end corner 3 through their
// setters (which move a limit they held to corner 1 or 2 from the lay-down level on), the other
// corners directly.
void KyrSubdIntersectionVertex::PlaceMovedLimit(int corner, KyrSubdConfusionLimitVertex* limit,
                                                KyrSoftwareConfiguration* configuration) {
  // No test is made here for a limit already in the destination corner; the callers look at that
  // corner before they come here.
  if (corner == 0)
    SetStartConfusionLimits(limit, 1, configuration);
  else if (corner == 3)
    SetEndConfusionLimits(limit, -1, configuration);
  else
    SetConfusionLimit(corner, limit);
}

// ---- Side positions ----------------------------------------------------------------------------

void KyrSubdIntersectionVertex::MergePositions(KyrSubdIntersectionVertex* other, int tolerant) {
  // Changes this vertex alone and works on each of the four positions separately. Code 4 is
  // unknown and gives way to whatever the other vertex knows. With `tolerant` 1, {1, 4, 2, 4}
  // merged with {4, 2, 3, 4} becomes {1, 2, 4, 4}: the first two are filled from the side that
  // knows them, and the contradiction 2 against 3 falls back to unknown.
  if (!other) KyrSubdBlockThrowInternalError();
  int mine[4] = {GetBeforeBefore(), GetBeforeAfter(), GetAfterBefore(), GetAfterAfter()};
  const int its[4] = {other->GetBeforeBefore(), other->GetBeforeAfter(), other->GetAfterBefore(),
                      other->GetAfterAfter()};
  for (int i = 0; i < 4; ++i) {
    if (mine[i] == 4) {
      mine[i] = its[i];
    } else if (its[i] != 4 && its[i] != mine[i]) {
      // In strict mode a contradiction is an internal error. It is raised before SetPositions, so
      // the stored positions are still the old ones.
      if (tolerant != 1) KyrSubdBlockThrowInternalError();
      mine[i] = 4;
    }
  }
  SetPositions(mine[0], mine[1], mine[2], mine[3]);
}

// Sets positions on both vertices of the intersection: this one and the partner reached through
// interLink_, which must therefore exist and be live.
void KyrSubdIntersectionVertex::ComputePositionsFromCrossing(int first, int second) {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  int flags[4];
  KyrSubdCombineSidePositions(first, second, flags[0], flags[1], flags[2], flags[3]);
  // A vertex's code follows from its own sign and crossing, which is why it is worked out
  // separately for the two vertices and can differ between them.
  auto codeOf = [](KyrSubdIntersectionVertex* vertex) {
    const int index = KyrSubdCodeToIndex(vertex->GetSign());
    int main = 0;
    int secondary = 2;
    KyrSubdDecodePosition(vertex->GetCrossing(), main, secondary);
    int checked = 5;
    KyrSubdCheckConfigurationKind(index, main, checked);
    return checked;
  };
  const int mine = codeOf(this);
  const int its = codeOf(partner);
  int a[4] = {GetBeforeBefore(), GetBeforeAfter(), GetAfterBefore(), GetAfterAfter()};
  int b[4] = {partner->GetBeforeBefore(), partner->GetBeforeAfter(), partner->GetAfterBefore(),
              partner->GetAfterAfter()};
  // The partner sees the two edges in swapped roles, so the two middle flags change places:
  // before-after here is after-before there. With flags {0, 1, 0, 0}, this vertex takes its code
  // at before-after and the partner takes its own at after-before.
  const int partnerFlags[4] = {flags[0], flags[2], flags[1], flags[3]};
  // Positions whose flag is not 1 keep the value read above, so earlier knowledge survives the
  // write-back.
  for (int i = 0; i < 4; ++i) {
    if (flags[i] == 1) a[i] = mine;
    if (partnerFlags[i] == 1) b[i] = its;
  }
  SetPositions(a[0], a[1], a[2], a[3]);
  partner->SetPositions(b[0], b[1], b[2], b[3]);
}

// Across the two vertices of an intersection at edge ends, each vertex copies the side position
// it knows into the positions its own end leaves unknown.
void KyrSubdIntersectionVertex::SpreadPositionsAcrossInterLink() {
  KyrSubdIntersectionVertex* partner =
      interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
  // For a point on a face there are no positions to spread. The two vertices must agree on that: a
  // partner marked so while this one is not is an error.
  if (pointOnFace_) return;
  if (partner->pointOnFace_) KyrSubdBlockThrowInternalError();
  enum { BB, BA, AB, AA };
  // `mine` and `its` are the end sides of the two vertices, and the remaining numbers index the
  // four positions in the order of the enum. A target of -1 means no second target.
  struct Row {
    int mine, its;
    int from;
    int into[2];
    int partnerFrom;
    int partnerInto[2];
  };
  // Rows exist for this vertex at an end of its edge, side 1 or -1, against a partner with side 3,
  // -1 or 1. A call on a vertex whose own side is 3 matches no row and ends in the error below, so
  // the call has to be made on the vertex that lies at an end.
  static constexpr Row kRows[] = {
      {1, 3, BB, {AB, AA}, BB, {BA, AA}},   {1, -1, BA, {AA, -1}, AB, {AA, -1}},
      {1, 1, BB, {AB, -1}, BB, {BA, -1}},   {-1, 3, AA, {BB, BA}, AA, {BB, AB}},
      {-1, -1, AA, {BA, -1}, AA, {AB, -1}}, {-1, 1, AB, {BB, -1}, BA, {BB, -1}},
  };
  const int mine = GetEndSide();
  const int its = partner->GetEndSide();
  for (const Row& row : kRows) {
    if (row.mine != mine || row.its != its) continue;
    auto spread = [](KyrSubdIntersectionVertex* vertex, int from, const int(&into)[2]) {
      int codes[4] = {vertex->GetBeforeBefore(), vertex->GetBeforeAfter(), vertex->GetAfterBefore(),
                      vertex->GetAfterAfter()};
      // The targets are overwritten without a look at what they hold. In the row for sides 1 and
      // 1, {2, 3, 4, 4} on this vertex becomes {2, 3, 2, 4}: before-before goes to after-before,
      // and after-after stays unknown. No row lists its source among its targets, so the order of
      // the copies does not matter.
      for (int target : into)
        if (target >= 0) codes[target] = codes[from];
      vertex->SetPositions(codes[0], codes[1], codes[2], codes[3]);
    };
    spread(this, row.from, row.into);
    spread(partner, row.partnerFrom, row.partnerInto);
    return;
  }
  KyrSubdBlockThrowInternalError();
}

// ---- Corner moves ------------------------------------------------------------------------------

void KyrSubdIntersectionVertex::TransferCorners(KyrSoftwareConfiguration* configuration,
                                                KyrSubdIntersectionVertex* other) {
  // Takes over the corner states of `other`, not just its limits. Its undetermined corners are
  // passed over, its known empty corners make the corner here known empty, and its limits move.
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  configuration = ConfigurationOr(configuration);
  for (int corner : kCornerOrder) {
    KyrSubdConfusionLimitVertex* limit = other->corners_[corner];
    if (IsUnsetMarker(limit)) continue;
    // Two limits cannot share a corner, so one already here is an error. The test also comes
    // before the null case below: a known empty corner in `other` contradicts a limit here just as
    // a second limit does.
    if (corners_[corner] && !IsUnsetMarker(corners_[corner])) KyrSubdBlockThrowInternalError();
    if (!limit) {
      corners_[corner] = nullptr;
      continue;
    }
    PlaceMovedLimit(corner, limit, configuration);
    // The limit has changed hands, so `other` must let go of it before it is isolated or
    // discarded. The corner becomes known empty, not undetermined.
    other->corners_[corner] = nullptr;
    RefreshModelEdge(limit);
  }
}

// Works as TransferCorners does, but also gives the confused edges of the moved limits the point
// on edge curve of the vertex across interLink_. That link must be live before the call.
void KyrSubdIntersectionVertex::TransferCornersOnMissing(KyrSoftwareConfiguration* configuration,
                                                         KyrSubdIntersectionVertex* other) {
  if (!IsLive(interLink_) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  configuration = ConfigurationOr(configuration);
  KyrPointOnEdgeCurve* point = interLink_->GetPOEC();
  for (int corner : kCornerOrder) {
    KyrSubdConfusionLimitVertex* limit = other->corners_[corner];
    if (IsUnsetMarker(limit)) continue;
    if (GetSetConfusionLimit(corner) && IsLive(GetSetConfusionLimit(corner)))
      KyrSubdBlockThrowInternalError();
    if (!limit) {
      // A null from `other` settles a corner that was undetermined here; a limit that is still
      // stored but passed the test above, being no longer live, is left in place.
      if (!corners_[corner] || IsUnsetMarker(corners_[corner])) corners_[corner] = nullptr;
      continue;
    }
    PlaceMovedLimit(corner, limit, configuration);
    other->corners_[corner] = nullptr;
    if (KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit)) {
      // The same point may go to several edges in one call, so the edges borrow it and are marked
      // as not owning it.
      confused->SetOwnedPOEC(nullptr, point);
      confused->SetPOECOwned(KyrSubdBooleanFalse);
    }
  }
}

// ---- Redundancy
// ----------------------------------------------------------------------------------

int KyrSubdIntersectionVertex::EliminateRedundancy(KyrSoftwareConfiguration* configuration,
                                                   KyrSubdIntersectionVertex* other) {
  // Answers 2 when everything `other` held has been taken over, so that the caller may let it go,
  // and 1 when `other` has to stay. On 1 neither vertex has been changed. Model vertices are not
  // merged here; callers do that themselves.
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (ShareConfusedEdge(this, other) == KyrSubdBooleanTrue) return 1;
  configuration = ConfigurationOr(configuration);
  // The carriers are only asked for when the other vertex has a limit to move.
  KyrSubdEdge* carriers[2] = {nullptr, nullptr};
  if (other->HasConfusionLimit() != KyrSubdBooleanTrue) {
  } else if (GetIsoDimContainer() == KyrSubdBooleanTrue) {
    // The container is a bounding vertex here, so two edges can carry the limits: the one it
    // bounds and the one its twin bounds. In the other branch the container itself must be the
    // edge.
    KyrSubdBoundingVertex* container = ContainerVertex();
    carriers[0] = container ? container->GetEdge() : nullptr;
    KyrSubdTwinVertexData* twin = container ? container->GetTwinData() : nullptr;
    KyrSubdBoundingVertex* twinVertex = twin ? twin->GetTwin() : nullptr;
    carriers[1] = twinVertex ? twinVertex->GetEdge() : nullptr;
  } else {
    carriers[0] = container_ ? container_->CastToEdge() : nullptr;
  }
  // The first pass only decides and the second one moves. If the limit at corner 0 could move but
  // the one at corner 3 lies on a foreign edge, the answer is 1 and corner 0 is still with
  // `other`; moving at once would leave the limits split between the two vertices.
  bool moves[4] = {false, false, false, false};
  for (int corner : kCornerOrder) {
    KyrSubdConfusionLimitVertex* limit = other->GetSetConfusionLimit(corner);
    if (!IsLive(limit)) continue;
    KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
    KyrSubdOccurence* holder = confused ? confused->GetContainer() : nullptr;
    const bool onCarrier = holder && (holder == carriers[0] || holder == carriers[1]);
    // A limit may move if its corner is free here and its confused edge is contained in one of the
    // carriers. A limit without a confused edge has no holder and so blocks the whole move.
    if (GetSetConfusionLimit(corner) || !onCarrier) return 1;
    moves[corner] = true;
  }
  for (int corner : kCornerOrder) {
    if (!moves[corner]) continue;
    KyrSubdConfusionLimitVertex* limit = other->GetSetConfusionLimit(corner);
    other->corners_[corner] = nullptr;
    PlaceMovedLimit(corner, limit, configuration);
  }
  TakeOverLinks(other);
  // The mark is passed on when `other` has it; a mark already set here is not cleared when `other`
  // lacks it.
  if (other->GetMultiConfused() == KyrSubdBooleanTrue) SetMultiConfused(KyrSubdBooleanTrue);
  return 2;
}

// Absorbs the vertices of the list that are confused with this one, leaving point solutions alone.
// The list itself is not changed: absorbed vertices remain in it, isolated.
void KyrSubdIntersectionVertex::EliminateRedundancyInList(
    KyrSubdArrayIntersectionVertexP& vertices) {
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdIntersectionVertex* vertex = vertices[i];
    if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
    if (vertex == this || vertex->IsPointSolution() == KyrSubdBooleanTrue) continue;
    if (AreConfused(vertex, 1) != KyrSubdBooleanTrue) continue;
    if (!GetVqVertex()) KyrSubdBlockThrowInternalError();
    MergeModelVertices(GetVqVertex(), vertex->GetVqVertex());
    EliminateRedundancy(nullptr, vertex);
    vertex->Isolate();
  }
}

// Unlike EliminateRedundancyInList, this takes absorbed vertices out of the array and considers
// just those with a confusion limit or a bounding link on either side.
void KyrSubdIntersectionVertex::MergeConfusedFromArray(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  // The index advances only past a vertex that stays. After a removal another element stands at
  // `i`, and stepping on would skip it.
  for (int i = 0; i < vertices->GetCount();) {
    KyrSubdIntersectionVertex* vertex = (*vertices)[i];
    if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
    const bool attached = vertex->HasConfusionLimit() == KyrSubdBooleanTrue ||
                          vertex->GetBoundingLink(1) || vertex->GetBoundingLink(-1);
    if (vertex == this || !attached || AreConfused(vertex, 1) != KyrSubdBooleanTrue) {
      ++i;
      continue;
    }
    if (!GetVqVertex()) KyrSubdBlockThrowInternalError();
    MergeModelVertices(GetVqVertex(), vertex->GetVqVertex());
    EliminateRedundancy(nullptr, vertex);
    vertex->Isolate();
    vertices->RemoveByIndex(i);
  }
}

// Which vertex is kept depends on the reports: one with a report wins over one without. Answer 1
// means this vertex stays, and `other` is null if it was absorbed. Answer 2 means `other` has
// taken over; this vertex is not discarded here, so that is left to the caller.
int KyrSubdIntersectionVertex::MergeInto(KyrSubdIntersectionVertex*& other,
                                         KyrSubdHomogenizationTable* table) {
  if (!other) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const bool mineReported = report_ != nullptr;
  const bool itsReported = other->report_ != nullptr;
  int answer = 0;
  if (mineReported && !itsReported) {
    answer = EliminateRedundancy(configuration, other);
    if (!GetVqVertex()) KyrSubdBlockThrowInternalError();
    MergeModelVertices(GetVqVertex(), other->GetVqVertex());
  } else if (itsReported && !mineReported) {
    // The roles are reversed, so the answer is about this vertex: 2 if `other` took over what it
    // held, 1 if both stay.
    answer = other->EliminateRedundancy(configuration, this);
    if (!other->GetVqVertex()) KyrSubdBlockThrowInternalError();
    MergeModelVertices(other->GetVqVertex(), GetVqVertex());
    return answer;
  } else if (IsPointSolution() == KyrSubdBooleanTrue) {
    MergeModelVertices(other->GetVqVertex(), GetVqVertex());
    return 2;
  } else if (other->IsPointSolution() == KyrSubdBooleanTrue) {
    MergeModelVertices(GetVqVertex(), other->GetVqVertex());
    Discard(other);
    return 1;
  } else {
    answer = EliminateRedundancy(configuration, other);
    MergeModelVertices(GetVqVertex(), other->GetVqVertex());
    // Here both vertices have a report or neither has. When the ring link of `other` leads
    // straight to this vertex, they are in one ring already and there is nothing to join.
    if (other->report_ && other->report_ != this) MergeReportRings(other);
  }
  if (answer == 2) {
    // The table needs the old pointer, so the replacement must come before Discard, which clears
    // `other`.
    if (table) table->ReplaceLimit(other, this);
    Discard(other);
  } else if (answer != 1) {
    KyrSubdBlockThrowInternalError();
  }
  return 1;
}

// The side positions that an end of the edge leaves open become unknown: the before positions
// at the edge's start, the after positions at its end.
void KyrSubdIntersectionVertex::OpenPositionsAtEnd() {
  switch (GetEndSide()) {
    case -1:
      SetPositions(4, 4, GetAfterBefore(), GetAfterAfter());
      return;
    case 1:
      SetPositions(GetBeforeBefore(), GetBeforeAfter(), 4, 4);
      return;
    case 3:
      return;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// Merges `other` into this vertex and, when both are given, `partner` into `cell`. The two answers
// combine as follows: 1 and 1 give 1; 2 and 1 give 2 with the inter links cut; 1 and 2 give 1 with
// `partner` discarded; 2 and 2 give 2, with nothing discarded here.
int KyrSubdIntersectionVertex::MergePairOnCell(KyrSubdIntersectionVertex* other,
                                               KyrSubdIntersectionVertex* cell,
                                               KyrSubdIntersectionVertex*& partner) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  if (!GetVqVertex()) KyrSubdBlockThrowInternalError();
  MergeModelVertices(GetVqVertex(), other->GetVqVertex());
  // Both vertices open their end positions before the merge, so that a value beyond an edge's end
  // cannot contradict or replace what the other vertex knows there.
  OpenPositionsAtEnd();
  other->OpenPositionsAtEnd();
  MergePositions(other, 1);
  if (cell) cell->SetPositions(4, 4, 4, 4);
  // A vertex without limits has nothing that could refuse to move, so it counts as taken over from
  // the start.
  int answer = 2;
  if (other->HasConfusionLimit() == KyrSubdBooleanTrue) {
    answer = EliminateRedundancy(nullptr, other);
    if (answer == 2) WithdrawFromPending(this);
  }
  if (!cell || !partner) return answer;
  if (partner->HasConfusionLimit() == KyrSubdBooleanTrue) {
    const int second = cell->EliminateRedundancy(nullptr, partner);
    if (second == 2) WithdrawFromPending(cell);
    if (second == 1 && answer == 1) return 1;
    // `other` goes but `partner` stays, so the links between the two pairs must be cut; otherwise
    // `partner` would go on pointing at an absorbed vertex.
    if (second == 1 && answer == 2) {
      other->SetInterLink(nullptr);
      partner->SetInterLink(nullptr);
      return 2;
    }
    if (second != 2) KyrSubdBlockThrowInternalError();
  }
  if (answer == 1) Discard(partner);
  if (answer != 1 && answer != 2) KyrSubdBlockThrowInternalError();
  return answer;
}

// Merges two intersections at once: `other` into this vertex, and the vertex across its inter link
// into the one across ours. Both links must be live. Neither absorbed vertex is discarded here.
void KyrSubdIntersectionVertex::MergeTwinPairs(KyrSoftwareConfiguration* configuration,
                                               KyrSubdIntersectionVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* mine = interLink_ ? interLink_->CastToIntersectionVertex() : nullptr;
  KyrSubdIntersectionVertex* its =
      other->interLink_ ? other->interLink_->CastToIntersectionVertex() : nullptr;
  if (!IsLive(mine) || !IsLive(its)) KyrSubdBlockThrowInternalError();
  MergeModelVertices(GetVqVertex(), other->GetVqVertex());
  if (GetPositionMerge() == KyrSubdBooleanTrue || other->GetPositionMerge() == KyrSubdBooleanTrue) {
    // The merge below is strict, so a contradiction between known positions is an error. Making
    // the positions at the ends unknown first keeps these two vertices from clashing there.
    SetUnknownPositionsAtEnds();
    other->SetUnknownPositionsAtEnds();
    MergePositions(other, 0);
    mine->MergePositions(its, 0);
  }
  // This has to be asked before the corners are transferred, because the transfer empties the
  // corners of `other` that held limits.
  if (other->HasConfusionLimit() == KyrSubdBooleanTrue || other->GetMixed() == KyrSubdBooleanTrue) {
    WithdrawFromPending(this);
    WithdrawFromPending(mine);
  }
  TransferCorners(configuration, other);
  mine->TransferCorners(configuration, its);
  if (GetMixed() == KyrSubdBooleanTrue && HasConfusionLimit() == KyrSubdBooleanTrue) {
    if (mine->GetMixed() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    if (mine->GetIsoDimContainer() == KyrSubdBooleanFalse) {
      KyrSubdConfusionLimitVertex* limit = nullptr;
      for (int corner : kCornerOrder)
        if ((limit = its->GetSetConfusionLimit(corner))) break;
      if (!limit) limit = mine->GetSetConfusionLimit(0);
      // The vertex at the other end of the move is B's partner, which holds those limits.
      KyrSubdConfusedEdge* confused = ConfusedEdgeOf(limit);
      mine->MoveOntoConfusedEdge(its, confused, -1);
    }
  }
}

// Moves the corners and nothing else: model vertices, positions and report rings must have been
// dealt with by the caller if they matter. The transfer comes first because Discard isolates
// `other` and clears the pointer.
void KyrSubdIntersectionVertex::AbsorbAndDiscard(KyrSoftwareConfiguration* configuration,
                                                 KyrSubdIntersectionVertex*& other) {
  TransferCorners(configuration, other);
  Discard(other);
}

// Joins the rings without first looking whether the two vertices already share one; CoupleWith
// makes that test.
void KyrSubdIntersectionVertex::MergeReports(KyrSubdIntersectionVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  MergeReportRings(other);
  if (!GetVqVertex() || !other->GetVqVertex()) KyrSubdBlockThrowInternalError(kBrokenLink);
  MergeModelVertices(GetVqVertex(), other->GetVqVertex());
  MergePoints(this, other);
}

void KyrSubdIntersectionVertex::CoupleWith(KyrSubdIntersectionVertex* other) {
  if (!IsLive(this) || !IsLive(other)) KyrSubdBlockThrowInternalError();
  if (other == this) return;
  if (!GetVqVertex() || !other->GetVqVertex()) KyrSubdBlockThrowInternalError(kBrokenLink);
  bool sameRing = false;
  // Walks the ring once, starting after this vertex, and also stops at null when there is no ring.
  // In a ring A, B, C, coupling A with C visits B, then finds C, and the rings are not joined a
  // second time. The model vertices and points are still merged in that case.
  for (KyrSubdIntersectionVertex* member = report_; member && member != this;
       member = member->report_) {
    if (member == other) {
      sameRing = true;
      break;
    }
  }
  if (!sameRing) MergeReportRings(other);
  MergeModelVertices(GetVqVertex(), other->GetVqVertex());
  MergePoints(this, other);
}

// Discards the point solutions that share their container with an ordinary member of the ring.
// With an ordinary member and a solution on edge 1 and another solution on edge 2, the one on edge
// 1 goes and the other stays. This vertex is a member too, so it may itself be handed to the
// garbage.
void KyrSubdIntersectionVertex::CleanPointSolutionsInRing() {
  if (!report_) return;
  // The members are gathered before any is discarded, since the walk follows report_ from member
  // to member and needs the ring intact.
  KyrSubdArrayIntersectionVertexP solutions, others;
  KyrSubdIntersectionVertex* member = this;
  do {
    if (!member) KyrSubdBlockThrowInternalError();
    if (member->IsPointSolution() == KyrSubdBooleanTrue)
      solutions.Add(member);
    else
      others.Add(member);
    member = member->report_;
  } while (member && member != this);
  for (int i = 0; i < solutions.GetCount(); ++i) {
    KyrSubdIntersectionVertex* solution = solutions[i];
    for (int j = 0; j < others.GetCount(); ++j) {
      if (others[j]->container_ != solution->container_) continue;
      Discard(solution);
      // Leaving the loop is required: Discard has set `solution` to null, and the next comparison
      // would read through it.
      break;
    }
  }
}
