// The intersection vertices placed at a bounding vertex: gathering them, merging them and their
// model vertices, choosing one for a side or a touch-down, sorting them for the cuttings and
// handing them to another vertex.

#include <utility>

#include "KyrSubdBoundingVertex.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxLinkedObjectsIterator.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex_Walks.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

using namespace KyrSubdBoundingVertexWalks;

namespace {

// Threshold that ResetTouchedClass compares with the configuration's level; the callable handed to
// Get supplies the value.
KyrReadOnce<int> gResetTouchedClass;

// Whether `a` stands for one of the first `count` vertices of `list`: when both have confused
// edges at their corners, one of the other's confused edges is followed in its report ring by
// one of a's; otherwise a's twin is the other vertex, or a and the other are confused through
// the twin that one of them has.
bool DuplicatesOneOf(KyrSubdIntersectionVertex* a, KyrSubdArrayIntersectionVertexP& list,
                     int count) {
  // The confused edges of `a` are gathered once, as the same set is compared with each listed
  // vertex.
  KyrSubdArrayEdgeP mine;
  a->CollectConfusedEdges(&mine);
  for (int j = 0; j < count; ++j) {
    KyrSubdIntersectionVertex* b = list[j];
    KyrSubdArrayEdgeP theirs;
    b->CollectConfusedEdges(&theirs);
    if (mine.GetCount() > 0 && theirs.GetCount() > 0) {
      for (int k = 0; k < theirs.GetCount(); ++k) {
        KyrSubdConfusedEdge* confused = theirs[k] ? theirs[k]->CastToConfusedEdge() : nullptr;
        KyrSubdConfusedEdge* next = confused ? confused->GetReport() : nullptr;
        if (next && mine.Find(next) >= 0) return true;
      }
      // With confused edges on both sides the ring test alone decides for this pair; the twin
      // tests below serve only pairs where one side has none.
      continue;
    }
    if (a->GetTwin() == b) return true;
    // The test is against False, so an unset answer counts as a duplicate just as True does.
    if (KyrSubdIntersectionVertex::IsConfusedThroughTwin(a, b) != KyrSubdBooleanFalse) return true;
  }
  return false;
}

// The intersection vertex at slot `i` of the vertex's placed contents; a null slot raises.
KyrSubdIntersectionVertex* PlacedAt(KyrSubdOccurence* vertex, int i) {
  KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[i];
  if (!content) KyrSubdBlockThrowInternalError();
  // A content that is not an intersection vertex gives null here instead of raising, so callers
  // have to tell the two cases apart and test the result.
  return content->CastToIntersectionVertex();
}

// The twin of an intersection vertex when it is an intersection vertex itself, else null.
KyrSubdIntersectionVertex* TwinOf(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* twin = vertex->GetTwin();
  return twin ? twin->CastToIntersectionVertex() : nullptr;
}

// Appends without looking for duplicates, in slot order; contents that are not intersection
// vertices are passed over.
void AppendPlaced(KyrSubdOccurence* vertex, KyrSubdArrayOccurenceP* occurrences) {
  for (int i = 0; i < vertex->GetIsoDimContentsCount(); ++i)
    if (KyrSubdIntersectionVertex* placed = PlacedAt(vertex, i)) occurrences->Add(placed);
}

// Raises both when the occurrence has no class and when its class is not a model vertex, so
// callers use the result without a test.
KyrVqVertex* ModelVertexOf(KyrSubdOccurence* occurrence) {
  auto* cell = dynamic_cast<KyrVqVertex*>(occurrence->GetClass());
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

// Marks for report the model edge of every edge curve an occurrence of `cell` lies on (its
// report state all ones) and hands both to `meet`.
template <class Meet>
void MarkEdgeCurvesOfClass(KyrVqVertex* cell, Meet meet) {
  ForEachEdgeCurveOfClass(cell, [&meet](KyrSubdEdge* edge, KyrVqEdge* model) {
    model->SetReportDone(-1);
    meet(edge, model);
  });
}

}  // namespace

// With an adjacent vertex the answer is this vertex's contents followed by the adjacent one's, and
// nothing else is searched. Without one, the other bounding vertices of the same model vertex are
// searched, and those whose edge belongs to a wire contribute theirs.
void KyrSubdBoundingVertex::RetrieveAllIV(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  AppendPlaced(this, occurrences);
  if (adjacentVertex_) {
    AppendPlaced(adjacentVertex_, occurrences);
    return;
  }
  KyrSubdArrayMemVertexP& others = ModelVertexOf(this)->GetSubdVertices();
  for (int i = 0; i < others.GetCount(); ++i) {
    KyrSubdVertex* other = others[i];
    if (!other) KyrSubdBlockThrowInternalError();
    // The IsBV test is what makes the static_cast below valid, so it has to stay ahead of it. This
    // vertex is left out because its contents were appended at the start.
    if (other == this || other->IsBV() != KyrSubdBooleanTrue) continue;
    auto* vertex = static_cast<KyrSubdBoundingVertex*>(other);
    if (!IsLive(vertex->edge_)) KyrSubdBlockThrowInternalError();
    if (vertex->edge_->ReturnWire()) AppendPlaced(vertex, occurrences);
  }
}

// Null means "not exactly one": it is returned for no contents, for two or more, and also when the
// single content is not an intersection vertex.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveUniqueIV() {
  return GetIsoDimContentsCount() == 1 ? PlacedAt(this, 0) : nullptr;
}

