// Elimination of redundant intersection vertices at a bounding vertex: the two bounding vertices
// that meet at one junction of an edge domain often carry intersection vertices standing for one
// meeting with the other operand; each meeting keeps one of them.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdParameters.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

namespace {

constexpr int kUnsetPosition = 4;

// The vertex's state code: the 3-bit field at bits 15 to 17 of its first flag word.
int StateCode(const KyrSubdIntersectionVertex* vertex) {
  return static_cast<int>((vertex->GetFlagWordA() >> 15) & 0x7u);
}

// The twin of `vertex` as an intersection vertex, null when none.
KyrSubdIntersectionVertex* TwinOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* twin = vertex->GetInterLink();
  return twin ? twin->CastToIntersectionVertex() : nullptr;
}

// The intersection vertex placed at rank `i` of `vertex`; a null entry raises.
KyrSubdIntersectionVertex* PlacedAt(KyrSubdBoundingVertex* vertex, int i) {
  KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[i];
  if (!content) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* placed = content->CastToIntersectionVertex();
  if (!placed) KyrSubdBlockThrowInternalError();
  return placed;
}

// The first intersection vertex placed at `vertex` whose class is not the vertex's own, when
// the placed vertices hold two or more such classes; null otherwise.
KyrSubdIntersectionVertex* FirstOfSeveralForeignClasses(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* own = vertex->RetrieveClass();
  KyrSubdIntersectionVertex* first = nullptr;
  for (int i = 0; i < vertex->GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* placed = PlacedAt(vertex, i);
    KyrVqCell* cell = placed->GetClass();
    if (!cell || cell == own) continue;
    if (!first)
      first = placed;
    else if (cell != first->GetClass())
      return first;
  }
  return nullptr;
}

void ResetPositions(KyrSubdIntersectionVertex* vertex) {
  vertex->SetPositions(kUnsetPosition, kUnsetPosition, kUnsetPosition, kUnsetPosition);
}

// Every settled corner of `absorbed` (a limit or none) finds its corner of `keeper` free, as
// the transfer of corners asks.
bool HaveRoomForCorners(KyrSubdIntersectionVertex* keeper, KyrSubdIntersectionVertex* absorbed) {
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (int corner = 0; corner < 4; ++corner)
    if (absorbed->GetConfusionLimit(corner) != unset && keeper->GetSetConfusionLimit(corner))
      return false;
  return true;
}

// `a` (twin `ta`) absorbs `b` (twin `tb`), two vertices standing for one meeting. b and its twin
// are destroyed just after, so when a and its twin have room for their corners both pairs merge
// (a limit left on b or on its twin would lose its vertex); otherwise a takes what its own
// carriers hold.
void AbsorbTwinned(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* ta,
                   KyrSubdIntersectionVertex* b, KyrSubdIntersectionVertex* tb) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (HaveRoomForCorners(a, b) && HaveRoomForCorners(ta, tb))
    a->MergeTwinPairs(configuration, b);
  else
    a->EliminateRedundancy(configuration, b);
}

// Destroys and collects the vertices of `noted`, then empties it.
void DestroyNoted(KyrSubdArrayOccurenceP& noted) {
  for (int k = 0; k < noted.GetCount(); ++k) {
    KyrSubdOccurence* b = noted[k];
    if (!b) KyrSubdBlockThrowInternalError();
    b->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(b);
  }
  if (noted.GetCount() > 0) noted.RemoveAllFrom(0);
}

// Isolates and collects `vertex`.
void IsolateAndCollect(KyrSubdIntersectionVertex* vertex) {
  vertex->Isolate();
  KyrSubdOccurence* collected = vertex;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

// The side positions of `vertex` made to agree with its partner's across its InterLink. A vertex
// without a live partner has nothing to agree with and keeps its codes.
void HomogenizePositions(KyrSubdIntersectionVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(TwinOf(vertex))) return;
  vertex->SpreadPositionsAcrossInterLink();
}

// The vertices placed at `from` that the wire coincidence test finds at the place of a vertex
// placed at `keepers` are merged into it; those that the merge gives away go, with their twins,
// after each keeper's scan. The test is the coincidence of two vertices placed at vertices of
// one class, between the edges of `from` and `keepers`; the merge is that of a vertex found at
// another's place, with no partner pair beside it.
void MergeWireDuplicates(KyrSubdBoundingVertex* keepers, KyrSubdBoundingVertex* from) {
  KyrSubdArrayOccurenceP noted;
  for (int i = 0; i < keepers->GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* a = PlacedAt(keepers, i);
    for (int j = 0; j < from->GetIsoDimContentsCount(); ++j) {
      KyrSubdIntersectionVertex* b = PlacedAt(from, j);
      KyrSubdVertex* x = nullptr;
      KyrSubdVertex* y = nullptr;
      if (KyrSubdIntersectionVertex::AreCoupledEdgeEdge(a, from->GetEdge(), keepers->GetEdge(), b,
                                                         x, y, -1) != 1)
        continue;
      KyrSubdIntersectionVertex* partner = nullptr;
      if (a->MergePairOnCell(b, nullptr, partner) == 2) noted.Add(b);
    }
    for (int k = 0; k < noted.GetCount(); ++k) {
      auto* b = static_cast<KyrSubdIntersectionVertex*>(noted[k]);
      if (!b) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* twin = TwinOf(b);
      if (KyrSubdOccurence::IsLive(twin)) IsolateAndCollect(twin);
      IsolateAndCollect(b);
    }
    if (noted.GetCount() > 0) noted.RemoveAllFrom(0);
  }
}

