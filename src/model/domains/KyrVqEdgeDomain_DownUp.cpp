// Downward links and traversal step, duplication and query propagation of an edge domain.

#include <algorithm>

#include "KyrEdge.h"
#include "KyrMathBox.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrOrxObject.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLinkType.h"
#include "KyrVqLoop.h"
#include "KyrVqScanData.h"

namespace {

// Reaches the model edges below an edge domain for three purposes: numbering them as links,
// scanning them and passing queries on. The uses sit either in a compact block or on a chain of
// bounding edges, and each walk picks its branch with IsCompactFirstEdge. A chain walk ends at
// null or on meeting the first edge again, so it serves open and ring-shaped chains alike.
// DOWNWARD works between beginDown and endDown and hands each model edge to depthDown.
// PropagateQuery serves the surface first, then each use's edge followed by its curve on surface.
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// The model edge of compact entry `slot` (flag bits removed), null when none.
KyrVqEdge* EdgeOfSlot(void* slot) {
  // The low bits of a slot carry flags, so they must be masked off before the value is used as a
  // pointer; a slot that holds flags alone comes out as null.
  const uintptr_t value = reinterpret_cast<uintptr_t>(slot) & ~KyrVqEdgeDomain::kCompactFlagMask;
  auto* itf = reinterpret_cast<KyrEdge*>(value);
  return itf ? KyrOrxTopologyImpl::GetImplementVqEdge(itf) : nullptr;
}

/// Whether the engine occurrences attached to `edge` (its contents and those of its two
/// extremities) leave anything for a collection of hidden occurrences.
bool HasAttachedOccurrences(KyrSubdBoundingEdge* edge) {
  if (edge->GetIsoDimContentsCount() > 0 || edge->GetLowerDimContentsCount() > 0) return true;
  for (KyrSubdBoundingVertex* vertex : {edge->GetEnd(), edge->GetStart()})
    if (vertex && vertex->GetIsoDimContentsCount() > 0) return true;
  return false;
}

// Hands to the scan record's hidden-occurrence collection the occurrences of `contents` whose
// location check does not refuse them.
void RecordContents(KyrVqDOWN_DATA& record, const KyrSubdArrayOccurenceP* contents) {
  // A null `contents` ends the loop before its first turn, which lets callers pass an array
  // getter's answer unchecked.
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*contents)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrence->CheckLocation() != KyrSubdBooleanFalse)
      KyrVqTopology::RecordHiddenOccurrence(record, occurrence);
  }
}

// The occurrences attached to a bounding edge: its own contents, its lower-dimension contents
// and those of its end and start vertices.
void RecordAttachedOccurrences(KyrVqDOWN_DATA& record, KyrSubdBoundingEdge* edge) {
  RecordContents(record, edge->GetIsoDimContents());
  RecordContents(record, edge->GetLowerDimContents());
  for (KyrSubdBoundingVertex* vertex : {edge->GetEnd(), edge->GetStart()})
    if (vertex) RecordContents(record, vertex->GetIsoDimContents());
}

}  // namespace

// Dimension 0 asks for the exact count, while another dimension only asks whether there is a link:
// five edges give 5 for dimension 0 and 1 for dimension 2. A missing block answers -1, so callers
// must not take the result as a plain count.
int KyrVqEdgeDomain::GetNumberOfDownwardLinks(short dimension) {
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    if (!block) {
      KyrOrxnull();
      return -1;
    }
    const int count = static_cast<int>(GetCompactCount(block));
    return dimension != 0 && count > 0 ? 1 : count;
  }
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) return 0;
  int count = 0;
  KyrSubdBoundingEdge* edge = first;
  do {
    if (!IsLive(edge)) {
      KyrOrxnull();
      return 1;
    }
    // Uses without a model edge are passed over here just as in GetDownwardLink, which keeps the
    // count for dimension 0 and the accepted indices in step on the chain.
    if (edge->GetVqEdge()) {
      if (dimension != 0) return 1;
      ++count;
    }
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
  return count;
}