// Own vertices are listed before the adjacent vertex's, so the one kept, `list[0]`, is an own
// vertex whenever there is one. Example in mode 8: own {a, b}, adjacent {c, d} with d a duplicate
// of a gives the list {a, b, c}; b and c are then merged into a, and d is left as it is.
void KyrSubdBoundingVertex::MergeIntersectionVerticesOfCorner() {
  KyrSubdArrayIntersectionVertexP list;
  for (int i = 0; i < GetIsoDimContentsCount(); ++i)
    if (KyrSubdIntersectionVertex* placed = PlacedAt(this, i)) list.Add(placed);
  const int mode = OperationMode();
  if (adjacentVertex_ && adjacentVertex_->GetIsoDimContentsCount() > 0) {
    if (mode != 8 || GetIsoDimContentsCount() == 0) {
      for (int i = 0; i < adjacentVertex_->GetIsoDimContentsCount(); ++i)
        if (KyrSubdIntersectionVertex* placed = PlacedAt(adjacentVertex_, i)) list.Add(placed);
    } else {
      // Mode 8 with vertices on both sides keeps out the adjacent vertex's duplicates of this
      // vertex's own ones.
      const int own = list.GetCount();
      // `own` was fixed before this loop, so each adjacent vertex is compared with this vertex's
      // own ones only, not with adjacent ones added a moment earlier.
      for (int i = 0; i < adjacentVertex_->GetIsoDimContentsCount(); ++i) {
        KyrSubdIntersectionVertex* placed = PlacedAt(adjacentVertex_, i);
        if (placed && !DuplicatesOneOf(placed, list, own)) list.Add(placed);
      }
    }
  }
  // A list of none or one has nothing to merge, and this return also protects the reading of
  // `list[0]` below.
  if (list.GetCount() < 2) return;
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  KyrSubdIntersectionVertex* kept = list[0];
  if (!IsLive(kept)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* keptTwin = TwinOf(kept);
  KyrVqCell* keptClass = kept->GetClass();
  if (!keptClass) KyrSubdBlockThrowInternalError();
  // Every later vertex joins the first: one model vertex, one homogenised point; one that the
  // first finds redundant goes, and its twin joins the first's twin when both lie at one place.
  for (int i = 1; i < list.GetCount(); ++i) {
    KyrSubdIntersectionVertex* other = list[i];
    if (!IsLive(other)) KyrSubdBlockThrowInternalError();
    // The twin is fetched before the merging calls and before `other` is isolated, because it is
    // still needed after the redundancy check.
    KyrSubdIntersectionVertex* otherTwin = TwinOf(other);
    MergeClassInto(other->GetClass(), keptClass);
    KyrSubdIntersectionVertex::HomogenizeVsVertex(kept, other);
    // Any result but 2 leaves `other` in place: it then shares the model vertex and the point with
    // the kept one but stays an occurrence of its own.
    if (kept->EliminateRedundancy(configuration, other) != 2) continue;
    // Two vertices may share one twin, and the inequality keeps that twin from being eliminated
    // against itself.
    if (keptTwin && otherTwin && keptTwin != otherTwin &&
        keptTwin->ComputeReportDistance(otherTwin, -1.0) == 1)
      keptTwin->EliminateRedundancy(configuration, otherTwin);
    // Links are undone before the object is handed over for disposal; `other` must not be used
    // after that, as it may already be deleted.
    other->Isolate();
    KyrSubdOccurence* occurrence = other;
    AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  // Removed vertices can come from either end, so both content lists are compacted.
  // PrepareDisconnection reads the count straight after this method and relies on it.
  CompactIsoDimContents();
  if (adjacentVertex_) adjacentVertex_->CompactIsoDimContents();
}

// Returns -1 when there is nothing to disconnect (no contents, or a single vertex with a confusion
// limit) and 1 otherwise. Several vertices are first merged into one, and the other intersection
// vertices of its model vertex are handed out. A single one either hands out its twin or, when the
// twin sits at the same model vertex, is destroyed with nothing added.
int KyrSubdBoundingVertex::PrepareDisconnection(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  // Code 2 is set ahead of every return, so it also stands when -1 is returned; only the branch
  // that destroys the vertex replaces it.
  if (twinData_) twinData_->SetPositionCode(2);
  const int count = GetIsoDimContentsCount();
  if (count == 0) return -1;
  if (count > 1) {
    MergeIntersectionVerticesOfCorner();
    // The rest of the method needs one survivor, so a merge that leaves two vertices in place, or
    // none, raises.
    if (GetIsoDimContentsCount() != 1) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* kept = PlacedAt(this, 0);
    if (!IsLive(kept)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemVertexP& others = ModelVertexOf(kept)->GetSubdVertices();
    for (int i = 0; i < others.GetCount(); ++i) {
      KyrSubdVertex* other = others[i];
      if (other && other != kept && other->IsIV() == KyrSubdBooleanTrue) occurrences->Add(other);
    }
    return 1;
  }
  KyrSubdIntersectionVertex* only = PlacedAt(this, 0);
  if (!IsLive(only)) KyrSubdBlockThrowInternalError();
  // A confusion limit ends the work before the twin is read, so the live-twin requirement below
  // does not apply to such a vertex.
  if (KyrSubdVertexHasConfusionLimit(only) == KyrSubdBooleanTrue) return -1;
  KyrSubdVertex* twin = only->GetTwin();
  if (!IsLive(twin)) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* twinInter = twin->CastToIntersectionVertex();
  if (twinInter && twinInter->IsPlacedAtVertex() == KyrSubdBooleanTrue) {
    KyrSubdOccurence* at = twinInter->GetContainer();
    if (!IsLive(at)) KyrSubdBlockThrowInternalError();
    // Both the vertex and its twin are placed at occurrences of one model vertex, so the
    // intersection vertex is dropped here instead of its twin being reported to the caller.
    if (at->GetClass() == GetClass()) {
      int position;
      // True marks the start of the edge, where the position after the vertex is taken; False
      // marks the end, where the position before it is taken. An unset orientation raises.
      if (oriVsEdge_ == KyrSubdBooleanTrue)
        position = KyrSubdVertexGetAfterPosition(only);
      else if (oriVsEdge_ == KyrSubdBooleanFalse)
        position = KyrSubdVertexGetBeforePosition(only);
      else
        KyrSubdBlockThrowInternalError();
      // The position was read from the vertex while it still existed; the destruction below cannot
      // be moved ahead of that reading.
      if (twinData_) twinData_->SetPositionCode(static_cast<uint32_t>(position));
      only->Destroy(nullptr);
      KyrSubdOccurence* occurrence = only;
      AddInGlobalGarbageCollectorOrDelete(occurrence);
      return 1;
    }
  }
  occurrences->Add(twin);
  return 1;
}

// The first intersection vertex found among the occurrences becomes the reference, and every later
// one has its model vertex merged into the reference's and its point merged with it. With fewer
// than two found, nothing changes.
void KyrSubdBoundingVertex::MergeClassesOfModelVertex() {
  KyrSubdArrayMemVertexP& occurrences = ModelVertexOf(this)->GetSubdVertices();
  KyrSubdIntersectionVertex* first = nullptr;
  KyrVqCell* firstClass = nullptr;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->GetIsoDimContentsCount() == 0) continue;
    // Slot 0 speaks for the occurrence; further slots are not looked at.
    KyrSubdIntersectionVertex* placed = PlacedAt(occurrence, 0);
    if (!placed) continue;
    if (!first) {
      if (!IsLive(placed)) KyrSubdBlockThrowInternalError();
      first = placed;
      firstClass = placed->GetClass();
      if (!firstClass) KyrSubdBlockThrowInternalError();
      continue;
    }
    MergeClassInto(placed->GetClass(), firstClass);
    KyrSubdIntersectionVertex::MergePoints(first, placed);
  }
}

// Both bounding vertices must have an adjacent vertex, which is checked before any ring is
// touched. An end without contents is skipped, while an end with more than one raises.
void KyrSubdBoundingVertex::MergeReportRingsWith(KyrSubdBoundingVertex* other) {
  if (!IsLive(other) || !IsLive(adjacentVertex_) || !IsLive(other->adjacentVertex_))
    KyrSubdBlockThrowInternalError();
  // The one intersection vertex of each end joins the ring of its report made at `other`'s
  // corresponding end.
  const std::pair<KyrSubdBoundingVertex*, KyrSubdBoundingVertex*> ends[] = {
      {this, other}, {adjacentVertex_, other->adjacentVertex_}};
  for (const auto& [vertex, at] : ends) {
    const int count = vertex->GetIsoDimContentsCount();
    if (count > 1) KyrSubdBlockThrowInternalError();
    if (count == 0) continue;
    KyrSubdOccurence* content = (*vertex->GetIsoDimContents())[0];
    KyrSubdIntersectionVertex* placed = content ? content->CastToIntersectionVertex() : nullptr;
    if (!placed) KyrSubdBlockThrowInternalError();
    placed->MergeReportRings(KyrSubdIntersectionVertex::LinkOnEdge(placed, at));
  }
}

// The copies of the source's first intersection vertex (same model vertex) are dropped; the one
// that is left stands for the source at this vertex.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::TransferIsoDimContents(KyrSubdVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  // Copies are removed from the source itself, so `other` is changed by this call even though its
  // remaining vertex stays there.
  if (other->GetIsoDimContentsCount() > 1) {
    KyrSubdIntersectionVertex* first = PlacedAt(other, 0);
    if (!IsLive(first)) KyrSubdBlockThrowInternalError();
    KyrVqCell* firstClass = first->GetClass();
    int i = 1;
    // The index moves on only when nothing was removed, since compaction brings the next content
    // into slot i. Example: {A, A', B} with A' on A's model vertex drops A' at i = 1, finds B in
    // slot 1, keeps it and stops at i = 2 with {A, B}; two are then left and the check below
    // raises.
    while (i < other->GetIsoDimContentsCount()) {
      KyrSubdIntersectionVertex* copy = PlacedAt(other, i);
      if (copy && copy->GetClass() == firstClass) {
        copy->Isolate();
        KyrSubdOccurence* occurrence = copy;
        AddInGlobalGarbageCollectorOrDelete(occurrence);
        other->CompactIsoDimContents();
      } else {
        ++i;
      }
    }
  }
  if (other->GetIsoDimContentsCount() > 1)
    throw *KyrSubdDisconnectIntError(0x20005).Setup(__FILE__, __LINE__);
  // An empty source is a normal case, answered with null, and leaves this vertex unchanged.
  if (other->GetIsoDimContentsCount() == 0) return nullptr;
  KyrSubdIntersectionVertex* source = PlacedAt(other, 0);
  if (!IsLive(source)) KyrSubdBlockThrowInternalError();
  auto* sourceClass = dynamic_cast<KyrVqVertex*>(source->GetClass());
  if (!sourceClass) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean multiConfused = source->GetMultiConfused();
  KyrSubdIntersectionVertex* answer = nullptr;
  const int count = GetIsoDimContentsCount();
  // A vertex already placed here is reused, provided it has the source's model vertex; a different
  // model vertex or more than one placed vertex raises. Only an empty vertex gets a new one.
  if (count == 1) {
    answer = PlacedAt(this, 0);
    if (!answer || answer->GetClass() != sourceClass) KyrSubdBlockThrowInternalError();
  } else if (count > 1) {
    KyrSubdBlockThrowInternalError();
  } else {
    // The kind follows the end of the edge: 1 where oriVsEdge_ is True (start), 2 where it is
    // False (end). An unset orientation raises with its own code.
    int kind;
    if (oriVsEdge_ == KyrSubdBooleanTrue)
      kind = 1;
    else if (oriVsEdge_ == KyrSubdBooleanFalse)
      kind = 2;
    else
      KyrSubdBlockThrowInternalError(0x20006);
    answer =
        KyrSubdIntersectionVertex::Create(GetPOEC(), edge_ ? edge_->ReturnPCurve() : nullptr, kind);
    // The new vertex needs both links: this one places it in slot 0 of this vertex, the next makes
    // it an occurrence of the source's model vertex, which is what the reuse branch above demands
    // on a later call.
    LinkIsoDimContent(answer, 0);
    sourceClass->LinkOccurence(answer);
  }
  if (!IsLive(answer)) KyrSubdBlockThrowInternalError();
  // The flag is only ever switched on; a source without it does not clear it on a reused vertex.
  if (multiConfused == KyrSubdBooleanTrue) answer->SetMultiConfused(KyrSubdBooleanTrue);
  return answer;
}

