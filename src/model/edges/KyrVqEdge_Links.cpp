#include <unordered_set>

#include "KyrEdgeCurve.h"
#include "KyrFace.h"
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
#include "KyrVqFace.h"
#include "KyrVqShell.h"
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
  return (startVertex_ ? 1 : 0) + (endVertex_ ? 1 : 0);
}

void KyrVqEdge::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  if (index == 0 && startVertex_) {
    topology = startVertex_;
    link = KyrVqLinkType::VertexOfEdge(1);
    return;
  }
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
    if (found++ == index) {
      topology = domain;
      link = KyrVqLinkType::ThroughSubdEdge(subdEdge);
      return;
    }
  }
  InvalidUpwardModelisation();
}

// The faces through the loops that use the edge: each loop's active owners that share the
// edge's upward context (a face of another body keeps the links of its own), the shell, when
// given, sought in the face's upward topology from its last entry. The faces are counted once
// each however many loops or uses give them, also past the room of the array.
int KyrVqEdge::GetBnddFacesOnShell(KyrVqShell* shell, KyrFace** faces, int capacity) {
  std::unordered_set<KyrVqTopology*> seen;
  int count = 0;
  for (int i = subdEdges_.GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* subdEdge = subdEdges_[i];
    if (!subdEdge || !KyrSubdOccurence::IsLive(subdEdge)) {
      KyrOrxnull();
      return 0;
    }
    KyrVqEdgeDomain* domain = UpwardDomainOf(subdEdge);
    if (!domain || domain->IsLoop() != KyrSubdBooleanTrue) continue;
    const unsigned owners = domain->GetNbOwnerEntries();
    for (unsigned o = 0; o < owners; ++o) {
      bool active = false;
      KyrVqTopology* owner = domain->GetOwnerEntry(o, nullptr, &active);
      auto* face = owner && active ? dynamic_cast<KyrVqFace*>(owner) : nullptr;
      if (!face || face->GetUpwardLinksBody() != GetUpwardLinksBody()) continue;
      if (!seen.insert(face).second) continue;
      if (shell) {
        bool inShell = false;
        for (int u = face->GetNumberOfUpwardLinks(0) - 1; u >= 0 && !inShell; --u) {
          KyrVqTopology* upper = nullptr;
          KyrVqLinkType link;
          face->GetUpwardLink(u, upper, link);
          inShell = upper == shell;
        }
        if (!inShell) continue;
      }
      if (faces && count < capacity) faces[count] = static_cast<KyrFace*>(face->GetInterface());
      ++count;
    }
  }
  return count;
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
