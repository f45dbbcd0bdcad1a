/*
 * Passes the shells, volume, faces and option of an intersection check to the handled checker;
 * without one, each call is silently dropped.
 */
#include "KyrIPGMShellIntersectionCheckerImpl.h"

// The meta class named last is that of the intersection checker interface, matching the base
// template in the header.
KYR_ITF_IMPL_DEFINE(KyrIPGMShellIntersectionCheckerImpl, KyrIPGMShellIntersectionChecker,
                    KyrShellIntersectionChecker,
                    KyrIPGMIntersectionCheckerImpl::KyrIPGMIntersectionChecker_MetaClass())

void KyrIPGMShellIntersectionCheckerImpl::SetShellsToCheck(KyrShell* first, KyrShell* second) {
  if (KyrShellIntersectionChecker* op = Handled()) op->SetShellsToCheck(first, second);
}

void KyrIPGMShellIntersectionCheckerImpl::SetVolumeToCheck(KyrVolume* volume) {
  if (KyrShellIntersectionChecker* op = Handled()) op->SetVolumeToCheck(volume);
}

// The caller's own list is passed by reference; no copy is made here.
void KyrIPGMShellIntersectionCheckerImpl::SetListOfRestrictedFaces(KyrListPtrKyrFace& faces) {
  if (KyrShellIntersectionChecker* op = Handled()) op->SetListOfRestrictedFaces(faces);
}

void KyrIPGMShellIntersectionCheckerImpl::SetOnlyDisjoinFaces(unsigned char only) {
  if (KyrShellIntersectionChecker* op = Handled()) op->SetOnlyDisjoinFaces(only);
}