// Model edges already in the array are not added again, so one array can be filled from several
// vertices. The report mark is set on each edge met, whether or not it is new to the array.
void KyrSubdBoundingVertex::MarkModelEdgesForReport(KyrSubdArrayVqEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  MarkEdgeCurvesOfClass(ModelVertexOf(this), [edges](KyrSubdEdge*, KyrVqEdge* model) {
    if (edges->Find(model) < 0) edges->Add(model);
  });
}

// The model vertex's flag is cleared only from a certain configuration level on, while the edges
// and their domains are cleared at every level. Going through MarkEdgeCurvesOfClass also sets the
// report state of those model edges.
void KyrSubdBoundingVertex::ResetTouchedClass() {
  KyrVqVertex* cell = ModelVertexOf(this);
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  // Without a configuration the level is 0, so the model vertex's flag is then cleared only if the
  // threshold is 0 or lower.
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  if (level >= gResetTouchedClass.Get(
                   [] { return KyrSubdBooleanThresholdLevel("SubdBV_ResetTouchedClass"); }))
    cell->SetTouched(false);
  MarkEdgeCurvesOfClass(cell, [](KyrSubdEdge* edge, KyrVqEdge* model) {
    model->SetTouched(false);
    if (KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain()) domain->SetTouched(false);
  });
}