// The intersection vertices still placed at `from` go to `to`, their side positions first made
// to agree with their partners' when `homogenize` is set.
void MoveAllTo(KyrSubdBoundingVertex* from, KyrSubdBoundingVertex* to, bool homogenize) {
  while (from->GetIsoDimContentsCount() > 0) {
    KyrSubdIntersectionVertex* x = PlacedAt(from, 0);
    if (homogenize) HomogenizePositions(x);
    from->UnlinkIsoDimContent(x, 0);
    to->LinkIsoDimContent(x, 0);
  }
}

}  // namespace

// The intersection vertices of the adjacent vertex A absorb those of this vertex V that stand for
// the same meeting (their twins at report distance); then everything still placed at V moves to
// A, so that the junction keeps its intersection vertices on one side.
void KyrSubdBoundingVertex::EliminateRedundancyWithAdjacent() {
  KyrSubdBoundingVertex* adjacent = GetAdjacentVertex();
  if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP noted;
  for (int i = 0; i < adjacent->GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* a = PlacedAt(adjacent, i);
    KyrSubdIntersectionVertex* ta = TwinOf(a);
    if (StateCode(a) != 1 || !ta) {
      HomogenizePositions(a);
      continue;
    }
    for (int j = 0; j < GetIsoDimContentsCount(); ++j) {
      KyrSubdIntersectionVertex* b = PlacedAt(this, j);
      KyrSubdIntersectionVertex* tb = TwinOf(b);
      if (!tb) continue;
      if (ta->ComputeReportDistance(tb, -1.0) != 1) continue;
      AbsorbTwinned(a, ta, b, tb);
      noted.Add(b);
    }
    if (noted.GetCount() == 0) HomogenizePositions(a);
    DestroyNoted(noted);
  }
  MoveAllTo(this, adjacent, true);
}

// The same junction along a wire: a vertex of A and one of V that coincide are merged, the one of
// V giving way with its twin; what V still holds moves to A as it stands.
void KyrSubdBoundingVertex::EliminateRedundancyWithAdjacentFromWire() {
  KyrSubdBoundingVertex* adjacent = GetAdjacentVertex();
  if (!IsLive(adjacent)) KyrSubdBlockThrowInternalError();
  if (adjacent->GetIsoDimContentsCount() > 0) MergeWireDuplicates(adjacent, this);
  MoveAllTo(this, adjacent, false);
}

// The intersection vertices of this vertex V absorb those of the next vertex W that stand for the
// same meeting (their twins at report distance); the ones that matched nothing lose their side
// positions, to be computed again.
void KyrSubdBoundingVertex::EliminateRedundancy2x2(KyrSubdBoundingVertex* next) {
  if (!next) return;
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* a = PlacedAt(this, i);
    KyrSubdIntersectionVertex* ta = TwinOf(a);
    if (StateCode(a) != 1 || !ta) continue;
    bool matched = false;
    KyrSubdArrayOccurenceP noted;
    for (int j = 0; j < next->GetIsoDimContentsCount(); ++j) {
      KyrSubdIntersectionVertex* b = PlacedAt(next, j);
      KyrSubdIntersectionVertex* tb = TwinOf(b);
      if (StateCode(b) != 1 || !tb) continue;
      if (ta->ComputeReportDistance(tb, -1.0) != 1) continue;
      // One meeting: a absorbs b, and a mixed b makes the pair mixed.
      AbsorbTwinned(a, ta, b, tb);
      if (b->GetMixed() == KyrSubdBooleanTrue) {
        a->SetMixed(KyrSubdBooleanTrue);
        ta->SetMixed(KyrSubdBooleanTrue);
      }
      noted.Add(b);
      matched = true;
    }
    DestroyNoted(noted);
    if (!matched) {
      ResetPositions(a);
      ResetPositions(ta);
    }
  }
  for (int j = 0; j < next->GetIsoDimContentsCount(); ++j) {
    KyrSubdIntersectionVertex* c = PlacedAt(next, j);
    KyrSubdIntersectionVertex* tc = TwinOf(c);
    if (StateCode(c) != 1 || !tc) continue;
    const int dimension = tc->GetContainerDimension();
    if (dimension == 0) continue;
    if (dimension != 1 && dimension != 2) KyrSubdBlockThrowInternalError();
    ResetPositions(c);
    ResetPositions(tc);
  }
}