void KyrVqEdgeDomain::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  // Indices start at 0. The lines after each InvalidUpwardModelisation call use the value just
  // refused, so they count on that call not returning.
  if (index < 0) InvalidUpwardModelisation();
  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    const int count = static_cast<int>(GetCompactCount(block));
    if (index >= count) InvalidUpwardModelisation();
    // Edge entries begin at block[1], so index 0 reads block[1] and, with three entries, index 2
    // reads block[3].
    topology = EdgeOfSlot(block[1 + index]);
    link = KyrVqLinkType::CompactEntry(static_cast<uint64_t>(index));
    return;
  }
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  if (!first) InvalidUpwardModelisation();
  int found = 0;
  KyrSubdBoundingEdge* edge = first;
  do {
    if (KyrVqEdge* model = edge->GetVqEdge()) {
      // The test uses the number of model edges met before this one, and the increment happens
      // whether it matches or not. For index 1 the first model edge compares 0 and the second
      // compares 1 and is returned.
      if (found++ == index) {
        topology = model;
        link = KyrVqLinkType::ThroughSubdEdge(edge);
        return;
      }
    }
    edge = GetNextEdgeInDomain(edge);
  } while (edge && edge != first);
  InvalidUpwardModelisation();
}

int KyrVqEdgeDomain::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // beginDown can settle the visit by itself, and its result then goes straight back. Past this
  // point endDown is reached only by a scan that ran through its uses; a stop asked by depthDown
  // or a null report returns without it.
  if (beginDown(record, result)) return result;

  if (IsCompactFirstEdge()) {
    // An activation that wants link types needs real bounding edges, so the block is expanded and
    // control falls through to the chain walk below. Other scans read the block as it stands and
    // leave it compact.
    const bool activation =
        record.LinkTypesWanted() && !(record.flags & KyrVqDOWN_DATA::kNotActivation);
    if (activation) {
      ExpandDefinition();
    } else {
      void** block = GetCompactBlock();
      const unsigned count = GetCompactCount(block);
      for (unsigned i = 0; i < count; ++i) {
        KyrVqEdge* model = EdgeOfSlot(block[1 + i]);
        if (!model) {
          KyrOrxnull();
          return -1;
        }
        // An edge under removal is skipped and the scan goes on with the next entry; the chain
        // walk below applies the same rule.
        if (model->IsBeingRemoved()) continue;
        if (depthDown(record, this, model, record.LinkToHand(KyrVqLinkType::CompactEntry(i)),
                      result))
          return result;
      }
      return endDown(record);
    }
  }

  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    if (!IsLive(edge)) {
      KyrOrxnull();
      return 1;
    }
    // The successor is read before any work is done on this use, so the walk does not depend on
    // what the visit does to the use's links.
    KyrSubdBoundingEdge* next = GetNextEdgeInDomain(edge);
    // A box reset stops at the bounding edge: it does not go down to the model edge, and it also
    // reaches uses that have none.
    if (record.scan == ScanResetBoxes) {
      edge->ResetBoundingBox();
    } else if (KyrVqEdge* model = edge->GetVqEdge()) {
      if (record.action == ActionHiddenOccurrences && HasAttachedOccurrences(edge))
        RecordAttachedOccurrences(record, edge);
      // Freezing comes before the removal test, so the use of an edge under removal is frozen too
      // even though the scan does not go down into it. Only a loop has its curve on surface
      // frozen, and a curve that already carries the bit is left alone.
      if (record.scan == ScanFreeze || record.scan == ScanFreezeMark) {
        edge->SetIsModifiable(KyrSubdBooleanFalse);
        if (IsLoopKind())
          if (KyrPCurve* curve = edge->ReturnPCurve();
              curve && !curve->HasStateBits(KyrOrxObject::kFrozen1))
            curve->SetStateBits(KyrOrxObject::kFrozen1);
      }
      if (!model->IsBeingRemoved() &&
          depthDown(record, this, model, record.LinkToHand(KyrVqLinkType::ThroughSubdEdge(edge)),
                    result))
        return result;
    }
    if (!next || next == first) break;
    edge = next;
  }
  return endDown(record);
}