// Order of choice when selecting: the own vertex if it has cuttings on the side, then the adjacent
// one if it has, then the own one after all. Without an own vertex the adjacent one is returned
// untested, or null if there is none. When `object` is null or `side` is neither 1 nor -1, the own
// vertex wins at once.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::SelectIntersectionVertexForSide(
    KyrSubdOccurence* object, int side) {
  const bool selecting = object && (side == 1 || side == -1);
  // Whether the vertex has cuttings to select on the side.
  auto selectable = [side](KyrSubdIntersectionVertex* vertex) {
    // The array only satisfies the call and is thrown away; what counts is whether the result is
    // null.
    KyrSubdArrayIntersectionVertexP scratch;
    return vertex->SelectCuttings(side, &scratch, nullptr) != nullptr;
  };
  KyrSubdIntersectionVertex* first = GetFirstOfClass();
  if (first && !selecting) return first;
  if (first && selectable(first)) return first;
  KyrSubdIntersectionVertex* adjacent =
      adjacentVertex_ ? adjacentVertex_->GetFirstOfClass() : nullptr;
  if (first && adjacent) return selectable(adjacent) ? adjacent : first;
  return adjacent;
}

// Searches in widening steps: this vertex, then for a wire edge the adjacent vertex, otherwise the
// matching end of the edge across the shell.
KyrSubdIntersectionVertex* KyrSubdBoundingVertex::RetrieveIntersectionVertexForTouchDown(
    KyrSubdIntersectionVertex*& linked) {
  // Cleared first, so the caller reads null on every path except a find across the shell at a
  // vertex other than the adjacent one.
  linked = nullptr;
  if (KyrSubdIntersectionVertex* first = GetFirstOfClass()) return first;
  if (!IsLive(edge_)) KyrSubdBlockThrowInternalError();
  if (edge_->ReturnWire()) return adjacentVertex_ ? adjacentVertex_->GetFirstOfClass() : nullptr;
  KyrSubdEdge* across = RetrieveEdgeAcrossShell();
  if (!IsLive(across)) KyrSubdBlockThrowInternalError();
  // The edge across may run the other way, so its end is picked by model vertex and not by start
  // or end.
  KyrSubdBoundingVertex* same = ExtremityOfClass(across, GetClass());
  KyrSubdIntersectionVertex* answer = same->GetFirstOfClass();
  // Found across the shell: its report at this vertex is handed back too.
  if (answer && same != adjacentVertex_)
    linked = KyrSubdIntersectionVertex::LinkOnEdge(answer, this);
  return answer;
}

