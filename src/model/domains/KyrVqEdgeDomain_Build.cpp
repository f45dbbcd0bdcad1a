// Building an edge domain: insertion and removal of uses, completion of the boundary.
#include <utility>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrIOrxContainer.h"
#include "KyrLocation.h"
#include "KyrOrxContainer.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxValidObject.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

}  // namespace

// Insertion --------------------------------------------------------------------------------------

KyrSubdEdgeCurve* KyrVqEdgeDomain::InsertEdgeImpl(KyrEdge* edge, unsigned position,
                                                  short orientation, int append, KyrPCurve*) {
  // Only an edge of this model can be used: anything else is refused before the definition
  // changes state.
  if (!KyrOrxValidObject(edge, KyrOrxTopologyImpl::kEdgeCode, GetInterface())) {
    KyrOrxnull();
    return nullptr;
  }
  // Expansion comes first because GetFirstEdgeNoExpand answers null for a compact definition,
  // which would make a filled domain look empty here.
  ExpandDefinition();

  // Place of the new use: after `after`, or before `before`, or alone in an empty chain.
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* after = nullptr;
  KyrSubdBoundingEdge* before = nullptr;
  // With `append` set, `position` is not looked at. On an empty chain the last edge is null, so
  // both anchors stay null and ChainInsertAfter starts a new ring.
  if (append) {
    after = GetLastEdgeNoExpand();
  } else if (!first) {
    if (position != 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kPositionOutOfRange);
  } else if (position == 1) {
    before = first;
  } else {
    // Positions count from 1 along the ring. With three edges, position 3 stops on the third edge
    // and inserts before it. Position 4 stops with `reached` at 3 when the walk comes back to the
    // first edge, and inserts after the last one. Position 5 is out of range.
    KyrSubdBoundingEdge* current = first;
    unsigned reached = 1;
    while (reached < position) {
      current = GetNextEdgeInDomain(current);
      if (current && !IsLive(current)) {
        KyrOrxnull();
        return nullptr;
      }
      if (!current || current == first) break;
      ++reached;
    }
    if (reached == position) {
      before = current;
    } else {
      if (position != reached + 1)
        KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kPositionOutOfRange);
      after = GetLastEdgeNoExpand();
    }
  }

  KyrVqEdge* model = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!model) {
    KyrOrxnull();
    return nullptr;
  }
  const short g = model->GetGeometryOrientation();
  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  model->GetVerticesImpl(&startVertex, &endVertex);

  // A use the model edge already offers is taken over after its class and end vertices are checked
  // against the model. Otherwise a new one is built from the model's curve.
  KyrSubdEdgeCurve* use = model->RetrieveNotFederatedEdge();
  if (use) {
    if (use->GetVqEdge() != model) InvalidUpwardModelisation();
    // The ends are compared as they stand when the two orientations multiply to 1, as 1 and 1 or
    // -1 and -1 do. Otherwise start and end change places before the comparison.
    const bool straight = use->GetOriVsClass() * g == 1;
    KyrSubdBoundingVertex* start = straight ? use->GetStart() : use->GetEnd();
    KyrSubdBoundingVertex* end = straight ? use->GetEnd() : use->GetStart();
    if (!IsLive(start) || !IsLive(end)) {
      KyrOrxnull();
      return nullptr;
    }
    if (start->GetClass() != startVertex || end->GetClass() != endVertex)
      InvalidUpwardModelisation();
  } else {
    if (g != 1 && g != -1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kPositionOutOfRange);
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    model->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    // Points and vertices are swapped together, so that each limit of the new use still gets the
    // vertex belonging to its point.
    if (g == -1) {
      std::swap(startPoint, endPoint);
      std::swap(startVertex, endVertex);
    }
    use = new KyrSubdEdgeCurve(model->GetCurve(), startPoint, endPoint);
    use->SetIsModifiable(IsFrozen() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
    use->SetClass(model);
    use->SetOriVsClass(KyrSubdBooleanTrue);
    // The new use is given up before it enters the chain, so the ring is left as it was.
    if (!IsLive(use->GetStart()) || !IsLive(use->GetEnd())) {
      KyrOrxnull();
      KyrSubdOccurence* dropped = use;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dropped);
      return nullptr;
    }
    use->GetStart()->SetClass(startVertex);
    use->GetEnd()->SetClass(endVertex);
  }

  // The orientation in the domain is the use's orientation against its class times `g` times the
  // requested one. With c = 1, g = -1 and orientation = 1, the product is -1 and so is the result.
  // An unset `c` is passed on as unset and not multiplied.
  const KyrSubdBoolean c = use->GetOriVsClass();
  if (c == KyrSubdBooleanUnset) {
    use->SetOriVsEdgeDomain(KyrSubdBooleanUnset);
  } else {
    const int product = g * orientation;
    const int s = product == 1 ? 1 : (product == -1 ? -1 : 0);
    use->SetOriVsEdgeDomain(static_cast<KyrSubdBoolean>(c * s));
  }

  if (before)
    ChainInsertBefore(use, before);
  else
    ChainInsertAfter(use, after);
  // The new edge's junctions have not been paired yet. Clearing the flag lets VqDone run
  // CloseBoundary again on a domain that is not a loop, where a set flag makes it return early.
  UnsetAdjacentVertexEtablished();
  model->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(use));
  return use;
}

// Removal ----------------------------------------------------------------------------------------

