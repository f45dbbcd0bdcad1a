/*
 * Answers queries about an edge-edge intersection diagnosis by passing them to the record held in
 * record_. The constructor builds that record first and only then refuses a bad location or a
 * missing edge. GetIntersectedEdges alone does some work of its own: it asks the record for cells
 * and narrows them to edges.
 */
#include "KyrEdgeEdgeIntersectionCheckDiagnosisImpl.h"

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrSubdInternalError.h"

KyrEdgeEdgeIntersectionCheckDiagnosisImpl::KyrEdgeEdgeIntersectionCheckDiagnosisImpl() = default;

KyrEdgeEdgeIntersectionCheckDiagnosisImpl::KyrEdgeEdgeIntersectionCheckDiagnosisImpl(
    KyrCheckDiagnosisLocation location, KyrEdge* first, KyrEdge* second, KyrDomain* firstDomain,
    KyrDomain* secondDomain, KyrTopology* topology)
    : KyrCheckDiagnosisForward(location, first, second, firstDomain, secondDomain, topology) {
  // The record is already built here; throwing from the constructor body destroys it again.
  // Locations 2 and 10 pass, while 1 and 11 raise the error.
  if (location < 2 || location > 10 || !first || !second) KYR_THROW(KyrSubdInternalError(0x2000d));
}

KyrEdgeEdgeIntersectionCheckDiagnosisImpl::~KyrEdgeEdgeIntersectionCheckDiagnosisImpl() = default;

KyrCheckDiagnosisLocation KyrEdgeEdgeIntersectionCheckDiagnosisImpl::GetCheckDiagnosisLocation()
    const {
  return record_.GetCheckDiagnosisLocation();
}

const char* KyrEdgeEdgeIntersectionCheckDiagnosisImpl::GetCheckDiagnosisLocationAsString() const {
  return record_.GetCheckDiagnosisLocationAsString();
}

void KyrEdgeEdgeIntersectionCheckDiagnosisImpl::GetIntersectedDomains(KyrDomain*& first,
                                                                      KyrDomain*& second) const {
  record_.GetIntersectedDomains(first, second);
}

void KyrEdgeEdgeIntersectionCheckDiagnosisImpl::GetIntersectedCells(KyrCell*& first,
                                                                    KyrCell*& second) const {
  record_.GetIntersectedCells(first, second);
}

void KyrEdgeEdgeIntersectionCheckDiagnosisImpl::GetIntersectedEdges(KyrEdge*& first,
                                                                    KyrEdge*& second) const {
  // The record leaves an output untouched for an edge it lacks, so these must start as null. The
  // caller's pointers likewise keep their old values then.
  KyrCell* firstCell = nullptr;
  KyrCell* secondCell = nullptr;
  record_.GetIntersectedCells(firstCell, secondCell);
  if (firstCell) first = dynamic_cast<KyrEdge*>(firstCell);
  if (secondCell) second = dynamic_cast<KyrEdge*>(secondCell);
}