// True as soon as one intersection vertex on this model vertex has a carrier edge lying on the
// face; the vertices placed at this occurrence alone would not be enough to tell.
KyrSubdBoolean KyrSubdBoundingVertex::IsCarriedByFace(KyrSubdBoundingFace* face) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  KyrSubdArrayMemVertexP& occurrences = ModelVertexOf(this)->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* inter = occurrence->CastToIntersectionVertex();
    if (!inter) continue;
    if (!IsLive(inter)) KyrSubdBlockThrowInternalError();
    const int kind = inter->GetContainerDimension();
    // Vertices in a two-dimensional container are passed over before GetCarrier, whose result must
    // be live for the dimensions 0 and 1 that remain; any other dimension raises.
    if (kind == 2) continue;
    if (kind != 0 && kind != 1) KyrSubdBlockThrowInternalError();
    KyrSubdEdge* carrier = inter->GetCarrier();
    if (!IsLive(carrier)) KyrSubdBlockThrowInternalError();
    if (carrier->RetrieveFace() == face) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// Collects the twins, not the placed vertices, and only those that are point solutions. FindOrAdd
// keeps a twin reached more than once from being listed twice.
void KyrSubdBoundingVertex::RetrieveIntersectionResults(KyrSubdArrayOccurenceP* occurrences) {
  if (!occurrences) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* placed = PlacedAt(this, i);
    KyrSubdVertex* twin = placed ? placed->GetTwin() : nullptr;
    if (twin && twin->IsPointSolution() == KyrSubdBooleanTrue) occurrences->FindOrAdd(twin);
  }
}