void KyrVqEdgeDomain::RemoveCellImpl(KyrVqCell* cell, unsigned char removeFromFactory) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) {
    // Nothing to remove from an empty domain.
    KyrOrxnull();
    return;
  }
  KyrSubdBoundingEdge* found = nullptr;
  KyrSubdBoundingEdge* edge = first;
  // The search stops at the first use of the cell, so a cell used twice keeps its other use. A
  // cell without a use here leaves the chain untouched.
  do {
    if (edge->GetClass() == cell) {
      found = edge;
      break;
    }
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
  if (!found) return;

  // The use's own references on the cell (the domain's and its bounding edge's) go with the use:
  // the cell is taken out of its factory when nothing else holds it afterwards.
  KyrIOrxObject* itf = cell->GetInterface();
  KyrOrxContainer* container = cell->GetContainer();
  if (removeFromFactory == 1 && itf && container && cell->GetFactory()) {
    // This reference keeps the cell alive while its use is deleted, so that its count can still be
    // read below.
    itf->AddRef();
    cell->ClearStateBits(KyrOrxObject::kReleaseGuard);
    RemoveEdge(found);
    found->IsolateAndDelete();
    unsigned long uses = cell->GetUseCount();
    if (uses > 1022) uses = cell->GetTrueUseCount();
    // A count of 1 is the reference taken above, meaning that no other holder remains. With 2 or
    // more the cell stays in its container.
    if (uses == 1) container->Remove(cell);
    itf->Release();
    return;
  }
  RemoveEdge(found);
  found->IsolateAndDelete();
}

// Completion -------------------------------------------------------------------------------------

void KyrVqEdgeDomain::Done() {
  // The refusal stands here and not in VqDone, so a direct call of VqDone does not make this test.
  if (IsFullLoop()) {
    KyrOrxOutput::GetOut()
        << "NewTopologicalObjects Error in KyrVqEdgeDomain::Done(). Full Loop is forbidden"
        << KyrOrxEndl;
    KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling, "Done",
                                     "KyrVqEdgeDomain"));
  }
  VqDone();
}

void KyrVqEdgeDomain::VqDone() {
  if (GetDimension() != 1) {
    KyrOrxnull();
    return;
  }
  if (!IsLoopKind()) {
    if (GetHighDimension() < 2) KyrOrxnull();
    if (GetDone()) return;
    CloseBoundary();
    // The flag is set after the boundary is closed, so an error thrown by CloseBoundary leaves the
    // domain not done.
    SetDone(1);
    return;
  }
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError(0x2000e);
  KyrSubdBoundingEdge* next = GetNextEdgeInDomain(first);
  if (!IsLive(next)) {
    KyrOrxnull();
  } else {
    KyrSubdBoundingVertex* firstStart = nullptr;
    KyrSubdBoundingVertex* firstEnd = nullptr;
    KyrSubdBoundingVertex* nextStart = nullptr;
    KyrSubdBoundingVertex* nextEnd = nullptr;
    first->RetrieveLimitsVsEdgeDomain(firstStart, firstEnd);
    next->RetrieveLimitsVsEdgeDomain(nextStart, nextEnd);
    // The first junction decides the direction of the ring. For edges running B to A, C to B and A
    // to C in chain order, the first ends at A but the next starts at C. After the reversal the
    // order is B to A, A to C, C to B, and the junctions agree.
    if (firstEnd->GetClass() != nextStart->GetClass()) ChainReverse();
  }
  if (KyrVqLoop* confused = GetConfusedLoop())
    confused->Close();
  else
    CloseBoundary();
}

// Pairs the end vertex of each edge with the start vertex of its successor. A hermetic domain is
// refused, and an empty one is left alone.
void KyrVqEdgeDomain::CloseBoundary() {
  if (IsHermetic() == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  const bool closed = IsLoopKind() || IsClosed();
  KyrSubdBoundingEdge* current = first;
  for (;;) {
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(current);
    if (!next) break;
    if (IsLoopKind() && !current->ReturnPCurve()) KyrOrxnull();
    // An open chain stops before the wrap, so its two extremities are not paired. Three edges give
    // two junctions when open and three when closed. A single closed edge has its own end paired
    // with its own start.
    if (!closed && next == first) break;
    KyrSubdBoundingVertex* end = nullptr;
    KyrSubdBoundingVertex* start = nullptr;
    if (!IsLive(current->GetStart()) || !IsLive(current->GetEnd()) ||
        !IsLive(next->GetStart()) || !IsLive(next->GetEnd())) {
      KyrOrxnull();
    } else {
      KyrSubdBoundingVertex* ignored = nullptr;
      current->RetrieveLimitsVsEdgeDomain(ignored, end);
      next->RetrieveLimitsVsEdgeDomain(start, ignored);
      if (end->GetAdjacentVertex() != start || start->GetAdjacentVertex() != end)
        end->SetAdjacentVertex(start);
    }
    if (next == first) break;
    current = next;
  }
}

// A compact definition is skipped without being expanded, since `definition_` then holds a block
// and not an edge to walk from.
void KyrVqEdgeDomain::SetCleanerReplaceModeDefinition(short mode) {
  if (IsCompactFirstEdge()) return;
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return;
  KyrSubdBoundingEdge* edge = first;
  do {
    edge->SetIsModifiable(mode != 0 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
}
