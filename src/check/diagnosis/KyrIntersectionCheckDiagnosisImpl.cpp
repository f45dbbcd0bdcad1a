/*
 * Gives callers of an intersection diagnosis a thin outer object whose answers come from its
 * record. The constructor passes location, domains and topology to the forwarding base, and each
 * getter hands its call to record_.
 */
#include "KyrIntersectionCheckDiagnosisImpl.h"

#include "KyrError.h"
#include "KyrSubdInternalError.h"

KyrIntersectionCheckDiagnosisImpl::KyrIntersectionCheckDiagnosisImpl() = default;

KyrIntersectionCheckDiagnosisImpl::KyrIntersectionCheckDiagnosisImpl(
    KyrCheckDiagnosisLocation location, KyrDomain* first, KyrDomain* second, KyrTopology* topology)
    : KyrCheckDiagnosisForward(location, first, second, topology) {
  // This test sits in the constructor body, so the base has already been built from both pointers
  // when a null one is refused.
  if (!first || !second) KYR_THROW(KyrSubdInternalError(0x2000d));
}

KyrIntersectionCheckDiagnosisImpl::~KyrIntersectionCheckDiagnosisImpl() = default;

KyrCheckDiagnosisLocation KyrIntersectionCheckDiagnosisImpl::GetCheckDiagnosisLocation() const {
  return record_.GetCheckDiagnosisLocation();
}

const char* KyrIntersectionCheckDiagnosisImpl::GetCheckDiagnosisLocationAsString() const {
  return record_.GetCheckDiagnosisLocationAsString();
}

void KyrIntersectionCheckDiagnosisImpl::GetIntersectedDomains(KyrDomain*& first,
                                                              KyrDomain*& second) const {
  record_.GetIntersectedDomains(first, second);
}

void KyrIntersectionCheckDiagnosisImpl::GetIntersectedCells(KyrCell*& first,
                                                            KyrCell*& second) const {
  // A plain intersection record holds no cells, so this call ends in the internal error.
  record_.GetIntersectedCells(first, second);
}