// Splits the placed vertices between the two arrays. With flag -1 only a confusion limit sends one
// to `limited`; with flag 1 an already reported one goes there too. Both arrays are appended to,
// not cleared.
void KyrSubdBoundingVertex::DistributeCuttings(KyrSubdHomogenizationTable* table,
                                               KyrSubdArrayIntersectionVertexP* free,
                                               KyrSubdArrayIntersectionVertexP* limited,
                                               void* cuttingContext) {
  if (!free || !limited) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = Parameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const int count = GetIsoDimContentsCount();
  const int mode = static_cast<int>(parameters->_OperationType);
  const int flag = parameters->_ProjectionFlag;
  if (count == 0) return;
  if (count >= 2 && mode != 6) HomogenizeIntersectionVertices(table, cuttingContext);
  // The count is read again here because the homogenisation above may have changed the contents.
  for (int i = 0; i < GetIsoDimContentsCount(); ++i) {
    KyrSubdIntersectionVertex* placed = PlacedAt(this, i);
    if (!placed) continue;
    const bool limitedHere = placed->HasConfusionLimit() == KyrSubdBooleanTrue;
    if (flag == -1) {
      (limitedHere ? limited : free)->Add(placed);
    } else if (flag == 1) {
      if (limitedHere || IsReported(placed)) {
        limited->Add(placed);
      } else if (mode == 8) {
        // In mode 8 a vertex whose twin is already free is left out, so a pair is entered once.
        // Example: with a and its twin b both placed here, a is added and b then finds a in `free`
        // and is skipped.
        KyrSubdVertex* twin = placed->GetTwin();
        KyrSubdIntersectionVertex* twinInter = twin ? twin->CastToIntersectionVertex() : nullptr;
        if (!twinInter || free->Find(twinInter) < 0) free->Add(placed);
      } else {
        free->Add(placed);
      }
    } else {
      // Flags other than -1 and 1 raise, but only once a placed vertex is met; an empty vertex
      // returns earlier.
      KyrSubdBlockThrowInternalError();
    }
  }
}

