/*
 * Answers queries about a face-face intersection diagnosis by passing them to the record held in
 * record_, and can make a reduced copy of itself. The constructor checks the location and the
 * faces after the record is built. Clone collects its arguments through the public queries and
 * goes through that same constructor, so the same checks apply to a copy.
 */
#include "KyrFaceFaceIntersectionCheckDiagnosisImpl.h"

#include "KyrError.h"
#include "KyrFace.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"

KyrFaceFaceIntersectionCheckDiagnosisImpl::KyrFaceFaceIntersectionCheckDiagnosisImpl() = default;

KyrFaceFaceIntersectionCheckDiagnosisImpl::KyrFaceFaceIntersectionCheckDiagnosisImpl(
    KyrCheckDiagnosisLocation location, KyrFace* first, KyrFace* second, KyrShell* firstShell,
    KyrShell* secondShell, KyrTopology* topology, const KyrListPtrKyrOrxObject* objects)
    : KyrCheckDiagnosisForward(location, first, second, firstShell, secondShell, topology,
                               objects) {
  // Location 6 is refused although it lies inside the range: 5 and 7 pass, 6 and 8 raise the
  // error.
  if (location < 0 || location == 6 || location > 7 || !first || !second)
    KYR_THROW(KyrSubdInternalError(0x2000d));
}

KyrFaceFaceIntersectionCheckDiagnosisImpl::~KyrFaceFaceIntersectionCheckDiagnosisImpl() = default;

KyrCheckDiagnosisLocation KyrFaceFaceIntersectionCheckDiagnosisImpl::GetCheckDiagnosisLocation()
    const {
  return record_.GetCheckDiagnosisLocation();
}

const char* KyrFaceFaceIntersectionCheckDiagnosisImpl::GetCheckDiagnosisLocationAsString() const {
  return record_.GetCheckDiagnosisLocationAsString();
}

void KyrFaceFaceIntersectionCheckDiagnosisImpl::GetIntersectedDomains(KyrDomain*& first,
                                                                      KyrDomain*& second) const {
  record_.GetIntersectedDomains(first, second);
}

void KyrFaceFaceIntersectionCheckDiagnosisImpl::GetIntersectedCells(KyrCell*& first,
                                                                    KyrCell*& second) const {
  record_.GetIntersectedCells(first, second);
}

void KyrFaceFaceIntersectionCheckDiagnosisImpl::GetIntersectedFaces(KyrFace*& first,
                                                                    KyrFace*& second) const {
  KyrCell* firstCell = nullptr;
  KyrCell* secondCell = nullptr;
  record_.GetIntersectedCells(firstCell, secondCell);
  // Both outputs are always written; a missing face gives null, since a dynamic_cast of null is
  // null.
  first = dynamic_cast<KyrFace*>(firstCell);
  second = dynamic_cast<KyrFace*>(secondCell);
}

int KyrFaceFaceIntersectionCheckDiagnosisImpl::GetAssociatedObjects(
    KyrListPtrKyrOrxObject& objects) const {
  return record_.GetAssociatedObjects(objects);
}

// The caller receives a newly allocated object that nothing here keeps hold of. Cloning a
// diagnosis that lacks a face, such as an empty one, raises the constructor's error.
KyrFaceFaceIntersectionCheckDiagnosis* KyrFaceFaceIntersectionCheckDiagnosisImpl::Clone() const {
  KyrFace* first = nullptr;
  KyrFace* second = nullptr;
  GetIntersectedFaces(first, second);
  KyrDomain* firstShell = nullptr;
  KyrDomain* secondShell = nullptr;
  GetIntersectedDomains(firstShell, secondShell);
  // The domains are narrowed to shells, and one that is not a shell becomes null. The two last
  // arguments are null, so the copy carries the location, faces and shells but no associated
  // objects.
  return new KyrFaceFaceIntersectionCheckDiagnosisImpl(
      GetCheckDiagnosisLocation(), first, second, dynamic_cast<KyrShell*>(firstShell),
      dynamic_cast<KyrShell*>(secondShell), nullptr, nullptr);
}
