// The engine's editing of the boundary chain of an edge domain.
#include <algorithm>
#include <memory>

#include "KyrIOrxContainer.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeGapDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVertexGapDataP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeGapData.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexGapData.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqVertex.h"
#include "KyrVq_FREEZE.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// The bounding edge behind entry `i` of `array`; a null entry raises 0x2000d.
KyrSubdBoundingEdge* BoundingEdgeAt(const KyrSubdArrayOccurenceP& array, int i) {
  KyrSubdOccurence* occurrence = array[i];
  if (!occurrence) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* edge = occurrence->CastToBoundingEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

}  // namespace

// Model-level links are skipped only for a loop whose IsConfusedLoop answer is KyrSubdBooleanTrue;
// any other kind of domain gets true without that question being asked. Every method here that
// edits edges with a model consults this before calling AddedInto or RemovedFrom, so that
// additions and removals stay paired.
bool KyrVqEdgeDomain::RecordsModelEdges() {
  return !(IsLoopKind() && IsConfusedLoop() == KyrSubdBooleanTrue);
}

// Appends at the end of the chain. The definition is expanded first because GetLastEdgeNoExpand
// does not do it. The chain is updated whether or not a model link is recorded, and an edge
// without a model edge is simply chained.
void KyrVqEdgeDomain::LinkBoundary(KyrSubdBoundingEdge* edge, KyrSubdBoolean orientation) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  ChainInsertAfter(edge, GetLastEdgeNoExpand());
  edge->SetOriVsEdgeDomain(orientation);
  if (!RecordsModelEdges()) return;
  if (KyrVqEdge* model = edge->GetVqEdge())
    model->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(edge));
}

void KyrVqEdgeDomain::RemoveEdge(KyrSubdBoundingEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  // A domain that is itself being removed may still drop its edges, so the freeze test is bypassed
  // then. Otherwise a refusal is reported before the chain is touched.
  if (!IsBeingRemoved() && KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, "RemoveEdge");
  ChainRemove(edge);
  if (!RecordsModelEdges()) return;
  if (KyrVqEdge* model = edge->GetVqEdge())
    model->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                       KyrIOrxContainer::kKeepDependancies);
}

void KyrVqEdgeDomain::ReplaceInBoundary(KyrSubdBoundingEdge* edge,
                                        KyrSubdBoundingEdge* replacement) {
  // Unlike the array overload, this one needs a model edge on both sides, since both are
  // dereferenced below. All the tests come before the first change.
  if (!IsLive(edge) || !IsLive(replacement) || !edge->GetVqEdge() || !replacement->GetVqEdge())
    KyrSubdBlockThrowInternalError();
  replacement->SetOriVsEdgeDomain(edge->GetOriVsEdgeDomain());
  // Inserting before removing lets the old edge mark the position: A, B, C with B replaced by R
  // becomes A, B, R, C and then A, R, C.
  ChainInsertAfter(replacement, edge);
  ChainRemove(edge);
  KyrVqEdge* oldModel = edge->GetVqEdge();
  KyrVqEdge* newModel = replacement->GetVqEdge();
  // When both bounding edges stand for the same model edge, the domain's use of that model edge
  // goes on, so its links are left alone.
  if (oldModel == newModel || !RecordsModelEdges()) return;
  oldModel->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                        KyrIOrxContainer::kKeepDependancies);
  newModel->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(replacement));
}