// Along a wire, the vertices of the next vertex W absorb the coinciding ones of this vertex, as
// at the adjacent vertex; nothing moves afterwards. A wire's free end has no next vertex: there is
// nothing to compare it with.
void KyrSubdBoundingVertex::EliminateRedundancy2x2FromWire(KyrSubdBoundingVertex* next) {
  if (!next) return;
  if (!IsLive(next)) KyrSubdBlockThrowInternalError();
  if (next->GetIsoDimContentsCount() > 0) MergeWireDuplicates(next, this);
}

// The keeper of the merge at this vertex when none of its intersection vertices is reported: the
// vertex at the start (else at the end) of the first confused edge held on the junction's edge
// that is placed at this vertex or its adjacent one. The junction's edge is this vertex's edge,
// or the adjacent vertex's when this one has a counterpart across the current shell; null when
// both have one, or when the edge's model edge is not being reported.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveKeeperThroughEdge() {
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* context = parameters ? parameters->_CurrentShell : nullptr;
  KyrSubdBoundingVertex* adjacent = GetAdjacentVertex();
  KyrSubdEdge* junction = edge_;
  if (edge_->GetAdjacentEdge(context, 1)) {
    if (!IsLive(adjacent) || !IsLive(adjacent->edge_)) KyrSubdBlockThrowInternalError();
    if (adjacent->edge_->GetAdjacentEdge(context, 1)) return nullptr;
    junction = adjacent->edge_;
  }
  if (!junction) return nullptr;
  // A confusion limit edge has no model edge of its own: it takes its limit's.
  KyrVqEdge* model = junction->GetVqEdge();
  if (!model) model = dynamic_cast<KyrVqEdge*>(junction->RetrieveClass());
  if (!model) KyrSubdBlockThrowInternalError();
  if (model->GetReportDone() != 1) return nullptr;
  auto placedHereOrAdjacent = [&](KyrSubdIntersectionVertex* v) {
    KyrSubdOccurence* container = v->GetContainer();
    return container && (container == this || (adjacent && container == adjacent));
  };
  for (int i = 0; i < junction->GetIsoDimContentsCount(); ++i) {
    KyrSubdOccurence* held = (*junction->GetIsoDimContents())[i];
    if (!held) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = held->CastToEdge();
    if (!edge) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* atStart = start->GetTwinInter();
    KyrSubdIntersectionVertex* atEnd = end->GetTwinInter();
    if (!IsLive(atStart) || !IsLive(atEnd)) KyrSubdBlockThrowInternalError();
    if (placedHereOrAdjacent(atStart)) return atStart;
    if (placedHereOrAdjacent(atEnd)) return atEnd;
  }
  return nullptr;
}

void KyrSubdBoundingVertex::HomogenizeIntersectionVertices(KyrSubdHomogenizationTable* table,
                                                           void*) {
  KyrSubdIntersectionVertex* keeper = nullptr;
  for (int i = 0; i < GetIsoDimContentsCount() && !keeper; ++i) {
    KyrSubdIntersectionVertex* placed = PlacedAt(this, i);
    if (placed->GetReport()) keeper = placed;
  }
  if (!keeper) keeper = RetrieveKeeperThroughEdge();
  // Without a keeper, intersection vertices of two or more classes other than this vertex's
  // (each edge of the other face that the edge meets here made its own) are still merged
  // among themselves: they are one point, and the interior disconnection keeps one class only.
  const bool foreignOnly = !keeper && IsLive(edge_) && edge_->IsIE() == KyrSubdBooleanTrue;
  if (foreignOnly) keeper = FirstOfSeveralForeignClasses(this);
  if (!keeper) return;
  KyrVqCell* own = RetrieveClass();

  // The merges change the contents: the scan runs on a copy.
  KyrSubdArrayOccurenceP copy(10);
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) copy.Add(PlacedAt(this, i));
  for (int i = 0; i < copy.GetCount(); ++i) {
    auto* other = static_cast<KyrSubdIntersectionVertex*>(copy[i]);
    if (other == keeper) continue;
    if (!IsLive(other) || !IsLive(keeper)) KyrSubdBlockThrowInternalError();
    if (foreignOnly && (other->GetClass() == own || other->GetClass() == keeper->GetClass()))
      continue;
    KyrSubdIntersectionVertex* merged = other;
    if (keeper->MergeInto(merged, table) != 2) continue;
    // The keeper gave way: the other vertex keeps the meeting from here on.
    if (table) table->ReplaceLimit(keeper, other);
    keeper->Isolate();
    KyrSubdOccurence* collected = keeper;
    AddInGlobalGarbageCollectorOrDelete(collected);
    keeper = other;
  }
}