// For each occurrence, gives the curve of its partner in the same slot. Example: with three
// occurrences of which 0 and 2 are partners, slot 0 gets curve 2 and slot 2 gets curve 0, while
// slot 1 is not written.
KyrSubdArrayPCurveP* KyrSubdBoundingVertex::RetrievePartnerPCurves(
    KyrSubdArrayOccurenceP* occurrences, KyrSubdArrayPCurveP* pcurves) {
  if (!occurrences || !pcurves) KyrSubdBlockThrowInternalError();
  const int n = occurrences->GetCount();
  // Allocated here and owned by the caller on return; the raising paths below delete it first,
  // since nobody else would hold it.
  auto* partners = new KyrSubdArrayPCurveP(n);
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      KyrSubdOccurence* a = (*occurrences)[i];
      KyrSubdOccurence* b = (*occurrences)[j];
      if (!a || !b) {
        delete partners;
        KyrSubdBlockThrowInternalError();
      }
      // The curve array may be shorter than the occurrence array; a missing curve counts as null
      // and its pairs are skipped.
      KyrPCurve* ca = i < pcurves->GetCount() ? (*pcurves)[i] : nullptr;
      KyrPCurve* cb = j < pcurves->GetCount() ? (*pcurves)[j] : nullptr;
      if (!ca || !cb) continue;
      KyrSubdOccurence* container = a->RetrieveContainer();
      KyrSubdOccurence* other = b->RetrieveContainer();
      if (!container || !other || !ca->GetSurface() || !cb->GetSurface()) {
        delete partners;
        KyrSubdBlockThrowInternalError();
      }
      // Vertices placed at two different occurrences are no pair.
      if (container != other || container->IsBV() != KyrSubdBooleanTrue) continue;
      // Two curves on one surface are no partners, so this is settled before the surface's links
      // are walked.
      if (ca->GetSurface() == cb->GetSurface()) continue;
      // Partners: the first surface is linked to the second.
      KyrOrxLinkedObjectsIterator* linked = ca->GetSurface()->GetLinkedObjectsIterator();
      bool partner = false;
      while (KyrOrxObject* object = linked->Next()) partner = partner || object == cb->GetSurface();
      // The iterator belongs to this method, so it is deleted for every pair, before the
      // `continue` that skips pairs without a link.
      delete linked;
      if (!partner) continue;
      (*partners)[i] = cb;
      (*partners)[j] = ca;
    }
  }
  return partners;
}