void KyrVqEdgeDomain::ReplaceInBoundary(KyrSubdBoundingEdge* edge,
                                        KyrSubdArrayOccurenceP* replacements) {
  if (!IsLive(edge) || !replacements) KyrSubdBlockThrowInternalError();
  const KyrSubdArrayOccurenceP& pieces = *replacements;
  const int n = pieces.GetCount();
  if (n == 0)
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling,
                                     "ReplaceInBoundary", "KyrVqEdgeDomain"));
  // With two or more pieces and a body at hand, the inverse caches are prepared while the old
  // chain is still in place. This pass also raises an error on an entry that is null or not a
  // bounding edge before anything has changed.
  if (KyrVqBody* body = GetUpwardLinksBody(); body && n >= 2) {
    for (int i = 0; i < n; ++i)
      if (KyrVqCell* model = BoundingEdgeAt(pieces, i)->GetClass())
        model->EnsureInverseCache(body, "PropagateActivateWith", 0);
  }
  // Between ChainReplace and the last AddedInto, the chain and the model links disagree, so the
  // upward link check is set to 0 for that time. The previous setting is kept and must be put back
  // on both the normal and the throwing path.
  const int checking = KyrOrxDebug::CheckUpwardLinksTemporaryChange(0);
  // Read once before the chain changes, so that the removal and all the additions follow the same
  // answer.
  const bool records = RecordsModelEdges();
  try {
    ChainReplace(edge, replacements, 1);
    if (KyrVqEdge* model = records ? edge->GetVqEdge() : nullptr)
      model->RemovedFrom(this, KyrVqLinkType::ThroughSubdEdge(edge),
                         KyrIOrxContainer::kKeepDependancies);
    for (int i = 0; records && i < n; ++i) {
      KyrSubdBoundingEdge* piece = BoundingEdgeAt(pieces, i);
      if (KyrVqCell* model = piece->GetClass())
        model->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(piece));
    }
  } catch (...) {
    KyrOrxDebug::CheckUpwardLinksTemporaryChange(checking);
    throw;
  }
  KyrOrxDebug::CheckUpwardLinksTemporaryChange(checking);
}

int KyrVqEdgeDomain::GetNbEdges() {
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return 0;
  int count = 0;
  KyrSubdBoundingEdge* edge = first;
  do {
    ++count;
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
  return count;
}

int KyrVqEdgeDomain::GetNbEdgeOccurrences() {
  // In the compact form the count is read from the block, so the definition need not be expanded
  // just to count. Any other form is walked by GetNbEdges.
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    if (!block) {
      KyrOrxnull();
      return 0;
    }
    return static_cast<int>(GetCompactCount(block));
  }
  return GetNbEdges();
}

