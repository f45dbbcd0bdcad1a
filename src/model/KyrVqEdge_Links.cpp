/*
 * Gives a model edge's neighbours in the topology and carries traversals through it: down to its
 * start and end vertices, up to the edge domains its edge curves are inserted in. The upward
 * count, the indexed access and the upward traversal share one filter over the subdivision edges
 * and one order, last to first, so an index names the link the traversal meets at that place.
 * DOWNWARD and UPWARD each run a begin call, a depth call per neighbour and an end call; a nonzero
 * answer from the begin or a depth call ends the step with the result it filled.
 */
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqScanData.h"
#include "KyrVqVertex.h"

namespace {
/// The edge domain of `subdEdge` when it is one of the edge's upward links (an edge curve
/// inserted in an edge domain), else null. A null entry is a null report.
KyrVqEdgeDomain* UpwardDomainOf(KyrSubdEdge* subdEdge) {
  if (!subdEdge) {
    KyrOrxnull();
    return nullptr;
  }
  if (subdEdge->IsEC() != 1 || !subdEdge->IsInsertedInDomain()) return nullptr;
  return subdEdge->RetrieveEdgeDomain();
}
}  // namespace

int KyrVqEdge::GetNumberOfDownwardLinks(short) {
  // Each end counts for itself, so an edge that starts and ends on the same vertex has two links.
  return (startVertex_ ? 1 : 0) + (endVertex_ ? 1 : 0);
}

void KyrVqEdge::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  if (index == 0 && startVertex_) {
    topology = startVertex_;
    link = KyrVqLinkType::VertexOfEdge(1);
    return;
  }
  // Links are numbered without holes: with both vertices the end vertex is index 1, with no start
  // vertex it moves down to index 0.
  if ((index == 0 && endVertex_) || (index == 1 && startVertex_ && endVertex_)) {
    topology = endVertex_;
    link = KyrVqLinkType::VertexOfEdge(-1);
    return;
  }
  InvalidUpwardModelisation();
}

int KyrVqEdge::GetNumberOfUpwardLinks(short dimension) {
  int count = 0;
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    if (!UpwardDomainOf(subdEdges_[i])) continue;
    // With a nonzero dimension the scan stops at the first link: three domains give 3 for
    // dimension 0 and 1 otherwise.
    if (dimension != 0) return 1;
    ++count;
  }
  return count;
}

void KyrVqEdge::GetUpwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  int found = 0;
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* subdEdge = subdEdges_[i];
    KyrVqEdgeDomain* domain = UpwardDomainOf(subdEdge);
    if (!domain) continue;
    // Only entries that pass the filter advance `found`, so `index` counts links, not array
    // positions.
    if (found++ == index) {
      topology = domain;
      link = KyrVqLinkType::ThroughSubdEdge(subdEdge);
      return;
    }
  }
  InvalidUpwardModelisation();
}

int KyrVqEdge::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  if (beginDown(record, result)) return result;
  if (record.scan == ScanFreeze || record.scan == ScanFreezeMark) CompleteForScan(record);
  if (record.action == ActionHiddenOccurrences && HasHiddenOccurrenceFlag()) {
    bool found = false;
    for (int i = 0; i < subdEdges_.GetCount(); ++i) {
      KyrSubdEdge* occurrence = subdEdges_[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      if (occurrence->IsHiddenOccurence() != KyrSubdBooleanTrue) continue;
      found = true;
      RecordHiddenOccurrence(record, occurrence);
    }
    // The flag only spares the scan; when a full scan finds no hidden occurrence it is dropped, so
    // later traversals skip the loop.
    if (!found) ClearHiddenOccurrenceFlag();
  }
  // A vertex that has left its factory is not walked, but a deactivation still takes its link to
  // this edge away (depthDown does it without entering the vertex).
  const bool deactivating = record.action == ActionDeactivate;
  if (startVertex_ && (deactivating || !startVertex_->IsBeingRemoved()) &&
      depthDown(record, this, startVertex_, KyrVqLinkType::VertexOfEdge(1), result))
    return result;
  if (endVertex_ && (deactivating || !endVertex_->IsBeingRemoved()) &&
      depthDown(record, this, endVertex_, KyrVqLinkType::VertexOfEdge(-1), result))
    return result;
  return endDown(record);
}

int KyrVqEdge::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  if (beginUp(record, result)) return result;
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* subdEdge = subdEdges_[i];
    // Tested before the filter, which would report the null entry as no link and let the walk go
    // on.
    if (!subdEdge) {
      KyrOrxnull();
      return 1;
    }
    KyrVqEdgeDomain* domain = UpwardDomainOf(subdEdge);
    if (!domain) continue;
    if (depthUp(record, this, domain, record.LinkToHand(KyrVqLinkType::ThroughSubdEdge(subdEdge)),
                result))
      return result;
  }
  return endUp(record);
}