// The limits of the loop's box on its surface, widened by a fifth on each side (within the
// surface's own limits) when the manager asks, are handed to the surface.
void KyrVqEdgeDomain::PropagateLimitsToSurface(KyrOrxQueryManager& manager) {
  // The cast to KyrVqLoop below is valid only for a loop; PropagateQuery tests IsLoopKind before
  // it calls this method.
  KyrSurLimits limits;
  KyrSurface* surface = nullptr;
  int mode = 0;
  KyrMathBox box;
  if (!static_cast<KyrVqLoop*>(this)->HasStreamableBox(limits, surface, mode, box) || !surface)
    return;
  double u1 = 0, w1 = 0, u2 = 0, w2 = 0;
  limits.GetExtremities(u1, w1, u2, w2);
  KyrSurLimits own;
  surface->GetLimits(own);
  double lowU = 0, lowW = 0, highU = 0, highW = 0;
  own.GetExtremities(lowU, lowW, highU, highW);
  // The float 0.2f turned into a double is slightly more than 0.2, so writing the ratio as a
  // double literal would shift the widened limits a little.
  const double ratio = static_cast<double>(0.2f);
  const double du = (u2 - u1) * ratio;
  const double dw = (w2 - w1) * ratio;
  if (manager.HasWideningFlag()) {
    // For u from 0 to 10 the margin is about 2, giving -2 to 12; on a surface limited to -1 and 20
    // this is cut to -1 to 12. The two directions are treated apart, and one without positive
    // extent keeps its limits.
    if (du > 0) {
      u1 = std::max(u1 - du, lowU);
      u2 = std::min(u2 + du, highU);
    }
    if (dw > 0) {
      w1 = std::max(w1 - dw, lowW);
      w2 = std::min(w2 + dw, highW);
    }
  }
  const KyrSurLimits asked(u1, w1, u2, w2);
  if (manager.AcceptLimits(surface->GetInterface(), asked))
    surface->PropagateQuery(GetInterface(), &manager, asked);
}

// The stretch of a use's curve on surface between the parameters there of its edge's end points,
// low end first, is offered to that curve. An edge without both points gives none; a curve on
// which a point cannot be placed is not a curve of the edge's edge curve: a null report.
void KyrVqEdgeDomain::PropagateLimitsToPCurve(KyrOrxQueryManager& manager, KyrVqEdge& edge,
                                              KyrPCurve& curve) {
  KyrPointOnEdgeCurve* start = edge.GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end = edge.GetEndPointOnEdgeCurve();
  if (!start || !end) return;
  KyrCrvParam first, second;
  // A point that cannot be placed costs only this curve its query; the caller goes on with the
  // next use.
  if (!start->GetParam(&curve, first) || !end->GetParam(&curve, second)) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrCrvLimits limits(first, second);
  if (manager.AcceptLimits(curve.GetInterface(), limits))
    curve.PropagateQuery(GetInterface(), &manager, limits);
}

void KyrVqEdgeDomain::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager* manager) {
  if (!manager) {
    KyrOrxnull();
    return;
  }
  // The domain's own interface is what the edges receive as sender, in place of the one this
  // method was called with.
  KyrIOrxObject* self = GetInterface();
  if (IsLoopKind() && manager->GetRequestKind() == KyrOrxQueryManager::kUsefulLimits &&
      manager->HasSurfaceLimitsFlag())
    PropagateLimitsToSurface(*manager);

  auto propagate = [&](KyrVqEdge* model, KyrPCurve* curve) {
    if (!model) return;
    KyrIOrxObject* edgeItf = model->GetInterface();
    // A refusal here only keeps the query from entering the edge. The curve step below still runs,
    // so a dependency pair or a curve stretch is handled even when the edge itself is not visited.
    if (manager->AcceptPropagation(self, edgeItf)) model->PropagateQuery(self, manager);
    if (!IsLoopKind() || !curve) return;
    if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulDependencies)
      manager->AddPair(edgeItf, curve->GetInterface(), 1);
    else if (manager->GetRequestKind() == KyrOrxQueryManager::kUsefulLimits &&
             !manager->HasCurveLimitsFlag())
      PropagateLimitsToPCurve(*manager, *model, *curve);
  };

  if (IsCompactFirstEdge()) {
    void** block = GetCompactBlock();
    const unsigned count = GetCompactCount(block);
    // The block holds its edges first and its curves after them, in the same order. With a count
    // of 3 the edges are block[1] to block[3] and the curves block[4] to block[6], so entry 1
    // pairs block[2] with block[5]. The curve part is read for loops only.
    for (unsigned i = 0; i < count; ++i)
      propagate(EdgeOfSlot(block[1 + i]),
                IsLoopKind() ? static_cast<KyrPCurve*>(block[count + 1 + i]) : nullptr);
    return;
  }
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    propagate(edge->GetVqEdge(), edge->ReturnPCurve());
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}