// Appends the edges in chain order and does not empty the array first, so a caller can gather
// several domains into one. An empty domain leaves it unchanged.
void KyrVqEdgeDomain::ComputeEdges(KyrSubdArrayBoundingEdgeP* edges) {
  if (!edges) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  KyrSubdBoundingEdge* edge = first;
  do {
    edges->Add(edge);
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
}

void KyrVqEdgeDomain::Hermetise(const KyrSoftwareConfiguration* configuration) {
  if (IsHermetic() == KyrSubdBooleanTrue) return;
  // A frozen domain already found to need no gap is marked hermetic without walking its boundary
  // again.
  if (IsFrozenAndNaturalyHermetic() == KyrSubdBooleanTrue) {
    SetIsHermetic();
    return;
  }
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(0x20006);
  const double resolution = GetFactoryResolution();
  // CreateGap receives the square of the resolution, not a length: a resolution of 0.01 gives
  // 0.0001.
  double squaredTolerance = resolution * resolution;
  bool gapMade = false;
  KyrSubdBoundingEdge* edge = first;
  // Visits each junction between neighbours. A closed chain e1, e2, e3 gives the pairs (e1, e2),
  // (e2, e3) and (e3, e1), then stops because next is first. An open chain stops at its last edge,
  // leaving its two ends unjoined. Since next is read before a gap is inserted, the new gap is
  // never visited as an edge.
  for (;;) {
    // The domain is not hermetic yet: the stored next is the next real edge.
    KyrSubdBoundingEdge* next = edge->GetNextLink();
    if (!next) break;
    if (!IsLive(next)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* ignored = nullptr;
    KyrSubdBoundingVertex* endLimit = nullptr;
    KyrSubdBoundingVertex* startLimit = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(ignored, endLimit);
    next->RetrieveLimitsVsEdgeDomain(startLimit, ignored);
    if (!IsLive(endLimit) || !IsLive(startLimit)) KyrSubdBlockThrowInternalError();
    // A gap is made only where both limits stand for the same model vertex and CreateGap agrees.
    // Limits on different model vertices are passed over without an error.
    if (endLimit->GetClass() == startLimit->GetClass() &&
        CreateGap(configuration, squaredTolerance, endLimit, startLimit) == KyrSubdBooleanTrue) {
      // The gap's vertices stand for the same model vertex as the limits they continue, so
      // that each can be adjacent to its limit.
      auto* gapStart = new KyrSubdBoundingVertex(endLimit->RetrievePOEC());
      auto* gapEnd = new KyrSubdBoundingVertex(startLimit->RetrievePOEC());
      if (!gapStart || !gapEnd) KyrSubdBlockThrowInternalError();
      KyrVqVertex* vertex = static_cast<KyrVqVertex*>(endLimit->GetClass());
      gapStart->SetClass(vertex);
      gapEnd->SetClass(vertex);
      auto* gap = new KyrSubdVirtualEdge(gapStart, gapEnd);
      if (!gap) KyrSubdBlockThrowInternalError();
      // The chain now reads edge, gap, next. The gap is oriented KyrSubdBooleanTrue, so its start
      // faces the end of edge and its end faces the start of next.
      ChainInsertAfter(gap, edge);
      gap->SetOriVsEdgeDomain(KyrSubdBooleanTrue);
      // Adjacency now passes through the gap instead of joining the two limits directly.
      // RelinkAroundGap relies on this to find both limits again from the gap's own vertices.
      endLimit->SetAdjacentVertex(gapStart);
      startLimit->SetAdjacentVertex(gapEnd);
      gapMade = true;
    }
    if (next == first) break;
    edge = next;
  }
  // Only a frozen domain that needed no gap is remembered as naturally hermetic, which feeds the
  // shortcut at the top of this method.
  if (!gapMade && IsFrozen()) SetIsFrozenAndNaturalyHermetic();
  SetIsHermetic();
}

namespace {

/// Hands a gap edge out of its chain to the engine's garbage collector.
void CollectGap(KyrSubdBoundingEdge* gap) {
  // The gap must already be out of the chain and its neighbours relinked. It may be deleted by the
  // call below, so callers must not use the pointer afterwards.
  gap->Isolate();
  KyrSubdOccurence* collected = gap;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
}

/// Makes the limits that `gap` joined adjacent again. False when one of the gap's vertices or
/// their adjacent vertices is missing or dead (nothing changed).
bool RelinkAroundGap(KyrSubdBoundingEdge* gap) {
  KyrSubdBoundingVertex* start = gap->GetStart();
  KyrSubdBoundingVertex* end = gap->GetEnd();
  if (!IsLive(start) || !IsLive(end)) return false;
  KyrSubdBoundingVertex* before = start->GetAdjacentVertex();
  KyrSubdBoundingVertex* after = end->GetAdjacentVertex();
  if (!IsLive(before) || !IsLive(after)) return false;
  // Both limits are detached from the gap's vertices before being joined, and only after all four
  // vertices have been tested, so a false return leaves the adjacency intact.
  before->SetAdjacentVertex(nullptr);
  after->SetAdjacentVertex(nullptr);
  before->SetAdjacentVertex(after);
  return true;
}

}  // namespace

void KyrVqEdgeDomain::Dishermetise() {
  if (IsHermetic() != KyrSubdBooleanTrue) return;
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(0x20006);
  KyrSubdBoundingEdge* gap = first->GetNextGapInEdgeDomain();
  while (gap) {
    // The next gap is read first because this one is about to leave the chain. A gap that names
    // itself is the last: with g1 and g2, g1 gives g2, and once g1 is removed g2 gives itself,
    // which ends the loop.
    KyrSubdBoundingEdge* following = gap->GetNextGapInEdgeDomain();
    if (following == gap) following = nullptr;
    // Relinking has to precede the removal, as the limits are reached through the gap's vertices.
    if (!RelinkAroundGap(gap)) KyrSubdBlockThrowInternalError();
    ChainRemove(gap);
    CollectGap(gap);
    gap = following;
  }
  UnsetIsHermetic();
}

void KyrVqEdgeDomain::CleanerDishermetise(KyrSubdBoolean mode, KyrSubdArrayOccurenceP* collected) {
  // This variant neither asks whether the domain is hermetic nor expands its definition, and a
  // first edge that is not live means no gaps instead of an error.
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* gap = IsLive(first) ? first->GetNextGapInEdgeDomain() : nullptr;
  while (gap) {
    KyrSubdBoundingEdge* following = gap->GetNextGapInEdgeDomain();
    if (following == gap) following = nullptr;
    // The cleaner runs while the gap is still chained and still adjacent to its limits.
    gap->_SubdCleaner(mode, collected);
    if (RelinkAroundGap(gap)) {
      ChainRemove(gap);
      CollectGap(gap);
    }
    gap = following;
  }
  UnsetIsHermetic();
}

KyrSubdBoundingEdge* KyrVqEdgeDomain::GetFirstGap() {
  // A domain that is not hermetic has no gaps to look for, so GetNbGaps returns 0 for it.
  if (IsHermetic() != KyrSubdBooleanTrue) return nullptr;
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(0x2000e);
  return first->GetNextGapInEdgeDomain();
}

int KyrVqEdgeDomain::GetNbGaps() {
  KyrSubdBoundingEdge* firstGap = GetFirstGap();
  int count = 0;
  for (KyrSubdBoundingEdge* gap = firstGap; gap;) {
    ++count;
    gap = gap->GetNextGapInEdgeDomain();
    // Gaps may follow one another in a ring, so coming back to the first ends the count: g1, g2,
    // g1 gives 2. A null next ends it too.
    if (gap == firstGap) break;
  }
  return count;
}

// Returns the larger of the two maxima, for example 0.005 for an edge gap of 0.002 and a vertex
// gap of 0.005. Edges and vertices already in the given arrays are skipped and add nothing, so a
// caller sharing the arrays over several domains must combine the results itself.
double KyrVqEdgeDomain::ComputeGap(KyrVqShell* shell, KyrSubdArrayVqEdgeP* measuredEdges,
                                   KyrSubdArrayVqVertexP* measuredVertices, double& maxEdgeGap,
                                   double& maxVertexGap, KyrSubdArrayEdgeGapDataP* edgeRecords,
                                   KyrSubdArrayVertexGapDataP* vertexRecords, int mode) {
  // The arrays of what was measured are the caller's when given, so that a shell measures each
  // edge and vertex once over all its domains.
  std::unique_ptr<KyrSubdArrayVqEdgeP> ownEdges;
  std::unique_ptr<KyrSubdArrayVqVertexP> ownVertices;
  if (!measuredEdges) {
    ownEdges = std::make_unique<KyrSubdArrayVqEdgeP>();
    measuredEdges = ownEdges.get();
  }
  if (!measuredVertices) {
    ownVertices = std::make_unique<KyrSubdArrayVqVertexP>();
    measuredVertices = ownVertices.get();
  }
  double edgeGap = 0.0;
  double vertexGap = 0.0;
  // A vertex met first as a start limit is measured within the shell, one met first as an end
  // limit over all its edges.
  auto measureVertex = [&](KyrVqVertex* vertex, KyrVqShell* within) {
    // The first meeting decides how a vertex is measured. In a closed chain of three edges running
    // V1 to V2, V2 to V3 and V3 to V1, V1 is measured within the shell, V2 and V3 with a null
    // shell, and the later meetings are skipped.
    if (measuredVertices->Find(vertex) >= 0) return;
    measuredVertices->Add(vertex);
    std::unique_ptr<KyrSubdVertexGapData> record =
        std::make_unique<KyrSubdVertexGapData>(vertex, within);
    vertexGap = std::max(vertexGap, record->ComputeGap());
    // The record passes to the caller's array when there is one; otherwise the unique_ptr destroys
    // it once its value has been used.
    if (vertexRecords) vertexRecords->Add(record.release());
  };

  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrVqEdge* model = edge->GetVqEdge();
    KyrSubdBoundingVertex* start = edge->GetStart();
    KyrSubdBoundingVertex* end = edge->GetEnd();
    // Each edge walked must have a model edge and live limits, and below, both limits must stand
    // for model vertices; anything else raises an error instead of being skipped.
    if (!model || !IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    KyrVqCell* startCell = start->GetClass();
    KyrVqCell* endCell = end->GetClass();
    KyrVqVertex* startVertex = startCell ? startCell->CastToVertex() : nullptr;
    KyrVqVertex* endVertex = endCell ? endCell->CastToVertex() : nullptr;
    if (!startVertex || !endVertex) KyrSubdBlockThrowInternalError();

    // Two bounding edges of the domain can share a model edge, which is then measured only once.
    if (measuredEdges->Find(model) < 0) {
      measuredEdges->Add(model);
      std::unique_ptr<KyrSubdEdgeGapData> record =
          std::make_unique<KyrSubdEdgeGapData>(model, shell);
      edgeGap = std::max(edgeGap, record->ComputeGap(mode));
      if (edgeRecords) edgeRecords->Add(record.release());
    }
    measureVertex(startVertex, shell);
    measureVertex(endVertex, nullptr);

    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  // The output values are written only after the whole walk, so an error on the way leaves them as
  // the caller had them. An empty domain yields 0 for both.
  maxEdgeGap = edgeGap;
  maxVertexGap = vertexGap;
  return std::max(edgeGap, vertexGap);
}
